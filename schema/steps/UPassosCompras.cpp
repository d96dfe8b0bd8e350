/*
 * Builds and completes the tables, keys, indices, triggers and procedures of materials and
 * purchasing. The steps call small cmp_ helpers, with a table's columns ahead of its key and the
 * key ahead of the foreign keys that refer to it; procedure and trigger bodies come from embedded
 * SQL resources. A cached copy of the data dictionary's keys decides whether a step may create a
 * primary key. PCriaEstruturaMateriais holds back errors of the materials structure, while those
 * of the other cmp_ calls travel up to whoever runs the step. PRegistraPassosCompras ties each
 * routine to its place in the older step list.
 */
#include "schema/steps/UPassosCompras.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/UAtualizacaoBaseDados.h"
#include "schema/UDicionarioDados.h"
#include "schema/steps/UColunasPasso.h"
#include "schema/steps/ULotesMateriais.h"
#include "schema/steps/UMovimentosMateriais.h"
#include <QFile>
#include <QHash>

// Stands outside the unnamed namespace below because Qt's macro declares an external function and
// cannot be used inside a namespace. Its argument has to match the base name of the resource
// collection.
static void cmp_iniciaRecursos() { Q_INIT_RESOURCE(compras); }

// Holds the sixteen names that the steps below pass to cmp_objeto or cmp_procedureSeFaltar. An
// object added to a step belongs here too if the list is to stay complete. The list is built on
// the first call and the reference stays valid afterwards.
const QStringList& FObjetosCompras()
{
  static const QStringList objetos = {
    QStringLiteral("FICHATECC_BI0"),     QStringLiteral("FICHATECI_BI0"),    QStringLiteral("PEXCLUI_PREVISOES_OC"),
    QStringLiteral("PDISTRIBUI_ENTREGA_OCMAT"),
    QStringLiteral("ATUALOCITENSMAT_A"), QStringLiteral("ATUALOCITENSMAT_E"), QStringLiteral("ATUALOCITENSMAT_I"),
    QStringLiteral("PCONV_QUANT_UNID"),  QStringLiteral("GETNUMEROOC"),       QStringLiteral("GETNUMEROOCMAT"),
    QStringLiteral("CONFEREOCFECHADAPOREMPRESA"), QStringLiteral("ATUALOCITENS_E"), QStringLiteral("ATUALOCITENS_A"),
    QStringLiteral("ATUALOCITENS_I"),    QStringLiteral("FECHAOCCABEC"),      QStringLiteral("FECHAOCCABECMAT")};
  return objetos;
}

// Resource paths are case-sensitive, so the name is put in upper case first: "fechaoccabec" reads
// :/compras/FECHAOCCABEC.sql. A name without a resource raises EErro rather than giving back an
// empty text that would be run as SQL.
QString FTextoObjetoCompras(const QString& nome)
{
  // The resources must be registered before the file is opened; when they are linked in from a
  // static library, the open would otherwise fail for every name.
  cmp_iniciaRecursos();
  QFile f(QStringLiteral(":/compras/") + nome.toUpper() + QStringLiteral(".sql"));
  if (!f.open(QIODevice::ReadOnly)) throw EErro(QStringLiteral("Objeto de compras desconhecido: ") + nome);
  return QString::fromUtf8(f.readAll());
}

namespace {

using TRotinaCompras = void (*)(TAtualizaBaseDados&, const QString&, bool);

// Creates or alters one object; a failure is reported under its name and
// reaches the step.
void cmp_objeto(TUtilsAtualizaBD& m, const QString& nome)
{
  // The text is fetched while the arguments are evaluated, so an unknown name raises its error
  // before the engine is asked to run anything.
  m.PExecutaSQL(FTextoObjetoCompras(nome), QStringLiteral("Criação de ") + nome, false);
}

// A numbering procedure keeps the body it has; one that is missing is made.
void cmp_procedureSeFaltar(TUtilsAtualizaBD& m, const QString& nome)
{
  // The exception to the rule of cmp_objeto, which replaces the body each time it is called. The
  // empty second argument is the table, which a procedure does not have.
  if (!m.FVerificaExiste(nome, {}, tvProcedure)) cmp_objeto(m, nome);
}

// The tables of the data dictionary with the columns of their primary key
// ("" for a table it keeps without one).
const QHash<QString, QString>& cmp_chavesDoDicionario()
{
  // Both statics live as long as the program. The map is handed out by reference and refilled in
  // place, so a caller should finish with it before the next call and not keep iterators across
  // calls.
  static QHash<QString, QString> r;
  static quint64 lida = 0;
  quint64 geracao = 0;
  // The call fills geracao, which tells one load of the dictionary from another; 0 stands for no
  // dictionary.
  const dicionario::TXMLDicionarioDeDadosType dic = TAtualizacaoBaseDados::FDicionarioSeHouver(geracao);
  // An unchanged generation returns the map as it is. On a first call without a dictionary, 0
  // equals the initial 0 and the map is still empty. Going from generation 3 to 4 rebuilds it, and
  // going from 3 to 0 empties it, so keys of an old dictionary do not linger.
  if (geracao == lida) return r;
  r.clear();
  lida = geracao;
  // Without the dictionary the steps make the keys they ask for.
  if (geracao == 0) return r;
  // Names and key lists are brought to one form, upper case without blanks, because cmp_chave
  // compares them as plain text: "CodProd, CodGrade" is stored as "CODPROD,CODGRADE".
  for (auto t = dic.Tabelas().Primeiro(); t.existe(); t = t.Proximo())
    r.insert(t.Nome().trimmed().toUpper(), dicionario::FListaChave(t).remove(' ').toUpper());
  return r;
}

// The key of a table that has none. The data dictionary's shape wins: a
// table it defines on other columns, or without a key, is left as it is
// (the repair after the steps gives it the dictionary's key); a table that
// has a key already keeps it.
void cmp_chave(TUtilsAtualizaBD& m, const QString& tabela, const QString& nome, const QString& campos)
{
  // The lookup uses the table name as given, so callers pass it in upper case, the form in which
  // the map stores it.
  const auto& dic = cmp_chavesDoDicionario();
  const auto noDicionario = dic.constFind(tabela);
  // The comparison covers the order of the columns as well as their names. A dictionary key
  // "CODEMPRESA,CODMAT" differs from a requested "CODMAT,CODEMPRESA", and the table is then left
  // alone. A table kept without a key is stored as an empty text, which differs from any list
  // asked for. A table the dictionary does not know goes on to the next test.
  if (noDicionario != dic.cend() && noDicionario.value() != campos) return;
  // The test is for a key of any name, so an older key under another name also counts and no
  // second one is attempted.
  if (m.FNomeChavePrimaria(tabela).isEmpty()) PGaranteChave(m, tabela, nome, campos);
}

void cmp_indice(TUtilsAtualizaBD& m, const QString& nome, const QString& tabela, const QString& campos)
{
  // Puts the index name before the table, whereas cmp_chave takes the table first; both are plain
  // strings, so a swap would compile.
  m.fbAtualizaEstruturaIndex(nome, tabela, campos, false, false);
}

void cmp_fk(TUtilsAtualizaBD& m, const QString& nome, const QString& tabela, const QString& campos,
            const QString& tabelaRef, const QString& camposRef)
{
  // The engine's order differs from this helper's: own columns come before the own table, and
  // referenced columns before the referenced table. All are strings, so the compiler does not
  // notice a mix-up. The referenced columns need a primary or unique key by the time this runs.
  m.fbCriaConstraint(QStringLiteral("FK"), nome, campos, tabela, camposRef, tabelaRef);
}

// A generator made when missing and raised to 1 when below it.
void cmp_geradorAoMenos1(TUtilsAtualizaBD& m, const QString& nome)
{
  // A new generator starts at 1 and needs no further check, so the function ends here.
  if (!m.FVerificaExiste(nome, {}, tvGenerator)) {
    m.fbAtualizaGenerator(nome, 1);
    return;
  }
  TConsulta q(m.conexao());
  // GEN_ID with a step of 0 reads the value without advancing it, and RDB$DATABASE is Firebird's
  // one-row table, so exactly one value comes back. The name is joined into the SQL as an
  // identifier because a parameter cannot stand in its place.
  q.setSQL("SELECT GEN_ID(" + nome + ", 0) FROM RDB$DATABASE");
  q.Open();
  const qint64 valor = q.Fields(0).AsLargeInt();
  q.Close();
  // A value below 1, such as 0 after a restore or a bare creation, is raised to 1. A value of 57
  // is left untouched, so numbers already given out are not repeated.
  if (valor < 1) m.fbAtualizaValorGenerator(nome, 1);
}

// The print layout tables of purchase orders (products and materials).
void cmp_tabulaOc(TUtilsAtualizaBD& m, const QString& tabela)
{
  // Each entry starts with the column's name, followed by its type and any marks. Widths are part
  // of the entry, and the two layout tables share them by sharing this helper.
  PGaranteColunasNovas(m, tabela,
                  {"POSICAO INTEIRO NN", "NOME VARCHAR20", "ROTULO VARCHAR160", "TAMANHO INTEIRO", "LINHA INTEIRO",
                   "COLUNA INTEIRO", "SELECIONADO_IMPRESSO VARCHAR1", "DECIMAIS VARCHAR1", "TIPO VARCHAR1",
                   "TABELA VARCHAR15", "CAMPO VARCHAR20", "FIXO VARCHAR1", "DADOPRODUTO VARCHAR1",
                   "TABELACHAVE VARCHAR15", "CAMPOCHAVE VARCHAR20", "SELECIONADO_IMPRESSAO VARCHAR1",
                   "DADOULTIMAPAGINA VARCHAR1"});
  // Key and index names are derived from the table, which lets one helper serve both: TABULAOC
  // gets PK_TABULAOC, TABULAOC0 and TABULAOC2, and TABULAOCMAT gets PK_TABULAOCMAT, TABULAOCMAT0
  // and TABULAOCMAT2. Index names are unique across a Firebird database, so fixed names would
  // collide on the second table.
  cmp_chave(m, tabela, "PK_" + tabela, QStringLiteral("POSICAO"));
  cmp_indice(m, tabela + "0", tabela, QStringLiteral("POSICAO"));
  cmp_indice(m, tabela + "2", tabela, QStringLiteral("NOME"));
}

void cmp_cotacaoPadraoC(TUtilsAtualizaBD& m, const QString& tabela)
{
  // The head of a standard quotation, used for COTACAOPADRAOC and COTACAOPADRAOCMAT. Its index is
  // again named after the table plus "2", which keeps the two apart.
  PGaranteColunasNovas(m, tabela, {"CODCOTACAOPADRAO VARCHAR5 NN", "DESCRICAO VARCHAR40 NN", "CODCOMPRADOR VARCHAR3"});
  cmp_chave(m, tabela, "PK_" + tabela, QStringLiteral("CODCOTACAOPADRAO"));
  cmp_indice(m, tabela + "2", tabela, QStringLiteral("DESCRICAO"));
}

void cmp_cotacaoPadraoI(TUtilsAtualizaBD& m, const QString& tabela)
{
  PGaranteColunasNovas(m, tabela,
                  {"CODCOTACAOPADRAO VARCHAR5 NN", "CODITEM VARCHAR6 NN", "TIPOITEM VARCHAR1 NN", "CODGRADE GRADE NN",
                   "QUANTIDADE NUMERICO"});
  // Items are told apart by code, type and grade together, so one standard quotation can hold the
  // same code once per grade. PAtualizaCompras1107a asks for the same key on COTACAOPADRAOI and
  // has to change along with this list.
  cmp_chave(m, tabela, "PK_" + tabela, QStringLiteral("CODCOTACAOPADRAO,CODITEM,TIPOITEM,CODGRADE"));
}

// The columns the product and material sets share, in their order: the head
// of a quotation, of a quotation item, of a supplier's proposal and of a
// purchase order.
void cmp_cabecalhoCotacao(TUtilsAtualizaBD& m, const QString& tabela)
{
  // Only columns are made here, as in the three helpers that follow. The caller adds the columns
  // of its own set and then the key, so a change here reaches both COTACAOC and COTACAOCMAT.
  PGaranteColunasNovas(m, tabela,
                       {"CODCOTACAO VARCHAR6 NN", "DATACOTACAO DATA", "CODEMPRESA VARCHAR2", "CODCOMPRADOR VARCHAR3",
                        "OBSERVACAO VARCHAR80", "NUMEROSOLICITACAO INTEIRO", "AUTORIZADO VARCHAR1"});
}

void cmp_itemCotacao(TUtilsAtualizaBD& m, const QString& tabela)
{
  // The description is left to the callers because its width differs: 50 characters in COTACAOI
  // and 250 in COTACAOIMAT, which also has a unit and a long text.
  PGaranteColunasNovas(m, tabela,
                       {"CODCOTACAO VARCHAR6 NN", "CODITEM VARCHAR6 NN", "TIPOITEM VARCHAR1 NN", "CODGRADE GRADE NN",
                        "QUANTIDADE NUMERICO"});
}

void cmp_proposta(TUtilsAtualizaBD& m, const QString& tabela)
{
  // Columns common to PROPOSTA and PROPOSTAMAT. Both callers later build the key on company,
  // quotation, supplier, item, type and grade, all of which are made here.
  PGaranteColunasNovas(m, tabela,
                       {"CODEMPRESA VARCHAR2 NN", "CODCOTACAO VARCHAR6 NN", "CODFORNEC VARCHAR6 NN",
                        "CODITEM VARCHAR6 NN", "TIPOITEM VARCHAR1 NN", "CODGRADE GRADE NN", "PRECO NUMERICO",
                        "CODPRAZO VARCHAR3", "DIASPRAZO1 NUMERICO", "DIASPRAZO2 NUMERICO", "DIASPRAZO3 NUMERICO",
                        "DT_ENTREGA DATA", "GEROUOC VARCHAR1"});
}

void cmp_cabecalhoOc(TUtilsAtualizaBD& m, const QString& tabela)
{
  // Columns common to OCCABEC and OCCABECMAT. Freight, discounts and the closing mark are added by
  // the callers, because the two lists differ from there on.
  PGaranteColunasNovas(m, tabela,
                       {"NUMEROOC VARCHAR6 NN", "CODCOMPRADOR VARCHAR3 NN", "CODFORNEC VARCHAR6 NN",
                        "DT_EMISSAO DATA NN", "CIFFOB VARCHAR1", "CODPRAZO VARCHAR3", "PRAZO1 NUMERICO",
                        "PRAZO2 NUMERICO", "PRAZO3 NUMERICO", "PRAZO4 NUMERICO", "PRAZO5 NUMERICO",
                        "CAMPOLIVRE1 VARCHAR20", "CAMPOLIVRE2 VARCHAR20", "CAMPOLIVRE3 VARCHAR50",
                        "CAMPOLIVRE4 VARCHAR50", "NUMORD VARCHAR12", "OBSERVACAO BLOB50", "TEMPREVPAG VARCHAR1"});
}

} // namespace

namespace {

// Builds the tables in the order their triggers need, and stops at the first error that is thrown,
// leaving what follows undone. It has no try of its own; PCriaEstruturaMateriais is what catches
// the error. Repeating it is expected, since keys are created where none exists and the objects
// are created or altered.
void cmp_estruturaMateriais(TUtilsAtualizaBD& m)
{
  PGaranteColunasNovas(m, "FICHATECC",
                  {"CODPROD CHAR6 NN", "CODGRADE GRADE NN =0000", "QTDETRACO NUMERICO", "HORASPRODUZIRUNIDADE VARCHAR6",
                   "NUMUNIDADETRACO NUMERICO", "PERCACREFIN NUMERICO"});
  cmp_chave(m, "FICHATECC", "PK_FICHATECC", "CODPROD,CODGRADE");
  // A trigger can be created only on a table that exists, so it follows its table and columns. The
  // same holds for FICHATECI_BI0 below.
  cmp_objeto(m, "FICHATECC_BI0");
  PGaranteColunasNovas(m, "FICHATECI",
                  {"CODPROD CHAR6 NN", "CODGRADE GRADE NN =0000", "CODITEM CHAR6 NN", "TIPOITEM VARCHAR1 NN",
                   "CONSUMO NUMERICO", "TIPOQTDE VARCHAR1"});
  // The item's type is part of the key, so a material and another kind of item with the same code
  // can both belong to one product and grade.
  cmp_chave(m, "FICHATECI", "PK_FICHATECI", "CODPROD,CODGRADE,CODITEM,TIPOITEM");
  cmp_objeto(m, "FICHATECI_BI0");

  PGaranteColunasNovas(m, "PARAMAT",
                  {"CODMATERIALEMP VARCHAR1", "CONTACXARAT VARCHAR7", "DIFNFENTRADA VARCHAR1",
                   "OBRIGATORIOOCENTMAT VARCHAR1", "IMPORTAROCMAT VARCHAR1", "MATNAOCADOC INTEIRO",
                   "PERCTOLPRECOOCMAT NUMERICO", "PERCTOLQTDEOCMAT NUMERICO", "GERARDOCPREV VARCHAR1",
                   "MASCARAQUANT VARCHAR20", "MASCARACUSTO VARCHAR20", "INFCONTACXAREQ VARCHAR1",
                   "INFCENTROCUSREQ VARCHAR1", "INFCONTAREDUREQ VARCHAR1", "VALIDARESTOQUE VARCHAR1",
                   "TAMANHOFOLHAREQ VARCHAR1", "EMISSFORAPERCTB VARCHAR1", "DECIMAISCUSTOMAT INTEIRO",
                   "INFPATRIMONIO INTEIRO", "CALCCUSTACABMOUC VARCHAR1", "FORMULAPC VARCHAR250", "ATUALIZARPC VARCHAR1",
                   "GRAVACUSTO VARCHAR1", "ALTERAFICHAENTRADAACABADOS VARCHAR1 =N", "QUANTENTACABEMTRACO VARCHAR1 =N",
                   "ALTERAUNIDENTACAB VARCHAR1 =N", "BAIXAESTOQUEMATERIAIS VARCHAR1 =S"});

  PGaranteColunasNovas(m, "NFENTRCMAT",
                  {"CODEMPRESA CHAR2", "CODFORNEC CHAR6", "NUMERONF CHAR7", "DT_EMISSAO DATA", "DT_ENTRADA DATA",
                   "CODOPER VARCHAR3", "NUMEROOC VARCHAR6", "TOTALNF NUMERICO =0", "DESCPERC NUMERICO =0",
                   "TOTALIPI NUMERICO =0", "ENCARGOS NUMERICO =0", "IPIENCARGOS NUMERICO =0", "FRETENF NUMERICO =0",
                   "ALIQICMFRETENF NUMERICO =0", "FRETECONHEC NUMERICO =0", "ICMCONHEC NUMERICO =0",
                   "TOTALICM NUMERICO =0", "ICMSUBSTIT NUMERICO =0", "CODPRAZO VARCHAR3", "CODTRANSPT VARCHAR4",
                   "CIFFOB VARCHAR1", "VENCFRETE DATA", "DESCBOLETA NUMERICO =0", "TURNO VARCHAR1",
                   "DESCVLRNF NUMERICO =0", "ENCNAOTRIBUT NUMERICO =0", "BASEICM NUMERICO =0", "ISENTOICM NUMERICO =0",
                   "OUTRASICM NUMERICO =0", "BASEICMCONHEC NUMERICO =0", "ALIQICMCONHEC NUMERICO =0",
                   "NOTASEMITENS VARCHAR1", "NOP VARCHAR9", "CONTACXA VARCHAR7", "VLRPARC01 NUMERICO =0",
                   "VLRPARC02 NUMERICO =0", "VLRPARC03 NUMERICO =0", "VLRPARC04 NUMERICO =0", "VLRPARC05 NUMERICO =0",
                   "VLRPARC06 NUMERICO =0", "GERALIVRO VARCHAR2", "GERALIVROIPI VARCHAR2", "OBSLIVROFISCAL VARCHAR100",
                   "NOPFRETECONHEC VARCHAR4", "BASEIPI NUMERICO =0", "NUMEROCONHEC VARCHAR7", "ISENTOIPI NUMERICO =0",
                   "OUTRASIPI NUMERICO =0", "TIPODOCTO1 VARCHAR2", "TIPODOCTO2 VARCHAR2", "TIPODOCTO3 VARCHAR2",
                   "TIPODOCTO4 VARCHAR2", "TIPODOCTO5 VARCHAR2", "TIPODOCTO6 VARCHAR2", "VENCPARC01 DATA",
                   "VENCPARC02 DATA", "VENCPARC03 DATA", "VENCPARC04 DATA", "VENCPARC05 DATA", "VENCPARC06 DATA",
                   "NUMORD VARCHAR12", "SITU_CONTABIL INTEIRO =0", "OUTRASDIFERIDO NUMERICO =0",
                   "OUTRASSUSPENSO NUMERICO =0", "OUTRASST NUMERICO =0", "OUTRASOUTRAS NUMERICO =0",
                   "ISENTASNTRIBUT NUMERICO =0", "ISENTASISENTAS NUMERICO =0", "ISENTASPARCRED NUMERICO =0",
                   "ENVIADO VARCHAR1", "ALIQINTDIFFRETE NUMERICO =0", "SERIE VARCHAR2", "BASEINTDIFFRETE NUMERICO =0",
                   "ESPECIENF VARCHAR5", "DT_EMISSAOCONHEC DATA", "CODCONT VARCHAR8", "PLACA VARCHAR10",
                   "MOTORISTA VARCHAR50", "MODELO VARCHAR2", "ENCFORANF NUMERICO =0", "BASEICMFRETENF NUMERICO =0",
                   "TOTALISS NUMERICO =0"});
  // The key name does not follow the table's name, and the text is passed on as it stands. These
  // three columns, in this order, are also what FK_RATNFEMAT refers to in
  // PAtualizaGeracaoMateriais, so the two lists have to change together.
  cmp_chave(m, "NFENTRCMAT", "NFENTRC1PK_NFENTRC", "CODEMPRESA,CODFORNEC,NUMERONF");
  cmp_indice(m, "NFENTRCMAT_IDX2", "NFENTRCMAT", "NUMORD");
  PGaranteColunasNovas(m, "NFENTRIMAT",
                  {"CODEMPRESA CHAR2", "CODFORNEC CHAR6", "NUMERONF CHAR8", "CODMAT CHAR6", "QUANTIDADE NUMERICO =0",
                   "QTDUNIDSAIDA NUMERICO =0", "PRECONF NUMERICO =0", "PRECOUNIDSAIDA NUMERICO =0",
                   "ALIQIPI NUMERICO =0", "ALIQICM NUMERICO =0", "BASEICM NUMERICO =0", "TIPOFISC VARCHAR1",
                   "DESCVLR NUMERICO =0", "DESCVLRUNIDSAIDA NUMERICO =0", "DESCPERC NUMERICO =0",
                   "CODGRADE GRADE =0000", "CFOP VARCHAR4", "ALIQINTERNADIF NUMERICO =0", "BASEINTERNADIF NUMERICO =0",
                   "QTDEREAL NUMERICO =0", "QTDESAIDA NUMERICO =0", "QTDEDOC NUMERICO =0", "CODTRIBUT VARCHAR3 =0"});
  cmp_chave(m, "NFENTRIMAT", "NFENTRI1PK_NFENTRI", "CODEMPRESA,NUMERONF,CODFORNEC,CODMAT");

  // The forecasts' removal is shared by the product and material triggers.
  cmp_objeto(m, "PEXCLUI_PREVISOES_OC");
  // The material order tables the triggers write to (the purchasing step
  // completes them).
  PGaranteColunasNovas(m, "OCCABECMAT", {"NUMEROOC VARCHAR6 NN", "CODFORNEC VARCHAR6", "FECHADO VARCHAR1"});
  // A shorter list than the purchasing step's: just what is needed here before the triggers are
  // compiled. Prices, rates and the key are added by PAtualizaGeracaoCompras.
  PGaranteColunasNovas(m, "OCITENSMAT",
                  {"NUMEROOC VARCHAR6 NN", "CODEMPRESA VARCHAR2 NN", "CODITEM VARCHAR6 NN", "QUANTIDADE NUMERICO",
                   "QUANTENTREGUE NUMERICO", "TIPOITEM VARCHAR1 NN", "CODGRADE GRADE NN", "DT_ENTREGA DATA NN"});
  // Kept ahead of the three triggers, as in the purchasing step. Firebird compiles a trigger body
  // when it is created and refuses one that calls a procedure it cannot find.
  cmp_objeto(m, "PDISTRIBUI_ENTREGA_OCMAT");
  cmp_objeto(m, "ATUALOCITENSMAT_A");
  cmp_objeto(m, "ATUALOCITENSMAT_E");
  cmp_objeto(m, "ATUALOCITENSMAT_I");

  PGaranteColunasNovas(m, "MATERIAIS",
                  {"CODMAT VARCHAR6 NN", "DESCRICAO VARCHAR50 NN", "DESCRICAO2 VARCHAR50", "REFERENCIA VARCHAR20",
                   "UNIDADEENT VARCHAR6", "UNIDADESAIDA VARCHAR6", "FATORCONVERSAO NUMERICO =0", "MULTDIVIDE VARCHAR1",
                   "CODGRUPOMAT VARCHAR3", "CODSUBGRUPOMAT VARCHAR3", "CODLOCAL VARCHAR8", "ESTMINIMO NUMERICO =0",
                   "DIASDEMINIMO INTEIRO =0", "ESTMAXIMO NUMERICO =0", "DIASDEMAXIMO INTEIRO =0", "SUBSTRIB VARCHAR1",
                   "CODFORNEC1 VARCHAR6", "CODFORNEC2 VARCHAR6", "CODFORNEC3 VARCHAR6", "PR_ULT_ENT1 NUMERICO =0",
                   "QUANT_ULT_ENT1 NUMERICO =0", "FORNEC_ULT_ENT1 VARCHAR6", "PR_ULT_ENT2 NUMERICO =0",
                   "QUANT_ULT_ENT2 NUMERICO =0", "FORNEC_ULT_ENT2 VARCHAR6", "PR_ULT_ENT3 NUMERICO =0",
                   "QUANT_ULT_ENT3 NUMERICO =0", "FORNEC_ULT_ENT3 VARCHAR6", "ATIVO VARCHAR1", "DATA_ULT_ENT1 DATA",
                   "DATA_ULT_ENT2 DATA", "DATA_ULT_ENT3 DATA", "ABC VARCHAR1", "EMPESTOQUE VARCHAR2",
                   "CONTROLELOTE VARCHAR1", "CODMATCONTROLAEST VARCHAR6", "FRETEKG NUMERICO =0", "EMBALAGEM VARCHAR50",
                   "PRECODOLAR NUMERICO =0", "TIPOMATERIAL VARCHAR1"});
  cmp_chave(m, "MATERIAIS", "PK_MATERIAIS", "CODMAT");
  cmp_indice(m, "MATERIAIS2", "MATERIAIS", "DESCRICAO");
  // Comes before the procedure because Firebird accepts a body only when the exceptions it names
  // already exist.
  m.fbAtualizaException(QStringLiteral("NAO_ACHOU_CODMAT"), kExcecaoCodMatNaoCadastrado);
  cmp_objeto(m, "PCONV_QUANT_UNID");

  PGaranteColunasNovas(m, "COMPMATERIAL",
                  {"CODEMPRESA VARCHAR2 NN", "CODMAT VARCHAR6 NN", "ESTOQUE NUMERICO =0", "QUANTBLOQUEADA NUMERICO =0",
                   "PRECOMEDIO NUMERICO =0", "PRECOCUSTO NUMERICO =0"});
  // The material comes first, unlike most keys here, which begin with the company. The order
  // matters to cmp_chave, which compares this text with the dictionary's.
  cmp_chave(m, "COMPMATERIAL", "PK_COMPMATERIAL", "CODMAT,CODEMPRESA");
  PGaranteColunasNovas(m, "MVGERALMAT",
                  {"CODEMPRESA CHAR2 NN", "TIPOAGENTE CHAR1 NN", "CODIGOAGENTE CHAR10 NN", "DOCUMENTO CHAR10 NN",
                   "CODMAT CHAR6 NN", "CODGRADE CHAR3 NN", "DT_MOVIMENTO DATA NN", "TIPOMOV CHAR2 NN",
                   "ESTOQANT NUMERICO =0", "PRECMEDANT NUMERICO =0", "PRECOCUSTO NUMERICO =0", "PRECOMEDIO NUMERICO =0",
                   "PRECOENTRADA NUMERICO", "NUMORD VARCHAR12", "TURNO VARCHAR1", "QUANTIDADE NUMERICO =0",
                   "ESTOQMAT NUMERICO =0", "SEQUENCIA INTEIRO =0"});
  // Eight columns identify a movement and SEQUENCIA is not one of them: a second movement of the
  // same document, material, grade, date and type is refused even if its sequence differs.
  cmp_chave(m, "MVGERALMAT", "PK_MVGERALMAT",
            "CODEMPRESA,TIPOAGENTE,CODIGOAGENTE,DOCUMENTO,CODMAT,CODGRADE,DT_MOVIMENTO,TIPOMOV");
  // Both indices end in date and sequence, the order in which movements of one day follow each
  // other; the second serves the history of one material in one company.
  cmp_indice(m, "MVGERALMAT_IDX1", "MVGERALMAT", "DT_MOVIMENTO,SEQUENCIA");
  cmp_indice(m, "MVGERALMAT_IDX2", "MVGERALMAT", "CODEMPRESA,CODMAT,DT_MOVIMENTO,SEQUENCIA");
  // Generator, exceptions, the ledger's procedures and triggers: the same
  // objects every update installs (each failure reported by itself).
  PCriaObjetosMovimentosMateriais(m, {}, false);
}

} // namespace

// A caller gets no sign of a failure from this function: EErro ends here, and other exception
// types still pass. A step that needs the structure has to test for it, as
// PAtualizaGeracaoMateriais does before adding its foreign keys.
void PCriaEstruturaMateriais(TUtilsAtualizaBD& m)
{
  // The first change that fails has been reported by its helper: the rest of
  // the structure waits for the next run, and the calling step goes on.
  try {
    cmp_estruturaMateriais(m);
  } catch (const EErro&) {
  }
}

// Runs for two positions of the step list, 27 and 43, so each action has to stand being repeated.
// The step's name and flag are unnamed because the routine does not use them; it does not record
// itself. An error before the last call leaves the routine and skips what remains.
void PAtualizaGeracaoMateriais(TAtualizaBaseDados& m, const QString&, bool)
{
  // Made where it is missing; a database that has it goes on without a word.
  PExecutaSemRelatar(m, "CREATE EXCEPTION NAO_ENCONTROU_MVGERALMAT " +
                          TUtilsAtualizaBD::QuotedStr(kExcecaoMvGeralMatNaoEncontrada));
  // Just one column is asked for in each of these two tables; the rest of their structure is not
  // this step's concern.
  PGaranteColunasNovas(m, "NFENTRC", {"OBSLIVROFISCAL VARCHAR100"});
  PGaranteColunasNovas(m, "NFSAIDC", {"OBSLIVROFISCAL VARCHAR100"});
  PGaranteColunasNovas(m, "GRUPOMATERIAIS", {"CODGRUPOMAT VARCHAR3 NN", "DESCRICAO VARCHAR20"});
  cmp_chave(m, "GRUPOMATERIAIS", "PK_GRUPOMATERIAIS", "CODGRUPOMAT");
  cmp_indice(m, "CODGRUPOMAT", "GRUPOMATERIAIS", "CODGRUPOMAT");
  PGaranteColunasNovas(m, "SUBGRUPOMATERIAIS", {"CODGRUPOMAT VARCHAR3 NN", "CODSUBGRUPOMAT VARCHAR3 NN", "DESCRICAO VARCHAR20"});
  cmp_chave(m, "SUBGRUPOMATERIAIS", "PK_SUBGRUPOMATERIAIS", "CODGRUPOMAT,CODSUBGRUPOMAT");
  PGaranteColunasNovas(m, "REQUISITANTES", {"CODREQUISITANTES VARCHAR5 NN", "DESCRICAO VARCHAR30"});
  cmp_chave(m, "REQUISITANTES", "PK_REQUISITANTES", "CODREQUISITANTES");
  PGaranteColunasNovas(m, "REQUISC",
                  {"CODEMPRESA VARCHAR2 NN", "REQUISICAO VARCHAR8 NN", "DATASAIDA DATA", "CONTACX VARCHAR7",
                   "CODCENTROCUSTO VARCHAR7", "CODAPLICACAO VARCHAR5", "CODREQUISITANTE VARCHAR5",
                   "OBSERVACAO VARCHAR50", "CODPATRIMONIO VARCHAR12"});
  // Heads and items of a requisition share the leading columns CODEMPRESA,REQUISICAO, and the item
  // key adds the material. A material can therefore appear once in a requisition.
  cmp_chave(m, "REQUISC", "PK_REQUISC", "CODEMPRESA,REQUISICAO");
  PGaranteColunasNovas(m, "REQUISI",
                  {"CODEMPRESA VARCHAR2 NN", "REQUISICAO VARCHAR8 NN", "CODMAT VARCHAR6 NN", "QUANTIDADE NUMERICO",
                   "UNIDADESAIDA VARCHAR6", "QTDEUNIDPADRAO NUMERICO", "CONTAREDU INTEIRO"});
  cmp_chave(m, "REQUISI", "PK_REQUISI", "CODEMPRESA,REQUISICAO,CODMAT");
  PGaranteColunasNovas(m, "RATNFEMAT",
                  {"CODEMPRESA VARCHAR2 NN", "CODFORNEC VARCHAR6 NN", "NUMERONF VARCHAR7 NN", "CONTACXA VARCHAR7 NN",
                   "DT_EMISSAO DATA", "DT_ENTRADA DATA", "VALOR NUMERICO"});
  cmp_chave(m, "RATNFEMAT", "PK_RATNFEMAT", "CODEMPRESA,CODFORNEC,NUMERONF,CONTACXA");
  // A foreign key needs the referenced table and its key. On a database without NFENTRCMAT the
  // reference is left out at position 27; that table is built by the last call of this routine, so
  // the run at position 43 can add it. The name lookup alone is not enough, because a table can
  // exist without a key.
  if (m.FVerificaExiste({}, QStringLiteral("NFENTRCMAT"), tvTabela) && !m.FNomeChavePrimaria("NFENTRCMAT").isEmpty())
    cmp_fk(m, "FK_RATNFEMAT", "RATNFEMAT", "CODEMPRESA,CODFORNEC,NUMERONF", "NFENTRCMAT",
           "CODEMPRESA,CODFORNEC,NUMERONF");
  PGaranteColunasNovas(m, "NMATERIAIS", {"CODEMPRESA VARCHAR2 NN", "NUMEROMATERIAL NUMERICO NN"});
  // With the company as the whole key, there is one counter row for each company.
  cmp_chave(m, "NMATERIAIS", "PK_NMATERIAIS", "CODEMPRESA");
  PGaranteColunasNovas(m, "LOCALMAT", {"CODLOCAL VARCHAR8 NN", "DESCRICAO VARCHAR20"});
  cmp_chave(m, "LOCALMAT", "PK_LOCALMAT", "CODLOCAL");
  PGaranteColunasNovas(m, "INVENTAMAT",
                  {"CODEMPRESA VARCHAR2 NN", "DATAINV DATA NN", "CODMAT VARCHAR6 NN", "DOCUMENTO VARCHAR12 NN",
                   "PROCESSADO VARCHAR1", "DATAHORA VARCHAR12", "USUARIO VARCHAR10", "QUANTIDADE NUMERICO",
                   "QUANTKARDEX NUMERICO", "CODCAUSA VARCHAR3", "PRECOCUSTO NUMERICO"});
  // The document is part of the key, so a material can be counted more than once on a date under
  // different documents.
  cmp_chave(m, "INVENTAMAT", "PK_INVENTAMAT", "CODEMPRESA,DATAINV,CODMAT,DOCUMENTO");
  PGaranteColunasNovas(m, "INCIESTMAT",
                  {"CODEMPRESA VARCHAR2 NN", "CODMAT VARCHAR6 NN", "CODGRADE VARCHAR3 NN", "DATAINICIO DATA",
                   "QUANTIDADE NUMERICO", "PRECOMEDIO NUMERICO", "USUARIO VARCHAR10", "DATAHORA VARCHAR12"});
  cmp_chave(m, "INCIESTMAT", "PK_INCIESTMAT", "CODEMPRESA,CODMAT,CODGRADE");
  PGaranteColunasNovas(m, "APLICACAOMAT", {"CODCENTROCUSTO VARCHAR7 NN", "CODAPLICACAO VARCHAR5 NN", "DESCRICAO VARCHAR30"});
  cmp_chave(m, "APLICACAOMAT", "PK_APLICACAOMAT", "CODCENTROCUSTO,CODAPLICACAO");
  PGaranteColunasNovas(m, "CAUSINVMAT", {"CODCAUSA VARCHAR3 NN", "DESCRICAO VARCHAR30"});
  cmp_chave(m, "CAUSINVMAT", "PK_CAUSAINVMAT", "CODCAUSA");
  PGaranteColunasNovas(m, "ENTRADAACABADOS",
                  {"DOCUMENTO CHAR8 NN", "DATAMOV DATA NN", "CODPROD VARCHAR6 NN", "FORMULA VARCHAR15 NN",
                   "QUANTIDADE NUMERICO", "ORDEM VARCHAR2"});
  // The formula takes part in the key: the same product can enter twice under one document and
  // date if it was made by two formulas.
  cmp_chave(m, "ENTRADAACABADOS", "PK_ENTRADAACABADOS", "DOCUMENTO,DATAMOV,CODPROD,FORMULA");
  PGaranteColunasNovas(m, "MVENTSAIMAT",
                  {"CODEMPRESA VARCHAR2 NN", "DT_MOVIMENTO DATA NN", "TIPOMOV VARCHAR1 NN", "DOCUMENTO VARCHAR10 NN",
                   "CODMAT VARCHAR6 NN", "QUANTIDADE NUMERICO", "OBSERVACAO VARCHAR40"});
  cmp_chave(m, "MVENTSAIMAT", "PK_MVENTSAIMAT", "CODEMPRESA,DT_MOVIMENTO,TIPOMOV,DOCUMENTO,CODMAT");
  PGaranteColunasNovas(m, "NMVGERALMAT", {"SEQUENCIA INTEIRO NN =1"});
  cmp_chave(m, "NMVGERALMAT", "PK_NMVGERALMAT", "SEQUENCIA");
  PGaranteColunasNovas(m, "FORMULAC",
                  {"CODIGO CHAR15 NN", "DESCRICAO VARCHAR40", "DATACRIACAO DATA", "QTDETRACO NUMERICO",
                   "HORASPRODUZIRUNIDADE VARCHAR6", "NUMUNIDADETRACO NUMERICO", "ATIVO VARCHAR1"});
  cmp_chave(m, "FORMULAC", "PK_FORMULAC", "CODIGO");
  PGaranteColunasNovas(m, "FORMULAI",
                  {"CODIGO CHAR15 NN", "CODITEM VARCHAR15 NN", "TIPOITEM VARCHAR1", "CONSUMO NUMERICO",
                   "TIPOQTDE VARCHAR1"});
  cmp_chave(m, "FORMULAI", "PK_FORMULAI", "CODIGO,CODITEM");
  // Must stay after the key of FORMULAC, since Firebird refuses a reference to columns that have
  // no primary or unique key.
  cmp_fk(m, "FK_FORMULAI", "FORMULAI", "CODIGO", "FORMULAC", "CODIGO");
  PGaranteColunasNovas(m, "PATRIMONIO",
                  {"CODPATRIMONIO VARCHAR12 NN", "IDENTIFICACAO VARCHAR15 NN", "CODGRUPOPATRI INTEIRO NN",
                   "DESCRICAO VARCHAR50", "DESCRICAO2 VARCHAR60", "DATAAQUISICAO DATA", "VALORAQUISICAO NUMERICO"});
  cmp_chave(m, "PATRIMONIO", "PK_PATRIMONIO", "CODPATRIMONIO,IDENTIFICACAO,CODGRUPOPATRI");
  PGaranteColunasNovas(m, "GRUPOPATRIMONIAL", {"CODGRUPOPATRIMONIAL INTEIRO NN", "DESCRICAO VARCHAR30"});
  cmp_chave(m, "GRUPOPATRIMONIAL", "PK_GRUPOPATRIMONIAL", "CODGRUPOPATRIMONIAL");
  PGaranteColunasNovas(m, "LOTESMAT",
                  {"CODEMPRESA CHAR2 NN", "TIPOMOV CHAR2 NN", "CODFORNEC CHAR6 NN", "DOCUMENTO CHAR10 NN",
                   "CODMAT CHAR6 NN", "CODLOTE CHAR20 NN", "DT_FABRICACAO DATA", "DT_VALIDADE DATA", "DT_ENTRADA DATA",
                   "QUANTIDADE NUMERICO =0", "PRECO NUMERICO =0", "QTDEBAIXADA NUMERICO =0"});
  // A lot code is unique only together with its company, movement type, supplier, document and
  // material, so two suppliers may use the same lot code.
  cmp_chave(m, "LOTESMAT", "PK_LOTESMAT", "CODEMPRESA,TIPOMOV,CODFORNEC,DOCUMENTO,CODMAT,CODLOTE");
  PGaranteColunasNovas(m, "LOTEMOVBAIXAMAT",
                  {"CODEMPRESA CHAR2 NN", "TIPOMOV CHAR2 NN", "DOCUMENTO CHAR10 NN", "CODMAT CHAR6 NN",
                   "CODLOTE CHAR20 NN", "CODCLIENTE VARCHAR8", "DT_MOVIMENTO DATA", "QUANTIDADE NUMERICO",
                   "QUANTENVIADACONS NUMERICO", "QUANTFATEMCONS NUMERICO", "CAMPOLIVRE1 VARCHAR50"});
  // Unlike LOTESMAT, the write-offs have no supplier in their key. Both tables are completed
  // before the lot triggers are created just below.
  cmp_chave(m, "LOTEMOVBAIXAMAT", "PK_LOTEMOVBAIXAMAT", "CODEMPRESA,TIPOMOV,DOCUMENTO,CODMAT,CODLOTE");
  {
    // The lot triggers are the ones every update installs: a change of a
    // write-off gives back the old quantity and takes the new one.
    const int errosAntes = m.FQuantidadeErros();
    // This call reports its errors without necessarily throwing, so the error count before and
    // after shows whether something failed. If it went from 2 to 3, the exception below ends the
    // step, and neither MVLOTESMAT nor the later tables are handled in this run.
    PCriaGatilhosLotesMateriais(m, {}, false);
    if (m.FQuantidadeErros() != errosAntes)
      throw EErro(QStringLiteral("Os gatilhos dos lotes de materiais não foram criados."));
  }
  PGaranteColunasNovas(m, "MVLOTESMAT",
                  {"CODEMPRESA CHAR2 NN", "TIPOMOV CHAR2 NN", "DOCUMENTO CHAR10 NN", "CODMAT CHAR6 NN",
                   "CODLOTE CHAR20 NN", "QUANTIDADE NUMERICO", "DT_FABRICACAO DATA", "DT_VALIDADE DATA",
                   "CODFORNEC VARCHAR6", "DOCTOORIG VARCHAR10", "FLAG VARCHAR1", "QUANTANT NUMERICO"});
  cmp_chave(m, "MVLOTESMAT", "PK_MVLOTESMAT", "CODEMPRESA,TIPOMOV,DOCUMENTO,CODMAT,CODLOTE");
  PGaranteColunasNovas(m, "CONTCOMPRA",
                  {"CODIGO CHAR8 NN", "CODFORNEC VARCHAR6", "CODMAT VARCHAR6", "QUANTIDADE NUMERICO", "VLRUNIT NUMERICO",
                   "VLRKG NUMERICO", "COMISSCORRET NUMERICO", "CODCORRET VARCHAR6", "TIPOFRETE VARCHAR1",
                   "OBS VARCHAR250"});
  // The number is padded to two digits, giving VLRPARC01 to VLRPARC12. The amounts and the due
  // dates are made in separate loops, so in a new table the twelve amounts come first and the
  // twelve dates after them.
  for (int i = 1; i <= 12; ++i)
    m.fbAtualizaCampo("CONTCOMPRA", QStringLiteral("VLRPARC%1").arg(i, 2, 10, QLatin1Char('0')), "NUMERICO", {}, {});
  for (int i = 1; i <= 12; ++i)
    m.fbAtualizaCampo("CONTCOMPRA", QStringLiteral("VENCPARC%1").arg(i, 2, 10, QLatin1Char('0')), "DATA", {}, {});
  // Asked for after the loops, which places it behind the instalments in a new table.
  PGaranteColunasNovas(m, "CONTCOMPRA", {"FECHADO VARCHAR1"});
  cmp_chave(m, "CONTCOMPRA", "PK_CONTCOMPRA", "CODIGO");
  PGaranteColunasNovas(m, "TRANSPCONTCOMPRA", {"CODCONT CHAR8 NN", "CODTRANSP CHAR4 NN", "FRETET NUMERICO"});
  cmp_chave(m, "TRANSPCONTCOMPRA", "PK_TRANSPCONTCOMPRA", "CODCONT,CODTRANSP");
  PGaranteColunasNovas(m, "DOCAGRUPADOS",
                  {"CODEMPRESA CHAR2 NN", "CODCLIENTE CHAR8 NN", "TIPODOCTO CHAR2", "CODDOCTO CHAR15 NN",
                   "DT_EMISSAO DATA", "DT_VENCIMENTO DATA", "CODMOEDA VARCHAR2", "VALORDOCTO NUMERICO",
                   "VALORDESC NUMERICO", "VALORPAGO NUMERICO", "NUMORD VARCHAR12", "SITUACAO VARCHAR1",
                   "OBSERVACAO VARCHAR50", "ORDEM VARCHAR1", "DT_GERACAO DATA", "DOC_GERADO CHAR15 NN"});
  // The generated document is part of the key, so one original document can be listed under more
  // than one grouping, but once in each.
  cmp_chave(m, "DOCAGRUPADOS", "PK_DOCAGRUPADOS", "CODEMPRESA,CODCLIENTE,CODDOCTO,DOC_GERADO");
  PGaranteColunasNovas(m, "TABPROMI",
                  {"POSICAO INTEIRO NN", "NOME VARCHAR20", "ROTULO VARCHAR160", "TAMANHO INTEIRO", "LINHA INTEIRO",
                   "COLUNA INTEIRO", "SELECIONADO_IMPRESSO VARCHAR1", "DECIMAIS INTEIRO", "TIPO VARCHAR1",
                   "TABELA VARCHAR8", "CAMPO VARCHAR20", "FIXO VARCHAR1", "DADOPRODUTO VARCHAR1", "TABELACHAVE VARCHAR8",
                   "CAMPOCHAVE VARCHAR20", "SELECIONADO_IMPRESSAO VARCHAR1", "DADOULTIMAPAGINA VARCHAR1",
                   "EXPANDIDO VARCHAR1"});
  // This layout table gets indices but no primary key, in contrast to the ones built by
  // cmp_tabulaOc. An index made this way is not relied on for uniqueness.
  cmp_indice(m, "TABPROMI0", "TABPROMI", "POSICAO");
  cmp_indice(m, "TABPROMI2", "TABPROMI", "NOME");
  PGaranteColunasNovas(m, "RELMATERIAISFORNEC",
                  {"CODMAT VARCHAR6 NN", "CODFORNEC VARCHAR6 NN", "PRINCIPAL VARCHAR1 NN", "CODMATFORNEC VARCHAR20"});
  // PRINCIPAL belongs to the key, so a supplier can be listed for a material once for each value
  // of that mark.
  cmp_chave(m, "RELMATERIAISFORNEC", "PK_RELMATERIAISFORNEC", "CODMAT,CODFORNEC,PRINCIPAL");
  // The referenced keys are made by the materials structure below: on a
  // database that lacks them the reference waits for the next run.
  if (m.FVerificaExiste({}, QStringLiteral("MATERIAIS"), tvTabela) && !m.FNomeChavePrimaria("MATERIAIS").isEmpty()) {
    cmp_fk(m, "FK_RELMATERIAISFORNEC", "RELMATERIAISFORNEC", "CODMAT", "MATERIAIS", "CODMAT");
    cmp_fk(m, "FK_RELMATERIAISFORNEC2", "RELMATERIAISFORNEC", "CODFORNEC", "FORNECE", "CODFORNEC");
  }
  // Stays last: errors in the calls above reach the step, whereas this one keeps its errors to
  // itself. It also makes the tables that the two guarded references look for, which is why those
  // can wait for a later run.
  PCriaEstruturaMateriais(m);
}

// Builds the product side first and the material side second, with the same helpers and mostly the
// same order, then inserts the loose materials. It depends on PAtualizaGeracaoMateriais,
// registered one position earlier, for the REQUISITANTES table and its key. An error in the
// structure ends the routine before any material is inserted.
void PAtualizaGeracaoCompras(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunasNovas(m, "CADUSUA",
                  {"CODEMPRESA VARCHAR2", "AUTORIZAOC VARCHAR1", "AUTORIZASOLIC VARCHAR1", "AUTORIZADIRETA VARCHAR1"});
  PGaranteColunasNovas(m, "COMPRADOR",
                  {"CODCOMPRADOR VARCHAR3 NN", "NOME VARCHAR50", "LIMITESEMAUTORIZACAO NUMERICO", "EMAIL VARCHAR100"});
  // The key keeps a name that differs from the table's; cmp_chave uses it only when COMPRADOR has
  // no key yet.
  cmp_chave(m, "COMPRADOR", "PK_TABCOMPR", "CODCOMPRADOR");
  cmp_indice(m, "COMPRADOR2", "COMPRADOR", "NOME");
  PGaranteColunasNovas(m, "PARAINT", {"EXPOCPRODS VARCHAR1 =N"});
  PGaranteColunasNovas(m, "PARAMAT", {"OBRIGATORIOOCENTMAT VARCHAR1", "MATNAOCADOC INTEIRO", "PERCTOLPRECOOCMAT NUMERICO"});
  PGaranteColunasNovas(m, "PARACMP",
                  {"AJUSTARPRECOCOTACAO VARCHAR1", "TAXAMESAJUSTEPRECO NUMERICO", "CAMPOLIVREOC1 VARCHAR12",
                   "CAMPOLIVREOC2 VARCHAR12", "CAMPOLIVREOC3 VARCHAR12", "CAMPOLIVREOC4 VARCHAR12",
                   "CAMPOLIVREOCMAT1 VARCHAR12", "CAMPOLIVREOCMAT2 VARCHAR12", "CAMPOLIVREOCMAT3 VARCHAR12",
                   "CAMPOLIVREOCMAT4 VARCHAR12", "GERARPAGAROC VARCHAR1", "LANCADATAENT VARCHAR1",
                   "TIPOPADRAOMAT VARCHAR1", "INTERVALOALERTA INTEIRO", "CTCXACOMPVISTA VARCHAR7", "SOLICORCOC VARCHAR1",
                   "CAMINHOOCLASER VARCHAR250", "INTERVALOALERTAOC INTEIRO", "CAMINHOCOTLASER VARCHAR250",
                   "EXIBESALDOOC VARCHAR1", "ICMSCOTACAOPROD VARCHAR1 =N", "IPICOTACAOPROD VARCHAR1"});
  // Five later columns of the request's head are also listed in PAtualizaCompras908c, which
  // completes databases where this table is older. A new column may have to go into both lists.
  PGaranteColunasNovas(m, "SOLICITACAOCOMPRAC",
                  {"CODEMPRESA CHAR2", "NUMEROSOLICITACAO INTEIRO NN", "DATAREQUISICAO DATA", "DATAMOVIMENTO DATA",
                   "USUARIO VARCHAR10", "HORA VARCHAR8", "CODREQUISITANTES VARCHAR5", "OBSERVACAO BLOB50",
                   "CODSETOR INTEIRO", "FINALIDADE VARCHAR250", "CODCOMPRADOR VARCHAR3", "CODCOTACAO VARCHAR6",
                   "AUTORIZADO VARCHAR1"});
  // Has to come before FK_SOLICITACAOCOMPRAI00, which refers to these two columns.
  cmp_chave(m, "SOLICITACAOCOMPRAC", "PK_SOLICITACAOCOMPRAC", "CODEMPRESA,NUMEROSOLICITACAO");
  // The referenced table is made at position 27 and this routine runs at 28. With the order
  // reversed, the reference would have nothing to point to.
  cmp_fk(m, "FK_SOLICITACAOCOMPRAC00", "SOLICITACAOCOMPRAC", "CODREQUISITANTES", "REQUISITANTES", "CODREQUISITANTES");
  PGaranteColunasNovas(m, "SOLICITACAOCOMPRAI",
                  {"CODEMPRESA CHAR2", "NUMEROSOLICITACAO INTEIRO NN", "TIPOITEM CHAR1", "CODITEM CHAR6",
                   "DESCRICAO VARCHAR250", "QUANTIDADE NUMERICO", "DESCRICAO2 BLOB50"});
  cmp_chave(m, "SOLICITACAOCOMPRAI", "PK_SOLICITACAOCOMPRAI", "CODEMPRESA,NUMEROSOLICITACAO,TIPOITEM,CODITEM");
  cmp_fk(m, "FK_SOLICITACAOCOMPRAI00", "SOLICITACAOCOMPRAI", "CODEMPRESA,NUMEROSOLICITACAO", "SOLICITACAOCOMPRAC",
         "CODEMPRESA,NUMEROSOLICITACAO");
  PGaranteColunasNovas(m, "AVISOAUTORIZOC",
                  {"CODCOMPRADOR CHAR3", "TIPOOC CHAR1", "NUMEROOC CHAR6", "NUMORD CHAR12", "DATAAUTORIZ DATA",
                   "HORAAUTORIZ VARCHAR5", "USUARIOAUTORIZ VARCHAR10", "AUTORIZADO VARCHAR1", "OBSAUTORIZ VARCHAR250",
                   "VISUALIZOU VARCHAR1"});
  // The notice is kept per buyer, kind of order, order and NUMORD, so several buyers can each have
  // a notice of the same order.
  cmp_chave(m, "AVISOAUTORIZOC", "PK_AVISOAUTORIZOC", "CODCOMPRADOR,TIPOOC,NUMEROOC,NUMORD");
  cmp_cotacaoPadraoC(m, "COTACAOPADRAOC");
  cmp_cotacaoPadraoI(m, "COTACAOPADRAOI");
  cmp_cabecalhoCotacao(m, "COTACAOC");
  // The key follows the shared columns because cmp_cabecalhoCotacao makes CODCOTACAO but no key.
  cmp_chave(m, "COTACAOC", "PK_COTACAOC", "CODCOTACAO");
  cmp_indice(m, "COTACAOC2", "COTACAOC", "OBSERVACAO");
  cmp_itemCotacao(m, "COTACAOI");
  // Added after the shared item columns and before the key; the material table gets a wider
  // description further down.
  PGaranteColunasNovas(m, "COTACAOI", {"DESCRICAO VARCHAR50"});
  cmp_chave(m, "COTACAOI", "PK_COTACAOI", "CODCOTACAO,CODITEM,TIPOITEM,CODGRADE");
  cmp_proposta(m, "PROPOSTA");
  // The product proposal carries its own tax, freight and discount columns. Some are repeated in
  // PAtualizaCompras910a for tables that were created before them.
  PGaranteColunasNovas(m, "PROPOSTA",
                  {"ALIQICMS NUMERICO", "ALIQIPI NUMERICO", "CIFFOB VARCHAR1", "VLRFRETE NUMERICO",
                   "CODPRAZOFRETE VARCHAR3", "CODTRANSPT VARCHAR4", "ENCARGOS NUMERICO", "DESCONTOVLR NUMERICO",
                   "PERCREAJUSTE NUMERICO", "DESCPERC NUMERICO", "NUMEROOC VARCHAR6"});
  // The supplier is in the key, so each supplier can make one offer for a given item, type and
  // grade of a quotation.
  cmp_chave(m, "PROPOSTA", "PK_PROPOSTA", "CODEMPRESA,CODCOTACAO,CODFORNEC,CODITEM,TIPOITEM,CODGRADE");
  cmp_cabecalhoOc(m, "OCCABEC");
  PGaranteColunasNovas(m, "OCCABEC",
                  {"OBSCIFFOB VARCHAR100", "VLRFRETE NUMERICO", "CODMOEDA VARCHAR2",
                   "DESCONTOVLR NUMERICO", "ACRESCIMO NUMERICO", "CODTRANSPT VARCHAR4", "AUTORIZADO VARCHAR1",
                   "USUARIO VARCHAR10", "DATAHORA VARCHAR12", "CODORC VARCHAR8", "CODPRAZOFRETE VARCHAR3",
                   "ENCARGOS NUMERICO", "ICMSUBSTIT NUMERICO", "OBSCIFFOB2 VARCHAR100", "CODCOTACAO VARCHAR6",
                   // Written by the order's closing trigger below.
                   "FECHADO VARCHAR1"});
  cmp_chave(m, "OCCABEC", "PK_OCCABEC", "NUMEROOC");
  PGaranteColunasNovas(m, "OCITENS",
                  {"NUMEROOC VARCHAR6 NN", "CODEMPRESA VARCHAR2 NN", "CODITEM VARCHAR6 NN", "TIPOITEM VARCHAR1 NN",
                   "CODGRADE GRADE NN", "DT_ENTREGA DATA NN", "QUANTIDADE NUMERICO", "PRECOUNIT NUMERICO",
                   "QUANTENTREGUE NUMERICO =0", "ORDEM VARCHAR4", "DESCONTO NUMERICO", "ALIQIPI NUMERICO",
                   "ALIQICMS NUMERICO", "CODMOEDA VARCHAR2", "COTACAO NUMERICO"});
  // The delivery date is part of the key, which lets an order split one item: 10 pieces for the
  // 5th and 10 for the 20th are two rows. Two rows for the same date are refused.
  cmp_chave(m, "OCITENS", "PK_OCITENS", "NUMEROOC,CODEMPRESA,CODITEM,TIPOITEM,CODGRADE,DT_ENTREGA");
  cmp_tabulaOc(m, "TABULAOC");
  // The generator is prepared before the numbering procedure, because Firebird does not compile a
  // body that names a generator it cannot find.
  cmp_geradorAoMenos1(m, "G_NUMEROOC");
  // An existing procedure is left alone, unlike the triggers below, whose bodies are written again
  // on each run.
  cmp_procedureSeFaltar(m, "GETNUMEROOC");
  cmp_objeto(m, "CONFEREOCFECHADAPOREMPRESA");
  // The product side's triggers, with the bodies the purchasing steps keep.
  cmp_objeto(m, "PEXCLUI_PREVISOES_OC");
  // These triggers belong to OCITENS, so the table is completed above first. The removal of
  // forecasts they share is created just before them, as a trigger that calls a missing procedure
  // is refused.
  cmp_objeto(m, "ATUALOCITENS_E");
  cmp_objeto(m, "ATUALOCITENS_A");
  cmp_objeto(m, "ATUALOCITENS_I");
  // Needs the FECHADO column of OCCABEC from above, as the trigger writes to it.
  cmp_objeto(m, "FECHAOCCABEC");

  PGaranteColunasNovas(m, "MATNCAD",
                  {"CODEMPRESA CHAR2 NN", "TIPOAGENTE CHAR1 NN", "CODIGOAGENTE CHAR10 NN", "DOCUMENTO CHAR10 NN",
                   "CODMAT CHAR6 NN", "CODGRADE GRADE NN", "TIPOMOV CHAR2 NN", "DESCRICAO VARCHAR250",
                   "UNIDADE VARCHAR6", "DESCRICAO2 BLOB50"});
  // Describes a material by the movement it came with, so the same code can have another
  // description in another document.
  cmp_chave(m, "MATNCAD", "PK_MATNCAD", "CODEMPRESA,TIPOAGENTE,CODIGOAGENTE,DOCUMENTO,CODMAT,CODGRADE,TIPOMOV");
  // From here on the material tables repeat the product side under names that contain MAT. The
  // helpers derive their key and index names from the table, so nothing clashes.
  cmp_cotacaoPadraoC(m, "COTACAOPADRAOCMAT");
  cmp_cotacaoPadraoI(m, "COTACAOPADRAOIMAT");
  cmp_cabecalhoCotacao(m, "COTACAOCMAT");
  // The payment term on the quotation's head exists on the material side alone, so it stays out of
  // the shared helper.
  PGaranteColunasNovas(m, "COTACAOCMAT", {"CODPRAZO VARCHAR3"});
  cmp_chave(m, "COTACAOCMAT", "PK_COTACAOCMAT", "CODCOTACAO");
  cmp_indice(m, "COTACAOCMAT2", "COTACAOCMAT", "OBSERVACAO");
  cmp_itemCotacao(m, "COTACAOIMAT");
  PGaranteColunasNovas(m, "COTACAOIMAT",
                  {"DESCRICAO VARCHAR250", "UNIDADE VARCHAR6", "DESCRICAO2 BLOB50"});
  cmp_chave(m, "COTACAOIMAT", "PK_COTACAOIMAT", "CODCOTACAO,CODITEM,TIPOITEM,CODGRADE");
  cmp_proposta(m, "PROPOSTAMAT");
  // Differs from the product list: no freight or order number, but an observation and
  // ICMAPROVEITADO. A column meant for both sides belongs in cmp_proposta instead.
  PGaranteColunasNovas(m, "PROPOSTAMAT",
                  {"ICMAPROVEITADO NUMERICO", "DESCONTOVLR NUMERICO", "OBSERVACAO VARCHAR50",
                   "DESCPERC NUMERICO"});
  cmp_chave(m, "PROPOSTAMAT", "PK_PROPOSTAMAT", "CODEMPRESA,CODCOTACAO,CODFORNEC,CODITEM,TIPOITEM,CODGRADE");
  // The materials structure may have created OCCABECMAT already with three columns for its
  // triggers. This call and the next bring in the others before the key is asked for.
  cmp_cabecalhoOc(m, "OCCABECMAT");
  PGaranteColunasNovas(m, "OCCABECMAT",
                  {"VLRFRETE NUMERICO", "CODMOEDA VARCHAR2", "DESCONTOVLR NUMERICO",
                   "ACRESCIMO NUMERICO", "DESCPERC NUMERICO", "AUTORIZADO VARCHAR1", "USUARIO VARCHAR10",
                   "DATAHORA VARCHAR12", "CODCOTACAO VARCHAR6", "OBSAUTORIZ VARCHAR250", "CODTRANSPT VARCHAR4",
                   "NUMEROOCORIG VARCHAR6", "VLRPARC1 NUMERICO", "VLRPARC2 NUMERICO", "VLRPARC3 NUMERICO",
                   "VLRPARC4 NUMERICO", "VLRPARC5 NUMERICO", "FECHADO VARCHAR1"});
  cmp_chave(m, "OCCABECMAT", "PK_OCCABECMAT", "NUMEROOC");
  PGaranteColunasNovas(m, "OCITENSMAT",
                  {"NUMEROOC VARCHAR6 NN", "CODEMPRESA VARCHAR2 NN", "CODITEM VARCHAR6 NN", "TIPOITEM VARCHAR1 NN",
                   "CODGRADE GRADE NN", "DT_ENTREGA DATA NN", "QUANTIDADE NUMERICO", "PRECOUNIT NUMERICO",
                   "QUANTENTREGUE NUMERICO", "ORDEM VARCHAR4", "DESCONTO NUMERICO", "ALIQICMS NUMERICO",
                   "ALIQIPI NUMERICO"});
  // The same six columns as the key of OCITENS, so a material can also be ordered in several
  // deliveries.
  cmp_chave(m, "OCITENSMAT", "PK_OCITENSMAT", "NUMEROOC,CODEMPRESA,CODITEM,TIPOITEM,CODGRADE,DT_ENTREGA");
  PGaranteColunasNovas(m, "PROPOSTAMATCOMPL",
                  {"CODEMPRESA CHAR2", "CODCOTACAO CHAR6", "CODFORNEC CHAR6", "NOMEFORNECEDOR VARCHAR50",
                   "CONTATO VARCHAR40", "TELEFONE VARCHAR20", "EMAIL VARCHAR40", "DESCVALOR NUMERICO",
                   "CODPRAZO VARCHAR3", "CIFFOB VARCHAR1", "DISTORCAO NUMERICO", "CELULAR VARCHAR15",
                   "CODTRANSPT VARCHAR4", "ACRESCIMO NUMERICO", "OBSERVACAO BLOB50"});
  // Adds VENCPARC01, VLRPARC01, VENCPARC02 and so on to 05, date and amount side by side, whereas
  // CONTCOMPRA has them in two blocks. The digits are padded here but not in OCCABECMAT, whose
  // columns are VLRPARC1 to VLRPARC5; code that serves both tables has to build the names
  // differently.
  for (int i = 1; i <= 5; ++i) {
    const QString n = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    m.fbAtualizaCampo("PROPOSTAMATCOMPL", "VENCPARC" + n, "DATA", {}, {});
    m.fbAtualizaCampo("PROPOSTAMATCOMPL", "VLRPARC" + n, "NUMERICO", {}, {});
  }
  // One row for each supplier of a quotation: it holds what applies to the whole offer, while
  // PROPOSTAMAT holds the items.
  cmp_chave(m, "PROPOSTAMATCOMPL", "PK_PROPOSTAMATCOMPL", "CODEMPRESA,CODCOTACAO,CODFORNEC");
  cmp_tabulaOc(m, "TABULAOCMAT");
  cmp_geradorAoMenos1(m, "G_NUMEROOCMAT");
  cmp_procedureSeFaltar(m, "GETNUMEROOCMAT");
  // Recreated here although the materials structure also creates it, since that structure can stop
  // early without the step being told. By now the order tables have their full set of columns.
  cmp_objeto(m, "PDISTRIBUI_ENTREGA_OCMAT");
  cmp_objeto(m, "ATUALOCITENSMAT_E");
  cmp_objeto(m, "ATUALOCITENSMAT_A");
  cmp_objeto(m, "ATUALOCITENSMAT_I");
  // The counterpart of FECHAOCCABEC; OCCABECMAT has its FECHADO column by this point.
  cmp_objeto(m, "FECHAOCCABECMAT");

  // The loose materials whose codes are missing; a code that exists keeps its row.
  m.PIniciaTransacao(1);
  // The rows are confirmed together or not at all. An error in the insertion or in the
  // confirmation itself leads to the handler below.
  try {
    PInsereMateriaisAvulsos(m);
    m.PConfirmaTransacao(1);
  } catch (const EErro& e) {
    // An error while cancelling is dropped on purpose of the flow: the first error is the one that
    // gets reported and passed on, and a second exception must not take its place.
    try { m.PCancelaTransacao(1); } catch (const EErro&) {}
    m.PReportaErro(QStringLiteral("Materiais avulsos"), QStringLiteral("Exceção: ") + e.mensagem());
    // A bare throw raises the original exception again with its full type, so the step fails even
    // though the message was already reported.
    throw;
  }
}

// Completes the purchase request tables of databases where they are older. Columns come before
// keys, because the key columns must exist. On a table already handled at position 28 the keys are
// found and left as they are.
void PAtualizaCompras908c(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunasNovas(m, "SOLICITACAOCOMPRAC",
                  {"CODEMPRESA CHAR2 NN", "NUMEROSOLICITACAO INTEIRO NN", "DATAREQUISICAO DATA", "DATAMOVIMENTO DATA",
                   "USUARIO VARCHAR10", "HORA VARCHAR8", "CODREQUISITANTES VARCHAR5", "OBSERVACAO BLOB50",
                   "CODCOMPRADOR VARCHAR3", "CODCOTACAO VARCHAR6", "AUTORIZADO VARCHAR1", "CODSETOR INTEIRO",
                   "FINALIDADE VARCHAR250"});
  // UNIDADE is the column that the list in PAtualizaGeracaoCompras does not have; the request's
  // items get it here.
  PGaranteColunasNovas(m, "SOLICITACAOCOMPRAI",
                  {"CODEMPRESA CHAR2 NN", "NUMEROSOLICITACAO INTEIRO NN", "TIPOITEM CHAR1 NN", "CODITEM CHAR6 NN",
                   "DESCRICAO VARCHAR250", "QUANTIDADE NUMERICO", "UNIDADE VARCHAR6"});
  PGaranteColunasNovas(m, "PARACMP", {"EXIBESALDOOC VARCHAR1"});
  cmp_chave(m, "SOLICITACAOCOMPRAC", "PK_SOLICITACAOCOMPRAC", "CODEMPRESA,NUMEROSOLICITACAO");
  cmp_chave(m, "SOLICITACAOCOMPRAI", "PK_SOLICITACAOCOMPRAI", "CODEMPRESA,NUMEROSOLICITACAO,TIPOITEM,CODITEM");
  cmp_fk(m, "FK_SOLICITACAOCOMPRAC00", "SOLICITACAOCOMPRAC", "CODREQUISITANTES", "REQUISITANTES", "CODREQUISITANTES");
}

// Adds tax, freight and discount columns to proposals and orders, and two parameters that begin
// with N. It creates no keys, so it relies on the tables having been set up at position 28.
void PAtualizaCompras910a(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunasNovas(m, "PROPOSTA",
                  {"ALIQICMS NUMERICO", "ALIQIPI NUMERICO", "CIFFOB VARCHAR1", "VLRFRETE NUMERICO",
                   "CODPRAZOFRETE VARCHAR3", "CODTRANSPT VARCHAR4", "ENCARGOS NUMERICO", "DESCONTOVLR NUMERICO"});
  PGaranteColunasNovas(m, "OCCABEC",
                  {"CODPRAZOFRETE VARCHAR3", "VLRFRETE NUMERICO", "ENCARGOS NUMERICO", "DESCONTOVLR NUMERICO"});
  PGaranteColunasNovas(m, "PARACMP", {"ICMSCOTACAOPROD VARCHAR1 =N", "IPICOTACAOPROD VARCHAR1 =N"});
  PGaranteColunasNovas(m, "OCITENS", {"QUANTENTREGUE NUMERICO =0"});
  PGaranteColunasNovas(m, "PARAINT", {"EXPOCPRODS VARCHAR1 =N"});
}

// Covers the instalments of material orders and proposals. The loop asks for the same ten columns
// as PAtualizaGeracaoCompras, date before amount, and the two loops should be kept alike.
void PAtualizaCompras912d(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunasNovas(m, "OCCABEC", {"ENCARGOS NUMERICO"});
  PGaranteColunasNovas(m, "OCCABECMAT",
                  {"VLRPARC1 NUMERICO =0", "VLRPARC2 NUMERICO =0", "VLRPARC3 NUMERICO =0", "VLRPARC4 NUMERICO =0",
                   "VLRPARC5 NUMERICO =0"});
  // Padded names again, VENCPARC01 to VLRPARC05, next to the unpadded VLRPARC1 to VLRPARC5 just
  // above.
  for (int i = 1; i <= 5; ++i) {
    const QString n = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    m.fbAtualizaCampo("PROPOSTAMATCOMPL", "VENCPARC" + n, "DATA", {}, {});
    m.fbAtualizaCampo("PROPOSTAMATCOMPL", "VLRPARC" + n, "NUMERICO", {}, {});
  }
  PGaranteColunasNovas(m, "PARACMP", {"ICMSCOTACAOPROD VARCHAR1 =N"});
}

void PAtualizaCompras1104d(TAtualizaBaseDados& m, const QString&, bool)
{
  // Installs the closing trigger from the same resource as position 28, so a change in that one
  // SQL file reaches both steps.
  cmp_objeto(m, "FECHAOCCABEC");
}

void PAtualizaCompras1106a(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunasNovas(m, "PARACMP", {"IMPRIMEREFERENCIA VARCHAR1 =N"});
  // The column has to exist before it is indexed on the next line. The two triggers come after it
  // for the same reason, should their bodies name it.
  PGaranteColunasNovas(m, "PROPOSTA", {"NUMEROOC VARCHAR6"});
  cmp_indice(m, "PROPOSTA_IDX1", "PROPOSTA", "NUMEROOC");
  cmp_objeto(m, "ATUALOCITENS_A");
  cmp_objeto(m, "ATUALOCITENS_E");
}

void PAtualizaCompras1107a(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunasNovas(m, "PARACMP", {"COLUNASIMPCOTACAO INTEIRO =0"});
  // The shared procedure goes in before the three triggers that depend on it.
  cmp_objeto(m, "PEXCLUI_PREVISOES_OC");
  cmp_objeto(m, "ATUALOCITENS_I");
  cmp_objeto(m, "ATUALOCITENS_E");
  cmp_objeto(m, "ATUALOCITENS_A");
  // A second list for the same table as at the start of the routine; the triggers in between do
  // not wait for these parameters.
  PGaranteColunasNovas(m, "PARACMP",
                  {"DIASPENDENCIAOC INTEIRO =0", "SOLICORCOC VARCHAR1 =N", "INTERVALOALERTA INTEIRO =0",
                   "IMPORTARPROPOSTAVARIASVEZES VARCHAR1 =N"});
  PGaranteColunasNovas(m, "PROPOSTA", {"GEROUOC VARCHAR1 =N"});
  // Takes effect on a table that still has no key and whose shape agrees with the dictionary;
  // otherwise cmp_chave returns without a change.
  cmp_chave(m, "COTACAOPADRAOI", "PK_COTACAOPADRAOI", "CODCOTACAOPADRAO,CODITEM,TIPOITEM,CODGRADE");
}

void PAtualizaCompras1407(TAtualizaBaseDados& m, const QString&, bool)
{
  // Ends the series with parameters and order columns alone, with no keys or bodies to rebuild.
  PGaranteColunasNovas(m, "PARACMP", {"CONTROLAR_OC VARCHAR1 =N", "OCDTENTREGAUNICA VARCHAR1 =N"});
  PGaranteColunasNovas(m, "OCCABEC", {"VEZESIMPRESSO INTEIRO =0", "EXCLUIDO VARCHAR1", "DATAENTREGA DATA"});
}

// Makes the routines known to the update by position and name. The routines run later, when the
// registry calls them, and not during registration.
void PRegistraPassosCompras(TRegistroPassosAnteriores& r)
{
  // Positions count from 1, so 27 takes the name at index 26 of the older list. Inserting or
  // removing an entry in that list shifts the names, and these numbers have to follow. The
  // materials routine appears twice, at 27 and 43, under the names of two different steps.
  const struct {
    int posicao;
    TRotinaCompras rotina;
  } passos[] = {{27, PAtualizaGeracaoMateriais}, {28, PAtualizaGeracaoCompras}, {29, PAtualizaCompras908c},
                {30, PAtualizaCompras910a},      {31, PAtualizaCompras912d},    {32, PAtualizaCompras1104d},
                {33, PAtualizaCompras1106a},     {34, PAtualizaCompras1107a},   {35, PAtualizaCompras1407},
                {43, PAtualizaGeracaoMateriais}};
  for (const auto& p : passos)
    r.adiciona(TMomentoPasso::Passos, p.posicao, QString::fromUtf8(FListaAnterior()[p.posicao - 1].nome), true,
               p.rotina);
}

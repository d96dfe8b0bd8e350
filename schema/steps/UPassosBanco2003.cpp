/*
 * Updates an older database through four registered steps: general columns, keys and parameters;
 * invoice columns and SEFAZ messages; the tables of SAT coupons; and the procedure that totals an
 * order. PRegistraPassosBanco2003 registers the step functions, and small helpers do the parts
 * that need more than a list of columns. Much of the work first asks the database what it has,
 * because a table may be met in an older, newer or half-converted shape. Within a step, columns
 * come before the statements, keys and indices that name them.
 */
#include "schema/steps/UPassosBanco2003.h"
#include "schema/steps/UImportaCest.h"
#include "core/base/UExcecao.h"
#include "core/sessao/USessao.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/steps/UApoioPassos17.h"
#include "schema/steps/UColunasPasso.h"
#include "schema/steps/UIdentidadeTabela.h"
#include "schema/steps/UListaAnterior.h"
#include "schema/steps/UParametrosNFe.h"
#include "schema/steps/UPassosBanco1805.h"
#include <QHash>

namespace {

bool b2003_tabela(TUtilsAtualizaBD& m, const QString& tabela) { return m.FVerificaExiste({}, tabela, tvTabela); }
// Takes the table before the field, the reverse of FVerificaExiste, so the names must change
// places when one call is replaced by the other.
bool b2003_campo(TUtilsAtualizaBD& m, const QString& tabela, const QString& campo)
{
  return m.FVerificaExiste(campo, tabela, tvCampo);
}

// One data statement with bound values; a failure is reported under the
// title and raised.
void b2003_grava(TUtilsAtualizaBD& m, const QString& sql, const QString& titulo,
                 const QList<std::pair<QString, QString>>& valores = {})
{
  try {
    // The values go in as named parameters, so the long message texts need no quoting or escaping.
    PExecutaComValores(m, sql, valores);
  } catch (const EErro& e) {
    m.PReportaErro(titulo, "Exceção: " + e.mensagem());
    // Rethrowing the same exception ends the calling step at this statement; whatever follows it
    // in the step is not run.
    throw;
  }
}

// ---- Step 20.03 ----

// The hosts of Acre's NFC-e consultation portal, where the shared settings
// map has none.
QString b2003_hostNFCeAcre(bool producao)
{
  const QString chave = producao ? QStringLiteral("AC.NFCE.P") : QStringLiteral("AC.NFCE.H");
  static const QHash<QString, QString> proprios = {{"AC.NFCE.P", "www.sefaznet.ac.gov.br"},
                                                   {"AC.NFCE.H", "hml.sefaznet.ac.gov.br"}};
  // The shared map wins whenever it has the key, even with an empty host, because the second
  // argument of value serves only for an absent key.
  return FHostsServicosNFe().value(chave, proprios.value(chave));
}

// Makes four calls, one for each pairing of address type and environment. Type C in production
// passes environment 1 and the production host with the consultation path; type Q in testing
// passes environment 2 and the test host with the QR code path. That path ends in a question mark,
// so whatever is appended to it reads as the query string.
void b2003_consultaNFCeAcre(TUtilsAtualizaBD& m)
{
  for (const char* tipo : {"C", "Q"})
    for (const bool producao : {true, false})
      m.PAlterarWebServiceNFCe(QStringLiteral("AC"), QString::fromLatin1(tipo),
                               producao ? QStringLiteral("1") : QStringLiteral("2"),
                               "http://" + b2003_hostNFCeAcre(producao) +
                                 (QLatin1String(tipo) == QLatin1String("C") ? QStringLiteral("/nfce/consulta")
                                                                             : QStringLiteral("/nfce/qrcode?")),
                               QStringLiteral("3.10"));
}

// The batch tables' keys. A movement key that already holds the item id (the
// shape a later update gives it) is that key and stays.
void b2003_chavesLotes(TUtilsAtualizaBD& m)
{
  if (b2003_tabela(m, QStringLiteral("MVLOTES"))) {
    const QStringList sete = {"CODEMPRESA", "TIPOMOV", "DOCUMENTO", "CODPROD", "CODLOTE", "DOCTOORIG", "CODFORNEC"};
    const QStringList atual = FCamposChavePrimaria(m, QStringLiteral("MVLOTES"));
    // The eighth field goes into a copy, so sete still has its seven fields for the join. Cutting
    // a key that includes ID_ITEM back to seven could also fail: two rows that differ only in
    // ID_ITEM are duplicates under the shorter key.
    if (!FMesmosCampos(atual, QStringList(sete) << QStringLiteral("ID_ITEM")))
      PRechaveia(m, QStringLiteral("MVLOTES"), QStringLiteral("PK_MVLOTES"), sete.join(','));
  }
  // Unlike MVLOTES, a LOTES that has a key keeps it whatever its fields are; one is made only
  // where the list comes back empty.
  if (b2003_tabela(m, QStringLiteral("LOTES")) && FCamposChavePrimaria(m, QStringLiteral("LOTES")).isEmpty())
    PGaranteChave(m, QStringLiteral("LOTES"), QStringLiteral("PK_LOTES"),
                  QStringLiteral("CODEMPRESA,TIPOMOV,CODFORNEC,DOCUMENTO,CODPROD,CODLOTE,NUMDOCORIG"));
}

} // namespace

// Works from whichever state the table is in, so a conversion broken off midway is finished by the
// next run. A text ANOTACOES is copied and dropped, and the copy is renamed. If an earlier run
// stopped after the drop, only ANOTACOES_BLOB is found and only the rename is left to do. If
// ANOTACOES is already a blob it stays, and a leftover copy is dropped. With neither column, an
// empty blob column is made.
void PConverteAnotacoesNotaSaida(TUtilsAtualizaBD& m)
{
  const QString tabela = QStringLiteral("NFSAIDC");
  if (!b2003_tabela(m, tabela)) return;
  const QString titulo = QStringLiteral("Erro ao atualizar o campo ANOTACOES da tabela NFSAIDC");
  const QString copia = QStringLiteral("ANOTACOES_BLOB");
  // The engine does not retype a text column into a blob: the text goes into
  // a new column that then takes the old one's place.
  if (b2003_campo(m, tabela, QStringLiteral("ANOTACOES")) && FLarguraTexto(m, tabela, QStringLiteral("ANOTACOES")) > 0) {
    // A copy left by a broken-off run is reused. The text column is still there with the full
    // notes, so the update below can overwrite whatever the copy has.
    if (!b2003_campo(m, tabela, copia)) PGaranteColunas(m, tabela, {"ANOTACOES_BLOB BLOB50"});
    m.PExecutaSQL(QStringLiteral("UPDATE NFSAIDC SET ANOTACOES_BLOB = ANOTACOES"), titulo, false);
    // The drop must come after the copying, since from here on ANOTACOES_BLOB is the only column
    // with the text.
    m.PExecutaSQL(QStringLiteral("ALTER TABLE NFSAIDC DROP ANOTACOES"), titulo, false);
  }
  // Asked again instead of being an else branch: the block above has just made the copy and
  // dropped the original, and that path needs the rename too.
  if (b2003_campo(m, tabela, copia)) {
    if (b2003_campo(m, tabela, QStringLiteral("ANOTACOES")))
      m.PExecutaSQL(QStringLiteral("ALTER TABLE NFSAIDC DROP ANOTACOES_BLOB"), titulo, false);
    else
      m.PExecutaSQL(QStringLiteral("ALTER TABLE NFSAIDC ALTER ANOTACOES_BLOB TO ANOTACOES"), titulo, false);
  }
  if (!b2003_campo(m, tabela, QStringLiteral("ANOTACOES"))) PGaranteColunas(m, tabela, {"ANOTACOES BLOB50"});
}

// Nothing here catches an exception, so a part that fails leaves the later ones undone, the batch
// keys last of all. A part added here must therefore bear being run again on a database where it
// and its neighbours have already been applied.
void pAtualizaScript2003(TAtualizaBaseDados& m, const QString&, bool)
{
  // 1. and 2.
  PGaranteColunas(m, "VENDPDV", {"TOTALITEMIMPRESSORA NUMERICO =0", "TOTALRATEADO NUMERICO =0"});
  PGaranteColunas(m, "RELATORP", {"NOMEFONTE VARCHAR40", "ESTILOFONTE VARCHAR20"});
  PConverteAnotacoesNotaSaida(m);
  // 3.
  PGaranteColunas(m, "ESTADOS", {"ALIQICMSST NUMERICO", "BASEICMSST NUMERICO", "MVA NUMERICO"});
  // The column has to exist before the UPDATE below names it. That statement has no WHERE and sets
  // every PARAFAT row, but it runs only when the session's company name matches exactly, case
  // included.
  PGaranteColunas(m, "PARAFAT", {"USARSTPORUF VARCHAR1 =N"});
  PGaranteColunas(m, "APLICACOES", {"APLICACAO VARCHAR50"});
  if (TSessao::get()->getNomeEmpresa() == QLatin1String("ORVALMIRA"))
    b2003_grava(m, QStringLiteral("UPDATE PARAFAT SET USARSTPORUF = 'S'"),
                QStringLiteral("Falha ao atualizar parametro UsarStPorUf na Parafat."));
  // 4.
  PGaranteColunas(m, "ENCELIQ", {"VLRCONVENIO NUMERICO =0"});
  PGaranteColunas(m, "PARAFAT", {"SOLSENHACXFECHADO VARCHAR1 =N"});
  // 5. The answer grows to 400 characters; an invoice that would pass them
  // is left out rather than failing the call.
  PInstalaPRetornaNumNf(m, true, QStringLiteral("pAtualizaPRETORNANUMNF"), true,
                        QStringLiteral("Erro ao atualizar a procedure PRETORNANUMNF"), 400,
                        QStringLiteral("Erro ao atualizar a procedure PRETORNANUMNF: "));
  // 6.
  PGaranteColunas(m, "FILIAIS", {"CADESPINSS_CEI VARCHAR15"});
  PGaranteColunas(m, "LISTASERVICOSNFSE", {"SOLICITA_ART_CEI VARCHAR1 =N"});
  PGaranteColunas(m, "NFSAIDC", {"NUMERO_ART VARCHAR15", "MATRICULA_CEI VARCHAR15"});
  PGaranteColunas(m, "REDUCOESZ", {"SINCRONIZADO VARCHAR1 =S"});
  PGaranteColunas(m, "PARAMECF", {"DESCONTOPRODUTOPROMOCAO VARCHAR1 =P"});
  // 7.
  b2003_consultaNFCeAcre(m);
  // 8.
  PGaranteColunasNovas(m, "APURACAOESTOQUE",
                       {"CODEMPRESA VARCHAR2 NN", "CODPRODUTO VARCHAR6 NN", "EVENTO INTEIRO", "BASEICMS NUMERICO",
                        "VLRICMS NUMERICO", "MVA NUMERICO", "PMPF NUMERICO", "DATAINVENTARIO DATA",
                        "CODTRIBUT00 VARCHAR3"});
  PGaranteChaveSeFaltar(m, QStringLiteral("APURACAOESTOQUE"), QStringLiteral("PK_APURACAOESTOQUE"),
                        QStringLiteral("CODEMPRESA,CODPRODUTO,DATAINVENTARIO"));
  // 9. and 10.
  PGaranteColunas(m, "CDOPERC", {"USARNFAJUSTEICMSST VARCHAR1 =N", "NFAJUSTEICMSST INTEIRO =0"});
  PGaranteColunas(m, "PARAMSPED",
                  {"CODAPURREST VARCHAR10", "CODAPURRECCREDOR VARCHAR10", "CODAPURREC VARCHAR10",
                   "CODAPURDEBITO VARCHAR10", "CODAPURCREDITO VARCHAR10"});
  PGaranteColunas(m, "PARAFAT", {"MANTERTIPODOCTOPED VARCHAR1 =N"});
  // A database without CODCEST gets neither the columns nor the import. The import comes after the
  // columns, so it finds the table in its wider shape.
  if (b2003_tabela(m, QStringLiteral("CODCEST"))) {
    PGaranteColunas(m, "CODCEST", {"VERSION DATA", "IDCESTJAVA INTEIRO"});
    // The CEST list of this version: new codes added, known ones refreshed.
    m.PInformaProgresso(QStringLiteral("Atualizando Tabela de Códigos CEST"), 0);
    PImportarCEST(m);
  }
  // 11.
  PGaranteColunas(m, "CLIENTE", {"TIPOVENDA INTEIRO"});
  PGaranteColunas(m, "NFSAIDI", {"SEQUENCIA INTEIRO"});
  b2003_chavesLotes(m);
}

// ---- Step PRJ_REFACTORY_NFSAIDA ----

namespace {

// One SEFAZ rejection with its explanation for the user. The row is matched on codigo; regra goes
// to DESCRICAO_REGRA and mensagem to MENSAGEMAMIGAVEL. The titulo is not stored: it heads the
// report when the statement fails.
struct TMensagemSefaz {
  const char* codigo;
  const char* regra;
  const char* mensagem;
  const char* titulo;
};

// The step's loop writes each entry in turn, so a new message needs only an entry here. Keep each
// code to one entry, as a second would overwrite the first. The texts are read as UTF-8, so their
// accents depend on the source being stored that way.
const TMensagemSefaz kMensagensSefaz[] = {
  {"486",
   "Não informado o Grupo de Autorização para UF que exige a identificação do Escritório de Contabilidade na Nota "
   "Fiscal.",
   "A Sefaz da sua UF exige a identificação de um escritório de contabilidade autorizado a efetuar downloads de notas "
   "fiscais. Utilize a rotina Cadastro - Filiais, aba Dados do contador para configurar um cpf ou cnpj válido.",
   "Atualização tradução de Mensagem Sefaz 486"},
  {"487", "Escritório de Contabilidade não cadastrado na SEFAZ.",
   "O cpf/cnpj informado no cadastro de filiais, aba dados do contador não corresponde a um(a) contador(a) ou "
   "contabilidade cadastrada junto a Sefaz. Utilize a rotina Cadastro - Filiais, aba Dados do contador para "
   "configurar um cpf ou cnpj válido.",
   "Atualização de tradução de Mensagem Sefaz 487"},
  {"323", "CNPJ autorizado para download inválido",
   "O cnpj informado no cadastro de filiais, aba dados do contador é inválido. Acesse a rotina Cadastro - Filiais, aba "
   "Dados do contador para configurar um cnpj válido.",
   "Atualização de tradução de Mensagem Sefaz 323"},
  {"325", "CPF autorizado para download inválido",
   "O cpf informado no cadastro de filiais, aba dados do contador é inválido. Acesse a rotina Cadastro - Filiais , aba "
   "Dados do contador para configurar um cpf válido.",
   "Atualização de tradução de Mensagem Sefaz 325"},
  {"805", "A SEFAZ do destinatário não permite Contribuinte Isento de Inscrição Estadual.",
   "De acordo com a Sefaz da UF do cliente, não é permitida a indicação de Inscr. Estadual (Isento) para notas fiscais "
   "que não possuam substituição tributária em seus itens. Acesse o cadastro do cliente e informe uma inscrição "
   "estadual válida ou, caso o cliente não possua, deixe em branco.",
   "Atualização tradução de Mensagem Sefaz 805"},
};

// Leaves MENSAGENSNFE able to number its own rows. The inserts later in the step give no ID
// although the column is not null, so the generator and its trigger must be in place before them.
void b2003_mensagensNFe(TUtilsAtualizaBD& m)
{
  // MENSAGEMNFE is a different table from the MENSAGENSNFE ensured below. It goes together with
  // its rows, which are not carried over.
  if (b2003_tabela(m, QStringLiteral("MENSAGEMNFE")))
    m.PExecutaSQL(QStringLiteral("DROP TABLE MENSAGEMNFE"), QStringLiteral("Erro ao excluir tabela MENSAGEMNFE [DROP]"),
                  false);
  PGaranteColunasNovas(m, "MENSAGENSNFE",
                       {"ID INTEIRO NN", "CODIGO VARCHAR20 NN", "TIPO VARCHAR20 NN", "DESCRICAO_REGRA BLOB50",
                        "MENSAGEMAMIGAVEL BLOB50 NN"});
  // A table can have only one primary key, so a key still under this other name has to go before
  // PK_MENSAGENSNFE can be made.
  if (m.FVerificaExiste(QStringLiteral("PK_MENSAGEMNFE"), QStringLiteral("MENSAGENSNFE"), tvConstraint))
    m.fbExcluiEstruturaConstraint(QStringLiteral("PK_MENSAGEMNFE"), QStringLiteral("MENSAGENSNFE"));
  PGaranteChaveSeFaltar(m, QStringLiteral("MENSAGENSNFE"), QStringLiteral("PK_MENSAGENSNFE"), QStringLiteral("ID"));
  PCriaIdentidadeTabela(m, QStringLiteral("MENSAGENSNFE"), QStringLiteral("GEN_MENSAGENSNFE_ID"),
                        QStringLiteral("MENSAGENSNFE_BI"));
  // A generator behind the IDs already there would give a new message one of
  // them.
  const qint64 maior =
    FLinhasDoPasso(m, QStringLiteral("SELECT COALESCE(MAX(ID), 0) FROM MENSAGENSNFE"), '|').value(0).toLongLong();
  // An empty table gives 0 through COALESCE, and a query that returns no line gives 0 through
  // value and toLongLong; either way the generator is left alone. With IDs up to 57, it is given
  // 57.
  if (maior > 0) m.fbAtualizaValorGenerator(QStringLiteral("GEN_MENSAGENSNFE_ID"), maior);
}

} // namespace

// The data parts follow the columns. Messages are matched by CODIGO alone, so a known code gets
// the new texts and TIPO SEFAZ whatever TIPO it had. A null or blank NUMORD becomes '0' and a
// filled one is kept. For the approximate-tax table, a latest VIGENCIAFIM of 2015-12-31 sets the
// flag to N, while 2016-01-01 leaves it. An empty CARGATRIB gives a null maximum, so the
// comparison is not true and nothing changes.
void pAtualizaScriptPrjRefactoryNFSaida(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "CDOPERC", {"OUTRASDESPESASINCIDEICMSST VARCHAR1", "FRETEINCIDEICMSST VARCHAR1"});
  PGaranteColunas(m, "PEDIDOI", {"DESCREMANUF VARCHAR50"});
  PGaranteColunas(m, "NFSAIDI", {"DESCREMANUF VARCHAR50"});
  PGaranteColunas(m, "PARANFE", {"SINCRONIZANFEZIV VARCHAR1 =S"});
  if (b2003_tabela(m, QStringLiteral("COMPLNF"))) PGaranteColunas(m, "COMPLNF", {"DOCUMENTOESTRANGEIRO VARCHAR20"});
  PGaranteColunas(m, "NFSAIDC",
                  {"VALORBASEIRRF NUMERICO", "ALIQUOTACSLL NUMERICO", "VALORBASECSLL NUMERICO", "VALORCSLL NUMERICO",
                   "ALIQUOTAISSRETIDO NUMERICO", "VALORBASEISSRETIDO NUMERICO", "ALIQUOTAPISRETIDO NUMERICO",
                   "VALORPISRETIDO NUMERICO", "ALIQUOTACOFINSRETIDO NUMERICO", "VALORCOFINSRETIDO NUMERICO",
                   "VALORBASEPISCOFINSRETIDO NUMERICO", "TOTALBASEICMSREDUCAO NUMERICO", "TOTALICMSREDUCAO NUMERICO"});
  // PERCBASEICMS is among these columns. pAtualizaScriptBaseICM_NFSAIDI copies it into BASEICM and
  // does nothing while it is missing, so this step, number 138, has to come before that one,
  // number 142.
  PGaranteColunas(m, "NFSAIDI",
                  {"VALORBASEISS NUMERICO", "VALORISS NUMERICO", "ALIQUOTAAPROVCREDITOICMS NUMERICO",
                   "VLRBASEAPROVCREDITOICMS NUMERICO", "VLRAPROVCREDITOICMS NUMERICO", "ALIQICMSREDUCAO NUMERICO",
                   "VLRBASEICMSREDUCAO NUMERICO", "VLRICMSREDUCAO NUMERICO", "VLRRATEIODESC NUMERICO",
                   "VLRRATEIOSEGURO NUMERICO", "VLRRATEIOFRETE NUMERICO", "VLRRATEIOODESPESAS NUMERICO",
                   "PERCBASEICMS NUMERICO", "ALIQICMSUFDEST NUMERICO =0", "ALIQICMSINTER NUMERICO =0",
                   "ALIQICMSOPINTERESTADUAL NUMERICO =0", "VLRICMSUFDEST NUMERICO =0", "VLRICMSUFORIG NUMERICO =0"});
  PGaranteColunas(m, "NFSAIDC", {"TOTALICMSUFDEST NUMERICO =0", "TOTALICMSUFREMET NUMERICO =0"});
  PGaranteColunas(m, "LISTASERVICOSNFSE", {"ISENTO VARCHAR1"});
  // 1. and 2.
  b2003_mensagensNFe(m);
  // 3.
  PGaranteColunas(m, "PEDIDOC", {"GERARECDTORCNF INTEIRO"});
  PGaranteColunas(m, "PARAMSPED", {"ZERASTENTRADA VARCHAR1"});
  // 4. The NF-e schema files are written out again.
  if (b2003_campo(m, QStringLiteral("PARANFE"), QStringLiteral("ATUALIZOUXSD")))
    b2003_grava(m, QStringLiteral("UPDATE PARANFE SET ATUALIZOUXSD = 'N'"),
                QStringLiteral("Script Refactory: ATUALIZA PARAMETRO XSD"));
  // 5. An existing code keeps its ID.
  for (const TMensagemSefaz& s : kMensagensSefaz)
    b2003_grava(m,
                QStringLiteral("UPDATE OR INSERT INTO MENSAGENSNFE (CODIGO, TIPO, DESCRICAO_REGRA, MENSAGEMAMIGAVEL) "
                               "VALUES (:CODIGO, 'SEFAZ', :REGRA, :MENSAGEM) MATCHING (CODIGO)"),
                QString::fromUtf8(s.titulo),
                {{"CODIGO", QString::fromLatin1(s.codigo)},
                 {"REGRA", QString::fromUtf8(s.regra)},
                 {"MENSAGEM", QString::fromUtf8(s.mensagem)}});
  // 6.
  if (b2003_campo(m, QStringLiteral("PARACAD"), QStringLiteral("NUMORD")))
    b2003_grava(m, QStringLiteral("UPDATE PARACAD SET NUMORD = '0' WHERE NUMORD IS NULL OR TRIM(NUMORD) = ''"),
                QStringLiteral("Realizando Prevenção de erros ao gerar NumOrd"));
  // 7. An approximate-tax table that ended before 2016 is marked as not
  // updated.
  if (b2003_campo(m, QStringLiteral("CARGATRIB"), QStringLiteral("VIGENCIAFIM")) &&
      b2003_campo(m, QStringLiteral("PARANF"), QStringLiteral("ATUALIZOUCARGATRIB")))
    b2003_grava(m,
                QStringLiteral("UPDATE PARANF SET ATUALIZOUCARGATRIB = 'N' WHERE (SELECT MAX(VIGENCIAFIM) FROM "
                               "CARGATRIB) < '2016-01-01'"),
                QStringLiteral("Erro ao alterar parametro AtualizouCargaTrib."));
}

// ---- Step SAT 19.09 ----

namespace {

// The coupon items told apart by device: a table made before they were
// takes the device of its coupon where only one device has that number.
void b2003_itensCupomSat(TUtilsAtualizaBD& m)
{
  const QString itens = QStringLiteral("CFESATI");
  // Only a table from before the device column goes through this. A missing table has nothing to
  // fill, and one that has the column keeps its values.
  if (b2003_tabela(m, itens) && !b2003_campo(m, itens, QStringLiteral("NUMEROSERIE"))) {
    // Added without NN, because the rows already there have no device at this moment.
    PGaranteColunas(m, itens, {"NUMEROSERIE CHAR10"});
    // The statement counts the coupons with the item's company and number. Coupon 00000012 found
    // once in CFESATC gives its device to its items; found under two devices the count is 2, found
    // nowhere it is 0, and in both cases the items stay null. With a count of 1, MIN has nothing
    // to choose between and only makes the subquery return a single value. The three checks keep
    // the statement from naming a missing column.
    if (b2003_campo(m, QStringLiteral("CFESATC"), QStringLiteral("NUMEROSERIE")) &&
        b2003_campo(m, QStringLiteral("CFESATC"), QStringLiteral("NUMCUPOMINTERNO")) &&
        b2003_campo(m, itens, QStringLiteral("NUMCUPOMINTERNO")))
      b2003_grava(m,
                  QStringLiteral("UPDATE CFESATI I SET I.NUMEROSERIE = (SELECT MIN(C.NUMEROSERIE) FROM CFESATC C "
                                 "WHERE C.CODEMPRESA = I.CODEMPRESA AND C.NUMCUPOMINTERNO = I.NUMCUPOMINTERNO) "
                                 "WHERE (SELECT COUNT(*) FROM CFESATC C WHERE C.CODEMPRESA = I.CODEMPRESA AND "
                                 "C.NUMCUPOMINTERNO = I.NUMCUPOMINTERNO) = 1"),
                  QStringLiteral("Script SAT 19.09: dispositivo dos itens do cupom"));
  }
  PGaranteColunasNovas(m, itens,
                       {"CODEMPRESA CHAR2 NN", "NUMEROSERIE CHAR10 NN", "NUMCUPOMINTERNO CHAR8 NN", "CODPROD CHAR6 NN",
                        "CODGRADE GRADE NN", "ITEM CHAR3 NN", "QUANTIDADE NUMERICO", "PRECOUNIT NUMERICO",
                        "DESCONTOVLR NUMERICO", "ACRESCIMOVLR NUMERICO", "CFOP VARCHAR4", "CSTICMS VARCHAR3",
                        "CSOSN VARCHAR4", "VLRBASEICMS NUMERICO", "ALIQICMS NUMERICO", "VLRICMS NUMERICO",
                        "VLRBASEISS NUMERICO", "ALIQISS NUMERICO", "VLRISS NUMERICO", "CSTPIS VARCHAR2",
                        "VLRBASEPIS NUMERICO", "ALIQPIS NUMERICO", "VLRPIS NUMERICO", "CSTCOFINS VARCHAR2",
                        "VLRBASECOFINS NUMERICO", "ALIQCOFINS NUMERICO", "VLRCOFINS NUMERICO", "UNIDADESAIDA VARCHAR6",
                        "QTDEUNIDPADRAO NUMERICO", "TOTALITEM NUMERICO", "CODPEDIDO VARCHAR8", "TIPOPEDIDO VARCHAR2",
                        "VLRAPROXTRIBFEDERAL NUMERICO", "VLRAPROXTRIBESTADUAL NUMERICO",
                        "VLRAPROXTRIBMUNICIPAL NUMERICO"});
  // The device is part of the key so that two devices can each have a coupon of the same number,
  // and ITEM lets one product appear twice on a coupon. The key comes after the fill because it
  // contains the filled column.
  PRechaveia(m, itens, QStringLiteral("PK_CFESATI"),
             QStringLiteral("CODEMPRESA,NUMEROSERIE,NUMCUPOMINTERNO,CODPROD,CODGRADE,ITEM"));
  PGaranteIndice(m, QStringLiteral("CFESATI2"), itens, QStringLiteral("TIPOPEDIDO,CODPEDIDO"));
}

} // namespace

// Each SAT table is given its columns and then its key. PARASAT is kept by company and device,
// NUMEROSAT adds the PDV, and LOGFUNCOESSAT adds the session as well. CFESATC and COMPLCFESAT
// share the key of company, device and internal coupon number, so a coupon has at most one
// complement row. CFESATC has to be ready before b2003_itensCupomSat, which reads the device from
// it.
void pAtualizaScriptSAT1909(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunasNovas(m, "PARASAT",
                       {"CODEMPRESA CHAR2 NN", "NUMEROSERIE VARCHAR10 NN", "FABRICANTE INTEIRO", "CODATIVACAO VARCHAR40",
                        "DIRETORIOCFE VARCHAR100", "LOGOMARCA VARCHAR200", "ASSINATURACNPJS BLOB50",
                        "DESCINCIDEICMS VARCHAR1 =N"});
  PRechaveia(m, QStringLiteral("PARASAT"), QStringLiteral("PK_PARASAT"), QStringLiteral("CODEMPRESA,NUMEROSERIE"));
  PGaranteColunasNovas(m, "NUMEROSAT",
                       {"CODEMPRESA CHAR2 NN", "NUMEROSERIE VARCHAR10 NN", "PDV CHAR4 NN", "NUMSAT INTEIRO",
                        "SERIEHD VARCHAR40"});
  PRechaveia(m, QStringLiteral("NUMEROSAT"), QStringLiteral("PK_NUMEROSAT"), QStringLiteral("CODEMPRESA,NUMEROSERIE,PDV"));
  PGaranteColunasNovas(m, "LOGFUNCOESSAT",
                       {"CODEMPRESA CHAR2 NN", "PDV CHAR4 NN", "NUMEROSERIE VARCHAR10 NN", "NUMSESSAO VARCHAR6 NN",
                        "DATA DATA", "NOMEFUNCAO VARCHAR100", "HORA VARCHAR12", "RETORNO_SAT BLOB50"});
  // With the device in the key, two devices on one PDV can each log session 000001, but one device
  // cannot log it twice there while the earlier row remains.
  PRechaveia(m, QStringLiteral("LOGFUNCOESSAT"), QStringLiteral("PK_LOGFUNCOESSAT"),
             QStringLiteral("CODEMPRESA,PDV,NUMEROSERIE,NUMSESSAO"));
  PGaranteColunasNovas(m, "CFESATC",
                       {"CODEMPRESA CHAR2 NN", "NUMEROSERIE CHAR10 NN", "NUMCUPOMINTERNO CHAR8 NN", "CODPEDIDO VARCHAR8",
                        "TIPOPEDIDO VARCHAR2", "DT_EMISSAO DATA", "CODCLIENTE VARCHAR8", "CODOPER VARCHAR3",
                        "CODTRANSPT VARCHAR4", "CANCELADO VARCHAR1", "CODVENDEDOR VARCHAR4", "TOTALCUPOM NUMERICO",
                        "VLRBASEICMS NUMERICO", "TOTALICMS NUMERICO", "VLRBASEISS NUMERICO", "TOTALISS NUMERICO",
                        "VLRBASEPIS NUMERICO", "TOTALPIS NUMERICO", "VLRBASECOFINS NUMERICO", "TOTALCOFINS NUMERICO",
                        "VLRDESCONTO NUMERICO", "OUTRASDESPESAS NUMERICO", "DADOSADIC BLOB80", "DT_CANCELAMENTO DATA",
                        "VALORISSRETIDO NUMERICO", "DATASAIDA DATA", "HORASAIDA VARCHAR5", "HORAEMISSAO VARCHAR8",
                        "CODIGOOPERADOR VARCHAR5", "VLRAPROXTRIBFEDERAL NUMERICO", "VLRAPROXTRIBESTADUAL NUMERICO",
                        "VLRAPROXTRIBMUNICIPAL NUMERICO", "CHAVEIBPT VARCHAR10", "SINCRONIZADO VARCHAR1 =N",
                        "ERRO_SINC_JAVA BLOB50", "CODDAV VARCHAR8", "NUMCUPOMSAT VARCHAR8"});
  PRechaveia(m, QStringLiteral("CFESATC"), QStringLiteral("PK_CFESATC"),
             QStringLiteral("CODEMPRESA,NUMEROSERIE,NUMCUPOMINTERNO"));
  PGaranteIndice(m, QStringLiteral("CFESATC2"), QStringLiteral("CFESATC"), QStringLiteral("CODEMPRESA,TIPOPEDIDO,CODPEDIDO"));
  b2003_itensCupomSat(m);
  PGaranteColunasNovas(m, "COMPLCFESAT",
                       {"CODEMPRESA CHAR2 NN", "NUMEROSERIE CHAR10 NN", "NUMCUPOMINTERNO CHAR8 NN",
                        "NUMCUPOMSAT VARCHAR8", "STATUS VARCHAR1", "CHAVEACESSO VARCHAR50", "CFEXML BLOB50",
                        "CANCELAMENTOXML BLOB50", "PROTOCOLO VARCHAR20", "DATAHORAPROTOCOLO DATA",
                        "IMPEXTRATO VARCHAR1 =N", "TIPOAMBIENTE VARCHAR1", "MOTIVOCANC VARCHAR250",
                        "DATAHORAEMISSAO DATA", "SINCEMISSAO INTEIRO", "SINCCANCELAMENTO INTEIRO", "SINCERRO VARCHAR100",
                        "QRCODE BLOB50", "NOMEDEST VARCHAR100", "CPFCNPJDEST VARCHAR20"});
  PRechaveia(m, QStringLiteral("COMPLCFESAT"), QStringLiteral("PK_COMPLCFESAT"),
             QStringLiteral("CODEMPRESA,NUMEROSERIE,NUMCUPOMINTERNO"));
  PGaranteColunas(m, "PARAMENTREGA", {"USALOTENFENTREGA VARCHAR1 =N", "CSTDENTROUF VARCHAR3", "CSTFORAUF VARCHAR3"});
}

// ---- Step PRJ_REFACTORY 20.01 ----

namespace {

// The order number is as wide as PEDIDOC.CODPEDIDO. A missing surcharge or
// discount of the order counts as 0; an order without active items gets no
// items' total, so its total is null and no item changes.
const char* const kTotalizaPedidoCi2001 =
  "CREATE OR ALTER PROCEDURE PTOTALIZA_PEDIDOCI (PCODEMPRESA VARCHAR(2), PTIPOPEDIDO VARCHAR(2),\r\n"
  "  PCODPEDIDO VARCHAR(10), PCODCLIENTE VARCHAR(8))\r\n"
  "AS\r\n"
  "DECLARE VARIABLE TOTALITENS DOUBLE PRECISION;\r\n"
  "DECLARE VARIABLE TOTALCABEC DOUBLE PRECISION;\r\n"
  "DECLARE VARIABLE ACRESCIMO DOUBLE PRECISION;\r\n"
  "DECLARE VARIABLE DESCPERC DOUBLE PRECISION;\r\n"
  "DECLARE VARIABLE DESCVLR DOUBLE PRECISION;\r\n"
  "BEGIN\r\n"
  "  SELECT SUM(COALESCE(QUANTIDADE, 0) * (COALESCE(PRECOUNIT, 0) - COALESCE(DESCONTOVLR, 0)\r\n"
  "             + COALESCE(ACRESCIMOVLR, 0)))\r\n"
  "    FROM PEDIDOI\r\n"
  "   WHERE CODEMPRESA = :PCODEMPRESA AND TIPOPEDIDO = :PTIPOPEDIDO AND CODPEDIDO = :PCODPEDIDO\r\n"
  "     AND CODCLIENTE = :PCODCLIENTE AND COALESCE(TRIM(CANCELADO), 'N') IN ('N', '')\r\n"
  "    INTO :TOTALITENS;\r\n"
  "  ACRESCIMO = 0;\r\n"
  "  DESCPERC = 0;\r\n"
  "  DESCVLR = 0;\r\n"
  "  SELECT FIRST 1 COALESCE(VLRACRESCIMO, 0), COALESCE(DESCONTOPERC, 0), COALESCE(DESCONTOVLR, 0)\r\n"
  "    FROM PEDIDOC WHERE CODEMPRESA = :PCODEMPRESA AND TIPOPEDIDO = :PTIPOPEDIDO AND CODPEDIDO = :PCODPEDIDO\r\n"
  "     AND CODCLIENTE = :PCODCLIENTE\r\n"
  "    INTO :ACRESCIMO, :DESCPERC, :DESCVLR;\r\n"
  "  UPDATE PEDIDOC SET FLAGINTEGRACAO = '%'\r\n"
  "   WHERE CODEMPRESA = :PCODEMPRESA AND TIPOPEDIDO = :PTIPOPEDIDO AND CODPEDIDO = :PCODPEDIDO\r\n"
  "     AND CODCLIENTE = :PCODCLIENTE;\r\n"
  "  UPDATE PEDIDOI SET FLAGINTEGRACAO = '%'\r\n"
  "   WHERE CODEMPRESA = :PCODEMPRESA AND TIPOPEDIDO = :PTIPOPEDIDO AND CODPEDIDO = :PCODPEDIDO\r\n"
  "     AND CODCLIENTE = :PCODCLIENTE;\r\n"
  "  /* The percentage discount rounded to five decimals, then cut to two. */\r\n"
  "  TOTALCABEC = TOTALITENS - TRUNC(ROUND(TOTALITENS * DESCPERC / 100, 5), 2) - DESCVLR + ACRESCIMO;\r\n"
  "  UPDATE PEDIDOC SET TOTALPEDIDO = :TOTALCABEC, FLAGINTEGRACAO = ' '\r\n"
  "   WHERE CODEMPRESA = :PCODEMPRESA AND TIPOPEDIDO = :PTIPOPEDIDO AND CODPEDIDO = :PCODPEDIDO\r\n"
  "     AND CODCLIENTE = :PCODCLIENTE;\r\n"
  "  IF (TOTALITENS = 0) THEN\r\n"
  "  BEGIN\r\n"
  "    TOTALITENS = 1;\r\n"
  "    TOTALCABEC = 1;\r\n"
  "  END\r\n"
  "  UPDATE PEDIDOI SET\r\n"
  "    TOTALITEM = COALESCE(QUANTIDADE, 0) * (COALESCE(PRECOUNIT, 0) - COALESCE(DESCONTOVLR, 0)\r\n"
  "                + COALESCE(ACRESCIMOVLR, 0)),\r\n"
  "    TOTALRATEADO = COALESCE(QUANTIDADE, 0) * (COALESCE(PRECOUNIT, 0) - COALESCE(DESCONTOVLR, 0)\r\n"
  "                   + COALESCE(ACRESCIMOVLR, 0)) * :TOTALCABEC / :TOTALITENS,\r\n"
  "    FLAGINTEGRACAO = ' '\r\n"
  "   WHERE CODEMPRESA = :PCODEMPRESA AND TIPOPEDIDO = :PTIPOPEDIDO AND CODPEDIDO = :PCODPEDIDO\r\n"
  "     AND CODCLIENTE = :PCODCLIENTE AND COALESCE(TRIM(CANCELADO), 'N') IN ('N', '');\r\n"
  "END";

} // namespace

// The procedure sums the active items, works out the order's total and spreads it over them in
// proportion. Items of 200 with a 10 percent discount, 5 off and a surcharge of 3 give 200 - 20 -
// 5 + 3 = 178, and an item of 50 gets TOTALRATEADO 50 * 178 / 200 = 44.50. When the items sum to
// 0, both totals become 1 after the order is written, so the division holds and the factor is 1.
// The sum and the last update must pick items by the same conditions, or the shares no longer add
// up to the total.
void PAtualizaProcedurePTotalizaPedidoCI(TUtilsAtualizaBD& m)
{
  // CREATE OR ALTER makes a missing procedure and replaces an existing one, so no check comes
  // first. In its text, ROUND before TRUNC keeps a binary fraction from costing a cent: a discount
  // of 1.15 held as 1.1499999 would be cut to 1.14, but rounded to five decimals first it stays
  // 1.15.
  m.PExecutaSQL(QString::fromLatin1(kTotalizaPedidoCi2001),
                QStringLiteral("Erro ao atualizar a Procedure PTOTALIZA_PEDIDOCI"), false);
}

void pAtualizaScriptPrjRefactory2001(TAtualizaBaseDados& m, const QString&, bool)
{
  PAtualizaProcedurePTotalizaPedidoCI(m);
}

void PRegistraPassosBanco2003(TRegistroPassosAnteriores& r)
{
  // The name is read at the step number minus one, so 137 takes position 136. Number 139 is not
  // registered here, and the numbers go from 138 to 140; a change to one number needs the same
  // change to its position.
  r.adiciona({TMomentoPasso::Passos, 137, QString::fromUtf8(FListaAnterior()[136].nome), true, pAtualizaScript2003,
              QStringLiteral("Script 20.03")});
  r.adiciona({TMomentoPasso::Passos, 138, QString::fromUtf8(FListaAnterior()[137].nome), true,
              pAtualizaScriptPrjRefactoryNFSaida, QStringLiteral("Script PRJ_Refactory_NFSAIDA")});
  r.adiciona({TMomentoPasso::Passos, 140, QString::fromUtf8(FListaAnterior()[139].nome), true, pAtualizaScriptSAT1909,
              QStringLiteral("Script SAT 19.09")});
  r.adiciona({TMomentoPasso::Passos, 141, QString::fromUtf8(FListaAnterior()[140].nome), true,
              pAtualizaScriptPrjRefactory2001, QStringLiteral("Atualização PTOTALIZA_PEDIDOCI")});
}

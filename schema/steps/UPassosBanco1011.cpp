/*
 * Takes a database through the general steps 10.11 to 11.10, which add columns, keys, indexes,
 * generators and stored code and fill in what the new columns need. PRegistraPassosBanco1011 files
 * the steps under their positions and runs none itself. Order counts inside a step: a domain made
 * here comes before the columns typed by it, and a column before the data update, trigger or key
 * that names it. Steps also lean on each other: 11.02a carries the last NLANCCTB number into a
 * generator, and 11.04a then drops that table. Stored code that needs particular columns or
 * procedures is preceded by a check for them.
 */
#include "schema/steps/UPassosBanco1011.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/sessao/USessao.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/steps/UColunasPasso.h"
#include "schema/steps/UDescricaoGrade.h"
#include "schema/steps/UMovimentosMateriais.h"
#include "schema/steps/UPassosCompras.h"
#include "schema/steps/UPassosEcf.h"

namespace {

// FVerificaExiste takes the object's name first and its table second. For a table the name goes in
// the second place and the first stays empty, while generators, procedures and exceptions go in
// the first place with no table.
bool b11_tabela(TUtilsAtualizaBD& m, const char* tabela)
{
  return m.FVerificaExiste({}, QString::fromLatin1(tabela), tvTabela);
}

// The check covers a column of one given table. The helpers below use it as a guard before SQL or
// trigger text that names the column, because the server refuses to compile a statement or body
// over a column it does not have.
bool b11_coluna(TUtilsAtualizaBD& m, const char* tabela, const char* coluna)
{
  return m.FVerificaExiste(QString::fromLatin1(coluna), QString::fromLatin1(tabela), tvCampo);
}

// Columns of a table this version keeps outside its data dictionary: added
// where the installation has the table, never a table made of them alone.
void b11_colunasSeExiste(TUtilsAtualizaBD& m, const char* tabela, std::initializer_list<const char*> colunas)
{
  if (b11_tabela(m, tabela)) PGaranteColunas(m, QString::fromLatin1(tabela), colunas);
}

// The condition carries the safety of a repeated run: callers pick rows not yet filled or not yet
// renamed, so values already set, by an earlier run or by the user, stay as they are. A call with
// too wide a condition would overwrite them.
void b11_dados(TUtilsAtualizaBD& m, const QString& tabela, const QString& campos, const QString& condicao)
{
  m.fbAtualizaDados(QStringLiteral("A"), tabela, campos, condicao);
}

// The greatest whole number among the texts of a column, 0 when none: a
// text column's MAX would rank "9" above "10", and a stray text that is no
// number must not hide the numbers around it.
qint64 b11_maiorNumero(TUtilsAtualizaBD& m, const QString& sql)
{
  // Starting from 0 means an empty result, or one made up of negative numbers and plain text,
  // gives 0, which callers take as no number found.
  qint64 maior = 0;
  TConsulta q(m.conexao());
  q.setSQL(sql);
  q.Open();
  for (q.First(); !q.Eof(); q.Next()) {
    bool ok = false;
    // The text is trimmed because CHAR columns come padded with blanks, and leading zeros do no
    // harm: "00000123" reads as 123. A text with letters, or a number too large for 64 bits,
    // leaves ok false and is passed over.
    const qint64 n = q.Fields(0).AsString().trimmed().toLongLong(&ok);
    // For the texts "9", "A7" and "10" this keeps 9, skips "A7" because ok is false, and ends with
    // 10.
    if (ok && n > maior) maior = n;
  }
  return maior;
}

// G_NOSSONUMERO at least the greatest "nosso número" already handed out.
void b11_ajustaGeradorNossoNumero(TAtualizaBaseDados& m)
{
  // The adjustment is optional work. An EErro from any of the checks or queries ends it silently
  // and the step goes on with the generator as it stood; exceptions of other types still get out.
  try {
    qint64 candidato = 0;
    // Each source column is checked on its own, so a database with just one of them still
    // contributes its numbers. With 500 as the greatest in PARAMREM and 730 in PARAREC the
    // candidate becomes 730.
    if (b11_coluna(m, "PARAMREM", "NOSSONUMERO"))
      candidato = b11_maiorNumero(m, QStringLiteral("SELECT NOSSONUMERO FROM PARAMREM WHERE NOSSONUMERO IS NOT NULL"));
    if (b11_coluna(m, "PARAREC", "NOSSONUM"))
      candidato = qMax(candidato, b11_maiorNumero(m, QStringLiteral("SELECT NOSSONUM FROM PARAREC WHERE NOSSONUM IS NOT NULL")));
    // The generator is not created here, only raised where it exists. If it already stands at 800
    // and the candidate is 730, it stays at 800, since the helper never lowers it.
    if (m.FVerificaExiste(QStringLiteral("G_NOSSONUMERO"), {}, tvGenerator))
      PElevaGeradorSemRelatar(m, QStringLiteral("G_NOSSONUMERO"), candidato);
  } catch (const EErro&) {
  }
}

// The material-movement reprocessing, where the procedures it calls exist.
void b11_procedureReprocessaMvGeralMat(TAtualizaBaseDados& m)
{
  // The server resolves the procedures a body calls when it compiles that body, so creating this
  // one without all three would fail. If one is absent the function returns quietly and the
  // database keeps whatever it had.
  for (const char* p : {"PFILTRO_REPROCESSA_MVGERALMAT", "PCALC_ESTA_PC_PMA_MVGERALMAT", "PGRAVA_EST_PC_PM_COMPMAT"})
    if (!m.FVerificaExiste(QString::fromLatin1(p), {}, tvProcedure)) return;
  // The body is not written here but fetched by name from the material-movement steps, so a change
  // to it belongs there.
  PExecutaSemRelatar(m, FTextoObjetoMovimentosMateriais(QStringLiteral("PREPROCESSA_MVGERALMAT")));
}

// Puts one row into an empty PARAPDV, so that later updates of its parameters have a row to act
// on. The insert names TXJUROSCH, so that column must exist before the call; step 11.01a adds it
// on the line just ahead.
void b11_garanteRegistroParaPdv(TAtualizaBaseDados& m)
{
  TConsulta q(m.conexao());
  q.setSQL(QStringLiteral("SELECT COUNT(*) FROM PARAPDV"));
  q.Open();
  if (q.Fields(0).AsInteger() == 0)
    m.PExecutaSQL(QStringLiteral("INSERT INTO PARAPDV (TXJUROSCH) VALUES (0)"), QStringLiteral("PGaranteRegistroParaPdv"),
                  false);
}

// Drops the table's primary key when it is on other columns than `campos`.
void b11_trocaChave(TUtilsAtualizaBD& m, const QString& tabela, const QString& nome, const QString& campos)
{
  // The current key is looked up by table and not by the expected name, because an older database
  // may hold it under another name. An empty answer means the table has no key, and then there is
  // nothing to drop.
  const QString atual = m.FNomeChavePrimaria(tabela);
  // A key already on the right columns stays, even under a different name. After a drop the old
  // uniqueness is gone, so the caller must have made the values in `campos` unique and not null
  // beforehand, or the new key cannot be built.
  if (!atual.isEmpty() && !m.FChavePrimariaMesmosCampos(atual, campos)) m.PExcluiConstraint(tabela, atual);
  PGaranteChave(m, tabela, nome, campos);
}

// Numbers each new expense on insert. The assignment is unconditional, so an ID sent by the
// program is replaced by the next generator value, and the column's default of 0 never reaches the
// table through an insert.
const char* const kGatilhoDespesas =
  "BEGIN\r  NEW.ID = GEN_ID(G_DESPESASDECOBRANCA, 1);\rEND";
// Works as the expense trigger does, with a generator of its own: whatever ID the insert carries
// is replaced. Code that needs the number of the new row has to read it back afterwards.
const char* const kGatilhoComVend =
  "BEGIN\r  NEW.ID = GEN_ID(G_COMVEND, 1);\rEND";
// Refuses a second settlement of the same receivable. Before a '04' movement goes in, it counts
// the '04' movements of that company, document type, number and client that are not reversed; null
// in ESTORNADO counts as not reversed. The first insert finds 0 and passes, a second finds 1 and
// raises EJALIQUIDOU. Once the first is marked 'S' the count is 0 again and a new settlement is
// accepted. Other movement types are not checked.
const char* const kGatilhoLiquidacao =
  "DECLARE VARIABLE VQTDE INTEGER;\r"
  "BEGIN\r"
  "  IF (NEW.TIPOMOV = '04') THEN\r"
  "  BEGIN\r"
  "    SELECT COUNT(*) FROM MOVIREC\r"
  "     WHERE CODEMPRESA = NEW.CODEMPRESA AND TIPODOCTO = NEW.TIPODOCTO AND CODDOCTO = NEW.CODDOCTO\r"
  "       AND CODCLIENTE = NEW.CODCLIENTE AND TIPOMOV = '04' AND COALESCE(ESTORNADO, 'N') = 'N'\r"
  "      INTO :VQTDE;\r"
  "    IF (VQTDE > 0) THEN EXCEPTION EJALIQUIDOU;\r"
  "  END\r"
  "END";
// Keeps COMPPROD.QUANTIDADECOMPRADA equal to what is still to arrive when an order item is
// updated. It takes away the old open quantity and adds the new one: with 25 on order, an item of
// 10 going from 0 to 4 delivered gives 25 - 10 + 6 = 21. There are two updates because the
// product, grade or company may change, and then the old row must lose the quantity and the new
// row gain it. Nulls count as 0. Inserts and deletes do not fire this trigger.
const char* const kGatilhoItensOC =
  "BEGIN\r"
  "  UPDATE COMPPROD SET QUANTIDADECOMPRADA = COALESCE(QUANTIDADECOMPRADA, 0) -\r"
  "      (COALESCE(OLD.QUANTIDADE, 0) - COALESCE(OLD.QUANTENTREGUE, 0))\r"
  "   WHERE CODEMPRESA = OLD.CODEMPRESA AND CODPROD = OLD.CODITEM AND CODGRADE = OLD.CODGRADE;\r"
  "  UPDATE COMPPROD SET QUANTIDADECOMPRADA = COALESCE(QUANTIDADECOMPRADA, 0) +\r"
  "      (COALESCE(NEW.QUANTIDADE, 0) - COALESCE(NEW.QUANTENTREGUE, 0))\r"
  "   WHERE CODEMPRESA = NEW.CODEMPRESA AND CODPROD = NEW.CODITEM AND CODGRADE = NEW.CODGRADE;\r"
  "END";
// Returns one row with the client's limit, debt and remaining credit. The debt is the open part of
// documents in situation 1, 3 or 5 plus the cheques not marked 'S' in LANCADO. With a limit of
// 1000, a document of 300 with 50 paid and a cheque of 200, the debt is 250 + 200 = 450 and the
// credit 550; it goes negative when the debt exceeds the limit. If FINANCCLIENTETODASFILIAIS is
// not 'S', or is null, only the given company counts. An unknown client gets limit 0.
const char* const kCreditoDisponivel =
  "CREATE OR ALTER PROCEDURE PCREDITODISPONIVEL (\r"
  "  PCODEMPRESA VARCHAR(2), PCODCLIENTE VARCHAR(8))\r"
  "RETURNS (PLIMITE DOUBLE PRECISION, PCREDITO DOUBLE PRECISION, PDEBITO DOUBLE PRECISION)\r"
  "AS\r"
  "  DECLARE VARIABLE VTODAS VARCHAR(1);\r"
  "  DECLARE VARIABLE VCHEQUES DOUBLE PRECISION;\r"
  "BEGIN\r"
  "  PLIMITE = NULL; PCREDITO = NULL; PDEBITO = NULL; VTODAS = NULL; VCHEQUES = NULL;\r"
  "  SELECT FIRST 1 FINANCCLIENTETODASFILIAIS FROM PARAREC INTO :VTODAS;\r"
  "  SELECT COALESCE(LIMITECREDITO, 0) FROM CLIENTE WHERE CODCLIENTE = :PCODCLIENTE INTO :PLIMITE;\r"
  "  SELECT SUM(COALESCE(VALORDOCTO, 0) - COALESCE(VALORPAGO, 0) - COALESCE(VALORDESC, 0) - COALESCE(VALORDEVOL, 0))\r"
  "    FROM DOCUREC WHERE CODCLIENTE = :PCODCLIENTE AND SITUACAO IN ('1', '3', '5')\r"
  "     AND (:VTODAS = 'S' OR CODEMPRESA = :PCODEMPRESA) INTO :PDEBITO;\r"
  "  SELECT SUM(COALESCE(VLRCHEQUE, 0)) FROM PRETERC WHERE CODCLIENTE = :PCODCLIENTE\r"
  "     AND COALESCE(LANCADO, 'N') <> 'S' AND (:VTODAS = 'S' OR CODEMPRESA = :PCODEMPRESA) INTO :VCHEQUES;\r"
  "  PLIMITE = COALESCE(PLIMITE, 0);\r"
  "  PDEBITO = COALESCE(PDEBITO, 0) + COALESCE(VCHEQUES, 0);\r"
  "  PCREDITO = PLIMITE - PDEBITO;\r"
  "  SUSPEND;\r"
  "END";

// Sets up automatic numbering for new expenses. It does nothing for rows already stored, because
// the trigger fires on insert only; step 11.01a numbers those itself before calling.
void b11_gatilhoDespesas(TUtilsAtualizaBD& m)
{
  // The trigger body assigns NEW.ID, so without the column it could not be compiled.
  if (!b11_coluna(m, "DESPESASDECOBRANCA", "ID")) return;
  // The generator has to exist before the trigger, because the body names it.
  m.fbAtualizaGenerator(QStringLiteral("G_DESPESASDECOBRANCA"));
  m.fbAtualizaTrigger(QStringLiteral("DESPESASDECOBRANCA"), QStringLiteral("DESPESASDECOBRANCA_BI0"), ttBeforeInsert,
                      QString::fromLatin1(kGatilhoDespesas));
}

// Installs the check against settling a document twice. It comes as an exception and a trigger,
// and the exception must be there first because the trigger body raises it by name.
void b11_guardaLiquidacao(TUtilsAtualizaBD& m)
{
  // The body reads ESTORNADO to leave reversed settlements out of the count. A database without
  // the column gets no trigger, and the step carries on.
  if (!b11_coluna(m, "MOVIREC", "ESTORNADO")) return;
  // An exception already present is left alone, so its message is not rewritten. Changing the text
  // here would reach only databases that do not have it yet.
  if (!m.FVerificaExiste(QStringLiteral("EJALIQUIDOU"), {}, tvExcecao))
    PExecutaSemRelatar(m, QStringLiteral("CREATE EXCEPTION EJALIQUIDOU 'Documento já liquidado. Favor verificar!'"));
  // This trigger judges new movements only. Documents settled twice before it was installed stay
  // as they are.
  m.fbAtualizaTrigger(QStringLiteral("MOVIREC"), QStringLiteral("MOVIREC_BI0"), ttBeforeInsert,
                      QString::fromLatin1(kGatilhoLiquidacao));
}

// Installs the trigger that follows changes to order items. It does not recalculate
// QUANTIDADECOMPRADA, so totals go on from whatever value COMPPROD holds at that moment.
void b11_gatilhoItensOC(TUtilsAtualizaBD& m)
{
  // The two columns sit in different tables and the body uses both, so the absence of either one
  // is enough to leave the trigger out.
  if (!b11_coluna(m, "OCITENS", "QUANTENTREGUE") || !b11_coluna(m, "COMPPROD", "QUANTIDADECOMPRADA")) return;
  m.fbAtualizaTrigger(QStringLiteral("OCITENS"), QStringLiteral("OCITENS_AU0"), ttAfterUpdate,
                      QString::fromLatin1(kGatilhoItensOC));
}

// Creates or replaces PCREDITODISPONIVEL. The text is CREATE OR ALTER, so a repeated run puts this
// body back over any local change to the procedure.
void b11_creditoDisponivel(TUtilsAtualizaBD& m)
{
  // The body names these tables and the PARAREC column, and the server would refuse it without
  // them. The caller therefore adds FINANCCLIENTETODASFILIAIS first; with the two calls swapped, a
  // database lacking the column would end the step without the procedure.
  if (!b11_coluna(m, "PARAREC", "FINANCCLIENTETODASFILIAIS") || !b11_tabela(m, "DOCUREC") || !b11_tabela(m, "PRETERC"))
    return;
  PExecutaSemRelatar(m, QString::fromLatin1(kCreditoDisponivel));
}

// The one installation's own conversion procedure; its failure is passed
// over without a report.
void b11_conversaoPorUnidade(TUtilsAtualizaBD& m)
{
  // The name in the session is trimmed and then compared exactly, so a difference in case or an
  // accent is enough to skip the conversion.
  if (TSessao::get()->getNomeEmpresa().trimmed() != QLatin1String(kEmpresaConversaoPorUnidade)) return;
  PExecutaSemRelatar(m, FTextoObjetoEcf(QStringLiteral("PCONV_BAIXA_QUANT_PRECO_DESC_UNIDADES")));
}

} // namespace

// Raises a generator to at least `valor` and never lowers it, since a lower value would hand out
// numbers already used. At 40 with `valor` 57 it is set to 57 and the next GEN_ID by 1 gives 58;
// at 60 it stays. An EErro, such as the one for a generator that does not exist, is swallowed. The
// name is joined into the SQL as it is, so it must be a plain generator name.
void PElevaGeradorSemRelatar(TUtilsAtualizaBD& m, const QString& gerador, qint64 valor)
{
  try {
    TConsulta q(m.conexao());
    // GEN_ID with an increment of 0 reads the current value without using up a number.
    // RDB$DATABASE holds a single row, so the function is evaluated once.
    q.setSQL("SELECT GEN_ID(" + gerador + ", 0) FROM RDB$DATABASE");
    q.Open();
    if (q.Fields(0).AsLargeInt() < valor)
      PExecutaSemRelatar(m, "SET GENERATOR " + gerador + " TO " + QString::number(valor));
  } catch (const EErro&) {
  }
}

// Step 10.11. Columns come first, then generators, keys and indexes, and last the data updates
// that fill two of the new columns from existing ones. Keep new fills at the end, after the column
// they write has been added.
void PAtualizaBanco1011(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "PARACMP", {"ITENSOCPRODUTOGRID VARCHAR1 =N"});
  // An operator table the dictionary made keeps its null rules.
  PGaranteColunasNovas(m, "OPERADOR",
                       {"CODOPERADOR INTEIRO NN =0", "USUARIO VARCHAR10 NN", "NOME VARCHAR50 NN", "ATIVO VARCHAR1 NN =S"});
  PGaranteColunas(m, "VENDEND", {"EMAIL VARCHAR60"});
  PGaranteColunas(m, "PARATLM", {"MOSTRAGRADEPESQPROD VARCHAR1 =S"});
  PGaranteColunas(m, "NFSAIDI", {"NUMFORMULARIO INTEIRO"});
  PGaranteColunas(m, "PARATLM",
                  {"NUMFORMULARIO INTEIRO", "CONTVIASTRANSFESTOQUE VARCHAR1 =N", "DIASCONFIRMATRANSF INTEIRO =0",
                   "DIASRECEBETRANSF INTEIRO =0", "CALCSUBSTCUSTO VARCHAR1 =N"});
  PGaranteColunas(m, "TRANSFESTOQUE",
                  {"VIAGERACAO INTEIRO =0", "VIACONFIRMACAO INTEIRO =0", "VIARECEBIMENTO INTEIRO =0",
                   "DATACONFIRMACAO DATA"});
  // CONTROLEENTREGASERV is ensured with its full column list, while CONTROLEENTREGA just below
  // receives the same driver, date and time columns only where the table exists.
  PGaranteColunas(m, "CONTROLEENTREGASERV",
                  {"CODEMPRESA CHAR2 NN", "CODENTREGA CHAR8 NN", "SEQUENCIA INTEIRO", "CODMOTORISTA INTEIRO =0",
                   "DATAENTREGA DATA", "DATARETORNO DATA", "HORAENTREGA VARCHAR5", "HORARETORNO VARCHAR5",
                   "DESCRICAOSERV VARCHAR250"});
  b11_colunasSeExiste(m, "CONTROLEENTREGA",
                      {"CODMOTORISTA INTEIRO =0", "DATAENTREGA DATA", "DATARETORNO DATA", "HORAENTREGA VARCHAR5",
                       "HORARETORNO VARCHAR5"});
  PGaranteColunas(m, "PRETERC", {"TIPOSERVICOCDL VARCHAR2", "PROTOCOLOCDL VARCHAR12"});
  PGaranteColunas(m, "NFENTRC", {"VIAFRETE INTEIRO =0"});
  b11_colunasSeExiste(m, "TABULANFEMP", {"ASTERISCOSSENAOULTPAGINA VARCHAR1 =N"});
  b11_colunasSeExiste(m, "TABULANFD", {"ASTERISCOSSENAOULTPAGINA VARCHAR1 =N"});
  PGaranteColunas(m, "PARATLM",
                  {"GRUPOETQPRODPDV VARCHAR100", "USARGENERATORNUMNF VARCHAR1 =N", "PRODSPISCOFINSDADOSADICNF VARCHAR1 =N"});
  PGaranteColunas(m, "PARAREC", {"INFORMAROPCXAENTREC VARCHAR1"});
  PGaranteColunas(m, "PARACXA", {"TPDOCTOFORARELFECHACXA VARCHAR100", "CONTADIFERENCACX VARCHAR7"});
  PGaranteColunas(m, "PRODUTO", {"CODGENEROITEM VARCHAR2"});
  PGaranteColunas(m, "FICHACADASTRAL", {"DTEXPDOCCLI DATA", "DTEXPRGCON DATA", "DTEXPDOCDEV DATA"});
  PGaranteColunas(m, "PARACXA", {"CONTACXCREDITO VARCHAR7"});
  PGaranteColunas(m, "PARACAD", {"SENHAPARATROCA VARCHAR8"});
  PGaranteColunas(m, "PARATLM", {"PEDEVENDEDORABERTURAORC VARCHAR1 =S"});
  PGaranteColunas(m, "PEDIDOC", {"TIPOENCERRAMENTO INTEIRO =0"});
  PGaranteColunas(m, "CADUSUA", {"AUTORIZALIMCLI VARCHAR1 =S"});
  b11_colunasSeExiste(m, "TABPDV", {"TABELA VARCHAR20", "TABELACHAVE VARCHAR20"});
  PGaranteColunas(m, "PARACXA", {"VISUALIZAIMPCXAREC VARCHAR1 =S"});
  b11_colunasSeExiste(m, "PARACALL", {"TIPOATENCONTATO VARCHAR3", "USADISCAGEMCONTATO VARCHAR1"});
  PGaranteColunas(m, "FILIAIS", {"OBSERVACAONF BLOB50", "DADOSADICNF BLOB50"});
  PGaranteColunas(m, "PARAFAT", {"OBSERVACAONF BLOB50", "DADOSADICNF BLOB50"});
  PGaranteColunas(m, "PARATLM", {"ICMSFRETEESTADO VARCHAR1 =N", "UMADUPLICATAPORNF VARCHAR1 =N"});
  PGaranteColunas(m, "PARAFAT", {"USAIMPRESSAONFNOVA VARCHAR1 =N"});
  PGaranteColunas(m, "PARARENTABILIDADE",
                  {"CUSTOOPERACIONAL NUMERICO =0", "CUSTOSVENDA NUMERICO =0", "CUSTOSFINANCEIROS NUMERICO =0",
                   "ATIVARENTABILIDADE VARCHAR1"});
  PGaranteColunas(m, "CONDPAG", {"TAXARENTABILIDADE NUMERICO =0", "TXEMISSAOBOLETO NUMERICO =0"});
  PGaranteColunas(m, "COMPRADOR", {"EMAIL VARCHAR100"});
  PGaranteColunasNovas(m, "RELACIONAREFANT",
                       {"REFERENCIAATUAL CHAR20 NN", "REFERENCIAANTIGA CHAR20 NN", "TIPOREFERENCIA VARCHAR1"});
  PGaranteColunas(m, "FILIAIS", {"FILIALATIVA VARCHAR1 =S"});
  PGaranteColunas(m, "ORCCONVENIO", {"SEQUENCIA INTEIRO"});
  PGaranteColunas(m, "NFEPEDI", {"CODEMPRESAPEDIDO VARCHAR2"});
  PGaranteColunas(m, "PEDIDOSAGRUPADOS", {"CODEMPRESAPEDIDO VARCHAR2"});
  PGaranteColunas(m, "PARAFAT", {"IMPRIMECREDITOFAT VARCHAR1 =N"});
  PGaranteColunas(m, "CREDITOS", {"USUARIOINC VARCHAR10", "DATAHORAINC DATA"});
  PGaranteColunas(m, "CONFIGETIQUETA", {"MODELO INTEIRO =0"});
  PGaranteColunas(m, "PARATLM", {"ESTOQUEEMTRANSITO VARCHAR1 =N"});
  // These generators are only ensured here. Nothing in this step moves them up to numbers already
  // in use.
  m.fbAtualizaGenerator(QStringLiteral("G_NUMNF"));
  m.fbAtualizaGenerator(QStringLiteral("G_CHEGADA"));
  PGaranteChave(m, "OPERADOR", "PK_OPERADOR", "CODOPERADOR");
  // The key leaves SEQUENCIA out, so a company can have just one row for each CODENTREGA.
  PGaranteChave(m, "CONTROLEENTREGASERV", "PK_CONTROLEENTREGASERV", "CODEMPRESA,CODENTREGA");
  PGaranteChave(m, "FICHACADASTRAL", "PK_FICHACADASTRAL", "CODCLIENTE,CODFICHA");
  // One operator per user: the unique index OPERADOR_IDX1.
  m.fbAtualizaEstruturaIndex(QStringLiteral("OPERADOR_IDX1"), QStringLiteral("OPERADOR"), QStringLiteral("USUARIO"),
                             true, false);
  PGaranteIndice(m, "FICHACADASTRAL_IDX1", "FICHACADASTRAL", "NOMECLI");
  // Ties each operator to a registered user. Together with the unique index above, a CADUSUA user
  // has at most one operator, and an operator whose USUARIO is not in CADUSUA is refused.
  PGaranteChaveEstrangeira(m, "FK_OPERADOR_USUARIO", "OPERADOR", "USUARIO", "CADUSUA", "USUARIO");
  // The exchange password starts as the release password, as stored.
  b11_dados(m, QStringLiteral("PARACAD"), QStringLiteral("SENHAPARATROCA = SENHALIB"), QStringLiteral("SENHAPARATROCA IS NULL"));
  // Orders linked to an invoice before the column existed are taken to belong to the invoice's own
  // company: a row with CODEMPRESA '01' and no CODEMPRESAPEDIDO gets '01'. Rows that already name
  // a company keep it.
  b11_dados(m, QStringLiteral("NFEPEDI"), QStringLiteral("CODEMPRESAPEDIDO = CODEMPRESA"),
            QStringLiteral("CODEMPRESAPEDIDO IS NULL"));
}

// Step 11.01a. Most of it adds columns, but three tables also change in how their rows are
// identified: DESPESASDECOBRANCA moves to a generated ID, RELATORP has its nulls removed before it
// is keyed, and FORNECCONTATOS is tied to its supplier. Those parts depend on the order in which
// they stand.
void PAtualizaBanco1101a(TAtualizaBaseDados& m, const QString&, bool)
{
  b11_ajustaGeradorNossoNumero(m);
  // The length of a text is the server's own CHAR_LENGTH: no external
  // function library is declared.
  b11_procedureReprocessaMvGeralMat(m);
  // The domain must exist before the REFCOMERCIAL columns of FICHACADASTRAL further down, which
  // are typed by it.
  m.fbAtualizaEstruturaDominio(QStringLiteral("VARCHAR80"), QStringLiteral("VARCHAR(80)"));
  PGaranteColunas(m, "CURVAABCGRADE",
                  {"CODPROD CHAR6 NN", "CODGRADE GRADE NN", "DESCRICAO VARCHAR50", "UNIDADESAIDA VARCHAR6",
                   "QUANTIDADE NUMERICO", "TOTCUSTO NUMERICO", "TOTVENDA NUMERICO", "TOTLUCRO NUMERICO",
                   "TOTPESO NUMERICO", "DESCGRADE VARCHAR40"});
  PGaranteColunas(m, "PRETERC", {"NUMAUTORIZACAO VARCHAR12"});
  PGaranteColunas(m, "PARARENTABILIDADE", {"PERCRENTDESEJADO NUMERICO =0"});
  PGaranteColunas(m, "PRODUTO", {"CUSTOOPERC NUMERICO =0"});
  PGaranteColunas(m, "PARATLM", {"GERARECDTENTREGA VARCHAR1 =N"});
  PGaranteColunas(m, "ENCERRA", {"CANCELADO VARCHAR1"});
  PGaranteColunas(m, "VENDPDV", {"CANCELADO VARCHAR1"});
  PGaranteColunas(m, "PRODUTO", {"PERC_IVA NUMERICO"});
  // The column arrives as 0 on existing rows, which is useless as a key. The generator, the
  // numbering, the trigger and the change of key further down finish the work, in that order.
  PGaranteColunas(m, "DESPESASDECOBRANCA", {"ID INTEIRO NN =0"});
  PGaranteColunas(m, "PARACXA", {"TPDOCTODESPDIVERSAS VARCHAR2"});
  PGaranteColunas(m, "PARAFAT", {"ACEITACUSTOZERO VARCHAR1 =S"});
  PGaranteColunas(m, "LIQINTEGRADA",
                  {"CODLIQINTEGRADA INTEIRO NN", "TIPOINTEG VARCHAR1 NN", "NUMORD VARCHAR12 NN", "CODEMPRESA VARCHAR2 NN",
                   "CODCLIENTE VARCHAR8 NN", "DATAPAGAMENTO DATA NN", "VALORPAGO NUMERICO NN"});
  PGaranteColunas(m, "MOVIREC", {"CODLIQINTEGRADA INTEIRO"});
  PGaranteColunas(m, "PARATLM",
                  {"CONTRCONFRECTRANSF VARCHAR1 =N", "OBRIGARTVORC VARCHAR1 =N", "IMPVENCTONFSEMCR VARCHAR1 =S"});
  PGaranteColunas(m, "PARAREC", {"SOMATARIFA VARCHAR1 =N"});
  PGaranteColunas(m, "PRELIQCAB", {"CODBANCO VARCHAR4", "CODAGEN VARCHAR5", "CONTA VARCHAR15", "VLRBANCOS NUMERICO"});
  PGaranteColunasNovas(m, "FORNECCONTATOS",
                       {"CODFORNEC CHAR6 NN", "CONTATO VARCHAR40 NN", "DEPARTAMENTO VARCHAR30", "TELEFONE VARCHAR20",
                        "EMAIL VARCHAR30", "FAX VARCHAR20"});
  PGaranteColunas(m, "PARAREC", {"MENSAGEMFIXABOLETA VARCHAR100"});
  PGaranteColunas(m, "PARAFAT", {"TIPOMENSAGEMBOLETA INTEIRO =2"});
  PGaranteColunas(m, "MATERIAIS",
                  {"CODMATCONTROLAEST VARCHAR6", "FRETEKG NUMERICO", "EMBALAGEM VARCHAR50", "PRECODOLAR NUMERICO"});
  PGaranteColunas(m, "TABINTE", {"TABELA VARCHAR100"});
  PGaranteColunas(m, "PARAPAG", {"LIQLOTEUMDOCTOBANCO INTEIRO =0"});
  PGaranteColunas(m, "LIQINTEGRADA", {"CODFORMA VARCHAR2"});
  // Must stay ahead of the next call, whose insert into an empty PARAPDV names this column.
  PGaranteColunas(m, "PARAPDV", {"TXJUROSCH NUMERICO =0"});
  b11_garanteRegistroParaPdv(m);
  PGaranteColunas(m, "PARAPDV",
                  {"AVISALIMCREDF10 VARCHAR1 =N", "PERMITEIMPF12 VARCHAR1 =S", "DIASSEGURANCABLOQCHEQUE INTEIRO =0",
                   "BLOQUEIAPRODUTOSAVULSOS VARCHAR1 =N", "BLOQUEIAITENSSEMCUSTO VARCHAR1 =N"});
  PGaranteColunas(m, "PARAREC", {"OBSFATURADOCTOS VARCHAR1 =N"});
  PGaranteColunas(m, "PARATLM", {"IMPORTAORCAMENTOFAT VARCHAR1 =N"});
  PGaranteColunas(m, "CLIENTE", {"INSCMUNICIPAL VARCHAR15"});
  PGaranteColunas(m, "FORNECE", {"INSCMUNICIPAL VARCHAR15"});
  PGaranteColunas(m, "TRANSPT", {"INSCMUNICIPAL VARCHAR15"});
  PGaranteColunas(m, "CIDADES", {"CODMUNICIPIO VARCHAR7"});
  PGaranteColunas(m, "FICHACADASTRAL", {"NOMEPAICLI VARCHAR60"});
  PGaranteColunas(m, "CADUSUA", {"PERCMAXDESCLIQ NUMERICO =0"});
  PGaranteColunas(m, "PARACXA", {"BAIXAESTCM VARCHAR1 =S"});
  PGaranteColunas(m, "PARATLM", {"FINALIZAORCNF VARCHAR1 =S", "ALTERAPRAZONFVARPED VARCHAR1 =S"});
  PGaranteColunas(m, "DOCURECFATURA", {"CODBANCO VARCHAR4", "CODCART VARCHAR3"});
  PGaranteColunas(m, "PRODUTO", {"VALORIPI NUMERICO =0"});
  PGaranteColunas(m, "CDOPERC", {"SOMENTEIMPORTACAO VARCHAR1 =N"});
  PGaranteColunas(m, "PARACXA", {"IMPTELEVENDAS VARCHAR1 =S"});
  PGaranteColunas(m, "PARAFAT", {"GERALANTROCO VARCHAR1 =N", "CONTACXTROCO VARCHAR7"});
  PGaranteColunas(m, "PRETERC", {"DT_ESTORNO DATA"});
  PGaranteColunas(m, "FICHACADASTRAL",
                  {"OBSERVACAO BLOB50", "REFCOMERCIAL1 VARCHAR80", "REFCOMERCIAL2 VARCHAR80", "REFCOMERCIAL3 VARCHAR80"});
  PGaranteColunas(m, "PARATLM",
                  {"NUMERARORCAUTO VARCHAR1", "IMPORTAPDVNF INTEIRO =0", "VALIDARESTOQUEFATLOTE VARCHAR1 =N"});
  PGaranteColunas(m, "PARAPDV", {"MOSTRAULTIMOPRECO VARCHAR1 =N"});
  PGaranteColunas(m, "FILIAIS",
                  {"NIRE VARCHAR50", "SOCIOPRINCIPAL VARCHAR60", "CPFPRINCIPAL VARCHAR18", "NOMECONTADORPRINCIPAL VARCHAR50",
                   "CRCPRINCIPAL VARCHAR10"});
  PGaranteColunas(m, "PARACMP", {"CAMINHOOCRAVE VARCHAR100"});
  PGaranteColunas(m, "VENDEND", {"CODEMPRESA VARCHAR2"});
  PGaranteColunas(m, "PARAPDV", {"TOTAISPDVCONTSER VARCHAR1 =N"});
  // Created before the update below, which draws a number from it for each row.
  m.fbAtualizaGenerator(QStringLiteral("G_DESPESASDECOBRANCA"));
  // Each expense gets its own number, in generator order.
  b11_dados(m, QStringLiteral("DESPESASDECOBRANCA"), QStringLiteral("ID = GEN_ID(G_DESPESASDECOBRANCA, 1)"),
            QStringLiteral("ID = 0 OR ID IS NULL"));
  // Rows already stored have their numbers by now, and the trigger takes over for new ones from
  // the same generator, so the two ranges cannot meet.
  b11_gatilhoDespesas(m);
  PGaranteChave(m, "CURVAABCGRADE", "PK_CURVAABCGRADE", "CODPROD,CODGRADE");
  // Moves the primary key to ID. It can only come after the numbering above: with several rows
  // still at 0 the new key would find duplicates and fail.
  b11_trocaChave(m, QStringLiteral("DESPESASDECOBRANCA"), QStringLiteral("PK_DESPESASDECOBRANCA"), QStringLiteral("ID"));
  PGaranteChave(m, "LIQINTEGRADA", "PK_LIQINTEGRADA", "CODLIQINTEGRADA,TIPOINTEG,NUMORD");
  // A primary key column cannot hold null, so each of the three columns gets a single blank where
  // it has none. The blank then counts as a value in the key, and a search for such a row must
  // look for ' ' and not for null.
  for (const char* c : {"SISTEMA", "OPCAOMENU", "CONFIGLOCAL"})
    b11_dados(m, QStringLiteral("RELATORP"), QString::fromLatin1(c) + QStringLiteral(" = ' '"),
              QString::fromLatin1(c) + QStringLiteral(" IS NULL"));
  PGaranteChave(m, "RELATORP", "PK_RELATORP", "SISTEMA,OPCAOMENU,CONFIGLOCAL");
  PGaranteChave(m, "FORNECCONTATOS", "PK_FORNECCONTATO", "CODFORNEC,CONTATO");
  // A contact can exist only for a supplier found in FORNECE. The key above allows many contacts
  // for one supplier, but not the same contact name twice.
  PGaranteChaveEstrangeira(m, "FK_FORNECCONTATO", "FORNECCONTATOS", "CODFORNEC", "FORNECE", "CODFORNEC");
  // The index is attempted only with the table present, as CONTROLEENTREGA is one of the tables an
  // installation may not have.
  if (b11_tabela(m, "CONTROLEENTREGA"))
    PGaranteIndice(m, "CONTROLEENTREGA_IDX1", "CONTROLEENTREGA", "CODEMPRESA,TIPOPEDIDO,CODPEDIDO");
  m.fbAtualizaGenerator(QStringLiteral("G_CODLIQINTEGRADA"));
  // Operations with no option recorded get '1'; those already carrying another choice are not
  // touched.
  b11_dados(m, QStringLiteral("CDOPERC"), QStringLiteral("OPCAOVINCULO = '1'"), QStringLiteral("OPCAOVINCULO IS NULL"));
  // A layout already saved under the short name keeps it: renaming the old
  // one onto it would break the key and stop the update.
  for (int i = 1; i <= 5; ++i)
    b11_dados(m, QStringLiteral("RELATORP"), QStringLiteral("OPCAOMENU = 'FLO%1'").arg(i),
              QStringLiteral("OPCAOMENU = 'FLogistica%1' AND NOT EXISTS (SELECT 1 FROM RELATORP R WHERE R.SISTEMA = "
                             "RELATORP.SISTEMA AND R.CONFIGLOCAL = RELATORP.CONFIGLOCAL AND R.OPCAOMENU = 'FLO%1')")
                .arg(i));
}

// Step 11.02a. Besides the new columns, it prepares the change from the NLANCCTB table to a
// generator of the same purpose. It has to run before 11.04a, which drops the table and with it
// the last number used.
void PAtualizaBanco1102a(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunasNovas(
    m, "CLIENTEOFTALMOLOGICO",
    {"CODCLIENTE CHAR8", "LONGEODESF NUMERICO =0", "LONGEODCIL NUMERICO =0", "LONGEODEIXO NUMERICO =0",
     "LONGEODDNP NUMERICO =0", "LONGEODALTCO NUMERICO =0", "LONGEOEESF NUMERICO =0", "LONGEOECIL NUMERICO =0",
     "LONGEOEEIXO NUMERICO =0", "LONGEOEDNP NUMERICO =0", "LONGEOEALTCO NUMERICO =0", "LONGELENTES VARCHAR100",
     "LONGELENTESCOR VARCHAR50", "LONGELENTESFABRIC VARCHAR5", "PERTOODESF NUMERICO =0", "PERTOODCIL NUMERICO =0",
     "PERTOODEIXO NUMERICO =0", "PERTOODDNP NUMERICO =0", "PERTOODALTCO NUMERICO =0", "PERTOOEESF NUMERICO =0",
     "PERTOOECIL NUMERICO =0", "PERTOOEEIXO NUMERICO =0", "PERTOOEDNP NUMERICO =0", "PERTOOEALTCO NUMERICO =0",
     "PERTOLENTES VARCHAR100", "PERTOLENTESCOR VARCHAR50", "PERTOLENTESFABRIC VARCHAR5", "PERTODE VARCHAR50",
     "PERTOPARA VARCHAR50", "PERTOENTRA VARCHAR50", "PERTOSAI VARCHAR50", "PRISMA NUMERICO =0", "TIPOPRISMA INTEIRO",
     "DATACONS DATA", "MEDICO VARCHAR60", "VALOR NUMERICO =0", "ARMACAO VARCHAR100", "OBSERVACAO VARCHAR250"});
  // A table keyed already (by examination, in later versions) keeps its key.
  if (m.FNomeChavePrimaria(QStringLiteral("CLIENTEOFTALMOLOGICO")).isEmpty())
    PGaranteChave(m, "CLIENTEOFTALMOLOGICO", "PK_CLIENTEOFTMO", "CODCLIENTE");
  PGaranteColunas(m, "NFENTRC", {"TOTALISS NUMERICO"});
  PGaranteColunas(m, "NFENTRCMAT", {"TOTALISS NUMERICO"});
  PGaranteColunas(m, "PARAPDV", {"VALIDACOMPONENTESKIT VARCHAR1 =N"});
  PGaranteColunas(m, "PARATLM", {"CONFIRMACANCORC VARCHAR1 =N"});
  PGaranteColunas(m, "NFSAIDI", {"VOLUME NUMERICO", "PESO NUMERICO"});
  PGaranteColunas(m, "PARATLM", {"TROCAUSARMAIORDESC VARCHAR1 =S"});
  PGaranteColunas(m, "CDOPERC", {"MAPACOMPRAS VARCHAR1 =N"});
  PGaranteColunas(m, "PARATLM", {"EXIBEFICHACADASTRALCLIENTE VARCHAR1 =N"});
  // The generator has to exist before its value can be raised below, because the helper reads it
  // first and swallows the error if it is absent.
  m.fbAtualizaGenerator(QStringLiteral("G_NLANCCTB"));
  // The entry numbers go on from the greatest one of any branch.
  try {
    // Where the table is already gone there is nothing to carry over and the generator keeps its
    // value. An EErro in this block is swallowed as well and does not stop the step.
    if (b11_coluna(m, "NLANCCTB", "NLANCCTB")) {
      TConsulta q(m.conexao());
      q.setSQL(QStringLiteral("SELECT CAST(MAX(NLANCCTB) AS INTEGER) FROM NLANCCTB"));
      q.Open();
      // MAX over an empty table returns one row holding null, so the test is on the value and not
      // on the row count. With a greatest number of 1200 the generator goes to 1200 and the next
      // entry gets 1201.
      if (!q.Fields(0).IsNull()) PElevaGeradorSemRelatar(m, QStringLiteral("G_NLANCCTB"), q.Fields(0).AsLargeInt());
    }
  } catch (const EErro&) {
  }
}

// Step 11.04a. It sets up the TABCARNE and CONFIGETIQUETACAMPOS layouts, then completes the change
// to G_NLANCCTB by removing the old trigger and table, and ends by creating the grade description
// procedure.
void PAtualizaBanco1104a(TAtualizaBaseDados& m, const QString&, bool)
{
  // Needed by TABCARNE.ROTULO in the very next call.
  m.fbAtualizaEstruturaDominio(QStringLiteral("VARCHAR160"), QStringLiteral("VARCHAR(160)"));
  PGaranteColunas(m, "TABCARNE",
                  {"POSICAO INTEIRO NN =0", "NOME VARCHAR20", "ROTULO VARCHAR160", "TAMANHO INTEIRO", "LINHA INTEIRO",
                   "COLUNA INTEIRO", "SELECIONADO_IMPRESSO VARCHAR1", "DECIMAIS INTEIRO", "TIPO VARCHAR1",
                   "TABELA VARCHAR20", "CAMPO VARCHAR20", "FIXO VARCHAR1", "DADOPRODUTO VARCHAR1", "TABELACHAVE VARCHAR20",
                   "CAMPOCHAVE VARCHAR20", "SELECIONADO_IMPRESSAO VARCHAR1", "DADOULTIMAPAGINA VARCHAR1",
                   "EXPANDIDO VARCHAR1"});
  PGaranteColunas(m, "EMPRESTIMOC", {"DT_VENCIMENTO DATA"});
  PGaranteColunas(m, "PARACAD", {"AVISASERIE VARCHAR1"});
  PGaranteColunasNovas(m, "CONFIGETIQUETACAMPOS",
                       {"CODETIQ CHAR3 NN", "CAMPO CHAR20 NN", "MASCARA VARCHAR20", "ALINHAMENTO VARCHAR1",
                        "TAMANHOFONTE INTEIRO", "ROTULO VARCHAR20"});
  PGaranteColunas(m, "PARAFAT", {"PROMISSORIAVLRTOTAL VARCHAR1 =N"});
  PGaranteColunas(m, "COMPPROD", {"OUTRASDESPESASPERC NUMERICO"});
  PGaranteColunas(m, "PARAFAT", {"CUSTOACUMULATIVO VARCHAR1 =N"});
  PGaranteColunas(m, "PARAPDV", {"AVISAESTOQUEMINIMO VARCHAR1 =N"});
  PGaranteColunas(m, "PARACAD", {"INTEGRAWEBRETAGUARDA VARCHAR1 =N"});
  PGaranteColunas(m, "PARAFAT", {"UTILIZACONTROLEENTREGA VARCHAR1"});
  PGaranteColunas(m, "PRODUTO", {"TIPOENTREGA VARCHAR1", "LIMINILOTEENTREGA NUMERICO", "LIMFIMLOTEENTREGA NUMERICO"});
  PGaranteColunas(m, "VEICULOS", {"INDISPONIVEL VARCHAR1", "PESOMAXIMO NUMERICO"});
  b11_colunasSeExiste(m, "VEICULOSOS", {"RENAVAM VARCHAR15"});
  PGaranteColunas(m, "PARAFAT", {"FATURAPDVNAENTREGA VARCHAR1 =N"});
  // A field appears once in each label layout. Step 11.09A drops this key for a moment to widen
  // CAMPO, so its name must stay the same in both steps.
  PGaranteChave(m, "CONFIGETIQUETACAMPOS", "PK_CONFIGETIQUETACAMPOS", "CODETIQ,CAMPO");
  PGaranteChave(m, "TABCARNE", "PK_TABCARNE", "POSICAO");
  PGaranteIndice(m, "TABCARNE_IDX1", "TABCARNE", "POSICAO");
  PGaranteIndice(m, "TABCARNE_IDX2", "TABCARNE", "NOME");
  // The old trigger on LANCCTB goes before the NLANCCTB table, because the server refuses to drop
  // a table that a trigger still refers to.
  if (b11_tabela(m, "LANCCTB"))
    m.fbAtualizaTrigger(QStringLiteral("LANCCTB"), QStringLiteral("LANCCTB_AI0"), ttExcluir, {});
  // The entry numbers come from G_NLANCCTB now.
  if (b11_tabela(m, "NLANCCTB")) PExecutaSemRelatar(m, QStringLiteral("DROP TABLE NLANCCTB"));
  PCriaProcedurePDescricaoGrade(m, {}, false);
}

// Step 11.07a, the largest of the group. It adds the delivery and transport tables, prices by
// company, kit items of orders and commission levels, each table followed by its key. Towards the
// end come the parts that depend on columns added earlier in the step: the PARANF row, the
// numbering of COMVEND and the filling of PEDIDOC.
void PAtualizaBanco1107a(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "CLIENTE", {"PRAZOPROTESTO INTEIRO"});
  PGaranteColunas(m, "PRELIQCHE", {"CGCCPF VARCHAR20"});
  PGaranteColunas(m, "CARTCON", {"CONTACXARETENCAO VARCHAR7"});
  PGaranteColunas(m, "PEDIDOC",
                  {"CODIGOMIDIA VARCHAR4", "NUMCUPOM VARCHAR6", "MAQUINA VARCHAR4", "CODEMPRESAIMPORTADO VARCHAR2"});
  PGaranteColunas(m, "PLANOSFINANC", {"TACLOJA NUMERICO =0"});
  PGaranteColunas(m, "PARAFAT",
                  {"CHECALIMITECLIENTECHEQUE VARCHAR1 =N", "GERACONTASPAGARFINAL VARCHAR1 =N",
                   "SOLICITASENHAALTERANF VARCHAR1 =N", "SOLICITASENHAIMPORTAITEMOC VARCHAR1 =N",
                   "BLOQUEIAALTERACAOQTITEMNF VARCHAR1 =N", "CONTROLAPRODUTOFRACIONADO VARCHAR1 =N",
                   "PRECOPORFILIAL VARCHAR1 =N"});
  PGaranteColunas(m, "PRAZOSTIPOVENDA", {"CODTVENDA CHAR4", "CODPRAZO CHAR3"});
  PGaranteChave(m, "PRAZOSTIPOVENDA", "PK_PRAZOSTIPOVENDA", "CODTVENDA,CODPRAZO");
  PGaranteColunas(m, "PARATLM",
                  {"CONTROLAREGISTROEMUSO VARCHAR1 =N", "BLOQUEIAUSUANAOCOLABORADOR VARCHAR1 =N",
                   "LIQVALORVARIASFILIAIS VARCHAR1 =N", "MENORDESCMATTPVENDA VARCHAR1 =N"});
  PGaranteColunas(m, "PARAPDV",
                  {"VALIDAITENSORCAMENTO VARCHAR1 =N", "NETWORKMARKETING VARCHAR1 =N", "PRECOKIT INTEIRO =0",
                   "VALIDARMULTIPLOS VARCHAR1", "ALTERATAXARETENCAO VARCHAR1 =N"});
  PGaranteColunas(m, "PARACXA", {"DIASANTERIORES INTEIRO =0", "DIASPOSTERIORES INTEIRO =0"});
  PGaranteColunas(m, "CADUSUA", {"TEMPOOCIOSO INTEIRO"});
  PGaranteColunas(m, "PRODUTO", {"CONSIDERACOMISSAO VARCHAR1 =S", "MULTIPLO NUMERICO", "UNIDADEMULTIPLO VARCHAR4"});
  PGaranteColunas(m, "VENDEND", {"CODFORNEC VARCHAR6"});
  PGaranteColunas(m, "COMISSAONIVEL",
                  {"CODVENDEDOR VARCHAR4 NN", "NIVEL INTEIRO NN", "COMISSAOVALOR NUMERICO", "COMISSAOPERCENTUAL NUMERICO"});
  // One commission row for each seller and level. The row has room for both a value and a
  // percentage, and nothing here prevents the two from being filled together.
  PGaranteChave(m, "COMISSAONIVEL", "PK_COMISSAONIVEL", "CODVENDEDOR,NIVEL");
  PGaranteColunasNovas(m, "PEDIDOIKIT",
                       {"CODEMPRESA CHAR2 NN", "TIPOPEDIDO CHAR2 NN", "CODPEDIDO CHAR8 NN", "CODKIT CHAR6 NN",
                        "CODPROD CHAR6 NN", "QUANTIDADE NUMERICO", "PRECOUNIT NUMERICO"});
  // The key holds no line number, so a product appears once within a kit of an order and its
  // repetitions have to be added up in QUANTIDADE.
  PGaranteChave(m, "PEDIDOIKIT", "PK_PEDIDOIKIT", "CODEMPRESA,TIPOPEDIDO,CODPEDIDO,CODKIT,CODPROD");
  PGaranteColunas(m, "PARABAN",
                  {"GERASAIDACUSTODIA VARCHAR1 =N", "CONTASAIDACUSTODIA VARCHAR7", "CONTASAIDABAIXA VARCHAR7",
                   "CONTAENTRADABAIXA VARCHAR7"});
  b11_colunasSeExiste(m, "LIQRECEBERCHEQUEPRECABEC", {"OBSERVACAO VARCHAR60"});
  PGaranteColunas(m, "MOVIREC", {"CODBANCOPGTO VARCHAR4"});
  // The cost password has no word built in: the installation sets its own.
  PGaranteColunas(m, "PARACAD", {"MOSTRAVALORIPI VARCHAR1 =S", "SENHACUSTO VARCHAR8"});
  // First of the linked delivery tables. ENTREGAI points to ENTREGAC by IDENTREGAC, TRANSPORTEI
  // points to TRANSPORTEC by IDTRANSPORTEC and to the delivered item by IDENTREGAI, and
  // FRETECONSUMIDO joins a transport to a delivery. This step declares no foreign keys among them,
  // so the code that writes or deletes rows has to keep these numbers matched. Their keys start
  // with CODEMPRESA, so a join needs the company as well as the number.
  PGaranteColunas(m, "ENTREGAC",
                  {"IDENTREGAC INTEIRO NN", "CODEMPRESA VARCHAR2 NN", "DOCUMENTO VARCHAR8", "TIPO VARCHAR2",
                   "CODCLIENTE VARCHAR8", "ENDERECO VARCHAR60", "NUMERO VARCHAR5", "COMPLEMENTO VARCHAR60",
                   "BAIRRO VARCHAR30", "CODCIDADE VARCHAR5", "ESTADO VARCHAR2", "CEP VARCHAR8", "CODROTA VARCHAR5",
                   "FRETETOTAL NUMERICO", "LIBERADOPARAENTREGA DATA"});
  PGaranteChave(m, "ENTREGAC", "PK_ENTREGAC", "CODEMPRESA,IDENTREGAC");
  PGaranteColunas(m, "ENTREGAI",
                  {"IDENTREGAI INTEIRO NN", "CODEMPRESA VARCHAR2 NN", "IDENTREGAC INTEIRO", "CODPROD VARCHAR6",
                   "TIPOENTREGA VARCHAR1", "QUANTIDADE NUMERICO", "DATAPENTREGA DATA", "FILIALRETIRADA VARCHAR2",
                   "OBSERVACAO VARCHAR250", "AUTORIZATIPOL VARCHAR1", "STATUS VARCHAR2", "DATAINICIOSTATUS DATA",
                   "HORAINICIOSTATUS VARCHAR5", "DATAENTREGA DATA", "HORAENTREGA VARCHAR5", "RECEBIDOPOR VARCHAR30",
                   "USUARIO VARCHAR10", "NROVIARELATORIO INTEIRO"});
  PGaranteChave(m, "ENTREGAI", "PK_ENTREGAI", "CODEMPRESA,IDENTREGAI");
  PGaranteColunas(m, "TRANSPORTEC",
                  {"IDTRANSPORTEC INTEIRO NN", "CODEMPRESA VARCHAR2 NN", "PLACA VARCHAR7", "CODMOTORISTA INTEIRO",
                   "DATAMONTAGEM DATA", "HORAMONTAGEM VARCHAR5", "MONTADOR VARCHAR10", "DATASAIDA DATA",
                   "HORASAIDA VARCHAR5", "DATARETORNO DATA", "HORARETORNO VARCHAR5", "PESOTOTAL NUMERICO",
                   "NROVIARELFRETE INTEIRO", "CODMOTIVO VARCHAR3", "DEFINICAOENTREGA INTEIRO",
                   "OBSERVACAORETORNO VARCHAR250", "OBSERVACAOTRANSPORTE VARCHAR250"});
  PGaranteChave(m, "TRANSPORTEC", "PK_TRANSPORTEC", "CODEMPRESA,IDTRANSPORTEC");
  PGaranteColunas(m, "TRANSPORTEI",
                  {"IDTRANSPORTEI INTEIRO NN", "CODEMPRESA VARCHAR2 NN", "IDTRANSPORTEC INTEIRO",
                   "ORDEMCARREGAMENTO INTEIRO", "QUANTIDADE NUMERICO", "QUANTIDADEENTREGUE NUMERICO", "STATUS VARCHAR2",
                   "OBSERVACAO VARCHAR250", "IDENTREGAI INTEIRO", "IDSALDOENTREGAI INTEIRO"});
  PGaranteChave(m, "TRANSPORTEI", "PK_TRANSPORTEI", "CODEMPRESA,IDTRANSPORTEI");
  PGaranteColunas(m, "TRANSPORTEADIC",
                  {"IDITEM INTEIRO NN", "CODEMPRESA VARCHAR2 NN", "IDTRANSPORTEC INTEIRO NN", "DESCRICAO VARCHAR50",
                   "QUANTIDADE NUMERICO", "QUANTIDADERETORNO NUMERICO", "USUARIO VARCHAR10", "CONFERENTE VARCHAR40",
                   "OBSERVACAO VARCHAR250"});
  // IDTRANSPORTEC is part of this key, so the same IDITEM may appear again in another transport of
  // the company.
  PGaranteChave(m, "TRANSPORTEADIC", "PK_TRANSPORTEADIC", "CODEMPRESA,IDITEM,IDTRANSPORTEC");
  PGaranteColunas(m, "FRETECONSUMIDO",
                  {"IDFRETECONSUMIDO INTEIRO NN", "CODEMPRESA VARCHAR2 NN", "IDTRANSPORTEC INTEIRO", "IDENTREGAC INTEIRO",
                   "VALORFRETECONSUMIDO NUMERICO"});
  PGaranteChave(m, "FRETECONSUMIDO", "PK_FRETECONSUMIDO", "CODEMPRESA,IDFRETECONSUMIDO");
  PGaranteColunas(m, "STATUSCE",
                  {"CODSTATUSCE VARCHAR2 NN", "DESCRICAO VARCHAR50", "EVENTO VARCHAR2", "DURACAOM INTEIRO",
                   "INTERVALOATUALIZACAO INTEIRO", "ULTIMOALERTADATA DATA", "ULTIMOALERTAHORA VARCHAR5",
                   "USUARIO VARCHAR10"});
  PGaranteChave(m, "STATUSCE", "PK_STATUSCE", "CODSTATUSCE");
  PGaranteColunas(m, "ALERTASCE",
                  {"CODSTATUSCE VARCHAR2 NN", "CODEMPRESA VARCHAR2 NN", "ULTIMOALERTADATA DATA", "ULTIMOALERTAHORA VARCHAR5"});
  // The last alert is kept here for each status and company, while STATUSCE has one row for a
  // status whatever the company.
  PGaranteChave(m, "ALERTASCE", "PK_ALERTASCE", "CODSTATUSCE,CODEMPRESA");
  PGaranteColunas(m, "PARAMENTREGA",
                  {"ENTREGASOFATURADO VARCHAR1 =S", "SOLICITASENHADESBLOQMOTORISTA VARCHAR1 =N",
                   "ALTERAITEMAPOSENTREGA INTEIRO =0", "CONTROLAPESOVEICULO INTEIRO =0", "HORARIOINICIOSEG_A_SEXTA VARCHAR5",
                   "HORARIOFINALSEG_A_SEXTA VARCHAR5", "HORARIOINICIOSABADO VARCHAR5", "HORARIOFINALSABADO VARCHAR5",
                   "HORARIOINICIODOMINGO VARCHAR5", "HORARIOFINALDOMINGO VARCHAR5", "SENHAALTERAITEMAPOSENTREGA VARCHAR8",
                   "SENHADESBLOQUEIOMOTORISTA VARCHAR8", "SENHACONTROLEPESOVEICULO VARCHAR8",
                   "SENHAVALORFRETESUPERIOR VARCHAR8", "SENHAREEMISSAOVALEFRETE VARCHAR8", "SENHALIBERAENTREGALOJA VARCHAR8",
                   "SENHACANCELASAIDAVEICULO VARCHAR8", "SENHATROCAVEICULO VARCHAR8", "SENHACANCELAFECHAMENTO VARCHAR8",
                   "CONTACAIXAFRETE VARCHAR7", "CENTROCUSTOFRETE VARCHAR7"});
  PGaranteColunas(m, "ORCCABE", {"NUMCUPOM VARCHAR6", "MAQUINA VARCHAR4"});
  PGaranteColunas(m, "PARAREC",
                  {"EMITEBOLETAAGRUPDOCS VARCHAR1 =N", "EXCLUINOSSONUMERO INTEIRO =0", "ACRESCIMOBOLETAAGRUPDOCS NUMERICO =0"});
  PGaranteColunas(m, "PARANF", {"CALCTRIBUTPISCOFINS VARCHAR1 =N"});
  PGaranteColunas(m, "FILIAIS", {"GERAARQECF VARCHAR1 =N", "CAMINHOTXTECF VARCHAR100"});
  PGaranteColunasNovas(m, "PRECOFILIAL",
                       {"CODEMPRESA CHAR2 NN", "CODPROD CHAR6 NN", "PRECO NUMERICO", "PRECO2 NUMERICO", "PRECO3 NUMERICO",
                        "PRECO4 NUMERICO", "DESCRICAOPRECO VARCHAR10", "DESCRICAOPRECO2 VARCHAR10",
                        "DESCRICAOPRECO3 VARCHAR10", "DESCRICAOPRECO4 VARCHAR10", "LUCRO NUMERICO", "LUCRO2 NUMERICO",
                        "LUCRO3 NUMERICO", "LUCRO4 NUMERICO", "DATAINIPROMO DATA", "DATAFIMPROMO DATA",
                        "PRECOPROMO NUMERICO"});
  // One row for each company and product, so all four prices and the promotion of a product at a
  // company sit side by side in it.
  PGaranteChave(m, "PRECOFILIAL", "PK_PRECOFILIAL", "CODEMPRESA,CODPROD");
  // The seed row names PARANF.CALCTRIBUTPISCOFINS, which this step adds
  // above: written any earlier, an empty PARANF of an older database would
  // refuse it and end the step.
  PGaranteRegistroParaNF(m);
  PGaranteColunas(m, "FINANCEIRA", {"CONTACXFINANC VARCHAR7"});
  PGaranteColunas(m, "MOTIVONAOENTREGA", {"CODMOTIVO VARCHAR3 NN", "DESCRICAO VARCHAR100"});
  // The commission movements are kept where the installation has them.
  const bool comissoes = b11_tabela(m, "COMVEND");
  // The order inside the block matters. Rows stored earlier have no ID and the trigger reaches
  // only new ones, so the update numbers them first; the key on ID can be built only when no row
  // is left at null or 0.
  if (comissoes) {
    PGaranteColunas(m, "COMVEND", {"ID INTEIRO", "COMPLEMENTO VARCHAR50"});
    m.fbAtualizaGenerator(QStringLiteral("G_COMVEND"));
    b11_dados(m, QStringLiteral("COMVEND"), QStringLiteral("ID = GEN_ID(G_COMVEND, 1)"), QStringLiteral("ID IS NULL OR ID = 0"));
    m.fbAtualizaTrigger(QStringLiteral("COMVEND"), QStringLiteral("COMVEND_BI0"), ttBeforeInsert,
                        QString::fromLatin1(kGatilhoComVend));
    PGaranteChave(m, "COMVEND", "PK_COMVEND", "ID");
    PGaranteIndice(m, "COMVEND_IDX1", "COMVEND", "CODEMPRESA,CODVENDEDOR,DT_MOVIMENTO,CODHISTCOM");
  }
  PGaranteChave(m, "MOTIVONAOENTREGA", "PK_MOTIVONAOENTREGA", "CODMOTIVO");
  PGaranteColunas(m, "PARABAN", {"SOLICITASENHAALTERAEXCLUICHPRE VARCHAR1 =N"});
  PGaranteColunas(m, "PRODUTO",
                  {"SUBSTRIBSAIDAR4 VARCHAR1 =N", "PERCBASESUBSTRIBSAIDAR4 NUMERICO", "PERCICMSSUBSTRIBSAIDAR4 NUMERICO"});
  PGaranteColunas(m, "NFSAIDC", {"ICMSDISPENSADO NUMERICO =0"});
  // Fills the new company column only for orders that were imported, taking the order's own
  // company: an order of '01' with CODPEDIDOIMPORTADO set gets '01'. Orders with no imported
  // number keep null, which still tells them apart.
  b11_dados(m, QStringLiteral("PEDIDOC"), QStringLiteral("CODEMPRESAIMPORTADO = CODEMPRESA"),
            QStringLiteral("CODPEDIDOIMPORTADO IS NOT NULL AND CODEMPRESAIMPORTADO IS NULL"));
  // Serves the search for the order made from a given source order, by the source's company, type
  // and number. The company comes first, so a search without it gains little from this index.
  PGaranteIndice(m, "PEDIDOC_IDX2", "PEDIDOC", "CODEMPRESAIMPORTADO,TIPOPEDIDOIMPORTADO,CODPEDIDOIMPORTADO");
  PGaranteIndice(m, "DOCUPAG_IDX2", "DOCUPAG", "NUMORD");
  // Kept as the step's last action, after its tables and columns are in place.
  PAlteraProcedurePConvBaixa(m);
}

// Step 11.08a. Almost all of it is parameter and document columns; the change that affects how the
// system behaves is the last call, after which the database itself refuses a repeated settlement.
void PAtualizaBanco1108a(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "PARABAN",
                  {"EXIGECONTABANCOCAIXA VARCHAR1 =N", "CONTAENTRADACUSTODIA VARCHAR7", "HABILITACONTACXMOVBAN VARCHAR1 =S"});
  PGaranteColunas(m, "PARATLM", {"SOLICITAMETRAGEMM2 VARCHAR1 =S"});
  PGaranteColunas(m, "ORCITEM", {"COMPRIMENTO NUMERICO", "LARGURA NUMERICO"});
  PGaranteColunas(m, "PARAFAT", {"REPLICAPRECOPORFILIAL VARCHAR1 =N"});
  PGaranteColunas(m, "MOVIBAN", {"NUMORDTRANSF VARCHAR12"});
  PGaranteColunas(m, "PRODUTO", {"TIPOLISTA VARCHAR1"});
  PGaranteColunas(m, "ENCERRA", {"OBSERVACAO VARCHAR60"});
  PGaranteColunas(m, "ENCEFAT", {"OBSERVACAO VARCHAR60"});
  PGaranteColunas(m, "CST_CFOP", {"CODTRIBUT CHAR4 NN", "CFOP CHAR4 NN"});
  PGaranteColunas(m, "PARAPDV", {"CARNERAVE VARCHAR1 =N"});
  PGaranteColunas(m, "PARACXA", {"ALTERACONTACXARECSIMPLES VARCHAR1 =S"});
  PGaranteColunas(m, "PARACMP", {"GERARPAGAROCMAT VARCHAR1 =N"});
  PGaranteColunas(m, "PARAMPDV",
                  {"CODEMPRESA VARCHAR2 =00", "IDENBALANCACODBARRA VARCHAR6", "DIGSREFCODBARRA INTEIRO",
                   "TIPOCODBARRA VARCHAR1", "DIGSVALORCODBARRA INTEIRO", "DECIMAISCODBARRA INTEIRO", "DIGSPRBALANCA INTEIRO",
                   "TAMCODENVIO INTEIRO"});
  // The table is just a list of pairs, and the key across both columns keeps a pair from being
  // entered twice. One CODTRIBUT may still go with many CFOP values, and the reverse.
  PGaranteChave(m, "CST_CFOP", "PK_CST_CFOP", "CODTRIBUT,CFOP");
  PGaranteIndice(m, "MOVIBAN_IDX1", "MOVIBAN", "NUMORD");
  // Depends on MOVIREC.ESTORNADO, which this step does not add. Without that column the call
  // returns with nothing installed.
  b11_guardaLiquidacao(m);
}

// Step 11.09A. It widens the label field names, adds the project tables with their links, and then
// installs the stored code for open order quantities and available credit.
void PAtualizaBanco1109A(TAtualizaBaseDados& m, const QString&, bool)
{
  // Made first because CONFIGETIQUETACAMPOS.CAMPO is retyped to it below. The domain itself is NOT
  // NULL, which suits a column of the primary key.
  m.fbAtualizaEstruturaDominio(QStringLiteral("CHAR50"), QStringLiteral("CHAR(50)"), QStringLiteral("NOT NULL"));
  PGaranteColunas(m, "PARANF", {"PERMITEALTERARCLIENTE VARCHAR1 =N"});
  PGaranteColunas(m, "PARAPDV", {"RETENCAOLIMITEALEMMAXIMO VARCHAR1 =N"});
  PGaranteColunas(m, "PLANOSFINANC", {"RETENCAOLIMITEALEMMAXIMO NUMERICO =0"});
  PGaranteColunas(m, "CLIENTE", {"RETEMISS VARCHAR1"});
  PGaranteColunas(m, "NFSAIDC", {"VALORISSRETIDO NUMERICO =0"});
  PGaranteColunas(m, "PARATLM", {"CODOPERPRONTAENTRE VARCHAR3"});
  PGaranteColunas(m, "FORNECE", {"TIPOFORNECE VARCHAR1"});
  PGaranteColunas(m, "PARAPDV", {"CONTROLEENTREGAPDV VARCHAR1 =N"});
  PGaranteColunas(m, "PARATLM", {"CONTROLEENTREGAORC VARCHAR1 =N"});
  PGaranteColunas(m, "PARAPDV", {"PODECANCELARPEDIMPORTADO VARCHAR1 =N"});
  b11_colunasSeExiste(m, "COMPLNF", {"SERIE VARCHAR2"});
  // The label field names widened: the key goes, the column grows, the key
  // comes back.
  if (m.FVerificaExiste(QStringLiteral("PK_CONFIGETIQUETACAMPOS"), QStringLiteral("CONFIGETIQUETACAMPOS"), tvConstraint))
    PExecutaSemRelatar(m, QStringLiteral("ALTER TABLE CONFIGETIQUETACAMPOS DROP CONSTRAINT PK_CONFIGETIQUETACAMPOS"));
  // Step 11.04a made this column CHAR20. Going to 50 characters loses none of the stored names.
  PGaranteColunas(m, "CONFIGETIQUETACAMPOS", {"CAMPO CHAR50 NN"});
  // Same name and columns as before the widening. Leaving it out would let a label hold the same
  // field twice.
  PGaranteChave(m, "CONFIGETIQUETACAMPOS", "PK_CONFIGETIQUETACAMPOS", "CODETIQ,CAMPO");
  PGaranteColunas(m, "PARABAN", {"CONTACXTARIFA VARCHAR7"});
  PGaranteColunas(m, "DOCUPAG", {"CODPROJ INTEIRO"});
  PGaranteColunas(m, "DOCUREC", {"CODPROJ INTEIRO"});
  PGaranteColunas(m, "PARAFAT", {"USACONTROLEPROJETOS VARCHAR1 =N"});
  PGaranteColunas(m, "PARANF", {"DESTACAISSSOMENTERETIDO VARCHAR1 =N"});
  PGaranteColunas(m, "PARALIV", {"EMITEMAPARESUMO VARCHAR1 =S"});
  PGaranteColunasNovas(m, "PROJETOC",
                       {"CODEMPRESA VARCHAR2 NN", "CODPROJ INTEIRO NN =0", "NOME VARCHAR20", "DESCRICAOPROJ VARCHAR100",
                        "CODCLIENTE VARCHAR8", "DATAINICIO DATA", "DATAFIM DATA", "VLRTOTAL NUMERICO", "CODVENDEDOR VARCHAR4",
                        "COMISSAOPERC NUMERICO", "DATACONCLUSAO DATA", "OBSERVACAO BLOB50"});
  // Projects are keyed by company and number, but PROJETOI has no company column, so its rows
  // reach their project by CODPROJ alone.
  PGaranteChave(m, "PROJETOC", "PK_PROJETOC", "CODEMPRESA,CODPROJ");
  PGaranteColunas(m, "PROJETOI",
                  {"CODPROJ INTEIRO NN =0", "SEQUENCIAL INTEIRO NN =0", "DATAOCORRENCIA DATA", "DESCRICAOITEM VARCHAR60",
                   "VALOR NUMERICO", "TIPOOCORRENCIA VARCHAR1", "TIPOOPERACAO VARCHAR1", "DOCUMENTO VARCHAR10"});
  // One occurrence per number within a project.
  m.fbCriaConstraint(QStringLiteral("UNQ"), QStringLiteral("PROJETOI_IDX1"), QStringLiteral("CODPROJ,SEQUENCIAL"),
                     QStringLiteral("PROJETOI"), {}, {});
  PGaranteColunas(m, "PEDIDOC", {"CODPROJ INTEIRO"});
  PGaranteColunas(m, "NFENTRC", {"CODPROJ INTEIRO"});
  // Separate generators for projects and for their occurrences. They are ensured here and not
  // raised to numbers already stored.
  m.fbAtualizaGenerator(QStringLiteral("G_PROJETOC"));
  m.fbAtualizaGenerator(QStringLiteral("G_PROJETOI"));
  PGaranteColunas(m, "PRODUTO", {"CODPRODPRODUCAO VARCHAR6"});
  PGaranteColunas(m, "PEDIDOI", {"COMISSAOPERC NUMERICO =0"});
  PCriaEstruturaMateriais(m);
  b11_conversaoPorUnidade(m);
  // The call checks both columns it needs and returns without the trigger if either is absent, so
  // whatever provides them has to come before this point.
  b11_gatilhoItensOC(m);
  // Has to come before the next call, which creates the credit procedure only if this column
  // exists. With the default 'N' the procedure counts the debts of the given company alone.
  PGaranteColunas(m, "PARAREC", {"FINANCCLIENTETODASFILIAIS VARCHAR1 =N"});
  b11_creditoDisponivel(m);
  PGaranteColunas(m, "FINANCIAMENTO",
                  {"NUMPRESTACOES INTEIRO", "VALORRETENCAO NUMERICO", "VALORRECEBER NUMERICO", "TAC NUMERICO",
                   "TACLOJA NUMERICO"});
}

// Step 11.10. It adds the tables that keep a record by machine, the MUNICIPIOS table and a few
// more parameters.
void PAtualizaBanco1110(TAtualizaBaseDados& m, const QString&, bool)
{
  // Both machine tables below type MAQUINA by this domain, so it must be there before them.
  m.fbAtualizaEstruturaDominio(QStringLiteral("CHAR40"), QStringLiteral("CHAR(40)"), QStringLiteral("NOT NULL"));
  PGaranteColunasNovas(m, "IGFMAQUINA", {"MAQUINA CHAR40 NN"});
  PGaranteChave(m, "IGFMAQUINA", "PK_IGFMAQUINA", "MAQUINA");
  PGaranteColunas(m, "INTEGMAQUINA",
                  {"ORDEM INTEIRO NN", "MAQUINA CHAR40 NN", "ATUALIZOU VARCHAR1", "DATAATUAL DATA", "HORAATUAL VARCHAR5"});
  // A machine has one row for each ORDEM, so ATUALIZOU and its date and time tell the state of a
  // single order number on a single machine.
  PGaranteChave(m, "INTEGMAQUINA", "PK_INTEGMAQUINA", "ORDEM,MAQUINA");
  PGaranteColunas(m, "MOVIREC", {"NOSSONUMERO VARCHAR20", "AGENCIAAT VARCHAR5", "CONTAAT VARCHAR15"});
  PGaranteColunas(m, "PARAMREM", {"MENSAGEM VARCHAR50"});
  PGaranteColunas(m, "PARATLM", {"FILIALTRANSFLOGADA VARCHAR1 =N", "DESCPADRAOTPVENDA VARCHAR1 =N"});
  PGaranteColunas(m, "PARAREC", {"AGRUPFATURATODASFILIAIS VARCHAR1 =N"});
  PGaranteColunas(m, "PARAPESQ", {"PRECOMEDIO VARCHAR1 =N"});
  b11_colunasSeExiste(m, "INVENTASERIE", {"USASERIE VARCHAR1"});
  PGaranteColunas(m, "PARAPDV", {"SENHACANCELAENCERRAMENTO VARCHAR1 =N", "IMPORTAORCPRECOATUAL VARCHAR1 =N"});
  PGaranteColunas(m, "CONFIGETIQUETACAMPOS", {"ESPSUPERIOR NUMERICO =0"});
  PGaranteColunasNovas(m, "MUNICIPIOS", {"CODMUNICIPIO CHAR7 NN", "CIDADE VARCHAR30 NN", "ESTADO VARCHAR2 NN"});
  // The code is 7 characters wide, the same width as CIDADES.CODMUNICIPIO from step 11.01a;
  // changing one without the other would stop them matching.
  PGaranteChave(m, "MUNICIPIOS", "PK_MUNICIPIOS", "CODMUNICIPIO");
  // The expenses of one document, by date.
  PGaranteIndice(m, "DESPESASDECOBRANCA_IDX1", "DESPESASDECOBRANCA", "CODEMPRESA,CODDOCTO,TIPODOCTO,CODCLIENTE,DATA");
}

// Adds the eight steps to the registry, each with its position, its displayed title and its
// function. They share one signature so that the registry can hold them alike, and none of them
// reads the name or the flag it is given.
void PRegistraPassosBanco1011(TRegistroPassosAnteriores& r)
{
  using P = TMomentoPasso;
  r.adiciona({P::Passos, 75, "ATUALIZANDO BANCO 10.11", true, PAtualizaBanco1011});
  r.adiciona({P::Passos, 76, "ATUALIZANDO BANCO 11.01a", true, PAtualizaBanco1101a});
  r.adiciona({P::Passos, 77, "ATUALIZANDO BANCO 11.02a", true, PAtualizaBanco1102a});
  r.adiciona({P::Passos, 78, "ATUALIZANDO BANCO 11.04a", true, PAtualizaBanco1104a});
  // The positions jump from 78 to 81, and the numbers between are not taken here. Do not close the
  // gap by renumbering, since a position places the step in the whole list and not within this
  // group.
  r.adiciona({P::Passos, 81, "ATUALIZANDO BANCO 11.07a", true, PAtualizaBanco1107a});
  r.adiciona({P::Passos, 82, "ATUALIZANDO BANCO 11.08a", true, PAtualizaBanco1108a});
  r.adiciona({P::Passos, 83, "ATUALIZANDO BANCO 11.09A", true, PAtualizaBanco1109A});
  r.adiciona({P::Passos, 84, "ATUALIZANDO BANCO 11.10", true, PAtualizaBanco1110});
}

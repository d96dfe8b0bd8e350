#include "schema/steps/UPassosBanco1302.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/sessao/USessao.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/UEstadosGuardados.h"
#include "schema/steps/UColunasPasso.h"
#include "schema/steps/UListaAnterior.h"
#include <QRegularExpression>

namespace {

// A withdrawal from a batch is spread over the batch's entries, oldest
// first; what no entry can take is not allocated.
const char* const kLoteMovBaixaAi0 =
  "DECLARE VARIABLE VRESTA DOUBLE PRECISION;\r\n"
  "DECLARE VARIABLE VQTDE DOUBLE PRECISION;\r\n"
  "DECLARE VARIABLE VBAIXADA DOUBLE PRECISION;\r\n"
  "DECLARE VARIABLE VPARTE DOUBLE PRECISION;\r\n"
  "DECLARE VARIABLE K CHAR(8) CHARACTER SET OCTETS;\r\n"
  "BEGIN\r\n"
  "  VRESTA = COALESCE(NEW.QUANTIDADE, 0);\r\n"
  "  FOR SELECT RDB$DB_KEY, COALESCE(QUANTIDADE, 0), COALESCE(QTDEBAIXADA, 0) FROM LOTES\r\n"
  "      WHERE CODEMPRESA = NEW.CODEMPRESA AND CODPROD = NEW.CODPROD AND CODLOTE = NEW.CODLOTE\r\n"
  "      ORDER BY DT_ENTRADA\r\n"
  "      INTO :K, :VQTDE, :VBAIXADA DO\r\n"
  "  BEGIN\r\n"
  "    IF (VRESTA > 0 AND VQTDE - VBAIXADA > 0) THEN\r\n"
  "    BEGIN\r\n"
  "      VPARTE = VQTDE - VBAIXADA;\r\n"
  "      IF (VPARTE > VRESTA) THEN VPARTE = VRESTA;\r\n"
  "      UPDATE LOTES SET QTDEBAIXADA = :VBAIXADA + :VPARTE WHERE RDB$DB_KEY = :K;\r\n"
  "      VRESTA = VRESTA - VPARTE;\r\n"
  "    END\r\n"
  "  END\r\n"
  "END";

// A deleted withdrawal is given back, newest entry first.
const char* const kLoteMovBaixaAd0 =
  "DECLARE VARIABLE VRESTA DOUBLE PRECISION;\r\n"
  "DECLARE VARIABLE VBAIXADA DOUBLE PRECISION;\r\n"
  "DECLARE VARIABLE VPARTE DOUBLE PRECISION;\r\n"
  "DECLARE VARIABLE K CHAR(8) CHARACTER SET OCTETS;\r\n"
  "BEGIN\r\n"
  "  VRESTA = COALESCE(OLD.QUANTIDADE, 0);\r\n"
  "  FOR SELECT RDB$DB_KEY, COALESCE(QTDEBAIXADA, 0) FROM LOTES\r\n"
  "      WHERE CODEMPRESA = OLD.CODEMPRESA AND CODPROD = OLD.CODPROD AND CODLOTE = OLD.CODLOTE\r\n"
  "      ORDER BY DT_ENTRADA DESC\r\n"
  "      INTO :K, :VBAIXADA DO\r\n"
  "  BEGIN\r\n"
  "    IF (VRESTA > 0 AND VBAIXADA > 0) THEN\r\n"
  "    BEGIN\r\n"
  "      VPARTE = VBAIXADA;\r\n"
  "      IF (VPARTE > VRESTA) THEN VPARTE = VRESTA;\r\n"
  "      UPDATE LOTES SET QTDEBAIXADA = :VBAIXADA - :VPARTE WHERE RDB$DB_KEY = :K;\r\n"
  "      VRESTA = VRESTA - VPARTE;\r\n"
  "    END\r\n"
  "  END\r\n"
  "END";

// The customer's address from its NF-e parts. Each part may be empty (null):
// it then counts as an empty text, so the address is never wiped out, and
// the whole is cut to the width of CLIENTE.ENDERECO.
const char* const kCompClie1302a =
  "BEGIN\r\n"
  "  IF (COALESCE(NEW.ENDERECONFE, '') <> '' OR COALESCE(NEW.NUMERONFE, '') <> ''\r\n"
  "      OR COALESCE(NEW.COMPLEMENTONFE, '') <> '') THEN\r\n"
  "    UPDATE CLIENTE SET ENDERECO = SUBSTRING(COALESCE(NEW.ENDERECONFE, '') || ', ' || COALESCE(NEW.NUMERONFE, '')\r\n"
  "        || ' ' || COALESCE(NEW.COMPLEMENTONFE, '') FROM 1 FOR 60)\r\n"
  "     WHERE CODCLIENTE = NEW.CODCLIENTE;\r\n"
  "END";

// 13.05: the complement and its blank only when there is one.
const char* const kCompClie1305 =
  "BEGIN\r\n"
  "  IF (COALESCE(NEW.ENDERECONFE, '') <> '' OR COALESCE(NEW.NUMERONFE, '') <> ''\r\n"
  "      OR COALESCE(NEW.COMPLEMENTONFE, '') <> '') THEN\r\n"
  "    UPDATE CLIENTE SET ENDERECO = SUBSTRING(COALESCE(NEW.ENDERECONFE, '') || ', ' || COALESCE(NEW.NUMERONFE, '')\r\n"
  "        || IIF(COALESCE(NEW.COMPLEMENTONFE, '') <> '', ' ' || NEW.COMPLEMENTONFE, '') FROM 1 FOR 60)\r\n"
  "     WHERE CODCLIENTE = NEW.CODCLIENTE;\r\n"
  "END";

// 13.02a's form: any order of the same quotation refuses the import.
const char* const kImportaOrcamento1302a =
  "DECLARE VARIABLE VQTDE INTEGER;\r\n"
  "BEGIN\r\n"
  "  IF (COALESCE(TRIM(NEW.CODORC), '') <> '' AND COALESCE(TRIM(NEW.CODEMPRESAORC), '') <> '') THEN\r\n"
  "  BEGIN\r\n"
  "    SELECT COUNT(*) FROM PEDIDOC P WHERE P.CODORC = NEW.CODORC AND P.CODEMPRESAORC = NEW.CODEMPRESAORC\r\n"
  "      INTO :VQTDE;\r\n"
  "    IF (VQTDE > 0) THEN\r\n"
  "      EXCEPTION IMPORTACAOORCAMENTO;\r\n"
  "  END\r\n"
  "END";

const char* const kNfEntrcDtConhecFrete =
  "BEGIN\r\n"
  "  IF (NEW.DT_CONHECFRETE IS NULL) THEN\r\n"
  "    NEW.DT_CONHECFRETE = NEW.DT_EMISSAO;\r\n"
  "END";

// The shift "%" marks a movement the shift closing owns: a change to it is
// undone on the movement itself; any other change of a movement reprocesses
// the product's stock from it on.
const char* const kMvGeralAu0 =
  "BEGIN\r\n"
  "  IF (OLD.TURNO IS NULL OR OLD.TURNO <> '%') THEN\r\n"
  "  BEGIN\r\n"
  "    IF (NEW.TURNO = '%') THEN\r\n"
  "      UPDATE MVGERAL SET TURNO = OLD.TURNO\r\n"
  "       WHERE CODEMPRESA = NEW.CODEMPRESA AND CODPROD = NEW.CODPROD AND CODGRADE = NEW.CODGRADE\r\n"
  "         AND DT_MOVIMENTO = NEW.DT_MOVIMENTO AND TIPOAGENTE = NEW.TIPOAGENTE\r\n"
  "         AND CODIGOAGENTE = NEW.CODIGOAGENTE AND TIPOMOV = NEW.TIPOMOV AND DOCUMENTO = NEW.DOCUMENTO\r\n"
  "         AND SEQUENCIA = NEW.SEQUENCIA;\r\n"
  "    ELSE\r\n"
  "      EXECUTE PROCEDURE PREPROCESSA_MVGERAL(OLD.CODEMPRESA, OLD.CODPROD, OLD.CODGRADE, OLD.DT_MOVIMENTO,\r\n"
  "        OLD.TIPOAGENTE, OLD.CODIGOAGENTE, OLD.TIPOMOV, OLD.DOCUMENTO, NEW.SEQUENCIA, 'A');\r\n"
  "  END\r\n"
  "END";

// The order number is as wide as PEDIDOC.CODPEDIDO. An order without items
// has no total (the sum of no items).
const char* const kTotalizaPedidoCi =
  "CREATE OR ALTER PROCEDURE PTOTALIZA_PEDIDOCI (PCODEMPRESA VARCHAR(2), PTIPOPEDIDO VARCHAR(2),\r\n"
  "  PCODPEDIDO VARCHAR(10), PCODCLIENTE VARCHAR(8))\r\n"
  "AS\r\n"
  "DECLARE VARIABLE VITENS DOUBLE PRECISION;\r\n"
  "DECLARE VARIABLE VCABEC DOUBLE PRECISION;\r\n"
  "BEGIN\r\n"
  "  SELECT SUM(COALESCE(QUANTIDADE, 0) * (COALESCE(PRECOUNIT, 0) - COALESCE(DESCONTOVLR, 0))) FROM PEDIDOI\r\n"
  "   WHERE CODEMPRESA = :PCODEMPRESA AND TIPOPEDIDO = :PTIPOPEDIDO AND CODPEDIDO = :PCODPEDIDO\r\n"
  "    INTO :VITENS;\r\n"
  "  UPDATE PEDIDOC SET FLAGINTEGRACAO = '%'\r\n"
  "   WHERE CODEMPRESA = :PCODEMPRESA AND TIPOPEDIDO = :PTIPOPEDIDO AND CODPEDIDO = :PCODPEDIDO;\r\n"
  "  UPDATE PEDIDOI SET FLAGINTEGRACAO = '%'\r\n"
  "   WHERE CODEMPRESA = :PCODEMPRESA AND TIPOPEDIDO = :PTIPOPEDIDO AND CODPEDIDO = :PCODPEDIDO;\r\n"
  "  SELECT :VITENS * (1 - COALESCE(DESCONTOPERC, 0) / 100) - COALESCE(DESCONTOVLR, 0) + COALESCE(VLRACRESCIMO, 0)\r\n"
  "      FROM PEDIDOC WHERE CODEMPRESA = :PCODEMPRESA AND TIPOPEDIDO = :PTIPOPEDIDO AND CODPEDIDO = :PCODPEDIDO\r\n"
  "      INTO :VCABEC;\r\n"
  "  UPDATE PEDIDOC SET TOTALPEDIDO = :VCABEC, FLAGINTEGRACAO = ' '\r\n"
  "   WHERE CODEMPRESA = :PCODEMPRESA AND TIPOPEDIDO = :PTIPOPEDIDO AND CODPEDIDO = :PCODPEDIDO;\r\n"
  "  IF (COALESCE(VITENS, 0) = 0) THEN\r\n"
  "  BEGIN\r\n"
  "    VITENS = 1;\r\n"
  "    VCABEC = 1;\r\n"
  "  END\r\n"
  "  UPDATE PEDIDOI SET\r\n"
  "    TOTALITEM = COALESCE(QUANTIDADE, 0) * (COALESCE(PRECOUNIT, 0) - COALESCE(DESCONTOVLR, 0)),\r\n"
  "    TOTALRATEADO = COALESCE(QUANTIDADE, 0) * (COALESCE(PRECOUNIT, 0) - COALESCE(DESCONTOVLR, 0)) * :VCABEC / :VITENS,\r\n"
  "    FLAGINTEGRACAO = ' '\r\n"
  "   WHERE CODEMPRESA = :PCODEMPRESA AND TIPOPEDIDO = :PTIPOPEDIDO AND CODPEDIDO = :PCODPEDIDO;\r\n"
  "END";

const char* const kRateiaDescNfSaidI1305 =
  "CREATE OR ALTER PROCEDURE PRATEIA_DESC_NFSAIDI (PCODEMPRESA VARCHAR(2), PNUMNF VARCHAR(8), PSERIE VARCHAR(8))\r\n"
  "AS\r\n"
  "DECLARE VARIABLE VTOTALITENS DOUBLE PRECISION;\r\n"
  "DECLARE VARIABLE VDESCONTO DOUBLE PRECISION;\r\n"
  "BEGIN\r\n"
  "  SELECT SUM(COALESCE(QUANTIDADE, 0) * (COALESCE(PRECOUNIT, 0) - COALESCE(DESCONTOVLR, 0))) FROM NFSAIDI\r\n"
  "   WHERE CODEMPRESA = :PCODEMPRESA AND NUMNF = :PNUMNF AND SERIE = :PSERIE\r\n"
  "    INTO :VTOTALITENS;\r\n"
  "  SELECT COALESCE(DESCONTOVLR, 0) FROM NFSAIDC\r\n"
  "   WHERE CODEMPRESA = :PCODEMPRESA AND NUMNF = :PNUMNF AND SERIE = :PSERIE\r\n"
  "    INTO :VDESCONTO;\r\n"
  "  VTOTALITENS = COALESCE(VTOTALITENS, 0);\r\n"
  "  IF (VTOTALITENS = 0) THEN VTOTALITENS = 1;\r\n"
  "  UPDATE NFSAIDI SET\r\n"
  "    DESCRATEADO = COALESCE(:VDESCONTO, 0) * (COALESCE(QUANTIDADE, 0) * (COALESCE(PRECOUNIT, 0) - COALESCE(DESCONTOVLR, 0)))\r\n"
  "      / :VTOTALITENS\r\n"
  "   WHERE CODEMPRESA = :PCODEMPRESA AND NUMNF = :PNUMNF AND SERIE = :PSERIE;\r\n"
  "END";

// Open (1), partly paid (3) or extended (5) receivables past their due
// date.
const char* const kPossuiTituloAtraso =
  "CREATE OR ALTER PROCEDURE POSSUI_TITULO_ATRASO (COD_CLIENTE VARCHAR(8))\r\n"
  "RETURNS (TITULO_ATRASO INTEGER)\r\n"
  "AS\r\n"
  "DECLARE VARIABLE VQTDE INTEGER;\r\n"
  "BEGIN\r\n"
  "  SELECT COUNT(*) FROM DOCUREC\r\n"
  "   WHERE CODCLIENTE = :COD_CLIENTE AND SITUACAO IN ('1', '3', '5') AND DT_VENCIMENTO < CURRENT_TIMESTAMP\r\n"
  "    INTO :VQTDE;\r\n"
  "  IF (VQTDE = 0) THEN\r\n"
  "    TITULO_ATRASO = 0;\r\n"
  "  ELSE\r\n"
  "    TITULO_ATRASO = 1;\r\n"
  "  SUSPEND;\r\n"
  "END";

const char* const kPreprocessaMvGeralVazia =
  "CREATE PROCEDURE PREPROCESSA_MVGERAL (PCODEMPRESA VARCHAR(2), PCODPROD VARCHAR(6), PCODGRADE VARCHAR(4),\r\n"
  "  PDT_MOVIMENTO DATE, PTIPOAGENTE VARCHAR(1), PCODIGOAGENTE VARCHAR(10), PTIPOMOV VARCHAR(2),\r\n"
  "  PDOCUMENTO VARCHAR(10), PSEQUENCIA INTEGER, POPERACAO VARCHAR(1))\r\n"
  "AS\r\n"
  "BEGIN\r\n"
  "END";

// The installations that list sales by salesperson through the spreadsheet.
const char* const kEmpresasRelVendaViaSp[] = {"PL VARDE", "TORVA LUMEX"};

bool b13_tabela(TUtilsAtualizaBD& m, const char* tabela)
{
  return m.FVerificaExiste({}, QString::fromLatin1(tabela), tvTabela);
}

// The columns of a table an earlier step of the list makes for a module of
// its own: where the database does not have the table nothing is made up
// for it.
void b13_seHouver(TUtilsAtualizaBD& m, const char* tabela, std::initializer_list<const char*> colunas)
{
  if (b13_tabela(m, tabela)) PGaranteColunas(m, QString::fromLatin1(tabela), colunas);
}

// The table with its columns and, where it has no primary key yet, this
// release's key: a table keyed already (as the data dictionary keys it, for
// instance) keeps its key.
void b13_tabelaComChave(TUtilsAtualizaBD& m, const char* tabela, std::initializer_list<const char*> colunas,
                        const char* chave, const char* campos)
{
  const QString t = QString::fromLatin1(tabela);
  PGaranteColunas(m, t, colunas);
  if (m.FNomeChavePrimaria(t).trimmed().isEmpty())
    PGaranteChave(m, t, QString::fromLatin1(chave), QString::fromLatin1(campos));
}

// A statement whose failure is reported under its own title and passed
// over: the step goes on.
void b13_relataEPassa(TUtilsAtualizaBD& m, const QString& titulo, const std::function<void()>& corpo)
{
  try {
    corpo();
  } catch (const EErro& e) {
    try { m.PCancelaTransacao(1); } catch (const EErro&) {}
    m.PReportaErro(titulo, "Exceção: " + e.mensagem());
  }
}

qint64 b13_inteiro(TUtilsAtualizaBD& m, const QString& sql)
{
  TConsulta q(m.conexao());
  q.setSQL(sql);
  q.Open();
  return q.IsEmpty() || q.Fields(0).IsNull() ? 0 : q.Fields(0).AsLargeInt();
}

// ---- 13.02a ----

void b13_consignacao(TUtilsAtualizaBD& m)
{
  b13_tabelaComChave(m, "CONSIGNACAO",
                     {"IDCONSIGNACAO INTEIRO NN", "CODEMPRESA VARCHAR2", "TIPOAGENTE VARCHAR1", "CODIGOAGENTE VARCHAR8",
                      "DOCUMENTO VARCHAR10", "CODPROD VARCHAR6", "CODGRADE VARCHAR4", "QUANTIDADE NUMERICO",
                      "SITUACAO VARCHAR1"},
                     "PK_CONSIGNACAO", "IDCONSIGNACAO");
  m.fbAtualizaGenerator(QStringLiteral("GEN_IDCONSIGNACAO"));
  b13_tabelaComChave(m, "CONSIGNACAOLOTE",
                     {"IDCONSIGNACAOLOTE INTEIRO NN", "IDCONSIGNACAO INTEIRO", "CODLOTE VARCHAR20", "QUANTIDADE NUMERICO"},
                     "PK_CONSIGNACAOLOTE", "IDCONSIGNACAOLOTE");
  m.fbAtualizaGenerator(QStringLiteral("GEN_IDCONSIGNACAOLOTE"));
  b13_tabelaComChave(m, "MVCONSIGNACAO",
                     {"IDMVCONSIGNACAO INTEIRO NN", "IDCONSIGNACAO INTEIRO", "TIPOMOV VARCHAR2", "DATAMOVIMENTO DATA",
                      "DOCUMENTO VARCHAR10", "TIPOAGENTE VARCHAR1", "CODIGOAGENTE VARCHAR8", "QUANTIDADE NUMERICO"},
                     "PK_MVCONSIGNACAO", "IDMVCONSIGNACAO");
  m.fbAtualizaGenerator(QStringLiteral("GEN_IDMVCONSIGNACAO"));
  PGaranteColunas(m, "PARAREC", {"PREDATGERARCAIXADINHEIRO VARCHAR1 =N"});
  b13_tabelaComChave(m, "MVCONSIGNACAOLOTE",
                     {"IDMVCONSIGNACAOLOTE INTEIRO NN", "IDMVCONSIGNACAO INTEIRO", "CODLOTE VARCHAR20",
                      "QUANTIDADE NUMERICO"},
                     "PK_MVCONSIGNACAOLOTE", "IDMVCONSIGNACAOLOTE");
  m.fbAtualizaGenerator(QStringLiteral("GEN_IDMVCONSIGNACAOLOTE"));
}

void b13_parametrosNFe1302a(TUtilsAtualizaBD& m)
{
  // A database whose NF-e parameters are already kept per branch keeps that
  // key: the single-row key of this release is not made on it.
  if (!m.FVerificaExiste(QStringLiteral("CODEMPRESA"), QStringLiteral("PARANFE"), tvCampo)) {
    PGaranteColunas(m, "PARANFE", {"IDNFE CHAR1 NN"});
    PGaranteChave(m, "PARANFE", "PK_PARANFE", "IDNFE");
  }
  PGaranteColunas(m, "PARANFE",
                  {"VERSAOLAYOUT VARCHAR10", "VERSAOAPL VARCHAR10", "DIRETORIOXSD VARCHAR100", "DIRETORIOXML VARCHAR100",
                   "PORTALFISCAL VARCHAR50", "TIPOAMBIENTE VARCHAR1", "UFWS VARCHAR2", "VERSAOCABECXML VARCHAR10",
                   "VERSAODADOSCABECXML VARCHAR10", "VERSAOCANCXML VARCHAR10", "ARQUIVOLOGOTIPO VARCHAR100",
                   "VERSAOENVILOTEXML VARCHAR10", "VERSAOPROCLOTEXML VARCHAR10", "VERSAOCONSSITXML VARCHAR10",
                   "VERSAOINUTXML VARCHAR10"});
  b13_tabelaComChave(m, "COMPLNFE",
                     {"CODEMPRESA CHAR2 NN", "NUMNF CHAR8 NN", "SERIE CHAR2 NN", "STATUS VARCHAR1",
                      "CHAVEACESSO VARCHAR50", "NFEASSINADAXML BLOB50", "RECEBIMENTOXML BLOB50",
                      "RETORNOENVIOXML BLOB50", "CANCELXML BLOB50", "STATUSPROC VARCHAR10", "PROTOCOLO VARCHAR20",
                      "MOTIVOCANC VARCHAR100", "ENVIOEMAIL VARCHAR1", "SITSERVXML BLOB50", "IMPDANFE VARCHAR1"},
                     "PK_COMPLNFE", "CODEMPRESA,NUMNF,SERIE");
  b13_tabelaComChave(m, "PARANFEWS", {"UFWS CHAR2 NN", "TIPOWS CHAR1 NN", "TIPOAMB CHAR1 NN", "URLWS VARCHAR100"},
                     "PK_PARANFEWS", "UFWS,TIPOWS,TIPOAMB");
  b13_tabelaComChave(m, "PARANFEXSD",
                     {"IDNFEXSD INTEIRO NN", "TIPOARQUIVO VARCHAR3", "ORDEM INTEIRO", "NOMEARQUIVO VARCHAR50"},
                     "PK_PARANFEXSD", "IDNFEXSD");
  m.fbAtualizaGenerator(QStringLiteral("G_IDLOTENFE"), 100);
  m.fbAtualizaGenerator(QStringLiteral("G_IDINUTILIZACAONFE"));
  b13_tabelaComChave(m, "INUTILIZACAONFE",
                     {"IDINUTILIZACAONFE INTEIRO NN", "LIMITEINICIAL INTEIRO", "LIMITEFINAL INTEIRO",
                      "XMLENVIO BLOB50", "XMLRETORNO BLOB50", "STATUS VARCHAR1", "MOTIVO VARCHAR100"},
                     "PK_INUTILIZACAONFE", "IDINUTILIZACAONFE");
}

// The highest numeric quotation release code in use (those of service
// orders, "OS...", apart); a code that is not a number counts as none, as
// does a release table without codes.
qint64 b13_ultimoCodLiberaOrc(TUtilsAtualizaBD& m)
{
  if (!m.FVerificaExiste(QStringLiteral("CODORC"), QStringLiteral("LIBERAORC"), tvCampo)) return 0;
  TConsulta q(m.conexao());
  q.setSQL(QStringLiteral("SELECT MAX(CODORC) AS CODIGO FROM LIBERAORC WHERE SUBSTRING(CODORC FROM 1 FOR 2) <> 'OS'"));
  q.Open();
  if (q.IsEmpty() || q.Fields(0).IsNull()) return 0;
  bool ok = false;
  const qint64 v = q.Fields(0).AsString().trimmed().toLongLong(&ok);
  return ok ? v : 0;
}

// One quotation generator per branch, each continuing the shared numbering.
// A branch code goes into the generator's name, so only letters and digits
// are taken.
void b13_geradoresOrcPorFilial(TUtilsAtualizaBD& m)
{
  qint64 valor = 0;
  try {
    valor = b13_inteiro(m, QStringLiteral("SELECT GEN_ID(GENORC, 0) FROM RDB$DATABASE"));
  } catch (const EErro&) {
    valor = 0;
  }
  static const QRegularExpression codigo(QStringLiteral("^[0-9A-Za-z]{1,2}$"));
  for (const QString& filial : FLinhasDoPasso(m, QStringLiteral("SELECT CODEMPRESA FROM FILIAIS"), QChar('|'))) {
    if (!codigo.match(filial).hasMatch()) continue;
    m.fbAtualizaGenerator("GENORC" + filial.toUpper(), valor);
  }
}

bool b13_empresaRelVendaViaSp()
{
  const QString empresa = TSessao::get()->getNomeEmpresa();
  for (const char* n : kEmpresasRelVendaViaSp)
    if (empresa == QLatin1String(n)) return true;
  return false;
}

// ---- 13.05 ----

void b13_geradorMaiorId(TUtilsAtualizaBD& m, const char* gerador, const char* tabela, const char* campo)
{
  const QString g = QString::fromLatin1(gerador);
  m.fbAtualizaGenerator(g);
  // The deliveries' tables belong to their module: without them there is
  // nothing to align.
  if (!b13_tabela(m, tabela)) return;
  b13_relataEPassa(m, "fbAtualizaEstruturaIndex GEN: " + g + "  CAMP:", [&] {
    const qint64 maior = b13_inteiro(m, "SELECT MAX(" + QString::fromLatin1(campo) + ") FROM " + QString::fromLatin1(tabela));
    PExecutaNaTransacao(m, "SET GENERATOR " + g + " TO " + QString::number(maior));
  });
}

void b13_chaveRelatorp(TAtualizaBaseDados& m)
{
  const QString chave = QStringLiteral("SISTEMA,OPCAOMENU,CONFIGLOCAL");
  // The old key is dropped; a database without it gets the failure in its
  // list of errors, and one keyed already by this release keeps its key.
  if (!(m.FVerificaExiste(QStringLiteral("PK_RELATORP"), QStringLiteral("RELATORP"), tvConstraint) &&
        m.FChavePrimariaMesmosCampos(QStringLiteral("PK_RELATORP"), chave)))
    b13_relataEPassa(m, QStringLiteral("fbAtualizaEstruturaIndex TAB: RELATORP  CAMP:"), [&] {
      PExecutaNaTransacao(m, QStringLiteral("ALTER TABLE RELATORP DROP CONSTRAINT PK_RELATORP"));
    });
  if (m.catalogoRetido()) m.PRetemCatalogo();
  // The rows already there get a blank menu option before it is required.
  if (!m.FVerificaExiste(QStringLiteral("OPCAOMENU"), QStringLiteral("RELATORP"), tvCampo)) {
    PGaranteColunas(m, "RELATORP", {"OPCAOMENU VARCHAR30 = "});
    m.fbAtualizaDados(QStringLiteral("A"), QStringLiteral("RELATORP"), QStringLiteral("OPCAOMENU = ' '"),
                      QStringLiteral("OPCAOMENU IS NULL"));
  }
  PGaranteColunas(m, "RELATORP", {"OPCAOMENU VARCHAR30 NN = "});
  PGaranteChave(m, "RELATORP", "PK_RELATORP", chave);
}

void b13_chaveDocAgrupados(TAtualizaBaseDados& m)
{
  const QString chave = QStringLiteral("CODEMPRESA,CODCLIENTE,CODDOCTO,DOC_GERADO,TIPODOCTO");
  const QString atual = m.FNomeChavePrimaria(QStringLiteral("DOCAGRUPADOS")).trimmed();
  if (!atual.isEmpty() && !(atual == QLatin1String("PK_DOCAGRUPADOS") && m.FChavePrimariaMesmosCampos(atual, chave)))
    m.PExcluiConstraint(QStringLiteral("DOCAGRUPADOS"), atual);
  PGaranteChave(m, "DOCAGRUPADOS", "PK_DOCAGRUPADOS", chave);
}

// ---- 13.08 ----

// The NF-e parameters of the single row become the parameters of branch
// "00": only that row changes its key; a row already keyed by a branch keeps
// its code.
void b13_paraNFePorFilial(TUtilsAtualizaBD& m)
{
  const QString titulo = QStringLiteral("pAtualizaScript1308/PAlterarParaNFE TAB: PARANFE");
  // Written down as under way before the column is renamed: a run cut short
  // after the rename (CODEMPRESA then exists) still retypes it and rekeys
  // the row of branch "1" when run again.
  const QString andamento = QStringLiteral("CODEMPRESA|PARANFE");
  if (!estados_atualizacao::FEmAndamento(m.conexao(), andamento))
    estados_atualizacao::PMarcaEmAndamento(m.conexao(), andamento);
  if (m.FVerificaExiste(QStringLiteral("PK_PARANFE"), QStringLiteral("PARANFE"), tvConstraint))
    m.PExecutaSQL(QStringLiteral("ALTER TABLE PARANFE DROP CONSTRAINT PK_PARANFE"), titulo, true);
  if (m.FVerificaExiste(QStringLiteral("IDNFE"), QStringLiteral("PARANFE"), tvCampo))
    m.PExecutaSQL(QStringLiteral("ALTER TABLE PARANFE ALTER COLUMN IDNFE TO CODEMPRESA"), titulo, true);
  if (m.catalogoRetido()) m.PRetemCatalogo();
  if (m.FDominioCampo(QStringLiteral("PARANFE"), QStringLiteral("CODEMPRESA")).trimmed().toUpper() !=
      QLatin1String("CHAR2"))
    m.PExecutaSQL(QStringLiteral("ALTER TABLE PARANFE ALTER COLUMN CODEMPRESA TYPE CHAR2"), titulo, true);
  if (m.catalogoRetido()) m.PRetemCatalogo();
  try {
    TConsulta q(m.conexao());
    q.setSQL(QStringLiteral("UPDATE PARANFE SET CODEMPRESA = :NOVA WHERE TRIM(CODEMPRESA) = :ANTIGA"));
    q.ParamByName(QStringLiteral("NOVA")).setAsString(QStringLiteral("00"));
    q.ParamByName(QStringLiteral("ANTIGA")).setAsString(QStringLiteral("1"));
    m.PIniciaTransacao(1);
    q.ExecSQL();
    m.PConfirmaTransacao(1);
  } catch (const EErro& e) {
    try { m.PCancelaTransacao(1); } catch (const EErro&) {}
    m.PReportaErro(titulo, "Exceção: " + e.mensagem());
    throw;
  }
  PGaranteColunas(m, "PARANFE", {"CODEMPRESA CHAR2 NN"});
  PGaranteChave(m, "PARANFE", "PK_PARANFE", "CODEMPRESA");
  estados_atualizacao::PEncerraAndamento(m.conexao(), andamento);
}

// Consumed freight is settled by the removal branch, which starts as the
// freight's own branch.
void b13_freteConsumido(TUtilsAtualizaBD& m)
{
  b13_seHouver(m, "PARAMENTREGA",
               {"ENTREGAITENSOUTRAFILIAL VARCHAR1 =N", "TRANSFERESTOQENTREGOUTREMPRESA VARCHAR1 =N"});
  b13_seHouver(m, "ENTREGAI", {"CODEMPRESABAIXA VARCHAR2"});
  if (!b13_tabela(m, "FRETECONSUMIDO")) return;
  if (!m.FVerificaExiste(QStringLiteral("CODEMPRESABAIXA"), QStringLiteral("FRETECONSUMIDO"), tvCampo)) {
    const QString titulo = QStringLiteral("pAtualizaScript1308/PAlterarFreteConsumido TAB:FRETECONSUMIDO");
    if (m.FVerificaExiste(QStringLiteral("PK_FRETECONSUMIDO"), QStringLiteral("FRETECONSUMIDO"), tvConstraint))
      m.PExecutaSQL(QStringLiteral("ALTER TABLE FRETECONSUMIDO DROP CONSTRAINT PK_FRETECONSUMIDO"), titulo, true);
    if (m.catalogoRetido()) m.PRetemCatalogo();
    PGaranteColunas(m, "FRETECONSUMIDO", {"CODEMPRESABAIXA CHAR2"});
    m.fbAtualizaDados(QStringLiteral("A"), QStringLiteral("FRETECONSUMIDO"), QStringLiteral("CODEMPRESABAIXA = CODEMPRESA"),
                      QStringLiteral("CODEMPRESABAIXA IS NULL"));
    m.fbAtualizaNotNull(QStringLiteral("FRETECONSUMIDO"), QStringLiteral("CODEMPRESABAIXA"), QStringLiteral("NOT NULL"));
    if (m.FVerificaExiste(QStringLiteral("CODEMPRESA"), QStringLiteral("FRETECONSUMIDO"), tvCampo))
      m.fbAtualizaNotNull(QStringLiteral("FRETECONSUMIDO"), QStringLiteral("CODEMPRESA"), QString());
  }
  PGaranteChave(m, "FRETECONSUMIDO", "PK_FRETECONSUMIDO", "IDFRETECONSUMIDO,CODEMPRESABAIXA");
}

// The item's branch starts as the transport's own, once: a column there
// already keeps its values. Written down as under way before the column is
// added, so that a run cut short before the fill fills it when run again.
void b13_transporteItens(TUtilsAtualizaBD& m)
{
  if (!b13_tabela(m, "TRANSPORTEI")) return;
  const QString andamento = QStringLiteral("CODEMPRESAITEM|TRANSPORTEI");
  const bool retoma = estados_atualizacao::FEmAndamento(m.conexao(), andamento);
  if (!retoma && m.FVerificaExiste(QStringLiteral("CODEMPRESAITEM"), QStringLiteral("TRANSPORTEI"), tvCampo)) return;
  if (!retoma) estados_atualizacao::PMarcaEmAndamento(m.conexao(), andamento);
  PGaranteColunas(m, "TRANSPORTEI", {"CODEMPRESAITEM VARCHAR2"});
  b13_relataEPassa(m, QStringLiteral("fbAtualizaEstruturaIndex TAB: TRANSPORTEI  CAMP:"), [&] {
    PExecutaNaTransacao(m, QStringLiteral("UPDATE TRANSPORTEI SET CODEMPRESAITEM = CODEMPRESA "));
    estados_atualizacao::PEncerraAndamento(m.conexao(), andamento);
  });
}

} // namespace

void PCriaPreprocessaMvGeralVazia(TUtilsAtualizaBD& m)
{
  if (!m.FVerificaExiste(QStringLiteral("PREPROCESSA_MVGERAL"), {}, tvProcedure))
    m.PExecutaSQL(QString::fromLatin1(kPreprocessaMvGeralVazia), QStringLiteral("PCriaPreprocessaMvGeralVazia"), false);
}

void pAtualizaScript1302a(TAtualizaBaseDados& m, const QString&, bool)
{
  b13_consignacao(m);
  m.fbAtualizaTrigger(QStringLiteral("LOTEMOVBAIXA"), QStringLiteral("LOTEMOVBAIXA_AU0"), ttExcluir, {});
  m.fbAtualizaTrigger(QStringLiteral("LOTEMOVBAIXA"), QStringLiteral("LOTEMOVBAIXA_AI0"), ttAfterInsert,
                      QString::fromLatin1(kLoteMovBaixaAi0));
  m.fbAtualizaTrigger(QStringLiteral("LOTEMOVBAIXA"), QStringLiteral("LOTEMOVBAIXA_AD0"), ttAfterDelete,
                      QString::fromLatin1(kLoteMovBaixaAd0));
  PGaranteColunas(m, "GREL_QUERY_CAMPOS", {"TOTALIZA VARCHAR1 =N"});
  PGaranteColunas(m, "PARANF", {"ALTERACOMPONENTESKIT VARCHAR1 =S", "IMPORTCOMPITENS VARCHAR1 =N"});
  PGaranteColunas(m, "PARAORC", {"PRECOKIT INTEIRO =0"});
  // The quotation parameters have their one row.
  m.fbAtualizaDados(QStringLiteral("I"), QStringLiteral("PARAORC"), QStringLiteral("PRECOKIT"),
                    QStringLiteral("SELECT 0 FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM PARAORC)"));
  b13_seHouver(m, "PARAMENTREGA",
               {"QTDVIASTIPO_R INTEIRO =0", "QTDVIASTIPO_L INTEIRO =0", "QTDVIASTIPO_C INTEIRO =0",
                "QTDVIASTIPO_E INTEIRO =0", "QTDVIASTIPO_S INTEIRO =0", "QTDVIASTIPO_D INTEIRO =0",
                "QTDVIASOBSCOMPRA INTEIRO =0", "IMPRIMESALDOESTOQUE VARCHAR1", "INCLUIITEMDETROCA VARCHAR1 =N",
                "IMPRIMEFABRICANTE VARCHAR1 =N"});
  // The cross-settlement keeps CRUZCONTA as it stands.
  b13_tabelaComChave(m, "CRUZCONTA",
                     {"CODCRUZCONTA INTEIRO NN", "PAGREC VARCHAR1 NN", "DATAMOV DATA", "ORIGEMDESTINO VARCHAR1 NN",
                      "CODEMPRESA VARCHAR2 NN", "TIPODOCTO VARCHAR2 NN", "CODDOCTO VARCHAR15 NN",
                      "CODAGENTE VARCHAR8 NN", "NUMORD VARCHAR12 NN"},
                     "PK_CRUZCONTA", "CODCRUZCONTA,ORIGEMDESTINO,TIPODOCTO,CODDOCTO,CODAGENTE,CODEMPRESA");
  PGaranteIndice(m, "CRUZCONTA_IDX1", "CRUZCONTA", "CODEMPRESA,PAGREC,TIPODOCTO,CODAGENTE,CODDOCTO,NUMORD");
  PGaranteIndice(m, "CRUZCONTA_IDX2", "CRUZCONTA", "DATAMOV,CODAGENTE,CODDOCTO");
  PGaranteColunas(m, "COMPCLIE", {"ENDERECONFE VARCHAR60", "NUMERONFE VARCHAR5", "COMPLEMENTONFE VARCHAR60"});
  PGaranteColunas(m, "FILIAIS", {"NUMERO VARCHAR5", "COMPLEMENTO VARCHAR60", "CODCNAE VARCHAR7"});
  PGaranteColunas(m, "PARAFAT", {"PESOPORNOTA INTEIRO =0"});
  b13_tabelaComChave(m, "CLASTIPOSERVICO", {"CODTIPOSERVICO VARCHAR6 NN", "DESCRICAO VARCHAR60"},
                     "PK_CLASTIPOSERVICO", "CODTIPOSERVICO");
  b13_tabelaComChave(m, "TIPOSERVICOPRODUTO", {"CODPROD VARCHAR6 NN", "CODTIPOSERVICO VARCHAR6 NN"},
                     "PK_TIPOSERVICOPRODUTO", "CODPROD,CODTIPOSERVICO");
  PGaranteColunas(m, "NFSAIDI",
                  {"PERCRATEIOITEM NUMERICO", "TOTDESCITEM NUMERICO", "VLRBASEICMS NUMERICO", "VLRBASEICMSST NUMERICO",
                   "VLRICMS NUMERICO", "VLRICMSST NUMERICO", "TOTALRATEADO NUMERICO"});
  b13_tabelaComChave(m, "TRANSPNF",
                     {"CODEMPRESA VARCHAR2 NN", "NUMNF VARCHAR8 NN", "SERIE VARCHAR2 NN", "CODTRANSP VARCHAR4",
                      "QTDVOLUMES NUMERICO", "PESOBRUTO NUMERICO", "PESOLIQ NUMERICO", "ESPECIE VARCHAR20",
                      "MARCAVOLUME VARCHAR40", "NUMERACAOVOLUME VARCHAR40", "NUMEROLACRE VARCHAR40", "PLACA VARCHAR7"},
                     "PK_TRANSPNF", "CODEMPRESA,NUMNF,SERIE");
  PGaranteColunas(m, "VEICULOS", {"RNTC VARCHAR20"});
  PGaranteColunas(m, "TRANSPT", {"TRANSPORTEPROPRIO VARCHAR1 =N"});
  PGaranteColunas(m, "PARAMSPED",
                  {"CODEMPRESA VARCHAR2 NN", "MODELOARQ VARCHAR1", "GRAVABASE VARCHAR1", "PRODSEMMOV VARCHAR1",
                   "INCECF VARCHAR1", "ITEMPORT VARCHAR1", "DESCPISCOFINS VARCHAR1", "ENVBASEICMRET VARCHAR1",
                   "VERIFICATIPOCLI VARCHAR1", "ENVDADOSTRANSP VARCHAR1", "ENVLIVFISC VARCHAR1", "GERAC050 VARCHAR1",
                   "REGINVENTARIO VARCHAR1", "GERAREGE020 VARCHAR1", "GERAPISCOFINSENTRADA VARCHAR1",
                   "REDUCAOZ VARCHAR1", "PERCCSLL NUMERICO", "PERCIRRF NUMERICO", "PERCCOFINS NUMERICO",
                   "PERCPIS NUMERICO", "PERCCOFINSENT NUMERICO", "PERCPISENT NUMERICO", "DATAINVENTARIO VARCHAR1",
                   "BASEPISCOFINSITENSCOMALIQUOTA VARCHAR1", "CAMINHO VARCHAR100"});
  b13_seHouver(m, "PARACONTENT",
               {"ASSINATURA01 VARCHAR20", "ASSINATURA02 VARCHAR20", "ASSINATURA03 VARCHAR20", "ASSINATURA04 VARCHAR20",
                "IMPRIMIR80COL VARCHAR1 =N", "QUEBRAPAGINAROTA VARCHAR1 =S", "INCLUIRCAMPOSASSINAT VARCHAR1 =N",
                "ASSINATURAPORROTA VARCHAR1 =N"});
  m.fbAtualizaTrigger(QStringLiteral("COMPCLIE"), QStringLiteral("COMPCLIE_AI0"), ttAfterInsert,
                      QString::fromLatin1(kCompClie1302a));
  m.fbAtualizaTrigger(QStringLiteral("COMPCLIE"), QStringLiteral("COMPCLIE_AU0"), ttAfterUpdate,
                      QString::fromLatin1(kCompClie1302a));
  b13_parametrosNFe1302a(m);
  PGaranteColunas(m, "PARAFAT", {"SENHACLIENTEATRASOFINAL VARCHAR1 =N"});
  PGaranteColunas(m, "PARAVEN2",
                  {"IMPPEDBUSCARRAV VARCHAR1 =N", "CAMINHOPEDBUSCARRAV VARCHAR250", "RELVENDAVENDVIASP VARCHAR1 =N"});
  if (b13_empresaRelVendaViaSp())
    m.fbAtualizaDados(QStringLiteral("A"), QStringLiteral("PARAVEN2"), QStringLiteral("RELVENDAVENDVIASP = 'S'"), {});
  // Made once: where it cannot be made (it exists already, for one) the step
  // goes on without a word.
  if (!m.FVerificaExiste(QStringLiteral("IMPORTACAOORCAMENTO"), {}, tvExcecao))
    PExecutaSemRelatar(m, "CREATE EXCEPTION IMPORTACAOORCAMENTO " +
                            TUtilsAtualizaBD::QuotedStr(QString::fromUtf8(
                              "Este orçamento não pode ser importado, pois já foi finalizado por outro Pdv.")));
  m.fbAtualizaTrigger(QStringLiteral("PEDIDOC"), QStringLiteral("IMPORTAORCAMENTO_BI0"), ttBeforeInsert,
                      QString::fromLatin1(kImportaOrcamento1302a));
  PGaranteColunas(m, "PARABAN", {"TIPOSENHAESTORNO VARCHAR1 =A"});
  PGaranteColunas(m, "PARATLM", {"UTILIZADAV VARCHAR1 =N"});
  PGaranteColunas(m, "ORCCABE", {"NUMLIBERACAO VARCHAR8"});
  m.fbAtualizaGenerator(QStringLiteral("GENLIBERAORC"), b13_ultimoCodLiberaOrc(m));
  b13_geradoresOrcPorFilial(m);
  PGaranteColunas(m, "NFSAIDC", {"NUMORDCTB VARCHAR12"});
  PGaranteColunas(m, "CLIENTECONTATOS", {"EMAIL VARCHAR60"});
  for (const char* t : {"PARACORAL", "PARALAZZUMIX", "PARABRASIMIX"})
    b13_seHouver(m, t,
                 {"ADCUS450 NUMERICO =0", "ADVEN450 NUMERICO =0", "ADCUS900 NUMERICO =0", "ADVEN900 NUMERICO =0"});
  b13_tabelaComChave(m, "PRODUTODETALHE", {"CODPROD CHAR6 NN", "CONTROLERECEITUARIO VARCHAR1 =N"},
                     "PK_PRODUTODETALHE", "CODPROD");
  PGaranteColunas(m, "PARAFAT", {"CONTROLERECEITUARIO VARCHAR1 =N"});
  b13_tabelaComChave(m, "PEDIDOIRECEITUARIO",
                     {"CODEMPRESA CHAR2 NN", "TIPOPEDIDO CHAR2 NN", "CODPEDIDO CHAR8 NN", "CODPROD CHAR6 NN",
                      "CODGRADE CHAR4 NN", "NUMRECEITUARIO VARCHAR10 NN"},
                     "PK_PEDIDOIRECEITUARIO", "CODEMPRESA,TIPOPEDIDO,CODPEDIDO,CODPROD,CODGRADE");
  PGaranteColunas(m, "ORCCABE", {"ORCENVIADO VARCHAR1 =N", "NOMEMAQUINA VARCHAR40"});
}

void pAtualizaScript1305(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "PARAWEB",
                  {"PRECOPARCELA VARCHAR1", "SERVOPERECF VARCHAR1", "SERVPACOTEDADOS VARCHAR100",
                   "GRUPOPRODMODEM VARCHAR30", "SERVCLAROPOC VARCHAR20"});
  PGaranteColunas(m, "PARAPDV", {"UTILIZADAV VARCHAR1 =N"});
  PGaranteColunas(m, "NFENTRC", {"DT_CONHECFRETE DATA", "PLACAVEICULO VARCHAR7"});
  PGaranteColunas(m, "PARAREC", {"CONTACXTROCO VARCHAR7"});
  PGaranteColunas(m, "PARAPAG", {"MANTEROBSERVACAODOCTO VARCHAR1 =N"});
  PGaranteColunas(m, "PARAMECF", {"GERARECEBERFARMACIAPOP VARCHAR1 =N", "CONTROLADOACOESENTIDADES VARCHAR1 =N"});
  PGaranteColunas(m, "PARACAD", {"CONFIGIMPRESSORAPORFILIAL VARCHAR1 =N"});
  PGaranteColunas(m, "PARATLM", {"ALTERAEXCLUIPRODCONFTRANSF VARCHAR1 =N"});
  PGaranteColunas(m, "CONDPAG", {"VENCERNODIA INTEIRO", "CARENCIA INTEIRO", "NUMPARCELAS INTEIRO"});
  PGaranteColunas(m, "PEDIDOC", {"FLAGINTEGRACAO VARCHAR1"});
  PGaranteColunas(m, "PEDIDOI", {"FLAGINTEGRACAO VARCHAR1"});
  b13_relataEPassa(m, QStringLiteral("fbAtualizaEstruturaIndex TAB: PTOTALIZA_PEDIDOCI  CAMP:"),
                   [&] { PExecutaNaTransacao(m, QString::fromLatin1(kTotalizaPedidoCi)); });
  b13_relataEPassa(m, QStringLiteral("fbAtualizaEstruturaIndex TAB: PRATEIA_DESC_NFSAIDI  CAMP:"),
                   [&] { PExecutaNaTransacao(m, QString::fromLatin1(kRateiaDescNfSaidI1305)); });
  if (m.catalogoRetido()) m.PRetemCatalogo();
  PGaranteColunas(m, "PARAVEN2", {"BAIXAESTOQUEKITEMGARANTIA VARCHAR1 =S"});
  PGaranteColunas(m, "PARAORC", {"ATUALIZAPCOVENDAAOALTERAR VARCHAR1 =N"});
  PGaranteColunas(m, "CADUSUA", {"ALTERADESCPRODORC VARCHAR1 =S"});
  PGaranteColunas(m, "DOCUREC", {"DESCFINANC NUMERICO =0"});
  PGaranteColunas(m, "MOVIBAN", {"ORIGEM INTEIRO"});
  PGaranteColunas(m, "PARAWEB", {"SERVPORTABILIDADE VARCHAR6 =ST0075", "TIPOVENDASERVTIM VARCHAR4"});
  b13_geradorMaiorId(m, "GEN_ID_ENTREGA_C", "ENTREGAC", "IDENTREGAC");
  b13_geradorMaiorId(m, "GEN_ID_ENTREGA_I", "ENTREGAI", "IDENTREGAI");
  PGaranteColunas(m, "PARAPDV", {"USAVENDEDORCADUSUARIO VARCHAR1 =N"});
  PGaranteIndice(m, "COMPLNFE_IDX1", "COMPLNFE", "STATUS");
  PGaranteColunas(m, "PARABAN", {"GRAVADESPESASBANCARIAS VARCHAR1 =S", "GERAMOVIBANDESPBANCARIA INTEIRO =0"});
  PGaranteColunas(m, "PARACAD", {"USARVENDEDORCLIENTE VARCHAR1 =N", "CONVENIOFARMACIA VARCHAR4"});
  PGaranteColunas(m, "PARAWEB2", {"EXIBECLAROTESTE VARCHAR1 =N"});
  b13_tabelaComChave(m, "MEUMENU",
                     {"USUARIO VARCHAR10 NN", "SISTEMAC VARCHAR3 NN", "OPCAOMENU VARCHAR8 NN", "EXTENSO VARCHAR60"},
                     "PK_MEUMENU", "USUARIO,SISTEMAC,OPCAOMENU");
  m.fbAtualizaTrigger(QStringLiteral("COMPCLIE"), QStringLiteral("COMPCLIE_AI0"), ttAfterInsert,
                      QString::fromLatin1(kCompClie1305));
  m.fbAtualizaTrigger(QStringLiteral("COMPCLIE"), QStringLiteral("COMPCLIE_AU0"), ttAfterUpdate,
                      QString::fromLatin1(kCompClie1305));
  PGaranteColunas(m, "NFENTRI", {"DATAREAJUSTEPRECO DATA"});
  PGaranteColunas(m, "PARAREC", {"GERARDOCLIQPARC VARCHAR1 =N"});
  b13_chaveRelatorp(m);
  m.fbAtualizaEstruturaDominio(QStringLiteral("VARCHAR500"), QStringLiteral("VARCHAR(500)"));
  PGaranteColunas(m, "PARAFAT", {"PRAZOSSEMPARCELAS VARCHAR500"});
  m.fbAtualizaTrigger(QStringLiteral("NFENTRC"), QStringLiteral("NFENTRC_BI_DT_CONHECFRETE"), ttBeforeInsert,
                      QString::fromLatin1(kNfEntrcDtConhecFrete));
  b13_relataEPassa(m, QStringLiteral("fbAtualizaEstruturaIndex TAB: NFENTRC  CAMP:"), [&] {
    PExecutaNaTransacao(m, QStringLiteral("UPDATE NFENTRC SET NFENTRC.DT_CONHECFRETE = NFENTRC.DT_EMISSAO "
                                  "WHERE NFENTRC.DT_CONHECFRETE IS NULL"));
  });
  b13_chaveDocAgrupados(m);
  PGaranteColunas(m, "PARAPAG", {"IMPRIMIROBSRECIBO VARCHAR1 =N"});
  m.fbAtualizaGenerator(QStringLiteral("G_ORDEMINTEG"));
  PGaranteColunas(m, "PLANOSFINANC",
                  {"COEFICIENTEMAIS125 NUMERICO", "COEFICIENTEMAIS130 NUMERICO", "COEFICIENTEMAIS135 NUMERICO",
                   "COEFICIENTEMAIS140 NUMERICO", "COEFICIENTEMAIS145 NUMERICO", "COEFICIENTEMAIS150 NUMERICO"});
}

void pAtualizaScript1308(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "PARANF", {"SOMARFRETECIFTOTALNF CHAR1 =N"});
  PGaranteColunas(m, "TIPOVENDA", {"ACRESCIMOPERC NUMERICO =0"});
  PGaranteColunas(m, "PARATLM", {"TIPODAV INTEIRO =0"});
  PGaranteColunas(m, "PARAVEN2", {"ALTERAPRECOESPECIAL VARCHAR1 =N"});
  if (!m.FVerificaExiste(QStringLiteral("CODEMPRESA"), QStringLiteral("PARANFE"), tvCampo) ||
      estados_atualizacao::FEmAndamento(m.conexao(), QStringLiteral("CODEMPRESA|PARANFE")))
    b13_paraNFePorFilial(m);
  b13_freteConsumido(m);
  PGaranteColunas(m, "PARANF", {"CALCBASEICMSIMPORTACAO INTEIRO =0"});
  PGaranteColunas(m, "COMPLNFE", {"NUMNFORIGCOMPL VARCHAR8"});
  PGaranteColunas(m, "OCCABEC", {"PRAZO6 NUMERICO =0", "PRAZO7 NUMERICO =0"});
  PGaranteColunas(m, "PARATLM",
                  {"COMISSAOPADRAO NUMERICO =0", "PERCENTUALPERDA_DESC NUMERICO =0", "PERCENTUALPERDA_EXCE NUMERICO =0",
                   "PRAZOMAXIMO NUMERICO =0", "PRAZOMAXCOB NUMERICO =0"});
  m.fbAtualizaGenerator(QStringLiteral("G_RELATUALIZPRECOECF"));
  b13_tabelaComChave(m, "ATUALIZPRECOECF", {"CODPROD CHAR6", "DTULTATUALIZ DATA", "ULTPRECO NUMERICO =0"},
                     "PK_ATUALIZPRECOECF", "CODPROD");
  b13_tabelaComChave(m, "RELATUALIZPRECOECF", {"IDREL INTEIRO NN", "DATAATUALIZ DATA"}, "PK_RELATUALIZPRECOECF", "IDREL");
  b13_tabelaComChave(m, "PRODATUALIZPRECOECF", {"IDREL INTEIRO NN", "CODPROD CHAR6"}, "PK_PRODATUALIZPRECOECF",
                     "IDREL,CODPROD");
  PGaranteColunas(m, "PARACAD",
                  {"CAMPOLIVRENF5 VARCHAR12", "CAMPOLIVRENF6 VARCHAR12", "CAMPOLIVRENF7 VARCHAR12",
                   "CAMPOLIVRENF8 VARCHAR12", "CAMPOLIVRENF9 VARCHAR12", "USARDESCMAXPROD VARCHAR1 =N"});
  PGaranteColunas(m, "NFSAIDC",
                  {"CAMPOLIVRE5 NUMERICO =0", "CAMPOLIVRE6 NUMERICO =0", "CAMPOLIVRE7 NUMERICO =0",
                   "CAMPOLIVRE8 NUMERICO =0", "CAMPOLIVRE9 DATA"});
  PGaranteColunas(m, "PARANF", {"GERARFINANCEIROEMOUTRAFILIAL VARCHAR1 =N"});
  PGaranteColunas(m, "PARAFAT", {"USARTROCA VARCHAR1 =N"});
  PGaranteColunas(m, "PARAMSPED", {"ARREDONDARECF VARCHAR1 =N"});
  // The users' fingerprint templates: binary, and kept out of the reports'
  // view of the users (see FColunaSecretaDaTabela).
  PGaranteColunas(m, "CADUSUA", {"DIGITAL1 BLOBBINARIO", "DIGITAL2 BLOBBINARIO", "DIGITAL3 BLOBBINARIO"});
  PGaranteColunas(m, "REDUCAOZ_C", {"MAPARESUMO INTEIRO"});
  PGaranteIndice(m, "IDX_MAPARESUMO", "REDUCAOZ_C", "MAPARESUMO");
  PGaranteColunas(m, "PARAVEN2", {"CONTACXAENTREC VARCHAR7"});
  PGaranteColunas(m, "PARAREC", {"PERMITELIQDATAINFEMISSAO VARCHAR1 =N"});
  PGaranteColunas(m, "PARAPAG", {"PERMITELIQDATAINFEMISSAO VARCHAR1 =N"});
  PGaranteColunas(m, "NFENTRC", {"DESCONTOABATEICMS VARCHAR1 =S"});
  PGaranteColunas(m, "COMPLNFE", {"MOTIVOCANC VARCHAR250"});
  b13_transporteItens(m);
  PGaranteColunas(m, "NFENTRCMAT", {"DESCONTOABATEICMS VARCHAR1 =S"});
  PGaranteColunas(m, "PARANFE",
                  {"IMPDANFEDIRETO VARCHAR1 =N", "ENVIOPDF VARCHAR1 =N", "IMPHORASAIDA VARCHAR1 =S",
                   "DESCPADRAOESPECIE VARCHAR30", "DESCPADRAOMARCA VARCHAR30"});
  b13_tabelaComChave(m, "FILIAISEMAIL", {"CODEMPRESA CHAR2 NN", "CODEMAIL INTEIRO NN", "EMAIL VARCHAR50"},
                     "PK_FILIAISEMAIL", "CODEMPRESA,CODEMAIL");
  PGaranteColunas(m, "CLIENTECONTATOS", {"ENVIAREMAILNFE VARCHAR1 =N"});
  PGaranteColunas(m, "PARANF", {"TRATACLIENTEATRASONFAVISTA VARCHAR1 =N"});
  b13_seHouver(m, "LOGCE", {"CODEMPRESA VARCHAR2", "CODEMPRESADOC VARCHAR2"});
  PGaranteColunas(m, "MATERIAIS", {"CODPROD VARCHAR6"});
  b13_seHouver(m, "PARAMENTREGA", {"UNIDADECAMINHAO VARCHAR6 =CM"});
  m.PConfirmaTransacao(1);
  b13_relataEPassa(m, QStringLiteral("fbAtualizaEstruturaIndex PROC: POSSUI_TITULO_ATRASO  CAMP:"),
                   [&] { PExecutaNaTransacao(m, QString::fromLatin1(kPossuiTituloAtraso)); });
  if (m.catalogoRetido()) m.PRetemCatalogo();
  PGaranteColunas(m, "PARALIV",
                  {"GRUEQECF VARCHAR3", "SGRUEQECF VARCHAR3", "TPINFEQECF VARCHAR1 =2", "IDARQEQECF VARCHAR1 =1",
                   "CMPLIVREQECF VARCHAR1 =1"});
  PGaranteColunas(m, "PARANF", {"PERMITEVENCTOFRETEEMBRANCO VARCHAR1 =N"});
  m.fbAtualizaTrigger(QStringLiteral("MVGERAL"), QStringLiteral("MVGERAL_AU0"), ttAfterUpdate,
                      QString::fromLatin1(kMvGeralAu0));
  PGaranteColunas(m, "PARAMECF", {"CREDITOTROCOCHEQUE CHAR1 =T", "TIPOOPERPEDORIGINAL VARCHAR3"});
  b13_tabelaComChave(m, "SALDOCOMISSAO",
                     {"CODVENDEDOR CHAR4", "DATAVENDA DATA NN", "VLRVENDA NUMERICO", "SALDODEBCRED NUMERICO"},
                     "PK_SALDOCOMISSAO", "CODVENDEDOR,DATAVENDA");
  PGaranteColunas(m, "PARACAD", {"CODEMPRESAPROD VARCHAR1 =N"});
  PGaranteColunas(m, "PARANFE", {"IMPDESCPRODGRADECOMPL VARCHAR1 =N"});
  PGaranteColunas(m, "GRADE", {"DESCGRADECOMPLETA VARCHAR50"});
  PGaranteColunas(m, "SUBGRADE", {"DESCSUBGRADECOMPLETA VARCHAR50"});
}

void PRegistraPassosBanco1302(TRegistroPassosAnteriores& r)
{
  for (const auto& [posicao, rotina] :
       {std::pair{93, &pAtualizaScript1302a}, std::pair{94, &pAtualizaScript1305}, std::pair{96, &pAtualizaScript1308}})
    r.adiciona(TMomentoPasso::Passos, posicao, QString::fromUtf8(FListaAnterior()[posicao - 1].nome), true, rotina);
}

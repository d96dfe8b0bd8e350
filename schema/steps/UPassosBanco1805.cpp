#include "schema/steps/UPassosBanco1805.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/steps/UApoioPassos17.h"
#include "schema/steps/UColunasPasso.h"
#include "schema/steps/UListaAnterior.h"
#include "schema/steps/UParametrosNFe.h"
#include "schema/steps/UPassosBanco1603.h"
#include <QDateTime>
#include <QRegularExpression>

namespace {

QString b1805_host(const char* chave)
{
  const QString h = FHostsServicosNFe().value(QString::fromLatin1(chave));
  if (h.isEmpty()) throw EErro("Endereço de serviço não configurado: " + QString::fromLatin1(chave));
  return h;
}

bool b1805_tabela(TUtilsAtualizaBD& m, const QString& tabela) { return m.FVerificaExiste({}, tabela, tvTabela); }

bool b1805_colunas(TUtilsAtualizaBD& m, const QString& tabela, const QStringList& campos)
{
  if (!b1805_tabela(m, tabela)) return false;
  for (const QString& c : campos)
    if (!m.FVerificaExiste(c, tabela, tvCampo)) return false;
  return true;
}

// A key dropped and made again over the same columns, each under the title
// of its own.
TComandoTitulado b1805_largaChave(const QString& tabela, const QString& nome)
{
  return {"ALTER TABLE " + tabela + " DROP CONSTRAINT " + nome, "Script 18.05: DROP PK_" + tabela};
}
TComandoTitulado b1805_refazChave(const QString& tabela, const QString& nome, const QString& campos)
{
  return {"ALTER TABLE " + tabela + " ADD CONSTRAINT " + nome + " PRIMARY KEY (" + campos + ")",
          "fbAtualizaEstruturaConstraint TAB:" + tabela + " CONST:" + nome};
}

// The column to the wider domain (the dictionary's, where it defines the
// column). The engine does not retype a column of a key, so the table's key
// is dropped, the column retyped and the same key made again, in one
// transaction: a failure leaves the table as it was, key included.
void b1805_retipa(TUtilsAtualizaBD& m, const QString& tabela, const QString& campo, const QString& dominioPedido,
                  const QString& titulo)
{
  if (!m.FVerificaExiste(campo, tabela, tvCampo)) return;
  const QString dominio = m.FDominioDoCampo(tabela, campo, dominioPedido);
  if (m.FDominioCampo(tabela, campo).compare(dominio, Qt::CaseInsensitive) == 0) return;
  const QStringList chave = FCamposChavePrimaria(m, tabela);
  const QString nomeChave = m.FNomeChavePrimaria(tabela).trimmed();
  QList<TComandoTitulado> comandos;
  const bool naChave = chave.contains(campo.toUpper()) && !nomeChave.isEmpty();
  if (naChave) comandos << b1805_largaChave(tabela, nomeChave);
  comandos << TComandoTitulado{"ALTER TABLE " + tabela + " ALTER " + campo + " TYPE " + dominio, titulo};
  if (naChave) comandos << b1805_refazChave(tabela, nomeChave, chave.join(','));
  PExecutaJuntos(m, comandos);
}

// LTRIM and RTRIM of the server's function library, declared where the
// database lacks them (procedures of older installations call them).
void b1805_udfsTrim(TUtilsAtualizaBD& m)
{
  const struct {
    const char* nome;
    const char* entrada;
    const char* titulo;
  } funcoes[] = {{"LTRIM", "IB_UDF_ltrim", "Script 18.05: Cria UDF LTRIM"},
                 {"RTRIM", "IB_UDF_rtrim", "Script 18.05: Cria UDF RTRIM"}};
  for (const auto& f : funcoes) {
    const QString nome = QString::fromLatin1(f.nome);
    TConsulta q(m.conexao());
    q.setSQL(QStringLiteral("SELECT FIRST 1 1 FROM RDB$FUNCTIONS WHERE UPPER(TRIM(RDB$FUNCTION_NAME)) = :NOME"));
    q.ParamByName(QStringLiteral("NOME")).setAsString(nome);
    q.Open();
    if (!q.IsEmpty()) continue;
    m.PExecutaSQL("DECLARE EXTERNAL FUNCTION " + nome + " CSTRING(80) RETURNS CSTRING(80) FREE_IT ENTRY_POINT '" +
                    QString::fromLatin1(f.entrada) + "' MODULE_NAME 'ib_udf'",
                  QString::fromLatin1(f.titulo), false);
  }
}

// The digits among the first ten characters of NUMERONF, in order.
void b1805_numeroOriginal(TUtilsAtualizaBD& m)
{
  m.PExecutaSQL(QStringLiteral(
                  "EXECUTE BLOCK AS\r"
                  "DECLARE VARIABLE K CHAR(8) CHARACTER SET OCTETS;\r"
                  "DECLARE VARIABLE N VARCHAR(10);\r"
                  "DECLARE VARIABLE R VARCHAR(10);\r"
                  "DECLARE VARIABLE C CHAR(1);\r"
                  "DECLARE VARIABLE I INTEGER;\r"
                  "BEGIN\r"
                  "  FOR SELECT RDB$DB_KEY, SUBSTRING(NUMERONF FROM 1 FOR 10) FROM NFENTRC INTO :K, :N DO\r"
                  "  BEGIN\r"
                  "    R = '';\r"
                  "    I = 1;\r"
                  "    WHILE (I <= CHAR_LENGTH(COALESCE(N, ''))) DO\r"
                  "    BEGIN\r"
                  "      C = SUBSTRING(N FROM I FOR 1);\r"
                  "      IF (C BETWEEN '0' AND '9') THEN R = R || C;\r"
                  "      I = I + 1;\r"
                  "    END\r"
                  "    UPDATE NFENTRC SET NUMERONFORIGINAL = :R WHERE RDB$DB_KEY = :K AND NUMERONFORIGINAL IS "
                  "DISTINCT FROM :R;\r"
                  "  END\r"
                  "END"),
                QStringLiteral("Script 18.05: Atualiza campo NUMERONFORIGINAL"), false);
}

void b1805_alteraNumeroNf(TAtualizaBaseDados& m)
{
  b1805_retipa(m, QStringLiteral("NFENTRC"), QStringLiteral("NUMERONF"), QStringLiteral("CHAR10"),
               QStringLiteral("Script 18.05: Altera NUMERONF NFENTRC para CHAR10"));
  PGaranteColunas(m, "NFENTRC", {"NUMERONFORIGINAL VARCHAR10"});
  b1805_udfsTrim(m);
  b1805_numeroOriginal(m);
  PGaranteIndice(m, QStringLiteral("IDX_NUMERONFORIGINAL"), QStringLiteral("NFENTRC"),
                 QStringLiteral("CODEMPRESA,CODFORNEC,NUMERONFORIGINAL"));
  for (const char* t : {"NFENTRI", "NFENTRCCOMPL", "NFENTRIICMSST", "NFEIMPORTADAS"}) {
    const QString tabela = QString::fromLatin1(t);
    b1805_retipa(m, tabela, QStringLiteral("NUMERONF"), QStringLiteral("CHAR10"),
                 "Script 18.05: Altera NUMERONF " + tabela + " para CHAR10");
  }
  // The listings of purchase invoices search by the digits-only number; the
  // column is NFENTRC's, so only that table's listing columns move to it.
  if (b1805_tabela(m, QStringLiteral("VARCOREL")))
    m.PExecutaSQL(QStringLiteral("UPDATE VARCOREL V SET V.CAMPO = 'NUMERONFORIGINAL', V.TAMANHO = 10 WHERE "
                                 "V.CAMPO = 'NUMERONF' AND V.TABELA = 'NFENTRC' AND NOT EXISTS (SELECT 1 FROM VARCOREL "
                                 "O WHERE O.TABELA = V.TABELA AND O.NOMEFORM = V.NOMEFORM AND O.CAMPO = "
                                 "'NUMERONFORIGINAL')"),
                  QStringLiteral("Script 18.05: Atualiza VARCOREL NUMERONF"), true);
  if (b1805_tabela(m, QStringLiteral("PEDIDOC")))
    b1805_retipa(m, QStringLiteral("PEDIDOC"), QStringLiteral("CODPEDIDODEVOLUCAO"), QStringLiteral("VARCHAR10"),
                 QStringLiteral("Script 18.05: Altera CODPEDIDODEVOLUCAO PEDIDOC para VARCHAR10"));
  if (b1805_tabela(m, QStringLiteral("COMPPEDIDOC")))
    b1805_retipa(m, QStringLiteral("COMPPEDIDOC"), QStringLiteral("CODPEDIDO"), QStringLiteral("VARCHAR10"),
                 QStringLiteral("Script 18.05: Altera CODPEDIDO COMPPEDIDOC para VARCHAR10"));
}

// The invoices of the reception-service outage of early 2014 are sent again,
// once (PARANF.FLAGNFWS marks it done).
void b1805_liberaSincronizacao(TAtualizaBaseDados& m)
{
  if (!m.FVerificaExiste(QStringLiteral("FLAGNFWS"), QStringLiteral("PARANF"), tvCampo)) return;
  {
    TConsulta q(m.conexao());
    q.setSQL(QStringLiteral("SELECT FIRST 1 COALESCE(FLAGNFWS, 0) FROM PARANF"));
    q.Open();
    if (!q.IsEmpty() && q.Fields(0).AsInteger() == 1) return;
  }
  const QDate de(2014, 1, 28), ate(2014, 2, 15);
  try {
    m.PIniciaTransacao(1);
    const auto executa = [&](const QString& sql, bool datas) {
      TConsulta q(m.conexao());
      q.setSQL(sql);
      if (datas) {
        q.ParamByName("DE").setAsDateTime(QDateTime(de, QTime(0, 0)));
        q.ParamByName("ATE").setAsDateTime(QDateTime(ate, QTime(0, 0)));
      }
      q.ExecSQL();
    };
    const bool temNotas = b1805_colunas(m, QStringLiteral("NFSAIDC"), {"CODEMPRESA", "NUMNF", "SERIE", "DT_EMISSAO"});
    if (temNotas &&
        b1805_colunas(m, QStringLiteral("COMPLNFE"), {"SINCEMISSAO", "SINCERRO", "NUMNF", "SERIE", "CODEMPRESA"}))
      executa(QStringLiteral("UPDATE COMPLNFE C SET C.SINCEMISSAO = 1, C.SINCERRO = '' WHERE C.SINCEMISSAO = 2 AND "
                             "EXISTS (SELECT 1 FROM NFSAIDC N WHERE N.CODEMPRESA = C.CODEMPRESA AND N.NUMNF = C.NUMNF "
                             "AND N.SERIE = C.SERIE AND N.DT_EMISSAO BETWEEN :DE AND :ATE)"),
              true);
    if (temNotas &&
        b1805_colunas(m, QStringLiteral("LOTENFSE"), {"SINCEMISSAO", "SINCERRO", "NUMNF", "SERIENF", "CODEMPRESA"}))
      executa(QStringLiteral("UPDATE LOTENFSE L SET L.SINCEMISSAO = 1, L.SINCERRO = '' WHERE L.SINCEMISSAO = 2 AND "
                             "EXISTS (SELECT 1 FROM NFSAIDC N WHERE N.CODEMPRESA = L.CODEMPRESA AND N.NUMNF = L.NUMNF "
                             "AND N.SERIE = L.SERIENF AND N.DT_EMISSAO BETWEEN :DE AND :ATE)"),
              true);
    executa(QStringLiteral("UPDATE PARANF SET FLAGNFWS = 1"), false);
    m.PConfirmaTransacao(1);
  } catch (const EErro&) {
    // Nothing of it stays; the step reports the failure.
    try { m.PCancelaTransacao(1); } catch (const EErro&) {}
    throw;
  }
}

// One RPS counter per branch with NFS-e parameters: a branch that has sent
// batches goes on from the shared counter, the others start at 0. A counter
// already there is never lowered.
void b1805_geradoresRps(TAtualizaBaseDados& m)
{
  if (!b1805_colunas(m, QStringLiteral("PARANFSE"), {"CODEMPRESA"})) return;
  qint64 atual = 0;
  if (m.FVerificaExiste(QStringLiteral("G_NUMERORPS"), {}, tvGenerator)) {
    TConsulta q(m.conexao());
    q.setSQL(QStringLiteral("SELECT GEN_ID(G_NUMERORPS, 0) FROM RDB$DATABASE"));
    q.Open();
    atual = q.Fields(0).AsLargeInt();
  }
  const bool temLotes = b1805_colunas(m, QStringLiteral("LOTENFSE"), {"CODEMPRESA"});
  const QStringList filiais =
    FLinhasDoPasso(m, QStringLiteral("SELECT DISTINCT TRIM(CODEMPRESA) FROM PARANFSE WHERE CODEMPRESA IS NOT NULL"),
                   QLatin1Char('|'));
  static const QRegularExpression kCodigo(QStringLiteral("^[A-Za-z0-9_]{1,10}$"));
  for (const QString& filial : filiais) {
    // The branch code becomes part of a generator's name.
    if (!kCodigo.match(filial).hasMatch()) {
      m.PReportaErro(QStringLiteral("PCriaGeneratorsRPSPorEmpresa"),
                     QString::fromUtf8("Código de filial impróprio para um gerador: ") + filial);
      continue;
    }
    bool comLote = false;
    if (temLotes) {
      TConsulta q(m.conexao());
      q.setSQL(QStringLiteral("SELECT FIRST 1 1 FROM LOTENFSE WHERE CODEMPRESA = :E"));
      q.ParamByName("E").setAsString(filial);
      q.Open();
      comLote = !q.IsEmpty();
    }
    m.fbAtualizaGenerator("G_NUMERORPS" + filial.toUpper(), comLote ? atual : 0);
  }
}


void b1805_empresaProfissional(TAtualizaBaseDados& m)
{
  if (!b1805_tabela(m, QStringLiteral("COMPPEDIDOC"))) return;
  PGaranteColunas(m, "COMPPEDIDOC", {"CODEMPRESAPROF VARCHAR2"});
  if (!b1805_colunas(m, QStringLiteral("PROFISSIONAL"), {"CODPROF", "CODEMPRESA"})) return;
  if (m.FVerificaExiste(QStringLiteral("CODPROF"), QStringLiteral("COMPPEDIDOC"), tvCampo))
    m.PExecutaSQL(QStringLiteral("UPDATE COMPPEDIDOC C SET C.CODEMPRESAPROF = (SELECT FIRST 1 P.CODEMPRESA FROM "
                                 "PROFISSIONAL P WHERE P.CODPROF = C.CODPROF) WHERE C.CODPROF IS NOT NULL AND "
                                 "TRIM(C.CODPROF) <> '' AND C.CODEMPRESAPROF IS NULL"),
                  QStringLiteral("Script 18.05: Preenche COMPPEDIDOC.CODEMPRESAPROF com CodEmpresa do Profissional."),
                  true);
  // A professional's code per branch: the key rebuilt when its columns
  // differ, in one piece.
  const QStringList campos = {QStringLiteral("CODPROF"), QStringLiteral("CODEMPRESA")};
  if (FMesmosCampos(FCamposChavePrimaria(m, QStringLiteral("PROFISSIONAL")), campos)) return;
  PGaranteColunas(m, "PROFISSIONAL", {"CODEMPRESA VARCHAR2 NN"});
  QList<TComandoTitulado> comandos;
  const QString atual = m.FNomeChavePrimaria(QStringLiteral("PROFISSIONAL")).trimmed();
  if (!atual.isEmpty()) comandos << b1805_largaChave(QStringLiteral("PROFISSIONAL"), atual);
  comandos << b1805_refazChave(QStringLiteral("PROFISSIONAL"), QStringLiteral("PK_PROFISSIONAL"),
                               QStringLiteral("CODPROF,CODEMPRESA"));
  PExecutaJuntos(m, comandos);
}

// The branches' contracts with the card operators, keyed by branch, operator
// and contract. A table the older suite already had keeps its rows and gets
// its key from a later update, which first makes those columns required.
void b1805_contratosOperadora(TUtilsAtualizaBD& m)
{
  const QString tabela = QStringLiteral("CONTRATOOPERADORACARTAOCREDITO");
  const bool nova = !b1805_tabela(m, tabela);
  const bool renomeada = b1805_colunas(m, tabela, {QStringLiteral("CODOPERADORA")});
  PGaranteColunasNovas(m, tabela, {"CODEMPRESA VARCHAR2 NN"});
  if (!renomeada) PGaranteColunasNovas(m, tabela, {"OPERADORA VARCHAR1 NN"});
  PGaranteColunasNovas(m, tabela,
                       {"CONTRATO VARCHAR10 NN", "CODBANCO VARCHAR4", "CODAGENCIA VARCHAR5", "CONTA VARCHAR15"});
  if (nova)
    PGaranteChaveSeFaltar(m, tabela, QStringLiteral("PK_CONTRATOOPERADORA"),
                          QStringLiteral("CODEMPRESA,OPERADORA,CONTRATO"));
}

void b1805_tabelasCiap(TAtualizaBaseDados& m)
{
  PGaranteColunasNovas(m, "CIAP_BAIXA",
                       {"COD_IMOBILIZADO VARCHAR20 NN", "CODEMPRESA VARCHAR2 NN", "STATUSBAIXA INTEIRO",
                        "REFBAIXA DATA", "REFARQFISCAL DATA", "BAIXAINCARQFISCAL INTEIRO"});
  PGaranteChaveSeFaltar(m, QStringLiteral("CIAP_BAIXA"), QStringLiteral("PK_CIAP_BAIXA"),
                        QStringLiteral("COD_IMOBILIZADO,CODEMPRESA"));
  PGaranteColunasNovas(m, "CIAP_BAIXA_NF",
                       {"COD_IMOBILIZADO VARCHAR20 NN", "CODEMPRESA VARCHAR2 NN", "CODCLIENTE VARCHAR8 NN",
                        "NUMERONF VARCHAR9 NN", "SERIE VARCHAR3 NN", "MODELO VARCHAR2 NN"});
  PGaranteChaveSeFaltar(m, QStringLiteral("CIAP_BAIXA_NF"), QStringLiteral("CIAP_BAIXA_NF"),
                        QStringLiteral("COD_IMOBILIZADO,CODEMPRESA,CODCLIENTE,NUMERONF,SERIE,MODELO"));
  PGaranteColunasNovas(m, "CIAP_BAIXA_NFITEM",
                       {"COD_IMOBILIZADO VARCHAR20 NN", "CODEMPRESA VARCHAR2 NN", "CODCLIENTE VARCHAR8 NN",
                        "NUMERONF VARCHAR9 NN", "SERIE VARCHAR3 NN", "MODELO VARCHAR2 NN", "CODPROD VARCHAR6 NN"});
  PGaranteChaveSeFaltar(m, QStringLiteral("CIAP_BAIXA_NFITEM"), QStringLiteral("PK_CIAP_BAIXA_NFITEM"),
                        QStringLiteral("COD_IMOBILIZADO,CODEMPRESA,CODCLIENTE,NUMERONF,SERIE,MODELO,CODPROD"));
  PGaranteColunasNovas(m, "CIAP_ITEM",
                       {"COD_IMOBILIZADO VARCHAR20 NN", "CODEMPRESA VARCHAR2 NN", "DESCRICAO VARCHAR60",
                        "TIPO INTEIRO", "REFARQFISCAL DATA", "TOTALICMS NUMERICO", "QTDPARCELAS INTEIRO",
                        "REFINIAPROPRIACAO DATA", "STATUSIMOB INTEIRO", "VIDAUTIL INTEIRO",
                        "ITEMINCLUSOARQFISCAL INTEIRO"});
  PGaranteChaveSeFaltar(m, QStringLiteral("CIAP_ITEM"), QStringLiteral("PK_CIAP_ITEM"),
                        QStringLiteral("COD_IMOBILIZADO,CODEMPRESA"));
  // The invoice tables already keyed by agent (a later update) are left as they are.
  if (!b1805_colunas(m, QStringLiteral("CIAP_NF"), {QStringLiteral("CODAGENTE")})) {
    PGaranteColunasNovas(m, "CIAP_NF",
                         {"COD_IMOBILIZADO VARCHAR20 NN", "CODEMPRESA VARCHAR2 NN", "CODFORNEC VARCHAR6 NN",
                          "NUMERONF VARCHAR9 NN", "SERIE VARCHAR3 NN", "MODELO VARCHAR2 NN"});
    PGaranteChaveSeFaltar(m, QStringLiteral("CIAP_NF"), QStringLiteral("PK_CIAP_NF"),
                          QStringLiteral("COD_IMOBILIZADO,CODEMPRESA,CODFORNEC,NUMERONF,SERIE,MODELO"));
  }
  if (!b1805_colunas(m, QStringLiteral("CIAP_NFITEM"), {QStringLiteral("CODAGENTE")})) {
    PGaranteColunasNovas(m, "CIAP_NFITEM",
                         {"COD_IMOBILIZADO VARCHAR20 NN", "CODEMPRESA VARCHAR2 NN", "CODFORNEC VARCHAR6 NN",
                          "NUMERONF VARCHAR9 NN", "SERIE VARCHAR3 NN", "MODELO VARCHAR2 NN", "CODPROD VARCHAR6 NN"});
    PGaranteChaveSeFaltar(m, QStringLiteral("CIAP_NFITEM"), QStringLiteral("PK_CIAP_NFITEM"),
                          QStringLiteral("COD_IMOBILIZADO,CODEMPRESA,CODFORNEC,NUMERONF,SERIE,MODELO,CODPROD"));
  }
  PGaranteColunasNovas(m, "CIAP_PARCELAMENTO",
                       {"COD_IMOBILIZADO VARCHAR20 NN", "CODEMPRESA VARCHAR2 NN", "NUMPARCELA INTEIRO NN",
                        "REFERENCIA DATA", "ICMSAPROPRIAR NUMERICO", "REFARQFISCAL DATA", "INDPARTICIPACAO NUMERICO",
                        "ICMSAPROPRIADO NUMERICO", "PARCINCARQFISCAL INTEIRO"});
  PGaranteChaveSeFaltar(m, QStringLiteral("CIAP_PARCELAMENTO"), QStringLiteral("PK_CIAP_PARCELAMENTO"),
                        QStringLiteral("COD_IMOBILIZADO,CODEMPRESA,NUMPARCELA"));
  PGaranteColunas(m, "CIAP_ITEM", {"CONTACONTABIL VARCHAR20"});
}

// The parts of PRETORNANUMNF's text that differ between the two versions.
struct TVersaoRetornaNumNf {
  const char* valida;      // condition on an invoice N
  const char* nfepedi;     // condition on a multi-order invoice row E
  const char* cupomValido; // condition on a coupon C
};

const TVersaoRetornaNumNf kRetornaNumNf1805 = {"", "", ""};
const TVersaoRetornaNumNf kRetornaNumNf1808 = {
  " AND COALESCE(N.CANCELADO, '') <> 'S'",
  " AND EXISTS (SELECT 1 FROM NFSAIDC N WHERE N.CODEMPRESA = E.CODEMPRESA AND N.NUMNF = E.NUMNF AND N.SERIE = "
  "E.SERIE AND COALESCE(N.CANCELADO, '') <> 'S')",
  " AND COALESCE(C.CANCELADO, '') <> 'S'"};

} // namespace

QString FTextoPRetornaNumNf(bool soValidas, bool cupomCancelavel, bool pedidosDaNota, int tamanho)
{
  const TVersaoRetornaNumNf& v = soValidas ? kRetornaNumNf1808 : kRetornaNumNf1805;
  const QString valida = QString::fromLatin1(v.valida);
  const QString nfepedi = QString::fromLatin1(v.nfepedi);
  const QString cupom = cupomCancelavel ? QString::fromLatin1(v.cupomValido) : QString();
  // The receivable asked for.
  const QString receber = QStringLiteral(
    "D.CODEMPRESA = :PCODEMPRESA AND D.CODCLIENTE = :PCODCLIENTE AND D.CODDOCTO = :PCODDOCTO AND D.TIPODOCTO = "
    ":PTIPODOCTO");
  const QString tipoImportado = QStringLiteral(
    "(CASE WHEN SUBSTRING(D.NUMDOCORIG FROM 1 FOR 2) = 'OS' THEN '65' ELSE SUBSTRING(D.NUMDOCORIG FROM 1 FOR 2) END)");
  const QString largura = QString::number(tamanho);
  // The answers of 100 characters take every entry: one that would pass
  // them fails the call (string overflow). The wider ones append an entry
  // only while the answer stays under its width; one that would pass it is
  // skipped and the next ones are still tried.
  const QString junta = tamanho > 100 ? "      IF (CHAR_LENGTH(VRES) + CHAR_LENGTH(VENTRADA) < " + largura +
                                          ") THEN VRES = VRES || VENTRADA;\r"
                                      : QStringLiteral("      VRES = VRES || VENTRADA;\r");
  // The 19.07 version writes the series as read.
  const QString serie = pedidosDaNota ? QStringLiteral("COALESCE(VSERIE, '')") : QStringLiteral("COALESCE(TRIM(VSERIE), '')");
  const QString acrescenta =
    QStringLiteral("  DO BEGIN\r"
                   "    IF (COALESCE(TRIM(VNUMNF), '') <> '') THEN\r"
                   "    BEGIN\r"
                   "      VENTRADA = TRIM(VNUMNF) || '/' || ") +
    serie + QStringLiteral(" || ' || ';\r") + junta +
    QStringLiteral("    END\r"
                   "  END\r"
                   "  IF (CHAR_LENGTH(VRES) >= 4) THEN\r"
                   "    IF (SUBSTRING(VRES FROM CHAR_LENGTH(VRES) - 3 FOR 4) = ' || ') THEN\r"
                   "      VRES = SUBSTRING(VRES FROM 1 FOR CHAR_LENGTH(VRES) - 4);\r");
  QString t;
  t += QStringLiteral(
    "CREATE OR ALTER PROCEDURE PRETORNANUMNF (PCODEMPRESA VARCHAR(2), PCODDOCTO VARCHAR(15), PTIPODOCTO VARCHAR(2), "
    "PCODCLIENTE VARCHAR(8))\r"
    "RETURNS (NFS VARCHAR(") + largura + QStringLiteral("))\r"
    "AS\r"
    "DECLARE VARIABLE VNUMNF VARCHAR(10);\r"
    "DECLARE VARIABLE VSERIE VARCHAR(4);\r"
    "DECLARE VARIABLE VRES VARCHAR(") + largura + QStringLiteral(");\r"
    "DECLARE VARIABLE VENTRADA VARCHAR(20);\r"
    "DECLARE VARIABLE VFATURA VARCHAR(8);\r"
    "BEGIN\r"
    "  VRES = '';\r"
    "  VNUMNF = NULL;\r"
    "  VSERIE = NULL;\r"
    "  /* A coupon: 56, the point of sale, the number. */\r"
    "  SELECT SUBSTRING(D.NUMDOCORIG FROM 5 FOR 6), SUBSTRING(D.NUMDOCORIG FROM 3 FOR 2) FROM DOCUREC D WHERE ");
  t += receber;
  t += QStringLiteral(
         " AND D.NUMDOCORIG IS NOT NULL AND D.NUMDOCORIG <> '' AND D.NUMDOCORIG STARTING WITH '56' INTO :VNUMNF, "
         ":VSERIE;\r"
         "  IF (COALESCE(TRIM(VNUMNF), '') <> '') THEN VRES = TRIM(VNUMNF) || '/' || ") +
       serie + QStringLiteral(";\r"
    "  /* The invoices of the order, or of the orders that imported it. */\r"
    "  IF (VRES = '') THEN\r"
    "  BEGIN\r"
    "  FOR SELECT DISTINCT N.NUMNF, N.SERIE FROM NFSAIDC N, DOCUREC D WHERE ");
  t += receber;
  t += QStringLiteral(
         " AND D.NUMDOCORIG IS NOT NULL AND D.NUMDOCORIG <> '' AND N.CODEMPRESA = :PCODEMPRESA AND N.CODCLIENTE = "
         ":PCODCLIENTE AND N.TIPOPEDIDO = SUBSTRING(D.NUMDOCORIG FROM 1 FOR 2) AND N.CODPEDIDO = "
         "SUBSTRING(D.NUMDOCORIG FROM 3 FOR 8)") +
       valida;
  t += QStringLiteral("\r  UNION ALL\r  SELECT DISTINCT N.NUMNF, N.SERIE FROM NFSAIDC N, PEDIDOC P, DOCUREC D WHERE ");
  t += receber;
  t += QStringLiteral(
         " AND D.NUMDOCORIG IS NOT NULL AND D.NUMDOCORIG <> '' AND P.CODEMPRESA = :PCODEMPRESA AND P.CODCLIENTE = "
         ":PCODCLIENTE AND P.TIPOPEDIDOIMPORTADO = ") +
       tipoImportado +
       QStringLiteral(" AND P.CODPEDIDOIMPORTADO = SUBSTRING(D.NUMDOCORIG FROM 3 FOR 8) AND N.CODEMPRESA = "
                      ":PCODEMPRESA AND N.CODCLIENTE = :PCODCLIENTE AND N.TIPOPEDIDO = P.TIPOPEDIDO AND N.CODPEDIDO = "
                      "P.CODPEDIDO") +
       valida;
  t += QStringLiteral("\r  INTO :VNUMNF, :VSERIE\r") + acrescenta + QStringLiteral("  END\r");
  t += QStringLiteral(
    "  /* Invoices of several orders. */\r"
    "  IF (VRES = '') THEN\r"
    "  BEGIN\r"
    "  FOR SELECT DISTINCT E.NUMNF, E.SERIE FROM NFEPEDI E, DOCUREC D WHERE ");
  t += receber;
  t += QStringLiteral(" AND E.CODEMPRESA = :PCODEMPRESA AND E.TIPOPEDIDO = ") + tipoImportado +
       QStringLiteral(" AND E.CODPEDIDO = SUBSTRING(D.NUMDOCORIG FROM 3 FOR 8)") + nfepedi;
  t += QStringLiteral("\r  UNION ALL\r  SELECT DISTINCT E.NUMNF, E.SERIE FROM NFEPEDI E, DOCUREC D WHERE ");
  t += receber;
  // The 19.07 version takes every invoice of the orders the origin invoice
  // covers, whatever their series.
  if (pedidosDaNota)
    t += QStringLiteral(" AND E.CODEMPRESA = :PCODEMPRESA AND E.CODPEDIDO IN (SELECT O.CODPEDIDO FROM NFEPEDI O WHERE "
                        "O.CODEMPRESA = :PCODEMPRESA AND O.NUMNF = SUBSTRING(D.NUMDOCORIG FROM 3 FOR 8))") +
         nfepedi;
  else
    t += QStringLiteral(" AND E.CODEMPRESA = :PCODEMPRESA AND E.NUMNF = SUBSTRING(D.NUMDOCORIG FROM 3 FOR 8)") + nfepedi;
  t += QStringLiteral("\r  INTO :VNUMNF, :VSERIE\r") + acrescenta + QStringLiteral("  END\r");
  t += QStringLiteral(
    "  /* Grouped receivables: the orders and coupons of the group invoice. */\r"
    "  IF (VRES = '') THEN\r"
    "  BEGIN\r"
    "  VFATURA = SUBSTRING(PCODDOCTO FROM 1 FOR 8);\r"
    "  FOR SELECT DISTINCT N.NUMNF, N.SERIE FROM NFSAIDC N, PEDIDOC P WHERE P.CODEMPRESA = :PCODEMPRESA AND "
    "P.CODCLIENTE = :PCODCLIENTE AND N.CODEMPRESA = :PCODEMPRESA AND N.CODCLIENTE = :PCODCLIENTE AND N.TIPOPEDIDO = "
    "P.TIPOPEDIDO AND N.CODPEDIDO = P.CODPEDIDO");
  t += valida;
  t += QStringLiteral(
    " AND EXISTS (SELECT 1 FROM DOCURECFATURA F WHERE F.CODEMPRESA = :PCODEMPRESA AND F.CODCLIENTE = :PCODCLIENTE "
    "AND F.FATURA = :VFATURA AND SUBSTRING(F.NUMDOCORIG FROM 1 FOR 2) = P.TIPOPEDIDOIMPORTADO AND "
    "SUBSTRING(F.NUMDOCORIG FROM 3 FOR 6) = P.CODPEDIDOIMPORTADO)\r"
    "  UNION ALL\r"
    "  SELECT DISTINCT C.CUPOM, C.PDV FROM ENCERRA C WHERE C.CODEMPRESA = :PCODEMPRESA AND C.CODCLIENTE = "
    ":PCODCLIENTE");
  t += cupom;
  t += QStringLiteral(
    " AND EXISTS (SELECT 1 FROM PEDIDOC P WHERE P.CODEMPRESA = :PCODEMPRESA AND P.CODCLIENTE = :PCODCLIENTE AND "
    "P.TIPOPEDIDO = '56' AND P.CODPEDIDO = SUBSTRING(C.PDV FROM 3 FOR 2) || C.CUPOM AND EXISTS (SELECT 1 FROM "
    "DOCURECFATURA F WHERE F.CODEMPRESA = :PCODEMPRESA AND F.CODCLIENTE = :PCODCLIENTE AND F.NUMDOCORIG IS NOT NULL "
    "AND F.NUMDOCORIG <> '' AND F.FATURA = :VFATURA AND SUBSTRING(F.NUMDOCORIG FROM 1 FOR 2) = P.TIPOPEDIDOIMPORTADO "
    "AND SUBSTRING(F.NUMDOCORIG FROM 3 FOR 6) = P.CODPEDIDOIMPORTADO))\r"
    "  INTO :VNUMNF, :VSERIE\r");
  t += acrescenta;
  t += QStringLiteral(
    "  END\r"
    "  NFS = VRES;\r"
    "  SUSPEND;\r"
    "END");
  return t;
}

void PInstalaPRetornaNumNf(TUtilsAtualizaBD& m, bool soValidas, const QString& rotina, bool pedidosDaNota,
                          const QString& titulo, int tamanho, const QString& detalhe)
{
  struct TUso {
    const char* tabela;
    QStringList campos;
  };
  QList<TUso> usos = {
    {"DOCUREC", {"CODEMPRESA", "CODCLIENTE", "CODDOCTO", "TIPODOCTO", "NUMDOCORIG"}},
    {"NFSAIDC", {"CODEMPRESA", "CODCLIENTE", "NUMNF", "SERIE", "TIPOPEDIDO", "CODPEDIDO"}},
    {"PEDIDOC", {"CODEMPRESA", "CODCLIENTE", "TIPOPEDIDO", "CODPEDIDO", "TIPOPEDIDOIMPORTADO", "CODPEDIDOIMPORTADO"}},
    {"NFEPEDI", {"CODEMPRESA", "NUMNF", "SERIE", "TIPOPEDIDO", "CODPEDIDO"}},
    {"DOCURECFATURA", {"CODEMPRESA", "CODCLIENTE", "FATURA", "NUMDOCORIG"}},
    {"ENCERRA", {"CODEMPRESA", "CODCLIENTE", "CUPOM", "PDV"}},
  };
  if (soValidas) usos[1].campos << QStringLiteral("CANCELADO");
  // A database without the tables it reads keeps the procedure it has.
  for (const TUso& u : usos)
    if (!b1805_colunas(m, QString::fromLatin1(u.tabela), u.campos)) return;
  try {
    m.PExecutaSQL(FTextoPRetornaNumNf(soValidas,
                                      m.FVerificaExiste(QStringLiteral("CANCELADO"), QStringLiteral("ENCERRA"), tvCampo),
                                      pedidosDaNota, tamanho),
                  titulo.isEmpty() ? QStringLiteral("Erro ao criar a procedure PRETORNANUMNF") : titulo, false);
  } catch (const EErro& e) {
    if (rotina.isEmpty()) throw;
    m.PReportaErro(rotina, (detalhe.isEmpty() ? QStringLiteral("Erro ao alterar a procedure PRETORNANUMNF: ") : detalhe) +
                             e.mensagem());
  }
}

void PAtualizaURLWSCartao(TUtilsAtualizaBD& m)
{
  if (!b1805_colunas(m, QStringLiteral("PARAREC"), {"URLWSCARTAO"})) return;
  TConsulta q(m.conexao());
  q.setSQL(QStringLiteral("SELECT FIRST 1 COALESCE(TRIM(URLWSCARTAO), '') FROM PARAREC"));
  q.Open();
  if (q.IsEmpty() || !q.Fields(0).AsString().isEmpty()) return;
  PExecutaComValores(m, QStringLiteral("UPDATE PARAREC SET URLWSCARTAO = :URL"),
                     {{QStringLiteral("URL"), "https://" + b1805_host("ZIV.RECEPCAO") +
                                                ":2020/ziv_arquivocartao_modelo/cxf/ArquivoCartao?wsdl"}});
}

void pAtualizaScript1805(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "FILIAIS", {"VERSION DATA"});
  PGaranteColunasNovas(m, "GRUPRODIMG", {"CODGRUPO CHAR3 NN", "FOTO BLOBBINARIO"});
  PGaranteChaveSeFaltar(m, QStringLiteral("GRUPRODIMG"), QStringLiteral("PK_GRUPRODIMG"), QStringLiteral("CODGRUPO"));
  PCriaGatilhoReserva1603(m, QStringLiteral("APAGAR_RESERVA_PRODUTO"));
  if (b1805_tabela(m, QStringLiteral("PEDIDOC"))) PGaranteColunas(m, "PEDIDOC", {"DEVOLNUMORDMOVIREC VARCHAR12"});
  if (b1805_tabela(m, QStringLiteral("PARAMENTREGA")))
    PGaranteColunas(m, "PARAMENTREGA", {"OBRIGAFRETEMONTAGEDECARGA VARCHAR1 =S"});
  PGaranteColunas(m, "FILIAIS", {"IDFILIALJAVA INTEIRO"});
  if (b1805_tabela(m, QStringLiteral("CONVENCEFAT"))) PGaranteColunas(m, "CONVENCEFAT", {"CODAUTORIZACAO VARCHAR10"});
  PGaranteColunas(m, "PARAMECF", {"USACONCILIACAOCARTAO VARCHAR1 =N"});
  if (b1805_tabela(m, QStringLiteral("ENCERRA")))
    PGaranteColunas(m, "ENCERRA", {"NOMECLIENTEAVULSO VARCHAR60", "CPFCNPJCLIENTEAVULSO VARCHAR18"});
  // GO's event reception, production first.
  m.PAlterarWebServiceVersao(QStringLiteral("GO"), QStringLiteral("8"), QStringLiteral("1"),
                             "https://" + b1805_host("GO.P") + "/nfe/services/v2/RecepcaoEvento?wsdl",
                             QStringLiteral("2.00"));
  m.PAlterarWebServiceVersao(QStringLiteral("GO"), QStringLiteral("8"), QStringLiteral("2"),
                             "https://" + b1805_host("GO.H") + "/nfe/services/v2/RecepcaoEvento?wsdl",
                             QStringLiteral("2.00"));
  b1805_alteraNumeroNf(m);
  PInstalaPRetornaNumNf(m, false, QStringLiteral("PCriarPRETORNANUMNF"));
  PGaranteIndice(m, QStringLiteral("IDX_CHEQUEPREDATADO"), QStringLiteral("MOVIPAG"),
                 QStringLiteral("CODBANCOPGTO,CODAGENPGTO,CONTAPGTO,NUMDOCPGTO"));
  PGaranteColunas(m, "PARANF", {"FLAGNFWS INTEIRO =0"});
  b1805_liberaSincronizacao(m);
  PGaranteColunas(m, "PARAMECF", {"VALIDASALDOLIQUIDACOES VARCHAR1 =N"});
  PGaranteColunas(m, "GRADE", {"VERSION DATA", "COD_GRADE_JAVA VARCHAR18"});
  PGaranteColunas(m, "PARANF", {"PERMITEDATARECEBERRETROATIVA VARCHAR1 =S"});
  PGaranteColunas(m, "DOCUREC", {"DOCTOAUTORIZACAO VARCHAR10", "CODAUTORIZACAO VARCHAR10"});
  // The card operators' return files, contracts and decoded rows.
  // The operator column is OPERADORA until a later update renames it to
  // CODOPERADORA; a table already renamed does not get the old one back.
  const QString arqRetorno = QStringLiteral("ARQRETORNOOPERADORASDECARTAO");
  const bool arqRenomeada = b1805_colunas(m, arqRetorno, {QStringLiteral("CODOPERADORA")});
  PGaranteColunas(m, arqRetorno, {"DATA DATA NN", "HORA VARCHAR8 NN"});
  if (!arqRenomeada) PGaranteColunas(m, arqRetorno, {"OPERADORA VARCHAR1"});
  PGaranteColunas(m, arqRetorno, {"USUARIO VARCHAR10", "ARQUIVO VARCHAR60", "CONTEUDO BLOB50"});
  b1805_contratosOperadora(m);
  PGaranteColunas(m, "PARAREC",
                  {"OPLIQOPERCARTAO VARCHAR3", "FORPGTOOPERCARTAO VARCHAR2", "CONTACXLIQOPCARTAO VARCHAR7",
                   "CARTANTOPCARTAO VARCHAR3", "OPANTOPERCARTAO VARCHAR3", "URLWSCARTAO VARCHAR250",
                   "URLDESTINOARQPROC VARCHAR250"});
  PAtualizaURLWSCartao(m);
  const QString retorno = QStringLiteral("RETORNOOPERADORASDECARTAO");
  const bool retornoRenomeada = b1805_colunas(m, retorno, {QStringLiteral("CODOPERADORA")});
  PGaranteColunas(m, retorno, {"TIPOMOVIMENTO VARCHAR1 NN"});
  if (!retornoRenomeada) PGaranteColunas(m, retorno, {"OPERADORA VARCHAR1 NN"});
  PGaranteColunas(m, retorno,
                  {"DTEMISSAO DATA", "DTCREDITO DATA NN",
                   "CONTRATO VARCHAR10 NN", "CODAUTORIZACAO VARCHAR10 NN", "DOCTOAUTORIZACAO VARCHAR10",
                   "NUMEROPARCELA INTEIRO =0", "VALOR NUMERICO =0", "STATUS INTEIRO =0", "MOTIVO VARCHAR250",
                   "DATAPROCESSA DATA", "USUARIOPROCESSA VARCHAR10", "DATABAIXA DATA", "USUARIOBAIXA VARCHAR10",
                   "NUMERORO VARCHAR10", "STATUSRETORNO INTEIRO =0", "CODDOCTO VARCHAR15", "TIPODOCTO VARCHAR2",
                   "CODCLIENTE VARCHAR8", "CODEMPRESA VARCHAR2", "DTMOVIBAN DATA"});
  if (b1805_tabela(m, QStringLiteral("PARAOS"))) PGaranteColunas(m, "PARAOS", {"OBRIGACODAUTORIZACAOOS VARCHAR1 =S"});
  PGaranteColunas(m, "PARAPDV", {"OBRIGACODAUTORIZACAOPDV VARCHAR1 =S"});
  b1805_geradoresRps(m);
  PGaranteColunas(m, "PRODUTO", {"IDPRODUTOJAVA INTEIRO =0"});
  PGaranteColunas(m, "PARANF", {"PEDESENHAITEMFINALIZADO VARCHAR1 =N"});
  b1805_empresaProfissional(m);
  // The national NF-e download service.
  m.PAlterarWebServiceVersao(QStringLiteral("AN"), QStringLiteral("D"), QStringLiteral("1"),
                             "https://" + b1805_host("AN.P") + "/NfeDownloadNF/NfeDownloadNF.asmx?wsdl",
                             QStringLiteral("1.00"));
  m.PAlterarWebServiceVersao(QStringLiteral("AN"), QStringLiteral("D"), QStringLiteral("2"),
                             "https://" + b1805_host("AN.H") + "/NfeDownloadNF/NfeDownloadNF.asmx?wsdl",
                             QStringLiteral("1.00"));
  PAtualizarVersaoExeZiv(m, QStringLiteral("3.2.3.3"), QStringLiteral("3.5.5.2"), QString());
  PGaranteColunas(m, "PARAMECF", {"USAPLATAFORMAFISCAL VARCHAR1 =N"});
  if (b1805_tabela(m, QStringLiteral("RATEIOCXACENTROCUSTO")))
    PGaranteColunas(m, "RATEIOCXACENTROCUSTO", {"SEQUENCIA VARCHAR12"});
  b1805_tabelasCiap(m);
  PGaranteColunas(m, "CONTASREF",
                  {"DESCRICAO VARCHAR60", "TIPOCONTA VARCHAR1", "NIVELCONTA INTEIRO", "GRUPOCONTA VARCHAR2",
                   "DTCADASTRO DATA"});
}

void PRegistraPassosBanco1805(TRegistroPassosAnteriores& r)
{
  r.adiciona({TMomentoPasso::Passos, 123, QString::fromUtf8(FListaAnterior()[122].nome), true, pAtualizaScript1805,
              QStringLiteral("Script 18.05")});
}

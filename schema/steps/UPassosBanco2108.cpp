#include "schema/steps/UPassosBanco2108.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/steps/UApoioPassos17.h"
#include "schema/steps/UColunasPasso.h"
#include "schema/steps/ULinkChat.h"
#include "schema/steps/UListaAnterior.h"
#include <QMap>

namespace {

const QMap<QString, QString>& b2108_hosts()
{
  static const QMap<QString, QString> h = {
    {"PI.NFCE", "webas.sefaz.pi.gov.br"},
    {"PE.NFCE.P", "nfce.sefaz.pe.gov.br"},
    {"PE.NFCE.H", "nfcehomolog.sefaz.pe.gov.br"},
    {"AN.DFE.P", "www1.nfe.fazenda.gov.br"},
    {"AN.DFE.H", "hom.nfe.fazenda.gov.br"},
  };
  return h;
}

bool b2108_tabela(TUtilsAtualizaBD& m, const char* tabela)
{
  return m.FVerificaExiste({}, QString::fromLatin1(tabela), tvTabela);
}

void b2108_consultaNFCe(TUtilsAtualizaBD& m, const QString& uf)
{
  const QString v = QStringLiteral("3.10");
  for (const char* ambiente : {"1", "2"}) {
    const QString amb = QString::fromLatin1(ambiente);
    const bool producao = amb == QLatin1String("1");
    if (uf == QLatin1String("PI")) {
      const QString url = "http://" + b2108_hosts().value("PI.NFCE") +
                          (producao ? "/nfceweb/consultarNFCe.jsf?" : "/nfceweb-homologacao/consultarNFCe.jsf?");
      m.PAlterarWebServiceNFCe(uf, QStringLiteral("C"), amb, url, v);
      m.PAlterarWebServiceNFCe(uf, QStringLiteral("Q"), amb, url, v);
    } else {
      const QString url = "http://" + b2108_hosts().value(producao ? "PE.NFCE.P" : "PE.NFCE.H") +
                          "/nfce-web/consultarNFCe";
      m.PAlterarWebServiceNFCe(uf, QStringLiteral("C"), amb, url, v);
      m.PAlterarWebServiceNFCe(uf, QStringLiteral("Q"), amb, url + '?', v);
    }
  }
}

// The national distribution rows, only where they exist, with the table's
// triggers off meanwhile.
void b2108_distribuicaoDFe(TUtilsAtualizaBD& m)
{
  if (!b2108_tabela(m, "PARANFEWS")) return;
  const bool versao = m.FVerificaExiste(QStringLiteral("VERSAOXML"), QStringLiteral("PARANFEWS"), tvCampo);
  m.PAtivaTriggers(QStringLiteral("PARANFEWS"), false);
  try {
    for (const char* ambiente : {"1", "2"}) {
      const QString amb = QString::fromLatin1(ambiente);
      const QString url = "https://" +
                          b2108_hosts().value(amb == QLatin1String("1") ? "AN.DFE.P" : "AN.DFE.H") +
                          "/NFeDistribuicaoDFe/NFeDistribuicaoDFe.asmx";
      PExecutaComValores(m,
                         QStringLiteral("UPDATE PARANFEWS SET URLWS = :URL") +
                           (versao ? QStringLiteral(", VERSAOXML = '1.01'") : QString()) +
                           QStringLiteral(" WHERE UFWS = 'AN' AND TIPOWS = 'D' AND TIPOAMB = :AMB"),
                         {{QStringLiteral("URL"), url}, {QStringLiteral("AMB"), amb}});
    }
  } catch (const EErro&) {
    m.PAtivaTriggers(QStringLiteral("PARANFEWS"), true);
    throw;
  }
  m.PAtivaTriggers(QStringLiteral("PARANFEWS"), true);
}

// One insert of the branches' CNAE: its failure is reported under the
// table's title before it is passed on.
void b2108_insereCnae(TUtilsAtualizaBD& m, const QString& sql, const QList<std::pair<QString, QString>>& valores,
                      const QString& titulo)
{
  try {
    PExecutaComValores(m, sql, valores);
  } catch (const EErro& e) {
    m.PReportaErro(titulo, QString::fromUtf8("Exceção: ") + e.mensagem());
    throw;
  }
}

} // namespace

void PIncluiCNAEFiliais(TUtilsAtualizaBD& m)
{
  try {
    if (!m.FVerificaExiste(QStringLiteral("CODCNAE"), QStringLiteral("FILIAIS"), tvCampo)) return;
    TConsulta q(m.conexao());
    q.setSQL(QStringLiteral("SELECT CODEMPRESA, CODCNAE FROM FILIAIS ORDER BY CODEMPRESA"));
    q.Open();
    QList<std::pair<QString, QString>> filiais;
    for (q.First(); !q.Eof(); q.Next())
      filiais.append({q.Fields(0).AsString(), q.Fields(1).AsString()});
    q.Close();
    for (const auto& [filial, cnae] : filiais) {
      // Codes and branches go in as values, never as text of the statement.
      if (cnae.trimmed().isEmpty()) continue;
      const QList<std::pair<QString, QString>> valores = {{QStringLiteral("CNAE"), cnae},
                                                          {QStringLiteral("FILIAL"), filial}};
      b2108_insereCnae(m,
                       QStringLiteral("INSERT INTO CNAE (CODIGOCNAE) SELECT CAST(:CNAE AS VARCHAR(7)) FROM "
                                      "RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM CNAE WHERE CODIGOCNAE = :CNAE)"),
                       {valores.first()},
                       QStringLiteral("Script 21.08: Ocorreu um erro ao atualizar a tabela \"CNAE\". "));
      b2108_insereCnae(m,
                       QStringLiteral("INSERT INTO CNAEPORFILIAL (CODIGOCNAE, CODEMPRESA, CNAEPRINCIPAL) SELECT "
                                      "CAST(:CNAE AS VARCHAR(7)), CAST(:FILIAL AS VARCHAR(2)), 1 FROM RDB$DATABASE "
                                      "WHERE NOT EXISTS (SELECT 1 FROM CNAEPORFILIAL WHERE CODIGOCNAE = :CNAE AND "
                                      "CODEMPRESA = :FILIAL)"),
                       valores,
                       QStringLiteral("Script 21.08: Ocorreu um erro ao atualizar a tabela \"CNAEPORFILIAL\". "));
    }
  } catch (const EErro&) {
    throw EErro(QString::fromUtf8("Ocorreu um erro ao inserir os códigos CNAE."));
  }
}

void pAtualizaScript2108(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunasNovas(m, "PRODUTOAUT",
                       {"CODCLIENTE CHAR8 NN", "CODPROD CHAR6 NN", "CODGRADE CHAR4 NN", "QUANTMAX NUMERICO",
                        "VALORMAX NUMERICO"});
  PGaranteColunasNovas(m, "CLIENTEAUT", {"CODCLIENTE CHAR8 NN"});
  PIncluiCNAEFiliais(m);
  b2108_consultaNFCe(m, QStringLiteral("PI"));
  PGaranteColunas(m, "PARANF", {"INFVALORESRETENCAOIMPOSTOSNFE INTEIRO =0"});
  PGaranteColunas(m, "NFSAIDC", {"VLRTOTALRETENCOESPRODUTOS NUMERICO =0"});
  PGaranteColunasNovas(m, "GREL_QUERY_USUARIOS", {"CODQUERY INTEIRO NN =0", "USUARIO VARCHAR10 NN"});
  // A table made by its first column: that column's default again, should the
  // run that made it have stopped before it.
  PGarantePadrao(m, QStringLiteral("GREL_QUERY_USUARIOS"), QStringLiteral("CODQUERY"), QStringLiteral("0"));
  PGaranteChaveSeFaltar(m, QStringLiteral("GREL_QUERY_USUARIOS"), QStringLiteral("PK_GREL_QUERY_USUARIOS"),
                        QStringLiteral("CODQUERY,USUARIO"));
  PAtualizaLinkChatConfigurado(m);
  b2108_consultaNFCe(m, QStringLiteral("PE"));
  b2108_distribuicaoDFe(m);
  // The tokens of the manager application are secrets: the report tool
  // reads this table only through a view without them.
  PGaranteColunasNovas(m, "LIBERAORVALISGESTOR",
                       {"DATALIBERACAO DATA", "USUARIO VARCHAR10 NN", "TOKENUSUARIO VARCHAR250",
                        "CODEMPRESA VARCHAR2 NN", "TOKENEMPRESA VARCHAR50", "TOKENSEGURANCA VARCHAR250"});
  PGaranteChaveSeFaltar(m, QStringLiteral("LIBERAORVALISGESTOR"), QStringLiteral("PK_LIBERAORVALISGESTOR"),
                        QStringLiteral("USUARIO,CODEMPRESA"));
  PGaranteColunas(m, "CADUSUA", {"USAGESTOR INTEIRO =0"});
  if (b2108_tabela(m, "LIBERAPEDIDO")) PGaranteColunas(m, "LIBERAPEDIDO", {"USUARIOREQUERENTE VARCHAR10"});
  PGaranteColunas(m, "PARAFAT", {"USANFELOTE INTEIRO =0"});
  PGaranteColunasNovas(m, "LIBERACOES",
                       {"ID INTEIRO NN =0", "CODEMPRESA VARCHAR2", "TIPODOCUMENTO VARCHAR2", "DOCUMENTO VARCHAR15",
                        "ROTINA INTEIRO =0", "USUARIO VARCHAR10", "TIPOSOLICITACAO INTEIRO =0",
                        "TIPOLIBERACAO VARCHAR10", "CODPROD VARCHAR6", "CODGRADE VARCHAR4", "ID_ITEM INTEIRO =0",
                        "QUANTIDADE NUMERICO"});
  PGarantePadrao(m, QStringLiteral("LIBERACOES"), QStringLiteral("ID"), QStringLiteral("0"));
  // A later step widens the key with the branch: a rerun leaves it so.
  PGaranteChaveSeFaltar(m, QStringLiteral("LIBERACOES"), QStringLiteral("PK_LIBERACOES"), QStringLiteral("ID"));
  PGaranteColunas(m, "PARAFAT", {"CALCULAIMPOSTOPORVALOR INTEIRO =0"});
  if (b2108_tabela(m, "TABETQ")) PGaranteColunas(m, "TABETQ", {"TABELA VARCHAR32", "TABELACHAVE VARCHAR32"});
  if (b2108_tabela(m, "PARACMP")) PGaranteColunas(m, "PARACMP", {"WB_USASSL VARCHAR1 =N"});
  PGaranteColunas(m, "PEDIDOC", {"TURNO VARCHAR2"});
  if (b2108_tabela(m, "ENCEFAT")) PGaranteColunas(m, "ENCEFAT", {"TURNO VARCHAR2"});
  PGaranteColunas(m, "PARAREC", {"ZERARJUROS VARCHAR500"});
}

void PRegistraPassosBanco2108(TRegistroPassosAnteriores& r)
{
  r.adiciona({TMomentoPasso::Passos, 156, QString::fromUtf8(FListaAnterior()[155].nome), true, pAtualizaScript2108,
              QStringLiteral("Script 21.08")});
}

#include "schema/steps/UPassosBanco2107.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/mensagens/UMessageUtil.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/UAtualizacaoBaseDados.h"
#include "schema/UDicionarioDados.h"
#include "schema/steps/UApoioPassos17.h"
#include "schema/steps/UColunasPasso.h"
#include "schema/steps/ULinkChat.h"
#include "schema/steps/UListaAnterior.h"
#include "schema/steps/URegimeEspecialNumeracao.h"
#include <QFile>
#include <QMap>
#include <QSet>

namespace {

const QMap<QString, QString>& b2107_hosts()
{
  static const QMap<QString, QString> h = {
    {"ES.CONSULTA.P", "app.sefaz.es.gov.br"},      {"ES.CONSULTA.H", "homologacao.sefaz.es.gov.br"},
    {"PR.NFCE.P", "nfce.sefa.pr.gov.br"},          {"PR.NFCE.H", "homologacao.nfce.sefa.pr.gov.br"},
    {"PR.CONSULTA", "www.fazenda.pr.gov.br"},      {"PR.QRCODE", "www.dfeportal.fazenda.pr.gov.br"},
  };
  return h;
}

bool b2107_tabela(TUtilsAtualizaBD& m, const char* tabela)
{
  return m.FVerificaExiste({}, QString::fromLatin1(tabela), tvTabela);
}

void b2107_webServicesNFCe(TUtilsAtualizaBD& m)
{
  const QString v310 = QStringLiteral("3.10");
  const auto& h = b2107_hosts();
  m.PAlterarWebServiceNFCe(QStringLiteral("ES"), QStringLiteral("C"), QStringLiteral("1"),
                           "http://" + h.value("ES.CONSULTA.P") + "/ConsultaNFCe", v310);
  m.PAlterarWebServiceNFCe(QStringLiteral("ES"), QStringLiteral("C"), QStringLiteral("2"),
                           "http://" + h.value("ES.CONSULTA.H") + "/ConsultaNFCe", v310);
  m.PAlterarWebServiceNFCe(QStringLiteral("ES"), QStringLiteral("Q"), QStringLiteral("1"),
                           "http://" + h.value("ES.CONSULTA.P") + "/portal/consultarNFCe.jsp?", v310);
  m.PAlterarWebServiceNFCe(QStringLiteral("ES"), QStringLiteral("Q"), QStringLiteral("2"),
                           "http://" + h.value("ES.CONSULTA.H") + "/ConsultaNFCe/qrcode.aspx?", v310);
  const char* const servicos[] = {"/nfce/NFeStatusServico3", "/nfce/NFeAutorizacao3", "/nfce/NFeRetAutorizacao3",
                                  "/nfce/NFeRecepcaoEvento",  "/nfce/NFeInutilizacao3", "/nfce/NFeConsulta3"};
  for (const char* ambiente : {"1", "2"}) {
    const QString amb = QString::fromLatin1(ambiente);
    const QString base = "https://" + h.value(amb == QLatin1String("1") ? "PR.NFCE.P" : "PR.NFCE.H");
    for (int i = 0; i < 6; ++i)
      m.PAlterarWebServiceNFCe(QStringLiteral("PR"), QString::number(i + 1), amb,
                               base + QString::fromLatin1(servicos[i]), i == 3 ? QStringLiteral("1.00") : v310);
    m.PAlterarWebServiceNFCe(QStringLiteral("PR"), QStringLiteral("C"), amb,
                             "http://" + h.value("PR.CONSULTA") + "/modules/conteudo/conteudo.php?conteudo=100",
                             v310);
    m.PAlterarWebServiceNFCe(QStringLiteral("PR"), QStringLiteral("Q"), amb,
                             "http://" + h.value("PR.QRCODE") + "/dfe-portal/rest/servico/consultaNFCe?", v310);
  }
}

// The columns the data dictionary asks to be required, as "TABLE.COLUMN".
const QSet<QString>& b2107_obrigatoriosDoDicionario()
{
  static QSet<QString> s;
  static quint64 lida = 0;
  if (!QFile::exists(TAtualizacaoBaseDados::recursoDicionario())) {
    s.clear();
    lida = 0;
    return s;
  }
  quint64 geracao = 0;
  const auto dic = TAtualizacaoBaseDados::FDicionarioLido(&geracao);
  if (geracao == lida) return s;
  s.clear();
  for (auto t = dic.Tabelas().Primeiro(); t.existe(); t = t.Proximo()) {
    const dicionario::TXMLCamposType campos = t.Campos();
    for (auto c = campos.Primeiro(); c.existe(); c = c.Proximo())
      if (c.Obrigatorio().trimmed() == QLatin1String("S"))
        s.insert(t.Nome().trimmed().toUpper() + '.' + c.Nome().trimmed().toUpper());
  }
  lida = geracao;
  return s;
}

void PDefinePadraoAltInfoItensNF(TUtilsAtualizaBD& m)
{
  if (m.FVerificaExiste(QStringLiteral("ID_DESCRICAO"), QStringLiteral("PARADIV"), tvValor,
                        QStringLiteral("PADRAOALTINFOITENSNF")))
    return;
  try {
    const bool comColuna = m.FVerificaExiste(QStringLiteral("IMPORTACFOPORCPDV"), QStringLiteral("PARANF"), tvCampo);
    PExecutaComValores(
      m, QStringLiteral("INSERT INTO PARADIV (ID_DESCRICAO, TIPO, CAMPOINTEGER) VALUES ('PADRAOALTINFOITENSNF', 'I', ") +
           (comColuna ? QStringLiteral("COALESCE((SELECT FIRST 1 IIF(IMPORTACFOPORCPDV = 'S', 1, 0) FROM PARANF), 0))")
                      : QStringLiteral("0)")));
  } catch (const EErro& e) {
    TMessageUtil::FErro(QString::fromUtf8("Ocorreu um erro ao definir o padrão de alteração de itens \r"
                                          "na importação de pedidos para NF e emissão de vários \r"
                                          "pedidos.Motivo: ") +
                        e.mensagem());
  }
}

} // namespace

void PRecriaChavePRODUNID(TUtilsAtualizaBD& m)
{
  if (m.FNomeChavePrimaria(QStringLiteral("PRODUNID")).trimmed() != QLatin1String("PK_PRODUNID")) return;
  // Already keyed by product, unit and branch (the dictionary's key): left.
  if (FMesmosCampos(FCamposChavePrimaria(m, QStringLiteral("PRODUNID")),
                    {QStringLiteral("CODPROD"), QStringLiteral("CODEMPRESA"), QStringLiteral("UNIDADE")}))
    return;
  m.PInformaProgresso(QStringLiteral("Atualizando PRODUNID"), 0);
  try {
    PExecutaComValores(m, QStringLiteral("UPDATE PRODUNID SET CODEMPRESA = '  ' WHERE CODEMPRESA IS NULL"));
    // The columns in the dictionary's order of the key.
    PRechaveia(m, QStringLiteral("PRODUNID"), QStringLiteral("PK_PRODUNID_NOVA"),
               QStringLiteral("CODPROD,UNIDADE,CODEMPRESA"));
    PGaranteIndice(m, QStringLiteral("PRODUNID_IDX1"), QStringLiteral("PRODUNID"), QStringLiteral("CODBARRA"));
  } catch (const EErro& e) {
    throw EErro("Houve um problema ao ajustar os campos da tabela PRODUNID.\r" + e.mensagem() + "\r" + e.nomeClasse());
  }
}

void PCorrigeNotNullCodEmpresa(TUtilsAtualizaBD& m)
{
  m.PInformaProgresso(QStringLiteral("Corrigindo campos CODEMPRESA NOT NULL."), 0);
  try {
    const QStringList colunas = FLinhasDoPasso(
      m,
      QStringLiteral("SELECT RF.RDB$RELATION_NAME, RF.RDB$FIELD_NAME FROM RDB$RELATION_FIELDS RF "
                     "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
                     "WHERE RF.RDB$FIELD_NAME IN ('CODEMPRESA', 'CODPROD', 'UNIDADE') AND RF.RDB$NULL_FLAG = 1 "
                     "AND COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND R.RDB$VIEW_BLR IS NULL "
                     "AND NOT EXISTS (SELECT 1 FROM RDB$RELATION_CONSTRAINTS RC JOIN RDB$INDEX_SEGMENTS S ON "
                     "S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME WHERE RC.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
                     "AND S.RDB$FIELD_NAME = RF.RDB$FIELD_NAME) ORDER BY 1, 2"),
      '|');
    for (const QString& c : colunas) {
      const QString tabela = c.section('|', 0, 0), campo = c.section('|', 1, 1);
      if (b2107_obrigatoriosDoDicionario().contains(tabela + '.' + campo)) continue;
      m.fbAtualizaNotNull(tabela, campo, QStringLiteral("N"));
    }
  } catch (const EErro& e) {
    throw EErro("Houve um problema ao corrigir campos CODEMPRESA NOTNULL.\r" + e.mensagem() + "\r" + e.nomeClasse());
  }
}

void PConverteAliquotasIss(TUtilsAtualizaBD& m)
{
  if (!m.FVerificaExiste(QStringLiteral("ALIQUOTASISS"), QStringLiteral("NFSAIDC"), tvCampo)) {
    PGaranteColunas(m, "NFSAIDC", {"ALIQUOTASISS VARCHAR50"});
    return;
  }
  const QStringList dominio = FLinhasDoPasso(
    m,
    QStringLiteral("SELECT RDB$FIELD_SOURCE FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'NFSAIDC' AND "
                   "RDB$FIELD_NAME = 'ALIQUOTASISS'"),
    '|');
  if (dominio.value(0) == QLatin1String("VARCHAR50")) return;
  // The engine converts the stored values; a catalogue write would leave them
  // in their old format under the new type.
  m.PExecutaSQL(QStringLiteral("ALTER TABLE NFSAIDC ALTER ALIQUOTASISS TYPE VARCHAR50"),
                QStringLiteral("Script 21.07: Ocorreu um erro ao converter a coluna NFSAIDC.ALIQUOTASISS."), false);
}

void PCopiaCsosnProdutos(TUtilsAtualizaBD& m)
{
  if (!m.FVerificaExiste(QStringLiteral("CODCSOSN"), QStringLiteral("PRODUTODETALHE"), tvCampo)) return;
  m.PExecutaSQL(QStringLiteral("INSERT INTO CSOSN_PROD (CODCSOSN, CODPROD, OPERACAO, TIPOPESSOA, PADRAO) "
                               "SELECT DISTINCT D.CODCSOSN, D.CODPROD, 0, 0, 1 FROM PRODUTODETALHE D "
                               "WHERE D.CODCSOSN IS NOT NULL AND D.CODCSOSN <> '' AND D.CODPROD IS NOT NULL "
                               "AND NOT EXISTS (SELECT 1 FROM CSOSN_PROD)"),
                QStringLiteral("Script 21.07: Ocorreu um erro ao atualizar a tabela \"CSOSN_PROD\". "), true);
}

void pAtualizaScript2107(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunasNovas(m, "CONFEMISSAONFELOTE",
                       {"CODEMPRESA CHAR2 NN", "CODOPERDUF VARCHAR3", "CODOPERFUF VARCHAR3", "EMITIRBOLETO INTEIRO",
                        "CODBANCO VARCHAR4", "AGENCIA VARCHAR5", "CONTA VARCHAR15", "CODCART VARCHAR3",
                        "IMPRESSORABOLETO VARCHAR50", "SOLICPREPARAIMPBOLETO INTEIRO", "EMITIRDUPLICATA INTEIRO",
                        "TIPOIMPRESSORA INTEIRO", "NROVIAS INTEIRO", "IMPRESSORADUPLICATA VARCHAR50",
                        "SOLICPREPARAIMPDUPLICATA INTEIRO", "IMPRESSAOAGRUPADA INTEIRO", "CODOPERDUFECF VARCHAR3",
                        "CODOPERFUFECF VARCHAR3"});
  PGaranteChaveSeFaltar(m, QStringLiteral("CONFEMISSAONFELOTE"), QStringLiteral("PK_CONFEMISSAONFELOTE"),
                        QStringLiteral("CODEMPRESA"));
  if (b2107_tabela(m, "PARAMECF")) PGaranteColunas(m, "PARAMECF", {"MEMORIAFISCALEMARQUIVO INTEIRO =0"});
  if (b2107_tabela(m, "PARACXA"))
    PGaranteColunas(m, "PARACXA", {"NAOGERARECEBERPARAOPERADOR INTEIRO =0", "VALORTOLERANCIAECF NUMERICO =0"});
  if (b2107_tabela(m, "LOGFECHAMENTOCXA"))
    PGaranteColunas(m, "LOGFECHAMENTOCXA",
                    {"CODOPERADOR INTEIRO", "VALORTOLERANCIA NUMERICO", "VALORQUEBRADECAIXA NUMERICO"});
  PGaranteColunas(m, "OS_PROPRIEDADE", {"SERVICOFRACIONADO INTEIRO =0"});
  b2107_webServicesNFCe(m);
  PGaranteColunas(m, "PARACAD", {"LOCALIZAPRODUTOPOREMPRESA INTEIRO =0"});
  if (b2107_tabela(m, "COMPPROD")) PGaranteColunas(m, "COMPPROD", {"CODLOCAL VARCHAR8"});
  PGaranteColunasNovas(m, "CNAE", {"CODIGOCNAE VARCHAR7 NN", "DESCRICAO VARCHAR250"});
  PRechaveia(m, QStringLiteral("CNAE"), QStringLiteral("PK_CNAE"), QStringLiteral("CODIGOCNAE"));
  PGaranteColunas(m, "PEDIDOI", {"CODCNAE VARCHAR7"});
  PGaranteColunasNovas(m, "CNAEPORFILIAL", {"CODIGOCNAE VARCHAR7 NN", "CODEMPRESA VARCHAR2 NN", "CNAEPRINCIPAL INTEIRO =0"});
  PRechaveia(m, QStringLiteral("CNAEPORFILIAL"), QStringLiteral("PK_CNAEPORFILIAL"),
             QStringLiteral("CODIGOCNAE,CODEMPRESA"));
  if (b2107_tabela(m, "LISTASERVICOSNFSE"))
    PGaranteColunas(m, "LISTASERVICOSNFSE", {"DESCRICAOLISTASERVICO VARCHAR500"});
  for (const char* t : {"RECEITAOFTALMOLOGICA", "CLIENTEOFTALMOLOGICO"})
    if (b2107_tabela(m, t))
      PGaranteColunas(m, QString::fromLatin1(t),
                      {"LOD_BASEPRISMA NUMERICO", "LOE_BASEPRISMA NUMERICO", "POE_BASEPRISMA NUMERICO",
                       "POD_BASEPRISMA NUMERICO"});
  if (b2107_tabela(m, "ENCERRA"))
    PGaranteIndice(m, QStringLiteral("ENCERRA_IDXCUPOM"), QStringLiteral("ENCERRA"),
                   QStringLiteral("CODEMPRESA,MAQUINA,CUPOM"));
  if (b2107_tabela(m, "VENDPDV"))
    PGaranteIndice(m, QStringLiteral("VENDPDV_IDXITEM"), QStringLiteral("VENDPDV"),
                   QStringLiteral("MAQUINA,CUPOM,ITEM,CODPROD,CODEMPRESA"));
  // The regimes as the branch register keeps them (their number and type
  // are filled there, not required by the table).
  PGaranteColunasNovas(m, "REGIMEESPECIAL",
                       {"ID INTEIRO NN", "CODEMPRESA VARCHAR2 NN", "CODREGIMEESPECIAL VARCHAR15", "DESCRICAO VARCHAR50",
                        "TIPO INTEIRO", "PERIODOINICIAL DATA", "PERIODOFINAL DATA"});
  PGaranteIndice(m, QStringLiteral("CODEMPRESA_IDX"), QStringLiteral("REGIMEESPECIAL"), QStringLiteral("CODEMPRESA"));
  PGaranteIndice(m, QStringLiteral("TIPO_IDX"), QStringLiteral("REGIMEESPECIAL"), QStringLiteral("TIPO"));
  PGaranteChaveSeFaltar(m, QStringLiteral("REGIMEESPECIAL"), QStringLiteral("PK_REGIMEESPECIAL"),
                        QStringLiteral("ID,CODEMPRESA"));
  PGaranteNumeracaoRegimeEspecial(m);
  PGaranteColunas(m, "NFSAIDC", {"TIPOSALDOCREDOR INTEIRO =-1"});
  PRecriaChavePRODUNID(m);
  PCorrigeNotNullCodEmpresa(m);
  if (b2107_tabela(m, "PARAMREM"))
    PGaranteColunas(m, "PARAMREM", {"CODBAIXADEVOLUCAO INTEIRO =2", "CODPROTESTO INTEIRO =1", "ACEITE INTEIRO =0"});
  PDefinePadraoAltInfoItensNF(m);
  PGaranteColunas(m, "PEDIDOI", {"CODCIDADESERVPREST VARCHAR5"});
  PGaranteColunas(m, "NFSAIDI", {"CODCIDADESERVPREST VARCHAR5"});
  PConverteAliquotasIss(m);
  PGaranteColunasNovas(m, "CSOSN_PROD",
                       {"CODCSOSN VARCHAR4 NN", "CODPROD VARCHAR6 NN", "OPERACAO INTEIRO", "TIPOPESSOA INTEIRO",
                        "PADRAO INTEIRO"});
  PGaranteChaveSeFaltar(m, QStringLiteral("CSOSN_PROD"), QStringLiteral("PK_CSOSN_PROD"),
                        QStringLiteral("CODCSOSN,CODPROD"));
  if (b2107_tabela(m, "PARAMSPED"))
    PGaranteColunas(m, "PARAMSPED", {"CODAJT_ESTCRED_NFVLRDIF VARCHAR10", "CODAJT_ESTCRED_NFVLRSALDO VARCHAR10"});
  PGaranteColunas(m, "PARAFAT", {"LINKCHATZIV VARCHAR500"});
  PAtualizaLinkChatConfigurado(m);
  PCopiaCsosnProdutos(m);
  m.PExcluiCampo(QStringLiteral("PRODUTO"), QStringLiteral("CODCNAE"));
  PGaranteColunas(m, "PEDIDOC", {"CODCNAE VARCHAR7"});
  PGaranteColunas(m, "NFSAIDC", {"CODCNAE VARCHAR7"});
  if (b2107_tabela(m, "OPERADORA")) PGaranteColunas(m, "OPERADORA", {"DESCRICAO VARCHAR20"});
  PGaranteColunas(m, "CADUSUA", {"UTILIZAPIPEDRIVE INTEIRO =0", "HABILITAPRECODECUSTOORDPROD INTEIRO =0"});
  PGaranteIndice(m, QStringLiteral("PEDIDOI_IDXCSOSN"), QStringLiteral("PEDIDOI"), QStringLiteral("CODCSOSN,CODPROD"));
}

void PRegistraPassosBanco2107(TRegistroPassosAnteriores& r)
{
  r.adiciona({TMomentoPasso::Passos, 155, QString::fromUtf8(FListaAnterior()[154].nome), true, pAtualizaScript2107,
              QStringLiteral("Script 21.07")});
}

#include "schema/steps/UPassosBanco2008.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "params/UConfiguraEstoqueLocal.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/steps/UApoioPassos17.h"
#include "schema/steps/UColunasPasso.h"
#include "schema/steps/UListaAnterior.h"
#include "schema/steps/UParametrosNFe.h"
#include "schema/steps/UPassosBanco1805.h"
#include <QMap>
#include <QRegularExpression>

namespace {

// The hosts of the services this step writes first.
const QMap<QString, QString>& b2008_hosts()
{
  static const QMap<QString, QString> h = {
    {"SC.ESTOQUE.P", "sat.sef.sc.gov.br"},        {"SC.ESTOQUE.H", "hom.sat.sef.sc.gov.br"},
    {"RN.NFCE.P", "nfce.set.rn.gov.br"},          {"RN.NFCE.H", "hom.nfce.set.rn.gov.br"},
    {"BA.NFCE.P", "nfe.sefaz.ba.gov.br"},         {"BA.NFCE.H", "hnfe.sefaz.ba.gov.br"},
    {"GO.NFCE.P", "nfe.sefaz.go.gov.br"},         {"GO.NFCE.H", "homolog.sefaz.go.gov.br"},
    {"AL.NFCE.P", "nfce.sefaz.al.gov.br"},        {"AL.NFCE.H", "nfce.sefaz.al.gov.br"},
    {"MA.NFCE.P", "www.nfce.sefaz.ma.gov.br"},    {"MA.NFCE.H", "www.hom.nfce.sefaz.ma.gov.br"},
    {"RR.NFCE.P", "www.sefaz.rr.gov.br"},         {"RR.NFCE.H", "200.174.88.103:8080"},
    {"INTEGRADOR", "integrador.zivinformatica.com.br:8080"},
  };
  return h;
}

QString b2008_host(const QString& chave)
{
  QString h = b2008_hosts().value(chave);
  if (h.isEmpty()) h = FHostsServicosNFe().value(chave);
  if (h.isEmpty()) throw EErro("Endereço de serviço não configurado: " + chave);
  return h;
}

bool b2008_tabela(TUtilsAtualizaBD& m, const QString& tabela) { return m.FVerificaExiste({}, tabela, tvTabela); }

// ---- Seeds ----

void b2008_webServicesEstoqueMensal(TUtilsAtualizaBD& m)
{
  // Each environment on its own host, over TLS: production rows never point
  // at the homologation service.
  for (const char* ambiente : {"1", "2"}) {
    const QString host =
      b2008_host(QLatin1String(ambiente) == QLatin1String("1") ? QStringLiteral("SC.ESTOQUE.P")
                                                                : QStringLiteral("SC.ESTOQUE.H"));
    for (const char* tipo : {"C", "E", "V"})
      PAlterarWebServiceEstoqueMensal(m, QStringLiteral("SC"), QString::fromLatin1(tipo), QString::fromLatin1(ambiente),
                                      "https://" + host + "/wsDfeSiv/Recepcao.asmx");
  }
}

void b2008_webServicesNFCe(TUtilsAtualizaBD& m)
{
  const QString v = QStringLiteral("3.10");
  struct TConsultaNFCe {
    const char* uf;
    const char* consulta1;
    const char* consulta2; // null: the production path
    const char* qrcode;
  };
  const TConsultaNFCe consultas[] = {
    {"RN", "/portalDFE/NFCe/ConsultaNFCe.aspx", nullptr, "/portalDFE/NFCe/ConsultaNFCe.aspx?"},
    {"BA", "/servicos/nfce/default.aspx", nullptr, "/servicos/nfce/modulos/geral/NFCEC_consulta_chave_acesso.aspx?"},
    {"GO", "/nfeweb/jsp/ConsultaDANFENFCe.jsf", "/nfeweb/jsp/CConsultaCompletaNFEJSF.jsf",
     "/nfeweb/sites/nfce/danfeNFCe?"},
    {"AL", "/consultaNFCe.htm", nullptr, "/QRCode/consultarNFCe.jsp?"},
    {"MA", "/portal/consultarNFCe.jsp", nullptr, "/portal/consultarNFCe.jsp?"},
    {"RR", "/nfce/servlet/wp_consulta_nfce", nullptr, "/nfce/servlet/qrcode?"},
  };
  for (const TConsultaNFCe& c : consultas) {
    const QString uf = QString::fromLatin1(c.uf);
    for (const char* ambiente : {"1", "2"}) {
      const bool producao = QLatin1String(ambiente) == QLatin1String("1");
      const QString host = b2008_host(uf + (producao ? QStringLiteral(".NFCE.P") : QStringLiteral(".NFCE.H")));
      // RR's homologation pages are plain on their port; the others as the
      // authority publishes them.
      const QString esquema = (uf == QLatin1String("RR") && producao) ? QStringLiteral("https://")
                                                                       : QStringLiteral("http://");
      const QString pagina = QString::fromLatin1(!producao && c.consulta2 ? c.consulta2 : c.consulta1);
      m.PAlterarWebServiceNFCe(uf, QStringLiteral("C"), QString::fromLatin1(ambiente), esquema + host + pagina, v);
      m.PAlterarWebServiceNFCe(uf, QStringLiteral("Q"), QString::fromLatin1(ambiente),
                               esquema + host + QString::fromLatin1(c.qrcode), v);
    }
  }
  const char* const servicos[] = {"/nfe/services/v2/NfeStatusServico2?wsdl", "/nfe/services/v2/NfeAutorizacao?wsdl",
                                  "/nfe/services/v2/NfeRetAutorizacao?wsdl", "/nfe/services/v2/RecepcaoEvento?wsdl",
                                  "/nfe/services/v2/NfeInutilizacao2?wsdl", "/nfe/services/v2/NfeConsulta2?wsdl"};
  for (const char* ambiente : {"1", "2"}) {
    const QString host =
      b2008_host(QLatin1String(ambiente) == QLatin1String("1") ? QStringLiteral("GO.P") : QStringLiteral("GO.H"));
    for (int i = 0; i < 6; ++i)
      m.PAlterarWebServiceNFCe(QStringLiteral("GO"), QString::number(i + 1), QString::fromLatin1(ambiente),
                               "https://" + host + QString::fromLatin1(servicos[i]), v);
  }
}

bool FNaoExisteEquipReducaoBaseDifal(TUtilsAtualizaBD& m, int id)
{
  TConsulta q(m.conexao());
  q.setSQL(QStringLiteral("SELECT FIRST 1 1 FROM EQUIPREDUCAOBASEDIFAL WHERE ID = :ID"));
  q.ParamByName(QStringLiteral("ID")).setAsInteger(id);
  q.Open();
  return q.IsEmpty();
}

void b2008_equipamentosDifal(TUtilsAtualizaBD& m)
{
  const struct {
    int id;
    const char* descricao;
    const char* percentual;
  } linhas[] = {{1, "EQUIPAMENTO INDUSTRIAL", "8.8"}, {2, "IMPLEMENTO AGRÍCOLA", "5.6"}};
  for (const auto& l : linhas)
    if (FNaoExisteEquipReducaoBaseDifal(m, l.id))
      PExecutaComValores(m,
                         QStringLiteral("INSERT INTO EQUIPREDUCAOBASEDIFAL (ID, DESCRICAO, PERCENTUAL) VALUES "
                                        "(CAST(:ID AS INTEGER), :DESCRICAO, CAST(:PERCENTUAL AS DOUBLE PRECISION))"),
                         {{QStringLiteral("ID"), QString::number(l.id)},
                          {QStringLiteral("DESCRICAO"), QString::fromUtf8(l.descricao)},
                          {QStringLiteral("PERCENTUAL"), QString::fromLatin1(l.percentual)}});
}

void b2008_tiposArqNFSE(TUtilsAtualizaBD& m)
{
  const char* const tipos[] = {"ABRASF", "ABRASF2",  "GOVDIGITAL", "GOVERNA",       "GENERATIVA", "IPM",
                               "PRODAM", "SIG ISS",  "SIMPLISS",   "SILTECNOLOGIA", "DSFNET"};
  QString bloco = QStringLiteral("EXECUTE BLOCK AS\rBEGIN\r");
  for (int i = 0; i < 11; ++i)
    bloco += QStringLiteral("  UPDATE OR INSERT INTO TIPOARQNFSE (ID, TIPO) VALUES (%1, %2) MATCHING (ID);\r")
               .arg(i)
               .arg(TUtilsAtualizaBD::QuotedStr(QString::fromLatin1(tipos[i])));
  bloco += QStringLiteral("END");
  try {
    m.PExecutaSQL(bloco, QStringLiteral("Erro ao atualizar a tabela TIPOARQNFSE"), false);
  } catch (const EErro& e) {
    m.PReportaErro(QStringLiteral("atualizaTipoArqNFSE"), "Erro ao atualizar a tabela TIPOARQNFSE: " + e.mensagem());
  }
}

void b2008_chavesParaDiv(TUtilsAtualizaBD& m)
{
  for (const char* chave : {"UTILIZAINTEGRACAOB2B", "EXIBEPRECOLISTAVENDA", "SOMARDVVPRECOCUSTO"})
    m.PAtualizaParaDiv(QString::fromLatin1(chave), QStringLiteral("I"), QStringLiteral("0"), false);
  // The integrator's address is kept in the text column of an "I" row.
  if (!m.FVerificaExiste(QStringLiteral("ID_DESCRICAO"), QStringLiteral("PARADIV"), tvValor,
                         QStringLiteral("URLWSINTEGRADORWEB")))
    PExecutaComValores(m,
                       QStringLiteral("INSERT INTO PARADIV (ID_DESCRICAO, TIPO, CAMPOSTRING) VALUES "
                                      "('URLWSINTEGRADORWEB', 'I', :URL)"),
                       {{QStringLiteral("URL"), "http://" + b2008_host(QStringLiteral("INTEGRADOR")) +
                                                  "/integradoronline/services/WebServiceIntegrador?wsdl"}});
}

void b2008_cfopOperacao(TUtilsAtualizaBD& m)
{
  PAtualizaCfopOperacao(m, 1, QStringLiteral("1"), QStringLiteral("5606"));
  PAtualizaCfopOperacao(m, 2, QStringLiteral("2"), QStringLiteral("1603"));
}

// A product or unit stored without a multiply/divide rule multiplies.
void b2008_gatilhosMultDivide(TUtilsAtualizaBD& m)
{
  const QString corpo = QStringLiteral(
    "BEGIN\r"
    "  IF (COALESCE(TRIM(NEW.MULTDIVIDE), '') = '') THEN NEW.MULTDIVIDE = 'M';\r"
    "END");
  for (const auto& [tabela, gatilho] : {std::pair<const char*, const char*>{"PRODUTO", "MULTDIVIDE_PROD"},
                                        std::pair<const char*, const char*>{"UNIDADES", "MULTDIVIDE_UNID"}})
    if (m.FVerificaExiste(QStringLiteral("MULTDIVIDE"), QString::fromLatin1(tabela), tvCampo))
      m.fbAtualizaTrigger(QString::fromLatin1(tabela), QString::fromLatin1(gatilho), ttBeforeInsert, corpo);
}

} // namespace

void PAtualizaCfopOperacao(TUtilsAtualizaBD& m, int id, const QString& valor, const QString& cfop)
{
  try {
    PExecutaComValores(m,
                       QStringLiteral("UPDATE OR INSERT INTO CFOP_OPERACAO (ID, TABELA, CAMPO, VALOR, CFOP) VALUES "
                                      "(CAST(:ID AS INTEGER), 'CDOPERC', 'NFAJUSTEICMSST', :VALOR, :CFOP) "
                                      "MATCHING (ID)"),
                       {{QStringLiteral("ID"), QString::number(id)}, {QStringLiteral("VALOR"), valor},
                        {QStringLiteral("CFOP"), cfop}});
  } catch (const EErro& e) {
    m.PReportaErro("Falha ao atualizar tabela CFOP_OPERACAO CFOP " + cfop, "Exceção: " + e.mensagem());
    throw;
  }
}

// ---- PRETORNANUMNF ----

QString FTextoPRetornaNumNf2008(bool cupomCancelavel)
{
  // Step 18.08's text with the answer widened to 400 characters (an entry
  // that would pass them is skipped) and the multi-order invoices matched on
  // their series too.
  QString t = FTextoPRetornaNumNf(true, cupomCancelavel, false, 400);
  const auto troca = [&t](const QString& de, const QString& para) {
    if (!t.contains(de)) throw EErro("Texto da procedure PRETORNANUMNF inesperado: " + de);
    t.replace(de, para);
  };
  troca(QStringLiteral(" AND E.NUMNF = SUBSTRING(D.NUMDOCORIG FROM 3 FOR 8)"),
        QStringLiteral(" AND E.NUMNF = SUBSTRING(D.NUMDOCORIG FROM 3 FOR 8) AND E.SERIE = SUBSTRING(D.NUMDOCORIG "
                       "FROM 11 FOR 2)"));
  return t;
}

void pAtualizaPRETORNANUMNF(TUtilsAtualizaBD& m)
{
  try {
    m.PExecutaSQL(FTextoPRetornaNumNf2008(m.FVerificaExiste(QStringLiteral("CANCELADO"), QStringLiteral("ENCERRA"),
                                                            tvCampo)),
                  QStringLiteral("Erro ao atualizar a procedure PRETORNANUMNF"), false);
  } catch (const EErro& e) {
    m.PReportaErro(QStringLiteral("pAtualizaPRETORNANUMNF"),
                   "Erro ao atualizar a procedure PRETORNANUMNF: " + e.mensagem());
  }
}

// ---- Routines of the step ----

void PAlterarWebServiceEstoqueMensal(TUtilsAtualizaBD& m, const QString& uf, const QString& tipo,
                                     const QString& ambiente, const QString& url)
{
  try {
    PExecutaComValores(m,
                       QStringLiteral("UPDATE OR INSERT INTO ESTOQUEMENSALWS (UF, TIPO, TIPOAMB, URL) VALUES (:UF, "
                                      ":TIPO, :TIPOAMB, :URL) MATCHING (UF, TIPO, TIPOAMB)"),
                       {{QStringLiteral("UF"), uf},
                        {QStringLiteral("TIPO"), tipo},
                        {QStringLiteral("TIPOAMB"), ambiente},
                        {QStringLiteral("URL"), url}});
  } catch (const EErro& e) {
    m.PReportaErro(QStringLiteral("PAlterarWebServiceEstoqueMensal "), "Exceção: " + e.mensagem());
  }
}

void CriaGeneratorsSICREDI(TUtilsAtualizaBD& m)
{
  try {
    static const QRegularExpression kCodigo(QStringLiteral("^[A-Za-z0-9_]{1,10}$"));
    for (const QString& filial : FLinhasDoPasso(m, QStringLiteral("SELECT CODEMPRESA FROM FILIAIS"), '|')) {
      // The branch code becomes part of the generator's name.
      if (!kCodigo.match(filial).hasMatch())
        throw EErro(QString::fromUtf8("Código de filial impróprio para um gerador: ") + filial);
      m.fbAtualizaGenerator("G_NNUMEROSICREDI" + filial.toUpper());
    }
  } catch (const EErro& e) {
    m.PReportaErro(QStringLiteral("CriaGeneratorsSICREDI"),
                   "Erro ao criar o(s) generator(s) do SICREDI: " + e.mensagem() + "\r" + e.nomeClasse());
  }
}

void AtualizaProceduresEstoqueLocal(TUtilsAtualizaBD& m)
{
  try {
    if (!m.FVerificaExiste({}, QStringLiteral("PARATLM"), tvTabela) ||
        !m.FVerificaExiste(QStringLiteral("CONTESTOQUELOCAL"), QStringLiteral("PARATLM"), tvCampo) ||
        !m.FUsaEstoqueLocal())
      return;
    if (!m.FVerificaExiste(QStringLiteral("G_SEQUENCIA_MOVESTOQUELOCAL"), {}, tvGenerator))
      m.PExecutaSQL(QStringLiteral("CREATE GENERATOR G_SEQUENCIA_MOVESTOQUELOCAL"),
                    QStringLiteral("AtualizaProceduresEstoqueLocal"), false);
    // Numbers already used are never handed out again.
    FLinhasDoPasso(m,
                   QStringLiteral("SELECT GEN_ID(G_SEQUENCIA_MOVESTOQUELOCAL, COALESCE((SELECT MAX(SEQUENCIA) FROM "
                                  "MOVESTOQUELOCAL), 0)) FROM PARATLM"),
                   '|');
    // One text per object, the one the general parameters install too.
    const QStringList titulos = {QStringLiteral("Falha ao atualizar Procedure PRetornaEstoqueLocalAnterior"),
                                 QStringLiteral("Falha ao atualizar Procedure PReprocessaMovEstoqueLocal."),
                                 QStringLiteral("Falha ao atualizar Procedure PMovimentaInventEstoqueLocal."),
                                 QStringLiteral("Falha ao atualizar procedure PIniciaAlteraEstoqueLocal."),
                                 QStringLiteral("Falha ao atualizar procedure PMovimentaEstoqueLocal")};
    int i = 0;
    for (const TObjetoEstoqueLocal& o : FObjetosEstoqueLocal()) {
      const QString titulo = o.trigger ? "fbAtualizaTrigger TAB:MVGERAL TRIGGER:" + o.nome : titulos.value(i++);
      m.PExecutaSQL(FTextoObjetoEstoqueLocal(o.nome), titulo, false);
    }
  } catch (const EErro& e) {
    m.PReportaErro(QStringLiteral("AtualizaProceduresEstoqueLocal"),
                   "Erro ao atualizar triggers e procedures de Estoque por Local: " + e.mensagem());
  }
}

void pAtualizaScript2008(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "PRODUTO", {"IDPARCEIRO INTEIRO", "REFERENCIA VARCHAR50"});
  PGaranteColunas(m, "ENCERRA", {"SINCEXTERNO VARCHAR1", "CUPOMCANCEXT VARCHAR1"});
  PGaranteColunas(m, "REDUCOESZ", {"SINCEXTERNO VARCHAR1"});
  if (b2008_tabela(m, QStringLiteral("RETORNOOPERADORASDECARTAO")))
    PGaranteColunas(m, "RETORNOOPERADORASDECARTAO", {"NUMERORO VARCHAR20"});
  // Item ids in the keys of the item tables. The origin key of an imported
  // item is an earlier step's; a database without it gets it here.
  PGaranteColunasNovas(m, "COMPLNFEI", {"CHAVENFEORIGEM VARCHAR50 NN = ", "ID_ITEM INTEIRO NN =0"});
  PRechaveia(m, QStringLiteral("COMPLNFEI"), QStringLiteral("PK_COMPLNFEI"),
             QStringLiteral("CODEMPRESA,NUMNF,SERIE,CODPROD,CHAVENFEORIGEM,ID_ITEM"));
  PGaranteColunasNovas(m, "PRDNCAD", {"ID_ITEM INTEIRO NN =0"});
  PRechaveia(m, QStringLiteral("PRDNCAD"), QStringLiteral("PK_PRDNCAD"),
             QStringLiteral("CODEMPRESA,TIPOPEDIDO,CODPEDIDO,CODPROD,ID_ITEM"));
  if (b2008_tabela(m, QStringLiteral("MVUSOSERIAL"))) {
    PGaranteColunasNovas(m, "MVUSOSERIAL", {"ID_ITEM INTEIRO NN =0"});
    PRechaveia(m, QStringLiteral("MVUSOSERIAL"), QStringLiteral("PK_MVUSOSERIAL"),
               QStringLiteral("CODEMPRESA,CODDOCTO,TIPODOCTO,CODCLIENTE,CODPROD,NUMSERIE,ID_ITEM"));
  }
  pAtualizaPRETORNANUMNF(m);
  // The monthly stock declaration.
  PGaranteColunasNovas(m, "ESTOQUEMENSAL",
                       {"CODEMPRESA CHAR2 NN", "DATAINI DATA NN", "DATAFIM DATA NN", "DATAEMISSAO DATA",
                        "STATUS INTEIRO", "RECIBO BLOB50"});
  PGaranteChaveSeFaltar(m, QStringLiteral("ESTOQUEMENSAL"), QStringLiteral("PK_ESTOQUEMENSAL"),
                        QStringLiteral("CODEMPRESA,DATAINI,DATAFIM"));
  PGaranteColunasNovas(m, "ITEMESTOQUEMENSAL",
                       {"CODEMPRESA CHAR2 NN", "DATAINI DATA", "DATAFIM DATA", "CODPROD VARCHAR6",
                        "REFERENCIA VARCHAR50", "CODGRADE GRADE", "DESCRICAO VARCHAR200", "VALORUNITARIO NUMERICO",
                        "QUANTIDADE NUMERICO", "UNIDADE VARCHAR6", "SITUACAOTRIBUTARIA VARCHAR1", "ALIQUOTA NUMERICO",
                        "INDARREDONDAMENTO INTEIRO", "IPPT VARCHAR1", "SITUACAOESTOQUE INTEIRO"});
  PGaranteChaveSeFaltar(m, QStringLiteral("ITEMESTOQUEMENSAL"), QStringLiteral("PK_ITEMESTOQUEMENSAL"),
                        QStringLiteral("CODEMPRESA,DATAINI,DATAFIM,CODPROD,CODGRADE"));
  PGaranteColunasNovas(m, "ESTOQUEMENSALWS",
                       {"UF CHAR2 NN", "TIPO VARCHAR1 NN", "TIPOAMB VARCHAR1 NN", "URL VARCHAR100"});
  PGaranteChaveSeFaltar(m, QStringLiteral("ESTOQUEMENSALWS"), QStringLiteral("PK_ESTOQUEMENSALWS"),
                        QStringLiteral("UF,TIPO,TIPOAMB"));
  b2008_webServicesEstoqueMensal(m);
  PGaranteColunas(m, "CONDPAG", {"DESATIVADO VARCHAR1 =N"});
  // FCP.
  PGaranteColunas(m, "NFSAIDI", {"VLRFCPUFDEST NUMERICO =0", "ALIQFCPUFDEST NUMERICO =0"});
  PGaranteColunas(m, "NFSAIDC", {"TOTALFCPUFDEST NUMERICO =0"});
  PGaranteColunasNovas(m, "ALIQFCPPORUF", {"CODPROD CHAR6 NN", "UF VARCHAR2 NN", "ALIQUOTA NUMERICO =0"});
  PGaranteChaveSeFaltar(m, QStringLiteral("ALIQFCPPORUF"), QStringLiteral("PK_ALIQFCPPORUF"),
                        QStringLiteral("CODPROD,UF"));
  PGaranteColunas(m, "PARAPDV", {"GERENCIASOMATORIO VARCHAR1 =N"});
  PGaranteColunas(m, "PARANFE", {"IMPORTAOBSDOPDV VARCHAR1 =N"});
  PGaranteColunas(m, "NFENTRC", {"NUMEROCONHEC VARCHAR9", "NUMERONFSE VARCHAR15"});
  PGaranteColunas(m, "NFENTRCMAT", {"NUMEROCONHEC VARCHAR9", "NUMERONFSE VARCHAR15"});
  PGaranteColunas(m, "PARAREC", {"IMPRIMECPFCNPJDUPLICATARECIBO VARCHAR1 =S", "EXIBECONTRATOINEXISTENTE INTEIRO =1"});
  PGaranteColunas(m, "FILIAIS", {"CGCU1 VARCHAR18", "SENHAISSDIGITAL VARCHAR20", "FRASEISSDIGITAL VARCHAR20"});
  PGaranteColunas(m, "PRODUTO", {"NOTA_ULT_ENT1 VARCHAR10", "NOTA_ULT_ENT2 VARCHAR10", "NOTA_ULT_ENT3 VARCHAR10"});
  PGaranteColunas(m, "PARAFAT", {"REUTILIZAUNIENTAOIMPORTARXML VARCHAR1 =N"});
  PGaranteColunas(m, "RELPRFO", {"UNIDENTRADA VARCHAR3", "FATCONVERSAO NUMERICO", "MULTDIVIDE VARCHAR1"});
  PGaranteColunas(m, "PARANFSE", {"TIMEOUT INTEIRO =30000"});
  PGaranteColunas(m, "PARAMECF", {"DESCONTOISSQN INTEIRO =0"});
  PGaranteColunas(m, "REDUCOESZ", {"DESCONTOISSQN INTEIRO =0"});
  PGaranteColunas(m, "PARAMECF", {"USAINTEGFRIGODATA VARCHAR1 =N"});
  PGaranteColunas(m, "LOTENFSE", {"CODIGOVERIFICACAO VARCHAR50"});
  PGaranteColunas(m, "REDUCOESZ", {"CODIGOOPERADOR VARCHAR5"});
  PGaranteColunas(m, "DEMAISDOCUMENTOSECF", {"CODIGOOPERADOR VARCHAR5"});
  if (b2008_tabela(m, QStringLiteral("ECF_REGISTROR07")))
    PGaranteColunas(m, "ECF_REGISTROR07", {"CODIGOOPERADOR VARCHAR5"});
  PGaranteColunas(m, "PARAMECF", {"IMPRIMEMSGDESCONTO VARCHAR1 =N"});
  // Kinds of equipment with a reduced DIFAL base; no key.
  PGaranteColunasNovas(m, "EQUIPREDUCAOBASEDIFAL",
                       {"ID INTEIRO =0", "DESCRICAO VARCHAR100 =0", "PERCENTUAL NUMERICO =0"});
  PGaranteColunas(m, "PRODUTO", {"TIPOEQPREDUCAOBASEDIFAL INTEIRO =0"});
  b2008_equipamentosDifal(m);
  // ICMS agreement 52/91: every state but MT, SE and PI.
  PGaranteColunas(m, "ESTADOS", {"USACONVENIOICMS5291 INTEIRO =1"});
  m.PExecutaSQL(QStringLiteral("UPDATE ESTADOS SET USACONVENIOICMS5291 = CASE WHEN ESTADO IN ('MT', 'SE', 'PI') "
                               "THEN 0 ELSE 1 END"),
                QStringLiteral("Erro ao atualizar o convênio ICMS 52/91 dos estados"), false);
  PGaranteColunas(m, "NFSAIDI", {"NUMSERIE VARCHAR30", "ALIQFCPUFORIG NUMERICO", "VLRFCPUFORIG NUMERICO"});
  if (b2008_tabela(m, QStringLiteral("CFESATI"))) PGaranteColunas(m, "CFESATI", {"NUMSERIE VARCHAR30"});
  if (b2008_tabela(m, QStringLiteral("PARAPRODUCAO")))
    PGaranteColunas(m, "PARAPRODUCAO", {"EXIBIRINFOCOMP VARCHAR1 =N"});
  PGaranteColunas(m, "OS_PROPRIEDADE", {"IMPRIMELOCALPRODUTO VARCHAR1 =N"});
  PAtualizaURLWSCartao(m);
  // NFS-e file layouts.
  PGaranteColunasNovas(m, "TIPOARQNFSE", {"ID INTEIRO NN", "TIPO VARCHAR20 NN"});
  PGaranteChaveSeFaltar(m, QStringLiteral("TIPOARQNFSE"), QStringLiteral("PK_TIPOARQNFSE"), QStringLiteral("ID"));
  b2008_tiposArqNFSE(m);
  PGaranteColunas(m, "CDOPERC",
                  {"SEGUROINCIDEICMS VARCHAR1 =N", "SEGUROINCIDEICMSST VARCHAR1 =N", "DESCRICAO VARCHAR60"});
  // Stock per location: the item id in the movement's key, then the objects.
  if (b2008_tabela(m, QStringLiteral("MOVESTOQUELOCAL"))) {
    PGaranteColunasNovas(m, "MOVESTOQUELOCAL", {"ID_ITEM INTEIRO NN =0"});
    PRechaveia(m, QStringLiteral("MOVESTOQUELOCAL"), QStringLiteral("PK_MOVESTOQUELOCAL"),
               QStringLiteral("CODEMPRESA,TIPOAGENTE,CODIGOAGENTE,DOCUMENTO,CODPROD,CODGRADE,DT_MOVIMENTO,TIPOMOV,"
                              "CODLOCALIZACAO,ID_ITEM"));
    AtualizaProceduresEstoqueLocal(m);
  }
  PGaranteColunas(m, "FORNECE", {"CODMUNICIPIO VARCHAR7"});
  PGaranteColunas(m, "TRANSPT", {"CODMUNICIPIO VARCHAR7"});
  PGaranteIndice(m, QStringLiteral("DOCUREC_IDX4"), QStringLiteral("DOCUREC"),
                 QStringLiteral("CODAUTORIZACAO,DOCTOAUTORIZACAO"));
  PGaranteIndice(m, QStringLiteral("DOCUREC_IDX5"), QStringLiteral("DOCUREC"), QStringLiteral("DT_EMISSAO,CODEMPRESA"));
  PGaranteColunas(m, "GRADE", {"DESCRICAO VARCHAR50"});
  PGaranteColunas(m, "PRODGRADE", {"CODBARRA VARCHAR50"});
  PGaranteColunas(m, "ENCERRA", {"VALORICMS NUMERICO =0"});
  PGaranteColunas(m, "VENDPDV", {"VALORICMS NUMERICO =0"});
  // B2B distributors.
  PGaranteColunasNovas(m, "DISTRIBUIDORB2B",
                       {"CODIGODISTRIBUIDOR INTEIRO NN", "NOMEDISTRIBUIDOR VARCHAR60 NN", "TIPODISTRIBUIDOR INTEIRO NN",
                        "CODFORNEC CHAR6 NN", "CODEMPRESA CHAR2 NN", "URLWEBSERVICE VARCHAR250 NN",
                        "EMAILPARCEIRO VARCHAR60 NN"});
  PGaranteChaveSeFaltar(m, QStringLiteral("DISTRIBUIDORB2B"), QStringLiteral("PK_DISTRIBUIDORB2B"),
                        QStringLiteral("CODIGODISTRIBUIDOR"));
  if (m.FNomeUnique(QStringLiteral("DISTRIBUIDORB2B")).trimmed().isEmpty())
    m.fbCriaConstraint(QStringLiteral("UNQ"), QStringLiteral("UNQ_DISTRIBUIDORB2B"),
                       QStringLiteral("CODEMPRESA,TIPODISTRIBUIDOR,CODFORNEC"), QStringLiteral("DISTRIBUIDORB2B"), {},
                       {});
  m.fbAtualizaGenerator(QStringLiteral("G_CODIGODISTRIBUIDOR"));
  PGaranteColunasNovas(m, "DADOSINTEGRACAOB2B",
                       {"CODIGODISTRIBUIDOR INTEIRO NN", "CHAVE VARCHAR50 NN", "VALOR BLOB50 NN"});
  PGaranteChaveSeFaltar(m, QStringLiteral("DADOSINTEGRACAOB2B"), QStringLiteral("PK_DADOSINTEGRACAOB2B"),
                        QStringLiteral("CODIGODISTRIBUIDOR,CHAVE"));
  PGaranteColunasNovas(m, "PRAZOSB2B",
                       {"CODIGODISTRIBUIDOR INTEIRO NN", "CODIGOPRAZOB2B INTEIRO NN", "DESCPRAZOB2B VARCHAR60",
                        "CODPRAZO CHAR3 NN"});
  PGaranteChaveSeFaltar(m, QStringLiteral("PRAZOSB2B"), QStringLiteral("PK_PRAZOSB2B"),
                        QStringLiteral("CODIGODISTRIBUIDOR,CODIGOPRAZOB2B"));
  PGaranteColunas(m, "OCCABEC", {"CODPEDIDOB2B VARCHAR10", "STATUSB2B INTEIRO =-1", "LINKBOLETOB2B VARCHAR500"});
  PGaranteColunas(m, "PEDIDOI", {"GARANTIACONFIRMADA VARCHAR1"});
  if (b2008_tabela(m, QStringLiteral("INVENTA"))) {
    PGaranteIndice(m, QStringLiteral("INVENTA_IDX1"), QStringLiteral("INVENTA"),
                   QStringLiteral("CODEMPRESA,DATAINV,CODPROD"));
    PGaranteIndice(m, QStringLiteral("INVENTA_IDX2"), QStringLiteral("INVENTA"), QStringLiteral("DATAINV,CODPROD"));
  }
  PGaranteColunas(m, "PARANF", {"USADEVOLUCAOPORITEM INTEIRO =0", "PRECODEVOLUCAOCOMPRAS INTEIRO =0"});
  PGaranteColunas(m, "PEDIDOC", {"CONFERIDO VARCHAR1"});
  PGaranteColunas(m, "NFENTRC", {"CSTCONHECIMENTO VARCHAR3"});
  // The CFOP of an operation.
  PGaranteColunasNovas(m, "CFOP_OPERACAO",
                       {"ID INTEIRO NN", "TABELA VARCHAR32", "CAMPO VARCHAR32", "VALOR VARCHAR10", "CFOP VARCHAR4"});
  PGaranteChaveSeFaltar(m, QStringLiteral("CFOP_OPERACAO"), QStringLiteral("PK_CFOP_OPERACAO"), QStringLiteral("ID"));
  m.fbAtualizaEstruturaIndex(QStringLiteral("CFOP_OPERACAO_IDX1"), QStringLiteral("CFOP_OPERACAO"),
                             QStringLiteral("TABELA,CAMPO,VALOR,CFOP"), true, false);
  b2008_cfopOperacao(m);
  PGaranteColunas(m, "CLIENTE", {"CONTRIBUINTEICMS INTEIRO =1"});
  PGaranteColunas(m, "PARAMREM",
                  {"PREFIXONOSSONUMERSICREDI VARCHAR3", "POSTOCOOPERATIVASICREDI VARCHAR2", "NAORECEBERAPOSDIAS INTEIRO =0"});
  PGaranteColunas(m, "PARATLM", {"BLOQUEIACEPNAOCADASTRADO VARCHAR1 =N"});
  PGaranteColunas(m, "PEDIDOI",
                  {"NUMPECAS NUMERICO", "COMPRIMENTO NUMERICO", "LARGURA NUMERICO", "ESPESSURA NUMERICO"});
  PGaranteColunas(m, "ORCITEM",
                  {"NUMPECAS NUMERICO", "COMPRIMENTO NUMERICO", "LARGURA NUMERICO", "ESPESSURA NUMERICO"});
  // The tinting integration.
  PGaranteColunas(m, "PRODUTO", {"CODSELFCOLOR VARCHAR8"});
  PGaranteColunas(m, "PARAFAT", {"USAINTEGRACAOSELFCOLOR INTEIRO =0"});
  PGaranteColunas(m, "PEDIDOC", {"CODORCAMENTOSELFCOLOR VARCHAR8", "DATAORCAMENTOSELFCOLOR DATA"});
  PGaranteIndice(m, QStringLiteral("PEDIDOC_IDX_SELFCOLOR"), QStringLiteral("PEDIDOC"),
                 QStringLiteral("DATAORCAMENTOSELFCOLOR,CODORCAMENTOSELFCOLOR"));
  PGaranteColunasNovas(m, "PRODUTOSELFCOLOR",
                       {"CODPROD VARCHAR8 NN", "DESCRICAO VARCHAR60", "PRECO NUMERICO", "IDTIPO INTEIRO NN",
                        "TIPO INTEIRO NN"});
  PGaranteChaveSeFaltar(m, QStringLiteral("PRODUTOSELFCOLOR"), QStringLiteral("PK_PRODUTOSELFCOLOR"),
                        QStringLiteral("CODPROD"));
  m.fbAtualizaGenerator(QStringLiteral("G_PRODUTOSELFCOLOR"));
  PGaranteIndice(m, QStringLiteral("PRODUTOSELFCOLOR_IDX2"), QStringLiteral("PRODUTOSELFCOLOR"),
                 QStringLiteral("IDTIPO,TIPO"));
  CriaGeneratorsSICREDI(m);
  PGaranteColunas(m, "PARANFE", {"MOSTRARCODCLIENTEDANFE INTEIRO =1"});
  PGaranteColunas(m, "CEP", {"TIPOLOC VARCHAR7"});
  PGaranteColunas(m, "NFSAIDC", {"OBSCAMPO VARCHAR20", "OBSTEXTO VARCHAR60"});
  PGaranteIndice(m, QStringLiteral("MOVIREC_IDX4"), QStringLiteral("MOVIREC"), QStringLiteral("NUMORD"));
  PGaranteIndice(m, QStringLiteral("MOVIBAN_IDX2"), QStringLiteral("MOVIBAN"), QStringLiteral("NUMORD"));
  if (b2008_tabela(m, QStringLiteral("RETORNOOPERADORASDECARTAO"))) {
    PGaranteIndice(m, QStringLiteral("RETORNOOPERADORASDECARTAO_IDX1"), QStringLiteral("RETORNOOPERADORASDECARTAO"),
                   QStringLiteral("CODAUTORIZACAO,DOCTOAUTORIZACAO"));
    PGaranteIndice(m, QStringLiteral("RETORNOOPERADORASDECARTAO_IDX2"), QStringLiteral("RETORNOOPERADORASDECARTAO"),
                   QStringLiteral("CODDOCTO,TIPODOCTO,CODCLIENTE,CODEMPRESA"));
    PGaranteIndice(m, QStringLiteral("RETORNOOPERADORASDECARTAO_IDX3"), QStringLiteral("RETORNOOPERADORASDECARTAO"),
                   QStringLiteral("NUMERORO"));
  }
  b2008_gatilhosMultDivide(m);
  b2008_webServicesNFCe(m);
  b2008_chavesParaDiv(m);
}

void PRegistraPassosBanco2008(TRegistroPassosAnteriores& r)
{
  r.adiciona({TMomentoPasso::Passos, 147, QString::fromUtf8(FListaAnterior()[146].nome), true, pAtualizaScript2008,
              QStringLiteral("Script 20.08")});
}

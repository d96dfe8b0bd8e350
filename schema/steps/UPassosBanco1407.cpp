#include "schema/steps/UPassosBanco1407.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/sessao/USessao.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/steps/UColunasPasso.h"
#include "schema/steps/UListaAnterior.h"
#include "schema/steps/UParametrosNFe.h"
#include <array>
#include <utility>

QString FTextoPrateiaDescNfSaidI()
{
  return QStringLiteral(
    "CREATE OR ALTER PROCEDURE PRATEIA_DESC_NFSAIDI (PCODEMPRESA VARCHAR(2), PNUMNF VARCHAR(8), PSERIE VARCHAR(8))\r\n"
    "AS\r\n"
    "DECLARE VARIABLE VTOTALITENS DOUBLE PRECISION;\r\n"
    "DECLARE VARIABLE VTOTALCABEC DOUBLE PRECISION;\r\n"
    "DECLARE VARIABLE VDESCVALOR DOUBLE PRECISION;\r\n"
    "DECLARE VARIABLE VDESCPERCENTUAL DOUBLE PRECISION;\r\n"
    "BEGIN\r\n"
    "  SELECT SUM(CAST(I.QUANTIDADE AS DOUBLE PRECISION) * (I.PRECOUNIT - COALESCE(I.DESCONTOVLR, 0)))\r\n"
    "    FROM NFSAIDI I WHERE I.CODEMPRESA = :PCODEMPRESA AND I.NUMNF = :PNUMNF AND I.SERIE = :PSERIE\r\n"
    "    INTO :VTOTALITENS;\r\n"
    "  SELECT COALESCE(C.DESCONTOVLR, 0), COALESCE(C.DESCONTOPERC, 0) FROM NFSAIDC C\r\n"
    "   WHERE C.CODEMPRESA = :PCODEMPRESA AND C.NUMNF = :PNUMNF AND C.SERIE = :PSERIE\r\n"
    "    INTO :VDESCVALOR, :VDESCPERCENTUAL;\r\n"
    "  VTOTALCABEC = VTOTALITENS * (1 - VDESCPERCENTUAL / 100) - VDESCVALOR;\r\n"
    "  IF (VTOTALITENS = 0) THEN\r\n"
    "  BEGIN\r\n"
    "    VTOTALITENS = 1;\r\n"
    "    VTOTALCABEC = 1;\r\n"
    "  END\r\n"
    "  VDESCVALOR = VDESCVALOR + VTOTALITENS * VDESCPERCENTUAL / 100;\r\n"
    "  UPDATE NFSAIDI I SET\r\n"
    "    I.DESCRATEADO = :VDESCVALOR * (CAST(I.QUANTIDADE AS DOUBLE PRECISION) * (I.PRECOUNIT - COALESCE(I.DESCONTOVLR, 0))) / :VTOTALITENS,\r\n"
    "    I.TOTALRATEADO = (CAST(I.QUANTIDADE AS DOUBLE PRECISION) * (I.PRECOUNIT - COALESCE(I.DESCONTOVLR, 0))) * :VTOTALCABEC / :VTOTALITENS\r\n"
    "   WHERE I.CODEMPRESA = :PCODEMPRESA AND I.NUMNF = :PNUMNF AND I.SERIE = :PSERIE AND :VTOTALITENS IS NOT NULL;\r\n"
    "END");
}

namespace {

const char* const kImportaOrcamento =
  "DECLARE VARIABLE VQTDE INTEGER;\r\n"
  "BEGIN\r\n"
  "  IF (COALESCE(TRIM(NEW.CODORC), '') <> '' AND COALESCE(TRIM(NEW.CODEMPRESAORC), '') <> '') THEN\r\n"
  "  BEGIN\r\n"
  "    SELECT COUNT(*) FROM PEDIDOC P WHERE P.CODORC = NEW.CODORC AND P.CODEMPRESAORC = NEW.CODEMPRESAORC\r\n"
  "       AND P.TIPOPEDIDO = NEW.TIPOPEDIDO INTO :VQTDE;\r\n"
  "    IF (VQTDE > 0) THEN\r\n"
  "      EXCEPTION IMPORTACAOORCAMENTO;\r\n"
  "  END\r\n"
  "END";

const char* const kCentroCustoBd0 =
  "DECLARE VARIABLE VQTDE INTEGER;\r\n"
  "BEGIN\r\n"
  "  SELECT COUNT(*) FROM DOCUPAG D WHERE D.CENTROCUSTO = OLD.CENTROCUSTO INTO :VQTDE;\r\n"
  "  IF (VQTDE > 0) THEN\r\n"
  "    EXCEPTION ENAO_EXCLUI_CENTROCUSTO;\r\n"
  "  SELECT COUNT(*) FROM RATEIOCUSTO R WHERE R.CENTROCUSTO = OLD.CENTROCUSTO INTO :VQTDE;\r\n"
  "  IF (VQTDE > 0) THEN\r\n"
  "    EXCEPTION ENAO_EXCLUI_CENTROCUSTO;\r\n"
  "END";

bool b14_tabela(TUtilsAtualizaBD& m, const char* tabela) { return m.FVerificaExiste({}, QString::fromLatin1(tabela), tvTabela); }

// The columns of a table an earlier step of the list makes for a module of
// its own: where the database does not have the table (the program's own
// databases pass those steps over) nothing is made up for it.
void b14_seHouver(TUtilsAtualizaBD& m, const char* tabela, std::initializer_list<const char*> colunas)
{
  if (b14_tabela(m, tabela)) PGaranteColunas(m, QString::fromLatin1(tabela), colunas);
}

// A foreign key an older version of the table has, dropped under the title
// the error list shows for it.
void b14_excluiFkSeHouver(TUtilsAtualizaBD& m, const char* tabela, const char* fk, const char* titulo)
{
  const QString t = QString::fromLatin1(tabela), n = QString::fromLatin1(fk);
  if (b14_tabela(m, tabela) && m.FVerificaExiste(n, t, tvConstraint))
    m.PExecutaSQL(" alter table " + t + " drop constraint " + n + " ", QString::fromLatin1(titulo), false);
}

// Users sharing one stored password all lose it (SENHA NULL): each of them
// has to be given a new one, and until then the login refuses them. The
// shared values are read first and cleared in one transaction, so a run cut
// short leaves every password as it was.
void b14_limpaSenhasRepetidas(TUtilsAtualizaBD& m)
{
  const QString titulo = QStringLiteral("pAtualizaScript1407/PLimpaSenhasRepetidas TAB: CADUSUA ");
  try {
    m.PIniciaTransacao(1);
    QStringList repetidas;
    {
      TConsulta q(m.conexao());
      q.setSQL(QStringLiteral("SELECT SENHA FROM CADUSUA WHERE SENHA IS NOT NULL GROUP BY SENHA HAVING COUNT(*) > 1"));
      q.Open();
      for (; !q.Eof(); q.Next()) repetidas << q.Fields(0).AsString();
    }
    for (const QString& senha : repetidas) {
      TConsulta u(m.conexao());
      u.setSQL(QStringLiteral("UPDATE CADUSUA SET SENHA = NULL WHERE SENHA = :SENHA"));
      u.ParamByName(QStringLiteral("SENHA")).setAsString(senha);
      u.ExecSQL();
    }
    m.PConfirmaTransacao(1);
  } catch (const EErro& e) {
    m.PReportaErro(titulo, "Exceção: " + e.mensagem());
    throw;
  }
}

void b14_webService(TUtilsAtualizaBD& m, const QString& uf, const QString& tipo, const QString& amb, const QString& url)
{
  PAlterarWebServiceSemVersao(m, uf, tipo, amb, url);
}

// An index of the step over columns a later version of the table may have
// dropped: made only where the table has them all.
void b14_indice(TUtilsAtualizaBD& m, const char* nome, const char* tabela, const char* campos)
{
  const QString t = QString::fromLatin1(tabela);
  for (const QString& c : QString::fromLatin1(campos).split(','))
    if (!m.FVerificaExiste(c, t, tvCampo)) return;
  PGaranteIndice(m, QString::fromLatin1(nome), t, QString::fromLatin1(campos));
}

void b14_xsd(TUtilsAtualizaBD& m, std::initializer_list<std::array<const char*, 3>> linhas)
{
  for (const auto& l : linhas)
    PAlterarParaNFeXsd(m, QString::fromLatin1(l[0]), QString::fromLatin1(l[1]), QString::fromLatin1(l[2]));
}

bool b14_empresa(std::initializer_list<const char*> nomes)
{
  const QString empresa = TSessao::get()->getNomeEmpresa().trimmed();
  for (const char* n : nomes)
    if (empresa == QLatin1String(n)) return true;
  return false;
}

void b14_sql(TUtilsAtualizaBD& m, const QString& sql, const QString& titulo)
{
  m.PExecutaSQL(sql, titulo, false);
}

} // namespace

void pAtualizaScript1407(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "PARAORC", {"OBSPADRAO BLOB50"});
  PGaranteColunas(m, "CDOPERC", {"SOLICITAINSSRETIDO VARCHAR1 =N"});
  PGaranteColunas(m, "NFSAIDC", {"PERCINSSRETIDO NUMERICO", "INSSRETIDO NUMERICO"});
  m.PAtualizaVarCoRel(QStringLiteral("Compprod"), QStringLiteral("Precocusto"), QStringLiteral("FRLVDPRO"),
                      QStringLiteral("Preco de custo"), 10, QStringLiteral("###,##0.00"), false, {}, true);
  m.PAtualizaVarCoRel(QStringLiteral("CLASFISC"), QStringLiteral("CODNBM"), QStringLiteral("FPROPRODU"),
                      QStringLiteral("CODIGO NBM"), 20, {}, false, {}, false);
  PGaranteColunas(m, "PEDIDOC", {"QTDEIMPRESSAO INTEIRO =0"});
  PGaranteColunas(m, "PARAMPDV", {"TEXTOREIMPRESSAO VARCHAR30"});
  PGaranteColunas(m, "PARATLM", {"CODOPEREXTERIOR VARCHAR3"});
  b14_indice(m, "NFSAIDI_CODPEDIDO", "NFSAIDI", "CODPEDIDO");
  PGaranteColunas(m, "PEDIDOC", {"OCCLIENTE VARCHAR25"});
  PGaranteColunas(m, "PARATLM", {"GRUPOETQPRODPDV VARCHAR250"});
  PGaranteColunas(m, "CDOPERC", {"NFEAJUSTE VARCHAR1 =0"});
  PGaranteColunas(m, "NFEIMPORTADAS",
                  {"CODEMPRESA CHAR2", "CODFORNEC CHAR6", "NUMERONF CHAR7", "XMLIMPORTADO BLOBBINARIO"});
  PGaranteColunas(m, "PRAZONAOGERABOLETO", {"CODPRAZO VARCHAR3 NN"});
  PGaranteChave(m, "PRAZONAOGERABOLETO", "PK_PRAZONAOGERABOLETO", "CODPRAZO");
  PGaranteColunas(m, "PARANFE", {"NFSERVFORMCONT VARCHAR1 =N"});
  PGaranteColunas(m, "PARAFAT", {"COMISSAOVISIVEL INTEIRO =1"});
  PGaranteColunas(m, "VENDEND", {"CODBARRASVEND VARCHAR15"});
  PGaranteColunas(m, "PARAFAT", {"INFCODBARRASVEND VARCHAR1 =N"});
  PGaranteColunas(m, "PARAVEN2", {"CONTACAIXAAVISTA VARCHAR7"});
  PGaranteColunas(m, "FILIAIS", {"CFOPNOTASERIED VARCHAR4"});
  PGaranteColunas(m, "CLIENTE", {"EMAIL VARCHAR60"});
  // 1. Layout 2.00 and the MG addresses (services 1 to 7, production then
  // homologation).
  PAlterarParaNFEv110_200(m);
  for (const TLinhaWebServiceNFe& l : FLinhasWebServiceV200({QStringLiteral("MG")}))
    if (l.tipo != QLatin1String("C")) b14_webService(m, l.uf, l.tipo, l.ambiente, l.url);
  PGaranteColunas(m, "PARANFE",
                  {"CODREGTRIBUT VARCHAR1 =3", "PERMCREDITO VARCHAR1 =N", "ALIQCREDITO NUMERICO",
                   "TRIBUTISSQN VARCHAR1 =N"});
  PGaranteColunas(m, "COMPLNFE", {"MOTIVOENTRCONTING VARCHAR100"});
  PGaranteColunas(m, "PRODUTODETALHE", {"CODPROMOCAO INTEIRO"});
  PGaranteColunas(m, "PROMOCAOPRODUTO", {"CODPROMOCAO INTEIRO NN", "DESCRICAO VARCHAR50 NN"});
  PGaranteChave(m, "PROMOCAOPRODUTO", "PK_CODPROMOCAO", "CODPROMOCAO");
  PGaranteIndice(m, "PROMOCAOPRODUTO2", "PROMOCAOPRODUTO", "DESCRICAO");
  PGaranteColunas(m, "ORCCABE", {"HORAFECHAMENTO VARCHAR5"});
  PGaranteColunas(m, "PARAREC", {"ALTERADOCCOMBOLETO CHAR1 =N"});
  // 2. The passwords shared by several users, for one installation.
  if (b14_empresa({kEmpresaZincoELuz})) b14_limpaSenhasRepetidas(m);
  b14_seHouver(m, "PARAPED",
               {"VALIDACOMPONENTESKIT CHAR1 =N", "ALTERACOMPONENTESKIT CHAR1 =N", "PRECOKITSOMACOMPONENTES CHAR1 =N"});
  PGaranteColunas(m, "PROPOSTA", {"OBSERVACAO VARCHAR80"});
  b14_seHouver(m, "RECEITAOFTALMOLOGICA", {"CODEMPRESA VARCHAR2"});
  // 3. The optical prescriptions' keys, where the database has them.
  b14_excluiFkSeHouver(m, "RECEITAOFTALMOLOGICA", "FK_CABRECECEITA_STATUSRECEITA",
                       "pAtualizaScript1407/FK_CABRECECEITA_STATUSRECEITA TAB: ReceitaOftalmologica ");
  for (const auto& [tabela, chave] : {std::pair{"CAB_RECEITAOFTALMOLOGICA", "PK_CABRECEITAOFT"},
                                      std::pair{"RECEITAOFTALMOLOGICA", "PK_CODRECEITAOFT"}}) {
    const QString t = QString::fromLatin1(tabela);
    if (!m.FVerificaExiste(QStringLiteral("CODIGO"), t, tvCampo) ||
        !m.FVerificaExiste(QStringLiteral("CODEMPRESA"), t, tvCampo))
      continue;
    if (m.FNomeChavePrimaria(t) != QLatin1String(chave) ||
        !m.FChavePrimariaMesmosCampos(QString::fromLatin1(chave), QStringLiteral("CODIGO,CODEMPRESA")))
      m.PExcluirPK(t);
    PGaranteChave(m, t, QString::fromLatin1(chave), QStringLiteral("CODIGO,CODEMPRESA"));
  }
  m.fbAtualizaException(QStringLiteral("IMPORTACAOORCAMENTO"),
                        QString::fromUtf8("Este orçamento não pode ser importado, pois já foi finalizado por outro Pdv."));
  m.fbAtualizaTrigger(QStringLiteral("PEDIDOC"), QStringLiteral("IMPORTAORCAMENTO_BI0"), ttBeforeInsert,
                      QString::fromLatin1(kImportaOrcamento));
  PGaranteColunas(m, "PARAPDV",
                  {"MOSTRAOBSCLIENTE VARCHAR1", "USACONFCEGAPDV VARCHAR1 =N", "USAPRIORIDADEENTREGA VARCHAR1 =N"});
  PGaranteColunas(m, "PEDIDOC", {"PRIORIDADEENTREGA VARCHAR1 =N"});
  PGaranteColunas(m, "LOGPEDIDOENTREGA",
                  {"CODEMPRESA VARCHAR2", "CODPEDIDO VARCHAR8", "TIPOPEDIDO VARCHAR2", "CODCLIENTE VARCHAR8",
                   "CODSTATUS VARCHAR2", "DESCSTATUS VARCHAR40", "HISTORICO VARCHAR40", "DATA DATA", "HORA VARCHAR5",
                   "USUARIO VARCHAR10"});
  PGaranteIndice(m, "LOGPEDIDOENTREGA_IDX1", "LOGPEDIDOENTREGA", "CODEMPRESA,CODPEDIDO,TIPOPEDIDO,CODCLIENTE,DATA");
  b14_seHouver(m, "PARACONFCEGA", {"INFORMAQUANTIDADE VARCHAR1 =N", "MOSTRADIVERGENCIA VARCHAR1 =N"});
  m.fbAtualizaException(
    QStringLiteral("ENAO_EXCLUI_CENTROCUSTO"),
    QString::fromUtf8(
      "Não será possível excluir este centro custo,pois já existe movimentações para este centro custo."));
  m.fbAtualizaTrigger(QStringLiteral("CENTROCUSTO"), QStringLiteral("CENTROCUSTO_BD0"), ttBeforeDelete,
                      QString::fromLatin1(kCentroCustoBd0));
  PGaranteColunas(m, "COMPLNFE", {"CANCELASSINADAXML BLOB50"});
  // 4. The schema files of layout 2.00 and of the contingency.
  b14_xsd(m, {{"NFE", "2", "tiposBasico_v1.03.xsd"},
              {"NFE", "3", "leiauteNFe_v2.00.xsd"},
              {"NFE", "4", "nfe_v2.00.xsd"},
              {"NPD", "1", "leiauteNFe_v2.00.xsd"},
              {"NPD", "2", "procNFe_v2.00.xsd"},
              {"PCN", "1", "leiauteCancNFe_v2.00.xsd"},
              {"PCN", "2", "procCancNFe_v2.00.xsd"},
              {"DPC", "1", "leiauteDPEC_v1.01.xsd"},
              {"DPC", "2", "envDPEC_v1.01.xsd"}});
  PGaranteColunas(m, "PARANFE", {"CONTINGENCIA VARCHAR1 =N", "VERSAOCONTIGXML VARCHAR10"});
  PGaranteColunas(m, "COMPLNFE",
                  {"XMLCONTINGRETORNO BLOB50", "STATUSCONTING VARCHAR3", "PROTOCOLOCONTING VARCHAR20",
                   "DATAHORACONTING DATA"});
  // 5. The contingency (DPEC) services of the national environment.
  for (const QString& amb : {QStringLiteral("2"), QStringLiteral("1")}) {
    const QString base = (amb == QLatin1String("1") ? "https://" + FHostsServicosNFe().value("RF.P")
                                                    : "http://" + FHostsServicosNFe().value("RF.H"));
    b14_webService(m, QStringLiteral("RF"), QStringLiteral("1"), amb, base + "/SCERecepcaoRFB/SCERecepcaoRFB.asmx");
    b14_webService(m, QStringLiteral("RF"), QStringLiteral("2"), amb, base + "/SCEConsultaRFB/SCEConsultaRFB.asmx");
  }
  PAtualizaCampoParaNfe(m, QStringLiteral("VERSAOCONTIGXML"), QStringLiteral("1.01"));
  b14_xsd(m, {{"CDP", "1", "leiauteDPEC_v1.01.xsd"}, {"CDP", "2", "consDPEC_v1.01.xsd"}});
  PGaranteColunasNovas(m, "PAISES", {"CODPAIS CHAR4 NN", "NOMEPAIS VARCHAR60 NN"});
  PGaranteChave(m, "PAISES", "PK_PAISES", "CODPAIS");
  PGaranteColunas(m, "CLIENTE", {"CODPAIS VARCHAR4"});
  PGaranteColunas(m, "COMPLNFE", {"UFLOCEMBARQUE VARCHAR2", "NOMELOCEMBARQUE VARCHAR60"});
  PGaranteColunas(m, "PARANFE", {"GERARVENCPDV VARCHAR1 =N"});
  PGaranteColunas(m, "COMPLNFE",
                  {"NRODOCIMP VARCHAR10", "DTREGDI DATA", "DTDESEMBARACO DATA", "UFLOCEMBARQUE VARCHAR2",
                   "NOMELOCEMBARQUE VARCHAR60"});
  PGaranteColunas(m, "COMPLNFEI",
                  {"CODEMPRESA CHAR2 NN", "NUMNF CHAR8 NN", "SERIE CHAR2 NN", "CODPROD VARCHAR6 NN",
                   "CODFABRIC VARCHAR5", "VLRBCII NUMERICO", "VLRDESPADU NUMERICO", "VLRII NUMERICO",
                   "VLRIOF NUMERICO", "VLRBCPISCOFINS NUMERICO"});
  PGaranteChave(m, "COMPLNFEI", "PK_COMPLNFEI", "CODEMPRESA,NUMNF,SERIE,CODPROD");
  PGaranteColunas(m, "PEDIDOCCOMPL",
                  {"CODEMPRESA VARCHAR2 NN", "TIPOPEDIDO VARCHAR2 NN", "CODPEDIDO VARCHAR8 NN",
                   "CODCLIENTE VARCHAR8 NN", "NRODOCIMP VARCHAR10", "DTREGDI DATA", "DTDESEMBARACO DATA",
                   "UFLOCEMB VARCHAR2", "NOMELOCEMB VARCHAR60"});
  PGaranteChave(m, "PEDIDOCCOMPL", "PK_PEDIDOCCOMPL", "CODEMPRESA,TIPOPEDIDO,CODPEDIDO,CODCLIENTE");
  PGaranteColunas(m, "PEDIDOICOMPL",
                  {"CODEMPRESA VARCHAR2 NN", "TIPOPEDIDO VARCHAR2 NN", "CODPEDIDO VARCHAR8 NN",
                   "CODCLIENTE VARCHAR8 NN", "CODPROD VARCHAR6 NN", "CODGRADE VARCHAR4 NN", "CODFABRIC VARCHAR5",
                   "VLRBCII NUMERICO", "VLRDESPADU NUMERICO", "VLRII NUMERICO", "VLRIOF NUMERICO",
                   "VLRBCPISCOFINS NUMERICO"});
  PGaranteChave(m, "PEDIDOICOMPL", "PK_PEDIDOICOMPL", "CODEMPRESA,TIPOPEDIDO,CODPEDIDO,CODCLIENTE,CODPROD,CODGRADE");
  b14_indice(m, "LOTENFSE_IDX1", "LOTENFSE", "CODEMPRESA,NUMNF,SERIENF");
  PGaranteColunas(m, "PARACAD", {"FILIALLOCAL VARCHAR2"});
  PGaranteColunas(m, "PARANFE", {"URLWSZIVINFORMATICA VARCHAR100"});
  PGaranteColunas(m, "COMPLNFE", {"SINCEMISSAO INTEIRO =0", "SINCCANCELAMENTO INTEIRO =0", "SINCERRO VARCHAR100"});
  PGaranteColunas(m, "LOTENFSE",
                  {"SINCEMISSAO INTEIRO =0", "SINCCANCELAMENTO INTEIRO =0", "SINCERRO VARCHAR100",
                   "NFSEGERADA BLOB50", "CANCELXML BLOB50"});
  PGaranteColunas(m, "REPROVP", {"DATAENTREGA DATA", "HORAENTREGA VARCHAR5", "CODMOTORISTA INTEIRO =0"});
  PGaranteColunas(m, "PARATLM", {"CAMINHOIMPLASER2 VARCHAR100"});
  PGaranteColunas(m, "COMPPEDIDOC", {"DATAVALIDADE DATA"});
  b14_seHouver(m, "CAB_RECEITAOFTALMOLOGICA", {"CANCELADA INTEIRO =0"});
  b14_seHouver(m, "STATUSPEDIDO", {"DESABILITADO INTEIRO =0"});
  b14_seHouver(m, "STATUSRECEITA", {"DESABILITADO INTEIRO =0"});
  b14_seHouver(m, "CAB_RECEITAOFTALMOLOGICA", {"DATARECEITA DATA", "DATAPROGLABORATORIO DATA", "CODMEDICO VARCHAR8"});
  // 6. A column two installations asked for.
  if (b14_empresa({kEmpresaZincoELuz, kEmpresaLaminados}))
    b14_seHouver(m, "PARASFA", {"VENDAVISTACLIBLOQ VARCHAR1 NN =N"});
  PGaranteColunas(m, "PARANFE", {"URLCONSZIVINFORMATICA VARCHAR100"});
  PGaranteColunas(m, "PARAPAG", {"INFORMARHISTORICOENTDOC VARCHAR1 =S"});
  b14_excluiFkSeHouver(m, "COMPCLIENTE", "FK_COMPCLIENTE", "pAtualizaScript1407/FK_COMPCLIENTE TAB: COMPCLIENTE ");
  // 7. Made or replaced: a database where an earlier step made it keeps
  // going.
  b14_sql(m, FTextoPrateiaDescNfSaidI(),
          QStringLiteral("pAtualizaScript1407/PAlteraProcedurePRateia_Desc_NFSaidI PROCEDURE: PRATEIA_DESC_NFSAIDI "));
  PGaranteColunas(m, "COMPPEDIDOC",
                  {"CODEMPRESA CHAR2 NN", "TIPOPEDIDO CHAR2 NN", "CODPEDIDO CHAR8 NN", "CODCLIENTE CHAR8 NN"});
  PGaranteChave(m, "COMPPEDIDOC", "PK_COMPPEDIDOC", "CODEMPRESA,TIPOPEDIDO,CODPEDIDO,CODCLIENTE");
  PGaranteColunas(m, "PARAFAT", {"IMPBOLETAPP INTEIRO", "BANCOCARTBOLETANF VARCHAR6", "TIPOIMPBOLETA VARCHAR1"});
  // 8. The layout 2.00 addresses of SP, GO, SV, AN, BA, RS and MT.
  for (const TLinhaWebServiceNFe& l : FLinhasWebServiceV200({"SP", "GO", "SV", "AN", "BA", "RS", "MT"}))
    b14_webService(m, l.uf, l.tipo, l.ambiente, l.url);
  PGaranteColunas(m, "COMPLNFE", {"PROTNFEASSINADAXML BLOB50"});
  // 9. The schema files of layout 1.10 go.
  b14_sql(m,
          QStringLiteral("DELETE FROM PARANFEXSD WHERE NOMEARQUIVO IN ('tiposBasico_v1.02.xsd', 'nfe_v1.10.xsd', "
                         "'leiauteNFe_v1.10.xsd', 'procNFe_v1.10.xsd')"),
          QStringLiteral("pAtualizaScript1407/PExcluirParaNFeXsdV110 TAB: ParanfeXsd "));
  PGaranteColunas(m, "PARANFE", {"CERTIFICADOA3 VARCHAR1 =N"});
  // 10. The maker's NF reception service and NF-e consultation page.
  {
    const QString titulo = QStringLiteral("pAtualizaScript1407/PAlterarConteudoCamposArmazenamentoNFe TAB: ParaNFe ");
    try {
      m.PIniciaTransacao(1);
      TConsulta q(m.conexao());
      q.setSQL(QStringLiteral("UPDATE PARANFE SET URLWSZIVINFORMATICA = :RECEPCAO, URLCONSZIVINFORMATICA = :CONSULTA"));
      q.ParamByName("RECEPCAO").setAsString("http://" + FHostsServicosNFe().value("ZIV.RECEPCAO") + ":2020/RecepcaoNF");
      q.ParamByName("CONSULTA")
        .setAsString("http://" + FHostsServicosNFe().value("ZIV.CONSULTA") +
                     ":32100/WebConsultaNFe/pages/consulta.jsf");
      q.ExecSQL();
      m.PConfirmaTransacao(1);
    } catch (const EErro& e) {
      m.PReportaErro(titulo, "Exceção: " + e.mensagem());
      throw;
    }
  }
  PGaranteColunas(m, "PARANFE", {"SINCRONIZANFEZIV VARCHAR1 =S"});
  PGaranteColunas(m, "PARAPDV", {"REFATURAR VARCHAR1 =N"});
  b14_excluiFkSeHouver(m, "PRODUTO", "FK_PRODUTOFAMILIA", "pAtualizaScript1407/FK_PRODUTOFAMILIA TAB: PRODUTO ");
  // 11. The project indices, where projects are controlled.
  if (m.FRetornaValorCampo(QStringLiteral("PARAFAT"), QStringLiteral("USACONTROLEPROJETOS"), {}).trimmed() ==
      QLatin1String("S")) {
    PGaranteIndice(m, "DOCUREC_PRJ01", "DOCUREC", "CODEMPRESA,CODPROJ");
    PGaranteIndice(m, "DOCUPAG_PRJ01", "DOCUPAG", "CODEMPRESA,CODPROJ");
  }
  PGaranteColunas(m, "CONTSER", {"TIPODOCRESERVA VARCHAR2", "DOCTORESERVA VARCHAR10"});
  b14_seHouver(m, "PARAMENTREGA", {"GERARECEBERCONTRENTREGA VARCHAR1 =N"});
  b14_seHouver(m, "ENTREGAI", {"NUMORDREC VARCHAR12"});
  PGaranteColunas(m, "CADGNRE",
                  {"NUMEROGNRE CHAR20 NN", "CGCCPF VARCHAR14", "INSCEST VARCHAR14", "DT_PAGAMENTO DATA",
                   "UF_SUBS VARCHAR2", "UF_FAVOR VARCHAR2", "CODBANCO VARCHAR4", "CODAGENCIA VARCHAR5",
                   "VLRGNRE NUMERICO", "DT_VENCIMENTO DATA", "MESANOREF VARCHAR7", "CONVENIO VARCHAR30",
                   "TIPONF VARCHAR1", "NUMNF VARCHAR8", "SERIE VARCHAR2", "CODFORNEC VARCHAR6"});
  PGaranteChave(m, "CADGNRE", "PK_CADGNRE", "NUMEROGNRE");
  // 12. The states served by the virtual and the national authorities.
  b14_sql(m, QStringLiteral("UPDATE PARANFE SET UFWS = 'SV' WHERE UFWS = 'DF'"),
          QStringLiteral("pAtualizaScript1407/PAlterarWSParaSefazVirtual TAB: ParaNFe "));
  b14_sql(m, QStringLiteral("UPDATE PARANFE SET UFWS = 'AN' WHERE UFWS = 'ES'"),
          QStringLiteral("pAtualizaScript1407/PAlterarWSParaSefazVirtual TAB: ParaNFe "));
  b14_sql(m, QStringLiteral("DELETE FROM PARANFEWS WHERE UFWS = 'DF'"),
          QStringLiteral("pAtualizaScript1407/PAlterarWSParaSefazVirtual TAB: ParaNFeWS "));
  b14_sql(m, QStringLiteral("DELETE FROM PARANFEWS WHERE UFWS = 'ES'"),
          QStringLiteral("pAtualizaScript1407/PAlterarWSParaSefazVirtual TAB: ParaNFeWS "));
  PGaranteColunas(m, "DOCUREC", {"TXMANUTENCAO NUMERICO"});
  b14_indice(m, "ENCEFAT_IDXCODPEDIDO", "ENCEFAT", "CODPEDIDO");
  // 13. The schema files of the imports.
  b14_xsd(m, {{"IMP", "1", "leiauteNFe_v1.10.xsd"}, {"IMP", "2", "procNFe_v1.10.xsd"}});
  PGaranteColunas(m, "PARAMREM", {"TIPOCARTEIRA VARCHAR1"});
}

void PRegistraPassosBanco1407(TRegistroPassosAnteriores& r)
{
  r.adiciona(TMomentoPasso::Passos, 99, QString::fromUtf8(FListaAnterior()[98].nome), true, pAtualizaScript1407);
}

/*
 * Brings a database to step 22.02: it adds columns, tables, keys and indexes for many modules and
 * moves or derives the data that the new columns need. pAtualizaScript2202 is the sequence, and
 * the helpers above it hold the parts that need a condition or several dependent statements. Data
 * work follows the structure it reads, as with the ISS deductions and the ECF document types.
 * Those two parts catch their own errors and report them, so the remaining sequence still runs.
 * The document types are also tracked as a script with a name of its own, apart from the step.
 */
#include "schema/steps/UPassosBanco2202.h"
#include "schema/steps/UEnderecosAtualizacao.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/steps/UApoioPassos17.h"
#include "schema/steps/UColunasPasso.h"
#include "schema/steps/UListaAnterior.h"
#include "schema/steps/UPassosBanco1705.h"
#include "schema/steps/UPassosBanco2110.h"
#include "schema/steps/UPassosBanco2203.h"

namespace {

// The empty first argument asks for the table itself and not for something inside it. The step
// uses this before touching tables that it does not create.
bool b2202_tabela(TUtilsAtualizaBD& m, const QString& tabela) { return m.FVerificaExiste({}, tabela, tvTabela); }

// Registers the NFC-e addresses of Ceará for layout 3.10, eight entries for each of the two
// environments: six services numbered 1 to 6 and the two public pages under the letters Q and C.
void b2202_webServicesNFCeCeara(TUtilsAtualizaBD& m)
{
  // The position decides the service number: index 0 is registered as "1" and index 1, the
  // authorisation, as "2". Reordering the list would store addresses under the wrong service, and
  // a longer list also needs the loop bound of 6 raised.
  const char* const servicos[] = {"/nfce/services/NfeStatusServico2?WSDL", "/nfce/services/NfeAutorizacao?WSDL",
                                  "/nfce/services/NfeRetAutorizacao?WSDL", "/nfce/services/RecepcaoEvento?WSDL",
                                  "/nfce/services/NfeInutilizacao2?WSDL",  "/nfce/services/NfeConsulta2?WSDL"};
  // Homologation first, then production; each environment on its own host.
  for (const auto& [ambiente, host] : {std::pair<const char*, const char*>{"2", "nfceh.sefaz.ce.gov.br"},
                                       std::pair<const char*, const char*>{"1", "nfce.sefaz.ce.gov.br"}}) {
    const QString amb = QString::fromLatin1(ambiente);
    const QString h = QString::fromLatin1(host);
    for (int i = 0; i < 6; ++i)
      m.PAlterarWebServiceNFCe(QStringLiteral("CE"), QString::number(i + 1), amb,
                               "https://" + h + QString::fromLatin1(servicos[i]), QStringLiteral("3.10"));
    // The two consultation pages are registered with http, whereas the services above use https.
    m.PAlterarWebServiceNFCe(QStringLiteral("CE"), QStringLiteral("Q"), amb, "http://" + h + "/pages/ShowNFCe.html?",
                             QStringLiteral("3.10"));
    m.PAlterarWebServiceNFCe(QStringLiteral("CE"), QStringLiteral("C"), amb, "http://" + h + "/pages/consultaNota.jsf",
                             QStringLiteral("3.10"));
  }
}

void b2202_validaCabecalhoAoFaturar(TUtilsAtualizaBD& m)
{
  // An entry that exists is left untouched, so the old PARATLM value is carried over once and a
  // later choice by the user survives further runs.
  if (m.FVerificaExiste(QStringLiteral("ID_DESCRICAO"), QStringLiteral("PARADIV"), tvValor,
                        QStringLiteral("VALIDACABSOAOFATURAR")))
    return;
  // Only the first row of PARATLM is consulted. With no row, value(0) gives an empty string
  // instead of failing, and the parameter becomes 0, the same as for any value other than S.
  const QStringList valida = FLinhasDoPasso(m, QStringLiteral("SELECT FIRST 1 VALIDACABEC FROM PARATLM"), '|');
  m.PAtualizaParaDiv(QStringLiteral("VALIDACABSOAOFATURAR"), QStringLiteral("I"),
                     valida.value(0) == QLatin1String("S") ? QStringLiteral("1") : QStringLiteral("0"), false);
}

void b2202_linkSenhaTemporaria(TUtilsAtualizaBD& m)
{
  // A stored address is never replaced, even if the host setting changes afterwards. This differs
  // from the version link of step 21.10, which is refreshed whenever its setting is present.
  if (m.FVerificaExiste(QStringLiteral("ID_DESCRICAO"), QStringLiteral("PARADIV"), tvValor,
                        QStringLiteral("LINKSENHATEMPBOSS")))
    return;
  PExecutaComValores(m,
                     QStringLiteral("INSERT INTO PARADIV (ID_DESCRICAO, TIPO, CAMPOSTRING) VALUES "
                                    "('LINKSENHATEMPBOSS', 'S', :URL)"),
                     {{QStringLiteral("URL"), FLinkSenhaTemporariaGestor()}});
}

// The key, whether a constraint or a plain index of that name, goes.
void b2202_excluiIndiceOuRestricao(TUtilsAtualizaBD& m, const QString& tabela, const QString& nome)
{
  // The constraint is tested first because a constraint is backed by an index that can carry the
  // same name, and Firebird refuses DROP INDEX on such an index. With neither present the function
  // returns without a statement, so a repeated run does nothing.
  if (m.FVerificaExiste(nome, tabela, tvConstraint))
    PExecutaNaTransacao(m, "ALTER TABLE " + tabela + " DROP CONSTRAINT " + nome);
  else if (m.FVerificaExiste(nome, tabela, tvIndice))
    PExecutaNaTransacao(m, "DROP INDEX " + nome);
  else
    return;
  // A held catalogue is read again.
  if (m.catalogoRetido()) m.PRetemCatalogo();
}

// Only when the column is made: the rows there read 1. A column that exists
// keeps its values.
void b2202_dataEntregaPadrao(TUtilsAtualizaBD& m)
{
  // This return is what protects the values chosen by the user: the update below has no WHERE and
  // would set every row to 1 again.
  if (m.FVerificaExiste(QStringLiteral("DATAENTREGAPADRAO"), QStringLiteral("PARAPDV"), tvCampo)) return;
  PGaranteColunas(m, "PARAPDV", {"DATAENTREGAPADRAO INTEIRO =1"});
  m.PExecutaSQL(QStringLiteral("UPDATE PARAPDV SET DATAENTREGAPADRAO = 1"),
                QStringLiteral("Falha ao atualizar o parâmetro DATAENTREGAPADRAO do PDV."), false);
}

// Prepares the accounting accounts per branch and operation type, and asks for account columns of
// 30 characters where step 21.10 asked for 20. The columns that hold the same kind of code in
// CONTASREF, CDOPERC, CONTACT and PARAMSPED are handled together, so that a long code fits in each
// of them.
void b2202_contasContabeis(TUtilsAtualizaBD& m)
{
  // The old index or constraint goes before the columns and the primary key of the table are
  // settled.
  b2202_excluiIndiceOuRestricao(m, QStringLiteral("CONTACONTABIL_TPO_FILIAL"),
                                QStringLiteral("CONTACONTABIL_TPO_FILIAL_IDX1"));
  PGaranteColunasNovas(m, "CONTACONTABIL_TPO_FILIAL",
                       {"ID INTEIRO NN", "CODEMPRESA VARCHAR2 NN", "CODOPER VARCHAR3 NN", "CONTACONTABIL VARCHAR20 NN"});
  // ID leads a key that also holds branch and operation type, so the same ID may occur again under
  // another branch or operation.
  PGaranteChaveSeFaltar(m, QStringLiteral("CONTACONTABIL_TPO_FILIAL"), QStringLiteral("PK_CONTACONTABIL_TPO_FILIAL"),
                        QStringLiteral("ID,CODEMPRESA,CODOPER"));
  // The generator is handled after the table and its ID column have been ensured.
  m.fbAtualizaGenerator(QStringLiteral("GEN_CONTACONTABIL_TPO_FILIAL"));
  PGaranteColunas(m, "CONTACONTABIL_TPO_FILIAL", {"CONTACONTABILSERVICO VARCHAR30"});
  // The releases table of step 21.07, keyed by branch as well.
  if (b2202_tabela(m, QStringLiteral("LIBERACOES"))) {
    // CODEMPRESA has to exist and be NOT NULL before PRechaveia can put it into the primary key,
    // so these two lines cannot change places.
    PGaranteColunas(m, "LIBERACOES", {"CODEMPRESA VARCHAR2 NN"});
    PRechaveia(m, QStringLiteral("LIBERACOES"), QStringLiteral("PK_LIBERACOES"), QStringLiteral("ID,CODEMPRESA"));
  }
  PGaranteColunas(m, "CDOPERC", {"CONTACONTABILSERVICO VARCHAR30"});
  PRechaveia(m, QStringLiteral("CONTASREF"), QStringLiteral("PK_CONTASREF"), QStringLiteral("CONTAREFF"));
  PGaranteColunas(m, "CONTASREF", {"CONTAREFF VARCHAR30 NN"});
  PGaranteColunas(m, "FILIAIS", {"MASCARACTB VARCHAR30"});
  PGaranteColunas(m, "CDOPERC", {"CONTAANAL VARCHAR30"});
  PGaranteColunas(m, "CONTACT", {"CONTAANAL VARCHAR30"});
  PGaranteColunas(m, "PARAMSPED", {"CONTACTBRECEITA VARCHAR30", "CONTACTBDESPESA VARCHAR30"});
}

} // namespace

// Never returns an empty address, because a missing host falls back to this machine. The setting
// must be a bare host name: scheme, port and path are added around it, so a port written in the
// setting would appear twice.
QString FLinkSenhaTemporariaGestor()
{
  // The manager application runs on the installation's own server: without
  // a host of its own the address names this machine.
  QString host = FConfiguracaoAtualizacao(QStringLiteral("GESTORWEB.HOST"));
  if (host.isEmpty()) host = QStringLiteral("localhost");
  return "https://" + host + QStringLiteral(":2020/OrvalisGestorWebService/autorizacao/senhatemporaria");
}

// Copies the ISS deduction held on the invoice header into the separate table
// NFSAIDCDEDUCAOBASEISS, in one transaction. A failure is rolled back and reported without being
// raised; a later run copies what is still absent. The header columns are not cleared.
void PMigraDeducaoBaseISS(TUtilsAtualizaBD& m)
{
  try {
    m.PIniciaTransacao(1);
    TConsulta q(m.conexao());
    // A null deduction counts as 0 and is skipped, and a null CANCELADO counts as N, so that
    // invoice is copied. NOT EXISTS compares the three columns of the primary key, which keeps a
    // rerun from failing on duplicates and leaves rows already in the target as they are.
    q.setSQL(QStringLiteral(
      "INSERT INTO NFSAIDCDEDUCAOBASEISS (CODEMPRESA, NUMNF, SERIE, NUMNFREMESSAPRODUTO, SERIENFREMESSAPRODUTO, "
      "VLRDEDUCAOBASEISS) SELECT N.CODEMPRESA, N.NUMNF, N.SERIE, N.NUMNOTAREMESSAPRODUTO, N.SERIENFREMESSAPRODUTO, "
      "N.VLRDEDUCAOBASEISS FROM NFSAIDC N WHERE COALESCE(N.VLRDEDUCAOBASEISS, 0) > 0 AND COALESCE(N.CANCELADO, 'N') "
      "<> 'S' AND NOT EXISTS (SELECT 1 FROM NFSAIDCDEDUCAOBASEISS D WHERE D.CODEMPRESA = N.CODEMPRESA AND D.NUMNF = "
      "N.NUMNF AND D.SERIE = N.SERIE)"));
    q.ExecSQL();
    m.PConfirmaTransacao(1);
  } catch (const EErro& e) {
    // The rollback has its own catch, so that a second error there cannot hide the message of the
    // first.
    try { m.PCancelaTransacao(1); } catch (const EErro&) {}
    m.PReportaErro(QStringLiteral("Script 22.01 Migração de Dados Dedução Base ISS "), "Exceção: " + e.mensagem());
  }
}

// Fills the two document types of the ECF settings from the sales settings and then records the
// script under its own name. An error of type EErro is reported and goes no further.
void PAtualizaTiposDocumentoECF(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  m.PInformaProgresso(nome, 0);
  try {
    // Only rows with both types blank are touched, so a single type already set protects the whole
    // row. The receivable type takes TPDOCPDVN, or TPDOCRECPAD when that is blank: blank and 01
    // give 01. The outer COALESCE covers an empty PARAFAT, where the subquery returns null. The
    // card type has no such fallback and then stays null.
    m.PExecutaSQL(QStringLiteral(
                    "UPDATE PARAMECF E SET E.TIPODOCRECEBER = COALESCE((SELECT FIRST 1 CASE WHEN COALESCE(TRIM("
                    "F.TPDOCPDVN), '') = '' THEN E.TPDOCRECPAD ELSE F.TPDOCPDVN END FROM PARAFAT F), E.TPDOCRECPAD), "
                    "E.TIPODOCCARTAO = (SELECT FIRST 1 F.TPDOCPDVCART FROM PARAFAT F) WHERE COALESCE(TRIM("
                    "E.TIPODOCRECEBER), '') = '' AND COALESCE(TRIM(E.TIPODOCCARTAO), '') = ''"),
                  QStringLiteral("Não foi possível atualizar os tipos de documentos no ECF"), true);
    // Placed after the update inside the same try, so that a failed update is not recorded as
    // done.
    m.PGravaScript(nome, grava);
  } catch (const EErro& e) {
    m.PReportaErro(QString::fromLatin1(kScriptParamEcf2202), "Exceção: " + e.mensagem());
  }
}

// The order has to be kept where a statement reads a column or table made earlier in the list. The
// value of grava is passed on only to the ECF script, and nome serves only to report progress.
void pAtualizaScript2202(TAtualizaBaseDados& m, const QString& nome, bool grava)
{
  PGaranteColunas(m, "PARANF", {"EXIBIRPRAZOPAGTONODANFE INTEIRO =0"});
  PGaranteColunas(m, "PRODUTO", {"PERCENTDESCTOPROMOCAO NUMERICO =0"});
  PGaranteColunas(m, "PRECOFILIAL", {"PERCENTDESCTOPROMOCAO NUMERICO =0"});
  PGaranteColunas(m, "NFENTRC", {"ICMSDESONERADO NUMERICO =0"});
  PGaranteColunas(m, "NFENTRI", {"VLRICMSDESONERADO NUMERICO =0"});
  // The column must exist before the update that follows, which sets every row of PRECOFILIAL on
  // each run. A code changed only in this table is therefore replaced by the one from
  // PRODUTODETALHE.
  PGaranteColunas(m, "PRECOFILIAL", {"CODPROMOCAO INTEIRO =0"});
  // A product without details has no promotion code.
  m.PExecutaSQL(QStringLiteral("UPDATE PRECOFILIAL P SET P.CODPROMOCAO = (SELECT FIRST 1 D.CODPROMOCAO FROM "
                               "PRODUTODETALHE D WHERE D.CODPROD = P.CODPROD)"),
                QStringLiteral("Falha na atualização dos códigos de promoção para a tabela PRECOFILIAL."), true);
  PGaranteColunas(m, "PARAFAT", {"ALTERATIPODOCVENDA INTEIRO =0"});
  PGaranteColunas(m, "PEDIDOC", {"FATURADOPELOECF INTEIRO"});
  b2202_contasContabeis(m);
  PGaranteColunas(m, "ENCERRA", {"TROCA INTEIRO"});
  PGaranteColunas(m, "ENCEFAT", {"TROCA INTEIRO"});
  PGaranteColunas(m, "FILIAIS", {"GERARETENCAOISS INTEIRO =1"});
  PGaranteColunas(m, "ORDEMPRODUCAO", {"CODCLIENTE VARCHAR8"});
  PGaranteColunas(m, "PARAPRODUCAO", {"SOLICITACLIENTE INTEIRO"});
  PGaranteColunas(m, "PARAMDAV", {"USAEXPEDICAOCOMPLEMENTO INTEIRO =0", "PERMITEAJUSTEQUANTLOTE INTEIRO =0"});
  if (b2202_tabela(m, QStringLiteral("PARACONTENT")))
    PGaranteColunas(m, "PARACONTENT", {"USARELCONTROLEENTRESPECIFICO INTEIRO =0"});
  // CODEMPRESA and NUMEROSERIE are NOT NULL because they form the key below, which lets one branch
  // keep settings for several devices.
  PGaranteColunasNovas(m, "PARAMFE",
                       {"CODEMPRESA CHAR2 NN", "NUMEROSERIE VARCHAR10 NN", "FABRICANTE INTEIRO", "CODATIVACAO VARCHAR40",
                        "DIRETORIOCFE VARCHAR100", "LOGOMARCA VARCHAR200", "ASSINATURACNPJS BLOB50",
                        "DESCINCIDEICMS VARCHAR1 =N", "DIRETORIOINPUT VARCHAR100", "DIRETORIOOUTPUT VARCHAR100",
                        "CHAVEACESSOVALID VARCHAR100"});
  PGaranteChaveSeFaltar(m, QStringLiteral("PARAMFE"), QStringLiteral("PK_PARAMFE"),
                        QStringLiteral("CODEMPRESA,NUMEROSERIE"));
  PGaranteColunasNovas(m, "DADOS_POS",
                       {"CODEMPRESA CHAR2 NN", "CODDADOSPOS VARCHAR4 NN", "DESCRICAO VARCHAR30", "SERIALPOS VARCHAR30"});
  PGaranteChaveSeFaltar(m, QStringLiteral("DADOS_POS"), QStringLiteral("PK_DADOS_POS"),
                        QStringLiteral("CODEMPRESA,CODDADOSPOS"));
  PGaranteColunas(m, "CONVENCEFAT",
                  {"IDPAGAMENTO VARCHAR30", "IDRESPOSTAFISCAL VARCHAR30", "CHAVEREQUISICAO VARCHAR40"});
  PGaranteColunas(m, "ENCCARTAO", {"IDPAGAMENTO VARCHAR30", "IDRESPOSTAFISCAL VARCHAR30", "CHAVEREQUISICAO VARCHAR40"});
  b2202_webServicesNFCeCeara(m);
  PGaranteColunas(m, "PARAFAT", {"CALCULAPRECOMARKUP INTEIRO =0"});
  // The same four columns are added to product, group and branch price, so a change to their type
  // or default here applies to all three tables alike.
  for (const char* tabela : {"PRODUTO", "GRUPROD", "PRECOFILIAL"})
    PGaranteColunas(m, QString::fromLatin1(tabela),
                    {"MARKUPPRECO1 NUMERICO =0", "MARKUPPRECO2 NUMERICO =0", "MARKUPPRECO3 NUMERICO =0",
                     "MARKUPPRECO4 NUMERICO =0"});
  b2202_validaCabecalhoAoFaturar(m);
  // The table, its key and its index are completed before PMigraDeducaoBaseISS runs, since the
  // migration both reads and fills this table.
  PGaranteColunasNovas(m, "NFSAIDCDEDUCAOBASEISS",
                       {"CODEMPRESA VARCHAR2 NN", "NUMNF VARCHAR8 NN", "SERIE VARCHAR3 NN", "NUMNFREMESSAPRODUTO VARCHAR8",
                        "SERIENFREMESSAPRODUTO VARCHAR3", "VLRDEDUCAOBASEISS NUMERICO"});
  // One deduction per invoice: branch, number and series form the key, and the remittance note is
  // ordinary data. The index below serves the search in the other direction, from the remittance
  // note to the invoice.
  PGaranteChaveSeFaltar(m, QStringLiteral("NFSAIDCDEDUCAOBASEISS"), QStringLiteral("PK_NFSAIDCDEDUCAOBASEISS"),
                        QStringLiteral("CODEMPRESA,NUMNF,SERIE"));
  PGaranteIndice(m, QStringLiteral("NFSAIDCDEDUCAOBASEISS_IDX1"), QStringLiteral("NFSAIDCDEDUCAOBASEISS"),
                 QStringLiteral("CODEMPRESA,NUMNFREMESSAPRODUTO,SERIENFREMESSAPRODUTO"));
  PMigraDeducaoBaseISS(m);
  if (b2202_tabela(m, QStringLiteral("DAVPV_RECEBERMANUALPARC"))) {
    // The instalment number has to be in place before it joins the key. It is NOT NULL with a
    // default of 0, so a row written without an instalment still has a valid key value.
    PGaranteColunasNovas(m, "DAVPV_RECEBERMANUALPARC", {"NUMEROPARCELA INTEIRO NN =0"});
    PRechaveia(m, QStringLiteral("DAVPV_RECEBERMANUALPARC"), QStringLiteral("PK_DAVPV_RECEBERMANUALPARC"),
               QStringLiteral("CODEMPRESA,ID_DAVPV,NUMEROPARCELA"));
  }
  PGaranteColunas(m, "PEDIDOI", {"DESCRICAOTINTA VARCHAR100", "QUANTIDADETINTA NUMERICO"});
  PGaranteColunas(m, "PRODUTO", {"CODSHOTCOLOR VARCHAR8"});
  PGaranteColunas(m, "PEDIDOC", {"CODORCAMENTOSHOTCOLOR VARCHAR8", "DATAORCAMENTOSHOTCOLOR DATA"});
  PGaranteColunas(m, "PARAFAT", {"USAINTEGRACAOSHOTCOLOR INTEIRO =0"});
  PGaranteColunasNovas(m, "PRODUTOSHOTCOLOR",
                       {"CODPROD VARCHAR8 NN", "DESCRICAO VARCHAR60", "PRECO NUMERICO", "IDTIPO INTEIRO NN",
                        "TIPO INTEIRO"});
  // IDTIPO is part of the key, so one CODPROD may appear several times, once for each type.
  PGaranteChaveSeFaltar(m, QStringLiteral("PRODUTOSHOTCOLOR"), QStringLiteral("PK_PRODUTOSHOTCOLOR"),
                        QStringLiteral("CODPROD,IDTIPO"));
  PGaranteColunas(m, "PARAPESQ", {"EXIBEPRODBLOQDESATIVADO INTEIRO =1"});
  PGaranteColunas(m, "INCIEST", {"VLRICMSOPIMPLANTACAO NUMERICO =0", "VLRICMSSTIMPLANTACAO NUMERICO =0"});
  PGaranteColunas(m, "NFENTRI",
                  {"VLRBASEICMSOPANTERIOR NUMERICO =0", "ALIQUOTAICMSOPANTERIOR NUMERICO =0",
                   "VLRICMSOPANTERIOR NUMERICO =0", "VLRBASEICMSSTANTERIOR NUMERICO =0",
                   "ALIQUOTAICMSSTANTERIOR NUMERICO =0", "VLRICMSSTANTERIOR NUMERICO =0"});
  PGaranteColunas(m, "PARAREC", {"VALIDARCXAABERTONALIQ INTEIRO =0"});
  PGaranteColunas(m, "PARAPRODUCAO", {"EXIBECUSTOUNITARIOFICHATECNICA INTEIRO =0"});
  PGaranteColunas(m, "FORNECCONTATOS", {"EMAIL VARCHAR60"});
  // The names of the movement types, without accents.
  AtualizaProcPTIPOMOV(m);
  PGaranteColunas(m, "PARAMECF", {"IMPRIMEENDERECO INTEIRO =0"});
  PGaranteColunas(m, "CDOPERC", {"TRUNCAVALORESDEVCOMPRA INTEIRO =0"});
  PGaranteColunas(m, "ENCERRA", {"VLRCHTROCO NUMERICO", "VLRCTF NUMERICO"});
  // Both columns must exist before PAtualizaTiposDocumentoECF runs, because its update reads them
  // as well as writing them.
  PGaranteColunas(m, "PARAMECF", {"TIPODOCRECEBER VARCHAR2", "TIPODOCCARTAO VARCHAR2"});
  // The script is run only while it is pending. Without this test, rows whose two types the user
  // had emptied on purpose would be filled again on each run.
  if (m.FScriptPendente(QString::fromLatin1(kScriptParamEcf2202)))
    PAtualizaTiposDocumentoECF(m, QString::fromLatin1(kScriptParamEcf2202), grava);
  // PAtualizaTiposDocumentoECF announces progress under its own script name, so the name of this
  // step is announced again for the statements that follow.
  m.PInformaProgresso(nome, 0);
  PGaranteColunasNovas(m, "COTACOESENVIADAS",
                       {"CODEMPRESA VARCHAR2 NN", "CODCOTACAO VARCHAR6 NN", "CODFORNEC VARCHAR6 NN",
                        "TIPOENVIO VARCHAR1 NN", "RESPONDIDA INTEIRO =0", "DATAENVIO DATA", "DATARESPOSTA DATA"});
  // The way of sending is part of the key: the same quotation can be recorded once per supplier
  // for each TIPOENVIO, but not twice for the same one.
  PGaranteChaveSeFaltar(m, QStringLiteral("COTACOESENVIADAS"), QStringLiteral("PK_COTACOESENVIADAS"),
                        QStringLiteral("CODEMPRESA,CODCOTACAO,CODFORNEC,TIPOENVIO"));
  PGaranteIndice(m, QStringLiteral("COTACOESENVIADAS_IDX1"), QStringLiteral("COTACOESENVIADAS"),
                 QStringLiteral("CODEMPRESA,CODCOTACAO,CODFORNEC,TIPOENVIO"));
  PGaranteIndice(m, QStringLiteral("COTACOESENVIADAS_IDX2"), QStringLiteral("COTACOESENVIADAS"),
                 QStringLiteral("CODEMPRESA,CODCOTACAO,CODFORNEC,RESPONDIDA"));
  PGaranteIndice(m, QStringLiteral("COTACOESENVIADAS_IDX3"), QStringLiteral("COTACOESENVIADAS"),
                 QStringLiteral("TIPOENVIO,DATAENVIO"));
  PGaranteColunas(m, "CDOPERC", {"APROPRIACAOCREDITOICMS INTEIRO =0", "UTILIZACAOCREDITOICMS INTEIRO =0"});
  // The entry date has no default: a text "0" is no date.
  PGaranteColunasNovas(m, "LANCAMENTOCREDITOICMS",
                       {"ID INTEIRO NN =0", "DATA DATA", "CODEMPRESA VARCHAR2", "TIPOLANCAMENTO INTEIRO =0",
                        "TIPOCREDITO VARCHAR50", "CODAJUSTE1200 VARCHAR15", "CODAJUSTEC197 VARCHAR15",
                        "CODAJUSTEE111 VARCHAR15", "CODAJUSTEE115 VARCHAR15", "VALOR NUMERICO =0", "NUMERONF VARCHAR15",
                        "SERIENF VARCHAR2", "DESCCOMPLAJUSTE BLOB50"});
  // The table is made by its ID column and given its default apart: a run cut
  // in between leaves the default to the next.
  PGarantePadrao(m, QStringLiteral("LANCAMENTOCREDITOICMS"), QStringLiteral("ID"), QStringLiteral("0"));
  // This step gives the table no generator or trigger for ID, and the key lets just one row keep
  // the default 0, so an insert should bring its own number.
  PGaranteChaveSeFaltar(m, QStringLiteral("LANCAMENTOCREDITOICMS"), QStringLiteral("PK_LANCAMENTOCREDITOICMS"),
                        QStringLiteral("ID"));
  PGaranteIndice(m, QStringLiteral("LANCAMENTOCREDITOICMS_IDX1"), QStringLiteral("LANCAMENTOCREDITOICMS"),
                 QStringLiteral("DATA"));
  PGaranteIndice(m, QStringLiteral("LANCAMENTOCREDITOICMS_IDX2"), QStringLiteral("LANCAMENTOCREDITOICMS"),
                 QStringLiteral("CODEMPRESA,NUMERONF,SERIENF"));
  PGaranteIndice(m, QStringLiteral("NFSAIDC_IDX2"), QStringLiteral("NFSAIDC"), QStringLiteral("CODEMPRESA,SERIE,NUMERONFSE"));
  PGaranteColunas(m, "CDOPERC", {"NOTACOMPLEMENTOIMPORTACAO INTEIRO =0"});
  if (b2202_tabela(m, QStringLiteral("COTACAOI"))) {
    // CODEMPRESA and ID_ITEM are added first because the new key names them. With ID_ITEM in the
    // key, the same item can stand more than once in a quotation.
    PGaranteColunasNovas(m, "COTACAOI", {"CODEMPRESA VARCHAR2 NN", "ID_ITEM INTEIRO NN"});
    PRechaveia(m, QStringLiteral("COTACAOI"), QStringLiteral("PK_COTACAOI"),
               QStringLiteral("CODCOTACAO,CODITEM,TIPOITEM,CODGRADE,CODEMPRESA,ID_ITEM"));
  }
  // DT_LANCAMENTO has no default, so a null marks a proposal without a date, and the update below
  // fills only those. A proposal without a matching quotation stays null and is tried again in a
  // later run.
  PGaranteColunas(m, "PROPOSTA", {"VLRICMSST NUMERICO =0", "DT_LANCAMENTO DATA"});
  m.PExecutaSQL(QStringLiteral("UPDATE PROPOSTA P SET P.DT_LANCAMENTO = (SELECT FIRST 1 C.DATACOTACAO FROM COTACAOC C "
                               "WHERE C.CODEMPRESA = P.CODEMPRESA AND C.CODCOTACAO = P.CODCOTACAO) WHERE "
                               "P.DT_LANCAMENTO IS NULL"),
                QStringLiteral("Falha ao atualizar data de lançamento de cotação."), true);
  m.PAtualizaParaDiv(QStringLiteral("UTILIZASERIEELETRONICA"), QStringLiteral("I"), QStringLiteral("0"), false);
  // The numbering per series of step NF SIMULTANEA 21.10.
  if (b2202_tabela(m, QStringLiteral("NUMERACAOSERIENFE")))
    PGaranteColunas(m, "NUMERACAOSERIENFE", {"SERIEELETRONICA VARCHAR3"});
  b2202_linkSenhaTemporaria(m);
  PGaranteColunas(m, "PARANFCE", {"MENSAGEMINTERESSECONTRIBUINTE BLOB50"});
  PGaranteColunas(m, "NFSAIDC", {"ENTREGADOMICILIO VARCHAR1 =N"});
  // Kept apart from the plain column additions because it also sets the existing rows, and does so
  // only when the column is new.
  b2202_dataEntregaPadrao(m);
  PGaranteColunas(m, "CDOPERC", {"NOTAFATURAMENTOECOMMERCE INTEIRO =0"});
  PGaranteColunas(m, "PARAMSPED",
                  {"CODAJUSTEECOMMERCE_C197 VARCHAR10", "CODAJUSTEECOMMERCE_E111 VARCHAR10",
                   "CODAJUSTEECOMMERCE_1921 VARCHAR10", "ALIQICMSPRODUTONACIONAL NUMERICO =6",
                   "ALIQICMSPRODUTOIMPORTADO NUMERICO =12.5", "ALIQICMSVENDAINTERESTADUAL NUMERICO =1.3"});
  // Series of the electronic invoices only: neither begins nor ends with a letter.
  m.PExecutaSQL(QStringLiteral("UPDATE COMPLNFE SET SINCEMISSAO = 1 WHERE SINCEMISSAO = 0 AND NOT (UPPER(LEFT(TRIM("
                               "SERIE), 1)) BETWEEN 'A' AND 'Z') AND NOT (UPPER(RIGHT(TRIM(SERIE), 1)) BETWEEN 'A' AND "
                               "'Z')"),
                QStringLiteral("Falha ao atualizar os registros de notas que deem ser sincronizadas."), true);
  PGaranteColunas(m, "PEDIDOC", {"FATURADOPELANF INTEIRO =0"});
  PGaranteIndice(m, QStringLiteral("ENCERRA_IDXDAV"), QStringLiteral("ENCERRA"), QStringLiteral("CODDAV,CODEMPRESA"));
  PGaranteColunas(m, "PARAPDV", {"SOLICITARSENHAINCLUIRPEDIDO INTEIRO =0", "SOLICITARSENHAALTERARPEDIDO INTEIRO =0"});
}

void PRegistraPassosBanco2202(TRegistroPassosAnteriores& r)
{
  // As with the other older steps registered this way, the number 161 is one more than the list
  // index 160, and the two must be changed together.
  r.adiciona({TMomentoPasso::Passos, 161, QString::fromUtf8(FListaAnterior()[160].nome), true, pAtualizaScript2202,
              QStringLiteral("Script 22.02")});
}

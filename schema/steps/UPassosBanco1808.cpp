/*
 * Brings a Firebird database to layout 18.08: it adds tables and columns, converts stored data and
 * replaces triggers and stored procedures. PRegistraPassosBanco1808 enters pAtualizaScript1808 in
 * the step registry, and that function runs the numbered stages in order through the helpers in
 * the unnamed namespace and the larger builders for e-commerce, NFC-e and stock reprocessing. What
 * the stages share is the database itself, so a table or column has to be created before the
 * statement that fills it. Many helpers look at the catalogue first and return quietly when
 * something they need is absent. Some report their own errors and go on, while others let an EErro
 * end the whole step.
 */
#include "schema/steps/UPassosBanco1808.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/USessao.h"
#include "schema/UArquivosComplementares.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/steps/UApoioPassos17.h"
#include "schema/steps/UColunasPasso.h"
#include "schema/steps/UListaAnterior.h"
#include "schema/steps/UParametrosNFe.h"
#include "schema/steps/UPassosBanco1705.h"
#include "schema/steps/UPassosBanco1805.h"

// The name under which the nested sale-return stage is looked up as pending and later recorded. If
// the text changes, a database that already holds the record sees the stage as pending again and
// appends the same operation codes to GRAVACUSTO a second time. It is read with fromLatin1, so it
// has to stay plain ASCII.
const char* const kPassoTpoDevolucao1808 = "ATUALIZANDO BANCO 18.08 TPODEVOLUCAO";

namespace {

// The hosts of the services first written by this step: the virtual
// contingency authorities of NF-e and the NFC-e services of the states.
const QMap<QString, QString>& b1808_hosts()
{
  // A key is the authority, an optional NFCE part and the environment, P for production or H for
  // homologation. RS has a P entry alone because its rows use one host for both environments. The
  // map is built at the first call and handed out by reference afterwards.
  static const QMap<QString, QString> h = {
    {"VA.P", "www.sefazvirtual.fazenda.gov.br"},     {"VA.H", "hom.sefazvirtual.fazenda.gov.br"},
    {"AM.NFCE.P", "nfce.sefaz.am.gov.br"},           {"AM.NFCE.H", "homnfce.sefaz.am.gov.br"},
    {"MT.NFCE.P", "nfce.sefaz.mt.gov.br"},           {"MT.NFCE.H", "homologacao.sefaz.mt.gov.br"},
    {"SV.NFCE.P", "nfce.svrs.rs.gov.br"},            {"SV.NFCE.H", "nfce-homologacao.svrs.rs.gov.br"},
    {"RS.NFCE.P", "www.sefaz.rs.gov.br"},            {"SE.NFCE.P", "www.nfe.se.gov.br"},
    {"SE.NFCE.H", "www.hom.nfe.se.gov.br"},
  };
  return h;
}

QString b1808_host(const QString& chave)
{
  // The table above wins over the shared FHostsServicosNFe. Keys such as SV.P or ZIV.RECEPCAO are
  // not in it, so they can come only from the shared one. A key with no host in either place
  // throws, because an empty result would be stored as an address without a host. The exception
  // passes up through callers that do not catch it.
  QString h = b1808_hosts().value(chave);
  if (h.isEmpty()) h = FHostsServicosNFe().value(chave);
  if (h.isEmpty()) throw EErro("Endereço de serviço não configurado: " + chave);
  return h;
}

bool b1808_tabela(TUtilsAtualizaBD& m, const QString& tabela) { return m.FVerificaExiste({}, tabela, tvTabela); }

bool b1808_colunas(TUtilsAtualizaBD& m, const QString& tabela, const QStringList& campos)
{
  // Firebird refuses a whole statement that names an unknown column, so the data stages ask here
  // first and skip themselves when the table or one of the columns is absent. SQL that starts
  // using a further column needs that column added to the list given here.
  if (!b1808_tabela(m, tabela)) return false;
  for (const QString& c : campos)
    if (!m.FVerificaExiste(c, tabela, tvCampo)) return false;
  return true;
}

// The identity trigger of a log table: the generator's next value, whatever
// identifier the insert gave. Its failure is reported and the step goes on.
void b1808_gatilhoIdentidade(TUtilsAtualizaBD& m, const QString& tabela, const QString& gerador,
                             const QString& rotina)
{
  // HISTINTEGECOM gives HISTINTEGECOM_BI. The table, its ID column and the generator must exist by
  // now, because Firebird compiles the trigger body when the trigger is created; both callers make
  // them first. CREATE OR ALTER lets a repeated run replace the trigger instead of failing on it.
  const QString gatilho = tabela + QStringLiteral("_BI");
  try {
    m.PExecutaSQL("CREATE OR ALTER TRIGGER " + gatilho + " FOR " + tabela +
                    " ACTIVE BEFORE INSERT POSITION 0\rAS\rBEGIN\r  NEW.ID = GEN_ID(" + gerador + ", 1);\rEND",
                  "Erro ao criar ou atualizar a TRIGGER " + gatilho, false);
  } catch (const EErro& e) {
    m.PReportaErro(rotina, "Erro ao criar ou atualizar a TRIGGER " + gatilho + ": " + e.mensagem());
  }
}

// FORMULAPC as a text blob with its value: the new column is filled and
// committed before the old one goes, so a failure loses nothing and a later
// run finishes the work.
void b1808_formulaParaBlob(TUtilsAtualizaBD& m, const QString& tabela)
{
  // A run cut short after the text column went: the blob holds the values.
  if (PRetomaColunaRefeita(m, tabela, QStringLiteral("FORMULAPC"), QStringLiteral("FORMULAPC_B"))) return;
  if (!m.FVerificaExiste(QStringLiteral("FORMULAPC"), tabela, tvCampo)) return;
  const QString dominio = m.FDominioDoCampo(tabela, QStringLiteral("FORMULAPC"), QStringLiteral("BLOB50"));
  // A column that already has the target domain was converted by an earlier run, so the function
  // leaves without touching the data. The comparison ignores case, so a domain name written in
  // another case does not start the conversion again.
  if (m.FDominioCampo(tabela, QStringLiteral("FORMULAPC")).compare(dominio, Qt::CaseInsensitive) == 0) return;
  const QString titulo = "PAlteraFormulaPCParaBlob TAB:" + tabela;
  // A run that stopped after the ADD leaves FORMULAPC_B behind, so it is not added twice. The copy
  // below is then simply repeated: FORMULAPC is still there at this point and remains the source
  // of the values.
  if (!m.FVerificaExiste(QStringLiteral("FORMULAPC_B"), tabela, tvCampo))
    m.PExecutaSQL("ALTER TABLE " + tabela + " ADD FORMULAPC_B " + dominio, titulo, false);
  // An empty formula leaves the blob without a value.
  m.PExecutaSQL("UPDATE " + tabela + " SET FORMULAPC_B = NULLIF(FORMULAPC, '')", titulo, false);
  // The drop has to come before the rename, since two columns of one table cannot share a name.
  // Between these two statements the values exist in FORMULAPC_B alone, which is the state that
  // the check at the top of the function picks up on the next run.
  PExecutaNaTransacao(m, "ALTER TABLE " + tabela + " DROP FORMULAPC");
  PExecutaNaTransacao(m, "ALTER TABLE " + tabela + " ALTER FORMULAPC_B TO FORMULAPC");
  if (m.catalogoRetido()) m.PRetemCatalogo();
}

void b1808_confPesquisa(TUtilsAtualizaBD& m)
{
  if (!b1808_colunas(m, QStringLiteral("CONFPESQUISA"), {"TABELA", "CAMPOS", "DECIMAIS", "SOMENTEFILIALATIVA"})) return;
  // The product query starts with a copy of the settings saved for the product combo. NOT EXISTS
  // makes this a one-time copy: once a CONSULTAPRODUTO row is there, later runs insert nothing and
  // leave the user's own changes to it alone.
  m.PExecutaSQL(QStringLiteral("INSERT INTO CONFPESQUISA (TABELA, CAMPOS, DECIMAIS, SOMENTEFILIALATIVA) SELECT "
                               "'CONSULTAPRODUTO', CAMPOS, DECIMAIS, SOMENTEFILIALATIVA FROM CONFPESQUISA WHERE TABELA = "
                               "'COMBOPRODUTO' AND NOT EXISTS (SELECT 1 FROM CONFPESQUISA WHERE TABELA = "
                               "'CONSULTAPRODUTO')"),
                QStringLiteral("PCopiaConfPesquisaConsultaProduto"), true);
}

// Only the purchase-invoice listing searches by the digits-only number.
void b1808_varCoRel(TUtilsAtualizaBD& m)
{
  if (!b1808_tabela(m, QStringLiteral("VARCOREL"))) return;
  const QString titulo = QStringLiteral("Script 18.08: Ajuste VARCOREL NUMERONFORIGINAL");
  // Outside NFENTRC the field goes back to NUMERONF. The NOT EXISTS test works per TABELA and
  // NOMEFORM: if a form already lists NUMERONF, its NUMERONFORIGINAL row stays as it is, because
  // renaming it would list the same field twice on that form.
  m.PExecutaSQL(QStringLiteral("UPDATE VARCOREL V SET V.CAMPO = 'NUMERONF' WHERE V.CAMPO = 'NUMERONFORIGINAL' AND "
                               "V.TABELA <> 'NFENTRC' AND NOT EXISTS (SELECT 1 FROM VARCOREL O WHERE O.TABELA = "
                               "V.TABELA AND O.NOMEFORM = V.NOMEFORM AND O.CAMPO = 'NUMERONF')"),
                titulo, true);
  // The reverse change, for NFENTRC alone. The two updates work on separate sets of tables, so
  // neither undoes the other, and a second run finds no renamed row to change again.
  m.PExecutaSQL(QStringLiteral("UPDATE VARCOREL V SET V.CAMPO = 'NUMERONFORIGINAL' WHERE V.CAMPO = 'NUMERONF' AND "
                               "V.TABELA = 'NFENTRC' AND NOT EXISTS (SELECT 1 FROM VARCOREL O WHERE O.TABELA = "
                               "V.TABELA AND O.NOMEFORM = V.NOMEFORM AND O.CAMPO = 'NUMERONFORIGINAL')"),
                titulo, true);
}

// The sale-return operation types record cost too. Recorded only when it
// ran through: a failure leaves the nested step pending for the next run.
void b1808_passoTpoDevolucao(TAtualizaBaseDados& m, bool grava)
{
  const QString nome = QString::fromLatin1(kPassoTpoDevolucao1808);
  // The nested stage has its own pending mark, apart from the mark of the 18.08 step around it.
  // When the outer step runs again after a failure further down, this test keeps codes that were
  // already appended from being appended once more.
  if (!m.FScriptPendente(nome)) return;
  m.PInformaProgresso(nome, 0);
  try {
    QString codigos;
    // If one of these tables or columns is missing, codigos stays empty, nothing is appended and
    // the stage is still recorded as done below. Otherwise each code is closed by its own mark:
    // the operations 501 and 502 give the text 501#502#.
    if (b1808_colunas(m, QStringLiteral("CDOPERC"), {"CODOPER", "TPOPERACAO", "DEVVENDA"}) &&
        b1808_colunas(m, QStringLiteral("PARAFAT"), {"GRAVACUSTO"})) {
      for (const QString& c :
           FLinhasDoPasso(m, QStringLiteral("SELECT TRIM(CODOPER) FROM CDOPERC WHERE TPOPERACAO = 'A' AND DEVVENDA = "
                                            "'S'"),
                          QLatin1Char('|')))
        codigos += c + QLatin1Char('#');
    }
    // The codes are appended in the transaction that records the step: a
    // run cut short never appends them twice.
    m.PIniciaTransacao(1);
    try {
      if (!codigos.isEmpty()) {
        TConsulta q(m.conexao());
        // COALESCE is needed because in SQL a null joined to a text gives null, which would lose
        // the new codes. With codes 501#502#, a row holding 500# becomes 500#501#502#, and a row
        // holding null becomes 501#502#. There is no WHERE, so all rows of PARAFAT receive the
        // codes.
        q.setSQL(QStringLiteral("UPDATE PARAFAT SET GRAVACUSTO = COALESCE(GRAVACUSTO, '') || :CODIGOS"));
        q.ParamByName(QStringLiteral("CODIGOS")).setAsString(codigos);
        q.ExecSQL();
      }
    } catch (const EErro&) {
      // A failure of the rollback itself is swallowed so that the rethrow below still carries the
      // first error, the one that explains what went wrong. The outer handler reports it and
      // returns before the stage is recorded.
      try { m.PCancelaTransacao(1); } catch (const EErro&) {}
      throw;
    }
  } catch (const EErro& e) {
    m.PReportaErro(QString::fromUtf8("Script 18.08 TPO DEVOLUÇÃO"), "Exceção: " + e.mensagem());
    return;
  }
  // The record is written before the commit so that it shares the transaction opened above with
  // the appended codes. Committing first would open a gap in which the codes are stored but the
  // stage still counts as pending. An error raised here is outside the try block and goes to the
  // caller.
  m.PGravaScript(nome, grava);
  m.PConfirmaTransacao(1);
}

// Trigger body that stops a second settlement. It looks only at new movements of type 04 and
// raises EJALIQUIDOU when the same document already has a type 04 movement that was not reversed
// and its VALORPAGO equals its VALORDOCTO. A document of 100 with 60 paid still accepts another
// one; with 100 paid the next insert is refused. A null ESTORNADO counts as not reversed.
const char* const kLiquidacaoCompleta =
  "DECLARE VARIABLE VQTDE INTEGER;\r"
  "BEGIN\r"
  "  IF (NEW.TIPOMOV <> '04') THEN EXIT;\r"
  "  SELECT COUNT(*) FROM MOVIREC M JOIN DOCUREC D ON D.CODEMPRESA = M.CODEMPRESA AND D.CODCLIENTE = M.CODCLIENTE\r"
  "       AND D.TIPODOCTO = M.TIPODOCTO AND D.CODDOCTO = M.CODDOCTO\r"
  "   WHERE M.CODEMPRESA = NEW.CODEMPRESA AND M.TIPODOCTO = NEW.TIPODOCTO AND M.CODDOCTO = NEW.CODDOCTO\r"
  "     AND M.CODCLIENTE = NEW.CODCLIENTE AND M.TIPOMOV = '04' AND COALESCE(M.ESTORNADO, 'N') = 'N'\r"
  "     AND D.VALORDOCTO = D.VALORPAGO\r"
  "    INTO :VQTDE;\r"
  "  IF (VQTDE > 0) THEN EXCEPTION EJALIQUIDOU;\r"
  "END";

void b1808_gatilhoLiquidacao(TUtilsAtualizaBD& m)
{
  if (!b1808_colunas(m, QStringLiteral("MOVIREC"), {"TIPOMOV", "ESTORNADO"}) ||
      !b1808_colunas(m, QStringLiteral("DOCUREC"), {"VALORDOCTO", "VALORPAGO"}))
    return;
  try {
    // The exception must exist before the trigger, because the trigger body names it and Firebird
    // would refuse to compile it otherwise. An exception that is already present keeps its current
    // message.
    if (!m.FVerificaExiste(QStringLiteral("EJALIQUIDOU"), {}, tvExcecao))
      m.fbAtualizaException(QStringLiteral("EJALIQUIDOU"), QString::fromUtf8("Documento já liquidado. Favor verificar!"));
    m.PExecutaSQL(QStringLiteral("CREATE OR ALTER TRIGGER MOVIREC_BI0 FOR MOVIREC ACTIVE BEFORE INSERT POSITION 0\rAS\r") +
                    QString::fromLatin1(kLiquidacaoCompleta),
                  QStringLiteral("Erro ao criar ou atualizar a TRIGGER MOVIREC_BI0"), false);
  } catch (const EErro& e) {
    m.PReportaErro(QStringLiteral("PAlteraTriggerMOVIREC_BI0"),
                   "Erro ao criar ou atualizar a TRIGGER MOVIREC_BI0: " + e.mensagem());
  }
}

void b1808_contingenciaVirtual(TUtilsAtualizaBD& m)
{
  // The three arrays are read with one index, so position i must mean the same service in each:
  // index 3 pairs type 4 with the event reception path of either authority. Type 5 has no entry
  // here. The loop bound below is a literal 5 and has to change together with the arrays.
  static const char* const tipos[] = {"1", "2", "3", "4", "6"};
  static const char* const va[] = {"/NfeStatusServico2/NfeStatusServico2.asmx", "/NfeRecepcao2/NfeRecepcao2.asmx",
                                   "/NfeRetRecepcao2/NfeRetRecepcao2.asmx", "/RecepcaoEvento/RecepcaoEvento.asmx",
                                   "/NfeConsulta2/NfeConsulta2.asmx"};
  static const char* const vr[] = {"/ws/NfeStatusServico/NfeStatusServico2.asmx", "/ws/Nferecepcao/NFeRecepcao2.asmx",
                                   "/ws/NfeRetRecepcao/NfeRetRecepcao2.asmx", "/ws/recepcaoevento/recepcaoevento.asmx",
                                   "/ws/NfeConsulta/NfeConsulta2.asmx"};
  // Homologation first, then production; VA before VR.
  for (const char* ambiente : {"2", "1"}) {
    const QString sufixo = QLatin1String(ambiente) == QLatin1String("1") ? QStringLiteral(".P") : QStringLiteral(".H");
    for (const char* uf : {"VA", "VR"}) {
      const bool ehVa = QLatin1String(uf) == QLatin1String("VA");
      // VR rows are stored under the code VR but take the host filed under SV. With two
      // environments, two authorities and five services the loops make 20 calls. A missing SV host
      // throws after the VA rows of that environment have already been handed over.
      const QString host = b1808_host((ehVa ? QStringLiteral("VA") : QStringLiteral("SV")) + sufixo);
      for (int i = 0; i < 5; ++i)
        m.PAlterarWebServiceVersao(QString::fromLatin1(uf), QString::fromLatin1(tipos[i]), QString::fromLatin1(ambiente),
                                   "https://" + host + QString::fromLatin1(ehVa ? va[i] : vr[i]),
                                   QStringLiteral("2.00"));
    }
  }
}

// The 52 NFC-e web-service rows of layout 3.10.
void b1808_webServicesNFCe(TUtilsAtualizaBD& m)
{
  const QString v = QStringLiteral("3.10");
  const auto grava = [&](const char* uf, const char* tipo, const char* ambiente, const QString& url) {
    m.PAlterarWebServiceNFCe(QString::fromLatin1(uf), QString::fromLatin1(tipo), QString::fromLatin1(ambiente), url,
                             v);
  };
  // The service type is the position in the list plus one, so the order of the paths is part of
  // the data: the first path becomes type 1 and the sixth type 6. Inserting a path in the middle
  // would shift the type of those after it. The number's temporary text lives until grava has
  // returned, and grava turns it into a QString at once.
  const auto servicos = [&](const char* uf, const QString& chave, const QStringList& caminhos) {
    for (const char* ambiente : {"1", "2"}) {
      const QString host = b1808_host(chave + (QLatin1String(ambiente) == QLatin1String("1") ? ".P" : ".H"));
      for (int i = 0; i < caminhos.size(); ++i)
        grava(uf, QByteArray::number(i + 1).constData(), ambiente, "https://" + host + caminhos[i]);
    }
  };
  // Writes type C for the consultation page and type Q for the QR code base, in both environments
  // and over plain http, while the service addresses above use https. The paths passed as q end in
  // a question mark, ready for parameters to follow.
  const auto consultas = [&](const char* uf, const QString& chave, const QString& c, const QString& q) {
    for (const char* ambiente : {"1", "2"}) {
      const QString host = b1808_host(chave + (QLatin1String(ambiente) == QLatin1String("1") ? ".P" : ".H"));
      grava(uf, "C", ambiente, "http://" + host + c);
      grava(uf, "Q", ambiente, "http://" + host + q);
    }
  };
  // The total of 52 is made up of 36 service rows (three states, two environments, six types), 8
  // consultation rows for AM and MT, 4 for RS and 4 for SE. SV gets service rows here but no C or
  // Q rows.
  servicos("AM", QStringLiteral("AM.NFCE"),
           {"/nfce-services/services/NfeStatusServico2", "/nfce-services/services/NfeAutorizacao",
            "/nfce-services/services/NfeRetAutorizacao", "/nfce-services/services/RecepcaoEvento",
            "/nfce-services/services/NfeInutilizacao2", "/nfce-services/services/NfeConsulta2"});
  consultas("AM", QStringLiteral("AM.NFCE"), QStringLiteral("/nfceweb/formConsulta.do"),
            QStringLiteral("/nfceweb/consultarNFCe.jsp?"));
  servicos("MT", QStringLiteral("MT.NFCE"),
           {"/nfcews/services/NfeStatusServico2?wsdl", "/nfcews/services/NfeAutorizacao?wsdl",
            "/nfcews/services/NfeRetAutorizacao?wsdl", "/nfcews/services/RecepcaoEvento?wsdl",
            "/nfcews/services/NfeInutilizacao2?wsdl", "/nfcews/services/NfeConsulta2?wsdl"});
  consultas("MT", QStringLiteral("MT.NFCE"), QStringLiteral("/nfce/consultanfce"),
            QStringLiteral("/nfce/consultanfce?"));
  servicos("SV", QStringLiteral("SV.NFCE"),
           {"/ws/NfeStatusServico/NfeStatusServico2.asmx", "/ws/NfeAutorizacao/NFeAutorizacao.asmx",
            "/ws/NfeRetAutorizacao/NFeRetAutorizacao.asmx", "/ws/recepcaoevento/recepcaoevento.asmx",
            "/ws/nfeinutilizacao/nfeinutilizacao2.asmx", "/ws/NfeConsulta/NfeConsulta2.asmx"});
  // RS: the same pages in both environments.
  const QString rs = b1808_host(QStringLiteral("RS.NFCE.P"));
  grava("RS", "C", "1", "https://" + rs + "/NFE/NFE-NFC.aspx");
  grava("RS", "C", "2", "https://" + rs + "/NFE/NFE-NFC.aspx");
  grava("RS", "Q", "1", "https://" + rs + "/NFCE/NFCE-COM.aspx?");
  grava("RS", "Q", "2", "https://" + rs + "/NFCE/NFCE-COM.aspx?");
  // SE: the page of each environment; the QR code's base is production's.
  const QString c = QStringLiteral("/portal/portalNoticias.jsp?jsp=barra-menu/servicos/consultaDANFENFCe.htm");
  const QString q = "http://" + b1808_host(QStringLiteral("SE.NFCE.P")) + "/portal/consultarNFCe.jsp?";
  grava("SE", "C", "1", "http://" + b1808_host(QStringLiteral("SE.NFCE.P")) + c);
  grava("SE", "C", "2", "http://" + b1808_host(QStringLiteral("SE.NFCE.H")) + c);
  grava("SE", "Q", "1", q);
  grava("SE", "Q", "2", q);
}

void b1808_urlsFabricanteNFCe(TUtilsAtualizaBD& m)
{
  if (!b1808_colunas(m, QStringLiteral("PARANFCE"), {"URLWSZIVINFORMATICA", "URLCONSZIVINFORMATICA"})) return;
  // Every branch's NFC-e parameters point at the maker's reception service
  // and query page, reached over https: the coupons go there.
  try {
    // The UPDATE has no WHERE, so an address set by hand in any row is replaced whenever this
    // runs. Both hosts are looked up before the statement is executed, so a missing one raises the
    // error even when PARANFCE has no rows.
    PExecutaComValores(
      m, QStringLiteral("UPDATE PARANFCE SET URLWSZIVINFORMATICA = :RECEPCAO, URLCONSZIVINFORMATICA = :CONSULTA"),
      {{QStringLiteral("RECEPCAO"), "https://" + b1808_host(QStringLiteral("ZIV.RECEPCAO")) + ":2020/RecepcaoNF"},
       {QStringLiteral("CONSULTA"),
        "https://" + b1808_host(QStringLiteral("ZIV.CONSULTA")) + ":32100/WebConsultaNFe/pages/consulta.jsf"}});
  } catch (const EErro& e) {
    m.PReportaErro(QStringLiteral("pAtualizaScript1808/PAlterarConteudoCamposArmazenamentoNFCe TAB: ParaNFCe "),
                   QString::fromUtf8("Exceção: ") + e.mensagem());
    // Unlike the trigger helpers, this one reports the error and then passes it on.
    // pAtualizaScript1808 does not catch it, so the stages after the NFC-e structure do not run in
    // that case.
    throw;
  }
}

void b1808_padraoPorEmpresa(TUtilsAtualizaBD& m)
{
  // The column's presence marks the default as already chosen. Once it exists, the company name is
  // no longer consulted and a value changed by the user survives later runs.
  if (m.FVerificaExiste(QStringLiteral("USARMVACADPRODREDUCAOBASE"), QStringLiteral("PARAFAT"), tvCampo)) return;
  const QString empresa = TSessao::get()->getNomeEmpresa();
  // The match is exact, including case and spaces. A company registered under a slightly different
  // name gets the N default.
  const bool sim = empresa == QLatin1String("CORVA PANIFICIO") || empresa == QLatin1String("RX VISUAL");
  if (sim)
    PGaranteColunas(m, "PARAFAT", {"USARMVACADPRODREDUCAOBASE VARCHAR1 =S"});
  else
    PGaranteColunas(m, "PARAFAT", {"USARMVACADPRODREDUCAOBASE VARCHAR1 =N"});
}

void b1808_idNatReceita(TUtilsAtualizaBD& m)
{
  if (!b1808_colunas(m, QStringLiteral("CLASFISC"), {"CODNATRECEITA", "IDNATRECEITA"}) ||
      !b1808_colunas(m, QStringLiteral("NATRECEITA"), {"ID", "CODRECEITA"}))
    return;
  // FIRST 1 with ORDER BY settles duplicate codes by the lowest ID: if a code appears in
  // NATRECEITA under IDs 7 and 12, the row receives 7. Without it, a code found twice would make
  // the subquery return two rows and fail the whole update. Links already set are not touched, and
  // a code without a match stays null, so a later run can still fill it.
  m.PExecutaSQL(QStringLiteral("UPDATE CLASFISC C SET C.IDNATRECEITA = (SELECT FIRST 1 N.ID FROM NATRECEITA N WHERE "
                               "N.CODRECEITA = C.CODNATRECEITA ORDER BY N.ID) WHERE C.CODNATRECEITA IS NOT NULL AND "
                               "TRIM(C.CODNATRECEITA) <> '' AND C.IDNATRECEITA IS NULL"),
                QStringLiteral("PAtualizaIdNatReceita"), true);
}

void b1808_liquidarAVista(TUtilsAtualizaBD& m)
{
  if (!b1808_colunas(m, QStringLiteral("PARACAD"), {"LIQUIDARDOCAVISTAPAGAR"}) ||
      !b1808_colunas(m, QStringLiteral("PARAFAT"), {"GERACONTASPAGARFINAL"}))
    return;
  // Only rows that hold S are rewritten, with the value from one PARAFAT row. If that value is N,
  // the S becomes N; rows that hold anything else keep it. FIRST 1 keeps the subquery to a single
  // value when PARAFAT has several rows.
  m.PExecutaSQL(QStringLiteral("UPDATE PARACAD SET LIQUIDARDOCAVISTAPAGAR = (SELECT FIRST 1 GERACONTASPAGARFINAL FROM "
                               "PARAFAT) WHERE LIQUIDARDOCAVISTAPAGAR = 'S'"),
                QStringLiteral("Script 18.08: Ajustar LIQUIDARDOCAVISTAPAGAR"), true);
}

} // namespace

void PAlterarParaNFCeXsd(TUtilsAtualizaBD& m, const QString& tipoArquivo, int ordem, const QString& versaoXml,
                         const QString& nomeArquivo)
{
  try {
    // Each call has a transaction of its own and keeps its error to itself. A schema file that
    // cannot be registered is reported, and the calls that follow still register theirs.
    m.PIniciaTransacao(1);
    TConsulta q(m.conexao());
    q.setSQL(QStringLiteral("UPDATE PARANFCEXSD SET NOMEARQUIVO = :NOME WHERE TIPOARQUIVO = :TIPO AND ORDEM = :ORDEM "
                            "AND VERSAOXML = :VERSAO"));
    q.ParamByName("NOME").setAsString(nomeArquivo);
    q.ParamByName("TIPO").setAsString(tipoArquivo);
    q.ParamByName("ORDEM").setAsInteger(ordem);
    q.ParamByName("VERSAO").setAsString(versaoXml);
    q.ExecSQL();
    // No updated row means that this type, order and version is not registered yet, so it is
    // inserted. The primary key of PARANFCEXSD is just IDNFCEXSD and does not stop a repeated
    // combination; trying the update first is what keeps a repeated run from adding one.
    if (q.RowsAffected() == 0) {
      TConsulta i(m.conexao());
      // MAX over an empty table still returns one row, holding null, so COALESCE makes the first
      // ID 1. With 5 as the highest ID, the next row gets 6. The number is taken from the table
      // and not from a generator, so two inserts running at the same time could pick the same one.
      i.setSQL(QStringLiteral("INSERT INTO PARANFCEXSD (IDNFCEXSD, TIPOARQUIVO, ORDEM, NOMEARQUIVO, VERSAOXML) SELECT "
                              "COALESCE(MAX(IDNFCEXSD), 0) + 1, :TIPO, :ORDEM, :NOME, :VERSAO FROM PARANFCEXSD"));
      i.ParamByName("NOME").setAsString(nomeArquivo);
      i.ParamByName("TIPO").setAsString(tipoArquivo);
      i.ParamByName("ORDEM").setAsInteger(ordem);
      i.ParamByName("VERSAO").setAsString(versaoXml);
      i.ExecSQL();
    }
    m.PConfirmaTransacao(1);
  } catch (const EErro& e) {
    try { m.PCancelaTransacao(1); } catch (const EErro&) {}
    m.PReportaErro(QStringLiteral("PAlterarParaNFCeXsd TAB: PARANFCEXSD"), "Exceção: " + e.mensagem());
  }
}

void PCriaEstruturaECommerce(TUtilsAtualizaBD& m)
{
  PGaranteColunas(m, "PARACAD", {"HABILITAECOMMERCE VARCHAR1 =N"});
  PGaranteColunas(m, "PARAECOM",
                  {"CODPARAECOM VARCHAR20", "MINUTOSCADASTRO INTEIRO", "MINUTOSMOV INTEIRO", "QTDEREGISTROS INTEIRO",
                   "QTDEMANTIDOS INTEIRO", "ATIVASINCRONIZACAO INTEIRO", "CODEMPRESAECOM VARCHAR2",
                   "CODVENDENDECOM VARCHAR4", "CODTRANSPORTADORACORREIOS VARCHAR4"});
  // URLKEY is an access key: whoever writes it stores its credential code.
  PGaranteColunasNovas(m, "PARAURL", {"CODPARAURL CHAR6 NN", "URL VARCHAR100", "URLKEY VARCHAR50"});
  // In the new tables of this step, the columns marked NN are the ones that go into the primary
  // key created right after. Firebird does not accept a nullable column in a primary key, so a
  // column added to a key needs the mark as well.
  PGaranteChaveSeFaltar(m, QStringLiteral("PARAURL"), QStringLiteral("PK_PARAURL"), QStringLiteral("CODPARAURL"));
  PGaranteColunas(m, "PRODUTO", {"IMPORTAPRODECOM INTEIRO", "IDPRODUTOECOM INTEIRO"});
  PGaranteColunas(m, "CLIENTE", {"IDCLIENTEECOM INTEIRO"});
  PGaranteColunas(m, "CADFABR", {"IDFABRICANTEECOM INTEIRO"});
  // The generator comes first, then the table and its key, and the trigger last, because the
  // trigger names both the generator and the table. LOGERROECOM further down follows the same
  // order.
  m.fbAtualizaGenerator(QStringLiteral("GEN_HISTINTEGECOM_ID"));
  PGaranteColunasNovas(m, "HISTINTEGECOM",
                       {"ID INTEIRO NN", "ENTIDADE VARCHAR100", "CODENTIDADE VARCHAR50", "DATAENT DATA", "DATAINT DATA",
                        "TIPOINTEGRACAO INTEIRO", "TIPOOPER VARCHAR50", "STATUS VARCHAR100"});
  PGaranteChaveSeFaltar(m, QStringLiteral("HISTINTEGECOM"), QStringLiteral("PK_HISTINTEGECOM"), QStringLiteral("ID"));
  b1808_gatilhoIdentidade(m, QStringLiteral("HISTINTEGECOM"), QStringLiteral("GEN_HISTINTEGECOM_ID"),
                          QStringLiteral("PCriaTriggerHISTINTEGECOM"));
  PGaranteColunasNovas(m, "CATEGORIASECOM",
                       {"CODCATEGORIA CHAR4 NN", "DESCRICAO VARCHAR50", "PRINCIPAL VARCHAR1",
                        "CODCATEGORIASUPERIOR VARCHAR4", "DESCRICAODETALHADA VARCHAR100", "DESCRICAOCOMPLETA VARCHAR100",
                        "MOSTRANALOJA VARCHAR1 =N", "ORDEM INTEIRO", "IDCATEGORIAECOM INTEIRO"});
  PGaranteChaveSeFaltar(m, QStringLiteral("CATEGORIASECOM"), QStringLiteral("PK_CATEGORIASECOM"),
                        QStringLiteral("CODCATEGORIA"));
  PGaranteColunasNovas(m, "DADOSADICECOM",
                       {"CODPROD CHAR6 NN", "NOMEPROD VARCHAR100", "PRECO NUMERICO", "EMOFERTA VARCHAR1 =N",
                        "CODCATEGORIA VARCHAR4", "CONDICAO INTEIRO", "CODBARRAS VARCHAR15", "ALTURA NUMERICO",
                        "LARGURA NUMERICO", "PROFUNDIDADE NUMERICO", "CODATRIBUTO1 VARCHAR2", "CODATRIBUTO2 VARCHAR2",
                        "PALAVRASCHAVE VARCHAR250", "METADESCRICAO VARCHAR250", "DESCRICAOCOMPLETA BLOB50",
                        "MOSTRANALOJA VARCHAR1 =S"});
  PGaranteChaveSeFaltar(m, QStringLiteral("DADOSADICECOM"), QStringLiteral("PK_DADOSADICECOM"), QStringLiteral("CODPROD"));
  PGaranteColunasNovas(m, "ATRIBUTOGRADEECOM",
                       {"CODATRIBUTO CHAR2 NN", "DESCRICAO VARCHAR20", "IDATRIBUTOECOM INTEIRO"});
  PGaranteChaveSeFaltar(m, QStringLiteral("ATRIBUTOGRADEECOM"), QStringLiteral("PK_ATRIBUTOGRADEECOM"),
                        QStringLiteral("CODATRIBUTO"));
  PGaranteColunasNovas(m, "IMGPRODECOMMERCE", {"CODPROD CHAR6 NN", "URLIMAGEM VARCHAR200 NN"});
  // The key covers product and address together: a product can have several images, but the same
  // address is stored once for it.
  PGaranteChaveSeFaltar(m, QStringLiteral("IMGPRODECOMMERCE"), QStringLiteral("PK_IMGPRODECOMMERCE"),
                        QStringLiteral("CODPROD,URLIMAGEM"));
  if (b1808_tabela(m, QStringLiteral("PEDIDOCCOMPL")))
    PGaranteColunas(m, "PEDIDOCCOMPL",
                    {"ENDERECOENT VARCHAR60", "NUMEROENT VARCHAR5", "COMPLEMENTOENT VARCHAR60", "BAIRROENT VARCHAR30",
                     "CODCIDADEENT VARCHAR5", "ESTADOENT VARCHAR2", "CEPENT VARCHAR8", "DATAHORAPREVISAOENT VARCHAR25"});
  PGaranteColunas(m, "PEDIDOC",
                  {"IDPEDIDOECOM INTEIRO", "CODPEDIDOECOM VARCHAR20", "DATASINCECOM DATA", "DATAFINALIZAPEDIDOECOM DATA",
                   "STATUSPEDIDOECOM VARCHAR3", "DATAENVIOPEDIDOECOM DATA", "CODRASTREIAECOM VARCHAR20",
                   "CODRETORNOENVIOECOM VARCHAR20", "NOMEDESTECOM VARCHAR100"});
  PGaranteColunas(m, "GRADE", {"IDGRADEECOM INTEIRO"});
  // The presence test leaves databases without these grade tables as they are. IDGRADEECOM on
  // GRADE above is added without such a test.
  if (b1808_tabela(m, QStringLiteral("SUBGRADE"))) PGaranteColunas(m, "SUBGRADE", {"IDSUBGRADEECOM INTEIRO"});
  if (b1808_tabela(m, QStringLiteral("PRODGRADE"))) PGaranteColunas(m, "PRODGRADE", {"IDPRODGRADEECOM INTEIRO"});
  PGaranteColunas(m, "TRANSPT", {"IDTRANSPTECOM INTEIRO", "INTEGRAECOM VARCHAR1 =N"});
  m.fbAtualizaGenerator(QStringLiteral("GEN_LOGERROECOM_ID"));
  PGaranteColunasNovas(m, "LOGERROECOM",
                       {"ID INTEIRO NN", "ID_INTEG INTEIRO", "DESCRICAOERRO VARCHAR250", "DATA_ERRO DATA"});
  PGaranteChaveSeFaltar(m, QStringLiteral("LOGERROECOM"), QStringLiteral("PK_LOGERROECOM"), QStringLiteral("ID"));
  b1808_gatilhoIdentidade(m, QStringLiteral("LOGERROECOM"), QStringLiteral("GEN_LOGERROECOM_ID"),
                          QStringLiteral("PCriaTriggerLOGERROECOM"));
  // The delivery control is a table of the delivery module: its columns
  // go where the database keeps it.
  if (b1808_tabela(m, QStringLiteral("CONTROLEENTREGA")))
    PGaranteColunas(m, "CONTROLEENTREGA",
                    {"CODTRANSPT VARCHAR4", "DATAENVIO DATA", "HORAENVIO VARCHAR5", "CODRASTREAMENTO VARCHAR50",
                     "ENVIADO VARCHAR1"});
}

void PCriaEstruturaNFCe(TUtilsAtualizaBD& m)
{
  // CODIGOTOKEN is the taxpayer's security code: whoever writes it stores
  // its credential code, never the code itself.
  PGaranteColunasNovas(
    m, "PARANFCE",
    {"CODEMPRESA CHAR2 NN", "DIRETORIOXSD VARCHAR100", "DIRETORIOXML VARCHAR100", "TIPOAMBIENTE VARCHAR1",
     "UFWS VARCHAR2", "ARQUIVOLOGOMARCA BLOBBINARIO", "DIASALERTA INTEIRO", "REGIMETRIBUTARIO VARCHAR1",
     "IDTOKEN VARCHAR6", "CODIGOTOKEN VARCHAR100", "UTILIZACONTINGOFFLINE VARCHAR1 =N",
     "UTILIZACERTIFICADOA3 VARCHAR1 =N", "GERARLOG VARCHAR1 =N", "TEMPOESPERACONTING INTEIRO",
     "CONTINGENCIA VARCHAR1 =N", "INTERVALO INTEIRO", "GERARALERTAS VARCHAR1 =N", "TEMPOAPOSEMISSAO INTEIRO",
     "EMAILALERTA VARCHAR100", "SOLICITASENHACONTINGOFFLINE VARCHAR1 =N", "PORTALFISCAL VARCHAR50",
     "VERSAOLAYOUT VARCHAR10", "VERSAOAPL VARCHAR10", "VERSAOCABECXML VARCHAR10", "VERSAODADOSCABECXML VARCHAR10",
     "VERSAOCANCXML VARCHAR10", "VERSAOENVILOTEXML VARCHAR10", "VERSAOPROCLOTEXML VARCHAR10",
     "VERSAOCONSSITXML VARCHAR10", "VERSAOINUTXML VARCHAR10", "VERSAOPROCDISTXML VARCHAR10",
     "DESCABATEICMS VARCHAR1 =N", "TIPOTRANSMISSAO VARCHAR1", "IMPRIMIRDANFE VARCHAR1 =0",
     "URLWSZIVINFORMATICA VARCHAR100", "URLCONSZIVINFORMATICA VARCHAR100", "SINCRONIZANFEZIV VARCHAR1 =S"});
  PGaranteChaveSeFaltar(m, QStringLiteral("PARANFCE"), QStringLiteral("PK_PARANFCE"), QStringLiteral("CODEMPRESA"));
  // With the key on company and series, there is one number row for each series of a company.
  PGaranteColunasNovas(m, "NUMERNFCE", {"CODEMPRESA CHAR2 NN", "SERIE CHAR3 NN", "NUMNFCE INTEIRO"});
  PGaranteChaveSeFaltar(m, QStringLiteral("NUMERNFCE"), QStringLiteral("PK_NUMERNFCE"), QStringLiteral("CODEMPRESA,SERIE"));
  PGaranteColunasNovas(
    m, "COMPLNFCE",
    {"CODEMPRESA CHAR2 NN", "NUMNFCE CHAR8 NN", "SERIE CHAR3 NN", "STATUS VARCHAR1", "CHAVEACESSO VARCHAR50",
     "NFCEASSINADAXML BLOB50", "RETORNOAUTORIZACAOXML BLOB50", "CANCELAMENTOXML BLOB50", "PROTOCOLO VARCHAR20",
     "DATAHORAPROTOCOLO DATA", "IMPDANFE VARCHAR1 =N", "TIPOAMBIENTE VARCHAR1", "MOTIVOCANC VARCHAR250",
     "STATUSCONTINGENCIA VARCHAR1", "CANCELASSINADAXML BLOB50", "PROTNFEASSINADAXML BLOB50", "SITSERVXML BLOB50",
     "RECEBIMENTOXML BLOB50", "STATUSPROC VARCHAR10", "DATAHORAEMISSAO DATA", "ULTIMATRANSMISSAO DATA",
     "ULTIMORETORNOSEFAZ VARCHAR100", "SINCEMISSAO INTEIRO", "SINCCANCELAMENTO INTEIRO", "SINCERRO VARCHAR100"});
  PGaranteChaveSeFaltar(m, QStringLiteral("COMPLNFCE"), QStringLiteral("PK_COMPLNFCE"),
                        QStringLiteral("CODEMPRESA,NUMNFCE,SERIE"));
  PGaranteColunasNovas(m, "PARANFCEWS",
                       {"UFWS CHAR2 NN", "TIPOWS VARCHAR1 NN", "TIPOAMB VARCHAR1 NN", "URLWS VARCHAR100",
                        "VERSAOXML VARCHAR5 NN"});
  // The version is part of the key, so rows of a later layout can stand beside the 3.10 rows
  // written below without replacing them.
  PGaranteChaveSeFaltar(m, QStringLiteral("PARANFCEWS"), QStringLiteral("PK_PARANFCEWS"),
                        QStringLiteral("UFWS,TIPOWS,TIPOAMB,VERSAOXML"));
  PGaranteColunasNovas(m, "PARANFCEXSD",
                       {"IDNFCEXSD INTEIRO NN", "TIPOARQUIVO VARCHAR3", "ORDEM INTEIRO", "NOMEARQUIVO VARCHAR50",
                        "VERSAOXML VARCHAR5"});
  PGaranteChaveSeFaltar(m, QStringLiteral("PARANFCEXSD"), QStringLiteral("PK_PARANFCEXSD"), QStringLiteral("IDNFCEXSD"));
  // PARANFCEWS must be complete before this call fills it, just as PARANFCEXSD must exist before
  // the schema files are registered below. The hosts used in the call are all in this step's own
  // table, so they do not depend on the shared one.
  b1808_webServicesNFCe(m);
  PGaranteColunas(m, "CARTCON", {"TIPOBANDEIRA VARCHAR2"});
  PGaranteColunas(m, "NFSAIDC", {"VLRTOTALTRIBUTOS NUMERICO"});
  const QString v = QStringLiteral("3.10");
  // The second argument is the order within a type and, together with type and version, identifies
  // the row. Giving the same type, order and version another file name renames the registered file
  // instead of adding one.
  PAlterarParaNFCeXsd(m, QStringLiteral("NFC"), 1, v, QStringLiteral("leiauteNFe_v3.10.xsd"));
  PAlterarParaNFCeXsd(m, QStringLiteral("NFC"), 2, v, QStringLiteral("nfe_v3.10.xsd"));
  PAlterarParaNFCeXsd(m, QStringLiteral("NFC"), 3, v, QStringLiteral("tiposBasico_v3.10.xsd"));
  PAlterarParaNFCeXsd(m, QStringLiteral("PCN"), 1, v, QStringLiteral("envEventoCancNFe_v1.00.xsd"));
  PAlterarParaNFCeXsd(m, QStringLiteral("PCN"), 2, v, QStringLiteral("procEventoCancNFe_v1.00.xsd"));
  // This generator gets no trigger here, unlike those of the e-commerce log tables. The step
  // itself does nothing to fill IDINUTILIZACAONFCE when a row is inserted.
  m.fbAtualizaGenerator(QStringLiteral("G_IDINUTILIZACAONFCE"));
  PGaranteColunasNovas(m, "INUTILIZACAONFCE",
                       {"IDINUTILIZACAONFCE INTEIRO NN", "LIMITEINICIAL INTEIRO", "LIMITEFINAL INTEIRO",
                        "XMLENVIO BLOB50", "XMLRETORNO BLOB50", "STATUS VARCHAR1", "MOTIVO VARCHAR100",
                        "SERIE VARCHAR2", "DATA DATA"});
  PGaranteChaveSeFaltar(m, QStringLiteral("INUTILIZACAONFCE"), QStringLiteral("PK_INUTILIZACAONFCE"),
                        QStringLiteral("IDINUTILIZACAONFCE"));
  if (b1808_tabela(m, QStringLiteral("VERSAOEXEZIV"))) PGaranteColunas(m, "VERSAOEXEZIV", {"VERSAOEXENFCE VARCHAR15"});
  PGaranteColunas(m, "MOVIREC", {"NUMSEQECF VARCHAR4"});
  PGaranteIndice(m, QStringLiteral("MOVIREC_IDX3"), QStringLiteral("MOVIREC"),
                 QStringLiteral("CODEMPRESA,DT_MOVIMENTO,NUMSEQECF"));
  // This comes last because it can throw: by now the NFC-e tables, web-service rows and schema
  // files have been dealt with, so a missing host does not hold them back.
  b1808_urlsFabricanteNFCe(m);
}

void PCriaReprocessamento1808(TUtilsAtualizaBD& m)
{
  // Only a ledger that keeps a running stock and average (the one the
  // procedures of the stock card of 17.05 were installed for) gets them.
  const auto existe = [&](const char* tabela, const char* campo) {
    // Takes the table first and the column second, the reverse of FVerificaExiste, so the
    // arguments are swapped here.
    return m.FVerificaExiste(QString::fromLatin1(campo), QString::fromLatin1(tabela), tvCampo);
  };
  // Being allowed to create the procedure is not enough: it must already be installed. This stage
  // replaces the procedure where it is present and does not introduce it elsewhere.
  const bool razao = FPodeCriarProcedureFichaEstoque(m, QStringLiteral("PREPROCESSA_MVGERAL")) &&
                     m.FVerificaExiste(QStringLiteral("PREPROCESSA_MVGERAL"), {}, tvProcedure);
  // The columns are tested because Firebird checks a procedure's text against the catalogue when
  // it is created, and a text naming a missing column is refused. The PKARDEX_PREENCHIMENTO block
  // below has its own conditions and can run when this one is skipped.
  if (razao && existe("PARACAD", "DEVOLUCAOMANTERPRECOCUSTOMEDIO") && existe("NFENTRC", "CODOPER") &&
      existe("CDOPERC", "DEVVENDA"))
    m.PExecutaSQL(FTextoProcedureFichaEstoque(QStringLiteral("PREPROCESSA_MVGERAL_1808")),
                  QStringLiteral("Script Celula Correção 18.08: Altera procedure PReprocessa_MVGERAL."), false);
  if (FPodeCriarProcedureFichaEstoque(m, QStringLiteral("PKARDEX_PREENCHIMENTO")) &&
      m.FVerificaExiste(QStringLiteral("PKARDEX_PREENCHIMENTO"), {}, tvProcedure) && existe("NFENTRI", "FATORCONVERSAO") &&
      existe("NFENTRI", "FATCONV_OPERACAO") && existe("PRODUTO", "FATORCONVERSAO") && existe("PRODUTO", "MULTDIVIDE") &&
      existe("NFENTRC", "CODOPER") && existe("CDOPERC", "DEVVENDA"))
    m.PExecutaSQL(FTextoProcedureFichaEstoque(QStringLiteral("PKARDEX_PREENCHIMENTO_1808")),
                  QStringLiteral("Erro ao alterar a procedure PKARDEX_PREENCHIMENTO"), false);
}

void pAtualizaScript1808(TAtualizaBaseDados& m, const QString&, bool grava)
{
  // 1.
  if (b1808_tabela(m, QStringLiteral("CARGATRIB"))) PGaranteColunas(m, "CARGATRIB", {"VERSION DATA"});
  PGaranteColunas(m, "CLASFISC", {"IDCLASFISCJAVA INTEIRO", "VERSION DATA"});
  PGaranteColunas(m, "PRODUTO", {"TIPOSINC VARCHAR1"});
  // 2.
  b1808_formulaParaBlob(m, QStringLiteral("PARAFAT"));
  // PARAMAT is optional and tested first, while PARAFAT above is converted without that test. Each
  // table goes through the whole conversion separately, so one can be finished while the other
  // still waits for the next run.
  if (b1808_tabela(m, QStringLiteral("PARAMAT"))) b1808_formulaParaBlob(m, QStringLiteral("PARAMAT"));
  // 3.
  PCriaEstruturaECommerce(m);
  // 4.
  PGaranteColunas(m, "RATDOCUPAG", {"HISTORICO VARCHAR100"});
  if (b1808_tabela(m, QStringLiteral("RECEITAOFTALMOLOGICA")))
    PGaranteColunas(m, "RECEITAOFTALMOLOGICA", {"BIFOCAL_MULTIFOCAL VARCHAR1 =N"});
  // Can throw when the shared table has no SV host. Nothing here catches that, so the stages below
  // would wait for the next run.
  b1808_contingenciaVirtual(m);
  // 5.
  b1808_confPesquisa(m);
  // 6.
  PGaranteColunas(m, "PARABAN", {"INTEGRACONTABIL INTEIRO"});
  if (b1808_tabela(m, QStringLiteral("CREDITOS")))
    PGaranteColunas(m, "CREDITOS", {"NUMVALECOMPRAS VARCHAR20", "VALIDADE DATA"});
  if (b1808_tabela(m, QStringLiteral("PARAPOSTO")))
    PGaranteColunas(m, "PARAPOSTO", {"USAVALECOMPRAS VARCHAR1 =N", "VALIDADE INTEIRO"});
  // 7.
  b1808_varCoRel(m);
  // 8.
  PGaranteColunas(m, "PARACAD", {"DEVOLUCAOMANTERPRECOCUSTOMEDIO VARCHAR1 =S"});
  // Must follow the line above: the new text of PREPROCESSA_MVGERAL is installed only if PARACAD
  // already has DEVOLUCAOMANTERPRECOCUSTOMEDIO.
  PCriaReprocessamento1808(m);
  // 9.
  b1808_passoTpoDevolucao(m, true);
  // 10.
  PGaranteColunas(m, "PARACAD", {"OBRIGA_DADOS_ST_PRODUTO VARCHAR1"});
  // The new flag follows the existing SUBSTRIBSAIDA setting: S gives S, and anything else, null
  // included, gives N through the ELSE branch. Without SUBSTRIBSAIDA the update is skipped and the
  // column keeps whatever it was created with.
  if (b1808_colunas(m, QStringLiteral("PARACAD"), {"SUBSTRIBSAIDA"}))
    m.PExecutaSQL(QStringLiteral("UPDATE PARACAD SET OBRIGA_DADOS_ST_PRODUTO = CASE WHEN SUBSTRIBSAIDA = 'S' THEN 'S' "
                                 "ELSE 'N' END"),
                  QStringLiteral("PAtualizaObrigaDadosSTProduto"), true);
  PRetipaColuna(m, QStringLiteral("PARAMREM"), QStringLiteral("TIPOCARTEIRA"), QStringLiteral("VARCHAR2"),
                QStringLiteral("Script 18.08: Altera TIPOCARTEIRA PARAMREM para VARCHAR2"));
  // 11. The fingerprint templates are kept as the readers give them and
  // never shown or logged.
  PGaranteColunas(m, "CLIENTE", {"DIGITAL1 BLOBBINARIO", "DIGITAL2 BLOBBINARIO", "DIGITAL3 BLOBBINARIO"});
  PGaranteColunas(m, "PARATLM", {"BIOLIBERAFATCLI VARCHAR1", "BIOCONSULTACADCLI VARCHAR1"});
  PGaranteColunas(m, "CARTCON", {"COD_FILIAL_JAVA VARCHAR10", "ID_FILIAL_JAVA INTEIRO"});
  // 12.
  PCriaEstruturaNFCe(m);
  // 13.
  PAtualizarVersaoExeZiv(m, QStringLiteral("3.2.3.4"), QStringLiteral("3.5.5.2"), QStringLiteral("3.2.3.4"));
  {
    const TSessao* s = TSessao::get();
    // The step can run before anyone has chosen a branch. existeFilialLogada is asked first so
    // that getFilialLogada is not used without one; the company code passed is then an empty text.
    TArquivosComplementares::PArquivosNFSe(m.conexao(),
                                           s->existeFilialLogada() ? s->getFilialLogada()->GetCodempresa() : QString());
  }
  // 14.
  if (m.FVerificaExiste(QStringLiteral("UTILIZACOBRANCAINFORMATIZADA"), QStringLiteral("PARAREC"), tvCampo))
    m.PExcluiCampo(QStringLiteral("PARAREC"), QStringLiteral("UTILIZACOBRANCAINFORMATIZADA"));
  // 15.
  b1808_padraoPorEmpresa(m);
  // 16.
  PGaranteColunas(m, "PARAPDV", {"OBRIGASERIENAOBAIXAESTOQUE VARCHAR1 =N"});
  PGaranteColunas(m, "PEDIDOC", {"IMPRESSAOCOMPVENDA INTEIRO"});
  // The column has to be in place before b1808_idNatReceita runs. The helper tests for it and
  // would otherwise return without linking anything, and without an error.
  PGaranteColunas(m, "CLASFISC", {"IDNATRECEITA INTEIRO"});
  b1808_idNatReceita(m);
  if (b1808_tabela(m, QStringLiteral("PRELIQDOC"))) PGaranteColunas(m, "PRELIQDOC", {"CODCLIENTE VARCHAR8"});
  b1808_liquidarAVista(m);
  // 17.
  PGaranteColunasNovas(m, "DCTF_PISCOFINS", {"CODRECEITA CHAR6 NN", "PISCOFINS CHAR1", "DESCRICAO VARCHAR200"});
  PGaranteChaveSeFaltar(m, QStringLiteral("DCTF_PISCOFINS"), QStringLiteral("PK_DCTF_PISCOFINS"),
                        QStringLiteral("CODRECEITA"));
  PGaranteColunas(m, "CLASFISC", {"CODDCTF_PIS VARCHAR6", "CODDCTF_COFINS VARCHAR6"});
  PGaranteColunas(m, "CARTCON", {"TIPO_JAVA VARCHAR1"});
  // 18.
  b1808_gatilhoLiquidacao(m);
  PInstalaPRetornaNumNf(m, true, QStringLiteral("PAlteraProcedure_PRetornaNumNf"));
  // The trigger is replaced under the same first condition as the ledger procedure in
  // PCriaReprocessamento1808: PREPROCESSA_MVGERAL may be created and is installed. The column
  // tests made there are not repeated here.
  if (FPodeCriarProcedureFichaEstoque(m, QStringLiteral("PREPROCESSA_MVGERAL")) &&
      m.FVerificaExiste(QStringLiteral("PREPROCESSA_MVGERAL"), {}, tvProcedure))
    m.PExecutaSQL(FTextoProcedureFichaEstoque(QStringLiteral("MVGERAL_AD0")),
                  QStringLiteral("Script Projeto Versão 18.08: Atualiza Trigger MVGERAL_AD0."), false);
  (void)grava;
}

void PRegistraPassosBanco1808(TRegistroPassosAnteriores& r)
{
  // The list counts from zero, so step 124 takes its name from entry 123. The two numbers have to
  // move together; if only one changes, the step is registered under another step's name.
  r.adiciona({TMomentoPasso::Passos, 124, QString::fromUtf8(FListaAnterior()[123].nome), true, pAtualizaScript1808,
              QStringLiteral("Script 18.08")});
}

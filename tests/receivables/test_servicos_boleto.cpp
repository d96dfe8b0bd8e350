// The return run's bank services against a local HTTP server: bank 0097's
// SOAP request (golden envelope) and its answers (titles settled by their
// latest operation, interest, errors, an unexpected document); the boleto
// service controller (settings checks per bank, configuration, paging, HTTP
// errors, the homologation switch) and its titles through the run; the
// service tab's checks and lists driven in the window, a service run's
// progress and an error injected at each of its statements; the card-operator
// service's types.
#include "UApoioCadastros.h"
#include "UCliqueUsuario.h"
#include "UGestosUsuario.h"
#include "UFalhaEmCadaComando.h"
#include "ULinhasLegiveis.h"
#include "UOutraEstacao.h"
#include "UReceberAberto.h"
#include "UServidorHttpTeste.h"
#include "UServidorSmtpTeste.h"
#include "UDestinoImpressaoTeste.h"
#include "receivables/URegistroJanelasReceivables.h"
#include "receivables/bankreturn/URelatorioFinalRetorno.h"
#include "reporting/textprint/UPrintFast.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UExecutorModal.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/USessao.h"
#include "receivables/bankreturn/ULeitoresRetorno.h"
#include "receivables/bankreturn/UProcessaRetorno.h"
#include "receivables/bankreturn/URetornoArquivo.h"
#include "receivables/bankreturn/UTituloRetorno.h"
#include "receivables/bankreturnwindow/UFProcRet.h"
#include "receivables/boletos/UACBrBoletoController.h"
#include "receivables/boletos/UArquivoCartao.h"
#include "receivables/boletos/UCredisisBoleto.h"
#include "receivables/boletos/URetornoServicoBoleto.h"
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProgressBar>
#include <QTemporaryDir>
#include <atomic>
#include <thread>

namespace {

// The SOAP answer of buscarBoletos carrying the document `boleto`.
QByteArray respostaSoap(const QString& boleto)
{
  // The document travels escaped, as the text of the boleto element, so the SOAP layer sees one
  // string and the inner XML is parsed in a second step. Without toHtmlEscaped the titles would
  // become child elements of the envelope. The final toUtf8 matches the declared encoding, so
  // accented text such as "Convênio inválido" arrives intact.
  return ("<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope "
          "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>"
          "<NS1:buscarBoletosResponse xmlns:NS1=\"urn:CredisisBoletoInterface-CredisisWebService\"><return><boleto>" +
          boleto.toHtmlEscaped() + "</boleto></return></NS1:buscarBoletosResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>")
    .toUtf8();
}

// A title of the TITULOS document with its operations ("OPERACAO|valor|yyyy-mm-dd").
QString tituloCredisis(const QString& nossoNumero, const QString& valor, const QStringList& operacoes)
{
  QString ops;
  for (const QString& o : operacoes) {
    // An entry must hold exactly the three parts: p[1] and p[2] are read without a check, so a
    // shorter one indexes past the list. The amount is copied as written, which lets the tests
    // send "90,00" or "nan". The time of day is fixed, so only the date orders two operations of a
    // title.
    const QStringList p = o.split('|');
    ops += "<operacao><operacao>" + p[0] + "</operacao><valor>" + p[1] + "</valor><dataHora>" + p[2] +
           "T10:00:00</dataHora></operacao>";
  }
  // The documento field says R100 whatever the bank number is. A title sent for R200 therefore
  // still names R100, and the tests that settle R200 by number 000200 show that the match goes by
  // nossonumero. The taxpayer number is the one of the client that SetUp inserts.
  return "<titulo><nossonumero>" + nossoNumero + "</nossonumero><documento>R100</documento><valor>" + valor +
         "</valor><dataVencimento>2024-03-01</dataVencimento><pagador><cpfCnpj>11122233344</cpfCnpj></pagador>"
         "<desconto1><valor>0</valor></desconto1><operacoes>" + ops + "</operacoes></titulo>";
}

} // namespace

// Prepares the database, the local https server and the shared boleto controller, then gives the
// tests short ways to run a bank service. A usual test inserts receivables with documento, queues
// or fixes the server's answer, starts a run on m_cn, and reads the outcome with linhas or
// contagem on the base fixture's connection. Every run that is started has to be finished or
// cancelled. Warnings and dialog titles are collected in avisos and listas instead of being shown.
class ServicosBoleto : public TesteCadastro {
protected:
  // The order matters: the base fixture opens the database that the inserts below need, and the
  // certificate is put in the environment before a request is made. The hooks come last, once the
  // server and the settings they stand on exist.
  void SetUp() override
  {
    TesteCadastro::SetUp();
    qputenv("ORVALIS_REST_CA", QFile::encodeName(certificado.arquivoCertificado));
    // User, company and movement date are process-wide values, set here so that the results do not
    // depend on the test that ran before or on the real date. The movement date is set twice, as
    // the text global and in the session object.
    UsuarioAtual = "ADMIN";
    EmpresaAtual = "01";
    DataMovAtual = "10/03/2024";
    TSessao::get()->setDataMovimento(QDate(2024, 3, 10));
    // Three banks with different settings: 0097 has an agreement, a token and a limit of 30 days;
    // 0001 has the full set of credentials; 0341 has nothing but an agreement, equal to its
    // account number. PARAREC is emptied first so that the run finds a single row of parameters.
    // The statements run in the order listed.
    for (const char* sql : {
           "DELETE FROM PARAREC",
           "INSERT INTO PARAREC (OPLIQDOCREC, USARDTMOV, FORMAPGTOCOBBAN, GERACAIXADELIQUIDACOES, GERABANCOCONCILIADO, "
           "GERAUMMOVIBAN, USARDTCREDLIQ) VALUES ('070', 'N', '01', 'N', 'N', 0, 0)",
           "INSERT INTO CLIENTE (CODCLIENTE, NOME, CGCCPF, ATIVO) VALUES ('00000007', 'JOANA PRADO', '11122233344', 'S')",
           "INSERT INTO CDOPERC (CODOPER, TPOPERACAO, INTBAN, INTCXA, INTPREDATA, GERACTB, STNFNAODESTACA) "
           "VALUES ('070', '7', '3', '3', '3', 'N', 'N')",
           "INSERT INTO FORPGTO (CODFORMA, DESCFORMA, ORIGDEST, TIPOLANREC) VALUES ('01', 'COBRANCA', 'B', '007')",
           // (The update registers bank 0097 already.)
           "UPDATE OR INSERT INTO BANCOS (CODBANCO, NOMEBANCO, INTEGRACAO_BOLETO) VALUES ('0097', 'COOPERATIVA', 2) "
           "MATCHING (CODBANCO)",
           "INSERT INTO BANCOS (CODBANCO, NOMEBANCO, INTEGRACAO_BOLETO) VALUES ('0001', 'BANCO UM', 1)",
           "INSERT INTO BANCOS (CODBANCO, NOMEBANCO, INTEGRACAO_BOLETO) VALUES ('0341', 'BANCO TRES', 2)",
           "INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('0097', '00001', '12345', '01')",
           "INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('0001', '00002', '777', '01')",
           "INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('0341', '00003', '888', '01')",
           "INSERT INTO PARAMREM (CODEMPRESA, CODBANCO, AGENCIA, CONTA, NOCONVENIO, CLIENT_SECRET, NAORECEBERAPOSDIAS) "
           "VALUES ('01', '0097', '00001', '12345', '556677', 'tok-SEGREDO-0097', 30)",
           "INSERT INTO PARAMREM (CODEMPRESA, CODBANCO, AGENCIA, CONTA, NOCONVENIO, CLIENT_SECRET, CLIENT_ID, "
           "APPLICATION_KEY, TIPOCARTEIRA, MODELO) VALUES ('01', '0001', '00002', '777', '3128557', 'sec-BB', "
           "'id-BB', 'key-BB', 3, 2)",
           // The run puts the agreement in the title and checks it as a file's.
           "INSERT INTO PARAMREM (CODEMPRESA, CODBANCO, AGENCIA, CONTA, NOCONVENIO) VALUES ('01', '0341', '00003', '888', "
           "'888')",
         })
      executar(QString::fromUtf8(sql));
    // PARACAD gets a row only when it has none, so an existing configuration is kept and a second
    // row is not added.
    if (valor("SELECT COUNT(*) FROM PARACAD").toInt() == 0) executar("INSERT INTO PARACAD (USARLOG) VALUES ('N')");
    // The run works on a connection of its own. What linhas and contagem read through conexao() is
    // therefore what the run committed, and a rolled back run shows up there as no change.
    m_cn.reset(teste::outraConexao(caminhoBanco(), "CnServicosBoleto"));
    executar("UPDATE PARAREC SET URLWSBOLETOCREDISIS = '" + servidor.url() + "/ws?wsdl'");
    // The controller is one shared object, reached by get(), and the hooks below capture this
    // fixture. They are read when called, not copied: a test may change internet after SetUp and
    // the controller sees the new value.
    TACBrBoletoController* c = TACBrBoletoController::get();
    c->Aviso = [this](const QString& m) { avisos << m; };
    c->Endereco = [this] { return servidor.url(); };
    c->ConexaoInternet = [this] { return internet; };
    // No dialog opens in these tests: the executor notes the window title and answers Accepted at
    // once. A test that needs another answer installs its own executor, as the window test does.
    TExecutorModal::setExecutor([this](QDialog* d) {
      listas << d->windowTitle();
      return int(QDialog::Accepted);
    });
  }
  // The hooks hold a pointer to this fixture, so the controller and the modal executor get their
  // ordinary behaviour back before the fixture is destroyed; otherwise the next user of the shared
  // controller would call into a dead object.
  void TearDown() override
  {
    TExecutorModal::setExecutor({});
    qunsetenv("ORVALIS_REST_CA");
    TACBrBoletoController::get()->Aviso = [](const QString& m) { TMessageUtil::FAlerta(m); };
    TACBrBoletoController::get()->Endereco = {};
    TACBrBoletoController::get()->ConexaoInternet = &TACBrBoletoController::FConexaoRedePadrao;
    // A run may still be open here, for instance when an ASSERT left the test early. It is
    // cancelled first, then destroyed, and the connection goes after it because the run was built
    // on the raw pointer m_cn.get().
    if (m_bo && m_bo->emAndamento()) m_bo->PCancelaProcessamento();
    m_bo.reset();
    m_cn.reset();
    TesteCadastro::TearDown();
  }

  void documento(const QString& codigo, const QString& banco, const QString& nossoNumero, double valor = 100)
  {
    teste::PInsereReceberAberto(conexao(), {codigo, valor, banco, nossoNumero, "0000011"});
  }
  // Starts a run with nothing but the bank code filled in and keeps it in m_bo. The reference
  // returned is valid until the next call, which replaces the object, so a test that loops ends
  // the current run before calling again. The tables of a finished run stay readable through m_bo.
  TProcessaRetornoBO& inicia(const QString& banco)
  {
    m_bo = std::make_unique<TProcessaRetornoBO>(m_cn.get());
    TInicioRetorno i;
    i.CodBanco = banco;
    m_bo->PIniciaProcessamento(i);
    return *m_bo;
  }
  // The period, the first to the tenth of March, ends on the movement date set in SetUp and is
  // what the golden envelope expects as inicio and fim. The aviso hook writes to the same list as
  // the controller's, so a test checks one place for warnings from either path.
  TFiltroServicoRetorno filtro(const QString& banco, const QString& agencia, const QString& conta)
  {
    TFiltroServicoRetorno f;
    f.codEmpresa = "01";
    f.codBanco = banco;
    f.nomeBanco = "BANCO";
    f.agencia = agencia;
    f.conta = conta;
    f.dataIni = QDate(2024, 3, 1);
    f.dataFim = QDate(2024, 3, 10);
    f.aviso = [this](const QString& m) { avisos << m; };
    return f;
  }
  // Runs bank 0097's path: committed when it succeeds, rolled back otherwise.
  bool executa0097(const QString& documentoBoleto)
  {
    // FConsultaCredisis writes inside the run's transaction and leaves the end of it to the
    // caller, hence the two branches below. If it throws, neither branch is reached and the run
    // stays open; the tests that expect an exception call inicia themselves and cancel afterwards.
    servidor.responde(200, "text/xml", respostaSoap(documentoBoleto));
    inicia("0097");
    const bool ok = FConsultaCredisis(*m_bo, filtro("0097", "00001", "12345"));
    if (ok)
      m_bo->PFinalizaProcessamento();
    else
      m_bo->PCancelaProcessamento();
    return ok;
  }
  QStringList linhas(const QString& sql) { return teste::linhasLegiveis(conexao(), sql); }
  // An index past the requests received yields an empty object, since QList::value returns a
  // default element. A missing request then fails the expectation on the field instead of crashing
  // the test.
  QJsonObject corpoJson(int i) { return QJsonDocument::fromJson(servidor.requisicoes().value(i).corpo).object(); }

  // The services answer over https only: a server of its own certificate,
  // trusted by the client for the test.
  QTemporaryDir pastaCertificado;
  // The order of these three members is a rule: the certificate is written into the folder above,
  // and the server takes the certificate's address. Members are built in declaration order and
  // destroyed in reverse, so the server stops before the certificate and the folder go.
  TCertificadoTeste certificado = FGeraCertificado(pastaCertificado.path());
  TServidorHttpTeste servidor{&certificado};
  std::unique_ptr<TConexaoBanco> m_cn;
  std::unique_ptr<TProcessaRetornoBO> m_bo;
  QStringList avisos, listas;
  bool internet = true;
};

// ---------------------------------------------------------------------------
// Bank 0097

TEST_F(ServicosBoleto, Credisis_RequisicaoDeOuro)
{
  // An answer with an empty title list is a success that settles nothing, which makes it a
  // convenient way to look at the request alone.
  ASSERT_TRUE(executa0097("<TITULOS/>"));
  ASSERT_EQ(1, servidor.requisicoes().size());
  const auto r = servidor.requisicoes().first();
  EXPECT_EQ("POST", r.metodo);
  EXPECT_EQ("/ws", r.caminho);  // the WSDL address without its query
  // The quotation marks belong to the header's value.
  EXPECT_EQ("\"urn:CredisisBoletoInterface-CredisisWebService#buscarBoletos\"", r.cabecalhos.value("soapaction"));
  EXPECT_TRUE(r.cabecalhos.value("content-type").startsWith("text/xml"));
  // The comparison is character by character, so attribute order, prefixes and the line break
  // after the declaration all count. The token comes from CLIENT_SECRET and the agreement from
  // NOCONVENIO of the account's PARAMREM row; the period comes from filtro.
  EXPECT_EQ(QString("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SOAP-ENV:Envelope "
                    "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><SOAP-ENV:Header>"
                    "<NS1:header xmlns:NS1=\"urn:CredisisBoletoInterface\"><token>tok-SEGREDO-0097</token>"
                    "<convenio>556677</convenio></NS1:header></SOAP-ENV:Header><SOAP-ENV:Body><buscarBoletos><boleto>"
                    "<periodo><inicio>2024-03-01</inicio><fim>2024-03-10</fim><tipo>operacao</tipo></periodo>"
                    "<operacoes><operacao>INCLUSAO</operacao><operacao>BAIXA</operacao><operacao>CANCELAMENTO"
                    "</operacao></operacoes></boleto></buscarBoletos></SOAP-ENV:Body></SOAP-ENV:Envelope>"),
            QString::fromUtf8(r.corpo));
}

// The factory: a WSDL address is the description's (posted to without its
// query); without the flag the address is the service's, used as given; an
// empty one takes the build's default of its kind.
TEST_F(ServicosBoleto, Credisis_FabricaComESemWsdl)
{
  const credisis::Chave chave{"tok", "556677"};
  credisis::BoletosRequest req;
  req.periodo = credisis::Periodo{QDate(2024, 3, 1), QDate(2024, 3, 2), credisis::TipoPeriodo::operacao};
  // One way of building the service. The address used and the path requested are kept apart
  // because they differ: with the flag set, "/ws?wsdl" stays as the service's address while the
  // request goes to "/ws"; without it, "/servico?wsdl" is requested whole.
  struct Caso {
    bool usaWsdl;
    QString endereco;
    QString caminho;  // requested; empty: nothing sent
    QString enderecoUsado;
  };
  const QList<Caso> casos = {
    {true, servidor.url() + "/ws?wsdl", "/ws", servidor.url() + "/ws?wsdl"},
    {false, servidor.url() + "/servico?wsdl", "/servico?wsdl", servidor.url() + "/servico?wsdl"},
    {false, servidor.url() + "/servico", "/servico", servidor.url() + "/servico"},
    {true, "", "", CredisisWebService::FEnderecoPadrao(true)},
    {false, " ", "", CredisisWebService::FEnderecoPadrao(false)},
  };
  for (const Caso& c : casos) {
    servidor.responde(200, "text/xml", respostaSoap("<TITULOS/>"));
    // The server keeps the requests of all the cases, so a case is judged by the increase and by
    // the last request, not by the total.
    const int antes = servidor.requisicoes().size();
    CredisisWebService ws = GetCredisisWebService(c.usaWsdl, c.endereco, chave);
    EXPECT_EQ(c.usaWsdl, ws.UsaWsdl());
    EXPECT_EQ(c.enderecoUsado, ws.Endereco()) << c.endereco.toStdString();
    // The cases with a blank address, a single space included, end after the address check. Going
    // on would post to the default address instead of the local server.
    if (c.caminho.isEmpty()) continue;
    ws.buscarBoletos(req);
    ASSERT_EQ(antes + 1, servidor.requisicoes().size());
    EXPECT_EQ(c.caminho, servidor.requisicoes().last().caminho) << c.endereco.toStdString();
  }
}

TEST_F(ServicosBoleto, Credisis_EnvelopeParaLogOcultaOToken)
{
  const credisis::Chave chave{"tok-SEGREDO", "556677"};
  credisis::BoletosRequest req;
  req.periodo = credisis::Periodo{QDate(2024, 3, 1), QDate(2024, 3, 2), credisis::TipoPeriodo::operacao};
  // The full envelope has to carry the token, or the service could not identify the caller. The
  // version for the log takes the same text and the same key and puts asterisks in the token's
  // place, so both are checked side by side.
  const QString env = credisis::FEnvelopeBuscarBoletos(chave, req);
  EXPECT_TRUE(env.contains("tok-SEGREDO"));
  EXPECT_FALSE(credisis::FEnvelopeParaLog(env, chave).contains("SEGREDO"));
  EXPECT_TRUE(credisis::FEnvelopeParaLog(env, chave).contains("<token>***</token>"));
  // A header value holding "Body" does not move the body's cut.
  QString ajustado = credisis::FEnvelopeBuscarBoletos({"xBodyx", "1"}, req);
  // The adjustment rewrites the envelope in place and has to find the Body element itself, not the
  // word. With a token of "xBodyx" a plain search for the word would stop in the header; the two
  // checks below want the token untouched and the body in its expected form.
  PAjustaEnvelopeCredisis(ajustado);
  EXPECT_TRUE(ajustado.contains("<token>xBodyx</token>"));
  EXPECT_TRUE(ajustado.contains("<SOAP-ENV:Body><buscarBoletos><boleto><periodo>"));
  // The declarations: the external names and the operations.
  QStringList nomes;
  // Only the types whose XML name differs from the class name are collected, so the list below is
  // the full set of renamings, in registration order. A new type with equal names does not disturb
  // it, while a new renaming has to be added here.
  for (const auto& t : credisis::FTiposRegistrados())
    if (QString(t.classe) != t.nomeXml) nomes << QString(t.classe) + "=" + t.nomeXml;
  EXPECT_EQ((QStringList{"Chave=header", "tipo2=tipo", "TXSDate=Data", "Operacao2=Operacao", "Operacoes2=Operacoes"}),
            nomes);
  EXPECT_EQ(6, credisis::FOperacoes().size());
  // An enumerator cannot begin with a digit, so the value sent is taken from a name table: _vias
  // is written as "3vias".
  EXPECT_EQ("3vias", credisis::FNomeXml(credisis::LayoutImpressao::_vias));
  EXPECT_EQ("23", credisis::FNomeXml(credisis::Especie::_32));
}

// One title and what must be left in the database after its run. The expected rows are written as
// linhas returns them, columns joined by a bar; an empty movimento list means that no MOVIREC row
// may exist.
struct TCasoCredisis {
  const char* nome;
  QString valor;             // face value in the answer
  QStringList operacoes;     // OPERACAO|valor|date
  QStringList documento;     // DOCUREC SITUACAO|VALORPAGO
  QStringList movimento;     // MOVIREC VALORMOV|JUROSMULTA
};
// GoogleTest finds this overload by the argument's type and uses it to print the parameter.
// Without it a failure would show the raw bytes of the struct instead of the case's name.
void PrintTo(const TCasoCredisis& c, std::ostream* os) { *os << c.nome; }

class ServicosBoletoCredisis : public ServicosBoleto, public ::testing::WithParamInterface<TCasoCredisis> {};

TEST_P(ServicosBoletoCredisis, TituloPelaUltimaOperacao)
{
  const TCasoCredisis& c = GetParam();
  documento("R100", "0097", "000123");
  // The receivable has a face value of 100, the default of documento. The settlement is read from
  // two tables because they can differ: DOCUREC keeps what was paid of the document, MOVIREC the
  // whole amount received with its interest.
  ASSERT_TRUE(executa0097("<TITULOS>" + tituloCredisis("000123", c.valor, c.operacoes) + "</TITULOS>"));
  EXPECT_EQ(c.documento, linhas("SELECT SITUACAO, VALORPAGO FROM DOCUREC"));
  EXPECT_EQ(c.movimento, linhas("SELECT VALORMOV, JUROSMULTA FROM MOVIREC"));
  EXPECT_TRUE(avisos.isEmpty()) << avisos.join("; ").toStdString();
}

// The latest operation decides by its date, not by its place in the list: the write-off of 100 on
// day 5 wins over the inclusion of 80 on day 1 in both orders. Paying 105 on a title of 100
// records a movement of 105 with 5 of interest, while the document counts 100 as paid. An excess
// of 0.0005 gives no interest. Paying 90, written with a comma, leaves situation 3 with 90 paid.
// An inclusion alone leaves the title open.
INSTANTIATE_TEST_SUITE_P(
  Casos, ServicosBoletoCredisis,
  ::testing::Values(
    TCasoCredisis{"InclusaoDia1BaixaDia5", "100.00", {"INCLUSAO|80.00|2024-03-01", "BAIXA|100.00|2024-03-05"},
                  {"2|100.00"}, {"100.00|0.00"}},
    TCasoCredisis{"BaixaAntesDaInclusaoNaLista", "100.00", {"BAIXA|100.00|2024-03-05", "INCLUSAO|80.00|2024-03-01"},
                  {"2|100.00"}, {"100.00|0.00"}},
    TCasoCredisis{"SoInclusao", "100.00", {"INCLUSAO|100.00|2024-03-01"}, {"1|0.00"}, {}},
    TCasoCredisis{"PagoAMaiorGeraJuros", "100.00", {"BAIXA|105.00|2024-03-05"}, {"2|100.00"}, {"105.00|5.00"}},
    TCasoCredisis{"DiferencaMinimaSemJuros", "100.00", {"BAIXA|100.0005|2024-03-05"}, {"2|100.00"}, {"100.00|0.00"}},
    TCasoCredisis{"PagoAMenorSemJuros", "100.00", {"BAIXA|90,00|2024-03-05"}, {"3|90.00"}, {"90.00|0.00"}}));

TEST_F(ServicosBoleto, Credisis_CancelamentoBaixaOTitulo)
{
  documento("R100", "0097", "000123");
  ASSERT_TRUE(executa0097("<TITULOS>" + tituloCredisis("000123", "100", {"CANCELAMENTO|0|2024-03-05"}) +
                          "</TITULOS>"));
  // The cancelled title is reported in the run's transferred list and makes no movement. The list
  // is read after the run was committed; finishing a run does not empty its tables. The number is
  // trimmed before comparing because the stored one may be padded.
  ASSERT_EQ(1, m_bo->Tabelas().kbmTransferidos.size());
  EXPECT_EQ("000123", m_bo->Tabelas().kbmTransferidos[0].NossoNumero.trimmed());
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM MOVIREC"));
}

// The same period asked twice settles each title once; a receivable another
// workstation holds while the run reaches it is listed, not settled twice.
TEST_F(ServicosBoleto, Credisis_TituloNuncaLiquidaDuasVezes)
{
  documento("R100", "0097", "000100");
  documento("R200", "0097", "000200");
  const QString resposta = "<TITULOS>" + tituloCredisis("000100", "100", {"BAIXA|100|2024-03-05"}) + "</TITULOS>";
  ASSERT_TRUE(executa0097(resposta));
  // The second run gets the identical answer and still reports success. The single R100 row below
  // shows that a title already settled is passed over and not treated as an error.
  ASSERT_TRUE(executa0097(resposta));
  EXPECT_EQ(QStringList{"R100"}, linhas("SELECT CODDOCTO FROM MOVIREC"));

  // Plays the other workstation: a connection of its own changes R200 and keeps the transaction
  // open, so the row is locked when the run reaches it. R200 is used because R100 was already
  // settled by the runs above.
  std::unique_ptr<TConexaoBanco> outra(teste::outraConexao(caminhoBanco(), "CnOutraEstacaoBoleto"));
  outra->iniciarTransacao();
  {
    TConsulta q(outra.get());
    q.setSQL("UPDATE DOCUREC SET SITUACAO = '5' WHERE CODDOCTO = 'R200'");
    q.ExecSQL();
  }
  std::atomic<bool> viu{false};
  // The run blocks this thread while it waits for the locked row, so the commit that frees it has
  // to come from a second thread. The flag viu tells whether the wait was seen; without checking
  // it, the test could pass with no conflict having happened.
  std::thread confirma(
    [&] { teste::confirmaQuandoEsperar(caminhoBanco(), QStringLiteral("UPDATE DOCUREC SET SITUACAO"), outra.get(), viu); });
  const bool ok = executa0097("<TITULOS>" + tituloCredisis("000200", "100", {"BAIXA|100|2024-03-05"}) + "</TITULOS>");
  // The thread uses outra and viu by reference, so it is joined before either is read or
  // destroyed.
  confirma.join();
  EXPECT_TRUE(ok);
  EXPECT_TRUE(viu);
  // R200 keeps the situation 5 written by the other workstation, gets no movement and is counted
  // among the titles not processed. The run as a whole still succeeds.
  EXPECT_EQ((QStringList{"R100|2", "R200|5"}), linhas("SELECT CODDOCTO, SITUACAO FROM DOCUREC ORDER BY CODDOCTO"));
  EXPECT_EQ(QStringList{"R100"}, linhas("SELECT CODDOCTO FROM MOVIREC"));
  ASSERT_EQ(1, m_bo->Tabelas().NaoProcessados.size());
}

TEST_F(ServicosBoleto, Credisis_ErrosRespostaInesperadaESemParametros)
{
  documento("R100", "0097", "000123");
  // The bank's error list: shown, false, nothing written.
  EXPECT_FALSE(executa0097("<ERROS><erro><code>12</code><message>Convênio inválido</message></erro></ERROS>"));
  EXPECT_EQ(QStringList{"Convênio inválido"}, avisos);
  // A document that is neither: nothing processed, and the run ends well.
  avisos.clear();
  // Note the difference from the error list above: an unknown root element returns true, so the
  // run is committed, but the title inside it is ignored even though its number matches R100.
  EXPECT_TRUE(executa0097("<RESULTADO><titulo><nossonumero>000123</nossonumero></titulo></RESULTADO>"));
  EXPECT_TRUE(avisos.isEmpty());
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM MOVIREC"));
  EXPECT_EQ(QStringList{"1|0.00"}, linhas("SELECT SITUACAO, VALORPAGO FROM DOCUREC"));
  // No remittance parameters for the account: false, silently, nothing asked.
  avisos.clear();
  const int antes = servidor.requisicoes().size();
  inicia("0097");
  // The account 99999 has no PARAMREM row, so the query ends before a request is built. The
  // request count taken above proves that the service was not called.
  EXPECT_FALSE(FConsultaCredisis(*m_bo, filtro("0097", "00001", "99999")));
  m_bo->PCancelaProcessamento();
  EXPECT_TRUE(avisos.isEmpty());
  EXPECT_EQ(antes, servidor.requisicoes().size());
}

TEST_F(ServicosBoleto, Credisis_FalhaDoServicoLevantaComOPrefixo)
{
  // The status is 500 but the body is a SOAP fault; its faultstring becomes the reason after the
  // fixed prefix, separated by a carriage return. This failure reaches the caller as an exception,
  // unlike the bank's own error list, which is a warning and a false result.
  servidor.responde(500, "text/xml",
                    "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>"
                    "<SOAP-ENV:Fault><faultcode>Server</faultcode><faultstring>Token expirado</faultstring>"
                    "</SOAP-ENV:Fault></SOAP-ENV:Body></SOAP-ENV:Envelope>");
  // One run serves both failing calls and is cancelled at the end, since an exception from the
  // query does not close it.
  inicia("0097");
  EXPECT_EQ("Erro ao consultar boletos.\rMotivo: Token expirado",
            mensagemDe([&] { FConsultaCredisis(*m_bo, filtro("0097", "00001", "12345")); }));
  // An answer that declares a DTD is not read.
  servidor.responde(200, "text/xml",
                    "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY e \"boom\">]><x>&e;</x>");
  // Only the prefix is compared, as the text after it depends on how the refusal of the DTD is
  // worded.
  EXPECT_TRUE(mensagemDe([&] { FConsultaCredisis(*m_bo, filtro("0097", "00001", "12345")); })
                .startsWith("Erro ao consultar boletos.\rMotivo: "));
  m_bo->PCancelaProcessamento();
}

// ---------------------------------------------------------------------------
// The controller

struct TCasoConfig {
  const char* nome;
  const char* banco;
  // Written as the SET part alone; the test adds the table and the bank. An empty text leaves the
  // row as SetUp made it.
  QString ajuste;    // an UPDATE of that bank's PARAMREM row (SET ...)
  QString mensagem;  // the first check's warning; empty: accepted
  bool internet = true;
  // A null pointer means that the bank's integration is left as it is, which "0" could not express
  // because it is a real value. The defaults of the last two fields let most cases leave them out.
  const char* integracao = nullptr;  // BANCOS.INTEGRACAO_BOLETO of the bank, when changed
};
void PrintTo(const TCasoConfig& c, std::ostream* os) { *os << c.nome; }

class ServicosBoletoConfig : public ServicosBoleto, public ::testing::WithParamInterface<TCasoConfig> {};

TEST_P(ServicosBoletoConfig, VerificacoesDaConfiguracao)
{
  const TCasoConfig& c = GetParam();
  // The account asked for is the one SetUp created, whatever the adjustment did. That is how the
  // last case works: its row is moved to account 999, so the search for 888 finds no parameters.
  const QMap<QString, QPair<QString, QString>> contas = {
    {"0001", {"00002", "777"}}, {"0097", {"00001", "12345"}}, {"0341", {"00003", "888"}}};
  if (!c.ajuste.isEmpty()) executar("UPDATE PARAMREM SET " + c.ajuste + " WHERE CODBANCO = '" + c.banco + "'");
  if (c.integracao)
    executar(QStringLiteral("UPDATE BANCOS SET INTEGRACAO_BOLETO = %1 WHERE CODBANCO = '%2'")
               .arg(QString::fromLatin1(c.integracao), QString::fromLatin1(c.banco)));
  internet = c.internet;
  const auto conta = contas.value(c.banco);
  const bool ok = TACBrBoletoController::get()->FConfigurar(m_cn.get(), "01", c.banco, conta.first, conta.second, {},
                                                             {}, 1);
  EXPECT_EQ(c.mensagem.isEmpty(), ok);
  // The list must hold exactly one warning or none: the checks stop at the first that fails. The
  // result and the warning go together, so a refusal without a message fails too.
  EXPECT_EQ(c.mensagem.isEmpty() ? QStringList{} : QStringList{c.mensagem}, avisos);
}

// Some cases blank two fields to fix the order of the checks: without agreement and secret the
// agreement is named, and without client id and key the client id is named. Bank 0341 is accepted
// with no credentials at all, so the required fields depend on the bank. The network check comes
// before the others, as the case with no network and no agreement shows, and is skipped when the
// integration is 0.
INSTANTIATE_TEST_SUITE_P(
  Casos, ServicosBoletoConfig,
  ::testing::Values(
    TCasoConfig{"B0001Completo", "0001", {}, {}},
    TCasoConfig{"B0001SemConvenio", "0001", "NOCONVENIO = '', CLIENT_SECRET = ''",
                "O convênio não foi configurado.\rAcesse os parâmetros de cobrança e preencha o campo \"Convênio\"."},
    TCasoConfig{"B0001SemClientSecret", "0001", "CLIENT_SECRET = ''",
                "O Client Secret não foi configurado.\rAcesse os parâmetros de cobrança e preencha o campo \"Client "
                "Secret\"."},
    TCasoConfig{"B0001SemClientId", "0001", "CLIENT_ID = '', APPLICATION_KEY = ''",
                "O Client Id não foi configurado.\rAcesse os parâmetros de cobrança e preencha o campo \"Client Id\"."},
    TCasoConfig{"B0001SemApplicationKey", "0001", "APPLICATION_KEY = ''",
                "A Application Key não foi configurada.\rAcesse os parâmetros de cobrança e preencha o campo "
                "\"Application Key\"."},
    TCasoConfig{"B0097SemToken", "0097", "CLIENT_SECRET = ''",
                "O Token não foi configurado.\rAcesse os parâmetros de cobrança e preencha o campo \"Token\"."},
    TCasoConfig{"B0097SemDiasDeRecebimento", "0097", "NAORECEBERAPOSDIAS = 0",
                "O número de dias para recebimento do boleto não foi configurado.\r Acesse os parâmetros de cobrança "
                "e preencha o campo \"Não receber após __ dias\"."},
    TCasoConfig{"B0341SemNada", "0341", {}, {}},
    // Without a network connection a bank integrated by its service is refused
    // before any other check; one that is not integrated goes on.
    TCasoConfig{"B0001SemInternet", "0001", "NOCONVENIO = ''",
                "Não foi encontrada conexão com a internet!\rNão será possível registrar/consultar o(s) boleto(s).",
                false},
    TCasoConfig{"B0341SemInternetNaoIntegrado", "0341", {}, {}, false, "0"},
    TCasoConfig{"B0001SemInternetNaoIntegradoSemConvenio", "0001", "NOCONVENIO = ''",
                "O convênio não foi configurado.\rAcesse os parâmetros de cobrança e preencha o campo \"Convênio\".",
                false, "0"},
    TCasoConfig{"SemParametros", "0341", "CONTA = '999'",
                "Não existe configuração para os dados abaixo:\r- Banco: 0341, agência: 00003, conta: 888"}));

TEST_F(ServicosBoleto, Controlador_ConfiguracaoDigitoEAmbiente)
{
  TACBrBoletoController* c = TACBrBoletoController::get();
  // Bank 0001 gets "0" for the account and agency digits that its row does not set, whereas bank
  // 0341 below gets an empty account digit. The last argument selects the print layout: 2 gives
  // lCarne.
  ASSERT_TRUE(c->FConfigurar(m_cn.get(), "01", "0001", "00002", "777", {}, {}, 2));
  EXPECT_EQ("0", c->Configuracao()->ContaDigito);
  EXPECT_EQ("0", c->Configuracao()->AgenciaDigito);
  EXPECT_EQ("cobBancoDoBrasilAPI", c->Configuracao()->TipoCobranca);
  EXPECT_EQ("tcDescontada", c->Configuracao()->CaracTitulo);
  EXPECT_EQ("c240", c->Configuracao()->LayoutRemessa);
  EXPECT_EQ("3128557", c->Configuracao()->Convenio);
  EXPECT_TRUE(c->Configuracao()->IndicadorPix);
  EXPECT_EQ("lCarne", c->Configuracao()->LayoutImpressao);
  EXPECT_EQ("cobrancas.boletos-info%20cobrancas.boletos-requisicao", c->FEscopo());
  // The agreement and modality passed as arguments take precedence: the row of bank 0341 holds
  // 888, but "AG9" is used. Configuring again replaces the whole setting, so the Pix flag and the
  // scope of bank 0001 are gone.
  ASSERT_TRUE(c->FConfigurar(m_cn.get(), "01", "0341", "00003", "888", "AG9", "MOD", 1));
  EXPECT_EQ("", c->Configuracao()->ContaDigito);
  EXPECT_EQ("cobItau", c->Configuracao()->TipoCobranca);
  EXPECT_EQ("AG9", c->Configuracao()->Convenio);
  EXPECT_EQ("MOD", c->Configuracao()->Modalidade);
  EXPECT_FALSE(c->Configuracao()->IndicadorPix);
  EXPECT_EQ("", c->FEscopo());

  // "HOMOLOGACAO.ini" in the current folder switches the environment of the queries.
  servidor.responde(200, "application/json", R"({"indicadorContinuidade": false, "titulos": []})");
  // The current folder belongs to the whole process, so the test moves to an empty temporary one,
  // where no such file can be lying about, and goes back to the previous folder after the two
  // queries.
  QTemporaryDir atual;
  const QString anterior = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(atual.path()));
  const QString ini = QDir::current().filePath("HOMOLOGACAO.ini");
  QFile::remove(ini);
  c->FConsultarPeriodo(QDate(2024, 3, 1), QDate(2024, 3, 2));
  {
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  // The controller is configured again once the file exists, and then asks the same period. The
  // two request bodies compared below differ in the environment: the first query says producao,
  // the second homologacao.
  ASSERT_TRUE(c->FConfigurar(m_cn.get(), "01", "0341", "00003", "888", {}, {}, 1));
  c->FConsultarPeriodo(QDate(2024, 3, 1), QDate(2024, 3, 2));
  QFile::remove(ini);
  QDir::setCurrent(anterior);
  EXPECT_EQ("producao", corpoJson(0).value("ambiente").toString());
  EXPECT_EQ("homologacao", corpoJson(1).value("ambiente").toString());
  EXPECT_EQ(2, corpoJson(1).value("filtro").toObject().value("indicadorSituacao").toInt());
}

TEST_F(ServicosBoleto, Controlador_PaginasEntaoErro400)
{
  TACBrBoletoController* c = TACBrBoletoController::get();
  ASSERT_TRUE(c->FConfigurar(m_cn.get(), "01", "0001", "00002", "777", {}, {}, 1));
  // Queued answers are used one per request. The first page asks for a continuation from index 7,
  // which the second request must send back; its second title has no bank number and is dropped,
  // leaving a count of 1.
  servidor.enfileira(200, "application/json",
                     R"({"indicadorContinuidade": true, "proximoIndice": 7, "titulos": [
                          {"nossoNumero": "0001", "valorDocumento": 100, "situacao": "LIQUIDADO",
                           "dataVencimento": "2024-03-01", "dataCredito": "2024-03-04", "valorPago": 100},
                          {"nossoNumero": "", "situacao": "LIQUIDADO"}]})");
  servidor.enfileira(400, "application/json", R"({"erros": [{"mensagem": "Data inicial inválida"}]})");
  const auto r = c->FConsultarPeriodo(QDate(2024, 3, 1), QDate(2024, 3, 5));
  // The error on the second page does not discard the first: the result has a value because one
  // page was answered with 200. The error is reported apart, in UltimasInconsistencias and in the
  // dialog whose title is checked at the end.
  ASSERT_TRUE(r.has_value());
  ASSERT_EQ(1, r->Count());
  EXPECT_EQ("0001", r->Item(0).NossoNumero);
  EXPECT_EQ(QDate(2024, 3, 4), r->Item(0).DataCredito);
  ASSERT_EQ(2, servidor.requisicoes().size());
  EXPECT_EQ(0, corpoJson(0).value("filtro").toObject().value("indiceContinuacao").toInt());
  EXPECT_EQ(7, corpoJson(1).value("filtro").toObject().value("indiceContinuacao").toInt());
  EXPECT_EQ("2024-03-01", corpoJson(0).value("filtro").toObject().value("dataMovimentoInicio").toString());
  // Over https the credentials go with the query.
  EXPECT_EQ("sec-BB", corpoJson(0).value("credenciais").toObject().value("clientSecret").toString());
  EXPECT_EQ("id-BB", corpoJson(0).value("credenciais").toObject().value("clientId").toString());
  ASSERT_EQ(1, c->UltimasInconsistencias().size());
  EXPECT_EQ("400", c->UltimasInconsistencias()[0].Codigo);
  // The text joins the controller's own explanation of the status and the message sent by the
  // service, separated by a line feed.
  EXPECT_EQ(TACBrBoletoController::FMensagemStatus(400) + "\nData inicial inválida",
            c->UltimasInconsistencias()[0].Mensagem);
  EXPECT_EQ(QStringList{"Problema ao registrar boleto(s)"}, listas);
}

TEST_F(ServicosBoleto, Controlador_RespostasSemTitulosSemPaginacaoESemSucesso)
{
  TACBrBoletoController* c = TACBrBoletoController::get();
  ASSERT_TRUE(c->FConfigurar(m_cn.get(), "01", "0341", "00003", "888", {}, {}, 1));
  // 200 whose titles have no bank number: an empty list, not nothing.
  servidor.enfileira(200, "application/json",
                     R"({"indicadorContinuidade": false, "titulos": [{"nossoNumero": " "}]})");
  auto r = c->FConsultarPeriodo(QDate(2024, 3, 1), QDate(2024, 3, 5));
  // A result with a value and no titles means that the service answered and had nothing to give; a
  // result without a value means that no page was obtained. Callers must tell the two apart.
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(0, r->Count());
  EXPECT_TRUE(listas.isEmpty());
  // No status 200 at all: nothing; the error and its rejections listed.
  servidor.enfileira(403, "application/json",
                     R"({"codigo": "E1", "mensagem": "Sem acesso", "rejeicoes": [{"campo": "conta",
                         "mensagem": "não habilitada", "detalhe": "contate o banco"}]})");
  r = c->FConsultarPeriodo(QDate(2024, 3, 1), QDate(2024, 3, 5));
  EXPECT_FALSE(r.has_value());
  // The service's own code and message come first, joined as "E1->Sem acesso". Each rejection
  // follows as an entry of its own that names the field, the message and the detail.
  ASSERT_EQ(2, c->UltimasInconsistencias().size());
  EXPECT_EQ("E1->Sem acesso", c->UltimasInconsistencias()[0].Mensagem);
  EXPECT_EQ("Inconsistência com o campo conta, não habilitada - contate o banco",
            c->UltimasInconsistencias()[1].Mensagem);
  // An answer without paging data, or whose next index does not move on,
  // ends the query instead of asking the same again; nothing is listed.
  for (const char* corpo : {R"({"titulos": [{"nossoNumero": "0009"}]})",
                            R"({"indicadorContinuidade": true, "proximoIndice": 0, "titulos": [{"nossoNumero": "0009"}]})"}) {
    const int antes = servidor.requisicoes().size();
    listas.clear();
    servidor.enfileira(200, "application/json", corpo);
    r = c->FConsultarPeriodo(QDate(2024, 3, 1), QDate(2024, 3, 5));
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(1, r->Count());
    EXPECT_EQ(antes + 1, servidor.requisicoes().size());
    // The 403 of the query before left two entries, so an empty list here also shows that a new
    // query starts by clearing them.
    EXPECT_TRUE(c->UltimasInconsistencias().isEmpty());
    EXPECT_TRUE(listas.isEmpty());
  }
  EXPECT_EQ(QString("Não autorizado. A requisição requer autenticação do usuário."),
            TACBrBoletoController::FMensagemStatus(401));
  // A status without a text of its own gives an empty string, not a general message.
  EXPECT_EQ(QString(), TACBrBoletoController::FMensagemStatus(418));
}

TEST_F(ServicosBoleto, Controlador_TitulosPassamPelosTratamentosDoRetorno)
{
  documento("R100", "0341", "0001");
  documento("R200", "0341", "0002");
  documento("R300", "0341", "0003");
  servidor.responde(200, "application/json",
                    R"({"indicadorContinuidade": false, "titulos": [
                         {"nossoNumero": "0001", "valorDocumento": 100, "situacao": "LIQUIDADO",
                          "dataCredito": "2024-03-04", "valorPago": 102.5, "valorAtual": 102.5},
                         {"nossoNumero": "0002", "valorDocumento": 100, "situacao": "PROTESTADO",
                          "dataMovimento": "2024-03-04"},
                         {"nossoNumero": "0003", "valorDocumento": 100, "situacao": "BAIXADO",
                          "dataMovimento": "2024-03-04"}]})");
  inicia("0341");
  // The situation decides the path of a title. LIQUIDADO settles it: 102.50 received for 100 makes
  // a movement of 102.50 with 2.50 of interest. PROTESTADO goes to the notary list and BAIXADO to
  // the transferred list; both leave the receivable in situation 1 with nothing paid.
  ASSERT_TRUE(FConsultaBoletosAPI(*m_bo, filtro("0341", "00003", "888")));
  m_bo->PFinalizaProcessamento();
  EXPECT_EQ((QStringList{"R100|2|100.00", "R200|1|0.00", "R300|1|0.00"}),
            linhas("SELECT CODDOCTO, SITUACAO, VALORPAGO FROM DOCUREC ORDER BY CODDOCTO"));
  EXPECT_EQ(QStringList{"102.50|2.50"}, linhas("SELECT VALORMOV, JUROSMULTA FROM MOVIREC"));
  EXPECT_EQ(1, m_bo->Tabelas().Cartorios.size());
  EXPECT_EQ(1, m_bo->Tabelas().kbmTransferidos.size());
  // Registered for the window under "*" and "0097".
  PRegistraServicosBoleto();
  EXPECT_NE(nullptr, FServicoRetorno("*"));
  EXPECT_NE(nullptr, FServicoRetorno("0097"));
}

// The amounts of a service's answer are read as strictly as a return file's:
// digits and one decimal separator, finite, not negative. Any other amount
// refuses the whole answer before the first title is posted, naming the
// title and the field; the titles stay open, nothing is written.
TEST(ValorServicoRetorno, SoDigitosEUmSeparador)
{
  // An empty text is an amount of zero, which is different from a refusal, shown here as an empty
  // optional. Spaces around the number are dropped, but one inside it refuses it. The result is
  // rounded to cents, so 0.005 becomes 0.01. Thirteen whole digits are accepted and fourteen are
  // not. "1.000,00" is refused for having two separators: thousands marks are not understood.
  const QList<QPair<QString, std::optional<double>>> casos = {
    {"100", 100},       {"100.50", 100.5},    {"100,5", 100.5},   {" 7.25 ", 7.25},     {"", 0},
    {"0.005", 0.01},    {"1e300", std::nullopt}, {"nan", std::nullopt}, {"inf", std::nullopt},
    {"-50", std::nullopt}, {"+5", std::nullopt}, {"1.000,00", std::nullopt}, {"1 000", std::nullopt},
    {".", std::nullopt}, {"0x10", std::nullopt}, {"99999999999999", std::nullopt}, {"9999999999999.99", 9999999999999.99},
  };
  for (const auto& [texto, esperado] : casos) EXPECT_EQ(esperado, FValorServicoRetorno(texto)) << texto.toStdString();
}

TEST_F(ServicosBoleto, Controlador_ValorInvalidoRecusaARespostaAntesDeLiquidar)
{
  // The value is pasted into the JSON as it stands, so quotation marks decide whether it is a
  // string or a number. The refusal shows the value as read: the number 1e300 comes back with 17
  // significant digits, a string comes back without its quotes.
  struct TCaso {
    const char* campo;
    const char* valor;    // as written in the JSON answer
    const char* mostrado; // as the refusal shows it
  };
  const QList<TCaso> casos = {
    {"valorPago", "1e300", "1.0000000000000001e+300"},
    {"valorPago", "-50", "-50"},
    {"valorPago", "\"nan\"", "nan"},
    {"valorAtual", "\"1e3\"", "1e3"},
    {"valorDocumento", "true", "true"},
  };
  documento("R100", "0341", "0001");
  documento("R200", "0341", "0002");
  for (const TCaso& c : casos) {
    SCOPED_TRACE(std::string(c.campo) + " " + c.valor);
    // The first title is valid and comes first, so it would be settled if the amounts were checked
    // title by title. In the second one the field under test is written again at the end of the
    // object, where the later value replaces the valid one.
    servidor.responde(200, "application/json",
                      QByteArray(R"({"indicadorContinuidade": false, "titulos": [
                         {"nossoNumero": "0001", "valorDocumento": 100, "situacao": "LIQUIDADO",
                          "dataCredito": "2024-03-04", "valorPago": 100, "valorAtual": 100},
                         {"nossoNumero": "0002", "valorDocumento": 100, "situacao": "LIQUIDADO",
                          "dataCredito": "2024-03-04", "valorPago": 100, "valorAtual": 100, ")") +
                        c.campo + "\": " + c.valor + "}]}");
    // Discards the messages of the preceding case, so that the comparison below sees this run's
    // message alone.
    novasMensagens();
    inicia("0341");
    // On this path the refusal is shown as a message and returned as false; the SOAP path of bank
    // 0097 raises an exception for the same kind of answer.
    EXPECT_FALSE(FConsultaBoletosAPI(*m_bo, filtro("0341", "00003", "888")));
    m_bo->PCancelaProcessamento();
    EXPECT_EQ(novasMensagens(),
              QStringList{"Erro ao consultar boletos.\rMotivo: A resposta do serviço de boletos foi recusada: o campo \"" +
                          QString(c.campo) + "\" do título de nosso número \"0002\" não tem um valor válido (\"" +
                          c.mostrado + "\"). Nenhum título da resposta foi processado."});
    EXPECT_EQ((QStringList{"R100|1|0.00", "R200|1|0.00"}),
              linhas("SELECT CODDOCTO, SITUACAO, VALORPAGO FROM DOCUREC ORDER BY CODDOCTO"));
    EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM MOVIREC"));
    EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM MOVIBAN"));
  }
}

TEST_F(ServicosBoleto, Credisis_ValorInvalidoRecusaARespostaAntesDeLiquidar)
{
  documento("R100", "0097", "000123");
  documento("R200", "0097", "000124");
  // The valid title is placed before the invalid one in the answer. R100 staying open then proves
  // that the amounts of the whole answer are read before the first settlement.
  const QString bom = tituloCredisis("000123", "100.00", {"BAIXA|100.00|2024-03-04"});
  for (const char* valor : {"1e300", "nan", "-50"}) {
    SCOPED_TRACE(valor);
    inicia("0097");
    servidor.responde(200, "text/xml",
                      respostaSoap("<TITULOS>" + bom + tituloCredisis("000124", "100.00", {QString("BAIXA|") + valor +
                                                                                           "|2024-03-04"}) +
                                   "</TITULOS>"));
    // The field is named by its path inside the title, since the amount refused belongs to an
    // operation. The prefix here also differs from the one used when the service itself fails.
    EXPECT_EQ("Erro ao consultar boleto(s)\rMotivo: A resposta do serviço de boletos foi recusada: o campo "
              "\"operacao/valor\" do título de nosso número \"000124\" não tem um valor válido (\"" +
                QString(valor) + "\"). Nenhum título da resposta foi processado.",
              mensagemDe([&] { FConsultaCredisis(*m_bo, filtro("0097", "00001", "12345")); }));
    m_bo->PCancelaProcessamento();
    EXPECT_EQ((QStringList{"R100|1|0.00", "R200|1|0.00"}),
              linhas("SELECT CODDOCTO, SITUACAO, VALORPAGO FROM DOCUREC ORDER BY CODDOCTO"));
    EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM MOVIREC"));
  }
}

// A service address that is not https is refused before anything is sent.
TEST_F(ServicosBoleto, EnderecoSemHttpsRecusadoSemEnviar)
{
  // The port is the local server's, and only the scheme changes, so the refusal can come from
  // nothing but the missing https.
  const QString http = "http://127.0.0.1:" + QString::number(servidor.porta());
  TACBrBoletoController* c = TACBrBoletoController::get();
  c->Endereco = [http] { return http; };
  // Configuring succeeds with such an address; the refusal comes when a query is about to be sent,
  // as an exception. Bank 0097 takes its address from PARAREC and gives the same reason behind its
  // own prefix.
  ASSERT_TRUE(c->FConfigurar(m_cn.get(), "01", "0001", "00002", "777", {}, {}, 1));
  EXPECT_EQ("O endereço do serviço de boletos não foi configurado com https.",
            mensagemDe([&] { c->FConsultarPeriodo(QDate(2024, 3, 1), QDate(2024, 3, 5)); }));
  executar("UPDATE PARAREC SET URLWSBOLETOCREDISIS = '" + http + "/ws?wsdl'");
  inicia("0097");
  EXPECT_EQ("Erro ao consultar boletos.\rMotivo: O endereço do serviço de boletos não foi configurado com https.",
            mensagemDe([&] { FConsultaCredisis(*m_bo, filtro("0097", "00001", "12345")); }));
  m_bo->PCancelaProcessamento();
  EXPECT_EQ(0, servidor.requisicoes().size());
}

// ---------------------------------------------------------------------------
// The service tab's checks

struct TCasoFiltro {
  const char* nome;
  QString agencia, conta, dataIni, dataFim;
  // The field that the window should focus when the check fails; Nenhum when the filters are
  // accepted.
  TCampoFiltroServico campo;
  QString mensagem;
};
void PrintTo(const TCasoFiltro& c, std::ostream* os) { *os << c.nome; }

// The validation works on a plain struct with the lists and the clock passed in, so these cases
// need no database, server or window.
class FiltrosServicoBoleto : public ::testing::TestWithParam<TCasoFiltro> {};

TEST_P(FiltrosServicoBoleto, PrimeiraVerificacaoQueFalha)
{
  const TCasoFiltro& c = GetParam();
  TFiltrosServicoTela t;
  t.agencia = c.agencia;
  t.conta = c.conta;
  t.agencias = {"00001", "00002"};
  t.contas = {"12345"};
  t.dataIni = c.dataIni;
  t.dataFim = c.dataFim;
  // A fixed moment makes "today" the tenth of March for the limit on the final date. With the real
  // clock the case of the eleventh would stop failing.
  t.agora = QDateTime(QDate(2024, 3, 10), QTime(12, 0));
  const TResultadoFiltrosServico r = FValidaFiltrosServico(t);
  EXPECT_EQ(c.mensagem.isEmpty(), r.ok);
  EXPECT_EQ(c.campo, r.campo);
  EXPECT_EQ(c.mensagem, r.mensagem);
}

// The checks run in the order agency, account, initial date, final date. The agency and account
// cases leave the dates blank, which is accepted as today, so the failure can come only from the
// field under test. The tenth is accepted as final date and the eleventh refused, so today itself
// is allowed. The messages are compared exactly, spaces included.
INSTANTIATE_TEST_SUITE_P(
  Casos, FiltrosServicoBoleto,
  ::testing::Values(
    TCasoFiltro{"Aceito", "00001", "12345", "01/03/2024", "10/03/2024", TCampoFiltroServico::Nenhum, {}},
    TCasoFiltro{"AgenciaEmBranco", "", "12345", "", "", TCampoFiltroServico::Agencia,
                "A agência não pode ficar em branco."},
    TCasoFiltro{"AgenciaForaDaLista", "00009", "12345", "", "", TCampoFiltroServico::Agencia, "Agência inválida."},
    TCasoFiltro{"ContaEmBranco", "00001", "", "", "", TCampoFiltroServico::Conta, "A conta não pode ficar em branco."},
    TCasoFiltro{"ContaForaDaLista", "00001", "999", "", "", TCampoFiltroServico::Conta, "Conta inválida."},
    TCasoFiltro{"DataInicialInvalida", "00001", "12345", "32/13/2024", "", TCampoFiltroServico::DataIni,
                "Data de inicial  inválida.  "},
    TCasoFiltro{"FinalAntesDaInicial", "00001", "12345", "05/03/2024", "01/03/2024", TCampoFiltroServico::DataFim,
                "A data final não poder ser menor que a data inicial."},
    TCasoFiltro{"FinalDepoisDeHoje", "00001", "12345", "05/03/2024", "11/03/2024", TCampoFiltroServico::DataFim,
                "A data final não poder ser maior que a data atual."}));

TEST(FiltrosServicoBoletoDatas, DataEmBrancoViraHojeEListasDaConta)
{
  TFiltrosServicoTela t;
  t.agencia = "00001";
  t.conta = "12345";
  t.agencias = {"00001"};
  t.contas = {"12345"};
  // An untouched date mask, with its slashes and no digits, counts as blank just like the empty
  // text below. Both dates then come back filled with the day of agora.
  t.dataIni = "  /  /    ";
  t.dataFim = "";
  t.agora = QDateTime(QDate(2024, 3, 10), QTime(12, 0));
  const TResultadoFiltrosServico r = FValidaFiltrosServico(t);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ("10/03/2024", r.dataIni);
  EXPECT_EQ("10/03/2024", r.dataFim);
  // The rows are one per account, so agency 00001 appears twice for bank 0097 and must be listed
  // once. The accounts are filtered by bank and agency together, and with no agency chosen there
  // are none to offer.
  const QList<TAgenciaContaServico> linhas = {
    {"0097", "00001", "12345"}, {"0097", "00001", "22222"}, {"0097", "00002", "33333"}, {"0001", "00009", "1"}};
  EXPECT_EQ((QStringList{"00001", "00002"}), FAgenciasDoBanco(linhas, "0097"));
  EXPECT_EQ(QStringList{"00009"}, FAgenciasDoBanco(linhas, "0001"));  // one entry: chosen by itself
  EXPECT_EQ((QStringList{"12345", "22222"}), FContasDaAgencia(linhas, "0097", "00001"));
  EXPECT_TRUE(FContasDaAgencia(linhas, "0097", "").isEmpty());
  // "&Configurações" only for ADMIN and MESTRE, and only with the other buttons.
  EXPECT_TRUE(FConfiguracoesHabilitado(true, "mestre"));
  EXPECT_TRUE(FConfiguracoesHabilitado(true, "ADMIN"));
  EXPECT_FALSE(FConfiguracoesHabilitado(true, "JOANA"));
  EXPECT_FALSE(FConfiguracoesHabilitado(false, "ADMIN"));
}

// ---------------------------------------------------------------------------
// The card-operator file service

TEST(ArquivoCartaoServico, OpcionaisSoQuandoAtribuidos)
{
  using namespace arquivocartao;
  const QString ns = FEspacoNomes();
  retornoPagamentoCartaoV2 r;
  // A field that was not assigned is left out rather than written empty, so an untouched object
  // gives a self-closed element. The same object is filled below to show the contrast.
  EXPECT_EQ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<item xmlns=\"" + ns + "\"/>", FXml("item", r));
  r.numeroParcela = 2;
  r.valorBruto = 150.5;
  r.operadora = tipoOperadoraCartao::GETNET;
  r.dataVencimento = QDateTime(QDate(2024, 3, 1), QTime(0, 0));
  // The elements follow the order of the type, not of the assignments: operadora was set after
  // valorBruto but is written before it. The date carries milliseconds even when the time is
  // midnight.
  EXPECT_EQ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<item xmlns=\"" + ns +
              "\"><numeroParcela>2</numeroParcela><operadora>GETNET</operadora><valorBruto>150.5</valorBruto>"
              "<dataVencimento>2024-03-01T00:00:00.000</dataVencimento></item>",
            FXml("item", r));
  operadoraCartao o;
  o.numero = 7;
  // Numeric fields of this type are written with 0 when not set, while descricao is omitted.
  // Whether a field is optional is thus a property of the field, not a general rule of the writer.
  EXPECT_TRUE(FXml("operadoraCartao", o).contains("<numero>7</numero><tamanhoAutorizacao>0</tamanhoAutorizacao>"
                                                  "<tamanhoDocumento>0</tamanhoDocumento>"));
  EXPECT_FALSE(FXml("operadoraCartao", o).contains("descricao"));
  leituraArquivoV3 l;
  l.dados = "linha1";
  // The operation's name is passed separately because the V5 request is built from the V3
  // structure. The flag that was not set is sent as false.
  EXPECT_TRUE(FRequisicao("leituraArquivoV5", l)
                .endsWith("<leituraArquivoV5 xmlns=\"" + ns + "\"><dados>linha1</dados>"
                          "<ignoraContratosInexistentes>false</ignoraContratosInexistentes></leituraArquivoV5>"));
  EXPECT_EQ(7, FOperacoesArquivoCartaoWebservice().size());
  EXPECT_EQ("ANTECIPACAO", FNomeXml(tipoMovimentoCartao::ANTECIPACAO));
}

// The interface and every type go under the service's namespace; the list
// responses are literal and the conciliation answer is a single string.
TEST(ArquivoCartaoServico, RegistroDaInterfaceEDosTipos)
{
  using namespace arquivocartao;
  const TRegistroArquivoCartao& r = FRegistroArquivoCartaoWebservice();
  EXPECT_EQ(FEspacoNomes(), r.espacoNomes);
  EXPECT_FALSE(r.espacoNomes.isEmpty());
  EXPECT_EQ("UTF-8", r.codificacao);
  EXPECT_TRUE(r.acaoSoap.isEmpty());
  EXPECT_EQ("document", r.estilo);
  EXPECT_EQ((QStringList{"leituraArquivoResponse", "leituraArquivoV2Response", "listaOperadorasResponse",
                         "quantidadeProcessadaResponse"}),
            r.respostasLiterais);
  QStringList nomes;
  // Each name has to be registered exactly once: a count of 0 is a type forgotten, a count of 2 a
  // duplicate. Further types may be registered without failing the test, unlike the operations
  // below, whose list and order must match in full.
  for (const TTipoArquivoCartao& t : FTiposArquivoCartao()) nomes << QString::fromLatin1(t.nomeXml);
  for (const char* tipo :
       {"tipoOperadoraCartao", "tipoProdutoBandeira", "tipoMovimentoCartao", "produtoBandeiraCartao",
        "quantidadeProcessadaCartao", "operadoraCartao", "retornoPagamentoCartao", "retornoPagamentoCartaoV2",
        "ArquivoCartaoException", "leituraArquivo", "leituraArquivoV2", "leituraArquivoV3", "leituraArquivoV5",
        "quantidadeProcessada", "listaOperadoras", "baixaArquivoConciliacao", "leituraArquivoResponse",
        "leituraArquivoV2Response", "listaOperadorasResponse", "quantidadeProcessadaResponse",
        "baixaArquivoConciliacaoResponse"})
    EXPECT_EQ(1, nomes.count(QString::fromLatin1(tipo))) << tipo;
  QStringList operacoes;
  for (const TOperacaoArquivoCartao& o : FOperacoesArquivoCartaoWebservice()) operacoes << QString::fromLatin1(o.nome);
  EXPECT_EQ((QStringList{"leituraArquivo", "leituraArquivoV2", "leituraArquivoV3", "leituraArquivoV5",
                         "listaOperadoras", "quantidadeProcessada", "baixaArquivoConciliacao"}),
            operacoes);
  baixaArquivoConciliacao b;
  b.operadora = tipoOperadoraCartao::STONE;
  // The strings left unset are sent as empty elements here, not omitted. This overload of
  // FRequisicao takes no operation name.
  EXPECT_TRUE(FRequisicao(b).endsWith("<operadora>STONE</operadora><dataReferencia></dataReferencia><tokenAutorizacao></tokenAutorizacao>"
                                      "</baixaArquivoConciliacao>"))
    << FRequisicao(b).toStdString();
}

// ---------------------------------------------------------------------------
// The service run as the return window starts it

// The titles of the answer reach the progress bar one by one, as a file's lines do.
TEST_F(ServicosBoleto, Credisis_ProgressoTituloATitulo)
{
  documento("R100", "0097", "000100");
  documento("R200", "0097", "000200");
  servidor.responde(200, "text/xml",
                    respostaSoap("<TITULOS>" + tituloCredisis("000100", "100", {"BAIXA|100|2024-03-05"}) +
                                 tituloCredisis("000200", "100", {"INCLUSAO|100|2024-03-01"}) + "</TITULOS>"));
  inicia("0097");
  TFiltroServicoRetorno f = filtro("0097", "00001", "12345");
  QStringList passos;
  // The callback writes to a local list by reference, so the query has to run within this test's
  // scope.
  f.progresso = [&](int atual, int total) { passos << QString("%1/%2").arg(atual).arg(total); };
  ASSERT_TRUE(FConsultaCredisis(*m_bo, f));
  m_bo->PFinalizaProcessamento();
  // The first step, 0 of 2, sets the range before a title is handled. The second title is just an
  // inclusion and settles nothing, but it still counts as a step; otherwise the bar would stop
  // short of the end.
  EXPECT_EQ((QStringList{"0/2", "1/2", "2/2"}), passos);
}

// Each statement of a service run failed in turn leaves the database as it was.
TEST_F(ServicosBoleto, Servico_FalhaEmCadaComandoDeixaOBancoComoAntes)
{
  // FExecutaServico is given the bank code and not the query function, so the services have to be
  // registered before the run.
  PRegistraServicosBoleto();
  documento("R100", "0097", "000100");
  documento("R200", "0097", "000200");
  servidor.responde(200, "text/xml",
                    respostaSoap("<TITULOS>" + tituloCredisis("000100", "100", {"BAIXA|100|2024-03-05"}) +
                                 tituloCredisis("000200", "100", {"BAIXA|60|2024-03-05"}) + "</TITULOS>"));
  // Every attempt builds its own object, so nothing held in memory by a failed run can help or
  // disturb the next one. Warnings are discarded because the failures are provoked on purpose.
  const auto corrida = [&] {
    TRetornoArquivoBO bo(m_cn.get());
    bo.aviso = [](const QString&) {};
    bo.FExecutaServico({"0097", {}, "01", {}, "ADMIN"}, filtro("0097", "00001", "12345"));
  };
  // The helper repeats the run, failing statements on the tables listed, and returns what it found
  // wrong. The rows read afterwards are those of a run that went through: R100 paid in full, R200
  // with 60 of 100 and so in situation 3.
  const teste::TResultadoFalhas r = teste::falhaEmCadaComando(
    conexao(), {"DOCUREC", "MOVIREC", "MOVIBAN", "ENCELIQ", "MOVLOG", "MVINTEG", "PARAMREM"}, corrida);
  EXPECT_EQ(QStringList(), r.problemas);
  // Guards against an empty success: if the injection reached no statement, the list of problems
  // would be empty as well.
  EXPECT_GT(r.falhasInjetadas, 10);
  EXPECT_EQ((QStringList{"R100|2", "R200|3"}), linhas("SELECT CODDOCTO, SITUACAO FROM DOCUREC ORDER BY CODDOCTO"));
  EXPECT_EQ(2, contagem("SELECT COUNT(*) FROM MOVIREC"));
  // A failed run must not leave a transaction open on the connection, which the later runs reuse.
  EXPECT_FALSE(m_cn->emTransacao());
}

// The service tab driven offscreen: the lists of the bank's agencies and
// accounts (a single entry chosen by itself), the checks in their order with
// the field they focus, and a run whose titles move the progress bar.
TEST_F(ServicosBoleto, Janela_FiltrosDoServicoEProgresso)
{
  PRegistraServicosBoleto();
  // Gives bank 0001 a second agency with two accounts, so that neither list has a single entry to
  // choose by itself. Bank 0097 keeps one of each for the opposite case.
  executar("INSERT INTO PARAMREM (CODEMPRESA, CODBANCO, AGENCIA, CONTA, NOCONVENIO) VALUES ('01', '0001', '00009', "
           "'991', '1')");
  executar("INSERT INTO PARAMREM (CODEMPRESA, CODBANCO, AGENCIA, CONTA, NOCONVENIO) VALUES ('01', '0001', '00009', "
           "'992', '2')");
  executar("UPDATE PARAREC SET FORMAPGTOCARTORIO = '01'");
  auto* j = abre<TFProcRet>([] { return new TFProcRet; });
  novasMensagens();
  // The bank typed and left with Enter; a date's year ten up or down.
  const auto banco = [&](const QString& codigo) {
    // The old code is selected first so that the typed one replaces it. Leaving the field with
    // Enter is what makes the window load the bank's agencies, so setting the text alone would not
    // do.
    j->CodBanco->setFocus();
    j->CodBanco->selectAll();
    digita(codigo);
    tecla(Qt::Key_Return);
  };
  const auto ano = [&](QDateEdit* campo, int tecla_) {
    campo->setFocus();
    // End moves the cursor to the last section of the date, the year; Page Up and Page Down then
    // change that section by ten.
    tecla(Qt::Key_End);
    tecla(tecla_);
  };
  const auto itens = [](QComboBox* c) {
    QStringList r;
    for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
    return r;
  };

  banco("0097");
  // The change of bank also changes the button's text, and the single agency and its single
  // account are already chosen.
  EXPECT_EQ(j->BtConv->text(), "&Processar");
  EXPECT_EQ(itens(j->cmbAgencia), QStringList{"00001"});
  EXPECT_EQ(j->cmbAgencia->currentText(), "00001");
  EXPECT_EQ(j->cmbConta->currentText(), "12345");

  // Two agencies: none chosen; the agency chosen lists its accounts.
  banco("0001");
  // With two agencies nothing is chosen and the account list stays empty until one is picked. The
  // clicks that follow go through the checks in order, correcting one field at a time so that the
  // next check is reached.
  EXPECT_EQ(itens(j->cmbAgencia), (QStringList{"00002", "00009"}));
  EXPECT_EQ(j->cmbAgencia->currentIndex(), -1);
  EXPECT_EQ(j->cmbConta->count(), 0);
  teste::clica(j->BtConv);
  EXPECT_EQ(novasMensagens(), QStringList{"A agência não pode ficar em branco."});
  teste::escolheNaLista(j->cmbAgencia, "00009");
  EXPECT_EQ(itens(j->cmbConta), (QStringList{"991", "992"}));
  EXPECT_EQ(j->cmbConta->currentIndex(), -1);
  teste::clica(j->BtConv);
  EXPECT_EQ(novasMensagens(), QStringList{"A conta não pode ficar em branco."});
  teste::escolheNaLista(j->cmbConta, "991");
  const QDate hoje = QDate::currentDate();
  // Both limits below are relative to today, the date the window starts with. Ten years up puts
  // the final date in the future; the two steps down then leave it ten years before the initial
  // date.
  ASSERT_EQ(j->edtDataIni->date(), hoje);
  ano(j->edtDataFim, Qt::Key_PageUp);
  teste::clica(j->BtConv);
  EXPECT_EQ(novasMensagens(), QStringList{"A data final não poder ser maior que a data atual."});
  ano(j->edtDataFim, Qt::Key_PageDown);
  ano(j->edtDataFim, Qt::Key_PageDown);
  teste::clica(j->BtConv);
  EXPECT_EQ(novasMensagens(), QStringList{"A data final não poder ser menor que a data inicial."});
  // None of the refused clicks may have reached the service.
  EXPECT_EQ(0, servidor.requisicoes().size());

  // Bank 0097's run: four titles, the bar's range follows them.
  documento("R100", "0097", "000100");
  servidor.responde(200, "text/xml",
                    respostaSoap("<TITULOS>" + tituloCredisis("000100", "100", {"BAIXA|100|2024-03-05"}) +
                                 tituloCredisis("000200", "100", {"INCLUSAO|100|2024-03-01"}) +
                                 tituloCredisis("000300", "100", {"INCLUSAO|100|2024-03-01"}) +
                                 // paid, but no receivable has its number
                                 tituloCredisis("000400", "100", {"BAIXA|100|2024-03-05"}) + "</TITULOS>"));
  banco("0097");
  // Undoes the net ten years down left by the checks above, so that the final date is no longer
  // before the initial one.
  ano(j->edtDataFim, Qt::Key_PageUp);
  ASSERT_LE(j->edtDataFim->date(), hoje);
  // The final report, previewed: the titles the service listed but the run
  // did not settle are named as a service's.
  PRegistraJanelasReceivables();  // the report as the program prints it
  QStringList relatorio;
  // The first hook makes the printer keep its text, the second takes it when the report is done.
  // Both are removed right after the click, since the second writes to a local variable.
  TRelatorioFinalRetorno::setGanchos([](TPrintFast* m) { m->ForcarGuardarConteudo = true; },
                                     [&](TPrintFast* m) { relatorio = m->ConteudoGuardado(); });
  int destinos = 0;
  // Replaces the fixture's executor, because a bare Accepted would not choose a destination. The
  // helper presses the preview button and counts the destination dialogs, which must be one.
  TExecutorModal::setExecutor([&](QDialog* d) { return teste::respondeDestino(d, "BtVisualizar", destinos); });
  teste::clica(j->BtConv);
  TRelatorioFinalRetorno::setGanchos({}, {});
  EXPECT_TRUE(novasMensagens().contains("Processamento do arquivo retorno finalizado."));
  // The range stays at the four titles of the answer and the position has returned to 0, so the
  // bar is reset when the run ends.
  EXPECT_EQ(j->Barra->maximum(), 4);
  EXPECT_EQ(j->Barra->value(), 0);
  EXPECT_EQ(QStringList{"2"}, linhas("SELECT SITUACAO FROM DOCUREC"));
  EXPECT_EQ(destinos, 1);
  EXPECT_TRUE(relatorio.contains("TITULOS NAO PROCESSADOS/LIQUIDADOS ANTERIOMENTE")) << relatorio.join('\n').toStdString();

  // An account of the parameters that CONTAS does not hold: told as the
  // file path tells it, an information box, the focus on the bank's code;
  // nothing is written.
  executar("INSERT INTO PARAMREM (CODEMPRESA, CODBANCO, AGENCIA, CONTA, NOCONVENIO, CLIENT_SECRET) VALUES ('01', "
           "'0097', '00007', '777', '889900', 'tok')");
  documento("R500", "0097", "000500");
  servidor.responde(200, "text/xml",
                    respostaSoap("<TITULOS>" + tituloCredisis("000500", "100", {"BAIXA|100|2024-03-05"}) + "</TITULOS>"));
  j->close();
  // A newly opened window is used, so the lists and the focus checked below owe nothing to the run
  // before.
  j = abre<TFProcRet>([] { return new TFProcRet; });
  banco("0097");
  teste::escolheNaLista(j->cmbAgencia, "00007");
  teste::escolheNaLista(j->cmbConta, "777");
  // The count before the click is the index of the first box the click produces. The assertion
  // comes before the access, so a missing box ends the test instead of reading past the list.
  const int caixasAntes = int(mensagens->caixas().size());
  teste::clica(j->BtConv);
  ASSERT_GT(mensagens->caixas().size(), caixasAntes);
  const auto& caixa = mensagens->caixas().at(caixasAntes);
  EXPECT_EQ(caixa.tipo, TTipoMensagem::Informacao);
  EXPECT_EQ(caixa.texto, "A conta 777, o convênio 889900 e/ou a agência 00007 deste retorno não foram localizadas\n"
                         "no cadastro de contas correntes da empresa/filial selecionada \"01\".");
  EXPECT_EQ(j->focusWidget(), j->CodBanco);
  // The service's answer would have settled R500, so its unchanged situation shows that the
  // refusal left no settlement behind.
  EXPECT_EQ(QStringList{"1"}, linhas("SELECT SITUACAO FROM DOCUREC WHERE CODDOCTO = 'R500'"));
  j->close();
}

// The rules of the automatic XML mailing under a fixed clock: the period
// due, the recipients and the archive's name.
#include "core/bd/UConsulta.h"
#include "fiscal/sinc/UEnvioEmailController.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The period depends only on the kind of interval, its number N, the last run and today. When
// nothing is due both dates are the zero date. A zero start alone does not mean that: with no last
// run, the every-N-days kind starts at the zero date and ends yesterday.
TEST(EnvioXMLRegras, PeriodoDevidoPorPeriodicidade)
{
  // In a leap year, so the previous month has to end on 29/02. Day 10 also lies between the
  // monthly limits tried below: N = 5 is already due, N = 11 is not.
  const QDate hoje(2024, 3, 10);
  const QString zero = "30/12/1899";
  struct {
    int tipo, n;
    QDate ultimo;
    const char* inicio;
    const char* fim;
  } casos[] = {
    // Monthly from day N: the whole previous month, once per month.
    {0, 5, QDate(2024, 2, 7), "01/02/2024", "29/02/2024"},
    {0, 5, QDate(), "01/02/2024", "29/02/2024"},
    {0, 11, QDate(2024, 2, 7), "30/12/1899", "30/12/1899"},
    {0, 5, QDate(2024, 3, 1), "30/12/1899", "30/12/1899"},
    // The year is not compared: March of last year counts as this month.
    {0, 5, QDate(2023, 3, 1), "30/12/1899", "30/12/1899"},
    // Every N days: from the last run up to yesterday.
    {1, 7, QDate(2024, 3, 1), "01/03/2024", "09/03/2024"},
    {1, 7, QDate(2024, 3, 4), "30/12/1899", "30/12/1899"},
    {1, 7, QDate(), "30/12/1899", "09/03/2024"},
    {2, 7, QDate(2024, 1, 1), "30/12/1899", "30/12/1899"},
  };
  for (const auto& c : casos) {
    // With N = 7, a last run on 01/03 is nine days old and gives 01/03 to 09/03, while one on
    // 04/03 is only six days old and gives nothing. Kind 2 is not known and gives nothing whatever
    // the dates.
    const auto [inicio, fim] = TEnvioEmailController::PGerarDatas(c.tipo, c.n, c.ultimo, hoje);
    EXPECT_EQ(inicio.toString("dd/MM/yyyy"), c.inicio) << c.tipo << " " << c.n << " " << c.ultimo.toString().toStdString();
    EXPECT_EQ(fim.toString("dd/MM/yyyy"), c.fim) << c.tipo << " " << c.n;
  }
  // January gives December of the previous year.
  const auto [i, f] = TEnvioEmailController::PGerarDatas(0, 1, QDate(2023, 12, 2), QDate(2024, 1, 3));
  EXPECT_EQ(i, QDate(2023, 12, 1));
  EXPECT_EQ(f, QDate(2023, 12, 31));
  EXPECT_EQ(TEnvioEmailController::FDataZero().toString("dd/MM/yyyy"), zero);
  // Other days: no last run in December (the zero date's month) sends
  // nothing; every 7 days from 01/06 is due on 08/06, not on 07/06.
  const struct {
    int tipo, n;
    QDate ultimo, hoje, inicio, fim;
  } outros[] = {
    {0, 1, QDate(), QDate(2024, 12, 15), TEnvioEmailController::FDataZero(), TEnvioEmailController::FDataZero()},
    {1, 7, QDate(2024, 6, 1), QDate(2024, 6, 7), TEnvioEmailController::FDataZero(), TEnvioEmailController::FDataZero()},
    {1, 7, QDate(2024, 6, 1), QDate(2024, 6, 8), QDate(2024, 6, 1), QDate(2024, 6, 7)},
  };
  for (const auto& c : outros)
    EXPECT_EQ(TEnvioEmailController::PGerarDatas(c.tipo, c.n, c.ultimo, c.hoje), std::make_pair(c.inicio, c.fim))
      << c.tipo << " " << c.hoje.toString().toStdString();
}

// The recipient list is split at semicolons, trimmed and kept in order, with empty entries
// dropped. The archive's name depends on what already exists in the target folder.
TEST(EnvioXMLRegras, DestinatariosENomeDoArquivo)
{
  EXPECT_EQ(TEnvioEmailController::FListaEmails("  "), QStringList());
  EXPECT_EQ(TEnvioEmailController::FListaEmails("a@x.com; b@y.com;;c@z.com "),
            (QStringList{"a@x.com", "b@y.com", "c@z.com"}));

  QTemporaryDir pasta;
  const QString proposto = "XMLS_NF_E_12345678000195_01022024_29022024.zip";
  // In an empty folder the proposed name is free and is used as it stands.
  EXPECT_EQ(TEnvioEmailController::FNomeArquivoZip(pasta.path(), proposto, "NF_E", "12345678000195"), proposto);
  // Occupies both the proposed name and the first numbered one, so the search has to go past each
  // of them.
  for (const QString& nome : {proposto, QString("XMLS_12345678000195_NF_E (1).zip")}) {
    QFile f(QDir(pasta.path()).filePath(nome));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  // The numbered form drops the period and puts the CNPJ before the kind. Number 1 is taken, so 2
  // is the answer and no existing archive is overwritten.
  EXPECT_EQ(TEnvioEmailController::FNomeArquivoZip(pasta.path(), proposto, "NF_E", "12345678000195"),
            "XMLS_12345678000195_NF_E (2).zip");
}

// The program-wide controller keeps the values of its first call.
TEST(EnvioXMLRegras, ControladorUnicoDoPrograma)
{
  // A null connection is enough here because creating the controller runs no statement; only its
  // stored values are checked.
  TEnvioEmailController* c = TEnvioEmailController::get(nullptr, "07", "PRIMEIRO");
  ASSERT_NE(c, nullptr);
  // The second call gets the same object and its arguments are ignored, so the company and user
  // below remain those of the first call.
  EXPECT_EQ(TEnvioEmailController::get(nullptr, "08", "SEGUNDO"), c);
  EXPECT_EQ(c->codEmpresa(), "07");
  EXPECT_EQ(c->usuario(), "PRIMEIRO");
  EXPECT_TRUE(c->pastaTrabalho().isEmpty());
}

} // namespace

// ---- whole runs against a database, the reception service and an SMTP server

#include "UBancoTeste.h"
#include "ULinhasLegiveis.h"
#include "UOutraEstacao.h"
#include "UServidorHttpTeste.h"
#include "UServidorSmtpTeste.h"
#include "core/base/UPastaPrograma.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UInjecaoFalhas.h"
#include "core/base/UExcecao.h"
#include "core/email/UConfigMailIni.h"
#include "core/funcoes/UFuncoesObjetos.h"
#include "core/log/ULogArquivo.h"
#include "fiscal/sinc/UThreadEnvioXML.h"
#include <atomic>
#include <thread>

namespace {

// With monthly mailing from day 5 and a last run on 07/02/2024, this day makes 01/02 to 29/02 due.
// Once a run is recorded on this day, March counts as done.
const QDate kHojeEnvioXML(2024, 3, 10);

// One page of the service's answer: documents "numero[:cancelada]" of the kind.
QByteArray paginaEnvioXML(int totalPaginas, int total, const QStringList& notas, const QString& tipo = "NF_E")
{
  QStringList itens;
  for (const QString& n : notas) {
    const QString numero = n.section(':', 0, 0);
    // Only the presence of a colon counts: "2:c" makes document 2 with a cancellation, "2" makes
    // it with a null one.
    const bool cancelada = n.contains(':');
    // The three values are replaced in a single pass, so text inside one value is not taken for a
    // placeholder. For "2:c" the JSON strings decode to a document with n="2" and a procEvento
    // with the same number.
    itens << QStringLiteral("{\"tipoNFe\":\"%1\",\"numNF\":\"%2\",\"serie\":\"1\",\"xml\":\"<nfeProc n=\\\"%2\\\">P&amp;D "
                            "ção</nfeProc>\",\"xmlCancelamento\":%3}")
               .arg(tipo, numero, cancelada ? QStringLiteral("\"<procEvento n=\\\"%1\\\"/>\"").arg(numero)
                                            : QStringLiteral("null"));
  }
  return QStringLiteral("{\"totalPages\":%1,\"totalElements\":%2,\"content\":[%3]}")
    .arg(totalPaginas)
    .arg(total)
    .arg(itens.join(','))
    .toUtf8();
}

// Runs the mailing against a real test database, a local HTTP server in place of the reception
// service and a local SMTP server with STARTTLS and login. Each test starts with branch 01 due for
// February 2024 and changes only the settings it is about.
class EnvioXMLCompleto : public TesteComBanco {
protected:
  void SetUp() override
  {
    // The base goes first because the statements below need its open database.
    TesteComBanco::SetUp();
    m_certificado = FGeraCertificado(m_pasta.path());
    // The mail client is pointed at the certificate the SMTP server was given, which is generated
    // anew for each test.
    qputenv("ORVALIS_SMTP_CA", m_certificado.arquivoCertificado.toUtf8());
    m_smtp = std::make_unique<TServidorSmtpTeste>(TServidorSmtpTeste::Tls::StartTls, m_certificado, "envio@empresa.com.br",
                                                  "s3nh@");
    qputenv("ORVALIS_RECEPCAO_NF_URL", (m_http.url() + "/RecepcaoNF").toUtf8());
    executar("DELETE FROM PARACAD");
    // The test server's port is known only once it is running, so it is written to PARACAD, from
    // where the mailing reads it.
    executar(QStringLiteral("INSERT INTO PARACAD (PORTACOMUNICACAO) VALUES (%1)").arg(m_smtp->porta()));
    // The account and password must match those given to the SMTP server above, or its login would
    // refuse each message.
    TConfigMailIni c;
    c.de = "envio@empresa.com.br";
    c.servidorSmtp = "127.0.0.1";
    c.autenticado = true;
    c.usuario = "envio@empresa.com.br";
    c.senha = "s3nh@";
    c.ssl = true;
    c.PGrava();
    // The previous run is recorded under OUTRO while the tests run as ADMIN, so both the date and
    // the user reveal whether a run was recorded. The & in the company name also puts a special
    // character through the message.
    executar("UPDATE FILIAIS SET CGC = '12345678000195', RAZAOSOCIAL = 'Empresa & Filha Ltda', "
             "ENVXML_DATA_ULT_DISPARO = '2024-02-07', ENVXML_USUARIO_DISPARO = 'OUTRO', ENVXML_EMPROCESSAMENTO = 'N' "
             "WHERE CODEMPRESA = '01'");
    executar("UPDATE CADUSUA SET DISPARAENVIOXML = 1 WHERE USUARIO = 'ADMIN'");
    executar("DELETE FROM PARANF");
    // Monthly from day 5, with NF-e and NFS-e on and NFC-e off. The list has a blank entry and a
    // trailing semicolon, which leaves two recipients.
    executar("INSERT INTO PARANF (ENVXML_ATIVO, ENVXML_CODEMPRESAS, ENVXML_TIPOENVIO, ENVXML_INTERVALODIAS, ENVXML_TPNFE, "
             "ENVXML_TPNFCE, ENVXML_TPNFSE, ENVXML_EMAILDESTINATARIOS) VALUES (1, '01;02', 0, 5, 1, 0, 1, "
             "'a@destino.com.br; ;b@destino.com.br;')");
    // The log is written by other threads. Waiting first keeps lines from the setup or an earlier
    // test from landing after the size taken here, which is where linhasLog starts reading.
    FLogArquivo()->aguardar();
    m_inicioLog = QFileInfo(FLogArquivo()->FNomeArquivo()).size();
  }
  void TearDown() override
  {
    // Mailing threads must end before anything they use is taken away: the clock, the mail
    // settings, the servers and the database.
    TThreadEnvioXML::aguardarTodas(30000);
    TThreadEnvioXML::setRelogio({});
    // The settings file and the working folder lie outside the temporary folder, so they have to
    // be removed by hand or the next test would find them.
    QFile::remove(TConfigMailIni::FCaminho());
    QDir(FPastaPrograma() + "tmp_xml_01").removeRecursively();
    qunsetenv("ORVALIS_RECEPCAO_NF_URL");
    qunsetenv("ORVALIS_SMTP_CA");
    m_smtp.reset();
    TesteComBanco::TearDown();
  }
  // Runs one mailing to its end in the calling thread. It builds a new controller instead of using
  // the program-wide one, which would keep the connection and user of its first call. The result
  // is true only when each enabled kind was sent and the run was recorded.
  bool executa(TConexaoBanco* cn = nullptr)
  {
    TEnvioEmailController c(cn ? cn : conexao(), "01", "ADMIN");
    c.setRelogio([] { return kHojeEnvioXML; });
    return c.FExecutar();
  }
  // Gives the branch's mailing state as one line of date, user and flag, such as
  // 07/02/2024|OUTRO|N, so one comparison covers all three.
  QString filial() { return teste::linhasLegiveis(conexao(), "SELECT ENVXML_DATA_ULT_DISPARO, ENVXML_USUARIO_DISPARO, "
                                                             "ENVXML_EMPROCESSAMENTO FROM FILIAIS WHERE CODEMPRESA = '01'").join(';'); }
  // The mailing's log lines written since the test began, without their time
  // and thread, in name order (the log's writer threads may interleave them).
  QStringList linhasLog()
  {
    FLogArquivo()->aguardar();
    QFile f(FLogArquivo()->FNomeArquivo());
    f.open(QIODevice::ReadOnly);
    f.seek(m_inicioLog);
    QStringList linhas;
    // Keeps the lines that name the controller and, of those, the text after the first closing
    // bracket that follows the name. Repeated lines stay, so the comparisons can also count them.
    for (const QString& l : QString::fromUtf8(f.readAll()).split('\n'))
      if (l.contains("TEnvioEmailController")) linhas << l.section("TEnvioEmailController", 1).section(QLatin1Char(']'), 1).trimmed();
    linhas.sort();
    return linhas;
  }
  // The files of the archive the message carries, name and text.
  QStringList anexo(const QByteArray& mensagem)
  {
    // The attachment is found by the first filename in the message; a message without one gives an
    // empty list.
    const int i = int(mensagem.indexOf("filename="));
    if (i < 0) return {};
    // The part's content starts after the blank line that closes its headers, hence the 4 for the
    // two line breaks, and runs up to the next boundary line.
    const int inicio = int(mensagem.indexOf("\r\n\r\n", i)) + 4;
    // The decoder skips the line breaks that mail puts inside base64, so the slice needs no
    // cleaning.
    const QByteArray zip = QByteArray::fromBase64(mensagem.mid(inicio, mensagem.indexOf("\r\n--", inicio) - inicio));
    QTemporaryDir d;
    QFile f(d.filePath("a.zip"));
    f.open(QIODevice::WriteOnly);
    f.write(zip);
    // The archive must be closed before it is unpacked, or its last bytes could still be in the
    // buffer.
    f.close();
    TFuncoesObjetos::PDescompactaZip(f.fileName(), d.filePath("x"));
    QStringList arquivos;
    // Sorting by name gives a fixed order whatever the order inside the archive.
    for (const QFileInfo& a : QDir(d.filePath("x")).entryInfoList(QDir::Files, QDir::Name)) {
      QFile x(a.absoluteFilePath());
      x.open(QIODevice::ReadOnly);
      arquivos << a.fileName() + "=" + QString::fromUtf8(x.readAll());
    }
    return arquivos;
  }

  // Holds the certificate files. It is declared before the server, so it is destroyed after it.
  QTemporaryDir m_pasta;
  TCertificadoTeste m_certificado;
  // Created in SetUp and not with the fixture, because it needs the certificate first.
  std::unique_ptr<TServidorSmtpTeste> m_smtp;
  TServidorHttpTeste m_http;
  // Size of the log file when the test's own part began; earlier content belongs to other tests.
  qint64 m_inicioLog = 0;
};

// Follows one due period through download, archive and mail, then a second login that completes it
// and a third that finds nothing to do.
TEST_F(EnvioXMLCompleto, BaixaAsPaginasCompactaUmaVezEMandaAosDestinatarios)
{
  m_http.enfileira(200, "application/json", paginaEnvioXML(3, 5, {"1", "2:c"}));
  m_http.enfileira(200, "application/json", paginaEnvioXML(3, 5, {"3", "4"}));
  m_http.enfileira(200, "application/json", paginaEnvioXML(3, 5, {"5"}));
  // No NFS-e in the period: that kind counts as not sent.
  m_http.enfileira(200, "application/json", "{\"totalPages\":0,\"totalElements\":0,\"content\":[]}");
  // False although the NF-e messages went out: one enabled kind without documents keeps the run
  // from counting as complete.
  EXPECT_FALSE(executa());

  const auto req = m_http.requisicoes();
  // Three pages of NF-e and one request for NFS-e. The number of pages comes from the service's
  // answer, and pages are counted from 0.
  ASSERT_EQ(req.size(), 4);
  for (int p = 0; p < 3; ++p)
    EXPECT_TRUE(req[p].caminho.contains("cnpj=12345678000195&tipoAmbiente=PRODUCAO&tipoNFe=NF_E&dataEmissaoInicial="
                                        "2024-02-01&dataEmissaoFinal=2024-02-29&numNfInicial=00000001&numNfFinal=99999999&"
                                        "serieInicial=01&serieFinal=99&page=" + QString::number(p) + "&"))
      << req[p].caminho.toStdString();
  EXPECT_TRUE(req[3].caminho.contains("tipoNFe=NFS_E"));

  const auto msgs = m_smtp->mensagens();
  // Each recipient gets a message of its own, so nobody sees the other addresses.
  ASSERT_EQ(msgs.size(), 2);
  EXPECT_EQ(msgs[0].para, QStringList{"a@destino.com.br"});
  EXPECT_EQ(msgs[1].para, QStringList{"b@destino.com.br"});
  const QByteArray& m = msgs[0].dados;
  EXPECT_TRUE(m.contains("XMLS_NF_E_12345678000195_01022024_29022024.zip")) << m.left(2000).toStdString();
  // The subject has accents, so it may travel as an encoded word; either form is accepted.
  EXPECT_TRUE(m.contains("Subject: =?") || m.contains("Subject: Notas Fiscais Eletr")) << m.left(600).toStdString();
  // Each file holds the document as received plus one line break, with the entity still escaped.
  const QString nota = "<nfeProc n=\"%1\">P&amp;D ção</nfeProc>\r\n";
  // Five documents and one cancellation make six files from three pages. Names carry the kind,
  // number and series, and the cancellation of document 2 has its own prefix, so it does not
  // overwrite the document.
  EXPECT_EQ(anexo(m), (QStringList{"CANC_NF_E_2_1.xml=<procEvento n=\"2\"/>\r\n", "NF_E_AUT_1_1.xml=" + nota.arg(1),
                                   "NF_E_AUT_2_1.xml=" + nota.arg(2), "NF_E_AUT_3_1.xml=" + nota.arg(3),
                                   "NF_E_AUT_4_1.xml=" + nota.arg(4), "NF_E_AUT_5_1.xml=" + nota.arg(5)}));
  // The branch keeps its last run; the log shows no failure for the empty kind.
  EXPECT_EQ(filial(), "07/02/2024|OUTRO|N");
  // The working folder goes away even when the run is not complete.
  EXPECT_FALSE(QDir(FPastaPrograma() + "tmp_xml_01").exists());
  // One compression line against two mail lines shows that both recipients got the same archive.
  // The NFS-e lines stop at the download, where the empty period was found.
  QStringList esperadas{"Período Calculado:01/02/2024 - 29/02/2024", "Dados validados, pronto para iniciar.",
                        "Entrei em NFE.", "Antes de fazer Download.", "Baixando XMLs.", "XMLs baixados.",
                        "Compactando arquivos.", "E-mail enviado com sucesso.", "E-mail enviado com sucesso.",
                        "Entrei em NFSe.", "Antes de fazer Download.", "Baixando XMLs."};
  esperadas.sort();
  EXPECT_EQ(linhasLog(), esperadas);

  // The next login mails the same period again, NF-e included; with every
  // kind sent the branch records the run.
  m_http.enfileira(200, "application/json", paginaEnvioXML(1, 1, {"1"}));
  m_http.enfileira(200, "application/json", paginaEnvioXML(1, 1, {"7"}, "NFS_E"));
  EXPECT_TRUE(executa());
  // The two earlier messages plus two kinds for two recipients make six, so index 4 is the first
  // NFS-e message.
  ASSERT_EQ(m_smtp->mensagens().size(), 6);
  EXPECT_TRUE(m_smtp->mensagens()[4].dados.contains("XMLS_NFS_E_12345678000195_01022024_29022024.zip"));
  EXPECT_EQ(filial(), "10/03/2024|ADMIN|N");

  // A further login the same month finds nothing due.
  EXPECT_FALSE(executa());
  // Four requests from the first run and two from the second. The recorded date is now in March,
  // so the third run stops before calling the service.
  EXPECT_EQ(m_http.requisicoes().size(), 6);
  EXPECT_EQ(filial(), "10/03/2024|ADMIN|N");
}

// After each kind of failure the branch must keep its old date and a free flag, so a later login
// finds the same period still due.
TEST_F(EnvioXMLCompleto, UmDestinatarioRecusadoOuUmaFalhaDoServicoDeixamAFilialComoEstava)
{
  executar("UPDATE PARANF SET ENVXML_TPNFSE = 0, ENVXML_EMAILDESTINATARIOS = 'a@destino.com.br;rejeitado@destino.com.br;"
           "c@destino.com.br'");
  m_http.enfileira(200, "application/json", paginaEnvioXML(1, 1, {"1"}));
  EXPECT_FALSE(executa());
  // The mailing stops at the refused address: the first recipient has the message, the third gets
  // none, and the run counts as not sent.
  ASSERT_EQ(m_smtp->mensagens().size(), 1);
  EXPECT_EQ(m_smtp->mensagens()[0].para, QStringList{"a@destino.com.br"});
  EXPECT_TRUE(linhasLog().contains("Falha ao enviar e-mail NF_E"));
  EXPECT_EQ(filial(), "07/02/2024|OUTRO|N");

  m_http.enfileira(500, "text/plain", "fora do ar");
  EXPECT_FALSE(executa());
  // The text of the service's answer becomes the reason in the log, which is how support learns
  // why nothing was mailed.
  EXPECT_TRUE(linhasLog().contains("Falha ao realizar download da(s) NF_E(s). Motivo:fora do ar"));
  // Names from the service never leave the working folder.
  m_http.enfileira(200, "application/json", paginaEnvioXML(1, 1, {"../../fora"}));
  // The document number becomes part of a file name. One with path separators is refused with an
  // error that ends the download, and no message goes out.
  EXPECT_FALSE(executa());
  EXPECT_TRUE(linhasLog().contains("Falha ao realizar download da(s) NF_E(s). Motivo:Nome de arquivo inválido: "
                                   "NF_E_AUT_../../fora_1.xml"));
  EXPECT_FALSE(QFileInfo::exists(FPastaPrograma() + "fora_1.xml"));
  // Still the single message of the first run; neither failed download produced another.
  EXPECT_EQ(m_smtp->mensagens().size(), 1);
  EXPECT_EQ(filial(), "07/02/2024|OUTRO|N");
  EXPECT_FALSE(QDir(FPastaPrograma() + "tmp_xml_01").exists());
}

TEST_F(EnvioXMLCompleto, SemOsRequisitosNadaEnviaENadaRegistra)
{
  // Each row breaks one requirement. The flag is the value expected in the branch afterwards, not
  // a value to set.
  struct {
    const char* caso;
    const char* sql;
    const char* flag;
  } casos[] = {
    {"filial fora da lista", "UPDATE PARANF SET ENVXML_CODEMPRESAS = '02;03'", "N"},
    {"usuário sem disparo", "UPDATE CADUSUA SET DISPARAENVIOXML = 0 WHERE USUARIO = 'ADMIN'", "N"},
    {"sem destinatários", "UPDATE PARANF SET ENVXML_EMAILDESTINATARIOS = ' ; '", "N"},
    {"periodicidade desconhecida", "UPDATE PARANF SET ENVXML_TIPOENVIO = 2", "N"},
    {"outro envio em andamento", "UPDATE FILIAIS SET ENVXML_EMPROCESSAMENTO = 'S'", "S"},
  };
  for (const auto& c : casos) {
    executar(c.sql);
    EXPECT_FALSE(executa()) << c.caso;
    // Row five is the delicate one: a run that did not take the branch must leave the S in place,
    // because clearing it would free a branch another station is still working on.
    EXPECT_EQ(filial(), QString("07/02/2024|OUTRO|") + c.flag) << c.caso;
    // Puts the settings back so that the next row fails for its own reason alone.
    executar("DELETE FROM PARANF");
    executar("INSERT INTO PARANF (ENVXML_ATIVO, ENVXML_CODEMPRESAS, ENVXML_TIPOENVIO, ENVXML_INTERVALODIAS, "
             "ENVXML_TPNFE, ENVXML_EMAILDESTINATARIOS) VALUES (1, '01', 0, 5, 1, 'a@destino.com.br')");
    executar("UPDATE CADUSUA SET DISPARAENVIOXML = 1 WHERE USUARIO = 'ADMIN'");
    executar("UPDATE FILIAIS SET ENVXML_EMPROCESSAMENTO = 'N'");
  }
  // Mailing through the user's mail program rules the automatic mailing out.
  TConfigMailIni c = TConfigMailIni::FLe();
  c.opcaoEnvio = 1;
  c.PGrava();
  EXPECT_FALSE(executa());
  EXPECT_EQ(filial(), "07/02/2024|OUTRO|N");
  // Checked once after all the attempts: each refusal came before the service or the mail server
  // was contacted.
  EXPECT_TRUE(m_http.requisicoes().isEmpty());
  EXPECT_TRUE(m_smtp->mensagens().isEmpty());
  // Only the period lines, no failure reported.
  for (const QString& l : linhasLog()) EXPECT_TRUE(l.startsWith("Período Calculado:")) << l.toStdString();
}

// The flag in the branch row keeps two stations from mailing the same period. It is tried first
// against a station that already holds the row, then with two runs racing for it.
TEST_F(EnvioXMLCompleto, DuasEstacoesAoMesmoTempoUmaSoEnvia)
{
  // The other workstation took the branch and has not committed yet.
  std::unique_ptr<TConexaoBanco> outra(teste::outraConexao(caminhoBanco(), "CnOutra"));
  outra->conectar();
  outra->iniciarTransacao();
  {
    TConsulta q(outra.get());
    // The condition makes taking the branch a single step: the row changes only while the flag is
    // not S. Reading first and updating later would let two stations both see it free.
    q.setSQL("UPDATE FILIAIS SET ENVXML_EMPROCESSAMENTO = 'S' WHERE CODEMPRESA = '01' AND "
             "COALESCE(ENVXML_EMPROCESSAMENTO, 'N') <> 'S'");
    q.ExecSQL();
  }
  std::atomic<bool> viu{false};
  // The commit must come while the run is already waiting for the row, so another thread watches
  // for the waiting statement and commits then. viu records that the wait really took place;
  // without it the test could pass with no contest at all.
  std::thread confirma([&] { teste::confirmaQuandoEsperar(caminhoBanco(), "ENVXML_EMPROCESSAMENTO", outra.get(), viu); });
  EXPECT_FALSE(executa());
  confirma.join();
  EXPECT_TRUE(viu);
  EXPECT_TRUE(m_http.requisicoes().isEmpty());
  // The flag belongs to the other station and stays S.
  EXPECT_EQ(filial(), "07/02/2024|OUTRO|S");

  // Two runs started together on two attachments: exactly one mails.
  executar("UPDATE FILIAIS SET ENVXML_EMPROCESSAMENTO = 'N'");
  executar("UPDATE PARANF SET ENVXML_TPNFSE = 0, ENVXML_EMAILDESTINATARIOS = 'a@destino.com.br'");
  // A standing answer instead of queued ones, because which run will ask is not known beforehand.
  m_http.responde(200, "application/json", paginaEnvioXML(1, 1, {"1"}));
  std::unique_ptr<TConexaoBanco> segunda(teste::outraConexao(caminhoBanco(), "CnSegunda"));
  segunda->conectar();
  std::atomic<int> enviados{0};
  // Each thread has a connection of its own, so the two runs compete through the database as two
  // stations would.
  std::thread t([&] { enviados += executa(segunda.get()) ? 1 : 0; });
  enviados += executa() ? 1 : 0;
  t.join();
  // The loser either finds the flag taken or, coming after the winner has finished, finds March
  // already recorded. Both give false and no message.
  EXPECT_EQ(enviados, 1);
  EXPECT_EQ(m_smtp->mensagens().size(), 1);
  EXPECT_EQ(filial(), "10/03/2024|ADMIN|N");
}

// The login starts a thread only for some modules and only while the mailing is active. The result
// tells whether a thread was started, not whether mail went out.
TEST_F(EnvioXMLCompleto, OLoginIniciaOEnvioSoNosModulosQueEnviam)
{
  executar("UPDATE PARANF SET ENVXML_TPNFSE = 0, ENVXML_EMAILDESTINATARIOS = 'a@destino.com.br'");
  m_http.responde(200, "application/json", paginaEnvioXML(1, 1, {"1"}));
  // The thread builds its own run, so the fixed day has to be given to the thread class; TearDown
  // clears it again.
  TThreadEnvioXML::setRelogio([] { return kHojeEnvioXML; });
  EXPECT_FALSE(TThreadEnvioXML::FIniciarNoLogin(conexao(), "PAG", "01", "ADMIN"));
  executar("UPDATE PARANF SET ENVXML_ATIVO = 0");
  EXPECT_FALSE(TThreadEnvioXML::FIniciarNoLogin(conexao(), "FAT", "01", "ADMIN"));
  // The two refusals must not leave a thread behind.
  EXPECT_EQ(TThreadEnvioXML::emExecucao(), 0);
  executar("UPDATE PARANF SET ENVXML_ATIVO = 1");
  EXPECT_TRUE(TThreadEnvioXML::FIniciarNoLogin(conexao(), "LIT", "01", "ADMIN"));
  // The run goes on after the login returns, so its results can be checked only once the thread
  // has ended.
  ASSERT_TRUE(TThreadEnvioXML::aguardarTodas(30000));
  EXPECT_EQ(m_smtp->mensagens().size(), 1);
  EXPECT_EQ(filial(), "10/03/2024|ADMIN|N");
}

TEST_F(EnvioXMLCompleto, QualquerComandoQueFalheDevolveAFilialSemRegistrarOEnvio)
{
  executar("UPDATE PARANF SET ENVXML_TPNFSE = 0, ENVXML_EMAILDESTINATARIOS = 'a@destino.com.br'");
  m_http.responde(200, "application/json", paginaEnvioXML(1, 1, {"1"}));
  // Faults are armed on this connection alone. The preparation and the checks use the fixture's
  // connection and are not hit.
  std::unique_ptr<TConexaoBanco> cn(teste::outraConexao(caminhoBanco(), "CnEnvioXML"));
  cn->conectar();
  // A complete run, and one refused at validation whose last statement is
  // the release of the flag: whichever statement fails, the flag comes back.
  const struct {
    const char* caso;
    const char* preparo;
    bool enviaSemFalha;
  } casos[] = {
    {"envio completo", "UPDATE CADUSUA SET DISPARAENVIOXML = 1 WHERE USUARIO = 'ADMIN'", true},
    {"usuário sem disparo", "UPDATE CADUSUA SET DISPARAENVIOXML = 0 WHERE USUARIO = 'ADMIN'", false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    executar(c.preparo);
    bool completo = false;
    // Each turn makes statement n fail, moving one further every time, until a run ends before
    // reaching it. The limit of 30 only keeps the loop finite.
    for (int n = 1; n <= 30 && !completo; ++n) {
      TInjecaoFalhas::armar(n, cn.get());
      bool enviado = false;
      // A failed statement may come out as an exception or be handled inside the run; in both
      // cases enviado stays false.
      try {
        enviado = executa(cn.get());
      } catch (const EErro&) {
      }
      TInjecaoFalhas::desarmar();
      // No fault fired, so the run has fewer than n statements and each of them has had its turn
      // at failing. This is the run whose normal result is checked.
      if (!TInjecaoFalhas::disparou()) {
        completo = true;
        EXPECT_EQ(enviado, c.enviaSemFalha) << n;
        EXPECT_EQ(filial(), c.enviaSemFalha ? "10/03/2024|ADMIN|N" : "07/02/2024|OUTRO|N");
      } else {
        EXPECT_FALSE(enviado) << n;
        // The failed run has to leave the branch exactly as it was. The next turn depends on this
        // too: with a recorded date or a flag left at S, it would stop early and test nothing.
        EXPECT_EQ(filial(), "07/02/2024|OUTRO|N") << n << " " << TInjecaoFalhas::comandoFalho().toStdString();
      }
      EXPECT_FALSE(QDir(FPastaPrograma() + "tmp_xml_01").exists()) << n;
    }
    // Without this check, a run with 30 or more statements would end the loop with its last ones
    // untested.
    EXPECT_TRUE(completo);
    // The complete run recorded 10/03/2024, so the branch is made due again before the next case.
    executar("UPDATE FILIAIS SET ENVXML_DATA_ULT_DISPARO = '2024-02-07', ENVXML_USUARIO_DISPARO = 'OUTRO', "
             "ENVXML_EMPROCESSAMENTO = 'N' WHERE CODEMPRESA = '01'");
  }
}

TEST(EnvioXMLRegras, ArquivoCorpoEAssunto)
{
  QTemporaryDir pasta;
  QString motivo;
  // An empty folder gives no archive: the call returns false, fills in the reason and leaves no
  // file that could be mailed by mistake.
  EXPECT_FALSE(TEnvioEmailController::FCompactarArquivos(pasta.path(), pasta.filePath("x.zip"), &motivo));
  EXPECT_FALSE(motivo.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(pasta.filePath("x.zip")));

  // The number of digits chooses the mask: 14 give the CNPJ form, 11 the CPF form.
  EXPECT_EQ(TEnvioEmailController::FFormatarCgc("12345678000195"), "12.345.678/0001-95");
  EXPECT_EQ(TEnvioEmailController::FFormatarCgc("12345678901"), "123.456.789-01");
  EXPECT_EQ(TEnvioEmailController::FAssunto("NFC_E"), "Notas Fiscais de Consumidor Eletrônicas");
  EXPECT_EQ(TEnvioEmailController::FAssunto("NFS_E"), "Notas Fiscais de Serviço Eletrônicas");
  // The text is compared whole, since its line breaks and the single blanks on empty lines are
  // part of what is sent. The company name appears twice, in the sentence and as the signature.
  EXPECT_EQ(TEnvioEmailController::FCorpoEmail("ACME", "12345678901", "01/02/2024 a 29/02/2024"),
            "Sr(a),\r\n \r\n \r\nSegue anexo as notas fiscais eletrônicas emitidas pela empresa ACME, CNPJ "
            "123.456.789-01, no período de 01/02/2024 a 29/02/2024.\r\n \r\nObrigado pela preferência.\r\n \r\n"
            "Observação: Conforme a quantidade de notas fiscais emitidas no período, poderá receber um ou mais "
            "e-mails.\r\n \r\n \r\nAtenciosamente,\r\n \r\nACME\r\n");
}

} // namespace

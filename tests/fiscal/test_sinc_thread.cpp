// The synchronisation thread against a real database and a local HTTPS
// reception service: the outcome written back per document, the exact body,
// the branch parameters that switch publication and a restart after the
// thread ended on an error.
#include "UBancoTeste.h"
#include "ULinhasLegiveis.h"
#include "UServidorHttpTeste.h"
#include "UServidorSmtpTeste.h"
#include "core/bd/UInjecaoFalhas.h"
#include "fiscal/sinc/UClassFuncoesJson.h"
#include "fiscal/sinc/UThreadTransmissaoNFeWSZiv.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test runs the publishing thread against its own database and its own local server. In
// SINCEMISSAO and SINCCANCELAMENTO, 1 is a document waiting to be sent, 2 one that was sent and 3
// one that failed; the tests set 1 and read back what a cycle made of it.
class ThreadSincNFe : public TesteComBanco {
protected:
  void SetUp() override
  {
    TesteComBanco::SetUp();
    // The certificate is generated first because both the environment variable and the server
    // below are built from it.
    m_certificado = FGeraCertificado(m_pasta.path());
    qputenv("ORVALIS_REST_CA", QFile::encodeName(m_certificado.arquivoCertificado));
    m_servidor = std::make_unique<TServidorHttpTeste>(&m_certificado);
    // This setting is static and outlives a test, so it is written again each time; one test
    // lowers it to 20 ms. A minute between cycles also lets a test read the result of its first
    // cycle before a second one can change it.
    TThreadTransmissaoNFeWSZiv::setIntervaloMs(60000);
    executar("update FILIAIS set CGC = '12345678000195' where CODEMPRESA = '01'");
    parametros("S", m_servidor->url());
  }
  void TearDown() override
  {
    // The thread ends before anything it uses is taken away: it may still be talking to the server
    // or reading the database that the later lines destroy.
    TThreadTransmissaoNFeWSZiv::PEncerrar();
    TInjecaoFalhas::desarmar();
    m_servidor.reset();
    qunsetenv("ORVALIS_REST_CA");
    TesteComBanco::TearDown();
  }
  void parametros(const QString& sincroniza, const QString& url)
  {
    // Deleting first leaves exactly one parameter row, however often a test calls this. An empty
    // url is stored as an empty string, which is how the tests express a missing address.
    executar("delete from PARANFE");
    executar(QStringLiteral("insert into PARANFE (CODEMPRESA, SINCRONIZANFEZIV, URLWSZIVINFORMATICA) values ('01', '%1', '%2')")
               .arg(sincroniza, url));
  }
  // An authorised NF-e of the branch: its output note and its complement.
  void nota(const QString& numero, const QString& data, int emissao, int cancelamento, const QString& xml,
            const QString& xmlCancelamento)
  {
    // The series is stored as '01' although the service receives "1"; the exact body checked in
    // the first test depends on that difference.
    executar(QStringLiteral("insert into NFSAIDC (CODEMPRESA, NUMNF, SERIE, DT_EMISSAO, CODCLIENTE) values ('01', '%1', '01', '%2', '')")
               .arg(numero, data));
    // The access key is derived from the number, so note 00000001 gets CH00000001. A cancellation
    // reason is written only when cancelamento is not zero, and an empty xmlCancelamento becomes
    // NULL. The XML texts are filled in last, so a percent sign inside them cannot be taken for
    // one of the earlier markers.
    executar(QStringLiteral("insert into COMPLNFE (CODEMPRESA, NUMNF, SERIE, PROTOCOLO, CHAVEACESSO, MOTIVOCANC, "
                            "SINCEMISSAO, SINCCANCELAMENTO, PROTNFEASSINADAXML, CANCELASSINADAXML) values ('01', '%1', "
                            "'01', '135', 'CH%1', %2, %3, %4, '%5', %6)")
               .arg(numero, cancelamento ? QStringLiteral("'desistencia'") : QStringLiteral("NULL"))
               .arg(emissao)
               .arg(cancelamento)
               .arg(xml, xmlCancelamento.isEmpty() ? QStringLiteral("NULL") : "'" + xmlCancelamento + "'"));
  }
  QStringList estados()
  {
    // One line per note in number order: number, emission state, cancellation state, error. A NULL
    // error reads as "-", while a successful publication leaves the field empty, so "1|0|-" and
    // "2|0|" also tell an untouched note from a published one.
    return teste::linhasLegiveis(conexao(), "select NUMNF, SINCEMISSAO, SINCCANCELAMENTO, SINCERRO from COMPLNFE order by NUMNF");
  }
  // Starts the thread and waits for its first cycle.
  TThreadTransmissaoNFeWSZiv* umCiclo()
  {
    TThreadTransmissaoNFeWSZiv* t = TThreadTransmissaoNFeWSZiv::getInstancia();
    // tpNulo sets no type filter, so NF-e, NFC-e and NFS-e are all read in the cycle.
    t->PIniciar("01", "01/02/2024", tpNulo);
    // An EXPECT because the function returns a value, and the ASSERT macros only compile in
    // functions returning void. The wait returns false when the thread ends on an error before
    // completing the cycle.
    EXPECT_TRUE(t->aguardaCiclos(1, 30000));
    return t;
  }

  QTemporaryDir m_pasta;
  TCertificadoTeste m_certificado;
  std::unique_ptr<TServidorHttpTeste> m_servidor;
};

// The dates fix the order of sending: the newest goes first, so note 1 (3 January) takes the
// queued 201 and note 2 (2 January) the 400. Note 3 has no signed cancellation XML and fails
// before any request, which is why two answers are enough.
TEST_F(ThreadSincNFe, PublicaOsPendentesEGravaOResultadoDeCada)
{
  nota("00000001", "2024-01-03", 1, 0, "<NFe>C:\\a/b</NFe>", "");
  nota("00000002", "2024-01-02", 2, 1, "<NFe/>", "<canc>\\</canc>");
  nota("00000003", "2024-01-01", 2, 1, "<NFe/>", "");
  const QString longa = QString(120, QLatin1Char('x'));
  m_servidor->enfileira(201, "application/json", "{\"novo\":true}");
  m_servidor->enfileira(400, "application/json", ("{\"mensagem\":\"" + longa + "\"}").toUtf8());
  umCiclo();

  // The stored error is cut at 100 characters. The fixed text before the service's message takes
  // 52, so 48 of the 120 letters x remain.
  const QString recusa = ("Não foi possível cadastrar o cliente:\rCódigo: 400 - " + longa).left(100);
  EXPECT_EQ(estados(), (QStringList{"00000001|2|0|", "00000002|2|3|" + recusa.trimmed(),
                                    "00000003|2|3|Falta XML de cancelamento assinado com protocolo de autorização."}));
  ASSERT_EQ(m_servidor->requisicoes().size(), 2);
  // The body is compared character by character: keys in alphabetical order ignoring case, CRLF
  // and a tab before each key, absent values as null. Backslash and slash are both escaped, so
  // C:\a/b in the XML travels as C:\\a\/b.
  EXPECT_EQ(QString::fromUtf8(m_servidor->requisicoes().first().corpo),
            "{\r\n\t\"chave\":\"CH00000001\",\r\n\t\"cnpj\":\"12345678000195\",\r\n\t\"codEmpresa\":\"01\",\r\n\t"
            "\"dataEmissao\":\"2024-01-03\",\r\n\t\"numeroNFSe\":null,\r\n\t\"numNF\":\"00000001\",\r\n\t\"serie\":\"1\","
            "\r\n\t\"tipoAmbiente\":\"HOMOLOGACAO\",\r\n\t\"tipoNFe\":\"NF_E\",\r\n\t\"tipoSincNFe\":\"EMISSAO\",\r\n\t"
            "\"xml\":\"<NFe>C:\\\\a\\/b<\\/NFe>\",\r\n\t\"xmlCancelamento\":null\r\n}");
  EXPECT_TRUE(QString::fromUtf8(m_servidor->requisicoes().at(1).corpo).contains("\"tipoSincNFe\":\"CANCELAMENTO\""));
}

TEST_F(ThreadSincNFe, OsParametrosDaFilialLigamAPublicacao)
{
  struct {
    const char* sincroniza;
    bool comUrl;
    const char* cgc;
    // The expected line of estados() after one cycle under these parameters.
    const char* estado;
  } casos[] = {
    {"N", true, "12345678000195", "00000001|1|0|-"},
    {"S", false, "12345678000195", "00000001|3|0|O endereço do WebService não está configurado!"},
    // An issuer CNPJ refused before the keys are read leaves the note as it
    // was, to be tried again in the next cycle.
    {"S", true, "123", "00000001|1|0|-"},
  };
  nota("00000001", "2024-01-03", 1, 0, "<NFe/>", "");
  for (const auto& c : casos) {
    // The case without an address leaves the note at 3, so each case must start again from a
    // pending note with no error.
    executar("update COMPLNFE set SINCEMISSAO = 1, SINCERRO = NULL");
    executar(QStringLiteral("update FILIAIS set CGC = '%1' where CODEMPRESA = '01'").arg(c.cgc));
    parametros(c.sincroniza, c.comUrl ? m_servidor->url() : QString());
    umCiclo();
    // The thread has to end between cases: a start on a running one changes only its type filter,
    // and the new parameters would not be put to the test by a fresh start.
    TThreadTransmissaoNFeWSZiv::PEncerrar();
    EXPECT_EQ(estados(), QStringList{c.estado}) << c.sincroniza;
  }
  // None of the three cases may reach the server: publication is off, the address is empty or the
  // CNPJ is refused beforehand.
  EXPECT_TRUE(m_servidor->requisicoes().isEmpty());
}

TEST_F(ThreadSincNFe, NoMaximo250PorTipoECicloOsMaisRecentesPrimeiro)
{
  // Publication on without an address: every document read in the cycle
  // fails, without a request.
  parametros("S", QString());
  const QDate primeira(2023, 1, 1);
  // Note i + 1 is dated i days after 1 January 2023, so 00000001 is the oldest and 00000251 the
  // newest. With 250 read per cycle, newest first, only 00000001 is left pending.
  for (int i = 0; i < 251; ++i)
    nota(QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0')), primeira.addDays(i).toString(Qt::ISODate), 1, 0,
         "<NFe/>", "");
  umCiclo();
  EXPECT_EQ(teste::linhasLegiveis(conexao(), "select SINCEMISSAO, count(*) from COMPLNFE group by SINCEMISSAO"),
            (QStringList{"1|1", "3|250"}));
  EXPECT_EQ(teste::linhasLegiveis(conexao(), "select NUMNF from COMPLNFE where SINCEMISSAO = 1"),
            QStringList{"00000001"});
}

TEST_F(ThreadSincNFe, UmSegundoInicioSoTrocaOFiltroDeTipo)
{
  nota("00000001", "2024-01-03", 1, 0, "<NFe/>", "");
  m_servidor->responde(201, "application/json", "{}");
  // Short cycles, because this test waits for several of them on the same running thread.
  TThreadTransmissaoNFeWSZiv::setIntervaloMs(20);
  TThreadTransmissaoNFeWSZiv* t = FThreadTransmissaoNFeWSZiv();
  EXPECT_EQ(t, TThreadTransmissaoNFeWSZiv::getInstancia());
  // Only NFC-e: the pending NF-e waits.
  t->PIniciar("01", "01/02/2024", tpNFCe);
  ASSERT_TRUE(t->aguardaCiclos(1, 30000));
  EXPECT_EQ(estados(), QStringList{"00000001|1|0|-"});
  // Another company and date are ignored: the parameters of 01 still serve.
  t->PIniciar("99", "", tpNulo);
  // Two more cycles and not one: the cycle under way when the filter changes may already have read
  // its documents with the old filter, but the one after it cannot have.
  ASSERT_TRUE(t->aguardaCiclos(t->ciclos() + 2, 30000));
  EXPECT_EQ(estados(), QStringList{"00000001|2|0|"});
  // Several cycles have run by now, so a single request also shows that a published note is not
  // sent again.
  EXPECT_EQ(m_servidor->requisicoes().size(), 1);
}

TEST_F(ThreadSincNFe, UmaFalhaAoGravarOSucessoFicaComoFalhaDaNota)
{
  nota("00000001", "2024-01-03", 1, 0, "<NFe/>", "");
  m_servidor->responde(201, "application/json", "{}");
  // A first cycle, counted, finds the statement that records the success.
  TInjecaoFalhas::armar(0);
  umCiclo();
  TThreadTransmissaoNFeWSZiv::PEncerrar();
  // The texts are copied before the injection is disarmed.
  const QStringList textos = TInjecaoFalhas::textos();
  TInjecaoFalhas::desarmar();
  qsizetype sucesso = -1;
  for (qsizetype i = 0; i < textos.size() && sucesso < 0; ++i)
    if (textos[i].startsWith("UPDATE COMPLNFE")) sucesso = i;
  ASSERT_GE(sucesso, 0);

  executar("update COMPLNFE set SINCEMISSAO = 1");
  // The list counts from 0 and the injection from 1, hence the + 1: a statement found at index 4
  // is made to fail with armar(5). The note was set back to pending so that the second run issues
  // the same statements up to that point.
  TInjecaoFalhas::armar(int(sucesso) + 1);
  TThreadTransmissaoNFeWSZiv* t = umCiclo();
  TInjecaoFalhas::desarmar();
  // The failure belongs to the note and does not end the thread. The service had already answered
  // 201, yet the note ends in state 3 with the database message.
  EXPECT_FALSE(t->terminado());
  // The fixed text takes 88 of the 100 characters, which leaves 12 for the database message.
  const QString erro = ("Ao confirmar a sincronização de NF-e com o webservice, o seguinte erro foi encontrado:\r\r" +
                        TInjecaoFalhas::mensagem(int(sucesso) + 1)).left(100);
  EXPECT_EQ(estados(), QStringList{"00000001|3|0|" + erro.trimmed()});
}

TEST_F(ThreadSincNFe, DepoisDeTerminarNumErroUmNovoInicioVoltaATrabalhar)
{
  nota("00000001", "2024-01-03", 1, 0, "<NFe/>", "");
  m_servidor->responde(201, "application/json", "{}");
  // The very first statement after arming fails. This hits the search for documents, before any
  // single note is in hand, so the error ends the whole thread and the note keeps its pending
  // state.
  TInjecaoFalhas::armar(1);
  TThreadTransmissaoNFeWSZiv* primeira = TThreadTransmissaoNFeWSZiv::getInstancia();
  primeira->PIniciar("01", "01/02/2024", tpNulo);
  EXPECT_FALSE(primeira->aguardaCiclos(1, 30000));
  TInjecaoFalhas::desarmar();
  EXPECT_TRUE(primeira->terminado());
  EXPECT_TRUE(primeira->erroFinal().startsWith(
    "Ao transmitir a fila de notas eletrônicas para o webservice, o seguinte erro foi encontrado:\rErro ao buscar NFe. "
    "Motivo: "))
    << primeira->erroFinal().toStdString();
  EXPECT_EQ(estados(), QStringList{"00000001|1|0|-"});

  // The instance asked for after the failure must work again in the same process; the one request
  // counted below comes from this second run.
  umCiclo();
  EXPECT_EQ(estados(), QStringList{"00000001|2|0|"});
  EXPECT_EQ(m_servidor->requisicoes().size(), 1);
}

TEST_F(ThreadSincNFe, NFCeENFSeVemDasSuasTabelasComSeusParametros)
{
  executar("insert into NFSAIDC (CODEMPRESA, NUMNF, SERIE, DT_EMISSAO, CODCLIENTE) values ('01', '00000010', '1', '2024-01-05', '')");
  executar("insert into NFSAIDC (CODEMPRESA, NUMNF, SERIE, DT_EMISSAO, CODCLIENTE) values ('01', '00000011', '1', '2024-01-05', '')");
  executar("insert into NFSAIDC (CODEMPRESA, NUMNF, SERIE, DT_EMISSAO, CODCLIENTE) values ('01', '00000020', '20', '2024-01-06', '')");
  // An authorised NFS-e, one still in its lot (not authorised) and an NFC-e.
  executar("insert into LOTENFSE (CODEMPRESA, LOTE, NUMERORPS, SERIERPS, TIPORPS, NUMNF, SERIENF, NUMERONFSE, CODIGOVERIFICACAO, NFSEGERADA, STATUS, "
           "SINCEMISSAO, SINCCANCELAMENTO, CODCLIENTE) values ('01', 1, 1, '1', '1', '00000010', '1', '77', 'ABC', '<nfse/>', '5', 1, 0, '')");
  executar("insert into LOTENFSE (CODEMPRESA, LOTE, NUMERORPS, SERIERPS, TIPORPS, NUMNF, SERIENF, NUMERONFSE, CODIGOVERIFICACAO, NFSEGERADA, STATUS, "
           "SINCEMISSAO, SINCCANCELAMENTO, CODCLIENTE) values ('01', 2, 2, '1', '1', '00000011', '1', '', '', '<nfse/>', '3', 1, 0, '')");
  executar("insert into COMPLNFCE (CODEMPRESA, NUMNFCE, SERIE, CHAVEACESSO, PROTNFEASSINADAXML, SINCEMISSAO, "
           "SINCCANCELAMENTO) values ('01', '00000020', '20', 'K20', '<nfce/>', 1, 0)");
  m_servidor->responde(201, "application/json", "{}");
  // The two NFS-e rows come first in number order, followed by the single NFC-e.
  const auto estadosOutros = [this] {
    return teste::linhasLegiveis(conexao(), "select NUMNF, SINCEMISSAO from LOTENFSE order by NUMNF") +
           teste::linhasLegiveis(conexao(), "select NUMNFCE, SINCEMISSAO from COMPLNFCE");
  };

  // The NFC-e's publication is switched on its own parameters: off here.
  executar("delete from PARANFCE");
  executar(QStringLiteral("insert into PARANFCE (CODEMPRESA, SINCRONIZANFEZIV, URLWSZIVINFORMATICA) values ('01', 'N', '%1')")
             .arg(m_servidor->url()));
  umCiclo();
  TThreadTransmissaoNFeWSZiv::PEncerrar();
  // The NFS-e goes out under the PARANFE parameters written by SetUp. The lot row with status '3'
  // and no NFS-e number stays at 1, as does the NFC-e while its own switch is 'N'.
  EXPECT_EQ(estadosOutros(), (QStringList{"00000010|2", "00000011|1", "00000020|1"}));
  ASSERT_EQ(m_servidor->requisicoes().size(), 1);
  const QString nfse = QString::fromUtf8(m_servidor->requisicoes().at(0).corpo);
  for (const char* parte : {"\"tipoNFe\":\"NFS_E\"", "\"numeroNFSe\":\"77\"", "\"chave\":\"ABC\"",
                            "\"xml\":\"<nfse\\/>\"", "\"dataEmissao\":\"2024-01-05\""})
    EXPECT_TRUE(nfse.contains(QString::fromUtf8(parte))) << parte << " " << nfse.toStdString();

  // The thread was ended above, so the next start works with the changed switch. The NFS-e is
  // already at 2, which makes the second request the NFC-e's.
  executar("update PARANFCE set SINCRONIZANFEZIV = 'S'");
  umCiclo();
  EXPECT_EQ(estadosOutros(), (QStringList{"00000010|2", "00000011|1", "00000020|2"}));
  ASSERT_EQ(m_servidor->requisicoes().size(), 2);
  const QString nfce = QString::fromUtf8(m_servidor->requisicoes().at(1).corpo);
  for (const char* parte : {"\"tipoNFe\":\"NFC_E\"", "\"numNF\":\"00000020\"", "\"chave\":\"K20\"",
                            "\"xml\":\"<nfce\\/>\""})
    EXPECT_TRUE(nfce.contains(QString::fromUtf8(parte))) << parte << " " << nfce.toStdString();
}

} // namespace

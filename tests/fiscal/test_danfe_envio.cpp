// The NF-e send window: ESC, the known rejections, and the DANFE reprint and
// e-mail of an authorised NF-e (the invoice made from the public sample):
// the missing invoice, printing with the printed mark, the PDF named from
// the number, the product check of the PDF-only run, the e-mail through a
// local SMTP server with or without the PDF, a mail that does not go.
#include "UDanfeTeste.h"
#include "UEmailNFeTeste.h"
#include "UNFeTeste.h"
#include "URoteiroMensagens.h"
#include "UServidorSmtpTeste.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UServicosJanelas.h"
#include "core/email/UConfigMailIni.h"
#include "core/email/UEnviarEmail.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "fiscal/danfe/UEmissaoDanfe.h"
#include "fiscal/danfe/UFEnviarNFE.h"
#include "fiscal/danfe/UServicoDanfe.h"
#include "fiscal/danfe/UTermoRemessa.h"
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QKeyEvent>
#include <QCoreApplication>
#include <gtest/gtest.h>

#ifndef ORV_DADOS_TESTE_EXTERNOS
// Used when the build does not define the macro. The path is relative, so the tests must then run
// from the directory that holds tests/dados.
#define ORV_DADOS_TESTE_EXTERNOS "tests/dados"
#endif

namespace {

const QString kDevUsuario = QStringLiteral("remetente@empresa.com.br");
const QString kDevSenha = QStringLiteral("s3nh@-Secreta");

// A file that does not open marks the test as failed but does not stop it: the caller gets an
// empty array and goes on.
QByteArray dev_le(const QString& relativo)
{
  QFile f(QStringLiteral(ORV_DADOS_TESTE_EXTERNOS "/") + relativo);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << relativo.toStdString();
  return f.readAll();
}

// sendEvent delivers at once and does not take ownership, so the event can live on the stack and
// the window has already reacted when this returns.
void dev_tecla(QWidget* w, int tecla)
{
  QKeyEvent e(QEvent::KeyPress, tecla, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &e);
}

// Where the DANFE would have gone: previews and printed copies counted.
struct dev_Saida : danfe::TSaidaDanfe {
  // previas goes up by one for each design shown, so a DANFE with its term counts 2; copias adds
  // up the number of copies asked for.
  int previas = 0, copias = 0;
  QStringList variantes; // designs previewed
  void visualizar(const relatorio::TMotorLayout& motor, const QString&) override
  {
    ++previas;
    variantes << motor.nomeLayout();
  }
  QStringList impressos; // designs sent to the printer, once a copy
  // A call with n = 2 adds the design's name twice, and n = 0 adds nothing, so the list shows
  // order and copies per design.
  void imprimir(const relatorio::TMotorLayout& motor, const QString&, int n) override
  {
    copias += n;
    for (int i = 0; i < n; ++i) impressos << motor.nomeLayout();
  }
};

// Each test starts with one authorised invoice in the database, output and messages diverted from
// the screen and printer, and the send window pointing at that invoice. Much of this is global
// state, so whatever SetUp changes, TearDown has to put back.
class EnvioDanfe : public TesteNFe {
protected:
  // pastaXml becomes the branch's DIRETORIOXML, so listing it shows what a run left behind.
  // pastaCert keeps the certificate and other helper files out of that listing.
  QTemporaryDir pastaXml, pastaCert;
  teste::TNotaNFeTeste nota;
  // Registered by address in SetUp. A test may assign a fresh dev_Saida to it to clear the
  // counters, since the address stays the same, but must not replace the object itself.
  dev_Saida saida;
  std::shared_ptr<TRoteiroMensagens> roteiro;
  QString m_empresaAnterior;

  void SetUp() override
  {
    // Must come first: the lines below already use conexao().
    TesteNFe::SetUp();
    nota = teste::criarNotaNFeAmostra(conexao());
    // Points the program's own connections at the test's database file, so code that does not
    // receive a connection as an argument sees the same rows.
    TConexoesPrograma::get()->configurar({caminhoBanco(), "SYSDBA", "masterkey"});
    m_empresaAnterior = EmpresaAtual;
    EmpresaAtual = nota.codEmpresa;
    // The text is cut at the first "<NFe", so the XML declaration in front of it is not stored
    // with the signed invoice.
    const QString t = QString::fromUtf8(dev_le(QStringLiteral("nfe/nfe_layout4.xml")));
    teste::atualizarLinha(conexao(), QStringLiteral("COMPLNFE"),
                          {{QStringLiteral("NFEASSINADAXML"), t.mid(t.indexOf(QStringLiteral("<NFe")))},
                           {QStringLiteral("PROTNFEASSINADAXML"),
                            QString::fromUtf8(dev_le(QStringLiteral("nfe/amostras/nfe_layout4_com_prot.xml")))},
                           {QStringLiteral("PROTOCOLO"), QStringLiteral("143180000000001")}},
                          {{QStringLiteral("NUMNF"), nota.numNf}});
    // The PDF is off unless a test turns it on; tests that count files in the folder depend on
    // this.
    pdf(QStringLiteral("N"));
    danfe::TSaidaDanfe::definir(&saida);
    roteiro = TRoteiroMensagens::instalar();
    // No pause after a mail goes out, which would only slow the tests. TearDown sets it back to
    // 3500.
    TfEnviarEmail::setEsperaSucessoPadrao(0);
    // Removes mail settings left by an earlier run, so a test that sends mail uses only what
    // configuraEmail writes.
    QFile::remove(TConfigMailIni::FCaminho());
    janela()->SetNumNF(nota.numNf);
    janela()->SetSerie(nota.serie);
  }
  // Windows go first, while the connections and the output they may use still exist; the base
  // class comes last. Deleting a window that was never opened is harmless, as delete accepts null.
  void TearDown() override
  {
    delete TfEnviarNFE::instanciaExistente();
    delete TfEnviarEmail::instanciaExistente();
    TfEnviarEmail::setEsperaSucessoPadrao(3500);
    QFile::remove(TConfigMailIni::FCaminho());
    qunsetenv("ORVALIS_SMTP_CA");
    // The output object is a member of this fixture, so its pointer must not stay registered after
    // the test ends.
    danfe::TSaidaDanfe::definir(nullptr);
    TExecutorModal::PRestaura();
    TServicosJanelas::PLimpa();
    TConexoesPrograma::get()->desconectarTodas();
    EmpresaAtual = m_empresaAnterior;
    TesteNFe::TearDown();
  }
  static TfEnviarNFE* janela() { return TfEnviarNFE::instancia(); }
  // Rewrites the PARANFE row of the invoice's branch: the output folder is set again to the same
  // path, and envio, "S" or "N", decides whether a PDF is written.
  void pdf(const QString& envio)
  {
    teste::atualizarLinha(conexao(), QStringLiteral("PARANFE"),
                          {{QStringLiteral("DIRETORIOXML"), pastaXml.path()}, {QStringLiteral("ENVIOPDF"), envio}},
                          {{QStringLiteral("CODEMPRESA"), nota.codEmpresa}});
  }
  // Sets up the whole mail path: the certificate the client must accept, the server's port, the
  // customer's address and the sender's account. It can be called again within a test, because
  // PARACAD is emptied before its single row goes in.
  void configuraEmail(quint16 porta, const TCertificadoTeste& certificado)
  {
    qputenv("ORVALIS_SMTP_CA", certificado.arquivoCertificado.toUtf8());
    executar(QStringLiteral("DELETE FROM PARACAD"));
    executar(QStringLiteral("INSERT INTO PARACAD (PORTACOMUNICACAO) VALUES (%1)").arg(porta));
    executar(QStringLiteral("UPDATE CLIENTE SET EMAIL = 'cliente@um.com.br' WHERE CODCLIENTE = '%1'").arg(nota.codCliente));
    teste::gravarConfigEmailNFe(kDevUsuario, kDevSenha);
  }
  // Reads the mark from the database and not from the window, so a test sees what was really
  // stored.
  QString impDanfe()
  {
    return valor(QStringLiteral("SELECT IMPDANFE FROM COMPLNFE WHERE NUMNF = '%1'").arg(nota.numNf)).toString();
  }
};

TEST_F(EnvioDanfe, EscDuasVezesEncerraUmaVez)
{
  TfEnviarNFE* f = janela();
  EXPECT_EQ(f->windowFlags() & Qt::FramelessWindowHint, Qt::FramelessWindowHint);
  EXPECT_EQ(f->size(), QSize(340, 173));
  auto* fechar = f->findChild<QLabel*>(QStringLiteral("lblFechar"));
  ASSERT_TRUE(fechar);
  EXPECT_EQ(fechar->text(), QStringLiteral("Fechar (ESC)"));
  // The window is 340 by 173, so a left edge of 170 or more is its right half, and a top of 125 or
  // more is its last 48 pixels.
  EXPECT_GE(fechar->geometry().top(), 125) << "at the lower right";
  EXPECT_GE(fechar->geometry().left(), 170);
  // Another key must not count as leaving; only then does the Esc below prove anything.
  dev_tecla(f, Qt::Key_Return);
  EXPECT_FALSE(f->FSaiu());
  dev_tecla(f, Qt::Key_Escape);
  EXPECT_EQ(fechar->text(), QStringLiteral("Encerrando..."));
  // A marker replaces the text so that a second Esc that wrote "Encerrando..." again would show.
  // Comparing with the same text could not tell one write from two.
  fechar->setText(QStringLiteral("marca"));
  dev_tecla(f, Qt::Key_Escape);
  EXPECT_EQ(fechar->text(), QStringLiteral("marca")) << "the text is shown once";
  EXPECT_TRUE(f->FSaiu());
  // A static call, yet it acts on the same single window: f, obtained earlier, shows the message
  // and is now in message-only mode.
  TfEnviarNFE::PExibeMensagem(QStringLiteral("Aguardando Retorno SEFAZ. (60)"), true);
  EXPECT_TRUE(f->somenteMensagem());
  EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("LbMensagem"))->text(), QStringLiteral("Aguardando Retorno SEFAZ. (60)"));
}

TEST_F(EnvioDanfe, RejeicaoCadastradaIgnoraTextosEmBranco)
{
  EXPECT_FALSE(janela()->FRejeicaoCadastrada(QStringLiteral("Rejeicao: Duplicidade de NF-e")));
  // The friendly text is a single space. Searched for as it stands, it would be found in any
  // message with two words, such as the one below, and every failure would pass for a known
  // rejection.
  executar(QStringLiteral("INSERT INTO MENSAGENSNFE (CODIGO, TIPO, MENSAGEMAMIGAVEL) VALUES ('1', 'R', ' ')"));
  EXPECT_FALSE(janela()->FRejeicaoCadastrada(QStringLiteral("Falha de comunicação com o servidor")));
  executar(QStringLiteral("INSERT INTO MENSAGENSNFE (CODIGO, TIPO, MENSAGEMAMIGAVEL) VALUES ('3', 'R', 'Duplicidade de NF-e')"));
  // The registered text only has to occur somewhere in the message: here it has "Rejeicao: "
  // before it and " [chave]" after it. The blank row is still in the table.
  EXPECT_TRUE(janela()->FRejeicaoCadastrada(QStringLiteral("Rejeicao: Duplicidade de NF-e [chave]")));
}

TEST_F(EnvioDanfe, ReimpressaoMarcaImpressoEPdfComNomeDoArquivoXml)
{
  // A number with no invoice behind it: the call returns false, gives its reason through
  // FErroDanfe and shows nothing.
  janela()->SetNumNF(QStringLiteral("999"));
  EXPECT_FALSE(janela()->FGeraDanfeEnviaEmail(false, true, false, 1));
  EXPECT_EQ(janela()->FErroDanfe(),
            QStringLiteral("Nota Fiscal 999 não encontrada na base de dados para geração do DANFE."));
  EXPECT_EQ(saida.previas, 0);

  janela()->SetNumNF(nota.numNf);
  // With these arguments the DANFE is previewed; with the third one true, as further down, it goes
  // straight to the printer in the number of copies given last.
  EXPECT_TRUE(janela()->FGeraDanfeEnviaEmail(false, true, false, 1)) << janela()->FErroDanfe().toStdString();
  EXPECT_EQ(saida.previas, 1) << "no term without agrochemical products";
  EXPECT_TRUE(danfe::FLerTermoRemessa(conexao(), nota.codEmpresa, nota.numNf, nota.serie).linhas.isEmpty());
  EXPECT_EQ(impDanfe(), QStringLiteral("S"));
  EXPECT_TRUE(QDir(pastaXml.path()).entryList(QDir::Files).isEmpty()) << "the DANF file and the PDF are deleted";
  // Two copies in one request, so copias is 2 while previas stays at 1.
  EXPECT_TRUE(janela()->FGeraDanfeEnviaEmail(false, true, true, 2));
  EXPECT_EQ(saida.copias, 2);

  // The PDF itself, named from the eight characters in front of ".xml" in
  // the NF-e file's name (the number in the DANF<number>.xml the window writes).
  pdf(QStringLiteral("S"));
  QString xml;
  TConsulta q(conexao());
  // Writes the NF-e file and returns its path in xml. FEmitirDanfe is then called directly,
  // because the window would delete the PDF this test wants to open.
  TClassGerarXmlNfe::PGerarArquivoDanfe(q, nota.codEmpresa, nota.numNf, nota.serie, xml);
  EXPECT_TRUE(danfe::FEmitirDanfe(conexao(), nota.codEmpresa, xml, nota.codEmpresa, nota.numNf, nota.serie, true,
                                  false, false, 1));
  const QString arquivo = pastaXml.filePath(nota.numNf + QStringLiteral(".pdf"));
  ASSERT_TRUE(QFile::exists(arquivo));
  QProcess p;
  // pdftotext must be on the PATH. Without it the process does not start, the text stays empty and
  // each search below fails. The final "-" sends the text to standard output, where it is read.
  p.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")), {QStringLiteral("-raw"), arquivo, QStringLiteral("-")});
  p.waitForFinished();
  const QString texto = QString::fromUtf8(p.readAllStandardOutput());
  // The number is searched for in groups of three and the access key in groups of four, as
  // printed; unbroken digits would not be found. The last value is the protocol SetUp stored.
  for (const char* s : {"000.000.026", "4318 0906 9293 8300 0163 5500 1000 0000 2610 0001 0301", "DINHEIRO",
                        "SEM VALOR FISCAL", "143180000000001"})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s;
  // The first PDF must go, as the listing below expects a single file.
  ASSERT_TRUE(QFile::remove(arquivo));
  // The same content under another name shows that the PDF follows the file and not the invoice:
  // the eight characters before ".xml" in ENVIO87654321.xml are 87654321. The copy sits outside
  // the output folder.
  const QString outroXml = pastaCert.filePath(QStringLiteral("ENVIO87654321.xml"));
  ASSERT_TRUE(QFile::copy(xml, outroXml));
  EXPECT_TRUE(danfe::FEmitirDanfe(conexao(), nota.codEmpresa, outroXml, nota.codEmpresa, nota.numNf, nota.serie, true,
                                  false, false, 1));
  EXPECT_EQ(QDir(pastaXml.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files),
            QStringList{QStringLiteral("87654321.pdf")});
  // "DANF123" has only seven characters, fewer than the eight taken, so the whole name stays and
  // the result is DANF123.pdf.
  EXPECT_EQ(danfe::FArquivoPdfDanfe(conexao(), nota.codEmpresa, QStringLiteral("123")),
            pastaXml.filePath(QStringLiteral("DANF123.pdf")))
    << "a number of fewer digits keeps what its file name has";

  // Only the PDF run checks that the products belong to the invoice (the
  // sample's code is not the product's code as stored).
  try {
    // The seventh argument is now false, which makes this the PDF-only run. The same call with
    // true passed above for the same invoice.
    danfe::FEmitirDanfe(conexao(), nota.codEmpresa, xml, nota.codEmpresa, nota.numNf, nota.serie, false, false, false, 1);
    ADD_FAILURE() << "no error";
  } catch (const EErro& e) {
    EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("Ocorreu um erro durante a emissão do DANFE:\rAo tentar imprimir o "
                                                       "produto 11007-")))
      << e.mensagem().toStdString();
  }
}

TEST_F(EnvioDanfe, EmailSemPdfChegaAoServidorEFalhaDevolveFalso)
{
  const TCertificadoTeste certificado = FGeraCertificado(pastaCert.path());
  {
    // The block ends the server's life before the failure cases. The server is created before the
    // settings are written because its port is known only then.
    TServidorSmtpTeste servidor(TServidorSmtpTeste::Tls::StartTls, certificado, kDevUsuario, kDevSenha);
    configuraEmail(servidor.porta(), certificado);
    EXPECT_TRUE(janela()->FGeraDanfeEnviaEmail(true, false, false, 1)) << janela()->FErroDanfe().toStdString();
    // Must stop the test if nothing arrived, since the next line reads the first message.
    ASSERT_EQ(servidor.mensagens().size(), 1);
    const QByteArray m = servidor.mensagens()[0].dados;
    EXPECT_TRUE(m.contains("NFE_" + nota.numNf.toUtf8() + ".xml"));
    EXPECT_FALSE(m.contains(".pdf")) << "ENVIOPDF N";
    EXPECT_EQ(saida.previas + saida.copias, 0);
    EXPECT_TRUE(QDir(pastaXml.path()).entryList(QDir::Files).isEmpty());
  }
  // A mail that does not go: false and why.
  configuraEmail(FPortaFechada(), certificado);
  // Nothing listens on the port, so the connection fails. Nothing was printed either, which is why
  // the result is false, unlike the next call.
  EXPECT_FALSE(janela()->FGeraDanfeEnviaEmail(true, false, false, 1));
  EXPECT_EQ(janela()->FErroDanfe(), QStringLiteral("O e-mail da Nota Fiscal %1 não foi enviado.").arg(nota.numNf));
  // Printed, then the mail fails: the DANFE still counts, and the failure is told.
  EXPECT_TRUE(janela()->FGeraDanfeEnviaEmail(true, true, false, 1));
  EXPECT_EQ(janela()->FErroDanfe(), QStringLiteral("O e-mail da Nota Fiscal %1 não foi enviado.").arg(nota.numNf));
  // One preview in the whole test: the two mail-only calls before it showed none.
  EXPECT_EQ(saida.previas, 1);
  EXPECT_EQ(impDanfe(), QStringLiteral("S"));
}

TEST_F(EnvioDanfe, HistoricoDoClienteReimprimeAtravesDoServico)
{
  // Registers the global service that the customer history reaches through the base class; the
  // cast below checks that it is the real one.
  PRegistrarServicoDanfe();
  TServicoDocumentosFiscais* servico = TServicoDocumentosFiscais::atual();
  ASSERT_TRUE(dynamic_cast<TServicoDanfe*>(servico));
  EmpresaAtual = QStringLiteral("99"); // the invoice's own branch is used
  servico->PGeraDanfeEnviaEmail(nota.codEmpresa, nota.numNf, nota.serie, false, true);
  EXPECT_EQ(saida.previas, 1);
  EXPECT_EQ(impDanfe(), QStringLiteral("S"));
  // A failure reaches the user.
  servico->PGeraDanfeEnviaEmail(nota.codEmpresa, QStringLiteral("777"), nota.serie, false, true);
  // The service call returns no result, so the failure can only be seen in the message shown to
  // the user.
  EXPECT_EQ(roteiro->ultimoTexto(), QStringLiteral("Nota Fiscal 777 não encontrada na base de dados para geração do DANFE."));
  // TearDown does not clear this registration, so the test does.
  TServicoDocumentosFiscais::definir(nullptr);
}

// The invoice's branch gives the printing switches of its own PARANFE row;
// the discount designs, the landscape item totals, the IPI rate decimals and
// the description's manufacturer reference and ANP code follow the logged
// branch, which the send window hands over whatever the invoice's branch.
TEST_F(EnvioDanfe, ConfiguracoesDaFilialLogadaEDaFilialDaNota)
{
  // The two branches get opposite values in every column both rows set, so each switch read back
  // tells which row it came from.
  teste::atualizarLinha(conexao(), QStringLiteral("PARANFE"),
                        {{QStringLiteral("DANFEPAISAGEM"), QStringLiteral("S")},
                         {QStringLiteral("IMPDESCONTOITEM"), QStringLiteral("N")},
                         {QStringLiteral("IMPDECIMAISIPI"), QStringLiteral("N")},
                         {QStringLiteral("IMREFFABRICANTE"), QStringLiteral("N")},
                         {QStringLiteral("IMDESCCODANP"), QStringLiteral("N")}},
                        {{QStringLiteral("CODEMPRESA"), nota.codEmpresa}});
  inserir(QStringLiteral("PARANFE"), {{QStringLiteral("CODEMPRESA"), QStringLiteral("99")},
                                      {QStringLiteral("DANFEPAISAGEM"), QStringLiteral("N")},
                                      {QStringLiteral("IMPDESCONTOITEM"), QStringLiteral("S")},
                                      {QStringLiteral("IMPRIMETOTALITEMPAISAGEMDESC"), 1},
                                      {QStringLiteral("IMPDECIMAISIPI"), QStringLiteral("S")},
                                      {QStringLiteral("IMREFFABRICANTE"), QStringLiteral("S")},
                                      {QStringLiteral("IMDESCCODANP"), QStringLiteral("S")}});
  struct Caso {
    const char* logada;
    bool ligadas;
  };
  // The null case stands for the invoice's own branch, whose code is known only at run time. There
  // both branches are the same and the five switches must be off.
  for (const Caso& k : {Caso{"99", true}, Caso{nullptr, false}}) {
    const QString logada = k.logada ? QString::fromLatin1(k.logada) : nota.codEmpresa;
    const TContextoDanfe c = danfe::FLerContextoDanfe(conexao(), logada, nota.codEmpresa, nota.numNf, nota.serie);
    EXPECT_TRUE(c.paisagem) << "the invoice's branch";
    // Off even when the logged branch 99 has "S" in the same column; that value arrives separately
    // in impDescontoItemLogada.
    EXPECT_FALSE(c.impDescontoItem) << "the invoice's branch";
    for (const bool b : {c.impDescontoItemLogada, c.impTotalItemPaisagemDesc, c.impDecimaisIpi, c.imRefFabricante,
                         c.imDescCodAnp})
      EXPECT_EQ(b, k.ligadas) << logada.toStdString();
  }
  // Printed from the send window of another logged branch.
  EmpresaAtual = QStringLiteral("99");
  janela()->SetFilial(nota.codEmpresa);
  EXPECT_TRUE(janela()->FGeraDanfeEnviaEmail(false, true, false, 1)) << janela()->FErroDanfe().toStdString();
  EXPECT_EQ(saida.previas, 1);
  // The design's name proves the mix: landscape comes from the invoice's branch, the discount and
  // the item totals from branch 99. Either row alone would choose another design.
  EXPECT_EQ(saida.variantes, QStringList{QStringLiteral("DanfePaisagemTotalDesc")});
}

// An invoice with an agrochemical product: the delivery term goes with the
// DANFE, previewed with it, printed once however many copies the DANFE
// takes, and written as TERMOREMESSANF<number>.pdf beside the DANFE's PDF.
TEST_F(EnvioDanfe, TermoDeRemessaAcompanhaODanfeImpressoEExportado)
{
  inserir(QStringLiteral("CIDADES"), {{"CODCIDADE", "90003"}, {"CIDADE", "CAMPO BOM"}, {"ESTADO", "RS"}});
  inserir(QStringLiteral("COMPLNF"),
          {{"CODEMPRESA", nota.codEmpresa}, {"NUMNF", nota.numNf}, {"SERIE", nota.serie}, {"NOME", "PRODUTOR RURAL"},
           {"PESSOA_FJ", "J"}, {"CGCCPF", "58716523000119"}, {"CEP", "93800000"}, {"ESTADO", "RS"},
           {"ENDERECO", "Linha Nova"}, {"CODCIDADE", "90003"}});
  // This flag is what brings the term in; the same invoice without it had none in the reprint
  // test.
  teste::atualizarLinha(conexao(), QStringLiteral("PRODUTO"), {{"AGROTOXICO", "S"}, {"EMBALAGEM", "GALAO 5L"}},
                        {{"CODPROD", nota.codProd}});
  const QString danfePdf = nota.numNf.right(8) + QStringLiteral(".pdf");
  const QString termoPdf = QStringLiteral("TERMOREMESSANF") + nota.numNf + QStringLiteral(".pdf");
  const QString termo = QStringLiteral("TERMO DE REMESSA E RESPONSABILIDADE");
  struct Caso {
    bool direto;
    int copias;
    const char* envioPdf;
    int previas;
    QStringList impressos, arquivos;
  };
  const QString d = QStringLiteral("DanfeReduzido");
  // Preview shows both designs, so 2. Direct with 2 copies prints the DANFE twice and the term
  // once. Direct with 0 copies still prints the term. With ENVIOPDF "S" the preview stays the same
  // and two files appear.
  const QList<Caso> casos{
    {false, 1, "N", 2, {}, {}},
    {true, 2, "N", 0, {d, d, termo}, {}},
    {true, 0, "N", 0, {termo}, {}},
    {false, 1, "S", 2, {}, {danfePdf, termoPdf}},
  };
  for (const Caso& k : casos) {
    // Clears the counters between cases without changing the registered address.
    saida = dev_Saida{};
    pdf(QString::fromLatin1(k.envioPdf));
    QString xml;
    TConsulta q(conexao());
    TClassGerarXmlNfe::PGerarArquivoDanfe(q, nota.codEmpresa, nota.numNf, nota.serie, xml);
    EXPECT_TRUE(danfe::FEmitirDanfe(conexao(), nota.codEmpresa, xml, nota.codEmpresa, nota.numNf, nota.serie, true,
                                    false, k.direto, k.copias));
    // The test made this file and called FEmitirDanfe without the window, so it removes the file
    // itself.
    QFile::remove(xml);
    const std::string rotulo = QStringLiteral("direto %1 copias %2 pdf %3")
                                 .arg(k.direto)
                                 .arg(k.copias)
                                 .arg(QLatin1String(k.envioPdf))
                                 .toStdString();
    EXPECT_EQ(saida.previas, k.previas) << rotulo;
    // The order matters here: the DANFE comes first, then its term.
    if (k.previas) EXPECT_EQ(saida.variantes, (QStringList{d, termo})) << rotulo;
    EXPECT_EQ(saida.impressos, k.impressos) << rotulo;
    QStringList arquivos = QDir(pastaXml.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    arquivos.sort();
    QStringList esperados = k.arquivos;
    esperados.sort();
    EXPECT_EQ(arquivos, esperados) << rotulo;
    // Otherwise a later case would find these files in its own listing.
    for (const QString& a : arquivos) QFile::remove(pastaXml.filePath(a));
  }
}

// Decimals of prices (PARAFAT) and quantities (PARATLM): 2 to 4 as set,
// anything else prints with 2.
TEST_F(EnvioDanfe, DecimaisDePrecoEQuantidadeDosParametros)
{
  const QString arquivo = teste::gravarDanfeTeste(pastaXml, teste::TNFeDanfeTeste{});
  // The loop uses UPDATE, which changes nothing in an empty table; without a row the cases would
  // test the defaults instead.
  ASSERT_GT(valor(QStringLiteral("SELECT COUNT(*) FROM PARAFAT")).toInt(), 0);
  ASSERT_GT(valor(QStringLiteral("SELECT COUNT(*) FROM PARATLM")).toInt(), 0);
  struct Caso {
    int preco, qtde;
    const char *vUnCom, *qCom;
  };
  // Prices of 1 and 5 decimals fall outside 2 to 4 and print 50,00; 3 gives 50,000 and 4 gives
  // 50,0000. The last case, 4 with 2, shows that price and quantity do not share a setting.
  for (const Caso& k : {Caso{1, 5, "50,00", "10,00"}, Caso{3, 3, "50,000", "10,000"}, Caso{5, 1, "50,00", "10,00"},
                        Caso{4, 2, "50,0000", "10,00"}}) {
    executar(QStringLiteral("UPDATE PARAFAT SET DECIMAISPRECODIGNF = %1").arg(k.preco));
    executar(QStringLiteral("UPDATE PARATLM SET DECIMAISQTDEDIGNF = %1").arg(k.qtde));
    // Read again in each case, because the decimals come from the tables just updated and travel
    // in the context to FMontarDanfe.
    TContextoDanfe c = danfe::FLerContextoDanfe(conexao(), nota.codEmpresa, nota.codEmpresa, nota.numNf, nota.serie);
    c.imprimir = true;
    const TDanfe d = danfe::FMontarDanfe(arquivo, c);
    ASSERT_FALSE(d.cdsDet.isEmpty());
    EXPECT_EQ(d.cdsDet[0].vUnCom, QString::fromLatin1(k.vUnCom)) << k.preco;
    // The taxable unit price follows the same price setting as the commercial one.
    EXPECT_EQ(d.cdsDet[0].vUnTrib, QString::fromLatin1(k.vUnCom)) << k.preco;
    EXPECT_EQ(d.cdsDet[0].qCom, QString::fromLatin1(k.qCom)) << k.qtde;
  }
}

// The MVA column follows the company's ICMS-ST-on-sales setting: the item's
// pMVAST only when it is on; a missing row or "N" prints zero.
TEST_F(EnvioDanfe, ColunaMvaConformeSubstituicaoNaSaida)
{
  teste::TItemDanfeTeste item;
  // The figures agree with each other: a margin of 40 on 100.00 gives the base 140.00, 18 per cent
  // of that is 25.20, and less the 18.00 of own ICMS leaves 7.20.
  item.icms = QStringLiteral("<ICMS10><orig>0</orig><CST>10</CST><modBC>3</modBC><vBC>100.00</vBC><pICMS>18.00</pICMS>"
                             "<vICMS>18.00</vICMS><modBCST>4</modBCST><pMVAST>40.00</pMVAST><vBCST>140.00</vBCST>"
                             "<pICMSST>18.00</pICMSST><vICMSST>7.20</vICMSST></ICMS10>");
  teste::TNFeDanfeTeste modelo;
  modelo.itens = {item};
  const QString arquivo = teste::gravarDanfeTeste(pastaXml, modelo);
  struct Caso {
    const char* substTribSaida; // nullptr: no PARACAD row
    const char* iva;
  };
  for (const Caso& k : {Caso{"S", "40,00"}, Caso{"N", "0,00"}, Caso{nullptr, "0,00"}}) {
    // Emptied each time, so the null case really has no row and the others have exactly one.
    executar(QStringLiteral("DELETE FROM PARACAD"));
    if (k.substTribSaida) inserir(QStringLiteral("PARACAD"), {{QStringLiteral("SUBSTRIBSAIDA"), QString::fromLatin1(k.substTribSaida)}});
    TContextoDanfe c = danfe::FLerContextoDanfe(conexao(), nota.codEmpresa, nota.codEmpresa, nota.numNf, nota.serie);
    c.imprimir = true;
    const TDanfe d = danfe::FMontarDanfe(arquivo, c);
    ASSERT_FALSE(d.cdsDet.isEmpty());
    EXPECT_EQ(d.cdsDet[0].Iva, QString::fromLatin1(k.iva)) << (k.substTribSaida ? k.substTribSaida : "sem linha");
  }
}

// An adjustment note (by the purpose its operation type gives the NF-e) or a
// type-C operation skips the PDF run's product check when the invoice has
// no items; any other operation keeps it.
TEST_F(EnvioDanfe, NotaDeAjusteOuTipoCConformeOperacao)
{
  struct Caso {
    QList<QPair<QString, QVariant>> colunas;
    bool ajusteOuC;
  };
  // The cases build on each other, since each updates only the columns it names. The second keeps
  // type A from the first; the last expects false only because the third and fourth set both
  // adjustment columns back to 0. Reordering them changes the results.
  const QList<Caso> casos{
    {{{QStringLiteral("TPOPERACAO"), QStringLiteral("A")}, {QStringLiteral("NFEAJUSTE"), QStringLiteral("0")}, {QStringLiteral("NFAJUSTEICMSST"), 0}}, false},
    {{{QStringLiteral("NFEAJUSTE"), QStringLiteral("2")}}, true},
    {{{QStringLiteral("NFEAJUSTE"), QStringLiteral("0")}, {QStringLiteral("NFAJUSTEICMSST"), 1}}, true},
    {{{QStringLiteral("NFAJUSTEICMSST"), 0}, {QStringLiteral("TPOPERACAO"), QStringLiteral("C")}}, true},
    {{{QStringLiteral("TPOPERACAO"), QStringLiteral("B")}}, false},
  };
  for (const Caso& k : casos) {
    teste::atualizarLinha(conexao(), QStringLiteral("CDOPERC"), k.colunas, {{QStringLiteral("CODOPER"), nota.codOper}});
    EXPECT_EQ(danfe::FLerContextoDanfe(conexao(), nota.codEmpresa, nota.codEmpresa, nota.numNf, nota.serie).ajusteOuC,
              k.ajusteOuC)
      << k.colunas.first().first.toStdString() << '=' << k.colunas.first().second.toString().toStdString();
  }
}

// A parameter column the database lacks is an error of the run, told under
// the DANFE's own prefix; it is not read as "off".
TEST_F(EnvioDanfe, ColunaDeParametroAusenteFalhaAEmissao)
{
  executar(QStringLiteral("ALTER TABLE PARACAD DROP SUBSTRIBSAIDA"));
  // Read directly, the context throws the error itself; FEmitirDanfe below must turn it into its
  // own message and keep the cause.
  EXPECT_THROW(danfe::FLerContextoDanfe(conexao(), nota.codEmpresa, nota.codEmpresa, nota.numNf, nota.serie), EErro);
  QString xml;
  TConsulta q(conexao());
  // Writing the NF-e file does not need the dropped column, so the error has to come from the
  // emission.
  TClassGerarXmlNfe::PGerarArquivoDanfe(q, nota.codEmpresa, nota.numNf, nota.serie, xml);
  try {
    danfe::FEmitirDanfe(conexao(), nota.codEmpresa, xml, nota.codEmpresa, nota.numNf, nota.serie, true, false, false, 1);
    ADD_FAILURE() << "no error";
  } catch (const EErro& e) {
    EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("Ocorreu um erro durante a emissão do DANFE:\r"))) << e.mensagem().toStdString();
    // The column's name must survive in the message, so the user can tell what is missing. Case is
    // ignored because only the name matters.
    EXPECT_TRUE(e.mensagem().contains(QStringLiteral("SUBSTRIBSAIDA"), Qt::CaseInsensitive)) << e.mensagem().toStdString();
  }
  // The run stops before any output, so no DANFE comes out with a setting that could not be read.
  EXPECT_EQ(saida.previas + saida.copias, 0);
}

} // namespace

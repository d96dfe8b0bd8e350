// The send of one issued NF-e through the send window: shown modally, its
// timer runs the send over the real database, the real contingency writers
// and the real NF-e companion talking to a local HTTPS server; the result
// word, the window's outcome letter and what was written. The SVC cases
// script only the SVC generation and transmission.
#include "UNFeImpostosTeste.h"
#include "URoteiroMensagens.h"
#include "UServidorHttpTeste.h"
#include "UServidorSmtpTeste.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "fiscal/danfe/UEmissaoDanfe.h"
#include "fiscal/danfe/UFEnviarNFE.h"
#include "fiscal/danfe/ULayoutRelatorio.h"
#include "fiscal/danfe/UServicoDanfe.h"
#include "fiscal/nfe/envio/UEnviarNFEContigenciaSVC.h"
#include "fiscal/nfe/envio/UFluxoEnvioNFe.h"
#include "fiscal/nfe/processo/UProcessoNFe.h"
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <ostream>

namespace {

using P = TProcessoNFe;
using C = TEnviarNFEContigenciaSVC;
const QByteArray kEnjSenha = "S3nha-da-Janela";
const QString kEnjUsuario = QStringLiteral("remetente@empresa.com.br");
const QString kEnjSenhaEmail = QStringLiteral("s3nh@-Do-Email");
const QString kEnjReimprimir = QStringLiteral("Tente reimprimir através da Pesquisa/Status NF-e");

// The DANFE drawn to a PDF file instead of the preview or the printer.
struct enj_SaidaPdf : danfe::TSaidaDanfe {
  QString arquivo;
  int vezes = 0;
  void visualizar(const relatorio::TMotorLayout& motor, const QString&) override { grava(motor); }
  void imprimir(const relatorio::TMotorLayout& motor, const QString&, int) override { grava(motor); }
  void grava(const relatorio::TMotorLayout& motor)
  {
    ++vezes;
    QString erro;
    EXPECT_TRUE(motor.gravaPdf(arquivo, &erro)) << erro.toStdString();
  }
};

QString enj_textoPdf(const QString& arquivo)
{
  QProcess p;
  p.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")), {QStringLiteral("-raw"), arquivo, QStringLiteral("-")});
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

class EnvioNFeJanela : public ImpostosNFe {
protected:
  QTemporaryDir pasta, programa, pastaCert;
  TCertificadoTeste certificadoServidor, certificadoEmail;
  std::unique_ptr<TServidorHttpTeste> servidor;
  std::shared_ptr<TRoteiroMensagens> caixas;
  enj_SaidaPdf saida;
  QString empresaAnterior;
  QStringList letrasForaDaJanela;
  // Run when the transmission checks the internet, the NF-e generated and its key stored.
  std::function<void(const QString& chave)> antesDaTransmissao;

  void SetUp() override
  {
    ImpostosNFe::SetUp();
    prepararDocumentoCompleto(pasta.path());
    certificadoEmail = preparaEmailTeste(pastaCert.path());
    executar(QStringLiteral("UPDATE PARANFE SET TIPOAMBIENTE = '2', VERSAOAPL = 'ORV 1.0', VERSAOLAYOUT = '4.00', "
                            "VERSAOENVILOTEXML = '4.00', VERSAODADOSCABECXML = '4.00', USAENVIOSINCRONO = 1, "
                            "CONSULTARNFE = 'N', EXIBIRSENHACERTIFICADO = 'N', UFWS = 'RS', CONTINGENCIA = 'N', "
                            "ENVIOPDF = 'N' WHERE CODEMPRESA = '01'"));
    executar(QStringLiteral("UPDATE COMPLNFE SET SERIE = '%1', STATUS = 'E' WHERE NUMNF = '%2'")
               .arg(P::FSerieComplNFe(n.serie), n.numNf));
    executar(QStringLiteral("DELETE FROM MENSAGENSNFE"));

    // The companion in a program folder of its own, trusting the local server.
    certificadoServidor = FGeraCertificado(programa.path());
    servidor = std::make_unique<TServidorHttpTeste>(&certificadoServidor);
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORV_ASSINADOR), programa.filePath("ZIV_Assinatura_NF-e.exe")));
    FGeraCertificadoRsa(programa.path(), kEnjSenha);
    executar(QStringLiteral("DELETE FROM NFECERT"));
    inserir("NFECERT", {{"CODEMPRESA", "01"}, {"SERIALHD", "HD-JANELA"}, {"CERTIFICADOA3", "N"},
                        {"TEXTOCERTIFICADO",
                         QStringLiteral("[NFe]\r\nnomeCertificado=certificado-a1.pfx\r\nsenhaCertificado=%1\r\n"
                                        "arquivoCA=%2\r\ntempoLimite=3\r\n")
                           .arg(QString::fromLatin1(kEnjSenha), certificadoServidor.arquivoCertificado)}});
    urls(servidor->url());
    P::estado() = TEstadoProcessoNFe{};
    P::estado().pastaPrograma = programa.path();
    P::estado().serialDisco = QStringLiteral("HD-JANELA");
    P::estado().limiteExecucaoMs = 60000;
    P::estado().dormir = [](int) {};
    P::estado().verificaInternet = [this](bool) {
      if (antesDaTransmissao) antesDaTransmissao(complnfe("CHAVEACESSO"));
      return true;
    };
    P::estado().iniciarSincronizacao = [](const QString&) {};
    P::estado().adicionarFila = [](TConexaoBanco*, TDadosNFe&) {};

    // What the SVC routines report outside a send stays with their own services.
    TServicosEnvioSVC s;
    s.atualizaStatus = [this](const QString& l) { letrasForaDaJanela << l; };
    s.dormir = [](int) {};
    s.verificaInternet = [](bool) { return true; };
    s.registrar = [](const QString&) {};
    C::PDefineServicos(s);

    empresaAnterior = EmpresaAtual;
    EmpresaAtual = QStringLiteral("01");
    caixas = TRoteiroMensagens::instalar();
    saida.arquivo = pasta.filePath(QStringLiteral("danfe-enviada.pdf"));
    danfe::TSaidaDanfe::definir(&saida);
    janela()->SetNumNF(n.numNf);
    janela()->SetSerie(n.serie);
    janela()->SetContingencia(false);
    janela()->SetStatus(QString());
  }
  void TearDown() override
  {
    delete TfEnviarNFE::instanciaExistente();
    danfe::TSaidaDanfe::definir(nullptr);
    C::PDefineServicos({});
    TMessageUtil::setApresentador(nullptr);
    EmpresaAtual = empresaAnterior;
    encerraEmailTeste();
    servidor.reset();
    P::estado() = TEstadoProcessoNFe{};
    ImpostosNFe::TearDown();
  }
  static TfEnviarNFE* janela() { return TfEnviarNFE::instancia(); }

  // The authoriser's URLs of the branch's state and of its SVC authoriser.
  void urls(const QString& base)
  {
    executar(QStringLiteral("DELETE FROM PARANFEWS"));
    for (const char* uf : {"RS", "VA", "VR"})
      for (const char* tipo : {"1", "2", "3", "6"})
        inserir("PARANFEWS", {{"UFWS", uf}, {"TIPOWS", tipo}, {"TIPOAMB", "2"}, {"VERSAOXML", "4.00"},
                              {"URLWS", base + QStringLiteral("/ws/%1/%2").arg(QLatin1String(uf), QLatin1String(tipo))}});
  }
  QString envia(bool gerarDanfe = false)
  {
    QString resultado = QStringLiteral("anterior");
    janela()->PEnviarNFe(gerarDanfe, false, false, 1, resultado);
    EXPECT_FALSE(janela()->isVisible()) << "the window closes after the send";
    return resultado;
  }
  // ESC reaches the window once its modal loop runs, before the timer fires.
  static void escAoAbrir()
  {
    QTimer::singleShot(0, [] {
      QKeyEvent e(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QCoreApplication::sendEvent(janela(), &e);
    });
  }
  QString complnfe(const char* coluna)
  {
    return valor(QStringLiteral("SELECT %1 FROM COMPLNFE WHERE CODEMPRESA = '01' AND NUMNF = '%2'")
                   .arg(QString::fromLatin1(coluna), n.numNf))
      .toString()
      .trimmed();
  }
  QString contingencia()
  {
    return valor(QStringLiteral("SELECT CONTINGENCIA FROM PARANFE WHERE CODEMPRESA = '01'")).toString().trimmed();
  }
  static QByteArray envelope(const QByteArray& corpo)
  {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\">"
           "<soap:Body><nfeResultMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeAutorizacao4\">" +
           corpo + "</nfeResultMsg></soap:Body></soap:Envelope>";
  }
};

// End to end: the companion signs and sends the lot to the local server,
// which answers with the public sample carrying this NF-e's key; the NF-e is
// authorised, its DANFE drawn and the XML mailed to the customer.
TEST_F(EnvioNFeJanela, AutorizadaImprimeDanfeEEnviaEmail)
{
  const QByteArray amostra = teste::nfeDadoTeste(QStringLiteral("nfe/amostras/exemplo_retorno_sucesso_envia_lote.xml"));
  QString chave;
  antesDaTransmissao = [&](const QString& gerada) {
    chave = gerada;
    servidor->responde(200, "application/soap+xml; charset=utf-8",
                       QByteArray(amostra).replace("43211105730928000145650010000002401717268120", gerada.toLatin1()));
  };
  TServidorSmtpTeste smtp(TServidorSmtpTeste::Tls::StartTls, certificadoEmail, kEnjUsuario, kEnjSenhaEmail);
  configuraEmailTeste(smtp.porta(), kEnjUsuario, kEnjSenhaEmail);
  executar(QStringLiteral("UPDATE CLIENTE SET EMAIL = 'cliente@um.com.br' WHERE CODCLIENTE = '%1'").arg(n.codCliente));

  EXPECT_EQ(envia(true), QString()) << caixas->ultimoTexto().toStdString();
  ASSERT_EQ(chave.size(), 44);
  EXPECT_TRUE(caixas->caixas().isEmpty()) << caixas->ultimoTexto().toStdString();
  ASSERT_EQ(servidor->requisicoes().size(), 1) << "one synchronous send, no situation query";
  EXPECT_TRUE(servidor->requisicoes()[0].corpo.contains(chave.toLatin1()));
  EXPECT_EQ(complnfe("STATUS"), QStringLiteral("A"));
  EXPECT_EQ(complnfe("PROTOCOLO"), QStringLiteral("143210000624926"));
  const QString proc = complnfe("PROTNFEASSINADAXML");
  EXPECT_TRUE(proc.contains(QStringLiteral("<nfeProc"))) << proc.left(200).toStdString();
  EXPECT_TRUE(proc.contains(QStringLiteral("<nProt>143210000624926</nProt>")));
  EXPECT_EQ(complnfe("IMPDANFE"), QStringLiteral("S"));
  ASSERT_EQ(saida.vezes, 1);
  const QString texto = enj_textoPdf(saida.arquivo);
  EXPECT_TRUE(texto.contains(QStringLiteral("143210000624926"))) << texto.toStdString();
  ASSERT_EQ(smtp.mensagens().size(), 1);
  EXPECT_TRUE(smtp.mensagens()[0].dados.contains("NFE_" + n.numNf.toUtf8() + ".xml"));
  EXPECT_EQ(contingencia(), QStringLiteral("N"));
}

// The normal path over the real companion: what each answer, or none, leads to.
TEST_F(EnvioNFeJanela, CaminhoNormalPelaJanela)
{
  // ESC before the transmission: generated and signed, nothing sent.
  escAoAbrir();
  EXPECT_EQ(envia(), QStringLiteral("Saiu"));
  EXPECT_EQ(janela()->status(), QStringLiteral("T"));
  EXPECT_TRUE(servidor->requisicoes().isEmpty());
  EXPECT_TRUE(complnfe("NFEASSINADAXML").contains(QStringLiteral("<Signature")));

  // A rejection whose friendly text is kept in MENSAGENSNFE.
  inserir("MENSAGENSNFE", {{"CODIGO", "778"}, {"TIPO", "R"}, {"MENSAGEMAMIGAVEL", "O NCM do produto não existe"}});
  antesDaTransmissao = [this](const QString& chave) {
    antesDaTransmissao = nullptr;
    const QString protocolo = QStringLiteral("<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>RS1</verAplic>"
                                           "<chNFe>%1</chNFe><dhRecbto>2021-11-11T19:02:28-03:00</dhRecbto>"
                                           "<cStat>778</cStat><xMotivo>Informado NCM inexistente</xMotivo></infProt>"
                                           "</protNFe>").arg(chave);
    servidor->enfileira(200, "application/soap+xml; charset=utf-8",
                      envelope("<retEnviNFe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>2</tpAmb>"
                               "<verAplic>RS1</verAplic><cStat>104</cStat><xMotivo>Lote processado</xMotivo><cUF>43</cUF>"
                               "<dhRecbto>2021-11-11T19:02:28-03:00</dhRecbto>" + protocolo.toUtf8() + "</retEnviNFe>"));
    servidor->responde(200, "application/soap+xml; charset=utf-8",
                     envelope("<retConsSitNFe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>2</tpAmb>"
                              "<verAplic>RS1</verAplic><cStat>217</cStat><xMotivo>NF-e nao consta na base</xMotivo>"
                              "<cUF>43</cUF><dhRecbto>2021-11-11T19:02:28-03:00</dhRecbto><chNFe>" + chave.toLatin1() +
                              "</chNFe></retConsSitNFe>"));
  };
  const QString rejeitada = envia();
  EXPECT_TRUE(rejeitada.startsWith(TFluxoEnvioNFe::FTextoRejeicao(QString()))) << rejeitada.toStdString();
  EXPECT_TRUE(rejeitada.contains(QStringLiteral("O NCM do produto não existe"))) << rejeitada.toStdString();
  EXPECT_EQ(complnfe("STATUS"), QStringLiteral("R"));
  EXPECT_EQ(contingencia(), QStringLiteral("N"));

  // SEFAZ silent (nothing listens at its URLs): the branch goes to SVC
  // contingency and the NF-e is marked as substituted.
  urls(QStringLiteral("https://127.0.0.1:%1").arg(FPortaFechada()));
  executar(QStringLiteral("UPDATE COMPLNFE SET STATUS = 'E'"));
  executar(QStringLiteral("UPDATE NFSAIDC SET CODPEDIDO = 'P1', TIPOPEDIDO = 'V'"));
  EXPECT_EQ(envia(), QStringLiteral("Contigencia")) << caixas->ultimoTexto().toStdString();
  EXPECT_EQ(complnfe("STATUS"), QStringLiteral("S"));
  EXPECT_EQ(complnfe("NFSUBSTITUIDASVC"), QStringLiteral("1"));
  EXPECT_EQ(valor(QStringLiteral("SELECT COALESCE(CODPEDIDO, '') || '/' || COALESCE(TIPOPEDIDO, '') FROM NFSAIDC "
                                 "WHERE CODEMPRESA = '01' AND NUMNF = '%1'")
                    .arg(n.numNf))
              .toString(),
            QStringLiteral("/"))
    << "the order of the substituted invoice is cleared with it";
  EXPECT_EQ(contingencia(), QStringLiteral("S"));
}

// The SVC path: the window's letter and word for each outcome of the SVC
// send, the branch switched to contingency first, the SVC routines reporting
// to the window only while it sends.
TEST_F(EnvioNFeJanela, CaminhoSvcPelaJanela)
{
  struct Caso {
    const char* nome;
    QString geracao, transmissao;
    bool esc, exportacao;
    QString letra, resultado;
  };
  const QString denegada = QStringLiteral("A numeração da nota fiscal não poderá ser reutilizada.");
  const QList<Caso> casos = {
    {"geracao recusada", QStringLiteral("Cliente sem CEP"), QString(), false, false, QStringLiteral("C"),
     QStringLiteral("Não foi possível gerar o XML.\r\r Avaliar a mensagem abaixo:\r\nCliente sem CEP\rOperação Cancelada.")},
    {"esc", QString(), QString(), true, false, QStringLiteral("S"), QStringLiteral("Saiu")},
    {"denegada", QString(), QStringLiteral("Uso Denegado: 301"), false, false, QStringLiteral("D"), denegada},
    {"exportacao sem SVC", QString(), QStringLiteral("-SVC desabilitada-"), false, true, QStringLiteral("C"),
     QStringLiteral("Contigência SVC não disponível.")},
    {"enviada", QString(), QString(), false, false, QStringLiteral("N"), QString()},
  };
  int transmissoes = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    executar(QStringLiteral("UPDATE PARANFE SET CONTINGENCIA = 'N'"));
    teste::atualizarLinha(conexao(), "CDOPERC", {{"OPERACAOEXPORTACAO", c.exportacao ? "1" : "0"}},
                          {{"CODOPER", n.codOper}});
    TServicosEnvioSVC s = C::servicos();
    s.gerar = [&c](TConexaoBanco*, const QString&, const QString&, const QString& numNf, const QString& serie,
                   QStringList& notas, QStringList& series, QStringList& chaves, bool, bool, QString& erro) {
      notas << numNf;
      series << serie;
      chaves << QStringLiteral("43180906929383000163550010000000261000010301");
      erro = c.geracao;
    };
    s.transmitir = [&c, &transmissoes](TConexaoBanco*, QStringList&, QStringList&, QStringList&) {
      ++transmissoes;
      return c.transmissao;
    };
    s.confereChave = [](TConexaoBanco*, const QString&, const QString&, const QString&) { return true; };
    C::PDefineServicos(s);
    const qsizetype caixasAntes = caixas->caixas().size();
    janela()->SetContingencia(true);
    janela()->SetStatus(QString());
    if (c.esc) escAoAbrir();
    const QString r = envia();
    if (c.letra == QLatin1String("D"))
      EXPECT_TRUE(r.endsWith(denegada)) << r.toStdString();
    else
      EXPECT_EQ(r, c.resultado);
    EXPECT_EQ(janela()->status(), c.letra);
    EXPECT_TRUE(letrasForaDaJanela.isEmpty()) << "the letter goes to the window while it sends";
    EXPECT_FALSE(C::servicos().exibir) << "the window's routes end with the send";
    if (c.letra == QLatin1String("N")) {
      // Sent in contingency: the DANFE and the mail are due whatever the
      // flags say; this invoice has no signed XML stored, so the failure is shown.
      EXPECT_EQ(complnfe("STATUSCONTING"), QStringLiteral("SVC"));
      EXPECT_EQ(contingencia(), QStringLiteral("S"));
      ASSERT_GT(caixas->caixas().size(), caixasAntes);
      EXPECT_EQ(caixas->caixas().last().titulo, QStringLiteral("Atenção."));
      EXPECT_TRUE(caixas->ultimoTexto().endsWith(QStringLiteral("\r") + kEnjReimprimir)) << caixas->ultimoTexto().toStdString();
    }
  }
  EXPECT_EQ(transmissoes, 3) << "neither the refused generation nor ESC transmits";
  EXPECT_EQ(complnfe("MOTIVOENTRCONTING"), QStringLiteral("Falha de comunicacao com a SEFAZ de origem"));

  // Showing only a text (a countdown) and closed again: the next send still runs.
  TfEnviarNFE::PExibeMensagem(QStringLiteral("Aguardando Retorno SEFAZ. (60)"), true);
  janela()->hide();
  janela()->SetStatus(QString());
  EXPECT_EQ(envia(), QString());
  EXPECT_EQ(janela()->status(), QStringLiteral("N"));

  // Already showing: the send runs at once, and ESC pressed before it counts.
  TfEnviarNFE::PExibeMensagem(QStringLiteral("Aguardando Retorno SEFAZ. (59)"), true);
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(janela(), &esc);
  QString r = QStringLiteral("anterior");
  janela()->PEnviarNFe(false, false, false, 1, r);
  EXPECT_EQ(r, QStringLiteral("Saiu"));
  EXPECT_EQ(janela()->status(), QStringLiteral("S"));
  EXPECT_TRUE(janela()->isVisible());
  EXPECT_EQ(transmissoes, 4);
}

} // namespace

namespace {

// What the user sees of the window, and whether showing it armed a send.
struct enj_Estado {
  bool existe = true, visivel = false, modal = false, fundo = true, fecharVisivel = true, envioArmado = false,
       saiu = false;
  QString fechar, mensagem;
  bool consultaAbandono = false; // the NF-e waits ask the window whether to stop
  bool operator==(const enj_Estado&) const = default;
};

std::ostream& operator<<(std::ostream& os, const enj_Estado& e)
{
  return os << "existe=" << e.existe << " visivel=" << e.visivel << " modal=" << e.modal << " fundo=" << e.fundo
            << " fecharVisivel=" << e.fecharVisivel << " envioArmado=" << e.envioArmado << " saiu=" << e.saiu
            << " fechar='" << e.fechar.toStdString() << "' mensagem='" << e.mensagem.toStdString()
            << "' consultaAbandono=" << e.consultaAbandono;
}

enj_Estado enj_estadoAtual()
{
  enj_Estado e;
  e.consultaAbandono = static_cast<bool>(TProcessoNFe::estado().consultaAbandono);
  TfEnviarNFE* f = TfEnviarNFE::instanciaExistente();
  if (!f) {
    e.existe = false;
    return e;
  }
  e.visivel = f->isVisible();
  e.modal = QApplication::activeModalWidget() == f;
  e.fundo = !f->findChild<QWidget*>(QStringLiteral("ImgFundo"))->isHidden();
  auto* fechar = f->findChild<QLabel*>(QStringLiteral("lblFechar"));
  e.fecharVisivel = !fechar->isHidden();
  e.fechar = fechar->text();
  e.mensagem = f->findChild<QLabel*>(QStringLiteral("LbMensagem"))->text();
  e.envioArmado = f->findChild<QTimer*>(QStringLiteral("TimerFProcessar"))->isActive();
  e.saiu = f->FSaiu();
  return e;
}

} // namespace

// The window opened the ways its callers open it: the customer history's
// DANFE reprint (created, never shown), the countdown of the NF-e waits
// (shown, no send armed), a send (shown modally until the send ends), and a
// program running as "MXT"; in each, the keys the user presses and what the
// window then shows. The sends take the SVC path with a scripted generation.
TEST_F(EnvioNFeJanela, EstadosDaJanelaPeloUsuario)
{
  enum class Passo { Reimpressao, Contagem, Enter, Esc, EnvioNaContagem, Envio, FimEnvio, ContagemSobMXT };
  struct Linha {
    const char* nome;
    Passo passo;
    enj_Estado esperado;
    QString resultado, letra; // at the end of a send: its word and the window's letter
  };
  const QString fecharEsc = QStringLiteral("Fechar (ESC)"), encerrando = QStringLiteral("Encerrando...");
  const QString contagem = QStringLiteral("Aguardando Retorno SEFAZ. (60)");
  const QString gerandoSvc = QStringLiteral("Gerando XML (SVC)."), gerandoDanfe = QStringLiteral("Gerando DANFE.");
  //          existe visivel modal fundo fecharVis armado saiu  fechar      mensagem  consultaAbandono
  const QList<Linha> linhas = {
    {"reimpressao pelo historico do cliente", Passo::Reimpressao,
     {true, false, false, true, true, false, false, fecharEsc, gerandoDanfe}},
    {"contagem das esperas", Passo::Contagem, {true, true, false, true, true, false, false, fecharEsc, contagem}},
    {"Enter na contagem", Passo::Enter, {true, true, false, true, true, false, false, fecharEsc, contagem}},
    {"ESC na contagem", Passo::Esc, {true, true, false, true, true, false, true, encerrando, contagem}},
    {"ESC de novo", Passo::Esc, {true, true, false, true, true, false, true, encerrando, contagem}},
    // A send asked while the countdown shows runs at once in it, the ESC still standing.
    {"envio com a contagem aberta", Passo::EnvioNaContagem,
     {true, true, false, true, true, false, true, encerrando, gerandoSvc}, QStringLiteral("Saiu"), QStringLiteral("S")},
    {"contagem de novo", Passo::Contagem, {true, true, false, true, true, false, true, encerrando, contagem}},
    {"envio com a contagem fechada", Passo::Envio, {true, true, true, true, true, true, false, fecharEsc, contagem}},
    {"Enter durante o envio", Passo::Enter, {true, true, true, true, true, true, false, fecharEsc, contagem}},
    {"ESC durante o envio", Passo::Esc, {true, true, true, true, true, true, true, encerrando, contagem}},
    {"envio interrompido", Passo::FimEnvio, {true, false, false, true, true, false, true, encerrando, gerandoSvc},
     QStringLiteral("Saiu"), QStringLiteral("S")},
    {"novo envio", Passo::Envio, {true, true, true, true, true, true, false, fecharEsc, gerandoSvc}},
    {"envio concluido", Passo::FimEnvio, {true, false, false, true, true, false, false, fecharEsc, gerandoDanfe},
     QString(), QStringLiteral("N")},
    {"contagem num programa MXT", Passo::ContagemSobMXT,
     {true, true, false, false, true, false, false, fecharEsc, contagem}},
  };

  bool abandonoNaGeracao = false;
  TServicosEnvioSVC s = C::servicos();
  s.gerar = [&abandonoNaGeracao](TConexaoBanco*, const QString&, const QString&, const QString& numNf,
                                 const QString& serie, QStringList& notas, QStringList& series, QStringList& chaves,
                                 bool, bool, QString&) {
    abandonoNaGeracao = static_cast<bool>(P::estado().consultaAbandono);
    notas << numNf;
    series << serie;
    chaves << QStringLiteral("43180906929383000163550010000000261000010301");
  };
  s.transmitir = [](TConexaoBanco*, QStringList&, QStringList&, QStringList&) { return QString(); };
  s.confereChave = [](TConexaoBanco*, const QString&, const QString&, const QString&) { return true; };
  C::PDefineServicos(s);
  delete TfEnviarNFE::instanciaExistente();
  ASSERT_FALSE(enj_estadoAtual().existe);
  const QString sistemaAnterior = SistemaAtual;
  PRegistrarServicoDanfe();

  const auto tecla = [](int k) {
    QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
    QCoreApplication::sendEvent(TfEnviarNFE::instanciaExistente(), &e);
  };
  const auto envia = [&](const Linha& l) {
    janela()->SetContingencia(true);
    janela()->SetStatus(QString());
    QString resultado = QStringLiteral("anterior");
    janela()->PEnviarNFe(false, false, false, 1, resultado);
    EXPECT_EQ(resultado, l.resultado) << l.nome;
    EXPECT_EQ(janela()->status(), l.letra) << l.nome;
  };
  const auto faz = [&](const Linha& l) {
    switch (l.passo) {
    case Passo::EnvioNaContagem: envia(l); break;
    case Passo::Reimpressao:
      TServicoDocumentosFiscais::atual()->PGeraDanfeEnviaEmail(QStringLiteral("01"), n.numNf, n.serie, false, true);
      break;
    case Passo::Contagem: TfEnviarNFE::PExibeMensagem(contagem, true); break;
    case Passo::ContagemSobMXT:
      delete TfEnviarNFE::instanciaExistente();
      SistemaAtual = QStringLiteral("MXT");
      TfEnviarNFE::PExibeMensagem(contagem, true);
      SistemaAtual = sistemaAnterior;
      break;
    case Passo::Enter: tecla(Qt::Key_Return); break;
    case Passo::Esc: tecla(Qt::Key_Escape); break;
    case Passo::Envio:
    case Passo::FimEnvio: break;
    }
  };
  const auto confere = [&](const Linha& l) {
    SCOPED_TRACE(l.nome);
    EXPECT_EQ(enj_estadoAtual(), l.esperado);
  };

  for (qsizetype i = 0; i < linhas.size(); ++i) {
    if (linhas[i].passo != Passo::Envio) {
      faz(linhas[i]);
      confere(linhas[i]);
      continue;
    }
    // The steps up to the end of the send run inside its modal loop, before its timer fires.
    qsizetype fim = i + 1;
    while (fim < linhas.size() && linhas[fim].passo != Passo::FimEnvio) ++fim;
    ASSERT_LT(fim, linhas.size());
    QTimer::singleShot(0, [&, i, fim] {
      for (qsizetype k = i; k < fim; ++k) {
        faz(linhas[k]);
        confere(linhas[k]);
      }
    });
    // A countdown still on screen would run the send at once, without its modal loop.
    if (janela()->isVisible()) janela()->hide();
    envia(linhas[fim]);
    confere(linhas[fim]);
    i = fim;
  }
  EXPECT_TRUE(abandonoNaGeracao) << "while the send runs its waits ask the window";
  TServicoDocumentosFiscais::definir(nullptr);
}

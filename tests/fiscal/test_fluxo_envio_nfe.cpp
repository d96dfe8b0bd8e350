// The send flow's decisions: what each answer of the generator, the
// transmission, the situation query and the contingency routines leads to.
#include "fiscal/nfe/envio/UFluxoEnvioNFe.h"
#include "core/base/UExcecao.h"
#include "fiscal/nfe/processo/UProcessoNFe.h"
#include <gtest/gtest.h>

namespace {

// Expected results are this prefix followed by the rejection text. The comparison is exact, so
// accents and the \r\n count.
const QString kRejeicao = QStringLiteral("No envio da Nota Fiscal Eletrônica houve rejeição, avaliar a mensagem abaixo.\r\n");
const QString kA3 = QStringLiteral("Certificado digital não encontrado!\rVerifique se o certificado digital A3 está conectado.");
const QString kA3Cancelado = QStringLiteral("A operação foi cancelada pelo usuário.");

// A scripted send: the answers of each step and what the flow did.
struct TRoteiro {
  // As they stand, the defaults describe a successful normal send: no generation error, an empty
  // transmission answer and an authorized note. A test sets just the fields that depart from that.
  QString erroGeracao, transmissao, svc, letraSvc, motivoDenegacao = QStringLiteral("Irregularidade fiscal do emitente");
  // The two saiDepois flags raise saiu from inside a step, as if the user had left while it ran;
  // the flow then finds it out through its saiu callback.
  bool internet = true, saiDepoisDeGerar = false, saiDepoisDeEnviar = false, falhaA3 = false;
  bool chaveAutorizada = false, confereChave = true, notaAutorizada = true, sincrono = false, consultar = false;
  bool exportacao = false, epecOk = false, svcResponde = true, cadastrada = false;
  // Used up in order, one per query. Queries past the end of the list get an empty result, so an
  // empty list means that no query is ever answered.
  QStringList consultas; // result text of each situation query ("" empty, "A3" the A3 text)
  // Handed out just with a real query result; the empty and "A3" answers come with an empty code.
  QString cStat = QStringLiteral("100");

  // What happened.
  QString status;
  bool saiu = false;
  QStringList avisos, logs, passos;
  QList<int> contingencias;
  // The two checagens counters split the internet checks by whether the flow asked for a warning
  // to be shown.
  int danfes = 0, consultasFeitas = 0, transmissoes = 0, esperas = 0, checagensQuietas = 0, checagensComAviso = 0;

  // The callbacks hold a pointer to this script, so it must outlive the returned flow and must not
  // be moved. In return, fields changed after this call take effect on the next FExecutar, except
  // contingencia, which is copied here.
  TFluxoEnvioNFe fluxo(bool contingencia = false)
  {
    TJanelaEnvioNFe j;
    j.mensagem = [](const QString&) {};
    j.tornarVisivel = [] {};
    j.saiu = [this] { return saiu; };
    j.definirStatus = [this](const QString& s) { status = s; };
    j.status = [this] { return status; };
    // Title and text are joined with a bar, so a test can check the title by the start of the
    // entry.
    j.aviso = [this](const QString& t, const QString& x) { avisos << t + QStringLiteral("|") + x; };
    j.gerarDanfe = [this](bool, bool, bool, int) { ++danfes; return true; };
    j.erroDanfe = [] { return QString(); };
    j.atualizaContingencia = [this](int c) { contingencias << c; };
    // The SVC step answers in two ways: the returned text is the message, and the letter left in
    // status tells the outcome. The flow can read that letter through the status callback below.
    j.enviarSVC = [this](const QStringList&, const QStringList&, bool) {
      status = letraSvc;
      if (saiDepoisDeEnviar) saiu = true;
      return svc;
    };
    j.nfExportacao = [this] { return exportacao; };
    // The reason comes back through m, and is empty on success. The step is also noted in passos.
    j.enviarEPEC = [this](const QStringList&, const QStringList&, QString& m) {
      passos << QStringLiteral("EPEC");
      m = epecOk ? QString() : QStringLiteral("Falha EPEC");
      return epecOk;
    };
    j.statusServicoSVC = [this] { return svcResponde; };
    j.marcaNFSubstituidaSVC = [this] { passos << QStringLiteral("SUBSTITUIDA"); };

    TGeradorEnvioNFe g;
    // Adds one note to three parallel lists, so number, series and key share an index. Leaving is
    // raised last: the note has been generated but not yet transmitted.
    g.processar = [this](QStringList& n, QStringList& s, QStringList& c, bool, QString& erro) {
      n << QStringLiteral("123");
      s << QStringLiteral("1");
      c << QStringLiteral("35000000000000000000550010000001231000001230");
      erro = erroGeracao;
      if (saiDepoisDeGerar) saiu = true;
    };
    g.transmitir = [this](const QStringList&, const QStringList&, const QStringList&) {
      ++transmissoes;
      return transmissao;
    };
    g.verificaInternet = [this](bool avisar) {
      ++(avisar ? checagensComAviso : checagensQuietas);
      return internet;
    };
    // Only counts the waits, so the retry tests take no real time.
    g.esperar = [this](int) { ++esperas; };
    g.rejeicaoCadastrada = [this](const QString&) { return cadastrada; };
    g.motivoDenegacao = [this] { return motivoDenegacao; };
    g.falhaA3 = [this] { return falhaA3; };
    g.verificarServicoSefaz = [] {};
    g.consultarChaveAcesso = [this](const QString&) { return chaveAutorizada; };
    g.confereChave = [this] { return confereChave; };
    g.notaAutorizada = [this] { return notaAutorizada; };
    g.envioSincrono = [this] { return sincrono; };
    g.consultarNFe = [this] { return consultar; };
    g.consultarSituacao = [this](const QString&, QString& c, QString& motivo, QString& r) {
      // value() returns an empty string past the end instead of failing, and the counter moves on
      // even then, so consultasFeitas is the true number of queries.
      const QString t = consultas.value(consultasFeitas++);
      r = t == QStringLiteral("A3") ? kA3 : t;
      // An empty result and the A3 text carry no status code, so the flow cannot take them for an
      // authorization.
      c = t.isEmpty() || t == QStringLiteral("A3") ? QString() : cStat;
      motivo = QStringLiteral("Rejeicao qualquer");
    };
    g.log = [this](const QString& t) { logs << t; };
    TFluxoEnvioNFe f(j, g);
    f.numNf = QStringLiteral("123");
    f.serie = QStringLiteral("1 ");
    f.contingencia = contingencia;
    f.gerarDanfe = true;
    return f;
  }
};

// One row of the table: preparar alters the default script, contingencia chooses the SVC path, and
// resultado and danfes are what must come out. An empty resultado is the success word.
struct TCaso {
  const char* nome;
  std::function<void(TRoteiro&)> preparar;
  bool contingencia;
  QString resultado;
  int danfes;
};

class FluxoEnvioNFe : public ::testing::TestWithParam<TCaso> {};

TEST_P(FluxoEnvioNFe, PalavraDeResultado)
{
  const TCaso& c = GetParam();
  TRoteiro r;
  // Each row starts from a fresh script, so counters and flags do not leak from one case to the
  // next.
  c.preparar(r);
  auto f = r.fluxo(c.contingencia);
  EXPECT_EQ(f.FExecutar(), c.resultado) << c.nome;
  EXPECT_EQ(r.danfes, c.danfes) << c.nome;
}

// The result word depends on the answer's text: "-Rejeicao-539 duplicidade" loses its marker and
// becomes the prefix plus "539 duplicidade", while a rejection found in the middle is kept whole,
// outer blanks included. The names become part of the test names, so they must be unique and hold
// just letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
  Classificacao, FluxoEnvioNFe,
  ::testing::Values(
    TCaso{"autorizada", [](TRoteiro&) {}, false, QString(), 1},
    TCaso{"rejeicaoPrefixo", [](TRoteiro& r) { r.transmissao = QStringLiteral("-Rejeicao-539 duplicidade"); }, false,
          kRejeicao + QStringLiteral("539 duplicidade"), 0},
    TCaso{"rejeicaoPosicao5", [](TRoteiro& r) { r.transmissao = QStringLiteral("539 - Rejeicao: Duplicidade"); },
          false, kRejeicao + QStringLiteral("cao: Duplicidade"), 0},
    TCaso{"rejeicaoNoMeio", [](TRoteiro& r) { r.transmissao = QStringLiteral("  Status 204 - Rejeicao: x "); }, false,
          kRejeicao + QStringLiteral("  Status 204 - Rejeicao: x "), 0},
    TCaso{"mensagemCadastrada",
          [](TRoteiro& r) {
            // The text has nothing that marks it as a rejection; being a registered message is
            // what gives it the rejection prefix.
            r.transmissao = QStringLiteral("Verifique o NCM");
            r.cadastrada = true;
          },
          false, kRejeicao + QStringLiteral("Verifique o NCM"), 0},
    TCaso{"usoDenegado", [](TRoteiro& r) { r.transmissao = QStringLiteral("Uso Denegado: 301"); }, false,
          QStringLiteral("Irregularidade fiscal do emitente\r\nA numeração da nota fiscal não poderá ser reutilizada."),
          0},
    TCaso{"certificadoA3", [](TRoteiro& r) { r.transmissao = kA3; }, false, kA3, 0},
    TCaso{"certificadoA3Cancelado", [](TRoteiro& r) { r.transmissao = kA3Cancelado; }, false, kA3Cancelado, 0},
    TCaso{"erroDeGeracao", [](TRoteiro& r) { r.erroGeracao = QStringLiteral("Cliente sem CEP"); }, false,
          QStringLiteral("Cliente sem CEP"), 0},
    TCaso{"semInternet", [](TRoteiro& r) { r.transmissao = QStringLiteral("Falha de comunicação com a internet. x"); },
          false, QStringLiteral("Falha de comunicação com a internet. x"), 0},
    TCaso{"semInternetNaFalhaDaSefaz",
          [](TRoteiro& r) {
            // "timeout" matches no known answer, so the flow looks for the cause. With the
            // internet down, the fixed communication text replaces the original one.
            r.transmissao = QStringLiteral("timeout");
            r.internet = false;
          },
          false, QStringLiteral("Falha de comunicação com a internet."), 0},
    TCaso{"falhaA3NaAssinatura",
          [](TRoteiro& r) {
            // Same unknown answer, but the internet is up and the signing test fails, so the
            // certificate is reported instead of the network.
            r.transmissao = QStringLiteral("timeout");
            r.falhaA3 = true;
          },
          false, QStringLiteral("Erro ao assinar XML.\rVerifique se o certificado digital A3 está conectado."), 0},
    TCaso{"sefazJaAutorizou",
          [](TRoteiro& r) {
            // The answer was lost, yet the query by access key finds the note authorized. The send
            // then ends as a success and prints its DANFE.
            r.transmissao = QStringLiteral("timeout");
            r.chaveAutorizada = true;
          },
          false, QString(), 1},
    TCaso{"escAntesDaTransmissao", [](TRoteiro& r) { r.saiDepoisDeGerar = true; }, false, QStringLiteral("Saiu"), 0},
    TCaso{"chaveInconsistente", [](TRoteiro& r) { r.confereChave = false; }, false, QStringLiteral("Chave"), 0},
    TCaso{"protocoloAusente", [](TRoteiro& r) { r.notaAutorizada = false; }, false, QStringLiteral("Inconsistencia"),
          0},
    TCaso{"svcCancelada",
          [](TRoteiro& r) {
            // Letter C keeps the SVC message and adds the cancellation line; without a message
            // that line stands alone, as in the next case.
            r.letraSvc = QStringLiteral("C");
            r.svc = QStringLiteral("Rejeitada");
          },
          true, QStringLiteral("Rejeitada\rOperação Cancelada."), 0},
    TCaso{"svcCanceladaSemMensagem", [](TRoteiro& r) { r.letraSvc = QStringLiteral("C"); }, true,
          QStringLiteral("Operação Cancelada."), 0},
    TCaso{"svcContingenciaN", [](TRoteiro& r) { r.letraSvc = QStringLiteral("N"); }, true, QString(), 1},
    TCaso{"svcS", [](TRoteiro& r) { r.letraSvc = QStringLiteral("S"); }, true, QString(), 0},
    TCaso{"svcSDepoisDoEsc",
          [](TRoteiro& r) {
            // Leaving during the SVC send turns the empty result of letter S into "Saiu". Neither
            // case prints a DANFE.
            r.letraSvc = QStringLiteral("S");
            r.saiDepoisDeEnviar = true;
          },
          true, QStringLiteral("Saiu"), 0},
    TCaso{"svcDenegada", [](TRoteiro& r) { r.letraSvc = QStringLiteral("D"); }, true, QStringLiteral("Uso Denegado"), 0},
    TCaso{"svcDenegadaComMensagem",
          [](TRoteiro& r) {
            // A message from the SVC takes the place of the default "Uso Denegado".
            r.letraSvc = QStringLiteral("D");
            r.svc = QStringLiteral("Denegada pela SEFAZ");
          },
          true, QStringLiteral("Denegada pela SEFAZ"), 0},
    TCaso{"svcAutorizadaSegueParaConferencia", [](TRoteiro& r) { r.letraSvc = QStringLiteral("A"); }, true,
          QString(), 1},
    TCaso{"exportacaoSemSvc",
          [](TRoteiro& r) {
            // For an export note the unavailable SVC ends the send: its message comes back as it
            // is, without the cancellation line.
            r.letraSvc = QStringLiteral("C");
            r.svc = QStringLiteral("Contigência SVC não disponível. Serviço paralisado.");
            r.exportacao = true;
          },
          true, QStringLiteral("Contigência SVC não disponível. Serviço paralisado."), 0},
    TCaso{"epecAceito",
          [](TRoteiro& r) {
            // Not an export, so the unavailable SVC leads on to EPEC. Its acceptance overrides
            // letter C: the result is empty and the DANFE is printed.
            r.letraSvc = QStringLiteral("C");
            r.svc = QStringLiteral("Contigência SVC não disponível.");
            r.epecOk = true;
          },
          true, QString(), 1},
    TCaso{"epecRecusado",
          [](TRoteiro& r) {
            // epecOk stays false, so the EPEC reason replaces the SVC message and the cancellation
            // line follows it.
            r.letraSvc = QStringLiteral("C");
            r.svc = QStringLiteral("Contigência SVC não disponível.");
          },
          true, QStringLiteral("Falha EPEC\rOperação Cancelada."), 0},
    TCaso{"svcSemInternet", [](TRoteiro& r) { r.internet = false; }, true,
          QStringLiteral("No envio da Nota Fiscal Eletrônica houve falha de comunicação \rcom a SEFAZ.\r\nNão foi "
                         "possível identificar o status do serviço SVC.\r\nO sistema será retirado de contingência, "
                         "tente emitir novamente a NF-e."),
          0},
    TCaso{"sincronoSemConsulta",
          [](TRoteiro& r) {
            // Both flags are set, so the success shows that a synchronous send wins over the
            // request to query.
            r.sincrono = true;
            r.consultar = true;
          },
          false, QString(), 1},
    TCaso{"consultaAutorizada",
          [](TRoteiro& r) {
            r.consultar = true;
            r.consultas = {QStringLiteral("Concluído.")};
          },
          false, QString(), 1},
    TCaso{"consultaNaoAutorizada",
          [](TRoteiro& r) {
            // The result text is the same as in the authorized case. Only the status code differs,
            // so the code decides and not the text.
            r.consultar = true;
            r.consultas = {QStringLiteral("Concluído.")};
            r.cStat = QStringLiteral("217");
          },
          false, QStringLiteral("Inconsistencia"), 0},
    TCaso{"tresConsultasVazias", [](TRoteiro& r) { r.consultar = true; }, false, QStringLiteral("Inconsistencia"), 0},
    TCaso{"a3EmTodaConsulta",
          [](TRoteiro& r) {
            // When the A3 text fills all three tries, it becomes the result itself, instead of the
            // "Inconsistencia" that three empty answers give.
            r.consultar = true;
            r.consultas = {QStringLiteral("A3"), QStringLiteral("A3"), QStringLiteral("A3")};
          },
          false, kA3, 0}),
  [](const ::testing::TestParamInfo<TCaso>& i) { return std::string(i.param.nome); });

TEST(FluxoEnvioNFeSefaz, SemRespostaPassaParaContingenciaEMarcaANotaSubstituida)
{
  TRoteiro r;
  // The normal transmission fails with the internet up and then the SVC status query gets no reply
  // either; both are needed to reach this path.
  r.transmissao = QStringLiteral("timeout");
  r.svcResponde = false;
  auto f = r.fluxo();
  EXPECT_EQ(f.FExecutar(), QStringLiteral("Contigencia"));
  // The order and number of calls are fixed: contingency is switched on twice with 1, while the
  // note is marked as replaced once.
  EXPECT_EQ(r.contingencias, (QList<int>{1, 1}));
  EXPECT_EQ(r.passos, QStringList{QStringLiteral("SUBSTITUIDA")}) << "one writer, one transaction";
  EXPECT_TRUE(r.logs.contains(QStringLiteral("A consulta ao servidor SVC não obteve retorno.")));
  EXPECT_TRUE(r.logs.contains(QStringLiteral("Altera Para Nfe Contingencia")));
}

// Without internet: three retries 200 ms apart after the first quiet check,
// a final quiet check, then one with its warning.
TEST(FluxoEnvioNFeSefaz, ChecagemDaInternetComTentativas)
{
  for (const bool contingencia : {true, false}) {
    SCOPED_TRACE(contingencia ? "SVC" : "normal");
    TRoteiro r;
    r.internet = false;
    // Read by the normal path alone; the SVC path never calls transmitir and takes its answer from
    // svc and letraSvc, both empty here.
    r.transmissao = QStringLiteral("timeout");
    auto f = r.fluxo(contingencia);
    f.FExecutar();
    // The normal path asks once more, quietly, before the A3 signing test.
    EXPECT_EQ(r.checagensQuietas, contingencia ? 5 : 6);
    EXPECT_EQ(r.esperas, 3);
    EXPECT_EQ(r.checagensComAviso, 1);
  }
}

TEST(FluxoEnvioNFeSefaz, ConsultasDeSituacao)
{
  { // Three empty answers: three tries, no DANFE, one box.
    TRoteiro r;
    r.consultar = true;
    auto f = r.fluxo();
    f.FExecutar();
    // The list is empty, so the queries read indexes 0, 1 and 2 past its end. The flow must stop
    // after the third instead of asking on.
    EXPECT_EQ(r.consultasFeitas, 3);
    EXPECT_EQ(r.avisos.size(), 1);
  }
  { // The A3 text in every try: one box only, no "Inconsistencia".
    TRoteiro r;
    r.consultar = true;
    r.consultas = {QStringLiteral("A3"), QStringLiteral("A3"), QStringLiteral("A3")};
    auto f = r.fluxo();
    f.FExecutar();
    EXPECT_EQ(r.consultasFeitas, 3);
    // Fatal, because the next line reads avisos[0].
    ASSERT_EQ(r.avisos.size(), 1);
    EXPECT_TRUE(r.avisos[0].startsWith(QStringLiteral("Alerta.|")));
  }
  { // Synchronous send: no query at all.
    TRoteiro r;
    // Set as well, so that the zero below can come only from the synchronous send.
    r.consultar = true;
    r.sincrono = true;
    auto f = r.fluxo();
    f.FExecutar();
    EXPECT_EQ(r.consultasFeitas, 0);
  }
}

TEST(FluxoEnvioNFeSefaz, EscAntesDaTransmissaoNaoTransmite)
{
  TRoteiro r;
  r.saiDepoisDeGerar = true;
  auto f = r.fluxo();
  EXPECT_EQ(f.FExecutar(), QStringLiteral("Saiu"));
  // The flow itself has set this letter: the script writes status on its own just in enviarSVC,
  // which a normal send does not reach.
  EXPECT_EQ(r.status, QStringLiteral("T"));
  EXPECT_EQ(r.transmissoes, 0);
}

TEST(FluxoEnvioNFeSefaz, ExcecaoNaoDevolveAPalavraDoEnvioAnterior)
{
  TRoteiro r;
  r.transmissao = QStringLiteral("-Rejeicao-x");
  // The same flow object runs twice. It sees the new answers without being rebuilt, and the second
  // result must not carry over the rejection text of the first.
  auto f = r.fluxo();
  EXPECT_EQ(f.FExecutar(), kRejeicao + QStringLiteral("x"));
  r.transmissao = QStringLiteral("timeout");
  r.falhaA3 = true;
  EXPECT_EQ(f.FExecutar(), QStringLiteral("Erro ao assinar XML.\rVerifique se o certificado digital A3 está conectado."));
}

// The A3 signing test the flow runs after a communication failure names its
// request and return files after a fixed word; other names stay refused.
TEST(FluxoEnvioNFeSefaz, ArquivosDoTesteDeAssinaturaA3)
{
  // Only the end of the path is compared, so the folder in front may differ between machines.
  EXPECT_TRUE(TProcessoNFe::FArquivoXml(QStringLiteral("ConsSitWs"), QStringLiteral("TesteAssinaturaA3"),
                                        QStringLiteral(".xml"))
                .endsWith(QStringLiteral("ConsSitWsTesteAssinaturaA3.xml")));
  // A name with a parent step would lead out of the folder, so it must raise an error rather than
  // return a path.
  EXPECT_THROW(TProcessoNFe::FArquivoXml(QStringLiteral("ConsSitWs"), QStringLiteral("../x"), QStringLiteral(".xml")),
               EErro);
}

} // namespace

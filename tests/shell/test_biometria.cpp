// The fingerprint reader's capture steps with scripted devices, the shared
// reader and the candidates read from the database.
#include "UBancoTeste.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "URoteiroLeitor.h"
#include "URoteiroMensagens.h"
#include "core/biometria/UDigitais.h"
#include "core/biometria/ULeitorBiometrico.h"
#include "core/biometria/USenhaBiometrica.h"
#include <gtest/gtest.h>

namespace {

// Returns the text of the EErro raised by f. The fixed text for no error makes a comparison with
// an expected message fail visibly when nothing is raised, and exceptions of other types pass
// through.
QString erroDe(const std::function<void()>& f)
{
  try {
    f();
  } catch (const EErro& e) {
    return e.mensagem();
  }
  return "(nenhum erro)";
}

// The reader owns the device, and `disp` is a plain pointer kept so that a test can still script
// it and read its counters. It must not be used once `leitor` is gone.
struct TLeitorSincronoTeste {
  TDispositivoSincrono* disp;
  std::unique_ptr<TLeitorCapturaSincrona> leitor;
  QStringList mensagens;
  TLeitorSincronoTeste()
  {
    auto d = std::make_unique<TDispositivoSincrono>();
    // The address is taken before the move, because `d` is null afterwards.
    disp = d.get();
    leitor = std::make_unique<TLeitorCapturaSincrona>(std::move(d));
    // The handler keeps `this`, so the object has to stay where it was built. Moving it would send
    // messages to the old place.
    leitor->OnResultado = [this](TSenhaBiometrica*, const QString& m) { mensagens << m; };
  }
};

// Same ownership and handler as the synchronous helper, but captures start when a test calls
// disp->le() instead of coming from a queue.
struct TLeitorEventoTeste {
  TDispositivoEvento* disp;
  std::unique_ptr<TLeitorCapturaEvento> leitor;
  QStringList mensagens;
  TLeitorEventoTeste()
  {
    auto d = std::make_unique<TDispositivoEvento>();
    disp = d.get();
    leitor = std::make_unique<TLeitorCapturaEvento>(std::move(d));
    leitor->OnResultado = [this](TSenhaBiometrica*, const QString& m) { mensagens << m; };
  }
};

// The reference is the name with "REF-" in front, so a test can tell the two fields apart. The
// candidates keep the order of the list, which decides who is found first.
TColecaoUsuarioBiometrico candidatos(const QList<QPair<QString, TDigitais>>& lista)
{
  TColecaoUsuarioBiometrico c;
  for (const auto& p : lista) c.Add(std::make_unique<TUsuarioBiometrico>(p.first, "REF-" + p.first, p.second));
  return c;
}

TEST(LeitorSincrono, CadastroPedeTresCapturasDoMesmoDedo)
{
  TLeitorSincronoTeste t;
  t.disp->dedos = {"A", "A", "A"};
  // One call makes all the captures, taking the three fingers from the queue before it returns.
  t.leitor->DefineOperacao(TSenhaBiometrica::opCadastro);
  EXPECT_EQ(t.mensagens, (QStringList{"Posicione o dedo mais 2 vezes.", "Posicione o dedo mais 1 vez.",
                                      "Captura realizada com sucesso."}));
  EXPECT_EQ(t.leitor->Digitais, (TDigitais{"A", "A", "A"}));
  EXPECT_EQ(t.leitor->Resultado, TSenhaBiometrica::resSucesso);
  EXPECT_EQ(t.leitor->Operacao, TSenhaBiometrica::opNenhuma) << "the operation lasts for the call only";
  EXPECT_EQ(t.leitor->ObterTemplate(), "A");
}

// A finger that differs from the earlier ones is reported and dropped without losing them. Here B
// uses up the second of the three captures, so the registration ends one short.
TEST(LeitorSincrono, DedoDiferenteNoCadastroGuardaOsAnteriores)
{
  TLeitorSincronoTeste t;
  t.disp->dedos = {"A", "B", "A"};
  t.leitor->DefineOperacao(TSenhaBiometrica::opCadastro);
  EXPECT_EQ(t.mensagens, (QStringList{"Posicione o dedo mais 2 vezes.", "Digital não confere com digital anterior.",
                                      "Posicione o dedo mais 1 vez."}));
  // The slot still missing is the first one, so the slots are not filled from first to last.
  EXPECT_EQ(t.leitor->Digitais, (TDigitais{"", "A", "A"}));
  t.mensagens.clear();
  // The second call carries on from the two kept templates: C is refused, the first A fills the
  // empty slot, and the third step finds nothing left to fill.
  t.disp->dedos = {"C", "A", "A"};
  t.leitor->DefineOperacao(TSenhaBiometrica::opCadastro);
  EXPECT_EQ(t.mensagens.first(), "Digital não confere com digital anterior.");
  EXPECT_EQ(t.mensagens.at(1), "Captura realizada com sucesso.");
  EXPECT_EQ(t.leitor->Digitais, (TDigitais{"A", "A", "A"}));
  EXPECT_TRUE(t.mensagens.at(2).isEmpty()) << "all three filled: no message";
}

TEST(LeitorSincrono, ConferenciaDasDigitais)
{
  auto roteiro = TRoteiroMensagens::instalar();
  TLeitorSincronoTeste t;
  t.disp->dedos = {"X"};
  t.leitor->DefineOperacao(TSenhaBiometrica::opConferencia);
  EXPECT_EQ(t.mensagens, QStringList{"Não foi encontrado digitais para conferência."});
  EXPECT_EQ(t.leitor->Resultado, TSenhaBiometrica::resFalha);
  // The check for stored templates comes before the capture, so the finger is still in the queue.
  EXPECT_EQ(t.disp->dedos, QStringList{"X"}) << "no capture without templates";

  t.leitor->SetDigitais({"A", "B", "C"});
  // Equal to the third template alone: a match with one of the three is enough.
  t.disp->dedos = {"C"};
  t.mensagens.clear();
  t.leitor->DefineOperacao(TSenhaBiometrica::opConferencia);
  EXPECT_EQ(t.mensagens, QStringList{"Digitais comparadas com sucesso."});
  EXPECT_EQ(t.leitor->Resultado, TSenhaBiometrica::resSucesso);

  // Answers No to the question asked when the finger does not match, so the stored templates must
  // stay as they were.
  roteiro->responder(false);
  t.disp->dedos = {"Z"};
  t.mensagens.clear();
  t.leitor->DefineOperacao(TSenhaBiometrica::opConferencia);
  EXPECT_EQ(roteiro->ultimoTexto(), "Há a necessidade de atualizar as digitais. \rDeseja realizar este procedimento?");
  EXPECT_EQ(t.mensagens, QStringList{"Digitais não conferem."});
  EXPECT_EQ(t.leitor->Resultado, TSenhaBiometrica::resFalha);
  EXPECT_EQ(t.leitor->Digitais, (TDigitais{"A", "B", "C"}));

  // Yes: the templates are taken again, three captures at once.
  roteiro->responder(true);
  // Z fails the comparison and brings up the question, then the three N are the new registration.
  t.disp->dedos = {"Z", "N", "N", "N"};
  t.mensagens.clear();
  t.leitor->DefineOperacao(TSenhaBiometrica::opConferencia);
  // The request for three fingers comes last because the synchronous reader has already taken them
  // by the time that message is sent.
  EXPECT_EQ(t.mensagens, (QStringList{"Posicione o dedo mais 2 vezes.", "Posicione o dedo mais 1 vez.",
                                      "Captura realizada com sucesso.", "Posicione o dedo 3 vezes."}));
  EXPECT_EQ(t.leitor->Digitais, (TDigitais{"N", "N", "N"}));
}

TEST(LeitorSincrono, LeituraEIdentificacao)
{
  TLeitorSincronoTeste t;
  t.disp->dedos = {"X"};
  t.leitor->DefineOperacao(TSenhaBiometrica::opLeitura);
  EXPECT_EQ(t.mensagens, QStringList{"Leitura biométrica feita com sucesso."});
  // A reading puts the one captured template in all three slots.
  EXPECT_EQ(t.leitor->Digitais, (TDigitais{"X", "X", "X"}));
  // BETO matches in his second slot alone and CARLA in all three, so the result shows that list
  // order decides and not the number of matching slots.
  const auto lista = candidatos({{"ANA", {"Y", "Y", "Y"}}, {"BETO", {"W", "X", "W"}}, {"CARLA", {"X", "X", "X"}}});
  const auto achado = t.leitor->IdentificaUsuario(lista);
  ASSERT_TRUE(achado);
  EXPECT_EQ(achado->Nome, "BETO") << "first match in list order";
  EXPECT_EQ(achado->Referencia, "REF-BETO");
  EXPECT_EQ(achado->Digitais, (TDigitais{"W", "X", "W"}));
  // Identification uses up the captured templates, so another one needs a new reading.
  EXPECT_TRUE(t.leitor->Digitais.vazia());

  t.leitor->SetDigitais({"Q", "", ""});
  EXPECT_FALSE(t.leitor->IdentificaUsuario(TColecaoUsuarioBiometrico()));
  EXPECT_TRUE(t.leitor->Digitais.vazia()) << "emptied even without candidates";
}

// With an empty queue the device raises "sem dedo". The reader wraps that text in its own message,
// sends it to OnResultado and also raises it, so a caller has to expect both.
TEST(LeitorSincrono, FalhaDeCapturaAvisaERepassaOErro)
{
  TLeitorSincronoTeste t;
  try {
    t.leitor->DefineOperacao(TSenhaBiometrica::opLeitura);
    // Reached when nothing was raised. FAIL() returns from the test, so the checks after the catch
    // do not run.
    FAIL() << "no finger: the step raises";
  } catch (const EErro& e) {
    EXPECT_EQ(e.mensagem(), "Erro ao efetuar leitura biométrica.(sem dedo).");
  }
  EXPECT_EQ(t.mensagens, QStringList{"Erro ao efetuar leitura biométrica.(sem dedo)."});
  EXPECT_EQ(t.leitor->Resultado, TSenhaBiometrica::resFalha);
}

TEST(LeitorSincrono, InformacoesDoDispositivoEReinicio)
{
  TLeitorSincronoTeste t;
  EXPECT_TRUE(t.leitor->LeitorAtivo());
  // The scripted device has leitores = 3 and the reader gives 2, one less.
  EXPECT_EQ(t.leitor->ObterIdLeitor(), 2);
  EXPECT_EQ(t.leitor->ObterQuantidadeLeitores(), t.leitor->ObterIdLeitor());
  EXPECT_EQ(t.leitor->ObterVersao(), "5.2");
  EXPECT_TRUE(t.leitor->Ativar()) << "always active";
  // Ativar() answers true without opening the device. It is DefineOperacao that opens it.
  EXPECT_EQ(t.disp->aberturas, 0);
  EXPECT_TRUE(t.leitor->Reinicia());
  EXPECT_EQ(t.disp->fechamentos, 1) << "the next DefineOperacao opens it again";
  // A device that cannot open: nothing is captured, no failure.
  t.disp->abre = false;
  t.disp->dedos = {"X"};
  t.leitor->DefineOperacao(TSenhaBiometrica::opLeitura);
  EXPECT_TRUE(t.mensagens.isEmpty());
  // The finger was not taken from the queue, so the capture was not even tried.
  EXPECT_EQ(t.disp->dedos, QStringList{"X"});
}

TEST(LeitorEvento, CadastroViraConferenciaEOperacaoFica)
{
  TLeitorEventoTeste t;
  // Until it is activated the reader answers with neutral values, -1, 0 and an empty text, though
  // the scripted device would give 1, 2 and "SN123".
  EXPECT_FALSE(t.leitor->LeitorAtivo());
  EXPECT_EQ(t.leitor->ObterIdLeitor(), -1);
  EXPECT_EQ(t.leitor->ObterQuantidadeLeitores(), 0);
  EXPECT_EQ(t.leitor->ObterVersao(), "");
  t.disp->le("A"); // not active: nothing happens
  EXPECT_TRUE(t.mensagens.isEmpty());

  ASSERT_TRUE(t.leitor->Ativar());
  EXPECT_EQ(t.leitor->ObterIdLeitor(), 1);
  EXPECT_EQ(t.leitor->ObterQuantidadeLeitores(), 2);
  EXPECT_EQ(t.leitor->ObterVersao(), "SN123");
  // Here DefineOperacao just chooses what the next fingers mean. Each le() then runs one step.
  t.leitor->DefineOperacao(TSenhaBiometrica::opCadastro);
  EXPECT_TRUE(t.mensagens.isEmpty()) << "arming captures nothing";
  for (const char* dedo : {"A", "A", "A"}) t.disp->le(dedo);
  EXPECT_EQ(t.mensagens, (QStringList{"Posicione o dedo mais 2 vezes.", "Posicione o dedo mais 1 vez.",
                                      "Captura realizada com sucesso."}));
  // After the third good capture the reader moves on to checking by itself, so the next finger is
  // compared with the templates just registered. The synchronous reader goes back to no operation
  // instead.
  EXPECT_EQ(t.leitor->Operacao, TSenhaBiometrica::opConferencia);
  t.disp->le("A");
  EXPECT_EQ(t.mensagens.last(), "Digitais comparadas com sucesso.");
  // A reading stays in force after a capture, so two fingers give two messages with no new call.
  t.leitor->DefineOperacao(TSenhaBiometrica::opLeitura);
  t.disp->le("K");
  t.disp->le("K");
  // Skips the first four messages, three from the registration and one from the check.
  EXPECT_EQ(t.mensagens.mid(4), (QStringList{"Leitura biomêtrica feita com sucesso.", "Leitura biomêtrica feita com sucesso."}));
  t.leitor->CancelaOperacao();
  t.disp->le("K");
  // Three from the registration, one from the check, two readings and the empty step after the
  // cancellation make 7.
  EXPECT_EQ(t.mensagens.size(), 7);
  EXPECT_TRUE(t.mensagens.last().isEmpty()) << "no operation: an empty step";
}

TEST(LeitorEvento, IdentificacaoComparaSlotASlot)
{
  TLeitorEventoTeste t;
  t.leitor->Ativar();
  const auto lista = candidatos({{"ANA", {"X", "Y", "Z"}}, {"BETO", {"P", "Q", "R"}}});
  EXPECT_FALSE(t.leitor->IdentificaUsuario(lista)) << "nothing captured";
  // With nothing captured the candidates are not compared at all.
  EXPECT_EQ(t.disp->comparacoes, 0);
  // Only the second slot equals BETO's template, and that one match identifies him.
  t.leitor->SetDigitais({"1", "Q", "3"});
  const auto achado = t.leitor->IdentificaUsuario(lista);
  ASSERT_TRUE(achado);
  EXPECT_EQ(achado->Nome, "BETO");
  EXPECT_TRUE(t.leitor->Digitais.vazia());
}

TEST(LeitorEvento, CapturaCanceladaPeloManipulador)
{
  TLeitorEventoTeste t;
  t.leitor->Ativar();
  t.leitor->DefineOperacao(TSenhaBiometrica::opLeitura);
  // Set by hand to a known value, so the check below can tell that a cancelled capture leaves the
  // result untouched.
  t.leitor->Resultado = TSenhaBiometrica::resSucesso;
  int antes = 0;
  // Runs before the finger is taken. Raising ECapturaCancelada ends the step quietly: no message,
  // no template, and nothing raised out of le().
  t.leitor->OnCaptura = [&](TSenhaBiometrica*) {
    ++antes;
    throw ECapturaCancelada();
  };
  t.disp->le("A");
  EXPECT_EQ(antes, 1);
  EXPECT_TRUE(t.mensagens.isEmpty());
  EXPECT_EQ(t.leitor->Resultado, TSenhaBiometrica::resSucesso);
  EXPECT_TRUE(t.leitor->Digitais.vazia());
  // Without this the handler would cancel again and the device's failure would not be reached.
  t.leitor->OnCaptura = nullptr;
  t.disp->atual.clear();
  // An empty finger makes the device raise. Unlike a cancellation, this error is reported to
  // OnResultado and also comes out of le().
  EXPECT_THROW(t.disp->le(""), EErro);
  EXPECT_EQ(t.mensagens, QStringList{"Erro ao efetuar leitura biomêtrica.(sem dedo)."});
}

TEST(LeitorEvento, AtivacaoComFalhaDeComunicacao)
{
  auto d = std::make_unique<TDispositivoEvento>();
  TDispositivoEvento* disp = d.get();
  TLeitorCapturaEvento leitor(std::move(d));
  // The device answers false without raising, which Ativar() passes on as false. The case at the
  // end raises instead, and there the reader raises its own message.
  disp->abre = false;
  EXPECT_FALSE(leitor.Ativar());
  EXPECT_TRUE(leitor.Desativar()) << "not active: nothing to do";
  EXPECT_FALSE(leitor.Reinicia());
  disp->abre = true;
  // Reinicia() also activates a reader that was not active, as long as the device opens.
  EXPECT_TRUE(leitor.Reinicia());
  EXPECT_TRUE(leitor.LeitorAtivo());
  EXPECT_TRUE(leitor.Desativar());
  EXPECT_FALSE(leitor.LeitorAtivo());
  disp->falhaAoAbrir = true;
  // The device's own text, "porta ocupada", closes the message, so the cause is kept.
  EXPECT_EQ(erroDe([&] { leitor.Ativar(); }),
            "Erro de comunicação com o leitor biométrico.\rVerifique se o mesmo possui seu respectivo driver instalado e "
            "se está conectado.\rNão será possível ativar o dispositivo.\rErro: porta ocupada");
}

// The shared reader and the device factory belong to the process and not to the test, so both are
// put back after each one.
class LeitorCompartilhado : public TesteComBanco {
protected:
  void TearDown() override
  {
    // The reader is released before its factory is cleared and before the base fixture tears down.
    // Left in place, it would be handed to the next test whatever model that test asked for.
    PLiberaLeitorBiometrico();
    PDefineFabricaDispositivo({});
    TesteComBanco::TearDown();
  }
};

TEST_F(LeitorCompartilhado, ModeloDoParametroEDispositivoAusente)
{
  // With no model set in the parameters the answer is an empty text, not an error.
  EXPECT_EQ(FModeloLeitorDigital(conexao()), "");
  executar("UPDATE PARACAD SET MODELOLEITORDIGITAL = '1'");
  EXPECT_EQ(FModeloLeitorDigital(conexao()), "1");

  EXPECT_FALSE(FCriaLeitorBiometrico("2")) << "unknown model: no reader";
  EXPECT_FALSE(FLeitorBiometrico());
  // Without a maker's component the stand-in device never activates.
  TSenhaBiometrica* evento = FCriaLeitorBiometrico("0");
  ASSERT_TRUE(evento);
  EXPECT_FALSE(evento->Ativar());
  // The model is ignored while a reader exists: asking for "1" returns the reader made for "0".
  EXPECT_EQ(FCriaLeitorBiometrico("1"), evento) << "one reader for the process";
  // Needed to change models, since the next call would otherwise return the same reader.
  PLiberaLeitorBiometrico();
  TSenhaBiometrica* sincrono = FCriaLeitorBiometrico("1");
  ASSERT_TRUE(sincrono);
  int mensagens = 0;
  sincrono->OnResultado = [&](TSenhaBiometrica*, const QString&) { ++mensagens; };
  EXPECT_NO_THROW(sincrono->DefineOperacao(TSenhaBiometrica::opLeitura));
  // The device does not open, so the operation ends without a capture, a message or an error.
  EXPECT_EQ(mensagens, 0);
  PLiberaLeitorBiometrico();

  // This factory ignores the model and returns a device that fails when asked for its number of
  // readers, so the error comes up while the reader is being created.
  PDefineFabricaDispositivo([](const QString&) -> std::unique_ptr<TDispositivoBiometrico> {
    struct TQuebrado : TDispositivoSincrono {
      int quantidadeLeitores() override { throw EErro("componente não registrado"); }
    };
    return std::make_unique<TQuebrado>();
  });
  EXPECT_EQ(mensagemDe([] { FCriaLeitorBiometrico("1"); }),
            "Erro ao inicializar leitor biométrico.\rVerifique se o mesmo possui seu respectivo driver instalado e se "
            "está conectado\rErro: componente não registrado");
  // A failed creation leaves no half-made shared reader behind, so a later call can start again.
  EXPECT_FALSE(FLeitorBiometrico());
}

TEST_F(LeitorCompartilhado, CandidatosDoBanco)
{
  executar("INSERT INTO CADUSUA (USUARIO, SENHA, GERENTE, DIGITAL1, DIGITAL2, DIGITAL3) VALUES ('ZECA', '1', 'S', 'a', 'b', 'c')");
  executar("INSERT INTO CADUSUA (USUARIO, SENHA, GERENTE, DIGITAL1, DIGITAL2, DIGITAL3) VALUES ('BETO', '2', 'N', 'd', 'e', 'f')");
  // CARLA has no third template and DUDA's second is empty. Both are left out, because a candidate
  // needs all three.
  executar("INSERT INTO CADUSUA (USUARIO, SENHA, GERENTE, DIGITAL1, DIGITAL2) VALUES ('CARLA', '3', 'S', 'g', 'h')");
  executar("INSERT INTO CADUSUA (USUARIO, SENHA, GERENTE, DIGITAL1, DIGITAL2, DIGITAL3) VALUES ('DUDA', '4', 's', 'i', '', 'k')");
  auto todos = FCarregaUsuariosBiometria(conexao());
  ASSERT_EQ(todos->Count(), 2);
  // BETO comes first although ZECA was inserted before him, so the list does not follow the order
  // of insertion.
  EXPECT_EQ(todos->Items(0)->Nome, "BETO");
  // The reference of a candidate is the stored SENHA, "2" for BETO.
  EXPECT_EQ(todos->Items(0)->Referencia, "2");
  EXPECT_EQ(todos->Items(0)->Digitais, (TDigitais{"d", "e", "f"}));
  EXPECT_EQ(todos->Items(1)->Nome, "ZECA");
  // The second argument keeps the managers: BETO has GERENTE 'N' and drops out, which leaves ZECA.
  auto gerentes = FCarregaUsuariosBiometria(conexao(), true);
  ASSERT_EQ(gerentes->Count(), 1);
  EXPECT_EQ(gerentes->Items(0)->Nome, "ZECA");
}

} // namespace

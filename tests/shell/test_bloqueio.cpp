// The idle-time lock: which events restart the detector, its arming by the
// user's idle minutes at login, and the lock that asks the same user's
// password again.
#include "UApoioShell.h"
#include "UCliqueUsuario.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "shell/bloqueio/UTempoOcioso.h"
#include "shell/login/UTelaSenha.h"
#include "shell/principal/UMenuPrin.h"
#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QWheelEvent>

namespace {
// Adds nothing to TesteShell. It gives the tests that need the shell's fixture a suite name of
// their own, apart from TempoOcioso, which is a plain TEST and runs without a fixture.
class Bloqueio : public TesteShell {};

// sendEvent delivers the event before it returns, so the caller can read the detector's timer on
// the very next line without running the event loop. The same button is passed twice, as the one
// that caused the event and as the set held down.
void envia(QWidget* alvo, QEvent::Type tipo, Qt::MouseButton botao = Qt::NoButton)
{
  const QPointF p(5, 5);
  QMouseEvent e(tipo, p, alvo->mapToGlobal(p), botao, botao, Qt::NoModifier);
  QApplication::sendEvent(alvo, &e);
}
} // namespace

TEST(TempoOcioso, EventosQueReiniciamAContagem)
{
  QWidget alvo;
  alvo.show();
  // The detector is never told about alvo, yet events sent to alvo must restart it. What is tested
  // is therefore watching over the whole application, not over one widget.
  TTempoOcioso detector;
  EXPECT_TRUE(detector.Active());
  EXPECT_EQ(detector.TempoOcioso(), 1000);
  detector.setTempoOcioso(300000);
  EXPECT_EQ(detector.timer()->interval(), 300000);

  struct Caso {
    const char* nome;
    std::function<void()> evento;
    bool reinicia;
  };
  const QList<Caso> casos = {
    {"movimento do mouse", [&] { envia(&alvo, QEvent::MouseMove); }, true},
    {"botão esquerdo", [&] { envia(&alvo, QEvent::MouseButtonPress, Qt::LeftButton); }, true},
    {"botão direito", [&] { envia(&alvo, QEvent::MouseButtonPress, Qt::RightButton); }, true},
    {"botão do meio", [&] { envia(&alvo, QEvent::MouseButtonPress, Qt::MiddleButton); }, false},
    {"soltar botão", [&] { envia(&alvo, QEvent::MouseButtonRelease, Qt::LeftButton); }, false},
    {"tecla",
     [&] {
       QKeyEvent k(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
       QApplication::sendEvent(&alvo, &k);
     },
     true},
    {"roda do mouse",
     [&] {
       QWheelEvent w(QPointF(5, 5), alvo.mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
       QApplication::sendEvent(&alvo, &w);
     },
     true},
    {"outro evento",
     [&] {
       // Stands for the events Qt posts on its own. If these counted as use, repainting alone
       // would keep postponing the lock.
       QEvent e(QEvent::UpdateRequest);
       QApplication::sendEvent(&alvo, &e);
     },
     false},
  };
  for (const Caso& c : casos) {
    // The timer is stopped before each event, so finding it active afterwards can only be the work
    // of this case and not a leftover of the one before.
    detector.timer()->stop();
    c.evento();
    EXPECT_EQ(detector.timer()->isActive(), c.reinicia) << c.nome;
  }
  // Inactive, nothing restarts it.
  detector.setActive(false);
  envia(&alvo, QEvent::MouseMove);
  EXPECT_FALSE(detector.timer()->isActive());

  int disparos = 0;
  // PTempoEsgotado is called by hand, so the callback is checked without waiting for a timeout.
  // The detector is inactive at this point and the callback is still expected to run.
  detector.setOnOcioso([&](QObject*) { ++disparos; });
  detector.PTempoEsgotado();
  EXPECT_EQ(disparos, 1);
}

TEST_F(Bloqueio, LoginArmaPeloTempoOciosoDoUsuario)
{
  // Shrinks a minute to 10 ms before the login that arms the detector: 5 idle minutes become 5 x
  // 10 = 50, the value expected below.
  TTelaSenha::setMilissegundosPorMinuto(10);
  struct Caso {
    const char* valor;
    bool armado;
  };
  // The value goes into the UPDATE without quotes, so "NULL" stores a real null. Zero and null
  // must both leave the detector unarmed.
  for (const Caso& c : {Caso{"5", true}, Caso{"0", false}, Caso{"NULL", false}}) {
    executar(QString("UPDATE CADUSUA SET TEMPOOCIOSO = %1 WHERE USUARIO = 'JOAO'").arg(c.valor));
    mostraLogin();
    entra("JOAO", "SENHA1");
    ASSERT_TRUE(TTelaSenha::TelaSenha->loginConcluido()) << c.valor;
    EXPECT_EQ(TTelaSenha::TelaSenha->TempoOcioso1()->Active(), c.armado) << c.valor;
    if (c.armado) EXPECT_EQ(TTelaSenha::TelaSenha->TempoOcioso1()->TempoOcioso(), 50);
  }
}

TEST_F(Bloqueio, OciosidadePedeASenhaDoMesmoUsuario)
{
  TTelaSenha::setMilissegundosPorMinuto(10);
  executar("UPDATE CADUSUA SET TEMPOOCIOSO = 3 WHERE USUARIO = 'JOAO'");
  menu()->show();
  QApplication::setActiveWindow(menu());
  mostraLogin();
  entra("JOAO", "SENHA1");
  TTelaSenha* tela = TTelaSenha::TelaSenha;
  ASSERT_TRUE(tela->loginConcluido());
  ASSERT_TRUE(tela->TempoOcioso1()->Active());
  // Read before the lock so that the check at the end is relative: one wrong password adds exactly
  // one, whatever the counter held.
  const int falhasAntes = tela->tentativasFalhas();

  int exibicoes = 0;
  // Stands in for the modal display of dialogs. Both returns must have the same type for the
  // lambda to compile, hence the int() around the enumerator. Dialogs other than the login are
  // turned away.
  aoExibirDialogo([&](QDialog* d) {
    if (d != tela) return int(QDialog::Rejected);
    ++exibicoes;
    tela->show();
    tela->Timer1Timer();
    EXPECT_TRUE(tela->reloginOcioso());
    EXPECT_EQ(tela->Usuario()->text(), "JOAO");
    EXPECT_FALSE(tela->Usuario()->isEnabled());
    EXPECT_TRUE(tela->Senha()->isEnabled());
    EXPECT_TRUE(tela->Senha()->text().isEmpty());
    EXPECT_FALSE(tela->TempoOcioso1()->Active());
    tela->Senha()->setText("ERRADA");
    teste::clica(tela->BtOk());
    EXPECT_EQ(roteiro->ultimoTexto(), "Senha inválida!");
    EXPECT_FALSE(tela->loginConcluido());
    tela->Senha()->setText("SENHA1");
    teste::clica(tela->BtOk());
    return tela->result();
  });
  // The lock runs inside this call: the handler above types the wrong and then the right password
  // before it returns, so the results can be read straight away.
  tela->TempoOcioso1()->PTempoEsgotado();
  EXPECT_EQ(exibicoes, 1);
  EXPECT_TRUE(tela->loginConcluido());
  EXPECT_FALSE(tela->reloginOcioso());
  EXPECT_TRUE(tela->TempoOcioso1()->Active()) << "armed again";
  EXPECT_EQ(tela->tentativasFalhas(), falhasAntes + 1);
  EXPECT_EQ(UsuarioAtual, "JOAO");
  EXPECT_EQ(EmpresaAtual, "01");

  // While the login is already showing, the event does nothing.
  tela->show();
  tela->TempoOcioso1()->PTempoEsgotado();
  EXPECT_EQ(exibicoes, 1);
}

TEST_F(Bloqueio, OciosidadeComOProgramaEmSegundoPlanoFicaArmada)
{
  TTelaSenha::setMilissegundosPorMinuto(10);
  executar("UPDATE CADUSUA SET TEMPOOCIOSO = 3 WHERE USUARIO = 'JOAO'");
  mostraLogin();
  entra("JOAO", "SENHA1");
  TTelaSenha* tela = TTelaSenha::TelaSenha;
  ASSERT_TRUE(tela->loginConcluido());

  int exibicoes = 0;
  aoExibirDialogo([&](QDialog* d) {
    if (d != tela) return int(QDialog::Rejected);
    ++exibicoes;
    tela->show();
    tela->Timer1Timer();
    tela->Senha()->setText("SENHA1");
    teste::clica(tela->BtOk());
    return tela->result();
  });
  bool primeiroPlano = false;
  // The predicate captures the flag by reference, so changing primeiroPlano later changes its
  // answer without installing it again.
  TTelaSenha::setEmPrimeiroPlano([&] { return primeiroPlano; });

  // In the background the lock is not shown, and the detector stays armed.
  tela->TempoOcioso1()->PTempoEsgotado();
  EXPECT_EQ(exibicoes, 0);
  EXPECT_TRUE(tela->TempoOcioso1()->Active());
  EXPECT_TRUE(tela->TempoOcioso1()->timer()->isActive());
  // 3 idle minutes x 10 ms per minute.
  EXPECT_EQ(tela->TempoOcioso1()->timer()->interval(), 30);
  EXPECT_FALSE(tela->reloginOcioso()) << "nothing of the lock is left half done";
  EXPECT_TRUE(tela->loginConcluido());

  // Back in the foreground, the detector's own timer fires again and locks.
  primeiroPlano = true;
  // An upper bound, not a wait: the loop ends as soon as the lock has been shown, so the 30
  // seconds are spent only when it does not appear.
  QDeadlineTimer prazo(30000);
  while (exibicoes == 0 && !prazo.hasExpired()) QApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(exibicoes, 1);
  EXPECT_TRUE(tela->loginConcluido());
  EXPECT_TRUE(tela->TempoOcioso1()->Active()) << "armed again by the new login";
}

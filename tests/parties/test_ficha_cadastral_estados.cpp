// The "Ficha Cadastral" window opened from the customer register and walked
// through its operations with clicks and keys: after each step the
// operation, the buttons a user can press and the fields a user can fill.
#include "UCadClieTeste.h"
#include "UCliqueUsuario.h"
#include "core/controles/UCatalogoJanelas.h"
#include "parties/URegistroJanelasParties.h"
#include "parties/fichacadastral/UFFichaCadastral.h"
#include <QApplication>
#include <QTabWidget>
#include <functional>

namespace {

// Runs the window through one long sequence of user actions on a real database and compares its
// state after each. SetUp stores one customer with a file, and the test opens the window from the
// customer register. A table of steps then gives each action with the expected operation code,
// reachable buttons, reachable fields and messages. The steps depend on their order, since each
// starts from the state the previous one left.
class FichaCadastralEstados : public CadastroCliente {
protected:
  void SetUp() override
  {
    CadastroCliente::SetUp();
    executar("update or insert into ESTADOS (ESTADO) values ('SP') matching (ESTADO)");
    executar(teste::kSemGuardaParatlm);
    executar("delete from PARATLM");
    executar("insert into PARATLM (EXIBEFICHACADASTRALCLIENTE) values ('S')");
    // The code is stored with eight digits, while the test types just "31" and relies on the
    // windows to complete it.
    executar("insert into CLIENTE (CODCLIENTE, NOME, CGCCPF, PESSOA_FJ, ENDERECO, BAIRRO, ESTADO, CEP) values "
             "('00000031', 'ROSA AMARAL', '12345678909', 'F', 'RUA A', 'CENTRO', 'SP', '13045210')");
    executar("insert into FICHACADASTRAL (CODFICHA, CODCLIENTE, CGCCPFCLI, NOMECLI) values "
             "(1, '00000031', '12345678909', 'ROSA AMARAL')");
    // The form's printout is configured: the print destination opens
    // without the "not configured" notice.
    executar("insert into RELATORP (SISTEMA, OPCAOMENU, CONFIGLOCAL, TAMANHOFORM, LINHASCABECALHO, LINHASRODAPE) "
             "values ('PAG', 'FFichaCa', '*DEFAULT*', 66, 0, 0)");
    PRegistraJanelasParties();
  }
  void TearDown() override
  {
    // The window goes before the catalogue is emptied and the base fixture is taken down. If the
    // test already closed it, the pointer is null and the delete does nothing.
    delete fichaAberta();
    TCatalogoJanelas::PLimpa();
    CadastroCliente::TearDown();
  }
  static TFFichaCadastral* fichaAberta()
  {
    // Hidden top-level windows are listed too, so a result does not mean that the window is on
    // screen.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<TFFichaCadastral*>(w)) return f;
    return nullptr;
  }
  // Names among these that the user can reach: visible and enabled.
  static QStringList alcancaveis(QWidget* janela, const QStringList& nomes)
  {
    // The result keeps the order of nomes, and the expected lists must follow it. Widgets on a tab
    // page that is not showing count as unreachable, and a name that is not found is left out
    // silently.
    QStringList r;
    for (const QString& n : nomes) {
      auto* w = janela->findChild<QWidget*>(n);
      if (w && w->isVisible() && w->isEnabled()) r << n;
    }
    return r;
  }
};

// From the customer's "Ficha Cadastral" button: the customer's file shown
// and idle, then alteration, code entry, inclusion, search with a pick,
// deletion answered No, deletion asking the code, and Esc closing it.
TEST_F(FichaCadastralEstados, EstadosPeloUsuario)
{
  abreClie();
  bt("BtCons")->click();
  digita("31");
  tecla(Qt::Key_Return, "\r");
  processa();
  ASSERT_TRUE(teste::clica(u()->BtFichaCadastral));
  processa();
  // The QPointer turns null when the window is destroyed, so later steps can test it without
  // touching a deleted object.
  QPointer<TFFichaCadastral> f = fichaAberta();
  ASSERT_TRUE(f);
  mostra(f);
  // Discards the messages of the opening, so the first step compares only its own.
  novasMensagens();

  // A failed ASSERT leaves just this lambda; the step's checks still run afterwards.
  auto clica = [&f](const char* nome) { ASSERT_TRUE(teste::clica(f, QString::fromLatin1(nome))); };
  auto teclaNaFicha = [this, &f](int k) {
    // Keys go to the focused widget, as for a real user, or to the window itself when the focus is
    // elsewhere.
    QWidget* alvo = QApplication::focusWidget();
    teclaEm(alvo && f->isAncestorOf(alvo) ? alvo : f.data(), k, k == Qt::Key_Return ? QStringLiteral("\r") : QString());
  };
  const QStringList botoes{"BtInc", "BtAlt", "BtExc", "Pesquisar", "btOk", "btCancel", "btnImprimiFicha",
                           "BtSair", "AntPasso", "ProxPasso", "BtIniciaPesq", "Voltar"};
  const QStringList campos{"CodCliente", "PesqCliente", "NOMECLI", "CGCCPFCLI", "TELEFONECLI", "EdtPesq", "GradePesquisa"};
  // Idle on the first page: the next page can be reached and the previous one cannot. Steps that
  // expect this list after a cancel therefore also check the return to the first page.
  const QStringList ociosa{"BtInc", "BtAlt", "BtExc", "Pesquisar", "btnImprimiFicha", "BtSair", "ProxPasso"};
  const QStringList editando{"btOk", "btCancel", "BtSair", "ProxPasso"};

  struct Passo {
    const char* descricao;
    std::function<void()> faz;
    QString operacao;
    QStringList botoes;
    QStringList campos;
    QStringList mensagens;
  };
  const Passo passos[] = {
    {"aberta pelo cliente", [] {}, "", ociosa, {"CodCliente"}, {}},
    {"Alteração da ficha mostrada", [&] { clica("BtAlt"); }, "A", editando,
     {"CodCliente", "NOMECLI", "CGCCPFCLI", "TELEFONECLI"}, {}},
    {"próxima página", [&] { clica("ProxPasso"); }, "A", {"btOk", "btCancel", "BtSair", "AntPasso", "ProxPasso"},
     {"CodCliente"}, {}},
    {"Cancelar", [&] { clica("btCancel"); }, "", ociosa, {"CodCliente"}, {}},
    {"F3 sem ficha: pede o código", [&] { teclaNaFicha(Qt::Key_F3); }, "A", editando, {"PesqCliente"}, {}},
    {"código sem ficha", [&] {
       // No customer has code 77, so the window keeps asking for the code and the next step can
       // type another.
       digita("77");
       teclaNaFicha(Qt::Key_Return);
     }, "A", editando, {"PesqCliente"}, {"Cliente não Cadastrado"}},
    {"código com ficha", [&] {
       digita("31");
       teclaNaFicha(Qt::Key_Return);
     }, "A", editando, {"CodCliente", "NOMECLI", "CGCCPFCLI", "TELEFONECLI"}, {}},
    {"Esc cancela", [&] { teclaNaFicha(Qt::Key_Escape); }, "", ociosa, {"CodCliente"}, {}},
    {"F2 inclusão", [&] { teclaNaFicha(Qt::Key_F2); }, "I", editando,
     {"CodCliente", "NOMECLI", "CGCCPFCLI", "TELEFONECLI"}, {}},
    {"OK grava e começa outra inclusão", [&] {
       // This is the one step that adds a file. The window then stays in inclusion, so the next
       // step needs Esc to become idle again.
       f->findChild<QLineEdit*>("NOMECLI")->setText("ANA");
       f->findChild<QLineEdit*>("CGCCPFCLI")->setText("11144477735");
       clica("btOk");
     }, "I", {"btOk", "btCancel", "BtSair", "AntPasso", "ProxPasso"},
     {"CodCliente", "NOMECLI", "CGCCPFCLI", "TELEFONECLI"}, {}},
    {"Esc cancela a inclusão", [&] { teclaNaFicha(Qt::Key_Escape); }, "", ociosa, {"CodCliente"}, {}},
    {"F8 pesquisa", [&] { teclaNaFicha(Qt::Key_F8); }, "P", {"btnImprimiFicha", "BtIniciaPesq", "Voltar"},
     {"EdtPesq", "GradePesquisa"}, {}},
    {"Localizar sem texto", [&] { clica("BtIniciaPesq"); }, "P", {"btnImprimiFicha", "BtIniciaPesq", "Voltar"},
     {"EdtPesq", "GradePesquisa"}, {}},
    {"Enter na grade escolhe a ficha", [&] { teclaNaFicha(Qt::Key_Return); }, "P",
     {"BtAlt", "BtExc", "Pesquisar", "btCancel", "btnImprimiFicha", "BtSair", "ProxPasso"}, {"CodCliente"}, {}},
    {"F4 exclui a ficha escolhida, respondido Não", [&] {
       // The answer is set before the key because the question appears while the key is being
       // handled. With No, the chosen file must survive, which the count after the loop confirms.
       mensagens->responder(false);
       teclaNaFicha(Qt::Key_F4);
     }, "", ociosa, {"CodCliente"}, {"Confirma a exclusão?"}},
    {"F4 sem ficha: pede o código", [&] { teclaNaFicha(Qt::Key_F4); }, "E", editando, {"PesqCliente"}, {}},
    {"Esc cancela a exclusão", [&] { teclaNaFicha(Qt::Key_Escape); }, "", ociosa, {"CodCliente"}, {}},
  };
  for (const Passo& p : passos) {
    SCOPED_TRACE(p.descricao);
    p.faz();
    processa();
    // Stops the test if a step destroyed the window, since the checks below use it.
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Operacao(), p.operacao);
    EXPECT_EQ(alcancaveis(f, botoes), p.botoes);
    EXPECT_EQ(alcancaveis(f, campos), p.campos);
    EXPECT_EQ(novasMensagens(), p.mensagens);
  }
  // The file from SetUp plus the one saved for ANA; the cancelled inclusions and deletions changed
  // nothing.
  EXPECT_EQ(contagem("select count(*) from FICHACADASTRAL"), 2);
  // Idle, Esc closes the window.
  teclaNaFicha(Qt::Key_Escape);
  processa();
  // Processing events does not by itself guarantee deferred deletions, so they are delivered here.
  // The check then accepts either a destroyed window or a hidden one.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(f && f->isVisible());
}

} // namespace

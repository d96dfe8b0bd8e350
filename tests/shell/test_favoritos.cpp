// The favourite menu built from MEUMENU after a login, its configuration
// window, and the ordering of the menus by CADUSUA.ORDENAMENU.
#include "UApoioShell.h"
#include "UCliqueUsuario.h"
#include "../payables/UEstadoControles.h"
#include "shell/favoritos/UFrmConfiguraMeuMenu.h"
#include "shell/favoritos/UMeuMenu.h"
#include "shell/login/UTelaSenha.h"
#include "shell/principal/UItemMenu.h"
#include "shell/principal/UJanelasPrincipal.h"
#include "shell/principal/UMenuPrin.h"
#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest/QTest>

namespace {
// Stores favourites for a user and reads menu captions back, so the tests can compare what MEUMENU
// holds with what the menu bar shows after a login.
class Favoritos : public TesteShell {
protected:
  // Stores one favourite, with the system fixed to PAG. The menu is built at login, so the tests
  // call this before entra.
  void favorito(const QString& usuario, const QString& opcao, const QString& extenso)
  {
    executar(QString("INSERT INTO MEUMENU (USUARIO, SISTEMAC, OPCAOMENU, EXTENSO) VALUES ('%1', 'PAG', '%2', '%3')")
               .arg(usuario, opcao, extenso));
  }
  // Lists the captions in menu order; a separator comes back as "-", so it takes up a position
  // too.
  QStringList legendas(const QObject* pai)
  {
    QStringList r;
    for (QAction* a : FSubItens(pai)) r << FLegendaItem(a);
    return r;
  }
};
} // namespace

TEST_F(Favoritos, MeuMenuComOsFavoritosDoUsuario)
{
  PRegistraJanelasPrincipal();
  registraJanela("FCoAPAna");
  favorito("ADMIN", "COCAPAN", "Analítico");
  favorito("ADMIN", "ATUALBD", "Atualiza Base de Dados");
  favorito("ADMIN", "CDFORN", "Fornecedor");
  // No menu item answers to this option, so the row must be skipped without disturbing the others.
  // The next row belongs to another user and must not appear for ADMIN.
  favorito("ADMIN", "XPTO", "Item que não existe mais");
  favorito("JOAO", "COPAGAS", "Contas Pagas");
  mostraLogin();
  entra("ADMIN", "TESTE");
  QMenuBar* barra = menu()->MainMenu1();
  QAction* meu = FItemMeuMenu(barra);
  ASSERT_TRUE(meu);
  EXPECT_EQ(barra->actions().first(), meu);
  EXPECT_EQ(FHintItem(meu), "MeuMeu");
  EXPECT_EQ(FTagItem(meu), -1);
  // Configuração and the separator take positions 0 and 1, so favourites start at index 2:
  // itens[2] is Analítico and itens[4] is Fornecedor.
  EXPECT_EQ(legendas(meu), QStringList({"Configuração", "-", "Analítico", "Atualiza Base de Dados", "Fornecedor"}));
  const QList<QAction*> itens = FSubItens(meu);
  EXPECT_EQ(FHintItem(itens[2]), "FCoAPAna");
  EXPECT_TRUE(itens[2]->isEnabled());
  EXPECT_FALSE(itens[4]->isEnabled()) << "its item is disabled";
  // Triggering the favourite must open the same window as the menu item it stands for.
  itens[2]->trigger();
  EXPECT_TRUE(menu()->FJanelaAberta("FCoAPAna"));

  // A second login rebuilds it for the new user.
  mostraLogin();
  entra("JOAO", "SENHA1");
  // Looked up again instead of reusing meu, because the login rebuilds the menu and the earlier
  // action may be gone.
  ASSERT_EQ(FItemMeuMenu(barra), barra->actions().first());
  EXPECT_EQ(legendas(FItemMeuMenu(barra)), QStringList({"Configuração", "-", "Contas Pagas"}));
  // Counts the favourite menus on the bar; a rebuild that left the previous user's menu behind
  // would give 2.
  int quantos = 0;
  for (QAction* a : barra->actions()) quantos += FLegendaItem(a) == "M&eu Menu";
  EXPECT_EQ(quantos, 1);
}

TEST_F(Favoritos, JanelaDeConfiguracaoGravaEReconstroi)
{
  mostraLogin();
  entra("ADMIN", "TESTE");
  QMenuBar* barra = menu()->MainMenu1();
  // The handler is set before the trigger below because it plays the user while the dialog is up;
  // its return value is the dialog's result.
  aoExibirDialogo([&](QDialog* d) {
    auto* j = qobject_cast<TfrmConfiguraMeuMenu*>(d);
    if (!j) return int(QDialog::Rejected);
    EXPECT_EQ(j->windowTitle(), "Opção de Menu");
    const auto achados = j->OpcaoMenu()->findItems("Consultas->Contas a Pagar->Analítico", Qt::MatchExactly);
    EXPECT_EQ(achados.size(), 1);
    // Leaves early because the check above does not stop the code and achados[0] needs an element.
    // An ASSERT cannot be used here, since it returns void and this lambda returns an int.
    if (achados.isEmpty()) return int(QDialog::Rejected);
    achados[0]->setCheckState(Qt::Checked);
    j->findChild<QCheckBox*>("ChkOrdenarMenus")->click();
    EXPECT_EQ(roteiro->ultimoTexto(), "Somente a partir do próximo acesso ao sistema os menus serão organizados.");
    j->findChild<QPushButton*>("BtOk")->click();
    return j->result();
  });
  FSubItens(FItemMeuMenu(barra))[0]->trigger();
  // The window lists the full path, but EXTENSO receives only its last part, Analítico.
  EXPECT_EQ(valor("SELECT EXTENSO FROM MEUMENU WHERE USUARIO = 'ADMIN' AND SISTEMAC = 'PAG' AND OPCAOMENU = 'COCAPAN'")
              .toString(),
            "Analítico");
  EXPECT_EQ(valor("SELECT ORDENAMENU FROM CADUSUA WHERE USUARIO = 'ADMIN'").toString(), "S");
  // The favourite appears right after OK, without a new login; mid(2) skips Configuração and the
  // separator.
  EXPECT_EQ(legendas(FItemMeuMenu(barra)).mid(2), QStringList({"Analítico"}));

  // Leaving without OK and refusing to save drops the change and keeps the menu.
  roteiro->responder(false);
  aoExibirDialogo([&](QDialog* d) {
    auto* j = qobject_cast<TfrmConfiguraMeuMenu*>(d);
    if (!j) return int(QDialog::Rejected);
    j->findChild<QPushButton*>("BtDesmarcar")->click();
    j->findChild<QPushButton*>("BtSair")->click();
    return j->result();
  });
  FSubItens(FItemMeuMenu(barra))[0]->trigger();
  EXPECT_EQ(roteiro->ultimoTexto(), "Deseja salvar as alterações?");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM MEUMENU WHERE USUARIO = 'ADMIN'").toInt(), 1);
  EXPECT_EQ(legendas(FItemMeuMenu(barra)).mid(2), QStringList({"Analítico"}));
}

TEST_F(Favoritos, OrdenacaoDosMenusEVoltaAOrdemDesenhada)
{
  // One user has sorting on and the other off, so the second login must undo the order left by the
  // first.
  executar("UPDATE CADUSUA SET ORDENAMENU = 'S' WHERE USUARIO = 'ADMIN'");
  executar("UPDATE CADUSUA SET ORDENAMENU = 'N' WHERE USUARIO = 'JOAO'");
  QMenuBar* barra = menu()->MainMenu1();
  QAction* cadastros = menu()->item("MCadastr");
  ASSERT_TRUE(cadastros);
  // Read before any login, while the items are still in their drawn order; both later comparisons
  // depend on it.
  const QStringList desenhados = legendas(cadastros);
  ASSERT_EQ(desenhados.first(), "&Fornecedor");

  mostraLogin();
  entra("ADMIN", "TESTE");
  QStringList topo;
  for (QAction* a : barra->actions()) topo << a->text();
  // The top level is not alphabetical even for a user with sorting on: Consultas comes before
  // Cadastros. Only the items inside the menus are sorted.
  EXPECT_EQ(topo, QStringList({"M&eu Menu", "&Consultas", "C&adastros", "&Relatórios", "&Movimentos", "&Utilitários"}));
  QStringList ordenados = desenhados;
  // The & that marks the shortcut letter is removed before comparing, or it would count as a
  // character and move the caption. The stable sort keeps equal captions in their drawn order.
  std::stable_sort(ordenados.begin(), ordenados.end(), [](const QString& a, const QString& b) {
    return QString(a).remove('&').compare(QString(b).remove('&'), Qt::CaseInsensitive) < 0;
  });
  EXPECT_EQ(legendas(cadastros), ordenados);
  // Makes sure the drawn order was not already alphabetical, in which case the check above would
  // prove nothing.
  EXPECT_NE(legendas(cadastros), desenhados);

  mostraLogin();
  entra("JOAO", "SENHA1");
  EXPECT_EQ(legendas(cadastros), desenhados);
  EXPECT_EQ(barra->actions().first(), FItemMeuMenu(barra));
}

// The configuration window opened from "Configuração" of "M&eu Menu",
// followed through a user's steps: every control in use throughout, the lines
// checked after each step, the ordering box, and what closing keeps.
TEST_F(Favoritos, EstadosPeloUsuario)
{
  // Stored before the login so that the window opens with one line already checked, which is the
  // state Cancelar has to return to.
  favorito("ADMIN", "COCAPAN", "Analítico");
  mostraLogin();
  entra("ADMIN", "TESTE");
  QMenuBar* barra = menu()->MainMenu1();
  const QStringList nomes = {"LbCabecalho", "OpcaoMenu", "ChkOrdenarMenus", "BtDesmarcar", "BtOk", "BtCancelar", "BtSair"};
  QStringList todosEmUso;
  for (const QString& n : nomes) todosEmUso << n + ":H";
  using TPasso = std::function<void(TfrmConfiguraMeuMenu*)>;
  // Builds a step that runs later, from the table loop, so the name is captured by value; the same
  // holds for marcaLinha.
  const auto clica = [](const char* nome) {
    return [nome](TfrmConfiguraMeuMenu* j) { teste::clica(j, nome); };
  };
  const auto marcaLinha = [](const char* caminho) {
    return [caminho](TfrmConfiguraMeuMenu* j) {
      const auto achados = j->OpcaoMenu()->findItems(caminho, Qt::MatchExactly);
      ASSERT_EQ(achados.size(), 1) << caminho;
      achados[0]->setCheckState(Qt::Checked);
    };
  };
  const auto marcadas = [](TfrmConfiguraMeuMenu* j) {
    QStringList r;
    for (int i = 0; i < j->OpcaoMenu()->count(); ++i)
      if (j->OpcaoMenu()->item(i)->checkState() == Qt::Checked) r << j->OpcaoMenu()->item(i)->text();
    return r;
  };
  const QString analitico = "Consultas->Contas a Pagar->Analítico", pagas = "Consultas->Contas Pagas";
  // The steps run in order on one open window, each starting from the state the previous one left.
  // Cancelar, for example, follows a cleared list and must bring back only Analítico, since Contas
  // Pagas was checked but never saved. Ticking the ordering box gives a notice and unticking it
  // gives none.
  const struct {
    const char* caso;
    TPasso acao;
    QStringList marcadas;
    bool ordenar;
    QStringList mensagens;
  } passos[] = {
    {"ao abrir", [](TfrmConfiguraMeuMenu*) {}, {analitico}, false, {}},
    {"linha marcada", marcaLinha("Consultas->Contas Pagas"), {analitico, pagas}, false, {}},
    {"desmarcar todas", clica("BtDesmarcar"), {}, false, {}},
    {"cancelar volta ao gravado", clica("BtCancelar"), {analitico}, false, {}},
    {"ordenar menus", clica("ChkOrdenarMenus"), {analitico}, true,
     {"Somente a partir do próximo acesso ao sistema os menus serão organizados."}},
    {"desmarcar a ordem nao avisa", clica("ChkOrdenarMenus"), {analitico}, false, {}},
    {"outra linha", marcaLinha("Consultas->Contas Pagas"), {analitico, pagas}, false, {}},
  };
  // Shows that the handler met the right window; otherwise the test could pass without running any
  // of the checks inside it.
  bool aberta = false;
  aoExibirDialogo([&](QDialog* d) {
    auto* j = qobject_cast<TfrmConfiguraMeuMenu*>(d);
    if (!j) return int(QDialog::Rejected);
    aberta = true;
    j->show();
    EXPECT_EQ(j->windowTitle(), "Opção de Menu");
    // Discards the messages gathered so far, so that each step is compared only with its own.
    novasMensagens();
    for (const auto& p : passos) {
      SCOPED_TRACE(p.caso);
      p.acao(j);
      EXPECT_EQ(teste::estadoControles(j, nomes), todosEmUso);
      EXPECT_EQ(marcadas(j), p.marcadas);
      EXPECT_EQ(j->findChild<QCheckBox*>("ChkOrdenarMenus")->isChecked(), p.ordenar);
      EXPECT_EQ(novasMensagens(), p.mensagens);
    }
    // Esc with a favourite changed asks; Yes keeps it.
    roteiro->responder(true);
    QTest::keyClick(j, Qt::Key_Escape);
    EXPECT_EQ(novasMensagens(), QStringList({"Deseja salvar as alterações?"}));
    EXPECT_FALSE(j->isVisible());
    return j->result();
  });
  QAction* configuracao = FSubItens(FItemMeuMenu(barra))[0];
  ASSERT_TRUE(configuracao->isVisible() && configuracao->isEnabled());
  configuracao->trigger();
  ASSERT_TRUE(aberta);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM MEUMENU WHERE USUARIO = 'ADMIN' AND OPCAOMENU = 'COPAGAS'").toInt(), 1);
  // The box was ticked and then unticked before closing, so N is what must be stored.
  EXPECT_EQ(valor("SELECT ORDENAMENU FROM CADUSUA WHERE USUARIO = 'ADMIN'").toString(), "N");
  EXPECT_EQ(legendas(FItemMeuMenu(barra)).mid(2), QStringList({"Analítico", "Contas Pagas"}));
}

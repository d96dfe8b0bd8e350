/*
 * Builds a favourites menu at the front of the menu bar and sorts the sub-menus by caption or puts
 * them back. A favourite is a new action that passes its click on to the original item, found by
 * object name among the leaves of the bar. The sorting relies on a process-wide record of the
 * order, taken before the first sort, which later calls use to restore it. QPointer guards both
 * the record and the click handlers, because menus and actions can be destroyed while these still
 * exist.
 */
#include "shell/favoritos/UMeuMenu.h"
#include "shell/favoritos/UFrmConfiguraMeuMenu.h"
#include "shell/principal/UItemMenu.h"

#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBanco.h"
#include "core/controles/UExecutorModal.h"
#include "core/funcoes/UVariaveisGlobais.h"

#include <QAction>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <algorithm>

namespace {
const QString kMeuMenu = QStringLiteral("M&eu Menu");

bool ehMeuMenu(const QAction* a)
{
  const QString legenda = FLegendaItem(a);
  return legenda == QLatin1String("Meu Menu") || legenda == kMeuMenu;
}

void folhas(const QObject* pai, const QString& caminho, QList<TFolhaMenu>& lista)
{
  // Walks depth first and lengthens the path on the way down: inside "Consultas" the prefix is
  // "Consultas->", so a leaf "Contas" is listed as "Consultas->Contas". An invisible sub-menu
  // drops out with everything below it.
  for (QAction* a : FSubItens(pai)) {
    if (a->isSeparator() || ehMeuMenu(a) || !a->isVisible()) continue;
    const QString texto = caminho + FLegendaSemAtalho(a);
    if (FTemSubItens(a)) folhas(a, texto + QStringLiteral("->"), lista);
    else lista << TFolhaMenu{a, texto};
  }
}

// The designed order: per parent (bar or sub-menu), its items in order.
struct TOrdemGravada {
  bool gravada = false;
  // A widget or action destroyed after the recording turns into a null pointer here, which the
  // restoring loop skips.
  QList<QPair<QPointer<QWidget>, QList<QPointer<QAction>>>> niveis;
};
TOrdemGravada& ordem()
{
  static TOrdemGravada o;
  return o;
}

void gravaOrdem(QWidget* pai)
{
  QList<QPointer<QAction>> itens;
  for (QAction* a : pai->actions()) {
    // Sub-menus are recorded before the level that holds them; the order of the levels does not
    // matter, since each is restored by itself.
    if (a->menu()) gravaOrdem(a->menu());
    itens << a;
  }
  ordem().niveis.append({QPointer<QWidget>(pai), itens});
}

// Puts the actions of a menu or bar in the given order.
void reordena(QWidget* pai, const QList<QAction*>& nova)
{
  if (pai->actions() == nova) return;
  // addAction appends, so all actions are taken out before they go back in sequence. The new list
  // must hold every action of the widget: one left out would stay in front of the others.
  for (QAction* a : nova) pai->removeAction(a);
  for (QAction* a : nova) pai->addAction(a);
}

void ordenaNivel(QWidget* pai)
{
  QList<QAction*> itens = pai->actions();
  for (QAction* a : itens)
    if (a->menu()) ordenaNivel(a->menu());
  // The stable sort keeps items with equal captions in their present order, so repeated sorting
  // does not shuffle them.
  std::stable_sort(itens.begin(), itens.end(), [](QAction* x, QAction* y) {
    return FLegendaSemAtalho(x).compare(FLegendaSemAtalho(y), Qt::CaseInsensitive) < 0;
  });
  reordena(pai, itens);
}
} // namespace

QList<TFolhaMenu> FListaFolhasMenu(const QObject* raiz)
{
  QList<TFolhaMenu> lista;
  folhas(raiz, QString(), lista);
  return lista;
}

QAction* FItemMeuMenu(const QMenuBar* menu)
{
  const QList<QAction*> itens = menu->actions();
  // Looks at the first action only and compares the caption with its ampersand, so a menu moved
  // elsewhere on the bar is not found.
  return !itens.isEmpty() && FLegendaItem(itens.first()) == kMeuMenu ? itens.first() : nullptr;
}

void PMontaMeuMenu(QMenuBar* menu, TConexaoBanco* conexao, const QString& usuario, const QString& sistema)
{
  if (QAction* antigo = FItemMeuMenu(menu)) {
    QMenu* sub = antigo->menu();
    menu->removeAction(antigo);
    // The rebuild can be started by a click on an action inside this very menu, so its deletion
    // waits until control is back in the event loop.
    if (sub) sub->deleteLater();
  }
  const QList<TFolhaMenu> lista = FListaFolhasMenu(menu);

  auto* meu = new QMenu(kMeuMenu, menu);
  meu->setObjectName(QStringLiteral("MeuMenu"));
  QAction* raiz = meu->menuAction();
  PDefineHintItem(raiz, QStringLiteral("MeuMeu"));
  PDefineTagItem(raiz, -1);
  const QList<QAction*> atuais = menu->actions();
  menu->insertMenu(atuais.isEmpty() ? nullptr : atuais.first(), meu);

  QAction* configuracao = meu->addAction(QStringLiteral("Configuração"));
  PDefineHintItem(configuracao, QStringLiteral("Configuracao"));
  PDefineTagItem(configuracao, -1);
  QPointer<QMenuBar> barra(menu);
  // The bar is the context object, so the connection ends with it.
  QObject::connect(configuracao, &QAction::triggered, menu, [barra, conexao] {
    if (barra) MeuMenuConfiguracaoClick(barra, conexao);
  });
  QAction* separador = meu->addSeparator();
  PDefineHintItem(separador, QStringLiteral("-"));
  PDefineTagItem(separador, -1);

  TConsulta q(conexao);
  q.setSQL(QStringLiteral("Select * from MeuMenu           Where Usuario   =:PUsuario      And SistemaC  =:PSistema  ") +
           QStringLiteral(" Order By Extenso              "));
  // Must be cut and capitalised as the configuration window does when it stores the rows.
  q.ParamByName(QStringLiteral("PUsuario")).setAsString(usuario.left(10).toUpper());
  q.ParamByName(QStringLiteral("PSistema")).setAsString(sistema.left(10).toUpper());
  q.Open();
  for (q.First(); !q.Eof(); q.Next()) {
    const QString opcao = q.FieldByName(QStringLiteral("OPCAOMENU")).AsString().trimmed();
    for (const TFolhaMenu& f : lista) {
      if (f.item->objectName().toUpper() != opcao) continue;
      QAction* fav = meu->addAction(q.FieldByName(QStringLiteral("EXTENSO")).AsString().trimmed());
      PDefineHintItem(fav, FHintItem(f.item));
      PDefineTagItem(fav, -1);
      // Copies the state at building time; later changes of the original are caught by the check
      // at the click.
      fav->setEnabled(f.item->isEnabled());
      QPointer<QAction> alvo(f.item);
      QObject::connect(fav, &QAction::triggered, menu, [alvo] {
        if (alvo && alvo->isEnabled()) alvo->trigger();
      });
    }
  }
}

void MeuMenuConfiguracaoClick(QMenuBar* menu, TConexaoBanco* conexao)
{
  // The window lives on this stack frame, which lets its answer about rebuilding be read after it
  // has closed.
  TfrmConfiguraMeuMenu janela(UsuarioAtual, SistemaAtual, menu, conexao, menu->window());
  TExecutorModal::FExecuta(&janela);
  if (janela.FReconstruirMenu()) PMontaMeuMenu(menu, conexao, UsuarioAtual, SistemaAtual);
}

void POrdenaMenu(QMenuBar* menu, TConexaoBanco* conexao, const QString& usuario)
{
  // The record has to be taken before anything is sorted, otherwise the sorted order would count
  // as the original. It is taken even when the column checked below is absent.
  if (!ordem().gravada) {
    ordem().niveis.clear();
    gravaOrdem(menu);
    ordem().gravada = true;
  }
  if (!FExisteCampo(conexao, QStringLiteral("CADUSUA"), QStringLiteral("ORDENAMENU"))) return;
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("Select OrdenaMenu From CadUsua Where Usuario = :PUsuario"));
  q.ParamByName(QStringLiteral("PUsuario")).setAsString(usuario);
  q.Open();
  const bool ordenar = !q.IsEmpty() && q.FieldByName(QStringLiteral("ORDENAMENU")).AsString().trimmed() == QLatin1String("S");

  if (!ordenar) {
    // Each recorded item back in its recorded place; items made later keep theirs after them.
    for (const auto& [pai, itens] : ordem().niveis) {
      if (!pai) continue;
      QList<QAction*> nova;
      // Leaves out actions that were destroyed or no longer belong to this parent.
      for (const QPointer<QAction>& a : itens)
        if (a && pai->actions().contains(a.data())) nova << a.data();
      QList<QAction*> depois;
      for (QAction* a : pai->actions())
        if (!nova.contains(a)) depois << a;
      // The favourite menu stays first on the bar.
      if (pai == menu) {
        // A rebuilt favourite menu is a new action unknown to the record, so it turns up among the
        // later items and is moved from there to the front.
        if (QAction* meu = FItemMeuMenu(menu); meu && depois.removeOne(meu)) nova.prepend(meu);
      }
      // With A, B, C recorded and C, A, X, B present, nova is A, B, C and depois is X, which gives
      // A, B, C, X.
      reordena(pai, nova + depois);
    }
    return;
  }
  // Only the levels below the top are sorted; the bar keeps its order.
  for (QAction* a : menu->actions())
    if (a->menu()) ordenaNivel(a->menu());
}

void PEsqueceOrdemMenu()
{
  ordem().gravada = false;
  ordem().niveis.clear();
}

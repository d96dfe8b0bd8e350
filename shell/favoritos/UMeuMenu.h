#pragma once
// The user's favourite menu "M&eu Menu" (first item of the menu bar, rebuilt
// after every login from table MEUMENU) and the ordering of the menus by
// CADUSUA.ORDENAMENU ("S": every level below the top sorted by caption).
#include <QList>
#include <QString>

class QAction;
class QMenuBar;
class QObject;
class TConexaoBanco;

// One selectable leaf of the menu and its path ("Consultas->Contas a Pagar->Analítico").
struct TFolhaMenu {
  QAction* item = nullptr;
  QString caminho;
};

// The leaves of the menu in menu order, leaving out separators, invisible
// items and the favourite menu itself.
QList<TFolhaMenu> FListaFolhasMenu(const QObject* raiz);

// Removes the favourite menu, then builds it again at position 0:
// "Configuração" (opens the configuration window), a separator, and one item
// per MEUMENU row of the user and module whose item still exists, in the
// order of the captions (EXTENSO), each with the item's hint, action and
// current enabled state.
void PMontaMeuMenu(QMenuBar* menu, TConexaoBanco* conexao, const QString& usuario, const QString& sistema);
// "Configuração": the configuration window for the logged user and module;
// the favourite menu is rebuilt after it unless its changes were dropped.
void MeuMenuConfiguracaoClick(QMenuBar* menu, TConexaoBanco* conexao);
// The favourite menu of the bar; none while it was not built.
QAction* FItemMeuMenu(const QMenuBar* menu);

// Applies the user's ORDENAMENU; the first call of the process records the
// designed order that "N" restores.
void POrdenaMenu(QMenuBar* menu, TConexaoBanco* conexao, const QString& usuario);
// Forgets the recorded order (tests build new main windows).
void PEsqueceOrdemMenu();

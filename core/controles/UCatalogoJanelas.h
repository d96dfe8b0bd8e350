#pragma once
// The windows the main menu can open, by the rights key of their menu item
// (the item's component name, e.g. "FCadMoeda"). Each library that builds
// windows registers a factory for each of its keys when the program starts;
// a menu item whose key has no factory stays disabled.
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

class TCatalogoJanelas {
public:
  TCatalogoJanelas() = delete;
  using Fabrica = std::function<QWidget*(QWidget* pai)>;

  // Registers (or replaces) the factory of a key; keys are compared ignoring case.
  static void registrar(const QString& chave, Fabrica fabrica);
  static bool existe(const QString& chave);
  // A new window for the key, or nullptr when the key has no factory.
  static QWidget* criar(const QString& chave, QWidget* pai);
  // Every registered key, upper case, sorted.
  static QStringList chaves();
  // Opens the window of a key the way the main window does (as an MDI child,
  // or the one already open brought forward); the main window registers how
  // while it exists. Without it the window is created and shown on its own.
  // Returns the window, or nullptr when the key has no factory.
  static void setAbridor(std::function<QWidget*(const QString& chave)> abridor);
  static QWidget* abrir(const QString& chave);
  // Forgets every factory and the opener (tests).
  static void PLimpa();
};

#pragma once
// Each control of a window as the user finds it: ":H" shown and enabled,
// ":D" shown and disabled, ":O" not shown (":?" when the window has none of
// that name), for tables of expected states.
#include <QString>
#include <QStringList>
#include <QWidget>
#include <initializer_list>
#include <utility>

namespace teste {

inline QStringList estadoControles(const QWidget* janela, const QStringList& nomes)
{
  QStringList r;
  for (const QString& n : nomes) {
    const QWidget* c = janela->findChild<QWidget*>(n);
    r << n + (!c ? QStringLiteral(":?") : !c->isVisible() ? QStringLiteral(":O") : c->isEnabled() ? QStringLiteral(":H")
                                                                                                   : QStringLiteral(":D"));
  }
  return r;
}

// The names of each group with the state given for the group, in order.
inline QStringList estadoEsperado(std::initializer_list<std::pair<QStringList, const char*>> grupos)
{
  QStringList r;
  for (const auto& [nomes, sufixo] : grupos)
    for (const QString& n : nomes) r << n + QLatin1String(sufixo);
  return r;
}

}  // namespace teste

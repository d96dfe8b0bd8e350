#include "core/controles/UCatalogoJanelas.h"

#include <QMap>
#include <QStringList>

namespace {
QMap<QString, TCatalogoJanelas::Fabrica>& fabricas() {
  static QMap<QString, TCatalogoJanelas::Fabrica> mapa;
  return mapa;
}
} // namespace

void TCatalogoJanelas::registrar(const QString& chave, Fabrica fabrica) {
  fabricas().insert(chave.trimmed().toUpper(), std::move(fabrica));
}

bool TCatalogoJanelas::existe(const QString& chave) {
  return fabricas().contains(chave.trimmed().toUpper());
}

QWidget* TCatalogoJanelas::criar(const QString& chave, QWidget* pai) {
  const auto it = fabricas().constFind(chave.trimmed().toUpper());
  if (it == fabricas().constEnd() || !*it) return nullptr;
  return (*it)(pai);
}

QStringList TCatalogoJanelas::chaves() {
  return fabricas().keys(); // QMap keeps them sorted
}

void TCatalogoJanelas::PLimpa() { fabricas().clear(); }

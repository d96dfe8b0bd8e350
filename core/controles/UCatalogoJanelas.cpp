#include "core/controles/UCatalogoJanelas.h"

#include <QMap>
#include <QWidget>
#include <QStringList>

namespace {
QMap<QString, TCatalogoJanelas::Fabrica>& fabricas() {
  static QMap<QString, TCatalogoJanelas::Fabrica> mapa;
  return mapa;
}
std::function<QWidget*(const QString&)>& abridorJanelas() {
  static std::function<QWidget*(const QString&)> abridor;
  return abridor;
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

void TCatalogoJanelas::setAbridor(std::function<QWidget*(const QString&)> abridor) {
  abridorJanelas() = std::move(abridor);
}

QWidget* TCatalogoJanelas::abrir(const QString& chave) {
  if (const auto& abridor = abridorJanelas()) return abridor(chave);
  QWidget* janela = criar(chave, nullptr);
  if (janela) {
    janela->show();
    janela->raise();
    janela->activateWindow();
  }
  return janela;
}

void TCatalogoJanelas::PLimpa() {
  fabricas().clear();
  abridorJanelas() = nullptr;
}

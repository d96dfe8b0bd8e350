#include "UCliqueUsuario.h"

#include <QAbstractButton>
#include <QWidget>
#include <gtest/gtest.h>

namespace teste {

namespace {
QString nomeDe(const QAbstractButton* b)
{
  QString n = b->objectName();
  if (n.isEmpty()) n = b->text();
  if (const QWidget* j = b->window()) n += QStringLiteral(" (") + j->windowTitle() + QLatin1Char(')');
  return n;
}
}  // namespace

bool podeClicar(const QAbstractButton* botao) { return botao && botao->isVisible() && botao->isEnabled(); }

bool clica(QAbstractButton* botao)
{
  if (!botao) {
    ADD_FAILURE() << "botão inexistente";
    return false;
  }
  if (!botao->isVisible()) {
    ADD_FAILURE() << "botão " << nomeDe(botao).toStdString() << " não está visível";
    return false;
  }
  if (!botao->isEnabled()) {
    ADD_FAILURE() << "botão " << nomeDe(botao).toStdString() << " está desabilitado";
    return false;
  }
  botao->click();
  return true;
}

bool clica(QWidget* janela, const QString& nome)
{
  auto* b = janela ? janela->findChild<QAbstractButton*>(nome) : nullptr;
  if (!b) {
    ADD_FAILURE() << "botão " << nome.toStdString() << " não encontrado";
    return false;
  }
  return clica(b);
}

}  // namespace teste

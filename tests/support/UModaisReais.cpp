#include "UModaisReais.h"
#include "UCliqueUsuario.h"
#include "core/controles/UExecutorModal.h"
#include <QAbstractButton>
#include <QDialog>
#include <QMetaObject>
#include <QPointer>
#include <gtest/gtest.h>

namespace teste {

TModaisReais::TModaisReais(TRoteiro roteiro) : m_roteiro(std::move(roteiro))
{
  TExecutorModal::setExecutor([this](QDialog* d) { return executa(d); });
}

TModaisReais::~TModaisReais() { TExecutorModal::setExecutor(nullptr); }

int TModaisReais::executa(QDialog* d)
{
  m_mostradas << d->objectName();
  const TAcao acao = m_roteiro(d);
  QPointer<QDialog> dialogo(d);
  // Queued: runs inside the window's own event loop, once it is shown.
  QMetaObject::invokeMethod(
    d,
    [dialogo, acao] {
      if (!dialogo) return;
      if (acao.antes) acao.antes(dialogo);
      if (!dialogo || !dialogo->isVisible()) return;
      auto* botao = acao.botaoFechar.isEmpty() ? nullptr : dialogo->findChild<QAbstractButton*>(acao.botaoFechar);
      if (!botao) ADD_FAILURE() << "sem botão para fechar " << dialogo->objectName().toStdString();
      else clica(botao);
      // A button that did not close it leaves the test waiting: closed here, the test already failed.
      if (dialogo && dialogo->isVisible()) {
        ADD_FAILURE() << dialogo->objectName().toStdString() << " não fechou pelo botão " << acao.botaoFechar.toStdString();
        dialogo->reject();
      }
    },
    Qt::QueuedConnection);
  return d->exec();
}

}  // namespace teste

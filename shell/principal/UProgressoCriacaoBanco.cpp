#include "shell/principal/UProgressoCriacaoBanco.h"
#include "schema/UCriacaoBanco.h"

#include <QApplication>
#include <QLabel>

TProgressoCriacaoBanco::TProgressoCriacaoBanco(QWidget* pai) : QProgressDialog(pai)
{
  setObjectName(QStringLiteral("ProgressoCriacaoBanco"));
  setWindowTitle(QStringLiteral("Criando o banco de dados"));
  setCancelButton(nullptr);
  setRange(0, 0);
  setMinimumDuration(0);
  setAutoClose(false);
  setAutoReset(false);
  setMinimumWidth(420);
  setLabelText(QStringLiteral("Primeiro acesso: criando o banco de dados.\nCriando o arquivo..."));
  // The dialog's own label, which follows the text between repaints.
  m_rotulo = findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
}

TAoProgresso TProgressoCriacaoBanco::aoProgresso()
{
  return [this](const QString& texto, int painel) { mostra(texto, painel); };
}

void TProgressoCriacaoBanco::mostra(const QString& texto, int painel)
{
  if (painel == 0) {
    m_passo = texto;
    m_objeto.clear();
  } else {
    m_objeto = texto;
  }
  const QString rotulo = QStringLiteral("Primeiro acesso: criando o banco de dados.\n%1%2")
                           .arg(m_passo, m_objeto.isEmpty() ? QString() : QStringLiteral("\n") + m_objeto);
  if (!isVisible()) show();
  // The creation runs on this thread and gives thousands of steps and
  // objects: the window is fitted to its text and repainted a few times a
  // second; in between only the label's text follows (fitting and painting
  // at every one of them cost the creation seconds).
  if (!m_relogio.isValid() || m_relogio.elapsed() >= 100) {
    setLabelText(rotulo);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_relogio.start();
  } else if (m_rotulo) {
    m_rotulo->setText(rotulo);
  } else {
    setLabelText(rotulo);
  }
}

void TProgressoCriacaoBanco::PCriaBancoComProgresso(const QString& caminho, const QString& usuario,
                                                    const QString& senha, const QString& senhaAdmin)
{
  TProgressoCriacaoBanco janela;
  janela.show();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    TCriacaoBanco::PCriaBanco(caminho, usuario, senha, senhaAdmin, janela.aoProgresso());
  } catch (...) {
    QApplication::restoreOverrideCursor();
    throw;
  }
  QApplication::restoreOverrideCursor();
}

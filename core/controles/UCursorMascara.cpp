#include "core/controles/UCursorMascara.h"
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>

namespace {
// Characters of an input mask that stand for a position to be typed.
const QString kPosicoesMascara = QStringLiteral("AaNnXx90DdHhBb#");

// The positions of the edit's shown text that are typed (not the mask's
// literals), and the character shown in a blank one.
QList<int> cmPosicoesDeEntrada(const QLineEdit* edit, QChar& branco)
{
  const QString mascara = edit->inputMask();
  const int fim = int(mascara.lastIndexOf(QLatin1Char(';')));
  const QString formato = fim > 0 ? mascara.left(fim) : mascara;
  branco = fim > 0 && fim + 1 < mascara.size() ? mascara.at(fim + 1) : QLatin1Char(' ');
  QList<int> posicoes;
  int posicao = 0;
  bool escapado = false;
  for (QChar c : formato) {
    if (!escapado && c == QLatin1Char('\\')) {
      escapado = true;
      continue;
    }
    if (!escapado && (c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('!'))) continue;
    if (!escapado && kPosicoesMascara.contains(c)) posicoes << posicao;
    escapado = false;
    ++posicao;
  }
  return posicoes;
}

bool cmEmBranco(const QString& exibido, int posicao, QChar branco)
{
  return posicao >= exibido.size() || exibido.at(posicao) == branco;
}

// Nothing typed: every position to be typed is blank.
bool cmVazio(const QLineEdit* edit)
{
  QChar branco;
  const QString exibido = edit->displayText();
  for (int p : cmPosicoesDeEntrada(edit, branco))
    if (!cmEmBranco(exibido, p, branco)) return false;
  return true;
}
} // namespace

int FPrimeiraPosicaoVazia(const QLineEdit* edit)
{
  if (edit->inputMask().isEmpty()) return 0;
  QChar branco;
  const QString exibido = edit->displayText();
  for (int p : cmPosicoesDeEntrada(edit, branco))
    if (cmEmBranco(exibido, p, branco)) return p;
  return int(exibido.size());
}

bool TCursorMascara::eventFilter(QObject* alvo, QEvent* evento)
{
  if (evento->type() != QEvent::MouseButtonRelease) return false;
  auto* edit = qobject_cast<QLineEdit*>(alvo);
  if (!edit || edit->inputMask().isEmpty() || edit->hasSelectedText() || !cmVazio(edit)) return false;
  if (static_cast<QMouseEvent*>(evento)->button() != Qt::LeftButton) return false;
  edit->setCursorPosition(FPrimeiraPosicaoVazia(edit));
  return false;
}

void PInstalaCursorMascara()
{
  static TCursorMascara* filtro = nullptr;
  if (filtro) return;
  filtro = new TCursorMascara(qApp);
  qApp->installEventFilter(filtro);
}

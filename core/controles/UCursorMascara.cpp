#include "core/controles/UCursorMascara.h"
#include <QApplication>
#include <QLineEdit>
#include <QKeyEvent>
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

int FPosicaoDigitacao(const QLineEdit* edit, int posicao)
{
  if (edit->inputMask().isEmpty()) return posicao;
  QChar branco;
  const QString exibido = edit->displayText();
  const QList<int> posicoes = cmPosicoesDeEntrada(edit, branco);
  // The position a character typed here is written into (literals skipped).
  qsizetype i = 0;
  while (i < posicoes.size() && posicoes.at(i) < posicao) ++i;
  if (i < posicoes.size() && !cmEmBranco(exibido, posicoes.at(i), branco)) return posicao;
  while (i > 0 && cmEmBranco(exibido, posicoes.at(i - 1), branco)) --i;
  if (i >= posicoes.size()) return posicao;
  return qMin(posicao, posicoes.at(i));
}

bool TCursorMascara::eventFilter(QObject* alvo, QEvent* evento)
{
  const QEvent::Type tipo = evento->type();
  if (tipo != QEvent::MouseButtonRelease && tipo != QEvent::KeyPress) return false;
  auto* edit = qobject_cast<QLineEdit*>(alvo);
  if (!edit || edit->inputMask().isEmpty() || edit->hasSelectedText() || edit->isReadOnly()) return false;
  if (tipo == QEvent::MouseButtonRelease) {
    if (static_cast<QMouseEvent*>(evento)->button() != Qt::LeftButton) return false;
    edit->setCursorPosition(cmVazio(edit) ? FPrimeiraPosicaoVazia(edit) : FPosicaoDigitacao(edit, edit->cursorPosition()));
    return false;
  }
  // A character typed (not a shortcut): it goes where the blanks begin.
  auto* tecla = static_cast<QKeyEvent*>(evento);
  if (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  const QString texto = tecla->text();
  if (texto.isEmpty() || !texto.at(0).isPrint()) return false;
  const int destino = FPosicaoDigitacao(edit, edit->cursorPosition());
  if (destino != edit->cursorPosition()) edit->setCursorPosition(destino);
  return false;
}

void PInstalaCursorMascara()
{
  static TCursorMascara* filtro = nullptr;
  if (filtro) return;
  filtro = new TCursorMascara(qApp);
  qApp->installEventFilter(filtro);
}

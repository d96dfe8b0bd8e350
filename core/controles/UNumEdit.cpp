/*
 * Edits a number as plain text such as "1234,50" and, while unfocused, paints it grouped as
 * "1.234,50" without touching that text. Key presses pass a filter that refuses, converts or makes
 * room for the character before QLineEdit inserts it. Gaining focus rewrites the text in its fixed
 * form. Losing focus checks the range: a value inside it raises OnExit, one outside it brings the
 * focus back through the event queue.
 */
#include "core/controles/UNumEdit.h"
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMetaMethod>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {
const QLocale& localeBrasil()
{
  static const QLocale l(QLocale::Portuguese, QLocale::Brazil);
  return l;
}

// Drops the minus sign typed into an amount that is never negative.
class TDescartaMenos : public QObject {
public:
  using QObject::QObject;
  bool eventFilter(QObject* alvo, QEvent* evento) override
  {
    // Returning true ends delivery here, so the key never reaches the sign toggling in
    // keyPressEvent.
    if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->text() == u"-") return true;
    return QObject::eventFilter(alvo, evento);
  }
};
} // namespace

TNumEdit::TNumEdit(QWidget* pai) : QLineEdit(pai)
{
  QLineEdit::setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  setText(textoFixo(0));
}

// The filter is a child of the edit, so Qt deletes it together with the edit.
void TNumEdit::PDescartaSinalMenos(TNumEdit* edit) { edit->installEventFilter(new TDescartaMenos(edit)); }

void TNumEdit::setAlignment(Qt::Alignment alinhamento)
{
  QLineEdit::setAlignment((alinhamento & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
  if (hasFocus()) selectAll();
}

void TNumEdit::setDecimals(int decimais)
{
  const double v = Value();
  m_decimais = qBound(0, decimais, 255);
  // Rewriting the text rounds the number for good: 2,37 with 1 decimal becomes 2,4, and going back
  // to 2 decimals gives 2,40.
  setValue(v);
}

void TNumEdit::setShowSeparator(bool mostrar)
{
  if (m_separador == mostrar) return;
  m_separador = mostrar;
  update();
}

QString TNumEdit::textoFixo(double valor) const
{
  return QString::number(valor, 'f', m_decimais).replace('.', kSeparadorDecimal);
}

// The leading "0" makes a text without digits read as 0. Thousands points are skipped, so
// "-1.234,56" builds "01234.56" and returns -1234.56. A second comma is skipped too, but its
// digits count: "1,2,3" reads 1.23.
double TNumEdit::FTextoParaNumero(const QString& texto)
{
  QString buffer = QStringLiteral("0");
  bool separador = false;
  for (QChar c : texto) {
    if (c >= '0' && c <= '9') buffer += c;
    else if (c == kSeparadorDecimal && !separador) {
      buffer += '.';
      separador = true;
    }
  }
  bool ok = false;
  double v = buffer.toDouble(&ok);
  if (!ok) v = 0;
  // A lone "-" leaves only the starting "0" in the buffer and stays plain zero.
  if (buffer.size() > 1 && texto.startsWith('-')) v = -v;
  return v;
}

double TNumEdit::Value() const
{
  // A text equal to the control's own name counts as 0; otherwise a name like "Edit1" would read
  // as 1.
  if (!objectName().isEmpty() && text() == objectName()) return 0;
  return FTextoParaNumero(text());
}

void TNumEdit::setValue(double valor)
{
  setText(textoFixo(valor));
  if (hasFocus()) selectAll();
  update();
}

QString TNumEdit::FTextoExibicao() const
{
  const double v = Value();
  if (!m_separador) return textoFixo(v);
  return localeBrasil().toString(v, 'f', m_decimais);
}

bool TNumEdit::FDentroDoIntervalo() const
{
  if (m_minimo == 0 && m_maximo == 0) return true;
  const double v = Value();
  return !(v > m_maximo || v < m_minimo);
}

// Also true for an empty field (0 equals 0), so a minus typed there is inserted instead of
// toggling a sign.
bool TNumEdit::tudoSelecionado() const { return selectedText().size() == text().size(); }

void TNumEdit::recusa(QKeyEvent* evento)
{
  QApplication::beep();
  emit teclaRecusada();
  evento->accept();
}

// QLineEdit inserts the text of the event, so a typed point needs a substitute event carrying the
// comma. Its accepted state is copied back because Qt looks at the original event to decide
// whether the key travels on to the parent.
void TNumEdit::digita(QKeyEvent* original, QChar caractere)
{
  if (QString(caractere) == original->text()) {
    QLineEdit::keyPressEvent(original);
    return;
  }
  const int tecla = caractere == kSeparadorDecimal ? Qt::Key_Comma : original->key();
  QKeyEvent trocado(QEvent::KeyPress, tecla, original->modifiers(), QString(caractere));
  QLineEdit::keyPressEvent(&trocado);
  original->setAccepted(trocado.isAccepted());
}

void TNumEdit::keyPressEvent(QKeyEvent* evento)
{
  // Navigation, Enter, Esc, Tab and Delete are not typed characters: they go
  // to the edit (or on to the window) unfiltered.
  const bool copiar = evento->matches(QKeySequence::Copy);
  const bool colar = evento->matches(QKeySequence::Paste);
  const bool recortar = evento->matches(QKeySequence::Cut);
  const QString texto = evento->text();
  const int k = evento->key();
  const bool retrocesso = k == Qt::Key_Backspace;
  // Copy, paste, cut and Backspace stay out of this early exit so that the checks below also apply
  // to them.
  if (!copiar && !colar && !recortar && !retrocesso &&
      (texto.isEmpty() || k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Escape || k == Qt::Key_Tab ||
       k == Qt::Key_Backtab || k == Qt::Key_Delete)) {
    QLineEdit::keyPressEvent(evento);
    return;
  }

  QChar c = texto.isEmpty() ? QChar() : texto.at(0);
  if (c == ',' || c == '.') c = kSeparadorDecimal;
  const bool digito = c >= '0' && c <= '9' && !(evento->modifiers() & Qt::ControlModifier);
  const bool separador = c == kSeparadorDecimal;
  const bool menos = c == '-';
  if (!(digito || separador || menos || retrocesso || copiar || colar || recortar)) return recusa(evento);

  const double valor = Value();
  // Nothing may land before the minus sign: a 1 typed in front of "-5,00" would give "1-5,00",
  // which reads as 15.
  if (valor < 0 && cursorPosition() == 0 && !hasSelectedText() && !menos) return recusa(evento);
  if (separador && m_decimais == 0) return recusa(evento);

  if (menos) {
    // With everything selected the minus replaces the text and starts a new number. Otherwise it
    // toggles the sign and leaves a zero as it is. setText moves the caret, so it is put back
    // shifted by the change in length: "5,00" with the caret at 1 becomes "-5,00" with the caret
    // at 2.
    if (tudoSelecionado()) return digita(evento, c);
    const int antes = int(text().size());
    const int caret = cursorPosition();
    if (valor > 0) setText('-' + text());
    else if (valor < 0) setText(text().mid(1));
    setCursorPosition(qMax(0, caret + int(text().size()) - antes));
    evento->accept();
    return;
  }

  // An existing comma is stepped over, not doubled. Without one, the text is first cut so that at
  // most m_decimais characters follow the caret: "12345" with the caret at 2 and 2 decimals
  // becomes "1234", and the comma inserted at the end of the method makes it "12,34".
  if (separador && !tudoSelecionado()) {
    const int pos = int(text().indexOf(kSeparadorDecimal));
    if (pos >= 0) {
      deselect();
      setCursorPosition(pos + 1);
      evento->accept();
      return;
    }
    const int caret = cursorPosition();
    setText(text().left(caret + m_decimais));
    setCursorPosition(caret);
  }

  // Copying changes nothing, so it never pushes a decimal out.
  if (!copiar && !hasSelectedText()) {
    const int pos = int(text().indexOf(kSeparadorDecimal));
    const int caret = cursorPosition();
    // With the decimals full, a digit typed among them pushes the last one out: 5 typed in "1,23"
    // right after the comma gives "1,52". At the very end there is nothing to push out, so the
    // digit is refused.
    if (pos >= 0 && caret > pos && text().size() - pos - 1 >= m_decimais) {
      if (caret < text().size()) {
        setText(text().left(text().size() - 1));
        setCursorPosition(caret);
      } else if (!retrocesso) {
        return recusa(evento);
      }
    }
  }

  if (copiar || colar || recortar || retrocesso) QLineEdit::keyPressEvent(evento);
  else digita(evento, c);
}

void TNumEdit::focusInEvent(QFocusEvent* evento)
{
  // Normalises whatever was left in the field, for instance a pasted "1.234,5" becomes "1234,50"
  // with 2 decimals.
  setText(textoFixo(Value()));
  QLineEdit::focusInEvent(evento);
  selectAll();
}

void TNumEdit::mousePressEvent(QMouseEvent* evento)
{
  const bool tinhaFoco = hasFocus();
  QLineEdit::mousePressEvent(evento);
  if (!tinhaFoco && evento->button() == Qt::LeftButton) selectAll();
}

void TNumEdit::focusOutEvent(QFocusEvent* evento)
{
  // Switching to another program or opening a pop-up menu is not leaving the control.
  if (evento->reason() == Qt::ActiveWindowFocusReason || evento->reason() == Qt::PopupFocusReason) {
    QLineEdit::focusOutEvent(evento);
    return;
  }
  if (!FDentroDoIntervalo()) {
    QLineEdit::focusOutEvent(evento);
    if (isSignalConnected(QMetaMethod::fromSignal(&TNumEdit::OnOutOfRange))) emit OnOutOfRange();
    else QApplication::beep();
    // The focus is already on its way to the next control; it comes back as
    // soon as that change is done.
    QMetaObject::invokeMethod(
      this,
      [this] {
        setFocus(Qt::OtherFocusReason);
        selectAll();
      },
      Qt::QueuedConnection);
    return;
  }
  QLineEdit::focusOutEvent(evento);
  emit OnExit();
  update();
}

void TNumEdit::paintEvent(QPaintEvent* evento)
{
  // While focused, the base class must draw, since it shows the caret and the selection over the
  // real text.
  if (hasFocus()) {
    QLineEdit::paintEvent(evento);
    return;
  }
  QPainter p(this);
  QStyleOptionFrame opcao;
  initStyleOption(&opcao);
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &opcao, &p, this);
  QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &opcao, this);
  const QMargins m = textMargins();
  area = area.marginsRemoved(m).adjusted(2, 0, -2, 0);
  p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
  p.setClipRect(area);
  p.drawText(area, int(alignment()), FTextoExibicao());
}

// The numeric edit: reading its text, the key table, display and range.
#include "core/controles/UNumEdit.h"
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Exercises the numeric edit in a real window, beside a plain line edit that can take the focus
// from it. Simulated key events pass through the field's own handling, after which the tests
// compare text, caret, signals and focus. Parsing is checked directly through the static reader,
// and formatting on a field without a window. A fresh window is built for each case in the key,
// range and paste tables, so text, selection and signal counts do not carry over.
struct TJanelaNum {
  QWidget janela;
  TNumEdit* num;
  QLineEdit* outro;
  TJanelaNum()
  {
    auto* l = new QVBoxLayout(&janela);
    num = new TNumEdit;
    outro = new QLineEdit;
    // Adding the widgets to the layout makes them children of janela, which destroys them with the
    // struct.
    l->addWidget(num);
    l->addWidget(outro);
    janela.show();
    janela.activateWindow();
    // Focus takes effect only in an active window, so the pending show and activation events are
    // handled before a test calls setFocus().
    QApplication::processEvents();
  }
};

// sendEvent delivers at once, so the result can be checked on the next line. The text goes with
// the key code because a line edit inserts the event's text, not its code.
void tecla(QWidget* w, int codigo, const QString& texto = {}, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
  QKeyEvent press(QEvent::KeyPress, codigo, mod, texto);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, codigo, mod, texto);
  QApplication::sendEvent(w, &release);
}

int codigoDe(QChar c)
{
  if (c == '^') return Qt::Key_A;
  if (c == ',') return Qt::Key_Comma;
  if (c == '.') return Qt::Key_Period;
  if (c == '-') return Qt::Key_Minus;
  if (c == '\b') return Qt::Key_Backspace;
  // Digits need no case of their own: '5' is 0x35, the same value as Qt::Key_5. A lower-case 'a'
  // gives 97 rather than Qt::Key_A (65), so for letters the event text carries the character.
  return c.unicode();
}

} // namespace

TEST(NumEdit, LeituraDoTexto)
{
  // A minus counts only as the first character: "12-3" reads as 123, and " -5" as 5 because a
  // space precedes the sign. After the first comma later ones are skipped, so "1,2,3" becomes
  // 1.23.
  const struct {
    const char* texto;
    double valor;
  } casos[] = {
    {"", 0}, {"-", 0}, {"1.234,56", 1234.56}, {"-1.234,56", -1234.56}, {"12-3", 123},
    {"abc", 0}, {"1,2,3", 1.23}, {" -5", 5}, {"0,50", 0.5},
  };
  for (const auto& c : casos) EXPECT_DOUBLE_EQ(TNumEdit::FTextoParaNumero(QString::fromUtf8(c.texto)), c.valor) << c.texto;
}

TEST(NumEdit, ValorDecimaisEExibicao)
{
  TNumEdit n;
  EXPECT_EQ(n.Decimals(), 2);
  EXPECT_TRUE(n.ShowSeparator());
  EXPECT_EQ(n.Alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  n.setValue(1234.5);
  EXPECT_EQ(n.text(), "1234,50");
  EXPECT_EQ(n.FTextoExibicao(), "1.234,50");
  n.setShowSeparator(false);
  EXPECT_EQ(n.FTextoExibicao(), "1234,50");
  n.setDecimals(3);
  EXPECT_EQ(n.text(), "1234,500");
  n.setDecimals(0);
  // Changing the decimals rewrites the text at once, rounding the half upwards: 1234,500 becomes
  // 1235.
  EXPECT_EQ(n.text(), "1235");
  n.setDecimals(2);
  n.setValue(-0.5);
  EXPECT_EQ(n.text(), "-0,50");
  EXPECT_DOUBLE_EQ(n.Value(), -0.5);
}

TEST(NumEdit, TabelaDeTeclas)
{
  // The caret counts characters from the left. In "12,34" caret 3 lies just after the comma;
  // typing 5 there would give "12,534", so the last 4 drops out, leaving "12,53" with the caret at
  // 4.
  const struct {
    int decimais;
    const char* texto;
    int caret;
    bool selecionaTudo;
    QChar tecla;
    const char* resultado;
    int caretFinal;
  } casos[] = {
    // A further decimal at the end is refused; inside, the last decimal drops out.
    {2, "12,34", 5, false, '5', "12,34", 5},
    {2, "12,34", 3, false, '5', "12,53", 4},
    // The separator cuts the text so that at most Decimals digits follow it.
    {2, "12345", 2, false, ',', "12,34", 3},
    {2, "12345", 2, false, '.', "12,34", 3},
    {0, "12", 2, false, ',', "12", 2},
    // A second separator only moves the caret after the first one.
    {2, "12,34", 1, false, ',', "12,34", 3},
    // Minus toggles the sign, keeping the caret beside its digit.
    {2, "5,00", 4, false, '-', "-5,00", 5},
    {2, "-5,00", 5, false, '-', "5,00", 4},
    {2, "0,00", 4, false, '-', "0,00", 4},
    {2, "12,34", 0, true, '-', "-", 1},
    // Nothing may be typed in front of the minus sign.
    {2, "-5,00", 0, false, '1', "-5,00", 0},
    // Only what makes a number.
    {2, "12", 2, false, 'a', "12", 2},
    {2, "12", 2, false, ' ', "12", 2},
    {2, "12", 2, false, '7', "127", 3},
    {2, "12,34", 5, false, '\b', "12,3", 4},
    {2, "12,34", 0, true, '9', "9", 1},
  };
  for (const auto& c : casos) {
    TJanelaNum j;
    // Gaining focus and setting the decimals can both rewrite the text, so they precede setText;
    // otherwise the literal text of the case could be reformatted before the key arrives.
    j.num->setFocus();
    j.num->setDecimals(c.decimais);
    j.num->setText(QString::fromUtf8(c.texto));
    if (c.selecionaTudo) j.num->selectAll();
    else j.num->setCursorPosition(c.caret);
    tecla(j.num, codigoDe(c.tecla), QString(c.tecla));
    EXPECT_EQ(j.num->text(), QString::fromUtf8(c.resultado)) << c.texto << " + " << QString(c.tecla).toStdString();
    EXPECT_EQ(j.num->cursorPosition(), c.caretFinal) << c.texto << " + " << QString(c.tecla).toStdString();
  }
}

TEST(NumEdit, CopiarNaoMudaOValor)
{
  TJanelaNum j;
  j.num->setFocus();
  j.num->setText("12,34");
  j.num->setCursorPosition(3);
  // Ctrl+C carries control character 3 as its text; the field must let the shortcut through
  // without inserting it.
  tecla(j.num, Qt::Key_C, QString(QChar(3)), Qt::ControlModifier);
  EXPECT_EQ(j.num->text(), "12,34");
}

TEST(NumEdit, FocoSelecionaTudoEReescreveSemSeparadores)
{
  TJanelaNum j;
  j.num->setValue(1234.5);
  // The focus first goes elsewhere so that the later setFocus() is a real focus gain, the event
  // that reformats and selects the text.
  j.outro->setFocus();
  QApplication::processEvents();
  j.num->setText("1.234,5");
  j.num->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(j.num->text(), "1234,50");
  EXPECT_EQ(j.num->selectedText(), "1234,50");
}

TEST(NumEdit, ForaDoIntervaloRetemOFoco)
{
  // The limits are inclusive, so 10 may leave a 1 to 10 field. Two zero limits mean no range,
  // hence -99 passes; a lone zero maximum still counts, so 5 is refused with limits 5 and 0.
  const struct {
    double minimo, maximo, valor;
    bool sai;
  } casos[] = {
    {1, 10, 11, false}, {1, 10, 0.5, false}, {1, 10, 10, true}, {0, 0, -99, true}, {5, 0, 5, false},
  };
  for (const auto& c : casos) {
    TJanelaNum j;
    int saidas = 0, foras = 0;
    QObject::connect(j.num, &TNumEdit::OnExit, [&] { ++saidas; });
    QObject::connect(j.num, &TNumEdit::OnOutOfRange, [&] { ++foras; });
    j.num->setMinValue(c.minimo);
    j.num->setMaxValue(c.maximo);
    j.num->setFocus();
    QApplication::processEvents();
    j.num->setValue(c.valor);
    j.outro->setFocus();
    // Events are processed before the checks, so a focus handed back after setFocus() returns is
    // seen too.
    QApplication::processEvents();
    EXPECT_EQ(j.num->hasFocus(), !c.sai) << c.valor;
    EXPECT_EQ(saidas, c.sai ? 1 : 0) << c.valor;
    EXPECT_EQ(foras, c.sai ? 0 : 1) << c.valor;
    if (!c.sai) EXPECT_EQ(j.num->selectedText(), j.num->text());
  }
}

// A key the field cannot take beeps and is swallowed, with no note shown;
// Ctrl+A is no key of the field ("^"), so the selection stays as it was.
TEST(NumEdit, RecusasSoBipam)
{
  // In teclas "^" stands for Ctrl+A. In "^7" it is refused once and selects nothing, so 7 is
  // inserted at caret 2 and gives "12734,50" instead of replacing the whole text.
  const struct {
    int decimais;
    const char* texto;
    int caret;
    const char* teclas;
    const char* resultado;
    int recusas;
  } casos[] = {
    {2, "1234,50", 2, "^7", "12734,50", 1},
    {2, "5,00", 4, "-", "-5,00", 0},
    {2, "12", 2, "a", "12", 1},
    {2, "12,34", 5, "5", "12,34", 1},
    {1, "12,3", 4, "5", "12,3", 1},
    {0, "12", 2, ",", "12", 1},
    {2, "-5,00", 0, "1", "-5,00", 1},
    {2, "999999999999999", 15, "9", "9999999999999999", 0},
  };
  for (const auto& c : casos) {
    TJanelaNum j;
    int recusas = 0;
    QObject::connect(j.num, &TNumEdit::teclaRecusada, [&] { ++recusas; });
    j.num->setFocus();
    j.num->setDecimals(c.decimais);
    j.num->setText(QString::fromUtf8(c.texto));
    j.num->setCursorPosition(c.caret);
    for (QChar t : QString::fromUtf8(c.teclas)) {
      if (t == '^') tecla(j.num, Qt::Key_A, QString(QChar(1)), Qt::ControlModifier);
      else tecla(j.num, codigoDe(t), QString(t));
    }
    const std::string caso = std::string(c.texto) + " + " + c.teclas;
    EXPECT_EQ(j.num->text(), QString::fromUtf8(c.resultado)) << caso;
    EXPECT_EQ(recusas, c.recusas) << caso;
    EXPECT_FALSE(QToolTip::isVisible()) << caso;
  }
}

// Pasted text goes in as it is; its number is its digits and first decimal
// comma, negative when it begins with "-".
TEST(NumEdit, ColarGuardaOTextoELeONumero)
{
  const struct {
    const char* colado;
    double valor;
  } casos[] = {
    {"1.234,56", 1234.56}, {"-5", -5}, {"12a", 12}, {"R$ 10", 10}, {"1,2,3", 1.23}, {"abc", 0},
  };
  for (const auto& c : casos) {
    TJanelaNum j;
    int recusas = 0;
    QObject::connect(j.num, &TNumEdit::teclaRecusada, [&] { ++recusas; });
    j.num->setFocus();
    QApplication::processEvents();
    // The paste must replace the whole content; without this selection it would be mixed with the
    // text already there.
    ASSERT_EQ(j.num->selectedText(), j.num->text());
    QApplication::clipboard()->setText(QString::fromUtf8(c.colado));
    tecla(j.num, Qt::Key_V, QString(QChar(22)), Qt::ControlModifier);
    EXPECT_EQ(j.num->text(), QString::fromUtf8(c.colado));
    EXPECT_DOUBLE_EQ(j.num->Value(), c.valor) << c.colado;
    EXPECT_EQ(recusas, 0) << c.colado;
  }
}

// A window whose amount is never negative drops the minus sign silently.
TEST(NumEdit, JanelaDescartaOSinalMenos)
{
  TJanelaNum j;
  int recusas = 0;
  QObject::connect(j.num, &TNumEdit::teclaRecusada, [&] { ++recusas; });
  TNumEdit::PDescartaSinalMenos(j.num);
  j.num->setFocus();
  j.num->setText("5,00");
  j.num->setCursorPosition(4);
  // Without the filter this key would give "-5,00". Here it vanishes, Backspace leaves "5,0" and
  // the 1 completes "5,01", which shows that other keys still work.
  tecla(j.num, Qt::Key_Minus, "-");
  tecla(j.num, Qt::Key_Backspace, "\b");
  tecla(j.num, Qt::Key_1, "1");
  EXPECT_EQ(j.num->text(), "5,01");
  EXPECT_EQ(recusas, 0);
}

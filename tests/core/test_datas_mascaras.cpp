// Dates typed in "dd/mm/yyyy" edits, month names, period checks and masks.
#include "core/base/UExcecao.h"
#include "core/controles/UCursorMascara.h"
#include "core/funcoes/UFuncoesTexto.h"
#include "core/util/UDateUtil.h"
#include "core/util/UMascaraUtil.h"
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Turns the outcome of a call into text that can be compared. An EErro gives its message, and a
// call that raises nothing gives "(nada)", so an expected error that does not come shows up as a
// mismatch. Exceptions outside EErro are not caught here and fail the test.
std::string mensagem(const std::function<void()>& f)
{
  try {
    f();
  } catch (const EErro& e) {
    return e.mensagem().toStdString();
  }
  return "(nada)";
}

// The expected year comes from the clock, since FCompletaData is given no base date to work from.
QString anoAtual() { return QString::number(QDate::currentDate().year()); }
// Padded to the two places of the mask, so March gives "03" and not "3".
QString mesAtual() { return QString::number(QDate::currentDate().month()).rightJustified(2, '0'); }

} // namespace

TEST(DateUtil, CompletaDataBase)
{
  // A fixed base keeps the results independent of the clock: "15/  /    " takes month 03 and year
  // 2024 from it.
  const QDate base(2024, 3, 10);
  struct C {
    const char* texto;
    const char* esperado;
  };
  // A blank or unreadable part is taken from the base ("xx/04/2024" gives day 10), while a date
  // that does not exist gives an empty text and is not moved to a near one. A two-digit year turns
  // between 60 (2060) and 61 (1961), and the three digits 202 become 1202.
  const C casos[] = {
    {"15/  /    ", "15/03/2024"}, {"15/04/60", "15/04/2060"},   {"15/04/61", "15/04/1961"},
    {"31/02/2024", ""},           {"  /  /    ", "10/03/2024"}, {"5 /4 /    ", "05/04/2024"},
    {"15/04/202", "15/04/1202"},  {"xx/04/2024", "10/04/2024"}, {"15/13/2024", ""},
    {"29/02/2023", ""},           {"", "10/03/2024"},
  };
  for (const C& c : casos) EXPECT_EQ(TDateUtil::FCompletaDataBase(c.texto, base).toStdString(), c.esperado) << c.texto;
  EXPECT_EQ(TDateUtil::FCompletaData("01/01/    "), "01/01/" + anoAtual());
}

TEST(DateUtil, NomeMes)
{
  EXPECT_EQ(TDateUtil::FNomeMes(1), "Janeiro");
  EXPECT_EQ(TDateUtil::FNomeMes(3), QString::fromUtf8("Março"));
  EXPECT_EQ(TDateUtil::FNomeMes(12), "Dezembro");
  // Numbers on either side of 1 to 12 give an empty text and raise nothing.
  EXPECT_EQ(TDateUtil::FNomeMes(0), "");
  EXPECT_EQ(TDateUtil::FNomeMes(13), "");
  EXPECT_EQ(TFuncoesTexto::FNomeMes(7), "Julho");
}

TEST(DateUtil, ValidaData)
{
  EXPECT_TRUE(TDateUtil::FValidaData("29/02/2024", "Data"));
  // The mask with only its separators counts as blank. The field name goes into the message with
  // its capitals lowered after the first letter: "Data Inicial" becomes "Data inicial".
  EXPECT_EQ(mensagem([] { TDateUtil::FValidaData("  /  /    ", "Data Inicial"); }),
            "Data inicial não pode ficar em branco.");
  EXPECT_EQ(mensagem([] { TDateUtil::FValidaData("31/02/2024", "DATA FINAL"); }), "Data final inválida.  ");
  // A text without even the separators is reported as invalid, not as blank, and a name that
  // starts in lower case stays so.
  EXPECT_EQ(mensagem([] { TDateUtil::FValidaData("", "vencimento"); }), "vencimento inválida.  ");
}

TEST(DateUtil, ValidaPeriodo)
{
  // The last argument says whether equal dates are accepted.
  EXPECT_TRUE(TDateUtil::FValidaPeriodo("01/03/2024", "01/03/2024", "Data Inicial", "Data Final", "Ini", true));
  // With neither "Ini" nor "Fim" given, the order is not enforced: 05/03 to 01/03 passes.
  EXPECT_TRUE(TDateUtil::FValidaPeriodo("05/03/2024", "01/03/2024", "Data Inicial", "Data Final", "", true));
  // "Ini" words the message from the start date and "Fim" from the end date. The last argument
  // changes the wording too: "deve ser menor" when equal dates are refused, "não pode ser maior"
  // when they are accepted.
  EXPECT_EQ(mensagem([] { TDateUtil::FValidaPeriodo("01/03/2024", "01/03/2024", "Data Inicial", "Data Final", "Ini", false); }),
            "Data inicial deve ser menor que data final.");
  EXPECT_EQ(mensagem([] { TDateUtil::FValidaPeriodo("05/03/2024", "01/03/2024", "Data Inicial", "Data Final", "Ini", true); }),
            "Data inicial não pode ser maior que data final.");
  EXPECT_EQ(mensagem([] { TDateUtil::FValidaPeriodo("05/03/2024", "01/03/2024", "Data Inicial", "Data Final", "Fim", true); }),
            "Data final não pode ser menor que data inicial.");
  EXPECT_EQ(mensagem([] { TDateUtil::FValidaPeriodo("01/03/2024", "01/03/2024", "Data Inicial", "Data Final", "Fim", false); }),
            "Data final deve ser maior que data inicial.");
  // the start is checked first
  EXPECT_EQ(mensagem([] { TDateUtil::FValidaPeriodo("  /  /    ", "xx", "Data Inicial", "Data Final", "Fim", true); }),
            "Data inicial não pode ficar em branco.");
}

TEST(MascaraUtil, ExtraiDigitos)
{
  EXPECT_EQ(TMascaraUtil::FExtraiDigitos("  12.345-678  "), "12345678");
  EXPECT_EQ(TMascaraUtil::FExtraiDigitos("(11) 3333-4444"), "1133334444");
  EXPECT_EQ(TMascaraUtil::FExtraiDigitos("--"), "");
}

TEST(TFuncoesTexto, CompletaDataComPivo)
{
  // With 50 as the second argument, 21 goes to 2021 and 89 to 1989. The trailing blanks are the
  // unfilled places of a four-digit year.
  EXPECT_EQ(TFuncoesTexto::FCompletaData("05/04/21  ", 50), "05/04/2021");
  EXPECT_EQ(TFuncoesTexto::FCompletaData("05/04/89  ", 50), "05/04/1989");
  EXPECT_EQ(TFuncoesTexto::FCompletaData("05/04/__", 50), "05/04/" + anoAtual());   // "_" counts as a blank
  EXPECT_EQ(TFuncoesTexto::FCompletaData("5 /  /    ", 50), "05/" + mesAtual() + "/" + anoAtual());
  // A text cut off after the day is completed like a full mask with blanks.
  EXPECT_EQ(TFuncoesTexto::FCompletaData("5/", 50), "05/" + mesAtual() + "/" + anoAtual());
  EXPECT_EQ(TFuncoesTexto::FCompletaData("05/04/2026", 50), "05/04/2026");
  EXPECT_EQ(TFuncoesTexto::FCompletaData("  /  /    ", 50), "  /  /    ");           // no day: unchanged
  // Three digits get the first digit of the current year in front, so 202 becomes 2202 in a year
  // that starts with 2. FCompletaDataBase gives 1202 for the same digits.
  EXPECT_EQ(TFuncoesTexto::FCompletaData("05/04/202 ", 50), "05/04/" + anoAtual().left(1) + "202");
  // A blank between digits of the year is an error, and the message shows the year with the blank
  // taken out.
  EXPECT_EQ(mensagem([] { TFuncoesTexto::FCompletaData("05/04/20 6", 50); }), "Período inválido.\r05/04/206");
  EXPECT_THROW(TFuncoesTexto::FCompletaData("05/04/2x  ", 50), EConversao);
}

TEST(TFuncoesTexto, DataPorExtenso)
{
  EXPECT_EQ(TFuncoesTexto::FDataPorExtenso(QDateTime(QDate(2024, 3, 5), QTime(10, 0))), QString::fromUtf8("05 de Março de 2024"));
  // A null date is written as day zero of the serial date count, not as an empty text.
  EXPECT_EQ(TFuncoesTexto::FDataPorExtenso(QDateTime()), "30 de Dezembro de 1899");
}

// A click into a masked edit that holds nothing typed puts the cursor on its
// first position to be typed; a filled edit keeps the caret where clicked.
TEST(CursorMascara, CliqueNoCampoVazioVaiAPrimeiraPosicao)
{
  // The expected position skips literals at the start: "(" and the escaped "A" push it to 1, while
  // ">" only switches the case and takes no position.
  const struct {
    const char* mascara;
    const char* texto;
    int esperada;
  } casos[] = {
    {"99/99/9999;_", "", 0},       {"99.99.999;_", "", 0},        {"99999-999;_", "", 0},
    {"(99)9999-9999;_", "", 1},    {"\\A99;_", "", 1},            {">AA-99;_", "", 0},
    {"99/99/9999;_", "12/05/2024", 10},
  };
  TCursorMascara filtro;
  // Installed on the application, the filter sees the events of each edit made in the loop without
  // being attached to them one by one.
  qApp->installEventFilter(&filtro);
  for (const auto& c : casos) {
    QWidget janela;
    auto* l = new QVBoxLayout(&janela);
    auto* outro = new QLineEdit;
    auto* edit = new QLineEdit;
    // The mask goes in before the text, so that the text is fitted into it.
    edit->setInputMask(QString::fromUtf8(c.mascara));
    edit->setText(QString::fromUtf8(c.texto));
    edit->setMinimumWidth(300);
    l->addWidget(outro);
    l->addWidget(edit);
    janela.show();
    janela.activateWindow();
    QApplication::processEvents();
    // The focus starts elsewhere, so that it is the click that brings it to the edit.
    outro->setFocus();
    // The point lies past the last character, where an unfiltered click would leave the caret at
    // the end of the text.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 5, edit->height() / 2));
    EXPECT_TRUE(edit->hasFocus()) << c.mascara;
    EXPECT_EQ(edit->cursorPosition(), c.esperada) << c.mascara << " " << c.texto;
    // A full edit has no blank position, and the length of its displayed text is returned: 10 for
    // "12/05/2024".
    EXPECT_EQ(FPrimeiraPosicaoVazia(edit), *c.texto ? int(edit->displayText().size()) : c.esperada) << c.mascara;
  }
  qApp->removeEventFilter(&filtro);
}

// Digits typed into a masked edit from where the user clicked, or from where
// the cursor stood, are all kept: typing that starts among blank positions
// starts at the first blank of that run. A filled position typed over keeps
// its place.
TEST(CursorMascara, DigitosDigitadosNoMeioNaoSePerdem)
{
  // With "12" typed the edit shows "12/__/____". A caret put at 8 is inside the blank run that
  // starts at 3, so "052024" fills from 3 on.
  const struct {
    const char* mascara;
    const char* texto;
    bool clique;  // a click at the right end; else the cursor put at `posicao`
    int posicao;
    const char* digitado;
    const char* esperado;
  } casos[] = {
    {"99/99/9999;_", "12", true, 0, "052024", "12/05/2024"},
    {"99/99/9999;_", "12", false, 8, "052024", "12/05/2024"},
    {"99/99/9999;_", "", false, 5, "15032024", "15/03/2024"},
    {"99/99/9999; ", "1203", false, 7, "2024", "12/03/2024"},
    {"99999-999;_", "123", true, 0, "45678", "12345-678"},
    {"000.000.000-00;_", "", false, 6, "12345678909", "123.456.789-09"},
    {"99/99/9999;_", "12/05/2024", false, 6, "2025", "12/05/2025"},  // over the year typed
    {"99/99/9999;_", "12/05/2024", true, 0, "9", "12/05/2024"},      // a full edit takes nothing more
  };
  TCursorMascara filtro;
  qApp->installEventFilter(&filtro);
  for (const auto& c : casos) {
    QWidget janela;
    auto* l = new QVBoxLayout(&janela);
    auto* outro = new QLineEdit;
    auto* edit = new QLineEdit;
    edit->setInputMask(QString::fromUtf8(c.mascara));
    edit->setText(QString::fromUtf8(c.texto));
    edit->setMinimumWidth(300);
    l->addWidget(outro);
    l->addWidget(edit);
    janela.show();
    janela.activateWindow();
    QApplication::processEvents();
    outro->setFocus();
    if (c.clique) {
      QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 5, edit->height() / 2));
    } else {
      edit->setFocus();
      // Caret and selection are set after the focus, which may change them; a selection left
      // standing would be replaced by the first key.
      edit->deselect();
      edit->setCursorPosition(c.posicao);
    }
    QTest::keyClicks(edit, QString::fromUtf8(c.digitado));
    // The displayed text keeps the blank characters, so a digit that was lost or misplaced shows
    // in the comparison.
    EXPECT_EQ(edit->displayText().toStdString(), c.esperado) << c.mascara << " [" << c.texto << "] " << c.digitado;
  }
  qApp->removeEventFilter(&filtro);
}

// The password box as its user meets it: what it shows when it opens, what
// typing does in its entry, and what each way of leaving it gives back.
#include "UCliqueUsuario.h"
#include "UModaisReais.h"
#include "core/controles/UFuncoesTela.h"
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// How the user leaves the box: a key in the entry, or a button.
enum class TSaidaSenha { BotaoOK, BotaoCancelar, Enter, Esc };

// One row is a whole visit to the box: the value handed in, the typing, what the entry then holds,
// the way out, and what the caller is left with. The strings are UTF-8 and are converted where
// they are used.
struct TPassoSenha {
  const char* caso;
  const char* valorInicial; // value handed to the box
  const char* digitado;     // typed over the pre-selected value; empty: nothing typed
  const char* naEntrada;    // what the entry holds after the typing
  TSaidaSenha saida;
  bool confirmado;          // what the box answers
  const char* valorFinal;   // the value the caller has afterwards
};

// The entry holds capitals in every row, but only a confirmed box passes them on: "chave"
// confirmed untouched comes back as "CHAVE", while "antigo" cancelled stays in small letters.
const TPassoSenha kPassosSenha[] = {
  {"digita e confirma no OK", "antigo", "segredo", "SEGREDO", TSaidaSenha::BotaoOK, true, "SEGREDO"},
  {"Enter confirma pelo botão padrão", "antigo", "abc12x", "ABC12X", TSaidaSenha::Enter, true, "ABC12X"},
  {"OK sem digitar devolve o valor que veio", "chave", "", "CHAVE", TSaidaSenha::BotaoOK, true, "CHAVE"},
  {"digitado com letras e sinais", "", "a-b c", "A-B C", TSaidaSenha::BotaoOK, true, "A-B C"},
  {"Cancelar deixa o valor como estava", "antigo", "outro", "OUTRO", TSaidaSenha::BotaoCancelar, false, "antigo"},
  {"Esc cancela", "antigo", "outro", "OUTRO", TSaidaSenha::Esc, false, "antigo"},
};

// Gives the button that ends the visit. The two keys give an empty name, because they have already
// closed the box inside the callback.
const char* nomeDaSaidaSenha(TSaidaSenha s)
{
  switch (s) {
  case TSaidaSenha::BotaoOK: return "OK";
  case TSaidaSenha::BotaoCancelar: return "Cancelar";
  default: return "";
  }
}

} // namespace

// FInputSenha does not return until the box is left, so the checks on the open box run in a
// callback set up before the call, and the answer and the value are compared after it.
TEST(CaixaSenha, AbreDigitaESaiPeloUsuario)
{
  for (const TPassoSenha& p : kPassosSenha) {
    SCOPED_TRACE(p.caso);
    // Without this flag a box that never opened would skip all the checks in the callback
    // unnoticed.
    bool viu = false;
    teste::TModaisReais modais([&](QDialog*) {
      return teste::TModaisReais::TAcao{[&](QDialog* d) {
                                          viu = true;
                                          EXPECT_EQ(d->windowTitle(), "Senha do supervisor");
                                          const auto rotulos = d->findChildren<QLabel*>();
                                          // ASSERT leaves only the callback, not the test. It is
                                          // needed here because rotulos[0] is read next.
                                          ASSERT_EQ(rotulos.size(), 1);
                                          EXPECT_EQ(rotulos[0]->text(), "Digite a senha:");
                                          EXPECT_TRUE(rotulos[0]->isVisible());

                                          auto* entrada = d->findChild<QLineEdit*>();
                                          ASSERT_NE(entrada, nullptr);
                                          EXPECT_TRUE(entrada->isVisible());
                                          EXPECT_TRUE(entrada->isEnabled());
                                          // The mask affects the display only; text() still gives
                                          // the real characters, which the checks below rely on.
                                          EXPECT_EQ(entrada->echoMode(), QLineEdit::Password);
                                          EXPECT_EQ(entrada->maxLength(), 255);
                                          // Pre-filled with the value, in capitals, and selected.
                                          EXPECT_EQ(entrada->text(), QString(p.valorInicial).toUpper());
                                          // With everything selected, the first key typed replaces
                                          // the old value instead of adding to it.
                                          EXPECT_EQ(entrada->selectedText(), entrada->text());

                                          // findChild searches by object name, not by caption, so
                                          // the captions are checked separately below.
                                          auto* ok = d->findChild<QPushButton*>("OK");
                                          auto* cancelar = d->findChild<QPushButton*>("Cancelar");
                                          ASSERT_NE(ok, nullptr);
                                          ASSERT_NE(cancelar, nullptr);
                                          EXPECT_EQ(ok->text(), "OK");
                                          EXPECT_EQ(cancelar->text(), "Cancelar");
                                          EXPECT_TRUE(teste::podeClicar(ok));
                                          EXPECT_TRUE(teste::podeClicar(cancelar));
                                          // Enter in the entry confirms through the default
                                          // button, so Cancelar must not be the default.
                                          EXPECT_TRUE(ok->isDefault());
                                          EXPECT_FALSE(cancelar->isDefault());

                                          // Laid out in dialog units of the box's font, centred on the screen.
                                          const int x = FLarguraMediaCaractere(d);
                                          // A unit is a quarter of the average character width
                                          // across and an eighth of the font height down.
                                          // Multiplying comes before the integer division: with x
                                          // = 7, 38 * x / 4 is 66, while 38 / 4 * x would give 63.
                                          const int y = d->fontMetrics().height();
                                          EXPECT_EQ(d->size(), QSize(180 * x / 4, 63 * y / 8));
                                          // The pair of buttons is centred: 38 units of margin, 50
                                          // for OK, a gap of 4, 50 for Cancelar and 38 again make
                                          // the 180 of the box.
                                          EXPECT_EQ(ok->geometry(), QRect(38 * x / 4, 41 * y / 8, 50 * x / 4, 14 * y / 8));
                                          EXPECT_EQ(cancelar->geometry(),
                                                    QRect(92 * x / 4, 41 * y / 8, 50 * x / 4, 14 * y / 8));
                                          EXPECT_EQ(rotulos[0]->pos(), QPoint(8 * x / 4, 8 * y / 8));
                                          EXPECT_EQ(entrada->x(), 8 * x / 4);
                                          EXPECT_EQ(entrada->y(), 19 * y / 8);
                                          // 164 units leave a margin of 8 on each side of the 180.
                                          EXPECT_EQ(entrada->width(), 164 * x / 4);
                                          if (const QScreen* tela = QGuiApplication::primaryScreen())
                                            EXPECT_LE((d->geometry().center() - tela->geometry().center()).manhattanLength(), 2);

                                          // When nothing is typed the selected value stays, so the
                                          // entry must still hold it in capitals.
                                          if (*p.digitado) QTest::keyClicks(entrada, QString::fromUtf8(p.digitado));
                                          EXPECT_EQ(entrada->text(), QString::fromUtf8(p.naEntrada));
                                          if (p.saida == TSaidaSenha::Enter) QTest::keyClick(entrada, Qt::Key_Return);
                                          if (p.saida == TSaidaSenha::Esc) QTest::keyClick(entrada, Qt::Key_Escape);
                                          // Only the keys have closed the box by now; for a button
                                          // exit it is still open at this point.
                                          if (p.saida == TSaidaSenha::Enter || p.saida == TSaidaSenha::Esc)
                                            EXPECT_FALSE(d->isVisible());
                                        },
                                        QString::fromLatin1(nomeDaSaidaSenha(p.saida))};
    });
    // A fresh copy for each row, as the box writes its result into this variable.
    QString valor = QString::fromUtf8(p.valorInicial);
    EXPECT_EQ(FInputSenha("Senha do supervisor", "Digite a senha:", valor), p.confirmado);
    EXPECT_TRUE(viu);
    EXPECT_EQ(valor, QString::fromUtf8(p.valorFinal));
  }
}

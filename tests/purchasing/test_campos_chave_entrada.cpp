// The entry's document fields as typed by the user: the series keeps only
// letters, digits and spaces and decides how long the number may be; the
// model decides the hint of the out-of-invoice charges.
#include "UJanelaEntradaTeste.h"
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

const char* const DicaCTe =
  "Incluir neste campo o somatório de valores do CTe apurados \rfora da emissão do documento (pedágios por exemplo).";

class CamposChaveEntrada : public TesteJanelaEntrada {
protected:
  // Replaces the field's text by typing it, then leaves it with Tab.
  void digita(const char* nome, const QString& texto)
  {
    QLineEdit* campo = e()->edit(QString::fromLatin1(nome));
    campo->setFocus();
    processa();
    QTest::keyClick(campo, Qt::Key_Home);
    QTest::keyClick(campo, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(campo, Qt::Key_Delete);
    QTest::keyClicks(campo, texto);
    tecla(Qt::Key_Tab);
    processa();
  }
};

TEST_F(CamposChaveEntrada, SerieNumeroEModeloDigitados)
{
  abreEntrada();
  teste::clica(e()->botao("BtInc"));
  processa();

  const struct {
    const char* campo;
    const char* digitado;
    const char* serie;
    const char* numero;
    int tamanhoNumero;
    const char* dica;
  } passos[] = {
    // Punctuation is dropped from the series; a letter lets the number take 15.
    {"Serie", "A-1/", "A1", "", 15, ""},
    {"NumeroNf", "123456789012", "A1", "123456789012", 15, ""},
    // Back to a plain series: a longer number is emptied and limited to 9.
    {"Serie", "1", "1", "", 9, ""},
    {"NumeroNf", "123456789012", "1", "123456789", 9, ""},
    // From 9 to 9 the number stays; "U" and "D" are plain series.
    {"Serie", "U", "U", "123456789", 9, ""},
    {"Serie", "B 2", "B 2", "123456789", 15, ""},
    {"NumeroNf", "55", "B 2", "55", 15, ""},
    // A number that fits in 9 is kept (the importers fill it before the series).
    {"Serie", "D", "D", "55", 9, ""},
    // A CT-e model explains the out-of-invoice charges; any other model does not.
    {"ModeloNF", "57", "D", "55", 9, DicaCTe},
    {"ModeloNF", "55", "D", "55", 9, ""},
  };
  for (const auto& p : passos) {
    digita(p.campo, QString::fromUtf8(p.digitado));
    const QString passo = QString::fromLatin1(p.campo) + QStringLiteral(" ") + QString::fromUtf8(p.digitado);
    EXPECT_EQ(e()->edit("Serie")->text(), QString::fromUtf8(p.serie)) << qPrintable(passo);
    EXPECT_EQ(e()->edit("NumeroNf")->text(), QString::fromUtf8(p.numero)) << qPrintable(passo);
    EXPECT_EQ(e()->edit("NumeroNf")->maxLength(), p.tamanhoNumero) << qPrintable(passo);
    for (const char* n : {"EncForaNf", "lblEncForaNf"})
      EXPECT_EQ(e()->campo(QString::fromLatin1(n))->toolTip(), QString::fromUtf8(p.dica)) << qPrintable(passo) << n;
  }
}

} // namespace

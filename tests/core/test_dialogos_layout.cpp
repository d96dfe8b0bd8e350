// The shared postal-code search dialog at the platform's font, in each state
// a user meets it: no text cut, no control outside its parent, no layout
// squeezed below what its controls need, and the line of the fields does not
// move when the postal code's hint comes and goes.
#include "UVerificaLayout.h"
#include "core/consultas/UFiltroCep.h"
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <functional>
#include <gtest/gtest.h>

namespace {

void processa()
{
  for (int i = 0; i < 4; ++i) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
  }
}

TEST(DialogosLayout, FiltroCepNadaCortadoEmCadaEstado)
{
  struct Caso {
    const char* estado;
    const char* foco;  // the field given the focus
    bool dicaDoCep;    // "(Sem Dígito). Ex.: 32210161" shown
  };
  const Caso casos[] = {
    {"ao abrir, na rua", "EdtRua", false},
    {"no CEP, com a dica", "EdtCep", true},
  };
  TFFiltroCep dialogo;
  dialogo.show();
  processa();
  auto* cidade = dialogo.findChild<QLineEdit*>(QStringLiteral("EdtCidade"));
  const QRect cidadeAoAbrir = cidade->geometry();
  for (const Caso& caso : casos) {
    dialogo.activateWindow();
    dialogo.findChild<QLineEdit*>(QLatin1String(caso.foco))->setFocus(Qt::TabFocusReason);
    processa();
    EXPECT_EQ(dialogo.findChild<QLabel*>(QStringLiteral("LCep"))->isVisible(), caso.dicaDoCep) << caso.estado;
    EXPECT_EQ(cidade->geometry(), cidadeAoAbrir) << caso.estado;
    const QStringList problemas = teste::problemasDeLayout(&dialogo);
    EXPECT_TRUE(problemas.isEmpty()) << caso.estado << ":\n" << problemas.join(QLatin1Char('\n')).toStdString();
  }
}

} // namespace

// Entry point of every test binary: a headless application, a program folder
// of the binary's own, then the tests.
#include "core/controles/UCliqueMarcador.h"
#include "core/funcoes/UFormatoBrasil.h"
#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

int main(int argc, char** argv)
{
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir pasta(QDir::tempPath() + "/orv-programa-XXXXXX");
  qputenv("ORVALIS_PASTA", pasta.path().toUtf8());
  // As the program does: dates Qt formats with the system's setting in the Brazilian form.
  PFixaDatasSistemaBrasil();
  QApplication app(argc, argv);
  // As the program does: a click on a grid's tick box ticks it.
  PInstalaCliqueMarcador();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

// Entry point of every test binary: a headless application, a program folder
// of the binary's own, then the tests.
#include "core/controles/UCliqueMarcador.h"
#include "core/funcoes/UFormatoBrasil.h"
#include "UPastaDoFilho.h"
#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <optional>

int main(int argc, char** argv)
{
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // A child of a test keeps its program folder in the folder its parent
  // removes; any other run makes its own and removes it at the end.
  std::optional<QTemporaryDir> pasta;
  QString pastaPrograma = teste::pastaDadaPeloPai();
  if (pastaPrograma.isEmpty()) {
    pasta.emplace(QDir::tempPath() + "/orv-programa-XXXXXX");
    pastaPrograma = pasta->path();
  } else {
    pastaPrograma += QStringLiteral("/programa");
    QDir().mkpath(pastaPrograma);
  }
  qputenv("ORVALIS_PASTA", pastaPrograma.toUtf8());
  // As the program does: dates Qt formats with the system's setting in the Brazilian form.
  PFixaDatasSistemaBrasil();
  QApplication app(argc, argv);
  // As the program does: a click on a grid's tick box ticks it.
  PInstalaCliqueMarcador();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

// Entry point of every test binary: a headless application, a program folder
// of the binary's own, then the tests.
#include "core/controles/UCliqueMarcador.h"
#include "core/funcoes/UFormatoBrasil.h"
#include "UPastaDoFilho.h"
#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>
#include <optional>

// The Firebird root of the test run: the installed one's files, with the
// engine's BugcheckAbort switched on. Without it, the embedded engine sets
// and clears its own handlers of four signals around each request, which
// costs the tests about a fifth of their processor time; with it, an internal
// fault of the engine ends the test process at once (a crash the test run
// reports) instead of becoming an error. The engine is also the first
// provider tried: an attachment to a file (what nearly every test makes) no
// longer goes first to the network provider, which computes its password
// exchange for nothing before it gives the file up to the engine; a
// "host/porta:arquivo" path, which the engine refuses, still reaches the
// server through the network provider. The configuration files, messages
// and character sets are copied (the engine does not take the character
// sets through a link), the rest of the root linked. Where no installed root
// is found, the run keeps the engine's own configuration. A test process
// started by another (a child of a test) keeps its parent's root.
static std::unique_ptr<QTemporaryDir> PRaizFirebirdDosTestes()
{
  constexpr const char* kRaizDosTestes = "ORV_TESTE_RAIZ_FIREBIRD";
  if (qEnvironmentVariableIsSet(kRaizDosTestes) && qEnvironmentVariable(kRaizDosTestes) == qEnvironmentVariable("FIREBIRD"))
    return {};
  auto pastaRaiz = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/orv-firebird-XXXXXX");
  if (!pastaRaiz->isValid()) return {};
  const QString raiz = pastaRaiz->path();
  QString instalada = qEnvironmentVariable("FIREBIRD");
  if (instalada.isEmpty()) {
    // Where the distributions put it: /usr/lib/<arquitetura>/firebird/3.0 and the like.
    QStringList candidatas = {QStringLiteral("/usr/lib/firebird/3.0"), QStringLiteral("/usr/lib64/firebird/3.0"),
                              QStringLiteral("/opt/firebird")};
    for (const QFileInfo& d : QDir(QStringLiteral("/usr/lib")).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
      candidatas << d.absoluteFilePath() + QStringLiteral("/firebird/3.0");
    for (const QString& c : candidatas)
      if (QFile::exists(c + QStringLiteral("/firebird.conf"))) {
        instalada = c;
        break;
      }
  }
  if (instalada.isEmpty() || !QFile::exists(instalada + QStringLiteral("/firebird.conf"))) return {};
  const QDir origem(instalada);
  bool feito = true;
  for (const QFileInfo& item : origem.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)) {
    const QString destino = raiz + '/' + item.fileName();
    if (item.canonicalFilePath().isEmpty()) continue; // a link to nothing
    if (item.fileName() == QLatin1String("firebird.conf")) {
      QFile f(item.absoluteFilePath());
      if (!f.open(QIODevice::ReadOnly)) feito = false;
      QByteArray texto;
      for (const QByteArray& linha : f.readAll().split('\n'))
        if (!linha.trimmed().startsWith("BugcheckAbort") && !linha.trimmed().startsWith("Providers"))
          texto += linha + '\n';
      texto += "BugcheckAbort = 1\nProviders = Engine12, Remote, Loopback\n";
      QFile saida(destino);
      feito = feito && saida.open(QIODevice::WriteOnly) && saida.write(texto) == texto.size();
    } else if (item.fileName() == QLatin1String("intl") && item.isDir()) {
      feito = feito && QDir().mkpath(destino);
      for (const QFileInfo& i : QDir(item.absoluteFilePath()).entryInfoList(QDir::Files))
        feito = feito && QFile::copy(i.canonicalFilePath(), destino + '/' + i.fileName());
    } else if (item.isFile() && (item.suffix() == QLatin1String("conf") || item.suffix() == QLatin1String("msg"))) {
      feito = feito && QFile::copy(item.canonicalFilePath(), destino);
    } else {
      feito = feito && QFile::link(item.canonicalFilePath(), destino);
    }
  }
  if (!feito) return {};
  qputenv("FIREBIRD", raiz.toUtf8());
  qputenv(kRaizDosTestes, raiz.toUtf8());
  return pastaRaiz;
}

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
  const auto raizFirebird = PRaizFirebirdDosTestes();
  // As the program does: dates Qt formats with the system's setting in the Brazilian form.
  PFixaDatasSistemaBrasil();
  QApplication app(argc, argv);
  // As the program does: a click on a grid's tick box ticks it.
  PInstalaCliqueMarcador();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

#include "shell/principal/UTraducaoQt.h"
#include "core/log/ULogArquivo.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

QTranslator* FInstalaTraducaoQt()
{
  auto* tradutor = new QTranslator(QCoreApplication::instance());
  const QString pasta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (!tradutor->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                      pasta)) {
    FLogArquivo()->info(QString(), QStringLiteral("Tradução do Qt (qtbase_pt_BR) não encontrada em %1.").arg(pasta));
    delete tradutor;
    return nullptr;
  }
  QCoreApplication::installTranslator(tradutor);
  return tradutor;
}

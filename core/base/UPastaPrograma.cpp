#include "core/base/UPastaPrograma.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString FVariavelAmbiente(const char* nome) { return qEnvironmentVariable(nome); }

QString FPastaPrograma()
{
  QString pasta = FVariavelAmbiente("ORVALIS_PASTA").trimmed();
  if (pasta.isEmpty()) {
    pasta = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                         : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section('/', 0, -2);
  }
  pasta = QDir::cleanPath(QDir(pasta).absolutePath());
  if (!pasta.endsWith('/')) pasta += '/';
  return pasta;
}

QString FLocalizaArquivo(const QString& pasta, const QString& nome)
{
  QString base = pasta;
  if (!base.isEmpty() && !base.endsWith('/')) base += '/';
  if (QFileInfo::exists(base + nome)) return base + nome;
  const QDir dir(base.isEmpty() ? QStringLiteral(".") : base);
  for (const QString& entrada : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
    if (entrada.compare(nome, Qt::CaseInsensitive) == 0) return base + entrada;
  return base + nome;
}

bool FArquivoExisteNaPasta(const QString& pasta, const QString& nome)
{
  return QFileInfo(FLocalizaArquivo(pasta, nome)).isFile();
}

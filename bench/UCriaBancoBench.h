#pragma once
// A new database for a measuring program. In the short mode (UModoCurto.h)
// the database is a copy of a template created once per build of the schema
// library and shared by every program (the creation costs far more than a
// short run): it lives in a temporary folder named after that build, made
// under a lock by whichever program comes first; the templates of earlier
// builds are removed.
#include "UModoCurto.h"
#include "core/base/UExcecao.h"
#include "schema/UCriacaoBanco.h"
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QString>

namespace apoio_bench {

inline void criaBanco(const QString& caminho)
{
  const auto cria = [](const QString& destino) {
    TCriacaoBanco::PCriaBanco(destino, "SYSDBA", "masterkey", "bench");
  };
#ifdef ORV_BIBLIOTECA_SCHEMA
  const QFileInfo biblioteca(QStringLiteral(ORV_BIBLIOTECA_SCHEMA));
  if (!modoCurto() || !biblioteca.exists()) {
    cria(caminho);
    return;
  }
  const QByteArray idBuild = QCryptographicHash::hash((biblioteca.absoluteFilePath() +
                                                       biblioteca.lastModified().toString(Qt::ISODateWithMs) +
                                                       QString::number(biblioteca.size()))
                                                        .toUtf8(),
                                                      QCryptographicHash::Md5)
                               .toHex()
                               .left(16);
  const QString prefixo = QStringLiteral("orv-bench-modelo-");
  const QString pasta = QDir::tempPath() + '/' + prefixo + QString::fromLatin1(idBuild);
  QDir().mkpath(pasta);
  const QString modelo = pasta + QStringLiteral("/MODELO.FDB");
  {
    QLockFile trava(pasta + QStringLiteral("/.trava"));
    trava.setStaleLockTime(0);
    if (!trava.lock()) throw EErro(QStringLiteral("não foi possível travar a pasta do banco modelo ") + pasta);
    if (!QFile::exists(modelo)) {
      const QString novo = pasta + QStringLiteral("/MODELO.NOVO.FDB");
      QFile::remove(novo);
      cria(novo);
      if (!QFile::rename(novo, modelo)) throw EErro(QStringLiteral("não foi possível guardar o banco modelo ") + modelo);
      QDirIterator antigos(QDir::tempPath(), {prefixo + '*'}, QDir::Dirs | QDir::NoDotAndDotDot);
      while (antigos.hasNext()) {
        const QString p = antigos.next();
        if (p != pasta) QDir(p).removeRecursively();
      }
    }
  }
  QFile::remove(caminho);
  if (!QFile::copy(modelo, caminho)) throw EErro(QStringLiteral("não foi possível copiar o banco modelo ") + modelo);
  QFile::setPermissions(caminho, QFile::ReadOwner | QFile::WriteOwner);
#else
  cria(caminho);
#endif
}

} // namespace apoio_bench

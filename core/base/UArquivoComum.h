#pragma once
// Files that come from outside the program (chosen by the user, made by a
// bank or at another installation) are opened only when they are regular
// files: a FIFO, a device, a socket or a folder is refused before a byte is
// read, and opening never waits for a writer on the other end.
#include <QFile>
#include <QFileInfo>
#include <QString>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

// Whether the path names something that exists and is not a regular file
// (a link to a regular file counts as one).
inline bool FExisteENaoEArquivoComum(const QString& caminho);

enum class TAberturaArquivo {
  Aberto,     // open for reading, from its start
  NaoComum,   // not a regular file: refused unopened (or closed at once)
  Falhou      // missing, no permission...: `erro` says why
};

// Opens `arquivo` for reading on `caminho` (its file name becomes the path).
// `erro` gets the reason of a failure, in the system's words.
inline TAberturaArquivo FAbreArquivoComum(QFile& arquivo, const QString& caminho, QString* erro = nullptr);

// ---- Implementation
bool FExisteENaoEArquivoComum(const QString& caminho)
{
  const QFileInfo info(caminho);
  return info.exists() && !info.isFile();
}

TAberturaArquivo FAbreArquivoComum(QFile& arquivo, const QString& caminho, QString* erro)
{
  if (arquivo.isOpen()) arquivo.close();
  arquivo.setFileName(caminho);
  if (FExisteENaoEArquivoComum(caminho)) return TAberturaArquivo::NaoComum;
#ifdef Q_OS_UNIX
  // Opened without waiting (a FIFO put in the file's place after the check
  // above would otherwise block until someone writes to it), then checked
  // again on the open handle.
  const QByteArray nome = QFile::encodeName(caminho);
  const int fd = ::open(nome.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (erro) *erro = QString::fromLocal8Bit(std::strerror(errno));
    return TAberturaArquivo::Falhou;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return TAberturaArquivo::NaoComum;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  if (!arquivo.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    if (erro) *erro = arquivo.errorString();
    return TAberturaArquivo::Falhou;
  }
  return TAberturaArquivo::Aberto;
#else
  if (!arquivo.open(QIODevice::ReadOnly)) {
    if (erro) *erro = arquivo.errorString();
    return TAberturaArquivo::Falhou;
  }
  return TAberturaArquivo::Aberto;
#endif
}

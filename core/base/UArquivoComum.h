#pragma once
// Files that come from outside the program (chosen by the user, made by a
// bank or at another installation) are opened only when they are regular
// files: a FIFO, a device, a socket or a folder is refused before a byte is
// read, and opening never waits for a writer on the other end.
#include <QString>

class QFile;

// Whether the path names something that exists and is not a regular file
// (a link to a regular file counts as one).
bool FExisteENaoEArquivoComum(const QString& caminho);

enum class TAberturaArquivo {
  Aberto,     // open for reading, from its start
  NaoComum,   // not a regular file: refused unopened (or closed at once)
  Falhou      // missing, no permission...: `erro` says why
};

// Opens `arquivo` for reading on `caminho` (its file name becomes the path).
// `erro` gets the reason of a failure, in the system's words.
TAberturaArquivo FAbreArquivoComum(QFile& arquivo, const QString& caminho, QString* erro = nullptr);

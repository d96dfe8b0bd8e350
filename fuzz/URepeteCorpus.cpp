// The main of a fuzz target built as a plain program: every file of the
// folders (or the files) given is handed once to the target, in name order,
// so that the kept corpus is replayed by the tests. A crash or an exception
// that escapes the target ends the program with that file's name printed last;
// no file at all is a failure too (a corpus gone missing).
#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho);

int main(int argc, char** argv)
{
  if (argc < 2) {
    std::fprintf(stderr, "uso: %s <pasta ou arquivo do corpus>...\n", argv[0]);
    return 2;
  }
  QStringList arquivos;
  for (int i = 1; i < argc; ++i) {
    const QString caminho = QString::fromLocal8Bit(argv[i]);
    const QFileInfo info(caminho);
    if (info.isDir()) {
      QStringList daPasta;
      QDirIterator it(caminho, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
      while (it.hasNext()) daPasta << it.next();
      daPasta.sort();
      arquivos << daPasta;
    } else if (info.isFile()) {
      arquivos << caminho;
    } else {
      std::fprintf(stderr, "%s: não encontrado\n", argv[i]);
      return 2;
    }
  }
  if (arquivos.isEmpty()) {
    std::fprintf(stderr, "nenhum arquivo no corpus\n");
    return 2;
  }
  for (const QString& arquivo : arquivos) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "%s: não foi possível ler\n", qPrintable(arquivo));
      return 2;
    }
    const QByteArray bytes = f.readAll();
    std::printf("%s (%lld bytes)\n", qPrintable(arquivo), static_cast<long long>(bytes.size()));
    std::fflush(stdout);
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
  }
  std::printf("%lld entradas repetidas\n", static_cast<long long>(arquivos.size()));
  return 0;
}

#include "core/log/ULogArquivo.h"
#include "core/base/UPastaPrograma.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cxxabi.h>
#include <fcntl.h>
#include <mutex>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>
#include <zip.h>

namespace {
constexpr qint64 kTamanhoMaximo = 10485760; // 10 MiB; a file of exactly this size stays
constexpr int kLarguraClasse = 32;
constexpr const char* kClasseLog = "TLogArquivo";

quint32 idThreadAtual() { return quint32(syscall(SYS_gettid)); }

// Appends one whole line; the open is retried a few times with random waits
// when another writer holds the file. The line goes to the file that bears
// the name once the lock is held: a file the archiver has just taken away
// is left for the new one. False when the line could not be written.
bool gravarLinha(const QString& arquivo, const QByteArray& linha)
{
  static thread_local std::mt19937 aleatorio{std::random_device{}()};
  const QByteArray caminho = QFile::encodeName(arquivo);
  int trocas = 0;
  for (int tentativa = 0; tentativa < 16;) {
    const int fd = ::open(caminho.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
      ++tentativa;
      std::this_thread::sleep_for(std::chrono::milliseconds(1 + aleatorio() % 16));
      continue;
    }
    ::flock(fd, LOCK_EX);
    struct stat aberto {}, atual {};
    const bool mesmo = ::fstat(fd, &aberto) == 0 && ::stat(caminho.constData(), &atual) == 0 &&
                       aberto.st_dev == atual.st_dev && aberto.st_ino == atual.st_ino;
    if (!mesmo && ++trocas < 16) {
      // Renamed away for archiving between the open and the lock.
      ::flock(fd, LOCK_UN);
      ::close(fd);
      continue;
    }
    qsizetype escrito = 0;
    while (escrito < linha.size()) {
      const ssize_t n = ::write(fd, linha.constData() + escrito, size_t(linha.size() - escrito));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      escrito += n;
    }
    ::flock(fd, LOCK_UN);
    ::close(fd);
    return escrito == linha.size();
  }
  return false;
}

bool casaTxt(const QString& nome) { return nome.contains(QLatin1String(".txt"), Qt::CaseInsensitive); }

// Waits until no writer holds the file (a writer that locks it later sees
// that it no longer bears its name and writes to the new one).
void aguardaEscritores(const QByteArray& caminho)
{
  const int fd = ::open(caminho.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  ::flock(fd, LOCK_EX);
  ::flock(fd, LOCK_UN);
  ::close(fd);
}

// Reserves the archive name of the day: "<name>-<yyyy-mm-dd>.zip", or, when
// an earlier run of the same day already left that one, "-2", "-3"...
// before ".zip". Empty when no name could be had.
QString reservaNomeZip(const QString& pasta, const QString& base, const QDate& hoje)
{
  const QString prefixo = pasta + base + QLatin1Char('-') + hoje.toString(QStringLiteral("yyyy-MM-dd"));
  for (int n = 1; n < 10000; ++n) {
    const QString nome = prefixo + (n > 1 ? QLatin1Char('-') + QString::number(n) : QString()) + QStringLiteral(".zip");
    const int fd = ::open(QFile::encodeName(nome).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      ::close(fd);
      return nome;
    }
    if (errno != EEXIST) return {};
  }
  return {};
}

bool compacta(const QString& zipNome, const QString& origem, const QString& nomeNoArquivo)
{
  int erro = 0;
  zip_t* zip = zip_open(QFile::encodeName(zipNome).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
  if (!zip) return false;
  zip_source_t* fonte = zip_source_file(zip, QFile::encodeName(origem).constData(), 0, -1);
  bool ok = fonte && zip_file_add(zip, nomeNoArquivo.toUtf8().constData(), fonte, ZIP_FL_ENC_UTF_8) >= 0;
  if (!ok && fonte) zip_source_free(fonte);
  if (!ok) {
    zip_discard(zip);
    return false;
  }
  if (zip_close(zip) != 0) {
    zip_discard(zip);
    return false;
  }
  return true;
}

// Puts back the lines of a file whose archiving failed: under its old name
// when no new file took it meanwhile, else appended to the new one.
void devolveLinhas(const QString& retirado, const QString& original)
{
  const QByteArray de = QFile::encodeName(retirado);
  if (::link(de.constData(), QFile::encodeName(original).constData()) == 0) {
    ::unlink(de.constData());
    return;
  }
  QFile f(retirado);
  if (!f.open(QIODevice::ReadOnly)) return;
  const QByteArray conteudo = f.readAll();
  f.close();
  if (gravarLinha(original, conteudo)) QFile::remove(retirado);
}

void arquivarGrandes(const QString& pasta, const QDate& hoje)
{
  static std::atomic<quint32> sequencia{0};
  const QDir dir(pasta);
  for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::Hidden)) {
    if (!casaTxt(info.fileName()) || info.size() <= kTamanhoMaximo) continue;
    // The file is first taken away from the writers under another name (one
    // the listing above never picks), so that a line written while it is
    // zipped goes to a new file instead of being deleted with this one.
    const QString original = info.absoluteFilePath();
    const QString retirado =
      pasta + QStringLiteral(".arquivando-%1-%2").arg(::getpid()).arg(sequencia.fetch_add(1) + 1);
    if (::rename(QFile::encodeName(original).constData(), QFile::encodeName(retirado).constData()) != 0) continue;
    aguardaEscritores(QFile::encodeName(retirado));
    const QString zipNome = reservaNomeZip(pasta, info.completeBaseName(), hoje);
    if (!zipNome.isEmpty() && compacta(zipNome, retirado, info.fileName())) {
      QFile::remove(retirado); // only once it is in the archive
      continue;
    }
    if (!zipNome.isEmpty()) QFile::remove(zipNome);
    devolveLinhas(retirado, original);
  }
}

} // namespace

struct TLogArquivo::Estado {
  std::mutex mutex;
  std::condition_variable cv;
  int pendentes = 0;
  std::function<QDateTime()> relogio = [] { return QDateTime::currentDateTime(); };

  QDateTime agora()
  {
    std::lock_guard<std::mutex> l(mutex);
    return relogio();
  }
  void iniciar()
  {
    std::lock_guard<std::mutex> l(mutex);
    ++pendentes;
  }
  void terminar()
  {
    std::lock_guard<std::mutex> l(mutex);
    if (--pendentes == 0) cv.notify_all();
  }
};

QString FNomeClasse(const std::type_info& tipo)
{
  int status = 0;
  char* nome = abi::__cxa_demangle(tipo.name(), nullptr, nullptr, &status);
  QString r = QString::fromLatin1(status == 0 && nome ? nome : tipo.name());
  std::free(nome);
  const int sep = int(r.lastIndexOf(QLatin1String("::")));
  return sep >= 0 ? r.mid(sep + 2) : r;
}

TLogArquivo::TLogArquivo(const QString& nomeBase, const QString& pasta) : m_estado(new Estado)
{
  m_nomeBase = nomeBase;
  if (m_nomeBase.isEmpty()) {
    m_nomeBase = QCoreApplication::instance() ? QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName()
                                              : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section('/', -1);
    const int ponto = int(m_nomeBase.lastIndexOf('.'));
    if (ponto > 0) m_nomeBase.truncate(ponto);
  }
  m_pasta = pasta.isEmpty() ? FPastaPrograma() + "log/" : pasta;
  if (!m_pasta.endsWith('/')) m_pasta += '/';
  QDir().mkpath(m_pasta);
  FNomeArquivo();
  info(QString::fromLatin1(kClasseLog), QStringLiteral("**** Log iniciado ****"));
}

TLogArquivo::~TLogArquivo()
{
  info(QString::fromLatin1(kClasseLog), QStringLiteral("**** Log finalizado ****"));
  aguardar();
  delete m_estado;
}

void TLogArquivo::setRelogio(std::function<QDateTime()> relogio)
{
  std::lock_guard<std::mutex> l(m_estado->mutex);
  m_estado->relogio = std::move(relogio);
}

QString TLogArquivo::FNomeArquivo()
{
  // Writers call this from any thread: the day and the name change together.
  std::lock_guard<std::mutex> l(m_estado->mutex);
  const QDate hoje = m_estado->relogio().date();
  if (hoje != m_dataAtual || m_arquivo.isEmpty()) {
    m_dataAtual = hoje;
    m_arquivo = QStringLiteral("%1Log%2%3.txt").arg(m_pasta, m_nomeBase, hoje.toString(QStringLiteral("yyyyMMdd")));
  }
  return m_arquivo;
}

QString TLogArquivo::textoNivel(TNivelLog nivel)
{
  switch (nivel) {
  case TNivelLog::Info: return QStringLiteral("INFO");
  case TNivelLog::Alerta: return QStringLiteral("ALERTA");
  case TNivelLog::Erro: return QStringLiteral("ERRO");
  case TNivelLog::Debug: return QStringLiteral("DEBUG");
  }
  return {};
}

QString TLogArquivo::formatarLinha(const QDateTime& momento, quint32 idThread, TNivelLog nivel, const QString& remetente,
                                   const QString& mensagem)
{
  const QString classe = remetente.isEmpty() ? QStringLiteral("*") : remetente.leftJustified(kLarguraClasse, ' ');
  return QStringLiteral("%1 %2 %3 : [%4] %5")
    .arg(momento.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
         QStringLiteral("%1").arg(idThread, 8, 16, QChar('0')).toUpper(), textoNivel(nivel), classe, mensagem);
}

void TLogArquivo::PGrava(const QString& remetente, TNivelLog nivel, const QString& mensagem)
{
  const QString arquivo = FNomeArquivo();
  Estado* estado = m_estado;
  estado->iniciar();
  try {
    std::thread([estado, arquivo, remetente, nivel, mensagem] {
      const QString linha = formatarLinha(estado->agora(), idThreadAtual(), nivel, remetente, mensagem) + "\r\n";
      gravarLinha(arquivo, linha.toUtf8());
      estado->terminar();
    }).detach();
  } catch (const std::system_error&) {
    // no thread to be had: write it here rather than lose it
    gravarLinha(arquivo, (formatarLinha(estado->agora(), idThreadAtual(), nivel, remetente, mensagem) + "\r\n").toUtf8());
    estado->terminar();
  }
}

void TLogArquivo::validarTamanhoLogs()
{
  Estado* estado = m_estado;
  const QString pasta = m_pasta;
  const QDate hoje = estado->agora().date();
  estado->iniciar();
  std::thread([estado, pasta, hoje] {
    try {
      arquivarGrandes(pasta, hoje);
    } catch (...) {
    }
    estado->terminar();
  }).detach();
}

void TLogArquivo::aguardar()
{
  std::unique_lock<std::mutex> l(m_estado->mutex);
  m_estado->cv.wait(l, [this] { return m_estado->pendentes == 0; });
}

TLogArquivo* FLogArquivo()
{
  static TLogArquivo* log = [] {
    auto* l = new TLogArquivo();
    // Closed at program end, after every other static user is done with it.
    std::atexit([] { delete FLogArquivo(); });
    return l;
  }();
  return log;
}

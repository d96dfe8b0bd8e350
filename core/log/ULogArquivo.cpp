#include "core/log/ULogArquivo.h"
#include "core/base/UPastaPrograma.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <condition_variable>
#include <cxxabi.h>
#include <fcntl.h>
#include <mutex>
#include <random>
#include <sys/file.h>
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
// when another writer holds the file. A line that cannot be written is lost.
void gravarLinha(const QString& arquivo, const QByteArray& linha)
{
  static thread_local std::mt19937 aleatorio{std::random_device{}()};
  const QByteArray caminho = QFile::encodeName(arquivo);
  for (int tentativa = 0; tentativa < 16; ++tentativa) {
    const int fd = ::open(caminho.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0) {
      ::flock(fd, LOCK_EX);
      ssize_t escrito = ::write(fd, linha.constData(), size_t(linha.size()));
      (void)escrito;
      ::flock(fd, LOCK_UN);
      ::close(fd);
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1 + aleatorio() % 16));
  }
}

bool casaTxt(const QString& nome) { return nome.contains(QLatin1String(".txt"), Qt::CaseInsensitive); }

void arquivarGrandes(const QString& pasta, const QDate& hoje)
{
  const QDir dir(pasta);
  for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::Hidden)) {
    if (!casaTxt(info.fileName()) || info.size() <= kTamanhoMaximo) continue;
    const QString zipNome = pasta + info.completeBaseName() + '-' + hoje.toString(QStringLiteral("yyyy-MM-dd")) + ".zip";
    int erro = 0;
    zip_t* zip = zip_open(QFile::encodeName(zipNome).constData(), ZIP_CREATE, &erro);
    if (!zip) continue;
    zip_source_t* fonte = zip_source_file(zip, QFile::encodeName(info.absoluteFilePath()).constData(), 0, -1);
    bool ok = fonte && zip_file_add(zip, info.fileName().toUtf8().constData(), fonte, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) >= 0;
    if (!ok && fonte) zip_source_free(fonte);
    if (zip_close(zip) != 0) {
      zip_discard(zip);
      ok = false;
    }
    if (ok) QFile::remove(info.absoluteFilePath()); // only once it is in the archive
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
  const QDate hoje = m_estado->agora().date();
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

/*
 * Keeps a temporary table as a tab-separated UTF-8 text file, with a header line of column names
 * followed by one line per row. PCria opens and locks the file and must come before PAcrescenta;
 * PLimpa empties it back to the header, and Close releases the lock but leaves the file on disk.
 * The lock is held through the open file's descriptor, so m_arquivo and m_descritor change
 * together.
 */
#include "purchasing/materiais/UMatTmp.h"
#include "core/base/UExcecao.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTextStream>
#include <sys/file.h>

namespace {

QString textoCampo(const QVariant& v)
{
  if (v.isNull()) return {};
  QString t;
  if (v.typeId() == QMetaType::QDateTime) t = v.toDateTime().toString(Qt::ISODate);
  else if (v.typeId() == QMetaType::QDate) t = v.toDate().toString(Qt::ISODate);
  else if (v.typeId() == QMetaType::Double) t = QString::number(v.toDouble(), 'g', 15);
  else t = v.toString();
  // Tabs and line breaks inside a value would split it into extra fields or rows when read back,
  // so they become spaces.
  for (QChar& c : t)
    if (c == u'\t' || c == u'\n' || c == u'\r') c = u' ';
  return t;
}

} // namespace

TMatTmp::TMatTmp() = default;

TMatTmp::~TMatTmp() { Close(); }

QString TMatTmp::FPasta()
{
  return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/Tmp");
}

QString TMatTmp::FCaminho() { return FPasta() + QStringLiteral("/MatTmp.txt"); }

void TMatTmp::PCria(const QStringList& colunas)
{
  // An flock held through an earlier open would refuse the new one even within this process, so
  // the old file is released first.
  Close();
  const QString pasta = FPasta();
  if (!QDir().mkpath(pasta) ||
      !QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
    throw EErro(QStringLiteral("Não foi possível criar a pasta temporária ") + QDir::toNativeSeparators(pasta) +
                QStringLiteral("."));
  auto arquivo = std::make_unique<QFile>(FCaminho());
  // Opened without truncating: another program may hold the table; it is
  // emptied only once the lock is ours.
  if (!arquivo->open(QIODevice::ReadWrite))
    throw EErro(QStringLiteral("Não foi possível criar a tabela MatTmp: ") + arquivo->errorString());
  arquivo->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  const int fd = arquivo->handle();
  // LOCK_NB fails at once instead of waiting. The members are not set yet, so after a refusal the
  // object stays inactive and the other holder's rows are untouched.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
    throw EErro(QStringLiteral("A tabela MatTmp está em uso por outra cópia do programa."));
  m_arquivo = std::move(arquivo);
  m_descritor = fd;
  m_colunas = colunas;
  PLimpa();
}

bool TMatTmp::Active() const { return m_arquivo != nullptr; }

void TMatTmp::escreveCabecalho()
{
  m_arquivo->write(m_colunas.join(QLatin1Char('\t')).toUtf8() + '\n');
  m_arquivo->flush();
}

void TMatTmp::PLimpa()
{
  if (!m_arquivo) return;
  m_arquivo->resize(0);
  m_arquivo->seek(0);
  escreveCabecalho();
  m_linhas = 0;
}

void TMatTmp::PAcrescenta(const QVariantList& valores)
{
  if (!m_arquivo) throw EErro(QStringLiteral("A tabela MatTmp não está aberta."));
  QStringList campos;
  // Missing values become empty fields and surplus ones are dropped, so a row has as many fields
  // as the header.
  for (int i = 0; i < m_colunas.size(); ++i) campos << textoCampo(valores.value(i));
  m_arquivo->seek(m_arquivo->size());
  if (m_arquivo->write(campos.join(QLatin1Char('\t')).toUtf8() + '\n') < 0 || !m_arquivo->flush())
    throw EErro(QStringLiteral("Não foi possível gravar na tabela MatTmp: ") + m_arquivo->errorString());
  ++m_linhas;
}

// Reads by path through its own handle, so it sees what was flushed and also works after Close.
// Index 0 is the header, and the empty piece after the last line break is skipped.
QList<QStringList> TMatTmp::FLinhas() const
{
  QList<QStringList> r;
  QFile f(FCaminho());
  if (!f.open(QIODevice::ReadOnly)) return r;
  const QList<QByteArray> linhas = f.readAll().split('\n');
  for (int i = 1; i < linhas.size(); ++i)
    if (!linhas[i].isEmpty()) r << QString::fromUtf8(linhas[i]).split(QLatin1Char('\t'));
  return r;
}

void TMatTmp::Close()
{
  // Makes a repeated Close harmless, as when the destructor follows an explicit one.
  if (!m_arquivo) return;
  ::flock(m_descritor, LOCK_UN);
  m_arquivo->close();
  m_arquivo.reset();
  m_descritor = -1;
}

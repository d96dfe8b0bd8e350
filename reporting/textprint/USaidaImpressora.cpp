/*
 * Delivers a report's bytes to a port or device, a file or the default printer's queue, through
 * one QFileDevice pointer. The order is abrir(), any number of escrever() calls, then fechar();
 * leaving out fechar() discards the output. Two things tell the kinds apart at the end: a
 * QSaveFile has to be committed, and a non-empty m_spool means a temporary file still has to be
 * passed to lp and removed.
 */
#include "reporting/textprint/USaidaImpressora.h"
#include "core/base/UExcecao.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryFile>

TSaidaImpressora::TSaidaImpressora() = default;

TSaidaImpressora::~TSaidaImpressora() { descartar(); }

QString TSaidaImpressora::FCaminhoDispositivo(const QString& destino)
{
  // The whole name must match, in any case, with an optional colon: "lpt1:" gives /dev/lp0 and
  // "COM2" gives /dev/ttyS1, as port names count from 1 and devices from 0. "LPT10" does not match
  // and is taken as a path.
  static const QRegularExpression porta(QStringLiteral("^(LPT([1-9])|COM([1-4])):?$"),
                                        QRegularExpression::CaseInsensitiveOption);
  const QString d = destino.trimmed();
  const QRegularExpressionMatch m = porta.match(d);
  if (m.hasMatch()) {
    if (!m.captured(2).isEmpty()) return QStringLiteral("/dev/lp%1").arg(m.captured(2).toInt() - 1);
    return QStringLiteral("/dev/ttyS%1").arg(m.captured(3).toInt() - 1);
  }
  return d;
}

QString TSaidaImpressora::FImpressoraPadrao() { return QPrinterInfo::defaultPrinterName(); }

bool TSaidaImpressora::abrir(const QString& destino, QString* erro)
{
  // Opening again drops an output that was not closed, undelivered.
  descartar();
  m_dispositivo = false;
  const QString caminho = FCaminhoDispositivo(destino);
  if (caminho.isEmpty()) {
    m_impressora = FImpressoraPadrao();
    if (m_impressora.isEmpty()) {
      if (erro) *erro = QStringLiteral("Nenhuma impressora instalada.");
      return false;
    }
    auto spool = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/orv-spool-XXXXXX.prn"));
    // fechar() destroys the file object before lp reads the file, so the object must not delete
    // it. Removal is done by name through m_spool.
    spool->setAutoRemove(false);
    if (!spool->open()) {
      if (erro) *erro = spool->errorString();
      return false;
    }
    m_spool = spool->fileName();
    m_arquivo = std::move(spool);
    return true;
  }
  const QFileInfo info(caminho);
  // A path that does not exist yet fails this test and is created as a file further down.
  if (info.exists() && !info.isFile()) {
    // A device: written straight through.
    auto f = std::make_unique<QFile>(caminho);
    if (!f->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
      if (erro) *erro = f->errorString();
      return false;
    }
    m_arquivo = std::move(f);
    m_dispositivo = true;
    return true;
  }
  // An existing file of this name keeps its content until commit().
  auto f = std::make_unique<QSaveFile>(caminho);
  if (!f->open(QIODevice::WriteOnly)) {
    if (erro) *erro = f->errorString();
    return false;
  }
  m_arquivo = std::move(f);
  return true;
}

void TSaidaImpressora::escrever(const QByteArray& bytes)
{
  // With no output open the bytes are dropped silently, not reported.
  if (!m_arquivo || bytes.isEmpty()) return;
  // A device gets every fragment at once (the printer starts printing); a file is buffered.
  if (m_arquivo->write(bytes) != bytes.size() || (m_dispositivo && !m_arquivo->flush()))
    throw EErro(QStringLiteral("Erro de entrada/saída na impressora: ") + m_arquivo->errorString());
}

bool TSaidaImpressora::fechar(QString* erro)
{
  // Closing twice, or without opening, counts as success.
  if (!m_arquivo) return true;
  bool ok = true;
  if (auto* salvo = qobject_cast<QSaveFile*>(m_arquivo.get())) {
    ok = salvo->commit();
    if (!ok && erro) *erro = salvo->errorString();
  } else {
    m_arquivo->close();
  }
  m_arquivo.reset();
  if (!m_spool.isEmpty()) {
    // One raw job for the default printer; the print system's own client
    // receives the queue and the file as arguments (no shell in between).
    const QString lp = QStandardPaths::findExecutable(QStringLiteral("lp"));
    QProcess processo;
    if (lp.isEmpty()) {
      ok = false;
      if (erro) *erro = QStringLiteral("Sistema de impressão indisponível.");
    } else {
      processo.start(lp, {QStringLiteral("-d"), m_impressora, QStringLiteral("-o"), QStringLiteral("raw"), m_spool});
      // Waits without a time limit, blocking the calling thread until lp ends. Success needs all
      // three: lp started and finished, did not crash, and returned 0.
      ok = processo.waitForFinished(-1) && processo.exitStatus() == QProcess::NormalExit && processo.exitCode() == 0;
      if (!ok && erro) *erro = QString::fromLocal8Bit(processo.readAllStandardError()).trimmed();
    }
    // Removed even when lp failed, so a retry has to write the report again.
    QFile::remove(m_spool);
    m_spool.clear();
  }
  return ok;
}

// A file or spooled job leaves nothing behind, but bytes already written to a device cannot be
// taken back.
void TSaidaImpressora::descartar()
{
  if (m_arquivo) {
    if (auto* salvo = qobject_cast<QSaveFile*>(m_arquivo.get())) salvo->cancelWriting();
    m_arquivo.reset();
  }
  if (!m_spool.isEmpty()) {
    QFile::remove(m_spool);
    m_spool.clear();
  }
}

// The end of the program on SIGTERM and SIGINT: the program itself, started
// on a database of its own and showing its login, leaves through its normal
// way out (log closed, database released) instead of going on running.
#include "UBancoTeste.h"
#include "core/bd/UConexaoBanco.h"
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <csignal>

namespace {

class Encerramento : public TesteComBanco {};

// Whether the process holds the file open (the database is attached).
bool arquivoAberto(qint64 pid, const QString& arquivo)
{
  const QString alvo = QFileInfo(arquivo).canonicalFilePath();
  const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
  for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
    if (QFile::symLinkTarget(fds.filePath(fd)) == alvo) return true;
  return false;
}

QString textoDosLogs(const QString& pasta)
{
  QString r;
  const QDir dir(pasta);
  for (const QString& nome : dir.entryList({QStringLiteral("*.txt")}, QDir::Files)) {
    QFile f(dir.filePath(nome));
    if (f.open(QIODevice::ReadOnly)) r += QString::fromUtf8(f.readAll());
  }
  return r;
}

} // namespace

TEST_F(Encerramento, SinalDeFimEncerraOProgramaPeloCaminhoNormal)
{
  struct Caso {
    int sinal;
    const char* nome;
  };
  for (const Caso& c : {Caso{SIGTERM, "SIGTERM"}, Caso{SIGINT, "SIGINT"}}) {
    SCOPED_TRACE(c.nome);
    const QString pasta = QDir::current().filePath(QStringLiteral("programa-%1").arg(c.nome));
    ASSERT_TRUE(QDir().mkpath(pasta));
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("QT_QPA_PLATFORM", "offscreen");
    ambiente.insert("ORVALIS_PASTA", pasta);
    ambiente.insert("CAMINHOBANCOORVALIS", caminhoBanco());
    ambiente.insert("USUARIOBANCOORVALIS", "SYSDBA");
    ambiente.insert("SENHABANCOORVALIS", "masterkey");
    ambiente.remove("ORVALIS_DATA_ANALYTICS_URL");
    QProcess programa;
    programa.setProcessEnvironment(ambiente);
    programa.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    programa.start(QStringLiteral(ORV_PROGRAMA), {});
    ASSERT_TRUE(programa.waitForStarted(30000)) << programa.errorString().toStdString();

    // Once the database is attached the program is past the engine's own handlers.
    QDeadlineTimer prazo(60000);
    while (!arquivoAberto(programa.processId(), caminhoBanco()) && !prazo.hasExpired() &&
           programa.state() == QProcess::Running)
      QThread::msleep(20);
    ASSERT_EQ(programa.state(), QProcess::Running) << "the program ended before attaching";
    ASSERT_TRUE(arquivoAberto(programa.processId(), caminhoBanco()));

    ::kill(pid_t(programa.processId()), c.sinal);
    const bool terminou = programa.waitForFinished(30000);
    if (!terminou) {
      programa.kill();
      programa.waitForFinished(10000);
    }
    ASSERT_TRUE(terminou) << "the program went on running";
    EXPECT_EQ(programa.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(programa.exitCode(), 0);

    const QString log = textoDosLogs(pasta + QStringLiteral("/log"));
    EXPECT_TRUE(log.contains(QStringLiteral("Encerramento pedido pelo sinal %1.").arg(c.nome))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("**** Log finalizado ****"))) << log.toStdString();
    // The database is free again and whole.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$DATABASE").toInt(), 1);
    conexao()->desconectar();
  }
}

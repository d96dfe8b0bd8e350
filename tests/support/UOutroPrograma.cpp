#include "UOutroPrograma.h"
#include "UPastaDoFilho.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include <QCoreApplication>
#include <QFile>
#include <QProcessEnvironment>

namespace teste {

TOutroPrograma::TOutroPrograma(const QString& testeDoOutro, const QString& caminhoBanco, const QString& senhaBanco)
{
  QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
  // The other program runs its one test whole, not a shard of the parent's run.
  for (const char* v : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_FILTER", "GTEST_SHARD_STATUS_FILE",
                        "CAMINHOBANCOORVALIS", "USUARIOBANCOORVALIS", "SENHABANCOORVALIS"})
    amb.remove(QString::fromLatin1(v));
  amb.insert(QStringLiteral("ORV_TESTE_OUTRO_BANCO"), caminhoBanco);
  amb.insert(QStringLiteral("ORV_TESTE_OUTRO_SENHA"), senhaBanco);
  amb.insert(QStringLiteral("ORV_TESTE_OUTRO_RESPOSTA"), m_pasta.filePath(QStringLiteral("resposta")));
  teste::entregaPastaAoFilho(amb, m_pasta.path());
  m_processo.setProcessEnvironment(amb);
  m_processo.setProcessChannelMode(QProcess::MergedChannels);
  m_processo.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=") + testeDoOutro,
                    QStringLiteral("--gtest_color=no")});
  m_processo.waitForStarted();
}

TOutroPrograma::~TOutroPrograma()
{
  if (m_processo.state() != QProcess::NotRunning) {
    m_processo.kill();
    m_processo.waitForFinished(10000);
  }
}

QString TOutroPrograma::resultado(int limiteMs)
{
  if (!m_processo.waitForFinished(limiteMs)) {
    m_processo.kill();
    m_processo.waitForFinished(10000);
    return QStringLiteral("(o outro programa não terminou)");
  }
  QFile f(m_pasta.filePath(QStringLiteral("resposta")));
  if (!f.open(QIODevice::ReadOnly)) return QString::fromUtf8(m_processo.readAll());
  return QString::fromUtf8(f.readAll());
}

bool ehOutroPrograma() { return !qEnvironmentVariableIsEmpty("ORV_TESTE_OUTRO_RESPOSTA"); }
QString bancoDoOutroPrograma() { return qEnvironmentVariable("ORV_TESTE_OUTRO_BANCO"); }
QString senhaDoOutroPrograma() { return qEnvironmentVariable("ORV_TESTE_OUTRO_SENHA"); }

void responderAoPrimeiro(const QString& resposta)
{
  QFile f(qEnvironmentVariable("ORV_TESTE_OUTRO_RESPOSTA"));
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(resposta.toUtf8());
}

void responderComOTrabalho(const std::function<QString(TConexaoBanco*)>& trabalho)
{
  qputenv("CAMINHOBANCOORVALIS", bancoDoOutroPrograma().toUtf8());
  qputenv("USUARIOBANCOORVALIS", "SYSDBA");
  qputenv("SENHABANCOORVALIS", senhaDoOutroPrograma().toUtf8());
  QString resposta;
  try {
    resposta = trabalho(TConexao::get()->getConexao());
  } catch (const EErro& e) {
    resposta = e.mensagem();
  }
  TConexao::get()->descartarConexao();
  responderAoPrimeiro(resposta);
}

} // namespace teste

#include "registers/company/UConfiguracaoSpcSerasa.h"
#include "core/base/UPastaPrograma.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {

QString& spc_Launcher()
{
  static QString programa = QStringLiteral("java");
  return programa;
}

} // namespace

namespace spcserasa {

QString FNomeArquivo() { return QStringLiteral("NegativacaoZIV.jar"); }

QStringList FArgumentos(const QString& banco, const QString& usuarioBanco, const QString& usuarioLogado,
                        const QString& filialLogada)
{
  return {QStringLiteral("-h"), QStringLiteral("jdbc:firebirdsql:") + banco,
          QStringLiteral("-u"), usuarioBanco,
          QStringLiteral("-p"), QStringLiteral("-"),
          QStringLiteral("-l"), usuarioLogado,
          QStringLiteral("-f"), filialLogada,
          QStringLiteral("-a"), QStringLiteral("S"),
          QStringLiteral("-s"), QStringLiteral("I")};
}

} // namespace spcserasa

void TConfiguracaoSpcSerasa::setLauncher(const QString& programa) { spc_Launcher() = programa; }
QString TConfiguracaoSpcSerasa::launcher() { return spc_Launcher(); }

QString TConfiguracaoSpcSerasa::FAbre(const QString& pasta, const QString& banco, const QString& usuarioBanco,
                                      const QString& senha, const QString& usuarioLogado,
                                      const QString& filialLogada)
{
  const QString arquivo = FLocalizaArquivo(pasta, spcserasa::FNomeArquivo());
  if (!QFileInfo(arquivo).isFile())
    return QStringLiteral("Não foi possível localizar o arquivo NegativacaoZIV.jar.");
  // Owned by the application: it lives on after this call, not waited for,
  // and deletes itself when the program ends.
  auto* processo = new QProcess(QCoreApplication::instance());
  QObject::connect(processo, &QProcess::finished, processo, &QObject::deleteLater);
  processo->setWorkingDirectory(QDir(pasta).absolutePath());
  processo->setProgram(spc_Launcher());
  processo->setArguments(QStringList{QStringLiteral("-jar"), QFileInfo(arquivo).absoluteFilePath()} +
                         spcserasa::FArgumentos(banco, usuarioBanco, usuarioLogado, filialLogada));
  processo->start();
  if (!processo->waitForStarted(10000)) {
    const QString causa = processo->errorString();
    processo->deleteLater();
    return QStringLiteral("Ocorreu um erro ao tentar abrir a configuração SPC / Serasa: \r") + causa;
  }
  processo->write(senha.toUtf8() + '\n');
  processo->closeWriteChannel();
  return {};
}

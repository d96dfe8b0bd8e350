#pragma once
// Starts the suite's SPC / Serasa configuration program "NegativacaoZIV.jar"
// from the program folder, without a shell and without waiting for it. It
// receives the database, its user, the logged user and the logged branch as
// separate arguments; the database password travels on its standard input
// ("-p -"), never on the command line, and is never logged.
#include <QString>
#include <QStringList>

namespace spcserasa {

QString FNomeArquivo();
// The arguments after the program file, in their fixed order.
QStringList FArgumentos(const QString& banco, const QString& usuarioBanco, const QString& usuarioLogado,
                        const QString& filialLogada);

} // namespace spcserasa

class TConfiguracaoSpcSerasa {
public:
  // The Java launcher that runs the program ("java" unless changed).
  static void setLauncher(const QString& programa);
  static QString launcher();

  // Starts the program found in `pasta`; the warning to show, or empty when
  // it was started. "Não foi possível localizar o arquivo NegativacaoZIV.jar."
  // or "Ocorreu um erro ao tentar abrir a configuração SPC / Serasa: \r" + the cause.
  static QString FAbre(const QString& pasta, const QString& banco, const QString& usuarioBanco, const QString& senha,
                       const QString& usuarioLogado, const QString& filialLogada);
};

#include "UAssinadorFalso.h"

#include <QDir>
#include <QFile>

namespace {

void gravaProgramaFalso(const QDir& pasta, const QByteArray& roteiro)
{
  const QString programa = pasta.filePath(QStringLiteral("ZIV_Assinatura_NF-e.exe"));
  QFile f(programa);
  if (f.open(QIODevice::WriteOnly)) f.write(roteiro);
  f.close();
  QFile::setPermissions(programa, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace

namespace teste {

void instalaAssinadorFalso(const QString& pastaPrograma, TRespostaAssinador resposta, const QByteArray& conteudo)
{
  const QDir pasta(pastaPrograma);
  {
    QFile fixture(pasta.filePath(QStringLiteral("resposta_falsa.txt")));
    if (fixture.open(QIODevice::WriteOnly)) fixture.write(conteudo);
  }
  QByteArray roteiro = "#!/bin/sh\n"
                       "pasta=$(dirname \"$0\")\n"
                       "printf '%s\\n' \"$@\" > \"$pasta/argumentos.txt\"\n"
                       "cp \"$pasta/ZIV_NFe.ini\" \"$pasta/ini_lido.txt\" 2>/dev/null\n"
                       "cat > \"$pasta/entrada_lida.txt\"\n"
                       "for ultimo in \"$@\"; do :; done\n";
  switch (resposta) {
  case TRespostaAssinador::Arquivo:
    roteiro += "cp \"$pasta/resposta_falsa.txt\" \"$ultimo\"\necho 'Processo concluido'\n";
    break;
  case TRespostaAssinador::ErroFatal:
    roteiro += "printf 'Erro Fatal\\r\\n'; cat \"$pasta/resposta_falsa.txt\"; printf '\\r\\n'; exit 1\n";
    break;
  case TRespostaAssinador::Trava:
    roteiro += "exec sleep 600\n";
    break;
  }
  gravaProgramaFalso(pasta, roteiro);
}

void instalaAssinadorPorComando(const QString& pastaPrograma, const QList<QPair<QString, QByteArray>>& respostas)
{
  const QDir pasta(pastaPrograma);
  for (const QString& velho : pasta.entryList({QStringLiteral("resposta_cmd_*.txt")})) QFile::remove(pasta.filePath(velho));
  for (const auto& [comando, conteudo] : respostas) {
    QFile fixture(pasta.filePath(QStringLiteral("resposta_cmd_%1.txt").arg(comando)));
    if (fixture.open(QIODevice::WriteOnly)) fixture.write(conteudo);
  }
  const QByteArray roteiro = "#!/bin/sh\n"
                             "pasta=$(dirname \"$0\")\n"
                             "printf '%s\\n' \"$@\" > \"$pasta/argumentos.txt\"\n"
                             "printf '%s\\n' \"$1\" >> \"$pasta/comandos.txt\"\n"
                             "cat > \"$pasta/entrada_lida.txt\"\n"
                             "for ultimo in \"$@\"; do :; done\n"
                             // enviocompleto leaves its outcome in the XML folder of the settings file.
                             "if [ \"$1\" = enviocompleto ]; then\n"
                             "  xml=$(sed -n 's/^pastaNFE=//p' \"$pasta/ZIV_NFe.ini\" | tr -d '\\r')\n"
                             "  ultimo=\"$xml/retorno_a3.txt\"\n"
                             "  [ -f \"$pasta/resposta_cmd_RetStatus.txt\" ] && "
                             "cp \"$pasta/resposta_cmd_RetStatus.txt\" \"$xml/RetStatus$3.xml\"\n"
                             "fi\n"
                             "if [ -f \"$pasta/resposta_cmd_$1.txt\" ]; then\n"
                             "  cp \"$pasta/resposta_cmd_$1.txt\" \"$ultimo\"; echo 'Processo concluido'\n"
                             "else\n"
                             "  printf 'Erro Fatal\\r\\nsem resposta\\r\\n'; exit 1\n"
                             "fi\n";
  gravaProgramaFalso(pasta, roteiro);
}

} // namespace teste

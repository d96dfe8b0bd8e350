#include "core/email/UConfigMailIni.h"
#include "core/base/UExcecao.h"
#include "core/base/UIniArquivo.h"
#include "core/base/UPastaPrograma.h"
#include "core/funcoes/UCredenciais.h"
#include <QFile>

namespace {
const QString kSecao = QStringLiteral("Email");
QString sn(bool v) { return v ? QStringLiteral("S") : QStringLiteral("N"); }
} // namespace

QString TConfigMailIni::FCaminho() { return FLocalizaArquivo(FPastaPrograma(), QStringLiteral("ConfigMail.ini")); }
bool TConfigMailIni::FExiste() { return QFile::exists(FCaminho()); }

TConfigMailIni TConfigMailIni::FLe()
{
  const TIniArquivo ini(FCaminho());
  TConfigMailIni c;
  c.opcaoEnvio = ini.ReadString(kSecao, QStringLiteral("OpcaoEnvio"), QStringLiteral("0")).toInt();
  c.nomeEmpresa = ini.ReadString(kSecao, QStringLiteral("NomeEmpresa"), QStringLiteral("NOME DA EMPRESA"));
  c.de = ini.ReadString(kSecao, QStringLiteral("De"), QStringLiteral("seuemail@seuprovedor.com.br"));
  c.servidorSmtp = ini.ReadString(kSecao, QStringLiteral("Servidor_smtp"), QStringLiteral("smtp.seuprovedor.com.br"));
  c.autenticado = ini.ReadString(kSecao, QStringLiteral("Autenticado"), QStringLiteral("S")) == QLatin1String("S");
  c.criptografia = ini.ReadString(kSecao, QStringLiteral("Criptografia"), QStringLiteral("N")) == QLatin1String("S");
  c.usuario = ini.ReadString(kSecao, QStringLiteral("Usuario"), QStringLiteral("SEU LOGIN"));
  c.senha = ini.ReadString(kSecao, QStringLiteral("Senha"), QStringLiteral("SUA SENHA"));
  c.ssl = ini.ReadString(kSecao, QStringLiteral("SSL"), QStringLiteral("S")) == QLatin1String("S");
  c.autenticaServidorHH =
    ini.ReadString(kSecao, QStringLiteral("AUTENTICASERVIDORHH"), QStringLiteral("S")) == QLatin1String("S");
  return c;
}

void TConfigMailIni::PGrava() const
{
  TIniArquivo ini(FCaminho());
  ini.WriteString(kSecao, QStringLiteral("OpcaoEnvio"), QString::number(opcaoEnvio));
  ini.WriteString(kSecao, QStringLiteral("NomeEmpresa"), nomeEmpresa);
  ini.WriteString(kSecao, QStringLiteral("De"), de);
  ini.WriteString(kSecao, QStringLiteral("Servidor_smtp"), servidorSmtp);
  ini.WriteString(kSecao, QStringLiteral("Autenticado"), sn(autenticado));
  ini.WriteString(kSecao, QStringLiteral("Criptografia"), sn(criptografia));
  ini.WriteString(kSecao, QStringLiteral("Usuario"), usuario);
  ini.WriteString(kSecao, QStringLiteral("Senha"), senha);
  ini.WriteString(kSecao, QStringLiteral("SSL"), sn(ssl));
  ini.WriteString(kSecao, QStringLiteral("AUTENTICASERVIDORHH"), sn(autenticaServidorHH));
  // It keeps the sender's password.
  ini.UpdateFileSomenteDono();
}

QString TConfigMailIni::FDesembaralha(const QString& guardado)
{
  if (guardado.size() <= 2) return guardado;
  if (guardado.size() % 3 != 0) return {};
  try {
    return FDecodificaSenha(guardado, int(guardado.size() / 3));
  } catch (const EErro&) {
    return {};
  }
}

QString TConfigMailIni::FEmbaralha(const QString& claro) { return FCodificaSenha(claro, int(claro.size())); }

#include "UEmailNFeTeste.h"
#include "core/email/UConfigMailIni.h"

namespace teste {

void gravarConfigEmailNFe(const QString& usuario, const QString& senha)
{
  TConfigMailIni c;
  c.opcaoEnvio = 0;
  c.nomeEmpresa = QStringLiteral("Empresa Teste");
  c.de = usuario;
  c.servidorSmtp = QStringLiteral("127.0.0.1");
  c.autenticado = c.criptografia = true;
  c.usuario = TConfigMailIni::FEmbaralha(usuario);
  c.senha = TConfigMailIni::FEmbaralha(senha);
  c.ssl = true;
  c.autenticaServidorHH = false;
  c.PGrava();
}

} // namespace teste

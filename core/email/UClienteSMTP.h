#pragma once
// Sends a message to an SMTP server (libcurl). The connection is always
// protected before any login: with implicit TLS (the servers of port 465) it
// is TLS from the start, otherwise the server is asked for STARTTLS, which is
// required whenever TLS is on or a login is to be sent. The server's certificate and host name
// are always verified. The password never appears in messages or the log.
#include "core/base/UExcecao.h"
#include <QString>

class TMensagemEmail;

// A failure of the sending; `naConexao` when it happened before the message
// was handed over (connecting, TLS, login).
class EEmail : public EErro {
public:
  EEmail(QString mensagem, bool naConexao) : EErro(std::move(mensagem)), m_conexao(naConexao) {}
  bool naConexao() const { return m_conexao; }

private:
  bool m_conexao;
};

class TClienteSMTP {
public:
  QString host;
  int porta = 587;
  bool tls = true;
  // TLS from the first byte (the servers of port 465) instead of STARTTLS.
  bool tlsImplicito = false;
  QString usuario;
  QString senha;
  int tempoConexaoMs = 10000;
  int tempoLeituraMs = 120000;

  // Throws EEmail.
  void PEnvia(const TMensagemEmail& mensagem) const;
};

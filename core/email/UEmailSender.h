#pragma once
// Sends one message with at most one attachment without any window (the
// automatic mailing of fiscal documents). Built from ConfigMail.ini or, as
// the default sender, from the sending account kept in the key-value
// parameters. Failures go to the daily log only; the send answers true or false.
#include "core/email/UClienteSMTP.h"
#include "core/email/UMensagemEmail.h"
#include <QStringList>
#include <memory>

class TConexaoBanco;

class TEmailSender {
public:
  // From ConfigMail.ini of the program folder (empty settings when it is
  // missing); the SMTP port read on the given connection (none: the shared
  // one), so that a sender used from a background thread keeps to that
  // thread's own connection.
  explicit TEmailSender(TConexaoBanco* conexaoParametros = nullptr);
  // The default sender.
  static std::unique_ptr<TEmailSender> CreatePadrao();

  void setAssunto(const QString& texto) { m_mensagem.assunto = texto; }
  void setCorpo(const QString& texto) { m_mensagem.corpo = texto; }
  void adicionarAnexo(const QStringList& caminhos);
  void adicionarDestinatario(const QString& endereco, const QString& nome);
  bool enviar(const QString& destinatario, bool simples);

  static int getPortaComunicacao(TConexaoBanco* conexao = nullptr);

  // Read-only views for the callers' checks.
  int opcaoEnvio() const { return m_opcao; }
  const TClienteSMTP& cliente() const { return m_cliente; }
  const TMensagemEmail& mensagem() const { return m_mensagem; }
  bool doArquivo() const { return m_doArquivo; }

private:
  struct TPadrao {};
  explicit TEmailSender(TPadrao);
  void configurarSMTP();
  bool enviarSMTP(const QString& destinatario, bool simples);
  bool enviarMAPI(const QString& destinatario);

  int m_porta = 0;
  int m_opcao = 0;
  QString m_usuario, m_senha;
  QString m_nomeRemetente, m_remetente;
  QString m_host;
  QStringList m_anexos;
  QString m_anexo;
  bool m_tls = false;
  bool m_embaralhado = false;
  bool m_passagem = false;
  bool m_doArquivo = false;
  TClienteSMTP m_cliente;
  TMensagemEmail m_mensagem;
};

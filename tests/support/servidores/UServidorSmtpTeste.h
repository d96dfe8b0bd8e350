#pragma once
// A small SMTP server for the e-mail tests, listening on 127.0.0.1 in a
// thread of its own (the client under test blocks while it sends). It speaks
// plain SMTP, STARTTLS or TLS from the first byte with a certificate made for
// 127.0.0.1 at test time, checks one login and keeps what it received.
#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <memory>

class QThread;
class QEventLoop;

struct TCertificadoTeste {
  QByteArray certificado; // PEM
  QByteArray chave;       // PEM
  QString arquivoCertificado; // the certificate written to a file (trust anchor)
};
// A self-signed certificate for `ip` (a new key each time), saved in `pasta`.
TCertificadoTeste FGeraCertificado(const QString& pasta, const QString& ip = QStringLiteral("127.0.0.1"));

// An A1 signing certificate: an RSA key and its certificate issued by a test
// authority, saved in `pasta` as a PKCS#12 file protected by `senha`, with the
// authority's certificate beside it (the trust anchor of a verifier).
struct TCertificadoA1Teste {
  QString arquivoPkcs12;
  QString arquivoAutoridade; // PEM
  QByteArray certificado;    // the signing certificate, PEM
};
TCertificadoA1Teste FGeraCertificadoRsa(const QString& pasta, const QByteArray& senha);

// A port of 127.0.0.1 that nothing listens on (a failed connection at once).
quint16 FPortaFechada();

class TServidorSmtpTeste {
public:
  enum class Tls { Nenhum, StartTls, Implicito };
  struct Mensagem {
    QString de;
    QStringList para;
    QByteArray dados; // the message as received (dot-stuffing undone)
  };
  struct Login {
    QString usuario;
    QString senha;
    bool sobTls;
  };

  TServidorSmtpTeste(Tls tls, const TCertificadoTeste& certificado, QString usuario = {}, QString senha = {});
  ~TServidorSmtpTeste();

  quint16 porta() const { return m_porta; }
  QList<Mensagem> mensagens() const;
  QList<Login> logins() const;

  // Internal state shared with the server thread.
  struct Estado;

private:
  std::shared_ptr<Estado> m_estado;
  QThread* m_thread = nullptr;
  quint16 m_porta = 0;
};

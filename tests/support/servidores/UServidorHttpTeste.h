#pragma once
// A small HTTP server for the REST tests, listening on 127.0.0.1 in a thread
// of its own (the client under test blocks while it waits). It keeps every
// request it receives and answers each with the status, content type and
// body it was given, or, when told to stay silent, never answers.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <memory>

struct TCertificadoTeste;

class QThread;

class TServidorHttpTeste {
public:
  struct Requisicao {
    QString metodo;
    QString caminho;                  // path and query, as requested
    QMap<QString, QString> cabecalhos; // names in lower case
    QByteArray corpo;
    QByteArray certificadoCliente;    // PEM, when the server asked for one and got it
  };

  // With a certificate the server speaks HTTPS.
  explicit TServidorHttpTeste(const TCertificadoTeste* certificado = nullptr);
  ~TServidorHttpTeste();

  quint16 porta() const { return m_porta; }
  QString url() const
  {
    return (m_https ? QStringLiteral("https://127.0.0.1:") : QStringLiteral("http://127.0.0.1:")) + QString::number(m_porta);
  }

  void responde(int status, const QByteArray& tipoConteudo, const QByteArray& corpo);
  // An answer for the next request only; queued answers go in order, then
  // the one given to `responde`.
  void enfileira(int status, const QByteArray& tipoConteudo, const QByteArray& corpo);
  void silencia(bool silencioso);
  // Over HTTPS, asks each client for a certificate (not verified) and keeps
  // the one it sends with the request.
  void pedeCertificadoCliente(bool pede);

  QList<Requisicao> requisicoes() const;
  // Waits until at least n requests arrived; false when the limit passed first.
  bool aguarda(int n, int limiteMs) const;

  struct Estado;

private:
  std::shared_ptr<Estado> m_estado;
  QThread* m_thread = nullptr;
  quint16 m_porta = 0;
  bool m_https = false;
};

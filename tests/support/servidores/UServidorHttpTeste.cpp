/*
 * Runs a loopback HTTP or HTTPS server on its own thread and event loop, while the test's thread
 * scripts its answers and reads what arrived. Each accepted socket gets a connection object that
 * gathers bytes until one request is complete, records it, then answers once and closes, or stays
 * silent. The two threads meet in one shared state: its mutex covers the requests, the answers and
 * the flags, while the certificate, the key and the loop pointer are set before the constructor
 * returns.
 */
#include "UServidorHttpTeste.h"
#include "UServidorSmtpTeste.h"
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QMutex>
#include <QSemaphore>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QWaitCondition>
#include <tuple>

struct TServidorHttpTeste::Estado {
  mutable QMutex trava;
  mutable QWaitCondition chegou;
  QList<Requisicao> requisicoes;
  int status = 200;
  QByteArray tipoConteudo = "application/json";
  QByteArray corpo = "{}";
  bool silencioso = false;
  bool pedeCertificadoCliente = false;
  QList<std::tuple<int, QByteArray, QByteArray>> fila; // answers used before the fixed one
  QByteArray certificado, chave; // PEM; empty: plain HTTP
  QEventLoop* laco = nullptr;
};

namespace {

class TConexaoHttp {
public:
  TConexaoHttp(QTcpSocket* s, TServidorHttpTeste::Estado* e) : m_s(s), m_e(e) {}

  // Runs at each readyRead and may see a request in pieces, so it parses again from the start of
  // the buffer until headers and body are both complete. Once a request is taken, later bytes are
  // ignored.
  void chegou()
  {
    m_buffer += m_s->readAll();
    const qsizetype fimCabecalho = m_buffer.indexOf("\r\n\r\n");
    if (fimCabecalho < 0 || m_respondido) return;
    TServidorHttpTeste::Requisicao r;
    const QList<QByteArray> linhas = m_buffer.left(fimCabecalho).split('\n');
    const QList<QByteArray> inicio = linhas.value(0).trimmed().split(' ');
    r.metodo = QString::fromLatin1(inicio.value(0));
    r.caminho = QString::fromLatin1(inicio.value(1));
    for (qsizetype i = 1; i < linhas.size(); ++i) {
      const qsizetype doisPontos = linhas[i].indexOf(':');
      if (doisPontos > 0)
        r.cabecalhos.insert(QString::fromLatin1(linhas[i].left(doisPontos).trimmed()).toLower(),
                            QString::fromUtf8(linhas[i].mid(doisPontos + 1).trimmed()));
    }
    // A missing or non-numeric length counts as 0. With the blank line found at 100 and a length
    // of 10, the body is complete once the buffer holds 114 bytes.
    const qsizetype tamanho = r.cabecalhos.value(QStringLiteral("content-length")).toLongLong();
    if (m_buffer.size() - fimCabecalho - 4 < tamanho) return;
    r.corpo = m_buffer.mid(fimCabecalho + 4, tamanho);
    if (auto* ssl = qobject_cast<QSslSocket*>(m_s); ssl && !ssl->peerCertificate().isNull())
      r.certificadoCliente = ssl->peerCertificate().toPem();
    m_respondido = true;
    int status;
    QByteArray tipo, corpo;
    bool silencioso;
    {
      QMutexLocker l(&m_e->trava);
      // Recorded before the answer goes out, so a client that has its answer finds its request
      // already in the list.
      m_e->requisicoes.append(r);
      m_e->chegou.wakeAll();
      status = m_e->status;
      tipo = m_e->tipoConteudo;
      corpo = m_e->corpo;
      silencioso = m_e->silencioso;
      // A queued answer replaces all three fixed values, and is used up even when the server is
      // silent, since silence is tested afterwards.
      if (!m_e->fila.isEmpty()) std::tie(status, tipo, corpo) = m_e->fila.takeFirst();
    }
    if (silencioso) return;
    m_s->write("HTTP/1.1 " + QByteArray::number(status) + " Resposta\r\nContent-Type: " + tipo +
               "\r\nContent-Length: " + QByteArray::number(corpo.size()) + "\r\nConnection: close\r\n\r\n" + corpo);
    m_s->flush();
    m_s->disconnectFromHost();
  }

private:
  QTcpSocket* m_s;
  TServidorHttpTeste::Estado* m_e;
  QByteArray m_buffer;
  bool m_respondido = false;
};

class TServidorTcp : public QTcpServer {
public:
  explicit TServidorTcp(TServidorHttpTeste::Estado* e) : m_e(e) {}

protected:
  void incomingConnection(qintptr descritor) override
  {
    auto* s = new QSslSocket(this);
    s->setSocketDescriptor(descritor);
    auto conexao = std::make_shared<TConexaoHttp>(s, m_e);
    // The lambda shares ownership of the connection object, which thus lives as long as its
    // socket's connection.
    QObject::connect(s, &QTcpSocket::readyRead, s, [conexao] { conexao->chegou(); });
    QObject::connect(s, &QTcpSocket::disconnected, s, [s] { s->deleteLater(); });
    if (!m_e->certificado.isEmpty()) {
      s->setLocalCertificate(QSslCertificate(m_e->certificado, QSsl::Pem));
      s->setPrivateKey(QSslKey(m_e->chave, QSsl::Ec, QSsl::Pem));
      bool pede;
      {
        QMutexLocker l(&m_e->trava);
        // Read once per connection, so a change made by the test reaches only the connections
        // accepted after it.
        pede = m_e->pedeCertificadoCliente;
      }
      s->setPeerVerifyMode(pede ? QSslSocket::QueryPeer : QSslSocket::VerifyNone);
      s->startServerEncryption();
    }
  }

private:
  TServidorHttpTeste::Estado* m_e;
};

} // namespace

TServidorHttpTeste::TServidorHttpTeste(const TCertificadoTeste* certificado) : m_estado(std::make_shared<Estado>())
{
  if (certificado) {
    m_estado->certificado = certificado->certificado;
    m_estado->chave = certificado->chave;
    m_https = true;
  }
  QSemaphore pronto;
  auto estado = m_estado;
  quint16* porta = &m_porta;
  // Server and loop are created inside the thread so that their events are handled there. The
  // semaphore holds the constructor until port and loop pointer are set.
  m_thread = QThread::create([estado, porta, &pronto] {
    QEventLoop laco;
    TServidorTcp servidor(estado.get());
    servidor.listen(QHostAddress::LocalHost, 0);
    *porta = servidor.serverPort();
    estado->laco = &laco;
    pronto.release();
    laco.exec();
  });
  m_thread->start();
  pronto.acquire();
}

TServidorHttpTeste::~TServidorHttpTeste()
{
  // Queued, so that the loop itself handles the quit even if exec() has not started yet; a direct
  // call made before exec() would be lost.
  QMetaObject::invokeMethod(m_estado->laco, "quit", Qt::QueuedConnection);
  m_thread->wait();
  delete m_thread;
}

void TServidorHttpTeste::responde(int status, const QByteArray& tipoConteudo, const QByteArray& corpo)
{
  QMutexLocker l(&m_estado->trava);
  m_estado->status = status;
  m_estado->tipoConteudo = tipoConteudo;
  m_estado->corpo = corpo;
}

void TServidorHttpTeste::enfileira(int status, const QByteArray& tipoConteudo, const QByteArray& corpo)
{
  QMutexLocker l(&m_estado->trava);
  m_estado->fila.append({status, tipoConteudo, corpo});
}

void TServidorHttpTeste::silencia(bool silencioso)
{
  QMutexLocker l(&m_estado->trava);
  m_estado->silencioso = silencioso;
}

void TServidorHttpTeste::pedeCertificadoCliente(bool pede)
{
  QMutexLocker l(&m_estado->trava);
  m_estado->pedeCertificadoCliente = pede;
}

QList<TServidorHttpTeste::Requisicao> TServidorHttpTeste::requisicoes() const
{
  QMutexLocker l(&m_estado->trava);
  return m_estado->requisicoes;
}

bool TServidorHttpTeste::aguarda(int n, int limiteMs) const
{
  QDeadlineTimer prazo(limiteMs);
  QMutexLocker l(&m_estado->trava);
  // wait() releases the mutex while it sleeps, so the server can append. With n = 3, the first two
  // arrivals only send it back to wait, against the same deadline.
  while (m_estado->requisicoes.size() < n)
    if (!m_estado->chegou.wait(&m_estado->trava, prazo)) return m_estado->requisicoes.size() >= n;
  return true;
}

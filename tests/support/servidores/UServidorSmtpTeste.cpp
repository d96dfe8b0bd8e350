/*
 * Makes short-lived certificates for the tests and runs a loopback SMTP server that records logins
 * and messages instead of delivering them. The server has its own thread and event loop; each
 * socket gets a connection object that cuts the incoming bytes into command lines or message data
 * and keeps the state of the dialogue. Messages and logins go into a state shared with the test's
 * thread, under its mutex. The TLS mode, certificate and expected credentials are set before the
 * thread starts and only read afterwards, so they are used without the lock.
 */
#include "UServidorSmtpTeste.h"
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QSemaphore>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QThread>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <stdexcept>

namespace {
QByteArray pemDe(BIO* bio)
{
  char* dados = nullptr;
  // The pointer leads into the BIO's own memory. The QByteArray copies the bytes, which lets the
  // caller free the BIO afterwards.
  const long n = BIO_get_mem_data(bio, &dados);
  return QByteArray(dados, int(n));
}

QByteArray pemDoCertificado(X509* cert)
{
  BIO* b = BIO_new(BIO_s_mem());
  PEM_write_bio_X509(b, cert);
  QByteArray r = pemDe(b);
  BIO_free(b);
  return r;
}

// Builds an extension from OpenSSL's text form, such as "critical,CA:TRUE", and appends it. The
// certificate stores its own copy, so the extension is freed here. It must run before the
// certificate is signed, since the signature covers the extensions.
void extensao(X509* cert, int nid, const char* valor)
{
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, valor);
  if (!ext) throw std::runtime_error("extensão inválida");
  X509_add_ext(cert, ext, -1);
  X509_EXTENSION_free(ext);
}
} // namespace

TCertificadoTeste FGeraCertificado(const QString& pasta, const QString& ip)
{
  EVP_PKEY* chave = EVP_EC_gen("P-256");
  if (!chave) throw std::runtime_error("não foi possível gerar a chave");
  X509* cert = X509_new();
  // The field counts from zero: 2 means X.509 v3, the version that allows extensions.
  X509_set_version(cert, 2);
  // The remainder keeps the serial below one billion, which fits a 32-bit long: 1700000123456 ms
  // gives 123456.
  ASN1_INTEGER_set(X509_get_serialNumber(cert), long(QDateTime::currentMSecsSinceEpoch() % 1000000000));
  // Valid from an hour ago until 24 hours from now; the hour behind absorbs small clock
  // differences.
  X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert), 3600L * 24);
  X509_set_pubkey(cert, chave);
  X509_NAME* nome = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(nome, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("servidor de teste"), -1, -1, 0);
  // Issuer equals subject and the certificate's own key signs it, so a client can load this same
  // certificate as its authority. The name is copied, so its CN must already be in place.
  X509_set_issuer_name(cert, nome);
  extensao(cert, NID_basic_constraints, "critical,CA:TRUE");
  extensao(cert, NID_key_usage, "critical,digitalSignature,keyCertSign");
  extensao(cert, NID_ext_key_usage, "serverAuth");
  // Clients that connect by address compare it with this entry, not with the CN, so ip must be the
  // address they use.
  extensao(cert, NID_subject_alt_name, ("IP:" + ip.toStdString()).c_str());
  X509_sign(cert, chave, EVP_sha256());

  TCertificadoTeste r;
  r.certificado = pemDoCertificado(cert);
  BIO* b = BIO_new(BIO_s_mem());
  // No cipher and no password: the key is written as plain PEM, which the servers load directly.
  // It stays in memory; only the certificate goes to the file.
  PEM_write_bio_PrivateKey(b, chave, nullptr, nullptr, 0, nullptr, nullptr);
  r.chave = pemDe(b);
  BIO_free(b);
  X509_free(cert);
  EVP_PKEY_free(chave);
  r.arquivoCertificado = pasta + "/autoridade-" + ip + ".pem";
  QFile f(r.arquivoCertificado);
  if (!f.open(QIODevice::WriteOnly)) throw std::runtime_error("não foi possível gravar o certificado");
  f.write(r.certificado);
  return r;
}

// Builds a two-level chain: an EC authority that signs itself, and an RSA client certificate
// signed by it. The client's certificate and key go into a password-protected PKCS#12 file, the
// authority's certificate into a separate PEM file. The authority's key is discarded at the end.
TCertificadoA1Teste FGeraCertificadoRsa(const QString& pasta, const QByteArray& senha)
{
  EVP_PKEY* chaveAC = EVP_EC_gen("P-256");
  EVP_PKEY* chave = EVP_RSA_gen(2048);
  if (!chaveAC || !chave) throw std::runtime_error("não foi possível gerar as chaves");
  const long serie = long(QDateTime::currentMSecsSinceEpoch() % 1000000000);
  // Fills in what both certificates have in common, leaving issuer, extensions and signature to
  // the caller. The offset gives the two distinct serials, as certificates of one issuer must
  // have.
  auto novo = [serie](EVP_PKEY* publica, const char* nomeComum, long deslocamento) {
    X509* c = X509_new();
    X509_set_version(c, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(c), serie + deslocamento);
    X509_gmtime_adj(X509_getm_notBefore(c), -3600);
    X509_gmtime_adj(X509_getm_notAfter(c), 3600L * 24);
    X509_set_pubkey(c, publica);
    X509_NAME_add_entry_by_txt(X509_get_subject_name(c), "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(nomeComum), -1, -1, 0);
    return c;
  };
  X509* ac = novo(chaveAC, "AC de teste", 0);
  X509_set_issuer_name(ac, X509_get_subject_name(ac));
  extensao(ac, NID_basic_constraints, "critical,CA:TRUE");
  extensao(ac, NID_key_usage, "critical,keyCertSign,cRLSign");
  X509_sign(ac, chaveAC, EVP_sha256());
  X509* cert = novo(chave, "EMPRESA DE TESTE LTDA:12345678000195", 1);
  X509_set_issuer_name(cert, X509_get_subject_name(ac));
  extensao(cert, NID_basic_constraints, "critical,CA:FALSE");
  extensao(cert, NID_key_usage, "critical,digitalSignature,nonRepudiation,keyEncipherment");
  extensao(cert, NID_ext_key_usage, "clientAuth,emailProtection");
  X509_sign(cert, chaveAC, EVP_sha256());

  TCertificadoA1Teste r;
  r.certificado = pemDoCertificado(cert);
  const QByteArray pemAC = pemDoCertificado(ac);
  const QByteArray senhaZ = senha + '\0';
  // The authority is not put in the bundle (null list), which is why it gets its own file. The
  // zeros select OpenSSL's default algorithms and iteration counts.
  PKCS12* p12 = PKCS12_create(senhaZ.constData(), "certificado A1 de teste", chave, cert, nullptr, 0, 0, 0, 0, 0);
  unsigned char* der = nullptr;
  // With a null output pointer, OpenSSL allocates the buffer itself, hence OPENSSL_free below. A
  // failure leaves pkcs12 empty, and is thrown only after everything has been freed.
  const int n = p12 ? i2d_PKCS12(p12, &der) : 0;
  const QByteArray pkcs12(reinterpret_cast<const char*>(der), n > 0 ? n : 0);
  OPENSSL_free(der);
  PKCS12_free(p12);
  X509_free(cert);
  X509_free(ac);
  EVP_PKEY_free(chave);
  EVP_PKEY_free(chaveAC);
  if (pkcs12.isEmpty()) throw std::runtime_error("não foi possível montar o PKCS#12");

  r.arquivoPkcs12 = pasta + "/certificado-a1.pfx";
  r.arquivoAutoridade = pasta + "/autoridade-a1.pem";
  for (const auto& [arquivo, conteudo] : {std::pair{r.arquivoPkcs12, pkcs12}, std::pair{r.arquivoAutoridade, pemAC}}) {
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size())
      throw std::runtime_error("não foi possível gravar o certificado");
  }
  return r;
}

struct TServidorSmtpTeste::Estado {
  Tls tls;
  TCertificadoTeste certificado;
  QString usuario, senha;
  mutable QMutex trava;
  QList<Mensagem> mensagens;
  QList<Login> logins;
  QEventLoop* laco = nullptr;
};

namespace {
class TConexaoSmtp {
public:
  TConexaoSmtp(QSslSocket* s, TServidorSmtpTeste::Estado* e) : m_s(s), m_e(e) {}

  void envia(const QByteArray& linha) { m_s->write(linha + "\r\n"); }

  // One read may bring half a line or several commands, so the loop consumes whole units and
  // leaves the rest in the buffer for the next readyRead.
  void chegou()
  {
    m_buffer += m_s->readAll();
    for (;;) {
      if (m_dados) {
        const int fim = int(m_buffer.indexOf("\r\n.\r\n"));
        // An empty message has no line before the final dot: the CRLF that ended DATA was already
        // consumed with the command.
        const bool vazio = m_buffer.startsWith(".\r\n");
        if (fim < 0 && !vazio) return;
        // The body keeps its last CRLF. For "Oi\r\n.\r\nQUIT\r\n", fim is 2: the body is "Oi\r\n",
        // 7 bytes are removed, and "QUIT\r\n" remains as the next command.
        QByteArray corpo = vazio ? QByteArray() : m_buffer.left(fim + 2);
        m_buffer.remove(0, vazio ? 3 : fim + 5);
        // Undoes SMTP dot-stuffing, where the client doubles a dot that begins a line. The first
        // line has no CRLF before it, so it is handled separately.
        corpo.replace("\r\n..", "\r\n.");
        if (corpo.startsWith("..")) corpo.remove(0, 1);
        {
          QMutexLocker l(&m_e->trava);
          m_e->mensagens.append({m_de, m_para, corpo});
        }
        m_dados = false;
        envia("250 OK mensagem aceita");
        continue;
      }
      const int fim = int(m_buffer.indexOf("\r\n"));
      if (fim < 0) return;
      const QByteArray linha = m_buffer.left(fim);
      m_buffer.remove(0, fim + 2);
      comando(linha);
      if (m_s->state() != QAbstractSocket::ConnectedState) return;
    }
  }

private:
  void comando(const QByteArray& linha)
  {
    const QByteArray maiuscula = linha.toUpper();
    // Pending AUTH replies are tested first, because such a line is base64 data and must not be
    // matched against the command names.
    if (m_esperaPlain) {
      m_esperaPlain = false;
      // The decoded form is identity, NUL, user, NUL, password: "\0ana\0abc" splits into "", "ana"
      // and "abc". Missing parts become empty strings.
      const QList<QByteArray> partes = QByteArray::fromBase64(linha).split('\0');
      confere(QString::fromUtf8(partes.value(1)), QString::fromUtf8(partes.value(2)));
      return;
    }
    if (m_esperaUsuario || m_esperaSenha) {
      const QString v = QString::fromUtf8(QByteArray::fromBase64(linha));
      if (m_esperaUsuario) {
        m_usuarioLogin = v;
        m_esperaUsuario = false;
        m_esperaSenha = true;
        envia("334 UGFzc3dvcmQ6");
      } else {
        m_esperaSenha = false;
        confere(m_usuarioLogin, v);
      }
      return;
    }
    if (maiuscula.startsWith("EHLO") || maiuscula.startsWith("HELO")) {
      // "250-" announces further lines and "250 " ends the reply, so the entry with the space must
      // stay last. STARTTLS is offered only until the connection is encrypted.
      QList<QByteArray> r{"250-localhost"};
      const bool cifrado = m_s->isEncrypted();
      if (m_e->tls == TServidorSmtpTeste::Tls::StartTls && !cifrado) r << "250-STARTTLS";
      r << "250-AUTH PLAIN LOGIN" << "250 8BITMIME";
      for (const auto& l : r) envia(l);
    } else if (maiuscula == "STARTTLS" && m_e->tls == TServidorSmtpTeste::Tls::StartTls) {
      envia("220 pronto para TLS");
      // The 220 must leave in clear text before the handshake begins, since the client waits for
      // it to start TLS.
      m_s->flush();
      m_s->startServerEncryption();
    } else if (maiuscula.startsWith("AUTH PLAIN")) {
      // "AUTH PLAIN " has 11 characters. The credentials may follow on the same line; otherwise an
      // empty challenge asks for them on the next one.
      QByteArray dados = linha.mid(11).trimmed();
      if (dados.isEmpty()) {
        m_esperaPlain = true;
        envia("334 ");
        return;
      }
      const QList<QByteArray> partes = QByteArray::fromBase64(dados).split('\0');
      confere(QString::fromUtf8(partes.value(1)), QString::fromUtf8(partes.value(2)));
    } else if (maiuscula.startsWith("AUTH LOGIN")) {
      m_esperaUsuario = true;
      envia("334 VXNlcm5hbWU6");
    } else if (maiuscula.startsWith("MAIL FROM:")) {
      // Commands are matched in upper case, but addresses are cut from the original line to keep
      // their case. A new sender also clears the recipients of the previous message.
      m_de = QString::fromUtf8(linha.mid(10)).trimmed().remove('<').remove('>');
      m_para.clear();
      envia("250 OK");
    } else if (maiuscula.startsWith("RCPT TO:")) {
      const QString para = QString::fromUtf8(linha.mid(8)).trimmed().remove('<').remove('>');
      // Lets a test provoke a refused recipient by its address alone; recipients already accepted
      // stay in the list.
      if (para.contains("rejeitado")) {
        envia("550 5.1.1 destinatário inexistente");
        return;
      }
      m_para << para;
      envia("250 OK");
    } else if (maiuscula == "DATA") {
      m_dados = true;
      envia("354 termine com <CRLF>.<CRLF>");
    } else if (maiuscula == "QUIT") {
      envia("221 até logo");
      m_s->flush();
      m_s->disconnectFromHost();
    } else if (maiuscula == "RSET" || maiuscula == "NOOP") {
      envia("250 OK");
    } else {
      envia("502 comando não implementado");
    }
  }

  void confere(const QString& usuario, const QString& senha)
  {
    {
      QMutexLocker l(&m_e->trava);
      // Failed attempts are recorded too, before the reply, along with whether the connection was
      // encrypted at that moment.
      m_e->logins.append({usuario, senha, m_s->isEncrypted()});
    }
    if (usuario == m_e->usuario && senha == m_e->senha) envia("235 autenticado");
    else envia("535 5.7.8 usuário ou senha inválidos");
  }

  QSslSocket* m_s;
  TServidorSmtpTeste::Estado* m_e;
  QByteArray m_buffer;
  bool m_dados = false, m_esperaUsuario = false, m_esperaSenha = false, m_esperaPlain = false;
  QString m_usuarioLogin, m_de;
  QStringList m_para;
};

class TServidorTcpSmtp : public QTcpServer {
public:
  explicit TServidorTcpSmtp(TServidorSmtpTeste::Estado* e) : m_e(e) {}

protected:
  void incomingConnection(qintptr descritor) override
  {
    auto* s = new QSslSocket(this);
    s->setSocketDescriptor(descritor);
    s->setLocalCertificate(QSslCertificate(m_e->certificado.certificado, QSsl::Pem));
    s->setPrivateKey(QSslKey(m_e->certificado.chave, QSsl::Ec, QSsl::Pem));
    s->setPeerVerifyMode(QSslSocket::VerifyNone);
    auto conexao = std::make_shared<TConexaoSmtp>(s, m_e);
    QObject::connect(s, &QSslSocket::readyRead, s, [conexao] { conexao->chegou(); });
    QObject::connect(s, &QSslSocket::disconnected, s, [s] { s->deleteLater(); });
    QObject::connect(s, &QSslSocket::sslErrors, s, [s](const QList<QSslError>&) { s->ignoreSslErrors(); });
    // With implicit TLS the greeting has to wait for the end of the handshake; otherwise it goes
    // out at once in clear text, and STARTTLS may encrypt later.
    if (m_e->tls == TServidorSmtpTeste::Tls::Implicito) {
      QObject::connect(s, &QSslSocket::encrypted, s, [conexao] { conexao->envia("220 localhost ESMTP teste"); });
      s->startServerEncryption();
    } else {
      conexao->envia("220 localhost ESMTP teste");
    }
  }

private:
  TServidorSmtpTeste::Estado* m_e;
};
} // namespace

TServidorSmtpTeste::TServidorSmtpTeste(Tls tls, const TCertificadoTeste& certificado, QString usuario, QString senha)
  : m_estado(std::make_shared<Estado>())
{
  m_estado->tls = tls;
  m_estado->certificado = certificado;
  m_estado->usuario = std::move(usuario);
  m_estado->senha = std::move(senha);
  QSemaphore pronto;
  auto estado = m_estado;
  quint16* porta = &m_porta;
  // The thread holds its own reference to the state, so the raw pointers in server and connections
  // stay valid while the loop runs. Port 0 lets the system choose a free port, read back before
  // the constructor is released.
  m_thread = QThread::create([estado, porta, &pronto] {
    QEventLoop laco;
    TServidorTcpSmtp servidor(estado.get());
    servidor.listen(QHostAddress::LocalHost, 0);
    *porta = servidor.serverPort();
    estado->laco = &laco;
    pronto.release();
    laco.exec();
  });
  m_thread->start();
  pronto.acquire();
}

TServidorSmtpTeste::~TServidorSmtpTeste()
{
  QMetaObject::invokeMethod(m_estado->laco, "quit", Qt::QueuedConnection);
  // The local state, server and sockets are gone once the thread ends; only then is the thread
  // object deleted.
  m_thread->wait();
  delete m_thread;
}

QList<TServidorSmtpTeste::Mensagem> TServidorSmtpTeste::mensagens() const
{
  QMutexLocker l(&m_estado->trava);
  return m_estado->mensagens;
}

QList<TServidorSmtpTeste::Login> TServidorSmtpTeste::logins() const
{
  QMutexLocker l(&m_estado->trava);
  return m_estado->logins;
}

// Listens briefly so that the system picks a free port, then closes it, giving a port where
// connections are refused as long as no other process takes it.
quint16 FPortaFechada()
{
  QTcpServer s;
  s.listen(QHostAddress::LocalHost, 0);
  const quint16 p = s.serverPort();
  s.close();
  return p;
}

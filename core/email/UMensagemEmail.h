#pragma once
// An e-mail message as it goes to the SMTP server: sender, recipients,
// subject, and either a single text body or parts (text parts and attached
// files) under "multipart/mixed".
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class TMensagemEmail {
public:
  struct TParte {
    QString tipo;          // content type ("text/html", "text/plain", "application/octet-stream")
    QString texto;         // body of a text part
    QString arquivo;       // path of an attached file (empty for a text part)
    QString conjunto;      // character set of a text part
  };
  struct TEndereco {
    QString endereco;
    QString nome;
  };

  QString nomeRemetente;
  QString remetente;
  QList<TEndereco> destinatarios;
  QString assunto;
  QString corpo;
  QString tipoConteudo = QStringLiteral("text/html");
  QString conjunto = QStringLiteral("ISO-8859-1");
  QList<TParte> partes;

  void limpa();
  void adicionaTexto(const QString& tipo, const QString& texto, const QString& conjunto = {});
  void adicionaArquivo(const QString& caminho, const QString& tipo = QStringLiteral("application/octet-stream"));
  // Recipients of a comma-separated address list ("a@x.com, Nome <b@y.com>").
  static QList<TEndereco> FListaEnderecos(const QString& texto);

  // Whether an address may go into the envelope and the headers: it holds no
  // line break nor any other control character, with which one address
  // would write commands or headers of its own.
  static bool FEnderecoSemControle(const QString& endereco);
  // Throws EErro naming the first address of the sender or the recipients
  // that FEnderecoSemControle refuses.
  void PConfereEnderecos() const;

  // The message in its transfer form (CRLF lines). Throws EErro when an
  // address holds a control character or an attached file cannot be read.
  QByteArray FMontaMensagem() const;
};

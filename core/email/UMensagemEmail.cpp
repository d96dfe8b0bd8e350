/*
 * Assembles the text of an e-mail in memory: headers first, then either the single body or the
 * parts in the order they were added. Callers fill the fields and add parts, and FMontaMensagem
 * reads them without changing them. It checks the addresses before writing anything, because they
 * enter the headers as they are, while names and subject pass through cabecalho.
 */
#include "core/email/UMensagemEmail.h"
#include "core/base/UExcecao.h"
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUuid>

namespace {
bool ascii(const QString& t)
{
  for (QChar c : t)
    if (c.unicode() > 126 || (c.unicode() < 32 && c != '\t')) return false;
  return true;
}

// A header text, as an encoded word when it is not plain ASCII.
QByteArray cabecalho(const QString& t)
{
  // A line break makes ascii() false, so such a text leaves as base64 and cannot begin a header
  // line of its own.
  if (ascii(t)) return t.toLatin1();
  return "=?UTF-8?B?" + t.toUtf8().toBase64() + "?=";
}

// A text declared "text/html" that holds no markup at all (a message typed
// in a plain memo) goes as "text/plain": as HTML its lines would run together.
QByteArray tipoTexto(const QString& tipo, const QString& texto)
{
  static const QRegularExpression marcacao(QStringLiteral("<\\s*/?\\s*[A-Za-z][A-Za-z0-9]*(\\s[^<>]*)?/?\\s*>|&[A-Za-z]+;|&#[0-9]+;"));
  // "<br>" or "&nbsp;" counts as markup; "a < b" does not, as no tag is closed, and goes as plain
  // text.
  if (tipo.compare(QLatin1String("text/html"), Qt::CaseInsensitive) == 0 && !texto.contains(marcacao))
    return "text/plain";
  return tipo.toLatin1();
}

QByteArray endereco(const QString& nome, const QString& email)
{
  if (nome.trimmed().isEmpty()) return "<" + email.toLatin1() + ">";
  QByteArray n = cabecalho(nome);
  // Only a plain name is quoted, since an encoded word inside quotes would be shown undecoded.
  // Backslashes are doubled before quotes are escaped; the other order would double the
  // backslashes just added.
  if (ascii(nome)) n = "\"" + QByteArray(n).replace("\\", "\\\\").replace("\"", "\\\"") + "\"";
  return n + " <" + email.toLatin1() + ">";
}

QByteArray codifica(const QString& texto, const QString& conjunto)
{
  return conjunto.compare(QLatin1String("utf-8"), Qt::CaseInsensitive) == 0 ? texto.toUtf8() : texto.toLatin1();
}

// Quoted-printable with CRLF line breaks and soft breaks under 76 columns.
QByteArray quotedPrintable(const QByteArray& dados)
{
  QByteArray texto = dados;
  texto.replace("\r\n", "\n");
  QByteArray r;
  int coluna = 0;
  auto poe = [&](const QByteArray& pedaco) {
    // 75 columns leave room for the "=" of the soft break. Each piece goes in whole, so an escape
    // such as "=E7" is never split.
    if (coluna + pedaco.size() > 75) {
      r += "=\r\n";
      coluna = 0;
    }
    r += pedaco;
    coluna += int(pedaco.size());
  };
  for (int i = 0; i < texto.size(); ++i) {
    const uchar c = uchar(texto[i]);
    if (c == '\n') {
      r += "\r\n";
      coluna = 0;
      continue;
    }
    // A space or tab at the end of a line is escaped ("=20", "=09"), because mail transport may
    // strip trailing blanks.
    const bool fimLinha = i + 1 == texto.size() || texto[i + 1] == '\n';
    if ((c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !fimLinha) ||
        (c == '.' && coluna > 0))
      poe(QByteArray(1, char(c)));
    else
      poe("=" + QByteArray::number(c, 16).rightJustified(2, '0').toUpper());
  }
  return r;
}

QByteArray base64Linhas(const QByteArray& dados)
{
  const QByteArray b = dados.toBase64();
  QByteArray r;
  // 60 bytes give 80 base64 characters, hence one line of 76 and one of 4; an empty file gives no
  // line.
  for (int i = 0; i < b.size(); i += 76) r += b.mid(i, 76) + "\r\n";
  return r;
}
} // namespace

// Sender, content type and character set stay, so the object can be filled again for another
// message.
void TMensagemEmail::limpa()
{
  destinatarios.clear();
  assunto.clear();
  corpo.clear();
  partes.clear();
}

void TMensagemEmail::adicionaTexto(const QString& tipo, const QString& texto, const QString& conj)
{
  // Without a character set of its own the part takes the message's current one; changing conjunto
  // later does not reach it.
  partes.append({tipo, texto, {}, conj.isEmpty() ? conjunto : conj});
}

void TMensagemEmail::adicionaArquivo(const QString& caminho, const QString& tipo)
{
  partes.append({tipo, {}, caminho, {}});
}

QList<TMensagemEmail::TEndereco> TMensagemEmail::FListaEnderecos(const QString& texto)
{
  QList<TEndereco> r;
  for (QString item : texto.split(',')) {
    item = item.trimmed();
    if (item.isEmpty()) continue;
    const int abre = int(item.indexOf('<')), fecha = int(item.lastIndexOf('>'));
    if (abre >= 0 && fecha > abre)
      r.append({item.mid(abre + 1, fecha - abre - 1).trimmed(), item.left(abre).trimmed().remove('"')});
    else
      r.append({item, {}});
  }
  return r;
}

bool TMensagemEmail::FEnderecoSemControle(const QString& endereco)
{
  for (const QChar c : endereco)
    if (c.unicode() < 32 || c.unicode() == 127) return false;
  return true;
}

void TMensagemEmail::PConfereEnderecos() const
{
  QStringList enderecos{remetente};
  for (const TEndereco& d : destinatarios) enderecos << d.endereco;
  for (const QString& e : enderecos) {
    if (FEnderecoSemControle(e)) continue;
    QString visivel = e;
    // Control characters become spaces so that the refused address can be shown on one line of the
    // error.
    for (QChar& c : visivel)
      if (c.unicode() < 32 || c.unicode() == 127) c = QLatin1Char(' ');
    throw EErro(QStringLiteral("O endereço de e-mail \"%1\" foi recusado: contém quebra de linha ou caractere de "
                               "controle.")
                  .arg(visivel.simplified()));
  }
}

QByteArray TMensagemEmail::FMontaMensagem() const
{
  PConfereEnderecos();
  QByteArray m;
  m += "From: " + endereco(nomeRemetente, remetente) + "\r\n";
  QList<QByteArray> para;
  for (const TEndereco& d : destinatarios) para << endereco(d.nome, d.endereco);
  m += "To: " + para.join(", ") + "\r\n";
  m += "Subject: " + cabecalho(assunto) + "\r\n";
  m += "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1() + "\r\n";
  const QByteArray dominio = remetente.mid(remetente.indexOf('@') + 1).toLatin1();
  m += "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + "@" +
       (dominio.isEmpty() ? QByteArray("localhost") : dominio) + ">\r\n";
  m += "MIME-Version: 1.0\r\n";
  // The single body is used only when there are no parts; with one or more, corpo is not sent.
  if (partes.isEmpty()) {
    m += "Content-Type: " + tipoTexto(tipoConteudo, corpo) + "; charset=" + conjunto.toLatin1() + "\r\n";
    m += "Content-Transfer-Encoding: quoted-printable\r\n\r\n";
    m += quotedPrintable(codifica(corpo, conjunto));
    return m;
  }
  // "=_" cannot occur in the encoded parts: quotedPrintable writes a literal "=" as "=3D", and
  // base64 has no underscore. The boundary therefore never matches content.
  const QByteArray fronteira = "=_Orvalis_" + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
  m += "Content-Type: multipart/mixed; boundary=\"" + fronteira + "\"\r\n\r\n";
  m += "This is a multi-part message in MIME format\r\n";
  for (const TParte& p : partes) {
    m += "\r\n--" + fronteira + "\r\n";
    if (p.arquivo.isEmpty()) {
      m += "Content-Type: " + tipoTexto(p.tipo, p.texto) + "; charset=" + p.conjunto.toLatin1() + "\r\n";
      m += "Content-Transfer-Encoding: quoted-printable\r\n\r\n";
      m += quotedPrintable(codifica(p.texto, p.conjunto));
    } else {
      QFile f(p.arquivo);
      // Attachments are read only now, so a file removed after being added stops the whole
      // message.
      if (!f.open(QIODevice::ReadOnly))
        throw EErro(QStringLiteral("Não foi possível ler o anexo ") + p.arquivo + ": " + f.errorString());
      const QByteArray nome = cabecalho(QFileInfo(p.arquivo).fileName());
      m += "Content-Type: " + p.tipo.toLatin1() + "; name=\"" + nome + "\"\r\n";
      m += "Content-Transfer-Encoding: base64\r\n";
      m += "Content-Disposition: attachment; filename=\"" + nome + "\"\r\n\r\n";
      m += base64Linhas(f.readAll());
    }
  }
  m += "\r\n--" + fronteira + "--\r\n";
  return m;
}

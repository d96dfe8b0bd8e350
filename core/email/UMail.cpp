/*
 * Builds a mailto link from the message fields and passes it to the replacement opener when one is
 * set, otherwise to the desktop, keeping the outcome in Resultado.
 */
#include "core/email/UMail.h"
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrlQuery>

namespace {
std::function<bool(const QUrl&)>& abridor()
{
  static std::function<bool(const QUrl&)> f;
  return f;
}
} // namespace

void TMail::setAbreEndereco(std::function<bool(const QUrl&)> abre) { abridor() = std::move(abre); }

QUrl TMail::FMontaEndereco() const
{
  // CRLF and lone CR become LF first, so one split covers every line ending; blank lines go,
  // leaving no empty address between commas.
  QStringList linhas = QString(Destinatarios).replace("\r\n", "\n").replace('\r', '\n').split('\n');
  linhas.removeAll(QString());
  QString corpo = Mensagem;
  if (Anexos && !Anexos->isEmpty()) {
    corpo += QStringLiteral("\n\nAnexos:");
    for (const QString& a : *Anexos) corpo += '\n' + QFileInfo(a).fileName() + " (" + a + ")";
  }
  QUrl url;
  url.setScheme(QStringLiteral("mailto"));
  url.setPath(linhas.join(','));
  QUrlQuery consulta;
  // Encoded beforehand so that a subject such as "a&b" travels as "a%26b" instead of starting
  // another query item.
  if (!Assunto.isEmpty()) consulta.addQueryItem(QStringLiteral("subject"), QString(QUrl::toPercentEncoding(Assunto)));
  if (!corpo.isEmpty())
    consulta.addQueryItem(QStringLiteral("body"),
                          QString(QUrl::toPercentEncoding(
                            corpo.replace("\r\n", "\n").replace('\r', '\n').replace('\n', "\r\n"))));
  url.setQuery(consulta.query(QUrl::FullyEncoded), QUrl::StrictMode);
  return url;
}

void TMail::Enviar()
{
  Resultado = 26;
  const QUrl url = FMontaEndereco();
  const bool aberto = abridor() ? abridor()(url) : QDesktopServices::openUrl(url);
  Resultado = aberto ? 0 : 2;
}

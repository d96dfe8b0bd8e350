/*
 * Turns the text of the settings file, and the text from standard input, into one
 * TConfiguracaoAssinador. Both pass through assinadorChaves, which yields raw bytes by lower-case
 * key; FLerConfiguracaoAssinador then decodes the paths and the proxy address but leaves the proxy
 * user and the passwords as bytes. PAplicarEntradaAssinador has to run after it, since it
 * overwrites fields of the filled structure.
 */
#include "UConfiguracaoAssinador.h"
#include <QDir>
#include <QFile>
#include <QMap>

namespace {

QString assinadorTexto(const QByteArray& bruto)
{
  // The file is written from the database text: UTF-8 when valid, else Latin-1.
  const QString utf8 = QString::fromUtf8(bruto);
  // Bytes that are not valid UTF-8 decode to U+FFFD: a lone E7 does, and the whole value is then
  // read as Latin-1, giving ç.
  return utf8.contains(QChar::ReplacementCharacter) ? QString::fromLatin1(bruto) : utf8;
}

QString assinadorCaminho(const QString& valor, const QString& pastaPrograma)
{
  // Empty stays empty, meaning not configured; joined to the folder it would name the folder
  // itself.
  if (valor.isEmpty()) return valor;
  const QString v = FCaminhoLocal(valor);
  return QDir::isAbsolutePath(v) ? v : QDir(pastaPrograma).filePath(v);
}

} // namespace

QString FCaminhoLocal(const QString& caminho)
{
  QString c = caminho;
  c.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return c;
}

namespace {

// The keys of section [NFe] of a settings text (names in lower case), the
// first of each.
QMap<QByteArray, QByteArray> assinadorChaves(const QByteArray& texto)
{
  QMap<QByteArray, QByteArray> chaves;
  bool naSecao = false;
  for (QByteArray linha : texto.split('\n')) {
    // Also removes the CR of Windows line ends. Blanks at the end of a value are lost, those right
    // after the = are kept, and only the first = separates: "proxySenha= a=b " gives " a=b".
    linha = linha.trimmed();
    if (linha.startsWith('[')) {
      naSecao = linha.compare("[NFe]", Qt::CaseInsensitive) == 0;
      continue;
    }
    const qsizetype igual = linha.indexOf('=');
    if (!naSecao || igual <= 0) continue;
    const QByteArray chave = linha.left(igual).trimmed().toLower();
    if (!chaves.contains(chave)) chaves.insert(chave, linha.mid(igual + 1));
  }
  return chaves;
}

} // namespace

void PAplicarEntradaAssinador(TConfiguracaoAssinador& config, const QByteArray& entrada)
{
  const QMap<QByteArray, QByteArray> chaves = assinadorChaves(entrada);
  // Tests presence and not content, so an empty value also replaces the file's.
  if (chaves.contains("senhacertificado")) config.senhaCertificado = chaves.value("senhacertificado");
  if (chaves.contains("proxysenha")) config.proxySenha = chaves.value("proxysenha");
}

TConfiguracaoAssinador FLerConfiguracaoAssinador(const QString& arquivoIni, const QString& pastaPrograma)
{
  QMap<QByteArray, QByteArray> chaves;
  QFile f(arquivoIni);
  if (f.open(QIODevice::ReadOnly)) chaves = assinadorChaves(f.readAll());
  TConfiguracaoAssinador c;
  c.nomeCertificado = assinadorCaminho(assinadorTexto(chaves.value("nomecertificado")), pastaPrograma);
  c.senhaCertificado = chaves.value("senhacertificado");
  c.proxyURL = assinadorTexto(chaves.value("proxyurl")).trimmed();
  c.proxyUsuario = chaves.value("proxyusuario");
  c.proxySenha = chaves.value("proxysenha");
  c.arquivoCA = assinadorCaminho(assinadorTexto(chaves.value("arquivoca")).trimmed(), pastaPrograma);
  bool ok = false;
  const int limite = chaves.value("tempolimite").trimmed().toInt(&ok);
  // 900 becomes 600; a missing, non-numeric, zero or negative value keeps the default of 60.
  if (ok && limite > 0) c.tempoLimiteSegundos = qMin(limite, 600);
  return c;
}

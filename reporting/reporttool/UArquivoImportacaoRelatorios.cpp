/*
 * Turns a report export file into parsed table and record lines, read from a device one at a time.
 * The constructor consumes the four header lines, so FProxima starts at the first content line.
 * Bad input raises no exception here: a wrong header makes FProxima return false at once, and
 * unusable lines are passed over.
 */
#include "reporting/reporttool/UArquivoImportacaoRelatorios.h"

#include "core/base/UWin1252.h"

#include <QIODevice>

namespace ExprRelatorio {

QString FDecodificaImportacao(const QString& valor)
{
  const auto digito = [&valor](qsizetype j) { return valor[j] >= QLatin1Char('0') && valor[j] <= QLatin1Char('9'); };
  QString r;
  r.reserve(valor.size());
  for (qsizetype i = 0; i < valor.size(); ++i) {
    // "A\059B" becomes "A;B". A sequence cut short, or above 255 such as "\300", stays as written.
    if (valor[i] == QLatin1Char('\\') && i + 3 < valor.size() && digito(i + 1) && digito(i + 2) && digito(i + 3)) {
      const int codigo = valor.mid(i + 1, 3).toInt();
      if (codigo <= 255) {
        r += win1252::caractere(uchar(codigo));
        i += 3;
        continue;
      }
    }
    r += valor[i];
  }
  return r;
}

QStringList FValoresImportacao(const QString& conteudo)
{
  // Splitting comes before decoding, so "\059" can stand for a semicolon inside a value. "a;b;"
  // gives a and b, "a;b" only a; split returns at least one part, so removeLast has something to
  // remove.
  QStringList partes = conteudo.split(QLatin1Char(';'));
  partes.removeLast(); // what follows the last ";" does not count
  for (QString& p : partes) p = FDecodificaImportacao(p);
  return partes;
}

TLeitorImportacao::TLeitorImportacao(QIODevice& dispositivo) : m_dispositivo(dispositivo)
{
  QString primeira, segunda, ignorada;
  m_valido = FLeLinha(primeira) && FLeLinha(segunda) && primeira == QLatin1String("ZIV") &&
             segunda == QStringLiteral("Arquivo de exportação de dados");
  if (!m_valido) return;
  // Lines 3 and 4 carry nothing the import uses.
  FLeLinha(ignorada);
  FLeLinha(ignorada);
}

bool TLeitorImportacao::FLeLinha(QString& linha)
{
  if (m_dispositivo.atEnd()) return false;
  QByteArray bytes = m_dispositivo.readLine();
  if (bytes.endsWith('\n')) bytes.chop(1);
  if (bytes.endsWith('\r')) bytes.chop(1);
  linha = win1252::decodificar(bytes);
  return true;
}

bool TLeitorImportacao::FProxima(TLinhaImportacao& l)
{
  if (!m_valido) return false;
  QString linha;
  while (FLeLinha(linha)) {
    if (linha.trimmed().isEmpty()) continue;
    // Only the first colon separates, so values may contain others.
    const qsizetype doisPontos = linha.indexOf(QLatin1Char(':'));
    if (doisPontos < 0) continue;
    const QString tipo = linha.left(doisPontos).trimmed();
    // Reset for each candidate line; after a false return it may still hold a skipped one.
    l = TLinhaImportacao{};
    l.conteudo = linha.mid(doisPontos + 1);
    if (tipo == QLatin1String("TABELA")) {
      const qsizetype igual = l.conteudo.indexOf(QLatin1Char('='));
      if (igual < 0) continue;
      l.tabela = true;
      l.nomeTabela = l.conteudo.left(igual).trimmed();
      l.valores = FValoresImportacao(l.conteudo.mid(igual + 1));
      return true;
    }
    if (tipo == QLatin1String("INCLUI")) {
      l.valores = FValoresImportacao(l.conteudo);
      return true;
    }
  }
  return false;
}

} // namespace ExprRelatorio

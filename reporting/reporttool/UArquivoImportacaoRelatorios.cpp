#include "reporting/reporttool/UArquivoImportacaoRelatorios.h"

#include "core/base/UWin1252.h"

namespace ExprRelatorio {

QString FDecodificaImportacao(const QString& valor)
{
  const auto digito = [&valor](qsizetype j) { return valor[j] >= QLatin1Char('0') && valor[j] <= QLatin1Char('9'); };
  QString r;
  r.reserve(valor.size());
  for (qsizetype i = 0; i < valor.size(); ++i) {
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
  QStringList partes = conteudo.split(QLatin1Char(';'));
  partes.removeLast(); // what follows the last ";" does not count
  for (QString& p : partes) p = FDecodificaImportacao(p);
  return partes;
}

TArquivoImportacao FLeArquivoImportacao(const QByteArray& conteudo)
{
  TArquivoImportacao arquivo;
  QStringList linhas = win1252::decodificar(conteudo).split(QLatin1Char('\n'));
  for (QString& l : linhas)
    if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
  if (linhas.size() < 2 || linhas[0] != QLatin1String("ZIV") ||
      linhas[1] != QStringLiteral("Arquivo de exportação de dados"))
    return arquivo;
  arquivo.valido = true;
  for (qsizetype i = 4; i < linhas.size(); ++i) {
    const QString& linha = linhas[i];
    if (linha.trimmed().isEmpty()) continue;
    const qsizetype doisPontos = linha.indexOf(QLatin1Char(':'));
    if (doisPontos < 0) continue;
    const QString tipo = linha.left(doisPontos).trimmed();
    TLinhaImportacao l;
    l.conteudo = linha.mid(doisPontos + 1);
    if (tipo == QLatin1String("TABELA")) {
      const qsizetype igual = l.conteudo.indexOf(QLatin1Char('='));
      if (igual < 0) continue;
      l.tabela = true;
      l.nomeTabela = l.conteudo.left(igual).trimmed();
      l.valores = FValoresImportacao(l.conteudo.mid(igual + 1));
    } else if (tipo == QLatin1String("INCLUI")) {
      l.valores = FValoresImportacao(l.conteudo);
    } else {
      continue;
    }
    arquivo.linhas.append(std::move(l));
  }
  return arquivo;
}

} // namespace ExprRelatorio

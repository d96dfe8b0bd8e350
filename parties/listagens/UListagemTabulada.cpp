#include "parties/listagens/UListagemTabulada.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UNumeros.h"
#include <optional>
#include <vector>

namespace {

QString ltb_semFim(const QString& t)
{
  qsizetype n = t.size();
  while (n > 0 && t.at(n - 1) == QLatin1Char(' ')) --n;
  return t.left(n);
}

} // namespace

bool FColunaListavel(TConexaoBanco* conexao, const QStringList& permitidas, const QString& tabela,
                     const QString& campo)
{
  if (!permitidas.contains(tabela)) return false;
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS WHERE TRIM(RDB$RELATION_NAME) = :PTABELA "
                          "AND TRIM(RDB$FIELD_NAME) = :PCAMPO"));
  q.ParamByName(QStringLiteral("PTABELA")).setAsString(tabela);
  q.ParamByName(QStringLiteral("PCAMPO")).setAsString(campo);
  q.Open();
  return !q.Eof();
}

QList<int> FInicioColunasTabulada(const QList<TColunaTabulada>& colunas, QString* cabecalho)
{
  QString texto;
  QList<int> inicios;
  for (const TColunaTabulada& c : colunas) {
    inicios << int(texto.size());
    texto += c.Descricao;
    const int n = int(c.Descricao.size());
    texto += QString(c.Tamanho < n + 4 ? 2 : c.Tamanho - n + 3, QLatin1Char(' '));
  }
  if (cabecalho) *cabecalho = texto;
  return inicios;
}

QStringList FTextoTabulado(const QList<TColunaTabulada>& colunas, const QList<QStringList>& linhas,
                           const QStringList& totais, const TRotulosTabulado& rotulos)
{
  QString cabecalho;
  const QList<int> inicios = FInicioColunasTabulada(colunas, &cabecalho);
  // Each mask read once for its whole column.
  std::vector<std::optional<TMascaraValor>> mascaras(size_t(colunas.size()));
  for (int i = 0; i < colunas.size(); ++i)
    if (!colunas[i].Mascara.isEmpty()) mascaras[size_t(i)].emplace(colunas[i].Mascara);
  const auto monta = [&](const QStringList& celulas, bool soTotais) {
    QString l(cabecalho.size() + 1, QLatin1Char(' '));
    for (int i = 0; i < colunas.size() && i < celulas.size(); ++i) {
      if (soTotais && !colunas[i].Totaliza) continue;
      const auto& mascara = mascaras[size_t(i)];
      const QString t = mascara ? mascara->formata(FTextoParaValor(celulas[i])) : celulas[i];
      const int fim = inicios[i] + int(t.size());
      if (fim > l.size()) l.resize(fim, QLatin1Char(' '));
      l.replace(inicios[i], t.size(), t);
    }
    return ltb_semFim(l);
  };
  QStringList r{ltb_semFim(cabecalho)};
  r.reserve(linhas.size() + 5);
  for (const QStringList& linha : linhas) r << monta(linha, false);
  bool totaliza = false;
  for (const auto& c : colunas) totaliza = totaliza || c.Totaliza;
  if (totaliza)
    r << rotulos.Totalizacao << monta(totais, true);
  else
    r << QString();
  r << QString(cabecalho.size(), QLatin1Char('-'));
  r << rotulos.TotalRegistros + QString::number(linhas.size());
  return r;
}

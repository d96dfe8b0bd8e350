/*
 * Converts amounts by way of the local currency, using two lookups for a foreign currency: its
 * latest quotation and its multiply-or-divide flag. FConverteMoeda settles the date first, then
 * splits a foreign-to-foreign conversion into two calls of itself, each with the local currency on
 * one side. Results are not rounded.
 */
#include "core/juros/UMoedas.h"
#include "core/base/UConversao.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/sessao/USessao.h"

namespace {

TConexaoBanco* banco(TConexaoBanco* conexao) { return conexao ? conexao : TConexoesPrograma::get()->DbOrvalis(); }

// "M" multiplies a value in the currency into the local one.
bool multiplica(const QString& moeda, TConexaoBanco* conexao) { return FMultDivMoeda(moeda, conexao) == QLatin1String("M"); }

} // namespace

double FCotacaoMoeda(const QString& moeda, const QString& data, TConexaoBanco* conexao)
{
  QDate dia;
  try {
    // The parser's own error is replaced by one that names the currency and the text received.
    dia = conv::textoParaDataHora(data).date();
  } catch (const EErro&) {
    throw EErro(QStringLiteral("Data inválida para a cotação da moeda ") + moeda + QStringLiteral(": \"") + data +
                QStringLiteral("\"."));
  }
  TConsulta q(banco(conexao));
  // The limit is midnight of the following day, exclusive, so a quotation stored with a time still
  // counts: for the 10th, one of 17:30 on the 10th is read and one of 00:00 on the 11th is not.
  q.setSQL(QStringLiteral("Select First 1 ValorCotacao From VlMoeda Where CodMoeda = :PCodMoeda And "
                          "DataCotacao < :PDiaSeguinte Order By DataCotacao Desc"));
  q.ParamByName(QStringLiteral("PCodMoeda")).setAsString(moeda);
  q.ParamByName(QStringLiteral("PDiaSeguinte")).setAsDateTime(QDateTime(dia.addDays(1), QTime(0, 0)));
  q.Open();
  const double cotacao = q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("ValorCotacao")).AsFloat();
  // No row and a stored zero end in the same error, which also keeps FConverteMoeda from dividing
  // by zero.
  if (FArredonda(cotacao, 4) == 0)
    throw EErro(QStringLiteral("A moeda ") + moeda + QStringLiteral(" não possui cotação cadastrada até ") +
                dia.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("."));
  return cotacao;
}

QString FMultDivMoeda(const QString& moeda, TConexaoBanco* conexao)
{
  TConsulta q(banco(conexao));
  q.setSQL(QStringLiteral("Select MultDiv From IdenMoe Where CodMoeda = :PCodMoeda"));
  q.ParamByName(QStringLiteral("PCodMoeda")).setAsString(moeda);
  q.Open();
  // The empty text of an unregistered currency makes multiplica false, so its values are divided.
  return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("MultDiv")).AsString();
}

double FConverteMoeda(const QString& moedaOrigem, const QString& moedaDestino, const QString& data, double valor,
                      TConexaoBanco* conexao)
{
  if (moedaOrigem == moedaDestino || moedaOrigem.isEmpty() || moedaDestino.isEmpty()) return valor;
  QString dia = data;
  // A date mask with nothing but its slashes counts as no date; DataMovAtual is preferred to the
  // session's date.
  if (dia.trimmed().isEmpty() || dia == QLatin1String("  /  /    "))
    dia = !DataMovAtual.isEmpty() ? DataMovAtual
                                  : TSessao::get()->getDataMovimento().toString(QStringLiteral("dd/MM/yyyy"));
  const QString local = QString::fromLatin1(kMoedaLocal);
  // With both currencies marked "M", 100 at quotation 5 becomes 500 local, and at quotation 4 that
  // gives 125. The settled date goes to both legs, so they use the same day.
  if (moedaOrigem != local && moedaDestino != local)
    return FConverteMoeda(local, moedaDestino, dia, FConverteMoeda(moedaOrigem, local, dia, valor, conexao), conexao);
  if (moedaDestino == local) {
    const double cotacao = FCotacaoMoeda(moedaOrigem, dia, conexao);
    return multiplica(moedaOrigem, conexao) ? valor * cotacao : valor / cotacao;
  }
  // Leaving the local currency reverses the operation used to enter it.
  const double cotacao = FCotacaoMoeda(moedaDestino, dia, conexao);
  return multiplica(moedaDestino, conexao) ? valor / cotacao : valor * cotacao;
}

/*
 * Turns the text fields of a bank return into typed values and empties the state of a title
 * between records. File amounts go through FCampoNumericoRetorno and FValorRetorno as whole cents,
 * while service amounts go through the stricter FValorServicoRetorno, which reports a bad text
 * instead of giving 0. Dates come out as QDate, invalid when unreadable, so a caller tests
 * isValid().
 */
#include "receivables/bankreturn/UTituloRetorno.h"
#include "core/funcoes/UNumeros.h"
#include <algorithm>

void TTituloRetorno::PLimpaTitulo()
{
  CodOcorrencia.clear();
  Motivos.clear();
  NossoNumero.clear();
  SeuNumero.clear();
  DtVencimento.clear();
  CpfCnpjPagador.clear();
  DtOcorrencia.clear();
  VlrTarifa = VlrJuros = VlrDesconto = VlrAbatimento = VlrIOF = VlrPago = VlrLiquido = VlrTitulo = 0;
}

namespace {
// Fifteen digits fit a qint64 and are still exact in a double (below 2^53), so the sums below
// neither overflow nor lose cents.
constexpr int kDigitosValorRetorno = 15;
}

bool FCampoNumericoRetorno(const QString& texto)
{
  const QString t = texto.trimmed();
  if (t.size() > kDigitosValorRetorno) return false;
  for (const QChar c : t)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  return true;
}

double FValorRetorno(const QString& texto)
{
  // Read digit by digit: the number is whole cents, never a text a general
  // number reader would take ("nan", "1e300", "-5").
  if (!FCampoNumericoRetorno(texto)) return 0;
  // "000000000012345" gives 12345 cents, then 123.45.
  qint64 centavos = 0;
  for (const QChar c : texto.trimmed()) centavos = centavos * 10 + (c.unicode() - u'0');
  return FArredonda(double(centavos) / 100.0, 2);
}

std::optional<double> FValorServicoRetorno(const QString& texto)
{
  const QString t = texto.trimmed();
  if (t.isEmpty()) return 0.0;
  qint64 inteiros = 0, decimais = 0;
  int digitosInteiros = 0, digitosDecimais = 0;
  bool separador = false;
  for (const QChar c : t) {
    if (c == QLatin1Char('.') || c == QLatin1Char(',')) {
      if (separador) return std::nullopt;
      separador = true;
      continue;
    }
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    const int d = c.unicode() - u'0';
    if (!separador) {
      // At most 13 whole digits, leading zeros included; decimals past the sixth are checked as
      // digits but dropped.
      if (++digitosInteiros > kDigitosValorRetorno - 2) return std::nullopt;
      inteiros = inteiros * 10 + d;
    } else if (++digitosDecimais <= 6) {
      decimais = decimais * 10 + d;
    }
  }
  // Refuses a lone separator; ",5" and "5," still pass, as 0.5 and 5.
  if (digitosInteiros == 0 && digitosDecimais == 0) return std::nullopt;
  qint64 escala = 1;
  // The scale follows the decimals kept: "1234,567" gives 1234 + 567/1000, rounded to 1234.57.
  for (int i = 0; i < std::min(digitosDecimais, 6); ++i) escala *= 10;
  return FArredonda(double(inteiros) + double(decimais) / double(escala), 2);
}

QString FMsgValorServicoRecusado(const QString& nossoNumero, const QString& campo, const QString& texto)
{
  return QStringLiteral("A resposta do serviço de boletos foi recusada: o campo \"%1\" do título de nosso número "
                        "\"%2\" não tem um valor válido (\"%3\"). Nenhum título da resposta foi processado.")
    .arg(campo, nossoNumero.trimmed(), texto.left(40));
}

QString FDocumentoBanco(const QString& seuNumero)
{
  // Without this case an empty number would come out as "5-"; "123456" gives "512345-6".
  if (seuNumero.isEmpty()) return QStringLiteral("5");
  return QStringLiteral("5") + seuNumero.left(seuNumero.size() - 1) + QLatin1Char('-') + seuNumero.right(1);
}

namespace {
// "dd/mm/yyyy" read digit by digit, as every reader gives its dates; an
// invalid day comes back invalid and is read again the general way.
QDate dataDezDigitos(const QString& t)
{
  if (t.size() != 10 || t[2] != QLatin1Char('/') || t[5] != QLatin1Char('/')) return {};
  int partes[3] = {0, 0, 0};
  const int inicio[3] = {0, 3, 6}, tamanho[3] = {2, 2, 4};
  for (int p = 0; p < 3; ++p)
    for (int i = inicio[p]; i < inicio[p] + tamanho[p]; ++i) {
      const char16_t c = t[i].unicode();
      if (c < u'0' || c > u'9') return {};
      partes[p] = partes[p] * 10 + (c - u'0');
    }
  return QDate(partes[2], partes[1], partes[0]);
}
} // namespace

QDate FDataRetorno(const QString& texto)
{
  const QString t = texto.trimmed();
  if (const QDate rapida = dataDezDigitos(t); rapida.isValid()) return rapida;
  QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
  if (!d.isValid() && t.size() == 8) {
    d = QDate::fromString(t, QStringLiteral("dd/MM/yy"));
    if (d.isValid()) {
      // Only the last two digits of the parsed year are used. With today in 2025 the limit is
      // 2075: "80" becomes 2080, then 1980, while "60" stays 2060.
      int ano = 2000 + d.year() % 100;
      if (ano > QDate::currentDate().year() + 50) ano -= 100;
      d = QDate(ano, d.month(), d.day());
    }
  }
  return d;
}

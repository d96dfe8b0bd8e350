#pragma once
// Conversion of amounts between currencies with the registered quotations:
// IDENMOE (MULTDIV "M": a value in the currency times the quotation gives
// the local currency; anything else divides) and VLMOEDA (one quotation per
// currency and day). Currency "01" is the local currency.
#include <QString>

class TConexaoBanco;

// The local currency.
inline constexpr const char* kMoedaLocal = "01";

// The value from the source to the target currency at the date ("dd/mm/yyyy";
// empty: the session's movement date), through "01" when neither is local.
// The same currency, or an empty one, gives the value unchanged. A currency
// without a quotation up to the date raises EErro (see FCotacaoMoeda).
double FConverteMoeda(const QString& moedaOrigem, const QString& moedaDestino, const QString& data, double valor,
                      TConexaoBanco* conexao = nullptr);
// The currency's latest quotation on or before the date. A currency with
// none, or with one that rounds to 0 at four decimals, raises EErro "A moeda
// <code> não possui cotação cadastrada até <date>."; a text that is not a date
// raises EErro too. Read on the connection given (DbOrvalis when none).
double FCotacaoMoeda(const QString& moeda, const QString& data, TConexaoBanco* conexao = nullptr);
// IDENMOE.MULTDIV of the currency; empty when it is not registered.
QString FMultDivMoeda(const QString& moeda, TConexaoBanco* conexao = nullptr);

#pragma once
// The million-payable data set (UDadosGrandesPagar) joined by a million
// receivables over the same 100 branches and 10,000 customers with their
// entry, payment and partial-payment movements, received post-dated cheques,
// a second currency with a quotation per day, credit and debit cash accounts
// with their interest accounts, stand-alone cash and bank entries, the
// payables' cost-centre and cash-account splits, split payables, cheque and
// material splits, monthly forecasts per branch and account and the cash
// balances per branch. Kept as a file between runs:
//   ${ORV_BENCH_DADOS:-/var/tmp/orvalis-bench}/receber-1m.fdb
// It starts from a copy of the payables set (brought up to the current
// dictionary) and is rebuilt only when missing, when the payables set or the
// generator's version changes, or when the dictionary of the tables it writes
// changes (a signature file beside it).
#include "UModoCurto.h"
#include <QDate>
#include <QByteArray>
#include <QString>

namespace dados_grandes_receber {

constexpr int kVersaoGerador = 1;
// In the short mode (UModoCurto.h) a few hundred receivables over fewer
// customers, and fewer of the other rows.
inline const int kDocumentos = apoio_bench::tamanho(1000000, 600);
inline const int kClientes = apoio_bench::tamanho(10000, 100);
inline const int kCheques = apoio_bench::tamanho(60000, 60);
inline const int kAvulsos = apoio_bench::tamanho(100000, 100);
inline const int kEmitidos = apoio_bench::tamanho(1000, 20);
constexpr int kContas = 20;   // debit accounts 10100nn (the payables'), credit accounts 20100nn

// Where the data set lives.
QString FCaminho();
// The data set's path: built when missing or out of date (progress on stderr).
QString FGaranteDados();
// The signature the set's file must carry to be taken as up to date.
QByteArray FAssinatura();

// The customer code of a number (1 -> "00000001").
QString FCodCliente(int n);
// The debit and credit cash accounts of a number (0 -> "1010000" / "2010000").
QString FContaDebito(int n);
QString FContaCredito(int n);
// The accounts receiving interest.
inline const char* kContaJurosPagar = "1019900";
inline const char* kContaJurosReceber = "2019900";


} // namespace dados_grandes_receber

#pragma once
// A large payables data set for the query benches: 1,000,000 payables over
// 100 branches and 10,000 suppliers with their entry and liquidation
// movements (full, partial, reversed), the cash and bank movements of the
// payments and posted pre-dated cheques issued to suppliers. Written by bare
// prepared statements and kept as a file between runs:
//   ${ORV_BENCH_DADOS:-/var/tmp/orvalis-bench}/pagar-1m.fdb
// It is rebuilt only when missing or when the generator's version or the
// dictionary of the tables it writes changes (a signature file beside it).
#include "UModoCurto.h"
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <firebird/Interface.h>
#include <functional>

namespace dados_grandes_pagar {

constexpr int kVersaoGerador = 2;
// In the short mode (UModoCurto.h) a few hundred payables over fewer branches
// and suppliers.
inline const int kDocumentos = apoio_bench::tamanho(1000000, 600);
inline const int kFiliais = apoio_bench::tamanho(100, 10);
inline const int kFornecedores = apoio_bench::tamanho(10000, 100);
// The pre-dated cheques issued to suppliers.
inline const int kCheques = apoio_bench::tamanho(60000, 60);

// Where the data set lives.
QString FCaminho();

// The folder of the kept data sets: ${ORV_BENCH_DADOS:-/var/tmp/orvalis-bench}.
QString FPastaDados();
// The signature of a generator's version and the dictionary files of the
// tables it writes.
QByteArray FAssinaturaTabelas(int versao, const QStringList& tabelas);
// A data set kept between runs: the file when it exists with that
// signature beside it; else a new database created there, filled by gera
// (given the path) and signed.
QString FGaranteArquivo(const QString& caminho, const QByteArray& assinatura,
                        const std::function<void(const QString&)>& gera);

// The data set's path: built when missing or out of date (progress on stderr).
QString FGaranteDados();
// The signature the million-payable file is kept under.
QByteArray FAssinatura();

// Indices the dictionary gained after the data sets were written: they stay
// out of the signatures (the rows are the same) and are created on a data
// file that lacks them. dictionary: the table's definition file.
QByteArray FSemIndicesPosteriores(const QByteArray& dicionario);
void FGaranteIndicesPosteriores(const QString& caminho);

// The supplier code of a number (1 -> "000001").
QString FCodFornec(int n);
// The branch code of a number (0 -> "00").
QString FCodEmpresa(int n);

// Refreshes the statistics of every index of the given tables (the
// generators create them on empty tables), in the transaction given.
void PAtualizaEstatisticas(Firebird::IAttachment* a, Firebird::ITransaction* t, Firebird::ThrowStatusWrapper& s,
                           const char* const* tabelas, size_t quantas);

} // namespace dados_grandes_pagar

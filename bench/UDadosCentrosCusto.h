#pragma once
// The cost-centre data set: a copy of the million-receivable set
// (UDadosGrandesReceber) with 200 cost centres, the payables spread over
// them (one in ten split between two cost centres instead), the stand-alone
// cash and bank expenses charged to cost centres (one bank entry in ten split),
// material requisitions with two items each and the materials' cost movements
// per branch. Kept as a file between runs:
//   ${ORV_BENCH_DADOS:-/var/tmp/orvalis-bench}/centros-custo-1m.fdb
// rebuilt only when missing, when the receivables set or the generator's
// version changes, or when the dictionary of the tables it writes changes.
#include "UModoCurto.h"
#include <QByteArray>
#include <QString>

namespace dados_centros_custo {

constexpr int kVersaoGerador = 1;
inline const int kCentros = apoio_bench::tamanho(200, 20);
inline const int kRequisicoes = apoio_bench::tamanho(100000, 100);
inline const int kMateriais = apoio_bench::tamanho(100, 10);

QString FCaminho();
// The data set's path: built when missing or out of date (progress on stderr).
QString FGaranteDados();
// Brings the receivables and cost-centre files of the data folder, when they
// exist, up to the program's dictionary with its own update engine and marks
// them as current, instead of regenerating them after a dictionary change.
void FAtualizaDados();
// Brings one data file, when it exists, up to the program's dictionary and
// marks it with the given signature.
void PAtualizaArquivo(const QString& caminho, const QByteArray& assinatura);

} // namespace dados_centros_custo

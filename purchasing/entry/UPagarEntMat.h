#pragma once
// The payables side of an entry's header, without widgets: the sum of the
// loose instalments against the invoice total, whether the payables data
// changed since the entry was loaded, the instalments of a saved entry, the
// payable value of the items whose CFOP generates payables, one PARANF
// setting, and the duplicate-payable probe. The writes of the payables run
// inside the header confirmation (UConfirmaCabEntMat).
#include "purchasing/entry/UParcelasEntMat.h"
#include <QString>

class TConexaoBanco;

namespace entmat {

// What the change test compares: the header as typed and as loaded.
struct TDadosPagarEntMat {
  QString codPrazo, prazoCarregado;
  QString centroCusto, centroCustoCarregado;
  double totalNf = 0;
  TParcelasEntMat parcelas, parcelasAnterior;
};

// The twelve instalment values added up.
double FSomaParcelas(const TParcelasEntMat& parcelas);
// Without a term the instalments must add up to the total within 0.02.
bool FValidaSomaParcelas(const QString& codPrazo, double totalNf, const TParcelasEntMat& parcelas);
QString FMsgSomaParcelas();
// True when the payables data differ from the entry as loaded.
bool FMudouDadosPagar(const TDadosPagarEntMat& d);
// A due date typed in a row ("  /  /    " and blanks are none).
bool FVencimentoInformado(const QString& venc);

// The stored instalments of an entry (branch, supplier, number of 9): rows
// are read while their value is above zero; the rest stay empty.
TParcelasEntMat FParcelasGravadas(TConexaoBanco* conexao, const QString& filial, const QString& fornecedor,
                                  const QString& numero9);

// The value less the items whose CFOP does not generate payables
// (quantity x (price - discount)).
double FValorPagarPorCfop(TConexaoBanco* conexao, const QString& filial, const QString& fornecedor,
                          const QString& numero9, double valor);

// The PARANF settings the payables read, by name.
enum class TColunaParaNF { GerarPagarDtEntrada, GeraReceberBaseCfop };
QString FValorParaNF(TConexaoBanco* conexao, TColunaParaNF coluna);

// Whether the supplier already has the entry's first payable (number + "-A")
// of that type in the branch.
bool FExisteDocumentoPagar(TConexaoBanco* conexao, const QString& filial, const QString& tipoDocto,
                           const QString& numero9, const QString& fornecedor);
QString FMsgDocumentoPagarExistente();
QString FMsgPagarLiquidado();

} // namespace entmat

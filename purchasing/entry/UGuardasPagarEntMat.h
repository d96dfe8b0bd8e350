#pragma once
// The payables of a saved entry as they stand against its alteration and its
// deletion, without widgets: what every payable of the entry's NUMORD (its
// instalments and its FOB freight payable) says, the grouping of documents
// (fatura) that holds them, and two steps of the header save in alteration
// and in a purchase-order inclusion: the history of the stored payable and the
// removal of the order's forecast payables.
#include "core/base/UExcecao.h"
#include <QString>

class TConexaoBanco;

namespace entmat {

// Every payable of the entry's NUMORD, whatever its supplier.
struct TPagarEntMat {
  QString numOrd;        // the entry's NUMORD (empty: no entry)
  int documentos = 0;    // payables of the NUMORD
  bool liquidado = false; // one of them is liquidated, partly liquidated or has something paid
  bool aberto = false;    // one of them is open
};
TPagarEntMat FPagarEntMat(TConexaoBanco* conexao, const QString& filial, const QString& fornecedor,
                          const QString& numero9);

QString FMsgPagarEmAberto();
// The deletion of an entry with a payable that is not open.
QString FMsgPagarNaoAberto();
// "NF não pode ser alterada/excluída, pois ..." naming the fatura.
QString FMsgPagarEmFatura(const QString& fatura);
QString FMsgPrevisaoLiquidada();

// The fatura that groups the entry's payables (empty: none, or a key part blank).
QString FFaturaPagarEntMat(TConexaoBanco* conexao, const QString& filial, const QString& fornecedor,
                           const QString& numero9, const QString& numOrd);

// The supplier of the carrier's FOB freight payable (empty when the carrier
// has none).
QString FFornecedorTransportadora(TConexaoBanco* conexao, const QString& codTranspt);

// The observation becomes the history of the stored payable: the freight
// payable when the carrier has a supplier, else the entry's first instalment.
// In the caller's transaction.
void PAtualizaHistoricoPagar(TConexaoBanco* conexao, const QString& filial, const QString& fornecedor,
                             const QString& numero9, const QString& codTranspt, const QString& observacao);

// Refusal of a step the caller must not get past (its message is shown as it is).
class ERecusaPagarEntMat : public EErro {
public:
  using EErro::EErro;
};

// Deletes the forecast payables of a purchase order (its NUMORD) with their
// movements, after their audit and integration rows; raises
// ERecusaPagarEntMat when one of them was liquidated. In the caller's
// transaction, every value bound.
void PExcluiPrevisaoPagar(TConexaoBanco* conexao, const QString& filial, const QString& numOrd);

} // namespace entmat

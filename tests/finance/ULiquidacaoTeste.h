#pragma once
// The road of a batch payables liquidation through the financial records,
// as the liquidation window walks it, for the scenario tests: a number from
// G_LIQPAGARCHPRE, per payable a liquidation movement and the payable's new
// situation, optional post-dated cheque with its bank movement, issued
// cheque and cash movement, then the links, all in the caller's transaction.
#include <QDateTime>
#include <QString>
#include <QStringList>

class TConexaoBanco;

namespace teste {

struct TPedidoLote {
  QString codempresa = QStringLiteral("01");
  QStringList documentos;         // CODDOCTO of payables of type "DP" and supplier "000001"
  QString numChequePredatado;     // empty: none
  QString numChequeEmitido;       // empty: none
  double valorCaixa = 0;          // 0: no cash movement
  QString numordCaixa;            // forced number of the cash movement (empty: a new one)
  QDateTime data = QDateTime(QDate(2024, 5, 10), QTime(14, 30));
};

struct TResultadoLote {
  int numero = 0;
  QStringList numordsMovipag;
  QString numordPredatado, numordChemiti, numordCaixa;
};

// A payable of the branch, open, with value and due date, entered with its
// entry movement; dates other than the due date left empty.
void criaPagavel(TConexaoBanco* conexao, const QString& codempresa, const QString& coddocto, double valor);

// Walks the road in one transaction of the connection and commits; any
// failure rolls the whole liquidation back and passes on.
TResultadoLote liquidaEmLote(TConexaoBanco* conexao, const TPedidoLote& pedido);

} // namespace teste

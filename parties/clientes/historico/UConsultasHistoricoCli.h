#pragma once
// The statements of the customer history's "Histórico" tab, with the
// customer, the branch, the dates and the days as parameters (:PCODCLIENTE,
// :PCODEMPRESA, :PDATAINI, :PDIAS, :PFORMACARTORIO, :PDATAVENC).
#include <QString>

namespace consultas_historico_cli {

// Invoiced orders of sales operations: CODPEDIDO, DATAFATURA, DESCONTOVLR,
// TOTALVENDA (total plus freight), by order date, invoice date and code;
// narrowed to :PCODEMPRESA unless every branch is shown.
QString FSqlPedidos(bool todasFiliais);
// The sum of TOTALPEDIDO of the same orders; with tresMeses, only those
// ordered on or after :PDATAINI (no row when there is none).
QString FSqlSomaPedidos(bool todasFiliais, bool tresMeses);
// Settled quotations: CODORC, DATAORCAMENTO, TOTALORCAMENTO by date.
QString FSqlOrcamentos(bool todasFiliais);
// The union of the open overdue documents and the documents settled late:
// NumeroAtrasos, TotalAtraso, MaiorAtraso. The branch and customer
// conditions are present only for a value given.
QString FSqlMaiorAtraso(const QString& filial, const QString& cliente);
// TipoDocto and CodDocto of the documents delayed exactly :PDIAS days.
QString FSqlDocAtraso(const QString& filial, const QString& cliente);
// Protests (count and the documents' value) and notary payments (count and
// the movements' value) of the customer's movements, each movement read
// once with its document.
QString FSqlProtestos();
// The customer's cheques by state, one row per state (REFERENCIA 1 to 5);
// porData: discounted cheques settled by the entry date against :PDATAVENC.
QString FSqlCheques(bool porData);

} // namespace consultas_historico_cli

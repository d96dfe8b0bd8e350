#pragma once
// The report of the liquidations paid with received cheques: the filter
// (a number overrides the dates and supplier), the movements listed in the
// window and the 120-column lines printed per liquidation. Only reads.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class TConexaoBanco;

struct TFiltroRelLiqCheques {
  int Numero = -1;      // >= 0: only this liquidation
  QDate DataIni, DataFim; // liquidation dates (used without a number)
  QString CodFornec;    // optional, without a number
};

// One row of the window's grid.
struct TMovimentoRelLiqCheques {
  int Numero = 0;
  QString CodFornec, Nome, CodDocto, TipoDocto, TipoMov;
  QDate Vencimento;
  double ValorMov = 0;
};

// One printed line; Negrito: 1 the line starts bold, -1 it switches bold off.
struct TLinhaRelLiqCheques {
  QString Texto;
  int Negrito = 0;
};

// The text of a movement type ("4" "Liquidação" ...; empty for others).
QString FTextoTipoMovPagar(const QString& tipoMov);

QList<TMovimentoRelLiqCheques> FMovimentosRelLiqCheques(TConexaoBanco* conexao, const TFiltroRelLiqCheques& filtro);
// The blocks of every liquidation of the filter, in number order.
QList<TLinhaRelLiqCheques> FLinhasRelLiqCheques(TConexaoBanco* conexao, const TFiltroRelLiqCheques& filtro);

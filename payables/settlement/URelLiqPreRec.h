#pragma once
// The printed statement of a liquidation with received post-dated cheques:
// the supplier, the documents paid (their open value before the run and the
// amount paid, read back by the liquidation number), the cheques handed over
// and what was left for the second payment form; 120 columns through the text
// print engine under the key of the cheque liquidation window.
#include <QList>
#include <QString>

class TConexaoBanco;
class TPrintFast;

struct TChequeExtratoLiqPreRec {
  QString CodEmpresa, CodBanco, CodAgen, Conta, NumCheque;
  double Valor = 0;
};

struct TDadosExtratoLiqPreRec {
  int Liquidacao = 0;
  QString CodFornec;
  QString NomeFornec;
  QString DataIni; // the due-date range as typed in the window
  QString DataFim;
  QList<TChequeExtratoLiqPreRec> Cheques; // the marked cheques
  bool SegundaForma = false;               // a second payment form was chosen
  QString CodForma;
  double ValorSegunda = 0;
};

// Writes the statement on the engine (configured for the key "FLiqPreRec");
// false when the print configuration refused to start.
bool PImprimeExtratoLiqPreRec(TConexaoBanco* cn, TPrintFast* motor, const TDadosExtratoLiqPreRec& dados);

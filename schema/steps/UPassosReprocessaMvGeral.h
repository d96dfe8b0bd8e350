#pragma once
// Steps of the newer list that install the stock ledger's reprocessing
// (PREPROCESSA_MVGERAL, in three successive texts) and the writer of a
// product's current stock, cost and average price (PGRAVA_EST_PC_PM_COMPPROD).
#include <QString>

class TUtilsAtualizaBD;

extern const QString kPassoPreprocessaMvGeral;
extern const QString kPassoPreprocessaMvGeral2;
extern const QString kPassoPreprocessaMvGeral2809;
extern const QString kPassoProcEstPcPmCompProd;

// The text of PREPROCESSA_MVGERAL in its form 1, 2 or 3: the first keeps the
// running cost and average for transfer (12) and inventory (02, 52)
// movements; the second computes transfer entries, at cost 0 unless the
// parameters keep their own cost; the third computes the inventory movements
// too.
QString FTextoPreprocessaMvGeral(int forma);
QString FTextoProcEstPcPmCompProd();

void PAtualizaPreprocessaMvGeral(TUtilsAtualizaBD& m, const QString& nome, bool grava);
void PAtualizaPreprocessaMvGeral2(TUtilsAtualizaBD& m, const QString& nome, bool grava);
void PAtualizaPreprocessaMvGeral2809(TUtilsAtualizaBD& m, const QString& nome, bool grava);
void PAtualizaProcEstPcPmCompProd(TUtilsAtualizaBD& m, const QString& nome, bool grava);

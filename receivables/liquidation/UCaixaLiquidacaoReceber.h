#pragma once
// The cash movements (MOVIMEN) of a receivable liquidation, written inside
// the caller's transaction: the amount paid as a credit on the document's
// cash account under the liquidation's number; when an interest account is
// given and interest was paid, the interest goes to that account under a
// second number (drawn from PGERANUMORD), or, when nothing but interest was
// paid, the whole amount goes there under the liquidation's own number.
// A branch whose cash balance was never started raises
// ESaldoCaixaNaoIniciado, so that the caller rolls the whole liquidation back.
#include <QString>

class TConexaoBanco;
class TConsulta;
struct TConferenciasCaixa;

struct TCaixaLiquidacaoReceber {
  QString CodEmpresa;
  QString Data;          // dd/mm/yyyy
  QString ContaCxa;      // the document's cash account
  QString ContaCxJuros;  // PARAREC.CONTACXJUROSLIQ (empty: none)
  double Juros = 0;
  double Pago = 0;       // interest included
  QString Historico;
  QString NumOrd;
};

// The number of the interest row when one was drawn or reused (the
// liquidation's NUMORD2), empty otherwise.
// `conferencias`: the branch's balance and the audit setting as a run that
// writes many liquidations on one transaction keeps them (null: read for
// each row). `comando`: a query of the caller's that keeps the insert set up
// from one liquidation to the next (it must serve nothing else; null: one of
// its own). `total`, when given, receives what the rows written credit to
// the cash book in all.
QString PGravaCaixaLiquidacaoReceber(TConexaoBanco* conexao, const TCaixaLiquidacaoReceber& caixa,
                                     TConferenciasCaixa* conferencias = nullptr, TConsulta* comando = nullptr,
                                     double* total = nullptr);

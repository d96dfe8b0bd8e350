#pragma once
// The accounting of a receivable liquidation, by the rules of its branch and
// operation type (INTCONTABILC/INTCONTABILI), through the payables engine:
// the entries are written all or none inside the caller's transaction, as
// LANCCTB pairs or CONTABILIZACAOFUTURA rows of origin "09". The formulas
// and the table aliases read the liquidation's own rows by name: MoviRec
// (the liquidation movement), DocuRec, EnceLiq, Cliente, CompCliente (of the
// line's branch) and CdOperC; "TAB_" in a name is ignored.
#include "finance/contabil/UContabilizacaoPagar.h"
#include <QDate>
#include <QString>
#include <memory>

class TConexaoBanco;
class TConsulta;

struct TMovimentoContabilReceber {
  QString CodEmpresa, TipoDocto, CodDocto, CodCliente;
  // The branch whose rules are followed and which takes the lines without a
  // branch of their own; empty: the receivable's (CodEmpresa).
  QString CodEmpresaRegras;
  QString TipoMov;        // "04" or "05"
  QString NumOrd;         // the liquidation movement's number
  QString CodOper;
  int SequenciaEnceLiq = 0;
  QDate DtMovimento;      // MOVIREC.DT_MOVIMENTO: the entries' date
  QDate DataPeriodo;      // checked against the branch's accounting period
  QString PrefixoHistorico; // in front of every entry's history
  bool HistoricoSemBrancos = false; // placeholders take the formulas' results trimmed
  bool ValorZeroResolveContas = false; // a line worth 0 is skipped only once its accounts are resolved
  bool OutrosTiposComoTexto = false;   // a BLOB column gives the formulas its text
  // The movement's row as the caller has just read it (SELECT * FROM MOVIREC,
  // open), or null: read by the engine when a rule needs it.
  std::shared_ptr<TConsulta> MoviRecLido;
  // The caller's own wording of the period refusal, of a value formula that
  // failed (%1: the cause) and of accounts not found; empty: the liquidation's.
  QString MsgPeriodo, MsgFormula, MsgContas;
  // A failed history formula leaves its placeholder.
  bool HistoricoMantemMarcador = false;
};

// CONTABILIZACAOFUTURA.CHAVE: branch, type, document, customer, movement
// type and number, each followed by "$%$".
QString FChaveContabilReceber(const TMovimentoContabilReceber& mov);

// True when every rule line was handled; false when one could not be posted
// (the reason was shown, nothing was written). Database errors and errors of
// a history formula pass on to the caller, whose transaction must be rolled back.
// A caller posting many liquidations on one transaction may keep the rules
// and settings read in `cache` (see TCacheContabil).
bool FGerarContabilReceber(TConexaoBanco* conexao, const TMovimentoContabilReceber& mov, const QString& usuario,
                           const QDate& dataSessao, TPerguntaContaManual pergunta = {},
                           TCacheContabil* cache = nullptr);

// FPerguntaContasNaPesquisa (finance/contabil/UContabilizacaoPagar.h) is how
// the liquidation window asks for an account an immediate posting lacks.

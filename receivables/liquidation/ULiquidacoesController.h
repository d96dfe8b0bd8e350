#pragma once
// What the receivable liquidation asks before and after posting: whether the
// user's cash is open, whether a liquidation writes cash movements for the
// user, and whether the customer still has overdue receivables. One shared
// instance, no state; every call reads through the shared connection.
#include <QDate>
#include <QString>

class TLiquidacoesController {
public:
  static TLiquidacoesController* getInstancia();
  static TLiquidacoesController* get() { return getInstancia(); }

  // With cash openings in use (PARAFAT.USAABERTURACAIXA "S") and
  // PARAREC.VALIDARCXAABERTONALIQ 1, the user's cash must be open on the
  // date (a "dd/mm/yyyy" text; empty: the session's movement date); empty
  // branch and user mean the logged ones. Warns "Caixa não aberto para esse
  // usuário." and answers false otherwise.
  bool ValidarCaixaAberto(const QString& codEmpresa, const QString& usuario, const QString& data);
  // An opening of that user, branch and ECF flag on that date not yet closed.
  bool CaixaAberto(const QString& codEmpresa, const QString& usuario, const QDate& data, int aberturaEcf);
  // True unless cash openings are in use and the user is an active cash
  // operator; then only when the logged branch's GERACAIXALIQUIDACAORECEBER is 1.
  bool GeraCaixaLiquidacao(const QString& usuario);
  // The same with PARAFAT.USAABERTURACAIXA already read by the caller ("S": true).
  bool GeraCaixaLiquidacao(const QString& usuario, bool usaAberturaCaixa);
  bool OperadorAtivo(const QString& usuario);
  // An open, partly liquidated or protested receivable of the customer due
  // before the date (in the branch when one is given).
  bool PossuiDocumentosEmAtraso(const QString& codCliente, const QString& codEmpresa, const QDate& data);

private:
  TLiquidacoesController() = default;
};

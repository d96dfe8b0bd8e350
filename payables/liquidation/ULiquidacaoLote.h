#pragma once
// The batch liquidation of payables: every payable ticked in the batch
// window is paid in full under one liquidation number (MOVIPAG.ORDEMLIQPAGAR,
// drawn from the generator G_LIQPAGARCHPRE), together with the cheques and
// bank documents of the batch (MOVIBAN, PREDATA, CHEMITI), one cash movement
// (MOVIMEN), the supplier-credit uses (CREDITO_FORNECEDOR "M" rows), the audit
// (MOVLOG) rows, and one link row per written
// movement in LIQLOTEPAGARPORTIPO, by which the receipt and the reversal find
// the batch again.
//
// Everything is written in ONE transaction on the given connection: its own,
// or the caller's when one is already open (the commit is then the caller's).
// Any refusal or failure leaves the database as it was.
//
// What the user saw is checked inside the transaction: each payable is
// updated only while its key, SITUACAO and its four amounts (VALORDOCTO,
// VALORPAGO, VALORDESC, JUROSMULTA) are those the search showed, and the
// update changes only SITUACAO, VALORDESC, JUROSMULTA and VALORPAGO. A payable
// changed or paid meanwhile refuses the whole batch. The credits used are
// checked again once their uses are stored: a credit used elsewhere past its
// value refuses the batch as well.
#include "core/base/UExcecao.h"
#include "finance/cheques/UChemiti.h"
#include "finance/cheques/UPredata.h"
#include <QDate>
#include <QList>
#include <QString>
#include <functional>

class TConexaoBanco;
class TCreditoFornecedor;

// One ticked row of the batch grid: the payable's key, what the search showed
// of it, and what the user edited in the row.
struct TDocumentoLiquidacaoLote {
  // Key of the payable (DOCUPAG).
  QString CodEmpresa;
  QString TipoDocto;
  QString CodDocto;
  QString CodFornec;

  // As the search showed it.
  QString SituacaoVista;      // SITUACAO
  double ValorDoctoVisto = 0; // VALORDOCTO
  double ValorPagoVisto = 0;  // VALORPAGO
  double ValorDescVisto = 0;  // VALORDESC
  double JurosMultaVisto = 0; // JUROSMULTA

  // Edited in the grid.
  double Juros = 0;     // interest and fine of the row, starting at the stored JUROSMULTA: what it adds
                        // to that is added to the payable and is the movement's JUROSMULTA
  double Desconto = 0;  // discount given now: added to the stored VALORDESC
  QString Observacao;   // note of the liquidation (MOVIPAG.OBSERVACAO, first 50 characters)

  // Position of the document in the search list (IndexLista of the grid).
  int IndexLista = 0;
};

// One cheque or bank document of the batch, as the cheques tab builds it:
// the pre-dated cheque and the issued cheque kept at the same position.
// Predata.Numliqlotepagar is -1 for a bank document (no emission date typed):
// it is never stored as a pre-dated cheque. NUMORD of both is given by the
// liquidation.
struct TChequeLiquidacaoLote {
  TPredata Predata;
  TChemiti Chemiti;
};

// One use of a supplier credit, as the credit selection returns it (a
// CREDITO_FORNECEDOR "M" row to be): the credit it uses is identified by
// CodEmpresaOrigem, TipoDocumento, Documento and CodFornec.
struct TCreditoUsadoLote {
  int Id = 0;                // 0: numbered by the table's trigger
  QString CodEmpresa;        // the logged branch; empty: the batch's branch
  QString CodEmpresaOrigem;  // branch that originated the credit
  QString TipoDocumento;
  QString Documento;
  QString CodFornec;
  double Valor = 0;          // VALOR_MOVIMENTO of the use
  QString Usuario;           // empty: the batch's user

  // The use the credit selection returned as a CREDITO_FORNECEDOR record.
  static TCreditoUsadoLote deCredito(const TCreditoFornecedor& credito);
};

// Everything the batch window hands over.
struct TDadosLiquidacaoLote {
  QString CodEmpresa;       // the logged branch
  QString CodOper;          // operation type (CDOPERC)
  QDate DtPagamento;        // Dt_Pagto
  QString CodFormaPgto;     // payment method (FORPGTO)
  QString CodFornec;        // supplier filter of the search (may be empty)
  QString ContaCxa;         // cash account, 7 digits without the display mask (may be empty)
  double VlrCaixa = 0;      // amount paid in cash
  QString Historico;        // history of the cash movement

  // The integration boxes of the window as ticked (an operation value "2"
  // shows its box ticked, "1" hides it unticked).
  bool ChkBancos = false;
  bool ChkCaixa = false;
  bool ChkPreData = false;

  // The ticked rows, in the grid's order (the batch writes them in search
  // order: by Observacao, then IndexLista).
  QList<TDocumentoLiquidacaoLote> Documentos;
  // The cheques and bank documents of the cheques tab, in their order.
  QList<TChequeLiquidacaoLote> Cheques;
  // The supplier-credit uses chosen, and their total as the window shows it.
  QList<TCreditoUsadoLote> Creditos;
  double CreditoUtilizado = 0;

  // The logged user and the session's movement date; empty/invalid: the
  // session's (UsuarioAtual, DataMovAtual).
  QString Usuario;
  QDate DataMovimento;
};

// A refusal or a failure of the batch; nothing was written (the caller's
// transaction, when the batch joined one, must be rolled back by its owner).
class ELiquidacaoLote : public EErro {
public:
  // recusa: what the user saw changed or the input cannot be paid (the message
  // is shown as is); otherwise a failure while writing.
  explicit ELiquidacaoLote(QString mensagem, bool recusa = false) : EErro(std::move(mensagem)), m_recusa(recusa) {}
  bool recusa() const noexcept { return m_recusa; }
  // The text to show: a refusal's message as is; a failure as
  // "Não foi possível liquidar os documentos. " + CR LF + "Motivo: " + the
  // message + CR LF + "Todo o processo foi cancelado.".
  QString mensagemUsuario() const;

private:
  bool m_recusa;
};

class TLiquidacaoLoteBO {
public:
  explicit TLiquidacaoLoteBO(TConexaoBanco* conexao);
  ~TLiquidacaoLoteBO();

  // How long to wait before running a deadlocked batch again (default: 100 ms
  // plus a random 0 to 499 ms). Only a batch in its own transaction runs again.
  void setEspera(std::function<void()> espera) { m_espera = std::move(espera); }

  // Pays the batch; returns its liquidation number (ORDEMLIQPAGAR). Raises
  // ELiquidacaoLote on a refusal or failure, with the database as before.
  int FLiquidar(const TDadosLiquidacaoLote& dados);

  // Attempts the last batch took (more than one after a deadlock).
  int tentativas() const { return m_tentativas; }

private:
  struct TContexto;
  void preparar(TContexto& ctx, const TDadosLiquidacaoLote& dados);
  int grava(TContexto& ctx, const TDadosLiquidacaoLote& dados);
  void baixaCreditos(const TContexto& ctx, const TDadosLiquidacaoLote& dados, int numero);

  TConexaoBanco* m_conexao;
  std::function<void()> m_espera;
  int m_tentativas = 0;
};

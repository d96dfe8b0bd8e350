#pragma once
// Liquidation of a supplier's payables with received post-dated cheques
// (PRETERC): the open payables chosen in the window are paid with the cheques
// the user marked and, optionally, with a second payment form for the rest,
// all under one liquidation number drawn from G_LIQPAGARCHPRE (the number the
// batch liquidation draws from too).
//
// In ONE transaction on the given connection (its own, or the caller's when
// one is open: the commit and rollback are then the caller's) it writes, per
// chosen payable, the DOCUPAG update, the MOVIPAG "4" (full) or "5" (partial)
// movement carrying ORDEMLIQPAGAR, the audit rows (MOVLOG "L") and the
// accounting of the operation type (LANCCTB / CONTABILIZACAOFUTURA origin
// "04"); the cash movements (MOVIMEN, NUMDOCORIG "000000042-LP"); the bank
// movement and issued cheque of the second payment form (MOVIBAN "001",
// CHEMITI EMITIDO "N"); the cheques written off (PRETERC) with one
// LIQPAGARCHPRE row each; and deletes the reversal history of an imported
// reversed liquidation (LIQPAGARCHPREESTORNO). Any refusal or failure leaves
// the database as it was (numbers drawn stay skipped).
//
// What the user saw is checked inside the transaction: each chosen payable
// is updated only while its SITUACAO and VALORPAGO are those listed, and each
// marked cheque only while it is still in the portfolio (not written off) with
// the value listed. Another workstation's change refuses the whole run.
#include "core/base/UExcecao.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class TConexaoBanco;

// One row of the document grid.
struct TDocumentoLiqCheque {
  // "*" chosen for full payment, "P" chosen for partial payment, blank not chosen.
  QString Marca;
  // Key of the payable (the supplier is the run's).
  QString CodEmpresa;
  QString TipoDocto;
  QString CodDocto;
  double ValorAberto = 0; // open value as listed
  double Juros = 0;       // interest typed in the row
  double Desconto = 0;    // discount typed in the row
  // As the list showed it (checked again in the transaction).
  QString SituacaoVista;
  double ValorPagoVisto = 0;

  bool escolhido() const { return !Marca.trimmed().isEmpty(); }
  // Open value - discount + interest.
  double valorPago() const;
};

// One row of the cheque grid (a received cheque of PRETERC).
struct TChequeLiqCheque {
  bool Marcado = false;
  QString CodEmpresa;
  QString CodBanco;
  QString CodAgen;
  QString Conta;
  QString NumCheque;
  double Valor = 0; // as listed (checked again in the transaction)
};

enum class TModoParcialLiqCheque { Nenhum, UmDocumento, VariosDocumentos };

// What the window hands over.
struct TDadosLiqCheque {
  QString CodOper;      // operation type (CDOPERC)
  QString CodFornec;    // the supplier
  // The window's branch field: when filled, the movements carry each
  // document's branch; when blank, the logged branch.
  QString CodEmpresaFiltro;
  QDate DtPagamento;    // "Dt. pgto"
  QString ContaCxa;     // "Conta cx." (7 digits, may be blank)
  QString CodBanco;     // "Banco", "Agênc.", "Conta" of the second form
  QString CodAgen;
  QString Conta;
  QString NumCheque;    // "Nº Cheque"
  // The second payment form: blank code when none is chosen.
  QString CodFormaSegunda;
  double ValorSegunda = 0;
  // The window's totals.
  double TotalDocumentos = 0; // "Total Selecionado" of the documents
  double TotalCheques = 0;    // "Total Selecionado" of the cheques
  TModoParcialLiqCheque ModoParcial = TModoParcialLiqCheque::Nenhum;
  double TotalNaoParcial = 0; // multi-document partial mode: total of the "*" documents
  // The integration boxes ("Integr. caixa", "Integr. bancos") as ticked.
  bool ChkCaixa = false;
  bool ChkBancos = false;
  // Reversed liquidation imported with "Imp. Chq. Est." (-1: none).
  int LiquidacaoEstornoImportada = -1;

  QList<TDocumentoLiqCheque> Documentos; // every row of the grid, in order
  QList<TChequeLiqCheque> Cheques;       // every row of the grid, in order

  // Logged branch, user and session movement date; empty/invalid: the session's.
  QString CodEmpresa;
  QString Usuario;
  QDate DataMovimento;
};

// A refusal or a failure; nothing was written.
class ELiquidacaoCheque : public EErro {
public:
  explicit ELiquidacaoCheque(QString mensagem, bool recusa = false) : EErro(std::move(mensagem)), m_recusa(recusa) {}
  bool recusa() const noexcept { return m_recusa; }
  // A refusal's message as is; a failure as "Ocorreu um erro ao fazer a
  // liquidação dos documentos: " CR + the message + CR + "Todo processo feito
  // até o momento será cancelado.".
  QString mensagemUsuario() const;

private:
  bool m_recusa;
};

class TLiquidacaoChequesBO {
public:
  explicit TLiquidacaoChequesBO(TConexaoBanco* conexao);
  ~TLiquidacaoChequesBO();

  static QString FMensagemConfirmacao() { return QStringLiteral("Confirma a liquidação dos documentos selecionados?"); }
  // "O número da liquidação gerada é 42."
  static QString FMensagemNumero(int numero);
  // Nine digits and "-LP": 42 gives "000000042-LP".
  static QString FGeraNumDocOrig(int numero);

  // Checks made before anything is written (the window may call them to
  // refuse early); raises ELiquidacaoCheque (refusal) with the message.
  void FVerifica(const TDadosLiqCheque& dados);
  // The run: returns the liquidation number. Raises ELiquidacaoCheque on a
  // refusal or failure, with the database as before.
  int FLiquida(const TDadosLiqCheque& dados);

  // Notes of the last run that did not stop it (e.g. no cheque marked).
  const QStringList& avisos() const { return m_avisos; }
  int tentativas() const { return m_tentativas; }
  void setEspera(std::function<void()> espera) { m_espera = std::move(espera); }

private:
  struct TContexto;
  void prepara(TContexto& ctx, const TDadosLiqCheque& dados);
  int grava(TContexto& ctx, const TDadosLiqCheque& dados);

  TConexaoBanco* m_conexao;
  QStringList m_avisos;
  int m_tentativas = 0;
  std::function<void()> m_espera;
};

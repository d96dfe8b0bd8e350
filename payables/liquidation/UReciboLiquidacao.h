#pragma once
// The text receipt of an individual liquidation, printed after the liquidation
// has committed: the supplier, the document with its open amount before the
// payment and the amount paid, the liquidation's note when the parameters ask
// for it, and an ending that shows either the cheque (bank account and
// document number) or the payment method. The values come from the window
// that paid (a plain record), or from the stored movement and payable.
#include <QString>
#include <memory>

class TConexaoBanco;
class TPrintFast;

// What the receipt prints, as the liquidation left it.
struct TDadosReciboLiquidacao {
  QString CodFornec, NomeFornec;
  QString CodDocto, TipoDocto;
  QString Vencimento;  // due date as shown, dd/mm/yyyy
  double ValorAberto = 0;  // open amount before this payment
  double ValorPago = 0;    // amount of this payment
  QString Banco, Agencia, Conta, NumDocto;
  QString FormaPagto;  // payment method's description
  QString CodEmpresa;  // branch code; the logged branch when empty
  // The payable's note and annotations, and the liquidation movement's note.
  QString Historico, Anotacoes, ObservacaoMov;
  // The window's bank flag, the operation's pre-dated integration ("1", "2",
  // "3") and whether its "ask" switch was ticked.
  bool FlagBanco = false;
  QString IntPredata;
  bool PredataMarcado = false;
  // Printed again from the stored rows: the lines name the document's value
  // and the total paid, and carry no note.
  bool Reimpressao = false;
};

class TReciboLiquidacao {
public:
  // The print key of the receipt's printer settings.
  static const QString kChaveImpressao;

  // `chave`: the print key whose printer settings the receipt uses.
  explicit TReciboLiquidacao(TConexaoBanco* conexao, const QString& chave = kChaveImpressao);
  ~TReciboLiquidacao();

  TPrintFast* motor() const { return m_motor.get(); }

  // PARAPAG.EMITERECIBOLIQIND is "S".
  static bool FEmiteRecibo(TConexaoBanco* conexao);
  // The cheque ending is printed: the bank flag, or the pre-dated
  // integration always on, or on demand with its switch ticked. Printed
  // again: the bank flag with the pre-dated integration on ("2" or "3").
  static bool FFinalCheque(const TDadosReciboLiquidacao& dados);
  // The values of a stored liquidation movement (MOVIPAG by NUMORD) with its
  // payable, supplier and payment method. The open amount before the payment
  // and the window's switches are not stored: the open amount is taken as the
  // payable's open amount now plus this payment, the switches from the
  // movement's operation ("2" only). False when the movement does not exist.
  static bool FDadosDoMovimento(TConexaoBanco* conexao, const QString& numOrd, TDadosReciboLiquidacao& dados);
  // The values of the receipt printed again for a stored payable: its value,
  // due date and total paid, with the bank data and payment method of its
  // first liquidation movement (full or partial) not reversed; the
  // operation's pre-dated integration is the reprint window's to give. The
  // liquidation went through the bank when exactly one bank movement has the
  // movement's number, or when the movement names bank, agency and account.
  // Without such a movement the bank data and payment method stay empty.
  // False when the payable does not exist.
  static bool FDadosReimpressao(TConexaoBanco* conexao, const QString& codEmpresa, const QString& codFornec,
                                const QString& tipoDocto, const QString& codDocto, TDadosReciboLiquidacao& dados);

  // When the parameters ask for the receipt: the print-destination dialog,
  // then the receipt unless cancelled ("V" previews). False only when the
  // printer could not be prepared (the caller returns its window to the
  // initial state); the liquidation itself stays committed.
  bool PEmite(const TDadosReciboLiquidacao& dados);
  // Prints the receipt to the destination already chosen. False when the
  // print configuration failed (nothing printed).
  bool PImprime(const TDadosReciboLiquidacao& dados);

private:
  TConexaoBanco* m_conexao;
  QString m_chave;
  std::unique_ptr<TPrintFast> m_motor;
};

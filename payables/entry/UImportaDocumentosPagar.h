#pragma once
// Payables imported from the spreadsheet template: the checks of one row and
// its writing. A row is the texts of columns A to S of one spreadsheet row:
//   A branch, B entry operation type, C document type, D supplier,
//   E document, F issue date, G due date, H currency, I value, J discount,
//   K interest/fine, L history, M cash account, N cost centre, O bank,
//   P portfolio, Q liquidation operation type, R liquidation payment method,
//   S notes.
// Each row that passes is written in a transaction of its own on the given
// connection: the payable (DOCUPAG), its entry movement (MOVIPAG "1") and,
// when Q and R are both filled, its full liquidation (MOVIPAG "4", the
// payable settled) with the cash movement (MOVIMEN) its operation type asks
// for. Only a user who may open the individual liquidation window pays
// through the import; for any other the row is written open and
// FAvisoLiquidacao says why. Nothing of a row stays when any of its statements fails. Every cell
// value reaches the database bound as a parameter.
#include "core/base/UExcecao.h"
#include <QDate>
#include <QString>
#include <QStringList>

class TConexaoBanco;

// Column indexes of a row.
enum TColunaImportacaoPagar {
  ipFilial = 0, ipOperacao, ipTipoDocto, ipFornecedor, ipDocumento, ipEmissao, ipVencimento, ipMoeda, ipValor,
  ipDesconto, ipJuros, ipHistorico, ipContaCaixa, ipCentroCusto, ipBanco, ipCarteira, ipOperacaoLiquidacao,
  ipFormaPagamento, ipAnotacoes
};

class TImportaDocumentosPagarBO {
public:
  // Columns of the layout (A to R) and columns read (with S, the notes).
  static constexpr int kColunasLayout = 18;
  static constexpr int kColunasLidas = 19;

  explicit TImportaDocumentosPagarBO(TConexaoBanco* conexao);

  // The logged user (default UsuarioAtual) and the movement date chosen at
  // login (default DataMovAtual).
  void setUsuario(const QString& usuario) { m_usuario = usuario; }
  void setDataMovimento(const QDate& data) { m_dataMovimento = data; }
  // Whether the rows' payment columns are honoured; by default, whether the
  // logged user has a level above "0" on the individual liquidation window.
  void setLiquidacaoPermitida(bool permitida) { m_liquidacaoPermitida = permitida ? 1 : 0; }
  bool FLiquidacaoPermitida();

  // The note of a row whose payment (Q and R both filled) is left out for
  // want of the right; empty otherwise.
  QString FAvisoLiquidacao(const QStringList& linha);

  // Runs the nineteen checks on the row (19 texts; fewer are completed with
  // empty ones), every one whatever the others found, and returns the
  // reasons ("" when the row passes), the last "; " turned into ".". A value
  // that is not a number becomes "0,00", and an empty discount or interest
  // "0,00", in the row itself.
  QString FValida(QStringList& linha);

  // Writes a row that passed; returns its movement number. Failures are
  // rolled back and raised as EErro with the cause.
  QString FGrava(const QStringList& linha);

  // A regional number ("1234,56"); false when the text is not one.
  static bool FNumero(const QString& texto, double& valor);
  static bool FData(const QString& texto, QDate& data);

private:
  bool existe(const QString& sql, const QStringList& valores);
  QDate dataMovimento() const;
  QString usuario() const;

  TConexaoBanco* m_conexao;
  QString m_usuario;
  QDate m_dataMovimento;
  int m_liquidacaoPermitida = -1; // -1: not yet read
};

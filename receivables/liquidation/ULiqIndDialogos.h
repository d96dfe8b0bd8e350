#pragma once
// The two small dialogs of "Liquidação Simples": "Visualização dos Itens",
// the items of the sale order behind a receivable, and the QR-code reader,
// which hands back the customer, document type and document of a QR code.
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TConexaoBanco;

class TselNotaFiscal : public QDialog {
  Q_OBJECT
public:
  explicit TselNotaFiscal(TConexaoBanco* conexao, QWidget* pai = nullptr);

  // Loads the items of the receivable's order; true when there is one at least.
  bool FCarregaItens(const QString& codEmpresa, const QString& codCliente, const QString& tipoDocto,
                     const QString& codDocto);

  QLineEdit* DataPedido;
  QLineEdit* Prazo;
  QLineEdit* TotalPedido;
  QTableWidget* gridItens;
  QPushButton* BtSair;

protected:
  void keyPressEvent(QKeyEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

private:
  TConexaoBanco* m_conexao;
};

class TfrmLeitorQRCode : public QDialog {
  Q_OBJECT
public:
  explicit TfrmLeitorQRCode(QWidget* pai = nullptr);

  QString CodClienteLido, TipoDoctoLido, CodDoctoLido;
  // The text read (empty after a cancel).
  QString texto() const;

  QLineEdit* edtStringQRCode;
  QPushButton* btnOk;
  QPushButton* btnCancel;

public slots:
  void btnOkClick();
  void btnCancelClick();

protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  void keyPressEvent(QKeyEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

private:
  void PLeQRCode();
  int m_ultimaTeclaQR = 0;
  bool m_focoNoOk = false;
};

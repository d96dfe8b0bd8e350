#pragma once
// "Seleção de CST IPI": a small modal dialog listing the IPI tax-situation
// codes of table CST_IPI, one line per code ("50 - SAÍDA TRIBUTADA"), of which
// the user checks one.
//
// Callers (the purchase-invoice entry window) use the class function:
//   const QString cst = TfrmSelCstIpi::Selecionar(TConexoesPrograma::get()->CnOrvalis());
//   if (!cst.isEmpty()) edtCstIpi->setText(cst);
#include <QDialog>
#include <QString>

class QListWidget;
class QListWidgetItem;
class QPushButton;
class TConexaoBanco;

class TfrmSelCstIpi : public QDialog {
  Q_OBJECT
public:
  // The code checked when the dialog closed with Ok; empty when cancelled,
  // when nothing was checked, and at once (nothing shown) for an empty table.
  static QString Selecionar(TConexaoBanco* conexao);

  explicit TfrmSelCstIpi(QWidget* pai = nullptr);

  QListWidget* chkListCstIpi() const { return m_lista; }
  // The code of the checked line; the last checked one in list order.
  QString FCodigoMarcado() const;

public slots:
  void btnOkClick();

protected:
  void keyPressEvent(QKeyEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

private:
  // Fills the list from CST_IPI; false when the table is empty.
  bool FCarrega(TConexaoBanco* conexao);
  void chkListCstIpiClick(QListWidgetItem* item);
  void PMarcaUnica(QListWidgetItem* marcada);

  QListWidget* m_lista = nullptr;
  QPushButton* m_btnOk = nullptr;
  QPushButton* m_btnCancelar = nullptr;
};

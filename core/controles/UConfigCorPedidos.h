#pragma once
// "Configuração da Cor dos Pedidos": the two colours in which the customer
// history paints invoiced and not invoiced orders, kept in PARACAD
// (COR_PEDIDOFATURADO, COR_PEDIDONAOFATURADO) in the stored colour notation.
#include <QDialog>
#include <memory>

namespace Ui { class TFConfigCorPedidos; }
class QLineEdit;

class TFConfigCorPedidos : public QDialog {
  Q_OBJECT
public:
  explicit TFConfigCorPedidos(QWidget* pai = nullptr);
  ~TFConfigCorPedidos() override;

  // The colour an edit shows, in the stored notation.
  static QString FCorEdit(const QLineEdit* edit);

protected:
  void showEvent(QShowEvent* evento) override;
  void keyPressEvent(QKeyEvent* evento) override;

private:
  void carrega();
  void escolheCor(QLineEdit* edit);
  void mostraCor(QLineEdit* edit, const QString& notacao);
  bool grava(const QString& faturado, const QString& naoFaturado);

  std::unique_ptr<Ui::TFConfigCorPedidos> ui;
};

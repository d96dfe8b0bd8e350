#pragma once
// "Estorno de Liquidação em Lote": lists batch liquidations by number,
// supplier and period, and reverses the marked ones, each liquidation number
// in a transaction of its own (TEstornoLiquidacaoLoteBO). Opened modally from
// the batch liquidation window's reversal button.
#include <QDialog>
#include <QString>

class TConexaoBanco;

class TFrmEstLiqLote : public QDialog {
  Q_OBJECT
public:
  // The connection defaults to the program's CnOrvalis.
  explicit TFrmEstLiqLote(QWidget* pai = nullptr, TConexaoBanco* conexao = nullptr);
  ~TFrmEstLiqLote() override;

private:
  TConexaoBanco* m_conexao;
};

#pragma once
// "Cruzamento de Contas": a supplier's open payables and its linked
// customer's open receivables side by side; the marked ones are settled
// against each other by TCruzamentoContasBO. "&Estornar" opens the reversal
// of a settlement ("Estorno Cruzamento de Contas").
#include "core/controles/UFrmBasico.h"
#include "payables/liquidation/UCruzamentoContas.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TFCruzConta : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFCruzConta(QWidget* pai = nullptr);

  void BtProcessaClick();
  void BtOkClick();
  void BtCancelClick();
  void BtEstornaClick();
  // Toggles the mark of a row.
  void marca(QTableWidget* grid, int linha, bool marcado);
  void recalcula();
  // The marked rows as the posting takes them.
  QList<TDocumentoCruzamento> marcados(QTableWidget* grid) const;

  QLineEdit *CodEmpresa1, *CodEmpresa2, *EmissaoIni, *EmissaoFim, *CodFornec, *MostraFornec, *CodCliente,
    *MostraCliente, *TotalPagar, *TotalReceber, *Saldo, *CodOper, *Dt_Pagamento;
  QTableWidget *GridPagar, *GridReceber;
  QCheckBox *ChkPagar, *ChkReceber;
  QPushButton *BtProcessa, *BtOk, *BtCancel, *btEstorna, *BtSair;

private:
  bool verificaFornecedor();
  void estadoSelecao(bool selecao);
};

class TFEstornoEncConta : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFEstornoEncConta(QWidget* pai = nullptr);

  void BtProcessaClick();
  void BtOkClick();
  void limpa();

  QLineEdit *CodEmpresa, *CodFornec, *MostraFornec, *CodCliente, *MostraCliente, *CodDocto, *DataIni, *DataFim;
  QTableWidget *GridCruzConta, *GridDocumentos;
  QPushButton *BtProcessa, *BtOk, *BtSair;

private:
  void mostraDocumentos();
};

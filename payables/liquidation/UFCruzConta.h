#pragma once
// "Cruzamento de Contas": a supplier's open payables and its linked
// customer's open receivables side by side; the marked ones are settled
// against each other by TCruzamentoContasBO. "&Estornar" opens the reversal
// of a settlement ("Estorno Cruzamento de Contas").
//
// Keys: Enter moves to the next control (except inside a grid) after the
// check of the field being left; Esc clicks "&Cancelar" while it is enabled
// and closes the window otherwise. In the grids, a double click marks or
// unmarks a row; Enter or Space outside "Juros/Multa" does it too (a payable
// marked so goes on to its interest cell, in edit mode); Enter in
// "Juros/Multa" checks the cell and goes to the next row.
#include "core/controles/UFrmBasico.h"
#include "payables/liquidation/UCruzamentoContas.h"
#include <QPointer>

class QCheckBox;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TComboLookup;
class TFEstornoEncConta;

class TFCruzConta : public TFrmBasico {
  Q_OBJECT
public:
  enum { colSel, colFilial, colTipo, colDocumento, colEmissao, colVencimento, colValor, colJuros, colTotal };

  explicit TFCruzConta(QWidget* pai = nullptr);

  void BtProcessaClick();
  void BtOkClick();
  void BtCancelClick();
  void BtEstornaClick();
  // Marks or unmarks a row (rows without a document stay as they are) and
  // recomputes the side's total.
  void marca(QTableWidget* grid, int linha, bool marcado);
  // Both totals and "Saldo"; false when an interest cell was refused.
  bool recalcula();
  // The marked rows as the posting takes them.
  QList<TDocumentoCruzamento> marcados(QTableWidget* grid) const;
  // The reversal window, once "&Estornar" created it.
  TFEstornoEncConta* janelaEstorno() const { return m_estorno; }

  // Checks of the fields (each warns, clears where due and focuses the field).
  bool FValidaFilial1();
  bool FValidaFilial2();
  bool FValidaDataIni();
  bool FValidaDataFim();
  bool FValidaFornecedor();
  bool FValidaOperacao();
  bool FValidaDtPagamento();
  // The interest cell of a row: rewritten "#,##0.00", or refused and emptied.
  bool FValidaJuros(QTableWidget* grid, int linha);

  QLineEdit *CodEmpresa1, *CodEmpresa2, *EmissaoIni, *EmissaoFim, *CodFornec, *MostraFornec, *CodCliente,
    *MostraCliente, *TotalPagar, *TotalReceber, *Saldo, *CodOper, *Dt_Pagamento;
  TComboLookup *MostraFilial1, *MostraFilial2, *MostraOper;
  QTableWidget *GridPagar, *GridReceber;
  QCheckBox *ChkPagar, *ChkReceber;
  QPushButton *BtProcessa, *BtOk, *BtCancel, *btEstorna, *BtSair;

protected:
  bool FTeclaEnter() override;
  bool FTeclaEsc() override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

private:
  void montaTela();
  void carregaListas();
  void estadoSelecao(bool selecao);
  bool totalGrade(QTableWidget* grid, QLineEdit* total);
  void atualizaSaldo();
  void marcaTodos(QTableWidget* grid, QCheckBox* caixa, bool marcar);
  bool teclaGrade(QTableWidget* grid, QKeyEvent* tecla, QWidget* editor);
  void avancaLinha(QTableWidget* grid, int linha);
  QString primeiraFilialPorNome() const;
  bool existeFilial(const QString& codigo) const;

  QPointer<TFEstornoEncConta> m_estorno;
  bool m_posicionada = false;
  // The last key pressed in the supplier code (0 once its check ran).
  int m_teclaFornecedor = 0;
};

class TFEstornoEncConta : public TFrmBasico {
  Q_OBJECT
public:
  enum { colNome, colTipo, colDocumento, colData, colValor, colSituacao, colPagRec, colOrigem, colTotal };

  explicit TFEstornoEncConta(QWidget* pai = nullptr);

  void BtProcessaClick();
  void BtOkClick();
  void limpa();

  bool FValidaFilial();
  bool FValidaFornecedor();
  bool FValidaDataIni();
  bool FValidaDataFim();

  QLineEdit *CodEmpresa, *CodFornec, *MostraFornec, *CodCliente, *MostraCliente, *CodDocto, *DataIni, *DataFim;
  TComboLookup* MostraEmpresa;
  QTableWidget *GridCruzConta, *GridDocumentos;
  QPushButton *BtProcessa, *BtOk, *BtSair;

protected:
  bool FTeclaEnter() override;

private:
  void mostraDocumentos();
  void filtros(bool ligados);
};

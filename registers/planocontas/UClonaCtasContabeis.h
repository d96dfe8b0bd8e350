#pragma once
// "Clonagem de Contas Contábeis": accounts of one branch's chart copied to
// other branches. The user picks the source branch, marks accounts of its
// chart and marks destination branches; OK copies every marked account a
// destination lacks (TClonagemContasBO), all in one transaction.
#include "core/controles/UFrmBasico.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TfrmClonaCtasContabeis : public TFrmBasico {
  Q_OBJECT
public:
  explicit TfrmClonaCtasContabeis(QWidget* pai = nullptr);
  ~TfrmClonaCtasContabeis() override;

  // The source check: empty passes; otherwise zero-padded to two digits and
  // written back, and it must be an active branch.
  bool FValidaOrigem();

public slots:
  void btnOKClick();

protected:
  bool FTeclaEnter() override;
  bool FTeclaEsc() override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

private:
  void carregaFiliaisOrigem();
  void carregaContas();
  void carregaDestinos();
  void PMarcaRegistro(QTableWidget* grade, int linha);
  void PMarcaTodos(QTableWidget* grade, bool marcar);
  void fechaContas();
  static bool marcada(QTableWidget* grade, int linha);
  static void marcaLinha(QTableWidget* grade, int linha, bool marcar);

  QLineEdit* edtCodEmpresa = nullptr;
  QComboBox* cmbNomeEmpresa = nullptr;
  QTableWidget* grdCtasContabeis = nullptr;
  QCheckBox* chkTodasContas = nullptr;
  QTableWidget* grdFiliais = nullptr;
  QCheckBox* chkTodasFiliaisDestino = nullptr;
  QLabel* lblNota = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnSair = nullptr;
  bool m_ajustando = false;
  int m_colunaOrdem = -1;  // column the accounts were last sorted by, and how
  bool m_ordemDecrescente = false;
};

#pragma once
// "Reimpressão Liquidação em Lote": prints again the receipt of any batch
// liquidation number, batches recorded in the older one-row table included.
// Opened modally by the batch liquidation window; frees itself when closed.
#include "core/controles/UFrmBasico.h"
#include "payables/liquidation/UReciboLiqLote.h"

class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

class TFReimpLiqLote : public TFrmBasico {
  Q_OBJECT
public:
  // `todasFiliais`: the rows of every branch are read, else only the
  // logged branch's.
  explicit TFReimpLiqLote(QWidget* pai = nullptr, bool todasFiliais = false);
  ~TFReimpLiqLote() override;

  // The number check: blank, not an integer, not registered.
  bool FValidaNumeroLiquidacao();
  // Loads the number typed; false when nothing was found.
  bool FCarregaLiquidacao();
  const TDadosReciboLiqLote& dados() const { return m_dados; }

  QLineEdit* NumLiq() const { return m_numLiq; }
  QTableWidget* grade() const { return m_grade; }
  QProgressBar* progresso() const { return m_progresso; }
  QPushButton* BtLocalizar() const { return m_btLocalizar; }
  QPushButton* BtOK() const { return m_btOk; }
  QPushButton* BtLimpar() const { return m_btLimpar; }
  QPushButton* BtSair() const { return m_btSair; }

public slots:
  void BtLocalizarClick();
  void BtOKClick();
  void BtLimparClick();

protected:
  bool FTeclaEnter() override;
  bool FTeclaEsc() override;
  bool FTeclaAcima() override;
  void showEvent(QShowEvent* evento) override;

private:
  bool m_todasFiliais;
  TDadosReciboLiqLote m_dados;
  QLineEdit* m_numLiq = nullptr;
  QTableWidget* m_grade = nullptr;
  QProgressBar* m_progresso = nullptr;
  QPushButton* m_btLocalizar = nullptr;
  QPushButton* m_btOk = nullptr;
  QPushButton* m_btLimpar = nullptr;
  QPushButton* m_btSair = nullptr;
};

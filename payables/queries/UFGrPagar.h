#pragma once
// "Gráfico da Posição do Contas a Pagar": a pie of the open payables of a
// branch range split into overdue and in time, by value or by number of
// documents, optionally for one cash account (figures from
// TCalculoPosicaoGrafico).
#include "core/controles/UFrmBasico.h"
#include "payables/queries/UPosicaoGrafico.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class TComboLookup;
class QPushButton;
class QRadioButton;
class QChartView;
class QPieSeries;

class TFGrPagar : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFGrPagar(QWidget* pai = nullptr);
  ~TFGrPagar() override;

  static constexpr const char* kChaveAcesso = "FGrPagar";

  bool FValidaEmpresa1();
  bool FValidaEmpresa2();
  bool FValidaConta();
  QPieSeries* serie() const { return SeriesPagar; }
  const TPosicaoGrafico& posicao() const { return m_posicao; }

public slots:
  void BtOKClick();
  void BtLimpaClick();

protected:
  bool FTeclaEnter() override;
  bool FTeclaEsc() override;
  // Esc on a dropped-down list is taken before the list closes itself.
  bool eventFilter(QObject* alvo, QEvent* evento) override;

public:
  QLineEdit *CodEmpresa1 = nullptr, *CodEmpresa2 = nullptr, *ContaCxa = nullptr;
  TComboLookup *MostraEmpresa1 = nullptr, *MostraEmpresa2 = nullptr, *MostraCx = nullptr;
  QLabel *RotuloA = nullptr, *EditMatriz = nullptr;
  QRadioButton *OpValor = nullptr, *OpQuantidade = nullptr;
  QPushButton *BtOK = nullptr, *BtLimpa = nullptr, *BtSair = nullptr;
  QChartView* Chart1 = nullptr;
  QPieSeries* SeriesPagar = nullptr;

private:
  void habilita(bool sim);
  TPosicaoGrafico m_posicao;
  bool m_filialUnica = false;
  bool m_abreListasFiliais = true;
};

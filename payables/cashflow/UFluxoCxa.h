#pragma once
// "Consulta de Fluxo de Caixa": the month calendar of the expected net cash
// (TFluxoCaixaDados) under the weekday names, the month's total, and the
// detail of a day (its four totals and, on request, the documents and
// cheques behind them) shown over the calendar. Read only.
#include "core/controles/UFrmBasico.h"
#include "payables/cashflow/UFluxoCaixaDados.h"
#include <QDate>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class TFiltroContasPagar;

class TFluxoCxa : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFluxoCxa(QWidget* pai = nullptr);
  ~TFluxoCxa() override;
  static constexpr const char* kChaveAcesso = "FluxoCxa";

  TFiltroContasPagar* filtro() const { return m_filtro; }
  QLineEdit* MesAno;
  QComboBox* ChPreData;
  QComboBox* ChPreRec;
  QTableWidget* Calendario;
  QLabel* LBTotal;
  QLabel* Label10;
  QPushButton* BtOk;
  QPushButton* BtLimpar;
  QPushButton* BtSair;
  // The day detail.
  QGroupBox* ValorInd;
  QLineEdit* TotRec;
  QLineEdit* TotPag;
  QLineEdit* TotPreRec;
  QLineEdit* TotPreData;
  QLabel* Label11;
  QPushButton* BtVoltar;
  QTabWidget* Valores;
  QTableWidget* GridRec;
  QTableWidget* GridPag;
  QTableWidget* GridPreRec;
  QTableWidget* GridPreEmi;

  bool MesAnoExit2();
  // The date of the day selected (the first of the month after a run).
  QDate dataSelecionada() const { return m_data; }

public slots:
  void BtOkClick();
  void BtLimparClick();
  void CalendarioDblClick();
  void Label11Click();
  void BtVoltarClick();

protected:
  bool FTeclaEnter() override;
  bool FTeclaEsc() override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

private:
  TFiltroFluxoCaixa filtroAtual() const;
  void PCamposNaoEnabled(bool habilita);
  void PLimpaGrades();
  static void encheGrade(QTableWidget* g, const QStringList& titulos, const QList<QStringList>& linhas);

  TFiltroContasPagar* m_filtro;
  QDate m_data;
  bool m_posicionada = false;
};

#pragma once
// The month calendars of the Utilitários menu: "Calendário" (TFCalendario),
// a plain calendar, and "Agenda " (TFCalendAgenda), from which a double
// click or Enter opens the chosen day's agenda (TFAgenda) and F6 the print
// panel of the agenda of a period. Both move one month or one year at a
// time with the day brought back into the month reached.
#include "core/controles/UFrmBasico.h"
#include "shell/utilitarios/UCalendarioRegras.h"
#include <QList>

class QCalendarWidget;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TPrintFast;

class TFrmCalendarioBase : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFrmCalendarioBase(QWidget* pai, bool comLegendas);

  QCalendarWidget* calendario() const { return Calendario; }
  TDiaCalendario FDiaAtual() const;
  void PDefineDia(const TDiaCalendario& d);
  void PAtualizaLabels();

public slots:
  void btRetornaMesClick();
  void btAvancaMesClick();
  void btRetornaAnoClick();
  void btAvancaAnoClick();

protected:
  // Centres the window's frame on the main window's client area.
  void PCentraliza();

  QWidget* PainelCalendario;
  QCalendarWidget* Calendario;
  QLabel* lbMes;
  QLabel* lbAno;
  QPushButton* btRetornaMes;
  QPushButton* btAvancaMes;
  QPushButton* btRetornaAno;
  QPushButton* btAvancaAno;
  bool m_centralizada = false;
};

class TFCalendario : public TFrmCalendarioBase {
  Q_OBJECT
public:
  explicit TFCalendario(QWidget* pai = nullptr);
  ~TFCalendario() override;
  static constexpr const char* kChaveAcesso = "FCalendario";
  static TFCalendario* FCalendario;

protected:
  void showEvent(QShowEvent* evento) override;
};

class TFCalendAgenda : public TFrmCalendarioBase {
  Q_OBJECT
public:
  explicit TFCalendAgenda(QWidget* pai = nullptr);
  ~TFCalendAgenda() override;
  static constexpr const char* kChaveAcesso = "FCalendAgenda";
  static TFCalendAgenda* FCalendAgenda;

  TPrintFast* motor() const { return PFAgenda; }
  bool FPainelImpressaoVisivel() const;

public slots:
  void CalendarioDblClick();
  void btImprimirAgendaClick();
  void btImprimirClick();
  void btCancelarClick();
  void ckMarcarTodosClick();

protected:
  bool FTeclaEnter() override;
  bool FTeclaEsc() override;
  bool FTeclaF6() override;
  void showEvent(QShowEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;

private:
  void montaPainelImpressao();
  bool FValidaDataIni();
  bool FValidaDataFim();

  QLabel* StatusBar;
  QPushButton* btImprimirAgenda;
  QGroupBox* PainelImpressao;
  QLineEdit* DataIni;
  QLineEdit* DataFim;
  QList<QCheckBox*> ckHoras;
  QCheckBox* ckMarcarTodos;
  QCheckBox* ckUmDiaPorPagina;
  QPushButton* btImprimir;
  QPushButton* btCancelar;
  TPrintFast* PFAgenda;
};

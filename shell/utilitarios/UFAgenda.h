#pragma once
// "Agenda - Cadastro de Compromissos": one day of the logged user's
// appointments, a line per full hour from 06:00 to 20:00 and the day's
// reminder. "&Ok" saves the whole day at once and closes; "&Sair" closes
// without saving.
#include "core/controles/UFrmBasico.h"
#include <QDate>
#include <QMap>

class QLineEdit;
class QPushButton;
class QTableWidget;

// The day last chosen in the agenda's calendar.
extern QDate DataAgenda;

class TFAgenda : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFAgenda(QWidget* pai = nullptr);
  ~TFAgenda() override;
  static TFAgenda* FAgenda;

  QTableWidget* grade() const { return Grade; }
  // Builds the grid and loads DataAgenda's rows of the logged user.
  void PMontaGrid();
  void PPreencheGrid();

public slots:
  void btOkClick();

protected:
  void showEvent(QShowEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;

private:
  QTableWidget* Grade;
  QLineEdit* Lembretes;
  QPushButton* btOk;
  QPushButton* btSair;
  QDate m_dia;
  QMap<int, QString> m_lido;
  bool m_centralizada = false;
};

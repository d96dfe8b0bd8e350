#pragma once
// "Contas a Pagar no Mês": a calendar of one month, Sunday to Saturday, each
// day with the open amount of the payables falling due on it in a chosen
// currency, and the month's total. Branch range, document type and currency
// come from the payables filter; the month from "Mês/Ano" (mm/yyyy).
#include "core/controles/UFrmBasico.h"
#include <memory>
#include <QList>

class TDm2;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TFiltroContasPagar;

class TContMes;
extern TContMes* ContMes;

class TContMes : public TFrmBasico {
  Q_OBJECT
public:
  explicit TContMes(QWidget* pai = nullptr);
  ~TContMes() override;

  static constexpr const char* kChaveAcesso = "ContMes";

  TFiltroContasPagar* filtro() const { return m_filtro; }
  // The window's own lookup module.
  TDm2& dm2() const { return *m_dm2; }
  // The month field: true when it holds a month (written back as mm/yyyy).
  bool MesAnoExit2();

  QLineEdit* MesAno;
  QTableWidget* Calendario;
  QLabel* LBTotal;
  QPushButton* BtOk;
  QPushButton* NovaConsulta;
  QPushButton* BtSair;

public slots:
  void BtOkClick();
  void NovaConsultaClick();

protected:
  bool FTeclaEnter() override;
  bool FTeclaEsc() override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
  std::unique_ptr<TDm2> m_dm2;
  void PExecProc(int mes, int ano);

  TFiltroContasPagar* m_filtro;
};

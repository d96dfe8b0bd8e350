#pragma once
// "Relatório de Saldos": the balances of open payables per supplier (overdue,
// to fall due and their total, each amount converted into the chosen
// currency at its due date) printed on the text report engine, 101 columns.
// The filters are those of the balances query; they are cleared after each
// printed report and kept when the destination dialog is cancelled.
#include "core/controles/UFrmBasico.h"
#include "payables/queries/UFiltroContasPagar.h"
#include <QDate>
#include <memory>

class TDm2;
class QPushButton;
class TPrintFast;
class TFRlSaldo;
extern TFRlSaldo* FRlSaldo;

class TFRlSaldo : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFRlSaldo(QWidget* pai = nullptr);
  ~TFRlSaldo() override;

  static constexpr const char* kChaveAcesso = "FRlSaldo";

  TFiltroContasPagar* filtro() const { return m_filtro; }
  // The window's own lookup module.
  TDm2& dm2() const { return *m_dm2; }
  TPrintFast* motor() const { return PFSaldos.get(); }
  // The movement date deciding what is overdue (the program's own unless set).
  void setDataMovimento(const QDate& d) { m_dataMovimento = d; }

  QPushButton* BtImp;
  QPushButton* BtLimpa;
  QPushButton* BtSair;

public slots:
  void BtImpClick();
  void BtLimpaClick();

protected:
  bool FTeclaEnter() override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

private:
  std::unique_ptr<TDm2> m_dm2;
  // Builds and prints the report; false when the lines could not be read.
  bool PSaldos();
  void PCamposLimpa();
  QDate dataMovimento() const;

  TFiltroContasPagar* m_filtro;
  std::unique_ptr<TPrintFast> PFSaldos;
  QDate m_dataMovimento;
  bool m_ocupado = false;
  bool m_posicionada = false;
};

#pragma once
// "Relatório de Borderos Emitidos": every numbered payable (borderôs and
// payment authorisations) of a branch and due-date range, printed on 150
// columns in number order. Writes nothing.
#include "core/controles/UFrmBasico.h"
#include <functional>
#include <memory>

class QLineEdit;
class QPushButton;
class TPrintFast;
class TComboLookup;

class TFRelBoEm : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFRelBoEm(QWidget* pai = nullptr);
  ~TFRelBoEm() override;
  static constexpr const char* kChaveAcesso = "FRelBoEm";

  TPrintFast* motor() const { return PFRelBoEm.get(); }
  // Asks the report in progress to stop (Esc does it while printing).
  void PPedeParada() { m_parar = true; }
  // Asked before each row of the next print run (tests stop it at a row).
  std::function<bool()> aoLerLinha;

  bool FTeclaEsc() override;
  bool FTeclaEnter() override;

public slots:
  void BtImpClick();
  void BtLimpaClick();

public:
  QLineEdit *CodEmpresa1 = nullptr, *CodEmpresa2 = nullptr, *DataIni = nullptr, *DataFim = nullptr;
  TComboLookup *MostraEmpresa1 = nullptr, *MostraEmpresa2 = nullptr;
  QPushButton *BtImp = nullptr, *BtLimpa = nullptr, *BtSair = nullptr;

protected:
  void showEvent(QShowEvent* evento) override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
  bool FVerificaEmpresa(QLineEdit* campo, bool primeira);
  bool FVerificaData(QLineEdit* campo, bool inicial);
  std::unique_ptr<TPrintFast> PFRelBoEm;
  bool m_parar = false;
  bool m_ocupado = false;
};

extern TFRelBoEm* FRelBoEm;

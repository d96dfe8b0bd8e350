#pragma once
// "Relatório de Movimentação Por Fornecedor": the movements of one supplier
// printed with a running balance (TImpressaoMovFornec). After printing, or
// when the destination is cancelled, the filters are reset.
#include "payables/queries/UMovFiltroJanela.h"
#include <memory>

class QComboBox;
class QPushButton;
class TPrintFast;

class TFRelMovFor : public TMovFiltroJanela {
  Q_OBJECT
public:
  explicit TFRelMovFor(QWidget* pai = nullptr);
  ~TFRelMovFor() override;
  static constexpr const char* kChaveAcesso = "FRelMovFor";

  QPushButton* BtImp;
  QPushButton* BtLimpar;
  QPushButton* BtSair;
  TPrintFast* motor() const { return PFMvFor.get(); }

public slots:
  void BtImpClick();
  void BtLimparClick();

protected:
  bool FTeclaEnter() override;

private:
  void PHabDados();
  std::unique_ptr<TPrintFast> PFMvFor;
};

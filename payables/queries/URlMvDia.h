#pragma once
// "Relatórios de Movimento por Período": the payable movements of a period
// and a branch range, optionally of one supplier, document type and supplier
// type, grouped by supplier or by day (TRlMvDiaDados). After printing, or
// when the destination is cancelled, the filters are reset; the order stays.
#include "payables/queries/UMovFiltroJanela.h"
#include <memory>

class QPushButton;
class QRadioButton;
class TComboLookup;
class TPrintFast;

class TFRlMvDia : public TMovFiltroJanela {
  Q_OBJECT
public:
  explicit TFRlMvDia(QWidget* pai = nullptr);
  ~TFRlMvDia() override;
  static constexpr const char* kChaveAcesso = "FRlMvDia";

  TComboLookup* MostraEmpresa1 = nullptr;
  TComboLookup* MostraEmpresa2 = nullptr;
  QLineEdit* TipoDocto;
  TComboLookup* MostraTipoDoc;
  QLineEdit* CodTipoFor;
  TComboLookup* MostraTipoFor;
  QRadioButton* PorFornecedor;
  QRadioButton* PorData;
  QPushButton* BtImp;
  QPushButton* BtLimpar;
  QPushButton* BtSair;
  TPrintFast* motor() const { return PFMvDia.get(); }

  bool TipoDoctoExit2();
  bool TipoForExit2();

public slots:
  void BtImpClick();
  void BtLimparClick();

protected:
  bool FTeclaEnter() override;
  bool FTeclaAcima() override;
  bool FEscListaAberta() override;

private:
  void PCamposLimpa();
  std::unique_ptr<TPrintFast> PFMvDia;
};

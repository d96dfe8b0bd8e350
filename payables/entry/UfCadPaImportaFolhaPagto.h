#pragma once
// "Cadastro de parametros da importação de folhas de pagamento": the eight
// payroll-import settings of PARAPAG (CPF and amount columns, first data
// row, document type, operation type, document prefix, default cash account
// and whether the cost centre follows the branch).
#include "core/controles/UFrmBasico.h"
#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TComboLookup;
class TDmPag;

class TfCadPaImportaFolhaPagto;
extern TfCadPaImportaFolhaPagto* fCadPaImportaFolhaPagto;

class TfCadPaImportaFolhaPagto : public TFrmBasico {
  Q_OBJECT
public:
  explicit TfCadPaImportaFolhaPagto(QWidget* pai = nullptr);
  ~TfCadPaImportaFolhaPagto() override;

  // Created on first use and kept; shown modally.
  static void FAbre();
  // Reads the lists (document types, operation types of type "5", debit cash
  // accounts) and the settings into the controls; run at each showing.
  void PCarrega();
  bool FValidaContaCaixa();
  // The window's own payables data module, created each time it is shown and
  // freed when it closes; null while it is not shown.
  TDmPag* DmPag() const { return m_dmPag.get(); }

public slots:
  void BtSalvaParClick();

protected:
  bool FTeclaEnter() override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  void hideEvent(QHideEvent* evento) override;

private:
  std::unique_ptr<TDmPag> m_dmPag;
  QLineEdit* ColunaCpf;
  QLineEdit* ColunaValor;
  QLineEdit* NLinhaComecamDados;
  QLineEdit* TipoDocto;
  TComboLookup* MostraTipoDoc;
  QLineEdit* CodOper;
  TComboLookup* MostraOperacao;
  QLineEdit* codDocto;
  QLineEdit* CtaCxaPreLiq;
  TComboLookup* MostraContaCxa;
  QCheckBox* centroCustoigualFilial;
  QPushButton* BtSalvaPar;
  QPushButton* BtSair;
};

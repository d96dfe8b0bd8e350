#pragma once
// "Localiza Fabricante": the small modal dialog that picks one manufacturer
// (CADFABR) by the start of its description. The dialog does not load the
// manufacturer: it hands back the chosen code and description in
// VCodFabricPesq and VDescFabricPesq (both empty when nothing was chosen).
// Closing while a result is shown takes its current row as the choice.
#include "core/controles/UFrmBasico.h"
#include <memory>

namespace Ui { class TFFiltroFabr; }
class TDadosMemoria;

// The choice of the last search: code and description of the manufacturer.
extern QString VCodFabricPesq;
extern QString VDescFabricPesq;

class TFFiltroFabr;
// The open dialog; null while there is none.
extern TFFiltroFabr* FFiltroFabr;

class TFFiltroFabr : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFFiltroFabr(QWidget* pai = nullptr);
  ~TFFiltroFabr() override;

  // What every caller does: creates the dialog into FFiltroFabr when it is
  // empty and shows it modally; the dialog frees itself on closing. True when
  // a manufacturer was chosen (VCodFabricPesq not empty).
  static bool FPesquisa();

  // A result is open (after a search that found rows, until "&Limpar").
  bool resultadoAberto() const { return m_aberto; }

  void done(int resultado) override;

public slots:
  void BtPesquisarClick();
  void BtLimparClick();
  void BtSairClick();

protected:
  bool FTeclaEnter() override;
  bool FTeclaEsc() override;

private:
  void PEscolhe();

  std::unique_ptr<Ui::TFFiltroFabr> ui;
  TDadosMemoria* m_dados;
  bool m_aberto = false;
};

#pragma once
// "Relatório de Contas a Pagar Sintético": the window of TRelApSinDados:
// branch range, document type, cash account, supplier type, currency, due
// and issue periods and the marked suppliers ("Todos" or up to 1499).
#include "core/controles/UFrmBasico.h"
#include "payables/queries/URelApSin.h"
#include <memory>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QLabel;
class TComboLookup;
class TDm2;
class TPrintFast;

class TFRelApSin : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFRelApSin(QWidget* pai = nullptr);
  ~TFRelApSin() override;

  static constexpr const char* kChaveAcesso = "FRelApSin";

  // Every field check in order; false at the first failure (warning shown).
  bool FValidaCampos();
  // The check of one field (or of the list beside it); true when it passes.
  bool FValidaCampo(QWidget* campo);
  TFiltroRelApSin FFiltro() const;
  void PInicializa();
  TPrintFast* motor() const { return PFApSin.get(); }
  // The window's own lookup module (the branches).
  TDm2& dm2() const { return *m_dm2; }

public slots:
  void BtImpClick();

protected:
  bool FTeclaEsc() override;
  bool FTeclaEnter() override;

public:
  QLineEdit *CodEmpresa1 = nullptr, *CodEmpresa2 = nullptr, *TipoDocto = nullptr, *ContaCx = nullptr,
            *TipoFor = nullptr, *CodMoeda = nullptr;
  QLineEdit *DataIni = nullptr, *DataFim = nullptr, *DataIniEmi = nullptr, *DataFimEmi = nullptr;
  QLineEdit *DataIniEnt = nullptr, *DataFimEnt = nullptr;  // shown when the entry period is asked for
  // The debit accounts of seven digits, the one typed in ContaCx shown.
  TComboLookup* MostraCC = nullptr;
  // The lookup lists beside the codes: typing a code shows its row, picking a
  // row writes its code.
  TComboLookup *MostraFilial1 = nullptr, *MostraFilial2 = nullptr, *MostraTipoDoc = nullptr,
               *MostraTipoFor = nullptr, *MostraMoeda = nullptr;
  // The only branch's name, shown instead of the branch range.
  QLabel* EditMatriz = nullptr;
  QLabel* RotuloEntrada = nullptr;
  QCheckBox* CkTodos = nullptr;
  QListWidget* ListaFornec = nullptr;
  QPushButton *BtImp = nullptr, *BtLimpa = nullptr, *BtSair = nullptr;
  QLabel* Status = nullptr;
  // The run's gauge along the bottom, shown while the report is made.
  QProgressBar* Barra = nullptr;

private:
  bool existe(const QString& sql, const QString& valor) const;
  std::unique_ptr<TDm2> m_dm2;
  std::unique_ptr<TPrintFast> PFApSin;
  bool m_ocupado = false;
  bool m_usaEntrada = false;
  bool m_filialUnica = false;
  bool m_abreListasFiliais = true;
  // The cash account and its name for the report's second title, or empty.
  QString tituloConta() const;
};

#pragma once
// "Cadastro de Materiais": the register of the materials a company buys for
// its own use. It includes, alters, consults, deactivates and deletes
// materials, keeps the cost price of the logged branch and the principal
// supplier, draws the code of a new material and finds materials by the
// beginning of their description in its own search grid. Rights key
// "MATERIAIS"; level "3" everything, "2" no deletion and no change of units,
// "1" consultation and search only.
//
// The window is a classic register driven by an operation letter ("I", "A",
// "C", "E", "P"), F-keys (F2 to F8, F12 the other suppliers) and field checks
// run when a field is left with Enter and all again by "&Ok". The rules and
// the saves are materiais::TRegrasMateriais and TGravacaoMateriais: every
// save or deletion is one transaction of its own on DbOrvalis, and its box
// comes after the commit.
//
// Another window (the purchase entry) opens it for a new material with
// TMateriais::FAbreInclusao and learns the code through materialIncluido.
#include "core/controles/UFrmBasico.h"
#include "purchasing/materiais/UCadastroMateriais.h"
#include <QPointer>
#include <memory>

namespace Ui { class TMateriais; }
class QLabel;
class QLineEdit;
class QStatusBar;
class TComboLookup;
class TDadosMemoria;
class TValidaPisCofins;

class TMateriais : public TFrmBasico {
  Q_OBJECT
public:
  explicit TMateriais(QWidget* pai = nullptr);
  ~TMateriais() override;

  // The single window of the program, created when there is none.
  static TMateriais* FJanela(QWidget* pai = nullptr);
  // Opens the single window and starts an inclusion, as "&Incluir" does
  // (nothing starts when the user's level forbids it). Each material
  // included afterwards is announced by materialIncluido.
  static TMateriais* FAbreInclusao(QWidget* pai = nullptr);

  const QString& Opcao() const { return m_opcao; }
  bool Selecionado() const { return m_selecionado; }
  QString statusTexto() const;
  QString FNivelAcessoTela() const;
  // The principal supplier shown again from RELMATERIAISFORNEC (after the
  // other suppliers were saved): emptied when the material has none.
  void PAtualizaFornecedorPrincipal();
  QLineEdit* campo(const char* nome) const;

signals:
  void materialIncluido(const QString& codigo);

public slots:
  void BtIncClick();
  void BtAltClick();
  void BtExcClick();
  void BtConsClick();
  void BtListaClick();
  void BtPesqClick();
  void BtOkClick();
  void BtCancelarClick();
  void BtVoltarClick();
  void BtLocalizaClick();
  void BtVariosForClick();
  void PConfigPesquisa();

protected:
  bool FTeclaEnter() override;
  bool FTeclaEsc() override;
  bool FTeclaF2() override;
  bool FTeclaF3() override;
  bool FTeclaF4() override;
  bool FTeclaF5() override;
  bool FTeclaF6() override;
  bool FTeclaF8() override;
  bool FTeclaF12() override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;
  void changeEvent(QEvent* evento) override;

private:
  void montaTela();
  void carregaListas();
  void HabilitaOpcao();
  void FormActivate();
  void PExecutaOpcao();
  void PCamposEnabled(bool ligar);
  void PCamposLimpa();
  void PVoltaOcioso();
  void setStatus(const QString& texto);
  void PRegraUnidades();
  // The S.T. box of a PIS/COFINS row; `clique`: the box itself changed.
  void PRegraSt(int linha, bool clique = false);
  void PMostraDesativado();
  // Check n (1 to 14); porEnter: run from the Enter key (searches may open).
  // `encerra` is set when the check ended the confirmation (a deletion).
  bool FChecaCampo(int n, bool porEnter, bool* encerra = nullptr);
  bool FAplica(const materiais::TRespostaCampo& r, QLineEdit* campo, QLineEdit* nome = nullptr);
  int FCheckDoCampo(QWidget* w) const;
  bool PChecaPisCofinsEnter(QWidget* w);
  void PChecaPisCofinsConfirmacao();
  void PMostraMaterial();
  void PSequenciaExclusao(const QString& codMat);
  void PExcluiOuDesativa(const QString& codMat);
  void PControlesPesquisa(bool visiveis);
  void PColunasPesquisa();
  void POpcoes(bool visiveis);
  materiais::TMaterialCadastro FMaterialDaTela() const;
  void PGravaInclusao();
  void PGravaAlteracao();
  void PEscolheLinha();
  void PExcluiDaGrade();
  void PFiltraSubGrupos();

  std::unique_ptr<Ui::TMateriais> ui;
  QStatusBar* m_barra = nullptr;
  QLabel* m_painel1 = nullptr;
  QLabel* m_painel2 = nullptr;
  TDadosMemoria* m_resultado = nullptr;
  std::unique_ptr<TValidaPisCofins> m_validador;
  QString m_opcao;
  bool m_selecionado = false;
  QString m_codigoLembrado;
  bool m_posicionada = false;
  bool m_mdi = false;  // an MDI child: its MDI area tells when it is activated
};

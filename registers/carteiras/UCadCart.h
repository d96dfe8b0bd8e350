#pragma once
// "Cadastro de Carteiras": the portfolios (CARTEIR) receivables are held in,
// such as a bank's collection portfolio or the company's own. The window
// numbers its own rows; the portfolio "999" ("EM CARTEIRA") is the default
// one: created when missing, never changed nor deleted. No integration rows.
#include "registers/master/UFrmCadastro.h"

class QButtonGroup;
class QGroupBox;

class TFCadCart : public TFrmCadastro {
  Q_OBJECT
public:
  explicit TFCadCart(QWidget* pai = nullptr);
  ~TFCadCart() override;

  static TConfigCadastro configuracao();
  static constexpr const char* kCarteiraPadrao = "999";

  // Whether receivables use the portfolio of this code.
  bool FCarteiraEmUso(const QString& codigo);
  // The last mode the window entered ("I", "A", "E", "C", "P"); it outlives
  // the idle state and decides whether typing searches the open grid.
  const QString& letraModo() const { return m_letraModo; }

protected:
  void HabilitaOpcao() override;
  // Esc: Voltar with the grid open, closing when idle; then always back to idle
  // with Ok disabled and Anterior and Próximo hidden.
  bool FTeclaEsc() override;
  void PExecutaOpcao() override;
  void ProximoCod() override;
  bool FValidaChave() override;
  void Voltacons() override;
  void PCamposLimpa() override;
  QString FMotivoEmUso() override;
  bool FTabelaVaziaRecusada(TOperacaoCadastro operacao) override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  // Activated: the default portfolio created when missing, then the idle buttons.
  void FormActivate() override;

private:
  QGroupBox* novoGrupo(const QString& nome, const QString& titulo, const QString& sim, const QString& nao,
                       QButtonGroup*& botoes);
  // Creates the default portfolio when CARTEIR lacks it, the current row kept.
  void PGaranteCarteiraPadrao();

  QLineEdit *m_codigo = nullptr, *m_descricao = nullptr;
  QGroupBox *m_consideraRec = nullptr, *m_registro = nullptr, *m_cobTer = nullptr;
  QButtonGroup *m_botoesConsidera = nullptr, *m_botoesRegistro = nullptr, *m_botoesCobTer = nullptr;
  QString m_letraModo;
};

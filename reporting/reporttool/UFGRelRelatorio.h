#pragma once
// "Relatórios": prints a stored banded layout. The user picks a layout (every
// one, or, once a user is confirmed in the user field, that user's and those
// of nobody), fills the filter controls built
// from its parameters, chooses the destination, and the layout's data sources
// are prepared, filtered and printed by the banded layout engine through the
// window's text print engine.
#include "controles/UFrmBasico.h"
#include "reporting/reporttool/UExpressaoRelatorio.h"
#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;
class TComboLookup;
class TFGRelMontaFiltros;
class TListaFiltros;
class TPrintFast;

class TFGRelRelatorio : public TFrmBasico {
  Q_OBJECT
public:
  static constexpr const char* kChaveAcesso = "FGRelRelatorio";
  explicit TFGRelRelatorio(QWidget* pai = nullptr);
  ~TFGRelRelatorio() override;

  QLineEdit* Usuario = nullptr;
  QLineEdit* CodLayout = nullptr;
  TComboLookup* MostraLayout = nullptr;
  QWidget* PnlFiltros = nullptr;
  QPushButton* btImprimir = nullptr;
  QPushButton* btLimpar = nullptr;
  QPushButton* btSair = nullptr;
  QLabel* StatusBar1 = nullptr;
  TPrintFast* PFRel = nullptr;

  TListaFiltros* filtros() const { return m_lista; }
  TFGRelMontaFiltros* montaFiltros() const { return m_monta; }

  // The user field left with Enter: trimmed, it narrows the layouts offered
  // and found by code to that user's and those of nobody (blank: every one).
  void UsuarioExit();
  void CodLayoutChange();
  // True when the layout is accepted or the code is blank.
  bool CodLayoutExit2();
  void MostraLayoutClick();
  void btImprimirClick();
  void btLimparClick();
  void PGeraRelatorio();

  bool FTeclaEnter() override;
  bool FTeclaAcima() override;

protected:
  void showEvent(QShowEvent* evento) override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
  void montaTela();
  void carregaLayouts();
  QString FFiltroUsuario() const;
  void PCarregaParametros();
  void PLiberaFiltros();
  void recusaCodigo(const QString& mensagem);

  TFGRelMontaFiltros* m_monta = nullptr;
  TListaFiltros* m_lista = nullptr;
  ExprRelatorio::TFuncoesRelatorio m_funcoes;
  int m_codLayoutAceito = -1;
  QString m_usuarioLayouts; // the confirmed user; empty: every layout
  QString m_descricaoLayout;
  int m_linhasPagina = 0, m_colunasPagina = 0;
  bool m_posicionada = false;
};

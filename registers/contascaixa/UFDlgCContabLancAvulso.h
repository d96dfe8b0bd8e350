#pragma once
// "Contas Contábeis Para Lançamento Avulso Do Caixa": the accounting accounts
// that one-off cash entries of a cash account may use. Every accounting
// account is listed; a check mark shows those linked to the cash account
// (MARCADOR "N"; "S" for the others). Double-click, Enter or Space toggles a
// row; digits typed in the list look for a reduced code; a click on a title
// orders the list. Ok saves the marks, when anything changed, in one
// transaction; Esc after a change reloads the stored links.
//
// The cash accounts register creates one dialog with its window, loads it
// for a code and shows it modally; its Ok is enabled only while the register
// includes or alters.
#include "core/controles/UFrmBasico.h"
#include <QString>

class QPushButton;
class QTimer;
class TDadosMemoria;
class TGradeDados;

class TFDlgCContabLancAvulso : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFDlgCContabLancAvulso(QWidget* pai = nullptr);
  ~TFDlgCContabLancAvulso() override;

  // Keeps the code (separators removed), clears the changed flag and fills the list.
  void PCarrega(const QString& contaCaixa);
  const QString& contaCaixa() const { return m_contaCaixa; }
  // The list was changed since it was loaded for the cash account.
  bool alterado() const { return m_alterado; }
  void setOkHabilitado(bool habilitado);

  TGradeDados* grade() const { return m_grade; }
  TDadosMemoria* dados() const { return m_dados; }
  const QString& textoPesquisa() const { return m_textoPesquisa; }

public slots:
  void BtOkClick();
  void BtCancelarClick();
  // The quick search starts over (1.5 s after the last key typed in the list).
  void PLimpaPesquisa();

protected:
  bool FTeclaEnter() override;
  bool FTeclaEsc() override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
  void PPreencheLista();
  void PMarca();
  void PPesquisa(const QString& texto);

  TGradeDados* m_grade = nullptr;
  TDadosMemoria* m_dados = nullptr;
  QPushButton* m_btOk = nullptr;
  QPushButton* m_btCancelar = nullptr;
  QTimer* m_timerPesquisa = nullptr;
  QString m_contaCaixa;
  bool m_alterado = false;
  QString m_textoPesquisa;
};

#pragma once
// The "Crédito" tab of the supplier register: the supplier's credit rows
// (CREDITO_FORNECEDOR, read-only) and a footer that totals them for every
// branch or for one branch. Rows of the active branch are painted green.
//
// How the register drives it:
//  - PCarregaFiliaisCredito when a supplier is shown: fills the branch combo
//    (with "Todas as filiais" first when there is more than one branch);
//  - PCarrega(code) when the tab is shown for a supplier: item 0 is chosen and
//    the rows are read; a change of the combo reads them again for its choice;
//  - PHabilitaRodapeCredito(on/off): the footer (combo and totals) follows the
//    register's mode (on in consultation, search and alteration);
//  - PLimpa when the register empties its fields.
#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;
class TDadosMemoria;
class TGradeDados;
class TNumEdit;

class TFCreditoFornecedor : public QWidget {
  Q_OBJECT
public:
  explicit TFCreditoFornecedor(QWidget* pai = nullptr);

  // One item per branch ("01 - NAME", by that text), after "Todas as
  // filiais" when there is more than one; enabled, item 0 chosen. No branch
  // leaves the combo as it was.
  void PCarregaFiliaisCredito();
  // The supplier whose rows are shown: item 0 is chosen and the rows read.
  void PCarrega(const QString& codFornec);
  // Reads the rows of the supplier for the combo's choice and totals them.
  void PCarregaCreditos();
  // Totals emptied, item 0 chosen, rows closed.
  void PLimpa();
  void PHabilitaRodapeCredito(bool habilitado);
  void setRodapeHabilitado(bool habilitado) { PHabilitaRodapeCredito(habilitado); }

  const QString& codFornec() const { return m_codFornec; }
  TGradeDados* grade() const { return m_grade; }
  TDadosMemoria* dados() const { return m_dados; }
  QComboBox* comboFiliais() const { return m_filiais; }
  TNumEdit* totalGerado() const { return m_gerado; }
  TNumEdit* totalAproveitado() const { return m_aproveitado; }
  TNumEdit* disponivel() const { return m_disponivel; }
  // Whether a row of the grid belongs to the logged branch (painted green).
  bool FLinhaDaFilialAtiva(int linha) const;

protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
  void limpaTotais();
  void atualizaDisponivel();

  QString m_codFornec;
  TGradeDados* m_grade;
  TDadosMemoria* m_dados;
  QWidget* m_rodape;
  QComboBox* m_filiais;
  TNumEdit* m_gerado;
  TNumEdit* m_aproveitado;
  TNumEdit* m_disponivel;
  bool m_carregando = false;
};

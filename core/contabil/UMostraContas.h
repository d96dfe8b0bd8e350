#pragma once
// The chart-of-accounts search window "Pesquisa de Conta Contábil": the
// caller sets the branch and the natures, the window lists the matching
// accounts of CONTACT and hands back the one the user picks.
#include <QDialog>
#include <memory>

namespace Ui { class TFMostraContas; }
class TDadosMemoria;
class TConexaoBanco;

class TFMostraContas : public QDialog {
  Q_OBJECT
public:
  explicit TFMostraContas(QWidget* pai = nullptr);
  ~TFMostraContas() override;

  // Filters, set before FExecuta.
  QString CodEmpresa;     // branch listed when accounts are kept per branch; empty: the logged branch
  QString NatLancamentos; // "C", "D", "I" or empty; the chosen account's nature after Ok
  QString NatSaldo;       // "C", "D", "I" or empty
  bool TodasContas = true; // false: analytic accounts only
  // Results: empty texts and 0 after Cancelar.
  QString ContaAnal;
  QString Descricao;
  int ContaRedu = 0;
  QString AnalSint;

  // Loads the list on the connection (DbOrvalis when none) and shows the
  // window modally. A list that cannot be read or comes back empty is told
  // to the user and ends as Cancelar without showing the window.
  int FExecuta(TConexaoBanco* conexao = nullptr);
  TDadosMemoria* dados() const { return m_dados; }

  void POk();
  void PCancela();

protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

private:
  bool carrega(TConexaoBanco* conexao);

  std::unique_ptr<Ui::TFMostraContas> ui;
  TDadosMemoria* m_dados;
};

// Opens the window for the branch and the nature of entries ("D" or "C");
// true with the picked reduced account, false when the user picked none.
bool FPesquisaContaContabil(const QString& codEmpresa, const QString& natureza, int& contaRedu);

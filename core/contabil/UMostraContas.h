#pragma once
// The chart-of-accounts search window "Pesquisa de Conta Contábil": the
// caller sets the branch, the natures, the kind and the order, the window
// lists the matching accounts of CONTACT and hands back the one the user
// picks. A typed code can also be checked through the window without showing
// it (FBuscaCodigo).
#include <QDialog>
#include <memory>

namespace Ui { class TFMostraContas; }
class TConexaoBanco;
class TConsulta;
class TDadosMemoria;

class TFMostraContas : public QDialog {
  Q_OBJECT
public:
  explicit TFMostraContas(QWidget* pai = nullptr);
  ~TFMostraContas() override;

  // Filters, set before FExecuta.
  QString CodEmpresa;     // branch listed when accounts are kept per branch; empty: the logged branch
  QString NatLancamentos; // "C", "D", "I" or empty; the chosen account's nature after Ok
  QString NatSaldo;       // "C", "D", "I" or empty; the chosen account's nature after Ok
  bool TodasContas = true; // false: analytic accounts only
  int Ordem = 2;           // 0 structured code, 1 reduced code, 2 description
  // Results: empty texts and 0 after Cancelar.
  QString ContaAnal;
  QString Descricao;
  int ContaRedu = 0;
  QString AnalSint;

  // Loads the list on the connection (DbOrvalis when none) and shows the
  // window modally. A list that cannot be read or comes back empty is told
  // to the user and ends as Cancelar without showing the window.
  int FExecuta(TConexaoBanco* conexao = nullptr);
  // Typed code check: looks the code up (structured, else reduced) with
  // FBuscaContaCt on the window's branch, analytic accounts only when
  // TodasContas is off, and when found takes it as Ok does, without showing
  // the window. The caller then reads the results, NatLancamentos included.
  bool FBuscaCodigo(const QString& codigo, TConexaoBanco* conexao = nullptr);

  // The rows shown (the type-to-filter box applied) and every row loaded.
  TDadosMemoria* dados() const { return m_dados; }
  TDadosMemoria* todos() const { return m_todos; }

  void POk();
  void PCancela();
  void reject() override;
  void done(int resultado) override;

protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
  bool carrega();
  bool PReordena(int ordem);
  void PAplicaFiltro();
  void PDefineTamanhoPesquisa();
  void PMoveLinha(int passo);

  std::unique_ptr<Ui::TFMostraContas> ui;
  TDadosMemoria* m_dados;
  TDadosMemoria* m_todos;
  TConexaoBanco* m_conexao = nullptr;
  QObject* m_rodaMouse = nullptr; // the application-wide wheel hook while the window exists
};

// Opens the window for the branch and the nature of entries ("D" or "C");
// true with the picked reduced account, false when the user picked none.
bool FPesquisaContaContabil(const QString& codEmpresa, const QString& natureza, int& contaRedu);

#pragma once
// "Cadastro de Históricos Contábeis": the accounting histories (HISTCTB),
// numbered descriptions of accounting entries that may carry wildcards and
// may be tied to the debit and credit accounts they are valid with. The
// operation-type register opens it too.
//
// Where it departs from the common register: the histories the logged branch
// does not see are left out of every lookup, search, list and browse; the
// proposed code cannot be changed; the account fields are checked against the
// chart of accounts and offer a list of the accounts of their side when left
// empty; Anterior and Próximo read the neighbours from the database; the
// search grid has no type-ahead; saving asks whether a history without
// accounts serves the other branches too; F1 explains the wildcards.
#include "registers/master/UFrmCadastro.h"
#include <memory>

class QGroupBox;
class QLabel;
class QRadioButton;
class TDadosMemoria;
class THistCtbBO;

class TCadHistCtb : public TFrmCadastro {
  Q_OBJECT
public:
  explicit TCadHistCtb(QWidget* pai = nullptr);
  ~TCadHistCtb() override;

  static TConfigCadastro configuracao();

  // PARACTB.EXPORTAALTERDATA: the "Cód. Alter Data" field is in use.
  bool exportaAlterData() const { return m_exportaAlterData; }
  // The account list panel is open; debit list when contasDebito().
  bool painelContasAberto() const;
  bool contasDebito() const { return m_listaDebito; }

public slots:
  void AbreDebClick();
  void AbreCredClick();
  void btOkContasClick();
  void btCancelContasClick();
  void BtCoringaClick();

protected:
  void PExecutaOpcao() override;
  void PCamposEnabled() override;
  void PCamposNaoEnabled() override;
  void PCamposVisiveis() override;
  void PCamposLimpa() override;
  void PMostraDados() override;
  void ProximoCod() override;
  bool FValidaChave() override;
  bool FValidaDescricao() override;
  void Voltacons() override;
  void PExclui(bool daGrade) override;
  void PGeraImpressao() override;
  bool FTabelaVaziaRecusada(TOperacaoCadastro operacao) override;
  bool FTeclaEsc() override;
  bool FTeclaF1() override;
  bool FTeclaAcima() override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
  void montaCampos();
  THistCtbBO bo() const;
  bool FValidaConta(bool debito);
  void PAbreContas(bool debito);
  void PFechaContas(bool copia);
  void PSincronizaBotoesContas();
  // The accounts stay closed in the alteration of a history every branch uses.
  bool FContasBloqueadas() const;
  // Shows the history of the code as the current row (the table read again); false when it is gone.
  bool FMostraHistorico(const QString& codigo);
  void BtOkHistClick();
  void BtPesqHistClick();
  void PNavegaHist(bool proximo);
  QString FNatureza() const;

  QLineEdit* m_codigo = nullptr;
  QLineEdit* m_descricao = nullptr;
  QGroupBox* m_natureza = nullptr;
  QRadioButton *m_rbDebito = nullptr, *m_rbCredito = nullptr, *m_rbIndiferente = nullptr;
  QLineEdit* m_ctDeb = nullptr;
  QLineEdit* m_ctCre = nullptr;
  QLineEdit* m_descDeb = nullptr;
  QLineEdit* m_descCre = nullptr;
  QPushButton* m_abreDeb = nullptr;
  QPushButton* m_abreCred = nullptr;
  QLabel* m_rotuloAlterData = nullptr;
  QLineEdit* m_codAlterData = nullptr;
  QPushButton* m_btCoringa = nullptr;

  QGroupBox* m_painelContas = nullptr;
  TGradeDados* m_gradeContas = nullptr;
  std::unique_ptr<TDadosMemoria> m_contas;
  std::unique_ptr<TDadosMemoria> m_pesquisa;

  bool m_exportaAlterData = false;
  bool m_listaDebito = true;
  bool m_peloOk = false;  // the checks run for Ok, not on leaving a field
  QString m_mascaraContaVazia;
};

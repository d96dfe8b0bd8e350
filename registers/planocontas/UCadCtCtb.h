#pragma once
// "Plano de contas - Contábeis": the chart of accounts (CONTACT) row by row,
// keyed by the reduced code. The window works on one branch's chart (the
// logged branch with per-branch charts, "00" otherwise); the structured code
// is typed under the chart mask in inclusion and never changes afterwards.
// From it the copy of accounts to other branches is opened.
#include "registers/master/UFrmCadastro.h"
#include <QString>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;

class TCadCtCtb : public TFrmCadastro {
  Q_OBJECT
public:
  explicit TCadCtCtb(QWidget* pai = nullptr);
  ~TCadCtCtb() override;

  static TConfigCadastro configuracao();

  // The structured code as last validated (blanks as "#") and its parent prefix.
  const QString& contaValidada() const { return m_contaValidada; }
  const QString& prefixoPai() const { return m_prefixoPai; }
  bool usaCodAlterData() const { return m_usaCodAlterData; }

  // The analytic rule on the code under the session's mask.
  static QString FAnalSint(const QString& codigo);
  static int FGrau_ContaAnal(const QString& codigo);

public slots:
  void btnInformcaoClick();
  void btnClonarClick();
  // Lista: the order dialog, then the print destination, then the list.
  void BtListaContasClick();

protected:
  void HabilitaOpcao() override;
  void PExecutaOpcao() override;
  void PCamposLimpa() override;
  void ProximoCod() override;
  bool FValidaChave() override;
  bool FValidaTudo() override;
  void Voltacons() override;
  void PExclui(bool daGrade) override;
  void PGeraImpressao() override;
  bool FTabelaVaziaRecusada(TOperacaoCadastro operacao) override;
  QVariantMap FValoresCampos() override;
  bool FGravaRegistro(const QString& acao) override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

private:
  void montaCampos();
  void aplicaFiltroEmpresa(const QString& prefixo = {});
  bool ContaAnalExit2();
  bool FValidaData();
  bool FValida_NatLancamentos();
  bool FValida_NatSaldo();
  bool FContaComLancamentos();
  void PPesqAnalitica();
  void PNavegaConta(bool proximo);
  void mostraNatLancamentos(const QString& nat);
  void mostraNatSaldo(const QString& nat);
  QString natLancamentos() const;
  QString natSaldo() const;
  QString natSaldoGravada() const;
  QString natLancamentosGravada() const;

  QLineEdit* ContaRedu = nullptr;
  QLineEdit* edtDtCadastro = nullptr;
  QLineEdit* ContaAnal = nullptr;
  QLineEdit* Grau = nullptr;
  QLineEdit* Descricao = nullptr;
  QGroupBox* NatSaldo = nullptr;
  QButtonGroup* grpNatSaldo = nullptr;
  QGroupBox* NatLancamentos = nullptr;
  QButtonGroup* grpNatLancamentos = nullptr;
  QLineEdit* edtCntReferencialSped = nullptr;
  QPushButton* btnInformcao = nullptr;
  QLineEdit* edtIdentificadorcontacontabil = nullptr;
  QComboBox* cmbNaturezaConta = nullptr;
  QComboBox* cmbGrupoConta = nullptr;
  QGroupBox* rgpPatrimonioLiquido = nullptr;
  QButtonGroup* grpPatrimonioLiquido = nullptr;
  QLabel* lblCodAlterData = nullptr;
  QLineEdit* edtCodAlterData = nullptr;
  QPushButton* btnClonar = nullptr;

  QString m_contaValidada;
  QString m_prefixoPai;
  QString m_mascaraAplicada;
  bool m_usaCodAlterData = false;
  bool m_podeClonar = false;
  bool m_validandoOk = false;
  bool m_avisouMascara = false;
  bool m_filtroComPrefixo = false;
  QString m_ordemLista;  // column the printed list is ordered by
};

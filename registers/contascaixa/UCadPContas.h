#pragma once
// "Cadastro de Contas Caixa": the cash accounts (PCONTAS) that payables,
// receivables, the cash book and suppliers are classified by. Codes of 2, 4
// or 7 digits typed through the mask "99.99.999", a sub-account of the
// nature of its parent, an optional analytic accounting account, and the
// accounting accounts allowed for one-off cash entries (the dialog of the
// button "Contas Contábeis Para Lançamento Avulso do Caixa"). The supplier
// register opens it too.
#include "registers/master/UFrmCadastro.h"

class QGroupBox;
class QRadioButton;
class TComboLookup;
class TFDlgCContabLancAvulso;

class TCadPContas : public TFrmCadastro {
  Q_OBJECT
public:
  explicit TCadPContas(QWidget* pai = nullptr);
  ~TCadPContas() override;

  static TConfigCadastro configuracao();

  TFDlgCContabLancAvulso* dialogoLancAvulso() const { return m_dialogo; }
  // The nature the typed code requires ("D", "C"; empty when none).
  const QString& naturezaExigida() const { return m_naturezaExigida; }
  // The typed code, digits only.
  QString FContaDigitada() const;

public slots:
  void BtCContLancAvulsoClick();

protected:
  void HabilitaOpcao() override;
  void PTestaPermissao() override;
  void PExecutaOpcao() override;
  void POpVisiveis() override;
  void POpNaoVisiveis() override;
  void Voltacons() override;
  void PCamposVisiveis() override;
  bool FTeclaEsc() override;
  bool FValidaChave() override;
  bool FValidaDescricao() override;
  bool FValidaTudo() override;
  QVariantMap FValoresCampos() override;
  QString FMotivoEmUso() override;
  // Inside the deleting transaction the account's one-off links go with it.
  void PGravaAuditoria(const QString& acao) override;
  void PGeraImpressao() override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
  void montaCampos();
  void PCarregaContasContabeis();
  bool FValidaNatureza();
  bool FValidaContaRedu();
  void PMostraNatureza(const QString& dc);
  void PSincronizaListaContabil();
  void BtOkCadastroClick();
  void BtCancelarCadastroClick();
  // An inclusion left: the one-off links chosen for its unsaved code go.
  void PDescartaVinculosInclusao();
  bool FModuloSomenteLeitura() const;

  QLineEdit* m_contaCx = nullptr;
  QLineEdit* m_descricao = nullptr;
  QGroupBox* m_dc = nullptr;
  QRadioButton* m_debito = nullptr;
  QRadioButton* m_credito = nullptr;
  QGroupBox* m_tipoDespesa = nullptr;
  QRadioButton* m_fixo = nullptr;
  QRadioButton* m_variavel = nullptr;
  QGroupBox* m_relGeral = nullptr;
  QRadioButton* m_relSim = nullptr;
  QRadioButton* m_relNao = nullptr;
  QWidget* m_painelContabil = nullptr;
  QLineEdit* m_contaRedu = nullptr;
  TComboLookup* m_mostraCContabil = nullptr;
  QPushButton* m_btLancAvulso = nullptr;
  TFDlgCContabLancAvulso* m_dialogo = nullptr;

  bool m_temConfRel = true;
  QString m_naturezaExigida;
  bool m_validandoOk = false;
  bool m_okDialogo = false;
  bool m_gravou = false;
  QString m_textoGrade;
};

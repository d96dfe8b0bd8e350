#pragma once
// "Cadastro de Bancos": the banks (BANCOS) the accounts and agencies belong
// to, with their CNPJ, address and the way their bank slips are integrated.
// The bank "9999" ("EM CARTEIRA") is reserved: the window creates it when it
// is missing and never changes nor deletes it.
#include "registers/master/UFrmCadastro.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;

class TCadBanco : public TFrmCadastro {
  Q_OBJECT
public:
  explicit TCadBanco(QWidget* pai = nullptr);
  ~TCadBanco() override;

  static TConfigCadastro configuracao();
  static constexpr const char* kBancoCarteira = "9999";

  // Reopens the city list with the cities of a state.
  void PFiltraCidades(const QString& estado);

protected:
  // Activated: the idle buttons while the code is disabled, then the reserved
  // bank created when another workstation removed it meanwhile.
  void FormActivate() override;
  bool FValidaChave() override;
  bool FValidaTudo() override;
  void PExecutaOpcao() override;
  void PExclui(bool daGrade) override;
  QString FMotivoEmUso() override;
  void PCamposLimpa() override;
  void PCamposVisiveis() override;
  void PCamposEnabled() override;
  void PCamposNaoEnabled() override;
  void PMostraDados() override;
  QVariantMap FValoresCampos() override;

private:
  QLineEdit* novoEdit(const QString& nome, const QString& rotulo, int maximo, bool maiusculas);
  // Creates the reserved bank when BANCOS does not have it (no integration row).
  void PGaranteBancoCarteira();
  bool FValidaCNPJ();
  bool FValidaCEP();
  bool FCEPPreenchido();
  bool FValidaEstado();
  bool FValidaUF();
  bool FValidaCidade();
  bool FPodeAlterarIntegracaoBoleto();
  // Fills the address from the postal code: the web service, else table CEP.
  void PAtualizaEndereco();
  void PBuscaCEP(const QString& cep);
  // Fills the address from the postal-code web service (PARACAD.BUSCACEPBRASILAPI
  // on); false when it gave no usable answer.
  bool FBuscaCEPWeb(const QString& cep);
  bool FValidaCodCidade();
  QString FCodigoCidade(const QString& cidade, const QString& uf);
  void PSelecionaCidade(const QString& codigo);
  int FIntegracaoEscolhida() const;
  void PMarcaIntegracao(const QVariant& valor);
  QString FCodigoNaTela() const;

  QLineEdit *m_codigo = nullptr, *m_nome = nullptr, *m_cnpj = nullptr, *m_cep = nullptr, *m_endereco = nullptr,
            *m_numero = nullptr, *m_complemento = nullptr, *m_bairro = nullptr, *m_uf = nullptr,
            *m_codCidade = nullptr;
  QGroupBox* m_grupoBoleto = nullptr;
  QButtonGroup* m_botoesBoleto = nullptr;
  QComboBox* m_cidades = nullptr;
  bool m_validandoOk = false;
};

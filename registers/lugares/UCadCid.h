#pragma once
// "Cadastro de Cidades": the cities (CIDADES) with their state, IBGE
// municipality code, SIAFI code and the two IRRF rates, on the register
// window pattern. Saves and deletions go through TCidadeBO (one transaction
// each, with the postal codes that follow a new name and the MVINTEG row).
// The window also offers the search panel by name, the municipality search
// and the import of the official municipality list.
#include "registers/master/UFrmCadastro.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class TNumEdit;
struct TCidade;

class TCadCid : public TFrmCadastro {
  Q_OBJECT
public:
  explicit TCadCid(QWidget* pai = nullptr);
  ~TCadCid() override;

  static TConfigCadastro configuracao();
  // Whether the SIAFI code may be edited (the branch's NFS-e settings).
  bool siafiEditavel() const { return m_siafi; }

public slots:
  void BtOkCidadeClick();
  void BtPesqCidadeClick();
  void BtListaCidadeClick();
  void BtLocalizarClick();
  void btnBuscaMunicipioClick();
  void btnImportaClick();
  void btnAbrirClick();
  void btnConfImportaClick();
  void btnCancImportaClick();

protected:
  void ProximoCod() override;
  void PCamposEnabled() override;
  void PCamposNaoEnabled() override;
  void Voltacons() override;
  void PExclui(bool daGrade) override;
  void PGeraImpressao() override;
  bool FTabelaVaziaRecusada(TOperacaoCadastro operacao) override;
  bool FTeclaEsc() override;
  bool FTeclaEnter() override;

private:
  bool EstadoExit2();
  bool CodMunExit2();
  bool validaAliquotas();
  TCidade cidadeDigitada() const;
  TCidade cidadeDaTabela() const;
  void sincronizaPesquisa();
  void mostraErro(const std::exception& e);

  bool m_siafi = false;
  bool m_ordemAlfabetica = true;
  QLineEdit* m_codigo = nullptr;
  QLineEdit* m_cidade = nullptr;
  QLineEdit* m_estado = nullptr;
  QLineEdit* m_codMun = nullptr;
  QLineEdit* m_codSiafi = nullptr;
  QLabel* m_rotuloSiafi = nullptr;
  TNumEdit* m_aliqServico = nullptr;
  TNumEdit* m_aliqProduto = nullptr;
  QPushButton* m_btnBusca = nullptr;
  QPushButton* m_btnImporta = nullptr;
  QWidget* m_pnPesq = nullptr;
  QLineEdit* m_edtPesquisa = nullptr;
  QGroupBox* m_grAbrir = nullptr;
  QLineEdit* m_edtEndereco = nullptr;
  QPushButton* m_btnAbrir = nullptr;
  QPushButton* m_btnConfImporta = nullptr;
  QPushButton* m_btnCancImporta = nullptr;
  QProgressBar* m_barra = nullptr;
};

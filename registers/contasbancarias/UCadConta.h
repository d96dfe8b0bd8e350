#pragma once
// "Cadastro de Contas": the bank accounts (CONTAS), one row per bank, agency
// and account number, with the special limit, the owning branch ("ZZ" stored
// for an empty one), the ledger account (shown only when PARABAN.INTEGRACONTABIL
// is not 1) and the SPED register 1601 flag. The key has three parts: the bank
// is the key edit, the agency and the account follow it and close the key.
#include "registers/master/UFrmCadastro.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class TNumEdit;

class TCadConta : public TFrmCadastro {
  Q_OBJECT
public:
  explicit TCadConta(QWidget* pai = nullptr);
  static TConfigCadastro configuracao();

  bool CodAgenExit2();
  bool ContaExit2();
  bool CodEmpresaExit2();
  bool ContaReduExit2();
  // Whether the ledger account is on the window (PARABAN.INTEGRACONTABIL not 1).
  bool contaContabilVisivel() const { return m_integraContabil != 1; }

protected:
  bool FTabelaVaziaRecusada(TOperacaoCadastro operacao) override;
  // Bank, agency and account are typed in every mode but on a record being browsed.
  void PExecutaOpcao() override;
  bool FValidaChave() override;  // CodBancoExit2
  bool FValidaTudo() override;
  void PCamposLimpa() override;
  void PCamposEnabled() override;
  QString FMotivoEmUso() override;
  QString FChaveIntegracao() override;

private:
  void leParametros();
  QLineEdit* m_codBanco = nullptr;
  QLineEdit* m_codAgen = nullptr;
  QLineEdit* m_conta = nullptr;
  QLineEdit* m_codEmpresa = nullptr;
  TNumEdit* m_limite = nullptr;
  QLineEdit* m_contaRedu = nullptr;
  QLabel* m_lbContaRedu = nullptr;
  QCheckBox* m_envia = nullptr;
  int m_integraContabil = 0;
};

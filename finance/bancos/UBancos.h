#pragma once
// A bank, an agency and a bank account as the financial operations read them
// (BANCOS, AGENCIA and CONTAS rows). The registers write these tables; the
// records here are filled by their DAOs only.
//
// Branch "ZZ" (or none) in CONTAS.CODEMPRESA marks an account that every
// branch may use; its record carries a placeholder branch whose code is "ZZ".
#include "core/base/UObjeto.h"
#include "finance/comum/UCamposRegistro.h"
#include <memory>

class TFiliais;

// A bank. Codbanco and Nomebanco have accessors; the address and the other
// columns are plain fields.
class TBancos : public TObjeto {
  ORV_CLASSE(TBancos)
  ORV_CAMPO_TEXTO(Codbanco)
  ORV_CAMPO_TEXTO(Nomebanco)

public:
  TBancos() = default;
  TBancos(const QString& codbanco, const QString& nomebanco);

  QString Cnpj;
  QString Cep;
  QString Endereco;
  QString Numero;
  QString Complemento;
  QString Bairro;
  QString Estado;
  QString Codcidade;
  int IntegracaoBoleto = 0;
};

// An agency of a bank. The bank may be shared with the account that holds
// the agency; it is none when the bank's row is missing.
class TAgencia : public TObjeto {
  ORV_CLASSE(TAgencia)
  ORV_CAMPO_TEXTO(Codagen)
  ORV_CAMPO_TEXTO(Codcidade)
  ORV_CAMPO_TEXTO(Nomeagen)

public:
  TAgencia() = default;
  TAgencia(std::shared_ptr<TBancos> banco, const QString& codagen, const QString& codcidade, const QString& nomeagen);

  TBancos* GetBanco() const { return FBanco.get(); }
  const std::shared_ptr<TBancos>& bancoCompartilhado() const { return FBanco; }
  void SetBanco(std::shared_ptr<TBancos> banco) { FBanco = std::move(banco); }

private:
  std::shared_ptr<TBancos> FBanco;
};

// A bank account with its bank, agency and owning branch, which the DAO that
// read it attaches and the account keeps. A new account has none of the
// three, empty texts, zero numbers and EnviaMovimentoReg1601 = 1.
class TContas : public TObjeto {
  ORV_CLASSE(TContas)
  ORV_CAMPO_TEXTO(Conta)
  ORV_CAMPO_REAL(LimiteEsp)
  ORV_CAMPO_TEXTO(Codmoeda)
  ORV_CAMPO_INTEIRO(Contaredu)

public:
  TContas();
  ~TContas() override;

  int GetEnviaMovimentoReg1601() const { return FEnviaMovimentoReg1601; }
  void SetEnviaMovimentoReg1601(int v) { FEnviaMovimentoReg1601 = v; }

  TBancos* GetBanco() const { return FBanco.get(); }
  void SetBanco(std::shared_ptr<TBancos> banco) { FBanco = std::move(banco); }
  TAgencia* GetAgencia() const { return FAgencia.get(); }
  void SetAgencia(std::unique_ptr<TAgencia> agencia);
  TFiliais* GetFilial() const { return FFilial.get(); }
  void SetFilial(std::unique_ptr<TFiliais> filial);

private:
  int FEnviaMovimentoReg1601 = 1;
  std::shared_ptr<TBancos> FBanco;
  std::unique_ptr<TAgencia> FAgencia;
  std::unique_ptr<TFiliais> FFilial;
};

// Bank accounts in the order they were read; the list owns them.
class TColContas : public TColecao<TContas> {
public:
  TContas* GetItem(int indice) const { return Items(indice); }
  std::unique_ptr<TListaObjetos> criarVazia() const override { return std::make_unique<TColContas>(); }
};

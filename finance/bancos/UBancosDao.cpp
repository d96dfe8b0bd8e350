/*
 * Builds banks, agencies and accounts from their rows, each lookup running its own query on the
 * shared connection. Both account lookups go through montar, which copies the row's columns and
 * then asks the other DAOs for the bank, the agency and the branch. montar also reports whether
 * bank and agency were found: Listar drops the account when they were not, while BuscarPorChave
 * returns it anyway. The column map serves banks only; agencies and accounts name their columns by
 * hand.
 */
#include "finance/bancos/UBancosDao.h"
#include "core/bd/UConsulta.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/UFiliaisDao.h"
#include "finance/bancos/UBancos.h"
#include "finance/comum/UColunasRegistro.h"

namespace {

const TColunasRegistro& colunasBancos()
{
  // Built on the first call and then kept, so it does not depend on the order in which static
  // objects of different source files are set up.
  static const TColunasRegistro c(TBancos::classeEstatica(),
                                  {"Codbanco", "Nomebanco", "Cnpj", "Cep", "Endereco", "Numero", "Complemento", "Bairro",
                                   "Estado", "Codcidade", "Integracao_Boleto"});
  return c;
}

const QString kSelecaoContas = QStringLiteral(
  "Select Codbanco, Codagen, Conta, Limite_Esp, Codmoeda, Contaredu, CodEmpresa, EnviaMovimentoReg1601 From Contas");

} // namespace

TBancosDao::TBancosDao(TConexaoBanco* conexao) : FConexao(conexao) {}

std::unique_ptr<TBancos> TBancosDao::BuscarPorCodigo(const QString& codbanco)
{
  TConsulta q(FConexao);
  q.setSQL("Select " + colunasBancos().listaColunas() + " From Bancos Where CODBANCO = :CODBANCO");
  q.ParamByName("CODBANCO").setAsString(codbanco);
  q.Open();
  if (q.IsEmpty()) return nullptr;
  auto banco = std::make_unique<TBancos>();
  colunasBancos().ler(q, *banco);
  return banco;
}

TAgenciaDao::TAgenciaDao(TConexaoBanco* conexao) : FConexao(conexao) {}

std::unique_ptr<TAgencia> TAgenciaDao::BuscarPorChave(const QString& codbanco, const QString& codagen)
{
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("Select Codbanco, Codagen, Codcidade, Nomeagen From Agencia "
                          "Where CODBANCO = :CODBANCO and CODAGEN = :CODAGEN"));
  q.ParamByName("CODBANCO").setAsString(codbanco);
  q.ParamByName("CODAGEN").setAsString(codagen);
  q.Open();
  if (q.IsEmpty()) return nullptr;
  // A missing bank comes back as a null unique_ptr, which becomes an empty shared_ptr, so the
  // agency is still returned.
  std::shared_ptr<TBancos> banco = TBancosDao(FConexao).BuscarPorCodigo(q.FieldByName("Codbanco").AsString());
  return std::make_unique<TAgencia>(std::move(banco), q.FieldByName("Codagen").AsString(),
                                    q.FieldByName("Codcidade").AsString(), q.FieldByName("Nomeagen").AsString());
}

TContasDao::TContasDao(TConexaoBanco* conexao) : FConexao(conexao) {}

std::unique_ptr<TContas> TContasDao::montar(const TConsulta& q, bool& completa)
{
  // The three codes are trimmed because they serve as lookup keys and are compared below: a padded
  // "01 " is looked up as "01". Conta is copied as the column holds it.
  const QString codbanco = q.FieldByName("Codbanco").AsString().trimmed();
  const QString codagen = q.FieldByName("Codagen").AsString().trimmed();
  const QString codempresa = q.FieldByName("CodEmpresa").AsString().trimmed();

  auto conta = std::make_unique<TContas>();
  conta->SetConta(q.FieldByName("Conta").AsString());
  conta->SetLimiteEsp(q.FieldByName("Limite_Esp").AsFloat());
  conta->SetCodmoeda(q.FieldByName("Codmoeda").AsString());
  conta->SetContaredu(q.FieldByName("Contaredu").AsInteger());
  conta->SetEnviaMovimentoReg1601(q.FieldByName("EnviaMovimentoReg1601").AsInteger());

  // The agency lookup reads the same bank again for itself, so a complete account costs three
  // queries here, before its branch, for each row that Listar reads.
  std::shared_ptr<TBancos> banco = TBancosDao(FConexao).BuscarPorCodigo(codbanco);
  auto agencia = TAgenciaDao(FConexao).BuscarPorChave(codbanco, codagen);
  // Must be set before the moves below, which leave both local pointers empty.
  completa = banco && agencia;
  // The account and its agency hold the same bank.
  if (agencia && banco) agencia->SetBanco(banco);
  conta->SetBanco(std::move(banco));
  conta->SetAgencia(std::move(agencia));

  // An account of no particular branch is shared by all of them.
  if (codempresa.isEmpty() || codempresa.toUpper() == QLatin1String("ZZ")) {
    auto todas = std::make_unique<TFiliais>();
    todas->SetCodempresa(QStringLiteral("ZZ"));
    conta->SetFilial(std::move(todas));
  } else {
    // A branch that is not found leaves `completa` as it is, so Listar keeps such an account.
    conta->SetFilial(TFiliaisDao(FConexao).BuscaFilial(codempresa));
  }
  return conta;
}

std::unique_ptr<TContas> TContasDao::BuscarPorChave(const QString& codbanco, const QString& codagen, const QString& conta)
{
  TConsulta q(FConexao);
  q.setSQL(kSelecaoContas + " Where CODBANCO = :CODBANCO and CODAGEN = :CODAGEN and CONTA = :CONTA");
  q.ParamByName("CODBANCO").setAsString(codbanco);
  q.ParamByName("CODAGEN").setAsString(codagen);
  q.ParamByName("CONTA").setAsString(conta);
  q.Open();
  if (q.IsEmpty()) return nullptr;
  // montar needs somewhere to put the flag, but the single account is returned whatever it says.
  bool completa = false;
  return montar(q, completa);
}

std::unique_ptr<TColContas> TContasDao::Listar(const QString& filtro, const TValores& valores)
{
  TConsulta q(FConexao);
  q.SQL().Add(kSelecaoContas);
  if (!filtro.isEmpty()) {
    q.SQL().Add(" Where " + filtro);
    // The search ignores case, so a filter ending in "order by Conta" keeps its own order and gets
    // no second clause.
    if (!filtro.toUpper().contains(QLatin1String("ORDER BY"))) q.SQL().Add(QStringLiteral("Order by Codbanco, Codagen, Conta"));
  }
  for (const auto& [nome, valor] : valores) q.ParamByName(nome).setValue(valor);
  q.Open();
  // Null means that the query gave no row. When rows came but each lacked its bank or agency, the
  // result is an empty list instead, so callers must expect both: three rows with one agency
  // missing give two accounts.
  if (q.IsEmpty()) return nullptr;
  auto lista = std::make_unique<TColContas>();
  for (; !q.Eof(); q.Next()) {
    bool completa = false;
    auto conta = montar(q, completa);
    if (completa) lista->Add(std::move(conta));
  }
  return lista;
}

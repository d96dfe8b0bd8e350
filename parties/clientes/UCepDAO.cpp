/*
 * Looks postal codes up in the local table with bound parameters, on the connection given to the
 * constructor. listarCep does the reading, buscarCep takes the first of its rows, and existeCep
 * only counts. Database errors are caught as EErro and passed on with a message that keeps the
 * original text and class.
 */
#include "parties/clientes/UCepDAO.h"
#include "core/bd/UConsulta.h"
#include "params/URelancaErro.h"
#include "parties/clientes/UCep.h"

bool TCepDAO::existeCep(const QString& cep)
{
  // Trimming serves only the blank test; the code is bound as given and must have the form stored
  // in the table.
  if (cep.trimmed().isEmpty()) return false;
  try {
    TConsulta q(FConexao);
    q.SQL() << QStringLiteral("Select Count(*) As Qtde From CEP") << QStringLiteral(" Where CEP.CEP = :PCEP");
    q.ParamByName(QStringLiteral("PCEP")).setAsString(cep);
    q.Open();
    return q.FieldByName(QStringLiteral("QTDE")).AsInteger() > 0;
  } catch (const EErro& e) {
    // No return follows, so this call has to throw; the same holds in listarCep.
    PRelancaComMensagem(e, QStringLiteral("Houve um erro ao verificar se o CEP está cadastrado.\r") + e.mensagem() +
                             QStringLiteral("\r") + e.nomeClasse());
  }
}

std::unique_ptr<TCep> TCepDAO::buscarCep(const QString& cep)
{
  // Has no handler of its own: a failure arrives already worded by listarCep.
  std::vector<TCep> linhas = listarCep(cep);
  if (linhas.empty()) return nullptr;
  return std::make_unique<TCep>(std::move(linhas.front()));
}

std::vector<TCep> TCepDAO::listarCep(const QString& cep)
{
  std::vector<TCep> linhas;
  if (cep.trimmed().isEmpty()) return linhas;
  try {
    // The left join keeps a postal code whose city is not in Cidades. Two Cidades rows with the
    // same name and state would return the address twice.
    TConsulta q(FConexao);
    // The city is the one of that name in the row's own state: a name alone
    // may belong to cities of several states.
    q.SQL() << QStringLiteral("Select Cep.*, Cidades.Codcidade")
            << QStringLiteral("  From Cep")
            << QStringLiteral("  Left Join Cidades On Cep.Cidade = Cidades.Cidade And Cidades.Estado = Cep.Uf")
            << QStringLiteral(" Where Cep.Cep = :PCEP");
    q.ParamByName(QStringLiteral("PCEP")).setAsString(cep);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
      TCep r;
      r.Rua = q.FieldByName(QStringLiteral("RUA")).AsString();
      r.Cidade = q.FieldByName(QStringLiteral("CIDADE")).AsString();
      r.Bairro1 = q.FieldByName(QStringLiteral("BAIRRO1")).AsString();
      r.Bairro2 = q.FieldByName(QStringLiteral("BAIRRO2")).AsString();
      r.Cep = q.FieldByName(QStringLiteral("CEP")).AsString();
      r.Uf = q.FieldByName(QStringLiteral("UF")).AsString();
      r.Tipoloc = q.FieldByName(QStringLiteral("TIPOLOC")).AsString();
      r.CodCidade = q.FieldByName(QStringLiteral("CODCIDADE")).AsString();
      linhas.push_back(std::move(r));
    }
    return linhas;
  } catch (const EErro& e) {
    PRelancaComMensagem(e, QStringLiteral("Houve um erro ao consultar CEP com CODCIDADE.\r") + e.mensagem() +
                             QStringLiteral("\r") + e.nomeClasse());
  }
}

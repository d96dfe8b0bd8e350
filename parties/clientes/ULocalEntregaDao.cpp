/*
 * Reads a customer's delivery places from two sources in one shape: the LOCAL_ENTREGA rows and the
 * delivery address of the CLIENTE row. Both queries deliver the same column names, so a single
 * function turns either row into a place. Writing and deleting are left to the generic DAO, set up
 * in the constructor with the table and the model class.
 */
#include "parties/clientes/ULocalEntregaDao.h"
#include "core/bd/UConsulta.h"
#include "params/URelancaErro.h"

namespace {

// A place from the current row: the ten columns, the city's name and GRAVADO.
std::unique_ptr<TLocalEntrega> leLocalDaConsulta(const TConsulta& q)
{
  // The query must stand on a row and supply all twelve names; a column added here has to be added
  // to both queries below.
  auto local = std::make_unique<TLocalEntrega>();
  local->Id = q.FieldByName(QStringLiteral("ID")).AsInteger();
  local->CodCliente = q.FieldByName(QStringLiteral("CODCLIENTE")).AsString();
  local->Descricao = q.FieldByName(QStringLiteral("DESCRICAO")).AsString();
  local->CEP = q.FieldByName(QStringLiteral("CEP")).AsString();
  local->Endereco = q.FieldByName(QStringLiteral("ENDERECO")).AsString();
  local->Numero = q.FieldByName(QStringLiteral("NUMERO")).AsString();
  local->Complemento = q.FieldByName(QStringLiteral("COMPLEMENTO")).AsString();
  local->Bairro = q.FieldByName(QStringLiteral("BAIRRO")).AsString();
  local->Estado = q.FieldByName(QStringLiteral("ESTADO")).AsString();
  local->CodCidade = q.FieldByName(QStringLiteral("CODCIDADE")).AsString();
  local->Cidade = q.FieldByName(QStringLiteral("CIDADE")).AsString();
  local->Gravado = q.FieldByName(QStringLiteral("GRAVADO")).AsInteger();
  return local;
}

} // namespace

TLocalEntregaDao::TLocalEntregaDao(TConexaoBanco* conexao)
{
  // These three members are what the inherited operations work with: the connection, the table and
  // the class whose published properties stand for its columns.
  FConexao = conexao;
  FTabela = QStringLiteral("LOCAL_ENTREGA");
  FClasseModelo = &TLocalEntrega::classeEstatica();
}

std::unique_ptr<TColLocalEntrega> TLocalEntregaDao::listarPorCliente(const QString& codCliente)
{
  // A blank code is answered without running a query.
  if (codCliente.trimmed().isEmpty()) return nullptr;
  try {
    TConsulta q(FConexao);
    // The left join keeps a place whose city code has no row in CIDADES; an inner join would hide
    // it from the customer's list. GRAVADO is the constant 1 because each of these rows is stored.
    q.SQL() << QStringLiteral("SELECT L.*, C.CIDADE, 1 AS GRAVADO")
            << QStringLiteral("  FROM LOCAL_ENTREGA L")
            << QStringLiteral("  LEFT JOIN CIDADES C ON L.CODCIDADE = C.CODCIDADE")
            << QStringLiteral(" WHERE L.CODCLIENTE = :CODCLIENTE")
            << QStringLiteral(" ORDER BY ID");
    q.ParamByName(QStringLiteral("CODCLIENTE")).setAsString(codCliente);
    q.Open();
    // No rows gives null and not an empty list, so callers test the pointer before counting.
    if (q.IsEmpty()) return nullptr;
    auto lista = std::make_unique<TColLocalEntrega>();
    // Each place passes into the list, which owns it from then on.
    for (; !q.Eof(); q.Next()) lista->Add(leLocalDaConsulta(q));
    return lista;
  } catch (const EErro& e) {
    PRelancaComMensagem(e, QStringLiteral("Houve um erro ao buscar os locais de entrega do cliente.\r") + e.mensagem() +
                             QStringLiteral("\r") + e.nomeClasse());
  }
}

std::unique_ptr<TLocalEntrega> TLocalEntregaDao::buscarEnderecoPadrao(const QString& codCliente)
{
  if (codCliente.trimmed().isEmpty()) return nullptr;
  try {
    TConsulta q(FConexao);
    // The aliases rename the CLIENTE delivery columns, such as CEPENT to CEP, to the names
    // leLocalDaConsulta reads. ID and GRAVADO are the constant 0, as this place has no row of its
    // own. The description is joined into the text from the constant, which holds no quote mark.
    q.SQL() << QStringLiteral("SELECT 0 AS ID, CL.CODCLIENTE, '") + kDescricaoLocalPadrao + QStringLiteral("' AS DESCRICAO,")
            << QStringLiteral("       CL.CEPENT AS CEP, CL.ENDERECOENT AS ENDERECO, CL.NUMEROENT AS NUMERO,")
            << QStringLiteral("       CL.COMPLEMENTOENT AS COMPLEMENTO, CL.BAIRROENT AS BAIRRO, CL.ESTADOENT AS ESTADO,")
            << QStringLiteral("       CL.CODCIDADEENT AS CODCIDADE, C.CIDADE, 0 AS GRAVADO")
            << QStringLiteral("  FROM CLIENTE CL")
            << QStringLiteral("  LEFT JOIN CIDADES C ON CL.CODCIDADEENT = C.CODCIDADE")
            << QStringLiteral(" WHERE CL.CODCLIENTE = :CODCLIENTE")
            << QStringLiteral(" ORDER BY ID");
    q.ParamByName(QStringLiteral("CODCLIENTE")).setAsString(codCliente);
    q.Open();
    // Empty only when the code is not in CLIENTE: the left join on the city cannot remove the
    // customer.
    if (q.IsEmpty()) return nullptr;
    return leLocalDaConsulta(q);
  } catch (const EErro& e) {
    PRelancaComMensagem(e, QStringLiteral("Houve um erro ao consultar pelo endereço de entrega padrão do cliente\r") +
                             e.mensagem() + QStringLiteral("\r") + e.nomeClasse());
  }
}

// Matching on ID lets one call serve both cases: a place with a fresh number is inserted, and the
// same place saved again is updated.
bool TLocalEntregaDao::gravar(TLocalEntrega* local) { return atualizarOuInserir(local, QStringLiteral("ID")); }

bool TLocalEntregaDao::excluirPorId(const QString& id)
{
  // The ID is trimmed and bound as a text, never joined into the condition.
  return excluir(QStringLiteral(" ID = :PID"), {{QStringLiteral("PID"), id.trimmed()}});
}

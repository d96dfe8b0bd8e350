/*
 * Inserts issued cheques and lists those linked to a batch liquidation, with one column map
 * serving both directions. Inserir rethrows a database error with the operation and the class
 * named in its message, while ListarPorLiquidacao lets errors through as they are.
 */
#include "finance/cheques/UChemitiDAO.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "finance/cheques/UChemiti.h"
#include "finance/comum/UColunasRegistro.h"

namespace {

const TColunasRegistro& colunasChemiti()
{
  static const TColunasRegistro c(TChemiti::classeEstatica(),
                                  {"CODEMPRESA", "CODBANCO", "CODAGEN", "CONTA", "NUMORD", "NUMCHEQUE", "DT_EMISSAO",
                                   "CODFORNEC", "NOMINAL", "VALORCHEQUE", "EMITIDO", "GERARBANCO", "HISTORICO"});
  return c;
}

} // namespace

TChemitiDAO::TChemitiDAO(TConexaoBanco* conexao) : FConexao(conexao) {}

bool TChemitiDAO::Inserir(const TChemiti& chemiti)
{
  // Columns and parameters come from the same map, which keeps each value under its own column.
  // The text is built on the first call and reused.
  static const QString sql =
    "INSERT INTO CHEMITI (" + colunasChemiti().listaColunas() + ") VALUES (" + colunasChemiti().listaParametros() + ")";
  try {
    TConsulta q(FConexao);
    q.setSQL(sql);
    colunasChemiti().preencher(q, chemiti);
    q.ExecSQL();
    return true;
  } catch (const EErro& e) {
    // Only EErro is reworded; an exception of another type passes unchanged.
    throw EErro(FMensagemErroDao(QStringLiteral("inserir"), nomeClasse(), e.mensagem()));
  }
}

std::unique_ptr<TColChemiti> TChemitiDAO::ListarPorLiquidacao(int numLiquidacao, const QString& codempresa)
{
  auto lista = std::make_unique<TColChemiti>();
  TConsulta q(FConexao);
  q.SQL().Add(QStringLiteral("SELECT CHEMITI.* FROM CHEMITI"));
  // The join gives one row for each matching link, so a cheque whose NUMORD has two of them in the
  // liquidation is listed twice.
  q.SQL().Add(QStringLiteral(" INNER JOIN LIQLOTEPAGARPORTIPO ON (LIQLOTEPAGARPORTIPO.NUMORD = CHEMITI.NUMORD)"));
  q.SQL().Add(QStringLiteral(" WHERE (LIQLOTEPAGARPORTIPO.TIPOENTIDADE = 1)"));
  q.SQL().Add(QStringLiteral("   AND (LIQLOTEPAGARPORTIPO.NUMLIQUIDACAO = :NUMLIQ)"));
  if (!codempresa.isEmpty()) q.SQL().Add(QStringLiteral(" AND (LIQLOTEPAGARPORTIPO.CODEMPRESA = :PCODEMPRESA)"));
  q.ParamByName("NUMLIQ").setAsInteger(numLiquidacao);
  // Needs the same condition as the clause above: the parameter exists only when that clause was
  // added.
  if (!codempresa.isEmpty()) q.ParamByName("PCODEMPRESA").setAsString(codempresa);
  q.Open();
  for (; !q.Eof(); q.Next()) colunasChemiti().ler(q, *lista->Adiciona());
  return lista;
}

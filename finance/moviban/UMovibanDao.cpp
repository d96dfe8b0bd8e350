/*
 * Moves bank movements between TMoviban records and the MOVIBAN table. A single column table
 * supplies the INSERT text, fills its parameters and copies result rows back into records. The
 * listing sends up to two queries through one helper, which appends to the caller's list and
 * reports whether rows came; that answer decides whether the second query runs.
 */
#include "finance/moviban/UMovibanDao.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "finance/comum/UColunasRegistro.h"
#include "finance/moviban/UMoviban.h"

namespace {

const TColunasRegistro& colunasMoviban()
{
  // Built on the first call, not at program start, when the registration in another source file
  // might not have run yet.
  static const TColunasRegistro c(
    TMoviban::classeEstatica(),
    {"Codempresa",   "Codbanco",    "Codagen",    "Conta",       "Datamov",          "Numord",         "Tipolanc",
     "Numdoc",       "Dc",          "Valormov",   "Vlrsaldo",    "Vlrsaldoconciliado", "Conciliado",   "Lancavulso",
     "Codmoeda",     "Cc",          "Numbord",    "Numord2",     "Ctcontab",         "Historico",      "Datahora",
     "Numdocorig",   "Centrocusto", "Numordcx",   "Telaconciliacao", "Numordtransf", "Estornado",      "Dataoriginal",
     "Origem",       "CodEmpresaOrigem", "RefDeposito", "IdPagamentoDigital", "RotinaDeOrigem"},
    {}, {"Datahora"});
  return c;
}

// Runs one of the two reads into the list; false when it found nothing.
bool lerPara(TConexaoBanco* conexao, const QStringList& linhas, const QString& filtroEmpresa, int numLiquidacao,
             const QString& codempresa, TColMoviban& lista)
{
  TConsulta q(conexao);
  for (const QString& l : linhas) q.SQL().Add(l);
  // The filter opens with AND, so it has to come after the WHERE line that ends each query. Its
  // parameter exists only if this line ran, hence the same test before the binding below.
  if (!codempresa.isEmpty()) q.SQL().Add(filtroEmpresa);
  q.ParamByName("ZZ").setAsString(QStringLiteral("ZZ"));
  q.ParamByName("NUMLIQUIDACAO").setAsInteger(numLiquidacao);
  if (!codempresa.isEmpty()) q.ParamByName("PCODEMPRESA").setAsString(codempresa);
  q.Open();
  for (; !q.Eof(); q.Next()) colunasMoviban().ler(q, *lista.Adiciona());
  return !q.IsEmpty();
}

} // namespace

TMovibanDao::TMovibanDao(TConexaoBanco* conexao) : FConexao(conexao) {}

bool TMovibanDao::Inserir(const TMoviban& moviban)
{
  // Names and parameters come from the same column table, which keeps the two lists in step.
  static const QString sql =
    "INSERT INTO Moviban (" + colunasMoviban().listaColunas() + ") VALUES (" + colunasMoviban().listaParametros() + ")";
  try {
    TConsulta q(FConexao);
    q.setSQL(sql);
    colunasMoviban().preencher(q, moviban);
    q.ExecSQL();
    return true;
  } catch (const EErro& e) {
    PRelancaErroDao(e, QStringLiteral("inserir"), nomeClasse());
  }
}

std::unique_ptr<TColMoviban> TMovibanDao::ListarPorLiquidacao(int numLiquidacao, const QString& codempresa)
{
  auto lista = std::make_unique<TColMoviban>();
  // The branch filter tests the liquidation row, not the movement. If branch 01 pays liquidation
  // 57 from a shared account, the movement carries ZZ and the LIQLOTEPAGAR row 01; a filter on
  // MOVIBAN would lose it. One row can bring two movements, through NUMORDBAN1 and NUMORDBAN2.
  const bool achouAntiga = lerPara(
    FConexao,
    {QStringLiteral("SELECT MOVIBAN.* FROM MOVIBAN"),
     QStringLiteral(" INNER JOIN LIQLOTEPAGAR ON ((LIQLOTEPAGAR.CODEMPRESA = MOVIBAN.CODEMPRESA) OR (MOVIBAN.CODEMPRESA = :ZZ))"),
     QStringLiteral("   AND ((LIQLOTEPAGAR.NUMORDBAN1 = MOVIBAN.NUMORD) OR (LIQLOTEPAGAR.NUMORDBAN2 = MOVIBAN.NUMORD))"),
     QStringLiteral("   AND (MOVIBAN.NUMORD <> '')"),
     QStringLiteral(" WHERE (LIQLOTEPAGAR.ORDEMLIQPAGAR = :NUMLIQUIDACAO)")},
    QStringLiteral(" AND (LIQLOTEPAGAR.CODEMPRESA = :PCODEMPRESA)"), numLiquidacao, codempresa, *lista);
  // The list is still empty here, so rows of the two sources never mix.
  if (!achouAntiga)
    lerPara(FConexao,
            {QStringLiteral("SELECT MOVIBAN.* FROM MOVIBAN"),
             QStringLiteral(" INNER JOIN LIQLOTEPAGARPORTIPO ON (LIQLOTEPAGARPORTIPO.NUMORD = MOVIBAN.NUMORD)"),
             QStringLiteral("   AND ((LIQLOTEPAGARPORTIPO.CODEMPRESA = MOVIBAN.CODEMPRESA) OR (MOVIBAN.CODEMPRESA = :ZZ))"),
             QStringLiteral("   AND (LIQLOTEPAGARPORTIPO.TIPOENTIDADE = 2)"),
             QStringLiteral(" WHERE (LIQLOTEPAGARPORTIPO.NUMLIQUIDACAO = :NUMLIQUIDACAO)")},
            QStringLiteral(" AND (LIQLOTEPAGARPORTIPO.CODEMPRESA = :PCODEMPRESA)"), numLiquidacao, codempresa, *lista);
  return lista;
}

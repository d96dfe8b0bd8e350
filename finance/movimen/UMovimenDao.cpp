/*
 * Inserts cash movements and looks up the cash amount of a liquidation. An insert that meets a
 * deadlock calls itself again with a higher attempt number until the limit stops it, while other
 * database errors are raised at once. The lookup asks the link table first and the older table
 * second, the reverse of the order TMovibanDao uses.
 */
#include "finance/movimen/UMovimenDao.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "finance/comum/UColunasRegistro.h"
#include "finance/movimen/UMovimen.h"
#include <QThread>

namespace {

const TColunasRegistro& colunasMovimen()
{
  static const TColunasRegistro c(TMovimen::classeEstatica(),
                                  {"NUMORD", "CODEMPRESA", "CONTACX", "DT_MOVIMENTO", "HISTORICO", "VALORMOV", "DC",
                                   "NUMDOCORIG", "LANCAVULSO", "CODEMPRESADESPESA", "SIMULADO", "CENTROCUSTO",
                                   "USUARIO", "CODTURNO", "MOVFECHAMENTOECF", "CODOPERADOR", "IDCAIXA"});
  return c;
}

// VALORMOV of the first row of a read; false when there is none.
bool primeiroValor(TConexaoBanco* conexao, const QStringList& linhas, const QString& filtroEmpresa, int numLiquidacao,
                   const QString& codempresa, double& valor)
{
  TConsulta q(conexao);
  for (const QString& l : linhas) q.SQL().Add(l);
  if (!codempresa.isEmpty()) q.SQL().Add(filtroEmpresa);
  q.ParamByName("NUMLIQUIDACAO").setAsInteger(numLiquidacao);
  if (!codempresa.isEmpty()) q.ParamByName("PCODEMPRESA").setAsString(codempresa);
  q.Open();
  // Leaves valor untouched when no row came, so the caller's starting value stands.
  if (q.IsEmpty()) return false;
  // Reads one row and adds nothing up; the queries set no order among several matches.
  valor = q.FieldByName("VALORMOV").AsFloat();
  return true;
}

} // namespace

TMovimenDao::TMovimenDao(TConexaoBanco* conexao)
  : FConexao(conexao), m_espera([](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); })
{
}

bool TMovimenDao::Inserir(const TMovimen& movimen, int tentativa)
{
  // Tested before the insert, so attempts 0 to 20 each run: 21 inserts and, if all of them
  // deadlock, 21 waits of 500 ms, about 10.5 seconds, before attempt 21 raises this.
  if (tentativa > kMaximoTentativas)
    throw EErro(QStringLiteral("Foram feitas diversas tentativas de gravação do movimento de caixa, \r"
                               "mas não foi possível concluir o processo. Por favor, tente novamente."));
  static const QString sql =
    "INSERT INTO MOVIMEN (" + colunasMovimen().listaColunas() + ") VALUES (" + colunasMovimen().listaParametros() + ")";
  QString motivo;
  try {
    TConsulta q(FConexao);
    q.setSQL(sql);
    colunasMovimen().preencher(q, movimen);
    q.ExecSQL();
    return true;
  } catch (const EErro& e) {
    // Only the text is kept, so the query and the exception are gone before the wait and the next
    // attempt begin.
    motivo = e.mensagem();
  }
  // The match is case-sensitive: a message saying "Deadlock" is raised, not retried.
  if (!motivo.contains(QLatin1String("deadlock"), Qt::CaseSensitive))
    throw EErro(FMensagemErroDao(QStringLiteral("inserir"), nomeClasse(), motivo));
  m_espera(kEsperaMs);
  return Inserir(movimen, tentativa + 1);
}

double TMovimenDao::TotalPorLiquidacao(int numLiquidacao, const QString& codempresa)
{
  double valor = 0;
  // The test is on finding a row, not on its amount: a linked movement of 0 returns 0 without a
  // look at LIQLOTEPAGAR.
  if (primeiroValor(FConexao,
                    {QStringLiteral("SELECT MOVIMEN.VALORMOV FROM MOVIMEN"),
                     QStringLiteral(" INNER JOIN LIQLOTEPAGARPORTIPO ON (LIQLOTEPAGARPORTIPO.NUMORD = MOVIMEN.NUMORD)"),
                     QStringLiteral("   AND (LIQLOTEPAGARPORTIPO.CODEMPRESA = MOVIMEN.CODEMPRESA)"),
                     QStringLiteral(" WHERE (LIQLOTEPAGARPORTIPO.NUMLIQUIDACAO = :NUMLIQUIDACAO)"),
                     QStringLiteral("   AND (LIQLOTEPAGARPORTIPO.TIPOENTIDADE = 3)")},
                    QStringLiteral(" AND (LIQLOTEPAGARPORTIPO.CODEMPRESA = :PCODEMPRESA)"), numLiquidacao, codempresa,
                    valor))
    return valor;
  // The result can be ignored, because valor is still 0 when this read finds nothing either.
  primeiroValor(FConexao,
                {QStringLiteral("SELECT MOVIMEN.VALORMOV FROM MOVIMEN"),
                 QStringLiteral(" INNER JOIN LIQLOTEPAGAR ON (LIQLOTEPAGAR.NUMORDCXA = MOVIMEN.NUMORD)"),
                 QStringLiteral("   AND (LIQLOTEPAGAR.CODEMPRESA = MOVIMEN.CODEMPRESA)"),
                 QStringLiteral(" WHERE (LIQLOTEPAGAR.ORDEMLIQPAGAR = :NUMLIQUIDACAO)")},
                QStringLiteral(" AND (LIQLOTEPAGAR.CODEMPRESA = :PCODEMPRESA)"), numLiquidacao, codempresa, valor);
  return valor;
}

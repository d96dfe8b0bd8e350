/*
 * Finds, inserts and lists post-dated cheques, with one column map behind the SELECT list, the
 * INSERT and the copying of rows into records. A cheque is identified by five values together:
 * branch, bank, agency, account and cheque number. Existe builds on BuscarPorChave, and the
 * methods treat errors differently: Inserir rewords them, Existe turns them into an answer, and
 * the lookups let them through.
 */
#include "finance/cheques/UPredataDao.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "finance/cheques/UPredata.h"
#include "finance/comum/UColunasRegistro.h"

namespace {

const TColunasRegistro& colunasPredata()
{
  // The names differ from the registered properties only in case. A column added here enters the
  // key lookup and the INSERT together, so the table must have it.
  static const TColunasRegistro c(TPredata::classeEstatica(),
                                  {"CODEMPRESA", "CODBANCO", "CODAGEN", "CONTA", "NUMCHEQUE", "DT_EMISSAO",
                                   "DT_ENTRADA", "VLRCHEQUE", "HISTORICO", "LANCADO", "CODMOEDA", "NUMORD",
                                   "CHDEVOLVIDO", "CGCCPF", "CODFORNEC", "CONTACX", "NUMLIQLOTEPAGAR"});
  return c;
}

} // namespace

TPredataDao::TPredataDao(TConexaoBanco* conexao) : FConexao(conexao) {}

std::unique_ptr<TPredata> TPredataDao::BuscarPorChave(const QString& codempresa, const QString& codbanco,
                                                      const QString& codagen, const QString& conta,
                                                      const QString& numcheque)
{
  // Built once, on the first call; only the five bound values change between calls.
  static const QString sql = "SELECT " + colunasPredata().listaColunas() +
                             " FROM PREDATA WHERE CODEMPRESA = :CODEMPRESA AND CODBANCO = :CODBANCO "
                             "AND CODAGEN = :CODAGEN AND CONTA = :CONTA AND NUMCHEQUE = :NUMCHEQUE";
  TConsulta q(FConexao);
  q.setSQL(sql);
  q.ParamByName("CODEMPRESA").setAsString(codempresa);
  q.ParamByName("CODBANCO").setAsString(codbanco);
  q.ParamByName("CODAGEN").setAsString(codagen);
  q.ParamByName("CONTA").setAsString(conta);
  q.ParamByName("NUMCHEQUE").setAsString(numcheque);
  q.Open();
  // No row gives null, which Existe relies on to answer false.
  if (q.IsEmpty()) return nullptr;
  auto p = std::make_unique<TPredata>();
  colunasPredata().ler(q, *p);
  return p;
}

bool TPredataDao::Inserir(const TPredata& predata)
{
  static const QString sql =
    "INSERT INTO Predata (" + colunasPredata().listaColunas() + ") VALUES (" + colunasPredata().listaParametros() + ")";
  try {
    TConsulta q(FConexao);
    q.setSQL(sql);
    // Binds one value for each parameter that listaParametros wrote into the text, so it must come
    // after setSQL and before ExecSQL.
    colunasPredata().preencher(q, predata);
    q.ExecSQL();
    return true;
  } catch (const EErro& e) {
    throw EErro(FMensagemErroDao(QStringLiteral("inserir"), nomeClasse(), e.mensagem()));
  }
}

bool TPredataDao::Existe(const TPredata& predata)
{
  try {
    // Reads the whole row and discards it, keeping only whether there was one. Only the five key
    // fields of `predata` matter; its value and dates are not compared.
    return BuscarPorChave(predata.GetCodempresa(), predata.GetCodbanco(), predata.GetCodagen(), predata.GetConta(),
                          predata.GetNumcheque()) != nullptr;
  } catch (const EErro&) {
    // A failed query also answers true, so true does not prove that the cheque is there, while
    // false means that the query ran and found nothing. A caller that inserts only on false will
    // not insert after a failed lookup.
    return true;
  }
}

std::unique_ptr<TColPredata> TPredataDao::ListarPorLiquidacao(int numLiquidacao, const QString& codempresa)
{
  auto lista = std::make_unique<TColPredata>();
  TConsulta q(FConexao);
  q.SQL().Add(QStringLiteral("SELECT PREDATA.* FROM PREDATA"));
  // The liquidation number is held in the cheque's own row, so no join is needed and a cheque
  // appears once.
  q.SQL().Add(QStringLiteral(" WHERE (PREDATA.NUMLIQLOTEPAGAR = :NUMLIQUIDACAO)"));
  if (!codempresa.isEmpty()) q.SQL().Add(QStringLiteral(" AND (PREDATA.CODEMPRESA = :PCODEMPRESA)"));
  q.ParamByName("NUMLIQUIDACAO").setAsInteger(numLiquidacao);
  // Bound only when the branch clause was added above, as the parameter does not exist otherwise;
  // an empty branch lists the cheques of every branch.
  if (!codempresa.isEmpty()) q.ParamByName("PCODEMPRESA").setAsString(codempresa);
  q.Open();
  // When no row matches, the loop does not run and the caller gets the empty list created at the
  // top, not null.
  for (; !q.Eof(); q.Next()) colunasPredata().ler(q, *lista->Adiciona());
  return lista;
}

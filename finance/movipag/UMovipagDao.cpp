/*
 * Maps payable movements between TMovipag objects and the MOVIPAG table. One column list,
 * colunasMovipag, supplies the column names and parameter markers of the insert, fills those
 * parameters and reads the rows back, so a column changed there changes all of them together. Both
 * methods run their query on the connection the object holds, and neither commits.
 */
#include "finance/movipag/UMovipagDao.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "finance/comum/UColunasRegistro.h"
#include "finance/movipag/UMovipag.h"

namespace {

const TColunasRegistro& colunasMovipag()
{
  static const TColunasRegistro c(TMovipag::classeEstatica(),
                                  {"Codempresa",   "Tipodocto",   "Coddocto",     "Codfornec",  "Numord",
                                   "Tipomov",      "Dt_movimento", "Dt_vencimento", "Valordesc", "Valormov",
                                   "Jurosmulta",   "Numdocpgto",  "Codbancopgto", "Codagenpgto", "Contapgto",
                                   "Nomebancopgto", "Sist_manu",  "Contacxa",     "Usuario",    "Datahora",
                                   "Codoper",      "Codformapgto", "Estornado",   "Numord2",    "Ordemliqpagar",
                                   "Observacao"});
  return c;
}

} // namespace

TMovipagDao::TMovipagDao(TConexaoBanco* conexao) : FConexao(conexao) {}

bool TMovipagDao::Inserir(const TMovipag& movipag)
{
  // The text depends only on the column list, so it is built at the first insert and serves every
  // later record.
  static const QString sql =
    "INSERT INTO Movipag (" + colunasMovipag().listaColunas() + ") VALUES (" + colunasMovipag().listaParametros() + ")";
  try {
    TConsulta q(FConexao);
    q.setSQL(sql);
    colunasMovipag().preencher(q, movipag);
    q.ExecSQL();
    return true;
  } catch (const EErro& e) {
    throw EErro(FMensagemErroDao(QStringLiteral("inserir"), nomeClasse(), e.mensagem()));
  }
}

std::unique_ptr<TColMovipag> TMovipagDao::ListarPorLiquidacao(int numLiquidacao, const QString& codempresa)
{
  auto lista = std::make_unique<TColMovipag>();
  TConsulta q(FConexao);
  q.SQL().Add(QStringLiteral("SELECT MOVIPAG.* FROM MOVIPAG"));
  q.SQL().Add(QStringLiteral(" WHERE (MOVIPAG.ORDEMLIQPAGAR = :NUMLIQUIDACAO)"));
  // This condition and the binding of PCODEMPRESA below stand under the same test and must stay
  // paired, as the parameter exists only when its marker is in the text.
  if (!codempresa.isEmpty()) q.SQL().Add(QStringLiteral(" AND (MOVIPAG.CODEMPRESA = :PCODEMPRESA)"));
  q.ParamByName("NUMLIQUIDACAO").setAsInteger(numLiquidacao);
  if (!codempresa.isEmpty()) q.ParamByName("PCODEMPRESA").setAsString(codempresa);
  q.Open();
  for (; !q.Eof(); q.Next()) colunasMovipag().ler(q, *lista->Adiciona());
  return lista;
}

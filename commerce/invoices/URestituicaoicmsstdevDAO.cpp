/*
 * Builds the SELECTs for the restitutions and for their purchase invoices, binds the caller's
 * values and turns the rows into model lists. Both listings pass their where text through the same
 * helper, so they accept the same forms of it. When asked, the listing of restitutions goes on to
 * read the invoices of each one on the same connection.
 */
#include "commerce/invoices/URestituicaoicmsstdevDAO.h"
#include "commerce/invoices/URestituicaoicmsstdev.h"
#include "commerce/invoices/URestituicaoicmsstentdev.h"
#include "commerce/products/ULeituraModelos.h"

QString FCondicaoRestituicaoIcmsSt(const QString& condicao)
{
  if (condicao.isEmpty() || condicao.toUpper().contains(QLatin1String("WHERE"))) return condicao;
  // Nothing is put between the two parts, so the condition brings its own blank: " ID = :ID"
  // becomes "WHERE ID = :ID".
  return QStringLiteral("WHERE") + condicao;
}

std::unique_ptr<TColRestituicaoicmsstentdev> TRestituicaoicmsstentdevDAO::Listar(const QString& condicao,
                                                                                 const TValoresParametros& valores)
{
  TConsulta q(FConexao);
  q.SQL().Add(QStringLiteral("SELECT CODEMPRESA, NUMNFDEVOLUCAO, SERIENFDEVOLUCAO, NUMNFENTRADA, CODFORNECNFENTRADA, ID, "
                             "IDRESTITUICAOICMSSTDEV, CHAVENFEENTRADA, CGCCPFENTRADA FROM RESTITUICAOICMSSTENTDEV"));
  if (!condicao.isEmpty()) q.SQL().Add(FCondicaoRestituicaoIcmsSt(condicao));
  produtos::vincularValores(q, valores);
  return produtos::todasLinhas<TColRestituicaoicmsstentdev, TRestituicaoicmsstentdev>(q);
}

std::unique_ptr<TColRestituicaoicmsstdev> TRestituicaoicmsstdevDAO::Listar(const QString& condicao, bool carregarEntradas,
                                                                          const TValoresParametros& valores)
{
  TConsulta q(FConexao);
  q.SQL().Add(QStringLiteral("SELECT ID, CODEMPRESA, TIPOPEDIDO, CODPEDIDO, NUMNFDEVOLUCAO, SERIENFDEVOLUCAO, NUMNF, SERIE, "
                             "CHAVENFEDEVOLUCAO FROM RESTITUICAOICMSSTDEV"));
  if (!condicao.isEmpty()) q.SQL().Add(FCondicaoRestituicaoIcmsSt(condicao));
  produtos::vincularValores(q, valores);
  auto lista = produtos::todasLinhas<TColRestituicaoicmsstdev, TRestituicaoicmsstdev>(q);
  // A missing list has nothing to walk, so it goes back before the loop.
  if (!lista || !carregarEntradas) return lista;
  TRestituicaoicmsstentdevDAO entradas(FConexao);
  for (int i = 0; i < lista->Count(); ++i) {
    TRestituicaoicmsstdev* r = lista->Items(i);
    // Runs one more query per restitution: 50 restitutions cost 51 statements. The text already
    // holds WHERE and so passes the helper unchanged.
    r->SetEntradas(entradas.Listar(QStringLiteral("WHERE RESTITUICAOICMSSTENTDEV.IDRESTITUICAOICMSSTDEV = :ID"),
                                   {{QStringLiteral("ID"), r->GetId()}}));
  }
  return lista;
}

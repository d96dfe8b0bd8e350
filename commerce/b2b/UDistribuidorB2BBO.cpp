/*
 * Assembles a distributor from up to three queries: its row first, then its terms on request, then
 * its integration data, the last two keyed by the code found in the first. No state is kept
 * between calls.
 */
#include "commerce/b2b/UDistribuidorB2BBO.h"
#include "commerce/b2b/UDistribuidorB2B.h"
#include "commerce/b2b/UDistribuidorB2BDao.h"
#include "core/bd/UConexao.h"

namespace {
// Asked for at each use, so the singleton never holds a connection pointer of its own.
TConexaoBanco* conexaoDistribuidorB2B() { return TConexao::get()->getConexao(); }
} // namespace

TDistribuidorB2BBO* TDistribuidorB2BBO::getInstancia()
{
  static TDistribuidorB2BBO instancia;
  return &instancia;
}

std::unique_ptr<TDistribuidorb2b> TDistribuidorB2BBO::Buscar(const QString& codfornec, const QString& codempresa,
                                                             bool carregarPrazos)
{
  auto distribuidor = TDistribuidorb2bDao(conexaoDistribuidorB2B()).Buscar(codfornec, codempresa);
  if (!distribuidor) return nullptr;
  // Skipped, the new object's empty list stays; run without rows, GetPrazos() gives null, so
  // callers must check it.
  if (carregarPrazos) CarregarPrazos(*distribuidor);
  distribuidor->SetDadosIntegracao(BuscarDadosIntegracao(distribuidor->Codigodistribuidor));
  return distribuidor;
}

void TDistribuidorB2BBO::CarregarPrazos(TDistribuidorb2b& distribuidor)
{
  distribuidor.SetPrazos(TPrazosb2bDao(conexaoDistribuidorB2B()).ListarPorDistribuidor(distribuidor.Codigodistribuidor));
}

std::unique_ptr<TColDadosintegracaob2b> TDistribuidorB2BBO::BuscarDadosIntegracao(int codigodistribuidor)
{
  auto dados = TDadosintegracaob2bDao(conexaoDistribuidorB2B())
                 .Listar(QStringLiteral("CODIGODISTRIBUIDOR = :CODIGODISTRIBUIDOR"),
                         {{QStringLiteral("CODIGODISTRIBUIDOR"), codigodistribuidor}});
  // The reader answers null for no rows; callers here get an empty list instead.
  return dados ? std::move(dados) : std::make_unique<TColDadosintegracaob2b>();
}

bool TDistribuidorB2BBO::EhDistribuidorB2B(const QString& codfornec)
{
  return Buscar(codfornec, QString(), false) != nullptr;
}

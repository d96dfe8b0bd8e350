/*
 * Finds one seller by code or bar code through the generic DAO, then loads the branch named in the
 * seller's record and attaches it before returning.
 */
#include "commerce/orders/UVendedorDaoImpl.h"
#include "commerce/orders/UVendedor.h"
#include "core/sessao/UFiliaisDao.h"
#include "params/ULiteralSQL.h"

TVendedorDaoImpl::TVendedorDaoImpl(TConexaoBanco* conexao)
{
  FTabela = QStringLiteral("VENDEND");
  FClasseModelo = &TVendedor::classeEstatica();
  FConexao = conexao;
}

TVendedorDaoImpl::~TVendedorDaoImpl() = default;

std::unique_ptr<TVendedor> TVendedorDaoImpl::Buscar(const QString& codigo, bool porCodigoBarras)
{
  const QString coluna = porCodigoBarras ? QStringLiteral("CODBARRASVEND") : QStringLiteral("CODVENDEDOR");
  auto vendedor = buscarComo<TVendedor>(coluna + " = " + FParametroTextoSQL(QStringLiteral("PCODIGO")),
                                        {{QStringLiteral("PCODIGO"), codigo}});
  if (!vendedor) return nullptr;
  // Made on first use and kept, so a search that finds no seller does not create the branch
  // reader.
  if (!FFiliaisDao) FFiliaisDao = std::make_unique<TFiliaisDao>(FConexao);
  vendedor->SetFilial(FFiliaisDao->BuscaFilial(vendedor->GetCodEmpresa()));
  return vendedor;
}

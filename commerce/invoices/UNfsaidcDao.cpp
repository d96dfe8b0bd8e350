/*
 * Loads one invoice header and attaches its related objects. The row is read first and its series
 * put in fiscal form; branch, customer and seller are then searched for codes that are not blank,
 * and the items come last because their search takes its key from the loaded header. The search
 * objects are created on first need and kept, so one DAO used for several invoices reuses them.
 */
#include "commerce/invoices/UNfsaidcDao.h"
#include "commerce/invoices/UNfsaidc.h"
#include "commerce/invoices/UNfsaidiDao.h"
#include "commerce/orders/UClientesPedido.h"
#include "commerce/orders/UVendedorDaoImpl.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UFuncoes.h"
#include "core/sessao/UFiliaisDao.h"
#include "params/ULiteralSQL.h"
#include "params/UMapaModelo.h"

TNfsaidcDao::TNfsaidcDao(TConexaoBanco* conexao) : FConexao(conexao) {}
// Defaulted here because the header only forward-declares the types its unique pointers delete.
TNfsaidcDao::~TNfsaidcDao() = default;

std::unique_ptr<TNfsaidc> TNfsaidcDao::BuscarPorChave(const QString& codEmpresa, const QString& numNf, const QString& serie,
                                                      bool carregarItens)
{
  TConsulta q(FConexao);
  q.setSQL("SELECT * FROM NFSAIDC WHERE CODEMPRESA = " + FParametroTextoSQL(QStringLiteral("CODEMPRESA")) +
           " AND NUMNF = " + FParametroTextoSQL(QStringLiteral("NUMNF")) +
           " AND SERIE = " + FParametroTextoSQL(QStringLiteral("SERIE")));
  q.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(codEmpresa);
  q.ParamByName(QStringLiteral("NUMNF")).setAsString(numNf);
  q.ParamByName(QStringLiteral("SERIE")).setAsString(serie);
  q.Open();
  if (q.IsEmpty()) return nullptr;

  auto nota = std::make_unique<TNfsaidc>();
  mapa::carregar(q, *nota, TNfsaidc::mapa());
  // The item search further down converts this series back to the stored form for its own query.
  nota->SetSerie(TFuncoes::FConverteSerie(nota->GetSerie(), false, false));

  const QString empresa = nota->GetCodempresa().trimmed();
  if (!empresa.isEmpty()) {
    if (!FFiliaisDao) FFiliaisDao = std::make_unique<TFiliaisDao>(FConexao);
    nota->SetFilial(FFiliaisDao->BuscaFilial(empresa));
  }
  // The trimmed code only decides whether to search; the search receives the code as the header
  // holds it, and the seller below is handled alike.
  const QString cliente = nota->GetCodcliente().trimmed();
  if (!cliente.isEmpty()) {
    // The flag, not the pointer, records that creation was tried: a null from criar is remembered,
    // and this object then loads no customers for the rest of its life.
    if (!FClientesCriado) {
      FClientes = TClientesPedido::criar(FConexao);
      FClientesCriado = true;
    }
    if (FClientes) nota->SetCliente(FClientes->BuscarPorCodigo(nota->GetCodcliente()));
  }
  const QString vendedor = nota->GetCodvendedor().trimmed();
  if (!vendedor.isEmpty()) {
    if (!FVendedorDao) FVendedorDao = std::make_unique<TVendedorDaoImpl>(FConexao);
    nota->SetVendedor(FVendedorDao->Buscar(nota->GetCodvendedor(), false));
  }
  q.Close();

  if (carregarItens) {
    if (!FItensDao) FItensDao = std::make_unique<TNfsaidiDao>(FConexao);
    nota->SetItens(FItensDao->ListarPorNota(*nota));
  }
  return nota;
}

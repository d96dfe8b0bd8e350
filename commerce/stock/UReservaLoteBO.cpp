/*
 * Finds the lots of a product that still have a balance and wraps them as stock entries, through a
 * shared object that holds only the connection. Each search builds its own data access object, so
 * the check for the ID column is repeated every time.
 */
#include "commerce/stock/UReservaLoteBO.h"
#include "commerce/products/UProduto.h"
#include "commerce/stock/UEstoqueLote.h"
#include "commerce/stock/ULotes.h"
#include "commerce/stock/ULotesDaoImpl.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"

namespace {
std::unique_ptr<TReservaLoteBO>& instanciaReservaLote()
{
  static std::unique_ptr<TReservaLoteBO> instancia;
  return instancia;
}
} // namespace

TReservaLoteBO* TReservaLoteBO::getInstancia()
{
  auto& instancia = instanciaReservaLote();
  if (!instancia) instancia = std::make_unique<TReservaLoteBO>(TConexao::get()->getConexao());
  return instancia.get();
}

// Pointers obtained earlier from getInstancia dangle after this call.
void TReservaLoteBO::destruirInstancia() { instanciaReservaLote().reset(); }

std::shared_ptr<TEstoqueLote> TReservaLoteBO::BuscarLotesDisponiveis(const TProduto& produto,
                                                                     const QString& codEmpresa)
{
  try {
    TLotesDaoImpl lotes(FConexao);
    // Reservations are not part of the condition: a lot of 10 with 4 written off and 6 reserved
    // has a balance of 6 and is listed, though its available quantity is 0. A null in either
    // quantity makes the comparison unknown, which leaves the lot out.
    std::shared_ptr<TColLotes> lista =
      lotes.Listar(QStringLiteral(" Where CodProd    = :PCODPROD   and CodEmpresa = :PCODEMPRESA   "
                                  "and (Quantidade - QtdeBaixada) > 0          "),
                   {{QStringLiteral("PCODPROD"), produto.GetCodprod()}, {QStringLiteral("PCODEMPRESA"), codEmpresa}});
    if (!lista) return nullptr;
    return std::make_shared<TEstoqueLote>(std::move(lista));
  } catch (const EErro& e) {
    throw EErro(QStringLiteral("Erro ao obter estoque de lotes.\r") + e.mensagem());
  }
}

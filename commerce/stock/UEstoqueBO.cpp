/*
 * Gives a product's stock in a branch as lots, serial numbers or grids, chosen by the product's
 * stock type. ObterEstoque picks the path; the grid path gathers stock rows, describes them and
 * wraps them, while the other two wrap the serial movements or ask the lot reservations. One
 * shared instance, made on first request, holds the connection that the data access objects use.
 */
#include "commerce/stock/UEstoqueBO.h"
#include "commerce/products/UGrade.h"
#include "commerce/products/UGradesDao.h"
#include "commerce/products/UProduto.h"
#include "commerce/products/USubgrade.h"
#include "commerce/stock/UCompprod.h"
#include "commerce/stock/UCompprodDaoImpl.h"
#include "commerce/stock/UContser.h"
#include "commerce/stock/UContserDaoImpl.h"
#include "commerce/stock/UEstoqueGrade.h"
#include "commerce/stock/UEstoqueLote.h"
#include "commerce/stock/UEstoqueSerie.h"
#include "commerce/stock/UReservaLoteBO.h"
#include "core/base/UExcecao.h"

namespace {

std::unique_ptr<TEstoqueBO>& instanciaEstoque()
{
  static std::unique_ptr<TEstoqueBO> instancia;
  return instancia;
}

const QString kGradeProduto = QStringLiteral("0000");
const QString kErroEstoqueGrades = QStringLiteral("Erro ao obter estoque de grades.\r");

} // namespace

TEstoqueBO* TEstoqueBO::getInstancia(TConexaoBanco* conexao)
{
  auto& instancia = instanciaEstoque();
  // The connection counts only when the instance is created; later calls get the same object
  // whatever they pass, until destruirInstancia. That call also invalidates the pointers already
  // handed out.
  if (!instancia) instancia = std::make_unique<TEstoqueBO>(conexao);
  return instancia.get();
}

void TEstoqueBO::destruirInstancia() { instanciaEstoque().reset(); }

std::shared_ptr<TEstoqueGrade> TEstoqueBO::ObterEstoqueGrade(const TProduto& produto, const QString& codEmpresa)
{
  try {
    TGradeDaoImpl grades(FConexao);
    TCompprodDaoImpl compprods(FConexao);
    const int tipo = produto.GetTipoEstoque();
    std::shared_ptr<TColCompprod> lista;
    if (tipo == 4) {
      // Every active grid shows the figures of the product's own row.
      if (const auto ativas = grades.ListarGradesAtivas(produto.GetCodprod())) {
        lista = std::make_shared<TColCompprod>();
        for (int i = 0; i < ativas->Count(); ++i) {
          const TGrade* grade = ativas->Items(i);
          // Read again for each grid because the record is then rewritten as that grid's and the
          // list needs separate objects. An own row with two active grids gives two records with
          // equal figures and different codes.
          std::shared_ptr<TCompprod> registro = compprods.Buscar(produto.GetCodprod(), codEmpresa, kGradeProduto);
          // Raised only when there is an active grid to show; without one the list stays null and
          // the default record below is used.
          if (!registro)
            throw EErro(QString::fromUtf8("O produto %1 não tem estoque na grade %2 da filial %3.")
                          .arg(produto.GetCodprod(), kGradeProduto, codEmpresa));
          registro->SetCodempresa(codEmpresa);
          registro->SetCodgrade(grade->GetCodgrade());
          registro->SetCodprod(produto.GetCodprod());
          registro->SetDescricao(grade->GetDescricao());
          lista->Add(std::move(registro));
        }
      }
    } else {
      lista = compprods.ListarPorProdutoEmpresa(produto.GetCodprod(), codEmpresa);
    }
    // Null means that no stock row or no active grid was found, and one "0000" record stands in.
    // An empty list, whose rows were all dropped as inactive, is not null and stays empty.
    if (!lista) {
      auto padrao = std::make_shared<TCompprod>();
      padrao->SetCodprod(produto.GetCodprod());
      padrao->SetCodempresa(codEmpresa);
      padrao->SetCodgrade(kGradeProduto);
      padrao->SetDescricao(QString::fromUtf8("GRADE PADRÃO"));
      lista = std::make_shared<TColCompprod>();
      lista->Add(std::move(padrao));
    }
    // Kinds 1 and 3 of grids show only the grids: the product's own row goes.
    int indiceProprio = -1;
    // The own row's index is only noted here and removed after the loop, so positions do not shift
    // during the walk. For types 3 and 5 this also removes the default record: a product without
    // stock rows ends with an empty grid stock, not a null one.
    for (int i = 0; i < lista->Count(); ++i) {
      TCompprod* registro = lista->Items(i);
      if ((tipo == 3 || tipo == 5) && registro->GetCodgrade() == kGradeProduto) indiceProprio = i;
      else PreencherDescricaoGrade(*registro, tipo);
    }
    if (indiceProprio >= 0) lista->Delete(indiceProprio);
    return std::make_shared<TEstoqueGrade>(std::move(lista));
  } catch (const EErro& e) {
    throw EErro(kErroEstoqueGrades + e.mensagem());
  }
}

void TEstoqueBO::PreencherDescricaoGrade(TCompprod& compprod, int tipoEstoque)
{
  try {
    switch (tipoEstoque) {
    case 2:
      compprod.SetDescricao(QString::fromUtf8("GRADE PADRÃO"));
      break;
    case 3:
    case 4:
      // The "0000" row is not looked up and keeps the description it has, such as the one given to
      // the default record.
      if (compprod.GetCodgrade() != kGradeProduto) {
        const auto grade = TGradeDaoImpl(FConexao).BuscarPorCodigo(compprod.GetCodgrade());
        if (!grade) throw EErro(QString::fromUtf8("A grade %1 não está cadastrada.").arg(compprod.GetCodgrade()));
        compprod.SetDescricao(grade->GetDescricao());
      }
      break;
    case 5: {
      TSubgradeDaoImpl subgrades(FConexao);
      // The grid code holds two subgrade codes: "0102" gives "01", searched with 1, and "02",
      // searched with 2. The 4 in mid is a maximum length, so a shorter remainder is taken whole.
      const auto primeira = subgrades.BuscarPorCodigo(compprod.GetCodgrade().left(2), 1);
      const auto segunda = subgrades.BuscarPorCodigo(compprod.GetCodgrade().mid(2, 4), 2);
      // When either half is not found the description stays as it was, whereas an unknown grid in
      // types 3 and 4 raises an error.
      if (primeira && segunda)
        compprod.SetDescricao(primeira->GetDescsubgrade() + QStringLiteral(" ") + segunda->GetDescsubgrade());
      break;
    }
    // ObterEstoque sends only types 2 to 5 to the grid path, so this serves direct calls with
    // another type.
    default:
      compprod.SetDescricao(QString::fromUtf8("Grade Padrão"));
    }
  } catch (const EErro& e) {
    throw EErro(kErroEstoqueGrades + e.mensagem());
  }
}

std::shared_ptr<TEstoqueSerie> TEstoqueBO::ObterEstoqueSerie(const TProduto& produto, const QString& codEmpresa)
{
  try {
    std::shared_ptr<TColContser> lista = TContserDaoImpl(FConexao).Listar(
      QStringLiteral("codProd = :PCODPROD and tipoMov < 50 and movAtual = 'S' and codEmpresa = :PCODEMPRESA "),
      {{QStringLiteral("PCODPROD"), produto.GetCodprod()}, {QStringLiteral("PCODEMPRESA"), codEmpresa}});
    // Without matching movements the answer is null, unlike the grid path, which returns an object
    // whenever it does not fail.
    if (!lista) return nullptr;
    return std::make_shared<TEstoqueSerie>(std::move(lista));
  } catch (const EErro& e) {
    throw EErro(QString::fromUtf8("Erro ao obter estoque da série.\r") + e.mensagem());
  }
}

std::shared_ptr<TEstoqueLote> TEstoqueBO::ObterEstoqueLote(const TProduto& produto, const QString& codEmpresa)
{
  try {
    return TReservaLoteBO(FConexao).BuscarLotesDisponiveis(produto, codEmpresa);
  } catch (const EErro& e) {
    throw EErro(e.mensagem());
  }
}

std::shared_ptr<IEstoque> TEstoqueBO::ObterEstoque(const TProduto& produto, const QString& codEmpresa)
{
  // Callers must accept null: an unlisted type gives it, and so does a serial-number product
  // without current movements in the branch.
  switch (produto.GetTipoEstoque()) {
  case 0: return ObterEstoqueLote(produto, codEmpresa);
  case 1: return ObterEstoqueSerie(produto, codEmpresa);
  case 2:
  case 3:
  case 4:
  case 5: return ObterEstoqueGrade(produto, codEmpresa);
  default: return nullptr;
  }
}

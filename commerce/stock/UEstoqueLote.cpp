/*
 * Presents each lot record of the shared list as a stock entry, reading it afresh on every call.
 * The total quantity is the lot's full Quantidade; only the available quantity takes off what was
 * written off and reserved.
 */
#include "commerce/stock/UEstoqueLote.h"
#include "commerce/stock/ULotes.h"
#include "core/funcoes/UFormataDataHora.h"

namespace {
// The program's short date; a lot without the date shows the date zero.
QString dataCurtaEstoque(const QDateTime& d) { return FFormataDataHora(QStringLiteral("dd/mm/yyyy"), d); }
} // namespace

QString TEstoqueLote::getCodigo(int indice) { return FLista->Items(indice)->GetCodlote(); }

QString TEstoqueLote::getDescricao(int indice)
{
  const TLotes* l = FLista->Items(indice);
  return QString::fromUtf8("Fabricação: %1 - Validade: %2")
    .arg(dataCurtaEstoque(l->GetDt_fabricacao()), dataCurtaEstoque(l->GetDt_validade()));
}

double TEstoqueLote::getQuantidadeReservada(int indice) { return FLista->Items(indice)->GetQtdeReservada(); }

double TEstoqueLote::getQuantidadeDisponivel(int indice)
{
  const TLotes* l = FLista->Items(indice);
  // A lot of 10 with 4 written off and 6 reserved gives 0, and with 8 reserved gives -2, as
  // nothing stops it at zero.
  return l->GetQuantidade() - l->GetQtdebaixada() - l->GetQtdeReservada();
}

double TEstoqueLote::getQuantidade(int indice) { return FLista->Items(indice)->GetQuantidade(); }
double TEstoqueLote::getPreco(int indice) { return FLista->Items(indice)->GetPrecovenda(); }
QString TEstoqueLote::getFornecedor(int indice) { return FLista->Items(indice)->GetCodFornec(); }

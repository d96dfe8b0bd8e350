/*
 * Answers each question about a grid entry by reading its record in the shared list at the time of
 * the call, so nothing is cached here.
 */
#include "commerce/stock/UEstoqueGrade.h"
#include "commerce/stock/UCompprod.h"

QString TEstoqueGrade::getCodigo(int indice) { return FLista->Items(indice)->GetCodgrade(); }
QString TEstoqueGrade::getDescricao(int indice) { return FLista->Items(indice)->GetDescricao(); }
double TEstoqueGrade::getQuantidadeReservada(int indice) { return FLista->Items(indice)->GetQuantbloqueada(); }

double TEstoqueGrade::getQuantidadeDisponivel(int indice)
{
  const TCompprod* c = FLista->Items(indice);
  // Not floored at zero: 2 in stock with 5 blocked gives -3.
  return c->GetEstoque() - c->GetQuantbloqueada();
}

double TEstoqueGrade::getQuantidade(int indice) { return FLista->Items(indice)->GetEstoque(); }
double TEstoqueGrade::getPreco(int indice) { return FLista->Items(indice)->GetPrecocusto(); }

QString TEstoqueGrade::getFornecedor(int indice)
{
  // The lookup is only for its position check; the record is not used.
  FLista->Items(indice);
  return {};
}

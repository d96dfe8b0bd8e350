/*
 * Presents each serial record of the shared list as a stock entry whose number serves as both code
 * and description.
 */
#include "commerce/stock/UEstoqueSerie.h"
#include "commerce/stock/UContser.h"

QString TEstoqueSerie::getCodigo(int indice) { return FLista->Items(indice)->GetNumserie(); }
QString TEstoqueSerie::getDescricao(int indice) { return FLista->Items(indice)->GetNumserie(); }

double TEstoqueSerie::getQuantidadeReservada(int indice)
{
  // The lookup only checks the position; the answer is 0 for every piece.
  FLista->Items(indice);
  return 0;
}

// With three pieces listed each entry answers 3, so adding up the entries would give 9.
double TEstoqueSerie::getQuantidadeDisponivel(int) { return FLista->Count(); }

double TEstoqueSerie::getQuantidade(int indice)
{
  FLista->Items(indice);
  return 0;
}

double TEstoqueSerie::getPreco(int indice) { return FLista->Items(indice)->GetValor(); }

QString TEstoqueSerie::getFornecedor(int indice)
{
  FLista->Items(indice);
  return {};
}

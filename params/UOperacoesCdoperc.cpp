// The operation-type list read of the generic DAO, and the typed access to
// an item of such a list.
#include "params/UCdoperc.h"
#include "params/UCdopercDaoImpl.h"

std::unique_ptr<TListaObjetos> TCdopercDaoImpl::Listar(const QString& condicao, const TValoresParametros& valores)
{
  return listar(condicao, valores);
}

TCdoperc* FCdopercDaLista(const TListaObjetos* lista, int indice)
{
  if (!lista || indice < 0 || indice >= lista->Count()) return nullptr;
  return dynamic_cast<TCdoperc*>(lista->Items(indice));
}

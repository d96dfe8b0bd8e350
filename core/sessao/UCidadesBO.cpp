#include "core/sessao/UCidadesBO.h"
#include "core/bd/UConexao.h"
#include "core/sessao/UCidades.h"
#include "core/sessao/UCidadesDao.h"

TCidadesBO* TCidadesBO::getInstancia()
{
  static TCidadesBO instancia;
  return &instancia;
}

std::unique_ptr<TColCidades> TCidadesBO::ListaCidades() { return TCidadesDao(TConexao::get()->getConexao()).Listar(); }

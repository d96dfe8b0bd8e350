#include "core/sessao/UUsuarioBO.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/sessao/UCadusua.h"
#include "core/sessao/UCadusuaDao.h"

TUsuarioBO* TUsuarioBO::getInstancia()
{
  static TUsuarioBO instancia;
  return &instancia;
}

std::unique_ptr<TCadusua> TUsuarioBO::BuscaUsuario(const QString& usuario)
{
  try {
    return TCadusuaDao(TConexao::get()->getConexao()).BuscaUsuario(usuario);
  } catch (const EErro& e) {
    throw EErro("Falha ao buscar dados do usuário \"" + usuario + "\".\r" + e.mensagem());
  }
}

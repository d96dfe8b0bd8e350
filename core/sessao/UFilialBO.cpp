/*
 * Runs each branch query through a DAO built for that call on the shared connection, and rethrows
 * an EErro with a sentence of its own before the cause. Exceptions of other types pass through
 * unwrapped.
 */
#include "core/sessao/UFilialBO.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/UFiliaisDao.h"

TFilialBO* TFilialBO::getInstancia()
{
  // Built at the first call, then the same object for every caller.
  static TFilialBO instancia;
  return &instancia;
}

std::unique_ptr<TFiliais> TFilialBO::BuscaFilial(const QString& codEmpresa)
{
  try {
    return TFiliaisDao(TConexao::get()->getConexao()).BuscaFilial(codEmpresa);
  } catch (const EErro& e) {
    throw EErro("Falha ao buscar dados da Filial \"" + codEmpresa + "\".\r" + e.mensagem());
  }
}

std::unique_ptr<TColFiliais> TFilialBO::ListaFiliais(const QString& condicao, const QString& ordem)
{
  try {
    return TFiliaisDao(TConexao::get()->getConexao()).ListaFiliais(condicao, ordem);
  } catch (const EErro& e) {
    throw EErro("Falha ao buscar lista de filiais.\r" + e.mensagem());
  }
}

/*
 * Passes each user operation to a DAO made for that call on the shared connection. Most of them
 * catch an EErro and throw it again with a sentence saying what was attempted;
 * PossuiPermissaoListaClientes and BuscaTurnoAberto let it through with its original text.
 */
#include "core/sessao/UUsuarioBO.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/sessao/UAberturacaixaDao.h"
#include "core/sessao/UCadusua.h"
#include "core/sessao/UCadusuaDao.h"

TUsuarioBO* TUsuarioBO::getInstancia()
{
  static TUsuarioBO instancia;
  return &instancia;
}

namespace {
// The connection is asked for at each call, so no pointer to it is kept between operations. The
// returned DAO is a temporary that lasts until the end of the calling statement.
TCadusuaDao novoDao() { return TCadusuaDao(TConexao::get()->getConexao()); }
} // namespace

std::unique_ptr<TCadusua> TUsuarioBO::BuscaUsuario(const QString& usuario)
{
  try {
    return novoDao().BuscaUsuario(usuario);
  } catch (const EErro& e) {
    // The cause follows the \r, so the messages of the layers stack up, outermost first.
    throw EErro("Falha ao buscar dados do usuário \"" + usuario + "\".\r" + e.mensagem());
  }
}

std::unique_ptr<TColCadusua> TUsuarioBO::ListaUsuarios(const QString& ordem, bool incluiAdmin, bool somenteAtivos)
{
  try {
    return novoDao().ListaUsuarios(ordem, incluiAdmin, somenteAtivos);
  } catch (const EErro& e) {
    throw EErro(QStringLiteral("Falha ao buscar dados de todos os usuários.\r") + e.mensagem());
  }
}

bool TUsuarioBO::PermitePesqClienteCPFCNPJ(const QString& usuario)
{
  try {
    const std::unique_ptr<TCadusua> u = novoDao().BuscaUsuario(usuario);
    // An unknown user comes back as null, and the && stops before the flag is read.
    return u && u->GetPesqClienteCPFCNPJ();
  } catch (const EErro& e) {
    throw EErro(QStringLiteral("Falha ao buscar dados de permissão.\r") + e.mensagem());
  }
}

bool TUsuarioBO::ConcedePermissaoListaClientes(const QString& usuario)
{
  try {
    return novoDao().ConcedePermissaoListaClientes(usuario);
  } catch (const EErro& e) {
    throw EErro(QStringLiteral("Erro ao conceder permissões na lista de clientes.\rMotivo: ") + e.mensagem());
  }
}

bool TUsuarioBO::RetiraPermissaoListaClientes(const QString& usuario)
{
  try {
    return novoDao().RetiraPermissaoListaClientes(usuario);
  } catch (const EErro& e) {
    throw EErro(QStringLiteral("Erro ao retirar permissões na lista de clientes.\rMotivo: ") + e.mensagem());
  }
}

bool TUsuarioBO::PossuiPermissaoListaClientes(const QString& usuario)
{
  return novoDao().PossuiPermissaoListaClientes(usuario);
}

QString TUsuarioBO::BuscaTurnoAberto(const QString& codEmpresa, const QString& usuario, int aberturaEcf,
                                     const QDate& dataAbertura)
{
  // The DAO takes the date before aberturaEcf, the reverse of this method's own order.
  return TAberturacaixaDao(TConexao::get()->getConexao()).BuscarTurnoAberto(codEmpresa, usuario, dataAbertura, aberturaEcf);
}

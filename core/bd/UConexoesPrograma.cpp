/*
 * Builds three connection objects once, on the first get(), and hands the same ones out for the
 * rest of the run. Construction only fills in driver parameters; the database path and login come
 * from configurar(), which has to run before the connections are used.
 */
#include "core/bd/UConexoesPrograma.h"
#include "core/base/UConfiguracoes.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexaoBanco.h"

namespace {
void parametrosDbExpress(TConexaoBanco* c)
{
  // These four keys start with empty values.
  for (const char* nome : {"Database", "User_Name", "Password", "ServerCharSet"}) c->setParametro(QString::fromLatin1(nome), {});
  c->setParametro("RoleName", "RoleName");
  c->setParametro("SQLDialect", "1");
  c->setParametro("BlobSize", "-1");
  c->setParametro("CommitRetain", "False");
  c->setParametro("WaitOnLocks", "True");
  c->setParametro("Interbase TransIsolation", "ReadCommited");
  c->setParametro("Trim Char", "False");
  c->setParametro("LocaleCode", "0000");
}
} // namespace

TConexoesPrograma* TConexoesPrograma::get()
{
  // Nothing deletes this object, so pointers taken from it stay valid even during static
  // destruction at exit.
  static TConexoesPrograma* c = new TConexoesPrograma();
  return c;
}

TConexoesPrograma::TConexoesPrograma()
  : m_dbOrvalis(new TConexaoBanco(TTipoConexao::Bde, QStringLiteral("DbOrvalis"))),
    m_cnOrvalis(new TConexaoBanco(TTipoConexao::DbExpress, QStringLiteral("CnOrvalis"))),
    m_cnOrvalisLocal(new TConexaoBanco(TTipoConexao::DbExpress, QStringLiteral("CnOrvalisLocal")))
{
  m_dbOrvalis->setParametro("SERVER NAME", {});
  m_dbOrvalis->setParametro("USER NAME", "SYSDBA");
  m_dbOrvalis->setParametro("PASSWORD", FSenhaPadraoBanco());
  parametrosDbExpress(m_cnOrvalis);
  parametrosDbExpress(m_cnOrvalisLocal);
}

void TConexoesPrograma::configurar(const TConfiguracaoConexao& cfg)
{
  for (TConexaoBanco* c : {m_dbOrvalis, m_cnOrvalis, m_cnOrvalisLocal}) {
    // Disconnecting comes first so that no connection stays attached to the old database while its
    // settings name the new one. Nothing here reconnects.
    c->desconectar();
    c->setCaminhoBanco(cfg.caminho);
    c->setUsuario(cfg.usuario);
    c->setSenha(cfg.senha);
  }
}

void TConexoesPrograma::desconectarTodas()
{
  for (TConexaoBanco* c : {m_dbOrvalis, m_cnOrvalis, m_cnOrvalisLocal}) c->desconectar();
}

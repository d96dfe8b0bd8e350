#include "UBancoTeste.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFirebird.h"
#include <QDir>
#include <QFile>
#include <mutex>

namespace teste {
namespace {
std::function<void(const QString&)>& preparacao()
{
  static std::function<void(const QString&)> p;
  return p;
}
QTemporaryDir& pastaModelo()
{
  static QTemporaryDir d(QDir::tempPath() + "/orv-modelo-XXXXXX");
  return d;
}
} // namespace

QString pastaPrograma()
{
  QString p = qEnvironmentVariable("ORVALIS_PASTA");
  if (!p.endsWith('/')) p += '/';
  return p;
}

void definirPreparacaoModelo(std::function<void(const QString&)> preparar) { preparacao() = std::move(preparar); }

static QString modelo()
{
  static std::once_flag feito;
  static QString caminho;
  std::call_once(feito, [] {
    caminho = pastaModelo().path() + "/MODELO.FDB";
    fb::OpcoesAnexo o;
    o.banco = caminho;
    o.usuario = "SYSDBA";
    fb::Anexo::criarBanco(o, "WIN1252");
    if (preparacao()) preparacao()(caminho);
  });
  return caminho;
}

QString novoBanco(const QString& pasta)
{
  const QString destino = pasta + "/TESTE.FDB";
  if (!QFile::copy(modelo(), destino)) throw std::runtime_error("não foi possível copiar o banco modelo");
  QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner);
  return destino;
}

} // namespace teste

void TesteComBanco::SetUp()
{
  m_pasta = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/orv-teste-XXXXXX");
  ASSERT_TRUE(m_pasta->isValid());
  m_banco = teste::novoBanco(m_pasta->path());
  qputenv("CAMINHOBANCOORVALIS", m_banco.toUtf8());
  qputenv("USUARIOBANCOORVALIS", "SYSDBA");
  qputenv("SENHABANCOORVALIS", "masterkey");
  TConexao::get()->descartarConexao();
}

void TesteComBanco::TearDown()
{
  TConexao::get()->descartarConexao();
  m_conexao.reset();
  qunsetenv("CAMINHOBANCOORVALIS");
  qunsetenv("USUARIOBANCOORVALIS");
  qunsetenv("SENHABANCOORVALIS");
  m_pasta.reset();
}

TConexaoBanco* TesteComBanco::conexao()
{
  if (!m_conexao) {
    m_conexao = std::make_unique<TConexaoBanco>(TTipoConexao::DbExpress, "CnTeste");
    m_conexao->setCaminhoBanco(m_banco);
    m_conexao->setUsuario("SYSDBA");
    m_conexao->setSenha("masterkey");
  }
  return m_conexao.get();
}

void TesteComBanco::executar(const QString& sql)
{
  TConsulta q(conexao());
  q.setSQL(sql);
  q.ExecSQL();
}

#include "core/bd/UConexao.h"
#include "core/base/UConfiguracoes.h"
#include "core/base/UCriptografia.h"
#include "core/base/UExcecao.h"
#include "core/base/UIniArquivo.h"
#include "core/base/UPastaPrograma.h"
#include "core/bd/UTraducaoErro.h"
#include "core/log/ULogArquivo.h"
#include <QFile>

namespace {

const QString kUsuarioPadrao = QStringLiteral("SYSDBA");

// The database alias of the installation ("ORVALIS"), kept in "aliases.ini"
// of the program folder: its first parameter line gives the path.
QString caminhoAlias(const QString& pasta)
{
  const QString arquivo = FLocalizaArquivo(pasta, QStringLiteral("aliases.ini"));
  const TIniArquivo ini(arquivo);
  const QStringList linhas = ini.ReadSectionValues(QStringLiteral("ORVALIS"));
  if (linhas.isEmpty()) throw EErro(QStringLiteral("Alias ORVALIS não encontrado."));
  const QString& primeira = linhas.first();
  return primeira.mid(primeira.indexOf('=') + 1).left(255);
}

QString decodificaSeNaoVazio(const QString& v) { return v.trimmed().isEmpty() ? v : TCriptografia::FDescriptografa(v); }

} // namespace

TConexao* TConexao::getInstancia()
{
  static TConexao* instancia = new TConexao(); // lives until the process ends
  return instancia;
}

TConfiguracaoConexao TConexao::lerConfiguracao(const QString& pasta)
{
  try {
    TConfiguracaoConexao c;
    const QString amb[3] = {FVariavelAmbiente("CAMINHOBANCOORVALIS").trimmed(), FVariavelAmbiente("USUARIOBANCOORVALIS").trimmed(),
                            FVariavelAmbiente("SENHABANCOORVALIS").trimmed()};
    if (!amb[0].isEmpty() && !amb[1].isEmpty() && !amb[2].isEmpty()) c = {amb[0], amb[1], amb[2]};

    if (FArquivoExisteNaPasta(pasta, QStringLiteral("Caminho.ini"))) {
      const TIniArquivo ini(FLocalizaArquivo(pasta, QStringLiteral("Caminho.ini")));
      c.caminho = ini.ReadString("DATABASENF", "Caminho");
      c.usuario = ini.ReadString("DATABASENF", "Usuario");
      c.senha = ini.ReadString("DATABASENF", "Senha");
      if (c.caminho.isEmpty() && c.usuario.isEmpty() && c.senha.isEmpty()) {
        c.caminho = ini.ReadString("DATABASEESTOQUE", "Caminho");
        c.usuario = ini.ReadString("DATABASEESTOQUE", "Usuario");
        c.senha = ini.ReadString("DATABASEESTOQUE", "Senha");
      }
      c.usuario = decodificaSeNaoVazio(c.usuario);
      c.senha = decodificaSeNaoVazio(c.senha);
    } else if (FArquivoExisteNaPasta(pasta, QStringLiteral("Caminho.Dir"))) {
      QFile f(FLocalizaArquivo(pasta, QStringLiteral("Caminho.Dir")));
      if (!f.open(QIODevice::ReadOnly)) throw EErro(f.errorString());
      QString linha = QString::fromUtf8(f.readLine());
      while (linha.endsWith('\n') || linha.endsWith('\r')) linha.chop(1);
      c = {linha, kUsuarioPadrao, FSenhaPadraoBanco()};
    } else if (c.caminho.isEmpty() && c.usuario.isEmpty() && c.senha.isEmpty()) {
      // A missing alias only matters when no later file gives the path.
      const bool checkout = FArquivoExisteNaPasta(pasta, QStringLiteral("OrvalisCheckout.ini"));
      c = {checkout ? QString() : caminhoAlias(pasta), kUsuarioPadrao, FSenhaPadraoBanco()};
      if (checkout) {
        try {
          c.caminho = caminhoAlias(pasta);
        } catch (const EErro&) {
        }
      }
    }

    if (FArquivoExisteNaPasta(pasta, QStringLiteral("Orvalis.ini"))) {
      const TIniArquivo ini(FLocalizaArquivo(pasta, QStringLiteral("Orvalis.ini")));
      const QString u = ini.ReadString("Conexao", "Usuario");
      const QString s = ini.ReadString("Conexao", "Senha");
      c.usuario = u.trimmed().isEmpty() ? kUsuarioPadrao : TCriptografia::FDescriptografa(u);
      c.senha = s.trimmed().isEmpty() ? FSenhaPadraoBanco() : TCriptografia::FDescriptografa(s);
    }

    if (FArquivoExisteNaPasta(pasta, QStringLiteral("OrvalisCheckout.ini"))) {
      const TIniArquivo ini(FLocalizaArquivo(pasta, QStringLiteral("OrvalisCheckout.ini")));
      c.caminho = ini.ReadString("CONEXAO", "Caminho");
      const QString u = ini.ReadString("CONEXAO", "Usuario");
      const QString s = ini.ReadString("CONEXAO", "Senha");
      c.usuario = u.trimmed().isEmpty() ? kUsuarioPadrao : u;
      c.senha = s.trimmed().isEmpty() ? FSenhaPadraoBanco() : TCriptografia::FDescriptografaDecimal(s, int(s.size() / 3));
    }
    return c;
  } catch (const EErro& e) {
    throw EErro(QStringLiteral("Não foi possível conectar ao banco de dados. \r") + e.mensagem());
  }
}

void TConexao::carregarConfiguracao()
{
  TConfiguracaoConexao c = lerConfiguracao(FPastaPrograma());
  std::lock_guard<std::mutex> l(m_mutex);
  m_config = std::move(c);
}

QString TConexao::getCaminhoBanco()
{
  carregarConfiguracao();
  return caminhoBanco();
}

QString TConexao::caminhoBanco() const
{
  std::lock_guard<std::mutex> l(m_mutex);
  return m_config.caminho;
}

QString TConexao::usuario() const
{
  std::lock_guard<std::mutex> l(m_mutex);
  return m_config.usuario;
}

// Opens a connection; a failure is translated for the user and logged.
void TConexao::abrirRegistrando(TConexaoBanco* c)
{
  try {
    c->conectar();
  } catch (const EErro& e) {
    const QString traduzido = FTraduzErroConexao(c->caminhoBanco(), e);
    // The log keeps what the user was told and, for whoever looks into it,
    // what the engine said.
    FLogArquivo()->erro(this, traduzido);
    FLogArquivo()->erro(this, QStringLiteral("Falha ao conectar a %1: %2").arg(c->caminhoBanco(), e.mensagem()));
    throw EErro(QStringLiteral("Ocorreu um erro ao tentar comunicar com o banco de dados.\rMotivo: ") + traduzido);
  }
}

std::unique_ptr<TConexaoBanco> TConexao::abrir(const TConfiguracaoConexao& cfg)
{
  auto c = std::make_unique<TConexaoBanco>(TTipoConexao::DbExpress, QStringLiteral("FBConnection"));
  c->setCaminhoBanco(cfg.caminho);
  c->setUsuario(cfg.usuario);
  c->setSenha(cfg.senha);
  c->setParametro(QStringLiteral("ServerCharSet"), QStringLiteral("WIN1252"));
  c->setParametro(QStringLiteral("WaitOnLocks"), QStringLiteral("True"));
  abrirRegistrando(c.get());
  return c;
}

TConexaoBanco* TConexao::novaConexao()
{
  // Read into a local value: a thread opening its own connection never mixes
  // its settings with another's.
  const TConfiguracaoConexao cfg = lerConfiguracao(FPastaPrograma());
  {
    std::lock_guard<std::mutex> l(m_mutex);
    m_config = cfg;
  }
  return abrir(cfg).release();
}

TConexaoBanco* TConexao::getConexao()
{
  if (!m_compartilhada) {
    m_compartilhada.reset(novaConexao());
  } else if (!m_compartilhada->conectado()) {
    abrirRegistrando(m_compartilhada.get());
  }
  return m_compartilhada.get();
}

void TConexao::descartarConexao() { m_compartilhada.reset(); }

void TConexao::iniciarTransacao(int id, TConexaoBanco* conexao)
{
  try {
    TConexaoBanco* c = conexao ? conexao : getConexao();
    if (m_descritor.TransactionID == quint32(id) && c->emTransacao()) return;
    m_descritor.TransactionID = 1;
    m_descritor.IsolationLevel = xilREADCOMMITTED;
    c->iniciarTransacao(m_descritor);
  } catch (const EErro& e) {
    throw EErro(QStringLiteral("Não foi possível iniciar a transação. \r") + e.mensagem());
  }
}

void TConexao::confirmarTransacao(int, TConexaoBanco* conexao)
{
  encerrar(conexao, true, QStringLiteral("Não foi possível confirmar a transação. \r"));
}

void TConexao::cancelarTransacao(int, TConexaoBanco* conexao)
{
  encerrar(conexao, false, QStringLiteral("Não foi possível cancelar a transação. \r"));
}

// Commit and rollback take the connection as it is (never creating the
// shared one) and do nothing outside a transaction.
void TConexao::encerrar(TConexaoBanco* conexao, bool confirmar, const QString& falha)
{
  TConexaoBanco* c = conexao ? conexao : m_compartilhada.get();
  if (!c || !c->emTransacao()) return;
  try {
    m_descritor.TransactionID = 1;
    m_descritor.IsolationLevel = xilREADCOMMITTED;
    confirmar ? c->confirmar() : c->cancelar();
  } catch (const EErro& e) {
    throw EErro(falha + e.mensagem());
  }
}

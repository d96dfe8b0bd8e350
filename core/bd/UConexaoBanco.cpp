#include "core/bd/UConexaoBanco.h"
#include "core/bd/UFirebird.h"
#include "core/base/UExcecao.h"

TConexaoBanco::TConexaoBanco(TTipoConexao tipo, const QString& nome, QObject* dono) : QObject(dono), m_tipo(tipo)
{
  setObjectName(nome);
}

TConexaoBanco::~TConexaoBanco()
{
  try {
    desconectar();
  } catch (...) {
  }
}

QString TConexaoBanco::parametro(const QString& nome) const
{
  for (const auto& p : m_parametros)
    if (p.first.compare(nome, Qt::CaseInsensitive) == 0) return p.second;
  return {};
}

void TConexaoBanco::setParametro(const QString& nome, const QString& valor)
{
  for (auto& p : m_parametros)
    if (p.first.compare(nome, Qt::CaseInsensitive) == 0) { p.second = valor; return; }
  m_parametros.append({nome, valor});
}

QStringList TConexaoBanco::parametros() const
{
  QStringList r;
  for (const auto& p : m_parametros) r << p.first + '=' + p.second;
  return r;
}

QString TConexaoBanco::caminhoBanco() const { return parametro(m_tipo == TTipoConexao::Bde ? "SERVER NAME" : "Database"); }
QString TConexaoBanco::usuario() const { return parametro(m_tipo == TTipoConexao::Bde ? "USER NAME" : "User_Name"); }
QString TConexaoBanco::senha() const { return parametro(m_tipo == TTipoConexao::Bde ? "PASSWORD" : "Password"); }
void TConexaoBanco::setCaminhoBanco(const QString& v) { setParametro(m_tipo == TTipoConexao::Bde ? "SERVER NAME" : "Database", v); }
void TConexaoBanco::setUsuario(const QString& v) { setParametro(m_tipo == TTipoConexao::Bde ? "USER NAME" : "User_Name", v); }
void TConexaoBanco::setSenha(const QString& v) { setParametro(m_tipo == TTipoConexao::Bde ? "PASSWORD" : "Password", v); }

void TConexaoBanco::conectar()
{
  if (m_anexo) return;
  fb::OpcoesAnexo o;
  o.banco = caminhoBanco().trimmed();
  o.usuario = usuario();
  o.senha = senha();
  if (o.banco.isEmpty()) throw EBancoDados(QStringLiteral("Caminho do banco de dados não informado."));
  m_anexo = std::make_unique<fb::Anexo>(o);
}

void TConexaoBanco::desconectar()
{
  if (!m_anexo) return;
  if (m_transacao) {
    try { m_anexo->cancelar(m_transacao); } catch (...) { m_transacao = nullptr; }
  }
  m_anexo.reset();
}

// Runs f; when the engine says the attachment is gone, forget it so that the
// next use connects again.
template <typename F> auto TConexaoBanco::protegido(F&& f)
{
  try {
    return f();
  } catch (const EBancoDados& e) {
    if (e.conexaoPerdida()) {
      m_transacao = nullptr;
      m_anexo.reset();
    }
    throw;
  }
}

void TConexaoBanco::iniciarTransacao(const TTransactionDesc&)
{
  if (m_transacao) throw EBancoDados(QStringLiteral("Já existe uma transação ativa nesta conexão."));
  conectar();
  protegido([&] { m_transacao = m_anexo->iniciarTransacao(); });
}

void TConexaoBanco::confirmar()
{
  if (!m_transacao || !m_anexo) return;
  protegido([&] { m_anexo->confirmar(m_transacao); });
}

void TConexaoBanco::cancelar()
{
  if (!m_transacao || !m_anexo) return;
  protegido([&] { m_anexo->cancelar(m_transacao); });
}

fb::Resultado TConexaoBanco::executar(const QString& sql, const QList<QVariant>& parametros)
{
  conectar();
  return protegido([&] { return m_anexo->executar(m_transacao, sql, parametros); });
}

QString TConexaoBanco::versaoServidor()
{
  conectar();
  return protegido([&] { return m_anexo->versaoServidor(); });
}

#include "core/bd/UConexaoBanco.h"
#include "core/bd/UFirebird.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UDefinicaoProcedimentos.h"
#include "core/base/UExcecao.h"
#ifdef ORV_INJECAO_FALHAS
#include "core/bd/UInjecaoFalhas.h"
#endif

namespace {
const QString kTransacaoPerdida = QStringLiteral(
  "A conexão com o banco de dados foi perdida durante a transação; a operação foi desfeita e deve ser repetida.");

// The attachment goes (closed, or found lost): what was read of the
// database's definitions through it goes with it.
void soltaAnexo(const TConexaoBanco* conexao, std::unique_ptr<fb::Anexo>& anexo)
{
  anexo.reset();
  TDefinicaoProcedimentos::PEsquece(conexao);
}
}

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
  o.somenteLeitura = m_somenteLeitura;
  if (o.banco.isEmpty()) throw EBancoDados(QStringLiteral("Caminho do banco de dados não informado."));
  m_anexo = std::make_unique<fb::Anexo>(o);
}

void TConexaoBanco::cancelarOperacao() noexcept
{
  if (fb::Anexo* a = m_anexo.get()) a->cancelarOperacao();
}

bool TConexaoBanco::FCaminhoServidor(const QString& caminho)
{
  const QString c = caminho.trimmed();
  if (c.startsWith(QLatin1Char('/'))) return false;
  const qsizetype doisPontos = c.indexOf(QLatin1Char(':'));
  // "C:\..." is a drive, not a host.
  return doisPontos > 1;
}

void TConexaoBanco::desconectar()
{
  m_transacaoPerdida = false;
  if (!m_anexo) return;
  if (m_transacao) {
    try { m_anexo->cancelar(m_transacao); } catch (...) { m_anexo->abandonar(m_transacao); }
  }
  soltaAnexo(this, m_anexo);
}

// Runs f; when the engine says the attachment is gone, forget it so that the
// next use connects again. Inside a transaction the work done in it is gone
// too: the transaction becomes lost and the dead attachment is kept until
// the owner rolls back, so that nothing reconnects and carries on as if the
// transaction had never been interrupted.
template <typename F> auto TConexaoBanco::protegido(F&& f)
{
  try {
    return f();
  } catch (const EBancoDados& e) {
    if (!e.conexaoPerdida()) throw;
    if (!m_transacao) {
      soltaAnexo(this, m_anexo);
      throw;
    }
    m_anexo->abandonar(m_transacao);
    m_transacaoPerdida = true;
    m_gdsPerda = e.codigoGds();
    m_sqlCodePerda = e.sqlCode();
    throw EBancoDados(kTransacaoPerdida, m_gdsPerda, m_sqlCodePerda);
  }
}

void TConexaoBanco::recusarTransacaoPerdida() const { throw EBancoDados(kTransacaoPerdida, m_gdsPerda, m_sqlCodePerda); }

void TConexaoBanco::iniciarTransacao(const TTransactionDesc& descritor)
{
  if (m_transacaoPerdida) recusarTransacaoPerdida();
  if (m_transacao) throw EBancoDados(QStringLiteral("Já existe uma transação ativa nesta conexão."));
  conectar();
  m_escritasAntesDaTransacao = m_anexo->comandosQuePodemEscrever();
  protegido([&] { m_transacao = m_anexo->iniciarTransacao(false, descritor.SemEspera); });
}

bool TConexaoBanco::transacaoSoLeu() const
{
  return m_transacao && !m_transacaoPerdida && m_anexo &&
         m_anexo->comandosQuePodemEscrever() == m_escritasAntesDaTransacao;
}

void TConexaoBanco::confirmar()
{
  if (m_transacaoPerdida) recusarTransacaoPerdida();
  if (!m_transacao || !m_anexo) return;
#ifdef ORV_INJECAO_FALHAS
  TInjecaoFalhas::antesDeConfirmar(this);
#endif
  protegido([&] { m_anexo->confirmar(m_transacao); });
#ifdef ORV_INJECAO_FALHAS
  TInjecaoFalhas::aoConfirmar(this);
#endif
}

// Rolling back a lost transaction only forgets it (the engine undid its work
// when the attachment went) and lets the connection open again.
void TConexaoBanco::cancelar()
{
  if (m_transacaoPerdida) {
    m_transacaoPerdida = false;
    soltaAnexo(this, m_anexo);
    return;
  }
  if (!m_transacao || !m_anexo) return;
  try {
    m_anexo->cancelar(m_transacao);
  } catch (const EBancoDados& e) {
    if (!e.conexaoPerdida()) throw;
    m_anexo->abandonar(m_transacao);
    soltaAnexo(this, m_anexo);
  }
}

fb::Resultado TConexaoBanco::executar(const QString& sql, const QList<QVariant>& parametros)
{
#ifdef ORV_INJECAO_FALHAS
  TInjecaoFalhas::antesDoComando(this, sql, parametros);
#endif
  if (m_transacaoPerdida) recusarTransacaoPerdida();
  conectar();
  return protegido([&] { return m_anexo->executar(m_transacao, sql, parametros); });
}

std::unique_ptr<fb::Cursor> TConexaoBanco::abrirCursor(const QString& sql, const QList<QVariant>& parametros)
{
#ifdef ORV_INJECAO_FALHAS
  TInjecaoFalhas::antesDoComando(this, sql, parametros);
#endif
  if (m_transacaoPerdida) recusarTransacaoPerdida();
  conectar();
  return protegido([&] { return m_anexo->abrirCursor(m_transacao, sql, parametros); });
}

bool TConexaoBanco::ehConsultaSimples(const QString& sql)
{
  if (m_transacaoPerdida) recusarTransacaoPerdida();
  conectar();
  return protegido([&] { return m_anexo->ehConsultaSimples(m_transacao, sql); });
}

QString TConexaoBanco::plano(const QString& sql, bool detalhado)
{
  if (m_transacaoPerdida) recusarTransacaoPerdida();
  conectar();
  QStringList nomes;
  const QString posicional = FConverteParametros(sql, nomes);
  return protegido([&] { return m_anexo->plano(m_transacao, posicional, detalhado); });
}

bool TConexaoBanco::proxima(fb::Cursor& cursor)
{
  return protegido([&] { return cursor.proxima(); });
}

QString TConexaoBanco::versaoServidor()
{
  if (m_transacaoPerdida) recusarTransacaoPerdida();
  conectar();
  return protegido([&] { return m_anexo->versaoServidor(); });
}

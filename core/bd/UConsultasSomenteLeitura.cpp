#include "core/bd/UConsultasSomenteLeitura.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include <QStringList>

TConsultasSomenteLeitura::TConsultasSomenteLeitura(const TConexaoBanco* modelo)
{
  if (!modelo) modelo = TConexao::get()->getConexao();
  m_conexao = std::make_unique<TConexaoBanco>(TTipoConexao::DbExpress, QStringLiteral("CnConsultasRelatorio"));
  m_conexao->setCaminhoBanco(modelo->caminhoBanco());
  m_conexao->setUsuario(modelo->usuario());
  m_conexao->setSenha(modelo->senha());
  m_conexao->setSomenteLeitura(true);
}

TConsultasSomenteLeitura::~TConsultasSomenteLeitura() = default;

std::unique_ptr<TConsulta> TConsultasSomenteLeitura::novaConsulta() const
{
  return std::make_unique<TConsulta>(m_conexao.get());
}

void TConsultasSomenteLeitura::exigirConsulta(const QString& sql, const QString& nome) const
{
  const QString qual = nome.isEmpty() ? QStringLiteral("A consulta") : QStringLiteral("A consulta \"%1\"").arg(nome);
  if (sql.trimmed().isEmpty()) throw EBancoDados(qual + QStringLiteral(" está vazia e não foi executada."));
  QStringList nomes;
  const QString posicional = FConverteParametros(sql, nomes);
  if (!m_conexao->ehConsultaSimples(posicional))
    throw EBancoDados(qual + QStringLiteral(" não é um único comando SELECT e não foi executada."));
}

void TConsultasSomenteLeitura::abrir(TConsulta& consulta) const
{
  if (consulta.conexao() != m_conexao.get()) consulta.setConexao(m_conexao.get());
  exigirConsulta(consulta.SQL().Text());
  consulta.Open();
}

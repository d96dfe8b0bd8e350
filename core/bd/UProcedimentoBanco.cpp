#include "core/bd/UProcedimentoBanco.h"
#include "core/bd/UConsulta.h"

TProcedimentoBanco::TProcedimentoBanco(TConexaoBanco* conexao, QString nome, QStringList entradas, QStringList saidas)
  : m_conexao(conexao), m_nome(std::move(nome))
{
  PDefineParametros(entradas, saidas);
}

void TProcedimentoBanco::PDefineParametros(const QStringList& entradas, const QStringList& saidas)
{
  m_entradas = entradas;
  m_saidas = saidas;
  m_params.redefinir(entradas + saidas);
  m_consulta.reset();
  // The text only changes with the parameters: built here, not on every run.
  m_sql = QStringLiteral("EXECUTE PROCEDURE ") + m_nome;
  if (!m_entradas.isEmpty()) {
    QStringList marcas;
    for (const QString& e : m_entradas) marcas << QLatin1Char(':') + e;
    m_sql += QLatin1Char('(') + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
  }
}

TParametro& TProcedimentoBanco::ParamByName(const QString& nome) const { return m_params.ParamByName(nome); }

void TProcedimentoBanco::ExecProc()
{
  // The statement is set up on the first run and kept: later runs only bind
  // the values.
  if (!m_consulta) {
    m_consulta = std::make_unique<TConsulta>(m_conexao);
    m_consulta->setSQL(m_sql);
  }
  TConsulta& q = *m_consulta;
  for (const QString& e : m_entradas) {
    const TParametro& origem = m_params.ParamByName(e);
    q.ParamByName(e).setValue(origem.Value());
  }
  if (m_saidas.isEmpty()) {
    q.ExecSQL();
    return;
  }
  q.Open();
  for (const QString& s : m_saidas) {
    TParametro& p = m_params.ParamByName(s);
    const TCampo* campo = q.IsEmpty() ? nullptr : q.FindField(s);
    p.setValue(campo ? campo->Value() : QVariant());
  }
  q.Close();
}

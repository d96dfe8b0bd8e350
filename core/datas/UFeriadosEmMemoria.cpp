#include "core/datas/UFeriadosEmMemoria.h"
#include "core/bd/UConsulta.h"

namespace {
TFeriadosEmMemoria* g_feriadosEmMemoria = nullptr;
}

TFeriadosEmMemoria::TFeriadosEmMemoria(TConexaoBanco* conexao) : m_conexao(conexao), m_anterior(g_feriadosEmMemoria)
{
  TConsulta q(conexao);
  q.setSomenteAvante(true);
  q.setSQL(QStringLiteral("SELECT FERIADOS.DATA FROM FERIADOS"));
  q.Open();
  for (; !q.Eof(); q.Next()) m_dias.insert(q.texto(0).trimmed());
  g_feriadosEmMemoria = this;
}

TFeriadosEmMemoria::~TFeriadosEmMemoria()
{
  for (TFeriadosEmMemoria** f = &g_feriadosEmMemoria; *f; f = &(*f)->m_anterior)
    if (*f == this) {
      *f = m_anterior;
      break;
    }
}

const TFeriadosEmMemoria* TFeriadosEmMemoria::FAtivo(const TConexaoBanco* conexao)
{
  for (const TFeriadosEmMemoria* f = g_feriadosEmMemoria; f; f = f->m_anterior)
    if (f->m_conexao == conexao) return f;
  return nullptr;
}

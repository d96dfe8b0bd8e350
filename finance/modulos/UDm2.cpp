#include "finance/modulos/UDm2.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"

namespace {
std::unique_ptr<TConsulta> tabelaDm2(TConexaoBanco* c, const QString& sql)
{
  auto q = std::make_unique<TConsulta>(c);
  q->setSQL(sql);
  return q;
}
} // namespace

TDm2::TDm2(TConexaoBanco* conexao)
{
  TConexaoBanco* c = conexao ? conexao : TConexoesPrograma::get()->DbOrvalis();
  m_filiais = tabelaDm2(c, QStringLiteral("Select * From Filiais"));
  m_idenMoe = tabelaDm2(c, QStringLiteral("Select * From IdenMoe"));
  m_vlMoeda = tabelaDm2(c, QStringLiteral("Select * From VlMoeda"));
  m_tipoDoc = tabelaDm2(c, QStringLiteral("Select * From TipoDoc"));
  m_tipoFor = tabelaDm2(c, QStringLiteral("Select * From TipoFor"));
  m_forPgto = tabelaDm2(c, QStringLiteral("Select * From ForPgto"));
  m_bancos = tabelaDm2(c, QStringLiteral("Select * From Bancos"));
  m_agencia = tabelaDm2(c, QStringLiteral("Select * From Agencia"));
  m_fornece = tabelaDm2(c, QStringLiteral("Select * From Fornece\nWhere CodFornec = :PCodFornec"));
  for (TConsulta* q : {m_filiais.get(), m_idenMoe.get(), m_vlMoeda.get(), m_tipoDoc.get(), m_tipoFor.get()}) q->Open();
}

TDm2::~TDm2()
{
  for (TConsulta* q : {m_filiais.get(), m_idenMoe.get(), m_vlMoeda.get(), m_tipoDoc.get(), m_tipoFor.get()}) q->Close();
}

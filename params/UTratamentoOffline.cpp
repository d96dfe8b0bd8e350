/*
 * Answers the questions about PARAWEB and IGFMAQUINA with a fresh query on each call, over the
 * connection handed to the constructor. No answer is kept, so a change in the tables shows at the
 * next call. FConexaoServidorAtiva and FParaWebAtivo turn a read error into false, while the other
 * queries let it reach the caller. The offline switch is not held here: its getter and setter pass
 * straight to the functions of UModoOffline.
 */
#include "params/UTratamentoOffline.h"
#include "core/acesso/UModoOffline.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBanco.h"

TTratamentoOffline::TTratamentoOffline(TConexaoBanco* conexao, bool) : FConexao(conexao), FAtivo(true) {}

// An empty table gives empty text, which equals neither "SERVIDOR" nor "S", so both callers answer
// false without a test of their own.
QString TTratamentoOffline::primeiroValor(const QString& sql, const QString& coluna)
{
  TConsulta q(FConexao);
  q.setSQL(sql);
  q.Open();
  return q.IsEmpty() ? QString() : q.FieldByName(coluna).AsString();
}

bool TTratamentoOffline::FConexaoServidorAtiva()
{
  if (!FAtivo) return false;
  try {
    // The column is looked up first, so a database without it is never sent a select naming it and
    // counts as not using the web service.
    if (FExisteCampo(FConexao, QStringLiteral("PARAWEB"), QStringLiteral("UTILIZAINTEGWEBSERVICE"))
        && FParaWebAtivo(FConexao, QStringLiteral("UTILIZAINTEGWEBSERVICE")))
      return false;
    // Only the success of Open matters: the value is not read, and a PARAWEB without rows still
    // gives true.
    TConsulta q(FConexao);
    q.setSQL(QStringLiteral("Select ClienteServidor    From ParaWeb          "));
    q.Open();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool TTratamentoOffline::FBancoServidor()
{
  return primeiroValor(QStringLiteral("Select ClienteServidor    From ParaWeb          "), QStringLiteral("CLIENTESERVIDOR"))
      == QLatin1String("SERVIDOR");
}

bool TTratamentoOffline::FIntegraPagar()
{
  return primeiroValor(QStringLiteral("Select IntegPagar   From ParaWeb    "), QStringLiteral("INTEGPAGAR"))
      == QLatin1String("S");
}

bool TTratamentoOffline::FParaWebAtivo(TConexaoBanco* conexao, const QString& coluna)
{
  try {
    TConsulta q(conexao);
    // A column name cannot be a bound parameter, so it is joined into the text; coluna must be a
    // plain column name.
    q.setSQL(QStringLiteral("                      SELECT                 ") + coluna + QStringLiteral("  ")
             + QStringLiteral("FROM PARAWEB          "));
    q.Open();
    return !q.IsEmpty() && q.Fields(0).AsString() == QLatin1String("S");
  } catch (const std::exception&) {
    return false;
  }
}

bool TTratamentoOffline::FMaquinaCadastrada(const QString& codigo)
{
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("Select IgfMaquina.Maquina                 From IgfMaquina                          "
                          "Where IgfMaquina.Maquina = :PCodEmpresa "));
  q.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(codigo);
  q.Open();
  return !q.IsEmpty();
}

bool TTratamentoOffline::FCadastroFiliaisCentralizado()
{
  {
    TConsulta q(FConexao);
    // The system catalogue is asked first because a select naming a missing column would raise
    // instead of answering false.
    q.setSQL(QStringLiteral("select  rdb$field_name from rdb$relation_fields           "
                            "where rdb$relation_name = 'PARAWEB'                      "
                            "and rdb$field_name = 'CADASTROFILIAISCENTRALIZADOR'"));
    q.Open();
    if (q.IsEmpty()) return false;
  }
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("SELECT CADASTROFILIAISCENTRALIZADOR   FROM PARAWEB                      "));
  q.Open();
  return !q.IsEmpty() && q.Fields(0).AsInteger() == 1;
}

bool TTratamentoOffline::GetModoOffline() { return FModoOffline(); }
void TTratamentoOffline::SetModoOffline(bool ligado) { PDefineModoOffline(ligado); }

#include "core/integracao/UGravaMovLog.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include <QDateTime>

namespace {

// Texts cut to the widths of MOVLOG's columns, so that a long note or key
// never makes the audit row (and the caller's transaction) fail.
void vincula(TConsulta& q, const QString& tabela, const QString& chave, const QString& acao, const QString& observacao,
             const QString& usuario = UsuarioAtual, const QString& sistema = SistemaAtual)
{
  q.ParamByName(QStringLiteral("PNomeTab")).setAsString(tabela.toUpper().left(30));
  q.ParamByName(QStringLiteral("PChave")).setAsString(chave.left(60));
  q.ParamByName(QStringLiteral("PAcao")).setAsString(acao.left(20));
  q.ParamByName(QStringLiteral("PUsuario")).setAsString(usuario.left(10));
  q.ParamByName(QStringLiteral("PHora")).setAsString(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
  q.ParamByName(QStringLiteral("PSistema")).setAsString(sistema.left(3));
  q.ParamByName(QStringLiteral("PObservacao")).setAsString(observacao.left(250));
}

} // namespace

QString FTextoAcaoMovLog(const QString& letra, bool formaSql)
{
  static const QList<QPair<QString, QString>> comuns = {
    {"I", "Inclusão"},    {"E", "Exclusão"},    {"A", "Alteração"},     {"D", "Desativou"},
    {"L", "Liquidação"},  {"P", "Protesto"},    {"R", "Prorrogação"},   {"F", "Transferência"},
    {"S", "Estorno"},     {"C", "Liberacao"},   {"X", "Erro na Gravação"}};
  for (const auto& a : comuns)
    if (a.first == letra) return a.second;
  if (formaSql && letra == QLatin1String("T")) return QStringLiteral("Tomou ciência");
  if (formaSql && letra == QLatin1String("M")) return QStringLiteral("Marcou parâmetro");
  return {};
}

void PGravaMovLog(const QString& tabela, const QString& chave, const QString& letra, const QString& observacao,
                  TConexaoBanco* conexao)
{
  PGravaMovLog(tabela, chave, letra, observacao, UsuarioAtual, SistemaAtual, conexao);
}

void PGravaMovLog(const QString& tabela, const QString& chave, const QString& letra, const QString& observacao,
                  const QString& usuario, const QString& sistema, TConexaoBanco* conexao)
{
  TConsulta q(conexao ? conexao : TConexoesPrograma::get()->DbOrvalis());
  q.setSQL(QStringLiteral("Insert Into MovLog (NomeTab, Chave, Acao, Usuario, Data, Hora, Sistema, Observacao) "
                          "Values (:PNomeTab, :PChave, :PAcao, :PUsuario, CURRENT_TIMESTAMP, :PHora, :PSistema, "
                          ":PObservacao)"));
  vincula(q, tabela, chave, FTextoAcaoMovLog(letra, false), observacao, usuario, sistema);
  q.ExecSQL();
}

bool PGravaMovLogSql(const QString& tabela, const QString& chave, const QString& letra, const QString& observacao,
                     TConsulta& consulta)
{
  {
    TConsulta usarLog(consulta.conexao());
    usarLog.setSQL(QStringLiteral("Select UsarLog from ParaCad "));
    usarLog.Open();
    if (usarLog.IsEmpty() || usarLog.Fields(0).AsString() != QLatin1String("S")) return false;
  }
  consulta.Close();
  consulta.setSQL(QStringLiteral("Insert Into MovLog (NomeTab, Chave, Acao, Usuario, Data, Hora, Sistema, Observacao)  "
                                 "Values (:PNomeTab, :PChave, :PAcao, :PUsuario, :PData, :PHora, :PSistema, :PObservacao)"));
  vincula(consulta, tabela, chave, FTextoAcaoMovLog(letra, true), observacao);
  consulta.ParamByName(QStringLiteral("PData")).setAsDateTime(QDate::currentDate().startOfDay());
  consulta.ExecSQL();
  return true;
}

/*
 * Installs the stock-per-location objects by running SQL in short transactions on one connection.
 * The generator comes first, because the next step calls GEN_ID on it; then the list from
 * FObjetosEstoqueLocal is walked in order, taking each text from the caller's hook or the embedded
 * resources. What is committed before a failure stays in the database.
 */
#include "params/UConfiguraEstoqueLocal.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBanco.h"
#include <QFile>

// Q_INIT_RESOURCE cannot be used inside a namespace, so this wrapper stands outside the anonymous
// one below.
static void cfgel_iniciaRecursos() { Q_INIT_RESOURCE(estoquelocal); }

namespace {

const QString kCfgelGenerator = QStringLiteral("G_SEQUENCIA_MOVESTOQUELOCAL");

void cfgelExecuta(TConexaoBanco* cn, const QString& sql)
{
  TConsulta q(cn);
  // Procedure and trigger bodies mark their own variables with a colon; with parsing on these
  // would be taken for query parameters.
  q.setParamCheck(false);
  q.setSQL(sql);
  q.ExecSQL();
}

bool cfgelExisteGenerator(TConexaoBanco* cn)
{
  TConsulta q(cn);
  q.setSQL(QStringLiteral("Select Count(*) Existe From RDB$Generators Where RDB$Generator_Name = :Verificacao"));
  // The database stores unquoted names in upper case, so the name is compared in that form.
  q.ParamByName(QStringLiteral("Verificacao")).setAsString(kCfgelGenerator.toUpper());
  q.Open();
  return q.FieldByName(QStringLiteral("EXISTE")).AsInteger() > 0;
}

} // namespace

const QList<TObjetoEstoqueLocal>& FObjetosEstoqueLocal()
{
  static const QList<TObjetoEstoqueLocal> objetos = {
    {QStringLiteral("PRETORNAESTOQUELOCALANTERIOR"), false,
     QStringLiteral(" Falha na atualização da procedure PRetornaEstoqueLocalAnterior: ")},
    {QStringLiteral("PREPROCESSAMOVESTOQUELOCAL"), false,
     QStringLiteral(" Falha na atualização da procedure PReprocessaMovEstoqueLocal: ")},
    {QStringLiteral("PMOVIMENTAINVENTESTOQUELOCAL"), false,
     QStringLiteral(" Falha na atualização da procedure PMovimentaInvetEstoqueLocal: ")},
    {QStringLiteral("PINICIAALTERAESTOQUELOCAL"), false,
     QStringLiteral(" Falha na atualização da procedure PIniciaAlteraEstoqueLocal: ")},
    {QStringLiteral("PMOVIMENTAESTOQUELOCAL"), false,
     QStringLiteral(" Falha na atualização da procedure PMovimentaEstoqueLocal: ")},
    {QStringLiteral("MVGERAL_BI_MOVESTOQUELOCAL"), true,
     QStringLiteral(" Falha na atualização da trigger PMvGeral_BI_MovEestoqueLocal: ")},
    {QStringLiteral("MVGERAL_BU_MOVESTOQUELOCAL"), true,
     QStringLiteral(" Falha na atualização da trigger PMvGeral_BU_MovEestoqueLocal: ")},
    {QStringLiteral("MVGERAL_BD_MOVESTOQUELOCAL"), true,
     QStringLiteral(" Falha na atualização da trigger PMvGeral_BD_MovEestoqueLocal: ")},
  };
  return objetos;
}

QString FTextoObjetoEstoqueLocal(const QString& nome)
{
  // Registers the embedded files before the first lookup; repeating the call does no harm.
  cfgel_iniciaRecursos();
  QFile f(QStringLiteral(":/estoquelocal/") + nome.toUpper() + QStringLiteral(".sql"));
  if (!f.open(QIODevice::ReadOnly)) throw EErro(QStringLiteral("Objeto de estoque por local desconhecido: ") + nome);
  return QString::fromUtf8(f.readAll());
}

void PConfiguraEstoqueLocal(TConexaoBanco* conexao, TTextoObjetoEstoqueLocal texto)
{
  TConexaoBanco* cn = conexao ? conexao : TConexoesPrograma::get()->CnOrvalis();

  // 1. The generator, when missing; a failure here is left behind.
  try {
    PIniciaTransacaoConexao(cn, 1);
    // Committed on its own so that step 2 can name the generator. If it is still missing after an
    // ignored failure, step 2 raises the error.
    if (!cfgelExisteGenerator(cn)) cfgelExecuta(cn, QStringLiteral(" CREATE GENERATOR G_SEQUENCIA_MOVESTOQUELOCAL "));
    PConfirmaTransacaoConexao(cn, 1);
  } catch (const EErro&) {
    PCancelaTransacaoConexao(cn, 1);
  }

  // 2. Numbers already used are never handed out again.
  PIniciaTransacaoConexao(cn, 1);
  try {
    TConsulta q(cn);
    q.setParamCheck(false);
    // GEN_ID adds to the current value rather than setting it: a generator at 100 with a largest
    // sequence of 250 goes to 350. An empty table adds 0. Generators stand outside transactions,
    // so a rollback does not take the advance back.
    q.setSQL(QStringLiteral("SELECT GEN_ID(G_SEQUENCIA_MOVESTOQUELOCAL, coalesce((SELECT MAX(SEQUENCIA) FROM "
                            "MOVESTOQUELOCAL),0)) FROM PARATLM"));
    q.Open();
    PConfirmaTransacaoConexao(cn, 1);
  } catch (const EErro&) {
    PCancelaTransacaoConexao(cn, 1);
    throw;
  }

  // 3 and 4. The procedures, then the triggers, each in its own transaction.
  for (const TObjetoEstoqueLocal& o : FObjetosEstoqueLocal()) {
    QString sql = texto ? texto(o.nome) : QString();
    // The text is fetched before the transaction starts, so an unknown name throws with no
    // transaction left open.
    if (sql.isEmpty()) sql = FTextoObjetoEstoqueLocal(o.nome);
    PIniciaTransacaoConexao(cn, 1);
    try {
      cfgelExecuta(cn, sql);
      PConfirmaTransacaoConexao(cn, 1);
    } catch (const EErro& e) {
      // A rollback that fails as well is swallowed, so that the caller still gets the error that
      // stopped the installation.
      try {
        PCancelaTransacaoConexao(cn, 1);
      } catch (const EErro&) {
      }
      throw EErro(o.prefixoErro + e.mensagem());
    }
  }
}

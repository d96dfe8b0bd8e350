// Operations of the NF-e and fiscal-printer parameter DAOs beyond reading and
// writing the row.
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "params/UParamecfDao.h"
#include "params/UParanfeDao.h"

// Switches the contingency flag of one branch without loading or saving the rest of its row. False
// means that no row was changed, for instance because the branch has none; a database error
// arrives as an exception instead.
bool TParanfeDao::AtualizarContingencia(const QString& codEmpresa, bool ligada)
{
  try {
    TConsulta q(FConexao);
    q.setSQL(QStringLiteral("UPDATE PARANFE SET PARANFE.CONTINGENCIA = :CONTINGENCIA WHERE PARANFE.CODEMPRESA = :CODEMPRESA"));
    // The column holds the letters S and N, not a boolean.
    q.ParamByName(QStringLiteral("CONTINGENCIA")).setAsString(ligada ? QStringLiteral("S") : QStringLiteral("N"));
    q.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(codEmpresa);
    q.ExecSQL();
    return q.RowsAffected() > 0;
  } catch (const EErro& e) {
    // The new EErro carries the cause only as text after "Motivo:".
    throw EErro(QStringLiteral("Ocorreu um erro ao tentar atualizar os dados da Contingencia.\rMotivo: ") + e.mensagem());
  }
}

// Creates the row with the branch code alone; the other columns get whatever the table defines as
// their default.
bool TParamecfDao::Inserir(const QString& codEmpresa)
{
  try {
    TConsulta q(FConexao);
    q.setSQL(QStringLiteral("INSERT INTO PARAMECF (CODEMPRESA) VALUES (:CODEMPRESA)"));
    q.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(codEmpresa);
    q.ExecSQL();
    return q.RowsAffected() > 0;
  } catch (const EErro& e) {
    throw EErro("Ocorreu um erro ao tentar gerar os dados da " + nomeClasse() + ".\rMotivo: " + e.mensagem());
  }
}

// False means that there was no row to delete, which is not treated as an error.
bool TParamecfDao::Excluir(const QString& codEmpresa)
{
  try {
    TConsulta q(FConexao);
    q.setSQL(QStringLiteral("DELETE FROM PARAMECF WHERE CODEMPRESA = :CODEMPRESA"));
    q.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(codEmpresa);
    q.ExecSQL();
    return q.RowsAffected() > 0;
  } catch (const EErro& e) {
    throw EErro("Ocorreu um erro ao tentar apagar os dados da " + nomeClasse() + ".\rMotivo: " + e.mensagem());
  }
}

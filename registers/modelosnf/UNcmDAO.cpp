/*
 * Ties the generic DAO to table NCM and class TNcm, and tests whether the table is there and
 * filled.
 */
#include "registers/modelosnf/UNcmDAO.h"
#include "core/bd/UConsulta.h"

TNcmDAO::TNcmDAO(TConexaoBanco* conexao)
{
  FConexao = conexao;
  FTabela = QStringLiteral("NCM");
  FClasseModelo = &TNcm::classeEstatica();
}

std::unique_ptr<TNcm> TNcmDAO::buscar(const QString& condicao, const TValoresParametros& valores)
{
  return buscarComo<TNcm>(condicao, valores);
}

bool TNcmDAO::tabelaPreenchida()
{
  TConsulta q(FConexao);
  // Firebird keeps unquoted names in upper case in its catalogue, so FTabela must be upper case to
  // match.
  q.setSQL(QStringLiteral("SELECT COUNT(*) AS QTDE FROM RDB$RELATIONS "
                          "WHERE RDB$FLAGS = 1 AND RDB$RELATION_NAME = :TABELA"));
  q.ParamByName(QStringLiteral("TABELA")).setAsString(FTabela);
  q.Open();
  // Without this exit the count below would fail on a missing table.
  if (q.FieldByName(QStringLiteral("QTDE")).AsInteger() == 0) return false;
  q.Close();
  // The table name comes from this class, never from the user.
  q.setSQL(QStringLiteral("SELECT COUNT(*) AS QTDE FROM ") + FTabela);
  q.Open();
  return q.FieldByName(QStringLiteral("QTDE")).AsInteger() > 0;
}

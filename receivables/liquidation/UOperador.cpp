/*
 * Reads one operator row by user name and copies it into a new TOperador, trimming the text
 * columns so that callers can compare them directly.
 */
#include "receivables/liquidation/UOperador.h"
#include "core/bd/UConsulta.h"

QString TOperadorDAO::FSql()
{
  return QStringLiteral("SELECT OPERADOR.CODOPERADOR, OPERADOR.USUARIO, OPERADOR.NOME, OPERADOR.ATIVO, "
                        "OPERADOR.CODCLIENTE FROM OPERADOR");
}

std::unique_ptr<TOperador> TOperadorDAO::BuscarPorUsuario(const QString& usuario)
{
  TConsulta q(FConexao);
  q.setSQL(FSql() + QStringLiteral(" WHERE USUARIO = :PUSUARIO "));
  q.ParamByName(QStringLiteral("PUSUARIO")).setAsString(usuario);
  q.Open();
  // Null is the normal answer for a user who is not an operator, so callers must test it before
  // use.
  if (q.IsEmpty()) return nullptr;
  auto o = std::make_unique<TOperador>();
  const TCampo& cod = q.FieldByName(QStringLiteral("CODOPERADOR"));
  // A NULL code becomes 0, the same value a new TOperador starts with.
  o->setCodOperador(cod.IsNull() ? 0 : cod.AsInteger());
  o->setUsuario(q.FieldByName(QStringLiteral("USUARIO")).AsString().trimmed());
  o->setNome(q.FieldByName(QStringLiteral("NOME")).AsString().trimmed());
  o->setAtivo(q.FieldByName(QStringLiteral("ATIVO")).AsString().trimmed());
  o->setCodCliente(q.FieldByName(QStringLiteral("CODCLIENTE")).AsString().trimmed());
  return o;
}

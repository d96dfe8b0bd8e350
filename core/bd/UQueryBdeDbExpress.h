#pragma once
// Runs the same SQL over either kind of connection the program has (the
// classic windows' database or a newer SQL connection), so that shared helper
// code works for both. It never starts or ends transactions: statements run in
// whatever transaction the connection has.
#include "core/bd/UConsulta.h"

class QObject;

class TQueryBdeDbExpress {
public:
  // Throws "Objeto de conexão não informado" / "Objeto de conexão inválido".
  explicit TQueryBdeDbExpress(QObject* conexao);
  ~TQueryBdeDbExpress();

  TLinhasSQL& SQL() { return m_consulta.SQL(); }
  TParametros& Params() { return m_consulta.Params(); }
  TParametro& ParamByName(const QString& nome) { return m_consulta.ParamByName(nome); }
  void Open() { m_consulta.Open(); }
  void ExecSQL() { m_consulta.ExecSQL(); }
  bool IsEmpty() const { return m_consulta.IsEmpty(); }
  TCampo& FieldByName(const QString& nome) { return m_consulta.FieldByName(nome); }
  void First() { m_consulta.First(); }
  void Next() { m_consulta.Next(); }
  bool Eof() const { return m_consulta.Eof(); }
  void Close() { m_consulta.Close(); }
  TConsulta& consulta() { return m_consulta; }

private:
  TConsulta m_consulta;
};

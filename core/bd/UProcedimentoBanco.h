#pragma once
// A stored procedure of the database held as a component: its name, the
// connection it runs on and its parameters (inputs, then outputs). Callers
// set the inputs, run it, and read the outputs, which a run that returns a
// row fills; engine errors reach the caller unchanged.
#include "core/bd/UConsulta.h"
#include <QString>
#include <QStringList>

class TConexaoBanco;

class TProcedimentoBanco {
public:
  TProcedimentoBanco(TConexaoBanco* conexao, QString nome, QStringList entradas = {}, QStringList saidas = {});

  const QString& StoredProcName() const { return m_nome; }
  TConexaoBanco* conexao() const { return m_conexao; }
  const QStringList& entradas() const { return m_entradas; }
  const QStringList& saidas() const { return m_saidas; }
  // Declares the parameters anew (for procedures whose components declare none).
  void PDefineParametros(const QStringList& entradas, const QStringList& saidas);

  // An input or output parameter by name (ignoring case); throws for an unknown name.
  TParametro& ParamByName(const QString& nome) const;

  // "EXECUTE PROCEDURE <name>" with the inputs in their order, bound as
  // parameters. With outputs declared, their values come from the row returned.
  void ExecProc();

private:
  TConexaoBanco* m_conexao;
  QString m_nome;
  QStringList m_entradas, m_saidas;
  QString m_sql; // the EXECUTE PROCEDURE text of the inputs declared
  TParametros m_params;
  std::unique_ptr<TConsulta> m_consulta; // the statement of m_sql, once run
};

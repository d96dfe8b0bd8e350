#pragma once
// The main window's named connections to the database, each its own
// attachment with its own transaction:
//  - DbOrvalis: the classic windows' database (datasets, statements, audit rows);
//  - CnOrvalis: the SQL connection most helper routines receive;
//  - CnOrvalisLocal: its twin, configurable apart.
// A row written in a transaction on one of them is seen by the others only
// after its commit. The main window configures and owns them for the run.
#include <QString>

class TConexaoBanco;
struct TConfiguracaoConexao;

class TConexoesPrograma {
public:
  static TConexoesPrograma* get();

  TConexaoBanco* DbOrvalis() const { return m_dbOrvalis; }
  TConexaoBanco* CnOrvalis() const { return m_cnOrvalis; }
  TConexaoBanco* CnOrvalisLocal() const { return m_cnOrvalisLocal; }

  // Points the three connections at one database (disconnecting them first).
  void configurar(const TConfiguracaoConexao& cfg);
  void desconectarTodas();

private:
  TConexoesPrograma();
  TConexaoBanco* m_dbOrvalis;
  TConexaoBanco* m_cnOrvalis;
  TConexaoBanco* m_cnOrvalisLocal;
};

#pragma once
// The parameters of the database's stored procedures as the catalogue
// defines them, read once per attachment of a connection and kept while it
// lasts: a procedure run for every movement of a posting costs one catalogue
// reading per connection instead of one per movement. What a connection
// read is forgotten when its attachment is closed or lost, and when DDL of
// this process (a database update changing procedures) begins or ends in a
// transaction, on any connection: the next ask reads the catalogue again.
#include <QString>
#include <memory>
#include <vector>

class TConexaoBanco;

// One parameter as RDB$PROCEDURE_PARAMETERS and RDB$FIELDS give it.
struct TParametroDefinido {
  QString nome;       // trimmed
  int tipoCampo = 0;  // RDB$FIELD_TYPE (0 when the domain is not found)
  bool saida = false; // output parameter
};
using TParametrosDefinidos = std::vector<TParametroDefinido>;

class TDefinicaoProcedimentos {
public:
  // The parameters of the procedure `nome` (case and blanks around it
  // ignored), inputs first, each kind in its declared order; none for a
  // procedure without parameters or not in the database. The reading runs
  // on the connection, in its open transaction when it has one; its failure
  // passes on unchanged and nothing is kept.
  static std::shared_ptr<const TParametrosDefinidos> FParametros(TConexaoBanco* conexao, const QString& nome);

  // Forgets what was read through the connection: its attachment is gone.
  static void PEsquece(const TConexaoBanco* conexao) noexcept;
  // Forgets what every connection read: each one reads the catalogue again
  // on its next ask, as a fresh attachment does.
  static void PEsqueceTudo() noexcept;
};

#pragma once
// Reads CADUSUA on a connection it does not own; every operation runs a query
// of its own. Apart from the customer-list permission it never writes.
#include "core/bd/UGenericDAO.h"
#include <QString>
#include <memory>

class TCadusua;
class TColCadusua;

class TCadusuaDao : public TGenericDAO {
public:
  explicit TCadusuaDao(TConexaoBanco* conexao);

  // The user of a login; none when no user has it. Database errors pass unchanged.
  std::unique_ptr<TCadusua> BuscaUsuario(const QString& usuario);
  // Every user (only the active ones with somenteAtivos) ordered by the
  // expression ("USUARIO" when empty); ADMIN left out unless incluiAdmin.
  // None when the result is empty.
  std::unique_ptr<TColCadusua> ListaUsuarios(const QString& ordem, bool incluiAdmin, bool somenteAtivos);
  QString MontaSqlLista(const QString& ordem, bool somenteAtivos) const;

  // Set PERMISSAOLISTACLIENTES to 1 or 0 for the user; true. A failure raises
  // "Ocorreu um erro ao tentar apagar os dados da TCadusuaDao.\rMotivo: " + cause.
  bool ConcedePermissaoListaClientes(const QString& usuario);
  bool RetiraPermissaoListaClientes(const QString& usuario);
  // Nobody singled out (no row with 1): everyone may see the customer list;
  // otherwise only users whose value is neither 0 nor null.
  bool PossuiPermissaoListaClientes(const QString& usuario);

  // A row of a CADUSUA query as a new user. The list read always reads the
  // columns of rule Lista; the one-user read only when the result has them.
  static std::unique_ptr<TCadusua> FMapeiaUsuario(const TConsulta& consulta, bool leituraLista);

protected:
  // Rows read through the generic lookups map as the one-user read does.
  std::unique_ptr<TObjeto> criarObjeto(const TConsulta& consulta) override;

private:
  bool gravaPermissaoListaClientes(const QString& usuario, int valor);
};

#pragma once
// The users as the rest of the program asks for them, on the shared
// connection. Holds no data; every operation uses a DAO of its own.
#include <QDate>
#include <QString>
#include <memory>

class TCadusua;
class TColCadusua;

class TUsuarioBO {
public:
  static TUsuarioBO* getInstancia();
  static TUsuarioBO* get() { return getInstancia(); }

  // The user of a login; none when no user has it.
  // Failure: "Falha ao buscar dados do usuário \"<user>\".\r" + cause.
  std::unique_ptr<TCadusua> BuscaUsuario(const QString& usuario);
  // See TCadusuaDao::ListaUsuarios. Failure: "Falha ao buscar dados de todos os usuários.\r" + cause.
  std::unique_ptr<TColCadusua> ListaUsuarios(const QString& ordem, bool incluiAdmin, bool somenteAtivos);
  // The user's PesqClienteCPFCNPJ; false for an unknown user.
  bool PermitePesqClienteCPFCNPJ(const QString& usuario);
  bool ConcedePermissaoListaClientes(const QString& usuario);
  bool RetiraPermissaoListaClientes(const QString& usuario);
  bool PossuiPermissaoListaClientes(const QString& usuario);
  // Shift code of the user's cash opening still open on that date; empty when none.
  QString BuscaTurnoAberto(const QString& codEmpresa, const QString& usuario, int aberturaEcf, const QDate& dataAbertura);

private:
  TUsuarioBO() = default;
};

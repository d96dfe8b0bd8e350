#pragma once
// What a user may open in a module, read once from the database: the
// total-access marks (users ADMIN and MESTRE, CADUSUA.ALFA "97386", the
// module's ACESSOMODULO.TIPOACESSO 1) and the user's ACESSOS rows of the
// module. The login works the level of every menu item out of it.
#include "core/acesso/UAlfaAcesso.h"
#include <QHash>
#include <QString>

class TConexaoBanco;

// ACESSOMODULO.TIPOACESSO of the user in the module; 0 without a row.
int FTipoAcessoModulo(TConexaoBanco* conexao, const QString& usuario, const QString& sistema);
// True when the branch sells through the checkout program (FILIAIS.UTILIZAORVALISCHECKOUT = 1);
// false for a database without the column.
bool FUsaCheckout(TConexaoBanco* conexao, const QString& codEmpresa);

class TAcessosUsuario {
public:
  TAcessosUsuario() = default;
  // Reads the user's marks and rows; database errors reach the caller.
  static TAcessosUsuario FCarrega(TConexaoBanco* conexao, const QString& usuario, const QString& sistema);

  // ADMIN or MESTRE (exactly as typed), ALFA "97386", or module access kind 1.
  bool acessoTotal() const { return m_usuarioMestre || m_alfaTotal || m_tipoAcessoModulo == 1; }
  bool usuarioMestre() const { return m_usuarioMestre; }
  const QString& usuario() const { return m_usuario; }
  int tipoAcessoModulo() const { return m_tipoAcessoModulo; }

  // Level of a menu item by its component name: "3" with total access;
  // otherwise the first character of NIVELACESS of the user's ACESSOS row of
  // the module whose OPCAOMENU equals the name in capitals (an item
  // "PREVENDA" without a row takes the row of "DAV"); empty when there is no
  // row (no level).
  QString FNivelItem(const QString& nomeItem) const;

private:
  QString m_usuario;
  bool m_usuarioMestre = false;
  bool m_alfaTotal = false;
  int m_tipoAcessoModulo = 0;
  QHash<QString, QString> m_niveis; // OPCAOMENU as stored -> NIVELACESS
};

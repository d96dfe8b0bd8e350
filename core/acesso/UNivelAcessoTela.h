#pragma once
// The logged user's access level on a screen, read from the in-memory access
// table (UTabelaAcessos), the direct lookup of a level in ACESSOS, the
// manager test and the SQL filter of the operation types a user may use.
// Levels: "3" every operation, "2" include and change, "1" consult only,
// "0" no access. The users "ADMIN" and "MESTRE" (exactly, in capitals) stand
// above the table: level 3, or 1 in offline mode.
#include <QString>

class QWidget;
class TConexaoBanco;

// Level of the logged user (UsuarioAtual) on a form. With no form, the
// active MDI child, else the active window, else "0". A form at level "0"
// that is an MDI child gets every push button it owns disabled.
QString FNivelAcessoTela(QWidget* form = nullptr);
// The same rule for a screen key (no buttons are touched).
QString FNivelAcessoTela(const QString& nomeTela);
// The window whose level FNivelAcessoTela() reads when given none: the active
// MDI child, else the active window; null when there is neither.
QWidget* FJanelaNivelAcesso();

// True when CADUSUA.GERENTE of the user is "S", or the user is ADMIN or MESTRE.
bool FUsuarioGerente(TConexaoBanco* conexao, const QString& usuario);

// The condition that limits CDOPERC to the logged user's operation types:
// empty when the user has no row in CDOPERC_CADUSUA, otherwise
// " And CdOperC.CodOper In ('001','002')". Callers append it to a query on CDOPERC.
QString FFiltroOperacoesUsuario(TConexaoBanco* conexao);

// Registers FNivelAcessoTela as the access level the shared windows ask for
// (TServicosJanelas::setNivelAcesso). PCriaTabelaAcessos does it.
void PRegistraNivelAcessoTela();

// Class function of TFuncoes: the level of any user on a menu key read from
// ACESSOS (3 for ADMIN and MESTRE; 0 without a row), for windows that test a
// user other than the logged one.
class TFuncoesAcesso {
public:
  TFuncoesAcesso() = delete;
  static int FNivelAcesso(TConexaoBanco* conexao, const QString& usuario, const QString& opcaoMenu);
};

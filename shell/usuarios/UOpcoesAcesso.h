#pragma once
// The rights grid of the users register as data: one row per leaf of the
// main menu with the level a user has on it, and the printed access list.
#include "shell/usuarios/UGravacaoUsuario.h"
#include <QList>
#include <QString>

class QObject;
class TConexaoBanco;
class TPrintFast;

namespace usuarios {

// Walks the menu from `raiz` (the menu bar): separators, "S&air", items of
// tag -1 or hint "DAV" are left out; a leaf gives a row whose path is the
// captions without "&" joined by " ->" and whose option is the item's name in
// capitals. Its level is the user's ACESSOS row of the module ("" without one,
// or with a level other than 1..3); every row gets "3" for "Total ao Módulo".
QList<TAcessoOpcao> FOpcoesMenu(const QObject* raiz, TConexaoBanco* conexao, const QString& sistema, const QString& usuario,
                                int tipoAcesso);

// Prints every ACESSOS row as "Relatório de Usuários" on the configured engine
// (the print key is the window's); false when the printer could not be opened.
bool PImprimeAcessos(TPrintFast* motor, TConexaoBanco* conexao, const QString& chaveImpressao);

} // namespace usuarios

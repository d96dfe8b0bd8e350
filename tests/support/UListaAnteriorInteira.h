#pragma once
// The older list of update steps taken whole: whether this version carries
// every entry, what a database lacks of it, and a database taken back to the
// base step and brought through the whole list again.
#include <QString>
#include <QStringList>

class TConexaoBanco;

namespace teste {

// Whether every entry of the older list that runs has a body in this version.
bool listaAnteriorInteira();
// The entries of the older list that apply everywhere and are not recorded in
// the database's SCRIPTS.
QStringList entradasNaoGravadas(TConexaoBanco* conexao);
// Forgets every step the database of that file recorded but the base one
// and runs the whole update on it again, on an attachment of its own: the older list from its first entry,
// then the newer one. The reports of the run are returned ("title |
// detail"); empty when nothing failed.
QStringList percorreListaInteira(const QString& caminhoBanco);

} // namespace teste

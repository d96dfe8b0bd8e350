#pragma once
// "Relatorio Vendedor": the salespeople in code order, two lines each and an
// empty one, 160 columns, on the text print engine. The route limits the
// rows to the salespeople with it in any of their ten route columns; it is
// compared as a bound value, never written into the statement.
#include <QString>

class TConexaoBanco;
class TPrintFast;

namespace vendedor {

// Sets the header and the page width, prepares the printer under the key
// "FCdVende" and prints. False, with nothing printed, when the printer
// could not be opened (the engine has shown why).
bool FImprimeListaVendedores(TPrintFast* motor, TConexaoBanco* conexao, const QString& rota, bool desativados);

} // namespace vendedor

#pragma once
// Rules of the carrier register that need no window: the characters that
// would break the XML files generated from a carrier, the e-mail syntax, the
// states that have a registration rule, the code of a new carrier and the
// check that a carrier is not in use before it is deleted.
#include <QString>
#include <QStringList>

class TConexaoBanco;

namespace transportadora {

inline constexpr int kLarguraCodigo = 4;

// The warning for the characters of the text refused in XML files (tab,
// vertical tab, double quote, apostrophe, "<" and ">"), naming the field;
// empty when the text holds none.
QString FMensagemCaracteresXml(const QString& texto, const QString& rotulo);

// The e-mail syntax of the carrier register; an empty text is accepted.
bool FEmailValido(const QString& email);

// The 27 states with a registration rule, in the register's order.
const QStringList& FEstadosInscricao();

// The code after the last one ("" for an empty table: "0001"), four digits.
// EErro when the last code is not a number, and when it is already 9999: the
// register never wraps round to "0000".
QString FProximoCodigo(const QString& ultimo);

// The tables whose rows point to a carrier (CODTRANSPT), in the order they are looked at.
const QStringList& FTabelasMovimento();

// Why the carrier cannot be deleted: a customer that uses it, or a movement
// in any of the movement tables present in the database; empty when it is
// free. Tables or columns this database lacks hold nothing. A database error
// comes back as EErro naming the carrier.
QString FMotivoEmUso(TConexaoBanco* conexao, const QString& codigo);

} // namespace transportadora

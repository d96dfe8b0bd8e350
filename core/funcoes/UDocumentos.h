#pragma once
// Brazilian document numbers and fiscal codes: CPF and CNPJ check digits,
// state registrations (inscrição estadual) of the 27 federative units, phone
// numbers in display form and return CFOPs. The validators never throw: a
// failure inside them is a "false".
#include <QString>

// CNPJ when the kind is exactly "J", CPF otherwise; digits only, no punctuation.
bool FValidaCpfCnpj(const QString& numero, const QString& tipoPessoa);
// Modulo-11 check digit (weights 2 to 9 from the right) as one character;
// EConversao for a character that is not a digit.
QString FDigitoModulo11(const QString& digitos);
// "ISENTO" is valid, an empty number is not, a state outside the 27 accepts anything.
bool FValidaInscricaoEstadual(const QString& numero, const QString& estado);
// "(11)3333-4444", "(11)93333-4444", "3333-4444"; 0800, 0500 and 0300
// numbers as bare digits.
QString FFormataTelefone(const QString& texto);
// True when the code is one of the return CFOPs.
bool FCfopDevolucao(const QString& cfop);

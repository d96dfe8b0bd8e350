#pragma once
// Reversible scramblers that keep credentials out of plain sight where they
// are stored. Neither is encryption.
//  - password code: three decimal digits per character, last character first
//    (user passwords, supervisor passwords, e-mail account in ConfigMail.ini);
//  - credential code: two base-36 digits per character under a fixed key
//    (database user and password of the configuration files, default sender
//    password of the e-mail parameters).
#include <QString>

QString FCodificaSenha(const QString& texto, int n);
// Throws EConversao when a group of digits is not a number.
QString FDecodificaSenha(const QString& digitos, int n);

QString FCodificaCredencial(const QString& texto, int largura);
QString FDecodificaCredencial(const QString& codigo);

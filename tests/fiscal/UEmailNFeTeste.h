#pragma once
// The e-mail settings file of the NF-e mail tests: the local SMTP server on
// 127.0.0.1, authenticated under TLS with the user and password given.
#include <QString>

namespace teste {
void gravarConfigEmailNFe(const QString& usuario, const QString& senha);
} // namespace teste

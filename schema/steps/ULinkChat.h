#pragma once
// The link of the maker's support chat kept in PARAFAT.LINKCHATZIV, written
// by several steps of the older list with the same link.
#include <QString>

class TUtilsAtualizaBD;

// The chat's address: over TLS, its host from the settings of the services,
// the user's and the company's names left as the placeholders $nome and
// $empresa for the program to fill.
QString FLinkChat();
// Writes the link into every PARAFAT row (bound), in a transaction of its
// own. A failure is rolled back and shown to the user; false then, and the
// calling step goes on.
bool PAtualizaLinkChat(TUtilsAtualizaBD& m, const QString& link);

#pragma once
// The address of the support chat kept in PARAFAT.LINKCHATZIV. The host is a
// setting of the installation (ORVALIS_CHAT_SUPORTE_HOST), always reached
// over https; the program carries no address of its own. "$nome" and
// "$empresa" stay in the stored text: the chat window fills them in.
#include <QString>

class TUtilsAtualizaBD;

// The link the update steps write; empty while no host is set.
QString FLinkChatSuporte();
// Writes the link into every PARAFAT row in a transaction of its own. A
// failure is shown in an error box, rolled back, and answered with false.
bool PAtualizaLinkChat(TUtilsAtualizaBD& m, const QString& link);
// What the steps call: the link of the setting, written only when there is one.
void PAtualizaLinkChatConfigurado(TUtilsAtualizaBD& m);

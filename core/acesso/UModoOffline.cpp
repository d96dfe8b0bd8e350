/*
 * Keeps the switch in a file-local variable that changes through PDefineModoOffline alone;
 * FNivelAcessoTela consults it anew on each call.
 */
#include "core/acesso/UModoOffline.h"

namespace {
bool g_modoOffline = false;
}

bool FModoOffline() { return g_modoOffline; }
void PDefineModoOffline(bool ligado) { g_modoOffline = ligado; }

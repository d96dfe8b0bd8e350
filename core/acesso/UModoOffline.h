#pragma once
// The process-wide offline-mode switch: the login turns it on when the
// program works apart from the server database; the access levels are then
// lowered to consultation. Off at start.
bool FModoOffline();
void PDefineModoOffline(bool ligado);

/*
 * Holds the shared pointer, which QPointer clears when the window is destroyed.
 */
#include "core/email/UProgressoNFSE.h"

QPointer<QWidget> FrmProgressoNFSE;

#pragma once
// The program-wide reference to the progress window of the NFS-e sending,
// set by that sending while its window is open. The e-mail window hides the
// window while the user's mail program has the message.
#include <QPointer>
#include <QWidget>

extern QPointer<QWidget> FrmProgressoNFSE;

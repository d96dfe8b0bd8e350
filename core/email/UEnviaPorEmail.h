#pragma once
// Fills the shared e-mail window and sends in one call (listings, letters).
// With the SMTP option and no server configured the window is shown for the
// user to configure it and nothing is sent. With `libera` the window is
// closed and released afterwards.
#include <QString>

bool FEnviaPorEmail(const QString& destinatario, const QString& assunto, const QString& mensagem, bool libera,
                    const QString& anexo = {});

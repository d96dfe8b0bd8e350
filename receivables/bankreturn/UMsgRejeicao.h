#pragma once
// The meaning of a bank's rejection reason: the reason codes of a rejected
// title (one or more two-character codes, as the return gives them) and the
// bank code (four digits) give "<code> -- <text>", the text from the bank's
// table of rejection reasons, or the default text when the bank has no table
// or the code is not in it. Only the first code is looked up.
#include <QString>

QString FMsgRejeicao(const QString& motivos, const QString& codBanco);

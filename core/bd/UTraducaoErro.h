#pragma once
// Turns the text of a database error into a message that tells the user what
// happened and what to do.
#include <QString>
#include <exception>

QString FTraduzErroBanco(const QString& textoErro);
QString FTraduzErroBanco(const std::exception& erro);

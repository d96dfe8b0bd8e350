#pragma once
// Turns the text of a database error into a message that tells the user what
// happened and what to do.
#include <QString>
#include <QStringList>
#include <exception>

QString FTraduzErroBanco(const QString& textoErro);
QString FTraduzErroBanco(const std::exception& erro);

// The first character of the texts that the database's character set
// (WIN1252) cannot hold, as a user message; empty when every one fits.
QString FMensagemCaractereNaoGravavel(const QStringList& textos);

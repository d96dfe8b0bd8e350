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

// True for a path that reaches a database server ("host:/caminho",
// "host/porta:/caminho"); a plain path opens the file with the embedded engine.
bool FCaminhoNoServidor(const QString& caminho);

// The message for a failure to open the database at caminho: the server's
// answers (refused user or password, server not reachable, no such database
// on it) named for what they are; anything else as FTraduzErroBanco.
QString FTraduzErroConexao(const QString& caminho, const std::exception& erro);

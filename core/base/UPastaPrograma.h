#pragma once
// The program folder: where the configuration files and the "log" folder
// live. It is the executable's folder unless ORVALIS_PASTA names another.
// File names in it are matched ignoring case, as they were on Windows.
#include <QString>

// The folder, with a trailing "/".
QString FPastaPrograma();
// Full path of the entry of `pasta` whose name equals `nome` ignoring case;
// when there is none, pasta + nome.
QString FLocalizaArquivo(const QString& pasta, const QString& nome);
bool FArquivoExisteNaPasta(const QString& pasta, const QString& nome);
// Process environment variable (empty when unset).
QString FVariavelAmbiente(const char* nome);

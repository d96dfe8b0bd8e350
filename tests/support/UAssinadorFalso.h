#pragma once
// A scripted stand-in for the NF-e tool in a program folder of the test's
// own: a small shell program named as the tool that records its arguments
// and its settings file, then, by the answer given, copies a fixture answer
// to the return file (the last argument), prints "Erro Fatal" and a reason,
// or hangs. Signing goes through the real tool (see assinadorReal).
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace teste {

enum class TRespostaAssinador { Arquivo, ErroFatal, Trava };

// Writes the program "ZIV_Assinatura_NF-e.exe" into `pastaPrograma`. With
// Arquivo the return file receives `conteudo`; with ErroFatal the output is
// "Erro Fatal" and `conteudo` as the reason line. Each run leaves
// "argumentos.txt" (one argument a line) and "ini_lido.txt" (the settings
// file as it found it) in the program folder.
void instalaAssinadorFalso(const QString& pastaPrograma, TRespostaAssinador resposta, const QByteArray& conteudo = {});

// The same tool answering by its command word: the return file (the last
// argument) receives the answer given for that word; a word without one
// prints "Erro Fatal" and "sem resposta". "enviocompleto" writes its answer to
// "retorno_a3.txt" of the XML folder named in the settings file, and the
// answer given for "RetStatus" to "RetStatus<number>.xml" there. Each run also appends its command
// word to "comandos.txt".
void instalaAssinadorPorComando(const QString& pastaPrograma, const QList<QPair<QString, QByteArray>>& respostas);

} // namespace teste

#pragma once
// Helper-module routines that talk to the operating system or show simple
// messages: the internet test with its warning, running programs by name,
// the programs this program starts (and may end), a message box by kind and
// the training-video link of a screen. The workstation's name is
// TFuncoes::FNomeComputador (host name, at most 15 characters) and the font
// style text of the print settings is FEstiloFonteTexto (reporting).
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

class TConexaoBanco;

// True with a working network connection; otherwise false, after the
// warning "Não foi encontrada conexão com a internet!..." when `avisar`.
bool FVerificaInternet(bool avisar);

// How many running processes have that executable name, ignoring case,
// compared with the bare file name or the whole path.
int FQtdProcessosExecutando(const QString& programa);

// Starts a program as a child of this one and keeps it in the list of the
// programs it started; its process id, or 0 when it could not start.
qint64 FIniciaProcesso(const QString& programa, const QStringList& argumentos = {}, const QString& pasta = {});
// Ends every still running program of that list whose executable file name
// equals the given one exactly (case counts). Processes this program did not
// start are never touched. A failure shows "Falha ao encerrar o processo !"
// and the walk goes on.
void PEncerraProcesso(const QString& programa);

// A box with an OK button: 0 a warning, 1 an error, 2 and 3 information;
// any other kind shows nothing.
void PMostraMensagem(const QString& texto, int tipo);

// URL_VIDEO of VIDEOS_TREINAMENTO for the screen; empty when it has none.
QString FUrlVideoTreinamento(TConexaoBanco* conexao, const QString& nomeTela);
// Opens the screen's training video through the desktop's URL handler, only
// when the link is an http or https address; true when it was handed over.
bool FAbreVideoTreinamento(TConexaoBanco* conexao, const QString& nomeTela);
// Replaces the desktop's URL handler (tests); an empty function restores it.
void PDefineAbridorUrl(std::function<bool(const QUrl&)> abridor);

#pragma once
// The checks every return reader runs before its first title: the file
// still there and not processed before, its record length, its bank, and
// the collection parameters (PARAMREM) and bank account (CONTAS) of the
// account or agreement it names.
#include "receivables/bankreturn/ULeitoresRetorno.h"
#include <QString>

// The mark a finished run puts in front of a file's first line.
inline const QString kMarcaArquivoProcessado = QStringLiteral("ARQUIVO JA PROCESSADO  ");
// The refusal of a file whose header names another bank than the one chosen.
inline const QString kMsgArquivoOutroBanco =
  QStringLiteral("Atenção. O arquivo indicado não corresponde a um arquivo de retorno do banco selecionado.");

// The first record's length: 400 or 240; 0 after a message (file gone,
// processed before, another length: the trimmed one is shown).
int FTamanhoRegistroRetorno(TContextoRetorno& ctx);
// True when the file's second record starts with "7"; false for a file of
// a single line.
bool FDetalheTipo7(const TArquivoRetorno& arquivo);
// True when the file can be read as records of `tamanhoEsperado` (240 or
// 400) characters; false after a message.
bool FAbreArquivoRetorno(TContextoRetorno& ctx, int tamanhoEsperado);
// True when the header just read (the title's CodBancoArquivo,
// AgenciaArquivo and ContaConvenio) is of the bank chosen and its account is
// in the collection parameters of the branch and in its bank accounts; fills
// EmpresaConta, NumeroConta, AgenciaConta and their tariff copies. False
// after a message. Runs on the run's transaction.
bool FValidaContaConvenio(TContextoRetorno& ctx);

// An amount or date field of a return record: its columns (1-based,
// inclusive; none when `inicio` is 0) and its name for messages.
struct TCampoNumericoRetorno {
  int inicio = 0, fim = 0;
  const char* nome = "";
  bool data = false;
};
// Amounts and dates of a record are digits only (or blank): any other
// character refuses the whole file, before its first title is posted,
// raising ERetornoBancario with a message that names the line (`indice`
// counted from 0, shown from 1), the field and what it holds.
void PConfereCampoRetorno(const QString& registro, int indice, const TCampoNumericoRetorno& campo);

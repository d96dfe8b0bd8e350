#pragma once
// The archive database settings step of the archive module (entry 52):
// where the archive database is and how to log into it (PARAMORTO), and the
// tables that take part with how their rows are chosen (TABELASARQMORTO).
#include <QList>
#include <QString>
#include "schema/steps/URegistroPassos.h"

class TAtualizaBaseDados;

// One table of the archive: "P" parameters, "C" registers, "M" movements
// chosen by their date column (and a condition), "L" rows that follow those
// of another table, column by column (a number stands for a constant).
struct TTabelaArquivoMorto {
  int id;
  const char* tipo;
  const char* tabela;
  const char* campoData;
  const char* condicao;
  const char* chave;
  const char* tabelaChave;
  const char* chaveTabelaChave;
};

// The standard list, in the order it is written.
const QList<TTabelaArquivoMorto>& FTabelasArquivoMorto();

void PAtualizaGeracaoArquivoMorto(TAtualizaBaseDados& m, const QString& nome, bool grava);

// Registers the step by its entry position.
void PRegistraPassosArquivoMorto(TRegistroPassosAnteriores& r);

#pragma once
// The report tool's tables (entry 72 of the older list, "ATUALIZANDO TABELAS
// RELATORIOS"): the 24 GREL tables with their primary keys, then the
// report-design dictionary in five named parts, each recorded in SCRIPTS on
// its own: the automatic lookup fields, the ready-made filters, the
// automatic relations, the field captions and the table captions.
//
// The rows are kept as data in the program's resources (one tab-separated
// file per table, its first line the column names, \N for no value) and
// written with bound values, so captions and conditions are stored exactly
// as kept, double quotes included. A part inserts only the rows whose key
// is missing, each committed on its own, so a run cut short is completed by
// the next one; a row whose key the table holds already is left as it is.
// A row that cannot be written is reported and shown ("Erro :"); the rows
// before it stay, and its part, with the step, stays pending.
#include <QList>
#include <QString>
#include <QStringList>

class TAtualizaBaseDados;
class TUtilsAtualizaBD;

// The five parts: each shows its name, writes its table's rows and records
// its name (when `grava` says so); a failure is shown as "Erro :" with the
// cause.
void PPreencheAutoCampos(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PPreencheAutoFiltros(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PPreencheAutoRelacao(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PPreencheCampos(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PPreencheTabelas(TAtualizaBaseDados& m, const QString& nome, bool grava);

struct TParteDicionarioRelatorios {
  const char* nome;   // as SCRIPTS records it
  const char* tabela; // the table it fills
  void (*rotina)(TAtualizaBaseDados&, const QString&, bool);
};

// The five parts, in the order they run.
const QList<TParteDicionarioRelatorios>& FPartesDicionarioRelatorios();

// The rows kept for one of the five tables: the column names, then each row
// (a null QString for no value).
struct TLinhasDicionarioRelatorios {
  QStringList colunas;
  int colunasChave = 0; // the first columns form the table's key
  QList<QStringList> linhas;
};
TLinhasDicionarioRelatorios FLinhasDicionarioRelatorios(const QString& tabela);

// Inserts the kept rows of `tabela` whose key is missing, in their order,
// each committed on its own; returns how many it wrote. A row that cannot be
// written is reported ("fbAtualizaDados/INSERT TAB:" and the table) and
// raises EErro; the rows after it are not written.
int FPreencheDicionarioRelatorios(TUtilsAtualizaBD& m, const QString& tabela);

// The step.
void PAtualizaTabelasRelatorios(TAtualizaBaseDados& m, const QString& nome, bool grava);

#pragma once
// The SPED layout versions (VERSAO_LEIAUTE_SPED): a new layout of a file type
// opened from a date, the previous one of the same type closed on that day.
// Runs at every update (it is not gated by SCRIPTS): a layout that is already
// there is left as it stands, also the end date of the one before it.
#include <QDate>

class TUtilsAtualizaBD;

// tipoArquivo: 0 fiscal file, 1 accounting file, 2 PIS/COFINS file. With
// `fechaAnterior`, layout leiaute - 1 of the type (when above 0) ends on
// `dataInicial`. A failure is reported ("Atualiza Versao Leiaute Sped") and
// the update goes on.
void PIncluiVersaoLeiauteSped(TUtilsAtualizaBD& motor, int tipoArquivo, int leiaute, const QDate& dataInicial,
                              const QDate& dataFinal, bool fechaAnterior);

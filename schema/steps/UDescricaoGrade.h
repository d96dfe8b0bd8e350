#pragma once
// The selectable procedure PDESCRICAOGRADE(PCODPROD, PCODGRADE) returning
// DESCRICAOGRADE: empty for a product without grade (kind 0) or the grade
// "0000"; the GRADE description for kinds 1 and 2; otherwise the two
// subgrade descriptions of the code's halves (first half of division 1,
// second of division 2) joined by " - "; "GRADE NAO
// LOCALIZADA" when nothing is found. Every update creates or alters it.
#include <QString>

class TUtilsAtualizaBD;

// The CREATE OR ALTER text, shared by every-run routine and the named step.
QString FTextoProcedurePDescricaoGrade();

void PCriaProcedurePDescricaoGrade(TUtilsAtualizaBD& motor, const QString& nome, bool grava);

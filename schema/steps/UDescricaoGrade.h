#pragma once
// The selectable procedure PDESCRICAOGRADE(PCODPROD, PCODGRADE) returning
// DESCRICAOGRADE: empty for a product without grade (kind 0) or the grade
// "0000"; the GRADE description for kinds 1 and 2; otherwise the two
// subgrade descriptions of the code's halves joined by " - "; "GRADE NAO
// LOCALIZADA" when nothing is found. Every update creates or alters it.
#include <QString>

class TUtilsAtualizaBD;

void PCriaProcedurePDescricaoGrade(TUtilsAtualizaBD& motor, const QString& nome, bool grava);

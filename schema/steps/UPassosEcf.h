#pragma once
// The point-of-sale steps at the head of the older list (entries 1 to 26),
// the bank steps 11.05a and 11.06a (entries 79 and 80) and two routines of
// step 11.07a. Each step receives the engine, its name and the record flag;
// the list records it when every action ran.
#include <QString>
#include "schema/steps/URegistroPassos.h"

class TAtualizaBaseDados;
class TUtilsAtualizaBD;

using TRotinaPassoAnterior = void (*)(TAtualizaBaseDados&, const QString&, bool);

void PAtualizaECF911c(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PAtualizaECF912c(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PAtualizaECF1003a(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PAtualizaECF1004e(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PAtualizaECF1006b(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PAtualizaECF1007a(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PAtualizaECF1008a(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PAtualizaECF1010b(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PAtualizaECF1102a(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PAtualizaECF1104a(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PAtualizaECF1105a(TAtualizaBaseDados& m, const QString& nome, bool grava);
void pAtualizaScriptecf1106(TAtualizaBaseDados& m, const QString& nome, bool grava);
void pAtualizaScriptecf1107(TAtualizaBaseDados& m, const QString& nome, bool grava);
void pAtualizaScriptecf1108(TAtualizaBaseDados& m, const QString& nome, bool grava);
void pAtualizaScriptecf1109(TAtualizaBaseDados& m, const QString& nome, bool grava);
void pAtualizaScriptecf1110(TAtualizaBaseDados& m, const QString& nome, bool grava);
// Also called by a later step with an empty name and the flag false: it then
// completes TRIBUTACAOICMSEMPRESA and records nothing.
void pAtualizaScriptecf1111(TAtualizaBaseDados& m, const QString& nome, bool grava);
void pAtualizaScriptecf1112(TAtualizaBaseDados& m, const QString& nome, bool grava);
void pAtualizaScriptecf1203(TAtualizaBaseDados& m, const QString& nome, bool grava);
void pAtualizaScriptecf1207(TAtualizaBaseDados& m, const QString& nome, bool grava);
void pAtualizaScriptecf1305(TAtualizaBaseDados& m, const QString& nome, bool grava);
void pAtualizaScriptecf1401(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PAtualizaECF1506(TAtualizaBaseDados& m, const QString& nome, bool grava);
void pAtualizaScriptECF1601(TAtualizaBaseDados& m, const QString& nome, bool grava);
void pAtualizaScriptecf1705(TAtualizaBaseDados& m, const QString& nome, bool grava);
void pAtualizaScriptecf1706(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PAtualizaBanco1105a(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PAtualizaBanco1106a(TAtualizaBaseDados& m, const QString& nome, bool grava);

// Step 11.07a: PARANF gets one row (CALCTRIBUTPISCOFINS "N") only when it
// has none; a failure reaches the caller.
void PGaranteRegistroParaNF(TAtualizaBaseDados& m);
// Step 11.07a: the standard body of PCONV_BAIXA_QUANT_PRECO_DESC, except for
// the one installation that keeps a body of its own. A failure is rolled
// back and changes nothing.
void PAlteraProcedurePConvBaixa(TAtualizaBaseDados& m);
// The installation that keeps its own conversion procedure.
inline constexpr const char* kEmpresaConvBaixaPropria = "VORLANE PISOS E CAL";

// The text of an object of these steps (procedure or trigger), from the
// program's resources.
QString FTextoObjetoEcf(const QString& nome);

// The objects the steps count on that no step makes: the exception
// ENAO_ACHOU_CODPROD and procedure PCONV_BAIXA_QUANT_PRECO_DESC, and those
// of PCriaObjetosBaseMvGeral. Made with every new database; reported and
// raised on failure.
void PCriaObjetosBaseEcf(TUtilsAtualizaBD& m);

// Registers the steps above by their entry positions.
void PRegistraPassosEcf(TRegistroPassosAnteriores& r);

#pragma once
// The routines between the windows and the material stock movements: every
// movement row of MVGERALMAT is written through the database procedure
// PGRAVA_MVGERALMAT (the main window's PGrava_MvGeralMat object), inside the
// caller's transaction; the triggers of MVGERALMAT then walk the material's
// chain and bring COMPMATERIAL up to date in that same transaction.
#include <QString>

class EBancoDados;
class TConsulta;
class TProcedimentoBanco;

// Enter: the key code that confirms a typed code.
inline constexpr int kTeclaEnterMaterial = 13;

// True when the key is Enter, the code has at most six characters and the
// material exists; the code then comes back zero-filled to six. An empty code
// gives False without a query. The query is left open on the material looked
// up (the first six characters of the code, zero-filled).
bool FVerificaCodMat(QString& codMat, TConsulta& consulta, int tecla);

// Includes ("I"), alters ("A") or excludes ("E") one movement. The date is a
// "dd/mm/yyyy" text. An invalid operation or date shows its message and gives
// False without touching the database; an engine error shows "Ocorreu o
// seguinte erro ..." with the engine's texts and gives False, the caller's
// transaction as it was before the call (neither committed nor rolled back).
// A statement that met a concurrent workstation's change of the same material
// (refused when that one committed, and undone by the engine) runs again over
// what it committed.
bool FGrava_MvGeralMat(TProcedimentoBanco* procedimento, const QString& codEmpresa, const QString& codMat,
                       const QString& codGrade, const QString& dataMovimento, const QString& tipoAgente,
                       const QString& codigoAgente, const QString& tipoMov, const QString& documento,
                       double quantidade, double precoCusto, double precoEntrada, const QString& turno,
                       const QString& operacao);

// The short text of the two exceptions of the movement procedures, found in
// the error's entries (its lines) from the first on; empty for any other error.
void PTrataErroMvGeralMat(const EBancoDados& erro, QString& texto);

// Opens the query on the last movement of the material of the branch and grade
// on or before the "dd/mm/yyyy" date (the highest sequence of the latest day);
// empty when there is none: test for it before reading the movement's columns.
// A date that is not one raises EConversao.
void PBuscaUltimoMvGeralMat(TConsulta& consulta, const QString& codEmpresa, const QString& codMat,
                            const QString& codGrade, const QString& dataMovimento);

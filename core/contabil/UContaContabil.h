#pragma once
// Account codes of the chart of accounts under the session's chart mask
// (MascaraCtbAtual: "." separates two groups, every other character stands
// for one digit), and the search of the chart (CONTACT) that the accounting
// windows and postings share.
#include <QString>

class TConsulta;

// The mask with "." kept and every other character turned into a blank;
// empty when there is no mask.
QString FMascaraContaVazia();
// The code's digits (FDigitosConta) laid over the mask, one per position:
// "." copied, any other position takes the next digit or "#" once they run
// out. The result has the mask's length.
QString FFormataContaMascara(const QString& codigo);
// 1 without "."; otherwise 1 plus the "." met after the first one while the
// characters that follow are "." or digits.
int FGrauContaCt(const QString& codigo);
// LIKE pattern of the code's prefix up to the group that closes the degree:
// "1.2.03.004." at degree 2 under "#.#.##.###." gives "1.2.%".
QString FPrefixoContaGrau(const QString& codigo, int grau);
// "yyyymm" of a "dd/mm/yyyy" text; empty when the text is not a date.
QString FAnoMesContabil(const QString& data);

// Searches the chart with the caller's query, which is left open on the
// result. Empty texts and a degree of 0 add no condition; without a branch
// the logged branch is used when accounts are kept per branch. A code is
// looked up as ContaAnal (reformatted to the mask) and, when that finds
// nothing, its digits as ContaRedu. Every value is bound as a parameter.
// Any error gives false.
bool FBuscaContaCt(TConsulta& consulta, const QString& codigo, const QString& codEmpresa, int grau,
                   const QString& analSint, const QString& natSaldo, const QString& natLancamentos);

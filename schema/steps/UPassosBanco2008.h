#pragma once
// Step BANCO 20.08 of the older list: item ids in the keys of the item
// tables, the monthly stock declaration tables, FCP per state, the B2B
// distributor tables, the NFS-e file layouts, the CFOP of an operation, the
// stock-per-location objects (where the installation keeps stock per
// location), one Sicredi boleto-number generator per branch and the current
// version of the receivable's invoice-number procedure PRETORNANUMNF.
#include "schema/steps/URegistroPassos.h"
#include <QString>

class TUtilsAtualizaBD;

// The text of PRETORNANUMNF this step installs: the answer holds up to 400
// characters (an entry that would pass them is skipped, the next ones still
// tried), entries joined by " || " with none at the end, cancelled invoices
// and coupons never among them.
QString FTextoPRetornaNumNf2008(bool cupomCancelavel);
// Installs it; a failure is reported and the calling step goes on.
void pAtualizaPRETORNANUMNF(TUtilsAtualizaBD& m);

// One ESTOQUEMENSALWS row (UF, type, environment): inserted when missing,
// else its URL rewritten. A failure is reported and passed over.
void PAlterarWebServiceEstoqueMensal(TUtilsAtualizaBD& m, const QString& uf, const QString& tipo,
                                     const QString& ambiente, const QString& url);
// One generator G_NNUMEROSICREDI<branch> per FILIAIS row (existing ones keep
// their value). A failure is reported; the later branches get none.
void CriaGeneratorsSICREDI(TUtilsAtualizaBD& m);
// The stock-per-location generator, procedures and MVGERAL triggers, only
// where PARATLM.CONTESTOQUELOCAL > 0. A failure is reported; the objects
// after it are not made.
void AtualizaProceduresEstoqueLocal(TUtilsAtualizaBD& m);

// One row of CFOP_OPERACAO for CDOPERC.NFAJUSTEICMSST, written or rewritten
// by its ID (values bound). A failure is reported and raised.
void PAtualizaCfopOperacao(TUtilsAtualizaBD& m, int id, const QString& valor, const QString& cfop);

void pAtualizaScript2008(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PRegistraPassosBanco2008(TRegistroPassosAnteriores& r);

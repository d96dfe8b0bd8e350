#pragma once
// Step BANCO 21.10 of the older list: the DIFAL formulas and their choice per
// pair of states, the defaults of products created by an XML import, the
// exchange coupons of NFC-e sales, the chart-of-accounts tables of the SPED
// settings and the ICMS-contributor flag of the customers.
#include "schema/steps/URegistroPassos.h"
#include <QString>

class TUtilsAtualizaBD;

// The DIFAL formula chosen for sales to non-contributors from `origem` to
// `destino` (contributors always take formula 1): 2 from MG except to BA
// (unless the installation is one of the two registered exceptions), 3 from
// PE, 4 from BA, 1 otherwise.
int FFormulaDifalNaoContribuinte(const QString& origem, const QString& destino, const QString& nomeEmpresa);
// The four formulas (a table without any) or the repair of two stored by an
// earlier version, then the pair of every branch issuing NF-e to every other
// state, written again on each run. A failure is rolled back and reported,
// not raised.
void PCadastraFormulasDifal(TUtilsAtualizaBD& m);

// The address of a service of the maker, "https://" + host + path, the host
// taken from the installation's setting `variavel` (an environment
// variable): empty when the installation does not give it.
QString FEnderecoServicoFabricante(const char* variavel, const QString& caminho);

void pAtualizaScript2110(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PRegistraPassosBanco2110(TRegistroPassosAnteriores& r);

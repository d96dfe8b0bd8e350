/*
 * Registers the thirteen fields of an issued cheque under property names, which TChemitiDAO's
 * column map uses both to write a cheque and to read one back, so a rename here must be made in
 * that map too.
 */
#include "finance/cheques/UChemiti.h"

ORV_REGISTRA(TChemiti, orv::prop("Codempresa", &TChemiti::FCodempresa), orv::prop("Codbanco", &TChemiti::FCodbanco),
             orv::prop("Codagen", &TChemiti::FCodagen), orv::prop("Conta", &TChemiti::FConta),
             orv::prop("Numord", &TChemiti::FNumord), orv::prop("Numcheque", &TChemiti::FNumcheque),
             orv::prop("Dt_emissao", &TChemiti::FDt_emissao), orv::prop("Codfornec", &TChemiti::FCodfornec),
             orv::prop("Nominal", &TChemiti::FNominal), orv::prop("Valorcheque", &TChemiti::FValorcheque),
             orv::prop("Emitido", &TChemiti::FEmitido), orv::prop("Gerarbanco", &TChemiti::FGerarbanco),
             orv::prop("Historico", &TChemiti::FHistorico))

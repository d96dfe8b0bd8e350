/*
 * Registers the fields of a post-dated cheque under the property names that TPredataDao's column
 * map uses, and adds up the values of a list of cheques.
 */
#include "finance/cheques/UPredata.h"

ORV_REGISTRA(TPredata, orv::prop("Codempresa", &TPredata::FCodempresa), orv::prop("Codbanco", &TPredata::FCodbanco),
             orv::prop("Codagen", &TPredata::FCodagen), orv::prop("Conta", &TPredata::FConta),
             orv::prop("Numcheque", &TPredata::FNumcheque), orv::prop("Dt_emissao", &TPredata::FDt_emissao),
             orv::prop("Dt_entrada", &TPredata::FDt_entrada), orv::prop("Vlrcheque", &TPredata::FVlrcheque),
             orv::prop("Historico", &TPredata::FHistorico), orv::prop("Lancado", &TPredata::FLancado),
             orv::prop("Codmoeda", &TPredata::FCodmoeda), orv::prop("Numord", &TPredata::FNumord),
             orv::prop("Chdevolvido", &TPredata::FChdevolvido), orv::prop("Cgccpf", &TPredata::FCgccpf),
             orv::prop("Codfornec", &TPredata::FCodfornec), orv::prop("Contacx", &TPredata::FContacx),
             orv::prop("Numliqlotepagar", &TPredata::FNumliqlotepagar))

double TColPredata::GetValorTotal(const TColPredata* lista)
{
  // The sum starts at 0 and the loop is skipped for a null list, so null and an empty list both
  // give 0; cheques of 100.50 and 49.50 give 150. Cheques count whatever their Lancado or
  // Chdevolvido says.
  double total = 0;
  if (lista)
    for (int i = 0; i < lista->Count(); ++i) total += lista->GetItem(i)->GetVlrcheque();
  return total;
}

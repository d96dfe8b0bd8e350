/*
 * Registers the cash movement's fields by name, as TMovimenDao's column table needs them, and
 * withholds the setter from four of them.
 */
#include "finance/movimen/UMovimen.h"

namespace {
// Builds an ordinary property and then removes its setter, leaving the rest as it was. M is
// deduced from the member, so text and integer fields share this helper. The private members are
// named in the registration below, so no access to them is needed here.
template <typename M> TPropriedade somenteLeitura(const char* nome, M TMovimen::*membro)
{
  TPropriedade p = orv::prop(nome, membro);
  p.escrever = nullptr;
  return p;
}
} // namespace

ORV_REGISTRA(TMovimen, orv::prop("Numord", &TMovimen::FNumord), orv::prop("Codempresa", &TMovimen::FCodempresa),
             orv::prop("Contacx", &TMovimen::FContacx), orv::prop("Dt_movimento", &TMovimen::FDt_movimento),
             orv::prop("Historico", &TMovimen::FHistorico), orv::prop("Valormov", &TMovimen::FValormov),
             orv::prop("Dc", &TMovimen::FDc), orv::prop("Numdocorig", &TMovimen::FNumdocorig),
             orv::prop("Lancavulso", &TMovimen::FLancavulso), orv::prop("Codempresadespesa", &TMovimen::FCodempresadespesa),
             orv::prop("Simulado", &TMovimen::FSimulado), orv::prop("Centrocusto", &TMovimen::FCentrocusto),
             orv::prop("Usuario", &TMovimen::FUsuario), somenteLeitura("Codturno", &TMovimen::FCodturno),
             somenteLeitura("Idcaixa", &TMovimen::FIdcaixa), somenteLeitura("Codoperador", &TMovimen::FCodoperador),
             somenteLeitura("Movfechamentoecf", &TMovimen::FMovfechamentoecf))

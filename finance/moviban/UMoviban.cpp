/*
 * Ties the 33 fields of a bank movement to text names, so that code knowing a column only by its
 * name can reach the member behind it. TMovibanDao builds its column table on this class, and its
 * inserts and reads depend on the names given here.
 */
#include "finance/moviban/UMoviban.h"

// The compiler checks the member pointer in each pair but not the text beside it, so a misspelt
// name still builds. A new stored field needs a pair here and an entry in the list of
// colunasMoviban.
ORV_REGISTRA(TMoviban, orv::prop("Codempresa", &TMoviban::FCodempresa), orv::prop("Codbanco", &TMoviban::FCodbanco),
             orv::prop("Codagen", &TMoviban::FCodagen), orv::prop("Conta", &TMoviban::FConta),
             orv::prop("Datamov", &TMoviban::FDatamov), orv::prop("Numord", &TMoviban::FNumord),
             orv::prop("Tipolanc", &TMoviban::FTipolanc), orv::prop("Numdoc", &TMoviban::FNumdoc),
             orv::prop("Dc", &TMoviban::FDc), orv::prop("Valormov", &TMoviban::FValormov),
             orv::prop("Vlrsaldo", &TMoviban::FVlrsaldo), orv::prop("Vlrsaldoconciliado", &TMoviban::FVlrsaldoconciliado),
             orv::prop("Conciliado", &TMoviban::FConciliado), orv::prop("Lancavulso", &TMoviban::FLancavulso),
             orv::prop("Codmoeda", &TMoviban::FCodmoeda), orv::prop("Cc", &TMoviban::FCc),
             orv::prop("Numbord", &TMoviban::FNumbord), orv::prop("Numord2", &TMoviban::FNumord2),
             orv::prop("Ctcontab", &TMoviban::FCtcontab), orv::prop("Historico", &TMoviban::FHistorico),
             orv::prop("Datahora", &TMoviban::FDatahora), orv::prop("Numdocorig", &TMoviban::FNumdocorig),
             orv::prop("Centrocusto", &TMoviban::FCentrocusto), orv::prop("Numordcx", &TMoviban::FNumordcx),
             orv::prop("Telaconciliacao", &TMoviban::FTelaconciliacao), orv::prop("Numordtransf", &TMoviban::FNumordtransf),
             orv::prop("Estornado", &TMoviban::FEstornado), orv::prop("Dataoriginal", &TMoviban::FDataoriginal),
             orv::prop("Origem", &TMoviban::FOrigem), orv::prop("Codempresaorigem", &TMoviban::FCodempresaorigem),
             orv::prop("Refdeposito", &TMoviban::FRefdeposito), orv::prop("IdPagamentoDigital", &TMoviban::IdPagamentoDigital),
             orv::prop("RotinaDeOrigem", &TMoviban::RotinaDeOrigem))

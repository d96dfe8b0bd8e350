/*
 * Registers the 26 fields of a payable movement under text names, making them reachable by name as
 * well as through the class.
 */
#include "finance/movipag/UMovipag.h"

// Each pair takes its type from the member it points to. Datahora is therefore text here, although
// the field of that name in TMoviban is a date, and Ordemliqpagar is the one integer among texts,
// dates and amounts. Changing a field's type in the header changes the registered property too,
// with no edit to this list.
ORV_REGISTRA(TMovipag, orv::prop("Codempresa", &TMovipag::FCodempresa), orv::prop("Tipodocto", &TMovipag::FTipodocto),
             orv::prop("Coddocto", &TMovipag::FCoddocto), orv::prop("Codfornec", &TMovipag::FCodfornec),
             orv::prop("Numord", &TMovipag::FNumord), orv::prop("Tipomov", &TMovipag::FTipomov),
             orv::prop("Dt_movimento", &TMovipag::FDt_movimento), orv::prop("Dt_vencimento", &TMovipag::FDt_vencimento),
             orv::prop("Valordesc", &TMovipag::FValordesc), orv::prop("Valormov", &TMovipag::FValormov),
             orv::prop("Jurosmulta", &TMovipag::FJurosmulta), orv::prop("Numdocpgto", &TMovipag::FNumdocpgto),
             orv::prop("Codbancopgto", &TMovipag::FCodbancopgto), orv::prop("Codagenpgto", &TMovipag::FCodagenpgto),
             orv::prop("Contapgto", &TMovipag::FContapgto), orv::prop("Nomebancopgto", &TMovipag::FNomebancopgto),
             orv::prop("Sist_manu", &TMovipag::FSist_manu), orv::prop("Contacxa", &TMovipag::FContacxa),
             orv::prop("Usuario", &TMovipag::FUsuario), orv::prop("Datahora", &TMovipag::FDatahora),
             orv::prop("Codoper", &TMovipag::FCodoper), orv::prop("Codformapgto", &TMovipag::FCodformapgto),
             orv::prop("Estornado", &TMovipag::FEstornado), orv::prop("Numord2", &TMovipag::FNumord2),
             orv::prop("Ordemliqpagar", &TMovipag::FOrdemliqpagar), orv::prop("Observacao", &TMovipag::FObservacao))

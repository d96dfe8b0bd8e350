/*
 * Ties the names of a movement's properties to its members and gives each new movement an empty
 * payment method. TMovirecDao fills records through this table, then replaces the payment method
 * when the row names one. The constructor is defined here because creating a TForpgto needs its
 * full type, which the header only declares.
 */
#include "finance/receber/UMovirec.h"
#include "params/UForpgto.h"

// Each column that TMovirecDao reads needs its entry here: SEQUENCIAENCELIQ, for example, is
// stored through Sequenciaenceliq. When adding a column, add the field in the header, the entry
// here and the name in the DAO's column list, otherwise the value does not reach the object.
ORV_REGISTRA(TMovirec, orv::prop("Codempresa", &TMovirec::FCodempresa), orv::prop("Tipodocto", &TMovirec::FTipodocto),
             orv::prop("Coddocto", &TMovirec::FCoddocto), orv::prop("Codcliente", &TMovirec::FCodcliente),
             orv::prop("Tipomov", &TMovirec::FTipomov), orv::prop("Numord", &TMovirec::FNumord),
             orv::prop("Valormov", &TMovirec::FValormov), orv::prop("Valordesc", &TMovirec::FValordesc),
             orv::prop("Jurosmulta", &TMovirec::FJurosmulta), orv::prop("Dt_movimento", &TMovirec::FDt_movimento),
             orv::prop("Dt_vencimento", &TMovirec::FDt_vencimento),
             orv::prop("Codbancopgto", &TMovirec::FCodbancopgto), orv::prop("Codformapgto", &TMovirec::FCodformapgto),
             orv::prop("Contacxa", &TMovirec::FContacxa), orv::prop("Datahora", &TMovirec::FDatahora),
             orv::prop("Nomebancopgto", &TMovirec::FNomebancopgto), orv::prop("Numdocpgto", &TMovirec::FNumdocpgto),
             orv::prop("Sist_manu", &TMovirec::FSist_manu), orv::prop("Usuario", &TMovirec::FUsuario),
             orv::prop("Codoper", &TMovirec::FCodoper), orv::prop("Contapgto", &TMovirec::FContapgto),
             orv::prop("Codagenpgto", &TMovirec::FCodagenpgto), orv::prop("Estornado", &TMovirec::FEstornado),
             orv::prop("Codbancoant", &TMovirec::FCodbancoant), orv::prop("Codcartant", &TMovirec::FCodcartant),
             orv::prop("Codbancoat", &TMovirec::FCodbancoat), orv::prop("Codcartat", &TMovirec::FCodcartat),
             orv::prop("Numord2", &TMovirec::FNumord2), orv::prop("Ordemliqreceber", &TMovirec::FOrdemliqreceber),
             orv::prop("Codliqvalor", &TMovirec::FCodliqvalor), orv::prop("Codempresamov", &TMovirec::FCodempresamov),
             orv::prop("Codliqintegrada", &TMovirec::FCodliqintegrada),
             orv::prop("Nossonumero", &TMovirec::FNossonumero), orv::prop("Agenciaat", &TMovirec::FAgenciaat),
             orv::prop("Contaat", &TMovirec::FContaat), orv::prop("Sequenciaenceliq", &TMovirec::FSequenciaenceliq),
             orv::prop("Numseqecf", &TMovirec::FNumseqecf))

TMovirec::TMovirec() : FForpgto(std::make_shared<TForpgto>()) {}

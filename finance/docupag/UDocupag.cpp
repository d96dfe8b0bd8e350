/*
 * Registers the properties of the payable record, which has no other code here: its accessors come
 * from the field macros in the header, and the payable DAO moves values between rows and records
 * through the names given below.
 */
#include "finance/docupag/UDocupag.h"

// The DAO's column list holds these same 33 names in upper case, the four key columns included. A
// field added or renamed here has to be changed there too, or the DAO will not read and write it
// under the new name.
ORV_REGISTRA(TDocupag, orv::prop("Codempresa", &TDocupag::FCodempresa), orv::prop("Tipodocto", &TDocupag::FTipodocto),
             orv::prop("Coddocto", &TDocupag::FCoddocto), orv::prop("Codfornec", &TDocupag::FCodfornec),
             orv::prop("Codmoeda", &TDocupag::FCodmoeda), orv::prop("Valordocto", &TDocupag::FValordocto),
             orv::prop("Valordesc", &TDocupag::FValordesc), orv::prop("Valorpago", &TDocupag::FValorpago),
             orv::prop("Jurosmulta", &TDocupag::FJurosmulta), orv::prop("Jurosmultabo", &TDocupag::FJurosmultabo),
             orv::prop("Dt_emissao", &TDocupag::FDt_emissao), orv::prop("Dt_vencimento", &TDocupag::FDt_vencimento),
             orv::prop("Situacao", &TDocupag::FSituacao), orv::prop("Sist_manu", &TDocupag::FSist_manu),
             orv::prop("Contacxa", &TDocupag::FContacxa), orv::prop("Emitiuap", &TDocupag::FEmitiuap),
             orv::prop("Numeroap", &TDocupag::FNumeroap), orv::prop("Tipocontabil", &TDocupag::FTipocontabil),
             orv::prop("Historico", &TDocupag::FHistorico), orv::prop("Codbcopgto", &TDocupag::FCodbcopgto),
             orv::prop("Codcart", &TDocupag::FCodcart), orv::prop("Codoper", &TDocupag::FCodoper),
             orv::prop("Numord", &TDocupag::FNumord), orv::prop("Ordem", &TDocupag::FOrdem),
             orv::prop("Dt_entrada", &TDocupag::FDt_entrada), orv::prop("Dt_vencini", &TDocupag::FDt_vencini),
             orv::prop("Datateste", &TDocupag::FDatateste), orv::prop("Centrocusto", &TDocupag::FCentrocusto),
             orv::prop("Doctorecebido", &TDocupag::FDoctorecebido), orv::prop("Doctofornec", &TDocupag::FDoctofornec),
             orv::prop("Anotacoes", &TDocupag::FAnotacoes), orv::prop("Codproj", &TDocupag::FCodproj),
             orv::prop("Abateuprevisao", &TDocupag::FAbateuprevisao))


/*
 * Registers the audit row's fields under their property names, each bound straight to its data
 * member rather than to the getter and setter.
 */
#include "core/sessao/UMovlog.h"

ORV_REGISTRA(TMovlog, orv::prop("Nometab", &TMovlog::FNometab), orv::prop("Chave", &TMovlog::FChave),
             orv::prop("Acao", &TMovlog::FAcao), orv::prop("Usuario", &TMovlog::FUsuario),
             orv::prop("Observacao", &TMovlog::FObservacao), orv::prop("Hora", &TMovlog::FHora),
             orv::prop("Sistema", &TMovlog::FSistema), orv::prop("Data", &TMovlog::FData))

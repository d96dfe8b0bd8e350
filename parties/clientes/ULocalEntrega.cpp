/*
 * Publishes the ten stored columns of a delivery place to the generic DAO under their column
 * names. Cidade and Gravado are left out, so no generic write ever sends them.
 */
#include "parties/clientes/ULocalEntrega.h"

ORV_REGISTRA(TLocalEntrega, orv::prop("Id", &TLocalEntrega::Id), orv::prop("CodCliente", &TLocalEntrega::CodCliente),
             orv::prop("Descricao", &TLocalEntrega::Descricao), orv::prop("CEP", &TLocalEntrega::CEP),
             orv::prop("Endereco", &TLocalEntrega::Endereco), orv::prop("Numero", &TLocalEntrega::Numero),
             orv::prop("Complemento", &TLocalEntrega::Complemento), orv::prop("Bairro", &TLocalEntrega::Bairro),
             orv::prop("Estado", &TLocalEntrega::Estado), orv::prop("CodCidade", &TLocalEntrega::CodCidade))

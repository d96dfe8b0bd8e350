#include "core/sessao/UFiliais.h"

ORV_REGISTRA(TFiliais, orv::prop("Codempresa", &TFiliais::FCodempresa), orv::prop("Nomeempresa", &TFiliais::FNomeempresa),
             orv::prop("Cgc", &TFiliais::FCgc), orv::prop("Inscest", &TFiliais::FInscest),
             orv::prop("Endereco", &TFiliais::FEndereco), orv::prop("Bairro", &TFiliais::FBairro),
             orv::prop("Estado", &TFiliais::FEstado), orv::prop("Cep", &TFiliais::FCep),
             orv::prop("Codcidade", &TFiliais::FCodcidade), orv::prop("Razaosocial", &TFiliais::FRazaosocial),
             orv::prop("Telefone", &TFiliais::FTelefone), orv::prop("Email", &TFiliais::FEmail),
             orv::prop("Filialativa", &TFiliais::FFilialativa), orv::prop("Numero", &TFiliais::FNumero),
             orv::prop("Complemento", &TFiliais::FComplemento), orv::prop("Sigla", &TFiliais::FSigla))

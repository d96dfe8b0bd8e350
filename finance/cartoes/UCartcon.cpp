/*
 * Registers the fields of card administrators, their branch complements, card brands and brand
 * products under property names, by which the column maps of the card DAOs fill administrators and
 * complements. A TCartcon creates an empty complement list when it is built and holds a list from
 * then on, so code that walks the complements needs no null check. HashCode of a brand product has
 * no field behind it: GetHashCode computes it from the two codes.
 */
#include "finance/cartoes/UCartcon.h"

// These three names are also the columns that the complement DAO selects, so a rename here must be
// made in its column list too.
ORV_REGISTRA(TCartconcompl, orv::prop("Codigo", &TCartconcompl::FCodigo),
             orv::prop("Codempresa", &TCartconcompl::FCodempresa), orv::prop("Txcontrato", &TCartconcompl::FTxcontrato))

TCartcon::TCartcon() : FColCartconcompl(std::make_unique<TColCartconcompl>()) {}
TCartcon::~TCartcon() = default;

// Takes ownership of the list. The assignment deletes the previous one with its complements, so a
// pointer obtained earlier from GetColCartconcompl must not be used after this call.
void TCartcon::SetColCartconcompl(std::unique_ptr<TColCartconcompl> lista)
{
  // Null is replaced by a fresh list, which keeps the getter from returning null: a list of two
  // complements is stored as it is, while null ends as a list whose Count() is 0.
  FColCartconcompl = lista ? std::move(lista) : std::make_unique<TColCartconcompl>();
}

// The DAO's column map refers to these properties by name, with two exceptions. IntegraSmartTef
// differs from its column, INTEGRA_SMART_TEF, so the DAO reads it separately and sets it by hand.
// ColCartconcompl is the list object itself and no column of CARTCON; a second query fills it.
ORV_REGISTRA(TCartcon, orv::prop("Codigo", &TCartcon::FCodigo), orv::prop("Tipo", &TCartcon::FTipo),
             orv::prop("Nome", &TCartcon::FNome), orv::prop("Percdesc", &TCartcon::FPercdesc),
             orv::prop("Telefone", &TCartcon::FTelefone), orv::prop("Contato", &TCartcon::FContato),
             orv::prop("Codcliente", &TCartcon::FCodcliente), orv::prop("Observacao", &TCartcon::FObservacao),
             orv::prop("Codprazo", &TCartcon::FCodprazo), orv::prop("Diavencimento", &TCartcon::FDiavencimento),
             orv::prop("Credauto", &TCartcon::FCredauto), orv::prop("Codbanco", &TCartcon::FCodbanco),
             orv::prop("Codagen", &TCartcon::FCodagen), orv::prop("Conta", &TCartcon::FConta),
             orv::prop("Outrastxs", &TCartcon::FOutrastxs), orv::prop("Vlrcomprovante", &TCartcon::FVlrcomprovante),
             orv::prop("Contacxa", &TCartcon::FContacxa), orv::prop("Taxadefl", &TCartcon::FTaxadefl),
             orv::prop("Bandeira", &TCartcon::FBandeira), orv::prop("Centrocusto", &TCartcon::FCentrocusto),
             orv::prop("Diascompensacao", &TCartcon::FDiascompensacao),
             orv::prop("Contacxaretencao", &TCartcon::FContacxaretencao),
             orv::prop("Numeroparcelas", &TCartcon::FNumeroparcelas), orv::prop("Indice", &TCartcon::FIndice),
             orv::prop("Desativado", &TCartcon::FDesativado), orv::prop("Cartaodebito", &TCartcon::FCartaodebito),
             orv::prop("Taxamensalantecip", &TCartcon::FTaxamensalantecip),
             orv::prop("Tipocartao", &TCartcon::FTipocartao),
             orv::prop("Importadoportoseguro", &TCartcon::FImportadoportoseguro),
             orv::prop("Version", &TCartcon::FVersion), orv::prop("Cod_conv_java", &TCartcon::FCod_conv_java),
             orv::prop("Cod_conv_plano_java", &TCartcon::FCod_conv_plano_java),
             orv::prop("Cod_filial_java", &TCartcon::FCod_filial_java),
             orv::prop("Id_filial_java", &TCartcon::FId_filial_java), orv::prop("Tipobandeira", &TCartcon::FTipobandeira),
             orv::prop("Tipo_java", &TCartcon::FTipo_java),
             orv::prop("Formapagamentoecom", &TCartcon::FFormapagamentoecom),
             orv::prop("Numeroparcelaecom", &TCartcon::FNumeroparcelaecom),
             orv::prop("ModeloCartao", &TCartcon::FModeloCartao), orv::prop("TipoConvenio", &TCartcon::FTipoConvenio),
             orv::prop("IDOperadora", &TCartcon::FIDOperadora),
             orv::prop("ContaCxaAntecipacao", &TCartcon::FContaCxaAntecipacao),
             orv::prop("Revisar", &TCartcon::FRevisar), orv::prop("IntegraSmartTef", &TCartcon::FIntegraSmartTef),
             orv::prop("ColCartconcompl", &TCartcon::FColCartconcompl))

ORV_REGISTRA(TBandeiracartao, orv::prop("Codoperadora", &TBandeiracartao::FCodoperadora),
             orv::prop("Codbandeira", &TBandeiracartao::FCodbandeira),
             orv::prop("Descricao", &TBandeiracartao::FDescricao))

ORV_REGISTRA(TProdutobandeiracartao, orv::prop("Codoperadora", &TProdutobandeiracartao::FCodoperadora),
             orv::prop("Codprodutobandeira", &TProdutobandeiracartao::FCodprodutobandeira),
             orv::prop("Descricao", &TProdutobandeiracartao::FDescricao),
             orv::propFuncao<TProdutobandeiracartao, QString>(
               "HashCode", [](const TProdutobandeiracartao& p) { return p.GetHashCode(); }))

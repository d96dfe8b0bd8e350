/*
 * Registers the fields of banks, agencies and accounts under property names, by which the bank
 * DAO's column map fills a TBancos; agencies and accounts are filled through their constructor and
 * setters instead. The bank, agency and branch that a record points to are not registered, so code
 * that goes by the properties does not meet them. An account is the sole owner of its agency and
 * branch but shares its bank.
 */
#include "finance/bancos/UBancos.h"
#include "core/sessao/UFiliais.h"

TBancos::TBancos(const QString& codbanco, const QString& nomebanco) : FCodbanco(codbanco), FNomebanco(nomebanco) {}

ORV_REGISTRA(TBancos, orv::prop("Codbanco", &TBancos::FCodbanco), orv::prop("Nomebanco", &TBancos::FNomebanco),
             orv::prop("Cnpj", &TBancos::Cnpj), orv::prop("Cep", &TBancos::Cep), orv::prop("Endereco", &TBancos::Endereco),
             orv::prop("Numero", &TBancos::Numero), orv::prop("Complemento", &TBancos::Complemento),
             orv::prop("Bairro", &TBancos::Bairro), orv::prop("Estado", &TBancos::Estado),
             orv::prop("Codcidade", &TBancos::Codcidade), orv::prop("Integracao_Boleto", &TBancos::IntegracaoBoleto))

TAgencia::TAgencia(std::shared_ptr<TBancos> banco, const QString& codagen, const QString& codcidade,
                   const QString& nomeagen)
  : FCodagen(codagen), FCodcidade(codcidade), FNomeagen(nomeagen), FBanco(std::move(banco))
{
}

ORV_REGISTRA(TAgencia, orv::prop("Codagen", &TAgencia::FCodagen), orv::prop("Codcidade", &TAgencia::FCodcidade),
             orv::prop("Nomeagen", &TAgencia::FNomeagen))

TContas::TContas() = default;
// Defined here, where UFiliais.h is included: deleting FFilial needs the complete TFiliais, which
// the header only forward declares.
TContas::~TContas() = default;

void TContas::SetAgencia(std::unique_ptr<TAgencia> agencia) { FAgencia = std::move(agencia); }
void TContas::SetFilial(std::unique_ptr<TFiliais> filial) { FFilial = std::move(filial); }

ORV_REGISTRA(TContas, orv::prop("Conta", &TContas::FConta), orv::prop("Limite_Esp", &TContas::FLimiteEsp),
             orv::prop("Codmoeda", &TContas::FCodmoeda), orv::prop("Contaredu", &TContas::FContaredu),
             orv::prop("EnviaMovimentoReg1601", &TContas::FEnviaMovimentoReg1601))

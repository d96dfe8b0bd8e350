/*
 * Holds the two name lists used to register the service contract, each built on the first call and
 * then shared by reference.
 */
#include "commerce/b2b/UServiceSoap.h"

namespace b2b {

const QStringList& TRegistroServiceSoap::Operacoes()
{
  // The spelling counts, "trankingPedido" included: each name is appended to the namespace to form
  // the SOAP action.
  static const QStringList operacoes{
    "RecuperarChaveAcesso",  "recuperaToken",           "logarUsuario",
    "cadastrarCliente",      "consultarPreco",          "consultarEstoque",
    "trankingPedido",        "consultaBoletosPendente", "cadastrarPedido",
    "consultaParceiros",     "validaExisteChaveParceiro", "cadastrarParceiro",
    "atualizarParceiro",     "consultarInfoMercadoriasPorCodigo", "consultarInfoMercadoriasPorEAN",
    "consultarDANFENotaFiscal"};
  return operacoes;
}

const QStringList& TRegistroServiceSoap::Tipos()
{
  // Order matters: an item type comes before its ArrayOf type, and RetornoToken before Retorno and
  // RetornoTraking, which derive from it.
  static const QStringList tipos{
    "Pedido",          "RetornoToken",       "Endereco",
    "CondPgto",        "ArrayOfCondPgto",    "Login",
    "Mercadoria",      "ArrayOfMercadoria",  "Estoque",
    "ArrayOfEstoque",  "titulosBoleto",      "ArrayOfTitulosBoleto",
    "Parceiros",       "ArrayOfParceiros",   "MercadoriaInformacoes",
    "ArrayOfMercadoriaInformacoes", "DANFENotaFiscal", "ArrayOfDANFENotaFiscal",
    "Retorno",         "MercadoriaGet",      "ArrayOfMercadoriaGet",
    "trackingData",    "ArrayOfTrackingData", "RetornoTraking",
    "ArrayOfLong",     "ArrayOfString"};
  return tipos;
}

} // namespace b2b

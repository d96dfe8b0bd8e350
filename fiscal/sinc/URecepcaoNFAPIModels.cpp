#include "fiscal/sinc/URecepcaoNFAPIModels.h"
#include <atomic>

namespace {

TPropJson textoModeloRecepcao(const char* nome, TTipoPropJson tipo = TTipoPropJson::TextoLongo)
{
  return TPropJson{QString::fromLatin1(nome), tipo, true, nullptr};
}

std::atomic<int> g_registrosModelosRecepcao{0};

} // namespace

const TClasseJson& TDadosNF::descricao()
{
  static const TClasseJson c{
    QStringLiteral("TDadosNF"),
    TClasseJson::Modelo,
    {textoModeloRecepcao("cnpj"), textoModeloRecepcao("tipoAmbiente"), textoModeloRecepcao("tipoNFe"),
     textoModeloRecepcao("tipoSincNFe"), textoModeloRecepcao("codEmpresa"), textoModeloRecepcao("numNF"),
     textoModeloRecepcao("serie"), textoModeloRecepcao("dataEmissao"), textoModeloRecepcao("numeroNFSe"),
     textoModeloRecepcao("chave"), textoModeloRecepcao("xml", TTipoPropJson::TextoLargo),
     textoModeloRecepcao("xmlCancelamento", TTipoPropJson::TextoLargo)},
    [] { return std::make_unique<TDadosNF>(); }};
  return c;
}

const TClasseJson& TDadosNFResponse::descricao()
{
  static const TClasseJson c{QStringLiteral("TDadosNFResponse"), TClasseJson::Modelo,
                             {textoModeloRecepcao("novo", TTipoPropJson::Booleano)},
                             [] { return std::make_unique<TDadosNFResponse>(); }};
  return c;
}

const TClasseJson& TDetalheErro::descricao()
{
  static const TClasseJson c{QStringLiteral("TDetalheErro"), TClasseJson::Modelo,
                             {textoModeloRecepcao("nomeObjeto"), textoModeloRecepcao("nomeCampo"),
                              textoModeloRecepcao("mensagem")},
                             [] { return std::make_unique<TDetalheErro>(); }};
  return c;
}

const TClasseJson& TColDetalheErro::descricao()
{
  static const TClasseJson c{QStringLiteral("TColDetalheErro"), TClasseJson::ListaObjetos, {},
                             [] { return std::make_unique<TColDetalheErro>(); }};
  return c;
}

const TClasseJson& TErroDetalhavel::descricao()
{
  static const TClasseJson c{
    QStringLiteral("TErroDetalhavel"),
    TClasseJson::Modelo,
    {textoModeloRecepcao("timestamp"), textoModeloRecepcao("gravidade"), textoModeloRecepcao("tipo"),
     textoModeloRecepcao("mensagem"), textoModeloRecepcao("caminho"),
     TPropJson{QStringLiteral("detalhes"), TTipoPropJson::Objeto, true, &TColDetalheErro::descricao()}},
    [] { return std::make_unique<TErroDetalhavel>(); }};
  return c;
}

TRegistroModelosRecepcao::TRegistroModelosRecepcao()
{
  if (g_registrosModelosRecepcao++ == 0) PRegistrarClasseJson(TDetalheErro::descricao());
}

TRegistroModelosRecepcao::~TRegistroModelosRecepcao()
{
  if (--g_registrosModelosRecepcao == 0) PRemoverClasseJson(TDetalheErro::descricao());
}

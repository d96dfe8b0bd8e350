// The customer, complement, sale-type and salesperson records: start values,
// the objects a customer owns, and the list of customers held elsewhere.
#include "finance/clientes/UCliente.h"
#include "finance/clientes/UCompclie.h"
#include "commerce/orders/UTipovenda.h"
#include "commerce/orders/UVendedor.h"
#include <gtest/gtest.h>

TEST(RegistrosCliente, NovoClienteTemValoresIniciaisEObjetosVazios)
{
  TCliente c;
  EXPECT_EQ(c.GetContribuinteICMS(), 1);
  EXPECT_EQ(c.GetCaracteristica_Tributaria(), 99);
  EXPECT_EQ(c.GetRegimeTributario(), 99);
  EXPECT_EQ(c.GetDetalhe_Regime(), 99);
  EXPECT_EQ(c.GetContribuintest(), 0);
  EXPECT_EQ(c.GetIdClienteJava(), 0);
  EXPECT_TRUE(c.GetCodcliente().isEmpty());
  EXPECT_TRUE(c.GetMaladiretaeletr().isEmpty()); // the column's default is the database's, not the record's
  EXPECT_FALSE(c.GetDt_cadastro().isValid());
  ASSERT_NE(c.GetCompclie(), nullptr);
  EXPECT_TRUE(c.GetCompclie()->GetCodcliente().isEmpty());
  EXPECT_EQ(c.GetCompclie()->GetCidadeNfe(), nullptr);
  for (TCidades* cidade : {c.GetCidade(), c.GetCidadeEnt(), c.GetCidadeCob()}) {
    ASSERT_NE(cidade, nullptr);
    EXPECT_TRUE(cidade->GetCodcidade().isEmpty());
  }
  for (TEstados* uf : {c.GetUF(), c.GetUFEnt(), c.GetUFCob()}) {
    ASSERT_NE(uf, nullptr);
    EXPECT_TRUE(uf->GetEstado().isEmpty());
  }
  // Seven distinct objects, none shared.
  EXPECT_NE(c.GetCidade(), c.GetCidadeEnt());
  EXPECT_NE(c.GetCidadeEnt(), c.GetCidadeCob());
  EXPECT_NE(c.GetUF(), c.GetUFEnt());
}

TEST(RegistrosCliente, ClienteComoODaoGenericoCriaNaoTemValoresIniciaisNemObjetos)
{
  auto c = TCliente::criarVazio();
  EXPECT_EQ(c->GetContribuinteICMS(), 0);
  EXPECT_EQ(c->GetCaracteristica_Tributaria(), 0);
  EXPECT_EQ(c->GetRegimeTributario(), 0);
  EXPECT_EQ(c->GetDetalhe_Regime(), 0);
  EXPECT_EQ(c->GetCompclie(), nullptr);
  EXPECT_EQ(c->GetCidade(), nullptr);
  EXPECT_EQ(c->GetCidadeEnt(), nullptr);
  EXPECT_EQ(c->GetCidadeCob(), nullptr);
  EXPECT_EQ(c->GetUF(), nullptr);
  EXPECT_EQ(c->GetUFEnt(), nullptr);
  EXPECT_EQ(c->GetUFCob(), nullptr);
}

// The customer frees what it holds: the objects given replace those held and
// are freed with it, whichever of them are present (the sanitizer builds
// report a leak or a double free here).
TEST(RegistrosCliente, ClienteFicaComOsObjetosQueRecebe)
{
  auto c = TCliente::criarVazio();
  auto complemento = std::make_unique<TCompclie>();
  complemento->SetCodcliente(QStringLiteral("00000001"));
  auto cidadeNfe = std::make_unique<TCidades>();
  cidadeNfe->SetCodcidade(QStringLiteral("00001"));
  complemento->SetCidadeNfe(std::move(cidadeNfe));
  TCompclie* dado = complemento.get();
  c->SetCompclie(std::move(complemento));
  EXPECT_EQ(c->GetCompclie(), dado);
  EXPECT_EQ(c->GetCompclie()->GetCidadeNfe()->GetCodcidade(), QStringLiteral("00001"));

  auto uf = std::make_unique<TEstados>();
  uf->SetEstado(QStringLiteral("SP"));
  c->SetUFEnt(std::move(uf));
  c->SetUFEnt(std::make_unique<TEstados>()); // the one held before is freed
  EXPECT_TRUE(c->GetUFEnt()->GetEstado().isEmpty());
  c->SetCidadeCob(std::make_unique<TCidades>());
  c.reset(); // cities and states partly none

  TCliente novo;
  novo.SetCidade(nullptr);
  novo.SetCompclie(nullptr);
}

TEST(RegistrosCliente, DemaisRegistrosComecamVazios)
{
  TCompclie complemento;
  EXPECT_TRUE(complemento.GetRefcomerciais().isEmpty());
  EXPECT_FALSE(complemento.GetData_lib().isValid());
  EXPECT_EQ(complemento.GetCidadeNfe(), nullptr);

  TTipovenda tipo;
  EXPECT_TRUE(tipo.GetCodtvenda().isEmpty());
  EXPECT_FALSE(tipo.GetUsaDescontoProgressivo());
  EXPECT_EQ(tipo.GetAtivo(), 0);
  EXPECT_EQ(tipo.GetAcrescimoperc(), 0.0);
  EXPECT_EQ(tipo.GetNroacessos(), 0);
  EXPECT_TRUE(tipo.GetTecnologia().isEmpty());

  TVendedor vendedor;
  EXPECT_TRUE(vendedor.GetCodvendedor().isEmpty());
  EXPECT_EQ(vendedor.GetCodVendedorResponsavel(), 0);
  ASSERT_NE(vendedor.GetFilial(), nullptr);
  vendedor.SetFilial(std::make_unique<TFiliais>());
}

TEST(RegistrosCliente, ListaDeClientesComparaOsCodigosComoEstao)
{
  TCliente a, b, c;
  a.SetCodcliente(QStringLiteral("00000001"));
  b.SetCodcliente(QStringLiteral("0000001A"));
  c.SetCodcliente(QStringLiteral("00000002"));

  TColCliente lista;
  EXPECT_FALSE(lista.ExisteCliente(a)); // empty list
  EXPECT_EQ(lista.Add(&a), 0);
  EXPECT_EQ(lista.Add(&b), 1);
  EXPECT_EQ(lista.GetItem(1), &b);

  struct Caso {
    const char* codigo;
    bool existe;
  } casos[] = {
    {"00000001", true},
    {"0000001A", true},
    {"0000001a", false},  // case counts
    {"00000001 ", false}, // a trailing blank counts
    {"0000001", false},
    {"00000002", false},
  };
  for (const Caso& caso : casos) {
    TCliente procurado;
    procurado.SetCodcliente(QString::fromLatin1(caso.codigo));
    EXPECT_EQ(lista.ExisteCliente(procurado), caso.existe) << caso.codigo;
  }
  lista.Add(&c);
  EXPECT_TRUE(lista.ExisteCliente(c));
  EXPECT_EQ(lista.Count(), 3);
} // the list never frees its items: they are on the stack

// The switchable filter of the in-memory dataset: what it hides from the
// model, where it places the table, and what appending, changing, removing
// and reopening do while it is on.
#include "core/controles/UDadosMemoria.h"
#include <gtest/gtest.h>

namespace {

TDadosMemoria* tabela()
{
  auto* d = new TDadosMemoria;
  d->defineCampos({{"CODMAT", TTipoCampo::ftString, 6}, {"QUANTIDADE", TTipoCampo::ftFloat, 0}});
  d->adiciona({{"CODMAT", "000001"}, {"QUANTIDADE", 1.0}});
  d->adiciona({{"CODMAT", "000002"}, {"QUANTIDADE", 2.0}});
  d->adiciona({{"CODMAT", "000001"}, {"QUANTIDADE", 3.0}});
  return d;
}

TEST(DadosMemoriaFiltro, EscondeLinhasEParaNaPrimeira)
{
  std::unique_ptr<TDadosMemoria> d(tabela());
  d->setFiltro(TDadosMemoria::filtroIgual({{"CODMAT", "000002"}}));
  EXPECT_FALSE(d->filtrado());
  EXPECT_EQ(d->rowCount(), 3) << "o filtro só vale ligado";
  d->setFiltrado(true);
  EXPECT_EQ(d->rowCount(), 1);
  EXPECT_EQ(d->linhasVisiveis(), QList<int>{1});
  EXPECT_EQ(d->linhaAtual(), 1);
  EXPECT_EQ(d->data(d->index(0, 1)).toString(), "2");
  EXPECT_EQ(d->RecordCount(), 3) << "as funções por linha veem todas";

  // A text that merely looks alike is no match (typed comparison, no expression).
  d->setFiltro(TDadosMemoria::filtroIgual({{"CODMAT", "000001' OR '1' = '1"}}));
  EXPECT_EQ(d->rowCount(), 0);
  EXPECT_EQ(d->linhaAtual(), -1);

  d->setFiltro(TDadosMemoria::filtroIgual({{"CODMAT", "000001"}}));
  EXPECT_EQ(d->linhaAtual(), 0);
  // Appending, changing and removing while filtered.
  d->adiciona({{"CODMAT", "000001"}, {"QUANTIDADE", 4.0}});
  EXPECT_EQ(d->rowCount(), 3);
  d->setValor(0, "CODMAT", "000009");
  EXPECT_EQ(d->linhasVisiveis(), (QList<int>{2, 3}));
  EXPECT_TRUE(d->setData(d->index(0, 1), 7.5));
  EXPECT_DOUBLE_EQ(d->valor(2, "QUANTIDADE").toDouble(), 7.5);
  d->primeiro();
  d->removeLinha(2);
  EXPECT_EQ(d->linhasVisiveis(), QList<int>{2});
  EXPECT_EQ(d->linhaAtual(), 2);

  d->setFiltrado(false);
  EXPECT_EQ(d->rowCount(), 3);
}

TEST(DadosMemoriaFiltro, ReabrirDescartaAsLinhasEMantemOFiltro)
{
  std::unique_ptr<TDadosMemoria> d(tabela());
  d->setFiltro(TDadosMemoria::filtroIgual({{"CODMAT", "000001"}}));
  d->setFiltrado(true);
  const auto campos = d->campos();
  d->fecha();
  EXPECT_FALSE(d->Active());
  d->defineCampos(campos);
  EXPECT_TRUE(d->Active());
  EXPECT_EQ(d->RecordCount(), 0);
  EXPECT_TRUE(d->filtrado());
  d->adiciona({{"CODMAT", "000001"}, {"QUANTIDADE", 1.0}});
  d->adiciona({{"CODMAT", "000003"}, {"QUANTIDADE", 1.0}});
  EXPECT_EQ(d->rowCount(), 1);
  // A null never matches a value, nor a value a null.
  d->setFiltro(TDadosMemoria::filtroIgual({{"CODMAT", QVariant()}}));
  EXPECT_EQ(d->rowCount(), 0);
}

} // namespace

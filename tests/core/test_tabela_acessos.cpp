// The in-memory access table the login fills and the windows read.
#include "core/acesso/UTabelaAcessos.h"
#include "core/controles/UServicosJanelas.h"
#include <gtest/gtest.h>

TEST(TabelaAcessos, NivelPorTelaETodosMenosExcecoes)
{
  TTabelaAcessos* t = TTabelaAcessos::get();
  PCriaTabelaAcessos(nullptr);
  t->Clear();
  t->definir("MovEntPag", "3");
  t->definir("FPDVNFISC", "3");
  t->definir("FLiqIndiv", "2");
  EXPECT_EQ(FNivelForm("movEntPag"), "3");
  EXPECT_EQ(FNivelForm("NaoExiste"), "0");
  PDefineNivelTodos("1", {"fpdvnfisc"});
  EXPECT_EQ(FNivelForm("MOVENTPAG"), "1");
  EXPECT_EQ(FNivelForm("FLIQINDIV"), "1");
  EXPECT_EQ(FNivelForm("FPDVNFISC"), "3");
  EXPECT_EQ(t->linhaAtual(), 0);
  PDefineNivelTodos("0");
  EXPECT_EQ(FNivelForm("FPDVNFISC"), "0");
  t->Clear();
  TServicosJanelas::PLimpa(); // creating the table registered the level hook
}

// The manager's release the program registers for the shared windows: with
// nothing registered it is refused, a registered function answers with the
// parent window it is given, and PLimpa forgets it.
#include "core/controles/UServicosJanelas.h"
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class ServicosSenhaAlcada : public ::testing::Test {
protected:
  void TearDown() override { TServicosJanelas::PLimpa(); }
};

TEST_F(ServicosSenhaAlcada, SemRegistroNegaALiberacao)
{
  TServicosJanelas::PLimpa();
  QWidget pai;
  EXPECT_FALSE(TServicosJanelas::FSenhaAlcada(&pai));
  EXPECT_FALSE(TServicosJanelas::FVerificaSenhaAlcada(&pai));
  EXPECT_FALSE(TServicosJanelas::FSenhaAlcada(nullptr));
  EXPECT_FALSE(TServicosJanelas::FVerificaSenhaAlcada(nullptr));
}

TEST_F(ServicosSenhaAlcada, RegistroRespondeComAJanelaMaeEPLimpaEsquece)
{
  QWidget pai;
  QWidget* recebidaSenha = nullptr;
  QWidget* recebidaVerifica = nullptr;
  TServicosJanelas::setSenhaAlcada([&](QWidget* p) {
    recebidaSenha = p;
    return true;
  });
  TServicosJanelas::setVerificaSenhaAlcada([&](QWidget* p) {
    recebidaVerifica = p;
    return true;
  });
  EXPECT_TRUE(TServicosJanelas::FSenhaAlcada(&pai));
  EXPECT_EQ(recebidaSenha, &pai);
  EXPECT_EQ(recebidaVerifica, nullptr);
  EXPECT_TRUE(TServicosJanelas::FVerificaSenhaAlcada(&pai));
  EXPECT_EQ(recebidaVerifica, &pai);

  TServicosJanelas::PLimpa();
  recebidaSenha = recebidaVerifica = nullptr;
  EXPECT_FALSE(TServicosJanelas::FSenhaAlcada(&pai));
  EXPECT_FALSE(TServicosJanelas::FVerificaSenhaAlcada(&pai));
  EXPECT_EQ(recebidaSenha, nullptr);
  EXPECT_EQ(recebidaVerifica, nullptr);
}

} // namespace

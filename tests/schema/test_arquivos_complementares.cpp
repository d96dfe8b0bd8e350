// The companion-file calls of the update engine: nothing happens until the
// program registers them, then each reaches its function with its arguments.
#include "schema/UArquivosComplementares.h"
#include <QStringList>
#include <gtest/gtest.h>

namespace {

class ArquivosComplementares : public ::testing::Test {
protected:
  // Registrations are static and outlive the test object. Without this reset, a test stopped early
  // would leave lambdas holding references to its dead locals.
  void TearDown() override { TArquivosComplementares::PLimpa(); }
};

TEST_F(ArquivosComplementares, SemRegistroNadaAcontece)
{
  // Starts from no registration, whatever ran earlier in the process.
  TArquivosComplementares::PLimpa();
  TArquivosComplementares::PAposAtualizacao(nullptr);
  TArquivosComplementares::PArquivosNFSe(nullptr, QStringLiteral("01"));
  // Passing means only that both calls returned without a crash or exception.
  SUCCEED();
}

TEST_F(ArquivosComplementares, CadaChamadaAlcancaSuaFuncao)
{
  int aposAtualizacao = 0;
  QStringList empresas;
  TArquivosComplementares::setAposAtualizacao([&](TConexaoBanco*) { ++aposAtualizacao; });
  TArquivosComplementares::setArquivosNFSe([&](TConexaoBanco*, const QString& codEmpresa) { empresas << codEmpresa; });
  TArquivosComplementares::PAposAtualizacao(nullptr);
  TArquivosComplementares::PArquivosNFSe(nullptr, QStringLiteral("02"));
  EXPECT_EQ(aposAtualizacao, 1);
  // Comparing the whole list checks the argument and that the call arrived exactly once.
  EXPECT_EQ(empresas, QStringList{QStringLiteral("02")});

  // Clearing drops both functions, so the "03" call must leave the counter at 1 and the list
  // holding only "02".
  TArquivosComplementares::PLimpa();
  TArquivosComplementares::PAposAtualizacao(nullptr);
  TArquivosComplementares::PArquivosNFSe(nullptr, QStringLiteral("03"));
  EXPECT_EQ(aposAtualizacao, 1);
  EXPECT_EQ(empresas.size(), 1);
}

} // namespace

#pragma once
// A whole update of the test's database, as the program runs it at start,
// expected to report no error.
#include "schema/UAtualizacaoBaseDados.h"
#include <QStringList>
#include <gtest/gtest.h>

inline void atualizaBaseSemErros(TConexaoBanco* conexao)
{
  QStringList erros;
  TAtualizacaoBaseDados::PAtualizaBase(
    conexao, false, {}, [&erros](const QString& t, const QString& d) { erros << t + " | " + d; }, {});
  EXPECT_EQ(erros, QStringList());
}

#pragma once
// Fixture of the engine tests without a database: a folder of its own as the
// current folder, scripted messages, a fixed clock (05/03/2024 14:07:09).
#include "URoteiroMensagens.h"
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class TPrintFast;

class TesteMotor : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
  QString arquivo(const QString& nome) const { return pasta->path() + QLatin1Char('/') + nome; }
  // The report of the header test: full header, 80 columns, 12 lines per page, 8 lines.
  void imprimeRelatorioCabecalho(TPrintFast& motor);

  std::unique_ptr<QTemporaryDir> pasta;
  QString pastaAnterior;
  std::shared_ptr<TRoteiroMensagens> mensagens;
};

#pragma once
// Test support: every test binary runs with a program folder of its own, and
// tests that need a database get a fresh embedded one, copied from a template
// built once per binary the way the program builds its own.
#include <gtest/gtest.h>
#include <QString>
#include <QVariant>
#include <QTemporaryDir>
#include <functional>
#include <memory>

class TConexaoBanco;

namespace teste {

// The program folder of this test run (ORVALIS_PASTA), with a trailing "/".
QString pastaPrograma();

// The initial password of user ADMIN in the test databases.
inline constexpr const char* kSenhaAdmin = "teste";

// The template database is created from nothing as the program creates its
// own (file, domains, update against the data dictionary, first-login rows);
// this adds more preparation after that, set before the first test runs.
void definirPreparacaoModelo(std::function<void(const QString& caminho)> preparar);

// Path of a new copy of the template database in a new temporary folder.
QString novoBanco(const QString& pasta);

// A check run at the end of every database test of the binary, on a
// connection of its own to the test's database (what the test committed),
// set before the first test runs; its gtest failures fail the test.
void definirVerificacaoAoFim(std::function<void(TConexaoBanco* conexao)> verificar);

} // namespace teste

// Fixture: a fresh database for each test, which the shared connection
// (through the CAMINHOBANCOORVALIS variables) and `conexao()` open. The
// test's temporary folder is the current folder while it runs.
class TesteComBanco : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
  // A connection of the test's own to its database (not the shared one).
  TConexaoBanco* conexao();
  // Runs a statement on the test's connection outside any transaction.
  void executar(const QString& sql);
  QString caminhoBanco() const { return m_banco; }
  // First column of the first row of a query on the test's connection (null without a row).
  QVariant valor(const QString& sql);
  // The message of the error that f raises, or "(nenhum erro)".
  static QString mensagemDe(const std::function<void()>& f);

private:
  std::unique_ptr<QTemporaryDir> m_pasta;
  QString m_banco;
  std::unique_ptr<TConexaoBanco> m_conexao;
  QString m_pastaAnterior;
};

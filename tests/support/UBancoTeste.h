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

#include "core/bd/UConexaoBanco.h"

namespace teste {

// The program folder of this test run (ORVALIS_PASTA), with a trailing "/".
QString pastaPrograma();

// The initial password of user ADMIN in the test databases.
inline constexpr const char* kSenhaAdmin = "teste";

// How a test reaches its database: the embedded engine opening the file, or
// the Firebird server of the test run ("127.0.0.1/porta:/caminho"), whose
// address and SYSDBA password come from ORV_TESTE_SERVIDOR and
// ORV_TESTE_SERVIDOR_SENHA (scripts/test.sh starts it and sets both).
enum class TModoBanco { Embutido, Servidor };

// "127.0.0.1/porta" of the test server, empty when none was given.
QString enderecoServidor();
QString senhaServidor();
bool servidorDisponivel();
// The skip message of a server test run without the server variables.
inline constexpr const char* kSemServidor =
  "sem servidor Firebird de teste (ORV_TESTE_SERVIDOR e ORV_TESTE_SERVIDOR_SENHA): rode scripts/test.sh "
  "ou exporte as saídas de scripts/servidor_teste.sh start";

// The credentials of the running test's database (SYSDBA and the embedded
// engine's usual password, or the server's password): what a second
// attachment of the test uses.
QString usuarioBanco();
QString senhaBanco();

// The path that opens a database file through the test server.
QString caminhoNoServidor(const QString& arquivo);

// The template database is created from nothing as the program creates its
// own (file, domains, update against the data dictionary, first-login rows);
// this adds more preparation after that, set before the first test runs.
void definirPreparacaoModelo(std::function<void(const QString& caminho)> preparar);

// Path of a new copy of the template database in a new temporary folder.
QString novoBanco(const QString& pasta);

// Switches off the guard that refuses deleting PARATLM's single row, for a
// test that starts from a parameter row of its own or from none (each test
// has a database of its own, so the guard stays off only there).
inline constexpr const char* kSemGuardaParatlm = "ALTER TRIGGER PARATLM_BD0 INACTIVE";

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
  // How this test reaches its database; a test run through the server opens
  // it through the server only (every attachment, the checks at the end too).
  virtual teste::TModoBanco modoBanco() const { return teste::TModoBanco::Embutido; }
  // A connection of the test's own to its database (not the shared one).
  TConexaoBanco* conexao();
  // Runs a statement on the test's connection outside any transaction.
  void executar(const QString& sql);
  // What the attachments open: the file, or "host/porta:file" through the server.
  QString caminhoBanco() const { return m_banco; }
  // The database file on this machine.
  QString arquivoBanco() const { return m_arquivo; }
  // First column of the first row of a query on the test's connection (null without a row).
  QVariant valor(const QString& sql);
  // The message of the error that f raises, or "(nenhum erro)".
  static QString mensagemDe(const std::function<void()>& f);

private:
  std::unique_ptr<QTemporaryDir> m_pasta;
  QString m_banco;
  QString m_arquivo;
  std::unique_ptr<TConexaoBanco> m_conexao;
  QString m_pastaAnterior;
};

// A database test run twice: on the embedded engine and through the test
// server (skipped, with the reason, when the run has no server).
//   using XxNosDoisModos = TNosDoisModos<Xx>;
//   TEST_P(XxNosDoisModos, Caso) { ... }
//   ORV_NOS_DOIS_MODOS(XxNosDoisModos);
template <class Base>
class TNosDoisModos : public Base, public ::testing::WithParamInterface<teste::TModoBanco> {
protected:
  void SetUp() override
  {
    if (this->GetParam() == teste::TModoBanco::Servidor && !teste::servidorDisponivel()) {
      m_pulado = true;
      GTEST_SKIP() << teste::kSemServidor;
    }
    Base::SetUp();
  }
  void TearDown() override
  {
    if (!m_pulado) Base::TearDown();
  }
  teste::TModoBanco modoBanco() const override { return this->GetParam(); }

private:
  bool m_pulado = false;
};

namespace teste {
std::string nomeModo(const ::testing::TestParamInfo<TModoBanco>& info);
}

#define ORV_NOS_DOIS_MODOS(suite)                                                                                      \
  INSTANTIATE_TEST_SUITE_P(Banco, suite, ::testing::Values(teste::TModoBanco::Embutido, teste::TModoBanco::Servidor), \
                           teste::nomeModo)

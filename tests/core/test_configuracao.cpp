// Where the shared connection finds its database: the sources in their order
// and precedence, as a table of cases.
#include "core/base/UConfiguracoes.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/funcoes/UCredenciais.h"
#include <gtest/gtest.h>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

namespace {

// One row of the table: the folder and environment to prepare, and either the three values
// expected back or the start of an error text.
struct Caso {
  const char* nome;
  // The list may be shorter than three; a variable with no entry is unset just like one given as
  // "".
  QStringList ambiente; // path, user, password ("" unset)
  QMap<QString, QString> arquivos;
  QString caminho, usuario, senha;
  QString erro; // start of the expected error text, when one is expected
};

// Rows for Caminho.ini and Orvalis.ini write credentials through the encoder and expect the plain
// text back, so a raw name in those files would not match. In OrvalisCheckout.ini the user is
// plain and the password goes through senhaDecimal.
QString cred(const QString& t) { return FCodificaCredencial(t, 20); }
QString senhaDecimal(const QString& t) { return FCodificaSenha(t, int(t.size())); }

QList<Caso> casos()
{
  const QString padrao = FSenhaPadraoBanco();
  // Path and credentials can come from different sources: Orvalis.ini with credentials keeps the
  // path /b/env.fdb from the environment and replaces just user and password, while
  // OrvalisCheckout.ini overrides all three. The row with the password 12a456 fails on '12a', its
  // first three characters.
  return {
    {"ambiente sem arquivos", {"/b/env.fdb", "USR", "PWD"}, {{"aliases.ini", "[ORVALIS]\nSERVER NAME=/b/alias.fdb\n"}},
     "/b/env.fdb", "USR", "PWD", {}},
    {"Caminho.ini vence o ambiente mesmo vazio", {"/b/env.fdb", "USR", "PWD"}, {{"Caminho.ini", "[DATABASENF]\n"}}, "", "", "", {}},
    {"uma variável em branco cai no alias", {"/b/env.fdb", "", "PWD"}, {{"aliases.ini", "[orvalis]\nSERVER NAME=/b/alias.fdb\nUSER NAME=X\n"}},
     "/b/alias.fdb", "SYSDBA", padrao, {}},
    {"sem nada e sem alias", {"", "", ""}, {}, "", "", "", "Não foi possível conectar ao banco de dados. \r"},
    {"Caminho.ini só com o caminho", {}, {{"Caminho.ini", "[DATABASENF]\nCaminho=srv:/d/nf.fdb\n"}}, "srv:/d/nf.fdb", "", "", {}},
    {"DATABASEESTOQUE quando DATABASENF vazia", {},
     {{"caminho.INI", "[databasenf]\nCaminho=\n[DATABASEESTOQUE]\ncaminho=/d/est.fdb\nUSUARIO=" + cred("ana") + "\nSenha=" + cred("s3gr3d0") + "\n"}},
     "/d/est.fdb", "ana", "s3gr3d0", {}},
    {"Caminho.Dir: primeira linha", {"/b/env.fdb", "USR", "PWD"}, {{"Caminho.Dir", "/d/dir.fdb\n/d/outra.fdb\n"}},
     "/d/dir.fdb", "SYSDBA", padrao, {}},
    {"Orvalis.ini vazio impõe SYSDBA e a senha padrão", {},
     {{"Caminho.ini", "[DATABASENF]\nCaminho=/d/nf.fdb\nUsuario=" + cred("ana") + "\nSenha=" + cred("x") + "\n"},
      {"Orvalis.ini", "[Conexao]\nUsuario=\nSenha=\n"}},
     "/d/nf.fdb", "SYSDBA", padrao, {}},
    {"Orvalis.ini com credenciais", {"/b/env.fdb", "USR", "PWD"},
     {{"Orvalis.ini", "[CONEXAO]\nUsuario=" + cred("joao") + "\nSenha=" + cred("abc123") + "\n"}}, "/b/env.fdb", "joao", "abc123", {}},
    {"OrvalisCheckout.ini decide tudo", {"/b/env.fdb", "USR", "PWD"},
     {{"Caminho.Dir", "/d/dir.fdb\n"},
      {"Orvalis.ini", "[Conexao]\nUsuario=" + cred("joao") + "\n"},
      {"OrvalisCheckout.ini", "[CONEXAO]\nCaminho=/d/pdv.fdb\nUsuario=caixa\nSenha=" + senhaDecimal("pdv9") + "\n"}},
     "/d/pdv.fdb", "caixa", "pdv9", {}},
    {"só OrvalisCheckout.ini, sem alias", {}, {{"OrvalisCheckout.ini", "[CONEXAO]\nCaminho=/d/pdv.fdb\n"}}, "/d/pdv.fdb", "SYSDBA", padrao, {}},
    {"OrvalisCheckout.ini com senha inválida", {}, {{"OrvalisCheckout.ini", "[CONEXAO]\nCaminho=/d/pdv.fdb\nSenha=12a456\n"}}, "", "", "",
     "Não foi possível conectar ao banco de dados. \r'12a' não é um valor inteiro válido"},
  };
}

} // namespace

TEST(ConfiguracaoConexao, FontesNaOrdemEPrecedencia)
{
  const char* variaveis[] = {"CAMINHOBANCOORVALIS", "USUARIOBANCOORVALIS", "SENHABANCOORVALIS"};
  for (const Caso& c : casos()) {
    SCOPED_TRACE(c.nome);
    // A new folder for each row, removed when the iteration ends, so no row sees the files of
    // another.
    QTemporaryDir pasta;
    for (auto it = c.arquivos.begin(); it != c.arquivos.end(); ++it) {
      QFile f(pasta.filePath(it.key()));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(it.value().toUtf8());
    }
    // The environment belongs to the whole process, so each row sets or clears all three
    // variables; otherwise values from the previous row would change the source chosen.
    for (int i = 0; i < 3; ++i) {
      if (i < c.ambiente.size() && !c.ambiente[i].isEmpty()) qputenv(variaveis[i], c.ambiente[i].toUtf8());
      else qunsetenv(variaveis[i]);
    }
    try {
      const TConfiguracaoConexao r = TConexao::lerConfiguracao(pasta.path() + "/");
      // Reached when the reading returned normally, which is a failure for a row that expects an
      // error.
      EXPECT_TRUE(c.erro.isEmpty()) << "esperava erro";
      EXPECT_EQ(r.caminho, c.caminho);
      EXPECT_EQ(r.usuario, c.usuario);
      EXPECT_EQ(r.senha, c.senha);
    } catch (const EErro& e) {
      EXPECT_FALSE(c.erro.isEmpty()) << e.mensagem().toStdString();
      // Compared by prefix, so a row may give just the beginning of the message.
      EXPECT_TRUE(e.mensagem().startsWith(c.erro)) << e.mensagem().toStdString();
    }
  }
  // Leaves no connection variable behind for the tests that run later in the same process.
  for (const char* v : variaveis) qunsetenv(v);
}

TEST(ConfiguracaoConexao, SenhaPadraoVemDeConfiguracao)
{
  EXPECT_EQ(FSenhaPadraoBanco(), "quillrest");
  qputenv("ORVALIS_SENHA_PADRAO_BANCO", "outra");
  // The second call sees the variable set after the first one, so the value must not be kept
  // between calls.
  EXPECT_EQ(FSenhaPadraoBanco(), "outra");
  qunsetenv("ORVALIS_SENHA_PADRAO_BANCO");
}

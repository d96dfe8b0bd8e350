// Stored report queries: only a plain SELECT runs, checked before it runs, on
// a read-only connection of the runner's own, with bound parameters.
#include "UBancoTeste.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UConsultasSomenteLeitura.h"

namespace {

// Fixture with a table of two rows and a procedure that writes when it is selected from. Two rows
// is the state the refused texts must leave behind.
class ConsultasSomenteLeitura : public TesteComBanco {
protected:
  void SetUp() override
  {
    TesteComBanco::SetUp();
    executar("CREATE TABLE CSL (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40))");
    executar("INSERT INTO CSL (ID, NOME) VALUES (1, 'ANA')");
    executar("INSERT INTO CSL (ID, NOME) VALUES (2, 'BIA')");
    // SUSPEND makes the procedure selectable, so "SELECT ID FROM CSL_GRAVA" reads as a plain
    // SELECT and yet inserts row 99.
    executar("CREATE PROCEDURE CSL_GRAVA RETURNS (ID INTEGER) AS BEGIN "
             "INSERT INTO CSL (ID, NOME) VALUES (99, 'X'); ID = 99; SUSPEND; END");
  }
  int linhas() { return valor("SELECT COUNT(*) FROM CSL").toInt(); }
};

TEST_F(ConsultasSomenteLeitura, TextosQueNaoSaoUmSelectSaoRecusadosAntesDeRodar)
{
  TConsultasSomenteLeitura exec(conexao());
  const char* textos[] = {
    "INSERT INTO CSL (ID, NOME) VALUES (3, 'CIA')",
    "UPDATE CSL SET NOME = 'Z'",
    "DELETE FROM CSL",
    "EXECUTE BLOCK AS BEGIN DELETE FROM CSL; END",
    "EXECUTE PROCEDURE CSL_GRAVA",
    "SELECT * FROM CSL WITH LOCK",
    "SELECT * FROM CSL FOR UPDATE",
    "DROP TABLE CSL",
    "SELECT * FROM CSL; DELETE FROM CSL",
    "   ",
  };
  for (const char* sql : textos) {
    SCOPED_TRACE(sql);
    auto q = exec.novaConsulta();
    q->setSQL(sql);
    // The refusal must come as an exception and leave the query closed; the counts after it show
    // that neither the rows nor the table itself were touched, the latter for the DROP.
    EXPECT_THROW(exec.abrir(*q), EBancoDados);
    EXPECT_FALSE(q->Active());
    EXPECT_EQ(linhas(), 2);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'CSL'").toInt(), 1);
  }
  // The second argument is the name the user sees in the message.
  EXPECT_EQ(mensagemDe([&] { exec.exigirConsulta("DELETE FROM CSL", "Vendas"); }),
            "A consulta \"Vendas\" não é um único comando SELECT e não foi executada.");
}

TEST_F(ConsultasSomenteLeitura, UmSelectQueEscreveFalhaPelaTransacaoSomenteLeitura)
{
  TConsultasSomenteLeitura exec(conexao());
  for (const char* sql : {"SELECT ID FROM CSL_GRAVA"}) {
    SCOPED_TRACE(sql);
    auto q = exec.novaConsulta();
    q->setSQL(sql);
    // This text passes as a single SELECT, so it is the read-only transaction that stops the
    // insert inside the procedure.
    EXPECT_THROW(exec.abrir(*q), EBancoDados);
    // Even a transaction asked for explicitly is read-only.
    exec.conexao()->iniciarTransacao();
    // Tried again inside a transaction opened by hand on the runner's connection, which must not
    // open a way to write.
    EXPECT_THROW(exec.abrir(*q), EBancoDados);
    exec.conexao()->cancelar();
  }
  EXPECT_EQ(linhas(), 2);
}

TEST_F(ConsultasSomenteLeitura, ParametrosVinculadosEConexaoPropria)
{
  TConsultasSomenteLeitura exec(conexao());
  auto q = exec.novaConsulta();
  q->setSQL("SELECT ID FROM CSL WHERE NOME = :NOME ORDER BY ID");
  // Spliced into the text, this value would close the quote and make the condition true for all
  // rows. Bound, it is just a name that no row has, so the result is empty.
  q->ParamByName("NOME").setAsString("x' OR '1'='1");
  exec.abrir(*q);
  EXPECT_TRUE(q->IsEmpty());
  q->ParamByName("NOME").setAsString("BIA");
  exec.abrir(*q);
  ASSERT_FALSE(q->IsEmpty());
  EXPECT_EQ(q->FieldByName("ID").AsInteger(), 2);

  // A row written in another window's open transaction is not seen: the
  // runner never joins that transaction.
  conexao()->iniciarTransacao();
  // Written on the test's connection and left unconfirmed until confirmar() below.
  TConsulta ins(conexao());
  ins.setSQL("INSERT INTO CSL (ID, NOME) VALUES (3, 'CIA')");
  ins.ExecSQL();
  auto todos = exec.novaConsulta();
  todos->setSQL("SELECT COUNT(*) FROM CSL");
  exec.abrir(*todos);
  EXPECT_EQ(todos->Fields(0).AsInteger(), 2);
  conexao()->confirmar();
  // Opening the same query again after the commit gives 3 instead of 2, so abrir() must not go on
  // reading from the earlier view of the data.
  exec.abrir(*todos);
  EXPECT_EQ(todos->Fields(0).AsInteger(), 3);

  // A query built on another connection is moved to the runner's.
  TConsulta outra(conexao());
  outra.setSQL("SELECT NOME FROM CSL WHERE ID = 1");
  exec.abrir(outra);
  // abrir() changes the connection of the query it is given, and the caller's object keeps the new
  // one afterwards.
  EXPECT_EQ(outra.conexao(), exec.conexao());
  EXPECT_EQ(outra.Fields(0).AsString(), "ANA");
}

} // namespace

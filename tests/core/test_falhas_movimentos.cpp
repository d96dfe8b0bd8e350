// The cash and bank book writers under failure: inside the caller's
// transaction, whichever statement fails, neither the movement nor its audit
// row stays behind. And the failure-injection check itself, on postings that
// split their work: a cash movement committed on its own before the
// transaction is found with the statement after which it was left, a second
// transaction after the first commit is found by its first write, a failed
// commit left open is found by the open transaction; the complete posting,
// read back after its commit, passes. Last, the hook under them: what it
// counts and which statement or commit it fails.
#include "UFalhaEmCadaComando.h"
#include "UMovimentosTeste.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UInjecaoFalhas.h"
#include "core/bd/UTransacao.h"
#include <gtest/gtest.h>
#include <functional>

namespace {

const QStringList kTabelasDoLivro = {"MOVIMEN", "MOVIBAN", "MOVLOG"};

class FalhasMovimentos : public TesteMovimentosCaixaBanco {
protected:
  void SetUp() override
  {
    TesteMovimentosCaixaBanco::SetUp();
    cn = TConexao::get()->getConexao();
  }
  // The operation in a transaction of the shared connection, as the windows post.
  std::function<void()> naTransacao(const std::function<void()>& f)
  {
    return [this, f] {
      TTransacao t(cn);
      f();
      t.confirmar();
    };
  }
  TConexaoBanco* cn = nullptr;
};

TEST_F(FalhasMovimentos, NenhumComandoQueFalheDeixaMovimentoOuAuditoria)
{
  executar("INSERT INTO MOVIMEN (NUMORD, CODEMPRESA, VALORMOV, DC) VALUES ('000000000900', '01', 10, 'C')");
  executar("INSERT INTO MOVIMEN (NUMORD, CODEMPRESA, VALORMOV, DC) VALUES ('000000000901', '01', 10, 'C')");
  struct Caso {
    const char* nome;
    std::function<void()> operacao;
    const char* confere;  // counts 1 once the operation is complete
  };
  const std::vector<Caso> casos = {
    {"caixa, primeira forma", [this] { PInsereMovimen(cn, caixa("000000000001")); },
     "SELECT COUNT(*) FROM MOVIMEN WHERE NUMORD = '000000000001'"},
    {"caixa, forma de tabela", [this] { PInsereMovimenTabela(cn, caixa("000000000002")); },
     "SELECT COUNT(*) FROM MOVIMEN WHERE NUMORD = '000000000002'"},
    {"caixa, forma do comando",
     [this] {
       TConsulta q(cn);
       PInsereMovimenSql(q, caixa("000000000003"));
     },
     "SELECT COUNT(*) FROM MOVIMEN WHERE NUMORD = '000000000003'"},
    {"banco, primeira forma", [this] { PInsereMoviBan(cn, banco("000000000004")); },
     "SELECT COUNT(*) FROM MOVIBAN WHERE NUMORD = '000000000004'"},
    {"banco, forma do comando",
     [this] {
       TConsulta q(cn);
       PInsereMoviBanSql(q, banco("000000000005"));
     },
     "SELECT COUNT(*) FROM MOVIBAN WHERE NUMORD = '000000000005'"},
    {"estorno de caixa", [this] { PEstornaMovimen(cn, "000000000900"); },
     "SELECT 1 - COUNT(*) FROM MOVIMEN WHERE NUMORD = '000000000900'"},
    {"estorno de caixa da filial", [this] { PEstornaMovimenFilial(cn, "000000000901"); },
     "SELECT 1 - COUNT(*) FROM MOVIMEN WHERE NUMORD = '000000000901'"},
    {"caixa e banco do mesmo pagamento",
     [this] {
       PInsereMovimen(cn, caixa("000000000006"));
       PInsereMoviBan(cn, banco("000000000007"));
     },
     "SELECT COUNT(*) FROM MOVIMEN M JOIN MOVIBAN B ON B.NUMORD = '000000000007' WHERE M.NUMORD = '000000000006'"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const teste::TResultadoFalhas r = teste::falhaEmCadaComando(conexao(), kTabelasDoLivro, naTransacao(c.operacao));
    EXPECT_EQ(r.problemas, QStringList());
    EXPECT_GT(r.comandos, 0);
    EXPECT_EQ(r.falhasInjetadas, r.comandos);
    EXPECT_EQ(valor(QString::fromLatin1(c.confere)).toInt(), 1);
  }
}

TEST_F(FalhasMovimentos, AVerificacaoApontaOPagamentoGravadoEmPartes)
{
  struct Caso {
    const char* nome;
    std::function<void()> operacao;
    QString problema;  // start of the one problem reported; empty: none
    int comandos;
  };
  const std::vector<Caso> casos = {
    {"caixa confirmado sozinho antes da transação do banco",
     [this] {
       PInsereMovimen(conexao(), caixa("000000000011"));  // the test's own connection, outside any transaction
       naTransacao([this] { PInsereMoviBan(cn, banco("000000000012")); })();
     },
     "Com a falha no comando 4 (conexão CnTeste: Select UsarLog From ParaCad) o banco não ficou como antes:\n"
     "  MOVIMEN:\n    linhas a mais:\n      NUMORD=000000000011 | CODEMPRESA=01 | CONTACX=1010 |",
     0},
    {"caixa e banco em duas transações, uma confirmada antes da outra",
     [this] {
       naTransacao([this] { PInsereMovimen(cn, caixa("000000000013")); })();
       naTransacao([this] { PInsereMoviBan(cn, banco("000000000014")); })();
     },
     "Depois de confirmar a transação a operação ainda grava: comando 7 (conexão FBConnection: Insert Into MoviBan (",
     6},
    {"falha da confirmação engolida e a transação deixada aberta",
     [this] {
       cn->iniciarTransacao();
       try {
         PInsereMovimen(cn, caixa("000000000019"));
       } catch (...) {
         cn->cancelar();
         throw;
       }
       try {
         cn->confirmar();
       } catch (const EErro&) {
       }
     },
     "Com a falha no comando 6 (conexão FBConnection: COMMIT) ficaram 1 transações abertas.", 0},
    {"caixa e banco na mesma transação",
     naTransacao([this] {
       PInsereMovimen(cn, caixa("000000000015"));
       PInsereMoviBan(cn, banco("000000000016"));
     }),
     {}, 7},
    {"caixa e banco na mesma transação, lidos de volta depois",
     [this] {
       naTransacao([this] {
         PInsereMovimen(cn, caixa("000000000017"));
         PInsereMoviBan(cn, banco("000000000018"));
       })();
       TConsulta q(cn);
       q.setSQL("SELECT COUNT(*) FROM MOVIBAN");
       q.Open();
     },
     {}, 7},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const teste::TResultadoFalhas r = teste::falhaEmCadaComando(conexao(), kTabelasDoLivro, c.operacao);
    if (c.problema.isEmpty()) {
      EXPECT_EQ(r.problemas, QStringList());
    } else {
      ASSERT_EQ(r.problemas.size(), 1);
      EXPECT_TRUE(r.problemas[0].startsWith(c.problema)) << r.problemas[0].toStdString();
    }
    EXPECT_EQ(r.comandos, c.comandos);
    if (cn->emTransacao()) cn->cancelar();
  }
}

class InjecaoDeFalhas : public TesteComBanco {
protected:
  void TearDown() override
  {
    TInjecaoFalhas::desarmar();
    TesteComBanco::TearDown();
  }
  static QString consulta(TConexaoBanco* c, const QString& sql)
  {
    TConsulta q(c);
    q.setSQL(sql);
    q.Open();
    return q.Fields(0).AsString();
  }
};

TEST_F(InjecaoDeFalhas, ContaOsComandosDaConexaoPedidaEFalhaOEnesimo)
{
  TConexaoBanco* outra = TConexao::get()->getConexao();
  TInjecaoFalhas::armar(2, conexao());
  EXPECT_EQ(consulta(outra, "SELECT 'a' FROM RDB$DATABASE"), "a") << "another connection is not counted";
  EXPECT_EQ(consulta(conexao(), "SELECT 'b' FROM RDB$DATABASE"), "b");
  EXPECT_EQ(consulta(outra, "SELECT 'c' FROM RDB$DATABASE"), "c");
  EXPECT_EQ(mensagemDe([&] { consulta(conexao(), "SELECT 'd' FROM RDB$DATABASE"); }), "Falha injetada no comando 2");
  EXPECT_TRUE(TInjecaoFalhas::disparou());
  EXPECT_EQ(TInjecaoFalhas::comandos(), 2);
  EXPECT_EQ(TInjecaoFalhas::comandoFalho().trimmed(), "SELECT 'd' FROM RDB$DATABASE");
  EXPECT_EQ(TInjecaoFalhas::conexaoDaFalha(), "CnTeste");
  EXPECT_EQ(consulta(conexao(), "SELECT 'e' FROM RDB$DATABASE"), "e") << "one failure per arming";
  TInjecaoFalhas::desarmar();

  // Counting only, on every connection, commits included.
  TInjecaoFalhas::armar(0);
  {
    TTransacao t(outra);
    consulta(outra, "SELECT 'f' FROM RDB$DATABASE");
    t.confirmar();
  }
  consulta(conexao(), "SELECT 'g' FROM RDB$DATABASE");
  EXPECT_FALSE(TInjecaoFalhas::disparou());
  EXPECT_EQ(TInjecaoFalhas::comandos(), 2);
  EXPECT_EQ(TInjecaoFalhas::confirmacoes(), 1);
  TInjecaoFalhas::desarmar();
  EXPECT_EQ(consulta(conexao(), "SELECT 'h' FROM RDB$DATABASE"), "h");
  EXPECT_EQ(TInjecaoFalhas::comandos(), 2) << "nothing counted once disarmed";
}

// Armed with the commits counted, a commit is one more step: failed, it
// leaves its transaction open and its rows unseen until rolled back.
TEST_F(InjecaoDeFalhas, FalhaAConfirmacaoQuandoAsConfirmacoesContam)
{
  TConexaoBanco* outra = TConexao::get()->getConexao();
  TInjecaoFalhas::armar(2, outra, true);
  outra->iniciarTransacao();
  TConsulta q(outra);
  q.setSQL("INSERT INTO MOVIMEN (NUMORD, CODEMPRESA, VALORMOV, DC) VALUES ('000000000950', '01', 10, 'C')");
  q.ExecSQL();
  EXPECT_EQ(mensagemDe([&] { outra->confirmar(); }), "Falha injetada no comando 2");
  TInjecaoFalhas::desarmar();
  EXPECT_TRUE(TInjecaoFalhas::disparou());
  EXPECT_EQ(TInjecaoFalhas::comandoFalho(), TInjecaoFalhas::textoConfirmacao());
  EXPECT_EQ(TInjecaoFalhas::confirmacoes(), 0);
  EXPECT_TRUE(outra->emTransacao());
  EXPECT_EQ(consulta(conexao(), "SELECT COUNT(*) FROM MOVIMEN WHERE NUMORD = '000000000950'"), "0");
  outra->cancelar();
  EXPECT_FALSE(outra->emTransacao());
  EXPECT_EQ(consulta(conexao(), "SELECT COUNT(*) FROM MOVIMEN WHERE NUMORD = '000000000950'"), "0");

  // Not asked for, the commit is neither counted nor failed.
  TInjecaoFalhas::armar(2, outra);
  outra->iniciarTransacao();
  q.ExecSQL();
  outra->confirmar();
  TInjecaoFalhas::desarmar();
  EXPECT_FALSE(TInjecaoFalhas::disparou());
  EXPECT_EQ(TInjecaoFalhas::comandos(), 1);
  EXPECT_EQ(TInjecaoFalhas::confirmacoes(), 1);
  EXPECT_EQ(consulta(conexao(), "SELECT COUNT(*) FROM MOVIMEN WHERE NUMORD = '000000000950'"), "1");
}

} // namespace

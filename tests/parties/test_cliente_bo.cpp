// The customer business object on a real database: the CPF/CNPJ lock and its
// four reasons, the deactivation (an unknown code writes nothing) and the
// loading.
#include "UBancoTeste.h"
#include "UFalhaEmCadaComando.h"
#include "URoteiroMensagens.h"
#include "core/bd/UConexao.h"
#include "params/UParametrosBO.h"
#include "finance/clientes/UCliente.h"
#include "parties/clientes/regras/UClienteBO.h"

namespace {

// Runs the customer business object against a real database holding one active customer, 00000001,
// and checks both its answers and the rows it leaves. Tests prepare rows and parameters with
// direct SQL, call the shared TClienteBO and read the columns back. Parameters are held by a
// singleton, so it must be destroyed after each change to a parameter table for the next call to
// see the new value. The business object works through a shared connection, which is discarded
// when a table is created or dropped.
class ClienteBO : public TesteComBanco {
protected:
  void SetUp() override
  {
    TesteComBanco::SetUp();
    // Drops parameters left in memory by an earlier test, which ran on other data.
    TParametrosBO::DestroyInstancia();
    // The null tax column is deliberate: the deactivation test checks that a save doesn't turn it
    // into a value.
    executar("INSERT INTO CLIENTE (CODCLIENTE, NOME, ATIVO, CARACTERISTICA_TRIBUTARIA) VALUES ('00000001', 'ANA', 'S', NULL)");
  }
  void TearDown() override
  {
    TParametrosBO::DestroyInstancia();
    TesteComBanco::TearDown();
  }
  void bloqueio(bool ligado)
  {
    // There is no WHERE, so the setting reaches every PARACAD row; the table must already hold
    // one, as an update of an empty table changes nothing.
    executar(QStringLiteral("UPDATE PARACAD SET BLOQALTCNPJCPFCLIENTE = %1").arg(ligado ? 1 : 0));
    TParametrosBO::DestroyInstancia();
  }
  void ordensDeServico()
  {
    executar("CREATE TABLE OS_OSCABECALHO (IDOS_OSCABECALHO INTEGER NOT NULL, CODCLIENTE VARCHAR(8), STATUSOS INTEGER)");
  }
};

TEST_F(ClienteBO, BloqueioDoCnpjCpfPorMovimentos)
{
  struct Caso {
    const char* nome;
    bool parametro;
    // Whether the service-order table exists during the case; the check has to work with and
    // without it.
    bool tabelaOS;
    QStringList comandos;
    // Expected answer. An order with FATURADO null blocks while 'X' doesn't, and a service order
    // with a null status blocks while status 11 doesn't. The last case has all four reasons
    // present and still expects false, because the parameter is off.
    bool bloqueia;
  } casos[] = {
    {"sem movimentos", true, false, {}, false},
    {"sem movimentos, com a tabela de OS", true, true, {}, false},
    {"crédito", true, false,
     {"INSERT INTO CREDITOS (CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODCLIENTE, TIPOREGISTRO, TIPODOCUMENTOBAIXA, "
      "DOCUMENTOBAIXA) VALUES ('01', 'CR', '1', '00000001', 'C', '', '')"},
     true},
    {"movimento a receber", true, false,
     {"INSERT INTO MOVIREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMORD) "
      "VALUES ('01', 'DP', '123', '00000001', '000000000001')"},
     true},
    {"pedido em aberto", true, false,
     {"INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, FATURADO) VALUES ('01', 'PV', '1', '00000001', NULL)"},
     true},
    {"só pedido cancelado", true, false,
     {"INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, FATURADO) VALUES ('01', 'PV', '1', '00000001', 'X')"},
     false},
    {"pedido de outro cliente", true, false,
     {"INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, FATURADO) VALUES ('01', 'PV', '1', '00000002', 'N')"},
     false},
    {"ordem de serviço aberta", true, true,
     {"INSERT INTO OS_OSCABECALHO (IDOS_OSCABECALHO, CODCLIENTE, STATUSOS) VALUES (1, '00000001', NULL)"}, true},
    {"só ordem de serviço no status 11", true, true,
     {"INSERT INTO OS_OSCABECALHO (IDOS_OSCABECALHO, CODCLIENTE, STATUSOS) VALUES (1, '00000001', 11)"}, false},
    {"parâmetro desligado com todos os motivos", false, true,
     {"INSERT INTO CREDITOS (CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODCLIENTE, TIPOREGISTRO, TIPODOCUMENTOBAIXA, "
      "DOCUMENTOBAIXA) VALUES ('01', 'CR', '1', '00000001', 'C', '', '')",
      "INSERT INTO MOVIREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMORD) "
      "VALUES ('01', 'DP', '123', '00000001', '000000000001')",
      "INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, FATURADO) VALUES ('01', 'PV', '1', '00000001', 'N')",
      "INSERT INTO OS_OSCABECALHO (IDOS_OSCABECALHO, CODCLIENTE, STATUSOS) VALUES (1, '00000001', 2)"},
     false},
  };
  // The cases that need the service-order table make it: the others run without it.
  executar("DROP TABLE OS_OSCABECALHO");
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    // The table has to exist before the case's commands, which may insert into it.
    if (caso.tabelaOS) ordensDeServico();
    for (const QString& sql : caso.comandos) executar(sql);
    bloqueio(caso.parametro);
    TConexao::get()->descartarConexao(); // the shared connection sees a table made now
    EXPECT_EQ(TClienteBO::get()->bloqueiaAlteracaoCNPJCPF("00000001"), caso.bloqueia);
    // Rows left behind would decide the next cases: the credit, for instance, would make the
    // cancelled-order case block.
    for (const char* tabela : {"CREDITOS", "MOVIREC", "PEDIDOC"}) executar(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
    if (caso.tabelaOS) {
      // The shared connection has just queried this table and could still hold it in use, so it is
      // released before the drop.
      TConexao::get()->descartarConexao();
      executar("DROP TABLE OS_OSCABECALHO");
    }
  }
}

TEST_F(ClienteBO, CodigoEmBrancoNuncaBloqueia)
{
  // With the lock on, a false answer below can't come from the parameter.
  bloqueio(true);
  executar("INSERT INTO CREDITOS (CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODCLIENTE, TIPOREGISTRO, TIPODOCUMENTOBAIXA, "
           "DOCUMENTOBAIXA) VALUES ('01', 'CR', '1', '        ', 'C', '', '')");
  EXPECT_FALSE(TClienteBO::get()->bloqueiaAlteracaoCNPJCPF("        "));
  EXPECT_FALSE(TClienteBO::get()->bloqueiaAlteracaoCNPJCPF(""));
  // The credit stored under eight spaces is found, so the false answers above come from the code
  // being blank and not from a lack of reasons.
  EXPECT_TRUE(TClienteBO::get()->possuiCredito("        "));
}

// The release after a liquidation, by PARAREC.LIBERACLIENTELIQUIDACAO: 1
// asks (No keeps the block), 2 releases and tells, silent releases without a
// word; a customer not blocked is neither saved nor asked about.
TEST_F(ClienteBO, DesbloqueioAposLiquidacao)
{
  auto roteiro = TRoteiroMensagens::instalar();
  struct Caso {
    const char* nome;
    int regra;
    QString bloqueado;
    bool silencioso;
    QString filial;
    QList<bool> respostas;
    // The returned value and the stored flag are checked apart because they don't always agree:
    // the silent case returns false yet leaves 'N', and rule 3 returns true while the flag stays
    // 'S'.
    bool resultado;
    QString depois;
    // Empty when no box may appear.
    QString mensagem;
  };
  // Opening shared by both questions; what follows depends on whether a branch was given.
  const QString pergunta = QString::fromUtf8("Todos os documentos em atraso do cliente \"00000001 - ANA\", \r");
  const QList<Caso> casos = {
    {"regra 0", 0, "S", false, "", {}, false, "S", ""},
    {"não bloqueado", 1, "N", false, "", {}, false, "N", ""},
    {"pergunta, não", 1, "S", false, "", {false}, false, "S",
     pergunta + QString::fromUtf8("foram liquidados. Deseja desbloquear o cliente?")},
    {"pergunta, sim, com filial", 1, "S", false, "01 - MATRIZ", {true}, true, "N",
     pergunta + QString::fromUtf8("que tiveram sua origem na filial \"01 - MATRIZ\" foram liquidados. Deseja "
                                  "desbloquear o cliente?")},
    {"informa", 2, "S", false, "", {}, true, "N",
     QString::fromUtf8("O cliente \"00000001 - ANA\" foi desbloqueado, \rpois todos os documentos em atraso foram "
                       "liquidados.")},
    {"silencioso", 1, "S", true, "", {}, false, "N", ""},
    {"outra regra", 3, "S", false, "", {}, true, "S", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Leaves a single PARAREC row, so the rule read is the one of this case.
    executar(QStringLiteral("DELETE FROM PARAREC"));
    executar(QStringLiteral("INSERT INTO PARAREC (LIBERACLIENTELIQUIDACAO) VALUES (%1)").arg(c.regra));
    executar(QStringLiteral("UPDATE CLIENTE SET CLIBLOQUEADO = '%1'").arg(c.bloqueado));
    TParametrosBO::DestroyInstancia();
    // Answers are queued before the call, since the question is asked while it runs.
    for (bool r : c.respostas) roteiro->responder(r);
    // The script keeps the boxes of earlier cases. Comparing counts tells a silent case from one
    // that showed a box; otherwise "silencioso" would be compared with the text left by "informa".
    const int antes = int(roteiro->caixas().size());
    EXPECT_EQ(c.resultado, TClienteBO::get()->desbloqueiaSemAtraso("00000001", c.filial, c.silencioso));
    EXPECT_EQ(c.depois, valor("SELECT CLIBLOQUEADO FROM CLIENTE").toString().trimmed());
    EXPECT_EQ(c.mensagem, roteiro->caixas().size() > antes ? roteiro->ultimoTexto() : QString());
  }
  // Rule 3 is still in force from the last case and returned true for the existing customer, so
  // this false comes from the unknown code.
  EXPECT_FALSE(TClienteBO::get()->desbloqueiaSemAtraso("99999999", "", false));
}

TEST_F(ClienteBO, DesativaClienteGravaSoOQueMudou)
{
  EXPECT_TRUE(TClienteBO::get()->desativaCliente("00000001"));
  EXPECT_EQ(valor("SELECT ATIVO FROM CLIENTE WHERE CODCLIENTE = '00000001'").toString(), "N");
  EXPECT_TRUE(valor("SELECT CARACTERISTICA_TRIBUTARIA FROM CLIENTE WHERE CODCLIENTE = '00000001'").isNull());
  // The shared connection must not be left inside a transaction, or later work on it would join
  // one nobody confirms.
  EXPECT_FALSE(TConexao::get()->getConexao()->emTransacao());
}

TEST_F(ClienteBO, DesativarCodigoDesconhecidoNaoGravaNada)
{
  // Both tables are photographed because a deactivation can write to either; the comparison also
  // catches a row created for the unknown code.
  teste::TFotografia antes = teste::fotografa(conexao(), {"CLIENTE", "COMPCLIE"});
  EXPECT_FALSE(TClienteBO::get()->desativaCliente("00000002"));
  EXPECT_TRUE(teste::diferenca(antes, teste::fotografa(conexao(), {"CLIENTE", "COMPCLIE"})).isEmpty());
}

// The deactivation writes the complement and the customer in one transaction.
TEST_F(ClienteBO, DesativacaoInterrompidaNaoAlteraNada)
{
  // The complement row gives the deactivation two tables to write, so a failure can fall between
  // them.
  executar("INSERT INTO COMPCLIE (CODCLIENTE, ENDERECONFE) VALUES ('00000001', 'RUA')");
  teste::verificaFalhaEmCadaComando(conexao(), {"CLIENTE", "COMPCLIE"},
                                    [] { TClienteBO::get()->desativaCliente("00000001"); });
  // The flag ends as 'N', so the deactivation also went through once, and the unchanged rows don't
  // come from a call that never writes.
  EXPECT_EQ(valor("SELECT ATIVO FROM CLIENTE WHERE CODCLIENTE = '00000001'").toString(), "N");
}

TEST_F(ClienteBO, GetClienteTrazOClienteCompleto)
{
  executar("INSERT INTO COMPCLIE (CODCLIENTE, ENDERECONFE) VALUES ('00000001', 'RUA')");
  auto c = TClienteBO::get()->getCliente("00000001");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->GetNome(), QStringLiteral("ANA"));
  // Stops here if the complement wasn't loaded, since the next line dereferences it.
  ASSERT_TRUE(c->GetCompclie());
  EXPECT_EQ(c->GetCompclie()->GetEndereconfe(), QStringLiteral("RUA"));
  EXPECT_FALSE(TClienteBO::get()->getCliente("00000009"));
}

} // namespace

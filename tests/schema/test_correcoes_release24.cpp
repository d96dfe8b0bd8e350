// The twelve correction steps of release 24 of the newer list: each one's
// effect, each run again with no further change, and the two that must
// not repeat themselves (the default searches, the butchery factors).
#include "UEsquemaTeste.h"
#include "UFalhaEmCadaComando.h"
#include "UOutraEstacao.h"
#include "core/bd/UConexaoBanco.h"
#include <memory>
#include "schema/steps/UCorrecoesRelease24.h"

// Runs single correction steps of the release 24 list against a test database and reads their
// effects back through SQL. A test prepares rows with sql(), calls roda() with the step's name,
// then compares the text valor() gives and asks gravado() whether the step was recorded. SCRIPTS
// is the state they share: a row there marks a step as done, and the stock validation step acts
// differently depending on the row of the markdown step.
class CorrecoesRelease24 : public EsquemaTeste {
protected:
  // The match is on the exact name. An unknown name throws, so a misspelt step fails its test
  // instead of running nothing. The reference points into the list and holds only as long as the
  // list does.
  const TCorrecaoRelease24& passo(const char* nome)
  {
    for (const auto& c : FCorrecoesRelease24())
      if (c.nome == QString::fromUtf8(nome)) return c;
    throw std::runtime_error(nome);
  }
  // Exactly one row is asked for, so a step recorded twice fails as well as one not recorded.
  bool gravado(const QString& nome) { return valor("SELECT COUNT(*) FROM SCRIPTS WHERE SCRIPT = '" + nome + "'") == "1"; }
  // Runs the step as pending.
  void roda(const char* nome)
  {
    const TCorrecaoRelease24& c = passo(nome);
    // The row may be there already, from the fixture's database or from an earlier call. Without
    // this delete a second call would not start from a pending step.
    sql("DELETE FROM SCRIPTS WHERE SCRIPT = '" + c.nome + "'");
    // erros gathers messages across calls. Emptied here, it holds just what this run reports when
    // it is checked below.
    erros.clear();
    auto motor = novoMotor();
    c.rotina(*motor, c.nome, true);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  }
};

TEST_F(CorrecoesRelease24, DoZeroEDeNovo)
{
  // No step is run in this test before the check, so the rows must come with the database the
  // fixture starts from.
  for (const auto& c : FCorrecoesRelease24()) EXPECT_TRUE(gravado(c.nome)) << c.nome.toStdString();
  atualizaDuasVezesSemMudanca();
}

// Each correction's effect, and no further change when run once more.
TEST_F(CorrecoesRelease24, CadaCorrecaoDuasVezes)
{
  const struct {
    const char* passo;
    // Run once per case, with statements parted by semicolons; an empty text prepares nothing. The
    // cases share one database, so rows left by one are still there for the next.
    const char* preparo;
    // Folds its whole result into one text, since one value is compared.
    const char* consulta;
    // Must hold after both runs. For the accountant's state, company 01 has none and takes its own
    // MG, while 02 keeps RJ. For the default searches, ANA keeps her MEU# and BIA, who had no row,
    // gets the two default columns. For the grade, 0102 splits into 01 of division 1, AZUL, and 02
    // of division 2, M, which gives AZUL - M.
    const char* esperado;
  } casos[] = {
    {"ATUALIZANDO VALOR DO DESCONTO DE MANGA", "INSERT INTO PRODUTO (CODPROD, DESCRICAO, PRINCIPALFORNEC) VALUES ('000091', 'A', '')",
     "SELECT LIST(DISTINCT GERADESCONTOMANGA) FROM PRODUTO", "1"},
    {"ATUALIZANDO SCRIPT PRODUTO NEGATIVACAO", "",
     "SELECT COUNT(*) || '|' || (SELECT NOMEPRODUTO FROM PRODUTONEGATIVACAO WHERE IDPRODUTO = 1) || '|' || (SELECT "
     "NOMEPRODUTO FROM PRODUTONEGATIVACAO WHERE IDPRODUTO = 12) FROM PRODUTONEGATIVACAO",
     "12|Mix|Carta de Cobrança"},
    {"ATUALIZANDO ESTADO DO CONTADOR",
     "DELETE FROM FILIAIS;INSERT INTO FILIAIS (CODEMPRESA, ESTADO, CODCIDADECONTADOR) VALUES ('01', 'MG', '3170');"
     "INSERT INTO FILIAIS (CODEMPRESA, ESTADO, CODCIDADECONTADOR, ESTADOCONTADOR) VALUES ('02', 'SP', '', 'RJ')",
     "SELECT LIST(CODEMPRESA || ':' || COALESCE(ESTADOCONTADOR, '-'), ',') FROM (SELECT * FROM FILIAIS ORDER BY 1)",
     "01:MG,02:RJ"},
    {"COLUNAS PADRAO PESQUISA ITENS BAIXAR",
     "DELETE FROM CONFIGURACAOPESQUISA;DELETE FROM CADUSUA;INSERT INTO CADUSUA (USUARIO) VALUES ('ANA');"
     "INSERT INTO CADUSUA (USUARIO) VALUES ('BIA');"
     "INSERT INTO CONFIGURACAOPESQUISA (USUARIO, TABELA, CAMPOS) VALUES ('ANA', 'ITEMBAIXAR', 'MEU#')",
     "SELECT LIST(USUARIO || ':' || CAMPOS || ':' || COALESCE(DECIMAIS, '-'), ',') FROM (SELECT * FROM "
     "CONFIGURACAOPESQUISA WHERE TABELA = 'ITEMBAIXAR' ORDER BY USUARIO)",
     "ANA:MEU#:0,BIA:BASE.CODPROD#BASE.DESCRICAO#:2"},
    {"ATUALIZANDO CAMPOS VARCOREL", "",
     "SELECT COUNT(*) FROM VARCOREL WHERE UPPER(TABELA) = 'PEDIDOC' AND UPPER(CAMPO) = 'IDTROCA' AND NOMEFORM = "
     "'FRLCOMIS'",
     "1"},
    {"ATUALIZANDO MENU GRUPO PRODUTO",
     "DELETE FROM ACESSOS WHERE USUARIO = 'ZE';INSERT INTO ACESSOS (USUARIO, OPCAOMENU) VALUES ('ZE', 'CDGRUPO')",
     "SELECT LIST(OPCAOMENU) FROM ACESSOS WHERE USUARIO = 'ZE'", "GRUPROD"},
    {"ATUALIZANDO PROCEDURE PDESCRICAOGRADE",
     "INSERT INTO PRODUTO (CODPROD, DESCRICAO, GRADE, PRINCIPALFORNEC) VALUES ('000092', 'CAMISA', 3, '');"
     "INSERT INTO SUBGRADE (TIPODIVISAO, CODSUBGRADE, DESCSUBGRADE) VALUES ('1', '01', 'AZUL');"
     "INSERT INTO SUBGRADE (TIPODIVISAO, CODSUBGRADE, DESCSUBGRADE) VALUES ('2', '01', 'P');"
     "INSERT INTO SUBGRADE (TIPODIVISAO, CODSUBGRADE, DESCSUBGRADE) VALUES ('2', '02', 'M')",
     "SELECT DESCRICAOGRADE FROM PDESCRICAOGRADE('000092', '0102')", "AZUL - M"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.passo);
    sql(QString::fromUtf8(c.preparo));
    // The preparation stays outside this loop, so the second pass meets what the first one left.
    // roda() clears the record each time, so that pass really executes the step again.
    for (int vez = 0; vez < 2; ++vez) {
      roda(c.passo);
      EXPECT_TRUE(gravado(QString::fromUtf8(c.passo)));
      EXPECT_EQ(valor(QString::fromUtf8(c.consulta)), QString::fromUtf8(c.esperado)) << vez;
    }
  }
}

// A database without the column a correction fills: the step does nothing,
// reports nothing and is recorded; no trigger is left switched off.
TEST_F(CorrecoesRelease24, SemAColunaNadaMudaEGrava)
{
  const struct {
    const char* passo;
    const char* tabela;
    const char* coluna;
  } casos[] = {
    {"ATUALIZANDO PARAMETRO VALIDA ESTOQUE", "PARAMDAV", "ACAOAOVALIDARESTOQUE"},
    {"ATUALIZANDO VALOR DO DESCONTO DE MANGA", "PRODUTO", "GERADESCONTOMANGA"},
    {"ATUALIZANDO VALOR TOTAL DO IMPOSTO", "PEDIDOC", "TOTALIMPOSTOSPREVENDA"},
    {"ATUALIZANDO QTD VIAS DA NF LOTE", "CONFEMISSAONFELOTE", "QTDVIASNFLOTE"},
    {"ATUALIZANDO ESTADO DO CONTADOR", "FILIAIS", "ESTADOCONTADOR"},
    {"ATUALIZANDO TEMPO SINC. PEDIDOS PDA", "PARASINCAFVFLEX", "SINCAUTOPEDIDOS"},
  };
  // Counts over the whole database. It is compared with an earlier count and not with zero,
  // because some triggers may be inactive before the step runs.
  const QString inativos = QStringLiteral("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_INACTIVE = 1");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.passo);
    const QString existe = QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = '%1' AND "
                                          "RDB$FIELD_NAME = '%2'")
                             .arg(QLatin1String(c.tabela), QLatin1String(c.coluna));
    // The drop is made only when the column is there, since ALTER TABLE fails on a column that
    // does not exist.
    if (valor(existe) == "1")
      sql(QStringLiteral("ALTER TABLE %1 DROP %2").arg(QLatin1String(c.tabela), QLatin1String(c.coluna)));
    // Taken after the drop and right before the step, so a difference can come only from the step.
    const QString antes = valor(inativos);
    roda(c.passo);
    EXPECT_TRUE(gravado(QString::fromUtf8(c.passo)));
    EXPECT_EQ(valor(inativos), antes);
    // The step must not create the missing column itself.
    EXPECT_EQ(valor(existe), "0");
  }
}

// The stock validation of the pre-sale is converted only where the markdown
// step had been recorded by an earlier run.
TEST_F(CorrecoesRelease24, ValidacaoDeEstoque)
{
  sql("DELETE FROM PARAMDAV");
  // Settings 0 to 3 are values the conversion maps; 7 lies outside them and shows what happens to
  // any other value.
  for (const char* l : {"('01', 0)", "('02', 1)", "('03', 2)", "('04', 3)", "('05', 7)"})
    sql(QStringLiteral("INSERT INTO PARAMDAV (CODEMPRESA, VALIDARESTOQUE) VALUES %1").arg(QLatin1String(l)));
  const char* consulta = "SELECT LIST(CODEMPRESA || ':' || VALIDARESTOQUE || ':' || COALESCE(ACAOAOVALIDARESTOQUE, "
                         "'-'), ',') FROM (SELECT * FROM PARAMDAV ORDER BY 1)";
  // Clears the target column, whatever the inserts left in it, and removes the markdown step's
  // record, which is the condition under test.
  sql("UPDATE PARAMDAV SET ACAOAOVALIDARESTOQUE = NULL;DELETE FROM SCRIPTS WHERE SCRIPT = 'ATUALIZANDO VALOR DO "
      "DESCONTO DE MANGA'");
  roda("ATUALIZANDO PARAMETRO VALIDA ESTOQUE");
  EXPECT_TRUE(gravado("ATUALIZANDO PARAMETRO VALIDA ESTOQUE"));
  // Without that record nothing is converted, and the dash shows the new column still null. The
  // step is recorded all the same.
  EXPECT_EQ(valor(consulta), "01:0:-,02:1:-,03:2:-,04:3:-,05:7:-");
  // Run here for the record it leaves in SCRIPTS, which lets the next call convert.
  roda("ATUALIZANDO VALOR DO DESCONTO DE MANGA");
  roda("ATUALIZANDO PARAMETRO VALIDA ESTOQUE");
  // Old 0 gives action 1, old 1 gives -1, old 3 gives 1, and 7 is copied as it is. Old 2 gives
  // action 0 and is itself changed to 0.
  EXPECT_EQ(valor(consulta), "01:0:1,02:1:-1,03:0:0,04:3:1,05:7:7");
}

// The stock validation is converted from the old setting, which the
// conversion then changes: a failure at any statement (a run cut short there)
// leaves the settings and SCRIPTS as they were, so the next run converts from
// the old setting once.
TEST_F(CorrecoesRelease24, ValidacaoDeEstoqueNumaSoTransacao)
{
  sql("DELETE FROM PARAMDAV");
  for (const char* l : {"('01', 0)", "('02', 1)", "('03', 2)", "('04', 3)"})
    sql(QStringLiteral("INSERT INTO PARAMDAV (CODEMPRESA, VALIDARESTOQUE) VALUES %1").arg(QLatin1String(l)));
  // Only this step's own record is removed. The markdown step's record has to stay, or there would
  // be no conversion to interrupt.
  sql("UPDATE PARAMDAV SET ACAOAOVALIDARESTOQUE = NULL;DELETE FROM SCRIPTS WHERE SCRIPT = 'ATUALIZANDO PARAMETRO "
      "VALIDA ESTOQUE'");
  const TCorrecaoRelease24& c = passo("ATUALIZANDO PARAMETRO VALIDA ESTOQUE");
  // A connection of its own sees what was committed, not the pending changes of the motor's
  // transaction.
  std::unique_ptr<TConexaoBanco> leitura(teste::outraConexao(caminhoBanco(), QStringLiteral("Leitura")));
  leitura->conectar();
  // The routine is called directly and not through roda(), which would delete the SCRIPTS row
  // itself and so alter one of the two tables being watched. Each call builds a new motor, so no
  // state passes from one attempt to the next.
  const auto r = teste::falhaEmCadaComando(leitura.get(), {"PARAMDAV", "SCRIPTS"}, [&] {
    auto motor = novoMotor();
    c.rotina(*motor, c.nome, true);
  });
  leitura->desconectar();
  EXPECT_TRUE(r.problemas.isEmpty()) << r.problemas.join('\n').toStdString();
  // Guards against an empty success: with no failure injected, the list of problems would be empty
  // too.
  EXPECT_GE(r.falhasInjetadas, 3);
  EXPECT_TRUE(gravado(c.nome));
  // Company 03 tells one conversion from two: its 2 became 0 with action 0, and a second pass
  // would read that 0 and give action 1.
  EXPECT_EQ(valor("SELECT LIST(CODEMPRESA || ':' || VALIDARESTOQUE || ':' || COALESCE(ACAOAOVALIDARESTOQUE, '-'), "
                  "',') FROM (SELECT * FROM PARAMDAV ORDER BY 1)"),
            "01:0:1,02:1:-1,03:0:0,04:3:1");
}

// The butchery cost factors become percentages once per table, also when
// one of the tables comes only later.
TEST_F(CorrecoesRelease24, FatorDoAcougueUmaVezPorTabela)
{
  const QString nome = QStringLiteral("ATUALIZANDO FATOR DE CUSTO AÇOUGUE");
  // Both name prefixes are cleared, so nothing recorded earlier can make the step take a table as
  // already converted.
  sql("DELETE FROM SCRIPTS WHERE SCRIPT STARTING WITH 'ATUALIZANDO FATOR DE CUSTO' OR SCRIPT STARTING WITH 'FATOR CUSTO'");
  sql("DROP TABLE CADSUBDIVPROD");
  sql("INSERT INTO SUBDIV_I (CODSUBDIV, CODPRODPRINCIPAL, CODPRODSUBDIV, FATORCONVERSAO) VALUES (1, '000001', "
      "'000002', 0.5)");
  const char* fator = "SELECT CAST(FATORCONVERSAO AS INTEGER) FROM SUBDIV_I";
  for (int vez = 0; vez < 3; ++vez) {
    SCOPED_TRACE(vez);
    roda("ATUALIZANDO FATOR DE CUSTO AÇOUGUE");
    // 0.5 becomes 50 on the first pass and must stay 50; multiplying again would give 5000. roda()
    // deletes just the step's own row, so the knowledge that this table is done has to be kept
    // apart from it.
    EXPECT_EQ(valor(fator), "50");
    EXPECT_FALSE(gravado(nome)) << "pending while the other table is missing";
  }
  sql("CREATE TABLE CADSUBDIVPROD (CODPRODPRINCIPAL VARCHAR(6), CODPRODSUBDIV VARCHAR(6), FATORCONVERSAO DOUBLE "
      "PRECISION)");
  sql("INSERT INTO CADSUBDIVPROD VALUES ('000001', '000002', 0.25)");
  // The late table is converted now, 0.25 to 25, while SUBDIV_I keeps its 50. With both tables
  // done, the step is recorded at last.
  roda("ATUALIZANDO FATOR DE CUSTO AÇOUGUE");
  EXPECT_TRUE(gravado(nome));
  EXPECT_EQ(valor(fator), "50");
  EXPECT_EQ(valor("SELECT CAST(FATORCONVERSAO AS INTEGER) FROM CADSUBDIVPROD"), "25");
  // Pending once more with both tables present, the step must leave both factors alone.
  roda("ATUALIZANDO FATOR DE CUSTO AÇOUGUE");
  EXPECT_EQ(valor(fator), "50");
  EXPECT_EQ(valor("SELECT CAST(FATORCONVERSAO AS INTEGER) FROM CADSUBDIVPROD"), "25");
}

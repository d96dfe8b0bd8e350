// The correction steps 17.07, 17.10 and 17.11 of the older list (entries
// 118, 120 and 121): the fiscal classification codes widened with one "0"
// before the short ones, the collision of two codes under the key, and the
// stock-card line in the stock unit.
#include "UPassosAnterioresTeste.h"
#include "URetomadaPasso.h"
#include "core/base/UExcecao.h"
#include "schema/steps/UPassosCorrecoes17.h"

class PassosCorrecoes17 : public PassosAnterioresTeste {};

// From nothing and again: recorded without errors, the dictionary's shape
// kept.
TEST_F(PassosCorrecoes17, DoZeroEDeNovo)
{
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    erros.clear();
    for (int p : {118, 120, 121}) pendente(p);
    roda({118, 120, 121});
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    for (int p : {118, 120, 121}) EXPECT_TRUE(gravado(p)) << p;
  }
  EXPECT_EQ(chave("SUBDIV_C").section(':', 1), "CODSUBDIV,NUMERONF,CODEMPRESA");
  // 17.11 adds PARAFAT.BLOQPRLIQUIDOABAIXOPRVISTA, which step 18.12 turns
  // into its integer mode and drops: it runs after them, as in a whole update.
  pendente(125);
  erros.clear();
  roda({125});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(teste::diferencasDoDicionario(cn()).isEmpty())
    << teste::diferencasDoDicionario(cn()).join('\n').toStdString();
}

// "123" and "0123" would repeat the key: the failure names the key, the
// codes and the triggers of the table are as they were, and the step stays
// pending. With the clash mended the codes widen, one "0" per run.
TEST_F(PassosCorrecoes17, ClassificacaoFiscalComColisao)
{
  sql("DELETE FROM CLASFISC;"
      "INSERT INTO CLASFISC (CODCLASFIS) VALUES ('123');INSERT INTO CLASFISC (CODCLASFIS) VALUES ('0123');"
      "INSERT INTO CLASFISC (CODCLASFIS) VALUES ('5');INSERT INTO CLASFISC (CODCLASFIS) VALUES ('4567');"
      "CREATE TABLE CLASFISC_LOG (CODIGO VARCHAR(10))");
  sql("CREATE TRIGGER CLASFISC_TESTE FOR CLASFISC ACTIVE AFTER UPDATE AS BEGIN "
      "INSERT INTO CLASFISC_LOG (CODIGO) VALUES (NEW.CODCLASFIS); END^"
      "CREATE TRIGGER CLASFISC_DESLIGADO FOR CLASFISC INACTIVE AFTER UPDATE AS BEGIN "
      "INSERT INTO CLASFISC_LOG (CODIGO) VALUES ('X'); END",
      "^");
  sql("DELETE FROM PRODUTO WHERE CODPROD IN ('CF1', 'CF2');"
      "INSERT INTO PRODUTO (CODPROD, CODCLASFIS, PRINCIPALFORNEC) VALUES ('CF1', '7', '');"
      "INSERT INTO PRODUTO (CODPROD, CODCLASFIS, PRINCIPALFORNEC) VALUES ('CF2', '', '')");
  const QString codigos = "SELECT CODCLASFIS FROM CLASFISC ORDER BY CODCLASFIS";
  const QString gatilhos = "SELECT TRIM(RDB$TRIGGER_NAME) || ':' || COALESCE(RDB$TRIGGER_INACTIVE, 0) FROM RDB$TRIGGERS "
                           "WHERE RDB$TRIGGER_NAME IN ('CLASFISC_TESTE', 'CLASFISC_DESLIGADO') ORDER BY 1";
  pendente(121);
  roda({121});
  ASSERT_FALSE(erros.isEmpty());
  EXPECT_TRUE(erros.join('\n').contains("PK_CLASFISC")) << erros.join('\n').toStdString();
  EXPECT_FALSE(gravado(121));
  EXPECT_EQ(linhas(codigos), QStringList({"0123", "123", "4567", "5"}));
  EXPECT_EQ(linhas(gatilhos), QStringList({"CLASFISC_DESLIGADO:1", "CLASFISC_TESTE:0"}));
  EXPECT_EQ(valor("SELECT CODCLASFIS FROM PRODUTO WHERE CODPROD = 'CF1'"), "7");

  erros.clear();
  sql("DELETE FROM CLASFISC WHERE CODCLASFIS = '0123'");
  roda({121});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(gravado(121));
  EXPECT_EQ(linhas(codigos), QStringList({"0123", "05", "4567"}));
  EXPECT_EQ(linhas(gatilhos), QStringList({"CLASFISC_DESLIGADO:1", "CLASFISC_TESTE:0"}));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM CLASFISC_LOG"), "0");
  EXPECT_EQ(linhas("SELECT CODPROD, CODCLASFIS FROM PRODUTO WHERE CODPROD IN ('CF1', 'CF2') ORDER BY CODPROD"),
            QStringList({"CF1|07", "CF2|"}));
  sql("DELETE FROM PRODUTO WHERE CODPROD IN ('CF1', 'CF2');DROP TRIGGER CLASFISC_TESTE;DROP TRIGGER CLASFISC_DESLIGADO");
}

// The stock-card line of 17.11: entry or exit by the movement type, the
// agent's name or the code with "not registered", the stock value never
// below zero, and the purchase price in the stock unit by the product's
// factor (an unknown way of converting gives 0).
TEST_F(PassosCorrecoes17, LinhaDaFichaDeEstoque)
{
  comLedgerCompleto();
  pendente(112);
  pendente(121);
  roda({112, 121});
  ASSERT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  sql("DELETE FROM PRODUTO WHERE CODPROD IN ('KFM', 'KFV', 'KF0');DELETE FROM FORNECE WHERE CODFORNEC = 'F77';"
      "DELETE FROM CLIENTE WHERE CODCLIENTE = 'C77';DELETE FROM NFENTRI WHERE NUMERONF = 'NK1';"
      "INSERT INTO PRODUTO (CODPROD, FATORCONVERSAO, MULTDIVIDE, PRINCIPALFORNEC) VALUES ('KFM', 10, 'M', '');"
      "INSERT INTO PRODUTO (CODPROD, FATORCONVERSAO, MULTDIVIDE, PRINCIPALFORNEC) VALUES ('KFV', 10, '', '');"
      "INSERT INTO PRODUTO (CODPROD, FATORCONVERSAO, MULTDIVIDE, PRINCIPALFORNEC) VALUES ('KF0', 0, 'M', '');"
      "INSERT INTO CLIENTE (CODCLIENTE, NOME) VALUES ('C77', 'MARIA');");
  for (const char* p : {"KFM", "KFV", "KF0"})
    sql(QStringLiteral("INSERT INTO NFENTRI (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD, CODGRADE, ID_ITEM, PRECONF, "
                       "DESCVLR) VALUES ('01', 'NK1', 'F77', '%1', 'G1', 1, 12, 2)")
          .arg(QLatin1String(p)));
  const struct {
    const char* prod;
    const char* tipomov;
    const char* tipoAgente;
    const char* agente;
    const char* esperado; // entrada|saida|estoque|agente|valor|preco (x1000)
  } casos[] = {
    {"KFM", "01", "F", "F77", "5000|0|8000|F77 - Fornecedor Não Cadastrado|16000|1000"},
    {"KFV", "01", "F", "F77", "5000|0|8000|F77 - Fornecedor Não Cadastrado|16000|0"},
    {"KF0", "01", "F", "F77", "5000|0|8000|F77 - Fornecedor Não Cadastrado|16000|10000"},
    {"KFM", "60", "C", "C77", "0|5000|-2000|C77 - MARIA|0|0"},
    {"KFM", "60", "C", "C78", "0|5000|-2000|C78 - Cliente Não Cadastrado|0|0"},
    {"KFM", "55", "X", "ABC", "0|5000|-2000|ABC|0|0"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.prod) + " " + c.agente);
    EXPECT_EQ(linhas(QStringLiteral("SELECT CAST(MENTRADA * 1000 AS INTEGER), CAST(MSAIDA * 1000 AS INTEGER), "
                                    "CAST(MESTOQUE * 1000 AS INTEGER), MAGENTE, CAST(MVLRESTOQUE * 1000 AS INTEGER), "
                                    "CAST(MPRECONF * 1000 AS INTEGER) FROM PKARDEX_PREENCHIMENTO('01', '%1', 'G1', "
                                    "'NK1', '2024-03-01', '%2', '%3', '%4', 5, 3, 2, 'N')")
                       .arg(QLatin1String(c.prod), QLatin1String(c.tipomov), QLatin1String(c.tipoAgente),
                            QLatin1String(c.agente))),
              QStringList({QString::fromUtf8(c.esperado)}));
  }
  sql("DELETE FROM PRODUTO WHERE CODPROD IN ('KFM', 'KFV', 'KF0');DELETE FROM CLIENTE WHERE CODCLIENTE = 'C77';"
      "DELETE FROM NFENTRI WHERE NUMERONF = 'NK1'");
}

// 17.11 cut at each of its statements and run again ends as one whole run:
// each short code gets one "0", never two, and the table's triggers are
// back as they were.
TEST_F(PassosCorrecoes17, ClassificacaoFiscalCortadaERetomada)
{
  sql("CREATE TRIGGER CLASFISC_TESTE FOR CLASFISC ACTIVE AFTER UPDATE AS BEGIN END");
  const auto prepara = [this] {
    sql("DELETE FROM CLASFISC;INSERT INTO CLASFISC (CODCLASFIS) VALUES ('123');"
        "INSERT INTO CLASFISC (CODCLASFIS) VALUES ('5');INSERT INTO CLASFISC (CODCLASFIS) VALUES ('4567');"
        "DELETE FROM PRODUTO WHERE CODPROD = 'CF1';INSERT INTO PRODUTO (CODPROD, CODCLASFIS, PRINCIPALFORNEC) VALUES ('CF1', '7', '')");
    pendente(121);
  };
  const auto executa = [this] {
    erros.clear();
    roda({121});
  };
  const auto confere = [this] {
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_TRUE(gravado(121));
    EXPECT_EQ(linhas("SELECT CODCLASFIS FROM CLASFISC ORDER BY CODCLASFIS"), QStringList({"0123", "05", "4567"}));
    EXPECT_EQ(valor("SELECT CODCLASFIS FROM PRODUTO WHERE CODPROD = 'CF1'"), "07");
    EXPECT_EQ(valor("SELECT COALESCE(RDB$TRIGGER_INACTIVE, 0) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = "
                    "'CLASFISC_TESTE'"),
              "0");
  };
  verificaCorteERetomada(cn(), prepara, executa, confere);
  sql("DELETE FROM PRODUTO WHERE CODPROD = 'CF1';DROP TRIGGER CLASFISC_TESTE");
}

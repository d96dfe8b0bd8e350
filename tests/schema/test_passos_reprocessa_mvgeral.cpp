// Steps of the newer list that install the ledger's reprocessing in its
// three texts and the writer of a product's current values: the running
// average by movement type, sales returns that keep the cost, transfer
// entries with or without their own cost, and deletions.
#include "UPassosAnterioresTeste.h"
#include "schema/steps/UPassosReprocessaMvGeral.h"

class PassosReprocessaMvGeral : public PassosAnterioresTeste {
protected:
  // An older installation's ledger with the older list's filter and
  // running-value procedures, then one of the three texts and the writer.
  void comReprocessamento(int forma)
  {
    comLedgerCompleto();
    pendente(112);
    roda({112});
    ASSERT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    instala(forma);
    rodaPendente(kPassoProcEstPcPmCompProd, PAtualizaProcEstPcPmCompProd);
    ASSERT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    if (valor("SELECT COUNT(*) FROM PARACAD") == "0") sql("INSERT INTO PARACAD (DEVOLUCAOMANTERPRECOCUSTOMEDIO) VALUES ('N')");
    if (valor("SELECT COUNT(*) FROM PARAFAT") == "0") sql("INSERT INTO PARAFAT (ATUALIZARPC) VALUES ('N')");
    sql("DELETE FROM MVGERAL;DELETE FROM COMPPROD;UPDATE PARAFAT SET ATUALIZARPC = 'N', GRAVAPRECOCUSTOMOV = 0, "
        "DT_MOVBLOQUEIO = NULL;UPDATE PARACAD SET DEVOLUCAOMANTERPRECOCUSTOMEDIO = 'N'");
  }
  // One of the three texts of the reprocessing, through its step.
  void instala(int forma)
  {
    void (*rotinas[])(TUtilsAtualizaBD&, const QString&, bool) = {
      PAtualizaPreprocessaMvGeral, PAtualizaPreprocessaMvGeral2, PAtualizaPreprocessaMvGeral2809};
    const QString nomes[] = {kPassoPreprocessaMvGeral, kPassoPreprocessaMvGeral2, kPassoPreprocessaMvGeral2809};
    rodaPendente(nomes[forma - 1], rotinas[forma - 1]);
    ASSERT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    ASSERT_TRUE(scriptGravado(nomes[forma - 1]));
  }
  // "stock|average*1000" of the product's current values.
  QString atual(const char* prod)
  {
    return valor(QStringLiteral("SELECT CAST(ESTOQUE AS INTEGER) || '|' || CAST(PRECOMEDIO * 1000 AS INTEGER) FROM "
                                "COMPPROD WHERE CODPROD = '%1'")
                   .arg(QLatin1String(prod)));
  }
};

// From nothing the ledger keeps its running values: the steps install the
// reprocessing (its final text, where inventory movements compute the
// average) and the writer, and are recorded. Again: no change.
TEST_F(PassosReprocessaMvGeral, DoZeroEDeNovo)
{
  for (const QString& p : {kPassoPreprocessaMvGeral, kPassoPreprocessaMvGeral2, kPassoPreprocessaMvGeral2809,
                           kPassoProcEstPcPmCompProd})
    EXPECT_TRUE(scriptGravado(p)) << p.toStdString();
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = 'PREPROCESSA_MVGERAL' AND "
                  "RDB$PROCEDURE_SOURCE CONTAINING 'PFILTRO_REPROCESSA_MVGERAL' AND "
                  "RDB$PROCEDURE_SOURCE CONTAINING '''52''' AND RDB$PROCEDURE_SOURCE CONTAINING 'SMALLINT'"),
            "1");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = 'PGRAVA_EST_PC_PM_COMPPROD' AND "
                  "RDB$PROCEDURE_SOURCE CONTAINING 'GRAVAPRECOCUSTOMOV'"),
            "1");
  EXPECT_TRUE(teste::diferencasDoDicionario(cn()).isEmpty())
    << teste::diferencasDoDicionario(cn()).join('\n').toStdString();
  atualizaDuasVezesSemMudanca();
}

// The running average of the final text, case by case: each product starts
// with an initial stock (type 04) and takes the movements given; the last
// movement's average and the product's current values are checked.
TEST_F(PassosReprocessaMvGeral, CustoMedio)
{
  comReprocessamento(3);
  const struct {
    const char* caso;
    const char* preparo; // parameters
    QList<std::tuple<const char*, const char*, const char*>> movimentos; // type, quantity, cost
    const char* medioUltimo;  // average of the last movement * 1000
    const char* atual;        // product's stock|average*1000
  } casos[] = {
    {"10 a 8 sobre 10 a 5", "", {{"04", "10", "5"}, {"01", "10", "8"}}, "6500", "20|6500"},
    {"saída mantém o médio", "", {{"04", "10", "5"}, {"01", "10", "8"}, {"55", "4", "0"}}, "6500", "16|6500"},
    {"-10 e depois +10 dá 0", "", {{"55", "10", "0"}, {"01", "10", "8"}}, "0", "0|0"},
    {"estoque negativo mantém o médio", "", {{"04", "2", "10"}, {"55", "5", "0"}, {"01", "1", "20"}}, "10000",
     "-2|10000"},
    {"devolução que mantém o custo", "UPDATE PARACAD SET DEVOLUCAOMANTERPRECOCUSTOMEDIO = 'S'",
     {{"04", "10", "5"}, {"06", "10", "9"}}, "5000", "20|5000"},
    {"devolução sem o parâmetro", "", {{"04", "10", "5"}, {"06", "10", "9"}}, "7000", "20|7000"},
    {"transferência sem custo próprio", "", {{"04", "10", "5"}, {"12", "10", "9"}}, "2500", "20|2500"},
    {"transferência com custo próprio", "UPDATE PARAFAT SET GRAVAPRECOCUSTOMOV = 1",
     {{"04", "10", "5"}, {"12", "10", "9"}}, "7000", "20|7000"},
    {"entrada de inventário calculada", "", {{"04", "10", "5"}, {"02", "10", "9"}}, "7000", "20|7000"},
  };
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    sql("DELETE FROM MVGERAL;DELETE FROM COMPPROD;UPDATE PARAFAT SET GRAVAPRECOCUSTOMOV = 0;"
        "UPDATE PARACAD SET DEVOLUCAOMANTERPRECOCUSTOMEDIO = 'N'");
    if (*c.preparo) sql(QString::fromUtf8(c.preparo));
    int seq = 0;
    for (const auto& [tipo, qtd, custo] : c.movimentos)
      movimentoEstoque("P1", QStringLiteral("2024-01-%1").arg(++seq, 2, 10, QChar('0')).toLatin1().constData(), seq,
                       tipo, qtd, custo);
    reprocessaEstoque("P1", "2024-01-01", 1, std::get<0>(c.movimentos.first()), "A");
    EXPECT_EQ(valor(QStringLiteral("SELECT CAST(PRECOMEDIO * 1000 AS INTEGER) FROM MVGERAL WHERE SEQUENCIA = %1")
                      .arg(seq)),
              QString::fromLatin1(c.medioUltimo));
    EXPECT_EQ(atual("P1"), QString::fromLatin1(c.atual));
    ++n;
  }
  EXPECT_EQ(n, 9);
}

// The three texts differ only in which movements compute the average: the
// first keeps the running values for transfers (12) and inventory (02); the
// second computes transfers; the third inventory movements too.
TEST_F(PassosReprocessaMvGeral, TresTextos)
{
  const struct {
    int forma;
    const char* transferencia; // average after 10 at 9 on 10 at 5 (type 12, no own cost)
    const char* inventario;    // the same as an inventory entry (02)
  } casos[] = {{1, "5000", "5000"}, {2, "2500", "5000"}, {3, "2500", "7000"}};
  comReprocessamento(1);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.forma);
    instala(c.forma);
    for (const auto& [tipo, esperado] : {std::pair{"12", c.transferencia}, std::pair{"02", c.inventario}}) {
      sql("DELETE FROM MVGERAL;DELETE FROM COMPPROD");
      movimentoEstoque("P1", "2024-01-01", 1, "04", "10", "5");
      movimentoEstoque("P1", "2024-01-02", 2, tipo, "10", "9");
      reprocessaEstoque("P1", "2024-01-01", 1, "04", "A");
      EXPECT_EQ(atual("P1"), QStringLiteral("20|") + QLatin1String(esperado)) << tipo;
    }
  }
  sql("DELETE FROM MVGERAL;DELETE FROM COMPPROD");
}

// A deleted last movement leaves the product with the values before it; the
// cost price follows a transfer entry only with its own cost and when asked.
TEST_F(PassosReprocessaMvGeral, ExclusaoEPrecoDeCusto)
{
  comReprocessamento(3);
  movimentoEstoque("P1", "2024-01-01", 1, "04", "10", "5");
  movimentoEstoque("P1", "2024-01-02", 2, "01", "10", "8");
  reprocessaEstoque("P1", "2024-01-01", 1, "04", "A");
  EXPECT_EQ(atual("P1"), "20|6500");
  sql("DELETE FROM MVGERAL WHERE SEQUENCIA = 2");
  reprocessaEstoque("P1", "2024-01-02", 2, "01", "E");
  EXPECT_EQ(atual("P1"), "10|5000");

  sql("UPDATE PARAFAT SET ATUALIZARPC = 'S', GRAVAPRECOCUSTOMOV = 0;UPDATE COMPPROD SET PRECOCUSTO = 5");
  sql("EXECUTE PROCEDURE PGRAVA_EST_PC_PM_COMPPROD('P1', 'G1', '01', 20, 9, 7, '12')");
  EXPECT_EQ(valor("SELECT CAST(PRECOCUSTO AS INTEGER) FROM COMPPROD WHERE CODPROD = 'P1'"), "5");
  sql("UPDATE PARAFAT SET GRAVAPRECOCUSTOMOV = 1");
  sql("EXECUTE PROCEDURE PGRAVA_EST_PC_PM_COMPPROD('P1', 'G1', '01', 20, 9, 7, '12')");
  EXPECT_EQ(valor("SELECT CAST(PRECOCUSTO AS INTEGER) FROM COMPPROD WHERE CODPROD = 'P1'"), "9");
  // Without branch, product or grade nothing is written.
  sql("EXECUTE PROCEDURE PGRAVA_EST_PC_PM_COMPPROD('P1', '', '01', 1, 1, 1, '01')");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM COMPPROD"), "1");
  sql("UPDATE PARAFAT SET ATUALIZARPC = 'N', GRAVAPRECOCUSTOMOV = 0;DELETE FROM MVGERAL;DELETE FROM COMPPROD");
}

// A text that cannot be installed (a column it reads is missing) is reported
// under the statement's title and under the step's name, and the step stays
// pending; once the column is back, the next run installs it and records it.
TEST_F(PassosReprocessaMvGeral, SemOQueLeFicaPendente)
{
  semLeitoresDe({"PREPROCESSA_MVGERAL"});
  sql("DROP PROCEDURE PREPROCESSA_MVGERAL");
  sql("ALTER TABLE PARACAD DROP DEVOLUCAOMANTERPRECOCUSTOMEDIO");
  rodaPendente(kPassoPreprocessaMvGeral2809, PAtualizaPreprocessaMvGeral2809);
  EXPECT_FALSE(scriptGravado(kPassoPreprocessaMvGeral2809));
  ASSERT_EQ(erros.size(), 2) << erros.join('\n').toStdString();
  EXPECT_TRUE(erros[0].startsWith("Erro ao atualizar a procedure PREPROCESSA_MVGERAL | ")) << erros[0].toStdString();
  EXPECT_TRUE(erros[1].startsWith(kPassoPreprocessaMvGeral2809 + QStringLiteral(" |  Exceção: ")))
    << erros[1].toStdString();
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = 'PREPROCESSA_MVGERAL'"), "0");

  sql("ALTER TABLE PARACAD ADD DEVOLUCAOMANTERPRECOCUSTOMEDIO VARCHAR1");
  rodaPendente(kPassoPreprocessaMvGeral2809, PAtualizaPreprocessaMvGeral2809);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(scriptGravado(kPassoPreprocessaMvGeral2809));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = 'PREPROCESSA_MVGERAL'"), "1");
}

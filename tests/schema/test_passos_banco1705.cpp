// Step BANCO 17.05 of the older list (entry 112): the reprocessing of the
// product ledger with its running stock and average price, the writer of a
// product's current values, the movement type names and the stock card.
#include "UPassosAnterioresTeste.h"
#include "core/base/UExcecao.h"
#include "schema/steps/UPassosBanco1705.h"

class PassosBanco1705 : public PassosAnterioresTeste {
protected:
  int procedures()
  {
    QStringList nomes;
    for (const QString& p : FProceduresFichaEstoque()) nomes << "'" + p + "'";
    return valor("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME IN (" + nomes.join(", ") + ")")
      .toInt();
  }
  bool temFonte(const char* procedure, const char* trecho)
  {
    return valor(QStringLiteral("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = '%1' AND "
                                "RDB$PROCEDURE_SOURCE CONTAINING '%2'")
                   .arg(QLatin1String(procedure), QLatin1String(trecho))) == "1";
  }
};

// From nothing and again: the ledger keeps its running values and the
// inventory, transfer and entry/exit tables are there, so every procedure is
// installed, the reprocessing with its body; no error either time.
TEST_F(PassosBanco1705, DoZeroEDeNovo)
{
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    erros.clear();
    pendente(112);
    roda({112});
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_TRUE(gravado(112));
  }
  EXPECT_EQ(procedures(), 7);
  EXPECT_TRUE(temFonte("PREPROCESSA_MVGERAL", "PFILTRO_REPROCESSA_MVGERAL"));
  EXPECT_TRUE(temFonte("PKARDEX", "PKARDEX_PREENCHIMENTO"));
  EXPECT_EQ(linhas("SELECT COALESCE(MRETORNO, '<null>') FROM PTIPO_MOV('03')"), QStringList{"<null>"});
  EXPECT_EQ(valor("SELECT MRETORNO FROM PTIPO_MOV('55')"), QString::fromUtf8("Saída PDV"));
  EXPECT_TRUE(teste::diferencasDoDicionario(cn()).isEmpty())
    << teste::diferencasDoDicionario(cn()).join('\n').toStdString();
}

// The running average: an entry of 5 at 12 on 10 at 10 gives 10.666...;
// an exit keeps the average and takes the running cost; an entry on a
// negative stock keeps the average; back to exactly 0 gives 0; deleting a
// product's only movement zeroes its current values.
TEST_F(PassosBanco1705, ReprocessamentoEPrecoMedio)
{
  comLedgerCompleto();
  pendente(112);
  roda({112});
  ASSERT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  ASSERT_EQ(procedures(), 7);
  sql("DELETE FROM MVGERAL;DELETE FROM COMPPROD;UPDATE PARAFAT SET ATUALIZARPC = 'N', DT_MOVBLOQUEIO = NULL");

  movimentoEstoque("P1", "2024-01-01", 1, "04", "10", "10");
  movimentoEstoque("P1", "2024-01-02", 2, "01", "5", "12");
  movimentoEstoque("P1", "2024-01-03", 3, "55", "3", "0");
  reprocessaEstoque("P1", "2024-01-01", 1, "04", "A");
  EXPECT_EQ(linhas("SELECT SEQUENCIA, ESTOQANT, CAST(PRECMEDANT * 1000 AS INTEGER), CAST(PRECOMEDIO * 1000 AS INTEGER), "
                   "CAST(PRECOCUSTO * 1000 AS INTEGER), COALESCE(TURNO, '') FROM MVGERAL WHERE CODPROD = 'P1' "
                   "ORDER BY SEQUENCIA"),
            QStringList({"1|0|0|10000|10000|", "2|10|10000|10667|12000|", "3|15|10667|10667|12000|"}));
  EXPECT_EQ(linhas("SELECT ESTOQUE, CAST(PRECOMEDIO * 1000 AS INTEGER) FROM COMPPROD WHERE CODPROD = 'P1'"),
            QStringList{"12|10667"});

  movimentoEstoque("P2", "2024-01-01", 11, "04", "2", "10");
  movimentoEstoque("P2", "2024-01-02", 12, "55", "5", "0");
  movimentoEstoque("P2", "2024-01-03", 13, "01", "1", "20");
  movimentoEstoque("P2", "2024-01-04", 14, "01", "2", "30");
  reprocessaEstoque("P2", "2024-01-01", 11, "04", "A");
  EXPECT_EQ(linhas("SELECT SEQUENCIA, ESTOQANT, CAST(PRECOMEDIO * 1000 AS INTEGER) FROM MVGERAL WHERE CODPROD = 'P2' "
                   "ORDER BY SEQUENCIA"),
            QStringList({"11|0|10000", "12|2|10000", "13|-3|10000", "14|-2|0"}));
  EXPECT_EQ(linhas("SELECT ESTOQUE, PRECOMEDIO FROM COMPPROD WHERE CODPROD = 'P2'"), QStringList{"0|0"});

  movimentoEstoque("P3", "2024-01-05", 21, "01", "4", "7");
  sql("DELETE FROM MVGERAL WHERE CODPROD = 'P3'");
  reprocessaEstoque("P3", "2024-01-05", 21, "01", "E");
  EXPECT_EQ(linhas("SELECT ESTOQUE, COALESCE(PRECOCUSTO, 0), PRECOMEDIO FROM COMPPROD WHERE CODPROD = 'P3'"),
            QStringList{"0|0|0"});

  // The cost price follows only a purchase, and only when asked.
  sql("UPDATE PARAFAT SET ATUALIZARPC = 'S';UPDATE COMPPROD SET PRECOCUSTO = 5 WHERE CODPROD = 'P1'");
  sql("EXECUTE PROCEDURE PGRAVA_EST_PC_PM_COMPPROD('P1', 'G1', '01', 9, 99, 8, '55')");
  EXPECT_EQ(linhas("SELECT ESTOQUE, PRECOCUSTO, PRECOMEDIO FROM COMPPROD WHERE CODPROD = 'P1'"), QStringList{"9|5|8"});
  sql("EXECUTE PROCEDURE PGRAVA_EST_PC_PM_COMPPROD('P1', 'G1', '01', 9, 99, 8, '01')");
  EXPECT_EQ(linhas("SELECT ESTOQUE, PRECOCUSTO, PRECOMEDIO FROM COMPPROD WHERE CODPROD = 'P1'"), QStringList{"9|99|8"});
  // Without a product, grid, branch or stock nothing is written.
  for (const char* args : {"'P9', '', '01', 9", "'P9', NULL, '01', 9", "'', 'G1', '01', 9", "'P9', 'G1', '', 9",
                           "'P9', 'G1', '01', NULL"})
    sql(QStringLiteral("EXECUTE PROCEDURE PGRAVA_EST_PC_PM_COMPPROD(%1, 99, 8, '01')").arg(QLatin1String(args)));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM COMPPROD WHERE CODPROD IN ('P9', '') OR CODEMPRESA = ''"), "0");
  sql("UPDATE PARAFAT SET ATUALIZARPC = 'N';DELETE FROM MVGERAL;DELETE FROM COMPPROD");
}

// The stock card: an exit of 3 after 10 at 2 leaves 7 worth 14; a
// supplier missing from the register is named by its code.
TEST_F(PassosBanco1705, FichaDeEstoque)
{
  comLedgerCompleto();
  pendente(112);
  roda({112});
  ASSERT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  sql("DELETE FROM MVGERAL;DELETE FROM PRODUTO WHERE CODPROD = 'K1';INSERT INTO PRODUTO (CODPROD, PRINCIPALFORNEC) VALUES ('K1', '');"
      "DELETE FROM FORNECE WHERE CODFORNEC = '999'");
  movimentoEstoque("K1", "2024-02-01", 1, "01", "10", "2", "F", "999");
  movimentoEstoque("K1", "2024-02-02", 2, "55", "3", "0");
  sql("UPDATE MVGERAL SET ESTOQANT = 0, PRECOMEDIO = 2 WHERE SEQUENCIA = 1 AND CODPROD = 'K1'");
  sql("UPDATE MVGERAL SET ESTOQANT = 10, PRECOMEDIO = 2 WHERE SEQUENCIA = 2 AND CODPROD = 'K1'");
  EXPECT_EQ(linhas("SELECT SEQUENCIA, ENTRADA, SAIDA, ESTOQUE, VLRESTOQUE, AGENTE, TIPO FROM "
                   "PKARDEX('01', 'K1', 'G1', '2024-01-01', '2024-12-31')"),
            QStringList({QString::fromUtf8("1|10|0|10|20|999 - Fornecedor Não Cadastrado|Entrada"),
                         QString::fromUtf8("2|0|3|7|14|0000000000|Saída PDV")}));
  // The prescription number while the parameter asks for it ("S") and when
  // it holds no value; not with "N".
  sql("DELETE FROM PEDIDOIRECEITUARIO;INSERT INTO PEDIDOIRECEITUARIO (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODPROD, "
      "CODGRADE, NUMRECEITUARIO) VALUES ('01', '55', 'D2', 'K1', 'G1', 'R-7')");
  for (const auto& [parametro, numero] : {std::pair<const char*, const char*>{"'S'", "R-7"}, {"'N'", ""}, {"NULL", "R-7"}}) {
    SCOPED_TRACE(parametro);
    sql(QStringLiteral("UPDATE PARAFAT SET CONTROLERECEITUARIO = %1").arg(QLatin1String(parametro)));
    EXPECT_EQ(valor("SELECT COALESCE(NUMRECEITUARIO, '<null>') FROM PKARDEX('01', 'K1', 'G1', '2024-01-01', "
                    "'2024-12-31') WHERE SEQUENCIA = 2"),
              QLatin1String(numero));
  }
  sql("DELETE FROM PEDIDOIRECEITUARIO");
  sql("DELETE FROM MVGERAL;DELETE FROM PRODUTO WHERE CODPROD = 'K1'");
}

// A database made before the dictionary held the inventory causes and the
// transfers' document columns: the step makes what the stock card reads as
// the dictionary defines it, installs every procedure and is recorded.
TEST_F(PassosBanco1705, OQueAFichaLeVemDoDicionario)
{
  sql("DROP PROCEDURE PKARDEX;DROP PROCEDURE PKARDEX_PREENCHIMENTO;DROP TABLE CAUSINV;"
      "ALTER TABLE TRANSFESTOQUE DROP EMPRESADESTINO;ALTER TABLE TRANSFESTOQUE DROP DOCUMENTO");
  ASSERT_EQ(procedures(), 5);
  pendente(112);
  roda({112});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(gravado(112));
  EXPECT_EQ(procedures(), 7);
  EXPECT_EQ(linhas("SELECT TRIM(RDB$FIELD_NAME) || ':' || TRIM(RDB$FIELD_SOURCE) FROM RDB$RELATION_FIELDS WHERE "
                   "RDB$RELATION_NAME = 'TRANSFESTOQUE' AND RDB$FIELD_NAME IN ('DOCUMENTO', 'EMPRESADESTINO') "
                   "ORDER BY 1"),
            QStringList({"DOCUMENTO:VARCHAR10", "EMPRESADESTINO:VARCHAR2"}));
  EXPECT_TRUE(teste::diferencasDoDicionario(cn()).isEmpty())
    << teste::diferencasDoDicionario(cn()).join('\n').toStdString();
}

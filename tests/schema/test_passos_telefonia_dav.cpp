// Step PRJ_TELEFONIA_V0704DAV of the older list (entry 113): the order
// totals over the active items, the trigger that calls them and the order
// items' key with serial and contract.
#include "UPassosAnterioresTeste.h"
#include "URetomadaPasso.h"
#include "core/base/UExcecao.h"
#include "schema/steps/UPassosTelefoniaDav.h"

class PassosTelefoniaDav : public PassosAnterioresTeste {
protected:
  void item(const char* pedido, const char* prod, int seq, const char* qtd, const char* preco, const char* desc,
            const char* acresc, const char* cancelado)
  {
    sql(QStringLiteral("INSERT INTO PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, CODPROD, CODGRADE, "
                       "SEQUENCIA, QUANTIDADE, PRECOUNIT, DESCONTOVLR, ACRESCIMOVLR, CANCELADO, NUMSERIE, CONTRATO) "
                       "VALUES ('01', '01', '%1', 'C1', '%2', 'G1', %3, %4, %5, %6, %7, %8, '', '')")
          .arg(QLatin1String(pedido), QLatin1String(prod), QString::number(seq), QLatin1String(qtd),
               QLatin1String(preco), QLatin1String(desc), QLatin1String(acresc), QLatin1String(cancelado)));
  }
  void totaliza(const char* pedido)
  {
    sql(QStringLiteral("EXECUTE PROCEDURE PTOTALIZA_PEDIDOCI('01', '01', '%1', 'C1')").arg(QLatin1String(pedido)));
  }
};

// From nothing and again: no error; the key of the later shape (with the
// item id) stays as it is.
TEST_F(PassosTelefoniaDav, DoZeroEDeNovo)
{
  const QString chaveAntes = chave("PEDIDOI");
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    erros.clear();
    pendente(113);
    roda({113});
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_TRUE(gravado(113));
  }
  EXPECT_EQ(chave("PEDIDOI"), chaveAntes);
  EXPECT_TRUE(teste::diferencasDoDicionario(cn()).isEmpty())
    << teste::diferencasDoDicionario(cn()).join('\n').toStdString();
}

// The totals over the active items with their additions; cancelled items
// keep their totals and mark; an order with no active item has a null
// total and its items stay as they were; a zero total divides by one.
TEST_F(PassosTelefoniaDav, TotaisDosItensAtivos)
{
  PAtualiza_PTOTALIZAPEDIOCI_0704DAV(*motor({}));
  PAtualiza_PEDIDOI_AU0_0704DAV(*motor({}));
  ASSERT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  sql("DELETE FROM PEDIDOI;DELETE FROM PEDIDOC");
  for (const char* p : {"A1", "A2", "A3"})
    sql(QStringLiteral("INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, DESCONTOPERC, DESCONTOVLR, "
                       "VLRACRESCIMO) VALUES ('01', '01', '%1', 'C1', 0, 5, 2)").arg(QLatin1String(p)));
  item("A1", "X", 1, "2", "10", "1", "0.5", "'N'");
  item("A1", "Y", 2, "1", "100", "0", "0", "'S'");
  item("A1", "Z", 3, "1", "10", "0", "0", "NULL");
  item("A2", "X", 1, "1", "10", "0", "0", "'S'");
  item("A3", "X", 1, "1", "0", "0", "0", "' '");
  sql("UPDATE PEDIDOI SET TOTALITEM = 7, TOTALRATEADO = 7, FLAGINTEGRACAO = 'K'");
  for (const char* p : {"A1", "A2", "A3"}) totaliza(p);
  EXPECT_EQ(linhas("SELECT CODPEDIDO, CAST(TOTALPEDIDO * 100 AS INTEGER) FROM PEDIDOC ORDER BY CODPEDIDO"),
            QStringList({"A1|2600", "A2|<null>", "A3|-300"}));
  EXPECT_EQ(linhas("SELECT CODPEDIDO, CODPROD, CAST(TOTALITEM * 1000 AS INTEGER), CAST(TOTALRATEADO * 1000 AS INTEGER), "
                   "FLAGINTEGRACAO FROM PEDIDOI ORDER BY CODPEDIDO, CODPROD"),
            QStringList({"A1|X|19000|17034|", "A1|Y|7000|7000|%", "A1|Z|10000|8966|", "A2|X|7000|7000|%",
                         "A3|X|0|0|"}));

  // The trigger: a change of none of quantity, price, discount and
  // cancellation (the addition here) does not total again; a price change
  // does; a cancellation from null does not.
  sql("UPDATE PEDIDOC SET TOTALPEDIDO = 99 WHERE CODPEDIDO = 'A1'");
  ASSERT_EQ(valor("SELECT CAST(TOTALPEDIDO AS INTEGER) FROM PEDIDOC WHERE CODPEDIDO = 'A1'"), "99");
  sql("UPDATE PEDIDOI SET ACRESCIMOVLR = 0.5 WHERE CODPEDIDO = 'A1' AND CODPROD = 'Z'");
  EXPECT_EQ(valor("SELECT CAST(TOTALPEDIDO AS INTEGER) FROM PEDIDOC WHERE CODPEDIDO = 'A1'"), "99");
  sql("UPDATE PEDIDOI SET ACRESCIMOVLR = 0 WHERE CODPEDIDO = 'A1' AND CODPROD = 'Z'");
  sql("UPDATE PEDIDOI SET PRECOUNIT = 20 WHERE CODPEDIDO = 'A1' AND CODPROD = 'Z'");
  EXPECT_EQ(valor("SELECT CAST(TOTALPEDIDO * 100 AS INTEGER) FROM PEDIDOC WHERE CODPEDIDO = 'A1'"), "3600");
  sql("UPDATE PEDIDOI SET CANCELADO = 'S' WHERE CODPEDIDO = 'A1' AND CODPROD = 'Z'");
  EXPECT_EQ(valor("SELECT CAST(TOTALPEDIDO * 100 AS INTEGER) FROM PEDIDOC WHERE CODPEDIDO = 'A1'"), "3600");
  sql("UPDATE PEDIDOI SET CANCELADO = 'N' WHERE CODPEDIDO = 'A1' AND CODPROD = 'Y'");
  EXPECT_EQ(valor("SELECT CAST(TOTALPEDIDO * 100 AS INTEGER) FROM PEDIDOC WHERE CODPEDIDO = 'A1'"), "11600");
}

// The key: rebuilt under its own name when its columns differ; a key that
// cannot be made (a nullable serial) leaves the old key in place; a table
// without a key gets PK_PEDIDOI.
TEST_F(PassosTelefoniaDav, ChaveDosItens)
{
  sql("DELETE FROM PEDIDOI");
  const QString atual = chave("PEDIDOI").section(':', 0, 0);
  sql("ALTER TABLE PEDIDOI DROP CONSTRAINT " + atual);
  sql("ALTER TABLE PEDIDOI ADD CONSTRAINT PK_PEDIDOI_VELHA PRIMARY KEY (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODPROD, "
      "CODGRADE, SEQUENCIA)");
  PGarante_ChavePrimaria_Telefonia(*motor({}));
  EXPECT_FALSE(erros.isEmpty());
  EXPECT_EQ(chave("PEDIDOI"), "PK_PEDIDOI_VELHA:CODEMPRESA,TIPOPEDIDO,CODPEDIDO,CODPROD,CODGRADE,SEQUENCIA");

  erros.clear();
  sql("ALTER TABLE PEDIDOI ALTER COLUMN NUMSERIE SET NOT NULL;ALTER TABLE PEDIDOI ALTER COLUMN CONTRATO SET NOT NULL");
  PGarante_ChavePrimaria_Telefonia(*motor({}));
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  const QString oito = "CODEMPRESA,TIPOPEDIDO,CODPEDIDO,CODPROD,CODGRADE,NUMSERIE,CONTRATO,SEQUENCIA";
  EXPECT_EQ(chave("PEDIDOI"), "PK_PEDIDOI_VELHA:" + oito);
  PGarante_ChavePrimaria_Telefonia(*motor({}));
  EXPECT_EQ(chave("PEDIDOI"), "PK_PEDIDOI_VELHA:" + oito);

  sql("ALTER TABLE PEDIDOI DROP CONSTRAINT PK_PEDIDOI_VELHA");
  PGarante_ChavePrimaria_Telefonia(*motor({}));
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(chave("PEDIDOI"), "PK_PEDIDOI:" + oito);
}

// The step cut at each of its statements and run again ends with the items'
// key on the eight columns under its old name, the trigger and the order
// totals in place.
TEST_F(PassosTelefoniaDav, CortadoERetomado)
{
  const QString oito = "CODEMPRESA,TIPOPEDIDO,CODPEDIDO,CODPROD,CODGRADE,NUMSERIE,CONTRATO,SEQUENCIA";
  sql("DELETE FROM PEDIDOI");
  sql("ALTER TABLE PEDIDOI DROP CONSTRAINT " + chave("PEDIDOI").section(':', 0, 0));
  sql("ALTER TABLE PEDIDOI ALTER COLUMN NUMSERIE SET NOT NULL;ALTER TABLE PEDIDOI ALTER COLUMN CONTRATO SET NOT NULL");
  const auto prepara = [this] {
    const QString atual = chave("PEDIDOI").section(':', 0, 0);
    if (!atual.isEmpty()) sql("ALTER TABLE PEDIDOI DROP CONSTRAINT " + atual);
    sql("ALTER TABLE PEDIDOI ADD CONSTRAINT PK_PEDIDOI_VELHA PRIMARY KEY (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, "
        "CODPROD, CODGRADE, SEQUENCIA)");
    pendente(113);
  };
  const auto executa = [this] {
    erros.clear();
    roda({113});
  };
  const auto confere = [this, oito] {
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_TRUE(gravado(113));
    EXPECT_EQ(chave("PEDIDOI"), "PK_PEDIDOI_VELHA:" + oito);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'PEDIDOI_AU0' AND "
                    "COALESCE(RDB$TRIGGER_INACTIVE, 0) = 0"),
              "1");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = 'PTOTALIZA_PEDIDOCI'"), "1");
  };
  verificaCorteERetomada(cn(), prepara, executa, confere);
}

// Step PRJ_REFACTORY 20.09 of the older list (entry 150): the returned-item
// table filled from the existing sales and purchase returns, and the
// standard kits moved into the kit tables.
#include "UPassosAnterioresTeste.h"
#include "core/base/UExcecao.h"
#include "schema/steps/UPassosRefactory2009.h"

class PassosRefactory2009 : public PassosAnterioresTeste {
protected:
  void rodaCorpo()
  {
    erros.clear();
    pAtualizaScriptPrjRefactory2009(*motor({}), QString(), true);
  }
  void produto(const char* cod, const char* serie, const char* lote, int grade = 0)
  {
    sql(QStringLiteral("INSERT INTO PRODUTO (CODPROD, CONTROLESERIE, CONTROLELOTE, GRADE, PRINCIPALFORNEC) VALUES ('%1', '%2', '%3', %4, '')")
          .arg(QLatin1String(cod), QLatin1String(serie), QLatin1String(lote), QString::number(grade)));
  }
  // A return order ("51") of the operation given, returning the document
  // of type and code given, with one item of the product.
  void devolucao(const char* pedido, const char* oper, const char* tipoDev, const char* codDev, const char* prod,
                 double quantidade)
  {
    sql(QStringLiteral("INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODOPER, CODCLIENTE, "
                       "TIPOPEDIDODEVOLUCAO, CODPEDIDODEVOLUCAO) VALUES ('01', '51', '%1', '%2', 'C1', '%3', '%4')")
          .arg(QLatin1String(pedido), QLatin1String(oper), QLatin1String(tipoDev), QLatin1String(codDev)));
    sql(QStringLiteral("INSERT INTO PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODPROD, CODGRADE, SEQUENCIA, ID_ITEM, "
                       "CODCLIENTE, QUANTIDADE) VALUES ('01', '51', '%1', '%2', '0000', 1, 1, 'C1', %3)")
          .arg(QLatin1String(pedido), QLatin1String(prod), QString::number(quantidade)));
  }
  QStringList devolvidos()
  {
    return linhas("SELECT CODPEDIDO, CODPROD, CODESTOQUE, TIPOESTOQUE, DOCTOORIGEM, COMPDOCTOORIGEM, TIPODOCTOORIGEM, "
                  "ID_ITEMORIGEM, CAST(QUANTIDADE AS INTEGER) FROM PEDIDOIDEVOLUCAO ORDER BY CODPEDIDO, CODESTOQUE");
  }
  void kits(std::initializer_list<const char*> linhasKit)
  {
    if (valor("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'KITPADRAO'") == "0")
      sql("CREATE TABLE KITPADRAO (CODKIT VARCHAR(6), CODPROD VARCHAR(6), QUANTIDADE DOUBLE PRECISION)");
    for (const char* l : linhasKit)
      sql(QStringLiteral("INSERT INTO KITPADRAO (CODKIT, CODPROD, QUANTIDADE) VALUES (%1)").arg(QLatin1String(l)));
  }
};

// From nothing and again: recorded, no error, the returned items' key and
// the dictionary's shape.
TEST_F(PassosRefactory2009, DoZeroEDeNovo)
{
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    erros.clear();
    pendente(150);
    roda({150});
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_TRUE(gravado(150));
  }
  EXPECT_EQ(chave("PEDIDOIDEVOLUCAO"),
            "PK_PEDIDOIDEVOLUCAO:CODEMPRESA,TIPOPEDIDO,CODPEDIDO,CODPROD,CODGRADE,SEQUENCIA,ID_ITEM,CODESTOQUE,"
            "TIPOESTOQUE,DOCTOORIGEM,COMPDOCTOORIGEM,TIPODOCTOORIGEM,ID_ITEMORIGEM");
  EXPECT_TRUE(teste::diferencasDoDicionario(cn()).isEmpty())
    << teste::diferencasDoDicionario(cn()).join('\n').toStdString();
}

// The sales returns: each serial number returned is a row of 1, a batch
// its batch quantity; an invoice return names the invoice and its series,
// a coupon return the coupon, its padded PDV and the coupon item. Items
// whose product is gone are passed over; a second run adds nothing.
TEST_F(PassosRefactory2009, DevolucoesDeVenda)
{
  sql("DELETE FROM CDOPERC WHERE CODOPER IN ('DVV', 'DVC');"
      "INSERT INTO CDOPERC (CODOPER, STNFNAODESTACA, DEVVENDA, DEVCMP) VALUES ('DVV', 'N', 'S', 'N');"
      "INSERT INTO CDOPERC (CODOPER, STNFNAODESTACA, DEVVENDA, DEVCMP) VALUES ('DVC', 'N', 'N', 'S')");
  produto("PS", "S", "N");
  produto("PL", "N", "S");
  produto("PG", "N", "N", 2);
  devolucao("D1", "DVV", "51", "V1", "PS", 2);
  for (const char* serie : {"SER1", "SER2"})
    sql(QStringLiteral("INSERT INTO CONTSER (NUMSERIE, CODPROD, CODEMPRESA, TIPOMOV, DOCUMENTO, CODIGOAGENTE) VALUES "
                       "('%1', 'PS', '01', '06', 'D1', 'C1')")
          .arg(QLatin1String(serie)));
  sql("INSERT INTO NFSAIDC (CODEMPRESA, NUMNF, SERIE, TIPOPEDIDO, CODPEDIDO, CODCLIENTE) VALUES ('01', '000123', '1', '51', 'V1', '')");
  devolucao("D2", "DVV", "56", "03001234", "PG", 4);
  sql("INSERT INTO VENDPDV (CODEMPRESA, PDV, CUPOM, ITEM, CODPROD, CODGRADE, ID_ITEM) VALUES ('01', '0003', '001234', "
      "'007', 'PG', '0000', 1)");
  devolucao("D3", "DVV", "55", "P9", "PL", 6);
  sql("INSERT INTO MVLOTES (CODEMPRESA, TIPOMOV, DOCUMENTO, CODPROD, CODLOTE, CODFORNEC, DOCTOORIG, ID_ITEM, "
      "QUANTIDADE) VALUES ('01', '06', 'D3', 'PL', 'L9', 'F1', 'X', 0, 6)");
  devolucao("D4", "DVV", "51", "V2", "ZZ", 1);
  devolucao("D5", "DVV", "51", "V3", "YY", 1);
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    rodaCorpo();
    EXPECT_EQ(devolvidos(), QStringList({"D1|PS|SER1|S|000123|1|NF|0|1", "D1|PS|SER2|S|000123|1|NF|0|1",
                                         "D2|PG||G|001234|0003|CF|7|4", "D3|PL|L9|L|P9|55|PD|0|6"}));
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  }
}

// The purchase returns: the returned invoice of the supplier who is the
// order's customer, with its series.
TEST_F(PassosRefactory2009, DevolucoesDeCompra)
{
  sql("DELETE FROM CDOPERC WHERE CODOPER = 'DVC';"
      "INSERT INTO CDOPERC (CODOPER, STNFNAODESTACA, DEVVENDA, DEVCMP) VALUES ('DVC', 'N', 'N', 'S')");
  produto("PC", "N", "N");
  sql("INSERT INTO FORNECE (CODFORNEC, CODCLIENTE) VALUES ('F7', 'C1')");
  sql("INSERT INTO NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF, SERIE) VALUES ('01', 'F7', 'E55', '2')");
  devolucao("D6", "DVC", "", "E55", "PC", 3);
  rodaCorpo();
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(devolvidos(), QStringList{"D6|PC|0000|N|E55|2|NF|0|3"});
}

// The standard kits: the rows of one kit become one header with one item per
// product; a header of that product already there is reused; KITPADRAO is
// emptied. An empty KITPADRAO leaves the kit tables as they are.
TEST_F(PassosRefactory2009, KitPadrao)
{
  const auto kitsGravados = [this] {
    return linhas("SELECT C.ID_KIT, C.CODPROD, C.TIPOPRECO, I.CODPROD, I.CODGRADE, CAST(I.QUANTIDADE AS INTEGER) FROM "
                  "KITCAB C LEFT JOIN KITITEM I ON I.ID_KIT = C.ID_KIT ORDER BY C.ID_KIT, I.CODPROD");
  };
  sql("INSERT INTO KITCAB (ID_KIT, CODPROD, TIPOPRECO) VALUES (4, 'K2', 0)");
  kits({});
  rodaCorpo();
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(kitsGravados(), QStringList{"4|K2|0|<null>|<null>|<null>"});
  kits({"'K1', 'A', 2", "'K1', 'B', 1", "'K1', 'A', 5", "'K2', 'C', 3"});
  rodaCorpo();
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(kitsGravados(), QStringList({"4|K2|0|C|0000|3", "5|K1|1|A|0000|2", "5|K1|1|B|0000|1"}));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM KITPADRAO"), "0");
}

// Steps BANCO 20.03, PRJ_REFACTORY_NFSAIDA, SAT 19.09 and PRJ_REFACTORY 20.01
// of the older list (entries 137, 138, 140 and 141).
#include "UPassosAnterioresTeste.h"
#include "core/base/UExcecao.h"
#include "schema/steps/UPassosBanco1805.h"
#include "schema/steps/UPassosBanco2003.h"

class PassosBanco2003 : public PassosAnterioresTeste {
protected:
  void rodaPendentes(std::initializer_list<int> posicoes)
  {
    for (int p : posicoes) pendente(p);
    erros.clear();
    roda(posicoes);
  }
  QString tipoDaColuna(const char* tabela, const char* campo)
  {
    return valor(QStringLiteral("SELECT F.RDB$FIELD_TYPE || ':' || COALESCE(F.RDB$FIELD_SUB_TYPE, 0) FROM "
                                "RDB$RELATION_FIELDS R JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
                                "WHERE R.RDB$RELATION_NAME = '%1' AND R.RDB$FIELD_NAME = '%2'")
                   .arg(QLatin1String(tabela), QLatin1String(campo)));
  }
  QString notas(const char* docto)
  {
    return valor(QStringLiteral("SELECT NFS FROM PRETORNANUMNF('01', '%1', 'DP', 'C1')").arg(QLatin1String(docto)));
  }
  void receber(const char* docto, const char* origem)
  {
    sql(QStringLiteral("INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMDOCORIG) VALUES ('01', "
                       "'DP', '%1', 'C1', '%2')")
          .arg(QLatin1String(docto), QLatin1String(origem)));
  }
  void nota(const QString& numero, const char* serie, const char* pedido, const char* cancelado = "N")
  {
    sql(QStringLiteral("INSERT INTO NFSAIDC (CODEMPRESA, NUMNF, SERIE, CODCLIENTE, TIPOPEDIDO, CODPEDIDO, CANCELADO) "
                       "VALUES ('01', '%1', '%2', 'C1', 'PV', '%3', '%4')")
          .arg(numero, QLatin1String(serie), QLatin1String(pedido), QLatin1String(cancelado)));
  }
};

// From nothing and again: no error, each recorded, the tables they make with
// their keys (the coupon items keyed by device), the batch keys as the
// dictionary has them, the five SEFAZ messages and Acre's NFC-e addresses.
TEST_F(PassosBanco2003, DoZeroEDeNovo)
{
  const QString chaveMovLotes = chave("MVLOTES");
  const QString chaveLotes = chave("LOTES");
  // The texts the newer list's steps write are not these steps' own.
  sql("DELETE FROM MENSAGENSNFE");
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    rodaPendentes({137, 138, 139, 140, 141});
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    for (int p : {137, 138, 140, 141}) EXPECT_TRUE(gravado(p)) << p;
    EXPECT_FALSE(gravado(139));
    const struct {
      const char* tabela;
      const char* chave;
    } chaves[] = {
      {"APURACAOESTOQUE", "CODEMPRESA,CODPRODUTO,DATAINVENTARIO"},
      {"MENSAGENSNFE", "ID"},
      {"PARASAT", "CODEMPRESA,NUMEROSERIE"},
      {"NUMEROSAT", "CODEMPRESA,NUMEROSERIE,PDV"},
      {"LOGFUNCOESSAT", "CODEMPRESA,PDV,NUMEROSERIE,NUMSESSAO"},
      {"CFESATC", "CODEMPRESA,NUMEROSERIE,NUMCUPOMINTERNO"},
      {"CFESATI", "CODEMPRESA,NUMEROSERIE,NUMCUPOMINTERNO,CODPROD,CODGRADE,ITEM"},
      {"COMPLCFESAT", "CODEMPRESA,NUMEROSERIE,NUMCUPOMINTERNO"},
    };
    for (const auto& c : chaves)
      EXPECT_EQ(chave(QString::fromLatin1(c.tabela)).section(':', 1), QString::fromLatin1(c.chave)) << c.tabela;
    EXPECT_EQ(chave("MVLOTES"), chaveMovLotes);
    EXPECT_EQ(chave("LOTES"), chaveLotes);
    EXPECT_EQ(indices("'CFESATC2', 'CFESATI2'"), 2);
    EXPECT_EQ(linhas("SELECT TRIM(CODIGO), TIPO FROM MENSAGENSNFE ORDER BY CODIGO"),
              QStringList({"323|SEFAZ", "325|SEFAZ", "486|SEFAZ", "487|SEFAZ", "805|SEFAZ"}));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM PARANFCEWS WHERE UFWS = 'AC' AND VERSAOXML = '3.10' AND "
                    "(URLWS LIKE '%/nfce/consulta' OR URLWS LIKE '%/nfce/qrcode?')"),
              "4");
    EXPECT_EQ(tipoDaColuna("NFSAIDC", "ANOTACOES"), "261:1");
  }
  EXPECT_TRUE(teste::diferencasDoDicionario(cn()).isEmpty())
    << teste::diferencasDoDicionario(cn()).join('\n').toStdString();
}

// The invoice notes become a text blob with their text, also where an
// earlier run was cut short after the copy or after the drop.
TEST_F(PassosBanco2003, AnotacoesEmBlob)
{
  const struct {
    const char* nome;
    const char* preparo;
  } casos[] = {
    {"texto", "ALTER TABLE NFSAIDC DROP ANOTACOES;ALTER TABLE NFSAIDC ADD ANOTACOES VARCHAR(200)"},
    {"cortado após a cópia",
     "ALTER TABLE NFSAIDC DROP ANOTACOES;ALTER TABLE NFSAIDC ADD ANOTACOES VARCHAR(200);ALTER TABLE NFSAIDC ADD "
     "ANOTACOES_BLOB BLOB SUB_TYPE 1"},
    {"cortado após a exclusão",
     "ALTER TABLE NFSAIDC DROP ANOTACOES;ALTER TABLE NFSAIDC ADD ANOTACOES_BLOB BLOB SUB_TYPE 1"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    sql("DELETE FROM NFSAIDC");
    sql(c.preparo);
    const bool temTexto = valor("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'NFSAIDC' AND "
                                "RDB$FIELD_NAME = 'ANOTACOES'") == "1";
    sql(QStringLiteral("INSERT INTO NFSAIDC (CODEMPRESA, NUMNF, SERIE, CODCLIENTE, %1) VALUES ('01', '1', '1', 'C1', 'Entregar à tarde')")
          .arg(temTexto ? "ANOTACOES" : "ANOTACOES_BLOB"));
    if (temTexto && QLatin1String(c.nome) != QLatin1String("texto"))
      sql("UPDATE NFSAIDC SET ANOTACOES_BLOB = ANOTACOES");
    rodaPendentes({137});
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(tipoDaColuna("NFSAIDC", "ANOTACOES"), "261:1");
    EXPECT_EQ(tipoDaColuna("NFSAIDC", "ANOTACOES_BLOB"), "");
    EXPECT_EQ(linhas("SELECT ANOTACOES FROM NFSAIDC"), QStringList{"Entregar à tarde"});
  }
}

// PRETORNANUMNF of 400 characters: the coupon, the order invoiced twice, the
// invoices of the orders the origin invoice covers; cancelled invoices never
// count, and an order with more invoices than fit answers the ones that fit
// instead of failing.
TEST_F(PassosBanco2003, NotasDoRecebivel)
{
  receber("D1", "PV00000001");
  nota("100", "1", "00000001", "S");
  nota("101", "1", "00000001");
  nota("102", "2", "00000001");
  receber("D2", "5601000123");
  receber("D3", "PV00000003");
  for (int i = 0; i < 40; ++i) nota(QString::number(30000000 + i), "1", "00000003");
  receber("D4", "PV00000009");
  // An invoice of two orders; NUMDOCORIG names one of its invoices.
  receber("D5", "XX00000200");
  for (const char* n : {"00000200", "00000201"}) {
    nota(QString::fromLatin1(n), "1", "00000007");
    sql(QStringLiteral("INSERT INTO NFEPEDI (CODEMPRESA, NUMNF, SERIE, CODEMPRESAPEDIDO, TIPOPEDIDO, CODPEDIDO) VALUES "
                       "('01', '%1', '1', '01', 'PV', '00000007')")
          .arg(QLatin1String(n)));
  }
  rodaPendentes({137});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  const struct {
    const char* docto;
    const char* nfs;
  } casos[] = {
    {"D1", "101/1 || 102/2"}, {"D2", "000123/01"}, {"D4", ""}, {"D5", "00000200/1 || 00000201/1"},
  };
  for (const auto& c : casos) EXPECT_EQ(notas(c.docto), QString::fromLatin1(c.nfs)) << c.docto;
  // Entries of 14 characters: 28 fit under 400.
  const QString muitas = notas("D3");
  EXPECT_LT(muitas.size(), 400);
  EXPECT_EQ(muitas.split(" || ").size(), 28);
  EXPECT_TRUE(muitas.startsWith("30000000/1 || 30000001/1"));
  EXPECT_FALSE(muitas.endsWith(" || "));
}

// The batch keys: a movement key over other columns is made again over the
// seven columns, the later key with the item id stays; LOTES gets PK_LOTES
// only when it has no key.
TEST_F(PassosBanco2003, ChavesDosLotes)
{
  sql("DELETE FROM MVLOTES;DELETE FROM LOTES");
  const QString sete = "CODEMPRESA,TIPOMOV,DOCUMENTO,CODPROD,CODLOTE,DOCTOORIG,CODFORNEC";
  const QString comItem = chave("MVLOTES");
  rodaPendentes({137});
  EXPECT_EQ(chave("MVLOTES"), comItem);
  sql("ALTER TABLE MVLOTES DROP CONSTRAINT " + comItem.section(':', 0, 0));
  sql("ALTER TABLE MVLOTES ADD CONSTRAINT PK_MVLOTES_VELHA PRIMARY KEY (CODEMPRESA, TIPOMOV, DOCUMENTO)");
  const QString lotes = chave("LOTES").section(':', 0, 0);
  sql("ALTER TABLE LOTES DROP CONSTRAINT " + lotes);
  sql("ALTER TABLE LOTES ADD CONSTRAINT LOTES_PROPRIA PRIMARY KEY (CODEMPRESA, CODPROD, CODLOTE)");
  rodaPendentes({137});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(chave("MVLOTES"), "PK_MVLOTES:" + sete);
  EXPECT_EQ(chave("LOTES"), "LOTES_PROPRIA:CODEMPRESA,CODPROD,CODLOTE");
  sql("ALTER TABLE LOTES DROP CONSTRAINT LOTES_PROPRIA");
  rodaPendentes({137});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(chave("LOTES"), "PK_LOTES:CODEMPRESA,TIPOMOV,CODFORNEC,DOCUMENTO,CODPROD,CODLOTE,NUMDOCORIG");
}

// ICMS-ST per state is switched on for the one installation that asked for
// it; the others keep "N".
TEST_F(PassosBanco2003, StPorUfDaInstalacao)
{
  for (const auto& [empresa, usa] : {std::pair{"ORVALMIRA", "S"}, std::pair{"OUTRA EMPRESA", "N"}}) {
    SCOPED_TRACE(empresa);
    sql("DELETE FROM PARAFAT");
    sql("INSERT INTO PARAFAT (USARSTPORUF) VALUES ('N')");
    TSessao::get()->setNomeEmpresa(QString::fromLatin1(empresa));
    rodaPendentes({137});
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(valor("SELECT USARSTPORUF FROM PARAFAT"), QString::fromLatin1(usa));
  }
}

// The SEFAZ messages: the old table goes, a code already there keeps its ID,
// a new row takes the generator's next value unless it brings an ID; the
// order-number counter and the approximate-tax flag.
TEST_F(PassosBanco2003, MensagensEParametros)
{
  sql("CREATE TABLE MENSAGEMNFE (CODIGO VARCHAR(20))");
  // A table that held one message only, numbered as such (the newer list's texts gone).
  sql("DELETE FROM MENSAGENSNFE;ALTER SEQUENCE GEN_MENSAGENSNFE_ID RESTART WITH 0");
  sql("INSERT INTO MENSAGENSNFE (ID, CODIGO, TIPO, MENSAGEMAMIGAVEL) VALUES (7, '805', 'SEFAZ', 'antiga')");
  sql("DELETE FROM PARACAD");
  sql("INSERT INTO PARACAD (NUMORD) VALUES ('')");
  sql("INSERT INTO PARACAD (NUMORD) VALUES ('000123')");
  sql("DELETE FROM CARGATRIB;DELETE FROM PARANF");
  sql("INSERT INTO PARANF (ATUALIZOUCARGATRIB) VALUES ('S')");
  rodaPendentes({138});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'MENSAGEMNFE'"), "0");
  EXPECT_EQ(valor("SELECT ID FROM MENSAGENSNFE WHERE CODIGO = '805'"), "7");
  EXPECT_TRUE(valor("SELECT MENSAGEMAMIGAVEL FROM MENSAGENSNFE WHERE CODIGO = '805'")
                .startsWith("De acordo com a Sefaz da UF do cliente"));
  EXPECT_EQ(valor("SELECT COUNT(DISTINCT ID) FROM MENSAGENSNFE"), "5");
  sql("INSERT INTO MENSAGENSNFE (ID, CODIGO, TIPO, MENSAGEMAMIGAVEL) VALUES (15, '900', 'SEFAZ', 'x')");
  sql("INSERT INTO MENSAGENSNFE (ID, CODIGO, TIPO, MENSAGEMAMIGAVEL) VALUES (0, '901', 'SEFAZ', 'y')");
  EXPECT_EQ(valor("SELECT ID FROM MENSAGENSNFE WHERE CODIGO = '900'"), "15");
  EXPECT_EQ(valor("SELECT ID FROM MENSAGENSNFE WHERE CODIGO = '901'"),
            valor("SELECT GEN_ID(GEN_MENSAGENSNFE_ID, 0) FROM RDB$DATABASE"));
  EXPECT_EQ(linhas("SELECT NUMORD FROM PARACAD ORDER BY NUMORD"), QStringList({"0", "000123"}));
  // An empty approximate-tax table changes nothing; one that ended in 2015
  // is marked as not updated.
  EXPECT_EQ(valor("SELECT ATUALIZOUCARGATRIB FROM PARANF"), "S");
  sql("INSERT INTO CARGATRIB (CODEMPRESA, CODIGO, EX, TABELA, VIGENCIAFIM) VALUES ('01', 1, 0, '0', '2015-12-31')");
  rodaPendentes({138});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(valor("SELECT ATUALIZOUCARGATRIB FROM PARANF"), "N");
}

// Two devices of one company may number their coupons alike: both coupons,
// their items and complements are kept apart by the device.
TEST_F(PassosBanco2003, CuponsDeDoisEquipamentos)
{
  for (const char* serie : {"SAT0000001", "SAT0000002"}) {
    sql(QStringLiteral("INSERT INTO CFESATC (CODEMPRESA, NUMEROSERIE, NUMCUPOMINTERNO, TOTALCUPOM) VALUES ('01', '%1', "
                       "'00000001', 10)")
          .arg(QLatin1String(serie)));
    sql(QStringLiteral("INSERT INTO CFESATI (CODEMPRESA, NUMEROSERIE, NUMCUPOMINTERNO, CODPROD, CODGRADE, ITEM, "
                       "QUANTIDADE) VALUES ('01', '%1', '00000001', 'P00001', '0000', '001', 1)")
          .arg(QLatin1String(serie)));
    sql(QStringLiteral("INSERT INTO COMPLCFESAT (CODEMPRESA, NUMEROSERIE, NUMCUPOMINTERNO) VALUES ('01', '%1', "
                       "'00000001')")
          .arg(QLatin1String(serie)));
  }
  EXPECT_EQ(linhas("SELECT NUMEROSERIE, COUNT(*) FROM CFESATI GROUP BY NUMEROSERIE"),
            QStringList({"SAT0000001|1", "SAT0000002|1"}));
  EXPECT_FALSE(falhaDe("INSERT INTO CFESATI (CODEMPRESA, NUMEROSERIE, NUMCUPOMINTERNO, CODPROD, CODGRADE, ITEM) "
                       "VALUES ('01', 'SAT0000001', '00000001', 'P00001', '0000', '001')")
                 .isEmpty());
}

// The SAT tables of an interrupted or earlier run: a settings table without
// its columns and key is completed, and items made without the device take
// the device of their coupon (a coupon number two devices share leaves it
// blank) and are keyed by it.
TEST_F(PassosBanco2003, TabelasSatDeUmaExecucaoAnterior)
{
  sql("DROP TABLE PARASAT;DROP TABLE CFESATI");
  sql("CREATE TABLE PARASAT (CODEMPRESA CHAR2 NOT NULL, NUMEROSERIE VARCHAR10 NOT NULL)");
  sql("INSERT INTO PARASAT VALUES ('01', 'SAT0000001')");
  sql("CREATE TABLE CFESATI (CODEMPRESA CHAR2 NOT NULL, NUMCUPOMINTERNO CHAR8 NOT NULL, CODPROD CHAR6 NOT NULL, "
      "CODGRADE GRADE NOT NULL, ITEM CHAR3 NOT NULL, CONSTRAINT PK_CFESATI PRIMARY KEY (CODEMPRESA, "
      "NUMCUPOMINTERNO, CODPROD, CODGRADE, ITEM))");
  sql("INSERT INTO CFESATC (CODEMPRESA, NUMEROSERIE, NUMCUPOMINTERNO) VALUES ('01', 'SAT0000001', '00000001')");
  sql("INSERT INTO CFESATC (CODEMPRESA, NUMEROSERIE, NUMCUPOMINTERNO) VALUES ('01', 'SAT0000001', '00000002')");
  sql("INSERT INTO CFESATC (CODEMPRESA, NUMEROSERIE, NUMCUPOMINTERNO) VALUES ('01', 'SAT0000002', '00000002')");
  for (const char* cupom : {"00000001", "00000002"})
    sql(QStringLiteral("INSERT INTO CFESATI VALUES ('01', '%1', 'P00001', '0000', '001')").arg(QLatin1String(cupom)));
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    rodaPendentes({140});
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(chave("PARASAT"), "PK_PARASAT:CODEMPRESA,NUMEROSERIE");
    EXPECT_EQ(valor("SELECT DESCINCIDEICMS FROM PARASAT"), "N");
    EXPECT_EQ(chave("CFESATI"), "PK_CFESATI:CODEMPRESA,NUMEROSERIE,NUMCUPOMINTERNO,CODPROD,CODGRADE,ITEM");
    EXPECT_EQ(linhas("SELECT NUMCUPOMINTERNO, TRIM(NUMEROSERIE) FROM CFESATI ORDER BY NUMCUPOMINTERNO"),
              QStringList({"00000001|SAT0000001", "00000002|"}));
  }
}

// The order totaliser: the items' total less the percentage discount
// (rounded to five decimals, then cut to two), the value discount, plus the
// surcharge; each active item gets its share; cancelled items keep their
// totals and the integration mark.
TEST_F(PassosBanco2003, TotalizadorDoPedido)
{
  rodaPendentes({141});
  ASSERT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  struct Item {
    const char* qtd;
    const char* preco;
    const char* cancelado;
  };
  const struct {
    const char* nome;
    const char* descPerc;
    const char* descVlr;
    const char* acrescimo;
    std::vector<Item> itens;
    const char* total;                // TOTALPEDIDO x 100, empty when null
    std::vector<const char*> rateios; // per item: TOTALITEM x 100 | TOTALRATEADO x 100 | FLAGINTEGRACAO
  } casos[] = {
    {"dez por cento", "10", "0", "0", {{"2", "10", "N"}, {"1", "5", "N"}}, "2250", {"2000|1800|", "500|450|"}},
    {"6,66 por cento corta", "6.66", "0", "0", {{"1", "10", "N"}}, "934", {"1000|934|"}},
    {"itens que somam zero", "10", "1", "3", {{"1", "0", "N"}}, "200", {"0|0|"}},
    {"só cancelados", "0", "0", "0", {{"1", "10", "S"}}, "", {"700|700|%"}},
    {"um cancelado entre ativos", "0", "0", "0", {{"1", "10", "N"}, {"1", "4", "S"}}, "1000",
     {"1000|1000|", "700|700|%"}},
    {"valores do pedido nulos", "NULL", "NULL", "NULL", {{"3", "10", ""}}, "3000", {"3000|3000|"}},
  };
  int numero = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const QString pedido = QStringLiteral("T%1").arg(++numero);
    sql(QStringLiteral("INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, DESCONTOPERC, DESCONTOVLR, "
                       "VLRACRESCIMO) VALUES ('01', '01', '%1', 'C1', %2, %3, %4)")
          .arg(pedido, QLatin1String(c.descPerc), QLatin1String(c.descVlr), QLatin1String(c.acrescimo)));
    int seq = 0;
    for (const Item& i : c.itens) {
      ++seq;
      sql(QStringLiteral("INSERT INTO PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, CODPROD, CODGRADE, "
                         "SEQUENCIA, QUANTIDADE, PRECOUNIT, DESCONTOVLR, ACRESCIMOVLR, CANCELADO, NUMSERIE, CONTRATO) "
                         "VALUES ('01', '01', '%1', 'C1', 'P%2', 'G1', %2, %3, %4, 0, 0, '%5', '', '')")
            .arg(pedido, QString::number(seq), QLatin1String(i.qtd), QLatin1String(i.preco),
                 QLatin1String(i.cancelado)));
    }
    sql("UPDATE PEDIDOI SET TOTALITEM = 7, TOTALRATEADO = 7, FLAGINTEGRACAO = 'K' WHERE CODPEDIDO = '" + pedido + "'");
    sql("UPDATE PEDIDOC SET TOTALPEDIDO = 99 WHERE CODPEDIDO = '" + pedido + "'");
    sql("EXECUTE PROCEDURE PTOTALIZA_PEDIDOCI('01', '01', '" + pedido + "', 'C1')");
    EXPECT_EQ(valor("SELECT CAST(ROUND(TOTALPEDIDO * 100, 0) AS INTEGER) FROM PEDIDOC WHERE CODPEDIDO = '" + pedido +
                    "'"),
              QString::fromLatin1(c.total));
    QStringList esperado;
    for (const char* r : c.rateios) esperado << QString::fromLatin1(r);
    EXPECT_EQ(linhas("SELECT CAST(ROUND(TOTALITEM * 100, 0) AS INTEGER), CAST(ROUND(TOTALRATEADO * 100, 0) AS INTEGER), "
                     "FLAGINTEGRACAO FROM PEDIDOI WHERE CODPEDIDO = '" + pedido + "' ORDER BY SEQUENCIA"),
              esperado);
  }
}

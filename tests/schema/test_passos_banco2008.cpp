// Step BANCO 20.08 of the older list (entry 147): item ids in the item keys,
// the monthly stock and B2B tables, the state and reference rows, the
// invoice-number procedure and the stock-per-location objects.
#include "UPassosAnterioresTeste.h"
#include "schema/steps/UPassosBanco2008.h"

class PassosBanco2008 : public PassosAnterioresTeste {
protected:
  void rodaPendente()
  {
    pendente(147);
    erros.clear();
    roda({147});
  }
  // The body by itself on the test's database.
  void rodaCorpo()
  {
    erros.clear();
    pAtualizaScript2008(*motor({}), QString(), true);
  }
  QString notas(const char* docto)
  {
    return valor(QStringLiteral("SELECT NFS FROM PRETORNANUMNF('01', '%1', 'DP', 'C1')").arg(QLatin1String(docto)));
  }
  void documento(const char* docto, const char* origem)
  {
    sql(QStringLiteral("INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMDOCORIG) VALUES ('01', "
                       "'DP', '%1', 'C1', '%2')")
          .arg(QLatin1String(docto), QLatin1String(origem)));
  }
  void nota(const QString& numero, const char* pedido, const char* cancelado = "N")
  {
    sql(QStringLiteral("INSERT INTO NFSAIDC (CODEMPRESA, NUMNF, SERIE, CODCLIENTE, TIPOPEDIDO, CODPEDIDO, CANCELADO) "
                       "VALUES ('01', '%1', '1', 'C1', 'PV', '%2', '%3')")
          .arg(numero, QLatin1String(pedido), QLatin1String(cancelado)));
  }
  // The movements of location L1 of product P1, in chain order: type,
  // stock before, quantity.
  QStringList cadeia()
  {
    return linhas("SELECT TRIM(TIPOMOV), ESTOQUEANTERIOR, QUANTIDADE FROM MOVESTOQUELOCAL WHERE CODEMPRESA = '01' "
                  "AND CODLOCALIZACAO = 'L1' AND CODPROD = 'P1' ORDER BY DT_MOVIMENTO, SEQUENCIA");
  }
  void movimento(const char* documento, const char* data, const char* tipo, int quantidade, int sequencia)
  {
    sql(QStringLiteral("INSERT INTO MVGERAL (CODEMPRESA, CODPROD, CODGRADE, DT_MOVIMENTO, TIPOAGENTE, CODIGOAGENTE, "
                       "TIPOMOV, DOCUMENTO, SEQUENCIA, QUANTIDADE, ID_ITEM) VALUES ('01', 'P1', 'G1', '%1', 'F', "
                       "'AG1', '%2', '%3', %4, %5, 0)")
          .arg(QLatin1String(data), QLatin1String(tipo), QLatin1String(documento), QString::number(sequencia),
               QString::number(quantidade)));
  }
  int objetosEstoqueLocal()
  {
    return valor("SELECT (SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME IN "
                 "('PRETORNAESTOQUELOCALANTERIOR', 'PREPROCESSAMOVESTOQUELOCAL', 'PMOVIMENTAINVENTESTOQUELOCAL', "
                 "'PINICIAALTERAESTOQUELOCAL', 'PMOVIMENTAESTOQUELOCAL')) + (SELECT COUNT(*) FROM RDB$TRIGGERS "
                 "WHERE TRIM(RDB$TRIGGER_NAME) LIKE 'MVGERAL~_B_~_MOVESTOQUELOCAL' ESCAPE '~') FROM RDB$DATABASE")
      .toInt();
  }
};

// From nothing and again (the body by itself too): no error, the step
// recorded, the item keys with the item id, the tables as the dictionary has
// them, the fixed rows written once.
TEST_F(PassosBanco2008, DoZeroEDeNovo)
{
  // The CFOP rows as this step finds them, before release 22.06B numbers
  // the table and adds its own.
  sql("DELETE FROM CFOP_OPERACAO; DROP TRIGGER CFOP_OPERACAO_BI0");
  for (int vez = 0; vez < 4; ++vez) {
    SCOPED_TRACE(vez);
    if (vez < 2) {
      rodaPendente();
      EXPECT_TRUE(gravado(147));
    } else {
      rodaCorpo();
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    const struct {
      const char* tabela;
      const char* chave;
    } chaves[] = {
      {"COMPLNFEI", "PK_COMPLNFEI:CODEMPRESA,NUMNF,SERIE,CODPROD,CHAVENFEORIGEM,ID_ITEM"},
      {"PRDNCAD", "PK_PRDNCAD:CODEMPRESA,TIPOPEDIDO,CODPEDIDO,CODPROD,ID_ITEM"},
      {"MVUSOSERIAL", "PK_MVUSOSERIAL:CODEMPRESA,CODDOCTO,TIPODOCTO,CODCLIENTE,CODPROD,NUMSERIE,ID_ITEM"},
      {"MOVESTOQUELOCAL",
       "PK_MOVESTOQUELOCAL:CODEMPRESA,TIPOAGENTE,CODIGOAGENTE,DOCUMENTO,CODPROD,CODGRADE,DT_MOVIMENTO,TIPOMOV,"
       "CODLOCALIZACAO,ID_ITEM"},
      {"ESTOQUEMENSAL", "PK_ESTOQUEMENSAL:CODEMPRESA,DATAINI,DATAFIM"},
      {"ESTOQUEMENSALWS", "PK_ESTOQUEMENSALWS:UF,TIPO,TIPOAMB"},
      {"TIPOARQNFSE", "PK_TIPOARQNFSE:ID"},
      {"CFOP_OPERACAO", "PK_CFOP_OPERACAO:ID"},
      {"EQUIPREDUCAOBASEDIFAL", ""},
    };
    for (const auto& c : chaves) EXPECT_EQ(chave(QString::fromLatin1(c.tabela)), QString::fromLatin1(c.chave));
    // (row 11 is written by release 24.01)
    EXPECT_EQ(valor("SELECT LIST(TRIM(TIPO), ',') FROM (SELECT TIPO FROM TIPOARQNFSE WHERE ID < 11 ORDER BY ID)"),
              "ABRASF,ABRASF2,GOVDIGITAL,GOVERNA,GENERATIVA,IPM,PRODAM,SIG ISS,SIMPLISS,SILTECNOLOGIA,DSFNET");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TIPOARQNFSE WHERE ID >= 11 AND TIPO <> 'FISCONET'"), "0");
    EXPECT_EQ(linhas("SELECT ID, TABELA, CAMPO, VALOR, CFOP FROM CFOP_OPERACAO ORDER BY ID"),
              QStringList({"1|CDOPERC|NFAJUSTEICMSST|1|5606", "2|CDOPERC|NFAJUSTEICMSST|2|1603"}));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM EQUIPREDUCAOBASEDIFAL"), "2");
    // (The integrator's address is rewritten at the end of every update.)
    EXPECT_EQ(valor("SELECT COUNT(*) FROM PARADIV WHERE ID_DESCRICAO IN ('EXIBEPRECOLISTAVENDA', "
                    "'SOMARDVVPRECOCUSTO', 'URLWSINTEGRADORWEB')"),
              "3");
    EXPECT_EQ(indices("'DOCUREC_IDX4', 'DOCUREC_IDX5', 'PEDIDOC_IDX_SELFCOLOR', 'RETORNOOPERADORASDECARTAO_IDX3', "
                      "'CFOP_OPERACAO_IDX1', 'PRODUTOSELFCOLOR_IDX2'"),
              6);
  }
  EXPECT_TRUE(teste::diferencasDoDicionario(cn()).isEmpty())
    << teste::diferencasDoDicionario(cn()).join('\n').toStdString();
}

// The monthly stock service of SC: each environment on its own host and over
// TLS (production rows once pointed at the homologation host in the clear).
TEST_F(PassosBanco2008, EstoqueMensalPorAmbiente)
{
  rodaCorpo();
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  const QStringList urls = linhas("SELECT TIPOAMB, URL FROM ESTOQUEMENSALWS WHERE UF = 'SC' AND TIPO = 'E' ORDER BY TIPOAMB");
  ASSERT_EQ(urls.size(), 2);
  const QString producao = urls[0].section('|', 1), homologacao = urls[1].section('|', 1);
  for (const QString& u : {producao, homologacao}) {
    EXPECT_TRUE(u.startsWith("https://")) << u.toStdString();
    EXPECT_TRUE(u.endsWith("/wsDfeSiv/Recepcao.asmx")) << u.toStdString();
  }
  EXPECT_NE(producao.section('/', 2, 2), homologacao.section('/', 2, 2));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM ESTOQUEMENSALWS WHERE UF = 'SC'"), "6");
  // The rows are written by the run of the list too.
  sql("DELETE FROM ESTOQUEMENSALWS");
  rodaPendente();
  EXPECT_EQ(valor("SELECT COUNT(*) FROM ESTOQUEMENSALWS WHERE UF = 'SC'"), "6");
}

// The state, equipment and parameter rows the step writes, and what it keeps.
TEST_F(PassosBanco2008, LinhasDeReferencia)
{
  sql("DELETE FROM ESTADOS");
  const struct {
    const char* uf;
    int antes;
    const char* depois;
  } estados[] = {{"MT", 1, "0"}, {"SE", 1, "0"}, {"PI", 0, "0"}, {"SP", 0, "1"}, {"GO", 1, "1"}};
  rodaPendente(); // the column exists from here on
  for (const auto& e : estados)
    sql(QStringLiteral("INSERT INTO ESTADOS (ESTADO, USACONVENIOICMS5291) VALUES ('%1', %2)")
          .arg(QLatin1String(e.uf))
          .arg(e.antes));
  sql("DELETE FROM EQUIPREDUCAOBASEDIFAL");
  sql("INSERT INTO EQUIPREDUCAOBASEDIFAL (ID, DESCRICAO, PERCENTUAL) VALUES (1, 'MINHA', 3)");
  sql("DELETE FROM PARADIV WHERE ID_DESCRICAO = 'EXIBEPRECOLISTAVENDA'");
  sql("INSERT INTO PARADIV (ID_DESCRICAO, TIPO, CAMPOINTEGER) VALUES ('EXIBEPRECOLISTAVENDA', 'I', 1)");
  rodaCorpo();
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  for (const auto& e : estados)
    EXPECT_EQ(valor(QStringLiteral("SELECT USACONVENIOICMS5291 FROM ESTADOS WHERE ESTADO = '%1'").arg(QLatin1String(e.uf))),
              QString::fromLatin1(e.depois))
      << e.uf;
  EXPECT_EQ(linhas("SELECT ID, DESCRICAO, CAST(PERCENTUAL * 10 AS INTEGER) FROM EQUIPREDUCAOBASEDIFAL ORDER BY ID"),
            QStringList({"1|MINHA|30", QString::fromUtf8("2|IMPLEMENTO AGRÍCOLA|56")}));
  EXPECT_EQ(valor("SELECT CAMPOINTEGER FROM PARADIV WHERE ID_DESCRICAO = 'EXIBEPRECOLISTAVENDA'"), "1");
}

// One Sicredi boleto generator per branch; an existing one keeps its value; a
// branch code unfit for a name is refused and reported.
TEST_F(PassosBanco2008, GeradoresSicrediPorFilial)
{
  const auto geradores = [this] {
    return linhas("SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME STARTING WITH "
                  "'G_NNUMEROSICREDI' ORDER BY 1");
  };
  sql("DELETE FROM FILIAIS");
  rodaPendente();
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(geradores().isEmpty());
  sql("INSERT INTO FILIAIS (CODEMPRESA) VALUES ('01')");
  sql("INSERT INTO FILIAIS (CODEMPRESA) VALUES ('02')");
  rodaPendente();
  EXPECT_EQ(geradores(), QStringList({"G_NNUMEROSICREDI01", "G_NNUMEROSICREDI02"}));
  sql("SET GENERATOR G_NNUMEROSICREDI01 TO 57");
  sql("INSERT INTO FILIAIS (CODEMPRESA) VALUES ('0-')");
  rodaPendente();
  EXPECT_EQ(valor("SELECT GEN_ID(G_NNUMEROSICREDI01, 0) FROM RDB$DATABASE"), "57");
  ASSERT_EQ(erros.size(), 1);
  EXPECT_TRUE(erros[0].startsWith("CriaGeneratorsSICREDI | Erro ao criar o(s) generator(s) do SICREDI: "))
    << erros[0].toStdString();
  EXPECT_FALSE(gravado(147));
}

// A product or a unit stored without a multiply/divide rule multiplies; an
// explicit rule stays.
TEST_F(PassosBanco2008, MultiplicaQuandoVazio)
{
  rodaPendente();
  const struct {
    const char* tabela;
    const char* chave;
    const char* codigo;
    const char* regra; // null: not given
    const char* gravada;
  } casos[] = {{"UNIDADES", "UNIDADE", "U1", nullptr, "M"}, {"UNIDADES", "UNIDADE", "U2", "", "M"},
               {"UNIDADES", "UNIDADE", "U3", "D", "D"},     {"UNIDADES", "UNIDADE", "U4", "M", "M"},
               {"PRODUTO", "CODPROD", "MD1", nullptr, "M"}, {"PRODUTO", "CODPROD", "MD2", "", "M"},
               {"PRODUTO", "CODPROD", "MD3", "D", "D"}};
  for (const auto& c : casos) {
    const QString tabela = QString::fromLatin1(c.tabela), chave = QString::fromLatin1(c.chave),
                  codigo = QString::fromLatin1(c.codigo);
    // A product names its main supplier, blank here.
    const QString fornecedor = tabela == u"PRODUTO" ? QStringLiteral(", PRINCIPALFORNEC") : QString();
    const QString semFornecedor = fornecedor.isEmpty() ? QString() : QStringLiteral(", ''");
    if (c.regra)
      sql(QStringLiteral("INSERT INTO %1 (%2, MULTDIVIDE%5) VALUES ('%3', '%4'%6)")
            .arg(tabela, chave, codigo, QLatin1String(c.regra), fornecedor, semFornecedor));
    else
      sql(QStringLiteral("INSERT INTO %1 (%2%4) VALUES ('%3'%5)").arg(tabela, chave, codigo, fornecedor, semFornecedor));
    EXPECT_EQ(valor(QStringLiteral("SELECT MULTDIVIDE FROM %1 WHERE %2 = '%3'").arg(tabela, chave, codigo)),
              QString::fromLatin1(c.gravada))
      << c.tabela << " " << c.codigo;
  }
  EXPECT_EQ(linhas("SELECT TRIM(RDB$TRIGGER_NAME), RDB$TRIGGER_TYPE, RDB$TRIGGER_SEQUENCE, "
                   "COALESCE(RDB$TRIGGER_INACTIVE, 0) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME IN ('MULTDIVIDE_PROD', "
                   "'MULTDIVIDE_UNID') ORDER BY 1"),
            QStringList({"MULTDIVIDE_PROD|1|0|0", "MULTDIVIDE_UNID|1|0|0"}));
}

// The receivable's invoices as this step's procedure answers them.
TEST_F(PassosBanco2008, NotasDoRecebivel)
{
  rodaPendente();
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  documento("D1", "PV00000001");
  nota("100", "00000001", "S");
  nota("101", "00000001");
  nota("102", "00000001");
  documento("D2", "5601000123");
  // An order invoiced forty times: entries of 14 characters, up to 28 fit.
  documento("D3", "PV00000003");
  for (int i = 0; i < 40; ++i) nota(QString::number(30000000 + i), "00000003");
  // Read after the others: a short entry still fits (392 + 7 characters).
  nota("4", "00000003");
  documento("D4", "PV00000009");
  // Only cancelled invoices.
  documento("D5", "PV00000005");
  nota("500", "00000005", "S");
  // A service order: the order that imported it is looked up as type 65.
  documento("D6", "OS00000006");
  sql("INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, TIPOPEDIDOIMPORTADO, CODPEDIDOIMPORTADO) "
      "VALUES ('01', 'PV', '00000060', 'C1', '65', '00000006')");
  nota("600", "00000060");
  // A service order in an invoice of several orders, as type 65 too.
  documento("D7", "OS00000007");
  sql("INSERT INTO NFSAIDC (CODEMPRESA, NUMNF, SERIE, CODCLIENTE, CANCELADO) VALUES ('01', '700', '1', 'C1', 'N')");
  sql("INSERT INTO NFEPEDI (CODEMPRESA, NUMNF, SERIE, CODEMPRESAPEDIDO, TIPOPEDIDO, CODPEDIDO) VALUES ('01', '700', "
      "'1', '01', '65', '00000007')");
  // An invoice of several orders by its number and series: the other series
  // of the same number is not its.
  documento("D8", "NF0000008002");
  for (const char* serie : {"01", "02"}) {
    sql(QStringLiteral("INSERT INTO NFSAIDC (CODEMPRESA, NUMNF, SERIE, CODCLIENTE, CANCELADO) VALUES ('01', "
                       "'00000080', '%1', 'C1', 'N')")
          .arg(QLatin1String(serie)));
    sql(QStringLiteral("INSERT INTO NFEPEDI (CODEMPRESA, NUMNF, SERIE, CODEMPRESAPEDIDO, TIPOPEDIDO, CODPEDIDO) "
                       "VALUES ('01', '00000080', '%1', '01', 'PV', 'P8%1')")
          .arg(QLatin1String(serie)));
  }
  // A grouped receivable: the group invoice (the first eight characters of
  // its code) covers an order that was imported by an invoiced order and by
  // the orders of two coupons, one of them cancelled.
  documento("FAT00001A", "");
  sql("INSERT INTO DOCURECFATURA (CODEMPRESA, CODCLIENTE, TIPODOCTO, CODDOCTO, FATURA, NUMDOCORIG) VALUES ('01', "
      "'C1', 'DP', 'X1', 'FAT00001', 'PV000123')");
  for (const char* pedido : {"PV|00000901", "56|01000555", "56|01000556"}) {
    const QStringList p = QString::fromLatin1(pedido).split('|');
    sql(QStringLiteral("INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, TIPOPEDIDOIMPORTADO, "
                       "CODPEDIDOIMPORTADO) VALUES ('01', '%1', '%2', 'C1', 'PV', '000123')")
          .arg(p[0], p[1]));
  }
  nota("901", "00000901");
  nota("902", "00000901", "S");
  sql("INSERT INTO ENCERRA (CODEMPRESA, PDV, CUPOM, CODCLIENTE, CANCELADO) VALUES ('01', '0001', '000555', 'C1', "
      "'N')");
  sql("INSERT INTO ENCERRA (CODEMPRESA, PDV, CUPOM, CODCLIENTE, CANCELADO) VALUES ('01', '0001', '000556', 'C1', "
      "'S')");
  QString muitas;
  for (int i = 0; i < 28; ++i) muitas += (i ? " || " : "") + QString::number(30000000 + i) + "/1";
  muitas += " || 4/1";
  const struct {
    const char* docto;
    QString nfs;
  } casos[] = {{"D1", "101/1 || 102/1"}, {"D2", "000123/01"}, {"D3", muitas},      {"D4", ""},
               {"D5", ""},               {"D6", "600/1"},     {"D7", "700/1"},     {"D8", "00000080/02"},
               {"FAT00001A", "901/1 || 000555/0001"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.docto);
    const QString nfs = notas(c.docto);
    EXPECT_EQ(nfs, c.nfs);
    EXPECT_LT(nfs.size(), 400);
    EXPECT_FALSE(nfs.endsWith(" || "));
  }
}

// Stock per location: nothing while the installation does not keep it; with
// it, the objects, a movement mirrored at the default location, a deletion
// re-chaining the later balances and a count turned into an adjustment.
TEST_F(PassosBanco2008, EstoquePorLocal)
{
  sql("UPDATE PARATLM SET CONTESTOQUELOCAL = 0");
  rodaPendente();
  EXPECT_EQ(objetosEstoqueLocal(), 0);

  sql("UPDATE PARATLM SET CONTESTOQUELOCAL = 1");
  sql("INSERT INTO CONFIGESTOQUELOCAL (CODEMPRESA, DT_INICIOESTLOCAL) VALUES ('01', '2024-01-01')");
  sql("INSERT INTO LOCALIZACAOESTOQUEFILIAL (ID_LOCALIZACAO, CODEMPRESA, CODLOCALIZACAO, LOCALIZACAOPADRAO) "
      "VALUES (1, '01', 'L1', 1)");
  rodaPendente();
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(objetosEstoqueLocal(), 8);

  movimento("NF1", "2024-02-01", "01", 10, 1);
  movimento("V1", "2024-02-02", "51", 4, 2);
  movimento("V2", "2024-02-03", "51", 1, 3);
  EXPECT_EQ(cadeia(), QStringList({"01|0|10", "51|10|4", "51|6|1"}));
  sql("DELETE FROM MVGERAL WHERE DOCUMENTO = 'V1'");
  EXPECT_EQ(cadeia(), QStringList({"01|0|10", "51|10|1"}));
  EXPECT_EQ(valor("SELECT ESTOQUE FROM ESTOQUELOCAL WHERE CODEMPRESA = '01' AND CODLOCALIZACAO = 'L1' AND "
                  "CODPRODUTO = 'P1'"),
            "9");

  // Counted 12 on the 4th over a stock of 9: an entry adjustment of 3.
  sql("INSERT INTO INVENTARIOESTOQUELOCAL (CODEMPRESA, DOCUMENTO, CODPROD, CODGRADE, DT_INVENTARIO, CODLOCALIZACAO, "
      "QUANTIDADE, PROCESSADO) VALUES ('01', 'INV1', 'P1', 'G1', '2024-02-04', 'L1', 12, 0)");
  movimento("INV1", "2024-02-04", "02", 99, 4);
  EXPECT_EQ(cadeia(), QStringList({"01|0|10", "51|10|1", "02|9|3"}));
  EXPECT_EQ(valor("SELECT PROCESSADO FROM INVENTARIOESTOQUELOCAL"), "1");
  // Counted 7 on the 5th over 12: an exit adjustment of 5.
  sql("INSERT INTO INVENTARIOESTOQUELOCAL (CODEMPRESA, DOCUMENTO, CODPROD, CODGRADE, DT_INVENTARIO, CODLOCALIZACAO, "
      "QUANTIDADE, PROCESSADO) VALUES ('01', 'INV2', 'P1', 'G1', '2024-02-05', 'L1', 7, 0)");
  movimento("INV2", "2024-02-05", "52", 99, 5);
  EXPECT_EQ(cadeia(), QStringList({"01|0|10", "51|10|1", "02|9|3", "52|12|5"}));

  // A row the stock reprocessing has marked (shift "%") is rewritten without
  // touching the location movements. (The mark is stored with the trigger
  // that puts the shift back switched off.)
  const bool comRetorno = valor("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'MVGERAL_AU0'") == "1";
  if (comRetorno) sql("ALTER TRIGGER MVGERAL_AU0 INACTIVE");
  sql("UPDATE MVGERAL SET TURNO = '%' WHERE DOCUMENTO = 'NF1'");
  if (comRetorno) sql("ALTER TRIGGER MVGERAL_AU0 ACTIVE");
  sql("UPDATE MVGERAL SET QUANTIDADE = 20 WHERE DOCUMENTO = 'NF1'");
  EXPECT_EQ(cadeia(), QStringList({"01|0|10", "51|10|1", "02|9|3", "52|12|5"}));

  // A type bound to a location goes there; a movement dated before the
  // start of stock per location folds into the opening balance of the
  // default location (the branch's stock plus the entry); a branch with no
  // start date keeps no location movement.
  sql("INSERT INTO LOCALIZACAOESTOQUEFILIAL (ID_LOCALIZACAO, CODEMPRESA, CODLOCALIZACAO, LOCALIZACAOPADRAO) "
      "VALUES (2, '01', 'L2', 0)");
  sql("INSERT INTO CONFIGMOVESTOQUELOCAL (CODEMPRESA, CODTIPOMOV, CODLOCALIZACAO) VALUES ('01', '05', 'L2')");
  movimento("E5", "2024-02-06", "05", 2, 6);
  EXPECT_EQ(linhas("SELECT TRIM(CODLOCALIZACAO), ESTOQUEANTERIOR, QUANTIDADE FROM MOVESTOQUELOCAL WHERE "
                   "DOCUMENTO = 'E5'"),
            QStringList{"L2|0|2"});
  sql("DELETE FROM COMPPROD WHERE CODPROD = 'P1';INSERT INTO COMPPROD (CODEMPRESA, CODPROD, CODGRADE, ESTOQUE) "
      "VALUES ('01', 'P1', 'G1', 30)");
  movimento("A1", "2023-12-20", "01", 4, 7);
  EXPECT_EQ(linhas("SELECT TRIM(TIPOMOV), TRIM(TIPOAGENTE), TRIM(CODIGOAGENTE), TRIM(DOCUMENTO), "
                   "TRIM(CODLOCALIZACAO), ESTOQUEANTERIOR, QUANTIDADE FROM MOVESTOQUELOCAL WHERE DT_MOVIMENTO < "
                   "'2024-01-01'"),
            QStringList{"04|A|0000000000|20122023|L1|0|34"});
  const QString quantas = valor("SELECT COUNT(*) FROM MOVESTOQUELOCAL");
  sql("UPDATE CONFIGESTOQUELOCAL SET DT_INICIOESTLOCAL = NULL");
  movimento("N1", "2024-03-01", "01", 1, 8);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM MOVESTOQUELOCAL"), quantas);

  // Run again, the generator is advanced by the largest sequence in use.
  const qint64 maior = valor("SELECT MAX(SEQUENCIA) FROM MOVESTOQUELOCAL").toLongLong();
  const qint64 gerador = valor("SELECT GEN_ID(G_SEQUENCIA_MOVESTOQUELOCAL, 0) FROM RDB$DATABASE").toLongLong();
  rodaPendente();
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(valor("SELECT GEN_ID(G_SEQUENCIA_MOVESTOQUELOCAL, 0) FROM RDB$DATABASE").toLongLong(), gerador + maior);
}

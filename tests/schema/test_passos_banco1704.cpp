// Steps BANCO 17.04 and 17.08 and the invoice steps of release 17 (entries
// 108 to 111, 114, 116 and 119): the order totals, the listing columns, the
// tables they make, the tax regime of each branch and the columns filled
// for the rows already there.
#include "UPassosAnterioresTeste.h"
#include "core/base/UExcecao.h"
#include "schema/steps/UPassosBanco1704.h"

class PassosBanco1704 : public PassosAnterioresTeste {};

// From nothing and run again: recorded without errors, the tables in the
// dictionary's shape, the event services written once.
TEST_F(PassosBanco1704, DoZeroEDeNovo)
{
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    erros.clear();
    for (int p : {108, 109, 110, 111, 114, 116, 119}) pendente(p);
    roda({108, 109, 110, 111, 114, 115, 116, 117, 119});
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    for (int p : {108, 109, 110, 111, 114, 116, 119}) EXPECT_TRUE(gravado(p)) << p;
    // The empty steps are never recorded.
    EXPECT_FALSE(gravado(115));
    EXPECT_FALSE(gravado(117));
    // (The virtual contingency authorities VA and VR get theirs in 18.08.)
    EXPECT_EQ(valor("SELECT COUNT(*) FROM PARANFEWS WHERE TIPOWS = '4' AND VERSAOXML = '2.00' AND UFWS NOT IN "
                    "('VA', 'VR')"),
              "28");
  }
  // (The dictionary's key has the item id of step 20.08.)
  EXPECT_EQ(chave("MVUSOSERIAL"), "PK_MVUSOSERIAL:CODEMPRESA,CODDOCTO,TIPODOCTO,CODCLIENTE,CODPROD,NUMSERIE,ID_ITEM");
  // A key already there (the dictionary's, of the later layout) is kept.
  EXPECT_EQ(chave("CARGATRIB"), "PK_CARGATRIB:CODEMPRESA,CODIGO,TABELA,EX");
  EXPECT_EQ(chave("ENCELIQ").section(':', 1), "CODEMPRESA,SEQUENCIA");
  EXPECT_EQ(chave("SPEDREGISTROF600").section(':', 1), "ID");
  EXPECT_EQ(indices("'SPEDREGISTROF600_DTRETENCAO', 'SPEDREGISTROF600_COMP_DTRET'"), 2);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'G_ENCELIQ'"), "1");
  EXPECT_EQ(valor("SELECT URLWS FROM PARANFEWS WHERE UFWS = 'SN' AND TIPOWS = '4' AND TIPOAMB = '2'").section('/', 3),
            "SCAN/RecepcaoEvento/RecepcaoEvento.asmx");
  EXPECT_TRUE(teste::diferencasDoDicionario(cn()).isEmpty())
    << teste::diferencasDoDicionario(cn()).join('\n').toStdString();
}

// The order totals: the items' net total with the header's discount and
// addition, each item's share; missing values count as 0; an order without
// items totals -discount + addition; the customer does not split an order.
TEST_F(PassosBanco1704, TotalDoPedido)
{
  PAlteraPTOTALIZA_PEDIDOCI(*motor({}));
  ASSERT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  sql("DELETE FROM PEDIDOI;DELETE FROM PEDIDOC");
  const auto item = [this](const char* pedido, const char* cliente, const char* prod, int seq, const char* qtd,
                           const char* preco, const char* desconto) {
    sql(QStringLiteral("INSERT INTO PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, CODPROD, CODGRADE, "
                       "SEQUENCIA, QUANTIDADE, PRECOUNIT, DESCONTOVLR) VALUES ('01', '01', '%1', '%2', '%3', '', %4, "
                       "%5, %6, %7)")
          .arg(QLatin1String(pedido), QLatin1String(cliente), QLatin1String(prod), QString::number(seq),
               QLatin1String(qtd), QLatin1String(preco), QLatin1String(desconto)));
  };
  const auto cabecalho = [this](const char* pedido, const char* cliente, const char* perc, const char* desc,
                                const char* acresc) {
    sql(QStringLiteral("INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, DESCONTOPERC, DESCONTOVLR, "
                       "VLRACRESCIMO) VALUES ('01', '01', '%1', '%2', %3, %4, %5)")
          .arg(QLatin1String(pedido), QLatin1String(cliente), QLatin1String(perc), QLatin1String(desc),
               QLatin1String(acresc)));
  };
  cabecalho("P1", "C1", "0", "5", "2");
  item("P1", "C1", "A", 1, "3", "10", "1");
  item("P1", "C1", "B", 2, "1", "13", "0");
  cabecalho("P2", "C1", "NULL", "NULL", "NULL");
  item("P2", "C1", "A", 1, "2", "10", "NULL");
  cabecalho("P3", "C1", "0", "5", "2");
  // The same number for another customer's items: one order.
  cabecalho("P4", "C1", "10", "0", "0");
  item("P4", "C1", "A", 1, "1", "100", "0");
  item("P4", "C2", "B", 2, "1", "100", "0");
  for (const char* p : {"P1", "P2", "P3", "P4"})
    sql(QStringLiteral("EXECUTE PROCEDURE PTOTALIZA_PEDIDOCI('01', '01', '%1', 'C1')").arg(QLatin1String(p)));
  EXPECT_EQ(linhas("SELECT CODPEDIDO, CAST(TOTALPEDIDO * 1000 AS INTEGER), FLAGINTEGRACAO FROM PEDIDOC "
                   "ORDER BY CODPEDIDO"),
            QStringList({"P1|37000|", "P2|20000|", "P3|-3000|", "P4|180000|"}));
  EXPECT_EQ(linhas("SELECT CODPEDIDO, CODPROD, CAST(TOTALITEM * 1000 AS INTEGER), "
                   "CAST(TOTALRATEADO * 1000 AS INTEGER) FROM PEDIDOI ORDER BY CODPEDIDO, CODPROD"),
            QStringList({"P1|A|27000|24975", "P1|B|13000|12025", "P2|A|20000|20000", "P4|A|100000|90000",
                         "P4|B|100000|90000"}));
}

// The product listing's 21 columns on every database: a column already
// there is updated (description, size, mask), not added again.
TEST_F(PassosBanco1704, ColunaDeListagemExistente)
{
  const QString onde = "NOMEFORM = 'FPROPRODU' AND TABELA IN ('PRODGRADE', 'PRODUTODETALHE')";
  sql("DELETE FROM VARCOREL WHERE " + onde);
  pendente(108);
  roda({108});
  ASSERT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(valor("SELECT COUNT(*) FROM VARCOREL WHERE " + onde), "21");
  EXPECT_EQ(linhas("SELECT DESCRICAO, TAMANHO, COALESCE(MASCARA, ''), CALCULADO, TOTALCOL FROM VARCOREL WHERE "
                   "NOMEFORM = 'FPROPRODU' AND TABELA = 'PRODGRADE' ORDER BY CAMPO"),
            QStringList({"CODIGO DE BARRAS|20||N|N", "CODIGO DA GRADE|20||N|N", "PRECO DA GRADE|20|###,##0.00|N|N"}));
  sql("UPDATE VARCOREL SET DESCRICAO = 'OUTRA', TAMANHO = 5 WHERE NOMEFORM = 'FPROPRODU' AND TABELA = 'PRODGRADE' "
      "AND CAMPO = 'CODGRADE'");
  pAtualizaScript1704(*motor({}), QString(), true);
  EXPECT_EQ(linhas("SELECT DESCRICAO, TAMANHO FROM VARCOREL WHERE NOMEFORM = 'FPROPRODU' AND TABELA = 'PRODGRADE' AND "
                   "CAMPO = 'CODGRADE'"),
            QStringList{"CODIGO DA GRADE|20"});
  EXPECT_EQ(valor("SELECT COUNT(*) FROM VARCOREL WHERE " + onde), "21");
}

// The regime of each branch from its parameters, and the branches left
// undetermined named for the closing warning.
TEST_F(PassosBanco1704, RegimeTributarioDasFiliais)
{
  const struct {
    const char* filial;
    const char* regimeAntes;   // nullptr: none
    const char* contabil;      // PARAMSPED.REGIMECONTABIL; nullptr: no row
    const char* apuracao;      // PARAMSPED.APURACAOLUCROPRES
    const char* optante;       // PARANFSE.OPTANTESIMPLES; nullptr: no row
    const char* codRegime;     // PARANFE.CODREGTRIBUT; nullptr: no row
    const char* regime;
    int forma;
  } casos[] = {
    {"01", nullptr, nullptr, nullptr, nullptr, nullptr, "", -1},
    {"02", nullptr, "P", "C", nullptr, nullptr, "P", 0},
    {"03", nullptr, nullptr, nullptr, nullptr, nullptr, "", -1},
    {"04", nullptr, "P", "C", nullptr, "1", "S", -1},
    {"05", nullptr, "P", "P", "2", nullptr, "P", 1},
    {"06", "R", nullptr, nullptr, nullptr, nullptr, "R", -1},
    {"07", nullptr, "R", "P", nullptr, nullptr, "R", -1},
    {"08", nullptr, nullptr, nullptr, "2", nullptr, "R", -1},
    {"09", nullptr, nullptr, nullptr, "1", "3", "S", -1},
  };
  sql("DELETE FROM PARAMSPED;DELETE FROM PARANFSE;DELETE FROM PARANFE;DELETE FROM FILIAIS");
  for (const auto& c : casos) {
    sql(QStringLiteral("INSERT INTO FILIAIS (CODEMPRESA, REGIMETRIBUTARIO) VALUES ('%1', %2)")
          .arg(QLatin1String(c.filial), c.regimeAntes ? "'" + QLatin1String(c.regimeAntes) + "'" : "NULL"));
    if (c.contabil)
      sql(QStringLiteral("INSERT INTO PARAMSPED (CODEMPRESA, REGIMECONTABIL, APURACAOLUCROPRES) VALUES ('%1', '%2', "
                         "'%3')").arg(QLatin1String(c.filial), QLatin1String(c.contabil), QLatin1String(c.apuracao)));
    if (c.optante)
      sql(QStringLiteral("INSERT INTO PARANFSE (CODEMPRESA, OPTANTESIMPLES) VALUES ('%1', '%2')")
            .arg(QLatin1String(c.filial), QLatin1String(c.optante)));
    if (c.codRegime)
      sql(QStringLiteral("INSERT INTO PARANFE (CODEMPRESA, CODREGTRIBUT) VALUES ('%1', '%2')")
            .arg(QLatin1String(c.filial), QLatin1String(c.codRegime)));
  }
  auto m = motor({});
  PAtualizaRegimeTributarioFiliais(*m);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.filial);
    EXPECT_EQ(valor(QStringLiteral("SELECT COALESCE(REGIMETRIBUTARIO, '<null>') || '|' || FORMAAPURACAOLPRESUMIDO "
                                   "FROM FILIAIS WHERE CODEMPRESA = '%1'").arg(QLatin1String(c.filial))),
              QLatin1String(c.regime) + '|' + QString::number(c.forma));
  }
  EXPECT_EQ(m->FFiliaisSemRegime, "01, 03, ");
  // What the closing warning names.
  EXPECT_EQ(m->FFiliaisSemRegime.left(m->FFiliaisSemRegime.size() - 2) + ".", "01, 03.");
}

// The NFS-e series only into an empty table; the fiscal-file series of the
// rows already there become a blank, rows written afterwards keep null.
TEST_F(PassosBanco1704, SeriesDasFiliais)
{
  sql("DELETE FROM FILIAISSERIESERVICO;DELETE FROM FILIAIS;"
      "INSERT INTO FILIAIS (CODEMPRESA, SERIEFILIAISSERVICO) VALUES ('01', 'A1');"
      "INSERT INTO FILIAIS (CODEMPRESA, SERIEFILIAISSERVICO) VALUES ('02', '')");
  PIncluiSerieServicoFiliais(*motor({}));
  EXPECT_EQ(linhas("SELECT CODEMPRESA, SERIE FROM FILIAISSERIESERVICO"), QStringList{"01|A1"});
  sql("UPDATE FILIAIS SET SERIEFILIAISSERVICO = 'B2' WHERE CODEMPRESA = '02'");
  PIncluiSerieServicoFiliais(*motor({}));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM FILIAISSERIESERVICO"), "1");

  sql("ALTER TABLE FILIAIS DROP SERIESINTEGRA");
  pendente(119);
  roda({119});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  sql("INSERT INTO FILIAIS (CODEMPRESA) VALUES ('03')");
  EXPECT_EQ(linhas("SELECT CODEMPRESA, COALESCE('[' || SERIESINTEGRA || ']', '<null>') FROM FILIAIS ORDER BY CODEMPRESA"),
            QStringList({"01|[ ]", "02|[ ]", "03|<null>"}));
}

// The approximate-tax table: made by its code with the other columns and
// its key; run again it changes nothing. Two rows of the same code and kind
// refuse the key: the failure is reported, and step 17.07 stops at the same
// key before its parameter columns.
TEST_F(PassosBanco1704, TabelaDeCargaTributaria)
{
  const auto colunas = [this] {
    return linhas("SELECT TRIM(RF.RDB$FIELD_NAME) || ':' || TRIM(RF.RDB$FIELD_SOURCE) || ':' || "
                  "COALESCE(RF.RDB$NULL_FLAG, 0) FROM RDB$RELATION_FIELDS RF WHERE RF.RDB$RELATION_NAME = 'CARGATRIB' "
                  "ORDER BY RF.RDB$FIELD_POSITION");
  };
  sql("DROP TABLE CARGATRIB");
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    erros.clear();
    pendente(114);
    roda({114});
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_TRUE(gravado(114));
    EXPECT_EQ(colunas(), QStringList({"CODIGO:INTEIRO:1", "EX:INTEIRO:0", "TABELA:VARCHAR1:1", "DESCRICAO:VARCHAR500:0",
                                      "ALIQNAC:NUMERICO:0", "ALIQIMP:NUMERICO:0", "VERSAO:VARCHAR10:0"}))
      << "(VERSAO as wide as the dictionary has it)";
    EXPECT_EQ(chave("CARGATRIB"), "PK_CARGATRIB:CODIGO,TABELA");
  }
  pendente(116);
  roda({116});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(chave("CARGATRIB"), "PK_CARGATRIB:CODIGO,TABELA");

  sql("DROP TABLE CARGATRIB;CREATE TABLE CARGATRIB (CODIGO INTEGER NOT NULL, TABELA VARCHAR(1));"
      "INSERT INTO CARGATRIB (CODIGO, TABELA) VALUES (1, '0');INSERT INTO CARGATRIB (CODIGO, TABELA) VALUES (1, '0');"
      "ALTER TABLE PARANF DROP CALCTRIBUTOAPROX");
  for (int p : {114, 116}) {
    SCOPED_TRACE(p);
    erros.clear();
    pendente(p);
    roda({p});
    ASSERT_FALSE(erros.isEmpty());
    EXPECT_TRUE(erros.join('\n').contains("PK_CARGATRIB")) << erros.join('\n').toStdString();
  }
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'PARANF' AND "
                  "RDB$FIELD_NAME = 'CALCTRIBUTOAPROX'"),
            "0");
}

// Step BANCO 22.03 of the older list (entry 162) with the movement type names
// it shows on the stock card, and the tax-profile steps PERFIL IMPOSTO 21.12
// and 23.11 (entries 163 and 167).
#include "UPassosAnterioresTeste.h"
#include "core/bd/UInjecaoFalhas.h"
#include "schema/steps/UPassosBanco1705.h"
#include "schema/steps/UPassosBanco2203.h"

class PassosBanco2203 : public PassosAnterioresTeste {
protected:
  void rodaPendente(int posicao)
  {
    pendente(posicao);
    erros.clear();
    roda({posicao});
  }
  // The body alone on the test's database.
  void rodaCorpo()
  {
    erros.clear();
    pAtualizaScript2203(*motor({}), QString(), true);
  }
  // The key's value as the expression on PARADIV's columns gives it.
  QString paraDiv(const char* chave, const char* expressao)
  {
    return valor(QStringLiteral("SELECT COALESCE(CAST(%2 AS VARCHAR(500)), '<null>') FROM PARADIV WHERE "
                                "ID_DESCRICAO = '%1'")
                   .arg(QLatin1String(chave), QLatin1String(expressao)));
  }
};

// Each step from nothing and again: no error, recorded, its objects there,
// the database still in the dictionary's shape.
TEST_F(PassosBanco2203, DoZeroEDeNovo)
{
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    for (int posicao : {162, 163, 167}) {
      rodaPendente(posicao);
      EXPECT_TRUE(erros.isEmpty()) << posicao << ": " << erros.join('\n').toStdString();
      EXPECT_TRUE(gravado(posicao)) << posicao;
    }
    EXPECT_EQ(chave("ENCCARTAO"), "PK_ENCCARTAO:CODEMPRESA,PDV,CUPOM,IDENTIFICACAO");
    for (const char* t : {"PERFILIMPOSTO", "PERFILIMPOSTO_FILIAL", "PERFILIMPOSTO_OPERACAO", "PERFILIMPOSTO_TRIBUTACAO",
                          "PERFILIMPOSTO_TRIBUTACAO_UF", "PERFILIMPOSTO_ITENS"}) {
      const QString tabela = QString::fromLatin1(t);
      EXPECT_EQ(chave(tabela), "PK_" + tabela + ":ID");
      EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'G_" + tabela + "'"), "1");
      EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = '" + tabela +
                      "_BI0' AND RDB$TRIGGER_TYPE = 1"),
                "1");
    }
  }
  EXPECT_TRUE(teste::diferencasDoDicionario(cn()).isEmpty())
    << teste::diferencasDoDicionario(cn()).join('\n').toStdString();
}

// The names of the movement types as the stock card shows them: "51" and
// "54" keep their trailing blank, an unknown type gives one row with no name.
TEST_F(PassosBanco2203, NomesDosTiposDeMovimento)
{
  auto m = motor({});
  AtualizaProcPTIPOMOV(*m);
  ASSERT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  const struct {
    const char* tipo;
    const char* nome; // null: no name
  } casos[] = {
    {"01", "Entrada"},
    {"02", "Ent. Invent."},
    {"04", "Inic. Est."},
    {"05", "Entradas"},
    {"06", "Ent. propria"},
    {"07", "Permuta"},
    {"08", "Troca por Orcamento"},
    {"09", "Ent. Troca"},
    {"10", "Inic Estoq por Elim"},
    {"11", "Entrada Acabados"},
    {"12", "Ent. Tranf. Estoque"},
    {"13", "Compra Usado"},
    {"14", "Dev. Empr."},
    {"16", "Ent. Hortifruti."},
    {"17", "Ent. Subdivisao."},
    {"45", "Ent. Medicao Fisica"},
    {"51", "Saida "},
    {"52", "Sd. Invent."},
    {"54", "Saida "},
    {"55", "Saida PDV"},
    {"56", "Saida ECF"},
    {"58", "Venda de Orcamento"},
    {"59", "Venda Acum. ECF"},
    {"61", "Saida Material"},
    {"64", "Saida Transf. Estoque"},
    {"65", "Saida OS"},
    {"67", "Emprestimo"},
    {"69", "Venda de Papel"},
    {"71", "Saida Subdivisao."},
    {"95", "Saida Medicao Fisica"},
    {"96", "Saida Encerrante"},
    {"03", nullptr},
    {"15", nullptr},
    {"99", nullptr},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tipo);
    const QStringList r = linhas(QStringLiteral("SELECT COALESCE('[' || MRETORNO || ']', '<null>') FROM PTIPO_MOV('%1')")
                                   .arg(QLatin1String(c.tipo)));
    EXPECT_EQ(r, QStringList{c.nome ? "[" + QString::fromLatin1(c.nome) + "]" : QStringLiteral("<null>")});
  }
}

// The stock card of 22.03 on a ledger with running values: timestamp
// bounds, and the cost and sale price of every movement next to the card's
// values.
TEST_F(PassosBanco2203, FichaComPrecosDoMovimento)
{
  comLedgerCompleto();
  pendente(112);
  roda({112});
  ASSERT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  rodaPendente(162);
  ASSERT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(gravado(162));
  // The period's bounds are moments (Firebird type 35).
  EXPECT_EQ(valor("SELECT F.RDB$FIELD_TYPE FROM RDB$PROCEDURE_PARAMETERS P JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = "
                  "P.RDB$FIELD_SOURCE WHERE P.RDB$PROCEDURE_NAME = 'PKARDEX' AND P.RDB$PARAMETER_NAME = 'PDATAINI'"),
            "35");
  sql("DELETE FROM MVGERAL;DELETE FROM PRODUTO WHERE CODPROD = 'K1';INSERT INTO PRODUTO (CODPROD, PRINCIPALFORNEC) VALUES ('K1', '')");
  movimentoEstoque("K1", "2024-02-01", 1, "01", "10", "2");
  movimentoEstoque("K1", "2024-02-02", 2, "51", "3", "0");
  movimentoEstoque("K1", "2024-02-03", 3, "01", "1", "4");
  sql("UPDATE MVGERAL SET ESTOQANT = 0, PRECOMEDIO = 2, PRECOVENDA = 0 WHERE SEQUENCIA = 1 AND CODPROD = 'K1'");
  sql("UPDATE MVGERAL SET ESTOQANT = 10, PRECOMEDIO = 2, PRECOVENDA = 5.5, PRECOCUSTO = 2 WHERE SEQUENCIA = 2 AND "
      "CODPROD = 'K1'");
  EXPECT_EQ(linhas("SELECT SEQUENCIA, ENTRADA, SAIDA, ESTOQUE, '[' || TIPO || ']', CAST(PRECOCUSTO * 10 AS INTEGER), "
                   "CAST(PRECOVENDA * 10 AS INTEGER), ID_ITEM FROM PKARDEX('01', 'K1', 'G1', "
                   "'2024-02-01 00:00:00', '2024-02-02 23:59:59')"),
            QStringList({"1|10|0|10|[Entrada]|20|0|0", "2|0|3|7|[Saida ]|20|55|0"}));
  sql("DELETE FROM MVGERAL;DELETE FROM PRODUTO WHERE CODPROD = 'K1'");
}

// The card model of payment cards: debit cards 0; credit cards 1 when
// undefined or 0 and of kind "1", or of kind "2" without agreement; the
// others keep their value.
TEST_F(PassosBanco2203, ModeloDoCartao)
{
  rodaPendente(162);
  sql("DELETE FROM CARTCON");
  const struct {
    const char* codigo;
    const char* debito;
    const char* tipo;
    int convenio;
    int antes;
    const char* depois;
  } casos[] = {
    {"C1", "S", "1", 0, -1, "0"}, {"C2", "S", "2", 1, 5, "0"},  {"C3", "N", "1", 0, -1, "1"},
    {"C4", "N", "1", 0, 0, "1"},  {"C5", "N", "2", 0, -1, "1"}, {"C6", "N", "2", 1, -1, "-1"},
    {"C7", "N", "1", 0, 3, "3"},  {"C8", "N", "3", 0, -1, "-1"},
  };
  for (const auto& c : casos)
    sql(QStringLiteral("INSERT INTO CARTCON (CODIGO, CARTAODEBITO, TIPO, TIPOCONVENIO, MODELOCARTAO) VALUES "
                       "('%1', '%2', '%3', %4, %5)")
          .arg(QLatin1String(c.codigo), QLatin1String(c.debito), QLatin1String(c.tipo))
          .arg(c.convenio)
          .arg(c.antes));
  rodaPendente(162);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  for (const auto& c : casos)
    EXPECT_EQ(valor(QStringLiteral("SELECT MODELOCARTAO FROM CARTCON WHERE CODIGO = '%1'").arg(QLatin1String(c.codigo))),
              QString::fromLatin1(c.depois))
      << c.codigo;
  sql("DELETE FROM CARTCON");
}

// The card closings keyed by identification: a database whose key was lost
// (a run cut short between dropping and making it) or is on the three old
// columns under another name ends keyed on the four, with its rows.
TEST_F(PassosBanco2203, ChaveDosEncerramentosDeCartao)
{
  for (const char* antes : {"", "CONSTRAINT PK_ENCCARTAO_VELHA PRIMARY KEY (CODEMPRESA, PDV, CUPOM)"}) {
    SCOPED_TRACE(antes);
    const QString atual = valor("SELECT TRIM(RDB$CONSTRAINT_NAME) FROM RDB$RELATION_CONSTRAINTS WHERE "
                                "RDB$RELATION_NAME = 'ENCCARTAO' AND RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'");
    if (!atual.isEmpty()) sql("ALTER TABLE ENCCARTAO DROP CONSTRAINT " + atual);
    sql("DELETE FROM ENCCARTAO");
    if (*antes) sql("ALTER TABLE ENCCARTAO ADD " + QString::fromLatin1(antes));
    sql("INSERT INTO ENCCARTAO (CODEMPRESA, PDV, CUPOM, IDENTIFICACAO) VALUES ('01', '001', '000001', 'A')");
    rodaPendente(162);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_TRUE(gravado(162));
    EXPECT_EQ(chave("ENCCARTAO"), "PK_ENCCARTAO:CODEMPRESA,PDV,CUPOM,IDENTIFICACAO");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM ENCCARTAO"), "1");
    sql("INSERT INTO ENCCARTAO (CODEMPRESA, PDV, CUPOM, IDENTIFICACAO) VALUES ('01', '001', '000001', 'B')");
    EXPECT_FALSE(falhaDe("INSERT INTO ENCCARTAO (CODEMPRESA, PDV, CUPOM, IDENTIFICACAO) VALUES ('01', '001', "
                         "'000001', 'B')")
                   .isEmpty());
    sql("DELETE FROM ENCCARTAO");
  }
}

// The professional bonus settings go to PARADIV once: a null bonus as 0, a
// key PARADIV holds keeps its value; the run of the list writes them on a
// database of this program as the body alone does.
TEST_F(PassosBanco2203, ParametrosDoProfissional)
{
  sql("DELETE FROM PARAPDV;INSERT INTO PARAPDV (VALORPTBONUS, MOSTRAPROFISSIONAL) VALUES (NULL, 'S')");
  sql("DELETE FROM PARADIV WHERE ID_DESCRICAO IN ('VALORPTBONUS', 'MOSTRAPROFISSIONAL', 'TIPOCOMISSAOPROFISSIONAL', "
      "'LINKTABELACONTASREFERENCIAIS', 'GERARSPEDFISCALNFCE')");
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    if (vez == 0)
      rodaPendente(162);
    else
      rodaCorpo();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(paraDiv("VALORPTBONUS", "CAST(CAMPOFLOAT * 10 AS INTEGER)"), "0");
    EXPECT_EQ(paraDiv("MOSTRAPROFISSIONAL", "CAMPOSTRING"), "S");
    EXPECT_EQ(paraDiv("TIPOCOMISSAOPROFISSIONAL", "CAST(CAMPOINTEGER AS INTEGER)"), "0");
    EXPECT_TRUE(paraDiv("LINKTABELACONTASREFERENCIAIS", "CAMPOSTRING").startsWith("https://"));
    EXPECT_EQ(paraDiv("GERARSPEDFISCALNFCE", "CAST(CAMPOINTEGER AS INTEGER)"), "0");
  }
  sql("UPDATE PARAPDV SET VALORPTBONUS = 7.5, MOSTRAPROFISSIONAL = 'N'");
  rodaCorpo();
  EXPECT_EQ(paraDiv("VALORPTBONUS", "CAST(CAMPOFLOAT * 10 AS INTEGER)"), "0");
  EXPECT_EQ(paraDiv("MOSTRAPROFISSIONAL", "CAMPOSTRING"), "S");
  sql("DELETE FROM PARADIV WHERE ID_DESCRICAO = 'VALORPTBONUS'");
  rodaCorpo();
  EXPECT_EQ(paraDiv("VALORPTBONUS", "CAST(CAMPOFLOAT * 10 AS INTEGER)"), "75");
}

// A profile inserted with ID 0 (or none) takes the generator's next value;
// one given keeps it and leaves the generator alone; a profile has one row
// of federal taxes at most. The second name finds everything there.
TEST_F(PassosBanco2203, PerfisDeImposto)
{
  rodaPendente(163);
  ASSERT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  const QString antes = valor("SELECT GEN_ID(G_PERFILIMPOSTO, 0) FROM RDB$DATABASE");
  sql("INSERT INTO PERFILIMPOSTO (ID, DESCRICAO) VALUES (7, 'DADO')");
  EXPECT_EQ(valor("SELECT GEN_ID(G_PERFILIMPOSTO, 0) FROM RDB$DATABASE"), antes);
  sql("INSERT INTO PERFILIMPOSTO (ID, DESCRICAO) VALUES (0, 'ZERO')");
  sql("INSERT INTO PERFILIMPOSTO (DESCRICAO) VALUES ('SEM')");
  const qint64 g = antes.toLongLong();
  EXPECT_EQ(linhas("SELECT ID, DESCRICAO FROM PERFILIMPOSTO ORDER BY DESCRICAO"),
            QStringList({"7|DADO", QString::number(g + 2) + "|SEM", QString::number(g + 1) + "|ZERO"}));
  sql("INSERT INTO PERFILIMPOSTO_TRIBUTACAO (ID_PERFILIMPOSTO) VALUES (7)");
  EXPECT_FALSE(falhaDe("INSERT INTO PERFILIMPOSTO_TRIBUTACAO (ID_PERFILIMPOSTO) VALUES (7)").isEmpty());
  // A body changed in between is laid again by the second name.
  sql("CREATE OR ALTER TRIGGER PERFILIMPOSTO_ITENS_BI0 FOR PERFILIMPOSTO_ITENS ACTIVE BEFORE INSERT POSITION 0 AS "
      "BEGIN NEW.ID = -1; END",
      QStringLiteral("^"));
  rodaPendente(167);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(gravado(167));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PERFILIMPOSTO"), "3");
  sql("INSERT INTO PERFILIMPOSTO_ITENS (ID, ID_PERFILIMPOSTO, CODPROD) VALUES (0, 7, 'P1')");
  EXPECT_NE(valor("SELECT ID FROM PERFILIMPOSTO_ITENS WHERE CODPROD = 'P1'"), "-1");
  EXPECT_NE(valor("SELECT ID FROM PERFILIMPOSTO_ITENS WHERE CODPROD = 'P1'"), "0");
  sql("DELETE FROM PERFILIMPOSTO_ITENS");
  sql("DELETE FROM PERFILIMPOSTO_TRIBUTACAO;DELETE FROM PERFILIMPOSTO");
}

// A failure in the first name is reported under the step's title (the name
// is left to run again); the second name makes what was left missing.
TEST_F(PassosBanco2203, PerfisDeImpostoFalhaERetomada)
{
  const auto gatilho = [this] {
    return valor("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'PERFILIMPOSTO_ITENS_BI0'");
  };
  const auto semGatilho = [&] {
    if (gatilho() == "1") sql("DROP TRIGGER PERFILIMPOSTO_ITENS_BI0");
    pendente(163);
    pendente(167);
  };
  // Counted on a second run: the first reads what later runs find held.
  for (int vez = 0; vez < 2; ++vez) {
    semGatilho();
    TInjecaoFalhas::armar(0, cn());
    roda({163});
    TInjecaoFalhas::desarmar();
  }
  int n = 0;
  const QStringList textos = TInjecaoFalhas::textos();
  for (int i = 0; i < textos.size() && !n; ++i)
    if (textos[i].contains("TRIGGER PERFILIMPOSTO_ITENS_BI0", Qt::CaseInsensitive)) n = i + 1;
  ASSERT_GT(n, 0);
  semGatilho();
  erros.clear();
  TInjecaoFalhas::armar(n, cn());
  roda({163});
  TInjecaoFalhas::desarmar();
  EXPECT_TRUE(TInjecaoFalhas::disparou());
  EXPECT_FALSE(erros.filter("Script PERFIL DE IMPOSTO").isEmpty())
    << n << " " << TInjecaoFalhas::comandoFalho().toStdString() << "\n" << erros.join('\n').toStdString();
  EXPECT_FALSE(gravado(163));
  EXPECT_EQ(gatilho(), "0");
  erros.clear();
  roda({167});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(gravado(167));
  EXPECT_EQ(gatilho(), "1");
}

// The card closings' key on the older columns dropped and made again, both
// failures under the step's own title.
TEST_F(PassosBanco2203, TitulosDaChaveDosEncerramentosDeCartao)
{
  const auto prepara = [&] {
    sql("DELETE FROM ENCCARTAO");
    chaveAntiga("ENCCARTAO", "PK_ENCCARTAO", "CODEMPRESA,PDV,CUPOM");
  };
  const QString titulo = QStringLiteral("pAtualizaScript2203/AlteraPK TAB: ENCCARTAO");
  verificaTitulos(162, "Script 22.03",
                  {{"ALTER TABLE ENCCARTAO DROP CONSTRAINT", prepara, titulo},
                   {"ALTER TABLE ENCCARTAO ADD CONSTRAINT", prepara, titulo}});
}

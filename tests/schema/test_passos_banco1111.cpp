// The general steps BANCO 11.11 to 12.11a of the older list (entries 85 to
// 92) and the vehicle plates (entry 95): the daily management cost, the
// per-grade reservations and the batch consumption kept by triggers, the
// first date of bank movements, the point-of-sale parameters keyed by
// branch and the data each step carries over.
#include "UPassosAnterioresTeste.h"
#include "schema/steps/UPassosBanco1111.h"
#include <QDate>

class PassosBanco1111 : public PassosAnterioresTeste {
protected:
  void roda1(int posicao)
  {
    pendente(posicao);
    roda({posicao});
  }
  // "NAME DOMAIN NOTNULL" of each column, in the table's order.
  QStringList colunas(const char* tabela)
  {
    return linhas(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) || ' ' || TRIM(RDB$FIELD_SOURCE) || ' ' || "
                                 "COALESCE(RDB$NULL_FLAG, 0) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = '%1' "
                                 "ORDER BY RDB$FIELD_POSITION").arg(QString::fromLatin1(tabela)));
  }
};

// 11.12: one management-cost row a day per product and grade with the last
// cost; an update that keeps the cost writes nothing. 11.11 takes the
// first day's snapshot only while the table is empty.
TEST_F(PassosBanco1111, CustoGerencialUmaLinhaPorDiaComOUltimoCusto)
{
  const QString hoje = QStringLiteral("hoje");
  sql("INSERT INTO PRODUTO (CODPROD, DESCRICAO, PRINCIPALFORNEC) VALUES ('000001', 'P1', '');"
      "INSERT INTO COMPPROD (CODEMPRESA, CODPROD, CODGRADE, PRECOCUSTO) VALUES ('01', '000001', '0000', 10)");
  const QString custos = "SELECT CODEMPRESA || '/' || CODPROD || '/' || CAST(PRECOCUSTO AS NUMERIC(9,2)) || '/' || "
                         "IIF(DATA = CAST('TODAY' AS DATE), 'hoje', 'outro') FROM CUSTOGERENCIAL ORDER BY 1";
  EXPECT_EQ(linhas(custos), QStringList({"01/000001/10.00/" + hoje}));
  sql("UPDATE COMPPROD SET PRECOCUSTO = 12 WHERE CODPROD = '000001';"
      "UPDATE COMPPROD SET PRECOCUSTO = 15 WHERE CODPROD = '000001'");
  EXPECT_EQ(linhas(custos), QStringList({"01/000001/15.00/" + hoje}));
  // An unchanged cost rewrites nothing (the row of another day stays so).
  sql("UPDATE CUSTOGERENCIAL SET DATA = DATA - 1;"
      "UPDATE COMPPROD SET QUANTBLOQUEADA = 1 WHERE CODPROD = '000001'");
  EXPECT_EQ(linhas("SELECT CAST(PRECOCUSTO AS NUMERIC(9,2)) FROM CUSTOGERENCIAL"), QStringList({"15", "15"}));

  // The snapshot: none over existing rows; every product's cost over none.
  sql("INSERT INTO PRODUTO (CODPROD, DESCRICAO, PRINCIPALFORNEC) VALUES ('000002', 'P2', '');"
      "INSERT INTO COMPPROD (CODEMPRESA, CODPROD, CODGRADE, PRECOCUSTO) VALUES ('02', '000002', '0000', 7)");
  sql("DELETE FROM CUSTOGERENCIAL WHERE CODPROD = '000002'");
  roda1(85);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(valor("SELECT COUNT(*) FROM CUSTOGERENCIAL"), "2");
  sql("DELETE FROM CUSTOGERENCIAL");
  roda1(85);
  EXPECT_EQ(linhas(custos), QStringList({"01/000001/15.00/" + hoje, "02/000002/7.00/" + hoje}));
  EXPECT_EQ(chave("CUSTOGERENCIAL"), "PK_CUSTOGERENCIAL:CODEMPRESA,CODPROD,CODGRADE,DATA");
  EXPECT_EQ(chave("FECHAMENTOCHECKOUT"), "PK_FECHAMENTOCHECKOUT:CODEMPRESA,DATAFECHAMENTO");
}

// 11.11: the cost of a free-description item comes from its own order item
// (price less the product's margin), also when the order holds the product
// twice; the step goes on and is recorded. Without a margin the cost stays
// unknown; a known cost stays.
TEST_F(PassosBanco1111, CustoDoItemSemCadastroPeloProprioItem)
{
  sql("INSERT INTO PRODUTO (CODPROD, DESCRICAO, LUCRO, PRINCIPALFORNEC) VALUES ('000009', 'LIVRE', 10, '');"
      "INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE) VALUES ('01', '55', '00000001', '00000001');"
      "INSERT INTO PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, CODPROD, CODGRADE, SEQUENCIA, ID_ITEM, "
      "QUANTIDADE, PRECOUNIT) VALUES ('01', '55', '00000001', '00000001', '000009', '0000', 1, 1, 1, 110);"
      "INSERT INTO PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, CODPROD, CODGRADE, SEQUENCIA, ID_ITEM, "
      "QUANTIDADE, PRECOUNIT) VALUES ('01', '55', '00000001', '00000001', '000009', '0000', 2, 2, 1, 220);"
      "INSERT INTO PRDNCAD (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODPROD, ID_ITEM, LINHA1, PRECOCUSTO) "
      "VALUES ('01', '55', '00000001', '000009', 1, 'A', NULL);"
      "INSERT INTO PRDNCAD (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODPROD, ID_ITEM, LINHA1, PRECOCUSTO) "
      "VALUES ('01', '55', '00000001', '000009', 2, 'B', NULL);"
      // A product without a margin, and an item whose cost is known already.
      "INSERT INTO PRODUTO (CODPROD, DESCRICAO, LUCRO, PRINCIPALFORNEC) VALUES ('000008', 'SEM MARGEM', NULL, '');"
      "INSERT INTO PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, CODPROD, CODGRADE, SEQUENCIA, ID_ITEM, "
      "QUANTIDADE, PRECOUNIT) VALUES ('01', '55', '00000001', '00000001', '000008', '0000', 3, 3, 1, 50);"
      "INSERT INTO PRDNCAD (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODPROD, ID_ITEM, LINHA1, PRECOCUSTO) "
      "VALUES ('01', '55', '00000001', '000008', 3, 'C', NULL);"
      "INSERT INTO PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, CODPROD, CODGRADE, SEQUENCIA, ID_ITEM, "
      "QUANTIDADE, PRECOUNIT) VALUES ('01', '55', '00000001', '00000001', '000009', '0000', 4, 4, 1, 330);"
      "INSERT INTO PRDNCAD (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODPROD, ID_ITEM, LINHA1, PRECOCUSTO) "
      "VALUES ('01', '55', '00000001', '000009', 4, 'D', 7)");
  roda1(85);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(gravado(85));
  EXPECT_EQ(linhas("SELECT ID_ITEM || '=' || COALESCE(CAST(PRECOCUSTO AS NUMERIC(9,2)), '-') FROM PRDNCAD "
                   "ORDER BY ID_ITEM"),
            QStringList({"1=100.00", "2=200.00", "3=-", "4=7.00"}));
}

class Reservas1203 : public PassosBanco1111 {
protected:
  void SetUp() override
  {
    PassosBanco1111::SetUp();
    // The reservation tables of a module this program does not carry, as
    // an installation keeps them before 12.03: keyed without the grade.
    semTabelas({"RESERVASI", "RESERVASC"});
    sql("CREATE TABLE RESERVASC (CODRESERVA VARCHAR(8) NOT NULL, CODEMPRESA VARCHAR(2));"
        "CREATE TABLE RESERVASI (CODRESERVA VARCHAR(8) NOT NULL, CODPROD VARCHAR(6) NOT NULL, "
        "QUANTIDADE DOUBLE PRECISION, BAIXADO VARCHAR(1), CONSTRAINT PK_RESERVAS_ITENS PRIMARY KEY (CODRESERVA, CODPROD))");
    sql("INSERT INTO RESERVASC (CODRESERVA, CODEMPRESA) VALUES ('R1', '01');"
        "INSERT INTO RESERVASI (CODRESERVA, CODPROD, QUANTIDADE, BAIXADO) VALUES ('R1', '000003', 1, 'N');"
        "INSERT INTO PRODUTO (CODPROD, DESCRICAO, PRINCIPALFORNEC) VALUES ('000001', 'P1', '');"
        "INSERT INTO COMPPROD (CODEMPRESA, CODPROD, CODGRADE, QUANTBLOQUEADA) VALUES ('01', '000001', '0000', 0);"
        "INSERT INTO COMPPROD (CODEMPRESA, CODPROD, CODGRADE, QUANTBLOQUEADA) VALUES ('01', '000001', '0001', 0)");
  }
  void TearDown() override
  {
    semTabelas({"RESERVASI", "RESERVASC"});
    PassosBanco1111::TearDown();
  }
  QString bloqueado(const char* grade)
  {
    return valor(QStringLiteral("SELECT CAST(QUANTBLOQUEADA AS INTEGER) FROM COMPPROD WHERE CODPROD = '000001' "
                                "AND CODGRADE = '%1'").arg(QString::fromLatin1(grade)));
  }
};

// 12.03: the reservations per grade; an unsettled item blocks its quantity,
// settling releases it once, and a settled item that changes or goes away
// releases nothing more.
TEST_F(Reservas1203, QuantidadeBloqueadaPorGrade)
{
  roda1(88);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(chave("RESERVASI"), "PK_RESERVASI:CODRESERVA,CODPROD,CODGRADE");
  EXPECT_EQ(valor("SELECT CODGRADE FROM RESERVASI WHERE CODPROD = '000003'"), "0000");
  const struct {
    const char* comando;
    const char* grade0000;
    const char* grade0001;
  } casos[] = {
    {"INSERT INTO RESERVASI (CODRESERVA, CODPROD, CODGRADE, QUANTIDADE, BAIXADO) VALUES ('R1', '000001', '0001', 5, 'N')",
     "0", "5"},
    {"UPDATE RESERVASI SET QUANTIDADE = 3 WHERE CODPROD = '000001'", "0", "3"},
    {"UPDATE RESERVASI SET CODGRADE = '0000' WHERE CODPROD = '000001'", "3", "0"},
    {"UPDATE RESERVASI SET BAIXADO = 'S' WHERE CODPROD = '000001'", "0", "0"},
    // settled: later changes release nothing more
    {"UPDATE RESERVASI SET QUANTIDADE = 4 WHERE CODPROD = '000001'", "0", "0"},
    {"UPDATE RESERVASI SET OBS_TESTE = 1 WHERE CODPROD = '000001'", "0", "0"},
    {"DELETE FROM RESERVASI WHERE CODPROD = '000001'", "0", "0"},
    {"INSERT INTO RESERVASI (CODRESERVA, CODPROD, CODGRADE, QUANTIDADE, BAIXADO) VALUES ('R1', '000001', '0000', 2, 'N')",
     "2", "0"},
    {"DELETE FROM RESERVASI WHERE CODPROD = '000001'", "0", "0"},
  };
  sql("ALTER TABLE RESERVASI ADD OBS_TESTE INTEGER");
  for (const auto& c : casos) {
    sql(QString::fromLatin1(c.comando));
    EXPECT_EQ(bloqueado("0000"), QString::fromLatin1(c.grade0000)) << c.comando;
    EXPECT_EQ(bloqueado("0001"), QString::fromLatin1(c.grade0001)) << c.comando;
  }
}

// 12.03: the TEF counter moves to its generator, never lowered; batches get
// " " as origin document when none is given.
TEST_F(PassosBanco1111, GeradorTefELoteSemDocumentoDeOrigem)
{
  const struct {
    const char* paracad;
    qint64 antes;
    const char* depois;
  } casos[] = {{"1500", 10, "1500"}, {"", 0, "0"}, {"20", 300, "300"}};
  for (const auto& c : casos) {
    sql(QStringLiteral("UPDATE PARACAD SET NUMIDENTTEF = '%1'").arg(QString::fromLatin1(c.paracad)));
    sql(QStringLiteral("SET GENERATOR G_NUMIDENTTEF TO %1").arg(c.antes));
    roda1(88);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(valor("SELECT GEN_ID(G_NUMIDENTTEF, 0) FROM RDB$DATABASE"), c.depois) << c.paracad;
  }
  sql("INSERT INTO LOTES (CODEMPRESA, TIPOMOV, CODFORNEC, DOCUMENTO, CODPROD, CODLOTE, QUANTIDADE) "
      "VALUES ('01', '01', 'F1', 'D1', '000001', 'L1', 1)");
  EXPECT_EQ(valor("SELECT '[' || NUMDOCORIG || ']' FROM LOTES"), "[ ]");
  EXPECT_EQ(chave("LOTES"), "PK_LOTES:CODEMPRESA,TIPOMOV,CODFORNEC,DOCUMENTO,CODPROD,CODLOTE,NUMDOCORIG");
}

// 12.07b: a batch movement consumes its batch's entries in their order and
// gives back from the highest key first; a change moves only the difference
// the same ways; the excess of a movement stays unconsumed.
TEST_F(PassosBanco1111, BaixaDeLotesPorMovimento)
{
  // A database from nothing holds the later version of step 13.02a.
  roda1(91);
  sql("INSERT INTO LOTES (CODEMPRESA, TIPOMOV, CODFORNEC, DOCUMENTO, CODPROD, CODLOTE, NUMDOCORIG, QUANTIDADE, "
      "QTDEBAIXADA) VALUES ('01', '01', 'F1', 'D1', '000001', 'L1', ' ', 10, 4);"
      "INSERT INTO LOTES (CODEMPRESA, TIPOMOV, CODFORNEC, DOCUMENTO, CODPROD, CODLOTE, NUMDOCORIG, QUANTIDADE, "
      "QTDEBAIXADA) VALUES ('01', '01', 'F1', 'D2', '000001', 'L1', ' ', 5, 0)");
  const QString baixados = "SELECT LIST(CAST(QTDEBAIXADA AS INTEGER), '/') FROM (SELECT QTDEBAIXADA FROM LOTES "
                           "ORDER BY DOCUMENTO)";
  const struct {
    const char* comando;
    const char* esperado;
  } casos[] = {
    {"INSERT INTO LOTEMOVBAIXA (CODEMPRESA, TIPOMOV, DOCUMENTO, CODPROD, CODLOTE, ID_ITEM, QUANTIDADE) "
     "VALUES ('01', '51', 'V1', '000001', 'L1', 1, 8)", "10/2"},
    {"UPDATE LOTEMOVBAIXA SET QUANTIDADE = 5", "9/0"},
    {"UPDATE LOTEMOVBAIXA SET QUANTIDADE = 7", "10/1"},
    {"DELETE FROM LOTEMOVBAIXA", "4/0"},
    {"INSERT INTO LOTEMOVBAIXA (CODEMPRESA, TIPOMOV, DOCUMENTO, CODPROD, CODLOTE, ID_ITEM, QUANTIDADE) "
     "VALUES ('01', '51', 'V2', '000001', 'L1', 1, 20)", "10/5"},
  };
  for (const auto& c : casos) {
    sql(QString::fromLatin1(c.comando));
    EXPECT_EQ(valor(baixados), c.esperado) << c.comando;
  }
}

// 12.07b: the origin document is retyped where it stands and keeps what it
// holds; the sum-up access follows the users register's full access, and
// users that had it keep it.
TEST_F(PassosBanco1111, DocumentoDeOrigemEAcessoASomatoria)
{
  sql("ALTER TABLE LOTEMOVBAIXA DROP DOCTOORIG");
  sql("ALTER TABLE LOTEMOVBAIXA ADD DOCTOORIG CHAR(8)");
  sql("INSERT INTO LOTEMOVBAIXA (CODEMPRESA, TIPOMOV, DOCUMENTO, CODPROD, CODLOTE, ID_ITEM, QUANTIDADE, DOCTOORIG) "
      "VALUES ('01', '51', 'V1', '000001', 'L9', 1, 1, 'NF123')");
  sql("DELETE FROM CADUSUA WHERE USUARIO IN ('TOTAL', 'COMUM', 'ANTIGO');"
      "INSERT INTO CADUSUA (USUARIO, ALFA) VALUES ('TOTAL', '97386');"
      "INSERT INTO CADUSUA (USUARIO, ALFA) VALUES ('COMUM', '1');"
      "INSERT INTO CADUSUA (USUARIO, ALFA, ACESSASOMATORIA) VALUES ('ANTIGO', '97386', 'N')");
  sql("UPDATE CADUSUA SET ACESSASOMATORIA = NULL WHERE USUARIO IN ('TOTAL', 'COMUM')");
  roda1(91);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(valor("SELECT TRIM(DOCTOORIG) FROM LOTEMOVBAIXA WHERE CODLOTE = 'L9'"), "NF123");
  EXPECT_EQ(valor("SELECT TRIM(RDB$FIELD_SOURCE) || COALESCE(RDB$NULL_FLAG, 0) FROM RDB$RELATION_FIELDS "
                  "WHERE RDB$RELATION_NAME = 'LOTEMOVBAIXA' AND RDB$FIELD_NAME = 'DOCTOORIG'"),
            "VARCHAR100");
  EXPECT_EQ(linhas("SELECT TRIM(USUARIO) || '=' || ACESSASOMATORIA FROM CADUSUA WHERE USUARIO IN "
                   "('TOTAL', 'COMUM', 'ANTIGO') ORDER BY USUARIO"),
            QStringList({"ANTIGO=N", "COMUM=N", "TOTAL=S"}));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM VARCOREL WHERE NOMEFORM = 'FRLNFSAI' AND CAMPO IN "
                  "('TOTALBRUTOPRODUTO', 'TOTALLIQUIDOPRODUTO') AND TOTALCOL = 'S'"),
            "2");
}

// 11.11, 12.01 and 12.07b make their new tables where the database lacks
// them: the first column makes the table, the others follow in order, and
// the key makes its columns required; a second run changes nothing. 12.01
// also turns the invoice-number warning on for every billing parameter.
TEST_F(PassosBanco1111, TabelasNovasDosPassos)
{
  sql("INSERT INTO PARAFAT (AVISARNOPERRO) VALUES ('N');UPDATE PARAFAT SET AVISARNOPERRO = 'N'");
  const struct {
    int posicao;
    const char* tabela;
    QStringList colunas;
    const char* chave;
  } casos[] = {
    {85, "FECHAMENTOCHECKOUT", {"CODEMPRESA CHAR2 1", "DATAFECHAMENTO DATA 1", "USUARIO VARCHAR10 0"},
     "PK_FECHAMENTOCHECKOUT:CODEMPRESA,DATAFECHAMENTO"},
    {87, "EVENTOSCE", {"CODEVENTO INTEIRO 1", "PEDESENHA VARCHAR1 0", "FUNCAO VARCHAR30 0"}, "PK_EVENTOSCE:CODEVENTO"},
    // The description keeps the data dictionary's width.
    {87, "PERFILCE", {"CODPERFIL VARCHAR4 0", "DESCRICAO VARCHAR50 0", "EVENTOS VARCHAR250 0"}, ""},
    {87, "LOGCE",
     {"DATA DATA 0", "HORA VARCHAR5 0", "USUARIO VARCHAR10 0", "ROTINA VARCHAR50 0", "DOCUMENTO VARCHAR8 0",
      "PRODUTO VARCHAR6 0", "HISTORICO VARCHAR250 0", "EVENTO VARCHAR2 0", "IDTRANSPORTEC INTEIRO 0"},
     ""},
    {87, "PISCOFINSDIFERENCIADO", {"CODCLASFIS VARCHAR3 1", "ALIQUOTAPIS NUMERICO 0", "ALIQUOTACOFINS NUMERICO 0"},
     "PK_PISCOFINSDIFER:CODCLASFIS"},
    {91, "RATEIOCXACENTROCUSTO",
     {"CODEMPRESA VARCHAR2 1", "DOCUMENTO VARCHAR15 1", "TIPODOCTO VARCHAR2 1", "CODAGENTE VARCHAR10 1",
      "TIPOORIGEM VARCHAR1 1", "CENTROCUSTO VARCHAR7 1", "CONTACX VARCHAR7 1", "VALOR NUMERICO 0"},
     "PK_RATEIOCXACENTROCUSTO:CODEMPRESA,DOCUMENTO,TIPODOCTO,CODAGENTE,TIPOORIGEM,CENTROCUSTO,CONTACX"},
  };
  for (const auto& c : casos) ASSERT_EQ(falhaDe("DROP TABLE " + QString::fromLatin1(c.tabela)), QString()) << c.tabela;
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    for (int p : {85, 87, 91}) {
      roda1(p);
      EXPECT_TRUE(gravado(p)) << p;
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    for (const auto& c : casos) {
      EXPECT_EQ(colunas(c.tabela), c.colunas) << c.tabela;
      EXPECT_EQ(chave(QString::fromLatin1(c.tabela)), QString::fromLatin1(c.chave)) << c.tabela;
    }
    EXPECT_EQ(valor("SELECT COUNT(*) FROM PARAFAT WHERE AVISARNOPERRO IS DISTINCT FROM 'S'"), "0");
  }
}

// 12.04 makes the point-of-sale letters per machine; 12.11a makes each
// tinting system's parameters (the shared columns, then its own) and drops
// the doubled document of the collection expenses; a second run of both
// changes nothing and reports nothing.
TEST_F(PassosBanco1111, MaquinasDoPdvTintasEDespesas)
{
  falhaDe("DROP TABLE PDVPORMAQUINA");
  for (const char* t : {"PARALAZZUMIX", "PARACORAL", "PARABRASIMIX"}) falhaDe("DROP TABLE " + QString::fromLatin1(t));
  sql("ALTER TABLE DESPESASDECOBRANCA ADD CODDDOCTO VARCHAR(15)");
  const QString comuns = "ADCUS450900,ADVEN450900,ADCUS3600,ADVEN3600,PERCAUM2,PERCAUM3,CODGRUPO,CODFORNEC,UNIDSAI,"
                         "UNIDENT,TIPOPROD,CODTRIBUT,SUBSTRIB,LUCROSUBSTRIB";
  const struct {
    const char* tabela;
    const char* proprias;
  } tintas[] = {{"PARALAZZUMIX", "USAPCOLITRO,ITEMDISTINTO"},
                {"PARACORAL", "USAPCOLITRO,SUBGRUPOPOL,SUBGRUPOCRI,SUBGRUPOSIN,SUBGRUPOLAC,SUBGRUPOPU,SUBGRUPOSMS,"
                              "SUBGRUPO420,SUBGRUPO422"},
                {"PARABRASIMIX", "PERCAUM"}};
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    roda1(89);
    roda1(92);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_TRUE(gravado(89));
    EXPECT_TRUE(gravado(92));
    EXPECT_EQ(colunas("PDVPORMAQUINA"),
              QStringList({"CODEMPRESA CHAR2 1", "NOMEMAQUINA VARCHAR30 1", "LETRA VARCHAR2 1"}));
    EXPECT_EQ(chave("PDVPORMAQUINA"), "PK_PDVPORMAQUINA:CODEMPRESA,NOMEMAQUINA");
    for (const auto& t : tintas) {
      QStringList nomes;
      for (const QString& c : colunas(t.tabela)) nomes << c.section(' ', 0, 0);
      EXPECT_EQ(nomes.join(','), comuns + ',' + QString::fromLatin1(t.proprias)) << t.tabela;
    }
    EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'DESPESASDECOBRANCA' "
                    "AND RDB$FIELD_NAME = 'CODDDOCTO'"),
              "0");
  }
  sql("INSERT INTO PDVPORMAQUINA (CODEMPRESA, NOMEMAQUINA, LETRA) VALUES ('01', 'CAIXA1', 'A')");
  EXPECT_FALSE(falhaDe("INSERT INTO PDVPORMAQUINA (CODEMPRESA, NOMEMAQUINA, LETRA) VALUES ('01', 'CAIXA1', 'B')").isEmpty());
  EXPECT_FALSE(falhaDe("INSERT INTO PDVPORMAQUINA (CODEMPRESA, NOMEMAQUINA) VALUES ('01', 'CAIXA2')").isEmpty());
}

// 12.11a: point-of-sale parameters keyed by branch; rows without a branch
// are the head office's; of several rows of a branch the first stays and
// the others are reported with their values.
TEST_F(PassosBanco1111, ParametrosDoPdvPorFilial)
{
  const QString nome = chave("PARAMPDV").section(':', 0, 0);
  sql("ALTER TABLE PARAMPDV DROP CONSTRAINT " + nome);
  sql("ALTER TABLE PARAMPDV ALTER CODEMPRESA DROP NOT NULL");
  sql("DELETE FROM PARAMPDV;"
      "INSERT INTO PARAMPDV (CODEMPRESA, TAMCODENVIO) VALUES (NULL, 1);"
      "INSERT INTO PARAMPDV (CODEMPRESA, TAMCODENVIO) VALUES ('00', 2);"
      "INSERT INTO PARAMPDV (CODEMPRESA, TAMCODENVIO) VALUES ('01', 3);"
      "INSERT INTO PARAMPDV (CODEMPRESA, TAMCODENVIO) VALUES ('01', 4)");
  roda1(92);
  EXPECT_TRUE(gravado(92));
  EXPECT_EQ(linhas("SELECT CODEMPRESA || '=' || TAMCODENVIO FROM PARAMPDV ORDER BY 1"), QStringList({"00=1", "01=3"}));
  EXPECT_EQ(chave("PARAMPDV"), "PK_PARAMPDV:CODEMPRESA");
  ASSERT_EQ(erros.size(), 2) << erros.join('\n').toStdString();
  EXPECT_TRUE(erros[0].contains("Filial 00:") && erros[0].contains("TAMCODENVIO=2")) << erros[0].toStdString();
  EXPECT_TRUE(erros[1].contains("Filial 01:") && erros[1].contains("TAMCODENVIO=4")) << erros[1].toStdString();
}

// 12.11a: the invoice document type "FT" is added when missing and kept as
// it is when present, on a database of the older suite and on one of this
// program alike.
TEST_F(PassosBanco1111, TipoDeDocumentoFatura)
{
  const struct {
    bool antigo;
    const char* antes;
    const char* depois;
  } casos[] = {{true, nullptr, "FT=FATURA"},
               {true, "FATURA MENSAL", "FT=FATURA MENSAL"},
               {false, nullptr, "FT=FATURA"},
               {false, "FATURA MENSAL", "FT=FATURA MENSAL"}};
  for (const auto& c : casos) {
    sql("DELETE FROM TIPODOC WHERE TIPODOCTO = 'FT'");
    if (c.antes)
      sql(QStringLiteral("INSERT INTO TIPODOC (TIPODOCTO, DESCTIPO) VALUES ('FT', '%1')").arg(QString::fromLatin1(c.antes)));
    // The step's routine itself: a run of the list marks a database of this
    // program again before its steps.
    if (c.antigo) sql("DELETE FROM SCRIPTS WHERE SCRIPT = 'BANCO NO FORMATO DO DICIONARIO'");
    pAtualizaScript1211a(*motor({}), QString(), true);
    if (c.antigo) sql("INSERT INTO SCRIPTS (SCRIPT) VALUES ('BANCO NO FORMATO DO DICIONARIO')");
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(linhas("SELECT TRIM(TIPODOCTO) || '=' || TRIM(DESCTIPO) FROM TIPODOC WHERE TIPODOCTO = 'FT'"),
              QStringList({QString::fromLatin1(c.depois)}));
  }
}

// 12.11a: a bank movement keeps its first date: the movement date when
// inserted without one, the date before the first change when it had
// none, and the one it has when an update leaves it empty.
TEST_F(PassosBanco1111, DataOriginalDoMovimentoBancario)
{
  const auto inclui = [this](const char* numord) {
    sql(QStringLiteral("INSERT INTO MOVIBAN (CODEMPRESA, CODBANCO, CODAGEN, CONTA, DATAMOV, NUMORD, DC, VALORMOV, "
                       "CONCILIADO, LANCAVULSO, TIPOLANC, NUMDOC) VALUES ('01', '001', '0001', '777', '2024-03-01', "
                       "'%1', 'C', 10, 'N', 'S', '001', '1')").arg(QString::fromLatin1(numord)));
  };
  const QString original = "SELECT TRIM(NUMORD) || '=' || EXTRACT(YEAR FROM DATAORIGINAL) || '-' || "
                           "EXTRACT(MONTH FROM DATAORIGINAL) || '-' || EXTRACT(DAY FROM DATAORIGINAL) FROM MOVIBAN "
                           "WHERE CONTA = '777' ORDER BY NUMORD";
  inclui("000000000001");
  sql("ALTER TRIGGER SETADATAORIGINAL_BI0 INACTIVE");
  inclui("000000000002");
  sql("ALTER TRIGGER SETADATAORIGINAL_BI0 ACTIVE");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM MOVIBAN WHERE CONTA = '777' AND DATAORIGINAL IS NULL"), "1");
  sql("UPDATE MOVIBAN SET DATAMOV = '2024-03-05' WHERE CONTA = '777'");
  EXPECT_EQ(linhas(original), QStringList({"000000000001=2024-3-1", "000000000002=2024-3-1"}));
  sql("UPDATE MOVIBAN SET DATAMOV = '2024-03-09', DATAORIGINAL = NULL WHERE CONTA = '777'");
  EXPECT_EQ(linhas(original), QStringList({"000000000001=2024-3-1", "000000000002=2024-3-1"}));
}

// Entry 95: invoices without a plate take their carrier's first seven
// characters; a typed plate stays; no carrier, no plate.
TEST_F(PassosBanco1111, PlacaDoVeiculoDaTransportadora)
{
  sql("INSERT INTO TRANSPT (CODTRANSPT, PLACA) VALUES ('T1', 'ABC1234X');"
      "INSERT INTO NFENTRC (CODEMPRESA, NUMERONF, CODFORNEC, CODTRANSPT) VALUES ('01', '000000001', 'F1', 'T1');"
      "INSERT INTO NFENTRC (CODEMPRESA, NUMERONF, CODFORNEC, CODTRANSPT, PLACAVEICULO) "
      "VALUES ('01', '000000002', 'F1', 'T1', 'XYZ9876');"
      "INSERT INTO NFENTRC (CODEMPRESA, NUMERONF, CODFORNEC, CODTRANSPT) VALUES ('01', '000000003', 'F1', NULL);"
      "INSERT INTO NFENTRC (CODEMPRESA, NUMERONF, CODFORNEC, CODTRANSPT, PLACAVEICULO) "
      "VALUES ('01', '000000004', 'F1', 'T1', ' ')");
  roda1(95);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(gravado(95));
  EXPECT_EQ(linhas("SELECT TRIM(NUMERONF) || '=' || COALESCE(PLACAVEICULO, '-') FROM NFENTRC ORDER BY NUMERONF"),
            QStringList({"000000001=ABC1234", "000000002=XYZ9876", "000000003=-", "000000004=ABC1234"}));
}

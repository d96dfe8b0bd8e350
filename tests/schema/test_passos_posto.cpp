// The fuel-station steps (entries 36 to 42), the materials steps 44 and 45
// and the order steps 49 to 51, on the test's database (created from
// nothing, so the steps that apply to it have run).
#include "UPassosAnterioresTeste.h"
#include "core/bd/UConsulta.h"
#include "schema/steps/UPassosArquivoMorto.h"
#include "schema/steps/UPassosMateriaisPedidos.h"
#include "schema/steps/UPassosPosto.h"

class PassosPosto : public PassosAnterioresTeste {
protected:
  bool existe(const QString& tabela)
  {
    return valor("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = '" + tabela + "'") == "1";
  }
  // A forecourt table the installation keeps (no step makes it), as it had it.
  void tabelaDoPosto(const QString& tabela, const QString& colunas)
  {
    if (!existe(tabela)) sql("CREATE TABLE " + tabela + " (" + colunas + ")");
  }
  QString nulo(const QString& tabela, const QString& campo)
  {
    return valor("SELECT COALESCE(RDB$NULL_FLAG, 0) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = '" + tabela +
                 "' AND RDB$FIELD_NAME = '" + campo + "'");
  }
};

// A new database: the steps ran, their tables have their keys, the pumps
// and their dispenses come keyed from the dictionary with what the steps add
// to them, and the forecourt's other tables were not made by a column alone.
TEST_F(PassosPosto, BancoNovo)
{
  for (int p : {36, 37, 38, 39, 40, 41, 42, 44, 45}) EXPECT_TRUE(gravado(p)) << p;
  for (int p : {49, 50, 51, 52, 53, 54}) EXPECT_FALSE(gravado(p)) << p << ": só no seu módulo";
  EXPECT_EQ(chave("MVLANCTROCPGTO"), "PK_MVLANCTROCPGT1:CODEMPRESA,CONTROLE,NUMORD");
  EXPECT_EQ(chave("MVLANCREC"), "PK_MVLANCREC:CODEMPRESA,CONTROLE,CODVENDEDOR,CODDOCTO");
  for (const char* c : {"CONTROLE", "CODVENDEDOR", "CODDOCTO"}) EXPECT_EQ(nulo("MVLANCREC", c), "1") << c;
  EXPECT_EQ(chave("MVENCERRANTES"), "PK_MVENC:CODEMPRESA,CODTURNO,CODBICO");
  EXPECT_EQ(chave("MVCUPONSCANCELADOS"), "MVCUPONSCANCELADOS:CODEMPRESA,PDV,CUPOM");
  EXPECT_EQ(chave("BOMBAS_LACRE"), "PK_BOMBAS_LACRE:CODEMPRESA,CODBOMBA,NUMERO_LACRE");
  EXPECT_EQ(chave("CHEQUETROCO"), "PK_CHTROCO001:CODEMPRESA,CODBANCO,CODAGENCIA,CONTA,NUMCHEQUE");
  EXPECT_EQ(chave("BOMBAS"), "PK_BOMBAS:CODBICO");
  EXPECT_EQ(chave("MVABAST"), "PK_MVABAST:DATA,HORA,CODBICO");
  EXPECT_EQ(indices("'IDX_MVABAST1', 'IDX_MVABAST2', 'MVABAST_IDX2', 'BOMBAS_IDX1', 'BOMBAS_IDX2'"), 5);
  EXPECT_EQ(linhas("SELECT TRIM(RDB$RELATION_NAME) || '.' || TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE "
                   "(RDB$RELATION_NAME = 'BOMBAS' AND RDB$FIELD_NAME IN ('STATUSBICO', 'CODCONCENTRADOR')) OR "
                   "(RDB$RELATION_NAME = 'MVABAST' AND RDB$FIELD_NAME IN ('ENCERRANTEINICIAL', 'ENCERRANTEFINAL', "
                   "'CODFID', 'PDV', 'CUPOM', 'EMITIDO', 'SEQUENCIA')) ORDER BY 1"),
            QStringList({"BOMBAS.CODCONCENTRADOR", "BOMBAS.STATUSBICO", "MVABAST.CODFID", "MVABAST.CUPOM",
                         "MVABAST.EMITIDO", "MVABAST.ENCERRANTEFINAL", "MVABAST.ENCERRANTEINICIAL", "MVABAST.PDV",
                         "MVABAST.SEQUENCIA"}));
  // The fuel-station module's own tables are not made up (the shift closings
  // and the order settings are in the data dictionary).
  for (const char* t : {"TANQUES", "FECHAMF", "FECHAMI", "FECHAMP", "ALIQPDV"})
    EXPECT_FALSE(existe(QString::fromLatin1(t))) << t;
  EXPECT_EQ(indices("'ENCERRA_IDXP1', 'CONTROLE_IDX1', 'MVTURNO_IDX2'"), 3);
  // The settings the steps add take their defaults in the rows there are.
  sql("DELETE FROM PARAPOSTO;INSERT INTO PARAPOSTO (TIPOARREDONDAMENTO) VALUES (1)");
  for (int p : {36, 38, 39, 42}) pendente(p);
  roda({36, 38, 39, 42});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  // Run again over the pump tables they found made, the steps keep their shape.
  EXPECT_EQ(chave("BOMBAS"), "PK_BOMBAS:CODBICO");
  EXPECT_EQ(indices("'IDX_MVABAST1', 'IDX_MVABAST2', 'MVABAST_IDX2', 'BOMBAS_IDX1', 'BOMBAS_IDX2'"), 5);
  EXPECT_EQ(valor("SELECT COALESCE(LANCARCOMBUSTIVEL, '-') || COALESCE(CAST(PERCMAXDESCVENDA AS INTEGER), '-') || "
                  "COALESCE(EMITENFECF, '-') || "
                  "COALESCE(CAST(TEMPOLECONCENTRADOR AS INTEGER), '-') FROM PARAPOSTO"),
            "S50S1");
}

// Closings per nozzle and per product that repeat their new key: identical
// rows become one; rows that differ are listed, no key is made and the step
// stays pending until they are mended. Fuel orders take their shift from
// their closing.
TEST_F(PassosPosto, Posto1201aLinhasRepetidasETurnoDosPedidos)
{
  tabelaDoPosto("FECHAMI", "CODEMPRESA VARCHAR(2), DTENCERRA DATE, CODTURNO VARCHAR(2), CODBICO VARCHAR(5), "
                           "SAIDA NUMERIC(15,4)");
  tabelaDoPosto("FECHAMP", "CODEMPRESA VARCHAR(2), DTENCERRA DATE, CODTURNO VARCHAR(2), CODPROD VARCHAR(6), "
                           "CODGRADE VARCHAR(4), TOTAL NUMERIC(15,4)");
  tabelaDoPosto("FECHAMC", "CODEMPRESA VARCHAR(2), DTENCERRA DATE, CODTURNO VARCHAR(2), TIPOPEDIDO VARCHAR(2), "
                           "CODPEDIDO VARCHAR(8)");
  sql("INSERT INTO FECHAMI VALUES ('01', '2024-01-10', '01', '001', 10);"
      "INSERT INTO FECHAMI VALUES ('01', '2024-01-10', '01', '001', 10);"
      "INSERT INTO FECHAMI VALUES ('01', '2024-01-10', '01', '002', NULL);"
      "INSERT INTO FECHAMI VALUES ('01', '2024-01-10', '01', '002', NULL);"
      "INSERT INTO FECHAMI VALUES ('01', '2024-01-10', '02', '001', 5);"
      "INSERT INTO FECHAMI VALUES ('01', '2024-01-10', '02', '001', 6);"
      "INSERT INTO FECHAMP VALUES ('01', '2024-01-10', '01', '000001', '0000', 3);"
      "INSERT INTO FECHAMP VALUES ('01', '2024-01-10', '01', '000001', '0000', 3)");
  sql("INSERT INTO MVTURNO (CODEMPRESA, DTMOVIMENTO, CODTURNO, CODVENDEDOR) VALUES ('01', '2024-01-10', '02', '0001');"
      "INSERT INTO FECHAMC (CODEMPRESA, DTENCERRA, CODTURNO, TIPOPEDIDO, CODPEDIDO) VALUES ('01', '2024-01-10', '02', '55', '00000001');"
      "INSERT INTO FECHAMC (CODEMPRESA, DTENCERRA, CODTURNO, TIPOPEDIDO, CODPEDIDO) VALUES ('01', '2024-01-11', '03', '55', '00000002');"
      "INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO) VALUES ('01', '55', '00000001');"
      "INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO) VALUES ('01', '55', '00000002');"
      "INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODTURNO) VALUES ('01', '55', '00000003', '09')");
  pendente(41);
  roda({41});
  EXPECT_FALSE(gravado(41));
  ASSERT_EQ(erros.size(), 1) << erros.join('\n').toStdString();
  EXPECT_TRUE(erros[0].contains("FECHAMI")) << erros[0].toStdString();
  EXPECT_TRUE(erros[0].contains("01/10/01/2024/02/001") || erros[0].contains("02/001")) << erros[0].toStdString();
  EXPECT_EQ(chave("FECHAMI"), "");
  EXPECT_EQ(chave("FECHAMP"), "PK_FECHAMP:CODEMPRESA,DTENCERRA,CODTURNO,CODPROD,CODGRADE");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM FECHAMI"), "4") << "só as linhas iguais se juntaram";
  EXPECT_EQ(valor("SELECT COUNT(*) FROM FECHAMP"), "1");
  EXPECT_EQ(linhas("SELECT TRIM(CODPEDIDO) || '=' || COALESCE(CODTURNO, '') FROM PEDIDOC WHERE TIPOPEDIDO = '55' "
                   "ORDER BY CODPEDIDO"),
            QStringList({"00000001=02", "00000002=", "00000003=09"}));

  sql("DELETE FROM FECHAMI WHERE SAIDA = 6");
  erros.clear();
  roda({41});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(gravado(41));
  EXPECT_EQ(chave("FECHAMI"), "PK_FECHAMI:CODEMPRESA,DTENCERRA,CODTURNO,CODBICO");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM FECHAMI"), "3");
}

// Step 14.09 where the installation keeps its pumps: the controller codes
// are padded to three characters, longer ones kept; the seals table refers
// to the pump registration only through its key (no foreign key offline).
TEST_F(PassosPosto, Posto1409CodigosDoConcentrador)
{
  tabelaDoPosto("BOMBAS", "CODBICO VARCHAR(5) NOT NULL, CODCONCENTRADOR VARCHAR(6)");
  for (const char* linha : {"'B1', '5'", "'B2', '123'", "'B3', '1234'", "'B4', ''", "'B5', NULL", "'B6', '12'"})
    sql("INSERT INTO BOMBAS (CODBICO, CODCONCENTRADOR) VALUES (" + QString::fromLatin1(linha) + ")");
  pendente(42);
  roda({42});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(gravado(42));
  EXPECT_EQ(linhas("SELECT TRIM(CODBICO) || '=' || COALESCE(CODCONCENTRADOR, 'nulo') FROM BOMBAS ORDER BY CODBICO"),
            QStringList({"B1=005", "B2=123", "B3=1234", "B4=000", "B5=nulo", "B6=012"}));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'BOMBAS' AND "
                  "RDB$FIELD_NAME = 'STATUSBICO'"),
            "1");
}

// The entries under a module code run only in that module: the order steps
// in "PED", the visit result in "SCC". The suite has no module of code "EDA"
// or "TARE" (a session asked for one runs with none), so the archive
// settings and the invoice sending columns never run in it; their bodies are
// called here by hand.
TEST_F(PassosPosto, EtapasPorModulo)
{
  const struct {
    const char* modulo;
    QList<int> rodam;
  } casos[] = {{"PAG", {}}, {"PED", {49, 50, 51}}, {"EDA", {}}, {"TARE", {}}, {"SCC", {54}}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.modulo);
    TSessao::get()->setModulo(QString::fromLatin1(c.modulo));
    for (int p : {49, 50, 51, 52, 53, 54}) pendente(p);
    erros.clear();
    roda({49, 50, 51, 52, 53, 54});
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    for (int p : {49, 50, 51, 52, 53, 54}) EXPECT_EQ(gravado(p), c.rodam.contains(p)) << p;
  }
  auto m = motor({});
  PAtualizaGeracaoArquivoMorto(*m, QString::fromUtf8(FListaAnterior()[51].nome), true);
  PAtualizaTareRoi(*m, QString::fromUtf8(FListaAnterior()[52].nome), true);
  if (cn()->emTransacao()) cn()->confirmar();
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'CONFENV' AND RDB$FIELD_NAME "
                  "IN ('ENVDATA', 'ENVNFCANCELADA')"),
            "2");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'PARAMORTO'"), "4");
  sql("INSERT INTO PARAPED (REIMPRIMEPEDIDO) VALUES (NULL)");
  EXPECT_EQ(valor("SELECT COALESCE(REIMPRIMEPEDIDO, '-') || CONTROLAALTERACAOPEDIDOS || CONTROLAALTERACAOSAIDA "
                  "FROM PARAPED"),
            "-NN");
  // The archive's standard list; a row the installation changed stays, one it
  // lacks comes back.
  EXPECT_EQ(linhas("SELECT TIPO || '=' || COUNT(*) FROM TABELASARQMORTO GROUP BY TIPO ORDER BY TIPO"),
            QStringList({"C=188", "L=46", "M=55", "P=26"}));
  EXPECT_EQ(linhas("SELECT TRIM(TABELA) || '|' || CAMPODATA || '|' || CONDICAO FROM TABELASARQMORTO WHERE CONDICAO "
                   "IS NOT NULL ORDER BY ID"),
            QStringList({"DOCUPAG|DT_EMISSAO|SITUACAO = '2'", "DOCUREC|DT_EMISSAO|SITUACAO = '2'"}));
  EXPECT_EQ(valor("SELECT TABELA || ' ' || CHAVEEST || ' ' || TABELACHAVE || ' ' || CHAVEESTTABELACHAVE FROM "
                  "TABELASARQMORTO WHERE ID = 3053"),
            "PRDNCAD CODEMPRESA,TIPOPEDIDO,CODPEDIDO,CODPROD ORCITEM CODEMPRESA,99,CODORC,CODPROD");
  sql("UPDATE TABELASARQMORTO SET USAR = 'S' WHERE ID = 1001;DELETE FROM TABELASARQMORTO WHERE ID = 3105");
  PAtualizaGeracaoArquivoMorto(*m, QString::fromUtf8(FListaAnterior()[51].nome), true);
  if (cn()->emTransacao()) cn()->confirmar();
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(valor("SELECT COUNT(*) FROM TABELASARQMORTO"), "315");
  EXPECT_EQ(valor("SELECT USAR FROM TABELASARQMORTO WHERE ID = 1001"), "S");
  EXPECT_EQ(valor("SELECT TABELA || CAMPODATA FROM TABELASARQMORTO WHERE ID = 3105"), "MVGERALDT_MOVIMENTO");
  EXPECT_EQ(chave("TABELASARQMORTO"), "PK_TABELASARQMORTO:ID");
}

// Settings the steps add to parameter tables that already have rows: each
// row takes the new column's default (a blank where the default is one),
// a setting without a default stays null. The steps that change nothing
// only write themselves down.
TEST_F(PassosPosto, ColunasNovasComPadraoNasLinhasQueHa)
{
  TSessao::get()->setModulo(QStringLiteral("PED"));
  if (!existe("PARAPED")) sql("CREATE TABLE PARAPED (CONTROLAALTERACAOSAIDA VARCHAR(1))");
  const struct {
    int passo;
    const char* tabela;
    QStringList colunas;
    const char* linha;
    const char* leitura;
    const char* esperado;
  } casos[] = {
    {38, "PARAPOSTO",
     {"PERCMAXDESCVENDA", "EXCLUIRABASTECIMENTO", "CLIENTECONSUMOPROPRIO", "PEDESENHACANCELCUPOM",
      "IMPCUPOMVINCULADO"},
     "INSERT INTO PARAPOSTO (TIPOARREDONDAMENTO) VALUES (1)",
     "CAST(PERCMAXDESCVENDA AS INTEGER) || '|' || EXCLUIRABASTECIMENTO || '|[' || CLIENTECONSUMOPROPRIO || ']|' || "
     "PEDESENHACANCELCUPOM || '|' || IMPCUPOMVINCULADO",
     "50|N|[ ]|N|0"},
    {39, "PARAPOSTO", {"EMITENFECF"}, "INSERT INTO PARAPOSTO (TIPOARREDONDAMENTO) VALUES (1)", "EMITENFECF", "S"},
    {45, "PARAMAT",
     {"DIFNFENTRADA", "TAMANHOFOLHAREQ", "INFPATRIMONIO", "CONTACXARAT", "INFCONTACXAREQ", "VALIDARESTOQUE",
      "EMISSFORAPERCTB"},
     "INSERT INTO PARAMAT (CODMATERIALEMP) VALUES ('S')",
     "DIFNFENTRADA || '|' || TAMANHOFOLHAREQ || '|' || INFPATRIMONIO || '|' || COALESCE(CONTACXARAT, 'nulo') || '|' || "
     "INFCONTACXAREQ || VALIDARESTOQUE || EMISSFORAPERCTB || '|' || CODMATERIALEMP",
     "0|0|0|nulo|NNN|S"},
    {50, "PARAPED", {"REIMPRIMEPEDIDO"}, "INSERT INTO PARAPED (CONTROLAALTERACAOSAIDA) VALUES ('S')",
     "REIMPRIMEPEDIDO", "S"},
    {51, "PARAPED", {"CONTROLAALTERACAOPEDIDOS"}, "INSERT INTO PARAPED (CONTROLAALTERACAOSAIDA) VALUES ('S')",
     "CONTROLAALTERACAOPEDIDOS || CONTROLAALTERACAOSAIDA", "NS"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.passo);
    const QString tabela = QString::fromLatin1(c.tabela);
    for (const QString& col : c.colunas)
      if (valor("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = '" + tabela +
                "' AND RDB$FIELD_NAME = '" + col + "'") == "1")
        sql("ALTER TABLE " + tabela + " DROP " + col);
    sql("DELETE FROM " + tabela);
    sql(QString::fromLatin1(c.linha));
    pendente(c.passo);
    erros.clear();
    roda({c.passo});
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_TRUE(gravado(c.passo));
    EXPECT_EQ(valor("SELECT " + QString::fromLatin1(c.leitura) + " FROM " + tabela), QString::fromLatin1(c.esperado));
  }
  for (int p : {40, 49}) {
    SCOPED_TRACE(p);
    pendente(p);
    const QString antes = retrato();
    erros.clear();
    roda({p});
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_TRUE(gravado(p));
    pendente(p);
    EXPECT_TRUE(retrato() == antes);
  }
}

// The materials step drops the sub-group of the materials groups where it
// is, and gives the new settings their defaults.
TEST_F(PassosPosto, Materiais1102A)
{
  sql("ALTER TABLE GRUPOMATERIAIS ADD CODSUBGRUPOMAT VARCHAR(3);"
      "ALTER TABLE PARAMAT DROP DIFNFENTRADA;ALTER TABLE PARAMAT DROP INFPATRIMONIO");
  sql("DELETE FROM PARAMAT;INSERT INTO PARAMAT (CODMATERIALEMP) VALUES ('S')");
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    pendente(45);
    erros.clear();
    roda({45});
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_TRUE(gravado(45));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'GRUPOMATERIAIS' AND "
                    "RDB$FIELD_NAME = 'CODSUBGRUPOMAT'"),
              "0");
    EXPECT_EQ(valor("SELECT DIFNFENTRADA || '/' || INFPATRIMONIO || '/' || CODMATERIALEMP || '/' || "
                    "COALESCE(CONTACXARAT, 'nulo') FROM PARAMAT"),
              "0/0/S/nulo");
  }
}

// The dictionary repair reading the catalogue once and creating missing
// tables in DDL batches: the objects it creates within a pass are known to it
// at once, what a database lacks is found and made, and a failure inside a
// batch is reported, and leaves done, what it would statement by statement.
#include "UEsquemaTeste.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UInjecaoFalhas.h"

namespace {

QByteArray documentoLote(const QByteArray& tabelas)
{
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DicionarioDeDados Version=\"1.0\"><Tabelas>\n" + tabelas +
         "</Tabelas></DicionarioDeDados>\n";
}

QString titulos(const QStringList& erros)
{
  QStringList r;
  for (const QString& e : erros) r << e.section(QStringLiteral(" | "), 0, 0);
  return r.join('\n');
}

} // namespace

class CatalogoELote : public EsquemaTeste {
protected:
  QString colunasIndice(const QString& indice)
  {
    return valor("SELECT LIST(TRIM(F), ',') FROM (SELECT RDB$FIELD_NAME F FROM RDB$INDEX_SEGMENTS WHERE RDB$INDEX_NAME = '" +
                 indice + "' ORDER BY RDB$FIELD_POSITION)");
  }
  QString existe(const QString& tabela)
  {
    return valor("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = '" + tabela + "'");
  }
};

TEST_F(CatalogoELote, ObjetosCriadosNaPassagemSaoConhecidosNela)
{
  // CT1 is missing and listed twice: the second entry finds the table, key,
  // unique constraint and index the first one made, and adds to them. CT2
  // exists with a row and lacks a column and the index on it.
  usaDicionario(documentoLote(
    "<Tabela Nome=\"CT1\" Descricao=\"Tabela um\"><Campos>"
    "<Campo Nome=\"K\" Dominio=\"VARCHAR10\" Obrigatorio=\"N\" Valor_Defaut=\"\"/>"
    "<Campo Nome=\"V\" Dominio=\"INTEIRO\" Obrigatorio=\"S\" Valor_Defaut=\"\" Descricao=\"Valor\"/>"
    "</Campos><PK><Campo Nome=\"K\"/></PK><UNQS><UNQ Campos=\"V\" Nome=\"A\"/><UNQ Campos=\"V\" Nome=\"B\"/></UNQS>"
    "<Indices><Indice Nome=\"IDX_CT1\" Campos=\"V, K\"/></Indices></Tabela>\n"
    "<Tabela Nome=\"CT2\" Descricao=\"Tabela dois\"><Campos>"
    "<Campo Nome=\"ID\" Dominio=\"INTEIRO\" Obrigatorio=\"S\" Valor_Defaut=\"\"/>"
    "<Campo Nome=\"Z\" Dominio=\"VARCHAR5\" Obrigatorio=\"N\" Valor_Defaut=\"zz\"/>"
    "</Campos><PK><Campo Nome=\"ID\"/></PK><Indices><Indice Nome=\"IDX_CT2_Z\" Campos=\"Z\"/></Indices></Tabela>\n"
    "<Tabela Nome=\"CT1\" Descricao=\"Tabela um\"><Campos>"
    "<Campo Nome=\"K\" Dominio=\"VARCHAR10\" Obrigatorio=\"N\" Valor_Defaut=\"\"/>"
    "<Campo Nome=\"V\" Dominio=\"INTEIRO\" Obrigatorio=\"S\" Valor_Defaut=\"\" Descricao=\"Valor\"/>"
    "<Campo Nome=\"W\" Dominio=\"VARCHAR20\" Obrigatorio=\"N\" Valor_Defaut=\"\" Descricao=\"Coluna W\"/>"
    "</Campos><PK><Campo Nome=\"K\"/></PK><Indices><Indice Nome=\"IDX_CT1_W\" Campos=\"W\"/></Indices></Tabela>\n"));
  sql("CREATE TABLE CT2 (ID INTEIRO NOT NULL); ALTER TABLE CT2 ADD CONSTRAINT PK_CT2 PRIMARY KEY (ID);"
      "INSERT INTO CT2 (ID) VALUES (1)");

  auto motor = novoMotor();
  motor->PExecutaAtualizacao();
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(motor->passagensValidacao(), 1);

  const struct {
    const char* descricao;
    QString obtido;
    const char* esperado;
  } casos[] = {
    {"colunas das duas entradas", valor("SELECT LIST(TRIM(RDB$FIELD_NAME), ',') FROM (SELECT RDB$FIELD_NAME FROM "
                                        "RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'CT1' ORDER BY RDB$FIELD_POSITION)"),
     "K,V,W"},
    {"coluna da chave obrigatória",
     valor("SELECT RDB$NULL_FLAG FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'CT1' AND RDB$FIELD_NAME = 'K'"), "1"},
    {"chave", colunasIndice("PK_CT1"), "K"},
    {"um único com o nome padrão",
     valor("SELECT LIST(TRIM(RDB$CONSTRAINT_NAME), ',') FROM RDB$RELATION_CONSTRAINTS WHERE RDB$RELATION_NAME = 'CT1' "
           "AND RDB$CONSTRAINT_TYPE = 'UNIQUE'"),
     "UNQ_CT1"},
    {"índice da primeira entrada", colunasIndice("IDX_CT1"), "V,K"},
    {"índice da segunda entrada", colunasIndice("IDX_CT1_W"), "W"},
    {"descrições", valor("SELECT LIST(CAST(RDB$DESCRIPTION AS VARCHAR(20)), ',') FROM (SELECT RDB$DESCRIPTION FROM "
                         "RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'CT1' ORDER BY RDB$FIELD_POSITION)"),
     "Valor,Coluna W"},
    {"coluna ausente preenchida", valor("SELECT Z FROM CT2"), "zz"},
    {"índice sobre a coluna criada na passagem", colunasIndice("IDX_CT2_Z"), "Z"},
  };
  for (const auto& c : casos) EXPECT_EQ(c.obtido, c.esperado) << c.descricao;

  const QString antes = retrato();
  auto segundo = novoMotor();
  segundo->PExecutaAtualizacao();
  EXPECT_EQ(retrato(), antes) << "a segunda execução não muda nada";
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(CatalogoELote, AusenciasNoBancoDoProgramaSaoRefeitas)
{
  // The program's own dictionary on a database that lost a column (with
  // rows in its table), an index and a whole table.
  const QString indiceOriginal = colunasIndice("IDX2_MOVIPAG");
  const QString colunasFeriados = valor("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'FERIADOS'");
  ASSERT_FALSE(indiceOriginal.isEmpty());
  sql("INSERT INTO ACESSOS (USUARIO, OPCAOMENU, EXTENSO) VALUES ('U', 'MENU', 'x');"
      "ALTER TABLE ACESSOS DROP EXTENSO; DROP INDEX IDX2_MOVIPAG; DROP TABLE FERIADOS");

  auto motor = novoMotor();
  motor->PExecutaAtualizacao();
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(motor->passagensValidacao(), 1);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'ACESSOS' AND RDB$FIELD_NAME = 'EXTENSO'"), "1");
  EXPECT_EQ(valor("SELECT USUARIO || OPCAOMENU FROM ACESSOS"), "UMENU");
  EXPECT_EQ(colunasIndice("IDX2_MOVIPAG"), indiceOriginal);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'FERIADOS'"), colunasFeriados);

  const QString antes = retrato();
  auto segundo = novoMotor();
  segundo->PExecutaAtualizacao();
  EXPECT_EQ(retrato(), antes) << "a segunda execução não muda nada";
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(CatalogoELote, FalhaNoLoteRelatadaComoSemLote)
{
  // Three missing tables, created in one batch; the index of the second
  // fails, once when its statement runs and once only at the commit.
  const struct {
    const char* descricao;
    const char* campos;
    const char* causa; // part of the server's message
  } casos[] = {
    {"falha no comando", "A, NAOHA", "Unknown columns in index"},
    {"falha só na confirmação", "A, B", "key size exceeds implementation restriction"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.descricao);
    for (const char* t : {"LN1", "LN2", "LN3"})
      if (existe(t) == "1") sql(QStringLiteral("DROP TABLE %1").arg(QLatin1String(t)));
    erros.clear();
    usaDicionario(documentoLote(
      "<Tabela Nome=\"LN1\" Descricao=\"Lote um\"><Campos>"
      "<Campo Nome=\"ID\" Dominio=\"INTEIRO\" Obrigatorio=\"S\" Valor_Defaut=\"\" Descricao=\"Código\"/>"
      "</Campos><PK><Campo Nome=\"ID\"/></PK></Tabela>\n"
      "<Tabela Nome=\"LN2\" Descricao=\"Lote dois\"><Campos>"
      "<Campo Nome=\"ID\" Dominio=\"INTEIRO\" Obrigatorio=\"S\" Valor_Defaut=\"\"/>"
      "<Campo Nome=\"A\" Dominio=\"VARCHAR1600\" Obrigatorio=\"N\" Valor_Defaut=\"\"/>"
      "<Campo Nome=\"B\" Dominio=\"VARCHAR500\" Obrigatorio=\"N\" Valor_Defaut=\"\"/>"
      "</Campos><PK><Campo Nome=\"ID\"/></PK><Indices><Indice Nome=\"IDX_LN2\" Campos=\"" +
      QByteArray(c.campos) +
      "\"/></Indices></Tabela>\n"
      "<Tabela Nome=\"LN3\" Descricao=\"Lote três\"><Campos>"
      "<Campo Nome=\"ID\" Dominio=\"INTEIRO\" Obrigatorio=\"S\" Valor_Defaut=\"\"/>"
      "</Campos></Tabela>\n"));

    auto motor = novoMotor();
    motor->PValidaEstrutura();
    const QString tabelaECampos = QStringLiteral("LN2") + " CAMP:" + c.campos;
    EXPECT_EQ(titulos(erros), "fbAtualizaEstruturaIndex TAB:" + tabelaECampos + "\nfbAtualizaEstruturaIndex:LN2|" +
                                c.campos + "\nValidação Estrutura");
    ASSERT_EQ(erros.size(), 3);
    EXPECT_TRUE(erros[0].contains(QLatin1String(c.causa))) << erros[0].toStdString();
    EXPECT_TRUE(motor->FHouveErro());
    EXPECT_FALSE(cn()->emTransacao());

    // What came before the failure stays done; what came after waits for the
    // next pass.
    EXPECT_EQ(valor("SELECT CAST(RDB$DESCRIPTION AS VARCHAR(20)) FROM RDB$RELATION_FIELDS "
                    "WHERE RDB$RELATION_NAME = 'LN1' AND RDB$FIELD_NAME = 'ID'"),
              "Código");
    EXPECT_EQ(colunasIndice("PK_LN1"), "ID");
    EXPECT_EQ(colunasIndice("PK_LN2"), "ID");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IDX_LN2'"), "0");
    EXPECT_EQ(existe("LN3"), "0");
  }
}

TEST_F(CatalogoELote, CatalogoRetidoVeOQueOutrosComandosMudam)
{
  auto motor = novoMotor();
  motor->PRetemCatalogo();
  EXPECT_FALSE(motor->FVerificaExiste({}, "CT9", tvTabela));
  motor->PExecutaSQL("CREATE TABLE CT9 (A INTEGER)", "criação", true);
  EXPECT_TRUE(motor->FVerificaExiste({}, "CT9", tvTabela)) << "um comando qualquer faz o catálogo ser lido de novo";
  EXPECT_TRUE(motor->FVerificaExiste("A", "CT9", tvCampo));
  motor->fbAtualizaCampo("CT9", "B", "VARCHAR10", "NOT NULL", "");
  EXPECT_TRUE(motor->FVerificaExiste("B", "CT9", tvCampoNotNull));
  EXPECT_EQ(motor->FDominioCampo("CT9", "B"), "VARCHAR10");
  motor->PLiberaCatalogo();
  EXPECT_TRUE(motor->FVerificaExiste("B", "CT9", tvCampoNotNull)) << "o banco diz o mesmo";
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(CatalogoELote, CatalogoDaRodadaSegueODdlDeQualquerOrigem)
{
  // The run's catalogue answers while no DDL runs; DDL of other origin (here
  // plain statements on the same connection, outside the engine) makes the
  // tests ask the database again, and a held catalogue started from it is
  // read again too.
  auto motor = novoMotor();
  motor->PIniciaCatalogoRodada();
  const struct {
    const char* descricao;
    QString nome, nome2;
    TTipoVerificacao tipo;
  } casos[] = {
    {"tabela", {}, "CT8", tvTabela},
    {"coluna", "A", "CT8", tvCampo},
    {"generator", "G_CT8", {}, tvGenerator},
    {"procedure", "P_CT8", {}, tvProcedure},
    {"exceção", "E_CT8", {}, tvExcecao},
    {"trigger", "CT8_BI0", "CT8", tvTrigger},
  };
  for (const auto& c : casos) EXPECT_FALSE(motor->FVerificaExiste(c.nome, c.nome2, c.tipo)) << c.descricao;
  sql("CREATE TABLE CT8 (A INTEGER, B INTEGER);CREATE GENERATOR G_CT8;CREATE EXCEPTION E_CT8 'x'");
  sql("CREATE PROCEDURE P_CT8 AS BEGIN END|CREATE TRIGGER CT8_BI0 FOR CT8 BEFORE INSERT AS BEGIN END",
      QStringLiteral("|"));
  for (const auto& c : casos) EXPECT_TRUE(motor->FVerificaExiste(c.nome, c.nome2, c.tipo)) << c.descricao;

  motor->PRetemCatalogo();
  EXPECT_TRUE(motor->FVerificaExiste("A", "CT8", tvCampo));
  motor->PLiberaCatalogo();
  sql("ALTER TABLE CT8 DROP A");
  EXPECT_FALSE(motor->FVerificaExiste("A", "CT8", tvCampo)) << "depois do catálogo retido e solto";
  motor->PEncerraCatalogoRodada();
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(CatalogoELote, CatalogoDaRodadaFicaAposReescreverTrigger)
{
  // A trigger rewritten in place (ALTER TRIGGER) leaves the run's catalogue
  // current: the tests after it answer from memory. A trigger created, or DDL
  // of other origin, still makes them ask the database.
  sql("CREATE TABLE CT7 (A INTEGER)|CREATE TRIGGER CT7_BI0 FOR CT7 BEFORE INSERT AS BEGIN END", QStringLiteral("|"));
  auto motor = novoMotor();
  motor->PIniciaCatalogoRodada();
  ASSERT_TRUE(motor->FVerificaExiste("CT7_BI0", "CT7", tvTrigger));
  const auto consultas = [&](const std::function<bool()>& teste, bool esperado) {
    TInjecaoFalhas::armar(0, cn());
    EXPECT_EQ(teste(), esperado);
    TInjecaoFalhas::desarmar();
    return TInjecaoFalhas::comandos();
  };
  motor->fbAtualizaTrigger("CT7", "CT7_BI0", ttBeforeInsert, "BEGIN NEW.A = 1; END");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'CT7_BI0' AND "
                  "RDB$TRIGGER_SOURCE CONTAINING 'NEW.A = 1'"),
            "1");
  EXPECT_EQ(consultas([&] { return motor->FVerificaExiste("CT7_BI0", "CT7", tvTrigger); }, true), 0);
  EXPECT_EQ(consultas([&] { return motor->FVerificaExiste("A", "CT7", tvCampo); }, true), 0);

  motor->fbAtualizaTrigger("CT7", "CT7_BI1", ttBeforeInsert, "BEGIN END");
  EXPECT_GT(consultas([&] { return motor->FVerificaExiste("CT7_BI1", "CT7", tvTrigger); }, true), 0)
    << "um trigger novo faz os testes perguntarem ao banco";
  sql("ALTER TABLE CT7 ADD B INTEGER");
  EXPECT_TRUE(motor->FVerificaExiste("B", "CT7", tvCampo));
  motor->PEncerraCatalogoRodada();
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// The dictionary repair: a damaged database brought in line in one pass, and
// what a broken dictionary or a missing domain reports.
#include "UEsquemaTeste.h"
#include <QFile>

namespace {

// Wraps the given Tabela elements in the root that the dictionary reader expects, so a test writes
// only its tables. The caller passes whole Tabela elements; nothing is escaped or checked here,
// which also lets a test cut the result to get a broken document.
QByteArray documento(const QByteArray& tabelas)
{
  // The text opens with the UTF-8 byte order mark, so the reader also has to cope with those three
  // bytes ahead of the XML declaration.
  return "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DicionarioDeDados Version=\"1.0\"><Tabelas>\n" +
         tabelas + "</Tabelas></DicionarioDeDados>\n";
}

// RPA: a two-column key that the database has in the other order, a missing
// column and a missing index. RPB: a missing table with a key and a unique
// constraint named otherwise in the dictionary, and a column whose default is
// spelled Value_Defaut. RPC: a key CODEMPRESA,SERIE and a column EMPRESA
// whose name is inside CODEMPRESA.
const QByteArray kTabelas =
  "<Tabela Nome=\"RPA\" Descricao=\"Reparo A\"><Campos>"
  "<Campo Nome=\"A\" Dominio=\"VARCHAR10\" Obrigatorio=\"S\" Valor_Defaut=\"\"/>"
  "<Campo Nome=\"B\" Dominio=\"VARCHAR10\" Obrigatorio=\"S\" Valor_Defaut=\"\"/>"
  "<Campo Nome=\"C\" Dominio=\"INTEIRO\" Obrigatorio=\"N\" Valor_Defaut=\"0\"/>"
  "<Campo Nome=\"D\" Dominio=\"VARCHAR20\" Obrigatorio=\"N\" Valor_Defaut=\"novo\" Descricao=\"Coluna D\"/>"
  "</Campos><PK><Campo Nome=\"A\"/><Campo Nome=\"B\"/></PK>"
  "<Indices><Indice Nome=\"IDX_RPA_C\" Campos=\"C, A\"/></Indices></Tabela>\n"
  "<Tabela Nome=\"RPB\" Descricao=\"Reparo B\"><Campos>"
  "<Campo Nome=\"X\" Dominio=\"INTEIRO\" Obrigatorio=\"S\" Valor_Defaut=\"\"/>"
  "<Campo Nome=\"Y\" Dominio=\"VARCHAR10\" Obrigatorio=\"S\" Valor_Defaut=\"\"/>"
  "<Campo Nome=\"Z\" Dominio=\"CHAR2\" Obrigatorio=\"\" Valor_Defaut=\"\"/>"
  "<Campo Nome=\"W\" Dominio=\"VARCHAR10\" Obrigatorio=\"N\" Value_Defaut=\"x\"/>"
  "</Campos><PK><Campo Nome=\"X\"/></PK><UNQS><UNQ Campos=\"Y\" Nome=\"UNQ1_RPB\"/></UNQS><Indices/></Tabela>\n"
  "<Tabela Nome=\"RPC\" Descricao=\"Reparo C\"><Campos>"
  "<Campo Nome=\"CODEMPRESA\" Dominio=\"VARCHAR5\" Obrigatorio=\"S\" Valor_Defaut=\"\"/>"
  "<Campo Nome=\"SERIE\" Dominio=\"VARCHAR3\" Obrigatorio=\"S\" Valor_Defaut=\"\"/>"
  "<Campo Nome=\"EMPRESA\" Dominio=\"VARCHAR10\" Obrigatorio=\"N\" Valor_Defaut=\"\"/>"
  "</Campos><PK><Campo Nome=\"CODEMPRESA,SERIE\"/></PK></Tabela>\n";

} // namespace

// Adds nothing to EsquemaTeste; it only gives these tests a suite name of their own.
class Reparo : public EsquemaTeste {};

// Damages RPA and RPC, leaves RPB out altogether, and expects one validation pass to settle all
// three, then a second pass to find nothing to do.
TEST_F(Reparo, BancoDanificadoAcertadoNumaPassagem)
{
  usaDicionario(documento(kTabelas));
  // RPA gets its row before the repair, so that the later query on D shows a row already there
  // being filled with "novo", not just a default for new rows. In RPC the key agrees with the
  // dictionary, but CODEMPRESA and EMPRESA have narrower domains than it asks for, which sets up
  // the two checks on columns left alone.
  sql("CREATE TABLE RPA (A VARCHAR10 NOT NULL, B VARCHAR10 NOT NULL, C INTEIRO);"
      "ALTER TABLE RPA ADD CONSTRAINT PK_RPA PRIMARY KEY (B, A);"
      "INSERT INTO RPA (A, B, C) VALUES ('a', 'b', 1);"
      "CREATE TABLE RPC (CODEMPRESA VARCHAR2 NOT NULL, SERIE VARCHAR3 NOT NULL, EMPRESA VARCHAR5);"
      "ALTER TABLE RPC ADD CONSTRAINT PK_RPC PRIMARY KEY (CODEMPRESA, SERIE)");

  auto motor = novoMotor();
  motor->PValidaEstrutura();
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_FALSE(motor->FHouveErro());
  EXPECT_FALSE(QFile::exists(TAtualizacaoBaseDados::kArquivoDicionario)) << "o arquivo é apagado ao fim da passagem";

  // Each row is one scalar query and the text it must give. Lists of columns are ordered in an
  // inner SELECT before LIST joins them, because the order of the key or index columns is what is
  // being checked: PK_RPA starts as B,A and must end as A,B.
  struct {
    const char* descricao;
    const char* consulta;
    const char* esperado;
  } verificacoes[] = {
    {"chave na ordem do dicionário",
     "SELECT LIST(TRIM(F), ',') FROM (SELECT S.RDB$FIELD_NAME F FROM RDB$RELATION_CONSTRAINTS C JOIN RDB$INDEX_SEGMENTS S "
     "ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME WHERE C.RDB$CONSTRAINT_NAME = 'PK_RPA' ORDER BY S.RDB$FIELD_POSITION)",
     "A,B"},
    {"coluna ausente criada e preenchida", "SELECT D FROM RPA", "novo"},
    {"descrição da coluna nova",
     "SELECT CAST(RDB$DESCRIPTION AS VARCHAR(20)) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'RPA' AND RDB$FIELD_NAME = 'D'",
     "Coluna D"},
    {"índice ausente criado",
     "SELECT LIST(TRIM(F), ',') FROM (SELECT RDB$FIELD_NAME F FROM RDB$INDEX_SEGMENTS WHERE RDB$INDEX_NAME = 'IDX_RPA_C' "
     "ORDER BY RDB$FIELD_POSITION)",
     "C,A"},
    {"tabela ausente criada com todas as colunas",
     "SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'RPB'", "4"},
    {"Value_Defaut não dá default",
     "SELECT COALESCE(RDB$DEFAULT_SOURCE, 'nenhum') FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'RPB' "
     "AND RDB$FIELD_NAME = 'W'",
     "nenhum"},
    {"sem Descricao, sem descrição",
     "SELECT COALESCE(CAST(RDB$DESCRIPTION AS VARCHAR(20)), '') FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'RPB' "
     "AND RDB$FIELD_NAME = 'W'",
     ""},
    {"chave da tabela nova", "SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_NAME = 'PK_RPB'", "1"},
    {"único com o nome padrão", "SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_NAME = 'UNQ_RPB'", "1"},
    {"coluna da chave fica como está",
     "SELECT TRIM(RDB$FIELD_SOURCE) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'RPC' AND RDB$FIELD_NAME = 'CODEMPRESA'",
     "VARCHAR2"},
    {"EMPRESA protegida por estar dentro de CODEMPRESA",
     "SELECT TRIM(RDB$FIELD_SOURCE) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'RPC' AND RDB$FIELD_NAME = 'EMPRESA'",
     "VARCHAR5"},
  };
  // EXPECT keeps going after a mismatch, so one run shows every part of the repair that went
  // wrong, named by its description.
  for (const auto& v : verificacoes) EXPECT_EQ(valor(v.consulta), v.esperado) << v.descricao;

  // The snapshot is taken after the first pass, so the comparison covers only what the second one
  // does. The dictionary file is already gone by then and usaDicionario is not called again, so
  // the engine has to obtain the dictionary anew by itself.
  const QString antes = retrato();
  motor->PValidaEstrutura();
  EXPECT_EQ(retrato(), antes) << "uma segunda passagem não muda nada";
  // The list is not cleared between the passes, so this holds for both.
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// Three ways of having no usable dictionary must end alike: one error row, the error flag set, no
// exception out of PValidaEstrutura and no dictionary file left behind.
TEST_F(Reparo, DicionarioQuebradoOuIlegivelViraLinhaDeErro)
{
  // With arquivo true, conteudo is installed as the dictionary; with false, conteudo is ignored
  // and a resource path that does not exist is set. The cut at 200 bytes falls inside the first
  // Campo element, so the XML is not well formed, while "<Outro/>" is well formed but has the
  // wrong root.
  struct {
    const char* descricao;
    bool arquivo;
    QByteArray conteudo;
  } casos[] = {{"XML truncado", true, documento(kTabelas).left(200)},
               {"outro documento", true, "<Outro/>"},
               {"recurso inexistente", false, {}}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.descricao);
    // The fixture's list is shared by all the cases; without this the second case would count the
    // row of the first as well.
    erros.clear();
    if (c.arquivo) usaDicionario(c.conteudo);
    else TAtualizacaoBaseDados::setRecursoDicionario(":/NAO_EXISTE");
    auto motor = novoMotor();
    motor->PValidaEstrutura();
    // ASSERT, because the next line reads erros[0], which must not be reached with an empty list.
    // A failure here ends the whole test, not just this case.
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].startsWith("Validação Estrutura | Falha na validação: ")) << erros[0].toStdString();
    EXPECT_TRUE(motor->FHouveErro());
    EXPECT_FALSE(QFile::exists(TAtualizacaoBaseDados::kArquivoDicionario));
  }
}

// A column with an unknown domain costs one error row and is passed over. The full update
// validates three times and the domain is missing each time, hence three equal rows.
TEST_F(Reparo, DominioAusenteUmaLinhaPorPassagemNasTres)
{
  // ESTRANHO stands between two good columns on purpose: NOME comes after it, so finding NOME in
  // the database shows that the pass went on.
  usaDicionario(documento("<Tabela Nome=\"RPD\" Descricao=\"D\"><Campos>"
                           "<Campo Nome=\"ID\" Dominio=\"INTEIRO\" Obrigatorio=\"S\" Valor_Defaut=\"\"/>"
                           "<Campo Nome=\"ESTRANHO\" Dominio=\"SEMDOMINIO\" Obrigatorio=\"N\" Valor_Defaut=\"\"/>"
                           "<Campo Nome=\"NOME\" Dominio=\"VARCHAR10\" Obrigatorio=\"N\" Valor_Defaut=\"\"/>"
                           "</Campos></Tabela>\n"));
  auto motor = novoMotor();
  motor->PExecutaAtualizacao();
  EXPECT_EQ(motor->passagensValidacao(), 3);
  // The count matters as much as the text, since the loop below would pass on an empty list.
  EXPECT_EQ(erros.size(), 3) << erros.join('\n').toStdString();
  for (const QString& e : erros) EXPECT_EQ(e, "fbAtualizaEstruturaCampo | Exceção: Dominio não existe SEMDOMINIO");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'RPD' AND RDB$FIELD_NAME = 'NOME'"),
            "1")
    << "a passagem segue depois da coluna sem domínio";
}

TEST_F(Reparo, TabelaLargaCriadaInteira)
{
  // More columns than the formats Firebird keeps for a table.
  QByteArray campos;
  // C1 is the required key column. Even columns carry the default 7 and odd ones an empty default,
  // so C2 and C3 can later show the two sources of a default.
  for (int i = 1; i <= 300; ++i)
    campos += "<Campo Nome=\"C" + QByteArray::number(i) + "\" Dominio=\"INTEIRO\" Obrigatorio=\"" +
              (i == 1 ? "S" : "N") + "\" Valor_Defaut=\"" + (i % 2 ? "" : "7") + "\"/>";
  // Two more entries follow the 300: a second C2, which must not break the single CREATE TABLE or
  // add a column, and one without a known domain, which is left out with an error row. Of 302
  // entries, 300 become columns.
  usaDicionario(documento("<Tabela Nome=\"LARGA\" Descricao=\"Larga\"><Campos>" + campos +
                          "<Campo Nome=\"C2\" Dominio=\"INTEIRO\" Obrigatorio=\"N\" Valor_Defaut=\"7\"/>"
                          "<Campo Nome=\"SEMDOM\" Dominio=\"NAOHA\" Obrigatorio=\"N\" Valor_Defaut=\"\"/>"
                          "</Campos><PK><Campo Nome=\"C1\"/></PK></Tabela>\n"));
  auto motor = novoMotor();
  motor->PValidaEstrutura();
  EXPECT_EQ(erros, QStringList({"fbAtualizaEstruturaCampo | Exceção: Dominio não existe NAOHA"}));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'LARGA'"), "300");
  // Firebird raises RDB$FORMAT with each change to a table's columns and allows 255 formats, so
  // adding 300 columns one by one would run out. Format 1 shows that the columns came with the
  // creation.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'LARGA' AND RDB$FORMAT = 1"), "1")
    << "criada num só comando";
  // Only the key is given, so C2 takes the 7 of its own entry and C3, whose entry is empty, takes
  // the 0 of the domain INTEIRO.
  sql("INSERT INTO LARGA (C1) VALUES (1)");
  EXPECT_EQ(valor("SELECT C2 || '/' || C3 FROM LARGA"), "7/0") << "defaults da coluna e do domínio";
  EXPECT_EQ(valor("SELECT CAST(RDB$DESCRIPTION AS VARCHAR(10)) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'LARGA'"),
            "Larga");
}

// What the database already has of keys and unique constraints, table by
// table: a key under a name the server gave it, a key the dictionary does not
// describe, a unique constraint on other columns, and a table named in mixed
// case whose key and unique constraint are looked up as written.
TEST_F(Reparo, ChavesEUnicosQueOBancoJaTem)
{
  // Builds one Tabela element; resto goes after the columns and holds the key and unique parts, or
  // nothing when the case is about their absence.
  const auto tabela = [](const char* nome, const QByteArray& campos, const QByteArray& resto) {
    return "<Tabela Nome=\"" + QByteArray(nome) + "\" Descricao=\"T\"><Campos>" + campos + "</Campos>" + resto +
           "</Tabela>\n";
  };
  const QByteArray idNome = "<Campo Nome=\"ID\" Dominio=\"INTEIRO\" Obrigatorio=\"S\" Valor_Defaut=\"\"/>"
                            "<Campo Nome=\"NOME\" Dominio=\"VARCHAR10\" Obrigatorio=\"S\" Valor_Defaut=\"\"/>";
  // RPF has no PK element while RPG has an empty one: the first must leave the key in the database
  // alone, the second must not create one.
  usaDicionario(documento(tabela("RPE", idNome, "<PK><Campo Nome=\"ID\"/></PK>") +
                          tabela("RPF", idNome, "") +
                          tabela("RPG", idNome, "<PK/>") +
                          tabela("RPH", idNome, "<UNQS><UNQ Campos=\"ID\" Nome=\"UNQ1_RPH\"/></UNQS>") +
                          tabela("RpMista",
                                 "<Campo Nome=\"ID\" Dominio=\"INTEIRO\" Obrigatorio=\"S\" Valor_Defaut=\"\"/>"
                                 "<Campo Nome=\"USUARIO\" Dominio=\"VARCHAR5\" Obrigatorio=\"N\" Valor_Defaut=\"\"/>",
                                 "<PK><Campo Nome=\"ID\"/></PK><UNQS><UNQ Campos=\"USUARIO\" Nome=\"UNQ_USUARIO\"/></UNQS>")));
  // RPE is declared with a plain INTEGER and an unnamed key, so the server names the constraint
  // INTEG_ plus a number and gives the column a domain starting with RDB$. RPMISTA is unquoted and
  // therefore stored in capitals, unlike its name in the dictionary.
  sql("CREATE TABLE RPE (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR5 NOT NULL);"
      "CREATE TABLE RPF (ID INTEIRO NOT NULL, NOME VARCHAR10 NOT NULL, CONSTRAINT PK_RPF PRIMARY KEY (NOME));"
      "CREATE TABLE RPG (ID INTEIRO NOT NULL, NOME VARCHAR10 NOT NULL);"
      "CREATE TABLE RPH (ID INTEIRO NOT NULL, NOME VARCHAR10 NOT NULL, CONSTRAINT UNQ_RPH UNIQUE (NOME));"
      "CREATE TABLE RPMISTA (ID INTEIRO NOT NULL, USUARIO VARCHAR5 NOT NULL, CONSTRAINT PK_RPMISTA PRIMARY KEY (ID), "
      "CONSTRAINT UNQ_RPMISTA UNIQUE (USUARIO))");

  auto motor = novoMotor();
  motor->PValidaEstrutura();
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();

  // Gives each key or unique constraint as NAME(columns), sorted by that text. The server's number
  // is masked as INTEG_* because it depends on what was created before, and a table with no
  // constraint gives an empty string.
  const char* const kConstraints =
    "SELECT COALESCE(LIST(N, ','), '') FROM (SELECT IIF(C.RDB$CONSTRAINT_NAME STARTING WITH 'INTEG_', 'INTEG_*', "
    "TRIM(C.RDB$CONSTRAINT_NAME)) || '(' || (SELECT LIST(TRIM(S.RDB$FIELD_NAME)) FROM RDB$INDEX_SEGMENTS S "
    "WHERE S.RDB$INDEX_NAME = C.RDB$INDEX_NAME) || ')' N FROM RDB$RELATION_CONSTRAINTS C "
    "WHERE C.RDB$RELATION_NAME = '%1' AND C.RDB$CONSTRAINT_TYPE IN ('PRIMARY KEY', 'UNIQUE') ORDER BY 1)";
  // A column declared without a named domain is reported as "tipo próprio", since the generated
  // name is not predictable.
  const char* const kDominio =
    "SELECT IIF(RDB$FIELD_SOURCE STARTING WITH 'RDB$', 'tipo próprio', TRIM(RDB$FIELD_SOURCE)) FROM RDB$RELATION_FIELDS "
    "WHERE RDB$RELATION_NAME = '%1' AND RDB$FIELD_NAME = '%2'";
  struct {
    const char* descricao;
    QString consulta;
    const char* esperado;
  } verificacoes[] = {
    {"chave com o nome que o servidor deu fica com ele", QString(kConstraints).arg("RPE"), "INTEG_*(ID)"},
    {"coluna da chave existente fica como está", QString(kDominio).arg("RPE", "ID"), "tipo próprio"},
    {"coluna fora da chave vai ao domínio", QString(kDominio).arg("RPE", "NOME"), "VARCHAR10"},
    {"sem PK no dicionário a chave do banco fica", QString(kConstraints).arg("RPF"), "PK_RPF(NOME)"},
    {"PK vazia não cria chave", QString(kConstraints).arg("RPG"), ""},
    {"único existente fica com suas colunas", QString(kConstraints).arg("RPH"), "UNQ_RPH(NOME)"},
    {"caixa mista: chave e único com os nomes padrão", QString(kConstraints).arg("RPMISTA"),
     "PK_RPMISTA(ID),UNQ_RPMISTA(USUARIO)"},
    {"caixa mista: coluna do único não é protegida",
     "SELECT COALESCE(RDB$NULL_FLAG, 0) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'RPMISTA' "
     "AND RDB$FIELD_NAME = 'USUARIO'",
     "0"},
  };
  for (const auto& v : verificacoes) EXPECT_EQ(valor(v.consulta), v.esperado) << v.descricao;
  // Progress shows the table name as the dictionary writes it, not in the capitals of the catalog.
  EXPECT_TRUE(progresso.contains("0: Validando Estrutura: RpMista")) << progresso.join('\n').toStdString();
}

// A schema operation that keeps failing stops every pass at the same table:
// the three passes of the run list the same rows, and the table after it is
// not repaired in that run. The column's type cannot change while a unique
// constraint holds it, and the table written in mixed case finds no
// constraint of its own to protect the column.
TEST_F(Reparo, FalhaQuePersisteParaAsTresPassagensNaMesmaTabela)
{
  // The dictionary wants USUARIO as VARCHAR10 and the database has VARCHAR5. In RpMista the
  // domains agree and only the NOT NULL differs, which can be changed under a unique constraint;
  // here the type has to change, which cannot. RPDEPOIS comes second so that its absence shows
  // where each pass stopped.
  usaDicionario(documento("<Tabela Nome=\"RpFalha\" Descricao=\"F\"><Campos>"
                          "<Campo Nome=\"ID\" Dominio=\"INTEIRO\" Obrigatorio=\"S\" Valor_Defaut=\"\"/>"
                          "<Campo Nome=\"USUARIO\" Dominio=\"VARCHAR10\" Obrigatorio=\"S\" Valor_Defaut=\"\"/>"
                          "</Campos><PK><Campo Nome=\"ID\"/></PK>"
                          "<UNQS><UNQ Campos=\"USUARIO\" Nome=\"UNQ_USUARIO\"/></UNQS></Tabela>\n"
                          "<Tabela Nome=\"RPDEPOIS\" Descricao=\"Depois\"><Campos>"
                          "<Campo Nome=\"ID\" Dominio=\"INTEIRO\" Obrigatorio=\"S\" Valor_Defaut=\"\"/>"
                          "</Campos></Tabela>\n"));
  sql("CREATE TABLE RPFALHA (ID INTEIRO NOT NULL, USUARIO VARCHAR5 NOT NULL, CONSTRAINT PK_RPFALHA PRIMARY KEY (ID), "
      "CONSTRAINT UNQ_RPFALHA UNIQUE (USUARIO))");
  auto motor = novoMotor();
  motor->PExecutaAtualizacao();
  EXPECT_EQ(motor->passagensValidacao(), 3);
  QStringList titulos;
  // Keeps the title before the first " | " with its spaces; the bare bar in "RpFalha|USUARIO" does
  // not split. The exception text after it is not compared.
  for (const QString& e : erros) titulos << e.section(" | ", 0, 0);
  // One failure is reported at three levels, from the column up to the validation as a whole, so
  // three passes give nine rows in this order.
  const QStringList umaPassagem = {"fbAtualizaEstruturaCampo TAB:RpFalha CAMP:USUARIO",
                                   "AtualizaEstruturaCampo:RpFalha|USUARIO", "Validação Estrutura"};
  EXPECT_EQ(titulos, umaPassagem + umaPassagem + umaPassagem) << erros.join('\n').toStdString();
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'RPDEPOIS'"), "0");
  // The column keeps its old domain after all three attempts.
  EXPECT_EQ(valor("SELECT TRIM(RDB$FIELD_SOURCE) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'RPFALHA' "
                  "AND RDB$FIELD_NAME = 'USUARIO'"),
            "VARCHAR5");
}

// The dictionary repair: a damaged database brought in line in one pass, and
// what a broken dictionary or a missing domain reports.
#include "UEsquemaTeste.h"
#include <QFile>

namespace {

QByteArray documento(const QByteArray& tabelas)
{
  return "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DicionarioDeDados Version=\"1.0\"><Tabelas>\n" +
         tabelas + "</Tabelas></DicionarioDeDados>\n";
}

// RPA: a two-column key that the database has in the other order, a missing
// column and a missing index. RPB: a missing table with a key and a unique
// constraint named otherwise in the dictionary. RPC: a key CODEMPRESA,SERIE
// and a column EMPRESA whose name is inside CODEMPRESA.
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
  "</Campos><PK><Campo Nome=\"X\"/></PK><UNQS><UNQ Campos=\"Y\" Nome=\"UNQ1_RPB\"/></UNQS><Indices/></Tabela>\n"
  "<Tabela Nome=\"RPC\" Descricao=\"Reparo C\"><Campos>"
  "<Campo Nome=\"CODEMPRESA\" Dominio=\"VARCHAR5\" Obrigatorio=\"S\" Valor_Defaut=\"\"/>"
  "<Campo Nome=\"SERIE\" Dominio=\"VARCHAR3\" Obrigatorio=\"S\" Valor_Defaut=\"\"/>"
  "<Campo Nome=\"EMPRESA\" Dominio=\"VARCHAR10\" Obrigatorio=\"N\" Valor_Defaut=\"\"/>"
  "</Campos><PK><Campo Nome=\"CODEMPRESA,SERIE\"/></PK></Tabela>\n";

} // namespace

class Reparo : public EsquemaTeste {};

TEST_F(Reparo, BancoDanificadoAcertadoNumaPassagem)
{
  usaDicionario(documento(kTabelas));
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
     "SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'RPB'", "3"},
    {"chave da tabela nova", "SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_NAME = 'PK_RPB'", "1"},
    {"único com o nome padrão", "SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_NAME = 'UNQ_RPB'", "1"},
    {"coluna da chave fica como está",
     "SELECT TRIM(RDB$FIELD_SOURCE) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'RPC' AND RDB$FIELD_NAME = 'CODEMPRESA'",
     "VARCHAR2"},
    {"EMPRESA não é protegida por estar dentro de CODEMPRESA",
     "SELECT TRIM(RDB$FIELD_SOURCE) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'RPC' AND RDB$FIELD_NAME = 'EMPRESA'",
     "VARCHAR10"},
  };
  for (const auto& v : verificacoes) EXPECT_EQ(valor(v.consulta), v.esperado) << v.descricao;

  const QString antes = retrato();
  motor->PValidaEstrutura();
  EXPECT_EQ(retrato(), antes) << "uma segunda passagem não muda nada";
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(Reparo, DicionarioQuebradoOuIlegivelViraLinhaDeErro)
{
  struct {
    const char* descricao;
    bool arquivo;
    QByteArray conteudo;
  } casos[] = {{"XML truncado", true, documento(kTabelas).left(200)},
               {"outro documento", true, "<Outro/>"},
               {"recurso inexistente", false, {}}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.descricao);
    erros.clear();
    if (c.arquivo) usaDicionario(c.conteudo);
    else TAtualizacaoBaseDados::setRecursoDicionario(":/NAO_EXISTE");
    auto motor = novoMotor();
    motor->PValidaEstrutura();
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].startsWith("Validação Estrutura | Falha na validação: ")) << erros[0].toStdString();
    EXPECT_TRUE(motor->FHouveErro());
    EXPECT_FALSE(QFile::exists(TAtualizacaoBaseDados::kArquivoDicionario));
  }
}

TEST_F(Reparo, DominioAusenteUmaLinhaPorPassagemNasTres)
{
  usaDicionario(documento("<Tabela Nome=\"RPD\" Descricao=\"D\"><Campos>"
                           "<Campo Nome=\"ID\" Dominio=\"INTEIRO\" Obrigatorio=\"S\" Valor_Defaut=\"\"/>"
                           "<Campo Nome=\"ESTRANHO\" Dominio=\"SEMDOMINIO\" Obrigatorio=\"N\" Valor_Defaut=\"\"/>"
                           "<Campo Nome=\"NOME\" Dominio=\"VARCHAR10\" Obrigatorio=\"N\" Valor_Defaut=\"\"/>"
                           "</Campos></Tabela>\n"));
  auto motor = novoMotor();
  motor->PExecutaAtualizacao();
  EXPECT_EQ(motor->passagensValidacao(), 3);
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
  for (int i = 1; i <= 300; ++i)
    campos += "<Campo Nome=\"C" + QByteArray::number(i) + "\" Dominio=\"INTEIRO\" Obrigatorio=\"" +
              (i == 1 ? "S" : "N") + "\" Valor_Defaut=\"" + (i % 2 ? "" : "7") + "\"/>";
  usaDicionario(documento("<Tabela Nome=\"LARGA\" Descricao=\"Larga\"><Campos>" + campos +
                          "<Campo Nome=\"C2\" Dominio=\"INTEIRO\" Obrigatorio=\"N\" Valor_Defaut=\"7\"/>"
                          "<Campo Nome=\"SEMDOM\" Dominio=\"NAOHA\" Obrigatorio=\"N\" Valor_Defaut=\"\"/>"
                          "</Campos><PK><Campo Nome=\"C1\"/></PK></Tabela>\n"));
  auto motor = novoMotor();
  motor->PValidaEstrutura();
  EXPECT_EQ(erros, QStringList({"fbAtualizaEstruturaCampo | Exceção: Dominio não existe NAOHA"}));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'LARGA'"), "300");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'LARGA' AND RDB$FORMAT = 1"), "1")
    << "criada num só comando";
  sql("INSERT INTO LARGA (C1) VALUES (1)");
  EXPECT_EQ(valor("SELECT C2 || '/' || C3 FROM LARGA"), "7/0") << "defaults da coluna e do domínio";
  EXPECT_EQ(valor("SELECT CAST(RDB$DESCRIPTION AS VARCHAR(10)) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'LARGA'"),
            "Larga");
}

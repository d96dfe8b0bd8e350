// The query layer on a real embedded database: types in and out, named
// parameters, the result navigation.
#include "UBancoTeste.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"

class Consulta : public TesteComBanco {
protected:
  void SetUp() override
  {
    TesteComBanco::SetUp();
    executar("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40), SIGLA CHAR(4), VALOR NUMERIC(15,2), "
             "GRANDE NUMERIC(18,0), DATA DATE, OBS BLOB SUB_TYPE 1, BIN BLOB SUB_TYPE 0)");
  }
};

TEST_F(Consulta, TiposIdaEVolta)
{
  TConsulta ins(conexao());
  ins.setSQL("INSERT INTO T (ID, NOME, SIGLA, VALOR, GRANDE, DATA, OBS, BIN) "
             "VALUES (:ID, :NOME, :SIGLA, :VALOR, :GRANDE, :DATA, :OBS, :BIN)");
  ins.ParamByName("ID").setAsInteger(1);
  ins.ParamByName("NOME").setAsString("Ação Ãé çÇ €");
  ins.ParamByName("SIGLA").setAsString("AB");
  ins.ParamByName("VALOR").setAsFloat(1234.56);
  ins.ParamByName("GRANDE").setAsLargeInt(9007199254740LL);
  ins.ParamByName("DATA").setAsDateTime(QDateTime(QDate(2026, 12, 13), QTime(10, 20, 30)));
  ins.ParamByName("OBS").setAsMemo("Observação longa – com acentos");
  ins.ParamByName("BIN").setAsBlob(QByteArray("\x00\x01\xFF", 3));
  ins.ExecSQL();
  EXPECT_EQ(ins.RowsAffected(), 1);

  TConsulta q(conexao());
  q.setSQL("SELECT * FROM T WHERE ID = :ID");
  q.ParamByName("id").setAsInteger(1);
  q.Open();
  ASSERT_FALSE(q.IsEmpty());
  EXPECT_EQ(q.FieldByName("NOME").AsString(), "Ação Ãé çÇ €");
  EXPECT_EQ(q.FieldByName("SIGLA").AsString(), "AB  ");
  EXPECT_DOUBLE_EQ(q.FieldByName("VALOR").AsFloat(), 1234.56);
  EXPECT_EQ(q.FieldByName("VALOR").AsString(), "1234,56");
  EXPECT_EQ(q.FieldByName("GRANDE").AsLargeInt(), 9007199254740LL);
  EXPECT_EQ(q.FieldByName("DATA").AsDateTime(), QDateTime(QDate(2026, 12, 13), QTime(10, 20, 30)));
  EXPECT_EQ(q.FieldByName("OBS").AsString(), "Observação longa – com acentos");
  EXPECT_EQ(q.FieldByName("BIN").AsBytes(), QByteArray("\x00\x01\xFF", 3));
}

TEST_F(Consulta, NulosEDataZero)
{
  TConsulta ins(conexao());
  ins.setSQL("INSERT INTO T (ID, NOME, DATA) VALUES (:ID, :NOME, :DATA)");
  ins.ParamByName("ID").setAsInteger(2);
  ins.ParamByName("NOME").Clear();
  ins.ParamByName("DATA").setAsDateTime(QDateTime());
  ins.ExecSQL();
  TConsulta q(conexao());
  q.setSQL("SELECT NOME, DATA, VALOR FROM T");
  q.Open();
  EXPECT_TRUE(q.FieldByName("NOME").IsNull());
  EXPECT_EQ(q.FieldByName("NOME").AsString(), "");
  EXPECT_FALSE(q.FieldByName("DATA").AsDateTime().isValid());
  EXPECT_EQ(q.FieldByName("VALOR").AsFloat(), 0.0);
}

TEST_F(Consulta, ParametroRepetidoENavegacao)
{
  for (int i = 1; i <= 3; ++i) executar(QString("INSERT INTO T (ID, NOME) VALUES (%1, 'N%1')").arg(i));
  TConsulta q(conexao());
  q.setSQL("SELECT ID FROM T WHERE ID >= :LIM OR ID = :LIM ORDER BY ID /* :NAOE */ -- :TAMPOUCO");
  EXPECT_EQ(q.Params().Count(), 1);
  q.ParamByName("LIM").setAsInteger(2);
  q.Open();
  EXPECT_EQ(q.RecordCount(), 2);
  QList<int> ids;
  for (; !q.Eof(); q.Next()) ids << q.FieldByName("ID").AsInteger();
  EXPECT_EQ(ids, (QList<int>{2, 3}));
  q.Open(); // re-runs with the current parameters
  EXPECT_EQ(q.FieldByName("ID").AsInteger(), 2);
  EXPECT_THROW(q.FieldByName("NADA"), EErro);
  EXPECT_THROW(q.ParamByName("NADA"), EErro);
}

// Each "?" is tied to its parameter when the text is set: runs again with new
// values, a new text with the same names in another order and case, and a
// parameter list emptied by hand.
TEST_F(Consulta, ParametrosLigadosAoTextoUmaVez)
{
  TConsulta ins(conexao());
  ins.setSQL("INSERT INTO T (ID, NOME, SIGLA) VALUES (:ID, :Nome, :nome)");
  EXPECT_EQ(ins.Params().Count(), 2);
  TParametro& id = ins.ParamByName("ID");
  TParametro& nome = ins.ParamByName("NOME");
  for (int i = 1; i <= 3; ++i) {
    id.setAsInteger(i);
    nome.setAsString(QString("N%1").arg(i));
    ins.ExecSQL();
  }
  ins.setSQL("INSERT INTO T (SIGLA, NOME, ID) VALUES ('X', :NOME, :id)");
  id.setAsInteger(4);
  ins.ExecSQL();
  TConsulta q(conexao());
  q.setSQL("SELECT ID, NOME, SIGLA FROM T ORDER BY ID");
  q.Open();
  QStringList linhas;
  for (; !q.Eof(); q.Next())
    linhas << q.Fields(0).AsString() + "|" + q.Fields(1).AsString() + "|" + q.Fields(2).AsString().trimmed();
  EXPECT_EQ(linhas, (QStringList{"1|N1|N1", "2|N2|N2", "3|N3|N3", "4|N3|X"}));
  ins.Params().Clear();
  EXPECT_THROW(ins.ExecSQL(), EErro);
}

TEST_F(Consulta, TextoEntreAspasNaoEParametro)
{
  QStringList nomes;
  const QString r = FConverteParametros("SELECT ':A', \":B\", 'it''s :C' FROM X WHERE Y = :D", nomes);
  EXPECT_EQ(nomes, QStringList{"D"});
  EXPECT_EQ(r, "SELECT ':A', \":B\", 'it''s :C' FROM X WHERE Y = ?");
}

TEST_F(Consulta, ErroDoBancoChegaComOTextoDoMotor)
{
  executar("INSERT INTO T (ID) VALUES (1)");
  try {
    executar("INSERT INTO T (ID) VALUES (1)");
    FAIL();
  } catch (const EBancoDados& e) {
    EXPECT_TRUE(e.mensagem().toUpper().contains("VIOLATION OF PRIMARY OR UNIQUE KEY")) << e.mensagem().toStdString();
  }
}

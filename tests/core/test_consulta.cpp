// The query layer on a real embedded database: types in and out, named
// parameters, the result navigation.
#include "UBancoTeste.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include <QDateTime>
#include <ctime>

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

// A query set up once and run over and over: setting the text it already has
// keeps its parameters and their values and only ends the reading; a list
// emptied by hand or a text changed line by line is rebuilt; the fields of a
// new result follow its columns, not those of the last one.
TEST_F(Consulta, MesmoTextoDeNovoEResultadosSeguidos)
{
  for (int i = 1; i <= 3; ++i) executar(QString("INSERT INTO T (ID, NOME, DATA) VALUES (%1, 'N%1', '2026-01-0%1')").arg(i));
  const QString texto = "SELECT ID, NOME, DATA FROM T WHERE ID = :ID";
  TConsulta q(conexao());
  q.setSQL(texto);
  TParametro& id = q.ParamByName("ID");
  id.setAsInteger(2);
  q.Open();
  ASSERT_TRUE(q.Active());
  q.setSQL(texto);
  EXPECT_FALSE(q.Active());
  EXPECT_EQ(q.FieldCount(), 0);
  EXPECT_EQ(&q.ParamByName("ID"), &id);
  q.Open();
  EXPECT_EQ(q.FieldByName("NOME").AsString(), "N2");
  for (int i = 1; i <= 3; ++i) {
    q.setSQL(texto);
    q.ParamByName("ID").setAsInteger(i);
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("ID").AsInteger(), i);
    EXPECT_EQ(q.Fields(1).AsString(), QString("N%1").arg(i));
    EXPECT_EQ(q.FieldByName("DATA").AsDateTime().date(), QDate(2026, 1, i));
  }

  q.Params().Clear();
  q.setSQL(texto);
  q.ParamByName("ID").setAsInteger(3);
  q.Open();
  EXPECT_EQ(q.FieldByName("NOME").AsString(), "N3");

  q.SQL().Add("AND NOME = :NOME");
  q.ParamByName("NOME").setAsString("N1");
  q.ParamByName("ID").setAsInteger(1);
  q.Open();
  EXPECT_EQ(q.RecordCount(), 1);
  q.setSQL(texto);
  EXPECT_THROW(q.ParamByName("NOME"), EErro);
  q.ParamByName("ID").setAsInteger(2);
  q.Open();
  EXPECT_EQ(q.FieldByName("NOME").AsString(), "N2");

  q.setSQL("SELECT NOME AS ID FROM T WHERE ID = 1");
  q.Open();
  EXPECT_EQ(q.FieldCount(), 1);
  EXPECT_EQ(q.FieldByName("ID").DataType(), TTipoCampo::ftString);
  EXPECT_EQ(q.FieldByName("ID").AsString(), "N1");
  q.setSQL("SELECT ID FROM T WHERE ID = 1");
  q.Open();
  EXPECT_EQ(q.FieldByName("ID").DataType(), TTipoCampo::ftInteger);
  EXPECT_EQ(q.FieldByName("ID").Index(), 0);
  EXPECT_EQ(q.FieldByName("ID").AsInteger(), 1);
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

// A value that fits the parameter as the engine describes it goes in that
// type; one that does not still reaches the engine, which converts it or
// refuses it with its own error, leaving nothing written.
TEST_F(Consulta, ValoresNoTipoDoParametroOuConvertidosPeloMotor)
{
  executar("CREATE TABLE TP (ID INTEGER NOT NULL PRIMARY KEY, C SMALLINT, I INTEGER, V VARCHAR(4), D DOUBLE PRECISION)");
  struct Caso {
    const char* coluna;
    QVariant valor;
    const char* lido; // nullptr: refused by the engine
  };
  const Caso casos[] = {
    {"C", QVariant(qint64(-32768)), "-32768"},
    {"C", QVariant(40000), nullptr},
    {"I", QVariant(true), "1"},
    {"I", QVariant(qint64(3000000000LL)), nullptr},
    {"I", QVariant(QStringLiteral("12")), "12"},
    {"V", QVariant(QStringLiteral("ÇÃÕÉ")), "ÇÃÕÉ"},
    {"V", QVariant(QStringLiteral("ÇÃÕÉA")), nullptr},
    {"V", QVariant(QStringLiteral("ABCDE")), nullptr},
    {"V", QVariant(42), "42"},
    {"D", QVariant(7), "7"},
    {"D", QVariant(2.5), "2,5"},
  };
  int id = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.coluna) + " " + c.valor.toString().toStdString());
    ++id;
    TConsulta ins(conexao());
    ins.setSQL(QStringLiteral("INSERT INTO TP (ID, %1) VALUES (:ID, :VALOR)").arg(QLatin1String(c.coluna)));
    ins.ParamByName("ID").setAsInteger(id);
    ins.ParamByName("VALOR").setValue(c.valor);
    if (!c.lido) {
      EXPECT_THROW(ins.ExecSQL(), EBancoDados);
    } else {
      ins.ExecSQL();
    }
    TConsulta q(conexao());
    q.setSQL(QStringLiteral("SELECT %1 FROM TP WHERE ID = :ID").arg(QLatin1String(c.coluna)));
    q.ParamByName("ID").setAsInteger(id);
    q.Open();
    if (!c.lido) {
      EXPECT_TRUE(q.IsEmpty());
      continue;
    }
    ASSERT_FALSE(q.IsEmpty());
    EXPECT_EQ(q.Fields(0).AsString(), QString::fromUtf8(c.lido));
  }
}

namespace {
// Sets the process's local zone for the life of the object.
class ConsultaZoneLocal {
public:
  explicit ConsultaZoneLocal(const QByteArray& zona) : m_tinha(qEnvironmentVariableIsSet("TZ")), m_antes(qgetenv("TZ"))
  {
    qputenv("TZ", zona);
    tzset();
  }
  ~ConsultaZoneLocal()
  {
    if (m_tinha) qputenv("TZ", m_antes);
    else qunsetenv("TZ");
    tzset();
  }

private:
  bool m_tinha;
  QByteArray m_antes;
};
} // namespace

// Timestamps and dates read back are the local-time values built from their
// date and time parts, whatever their order and repetition in the result:
// around midnight, on a day whose midnight does not exist (clocks moved
// forward at 00:00) and on the day the clocks went back, many rows sharing a
// few values, and the zone changed between two runs of one statement.
TEST_F(Consulta, DatasLidasComoHoraLocalEmQualquerOrdem)
{
  executar("CREATE TABLE TD (ID INTEGER NOT NULL PRIMARY KEY, MOMENTO TIMESTAMP, DIA DATE)");
  const QList<QPair<QDate, QTime>> valores = {
    {QDate(2018, 11, 3), QTime(23, 59, 59, 990)}, {QDate(2018, 11, 4), QTime(0, 0)},
    {QDate(2018, 11, 4), QTime(0, 30)},           {QDate(2018, 11, 4), QTime(1, 0)},
    {QDate(2018, 11, 4), QTime(12, 0)},           {QDate(2019, 2, 16), QTime(23, 30)},
    {QDate(2019, 2, 17), QTime(0, 0)},            {QDate(2024, 2, 29), QTime(0, 0)},
    {QDate(1901, 1, 1), QTime(0, 0)},             {QDate(2999, 1, 1), QTime(0, 0)},
  };
  TConsulta ins(conexao());
  ins.setSQL("INSERT INTO TD (ID, MOMENTO, DIA) VALUES (:ID, CAST(:MOMENTO AS TIMESTAMP), CAST(:DIA AS DATE))");
  // Each value many times over, interleaved, with a run of days in between.
  int id = 0;
  QList<QPair<QDate, QTime>> esperados;
  for (int volta = 0; volta < 40; ++volta) {
    for (int i = 0; i < valores.size(); ++i) {
      const auto& v = valores[(i + volta) % valores.size()];
      esperados << v;
      esperados << qMakePair(QDate(2020, 1, 1).addDays(volta * 37 + i), QTime(i, volta));
    }
  }
  for (const auto& [d, t] : esperados) {
    ins.ParamByName("ID").setAsInteger(++id);
    ins.ParamByName("MOMENTO").setAsString(d.toString("yyyy-MM-dd") + ' ' + t.toString("HH:mm:ss.zzz"));
    ins.ParamByName("DIA").setAsString(d.toString("yyyy-MM-dd"));
    ins.ExecSQL();
  }

  TConsulta q(conexao());
  q.setSQL("SELECT MOMENTO, DIA FROM TD ORDER BY ID");
  for (const QByteArray zona : {QByteArray("America/Sao_Paulo"), QByteArray("UTC"), QByteArray("Europe/Lisbon")}) {
    SCOPED_TRACE(zona.constData());
    ConsultaZoneLocal local(zona);
    q.Open();
    int linha = 0;
    for (; !q.Eof(); q.Next(), ++linha) {
      ASSERT_LT(linha, esperados.size());
      const auto& [d, t] = esperados[linha];
      const QDateTime momento(d, t), dia(d, QTime(0, 0));
      const QDateTime lidoMomento = q.FieldByName("MOMENTO").AsDateTime();
      const QDateTime lidoDia = q.FieldByName("DIA").AsDateTime();
      EXPECT_EQ(lidoMomento, momento) << linha;
      EXPECT_EQ(lidoMomento.date(), momento.date()) << linha;
      EXPECT_EQ(lidoMomento.time(), momento.time()) << linha;
      EXPECT_EQ(lidoMomento.offsetFromUtc(), momento.offsetFromUtc()) << linha;
      EXPECT_EQ(lidoMomento.timeSpec(), Qt::LocalTime);
      EXPECT_EQ(lidoDia, dia) << linha;
      EXPECT_EQ(lidoDia.offsetFromUtc(), dia.offsetFromUtc()) << linha;
    }
    EXPECT_EQ(linha, esperados.size());
  }
  // The zone does matter on these rows: Sao Paulo moved its clocks forward
  // at the midnight of 04/11/2018.
  ConsultaZoneLocal local("America/Sao_Paulo");
  EXPECT_EQ(QDateTime(QDate(2018, 11, 3), QTime(12, 0)).offsetFromUtc(), -3 * 3600);
  EXPECT_EQ(QDateTime(QDate(2018, 11, 4), QTime(12, 0)).offsetFromUtc(), -2 * 3600);
}

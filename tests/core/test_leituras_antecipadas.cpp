// Readings started ahead on a second attachment: the rows a query walks are
// those it would have read on its own connection, whatever the order of
// opening, a change after queuing, a reading cut short, a failure halfway or
// a transaction of the caller's.
#include "UBancoTeste.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/ULeiturasAntecipadas.h"
#include <QStringList>
#include <optional>

namespace {

constexpr int kLaLinhas = 20000;

class LeiturasAntecipadas : public TesteComBanco {
protected:
  void SetUp() override
  {
    TesteComBanco::SetUp();
    executar("CREATE TABLE LA (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(60), VALOR NUMERIC(15,2), DIA DATE)");
    TConsulta bloco(conexao());
    bloco.setParamCheck(false);
    bloco.setSQL("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 20000) DO BEGIN "
                 "INSERT INTO LA VALUES (:I, 'Nome ' || :I || ' ação', :I / 4.0, CAST('2024-01-01' AS DATE) + MOD(:I, 400)); "
                 "I = I + 1; END END");
    bloco.ExecSQL();
  }

  // A query of the test's connection over the ids in [de, ate].
  void monta(TConsulta& q, int de, int ate)
  {
    q.setSQL("SELECT ID, NOME, VALOR, DIA FROM LA WHERE ID BETWEEN :DE AND :ATE ORDER BY ID");
    q.ParamByName("DE").setAsInteger(de);
    q.ParamByName("ATE").setAsInteger(ate);
  }

  // The same, queued on `adiante`.
  void antecipa(TLeiturasAntecipadas& adiante, TConsulta& q, int de, int ate)
  {
    monta(q, de, ate);
    adiante.PAntecipa(q);
  }

  // Every row of an open query, one line each; at most `limite` rows.
  static QStringList linhas(TConsulta& q, int limite = -1)
  {
    QStringList r;
    for (; !q.Eof() && limite != 0; q.Next(), --limite)
      r << QStringLiteral("%1|%2|%3|%4").arg(q.inteiro(0)).arg(q.texto(1)).arg(q.real(2), 0, 'f', 2).arg(q.data(3).toString(Qt::ISODate));
    return r;
  }

  // The same rows read on the connection, with nothing ahead.
  QStringList esperado(int de, int ate)
  {
    TConsulta q(conexao());
    q.setSomenteAvante(true);
    monta(q, de, ate);
    q.Open();
    return linhas(q);
  }
};

TEST_F(LeiturasAntecipadas, SameRowsInTheOrderQueuedAndOutOfIt)
{
  const QStringList todas = esperado(1, kLaLinhas), primeiras = esperado(1, 10), meio = esperado(5000, 5100);
  ASSERT_EQ(todas.size(), kLaLinhas);
  // A small limit makes the thread wait for the reader again and again.
  TLeiturasAntecipadas adiante(conexao(), 8 * 1024);
  EXPECT_TRUE(adiante.ativo());
  TConsulta a(conexao()), b(conexao()), c(conexao()), d(conexao());
  antecipa(adiante, a, 1, kLaLinhas);
  antecipa(adiante, b, 1, 10);
  antecipa(adiante, c, 5000, 5100);
  antecipa(adiante, d, 1, kLaLinhas);
  EXPECT_TRUE(a.SomenteAvante());
  a.Open();
  EXPECT_EQ(linhas(a), todas);
  // Opened out of the queue's order, each still reads its own rows.
  d.Open();
  EXPECT_EQ(linhas(d, 3), todas.mid(0, 3));
  c.Open();
  EXPECT_EQ(linhas(c), meio);
  b.Open();
  EXPECT_EQ(linhas(b), primeiras);
  EXPECT_EQ(linhas(d), todas.mid(3));
  EXPECT_EQ(a.RecordCount(), kLaLinhas);
}

TEST_F(LeiturasAntecipadas, ChangedAfterQueuingReadsWhatItNowAsks)
{
  const QStringList outras = esperado(7, 9);
  TLeiturasAntecipadas adiante(conexao());
  TConsulta q(conexao());
  antecipa(adiante, q, 1, kLaLinhas);
  q.ParamByName("DE").setAsInteger(7);
  q.ParamByName("ATE").setAsInteger(9);
  q.Open();
  EXPECT_EQ(linhas(q), outras);
  // Opened again, the query reads on its own connection.
  q.Open();
  EXPECT_EQ(linhas(q), outras);
}

TEST_F(LeiturasAntecipadas, CutShortThenTheNextOneStillReads)
{
  const QStringList segunda = esperado(100, 300);
  TLeiturasAntecipadas adiante(conexao(), 4 * 1024);
  TConsulta a(conexao()), b(conexao());
  antecipa(adiante, a, 1, kLaLinhas);
  antecipa(adiante, b, 100, 300);
  a.Open();
  EXPECT_EQ(linhas(a, 5).size(), 5);
  a.Close();
  b.Open();
  EXPECT_EQ(linhas(b), segunda);
}

TEST_F(LeiturasAntecipadas, FailuresReachTheReaderWhereTheyWouldHave)
{
  // A row that fails halfway: the rows before it, then the failure.
  const QString divide = QStringLiteral("SELECT ID, 100 / (ID - 3000) FROM LA WHERE ID <= :ATE ORDER BY ID");
  const auto le = [&](TConsulta& q, std::optional<QString>& erro) {
    int n = 0;
    try {
      for (q.Open(); !q.Eof(); q.Next()) ++n;
    } catch (const EBancoDados& e) {
      erro = e.mensagem();
    }
    return n;
  };
  std::optional<QString> erroProprio, erroAdiante, erroTexto;
  TConsulta propria(conexao());
  propria.setSomenteAvante(true);
  propria.setSQL(divide);
  propria.ParamByName("ATE").setAsInteger(5000);
  const int nProprio = le(propria, erroProprio);
  ASSERT_TRUE(erroProprio.has_value());
  {
    TLeiturasAntecipadas adiante(conexao(), 4 * 1024);
    TConsulta q(conexao()), errada(conexao()), depois(conexao());
    q.setSQL(divide);
    q.ParamByName("ATE").setAsInteger(5000);
    errada.setSQL("SELECT NAO_EXISTE FROM LA");
    monta(depois, 1, 2);
    adiante.PAntecipa(q);
    adiante.PAntecipa(errada);
    adiante.PAntecipa(depois);
    EXPECT_EQ(le(q, erroAdiante), nProprio);
    ASSERT_TRUE(erroAdiante.has_value());
    EXPECT_EQ(*erroAdiante, *erroProprio);
    // A statement that cannot be opened fails on the query's own connection.
    le(errada, erroTexto);
    ASSERT_TRUE(erroTexto.has_value());
    EXPECT_TRUE(erroTexto->contains("NAO_EXISTE")) << qPrintable(*erroTexto);
    depois.Open();
    EXPECT_EQ(linhas(depois), esperado(1, 2));
  }
}

TEST_F(LeiturasAntecipadas, InsideATransactionItsOwnWorkIsSeen)
{
  conexao()->iniciarTransacao();
  TConsulta ins(conexao());
  ins.setSQL("INSERT INTO LA VALUES (20001, 'nova', 1, '2024-05-05')");
  ins.ExecSQL();
  {
    TLeiturasAntecipadas adiante(conexao());
    EXPECT_FALSE(adiante.ativo());
    TConsulta q(conexao());
    antecipa(adiante, q, 19999, 20001);
    q.Open();
    EXPECT_EQ(linhas(q).size(), 3);
  }
  conexao()->cancelar();
  // Queued before the transaction began, opened inside it: still its work.
  TLeiturasAntecipadas adiante(conexao());
  TConsulta q(conexao());
  antecipa(adiante, q, 19999, 20002);
  conexao()->iniciarTransacao();
  executar("INSERT INTO LA VALUES (20002, 'outra', 2, '2024-05-06')");
  q.Open();
  EXPECT_EQ(linhas(q).size(), 3);
  conexao()->cancelar();
}

TEST_F(LeiturasAntecipadas, EndedBeforeItsQueriesLeavesThemInterruptedNotHanging)
{
  TConsulta lida(conexao()), nunca(conexao());
  int n = 0;
  bool interrompida = false;
  {
    TLeiturasAntecipadas adiante(conexao(), 4 * 1024);
    antecipa(adiante, lida, 1, kLaLinhas);
    antecipa(adiante, nunca, 1, kLaLinhas);
    lida.Open();
    for (int i = 0; i < 10; ++i, lida.Next()) ++n;
  }
  try {
    for (; !lida.Eof(); lida.Next()) ++n;
  } catch (const EBancoDados&) {
    interrompida = true;
  }
  EXPECT_TRUE(interrompida);
  EXPECT_LT(n, kLaLinhas);
  // Never started: read on its own connection.
  nunca.Open();
  EXPECT_EQ(linhas(nunca).size(), kLaLinhas);
}

// Through the server too, the second attachment opens the database the same way.
using LeiturasAntecipadasNosDoisModos = TNosDoisModos<LeiturasAntecipadas>;

TEST_P(LeiturasAntecipadasNosDoisModos, SameRows)
{
  const QStringList todas = esperado(1, kLaLinhas), meio = esperado(5000, 5100);
  TLeiturasAntecipadas adiante(conexao(), 8 * 1024);
  TConsulta a(conexao()), b(conexao());
  antecipa(adiante, a, 1, kLaLinhas);
  antecipa(adiante, b, 5000, 5100);
  EXPECT_TRUE(adiante.ativo());
  a.Open();
  EXPECT_EQ(linhas(a), todas);
  b.Open();
  EXPECT_EQ(linhas(b), meio);
}

ORV_NOS_DOIS_MODOS(LeiturasAntecipadasNosDoisModos);

} // namespace

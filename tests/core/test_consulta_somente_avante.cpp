// Forward-only queries: the same values as a query that keeps its rows, read
// one row at a time, and what happens when the reading is cut short.
#include "UBancoTeste.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFirebird.h"
#include <QDateTime>
#include <vector>

namespace {

// Fixture that fills table SA with three rows before each test: rows 1 and 3 carry values in each
// column and row 2 has nulls everywhere but in ID. The tests count on the IDs 1, 2 and 3 and on
// the order of the columns.
class ConsultaSomenteAvante : public TesteComBanco {
protected:
  void SetUp() override
  {
    TesteComBanco::SetUp();
    // saLer picks columns by position: 0 is ID, 3 to 6 run from VALOR to GRANDE, 7 is DIA and 8 is
    // MOMENTO. A column added or moved here shifts those ranges and the indexes checked in the
    // tests.
    executar("CREATE TABLE SA (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40), SIGLA CHAR(4), VALOR NUMERIC(15,2), "
             "PRECO DOUBLE PRECISION, QTD SMALLINT, GRANDE NUMERIC(18,0), DIA DATE, MOMENTO TIMESTAMP, "
             "OBS BLOB SUB_TYPE 1, BIN BLOB SUB_TYPE 0)");
    TConsulta ins(conexao());
    ins.setSQL("INSERT INTO SA (ID, NOME, SIGLA, VALOR, PRECO, QTD, GRANDE, DIA, MOMENTO, OBS, BIN) "
               "VALUES (:ID, :NOME, :SIGLA, :VALOR, :PRECO, :QTD, :GRANDE, :DIA, :MOMENTO, :OBS, :BIN)");
    // One statement serves the three rows. Each pass sets or clears all the parameters, so no row
    // depends on what the previous pass left bound.
    for (int id = 1; id <= 3; ++id) {
      ins.ParamByName("ID").setAsInteger(id);
      if (id == 2) {
        // A row of nulls.
        for (const char* n : {"NOME", "SIGLA", "VALOR", "PRECO", "QTD", "GRANDE", "DIA", "MOMENTO", "OBS", "BIN"})
          ins.ParamByName(n).Clear();
      } else {
        ins.ParamByName("NOME").setAsString(id == 1 ? "Ação Ãé çÇ €" : "  com espaços  ");
        // The column is CHAR(4), so "AB" comes back padded with two blanks, which the first test
        // checks.
        ins.ParamByName("SIGLA").setAsString(id == 1 ? "AB" : "ÇÃO");
        ins.ParamByName("VALOR").setAsFloat(id == 1 ? 1234.56 : -0.01);
        ins.ParamByName("PRECO").setAsFloat(id == 1 ? 2.5 : 1e10);
        ins.ParamByName("QTD").setAsInteger(id == 1 ? 7 : -32000);
        ins.ParamByName("GRANDE").setAsLargeInt(id == 1 ? 9007199254740LL : -1);
        ins.ParamByName("DIA").setAsDateTime(QDateTime(QDate(2026, 2, 28), QTime(0, 0)));
        // The time of day is there on purpose: reading this column as a date has to give
        // 31/12/1999 without it.
        ins.ParamByName("MOMENTO").setAsDateTime(QDateTime(QDate(1999, 12, 31), QTime(23, 59, 58)));
        ins.ParamByName("OBS").setAsMemo("Observação longa – com acentos");
        // The length is given because the first byte is zero; built from the pointer alone, the
        // array would end there and be empty.
        ins.ParamByName("BIN").setAsBlob(QByteArray("\x00\x01\xFF", 3));
      }
      ins.ExecSQL();
    }
  }

};

// One row as seen through the different accessors of the query. The vectors run in parallel, with
// one entry per column, so index 7 is DIA in each of them.
struct SaLeitura {
  std::vector<QVariant> valores;
  std::vector<QString> textos, comoTexto;
  std::vector<double> reais;
  std::vector<int> inteiros;
  std::vector<QDate> datas;
  bool operator==(const SaLeitura&) const = default;
};

// Reads the whole table with the same SELECT in either mode, so a difference between two results
// can come from the mode alone. ORDER BY makes the rows comparable by position.
std::vector<SaLeitura> saLer(TConexaoBanco* cn, bool somenteAvante)
{
  TConsulta q(cn);
  q.setSomenteAvante(somenteAvante);
  q.setSQL("SELECT * FROM SA ORDER BY ID");
  q.Open();
  std::vector<SaLeitura> r;
  // First() is accepted on a forward-only query here because the reading still stands on its first
  // row.
  for (q.First(); !q.Eof(); q.Next()) {
    SaLeitura l;
    for (int i = 0; i < q.FieldCount(); ++i) {
      l.valores.push_back(q.valor(i));
      l.textos.push_back(q.texto(i));
      l.comoTexto.push_back(q.Fields(i).AsString());
      const bool numero = i == 0 || (i >= 3 && i <= 6);
      // Adds the value read by name to the one read by position, so an error in either shows:
      // PRECO of row 1 gives 2.5 + 2.5 = 5. Text columns get 0.0 to keep the indexes aligned.
      l.reais.push_back(numero ? q.FieldByName(q.Fields(i).FieldName()).AsFloat() + q.real(i) : 0.0);
      l.inteiros.push_back(i == 0 || i == 5 ? q.inteiro(i) : 0);
      // Columns that are not dates get a null QDate, which holds their place in the vector.
      l.datas.push_back(i >= 7 && i <= 8 ? q.data(i) : QDate());
    }
    r.push_back(l);
  }
  return r;
}

} // namespace

TEST_F(ConsultaSomenteAvante, LeOsMesmosValoresQueAConsultaQueGuardaAsLinhas)
{
  const std::vector<SaLeitura> guardadas = saLer(conexao(), false);
  const std::vector<SaLeitura> avante = saLer(conexao(), true);
  // Fatal checks, since the loop and the fixed indexes below would run past the end of a shorter
  // result.
  ASSERT_EQ(guardadas.size(), 3u);
  ASSERT_EQ(avante.size(), 3u);
  for (size_t i = 0; i < guardadas.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(avante[i].valores, guardadas[i].valores);
    EXPECT_EQ(avante[i].textos, guardadas[i].textos);
    EXPECT_EQ(avante[i].comoTexto, guardadas[i].comoTexto);
    EXPECT_EQ(avante[i].reais, guardadas[i].reais);
    EXPECT_EQ(avante[i].inteiros, guardadas[i].inteiros);
    EXPECT_EQ(avante[i].datas, guardadas[i].datas);
  }
  // Fixed values as well as the comparison: if both modes went wrong in the same way, the loop
  // above would still pass.
  EXPECT_EQ(avante[0].textos[2], "AB  ");
  EXPECT_EQ(avante[0].datas[7], QDate(2026, 2, 28));
  EXPECT_EQ(avante[0].datas[8], QDate(1999, 12, 31));
  EXPECT_TRUE(avante[1].valores[1].isNull());
}

TEST_F(ConsultaSomenteAvante, NavegacaoSoParaFrente)
{
  TConsulta q(conexao());
  q.setSomenteAvante(true);
  q.setSQL("SELECT ID FROM SA WHERE ID >= :PID ORDER BY ID");
  // No ID reaches 99, so the result is empty: it opens at the end, and reading a column gives null
  // instead of failing.
  q.ParamByName("PID").setAsInteger(99);
  q.Open();
  EXPECT_TRUE(q.IsEmpty());
  EXPECT_TRUE(q.Eof());
  EXPECT_EQ(q.RecordCount(), 0);
  EXPECT_TRUE(q.valor(0).isNull());

  // The query is opened again with another value and no Close() in between.
  q.ParamByName("PID").setAsInteger(1);
  q.Open();
  ASSERT_FALSE(q.IsEmpty());
  q.First(); // still on the first row: allowed
  EXPECT_EQ(q.inteiro(0), 1);
  // On a forward-only query the count is of the rows reached so far, not of the whole result: 1
  // here, 2 after one Next() and 3 at the end.
  EXPECT_EQ(q.RecordCount(), 1);
  q.Next();
  EXPECT_EQ(q.FieldByName("ID").AsInteger(), 2);
  EXPECT_EQ(q.RecordCount(), 2);
  // From the second row on, any move that needs an earlier row or a jump is refused with a
  // message. The refusal must not disturb the reading, which goes on from row 2 below.
  for (const auto& volta : std::vector<std::function<void()>>{[&] { q.First(); }, [&] { q.Prior(); }, [&] { q.Last(); }})
    EXPECT_TRUE(mensagemDe(volta).startsWith("Consulta somente para frente")) << mensagemDe(volta).toStdString();
  // The first Next() goes from row 2 to row 3, and the second finds no more rows and sets Eof.
  q.Next();
  q.Next();
  EXPECT_TRUE(q.Eof());
  EXPECT_EQ(q.inteiro(0), 3); // the last row stays current, as in a kept result
  // A further Next() at the end changes nothing: no error, and the count stays at 3.
  q.Next();
  EXPECT_TRUE(q.Eof());
  EXPECT_EQ(q.RecordCount(), 3);
}

TEST_F(ConsultaSomenteAvante, OutrosComandosCorremDuranteALeitura)
{
  TConexaoBanco* cn = conexao();
  TConsulta q(cn);
  q.setSomenteAvante(true);
  q.setSQL("SELECT ID FROM SA ORDER BY ID");
  q.Open();
  std::vector<int> ids, vizinhos;
  for (; !q.Eof(); q.Next()) {
    ids.push_back(q.inteiro(0));
    // The same text read again inside the reading, kept and forward-only.
    for (bool avante : {false, true}) {
      TConsulta r(cn);
      r.setSomenteAvante(avante);
      r.setSQL("SELECT ID FROM SA ORDER BY ID");
      r.Open();
      int n = 0;
      for (; !r.Eof(); r.Next()) ++n;
      vizinhos.push_back(n);
    }
    TConsulta u(cn);
    // COALESCE matters for row 2, whose PRECO is null: null + 1 would stay null, while 0 + 1 gives
    // the 1.0 checked below. The update touches the very row the outer reading stands on.
    u.setSQL("UPDATE SA SET PRECO = COALESCE(PRECO, 0) + 1 WHERE ID = :ID");
    u.ParamByName("ID").setAsInteger(q.inteiro(0));
    u.ExecSQL();
  }
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));
  // Three outer rows times two inner queries make six entries, each having counted 3 rows.
  EXPECT_EQ(vizinhos, std::vector<int>(6, 3));
  EXPECT_EQ(valor("SELECT PRECO FROM SA WHERE ID = 2").toDouble(), 1.0);
  // The statement went back to the connection's cache once read.
  TConsulta again(cn);
  again.setSomenteAvante(true);
  again.setSQL("SELECT ID FROM SA ORDER BY ID");
  again.Open();
  EXPECT_EQ(again.inteiro(0), 1);
}

TEST_F(ConsultaSomenteAvante, LeituraInterrompidaRecusaSeguir)
{
  // A way of ending a reading early. Confirming and cancelling need an open transaction, so
  // emTransacao tells the loop to start one first.
  struct Caso {
    const char* nome;
    bool emTransacao;
    std::function<void(TConexaoBanco*)> interromper;
  };
  const std::vector<Caso> casos = {
    {"confirmacao", true, [](TConexaoBanco* c) { c->confirmar(); }},
    {"cancelamento", true, [](TConexaoBanco* c) { c->cancelar(); }},
    {"desconexao", true, [](TConexaoBanco* c) { c->desconectar(); }},
    {"desconexao sem transacao", false, [](TConexaoBanco* c) { c->desconectar(); }},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    TConexaoBanco* cn = conexao();
    // Started before Open(), so that the reading belongs to the transaction that is about to end.
    if (caso.emTransacao) cn->iniciarTransacao();
    TConsulta q(cn);
    q.setSomenteAvante(true);
    q.setSQL("SELECT ID, OBS FROM SA ORDER BY ID");
    q.Open();
    EXPECT_EQ(q.inteiro(0), 1);
    caso.interromper(cn);
    // Next() has to raise here. If it just reported the end, a result cut after one row would pass
    // for a complete one.
    EXPECT_EQ(mensagemDe([&] { q.Next(); }),
              "A leitura dos registros foi interrompida: a transação ou a conexão da consulta terminou.");
    q.Close();
    // The connection goes on as before.
    TConsulta r(cn);
    // Runs on the same connection without any call to connect again, so after desconectar() the
    // connection has to come back by itself.
    r.setSomenteAvante(true);
    r.setSQL("SELECT COUNT(*) FROM SA");
    r.Open();
    EXPECT_EQ(r.inteiro(0), 3);
  }
}

TEST_F(ConsultaSomenteAvante, LeituraNaTransacaoVeOQueElaGravou)
{
  TConexaoBanco* cn = conexao();
  cn->iniciarTransacao();
  TConsulta ins(cn);
  ins.setSQL("INSERT INTO SA (ID) VALUES (4)");
  ins.ExecSQL();
  TConsulta q(cn);
  q.setSomenteAvante(true);
  // The answer 4 can come only from the row inserted above and not yet confirmed, so the
  // forward-only reading has to run inside the open transaction.
  q.setSQL("SELECT MAX(ID) FROM SA");
  q.Open();
  EXPECT_EQ(q.inteiro(0), 4);
  // Closed before the transaction ends, so this reading is finished and not interrupted.
  q.Close();
  cn->cancelar();
  // Back to 3 after the cancel, which shows that the 4 was never confirmed.
  EXPECT_EQ(valor("SELECT MAX(ID) FROM SA").toInt(), 3);
}

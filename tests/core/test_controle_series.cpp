// Serial numbers moved by documents (CONTSER): last movement, undoing a
// movement, counting and listing a document's serials, always giving the
// caller's query back as it was.
#include "UBancoTeste.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/serie/UControleSeries.h"

class ControleSeries : public TesteComBanco {
protected:
  void SetUp() override
  {
    TesteComBanco::SetUp();
    PLimpaVariaveisGlobais();
    EmpresaAtual = "01";
    // NUMSERIE, CODPROD, CODEMPRESA, TIPOMOV, DOCUMENTO, CODIGOAGENTE, ULTIMOMOV, MOVATUAL, ID_ITEM
    for (const char* linha : {
           "'S1', '000001', '01', '01', 'NF10', 'F1', 0, 'N', 1",
           "'S1', '000001', '01', '51', 'NF20', 'C9', 3, 'S', 1",
           "'S2', '000001', '01', '01', 'NF10', 'F1', 0, 'S', 1",
           "'S3', '000002', '01', '01', 'NF10', 'F1', 0, 'S', 2",
           "'S4', '000002', '01', '01', 'NF10', 'F2', 0, 'S', 2",
           "'S5', '000003', '01', '51', 'NF20', 'C8', 0, 'S', 1",
           "'S1', '000001', '02', '01', 'NF10', 'F1', 7, 'S', 1",
         })
      executar(QStringLiteral("INSERT INTO CONTSER (NUMSERIE, CODPROD, CODEMPRESA, TIPOMOV, DOCUMENTO, CODIGOAGENTE, "
                              "ULTIMOMOV, MOVATUAL, ID_ITEM) VALUES (") +
               QString::fromLatin1(linha) + ")");
  }
  void TearDown() override
  {
    PLimpaVariaveisGlobais();
    TesteComBanco::TearDown();
  }
  // A query of the caller's, open on its second row.
  void preparaConsultaDoChamador(TConsulta& q)
  {
    q.setSQL("SELECT NUMSERIE, CODPROD FROM CONTSER WHERE CODEMPRESA = :EMP ORDER BY NUMSERIE, TIPOMOV");
    q.ParamByName("EMP").setAsString("01");
    q.Open();
    q.Next();
  }
  static void confereIntacta(TConsulta& q)
  {
    EXPECT_EQ("SELECT NUMSERIE, CODPROD FROM CONTSER WHERE CODEMPRESA = :EMP ORDER BY NUMSERIE, TIPOMOV",
              q.SQL().Text().trimmed());
    EXPECT_EQ("01", q.ParamByName("EMP").AsString());
    ASSERT_TRUE(q.Active());
    EXPECT_EQ(2, q.RecNo());
    EXPECT_EQ("S1", q.FieldByName("NUMSERIE").AsString());
  }
};

TEST_F(ControleSeries, UltimoMovimentoDaSerieNaFilialLogada)
{
  TConsulta q(conexao());
  preparaConsultaDoChamador(q);
  EXPECT_EQ(3, FUltimoMovSerie(q, "S1", "000001", false));
  confereIntacta(q);
  EXPECT_EQ(0, FUltimoMovSerie(q, "S9", "000001", true)) << "no row: 0 and the query restored even when keeping";
  confereIntacta(q);
  EXPECT_EQ(0, FUltimoMovSerie(q, "S1", "000002", true));
  confereIntacta(q);

  EmpresaAtual = "02";
  EXPECT_EQ(7, FUltimoMovSerie(q, "S1", "000001", true));
  EXPECT_EQ("02", q.FieldByName("CODEMPRESA").AsString()) << "kept: the query stays on the serial's row";
  EXPECT_EQ(7, q.FieldByName("ULTIMOMOV").AsInteger());
}

TEST_F(ControleSeries, ExcluiSoOMovimentoQueEOUltimo)
{
  TConsulta q(conexao());
  q.setSQL("SELECT * FROM CONTSER WHERE CODEMPRESA = '01' AND NUMSERIE = :S ORDER BY TIPOMOV");
  q.ParamByName("S").setAsString("S1");
  q.Open();
  q.Next(); // the sale row, movement 3
  EXPECT_FALSE(FExcluiMovSerie(q, "S1", "000001", 2)) << "not the last movement";
  EXPECT_FALSE(FExcluiMovSerie(q, "S1", "000001", 0)) << "never with movement 0";
  EXPECT_EQ(2, valor("SELECT COUNT(*) FROM CONTSER WHERE CODEMPRESA = '01' AND NUMSERIE = 'S1'").toInt());
  EXPECT_EQ(2, q.RecNo());

  EXPECT_TRUE(FExcluiMovSerie(q, "S1", "000001", 3));
  EXPECT_EQ(0, valor("SELECT COUNT(*) FROM CONTSER WHERE CODEMPRESA = '01' AND NUMSERIE = 'S1' AND TIPOMOV = '51'").toInt());
  EXPECT_EQ(1, valor("SELECT COUNT(*) FROM CONTSER WHERE CODEMPRESA = '01' AND NUMSERIE = 'S1'").toInt());
  EXPECT_EQ(1, q.RecordCount()) << "the caller's query no longer shows the deleted row";

  // S2's last movement is 0: nothing to undo.
  q.ParamByName("S").setAsString("S2");
  q.Open();
  EXPECT_FALSE(FExcluiMovSerie(q, "S2", "000001", 0));
  EXPECT_EQ(1, valor("SELECT COUNT(*) FROM CONTSER WHERE NUMSERIE = 'S2'").toInt());
}

TEST_F(ControleSeries, QuantidadeDeSeriesDoDocumento)
{
  TConsulta q(conexao());
  preparaConsultaDoChamador(q);
  struct Caso {
    QString produto;
    int item;
    QString agente, documento, tipo;
    int quantidade;
  };
  const Caso casos[] = {
    {"*", 0, "F1", "NF10", "01", 3},      // up to 50 the agent counts
    {"*", 0, "F2", "NF10", "01", 1},
    {"000001", 0, "F1", "NF10", "01", 2},
    {"*", 2, "F1", "NF10", "01", 1},
    {"*", 0, "", "NF20", "51", 2},        // above 50 the agent is ignored
    {"000003", 1, "OUTRO", "NF20", "51", 1},
    {"*", 0, "", "NF10", "50", 0},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(c.quantidade, FQtdSeriesDocumento(q, c.produto, "01", c.item, c.agente, c.documento, c.tipo))
      << c.produto.toStdString() << " " << c.agente.toStdString() << " " << c.tipo.toStdString();
    confereIntacta(q);
  }
  EXPECT_THROW(FQtdSeriesDocumento(q, "*", "01", 0, "F1", "NF10", "AB"), EConversao);
  confereIntacta(q);
}

TEST_F(ControleSeries, ListaDasSeriesDoDocumento)
{
  TConsulta q(conexao());
  preparaConsultaDoChamador(q);
  QStringList series, produtos;
  int quantidade = -1;
  PListaSeriesDocumento(q, series, produtos, false, quantidade, "F1", "NF10", "01", "01");
  EXPECT_EQ((QStringList{"S1", "S2", "S3"}), series);
  EXPECT_EQ((QStringList{"000001", "000001", "000002"}), produtos);
  EXPECT_EQ(3, quantidade);
  confereIntacta(q);

  produtos = QStringList{"000002"};
  PListaSeriesDocumento(q, series, produtos, false, quantidade, "F1", "NF10", "01", "01");
  EXPECT_EQ(QStringList{"S3"}, series);
  EXPECT_EQ(QStringList{"000002"}, produtos);
  EXPECT_EQ(1, quantidade);

  // Superseded movements are left out of the list; the count takes every row.
  produtos.clear();
  PListaSeriesDocumento(q, series, produtos, false, quantidade, "C9", "NF20", "51", "01");
  EXPECT_TRUE(series.isEmpty());
  EXPECT_EQ(1, quantidade);

  // A serial range: characters 18 to 25 the first number, 28 to 35 the last.
  executar("INSERT INTO CONTSER (NUMSERIE, CODPROD, CODEMPRESA, TIPOMOV, DOCUMENTO, CODIGOAGENTE, ULTIMOMOV, MOVATUAL) "
           "VALUES ('FAIXA            00000001  00000010', '000009', '01', '02', 'NF30', 'F1', 0, 'S')");
  produtos.clear();
  PListaSeriesDocumento(q, series, produtos, true, quantidade, "F1", "NF30", "02", "01");
  EXPECT_EQ(10, quantidade);
  EXPECT_EQ(QStringList{"FAIXA            00000001  00000010"}, series);
  PListaSeriesDocumento(q, series, produtos, false, quantidade, "F1", "NF30", "02", "01");
  EXPECT_EQ(1, quantidade);
  confereIntacta(q);

  EXPECT_THROW(PListaSeriesDocumento(q, series, produtos, false, quantidade, "F1", "NF30", "X", "01"), EConversao);
  confereIntacta(q);
}

// Late-payment interest and fine of receivables (business-day calendar with
// FERIADOS, grace days, partial payments) and the conversion of amounts
// between currencies through their quotations, on a real database.
#include "UBancoTeste.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UFuncoesBD.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/juros/UJurosAtraso.h"
#include "core/juros/UMoedas.h"
#include <cmath>

class JurosAtraso : public TesteComBanco {
protected:
  void SetUp() override
  {
    TesteComBanco::SetUp();
    ParamJurosAtual = RegParamJuros{};
    ParamJurosAtual.TaxaJuros = 3;
    ParamJurosAtual.JurosVmDolar = 2;
    ParamJurosAtual.TipoJuros = "S";
  }
  void TearDown() override
  {
    ParamJurosAtual = RegParamJuros{};
    TesteComBanco::TearDown();
  }
  TResultadoJuros calcula(const QDate& vencimento, const QDate& pagamento, const QString& situacao = "1")
  {
    TResultadoJuros r;
    PCalculaJurosAtraso(situacao, "01", "DP", r, conexao(), "000001", "DOC1", 1000, pagamento, vencimento);
    return r;
  }
  void pagamentoParcial(const QDate& dia, const QString& estornado, const QString& numOrd)
  {
    executar(QStringLiteral("INSERT INTO MOVIREC (CODEMPRESA, CODCLIENTE, TIPODOCTO, CODDOCTO, NUMORD, TIPOMOV, "
                            "DT_MOVIMENTO, ESTORNADO) VALUES ('01', '000001', 'DP', 'DOC1', '%1', '05', '%2', '%3')")
               .arg(numOrd, dia.toString("yyyy-MM-dd"), estornado));
  }
};

TEST_F(JurosAtraso, CalendarioDoLimiteCarenciaEFeriados)
{
  // 2024-06-01 is a Saturday.
  struct Caso {
    const char* descricao;
    QDate vencimento, pagamento;
    double carencia;
    int dias;
  };
  const Caso casos[] = {
    {"due on Saturday, paid Monday", {2024, 6, 1}, {2024, 6, 3}, 0, 0},
    {"due on Saturday, paid Tuesday: counted from the Saturday", {2024, 6, 1}, {2024, 6, 4}, 0, 3},
    {"paid on the due day", {2024, 6, 5}, {2024, 6, 5}, 0, 0},
    {"paid early", {2024, 6, 5}, {2024, 6, 1}, 0, 0},
    {"within two grace days", {2024, 6, 5}, {2024, 6, 7}, 2, 0},
    {"after the grace days: from the due date", {2024, 6, 5}, {2024, 6, 10}, 2, 5},
    {"grace ending on Saturday moves to Monday", {2024, 6, 5}, {2024, 6, 10}, 3, 0},
    {"grace ending on Saturday, paid Tuesday", {2024, 6, 5}, {2024, 6, 11}, 3, 6},
    {"fractional grace counts whole days", {2024, 6, 5}, {2024, 6, 7}, 2.9, 0},
    {"holiday on the due Friday: Monday is on time", {2024, 7, 12}, {2024, 7, 15}, 0, 0},
    {"holiday on the due Friday, paid Tuesday", {2024, 7, 12}, {2024, 7, 16}, 0, 4},
    {"grace ending on a holiday Friday", {2024, 7, 10}, {2024, 7, 15}, 2, 0},
    {"grace ending on a holiday Friday, paid Tuesday", {2024, 7, 10}, {2024, 7, 16}, 2, 6},
  };
  executar("INSERT INTO FERIADOS (DATA, DESCRICAO) VALUES ('12/07', 'FERIADO LOCAL')");
  for (const Caso& c : casos) {
    ParamJurosAtual.CarenciaJuros = c.carencia;
    const TResultadoJuros r = calcula(c.vencimento, c.pagamento);
    EXPECT_EQ(c.dias, r.Dias) << c.descricao;
    EXPECT_DOUBLE_EQ(3.0 / 30 / 100 * 1000 * c.dias, r.Juros) << c.descricao;
    EXPECT_DOUBLE_EQ(c.dias > 0 ? 20 : 0, r.Multa) << c.descricao;
  }
}

TEST_F(JurosAtraso, JurosSimplesECompostos)
{
  TResultadoJuros r = calcula({2024, 6, 3}, {2024, 6, 18});
  EXPECT_EQ(15, r.Dias);
  EXPECT_NEAR(15, r.Juros, 1e-9) << "simple interest for 15 days is half the monthly rate";
  ParamJurosAtual.TipoJuros = "C";
  r = calcula({2024, 6, 3}, {2024, 7, 3});
  EXPECT_EQ(30, r.Dias);
  EXPECT_NEAR(30, r.Juros, 1e-9) << "compound interest for 30 days is the monthly rate";
  r = calcula({2024, 6, 3}, {2024, 8, 2});
  EXPECT_NEAR(1000 * 1.03 * 1.03 - 1000, r.Juros, 1e-9);
  EXPECT_DOUBLE_EQ(20, r.Multa);

  ParamJurosAtual.TaxaJuros = 0;
  r = calcula({2024, 6, 3}, {2024, 7, 3});
  EXPECT_DOUBLE_EQ(0, r.Juros);
  EXPECT_DOUBLE_EQ(20, r.Multa) << "a fine without interest";
  ParamJurosAtual.JurosVmDolar = 0;
  r = calcula({2024, 6, 3}, {2024, 7, 3});
  EXPECT_EQ(0, r.Dias) << "nothing to compute";
  EXPECT_DOUBLE_EQ(0, r.Juros);
  EXPECT_DOUBLE_EQ(0, r.Multa);
}

TEST_F(JurosAtraso, DocumentoParcialmentePagoContaDoUltimoPagamento)
{
  ParamJurosAtual.TipoDiasJuros = "1";
  const QDate vencimento(2024, 6, 3), pagamento(2024, 6, 30);
  TResultadoJuros r = calcula(vencimento, pagamento, "3");
  EXPECT_EQ(0, r.Dias) << "no partial payment yet: no delay counted";
  EXPECT_DOUBLE_EQ(0, r.Multa);

  pagamentoParcial({2024, 6, 20}, "N", "000000000001");
  pagamentoParcial({2024, 6, 25}, "S", "000000000002"); // reversed: ignored
  r = calcula(vencimento, pagamento, "3");
  EXPECT_EQ(10, r.Dias);
  EXPECT_DOUBLE_EQ(3.0 / 30 / 100 * 1000 * 10, r.Juros);
  EXPECT_DOUBLE_EQ(20, r.Multa);

  r = calcula(vencimento, {2024, 6, 20}, "3");
  EXPECT_EQ(0, r.Dias) << "paid on the day of the last partial payment";

  ParamJurosAtual.TipoDiasJuros = "0";
  r = calcula(vencimento, pagamento, "3");
  EXPECT_EQ(27, r.Dias) << "without TipoDiasJuros 1 the days count from the due date";
  ParamJurosAtual.TipoDiasJuros = "1";
  r = calcula(vencimento, pagamento, "1");
  EXPECT_EQ(27, r.Dias) << "an open document counts from the due date";
}

TEST_F(JurosAtraso, PagamentoParcialAntesDoLimiteContaDoLimite)
{
  ParamJurosAtual.TipoDiasJuros = "1";
  ParamJurosAtual.CarenciaJuros = 5;
  // Due Monday 2024-06-03; limit Saturday 06-08 -> Monday 06-10.
  pagamentoParcial({2024, 6, 4}, "N", "000000000003");
  EXPECT_EQ(0, calcula({2024, 6, 3}, {2024, 6, 7}, "3").Dias) << "before the limit nothing is due";
  const TResultadoJuros r = calcula({2024, 6, 3}, {2024, 6, 20}, "3");
  EXPECT_EQ(10, r.Dias) << "from the limit date";
  EXPECT_DOUBLE_EQ(20, r.Multa);
}

TEST_F(JurosAtraso, ParametrosLidosDoParaRec)
{
  executar("UPDATE PARAREC SET TIPODIASJUROS = '1', TAXAJUROS = 4.5, CARENCIAJUROS = 3, JUROSVMDOLAR = 2.5, "
           "TIPOJUROS = 'C', USARDTMOV = 'S', SUGEREJUROS = 'N'");
  RegParamJuros p;
  PCarregaParamJuros(conexao(), p);
  EXPECT_EQ("1", p.TipoDiasJuros);
  EXPECT_DOUBLE_EQ(4.5, p.TaxaJuros);
  EXPECT_DOUBLE_EQ(3, p.CarenciaJuros);
  EXPECT_DOUBLE_EQ(2.5, p.JurosVmDolar);
  EXPECT_EQ("C", p.TipoJuros);
  EXPECT_EQ("S", p.UsarDtMov);
  EXPECT_EQ("N", p.SugereJuros);
  // The customer credit procedure reads PARAREC: it goes first.
  executar("DROP PROCEDURE PCREDITODISPONIVEL");
  executar("DROP TABLE PARAREC");
  EXPECT_TRUE(mensagemDe([&] { PCarregaParamJuros(conexao(), p); }).startsWith("Falha ao buscar PARAREC.\r"));
}

class Moedas : public TesteComBanco {
protected:
  void SetUp() override
  {
    TesteComBanco::SetUp();
    PLimpaVariaveisGlobais();
    for (const char* linha : {"'01', 'REAL', 'R$', ''", "'02', 'DOLAR', 'US$', 'M'", "'03', 'IENE', 'Y', 'D'",
                              "'04', 'SEMCOT', 'S', 'M'", "'06', 'NANICA', 'N', 'M'"})
      executar(QStringLiteral("INSERT INTO IDENMOE (CODMOEDA, DESCRICAO, SIMBOLO, MULTDIV) VALUES (") +
               QString::fromLatin1(linha) + ")");
    for (const char* linha : {"'02', '2024-01-10', 5.0", "'02', '2024-02-01 10:00:00', 5.5", "'03', '2024-01-01', 150",
                              "'05', '2024-01-01', 2", "'06', '2024-01-01', 0.00004"})
      executar(QStringLiteral("INSERT INTO VLMOEDA (CODMOEDA, DATACOTACAO, VALORCOTACAO) VALUES (") +
               QString::fromLatin1(linha) + ")");
  }
  void TearDown() override
  {
    PLimpaVariaveisGlobais();
    TConexoesPrograma::get()->desconectarTodas();
    TesteComBanco::TearDown();
  }
};

TEST_F(Moedas, CotacaoDaDataOuAnterior)
{
  struct Caso {
    QString moeda, data;
    double cotacao;
    QString erro;
  };
  const Caso casos[] = {
    {"02", "10/01/2024", 5.0, ""},
    {"02", "31/01/2024", 5.0, ""},
    {"02", "01/02/2024", 5.5, ""}, // a quotation registered during the day counts for that day
    {"02", "09/01/2024", 0, "A moeda 02 não possui cotação cadastrada até 09/01/2024."},
    {"04", "01/06/2024", 0, "A moeda 04 não possui cotação cadastrada até 01/06/2024."},
    {"06", "01/06/2024", 0, "A moeda 06 não possui cotação cadastrada até 01/06/2024."}, // rounds to 0
    {"02", "xx/01/2024", 0, "Data inválida para a cotação da moeda 02: \"xx/01/2024\"."},
  };
  for (const Caso& c : casos) {
    double cotacao = -1;
    const QString erro = mensagemDe([&] { cotacao = FCotacaoMoeda(c.moeda, c.data, conexao()); });
    if (c.erro.isEmpty()) {
      EXPECT_EQ("(nenhum erro)", erro) << c.moeda.toStdString() << " " << c.data.toStdString();
      EXPECT_DOUBLE_EQ(c.cotacao, cotacao) << c.moeda.toStdString() << " " << c.data.toStdString();
    } else {
      EXPECT_EQ(c.erro, erro);
    }
  }
  EXPECT_EQ("M", FMultDivMoeda("02", conexao()));
  EXPECT_EQ("D", FMultDivMoeda("03", conexao()));
  EXPECT_EQ("", FMultDivMoeda("05", conexao()));
}

TEST_F(Moedas, ConversaoEntreMoedas)
{
  struct Caso {
    QString origem, destino, data;
    double valor, esperado;
  };
  const Caso casos[] = {
    {"02", "01", "15/01/2024", 10, 50},     // M: multiplies into the local currency
    {"01", "02", "15/01/2024", 50, 10},
    {"03", "01", "15/01/2024", 300, 2},     // D: divides
    {"01", "03", "15/01/2024", 2, 300},
    {"02", "03", "15/01/2024", 10, 7500},   // through "01"
    {"03", "02", "15/01/2024", 7500, 10},
    {"05", "01", "15/01/2024", 10, 5},      // not registered: divides
    {"02", "02", "15/01/2024", 10, 10},
    {"", "02", "15/01/2024", 10, 10},
    {"04", "04", "", 10, 10},
  };
  for (const Caso& c : casos)
    EXPECT_DOUBLE_EQ(c.esperado, FConverteMoeda(c.origem, c.destino, c.data, c.valor, conexao()))
      << c.origem.toStdString() << "->" << c.destino.toStdString();

  EXPECT_EQ("A moeda 04 não possui cotação cadastrada até 15/01/2024.",
            mensagemDe([&] { FConverteMoeda("04", "01", "15/01/2024", 10, conexao()); }))
    << "a currency without quotation is refused, never converted at 1";
  EXPECT_EQ("A moeda 04 não possui cotação cadastrada até 15/01/2024.",
            mensagemDe([&] { FConverteMoeda("02", "04", "15/01/2024", 10, conexao()); }));

  // No date: the session's movement date; no connection: the classic windows' database.
  DataMovAtual = "05/02/2024";
  TConexoesPrograma::get()->configurar({caminhoBanco(), "SYSDBA", "masterkey"});
  EXPECT_DOUBLE_EQ(55, FConverteMoeda("02", "01", "", 10));
  EXPECT_DOUBLE_EQ(55, FConverteMoeda("02", "01", "  /  /    ", 10));
}

// The PIS/COFINS of an entry: the header base by the operation's switches,
// the model test, the header CST against its rate, the items' bases with
// their share of the header amounts, the list rebuilt from the saved items
// and the saved amounts recomputed inside the caller's transaction.
#include "UApoioCadastros.h"
#include "UFalhaEmCadaComando.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UTransacao.h"
#include "purchasing/entry/UPisCofinsEntMat.h"
#include "purchasing/fiscal/UClassPisCofinsValidacoes.h"
#include <gtest/gtest.h>
#include <cmath>

using namespace entmat;

namespace {

// Calls the PIS/COFINS calculation functions directly, without a window, and compares them with
// amounts worked out by hand. Before each test the fixture saves one operation, one entry and two
// items, and nota() describes that same entry in memory, so the saved row and nota() must keep the
// same key, total and freight. The header base, model and CST tests work from their arguments
// alone. The item base, recomputation and list tests read the saved rows, and reach their special
// cases by updating those rows between calls.
class PisCofinsEntrada : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    // Freight is the one switch set to 'S', so the item bases of the tests grow by a freight share
    // and nothing else until a test changes the operation.
    executar(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, ATIVO, TPOPERACAO, STNFNAODESTACA, "
                            "PISCOFINSINCIDEFRETE, PISCOFINSINCIDEENCARGOS, PISCOFINSINCIDEDESCONTOS, "
                            "PISCOFINSINCIDEIPI, PISCOFINSINCIDEICMSST) values ('001', 'COMPRA', 'S', '9', 'N', "
                            "'S', 'N', 'N', 'N', 'N')"));
    // The total of 440 is the goods of both items, 100 + 300, plus the freight of 40. Freight is
    // thus 10% of the goods, which gives the round shares of 10 and 30 used below.
    executar(QStringLiteral("insert into NFENTRCMAT (CODEMPRESA, CODFORNEC, NUMERONF, MODELO, TOTALNF, FRETENF) "
                            "values ('01', '000010', '000000123', '55', 440, 40)"));
    // The tax amounts are inserted as 0, so a non-zero amount read later can only come from the
    // recomputation or from an update made by the test.
    item("000012", 1, 100, 2, 8);
    item("000013", 3, 100, 2, 8);
  }
  void item(const char* codMat, double qtde, double preco, double aliqPis, double aliqCofins, double desc = 0)
  {
    // Each arg() replaces the lowest-numbered marker still left, so the chain has to follow %1 to
    // %6. That is the order of the columns, not of the parameters: desc is the last parameter but
    // fills %4, before the two rates.
    executar(QStringLiteral("insert into NFENTRIMAT (CODEMPRESA, NUMERONF, CODFORNEC, CODMAT, QUANTIDADE, PRECONF, "
                            "DESCVLR, CSTPIS, CSTCOFINS, ALIQPIS, ALIQCOFINS, VLRPIS, VLRCOFINS) values ('01', "
                            "'000000123', '000010', '%1', %2, %3, %4, '50', '50', %5, %6, 0, 0)")
               .arg(QLatin1String(codMat))
               .arg(qtde)
               .arg(preco)
               .arg(desc)
               .arg(aliqPis)
               .arg(aliqCofins));
  }
  TNotaPisCofins nota(TAbaPisCofins aba = TAbaPisCofins::Cabecalho) const
  {
    // The number and supplier are given unpadded, "123" and "10", while the rows hold '000000123'
    // and '000010'. The tests that find the items this way also prove that the functions pad the
    // key themselves.
    TNotaPisCofins n;
    n.filial = QStringLiteral("01");
    n.numeroNf = QStringLiteral("123");
    n.codFornec = QStringLiteral("10");
    n.codOper = QStringLiteral("001");
    n.totalNf = 440;
    n.freteNf = 40;
    n.aba = aba;
    return n;
  }
  double vlr(const char* coluna, const char* codMat)
  {
    // The material alone selects the row, which is enough while the fixture has a single entry. A
    // row that is not found also reads as 0, so an expected 0 does not prove that the row exists.
    return valor(QStringLiteral("select %1 from NFENTRIMAT where CODMAT = '%2'")
                   .arg(QLatin1String(coluna), QLatin1String(codMat)))
      .toDouble();
  }
};

TEST_F(PisCofinsEntrada, BaseDoCabecalhoPelosInterruptores)
{
  // The base starts from the total. A switch at "N" takes its amount out, except for discounts,
  // where "N" adds both discounts back. With all five at "N": 1000 - 10 - 20 - 30 - 40 + 50 + 100
  // = 1050.
  TNotaPisCofins n;
  n.totalNf = 1000;
  n.freteNf = 10;
  n.encargos = 20;
  n.totalIpi = 30;
  n.icmSubstit = 40;
  n.descVlrNf = 50;
  n.descPerc = 10;
  struct Caso {
    const char *frete, *encargos, *descontos, *ipi, *icmsSt;
    double base;
  } casos[] = {
    {"S", "S", "S", "S", "S", 1000},
    {"", "", "", "", "", 1000}, // empty counts as entering
    {"N", "S", "S", "S", "S", 990},
    {"S", "N", "S", "S", "S", 980},
    {"S", "S", "S", "N", "S", 970},
    {"S", "S", "S", "S", "N", 960},
    {"S", "S", "N", "S", "S", 1150}, // 1000 + 50 + 10% of 1000
    {"N", "N", "N", "N", "N", 1050},
  };
  for (const auto& c : casos) {
    TOperacaoPisCofins op;
    op.incideFrete = QLatin1String(c.frete);
    op.incideEncargos = QLatin1String(c.encargos);
    op.incideDescontos = QLatin1String(c.descontos);
    op.incideIpi = QLatin1String(c.ipi);
    op.incideIcmsSt = QLatin1String(c.icmsSt);
    EXPECT_DOUBLE_EQ(FBasePisCofinsCab(n, op), c.base) << c.frete << c.encargos << c.descontos << c.ipi << c.icmsSt;
  }
}

TEST_F(PisCofinsEntrada, ModelosQueMultiplicamBasePelaAliquota)
{
  // Model "06" depends on the regime: "R" multiplies and also opens the base, while "P" or an
  // empty regime does neither. Model "57" shows that the two answers are independent, since it
  // multiplies but keeps the base closed. An empty model gives false for both.
  struct Caso {
    const char* modelo;
    const char* regime;
    bool baseVezesAliquota;
    bool abreBase;
  } casos[] = {{"08", "", true, false}, {"8B", "", true, false}, {"09", "", true, false}, {"10", "", true, false},
               {"11", "", true, false}, {"26", "", true, false}, {"57", "S", true, false}, {"06", "R", true, true},
               {"06", "P", false, false}, {"06", "", false, false}, {"55", "R", false, false}, {"", "R", false, false}};
  for (const auto& c : casos) {
    EXPECT_EQ(FModeloBaseVezesAliquota(QLatin1String(c.modelo), QLatin1String(c.regime)), c.baseVezesAliquota)
      << c.modelo << c.regime;
    EXPECT_EQ(FModeloAbreBase(QLatin1String(c.modelo), QLatin1String(c.regime)), c.abreBase) << c.modelo << c.regime;
  }
}

TEST_F(PisCofinsEntrada, CstDoCabecalhoContraAliquota)
{
  // The line breaks inside these texts are part of the comparison.
  const QString saida = QString::fromUtf8("O código CST informado para PIS é para operações de saída.");
  const QString invalido = QString::fromUtf8("Código inválido de CST informado para PIS.");
  const QString zerada = QString::fromUtf8("O código CST informado para PIS gera crédito, \r\nmas está com a alíquota zerada!");
  const QString maior =
    QString::fromUtf8("O código CST informado para PIS não gera crédito\r\nmas está com a alíquota maior que zero!");
  // Codes below 50, empty or not numeric are reported as exit codes whatever the rate. The gaps 57
  // to 59, 68, 69, 76 and 97 are invalid even with a rate that would otherwise fit. In the rest,
  // 50 to 56 and 60 to 67 need a rate above zero, 70 to 75 and 99 need zero, and 98 accepts both.
  // An empty expected text means the pair is accepted.
  struct Caso {
    const char* cst;
    double aliq;
    QString mensagem;
  } casos[] = {{"05", 1.65, saida}, {"49", 0, saida},      {"", 0, saida},        {"XX", 0, saida},
               {"50", 0, zerada},   {"50", 1.65, {}},      {"56", 1, {}},         {"60", 0, zerada},
               {"67", 2, {}},       {"57", 1, invalido},   {"58", 1, invalido},   {"59", 0, invalido},
               {"68", 1, invalido}, {"69", 1, invalido},   {"76", 0, invalido},   {"97", 0, invalido},
               {"98", 1.65, {}},    {"98", 0, {}},         {"70", 0, {}},         {"75", 0, {}},
               {"99", 0, {}},       {"99", 1.65, maior},   {"73", 0.01, maior}};
  for (const auto& c : casos)
    EXPECT_EQ(FMensagemCstAliquota(QStringLiteral("PIS"), QLatin1String(c.cst), c.aliq), c.mensagem) << c.cst;
  EXPECT_EQ(FMensagemCstAliquota(QStringLiteral("COFINS"), QStringLiteral("58"), 0),
            QString::fromUtf8("Código inválido de CST informado para COFINS."));
}

TEST_F(PisCofinsEntrada, BaseDosItensComRateioDoFrete)
{
  // Items of 100 and 300 with freight 40: bases 110 and 330 from the header tab.
  const TOperacaoPisCofins op = FLeOperacaoPisCofins(conexao(), QStringLiteral("001"));
  ASSERT_TRUE(op.existe);
  // The sharing total is quantity times price over the saved items, 1 x 100 + 3 x 100. In the
  // calls below the first amount weighs the freight share and the last two arguments give the
  // goods value, so the second item gets 3 x 100 + 40 x 300 / 400 = 330.
  EXPECT_DOUBLE_EQ(FTotalRateioItens(conexao(), nota()), 400);
  EXPECT_DOUBLE_EQ(FBasePisCofinsItem(conexao(), nota(), op, 100, 0, 100, 1), 110);
  EXPECT_DOUBLE_EQ(FBasePisCofinsItem(conexao(), nota(), op, 300, 0, 100, 3), 330);
  // The shares alone, as the list's base share.
  EXPECT_DOUBLE_EQ(FBasePisCofinsItem(conexao(), nota(), op, 300, 0, 0, 0), 30);
  // On the Livros Fiscais tab no item counts: every base is 0.
  EXPECT_DOUBLE_EQ(FTotalRateioItens(conexao(), nota(TAbaPisCofins::Outra)), 0);
  // A sharing total of 0 gives a base of 0 even though a price and a quantity are passed, so the
  // share is never divided by zero.
  EXPECT_DOUBLE_EQ(FBasePisCofinsItem(conexao(), nota(TAbaPisCofins::Outra), op, 100, 0, 100, 1), 0);
  // On the items tab the typed item replaces its saved row.
  TNotaPisCofins itens = nota(TAbaPisCofins::Itens);
  // The first price repeats the saved value, 2 x 50 = 100, and leaves the total at 400. At 150 the
  // typed item is worth 300 and the total is 300 + 300 = 600; counting the saved row as well would
  // give 700.
  itens.codMat = QStringLiteral("000012");
  itens.quantidade = 2;
  itens.precoNf = 50;
  EXPECT_DOUBLE_EQ(FTotalRateioItens(conexao(), itens), 400);
  itens.precoNf = 150;
  EXPECT_DOUBLE_EQ(FTotalRateioItens(conexao(), itens), 600);
  // An empty freight switch takes no freight share.
  executar(QStringLiteral("update CDOPERC set PISCOFINSINCIDEFRETE = NULL"));
  // The switches are a copy taken when the operation is read, so it has to be read again after the
  // update. The empty switch then has opposite effects: the item gets no freight, as with "N", but
  // the header keeps the freight in its 440, as with "S".
  const TOperacaoPisCofins vazio = FLeOperacaoPisCofins(conexao(), QStringLiteral("001"));
  EXPECT_DOUBLE_EQ(FBasePisCofinsItem(conexao(), nota(), vazio, 100, 0, 100, 1), 100);
  EXPECT_DOUBLE_EQ(FBasePisCofinsCab(nota(), vazio), 440);
}

TEST_F(PisCofinsEntrada, RecalculoGravaOsItensNaTransacaoDoChamador)
{
  TConexaoBanco* db = TConexoesPrograma::get()->DbOrvalis();
  {
    TTransacao t(db);
    PRecalculaPisCofinsItens(db, nota());
    t.confirmar();
  }
  EXPECT_DOUBLE_EQ(vlr("VLRPIS", "000012"), 2.2); // 110 x 2%
  EXPECT_DOUBLE_EQ(vlr("VLRCOFINS", "000012"), 8.8);
  EXPECT_DOUBLE_EQ(vlr("VLRPIS", "000013"), 6.6); // 330 x 2%
  EXPECT_DOUBLE_EQ(vlr("VLRCOFINS", "000013"), 26.4);

  // A failure after the recomputation undoes it with the rest of the caller's work.
  executar(QStringLiteral("update NFENTRIMAT set VLRPIS = 0, VLRCOFINS = 0"));
  {
    // The routine must leave the commit to its caller. Had it committed by itself, the amount read
    // after cancelar() would be 6.6 instead of the 0 just written.
    TTransacao t(db);
    PRecalculaPisCofinsItens(db, nota());
    t.cancelar();
  }
  EXPECT_DOUBLE_EQ(vlr("VLRPIS", "000013"), 0);

  // Each statement failed in turn leaves every item as before.
  teste::verificaFalhaEmCadaComando(conexao(), {QStringLiteral("NFENTRIMAT")}, [&] {
    // The transaction is opened inside the lambda so that each run starts and ends its own, and a
    // failed run leaves nothing pending for the next. The amounts start at 0 here, so the 6.6 read
    // afterwards shows that a run without failure was committed.
    TTransacao t(db);
    PRecalculaPisCofinsItens(db, nota());
    t.confirmar();
  });
  EXPECT_DOUBLE_EQ(vlr("VLRPIS", "000013"), 6.6);
}

TEST_F(PisCofinsEntrada, ListaRecarregadaDosItensGravados)
{
  // These amounts deliberately disagree with the rates, since 110 x 2% would be 2.2. Totals of 3
  // and 14 therefore prove that the list takes the saved amounts as they are.
  executar(QStringLiteral("update NFENTRIMAT set VLRPIS = 1.5, VLRCOFINS = 7"));
  TClassPisCofinsValidacoes lista;
  // This item is not in the entry, so a count of 2 after the load shows that the list is emptied
  // before it is filled.
  lista.PAdicionaItem(conexao(), QStringLiteral("999999"), {}, {}, 0, 0, 0, 0, 0, 0, 0);
  PCarregaPisCofinsItens(conexao(), nota(), lista);
  ASSERT_EQ(lista.Itens().Count(), 2);
  const TClassPisCofins* b = lista.FLocalizaItem(QStringLiteral("000013"));
  ASSERT_TRUE(b);
  EXPECT_DOUBLE_EQ(b->ValorBase, 300);
  EXPECT_DOUBLE_EQ(b->BaseAdicional(), 30);
  EXPECT_DOUBLE_EQ(b->FBaseCalculo(), 330);
  EXPECT_DOUBLE_EQ(lista.FTotalPis(), 3);
  EXPECT_DOUBLE_EQ(lista.FTotalCofins(), 14);

  // A material whose quantity is 0 under a header discount takes no share of it.
  executar(QStringLiteral("update CDOPERC set PISCOFINSINCIDEDESCONTOS = 'S'"));
  // nota() carries no discount, so the 20 has to reach the calculation from the saved entry row.
  executar(QStringLiteral("update NFENTRCMAT set DESCVLRNF = 20, DESCPERC = 0, DESCONTOABATEICMS = 'S'"));
  executar(QStringLiteral("update NFENTRIMAT set QUANTIDADE = 0 where CODMAT = '000012'"));
  PCarregaPisCofinsItens(conexao(), nota(), lista);
  // The list is rebuilt by each load, so both items are looked up again here and the earlier
  // pointer is not reused.
  const TClassPisCofins* a = lista.FLocalizaItem(QStringLiteral("000012"));
  ASSERT_TRUE(a);
  EXPECT_DOUBLE_EQ(a->ValorBase, 0);
  EXPECT_TRUE(std::isfinite(a->FBaseCalculo()));
  // The other material: its share 300 / (440 - 40 + 20) of the discount of 20.
  b = lista.FLocalizaItem(QStringLiteral("000013"));
  // The share is taken over the entry's goods before discount, 420, and not over the 300 still
  // left in the items: 300 - 14.2857 = 285.7143. The result is not an exact decimal, hence the
  // tolerance.
  EXPECT_NEAR(b->ValorBase, 300 - 20 * 300.0 / 420.0, 1e-9);
}

} // namespace

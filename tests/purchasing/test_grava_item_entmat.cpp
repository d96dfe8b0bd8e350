// The items of an entry of materials: the checks and calculations of an item,
// the cost formula, and the save of an item (row, MATNCAD, last entries,
// stock movement with its average price, consignment, lots, audit and
// integration) as one transaction, under failure and with two workstations.
#include "UTesteMateriais.h"
#include "UFalhaEmCadaComando.h"
#include "UInvariantesMateriais.h"
#include "ULinhasLegiveis.h"
#include "UOutraEstacao.h"
#include "URoteiroMensagens.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "purchasing/entry/UCalculosItemEntMat.h"
#include "purchasing/entry/UGravaItemEntMat.h"
#include "purchasing/entry/UPrecoCustoItemEntMat.h"
#include "purchasing/lotes/UFDmLotes.h"
#include <atomic>
#include <thread>

using namespace entmat;

namespace {

// ---- calculations without the database ----

TEST(CalculosItemEntMat, IcmsProprioEConversao)
{
  // Argument order is type, quantity, unit price, unit discount, IPI rate, ICMS rate and base
  // percentage. Type "2" taxes the goods alone: 10 x (5 - 1) = 40, and 18 % of it is 7.2.
  EXPECT_NEAR(FTotICM("2", 10, 5, 1, 10, 18, 100), 7.2, 1e-9);
  // Type "1" adds the IPI to the base: 40 x 1.10 = 44, and 18 % of it is 7.92. The next check
  // shows that a type outside the known codes is calculated in the same way.
  EXPECT_NEAR(FTotICM("1", 10, 5, 1, 10, 18, 100), 7.92, 1e-9);
  EXPECT_NEAR(FTotICM("X", 10, 5, 1, 10, 18, 100), 7.92, 1e-9);
  // Margin 40 %, state rate 18 %: 1.4 x 40 x 0.18 - 7.2.
  EXPECT_NEAR(FSubsTrib("2", 10, 5, 1, 10, 0, 18, 100, 40, 18), 1.4 * 40 * 0.18 - 7.2, 1e-9);
  // Type "3" mixes the two bases: the margin goes over the goods with IPI (44), while the ICMS
  // taken off is still that of the goods alone (7.2). That gives 11.088 - 7.2 = 3.888, against
  // 10.08 - 7.2 = 2.88 for type "2".
  EXPECT_NEAR(FSubsTrib("3", 10, 5, 1, 10, 0, 18, 100, 40, 18), 1.4 * 44 * 0.18 - 7.2, 1e-9);

  // A conversion case: entry and output units, the factor, "M" to multiply or "D" to divide, the
  // values typed, the values expected and whether the factor is reported as zero. The three values
  // are quantity, unit price and unit discount.
  struct Caso {
    const char *ent, *sai;
    double fator;
    const char* md;
    TUnidadesItem digitado, esperado;
    bool zerado;
  };
  // Price and discount move opposite to the quantity, so the item's total stays the same. With "M"
  // and 12, 2 boxes at 24 become 24 units at 2, and the discount 1.2 becomes 0.1. With "D" and 10,
  // 100 at 1 become 10 at 10. A factor of 0 returns the typed values and raises the flag; equal
  // units ignore the factor and leave the flag down.
  const Caso casos[] = {
    {"CX", "UN", 12, "M", {2, 24, 1.2}, {24, 2, 0.1}, false},
    {"CX", "UN", 10, "D", {100, 1, 0}, {10, 10, 0}, false},
    {"CX", "UN", 0, "M", {2, 24, 1.2}, {2, 24, 1.2}, true},
    {"UN", "UN", 12, "M", {2, 24, 1.2}, {2, 24, 1.2}, false},
  };
  for (const Caso& c : casos) {
    // Starts as the opposite of what is expected, so the case passes only if the call writes the
    // flag, both when it is raised and when it is cleared.
    bool zerado = !c.zerado;
    const TUnidadesItem r = FConverteUnidades(c.digitado, c.ent, c.sai, c.fator, c.md, &zerado);
    EXPECT_NEAR(r.quantidade, c.esperado.quantidade, 1e-9) << c.md << c.fator;
    EXPECT_NEAR(r.preco, c.esperado.preco, 1e-9) << c.md << c.fator;
    EXPECT_NEAR(r.desconto, c.esperado.desconto, 1e-9) << c.md << c.fator;
    EXPECT_EQ(zerado, c.zerado);
  }
}

TEST(CalculosItemEntMat, ToleranciasEConferencias)
{
  const QString maior = QString::fromUtf8("Quantidade da NF está maior que a quantidade da OC e\rultrapassou o "
                                          "percentual de tolerância aceito!");
  const QString menor = QString::fromUtf8("Quantidade da NF está menor que a quantidade da OC e\rultrapassou o "
                                          "percentual de tolerância aceito!");
  struct Q {
    double entregue, tolerancia;
    QString esperado;
  };
  // Both limits are inclusive: with 100 ordered and 10 % tolerated, 90 and 110 pass, while 89.99
  // and 110.01 are refused. A tolerance of 0 switches the check off, which is why 150 and 10 pass.
  for (const Q& q : {Q{110, 10, {}}, Q{110.01, 10, maior}, Q{90, 10, {}}, Q{89.99, 10, menor}, Q{150, 0, {}},
                     Q{10, 0, {}}})
    EXPECT_EQ(FConfereQuantidadeOc(q.entregue, 100, q.tolerancia), q.esperado) << q.entregue << " " << q.tolerancia;
  // The price is limited upwards alone: 5 % over 10 allows exactly 10.50, and a price as low as
  // 0.01 raises nothing.
  for (double p : {10.50, 9.00, 0.01}) EXPECT_EQ(FConferePrecoOc(p, 10, 5), QString()) << p;
  EXPECT_TRUE(FConferePrecoOc(10.51, 10, 5).startsWith(QString::fromUtf8("Atenção o valor do preço unitário")));
  // As with the quantity, a tolerance of 0 means no check, even for a price of 99 against 10.
  EXPECT_EQ(FConferePrecoOc(99, 10, 0), QString());

  // The percentage limits are inclusive: 100 is accepted for the ICMS base and for the IPI and
  // ICMS rates, and the smallest excess over it is refused for the base.
  EXPECT_EQ(FConfereBaseIcm(100), QString());
  EXPECT_EQ(FConfereBaseIcm(100.000001), QStringLiteral("Base ICM deve ser menor que 100!"));
  EXPECT_EQ(FConfereAliqIpi(100), QString());
  EXPECT_EQ(FConfereAliqIcm(100), QString());
  EXPECT_EQ(FConfereAliqIcm(-1), QString::fromUtf8("Aliq. Icm não pode ser menor que zero!"));
  // The discount has to stay strictly below the unit price: 5 on 5 is refused and 4.99 passes.
  EXPECT_EQ(FConfereDesconto(5, 5), QString::fromUtf8("Desconto deve ser menor que o valor unitário!"));
  EXPECT_EQ(FConfereDesconto(4.99, 5), QString());
  EXPECT_EQ(FConfereQuantidade(0), QStringLiteral("Quantidade deve ser maior que zero!"));
  EXPECT_EQ(FConfereTipoFisc("4"), QString::fromUtf8("Código não cadastrado!"));
  EXPECT_EQ(FConfereTipoFisc("3"), QString());
  // The lots typed have to add up to the item's quantity: 4 + 6 matches 10, while 4 + 5 leaves one
  // unit without a lot and is refused.
  EXPECT_EQ(FConfereLotes(4 + 6, 10), QString());
  EXPECT_FALSE(FConfereLotes(4 + 5, 10).isEmpty());
}

// ---- the save ----

class GravaItemEntMat : public TesteMateriais {
protected:
  // The base class goes first because the inserts need its database. Operation 001 is a plain
  // entry, 002 receives consignment and 003 returns it; all of them move stock. Material 000001
  // carries a weight, 000002 is bought in CX and issued in UN at 12 to 1, and 000003 is controlled
  // by lot. The supplier is linked to customer 00000077, the agent under which the consignments to
  // be returned are stored.
  void SetUp() override
  {
    TesteMateriais::SetUp();
    m_roteiro = TRoteiroMensagens::instalar();
    IntegracaoAtiva = false;
    executar("INSERT INTO CDOPERC (CODOPER, STNFNAODESTACA, ATUALEST, ENTCONSIG, DEVCONSIG) VALUES ('001', 'N', 'S', 'N', 'N')");
    executar("INSERT INTO CDOPERC (CODOPER, STNFNAODESTACA, ATUALEST, ENTCONSIG, DEVCONSIG) VALUES ('002', 'N', 'S', 'S', 'N')");
    executar("INSERT INTO CDOPERC (CODOPER, STNFNAODESTACA, ATUALEST, ENTCONSIG, DEVCONSIG) VALUES ('003', 'N', 'S', 'N', 'S')");
    executar("INSERT INTO FORNECE (CODFORNEC, ESTADO, CODCLIENTE) VALUES ('000007', 'SP', '00000077')");
    executar("INSERT INTO MATERIAIS (CODMAT, DESCRICAO, UNIDADEENT, UNIDADESAIDA, PESO) VALUES ('000001', 'PARAFUSO', 'UN', 'UN', 2)");
    executar("INSERT INTO MATERIAIS (CODMAT, DESCRICAO, UNIDADEENT, UNIDADESAIDA, FATORCONVERSAO, MULTDIVIDE)"
             " VALUES ('000002', 'PORCA', 'CX', 'UN', 12, 'M')");
    executar("INSERT INTO MATERIAIS (CODMAT, DESCRICAO, UNIDADEENT, UNIDADESAIDA, CONTROLELOTE) VALUES ('000003', 'ARRUELA', 'UN', 'UN', 'S')");
    executar("UPDATE PARAMAT SET FORMULAPC = 'MF_PRECONF'");
    cabecalho("NF1", "001");
  }
  // Runs after each test of this fixture, so the invariants of the material tables are checked on
  // whatever state the test left. An open transaction is cancelled before that check,
  // IntegracaoAtiva is put back because it is a global, and the lots module, built on db(), is
  // released before the base class tears down.
  void TearDown() override
  {
    if (db()->emTransacao()) db()->cancelar();
    for (const teste::TViolacao& v : teste::violacoesMateriais(conexao())) ADD_FAILURE() << v.texto().toStdString();
    IntegracaoAtiva = false;
    m_lotes.reset();
    TesteMateriais::TearDown();
  }
  // Adds an entry header for company 01 and supplier 000007, the key that grava() uses. The header
  // must exist before its items are saved. NOP holds a pair of codes, and the items of these
  // entries take the first one, 1102.
  void cabecalho(const QString& numero, const QString& oper, const QString& data = QStringLiteral("2024-05-02"))
  {
    executar(QStringLiteral("INSERT INTO NFENTRCMAT (CODEMPRESA, NUMERONF, CODFORNEC, DT_ENTRADA, CODOPER, NOP, TOTALNF)"
                            " VALUES ('01', '%1', '000007', '%2', '%3', '1102/2102', 0)")
               .arg(numero, data, oper));
  }
  // An item with the least a save needs. Price and discount are per entry unit, and the fields not
  // set here keep the defaults of TItemEntMat.
  static TItemEntMat item(const QString& mat, double qtd, double preco, double desc = 0)
  {
    TItemEntMat i;
    i.CodMat = mat;
    i.Quantidade = qtd;
    i.PrecoNf = preco;
    i.DescVlr = desc;
    i.TipoFisc = QStringLiteral("1");
    return i;
  }
  // Builds a new save object for each call, so nothing is carried from one save to the next except
  // the database and the typed lots. m_lotes is null until a test first calls lotes(), so the
  // other tests save without a lots module.
  void grava(const QString& opcao, const TItemEntMat& i, const QString& numero = QStringLiteral("NF1"))
  {
    TGravaItemEntMatBO bo(db(), m_lotes.get());
    bo.PGravaItem(opcao, {"01", numero, "000007"}, i);
  }
  // Saves and returns the text of the refusal, or "(gravou)" when the save went through. When
  // informado() is true the text is read from the last box shown; otherwise the exception carries
  // it. Other exception types are not caught and fail the test.
  QString falha(const QString& opcao, const TItemEntMat& i, const QString& numero = QStringLiteral("NF1"))
  {
    try {
      grava(opcao, i, numero);
    } catch (const EGravaItemEntMat& e) {
      return e.informado() ? m_roteiro->ultimoTexto() : e.mensagem();
    }
    return QStringLiteral("(gravou)");
  }
  // Stock and average price as "10.00|5.00". A material with no row for the company gives "(sem
  // linha)", which keeps it apart from one whose stock is zero.
  QString saldo(const QString& mat = QStringLiteral("000001"))
  {
    const QStringList l = teste::linhasLegiveis(
      conexao(), "SELECT ESTOQUE, PRECOMEDIO FROM COMPMATERIAL WHERE CODEMPRESA = '01' AND CODMAT = '" + mat + "'");
    return l.isEmpty() ? QStringLiteral("(sem linha)") : l.first();
  }
  // The stock movements of a material, oldest first: date, document, quantity, cost and entry
  // price. Quantity and cost are in the output unit and the entry price in the entry unit, so 2
  // boxes of 12 at 24 read as 24.00|2.00|24.00.
  QStringList movimentos(const QString& mat = QStringLiteral("000001"))
  {
    return teste::linhasLegiveis(conexao(), "SELECT DT_MOVIMENTO, DOCUMENTO, QUANTIDADE, PRECOCUSTO, PRECOENTRADA"
                                            " FROM MVGERALMAT WHERE CODMAT = '" + mat + "' ORDER BY DT_MOVIMENTO, SEQUENCIA");
  }
  // Creates the lots module on first use. From then on grava() passes it to the save as well.
  TFDmLotes& lotes()
  {
    if (!m_lotes) m_lotes = std::make_unique<TFDmLotes>(db());
    return *m_lotes;
  }
  // Adds a lot to the in-memory table that stands for what the user typed. The table is opened
  // only when it is closed, so successive calls accumulate; a test that wants a new set calls
  // limpa() first. Material 000003 and document NF1 are fixed here.
  void loteDigitado(const QString& lote, double qtd, const QString& fornec = QStringLiteral("000007"))
  {
    TDadosMemoria& t = lotes().MvLotesMatTmp();
    if (!t.Active()) lotes().abreMvLotesMatTmp();
    t.adiciona({{"CODEMPRESA", "01"}, {"TIPOMOV", "01"}, {"DOCUMENTO", "NF1"}, {"CODMAT", "000003"}, {"CODLOTE", lote},
                {"QUANTIDADE", qtd}, {"CODFORNEC", fornec}, {"DOCTOORIG", "NF1"},
                {"DT_VALIDADE", QDateTime(QDate(2025, 6, 30), QTime())}});
  }
  // The other workstation includes 10 of material 000001 at 5.00 in NF1 and
  // holds its transaction; this one includes the item given and waits on the
  // material's row (the update of its last entries) until the other commits.
  // What this one's save answered.
  QString concorrente(const QString& numero, const TItemEntMat& i)
  {
    // The test's own connection plays the other workstation, and db() the one that waits. Its
    // transaction stays open after this save, which is what keeps the material's row locked.
    TConexaoBanco* outra = conexao();
    outra->iniciarTransacao();
    {
      TGravaItemEntMatBO bo(outra);
      bo.PGravaItem("I", {"01", "NF1", "000007"}, item("000001", 10, 5));
    }
    std::atomic<bool> viu{false};
    // The helper thread has to be running before the save below, because that save blocks this
    // thread until the other transaction is committed.
    std::thread libera(
      [&] { teste::confirmaQuandoEsperar(caminhoBanco(), "UPDATE MATERIAIS", outra, viu); });
    const QString r = falha("I", i, numero);
    // Joined before the flag is read and before the caller queries through the same connection.
    // The flag proves that the save did wait; without it, a run in which the two never met would
    // pass as well.
    libera.join();
    EXPECT_TRUE(viu);
    return r;
  }
  // The tables compared before and after a save that must write nothing. A table the save starts
  // to write has to be added here, or a partial write to it would go unnoticed.
  static const QStringList& tabelas()
  {
    static const QStringList t = {"NFENTRIMAT", "MATNCAD",  "MATERIAIS", "MVGERALMAT", "COMPMATERIAL", "MERCCON",
                                  "ESPECON",    "MOVLOG",   "MVINTEG",   "MVLOTESMAT", "LOTESMAT"};
    return t;
  }

  std::shared_ptr<TRoteiroMensagens> m_roteiro;
  // Null until lotes() is called; grava() hands over that null as it is.
  std::unique_ptr<TFDmLotes> m_lotes;
};

TEST_F(GravaItemEntMat, InclusaoConverteUnidadesEMoveEstoque)
{
  // The code is typed as "2" and stored as 000002. The 2 boxes at 24.00 less 1.20 become 24 units
  // at 2.00 less 0.10, and the row keeps both sets of values.
  TItemEntMat i = item("2", 2, 24, 1.2);
  i.AliqIpi = 5;
  i.CstPis = "50";
  i.AliqPis = 1.65;
  grava("I", i);
  EXPECT_EQ(teste::linhasLegiveis(conexao(), "SELECT NUMERONF, CODMAT, QUANTIDADE, QTDUNIDSAIDA, PRECONF, PRECOUNIDSAIDA,"
                                             " DESCVLR, DESCVLRUNIDSAIDA, CFOP, CSTPIS, ALIQPIS FROM NFENTRIMAT"),
            QStringList{"NF1|000002|2.00|24.00|24.00|2.00|1.20|0.10|1102|50|1.65"});
  // Cost MF_PRECONF: the unit price in the output unit.
  EXPECT_EQ(movimentos("000002"), QStringList{"02/05/2024|NF1|24.00|2.00|24.00"});
  EXPECT_EQ(saldo("000002"), "24.00|2.00");
  // The last-entry columns of the material keep the entry unit, 2 at 24.00, unlike the movement
  // above, which is in the output unit.
  EXPECT_EQ(teste::linhasLegiveis(conexao(), "SELECT DATA_ULT_ENT1, QUANT_ULT_ENT1, PR_ULT_ENT1, FORNEC_ULT_ENT1"
                                             " FROM MATERIAIS WHERE CODMAT = '000002'"),
            QStringList{"02/05/2024|2.00|24.00|000007"});
  // The refusals that depend on stored rows: including an item twice, altering one that was not
  // included, a material that is not registered, and an entry without a header.
  EXPECT_EQ(falha("I", i), QString::fromUtf8(kMsgItemJaCadastrado));
  EXPECT_EQ(falha("A", item("000001", 1, 1)), QString::fromUtf8("Materiais não cadastrado para este cabeçalho!"));
  EXPECT_EQ(falha("I", item("000099", 1, 1)), QString::fromUtf8("Código não cadastrado!"));
  EXPECT_EQ(falha("I", item("000001", 1, 1), "NF9"), QStringLiteral("Informar primeiro os dados da 1a. ficha!"));

  // A factor of 0 warns and keeps the typed values.
  executar("UPDATE MATERIAIS SET FATORCONVERSAO = 0 WHERE CODMAT = '000002'");
  grava("A", item("000002", 3, 24));
  EXPECT_TRUE(m_roteiro->ultimoTexto().contains("ZERADO"));
  EXPECT_EQ(valor("SELECT QTDUNIDSAIDA FROM NFENTRIMAT").toDouble(), 3.0);
  EXPECT_EQ(movimentos("000002"), QStringList{"02/05/2024|NF1|3.00|24.00|24.00"});
  // The item deleted is converted as well: the same warning, once.
  const int caixas = m_roteiro->caixas().size();
  grava("E", item("000002", 3, 24));
  ASSERT_EQ(m_roteiro->caixas().size(), caixas + 1);
  EXPECT_EQ(m_roteiro->ultimoTexto(), QString::fromUtf8(kAvisoFatorZerado));
  // Deleting the item takes its movement away instead of adding one in the opposite direction.
  EXPECT_EQ(movimentos("000002"), QStringList{});
}

TEST_F(GravaItemEntMat, MaterialSemCadastroNaoMoveEstoque)
{
  // A code that starts with a letter goes through without a row in MATERIAIS, while the numeric
  // 000099 is refused. The description typed then goes to MATNCAD in capitals, keyed by the
  // supplier and the invoice.
  TItemEntMat i = item("M00001", 3, 10);
  i.Descricao = QStringLiteral("cabo especial");
  grava("I", i);
  EXPECT_EQ(teste::linhasLegiveis(conexao(), "SELECT CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODMAT, CODGRADE,"
                                             " TIPOMOV, DESCRICAO FROM MATNCAD"),
            QStringList{"01|F|000007|NF1|M00001|0000|01|CABO ESPECIAL"});
  // Without a registered material there is no stock to follow, so the item row is saved and no
  // movement is made.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM MVGERALMAT").toInt(), 0);
  i.Descricao = QStringLiteral("cabo");
  grava("A", i);
  EXPECT_EQ(valor("SELECT DESCRICAO FROM MATNCAD").toString(), "CABO");
  grava("E", i);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM NFENTRIMAT").toInt(), 0);
}

TEST_F(GravaItemEntMat, AlteracaoTrocaDataEQuantidade)
{
  grava("I", item("000001", 10, 5));
  // An alteration replaces the item's movement: 10 changed to 12 leaves one row of 12, not a
  // second row of 2 or of 12.
  grava("A", item("000001", 12, 5));
  EXPECT_EQ(movimentos(), QStringList{"02/05/2024|NF1|12.00|5.00|5.00"});
  // The header's date changes after the movement was stored under the old one. The next alteration
  // has to find that older movement and move it to the new date, or two rows would remain.
  executar("UPDATE NFENTRCMAT SET DT_ENTRADA = '2024-05-09'");
  grava("A", item("000001", 12, 6));
  EXPECT_EQ(movimentos(), QStringList{"09/05/2024|NF1|12.00|6.00|6.00"});
  EXPECT_EQ(saldo(), "12.00|6.00");
  // A deletion works from the item's key: the quantity and price given are 0, and the 12 in stock
  // still come out.
  grava("E", item("000001", 0, 0));
  EXPECT_EQ(movimentos(), QStringList{});
  EXPECT_EQ(saldo(), "0.00|0.00");
}

TEST_F(GravaItemEntMat, PrecoMedioEEstatisticas)
{
  grava("I", item("000001", 10, 5));
  EXPECT_EQ(saldo(), "10.00|5.00") << "sem estoque antes, a média é o custo";
  cabecalho("NF2", "001", "2024-05-03");
  grava("I", item("000001", 10, 7), "NF2");
  // The average is weighted by stock: (10 x 5 + 10 x 7) / 20 = 6.
  EXPECT_EQ(saldo(), "20.00|6.00");
  EXPECT_EQ(teste::linhasLegiveis(conexao(), "SELECT PR_ULT_ENT1, PR_ULT_ENT2, PR_ULT_ENT3 FROM MATERIAIS"
                                             " WHERE CODMAT = '000001'"),
            QStringList{"7.00|5.00|0.00"});
  // An alteration is recorded as a new last entry too.
  grava("A", item("000001", 10, 8), "NF2");
  EXPECT_EQ(teste::linhasLegiveis(conexao(), "SELECT DATA_ULT_ENT1, PR_ULT_ENT1, PR_ULT_ENT2, PR_ULT_ENT3 FROM MATERIAIS"
                                             " WHERE CODMAT = '000001'"),
            QStringList{"03/05/2024|8.00|7.00|5.00"});
  // Deleting the newer entry's item drops the supplier's slot.
  grava("E", item("000001", 0, 0), "NF2");
  // One slot goes, not every slot the entry filled: 8, 7, 5 becomes 7, 5 and an empty third,
  // although the 7 also came from NF2, from its first save.
  EXPECT_EQ(teste::linhasLegiveis(conexao(), "SELECT PR_ULT_ENT1, PR_ULT_ENT2, COALESCE(FORNEC_ULT_ENT3, '') FROM MATERIAIS"
                                             " WHERE CODMAT = '000001'"),
            QStringList{"7.00|5.00|"});
  // The average goes back to what NF1 alone gives, as if NF2 had not been saved.
  EXPECT_EQ(saldo(), "10.00|5.00");

  // A stock below zero before the entry: the average becomes 0.
  executar("EXECUTE PROCEDURE PGRAVA_MVGERALMAT('01', '000003', '000', '2024-05-01', 'C', '00000077', '51', 'S1', 5, 0,"
           " 0, '', 'I')");
  EXPECT_EQ(saldo("000003"), "-5.00|0.00");
  grava("I", item("000003", 5, 4));
  // The 5 received bring the stock from -5 to exactly 0, and the average is 0 rather than the cost
  // of 4.
  EXPECT_EQ(saldo("000003"), "0.00|0.00");
}

TEST_F(GravaItemEntMat, FormulaDoPrecoDeCusto)
{
  // With these totals the goods are worth 120 - 20 = 100, the divisor of MF_PERCRATEIO. A net
  // weight of 0 makes MF_PERCRATEIOKG 0 instead of failing the division.
  executar("UPDATE NFENTRCMAT SET TOTALNF = 120, FRETENF = 20, PESOLIQNF = 0");
  struct Caso {
    const char* formula;
    double ipi, desconto;
    double custo;
    bool aviso;
  };
  // Item of 10 at 8. First formula: 8 x 1.05 - 0.40 = 8.00. Second: the item's share is 80 / 100 =
  // 0.8, so (80 + 20 x 0.8) / 10 = 9.60. In the third both variables are 0, which leaves 1. An
  // empty formula costs 0 without a warning. The last two cannot be evaluated and fall back to the
  // current cost, 3.
  const Caso casos[] = {
    {"MF_PRECONF * (1 + MF_ALIQIPI / 100) - MF_DESCVLR", 5, 0.40, 8.00, false},
    {"(MF_PRECONF * MF_QTDUNIDSAIDA + MF_FRETENF * MF_PERCRATEIO) / MF_QTDUNIDSAIDA", 0, 0, 9.60, false},
    {"MF_ALIQICMPROD + 1 + MF_PERCRATEIOKG", 0, 0, 1.00, false},
    {"", 0, 0, 0.00, false},
    // A name outside the variables: the warning and the current cost.
    {"MF_PRECOCUSTO * 2", 0, 0, 3.00, true},
    {"MF_PRECONF(1)", 0, 0, 3.00, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.formula);
    // The item of the previous case has to go, or this inclusion would be refused as a duplicate.
    // The current cost is then set back to 3, the value the failing formulas fall back to.
    executar("DELETE FROM NFENTRIMAT");
    executar("DELETE FROM MVGERALMAT");
    executar("UPDATE OR INSERT INTO COMPMATERIAL (CODMAT, CODEMPRESA, ESTOQUE, PRECOMEDIO, PRECOCUSTO)"
             " VALUES ('000001', '01', 0, 0, 3) MATCHING (CODMAT, CODEMPRESA)");
    executar(QStringLiteral("UPDATE PARAMAT SET FORMULAPC = '%1'").arg(c.formula));
    const int caixas = m_roteiro->caixas().size();
    TItemEntMat i = item("000001", 10, 8, c.desconto);
    i.AliqIpi = c.ipi;
    grava("I", i);
    EXPECT_NEAR(valor("SELECT PRECOCUSTO FROM MVGERALMAT").toDouble(), c.custo, 1e-9);
    // The script keeps the boxes of the earlier cases, so a warning is recognised by the count
    // growing during this save.
    EXPECT_EQ(m_roteiro->caixas().size() > caixas, c.aviso);
    if (c.aviso) {
      EXPECT_EQ(m_roteiro->ultimoTexto(), QString::fromUtf8(kAvisoFormulaPrecoCusto));
    }
  }
  // A formula that parses but gives no number: nothing is written.
  executar("DELETE FROM NFENTRIMAT");
  executar("DELETE FROM MVGERALMAT");
  executar("UPDATE PARAMAT SET FORMULAPC = 'MF_UFFORNECEDOR'");
  // The variable gives the supplier's state, "SP", which is text and no cost. Unlike a formula
  // that cannot be evaluated, this refuses the save, and the comparison shows that no table was
  // touched.
  const teste::TFotografia antes = teste::fotografa(conexao(), tabelas());
  EXPECT_TRUE(falha("I", item("000001", 10, 8)).contains("SP"));
  EXPECT_EQ(teste::diferenca(antes, teste::fotografa(conexao(), tabelas())), QString());
  // The share of the goods value with a divisor of 0 is 0.
  executar("UPDATE NFENTRCMAT SET TOTALNF = 20, FRETENF = 20");
  executar("UPDATE PARAMAT SET FORMULAPC = 'MF_PERCRATEIO + 1'");
  // The goods value is now 20 - 20 = 0, so the share counts as 0 and the cost is 0 + 1.
  grava("I", item("000001", 10, 8));
  EXPECT_NEAR(valor("SELECT PRECOCUSTO FROM MVGERALMAT").toDouble(), 1.0, 1e-9);
}

// Each variable of the header takes its own column of the saved header row.
TEST_F(GravaItemEntMat, VariaveisDoCabecalhoNaFormula)
{
  const struct {
    const char* variavel;
    const char* coluna;
  } casos[] = {{"MF_TOTALNF", "TOTALNF"},         {"MF_DESCPERC", "DESCPERC"},       {"MF_TOTALIPI", "TOTALIPI"},
               {"MF_ENCARGOS", "ENCARGOS"},       {"MF_ENCNAOTRIBUT", "ENCNAOTRIBUT"}, {"MF_ENCFORANF", "ENCFORANF"},
               {"MF_IPIENCARGOS", "IPIENCARGOS"}, {"MF_FRETENF", "FRETENF"},         {"MF_FRETECONHEC", "FRETECONHEC"},
               {"MF_TOTALICM", "TOTALICM"},       {"MF_ICMSUBSTIT", "ICMSUBSTIT"},   {"MF_DESCVLRNF", "DESCVLRNF"},
               {"MF_DESCBOLETA", "DESCBOLETA"}};
  QStringList valores;
  // Each column gets its own number, from 11 for TOTALNF to 23 for DESCBOLETA, so a variable that
  // reads a neighbouring column gives a wrong cost.
  for (size_t i = 0; i < std::size(casos); ++i) valores << QStringLiteral("%1 = %2").arg(casos[i].coluna).arg(i + 11);
  executar("UPDATE NFENTRCMAT SET " + valores.join(", ") + ", PESOLIQNF = 40");
  // Saves the same item under the formula given and returns the cost of its movement. The previous
  // item and movement are removed first, so there is one movement to read and no duplicate to
  // refuse.
  const auto custo = [&](const QString& formula) {
    executar("DELETE FROM NFENTRIMAT");
    executar("DELETE FROM MVGERALMAT");
    executar(QStringLiteral("UPDATE PARAMAT SET FORMULAPC = '%1'").arg(formula));
    grava("I", item("000001", 10, 8));
    return valor("SELECT PRECOCUSTO FROM MVGERALMAT").toDouble();
  };
  for (size_t i = 0; i < std::size(casos); ++i) EXPECT_NEAR(custo(casos[i].variavel), double(i + 11), 1e-9) << casos[i].variavel;
  // 10 of a material weighing 2 in an invoice of 40.
  EXPECT_NEAR(custo("MF_PERCRATEIOKG"), 0.5, 1e-9);
  // No box means that every formula was evaluated; one that fell back to the current cost would
  // have warned.
  EXPECT_EQ(m_roteiro->caixas().size(), 0);
}

TEST_F(GravaItemEntMat, ConsignacaoRecebida)
{
  executar("UPDATE NFENTRCMAT SET CODOPER = '002'");
  // The consignment keeps the material's cost before the save, not the
  // formula's.
  executar("INSERT INTO COMPMATERIAL (CODMAT, CODEMPRESA, ESTOQUE, PRECOMEDIO, PRECOCUSTO) VALUES ('000001', '01', 0, 0, 3)");
  grava("I", item("000001", 10, 5));
  const auto merccon = [&] {
    return teste::linhasLegiveis(conexao(), "SELECT CODIGOAGENTE, TIPOAGENTE, DOCUMENTO, TIPOMOVCONSIG, CODPROD, CODGRADE,"
                                            " PR_CUSTO, VALORUNIT, QUANTIDADE, QUANTIDADEBAIXADA FROM MERCCON");
  };
  EXPECT_EQ(merccon(), QStringList{"000007|F|NF1|A|000001|000|3.00|5.00|10.00|0.00"});
  // The cost is changed between the two saves to show that an alteration reads it again: PR_CUSTO
  // goes from 3.00 to 4.00 along with the new price and quantity.
  executar("UPDATE COMPMATERIAL SET PRECOCUSTO = 4 WHERE CODMAT = '000001'");
  grava("A", item("000001", 12, 6));
  EXPECT_EQ(merccon(), QStringList{"000007|F|NF1|A|000001|000|4.00|6.00|12.00|0.00"});
  grava("A", item("000001", 12, 6));
  EXPECT_EQ(merccon(), QStringList{"000007|F|NF1|A|000001|000|4.00|6.00|12.00|0.00"}) << "sem mudança de quantidade";
  // In the entry unit, whatever the output unit.
  grava("I", item("000002", 2, 24));
  EXPECT_EQ(valor("SELECT QUANTIDADE FROM MERCCON WHERE CODPROD = '000002'").toDouble(), 2.0);
  grava("A", item("000002", 3, 24));
  EXPECT_EQ(valor("SELECT QUANTIDADE FROM MERCCON WHERE CODPROD = '000002'").toDouble(), 3.0);
  grava("E", item("000001", 0, 0));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM MERCCON WHERE CODPROD = '000001'").toInt(), 0);
}

TEST_F(GravaItemEntMat, DevolucaoDeConsignacaoBaixaUmaLinhaPorConsignacao)
{
  executar("UPDATE NFENTRCMAT SET CODOPER = '003'");
  // The consignments sent are stored under customer 00000077, the one linked to supplier 000007,
  // with agent type C. The return has to go through that link to find them.
  executar("INSERT INTO MERCCON (CODEMPRESA, CODIGOAGENTE, TIPOAGENTE, DOCUMENTO, TIPOMOVCONSIG, CODPROD, CODGRADE,"
           " DT_MOVIMENTO, QUANTIDADE, QUANTIDADEBAIXADA) VALUES ('01', '00000077', 'C', 'S10', 'B', '000001', '000',"
           " '2024-04-01', 5, 0)");
  executar("INSERT INTO MERCCON (CODEMPRESA, CODIGOAGENTE, TIPOAGENTE, DOCUMENTO, TIPOMOVCONSIG, CODPROD, CODGRADE,"
           " DT_MOVIMENTO, QUANTIDADE, QUANTIDADEBAIXADA) VALUES ('01', '00000077', 'C', 'S11', 'B', '000001', '000',"
           " '2024-04-10', 4, 0)");
  const auto estado = [&] {
    return teste::linhasLegiveis(conexao(), "SELECT DOCUMENTO, QUANTIDADEBAIXADA FROM MERCCON ORDER BY DOCUMENTO") +
           teste::linhasLegiveis(conexao(), "SELECT DOCUMENTO, DOCUMENTOBAIXADO, TIPOMOVCONSIG, QUANTIDADEBAIXA"
                                            " FROM ESPECON ORDER BY SEQUENCIA");
  };
  grava("I", item("000001", 7, 5));
  // The older consignment is settled first: of the 7 returned, S10 takes its 5 and S11 the
  // remaining 2, with one ESPECON row for each.
  EXPECT_EQ(estado(), (QStringList{"S10|5.00", "S11|2.00", "NF1|S10|B|5.00", "NF1|S11|B|2.00"}));
  grava("A", item("000001", 8, 5));
  EXPECT_EQ(estado(), (QStringList{"S10|5.00", "S11|3.00", "NF1|S10|B|5.00", "NF1|S11|B|3.00"}));
  grava("A", item("000001", 4, 5));
  // An alteration shares the whole quantity out again. With 4, S10 alone covers it, so S11 goes
  // back to 0 and its ESPECON row disappears instead of staying with a zero.
  EXPECT_EQ(estado(), (QStringList{"S10|4.00", "S11|0.00", "NF1|S10|B|4.00"}));
  grava("E", item("000001", 0, 0));
  EXPECT_EQ(estado(), (QStringList{"S10|0.00", "S11|0.00"}));
}

TEST_F(GravaItemEntMat, LotesDoItem)
{
  executar("UPDATE PARAFAT SET CONTROLELOTE = 'S', AVISANAOEXISTELOTE = 0");
  loteDigitado("L1", 4);
  loteDigitado("L2", 6);
  EXPECT_EQ(FConfereLotes(lotes().FVerificaMvLotesMat("000003"), 10), QString());
  TItemEntMat i = item("000003", 10, 2);
  // Asks the save to write the typed lots along with the item.
  i.GravaLotes = true;
  grava("I", i);
  // The lot movements followed by the lots themselves, so one comparison covers both tables.
  const auto lotesGravados = [&] {
    return teste::linhasLegiveis(conexao(), "SELECT CODLOTE, QUANTIDADE FROM MVLOTESMAT ORDER BY CODLOTE, TIPOMOV") +
           teste::linhasLegiveis(conexao(), "SELECT CODLOTE, QUANTIDADE, PRECO, DT_ENTRADA FROM LOTESMAT ORDER BY CODLOTE");
  };
  EXPECT_EQ(lotesGravados(),
            (QStringList{"L1|4.00", "L2|6.00", "L1|4.00|2.00|02/05/2024", "L2|6.00|2.00|02/05/2024"}));

  // A lot of this entry left (type "61"): an alteration keeps the lots as saved.
  executar("INSERT INTO MVLOTESMAT (CODEMPRESA, TIPOMOV, DOCUMENTO, CODMAT, CODLOTE, QUANTIDADE, CODFORNEC, DOCTOORIG)"
           " VALUES ('01', '61', 'S1', '000003', 'L1', 1, '000007', 'NF1')");
  lotes().MvLotesMatTmp().limpa();
  loteDigitado("L9", 10);
  // The save object is kept here because QuantidadeLiberada() is asked of it after the save. It
  // answers false once part of a lot has left, and the L9 typed above is ignored.
  TGravaItemEntMatBO bo(db(), &lotes());
  bo.PGravaItem("A", {"01", "NF1", "000007"}, i);
  EXPECT_FALSE(bo.QuantidadeLiberada());
  EXPECT_EQ(lotesGravados(),
            (QStringList{"L1|4.00", "L1|1.00", "L2|6.00", "L1|4.00|2.00|02/05/2024", "L2|6.00|2.00|02/05/2024"}));

  // With the exit gone, the deletion can remove the lots and their movements. It also empties the
  // typed lots, so they do not pass on to the next item.
  executar("DELETE FROM MVLOTESMAT WHERE TIPOMOV = '61'");
  grava("E", i);
  EXPECT_EQ(lotesGravados(), QStringList{});
  EXPECT_EQ(lotes().MvLotesMatTmp().RecordCount(), 0);
}

// Lot movements are keyed by the invoice number without the supplier: a lot
// of a material entered by one supplier's invoice cannot be entered again by
// another supplier's invoice of the same number, nor twice in one item. The
// refusal names what clashes and the save writes nothing.
TEST_F(GravaItemEntMat, LoteJaLancadoComOMesmoNumeroDeNota)
{
  executar("UPDATE PARAFAT SET CONTROLELOTE = 'S', AVISANAOEXISTELOTE = 0");
  executar("INSERT INTO FORNECE (CODFORNEC, ESTADO, CODCLIENTE) VALUES ('000008', 'SP', '00000088')");
  executar("INSERT INTO NFENTRCMAT (CODEMPRESA, NUMERONF, CODFORNEC, DT_ENTRADA, CODOPER, NOP, TOTALNF)"
           " VALUES ('01', 'NF1', '000008', '2024-05-02', '001', '1102/2102', 0)");
  loteDigitado("L1", 4);
  loteDigitado("L2", 6);
  TItemEntMat i = item("000003", 10, 2);
  i.GravaLotes = true;
  grava("I", i);

  struct TCaso {
    const char* nome;
    QStringList lotes;
    QString mensagem;
  };
  // In the first case L5 is free and L2 belongs to the other supplier's invoice; the one clash
  // refuses the whole item, L5 included. In the second, L7 clashes with itself, so there is no
  // other supplier to name.
  const QList<TCaso> casos = {
    {"lote de outro fornecedor", {"L5", "L2"},
     QString::fromUtf8("O lote L2 do material 000003 já foi lançado com a nota fiscal de número NF1 do fornecedor "
                       "000007. O mesmo lote de um material não pode ser lançado por duas notas fiscais de mesmo "
                       "número; informe outro lote para este item.")},
    {"lote repetido no item", {"L7", "L7"},
     QString::fromUtf8("Um dos lotes informados para o material 000003 já foi lançado com a nota fiscal de número NF1. "
                       "Informe outro lote para este item.")},
  };
  for (const TCaso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    lotes().MvLotesMatTmp().limpa();
    // Two lots of 5 add up to the item's 10, so the refusal comes from the lot codes and not from
    // the quantities.
    for (const QString& lote : caso.lotes) loteDigitado(lote, 5, "000008");
    const teste::TFotografia antes = teste::fotografa(conexao(), tabelas());
    TGravaItemEntMatBO bo(db(), &lotes());
    QString msg = QStringLiteral("(gravou)");
    try {
      bo.PGravaItem("I", {"01", "NF1", "000008"}, i);
    } catch (const EGravaItemEntMat& e) {
      msg = e.mensagem();
    }
    EXPECT_EQ(msg, caso.mensagem);
    EXPECT_EQ(teste::diferenca(antes, teste::fotografa(conexao(), tabelas())), QString());
  }

  // Lots of its own: the second supplier's invoice keeps them.
  lotes().MvLotesMatTmp().limpa();
  loteDigitado("L5", 10, "000008");
  TGravaItemEntMatBO bo(db(), &lotes());
  // L5 was part of a refused save above and can still be used, since that save left nothing
  // behind.
  bo.PGravaItem("I", {"01", "NF1", "000008"}, i);
  EXPECT_EQ(teste::linhasLegiveis(conexao(), "SELECT CODFORNEC, CODLOTE, QUANTIDADE FROM LOTESMAT ORDER BY CODFORNEC, CODLOTE"),
            (QStringList{"000007|L1|4.00", "000007|L2|6.00", "000008|L5|10.00"}));
}

// The database follows the item rows in the purchase order the entry names:
// delivered quantities, and the order closed once every item is delivered.
TEST_F(GravaItemEntMat, OrdemDeCompraSegueOsItens)
{
  executar("INSERT INTO OCCABECMAT (NUMEROOC, CODCOMPRADOR, CODFORNEC, DT_EMISSAO, FECHADO) VALUES ('OC1', '001', '000007',"
           " '2024-05-01', 'N')");
  for (const char* mat : {"000001", "000002"})
    executar(QStringLiteral("INSERT INTO OCITENSMAT (NUMEROOC, CODEMPRESA, CODITEM, QUANTIDADE, QUANTENTREGUE, TIPOITEM,"
                            " CODGRADE, DT_ENTREGA, PRECOUNIT) VALUES ('OC1', '01', '%1', 10, 0, 'M', '000',"
                            " '2024-05-30', 5)")
               .arg(mat));
  executar("UPDATE NFENTRCMAT SET NUMEROOC = 'OC1'");
  const auto estado = [&] {
    return teste::linhasLegiveis(conexao(), "SELECT CODITEM, QUANTENTREGUE FROM OCITENSMAT ORDER BY CODITEM") +
           teste::linhasLegiveis(conexao(), "SELECT FECHADO FROM OCCABECMAT");
  };
  grava("I", item("000001", 10, 5));
  EXPECT_EQ(estado(), (QStringList{"000001|10.00", "000002|0.00", "N"}));
  // The delivered quantity follows the item's current value: 4 altered to 10 counts as 10, not 14.
  // That completes the second item and closes the order.
  grava("I", item("000002", 4, 5));
  grava("A", item("000002", 10, 5));
  EXPECT_EQ(estado(), (QStringList{"000001|10.00", "000002|10.00", "S"}));
  // Deleting an item gives its quantity back to the order, which opens again.
  grava("E", item("000002", 0, 0));
  EXPECT_EQ(estado(), (QStringList{"000001|10.00", "000002|0.00", "N"}));
}

TEST_F(GravaItemEntMat, AuditoriaEIntegracao)
{
  executar("UPDATE PARACAD SET USARLOG = 'S'");
  IntegracaoAtiva = true;
  grava("I", item("000001", 10, 5));
  // The date is part of the movement's integration key, so the alteration below has to withdraw
  // the old key and announce the new one.
  executar("UPDATE NFENTRCMAT SET DT_ENTRADA = '2024-05-09'");
  grava("A", item("000001", 10, 5));
  grava("E", item("000001", 0, 0));
  // The inclusion, the alteration and the deletion leave one audit row each, under the same key:
  // company, invoice, supplier and material run together.
  EXPECT_EQ(teste::linhasLegiveis(conexao(), "SELECT NOMETAB, CHAVE FROM MOVLOG"),
            (QStringList{"NFENTRIMAT|01NF1000007000001", "NFENTRIMAT|01NF1000007000001", "NFENTRIMAT|01NF1000007000001"}));
  EXPECT_EQ(teste::linhasLegiveis(conexao(), "SELECT TABELA, CHAVE, ACAO FROM MVINTEG ORDER BY TABELA, CHAVE, ACAO"),
            (QStringList{"MVGERALMAT|01;000001;000;F;000007;NF1;02/05/2024|E",
                         "MVGERALMAT|01;000001;000;F;000007;NF1;02/05/2024|I",
                         "MVGERALMAT|01;000001;000;F;000007;NF1;09/05/2024|A",
                         "NFENTRIMAT|01;NF1;000007;000001|A", "NFENTRIMAT|01;NF1;000007;000001|I"}));
}

// A database error while saving: an information box names the option and
// carries the engine's messages; the two errors of the movement procedure
// the user can act on are shown by their own text. Nothing is written.
TEST_F(GravaItemEntMat, ErroDoBancoNaGravacao)
{
  executar("CREATE EXCEPTION TESTE_RECUSA 'recusado pelo teste'");
  // The item that the alteration and deletion cases work on. Those cases are refused, so it is
  // still there for the next one.
  grava("I", item("000002", 2, 24));
  struct TCaso {
    const char* opcao;
    const char* evento;
    const char* excecao;
    QString mensagem; // the whole text, or its beginning followed by the engine's messages
    bool inteira;
  };
  const QList<TCaso> casos = {
    {"I", "INSERT", "TESTE_RECUSA",
     QString::fromUtf8("Ocorreu o seguinte erro durante uma tentativa de inclusão  no banco de dados: \r"), false},
    {"A", "UPDATE", "TESTE_RECUSA",
     QString::fromUtf8("Ocorreu o seguinte erro durante uma tentativa de alteração no banco de dados: \r"), false},
    {"E", "DELETE", "TESTE_RECUSA",
     QString::fromUtf8("Ocorreu o seguinte erro durante uma tentativa de exclusão no banco de dados: \r"), false},
    {"I", "INSERT", "NAO_ACHOU_CODMAT", QString::fromUtf8("Código do Material não cadastrado."), true},
    {"E", "DELETE", "NAO_ENCONTROU_MVGERALMAT", QString::fromUtf8("Movimento não localizado na MvGeralMat."), true},
  };
  for (const TCaso& caso : casos) {
    SCOPED_TRACE(std::string(caso.opcao) + " " + caso.excecao);
    // The trigger keeps one name, so each case replaces the one before and a single event fails at
    // a time. Position 99 places it after the table's BEFORE triggers of lower position.
    executar(QStringLiteral("CREATE OR ALTER TRIGGER TESTE_NFENTRIMAT FOR NFENTRIMAT ACTIVE BEFORE %1 POSITION 99 AS"
                            " BEGIN EXCEPTION %2; END")
               .arg(QString::fromLatin1(caso.evento), QString::fromLatin1(caso.excecao)));
    const teste::TFotografia antes = teste::fotografa(conexao(), tabelas());
    // The inclusion uses a material not yet in the entry; with 000002 it would be refused as a
    // duplicate before reaching the trigger.
    const QString codMat = QString::fromLatin1(std::string_view(caso.opcao) == "I" ? "000001" : "000002");
    const QString msg = falha(QString::fromLatin1(caso.opcao), item(codMat, 3, 24));
    if (caso.inteira) {
      EXPECT_EQ(msg, caso.mensagem);
    } else {
      EXPECT_TRUE(msg.startsWith(caso.mensagem)) << msg.toStdString();
      EXPECT_TRUE(msg.endsWith(QStringLiteral("\r Favor tentar novamente."))) << msg.toStdString();
      const QString meio = msg.mid(caso.mensagem.size());
      EXPECT_TRUE(meio.contains(QStringLiteral("recusado pelo teste"))) << msg.toStdString();
      // The error message, then the engine's messages each after a break.
      EXPECT_TRUE(meio.contains(QStringLiteral("\r\r"))) << msg.toStdString();
    }
    // The save shows no box itself; the text travels in the exception, for the caller to show.
    EXPECT_EQ(m_roteiro->caixas().size(), 0);
    EXPECT_EQ(teste::diferenca(antes, teste::fotografa(conexao(), tabelas())), QString());
  }
}

// Each statement of an inclusion, an alteration and a deletion failed in
// turn leaves every table as it was: under a consignment entry and under a
// consignment return settling two consignments sent.
TEST_F(GravaItemEntMat, FalhaEmCadaComando)
{
  executar("UPDATE PARACAD SET USARLOG = 'S'");
  executar("UPDATE PARAFAT SET CONTROLELOTE = 'S', AVISANAOEXISTELOTE = 0");
  // Two consignments of 6, so that a return of 10 settles 6 and 4 and one of 11 settles 6 and 5.
  // Both rows are touched, which gives the failure a place to fall between them.
  for (const char* doc : {"S10|2024-04-01", "S11|2024-04-10"})
    executar(QStringLiteral("INSERT INTO MERCCON (CODEMPRESA, CODIGOAGENTE, TIPOAGENTE, DOCUMENTO, TIPOMOVCONSIG,"
                            " CODPROD, CODGRADE, DT_MOVIMENTO, QUANTIDADE, QUANTIDADEBAIXADA) VALUES ('01', '00000077',"
                            " 'C', '%1', 'B', '000003', '000', '%2', 6, 0)")
               .arg(QString::fromLatin1(doc).section('|', 0, 0), QString::fromLatin1(doc).section('|', 1, 1)));
  IntegracaoAtiva = true;
  TItemEntMat i = item("000003", 10, 2);
  i.GravaLotes = true;
  // Types the lots again before an attempt, since a save may empty them. L2 follows the current
  // quantity, 6 for 10 and 7 for 11, so the lots still add up to the item.
  const auto prepara = [&] {
    if (!lotes().MvLotesMatTmp().Active()) lotes().abreMvLotesMatTmp();
    lotes().MvLotesMatTmp().limpa();
    loteDigitado("L1", 4);
    loteDigitado("L2", i.Quantidade - 4);
  };
  // Returns the save as a callable. The option is captured by value because the argument is gone
  // by the time it runs. The refusal is swallowed, as the result is judged by comparing the
  // tables.
  const auto opera = [&](const QString& opcao) {
    return [&, opcao] {
      try {
        grava(opcao, i);
      } catch (const EGravaItemEntMat&) {
      }
    };
  };
  for (const char* oper : {"002", "003"}) {
    SCOPED_TRACE(oper);
    executar(QStringLiteral("UPDATE NFENTRCMAT SET CODOPER = '%1', DT_ENTRADA = '2024-05-02'").arg(oper));
    i.Quantidade = 10;
    // The three runs depend on their order: the alteration works on the item that the inclusion
    // leaves, and the deletion leaves the entry empty for the next operation.
    teste::verificaFalhaEmCadaComando(conexao(), tabelas(), opera("I"), prepara);
    // A new date and quantity together make the alteration move the stock movement as well as
    // change it.
    executar("UPDATE NFENTRCMAT SET DT_ENTRADA = '2024-05-09'");
    i.Quantidade = 11;
    teste::verificaFalhaEmCadaComando(conexao(), tabelas(), opera("A"), prepara);
    teste::verificaFalhaEmCadaComando(conexao(), tabelas(), opera("E"), prepara);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM NFENTRIMAT").toInt(), 0);
  }
}

// Two workstations include the same material in one entry: the one that
// waited is refused and writes nothing.
TEST_F(GravaItemEntMat, DuasEstacoesNoMesmoItem)
{
  EXPECT_EQ(concorrente("NF1", item("000001", 4, 5)), QString::fromUtf8(kMsgItemJaCadastrado));
  // Just the 10 of the first workstation remain; the 4 of the refused save reached neither the
  // movements nor the stock.
  EXPECT_EQ(movimentos(), QStringList{"02/05/2024|NF1|10.00|5.00|5.00"});
  EXPECT_EQ(saldo(), "10.00|5.00");
}

// Two entries of one material saved at once: both movements count.
TEST_F(GravaItemEntMat, DuasEntradasDoMesmoMaterial)
{
  cabecalho("NF2", "001", "2024-05-03");
  EXPECT_EQ(concorrente("NF2", item("000001", 10, 7)), "(gravou)");
  // The save that waited counts on top of what the other committed: (10 x 5 + 10 x 7) / 20 = 6.
  // Working from the stock as it was before the wait would lose the first 10.
  EXPECT_EQ(saldo(), "20.00|6.00");
  EXPECT_EQ(teste::linhasLegiveis(conexao(), "SELECT PR_ULT_ENT1, PR_ULT_ENT2 FROM MATERIAIS WHERE CODMAT = '000001'"),
            QStringList{"7.00|5.00"});
}

} // namespace

// Lost sales: the filter's conditions, the value lost and the grid descriptions.
#include "UPedidosTeste.h"
#include "commerce/orders/UVendaPerdidaDao.h"
#include "core/bd/UInjecaoFalhas.h"
#include <set>

namespace {

// Four rows of VENDAPERDIDA, entered by SetUp, serve the tests here. Each row differs from the
// others in branch, dates, product or customer, so a filter condition that is ignored or read from
// the wrong column changes the set of orders found. Changing a row means checking the expected
// sets of Filtros again.
class VendasPerdidas : public TestePedidos {
protected:
  // The seven texts go in by a single arg call, then the two numbers take %8 and %9. The numbers
  // are written unquoted with at most six significant digits, so 0.333 arrives whole but 1234.567
  // would be stored as 1234.57.
  void perdida(const QString& empresa, const QString& pedido, const QString& cliente, const QString& produto,
               const QString& grade, const QString& dataPedido, const QString& dataFatura, double unitario,
               double perdida)
  {
    executar(QStringLiteral("insert into VENDAPERDIDA (CODEMPRESA, CODPEDIDO, CODCLIENTE, CODPROD, CODGRADE, DATAPEDIDO, "
                            "DATAFATURA, VALORUNITARIO, QTDEPERDIDA) values ('%1', '%2', '%3', '%4', '%5', '%6', '%7', "
                            "%8, %9)")
               .arg(empresa, pedido, cliente, produto, grade, dataPedido, dataFatura)
               .arg(unitario)
               .arg(perdida));
  }
  void SetUp() override
  {
    TestePedidos::SetUp();
    executar(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('00000007', 'CLIENTE SETE')"));
    produto(QStringLiteral("000001"), QStringLiteral("DESCRICAO, CODGRUPO, CODSUBGRUPO, GRADE"),
            QStringLiteral("'PARAFUSO', '01', '001', 0"));
    produto(QStringLiteral("000002"), QStringLiteral("DESCRICAO, CODGRUPO, CODSUBGRUPO, GRADE"),
            QStringLiteral("'CAMISA', '02', '002', 1"));
    executar(QStringLiteral("insert into GRADE (CODGRADE, DESCRICAO) values ('0001', 'AZUL')"));
    executar(QStringLiteral("insert into PRODGRADE (CODPROD, CODGRADE) values ('000002', '0001')"));
    const QString c7 = QStringLiteral("00000007");
    perdida("01", "00000001", c7, "000001", "0000", "10.06.2024", "20.06.2024", 2.5, 3);
    // Ordered in May and invoiced in June, while order 00000001 was ordered on 10/06 and invoiced
    // on 20/06. A period of 01/06 to 15/06 therefore picks a different one of the two for each
    // kind of date.
    perdida("02", "00000002", c7, "000002", "0001", "15.05.2024", "11.06.2024", 3, 0.333);
    perdida("ZZ", "00000003", c7, "000001", "0000", "01.01.2024", "02.01.2024", 1, 1);
    // The listing is expected to leave this row out even without a filter, which is why the full
    // set has three orders and not four.
    perdida("01", "00000004", "00000404", "000001", "0000", "10.06.2024", "20.06.2024", 1, 1); // no such customer
  }
  // Gathers the order codes as a set, so neither the order of the rows nor a repeated one shows. A
  // null list gives an empty set, just as a list without rows does.
  std::set<QString> pedidos(const TFiltroVendaPerdida* filtro)
  {
    std::set<QString> r;
    // The DAO is a temporary that ends with this statement; the list is read after it is gone.
    const auto lista = TVendaPerdidaDao(conexao()).Listar(filtro);
    for (int i = 0; lista && i < lista->Count(); ++i) r.insert(lista->Items(i)->Codpedido);
    return r;
  }
};

TEST_F(VendasPerdidas, Filtros)
{
  // The filter holds only a pointer to the branch list, so these must live until the last listing.
  // A1 has no rows and finds nothing, whereas the empty list means no branch condition at all.
  const QStringList e0102{"01", "02"}, eZZ{"ZZ"}, eA1{"A1"}, vazia;
  struct Caso {
    const char* nome;
    std::function<void(TFiltroVendaPerdida&)> preparar;
    std::set<QString> esperado;
  };
  const std::set<QString> todos{"00000001", "00000002", "00000003"};
  const Caso casos[] = {
    {"vazio", [](auto&) {}, todos},
    {"filiais 01 e 02", [&](auto& f) { f.Empresas = &e0102; }, {"00000001", "00000002"}},
    {"filial ZZ", [&](auto& f) { f.Empresas = &eZZ; }, {"00000003"}},
    {"filial A1", [&](auto& f) { f.Empresas = &eA1; }, {}},
    {"lista de filiais vazia", [&](auto& f) { f.Empresas = &vazia; }, todos},
    {"pedido", [](auto& f) { f.Codpedido = "00000002"; }, {"00000002"}},
    {"faturamento",
     [](auto& f) {
       // Compared with DATAFATURA: 11/06 falls inside the period, 20/06 and 02/01 outside, which
       // leaves order 00000002.
       f.TipoData = "Faturamento";
       f.DataInicial = "01/06/2024";
       f.DataFinal = "15/06/2024";
     },
     {"00000002"}},
    {"faturamento em minúsculas usa a data do pedido",
     [](auto& f) {
       // The kind of date is matched with its case. In lower case the period applies to
       // DATAPEDIDO, where only 10/06 fits, so order 00000001 comes back.
       f.TipoData = "faturamento";
       f.DataInicial = "01/06/2024";
       f.DataFinal = "15/06/2024";
     },
     {"00000001"}},
    {"só a data inicial",
     [](auto& f) { f.DataInicial = "01/06/2024"; }, todos},
    {"máscaras vazias",
     [](auto& f) {
       // A blank date mask counts as no date. The period needs both ends, as the previous case
       // shows: with the initial date alone, orders from January and May still appear.
       f.DataInicial = "  /  /    ";
       f.DataFinal = "  /  /    ";
     },
     todos},
    {"cliente", [](auto& f) { f.Codcliente = "00000007"; }, todos},
    {"produto", [](auto& f) { f.Codprod = "000002"; }, {"00000002"}},
    {"grade", [](auto& f) { f.Codgrade = "0001"; }, {"00000002"}},
    {"grupo", [](auto& f) { f.Codgrupo = "01"; }, {"00000001", "00000003"}},
    {"subgrupo", [](auto& f) { f.Codsubgrupo = "002"; }, {"00000002"}},
    {"aspas no código", [](auto& f) { f.Codpedido = "0' OR '1'='1"; }, {}},
  };
  EXPECT_EQ(pedidos(nullptr), todos);
  // Each case starts from a fresh filter, so no condition carries over. In the last one the quotes
  // belong to the code sought; placed in the SQL text as they are, they would make the condition
  // true for every row.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TFiltroVendaPerdida filtro;
    c.preparar(filtro);
    EXPECT_EQ(pedidos(&filtro), c.esperado);
  }
  TValoresParametros valores;
  // With nothing to filter, the clause is still a valid WHERE that accepts every row, and there is
  // no value to bind.
  EXPECT_EQ(TVendaPerdidaDao::MontarFiltro(TFiltroVendaPerdida(), valores), QStringList{"WHERE (1=1)"});
  EXPECT_TRUE(valores.isEmpty());
}

TEST_F(VendasPerdidas, ValorPerdidoEGrade)
{
  TFiltroVendaPerdida filtro;
  const QStringList empresas{"01", "02"};
  filtro.Empresas = &empresas;
  const auto lista = TVendaPerdidaDao(conexao()).Listar(&filtro);
  ASSERT_NE(lista, nullptr);
  // The loop treats whatever is not order 00000001 as order 00000002, so the count has to be exact
  // before it starts.
  ASSERT_EQ(lista->Count(), 2);
  for (int i = 0; i < lista->Count(); ++i) {
    const TVendaPerdida& v = *lista->Items(i);
    if (v.Codpedido == u"00000001") {
      // 2.5 a unit times 3 units lost.
      EXPECT_DOUBLE_EQ(v.Valorperdido, 7.5);
      EXPECT_EQ(v.Descgrade, QString::fromUtf8("GRADE PADRÃO"));
      EXPECT_EQ(v.Nomeprod, QStringLiteral("PARAFUSO"));
      EXPECT_EQ(v.Codnomecli, QStringLiteral("00000007-CLIENTE SETE"));
      EXPECT_EQ(v.Datapedido.date(), QDate(2024, 6, 10));
    } else {
      // Compared exactly: the product is about 0.999, and rounding to cents would give 1.00.
      EXPECT_EQ(v.Valorperdido, 0.333 * 3.0); // not rounded
      EXPECT_EQ(v.Descgrade, QStringLiteral("AZUL"));
    }
  }
}

// A failure while a row is copied (its grid description) names the kind of
// the cause; the listing's own statement passes its error on as it is.
TEST_F(VendasPerdidas, FalhasDaListagem)
{
  TFiltroVendaPerdida filtro;
  const QStringList empresas{"02"}; // one lost sale, of grid 0001
  filtro.Empresas = &empresas;
  const struct {
    // Which statement fails, counted from the arming: 1 is the listing, 2 the query for the grid
    // description of its single row.
    int comando;
    QString esperado;
  } casos[] = {
    {1, TInjecaoFalhas::mensagem(1)},
    {2, TInjecaoFalhas::mensagem(2) + QStringLiteral("\rEDatabaseError")},
  };
  // One DAO serves both failures and the final listing, so a statement left unusable by an error
  // would show up there.
  TVendaPerdidaDao dao(conexao());
  for (const auto& c : casos) {
    SCOPED_TRACE(c.comando);
    TInjecaoFalhas::armar(c.comando, conexao());
    const QString m = mensagemDe([&] { dao.Listar(&filtro); });
    // Disarmed before the check, so that the fault cannot reach the next round or the listing
    // after the loop.
    TInjecaoFalhas::desarmar();
    EXPECT_EQ(m, c.esperado);
  }
  // The reused statement lists again after a failure.
  const auto lista = dao.Listar(&filtro);
  ASSERT_NE(lista, nullptr);
  EXPECT_EQ(lista->Count(), 1);
}

TEST_F(VendasPerdidas, DescricaoDaGrade)
{
  // The product's GRADE column is the kind that decides where a description comes from. These
  // three add kinds 0, 3 and 2; kind 1 is product 000002 of SetUp.
  produto(QStringLiteral("000003"), QStringLiteral("GRADE"), QStringLiteral("0"));
  produto(QStringLiteral("000004"), QStringLiteral("GRADE"), QStringLiteral("3"));
  produto(QStringLiteral("000005"), QStringLiteral("GRADE"), QStringLiteral("2"));
  executar(QStringLiteral("insert into GRADE (CODGRADE, DESCRICAO) values ('0002', 'GG')"));
  executar(QStringLiteral("insert into PRODGRADE (CODPROD, CODGRADE) values ('000005', '0002')"));
  executar(QStringLiteral("insert into PRODGRADE (CODPROD, CODGRADE) values ('000003', '0100')"));
  // For kind 3 the code is two halves: 02 is looked up in division 1 and 03 in division 2.
  executar(QStringLiteral("insert into PRODGRADE (CODPROD, CODGRADE) values ('000004', '0203')"));
  executar(QStringLiteral("insert into SUBGRADE (TIPODIVISAO, CODSUBGRADE, DESCSUBGRADE) values (1, '02', 'P')"));
  executar(QStringLiteral("insert into SUBGRADE (TIPODIVISAO, CODSUBGRADE, DESCSUBGRADE) values (2, '03', 'VERDE')"));
  // Repeats code 02 in the other division, so a lookup that ignored TIPODIVISAO could return this
  // text instead of P.
  executar(QStringLiteral("insert into SUBGRADE (TIPODIVISAO, CODSUBGRADE, DESCSUBGRADE) values (2, '02', 'ERRADA')"));
  TVendaPerdidaDao dao(conexao());
  const struct {
    const char* grade;
    QString esperado;
  } casos[] = {
    {"0000", QString::fromUtf8("GRADE PADRÃO")}, // no product has it: no query
    {"0100", QString::fromUtf8("GRADE PADRÃO")}, // kind 0
    {"0001", QStringLiteral("AZUL")},            // kind 1
    {"0002", QStringLiteral("GG")},              // kind 2
    {"0203", QStringLiteral("P VERDE")},         // kind 3: division 1, a blank, division 2
    {"9999", QString()},
  };
  // The same DAO answers every code in turn. The unknown 9999 comes right after P VERDE and must
  // give an empty text, neither the previous description nor the default one that 0000 gets.
  for (const auto& c : casos) EXPECT_EQ(dao.DescricaoGrade(QString::fromLatin1(c.grade)), c.esperado) << c.grade;
}

} // namespace

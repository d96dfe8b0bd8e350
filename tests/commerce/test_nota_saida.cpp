// Issued invoices: the header and its items read whole, the two forms of the
// series, the item list of a header, the discount total, the defaults of a
// new header, databases without the newer columns, missing records, and the
// invoice of the NF-e sample.
#include "UPedidosTeste.h"
#include "UNotaSaidaAmostra.h"
#include "UValoresDistintos.h"
#include "commerce/invoices/UComplnfe.h"
#include "commerce/invoices/UComplnfeDao.h"
#include "commerce/invoices/UNfsaidc.h"
#include "commerce/invoices/UNfsaidcDao.h"
#include "commerce/invoices/UNfsaidi.h"
#include "commerce/invoices/UNfsaidiDao.h"
#include "commerce/products/UProduto.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UInjecaoFalhas.h"
#include "finance/clientes/UCliente.h"
#include <functional>

namespace {

// Each test puts invoice rows into the database with plain SQL, reads them back through the data
// access classes and compares what comes out. The helpers form one path: cabecalho and itemNota
// insert a header and its items, busca loads the header by branch, number and series, and itens
// shortens the item list to a text that is easy to compare. The rows must be in place before the
// read, since a loaded record is not refreshed. grava and confere serve the test that covers all
// the mapped columns. The tests lean on two differences: a null pointer against an empty object or
// list, and the stored series against the fiscal one.
class NotaSaida : public TestePedidos {
protected:
  // Writes a row of the table with these values, bound.
  void grava(const QString& tabela, const QList<teste::TValorColuna>& valores)
  {
    // Columns and markers are built in one order, so index i ties together the column, its marker
    // and its value. Two values for columns A and B give "(A, B) VALUES (:P0, :P1)".
    QStringList colunas, marcas;
    for (int i = 0; i < valores.size(); ++i) {
      colunas << valores[i].coluna;
      marcas << QStringLiteral(":P%1").arg(i);
    }
    TConsulta q(conexao());
    q.setSQL("INSERT INTO " + tabela + " (" + colunas.join(", ") + ") VALUES (" + marcas.join(", ") + ")");
    for (int i = 0; i < valores.size(); ++i) {
      // Texts and dates go through their typed setters, and the remaining types are passed on as
      // the variant holds them. The type is taken from the stored value, not from the expected
      // one, as the two can differ.
      TParametro& p = q.ParamByName(QStringLiteral("P%1").arg(i));
      const QVariant& v = valores[i].gravado;
      if (v.typeId() == QMetaType::QString) p.setAsString(v.toString());
      else if (v.typeId() == QMetaType::QDateTime) p.setAsDateTime(v.toDateTime());
      else p.setValue(v);
    }
    q.ExecSQL();
  }
  // Every property against the value written into its column.
  static void confere(const TObjeto& modelo, const TMapaModelo& m, const QList<teste::TValorColuna>& valores)
  {
    // The comparison goes by position: valores must hold at least m.quantidade entries in the
    // order of the map. A failure prints the column name, because the index alone would tell
    // little.
    for (int i = 0; i < m.quantidade; ++i) {
      const QVariant lido = mapa::valor(modelo, m, i);
      const QVariant& esperado = valores[i].esperado;
      // Only the text read is trimmed, so padding that comes back from a column is accepted, while
      // an expected text with blanks at its ends would never match. Doubles are compared with the
      // small tolerance of EXPECT_DOUBLE_EQ.
      if (esperado.typeId() == QMetaType::QString) EXPECT_EQ(lido.toString().trimmed(), esperado.toString()) << m[i].coluna;
      else if (esperado.typeId() == QMetaType::Double) EXPECT_DOUBLE_EQ(lido.toDouble(), esperado.toDouble()) << m[i].coluna;
      else if (esperado.typeId() == QMetaType::QDateTime) EXPECT_EQ(lido.toDateTime(), esperado.toDateTime()) << m[i].coluna;
      else EXPECT_EQ(lido.toString(), esperado.toString()) << m[i].coluna;
    }
  }
  void cabecalho(const QString& numero, const QString& serie, const QString& colunas = {}, const QString& valores = {},
                 const QString& empresa = QStringLiteral("01"))
  {
    // The customer, a code, blank unless given.
    const bool semCliente = !colunas.contains(QLatin1String("CODCLIENTE"), Qt::CaseInsensitive);
    // CODCLIENTE is added as an empty text only when the caller's columns do not name it, since
    // naming a column twice would make the insert invalid. The extra values are pasted in as SQL,
    // so they must bring their own quotes and match the extra columns in number and order:
    // "TIPOPEDIDO" goes with "'55'".
    executar("insert into NFSAIDC (CODEMPRESA, NUMNF, SERIE" + (semCliente ? QStringLiteral(", CODCLIENTE") : QString()) +
             (colunas.isEmpty() ? QString() : ", " + colunas) + ") values ('" + empresa + "', '" + numero + "', '" + serie +
             "'" + (semCliente ? QStringLiteral(", ''") : QString()) + (valores.isEmpty() ? QString() : ", " + valores) +
             ")");
  }
  void itemNota(const QString& numero, const QString& serie, int id, const QString& tipo, const QString& codProd = "000001",
                const QString& colunas = {}, const QString& valores = {}, const QString& empresa = QStringLiteral("01"))
  {
    // The id fills both SEQUENCIA and ID_ITEM. A null QString for the type writes SQL null, while
    // "" writes an empty text; the tests on order types depend on that difference. The extra
    // columns and values follow the same rule as in cabecalho.
    executar("insert into NFSAIDI (CODEMPRESA, NUMNF, SERIE, CODPROD, CODGRADE, SEQUENCIA, ID_ITEM, TIPOPEDIDO" +
             (colunas.isEmpty() ? QString() : ", " + colunas) + ") values ('" + empresa + "', '" + numero + "', '" + serie +
             "', '" + codProd + "', '0000', " + QString::number(id) + ", " + QString::number(id) + ", " +
             (tipo.isNull() ? QStringLiteral("null") : "'" + tipo + "'") + (valores.isEmpty() ? QString() : ", " + valores) +
             ")");
  }
  std::unique_ptr<TNfsaidc> busca(const QString& numero, const QString& serie, bool itens = true,
                                  const QString& empresa = QStringLiteral("01"))
  {
    // The dao ends with this call, and the caller owns the record returned. The tests go on
    // reading the header, its items and their products after the dao is gone.
    TNfsaidcDao dao(conexao());
    return dao.BuscarPorChave(empresa, numero, serie, itens);
  }
  // "id:series" of each item, in order.
  static QStringList itens(const TColNfsaidi* lista)
  {
    // A null list and an empty one both give an empty result here. A test that has to tell them
    // apart must look at the pointer itself.
    QStringList r;
    for (int i = 0; lista && i < lista->Count(); ++i)
      r << QString::number(lista->Items(i)->GetID_Item()) + ":" + lista->Items(i)->GetSerie();
    return r;
  }
};

TEST_F(NotaSaida, CabecalhoEItemLidosInteiros)
{
  produto(QStringLiteral("000001"), QStringLiteral("DESCRICAO"), QStringLiteral("'PARAFUSO'"));
  // Header and item share these key values, as the item is found only if its branch, number,
  // series and order type agree with the header's. CODPROD is fixed too, so that the item finds
  // the product inserted above.
  const QList<QPair<QString, QString>> chave{{"CODEMPRESA", "01"}, {"NUMNF", "00000077"}, {"SERIE", "A0"},
                                            {"TIPOPEDIDO", "55"}, {"CODPROD", "000001"}, {"CODGRADE", "0000"}};
  // The values differ from column to column, so a property filled from the wrong column shows up
  // in confere.
  const auto vc = teste::valoresDistintos(TNfsaidc::mapa(), chave);
  const auto vi = teste::valoresDistintos(TNfsaidi::mapa(), chave);
  grava(QStringLiteral("NFSAIDC"), vc);
  grava(QStringLiteral("NFSAIDI"), vi);

  const auto nota = busca(QStringLiteral("00000077"), QStringLiteral("A0"));
  ASSERT_NE(nota, nullptr);
  // The expected values are changed in copies, after the originals have been written: the row
  // keeps "A0" while the objects read must show "910".
  auto esperadoC = vc;
  auto esperadoI = vi;
  for (auto* lista : {&esperadoC, &esperadoI})
    for (auto& v : *lista)
      if (v.coluna == u"SERIE") v.esperado = QStringLiteral("910"); // the fiscal form
  confere(*nota, TNfsaidc::mapa(), esperadoC);
  ASSERT_NE(nota->GetFilial(), nullptr);
  EXPECT_EQ(nota->GetFilial()->GetCodempresa(), QStringLiteral("01"));
  EXPECT_EQ(nota->GetClienteRegistro(), nullptr) << "no customer has the code";
  EXPECT_EQ(nota->GetVendedor(), nullptr) << "no seller has the code";
  ASSERT_NE(nota->GetItens(), nullptr);
  ASSERT_EQ(nota->GetItens()->Count(), 1);
  // The item belongs to the list inside nota, so nota has to stay alive while this pointer is in
  // use.
  const TNfsaidi* item = nota->GetItens()->Items(0);
  confere(*item, TNfsaidi::mapa(), esperadoI);
  // A new item holds false here, so true can only have come from the row.
  EXPECT_TRUE(item->GetABATEUICMSDESONERADO());
  ASSERT_NE(item->GetFilial(), nullptr);
  EXPECT_EQ(item->GetFilial()->GetCodempresa(), QStringLiteral("01"));
  ASSERT_NE(item->GetProduto(), nullptr);
  EXPECT_EQ(item->GetProduto()->GetDescricao(), QStringLiteral("PARAFUSO"));
}

// The header is searched with the series exactly as it is stored, and the conversion happens on
// the way out. "A0" finds its row and reads as "910", but asking for "910" finds nothing; likewise
// "1" reads as "01", yet "01" does not find a row stored as "1".
TEST_F(NotaSaida, SerieNasDuasFormas)
{
  produto(QStringLiteral("000001"));
  // Stored series, series asked for, series read.
  const struct {
    const char *gravada, *pedida, *lida;
  } casos[] = {{"A0", "A0", "910"}, {"1", "1", "01"}, {"01", "01", "01"}, {"1", "01", nullptr}, {"A0", "910", nullptr}};
  int n = 0;
  for (const auto& c : casos) {
    // Every case gets an invoice number of its own, padded to eight digits: the first is
    // "00000001". Without this, the row stored as "01" could answer for a case that stored "1".
    const QString numero = QStringLiteral("%1").arg(++n, 8, 10, QLatin1Char('0'));
    cabecalho(numero, c.gravada, "TIPOPEDIDO", "'55'");
    itemNota(numero, c.gravada, 1, "55");
    const auto nota = busca(numero, c.pedida);
    // A null lida marks a case in which the lookup must find no header.
    if (!c.lida) {
      EXPECT_EQ(nota, nullptr) << c.gravada << " " << c.pedida;
      continue;
    }
    ASSERT_NE(nota, nullptr) << c.gravada;
    EXPECT_EQ(nota->GetSerie(), c.lida);
    // The items come out in the fiscal form too, so header and item agree after the read.
    EXPECT_EQ(itens(nota->GetItens()), QStringList{"1:" + QString::fromLatin1(c.lida)}) << c.gravada;
  }

  // A header without a series takes the items of every series of its number.
  itemNota(QStringLiteral("00000099"), QStringLiteral("A0"), 1, "55");
  itemNota(QStringLiteral("00000099"), QStringLiteral("1"), 2, "55");
  itemNota(QStringLiteral("00000099"), QStringLiteral("2"), 3, "56");
  // This header exists only in memory. ListarPorNota needs no more than the key fields set on it,
  // and the series is left empty on purpose.
  TNfsaidc semSerie;
  semSerie.SetCodempresa(QStringLiteral("01"));
  semSerie.SetNumnf(QStringLiteral("00000099"));
  semSerie.SetTipopedido(QStringLiteral("55"));
  TNfsaidiDao dao(conexao());
  // Items 1 and 2 have different series and both come. Item 3 stays out because its order type is
  // 56, not 55.
  EXPECT_EQ(itens(dao.ListarPorNota(semSerie).get()), (QStringList{"1:910", "2:01"}));
  // Unlike the header lookup, the item list accepts the fiscal form: "910" finds the item stored
  // as "A0". It has to, because a header that was loaded already carries the converted series.
  semSerie.SetSerie(QStringLiteral("910"));
  EXPECT_EQ(itens(dao.ListarPorNota(semSerie).get()), QStringList{"1:910"});
}

// An item belongs to a header only when branch, number, series and order type all match. Items 2,
// 3 and 4 each miss by a single field: another type, a null type and another branch.
TEST_F(NotaSaida, ItensDeOutroTipoDePedidoFicamFora)
{
  produto(QStringLiteral("000001"));
  cabecalho(QStringLiteral("00000001"), QStringLiteral("1"), "TIPOPEDIDO", "'55'");
  itemNota(QStringLiteral("00000001"), QStringLiteral("1"), 1, "55");
  itemNota(QStringLiteral("00000001"), QStringLiteral("1"), 2, "56");
  itemNota(QStringLiteral("00000001"), QStringLiteral("1"), 3, QString());
  itemNota(QStringLiteral("00000001"), QStringLiteral("1"), 4, "55", "000001", {}, {}, QStringLiteral("02"));
  // The header is a temporary that lives to the end of this statement. That is long enough, since
  // itens copies the texts it needs.
  EXPECT_EQ(itens(busca(QStringLiteral("00000001"), QStringLiteral("1"))->GetItens()), QStringList{"1:01"});

  // A header of no order type: an item of null type is not its item either.
  cabecalho(QStringLiteral("00000002"), QStringLiteral("1"));
  itemNota(QStringLiteral("00000002"), QStringLiteral("1"), 1, QString());
  // This header's type is left unwritten, and it takes the item whose type is an empty text. The
  // null one stays out, as comparing null for equality in SQL is never true.
  itemNota(QStringLiteral("00000002"), QStringLiteral("1"), 2, "");
  const auto semTipo = busca(QStringLiteral("00000002"), QStringLiteral("1"));
  ASSERT_NE(semTipo, nullptr);
  EXPECT_EQ(itens(semTipo->GetItens()), QStringList{"2:01"});
}

TEST_F(NotaSaida, ListarComCondicaoEDistintos)
{
  produto(QStringLiteral("000001"));
  // No header is inserted, because Listar works on the item rows alone and needs only a condition.
  itemNota(QStringLiteral("00000001"), QStringLiteral("1"), 1, "55", "000001", "QUANTIDADE", "2");
  itemNota(QStringLiteral("00000001"), QStringLiteral("1"), 2, "55", "000404", "QUANTIDADE", "3");
  // A loose product code of a typed line ("P...") is read as such a product.
  itemNota(QStringLiteral("00000001"), QStringLiteral("1"), 3, "55", "P00001", "QUANTIDADE", "1");
  TNfsaidiDao dao(conexao());
  // With quantities of 2, 3 and 1 no row passes. The answer is a null pointer, not an empty list,
  // so callers have to test it before use.
  EXPECT_EQ(dao.Listar(QStringLiteral("WHERE NUMNF = :N AND QUANTIDADE > 5"), false, {{"N", "00000001"}}), nullptr);
  // The three rows differ in ID_ITEM, so asking for distinct rows must neither drop one nor upset
  // the order.
  for (bool distinto : {false, true}) {
    // The order is part of the condition text; the checks by position below depend on it.
    const auto lista = dao.Listar(QStringLiteral("WHERE NUMNF = :N ORDER BY ID_ITEM"), distinto, {{"N", "00000001"}});
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(itens(lista.get()), (QStringList{"1:01", "2:01", "3:01"}));
    EXPECT_NE(lista->Items(0)->GetProduto(), nullptr);
    // No product 000404 was inserted. The item is still listed, with a null product, so one
    // missing product does not hide a line of the invoice.
    EXPECT_EQ(lista->Items(1)->GetProduto(), nullptr) << "the product is gone";
    ASSERT_NE(lista->Items(2)->GetProduto(), nullptr);
    EXPECT_EQ(lista->Items(2)->GetProduto()->GetTipoprod(), QStringLiteral("R"));
  }
  // A value that would break a hand-written statement is only a value.
  EXPECT_EQ(dao.Listar(QStringLiteral("WHERE NUMNF = CAST(:N AS VARCHAR(100))"), false, {{"N", "1' OR '1' = '1"}}),
            nullptr);
}

TEST_F(NotaSaida, TotalDescontoSomaDosItens)
{
  // The plain sum: fractions of a cent are kept, not rounded away.
  const QList<QList<double>> descontos{{1.50, 2.25}, {0.10, 0.20, 0.30}, {0.333, 0.333}, {}};
  // Rounding to cents would turn 0.666 into 0.67. The sum 0.10 + 0.20 + 0.30 is not exactly 0.60
  // in binary, hence the tolerant comparison below. The last case has no items and must give 0.
  const double totais[] = {3.75, 0.60, 0.666, 0};
  for (int c = 0; c < descontos.size(); ++c) {
    TColNfsaidi lista;
    // Adiciona returns the item it has just put in the list, so the discount is set on the stored
    // item.
    for (double d : descontos[c]) lista.Adiciona()->SetDescontovlr(d);
    EXPECT_DOUBLE_EQ(lista.TotalDesconto(), totais[c]) << c;
  }
}

TEST_F(NotaSaida, CabecalhoNovoEObservacoes)
{
  // A new header comes with empty objects for branch, customer, seller and items, so code that
  // fills it can use them without a null check. This does not hold for a header that was read,
  // where some of them can be null.
  TNfsaidc nova;
  EXPECT_EQ(nova.GetTipoSaldoCredor(), -1);
  EXPECT_EQ(nova.GetResultadoRecalculo(), QStringLiteral("N"));
  EXPECT_EQ(nova.GetEMITIDACONTINGTEF(), QStringLiteral("N"));
  EXPECT_EQ(nova.GetSerie(), QString());
  EXPECT_EQ(nova.GetTotalnf(), 0);
  ASSERT_NE(nova.GetFilial(), nullptr);
  EXPECT_EQ(nova.GetFilial()->GetCodempresa(), QString());
  ASSERT_NE(nova.GetCliente(), nullptr);
  EXPECT_EQ(nova.GetCliente()->GetCodcliente(), QString());
  ASSERT_NE(nova.GetVendedor(), nullptr);
  ASSERT_NE(nova.GetItens(), nullptr);
  EXPECT_EQ(nova.GetItens()->Count(), 0);
  TNfsaidi item;
  EXPECT_NE(item.GetFilial(), nullptr);
  EXPECT_NE(item.GetProduto(), nullptr);
  EXPECT_FALSE(item.GetABATEUICMSDESONERADO());

  // The text is cut to 20 characters first and trimmed afterwards. The two leading blanks count
  // towards the 20, which leaves the 18 characters of "CAMPO DA OBSERVACA"; trimming first would
  // have kept two more.
  nova.SetObsCampo(QStringLiteral("  CAMPO DA OBSERVACAO QUE PASSA DO LIMITE"));
  EXPECT_EQ(nova.GetObsCampo(), QStringLiteral("CAMPO DA OBSERVACA"));
  // Here the blank is the 20th character. It survives the cut and is then trimmed, so 19 letters
  // remain.
  nova.SetObsCampo(QStringLiteral("ABCDEFGHIJKLMNOPQRS TUVWXYZ0123"));
  EXPECT_EQ(nova.GetObsCampo(), QStringLiteral("ABCDEFGHIJKLMNOPQRS"));
  // The limit of this field is 60. Of the 61 characters the cut keeps 59 X and the blank, and the
  // trim removes the blank.
  nova.SetObsTexto(QString(59, u'X') + QStringLiteral(" Y"));
  EXPECT_EQ(nova.GetObsTexto(), QString(59, u'X'));
  nova.SetObsTexto(QStringLiteral(" curta "));
  EXPECT_EQ(nova.GetObsTexto(), QStringLiteral("curta"));

  // Columns written null read as 0 and empty, not as a new header's defaults.
  cabecalho(QStringLiteral("00000001"), QStringLiteral("1"), "TIPOSALDOCREDOR, RESULTADORECALCULO", "null, null");
  const auto lida = busca(QStringLiteral("00000001"), QStringLiteral("1"), false);
  ASSERT_NE(lida, nullptr);
  EXPECT_EQ(lida->GetTipoSaldoCredor(), 0);
  EXPECT_EQ(lida->GetResultadoRecalculo(), QString());
  ASSERT_NE(lida->GetItens(), nullptr) << "read without items: the empty list";
  EXPECT_EQ(lida->GetItens()->Count(), 0);
  // The same invoice read with its items gives a null list, as none was found. An empty list
  // therefore means the items were not asked for, and null means there are none.
  EXPECT_EQ(busca(QStringLiteral("00000001"), QStringLiteral("1"), true)->GetItens(), nullptr) << "no item";
}

TEST_F(NotaSaida, CadastrosAusentesENotaInexistente)
{
  produto(QStringLiteral("000001"));
  executar("insert into CLIENTE (CODCLIENTE, NOME) values ('00000007', 'CLIENTE SETE')");
  executar("insert into VENDEND (CODVENDEDOR, NOME, CODEMPRESA) values ('0001', 'CARLOS', '01')");
  cabecalho(QStringLiteral("00000001"), QStringLiteral("1"), "CODCLIENTE, CODVENDEDOR", "'00000007', '0001'");
  // These codes are filled in but have no record behind them, unlike those of invoice 3, which has
  // a blank customer and no seller code.
  cabecalho(QStringLiteral("00000002"), QStringLiteral("1"), "CODCLIENTE, CODVENDEDOR", "'00000404', '0404'");
  cabecalho(QStringLiteral("00000003"), QStringLiteral("1"));

  EXPECT_EQ(busca(QStringLiteral("00000009"), QStringLiteral("1")), nullptr);
  EXPECT_EQ(busca(QStringLiteral("00000001"), QString()), nullptr) << "a blank series is asked as blank";
  // The quotes are part of the branch code being searched for. The OR never becomes part of the
  // condition, so no branch matches.
  EXPECT_EQ(busca(QStringLiteral("00000001"), QStringLiteral("1"), true, QStringLiteral("01' OR '1' = '1")), nullptr);

  const auto achados = busca(QStringLiteral("00000001"), QStringLiteral("1"));
  ASSERT_NE(achados, nullptr);
  ASSERT_NE(achados->GetCliente(), nullptr);
  EXPECT_EQ(achados->GetCliente()->GetNome(), QStringLiteral("CLIENTE SETE"));
  ASSERT_NE(achados->GetVendedor(), nullptr);
  EXPECT_EQ(achados->GetVendedor()->GetNome(), QStringLiteral("CARLOS"));

  const auto ausentes = busca(QStringLiteral("00000002"), QStringLiteral("1"));
  ASSERT_NE(ausentes, nullptr);
  // A code without a record clears the object, so null tells the caller that the record is
  // missing. With no code at all, as in invoice 3 below, the empty object of a new header stays in
  // place.
  EXPECT_EQ(ausentes->GetClienteRegistro(), nullptr);
  EXPECT_EQ(ausentes->GetVendedor(), nullptr);

  const auto semCodigos = busca(QStringLiteral("00000003"), QStringLiteral("1"));
  ASSERT_NE(semCodigos, nullptr);
  ASSERT_NE(semCodigos->GetCliente(), nullptr) << "the empty customer made with the header";
  EXPECT_EQ(semCodigos->GetCliente()->GetCodcliente(), QString());
  EXPECT_NE(semCodigos->GetVendedor(), nullptr);

  // A branch whose row is gone: the header loads without it, and its items
  // are still read with the header's own branch code.
  cabecalho(QStringLiteral("00000004"), QStringLiteral("1"), "TIPOPEDIDO", "'55'", QStringLiteral("07"));
  itemNota(QStringLiteral("00000004"), QStringLiteral("1"), 1, "55", "000001", {}, {}, QStringLiteral("07"));
  // The branch 07 of this invoice has no row of its own. The item must still be found, so the item
  // query cannot take the branch code from the branch object.
  const auto semFilial = busca(QStringLiteral("00000004"), QStringLiteral("1"), true, QStringLiteral("07"));
  ASSERT_NE(semFilial, nullptr);
  EXPECT_EQ(semFilial->GetFilial(), nullptr);
  // The assertion stops the test when the list is null or different, which keeps Items(0) below
  // valid.
  ASSERT_EQ(itens(semFilial->GetItens()), QStringList{"1:01"});
  EXPECT_EQ(semFilial->GetItens()->Items(0)->GetFilial(), nullptr);
}

TEST_F(NotaSaida, BancoSemColunasNovas)
{
  // The columns are dropped before the rows are written and read, so the reads meet a table that
  // lacks them.
  executar("alter table NFSAIDC drop NOTAEMPENHO, drop EMITIDACONTINGTEF");
  executar("alter table NFSAIDI drop VLRPAUTAFISCAL");
  executar("alter table COMPLNFE drop SISCOMEX");
  produto(QStringLiteral("000001"));
  cabecalho(QStringLiteral("00000001"), QStringLiteral("1"), "TIPOPEDIDO, TOTALNF", "'55', 12.5");
  itemNota(QStringLiteral("00000001"), QStringLiteral("1"), 1, "55", "000001", "QUANTIDADE", "4");
  executar("insert into COMPLNFE (CODEMPRESA, NUMNF, SERIE, AFRMM) values ('01', '00000001', '1', 7.5)");

  const auto nota = busca(QStringLiteral("00000001"), QStringLiteral("1"));
  ASSERT_NE(nota, nullptr);
  EXPECT_EQ(nota->GetTotalnf(), 12.5);
  EXPECT_EQ(nota->GetNotaempenho(), QString());
  // A missing column leaves the default of a new header, here "N". A column that exists but holds
  // null does not: RESULTADORECALCULO read from null in the earlier test comes out empty.
  EXPECT_EQ(nota->GetEMITIDACONTINGTEF(), QStringLiteral("N"));
  ASSERT_EQ(itens(nota->GetItens()), QStringList{"1:01"});
  EXPECT_EQ(nota->GetItens()->Items(0)->GetQuantidade(), 4);
  EXPECT_EQ(nota->GetItens()->Items(0)->GetVLRPAUTAFISCAL(), 0);

  TComplnfeDao complementos(conexao());
  // The complement is asked for with "1", as it was inserted; the series of the loaded header
  // would be "01".
  const auto c = complementos.BuscarPorChave(QStringLiteral("01"), QStringLiteral("00000001"), QStringLiteral("1"));
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->GetAfrmm(), 7.5);
  EXPECT_EQ(c->GetSISCOMEX(), 0);

  // A required column missing is the database's error, nothing returned.
  executar("alter table NFSAIDC drop TOTALNF");
  // TOTALNF has no fallback like the columns above. If the read quietly gave 0, an old database
  // would show invoices without a value, so an error is required.
  EXPECT_NE(mensagemDe([&] { busca(QStringLiteral("00000001"), QStringLiteral("1")); }), QStringLiteral("(nenhum erro)"));
}

TEST_F(NotaSaida, FalhasDaLeitura)
{
  produto(QStringLiteral("000001"));
  cabecalho(QStringLiteral("00000001"), QStringLiteral("1"), "TIPOPEDIDO", "'55'");
  cabecalho(QStringLiteral("00000002"), QStringLiteral("1"), "TIPOPEDIDO", "'55'");
  itemNota(QStringLiteral("00000001"), QStringLiteral("1"), 1, "55");
  // The item list needs only these four key fields. The series is given in its fiscal form, "01",
  // while the item is stored under "1".
  TNfsaidc nota;
  nota.SetCodempresa(QStringLiteral("01"));
  nota.SetNumnf(QStringLiteral("00000001"));
  nota.SetTipopedido(QStringLiteral("55"));
  nota.SetSerie(QStringLiteral("01"));
  TNfsaidiDao itensDao(conexao());
  // Counts the statements of a read, then fails the one asked for.
  const auto falha = [&](const std::function<void()>& leitura, bool ultimo) {
    TInjecaoFalhas::armar(0, conexao());
    leitura();
    // The count is taken before arming again, since it decides which statement will fail.
    const int n = ultimo ? TInjecaoFalhas::comandos() : 1;
    TInjecaoFalhas::armar(n, conexao());
    const QString msg = mensagemDe(leitura);
    // The injection is switched off before the check, so that no later statement on this
    // connection meets it.
    TInjecaoFalhas::desarmar();
    // The injected text carries the statement's number, which proves that the message comes from
    // the failure armed here and not from some other error.
    EXPECT_TRUE(msg.contains(TInjecaoFalhas::mensagem(n))) << msg.toStdString();
    return msg;
  };
  // The functions capture the dao and the header by reference, so the table must not outlive them.
  const struct {
    const char* nome;
    std::function<void()> leitura;
    bool ultimo;        // the read's last statement fails, else its first
    bool quebraDeLinha; // the message begins with a line break
  } casos[] = {
    {"itens por condicao: o erro do banco como veio",
     [&] { itensDao.Listar(QStringLiteral("WHERE NUMNF = '00000001'"), false); }, false, false},
    {"itens da nota: uma quebra de linha e o erro", [&] { itensDao.ListarPorNota(nota); }, false, true},
    {"cabecalho: o erro do banco como veio", [&] { busca(QStringLiteral("00000001"), QStringLiteral("1")); }, false,
     false},
    // A header without items: its last statement is the item read.
    {"itens do cabecalho: a mensagem da leitura dos itens",
     [&] { busca(QStringLiteral("00000002"), QStringLiteral("1")); }, true, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const QString msg = falha(c.leitura, c.ultimo);
    // Both ways of reading items by invoice begin with the carriage return, and the other two do
    // not. Code that shows or joins these messages can depend on it.
    EXPECT_EQ(msg.startsWith(QLatin1Char('\r')), c.quebraDeLinha) << msg.toStdString();
    EXPECT_FALSE(msg.contains(QStringLiteral("Falha ao"))) << msg.toStdString();
  }
}

TEST_F(NotaSaida, NotaDaAmostraDeNfe)
{
  const teste::TNotaSaidaAmostra a = teste::criarNotaSaidaAmostra(conexao());
  // The number is settled first, as the lookups below depend on it.
  ASSERT_EQ(a.numNf, QStringLiteral("00000026"));
  const auto nota = busca(a.numNf, a.serie);
  ASSERT_NE(nota, nullptr);
  EXPECT_EQ(nota->GetSerie(), QStringLiteral("01"));
  EXPECT_EQ(nota->GetTotalnf(), 500.00);
  // A date without a time is read as midnight.
  EXPECT_EQ(nota->GetDt_emissao(), QDateTime(QDate(2018, 9, 25), QTime(0, 0)));
  ASSERT_NE(nota->GetFilial(), nullptr);
  EXPECT_EQ(nota->GetFilial()->GetCgc(), QStringLiteral("06929383000163"));
  ASSERT_NE(nota->GetCliente(), nullptr);
  EXPECT_EQ(nota->GetCliente()->GetCgccpf(), QStringLiteral("58716523000119"));
  ASSERT_NE(nota->GetItens(), nullptr);
  ASSERT_EQ(nota->GetItens()->Count(), 1);
  const TNfsaidi* item = nota->GetItens()->Items(0);
  EXPECT_EQ(item->GetQuantidade(), 10);
  EXPECT_EQ(item->GetPrecounit(), 50.00);
  // 10 x 50.00 gives 500.00. These numbers are exact in binary, so plain equality is enough.
  EXPECT_EQ(item->GetQuantidade() * item->GetPrecounit(), nota->GetTotalnf());
  EXPECT_EQ(item->GetCodcsosn(), QStringLiteral("202"));
  EXPECT_EQ(item->GetCfop(), QStringLiteral("6101"));
  ASSERT_NE(item->GetProduto(), nullptr);
  EXPECT_EQ(item->GetProduto()->GetCodprod(), QStringLiteral("011007"));

  TComplnfeDao complementos(conexao());
  // The series comes from the sample and not from the loaded header, whose series has been
  // converted to "01".
  const auto c = complementos.BuscarPorChave(a.codEmpresa, a.numNf, a.serie);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->GetChaveacesso(), QStringLiteral("43180906929383000163550010000000261000010301"));
  // An NF-e access key has 44 digits, so a shorter one would mean that the text was cut on its way
  // through the column.
  EXPECT_EQ(c->GetChaveacesso().size(), 44);
}

} // namespace

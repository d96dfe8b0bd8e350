// Order items: the items of an order (valid ones, the customer condition),
// their products and free descriptions, and the quantities open for a return.
#include "UPedidosTeste.h"
#include "commerce/orders/UPedidoc.h"
#include "commerce/orders/UPedidocDaoImpl.h"
#include "commerce/orders/UPedidoiDaoImpl.h"

namespace {

// The fixture adds what the item tests share: a header read back from the database, a summary of a
// list that compares as text, and a writer of return rows. A test that lists by order inserts its
// rows first and loads the header afterwards, because ListarPorPedido takes the order as an object
// and not as a key.
class PedidoItens : public TestePedidos {
protected:
  // Company 01 and type 55 are fixed and only the order code varies, so an order meant for this
  // reading must be inserted with type 55. Callers dereference the result at once, so its row must
  // already exist.
  std::unique_ptr<TPedidoc> cabecalho(const QString& codigo = QStringLiteral("00000001"))
  {
    return TPedidocDaoImpl(conexao()).Buscar("CODEMPRESA = '01' AND TIPOPEDIDO = '55' AND CODPEDIDO = '" + codigo + "'",
                                             false, false);
  }
  // "sequence:quantity" of each item, in sequence order.
  static QStringList resumo(const TColPedidoi* itens)
  {
    QStringList r;
    // A null list skips the loop and gives an empty summary, so callers can pass the pointer from
    // ListarPorPedido without testing it.
    for (int i = 0; itens && i < itens->Count(); ++i)
      r << QStringLiteral("%1:%2").arg(itens->Items(i)->GetSequencia()).arg(itens->Items(i)->GetQuantidade());
    // Several readings ask for no order, so sorting keeps the comparison independent of how the
    // rows arrive. The sort is by text, which equals sequence order for the one-digit sequences
    // used here; "10:1" would come before "2:1".
    r.sort();
    return r;
  }
  // The document, its complement and the origin item are what a return reading can match with the
  // sold item. The sequence is also written as ID_ITEM, so the caller gives each row its own
  // number.
  void devolucao(const QString& codProd, int sequencia, const QString& docto, const QString& comp, int idOrigem,
                 double quantidade)
  {
    // QString::number writes the quantity with a dot whatever the locale, so 2.5 stays one value
    // in the SQL list.
    executar("insert into PEDIDOIDEVOLUCAO (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODPROD, CODGRADE, SEQUENCIA, ID_ITEM, "
             "CODESTOQUE, TIPOESTOQUE, DOCTOORIGEM, COMPDOCTOORIGEM, TIPODOCTOORIGEM, ID_ITEMORIGEM, QUANTIDADE) "
             "values ('01', 'DV', '00000090', '" + codProd + "', '0000', " + QString::number(sequencia) + ", " +
             QString::number(sequencia) + ", '', 'N', '" + docto + "', '" + comp + "', 'NF', " +
             QString::number(idOrigem) + ", " + QString::number(quantidade) + ")");
  }
};

TEST_F(PedidoItens, PedidoSemItensNaoDevolveLista)
{
  pedido(QStringLiteral("55"), QStringLiteral("00000001"));
  const auto p = cabecalho();
  // The order exists, so the null comes from the lack of items: no items means a null list, not an
  // empty one, and callers must test the pointer before counting.
  EXPECT_EQ(TPedidoiDaoImpl(conexao()).ListarPorPedido(*p, false, {}, 0), nullptr);
  EXPECT_EQ(TColPedidoi().Items(0), nullptr); // an empty list has no item to give
}

TEST_F(PedidoItens, ItensValidos)
{
  produto(QStringLiteral("000001"));
  pedido(QStringLiteral("55"), QStringLiteral("00000001"));
  // Each of the four items differs in what a filter looks at. The quantity repeats the sequence,
  // so "3:3" in a failure message points straight to the cancelled row.
  const QString l55 = QStringLiteral("55"), c1 = QStringLiteral("00000001"), p1 = QStringLiteral("000001");
  item(l55, c1, p1, 1, QStringLiteral("QUANTIDADE, PRECOUNIT"), QStringLiteral("1, 5"));                 // CANCELADO null
  item(l55, c1, p1, 2, QStringLiteral("QUANTIDADE, PRECOUNIT, CANCELADO"), QStringLiteral("2, 0, 'N'")); // no price
  item(l55, c1, p1, 3, QStringLiteral("QUANTIDADE, PRECOUNIT, CANCELADO"), QStringLiteral("3, 5, 'S'")); // cancelled
  item(l55, c1, p1, 4, QStringLiteral("QUANTIDADE, PRECOUNIT, CANCELADO"), QStringLiteral("4, 5, 'N'"));
  struct Caso {
    bool somenteValidos;
    int utilizaDav;
    QStringList esperado;
  };
  // With both switches off all four items come. UTILIZADAV 1 alone drops only cancelled item 3 and
  // keeps item 2, which has no price. Asking for valid items drops 2 and 3 whatever the parameter
  // says. Item 1 stays in every case, so a null CANCELADO counts as not cancelled.
  const Caso casos[] = {
    {false, 0, {"1:1", "2:2", "3:3", "4:4"}},
    {false, 1, {"1:1", "2:2", "4:4"}},
    {true, 0, {"1:1", "4:4"}},
    {true, 1, {"1:1", "4:4"}},
  };
  const auto p = cabecalho();
  for (const Caso& c : casos) {
    SCOPED_TRACE(QStringLiteral("somente válidos %1, UTILIZADAV %2").arg(c.somenteValidos).arg(c.utilizaDav).toStdString());
    // The matching clause updates the row when it is already there, so each case overwrites the
    // setting of the one before. It must be written before the list is read.
    executar(QStringLiteral("update or insert into PARADIVEMP (ID_CODEMPRESA, ID_DESCRICAO, CAMPOINTEGER) "
                            "values ('01', 'UTILIZADAV', %1) matching (ID_CODEMPRESA, ID_DESCRICAO)")
               .arg(c.utilizaDav));
    const auto itens = TPedidoiDaoImpl(conexao()).ListarPorPedido(*p, c.somenteValidos, QStringLiteral("ORDER BY SEQUENCIA"), 0);
    EXPECT_EQ(resumo(itens.get()), c.esperado);
  }
}

TEST_F(PedidoItens, CondicaoDoCliente)
{
  produto(QStringLiteral("000001"));
  executar(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('00000007', 'CLIENTE SETE')"));
  pedido(QStringLiteral("55"), QStringLiteral("00000001"), QStringLiteral("CODCLIENTE"), QStringLiteral("'00000007'"));
  pedido(QStringLiteral("55"), QStringLiteral("00000002"), QStringLiteral("CODCLIENTE"), QStringLiteral("'00000404'"));
  // Both orders get the same two items, one of customer 00000007 and one of 00000009, so the lists
  // can differ only through the header's customer.
  for (const char* codigo : {"00000001", "00000002"}) {
    item(QStringLiteral("55"), QString::fromLatin1(codigo), QStringLiteral("000001"), 1, QStringLiteral("CODCLIENTE, QUANTIDADE"),
         QStringLiteral("'00000007', 1"));
    item(QStringLiteral("55"), QString::fromLatin1(codigo), QStringLiteral("000001"), 2, QStringLiteral("CODCLIENTE, QUANTIDADE"),
         QStringLiteral("'00000009', 2"));
  }
  // With the customer loaded only its items; without (no CLIENTE row) every item of the key.
  const auto comCliente = cabecalho(QStringLiteral("00000001"));
  ASSERT_NE(comCliente->GetClienteRegistro(), nullptr);
  EXPECT_EQ(resumo(TPedidoiDaoImpl(conexao()).ListarPorPedido(*comCliente, false, {}, 0).get()), QStringList{"1:1"});
  const auto semCliente = cabecalho(QStringLiteral("00000002"));
  // The header still holds the code 00000404, which matches neither item. That both items come
  // back shows that the loaded customer record, not the bare code, turns the condition on.
  ASSERT_EQ(semCliente->GetClienteRegistro(), nullptr);
  EXPECT_EQ(resumo(TPedidoiDaoImpl(conexao()).ListarPorPedido(*semCliente, false, {}, 0).get()),
            (QStringList{"1:1", "2:2"}));
}

TEST_F(PedidoItens, ProdutosEDescricoesLivres)
{
  produto(QStringLiteral("000001"), QStringLiteral("DESCRICAO"), QStringLiteral("'PARAFUSO'"));
  produto(QStringLiteral("000002"), QStringLiteral("DESCRICAO"), QStringLiteral("'PORCA'"));
  executar(QStringLiteral("insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('03', 'FILIAL TRES')"));
  pedido(QStringLiteral("55"), QStringLiteral("00000001"));
  const QString l55 = QStringLiteral("55"), c1 = QStringLiteral("00000001");
  item(l55, c1, QStringLiteral("000001"), 1, QStringLiteral("CODPRODAGRUPADO, CODEMPRESAPEDIDOANT"),
       QStringLiteral("'000002', '03'"));
  // P00001 is not registered as a product. Its item still gets a product object, filled from the
  // PRDNCAD row below: LINHA1 to LINHA3 become the three descriptions and DESCLIVRE the free one.
  item(l55, c1, QStringLiteral("P00001"), 2);
  item(l55, c1, QStringLiteral(""), 3);
  executar(QStringLiteral("insert into PRDNCAD (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODPROD, ID_ITEM, LINHA1, LINHA2, LINHA3, "
                          "DESCLIVRE) values ('01', '55', '00000001', 'P00001', 2, 'TAMPA SOB MEDIDA', 'EM ACO', "
                          "'60 CM', 'FEITA NA OFICINA')"));
  // For a registered product the row adds only the free description; the description itself stays
  // PARAFUSO.
  executar(QStringLiteral("insert into PRDNCAD (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODPROD, ID_ITEM, DESCLIVRE) "
                          "values ('01', '55', '00000001', '000001', 1, 'COM ARRUELA')"));
  // The condition carries its own ORDER BY, which is needed here because the checks below pick the
  // items by position.
  const auto itens = TPedidoiDaoImpl(conexao()).Listar(QStringLiteral("CODPEDIDO = :P ORDER BY SEQUENCIA"),
                                                       {{QStringLiteral("P"), c1}});
  ASSERT_NE(itens, nullptr);
  ASSERT_EQ(itens->Count(), 3);
  const TPedidoi* cadastrado = itens->Items(0);
  ASSERT_NE(cadastrado->GetProduto(), nullptr);
  EXPECT_EQ(cadastrado->GetProduto()->GetDescricao(), QStringLiteral("PARAFUSO"));
  EXPECT_EQ(cadastrado->GetDescricaoLivre(), QStringLiteral("COM ARRUELA"));
  ASSERT_NE(cadastrado->GetProdutoAgrupado(), nullptr);
  EXPECT_EQ(cadastrado->GetProdutoAgrupado()->GetDescricao(), QStringLiteral("PORCA"));
  ASSERT_NE(cadastrado->GetFilialPedidoAnterior(), nullptr);
  EXPECT_EQ(cadastrado->GetFilialPedidoAnterior()->GetCodempresa(), QStringLiteral("03"));
  const TPedidoi* livre = itens->Items(1);
  ASSERT_NE(livre->GetProduto(), nullptr);
  EXPECT_EQ(livre->GetProduto()->GetCodprod(), QStringLiteral("P00001"));
  EXPECT_EQ(livre->GetProduto()->GetDescricao(), QStringLiteral("TAMPA SOB MEDIDA"));
  EXPECT_EQ(livre->GetProduto()->GetDescricao2(), QStringLiteral("EM ACO"));
  EXPECT_EQ(livre->GetProduto()->GetDescricao3(), QStringLiteral("60 CM"));
  EXPECT_EQ(livre->GetDescricaoLivre(), QStringLiteral("FEITA NA OFICINA"));
  EXPECT_EQ(TPedidoi().GetCancelado(), QStringLiteral("N")); // a new item's
  const TPedidoi* semProduto = itens->Items(2);
  ASSERT_NE(semProduto->GetProduto(), nullptr); // the empty product of a new item
  EXPECT_TRUE(semProduto->GetProduto()->GetCodprod().isEmpty());
}

TEST_F(PedidoItens, QuantidadesAbertasParaDevolucao)
{
  for (const char* p : {"000001", "000002"}) produto(QString::fromLatin1(p));
  pedido(QStringLiteral("55"), QStringLiteral("00000001"));
  // Both items start with 10 and only product 000001 gets returns, so "2:10" must stay unchanged
  // in every case.
  item(QStringLiteral("55"), QStringLiteral("00000001"), QStringLiteral("000001"), 1, QStringLiteral("QUANTIDADE"), QStringLiteral("10"));
  item(QStringLiteral("55"), QStringLiteral("00000001"), QStringLiteral("000002"), 2, QStringLiteral("QUANTIDADE"), QStringLiteral("10"));
  struct Devolvido {
    const char* docto;
    const char* comp;
    int idOrigem;
    double quantidade;
  };
  // The tipo goes to ListarPorPedido as its last argument and selects how return rows are matched
  // with items; 0 is the plain reading, which subtracts nothing.
  struct Caso {
    const char* nome;
    int tipo;
    std::vector<Devolvido> devolvidos; // returns of product 000001
    QStringList esperado;
  };
  const Caso casos[] = {
    {"pedido: 10 menos 4", 3, {{"00000001", "", 0, 4}}, {"1:6", "2:10"}},
    {"pedido: 10 menos 10", 3, {{"00000001", "", 0, 10}}, {"2:10"}},
    {"pedido: 10 menos 3 e 4, uma vez", 3, {{"00000001", "", 0, 3}, {"00000001", "", 0, 4}}, {"1:3", "2:10"}},
    {"pedido: outro documento", 3, {{"00000099", "", 0, 4}}, {"1:10", "2:10"}},
    {"cupom: caixa e cupom", 1, {{"000001", "0000", 0, 4}}, {"1:6", "2:10"}},
    {"nota: pedido e linha", 2, {{"XX000001", "00", 1, 4}}, {"1:6", "2:10"}},
    {"nota: outra linha", 2, {{"XX000001", "00", 2, 4}}, {"1:10", "2:10"}},
    {"tipo 4: produto e grade", 4, {{"QUALQUER", "", 0, 4}}, {"1:6", "2:10"}},
    {"tipo 0: os itens", 0, {{"00000001", "", 0, 4}}, {"1:10", "2:10"}},
  };
  const auto p = cabecalho();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Rows left from the case before would be subtracted as well, so each case starts with an
    // empty table.
    executar(QStringLiteral("delete from PEDIDOIDEVOLUCAO"));
    int seq = 0;
    for (const Devolvido& d : c.devolvidos)
      devolucao(QStringLiteral("000001"), ++seq, QString::fromLatin1(d.docto), QString::fromLatin1(d.comp), d.idOrigem,
                d.quantidade);
    // The valid-items switch plays no part in a return reading (the prices are null).
    EXPECT_EQ(resumo(TPedidoiDaoImpl(conexao()).ListarPorPedido(*p, c.tipo >= 1, {}, c.tipo).get()), c.esperado);
  }
}

TEST_F(PedidoItens, MensagensDeErro)
{
  pedido(QStringLiteral("55"), QStringLiteral("00000001"));
  TPedidoiDaoImpl dao(conexao());
  try {
    dao.ListarComDevolucao(QStringLiteral("SELECT * FROM TABELA_QUE_NAO_EXISTE"));
    // Reached only when the call raised nothing; FAIL also leaves the test, so the later blocks do
    // not run.
    FAIL() << "sem erro";
  } catch (const EErro& e) {
    EXPECT_TRUE(e.mensagem().startsWith(
      QString::fromUtf8("Houve um erro ao preencher a lista de pedidos com as devoluções.\r")))
      << e.mensagem().toStdString();
    EXPECT_GE(e.mensagem().count(QLatin1Char('\r')), 2); // the cause, then its kind
  }
  // The header is loaded after a failed statement, so an error must leave the connection usable.
  const auto p = cabecalho();
  try {
    dao.ListarPorPedido(*p, false, QStringLiteral("AND COLUNA_QUE_NAO_EXISTE = 1"), 0);
    FAIL() << "sem erro";
  } catch (const EErro& e) {
    EXPECT_TRUE(e.mensagem().startsWith(QLatin1Char('\r'))) << e.mensagem().toStdString();
  }
  // A return reading of the order fails with both contexts, the order's first.
  executar(QStringLiteral("drop table PEDIDOIDEVOLUCAO"));
  // The table is gone from here on, so this block has to stay the last one that reads returns.
  try {
    dao.ListarPorPedido(*p, false, {}, 3);
    FAIL() << "sem erro";
  } catch (const EErro& e) {
    // The first separator is the order reading's, as in the block before; the sentence after it is
    // the one ListarComDevolucao gave in the first block.
    EXPECT_TRUE(e.mensagem().startsWith(
      QString::fromUtf8("\rHouve um erro ao preencher a lista de pedidos com as devoluções.\r")))
      << e.mensagem().toStdString();
  }
}

} // namespace

// Order header: reading through the generic DAO, its associations, and the
// fiscal document of a checkout sale.
#include "UPedidosTeste.h"
#include "commerce/orders/UPedidoc.h"
#include "commerce/orders/UPedidocDaoImpl.h"
#include "finance/clientes/UCliente.h"
#include "params/UCdoperc.h"

namespace {

// Adds to the order fixture one shortcut for reading a header by type and code, so that the tests
// can compare what was written to the tables with a fresh read.
class PedidoCabecalho : public TestePedidos {
protected:
  // The branch is fixed at 01, while type and code are bound to the condition. Items and lost
  // sales are left out unless asked for, so their getters return null by default. Each call reads
  // anew, and the caller owns the result.
  std::unique_ptr<TPedidoc> buscar(const QString& tipo, const QString& codigo, bool itens = false, bool perdidas = false)
  {
    TPedidocDaoImpl dao(conexao());
    return dao.Buscar(QStringLiteral("CODEMPRESA = :E AND TIPOPEDIDO = :T AND CODPEDIDO = :C"), itens, perdidas,
                      {{QStringLiteral("E"), QStringLiteral("01")}, {QStringLiteral("T"), tipo}, {QStringLiteral("C"), codigo}});
  }
};

TEST_F(PedidoCabecalho, CondicaoSemPedidoNaoDevolveNada)
{
  pedido(QStringLiteral("55"), QStringLiteral("00000001"));
  EXPECT_EQ(buscar(QStringLiteral("55"), QStringLiteral("00000002")), nullptr);
  TPedidocDaoImpl dao(conexao());
  // The order was created without a customer, and the filter finds it through a null CODCLIENTE. A
  // default customer added to the pedido() helper would break this check.
  EXPECT_NE(dao.BuscarPorFiltro(QStringLiteral("CODCLIENTE IS NULL")), nullptr);
}

// The related records have differing codes and names, so an association filled from the wrong
// column shows up: customer 7 against customer 8, branch 01 against branch 02. Codes 0099 and 99
// are left unregistered to cover the null cases within the same header.
TEST_F(PedidoCabecalho, AssociacoesCarregadas)
{
  executar(QStringLiteral("insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('02', 'FILIAL DOIS')"));
  executar(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('00000007', 'CLIENTE SETE')"));
  executar(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('00000008', 'CLIENTE OITO')"));
  // The seller belongs to branch 02 while the order is of branch 01. The seller's branch must come
  // from the VENDEND row and not from the order.
  executar(QStringLiteral("insert into VENDEND (CODVENDEDOR, NOME, CODEMPRESA) values ('0001', 'CARLOS', '02')"));
  executar(QStringLiteral("insert into TIPOVENDA (CODTVENDA, DESCRICAO, ATIVO) values ('0003', 'A PRAZO', 0)"));
  executar(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO) values ('501', 'VENDA')"));
  executar(QStringLiteral("insert into TRANSPT (CODTRANSPT, NOME, IDTRANSPTECOM) values ('0009', 'LEVA E TRAZ', 77)"));
  pedido(QStringLiteral("55"), QStringLiteral("00000001"),
         QStringLiteral("CODCLIENTE, CODCLIENTE2, CODVENDEDOR, CODVENDEDOR2, CODTVENDA, CODOPER, CODTRANSPT, CODEMPRESAORC, "
                        "CODEMPRESAIMPORTADO, CONTROLEENTREGA, TIPODESCONTO, OBSERVACAO"),
         QStringLiteral("'00000007', '00000008', '0001', '0099', '0003', '501', '0009', '02', '99', 1, 1, 'ENTREGAR CEDO'"));
  const auto p = buscar(QStringLiteral("55"), QStringLiteral("00000001"));
  ASSERT_NE(p, nullptr);
  ASSERT_NE(p->GetFilial(), nullptr);
  EXPECT_EQ(p->GetFilial()->GetCodempresa(), QStringLiteral("01"));
  ASSERT_NE(p->GetCliente(), nullptr);
  EXPECT_EQ(p->GetCliente()->GetNome(), QStringLiteral("CLIENTE SETE"));
  ASSERT_NE(p->GetCliente2(), nullptr);
  EXPECT_EQ(p->GetCliente2()->GetNome(), QStringLiteral("CLIENTE OITO"));
  ASSERT_NE(p->GetVendedor(), nullptr);
  EXPECT_EQ(p->GetVendedor()->GetNome(), QStringLiteral("CARLOS"));
  ASSERT_NE(p->GetVendedor()->GetFilial(), nullptr);
  EXPECT_EQ(p->GetVendedor()->GetFilial()->GetCodempresa(), QStringLiteral("02"));
  // Second seller 0099 has no VENDEND row, so the getter returns null and not an object holding
  // just the code.
  EXPECT_EQ(p->GetVendedor2(), nullptr);
  ASSERT_NE(p->GetTipoVenda(), nullptr); // active or not
  EXPECT_EQ(p->GetTipoVenda()->GetDescricao(), QStringLiteral("A PRAZO"));
  ASSERT_NE(p->GetOperacao(), nullptr);
  EXPECT_EQ(p->GetOperacao()->GetCodoper(), QStringLiteral("501"));
  ASSERT_NE(p->GetTransportadora(), nullptr);
  EXPECT_EQ(p->GetTransportadora()->Nome, QStringLiteral("LEVA E TRAZ"));
  EXPECT_EQ(p->GetTransportadora()->Idtransptecom, 77);
  ASSERT_NE(p->GetFilialOrcamento(), nullptr);
  EXPECT_EQ(p->GetFilialOrcamento()->GetCodempresa(), QStringLiteral("02"));
  // CODEMPRESAIMPORTADO is 99, which has no FILIAIS row, while the quote branch 02 on the same
  // order was found.
  EXPECT_EQ(p->GetFilialImportado(), nullptr);
  EXPECT_TRUE(p->GetControleEntrega());
  EXPECT_EQ(p->GetTipoDesconto(), dPercentual);
  EXPECT_EQ(p->GetObservacao(), QStringLiteral("ENTREGAR CEDO"));
  // buscar() was called without its two flags, so items and lost sales were not loaded. Null here
  // means "not asked for", which differs from an empty list.
  EXPECT_EQ(p->GetItens(), nullptr);
  EXPECT_EQ(p->GetVendasPerdidas(), nullptr);
}

// The order is still returned when the records it points to do not exist: an unmatched code costs
// the association and not the header. Callers must test each pointer even on an order that was
// found.
TEST_F(PedidoCabecalho, CadastrosAusentesDeixamAssociacoesVazias)
{
  pedido(QStringLiteral("55"), QStringLiteral("00000001"),
         QStringLiteral("CODCLIENTE, CODVENDEDOR, CODTVENDA, CODOPER, CODTRANSPT, CONTROLEENTREGA"),
         QStringLiteral("'00000404', '0404', '0404', '404', '0404', 2"));
  const auto p = buscar(QStringLiteral("55"), QStringLiteral("00000001"));
  ASSERT_NE(p, nullptr);
  // The customer is checked through GetClienteRegistro, which is null when no CLIENTE row has code
  // 00000404.
  EXPECT_EQ(p->GetClienteRegistro(), nullptr);
  EXPECT_EQ(p->GetVendedor(), nullptr);
  EXPECT_EQ(p->GetTipoVenda(), nullptr);
  EXPECT_EQ(p->GetOperacao(), nullptr);
  EXPECT_EQ(p->GetTransportadora(), nullptr);
  EXPECT_FALSE(p->GetControleEntrega()); // 2 is not 1
}

TEST_F(PedidoCabecalho, GravadoELidoPeloDaoGenerico)
{
  // A row with its key only reads the table's defaults; a column the header
  // does not map survives the header's update.
  pedido(QStringLiteral("55"), QStringLiteral("00000001"), QStringLiteral("PLACATRANSP, NOMETRANSP"),
         QStringLiteral("'ABC1234', 'LEVA E TRAZ'"));
  TPedidocDaoImpl dao(conexao());
  // The same text finds the row and later tells the update which row to write. It holds literal
  // values, so no value map is passed with it.
  const QString chave = QStringLiteral("CODEMPRESA = '01' AND TIPOPEDIDO = '55' AND CODPEDIDO = '00000001'");
  auto p = dao.Buscar(chave, false, false);
  ASSERT_NE(p, nullptr);
  EXPECT_DOUBLE_EQ(p->GetDescontoperc(), 0);
  EXPECT_EQ(p->GetTransito(), QStringLiteral("N"));
  EXPECT_EQ(p->GetPrioridadeentrega(), QStringLiteral("N"));
  EXPECT_EQ(p->GetConferido(), QStringLiteral("N"));
  EXPECT_EQ(p->GetRegistroemuso(), QStringLiteral("N"));
  EXPECT_TRUE(p->GetControleEntrega());
  EXPECT_EQ(p->GetFreteIncideDescAcresDAV(), 1);
  EXPECT_EQ(p->GetTipoDesconto(), dValor);
  EXPECT_EQ(p->GetTipoDocumentoPedido(), tdNenhum);
  EXPECT_TRUE(p->GetCodcliente().isEmpty());

  // The line break and the accented letters are there to show that the text survives both the
  // update and the insert unchanged.
  const QString observacao = QStringLiteral("LINHA UM\nLINHA DOIS COM ACENTUAÇÃO");
  const QDateTime data(QDate(2026, 3, 15), QTime(0, 0));
  p->SetObservacao(observacao);
  p->SetTotalpedido(1234.56);
  p->SetDatapedido(data);
  p->SetCodproj(7);
  // The table's defaults gave true, dValor and tdNenhum above. The three values set here and below
  // differ from them, so a setter or column that is not written would be noticed.
  p->SetControleEntrega(false);
  p->SetTipoDesconto(dPercentual);
  p->SetTipoDocumentoPedido(tdNFSe);
  p->SetCodcliente(QStringLiteral("00000007"));
  // The row to update is named by the condition and not by the object's own key. This has to run
  // while the object still has code 00000001, before it is given the second code.
  ASSERT_TRUE(dao.atualizar(p.get(), chave));
  // The selects need no WHERE because PEDIDOC holds a single row at this point. They must stay
  // ahead of the insert, which adds a second one.
  EXPECT_EQ(valor(QStringLiteral("select CONTROLEENTREGA from PEDIDOC")).toInt(), 0);
  // The enumeration is stored by its number, and tdNFSe is 9. Renumbering it would change the
  // meaning of rows already stored.
  EXPECT_EQ(valor(QStringLiteral("select TIPODOCUMENTOPEDIDO from PEDIDOC")).toInt(), 9);
  EXPECT_EQ(valor(QStringLiteral("select PLACATRANSP || '/' || NOMETRANSP from PEDIDOC")).toString(),
            QStringLiteral("ABC1234/LEVA E TRAZ"));

  // The same header under another code, inserted and read back.
  p->SetCodpedido(QStringLiteral("00000002"));
  // The object gets a new code first because a row with its old key already exists. The insert
  // takes the values from the object, including the ones set before the update.
  ASSERT_TRUE(dao.inserir(p.get()));
  for (const char* codigo : {"00000001", "00000002"}) {
    SCOPED_TRACE(codigo);
    const auto lido = buscar(QStringLiteral("55"), QString::fromLatin1(codigo));
    ASSERT_NE(lido, nullptr);
    EXPECT_EQ(lido->GetObservacao(), observacao);
    EXPECT_DOUBLE_EQ(lido->GetTotalpedido(), 1234.56);
    // Just the date part is compared; the time of day is not covered by this check.
    EXPECT_EQ(lido->GetDatapedido().date(), data.date());
    EXPECT_EQ(lido->GetCodproj(), 7);
    EXPECT_FALSE(lido->GetControleEntrega());
    EXPECT_EQ(lido->GetTipoDesconto(), dPercentual);
    EXPECT_EQ(lido->GetTipoDocumentoPedido(), tdNFSe);
    EXPECT_EQ(lido->GetCodcliente(), QStringLiteral("00000007"));
  }
  // The plate belongs to the first row and is not mapped by the header, so the inserted row does
  // not receive it and has null. Copying an order this way leaves unmapped columns behind.
  EXPECT_TRUE(valor(QStringLiteral("select PLACATRANSP from PEDIDOC where CODPEDIDO = '00000002'")).isNull());
}

// A type 56 order with no recorded document has its type worked out from the document tables,
// where a fiscal receipt wins over an NFC-e. A type that is already recorded is kept, and orders
// of type 55 are returned as stored.
TEST_F(PedidoCabecalho, DocumentoFiscalDaVendaDeCaixa)
{
  // gravado goes into TIPODOCUMENTOPEDIDO, the three flags say which document rows exist, and
  // esperado is the type the reader must report.
  struct Caso {
    const char* nome;
    const char* tipo;
    int gravado;
    bool encerra, nfsaidc, cfesatc;
    TTipoDocumentoPedido esperado;
  };
  // The mixed rows carry the proof. In the fifth case a receipt exists but tdNFCe is recorded, so
  // a lookup would wrongly give tdCupomFiscal. In the sixth all three documents exist, yet type 55
  // stays at tdNenhum.
  const Caso casos[] = {
    {"cupom e NFC-e: o cupom primeiro", "56", tdNenhum, true, true, false, tdCupomFiscal},
    {"NFC-e sozinha", "56", tdNenhum, false, true, false, tdNFCe},
    {"SAT sozinho", "56", tdNenhum, false, false, true, tdSAT},
    {"nenhum documento", "56", tdNenhum, false, false, false, tdNenhum},
    {"NFC-e gravada não é sondada", "56", tdNFCe, true, false, false, tdNFCe},
    {"outro tipo fica como está", "55", tdNenhum, true, true, true, tdNenhum},
    {"outro tipo guarda o gravado", "55", tdDAV, true, false, false, tdDAV},
  };
  // The rows of earlier cases stay in the tables during the loop. The counter gives each case its
  // own code prefix, 00 for the first and 06 for the seventh, so that a case cannot find the
  // documents of another.
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Order 01234567 of branch 01 is checkout "0001", receipt "234567".
    const QString codigoPedido = QStringLiteral("%1234567").arg(n++, 2, 10, QLatin1Char('0'));
    pedido(QString::fromLatin1(c.tipo), codigoPedido, QStringLiteral("TIPODOCUMENTOPEDIDO"), QString::number(c.gravado));
    // ENCERRA has no order type or code in this insert. It is matched through checkout and
    // receipt: "00" plus the first two digits make PDV, and the remaining digits make CUPOM. The
    // other two tables name the order directly.
    if (c.encerra)
      executar("insert into ENCERRA (CODEMPRESA, PDV, CUPOM) values ('01', '00" + codigoPedido.left(2) + "', '" +
               codigoPedido.mid(2) + "')");
    if (c.nfsaidc)
      executar("insert into NFSAIDC (CODEMPRESA, NUMNF, SERIE, TIPOPEDIDO, CODPEDIDO, CODCLIENTE) values ('01', '" + codigoPedido +
               "', '1', '" + c.tipo + "', '" + codigoPedido + "', '')");
    if (c.cfesatc)
      executar("insert into CFESATC (CODEMPRESA, NUMEROSERIE, NUMCUPOMINTERNO, TIPOPEDIDO, CODPEDIDO) values ('01', "
               "'SAT0000001', '" + codigoPedido + "', '" + QString::fromLatin1(c.tipo) + "', '" + codigoPedido + "')");
    const auto p = buscar(QString::fromLatin1(c.tipo), codigoPedido);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetTipoDocumentoPedido(), c.esperado);
  }
}

// Branch 07 has no FILIAIS row, so GetFilial() is null. The document and the items must be
// searched with the branch code stored in the order itself; going through the branch object would
// lose both.
TEST_F(PedidoCabecalho, FilialAusenteLeDocumentoEItensPeloCodigoDoPedido)
{
  produto(QStringLiteral("000001"), QStringLiteral("DESCRICAO"), QStringLiteral("'PARAFUSO'"));
  pedido(QStringLiteral("56"), QStringLiteral("01234567"), {}, {}, QStringLiteral("07"));
  // Order 01234567 splits into PDV 0001 and CUPOM 234567, so this row is its receipt.
  executar(QStringLiteral("insert into ENCERRA (CODEMPRESA, PDV, CUPOM) values ('07', '0001', '234567')"));
  executar(QStringLiteral("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODPROD, CODGRADE, SEQUENCIA, ID_ITEM, "
                          "QUANTIDADE, PRECOUNIT, CODCLIENTE) values ('07', '56', '01234567', '000001', '0000', 1, 1, 2, 5, '')"));
  // The DAO is called directly because the buscar() helper is fixed to branch 01. The first flag
  // asks for the items, the second leaves out the lost sales.
  TPedidocDaoImpl dao(conexao());
  const auto p = dao.Buscar(QStringLiteral("CODEMPRESA = '07'"), true, false);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->GetFilial(), nullptr);
  EXPECT_EQ(p->GetTipoDocumentoPedido(), tdCupomFiscal);
  ASSERT_NE(p->GetItens(), nullptr);
  ASSERT_EQ(p->GetItens()->Count(), 1);
  EXPECT_EQ(p->GetItens()->Items(0)->GetProduto()->GetDescricao(), QStringLiteral("PARAFUSO"));
}

// The receipt stored is for PDV 0001 and CUPOM 234567. Order 01234567 matches it, while 02234567
// has the same receipt number but points to PDV 0002 and must not.
TEST_F(PedidoCabecalho, ExisteDocumentoFiscalSoConheceTresTipos)
{
  executar(QStringLiteral("insert into ENCERRA (CODEMPRESA, PDV, CUPOM) values ('01', '0001', '234567')"));
  TPedidocDaoImpl dao(conexao());
  EXPECT_TRUE(dao.ExisteDocumentoFiscal(QStringLiteral("01"), QStringLiteral("56"), QStringLiteral("01234567"), 1));
  EXPECT_FALSE(dao.ExisteDocumentoFiscal(QStringLiteral("01"), QStringLiteral("56"), QStringLiteral("02234567"), 1));
  // Same order and same receipt as the first check, but document type 4 is not one the method
  // looks up, so the answer is false and not an error.
  EXPECT_FALSE(dao.ExisteDocumentoFiscal(QStringLiteral("01"), QStringLiteral("56"), QStringLiteral("01234567"), 4));
}

TEST_F(PedidoCabecalho, ItensEVendasPerdidasSoQuandoPedidos)
{
  produto(QStringLiteral("000001"));
  executar(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('00000007', 'CLIENTE SETE')"));
  pedido(QStringLiteral("55"), QStringLiteral("00000001"), QStringLiteral("CODCLIENTE"), QStringLiteral("'00000007'"));
  item(QStringLiteral("55"), QStringLiteral("00000001"), QStringLiteral("000001"), 1, QStringLiteral("CODCLIENTE"),
       QStringLiteral("'00000007'"));
  // A lost sale is tied to the order by branch and order code; the insert gives no order type.
  executar(QStringLiteral("insert into VENDAPERDIDA (CODEMPRESA, CODPEDIDO, CODCLIENTE, CODPROD, CODGRADE, QTDEPERDIDA, "
                          "VALORUNITARIO) values ('01', '00000001', '00000007', '000001', '0000', 3, 2.5)"));
  // The same order code in another branch is not this order's lost sale.
  executar(QStringLiteral("insert into VENDAPERDIDA (CODEMPRESA, CODPEDIDO, CODCLIENTE, CODPROD, CODGRADE, QTDEPERDIDA, "
                          "VALORUNITARIO) values ('02', '00000001', '00000007', '000001', '0000', 1, 1)"));
  const auto sem = buscar(QStringLiteral("55"), QStringLiteral("00000001"));
  EXPECT_EQ(sem->GetItens(), nullptr);
  EXPECT_EQ(sem->GetVendasPerdidas(), nullptr);
  const auto com = buscar(QStringLiteral("55"), QStringLiteral("00000001"), true, true);
  ASSERT_NE(com->GetItens(), nullptr);
  EXPECT_EQ(com->GetItens()->Count(), 1);
  ASSERT_NE(com->GetVendasPerdidas(), nullptr);
  ASSERT_EQ(com->GetVendasPerdidas()->Count(), 1);
  // The lost value is the quantity times the unit price, 3 x 2.5 = 7.5. A single row worth 7.5
  // also shows that the row of branch 02, worth 1, was left out.
  EXPECT_DOUBLE_EQ(com->GetVendasPerdidas()->Items(0)->Valorperdido, 7.5);
}

} // namespace

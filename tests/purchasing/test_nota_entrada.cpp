// The received product invoice in memory: the models, the header record and
// its DAOs, the lot, serial and outside ICMS-ST readers, loose instalments,
// the loader and the cost-price object, against a fresh database.
#include "UBancoTeste.h"
#include "commerce/products/UPrecofilial.h"
#include "commerce/products/UProduto.h"
#include "commerce/products/UProdutoBO.h"
#include "commerce/products/UProdutoDaoImpl.h"
#include "commerce/stock/UContser.h"
#include "commerce/stock/UEstoqueBO.h"
#include "commerce/stock/UReservaLoteBO.h"
#include "commerce/stock/ULotes.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UInjecaoFalhas.h"
#include "core/sessao/ULogBO.h"
#include "core/sessao/USessao.h"
#include "params/UParametrosBO.h"
#include "parties/fornecedores/UFornecedor.h"
#include "parties/fornecedores/UFornecedorBO.h"
#include "purchasing/model/UEntradaProdutosBO.h"
#include "purchasing/model/ULotesBO.h"
#include "purchasing/model/UModelosnf.h"
#include "purchasing/model/UModelosnfDao.h"
#include "purchasing/model/UNfentrc.h"
#include "purchasing/model/UNfentrcDao.h"
#include "purchasing/model/UNfentrcmatDao.h"
#include "purchasing/model/UNfentrilotes.h"
#include "purchasing/model/UNfentrilotesDao.h"
#include "purchasing/model/UNotaEntrada.h"
#include "purchasing/model/UParcelasavulsas.h"
#include "purchasing/model/UParcelasavulsasController.h"
#include "purchasing/model/UParcelasavulsasDAO.h"
#include "purchasing/model/UProjetoc.h"
#include "purchasing/model/UPrecoCustoBO.h"
#include "purchasing/model/UProjetocDao.h"
#include "purchasing/model/USeriesBO.h"
#include <QStringList>

namespace {

// ---------------------------------------------------------------------------
// The models alone

TEST(NotaEntradaModelo, NovaNotaTemPadroesEObjetosVazios)
{
  TNotaEntrada nota;
  // The one flag checked here that starts true. Code that fills an invoice from somewhere with no
  // word on the taxes keeps them marked as calculated unless it clears this flag itself.
  EXPECT_TRUE(nota.ImpostosCalculados);
  // Each flag is paired with its name so that a failure inside the loop says which flag was set,
  // where a bare EXPECT_FALSE on a loop variable would not.
  const std::pair<const char*, bool> flags[] = {{"NFeImportada", nota.NFeImportada},
                                                {"Finalizada", nota.Finalizada},
                                                {"NotaEnergia", nota.NotaEnergia},
                                                {"DescontoAbateICMS", nota.DescontoAbateICMS},
                                                {"DescBaseICMSST", nota.DescBaseICMSST},
                                                {"DescBaseICMSSTForaNF", nota.DescBaseICMSSTForaNF},
                                                {"DescCalcICMSItem", nota.DescCalcICMSItem},
                                                {"DeduzirICMS", nota.DeduzirICMS},
                                                {"AbateICMSDesonerado", nota.AbateICMSDesonerado},
                                                {"NaoAproveitaICMSST", nota.NaoAproveitaICMSST}};
  for (const auto& [nome, valor] : flags) EXPECT_FALSE(valor) << nome;
  EXPECT_EQ(nota.TotalNF, 0);
  EXPECT_TRUE(nota.NumeroNF.isEmpty());
  EXPECT_FALSE(nota.DataEmissao.isValid()) << "no date";
  // The branch is the exception among the linked objects: it starts null, while supplier,
  // operation, project and payment terms exist from the start. Code that builds an invoice by hand
  // has to call SetFilial before it goes through Filial(), as the SetUp of TestePrecoCustoBO does.
  EXPECT_EQ(nota.Filial(), nullptr);
  ASSERT_NE(nota.Fornecedor(), nullptr);
  ASSERT_NE(nota.Operacao(), nullptr);
  ASSERT_NE(nota.Projeto(), nullptr);
  ASSERT_NE(nota.CondicaoPagamento(), nullptr);
  EXPECT_EQ(nota.Fretes()->Count(), 0);
  EXPECT_EQ(nota.Itens()->Count(), 0);

  // An item and a freight bill start with empty objects of their own.
  TItemEntrada item;
  // The getters hand out pointers, so the chain is true only if each is non-null. A new item can
  // therefore be filled directly through Produto(), Grade() or Impostos() without a setter first,
  // which the helper below relies on.
  EXPECT_TRUE(item.Produto() && item.Impostos() && item.Grade() && item.Series() && item.Lotes());
  EXPECT_EQ(item.Series()->Count(), 0);
  EXPECT_EQ(item.Lotes()->Count(), 0);
  EXPECT_TRUE(item.Grade()->CodGrade.isEmpty());
  // A null list and an empty list are two different states of an item. Null can be set on purpose
  // and is handed back as null, not replaced by an empty list, so readers of Lotes() have to test
  // the pointer before they count.
  item.SetLotes(nullptr);
  EXPECT_EQ(item.Lotes(), nullptr) << "no lot movement for the document";
  TConhecimentoFrete frete;
  EXPECT_TRUE(frete.Transportadora() && frete.ICMS() && frete.PIS() && frete.COFINS() && frete.CondicaoPagamento());
  EXPECT_EQ(frete.TipoFrete, 0);
  EXPECT_EQ(frete.CondicaoPagamento()->Parcelas().Count(), 0);
}

// Builds an item that carries just the three values Localizar compares: product code, grid code
// and item id. The caller receives ownership and passes it on to TColItemEntrada::Add.
std::unique_ptr<TItemEntrada> item(const QString& codProd, const QString& codGrade, int id)
{
  auto i = std::make_unique<TItemEntrada>();
  i->Produto()->SetCodprod(codProd);
  i->Grade()->CodGrade = codGrade;
  i->Id_Item = id;
  return i;
}

// Add numbers the items by position, and Localizar narrows its search by the criteria given: an
// empty grid and an id of 0 mean "not asked for". Two items share a product here so that each
// criterion has something to tell apart.
TEST(NotaEntradaModelo, ItensNumeradosELocalizados)
{
  TColItemEntrada itens;
  EXPECT_EQ(itens.Localizar(QStringLiteral("A00001"), {}, 0), nullptr) << "empty list";
  ASSERT_TRUE(itens.Add(item(QStringLiteral("A00001"), QStringLiteral("0101"), 1)));
  ASSERT_TRUE(itens.Add(item(QStringLiteral("A00001"), QStringLiteral("0202"), 2)));
  ASSERT_TRUE(itens.Add(item(QStringLiteral("B00002"), QStringLiteral("0000"), 3)));
  // ItemIndex is the zero-based place in the list and is set by Add. It is separate from Id_Item,
  // which runs from 1 to 3 here and comes from the caller.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(itens.GetItem(i)->ItemIndex, i);
  EXPECT_EQ(itens.Localizar(QStringLiteral("A00001"), {}, 0), itens.GetItem(0)) << "first of the product";
  EXPECT_EQ(itens.Localizar(QStringLiteral("A00001"), QStringLiteral("0202"), 0), itens.GetItem(1));
  // With the grid left out, id 2 passes over the first item of the product and reaches the second,
  // so a given id takes part in the search even when the product alone would already match.
  EXPECT_EQ(itens.Localizar(QStringLiteral("A00001"), {}, 2), itens.GetItem(1));
  // The criteria must hold together on one item. Grid 0101 belongs to id 1 and id 2 has grid 0202,
  // so the pair matches nothing although each value exists in the list.
  EXPECT_EQ(itens.Localizar(QStringLiteral("A00001"), QStringLiteral("0101"), 2), nullptr);
  EXPECT_EQ(itens.Localizar(QStringLiteral("a00001"), {}, 0), nullptr) << "letter case counts";
  // Three items have the indexes 0 to 2. Index 3 raises an EErro instead of returning null, unlike
  // a search in Localizar that finds nothing.
  EXPECT_THROW(itens.GetItem(3), EErro);
}

// Follows the three totals from one to the next. The gross is 2 x 10 = 20, the net takes the
// discount of 1 off each of the 2 units and gives 18, and the last adds the shared-out amounts and
// taxes to the net: 18 - 0.5 + 1.25 + 0.75 + 2 + 0.3 = 21.8.
TEST(NotaEntradaModelo, TotaisDoItem)
{
  TItemEntrada i;
  i.Quantidade = 2;
  i.PrecoUnit = 10;
  i.DescValor = 1;
  i.DescRateado = 0.5;
  i.FreteRateado = 1.25;
  i.EncargosRateado = 0.75;
  // The 100 here and the 40 of ICMS-ST below are large beside the other amounts, so a total that
  // took in either of them by mistake would be far from the expected 21.8.
  i.EncIPIRateado = 100;
  i.Impostos()->IPI->Valor = 2;
  i.Impostos()->ICMS->ValorICMSST = 40;
  i.Impostos()->ICMS->FCPST->Valor = 0.3;
  EXPECT_DOUBLE_EQ(i.TotalBruto(), 20);
  EXPECT_DOUBLE_EQ(i.TotalLiquido(), 18);
  EXPECT_DOUBLE_EQ(i.TotalImpostos(), 18 - 0.5 + 1.25 + 0.75 + 2 + 0.3) << "no ICMS-ST, no IPI on charges";
  // This flag alone decides whether the ICMS-ST value joins the total. With it set the same item
  // goes from 21.8 to 61.8, and nothing else about the item changes.
  i.Impostos()->ICMS->FaturamentoDiretoVeiculos = true;
  EXPECT_DOUBLE_EQ(i.TotalImpostos(), 18 - 0.5 + 1.25 + 0.75 + 2 + 0.3 + 40);
}

// GetParcela turns the numbered instalment columns of the header, 01 to 12, into one instalment
// object. Numbers outside that range give an object without values and not null, so a caller
// cannot use the pointer to find out whether the instalment exists.
TEST(NotaEntradaModelo, ParcelaForaDeUmADozeVemVazia)
{
  TNfentrc nf;
  nf.SetVlrparc01(10);
  nf.SetVencparc01(QDateTime(QDate(2024, 7, 1), QTime()));
  nf.SetDoctofornec01(QStringLiteral("D1"));
  nf.SetVlrparc12(120);
  // 0 and 13 are the nearest numbers on either side of the valid range, where an index off by one
  // would show first.
  for (int n : {0, 13}) {
    const auto p = nf.GetParcela(n);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Valor, 0) << n;
    EXPECT_FALSE(p->Dt_Vencimento.isValid()) << n;
    EXPECT_TRUE(p->CodDocto.isEmpty()) << n;
  }
  const auto p1 = nf.GetParcela(1);
  EXPECT_EQ(p1->Valor, 10);
  EXPECT_EQ(p1->Dt_Vencimento, QDate(2024, 7, 1));
  EXPECT_EQ(p1->CodDocto, QStringLiteral("D1"));
  // The upper end of the range is still a real column: 12 reads the value set through
  // SetVlrparc12.
  EXPECT_EQ(nf.GetParcela(12)->Valor, 120);
}

// ---------------------------------------------------------------------------
// With the database

class TesteNotaEntrada : public TesteComBanco {
protected:
  // The base class comes first because it provides the database that the inserts below write to.
  // The shared objects are dropped after that and before any use, so that the next getInstancia
  // builds them on this test's connection and with its parameters, not those of an earlier test.
  void SetUp() override
  {
    TesteComBanco::SetUp();
    TParametrosBO::DestroyInstancia();
    descartarServicos();
    // The branch is written with "update or insert ... matching", so the statement works whether
    // or not a row for branch 01 is already there. The tests need it because the loader refuses an
    // invoice whose branch is not registered.
    executar(QStringLiteral("update or insert into FILIAIS (CODEMPRESA, NOMEEMPRESA, REGIMETRIBUTARIO) values "
                            "('01', 'FILIAL UM', '3') matching (CODEMPRESA)"));
    // Supplier 000010 is the one all headers of this fixture refer to. Its CNPJ is stored as
    // digits without punctuation, which decides what the supplier searches by CNPJ can find.
    executar(QStringLiteral("insert into FORNECE (CODFORNEC, NOME, CGCCPF, ESTADO) values "
                            "('000010', 'FORNECEDOR DEZ', '12345678000190', 'PR')"));
    executar(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO) values ('001', 'COMPRA', '1')"));
    TSessao::get()->setFilialLogada(QStringLiteral("01"));
  }
  // Undoes SetUp in the opposite order: the open transaction, the logged branch and the shared
  // services go first, and the database of the base class goes last, while the connection they use
  // still exists.
  void TearDown() override
  {
    // A test that stops at a failed ASSERT, or in the middle of a forced failure, can leave a
    // transaction open on the shared connection. It is cancelled here so that it does not reach
    // into the next test.
    if (TConexao::get()->getConexao()->emTransacao()) TConexao::get()->cancelarTransacao();
    TSessao::get()->setFilialLogada(QString());
    descartarServicos();
    TParametrosBO::DestroyInstancia();
    TesteComBanco::TearDown();
  }
  // The shared services that keep data access on the connection of the
  // database they first met.
  static void descartarServicos()
  {
    // Each of these is a process-wide instance, so it would outlive the test's database. Called
    // from both SetUp and TearDown, this drops the instances left by earlier tests as well as
    // those this test made. A further service that keeps its connection in the same way has to be
    // added to this list.
    TLotesBO::destruirInstancia();
    TProdutoBO::destruirInstancia();
    TEstoqueBO::destruirInstancia();
    TReservaLoteBO::destruirInstancia();
  }

  // A header of supplier 000010 with two fixed instalments (100 and 50, the
  // second of three is 0) and the columns given.
  void cabecalho(const QString& codEmpresa, const QString& numero, const QString& colunas = {},
                 const QString& valores = {})
  {
    // The extra columns and their values come as two ready pieces of SQL: same number, same order,
    // texts already quoted, and no comma in front because it is added here. A column of the fixed
    // list, such as NUMORD or DT_ENTRADA, cannot be passed again; tests that need another value
    // update the row afterwards. The first instalment is 100, the second 0 and the third 50, which
    // leaves a gap in the middle for the loader to skip.
    executar("insert into NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF, CODOPER, NOP, NUMORD, DT_ENTRADA, "
             "VLRPARC01, VENCPARC01, DOCTOFORNEC01, VLRPARC02, VLRPARC03, VENCPARC03" +
             (colunas.isEmpty() ? QString() : ", " + colunas) + ") values ('" + codEmpresa + "', '000010', '" + numero +
             "', '001', '1102/2102', '000000000077', '2024-06-10', 100, '2024-07-10', 'D1', 0, 50, '2024-08-10'" +
             (valores.isEmpty() ? QString() : ", " + valores) + ")");
  }
  void itemNf(const QString& numero, const QString& codProd, const QString& codGrade, int id, double qtd, double preco)
  {
    // The first arg call replaces %1 to %3 in a single pass, so a code containing a percent sign
    // would not be replaced again by that call; the numbers follow one by one. Discount, tax code,
    // ICMS rate, ICMS base and the SUBSTRIB mark are the same for each item, and
    // NotaDeQuatroItensCarregadaCampoACampo reads back those fixed values.
    executar(QStringLiteral("insert into NFENTRI (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD, CODGRADE, ID_ITEM, "
                            "QUANTIDADE, PRECONF, DESCVLR, CODTRIBUT, ALIQICM, VLRBASEICMS, SUBSTRIB) values "
                            "('01', '%1', '000010', '%2', '%3', %4, %5, %6, 0.5, '000', 18, 100, 'S')")
               .arg(numero, codProd, codGrade)
               .arg(id)
               .arg(qtd)
               .arg(preco));
  }
  // The fixture invoice 000000123: a lot item, a serial item (S2 has gone
  // out since), a kind-3 grid item and a plain item with ICMS-ST outside
  // the invoice and a cost price.
  void notaDeQuatroItens()
  {
    // The products come first and differ in the one column that steers the loader: CONTROLELOTE
    // makes it read lots, CONTROLESERIE serial numbers and GRADE 3 a grid made of two parts. The
    // last product has none of them and takes the plain path.
    executar(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CONTROLELOTE, PRINCIPALFORNEC) values ('000001', 'LOTE', 'S', '')"));
    executar(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CONTROLESERIE, PRINCIPALFORNEC) values ('000002', 'SERIE', 'S', '')"));
    executar(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, GRADE, PRINCIPALFORNEC) values ('000003', 'GRADE', 3, '')"));
    executar(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, PRINCIPALFORNEC) values ('000004', 'SIMPLES', '')"));
    // NOTAENERGIA is passed as 1, the one value the header record reads as true.
    cabecalho(QStringLiteral("01"), QStringLiteral("000000123"), QStringLiteral("TOTALNF, FINALIZADO, NOTAENERGIA"),
              QStringLiteral("150, 'S', 1"));
    itemNf(QStringLiteral("000000123"), QStringLiteral("000001"), QStringLiteral("0000"), 1, 3, 10);
    itemNf(QStringLiteral("000000123"), QStringLiteral("000002"), QStringLiteral("0000"), 2, 2, 20);
    itemNf(QStringLiteral("000000123"), QStringLiteral("000003"), QStringLiteral("0102"), 3, 4, 5);
    itemNf(QStringLiteral("000000123"), QStringLiteral("000004"), QStringLiteral("0000"), 4, 6, 2.5);
    // The lot of the item is spread over two tables. This row ties lot L1 to the item with its
    // quantity, while price, validity and the PARTIDA value are found in the LOTES row below,
    // reached through the same branch, supplier, document, product, lot and origin document.
    executar(QStringLiteral("insert into NFENTRILOTES (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD, CODGRADE, ID_ITEM, "
                            "CODLOTE, NUMDOCORIG, QUANTIDADE) values ('01', '000000123', '000010', '000001', '0000', 1, "
                            "'L1', '000000123', 3)"));
    executar(QStringLiteral("insert into LOTES (CODEMPRESA, TIPOMOV, CODFORNEC, DOCUMENTO, CODPROD, CODLOTE, NUMDOCORIG, "
                            "DT_VALIDADE, QUANTIDADE, PRECO, PARTIDA) values ('01', '01', '000010', '000000123', "
                            "'000001', 'L1', '000000123', '2025-01-31', 3, 7.5, 'P9')"));
    // Both serial numbers get the entry row of this invoice, but the row is marked as the current
    // movement only for S1. For S2 the mark belongs to the exit row inserted next, so looking at
    // the entry row alone would not show that S2 has left.
    for (const char* s : {"S1", "S2"})
      executar(QStringLiteral("insert into CONTSER (NUMSERIE, CODPROD, CODEMPRESA, TIPOMOV, DOCUMENTO, CODIGOAGENTE, "
                              "MOVATUAL, ID_ITEM) values ('%1', '000002', '01', '01', '000000123', '000010', '%2', 2)")
                 .arg(QLatin1String(s), QLatin1String(QByteArray(s) == "S1" ? "S" : "N")));
    // The current movement of S2: type 60 and MOVATUAL 'S', on another document. This row is what
    // makes the loader flag the serial as unavailable, though it still belongs to the received
    // item.
    executar(QStringLiteral("insert into CONTSER (NUMSERIE, CODPROD, CODEMPRESA, TIPOMOV, DOCUMENTO, CODIGOAGENTE, "
                            "MOVATUAL, ID_ITEM) values ('S2', '000002', '01', '60', '000000900', '00000001', 'S', 1)"));
    // Grid code 0102 of the third item is read as two halves. 01 is looked up under TIPODIVISAO 1
    // and 02 under TIPODIVISAO 2, and the two descriptions joined by a space give "AZUL P".
    executar(QStringLiteral("insert into SUBGRADE (TIPODIVISAO, CODSUBGRADE, DESCSUBGRADE) values (1, '01', 'AZUL')"));
    executar(QStringLiteral("insert into SUBGRADE (TIPODIVISAO, CODSUBGRADE, DESCSUBGRADE) values (2, '02', 'P')"));
    // The row uses the full item key, ID_ITEM 4 included. Because the other three items have no
    // row here, their SubsTribFora stays false after loading.
    executar(QStringLiteral("insert into NFENTRIICMSST (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD, CODGRADE, ID_ITEM, "
                            "VALORSTFORANF, ALIQSTFORANF, VLRBASESTFORANF, VALORFCPFORA) values ('01', '000000123', "
                            "'000010', '000004', '0000', 4, 3.6, 18, 20, 0.4)"));
    // Cost and average differ on purpose: 9.25 in the loaded item proves that PRECOCUSTO was taken
    // and not PRECOMEDIO.
    executar(QStringLiteral("insert into COMPPROD (CODPROD, CODGRADE, CODEMPRESA, PRECOCUSTO, PRECOMEDIO) values "
                            "('000004', '0000', '01', 9.25, 8.5)"));
  }
};

// Loads the fixture invoice through CarregarNota and compares it with the inserted rows, from the
// header down to the lots, serials, grids and taxes of each item. Afterwards the same rows are
// read through BuscarUltimaEntrada, which restricts the items to one product.
TEST_F(TesteNotaEntrada, NotaDeQuatroItensCarregadaCampoACampo)
{
  notaDeQuatroItens();
  const auto nota = TEntradaProdutosBO::getInstancia()->CarregarNota(QStringLiteral("01"), QStringLiteral("000000123"),
                                                                     QStringLiteral("000010"));
  // Not a test of whether the invoice was found: an unknown key gives an object too, with an empty
  // number. The comparison of NumeroNF below is what tells the two cases apart.
  ASSERT_NE(nota, nullptr);
  EXPECT_EQ(nota->NumeroNF, QStringLiteral("000000123"));
  ASSERT_NE(nota->Filial(), nullptr);
  EXPECT_EQ(nota->Filial()->GetCodempresa(), QStringLiteral("01"));
  EXPECT_EQ(nota->Fornecedor()->GetCodfornec(), QStringLiteral("000010"));
  EXPECT_EQ(nota->Operacao()->GetCodoper(), QStringLiteral("001"));
  // The header keeps both fiscal operation codes in the one NOP column as "1102/2102"; the loader
  // cuts the text at the slash and fills the two fields.
  EXPECT_EQ(nota->NopCfop1, QStringLiteral("1102"));
  EXPECT_EQ(nota->NopCfop2, QStringLiteral("2102"));
  EXPECT_EQ(nota->NumOrd, QStringLiteral("000000000077"));
  EXPECT_DOUBLE_EQ(nota->TotalNF, 150);
  EXPECT_TRUE(nota->Finalizada);
  EXPECT_TRUE(nota->NotaEnergia);
  EXPECT_TRUE(nota->ImpostosCalculados) << "database default 1";
  EXPECT_TRUE(nota->AbateICMSDesonerado) << "database default 1";
  // The freight list differs from that of a new TNotaEntrada, which is empty. After loading there
  // is a bill to reach through GetItem(0) even without a carrier, so its fields and not the count
  // say whether freight was recorded.
  ASSERT_EQ(nota->Fretes()->Count(), 1) << "no carrier: one empty bill";
  EXPECT_TRUE(nota->Fretes()->GetItem(0)->Numero.isEmpty());

  ASSERT_EQ(nota->Itens()->Count(), 4);
  const TItemEntrada* lote = nota->Itens()->GetItem(0);
  EXPECT_EQ(lote->Produto()->GetCodprod(), QStringLiteral("000001"));
  EXPECT_DOUBLE_EQ(lote->Quantidade, 3);
  EXPECT_DOUBLE_EQ(lote->PrecoUnit, 10);
  EXPECT_DOUBLE_EQ(lote->DescValor, 0.5);
  EXPECT_TRUE(lote->SubsTributaria);
  EXPECT_EQ(lote->Impostos()->ICMS->CST, QStringLiteral("000"));
  EXPECT_DOUBLE_EQ(lote->Impostos()->ICMS->Aliquota, 18);
  EXPECT_DOUBLE_EQ(lote->Impostos()->ICMS->Base, 100);
  EXPECT_EQ(lote->Grade()->CodGrade, QStringLiteral("0000"));
  // A null here would be the state of an item without lot movement. The pointer is checked with
  // ASSERT because the lines below go through it.
  ASSERT_NE(lote->Lotes(), nullptr);
  ASSERT_EQ(lote->Lotes()->Count(), 1);
  const TLotes* l = lote->Lotes()->Items(0);
  EXPECT_EQ(l->GetCodlote(), QStringLiteral("L1"));
  EXPECT_EQ(l->GetTipomov(), QStringLiteral("01"));
  EXPECT_EQ(l->GetNumdocorig(), QStringLiteral("000000123"));
  EXPECT_DOUBLE_EQ(l->GetQuantidade(), 3);
  // NFENTRILOTES has no price in the fixture, so 7.5 can come only from the LOTES row. It is the
  // lot's own price, not the item's 10.
  EXPECT_DOUBLE_EQ(l->GetPreco(), 7.5) << "completed from the lot register";
  EXPECT_EQ(l->GetPartida(), QStringLiteral("P9"));
  EXPECT_EQ(l->GetDt_validade().date(), QDate(2025, 1, 31));
  EXPECT_EQ(lote->Series()->Count(), 0);

  const TItemEntrada* serie = nota->Itens()->GetItem(1);
  EXPECT_EQ(serie->Produto()->GetCodprod(), QStringLiteral("000002"));
  ASSERT_EQ(serie->Series()->Count(), 2);
  // No order is assumed for the serial numbers: they are collected and sorted before the
  // comparison. An asterisk is put behind an unavailable one, so number and state are checked in
  // one list.
  QStringList series;
  for (int i = 0; i < 2; ++i)
    series << serie->Series()->GetItem(i)->NumSerie + (serie->Series()->GetItem(i)->Indisponivel ? "*" : "");
  series.sort();
  EXPECT_EQ(series, (QStringList{QStringLiteral("S1"), QStringLiteral("S2*")})) << "S2 went out";
  EXPECT_EQ(serie->Lotes()->Count(), 0) << "not a lot product: the empty list of a new item";

  const TItemEntrada* grade = nota->Itens()->GetItem(2);
  EXPECT_EQ(grade->Grade()->CodGrade, QStringLiteral("0102"));
  EXPECT_EQ(grade->Grade()->Descricao, QStringLiteral("AZUL P"));
  // The invoice line has a quantity of 4, yet the grid of a two-part product stays at 0. The
  // quantity has to be read from the item itself for such products.
  EXPECT_DOUBLE_EQ(grade->Grade()->Quantidade, 0) << "only the standard grid gets the quantity";

  const TItemEntrada* simples = nota->Itens()->GetItem(3);
  EXPECT_EQ(simples->Grade()->Descricao, QString::fromUtf8("GRADE PADRÃO"));
  EXPECT_DOUBLE_EQ(simples->Grade()->Quantidade, 6);
  // The cost is taken from the COMPPROD row for the product, grid and branch, not from the price
  // of 2.5 on the invoice line.
  EXPECT_DOUBLE_EQ(simples->PrecoCusto, 9.25);
  EXPECT_TRUE(simples->SubsTribFora);
  EXPECT_DOUBLE_EQ(simples->Impostos()->ICMS->ValorICMSSTFora, 3.6);
  EXPECT_DOUBLE_EQ(simples->Impostos()->ICMS->BaseICMSSTFora, 20);
  EXPECT_DOUBLE_EQ(simples->Impostos()->ICMS->FCPSTFora->Valor, 0.4);
  EXPECT_FALSE(nota->Itens()->GetItem(0)->SubsTribFora);
  EXPECT_EQ(simples->ItemIndex, 3);

  // The invoice has four items, but this search builds it with those of the asked product and
  // grid, so its item list is not the whole document. A product that was never received gives
  // null, unlike CarregarNota with an unknown key.
  const auto ultima = TEntradaProdutosBO::getInstancia()->BuscarUltimaEntrada(QStringLiteral("000004"),
                                                                              QStringLiteral("0000"));
  ASSERT_NE(ultima, nullptr);
  ASSERT_EQ(ultima->Itens()->Count(), 1) << "only the product's items";
  EXPECT_EQ(ultima->Itens()->GetItem(0)->Produto()->GetCodprod(), QStringLiteral("000004"));
  EXPECT_EQ(TEntradaProdutosBO::getInstancia()->BuscarUltimaEntrada(QStringLiteral("009999"), QStringLiteral("0000")),
            nullptr);
}

// A failure on the way reaches the caller inside the texts of every step it
// went through, from the outside in; reading the items' ICMS-ST outside the
// invoice also cancels the transaction open on the shared connection.
TEST_F(TesteNotaEntrada, FalhaDeCadaLeituraDizOCaminho)
{
  // The fixture header has neither carrier nor project. Giving it both codes puts the reads of
  // TRANSPT and PROJETOC among the statements of the load, so that they can be made to fail as
  // well.
  notaDeQuatroItens();
  executar(QStringLiteral("update NFENTRC set CODTRANSPT = '0001', CODPROJ = 3 where NUMERONF = '000000123'"));
  // The load is kept in a lambda because it runs in three roles: to fill the caches, to record the
  // statements and to fail at a chosen one. All three must ask for the same invoice for the
  // positions to agree.
  const auto carrega = [] {
    TEntradaProdutosBO::getInstancia()->CarregarNota(QStringLiteral("01"), QStringLiteral("000000123"),
                                                     QStringLiteral("000010"));
  };
  // Each level puts its own sentence and a carriage return in front of the message it received.
  // The outermost text therefore comes first, and the item steps have two openings before their
  // own.
  const QString nota = QStringLiteral("Falha ao carregar nota de entrada.\r");
  const QString itens = nota + QStringLiteral("Falha ao carregar dados dos itens.\r");
  // Each step by a text of the statement that only it runs.
  const struct {
    // The table names the case in messages and marks the ICMS-ST case further down. The statement
    // is found by the second field, a piece of its text, because a table name alone could fit more
    // than one statement.
    const char* tabela;
    const char* trecho;
    QString prefixo;
  } casos[] = {
    {"CDOPERC", "FROM CDOPERC", nota + QString::fromUtf8("Falha ao buscar tipo de operação.\r")},
    {"PROJETOC", "FROM PROJETOC", nota + QStringLiteral("Falha ao buscar projeto.\r")},
    {"TRANSPT", "FROM TRANSPT",
     nota + QStringLiteral("Falha ao carregar dados do conhecimento de frete.\rFalha ao buscar transportadora.\r")},
    {"SUBGRADE", "FROM SUBGRADE", itens + QStringLiteral("Falha ao carregar as grades do item.\r")},
    {"CONTSER", "CodigoAgente", itens + QString::fromUtf8("Falha ao buscar séries do produto 000002. \r")},
    {"LOTES", "COALESCE(NUMDOCORIG", itens + QStringLiteral("Falha ao retornar lotes.\r")},
    {"NFENTRIICMSST", "FROM NFENTRIICMSST", itens + QStringLiteral("Falha ao gravar dados de St Fora dos itens.\r")},
  };
  // Without this first run the recording run would hold statements that fill caches and do not
  // come back in the failing run. The recorded position would then point at a different statement.
  carrega(); // the caches of the services are filled once
  for (const auto& c : casos) {
    // Armed at 0, nothing fails: the load runs to its end and the texts of its statements are
    // recorded. This is done anew for each case, so the position always belongs to a run like the
    // one that follows.
    TInjecaoFalhas::armar(0, TConexao::get()->getConexao());
    carrega();
    const QStringList comandos = TInjecaoFalhas::textos();
    TInjecaoFalhas::desarmar();
    // Finds the zero-based place of the first statement that contains the text, ignoring letter
    // case. The failure is armed by a count that starts at 1, hence n + 1 below: a statement at
    // index 4 is the fifth to run.
    int n = 0;
    while (n < comandos.size() && !comandos[n].contains(QLatin1String(c.trecho), Qt::CaseInsensitive)) ++n;
    // Stops the test when no statement matches. Going on would arm a position past the last
    // statement, and the load would end without the failure the checks expect.
    ASSERT_LT(n, comandos.size()) << c.tabela << " not read";
    // The transaction is opened before arming, so it does not shift the count, and it is there to
    // see what the failing step does to a transaction of the caller.
    TConexao::get()->iniciarTransacao();
    TInjecaoFalhas::armar(n + 1, TConexao::get()->getConexao());
    const QString erro = mensagemDe(carrega);
    // Disarmed before any check, so that neither the checks nor the next round run into the armed
    // failure.
    TInjecaoFalhas::desarmar();
    EXPECT_TRUE(erro.startsWith(c.prefixo)) << c.tabela << ": " << erro.toStdString();
    // The opening texts are not enough: the message of the failed statement itself must still be
    // inside, otherwise the cause would be lost on the way up.
    EXPECT_TRUE(erro.contains(TInjecaoFalhas::mensagem(n + 1))) << c.tabela << ": " << erro.toStdString();
    // Only the step that reads ICMS-ST outside the invoice ends the open transaction. A caller
    // that catches an error of the load therefore has to ask emTransacao before it cancels or
    // commits, as the last line of the loop does.
    const bool cancelada = QLatin1String(c.tabela) == QLatin1String("NFENTRIICMSST");
    EXPECT_EQ(TConexao::get()->getConexao()->emTransacao(), !cancelada) << c.tabela;
    if (TConexao::get()->getConexao()->emTransacao()) TConexao::get()->cancelarTransacao();
  }
}

// With DEVCONSIG 'S' on the operation the loader takes the lots from MVLOTES and leaves
// NFENTRILOTES aside. Both tables get a row for the same item, with different lot codes, so the
// source can be read off the result.
TEST_F(TesteNotaEntrada, LotesDaDevolucaoDeConsignacaoVemDoMovimento)
{
  executar(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CONTROLELOTE, PRINCIPALFORNEC) values ('000001', 'LOTE', 'S', '')"));
  executar(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, DEVCONSIG) values "
                          "('002', 'DEVOLUCAO CONSIGNACAO', '1', 'S')"));
  cabecalho(QStringLiteral("01"), QStringLiteral("000000124"));
  // The header helper always writes operation 001, so the operation is changed after the insert.
  executar(QStringLiteral("update NFENTRC set CODOPER = '002' where NUMERONF = '000000124'"));
  itemNf(QStringLiteral("000000124"), QStringLiteral("000001"), QStringLiteral("0000"), 1, 2, 10);
  // Lot L9 is here to be ignored. If it appeared in the result, the loader would have followed the
  // path of an ordinary entry.
  executar(QStringLiteral("insert into NFENTRILOTES (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD, CODGRADE, ID_ITEM, "
                          "CODLOTE, NUMDOCORIG, QUANTIDADE) values ('01', '000000124', '000010', '000001', '0000', 1, "
                          "'L9', '000000124', 2)"));
  // In this table the origin document is called DOCTOORIG, and it becomes the Numdocorig of the
  // loaded lot. X1 differs from the invoice number, so a value filled in from the header would be
  // noticed.
  executar(QStringLiteral("insert into MVLOTES (CODEMPRESA, TIPOMOV, DOCUMENTO, CODPROD, CODLOTE, CODFORNEC, DOCTOORIG, "
                          "ID_ITEM, QUANTIDADE) values ('01', '01', '000000124', '000001', 'M1', '000010', 'X1', 1, 2)"));
  const auto nota = TEntradaProdutosBO::getInstancia()->CarregarNota(QStringLiteral("01"), QStringLiteral("000000124"),
                                                                     QStringLiteral("000010"));
  ASSERT_EQ(nota->Itens()->Count(), 1);
  const TColLotes* lotes = nota->Itens()->GetItem(0)->Lotes();
  ASSERT_NE(lotes, nullptr);
  ASSERT_EQ(lotes->Count(), 1);
  EXPECT_EQ(lotes->Items(0)->GetCodlote(), QStringLiteral("M1"));
  EXPECT_EQ(lotes->Items(0)->GetNumdocorig(), QStringLiteral("X1"));
  EXPECT_DOUBLE_EQ(lotes->Items(0)->GetQuantidade(), 2);
}

// Two invoices with the same fixed columns, where only the second has rows in PARCELASAVULSAS. Any
// row there makes the loader leave the columns of the header aside as a whole; the two sources are
// not mixed.
TEST_F(TesteNotaEntrada, ParcelasFixasOuAvulsas)
{
  cabecalho(QStringLiteral("01"), QStringLiteral("000000200"));
  cabecalho(QStringLiteral("01"), QStringLiteral("000000201"));
  // Instalment number and value. The number is also used for the document code and as the last
  // digit of the due date, so a further row has to keep to one digit from 1 to 9.
  const char* avulsas[][2] = {{"1", "30"}, {"2", "0"}, {"3", "70"}};
  for (const auto& a : avulsas)
    executar(QStringLiteral("insert into PARCELASAVULSAS (CODEMPRESA, DOCTOORIGEM, COMPDOCTOORIGEM, TIPODOCTOORIGEM, "
                            "NUMPARCELA, TIPODOCTO, CODDOCTO, TIPOAGENTE, CODAGENTE, DT_VENCIMENTO, VALOR) values "
                            "('01', '000000201', '', 'NF', %1, 'DP', '201-%1', 1, '000010', '2024-09-0%1', %2)")
               .arg(QLatin1String(a[0]), QLatin1String(a[1])));
  auto* bo = TEntradaProdutosBO::getInstancia();
  const auto fixas = bo->CarregarNota(QStringLiteral("01"), QStringLiteral("000000200"), QStringLiteral("000010"));
  const TColParcelas& pf = fixas->CondicaoPagamento()->Parcelas();
  ASSERT_EQ(pf.Count(), 2) << "the zero instalment is skipped";
  EXPECT_DOUBLE_EQ(pf.GetItem(0)->Valor, 100);
  EXPECT_EQ(pf.GetItem(0)->CodDocto, QStringLiteral("D1"));
  EXPECT_EQ(pf.GetItem(0)->Dt_Vencimento, QDate(2024, 7, 10));
  // The second instalment in the list is the third column pair of the header: the zero in column
  // 02 leaves no gap. A place in the list is thus not the column number.
  EXPECT_DOUBLE_EQ(pf.GetItem(1)->Valor, 50);

  const auto soltas = bo->CarregarNota(QStringLiteral("01"), QStringLiteral("000000201"), QStringLiteral("000010"));
  const TColParcelas& pa = soltas->CondicaoPagamento()->Parcelas();
  ASSERT_EQ(pa.Count(), 2) << "loose instalments replace the columns; the zero one is skipped";
  EXPECT_DOUBLE_EQ(pa.GetItem(0)->Valor, 30);
  EXPECT_EQ(pa.GetItem(0)->TipoDocto, QStringLiteral("DP"));
  EXPECT_EQ(pa.GetItem(0)->CodDocto, QStringLiteral("201-1"));
  EXPECT_DOUBLE_EQ(pa.GetItem(1)->Valor, 70);
  EXPECT_EQ(pa.GetItem(1)->Dt_Vencimento, QDate(2024, 9, 3));
  EXPECT_EQ(pa.GetItem(0)->NumParcela, 1);
  // The row with number 2 is dropped for its value of 0, and the one behind it is not renumbered.
  // Code that matches instalments has to go by NumParcela and not by the index, which is 1 here.
  EXPECT_EQ(pa.GetItem(1)->NumParcela, 3) << "the loose instalment's own number";
}

// The grid of an item follows its product's stock kind: kinds other than
// the two grid kinds get the standard grid with the item's quantity; the
// single-grid kind takes the GRADE row, and keeps an empty grid without it.
TEST_F(TesteNotaEntrada, GradeDoItemPeloTipoDeEstoque)
{
  // One row for each kind of stock control tried, with the grid the loaded item should have. Kinds
  // 2 and 0 lead to the standard grid, and kind 1 is tried once with a registered grid and once
  // without.
  struct TCaso {
    const char* codProd;
    int grade; // PRODUTO.GRADE
    const char* codGrade;
    QString codigo, descricao;
    double quantidade;
  } casos[] = {
    {"000021", 2, "0000", QStringLiteral("0000"), QString::fromUtf8("GRADE PADRÃO"), 7},
    {"000022", 1, "0007", QStringLiteral("0007"), QStringLiteral("VERDE"), 0},
    {"000023", 1, "0008", QString(), QString(), 0},
    {"000024", 0, "0000", QStringLiteral("0000"), QString::fromUtf8("GRADE PADRÃO"), 7},
  };
  // Only 0007 is registered. Code 0008 of the third case has no row, and its item ends with an
  // empty code too, not with the 0008 that stands on the invoice line.
  executar(QStringLiteral("insert into GRADE (CODGRADE, DESCRICAO) values ('0007', 'VERDE')"));
  cabecalho(QStringLiteral("01"), QStringLiteral("000000400"));
  int id = 0;
  for (const TCaso& c : casos) {
    executar(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, GRADE, PRINCIPALFORNEC) values ('%1', 'P', %2, '')")
               .arg(QLatin1String(c.codProd))
               .arg(c.grade));
    // The ids go up with the cases, and the loaded items come in the same order. That is why the
    // loop below can pair item i with case i; the product code it compares first would show a
    // slip.
    itemNf(QStringLiteral("000000400"), QLatin1String(c.codProd), QLatin1String(c.codGrade), ++id, 7, 1);
  }
  const auto nota = TEntradaProdutosBO::getInstancia()->CarregarNota(QStringLiteral("01"), QStringLiteral("000000400"),
                                                                     QStringLiteral("000010"));
  // Also guards the loop, which uses the item index to reach into the array of cases.
  ASSERT_EQ(nota->Itens()->Count(), int(std::size(casos)));
  for (int i = 0; i < nota->Itens()->Count(); ++i) {
    const TCaso& c = casos[i];
    const TGradeItem* g = nota->Itens()->GetItem(i)->Grade();
    EXPECT_EQ(nota->Itens()->GetItem(i)->Produto()->GetCodprod(), QLatin1String(c.codProd));
    EXPECT_EQ(g->CodGrade, c.codigo) << c.codProd;
    EXPECT_EQ(g->Descricao, c.descricao) << c.codProd;
    EXPECT_DOUBLE_EQ(g->Quantidade, c.quantidade) << c.codProd;
  }
}

// The freight bill of a header with a carrier: its columns, FOB as kind 1,
// a situation that is not a number as 0, and the freight instalments above
// zero coded by the bill's number and their place; a bill without number
// gets instalments without codes.
TEST_F(TesteNotaEntrada, ConhecimentoDeFreteDaTransportadora)
{
  executar(QStringLiteral("insert into TRANSPT (CODTRANSPT, NOME) values ('0001', 'TRANSPORTES UM')"));
  // One column list serves both headers, so the two value lists must follow its order. What
  // differs is the carrier's bill: the first has a number and FOB freight, the second no number
  // and CIF.
  const QString colunas = QStringLiteral(
    "CODTRANSPT, CIFFOB, NUMEROCONHEC, SERIEFRETECONHEC, FRETECONHEC, TOTALNFCONHEC, ALIQICMCONHEC, SITFRETECONHEC, "
    "VLRPARCFRETE01, VENCFRETE01, VLRPARCFRETE02, VENCFRETE02, VLRPARCFRETE03, VENCFRETE03");
  // The middle instalment has a due date but a value of 0, which shows that the value and not the
  // date decides whether an instalment exists. The situation 'X' stands in for a text that cannot
  // be turned into a number.
  cabecalho(QStringLiteral("01"), QStringLiteral("000000600"), colunas,
            QStringLiteral("'0001', 'F', '555', '1', 40, 900, 12, 'X', 30, '2024-07-01', 0, '2024-08-01', 10, "
                           "'2024-09-01'"));
  cabecalho(QStringLiteral("01"), QStringLiteral("000000601"), colunas,
            QStringLiteral("'0001', 'C', '', '', 40, 0, 0, '2', 40, '2024-07-01', 0, null, 0, null"));
  auto* bo = TEntradaProdutosBO::getInstancia();
  const auto fob = bo->CarregarNota(QStringLiteral("01"), QStringLiteral("000000600"), QStringLiteral("000010"));
  ASSERT_EQ(fob->Fretes()->Count(), 1);
  const TConhecimentoFrete* c = fob->Fretes()->GetItem(0);
  EXPECT_EQ(c->Numero, QStringLiteral("555"));
  EXPECT_EQ(c->Serie, QStringLiteral("1"));
  // CIFFOB 'F' becomes 1. The 'C' of the second header becomes 0, which is also the value of a new
  // bill, so 0 alone does not prove that anything was read.
  EXPECT_EQ(c->TipoFrete, 1);
  ASSERT_NE(c->Transportadora(), nullptr);
  EXPECT_EQ(c->Transportadora()->Nome, QStringLiteral("TRANSPORTES UM"));
  EXPECT_DOUBLE_EQ(c->Valor, 40);
  EXPECT_DOUBLE_EQ(c->ValorTotal, 900);
  EXPECT_DOUBLE_EQ(c->ICMS()->Aliquota, 12);
  EXPECT_EQ(c->Situacao, 0) << "'X' is not a number";
  const TColParcelas& p = c->CondicaoPagamento()->Parcelas();
  ASSERT_EQ(p.Count(), 2) << "the zero instalment is skipped";
  // The letter behind the bill number comes from the column: 01 gives A and 03 gives C. Column 02
  // is skipped but keeps its letter, so the codes stay the same whether or not the instalments
  // before them have a value.
  EXPECT_EQ(p.GetItem(0)->CodDocto, QStringLiteral("555-A"));
  EXPECT_DOUBLE_EQ(p.GetItem(0)->Valor, 30);
  EXPECT_EQ(p.GetItem(0)->Dt_Vencimento, QDate(2024, 7, 1));
  EXPECT_EQ(p.GetItem(1)->CodDocto, QStringLiteral("555-C")) << "coded by its place, not by its order";
  EXPECT_EQ(p.GetItem(1)->Dt_Vencimento, QDate(2024, 9, 1));

  const auto cif = bo->CarregarNota(QStringLiteral("01"), QStringLiteral("000000601"), QStringLiteral("000010"));
  const TConhecimentoFrete* s = cif->Fretes()->GetItem(0);
  EXPECT_EQ(s->TipoFrete, 0);
  EXPECT_EQ(s->Situacao, 2);
  ASSERT_EQ(s->CondicaoPagamento()->Parcelas().Count(), 1);
  // The instalment itself is kept with its value; only the code is left out, since without a bill
  // number there is nothing to put before the letter.
  EXPECT_TRUE(s->CondicaoPagamento()->Parcelas().GetItem(0)->CodDocto.isEmpty()) << "a bill without number";
}

// The last entry of a product: the latest entry date, and on one date the
// highest movement number, whatever the invoice number or branch order.
TEST_F(TesteNotaEntrada, UltimaEntradaPelaDataEPeloMovimento)
{
  executar(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, PRINCIPALFORNEC) values ('000004', 'SIMPLES', '')"));
  const struct {
    const char* numero;
    const char* numOrd;
    const char* data;
  } entradas[] = {{"000000701", "000000000090", "2024-06-10"},
                  {"000000702", "000000000091", "2024-06-10"},
                  {"000000703", "000000000099", "2024-06-01"}};
  for (const auto& e : entradas) {
    cabecalho(QStringLiteral("01"), QLatin1String(e.numero));
    // The header helper gives each invoice the same movement number and date, so both are replaced
    // here before the search can tell the entries apart.
    executar(QStringLiteral("update NFENTRC set NUMORD = '%1', DT_ENTRADA = '%2' where NUMERONF = '%3'")
               .arg(QLatin1String(e.numOrd), QLatin1String(e.data), QLatin1String(e.numero)));
    itemNf(QLatin1String(e.numero), QStringLiteral("000004"), QStringLiteral("0000"), 1, 1, 1);
  }
  const auto ultima =
    TEntradaProdutosBO::getInstancia()->BuscarUltimaEntrada(QStringLiteral("000004"), QStringLiteral("0000"));
  ASSERT_NE(ultima, nullptr);
  EXPECT_EQ(ultima->NumeroNF, QStringLiteral("000000702"));
  // The grid is part of the search: the product was received, but not in grid 0101, and the answer
  // is null just as for an unknown product.
  EXPECT_EQ(TEntradaProdutosBO::getInstancia()->BuscarUltimaEntrada(QStringLiteral("000004"), QStringLiteral("0101")),
            nullptr)
    << "another grid";
}

TEST_F(TesteNotaEntrada, ChaveDesconhecidaECodigosComAspas)
{
  auto* bo = TEntradaProdutosBO::getInstancia();
  // An unknown key does not end in null or an error but in an invoice with empty fields and no
  // items. The apostrophe in the supplier code must be taken as part of the value: it leads to
  // "nothing found" and not to an SQL error.
  const auto vazia = bo->CarregarNota(QStringLiteral("01"), QStringLiteral("000000999"), QStringLiteral("00'010"));
  ASSERT_NE(vazia, nullptr);
  EXPECT_TRUE(vazia->NumeroNF.isEmpty());
  EXPECT_EQ(vazia->Itens()->Count(), 0);
  // Six characters, so the text is searched as a supplier code. The next one is longer and goes to
  // the comparison with the CNPJ, so the apostrophe is tried on both paths.
  EXPECT_EQ(TFornecedorBO::getInstancia()->BuscarFornecedor(QStringLiteral("0'0010")), nullptr);
  EXPECT_EQ(TFornecedorBO::getInstancia()->BuscarFornecedor(QStringLiteral("12.345.678/0001-9'")), nullptr);
  // The supplier exists with this CNPJ, but stored without punctuation, and the search does not
  // remove any from the typed text. The same digits without punctuation find it on the next line.
  EXPECT_EQ(TFornecedorBO::getInstancia()->BuscarFornecedor(QStringLiteral("12.345.678/0001-90")), nullptr)
    << "compared as typed";
  const auto porCnpj = TFornecedorBO::getInstancia()->BuscarFornecedor(QStringLiteral("12345678000190"));
  ASSERT_NE(porCnpj, nullptr);
  EXPECT_EQ(porCnpj->GetCodfornec(), QStringLiteral("000010"));
  EXPECT_EQ(TFornecedorBO::getInstancia()->BuscarFornecedor(QStringLiteral("000010"))->GetNome(),
            QStringLiteral("FORNECEDOR DEZ"));
  // The remaining readers answer an unknown key with null, whether they return a list or a single
  // record. Callers have to test the pointer and cannot simply ask for the count.
  EXPECT_EQ(TLotesBO::getInstancia()->ListarLotesDaEntrada(QStringLiteral("01"), QStringLiteral("000'10"), {},
                                                           QStringLiteral("000000123")),
            nullptr);
  EXPECT_EQ(TSeriesBO::getInstancia()->ListarSeries(QStringLiteral("01"), {}, QStringLiteral("1'2"),
                                                    QStringLiteral("01"), QStringLiteral("000010")),
            nullptr);
  TNfentrcDao dao(conexao());
  EXPECT_EQ(dao.BuscarPorChave(QStringLiteral("01"), QStringLiteral("000010"), QStringLiteral("9'9")), nullptr);
  EXPECT_EQ(TProjetocDao(conexao()).BuscarPorCodigo(QStringLiteral("01"), 5), nullptr);
  EXPECT_EQ(TModelosnfDao(conexao()).BuscarPorModelo(QStringLiteral("99'9")), nullptr);
}

TEST_F(TesteNotaEntrada, FilialDesconhecidaComESemProduto)
{
  // The header names a branch that has no row in FILIAIS, so the load gets past the search for the
  // header and stops while the invoice is being built.
  cabecalho(QStringLiteral("77"), QStringLiteral("000000999"));
  EXPECT_EQ(mensagemDe([] {
              TEntradaProdutosBO::getInstancia()->CarregarNota(QStringLiteral("77"), QStringLiteral("000000999"),
                                                               QStringLiteral("000010"));
            }),
            QString::fromUtf8("Falha ao carregar nota de entrada.\rA Filial 77 relacionada na nota 000000999, não está "
                              "cadastrada.\r"));
  // MontarNota is called here directly with a record made in memory. Its message therefore lacks
  // the opening line that CarregarNota adds, and with a product given it names that product as
  // well.
  TNfentrc nf;
  nf.SetCodempresa(QStringLiteral("77"));
  nf.SetCodfornec(QStringLiteral("000010"));
  // The blanks around the number are cut off for the message, which says "nota 999".
  nf.SetNumeronf(QStringLiteral(" 999 "));
  EXPECT_EQ(mensagemDe([&] {
              TEntradaProdutosBO::getInstancia()->MontarNota(&nf, QStringLiteral("000004"), QStringLiteral("0000"));
            }),
            QString::fromUtf8("A Filial 77 relacionada na nota 999 para o produto 000004, não está cadastrada.\r"));
  // With a registered branch the building goes further and stops at the operation code. The
  // unknown code is quoted in the message exactly as it stands in the record, apostrophe included.
  nf.SetCodempresa(QStringLiteral("01"));
  nf.SetCodoper(QStringLiteral("0'9"));
  EXPECT_EQ(mensagemDe([&] { TEntradaProdutosBO::getInstancia()->MontarNota(&nf, {}, {}); }),
            QString::fromUtf8("O Tipo de Operação \"0'9\" encontrado na nota não está cadastrado.\r"));
}

TEST_F(TesteNotaEntrada, RegistroDoCabecalho)
{
  TNfentrcDao dao(conexao());
  EXPECT_EQ(dao.BuscarPorFiltro({}), nullptr) << "empty table";
  // A record made in memory knows nothing of the defaults of the table. Compare the series and the
  // tax flag further down: the row inserted without them reads back as "1" and 1, while here they
  // are empty and 0.
  const TNfentrc vazio;
  EXPECT_TRUE(vazio.GetSerie().isEmpty() && vazio.GetDescontoabateicms().isEmpty()) << "no database defaults";
  EXPECT_EQ(vazio.GetImpostosCalculado(), 0);
  EXPECT_FALSE(vazio.GetAbateICMSDesonerado());

  // The value 2 is chosen because a plain "not zero" test would read it as true; for the energy
  // mark it has to come out false.
  cabecalho(QStringLiteral("01"), QStringLiteral("000000300"), QStringLiteral("NOTAENERGIA, ABATEICMSDESONERADO"),
            QStringLiteral("2, 1"));
  const auto nf = dao.BuscarPorChave(QStringLiteral("01"), QStringLiteral("000010"), QStringLiteral("000000300"));
  ASSERT_NE(nf, nullptr);
  EXPECT_FALSE(nf->GetNotaEnergia()) << "only 1 is true";
  EXPECT_TRUE(nf->GetAbateICMSDesonerado());
  // A header without loose instalments still has a list, with nothing in it, although
  // ListarDaNotaEntrada answers the same situation with null. The list of a header that was read
  // can be counted without a check.
  EXPECT_EQ(nf->GetParcelasAvulsas()->Count(), 0);
  EXPECT_EQ(nf->GetNop(), QStringLiteral("1102/2102"));
  EXPECT_EQ(nf->GetDt_entrada().date(), QDate(2024, 6, 10));
  EXPECT_TRUE(nf->GetCodprazo().isEmpty()) << "NULL reads as an empty text";
  EXPECT_EQ(nf->GetCodproj(), 0) << "NULL reads as 0";
  EXPECT_EQ(nf->GetTotalnf(), 0);
  EXPECT_EQ(nf->GetSerie(), QStringLiteral("1")) << "the column's default";
  EXPECT_EQ(nf->GetModelo(), QStringLiteral("01"));
  EXPECT_EQ(nf->GetImpostosCalculado(), 1);
  EXPECT_EQ(dao.BuscarPorChave(QStringLiteral("02"), QStringLiteral("000010"), QStringLiteral("000000300")), nullptr);
  // Without a filter the search returns one record from the table, and with one row there is no
  // doubt which. The second header is inserted only after this check.
  const auto primeira = dao.BuscarPorFiltro({});
  ASSERT_NE(primeira, nullptr);
  EXPECT_EQ(primeira->GetNumeronf(), QStringLiteral("000000300"));
  cabecalho(QStringLiteral("01"), QStringLiteral("000000301"));
  // The filter brings its own WHERE and a leading blank, and the value travels as a named
  // parameter beside it, so it needs no quoting.
  const auto porFiltro = dao.BuscarPorFiltro(QStringLiteral(" Where NUMERONF = :NUMERONF"),
                                             {{QStringLiteral("NUMERONF"), QStringLiteral("000000301")}});
  ASSERT_NE(porFiltro, nullptr);
  EXPECT_EQ(porFiltro->GetNumeronf(), QStringLiteral("000000301"));

  // Every column but the three optional ones must be in the query.
  TConsulta curta(conexao());
  // Three key columns are not enough to fill the record. Reading a required column that the query
  // lacks raises an EErro, so a query written for PreencherNfentrc cannot simply be shortened.
  curta.setSQL(QStringLiteral("select CODEMPRESA, CODFORNEC, NUMERONF from NFENTRC"));
  curta.Open();
  EXPECT_THROW(TNfentrcDao::PreencherNfentrc(curta), EErro);

  // A query without the pre-entry columns still fills the record.
  executar(QStringLiteral("update NFENTRC set PRE_ENTRADA = 4, ORIGEM_NOTA_PRE_ENTRADA = 5"));
  QStringList colunas;
  TConsulta nomes(conexao());
  // The column list is taken from the system tables and not typed out, so it follows the table
  // when columns are added. Names in RDB$RELATION_FIELDS are padded with blanks, hence the trim.
  nomes.setSQL(QStringLiteral("select trim(RDB$FIELD_NAME) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = "
                              "'NFENTRC' and RDB$FIELD_NAME not in ('PRE_ENTRADA', 'ORIGEM_NOTA_PRE_ENTRADA')"));
  nomes.Open();
  for (; !nomes.Eof(); nomes.Next()) colunas << nomes.Fields(0).AsString();
  TConsulta q(conexao());
  q.setSQL("select " + colunas.join(", ") + " from NFENTRC");
  q.Open();
  // The rows hold 4 and 5 in the two pre-entry columns, so the zeros below come from the columns
  // being absent in the query and not from the data. The instalment value checks that the rest of
  // the record was still filled.
  const auto semColunas = TNfentrcDao::PreencherNfentrc(q);
  ASSERT_NE(semColunas, nullptr);
  EXPECT_EQ(semColunas->GetPre_Entrada(), 0);
  EXPECT_EQ(semColunas->GetOrigem_Nota_Pre_Entrada(), 0);
  EXPECT_DOUBLE_EQ(semColunas->GetVlrparc01(), 100);
}

// The tables the header refers to: loose instalments, projects, NF models
// and the supplier by code or CNPJ/CPF.
TEST_F(TesteNotaEntrada, TabelasReferidasPeloCabecalho)
{
  // Invoice, instalment number, supplier and value. Number 2 is inserted before number 1 so that a
  // list in instalment order proves a sort, and the last two rows differ from the wanted ones in
  // just the invoice or just the supplier.
  const char* avulsas[][4] = {{"000000201", "2", "000010", "70"},
                              {"000000201", "1", "000010", "30"},
                              {"000000202", "1", "000010", "15"},
                              {"000000201", "1", "000011", "5"}};
  for (const auto& a : avulsas)
    executar(QStringLiteral("insert into PARCELASAVULSAS (CODEMPRESA, DOCTOORIGEM, COMPDOCTOORIGEM, TIPODOCTOORIGEM, "
                            "NUMPARCELA, TIPODOCTO, CODDOCTO, TIPOAGENTE, CODAGENTE, DT_VENCIMENTO, VALOR) values "
                            "('01', '%1', '', 'NF', %2, 'DP', '%1-%2', 1, '%3', '2024-09-0%2', %4)")
               .arg(QLatin1String(a[0]), QLatin1String(a[1]), QLatin1String(a[2]), QLatin1String(a[3])));
  TParcelasavulsasDAO dao(conexao());
  const auto todas = dao.Listar({});
  ASSERT_NE(todas, nullptr);
  EXPECT_EQ(todas->Count(), 4) << "an empty filter lists the whole table";
  // This condition has no WHERE of its own. The supplier 000011 occurs once, so one row shows that
  // the condition was really applied.
  const auto semWhere = dao.Listar(QStringLiteral("CODAGENTE = '000011'"));
  ASSERT_NE(semWhere, nullptr);
  ASSERT_EQ(semWhere->Count(), 1) << "WHERE put in front of a bare condition";
  EXPECT_DOUBLE_EQ(semWhere->GetItem(0)->GetValor(), 5);
  auto* controller = TParcelasavulsasController::get();
  EXPECT_EQ(controller, TParcelasavulsasController::get());
  const auto daNota = controller->ListarDaNotaEntrada(QStringLiteral("01"), QStringLiteral("000010"),
                                                      QStringLiteral("000000201"));
  ASSERT_NE(daNota, nullptr);
  // Two of the four rows remain: the invoice alone would let the row of supplier 000011 through,
  // and the supplier alone the row of invoice 000000202.
  ASSERT_EQ(daNota->Count(), 2);
  const TParcelasavulsas* p1 = daNota->GetItem(0);
  EXPECT_EQ(p1->GetNumparcela(), 1) << "instalment order";
  EXPECT_EQ(p1->GetCodempresa(), QStringLiteral("01"));
  EXPECT_EQ(p1->GetTipodocto(), QStringLiteral("DP"));
  EXPECT_EQ(p1->GetCoddocto(), QStringLiteral("000000201-1"));
  EXPECT_EQ(p1->GetTipoagente(), 1);
  EXPECT_EQ(p1->GetCodagente(), QStringLiteral("000010"));
  EXPECT_EQ(p1->GetDoctoorigem(), QStringLiteral("000000201"));
  EXPECT_EQ(p1->GetTipodoctoorigem(), QStringLiteral("NF"));
  EXPECT_EQ(p1->GetDt_vencimento().date(), QDate(2024, 9, 1));
  EXPECT_DOUBLE_EQ(p1->GetValor(), 30);
  EXPECT_EQ(daNota->GetItem(1)->GetNumparcela(), 2);
  // Null and not an empty list, so the caller has to check the pointer before counting.
  EXPECT_EQ(controller->ListarDaNotaEntrada(QStringLiteral("01"), QStringLiteral("000010"),
                                            QStringLiteral("000000300")),
            nullptr)
    << "an invoice without loose instalments";

  executar(QStringLiteral("insert into PROJETOC (CODEMPRESA, CODPROJ, NOME, DESCRICAOPROJ, CODCLIENTE, DATAINICIO, "
                          "DATAFIM, VLRTOTAL, CODVENDEDOR, COMISSAOPERC, DATACONCLUSAO, OBSERVACAO) values ('01', 5, "
                          "'OBRA', 'OBRA DA SEDE', '00000007', '2024-01-02', '2024-12-30', 1500.5, '0003', 2.5, "
                          "'2024-11-29', 'NOTA')"));
  TProjetocDao projetos(conexao());
  const auto projeto = projetos.BuscarPorCodigo(QStringLiteral("01"), 5);
  ASSERT_NE(projeto, nullptr);
  EXPECT_EQ(projeto->GetCodempresa(), QStringLiteral("01"));
  EXPECT_EQ(projeto->GetCodproj(), 5);
  EXPECT_EQ(projeto->GetNome(), QStringLiteral("OBRA"));
  EXPECT_EQ(projeto->GetDescricaoproj(), QStringLiteral("OBRA DA SEDE"));
  EXPECT_EQ(projeto->GetCodcliente(), QStringLiteral("00000007"));
  EXPECT_EQ(projeto->GetDatainicio().date(), QDate(2024, 1, 2));
  EXPECT_EQ(projeto->GetDatafim().date(), QDate(2024, 12, 30));
  EXPECT_DOUBLE_EQ(projeto->GetVlrtotal(), 1500.5);
  EXPECT_EQ(projeto->GetCodvendedor(), QStringLiteral("0003"));
  EXPECT_DOUBLE_EQ(projeto->GetComissaoperc(), 2.5);
  EXPECT_EQ(projeto->GetDataconclusao().date(), QDate(2024, 11, 29));
  EXPECT_EQ(projeto->GetObservacao(), QStringLiteral("NOTA"));
  // The project number is only unique together with the branch: 5 exists under 01 and is not found
  // under 02.
  EXPECT_EQ(projetos.BuscarPorCodigo(QStringLiteral("02"), 5), nullptr) << "a project of another branch";

  executar(QStringLiteral("update or insert into MODELOSNF (MODELO, DESCRICAO, POSSUICHAVE) values ('Z1', 'COM "
                          "CHAVE', 1) matching (MODELO)"));
  executar(QStringLiteral("update or insert into MODELOSNF (MODELO, DESCRICAO, POSSUICHAVE) values ('Z2', 'SEM "
                          "CHAVE', null) matching (MODELO)"));
  // The second model was stored with a NULL key mark, which reads as 0. It cannot be told apart
  // from a stored 0 through GetPossuiChave.
  TModelosnfDao modelos(conexao());
  const auto comChave = modelos.BuscarPorModelo(QStringLiteral("Z1"));
  ASSERT_NE(comChave, nullptr);
  EXPECT_EQ(comChave->GetModelo(), QStringLiteral("Z1"));
  EXPECT_EQ(comChave->GetDescricao(), QStringLiteral("COM CHAVE"));
  EXPECT_EQ(comChave->GetPossuiChave(), 1);
  const auto semChave = modelos.BuscarPorModelo(QStringLiteral("Z2"));
  ASSERT_NE(semChave, nullptr);
  EXPECT_EQ(semChave->GetPossuiChave(), 0);
  EXPECT_EQ(modelos.BuscarPorModelo(QStringLiteral("Z3")), nullptr) << "a model not registered";

  // A code has fewer than 7 characters; a longer text is a CNPJ/CPF compared
  // with CGCCPF as it is, punctuation included.
  executar(QStringLiteral("insert into FORNECE (CODFORNEC, NOME, CGCCPF, ESTADO) values "
                          "('000020', 'FORNECEDOR VINTE', '123.456.789-09', 'PR')"));
  auto* fornecedores = TFornecedorBO::getInstancia();
  EXPECT_EQ(fornecedores->BuscarFornecedor(QStringLiteral("000020"))->GetNome(), QStringLiteral("FORNECEDOR VINTE"));
  const auto formatado = fornecedores->BuscarFornecedor(QStringLiteral("123.456.789-09"));
  ASSERT_NE(formatado, nullptr);
  EXPECT_EQ(formatado->GetCodfornec(), QStringLiteral("000020"));
  // The same CPF without its punctuation is not found, because this supplier was stored with it.
  // Together with the supplier of the fixture, stored as bare digits, this shows that neither side
  // is brought to a common form.
  EXPECT_EQ(fornecedores->BuscarFornecedor(QStringLiteral("12345678909")), nullptr);
  EXPECT_EQ(fornecedores->BuscarFornecedor(QStringLiteral("0000020")), nullptr) << "7 characters: not a code";
}

// The material invoice is linked to a grouped bill through DOCUPAGFATURA, where its document code
// is the invoice number with a suffix, 000000555-A. The link alone is not enough: a payable of
// type FT for that bill must exist before BuscarFatura returns its number.
TEST_F(TesteNotaEntrada, FaturaDaEntradaDeMateriais)
{
  executar(QStringLiteral("insert into NFENTRCMAT (CODEMPRESA, CODFORNEC, NUMERONF, NUMORD) values ('01', '000010', "
                          "'000000555', '000000000088')"));
  executar(QStringLiteral("insert into DOCUPAGFATURA (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, FATURA, NUMORD) "
                          "values ('01', 'NF', '000000555-A', '000010', '00001234', '000000000088')"));
  TNfentrcmatDao dao(conexao());
  // The same search runs twice, before and after the FT payable is inserted, so the change in the
  // answer can come only from that row.
  const auto fatura = [&] {
    return dao.BuscarFatura(QStringLiteral("01"), QStringLiteral("000010"), QStringLiteral("000000555"),
                            QStringLiteral("000000000088"));
  };
  EXPECT_EQ(fatura(), QString()) << "no FT payable: not grouped";
  executar(QStringLiteral("insert into DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, DT_VENCIMENTO) values "
                          "('01', 'FT', '00001234-A', '000010', '2024-07-01')"));
  // The payable is stored as 00001234-A, with an instalment suffix, while the answer is the bare
  // bill number from the link row.
  EXPECT_EQ(fatura(), QStringLiteral("00001234"));
}

// The readers of received items' lots and serial numbers.
TEST_F(TesteNotaEntrada, LotesESeriesDosItensRecebidos)
{
  for (const char* l : {"L1", "L2"})
    executar(QStringLiteral("insert into NFENTRILOTES (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD, CODGRADE, ID_ITEM, "
                            "CODLOTE, NUMDOCORIG, QUANTIDADE) values ('01', '000000800', '000010', '000001', '0000', 1, "
                            "'%1', '000000800', 2)")
               .arg(QLatin1String(l)));
  TNfentrilotesDao nfLotes(conexao());
  // A filter may start with its own WHERE in any letter case; the condition for L9 further down
  // comes without one. Both forms are accepted by the same method.
  const auto comWhere = nfLotes.Listar(QStringLiteral("where CODLOTE = 'L2'"));
  ASSERT_NE(comWhere, nullptr) << "a lower-case where is not doubled";
  ASSERT_EQ(comWhere->Count(), 1);
  EXPECT_EQ(comWhere->GetItem(0)->GetCodlote().trimmed(), QStringLiteral("L2"));
  EXPECT_DOUBLE_EQ(comWhere->GetItem(0)->GetQuantidade(), 2);
  EXPECT_EQ(nfLotes.Listar(QString())->Count(), 2) << "no filter: the whole table";
  // No matching row gives null, whereas a search that finds something returns a list.
  EXPECT_EQ(nfLotes.Listar(QStringLiteral("CODLOTE = 'L9'")), nullptr);

  // An empty origin finds the register row whose origin is empty.
  executar(QStringLiteral("insert into LOTES (CODEMPRESA, TIPOMOV, CODFORNEC, DOCUMENTO, CODPROD, CODLOTE, NUMDOCORIG, "
                          "QUANTIDADE) values ('01', '01', '000010', '000000800', '000001', 'L1', '', 2)"));
  auto* lotes = TLotesBO::getInstancia();
  // The origin document is part of the lot key, and an empty one is compared like any other value.
  // It is not treated as "any origin": the second search, with the document number as origin, does
  // not fall back on this row.
  EXPECT_NE(lotes->BuscarLote(QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("000010"),
                              QStringLiteral("000000800"), QStringLiteral("000001"), QStringLiteral("L1"), QString()),
            nullptr);
  EXPECT_EQ(lotes->BuscarLote(QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("000010"),
                              QStringLiteral("000000800"), QStringLiteral("000001"), QStringLiteral("L1"),
                              QStringLiteral("000000800")),
            nullptr);

  // The entry movements of a document: every product without a product,
  // one with it; the output movements and other documents stay out.
  const char* movimentos[][4] = {{"01", "000000800", "000001", "M1"},
                                 {"01", "000000800", "000002", "M2"},
                                 {"60", "000000800", "000001", "M3"},
                                 {"01", "000000801", "000001", "M4"}};
  for (const auto& m : movimentos)
    executar(QStringLiteral("insert into MVLOTES (CODEMPRESA, TIPOMOV, DOCUMENTO, CODPROD, CODLOTE, CODFORNEC, "
                            "DOCTOORIG, ID_ITEM, QUANTIDADE) values ('01', '%1', '%2', '%3', '%4', '000010', 'X', 1, 1)")
               .arg(QLatin1String(m[0]), QLatin1String(m[1]), QLatin1String(m[2]), QLatin1String(m[3])));
  // Takes a null pointer as well and then returns an empty list, so a search that found nothing
  // fails the comparison instead of crashing. The codes are sorted because no order is assumed.
  // The raw pointer from get() is valid here, since the temporary that owns the list lives until
  // the end of the full expression.
  const auto codigos = [](const TColLotes* l) {
    QStringList c;
    for (int i = 0; l && i < l->Count(); ++i) c << l->Items(i)->GetCodlote().trimmed();
    c.sort();
    return c;
  };
  EXPECT_EQ(codigos(lotes->ListarLotesDaEntrada(QStringLiteral("01"), QStringLiteral("000010"), QString(),
                                                QStringLiteral("000000800"))
                      .get()),
            (QStringList{QStringLiteral("M1"), QStringLiteral("M2")}));
  EXPECT_EQ(codigos(lotes->ListarLotesDaEntrada(QStringLiteral("01"), QStringLiteral("000010"),
                                                QStringLiteral("000002"), QStringLiteral("000000800"))
                      .get()),
            QStringList{QStringLiteral("M2")});
  EXPECT_EQ(lotes->ListarLotesDaEntrada(QStringLiteral("01"), QStringLiteral("000010"), QString(),
                                        QStringLiteral("000000999")),
            nullptr)
    << "no movement: none, not an empty list";

  // A serial number is unavailable when its current movement is blocked,
  // reserved or an exit.
  struct {
    const char* serie;
    const char* tipoMov;
    const char* extra; // columns and values
    bool indisponivel;
  } series[] = {{"A1", "01", "", false},
                {"A2", "01", ", DATABLOQUEIO = '2024-06-01'", true},
                {"A3", "01", ", TIPODOCRESERVA = 'PV'", true},
                {"A4", "60", "", true}};
  for (const auto& c : series) {
    executar(QStringLiteral("insert into CONTSER (NUMSERIE, CODPROD, CODEMPRESA, TIPOMOV, DOCUMENTO, CODIGOAGENTE, "
                            "MOVATUAL) values ('%1', '000002', '01', '%2', '000000800', '000010', 'S')")
               .arg(QLatin1String(c.serie), QLatin1String(c.tipoMov)));
    if (*c.extra)
      executar(QStringLiteral("update CONTSER set MOVATUAL = 'S'%1 where NUMSERIE = '%2'")
                 .arg(QLatin1String(c.extra), QLatin1String(c.serie)));
  }
  for (const auto& c : series)
    EXPECT_EQ(TSeriesBO::getInstancia()->SerieIndisponivel(QStringLiteral("01"), QStringLiteral("000002"),
                                                           QLatin1String(c.serie)),
              c.indisponivel)
      << c.serie;
  const auto daEntrada = TSeriesBO::getInstancia()->ListarSeries(QStringLiteral("01"), QStringLiteral("000002"),
                                                                  QStringLiteral("000000800"), QStringLiteral("01"),
                                                                  QStringLiteral("000010"));
  ASSERT_NE(daEntrada, nullptr);
  // A4 has the same document and product but movement type 60, so it is not listed. The blocked
  // and the reserved serial are: being unavailable does not take a number off the entry.
  EXPECT_EQ(daEntrada->Count(), 3) << "the entry rows of the document";
}

// ---------------------------------------------------------------------------
// The cost-price object

class TestePrecoCustoBO : public TesteNotaEntrada {
protected:
  // Stores the sales price formula in PARAFAT for the next calculation. Apostrophes are doubled
  // for the SQL literal, so a formula can hold quoted text such as 'ABC'. Further assignments can
  // be passed, without a leading comma, and there is no WHERE, so all rows of the table are
  // changed.
  void formula(const QString& texto, const QString& outras = {})
  {
    QString t = texto;
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    executar("update PARAFAT set FORMULAPV = '" + t + "'" + (outras.isEmpty() ? QString() : ", " + outras));
  }
  // Builds the smallest invoice a price can be calculated for: a branch, one freight bill and one
  // item. The item is worth 10 x 5 = 50 of a total of 100, which makes its share an easy 0.5.
  void SetUp() override
  {
    TesteNotaEntrada::SetUp();
    m_nota.SetFilial(std::make_unique<TFiliais>());
    m_nota.Filial()->SetCodempresa(QStringLiteral("01"));
    m_nota.Fretes()->Add(std::make_unique<TConhecimentoFrete>());
    m_nota.TotalNF = 100;
    auto i = std::make_unique<TItemEntrada>();
    i->Produto()->SetCodprod(QStringLiteral("000004"));
    // Product, grid and branch together are the key under which the tests insert the COMPPROD row,
    // so a changed grid leaves the item without a cost.
    i->Grade()->CodGrade = QStringLiteral("0000");
    i->PrecoConversao = 10;
    i->QtdConversao = 5;
    // The pointer is taken before the item is moved into the invoice. From then on the invoice
    // owns the item, and m_item is valid only as long as the item stays in that list.
    m_item = i.get();
    m_nota.Itens()->Add(std::move(i));
  }
  double preco(int nivel = 1) { return TPrecoCustoBO::getInstancia()->CalcularPrecoVenda(&m_nota, m_item, nivel); }
  // Shows a formula variable as the last calculation left it, so preco() has to run first. Values
  // the calculation does not set anew are those of an earlier one.
  QVariant variavel(const char* nome) { return TPrecoCustoBO::getInstancia()->Variavel(QString::fromLatin1(nome)); }

  TNotaEntrada m_nota;
  TItemEntrada* m_item = nullptr;
};

TEST_F(TestePrecoCustoBO, VariaveisDoItemEDoFrete)
{
  formula(QStringLiteral("MF_PRECONF * 2"));
  // MF_PRECONF is the converted price of the item, 10, and not its PrecoUnit, which this fixture
  // never sets.
  EXPECT_DOUBLE_EQ(preco(), 20);
  formula(QString());
  EXPECT_EQ(preco(), 0) << "no formula";

  TICMS& icms = *m_item->Impostos()->ICMS;
  // Tax code 051 comes with a base, a rate and the deferral values. The same item is calculated
  // again below under code 000 with these amounts still in place, so the code alone makes the
  // variables empty or zero.
  icms.CST = QStringLiteral("051");
  icms.Base = 33.33;
  icms.Aliquota = 12;
  icms.PercDiferimento = 33.33;
  icms.VlrICMSDiferido = 1.33;
  icms.CSOSN = QStringLiteral("900");
  // Written in lower case, while the others are in capitals: variable names in a formula do not
  // depend on letter case.
  formula(QStringLiteral("mf_valoricmsop"));
  EXPECT_DOUBLE_EQ(preco(), 4.0) << "33.33 x 12 / 100 = 3.9996, rounded";
  // The variable holds the last two digits of the code, 51, and not the three digits of the item.
  EXPECT_EQ(variavel("MF_CST").toString(), QStringLiteral("51"));
  EXPECT_EQ(variavel("MF_CSOSN").toString(), QStringLiteral("900"));
  EXPECT_DOUBLE_EQ(variavel("MF_VALORICMSDIF").toDouble(), 1.33);
  icms.CST = QStringLiteral("000");
  EXPECT_EQ(preco(), 0);
  EXPECT_TRUE(variavel("MF_CST").toString().isEmpty());
  EXPECT_TRUE(variavel("MF_CSOSN").toString().isEmpty());
  EXPECT_EQ(variavel("MF_PERCENTUALDIF").toDouble(), 0);

  TConhecimentoFrete* frete = m_nota.Fretes()->GetItem(0);
  frete->Valor = 10;
  formula(QStringLiteral("MF_FRETECONHEC"));
  EXPECT_DOUBLE_EQ(preco(), 10) << "bill total 0: its value";
  frete->ValorTotal = 30;
  // The freight is scaled by invoice total over bill total. The ratio is rounded to two places
  // before it is multiplied: 10 x 3.33 = 33.3, where the unrounded ratio would give 33.33.
  EXPECT_DOUBLE_EQ(preco(), 33.3) << "ratio 100 / 30 rounded to 3.33";

  formula(QStringLiteral("'ABC'"));
  EXPECT_EQ(preco(), 0) << "a text result";
}

TEST_F(TestePrecoCustoBO, RateioCustoELucro)
{
  executar(QStringLiteral("insert into COMPPROD (CODPROD, CODGRADE, CODEMPRESA, PRECOCUSTO, PRECOMEDIO) values "
                          "('000004', '0000', '01', 9.25, 8.5)"));
  formula(QStringLiteral("MF_PERCRATEIO"));
  // The share is price times quantity over the invoice total: 50 / 100. It is a fraction and not a
  // percentage.
  EXPECT_DOUBLE_EQ(preco(), 0.5) << "10 x 5 of 100";
  m_nota.TotalNF = 0;
  EXPECT_EQ(preco(), 0) << "no goods value: no share, no division by zero";
  formula(QStringLiteral("MF_PRECOCUSTO + MF_PRECOMEDIO"));
  EXPECT_DOUBLE_EQ(preco(), 17.75);
  // The cost is read only when the formula names it: the variable keeps
  // the value of the last reading otherwise, and with no formula at all.
  executar(QStringLiteral("update COMPPROD set PRECOCUSTO = 1"));
  // Both cases leave the cost out: a formula that uses another COMPPROD column, and an empty one.
  // The table already says 1, so the 9.25 still seen is left over from the previous calculation.
  for (const QString& semCusto : {QStringLiteral("MF_PRECOMEDIO"), QString()}) {
    formula(semCusto);
    preco();
    EXPECT_DOUBLE_EQ(variavel("MF_PRECOCUSTO").toDouble(), 9.25) << semCusto.toStdString();
  }
  formula(QStringLiteral("MF_PRECOCUSTO"));
  EXPECT_DOUBLE_EQ(preco(), 1);
  m_item->Grade()->CodGrade = QStringLiteral("0101");
  // Without a row the cost is set to 0. It does not stay at the 1 that was read just before, so
  // the cost of one item cannot pass to the next one through the shared object.
  EXPECT_EQ(preco(), 0) << "no COMPPROD row of the grid";

  // The level passed to preco picks the margin: with 2 the product's second margin of 25 is used,
  // and 10 x 1.25 gives 12.5.
  m_item->Produto()->SetLucro2(25);
  formula(QStringLiteral("MF_PRECONF * (1 + MF_LUCRO / 100)"));
  EXPECT_DOUBLE_EQ(preco(2), 12.5);
  formula(QStringLiteral("MF_LUCRO(1)"));
  const QString erro = mensagemDe([&] { preco(); });
  EXPECT_TRUE(erro.startsWith(QString::fromUtf8("Ocorreu um erro na fórmula do cálculo do preço de venda, e por este "
                                                "motivo\ro preço de venda não será atualizado.\rMotivo: ")))
    << erro.toStdString();
  EXPECT_TRUE(erro.contains(QString::fromUtf8("Identificador MF_LUCRO não requer parametros."))) << erro.toStdString();
  formula(QStringLiteral("MF_OUTRO(1)"));
  // A name followed by arguments is refused for the arguments before anyone asks whether the name
  // exists. The next formula, the same name without them, gets the message about the unknown name.
  EXPECT_TRUE(mensagemDe([&] { preco(); })
                .endsWith(QString::fromUtf8("Motivo: Identificador MF_OUTRO não requer parametros.")))
    << "a name that is not a variable, given arguments";
  formula(QStringLiteral("MF_OUTRO"));
  EXPECT_TRUE(mensagemDe([&] { preco(); }).endsWith(QStringLiteral("Motivo: Unknown Identifier MF_OUTRO")));
  // An evaluation that fails is told the same way.
  formula(QStringLiteral("(MF_PRECONF - MF_PRECONF) ^ 2"));
  // The parentheses work out to 0, and raising that to the power of 2 fails during evaluation. The
  // formula reads without error, so this covers a failure while calculating; it gets the same
  // opening text as an error in the formula's wording.
  const QString aritmetico = mensagemDe([&] { preco(); });
  EXPECT_TRUE(aritmetico.startsWith(QString::fromUtf8("Ocorreu um erro na fórmula do cálculo do preço de venda")))
    << aritmetico.toStdString();
  EXPECT_TRUE(aritmetico.endsWith(QStringLiteral("Motivo: Floating point division by zero"))) << aritmetico.toStdString();
}

// The answer is no only when three things meet: ATUALIZAPVLUCRO is 'S', the formula names
// MF_LUCRO, and the margin of the asked level is 0. The test lifts one condition at a time and
// expects yes. The last argument chooses between the product's margins and those of its branch
// price record.
TEST_F(TestePrecoCustoBO, PermiteAtualizarPeloLucro)
{
  TProduto produto;
  produto.SetLucro(30);
  auto* bo = TPrecoCustoBO::getInstancia();
  formula(QStringLiteral("MF_PRECONF * MF_LUCRO"), QStringLiteral("ATUALIZAPVLUCRO = 'S'"));
  EXPECT_TRUE(bo->PermiteAtualizarPreco(&produto, 1, false));
  EXPECT_FALSE(bo->PermiteAtualizarPreco(&produto, 2, false)) << "margin 0";
  // Levels 1 to 4 have a margin to look at. For any other, such as 5, there is none to hold the
  // update back.
  EXPECT_TRUE(bo->PermiteAtualizarPreco(&produto, 5, false)) << "outside 1 to 4";
  formula(QStringLiteral("MF_PRECONF * MF_LUCRO"), QStringLiteral("ATUALIZAPVLUCRO = 'N'"));
  EXPECT_TRUE(bo->PermiteAtualizarPreco(&produto, 2, false));
  formula(QStringLiteral("MF_PRECONF"), QStringLiteral("ATUALIZAPVLUCRO = 'S'"));
  EXPECT_TRUE(bo->PermiteAtualizarPreco(&produto, 2, false)) << "formula without MF_LUCRO";
  // Per branch: the branch record's margins; without one, those of an empty record.
  formula(QStringLiteral("MF_PRECONF * MF_LUCRO"), QStringLiteral("ATUALIZAPVLUCRO = 'S'"));
  // The product has a margin of 30 at level 1 but no branch record yet. Asked per branch, it
  // counts as 0, so the product's own margin does not step in.
  EXPECT_FALSE(bo->PermiteAtualizarPreco(&produto, 1, true));
  auto precoFilial = std::make_unique<TPrecofilial>();
  precoFilial->SetCodempresa(QStringLiteral("01"));
  precoFilial->SetLucro2(5);
  produto.SetPrecofilial(std::move(precoFilial));
  EXPECT_FALSE(bo->PermiteAtualizarPreco(&produto, 1, true)) << "the branch margin 0, not the product's 30";
  // The branch record has 5 at level 2, while the product itself has 0 there, so this yes comes
  // from the branch.
  EXPECT_TRUE(bo->PermiteAtualizarPreco(&produto, 2, true));
}

// Prices per branch: a product read for the branch without a PRECOFILIAL
// row has no branch price record and is priced by its own margin; with the
// row, by the branch's.
TEST_F(TestePrecoCustoBO, MargemDoProdutoLidoParaAFilial)
{
  executar(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, LUCRO, PRINCIPALFORNEC) values ('000004', 'SIMPLES', 20, '')"));
  formula(QStringLiteral("MF_PRECONF * (1 + MF_LUCRO / 100)"), QStringLiteral("PRECOPORFILIAL = 'S'"));
  // Reads the product from the database at each call. The branch price record is attached during
  // that read, so a product already in memory would not notice the PRECOFILIAL row inserted later.
  const auto lido = [&] {
    auto p = TProdutoDaoImpl(conexao()).BuscarProduto(QStringLiteral("000004"), QStringLiteral("01"), false, true,
                                                      false, false, false);
    // Throwing stops the test with a clear text here, instead of handing an item without a product
    // to the calculation.
    if (!p) throw EErro(QStringLiteral("produto 000004 não lido"));
    return std::shared_ptr<TProduto>(std::move(p));
  };
  m_item->SetProduto(lido());
  EXPECT_EQ(m_item->Produto()->GetPrecofilial(), nullptr);
  // 10 x 1.20 = 12 with the product's margin. After the branch row exists, the same formula gives
  // 10 x 1.50 = 15 with the branch's.
  EXPECT_DOUBLE_EQ(preco(), 12);
  executar(QStringLiteral("insert into PRECOFILIAL (CODEMPRESA, CODPROD, LUCRO) values ('01', '000004', 50)"));
  m_item->SetProduto(lido());
  ASSERT_NE(m_item->Produto()->GetPrecofilial(), nullptr);
  EXPECT_DOUBLE_EQ(preco(), 15);
}

TEST_F(TestePrecoCustoBO, GravarPrecosPorFilial)
{
  executar(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, PRINCIPALFORNEC) values ('000004', 'SIMPLES', '')"));
  executar(QStringLiteral("update PARAFAT set PRECOPORFILIAL = 'S'"));
  auto produto = TProdutoBO::getInstancia()->BuscarPorChavePesquisa(QStringLiteral("000004"), true);
  ASSERT_NE(produto, nullptr);
  // The first round finds no PRECOFILIAL row and has to create it; the second finds it and has to
  // change it. A count of 1 after each shows that the second does not add another row.
  for (double v : {12.0, 15.0}) {
    produto->SetPreco(v);
    produto->SetLucro3(v / 3);
    // The test opens and commits the transaction around GravarPrecos itself, as a calling routine
    // does, and reads the tables only after the commit.
    TConexao::get()->iniciarTransacao();
    EXPECT_TRUE(TPrecoCustoBO::getInstancia()->GravarPrecos(produto.get()));
    TConexao::get()->confirmarTransacao();
    EXPECT_EQ(valor(QStringLiteral("select count(*) from PRECOFILIAL where CODPROD = '000004'")).toInt(), 1);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("select PRECO from PRECOFILIAL where CODEMPRESA = '01' and CODPROD = "
                                          "'000004'"))
                       .toDouble(),
                     v);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("select LUCRO3 from PRECOFILIAL where CODPROD = '000004'")).toDouble(),
                     v / 3);
    // With prices per branch in use the price is still written to the product too, so both tables
    // hold the same value afterwards.
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("select PRECO from PRODUTO where CODPROD = '000004'")).toDouble(), v);
  }
  // The audit row of the product only when the log is in use.
  const auto auditorias = [&] {
    return valor(QStringLiteral("select count(*) from MOVLOG where NOMETAB = 'PRODUTO' and CHAVE = '000004'")).toInt();
  };
  // Two saves have already taken place by now, so 0 means that they left no trace and not that
  // nothing was saved.
  EXPECT_EQ(auditorias(), 0) << "USARLOG not 'S'";
  executar(QStringLiteral("update PARACAD set USARLOG = 'S'"));
  TSessao::get()->setUsuarioLogado(QStringLiteral("ADMIN"));
  // Acts as a scope guard. The pointer is null, but a shared_ptr built with a deleter still calls
  // it when it goes out of scope, so the logged user is cleared even if an ASSERT below ends the
  // test early. TearDown does not reset the user.
  const std::shared_ptr<void> semUsuario(nullptr, [](void*) { TSessao::get()->setUsuarioLogado(QString()); });
  // The update above has no effect on an empty table and would raise no error. This check makes
  // sure that there was a row to switch the log on in; otherwise the audit count below would fail
  // for an unrelated reason.
  ASSERT_EQ(valor(QStringLiteral("select count(*) from PARACAD")).toInt(), 1);
  TConexao::get()->iniciarTransacao();
  EXPECT_TRUE(TPrecoCustoBO::getInstancia()->GravarPrecos(produto.get()));
  TConexao::get()->confirmarTransacao();
  EXPECT_EQ(auditorias(), 1);
  // The query can leave out the key because the count before has shown a single audit row for the
  // product, and no other product is saved in this test.
  EXPECT_EQ(valor(QStringLiteral("select ACAO from MOVLOG where NOMETAB = 'PRODUTO'")).toString(),
            TLogBO::FAcao(TLogBO::alAlteracao));
}

} // namespace

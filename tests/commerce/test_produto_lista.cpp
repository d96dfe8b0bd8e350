// Listing products under a condition, repricing them by markups or margins,
// and a database whose tables lack the columns that later updates added.
#include "UProdutosTeste.h"
#include "commerce/products/UGruposUnidadesDao.h"
#include "commerce/products/UGruprod.h"
#include "commerce/products/UPrecosespeciais.h"
#include "commerce/products/UProduto.h"
#include "commerce/products/UProdutoDaoImpl.h"
#include <gtest/gtest.h>

using ListaProdutos = TesteProdutos;

// The list takes a bare predicate whose named parameters get their values from the map given last.
// 000002 has little more than a description, so it shows what the list leaves empty, while 000001
// has fiscal codes, a special price and a grid.
TEST_F(ListaProdutos, CondicaoComValoresECsosnPadrao)
{
  TProdutoDaoImpl dao(conexao());
  // With no rows the list is a null pointer, not an empty collection, so a caller must test the
  // pointer before Count().
  EXPECT_EQ(dao.ListarProdutos({}, {}, false, false), nullptr);
  produto("000001", "DESCRICAO, CODTIPOPRODUTO, GRADE, PRECO", "'PRIMEIRO', '04', 2, 5.5");
  // The doubled quote is SQL's escape: the stored text is O'BRIEN, which the parameter below
  // passes with a single quote.
  produto("000002", "DESCRICAO", "'O''BRIEN'");
  executar("insert into CSOSN_PROD (CODCSOSN, CODPROD, TIPOPESSOA, OPERACAO, PADRAO) values ('102', '000001', 'F', 'V', 1)");
  // This second code has PADRAO 0, so the full list must pass it over and give 102 as the
  // product's CSOSN.
  executar("insert into CSOSN_PROD (CODCSOSN, CODPROD, TIPOPESSOA, OPERACAO, PADRAO) values ('500', '000001', 'J', 'V', 0)");
  executar("insert into PRECOSESPECIAIS (CODPROD, CODCLIENTE_STATUS, DATAINICIAL, DATAFINAL, PRECO) values "
           "('000001', 'C1', '2024-06-15', '2024-06-30', 9)");

  auto todos = dao.ListarProdutos({}, {}, false, false);
  ASSERT_TRUE(todos);
  ASSERT_EQ(todos->Count(), 2);
  auto um = dao.ListarProdutos("PRODUTO.DESCRICAO = :PDESCRICAO", {}, false, false, {{"PDESCRICAO", "O'BRIEN"}});
  ASSERT_TRUE(um);
  ASSERT_EQ(um->Count(), 1);
  EXPECT_EQ(um->Items(0)->GetCodprod(), "000002");
  EXPECT_TRUE(um->Items(0)->GetCsosn().isEmpty());
  EXPECT_EQ(um->Items(0)->GetPrecosespeciais(), nullptr);
  EXPECT_EQ(dao.ListarProdutos("PRODUTO.DESCRICAO = :PDESCRICAO", {}, false, false, {{"PDESCRICAO", "' or 1=1 --"}}), nullptr);

  auto completo = dao.ListarProdutos("PRODUTO.CODPROD = :P", {}, false, false, {{"P", "000001"}});
  ASSERT_TRUE(completo);
  const TProduto* p = completo->Items(0);
  EXPECT_EQ(p->GetCsosn(), "102");
  EXPECT_EQ(p->GetCodtipoproduto(), "04");
  EXPECT_EQ(p->GetTipoEstoque(), 4);
  ASSERT_TRUE(p->GetPrecosespeciais());
  EXPECT_EQ(p->GetPrecosespeciais()->Count(), 1);
  EXPECT_EQ(p->GetProdunid(), nullptr) << "the list attaches no units";

  auto basico = dao.ListarProdutos("PRODUTO.CODPROD = :P", {}, false, true, {{"P", "000001"}});
  ASSERT_TRUE(basico);
  EXPECT_EQ(basico->Items(0)->GetPreco(), 5.5);
  EXPECT_EQ(basico->Items(0)->GetTipoEstoque(), 4);
  EXPECT_TRUE(basico->Items(0)->GetCodtipoproduto().isEmpty()) << "the basic list leaves the item type out";
  EXPECT_EQ(basico->Items(0)->GetPrecosespeciais(), nullptr);

  // Two default CSOSNs list the product twice; a condition of blanks is refused by the database.
  executar("update CSOSN_PROD set PADRAO = 1");
  // Count() counts rows, one for each default CSOSN, so a caller that expects one entry per
  // product depends on there being a single default.
  EXPECT_EQ(dao.ListarProdutos("PRODUTO.CODPROD = :P", {}, false, false, {{"P", "000001"}})->Count(), 2);
  EXPECT_NE(mensagemDe([&] { dao.ListarProdutos("   ", {}, false, false); }), "(nenhum erro)");
}

// The list reads its rows forward only, straight from the fetched row; the
// product it builds is the one a single full read gives, property by property:
// texts, a memo, integers (negative, null), reals and dates.
TEST_F(ListaProdutos, ListaLeComoALeituraCompleta)
{
  produto("000007",
          "DESCRICAO, ATIVO, GRADE, GARANTIA, DIASESTMINIMO, DIASESTMAXIMO, PRECO, LUCRO, FATORCONVERSAO, MULTDIVIDE, "
          "DT_CADASTRO, OBSERVACAO",
          "'SETIMO', 'S', 2, 12, -3, NULL, 5.25, 30.5, 2, 'D', '2024-03-10 08:30:00', 'OBSERVACAO LONGA'");
  TProdutoDaoImpl dao(conexao());
  const auto lido = dao.BuscarProduto(QStringLiteral("000007"), {}, false, true, false, false, true);
  const auto lista = dao.ListarProdutos({}, {}, false, false);
  ASSERT_TRUE(lido);
  ASSERT_TRUE(lista);
  ASSERT_EQ(lista->Count(), 1);
  const TProduto* listado = lista->Items(0);
  EXPECT_EQ(listado->GetDiasestminimo(), -3);
  EXPECT_EQ(listado->GetPreco(), 5.25);
  EXPECT_EQ(listado->GetObservacao(), "OBSERVACAO LONGA");
  // Walking the map compares whatever properties it holds, so a property added there is covered
  // without touching this test. The index means the same property in both objects.
  const TMapaModelo& m = TProduto::mapa();
  for (int i = 0; i < m.quantidade; ++i)
    EXPECT_EQ(mapa::valor(*listado, m, i), mapa::valor(*lido, m, i)) << m[i].coluna;
}

// In markup mode the product's own markups are written unless they add up to
// its group's; the sums are compared in millionths.
TEST_F(ListaProdutos, PrecoDeVendaPorMarkupsOuMargens)
{
  // With group 5 + 5 and product 10 + 0 the sums agree at 10 and the margins are written; with
  // group 10 + 5 the 15 differs from 10 and the markups are written instead. In doubles 0.1 + 0.2
  // is slightly more than 0.3, yet both are 300000 millionths, so that case counts as equal.
  const struct {
    const char* nome;
    int modo;
    const char* grupo; // the group's four markups; nullptr: no group
    double markup1, markup2;
    bool escreveMarkups;
  } casos[] = {
    {"mesma soma: margens", 1, "5, 5, 0, 0", 10, 0, false},
    {"outra soma: markups", 1, "10, 5, 0, 0", 10, 0, true},
    {"sem grupo: markups", 1, nullptr, 10, 0, true},
    {"grupo de soma 0: markups", 1, "0, 0, 0, 0", 10, 0, true},
    {"modo desligado: margens", 0, "10, 5, 0, 0", 10, 0, false},
    {"0,1 + 0,2 é o 0,3 do grupo: margens", 1, "0.3, 0, 0, 0", 0.1, 0.2, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // Each case starts from empty tables, because the checks below read PRODUTO without a
    // condition and expect a single row.
    executar("delete from PRODUTO");
    executar("delete from GRUPROD");
    if (c.grupo)
      executar(QStringLiteral("insert into GRUPROD (CODGRUPO, MARKUPPRECO1, MARKUPPRECO2, MARKUPPRECO3, MARKUPPRECO4) "
                              "values ('01', %1)")
                 .arg(QLatin1String(c.grupo)));
    // The row starts with 1 in the markups and 2 in the margins, sets that no case writes, so the
    // set left alone can be told from the one written.
    produto("000123", "CODGRUPO, MARKUPPRECO1, MARKUPPRECO2, MARKUPPRECO3, MARKUPPRECO4, LUCRO, LUCRO2, LUCRO3, LUCRO4",
            "'01', 1, 1, 1, 1, 2, 2, 2, 2");
    parametros({}, QStringLiteral("CALCULAPRECOMARKUP = %1").arg(c.modo));
    // The product is filled by hand rather than read: its code picks the row, and markups 3 and 4
    // stay at their start value 0, which gives the ending 0|0 expected below.
    TProduto p;
    p.SetCodprod("000123");
    p.SetPreco(100);
    p.SetPreco2(200);
    p.SetPreco3(300);
    p.SetPreco4(400);
    p.SetSugestao(50);
    p.SetMarkuppreco1(c.markup1);
    p.SetMarkuppreco2(c.markup2);
    p.SetLucro(30);
    p.SetLucro2(31);
    p.SetLucro3(32);
    p.SetLucro4(33);
    EXPECT_TRUE(TProdutoDaoImpl(conexao()).AtualizarPrecoVenda(p));
    const QString markups = QStringLiteral("%1|%2|0|0").arg(c.markup1).arg(c.markup2);
    // The prices and SUGESTAO are written in both modes; the mode decides between markups and
    // margins alone.
    EXPECT_EQ(linhas("select PRECO, PRECO2, PRECO3, PRECO4, SUGESTAO from PRODUTO"), QStringList{"100|200|300|400|50"});
    EXPECT_EQ(linhas("select MARKUPPRECO1, MARKUPPRECO2, MARKUPPRECO3, MARKUPPRECO4 from PRODUTO"),
              QStringList{c.escreveMarkups ? markups : "1|1|1|1"});
    EXPECT_EQ(linhas("select LUCRO, LUCRO2, LUCRO3, LUCRO4 from PRODUTO"),
              QStringList{c.escreveMarkups ? "2|2|2|2" : "30|31|32|33"});
  }
  TProduto ausente;
  ausente.SetCodprod("999999");
  EXPECT_FALSE(TProdutoDaoImpl(conexao()).AtualizarPrecoVenda(ausente));
}

TEST_F(ListaProdutos, LimpaALocalizacaoDeTodos)
{
  produto("000001", "CODLOCAL", "'A1'");
  produto("000002", "CODLOCAL", "'B2'");
  TProdutoDaoImpl(conexao()).LimparLocalizacaoProdutos();
  EXPECT_EQ(linhas("select CODLOCAL from PRODUTO"), (QStringList{"", ""}));
  // A check lets NULL pass and fails on '', so the error expected below also shows that clearing
  // writes an empty text rather than NULL. Firebird does not test the rows already cleared when
  // the check is added.
  executar("alter table PRODUTO add constraint CK_LOCAL_TESTE check (CODLOCAL <> '')");
  executar("update PRODUTO set CODLOCAL = 'A1'");
  EXPECT_TRUE(mensagemDe([&] { TProdutoDaoImpl(conexao()).LimparLocalizacaoProdutos(); })
                .startsWith(QString::fromUtf8("Ocorreu um erro ao tentar limpar a localização dos produtos.\rMotivo: ")));
}

// The writes run in the caller's transaction: none ends it, and its
// rollback takes them all back.
TEST_F(ListaProdutos, EscritasNaTransacaoDoChamador)
{
  produto("000001", "DESCRICAO, CODLOCAL, PRECO", "'ANTES', 'A1', 5");
  const QStringList antes = linhas("select DESCRICAO, CODLOCAL, PRECO from PRODUTO");
  TProdutoDaoImpl dao(conexao());
  auto p = dao.BuscarProduto("000001", {}, false, true, false, false, true);
  ASSERT_TRUE(p);
  conexao()->iniciarTransacao();
  p->SetDescricao("DEPOIS");
  EXPECT_TRUE(dao.AtualizarProduto(*p));
  // The price is changed after AtualizarProduto, so the 8 in the table can come only from
  // AtualizarPrecoVenda.
  p->SetPreco(8);
  EXPECT_TRUE(dao.AtualizarPrecoVenda(*p));
  dao.LimparLocalizacaoProdutos();
  // Nothing is committed yet, so this sees the transaction's own pending writes; the empty middle
  // field is the cleared CODLOCAL.
  EXPECT_EQ(linhas("select DESCRICAO, CODLOCAL, PRECO from PRODUTO"), QStringList{"DEPOIS||8"});
  // This must hold before cancelar(): had one of the writes committed, the rollback below would
  // have nothing left to undo.
  ASSERT_TRUE(conexao()->emTransacao());
  conexao()->cancelar();
  EXPECT_EQ(linhas("select DESCRICAO, CODLOCAL, PRECO from PRODUTO"), antes);
}

// Against tables without the columns that later updates added, products and
// groups are still read, those properties keeping their start values.
TEST_F(ListaProdutos, BancoSemAsColunasOpcionais)
{
  // ESCALARELEVANTE is stored as 0 because the model starts it at 1: reading 0 proves the column
  // was read, and reading 1 once it is dropped proves the start value was kept.
  produto("000123", "DESCRICAO, ESCALARELEVANTE", "'ANTIGO', 0");
  executar("insert into GRUPROD (CODGRUPO, DESCRICAO) values ('01', 'ANTIGO')");
  executar("update PRODUTO set CODGRUPO = '01'");
  for (const char* c : {"CONVERSAOETIQUETADEPRECOS", "UNIDADEAPOSCONVERTER", "IDIMPOSTOPRODUTOJAVA", "CODIGOEXTIPI",
                        "INTEGRACATALOGODIGITAL", "IMPORTARPARALANDIX", "ID_MARCA", "ENVIARGTIN",
                        "SOLICITA_QUANTIDADE_ADICIONAL"})
    executar(QStringLiteral("alter table PRODUTO drop %1").arg(QLatin1String(c)));
  // Firebird refuses to drop a column that an index still uses, so the index goes before the
  // columns.
  executar("drop index GRUPROD3");
  for (const char* c : {"COEFICIENTESEGURANCA", "INTEGRACATALOGODIGITAL", "TIPOPROD"})
    executar(QStringLiteral("alter table GRUPROD drop %1").arg(QLatin1String(c)));
  executar("insert into ORDEMPESQUISAPRODUTO (CODEMPRESA, CODPESQ, ORDEMPESQ, CAMPOPESQUISA) values ('01', 1, 1, 'CodProd')");

  for (const char* grade : {"N", "S"}) {
    SCOPED_TRACE(grade);
    parametros({}, QStringLiteral("CONTROLEGRADE = '%1'").arg(QLatin1String(grade)));
    TProdutoDaoImpl dao(conexao());
    // The code is passed without its leading zeros and still has to find the product stored as
    // 000123.
    auto p = dao.BuscarProduto("123", {}, false, false, false, false, true);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->GetDescricao(), "ANTIGO");
    EXPECT_EQ(p->GetEscalaRelevante(), 0);
    // ENVIARGTIN was dropped, so this 1 is the model's start value and not data;
    // IDIMPOSTOPRODUTOJAVA likewise stays 0.
    EXPECT_EQ(p->GetEnviarGTIN(), 1);
    EXPECT_EQ(p->GetIdImpostoProdutoJava(), 0);
  }
  auto g = TGruprodDao(conexao()).BuscarPorProduto("000123");
  ASSERT_TRUE(g);
  EXPECT_TRUE(g->GetTipoProd().isEmpty());
  EXPECT_EQ(g->GetIntegraCatalogoDigital(), 0);

  executar("alter table PRODUTO drop ESCALARELEVANTE");
  auto lista = TProdutoDaoImpl(conexao()).ListarProdutos({}, {}, false, false);
  ASSERT_TRUE(lista);
  EXPECT_EQ(lista->Items(0)->GetEscalaRelevante(), 1) << "the list reads it only when the table has it";
}

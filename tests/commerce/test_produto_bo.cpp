// The product business object: the full search and the reference path, the
// search keys carried from key to key, the ownership filter, the stock it
// attaches, its chain of failure texts and its updates.
#include "UEstoqueTeste.h"
#include "commerce/products/UProdgrade.h"
#include "commerce/stock/UEstoqueGrade.h"
#include "commerce/stock/UEstoqueSerie.h"
#include <gtest/gtest.h>

namespace {

class ProdutoBO : public TesteEstoque {
protected:
  void cadastro()
  {
    // Typing 12 reaches this row only when the search fills the code with zeros to six digits: 12
    // becomes 000012.
    produto("000012", "DESCRICAO, REFERENCIA", "'DOZE', 'R-12'");
    produto("123456", "DESCRICAO", "'SEIS DIGITOS'");
    produto("000100", "DESCRICAO, REFERENCIA, REFFABRICANTE", "'PELA REFERENCIA', 'AB-1', 'FAB-9'");
    produto("000200", "DESCRICAO, REFERENCIA", "'NOVA', 'NEW-1'");
    produto("000300", "DESCRICAO, GRADE", "'COM GRADE', 1");
    // This code and 010001 part the two ownership rules in branch 01. Owner E wants the branch's
    // second digit first (1), owner S the whole branch number (01), so either code passes one rule
    // and fails the other.
    produto("100001", "DESCRICAO", "'SEGUNDA LETRA 1'");
    produto("010001", "DESCRICAO", "'FILIAL 01'");
    produto("000400", "DESCRICAO, CONTROLESERIE", "'SERIADO', 'S'");
    prodgrade("000300", "0001", "S", "XY-9");
    // The old reference is in lower case and is matched exactly: old-1 leads to NEW-1, OLD-1 to
    // nothing. The reference path must therefore look it up before it turns the typed text into
    // capitals.
    executar("insert into RELACIONAREFANT (REFERENCIAATUAL, REFERENCIAANTIGA) values ('NEW-1', 'old-1')");
    executar("insert into CONTSER (NUMSERIE, CODPROD, CODEMPRESA, TIPOMOV, DOCUMENTO, CODIGOAGENTE, MOVATUAL) "
             "values ('N1', '000400', '01', '01', 'D', 'A', 'S')");
  }
};

} // namespace

TEST_F(ProdutoBO, CaminhoDaReferencia)
{
  cadastro();
  // The keys work in steps. XY-9 is a grid bar code that yields the code 000300, and that code is
  // found only if a later key searches by code, so the same text fails when Referência stands
  // alone. With no keys at all the code search is used, which is why 12 is found there and not
  // under a lone Referência.
  const struct {
    const char* nome;
    const char *chave1, *chave2, *chave3, *dono;
    const char* codigo;
    const char* esperado;  // the product found, "" for none
    const char* pesquisado; // its CodigoPesquisado
  } casos[] = {
    {"ab-1 procurado como AB-1", "Referência", "Código Produto", "", "N", "ab-1", "000100", "AB-1"},
    {"referência antiga trocada pela atual", "Referência", "", "", "N", "old-1", "000200", "NEW-1"},
    {"fabricante", "Referência Fabricante", "", "", "N", "fab-9", "000100", "FAB-9"},
    {"barra da grade, produto achado pela segunda chave", "Referência", "Código Produto", "", "N", "xy-9", "000300",
     "XY-9"},
    {"barra da grade sem chave do código não acha o produto", "Referência", "", "", "N", "XY-9", "", ""},
    {"chave 2 vazia repete a referência: 12 não é código", "Referência", "", "", "N", "12", "", ""},
    {"sem chaves: o código", "", "", "", "N", "12", "000012", "12"},
    {"1234567 procurado como 123456", "Código Produto", "", "", "N", "1234567", "123456", "1234567"},
    {"12 procurado como 000012", "Código Produto", "", "", "N", "12", "000012", "12"},
    {"dono E na filial 01: começa com 1", "Código Produto", "", "", "E", "100001", "100001", "100001"},
    {"dono E na filial 01: outro começo não", "Código Produto", "", "", "E", "010001", "", ""},
    {"dono S na filial 01: começa com 01", "Código Produto", "", "", "S", "010001", "010001", "010001"},
    {"dono S na filial 01: outro começo não", "Código Produto", "", "", "S", "100001", "", ""},
    {"aspas são um valor", "Referência", "", "", "N", "A'B", "", ""},
    {"em branco não acha", "Código Produto", "", "", "N", "   ", "", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    chaves(c.chave1, c.chave2, c.chave3, c.dono);
    std::unique_ptr<TProduto> p;
    // Finding no product is a null pointer and not an exception, also for A'B or for blanks.
    EXPECT_EQ(mensagemDe([&] { p = TProdutoBO::get()->BuscarProduto(QString::fromUtf8(c.codigo), false, false); }),
              "(nenhum erro)");
    EXPECT_EQ(p ? p->GetCodprod() : QString(), QString::fromLatin1(c.esperado));
    if (p) {
      // The searched text may differ from the product's code: 12 stays 12 though the product is
      // 000012, and 1234567 is kept whole though only its first six digits were matched.
      EXPECT_EQ(p->GetCodigoPesquisado(), QString::fromUtf8(c.pesquisado));
      EXPECT_TRUE(p->GetEstoque());
    }
  }
}

TEST_F(ProdutoBO, PesquisaCompletaAnexaOEstoque)
{
  cadastro();
  chaves("Código Produto", "Referência", "");
  // Plain stock: the default grid entry.
  auto p = TProdutoBO::get()->BuscarProduto("12", true, false);
  ASSERT_TRUE(p);
  // GetEstoque() returns the common base, so the concrete class shows which kind of stock was
  // chosen; a cast to the wrong kind gives null and the assertion stops before it is used.
  auto grade = std::dynamic_pointer_cast<TEstoqueGrade>(p->GetEstoque());
  ASSERT_TRUE(grade);
  // This test enters no grid for 000012, yet there is one item: the default grid stands in for it.
  ASSERT_EQ(grade->getQuantidadeItens(), 1);
  EXPECT_EQ(grade->getDescricao(0), QString::fromUtf8("GRADE PADRÃO"));
  // A made-up product is plain stock as well.
  p = TProdutoBO::get()->BuscarProduto("P123", true, false);
  ASSERT_TRUE(p);
  // No row of cadastro() has P123; the full search makes the product up from its code.
  EXPECT_EQ(p->GetCodprod(), "P123");
  grade = std::dynamic_pointer_cast<TEstoqueGrade>(p->GetEstoque());
  ASSERT_TRUE(grade);
  EXPECT_EQ(grade->getCodigo(0), "0000");
  // Serial control: its pieces in the logged branch.
  p = TProdutoBO::get()->BuscarPorChavePesquisa("400", true);
  ASSERT_TRUE(p);
  const auto serie = std::dynamic_pointer_cast<TEstoqueSerie>(p->GetEstoque());
  ASSERT_TRUE(serie);
  EXPECT_EQ(serie->getCodigo(0), "N1");
  EXPECT_EQ(TProdutoBO::get()->BuscarProduto("", true, false), nullptr);
  EXPECT_EQ(TProdutoBO::get()->BuscarPorChavePesquisa(" ", true), nullptr);

  EXPECT_EQ(TProdutoBO::get()->BuscarReferenciaAtual("old-1"), "NEW-1");
  EXPECT_EQ(TProdutoBO::get()->BuscarReferenciaAtual("OLD-1"), QString());
  const auto barra = TProdutoBO::get()->BuscarGradePorCodBarra("XY-9");
  ASSERT_TRUE(barra);
  EXPECT_EQ(barra->GetCodprod(), "000300");
}

// The key search sees the products and prices of the branch the user works
// in; the stock it attaches is that of the logged branch.
TEST_F(ProdutoBO, FilialAtualNaBuscaEFilialLogadaNoEstoque)
{
  cadastro();
  chaves("Código Produto", "", "", "S");
  EmpresaAtual = QStringLiteral("10");
  executar("insert into PRECOFILIAL (CODEMPRESA, CODPROD, PRECO) values ('10', '100001', 7)");
  executar("insert into PRECOFILIAL (CODEMPRESA, CODPROD, PRECO) values ('01', '100001', 3)");
  // Prices 7 and 3 and quantities 5 and 9 differ by branch, so a result of 7 with 5 can only join
  // the price of branch 10 with the stock of branch 01.
  compprod("100001", "0000", 5);
  compprod("100001", "0000", 9, 0, 0, QStringLiteral("10"));
  for (const bool porReferencia : {false, true}) {
    SCOPED_TRACE(porReferencia ? "caminho da referência" : "chave de pesquisa");
    const auto p = porReferencia ? TProdutoBO::get()->BuscarProduto("100001", false, false)
                                 : TProdutoBO::get()->BuscarPorChavePesquisa("100001", false);
    ASSERT_TRUE(p);
    ASSERT_TRUE(p->GetPrecofilial());
    EXPECT_EQ(p->GetPrecofilial()->GetPreco(), 7);
    ASSERT_TRUE(p->GetEstoque());
    ASSERT_EQ(p->GetEstoque()->getQuantidadeItens(), 1);
    EXPECT_EQ(p->GetEstoque()->getQuantidade(0), 5);
  }
  EXPECT_EQ(TProdutoBO::get()->BuscarPorChavePesquisa("010001", false), nullptr) << "the logged branch's own code";
}

// Each operation puts its own line in front of the cause, so that a nested
// failure reaches the user as a chain of lines.
TEST_F(ProdutoBO, FalhasEmCadeia)
{
  // Reads a fresh product for each update. The callers dereference the result, so a null becomes
  // an error here, with a text that matches none of the expected chains.
  const auto lido = [] {
    auto p = TProdutoBO::get()->BuscarPorChavePesquisa("12", true);
    if (!p) throw EErro(QStringLiteral("produto 000012 não lido"));
    return p;
  };
  // The price changes in memory only. The caller dereferences the returned pointer within the same
  // expression, which keeps the temporary product alive until the update ends.
  const auto comPreco = [&](double preco) {
    auto p = lido();
    p->SetPreco(preco);
    return p;
  };
  // Each case breaks the database a little further, in an order that leaves
  // the later cases' first steps working.
  cadastro();
  chaves("Referência", "", "");
  const struct {
    const char* nome;
    // Statements are split at each semicolon, so none may hold one inside a literal. Nothing is
    // undone between cases: the check constraint of the first also makes the second fail, and each
    // dropped table serves the case after its drop as well.
    const char* quebra; // the statements that make the operation fail, or none
    const char* parafat;
    std::function<void()> operacao;
    const char* comeco; // the chain of texts in front of the database's
  } casos[] = {
    {"dados do produto", "alter table PRODUTO add constraint CK_FALHA check (PRECO >= 0)", nullptr,
     [&] { TProdutoBO::get()->AtualizarProduto(*comPreco(-1)); },
     "Falha ao atualizar dados do produto.\rOcorreu um erro ao tentar atualizar os dados do produto 000012. Motivo: "},
    {"preço de venda", nullptr, nullptr, [&] { TProdutoBO::get()->AtualizarPrecoVenda(*comPreco(-1)); },
     "Falha ao atualizar dados do produto.\rOcorreu um erro ao tentar atualizar o preço de venda e % de lucro do "
     "produto.\rMotivo: "},
    {"grupo do preço por markup: sem o texto da escrita",
     "insert into GRUPROD (CODGRUPO) values ('01'); update PRODUTO set CODGRUPO = '01'; "
     "alter table GRUPROD drop MARKUPPRECO1",
     "CALCULAPRECOMARKUP = 1",
     [&] { TProdutoBO::get()->AtualizarPrecoVenda(*comPreco(1)); }, "Falha ao atualizar dados do produto.\r"},
    {"grade pela barra", "drop table PRODGRADE", nullptr, [] { TProdutoBO::get()->BuscarGradePorCodBarra("XY-9"); },
     "Falha ao buscar grade pela referência.\r"},
    {"barra da grade no caminho da referência", nullptr, nullptr,
     [] { TProdutoBO::get()->BuscarProduto("XY-9", false, false); },
     "Falha ao buscar produto.\rFalha ao buscar grade pela referência.\r"},
    {"referência atual", "drop table RELACIONAREFANT", nullptr,
     [] { TProdutoBO::get()->BuscarReferenciaAtual("AB-1"); }, "Falha ao buscar referência atual do produto.\r"},
    {"referência antiga no caminho da referência", nullptr, nullptr,
     [] { TProdutoBO::get()->BuscarProduto("AB-1", false, false); },
     "Falha ao buscar produto.\rFalha ao buscar referência atual do produto.\r"},
  };
  // The last case also fixes the order of the reference path: PRODGRADE is already gone, yet the
  // error comes from RELACIONAREFANT, so the old reference is looked up before the grid's bar
  // code.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    if (c.parafat) parametros({}, QString::fromUtf8(c.parafat));
    if (c.quebra)
      for (const QString& sql : QString::fromUtf8(c.quebra).split(u';')) executar(sql);
    const QString m = mensagemDe(c.operacao);
    const QString comeco = QString::fromUtf8(c.comeco);
    EXPECT_TRUE(m.startsWith(comeco)) << m.toStdString();
    EXPECT_GT(m.size(), comeco.size() + 10) << "the cause follows";
    // The markup case fails while the group is read, before the write, so the write's own "Ocorreu
    // um erro" line must not appear. Where that line is expected it is part of comeco, and this
    // check catches it coming twice.
    EXPECT_FALSE(m.mid(comeco.size()).startsWith(QStringLiteral("Ocorreu"))) << m.toStdString();
  }
}

// A price update that changed no row is not a success.
TEST_F(ProdutoBO, AtualizacoesDizemSeMudaramLinha)
{
  cadastro();
  TProduto existente;
  existente.SetCodprod("000012");
  existente.SetPreco(9.9);
  EXPECT_TRUE(TProdutoBO::get()->AtualizarPrecoVenda(existente));
  EXPECT_DOUBLE_EQ(valor("select PRECO from PRODUTO where CODPROD = '000012'").toDouble(), 9.9);
  TProduto ausente;
  ausente.SetCodprod("999999");
  // No row has 999999: the update raises no error and answers false, so callers must look at the
  // result as well as catch failures.
  EXPECT_FALSE(TProdutoBO::get()->AtualizarPrecoVenda(ausente));
  EXPECT_FALSE(TProdutoBO::get()->AtualizarProduto(ausente));
}

// The shared instances are one each until discarded.
TEST_F(ProdutoBO, InstanciasUnicas)
{
  EXPECT_EQ(TProdutoBO::getInstancia(), TProdutoBO::get());
  TEstoqueBO* estoque = TEstoqueBO::getInstancia(conexao());
  // Once the instance exists, the connection argument does not matter: null returns the same
  // object.
  EXPECT_EQ(TEstoqueBO::getInstancia(nullptr), estoque);
  TReservaLoteBO* reserva = TReservaLoteBO::getInstancia();
  EXPECT_EQ(TReservaLoteBO::getInstancia(), reserva);
  // From here on the pointer in estoque must not be used. It is not compared with the new one
  // either, as the allocator may reuse the address and the comparison would prove nothing.
  TEstoqueBO::destruirInstancia();
  TEstoqueBO* novo = TEstoqueBO::getInstancia(conexao());
  ASSERT_TRUE(novo);
}

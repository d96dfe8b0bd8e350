// The product model: what a new product holds, what it owns, its stock type,
// and the tables a database created from nothing has for it.
#include "UProdutosTeste.h"
#include "commerce/products/UClasfisc.h"
#include "commerce/products/UEstoque.h"
#include "commerce/products/UPrecofilial.h"
#include "commerce/products/UPrecosespeciais.h"
#include "commerce/products/UProdunid.h"
#include "commerce/products/UProduto.h"
#include "commerce/products/UProdutoDaoImpl.h"
#include "commerce/products/UProdutodetalhe.h"
#include "params/UMapaModelo.h"
#include <gtest/gtest.h>

namespace {

// Shared by the counting classes below and never reset by them, so a test that reads it must set
// it to 0 first.
int g_liberadosModelo = 0;

// Records that count how often they are freed.
class TPrecofilialContada : public TPrecofilial {
public:
  // The word override compiles only while the base destructor is virtual, which is also what lets
  // a delete through the base pointer reach this count.
  ~TPrecofilialContada() override { ++g_liberadosModelo; }
};
class TProdunidContada : public TProdunid {
public:
  ~TProdunidContada() override { ++g_liberadosModelo; }
};
class TPrecosespeciaisContado : public TPrecosespeciais {
public:
  ~TPrecosespeciaisContado() override { ++g_liberadosModelo; }
};

// Holds no items, so each accessor ignores its index and answers an empty value. The test below
// needs it only for its reference count.
class TEstoqueVazio : public IEstoque {
public:
  QString getCodigo(int) override { return {}; }
  QString getDescricao(int) override { return {}; }
  double getQuantidadeReservada(int) override { return 0; }
  double getQuantidadeDisponivel(int) override { return 0; }
  double getQuantidade(int) override { return 0; }
  double getPreco(int) override { return 0; }
  TObjeto* getItem(int) override { return nullptr; }
  QString getFornecedor(int) override { return {}; }
  int getQuantidadeItens() override { return 0; }
};

} // namespace

// A new product owns three objects from the start, so their getters can be used on it without a
// null test, while the units, the special prices and the stock are null until set.
TEST(ProdutoModelo, NovoProdutoTemPadroesEObjetosVazios)
{
  TProduto p;
  EXPECT_EQ(p.GetTipoEstoque(), 2);
  EXPECT_EQ(p.GetEscalaRelevante(), 1);
  EXPECT_EQ(p.GetEnviarGTIN(), 1);
  EXPECT_EQ(p.GetEtqprecobase(), 0) << "the database default is not the model's start value";
  EXPECT_EQ(p.GetPreco(), 0);
  EXPECT_TRUE(p.GetCodprod().isEmpty());
  ASSERT_NE(p.GetPrecofilial(), nullptr);
  ASSERT_NE(p.GetProdutodetalhe(), nullptr);
  ASSERT_NE(p.GetClasfisc(), nullptr);
  EXPECT_EQ(p.GetPrecofilial()->GetPreco(), 0);
  EXPECT_TRUE(p.GetProdutodetalhe()->GetCodprod().isEmpty());
  EXPECT_TRUE(p.GetClasfisc()->GetCodclasfis().isEmpty());
  EXPECT_EQ(p.GetProdunid(), nullptr);
  EXPECT_EQ(p.GetPrecosespeciais(), nullptr);
  EXPECT_EQ(p.GetEstoque(), nullptr);
  // The static form takes a pointer and answers an empty text for null, so a caller need not test
  // the product first.
  EXPECT_EQ(TProduto::GetCodprod(nullptr), QString());
}

// The 219 published properties in the order the product's readers and the
// update rely on, IDIMPOSTOPRODUTOJAVA's parameter named apart.
TEST(ProdutoModelo, PropriedadesNaOrdemDoProduto)
{
  const TMapaModelo& m = TProduto::mapa();
  ASSERT_EQ(m.quantidade, 219);
  // Landmarks spread over the map locate a shift: a property inserted at position 50 leaves
  // Multdivide at 47 in place and fails from Grade at 116 onwards.
  const struct {
    int posicao;
    const char* propriedade;
  } marcos[] = {{0, "Codprod"},           {21, "MotivoDesoneracao00"}, {47, "Multdivide"},
                {116, "Grade"},           {160, "Tipolista"},          {170, "Version"},
                {202, "EscalaRelevante"}, {218, "PercMvaNaoContribuinte"}};
  for (const auto& marco : marcos) EXPECT_STREQ(m[marco.posicao].propriedade, marco.propriedade) << marco.posicao;
  const int imposto = m.indice(QStringLiteral("IDIMPOSTOPRODUTOJAVA"));
  ASSERT_GE(imposto, 0);
  EXPECT_EQ(m[imposto].nomeParametro(), QStringLiteral("PIDIMPOSTOPRODUTOJAVA"));
  EXPECT_EQ(m.indice(QStringLiteral("TEMREBATEFINANC")), -1);
}

TEST(ProdutoModelo, LiberaOQueSubstituiEOQueGuarda)
{
  g_liberadosModelo = 0;
  auto estoque = std::make_shared<TEstoqueVazio>();
  {
    TProduto p;
    p.SetPrecofilial(std::make_unique<TPrecofilialContada>());
    // The product takes ownership through unique_ptr, so this second call must destroy the first
    // object at once; the counter stands at 1 before the product itself ends.
    p.SetPrecofilial(std::make_unique<TPrecofilialContada>());
    EXPECT_EQ(g_liberadosModelo, 1) << "replacing the branch prices frees the earlier ones";
    auto unidades = std::make_unique<TColProdunid>();
    EXPECT_EQ(unidades->Add(std::make_unique<TProdunidContada>()), 0) << "add answers the new position";
    EXPECT_EQ(unidades->Add(std::make_unique<TProdunidContada>()), 1);
    EXPECT_EQ(unidades->Count(), 2);
    p.SetProdunid(std::move(unidades));
    auto especiais = std::make_unique<TColPrecosespeciais>();
    EXPECT_EQ(especiais->Add(std::make_unique<TPrecosespeciaisContado>()), 0);
    p.SetPrecosespeciais(std::move(especiais));
    // The stock is shared instead of owned: the local pointer and the product's make 2, and
    // leaving the block takes the count back to 1.
    p.SetEstoque(estoque);
    EXPECT_EQ(estoque.use_count(), 2);
  }
  // The earlier 1 plus the current branch price, two units and one special price freed with the
  // product make 5.
  EXPECT_EQ(g_liberadosModelo, 5) << "one branch price, two units and one special price, each once";
  EXPECT_EQ(estoque.use_count(), 1) << "the stock entries outlive the product while held elsewhere";
  TColProduto produtos;
  EXPECT_EQ(produtos.Add(std::make_unique<TProduto>()), 0);
  EXPECT_EQ(produtos.Add(std::make_unique<TProduto>()), 1);
  ASSERT_EQ(produtos.Count(), 2);
  EXPECT_EQ(produtos.GetItem(1)->GetTipoEstoque(), 2);
}

TEST(ProdutoModelo, TipoDeEstoque)
{
  // The cases fix the precedence: series control wins over lot control (S, S, grid 1 gives 1), lot
  // over grid (N, S, 2 gives 0), and with neither, grid values 1, 2 and 3 give 3, 4 and 5. The
  // other grid values tried fall back to 2, and a lower-case s does not count as S.
  const struct {
    const char* serie;
    const char* lote;
    int grade;
    int tipo;
  } casos[] = {{"S", "S", 1, 1}, {"N", "S", 2, 0}, {"", "", 1, 3}, {"N", "N", 2, 4},
               {"N", "N", 3, 5}, {"N", "N", 0, 2}, {"N", "N", 7, 2}, {"s", "s", 0, 2}};
  for (const auto& c : casos) {
    TProduto p;
    p.SetControleserie(QString::fromLatin1(c.serie));
    p.SetControlelote(QString::fromLatin1(c.lote));
    p.SetGrade(c.grade);
    EXPECT_EQ(TProdutoDaoImpl::ObterTipoEstoque(&p), c.tipo) << c.serie << c.lote << c.grade;
  }
  try {
    // A null product throws EErro instead of answering a type, so ADD_FAILURE is reached only when
    // nothing was thrown.
    TProdutoDaoImpl::ObterTipoEstoque(nullptr);
    ADD_FAILURE() << "no product, no stock type";
  } catch (const EErro& e) {
    EXPECT_EQ(e.mensagem(), QString::fromUtf8("Erro ao obter tipo de estoque do produto.\rProduto não informado."));
  }
}

using ProdutoDicionario = TesteProdutos;

// The corrected guesses of the tables the products share with other registers.
TEST_F(ProdutoDicionario, BancoNovoTemAsColunasEChavesDoProduto)
{
  // Describes each column as NAME:type:length from the system tables, for instance CODPROD:14:6.
  // The name is trimmed because those tables pad it with blanks, and coalesce turns a missing
  // length into 0, since joining a NULL would make the whole text NULL.
  const auto colunas = [&](const QString& tabela) {
    return linhas("select trim(rf.RDB$FIELD_NAME) || ':' || f.RDB$FIELD_TYPE || ':' || coalesce(f.RDB$CHARACTER_LENGTH, 0) "
                  "from RDB$RELATION_FIELDS rf join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
                  "where rf.RDB$RELATION_NAME = '" + tabela + "' order by rf.RDB$FIELD_NAME");
  };
  const QStringList produnid = colunas("PRODUNID");
  EXPECT_TRUE(produnid.contains("FATORCONVERSAO:27:0")) << produnid.join(' ').toStdString();
  EXPECT_TRUE(produnid.contains("MULTDIVIDE:37:1"));
  // The colon closes the name: FATORCONVERSAO:27:0 does not contain FATOR:, so this rules out a
  // column called FATOR.
  EXPECT_FALSE(produnid.join(' ').contains("FATOR:"));
  EXPECT_EQ(linhas("select trim(s.RDB$FIELD_NAME) from RDB$RELATION_CONSTRAINTS c join RDB$INDEX_SEGMENTS s on "
                   "s.RDB$INDEX_NAME = c.RDB$INDEX_NAME where c.RDB$RELATION_NAME = 'PRODUNID' and "
                   "c.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' order by s.RDB$FIELD_POSITION"),
            (QStringList{"CODPROD", "UNIDADE", "CODEMPRESA"}));
  const QStringList produto = colunas("PRODUTO");
  for (const char* c : {"ETQINFTXMES:37:30", "ETQINFPRECOBASE:37:30", "ETQINFPRECOAPRAZO:37:30", "ETQINFTXDIA:37:30",
                        "VERSION:35:0", "REFERENCIA:37:50", "DESCRICAO:37:60", "CODPROD:14:6", "DADOSVEICULO:37:1"})
    EXPECT_TRUE(produto.contains(QString::fromLatin1(c))) << c;
  EXPECT_EQ(produto.size(), 232);
  EXPECT_TRUE(colunas("CLASFISC").contains("VERSION:35:0"));
  for (const char* tabela : {"PRODUTODETALHE", "PRECOSESPECIAIS", "UNIDADES", "RELACIONAREFANT", "CSOSN_PROD"})
    EXPECT_FALSE(colunas(QString::fromLatin1(tabela)).isEmpty()) << tabela;
  EXPECT_EQ(colunas("PRECOFILIAL").size(), 26);
  EXPECT_EQ(colunas("PRODUTODETALHE").size(), 36);
}

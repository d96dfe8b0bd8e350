// The product search of the lookup windows: the configured keys, replaced
// references, short codes, bar codes, ownership modes, a grid's bar code and
// the product's photo in an image control.
#include "UEstoqueTeste.h"
#include "URoteiroMensagens.h"
#include "commerce/products/UClassProdutoDAO.h"
#include "core/bd/UConsulta.h"
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

// The fixture holds a small catalogue in which the products serve different paths of the search.
// Tests that search call cadastro, store the configured keys with chaves and only then search,
// since the search takes no keys as arguments. The photo tests build on the same class but do not
// load the catalogue.
class PesquisaProduto : public TesteEstoque {
protected:
  void cadastro()
  {
    produto("000123", "DESCRICAO, REFERENCIA, REFFABRICANTE, UNIDADEENT, UNIDADESAIDA, PRODBLOQUEADO, TIPOPROD",
            "'PARAFUSO', 'REF-A', 'FAB-1', 'CX', 'UN', 'S', 'R'");
    produto("000200", "DESCRICAO, REFERENCIA", "'NOVA', 'NEW-X'");
    produto("S00005", "DESCRICAO", "'SERVICO CINCO'");
    // This code begins with 01, as ownership mode S asks, and the next one does not.
    produto("010001", "DESCRICAO", "'DA FILIAL 01'");
    produto("100001", "DESCRICAO, ATIVO", "'SEGUNDA LETRA', 'N'");
    // The GRADE value decides whether a grid bar code may lead to the product: 1 and 3 allow it,
    // while 000888 has 0 and is not found although it has a grid row with a bar code.
    produto("000777", "DESCRICAO, GRADE", "'CAMISA', 1");
    produto("000888", "DESCRICAO, GRADE", "'SEM GRADE', 0");
    produto("000999", "DESCRICAO, GRADE", "'SUBGRADES', 3");
    executar("insert into GRADE (CODGRADE, DESCRICAO) values ('0001', 'AZUL')");
    executar("insert into GRADE (CODGRADE, DESCRICAO) values ('0002', 'VERDE')");
    // Grid code 0102 of product 000999 is made of these two: 01 of division 1 and 02 of division
    // 2.
    executar("insert into SUBGRADE (CODSUBGRADE, TIPODIVISAO, DESCSUBGRADE) values ('01', 1, 'P')");
    executar("insert into SUBGRADE (CODSUBGRADE, TIPODIVISAO, DESCSUBGRADE) values ('02', 2, 'B')");
    prodgrade("000777", "0001", "S", "7890000000777");
    // The bar code has exactly 20 characters, the length to which a longer search text is cut. The
    // N makes this the inactive entry.
    prodgrade("000777", "0002", "N", "ABCDEFGHIJKLMNOPQRST");
    prodgrade("000888", "0001", "S", "7890000000888");
    prodgrade("000999", "0102", "S", "SUB-1");
    executar("insert into PRODUNID (CODPROD, UNIDADE, CODEMPRESA, CODBARRA) values ('000123', 'CX', '', '7891111111111')");
    // X1 leads to NEW-X, which product 000200 carries. Y1 in the next row leads to NOPE, which no
    // product has.
    executar("insert into RELACIONAREFANT (REFERENCIAATUAL, REFERENCIAANTIGA) values ('NEW-X', 'X1')");
    executar("insert into RELACIONAREFANT (REFERENCIAATUAL, REFERENCIAANTIGA) values ('NOPE', 'Y1')");
  }
};

} // namespace

TEST_F(PesquisaProduto, TiposDeChave)
{
  const struct {
    const char* legenda;
    int tipo;
  } casos[] = {{"Código Produto", 1}, {"Referência", 2}, {"Referência Fabricante", 3}, {"Ref. Antiga", 2},
               {"ref", 0},            {"", 0},           {"Descrição", 0}};
  // Captions must match in full: "ref" gives 0 like any unknown text, while "Ref. Antiga" shares
  // type 2 with "Referência". The literals hold accents, so they are read as UTF-8.
  for (const auto& c : casos) EXPECT_EQ(pesquisaproduto::TClassParaPesq::FTipoChave(QString::fromUtf8(c.legenda)), c.tipo) << c.legenda;
}

TEST_F(PesquisaProduto, BuscaDaJanelaDePesquisa)
{
  cadastro();
  const char* ref = "Referência";
  const char* cod = "Código Produto";
  const char* fab = "Referência Fabricante";
  const struct {
    const char* nome;
    // The three keys are the configured ones, empty for none. Under owner S a product must begin
    // with 01 even when found by its grid bar code; only the short form S5 escapes the rule.
    const char *chave1, *chave2, *chave3, *dono;
    // The first switch shuts out the search by code but not by reference or bar code: 123 finds
    // nothing, while REF-A still does, even with only the code configured. The second lifts the
    // ownership rule for one call, so 100001 is found under S.
    bool somenteCodBarra, ignorarDono;
    QString codigo;
    const char* codProd; // "" when not found
    // Tells what matched: 1 code, 2 reference, 3 maker's reference, 4 unit bar code. A hit by grid
    // bar code gives 0, the same as no hit, so only Encontrado tells those two apart.
    int tipoPesquisa;
    const char* referencia;
    const char* grade; // the grid entry added, "" for none
  } casos[] = {
    {"referência antiga X1 pela atual", ref, cod, fab, "N", false, false, "X1", "000200", 2, "NEW-X", ""},
    {"atual sem produto não troca", ref, cod, fab, "N", false, false, "Y1", "", 0, "", ""},
    {"código digitado", cod, ref, fab, "N", false, false, "123", "000123", 1, "REF-A", ""},
    {"minúsculas viram maiúsculas", ref, cod, fab, "N", false, false, "ref-a", "000123", 2, "REF-A", ""},
    {"fabricante", fab, ref, cod, "N", false, false, "fab-1", "000123", 3, "FAB-1", ""},
    {"7 caracteres nunca pelo código", cod, "", "", "N", false, false, "0000123", "", 0, "", ""},
    {"21 caracteres nunca pelo fabricante", fab, "", "", "N", false, false, QString(21, 'F'), "", 0, "", ""},
    {"25 caracteres cortados para a barra da grade", ref, cod, fab, "N", false, false,
     "ABCDEFGHIJKLMNOPQRSTUVWXY", "000777", 0, "ABCDEFGHIJKLMNOPQRST", "0002"},
    {"barra da grade", ref, cod, fab, "N", false, false, "7890000000777", "000777", 0, "7890000000777", "0001"},
    {"produto e grade como barra", ref, "", "", "N", false, false, "0007770001", "000777", 0, "7890000000777", "0001"},
    {"grade de subgrades", ref, cod, fab, "N", false, false, "sub-1", "000999", 0, "SUB-1", "0102"},
    {"grade de produto sem grade nunca", ref, cod, fab, "N", false, false, "7890000000888", "", 0, "", ""},
    {"barra da unidade", ref, cod, fab, "N", false, false, "7891111111111", "000123", 4, "7891111111111", ""},
    {"S5 abreviado", ref, "", "", "N", false, false, "S5", "S00005", 1, "", ""},
    {"S5 abreviado ignora o dono", ref, "", "", "S", false, false, "s5", "S00005", 1, "", ""},
    {"última busca pelo código", ref, ref, ref, "N", false, false, "123", "000123", 1, "REF-A", ""},
    {"dono M não restringe", cod, "", "", "M", false, false, "100001", "100001", 1, "", ""},
    {"dono S: começa com 01", cod, "", "", "S", false, false, "010001", "010001", 1, "", ""},
    {"dono S: outro começo não", cod, ref, fab, "S", false, false, "100001", "", 0, "", ""},
    {"dono S: nem pela barra da grade", ref, "", "", "S", false, false, "7890000000777", "", 0, "", ""},
    {"dono S ignorado a pedido", cod, "", "", "S", false, true, "100001", "100001", 1, "", ""},
    {"dono E: segunda letra", cod, "", "", "E", false, false, "100001", "100001", 1, "", ""},
    {"só barra: o código não", cod, ref, fab, "N", true, false, "123", "", 0, "", ""},
    {"só barra: a referência sim", cod, "", "", "N", true, false, "REF-A", "000123", 2, "REF-A", ""},
    {"só barra: a barra da grade", cod, ref, fab, "N", true, false, "7890000000777", "000777", 0, "7890000000777", "0001"},
    {"vazio", cod, ref, fab, "N", false, false, "", "", 0, "", ""},
    {"aspas são um valor", ref, cod, fab, "N", false, false, "A'B", "", 0, "", ""},
  };
  // Short codes are filled up before the search: 123 becomes 000123 and S5 becomes S00005, but the
  // seven characters of 0000123 are not tried as a code. 0007770001 is read as product 000777 with
  // grid 0001. The 25 letters are cut to the first 20, which is the bar code of grid 0002.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    chaves(c.chave1, c.chave2, c.chave3, c.dono);
    std::unique_ptr<pesquisaproduto::TClassProdutoBaseComGrade> r;
    // The search must not raise an error even when it finds nothing. ASSERT stops the test here
    // because r would still be null after an error.
    ASSERT_EQ(mensagemDe([&] {
                r = pesquisaproduto::TClassProdutoDAO::FBuscaProdutoComGrade(conexao(), c.codigo, c.somenteCodBarra, c.ignorarDono);
              }),
              "(nenhum erro)");
    ASSERT_TRUE(r);
    // An empty codProd begins with its terminating zero, which marks a row that expects no
    // product.
    const bool achou = *c.codProd != 0;
    // Every way that finds the product says so.
    EXPECT_EQ(r->Encontrado, achou);
    EXPECT_EQ(r->GetCodProd(), QString::fromLatin1(c.codProd));
    EXPECT_EQ(r->TipoPesquisa, c.tipoPesquisa);
    if (achou) EXPECT_EQ(r->Referencia, QString::fromLatin1(c.referencia));
    EXPECT_EQ(r->Grades.Count(), *c.grade ? 1 : 0);
    // The count check above does not stop the test, so the count is tested again before the entry
    // is read.
    if (*c.grade && r->Grades.Count() == 1) EXPECT_EQ(r->Grades.Items(0)->GetCodGrade(), QString::fromLatin1(c.grade));
  }
}

TEST_F(PesquisaProduto, CamposDoResultado)
{
  cadastro();
  // Only the code is configured, yet the bar code searches below still find their products.
  chaves("Código Produto", "", "");
  auto r = pesquisaproduto::TClassProdutoDAO::FBuscaProdutoComGrade(conexao(), "123", false, false);
  EXPECT_EQ(r->Descricao, "PARAFUSO");
  EXPECT_EQ(r->UnidadeEnt, "CX");
  EXPECT_EQ(r->UnidadeSaida, "UN");
  EXPECT_TRUE(r->Ativo);
  // Blocked and active are separate flags: this product is both.
  EXPECT_TRUE(r->Bloqueado);
  EXPECT_EQ(r->TipoProd, "R");
  r = pesquisaproduto::TClassProdutoDAO::FBuscaProdutoComGrade(conexao(), "7890000000777", false, false);
  EXPECT_EQ(r->Descricao, "CAMISA");
  ASSERT_EQ(r->Grades.Count(), 1);
  EXPECT_EQ(r->Grades.Items(0)->Descricao, "AZUL");
  EXPECT_TRUE(r->Ativo);
  r = pesquisaproduto::TClassProdutoDAO::FBuscaProdutoComGrade(conexao(), "SUB-1", false, false);
  ASSERT_EQ(r->Grades.Count(), 1);
  // The description joins those of the two subgrids, P for 01 and B for 02, with a hyphen.
  EXPECT_EQ(r->Grades.Items(0)->Descricao, "P-B");
  // An inactive grid entry is found, and says so.
  r = pesquisaproduto::TClassProdutoDAO::FBuscaProdutoComGrade(conexao(), "ABCDEFGHIJKLMNOPQRST", false, false);
  // The same product came back active through its other bar code, so this value comes from the
  // grid entry.
  EXPECT_FALSE(r->Ativo);

  pesquisaproduto::TClassProdutoBase base;
  base.SetCodProd("12");
  EXPECT_EQ(base.GetCodProd(), "000012");
  // A blank code stays empty instead of being filled up to 000000.
  base.SetCodProd("  ");
  EXPECT_TRUE(base.GetCodProd().isEmpty());
  pesquisaproduto::TClassGrade grade;
  grade.SetCodGrade("7");
  EXPECT_EQ(grade.GetCodGrade(), "0007");

  EXPECT_EQ(pesquisaproduto::TClassProdutoDAO::FBuscaCodBarraGrade(conexao(), "000777", "0001"), "7890000000777");
  // The product has no grid 0009, and the answer is an empty text rather than an error.
  EXPECT_EQ(pesquisaproduto::TClassProdutoDAO::FBuscaCodBarraGrade(conexao(), "000777", "0009"), QString());
}

namespace {

// Returns the bytes of a complete image file in the given format. The tests recognise a picture by
// its size, so each call uses different dimensions.
QByteArray figura(int largura, int altura, const char* formato)
{
  QImage img(largura, altura, QImage::Format_RGB32);
  img.fill(Qt::red);
  QByteArray dados;
  QBuffer buffer(&dados);
  // The buffer must be open for writing before the save; what is written lands in dados.
  buffer.open(QIODevice::WriteOnly);
  img.save(&buffer, formato);
  return dados;
}

class FotoProduto : public PesquisaProduto {
protected:
  void foto(const QString& codProd, const QByteArray& dados)
  {
    TConsulta q(conexao());
    q.setSQL(QStringLiteral("insert into PRODIMG (CODPROD, FOTO) values (:CODPROD, :FOTO)"));
    q.ParamByName(QStringLiteral("CODPROD")).setAsString(codProd);
    // The image is binary and cannot be spelled out in the SQL text, so it goes in as a blob
    // parameter.
    q.ParamByName(QStringLiteral("FOTO")).setAsBlob(dados);
    q.ExecSQL();
  }
};

} // namespace

TEST_F(FotoProduto, FotoNoControleDeImagem)
{
  foto("000001", figura(3, 2, "BMP"));
  foto("000002", figura(5, 4, "JPEG"));
  foto("000003", QByteArrayLiteral("isto nao e uma imagem"));
  // The row under ZZZZZZ is the default photo: product 000004 has none of its own and shows this 7
  // by 6 picture.
  foto("ZZZZZZ", figura(7, 6, "BMP"));
  // The presenter is shared by the whole program, so the previous one is kept and put back at the
  // end. The checks in between are all EXPECT, since an ASSERT would leave before that.
  const auto anterior = TMessageUtil::apresentadorCompartilhado();
  const auto roteiro = TRoteiroMensagens::instalar();
  const struct {
    const char* nome;
    const char* mostra;
    const char* produto;
    QSize tamanho; // empty: no picture
    bool mensagem;
  } casos[] = {
    {"bitmap", "S", "000001", QSize(3, 2), false},
    {"JPEG", "S", "000002", QSize(5, 4), false},
    {"sem foto própria: a padrão", "S", "000004", QSize(7, 6), false},
    {"foto corrompida", "S", "000003", QSize(), true},
    {"parâmetro desligado", "N", "000001", QSize(), false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    executar(QStringLiteral("update PARACAD set PESQUISAMOSTRAFOTOPROD = '%1'").arg(QLatin1String(c.mostra)));
    QLabel imagem;
    imagem.setPixmap(QPixmap::fromImage(QImage(9, 9, QImage::Format_RGB32))); // cleared first
    // The script gathers boxes over all cases, so each case compares the count before and after.
    const int antes = int(roteiro->caixas().size());
    EXPECT_EQ(mensagemDe([&] {
                pesquisaproduto::TClassCarregaImagem::PCarregaFotoProduto(conexao(), QString::fromLatin1(c.produto), "CANETA", &imagem);
              }),
              "(nenhum erro)");
    const QPixmap mostrada = imagem.pixmap();
    // A null pixmap reports 0 by 0 while QSize() is -1 by -1, so null is turned into QSize()
    // before the comparison.
    EXPECT_EQ(mostrada.isNull() ? QSize() : mostrada.size(), c.tamanho);
    EXPECT_EQ(int(roteiro->caixas().size()) - antes, c.mensagem ? 1 : 0);
    // A damaged photo gives an information box, no error and no picture; the default photo does
    // not take its place.
    if (c.mensagem) {
      EXPECT_EQ(roteiro->caixas().last().tipo, TTipoMensagem::Informacao);
      EXPECT_EQ(roteiro->caixas().last().titulo, QString::fromUtf8("Informação"));
      EXPECT_EQ(roteiro->ultimoTexto(),
                QString::fromUtf8("Não foi possível carregar a imagem do produto: \r%1 - CANETA.").arg(c.produto));
    }
  }
  // No photo at all: nothing shown, nothing said.
  executar("delete from PRODIMG where CODPROD = 'ZZZZZZ'");
  // With the default row deleted, product 000004 has nothing left to show.
  QLabel vazia;
  pesquisaproduto::TClassCarregaImagem::PCarregaFotoProduto(conexao(), "000004", "CANETA", &vazia);
  EXPECT_TRUE(vazia.pixmap().isNull());
  TMessageUtil::setApresentador(anterior);
}

// The page file: its records, reading pages back, the page count.
#include "UApoioRelatorios.h"
#include "reporting/textprint/UFilePage.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Writes page files with TFilePage, compares their exact bytes and reads pages back by number.
// Each line is a record with its page and line number, set between markers that open and close the
// page. Writing and reading are separate openings, and PFecha must come between them, because it
// writes the last end marker and gives the file its name. Each test works in a temporary folder of
// its own.
class ArquivoPaginas : public ::testing::Test {
protected:
  QTemporaryDir pasta;
  QString caminho() const { return pasta.path() + QStringLiteral("/paginas.txt"); }
  // Opens, lets the callback write and closes before reading, since nothing exists under the path
  // until PFecha.
  QByteArray escrever(const std::function<void(TFilePage&)>& linhas)
  {
    TFilePage f;
    f.setCaminho(caminho());
    EXPECT_TRUE(f.FAbreEscrita());
    linhas(f);
    f.PFecha();
    return teste::lerArquivo(caminho());
  }
};

TEST_F(ArquivoPaginas, RegistrosDeDuasPaginas)
{
  // Moving to page 2 closes page 1, and PFecha closes page 2. Accented letters take one byte each,
  // and an empty line still gets its record.
  const QByteArray bytes = escrever([](TFilePage& f) {
    f.PEscreveLinha(1, 1, QStringLiteral("primeira"));
    f.PEscreveLinha(1, 2, QStringLiteral("  Ação"));
    f.PEscreveLinha(2, 1, QString());
  });
  EXPECT_EQ(bytes, QByteArray("[Pag1 INICIO]\r\n[Pag1,Lin1]=primeira\r\n[Pag1,Lin2]=  A\xe7\xe3o\r\n[Pag1 FIM]\r\n"
                              "[Pag2 INICIO]\r\n[Pag2,Lin1]=\r\n[Pag2 FIM]\r\n"));
}

TEST_F(ArquivoPaginas, PaginasSelecionadasERelidas)
{
  // Page 2 is skipped. The marker written on reaching page 3 carries the number just before it, 2,
  // and page 2 has no opening marker.
  escrever([](TFilePage& f) {
    f.PEscreveLinha(1, 1, QStringLiteral("a1"));
    f.PEscreveLinha(1, 2, QStringLiteral("a2"));
    f.PEscreveLinha(3, 1, QStringLiteral("c1"));
  });
  EXPECT_EQ(teste::lerArquivo(caminho()),
            QByteArray("[Pag1 INICIO]\r\n[Pag1,Lin1]=a1\r\n[Pag1,Lin2]=a2\r\n[Pag2 FIM]\r\n[Pag3 INICIO]\r\n[Pag3,Lin1]=c1\r\n[Pag3 FIM]\r\n"));
  TFilePage f;
  f.setCaminho(caminho());
  ASSERT_TRUE(f.FAbreLeitura());
  // The count follows the highest page number, 3, not the two pages written.
  EXPECT_EQ(f.FQuantidadePaginas(), 3);
  QString texto;
  EXPECT_TRUE(f.FLePagina(1, texto));
  EXPECT_EQ(texto, QStringLiteral("a1\r\na2\r\n"));
  // Asking for the absent page fails without spoiling the next read, which still finds page 3.
  EXPECT_FALSE(f.FLePagina(2, texto));
  EXPECT_TRUE(f.FLePagina(3, texto));
  EXPECT_EQ(texto, QStringLiteral("c1\r\n"));
  // Backwards: read again from the top.
  EXPECT_TRUE(f.FLePagina(1, texto));
  EXPECT_EQ(texto, QStringLiteral("a1\r\na2\r\n"));
}

TEST_F(ArquivoPaginas, LinhaZeroNaoFazParteDaPagina)
{
  escrever([](TFilePage& f) {
    f.PEscreveLinha(1, 0, QStringLiteral("zero"));
    f.PEscreveLinha(1, 1, QStringLiteral("um"));
    f.PEscreveLinha(2, 0, QStringLiteral("zero2"));
    f.PEscreveLinha(2, 1, QStringLiteral("um2"));
    f.PEscreveLinha(2, 3, QStringLiteral("tres2"));
  });
  TFilePage f;
  f.setCaminho(caminho());
  ASSERT_TRUE(f.FAbreLeitura());
  QString texto;
  ASSERT_TRUE(f.FLePagina(2, texto));
  EXPECT_EQ(texto, QStringLiteral("um2\r\ntres2\r\n"));  // a missing line number is skipped over
  ASSERT_TRUE(f.FLePagina(1, texto));
  EXPECT_EQ(texto, QStringLiteral("um\r\n"));
}

TEST_F(ArquivoPaginas, ArquivoVazioContaUmaPagina)
{
  // An empty file still counts as one page, yet reading that page fails and leaves the text empty,
  // so callers need the result as well as the count.
  teste::gravarArquivo(caminho(), {});
  TFilePage f;
  f.setCaminho(caminho());
  ASSERT_TRUE(f.FAbreLeitura());
  EXPECT_EQ(f.FQuantidadePaginas(), 1);
  QString texto;
  EXPECT_FALSE(f.FLePagina(1, texto));
  EXPECT_TRUE(texto.isEmpty());
}

TEST_F(ArquivoPaginas, FalhasDesabilitam)
{
  TFilePage f;
  f.setCaminho(pasta.path() + QStringLiteral("/nao/existe/paginas.txt"));
  // A failed opening disables the object, and the writing and closing that follow do nothing, so
  // callers need not check before each line.
  EXPECT_FALSE(f.FAbreEscrita());
  EXPECT_TRUE(f.desabilitado());
  f.PEscreveLinha(1, 1, QStringLiteral("x"));  // ignored
  f.PFecha();
  EXPECT_FALSE(QFile::exists(f.caminho()));
  EXPECT_FALSE(f.FAbreLeitura());
  QString texto;
  EXPECT_FALSE(f.FLePagina(1, texto));
}

TEST_F(ArquivoPaginas, IncompletoNaoApareceComONome)
{
  // A file being written takes its name only when closed.
  auto f = std::make_unique<TFilePage>();
  f->setCaminho(caminho());
  ASSERT_TRUE(f->FAbreEscrita());
  f->PEscreveLinha(1, 1, QStringLiteral("x"));
  // A reader looking for the name before PFecha finds no file, not a half-written one.
  EXPECT_FALSE(QFile::exists(caminho()));
  f->PFecha();
  EXPECT_TRUE(QFile::exists(caminho()));
}

TEST(RegistroPaginas, NumeroDaPagina)
{
  // Takes the digits after the page prefix from opening, closing and line records alike, with or
  // without a line ending. Anything else gives -1, which no real page uses.
  EXPECT_EQ(TFilePage::FPaginaRegistro(QStringLiteral("[Pag12 INICIO]")), 12);
  EXPECT_EQ(TFilePage::FPaginaRegistro(QStringLiteral("[Pag7 FIM]\r\n")), 7);
  EXPECT_EQ(TFilePage::FPaginaRegistro(QStringLiteral("[Pag3,Lin14]=texto")), 3);
  EXPECT_EQ(TFilePage::FPaginaRegistro(QStringLiteral("[Pagx FIM]")), -1);
  EXPECT_EQ(TFilePage::FPaginaRegistro(QStringLiteral("qualquer")), -1);
}

} // namespace

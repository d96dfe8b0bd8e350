// The return file's lines (read within a limit, regular files only, bytes
// as Windows-1252) and the column, amount and date reading every reader
// relies on.
#include "receivables/bankreturn/ULeitoresRetorno.h"
#include "receivables/bankreturn/UTituloRetorno.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utility>

// The array holds nine bytes and ends in CR LF, yet three lines are expected: a terminator closes
// its line and does not open an empty fourth one. The explicit length keeps the literal's final
// NUL out of the data.
TEST(ArquivoRetorno, LinhasTerminamEmCrLfOuLf) {
  const QByteArray dados("A\r\nB\nC\xe7\r\n", 9);
  const QStringList l = TArquivoRetorno::FDivideLinhas(dados);
  ASSERT_EQ(l.size(), 3);
  EXPECT_EQ(l[0], "A");
  EXPECT_EQ(l[1], "B");
  EXPECT_EQ(l[2], QString::fromUtf8("Cç"));
  // Index 3 is one past the last line. Linha answers an empty string there, so a reader may ask
  // for a line beyond the end without checking the count first.
  EXPECT_EQ(TArquivoRetorno(l).Linha(3), QString());
}

// Columns are counted from 1 and both ends are included, as in a bank's layout. Here 1-3 is "001",
// 4-13 is "0000012345", 14-15 is blank, 16-18 is "ABC", 19-24 and 26-33 are dates. An amount has
// its last two digits as cents, so 12345 reads as 123.45.
TEST(ArquivoRetorno, CamposValoresEDatas) {
  const QString linha = QStringLiteral("0010000012345  ABC311224 25122024");
  EXPECT_EQ(TArquivoRetorno::Campo(linha, 1, 3), "001");
  EXPECT_EQ(TArquivoRetorno::CodigoBanco(linha, 1, 3), "0001");
  EXPECT_DOUBLE_EQ(TArquivoRetorno::Valor(linha, 4, 13), 123.45);
  EXPECT_DOUBLE_EQ(TArquivoRetorno::Valor(linha, 14, 15), 0);   // blanks
  EXPECT_DOUBLE_EQ(TArquivoRetorno::Valor(linha, 16, 18), 0);   // unreadable
  EXPECT_EQ(TArquivoRetorno::Data(linha, 19, 24), "31/12/24");
  EXPECT_EQ(TArquivoRetorno::Data(linha, 26, 33), "25/12/2024");
  // The line has 33 columns, so the request for 30 to 40 is cut to the four that exist. A range
  // wholly past the end gives an empty string.
  EXPECT_EQ(TArquivoRetorno::Campo(linha, 30, 40), "2024");   // short line
  EXPECT_EQ(TArquivoRetorno::Campo(linha, 50, 60), QString());
}

TEST(ArquivoRetorno, TabelaDeLeitores) {
  EXPECT_EQ(FLeitorRetorno("9999"), nullptr);
  // The lookup before this line must come first, since registering is what makes the code known. A
  // reader alone does not make a service: FServicoRetorno still answers null for the same code.
  PRegistraLeitorRetorno("9999", [](TContextoRetorno&) { return true; });
  ASSERT_NE(FLeitorRetorno("9999"), nullptr);
  EXPECT_EQ(FServicoRetorno("9999"), nullptr);
}

// The bytes 0x80 to 0x9F are Windows-1252's letters and signs, not control
// characters; the rest of the upper half is as in Latin-1.
TEST(ArquivoRetorno, BytesSaoWindows1252) {
  // In "\xc3O" the escape stops at the O because that is not a hexadecimal digit; a letter from A
  // to F there would be swallowed into the byte.
  const QByteArray dados("\x80\x8a\x93\x96\x9c\r\n\xe7\xc3O\n", 11);
  const QStringList l = TArquivoRetorno::FDivideLinhas(dados);
  ASSERT_EQ(l.size(), 2);
  EXPECT_EQ(l[0], QString::fromUtf8("€Š“–œ"));
  EXPECT_EQ(l[1], QString::fromUtf8("çÃO"));
}

// Only digits make an amount or a date of a return record; blank is 0.
TEST(ArquivoRetorno, CamposNumericosSoComDigitos) {
  // A refused text and a blank one both read as 0, so the value alone cannot tell them apart;
  // aceito is what separates them. Fifteen digits are the longest text accepted here, and sixteen
  // are refused.
  const struct {
    const char* nome;
    const char* texto;
    bool aceito;
    double valor;
  } casos[] = {
      {"zeros e dígitos", "000000000012345", true, 123.45},
      {"em branco", "               ", true, 0},
      {"vazio", "", true, 0},
      {"brancos em volta", "  00000001050  ", true, 10.50},
      {"quinze noves", "999999999999999", true, 9999999999999.99},
      {"letras", "0000000001000AB", false, 0},
      {"letra no meio", "00000000012A4", false, 0},
      {"sinal de menos", "-00000000010000", false, 0},
      {"sinal de mais", "+00000000010000", false, 0},
      {"expoente", "          1e300", false, 0},
      {"expoente maiúsculo", "0000000001E+05", false, 0},
      {"branco entre os dígitos", "0000000 0010000", false, 0},
      {"NaN", "            nan", false, 0},
      {"NaN maiúsculo", "NaN", false, 0},
      {"infinito", "            inf", false, 0},
      {"ponto decimal", "000000000100.00", false, 0},
      {"vírgula decimal", "000000000100,00", false, 0},
      {"hexadecimal", "0x1F", false, 0},
      {"dígitos demais", "1234567890123456", false, 0},
      {"dígitos de outra escrita", "\xd9\xa1\xd9\xa2", false, 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // Decoding as UTF-8 turns the last case into two Arabic-Indic digits. QChar::isDigit is true
    // for those, so the reader has to compare with '0' to '9' itself.
    const QString texto = QString::fromUtf8(c.texto);
    EXPECT_EQ(FCampoNumericoRetorno(texto), c.aceito);
    EXPECT_DOUBLE_EQ(FValorRetorno(texto), c.valor);
    // The leading X puts the text at column 2, which checks the same rules through the column cut.
    // For the empty text the range becomes 2 to 1, which has no columns and must read as 0.
    const QString linha = QStringLiteral("X") + texto;
    EXPECT_DOUBLE_EQ(TArquivoRetorno::Valor(linha, 2, int(linha.size())), c.valor);
  }
}

namespace {
QString lrGrava(const QString& caminho, const QByteArray& dados) {
  QFile f(caminho);
  // EXPECT is needed here because ASSERT returns from the function without a value and this one
  // returns a string. The file is closed when f goes out of scope, so the data is on disk before
  // the caller uses the path.
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(dados);
  return caminho;
}
}  // namespace

// The file is read a piece at a time up to its limit; whatever is not a
// regular file is refused before it is read (a FIFO would block for ever).
TEST(ArquivoRetorno, LeituraDoArquivoComLimite) {
  QTemporaryDir pasta;
  // Lines across the pieces of the reading, CR LF split between two of them.
  QByteArray grande;
  // Each line is 239 digits, one quote byte and CR LF: 242 bytes, 484,000 in all. The digit is the
  // line's index modulo 10, so a line lost or split while joining the pieces shifts the digits
  // that follow.
  for (int i = 0; i < 2000; ++i) grande += QByteArray(239, char('0' + i % 10)) + "\x93\r\n";
  const QString arqGrande = lrGrava(pasta.filePath("GRANDE.RET"), grande);
  TArquivoRetorno a;
  QString erro;
  ASSERT_TRUE(TArquivoRetorno::FCarrega(arqGrande, a, &erro)) << erro.toStdString();
  ASSERT_EQ(a.Quantidade(), 2000);
  EXPECT_EQ(a.Caminho(), arqGrande);
  for (int i : {0, 1, 272, 273, 1999}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(a.Linha(i), QString(239, QChar('0' + i % 10)) + QString::fromUtf8("“"));
  }
  const QString semFim = lrGrava(pasta.filePath("SEMFIM.RET"), "A\r\nB");
  ASSERT_TRUE(TArquivoRetorno::FCarrega(semFim, a));
  // The last line counts even without a terminator. The same object held 2000 lines before, so
  // this also shows that a load replaces the contents instead of adding to them.
  EXPECT_EQ(a.Linhas(), (QStringList{"A", "B"}));

  const QString noLimite = pasta.filePath("LIMITE.RET");
  const QString acima = pasta.filePath("ACIMA.RET");
  for (const auto& [caminho, tamanho] : {std::pair{noLimite, TArquivoRetorno::kTamanhoMaximo},
                                         std::pair{acima, TArquivoRetorno::kTamanhoMaximo + 1}}) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(tamanho));
  }
  EXPECT_TRUE(TArquivoRetorno::FCarrega(noLimite, a));
  // The resized file has no line break in it, so the whole 8 MB comes back as a single line.
  EXPECT_EQ(a.Quantidade(), 1);

  const QString fifo = pasta.filePath("FIFO.RET");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString naoComum = QStringLiteral(" não é um arquivo comum e não pode ser lido como arquivo de retorno.");
  const struct {
    const char* nome;
    QString caminho, erro;
  } recusas[] = {
      {"acima do limite", acima,
       QString::fromUtf8("O arquivo de retorno ACIMA.RET tem 8,0 MB; o limite para arquivos de retorno é 8 MB.")},
      {"FIFO", fifo, "O caminho " + fifo + naoComum},
      {"pasta", pasta.path(), "O caminho " + pasta.path() + naoComum},
      {"inexistente", pasta.filePath("NAOHA.RET"),
       QString::fromUtf8("Arquivo não foi localizado no diretório: ") + pasta.filePath("NAOHA.RET")},
  };
  for (const auto& c : recusas) {
    SCOPED_TRACE(c.nome);
    // The object starts with a line of its own so that a refused load can be seen to leave it
    // untouched, not emptied or half filled.
    TArquivoRetorno lido({"ANTES"});
    erro.clear();
    EXPECT_FALSE(TArquivoRetorno::FCarrega(c.caminho, lido, &erro));
    EXPECT_EQ(erro, c.erro);
    EXPECT_EQ(lido.Linhas(), QStringList{"ANTES"});
  }
}

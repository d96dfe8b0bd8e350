// MD5 digests against the test suite of RFC 1321, over the code page bytes.
#include "core/base/UExcecao.h"
#include "core/funcoes/UMD5.h"
#include "core/util/UManipulaMD5.h"
#include <gtest/gtest.h>
#include <QBuffer>
#include <QTemporaryFile>

TEST(MD5, VetoresDaRfc1321)
{
  struct C {
    const char* texto;
    const char* digest;
  };
  const C casos[] = {
    {"", "D41D8CD98F00B204E9800998ECF8427E"},
    {"a", "0CC175B9C0F1B6A831C399E269772661"},
    {"abc", "900150983CD24FB0D6963F7D28E17F72"},
    {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
    {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "D174AB98D277D9F5A5611C2C9F419D9F"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57EDF4A22BE3C955AC49DA2E2107B67A"},
  };
  // Each text goes through both entry points. They must agree because these texts are plain ASCII,
  // whose bytes are the same in the code page and in the buffer. The hex form is in capitals.
  for (const C& c : casos) {
    EXPECT_EQ(FMD5Hexadecimal(FMD5Texto(c.texto)).toStdString(), c.digest) << c.texto;
    EXPECT_EQ(FMD5Hexadecimal(FMD5Buffer(QByteArray(c.texto))).toStdString(), c.digest);
  }
  // The raw digest has 16 bytes; the hex form has 32 characters.
  EXPECT_EQ(FMD5Texto("abc").size(), 16);
}

TEST(MD5, TextoNosBytesDaPaginaDeCodigo)
{
  // "é" is the single byte 0xE9, not its two UTF-8 bytes
  EXPECT_EQ(FMD5Texto(QString::fromUtf8("é")), FMD5Buffer(QByteArray("\xE9")));
  // In UTF-8 the letter is 0xC3 0xA9, so hashing those bytes would give another digest for the
  // same text.
  EXPECT_NE(FMD5Texto(QString::fromUtf8("é")), FMD5Buffer(QString::fromUtf8("é").toUtf8()));
}

TEST(MD5, ListaDeLinhasTerminadasPorCrLf)
{
  // Every line gets CR LF, the last one too. A list holding just "abc" therefore differs from the
  // digest of "abc", while an empty list adds no bytes and equals the digest of empty text.
  EXPECT_EQ(TManipulaMD5::FGeraMD5({"abc"}), FMD5Hexadecimal(FMD5Buffer(QByteArray("abc\r\n"))));
  EXPECT_NE(TManipulaMD5::FGeraMD5({"abc"}), "900150983CD24FB0D6963F7D28E17F72");
  EXPECT_EQ(TManipulaMD5::FGeraMD5({"a", "b"}), FMD5Hexadecimal(FMD5Buffer(QByteArray("a\r\nb\r\n"))));
  EXPECT_EQ(TManipulaMD5::FGeraMD5({}), "D41D8CD98F00B204E9800998ECF8427E");
}

TEST(MD5, FluxoEArquivoMantemAPosicao)
{
  QByteArray dados(10000, 'x'); // more than two blocks
  QBuffer buffer(&dados);
  buffer.open(QIODevice::ReadOnly);
  // Starting in the middle shows two things: the digest covers the stream from its beginning, and
  // the position returns to 123.
  buffer.seek(123);
  EXPECT_EQ(FMD5Fluxo(buffer), FMD5Buffer(dados));
  EXPECT_EQ(buffer.pos(), 123);

  QTemporaryFile arquivo;
  ASSERT_TRUE(arquivo.open());
  arquivo.write("message digest");
  // FMD5Arquivo gets the name, not this object, so the bytes must leave the write buffer first.
  arquivo.flush();
  EXPECT_EQ(FMD5Hexadecimal(FMD5Arquivo(arquivo.fileName())), "F96B697D7CB7938D525A2F31AAF161D0");
  EXPECT_EQ(FMD5Hexadecimal(FMD5Fluxo(arquivo)), "F96B697D7CB7938D525A2F31AAF161D0");
  // The write left the position at 14, the length of the text, and the digest puts it back there.
  EXPECT_EQ(arquivo.pos(), 14);
  EXPECT_THROW(FMD5Arquivo("/nao/existe/arquivo.txt"), EErro);
}

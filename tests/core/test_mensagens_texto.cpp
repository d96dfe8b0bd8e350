// The text a message box shows: the messages are written with "\r" (and some
// with "\r\n") between lines; each break is one line break on the screen.
#include "core/mensagens/UMessageUtil.h"
#include <gtest/gtest.h>

TEST(MensagensTexto, CadaQuebraDeLinhaViraUmaSo)
{
  struct Caso {
    const char* mensagem;
    const char* caixa;
  } casos[] = {
    {"sem quebra", "sem quebra"},
    {"linha 1\rlinha 2", "linha 1\nlinha 2"},
    {"linha 1\r\nlinha 2", "linha 1\nlinha 2"},
    {"linha 1\nlinha 2", "linha 1\nlinha 2"},
    {"a\r\n\r\nb", "a\n\nb"},      // two breaks stay two: the blank line was asked for
    {"a\r\rb", "a\n\nb"},
    {"fim\r\n", "fim\n"},
    {"\r\ninício", "\ninício"},
    {"a\n\rb", "a\n\nb"},          // not a pair: two breaks
  };
  for (const Caso& c : casos)
    EXPECT_EQ(TApresentadorQt::FTextoCaixa(QString::fromUtf8(c.mensagem)), QString::fromUtf8(c.caixa)) << c.mensagem;
}

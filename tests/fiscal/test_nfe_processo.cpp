// The runner of the NF-e tools: both streams at once, a child that hangs or
// leaves something holding its pipes, input or none, argument vectors that
// no shell reads.
#include "fiscal/nfe/support/UExecutaProcesso.h"
#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

TExecucaoProcesso sh(const QString& roteiro, qint64 limite = 20000, const QByteArray& entrada = {})
{
  TExecucaoProcesso e;
  e.argumentos = {QStringLiteral("/bin/sh"), QStringLiteral("-c"), roteiro};
  e.limiteMs = limite;
  e.exibir = QStringLiteral("N");
  e.entrada = entrada;
  return e;
}

TEST(ExecutaProcesso, ColheAsDuasSaidasEOCodigo)
{
  TResultadoProcesso r;
  ASSERT_TRUE(FExecutaProcesso(sh(QStringLiteral("echo saida; echo erro >&2; echo mais; exit 3")), r));
  EXPECT_EQ(r.saida, "saida\nmais\n");
  EXPECT_EQ(r.erro, "erro\n");
  EXPECT_EQ(r.codigoSaida, 3);
  EXPECT_FALSE(r.excedeuPrazo);
}

TEST(ExecutaProcesso, MuitoErroComASaidaAbertaNaoTrava)
{
  // 100 KiB on the error pipe before a single byte of output: read one after
  // the other, both sides would wait for ever.
  TResultadoProcesso r;
  ASSERT_TRUE(FExecutaProcesso(sh(QStringLiteral("head -c 102400 /dev/zero | tr '\\0' e >&2; echo fim")), r));
  EXPECT_EQ(r.erro.size(), 102400);
  EXPECT_EQ(r.erro.count('e'), 102400);
  EXPECT_EQ(r.saida, "fim\n");
}

TEST(ExecutaProcesso, PrazoEncerraQuemPendura)
{
  struct Caso {
    const char* nome;
    const char* roteiro;
    const char* saida;
  };
  const Caso casos[] = {
    {"fecha as saidas e continua", "echo antes; exec >&- 2>&-; sleep 30", "antes\n"},
    {"neto segura os pipes", "sleep 30 & echo pai", "pai\n"},
    {"nunca escreve", "sleep 30", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    QElapsedTimer t;
    t.start();
    TResultadoProcesso r;
    EXPECT_FALSE(FExecutaProcesso(sh(QString::fromLatin1(c.roteiro), 300), r));
    EXPECT_TRUE(r.excedeuPrazo);
    EXPECT_EQ(r.saida, c.saida);
    EXPECT_LT(t.elapsed(), 10000);
  }
}

TEST(ExecutaProcesso, EntradaOuNenhuma)
{
  TResultadoProcesso r;
  QByteArray grande(20000, 'x');
  ASSERT_TRUE(FExecutaProcesso(sh(QStringLiteral("wc -c"), 20000, grande), r));
  EXPECT_EQ(r.saida.trimmed(), "20000");
  // No input: the child reads an empty stream at once instead of our terminal.
  ASSERT_TRUE(FExecutaProcesso(sh(QStringLiteral("cat; echo vazio"), 5000), r));
  EXPECT_EQ(r.saida, "vazio\n");
  // A child that does not read its input does not stop us.
  ASSERT_TRUE(FExecutaProcesso(sh(QStringLiteral("exec <&-; echo ok"), 5000, QByteArray(1 << 20, 'y')), r));
  EXPECT_EQ(r.saida, "ok\n");
}

TEST(ExecutaProcesso, ArgumentosChegamComoSao)
{
  TExecucaoProcesso e;
  e.argumentos = {QStringLiteral("printf"), QStringLiteral("[%s]\\n"), QStringLiteral("a;b"),
                  QStringLiteral("\"$(echo x)\""), QStringLiteral("c d"), QStringLiteral("`id`")};
  TResultadoProcesso r;
  ASSERT_TRUE(FExecutaProcesso(e, r));
  EXPECT_EQ(r.saida, "[a;b]\n[\"$(echo x)\"]\n[c d]\n[`id`]\n");
}

TEST(ExecutaProcesso, ProgramaInexistenteDaFalsoSemTexto)
{
  QByteArray saida = "velho", erro = "velho";
  EXPECT_FALSE(FExecutaProcesso({QStringLiteral("/nao/existe/programa")}, saida, erro, 1000, true, QStringLiteral("S")));
  EXPECT_TRUE(saida.isEmpty());
  EXPECT_TRUE(erro.isEmpty());
  EXPECT_FALSE(FExecutaProcesso(QStringList{}, saida, erro, 1000, false, QString()));
}

} // namespace

// The rejection texts of a return: the first code of the reasons looked up
// in the bank's table, "<code> -- <text>", the default text otherwise; and
// every code each bank lists has a text of its own.
#include "receivables/bankreturn/UMsgRejeicao.h"
#include "receivables/bankreturn/UProcessaRetorno.h"
#include <gtest/gtest.h>

namespace {

QString padrao() { return TProcessaRetornoBO::FMsgRejeicaoPadrao(); }

QStringList numeros(int de, int ate)
{
  QStringList l;
  for (int i = de; i <= ate; ++i) l << QString::number(i).rightJustified(2, QLatin1Char('0'));
  return l;
}

QStringList letras(QChar primeira, QChar de, QChar ate)
{
  QStringList l;
  for (char16_t c = de.unicode(); c <= ate.unicode(); ++c) l << QString(primeira) + QChar(c);
  return l;
}

} // namespace

TEST(MsgRejeicao, CasosDoTexto)
{
  struct Caso {
    const char* motivos;
    const char* banco;
    QString esperado;
  };
  const QList<Caso> casos = {
    {"0812", "0001", QString::fromUtf8("08 -- Nosso Número inválido")},
    {"01", "0001", QString::fromUtf8("01 -- Código do Banco inválido")},
    {"29", "0001", QString::fromUtf8("29 -- Valor do desconto maior ou igual ao valor do título")},
    {"60", "0001", QString::fromUtf8("60 -- Movimento para título não cadastrado")},
    {"03", "0001", QString::fromUtf8("03 -- Código do segmento inválido")},
    {"09", "0001", QString::fromUtf8("09 -- Nosso Número duplicado")},
    {"16", "0001", QString::fromUtf8("16 -- Data de vencimento inválida")},
    {"45", "0001", QString::fromUtf8("45 -- Nome da sacado não informado")},
    {"64", "0001", QString::fromUtf8("64 -- Número da linha inválido")},
    {"17", "0409", QStringLiteral("17 -- ") + padrao()},
    {"", "0001", QStringLiteral(" -- ") + padrao()},
    {"8", "0001", QStringLiteral("8 -- ") + padrao()},
    {"65", "0001", QStringLiteral("65 -- ") + padrao()},
    {"48", "0237", QString::fromUtf8("48 -- Cep inválido")},
    {"44", "0237", QString::fromUtf8("44 -- Agência cedente nao prevista")},
    {"75", "0237", QString::fromUtf8("75 -- Débito não agendado - tipo de número de inscrição do debitado inválido")},
    {"01", "0237", QStringLiteral("01 -- ") + padrao()},
    {"AA", "0104", QString::fromUtf8("AA -- Cód Desconto Preenchido, Obrig Data e Valor/Perc")},
    {"AM", "0104", QString::fromUtf8("AM -- Nosso Numero Fora de Sequencia")},
    {"VB", "0104", QString::fromUtf8("VB -- Registro Duplicado")},
    {"VL", "0104", QString::fromUtf8("VL -- Cedente não cadastrado")},
    {"YF", "0104", QString::fromUtf8("YF -- Sacado não Cadastrado (Banco de Sacados)")},
    {"02", "0104", QString::fromUtf8("02 -- Código do Registro Inválido")},
    {"50", "0104", QString::fromUtf8("50 -- CEP Referente a um Banco Correspondente")},
    {"98", "0104", QString::fromUtf8("98 -- Qtde registros no arquivo divergente")},
    {"AN", "0104", QStringLiteral("AN -- ") + padrao()},
    {"02", "0756", QString::fromUtf8("02 -- Código do registro detalhe inválido")},
    {"07", "0756", QString::fromUtf8("07 -- Agência/conta/Digito - |Inválido")},
    {"AE", "0756", QString::fromUtf8("AE -- Tipo/Número de Inscrição Inválido")},
    {"BC", "0756", QString::fromUtf8("BC -- Nosso Número Inválido")},
    {"CD", "0756", QString::fromUtf8("CD -- Código de Barras - Valor do Título Inválido")},
    {"HD", "0756", QString::fromUtf8("HD -- Agência/Conta Corrente da Empresa Inexistente/Inválido para o Contrato")},
    {"YC", "0756", QString::fromUtf8("YC -- Código Padrão Inválido")},
    {"48", "0756", QStringLiteral("48 -- ") + padrao()},
    {"08", "0033", QStringLiteral("08 -- Nosso numero invalido")},
    {"19", "0033", QStringLiteral("19 -- Titulo a cargo de bancos correspondentes com vencimento inferior a xx dias")},
    {"A4", "0033", QStringLiteral("A4 -- Sacado DDA")},
    {"03", "0341", QString::fromUtf8("03 -- CEP sem atendimento de protesto no momento")},
    {"07", "0341", QString::fromUtf8("07 -- Valor do título maior que 1.000.000,00")},
    {"08", "0341", QString::fromUtf8("08 -- Não informado ou deslocado")},
    {"10", "0341", QString::fromUtf8("10 -- Não informado ou deslocado")},
    {"14", "0341", QString::fromUtf8("14 -- Nosso número já registrado no cadastro do banco ou fora da faixa")},
    {"26", "0341", QString::fromUtf8("26 -- Agência/Conta não liberada para operar com cobrança")},
    {"97", "0341",
     QString::fromUtf8("97 -- Cobrança mensagem se mensagem(só de campos fixos), porém com registro do tipo 7 ou 8")},
    {"01", "0341", QStringLiteral("01 -- ") + padrao()},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(c.esperado, FMsgRejeicao(QString::fromLatin1(c.motivos), QString::fromLatin1(c.banco)))
      << c.motivos << " " << c.banco;
}

// Every listed code has a text of the bank's own; the count of each table.
TEST(MsgRejeicao, CadaCodigoListadoTemTexto)
{
  const QStringList numericos0756 = {"02", "03", "04", "05", "07", "08", "09", "10", "16", "18", "20", "21", "22",
                                     "24", "38", "44", "50", "63", "68", "69", "70", "71", "72", "73", "74", "75"};
  const QStringList codigos0341 = {"03", "04", "05", "07", "08", "09", "10", "11", "12", "13", "14", "15", "18", "19",
                                   "21", "22", "26", "27", "29", "30", "31", "35", "36", "37", "42", "52", "53", "54",
                                   "55", "56", "57", "60", "61", "62", "63", "64", "65", "66", "67", "68", "69", "70",
                                   "78", "80", "81", "82", "83", "84", "85", "86", "87", "90", "97", "98", "99"};
  QStringList c0104 = letras('A', 'A', 'M');
  for (QChar l : {'V', 'W', 'X', 'Y', 'Z'}) c0104 += letras(l, 'A', 'Z');
  c0104 += numeros(1, 99);
  QStringList c0756 = numericos0756 + letras('A', 'A', 'Z') + letras('B', 'A', 'G') + letras('C', 'A', 'P') +
                      letras('H', 'A', 'H') + QStringList{"TA"} + letras('Y', 'A', 'F');
  const QStringList c0237 = numericos0756 + QStringList{"48"};
  const struct {
    const char* banco;
    QStringList codigos;
    int quantidade;
  } tabelas[] = {
    {"0001", numeros(1, 64), 64},  {"0237", c0237, 27},       {"0104", c0104, 242},
    {"0756", c0756, 90},           {"0033", numeros(1, 64) + QStringList{"A4"}, 65},
    {"0341", codigos0341, 55},
  };
  for (const auto& t : tabelas) {
    EXPECT_EQ(t.quantidade, t.codigos.size()) << t.banco;
    for (const QString& c : t.codigos) {
      const QString msg = FMsgRejeicao(c, QString::fromLatin1(t.banco));
      EXPECT_TRUE(msg.startsWith(c + QStringLiteral(" -- "))) << t.banco << " " << c.toStdString();
      EXPECT_FALSE(msg.endsWith(padrao())) << t.banco << " " << c.toStdString();
    }
  }
}

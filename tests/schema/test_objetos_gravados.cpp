// Procedures, triggers and exceptions the update writes with CREATE OR ALTER
// / ALTER EXCEPTION: when the database already holds them as written the
// statement is not run again (no recompiling, no DDL commit on a database in
// step); any difference in the source, the parameters, the trigger's table,
// kind, position or active flag, or the message, has it run.
#include "UEsquemaTeste.h"
#include "core/bd/UInjecaoFalhas.h"
#include "schema/UAtualizaBaseDados.h"
#include <QRegularExpression>

namespace {

const char* const kProcedure =
  "CREATE OR ALTER PROCEDURE P_GRAVADA (PCOD VARCHAR(6), PQTD DOUBLE PRECISION, PDATA DATE)\r\n"
  "RETURNS (RTOTAL INTEGER, RNOME CHAR(3))\r\n"
  "AS\r\n"
  "BEGIN\r\n"
  "  RTOTAL = 1;  \r\n"
  "  RNOME = 'A  B';\r\n"
  "  SUSPEND;\r\n"
  "END";

const char* const kTrigger =
  "CREATE OR ALTER TRIGGER T_GRAVADA_BU0 FOR T_GRAVADA ACTIVE BEFORE INSERT OR UPDATE POSITION 2\r"
  "AS\r"
  "BEGIN\r"
  "  IF (NEW.VALOR IS NULL) THEN EXIT;\r"
  "END";

struct TCaso {
  const char* nome;
  QString texto;
  bool roda;
};

} // namespace

class ObjetosGravados : public EsquemaTeste {
protected:
  // Whether the statement reached the database.
  bool rodou(TUtilsAtualizaBD& u, const QString& texto)
  {
    TInjecaoFalhas::armar(0, cn());
    u.PExecutaSQL(texto, QStringLiteral("teste"), false);
    TInjecaoFalhas::desarmar();
    for (const QString& s : TInjecaoFalhas::textos())
      if (s.trimmed().startsWith(QLatin1String("CREATE"), Qt::CaseInsensitive)) return true;
    return false;
  }
};

TEST_F(ObjetosGravados, SoRodaOQueDifereDoGravado)
{
  sql("CREATE TABLE T_GRAVADA (ID INTEGER, VALOR INTEGER)");
  auto motor = novoMotor();
  const QString proc = QString::fromLatin1(kProcedure);
  const QString trig = QString::fromLatin1(kTrigger);
  ASSERT_TRUE(rodou(*motor, proc));
  ASSERT_TRUE(rodou(*motor, trig));

  QString procLf = proc;
  procLf.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1String("1;  "), QLatin1String("1;"));
  const std::vector<TCaso> casos = {
    {"procedure igual", proc, false},
    {"procedure igual com outras quebras de linha", procLf, false},
    {"procedure com corpo mudado", QString(proc).replace("RTOTAL = 1", "RTOTAL = 2"), true},
    {"procedure com espaços mudados num literal", QString(proc).replace("'A  B'", "'A B'"), true},
    {"procedure com comprimento mudado", QString(proc).replace("VARCHAR(6)", "VARCHAR(7)"), true},
    {"procedure com tipo mudado", QString(proc).replace("PQTD DOUBLE PRECISION", "PQTD INTEGER"), true},
    {"procedure com parâmetro renomeado", QString(proc).replace("PDATA", "PDIA"), true},
    {"procedure com parâmetro a menos", QString(proc).replace(", PDATA DATE", ""), true},
    {"procedure com retorno a mais", QString(proc).replace("RNOME CHAR(3)", "RNOME CHAR(3), RX INTEGER"), true},
    {"procedure com parâmetro NOT NULL", QString(proc).replace("PCOD VARCHAR(6)", "PCOD VARCHAR(6) NOT NULL"), true},
    {"trigger igual", trig, false},
    {"trigger com corpo mudado", QString(trig).replace("IS NULL", "IS NOT NULL"), true},
    {"trigger com posição mudada", QString(trig).replace("POSITION 2", "POSITION 3"), true},
    {"trigger inativo", QString(trig).replace("ACTIVE BEFORE", "INACTIVE BEFORE"), true},
    {"trigger com eventos mudados", QString(trig).replace("INSERT OR UPDATE", "UPDATE OR INSERT"), true},
    {"trigger depois", QString(trig).replace("BEFORE", "AFTER"), true},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.nome);
    erros.clear();
    // Each changed object is put back as it was, so that the next case
    // compares with the original.
    const bool procedure = c.texto.contains(QLatin1String("PROCEDURE"));
    if (c.roda && procedure) sql("DROP PROCEDURE P_GRAVADA");
    const bool rodouAgora = rodou(*motor, c.texto);
    EXPECT_EQ(rodouAgora, c.roda) << erros.join('\n').toStdString();
    if (c.roda) {
      if (procedure) sql("DROP PROCEDURE P_GRAVADA");
      EXPECT_TRUE(rodou(*motor, procedure ? proc : trig));
      EXPECT_FALSE(rodou(*motor, procedure ? proc : trig));
    }
  }
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'T_GRAVADA_BU0' AND "
                  "RDB$TRIGGER_SEQUENCE = 2 AND RDB$TRIGGER_INACTIVE = 0"),
            "1");
}

TEST_F(ObjetosGravados, ExcecaoSoMudaComOutraMensagem)
{
  auto motor = novoMotor();
  const QString mensagem = QString::fromUtf8("Exceção de teste: não encontrou a movimentação !");
  const auto rodouExcecao = [&](const QString& texto) {
    TInjecaoFalhas::armar(0, cn());
    motor->fbAtualizaException(QStringLiteral("E_GRAVADA"), texto);
    TInjecaoFalhas::desarmar();
    for (const QString& s : TInjecaoFalhas::textos())
      if (s.contains(QLatin1String("EXCEPTION E_GRAVADA"), Qt::CaseInsensitive)) return true;
    return false;
  };
  EXPECT_TRUE(rodouExcecao(mensagem));
  EXPECT_FALSE(rodouExcecao(mensagem));
  EXPECT_TRUE(rodouExcecao(mensagem + "!"));
  EXPECT_FALSE(rodouExcecao(mensagem + "!"));
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// A whole update on a database already in step: no procedure or trigger
// compiled again, no exception rewritten, no key dropped and made again, the
// offline integration's triggers not switched.
TEST_F(ObjetosGravados, AtualizacaoEmDiaNaoRefazObjetos)
{
  const TAoErro aoErro = [this](const QString& titulo, const QString& detalhe) { erros << titulo + " | " + detalhe; };
  PAtualizaBancoCompleto(cn(), true, {}, aoErro, QString());
  TInjecaoFalhas::armar(0, cn());
  PAtualizaBancoCompleto(cn(), true, {}, aoErro, QString());
  TInjecaoFalhas::desarmar();
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  static const QRegularExpression refeito(
    QStringLiteral("^\\s*(CREATE OR ALTER|ALTER EXCEPTION|ALTER TABLE|ALTER TRIGGER \\w+_(INC|ALT|EXC)\\b)"),
    QRegularExpression::CaseInsensitiveOption);
  QStringList refeitos;
  for (const QString& s : TInjecaoFalhas::textos())
    if (refeito.match(s).hasMatch()) refeitos << s.left(80);
  EXPECT_TRUE(refeitos.isEmpty()) << refeitos.join('\n').toStdString();
}

// A web-service address already recorded is not written again; another is.
TEST_F(ObjetosGravados, EnderecoDeWebServiceIgualNaoEReescrito)
{
  sql("RECREATE TABLE PARANFEWS (UFWS VARCHAR(2), TIPOWS VARCHAR(5), TIPOAMB VARCHAR(1), URLWS VARCHAR(200), "
      "VERSAOXML VARCHAR(5))");
  auto motor = novoMotor();
  const auto escritas = [&](const QString& url) {
    TInjecaoFalhas::armar(0, cn());
    motor->PAlterarWebServiceVersao("SP", "1", "1", url, "4.00");
    TInjecaoFalhas::desarmar();
    return int(TInjecaoFalhas::textos().filter(QRegularExpression(QStringLiteral("^\\s*(Insert|Update)"))).size());
  };
  EXPECT_EQ(escritas("https://a"), 1);
  EXPECT_EQ(escritas("https://a"), 0);
  EXPECT_EQ(escritas("https://b"), 1);
  EXPECT_EQ(valor("SELECT COUNT(*) || '/' || MAX(URLWS) FROM PARANFEWS"), "1/https://b");
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

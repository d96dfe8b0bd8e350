// The entry CFOP of an imported CT-e as the import window's showing fills it
// from the operation type, and the checks of the CFOP, CST and NF model
// fields at the confirmation.
#include "UTesteMateriais.h"
#include "purchasing/entry/UCFOPImportaCTe.h"
#include <gtest/gtest.h>

using namespace cfopcte;

namespace {

// The first digit is lowered by 4 and the rest kept: 5353 gives 1353 and 7358 gives 3358. 5405 is
// an exception that gives 1403, not 1405. A CFOP that is not an exit one goes below zero: in 1353
// the 1 becomes -3, hence "-3353". Empty stays empty.
TEST(CFOPImportaCTe, EntradaDoCFOPDoCTe)
{
  const struct {
    const char* cte;
    const char* entrada;
  } casos[] = {{"5353", "1353"}, {"6353", "2353"}, {"7358", "3358"}, {"5405", "1403"}, {"1353", "-3353"}, {"", ""}};
  for (const auto& c : casos) EXPECT_EQ(FCFOPEntradaCTe(QString::fromLatin1(c.cte)), QString::fromLatin1(c.entrada)) << c.cte;
  // An operation type carries two texts of two CFOPs each, parted by a slash. A match in any place
  // counts, and spaces around the sought CFOP are ignored, but a blank one is never found.
  EXPECT_TRUE(FCFOPNaOperacao("1102/2353", "", "2353"));
  EXPECT_TRUE(FCFOPNaOperacao("", "1353/    ", "1353 "));
  EXPECT_FALSE(FCFOPNaOperacao("1353/2353", "", " "));
}

// With 6353 the entry CFOP is 2353; the operation has only 1353, so that one is filled in and the
// message says so. With 5353 against 1102 and 2102 there is no single candidate, and the field is
// left blank.
TEST(CFOPImportaCTe, ExibicaoPeloTipoDeOperacao)
{
  const QString unico = QString::fromUtf8(
    "O(s) CFOP(s) \"2353\" não consta(m) no tipo de operação utilizado para entrada desta NF. Como o tipo de operação "
    "possui apenas um CFOP o mesmo será preenchido para esta nota.");
  const QString fora = QString::fromUtf8(
    "O CFOP \"1353\" não consta no tipo de operação utilizado para entrada desta NF. O campo CFOP ficará em branco "
    "para que seja informado manualmente alterando o campo na tela.");
  // The two rows starting from 1353 fix the order of the rules. Its "-3353" is cut to four
  // characters, "-335". With two CFOPs in the operation this aborts, but with a single one the
  // filling wins and nothing is aborted.
  const struct {
    const char* cte;
    const char* nop;
    const char* nop2;
    const char* ccfop;
    QString mensagem;
    bool aborta;
  } casos[] = {
    {"5353", "1353/2353", "", "1353", {}, false},
    {"6353", "1353/    ", "", "1353", unico, false},
    {"5353", "1102/2102", "", "", fora, false},
    {"5353", "1102/    ", "1353/    ", "1353", {}, false},
    {"1353", "1353/2353", "", "-335", FMensagemCFOPNaoDeSaida(), true},
    {"1353", "1353/    ", "", "1353", QString(unico).replace("2353", "-335"), false},
    {"5405", "1403/2403", "", "1403", {}, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.cte) + " " + c.nop + " " + c.nop2);
    const TCFOPExibicao r = FCFOPDaExibicao(QString::fromLatin1(c.cte), QString::fromLatin1(c.nop), QString::fromLatin1(c.nop2));
    EXPECT_EQ(r.ccfop, QString::fromLatin1(c.ccfop));
    EXPECT_EQ(r.aborta, c.aborta);
    // Asserted because the first message is read by index below.
    ASSERT_EQ(r.mensagens.size(), c.mensagem.isEmpty() ? 0 : 1);
    if (!c.mensagem.isEmpty()) {
      EXPECT_EQ(r.mensagens[0].texto, c.mensagem);
      // Only the message that goes with an abort is marked as an alert.
      EXPECT_EQ(r.mensagens[0].alerta, c.aborta);
    }
  }
}

// The checks below look codes up in the database, which the plain tests above do without.
class CFOPImportaCTeBanco : public TesteMateriais {};

TEST_F(CFOPImportaCTeBanco, ChecagensDosCampos)
{
  // 5102 is registered on purpose: its refusal must come from its first digit, not from being
  // unknown.
  for (const char* cfop : {"1353", "2353", "5102"})
    executar(QStringLiteral("UPDATE OR INSERT INTO CFOP (CFOP) VALUES ('%1') MATCHING (CFOP)").arg(QLatin1String(cfop)));
  // Removed in case the base data has it, since the cases need an unknown CFOP.
  executar("DELETE FROM CFOP WHERE CFOP = '1999'");
  for (const char* cst : {"000", "090"})
    executar(QStringLiteral("UPDATE OR INSERT INTO CST (CODTRIBUT) VALUES ('%1') MATCHING (CODTRIBUT)").arg(QLatin1String(cst)));
  // "41" is padded to "041" before the lookup, so this is the row that must be absent.
  executar("DELETE FROM CST WHERE CODTRIBUT = '041'");
  executar("UPDATE OR INSERT INTO MODELOSNF (MODELO) VALUES ('57') MATCHING (MODELO)");
  executar("DELETE FROM MODELOSNF WHERE MODELO = '99'");

  const QString naoCadastrada = QString::fromUtf8(
    "A natureza de operação \"1999\" não está cadastrada, por isso não pode ser utilizada. Favor utilizar uma "
    "natureza de operação que já esteja cadastrada.");
  const struct {
    const char* ccfop;
    const char* inicio;
    // Tells whether the refusal also asks for the field to be cleared. A blank first CFOP is
    // refused without it, even with the second one filled.
    bool limpa;
  } casos[] = {
    {"1353/2353", "", false},
    {"1353/    ", "", false},
    {"    /1353", "O campo \"CFOP\" não pode ficar em branco.", false},
    {"1353/1353", "Você está utilizando a Natureza de Operação \"1353\" duas vezes.", true},
    {"1999/    ", "A natureza de operação \"1999\"", true},
    {"1353/1999", "A natureza de operação \"1999\"", true},
    {"5102/    ", "Primeiro CFOP inválido. \rEm operações de entrada", true},
    {"' or 1=1", "A natureza de operação \"' or\"", true},
  };
  // The text is split by position: "' or 1=1" gives "' or" as its first CFOP, which is looked up
  // as plain text and not found.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.ccfop);
    bool limpa = false;
    const QString r = FRecusaCFOP(db(), QString::fromLatin1(c.ccfop), limpa);
    // An empty beginning stands for acceptance and needs its own check, because every text starts
    // with an empty one.
    if (*c.inicio == 0) EXPECT_TRUE(r.isEmpty()) << r.toStdString();
    else EXPECT_TRUE(r.startsWith(QString::fromUtf8(c.inicio))) << r.toStdString();
    EXPECT_EQ(limpa, c.limpa);
  }
  bool limpa = false;
  // The loop compares only beginnings, so the full wording is checked once here.
  EXPECT_EQ(FRecusaCFOP(db(), "1999/    ", limpa), naoCadastrada);

  // The state warning: same state with a CFOP not beginning with 1.
  const QString aviso = FAvisoCFOPUF("SC", "SC", "2353/    ");
  EXPECT_TRUE(aviso.startsWith(QString::fromUtf8("Atenção,\rA UF de destino")));
  EXPECT_TRUE(FAvisoCFOPUF("SC", "PR", "1353/    ").isEmpty());
  // The 9999 in second place raises no warning beside a first CFOP that begins with 1.
  EXPECT_TRUE(FAvisoCFOPUF("SC", "SC", "1353/9999").isEmpty());
  // The second CFOP is not always ignored: 8000 beside 2353 passes, while 1353 beside it makes the
  // next check fail.
  EXPECT_TRUE(FCFOPIniciaCom("2353/8000", "2"));
  EXPECT_FALSE(FCFOPIniciaCom("2353/1353", "2"));

  // CST: blank gives "000" with its message; padded; unknown refused.
  const struct {
    const char* texto;
    const char* cst;
    const char* recusa;
  } csts[] = {
    {"  ", "000", "CST ICMS não pode ficar em branco."},
    {"00", "000", ""},
    {"90", "090", ""},
    {"41", "000", "Você esta informando o campo CST ICMS que não está cadastrado."},
  };
  // Both refusals, blank and unknown, still hand back "000", so the caller gets a three-digit CST
  // in each case.
  for (const auto& c : csts) {
    const TCSTConferido r = FConfereCSTIcms(db(), QString::fromLatin1(c.texto));
    EXPECT_EQ(r.cst, QString::fromLatin1(c.cst)) << c.texto;
    EXPECT_EQ(r.recusa, QString::fromUtf8(c.recusa)) << c.texto;
  }

  EXPECT_TRUE(FRecusaModeloNF(db(), "57").isEmpty());
  // A blank model is accepted; only a filled one has to be registered.
  EXPECT_TRUE(FRecusaModeloNF(db(), "").isEmpty());
  EXPECT_EQ(FRecusaModeloNF(db(), "99"),
            QString::fromUtf8("Modelo de NF 99 do XML, não está cadastrado no sistema.\rFavor realizar o cadastro do "
                              "modelo 99 no botão\rao lado do campo \"Modelo\" na tela \"Entrada de Notas Diversas\"."));
  // The whole text is compared, so beginning with a registered model is not enough.
  EXPECT_FALSE(FRecusaModeloNF(db(), "57' or '1'='1").isEmpty());
}

} // namespace

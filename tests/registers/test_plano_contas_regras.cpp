// Chart of accounts: the code rules under a mask, the checks of a typed code
// against one branch's chart, the proposed reduced code and the deletion
// guards, on a real database.
#include "UApoioCadastrosSimples.h"
#include "core/contabil/UContaContabil.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "registers/planocontas/UContactDao.h"
#include "registers/planocontas/UPlanoContasBO.h"

namespace {

const QString kPcMascara = QStringLiteral("#.#.##.###.");

class PcTesteRegras : public TesteJanelaCadastro {
protected:
  void SetUp() override
  {
    // The base fixture goes first, so the three globals below are the values the test body starts
    // with, whatever the base has set.
    TesteJanelaCadastro::SetUp();
    MascaraCtbAtual = kPcMascara;
    ContasFilialAtiva = true;
    EmpresaAtual = QStringLiteral("01");
  }
  // Stores one account directly, without the register's checks, so a test can build any chart.
  // GRAU is derived from the code by FGrauContaCt, as in "1.2.03.###." giving 3, and so cannot
  // disagree with the code stored.
  void conta(int redu, const char* empresa, const char* codigo, const char* natLanc = "I", const char* natSaldo = "D")
  {
    // The first arg replaces both places of %1, the reduced code and the description. The call
    // with four strings then fills %2 to %5 in one pass, and the last arg fills %6 with the grade.
    executar(QStringLiteral("INSERT INTO CONTACT (CONTAREDU, CODEMPRESA, CONTAANAL, DESCRICAO, NATLANCAMENTOS, NATSALDO, "
                            "GRAU) VALUES (%1, '%2', '%3', 'CONTA %1', '%4', '%5', %6)")
               .arg(redu)
               .arg(QString::fromLatin1(empresa), QString::fromLatin1(codigo), QString::fromLatin1(natLanc),
                    QString::fromLatin1(natSaldo))
               .arg(FGrauContaCt(QString::fromLatin1(codigo))));
  }
};

TEST(PcRegrasCodigo, GrauPaiTipoEMascara)
{
  struct Caso {
    const char* codigo;
    int grau;
    const char* analSint;
    const char* pai;
    // This flag and the next are not opposites. "#.#.##.###." breaks no order, since nothing is
    // filled, yet it does not follow the mask either; a code accepted by the mask is never out of
    // order in these cases.
    bool foraDaOrdem;
    bool segueMascara;
  } casos[] = {
    {"1.2.03.004.", 4, "A", "1.2.03.", false, true},
    {"1.2.03.###.", 3, "S", "1.2.", false, true},
    {"1.2.##.###.", 2, "S", "1.", false, true},
    {"1.#.##.###.", 1, "S", "", false, true},
    {"1.2.0#.###.", 2, "S", "1.", true, false},   // a group partly filled
    {"1.#.03.###.", 1, "S", "1.", true, false},       // a filled group after an empty one
    {"1.2.##.0##.", 2, "S", "1.", true, false},
    {"#.#.##.###.", 1, "S", "", false, false},      // nothing typed
    {"1.2.03.004", 3, "A", "1.2.", false, false},   // shorter than the mask
    {"1-2.03.004.", 3, "A", "1-2.03.", false, false},  // a separator out of place
  };
  for (const Caso& c : casos) {
    const QString codigo = QString::fromLatin1(c.codigo);
    SCOPED_TRACE(c.codigo);
    EXPECT_EQ(FGrauContaCt(codigo), c.grau);
    EXPECT_EQ(FAnalSintConta(codigo, kPcMascara), QString::fromLatin1(c.analSint));
    EXPECT_EQ(FPrefixoContaPai(codigo), QString::fromLatin1(c.pai));
    EXPECT_EQ(FContaForaDaOrdem(codigo), c.foraDaOrdem);
    EXPECT_EQ(FContaSegueMascara(codigo, kPcMascara), c.segueMascara);
  }
  // With no mask a code cannot be called analytic: even a completely filled one comes out as "S",
  // and it follows no mask.
  EXPECT_EQ(FAnalSintConta(QStringLiteral("1.2.03.004."), QString()), "S");
  EXPECT_FALSE(FContaSegueMascara(QStringLiteral("1.2.03.004."), QString()));
  // An input mask leaves blanks where nothing was typed; they become "#", the form in which the
  // chart stores unfilled positions.
  EXPECT_EQ(FNormalizaContaDigitada(QStringLiteral("1.2.03.   .")), "1.2.03.###.");
  EXPECT_EQ(FPadraoDescendentes(QStringLiteral("1.2.##.###.")), "1.2.__.___.");
}

TEST_F(PcTesteRegras, ContaDigitadaConfereComOPlanoDaFilial)
{
  conta(1, "01", "1.#.##.###.");
  conta(2, "01", "1.2.##.###.");
  conta(3, "01", "1.2.03.###.");
  conta(4, "01", "1.2.03.004.");
  // This account belongs to branch 02 alone. For branch 01 it must neither make "1.3." a duplicate
  // nor serve as the parent of "1.3.05.".
  conta(5, "02", "1.3.##.###.");
  struct Caso {
    const char* digitado;
    TChecagemConta situacao;
    const char* mensagem;
    // A refused code reports grade 1 whatever its depth, so the grade means something only when
    // the situation is Valida.
    int grau;
    // The prefix is also filled when the chart is the reason for the refusal, as "1.3." for the
    // missing parent. It is empty when the code itself is unusable, and for a first-level account,
    // which needs no parent.
    const char* pai;
  } casos[] = {
    {"1.2.05.   .", TChecagemConta::Valida, "", 3, "1.2."},
    {"1.2.03.005.", TChecagemConta::Valida, "", 4, "1.2.03."},
    {"2. .  .   .", TChecagemConta::Valida, "", 1, ""},
    {"1.3.  .   .", TChecagemConta::Valida, "", 2, "1."},
    {"1.3.05.   .", TChecagemConta::SemNivelSuperior, "Conta de Nível Superior Não Cadastrada !", 1, "1.3."},
    {"1.2.03.004.", TChecagemConta::JaCadastrada, "Conta Analítica já cadastrada para a Empresa atual !", 1, "1.2.03."},
    {"1.2.0 .   .", TChecagemConta::ForaDaMascara,
     "A Conta Analítica não foi digitada de acordo com a Máscara Contábil !", 1, ""},
    {"1. .03.   .", TChecagemConta::ForaDaMascara,
     "A Conta Analítica não foi digitada de acordo com a Máscara Contábil !", 1, ""},
    {" . .  .   .", TChecagemConta::NadaDigitado,
     "Não houve tentativa de cadastrar uma Conta Contábil.\rDeseja cancelar a operação de Inclusão ?", 1, ""},
  };
  // With ContasFilialAtiva on, the object works on the chart of EmpresaAtual, here "01"; with it
  // off, on the shared chart "00".
  TPlanoContasBO bo(conexao());
  EXPECT_EQ(bo.empresa(), "01");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.digitado);
    const TResultadoContaAnal r = bo.FValidaContaAnal(QString::fromLatin1(c.digitado), kPcMascara);
    EXPECT_EQ(int(r.situacao), int(c.situacao));
    EXPECT_EQ(r.mensagem, QString::fromUtf8(c.mensagem));
    EXPECT_EQ(r.grau, c.grau);
    EXPECT_EQ(r.prefixoPai, QString::fromLatin1(c.pai));
  }
  // A shared chart: the accounts of "00", and the duplicate's shorter message.
  ContasFilialAtiva = false;
  conta(6, "00", "1.#.##.###.");
  TPlanoContasBO compartilhado(conexao());
  EXPECT_EQ(compartilhado.empresa(), "00");
  EXPECT_EQ(compartilhado.FValidaContaAnal(QStringLiteral("1.#.##.###."), kPcMascara).mensagem,
            "Conta Analítica já cadastrada !");
  // The parent "1." is found in the chart of "00". Account "1.2." exists in branch 01 but is no
  // duplicate here.
  EXPECT_EQ(int(compartilhado.FValidaContaAnal(QStringLiteral("1.2.  .   ."), kPcMascara).situacao),
            int(TChecagemConta::Valida));
}

TEST_F(PcTesteRegras, ContaReduzidaPropostaSobreTodasAsFiliais)
{
  TPlanoContasBO bo(conexao());
  EXPECT_EQ(TContactDao(conexao()).MaiorContaRedu(), 0);
  // The proposal is the highest reduced code plus one, so an empty table, whose highest is 0,
  // proposes 1.
  EXPECT_EQ(bo.FProximaContaRedu(), 1);
  // The highest code is in another branch and is stored before the lower one. The 58 expected
  // below therefore comes from neither the current branch, which would give 4, nor the last row.
  conta(57, "02", "1.#.##.###.");
  conta(3, "01", "1.#.##.###.");
  EXPECT_EQ(bo.FProximaContaRedu(), 58);
  EXPECT_FALSE(bo.FContaReduLivre(57));
  EXPECT_TRUE(bo.FContaReduLivre(58));
}

TEST_F(PcTesteRegras, GuardasDaExclusao)
{
  conta(1, "01", "1.#.##.###.");
  conta(2, "01", "1.2.##.###.");
  conta(3, "01", "1.2.03.###.");
  conta(4, "01", "1.2.03.004.");
  conta(5, "01", "1.2.03.005.");
  conta(6, "01", "1.2.03.006.");
  // Branch 02's chart holds 1.2.03.006. too: the count covers every branch.
  conta(11, "02", "1.#.##.###.");
  conta(12, "02", "1.2.##.###.");
  conta(13, "02", "1.2.03.###.");
  conta(16, "02", "1.2.03.006.");
  executar("INSERT INTO LANCCTB (CODEMPRESA, NUMEROLANC, SEQUENCIA, CONTAREDU, CONTAANAL, TIPOLANC) "
           "VALUES ('01', 1, 1, 5, '1.2.03.005.', 'N')");
  const char* const superiores =
    "Esta operação não pode ser concluída, há conta(s) analítica(s) superior(es) á conta selecionada.";
  struct Caso {
    int redu;
    const char* codigo;
    // An empty message means the account may go. Account 1 also has accounts below it but gets the
    // first-level text, so that guard is tested before the count of descendants.
    const char* mensagem;
    const char* titulo;
  } casos[] = {
    {99, "9.9.##.###.", "Conta não localizada no banco de dados! Esta exclusão será cancelada.", "Informação"},
    {1, "1.#.##.###.", "Esta conta não pode ser excluída!", "Atenção"},
    {5, "1.2.03.005.", "Esta operação não pode ser concluída,\rhá movimentações para a conta selecionada.", "Informação"},
    {3, "1.2.03.###.", superiores, "Informação"},
    {2, "1.2.##.###.", superiores, "Informação"},
    {6, "1.2.03.006.", superiores, "Informação"},  // the same code in branch 02
    {4, "1.2.03.004.", "", ""},
  };
  TPlanoContasBO bo(conexao());
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    const TRecusaExclusao r = bo.FMotivoNaoExcluir(c.redu, QString::fromLatin1(c.codigo));
    EXPECT_EQ(r.mensagem, QString::fromUtf8(c.mensagem));
    EXPECT_EQ(r.titulo, QString::fromUtf8(c.titulo));
  }
  // The deletion goes by the account the user saw: changed meanwhile, nothing is deleted.
  EXPECT_EQ(bo.FExcluiConta(4, QStringLiteral("1.2.03.009.")).mensagem,
            "Esta conta foi alterada ou excluída por outro usuário. Nenhuma conta foi excluída.");
  // The reduced code and the account code must both match the stored row. The call above with the
  // same 4 but another code deleted nothing; this one deletes and returns an empty refusal.
  EXPECT_TRUE(bo.FExcluiConta(4, QStringLiteral("1.2.03.004.")).vazia());
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CONTACT WHERE CONTAANAL = '1.2.03.004.'"), 0);
  EXPECT_FALSE(bo.FExcluiConta(6, QStringLiteral("1.2.03.006.")).vazia());
  // The refused deletion must leave both rows of the code, the one in branch 01 and the one in
  // branch 02.
  EXPECT_EQ(lista("SELECT CODEMPRESA || ':' || CONTAREDU AS C FROM CONTACT WHERE CONTAANAL = '1.2.03.006.' "
                  "ORDER BY CONTAREDU"),
            "01:6,02:16");
  // Branch 02's chart is guarded on its own.
  TPlanoContasBO outra(conexao(), QStringLiteral("02"));
  EXPECT_EQ(outra.FMotivoNaoExcluir(13, QStringLiteral("1.2.03.###.")).mensagem, superiores);
  EXPECT_EQ(outra.FMotivoNaoExcluir(16, QStringLiteral("1.2.03.006.")).mensagem, superiores);
}

} // namespace

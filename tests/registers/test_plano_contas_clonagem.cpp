// Copy of accounts between branches, on a real database: numbering, skipped
// codes, the refusals that leave every branch untouched, and the window.
#include "UApoioCadastrosSimples.h"
#include "UGestosUsuario.h"
#include "UCliqueUsuario.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UExecutorModal.h"
#include "registers/URegistroJanelasCadastros.h"
#include <QPointer>
#include <functional>
#include <vector>
#include "core/contabil/UContaContabil.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "registers/planocontas/UCadCtCtb.h"
#include "registers/planocontas/UClonaCtasContabeis.h"
#include "registers/planocontas/UClonagemContasBO.h"
#include "registers/planocontas/UPlanoContasBO.h"
#include <QCheckBox>
#include <QTableWidget>

namespace {

// Fixture for the copy tests. Branch 01 holds accounts with reduced codes 1 to 5, and branches 02
// and 03 start without accounts, so the first copied account gets 6 unless a test adds a higher
// code.
class PcTesteClonagem : public TesteJanelaCadastro {
protected:
  void SetUp() override
  {
    TesteJanelaCadastro::SetUp();
    // Has to be set before the conta calls below, which read this global to work out ANALSINT.
    MascaraCtbAtual = QStringLiteral("#.#.##.###.");
    ContasFilialAtiva = true;
    EmpresaAtual = QStringLiteral("01");
    filial("01", "FILIAL UM", "#.#.##.###.");
    filial("02", "FILIAL DOIS", "#.#.##.###.");
    filial("03", "FILIAL TRES", "#.#.##.###.");
    // The source chart, in structured-code order = reduced-code order.
    const char* codigos[] = {"1.#.##.###.", "1.2.##.###.", "1.2.03.###.", "1.2.03.004.", "1.2.03.005."};
    // Reduced codes run from 1 to 5 in the order of the array, so {4} in a test means 1.2.03.004.
    // and {3} means its parent 1.2.03.###.
    for (int i = 0; i < 5; ++i) conta(i + 1, "01", codigos[i]);
  }
  // Because of the matching clause, a second call with the same code updates that branch instead
  // of adding another.
  void filial(const char* codigo, const char* nome, const char* mascara, const char* ativa = "S")
  {
    executar(QStringLiteral("update or insert into FILIAIS (CODEMPRESA, NOMEEMPRESA, MASCARACTB, FILIALATIVA) "
                            "values ('%1', '%2', '%3', '%4') matching (CODEMPRESA)")
               .arg(QString::fromLatin1(codigo), QString::fromLatin1(nome), QString::fromLatin1(mascara),
                    QString::fromLatin1(ativa)));
  }
  // The arg calls fill the lowest markers still open, so their order matters: first the reduced
  // code (%1, twice), then the three texts (%2 to %4), last the level (%5). For conta(4, "01",
  // "1.2.03.004.") the row is described as CONTA 1.2.03.004., is identified as ID4 and has level
  // 4.
  void conta(int redu, const char* empresa, const char* codigo)
  {
    const QString c = QString::fromLatin1(codigo);
    executar(QStringLiteral("INSERT INTO CONTACT (CONTAREDU, CODEMPRESA, CONTAANAL, DESCRICAO, NATLANCAMENTOS, NATSALDO, "
                            "ANALSINT, GRAU, CONTAREF, IDENTIFICADORCONTACONTABIL, GRUPOCONTA) "
                            "VALUES (%1, '%2', '%3', 'CONTA %3', 'C', 'D', '%4', %5, '1.01', 'ID%1', 3)")
               .arg(redu)
               .arg(QString::fromLatin1(empresa), c, FAnalSintConta(c, MascaraCtbAtual))
               .arg(FGrauContaCt(c)));
  }
  // Gives a branch's chart as one text, such as "20=1.#.##.###.,21=1.2.##.###.", so numbering and
  // content are compared together. A branch without accounts gives an empty text.
  QString contas(const char* empresa)
  {
    return lista(QStringLiteral("SELECT CONTAREDU || '=' || TRIM(CONTAANAL) AS C FROM CONTACT WHERE CODEMPRESA = '%1' "
                                "ORDER BY CONTAREDU")
                   .arg(QString::fromLatin1(empresa)));
  }
};

// The source branch is also passed as a destination and is passed over: five accounts for two
// branches make 10, not 15.
TEST_F(PcTesteClonagem, CincoContasParaDuasFiliaisNumeradasEmSequencia)
{
  conta(40, "03", "9.#.##.###.");  // the highest reduced code lives elsewhere
  TClonagemContasBO bo;
  EXPECT_EQ(bo.FClonaContas(QStringLiteral("01"), {1, 2, 3, 4, 5}, {QStringLiteral("01"), QStringLiteral("02"),
                                                                    QStringLiteral("03")}),
            10);
  // Numbering starts one above the highest code of all branches (40, in branch 03) and runs on
  // from one destination to the next: 41 to 45 for branch 02, then 46 to 50 for branch 03.
  EXPECT_EQ(contas("02"), "41=1.#.##.###.,42=1.2.##.###.,43=1.2.03.###.,44=1.2.03.004.,45=1.2.03.005.");
  EXPECT_EQ(contas("03"), "40=9.#.##.###.,46=1.#.##.###.,47=1.2.##.###.,48=1.2.03.###.,49=1.2.03.004.,50=1.2.03.005.");
  // What is copied and what starts empty.
  EXPECT_EQ(lista("SELECT DESCRICAO || '|' || NATLANCAMENTOS || NATSALDO || ANALSINT || GRAU || '|' || CONTAREF || '|' || "
                  "COALESCE(IDENTIFICADORCONTACONTABIL, '') || '|' || GRUPOCONTA || PATRIMONIOLIQUIDO AS C "
                  "FROM CONTACT WHERE CONTAREDU = 44"),
            "CONTA 1.2.03.004.|CDA4|1.01||00");
  // The source chart must come out as it was seeded, since the copy only adds rows to the
  // destinations.
  EXPECT_EQ(contas("01"), "1=1.#.##.###.,2=1.2.##.###.,3=1.2.03.###.,4=1.2.03.004.,5=1.2.03.005.");
}

TEST_F(PcTesteClonagem, ContasQueODestinoJaTemSaoPuladas)
{
  conta(20, "02", "1.#.##.###.");
  conta(21, "02", "1.2.##.###.");
  TClonagemContasBO bo;
  // Two of the three selected codes are already in branch 02, so the result counts one account. It
  // gets 22, right after the highest code 21: skipped accounts use up no number.
  EXPECT_EQ(bo.FClonaContas(QStringLiteral("01"), {1, 2, 3}, {QStringLiteral("02")}), 1);
  EXPECT_EQ(contas("02"), "20=1.#.##.###.,21=1.2.##.###.,22=1.2.03.###.");
  // Everything already there: success, nothing written.
  EXPECT_EQ(bo.FClonaContas(QStringLiteral("01"), {1, 2, 3}, {QStringLiteral("02")}), 0);
  // Five source accounts, two put in by hand and one copied make 8; the second call added none.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CONTACT"), 8);
}

TEST_F(PcTesteClonagem, PaiMarcadoDepoisDoFilhoAindaServe)
{
  TClonagemContasBO bo;
  // The parent check looks at the whole selection, not at what has been inserted so far. Numbers
  // follow the order of selection, so account 4 becomes 6 and account 1, chosen last, becomes 9.
  EXPECT_EQ(bo.FClonaContas(QStringLiteral("01"), {4, 3, 2, 1}, {QStringLiteral("02")}), 4);
  EXPECT_EQ(contas("02"), "6=1.2.03.004.,7=1.2.03.###.,8=1.2.##.###.,9=1.#.##.###.");
}

TEST_F(PcTesteClonagem, RecusasNaoGravamNadaEmNenhumaFilial)
{
  filial("04", "FILIAL QUATRO", "#.##.###.");
  filial("05", "FILIAL CINCO", "");
  // Branch 03 gets the three upper levels so that account 4 would fit there. Together with the
  // five of branch 01 this makes the 8 accounts that the count in the loop expects after each
  // refusal.
  conta(30, "03", "1.#.##.###.");
  conta(31, "03", "1.2.##.###.");
  conta(32, "03", "1.2.03.###.");
  // In the cases with two destinations the branch that could take the account comes first. A copy
  // that wrote branch by branch while still checking would leave a row there and change the count.
  // The case {1, 77} does the same for accounts: 1 is valid, but 77 does not exist and stops both.
  struct Caso {
    QList<int> contas;
    QStringList destinos;
    const char* mensagem;
  } casos[] = {
    // Branch 03 would take account 4 (it has its parents); branch 02 lacks 1.2.03.###.
    {{4}, {QStringLiteral("03"), QStringLiteral("02")},
     "A conta 1.2.03.004. não pode ser clonada para a filial 02: a conta de nível superior 1.2.03.###. não existe "
     "nessa filial nem foi selecionada. Nenhuma conta foi clonada."},
    {{1}, {QStringLiteral("02"), QStringLiteral("04")},
     "A conta 1.#.##.###. não segue a máscara contábil da filial 04 (\"#.##.###.\"). Nenhuma conta foi clonada."},
    {{1}, {QStringLiteral("05")},
     "A conta 1.#.##.###. não segue a máscara contábil da filial 05 (\"\"). Nenhuma conta foi clonada."},
    {{1, 77}, {QStringLiteral("02")},
     "A conta reduzida 77 não pertence mais à filial de origem 01: outro usuário a alterou ou excluiu. Nenhuma conta "
     "foi clonada."},
  };
  TClonagemContasBO bo;
  for (const Caso& c : casos) {
    // The expected texts hold accented letters, hence fromUtf8; each message names the account and
    // the branch that caused the refusal.
    EXPECT_EQ(mensagemDe([&] { bo.FClonaContas(QStringLiteral("01"), c.contas, c.destinos); }), QString::fromUtf8(c.mensagem));
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM CONTACT"), 8);
  }
  // A reduced code taken between the reading of the highest and the insert:
  // the database refuses it and the whole copy goes back.
  executar("CREATE TRIGGER PC_TOMA_CODIGO FOR CONTACT BEFORE INSERT AS BEGIN "
           "IF (NEW.CODEMPRESA = '02' AND NEW.CONTAANAL = '1.2.##.###.') THEN NEW.CONTAREDU = 1; END");
  // Account 1 goes in first as 6. The trigger then turns the row of account 2 into reduced code 1,
  // which branch 01 already holds, so the failure comes after a successful insert.
  const QString erro = mensagemDe([&] { bo.FClonaContas(QStringLiteral("01"), {1, 2}, {QStringLiteral("02")}); });
  // Only the two ends of the message are compared, which keeps the test independent of the text
  // between them.
  EXPECT_TRUE(erro.startsWith("Ocorreu um erro ao tentar inserir os dados da TContactDao.\nMotivo: ")) << erro.toStdString();
  EXPECT_TRUE(erro.endsWith("\nException")) << erro.toStdString();
  // An empty chart shows that the row already inserted for account 1 was undone too.
  EXPECT_EQ(contas("02"), "");
}

// Adds nothing to the seeded data; it gives the window tests a suite name of their own, so they
// can be run apart from those of the business object.
class PcTesteJanelaClonagem : public PcTesteClonagem {};

TEST_F(PcTesteJanelaClonagem, OrigemDestinosEOk)
{
  auto* j = abre<TfrmClonaCtasContabeis>([] { return new TfrmClonaCtasContabeis(); });
  auto* contasGrade = filho<QTableWidget>(j, "grdCtasContabeis");
  auto* filiais = filho<QTableWidget>(j, "grdFiliais");
  auto* todasFiliais = filho<QCheckBox>(j, "chkTodasFiliaisDestino");
  // The list shows the source branch as well; it is refused when the user tries to mark it, not
  // left out.
  EXPECT_EQ(filiais->rowCount(), 3);
  EXPECT_TRUE(todasFiliais->isEnabled());

  // Typing 1 and Enter gives 01 and lists its chart.
  ed("edtCodEmpresa")->setFocus();
  // digita takes no target, so the field must have the focus before the text is sent.
  digita(QStringLiteral("1"));
  enter(ed("edtCodEmpresa"));
  EXPECT_EQ(ed("edtCodEmpresa")->text(), "01");
  // Must be an ASSERT: the next line dereferences an item that would be null in an empty grid.
  ASSERT_EQ(contasGrade->rowCount(), 5);
  EXPECT_EQ(contasGrade->item(0, 1)->text(), "1.#.##.###.");

  // Ok checks the accounts before the destinations. With nothing marked the user hears about
  // accounts first, and about branches once the accounts are marked.
  bt("btnOK")->click();
  EXPECT_EQ(ultimaMensagem(), "Selecione alguma conta para ser clonada.");
  filho<QCheckBox>(j, "chkTodasContas")->click();
  bt("btnOK")->click();
  EXPECT_EQ(ultimaMensagem(), "Selecione alguma filial de destino.");

  // The source itself is never a destination.
  EXPECT_TRUE(teste::duploClique(filiais, 0, 1));
  EXPECT_EQ(ultimaMensagem(), "Filial de destino não pode ser a mesma de origem.");
  // With 01 as the source, "Todas" marks rows 1 and 2 and leaves row 0 unmarked.
  todasFiliais->click();
  EXPECT_EQ(filiais->item(0, 0)->checkState(), Qt::Unchecked);
  EXPECT_EQ(filiais->item(1, 0)->checkState(), Qt::Checked);
  EXPECT_EQ(filiais->item(2, 0)->checkState(), Qt::Checked);
  EXPECT_TRUE(filho<QWidget>(j, "lblNota")->isVisible());
  // Unmarking one destination unchecks "Todas"; marking it again checks it.
  EXPECT_TRUE(teste::duploClique(filiais, 2, 1));
  EXPECT_FALSE(todasFiliais->isChecked());
  EXPECT_TRUE(teste::duploClique(filiais, 2, 1));
  EXPECT_TRUE(todasFiliais->isChecked());

  bt("btnOK")->click();
  EXPECT_EQ(ultimaMensagem(), "Contas clonadas com sucesso.");
  // The highest code so far is 5, so branch 02 receives 6 to 10.
  EXPECT_EQ(contas("02"), "6=1.#.##.###.,7=1.2.##.###.,8=1.2.03.###.,9=1.2.03.004.,10=1.2.03.005.");
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CONTACT WHERE CODEMPRESA = '03'"), 5);
  // After a successful copy the window goes back to its empty state: no source, no listed
  // accounts, no marked destination.
  EXPECT_EQ(ed("edtCodEmpresa")->text(), "");
  EXPECT_EQ(contasGrade->rowCount(), 0);
  EXPECT_EQ(filiais->item(1, 0)->checkState(), Qt::Unchecked);

  // An unknown source is refused and cleared.
  ed("edtCodEmpresa")->setFocus();
  // Only branches 01 to 03 were seeded, so 9 matches none of them.
  digita(QStringLiteral("9"));
  enter(ed("edtCodEmpresa"));
  EXPECT_EQ(ultimaMensagem(), "Filial não encontrada.");
  EXPECT_EQ(ed("edtCodEmpresa")->text(), "");
}

TEST_F(PcTesteJanelaClonagem, BotaoDoCadastroSoComPlanoPorFilialEMaisDeUmaFilial)
{
  // The button needs both conditions: a chart per branch and more than one active branch. The last
  // case switches off branches 02 and 03 in the database and nothing switches them on again, so a
  // case that needs several branches has to stand before it.
  struct Caso {
    bool porFilial;
    const char* inativas;
    bool visivel;
  } casos[] = {{true, "", true}, {false, "", false}, {true, "'02', '03'", false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.inativas);
    // Set before the window is built, so that the window opens under the condition of this case.
    ContasFilialAtiva = c.porFilial;
    // An empty text means no change; otherwise it is a ready list of quoted codes that goes into
    // the IN clause as it stands.
    if (*c.inativas) executar(QStringLiteral("UPDATE FILIAIS SET FILIALATIVA = 'N' WHERE CODEMPRESA IN (%1)").arg(c.inativas));
    auto* j = abre<TCadCtCtb>([] { return new TCadCtCtb(); });
    QWidget* botao = filho<QWidget>(j, "btnClonar");
    EXPECT_EQ(botao->isVisible(), c.visivel);
    EXPECT_EQ(botao->isEnabled(), c.visivel);
    if (c.visivel) {
      // The button follows the mode as well: an inclusion disables it, and cancelling enables it
      // again.
      bt("BtInc")->click();
      EXPECT_FALSE(botao->isEnabled());
      bt("BtCancelar")->click();
      EXPECT_TRUE(botao->isEnabled());
    }
    delete j;
  }
}

} // namespace

namespace {

// The copy opened from its button in the chart register and driven by the
// user from step to step: the source, both lists, their "Todas" boxes and the
// note after each step; Esc empties the source, and Esc again closes.
TEST_F(PcTesteJanelaClonagem, EstadosPeloUsuarioAPartirDoCadastro)
{
  // Registration has to come first, since the next line creates the window by its key in the
  // catalogue.
  PRegistraJanelasCadastros();
  abre<QWidget>([] { return TCatalogoJanelas::criar(QStringLiteral("CadCtCtb"), nullptr); });
  ASSERT_TRUE(bt("btnClonar")->isVisible());
  // The checks sit inside the executor; without this flag the test would also pass if the dialog
  // never opened and none of them ran.
  bool mostrada = false;
  // Stands in for the modal run of the dialog: the whole scenario takes place in here while the
  // click on btnClonar, further down, has not yet returned.
  TExecutorModal::setExecutor([&](QDialog* d) {
    mostrada = true;
    // The helpers ed and bt work on the window in janela, so it points to the dialog during the
    // scenario and is given back to the register at the end. The QPointer turns null should the
    // register be destroyed meanwhile.
    const QPointer<QWidget> cadastro = janela;
    janela = d;
    d->show();
    d->activateWindow();
    processa();
    auto* contasGrade = filho<QTableWidget>(d, "grdCtasContabeis");
    auto* filiais = filho<QTableWidget>(d, "grdFiliais");
    auto* todasContas = filho<QCheckBox>(d, "chkTodasContas");
    auto* todasFiliais = filho<QCheckBox>(d, "chkTodasFiliaisDestino");
    auto* nota = filho<QWidget>(d, "lblNota");
    // Takes the first two characters of the text in column 1 as the branch code, so marked rows 1
    // and 2 give "02,03".
    const auto marcadas = [filiais] {
      QStringList r;
      for (int l = 0; l < filiais->rowCount(); ++l)
        if (filiais->item(l, 0)->checkState() == Qt::Checked) r << filiais->item(l, 1)->text().left(2);
      return r.join(u',');
    };
    // One user action and the full state expected after it. Steps build on each other, so moving
    // or removing one changes what the later ones start from.
    struct Passo {
      const char* nome;
      std::function<void()> acao;
      const char* origem;
      int contas;
      bool todasContasMarcada, todasFiliaisMarcada, notaVisivel;
      const char* destinos;
      const char* mensagem;  // the last box shown; empty: none new
    };
    // The note shows only while all destinations are marked. In "Todas desmarcada" the box starts
    // unchecked with 02 marked: the first click marks both branches and the second clears them,
    // hence two clicks.
    const std::vector<Passo> passos = {
      {"aberta", [] {}, "", 0, false, false, false, "", ""},
      {"origem 1 com Enter", [&] { digita(QStringLiteral("1")); tecla(Qt::Key_Return); }, "01", 5, false, false,
       false, "", ""},
      {"Todas as contas", [&] { teste::clica(todasContas); }, "01", 5, true, false, false, "", ""},
      {"uma conta desmarcada", [&] { teste::duploClique(contasGrade, 1, 1); }, "01", 5, false, false, false, "", ""},
      {"a conta de novo", [&] { teste::duploClique(contasGrade, 1, 1); }, "01", 5, true, false, false, "", ""},
      {"Todas as filiais", [&] { teste::clica(todasFiliais); }, "01", 5, true, true, true, "02,03", ""},
      {"filial 03 desmarcada", [&] { teste::duploClique(filiais, 2, 1); }, "01", 5, true, false, false, "02", ""},
      {"a filial de origem", [&] { teste::duploClique(filiais, 0, 1); }, "01", 5, true, false, false, "02",
       "Filial de destino não pode ser a mesma de origem."},
      {"Todas desmarcada", [&] { teste::clica(todasFiliais); teste::clica(todasFiliais); }, "01", 5, true, false,
       false, "", ""},
      {"Esc esvazia a origem", [&] { ed("edtCodEmpresa")->setFocus(); tecla(Qt::Key_Escape); }, "", 0, false, false,
       false, "", ""},
    };
    for (const Passo& p : passos) {
      SCOPED_TRACE(p.nome);
      // Drops messages left from earlier steps, so the call after the action returns just those
      // that this step caused.
      novasMensagens();
      p.acao();
      processa();
      EXPECT_EQ(ed("edtCodEmpresa")->text(), QString::fromLatin1(p.origem));
      EXPECT_EQ(contasGrade->rowCount(), p.contas);
      EXPECT_EQ(todasContas->isChecked(), p.todasContasMarcada);
      EXPECT_TRUE(todasFiliais->isEnabled());
      EXPECT_EQ(todasFiliais->isChecked(), p.todasFiliaisMarcada);
      EXPECT_EQ(nota->isVisible(), p.notaVisivel);
      EXPECT_EQ(marcadas(), QString::fromLatin1(p.destinos));
      const QStringList novas = novasMensagens();
      EXPECT_EQ(novas.isEmpty() ? QString() : novas.last(), QString::fromUtf8(p.mensagem));
    }
    // The last step left the source empty, so this Esc closes the dialog instead of clearing the
    // field.
    tecla(Qt::Key_Escape);
    processa();
    EXPECT_FALSE(d->isVisible());
    janela = cadastro;
    return d->result();
  });
  // Returns only after the executor above has played all steps and handed back the dialog's
  // result.
  teste::clica(bt("btnClonar"));
  EXPECT_TRUE(mostrada);
}

} // namespace

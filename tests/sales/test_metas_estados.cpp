// The goal windows opened as their users open them ("Metas" of the
// salesperson register, "Incluir Meta" of the commission window), walked
// through their modes by keys, clicks and typing; after each step the
// enabled and visible controls, the status and the focus are those of the
// window's own rules.
#include "UCadVendeTeste.h"
#include "UCliqueUsuario.h"
#include "UGestosUsuario.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UNumEdit.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "sales/URegistroJanelasSales.h"
#include "sales/metas/UFCadComMeta.h"
#include "sales/metas/UFCadMeta.h"
#include "sales/metas/UFrmCadMetaVend.h"
#include <QApplication>
#include <QTest>
#include <QPointer>
#include <QStatusBar>
#include <QTableWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Drives three goal windows through tables of steps like this one, each row being an action and
// what the window must look like after it. The fixture's percorre runs the rows in order on one
// open window, so a row starts from the state the row before left. Two of the windows are modal
// and are walked inside the modal executor, while the click on "Metas" is still running; the
// monthly one is not and is walked after the click. Fields left out of a row stay empty, which
// turns off the focus and value checks but not that of the status.
struct TPassoMeta {
  const char* passo;
  std::function<void()> faz;
  // Must follow the order of the list of watched names, because the two lists are compared as they
  // stand. An empty list is what a step that closes the window expects.
  QStringList ativos;  // enabled and visible, among the controls watched
  QString status;
  QString foco;        // object name of the focused widget; empty: not looked at
  QString conferido;   // a value the step leaves, read by `le`; empty: not looked at
};

class MetasPorModo : public CadastroVendedor {
protected:
  // Stores goals 1, 2 and 3 worth 1000, 2000 and 3000, so a value read from the window tells which
  // goal it shows. RazaoEmpresa is global and decides which window "Metas" opens, so it is emptied
  // here for the tests that need the commission window.
  void SetUp() override
  {
    CadastroVendedor::SetUp();
    PRegistraJanelasSales();
    insereVend("0001", "ANA");
    for (int i = 1; i <= 3; ++i)
      executar(QStringLiteral("insert into META (CODMETA, VALORMAX) values (%1, %2)").arg(i).arg(i * 1000));
    RazaoEmpresa.clear();
  }
  void TearDown() override
  {
    // The executors installed by the tests capture local variables of the test by reference, so
    // one left in place would refer to variables that no longer exist.
    TExecutorModal::setExecutor(nullptr);
    RazaoEmpresa.clear();
    CadastroVendedor::TearDown();
  }
  // The salesperson register showing salesperson 0001, its "Metas" pressed.
  void pressionaMetas()
  {
    abreVende();
    prompt("BtCons", "1");
    // For a modal window the executor runs inside this click, so the whole walk is over when the
    // click returns. An assertion failing here leaves just this helper, not the test that called
    // it; the tests therefore check afterwards that the walk took place or that the window exists.
    ASSERT_TRUE(teste::clica(bt("BtMetas")));
    processa();
  }
  // The executor stands in for the dialog's own modal loop, so the dialog has to be shown and made
  // active by hand. Without an active window there would be no focused widget for teclaNa to send
  // keys to.
  static void mostraModal(QDialog* d)
  {
    d->show();
    d->activateWindow();
    QApplication::setActiveWindow(d);
    processa();
  }
  // Sends the key where a keyboard would, to the focused widget, and to `w` just when nothing has
  // the focus. A step that needs a given field to get the key must therefore have the focus there
  // first.
  void teclaNa(QWidget* w, int codigo, const QString& texto = {})
  {
    QWidget* alvo = QApplication::focusWidget();
    teclaEm(alvo ? alvo : w, codigo, texto);
    processa();
  }
  // Keeps the order of `nomes`. A control that is not found is left out just like a disabled or
  // hidden one, so a misspelt name shows up only in a step that expects it. Both tests take the
  // parents into account: a control on a hidden page counts as not visible.
  static QStringList ativos(QWidget* w, const QStringList& nomes)
  {
    QStringList r;
    for (const QString& n : nomes) {
      auto* c = w->findChild<QWidget*>(n);
      if (c && c->isEnabled() && c->isVisible()) r << n;
    }
    return r;
  }
  // Runs the steps one after another and compares the window after each. `le` is called just for
  // steps that give a value, and while the window is still open.
  void percorre(QWidget* janelaPercorrida, const QStringList& vigiados, const QList<TPassoMeta>& passos,
                const std::function<QString()>& le)
  {
    // A guarded pointer, because a step may close the window and closing may destroy it; it then
    // reads as null instead of pointing to freed memory.
    const QPointer<QWidget> w = janelaPercorrida;
    for (const TPassoMeta& p : passos) {
      SCOPED_TRACE(p.passo);
      p.faz();
      // Lets events queued by the step, such as focus changes and repaints, be handled before
      // anything is compared.
      processa();
      // A closed window ends the walk, so a closing step has to be the last of its table: rows
      // after it would not run. Its status and focus are not compared.
      if (!w || !w->isVisible()) {
        EXPECT_TRUE(p.ativos.isEmpty()) << "the window closed";
        return;
      }
      EXPECT_EQ(ativos(w, vigiados), p.ativos);
      auto* barra = w->findChild<QStatusBar*>();
      // A window without a status bar skips this check, whatever status its steps give.
      if (barra) EXPECT_EQ(barra->currentMessage(), p.status);
      if (!p.foco.isEmpty())
        EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), p.foco);
      if (!p.conferido.isEmpty()) EXPECT_EQ(le(), p.conferido);
    }
  }
};

// "Cadastro de Metas", from "Incluir Meta" of an inclusion in the commission window.
TEST_F(MetasPorModo, CadastroDeMetasPeloUsuario)
{
  // Set at the end of the executor's walk. Without it the test could pass with the window never
  // opened, since the expectations on it are all inside the executor.
  bool percorrida = false;
  // Called twice, one call inside the other: first for the commission window, whose "Incluir Meta"
  // click opens the goal window and so calls the executor again before returning. Any other dialog
  // is rejected at once, so that it cannot hold the test.
  TExecutorModal::setExecutor([&](QDialog* d) {
    mostraModal(d);
    if (auto* c = qobject_cast<TFCadComMeta*>(d)) {
      // "Incluir Meta" can be used just while a commission is being edited, so an inclusion is
      // started first.
      teclaNa(c, Qt::Key_F2);
      EXPECT_TRUE(teste::clica(c, QStringLiteral("BtIncluirMeta")));
      return int(QDialog::Rejected);
    }
    auto* w = qobject_cast<TFCadMeta*>(d);
    if (!w) return int(QDialog::Rejected);
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Cadastro de Metas"));
    const QStringList vigiados = {"BtIncluir", "BtAlterar",  "BtExcluir", "BtConsultar", "BtPesquisar", "BtAnterior",
                                  "BtProximo", "BtOk",       "BtCancelar", "CodMeta",    "ValorMax",    "GradePesquisa"};
    const QStringList repouso = {"BtIncluir", "BtAlterar", "BtExcluir", "BtConsultar", "BtPesquisar", "BtAnterior",
                                 "BtProximo"};
    // Makes a step out of a key. `k` is captured by value because the step runs long after this
    // factory has returned; what is captured by reference lives until the walk ends.
    const auto tecla = [&](int k) { return [&, k] { teclaNa(w, k); }; };
    // Enter goes to the focused widget, not to the code field by name, so this step belongs where
    // the focus is already on the code. Enter is what makes the window look the code up; setting
    // the text alone does not leave the field.
    const auto digitaESai = [&](const char* codigo) {
      return [&, codigo] {
        w->codigo()->setText(QString::fromLatin1(codigo));
        teclaNa(w, Qt::Key_Return);
      };
    };
    const auto clica = [&](const char* nome) { return [&, nome] { teste::clica(w, QString::fromLatin1(nome)); }; };
    // Code and value joined by a bar: goal 2 reads "2|2000" and an emptied window "|0".
    const auto le = [&] { return w->codigo()->text() + u'|' + QString::number(w->valor()->Value()); };
    // The answer to the deletion question has to be ready beforehand, because the question comes
    // up in the middle of the Enter of a step.
    mensagens->responder(false);
    // With goals 1 to 3 stored, the inclusion proposes 4 with value 0, and Esc empties both
    // fields. F3 depends on what came before: with a goal chosen in the grid it goes straight to
    // the value, while after a cancellation, which drops that choice, it asks for the code again.
    percorre(w, vigiados,
             {
               {"aberta: the first goal shown", [] {}, repouso, "", "", "1|1000"},
               {"F2", tecla(Qt::Key_F2), {"BtOk", "BtCancelar", "ValorMax"}, "Inclusão", "ValorMax", "4|0"},
               {"Esc cancels", tecla(Qt::Key_Escape), repouso, "", "", "|0"},
               {"F3 asks for the code", tecla(Qt::Key_F3), {"BtOk", "BtCancelar", "CodMeta"}, "Alteração", "CodMeta"},
               {"code 2 and Enter", digitaESai("2"), {"BtOk", "BtCancelar", "ValorMax"}, "Alteração", "ValorMax",
                "2|2000"},
               {"Esc", tecla(Qt::Key_Escape), repouso, ""},
               {"F4", tecla(Qt::Key_F4), {"BtOk", "BtCancelar", "CodMeta"}, "Exclusão", "CodMeta"},
               {"code 3, Enter, deletion refused", digitaESai("3"), {"BtOk", "BtCancelar", "CodMeta"}, "Exclusão", "",
                "3|3000"},
               {"Cancelar", clica("BtCancelar"), repouso, ""},
               {"F5", tecla(Qt::Key_F5), {"BtAlterar", "BtExcluir", "BtCancelar", "CodMeta"}, "Consulta", "CodMeta"},
               {"code 9 unknown", digitaESai("9"), {"BtAlterar", "BtExcluir", "BtCancelar", "CodMeta"}, "Consulta",
                "CodMeta", "|0"},
               {"code 3 found", digitaESai("3"), {"BtAlterar", "BtExcluir", "BtCancelar"}, "Consulta", "", "3|3000"},
               {"Cancelar", clica("BtCancelar"), repouso, ""},
               {"F8 shows the grid", tecla(Qt::Key_F8), repouso + QStringList{"GradePesquisa"}, "", "GradePesquisa"},
               {"Esc hides it", tecla(Qt::Key_Escape), repouso, ""},
               {"F3 after Esc asks for the code", tecla(Qt::Key_F3), {"BtOk", "BtCancelar", "CodMeta"}, "Alteração",
                "CodMeta"},
               {"Cancelar", clica("BtCancelar"), repouso, ""},
               {"F8", tecla(Qt::Key_F8), repouso + QStringList{"GradePesquisa"}, "", "GradePesquisa"},
               {"third goal chosen", [&] { teste::duploClique(w->grade(), 2); }, repouso, "", "", "3|3000"},
               {"F3 goes to the value", tecla(Qt::Key_F3), {"BtOk", "BtCancelar", "ValorMax"}, "Alteração",
                "ValorMax", "3|3000"},
               {"Cancelar", clica("BtCancelar"), repouso, ""},
               {"F3 asks for the code again", tecla(Qt::Key_F3), {"BtOk", "BtCancelar", "CodMeta"}, "Alteração",
                "CodMeta"},
               {"Esc", tecla(Qt::Key_Escape), repouso, ""},
               {"F8, third goal chosen, Esc", [&] {
                  // The Esc of the step before dropped the chosen goal, so it is chosen again; row
                  // 2 counts from 0 and is goal 3. The moves that follow need this start: Próximo
                  // stays on 3 once and then wraps to 1, Anterior stays on 1 once, then wraps to 3
                  // and goes on to 2.
                  teclaNa(w, Qt::Key_F8);
                  teste::duploClique(w->grade(), 2);
                }, repouso, "", "", "3|3000"},
               {"Próximo at the last reaches the end", clica("BtProximo"), repouso, "", "", "3|3000"},
               {"Próximo again goes to the first", clica("BtProximo"), repouso, "", "", "1|1000"},
               {"Anterior at the first reaches the start", clica("BtAnterior"), repouso, "", "", "1|1000"},
               {"Anterior again goes to the last", clica("BtAnterior"), repouso, "", "", "3|3000"},
               {"Anterior", clica("BtAnterior"), repouso, "", "", "2|2000"},
               {"Esc at rest closes", tecla(Qt::Key_Escape), {}, ""},
             },
             le);
    // Checked apart from the walk, since a window still open with no watched control usable would
    // also match the empty list of the last step.
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->result(), int(QDialog::Rejected));
    percorrida = true;
    return w->result();
  });
  pressionaMetas();
  EXPECT_TRUE(percorrida);
  // The exact list also shows that reaching either end of the goals and wrapping round brings no
  // message.
  EXPECT_EQ(novasMensagens(),
            (QStringList{QString::fromUtf8("Confirma exclusão desta meta?"), QString::fromUtf8("Código não cadastrado.")}));
  // Neither the cancelled inclusion of goal 4 nor the refused deletion of goal 3 changed the
  // table.
  EXPECT_EQ(contagem("select count(*) from META"), 3);
}

// "Cadastro de Comissão por Meta", from "Metas" of the salesperson register.
TEST_F(MetasPorModo, ComissaoPorMetaPeloUsuario)
{
  // Commission 1 is for March 2024, not the default, with two goals; commission 2 has no month, is
  // the default and has one goal. They differ in month, box and number of rows, so the value read
  // tells them apart: "03/2024|N|2" against "/|S|1".
  for (const char* sql : {"insert into METAVENDEDOR (CODIGOCOMISSAO, CODVENDEDOR, DATAVALIDADE, PADRAO) values "
                          "(1, '0001', '2024-03-01', 0)",
                          "insert into METAVENDEDOR (CODIGOCOMISSAO, CODVENDEDOR, DATAVALIDADE, PADRAO) values "
                          "(2, '0001', null, 1)",
                          "insert into METACOMISSAO (CODIGOCOMISSAO, CODVENDEDOR, CODMETA, COMISSAO) values (1, '0001', 1, 1)",
                          "insert into METACOMISSAO (CODIGOCOMISSAO, CODVENDEDOR, CODMETA, COMISSAO) values (1, '0001', 2, 2)",
                          "insert into METACOMISSAO (CODIGOCOMISSAO, CODVENDEDOR, CODMETA, COMISSAO) values (2, '0001', 3, 3)"})
    executar(sql);
  bool percorrida = false;
  TExecutorModal::setExecutor([&](QDialog* d) {
    auto* w = qobject_cast<TFCadComMeta*>(d);
    if (!w) return int(QDialog::Rejected);
    mostraModal(d);
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Cadastro de Comissão por Meta"));
    EXPECT_EQ(w->rotuloVendedor()->text(), "Vendedor: 0001 - ANA");
    const QStringList vigiados = {"BtIncluir",  "BtAlterar", "BtExcluir", "BtConsultar", "BtPesquisar",
                                  "BtOk",       "BtCancelar", "Validade", "LbValidade",  "ChkPadrao",
                                  "CodMeta",    "ListaMeta",  "BtIncluirMeta", "Comissao", "BtAdicionaMeta",
                                  "GradePesquisa"};
    const QStringList repouso = {"BtIncluir", "BtAlterar", "BtExcluir", "BtConsultar", "BtPesquisar"};
    const QStringList edicao = {"BtOk",     "BtCancelar", "Validade",      "LbValidade", "ChkPadrao",
                                "CodMeta",  "ListaMeta",  "BtIncluirMeta", "Comissao",   "BtAdicionaMeta"};
    // The default box is offered in an inclusion while the month is blank. Once a month is typed
    // the same controls stay usable except the box, hence a copy with that one name taken out.
    QStringList edicaoSemPadrao = edicao;
    edicaoSemPadrao.removeAll("ChkPadrao");
    const auto tecla = [&](int k) { return [&, k] { teclaNa(w, k); }; };
    // Types a month, and leaves the field with Enter when `sai` is true. The two cases are kept
    // apart because the box becomes unusable as soon as the text changes, but is unchecked on
    // leaving: "05/2024|S|0" first, "05/2024|N|0" after Enter. The focus is set first so that
    // Enter reaches this field.
    const auto mes = [&](const char* texto, bool sai) {
      return [&, texto, sai] {
        w->validade()->setFocus();
        w->validade()->setText(QString::fromLatin1(texto));
        if (sai) teclaNa(w, Qt::Key_Return);
      };
    };
    // Month, default box as S or N, and number of goals listed. The month's mask keeps its
    // separator when empty, so a blank month reads "/".
    const auto le = [&] {
      return w->validade()->text() + u'|' + (w->padrao()->isChecked() ? u'S' : u'N') + u'|' +
             QString::number(w->gradeMetas()->rowCount());
    };
    percorre(w, vigiados,
             {
               {"aberta", [] {}, repouso, "", "", "/|S|0"},
               {"F2", tecla(Qt::Key_F2), edicao, "Inclusão", "Validade"},
               {"a month typed leaves the default box only to alterations", mes("05/2024", false), edicaoSemPadrao,
                "Inclusão", "", "05/2024|S|0"},
               {"the month left with Enter unchecks it", mes("05/2024", true), edicaoSemPadrao, "Inclusão", "",
                "05/2024|N|0"},
               {"the month blanked offers the box again", mes("", false), edicao, "Inclusão"},
               {"Esc cancels", tecla(Qt::Key_Escape), repouso, "", "", "/|S|0"},
               {"F3", tecla(Qt::Key_F3), edicao, "Alteração", "Validade"},
               {"March 2024 loaded", mes("03/2024", true), edicao, "Alteração", "", "03/2024|N|2"},
               {"Esc", tecla(Qt::Key_Escape), repouso, "", "", "/|S|0"},
               {"F5", tecla(Qt::Key_F5), {"BtCancelar", "Validade", "LbValidade"}, "Consulta", "Validade"},
               {"a month with no commission", mes("07/2024", true), {"BtCancelar", "Validade", "LbValidade"},
                "Consulta", "Validade", "/|N|0"},
               {"March 2024 shown", mes("03/2024", true), {"BtAlterar", "BtExcluir", "BtCancelar"}, "Consulta", "",
                "03/2024|N|2"},
               {"Esc", tecla(Qt::Key_Escape), repouso, ""},
               {"F8 shows the search page", tecla(Qt::Key_F8), repouso + QStringList{"BtCancelar", "GradePesquisa"},
                "", "GradePesquisa"},
               {"March 2024 chosen", [&] { teste::duploClique(w->gradePesquisa(), 1); },
                repouso + QStringList{"BtCancelar"}, "", "", "03/2024|N|2"},
               {"F4 asks, No keeps it loaded", [&] {
                  // With a commission loaded F4 asks at once, with no code or month to type, so
                  // the answer is set just before the key.
                  mensagens->responder(false);
                  teclaNa(w, Qt::Key_F4);
                }, repouso, "", "", "03/2024|N|2"},
               {"F3 on the loaded commission", tecla(Qt::Key_F3), edicao, "Alteração", "Validade", "03/2024|N|2"},
               {"Esc", tecla(Qt::Key_Escape), repouso, ""},
               {"F8, the default chosen", [&] {
                  teclaNa(w, Qt::Key_F8);
                  // The default commission is on row 0, ahead of March 2024 on row 1. It has no
                  // month and a single goal, hence "/|S|1".
                  teste::duploClique(w->gradePesquisa(), 0);
                }, repouso + QStringList{"BtCancelar"}, "", "", "/|S|1"},
               {"Esc", tecla(Qt::Key_Escape), repouso, ""},
               {"F4 with none loaded asks for the month", tecla(Qt::Key_F4),
                {"BtOk", "BtCancelar", "Validade", "LbValidade"}, "", "Validade"},
               {"Esc", tecla(Qt::Key_Escape), repouso, ""},
               {"Esc at rest closes", tecla(Qt::Key_Escape), {}, ""},
             },
             le);
    EXPECT_FALSE(w->isVisible());
    percorrida = true;
    return w->result();
  });
  pressionaMetas();
  EXPECT_TRUE(percorrida);
  // July 2024 has no commission and gives the first message; F4 on March 2024 gives the second. F4
  // with none loaded puts the cursor on the month and asks nothing.
  EXPECT_EQ(novasMensagens(), (QStringList{QString::fromUtf8("Não existe comissão cadastrada para a validade informada."),
                                           QString::fromUtf8("Confirma a exclusão?")}));
  EXPECT_EQ(contagem("select count(*) from METACOMISSAO"), 3);
}

// "Cadastro de Metas Por Vendedor", from "Metas" of the installation that keeps goals per month.
TEST_F(MetasPorModo, MetasMensaisPeloUsuario)
{
  executar("insert into METAPORVALOR (CODVENDEDOR, MESANO, META, BASE) values ('0001', '01/2024', 10, 100)");
  // Has to be set before "Metas" is pressed, since the choice of window is made then.
  RazaoEmpresa = QStringLiteral("VELT DISTRIBUIDORA SUL");
  pressionaMetas();
  TFrmCadMetaVend* w = nullptr;
  // This window is not modal and comes through no executor, so it is looked for among the
  // top-level windows once the click has returned.
  for (QWidget* t : QApplication::topLevelWidgets())
    if (auto* m = qobject_cast<TFrmCadMetaVend*>(t)) w = m;
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Cadastro de Metas Por Vendedor"));
  EXPECT_EQ(w->codVendedor(), "0001");
  // "Metas" of another salesperson shows the open window as it is.
  insereVend("0002", "BIA");
  // The goals window is in front by now; the register is brought back so that the second
  // salesperson is looked up there as a user would do it.
  mostra(janela);
  prompt("BtCons", "2");
  ASSERT_TRUE(teste::clica(bt("BtMetas")));
  processa();
  int abertas = 0;
  for (QWidget* t : QApplication::topLevelWidgets()) abertas += qobject_cast<TFrmCadMetaVend*>(t) ? 1 : 0;
  EXPECT_EQ(abertas, 1);
  EXPECT_EQ(w->codVendedor(), "0001");
  EXPECT_TRUE(w->isVisible());
  mostra(w);
  QTableWidget* grade = w->grade();
  // BtOk and BtExclusao exclude each other: with no row marked Ok can be used, with one or more
  // marked the deletion takes its place.
  const QStringList vigiados = {"BtInclusao", "BtOk", "BtExclusao", "BtSair", "ChkBase", "EdBase"};
  const QStringList livre = {"BtInclusao", "BtOk", "BtSair", "ChkBase"};
  const QStringList comMarca = {"BtInclusao", "BtExclusao", "BtSair", "ChkBase"};
  // The base box, then the mark and the base of each row. "70|N100,00|N70,00" is a box holding 70
  // over two unmarked rows.
  const auto le = [&] {
    QString r = w->findChild<QLineEdit*>("EdBase")->text();
    for (int l = 0; l < grade->rowCount(); ++l)
      r += u'|' + grade->item(l, TFrmCadMetaVend::colMarcar)->text() + grade->item(l, TFrmCadMetaVend::colBase)->text();
    return r;
  };
  // Space acts on the current cell, and after an inclusion that is in the new row, so in the walk
  // the third row is the one marked.
  const auto espaco = [&] {
    grade->setFocus();
    teclaNa(w, Qt::Key_Space, " ");
  };
  mensagens->responder(false);
  // A new row takes its base from the box while "Base sobre meta" is checked, and 100 when it is
  // not. Unchecking empties the box but leaves the rows already there alone, so the second row
  // keeps 70,00 to the end.
  percorre(w, vigiados,
           {
             {"aberta", [] {}, livre, "", "GradeMetas", "|N100,00"},
             {"Base sobre meta checked", [&] { teste::clica(w, QStringLiteral("ChkBase")); }, livre + QStringList{"EdBase"},
              "", "", "70|N100,00"},
             {"a new row takes 70", [&] { teste::clica(w, QStringLiteral("BtInclusao")); },
              livre + QStringList{"EdBase"}, "", "GradeMetas", "70|N100,00|N70,00"},
             {"unchecked", [&] { teste::clica(w, QStringLiteral("ChkBase")); }, livre, "", "", "|N100,00|N70,00"},
             {"a new row takes 100", [&] { teste::clica(w, QStringLiteral("BtInclusao")); }, livre, "", "",
              "|N100,00|N70,00|N100,00"},
             {"Space marks the row", espaco, comMarca, "", "", "|N100,00|N70,00|S100,00"},
             {"Space again unmarks it", espaco, livre, "", "", "|N100,00|N70,00|N100,00"},
             {"a single click on Marcar marks nothing", [&] { teste::clicaCelula(grade, 1, TFrmCadMetaVend::colMarcar); },
              livre, "", "", "|N100,00|N70,00|N100,00"},
             {"double click on Marcar", [&] { teste::duploClique(grade, 0, TFrmCadMetaVend::colMarcar); }, comMarca, "",
              "", "|S100,00|N70,00|N100,00"},
             {"a letter on Marcar only moves to the month", [&] {
                grade->setFocus();
                // The double click of the step before left the first row current; two Downs reach
                // the third, and Left goes to the mark column. An assertion failing inside a step
                // ends that step alone, and the walk goes on.
                for (int k : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Left}) teclaNa(w, k);
                ASSERT_EQ(grade->currentRow(), 2);
                ASSERT_EQ(grade->currentColumn(), int(TFrmCadMetaVend::colMarcar));
                teclaNa(w, Qt::Key_X, "x");
                EXPECT_EQ(grade->currentColumn(), int(TFrmCadMetaVend::colMesAno));
              }, comMarca, "", "", "|S100,00|N70,00|N100,00"},
             {"the month typed into its mask", [&] {
                // The first character goes to the grid and opens the cell's editor, which then has
                // the focus and takes the rest. The mask refuses the "x" and supplies the slash,
                // so "0" and "5x2024" give "05/2024".
                QTest::keyClicks(grade, "0");
                QTest::keyClicks(QApplication::focusWidget(), "5x2024");
                teclaNa(w, Qt::Key_Return);
                EXPECT_EQ(grade->item(2, TFrmCadMetaVend::colMesAno)->text(), "05/2024");
              }, comMarca, "", "", "|S100,00|N70,00|N100,00"},
             {"letters are not taken by the amounts", [&] {
                // Enter on the month went on to the amount.
                ASSERT_EQ(grade->currentColumn(), int(TFrmCadMetaVend::colMeta));
                // The same two stages as for the month: "1" opens the editor, "a5,5" follows, the
                // letter is refused, and 15,5 is shown with two decimals.
                QTest::keyClicks(grade, "1");
                QTest::keyClicks(QApplication::focusWidget(), "a5,5");
                teclaNa(w, Qt::Key_Return);
                EXPECT_EQ(grade->item(2, TFrmCadMetaVend::colMeta)->text(), "15,50");
              }, comMarca, "", "", "|S100,00|N70,00|N100,00"},
             {"Exclusão answered No", [&] { teste::clica(w, QStringLiteral("BtExclusao")); }, comMarca, "", "",
              "|S100,00|N70,00|N100,00"},
             {"Esc closes", [&] { teclaNa(w, Qt::Key_Escape); }, {}, ""},
           },
           le);
  EXPECT_EQ(novasMensagens().value(0), QString::fromUtf8("Deseja realmente excluir esses registros ?"));
  // The two new rows and their edits were in the grid alone; Esc closes without Ok, and the stored
  // row also survives the refused deletion.
  EXPECT_EQ(contagem("select count(*) from METAPORVALOR"), 1);
}

} // namespace

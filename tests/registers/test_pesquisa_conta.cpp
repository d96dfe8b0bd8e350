// The account search window: what it lists for each filter, kind and order,
// the type-to-filter box and its keys, Ok and Cancelar, and the check of a
// typed code through the window, on a real database.
#include "UApoioCadastros.h"
#include "core/contabil/UMostraContas.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UGradeDados.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// Branch "01" holds a small chart; branch "02" one account of the same code.
class PqPesquisaConta : public TesteCadastro {
protected:
  // Other tests rely on exact rows, so a change here shifts their expected lists. Codes
  // 1.1.01.001. repeat across branches as accounts 12 and 21, and 12 is also the beginning of 120.
  void SetUp() override
  {
    TesteCadastro::SetUp();
    EmpresaAtual = QStringLiteral("01");
    MascaraCtbAtual = QStringLiteral("#.#.##.###.");
    struct Conta {
      int redu;
      const char *anal, *empresa, *descricao, *natLanc, *natSaldo, *analSint;
      int grau;
    };
    // The three expense accounts sort differently under each order: 15, 14, 120 by description;
    // 14, 120, 15 by structured code; 14, 15, 120 by reduced code. A test can therefore tell from
    // the list alone which order was applied.
    for (const Conta& c : {Conta{1, "1.#.##.###.", "01", "ATIVO", "I", "I", "S", 1},
                           Conta{2, "1.1.##.###.", "01", "CAIXA E BANCOS", "I", "D", "S", 2},
                           Conta{12, "1.1.01.001.", "01", "CAIXA GERAL", "D", "D", "A", 4},
                           Conta{13, "1.1.01.002.", "01", "BANCO CONTA MOVIMENTO", "C", "D", "A", 4},
                           Conta{14, "4.1.01.001.", "01", "DESPESA COM ALUGUEL", "I", "D", "A", 4},
                           Conta{15, "4.1.01.003.", "01", "DESPESA ADIANTADA", "C", "D", "A", 4},
                           Conta{120, "4.1.01.002.", "01", "DESPESAS BANCARIAS", "D", "C", "A", 4},
                           Conta{21, "1.1.01.001.", "02", "CAIXA FILIAL DOIS", "D", "D", "A", 4}})
      executar(QStringLiteral("INSERT INTO CONTACT (CONTAREDU, CONTAANAL, CODEMPRESA, DESCRICAO, NATLANCAMENTOS, "
                              "NATSALDO, ANALSINT, GRAU) VALUES (%1, '%2', '%3', '%4', '%5', '%6', '%7', %8)")
                 .arg(c.redu)
                 .arg(QLatin1String(c.anal), QLatin1String(c.empresa), QLatin1String(c.descricao),
                      QLatin1String(c.natLanc), QLatin1String(c.natSaldo), QLatin1String(c.analSint))
                 .arg(c.grau));
  }

  // Rows are read by index from 0, so comparing the result checks the order as well as which
  // accounts are listed. An empty dataset gives an empty list.
  static QList<int> reduzidas(const TDadosMemoria* d)
  {
    QList<int> r;
    for (int i = 0; i < d->RecordCount(); ++i) r << d->valor(i, QStringLiteral("CONTAREDU")).toInt();
    return r;
  }
  // The lookup goes by object name and type: findChild returns null unless the window keeps a
  // TGradeDados named DBGrid1.
  static TGradeDados* grade(QDialog* d) { return d->findChild<TGradeDados*>(QStringLiteral("DBGrid1")); }
  static QLineEdit* caixa(QDialog* d) { return d->findChild<QLineEdit*>(QStringLiteral("EdPesquisa")); }
};

TEST_F(PqPesquisaConta, FiltrosOrdensEListaVazia)
{
  struct Caso {
    // Copied to ContasFilialAtiva. When true, an empty empresa means the current branch "01"; when
    // false, both branches are listed, which is how account 21 appears beside those of "01".
    bool porFilial;
    const char *empresa, *natLanc, *natSaldo;
    // False leaves out the accounts whose ANALSINT is S. Accounts 1 and 2 are indifferent and
    // would pass the D filter, yet they are missing from the row that combines D with false.
    bool todas;
    // 0 orders by structured code, 1 by reduced code and 2 by description.
    int ordem;
    const char* legenda;
    QList<int> contas;     // in the order listed; empty: nothing found
    const char* mensagem;  // the information when nothing is found
  } casos[] = {
    {false, "", "", "", true, 2, "Pesquisa de Conta Contábil", {1, 13, 2, 21, 12, 15, 14, 120}, ""},
    {true, "", "", "", true, 1, "Pesquisa de Conta Contábil", {1, 2, 12, 13, 14, 15, 120}, ""},
    {true, "02", "", "", true, 0, "Pesquisa de Conta Contábil", {21}, ""},
    {false, "", "D", "", false, 2, "Contas Contábeis Débito", {21, 12, 14, 120}, ""},
    {true, "", "C", "", true, 0, "Contas Contábeis Crédito", {1, 2, 13, 14, 15}, ""},
    {true, "", "I", "", true, 1, "Contas Contábeis Indiferentes", {1, 2, 14}, ""},
    {false, "", "", "C", true, 1, "Pesquisa de Conta Contábil", {1, 120}, ""},
    {false, "", "", "D", false, 1, "Pesquisa de Conta Contábil", {12, 13, 14, 15, 21}, ""},
    {false, "", "", "I", true, 2, "Pesquisa de Conta Contábil", {1}, ""},
    {true, "03", "", "", true, 2, "", {}, "Não localizou nenhuma Conta foi na Empresa atual !"},
    {true, "03", "C", "", true, 2, "", {}, "Não localizou nenhuma Conta de Crédito na Empresa atual !"},
    {true, "03", "D", "", true, 2, "", {}, "Não localizou nenhuma Conta de Débito na Empresa atual !"},
    {false, "", "C", "I", false, 2, "", {}, "Não localizou nenhuma Conta de Crédito !"},
    {false, "", "D", "I", false, 2, "", {}, "Não localizou nenhuma Conta de Débito !"},
    {false, "", "", "I", false, 2, "", {}, "Não localizou nenhuma Conta !"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4 %5 %6")
                   .arg(c.porFilial)
                   .arg(QLatin1String(c.empresa), QLatin1String(c.natLanc), QLatin1String(c.natSaldo))
                   .arg(c.todas)
                   .arg(c.ordem)
                   .toStdString());
    ContasFilialAtiva = c.porFilial;
    bool mostrada = false;
    QString legenda;
    QList<int> listadas;
    // Takes the place of the modal loop, so nobody has to close the window. The lambda holds
    // references to this iteration's locals and is therefore installed anew for each case.
    TExecutorModal::setExecutor([&](QDialog* d) {
      mostrada = true;
      legenda = d->windowTitle();
      listadas = reduzidas(qobject_cast<TFMostraContas*>(d)->dados());
      d->reject();
      return d->result();
    });
    // Discards what earlier cases left, so the comparisons below see only the messages of this
    // one.
    novasMensagens();
    TFMostraContas j;
    j.CodEmpresa = QString::fromLatin1(c.empresa);
    j.NatLancamentos = QString::fromLatin1(c.natLanc);
    j.NatSaldo = QString::fromLatin1(c.natSaldo);
    j.TodasContas = c.todas;
    j.Ordem = c.ordem;
    EXPECT_EQ(j.FExecuta(), QDialog::Rejected);
    EXPECT_EQ(j.ContaAnal, "");
    EXPECT_EQ(j.ContaRedu, 0);
    EXPECT_EQ(j.NatLancamentos, QString::fromLatin1(c.natLanc)) << "Cancelar keeps the caller's filter";
    // With nothing to list, FExecuta gives its message and returns Rejected without reaching the
    // executor, so mostrada stays false.
    if (c.contas.isEmpty()) {
      EXPECT_FALSE(mostrada);
      EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8(c.mensagem)});
      EXPECT_EQ(mensagens->caixas().last().tipo, TTipoMensagem::Informacao);
    } else {
      EXPECT_TRUE(mostrada);
      EXPECT_EQ(legenda, QString::fromUtf8(c.legenda));
      EXPECT_EQ(listadas, c.contas);
      EXPECT_TRUE(novasMensagens().isEmpty());
    }
  }
}

TEST_F(PqPesquisaConta, ColunasENaturezasPorExtenso)
{
  TExecutorModal::setExecutor([&](QDialog* d) {
    TGradeDados* g = grade(d);
    QStringList titulos;
    for (int i = 0; i < g->quantidadeColunas(); ++i) titulos << g->coluna(i).titulo;
    EXPECT_EQ(titulos, (QStringList{"Ct. Analítica", "Ct. Reduzida", "Descrição", "Nat. Lanc.", "Nat. Saldo", "Grau",
                                    "Cod. Empresa"}));
    // Order by reduced code: 1 (I, I), 2 (I, D), 12 (D, D), 13 (C, D), 14, 15, 120 (D, C).
    const auto celula = [&](int linha, int coluna) { return g->model()->index(linha, coluna).data().toString(); };
    EXPECT_EQ(celula(0, 3) + "/" + celula(0, 4), "Indiferente/Indiferente");
    EXPECT_EQ(celula(3, 3) + "/" + celula(3, 4), "Crédito/Débito");
    EXPECT_EQ(celula(6, 3) + "/" + celula(6, 4), "Débito/Crédito");
    EXPECT_EQ(celula(6, 2), "DESPESAS BANCARIAS");
    EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("StatusBar1"))->text(), "Pesquisa");
    d->reject();
    return d->result();
  });
  // Restricting to the current branch keeps account 21 out. It would otherwise come between 15 and
  // 120 and move 120 from row 6 to row 7.
  ContasFilialAtiva = true;
  TFMostraContas j;
  j.Ordem = 1;
  j.FExecuta();
}

// Typing into the box filters the list and the letters A, R and D reorder it;
// Up and Down move through it; Enter on the list is Ok.
TEST_F(PqPesquisaConta, CaixaDePesquisaTeclasEOk)
{
  ContasFilialAtiva = true;
  QStringList avisos;
  TServicosJanelas::setAvisoExibicao([&](const QString& l) { avisos << l; });
  TExecutorModal::setExecutor([&](QDialog* d) {
    auto* j = qobject_cast<TFMostraContas*>(d);
    mostra(d);
    janela = d;
    QLineEdit* ed = caixa(d);
    EXPECT_EQ(ed->maxLength(), 30) << "Descrição is the default";
    ed->setFocus();
    // D selects order 2, which is already the default; E and S have no order of their own.
    digita(QStringLiteral("DES"));
    EXPECT_EQ(j->Ordem, 2);
    EXPECT_EQ(reduzidas(j->dados()), (QList<int>{15, 14, 120})) << "by description";
    // Only the final A changes the order here. The same three accounts stay listed, now sorted by
    // 4.1.01.001., 4.1.01.002. and 4.1.01.003.
    digita(QStringLiteral("PESA"));
    EXPECT_EQ(ed->text(), "DESPESA") << "the box still takes the order letters";
    EXPECT_EQ(j->Ordem, 0);
    EXPECT_EQ(reduzidas(j->dados()), (QList<int>{14, 120, 15})) << "by structured code at the A";
    // Seven letters have been typed by now against three notices, so typing a letter does not by
    // itself mean a reload.
    EXPECT_EQ(avisos.size(), 3) << "each reload goes to usage analytics";

    TGradeDados* g = grade(d);
    EXPECT_EQ(g->registroAtual(), 0);
    // The keys go to the edit but move the grid's current row. Three rows are listed, so the third
    // Down starts on row 2, the last, and must stay there.
    for (int tecla : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}) teclaEm(ed, tecla);
    EXPECT_EQ(g->registroAtual(), 2) << "not past the last row";
    for (int tecla : {Qt::Key_Up, Qt::Key_Up, Qt::Key_Up}) teclaEm(ed, tecla);
    EXPECT_EQ(g->registroAtual(), 0) << "not before the first row";

    bt("BtLimpar")->click();
    EXPECT_EQ(ed->text(), "");
    EXPECT_EQ(foco(), ed);
    // Clearing the box also removes the filter: all seven accounts of branch 01 are back.
    EXPECT_EQ(j->dados()->RecordCount(), 7);

    d->findChild<QRadioButton*>(QStringLiteral("RbAnalitica"))->click();
    EXPECT_EQ(ed->maxLength(), 20);
    ed->setFocus();
    // The structured code is matched by its beginning. Account 2 stays out because its code goes
    // on with ## where 01 was typed.
    digita(QStringLiteral("1.1.01"));
    EXPECT_EQ(reduzidas(j->dados()), (QList<int>{12, 13}));
    bt("BtLimpar")->click();

    d->findChild<QRadioButton*>(QStringLiteral("RbReduzida"))->click();
    EXPECT_EQ(ed->maxLength(), 8);
    ed->setFocus();
    // Unlike the structured code, the reduced code is compared whole, which is why 120 does not
    // match 12.
    digita(QStringLiteral("12X"));
    EXPECT_EQ(ed->text(), "12") << "only digits and the point in the reduced code";
    EXPECT_EQ(reduzidas(j->dados()), QList<int>{12}) << "that reduced code only, not 120";
    bt("BtLimpar")->click();

    // R on the list reorders by reduced code; the wheel turned toward the user
    // is Down on the focused list; Enter takes the row.
    g->setFocus();
    tecla(Qt::Key_R, QStringLiteral("R"));
    EXPECT_EQ(j->Ordem, 1);
    EXPECT_EQ(reduzidas(j->dados()), (QList<int>{1, 2, 12, 13, 14, 15, 120}));
    g->setFocus();
    // An angle delta of -120 is one notch of an ordinary wheel, turned toward the user.
    QWheelEvent roda(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(g->viewport(), &roda);
    EXPECT_EQ(g->registroAtual(), 1);
    // The list is now 1, 2, 12 and so on. The wheel moved from row 0 to row 1 and this key moves
    // to row 2, so Enter takes account 12.
    tecla(Qt::Key_Down);
    tecla(Qt::Key_Return);
    EXPECT_FALSE(d->isVisible());
    return d->result();
  });
  TFMostraContas j;
  EXPECT_EQ(j.FExecuta(), QDialog::Accepted);
  janela = nullptr;
  EXPECT_EQ(j.ContaAnal, "1.1.01.001.");
  EXPECT_EQ(j.Descricao, "CAIXA GERAL");
  EXPECT_EQ(j.ContaRedu, 12);
  EXPECT_EQ(j.AnalSint, "A");
  // NatLancamentos works both ways: it goes in as the filter, empty here, and after Ok holds the
  // nature of the chosen account. NatSaldo does the same.
  EXPECT_EQ(j.NatLancamentos, "D");
  EXPECT_EQ(j.NatSaldo, "D");
  // The installed callback refers to the local avisos, so it has to be removed before this test
  // returns.
  TServicosJanelas::setAvisoExibicao({});
}

TEST_F(PqPesquisaConta, EscEhCancelarEARodaVoltaAoNormal)
{
  ContasFilialAtiva = true;
  TExecutorModal::setExecutor([&](QDialog* d) {
    mostra(d);
    janela = d;
    grade(d)->setFocus();
    // Filter C lists five accounts, so row 3 exists and Esc is pressed with an account under the
    // cursor. None of its data may reach the caller.
    grade(d)->setRegistroAtual(3);
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(d->isVisible());
    return d->result();
  });
  // Created on the heap so that it outlives the wheel check below: closing the window, not
  // destroying it, must be what restores the wheel.
  auto* j = new TFMostraContas;
  j->NatLancamentos = QStringLiteral("C");
  EXPECT_EQ(j->FExecuta(), QDialog::Rejected);
  janela = nullptr;
  EXPECT_EQ(j->ContaAnal, "");
  EXPECT_EQ(j->Descricao, "");
  EXPECT_EQ(j->ContaRedu, 0);
  EXPECT_EQ(j->NatLancamentos, "C");

  // Once closed the window no longer turns the wheel into arrow keys.
  QLineEdit outro;
  mostra(&outro);
  outro.setFocus();
  int teclas = 0;
  struct PqContaTeclas : QObject {
    int* n;
    bool eventFilter(QObject*, QEvent* e) override
    {
      if (e->type() == QEvent::KeyPress) ++*n;
      // Returning false lets the event go on to the edit; the filter only counts.
      return false;
    }
  } contador;
  contador.n = &teclas;
  outro.installEventFilter(&contador);
  QWheelEvent roda(QPointF(1, 1), QPointF(1, 1), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
  QApplication::sendEvent(&outro, &roda);
  EXPECT_EQ(teclas, 0);
  delete j;
}

TEST_F(PqPesquisaConta, DuploCliqueEhOk)
{
  ContasFilialAtiva = true;
  TExecutorModal::setExecutor([&](QDialog* d) {
    mostra(d);
    janela = d;
    TGradeDados* g = grade(d);
    // visualRect answers in viewport coordinates, so the clicks are sent to the viewport and not
    // to the grid itself.
    const QPoint celula = g->visualRect(g->model()->index(1, 0)).center();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, celula);
    EXPECT_TRUE(d->isVisible()) << "a single click only moves to the row";
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, celula);
    EXPECT_FALSE(d->isVisible());
    return d->result();
  });
  TFMostraContas j;
  // By reduced code, row 1 is account 2, a synthetic one. This also shows that a window left with
  // its default TodasContas lists such accounts and lets them be chosen.
  j.Ordem = 1;
  EXPECT_EQ(j.FExecuta(), QDialog::Accepted);
  janela = nullptr;
  EXPECT_EQ(j.ContaRedu, 2);
  EXPECT_EQ(j.ContaAnal, "1.1.##.###.");
  EXPECT_EQ(j.AnalSint, "S");
}

// The check of a typed code: found by structured code on the window's branch
// (or by reduced code), taken without showing the window.
TEST_F(PqPesquisaConta, CodigoDigitadoSemMostrarAJanela)
{
  bool mostrada = false;
  // Should the window open after all, it closes at once and the flag makes the test fail instead
  // of leaving it waiting.
  TExecutorModal::setExecutor([&](QDialog* d) {
    mostrada = true;
    d->reject();
    return d->result();
  });
  struct Caso {
    bool porFilial;
    const char* empresa;
    bool todas;
    // Three forms are accepted: the full structured code, its digits without points (1101002 finds
    // 1.1.01.002.) and the reduced code. The branch limits the reduced code too: 12 belongs to
    // "01" and is not found from "02".
    const char* codigo;
    int achada; // 0: not found
    const char* natLanc;
  } casos[] = {
    {true, "", true, "1.1.01.001.", 12, "D"},
    {true, "02", true, "1.1.01.001.", 21, "D"},
    {true, "", true, "1101002", 13, "C"},
    {true, "", true, "120", 120, "D"},
    {true, "", true, "1.1.##.###.", 2, "I"},
    {true, "", false, "1.1.##.###.", 0, ""},
    {true, "", true, "9.9.99.999.", 0, ""},
    {true, "02", true, "12", 0, ""},
    {false, "02", true, "21", 21, "D"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    ContasFilialAtiva = c.porFilial;
    TFMostraContas j;
    j.CodEmpresa = QString::fromLatin1(c.empresa);
    j.TodasContas = c.todas;
    EXPECT_EQ(j.FBuscaCodigo(QString::fromLatin1(c.codigo)), c.achada != 0);
    // The 0 that marks a failed search in the table is also what ContaRedu holds after one, so a
    // single comparison covers both outcomes.
    EXPECT_EQ(j.ContaRedu, c.achada);
    EXPECT_EQ(j.NatLancamentos, QString::fromLatin1(c.natLanc));
    EXPECT_EQ(j.ContaAnal.isEmpty(), c.achada == 0);
  }
  EXPECT_FALSE(mostrada);
  // A failed search here is silent, unlike FExecuta, and is reported only by the returned false.
  EXPECT_TRUE(mensagens->caixas().isEmpty());
}

} // namespace

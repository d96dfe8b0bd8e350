// The accounting accounts of one-off cash entries: the dialog opened from the
// cash accounts register, its marks, quick search and Esc, the links saved in
// one transaction, and what Cancelar and a deletion leave of them.
#include "UApoioCadastrosSimples.h"
#include <QTest>
#include "UFalhaEmCadaComando.h"
#include "registers/contascaixa/UCadPContas.h"
#include "registers/contascaixa/UContaCaixaBO.h"
#include "registers/contascaixa/UFDlgCContabLancAvulso.h"
#include "core/base/UExcecao.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UGradeDados.h"
#include <QHeaderView>
#include <functional>

namespace {

// Fixture for the cash accounts register and its accounts dialog. Each test opens the register
// with abreCx, hands noDialogo the steps to run inside the dialog, and only then clicks the button
// that opens it. The result is read back from PCONTAS_CONTACT, not from the screen alone.
class CxAvulso : public TesteJanelaCadastro {
protected:
  void SetUp() override
  {
    TesteJanelaCadastro::SetUp();
    for (const char* c : {"'01', 'DESPESAS', 'D'", "'0101', 'PESSOAL', 'D'", "'02', 'RECEITAS', 'C'"})
      executar(QStringLiteral("INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES (%1)").arg(QString::fromLatin1(c)));
    // The replace adds two columns before the description: "5, 'BANCOS'" becomes "5, '00', 'A',
    // 'BANCOS'". By description the rows run 5, 12, 125, 2, 30, and by number 2, 5, 12, 30, 125,
    // so a test can tell the two orders apart.
    for (const char* c : {"5, 'BANCOS'", "12, 'CAIXA'", "125, 'CAIXA FILIAL'", "2, 'FORNECEDORES'", "30, 'RECEITA'"})
      executar(QStringLiteral("INSERT INTO CONTACT (CONTAREDU, CODEMPRESA, ANALSINT, DESCRICAO) VALUES (%1)")
                 .arg(QString::fromLatin1(c).replace(QStringLiteral(", '"), QStringLiteral(", '00', 'A', '"))));
  }
  TCadPContas* abreCx() { return abre<TCadPContas>([] { return new TCadPContas(); }); }
  TCadPContas* j() const { return static_cast<TCadPContas*>(janela.data()); }
  // Return is what confirms the code; setText alone only fills the field.
  void digitaConta(const QString& codigo)
  {
    ed("ContaCx")->setFocus();
    ed("ContaCx")->setText(codigo);
    teclaEm(ed("ContaCx"), Qt::Key_Return, QStringLiteral("\r"));
  }
  // The next time the register opens the dialog, `acao` drives it; the dialog
  // is closed afterwards if it is still open. Returns the dialog's result.
  void noDialogo(std::function<void(TFDlgCContabLancAvulso*)> acao)
  {
    // `acao` is captured by value because the executor runs after noDialogo has returned, during a
    // later click on the register's button.
    TExecutorModal::setExecutor([this, acao](QDialog* d) {
      d->show();
      processa();
      auto* dlg = qobject_cast<TFDlgCContabLancAvulso*>(d);
      // A fatal ASSERT_ would not compile in a lambda that returns a value, hence the separate
      // null test that follows.
      EXPECT_NE(dlg, nullptr);
      if (dlg) {
        dlg->grade()->setFocus();
        acao(dlg);
      }
      ++m_dialogos;
      // Closed only while still visible, so the result set by the dialog's own Ok or Cancelar is
      // not overwritten with Rejected.
      if (d->isVisible()) d->done(QDialog::Rejected);
      return d->result();
    });
  }
  // Toggles the mark of the row of a reduced code with Space.
  void marca(TFDlgCContabLancAvulso* dlg, int reduzida)
  {
    // The code must be in the list: with no match the current row does not move, and Space would
    // toggle whichever row that is.
    for (int i = 0; i < dlg->dados()->RecordCount(); ++i)
      if (dlg->dados()->valor(i, "REDUZIDA").toInt() == reduzida) dlg->grade()->setRegistroAtual(i);
    teclaEm(dlg->grade(), Qt::Key_Space, QStringLiteral(" "));
  }
  // The marks in list order, each code followed by its MARCADOR. The letters read backwards from
  // what one expects: N is a marked account and S an unmarked one, so "2N,5S" means that only 2 is
  // linked.
  static QString marcas(TFDlgCContabLancAvulso* dlg)
  {
    QStringList r;
    for (int i = 0; i < dlg->dados()->RecordCount(); ++i)
      r << dlg->dados()->valor(i, "REDUZIDA").toString() + dlg->dados()->valor(i, "MARCADOR").toString();
    return r.join(',');
  }
  static int reduzidaAtual(TFDlgCContabLancAvulso* dlg)
  {
    return dlg->dados()->valor(dlg->grade()->registroAtual(), "REDUZIDA").toInt();
  }
  // The stored reduced codes of one cash account, empty when it has none. They sort as text, so 12
  // comes before 2: "12,2,30".
  QString vinculos(const char* conta)
  {
    return lista(QStringLiteral("SELECT CONTAREDU AS C FROM PCONTAS_CONTACT WHERE CONTACXA = '%1' ORDER BY CONTAREDU")
                   .arg(QString::fromLatin1(conta)));
  }
  int m_dialogos = 0;
};

TEST_F(CxAvulso, MarcarDesmarcarEOkSemMudanca)
{
  abreCx();
  bt("BtCons")->click();
  digitaConta(QStringLiteral("0101"));
  bt("BtAlt")->click();
  // Every account unmarked; two marked (Space, Enter) and saved.
  noDialogo([this](TFDlgCContabLancAvulso* dlg) {
    EXPECT_EQ(dlg->windowTitle(), "Contas Contábeis Para Lançamento Avulso Do Caixa");
    EXPECT_TRUE(dlg->findChild<QPushButton*>("BtOk")->isEnabled());
    EXPECT_EQ(marcas(dlg), "2S,5S,12S,30S,125S");
    marca(dlg, 12);
    // Row 0 is code 2, the lowest number, so Enter marks 2 just as Space marked 12.
    dlg->grade()->setRegistroAtual(0);
    teclaEm(dlg->grade(), Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(marcas(dlg), "2N,5S,12N,30S,125S");
    EXPECT_TRUE(dlg->alterado());
    dlg->findChild<QPushButton*>("BtOk")->click();
  });
  bt("BtCContLancAvulso")->click();
  EXPECT_EQ(vinculos("0101"), "12,2");

  // Reopened: the stored marks; Ok without a change writes nothing.
  noDialogo([this](TFDlgCContabLancAvulso* dlg) {
    EXPECT_EQ(marcas(dlg), "2N,5S,12N,30S,125S");
    EXPECT_FALSE(dlg->alterado());
    // This link is stored behind the open dialog, which still shows 30 unmarked. An Ok that
    // rewrote the links from its marks would remove it; its survival shows that nothing was
    // written.
    executar("INSERT INTO PCONTAS_CONTACT (CONTACXA, CONTAREDU) VALUES ('0101', '30')");
    dlg->findChild<QPushButton*>("BtOk")->click();
  });
  bt("BtCContLancAvulso")->click();
  EXPECT_EQ(vinculos("0101"), "12,2,30");

  // Every mark taken off: every link goes.
  noDialogo([this](TFDlgCContabLancAvulso* dlg) {
    // 30 was loaded as marked this time, so one toggle of each of the three codes leaves no mark.
    for (int r : {2, 12, 30}) marca(dlg, r);
    dlg->findChild<QPushButton*>("BtOk")->click();
  });
  bt("BtCContLancAvulso")->click();
  EXPECT_EQ(vinculos("0101"), "");
  EXPECT_EQ(m_dialogos, 3);
}

TEST_F(CxAvulso, QuandoOBotaoAbreODialogo)
{
  abreCx();
  EXPECT_FALSE(bt("BtCContLancAvulso")->isEnabled());  // idle
  // Set before the clicks that must not open the dialog as well: m_dialogos would count one opened
  // by mistake.
  noDialogo([](TFDlgCContabLancAvulso* dlg) {
    // Consultation shows the links; its Ok stays closed.
    EXPECT_FALSE(dlg->findChild<QPushButton*>("BtOk")->isEnabled());
    EXPECT_EQ(dlg->contaCaixa(), "02");
    // A click on a title orders the list by its column.
    QHeaderView* titulos = dlg->grade()->horizontalHeader();
    // The click goes to the viewport, where a header view receives its mouse events, and to the
    // middle of the section, away from the edges that resize columns.
    QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {},
                      QPoint(titulos->sectionViewportPosition(2) + titulos->sectionSize(2) / 2, titulos->height() / 2));
    EXPECT_EQ(marcas(dlg), "5S,12S,125S,2S,30S");  // BANCOS, CAIXA, CAIXA FILIAL, FORNECEDORES, RECEITA
  });
  bt("BtCons")->click();
  bt("BtCContLancAvulso")->click();  // no code yet
  EXPECT_EQ(novasMensagens(), QStringList{"Informe uma Conta Caixa válida!"});
  digitaConta(QStringLiteral("02"));
  bt("BtCContLancAvulso")->click();
  EXPECT_EQ(m_dialogos, 1);
  bt("BtCancelar")->click();
  // Alteration of a code not stored.
  bt("BtAlt")->click();
  // Filled without Return, so the button itself has to find that 09 is not a stored account.
  ed("ContaCx")->setText(QStringLiteral("09"));
  bt("BtCContLancAvulso")->click();
  EXPECT_EQ(novasMensagens(), QStringList{"Informe uma Conta Caixa válida!"});
  EXPECT_EQ(m_dialogos, 1);
}

TEST_F(CxAvulso, PesquisaRapidaEEsc)
{
  executar("INSERT INTO PCONTAS_CONTACT (CONTACXA, CONTAREDU) VALUES ('02', '30')");
  abreCx();
  bt("BtAlt")->click();
  digitaConta(QStringLiteral("02"));
  bool fechou = true;
  noDialogo([&](TFDlgCContabLancAvulso* dlg) {
    // Typed quickly, 1 and 2 look for "12"; after the pause "2" alone.
    teclaEm(dlg->grade(), Qt::Key_1, QStringLiteral("1"));
    // Both 12 and 125 begin with 1; the search stops at the first in list order.
    EXPECT_EQ(reduzidaAtual(dlg), 12);
    teclaEm(dlg->grade(), Qt::Key_2, QStringLiteral("2"));
    EXPECT_EQ(reduzidaAtual(dlg), 12);
    EXPECT_EQ(dlg->textoPesquisa(), "12");
    teclaEm(dlg->grade(), Qt::Key_5, QStringLiteral("5"));
    EXPECT_EQ(reduzidaAtual(dlg), 125);
    dlg->PLimpaPesquisa();  // what the 1.5 s pause does
    teclaEm(dlg->grade(), Qt::Key_2, QStringLiteral("2"));
    EXPECT_EQ(reduzidaAtual(dlg), 2);
    // A search without a match leaves the current row alone, here row 0 with code 2.
    teclaEm(dlg->grade(), Qt::Key_9, QStringLiteral("9"));  // nothing begins with 29
    EXPECT_EQ(reduzidaAtual(dlg), 2);
    EXPECT_EQ(dlg->grade()->registroAtual(), 0);

    // Esc after a change: the stored marks come back and the dialog stays.
    marca(dlg, 5);
    // 30 is the stored link, so this toggle unmarks it while the one before marks 5. Esc has to
    // undo a change in each direction.
    marca(dlg, 30);
    EXPECT_EQ(marcas(dlg), "2S,5N,12S,30S,125S");
    teclaEm(dlg->grade(), Qt::Key_Escape);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(marcas(dlg), "2S,5S,12S,30N,125S");
    marca(dlg, 12);
    dlg->findChild<QPushButton*>("BtCancelar")->click();
    // Read inside the callback, because noDialogo closes a dialog left open and the answer would
    // then be the same either way.
    fechou = !dlg->isVisible();
  });
  bt("BtCContLancAvulso")->click();
  EXPECT_TRUE(fechou);
  EXPECT_EQ(vinculos("02"), "30");
  // Esc with nothing changed closes.
  noDialogo([&](TFDlgCContabLancAvulso* dlg) {
    teclaEm(dlg->grade(), Qt::Key_Escape);
    fechou = !dlg->isVisible();
  });
  bt("BtCContLancAvulso")->click();
  EXPECT_TRUE(fechou);
}

TEST_F(CxAvulso, InclusaoCanceladaNaoDeixaVinculos)
{
  executar("INSERT INTO PCONTAS_CONTACT (CONTACXA, CONTAREDU) VALUES ('01', '5')");
  abreCx();
  // The two ways to abandon an inclusion; both must return the register to idle and remove the
  // links.
  struct Caso {
    const char* nome;
    std::function<void()> abandona;
  } casos[] = {
    {"Cancelar", [this] { bt("BtCancelar")->click(); }},
    {"Esc", [this] { tecla(Qt::Key_Escape); }},
  };
  for (const Caso& c : casos) {
    bt("BtInc")->click();
    bt("BtCContLancAvulso")->click();
    EXPECT_EQ(novasMensagens(), QStringList{"Informe uma Conta Caixa válida!"}) << c.nome;
    digitaConta(QStringLiteral("0102"));
    noDialogo([this](TFDlgCContabLancAvulso* dlg) {
      EXPECT_TRUE(dlg->findChild<QPushButton*>("BtOk")->isEnabled());
      marca(dlg, 12);
      dlg->findChild<QPushButton*>("BtOk")->click();
    });
    bt("BtCContLancAvulso")->click();
    // The dialog's Ok stores the links at once, before the cash account 0102 itself exists in
    // PCONTAS. That is why abandoning the inclusion has to delete them.
    EXPECT_EQ(vinculos("0102"), "12") << c.nome;
    c.abandona();
    EXPECT_EQ(j()->Opcao(), "") << c.nome;
    EXPECT_EQ(vinculos("0102"), "") << c.nome;
  }
  // A saved inclusion keeps its links; those of other accounts were never touched.
  bt("BtInc")->click();
  digitaConta(QStringLiteral("0102"));
  noDialogo([this](TFDlgCContabLancAvulso* dlg) {
    marca(dlg, 30);
    dlg->findChild<QPushButton*>("BtOk")->click();
  });
  bt("BtCContLancAvulso")->click();
  ed("Descricao")->setText(QStringLiteral("ALUGUEL"));
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_FALSE(bt("BtCContLancAvulso")->isEnabled());
  // The same button that removed the links above must leave them now that the inclusion is saved.
  bt("BtCancelar")->click();
  EXPECT_EQ(vinculos("0102"), "30");
  EXPECT_EQ(vinculos("01"), "5");
}

TEST_F(CxAvulso, ExclusaoLevaOsVinculosDaConta)
{
  executar("INSERT INTO PCONTAS_CONTACT (CONTACXA, CONTAREDU) VALUES ('0101', '5')");
  executar("INSERT INTO PCONTAS_CONTACT (CONTACXA, CONTAREDU) VALUES ('02', '12')");
  executar("INSERT INTO PCONTAS_CONTACT (CONTACXA, CONTAREDU) VALUES ('01', '2')");
  abreCx();
  // From a row on display and from a typed code.
  bt("BtCons")->click();
  digitaConta(QStringLiteral("0101"));
  // The answer is set before the action that asks: here the click on BtExc, and further down the
  // typing of the code, since no row is on display then.
  mensagens->responder(true);
  bt("BtExc")->click();
  bt("BtCancelar")->click();
  bt("BtExc")->click();
  mensagens->responder(true);
  digitaConta(QStringLiteral("02"));
  // 01 keeps its link although its code begins that of the deleted 0101: the deletion goes by the
  // whole code.
  EXPECT_EQ(lista("SELECT CONTACXA || ':' || CONTAREDU AS C FROM PCONTAS_CONTACT"), "01:2");
  EXPECT_EQ(lista("SELECT CONTACX AS C FROM PCONTAS"), "01");
}

// ------------------------------------------------------------------ one transaction each

// The click, with the error box the window shows turned into an error.
std::function<void()> cxClicaERecusaErro(const std::function<QPushButton*()>& botao,
                                         const std::function<QStringList()>& mensagens)
{
  // An error box would let the click end normally; throwing its text makes the failure reach the
  // caller. The button is looked up at each click, and the messages are read only after it.
  return [botao, mensagens] {
    botao()->click();
    for (const QString& m : mensagens()) throw EErro(m);
  };
}

TEST_F(CxAvulso, VinculosGravadosNumaTransacao)
{
  for (const char* r : {"2", "5", "30"})
    executar(QStringLiteral("INSERT INTO PCONTAS_CONTACT (CONTACXA, CONTAREDU) VALUES ('0101', '%1')").arg(r));
  executar("INSERT INTO PCONTAS_CONTACT (CONTACXA, CONTAREDU) VALUES ('02', '5')");
  abreCx();
  auto* dlg = j()->dialogoLancAvulso();
  // Two links dropped, two added: two deletions at least and two insertions.
  const auto prepara = [&] {
    // The dialog is driven here without the register opening it, so Ok is enabled by hand.
    dlg->setOkHabilitado(true);
    dlg->PCarrega(QStringLiteral("0101"));
    // From the stored 2, 5 and 30 this unmarks 2 and 5 and marks 12 and 125, which gives
    // "12,125,30". PCarrega comes first so that the toggles start from the stored marks and not
    // from those of an earlier attempt.
    for (int r : {2, 5, 12, 125}) marca(dlg, r);
    novasMensagens();
  };
  const teste::TResultadoFalhas r = teste::falhaEmCadaComando(
    conexao(), {"PCONTAS_CONTACT"},
    cxClicaERecusaErro([dlg] { return dlg->findChild<QPushButton*>("BtOk"); }, [this] { return novasMensagens(); }),
    prepara);
  EXPECT_EQ(r.problemas, QStringList());
  EXPECT_GE(r.falhasInjetadas, 4);
  EXPECT_EQ(vinculos("0101"), "12,125,30");
  // 02 also links to 5, so a deletion by reduced code alone would show here.
  EXPECT_EQ(vinculos("02"), "5");
}

TEST_F(CxAvulso, ExclusaoComVinculosNumaTransacao)
{
  executar("INSERT INTO PCONTAS_CONTACT (CONTACXA, CONTAREDU) VALUES ('0101', '5')");
  executar("INSERT INTO PCONTAS_CONTACT (CONTACXA, CONTAREDU) VALUES ('0101', '12')");
  abreCx();
  const auto prepara = [this] {
    // An attempt that failed leaves the register in its mode, so it goes back to idle before the
    // account is consulted again.
    if (j()->Opcao() != u"") bt("BtCancelar")->click();
    bt("BtCons")->click();
    digitaConta(QStringLiteral("0101"));
    mensagens->responder(true);
    novasMensagens();
  };
  const teste::TResultadoFalhas r = teste::falhaEmCadaComando(
    conexao(), {"PCONTAS", "PCONTAS_CONTACT", "MVINTEG"},
    cxClicaERecusaErro([this] { return bt("BtExc"); },
                       [this] {
                         QStringList m = novasMensagens();
                         // The confirmation question is among the messages too, and would
                         // otherwise be thrown as an error on each click.
                         m.removeAll(QStringLiteral("Confirma exclusão?"));
                         return m;
                       }),
    prepara);
  EXPECT_EQ(r.problemas, QStringList());
  EXPECT_GE(r.falhasInjetadas, 3);
  EXPECT_EQ(lista("SELECT CONTACX AS C FROM PCONTAS ORDER BY CONTACX"), "01,02");
  EXPECT_EQ(vinculos("0101"), "");
  // Exactly one deletion record: an attempt that failed but kept its MVINTEG row would raise the
  // count.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MVINTEG WHERE ACAO = 'E' AND CHAVE = '0101'"), 1);
}

} // namespace

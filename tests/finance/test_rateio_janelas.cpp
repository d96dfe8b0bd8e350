// The two small split windows: cost centres of a payable's movement
// (RATEIOCUSTO) and cash accounts of a payable (RATDOCUPAG), driven offscreen:
// the stored split they start from, the checks on launching a share, the
// totals that "&Ok" demands, leaving without shares and the grid handed back.
#include "UApoioCadastros.h"
#include "UCliqueUsuario.h"
#include "core/bd/UFuncoesBD.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UServicosJanelas.h"
#include "finance/rateio/UFRatCentroC.h"
#include "finance/rateio/UFRateioDespPag.h"
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QScreen>
#include <QTableWidget>

// Fixture for both split windows. SetUp prepares the tables and reference rows, the lookups read
// widgets of the current window (janela) by object name, and usa runs a test's steps while
// FObtemRateio has the window up modally. Since everything goes through object names, renaming a
// widget in either window breaks these tests.
class RtJanelas : public TesteCadastro {
protected:
  void SetUp() override
  {
    // The base set-up comes first because the table checks and inserts below already need the
    // connection.
    TesteCadastro::SetUp();
    // Written by payable entry; made here when the database lacks them.
    if (!TFuncoesBD::FExisteTabela(conexao(), "RATEIOCUSTO"))
      executar("CREATE TABLE RATEIOCUSTO (CODEMPRESA VARCHAR(2), TIPOSISTEMA VARCHAR(1), NUMORD VARCHAR(12),"
               " CENTROCUSTO VARCHAR(7), VALOR NUMERIC(15,2))");
    if (!TFuncoesBD::FExisteTabela(conexao(), "RATDOCUPAG"))
      executar("CREATE TABLE RATDOCUPAG (CODEMPRESA VARCHAR(2), CODFORNEC VARCHAR(6), CODDOCTO VARCHAR(15),"
               " TIPODOCTO VARCHAR(2), CONTACXA VARCHAR(7), VALOR NUMERIC(15,2))");
    // Codes are stored with seven digits, while the tests type "12" or "15" and expect "0000012"
    // or "0000015", so the launch has to pad them with zeros.
    executar("INSERT INTO CENTROCUSTO (CENTROCUSTO, DESCRICAO) VALUES ('0000012', 'ADMINISTRATIVO')");
    executar("INSERT INTO CENTROCUSTO (CENTROCUSTO, DESCRICAO) VALUES ('0000015', 'COMERCIAL')");
    executar("INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES ('1010001', 'DESPESAS GERAIS', 'D')");
    executar("INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES ('1010002', 'ALUGUEL', 'D')");
    // The one account with DC 'C'. It exists in PCONTAS, so its refusal in the launch test comes
    // from its type and not from a missing row.
    executar("INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES ('2010001', 'RECEITAS', 'C')");
  }
  QTableWidget* grade() const { return janela->findChild<QTableWidget*>("GridRateio"); }
  QString rotulo(const char* nome) const { return janela->findChild<QLabel*>(nome)->text(); }
  // Reads column 0 of each row, blank rows included: a grid emptied by deletion still has one
  // blank row and gives a list holding one empty string, not an empty list. Each row must have an
  // item in column 0, because the pointer is used unchecked.
  QStringList codigos() const
  {
    QStringList r;
    for (int i = 0; i < grade()->rowCount(); ++i) r << grade()->item(i, 0)->text();
    return r;
  }
  // Fills both fields from code and clicks the launch button, so the checks seen are those the
  // click triggers. The result is the messages raised since the last reading; an empty list means
  // the share was accepted. A disabled button ignores click(), so an empty list proves nothing
  // while launching is switched off.
  QStringList lanca(const char* campoCodigo, const char* campoValor, const char* botao, const QString& codigo,
                    const QString& valor)
  {
    ed(campoCodigo)->setText(codigo);
    ed(campoValor)->setText(valor);
    bt(botao)->click();
    return novasMensagens();
  }
  // The result alone is not enough: a QDialog that was never closed already reports Rejected (0),
  // so the window must be hidden as well.
  bool fechada(int resultado) const { return static_cast<QDialog*>(janela.data())->result() == resultado && !janela->isVisible(); }
  // The window opened as its caller opens it (FObtemRateio: the stored split
  // read, then shown modally), the test acting on it while it is up.
  template <typename J> std::optional<TGradeRateio> usa(J* f, const std::function<void()>& acoes)
  {
    // The executor stands in for the modal loop: it runs the steps, then hands back whatever
    // result the buttons left. It holds acoes by reference, which is valid only because
    // FObtemRateio calls it before usa returns.
    TExecutorModal::setExecutor([f, &acoes](QDialog*) {
      acoes();
      return f->result();
    });
    const auto grade = f->FObtemRateio();
    // Puts back an executor that rejects a window still visible, so a later modal call neither
    // waits for a user nor reaches the acoes reference, which is dead by then.
    TExecutorModal::setExecutor([](QDialog* d) {
      if (d->isVisible()) d->done(QDialog::Rejected);
      return d->result();
    });
    return grade;
  }
};

TEST_F(RtJanelas, CentroDeCustoLancamentos)
{
  executar("INSERT INTO RATEIOCUSTO (CODEMPRESA, TIPOSISTEMA, NUMORD, CENTROCUSTO, VALOR) "
           "VALUES ('01', 'P', '000000000010', '0000012', 30)");
  executar("INSERT INTO RATEIOCUSTO (CODEMPRESA, TIPOSISTEMA, NUMORD, CENTROCUSTO, VALOR) "
           "VALUES ('02', 'P', '000000000010', '0000015', 30)"); // another branch
  auto* f = abre<TFRatCentroC>([] { return new TFRatCentroC; });
  // The movement number and the total must be set before usa, because FObtemRateio reads the
  // stored split by that key and the remainder is worked out from the total: 100,00 - 30,00 =
  // 70,00.
  f->NumOrd = "000000000010";
  f->setTotalLancar("100,00");
  usa(f, [&] {
    EXPECT_EQ(f->TipoSistema, "P");
    EXPECT_EQ(codigos(), QStringList{"0000012"});
    EXPECT_EQ(rotulo("TotalLancado"), "30,00");
    EXPECT_EQ(rotulo("Restante"), "70,00");
    // The cases run in order on the same grid. The four refusals must leave 70,00 remaining; the
    // last one is accepted and brings it to 70,00 - 30,00 = 40,00. Reordering them changes the
    // expected remainders.
    struct Caso {
      QString codigo, valor;
      QStringList mensagens;
      QString restante;
    } casos[] = {
      {"99", "10,00", {"Centro de Custo não cadastrado!"}, "70,00"},
      {"15", "0", {"Favor informar um valor maior 0."}, "70,00"},
      {"0000012", "10,00", {"Centro de custo já existente neste rateio!"}, "70,00"},
      {"15", "80,00", {"O total lançado está maior do que o total a lançar! \rO valor máximo é: 70,00"}, "70,00"},
      {"15", "30,00", {}, "40,00"},
    };
    for (const Caso& c : casos) {
      EXPECT_EQ(lanca("CentroCusto", "Valor", "btLancar", c.codigo, c.valor), c.mensagens) << c.codigo.toStdString();
      EXPECT_EQ(rotulo("Restante"), c.restante) << c.codigo.toStdString();
    }
    EXPECT_EQ(codigos(), (QStringList{"0000012", "0000015"}));
    teste::clica(f, "btOk");
    EXPECT_EQ(novasMensagens(),
              QStringList{"Atenção o total lançado está maior que o total a lançar.\rVerifique se seus lançamentos estão corretos"});
    // "&Limpar" brings back the stored split.
    teste::clica(f, "btLimpar");
    // The 30,00 launched for 0000015 was only in the grid, so going back to the stored split drops
    // it.
    EXPECT_EQ(codigos(), QStringList{"0000012"});
  });
}

TEST_F(RtJanelas, CentroDeCustoRestanteZeroAceitaMaisUm)
{
  auto* f = abre<TFRatCentroC>([] { return new TFRatCentroC; });
  // No row is stored under this number, so the split starts empty and the whole 100,00 remains.
  f->NumOrd = "1";
  f->setTotalLancar("100,00");
  usa(f, [&] {
    EXPECT_TRUE(lanca("CentroCusto", "Valor", "btLancar", "12", "100,00").isEmpty());
    // Reaching the total moves the focus to the Ok button.
    EXPECT_EQ(foco(), bt("btOk"));
    // The limit that refused 80,00 against 70,00 in the previous test does not apply once the
    // remainder is zero, so the grid now holds 105,00 of 100,00. It is Ok that stops it, with one
    // message and the window still open.
    EXPECT_TRUE(lanca("CentroCusto", "Valor", "btLancar", "15", "5,00").isEmpty()); // nothing remained
    teste::clica(f, "btOk");
    EXPECT_EQ(novasMensagens().size(), 1);
    EXPECT_TRUE(janela->isVisible());
  });
}

TEST_F(RtJanelas, CentroDeCustoDevolveAGrade)
{
  auto* f = abre<TFRatCentroC>([] { return new TFRatCentroC; });
  f->NumOrd = "1";
  f->setTotalLancar("50,00");
  TExecutorModal::setExecutor([this, f](QDialog*) {
    lanca("CentroCusto", "Valor", "btLancar", "12", "20,00");
    lanca("CentroCusto", "Valor", "btLancar", "15", "30,00");
    teste::clica(f, "btOk");
    return f->result();
  });
  const auto g = f->FObtemRateio();
  ASSERT_TRUE(g.has_value());
  // The grid comes back as text: a caption row, one row for each share in launch order, and a
  // closing blank row. Ok accepts it because 20,00 + 30,00 equals the total of 50,00.
  const TGradeRateio esperado = {{"Centro C.", "Descricao", "Valor"},
                                 {"0000012", "ADMINISTRATIVO", "20,00"},
                                 {"0000015", "COMERCIAL", "30,00"},
                                 {"", "", ""}};
  EXPECT_EQ(*g, esperado);
}

TEST_F(RtJanelas, SairSemRateioPergunta)
{
  struct Caso {
    bool contas;
    QString pergunta;
  } casos[] = {
    {false, "Não há nenhum rateio para um centro de custo! Deseja sair desta tela mesmo assim?"},
    {true, "Não há nenhum rateio de despesas! Deseja sair desta tela mesmo assim?"},
  };
  for (const Caso& c : casos) {
    // The casts give both branches the common type QDialog*, which the conditional operator needs.
    QDialog* d = c.contas ? static_cast<QDialog*>(abre<TFRateioDespPag>([] { return new TFRateioDespPag; }))
                          : static_cast<QDialog*>(abre<TFRatCentroC>([] { return new TFRatCentroC; }));
    // The answer is set before the click because the question is asked and answered while the
    // click is being handled. A "no" keeps the window open; a "yes" closes it.
    mensagens->responder(false);
    teste::clica(bt("BtSair"));
    EXPECT_EQ(novasMensagens(), QStringList{c.pergunta});
    EXPECT_TRUE(d->isVisible());
    mensagens->responder(true);
    teste::clica(bt("BtSair"));
    EXPECT_EQ(novasMensagens(), QStringList{c.pergunta});
    EXPECT_FALSE(d->isVisible());
    // Each case gets a window of its own, so this one is destroyed before the next is opened; d
    // must not be used past this point.
    delete janela.data();
  }
}

TEST_F(RtJanelas, ContaCaixaLancamentos)
{
  executar("INSERT INTO RATDOCUPAG (CODEMPRESA, CODFORNEC, CODDOCTO, TIPODOCTO, CONTACXA, VALOR) "
           "VALUES ('01', '000007', 'DOC1', 'DP', '1010001', 10)");
  auto* f = abre<TFRateioDespPag>([] { return new TFRateioDespPag; });
  // Supplier, document and type together select the stored rows, so all three must match the
  // insert above before usa reads the split.
  f->CodFornec = "000007";
  f->CodDocto = "DOC1";
  f->TipoDocto = "DP";
  f->ValorDocumento = 100;
  usa(f, [&] {
    EXPECT_EQ(codigos(), QStringList{"1010001"});
    EXPECT_EQ(rotulo("Texto"), "<== Este valor deve ser igual a : 100,00");
    const QString maior = "O total geral está maior que o valor total do documento.\rDeverá ser igual ao valor total do documento R$ 100,00.";
    // The cases pin the order of the checks over the stored 10,00. 91,00 makes 101,00 and hits the
    // limit; 0 passes the limit and fails on the value; a repeated 1010001 would total only 20,00,
    // so it is refused as a duplicate. The last code is typed with points and still finds 1010002.
    struct Caso {
      QString codigo, valor;
      QStringList mensagens;
    } casos[] = {
      {"2010001", "10,00", {"Conta Caixa não cadastrada !"}}, // a credit account
      {"1010002", "91,00", {maior}},                            // the limit before the value
      {"1010002", "0", {"Favor informar um total > 0."}},
      {"1010001", "10,00", {"Conta Caixa já existente neste rateio!"}},
      {"10.10.002", "30,00", {}},
    };
    for (const Caso& c : casos)
      EXPECT_EQ(lanca("ContaCx", "TotContaCx", "btLancar", c.codigo, c.valor), c.mensagens) << c.codigo.toStdString();
    // The split now stands at 10,00 + 30,00 = 40,00, short of 100,00, so Ok refuses it.
    teste::clica(f, "BtOk");
    EXPECT_EQ(novasMensagens(),
              QStringList{"O total geral está menor que o valor total do documento.\rDeverá ser igual ao valor total do documento R$ 100,00."});
    teste::clica(bt("btLimpar"));
    EXPECT_EQ(codigos(), QStringList{"1010001"});
    // Deletion acts on the current row, so the row is selected first, and the "yes" is prepared
    // before the click that asks for it.
    grade()->setCurrentCell(0, 0);
    mensagens->responder(true);
    teste::clica(f, "btExcluir");
    EXPECT_EQ(novasMensagens(), QStringList{"Confirma exclusão do rateio da conta caixa \r1010001 - DESPESAS GERAIS\rcom valor de 10,00?"});
    // Deleting the last share leaves one blank row, not a grid without rows.
    EXPECT_EQ(codigos(), QStringList{""});
    EXPECT_TRUE(lanca("ContaCx", "TotContaCx", "btLancar", "1010001", "40,00").isEmpty());
    // 40,00 + 60,00 lands exactly on the document value, which the limit allows. The code field is
    // then disabled and the focus goes to Ok.
    EXPECT_TRUE(lanca("ContaCx", "TotContaCx", "btLancar", "1010002", "60,00").isEmpty());
    EXPECT_FALSE(ed("ContaCx")->isEnabled());
    EXPECT_EQ(foco(), bt("BtOk"));
  });
  // FObtemRateio reads the stored split again: launch over it.
  executar("DELETE FROM RATDOCUPAG");
  TExecutorModal::setExecutor([this, f](QDialog*) {
    // With the stored row deleted, 1010001 is no longer a duplicate and the two launches add up to
    // exactly 100,00, which Ok requires.
    lanca("ContaCx", "TotContaCx", "btLancar", "1010001", "40,00");
    lanca("ContaCx", "TotContaCx", "btLancar", "1010002", "60,00");
    teste::clica(f, "BtOk");
    return f->result();
  });
  const auto g = f->FObtemRateio();
  ASSERT_TRUE(g.has_value());
  // The first row is the heading row, blank in this window, whereas the cost-centre window fills
  // it with captions.
  const TGradeRateio esperado = {{"", "", ""}, {"1010001", "DESPESAS GERAIS", "40,00"}, {"1010002", "ALUGUEL", "60,00"}, {"", "", ""}};
  EXPECT_EQ(*g, esperado);
}

TEST_F(RtJanelas, ContaCaixaNaLiquidacaoSoValores)
{
  executar("INSERT INTO RATDOCUPAG (CODEMPRESA, CODFORNEC, CODDOCTO, TIPODOCTO, CONTACXA, VALOR) "
           "VALUES ('01', '000007', 'DOC1', 'DP', '1010001', 60)");
  executar("INSERT INTO RATDOCUPAG (CODEMPRESA, CODFORNEC, CODDOCTO, TIPODOCTO, CONTACXA, VALOR) "
           "VALUES ('01', '000007', 'DOC1', 'DP', '1010002', 40)");
  auto* f = abre<TFRateioDespPag>([] { return new TFRateioDespPag; });
  f->CodFornec = "000007";
  f->CodDocto = "DOC1";
  f->TipoDocto = "DP";
  // The stored shares add up to 100,00 but only 50,00 is being settled, so the values must be
  // lowered in the grid before Ok can accept them.
  f->ValorDocumento = 50;
  f->Operacao = "Liquidação";
  // The operation is set before the mode is switched on, and both before the window is shown.
  f->PModoLiquidacao();
  usa(f, [&] {
    EXPECT_FALSE(bt("btLancar")->isEnabled());
    EXPECT_FALSE(bt("btExcluir")->isVisible());
    EXPECT_TRUE(janela->findChild<QLabel*>("LblAviso")->isVisible());
    // The order in which the two accounts are read is not assumed: linha is the row of 1010001 and
    // 1 - linha the other one.
    const int linha = grade()->item(0, 0)->text() == "1010001" ? 0 : 1;
    // A text set from code is also rewritten with two decimals and added up again: 30,50 + 40,00 =
    // 70,50.
    grade()->item(linha, 2)->setText("30,5");
    EXPECT_EQ(grade()->item(linha, 2)->text(), "30,50");
    EXPECT_EQ(rotulo("TotGeral"), "70,50");
    // Typed in the cell: the point is not taken, the comma is.
    grade()->setCurrentCell(1 - linha, 2);
    grade()->editItem(grade()->item(1 - linha, 2));
    // editItem creates the cell editor as a child of the viewport, so it can be looked up only
    // after that call.
    auto* editor = grade()->viewport()->findChild<QLineEdit*>();
    // A failed ASSERT leaves only this lambda; usa carries on and still restores the default
    // executor.
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    // The digit key codes are consecutive, so Key_0 plus the digit gives the right key; the text
    // is passed along as well, because a line edit inserts the text of the event.
    for (const QString t : {"1", "9", ".", ",", "5"}) teclaEm(editor, t == "." ? Qt::Key_Period : t == "," ? Qt::Key_Comma : Qt::Key_0 + t.toInt(), t);
    EXPECT_EQ(editor->text(), "19,5");
    teclaEm(editor, Qt::Key_Return);
    processa();
    EXPECT_EQ(grade()->item(1 - linha, 2)->text(), "19,50");
    // 30,50 + 19,50 = 50,00, the document value, which is what lets Ok accept further down.
    EXPECT_EQ(rotulo("TotGeral"), "50,00");
    grade()->setCurrentCell(0, 0);
    teclaEm(grade(), Qt::Key_Delete);
    EXPECT_EQ(grade()->rowCount(), 2); // no deletion in a full liquidation
    teste::clica(f, "BtOk");
    EXPECT_TRUE(fechada(QDialog::Accepted));
  });
}

// Both windows report their caption when shown; the cost-centre window sits
// over the main window's work area, the cash-account window in the middle of
// the screen whatever its owner.
TEST_F(RtJanelas, ExibicaoAvisadaEPosicao)
{
  QStringList avisos;
  // The callback writes to the local avisos and is kept beyond this call, so it has to be cleared
  // before the test ends.
  TServicosJanelas::setAvisoExibicao([&](const QString& legenda) { avisos << legenda; });
  QMainWindow principal;
  principal.setCentralWidget(new QWidget);
  auto* barra = new QWidget(&principal);
  // The placement expected below is worked out from the sizes of these two widgets: 900 x 40 for
  // ToolBar1 and a height of 30 for Panel1.
  barra->setObjectName("ToolBar1");
  barra->setGeometry(0, 0, 900, 40);
  auto* painel = new QWidget(&principal);
  painel->setObjectName("Panel1");
  painel->setGeometry(0, 670, 1000, 30);
  principal.setGeometry(50, 20, 1000, 700);
  principal.show();
  processa();

  auto* c = abre<TFRatCentroC>([&] {
    auto* j = new TFRatCentroC(&principal);
    // Odd sizes make the integer divisions drop a remainder, so a different rounding would show up
    // as a one-pixel shift.
    j->setFixedSize(601, 401);
    return j;
  });
  // The window's own size counts its frame (601 x 401 inside it):
  // left = (1000 - 900) div 2 - (width - 900) div 2;
  // top = (700 - 40) div 2 - (height - 40) div 2 - (30 + 40) div 2.
  const QSize moldura = c->frameGeometry().size();
  ASSERT_GE(moldura.width(), 601);
  // The same formula with its constants worked out. For a window without a frame, 601 x 401, it
  // gives left 50 + 299 / 2 = 199 and top 330 - 361 / 2 - 35 = 115, relative to the main window.
  const QPoint esperado = principal.mapToGlobal(QPoint(50 + (900 - moldura.width()) / 2, 330 - (moldura.height() - 40) / 2 - 35));
  EXPECT_EQ(c->pos(), esperado);
  c->hide();
  c->show(); // shown again: placed once only
  EXPECT_EQ(c->pos(), esperado);

  auto* d = abre<TFRateioDespPag>([&] { return new TFRateioDespPag(&principal); });
  EXPECT_EQ(d->frameGeometry().center(), d->screen()->availableGeometry().center());
  // The cost-centre caption appears twice because that window was hidden and shown again: the
  // position is set once, but the notice is given at each showing.
  EXPECT_EQ(avisos, (QStringList{"Lançamento de Centro de Custo Rateado", "Lançamento de Centro de Custo Rateado",
                                 "Rateio de Despesas"}));
  TServicosJanelas::setAvisoExibicao({});
}

// Enter in the grid of a liquidation: the code and description columns step
// right; the value is rewritten as "##0.00", the total follows and the cursor
// goes to the next row, or to the next control from the last one.
TEST_F(RtJanelas, ContaCaixaEnterNaGradeDaLiquidacao)
{
  executar("INSERT INTO RATDOCUPAG (CODEMPRESA, CODFORNEC, CODDOCTO, TIPODOCTO, CONTACXA, VALOR) "
           "VALUES ('01', '000007', 'DOC1', 'DP', '1010001', 60)");
  executar("INSERT INTO RATDOCUPAG (CODEMPRESA, CODFORNEC, CODDOCTO, TIPODOCTO, CONTACXA, VALOR) "
           "VALUES ('01', '000007', 'DOC1', 'DP', '1010002', 40)");
  auto* f = abre<TFRateioDespPag>([] { return new TFRateioDespPag; });
  f->CodFornec = "000007";
  f->CodDocto = "DOC1";
  f->TipoDocto = "DP";
  f->ValorDocumento = 90; // never reached here, so the focus stays put
  f->Operacao = "Liquidação Parcial";
  f->PModoLiquidacao();
  usa(f, [&] {
    grade()->setFocus();
    struct Caso {
      int linha, coluna, linhaDepois, colunaDepois;
    };
    // Enter on the value of row 0 goes to the first column of row 1, not to the value below it.
    // The grid keeps the focus in all four moves.
    for (const Caso& k : {Caso{0, 0, 0, 1}, Caso{0, 1, 0, 2}, Caso{1, 0, 1, 1}, Caso{0, 2, 1, 0}}) {
      grade()->setCurrentCell(k.linha, k.coluna);
      teclaEm(grade(), Qt::Key_Return);
      EXPECT_EQ(grade()->currentRow(), k.linhaDepois) << k.linha << "," << k.coluna;
      EXPECT_EQ(grade()->currentColumn(), k.colunaDepois) << k.linha << "," << k.coluna;
      EXPECT_EQ(foco(), grade());
    }
    // A value typed in the last row: stored, formatted, and the focus moves on.
    grade()->setCurrentCell(1, 2);
    grade()->editItem(grade()->item(1, 2));
    auto* editor = grade()->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    for (const QString t : {"2", "5", ",", "5"}) teclaEm(editor, t == "," ? Qt::Key_Comma : Qt::Key_0 + t.toInt(), t);
    // Kept before Enter because the row order is not assumed. The total is then 60,00 + 25,50 =
    // 85,50 or 40,00 + 25,50 = 65,50, depending on which account came first.
    const QString primeira = grade()->item(0, 2)->text();
    teclaEm(editor, Qt::Key_Return);
    processa();
    EXPECT_EQ(grade()->item(1, 2)->text(), "25,50");
    EXPECT_EQ(grade()->item(0, 2)->text(), primeira);
    EXPECT_EQ(rotulo("TotGeral"), primeira == "60,00" ? "85,50" : "65,50");
    EXPECT_EQ(grade()->currentRow(), 1);
    EXPECT_NE(foco(), grade());
    // Neither possible total equals the 90 of the document, yet Enter raises no message.
    EXPECT_TRUE(novasMensagens().isEmpty());
  });
}

// The status bar tells how to launch while the value field has the focus and
// how to delete elsewhere; a full liquidation, which deletes nothing, gives no
// delete hint.
TEST_F(RtJanelas, DicasDaBarraDeStatus)
{
  const QString excluir = "Para excluir um lançamento selecione o item desejado na lista e tecle <DELETE>.";
  const struct {
    const char* janela;
    const char* operacao;
    const char* campo;
    QString dica;
  } casos[] = {
    {"FRatCentroC", "", "Valor", "Para lançar o centro de custo tecle <ENTER>."},
    {"FRatCentroC", "", "CentroCusto", excluir},
    {"FRatCentroC", "", "GridRateio", excluir},
    {"FRateioDespPag", "", "TotContaCx", "Para lançar a conta caixa tecle <ENTER>."},
    {"FRateioDespPag", "", "ContaCx", excluir},
    {"FRateioDespPag", "Liquidação Parcial", "GridRateio", excluir},
    {"FRateioDespPag", "Liquidação", "GridRateio", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.janela) + " " + c.operacao + " " + c.campo);
    if (QString::fromLatin1(c.janela) == "FRatCentroC") {
      auto* f = abre<TFRatCentroC>([] { return new TFRatCentroC; });
      f->NumOrd = "000000000001";
    } else {
      auto* f = abre<TFRateioDespPag>([] { return new TFRateioDespPag; });
      f->ValorDocumento = 100;
      f->Operacao = QString::fromUtf8(c.operacao);
      // The prefix covers both the full and the partial liquidation; an empty operation leaves the
      // window in its launching mode.
      if (f->Operacao.startsWith("Liquida")) f->PModoLiquidacao();
    }
    auto* campo = janela->findChild<QWidget*>(QString::fromLatin1(c.campo));
    ASSERT_NE(campo, nullptr);
    // The hint follows the focus, so pending events are processed before the label is read.
    campo->setFocus();
    processa();
    EXPECT_EQ(rotulo("DicaStatus"), c.dica);
    janela->deleteLater();
    processa();
  }
}

// The general cost-centre balance window: the option rules, the refusals, a
// printed run that resets the filters, and Esc while the analytic layout
// prints, which ends the page with the interruption line.
#include "UApoioPagar.h"
#include "UCliqueUsuario.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UCatalogoJanelas.h"
#include "payables/URegistroJanelasPayables.h"
#include "payables/cashflow/UFRlGCusto.h"
#include "payables/cashflow/UImpressaoSaldoGeralCustos.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

// Drives the balance window through its widgets and key presses on a small data set, and checks
// what it shows, refuses and prints. Tests reach the window through w(), which opens it on first
// use, and read the captured report through pagina(). SetUp answers modal dialogs automatically
// and TearDown puts back the process-wide settings it changed. Data and parameters must be written
// before the window opens, and a test that builds its own window has to set the two memory-capture
// flags itself.
class SgcuJanela : public TesteCadastro {
protected:
  // The two cash movements, CX1 on 10 March and CX2 on 11 March, let a test tell a run cut short
  // from a whole one: a full analytic page holds CX2, an interrupted one must not.
  void SetUp() override
  {
    TesteCadastro::SetUp();
    m_opcaoAntes = OpcaoImpressao;
    for (const char* sql : {
           "DELETE FROM PCONTAS",
           "INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES ('0201001', 'ALUGUEL', 'D')",
           "INSERT INTO CENTROCUSTO (CENTROCUSTO, DESCRICAO) VALUES ('0000001', 'ADMINISTRACAO')",
           "INSERT INTO CENTROCUSTO (CENTROCUSTO, DESCRICAO) VALUES ('0000012', 'VENDAS')",
           "INSERT INTO MOVIMEN (NUMORD, CODEMPRESA, CODEMPRESADESPESA, CONTACX, DT_MOVIMENTO, HISTORICO, VALORMOV,"
           " NUMDOCORIG, LANCAVULSO, DC, CENTROCUSTO) VALUES ('C1', '01', '01', '0201001', '2024-03-10', 'LUZ', 70, 'CX1',"
           " 'S', 'D', '0000012')",
           "INSERT INTO MOVIMEN (NUMORD, CODEMPRESA, CODEMPRESADESPESA, CONTACX, DT_MOVIMENTO, HISTORICO, VALORMOV,"
           " NUMDOCORIG, LANCAVULSO, DC, CENTROCUSTO) VALUES ('C2', '01', '01', '0201001', '2024-03-11', 'AGUA', 30, 'CX2',"
           " 'S', 'D', '0000012')",
         })
      executar(QString::fromUtf8(sql));
    // A modal dialog would wait for a user, so the executor accepts it at once. TTelaImp also
    // needs a choice, which travels through the global OpcaoImpressao; that is why its earlier
    // value is saved above.
    TExecutorModal::setExecutor([](QDialog* d) {
      if (QLatin1String(d->metaObject()->className()) == QLatin1String("TTelaImp")) OpcaoImpressao = "I";
      return int(QDialog::Accepted);
    });
  }
  // The executor and OpcaoImpressao outlive the test, so leaving them changed would leak into the
  // next one. janela is checked first because a test may have closed its window already or never
  // opened one through w().
  void TearDown() override
  {
    TExecutorModal::setExecutor({});
    OpcaoImpressao = m_opcaoAntes;
    if (janela) janela->close();
    TesteCadastro::TearDown();
  }
  // Opening on the first call lets a test write rows and parameters beforehand. The nested w()
  // calls end at once, since abre has filled janela by then. Both flags are set before a caller
  // can start a run, because pagina() reads the text the engine kept.
  TFRlGCusto* w()
  {
    if (!janela) {
      abre<TFRlGCusto>([] { return new TFRlGCusto(); });
      w()->motor()->ForcarGuardarConteudo = true;
      w()->motor()->GerarRelatorioMemoria = true;
    }
    return static_cast<TFRlGCusto*>(janela.data());
  }
  // Uses janela directly and, unlike w(), does not open a window, so one must still be alive.
  // Cutting trailing spaces and trailing blank lines makes last() the last line that holds text,
  // which the interruption test relies on.
  QStringList pagina() const
  {
    QStringList r;
    for (QString l : static_cast<TFRlGCusto*>(janela.data())->motor()->ConteudoGuardado()) {
      while (l.endsWith(' ')) l.chop(1);
      r << l;
    }
    while (!r.isEmpty() && r.last().isEmpty()) r.removeLast();
    return r;
  }

private:
  QString m_opcaoAntes;
};

TEST_F(SgcuJanela, OptionRulesAndRefusals)
{
  // Button 1 selects the analytic layout: the two options of the synthetic layout close and the
  // detail per cash account opens.
  w()->RGTipoRel->button(1)->click();
  EXPECT_FALSE(w()->TCentroCusto->isEnabled());
  EXPECT_FALSE(w()->CbDetalhar->isEnabled());
  ASSERT_TRUE(w()->CbDetalharCaixa->isEnabled());
  // Ticking this detail moves PagEmi to 1, locks button 0 and opens cbListaContaSemMov. Going back
  // to the synthetic layout has to undo the whole chain, the tick included.
  teste::clica(w()->CbDetalharCaixa);
  EXPECT_EQ(w()->PagEmi->checkedId(), 1);
  EXPECT_FALSE(w()->PagEmi->button(0)->isEnabled());
  EXPECT_TRUE(w()->cbListaContaSemMov->isEnabled());
  w()->RGTipoRel->button(0)->click();
  EXPECT_FALSE(w()->CbDetalharCaixa->isChecked());
  EXPECT_FALSE(w()->cbListaContaSemMov->isEnabled());
  EXPECT_TRUE(w()->PagEmi->button(0)->isEnabled());

  // Reading the messages also empties the list, so later comparisons see just what the field
  // checks add. The typed 12 is padded to the seven digits of 0000012 and found; 5 matches no row,
  // and the focus returns to the refused field.
  novasMensagens();
  saiCom(w()->CodCentroCusto, "12");
  EXPECT_EQ(w()->CodCentroCusto->text(), "0000012");
  EXPECT_NE(foco(), w()->CodCentroCusto);
  saiCom(w()->CodCentroCusto, "5");
  EXPECT_EQ(novasMensagens(), QStringList{"Centro de custo não cadastrado."});
  EXPECT_EQ(foco(), w()->CodCentroCusto);
  saiCom(w()->CodEmpresa1, "9");
  EXPECT_EQ(novasMensagens(), QStringList{"Filial não cadastrada."});
  EXPECT_EQ(foco(), w()->CodEmpresa1);
}

TEST_F(SgcuJanela, DetailedRunPrintsAndResetsTheFilters)
{
  // CbDetalhar belongs to the synthetic layout, which is already selected when the window opens.
  teste::clica(w()->CbDetalhar);
  w()->DataIni->setText("01/03/2024");
  w()->DataFim->setText("31/03/2024");
  novasMensagens();
  teste::clica(w()->BtImprimir);
  processa();
  EXPECT_EQ(novasMensagens(), QStringList{});
  // The wording with dots belongs to the detailed synthetic layout; the plain one writes "Total
  // Geral >>> :". The text therefore also shows which layout ran.
  EXPECT_TRUE(pagina().join('\n').contains("Total Geral...:")) << pagina().join('\n').toStdString();
  // displayText() includes the blanks of the input mask, so an empty date reads __/__/____ rather
  // than an empty string.
  EXPECT_EQ(w()->DataIni->displayText(), "__/__/____");
  EXPECT_EQ(w()->PagEmi->checkedId(), 1);
  EXPECT_FALSE(w()->CbDetalhar->isChecked());
  EXPECT_TRUE(w()->BtImprimir->isEnabled());
}

TEST_F(SgcuJanela, EscWhileTheAnalyticLayoutPrintsInterruptsIt)
{
  w()->RGTipoRel->button(1)->click();
  w()->PagEmi->button(0)->click();
  w()->DataIni->setText("01/03/2024");
  w()->DataFim->setText("31/03/2024");
  int linhas = 0;
  // Esc goes out from inside the run, on the first printed line. The counter keeps later lines
  // from sending another, which could reach the window after its filters were reset and close it.
  w()->AoImprimirLinha = [this, &linhas] {
    if (++linhas == 1) tecla(Qt::Key_Escape);
  };
  teste::clica(w()->BtImprimir);
  processa();
  const QStringList p = pagina();
  // Stops the test here if nothing was captured, because last() must not be called on an empty
  // list.
  ASSERT_FALSE(p.isEmpty());
  EXPECT_EQ(p.last(), TImpressaoSaldoGeralCustos::MensagemInterrompido) << p.join('\n').toStdString();
  EXPECT_EQ(p.filter("CX2").size(), 0) << p.join('\n').toStdString();
  EXPECT_TRUE(w()->BtImprimir->isEnabled());
  EXPECT_EQ(w()->DataIni->displayText(), "__/__/____");
  EXPECT_TRUE(w()->isVisible());
}

// The hints of the detailed options and of the help picture, and how long the
// application keeps hints on screen while the window lives and after it closes.
TEST_F(SgcuJanela, HintsAndTheirPause)
{
  // The pause belongs to the application, not to the window: 10000 while the window is open, 2500
  // once it has closed. pausaDicas() is static, so it can still be read after the close.
  w();
  EXPECT_EQ(TFRlGCusto::pausaDicas(), 10000);
  for (QCheckBox* c : {w()->CbDetalhar, w()->CbDetalharCaixa}) {
    const QStringList l = c->toolTip().split('\n');
    ASSERT_EQ(l.size(), 7) << c->objectName().toStdString();
    EXPECT_EQ(l.first(), "  Atenção! ");
    EXPECT_EQ(l.last(), "  ");
  }
  const QStringList ajuda = w()->ImgAjudaFone->toolTip().split('\n');
  // An assertion rather than an expectation, since ajuda[8], the ninth line, would be out of range
  // in a much shorter hint.
  ASSERT_EQ(ajuda.size(), 17);
  EXPECT_EQ(ajuda.filter("\"Detalhar relatório sintético\"").size(), 3);
  EXPECT_EQ(ajuda[8], "  Quando utilizado o filtro \"Detalhar relatório sintético\", é usado");
  w()->close();
  processa();
  EXPECT_EQ(TFRlGCusto::pausaDicas(), 2500);
}

// The general parameters decide whether the branch lists can be opened.
TEST_F(SgcuJanela, BranchListsFollowTheGeneralParameters)
{
  // Each turn needs a fresh window opened after its PARACAD row is written, so the previous window
  // is closed and deleted first.
  for (const auto& [valor, habilitada] : {std::pair{"S", true}, std::pair{"N", false}}) {
    executar("DELETE FROM PARACAD");
    executar(QStringLiteral("INSERT INTO PARACAD (ABRIRCOMBOFILIAIS) VALUES ('%1')").arg(QLatin1String(valor)));
    if (janela) {
      janela->close();
      processa();
      // If the close has already destroyed the window, janela is empty and deleting a null pointer
      // does nothing; otherwise this ends it. Either way w() opens a new one below.
      delete janela.data();
    }
    EXPECT_EQ(w()->MostraEmpresa1->isEnabled(), habilitada) << valor;
    EXPECT_EQ(w()->MostraEmpresa2->isEnabled(), habilitada) << valor;
  }
}

// Each field left with Enter is checked at once: a refusal shows its message
// and keeps the focus on the field the check chose; an accepted branch code
// moves on past its list.
TEST_F(SgcuJanela, FieldsLeftWithEnterAreChecked)
{
  // The statement works whether or not branch 02 already exists. ABRIRCOMBOFILIAIS is S because a
  // later step expects the first branch's list to drop down.
  executar("update or insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('02', 'FILIAL DOIS') matching (CODEMPRESA)");
  executar("DELETE FROM PARACAD");
  executar("INSERT INTO PARACAD (ABRIRCOMBOFILIAIS) VALUES ('S')");
  w();
  novasMensagens();
  // Types through the keyboard instead of calling setText, so the field's own key handling and its
  // check on Enter take part.
  const auto sai = [this](QLineEdit* e, const QString& texto) {
    e->setFocus();
    e->clear();
    digita(texto);
    tecla(Qt::Key_Return);
    processa();
  };
  // The cases share one window and build on each other. Branch 1 holds 02 before the second branch
  // is tried: 01 is then refused as lower, while 02 is accepted because equal codes are allowed. A
  // refusal also empties the field, hence the empty fica. An accepted cost centre stops on its
  // list, whereas a branch skips past it.
  struct {
    const char* caso;
    QLineEdit* campo;
    const char* digitado;
    QStringList mensagens;
    const char* fica;
    QWidget* foco;
  } casos[] = {
    {"filial inexistente", w()->CodEmpresa1, "9", {"Filial não cadastrada."}, "", w()->CodEmpresa1},
    {"filial 2", w()->CodEmpresa1, "2", {}, "02", w()->CodEmpresa2},
    {"segunda antes da primeira", w()->CodEmpresa2, "1", {"A 2ª filial não pode ser inferior a primeira."}, "",
     w()->CodEmpresa2},
    {"segunda filial", w()->CodEmpresa2, "2", {}, "02", w()->DataIni},
    {"centro inexistente", w()->CodCentroCusto, "5", {"Centro de custo não cadastrado."}, "", w()->CodCentroCusto},
    {"centro 12", w()->CodCentroCusto, "12", {}, "0000012", w()->MostraCentroCusto},
  };
  for (const auto& c : casos) {
    sai(c.campo, QString::fromLatin1(c.digitado));
    EXPECT_EQ(novasMensagens(), c.mensagens) << c.caso;
    EXPECT_EQ(c.campo->text(), QString::fromLatin1(c.fica)) << c.caso;
    EXPECT_EQ(foco(), c.foco) << c.caso;
  }
  // An end date before the start date is refused on leaving it.
  w()->DataIni->setText("10/03/2024");
  sai(w()->DataFim, "01/03/2024");
  EXPECT_EQ(novasMensagens().size(), 1);
  EXPECT_NE(foco(), w()->CodCentroCusto);
  // An empty first branch left with Enter drops its list down; Esc then resets the filters.
  w()->CodEmpresa2->setText("02");
  // The second branch was filled just above so that a filter is in use; with none in use, Esc
  // would close the window instead of resetting it.
  sai(w()->CodEmpresa1, "");
  // The window's own focusWidget() is asked because the open list may hold the application's
  // focus.
  EXPECT_EQ(w()->focusWidget(), w()->MostraEmpresa1);
  EXPECT_TRUE(w()->MostraEmpresa1->ListVisible());
  // The list is closed first, otherwise Esc would be spent on closing it and would not reach the
  // window.
  w()->MostraEmpresa1->hidePopup();
  tecla(Qt::Key_Escape);
  EXPECT_TRUE(w()->CodEmpresa2->text().isEmpty());
  EXPECT_TRUE(w()->isVisible());
}

// Inside the main window every activation of the window resets its filters
// and options; a run in progress keeps them until it ends.
TEST_F(SgcuJanela, EveryActivationResetsTheFilters)
{
  QMainWindow principal;
  auto* area = new QMdiArea(&principal);
  principal.setCentralWidget(area);
  principal.resize(1280, 860);
  principal.show();
  processa();
  // A second subwindow is needed so that the activation can move away from the tested window and
  // back.
  QMdiSubWindow* outra = area->addSubWindow(new QWidget);
  outra->resize(200, 100);
  outra->show();
  auto* j = new TFRlGCusto();
  j->motor()->ForcarGuardarConteudo = true;
  j->motor()->GerarRelatorioMemoria = true;
  QMdiSubWindow* sub = area->addSubWindow(j);
  sub->show();
  // The first activation happens before any filter is filled, so its reset cannot wipe the values
  // set below.
  area->setActiveSubWindow(sub);
  processa();

  // The order of the clicks matters: CbDetalharCaixa opens only in the analytic layout, and
  // cbListaContaSemMov only after CbDetalharCaixa is ticked.
  const auto preenche = [j] {
    j->CodEmpresa1->setText("01");
    j->CodEmpresa2->setText("01");
    j->DataIni->setText("01/03/2024");
    j->DataFim->setText("31/03/2024");
    j->CodCentroCusto->setText("0000012");
    j->RGTipoRel->button(1)->click();
    teste::clica(j->CbDetalharCaixa);
    teste::clica(j->cbListaContaSemMov);
  };
  preenche();
  area->setActiveSubWindow(outra);
  EXPECT_EQ(j->DataIni->text(), "01/03/2024") << "leaving the window keeps the filters";
  area->setActiveSubWindow(sub);
  processa();
  // text() of an empty masked date still returns its separators, "//", so the slashes are removed
  // to test dates and codes alike.
  for (QLineEdit* e : {j->CodEmpresa1, j->CodEmpresa2, j->DataIni, j->DataFim, j->CodCentroCusto})
    EXPECT_TRUE(QString(e->text()).remove(QLatin1Char('/')).isEmpty()) << e->objectName().toStdString();
  EXPECT_EQ(j->RGTipoRel->checkedId(), 0);
  EXPECT_EQ(j->PagEmi->checkedId(), 1);
  EXPECT_FALSE(j->CbDetalharCaixa->isChecked());
  EXPECT_FALSE(j->CbDetalharCaixa->isEnabled());
  EXPECT_FALSE(j->cbListaContaSemMov->isChecked());
  EXPECT_TRUE(j->CbDetalhar->isEnabled());
  EXPECT_TRUE(j->TCentroCusto->isEnabled());

  // While the analytic layout prints, switching windows leaves the run alone.
  j->RGTipoRel->button(1)->click();
  j->PagEmi->button(0)->click();
  j->DataIni->setText("01/03/2024");
  j->DataFim->setText("31/03/2024");
  QStringList durante;
  // Switches away and back once, on the first line; a filled durante makes the later calls return
  // at once. The values recorded right after the return show whether that activation reset
  // anything.
  j->AoImprimirLinha = [&] {
    if (!durante.isEmpty()) return;
    area->setActiveSubWindow(outra);
    area->setActiveSubWindow(sub);
    durante << j->DataIni->text() << QString::number(j->RGTipoRel->checkedId());
  };
  teste::clica(j->BtImprimir);
  processa();
  EXPECT_EQ(durante, (QStringList{"01/03/2024", "1"}));
  // CX2 is the later movement, so finding it proves that the run went on after the switch.
  const QString pagina = j->motor()->ConteudoGuardado().join('\n');
  EXPECT_TRUE(pagina.contains("CX2")) << pagina.toStdString();
  EXPECT_EQ(j->DataIni->displayText(), "__/__/____");
  sub->close();
  processa();
}

// Opened by its menu key and driven by clicks: which fields, options and
// buttons are open in each state of the options, while a report prints and
// after it; every state shows the checked options too.
TEST_F(SgcuJanela, EstadosPeloUsuario)
{
  executar("DELETE FROM PARACAD");
  executar("INSERT INTO PARACAD (ABRIRCOMBOFILIAIS) VALUES ('S')");
  executar("INSERT INTO CADPREVPAGCC (CENTROCUSTO, CONTACXA, DATAINI, DATAFIM, VALORPREV) VALUES ('0000012',"
           " '0201001', '2024-03-01', '2024-03-31', 500)");
  // Registration has to come before criar(), which looks the window up by its key.
  PRegistraJanelasPayables();
  auto* j = abre<TFRlGCusto>([] { return static_cast<TFRlGCusto*>(TCatalogoJanelas::criar("FRlGCusto", nullptr)); });
  j->motor()->ForcarGuardarConteudo = true;
  j->motor()->GerarRelatorioMemoria = true;
  EXPECT_EQ(j->windowTitle(), "Relatório de Saldo Geral de Custos");
  // Encodes the window as text: one letter per widget in the order of the list, H for open, D for
  // disabled, O for hidden, then the two checked ids and a mark for each check box. For example,
  // "01.X.." means synthetic, by issue, with only CbDetalhar ticked. Changing the widget list
  // means changing the expected strings below.
  const auto estado = [j] {
    QString r;
    const QList<QWidget*> ws{j->CodEmpresa1, j->MostraEmpresa1, j->CodEmpresa2, j->MostraEmpresa2,
                             j->DataIni, j->DataFim, j->CodCentroCusto, j->MostraCentroCusto,
                             j->RGTipoRel->button(0), j->RGTipoRel->button(1), j->PagEmi->button(0),
                             j->PagEmi->button(1), j->TCentroCusto, j->CbDetalhar, j->CbDetalharCaixa,
                             j->cbListaContaSemMov, j->Barra, j->BtImprimir, j->BtLimpar, j->BtSair};
    for (QWidget* c : ws) r += c->isVisible() ? (c->isEnabled() ? u'H' : u'D') : u'O';
    r += u' ';
    r += QString::number(j->RGTipoRel->checkedId()) + QString::number(j->PagEmi->checkedId());
    for (QCheckBox* c : {j->TCentroCusto, j->CbDetalhar, j->CbDetalharCaixa, j->cbListaContaSemMov})
      r += c->isChecked() ? u'X' : u'.';
    return r;
  };
  const auto periodo = [j] {
    j->DataIni->setText("01/03/2024");
    j->DataFim->setText("31/03/2024");
  };
  QString durante;
  // Keeps the state at the first printed line only; the loop clears it before each step, so it
  // stays empty for steps that print nothing.
  j->AoImprimirLinha = [&] {
    if (durante.isEmpty()) durante = estado();
  };
  //                                            Filtros Tipo Pag TC De DC CS Ba Im Li Sa
  const QString sintetico = QStringLiteral("HHHHHHHH" "HH"  "HH" "H" "H" "D" "D" "O" "HHH");
  const QString sinteticoDet = QStringLiteral("HHHHHHHH" "HH" "DD" "H" "H" "D" "D" "O" "HHH");
  const QString analitico = QStringLiteral("HHHHHHHH" "HH"  "HH" "D" "D" "H" "D" "O" "HHH");
  const QString analiticoDet = QStringLiteral("HHHHHHHH" "HH" "DD" "D" "D" "H" "H" "O" "HHH");
  const QString imprimindo = QStringLiteral("HHHHHHHH" "HH" "HH" "D" "D" "H" "D" "H" "DDH");
  const QString imprimindoDet = QStringLiteral("HHHHHHHH" "HH" "DD" "D" "D" "H" "H" "H" "DDH");
  // Each step starts from the state the previous one left, so steps cannot be reordered freely.
  // For example, "detalhar volta à emissão" ticks CbDetalhar while PagEmi is 0 and must see it go
  // to 1, with TCentroCusto still ticked.
  const struct {
    const char* caso;
    std::function<void()> acao;
    QString esperado;
    QString duranteEsperado;
  } passos[] = {
    {"ao abrir", [] {}, sintetico + " 01....", {}},
    {"detalhar sintético", [&] { teste::clica(j->CbDetalhar); }, sinteticoDet + " 01.X..", {}},
    {"sem detalhar", [&] { teste::clica(j->CbDetalhar); }, sintetico + " 01....", {}},
    {"por pagamento e todos os centros",
     [&] {
       teste::clica(j->PagEmi->button(0));
       teste::clica(j->TCentroCusto);
     },
     sintetico + " 00X...", {}},
    {"detalhar volta à emissão", [&] { teste::clica(j->CbDetalhar); }, sinteticoDet + " 01XX..", {}},
    {"analítico", [&] { teste::clica(j->RGTipoRel->button(1)); }, analitico + " 11....", {}},
    {"detalhar por conta caixa", [&] { teste::clica(j->CbDetalharCaixa); }, analiticoDet + " 11..X.", {}},
    {"contas sem movimento", [&] { teste::clica(j->cbListaContaSemMov); }, analiticoDet + " 11..XX", {}},
    {"sem detalhar por conta", [&] { teste::clica(j->CbDetalharCaixa); }, analitico + " 11....", {}},
    {"sintético desmarca o detalhe por conta",
     [&] {
       teste::clica(j->CbDetalharCaixa);
       teste::clica(j->RGTipoRel->button(0));
     },
     sintetico + " 01....", {}},
    {"limpar",
     [&] {
       j->CodEmpresa1->setText("01");
       periodo();
       teste::clica(j->RGTipoRel->button(1));
       teste::clica(j->BtLimpar);
     },
     sintetico + " 01....", {}},
    {"analítico impresso",
     [&] {
       periodo();
       teste::clica(j->RGTipoRel->button(1));
       teste::clica(j->PagEmi->button(0));
       teste::clica(j->BtImprimir);
     },
     sintetico + " 01....", imprimindo + " 10...."},
    {"analítico detalhado impresso: a segunda leitura fica em pagamento",
     [&] {
       periodo();
       teste::clica(j->RGTipoRel->button(1));
       teste::clica(j->CbDetalharCaixa);
       teste::clica(j->BtImprimir);
     },
     sintetico + " 01....", imprimindoDet + " 10..X."},
  };
  for (const auto& p : passos) {
    SCOPED_TRACE(p.caso);
    durante.clear();
    p.acao();
    processa();
    EXPECT_EQ(novasMensagens(), QStringList{});
    EXPECT_EQ(estado(), p.esperado);
    EXPECT_EQ(durante, p.duranteEsperado);
    // The steps that fill filters end with a clear or a print, so these fields must be empty after
    // each step.
    for (QLineEdit* e : {j->CodEmpresa1, j->CodEmpresa2, j->CodCentroCusto}) EXPECT_TRUE(e->text().isEmpty());
    for (QLineEdit* e : {j->DataIni, j->DataFim}) EXPECT_EQ(e->displayText(), "__/__/____");
  }
  // Printed with no period, the report covers 01/01/1950 to 01/01/2999.
  teste::clica(j->BtImprimir);
  processa();
  EXPECT_TRUE(j->motor()->ConteudoGuardado().join('\n').contains("PERIODO: 01/01/1950 A 01/01/2999"))
    << j->motor()->ConteudoGuardado().join('\n').toStdString();
  // Esc clears a filter in use and keeps the window; with nothing in use it closes it.
  j->CodCentroCusto->setFocus();
  digita("12");
  tecla(Qt::Key_Escape);
  processa();
  EXPECT_TRUE(j->CodCentroCusto->text().isEmpty());
  EXPECT_EQ(foco(), j->CodEmpresa1);
  ASSERT_TRUE(j->isVisible());
  // The first Esc used up the one filter in use, so this one finds nothing to clear and closes the
  // window.
  tecla(Qt::Key_Escape);
  // Deferred deletions are delivered explicitly here, because ordinary event processing may leave
  // them pending and janela would not be empty yet.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(janela);
  EXPECT_EQ(TFRlGCusto::pausaDicas(), 2500);
}

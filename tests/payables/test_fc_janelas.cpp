// The cash-flow windows driven as the user does: the calendar (cells, total,
// a refused month, the day detail with its totals, lists and return, a cell
// without a day), the daily flow's refusals, and the payment forecast
// register (include, duplicate, alter, delete confirmed and not, the level
// of the balance report).
#include "UApoioCadastros.h"
#include "UCliqueGrade.h"
#include "UCliqueUsuario.h"
#include "UInvariantesFinanceiros.h"
#include "UEstadoControles.h"
#include "UModaisReais.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UNumEdit.h"
#include "payables/URegistroJanelasPayables.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include "core/controles/UExecutorModal.h"
#include "payables/cashflow/UFCadPrev.h"
#include "payables/cashflow/UFRlGConta.h"
#include "payables/cashflow/UFluCxDia.h"
#include "payables/cashflow/UFluxoCxa.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include "payables/queries/UFiltroContasPagar.h"
#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <functional>

// Fixture shared by the tests below. The base class supplies the window handling, keyboard,
// message and SQL helpers; this one adds the rows the cash-flow windows read and two ways of
// acting as the user. The tests drive a window through its public controls and then check texts,
// focus, messages and table rows. novasMensagens() hands over what has arrived since its last
// call, so an empty list at the end of a test means no message went unchecked.
class FcJanelas : public TesteCadastro {
protected:
  // Rebuilds the data before each test. Amounts, dates and branches set here reappear as literal
  // texts in the expectations, so changing one of these rows changes the calendar cell, the totals
  // and the detail lists that the tests compare.
  void SetUp() override
  {
    // The base set-up comes first because the statements below go through its executar().
    TesteCadastro::SetUp();
    // Report data: rows written straight into the tables, no posting behind them.
    teste::dadosDeRelatorio();
    // Three entries fall due on 5 March 2024. R1 is worth 1334.56 less the discount of 100, that
    // is 1234.56. R2 adds 10 and names customer 00000077, for whom no CLIENTE row is written here.
    // The cheque takes 10 off and belongs to branch ZZ, outside the range 01 to 02, yet it is
    // expected in the day all the same. Branch 02 and currency 01 use "update or insert", so they
    // may already exist; the plain inserts need their keys free.
    for (const char* sql : {
           "update or insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('02', 'FILIAL DOIS') matching (CODEMPRESA)",
           "update or insert into IDENMOE (CODMOEDA, DESCRICAO, SIMBOLO, MULTDIV) values ('01', 'REAL', 'R$', 'M') "
           "matching (CODMOEDA)",
           "INSERT INTO CLIENTE (CODCLIENTE, NOME) VALUES ('00000001', 'CLIENTE UM')",
           "INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, DT_EMISSAO, DT_VENCIMENTO, CODMOEDA,"
           " VALORDOCTO, VALORDESC, VALORPAGO, VALORDEVOL, SITUACAO) VALUES ('01', 'DP', 'R1', '00000001', '2024-01-02',"
           " '2024-03-05', '01', 1334.56, 100, 0, 0, '1')",
           "INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, DT_EMISSAO, DT_VENCIMENTO, CODMOEDA,"
           " VALORDOCTO, VALORDESC, VALORPAGO, VALORDEVOL, SITUACAO) VALUES ('01', 'DP', 'R2', '00000077', '2024-01-02',"
           " '2024-03-05', '01', 10, 0, 0, 0, '5')",
           "INSERT INTO PREDATA (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, DT_EMISSAO, DT_ENTRADA, VLRCHEQUE)"
           " VALUES ('ZZ', '0001', '00001', '1', '9', '2024-01-02', '2024-03-05', 10)",
           "INSERT INTO PCONTAS (CONTACX, DESCRICAO) VALUES ('1010001', 'RECEITAS')",
         })
      executar(QString::fromUtf8(sql));
  }
  // Replaces the field's content through key events. setText would skip the key handling and any
  // input rules, so this is used where the text has to count as typed by the user.
  void digitaEm(QLineEdit* e, const QString& t)
  {
    e->setFocus();
    e->selectAll();
    digita(t);
  }
  // A QLabel has no click signal of its own, so the press and release are sent to it as mouse
  // events and the queue is then run, letting the window react before the next check.
  void clicaLabel(QLabel* l)
  {
    QTest::mouseClick(l, Qt::LeftButton);
    processa();
  }
};

// Walks one window down and back up: refused month, calendar, day detail, lists, then Esc twice.
// Each stage depends on the state left by the one before, so the blocks cannot be reordered.
TEST_F(FcJanelas, CalendarioEDetalheDoDia)
{
  auto* w = abre<TFluxoCxa>([] { return new TFluxoCxa(); });
  // A month that is none is refused and nothing is computed.
  w->MesAno->setText(QStringLiteral("13/2024"));
  // Month 13 reaches the check through the OK button, not through leaving the field. After the
  // refusal the field holds just the separator of its mask, which is why the blank month is
  // compared with "/" and not with an empty text.
  teste::clica(w->BtOk);
  processa();
  EXPECT_EQ(novasMensagens(), QStringList{"Mes/Ano inválido !"});
  EXPECT_FALSE(w->Calendario->isVisible());
  EXPECT_EQ(w->MesAno->text(), QStringLiteral("/"));

  w->MesAno->setText(QStringLiteral("03/2024"));
  teste::clica(w->BtOk);
  processa();
  EXPECT_EQ(novasMensagens(), QStringList{});
  ASSERT_TRUE(w->Calendario->isVisible());
  // Row 0 holds the weekday names and column 0 is Sunday. 1 March 2024 was a Friday, so day 1 sits
  // in row 1, column 5, and Tuesday the 5th in row 2, column 2. Cell (1, 0) comes before the first
  // of the month and stays empty.
  EXPECT_EQ(w->Calendario->item(0, 0)->text(), QStringLiteral("Domingo"));
  EXPECT_EQ(w->Calendario->item(0, 6)->text(), QStringLiteral("Sábado"));
  // A cell is the two-digit day followed by the amount padded to twelve characters: "0,00" gets
  // eight spaces and "1.234,56" gets four, so both texts are 14 characters long.
  EXPECT_EQ(w->Calendario->item(1, 5)->text(), QStringLiteral("01        0,00"));
  EXPECT_EQ(w->Calendario->item(2, 2)->text(), QStringLiteral("05    1.234,56"));  // 1234,56 + 10 - 10
  EXPECT_EQ(w->Calendario->item(1, 0)->text(), QString());
  // The month's total is shown without the thousands separator that the cells use. It equals day 5
  // because the other days of the month bring nothing.
  EXPECT_EQ(w->LBTotal->text(), QStringLiteral("1234,56"));
  // The branch filters were left blank, and after OK they show the range used, from the first
  // branch to the last.
  EXPECT_EQ(w->filtro()->CodEmpresa1->text(), QStringLiteral("01"));
  EXPECT_EQ(w->filtro()->CodEmpresa2->text(), QStringLiteral("02"));
  EXPECT_FALSE(w->BtOk->isEnabled());

  // A cell without a day warns and opens nothing.
  teste::duploClique(w->Calendario, 1, 0);
  EXPECT_EQ(novasMensagens(), QStringList{"O sistema encontrou um erro ao tentar capturar a data escolhida !"});
  EXPECT_FALSE(w->ValorInd->isVisible());

  // Row 2, column 2 is day 5, the one day with values. The detail splits the cell's 1.234,56 into
  // its parts: 1.244,56 to receive (1.234,56 of R1 plus 10,00 of R2) and 10,00 of post-dated
  // cheques. A part with nothing in it shows an empty text, not 0,00.
  teste::duploClique(w->Calendario, 2, 2);
  processa();
  ASSERT_TRUE(w->ValorInd->isVisible());
  EXPECT_EQ(w->dataSelecionada(), QDate(2024, 3, 5));
  EXPECT_EQ(w->TotRec->text(), QStringLiteral("1.244,56"));
  EXPECT_EQ(w->TotPag->text(), QString());
  EXPECT_EQ(w->TotPreRec->text(), QString());
  EXPECT_EQ(w->TotPreData->text(), QStringLiteral("10,00"));
  EXPECT_FALSE(w->Valores->isVisible());
  // The label works as a switch: the first click shows the lists and the second hides them again.
  clicaLabel(w->Label11);
  ASSERT_TRUE(w->Valores->isVisible());
  EXPECT_EQ(w->GridRec->rowCount(), 4);  // heading, two documents, a blank row
  EXPECT_EQ(w->GridRec->item(0, 2)->text(), QStringLiteral("Cliente"));
  EXPECT_EQ(w->GridRec->item(2, 1)->text(), QStringLiteral("R2"));
  EXPECT_EQ(w->GridRec->item(2, 2)->text(), QString());  // customer gone, still listed
  EXPECT_EQ(w->GridPreEmi->item(1, 0)->text(), QStringLiteral("ZZ"));
  // A list without entries still has two rows, the heading and one blank. GridRec falls back to
  // that same shape once the lists are hidden, so hiding them also empties them.
  EXPECT_EQ(w->GridPag->rowCount(), 2);
  clicaLabel(w->Label11);
  EXPECT_FALSE(w->Valores->isVisible());
  EXPECT_EQ(w->GridRec->rowCount(), 2);
  // Esc goes back to the calendar, a second Esc back to the filters.
  tecla(Qt::Key_Escape);
  EXPECT_FALSE(w->ValorInd->isVisible());
  EXPECT_TRUE(w->Calendario->isVisible());
  EXPECT_TRUE(w->Calendario->isEnabled());
  tecla(Qt::Key_Escape);
  EXPECT_FALSE(w->Calendario->isVisible());
  EXPECT_TRUE(w->BtOk->isEnabled());
  EXPECT_EQ(w->MesAno->text(), QStringLiteral("03/2024"));
  EXPECT_EQ(novasMensagens(), QStringList{});
}

// Checks that both windows can be reached by key. The registration has to run before the catalogue
// is asked, and a renamed key would break the tests below that create their window through it.
TEST_F(FcJanelas, MenuAbreAsJanelas)
{
  PRegistraJanelasPayables();
  for (const char* chave : {"FluxoCxa", "FluCxDia"}) {
    SCOPED_TRACE(chave);
    EXPECT_TRUE(TCatalogoJanelas::existe(QString::fromLatin1(chave)));
  }
}

// Each row breaks a single rule, so exactly one message is expected; comparing the whole list also
// catches a second message following the first.
TEST_F(FcJanelas, FluxoDiarioRecusas)
{
  auto* w = abre<TFluCxDia>([] { return new TFluCxDia(); });
  const struct {
    const char* caso;
    const char* filial;
    const char* ini;
    const char* fim;
    const char* mensagem;
  } casos[] = {
    {"filial inexistente", "9", "", "", "Empresa não Cadastrada !"},
    {"data inválida", "", "31/02/2024", "", "Data Inválida !"},
    {"final inválida", "1", "01/03/2024", "32/13/2024", "Data Inválida !"},
    {"inicial maior", "", "10/03/2024", "01/03/2024", "A Data Inicial não pode ser maior que a final !"},
  };
  // Fields are filled with setText, which leaves the checks to the print button. In the third row
  // branch "1" raises no message and the date does, so the button accepts the short code as well.
  // Clearing first keeps one row's values out of the next.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    teste::clica(w->BtLimpar);
    w->CodEmpresa->setText(QString::fromLatin1(c.filial));
    w->Dataini->setText(QString::fromLatin1(c.ini));
    w->DataFim->setText(QString::fromLatin1(c.fim));
    teste::clica(w->BtImprimir);
    processa();
    EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8(c.mensagem)});
  }
  // Branch 1 is taken as 01.
  teste::clica(w->BtLimpar);
  // Leaving the field completes the code to two digits and lets the focus move on, which shows it
  // was accepted.
  saiCom(w->CodEmpresa, QStringLiteral("1"));
  EXPECT_EQ(w->CodEmpresa->text(), QStringLiteral("01"));
  EXPECT_NE(foco(), w->CodEmpresa);
  // A blank branch opens the list instead of warning. The list is closed by hand so that it does
  // not stay open over the window when the test ends.
  saiCom(w->CodEmpresa, QString());  // every branch
  w->MostraEmpresa->hidePopup();
  EXPECT_EQ(novasMensagens(), QStringList{});
}

// Runs include, duplicate, alter and delete over one forecast, that of branch 01, account 1010001
// and February 2100. The counts without a WHERE take it for granted that the table starts empty
// and holds this single row from then on.
TEST_F(FcJanelas, CadastroDePrevisao)
{
  auto* w = abre<TFCadPrev>([] { return new TFCadPrev(); });
  // The register asks for its rights under the name of the balance report, not under its own.
  EXPECT_TRUE(niveisPedidos.contains(QStringLiteral("FRlGConta")));
  EXPECT_EQ(habilitados({"BtInc", "BtAlt", "BtExc", "BtCons", "BtOk", "BtCancelar"}),
            (QStringList{"BtInc", "BtAlt", "BtExc", "BtCons"}));
  // Fills the four fields without leaving any of them, so no field check runs and the OK button
  // has to do all the validation.
  const auto preenche = [&](const char* emp, const char* conta, const char* mes, double valor) {
    w->CodEmpresa->setText(QString::fromLatin1(emp));
    w->ContaCxa->setText(QString::fromLatin1(conta));
    w->Mes->setText(QString::fromLatin1(mes));
    w->Valor->setValue(valor);
  };
  teste::clica(w->BtInc);
  EXPECT_EQ(w->BarraStatus->text(), QStringLiteral("Inclusão"));
  // Branch "1" must be stored as '01', and the month becomes a period ending on its last day. 2100
  // divides by 100 but not by 400, so it is no leap year and February ends on the 28th; a plain
  // "divides by 4" rule would store the 29th and fail here.
  preenche("1", "1010001", "02/2100", 250);
  teste::clica(w->BtOk);
  processa();
  EXPECT_EQ(novasMensagens(), QStringList{});
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CADPREVPAG WHERE CODEMPRESA = '01' AND DATAFIM = '2100-02-28' AND VALOR = 250"), 1);
  // The same forecast again: refused, nothing written.
  preenche("01", "1010001", "02/2100", 300);
  teste::clica(w->BtOk);
  processa();
  EXPECT_EQ(novasMensagens(), (QStringList{"Não será possível lançar esta previsão. Já contém uma previsão com estes dados.",
                                           "O Valor da previsão não pode menor ou igual a zero."}));
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CADPREVPAG"), 1);
  // A blank account is not refused: the forecast carries an empty account.
  preenche("01", "", "03/2100", 10);
  teste::clica(w->BtOk);
  processa();
  EXPECT_EQ(novasMensagens(), QStringList{});
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CADPREVPAG WHERE CONTACXA = '' AND VALOR = 10"), 1);
  // Removed so that the register is back to one row. The query for VALOR and the counts below have
  // no condition and would otherwise read this one too.
  executar("DELETE FROM CADPREVPAG WHERE CONTACXA = ''");
  // Alteration.
  teste::clica(w->BtCancelar);
  // The previous operation has to be cancelled first, because the operation buttons are closed
  // while one is running.
  teste::clica(w->BtAlt);
  preenche("01", "1010001", "02/2100", 75.5);
  teste::clica(w->BtOk);
  processa();
  EXPECT_EQ(novasMensagens(), QStringList{});
  EXPECT_EQ(valor("SELECT VALOR FROM CADPREVPAG").toDouble(), 75.5);
  // Deletion: "No" keeps the row, "Yes" removes it.
  teste::clica(w->BtCancelar);
  teste::clica(w->BtExc);
  // "No" has to come first, since "Yes" leaves no row to ask about again. The loop does not press
  // the delete button a second time: after "No" the window is still in deletion.
  for (bool resposta : {false, true}) {
    // The answer is set before the click because the question is put and answered while OK is
    // being handled.
    mensagens->responder(resposta);
    preenche("01", "1010001", "02/2100", 0);
    teste::clica(w->BtOk);
    processa();
    EXPECT_EQ(novasMensagens(), QStringList{"Confirma Exclusão?"});
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM CADPREVPAG"), resposta ? 0 : 1);
  }
  // Level 1 only consults.
  teste::clica(w->BtCancelar);
  nivel = QStringLiteral("1");
  // Opened again by the user of that level.
  w->close();
  delete janela.data();
  w = abre<TFCadPrev>([] { return new TFCadPrev(); });
  EXPECT_EQ(habilitados({"BtInc", "BtAlt", "BtExc", "BtCons"}), QStringList{"BtCons"});
}

// The day number of a Sunday is red, its amount is not; Monday, Wednesday and
// Friday cells are on aqua.
TEST_F(FcJanelas, DomingoVermelhoSoNoNumeroDoDia)
{
  auto* w = abre<TFluxoCxa>([] { return new TFluxoCxa(); });
  w->MesAno->setText(QStringLiteral("03/2024"));
  teste::clica(w->BtOk);
  processa();
  ASSERT_TRUE(w->Calendario->isVisible());
  // The current cell and the selection are taken away first, otherwise their highlight would cover
  // the background and text colours being counted.
  w->Calendario->clearSelection();
  w->Calendario->setCurrentCell(-1, -1);
  // The viewport is grabbed, not the whole table, because visualRect() answers in viewport
  // coordinates. Rectangle and picture then match pixel for pixel, given a device pixel ratio of
  // 1.
  const QImage img = w->Calendario->viewport()->grab().toImage();
  // Counts the pixels of a rectangle that satisfy a test. QRect's bottom() and right() are the
  // last row and column inside it, hence "<=". The cells must lie within the picture: outside it
  // pixelColor() gives an invalid colour with channels at 0, which would count as dark. Inside
  // this lambda the name teste is the parameter, not the namespace.
  const auto conta = [&img](const QRect& r, const std::function<bool(const QColor&)>& teste) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x)
        if (teste(img.pixelColor(x, y))) ++n;
    return n;
  };
  // The ranges for red and dark leave room for the softened edges of letters and cannot overlap,
  // since one wants red above 150 and the other below 110. Aqua is compared exactly because it is
  // a flat background; with green and blue at 255 it is not taken for dark.
  const auto vermelho = [](const QColor& c) { return c.red() > 150 && c.green() < 100 && c.blue() < 100; };
  const auto escuro = [](const QColor& c) { return c.red() < 110 && c.green() < 110 && c.blue() < 110; };
  const auto aqua = [](const QColor& c) { return c == QColor(Qt::cyan); };
  const auto celula = [w](int l, int c) { return w->Calendario->visualRect(w->Calendario->model()->index(l, c)); };
  struct {
    const char* caso;
    int linha, coluna;
    bool numeroVermelho, fundoAqua;
  } casos[] = {
    {"domingo 3", 2, 0, true, false},
    {"segunda 4", 2, 1, false, true},
    {"terça 5", 2, 2, false, false},
    {"domingo 31", 6, 0, true, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const QRect r = celula(c.linha, c.coluna);
    // The left quarter holds the day number and the right half the amount; the quarter between
    // them is left out so that neither count picks up the other's text. In a cell 100 pixels wide,
    // that is columns 0 to 24 and 50 to 99.
    const QRect numero(r.left(), r.top(), r.width() / 4, r.height());
    const QRect valor(r.left() + r.width() / 2, r.top(), r.width() / 2, r.height());
    EXPECT_EQ(conta(numero, vermelho) > 0, c.numeroVermelho);
    // On a Sunday the number must have no dark pixel at all, and on other days no red one. The
    // amount must be free of red and still have dark pixels, which proves that it was drawn.
    EXPECT_EQ(conta(numero, escuro) > 0, !c.numeroVermelho);
    EXPECT_EQ(conta(valor, vermelho), 0);
    EXPECT_GT(conta(valor, escuro), 0);
    // The background counts as aqua when it fills more than half the cell, as the text covers part
    // of it. A cell of 100 by 20 needs more than 1000 such pixels.
    EXPECT_EQ(conta(r, aqua) > r.width() * r.height() / 2, c.fundoAqua);
  }
}

// The branch lists follow the parameters when the window opens and are both
// open again after "Li&mpar"; Up goes back one control, except in the
// calendar, in a detail grid and on a dropped-down list, which keep it.
TEST_F(FcJanelas, ListasDeFiliaisESetaAcima)
{
  // The table is emptied and given one row so that this setting is the one the window finds. It
  // must be written before the window is created.
  executar(QStringLiteral("DELETE FROM PARACAD"));
  executar(QStringLiteral("INSERT INTO PARACAD (ABRIRCOMBOFILIAIS) VALUES ('N')"));
  auto* w = abre<TFluxoCxa>([] { return new TFluxoCxa(); });
  EXPECT_FALSE(w->filtro()->MostraEmpresa1->isEnabled());
  EXPECT_FALSE(w->filtro()->MostraEmpresa2->isEnabled());
  w->MesAno->setText(QStringLiteral("03/2024"));
  teste::clica(w->BtOk);
  processa();
  ASSERT_TRUE(w->Calendario->isVisible());

  w->Calendario->setFocus();
  // Cell (3, 3) is Wednesday 13 March. Up moves to (2, 3), the 6th, and the date of the opened
  // detail confirms that the calendar took the key as its own movement.
  w->Calendario->setCurrentCell(3, 3);
  tecla(Qt::Key_Up);
  EXPECT_EQ(foco(), w->Calendario);
  EXPECT_EQ(w->Calendario->currentRow(), 2);
  teste::duploClique(w->Calendario, w->Calendario->currentRow(), w->Calendario->currentColumn());
  processa();
  ASSERT_TRUE(w->ValorInd->isVisible());
  EXPECT_EQ(w->dataSelecionada(), QDate(2024, 3, 6));
  w->GridRec->setFocus();
  tecla(Qt::Key_Up);
  EXPECT_EQ(foco(), w->GridRec);
  EXPECT_TRUE(w->ValorInd->isVisible());

  // The first Esc leaves the detail and the second leaves the calendar and clears. The branch
  // lists are enabled afterwards even though the parameter still says 'N': it is applied on
  // opening, not on clearing.
  tecla(Qt::Key_Escape);
  tecla(Qt::Key_Escape);
  ASSERT_FALSE(w->Calendario->isVisible());
  EXPECT_TRUE(w->filtro()->MostraEmpresa1->isEnabled());
  EXPECT_TRUE(w->filtro()->MostraEmpresa2->isEnabled());

  w->ChPreData->setFocus();
  tecla(Qt::Key_Up);
  EXPECT_EQ(foco(), w->MesAno);
  TComboLookup* lista = w->filtro()->MostraEmpresa1;
  lista->setFocus();
  lista->showPopup();
  processa();
  ASSERT_TRUE(lista->view()->isVisible());
  // The second entry is made current so that Up has somewhere to go. Landing on row 0 with the
  // list still open shows the key stayed in the list.
  lista->view()->setCurrentIndex(lista->model()->index(1, 0));
  teclaEm(lista->view(), Qt::Key_Up);
  EXPECT_TRUE(lista->view()->isVisible());
  EXPECT_EQ(lista->view()->currentIndex().row(), 0);
  lista->hidePopup();
  EXPECT_EQ(novasMensagens(), QStringList{});

  // Allowed by the parameters, they open with the window.
  w->close();
  executar(QStringLiteral("UPDATE PARACAD SET ABRIRCOMBOFILIAIS = 'S'"));
  auto* w2 = abre<TFluxoCxa>([] { return new TFluxoCxa(); });
  EXPECT_TRUE(w2->filtro()->MostraEmpresa1->isEnabled());
  EXPECT_TRUE(w2->filtro()->MostraEmpresa2->isEnabled());
}

// The register's lists: an empty code left with Enter drops its list down
// with the first entry highlighted, a typed code goes on past it; Up on a
// dropped-down list stays in the list, elsewhere it goes back one control.
TEST_F(FcJanelas, CadastroDePrevisaoListasPeloTeclado)
{
  auto* w = abre<TFCadPrev>([] { return new TFCadPrev(); });
  teste::clica(w->BtInc);
  processa();
  ASSERT_EQ(foco(), w->CodEmpresa);
  tecla(Qt::Key_Return);
  processa();
  // While the list is down the keyboard belongs to its popup, so the window's own focusWidget() is
  // asked which control the focus was given to.
  EXPECT_EQ(w->focusWidget(), w->MostraEmpresa1);
  ASSERT_TRUE(w->MostraEmpresa1->view()->isVisible());
  EXPECT_EQ(w->MostraEmpresa1->view()->currentIndex().row(), 0);
  // Down and then Up return to the first entry, so Up was taken as a move in the list and not as a
  // step back to the code.
  teclaEm(w->MostraEmpresa1->view(), Qt::Key_Down);
  teclaEm(w->MostraEmpresa1->view(), Qt::Key_Up);
  EXPECT_TRUE(w->MostraEmpresa1->view()->isVisible());
  EXPECT_EQ(w->MostraEmpresa1->view()->currentIndex().row(), 0);
  w->MostraEmpresa1->hidePopup();
  processa();

  w->CodEmpresa->setFocus();
  w->CodEmpresa->setText(QStringLiteral("2"));
  // The code is completed to 02 and the list takes the same key without opening. Both follow from
  // leaving the field, since setText put just "2" in it.
  tecla(Qt::Key_Return);
  processa();
  EXPECT_EQ(w->CodEmpresa->text(), QStringLiteral("02"));
  EXPECT_EQ(w->MostraEmpresa1->KeyValue().toString(), QStringLiteral("02"));
  EXPECT_FALSE(w->MostraEmpresa1->view()->isVisible());
  // A branch found goes on to the account code, past the branch list.
  EXPECT_EQ(foco(), w->ContaCxa);
  // The account code is masked: empty it still drops its list down.
  w->ContaCxa->setFocus();
  tecla(Qt::Key_Return);
  processa();
  EXPECT_EQ(w->focusWidget(), w->MostraContaCxa);
  EXPECT_TRUE(w->MostraContaCxa->view()->isVisible());
  w->MostraContaCxa->hidePopup();
  processa();
  // Up on a closed list goes back to the code.
  w->MostraContaCxa->setFocus();
  tecla(Qt::Key_Up);
  EXPECT_EQ(foco(), w->ContaCxa);
  EXPECT_EQ(novasMensagens(), QStringList{});
}

// The daily flow: an empty branch left with Enter drops the branch list down
// and refuses nothing (an empty branch prints them all).
TEST_F(FcJanelas, FluxoDiarioFilialVaziaAbreALista)
{
  auto* w = abre<TFluCxDia>([] { return new TFluCxDia(); });
  w->CodEmpresa->setFocus();
  tecla(Qt::Key_Return);
  processa();
  // As in the register, the window's focusWidget() is asked because the open popup holds the
  // keyboard.
  EXPECT_EQ(w->focusWidget(), w->MostraEmpresa);
  ASSERT_TRUE(w->MostraEmpresa->view()->isVisible());
  w->MostraEmpresa->hidePopup();
  EXPECT_EQ(novasMensagens(), QStringList{});
}

// The daily flow's branch list closed keeps Up for itself: it steps to the
// branch before and writes its code, the focus staying; a branch chosen from
// the dropped-down list still moves the focus on.
TEST_F(FcJanelas, FluxoDiarioListaFechadaGuardaSetaAcima)
{
  auto* w = abre<TFluCxDia>([] { return new TFluCxDia(); });
  // The list follows the code even when it is set by program: it must stand on 02 for the first Up
  // to reach 01.
  w->CodEmpresa->setText(QStringLiteral("02"));
  w->MostraEmpresa->setFocus();
  processa();
  tecla(Qt::Key_Up);
  EXPECT_EQ(foco(), w->MostraEmpresa);
  EXPECT_EQ(w->CodEmpresa->text(), QStringLiteral("01"));
  tecla(Qt::Key_Up);  // already on the first branch
  EXPECT_EQ(foco(), w->MostraEmpresa);
  EXPECT_EQ(w->CodEmpresa->text(), QStringLiteral("01"));
  w->MostraEmpresa->showPopup();
  processa();
  ASSERT_TRUE(w->MostraEmpresa->view()->isVisible());
  // setCurrentIndex alone does not tell the window that the user chose something, because
  // QComboBox emits activated just for a user's choice; the signal is therefore sent by hand. The
  // list has to be open at that moment, as a change made with it closed writes the code but leaves
  // the focus where it is.
  w->MostraEmpresa->setCurrentIndex(w->MostraEmpresa->findData(QStringLiteral("02")));
  emit w->MostraEmpresa->activated(w->MostraEmpresa->currentIndex());
  w->MostraEmpresa->hidePopup();
  processa();
  EXPECT_EQ(w->CodEmpresa->text(), QStringLiteral("02"));
  EXPECT_EQ(foco(), w->Dataini);
  // Elsewhere Up still goes back one control.
  tecla(Qt::Key_Up);
  EXPECT_EQ(foco(), w->MostraEmpresa);
  EXPECT_EQ(novasMensagens(), QStringList{});
}

// The register's lists dropped down with the mouse start on their first
// entry, as when Enter opens them; a chosen entry stays the one shown.
TEST_F(FcJanelas, CadastroDePrevisaoListaAbertaPeloMouse)
{
  auto* w = abre<TFCadPrev>([] { return new TFCadPrev(); });
  teste::clica(w->BtInc);
  processa();
  for (TComboLookup* l : {w->MostraEmpresa1, w->MostraContaCxa}) {
    ASSERT_TRUE(l->isEnabled());
    // Nothing may be chosen yet. Only then does a highlighted first row come from opening the list
    // and not from an earlier choice.
    ASSERT_LT(l->currentIndex(), 0);
    QTest::mouseClick(l, Qt::LeftButton);
    processa();
    ASSERT_TRUE(l->view()->isVisible()) << l->objectName().toStdString();
    EXPECT_EQ(l->view()->currentIndex().row(), 0) << l->objectName().toStdString();
    l->hidePopup();
    processa();
  }
  // Now an entry is chosen through the code, and opening the list must highlight that one instead
  // of the first.
  w->CodEmpresa->setText(QStringLiteral("02"));
  QTest::mouseClick(w->MostraEmpresa1, Qt::LeftButton);
  processa();
  ASSERT_TRUE(w->MostraEmpresa1->view()->isVisible());
  EXPECT_EQ(w->MostraEmpresa1->view()->currentIndex().row(), w->MostraEmpresa1->findData(QStringLiteral("02")));
  w->MostraEmpresa1->hidePopup();
  processa();
}

using teste::estadoControles;
using teste::estadoEsperado;

// The calendar window opened from its menu key, through its three states:
// the filters, the month's calendar and the day's detail with its lists,
// with the buttons, filters and panels the user finds in each.
TEST_F(FcJanelas, EstadosDoCalendarioPeloUsuario)
{
  // Updates the parameter row or creates it if there is none, before the window opens, so that the
  // branch lists start enabled.
  executar(contagem("SELECT COUNT(*) FROM PARACAD") ? QStringLiteral("UPDATE PARACAD SET ABRIRCOMBOFILIAIS = 'S'")
                                                    : QStringLiteral("INSERT INTO PARACAD (ABRIRCOMBOFILIAIS) VALUES ('S')"));
  PRegistraJanelasPayables();
  // The catalogue returns a plain QWidget. The cast is unchecked and holds as long as the key
  // "FluxoCxa" creates a TFluxoCxa.
  auto* w = static_cast<TFluxoCxa*>(abre<QWidget>([] { return TCatalogoJanelas::criar("FluxoCxa", nullptr); }));
  const QStringList filtros{"CodEmpresa1", "MostraEmpresa1", "CodEmpresa2", "MostraEmpresa2", "TipoDocto",
                            "MostraTipoDoc", "CodMoeda", "MostraMoeda", "MesAno", "ChPreData", "ChPreRec"};
  const QStringList botoes{"BtOk", "BtLimpar", "BtSair"};
  const QStringList paineis{"Calendario", "Label10", "ValorInd", "Label11", "BtVoltar", "Valores"};
  const QStringList nomes = filtros + botoes + paineis;
  // Each entry is a control's name with a state: H is open to the user, D is shown but disabled
  // and O is hidden. The lists are compared position by position, so the groups have to be given
  // in the same order as nomes.
  const QStringList filtro = estadoEsperado({{filtros, ":H"}, {botoes, ":H"}, {paineis, ":O"}});
  const QStringList calendario = estadoEsperado({{filtros, ":D"},
                                             {{"BtOk"}, ":D"},
                                             {{"BtLimpar", "BtSair"}, ":H"},
                                             {{"Calendario", "Label10"}, ":H"},
                                             {{"ValorInd", "Label11", "BtVoltar", "Valores"}, ":O"}});
  const QStringList detalhe = estadoEsperado({{filtros, ":D"},
                                          {{"BtOk", "BtLimpar"}, ":D"},
                                          {{"BtSair"}, ":H"},
                                          {{"Calendario"}, ":D"},
                                          {{"Label10"}, ":O"},
                                          {{"ValorInd", "Label11", "BtVoltar"}, ":H"},
                                          {{"Valores"}, ":O"}});
  QStringList listas = detalhe;
  // Showing the lists changes a single control, and replacing the last entry works because Valores
  // closes paineis. A name added after it would be overwritten here.
  listas.last() = QStringLiteral("Valores:H");
  const struct {
    const char* passo;
    std::function<void()> acao;
    QStringList esperado;
  } passos[] = {
    {"aberta", [] {}, filtro},
    {"OK", [&] { w->MesAno->setText(QStringLiteral("03/2024")); teste::clica(w->BtOk); }, calendario},
    {"duplo clique no dia 5", [&] { teste::duploClique(w->Calendario, 2, 2); }, detalhe},
    {"mostra as listas", [&] { clicaLabel(w->Label11); }, listas},
    {"esconde as listas", [&] { clicaLabel(w->Label11); }, detalhe},
    {"volta ao calendário", [&] { teste::clica(w->BtVoltar); }, calendario},
    {"Esc no calendário limpa", [&] { tecla(Qt::Key_Escape); }, filtro},
    {"OK de novo", [&] { teste::clica(w->BtOk); }, calendario},
    {"Esc no detalhe volta", [&] { teste::duploClique(w->Calendario, 2, 3); processa(); tecla(Qt::Key_Escape); }, calendario},
    {"Li&mpar", [&] { teste::clica(w->BtLimpar); }, filtro},
    {"Esc com tipo digitado limpa", [&] { digitaEm(w->filtro()->TipoDocto, QStringLiteral("DP")); tecla(Qt::Key_Escape); },
     filtro},
  };
  for (const auto& p : passos) {
    SCOPED_TRACE(p.passo);
    p.acao();
    processa();
    EXPECT_EQ(novasMensagens(), QStringList{});
    EXPECT_EQ(estadoControles(w, nomes), p.esperado);
  }
  // The last Esc emptied the type but kept the month, and put the focus back on the first filter.
  EXPECT_EQ(w->filtro()->TipoDocto->text(), QString());
  EXPECT_EQ(w->MesAno->text(), QStringLiteral("03/2024"));
  EXPECT_EQ(foco(), w->filtro()->CodEmpresa1);
  // Esc with nothing to clear closes the window.
  QPointer<QWidget> aberta(w);
  tecla(Qt::Key_Escape);
  processa();
  EXPECT_TRUE(!aberta || !aberta->isVisible());
}

// The daily flow opened from its menu key as a child of the main window's
// area: its filters and buttons always open; a branch typed as 1 is taken as
// 01; coming back to it from another window finds the filters empty again;
// Esc closes it.
TEST_F(FcJanelas, EstadosDoFluxoDiarioPeloUsuario)
{
  PRegistraJanelasPayables();
  // The area is local to the test and owns the subwindows put in it, so w goes with it when the
  // test ends.
  QMdiArea area;
  area.resize(1000, 700);
  area.show();
  auto* outra = area.addSubWindow(new QWidget);
  outra->show();
  // addSubWindow wraps the window in a QMdiSubWindow, which becomes its parent. That is why
  // parentWidget() is cast and activated below: the area activates subwindows, not the window
  // inside them.
  auto* w = static_cast<TFluCxDia*>(abre<QWidget>([&area] {
    QWidget* j = TCatalogoJanelas::criar("FluCxDia", nullptr);
    area.addSubWindow(j);
    return j;
  }));
  area.setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
  processa();
  const QStringList nomes{"CodEmpresa", "MostraEmpresa", "Dataini", "DataFim", "BtImprimir", "BtLimpar", "BtSair"};
  const QStringList abertos = estadoEsperado({{nomes, ":H"}});
  // The dates are reduced to their digits because a masked field keeps its separators: 01/03/2024
  // reads as 01032024, and a blank date as an empty text.
  const auto textos = [w] {
    return QStringList{w->CodEmpresa->text(), pgDigitos(w->Dataini->text()), pgDigitos(w->DataFim->text())};
  };
  const struct {
    const char* passo;
    std::function<void()> acao;
    QStringList textos;
  } passos[] = {
    {"aberta", [] {}, {"", "", ""}},
    {"filial 1 com Enter", [&] { saiCom(w->CodEmpresa, QStringLiteral("1")); }, {"01", "", ""}},
    {"datas digitadas", [&] { w->Dataini->setText("01/03/2024"); w->DataFim->setText("31/03/2024"); },
     {"01", "01032024", "31032024"}},
    {"outra janela e de volta",
     [&] {
       // The events are run between the two switches, so that the window really loses its place as
       // the active one before getting it back. Coming back is what empties the filters.
       area.setActiveSubWindow(outra);
       processa();
       area.setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
     },
     {"", "", ""}},
    {"impressão cancelada no destino: os filtros ficam",
     [&] {
       // The print option is shared beyond this window, so its value is kept and put back after
       // the step. The executor stands in for the modal run: it shows the destination dialog,
       // rejects it and returns at once.
       QString antes = OpcaoImpressao;
       TExecutorModal::setExecutor([](QDialog* d) {
         d->show();
         d->activateWindow();
         processa();
         OpcaoImpressao = QStringLiteral("C");
         d->done(QDialog::Rejected);
         return d->result();
       });
       // The previous step emptied the filters, so they are filled again. Coming back from the
       // window's own dialog must keep them, unlike coming back from another subwindow.
       w->CodEmpresa->setText("02");
       w->Dataini->setText("01/03/2024");
       w->DataFim->setText("31/03/2024");
       teste::clica(w->BtImprimir);
       processa();
       // The dialog had taken the activation. The window is made active again so that a clearing
       // on return, if there were one, would show in the comparison.
       w->activateWindow();
       processa();
       OpcaoImpressao = antes;
       novasMensagens();  // the destination dialog's own notice about the printer setup
     },
     {"02", "01032024", "31032024"}},
    {"digitados de novo e Li&mpar",
     [&] {
       // The final date is still there from the step before, so clearing is tested with all three
       // filters filled.
       w->CodEmpresa->setText("02");
       w->Dataini->setText("01/03/2024");
       teste::clica(w->BtLimpar);
     },
     {"", "", ""}},
  };
  for (const auto& p : passos) {
    SCOPED_TRACE(p.passo);
    p.acao();
    processa();
    EXPECT_EQ(novasMensagens(), QStringList{});
    EXPECT_EQ(estadoControles(w, nomes), abertos);
    EXPECT_EQ(textos(), p.textos);
  }
  EXPECT_EQ(foco(), w->CodEmpresa);
  QPointer<QWidget> aberta(w);
  tecla(Qt::Key_Escape);
  processa();
  EXPECT_TRUE(!aberta || !aberta->isVisible());
}

// The forecast register opened by F8 of the general account balance, at each
// access level of that report, through its operations: the buttons, the data
// fields and the status the user finds after each step.
TEST_F(FcJanelas, EstadosDoCadastroDePrevisaoPorModo)
{
  // Settings kept by an earlier run are removed before the report opens, and again at the end so
  // that none are left for other tests.
  QFile::remove(TFRlGConta::caminhoIni());
  // The consultation steps read this forecast and expect its 40. It stays in the table for all
  // three levels.
  executar(QStringLiteral("INSERT INTO CADPREVPAG (CODEMPRESA, CONTACXA, DATAINI, DATAFIM, VALOR)"
                          " VALUES ('01', '1010001', '2024-03-01', '2024-03-31', 40)"));
  PRegistraJanelasPayables();
  // One report window serves all the levels. The level is changed while it is open, so the
  // register has to read it each time F8 creates one.
  auto* relatorio = abre<QWidget>([] { return TCatalogoJanelas::criar("FRlGConta", nullptr); });
  const QStringList botoes{"BtInc", "BtAlt", "BtExc", "BtCons", "BtOk", "BtCancelar", "BtSair"};
  const QStringList dados{"CodEmpresa", "MostraEmpresa1", "ContaCxa", "MostraContaCxa", "Mes", "Valor"};
  const QStringList chaves{"CodEmpresa", "MostraEmpresa1", "ContaCxa", "MostraContaCxa", "Mes"};
  // Expected state with no operation running: the operation buttons allowed by the level and
  // BtSair are open, everything else is closed and the status is blank. The order is buttons, data
  // fields, status, the same one in which estado() reads them.
  const auto parado = [&](const QStringList& abertos) {
    QStringList r;
    for (const QString& b : botoes) r << b + (abertos.contains(b) || b == "BtSair" ? ":H" : ":D");
    return r + estadoEsperado({{dados, ":D"}}) + QStringList{"status:"};
  };
  // Expected state during an operation: the keys are open and the operation buttons closed.
  // Include and alter open both OK and the value, delete opens OK but not the value, and consult
  // opens neither.
  const auto operando = [&](bool ok, bool valor, const char* status) {
    return estadoEsperado({{{"BtInc", "BtAlt", "BtExc", "BtCons"}, ":D"},
                       {{"BtOk"}, ok ? ":H" : ":D"},
                       {{"BtCancelar", "BtSair"}, ":H"},
                       {chaves, ":H"},
                       {{"Valor"}, valor ? ":H" : ":D"}}) +
           QStringList{QStringLiteral("status:") + QString::fromUtf8(status)};
  };
  const struct {
    const char* nivel;
    QStringList abertos;
  } niveis[] = {
    {"3", {"BtInc", "BtAlt", "BtExc", "BtCons"}},
    {"2", {"BtInc", "BtAlt", "BtCons"}},
    {"1", {"BtCons"}},
  };
  for (const auto& n : niveis) {
    SCOPED_TRACE(n.nivel);
    nivel = QString::fromLatin1(n.nivel);
    const QStringList idle = parado(n.abertos);
    // Counts the times the steps really ran. They live in a callback, and without this count a
    // dialog that did not open would leave the test passing with nothing checked.
    int executadas = 0;
    // Has to be in place before F8, because the register runs as a modal dialog and the steps must
    // be carried out while it is open. The callback gives the steps together with the button
    // BtSair.
    teste::TModaisReais modais([&](QDialog* d) {
      EXPECT_EQ(d->objectName(), QStringLiteral("FCadPrev"));
      return teste::TModaisReais::TAcao{
        [&](QDialog* cad) {
          ++executadas;
          // The function keys go to the active window, so the register is activated before the
          // first step.
          cad->activateWindow();
          processa();
          auto* cp = static_cast<TFCadPrev*>(cad);
          const auto estado = [&] {
            return estadoControles(cad, botoes) + estadoControles(cad, dados) + QStringList{"status:" + cp->BarraStatus->text()};
          };
          const auto preenche = [&](const char* emp, const char* conta, const char* mes) {
            cp->CodEmpresa->setText(QString::fromLatin1(emp));
            cp->ContaCxa->setText(QString::fromLatin1(conta));
            cp->Mes->setText(QString::fromLatin1(mes));
          };
          struct TPasso {
            const char* passo;
            std::function<void()> acao;
            QStringList esperado;
          };
          // The list grows with the level: eleven steps at level 3, nine at level 2 without the
          // deletion, and four at level 1, which has just the opening and the consultation.
          std::vector<TPasso> passos{{"aberto", [] {}, idle}};
          if (n.abertos.contains("BtInc"))
            passos.insert(passos.end(),
                          {{"F2 inclusão", [&] { tecla(Qt::Key_F2); }, operando(true, true, "Inclusão")},
                           {"grava e segue incluindo",
                            [&] {
                              // After saving, the window stays in inclusion with branch and month
                              // kept and the account emptied, ready for another account in the
                              // same month.
                              preenche("1", "1010001", "04/2024");
                              cp->Valor->setValue(12);
                              teste::clica(cp->BtOk);
                            },
                            operando(true, true, "Inclusão")},
                           {"Esc volta", [&] { tecla(Qt::Key_Escape); }, idle},
                           {"F3 alteração", [&] { tecla(Qt::Key_F3); }, operando(true, true, "Alteração")},
                           {"Cancelar", [&] { teste::clica(cp->BtCancelar); }, idle}});
          if (n.abertos.contains("BtExc"))
            passos.insert(passos.end(),
                          {{"F4 exclusão", [&] { tecla(Qt::Key_F4); }, operando(true, false, "Exclusão")},
                           {"Esc volta", [&] { tecla(Qt::Key_Escape); }, idle}});
          passos.insert(passos.end(),
                        {{"F5 consulta", [&] { tecla(Qt::Key_F5); }, operando(false, false, "Consulta")},
                         {"Enter no mês mostra o valor",
                          [&] {
                            // The month is left blank here and given by saiCom, because it is
                            // leaving the month that looks the forecast up.
                            preenche("01", "1010001", "");
                            saiCom(cp->Mes, QStringLiteral("03/2024"));
                          },
                          operando(false, false, "Consulta")},
                         {"Cancelar", [&] { teste::clica(cp->BtCancelar); }, idle}});
          for (const TPasso& p : passos) {
            SCOPED_TRACE(p.passo);
            p.acao();
            processa();
            EXPECT_EQ(novasMensagens(), QStringList{});
            EXPECT_EQ(estado(), p.esperado);
            // These extra checks are tied to the step by its text. Renaming the step in the list
            // above without changing it here would silently drop them.
            if (QLatin1String(p.passo) == QLatin1String("grava e segue incluindo")) {
              EXPECT_EQ(QStringList({cp->CodEmpresa->text(), pgDigitos(cp->ContaCxa->text()), cp->Mes->text()}),
                        QStringList({"01", "", "04/2024"}));
              EXPECT_EQ(contagem("SELECT COUNT(*) FROM CADPREVPAG WHERE DATAINI = '2024-04-01' AND VALOR = 12"), 1);
            }
            if (QLatin1String(p.passo) == QLatin1String("Enter no mês mostra o valor")) EXPECT_EQ(cp->Valor->Value(), 40);
          }
        },
        QStringLiteral("BtSair")};
    });
    relatorio->activateWindow();
    // F8 is sent with the focus on the report's CadPrev control, so the report must be active and
    // its events run first.
    relatorio->findChild<QWidget*>("CadPrev")->setFocus();
    processa();
    tecla(Qt::Key_F8);
    processa();
    EXPECT_EQ(executadas, 1);
    EXPECT_EQ(modais.mostradas(), QStringList{"FCadPrev"});
    // The register takes its level from the report.
    EXPECT_TRUE(niveisPedidos.contains(QStringLiteral("FRlGConta")));
    // Levels 3 and 2 both save April 2024. Without this delete the second save would be refused as
    // a duplicate.
    executar(QStringLiteral("DELETE FROM CADPREVPAG WHERE DATAINI = '2024-04-01'"));
  }
  relatorio->close();
  QFile::remove(TFRlGConta::caminhoIni());
}

// A filter of the calendar accepted with Enter goes on to the next filter,
// past its list; a refused one keeps the focus.
TEST_F(FcJanelas, CalendarioEnterSegueParaOProximoFiltro)
{
  // Type DP has to exist for the "tipo" row to be accepted; "ZZ" serves as the type that is not
  // registered.
  executar(QStringLiteral("update or insert into TIPODOC (TIPODOCTO, DESCTIPO) values ('DP', 'DUPLICATA') matching (TIPODOCTO)"));
  auto* w = abre<TFluxoCxa>([] { return new TFluxoCxa(); });
  TFiltroContasPagar* f = w->filtro();
  const struct {
    const char* caso;
    QLineEdit* campo;
    const char* texto;
    QWidget* foco;
    const char* fica;
    const char* mensagem;
  } casos[] = {
    {"primeira filial", f->CodEmpresa1, "1", f->CodEmpresa2, "01", ""},
    {"última filial", f->CodEmpresa2, "2", f->TipoDocto, "02", ""},
    {"tipo", f->TipoDocto, "DP", f->CodMoeda, "DP", ""},
    {"moeda", f->CodMoeda, "1", w->MesAno, "01", ""},
    {"tipo inexistente", f->TipoDocto, "ZZ", f->TipoDocto, "", "Tipo de Documento não Cadastrado !"},
    {"última antes da primeira", f->CodEmpresa1, "02", f->CodEmpresa1, "", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // The second branch is lowered to 01 just for this row. The first is then left with 02, and as
    // 02 is above 01 it is refused. Lowering it earlier would upset the row that expects 02.
    if (QLatin1String(c.caso) == QLatin1String("última antes da primeira")) f->CodEmpresa2->setText("01");
    saiCom(c.campo, QString::fromLatin1(c.texto));
    EXPECT_EQ(foco(), c.foco);
    EXPECT_EQ(c.campo->text(), QString::fromLatin1(c.fica));
    const QStringList m = novasMensagens();
    if (QLatin1String(c.caso) == QLatin1String("última antes da primeira"))
      EXPECT_EQ(m, QStringList{"A 2ª empresa ou filial não pode ser inferior a primeira !"});
    else
      EXPECT_EQ(m, *c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList{});
  }
}

// The register's checks through the keyboard and the OK button, one case a
// row: its refusal (or none), the field left focused, and what is stored.
TEST_F(FcJanelas, CadastroDePrevisaoChecagens)
{
  executar(QStringLiteral("INSERT INTO CADPREVPAG (CODEMPRESA, CONTACXA, DATAINI, DATAFIM, VALOR)"
                          " VALUES ('01', '1010001', '2024-03-01', '2024-03-31', 40)"));
  auto* w = abre<TFCadPrev>([] { return new TFCadPrev(); });
  // How a row ends: with Enter in one of the three key fields, which runs that field's own check,
  // or with the OK button, which runs the checks of the whole register.
  enum TSaida { EnterEmpresa, EnterConta, EnterMes, Ok };
  const struct {
    const char* caso;
    QPushButton* operacao;
    const char *empresa, *conta, *mes;
    double valorDigitado;
    TSaida saida;
    QStringList mensagens;
    QWidget* foco;
    double valorMostrado;
    double valorGuardado;  // the March forecast afterwards
  } casos[] = {
    {"filial inexistente", w->BtInc, "9", "", "", 0, EnterEmpresa, {"Empresa não cadastrada!"}, w->CodEmpresa, 0, 40},
    {"conta inexistente", w->BtInc, "01", "9999999", "", 0, EnterConta, {"Conta inexistente!"}, w->ContaCxa, 0, 40},
    {"mês 13", w->BtInc, "01", "1010001", "13/2024", 0, EnterMes, {"Mes/Ano inválido!"}, w->Mes, 0, 40},
    {"valor zero", w->BtInc, "01", "1010001", "04/2024", 0, Ok, {"O Valor da previsão não pode menor ou igual a zero."},
     w->Valor, 0, 40},
    {"alteração sem previsão", w->BtAlt, "01", "1010001", "05/2024", 0, EnterMes,
     {"Não existe nenhuma previsão com estes dados."}, w->CodEmpresa, 0, 40},
    {"Enter no mês traz o valor guardado", w->BtAlt, "01", "1010001", "03/2024", 25, EnterMes, {}, w->Valor, 40, 40},
    {"OK direto grava o valor digitado", w->BtAlt, "01", "1010001", "03/2024", 25, Ok, {}, w->CodEmpresa, 0, 25},
    {"exclusão pergunta no Enter do mês", w->BtExc, "01", "1010001", "03/2024", 0, EnterMes, {"Confirma Exclusão?"},
     w->CodEmpresa, 0, 25},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // In the first row nothing is running yet and BtCancelar is closed; afterwards it ends the
    // previous row's operation so that the next one can start.
    if (w->BtCancelar->isEnabled()) teste::clica(w->BtCancelar);
    teste::clica(c.operacao);
    // Matters to the deletion row: with "No" the forecast must still be there for the last check.
    mensagens->responder(false);
    w->CodEmpresa->setText(QString::fromLatin1(c.empresa));
    w->ContaCxa->setText(QString::fromLatin1(c.conta));
    w->Mes->setText(QString::fromLatin1(c.mes));
    // During a deletion the value field is closed, so it is not touched.
    if (w->Valor->isEnabled()) w->Valor->setValue(c.valorDigitado);
    switch (c.saida) {
    case EnterEmpresa: saiCom(w->CodEmpresa, w->CodEmpresa->text()); break;
    case EnterConta: w->ContaCxa->setFocus(); tecla(Qt::Key_Return); break;
    case EnterMes: w->Mes->setFocus(); tecla(Qt::Key_Return); break;
    case Ok: teste::clica(w->BtOk); break;
    }
    processa();
    EXPECT_EQ(novasMensagens(), c.mensagens);
    EXPECT_EQ(foco(), c.foco);
    EXPECT_EQ(w->Valor->Value(), c.valorMostrado);
    // Read after every row, the refused ones included, to show that a refusal leaves the stored
    // amount alone.
    EXPECT_EQ(valor("SELECT VALOR FROM CADPREVPAG WHERE DATAINI = '2024-03-01'").toDouble(), c.valorGuardado);
  }
  // Answered No, the deletion starts over; a blank month is the current one.
  EXPECT_EQ(w->BarraStatus->text(), QStringLiteral("Exclusão"));
  const QDate hoje = QDate::currentDate();
  // The forecast is stored with the first and last day of the current month, the period the
  // register must work out when the month is left blank. For a day in February 2024 it would be
  // the 1st and the 29th.
  executar(QStringLiteral("INSERT INTO CADPREVPAG (CODEMPRESA, CONTACXA, DATAINI, DATAFIM, VALOR)"
                          " VALUES ('01', '1010001', '%1', '%2', 7)")
             .arg(QDate(hoje.year(), hoje.month(), 1).toString(Qt::ISODate),
                  QDate(hoje.year(), hoje.month(), hoje.daysInMonth()).toString(Qt::ISODate)));
  teste::clica(w->BtCancelar);
  teste::clica(w->BtCons);
  w->CodEmpresa->setText(QStringLiteral("01"));
  w->ContaCxa->setText(QStringLiteral("1010001"));
  w->Mes->setFocus();
  tecla(Qt::Key_Return);
  processa();
  EXPECT_EQ(novasMensagens(), QStringList{});
  EXPECT_EQ(w->Mes->text(), hoje.toString(QStringLiteral("MM/yyyy")));
  EXPECT_EQ(w->Valor->Value(), 7);
  // March 2024 and the current month are the two rows; the refused April and May attempts wrote
  // nothing.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CADPREVPAG"), 2);
}

// The calendar's month: a blank one is the current month, a month without a
// year takes this year, one that is none is refused and emptied.
TEST_F(FcJanelas, CalendarioMesCompletadoDeHoje)
{
  auto* w = abre<TFluxoCxa>([] { return new TFluxoCxa(); });
  const QDate hoje = QDate::currentDate();
  const struct {
    const char* digitado;
    QString fica;
    QStringList mensagens;
  } casos[] = {
    {"", hoje.toString(QStringLiteral("MM/yyyy")), {}},
    {"03", QStringLiteral("03/%1").arg(hoje.year()), {}},
    {"022024", QStringLiteral("02/2024"), {}},
    {"132024", QStringLiteral("/"), {"Mes/Ano inválido !"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.digitado);
    w->MesAno->setFocus();
    w->MesAno->clear();
    // An emptied masked field still has its separator, and the cursor may be past it. Going back
    // to position 0 makes the first digit typed fall in the month.
    w->MesAno->setCursorPosition(0);
    digita(QString::fromLatin1(c.digitado));
    tecla(Qt::Key_Return);
    processa();
    EXPECT_EQ(w->MesAno->text(), c.fica);
    EXPECT_EQ(novasMensagens(), c.mensagens);
    // One comparison covers both outcomes: the focus must stay in the month exactly when a message
    // was given, and must have left it otherwise.
    EXPECT_EQ(foco() == w->MesAno, !c.mensagens.isEmpty());
  }
}

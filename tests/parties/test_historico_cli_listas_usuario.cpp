// The customer history's lists of receivables, movements, sales, quotations
// and invoices, and the reprint of the invoice behind a receivable, driven by
// the user from the customer register: tabs, radio buttons, rows and the
// check box clicked, the right-button menu opened, the items chosen.
#include "UCadClieTeste.h"
#include "UGestosUsuario.h"
#include "UServicoFiscalGravador.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UGradeDados.h"
#include "parties/clientes/historico/UFHistoricoCli.h"

#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QCheckBox>
#include <QMenu>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>

namespace {

// Seeds one customer, 00000031, with a record behind each list the first test reads, and puts a
// recording fiscal service in place of the real one. The helpers turn gestures into mouse clicks
// and keys, and turn a grid into one string with its rows joined by "|", so that content and order
// are compared in a single check. Both tests run a table of steps on one open frame, where a step
// starts from the state the one before it left.
class HistoricoCliListasPeloUsuario : public CadastroCliente {
protected:
  void SetUp() override
  {
    CadastroCliente::SetUp();
    // A fixed day, because the rows below carry literal dates: both receivables fall due after it
    // (05/04 and 01/06/2024). The expected rows and figures therefore do not shift with the day
    // the tests are run.
    DataMovAtual = QStringLiteral("15/03/2024");
    // The rows are tied by their values. NUMDOCORIG '51P1' is the TIPOPEDIDO '51' and CODPEDIDO
    // 'P1' of invoice 000001 joined together, and COMPLNFE repeats that invoice's company, number
    // and series. Receivable 000777 has no NUMDOCORIG, which gives the menu a case with nothing to
    // offer. The quotation's item, 3 x 10, agrees with its total of 30. Changing one side of a
    // pair means changing the other.
    for (const char* sql : {
           "insert into CLIENTE (CODCLIENTE, NOME, CGCCPF, PESSOA_FJ) values ('00000031', 'ROSA AMARAL', "
           "'12345678909', 'F')",
           "insert into PARADIVEMP (ID_CODEMPRESA, ID_DESCRICAO, TIPO, CAMPOINTEGER) values ('01', 'UTILIZADAV', 'I', 1)",
           // A receivable of an invoiced order and one that came from no invoice.
           "insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, SITUACAO, VALORDOCTO, DT_EMISSAO, "
           "DT_VENCIMENTO, NUMDOCORIG) values ('01', 'NF', '000001-1', '00000031', '1', 100, '2024-03-05', "
           "'2024-04-05', '51P1')",
           "insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, SITUACAO, VALORDOCTO, DT_EMISSAO, "
           "DT_VENCIMENTO) values ('01', 'DP', '000777', '00000031', '1', 50, '2024-03-01', '2024-06-01')",
           "insert into MOVIREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMORD, TIPOMOV, DT_MOVIMENTO, VALORMOV) "
           "values ('01', 'NF', '000001-1', '00000031', '1', '01', '2024-03-05', 100)",
           "insert into NFSAIDC (CODEMPRESA, NUMNF, SERIE, CODCLIENTE, DT_EMISSAO, CANCELADO, TIPOPEDIDO, CODPEDIDO, "
           "TOTALNF) values ('01', '000001', '1', '00000031', '2024-03-05', 'N', '51', 'P1', 100)",
           "insert into COMPLNFE (CODEMPRESA, NUMNF, SERIE, STATUS, PROTOCOLO) values ('01', '000001', '1', 'A', '135000')",
           "insert into PRODUTO (CODPROD, DESCRICAO, GRADE, PRINCIPALFORNEC) values ('000010', 'PARAFUSO', 0, '')",
           "insert into ORCCABE (CODEMPRESA, CODORC, CODCLIENTE, DATAORCAMENTO, TOTALORCAMENTO) "
           "values ('01', 'O1', '00000031', '2024-03-01', 30)",
           "insert into ORCITEM (CODEMPRESA, CODORC, SEQUENCIA, CODPROD, QUANTIDADE, PRECOUNIT, DESCONTOVLR) "
           "values ('01', 'O1', 1, '000010', 3, 10, 0)"})
      executar(QString::fromUtf8(sql));
    // The fixture and the registration share one object, so the tests can read in chamadas what
    // the frame asked of the service.
    servico = std::make_shared<TServicoFiscalGravador>();
    TServicoDocumentosFiscais::definir(servico);
  }
  void TearDown() override
  {
    // The service is registered through a static call and would outlive this test. Withdrawing it
    // here keeps a later test from reaching the recorder of a finished one.
    TServicoDocumentosFiscais::definir(nullptr);
    CadastroCliente::TearDown();
  }

  // Looks the frame up at each call, since it can be reached only after abreHistorico() has opened
  // the register.
  TFHistoricoCli* h() const { return j()->HistoricoCli(); }
  static void clicaAba(QTabWidget* abas, QWidget* pagina)
  {
    // Clicks the middle of the tab instead of setting the current page, so whatever the frame does
    // on a tab change runs as it would for the user. The page must belong to this tab widget,
    // because indexOf() gives -1 for any other and there is then no tab rectangle to aim at.
    QTabBar* barra = abas->tabBar();
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(abas->indexOf(pagina)).center());
    processa();
  }
  static QString coluna(const QTableWidget* g, const char* titulo)
  {
    // Finds the column by its visible title, so the titles passed in must match the header
    // exactly, final dot included ("Cod. Documento."). A cell without an item adds an empty entry,
    // which keeps the other rows in their places. An unknown title gives an empty string, the same
    // as a grid without rows.
    QStringList r;
    for (int c = 0; c < g->columnCount(); ++c)
      if (g->horizontalHeaderItem(c)->text() == QString::fromUtf8(titulo))
        for (int l = 0; l < g->rowCount(); ++l) r << (g->item(l, c) ? g->item(l, c)->text() : QString());
    return r.join(u'|');
  }
  static QString coluna(TGradeDados* g, const char* campo)
  {
    // The counterpart for data grids: the column is found by its field name, not its title, and
    // the text is what the model displays, after any formatting. Two rows give "a|b"; no rows give
    // "".
    QStringList r;
    for (int c = 0; c < g->quantidadeColunas(); ++c)
      if (g->campoColuna(c) == QLatin1String(campo))
        for (int l = 0; l < g->model()->rowCount(); ++l) r << g->model()->index(l, c).data().toString();
    return r.join(u'|');
  }
  // The customer consulted in the register and its history tab clicked.
  TFHistoricoCli* abreHistorico()
  {
    // The customer has to be consulted before the history tab is clicked, as the tests expect the
    // frame to show this customer from the start.
    abreClie();
    bt("BtCons")->click();
    digita("00000031");
    tecla(Qt::Key_Return, "\r");
    // EXPECT and not ASSERT, because a fatal assertion can only be used in a function returning
    // void. The tests check the returned pointer themselves.
    EXPECT_EQ(u()->CodCliente->text(), "00000031");
    clicaAba(u()->PageCliente, u()->Historico);
    return h();
  }
  // The widgets named are shown and enabled, or hidden.
  static void confereWidgets(const QWidget* f, const QStringList& mostrados, const QStringList& ocultos)
  {
    // Names are object names, searched through the whole tree below the frame. isVisible() also
    // depends on the parents, so a widget on a tab that is not in front counts as hidden; the
    // steps use this to prove that the former tab was left. A name not found ends this function,
    // though not the test that called it.
    for (const QString& nome : mostrados) {
      const QWidget* w = f->findChild<QWidget*>(nome);
      ASSERT_TRUE(w) << nome.toStdString();
      EXPECT_TRUE(w->isVisible() && w->isEnabled()) << nome.toStdString();
    }
    // The widget must still exist: a misspelt name fails here instead of passing as hidden.
    for (const QString& nome : ocultos) {
      const QWidget* w = f->findChild<QWidget*>(nome);
      ASSERT_TRUE(w) << nome.toStdString();
      EXPECT_FALSE(w->isVisible()) << nome.toStdString();
    }
  }
  // The fiscal items the right-button menu offers.
  QStringList oferecidos() const
  {
    // The result follows the order of this list, not that of the menu, and carries the action
    // texts unchanged, so expected lists must be written in the same order.
    QStringList r;
    for (QAction* a : {h()->ReImprimirDanfe1, h()->ReImprimirDanfeNFSe, h()->ReenviarEmail1})
      if (teste::ofereceNoMenu(h()->PopAnotacoes, a)) r << a->text();
    return r;
  }

  // Shared with the registration made in SetUp; the steps clear and read its chamadas.
  std::shared_ptr<TServicoFiscalGravador> servico;
};

// Each step is a gesture; after it, the widgets named are shown (and
// enabled) or hidden, the list in view holds its rows in that order, the
// menu offers those items, and the messages and the documents handed to
// printing are those expected.
TEST_F(HistoricoCliListasPeloUsuario, AbasEMenuPeloUsuario)
{
  // The steps below all hold this one pointer, so the frame must stay the same object for the
  // whole test.
  TFHistoricoCli* f = abreHistorico();
  ASSERT_TRUE(f);
  ASSERT_EQ(f->CodCliente(), "00000031");

  // QAction::text() keeps the "&" that marks the shortcut letter, so the expected text needs it
  // too.
  const QString reimprime = QStringLiteral("Re&imprimir DANFE (NF-e)");
  const QString reenvia = QStringLiteral("Reenviar Email");
  const QString naoEletronica = QString::fromUtf8(
    "A nota fiscal selecionada não é eletrônica. Para consultar, acesse a rotina de nota fiscal simulada no menu de "
    "consultas do módulo Fatura.");
  const auto documentos = [f] { return coluna(f->GridVencCli, "Documento"); };
  // The cast selects the overload that looks columns up by field name.
  const auto notas = [f] { return coluna(static_cast<TGradeDados*>(f->GridCabec), "NUMNF"); };
  // Some fields check nothing when left empty, others check for emptiness. Without a lista, linhas
  // is ignored, and a menu of {} is not looked at, while QStringList{} demands that none of the
  // fiscal items is offered. mensagens and impressos are compared at every step, so {} there means
  // that no message appeared and nothing was printed or sent.
  struct Passo {
    const char* gesto;
    std::function<void()> faz;
    QStringList mostrados;
    QStringList ocultos;
    std::function<QString()> lista;
    QString linhas;
    std::optional<QStringList> menu;
    QStringList mensagens;
    QStringList impressos;
  };
  // The order of the steps is part of the test. The three sortings tell the two receivables apart:
  // by due date 000001-1 comes first (05/04 before 01/06), by type 000777 does (DP before NF), by
  // document 000001-1 again. The later clicks on row 0 and row 1 rely on that last sorting.
  const Passo passos[] = {
    {"no tab of the lists yet", [] {}, {}, {"GridVencCli"}, {}, {}, {}, {}, {}},
    {"Vencimentos", [&] { clicaAba(f->PageHistorico, f->FichaVencimentos); },
     {"GridVencCli", "rbDocumento", "rbTipoDocumento", "rbEmissao", "rbVencimento", "LabelTotalGeral",
      "TotalGeralJuros", "lblTotalVencidos", "lblTotalVencidosJuros"},
     {}, documentos, "000777|000001-1", {}, {}, {}},
    {"Vencimento", [&] { teste::clica(f->rbVencimento); }, {"GridVencCli"}, {}, documentos, "000001-1|000777", {}, {}, {}},
    {"Tipo Documento", [&] { teste::clica(f->rbTipoDocumento); }, {}, {}, documentos, "000777|000001-1", {}, {}, {}},
    {"Documento", [&] { teste::clica(f->rbDocumento); }, {}, {}, documentos, "000001-1|000777", {}, {}, {}},
    {"the receivable of the invoice", [&] { teste::clicaCelula(f->GridVencCli, 0, 3); }, {}, {}, {}, {},
     QStringList{reimprime, reenvia}, {}, {}},
    {"the receivable of no invoice", [&] { teste::clicaCelula(f->GridVencCli, 1, 3); }, {}, {}, {}, {}, QStringList{},
     {}, {}},
    {"Movimentos", [&] { clicaAba(f->PageHistorico, f->FichaMovimentos); }, {"GridMovCliente"}, {"GridVencCli"},
     [f] { return coluna(f->GridMovCliente, "Cod. Documento."); }, "000001-1", {}, {}, {}},
    {"Vendas", [&] { clicaAba(f->PageHistorico, f->FichaVendas); }, {"DBGridVendas", "LbTotVendido", "LbTotVendidoFat"},
     {"Aviso"}, {}, {}, {}, {}, {}},
    {"Orçamentos", [&] { clicaAba(f->PageHistorico, f->FichaOrcamento); },
     {"GridOrcamento", "ListarOrcamento", "lblLegenda", "lblCorLegenda"}, {"GirdItens"},
     [f] { return coluna(f->GridOrcamento, "CODORC"); }, "O1", {}, {}, {}},
    {"the quotation, twice", [&] { teste::duploClique(f->GridOrcamento, 0); }, {"GirdItens", "CodOrc", "VlrTotal"},
     {"GridOrcamento"}, [f] { return f->CodOrc->text() + u'|' + f->VlrTotal->text(); }, "O1|30,00", {}, {}, {}},
    {"NF's", [&] { clicaAba(f->PageHistorico, f->FichaNf); }, {"GridCabec", "CkNfCanc"}, {"GridItens"}, notas, "000001",
     {}, {}, {}},
    {"the invoice", [&] { teste::clicaCelula(static_cast<TGradeDados*>(f->GridCabec), 0, 1); }, {}, {}, {}, {}, QStringList{reimprime, reenvia},
     {}, {}},
    {"Exibir Nf's Canceladas", [&] { teste::clica(f->CkNfCanc); }, {"GridCabec"}, {}, notas, "", QStringList{}, {}, {}},
    // The receivable's invoice is not in the list in view: the invoice under
    // the cursor is the one checked, and there is none.
    {"Vencimentos again", [&] { clicaAba(f->PageHistorico, f->FichaVencimentos); }, {}, {}, documentos,
     "000001-1|000777", {}, {}, {}},
    {"reprint of the receivable, invoice not listed",
     [&] {
       // Row 0 is still 000001-1, whose invoice is electronic, yet the message is expected: the
       // check box clicked two steps earlier emptied the invoice list, and the reprint depends on
       // what that list holds.
       teste::clicaCelula(f->GridVencCli, 0, 3);
       teste::escolheNoMenu(f->PopAnotacoes, f->ReImprimirDanfe1);
     },
     {}, {}, {}, {}, {}, {naoEletronica}, {}},
    {"all the invoices again",
     [&] {
       // The check box can be clicked only while its tab is in front. This second click undoes the
       // first and brings 000001 back to the list.
       clicaAba(f->PageHistorico, f->FichaNf);
       teste::clica(f->CkNfCanc);
     },
     {}, {}, notas, "000001", {}, {}, {}},
    {"reprint of the receivable",
     [&] {
       // The same gesture as in the refused reprint, now with the invoice listed, so one call is
       // recorded, with company 01, number 000001 and series 1. The row chosen here stays selected
       // for the resend in the next step.
       clicaAba(f->PageHistorico, f->FichaVencimentos);
       teste::clicaCelula(f->GridVencCli, 0, 3);
       teste::escolheNoMenu(f->PopAnotacoes, f->ReImprimirDanfe1);
     },
     {}, {}, {}, {}, {}, {}, {"DANFE 01 000001 1 imprime"}},
    {"resend of the receivable", [&] { teste::escolheNoMenu(f->PopAnotacoes, f->ReenviarEmail1); }, {}, {}, {}, {}, {},
     {}, {"DANFE 01 000001 1 email"}},
  };
  for (const Passo& p : passos) {
    SCOPED_TRACE(p.gesto);
    // The result is dropped on purpose: it takes away the messages left so far, so that the
    // comparison below sees those of this step alone.
    novasMensagens();
    // Cleared before the gesture for the same reason; otherwise the resend would also show the
    // reprint's call.
    servico->chamadas.clear();
    p.faz();
    // Pending events are handled before anything is checked, as visibility and rows may change
    // only after the click returns.
    processa();
    confereWidgets(f, p.mostrados, p.ocultos);
    // A failure here does not stop the loop, so later steps still run and may fail as a
    // consequence. The first step reported is the one to look at.
    if (p.lista) EXPECT_EQ(p.lista(), p.linhas);
    if (p.menu) EXPECT_EQ(oferecidos(), *p.menu);
    EXPECT_EQ(novasMensagens(), p.mensagens);
    EXPECT_EQ(servico->chamadas, p.impressos);
  }
  // The sorting chosen early on must survive the visits to the other tabs.
  EXPECT_TRUE(f->rbDocumento->isChecked());
}

// The cheque, credit, exchange, loan, agreement, service-order, deposit,
// cash and photo tabs, each step a gesture of the user, then the widgets
// shown (and enabled) or hidden, the figures or rows in view and the
// messages.
TEST_F(HistoricoCliListasPeloUsuario, AbasDeChequesCreditosEDiversasPeloUsuario)
{
  // Cheque 1 is both returned and not settled, so it is expected under two tabs, while cheque 2 is
  // settled. The credits are 100 in branch 01 and 50 in branch 02, with a movement of 30 in branch
  // 02: 150 - 30 = 120 over both branches, 50 - 30 = 20 for the second. The loans differ in type
  // and month, so either the type or the period can separate them.
  for (const char* sql : {
         // A returned cheque of 10 days and a settled one of 11: average 10.5, shown as 10.
         "insert into PRETERC (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, CODCLIENTE, VLRCHEQUE, DT_EMISSAO, "
         "DT_ENTRADA, LANCADO, CHDEVOLVIDO, VALORDESCONTADO, SACADO) values ('01', '001', '0001', '10', '1', "
         "'00000031', 100, '2024-03-01', '2024-03-11', 'N', 'S', 0, 'ROSA')",
         "insert into PRETERC (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, CODCLIENTE, VLRCHEQUE, DT_EMISSAO, "
         "DT_ENTRADA, LANCADO, CHDEVOLVIDO, VALORDESCONTADO, SACADO) values ('01', '001', '0001', '20', '2', "
         "'00000031', 50, '2024-03-01', '2024-03-12', 'S', 'N', 0, 'ROSA')",
         "update PARABAN set BAIXACHEQUEFACTORING = 0",
         "update or insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('02', 'FILIAL DOIS') matching (CODEMPRESA)",
         "insert into CREDITOS (CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODCLIENTE, TIPOREGISTRO, TIPODOCUMENTOBAIXA, "
         "DOCUMENTOBAIXA, DATAMOVIMENTO, VALORMOVIMENTO) values ('01', '56', '100', '00000031', 'C', '', '', "
         "'2024-03-01', 100)",
         "insert into CREDITOS (CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODCLIENTE, TIPOREGISTRO, TIPODOCUMENTOBAIXA, "
         "DOCUMENTOBAIXA, DATAMOVIMENTO, VALORMOVIMENTO) values ('02', '56', '200', '00000031', 'C', '', '', "
         "'2024-03-02', 50)",
         "insert into CREDITOS (CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODCLIENTE, TIPOREGISTRO, TIPODOCUMENTOBAIXA, "
         "DOCUMENTOBAIXA, DATAMOVIMENTO, VALORMOVIMENTO) values ('02', '56', '201', '00000031', 'M', '', '', "
         "'2024-03-03', 30)",
         "insert into EMPRESTIMOC (CODEMPRESA, CODEMPRESTIMO, TIPOEMPRESTIMO, DT_EMPRESTIMO, CODCLIENTE, CODDEVOLUCAO) "
         "values ('01', '0001', 'E', '2024-01-10', '00000031', '')",
         "insert into EMPRESTIMOI (CODEMPRESA, CODEMPRESTIMO, TIPOEMPRESTIMO, ITEM, CODPROD, QUANTIDADE, PRECOUNIT) "
         "values ('01', '0001', 'E', 1, '000010', 2, 35)",
         "insert into EMPRESTIMOC (CODEMPRESA, CODEMPRESTIMO, TIPOEMPRESTIMO, DT_EMPRESTIMO, CODCLIENTE, CODDEVOLUCAO) "
         "values ('01', '0002', 'D', '2024-03-10', '00000031', '0009')",
         "insert into EMPRESTIMOI (CODEMPRESA, CODEMPRESTIMO, TIPOEMPRESTIMO, ITEM, CODPROD, QUANTIDADE, PRECOUNIT) "
         "values ('01', '0002', 'D', 1, '000010', 1, 35)"})
    executar(QString::fromUtf8(sql));
  // Two photos: the buttons to move between them are shown.
  for (const QColor& cor : {QColor(Qt::red), QColor(Qt::blue)}) {
    // A small image of one colour, encoded in memory, is enough for the frame to decode and needs
    // no file on disk.
    QImage imagem(8, 8, QImage::Format_RGB32);
    imagem.fill(cor);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "BMP");
    TConsulta q(conexao());
    // The image goes in as a parameter, since its raw bytes cannot be written into the statement's
    // text.
    q.setSQL(QStringLiteral("insert into FOTOCLIENTE (CODCLIENTE, SEQUENCIA, FOTO) values ('00000031', :S, :F)"));
    // Red is photo 1 and blue photo 2 in the table, whereas the positions read later through
    // FotoAtual() start at 0.
    q.ParamByName(QStringLiteral("S")).setAsInteger(cor == Qt::red ? 1 : 2);
    q.ParamByName(QStringLiteral("F")).setAsBlob(bytes);
    q.ExecSQL();
  }
  TFHistoricoCli* f = abreHistorico();
  ASSERT_TRUE(f);

  // Clicks the centre of a column's title with the given modifier keys. The position is taken in
  // the header's viewport, which is where the mouse event has to be sent and which allows for
  // horizontal scrolling. A field that is not in the grid causes no click.
  const auto clicaTitulo = [](TGradeDados* grade, const char* campo, Qt::KeyboardModifiers teclas) {
    QHeaderView* titulo = grade->horizontalHeader();
    for (int c = 0; c < grade->quantidadeColunas(); ++c)
      if (grade->campoColuna(c) == QLatin1String(campo))
        QTest::mouseClick(titulo->viewport(), Qt::LeftButton, teclas,
                          QPoint(titulo->sectionViewportPosition(c) + titulo->sectionSize(c) / 2, titulo->height() / 2));
    processa();
  };
  // Types into a date edit from its start, as a user who clicked it does.
  const auto digitaData = [](QLineEdit* edit, const char* texto) {
    // The edits show "//" when empty, so only digits are typed. Home matters because the click may
    // leave the cursor in the middle of the text; from the start, "31012024" becomes 31/01/2024,
    // also over a date already there.
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClicks(edit, QLatin1String(texto));
    processa();
  };
  const auto totais = [](QLabel* total, QLabel* qtde, QLabel* prazo) {
    // Captures by value: the returned function is called after totais() has ended, when references
    // to its parameters would no longer be valid.
    return [=] { return total->text() + u'|' + qtde->text() + u'|' + prazo->text(); };
  };
  const auto cheques = [f] { return coluna(f->DBGridAmbos, "NUMCHEQUE"); };
  // Puts the three figures before the documents, so one comparison shows that choosing a branch
  // changes the figures while the list keeps 100, 200 and 201.
  const auto creditos = [f] {
    return f->CredGer->text() + u'|' + f->CredApv->text() + u'|' + f->CredDis->text() + u'|' +
           coluna(f->GridCredito, "DOCUMENTO");
  };
  // Reads the dates together with the rows, which shows whether a change of date has already
  // reached the list or still waits for the search.
  const auto emprestimos = [f] {
    return f->DataIni->text() + u'|' + f->DataFim->text() + u'|' + coluna(f->GridEmprestimo, "CODEMPRESTIMO");
  };
  // As in the first test, an empty lista skips the comparison of linhas, while mensagens is always
  // compared, so {} demands silence.
  struct Passo {
    const char* gesto;
    std::function<void()> faz;
    QStringList mostrados;
    QStringList ocultos;
    std::function<QString()> lista;
    QString linhas;
    QStringList mensagens;
  };
  // The steps build on one another: the loan dates typed in one step are the period searched in
  // the next, and the photo buttons count on the position reached before. The lambdas capture this
  // function's locals by reference, which holds because the table is run before the function
  // returns.
  const Passo passos[] = {
    {"Cheques", [&] { clicaAba(f->PageHistorico, f->FichaChegues); },
     {"PageCheques", "DBGridAmbos", "VlrTotalAmbos", "LblQtdeChqs", "lblPrazoMedioDias"}, {"DBGridBaixados"},
     [&] {
       // Adds the word "Devolvidos" when that inner tab is offered, so its presence is compared in
       // the same string. The totals are 100 + 50 = 150 and 2 cheques; the average of 10.5 days
       // loses its fraction.
       return totais(f->VlrTotalAmbos, f->LblQtdeChqs, f->lblPrazoMedioDias)() + u'|' + cheques() + u'|' +
              (f->PageCheques->isTabVisible(f->PageCheques->indexOf(f->FichaDevolvidos)) ? QStringLiteral("Devolvidos") : QString());
     },
     "R$150,00|2|10|1|2|Devolvidos", {}},
    {"Ctrl and Vlr. Cheque, Ctrl and Dt. Entrada",
     [&] {
       // With Ctrl, the second title is added to the order instead of replacing it. The value
       // decides first, so cheque 2 (50) comes before cheque 1 (100), and the entry date would
       // matter only between equal values. The plain click of the next step leaves NUMCHEQUE
       // alone.
       clicaTitulo(f->DBGridAmbos, "VLRCHEQUE", Qt::ControlModifier);
       clicaTitulo(f->DBGridAmbos, "DT_ENTRADA", Qt::ControlModifier);
     },
     {}, {}, [&] { return f->ListaOrdemCheques() + u'|' + cheques(); }, "VLRCHEQUE,DT_ENTRADA|2|1", {}},
    {"Num. Cheque alone", [&] { clicaTitulo(f->DBGridAmbos, "NUMCHEQUE", Qt::NoModifier); }, {}, {},
     [&] { return f->ListaOrdemCheques() + u'|' + cheques(); }, "NUMCHEQUE|1|2", {}},
    {"Baixados", [&] { clicaAba(f->PageCheques, f->FichaBaixados); },
     {"DBGridBaixados", "VlrTotalBaixados", "LblChqsBaixados", "lblPrazoDiasBaixado"}, {"DBGridAmbos"},
     [&] {
       // The expected text starts with "|" because the order list is empty again: the sorting
       // chosen on the previous inner tab does not carry over to this one.
       return f->ListaOrdemCheques() + u'|' + totais(f->VlrTotalBaixados, f->LblChqsBaixados, f->lblPrazoDiasBaixado)() +
              u'|' + coluna(f->DBGridBaixados, "NUMCHEQUE");
     },
     "|R$50,00|1|11|2", {}},
    {"Não Baixados", [&] { clicaAba(f->PageCheques, f->FichaNBaixados); },
     {"DBGridNBaixados", "VlrTotalNBaixados", "shpLegendaDescontados", "lblLegendaDescontados"}, {},
     [&] {
       return totais(f->VlrTotalNBaixados, f->LblNaoBaixados, f->lblPrazoMedidoNaoBaixado)() + u'|' +
              coluna(f->DBGridNBaixados, "NUMCHEQUE");
     },
     "R$100,00|1|10|1", {}},
    {"Devolvidos", [&] { clicaAba(f->PageCheques, f->FichaDevolvidos); }, {"DBGridDevolvidos", "VlrTotalDevolvidos"},
     {"shpLegendaDescontados"},
     [&] {
       // Cheque 1 once more, with the same figures as under the unsettled ones: being returned
       // does not take it out of that list.
       return totais(f->VlrTotalDevolvidos, f->LblQtdeChqsDevol, f->lblPrazoMedidoNaoDevolvido)() + u'|' +
              coluna(f->DBGridDevolvidos, "NUMCHEQUE");
     },
     "R$100,00|1|10|1", {}},
    {"Crédito", [&] { clicaAba(f->PageHistorico, f->PageCredito); }, {"GridCredito", "cmbFiliais", "CredGer", "CredApv",
     "CredDis"}, {"PageCheques"}, creditos, "150,00|30,00|120,00|100|200|201", {}},
    {"the second branch", [&] { teste::escolheNaLista(f->cmbFiliais, QStringLiteral("02-FILIAL DOIS")); }, {}, {},
     creditos, "50,00|30,00|20,00|100|200|201", {}},
    {"Todas as filiais", [&] { teste::escolheNaLista(f->cmbFiliais, QStringLiteral("Todas as filiais")); }, {}, {},
     creditos, "150,00|30,00|120,00|100|200|201", {}},
    {"Trocas", [&] { clicaAba(f->PageHistorico, f->Trocas); }, {"GridTrocas"}, {"GridCredito"},
     [f] { return QString::number(f->cdsTrocas->RecordCount()); }, "0", {}},
    {"Empréstimo", [&] { clicaAba(f->PageHistorico, f->PageEmprestimo); },
     {"DataIni", "DataFim", "btPesquisa", "GridEmprestimo"}, {"GridTrocas"},
     [&] { return emprestimos() + u'|' + (f->TipoEmpTodos->isChecked() ? QStringLiteral("Todos") : QString()); }, "//|//|0001|0002|Todos",
     {}},
    {"an end date, then a later start date left",
     [&] {
       // The end date goes first so that leaving the start date has something to conflict with:
       // 01/02/2024 is after 31/01/2024. The message appears, the start is emptied and takes the
       // focus back. Both loans stay listed, as dates alone do not search. Leaving the start empty
       // then fills in 01/01/1901, and the search keeps 0001 (10/01/2024) and drops 0002
       // (10/03/2024).
       digitaData(f->DataFim, "31012024");
       teste::saiDe(f->DataFim);
       digitaData(f->DataIni, "01022024");
       teste::saiDe(f->DataIni);
     },
     {}, {}, [&] { return emprestimos() + u'|' + (f->DataIni->hasFocus() ? QStringLiteral("foco") : QString()); }, "//|31/01/2024|0001|0002|foco",
     {QStringLiteral("A Data Inicial não pode ser maior que a final !")}},
    {"the start left empty", [&] { teste::saiDe(f->DataIni); }, {}, {}, emprestimos, "01/01/1901|31/01/2024|0001|0002",
     {}},
    {"Pesquisar", [&] { teste::clica(f->btPesquisa); }, {}, {},
     [&] { return emprestimos() + u'|' + (f->GridEmprestimo->hasFocus() ? QStringLiteral("foco") : QString()); },
     "01/01/1901|31/01/2024|0001|foco", {}},
    {"Devolução, the whole period",
     [&] {
       // The end now covers both loans, so it is the type that leaves 0001 out: it is an 'E'
       // record, and 0002 is the 'D' one.
       digitaData(f->DataFim, "31122024");
       teste::clica(f->TipoEmpDevolucao);
       teste::clica(f->btPesquisa);
     },
     {}, {}, emprestimos, "01/01/1901|31/12/2024|0002", {}},
    {"Cartão/Convênio", [&] { clicaAba(f->PageHistorico, f->PageCartConv); }, {"GridCartConv"}, {"GridEmprestimo"}, {},
     {}, {}},
    {"O.S's", [&] { clicaAba(f->PageHistorico, f->PageOS); }, {"cbOsCanc", "cbOrcVenc", "GridOs", "GridServicos"},
     {"GridPecas", "GridCartConv"}, {}, {}, {}},
    {"Peças", [&] { clicaAba(f->PageItensOS, f->GridPecas); }, {"GridPecas"}, {"GridServicos"}, {}, {}, {}},
    {"Exibir O.S.'s cancelados", [&] { teste::clica(f->cbOsCanc); }, {"GridServicos"}, {"GridPecas"}, {}, {}, {}},
    {"Depósitos bancários", [&] { clicaAba(f->PageHistorico, f->pgDepositos); }, {"dbgDepositos"}, {"GridOs"}, {}, {},
     {}},
    {"Dinheiro", [&] { clicaAba(f->PageHistorico, f->pgMovDinheiro); }, {"dbgMovDinheiro"}, {"dbgDepositos"}, {}, {},
     {}},
    {"Fotos", [&] { clicaAba(f->PageHistorico, f->PageFotos); }, {"Imagem", "BtAnterior", "BtProximo"},
     {"dbgMovDinheiro"}, [f] { return QString::number(f->FotoAtual()); }, "0", {}},
    {"Próximo", [&] { teste::clica(f->BtProximo); }, {}, {}, [f] { return QString::number(f->FotoAtual()); }, "1", {}},
    {"Próximo on the last", [&] { teste::clica(f->BtProximo); }, {}, {}, [f] { return QString::number(f->FotoAtual()); },
     "0", {}},
    {"Anterior on the first", [&] { teste::clica(f->BtAnterior); }, {}, {},
     [f] { return QString::number(f->FotoAtual()); }, "1", {}},
  };
  for (const Passo& p : passos) {
    SCOPED_TRACE(p.gesto);
    // Drops earlier messages, so the warning about the dates is expected in its own step and not
    // again in the next.
    novasMensagens();
    p.faz();
    processa();
    confereWidgets(f, p.mostrados, p.ocultos);
    if (p.lista) EXPECT_EQ(p.lista(), p.linhas);
    EXPECT_EQ(novasMensagens(), p.mensagens);
  }
  // The photo steps compare positions only; this shows that the stored bytes were also decoded
  // into a picture.
  EXPECT_FALSE(f->Imagem->pixmap().isNull());
}

} // namespace

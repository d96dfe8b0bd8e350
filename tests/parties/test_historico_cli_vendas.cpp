// The customer history's "Vendas", "Orçamentos" and "NF's" tabs and the
// reprint and resend of fiscal documents, driven offscreen on a real
// database. Printing and e-mailing go to a recording stand-in of the
// fiscal-document service. The entry-invoice tables belong to other parts of
// the suite: the tests create them with the columns read when the database
// lacks them.
#include "UApoioCadastros.h"
#include "UGestosUsuario.h"
#include "UServicoFiscalGravador.h"
#include "core/bd/UFuncoesBanco.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UGradeDados.h"
#include "core/fiscal/UServicoDocumentosFiscais.h"
#include "core/sessao/USessao.h"
#include "parties/clientes/historico/UDocumentosFiscaisCliente.h"
#include "parties/clientes/historico/UFHistoricoCli.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTest>
#include <QTabWidget>
#include <QTableWidget>
#include <gtest/gtest.h>
#include <tuple>

namespace {

// The inserts below repeat this code as plain text, so a change here must be carried into those
// statements too, or the history opens on a customer without rows.
const char* const kClienteVendas = "00000001";

// The using lines only widen access: nothing is overridden, so the colours and notes the tests
// read come from the frame's own code.
class THistoricoVendasTeste : public TFHistoricoCli {
public:
  using TFHistoricoCli::FCoresOrcamento;
  using TFHistoricoCli::FAnotacoesNotaCorrente;
  using TFHistoricoCli::FCoresVenda;
  using TFHistoricoCli::TCoresCelulaHist;
};

// Each test runs in the same order: SetUp seeds the registers, the test inserts its documents,
// abreHistorico builds the frame, ativa brings up a tab, and the grids are read as displayed text.
// Settings and rows go in before the frame is opened, so that its first load already sees them.
// The parameterised fixtures below inherit this whole sequence.
class HistoricoCliVendas : public TesteCadastro {
protected:
  // Seeds what the tests share, then puts the recorder in place of the printing service before a
  // frame exists.
  void SetUp() override
  {
    TesteCadastro::SetUp();
    // The four operations differ by their flags: 001 is on the sales map, 002 is a sales return,
    // 003 is neither, and 900 is also neither but is the one PARATLM names for ready delivery.
    // Customer 00000001 carries supplier code 000107, the link by which an entry invoice of that
    // supplier counts as this customer's return. Decimals 2 and 3 give texts such as "100,00" and
    // "2,000". Tests that need other settings update these rows before opening the history.
    for (const char* sql : {
           "update or insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('02', 'FILIAL DOIS') matching (CODEMPRESA)",
           "UPDATE PARACAD SET ABRIRCOMBOFILIAIS = 'N'",
           "UPDATE PARAFAT SET DECIMAISPRECODIGNF = 2, DECIMAISQTDEENT = 3, CONTROLEGRADE = 'N'",
           "UPDATE PARATLM SET CODOPERPRONTAENTRE = '900'",
           "INSERT INTO CLIENTE (CODCLIENTE, NOME, CODFORNEC) VALUES ('00000001', 'CLIENTE UM', '000107')",
           "INSERT INTO CLIENTE (CODCLIENTE, NOME, CODFORNEC) VALUES ('00000002', 'CLIENTE DOIS', '000108')",
           "INSERT INTO CDOPERC (CODOPER, MAPAVENDA, DEVVENDA) VALUES ('001', 'S', 'N')",
           "INSERT INTO CDOPERC (CODOPER, MAPAVENDA, DEVVENDA) VALUES ('002', 'N', 'S')",
           "INSERT INTO CDOPERC (CODOPER, MAPAVENDA, DEVVENDA) VALUES ('003', 'N', 'N')",
           "INSERT INTO CDOPERC (CODOPER, MAPAVENDA, DEVVENDA) VALUES ('900', 'N', 'N')",
           "INSERT INTO CONDPAG (CODPRAZO, DESCRICAO) VALUES ('030', '30 DIAS')",
           "INSERT INTO PRODUTO (CODPROD, DESCRICAO, GRADE, PRINCIPALFORNEC) VALUES ('000010', 'PARAFUSO', 0, '')",
           "INSERT INTO PRODUTO (CODPROD, DESCRICAO, GRADE, PRINCIPALFORNEC) VALUES ('000099', 'AVULSO', 0, '')"})
      executar(QString::fromLatin1(sql));
    // The fixture keeps its own reference, so a test can read the recorded calls and can take the
    // service away and put the same recorder back.
    servico = std::make_shared<TServicoFiscalGravador>();
    TServicoDocumentosFiscais::definir(servico);
  }
  void TearDown() override
  {
    // The frame is destroyed while the service and the database fixture are still in place; the
    // base TearDown comes last.
    hist.reset();
    // The service is set through a static call and would outlive the test, leaving this recorder
    // in place for the next one.
    TServicoDocumentosFiscais::definir(nullptr);
    TesteCadastro::TearDown();
  }

  // Builds a fresh frame for kClienteVendas. Whatever the tab under test has to show must already
  // be in the database.
  void abreHistorico()
  {
    // Assigning here destroys a frame left from an earlier call, so a test holds one history at a
    // time.
    hist = std::make_unique<THistoricoVendasTeste>();
    hist->resize(1200, 700);
    hist->show();
    hist->setCodCliente(QString::fromLatin1(kClienteVendas));
    // The customer is set first, and the initialisation is run by hand only if showing the frame
    // has not already done it, so it does not run twice.
    if (!hist->Inicializado()) hist->PInicializa();
    // The context menu and its items until the frame builds them itself.
    if (!hist->PopAnotacoes) hist->PopAnotacoes = new QMenu(hist.get());
    // The action belongs to the menu and the menu to the frame, so resetting hist frees them all.
    // The caption matters: itensVisiveis returns it, accelerator mark included.
    if (!hist->ReImprimirDanfe1) hist->ReImprimirDanfe1 = hist->PopAnotacoes->addAction(QStringLiteral("Re&imprimir DANFE (NF-e)"));
    if (!hist->ReImprimirDanfeNFSe)
      hist->ReImprimirDanfeNFSe = hist->PopAnotacoes->addAction(QStringLiteral("Reimprimir DANFE (NFS-e)"));
    // All three actions must exist before abreMenu, since itensVisiveis dereferences each of them
    // without a check.
    if (!hist->ReenviarEmail1) hist->ReenviarEmail1 = hist->PopAnotacoes->addAction(QStringLiteral("Reenviar Email"));
  }
  // Qt signals a page change only when the page really changes, so calling this for the tab
  // already in front does not make the frame react again.
  void ativa(QWidget* aba) { hist->PageHistorico->setCurrentWidget(aba); }

  // An order with one item: branch, type, code, operation, invoiced flag,
  // product, quantity, price and total.
  void pedido(const char* emp, const char* tipo, const char* cod, const char* oper, const char* fat, const char* data,
              const char* prod, double qtde, double preco, double total, const char* cliente = kClienteVendas)
  {
    // The values follow the column order, not the parameter order: FATURADO comes before CODOPER,
    // so fat fills %6 and oper fills %7. The payment term is fixed at 030, which SetUp registers.
    executar(QStringLiteral("INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, DATAPEDIDO, CODCLIENTE, FATURADO, "
                            "CODOPER, CODPRAZO, OBSERVACAO1) VALUES ('%1', '%2', '%3', '%4', '%5', '%6', '%7', '030', '')")
               .arg(emp, tipo, cod, data, cliente, fat, oper));
    // The five texts fill %1 to %5 in one call, and each later arg takes the lowest marker left,
    // so quantity, price and total must stay in that order. Numbers are written with a decimal
    // point and at most six significant digits: 2880.4 goes in whole, while 12345.67 would become
    // 12345.7. The total is stored as given, not computed from quantity and price. Sequence and
    // ID_ITEM are fixed at 1, so an order made here has a single item.
    executar(QStringLiteral("INSERT INTO PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODPROD, CODGRADE, SEQUENCIA, ID_ITEM, "
                            "CODCLIENTE, QUANTIDADE, PRECOUNIT, TOTALRATEADO, UNIDADESAIDA) VALUES "
                            "('%1', '%2', '%3', '%4', '0000', 1, 1, '%5', %6, %7, %8, 'UN')")
               .arg(emp, tipo, cod, prod, cliente)
               .arg(qtde)
               .arg(preco)
               .arg(total));
  }

  // Finds a column by its field, so the tests do not depend on column order or titles. It gives -1
  // when no column has the field; the callers use the result directly as an index, so the field
  // must be one of the grid's.
  static int coluna(TGradeDados* g, const char* campo)
  {
    for (int i = 0; i < g->quantidadeColunas(); ++i)
      if (g->campoColuna(i) == QLatin1String(campo)) return i;
    return -1;
  }
  // Reads the display text, that is, the value after the grid's formatting: a total of 100 is
  // compared as "100,00", not as a number.
  static QString celula(TGradeDados* g, int linha, const char* campo)
  {
    return g->model()->index(linha, coluna(g, campo)).data().toString();
  }
  // Returns the texts from top to bottom, so one comparison checks which rows are listed, how many
  // and in what order. A grid without rows gives an empty list.
  static QStringList colunaInteira(TGradeDados* g, const char* campo)
  {
    QStringList r;
    for (int i = 0; i < g->model()->rowCount(); ++i) r << celula(g, i, campo);
    return r;
  }
  // The cast is not checked at run time: GridCabec must really be a TGradeDados, and hist must
  // already be open.
  TGradeDados* gradeNotas() const { return static_cast<TGradeDados*>(hist->GridCabec); }
  // The right button on the history: its pop-up prepares its items.
  void abreMenu()
  {
    // popup returns at once, where exec would wait for a choice, so the menu can be hidden on the
    // next line and the test goes on.
    hist->PopAnotacoes->popup(QPoint(0, 0));
    hist->PopAnotacoes->hide();
  }
  // An item counts only when it is both visible and enabled. These are properties of the action
  // itself, so they can still be read after abreMenu has hidden the menu. The list keeps the order
  // of the loop: NF-e reprint, NFS-e reprint, resend.
  QStringList itensVisiveis() const
  {
    QStringList r;
    for (QAction* a : {hist->ReImprimirDanfe1, hist->ReImprimirDanfeNFSe, hist->ReenviarEmail1})
      if (a->isVisible() && a->isEnabled()) r << a->text();
    return r;
  }
  // The due list with one receivable row (the columns found by title).
  void linhaVencimento(const QString& emp, const QString& td, const QString& documento, const QString& emissao)
  {
    // The table is created only when the frame has none, as a child of the tab, so it is freed
    // with the frame. A second call reuses it.
    if (!hist->GridVencCli) hist->GridVencCli = new QTableWidget(hist->FichaVencimentos);
    QTableWidget* g = hist->GridVencCli;
    // clear also drops the header items, so the titles are set again on every call, after the
    // column count, since labels are applied only to columns that exist.
    g->clear();
    g->setColumnCount(4);
    g->setRowCount(1);
    g->setHorizontalHeaderLabels({QStringLiteral("Emp"), QStringLiteral("TD."), QStringLiteral("Documento"),
                                  QString::fromUtf8("Emissão")});
    const QStringList valores = {emp, td, documento, emissao};
    // The table takes ownership of each item and deletes it at the next clear.
    for (int c = 0; c < 4; ++c) g->setItem(0, c, new QTableWidgetItem(valores[c]));
    // The menu works on the row under the cursor, so the single row has to be made current.
    g->setCurrentCell(0, 2);
    // With the signals of PageHistorico blocked the tab still comes to the front, but the frame is
    // not told of the change and so cannot reload over the row just written. The blocker lifts
    // itself at the end of the function.
    const QSignalBlocker bloqueio(hist->PageHistorico);
    hist->PageHistorico->setCurrentWidget(hist->FichaVencimentos);
  }

  // Null until abreHistorico runs; the helpers that use it need that call first.
  std::unique_ptr<THistoricoVendasTeste> hist;
  std::shared_ptr<TServicoFiscalGravador> servico;
};

// ------------------------------------------------------------------ "Vendas"

// An invoiced order, a not-invoiced one, a return of an order and a return
// received by invoice entry: the returns come negated and lower both totals;
// cancelled ("X") orders and operations off the sales map are left out, the
// ready-delivery operation counts.
TEST_F(HistoricoCliVendas, DevolucoesReduzemOsDoisTotais)
{
  // Customer one's orders run in date order, so the row numbers used below follow the order codes.
  // Orders 1 and 2 differ in the invoiced flag, which separates the two totals: the 50 of order 2
  // enters only the first one.
  pedido("01", "51", "0000000001", "001", "S", "2024-03-01", "000010", 2, 50, 100);
  pedido("01", "51", "0000000002", "001", "N", "2024-03-02", "000010", 1, 50, 50);
  pedido("01", "51", "0000000003", "002", "S", "2024-03-03", "000010", 1, 30, 30);
  pedido("01", "51", "0000000004", "001", "X", "2024-03-04", "000010", 1, 70, 70);
  pedido("01", "51", "0000000005", "003", "S", "2024-03-05", "000010", 1, 80, 80);
  pedido("01", "51", "0000000006", "900", "S", "2024-03-06", "000010", 1, 5, 5);
  // An order of the other customer, with an amount large enough to show up in the totals if the
  // customer filter failed.
  pedido("01", "51", "0000000007", "001", "S", "2024-03-07", "000010", 1, 900, 900, "00000002");
  // The entry invoice names no customer. It reaches this history because supplier 000107 is the
  // code on customer one's record and operation 002 is a return.
  executar("INSERT INTO NFENTRC (CODEMPRESA, NUMERONF, CODFORNEC, DT_ENTRADA, CODOPER, CODPRAZO, DESCVLRNF, FINALIZADO, "
           "NUMNFSAIDA) VALUES ('01', '777', '000107', '2024-03-08', '002', '030', 0, 'S', '000123')");
  // Two units at 10, without discount or IPI, make 20, which the grid shows as -20,00 with
  // quantity -2,000.
  executar("INSERT INTO NFENTRI (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD, CODGRADE, ID_ITEM, UNIDADEENT, QUANTIDADE, "
           "PRECONF, DESCVLR, DESCPERC, ALIQIPI) VALUES ('01', '777', '000107', '000010', '0000', 1, 'UN', 2, 10, 0, 0, 0)");
  abreHistorico();
  ativa(hist->FichaVendas);

  // Order 4 is missing for its "X", order 5 for operation 003 and order 7 for its customer. The
  // last row is the entry invoice, which has no order code to show.
  EXPECT_EQ(colunaInteira(hist->DBGridVendas, "CODPEDIDO"),
            QStringList({"0000000001", "0000000002", "0000000003", "0000000006", ""}));
  EXPECT_EQ(colunaInteira(hist->DBGridVendas, "TOTALVENDA"), QStringList({"100,00", "50,00", "-30,00", "5,00", "-20,00"}));
  EXPECT_EQ(colunaInteira(hist->DBGridVendas, "QUANTIDADE"), QStringList({"2,000", "1,000", "-1,000", "1,000", "-2,000"}));
  // For the entry invoice the remark column carries a made-up text with the number of the invoice,
  // 777, the only way to recognise that row.
  EXPECT_EQ(celula(hist->DBGridVendas, 4, "OBSERVACAO1"), QString::fromUtf8("Entrada De Devolução - 777"));
  // 100 + 50 - 30 + 5 - 20; invoiced: 100 - 30 + 5 - 20.
  EXPECT_EQ(hist->LbTotVendido->text(), QStringLiteral("105,00"));
  EXPECT_EQ(hist->LbTotVendidoFat->text(), QStringLiteral("55,00"));
  EXPECT_TRUE(hist->DBGridVendas->isVisible());
  EXPECT_FALSE(hist->Aviso->isVisible());
  // SetUp leaves CONTROLEGRADE at 'N', and the grade column is then hidden. DecimaisZeroDoParafat
  // checks the opposite setting.
  EXPECT_TRUE(hist->DBGridVendas->isColumnHidden(coluna(hist->DBGridVendas, "DESCRICAOGRADE")));
}

// Row colours: a return has the info background and the text colour of its
// invoiced flag; a selected cell is always the highlight with white text.
TEST_F(HistoricoCliVendas, CoresDasLinhasDeVenda)
{
  pedido("01", "51", "0000000001", "001", "S", "2024-03-01", "000010", 1, 10, 10);
  pedido("01", "51", "0000000002", "001", "N", "2024-03-02", "000010", 1, 10, 10);
  pedido("01", "51", "0000000003", "002", "N", "2024-03-03", "000010", 1, 10, 10);
  abreHistorico();
  ativa(hist->FichaVendas);
  // Expected colours are taken from the frame's own palette, so the test holds under whatever
  // theme the offscreen platform gives.
  const QColor janela = hist->palette().color(QPalette::WindowText);
  const auto faturada = hist->FCoresVenda(0, false);
  // An invalid QColor means the row asks for no background of its own.
  EXPECT_FALSE(faturada.fundo.isValid());
  EXPECT_EQ(faturada.texto, janela);
  const auto devolucao = hist->FCoresVenda(2, false);
  EXPECT_EQ(devolucao.fundo, hist->palette().color(QPalette::ToolTipBase));
  EXPECT_EQ(devolucao.texto, janela);
  // The same return row is asked again as selected: the highlight has to win over the return's
  // background.
  const auto selecionada = hist->FCoresVenda(2, true);
  EXPECT_EQ(selecionada.fundo, hist->palette().color(QPalette::Highlight));
  EXPECT_EQ(selecionada.texto, QColor(Qt::white));
}

// An item sold with a free description is listed once (however many
// description rows it has), also when the list is narrowed to another branch.
TEST_F(HistoricoCliVendas, DescricaoLivreListadaUmaVezEmOutraFilial)
{
  // Order 1 sells 000099 under a free description and order 2 a registered product, both in branch
  // 01; order 3 is in branch 02. With branch 02 logged in, only order 2 should drop out.
  pedido("01", "51", "0000000001", "001", "S", "2024-03-01", "000099", 1, 40, 40);
  pedido("01", "51", "0000000002", "001", "S", "2024-03-02", "000010", 1, 10, 10);
  pedido("02", "51", "0000000003", "001", "S", "2024-03-03", "000010", 1, 20, 20);
  // The order has one item, ID_ITEM 1, but two description rows. A plain join on order and product
  // would list the sale twice.
  for (int id : {1, 2})
    executar(QStringLiteral("INSERT INTO PRDNCAD (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODPROD, ID_ITEM, LINHA1) VALUES "
                            "('01', '51', '0000000001', '000099', %1, 'SERVICO SOB MEDIDA')")
               .arg(id));
  // The session's branch narrows the list, so it is changed before the frame opens.
  TSessao::get()->setFilialLogada(QStringLiteral("02"));
  abreHistorico();
  ativa(hist->FichaVendas);
  // Row one comes from branch 01 and is there because of its free description, which also replaces
  // the registered name "AVULSO".
  EXPECT_EQ(colunaInteira(hist->DBGridVendas, "DESCRICAO"), QStringList({"SERVICO SOB MEDIDA", "PARAFUSO"}));
  EXPECT_EQ(colunaInteira(hist->DBGridVendas, "CODEMPRESA"), QStringList({"01", "02"}));
}

// PARAFAT without decimals: prices, totals and quantities without decimals.
TEST_F(HistoricoCliVendas, DecimaisZeroDoParafat)
{
  // Replaces the 2 and 3 decimals and the 'N' grade control that SetUp wrote, before the frame
  // opens.
  executar("UPDATE PARAFAT SET DECIMAISPRECODIGNF = 0, DECIMAISQTDEENT = 0, CONTROLEGRADE = 'S'");
  pedido("01", "51", "0000000001", "001", "S", "2024-03-01", "000010", 1200, 2.4, 2880.4);
  abreHistorico();
  ativa(hist->FichaVendas);
  EXPECT_EQ(celula(hist->DBGridVendas, 0, "PRECOUNIT"), QStringLiteral("2"));
  // The dot is the thousands separator: the quantity is 1200, not 1.2. The price 2.4 is rounded to
  // 2 only for display, while the total keeps the stored 2880.4 and shows 2.880 rather than 2 x
  // 1200 = 2.400.
  EXPECT_EQ(celula(hist->DBGridVendas, 0, "QUANTIDADE"), QStringLiteral("1.200"));
  EXPECT_EQ(celula(hist->DBGridVendas, 0, "TOTALVENDA"), QStringLiteral("2.880"));
  // The label is formatted apart from the grid: same rounding, but no thousands separator.
  EXPECT_EQ(hist->LbTotVendido->text(), QStringLiteral("2880"));
  EXPECT_FALSE(hist->DBGridVendas->isColumnHidden(coluna(hist->DBGridVendas, "DESCRICAOGRADE")));
  // With grade control on, the column is shown, but product 000010 has GRADE 0, so its text stays
  // empty.
  EXPECT_EQ(celula(hist->DBGridVendas, 0, "DESCRICAOGRADE"), QString());
}

// The grade description of the sold items (PDESCRICAOGRADE).
TEST_F(HistoricoCliVendas, DescricaoDaGrade)
{
  // CAMISA has GRADE 3, whose code is read as two halves: in "0102", "01" is looked up in division
  // 1 (AZUL) and "02" in division 2 (M). CALCA has GRADE 1, whose whole code is looked up in table
  // GRADE.
  for (const char* sql : {"INSERT INTO PRODUTO (CODPROD, DESCRICAO, GRADE, PRINCIPALFORNEC) VALUES ('000020', 'CAMISA', 3, '')",
                          "INSERT INTO PRODUTO (CODPROD, DESCRICAO, GRADE, PRINCIPALFORNEC) VALUES ('000030', 'CALCA', 1, '')",
                          "INSERT INTO SUBGRADE (TIPODIVISAO, CODSUBGRADE, DESCSUBGRADE) VALUES (1, '01', 'AZUL')",
                          "INSERT INTO SUBGRADE (TIPODIVISAO, CODSUBGRADE, DESCSUBGRADE) VALUES (2, '02', 'M')",
                          "INSERT INTO GRADE (CODGRADE, DESCRICAO) VALUES ('0007', 'TAMANHO 42')"})
    executar(QString::fromLatin1(sql));
  struct Caso {
    const char* produto;
    const char* grade;
    const char* descricao;
  };
  // In "0199" the first half exists and the second does not, and the whole text becomes the
  // not-found message instead of a partial "AZUL". Code "0000" gives an empty text, not the
  // message, and a product with GRADE 0 gives an empty text even for a code that exists in
  // SUBGRADE.
  const Caso casos[] = {{"000020", "0102", "AZUL - M"},   {"000020", "0000", ""},
                        {"000020", "0199", "GRADE NAO LOCALIZADA"}, {"000030", "0007", "TAMANHO 42"},
                        {"000030", "0008", "GRADE NAO LOCALIZADA"}, {"000010", "0102", ""}};
  // The stored procedure is queried directly, without a frame. The streamed product and grade tell
  // which pair failed.
  for (const Caso& c : casos)
    EXPECT_EQ(valor(QStringLiteral("SELECT DESCRICAOGRADE FROM PDESCRICAOGRADE('%1', '%2')")
                      .arg(QLatin1String(c.produto), QLatin1String(c.grade)))
                .toString(),
              QLatin1String(c.descricao))
      << c.produto << "/" << c.grade;
}

// ------------------------------------------------------------------ "Orçamentos"

struct TCasoPreVenda {
  // Becomes the last part of the test's name, so it must be unique in the list and hold only
  // letters, digits or underscores.
  const char* nome;
  int utilizaDav;
  // State of the "Listar Orçamentos já Baixados" box when the tab is opened.
  bool baixados;
  // Expected codes from top to bottom. The test also tells register quotations from pre-sale ones
  // by the first letter, so a register code must begin with "O" and a pre-sale one must not.
  QStringList orcamentos;
  bool legenda;
};

// Adds only the parameter: SetUp, the recorder and the helpers are those of HistoricoCliVendas.
class HistoricoCliOrcamentos : public HistoricoCliVendas, public ::testing::WithParamInterface<TCasoPreVenda> {};

// Quotations of the register (one settled) and a pre-sale quotation: the
// pre-sale ones, the legend and the colour only with UTILIZADAV 1; "Listar
// Orçamentos já Baixados" keeps only the settled register quotations.
TEST_P(HistoricoCliOrcamentos, PreVendaELegenda)
{
  const TCasoPreVenda& caso = GetParam();
  executar(QStringLiteral("INSERT INTO PARADIVEMP (ID_CODEMPRESA, ID_DESCRICAO, TIPO, CAMPOINTEGER) VALUES "
                          "('01', 'UTILIZADAV', 'I', %1)")
             .arg(caso.utilizaDav));
  // O1 is the settled one, marked by its CODIGOFEED; O2 is open. O3 belongs to another branch and
  // O4 to another customer, so neither may appear in any case. PV1 is an order of type 55 with
  // TIPODAV 'O', tied by DAV1 to a row in DAVPV_DINHEIRO.
  for (const char* sql : {
         "INSERT INTO ORCCABE (CODEMPRESA, CODORC, CODCLIENTE, DATAORCAMENTO, CODPRAZO, TOTALORCAMENTO, CODIGOFEED) "
         "VALUES ('01', 'O1', '00000001', '2024-03-01', '030', 150, '123')",
         "INSERT INTO ORCCABE (CODEMPRESA, CODORC, CODCLIENTE, DATAORCAMENTO, CODPRAZO, TOTALORCAMENTO) "
         "VALUES ('01', 'O2', '00000001', '2024-03-02', '030', 1234.5)",
         "INSERT INTO ORCCABE (CODEMPRESA, CODORC, CODCLIENTE, DATAORCAMENTO, TOTALORCAMENTO) "
         "VALUES ('02', 'O3', '00000001', '2024-03-03', 10)",
         "INSERT INTO ORCCABE (CODEMPRESA, CODORC, CODCLIENTE, DATAORCAMENTO, TOTALORCAMENTO) "
         "VALUES ('01', 'O4', '00000002', '2024-03-03', 10)",
         "INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, DATAPEDIDO, CODCLIENTE, ID_DAVPV, TIPODAV, TOTALPEDIDO) "
         "VALUES ('01', '55', 'PV1', '2024-03-05', '00000001', 'DAV1', 'O', 80)",
         "INSERT INTO DAVPV_DINHEIRO (ID_DAVPV) VALUES ('DAV1')"})
    executar(QString::fromUtf8(sql));
  abreHistorico();
  // Set before the tab is activated, so the list is already filtered when it is first shown.
  hist->ListarOrcamento->setChecked(caso.baixados);
  ativa(hist->FichaOrcamento);
  // The newest comes first: PV1 of 5 March, O2 of 2 March, O1 of 1 March. With the box checked O2
  // leaves, while PV1 stays, because the box filters only the register's quotations.
  EXPECT_EQ(colunaInteira(hist->GridOrcamento, "CODORC"), caso.orcamentos);
  EXPECT_EQ(hist->lblLegenda->isVisible(), caso.legenda);
  EXPECT_EQ(hist->lblCorLegenda->isVisible(), caso.legenda);
  // The colour marks the register's rows, not the pre-sale ones, and only when the legend explains
  // it. Without pre-sales no row is coloured.
  for (int i = 0; i < caso.orcamentos.size(); ++i) {
    const bool registro = caso.orcamentos[i].startsWith(u'O');
    EXPECT_EQ(hist->FCoresOrcamento(i, false).fundo.isValid(), caso.legenda && registro) << i;
  }
  if (caso.legenda) {
    // Row 0 is PV1, which has no payment term of its own; its description comes out as "A VISTA"
    // although CONDPAG holds only "30 DIAS" here.
    EXPECT_EQ(celula(hist->GridOrcamento, 0, "DESCRICAO"), QStringLiteral("A VISTA"));
  }
}

// The four cases cross the setting with the check box. The lambda turns each nome into the test's
// name.
INSTANTIATE_TEST_SUITE_P(
  Casos, HistoricoCliOrcamentos,
  ::testing::Values(TCasoPreVenda{"SemPreVenda", 0, false, {"O2", "O1"}, false},
                    TCasoPreVenda{"SemPreVendaBaixados", 0, true, {"O1"}, false},
                    TCasoPreVenda{"ComPreVenda", 1, false, {"PV1", "O2", "O1"}, true},
                    TCasoPreVenda{"ComPreVendaBaixados", 1, true, {"PV1", "O1"}, true}),
  [](const ::testing::TestParamInfo<TCasoPreVenda>& i) { return std::string(i.param.nome); });

// The items of a register quotation and of a pre-sale quotation, opened by a
// double click, with their totals.
TEST_F(HistoricoCliVendas, ItensDosOrcamentos)
{
  // Pre-sales are switched on so that both kinds of quotation stand in the same list and can be
  // opened in turn.
  executar("INSERT INTO PARADIVEMP (ID_CODEMPRESA, ID_DESCRICAO, TIPO, CAMPOINTEGER) VALUES ('01', 'UTILIZADAV', 'I', 1)");
  for (const char* sql : {
         "INSERT INTO ORCCABE (CODEMPRESA, CODORC, CODCLIENTE, DATAORCAMENTO, TOTALORCAMENTO) "
         "VALUES ('01', 'O1', '00000001', '2024-03-01', 150)",
         "INSERT INTO ORCITEM (CODEMPRESA, CODORC, SEQUENCIA, CODPROD, QUANTIDADE, PRECOUNIT, DESCONTOVLR) "
         "VALUES ('01', 'O1', 1, '000010', 3, 10, 1)",
         "INSERT INTO ORCITEM (CODEMPRESA, CODORC, SEQUENCIA, CODPROD, QUANTIDADE, PRECOUNIT, DESCONTOVLR) "
         "VALUES ('01', 'O1', 2, '000099', 1, 5.5, 0)",
         // A product no longer registered: listed by the items sub-tab, left out by the double click.
         "INSERT INTO ORCITEM (CODEMPRESA, CODORC, SEQUENCIA, CODPROD, QUANTIDADE, PRECOUNIT, DESCONTOVLR) "
         "VALUES ('01', 'O1', 3, '000555', 2, 1, 0)",
         "INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, DATAPEDIDO, CODCLIENTE, ID_DAVPV, TIPODAV, TOTALPEDIDO) "
         "VALUES ('01', '55', 'PV1', '2024-03-05', '00000001', 'DAV1', 'O', 80)",
         "INSERT INTO PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODPROD, CODGRADE, SEQUENCIA, ID_ITEM, QUANTIDADE, "
         "PRECOUNIT, DESCONTOVLR, CODCLIENTE) VALUES ('01', '55', 'PV1', '000010', '0000', 1, 1, 4, 20, 0, '')"})
    executar(QString::fromUtf8(sql));
  abreHistorico();
  ativa(hist->FichaOrcamento);
  // Stops the test if the order is different, because the clicks below address rows by number: 0
  // is PV1 and 1 is O1.
  ASSERT_EQ(colunaInteira(hist->GridOrcamento, "CODORC"), QStringList({"PV1", "O1"}));

  teste::duploClique(hist->GridOrcamento, 1);
  EXPECT_EQ(hist->PageOrcamento->currentWidget(), hist->TabItensOrcamento);
  // The discount is taken per unit: 3 x (10 - 1) = 27,00, and 1 x 5.5 = 5,50.
  EXPECT_EQ(colunaInteira(hist->GirdItens, "VALOR"), QStringList({"27,00", "5,50"}));
  EXPECT_EQ(hist->CodOrc->text(), QStringLiteral("O1"));
  // Quantity 3 + 1 and value 27 + 5.50; item 3, whose product is not registered, adds nothing
  // here.
  EXPECT_EQ(hist->QuantTotal->text(), QStringLiteral("4,00"));
  EXPECT_EQ(hist->VlrTotal->text(), QStringLiteral("32,50"));

  // The grid of quotations is on the first sub-tab, so that page has to be back in front before it
  // can be clicked again.
  hist->PageOrcamento->setCurrentWidget(hist->TabCabecOrcamento);
  teste::duploClique(hist->GridOrcamento, 0);
  EXPECT_EQ(colunaInteira(hist->GirdItens, "CODPROD"), QStringList({"000010"}));
  // Four units at 20, read from PEDIDOI this time instead of ORCITEM.
  EXPECT_EQ(hist->VlrTotal->text(), QStringLiteral("80,00"));

  // The items sub-tab entered by its tab, on the register's quotation.
  hist->PageOrcamento->setCurrentWidget(hist->TabCabecOrcamento);
  // A single click only moves the cursor back to O1; the items must then be loaded by the change
  // of sub-tab.
  teste::clicaCelula(hist->GridOrcamento, 1);
  QTabBar* barra = hist->PageOrcamento->tabBar();
  // The click goes to the tab bar, as a user's would, at the centre of the items tab, whose place
  // is looked up rather than assumed.
  QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(hist->PageOrcamento->indexOf(hist->TabItensOrcamento)).center());
  QStringList produtos = colunaInteira(hist->GirdItens, "CODPROD");
  // Sorted because the order of the items is not part of what is checked here.
  produtos.sort();
  EXPECT_EQ(produtos, QStringList({"000010", "000099", "000555"}));
  // This route includes the unregistered product: 27 + 5.50 + 2 x 1 = 34,50, against 32,50 by the
  // double click.
  EXPECT_EQ(hist->VlrTotal->text(), QStringLiteral("34,50"));
}

// ------------------------------------------------------------------ "NF's"

// "Exibir Nf's Canceladas": checked, only the cancelled invoices; unchecked,
// all of them, of the customer and the logged branch; the items of the
// invoice under the cursor.
TEST_F(HistoricoCliVendas, FiltroDeNotasCanceladasEItens)
{
  // Invoices 000001 and 000002 are the customer's in branch 01, the second one cancelled. Invoice
  // 000003 is of another branch and 000004 of another customer. Each of the first two has one item
  // with a different product, so the items grid shows which invoice it was loaded for.
  for (const char* sql : {
         "INSERT INTO NFSAIDC (CODEMPRESA, NUMNF, SERIE, CODCLIENTE, DT_EMISSAO, CANCELADO, TOTALNF, ANOTACOES) "
         "VALUES ('01', '000001', '1', '00000001', '2024-03-01', 'N', 100, 'ENTREGAR CEDO')",
         "INSERT INTO NFSAIDC (CODEMPRESA, NUMNF, SERIE, CODCLIENTE, DT_EMISSAO, CANCELADO, TOTALNF) "
         "VALUES ('01', '000002', '1', '00000001', '2024-03-02', 'S', 50)",
         "INSERT INTO NFSAIDC (CODEMPRESA, NUMNF, SERIE, CODCLIENTE, DT_EMISSAO, CANCELADO, TOTALNF) "
         "VALUES ('02', '000003', '1', '00000001', '2024-03-03', 'N', 70)",
         "INSERT INTO NFSAIDC (CODEMPRESA, NUMNF, SERIE, CODCLIENTE, DT_EMISSAO, CANCELADO, TOTALNF) "
         "VALUES ('01', '000004', '1', '00000002', '2024-03-03', 'N', 70)",
         "INSERT INTO NFSAIDI (CODEMPRESA, NUMNF, SERIE, CODPROD, CODGRADE, QUANTIDADE, PRECOUNIT) "
         "VALUES ('01', '000001', '1', '000010', '0000', 2, 50)",
         "INSERT INTO NFSAIDI (CODEMPRESA, NUMNF, SERIE, CODPROD, CODGRADE, QUANTIDADE, PRECOUNIT) "
         "VALUES ('01', '000002', '1', '000099', '0000', 1, 50)"})
    executar(QString::fromUtf8(sql));
  abreHistorico();
  ativa(hist->FichaNf);
  EXPECT_EQ(colunaInteira(gradeNotas(), "NUMNF"), QStringList({"000001", "000002"}));
  EXPECT_EQ(colunaInteira(gradeNotas(), "TOTALNF"), QStringList({"100,00", "50,00"}));
  // The notes are those of the invoice under the cursor, so the cursor is placed before they are
  // read.
  gradeNotas()->setRegistroAtual(0);
  EXPECT_EQ(hist->FAnotacoesNotaCorrente(), QStringLiteral("ENTREGAR CEDO"));

  // click acts like the user and emits clicked as well as toggled; setChecked would not emit
  // clicked.
  hist->CkNfCanc->click();
  EXPECT_EQ(colunaInteira(gradeNotas(), "NUMNF"), QStringList({"000002"}));
  hist->CkNfCanc->click();
  EXPECT_EQ(colunaInteira(gradeNotas(), "NUMNF"), QStringList({"000001", "000002"}));

  // Invoice 000002 becomes current, and opening the items page has to load its product, 000099.
  gradeNotas()->setRegistroAtual(1);
  hist->PageNF->setCurrentWidget(hist->FichaItens);
  EXPECT_EQ(colunaInteira(hist->GridItens, "CODPROD"), QStringList({"000099"}));
  hist->PageNF->setCurrentWidget(hist->FichaCabecalho);
  // The double click has to do two things: make row 0 the current invoice and open the items page,
  // which must then no longer show the product of invoice 000002.
  teste::duploClique(gradeNotas(), 0);
  EXPECT_EQ(hist->PageNF->currentWidget(), hist->FichaItens);
  EXPECT_EQ(colunaInteira(hist->GridItens, "CODPROD"), QStringList({"000010"}));
}

// ------------------------------------------------------------------ fiscal documents

TEST(TipoDocumentoFiscalHist, PelaSerieEPeloTipoDePedido)
{
  // Plain functions are tested here, so neither the fixture nor a database is used.
  struct Caso {
    const char* serie;
    const char* tipoPedido;
    TTipoDocumentoFiscal tipo;
  };
  // The series decides first: A1 and Z are service invoices even for order type 56. Otherwise type
  // 56 gives NFC-e and the other type tried, 51, gives NF-e. The series is case sensitive ("a1" is
  // not a service series), and blanks around the order type are ignored.
  const Caso casos[] = {{"A1", "51", TTipoDocumentoFiscal::NFSe}, {"A1", "56", TTipoDocumentoFiscal::NFSe},
                        {"Z", "51", TTipoDocumentoFiscal::NFSe},  {"1", "51", TTipoDocumentoFiscal::NFe},
                        {"D", "51", TTipoDocumentoFiscal::NFe},   {"U1", "51", TTipoDocumentoFiscal::NFe},
                        {"a1", "51", TTipoDocumentoFiscal::NFe},  {"", "51", TTipoDocumentoFiscal::NFe},
                        {"1", "56", TTipoDocumentoFiscal::NFCe},  {"1", " 56 ", TTipoDocumentoFiscal::NFCe},
                        {"D", "56", TTipoDocumentoFiscal::NFCe},  {"", "56", TTipoDocumentoFiscal::NFCe}};
  for (const Caso& c : casos)
    EXPECT_EQ(FTipoDocumentoFiscal(QString::fromLatin1(c.serie), QString::fromLatin1(c.tipoPedido)), c.tipo)
      << c.serie << "/" << c.tipoPedido;
  EXPECT_EQ(FNomeTipoDocumentoFiscal(TTipoDocumentoFiscal::NFSe), QStringLiteral("NFSe"));
  EXPECT_EQ(FNomeTipoDocumentoFiscal(TTipoDocumentoFiscal::NFCe), QStringLiteral("NFCe"));
  EXPECT_EQ(FNomeTipoDocumentoFiscal(TTipoDocumentoFiscal::NFe), QStringLiteral("NFe"));
}

// One way from a receivable to its invoices: the rows that make up the path, the origin number
// that starts it, and the invoices to be found.
struct TCasoCaminhoReceber {
  const char* nome;
  QStringList linhas;  // after the receivable DOCUREC ('01', 'NF', 'R1', customer, 05/03/2024, NUMDOCORIG)
  // The form of the text selects the path: order type and order code run together ("56" +
  // "0000000001"), "OS" and a service-order number, or "VP" followed by invoice number and series.
  const char* numDocOrig;
  QStringList esperado;  // kind number series
};

// Uses the database and the registers of the base fixture but opens no frame: the search class is
// called directly.
class CaminhosDoReceber : public HistoricoCliVendas, public ::testing::WithParamInterface<TCasoCaminhoReceber> {};

// Each way a receivable came from invoices; cancelled invoices and another
// branch's receivable find nothing.
TEST_P(CaminhosDoReceber, AchaAsNotas)
{
  const TCasoCaminhoReceber& caso = GetParam();
  // The rows of the path are inserted first and the receivable after them; the search starts only
  // when both are in place.
  for (const QString& sql : caso.linhas) executar(sql);
  executar(QStringLiteral("INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, DT_EMISSAO, NUMDOCORIG) "
                          "VALUES ('01', 'NF', 'R1', '00000001', '2024-03-05', '%1')")
             .arg(QString::fromLatin1(caso.numDocOrig)));
  const TDocumentosFiscaisCliente docs(conexao());
  // The receivable is identified by customer, branch, document and day of issue; the time is set
  // to midnight to match the stored date.
  const TDocumentosFiscaisEncontrados r =
    docs.FDocumentosDoReceber(QString::fromLatin1(kClienteVendas), QStringLiteral("01"), QStringLiteral("R1"),
                              QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
  QStringList achados;
  // tipos, numeros and series run in parallel: the same index in the three lists describes one
  // invoice.
  for (int i = 0; i < r.numeros.size(); ++i) achados << r.tipos[i] + " " + r.numeros[i] + " " + r.series[i];
  EXPECT_EQ(achados, caso.esperado);
  // The same receivable asked for another branch or another day finds nothing.
  EXPECT_TRUE(docs.FDocumentosDoReceber(QString::fromLatin1(kClienteVendas), QStringLiteral("02"), QStringLiteral("R1"),
                                        QDateTime(QDate(2024, 3, 5), QTime(0, 0)))
                .numeros.isEmpty());
  EXPECT_TRUE(docs.FDocumentosDoReceber(QString::fromLatin1(kClienteVendas), QStringLiteral("01"), QStringLiteral("R1"),
                                        QDateTime(QDate(2024, 3, 6), QTime(0, 0)))
                .numeros.isEmpty());
}

// Stands above the instantiation that uses it through notaCaminho. Within one source file such
// objects are initialised in the order they are written, so the text is ready in time.
const QString kNotaCaminho = QStringLiteral(
  "INSERT INTO NFSAIDC (CODEMPRESA, NUMNF, SERIE, CODCLIENTE, TIPOPEDIDO, CODPEDIDO, CANCELADO) "
  "VALUES ('01', '%1', '%2', '00000001', '%3', '%4', '%5')");
// An invoice of branch 01 and customer one, not cancelled unless canc says 'S'. It has no issue
// date; tests that list invoices by date set one afterwards.
QString notaCaminho(const char* num, const char* serie, const char* tipo, const char* pedido, const char* canc = "N")
{
  return kNotaCaminho.arg(QLatin1String(num), QLatin1String(serie), QLatin1String(tipo), QLatin1String(pedido),
                          QLatin1String(canc));
}
// Ties an invoice to an order it includes. Several rows may share an invoice, or an order, which
// is how the cases build one-to-many links.
QString nfePediCaminho(const char* num, const char* serie, const char* tipo, const char* pedido)
{
  return QStringLiteral("INSERT INTO NFEPEDI (CODEMPRESA, NUMNF, SERIE, CODEMPRESAPEDIDO, TIPOPEDIDO, CODPEDIDO) "
                        "VALUES ('01', '%1', '%2', '01', '%3', '%4')")
    .arg(QLatin1String(num), QLatin1String(serie), QLatin1String(tipo), QLatin1String(pedido));
}

// In PedidoImportado the origin 55/0000000009 is not on any invoice: order 51/0000000002 imported
// it, and the invoice is found through that order. In OrdemDeServico "OS00000017" leads to closing
// record 17, from there to order 0000000004 and through NFEPEDI to the invoice. "VP0001061" splits
// into invoice 000106 and series 1, listed once although two orders are tied to it.
INSTANTIATE_TEST_SUITE_P(
  Casos, CaminhosDoReceber,
  ::testing::Values(
    TCasoCaminhoReceber{"PedidoDaNota", {notaCaminho("000101", "1", "56", "0000000001")}, "560000000001",
                        {"NFCe 000101 1"}},
    TCasoCaminhoReceber{"PedidoImportado",
                        {QStringLiteral("INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, TIPOPEDIDOIMPORTADO, "
                                        "CODPEDIDOIMPORTADO) VALUES ('01', '51', '0000000002', '55', '0000000009')"),
                         notaCaminho("000102", "1", "51", "0000000002")},
                        "550000000009",
                        {"NFe 000102 1"}},
    TCasoCaminhoReceber{"PedidosDaNota",
                        {notaCaminho("000103", "1", "51", "X"), nfePediCaminho("000103", "1", "55", "0000000003"),
                         notaCaminho("000104", "A1", "51", "Y"), nfePediCaminho("000104", "A1", "55", "0000000003")},
                        "550000000003",
                        {"NFe 000103 1", "NFSe 000104 A1"}},
    TCasoCaminhoReceber{"OrdemDeServico",
                        {notaCaminho("000105", "A1", "51", "X"), nfePediCaminho("000105", "A1", "51", "0000000004"),
                         QStringLiteral("INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO) VALUES ('01', '51', "
                                        "'0000000004')"),
                         QStringLiteral("INSERT INTO OS_OSENCERRAMENTO (IDOS_OSCABECALHO, CODPEDIDO) VALUES (17, "
                                        "'0000000004')")},
                        "OS00000017",
                        {"NFSe 000105 A1"}},
    TCasoCaminhoReceber{"VendaPorNumeroDaNota",
                        {notaCaminho("000106", "1", "51", "X"), nfePediCaminho("000106", "1", "55", "0000000005"),
                         nfePediCaminho("000106", "1", "55", "0000000006")},
                        "VP0001061",
                        {"NFe 000106 1"}},
    TCasoCaminhoReceber{"NotaCancelada", {notaCaminho("000107", "1", "51", "0000000007", "S")}, "510000000007", {}},
    TCasoCaminhoReceber{"NaoVeioDeNota", {}, "", {}}),
  [](const ::testing::TestParamInfo<TCasoCaminhoReceber>& i) { return std::string(i.param.nome); });

// A receivable whose order went into an NF-e and its services into an
// NFS-e: both reprint items and the resend are offered, and the resend
// e-mails both. An NFC-e alone offers nothing; nothing is offered either
// while no printing service is provided.
TEST_F(HistoricoCliVendas, ItensDoMenuPelosTiposAchados)
{
  // Order 55/0000000020 is tied to both 000201 (NF-e) and 000202 (series A1, NFS-e), and the
  // receivable names that order. Invoice 000203 is an NFC-e outside this link. Lot 5 joins
  // LOTENFSE to COMPLNFSE and so to 000202. The updates set the issue dates that notaCaminho
  // leaves out; they also fix the rows of the invoice list used further down.
  for (const QString& sql :
       {notaCaminho("000201", "1", "51", "X"), nfePediCaminho("000201", "1", "55", "0000000020"),
        notaCaminho("000202", "A1", "51", "Y"), nfePediCaminho("000202", "A1", "55", "0000000020"),
        notaCaminho("000203", "1", "56", "Z"),
        QStringLiteral("UPDATE NFSAIDC SET DT_EMISSAO = '2024-03-01' WHERE NUMNF = '000201'"),
        QStringLiteral("UPDATE NFSAIDC SET DT_EMISSAO = '2024-03-05', NUMERONFSE = '9001' WHERE NUMNF = '000202'"),
        QStringLiteral("UPDATE NFSAIDC SET DT_EMISSAO = '2024-03-06' WHERE NUMNF = '000203'"),
        QStringLiteral("INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, DT_EMISSAO, NUMDOCORIG) "
                       "VALUES ('01', 'NF', '000201-1', '00000001', '2024-03-05', '550000000020')"),
        QStringLiteral("INSERT INTO COMPLNFE (CODEMPRESA, NUMNF, SERIE, STATUS, PROTOCOLO) VALUES ('01', '000201', '1', "
                       "'A', '135000')"),
        QStringLiteral("INSERT INTO LOTENFSE (CODEMPRESA, LOTE, NUMERORPS, SERIERPS, TIPORPS, SERIENF, STATUS, CODCLIENTE) "
                       "VALUES ('01', 5, '1', 'A1', '1', 'A1', '4', '')"),
        QStringLiteral("INSERT INTO COMPLNFSE (CODEMPRESA, LOTE, NUMNF, PROTOCOLO) VALUES ('01', 5, '000202', 'P5')")})
    executar(sql);
  abreHistorico();
  // The document is given with trailing blanks, and the receivable stored without them must still
  // be found.
  linhaVencimento(QStringLiteral("01"), QStringLiteral("NF"), QStringLiteral("000201-1       "),
                  QStringLiteral("05/03/2024"));
  abreMenu();
  EXPECT_EQ(itensVisiveis(), QStringList({"Re&imprimir DANFE (NF-e)", "Reimprimir DANFE (NFS-e)", "Reenviar Email"}));

  teste::escolheNoMenu(hist->PopAnotacoes, hist->ReenviarEmail1);
  // One choice produces two calls, the NF-e first. For the NFS-e the recorder shows branch,
  // NUMERONFSE (9001), series and then the internal number 000202.
  EXPECT_EQ(servico->chamadas,
            QStringList({"DANFE 01 000201 1 email", "NFSE email 01 9001 A1 000202"}));
  EXPECT_TRUE(novasMensagens().isEmpty());

  // Only the registration is removed; the fixture's reference keeps the recorder alive so it can
  // be set again three lines below.
  TServicoDocumentosFiscais::definir(nullptr);
  abreMenu();
  EXPECT_TRUE(itensVisiveis().isEmpty());
  // Put back before the next checks, so that an empty menu there is due to the kind of invoice and
  // not to a missing service.
  TServicoDocumentosFiscais::definir(servico);

  ativa(hist->FichaNf);
  ASSERT_TRUE(hist->NFSaidC->RecordCount() == 3);
  // By issue date, row 2 is 000203, the NFC-e, and row 1 is 000202, the NFS-e. The menu now
  // follows the invoice grid instead of the due list.
  gradeNotas()->setRegistroAtual(2);
  abreMenu();
  EXPECT_TRUE(itensVisiveis().isEmpty());
  gradeNotas()->setRegistroAtual(1);
  abreMenu();
  EXPECT_EQ(itensVisiveis(), QStringList({"Reimprimir DANFE (NFS-e)", "Reenviar Email"}));
}

// Authorisation checks and refusals of the reprint and the resend.
TEST_F(HistoricoCliVendas, RecusasDaReimpressaoEDoReenvio)
{
  // Each invoice stands for one outcome: 000301 has COMPLNFE status 'C', 000302 has no COMPLNFE
  // row, 000303 has status 'T' and 000304 belongs to branch 02. The date update adds the invoice
  // number less 300 to 1 March, so 000301 falls on 2 March and 000304 on 5 March, which fixes the
  // row order. ABRIRCOMBOFILIAIS 'S' replaces SetUp's 'N' so that the invoice of branch 02 is
  // listed too.
  for (const QString& sql :
       {notaCaminho("000301", "1", "51", "A"), notaCaminho("000302", "1", "51", "B"),
        notaCaminho("000303", "1", "51", "C"),
        QStringLiteral("INSERT INTO COMPLNFE (CODEMPRESA, NUMNF, SERIE, STATUS, PROTOCOLO) VALUES ('01', '000301', '1', "
                       "'C', '135000')"),
        QStringLiteral("INSERT INTO COMPLNFE (CODEMPRESA, NUMNF, SERIE, STATUS, PROTOCOLO) VALUES ('01', '000303', '1', "
                       "'T', '135001')"),
        QStringLiteral("INSERT INTO NFSAIDC (CODEMPRESA, NUMNF, SERIE, CODCLIENTE, TIPOPEDIDO, CODPEDIDO, CANCELADO) "
                       "VALUES ('02', '000304', '1', '00000001', '51', 'D', 'N')"),
        QStringLiteral("INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, DT_EMISSAO, NUMDOCORIG) "
                       "VALUES ('01', 'DP', '555', '00000001', '2024-03-05', 'DIVERSOS')"),
        QStringLiteral("UPDATE NFSAIDC SET DT_EMISSAO = CAST('2024-03-01' AS DATE) + CAST(NUMNF AS INTEGER) - 300"),
        QStringLiteral("UPDATE PARACAD SET ABRIRCOMBOFILIAIS = 'S'")})
    executar(sql);
  abreHistorico();
  ativa(hist->FichaNf);
  // The cases below use row numbers, so the test stops here if the list is different.
  ASSERT_EQ(colunaInteira(gradeNotas(), "NUMNF"), QStringList({"000301", "000302", "000303", "000304"}));
  const QString naoAutorizada = QString::fromUtf8("Nota fiscal não foi autorizada, DANFE não poderá ser ");
  struct Caso {
    int linha;
    bool reenvio;
    QString mensagem;
  };
  // Reprint and resend share the refusal for an unauthorised invoice except for its last word,
  // "impresso" or "enviado"; the refusal for another branch is the same for both.
  const Caso casos[] = {
    {0, false, naoAutorizada + "impresso."},
    {0, true, naoAutorizada + "enviado."},
    {1, false, QString::fromUtf8("A nota fiscal selecionada não é eletrônica. Para consultar, acesse a rotina de nota "
                                 "fiscal simulada no menu de consultas do módulo Fatura.")},
    {3, false, QString::fromUtf8("Nota Fiscal selecionada não pertence à filial logada.")},
    {3, true, QString::fromUtf8("Nota Fiscal selecionada não pertence à filial logada.")}};
  // Drops the messages gathered so far, so that the first case sees only its own.
  novasMensagens();
  for (const Caso& c : casos) {
    gradeNotas()->setRegistroAtual(c.linha);
    teste::escolheNoMenu(hist->PopAnotacoes, c.reenvio ? hist->ReenviarEmail1 : hist->ReImprimirDanfe1);
    // Exactly one message is expected for each choice, so a refusal may not be followed by a
    // second warning.
    EXPECT_EQ(novasMensagens(), QStringList({c.mensagem})) << c.linha << c.reenvio;
  }
  // None of the refused choices may have reached the printing service.
  EXPECT_TRUE(servico->chamadas.isEmpty());
  // Row 2 is 000303: status 'T' is accepted for printing, as 'A' is in the test of the menu items.
  gradeNotas()->setRegistroAtual(2);
  teste::escolheNoMenu(hist->PopAnotacoes, hist->ReImprimirDanfe1);
  EXPECT_EQ(servico->chamadas, QStringList({"DANFE 01 000303 1 imprime"}));
  EXPECT_TRUE(QDir(FPastaArquivosNFe()).exists());

  // A receivable that did not come from an invoice, and one of another
  // branch: no invoice is found for them, so the menu offers neither reprint
  // nor the resend.
  for (const auto& [emp, td, documento] : {std::tuple{"01", "DP", "555"}, std::tuple{"02", "NF", "000304"}}) {
    // Receivable 555 exists, but its origin "DIVERSOS" leads to no invoice. For "000304" there is
    // an invoice of that number and no DOCUREC row, so the number alone must not be enough.
    linhaVencimento(QLatin1String(emp), QLatin1String(td), QLatin1String(documento), QStringLiteral("05/03/2024"));
    abreMenu();
    EXPECT_TRUE(itensVisiveis().isEmpty()) << td << documento;
  }
  // The messages were last read inside the loop of refusals, so this also covers the accepted
  // reprint of 000303, which must give no message.
  EXPECT_TRUE(novasMensagens().isEmpty());
}

} // namespace

// The paid payables query: the rows and total each filter gives, amounts in
// another currency, the cheques appended once, the window's refusals, the
// detail of a payment (a single row too, never a stale key), Esc.
#include "UApoioRelatPagos.h"
#include "UCliqueUsuario.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UExecutorModal.h"
#include "payables/URegistroJanelasPayables.h"
#include "payables/queries/UConsPagos.h"
#include "payables/queries/UConsPagosDados.h"
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QTableWidget>
#include <QTest>
#include <functional>

namespace {

// Checks the paid-payables query at two levels. One test calls TConsPagosDados::FCarrega with a
// filter struct and compares rows and total; the others drive a TConsPagos window by clicks and
// keys and read its fields, grid and messages. The fixture holds the open window in janela, which
// j() and grade() read, so a window has to be opened before either is used. The seeded payments
// come from the base fixture, and a test adds currencies or settings itself before it queries.
struct TCpCaso {
  const char* nome;
  std::function<void(TFiltroConsPagos&)> ajusta;
  QStringList esperadas;  // "document paid movement-text" in the grid's order
  double total;
};

} // namespace

// Owns the window under test through janela, which turns null once the window is destroyed;
// TearDown and the test that closes the window by Esc both rely on that.
class CpConsPagos : public RpBaseRelatPagos {
protected:
  // The window is closed and deleted before the base class tears down. A test may already have
  // freed it, so the pointer is checked first.
  void TearDown() override
  {
    if (janela) {
      janela->close();
      delete janela;
    }
    TExecutorModal::PRestaura();
    RpBaseRelatPagos::TearDown();
  }
  TConsPagos* abreJanela() { return abre<TConsPagos>([] { return new TConsPagos(); }); }
  // An unchecked cast: it gives null while no window is open, and it is valid only if janela
  // really holds a TConsPagos.
  TConsPagos* j() const { return static_cast<TConsPagos*>(janela.data()); }
  // Joins columns 5, 7 and 8 of each grid row with spaces. Each of those cells needs an item,
  // because item() returns null for a cell never set.
  QStringList grade() const
  {
    QStringList r;
    for (int i = 0; i < j()->Analitico->rowCount(); ++i)
      r << QStringLiteral("%1 %2 %3")
             .arg(j()->Analitico->item(i, 5)->text(), j()->Analitico->item(i, 7)->text(),
                  j()->Analitico->item(i, 8)->text());
    return r;
  }
};

// Loads the rows without a window, so a failure here lies in the query and not in the fields or
// the grid.
TEST_F(CpConsPagos, CadaFiltroDaAsLinhasEOTotal)
{
  // At a quotation of 5 the amounts of supplier 000001 are divided: 100,00 becomes 20,00 and
  // 300,00 becomes 60,00, hence the total of 80 in the other-currency case.
  executar("INSERT INTO IDENMOE (CODMOEDA, SIMBOLO, DESCRICAO, MULTDIV) VALUES ('02', 'US$', 'DOLAR', 'M')");
  executar("INSERT INTO VLMOEDA (CODMOEDA, DATACOTACAO, VALORCOTACAO) VALUES ('02', '2024-01-01', 5)");
  // The base result, 100 + 80 + 120 + 300 = 600. NF2 takes two rows, one for each of its payments.
  const QStringList todas = {"NF1 100,00 LIQ. TOTAL", "NF2 80,00 LIQ. PARCIAL", "NF2 120,00 LIQ. TOTAL",
                             "NF3 300,00 LIQ. TOTAL"};
  const TCpCaso casos[] = {
    {"nenhum filtro: o estornado nunca", [](TFiltroConsPagos&) {}, todas, 600},
    {"com estornos: o estorno sem mudar o total", [](TFiltroConsPagos& f) { f.ConsideraEstornos = true; },
     {"NF1 100,00 LIQ. TOTAL", "NF2 80,00 LIQ. PARCIAL", "NF2 120,00 LIQ. TOTAL", "NF4 50,00 ESTORNO LIQ.",
      "NF3 300,00 LIQ. TOTAL"},
     600},
    {"fornecedor", [](TFiltroConsPagos& f) { f.CodFornec = "000002"; },
     {"NF2 80,00 LIQ. PARCIAL", "NF2 120,00 LIQ. TOTAL"}, 200},
    {"tipo de documento", [](TFiltroConsPagos& f) { f.TipoDocto = "DP"; },
     {"NF1 100,00 LIQ. TOTAL", "NF3 300,00 LIQ. TOTAL"}, 400},
    {"tipo de fornecedor", [](TFiltroConsPagos& f) { f.TipoFor = "001"; },
     {"NF1 100,00 LIQ. TOTAL", "NF3 300,00 LIQ. TOTAL"}, 400},
    {"filial 02", [](TFiltroConsPagos& f) { f.CodEmpresaIni = f.CodEmpresaFim = "02"; }, {"NF3 300,00 LIQ. TOTAL"}, 300},
    {"período", [](TFiltroConsPagos& f) { f.DataIni = {2024, 3, 11}; f.DataFim = {2024, 3, 31}; },
     {"NF2 80,00 LIQ. PARCIAL", "NF2 120,00 LIQ. TOTAL"}, 200},
    {"outra moeda", [](TFiltroConsPagos& f) { f.CodMoeda = "02"; f.CodFornec = "000001"; },
     {"NF1 20,00 LIQ. TOTAL", "NF3 60,00 LIQ. TOTAL"}, 80},
    {"cheques depois dos pagamentos, uma vez, conta e número juntos", [](TFiltroConsPagos& f) {
       // The cheque's 70,00 goes after the four payments and into the total: 600 + 70 = 670.
       f.IncluiCheques = true;
     },
     todas + QStringList{"123000777 70,00 LIQ. TOTAL"}, 670},
    {"cheques do tipo de fornecedor", [](TFiltroConsPagos& f) {
       // The supplier type applies to the cheques too: type 002 leaves the 70,00 cheque out, and
       // the total stays at 80 + 120 = 200.
       f.IncluiCheques = true;
       f.TipoFor = "002";
     },
     {"NF2 80,00 LIQ. PARCIAL", "NF2 120,00 LIQ. TOTAL"}, 200},
  };
  for (const TCpCaso& c : casos) {
    TFiltroConsPagos f;
    // The branch range is set before ajusta runs, so that a case can narrow it, as the one for
    // branch 02 does.
    f.CodEmpresaIni = "01";
    f.CodEmpresaFim = "02";
    c.ajusta(f);
    // Starts at a value no case expects, so a load that leaves the total unset fails.
    double total = -1;
    const auto linhas = TConsPagosDados::FCarrega(conexao(), f, total);
    QStringList r;
    // Celulas uses the same column numbers as the grid: 5, 7 and 8.
    for (const auto& l : linhas) r << QStringLiteral("%1 %2 %3").arg(l.Celulas[5], l.Celulas[7], l.Celulas[8]);
    EXPECT_EQ(r, c.esperadas) << c.nome;
    EXPECT_DOUBLE_EQ(total, c.total) << c.nome;
  }
}

// Each refusal has to give exactly one message, put the focus on the refused field and keep the
// grid hidden.
TEST_F(CpConsPagos, RecusasDoOk)
{
  // An empty outro means that only campo is filled. The field depois describes is campo: when a
  // pair is out of order, it is the first of the two that is reset and focused.
  struct TCaso {
    const char* campo;
    const char* texto;
    const char* outro;
    const char* outroTexto;
    const char* mensagem;
    const char* depois;
  };
  // What stays in the field depends on its kind: a refused code is emptied, a date goes back to
  // its bare "//", and an unknown currency returns to "01", while a blank currency stays blank.
  const TCaso casos[] = {
    {"CodEmpresa1", "07", "", "", "Empresa não cadastrada!", ""},
    {"CodEmpresa1", "02", "CodEmpresa2", "01", "A segunda empresa ou filial não pode ser inferior a primeira!!", ""},
    {"CodFornec", "77", "", "", "Fornecedor não cadastrado!", ""},
    {"TipoDocto", "XX", "", "", "Tipo de documento não cadastrado!", ""},
    {"TipoFor", "9", "", "", "Tipo de fornecedor não cadastrado!", ""},
    {"DataIni", "45/01/2024", "", "", "Data inválida!", "//"},
    {"DataIni", "10/03/2024", "DataFim", "01/03/2024", "A data inicial não pode ser maior que a final!", "//"},
    {"CodMoeda", "", "", "", "Moeda não pode ficar em branco!", ""},
    {"CodMoeda", "55", "", "", "Código de moeda não encontrado!", "01"},
  };
  for (const TCaso& c : casos) {
    abreJanela();
    ed(c.campo)->setText(QString::fromUtf8(c.texto));
    if (*c.outro) ed(c.outro)->setText(QString::fromUtf8(c.outroTexto));
    // Discards messages raised while the fields were filled, so that the next call returns just
    // those of the OK click.
    novasMensagens();
    teste::clica(bt("BtOk"));
    processa();
    EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8(c.mensagem)}) << c.campo << " " << c.texto;
    EXPECT_EQ(ed(c.campo)->text(), QString::fromUtf8(c.depois)) << c.campo;
    EXPECT_EQ(foco(), ed(c.campo)) << c.campo;
    EXPECT_FALSE(j()->Analitico->isVisible());
    // A fresh window for each case, so that no text typed for one refusal reaches the next.
    janela->close();
    delete janela;
  }
}

TEST_F(CpConsPagos, ConsultaTravaOsFiltrosEMostraOTotal)
{
  abreJanela();
  j()->BoxChequesPre->setChecked(true);
  teste::clica(bt("BtOk"));
  processa();
  EXPECT_TRUE(novasMensagens().isEmpty());
  EXPECT_TRUE(j()->Analitico->isVisible());
  // Four payments plus one cheque, which comes last, at row 4.
  EXPECT_EQ(grade().size(), 5);
  EXPECT_EQ(j()->Analitico->item(4, 9)->text(), QStringLiteral("Pré-Datados Emitidos"));
  EXPECT_EQ(j()->Analitico->item(4, 15)->text(), QStringLiteral("CHEQUE PRÉ: PRE FORNECEDOR ALFA"));
  EXPECT_EQ(j()->Analitico->horizontalHeaderItem(14)->text(), QStringLiteral("Bordero/AP"));
  // The label holds the total, 33 spaces and then a hint; only the start of the hint is compared.
  EXPECT_TRUE(j()->LbTotal->text().startsWith(QStringLiteral("670,00") + QString(33, u' ') +
                                              QStringLiteral("Para visualizar")));
  EXPECT_FALSE(ed("CodFornec")->isEnabled());
  EXPECT_FALSE(bt("BtOk")->isEnabled());
  teste::clica(bt("NovaConsulta"));
  EXPECT_TRUE(ed("CodFornec")->isEnabled());
  EXPECT_TRUE(bt("BtOk")->isEnabled());
  EXPECT_EQ(ed("CodMoeda")->text(), QStringLiteral("01"));
  EXPECT_FALSE(j()->Analitico->isVisible());
  EXPECT_FALSE(j()->LbTotal->isVisible());
}

// The detail text is two notes with a line of 20 dashes between them. A row without a movement
// gives the same line with both notes blank.
TEST_F(CpConsPagos, DetalheDeUmaLinhaSoENuncaDeUmaChaveAntiga)
{
  abreJanela();
  ed("CodFornec")->setText(QStringLiteral("000001"));
  ed("DataIni")->setText(QStringLiteral("01/03/2024"));
  ed("DataFim")->setText(QStringLiteral("31/03/2024"));
  teste::clica(bt("BtOk"));
  processa();
  ASSERT_EQ(j()->Analitico->rowCount(), 1);
  j()->Analitico->setCurrentCell(0, 0);
  EXPECT_EQ(j()->FTextoAnotacoes(), QStringLiteral("PAGO NO CAIXA\n--------------------\nCONFERIDO PELO FINANCEIRO"));

  // A first run's row 3 is a payment (NF3); in the second it is the cheque,
  // which has no movement of its own.
  teste::clica(bt("NovaConsulta"));
  teste::clica(bt("BtOk"));
  processa();
  j()->Analitico->setCurrentCell(3, 0);
  EXPECT_FALSE(j()->FTextoAnotacoes().isEmpty());
  teste::clica(bt("NovaConsulta"));
  ed("DataIni")->setText(QStringLiteral("01/03/2024"));
  ed("DataFim")->setText(QStringLiteral("31/03/2024"));
  j()->BoxChequesPre->setChecked(true);
  teste::clica(bt("BtOk"));
  processa();
  // The March dates drop NF3, which leaves three payments and puts the cheque at row 3, the index
  // NF3 had in the run before.
  ASSERT_EQ(j()->Analitico->rowCount(), 4);
  j()->Analitico->setCurrentCell(3, 0);
  EXPECT_EQ(j()->Analitico->item(3, 4)->text(), QStringLiteral("CH"));
  EXPECT_EQ(j()->FTextoAnotacoes(), QStringLiteral("\n--------------------\n"));
}

// Opened by its menu key; each step done by clicks and keys, then the
// filters, buttons, grid, total and progress against the window's two states.
TEST_F(CpConsPagos, EstadosPeloUsuario)
{
  // Updates the settings row or creates it when the table is empty. It comes before the window is
  // created, because a later step expects the branch list to drop down on Enter.
  executar(contagem("SELECT COUNT(*) FROM PARACAD") ? QStringLiteral("UPDATE PARACAD SET ABRIRCOMBOFILIAIS = 'S'")
                                                    : QStringLiteral("INSERT INTO PARACAD (ABRIRCOMBOFILIAIS) VALUES ('S')"));
  // The catalogue creates windows by key, so the payables windows are registered before
  // "ConsPagos" is asked for.
  PRegistraJanelasPayables();
  abre<QWidget>([] { return TCatalogoJanelas::criar(QStringLiteral("ConsPagos"), nullptr); });
  ASSERT_NE(j(), nullptr);
  // "H" enabled, "D" disabled, "O" not shown.
  auto estado = [this] {
    QStringList r;
    for (QWidget* c : std::initializer_list<QWidget*>{
           j()->CodEmpresa1, j()->MostraFilial1, j()->CodEmpresa2, j()->MostraFilial2, j()->CodFornec,
           j()->TipoDocto, j()->MostraTipoDoc, j()->TipoFor, j()->MostraTipoFor, j()->DataIni, j()->DataFim,
           j()->CodMoeda, j()->MostraMoeda, j()->ConsEst, j()->BoxChequesPre, j()->BtOk, j()->NovaConsulta,
           j()->BtSair, j()->btnVideoTrei, j()->Analitico, j()->LbValorTotal, j()->LbTotal, j()->LbProgresso,
           j()->Barra})
      r << c->objectName() + (c->isVisible() ? (c->isEnabled() ? ":H" : ":D") : ":O");
    return r.join(' ');
  };
  // Builds the text estado() should return, so both lists must name the same controls in the same
  // order. The progress label and bar are expected hidden in both states, since the state is read
  // after the query has ended.
  auto esperado = [](const char* filtros, const char* ok, const char* grade) {
    QStringList r;
    for (const char* n : {"CodEmpresa1", "MostraFilial1", "CodEmpresa2", "MostraFilial2", "CodFornec", "TipoDocto",
                          "MostraTipoDoc", "TipoFor", "MostraTipoFor", "DataIni", "DataFim", "CodMoeda", "MostraMoeda",
                          "ConsEst", "BoxChequesPre"})
      r << QString::fromLatin1(n) + filtros;
    r << QStringLiteral("BtOk") + ok << "NovaConsulta:H" << "BtSair:H" << "btnVideoTrei:H";
    for (const char* n : {"Analitico", "LbValorTotal", "LbTotal"}) r << QString::fromLatin1(n) + grade;
    r << "LbProgresso:O" << "Barra:O";
    return r.join(' ');
  };
  const QString filtrando = esperado(":H", ":H", ":O"), resultado = esperado(":D", ":D", ":H");
  // The steps share one window and each starts from the state the previous one left, so their
  // order matters.
  const struct {
    const char* caso;
    std::function<void()> acao;
    QString esperado;
  } passos[] = {
    {"aberta", [] {}, filtrando},
    {"resultado", [this] { teste::clica(bt("BtOk")); }, resultado},
    {"limpar", [this] { teste::clica(bt("NovaConsulta")); }, filtrando},
    {"resultado com estornos e cheques",
     [this] {
       teste::clica(j()->ConsEst);
       teste::clica(j()->BoxChequesPre);
       teste::clica(bt("BtOk"));
     },
     resultado},
    {"Esc limpa", [this] { tecla(Qt::Key_Escape); }, filtrando},
    // The currency is "01" after every clearing: Esc clears again.
    {"Esc com a moeda preenchida limpa de novo", [this] { tecla(Qt::Key_Escape); }, filtrando},
    // A branch list reached by Enter drops down; Esc on it is the window's.
    {"Enter leva à lista da filial aberta", [this] {
       // The code typed as "1" is completed to "01" on leaving the field.
       saiCom(ed("CodEmpresa1"), "1");
       EXPECT_EQ(ed("CodEmpresa1")->text(), "01");
       EXPECT_TRUE(j()->MostraFilial1->view()->isVisible());
     }, filtrando},
    {"Esc na lista limpa", [this] {
       tecla(Qt::Key_Escape);
       EXPECT_FALSE(j()->MostraFilial1->view()->isVisible());
       EXPECT_TRUE(ed("CodEmpresa1")->text().isEmpty());
     }, filtrando},
    {"Enter no tipo vazio leva à lista aberta", [this] {
       saiCom(ed("TipoDocto"), "");
       EXPECT_TRUE(j()->MostraTipoDoc->view()->isVisible());
       // An open popup takes the keyboard, so it is closed before the keys that follow.
       j()->MostraTipoDoc->hidePopup();
     }, filtrando},
  };
  for (const auto& p : passos) {
    SCOPED_TRACE(p.caso);
    p.acao();
    processa();
    EXPECT_EQ(novasMensagens(), QStringList{});
    EXPECT_EQ(estado(), p.esperado);
    // Stops the test if a step closed the window, since the next one would use a null j().
    ASSERT_TRUE(janela);
  }
  // Nothing filled, the currency emptied too: Esc closes.
  ed("CodMoeda")->setFocus();
  ed("CodMoeda")->clear();
  tecla(Qt::Key_Escape);
  // The closed window is freed by a deferred delete, which is dispatched here so that janela can
  // turn null.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(janela);
}

// One filled filter is enough for Esc to clear instead of close: the supplier is emptied and the
// currency goes back to "01".
TEST_F(CpConsPagos, EscComAMoedaPreenchidaLimpa)
{
  abreJanela();
  ed("CodFornec")->setText(QStringLiteral("000001"));
  ed("CodFornec")->setFocus();
  processa();
  tecla(Qt::Key_Escape);
  processa();
  ASSERT_TRUE(janela);
  EXPECT_TRUE(ed("CodFornec")->text().isEmpty());
  EXPECT_EQ(ed("CodMoeda")->text(), QStringLiteral("01"));
}

// Currency 03 is registered but has no row in VLMOEDA, unlike code 55 in the refusals, which is
// not registered at all. The query stops with the filters still enabled.
TEST_F(CpConsPagos, MoedaSemCotacaoAvisaENadaMostra)
{
  executar("INSERT INTO IDENMOE (CODMOEDA, SIMBOLO, DESCRICAO, MULTDIV) VALUES ('03', 'EUR', 'EURO', 'M')");
  abreJanela();
  ed("CodMoeda")->setText(QStringLiteral("03"));
  teste::clica(bt("BtOk"));
  processa();
  // Kept in a variable because reading the messages also consumes them.
  const QStringList m = novasMensagens();
  ASSERT_EQ(m.size(), 1);
  EXPECT_TRUE(m[0].startsWith(QStringLiteral("A moeda 03 não possui cotação cadastrada até"))) << qPrintable(m[0]);
  EXPECT_FALSE(j()->Analitico->isVisible());
  EXPECT_TRUE(ed("CodFornec")->isEnabled());
  EXPECT_TRUE(bt("BtOk")->isEnabled());
}

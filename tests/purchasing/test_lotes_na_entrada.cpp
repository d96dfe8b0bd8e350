// "Lançamento de Lotes" opened by the purchase entry's "Lotes" button, as its
// user reaches it: in item inclusion (edits), in item consultation (only
// shows) and in item alteration (edits), each step checking the window's
// enabled and visible controls; the lots typed there are saved with the item.
#include "UJanelaEntradaTeste.h"
#include "UGradeDigitada.h"
#include "UModaisReais.h"
#include "ULinhasLegiveis.h"
#include "core/controles/UNumEdit.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "purchasing/entry/UFEntMat.h"
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <functional>

namespace {

// Fixture that gives each test a seeded purchase note and a scripted user for the lot window; the
// test fills naJanela and fechaCom, and the modal handler reads them when a dialog opens.
class LotesNaEntrada : public TesteJanelaEntrada {
protected:
  void SetUp() override
  {
    TesteJanelaEntrada::SetUp();
    EmpresaAtual = QStringLiteral("01");
    filialSPSemParafat();
    // The seed turns lot control on twice, in PARAFAT and on material 000012, and registers the
    // note's header with no items, so the test itself includes the first one. Quantities are set
    // to 2 decimals, which matches expected texts such as "5,00".
    const char* linhas[] = {
      "insert into PARAFAT (FORMULAPV, ATUALIZARPV, DECIMAISQTDEENT, DECIMAISVLRENT, CONTROLELOTE, AVISANAOEXISTELOTE)"
      " values ('MF_PC', '0', 2, 4, 'S', 0)",
      "insert into FORNECE (CODFORNEC, NOME, CODCLIENTE) values ('000010', 'BETA INSUMOS', '000077')",
      "insert into CDOPERC (CODOPER, DESCRICAO, ATIVO, TPOPERACAO, GERALIVROS, STNFNAODESTACA, ATUALEST) "
      "values ('001', 'COMPRA MATERIAL', 'S', '9', '2', 'N', 'S')",
      "update or insert into CST (CODTRIBUT, DESCRICAO) values ('000', 'TRIBUTADA INTEGRALMENTE') matching (CODTRIBUT)",
      "insert into MATERIAIS (CODMAT, DESCRICAO, UNIDADEENT, UNIDADESAIDA, CONTROLELOTE, ALIQPISENT, ALIQCOFINSENT) "
      "values ('000012', 'RESINA', 'KG', 'KG', 'S', 1.65, 7.6)",
      // The entry's CFOP, registered: showing the items tab checks it.
      "insert into CFOP (CFOP, DESCRICAO) values ('1102', 'COMPRA')",
      "insert into NFENTRCMAT (CODEMPRESA, CODFORNEC, NUMERONF, DT_EMISSAO, DT_ENTRADA, NUMORD, SERIE, MODELO, "
      "TOTALNF, CODOPER, NOP) values ('01', '000010', '000000123', '2026-03-10', '2026-03-10', '000000000555', '1', "
      "'55', 50, '001', '1102/    ')",
    };
    for (const char* s : linhas) executar(QString::fromUtf8(s));
  }
  void TearDown() override
  {
    // The company is a global that outlives the fixture, so it is emptied before the next test.
    EmpresaAtual.clear();
    TesteCadastro::TearDown();
  }

  // Rows counted from 1, as the lot window counts its data rows.
  static void digitaCelula(QTableWidget* g, int linha, int coluna, const QString& texto)
  {
    // Only the row is shifted: row 1 here is row 0 of the widget, while columns pass through
    // unchanged.
    teste::digitaCelula(g, linha - 1, coluna, texto);
  }
  static QString texto(QTableWidget* g, int linha, int coluna)
  {
    // QTableWidget returns null for a cell that never received an item; that reads as empty text
    // here.
    const QTableWidgetItem* i = g->item(linha - 1, coluna);
    return i ? i->text() : QString();
  }

  // What the user does in the next lot window, and the button closing it.
  std::function<void(QDialog*)> naJanela;
  // Read at the moment a dialog opens, so it must be set before the click that opens it.
  QString fechaCom = QStringLiteral("BtSair");
  int abertas = 0;
};

// Expected state of one control, looked up by object name. The two flags are independent: a hidden
// control can still report itself enabled, as GridPesq does.
struct Estado {
  const char* nome;
  bool habilitado;
  bool visivel;
};

// One item goes through inclusion, consultation and alteration in a single test, because each
// opening starts from the state and the lots left by the one before it.
TEST_F(LotesNaEntrada, JanelaDeLotesPorModoDoItem)
{
  // The handler returns whatever naJanela and fechaCom hold at that moment, so one handler serves
  // all the openings.
  teste::TModaisReais modais([this](QDialog* d) {
    ++abertas;
    return teste::TModaisReais::TAcao{naJanela, fechaCom};
  });
  abreEntrada();
  consultaNosItens(QStringLiteral("000000123"), QStringLiteral("000010"));
  ASSERT_EQ(e()->estado().OpcaoItens, "I");
  ASSERT_TRUE(e()->botao("BtLotes")->isVisible());
  EXPECT_FALSE(e()->botao("BtLotes")->isEnabled()) << "sem material não há lotes";
  e()->edit("CodMat")->setFocus();
  processa();
  // The typed "12" is completed to the registered code "000012" on Return, and having a material
  // is what enables the lots button.
  QTest::keyClicks(e()->edit("CodMat"), QStringLiteral("12"));
  tecla(Qt::Key_Return);
  processa();
  ASSERT_EQ(e()->edit("CodMat")->text(), "000012");
  ASSERT_TRUE(e()->botao("BtLotes")->isEnabled());
  // This quantity is the total the lots must reach: 3 for L-A plus 2 for L-B.
  e()->numero("Quantidade")->setValue(5);

  // Each opening: the mode the item's option gives, the texts, the enabled
  // and visible controls, and what the user then types.
  struct Abertura {
    const char* passo;
    std::function<void()> chega; // the user's way to the lot window's button
    const char* modo;
    QString lancar, lancado;
    QStringList lotes; // rows shown on opening
    QList<Estado> controles;
    std::function<void(QDialog*)> digita;
    const char* fecha;
  };
  const QList<Estado> editando = {{"GridLotes", true, true}, {"CkDtValidade", true, true}, {"BtLimpar", true, true},
                                  {"BtOk", true, true},      {"BtSair", true, true},       {"GridPesq", true, false}};
  // BtSair is the only control listed here that is both visible and enabled.
  const QList<Estado> mostrando = {{"GridLotes", false, true}, {"CkDtValidade", false, true},
                                   {"BtLimpar", false, true},  {"BtOk", false, true},
                                   {"BtSair", true, true},     {"GridPesq", true, false}};
  const auto lancaDoisLotes = [this](QDialog* d) {
    auto* g = d->findChild<QTableWidget*>("GridLotes");
    digitaCelula(g, 1, 1, "L-A");
    // Naming a lot fills in its row: quantity 1,00 in column 3 and 0,00 in column 2.
    EXPECT_EQ(texto(g, 1, 3), "1,00");
    EXPECT_EQ(texto(g, 1, 2), "0,00");
    digitaCelula(g, 1, 3, "3");
    // Manufacture is 01/02/2026, so a validity of 01/01/2026 is refused and its cell emptied;
    // 01/02/2027 is then accepted.
    digitaCelula(g, 1, 4, "01022026");
    digitaCelula(g, 1, 5, "01012026");
    EXPECT_EQ(ultimaMensagem(), QString::fromUtf8("A data de validade não pode ser menor que a data de fabricação!"));
    EXPECT_EQ(texto(g, 1, 5), "");
    digitaCelula(g, 1, 5, "01022027");
    // With 3 of 5 launched, 2 are still missing, so the grid gains a second row.
    EXPECT_EQ(d->findChild<QLabel*>("LbLancado")->text(), "3,00");
    ASSERT_EQ(g->rowCount(), 2) << "falta lançar: nova linha";
    // Trailing spaces don't make a lot different: "L-A  " counts as a repeat of L-A and is
    // cleared.
    digitaCelula(g, 2, 1, "L-A  ");
    EXPECT_EQ(ultimaMensagem(), QString::fromUtf8("Nº do Lote já existe na lista!"));
    EXPECT_EQ(texto(g, 2, 1), "");
    digitaCelula(g, 2, 1, "L-B");
    digitaCelula(g, 2, 3, "0");
    EXPECT_EQ(ultimaMensagem(), QString::fromUtf8("A quantidade não pode ser menor que zero!"));
    digitaCelula(g, 2, 3, "2");
    // With the box checked, column 5 takes a number of days instead of a date: 15/03/2026 plus 30
    // days gives 14/04/2026.
    d->findChild<QCheckBox*>("CkDtValidade")->click();
    digitaCelula(g, 2, 4, "15032026");
    digitaCelula(g, 2, 5, "30");
    EXPECT_EQ(texto(g, 2, 5), "14/04/2026");
    EXPECT_EQ(d->findChild<QLabel*>("LbLancado")->text(), "5,00");
    EXPECT_EQ(QApplication::focusWidget(), d->findChild<QPushButton*>("BtOk")) << "total lançado: vai ao Ok";
  };
  const QList<Abertura> aberturas = {
    {"inclusão do item", [] {}, "  Inclusão", "5,00", "0,00", {}, editando, lancaDoisLotes, "BtOk"},
    {"consulta do item gravado",
     [this] {
       // Price and tax fields complete the item so that it can be saved; 5 units at 10 give 50,
       // the TOTALNF of the seeded note.
       e()->numero("PrecoNf")->setValue(10);
       e()->edit("TipoFisc")->setText("1");
       e()->edit("CST")->setText("000");
       // Discards the messages raised so far, including the refusals in the lot window, so the
       // check after saving sees only those of the save.
       novasMensagens();
       ASSERT_TRUE(teste::clica(e()->botao("BtOkItens")));
       processa();
       EXPECT_EQ(novasMensagens(), QStringList()) << "item gravado sem recusa";
       EXPECT_EQ(contagem("select count(*) from NFENTRIMAT where CODMAT = '000012'"), 1);
       // One row per lot, present once the item is saved.
       EXPECT_EQ(contagem("select count(*) from MVLOTESMAT"), 2);
       // Cancelling the inclusion leads to item consultation, the mode from which the next step
       // starts the alteration.
       ASSERT_TRUE(teste::clica(e()->botao("BtCancelarItens")));
       processa();
       ASSERT_EQ(e()->estado().OpcaoItens, "CItens");
     },
     "  Consulta", "5,00", "5,00", {"L-A", "L-B"}, mostrando, {}, "BtSair"},
    {"alteração do item",
     [this] {
       ASSERT_TRUE(teste::clica(e()->botao("BtAltItens")));
       processa();
       ASSERT_EQ(e()->estado().OpcaoItens, "A");
     },
     "  Alteração", "5,00", "5,00", {"L-A", "L-B"}, editando,
     [](QDialog* d) {
       // Delete takes the first lot out; "&Sair" then writes nothing.
       auto* g = d->findChild<QTableWidget*>("GridLotes");
       // This helper takes the widget's own row number, so 0 is the first lot, L-A.
       ASSERT_TRUE(teste::clicaCelula(g, 0, 1));
       QTest::keyClick(g, Qt::Key_Delete);
       EXPECT_EQ(g->rowCount(), 1);
       EXPECT_EQ(texto(g, 1, 1), "L-B");
       EXPECT_EQ(d->findChild<QLabel*>("LbLancado")->text(), "2,00");
     },
     "BtSair"},
  };
  for (const Abertura& a : aberturas) {
    SCOPED_TRACE(a.passo);
    a.chega();
    // A failed ASSERT inside a lambda leaves only that lambda, so the test has to stop itself
    // here.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(e()->botao("BtLotes")->isEnabled());
    const int antes = abertas;
    // Captures the loop's element by reference, so the dialog must open and close within this same
    // iteration.
    naJanela = [&](QDialog* d) {
      EXPECT_EQ(d->windowTitle(), QString::fromUtf8("Lançamento de Lotes"));
      EXPECT_EQ(d->findChild<QLabel*>("PainelTipo")->text(), "  Entrada de Lotes");
      EXPECT_EQ(d->findChild<QLabel*>("PainelModo")->text(), QString::fromUtf8(a.modo));
      EXPECT_EQ(d->findChild<QLabel*>("LbProduto")->text(), "000012 - RESINA");
      EXPECT_EQ(d->findChild<QLabel*>("LbLancar")->text(), a.lancar);
      EXPECT_EQ(d->findChild<QLabel*>("LbLancado")->text(), a.lancado);
      auto* g = d->findChild<QTableWidget*>("GridLotes");
      QStringList lotes;
      for (int r = 1; r <= g->rowCount(); ++r)
        if (!texto(g, r, 1).isEmpty()) lotes << texto(g, r, 1);
      EXPECT_EQ(lotes, a.lotes);
      // With no lots the grid still shows one blank row, which the loop above skips; hence a
      // minimum of 1.
      EXPECT_EQ(g->rowCount(), qMax(1, int(a.lotes.size())));
      for (const Estado& c : a.controles) {
        auto* w = d->findChild<QWidget*>(QString::fromLatin1(c.nome));
        ASSERT_NE(w, nullptr) << c.nome;
        EXPECT_EQ(w->isEnabled(), c.habilitado) << c.nome;
        EXPECT_EQ(w->isVisible(), c.visivel) << c.nome;
      }
      // Consultation types nothing, and calling an empty std::function would throw.
      if (a.digita) a.digita(d);
    };
    fechaCom = QString::fromLatin1(a.fecha);
    ASSERT_TRUE(teste::clica(e()->botao("BtLotes")));
    processa();
    // Exactly one dialog per click; without this check, a window that never opened would skip
    // every expectation in naJanela unnoticed.
    EXPECT_EQ(abertas, antes + 1);
  }
  // The lots typed on inclusion were saved with the item; the alteration's
  // "&Sair" changed none of them.
  EXPECT_EQ(teste::linhasLegiveis(conexao(), "select CODLOTE, TIPOMOV, DOCUMENTO, QUANTIDADE, CODFORNEC, DOCTOORIG"
                                             " from MVLOTESMAT order by CODLOTE"),
            (QStringList{"L-A|01|000000123|3.00|000010|000000123", "L-B|01|000000123|2.00|000010|000000123"}));
}

} // namespace

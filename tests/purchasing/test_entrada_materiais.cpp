// The purchase entry window's frame: the statements that position its
// datasets, the quantity decimals, the buttons by access level and tab, the
// Esc cases, the warnings of activation, a saved entry and item shown, the
// linked NF-e keys, and the entry search dialog.
#include "UApoioCadastros.h"
#include "core/controles/UCatalogoJanelas.h"
#include "purchasing/URegistroJanelasCompras.h"
#include "purchasing/entry/UComplementoNFEntMat.h"
#include "purchasing/entry/UImportaCTeEntMat.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UNumEdit.h"
#include "core/controles/UServicosJanelas.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UInjecaoFalhas.h"
#include "purchasing/entry/UFFiltroNfEntCMat.h"
#include "purchasing/entry/UConsultasEntMat.h"
#include "purchasing/entry/UFEntMat.h"
#include "purchasing/entry/UFPesqEntMat.h"
#include "core/mensagens/UMessageUtil.h"
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>
#include "UCliqueUsuario.h"
#include "ULinhasLegiveis.h"
#include "UModaisReais.h"
#include "purchasing/lotes/UFLancaLoteMat.h"
#include <QLabel>
#include <tuple>

namespace {

// Fixture for the purchase entry window. SetUp prepares a branch, settings, suppliers, operations
// and materials; a test adds its entries with nota(), opens the window with abreJanela() and then
// reaches it through e(). The two fixtures further down, for the search and for browsing items,
// derive from it, so a change to the rows seeded here reaches their tests too.
class EntradaMateriais : public TesteCadastro {
protected:
  // The base fixture is set up first, then the settings and rows every test here starts from. The
  // settings must be in the database before a window opens, because the window reads them when it
  // is activated; a test that changes one later has to open the window again to see its effect.
  void SetUp() override
  {
    TesteCadastro::SetUp();
    usuario = QStringLiteral("ADMIN");
    // The lambda reads the member at each call, not once here. BotoesPorNivelEFicha relies on it:
    // it assigns usuario between windows without registering the function again.
    TServicosJanelas::setUsuarioLogado([this] { return usuario; });
    TServicosJanelas::setFilialLogada([] { return QStringLiteral("01"); });
    // The starting rows are chosen to cause no activation warning: state SP has a rate, and both
    // formulas are filled. PARAFAT is emptied and given one row, so later updates without a where
    // clause change exactly that one. Operation 002 is inactive, REF7777 and ABCDEFG are
    // references that differ from the codes, and XY is a code shorter than six characters.
    // MASCARAQUANT is empty, which leaves the quantity decimals to PARAFAT.
    const char* linhas[] = {
      "update FILIAIS set ESTADO = 'SP' where CODEMPRESA = '01'",
      "update or insert into ESTADOS (ESTADO, ALIQICM) values ('SP', 18) matching (ESTADO)",
      "update PARAMAT set FORMULAPC = 'MF_PRECONF', MASCARAQUANT = ''",
      "delete from PARAFAT",
      "insert into PARAFAT (FORMULAPV, ATUALIZARPV, DECIMAISQTDEENT, DECIMAISVLRENT) values ('MF_PC', '0', 2, 4)",
      "insert into FORNECE (CODFORNEC, NOME, CODCLIENTE) values ('000010', 'BETA INSUMOS', '000077')",
      "insert into FORNECE (CODFORNEC, NOME) values ('000020', 'ALFA PAPEIS')",
      "insert into CDOPERC (CODOPER, DESCRICAO, ATIVO, TPOPERACAO, GERALIVROS, STNFNAODESTACA) "
      "values ('001', 'COMPRA MATERIAL', 'S', '9', '2', 'N')",
      "insert into CDOPERC (CODOPER, DESCRICAO, ATIVO, TPOPERACAO, GERALIVROS, STNFNAODESTACA) "
      "values ('002', 'OPERACAO ANTIGA', 'N', '9', '2', 'N')",
      "insert into MATERIAIS (CODMAT, DESCRICAO, UNIDADEENT, REFERENCIA, ALIQPISENT, ALIQCOFINSENT) values ('000012', "
      "'LIXA 120', 'FL', 'REF7777', 1.65, 7.6)",
      "insert into MATERIAIS (CODMAT, DESCRICAO, REFERENCIA, ALIQPISENT, ALIQCOFINSENT) values ('000013', 'LIXA 220', "
      "'ABCDEFG', 1.65, 7.6)",
      "insert into MATERIAIS (CODMAT, DESCRICAO) values ('XY', 'CODIGO CURTO')",
    };
    for (const char* s : linhas) executar(QString::fromUtf8(s));
  }

  void TearDown() override
  {
    // A search dialog that outlived its test is deleted before the base fixture is taken down. The
    // pointer is null when the dialog was never opened or is already destroyed, hence the test.
    if (FPesqEntMat) delete FPesqEntMat.data();
    TesteCadastro::TearDown();
  }

  // An entry of the branch: supplier, number, entry date, NUMORD and the rest.
  void nota(const char* fornec, const char* numero, const char* entrada, const char* numOrd,
            const QString& extras = {}, const QString& valores = {})
  {
    // %4 is used twice, so the issue and entry dates are equal. extras and valores extend the
    // column list and the value list: each must begin with a comma, and both must name the same
    // number of items in the same order, as in ", CODOPER" with ", '001'". All the arguments go
    // into one arg() call, so a percent sign inside a value is not taken for a place marker.
    executar(QStringLiteral("insert into NFENTRCMAT (CODEMPRESA, CODFORNEC, NUMERONF, DT_EMISSAO, DT_ENTRADA, NUMORD, "
                            "SERIE, MODELO, TOTALNF%1) values ('01', '%2', '%3', '%4', '%4', '%5', '1', '55', 150.5%6)")
               .arg(extras, QLatin1String(fornec), QLatin1String(numero), QLatin1String(entrada),
                    QLatin1String(numOrd), valores));
  }

  TFEntMat* abreJanela()
  {
    // The events are processed before returning, so the activation has run and the settings are
    // loaded. Its warnings are left uncollected: AvisosDaAtivacao reads them afterwards with
    // novasMensagens().
    auto* j = abre<TFEntMat>([] { return new TFEntMat(); });
    processa();
    mensagens->caixas(); // activation ran
    return j;
  }
  // Null once the window is destroyed, or when the window held is of another type. A test that may
  // have closed the window must check janela before it calls through this pointer.
  TFEntMat* e() const { return qobject_cast<TFEntMat*>(janela.data()); }
  // A key pressed in the window, on its focused control.
  void teclaNaJanela(int codigo)
  {
    // The window can still remember a focused control that has been hidden, for instance when a
    // grid takes the place of the fields. The key then goes to the window itself.
    QWidget* f = e()->focusWidget();
    teclaEm(f && f->isVisible() ? f : e(), codigo);
    processa();
  }
  // "&Consulta", the entry's key typed and left with Enter.
  void consultaEntrada(const char* numero, const char* fornec)
  {
    // The number is typed first and the supplier last, because the Enter on the supplier is what
    // loads the entry; the focus is set there explicitly so that the key lands on it. A failed
    // ASSERT leaves just this helper and the calling test goes on, so callers check the state they
    // need after it.
    ASSERT_TRUE(teste::clica(e()->botao("BtCons")));
    processa();
    QTest::keyClicks(e()->edit("NumeroNf"), QString::fromLatin1(numero));
    e()->edit("CodFornec")->setFocus();
    processa();
    QTest::keyClicks(e()->edit("CodFornec"), QString::fromLatin1(fornec));
    tecla(Qt::Key_Return);
    processa();
  }
  // The result follows the order of the list below, not that of the screen. Expected lists are
  // compared as whole lists, so they must name the buttons in this same order.
  QStringList botoesHabilitados() const
  {
    QStringList r;
    for (const char* n : {"BtInc", "BtCons", "BtPesq", "BtAlt", "BtExc", "BtLista", "BtOk", "BtCancelar",
                          "BtConfigurar", "BtIncItens", "BtAltItens", "BtExcItens", "BtExibirItens", "BtOkItens",
                          "BtCancelarItens"})
      if (e()->botao(QString::fromLatin1(n))->isEnabled()) r << QString::fromLatin1(n);
    return r;
  }

  QString usuario;
};

// ---- statements

TEST_F(EntradaMateriais, MaterialPorCodigoReferenciaESemPreenchimento)
{
  // The lookup is tried without a window, on the datasets alone. "12" is completed to "000012",
  // "REF7777" and "ABCDEFG" are found by reference and give the material's code, and "XY" is found
  // as it stands although it is short. The last value holds quotes and a comment mark: it must
  // simply find nothing, without breaking the statement.
  entmat::TConsultasEntMat c(conexao());
  struct Caso {
    const char* digitado;
    bool acha;
    const char* codMat;
  } casos[] = {{"12", true, "000012"},      {"000012", true, "000012"}, {"ABCDEFG", true, "000013"},
               {"REF7777", true, "000012"}, {"XY", true, "XY"},         {"99", false, ""},
               {"X'Y\"--", false, ""}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.digitado);
    EXPECT_EQ(c.FMontaSqlMat(QString::fromUtf8(caso.digitado)), caso.acha);
    // The dataset is read just for the cases that must find a row; after a failed lookup it has no
    // row to compare.
    if (caso.acha) EXPECT_EQ(c.QMateriais.FieldByName("CODMAT").AsString(), QLatin1String(caso.codMat));
  }
}

TEST_F(EntradaMateriais, NotaPorChaveOuPeloNumOrd)
{
  nota("000010", "000000123", "2026-03-10", "000000000555");
  entmat::TConsultasEntMat c(conexao());
  // Short codes are accepted: branch "1", supplier "10" and number "123" find the row stored as
  // "01", "000010" and "000000123".
  EXPECT_TRUE(c.FMontaSqlNfEntrC("1", "10", "123"));
  // The number was changed since: without NUMORD nothing, with it the entry.
  EXPECT_FALSE(c.FMontaSqlNfEntrC("01", "000010", "999"));
  // NUMORD "555" is completed to "000000000555" and finds the entry although the number 999 does
  // not match. The next line proves that the row found is the stored 000000123.
  EXPECT_TRUE(c.FMontaSqlNfEntrC("01", "000010", "999", "555"));
  EXPECT_EQ(c.NfEntrC.FieldByName("NUMERONF").AsString(), "000000123");
  // A typed quote is a value like any other.
  EXPECT_FALSE(c.FMontaSqlNfEntrC("01", "000010", "999", "5' or '1'='1"));
  EXPECT_FALSE(c.FMontaSqlMoviPag2("01", "NF", "X", "000010", "1' or 1=1 or '1"));
  EXPECT_FALSE(c.FMontaSqlDocuPag("01", "NF", "X", "000010", "1\" or 1=1 or \"1"));
  // Branch 01 has an entry, so this text would list it if the quote ended the value and the rest
  // were read as a condition. The following line, with the plain code, shows that the entry can be
  // listed.
  EXPECT_FALSE(c.FAbreNotasFilial("0' or '1'='1"));
  EXPECT_TRUE(c.FAbreNotasFilial("01"));
  // The supplier's name comes with the branch's entries, although NFENTRCMAT was given just the
  // supplier code.
  EXPECT_EQ(c.NfEntrC.FieldByName("NOME").AsString(), "BETA INSUMOS");
}

TEST_F(EntradaMateriais, PagarPeloNumOrdOuPelaChave)
{
  // A single open bill, which can be reached in two ways: by NUMORD with document and supplier
  // left empty, or by branch, document and supplier with NUMORD empty. In the second way the
  // document type is also left empty and the short codes "1" and "10" are accepted.
  executar("insert into DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, DT_VENCIMENTO, NUMORD, SITUACAO) "
           "values ('01', 'NF', '000000123-A', '000010', '2026-04-10', '000000000555', '1')");
  entmat::TConsultasEntMat c(conexao());
  EXPECT_TRUE(c.FMontaSqlDocuPag("01", "NF", "", "", "000000000555"));
  EXPECT_FALSE(c.FMontaSqlDocuPag("01", "NF", "", "", "000000000556"));
  EXPECT_TRUE(c.FMontaSqlDocuPag("1", "", "000000123-A", "10", ""));
  // The same key finds nothing among the payment movements, since the bill was written in DOCUPAG
  // and no payment was recorded.
  EXPECT_FALSE(c.FMontaSqlMoviPag2("01", "NF", "000000123-A", "000010", "000000000555"));
}

TEST_F(EntradaMateriais, DecimaisDaQuantidade)
{
  // The mask wins over the PARAFAT number: "#0.000" gives 3 although PARAFAT says 2, and
  // "#,##0.00000" gives 5 although it says 0. An empty mask falls back to PARAFAT, here 4. A mask
  // without a point, "000", still counts as a mask and gives 3, not the 2 of PARAFAT.
  struct Caso {
    const char* mascara;
    int parafat, esperado;
  } casos[] = {{"#0.000", 2, 3}, {"", 4, 4}, {"#0.0", 5, 1}, {"000", 2, 3}, {"#,##0.00000", 0, 5}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.mascara);
    EXPECT_EQ(entmat::FDecimaisQuantidade(QLatin1String(c.mascara), c.parafat), c.esperado);
  }
  // The mask is changed before the window opens, as the decimals are fixed from the settings at
  // activation. The quantity then takes 3 from the mask in place of DECIMAISQTDEENT, while the
  // price keeps the 4 of DECIMAISVLRENT.
  executar("update PARAMAT set MASCARAQUANT = '#0.000'");
  abreJanela();
  EXPECT_EQ(e()->numero("Quantidade")->Decimals(), 3);
  EXPECT_EQ(e()->numero("PrecoNf")->Decimals(), 4);
}

// ---- activation

TEST_F(EntradaMateriais, AvisosDaAtivacao)
{
  // With the rows of SetUp the activation says nothing, which is the base line for the rest: each
  // step below spoils one setting and expects exactly one box.
  abreJanela();
  EXPECT_TRUE(novasMensagens().isEmpty());
  EXPECT_EQ(e()->estado().AliqIcmEstado, 18);
  // The window opened again: its activation reads the settings anew.
  const auto reabre = [this] {
    // The old window is destroyed and its events processed before the next is opened, so that
    // abreJanela() gets a new window and not the one already activated.
    delete janela.data();
    processa();
    abreJanela();
  };
  // Blanks alone count as an empty formula.
  executar("update PARAMAT set FORMULAPC = '  '");
  reabre();
  QStringList m = novasMensagens();
  ASSERT_EQ(m.size(), 1);
  EXPECT_TRUE(m[0].startsWith(QString::fromUtf8("Atenção: a fórmula do preço de custo esta vazia!")));
  // The cost formula is filled again, so that the sales formula is the one thing missing in the
  // loop and the count of one box stays meaningful.
  executar("update PARAMAT set FORMULAPC = 'X'");
  // The warning about the sales formula depends on ATUALIZARPV. The expected text is taken from
  // FAvisoFormulaPV itself, so what is checked is that the window passes on the stored value, not
  // the wording.
  for (const char* atualizar : {"0", "1", "2"}) {
    executar(QStringLiteral("update PARAFAT set FORMULAPV = '', ATUALIZARPV = '%1'").arg(QLatin1String(atualizar)));
    reabre();
    m = novasMensagens();
    ASSERT_EQ(m.size(), 1) << atualizar;
    EXPECT_EQ(m[0], entmat::FAvisoFormulaPV(QLatin1String(atualizar)));
  }
  executar("update PARAFAT set FORMULAPV = 'Y'");
  // No row for state ZZ was added to ESTADOS, so the branch's rate cannot be read. The sales
  // formula was filled just before, which leaves this as the single warning.
  executar("update FILIAIS set ESTADO = 'ZZ'");
  reabre();
  m = novasMensagens();
  ASSERT_EQ(m.size(), 1);
  EXPECT_TRUE(m[0].startsWith(QString::fromUtf8("Atenção: Não achou o estado da filial.")));
  // A warning of the activation does not keep the window from opening.
  EXPECT_TRUE(e() && e()->isVisible());
  // The window and its messages are cleared away, so that the boxes counted below come from the
  // windows inside the area alone.
  delete janela.data();
  processa();
  novasMensagens();
  // In the main window's area, wrapped or not in the frame that scrolls a
  // window larger than the area: once when opened, and again each time the
  // user comes back to it from another window.
  for (const bool envolvida : {false, true}) {
    SCOPED_TRACE(envolvida);
    // The previous part, and each turn of this loop, leaves the branch in state ZZ, so the valid
    // state is put back before the window is opened.
    executar("update FILIAIS set ESTADO = 'SP'");
    QMainWindow principal;
    auto* area = new QMdiArea(&principal);
    principal.setCentralWidget(area);
    principal.resize(1000, 700);
    principal.show();
    processa();
    // A second window is needed in the area, so that the user has somewhere to go and come back
    // from.
    auto* outra = area->addSubWindow(new QWidget);
    outra->show();
    auto* entrada = new TFEntMat();
    QWidget* conteudo = entrada;
    if (envolvida) {
      auto* rolagem = new QScrollArea;
      rolagem->setWidget(entrada);
      conteudo = rolagem;
    }
    QMdiSubWindow* sub = area->addSubWindow(conteudo);
    sub->show();
    area->setActiveSubWindow(sub);
    processa();
    // Showing the window and making it the active one must not bring any box while the settings
    // are good.
    EXPECT_TRUE(novasMensagens().isEmpty());
    EXPECT_EQ(entrada->estado().AliqIcmEstado, 18);
    // The branch's state gone meanwhile: the box, and the rate read before kept.
    executar("update FILIAIS set ESTADO = 'ZZ'");
    area->setActiveSubWindow(outra);
    processa();
    // Leaving the window checks nothing: the missing state is reported on the return, not on the
    // way out.
    EXPECT_TRUE(novasMensagens().isEmpty());
    area->setActiveSubWindow(sub);
    processa();
    m = novasMensagens();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].startsWith(QString::fromUtf8("Atenção: Não achou o estado da filial.")));
    // A failed reading does not reset the rate to zero; the 18 read at the opening stays in use.
    EXPECT_EQ(entrada->estado().AliqIcmEstado, 18);
    // In inclusion, without instalments, the return gives the focus to the term.
    ASSERT_TRUE(teste::clica(entrada->botao("BtInc")));
    processa();
    QWidget* prazo = entrada->campo("CodPrazo");
    ASSERT_TRUE(prazo->isEnabled());
    // The focus must be elsewhere beforehand; otherwise the check after the return would pass
    // without the window having moved it.
    ASSERT_NE(QApplication::focusWidget(), prazo);
    area->setActiveSubWindow(outra);
    processa();
    area->setActiveSubWindow(sub);
    processa();
    // The state is still ZZ, so the return brings its box once more, and the focus must reach the
    // term in spite of the box shown in between.
    EXPECT_EQ(novasMensagens().size(), 1);
    EXPECT_EQ(QApplication::focusWidget(), prazo);
    // Deleting the subwindow deletes its content too, whether that is the window itself or the
    // scrolling frame around it. The next turn then starts with no entry window in existence.
    delete sub;
    processa();
  }
}

// ---- lifecycle

// The window as its user meets it from opening to closing, setting by
// setting: opened from the window catalogue (once: asked again, the same
// window), its frame, an entry consulted, then "&Sair" with the fiscal-books
// warning of the stored entry (it does not stop the close). The lot settings
// are read anew by each window: the next one does not inherit the last's.
TEST_F(EntradaMateriais, CicloDaJanelaPeloUsuario)
{
  // Three kinds of operation are compared by GERALIVROS: 003 has '0' and 004 has '1', and both
  // keep books, while 001 from SetUp has '2' and keeps none.
  executar("insert into CDOPERC (CODOPER, DESCRICAO, ATIVO, TPOPERACAO, GERALIVROS, STNFNAODESTACA) "
           "values ('003', 'COMPRA COM LIVROS', 'S', '9', '0', 'N')");
  executar("insert into CDOPERC (CODOPER, DESCRICAO, ATIVO, TPOPERACAO, GERALIVROS, STNFNAODESTACA) "
           "values ('004', 'COMPRA COM LIVROS 1', 'S', '9', '1', 'N')");
  // Total 150.5 of each entry; the books' base of the stored row varies.
  nota("000010", "000000123", "2026-03-10", "000000000555", ", CODOPER, BASEICM", ", '003', 0");
  nota("000010", "000000124", "2026-03-10", "000000000556", ", CODOPER, BASEICM", ", '003', 150.5");
  // Here the books add up through three columns: 100.5 of base, 30 exempt and 20 of others make
  // the total of 150.5, so closing must not warn. Entry 123 has a base of 0 against the same total
  // and does warn, and entry 124 covers the total with the base alone.
  nota("000010", "000000125", "2026-03-10", "000000000557", ", CODOPER, BASEICM, ISENTOICM, OUTRASICM",
       ", '004', 100.5, 30, 20");
  // The base is 0 as in entry 123, but operation 001 keeps no books, so there is nothing to
  // compare and no warning.
  nota("000010", "000000126", "2026-03-10", "000000000558", ", CODOPER, BASEICM", ", '001', 0");
  const QString incoerente = QString::fromUtf8(
    "Os dados gravados do livro fiscal de entrada desta nota não estão coerentes!\rProvavelmente você não os "
    "confirmou na ficha de livros fiscais com o botão\r\"Confirma\".");
  // One opening and closing of the window under one pair of settings. The order of the cases
  // matters: lots go on, off and on again, so a value kept from the previous window would show.
  struct Caso {
    const char* descricao;
    const char* parafat; // CONTROLELOTE, TIPOCONTROLESUBST
    const char* numero;  // the entry consulted ("": none)
    bool lotes, totaisSubst;
    QStringList aoFechar;
  } casos[] = {
    {"lotes e ST; livros sem base gravada", "'S', '1'", "123", true, true, {incoerente}},
    {"sem lotes nem ST; livros coerentes", "'N', '0'", "124", false, false, {}},
    {"lotes de novo; livros coerentes pela isenção e outras", "'S', '0'", "125", true, false, {}},
    {"operação sem livros", "'N', '1'", "126", false, true, {}},
    {"nada consultado", "'S', '1'", "", true, true, {}},
  };
  // The purchasing windows registered for this test only.
  struct TRegistro {
    // The catalogue is emptied before registering, so that nothing registered earlier can answer
    // for the names. The destructor undoes the registrations and the factories, and as it runs on
    // leaving the scope it does so even when an ASSERT ends the test early.
    TRegistro()
    {
      TCatalogoJanelas::PLimpa();
      PRegistraJanelasCompras();
    }
    ~TRegistro()
    {
      entmat::PRegistraJanelaImportaCTe({});
      entmat::PRegistraDialogoChavesNFe({});
      entmat::setFabricaComplementoNF({});
      TCatalogoJanelas::PLimpa();
    }
  } registro;
  // Asks the catalogue for the window by name, as a menu would. The cast is unchecked and relies
  // on the registration above giving a TFEntMat under that name.
  const auto pelaLista = [] { return static_cast<TFEntMat*>(TCatalogoJanelas::criar(QStringLiteral("FEntMat"), nullptr)); };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.descricao);
    // The two parts of the pair already carry their SQL quotes, as in 'S' and '1', so they are
    // placed in the statement as they are.
    executar(QStringLiteral("update PARAFAT set CONTROLELOTE = %1, TIPOCONTROLESUBST = %2")
               .arg(QString::fromLatin1(c.parafat).section(',', 0, 0).trimmed(),
                    QString::fromLatin1(c.parafat).section(',', 1, 1).trimmed()));
    TFEntMat* j = abre<TFEntMat>(pelaLista);
    processa();
    EXPECT_TRUE(novasMensagens().isEmpty());
    ASSERT_EQ(FEntMat.data(), j);
    // A second request gives back the window already open instead of creating another.
    EXPECT_EQ(pelaLista(), j);
    // The frame.
    EXPECT_EQ(j->windowTitle(), QString::fromUtf8("Entrada de Notas Diversas"));
    QTabWidget* paginas = j->PageEntMat();
    ASSERT_EQ(paginas->count(), 3);
    EXPECT_EQ(paginas->tabText(0), QString::fromUtf8("Cabeçalho"));
    EXPECT_EQ(paginas->tabText(1), "Itens");
    EXPECT_EQ(paginas->tabText(2), "Livros Fiscais");
    EXPECT_EQ(paginas->currentWidget(), j->Cabecalho());
    EXPECT_TRUE(paginas->isTabVisible(1));
    EXPECT_TRUE(j->findChild<QWidget*>("Configuracoes")->isHidden());
    EXPECT_TRUE(j->GridNfEntrC()->isHidden());
    EXPECT_TRUE(j->botao("BtVoltar")->isHidden());
    // isHidden() tells whether the field itself was hidden. isVisible() would be false also for
    // fields merely lying on a tab that is not current, and so would prove nothing here.
    for (const char* n : {"lblCstPisCab", "CstPisCab", "lblAliqPisCab", "AliqPisCab", "lblCstCofinsCab", "CstCofinsCab",
                          "lblAliqCofinsCab", "AliqCofinsCab", "lblCSTIcms", "CSTIcms", "lblBasePis", "lblBaseCofins",
                          "BasePisCab", "BaseCofinsCab", "ValorPisCab", "ValorCofinsCab", "lblAliqICMSST", "AliqICMSST",
                          "LAliqIntFrete", "DifAliqFrete", "LBaseFreteInt", "BaseIcmConhecInt"})
      EXPECT_TRUE(j->campo(QString::fromLatin1(n))->isHidden()) << n;
    EXPECT_EQ(!j->botao("BtLotes")->isHidden(), c.lotes);
    for (const char* n : {"LbDifSubst", "TotalSubstItens", "LbMenosSubst", "TotalSubstCalculado", "LbIgualSubs", "DifSubst"})
      EXPECT_EQ(!j->campo(QString::fromLatin1(n))->isHidden(), c.totaisSubst) << n;
    EXPECT_EQ(j->estado().TipoDoctoNota, "NF");
    EXPECT_TRUE(j->estado().Opcao.isEmpty());
    EXPECT_TRUE(j->estado().OpcaoItens.isEmpty());
    // An entry consulted, then "&Sair".
    if (*c.numero) {
      consultaEntrada(c.numero, "000010");
      // The helper's own ASSERT does not end this test, so the consultation is confirmed here
      // before the closing is judged.
      ASSERT_EQ(e()->estado().Opcao, "C");
      ASSERT_TRUE(e()->estado().NotaCarregada);
      // Whatever the consultation said is dropped, so that the list compared after "&Sair" holds
      // the closing's messages alone.
      novasMensagens();
    }
    ASSERT_TRUE(teste::clica(j->botao("BtSair")));
    processa();
    EXPECT_EQ(novasMensagens(), c.aoFechar);
    // Closing destroys the window, it does not just hide it: both the fixture's pointer and the
    // program's own have become null.
    EXPECT_TRUE(janela.isNull());
    EXPECT_TRUE(FEntMat.isNull());
    // Reached with a window when the expectations above failed. It is removed so that the next
    // case does not get this same window back from the catalogue.
    if (janela) delete janela.data();
    processa();
  }
}

// ---- buttons by access level and tab

TEST_F(EntradaMateriais, BotoesPorNivelEFicha)
{
  // Level 3 may exclude, level 2 may include and alter, level 1 may consult, search and list, and
  // level 0 may do nothing. BtConfigurar needs level 3 and the user ADMIN or MESTRE, in capitals:
  // "admin" does not get it. On the items tab the item buttons follow the same levels, and
  // BtConfigurar is not compared.
  struct Caso {
    const char* nivel;
    const char* usuario;
    bool itens;
    QStringList esperados;
  } casos[] = {
    {"3", "ADMIN", false, {"BtInc", "BtCons", "BtPesq", "BtAlt", "BtExc", "BtLista", "BtConfigurar"}},
    {"3", "MESTRE", false, {"BtInc", "BtCons", "BtPesq", "BtAlt", "BtExc", "BtLista", "BtConfigurar"}},
    {"3", "admin", false, {"BtInc", "BtCons", "BtPesq", "BtAlt", "BtExc", "BtLista"}},
    {"3", "JOAO", false, {"BtInc", "BtCons", "BtPesq", "BtAlt", "BtExc", "BtLista"}},
    {"2", "ADMIN", false, {"BtInc", "BtCons", "BtPesq", "BtAlt", "BtLista"}},
    {"1", "ADMIN", false, {"BtCons", "BtPesq", "BtLista"}},
    {"0", "ADMIN", false, {}},
    {"3", "JOAO", true, {"BtCons", "BtPesq", "BtIncItens", "BtAltItens", "BtExcItens", "BtExibirItens"}},
    {"2", "JOAO", true, {"BtCons", "BtPesq", "BtIncItens", "BtAltItens", "BtExibirItens"}},
    {"1", "JOAO", true, {"BtCons", "BtPesq", "BtExibirItens"}},
  };
  nota("000010", "000000123", "2026-03-10", "000000000555");
  for (const auto& c : casos) {
    SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(QLatin1String(c.nivel), QLatin1String(c.usuario)).arg(c.itens).toStdString());
    // Level and user are set before the window opens, because the header's buttons are decided
    // during the activation.
    nivel = QLatin1String(c.nivel);
    usuario = QLatin1String(c.usuario);
    abreJanela();
    if (c.itens) {
      // An entry number must be on screen, or the change of tab is refused and the window goes
      // back to the header. PHabilitaOpcao then works out the buttons for the tab that has become
      // current.
      e()->edit("NumeroNf")->setText("123");
      e()->PageEntMat()->setCurrentWidget(e()->FichaItens());
      e()->PHabilitaOpcao();
    }
    QStringList obtidos = botoesHabilitados();
    if (c.itens) // the header buttons of the level were set by the activation
      obtidos.removeIf([](const QString& b) { return !b.endsWith("Itens") && b != "BtCons" && b != "BtPesq"; });
    EXPECT_EQ(obtidos, c.esperados);
    delete janela.data();
    processa();
  }
}

TEST_F(EntradaMateriais, ConsultaNivelUmNaoAltera)
{
  nota("000010", "000000123", "2026-03-10", "000000000555");
  nivel = QStringLiteral("1");
  abreJanela();
  // Takes the way of the search grid: the branch's entries are listed, shown in the grid and then
  // left for the consultation. Coming back must work out the permissions again, and must not hand
  // alteration or exclusion to level 1.
  e()->consultas().FAbreNotasFilial("01");
  e()->PMostraNotasPesquisadas();
  e()->PVoltaCons();
  EXPECT_EQ(e()->estado().Opcao, "C");
  EXPECT_FALSE(e()->botao("BtAlt")->isEnabled());
  EXPECT_FALSE(e()->botao("BtExc")->isEnabled());
  EXPECT_FALSE(e()->botao("BtConfigurar")->isEnabled());
}

TEST_F(EntradaMateriais, SemNotasAvisaEVoltaAoOcio)
{
  // No entry was inserted, so each of the three options finds the branch empty. The option must
  // not stay half started: Opcao is empty again and the inclusion is available.
  abreJanela();
  for (const char* b : {"BtCons", "BtAlt", "BtExc"}) {
    SCOPED_TRACE(b);
    e()->botao(QLatin1String(b))->click();
    EXPECT_EQ(ultimaMensagem(), QString::fromUtf8("Não existem notas de entradas cadastradas para a empresa \"01\"!"));
    EXPECT_TRUE(e()->estado().Opcao.isEmpty());
    EXPECT_TRUE(e()->botao("BtInc")->isEnabled());
  }
}

TEST_F(EntradaMateriais, OpcoesDoCabecalho)
{
  nota("000010", "000000123", "2026-03-10", "000000000555");
  abreJanela();
  e()->botao("BtInc")->click();
  EXPECT_EQ(e()->estado().Opcao, "I");
  EXPECT_EQ(e()->textoStatus(), QString::fromUtf8("Inclusão"));
  EXPECT_TRUE(e()->campo("CodOper")->isEnabled());
  EXPECT_TRUE(e()->botao("BtCancelar")->isEnabled());
  EXPECT_FALSE(e()->botao("BtInc")->isEnabled());
  e()->botao("BtCancelar")->click();
  EXPECT_TRUE(e()->estado().Opcao.isEmpty());
  // Alteration without an entry on screen: the key is typed.
  e()->botao("BtAlt")->click();
  EXPECT_EQ(e()->estado().Opcao, "A");
  // The apportionment option is set along with the header's.
  EXPECT_EQ(e()->estado().OpcaoRateio, "A");
  EXPECT_TRUE(e()->campo("NumeroNf")->isEnabled());
  EXPECT_TRUE(e()->campo("CodFornec")->isEnabled());
  EXPECT_FALSE(e()->campo("CodOper")->isEnabled());
  e()->botao("BtCancelar")->click();
  // An entry is loaded by the click alone, before any key is typed, since the branch has one.
  // Consultation confirms nothing, so "&Ok" stays off, and so does the listing.
  e()->botao("BtCons")->click();
  EXPECT_EQ(e()->estado().Opcao, "C");
  EXPECT_EQ(e()->textoStatus(), "Consulta");
  EXPECT_TRUE(e()->estado().NotaCarregada);
  EXPECT_FALSE(e()->botao("BtOk")->isEnabled());
  EXPECT_FALSE(e()->botao("BtLista")->isEnabled());
}

// "&Ok" of the header, "&Finaliza NF" of the items and the fields the user
// may type in, mode by mode as the user reaches each: Ok in inclusion and
// alteration only; Finaliza NF on the items tab of a saved entry, and not
// while a header option is running; "F12" once operation, supplier and
// number are typed; the entry date not in alteration, nor the entry's key;
// the discount and freight-bill fields of an altered entry that has them;
// the entry's fields give way to the grid of the entries searched.
TEST_F(EntradaMateriais, OkEFinalizaPorModo)
{
  // The extra columns make optional fields of the alteration available: a discount of 5 for
  // chkDescontoAbateICMS, and a freight bill of 10 under CIFFOB 'F' for CifFob and VencFreteConh.
  nota("000010", "000000123", "2026-03-10", "000000000555", ", CODOPER, DESCVLRNF, FRETECONHEC, CIFFOB",
       ", '001', 5, 10, 'F'");
  abreJanela();
  const auto itens = [this] {
    e()->PageEntMat()->setCurrentWidget(e()->FichaItens());
    processa();
  };
  const auto cabecalho = [this] {
    e()->PageEntMat()->setCurrentWidget(e()->Cabecalho());
    processa();
  };
  // Types the key of the saved entry and loads it with the Enter on the supplier. It works in
  // whichever option is running, and serves both the alteration and the consultation below.
  const auto digitaChave = [this] {
    QTest::keyClicks(e()->edit("NumeroNf"), "000000123");
    QTest::keyClicks(e()->edit("CodFornec"), "000010");
    e()->edit("CodFornec")->setFocus();
    processa();
    tecla(Qt::Key_Return);
    processa();
  };
  // The fields watched, header then item; each step lists those enabled.
  const char* const observados[] = {"CodOper", "CodFornec", "NumeroNf", "CodPrazo", "Dt_Emissao", "Dt_Entrada",
                                    "TotalNf", "ContaCxa", "BtParcelas", "chkDescontoAbateICMS", "CifFob",
                                    "VencFreteConh", "cmbTomadorServico", "ChavedeAcesso", "BtAlterarChaveAcesso",
                                    "CodMat", "Quantidade", "CFOP"};
  const QStringList nenhum;
  // The two lists for a new entry differ just in BtParcelas, which needs the operation, the
  // supplier and the number.
  const QStringList novaNota = {"CodOper", "CodFornec", "NumeroNf", "CodPrazo", "Dt_Emissao",
                                "Dt_Entrada", "TotalNf", "ContaCxa", "ChavedeAcesso"};
  const QStringList novaNotaComChave = {"CodOper", "CodFornec", "NumeroNf", "CodPrazo", "Dt_Emissao", "Dt_Entrada",
                                        "TotalNf", "ContaCxa", "BtParcelas", "ChavedeAcesso"};
  const QStringList chave = {"CodFornec", "NumeroNf"};
  // Lacks the operation, the supplier, the number and the entry date: they are fixed once the
  // entry is saved.
  const QStringList alterada = {"CodPrazo", "Dt_Emissao", "TotalNf", "BtParcelas", "chkDescontoAbateICMS",
                                "CifFob", "VencFreteConh"};
  const auto pesquisa = [this] {
    // This function takes the place of the dialog's own modal loop: it shows the dialog, presses
    // its "&Ok" and returns. The result is Rejected although Ok was pressed, and the grid still
    // appears, so the window does not depend on the result.
    TExecutorModal::setExecutor([](QDialog* d) {
      d->show();
      processa();
      teste::clica(d, QStringLiteral("BtOk"));
      processa();
      return int(QDialog::Rejected);
    });
    teste::clica(e()->botao("BtPesq"));
    processa();
    mostra(e()); // the dialog closed, the window active again
  };
  // Shown unless hidden: the entry's fields of both tabs.
  const char* const mostraveis[] = {"CodOper", "NumeroNf", "CodFornec", "TotalNf", "CifFob",
                                    "ChavedeAcesso", "cmbTomadorServico", "CodMat", "Quantidade"};
  // One step of a single session: each starts from the state the one before left, so steps cannot
  // be moved or dropped on their own. mostrados is false just for the step in which the grid takes
  // the place of the fields.
  struct Passo {
    const char* descricao;
    std::function<void()> acao;
    bool ok, cancelar, finaliza;
    QStringList habilitados;
    bool mostrados = true;
  } passos[] = {
    {"ocioso", [] {}, false, false, false, nenhum},
    // "F12" comes with the header and then follows the key fields.
    {"inclusão", [&] { teste::clica(e()->botao("BtInc")); }, true, true, false, novaNotaComChave},
    {"inclusão, operação e fornecedor digitados",
     [&] {
       // The number is still empty after these two fields, so BtParcelas goes off. The next step
       // types "555", which completes the three and brings it back.
       QTest::keyClicks(e()->edit("CodOper"), "001");
       QTest::keyClicks(e()->edit("CodFornec"), "000010");
       processa();
     },
     true, true, false, novaNota},
    // The header's buttons stay under the tabs; the items wait for the header.
    {"inclusão, ficha de itens com o cabeçalho por gravar",
     [&] {
       QTest::keyClicks(e()->edit("NumeroNf"), "555");
       itens();
     },
     true, true, false, novaNotaComChave},
    {"inclusão, de volta ao cabeçalho", [&] { cabecalho(); }, true, true, false, novaNotaComChave},
    {"cancelada", [&] { teste::clica(e()->botao("BtCancelar")); }, false, false, false, nenhum},
    {"alteração, esperando a chave", [&] { teste::clica(e()->botao("BtAlt")); }, true, true, false, chave},
    {"alteração da entrada digitada", [&] { digitaChave(); }, true, true, false, alterada},
    {"alteração, ficha de itens", [&] { itens(); }, true, true, false, alterada},
    {"alteração, de volta ao cabeçalho", [&] { cabecalho(); }, true, true, false, alterada},
    {"Esc", [&] { tecla(Qt::Key_Escape); }, false, false, false, nenhum},
    {"consulta", [&] { teste::clica(e()->botao("BtCons")); }, false, true, false, chave},
    {"consulta da entrada digitada", [&] { digitaChave(); }, false, true, false, nenhum},
    // Without items the tab starts the first one; the item CFOP waits, as
    // the operation keeps no fiscal books.
    {"consulta, ficha de itens sem itens", [&] { itens(); }, false, true, true, {"ChavedeAcesso", "CodMat", "Quantidade"}},
    {"Esc: o item deixado, a consulta dos itens", [&] { tecla(Qt::Key_Escape); }, false, false, true, nenhum},
    {"Esc: ocioso", [&] { tecla(Qt::Key_Escape); }, false, false, false, nenhum},
    {"pesquisa: a grade das entradas", [&] { pesquisa(); }, false, false, false, nenhum, false},
    {"Enter na grade: a entrada em consulta",
     [&] {
       // The grid of entries has no title row of its own among its cells, so row 0 is the first
       // entry. The grid of items, further down, does keep its titles in row 0.
       e()->GridNfEntrC()->setCurrentCell(0, 0);
       e()->GridNfEntrC()->setFocus();
       tecla(Qt::Key_Return);
       processa();
     },
     false, true, false, nenhum},
  };
  for (const auto& p : passos) {
    SCOPED_TRACE(p.descricao);
    p.acao();
    EXPECT_EQ(teste::podeClicar(e()->botao("BtOk")), p.ok);
    EXPECT_EQ(teste::podeClicar(e()->botao("BtCancelar")), p.cancelar);
    EXPECT_EQ(teste::podeClicar(e()->botao("BtFinalizaNf")), p.finaliza);
    QStringList habilitados;
    for (const char* n : observados)
      if (e()->campo(QString::fromLatin1(n))->isEnabled()) habilitados << QString::fromLatin1(n);
    // Compared as whole lists, so a field that is enabled by mistake fails the step as surely as
    // one that is missing.
    EXPECT_EQ(habilitados, p.habilitados);
    for (const char* n : mostraveis)
      EXPECT_EQ(!e()->campo(QString::fromLatin1(n))->isHidden(), p.mostrados) << n;
    // The grid and the entry's fields exclude each other: where one is shown, the other is not.
    EXPECT_EQ(e()->GridNfEntrC()->isVisible(), !p.mostrados);
  }
}

// The branch's list that an option opens first: a database refusal is shown
// as an error and the option does not start, for each of the four buttons.
TEST_F(EntradaMateriais, ListaDaFilialRecusadaPeloBanco)
{
  // The entry exists so that the branch is not empty; the options would otherwise stop with the
  // warning about no entries and not with the database's error.
  nota("000010", "000000123", "2026-03-10", "000000000555");
  abreJanela();
  for (const char* b : {"BtAlt", "BtExc", "BtCons", "BtLista"}) {
    SCOPED_TRACE(b);
    novasMensagens();
    ASSERT_TRUE(teste::podeClicar(e()->botao(b)));
    // The failure is armed right before the click and disarmed right after it, so that it strikes
    // the option's own reading and not the checks around it.
    TInjecaoFalhas::armar(1);
    teste::clica(e()->botao(b));
    TInjecaoFalhas::desarmar();
    processa();
    ASSERT_EQ(novasMensagens().size(), 1);
    // The type separates a refusal by the database from the ordinary warnings. The button must
    // remain usable, so that the user can try again.
    EXPECT_EQ(mensagens->caixas().last().tipo, TTipoMensagem::Erro);
    EXPECT_TRUE(e()->estado().Opcao.isEmpty());
    EXPECT_TRUE(teste::podeClicar(e()->botao(b)));
  }
}

// The series and the model are typed in capitals; the Enter that leaves the
// model is spent there (the last key becomes 12).
TEST_F(EntradaMateriais, SerieEModeloEmMaiusculas)
{
  abreJanela();
  teste::clica(e()->botao("BtInc"));
  processa();
  for (const char* n : {"Serie", "ModeloNF"}) {
    SCOPED_TRACE(n);
    QLineEdit* c = e()->edit(QString::fromLatin1(n));
    c->setFocus();
    // Selecting everything first makes the typed letters replace any value the inclusion put
    // there.
    c->selectAll();
    QTest::keyClicks(c, QStringLiteral("ab"));
    EXPECT_EQ(c->text(), QStringLiteral("AB"));
  }
  // The model gets a numeric value in place of the letters typed above before its Enter is tried.
  e()->edit("ModeloNF")->setText(QStringLiteral("55"));
  e()->edit("ModeloNF")->setFocus();
  processa();
  tecla(Qt::Key_Return);
  processa();
  EXPECT_EQ(e()->estado().UltimaTecla, 12);
}

// ---- keys

TEST_F(EntradaMateriais, CasosDoEsc)
{
  nota("000010", "000000123", "2026-03-10", "000000000555");
  abreJanela();
  // An option running: back to idle.
  e()->botao("BtInc")->click();
  // Linked keys and a NUMORD are planted by hand to show that leaving the option also drops them;
  // left behind, they would pass to the next entry.
  e()->estado().ChavesNFeVinculadas << "X";
  e()->estado().NumOrdNota = "1";
  teclaNaJanela(Qt::Key_Escape);
  EXPECT_TRUE(e()->estado().Opcao.isEmpty());
  EXPECT_TRUE(e()->estado().ChavesNFeVinculadas.isEmpty());
  EXPECT_TRUE(e()->estado().NumOrdNota.isEmpty());
  EXPECT_TRUE(janela);
  // The grid of saved entries: back to the window.
  e()->consultas().FAbreNotasFilial("01");
  e()->PMostraNotasPesquisadas();
  EXPECT_TRUE(e()->GridNfEntrC()->isVisible());
  teclaNaJanela(Qt::Key_Escape);
  EXPECT_FALSE(e()->GridNfEntrC()->isVisible());
  EXPECT_TRUE(e()->campo("NumeroNf")->isVisible());
  // The vertical item grid (shown only for an entry with items): closed by
  // Esc, and it refuses closing the window.
  executar("insert into NFENTRIMAT (CODEMPRESA, NUMERONF, CODFORNEC, CODMAT, QUANTIDADE, PRECONF) "
           "values ('01', '123', '000010', '000012', 1, 1)");
  // setText() places the number as given, so the item above was written under '123', the same
  // text. With both keys filled, the entry counts as having items and the grid can stay open.
  e()->edit("NumeroNf")->setText("123");
  e()->edit("CodFornec")->setText("000010");
  e()->PageEntMat()->setCurrentWidget(e()->FichaItens());
  e()->GridNfEntrI()->show();
  ASSERT_TRUE(e()->GridNfEntrI()->isVisible());
  // The close is spent on the grid: it disappears, while the window stays alive and visible.
  e()->close();
  processa();
  ASSERT_TRUE(janela);
  EXPECT_TRUE(e()->isVisible());
  EXPECT_FALSE(e()->GridNfEntrI()->isVisible());
  // The items tab without an item option: cleared, back to the header, idle.
  teclaNaJanela(Qt::Key_Escape);
  // Two presses are needed from here: this one leaves the items tab and empties the entry, and the
  // next, with nothing more to leave, closes the window.
  EXPECT_EQ(e()->PageEntMat()->currentWidget(), e()->Cabecalho());
  EXPECT_TRUE(e()->edit("NumeroNf")->text().isEmpty());
  // Idle: the window closes.
  teclaNaJanela(Qt::Key_Escape);
  processa();
  // Passes whether the window was destroyed or is just no longer visible.
  EXPECT_FALSE(janela && janela->isVisible());
}

TEST_F(EntradaMateriais, ItensSemNotaVoltamAoCabecalho)
{
  abreJanela();
  // With no entry on screen the change of tab is undone by the window itself, which says why and
  // puts the header back.
  e()->PageEntMat()->setCurrentWidget(e()->FichaItens());
  EXPECT_EQ(ultimaMensagem(), "Informar primeiro os dados da 1a. ficha!");
  EXPECT_EQ(e()->PageEntMat()->currentWidget(), e()->Cabecalho());
}

TEST_F(EntradaMateriais, TeclasDeFuncao)
{
  abreJanela();
  teclaNaJanela(Qt::Key_F2);
  EXPECT_EQ(e()->estado().Opcao, "I");
  // The inclusion must be left before the next key, as F3 has to find the window idle.
  teclaNaJanela(Qt::Key_Escape);
  teclaNaJanela(Qt::Key_F3);
  EXPECT_TRUE(e()->estado().Opcao.isEmpty()); // no entries: warned and idle
  // The lower level takes effect through PHabilitaOpcao, without a new window. F2 must obey the
  // same permission as the inclusion button and start nothing.
  nivel = "1";
  e()->PHabilitaOpcao();
  teclaNaJanela(Qt::Key_F2);
  EXPECT_TRUE(e()->estado().Opcao.isEmpty());
}

TEST_F(EntradaMateriais, ListaAbreOFiltroDasEntradas)
{
  // Without entries of the branch: the warning, and no listing.
  abreJanela();
  e()->botao("BtLista")->click();
  EXPECT_EQ(ultimaMensagem(), QString::fromUtf8("Não existem notas de entradas cadastradas para a empresa \"01\"!"));
  EXPECT_TRUE(FFiltroEntMat.isNull());
  nota("000010", "000000123", "2026-03-10", "000000000555");
  e()->botao("BtLista")->click();
  ASSERT_FALSE(FFiltroEntMat.isNull());
  EXPECT_TRUE(FFiltroEntMat->isVisible());
  // The address is kept to prove that F6 brings back the same window instead of opening a second
  // one. The test deletes it at the end, after which the program's pointer is null.
  TFFiltroEntMat* filtro = FFiltroEntMat;
  // F6 shows the same window again.
  teclaNaJanela(Qt::Key_F6);
  EXPECT_EQ(FFiltroEntMat.data(), filtro);
  delete filtro;
  EXPECT_TRUE(FFiltroEntMat.isNull());
}

// ---- display

TEST_F(EntradaMateriais, NotaMostrada)
{
  executar("insert into TRANSPT (CODTRANSPT, NOME) values ('0001', 'TRANSPORTES')");
  // This entry gathers the special cases: a second number in NUMERONFSE, the inactive operation
  // 002, and CIFFOB 'C' with a due date. The next one has none of these numbers and CIFFOB 'F', so
  // the two show opposite outcomes.
  nota("000010", "000000123", "2026-03-10", "000000000555",
       ", NUMERONFSE, CODOPER, CIFFOB, VENCFRETE, CODTRANSPT, ESPECIENF, DESCONTOABATEICMS",
       ", '202600000123', '002', 'C', '2026-05-01', '0001', 'NFE', 'S'");
  nota("000020", "000000124", "2026-03-11", "000000000556", ", CIFFOB, VENCFRETE", ", 'F', '2026-05-02'");
  // The bill shares NUMORD 556 with the second entry alone. Its HISTORICO becomes that entry's
  // note, while the first entry, without a bill, gets a note composed from its number, series,
  // model and date.
  executar("insert into DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, DT_VENCIMENTO, NUMORD, HISTORICO) "
           "values ('01', 'NF', '000000124-A', '000020', '2026-04-10', '000000000556', 'COMPRA DE PAPEL')");
  abreJanela();
  // PMostraDados is called directly, so the option that a button would have set is given by hand.
  e()->estado().Opcao = "C";
  // A date is left in the field on purpose. The first entry, 'C', must not overwrite it with its
  // stored 2026-05-01, while the second, 'F', must replace it with its own.
  e()->edit("VencFreteConh")->setText("09/09/2026");
  ASSERT_TRUE(e()->consultas().FMontaSqlNfEntrC("01", "000010", "000000123"));
  e()->PMostraDados();
  // The number in NUMERONFSE is shown in preference to NUMERONF. The second entry has none and
  // shows its NUMERONF.
  EXPECT_EQ(e()->edit("NumeroNf")->text(), "202600000123");
  EXPECT_EQ(e()->edit("MostraFornec")->text(), "BETA INSUMOS");
  EXPECT_EQ(e()->estado().ClienteDoFornecedor, "000077");
  // An inactive operation cannot be missing from the list here, or old entries would be shown
  // without their operation.
  EXPECT_EQ(qobject_cast<QComboBox*>(e()->campo("MostraOperacao"))->currentText(), "OPERACAO ANTIGA");
  EXPECT_EQ(e()->edit("VencFreteConh")->text(), "09/09/2026"); // CIF keeps it
  EXPECT_EQ(e()->edit("Observacao")->text(), "REF. NF \"202600000123-1/55\" EMITIDA EM 10/03/2026");
  EXPECT_EQ(e()->estado().NumOrdNota, "000000000555");
  EXPECT_DOUBLE_EQ(e()->numero("TotalNf")->Value(), 150.5);
  EXPECT_TRUE(qobject_cast<QCheckBox*>(e()->campo("chkDescontoAbateICMS"))->isChecked());

  // Shown over the first entry in the same window, so the fields are seen to change and not just
  // to be filled.
  ASSERT_TRUE(e()->consultas().FMontaSqlNfEntrC("01", "000020", "000000124"));
  e()->PMostraDados();
  EXPECT_EQ(e()->edit("NumeroNf")->text(), "000000124");
  EXPECT_EQ(e()->edit("VencFreteConh")->text(), "02/05/2026");
  EXPECT_EQ(e()->edit("Observacao")->text(), "COMPRA DE PAPEL");
}

TEST_F(EntradaMateriais, ChavesVinculadasNaoFicamDaNotaAnterior)
{
  nota("000010", "000000123", "2026-03-10", "000000000555");
  // The first entry becomes model 57 and has two linked keys; the second keeps model 55 and has
  // none.
  executar("update NFENTRCMAT set MODELO = '57' where NUMERONF = '000000123'");
  nota("000020", "000000124", "2026-03-11", "000000000556");
  executar("insert into CHAVENFEVINCULADACTE_NFENTRCMAT (CODIGO, CODEMPRESA, CODFORNEC, NUMERONF, CHAVEACESSO, MODELOCHAVE) "
           "values (1, '01', '000010', '000000123', 'K1', '55')");
  executar("insert into CHAVENFEVINCULADACTE_NFENTRCMAT (CODIGO, CODEMPRESA, CODFORNEC, NUMERONF, CHAVEACESSO, MODELOCHAVE) "
           "values (2, '01', '000010', '000000123', 'K2', '55')");
  abreJanela();
  e()->estado().Opcao = "C";
  e()->PCarregaChavesNFeVinculadas("000010", "000000123");
  EXPECT_EQ(e()->estado().ChavesNFeVinculadas, QStringList({"K1", "K2"}));
  // Loading the second entry must empty the list before filling it. Otherwise K1 and K2 would stay
  // and be taken for keys of an entry that has none.
  e()->PCarregaChavesNFeVinculadas("000020", "000000124");
  EXPECT_TRUE(e()->estado().ChavesNFeVinculadas.isEmpty());
}

TEST_F(EntradaMateriais, ItemMostradoComMaterialSemCadastro)
{
  nota("000010", "000000123", "2026-03-10", "000000000555");
  // M00001 has no row in MATERIAIS. Its description is in MATNCAD, under this branch, supplier,
  // document and code, and that is where the window must find it.
  executar("insert into NFENTRIMAT (CODEMPRESA, NUMERONF, CODFORNEC, CODMAT, QUANTIDADE, PRECONF, CFOP) "
           "values ('01', '000000123', '000010', 'M00001', 2, 7.5, '1556')");
  executar("insert into NFENTRIMAT (CODEMPRESA, NUMERONF, CODFORNEC, CODMAT, QUANTIDADE, PRECONF) "
           "values ('01', '000000123', '000010', '000012', 3, 1.25)");
  executar("insert into MATNCAD (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODMAT, CODGRADE, TIPOMOV, DESCRICAO) "
           "values ('01', 'F', '000010', '000000123', 'M00001', '0000', '01', 'SERVICO DE PINTURA')");
  abreJanela();
  ASSERT_TRUE(e()->consultas().FMontaSqlNfEntrICodMat("01", "000000123", "000010", "M00001"));
  e()->PMostraItem();
  EXPECT_EQ(e()->edit("MostraMaterial")->text(), "SERVICO DE PINTURA");
  EXPECT_DOUBLE_EQ(e()->numero("Quantidade")->Value(), 2);
  EXPECT_EQ(e()->edit("CFOP")->text(), "1556");
  // The short code "12" reaches the item stored as 000012. The description and the unit now come
  // from MATERIAIS, and the text of the item shown before must not remain.
  ASSERT_TRUE(e()->consultas().FMontaSqlNfEntrICodMat("01", "000000123", "000010", "12"));
  e()->PMostraItem();
  EXPECT_EQ(e()->edit("MostraMaterial")->text(), "LIXA 120");
  EXPECT_EQ(e()->edit("UnidEnt")->text(), "FL");
}

TEST_F(EntradaMateriais, ExclusaoDoItemPergunta)
{
  abreJanela();
  // The question will be answered with no. The option is set by hand because PExcluiItem is called
  // without its button.
  mensagens->responder(false);
  e()->estado().OpcaoItens = "E";
  e()->PExcluiItem();
  EXPECT_EQ(ultimaMensagem(), QString::fromUtf8("Confirma exclusão do item?"));
}

// The items tab includes an item: the lookup, the checks of the
// confirmation, the save (row, stock movement) and the edits cleared.
TEST_F(EntradaMateriais, ItemIncluidoPelaFichaDeItens)
{
  // ATUALEST 'S' makes the operation move the stock, which is why a saved item must also leave a
  // row in MVGERALMAT.
  executar("update CDOPERC set ATUALEST = 'S' where CODOPER = '001'");
  executar("update or insert into CST (CODTRIBUT, DESCRICAO) values ('000', 'TRIBUTADA INTEGRALMENTE') matching (CODTRIBUT)");
  // The entry's CFOP, which the item takes while its own edit is hidden.
  // The entry's CFOP, registered: showing the items tab checks it.
  executar("insert into CFOP (CFOP, DESCRICAO) values ('1102', 'COMPRA')");
  // The CFOP is stored with its slash and padding; the window shows it as "1102/" once trimmed.
  nota("000010", "000000123", "2026-03-10", "000000000555", ", CODOPER, NOP", ", '001', '1102/    '");
  abreJanela();
  // The entry consulted; its items tab, without items, starts the first.
  consultaEntrada("000000123", "000010");
  ASSERT_EQ(e()->edit("CCFOP")->text().trimmed(), "1102/");
  e()->PageEntMat()->setCurrentWidget(e()->FichaItens());
  processa();
  ASSERT_EQ(e()->estado().OpcaoItens, "I");
  // Fills the edits directly, which runs none of the checks made on leaving a field. Those are
  // provoked with sai(), one field at a time.
  const auto digita = [&](const char* codMat, double qtd, double preco) {
    e()->edit("CodMat")->setText(QString::fromLatin1(codMat));
    e()->numero("Quantidade")->setValue(qtd);
    e()->numero("PrecoNf")->setValue(preco);
    e()->edit("TipoFisc")->setText("1");
    e()->edit("CST")->setText("000");
  };
  // The field entered and left with Enter: its check runs.
  const auto sai = [&](const char* nome) {
    e()->campo(QString::fromLatin1(nome))->setFocus();
    processa();
    tecla(Qt::Key_Return);
    processa();
  };
  digita("1234567", 3, 1.25);
  sai("CodMat");
  EXPECT_EQ(ultimaMensagem(), QString::fromUtf8("Código não cadastrado!"));
  // The quantity of zero is accepted while the material is looked up; it is the confirmation that
  // refuses it.
  digita("12", 0, 1.25);
  sai("CodMat");
  EXPECT_EQ(e()->edit("CodMat")->text(), "000012");
  EXPECT_EQ(e()->edit("MostraMaterial")->text(), "LIXA 120");
  teste::clica(e()->botao("BtOkItens"));
  EXPECT_EQ(ultimaMensagem(), "Quantidade deve ser maior que zero!");
  EXPECT_EQ(valor("select count(*) from NFENTRIMAT").toInt(), 0);
  e()->numero("Quantidade")->setValue(3);
  // The item's CST is checked before the save: an empty one is refused and
  // becomes "000" (the hidden item CFOP follows the entry's).
  e()->edit("CST")->clear();
  // This first click refuses the empty CST and puts "000" in its place without saving. The same
  // button is clicked again further down and then saves, with nothing else changed.
  teste::clica(e()->botao("BtOkItens"));
  EXPECT_EQ(ultimaMensagem(), QString::fromUtf8("CST não pode ficar em branco."));
  EXPECT_EQ(e()->edit("CST")->text(), "000");
  EXPECT_EQ(valor("select count(*) from NFENTRIMAT").toInt(), 0);
  teste::clica(e()->botao("BtOkItens"));
  EXPECT_EQ(valor("select QUANTIDADE || '|' || CFOP from NFENTRIMAT where CODMAT = '000012'").toString().left(1), "3");
  // One save writes the item and its stock movement together, and then the edits are emptied for
  // the next item.
  EXPECT_EQ(valor("select count(*) from MVGERALMAT where CODMAT = '000012' and DOCUMENTO = '000000123'").toInt(), 1);
  EXPECT_TRUE(e()->edit("CodMat")->text().isEmpty());
  // The material is already on this entry, so it is refused on leaving the code, before anything
  // is confirmed.
  digita("12", 1, 1);
  sai("CodMat");
  EXPECT_EQ(ultimaMensagem(), QString::fromUtf8("Item já cadastrado para este cabeçalho!"));

  // The database refuses the item: an information box names the inclusion
  // and the error; nothing of the item is written.
  executar("create exception TESTE_RECUSA 'recusado pelo teste'");
  // The trigger makes every insert into NFENTRIMAT fail with a recognisable text, at a late
  // position among the table's triggers. The refusal then comes from the database and not from a
  // check of the window.
  executar("create trigger TESTE_NFENTRIMAT for NFENTRIMAT active before insert position 99 as"
           " begin exception TESTE_RECUSA; end");
  digita("13", 2, 1.5);
  sai("CodMat");
  ASSERT_EQ(e()->edit("CodMat")->text(), "000013");
  novasMensagens();
  teste::clica(e()->botao("BtOkItens"));
  ASSERT_FALSE(mensagens->caixas().isEmpty());
  EXPECT_EQ(mensagens->caixas().last().tipo, TTipoMensagem::Informacao);
  EXPECT_TRUE(ultimaMensagem().startsWith(
    QString::fromUtf8("Ocorreu o seguinte erro durante uma tentativa de inclusão  no banco de dados: \r")))
    << ultimaMensagem().toStdString();
  EXPECT_TRUE(ultimaMensagem().contains("recusado pelo teste"));
  EXPECT_TRUE(ultimaMensagem().endsWith("\r Favor tentar novamente."));
  EXPECT_EQ(valor("select count(*) from NFENTRIMAT where CODMAT = '000013'").toInt(), 0);
  // Neither table has a row for the material: a refused item must not leave a stock movement
  // behind.
  EXPECT_EQ(valor("select count(*) from MVGERALMAT where CODMAT = '000013'").toInt(), 0);
  // The item stays on screen as typed.
  EXPECT_EQ(e()->edit("CodMat")->text(), "000013");
  EXPECT_DOUBLE_EQ(e()->numero("Quantidade")->Value(), 2);
  executar("drop trigger TESTE_NFENTRIMAT");

  // The tolerances of the purchase order the entry names.
  executar("update PARAMAT set PERCTOLQTDEOCMAT = 10, PERCTOLPRECOOCMAT = 5");
  executar("insert into OCITENSMAT (NUMEROOC, CODEMPRESA, CODITEM, QUANTIDADE, QUANTENTREGUE, TIPOITEM, CODGRADE, "
           "DT_ENTREGA, PRECOUNIT) values ('OC1', '01', '000013', 100, 0, 'M', '000', '2026-03-30', 10)");
  // The order is named by hand and its field shown, in place of choosing the order through the
  // window.
  e()->edit("NumeroOc")->setText("OC1");
  e()->campo("NumeroOc")->show();
  // Quantity and price are typed as zero, so the 100 and the 10 seen afterwards can have come from
  // nowhere but the order item.
  digita("13", 0, 0);
  sai("CodMat");
  ASSERT_EQ(e()->edit("CodMat")->text(), "000013");
  // The order item offers what is still to be delivered, at its price.
  EXPECT_DOUBLE_EQ(e()->numero("Quantidade")->Value(), 100);
  EXPECT_DOUBLE_EQ(e()->numero("PrecoNf")->Value(), 10);
  // The order item has no tax rate yet, so no base is offered. At the end of the test the same
  // item gets a rate of 12 and then offers a base of 100.
  EXPECT_DOUBLE_EQ(e()->numero("BaseIcm")->Value(), 0);
  // Accepted without a word; refused with the warning.
  for (const auto& [qtd, passa] : {std::pair{110.0, true}, {110.01, false}, {90.0, true}, {89.99, false}}) {
    // The field is entered before its value is changed, in the order a user would follow; the
    // check then runs when the field is left.
    e()->numero("Quantidade")->setFocus();
    processa();
    e()->numero("Quantidade")->setValue(qtd);
    novasMensagens();
    sai("Quantidade");
    EXPECT_EQ(novasMensagens().isEmpty(), passa) << qtd;
  }
  // Five per cent of 10 is 0.50, so 10.50 still passes and 10.51 does not. The tolerance limits
  // just the increase: 3.0 is far below the order's price and is accepted.
  for (const auto& [preco, passa] : {std::pair{10.50, true}, {10.51, false}, {3.0, true}}) {
    e()->numero("PrecoNf")->setFocus();
    processa();
    e()->numero("PrecoNf")->setValue(preco);
    novasMensagens();
    sai("PrecoNf");
    EXPECT_EQ(novasMensagens().isEmpty(), passa) << preco;
  }
  EXPECT_DOUBLE_EQ(e()->numero("PrecoNf")->Value(), 3.0);

  // A material outside the order: warned, and stopped only under MATNAOCADOC 2.
  const QString fora = QString::fromUtf8("Este material não foi encontrado na lista de materiais não \rbaixados na OC que "
                                         "você selecionou!");
  // A registered material that is not on order OC1, so the warning concerns the order and not an
  // unknown code.
  executar("insert into MATERIAIS (CODMAT, DESCRICAO) values ('000014', 'LIXA 400')");
  digita("14", 1, 1);
  sai("CodMat");
  EXPECT_EQ(ultimaMensagem(), fora);
  executar("update PARAMAT set MATNAOCADOC = 2");
  digita("14", 1, 1);
  sai("CodMat");
  EXPECT_EQ(ultimaMensagem(), fora);
  // Under MATNAOCADOC 2 the code is emptied after the same warning, so the user has to give
  // another material.
  EXPECT_TRUE(e()->edit("CodMat")->text().isEmpty());
  // An item delivered in full is announced and offers nothing more.
  executar("update OCITENSMAT set QUANTENTREGUE = 100, ALIQICMS = 12 where CODITEM = '000013'");
  digita("13", 0, 0);
  sai("CodMat");
  EXPECT_EQ(ultimaMensagem(), QString::fromUtf8("Este material já excedeu sua quantidade de entrega na OC!"));
  EXPECT_DOUBLE_EQ(e()->numero("Quantidade")->Value(), 0);
  EXPECT_DOUBLE_EQ(e()->numero("AliqIcm")->Value(), 12);
  EXPECT_DOUBLE_EQ(e()->numero("BaseIcm")->Value(), 100);
}

// The lots of an item under lot control: "&Lotes" opens the lot window for
// the item on screen; the item is saved only when its lots add up to its
// quantity, and then with them.
TEST_F(EntradaMateriais, LotesDoItemPelaFichaDeItens)
{
  executar("update CDOPERC set ATUALEST = 'S' where CODOPER = '001'");
  executar("update or insert into CST (CODTRIBUT, DESCRICAO) values ('000', 'TRIBUTADA INTEGRALMENTE') matching (CODTRIBUT)");
  // Lot control needs two marks: this one shows the button in the window, and the one on the
  // material, given below, enables it for that item. The setting is written before the window
  // opens, which is when it is read.
  executar("update PARAFAT set CONTROLELOTE = 'S', AVISANAOEXISTELOTE = 0");
  executar("insert into MATERIAIS (CODMAT, DESCRICAO, CONTROLELOTE, ALIQPISENT, ALIQCOFINSENT) values ('000015', "
           "'PARAFUSO LOTE', 'S', 1.65, 7.6)");
  // The entry's CFOP, registered: showing the items tab checks it.
  executar("insert into CFOP (CFOP, DESCRICAO) values ('1102', 'COMPRA')");
  nota("000010", "000000123", "2026-03-10", "000000000555", ", CODOPER, NOP", ", '001', '1102/    '");
  abreJanela();
  consultaEntrada("000000123", "000010");
  e()->PageEntMat()->setCurrentWidget(e()->FichaItens());
  processa();
  ASSERT_EQ(e()->estado().OpcaoItens, "I");
  QPushButton* btLotes = e()->botao("BtLotes");
  EXPECT_EQ(btLotes->text(), "&Lotes");
  EXPECT_EQ(btLotes->toolTip(), "  Inclui Lotes");
  EXPECT_EQ(e()->botao("BtFinalizaNf")->toolTip(), "Finaliza a Nf e gera contas a pagar");
  // Sets the code and leaves the field with Enter, so that the lookup runs and decides whether
  // "&Lotes" is available for the material.
  const auto material = [&](const char* codMat) {
    e()->edit("CodMat")->setText(QString::fromLatin1(codMat));
    e()->campo("CodMat")->setFocus();
    processa();
    tecla(Qt::Key_Return);
    processa();
  };
  // A material outside lot control leaves the button off.
  material("12");
  ASSERT_EQ(e()->edit("CodMat")->text(), "000012");
  EXPECT_FALSE(btLotes->isEnabled());
  e()->edit("CodMat")->clear();
  material("15");
  ASSERT_EQ(e()->edit("CodMat")->text(), "000015");
  ASSERT_TRUE(btLotes->isVisible());
  ASSERT_TRUE(btLotes->isEnabled());
  e()->numero("Quantidade")->setValue(10);
  e()->numero("PrecoNf")->setValue(2);
  e()->edit("TipoFisc")->setText("1");
  e()->edit("CST")->setText("000");

  QStringList rotulos;
  // The lot window really opens here. The function handed over says what to do in it, namely type
  // two lots, and which button then confirms it.
  teste::TModaisReais modais([&](QDialog* d) {
    return teste::TModaisReais::TAcao{
      [&](QDialog* d) {
        auto* j = qobject_cast<TFLancaLoteMat*>(d);
        ASSERT_TRUE(j);
        rotulos << j->findChild<QLabel*>("LbProduto")->text() << j->findChild<QLabel*>("LbLancar")->text();
        auto* grade = j->findChild<QTableWidget*>("GridLotes");
        const auto digita = [&](int coluna, int linha, const char* texto) {
          // setCelula takes the column first and the row second. The Enter after it passes through
          // the grid's own handling of a typed cell, which setting the text alone would not do.
          j->setCelula(coluna, linha, QString::fromLatin1(texto));
          j->posiciona(coluna, linha);
          QTest::keyClick(grade, Qt::Key_Return);
        };
        // Lot rows are numbered from 1. Columns 1 and 3 take the lot and its quantity, and columns
        // 4 and 5 take two dates. The lots L1 and L2, with 4 and 6, make up the item's quantity of
        // 10.
        for (const auto& [linha, lote, qtd] : {std::tuple{1, "L1", "4"}, {2, "L2", "6"}}) {
          digita(1, linha, lote);
          digita(3, linha, qtd);
          digita(4, linha, "01/02/2026");
          digita(5, linha, "01/02/2027");
        }
      },
      QStringLiteral("BtOk")};
  });
  ASSERT_TRUE(teste::clica(btLotes));
  processa();
  EXPECT_EQ(modais.mostradas().size(), 1);
  // The lot window names the material and starts from the quantity on screen, 10, as the amount to
  // be spread over the lots.
  EXPECT_EQ(rotulos, (QStringList{"000015 - PARAFUSO LOTE", "10,00"}));

  // The quantity changed after the lots were typed: refused, nothing written.
  e()->numero("Quantidade")->setValue(9);
  novasMensagens();
  teste::clica(e()->botao("BtOkItens"));
  EXPECT_EQ(ultimaMensagem(), QString::fromUtf8("A quantidade do item não confere com a quantidade total dos lotes!"));
  EXPECT_EQ(valor("select count(*) from NFENTRIMAT").toInt(), 0);
  EXPECT_EQ(valor("select count(*) from MVLOTESMAT").toInt(), 0);
  // Lots of 4 and 6 for 10 pass, and are the item's lots of the entry.
  e()->numero("Quantidade")->setValue(10);
  teste::clica(e()->botao("BtOkItens"));
  EXPECT_EQ(valor("select count(*) from NFENTRIMAT where CODMAT = '000015'").toInt(), 1);
  EXPECT_EQ(teste::linhasLegiveis(conexao(), "select TIPOMOV, DOCUMENTO, CODMAT, CODLOTE, QUANTIDADE from MVLOTESMAT"
                                             " order by CODLOTE"),
            (QStringList{"01|000000123|000015|L1|4.00", "01|000000123|000015|L2|6.00"}));
  // Each lot takes the price of its item, here 2.
  EXPECT_EQ(teste::linhasLegiveis(conexao(), "select CODLOTE, QUANTIDADE, PRECO from LOTESMAT order by CODLOTE"),
            (QStringList{"L1|4.00|2.00", "L2|6.00|2.00"}));

  // Another day, another window: the item shown brings its saved lots, so
  // its price is altered without typing them again.
  delete e();
  processa();
  abreJanela();
  consultaEntrada("000000123", "000010");
  e()->PageEntMat()->setCurrentWidget(e()->FichaItens());
  processa();
  // The entry now has an item, so the tab shows it instead of starting an inclusion.
  ASSERT_EQ(e()->edit("CodMat")->text(), "000015");
  EXPECT_TRUE(e()->botao("BtLotes")->isEnabled());
  ASSERT_TRUE(teste::clica(e()->botao("BtAltItens")));
  processa();
  ASSERT_EQ(e()->estado().OpcaoItens, "A");
  ASSERT_EQ(e()->edit("CodMat")->text(), "000015");
  ASSERT_EQ(e()->numero("Quantidade")->Value(), 10);
  EXPECT_TRUE(e()->botao("BtLotes")->isEnabled());
  // The sum is checked in the alteration too, against the saved lots of 4 and 6. The refusal
  // leaves the stored quantity at 10.
  e()->numero("Quantidade")->setValue(9);
  novasMensagens();
  teste::clica(e()->botao("BtOkItens"));
  EXPECT_EQ(ultimaMensagem(), QString::fromUtf8("A quantidade do item não confere com a quantidade total dos lotes!"));
  EXPECT_EQ(valor("select QUANTIDADE from NFENTRIMAT where CODMAT = '000015'").toDouble(), 10.0);
  e()->numero("Quantidade")->setValue(10);
  e()->numero("PrecoNf")->setValue(3);
  novasMensagens();
  teste::clica(e()->botao("BtOkItens"));
  EXPECT_EQ(novasMensagens(), QStringList{});
  EXPECT_EQ(valor("select PRECONF from NFENTRIMAT where CODMAT = '000015'").toDouble(), 3.0);
  // The new price of the item is carried to its lots, while their quantities stay as they were and
  // no row is added.
  EXPECT_EQ(teste::linhasLegiveis(conexao(), "select CODLOTE, QUANTIDADE, PRECO from LOTESMAT order by CODLOTE"),
            (QStringList{"L1|4.00|3.00", "L2|6.00|3.00"}));
}

// ---- search

class PesquisaEntradas : public EntradaMateriais {
protected:
  // Three entries of two suppliers. The dates differ so that each order is distinct, entry 2 has a
  // second number, which the grid shows, and the date of 1950 tells whether blank dates really
  // leave the period open. The window is opened last, once the rows exist.
  void SetUp() override
  {
    EntradaMateriais::SetUp();
    nota("000010", "000000001", "2026-03-10", "000000000001");
    nota("000020", "000000002", "2026-03-12", "000000000002", ", NUMERONFSE", ", '202600000002'");
    nota("000010", "000000003", "1950-01-05", "000000000003");
    abreJanela();
  }
  // Runs the search dialog with `preenche` filling it before "&Ok".
  void pesquisa(std::function<void(TFPesqEntMat*)> preenche)
  {
    // preenche is copied into the function, which stays registered after this call returns.
    // Pressing "&Ok" may close or destroy the dialog, so it is watched through a QPointer, and it
    // is dismissed here if it is still open. The result is Rejected whatever happened.
    TExecutorModal::setExecutor([preenche](QDialog* d) {
      QPointer<QDialog> dialogo(d);
      d->show();
      processa();
      preenche(qobject_cast<TFPesqEntMat*>(d));
      processa();
      if (dialogo && dialogo->isVisible()) dialogo->done(QDialog::Rejected);
      return int(QDialog::Rejected);
    });
    e()->botao("BtPesq")->click();
    processa();
    mostra(e()); // the dialog closed, the window active again
  }
  // Texts of one column from the first row to the last; this grid has no title row among its
  // cells.
  QStringList coluna(int c) const
  {
    QStringList r;
    for (int i = 0; i < e()->GridNfEntrC()->rowCount(); ++i) r << e()->GridNfEntrC()->item(i, c)->text();
    return r;
  }
};

// The search dialog as its user drives it from the entry window (F8 and
// "&Pesquisa"): after each step, what its edits hold, which option is on,
// where the focus is, what it said, and whether it is still open. Its edits
// and buttons are the same in every state: the supplier name is shown, never
// typed.
TEST_F(PesquisaEntradas, EstadosPeloUsuario)
{
  // What must be seen after a step. When aberto is false, the messages are still compared but the
  // other fields are not.
  struct TEstado {
    bool aberto;
    const char *codFornec, *nome, *dataIni, *dataFim; // nullptr: not looked at
    bool porData;
    const char* foco;
    QStringList mensagens;
  };
  // Each step has either abre or faz, never both. A step with abre must come where the dialog is
  // closed, and one with faz where it is open.
  struct TPasso {
    const char* nome;
    std::function<void()> abre;              // opens the dialog from the entry window
    std::function<void(TFPesqEntMat*)> faz;  // or acts in the open dialog
    TEstado espera;
  };
  // The field is emptied before typing, because the dates have a mask and typed digits would
  // otherwise fall among those already there.
  const auto digitaEm = [](QLineEdit* campo, const char* texto) {
    QTest::mouseClick(campo, Qt::LeftButton, {}, QPoint(2, campo->height() / 2));
    campo->selectAll();
    QTest::keyClick(campo, Qt::Key_Delete);
    QTest::keyClicks(campo, QString::fromLatin1(texto));
  };
  const auto enter = [this](QWidget* w) { teclaEm(w, Qt::Key_Return); };
  const auto esc = [this](TFPesqEntMat* d) { teclaEm(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Escape); };
  const QString semNotas = QString::fromUtf8("Não existem notas de entradas cadastradas para a empresa \"01\" neste período!");
  const TPasso passos[] = {
    {"F8 abre vazio", [this] { teclaNaJanela(Qt::Key_F8); }, {},
     {true, "", "", "  /  /    ", "  /  /    ", true, "CodFornec", {}}},
    {"fornecedor digitado e Enter mostra o nome", {},
     [&](TFPesqEntMat* d) { digitaEm(d->CodFornec(), "10"); enter(d->CodFornec()); },
     {true, "000010", "BETA INSUMOS", "  /  /    ", "  /  /    ", true, "DataIni", {}}},
    {"fornecedor desconhecido", {},
     [&](TFPesqEntMat* d) { digitaEm(d->CodFornec(), "999"); enter(d->CodFornec()); },
     {true, "", "", "  /  /    ", "  /  /    ", true, "CodFornec", {QString::fromUtf8("Fornecedor não cadastrado!")}}},
    {"Esc com uma data limpa", {},
     [&](TFPesqEntMat* d) {
       // Esc with something filled in does not close: it empties the date and puts the order back
       // to date, although the supplier order had been chosen. The next step presses Esc on the
       // emptied dialog and that closes it.
       digitaEm(d->DataIni(), "01022026");
       d->OrdemFornecedor()->click();
       esc(d);
     },
     {true, "", "", "  /  /    ", "  /  /    ", true, "CodFornec", {}}},
    {"Esc sem filtro fecha", {}, [&](TFPesqEntMat* d) { esc(d); }, {false, nullptr, nullptr, nullptr, nullptr, true, nullptr, {}}},
    {"Pesquisa abre vazio", [this] { teste::clica(e()->botao("BtPesq")); }, {},
     {true, "", "", "  /  /    ", "  /  /    ", true, "CodFornec", {}}},
    {"periodo sem notas avisa, limpa e fica", {},
     [&](TFPesqEntMat* d) {
       // A period with no entries is answered with the message, after which the edits are emptied
       // and the order returns to date, all in the same open dialog.
       digitaEm(d->DataIni(), "01012020");
       digitaEm(d->DataFim(), "31122020");
       d->OrdemFornecedor()->click();
       teste::clica(d, QStringLiteral("BtOk"));
     },
     {true, "", "", "  /  /    ", "  /  /    ", true, "CodFornec", {semNotas}}},
    {"periodo invertido recusa e fica", {},
     [&](TFPesqEntMat* d) {
       // The first date is later than the second, so the search is refused before it lists
       // anything. The dates and the focus are not examined in this step.
       digitaEm(d->DataIni(), "10032026");
       digitaEm(d->DataFim(), "01032026");
       teste::clica(d, QStringLiteral("BtOk"));
     },
     {true, "", "", nullptr, nullptr, true, nullptr,
      {QString::fromUtf8("Data inicial não pode ser maior que data final.")}}},
    {"Limpar", {}, [&](TFPesqEntMat* d) { teste::clica(d, QStringLiteral("BtLimpar")); },
     {true, "", "", "  /  /    ", "  /  /    ", true, "CodFornec", {}}},
    {"Ok lista e fecha", {}, [&](TFPesqEntMat* d) { teste::clica(d, QStringLiteral("BtOk")); },
     {false, nullptr, nullptr, nullptr, nullptr, true, nullptr, {}}},
  };
  const size_t n = std::size(passos);
  size_t i = 0;
  // The messages are compared first, since a closed dialog may have spoken too. Past the return
  // the dialog is used, so a closed one, whose pointer may no longer be valid, must stop there.
  const auto confere = [&](const TPasso& p, TFPesqEntMat* d, bool aberto) {
    SCOPED_TRACE(p.nome);
    const TEstado& x = p.espera;
    EXPECT_EQ(novasMensagens(), x.mensagens);
    EXPECT_EQ(aberto, x.aberto);
    if (!aberto || !d) return;
    EXPECT_EQ(d->windowTitle(), "Pesquisa de Notas Fiscais de Entrada");
    QStringList ativos, inativos;
    for (const char* nome : {"CodFornec", "MostraFornecedor", "DataIni", "DataFim", "BtOk", "BtLimpar", "BtSair"}) {
      QWidget* w = d->findChild<QWidget*>(QString::fromLatin1(nome));
      ASSERT_TRUE(w) << nome;
      (w->isVisible() && w->isEnabled() ? ativos : inativos) << QString::fromLatin1(nome);
    }
    EXPECT_EQ(ativos, (QStringList{"CodFornec", "DataIni", "DataFim", "BtOk", "BtLimpar", "BtSair"}));
    EXPECT_EQ(inativos, QStringList{"MostraFornecedor"});
    EXPECT_TRUE(d->OrdemData()->isEnabled() && d->OrdemFornecedor()->isEnabled());
    const auto texto = [](QLineEdit* w) { return w->displayText(); };
    if (x.codFornec) EXPECT_EQ(d->CodFornec()->text(), QString::fromLatin1(x.codFornec));
    if (x.nome) EXPECT_EQ(d->MostraFornecedor()->text(), QString::fromLatin1(x.nome));
    // The mask may show an unfilled position as an underscore or as a blank; both are brought to
    // blanks before comparing.
    if (x.dataIni) EXPECT_EQ(texto(d->DataIni()).replace('_', ' '), QString::fromLatin1(x.dataIni));
    if (x.dataFim) EXPECT_EQ(texto(d->DataFim()).replace('_', ' '), QString::fromLatin1(x.dataFim));
    EXPECT_EQ(d->OrdemData()->isChecked(), x.porData);
    if (x.foco) {
      QWidget* f = QApplication::focusWidget();
      EXPECT_EQ(f ? f->objectName() : QString(), QString::fromLatin1(x.foco));
    }
  };
  // Runs inside the opening step. The index was already advanced when the step was started, so
  // passos[i - 1] is the step that opened the dialog. The loop then carries out the steps that act
  // in it, until the dialog closes or the next step is another opening.
  TExecutorModal::setExecutor([&](QDialog* dq) {
    QPointer<QDialog> vivo(dq);
    auto* d = qobject_cast<TFPesqEntMat*>(dq);
    dq->show();
    processa();
    // The focus is compared in each open state that names one, and there is a focused widget to
    // compare just while the dialog is the active window.
    QApplication::setActiveWindow(dq);
    processa();
    confere(passos[i - 1], d, vivo && vivo->isVisible());
    while (i < n && !passos[i].abre && vivo && vivo->isVisible()) {
      passos[i].faz(d);
      processa();
      confere(passos[i], d, vivo && vivo->isVisible());
      ++i;
    }
    if (vivo && vivo->isVisible()) vivo->done(QDialog::Rejected);
    return int(QDialog::Rejected);
  });
  novasMensagens();
  while (i < n) {
    // A step without abre can be reached here just when the dialog closed too soon, and calling
    // its empty function would throw.
    ASSERT_TRUE(passos[i].abre) << passos[i].nome << ": the dialog closed before this step";
    passos[i++].abre();
    processa();
    mostra(e());
  }
  // The function registered above refers to variables of this test, so it must not remain in use
  // after the test ends.
  TExecutorModal::setExecutor(nullptr);
  // The search that closed the dialog listed the branch's entries in the grid.
  EXPECT_TRUE(e()->estado().NotasPesquisadas);
  EXPECT_TRUE(e()->GridNfEntrC()->isVisible());
}

TEST_F(PesquisaEntradas, DatasEmBrancoEOrdemPorData)
{
  pesquisa([](TFPesqEntMat* d) {
    // Ok with nothing filled in: blank dates leave the period open, and the entry of 1950 must be
    // listed.
    teste::clica(d, QStringLiteral("BtOk"));
  });
  EXPECT_TRUE(e()->estado().NotasPesquisadas);
  EXPECT_EQ(e()->estado().Opcao, "C");
  EXPECT_TRUE(e()->GridNfEntrC()->isVisible());
  // By date: 1950-01-05, then 2026-03-10 and 2026-03-12. The third shows its NUMERONFSE in place
  // of 000000002.
  EXPECT_EQ(coluna(2), QStringList({"000000003", "000000001", "202600000002"}));
  EXPECT_EQ(coluna(6)[0], "150,50");
  EXPECT_FALSE(e()->botao("BtInc")->isEnabled());
  // Enter on the grid shows the entry in consultation.
  e()->GridNfEntrC()->setCurrentCell(1, 0);
  e()->GridNfEntrC()->setFocus();
  tecla(Qt::Key_Return);
  processa();
  EXPECT_FALSE(e()->GridNfEntrC()->isVisible());
  EXPECT_EQ(e()->edit("NumeroNf")->text(), "000000001");
  EXPECT_TRUE(e()->botao("BtAlt")->isEnabled());
}

// The invoice total of the grid in the mask "###,##0.00".
TEST_F(PesquisaEntradas, TotalDaNotaComMilharesEDecimais)
{
  // The values test both ends of the format: 1234567.5 needs two thousands marks and a completed
  // second decimal, and 0 must appear as "0,00" and not as an empty cell.
  executar("update NFENTRCMAT set TOTALNF = 1234567.5 where NUMERONF = '000000001'");
  executar("update NFENTRCMAT set TOTALNF = 0 where NUMERONF = '000000003'");
  pesquisa([](TFPesqEntMat* d) { teste::clica(d, QStringLiteral("BtOk")); });
  EXPECT_EQ(coluna(6), QStringList({"0,00", "1.234.567,50", "150,50"}));
  EXPECT_EQ(e()->GridNfEntrC()->item(1, 6)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
}

TEST_F(PesquisaEntradas, OrdemPorFornecedorEFiltro)
{
  QString ini, fim;
  pesquisa([&](TFPesqEntMat* d) {
    d->OrdemFornecedor()->setChecked(true);
    d->DataIni()->setText("01/03/2026");
    teste::clica(d, QStringLiteral("BtOk"));
  });
  // The order is by name, not by code: ALFA PAPEIS is supplier 000020 and still comes before BETA
  // INSUMOS, 000010. The start date leaves out the entry of 1950.
  EXPECT_EQ(coluna(0), QStringList({"ALFA PAPEIS", "BETA INSUMOS"}));
  teclaNaJanela(Qt::Key_Escape); // back from the grid
  ASSERT_TRUE(e()->botao("BtPesq")->isEnabled());
  pesquisa([&](TFPesqEntMat* d) {
    // Just the supplier is given, so the dialog completes the blank dates with wide limits. They
    // are read inside this function, while the dialog still exists.
    d->CodFornec()->setText("10");
    teste::clica(d, QStringLiteral("BtOk"));
    ini = d->DataIni()->text();
    fim = d->DataFim()->text();
  });
  // The old entry is back, as the limit of the first search does not last, and the entry of the
  // other supplier is gone.
  EXPECT_EQ(coluna(2), QStringList({"000000003", "000000001"}));
  EXPECT_EQ(ini, "01/01/1900");
  EXPECT_EQ(fim, "01/01/2099");
}

TEST_F(PesquisaEntradas, SemResultadoAvisaEFica)
{
  // Both variables begin with the opposite of what is expected, so the checks after the search
  // fail if the function never ran.
  bool aberto = false;
  QString codigo = "x";
  pesquisa([&](TFPesqEntMat* d) {
    d->DataIni()->setText("01/01/2020");
    d->DataFim()->setText("31/12/2020");
    teste::clica(d, QStringLiteral("BtOk"));
    aberto = d->isVisible();
    codigo = d->CodFornec()->text();
  });
  EXPECT_EQ(ultimaMensagem(),
            QString::fromUtf8("Não existem notas de entradas cadastradas para a empresa \"01\" neste período!"));
  EXPECT_TRUE(aberto);
  EXPECT_TRUE(codigo.isEmpty());
  EXPECT_FALSE(e()->estado().NotasPesquisadas);
  EXPECT_FALSE(e()->GridNfEntrC()->isVisible());
}

TEST_F(PesquisaEntradas, FornecedorDesconhecidoRecusa)
{
  pesquisa([](TFPesqEntMat* d) {
    // The text is set without leaving the field, so its own check does not run. It is "&Ok" that
    // must refuse the unknown supplier.
    d->CodFornec()->setText("999");
    teste::clica(d, QStringLiteral("BtOk"));
  });
  EXPECT_EQ(ultimaMensagem(), QString::fromUtf8("Fornecedor não cadastrado!"));
  EXPECT_FALSE(e()->estado().NotasPesquisadas);
}

} // namespace

namespace {

// Entry 123 of supplier 10 with two items, and entry 124 whose item must not
// show up while 123 is browsed.
class ConsultaItens : public EntradaMateriais {
protected:
  void SetUp() override
  {
    // Material 000013 is registered as LIXA 220 but has another description, COLA DE CONTATO, for
    // entry 123, so the tests can tell which of the two is shown. Columns left out of the second
    // item stay null, to be shown as zeros.
    EntradaMateriais::SetUp();
    nota("000010", "000000123", "2026-03-10", "000000000555");
    nota("000010", "000000124", "2026-03-10", "000000000556");
    for (const char* s : {"insert into NFENTRIMAT (CODEMPRESA, NUMERONF, CODFORNEC, CODMAT, QUANTIDADE, PRECONF, "
                          "DESCVLR, ALIQIPI, ALIQICM, BASEICM, TIPOFISC) values ('01', '000000123', '000010', '000012', "
                          "1234.5, 2.5, 0.1, 5, 18, 100, '1')",
                          "insert into NFENTRIMAT (CODEMPRESA, NUMERONF, CODFORNEC, CODMAT, QUANTIDADE, PRECONF, TIPOFISC) "
                          "values ('01', '000000123', '000010', '000013', 3, 1.25, '2')",
                          "insert into NFENTRIMAT (CODEMPRESA, NUMERONF, CODFORNEC, CODMAT, QUANTIDADE, PRECONF, TIPOFISC) "
                          "values ('01', '000000124', '000010', '000012', 9, 9, '3')",
                          "insert into MATNCAD (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODMAT, CODGRADE, "
                          "TIPOMOV, DESCRICAO) values ('01', 'F', '000010', '000000123', '000013', '0000', '01', "
                          "'COLA DE CONTATO')"})
      executar(QString::fromUtf8(s));
    abreJanela();
    entrada("000000123");
    e()->PageEntMat()->setCurrentWidget(e()->FichaItens());
    processa();
    // A failed ASSERT in SetUp keeps the test body from running, so no test of this fixture goes
    // on from the wrong tab.
    ASSERT_EQ(e()->PageEntMat()->currentWidget(), e()->FichaItens());
  }
  // Puts just the key on screen and consults nothing; the caller then asks for the items.
  void entrada(const char* numero)
  {
    e()->edit("NumeroNf")->setText(QString::fromLatin1(numero));
    e()->edit("CodFornec")->setText("000010");
  }
  QString codMat() const { return e()->edit("CodMat")->text(); }
};

TEST_F(ConsultaItens, NavegacaoPelosItensDaEntrada)
{
  entrada("000000123");
  e()->PVoltaConsItens();
  EXPECT_EQ(e()->estado().OpcaoItens, "CItens");
  EXPECT_EQ(e()->textoStatus(), "Consulta de Itens");
  // Browsing starts at the first item, with the fields closed to typing and the confirm and cancel
  // buttons off, as nothing is being edited.
  EXPECT_EQ(codMat(), "000012");
  EXPECT_DOUBLE_EQ(e()->numero("Quantidade")->Value(), 1234.5);
  EXPECT_FALSE(e()->botao("BtOkItens")->isEnabled());
  EXPECT_FALSE(e()->botao("BtCancelarItens")->isEnabled());
  for (const char* b : {"BtAltItens", "BtExcItens", "BtIncItens", "BtAnteriorItens", "BtProximoItens", "BtExibirItens"})
    EXPECT_TRUE(e()->botao(QString::fromLatin1(b))->isEnabled()) << b;
  EXPECT_FALSE(e()->numero("Quantidade")->isEnabled());

  // Forward and back, wrapping round at both ends; entry 124 never shows.
  struct Passo {
    const char* botao;
    // Starting from 000012: next gives 000013, next again wraps to 000012, and previous wraps back
    // to 000013. The item of entry 124 has quantity 9, so it would be noticed by the quantity even
    // though its material is also 000012.
    const char* codMat;
  } passos[] = {{"BtProximoItens", "000013"}, {"BtProximoItens", "000012"}, {"BtAnteriorItens", "000013"},
                {"BtAnteriorItens", "000012"}, {"BtAnteriorItens", "000013"}, {"BtProximoItens", "000012"}};
  for (const auto& p : passos) {
    e()->botao(QString::fromLatin1(p.botao))->click();
    EXPECT_EQ(codMat(), QLatin1String(p.codMat)) << p.botao;
    EXPECT_DOUBLE_EQ(e()->numero("Quantidade")->Value(), codMat() == u"000012" ? 1234.5 : 3);
  }

  // Narrowed to one material (an item reached by its code), both buttons
  // go back to all the entry's items.
  struct Estreito {
    const char* material;
    const char* botao;
    const char* esperado;
  } estreitos[] = {{"000012", "BtProximoItens", "000013"}, {"000013", "BtProximoItens", "000012"},
                   {"000013", "BtAnteriorItens", "000012"}};
  for (const auto& c : estreitos) {
    // This leaves the dataset with one item. Moving inside it would stay on the same material, so
    // the buttons must first read all the entry's items and then move from the one shown.
    ASSERT_TRUE(e()->consultas().FMontaSqlNfEntrICodMat("01", "000000123", "000010", QLatin1String(c.material)));
    e()->PMostraItem();
    e()->botao(QString::fromLatin1(c.botao))->click();
    EXPECT_EQ(codMat(), QLatin1String(c.esperado)) << c.material << c.botao;
  }
}

TEST_F(ConsultaItens, GradeDosItensEVoltaAoItemEscolhido)
{
  entrada("000000123");
  e()->PVoltaConsItens(); // the items shown, their options offered
  teste::clica(e()->botao("BtExibirItens"));
  processa();
  QTableWidget* g = e()->GridNfEntrI();
  ASSERT_TRUE(g->isVisible());
  // Row 0 holds the titles, so two items make three rows and the item rows start at 1.
  ASSERT_EQ(g->rowCount(), 3);
  // Quantities and values have two decimals, the base has six, and null columns appear as zeros.
  // The description of 000013 is the one given for this entry, not the registered one.
  const QStringList esperadas[] = {
    {"000012", "LIXA 120", "1.234,50", "2,50", "0,10", "5,00", "18,00", "100,000000", "1"},
    {"000013", "COLA DE CONTATO", "3,00", "1,25", "0,00", "0,00", "0,00", "0,000000", "2"}};
  for (int linha = 1; linha <= 2; ++linha)
    for (int col = 0; col < 9; ++col)
      EXPECT_EQ(g->item(linha, col)->text(), esperadas[linha - 1][col]) << linha << "," << col;
  EXPECT_TRUE(g->item(1, 2)->textAlignment() & Qt::AlignRight);
  EXPECT_FALSE(e()->edit("CodMat")->isVisible());

  // Enter on the second row shows that item.
  g->setCurrentCell(2, 0);
  // The key is sent straight to the grid, so the step does not depend on where the focus is.
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(g, &enter);
  processa();
  EXPECT_FALSE(g->isVisible());
  EXPECT_EQ(codMat(), "000013");
  EXPECT_EQ(e()->edit("MostraMaterial")->text(), "COLA DE CONTATO");
  EXPECT_EQ(e()->estado().OpcaoItens, "CItens");
  // Back to the list and a double click on the first row.
  teste::clica(e()->botao("BtExibirItens"));
  processa();
  g->setCurrentCell(1, 3);
  // The signal is emitted by hand, standing for the double click; the row number includes the
  // title row.
  emit g->cellDoubleClicked(1, 3);
  processa();
  EXPECT_EQ(codMat(), "000012");
}

TEST_F(ConsultaItens, EntradaSemItensLevaAInclusao)
{
  // The item goes but the entry itself stays, so the key on screen is still valid and has nothing
  // to browse.
  executar("delete from NFENTRIMAT where NUMERONF = '000000124'");
  entrada("000000124");
  novasMensagens();
  e()->PVoltaConsItens();
  const QStringList vistas = novasMensagens();
  ASSERT_EQ(vistas.size(), 1);
  EXPECT_TRUE(vistas.first().startsWith(QString::fromUtf8("Não existem itens cadastrados para este cabeçalho!")));
  EXPECT_TRUE(vistas.first().contains(QString::fromUtf8("botão \"Finaliza NF\"!")));
  // After the message the window starts an inclusion by itself and stays on the items tab.
  EXPECT_EQ(e()->estado().OpcaoItens, "I");
  EXPECT_EQ(e()->PageEntMat()->currentWidget(), e()->FichaItens());

  // The inclusion given up (Esc, then Cancelar), the grid of an entry without
  // items says the same and stays hidden.
  e()->campo("CodMat")->setFocus();
  processa();
  tecla(Qt::Key_Escape);
  processa();
  teste::clica(e()->botao("BtCancelarItens"));
  processa();
  // The messages of leaving the inclusion are dropped, so that the one counted next comes from the
  // grid's button.
  novasMensagens();
  teste::clica(e()->botao("BtExibirItens"));
  processa();
  const QStringList grade = novasMensagens();
  ASSERT_EQ(grade.size(), 1);
  EXPECT_TRUE(grade.first().startsWith(QString::fromUtf8("Não existem itens cadastrados para este cabeçalho!")));
  EXPECT_FALSE(e()->GridNfEntrI()->isVisible());
}

TEST_F(ConsultaItens, DadosDaUltimaEntradaDoMaterial)
{
  executar("update MATERIAIS set FORNEC_ULT_ENT1 = '000020', PR_ULT_ENT1 = 4.567, QUANT_ULT_ENT1 = 10, "
           "DATA_ULT_ENT1 = '2026-02-01' where CODMAT = '000013'");
  executar(teste::kSemGuardaParatlm);
  executar("delete from PARATLM");
  executar("insert into PARATLM (PEGAPRECOULTIMAENTRADA) values ('S')");
  // Entry 124 is used because it does not have material 000013 yet; on entry 123 the code would be
  // refused as already present.
  entrada("000000124");
  e()->PVoltaConsItens(); // its item shown, the item options offered
  teste::clica(e()->botao("BtIncItens"));
  ASSERT_EQ(e()->estado().OpcaoItens, "I");
  e()->edit("CodMat")->setFocus();
  processa();
  // The text is set after the field has the focus, so that the Enter leaves the field and runs the
  // lookup.
  e()->edit("CodMat")->setText("13");
  tecla(Qt::Key_Return);
  processa();
  EXPECT_EQ(e()->edit("DataUltEnt")->text(), "01/02/2026");
  EXPECT_EQ(e()->edit("FornecUltEnt")->text(), "000020");
  EXPECT_EQ(e()->edit("NomeFornecUltEnt")->text(), "ALFA PAPEIS");
  EXPECT_EQ(e()->edit("QuantUltEnt")->text(), "10,00");
  // The stored price of 4.567 is rounded to two decimals on display. The same rounded 4.57 is what
  // PEGAPRECOULTIMAENTRADA 'S' offers as the item's price.
  EXPECT_EQ(e()->edit("PrecoUltEnt")->text(), "4,57");
  EXPECT_DOUBLE_EQ(e()->numero("PrecoNf")->Value(), 4.57);
  ASSERT_TRUE(e()->botao("btDadosUltEnt")->isEnabled());
  QWidget* grupo = e()->campo("gbDadosUltEnt");
  EXPECT_FALSE(grupo->isVisible());
  teste::clica(e()->botao("btDadosUltEnt"));
  processa();
  EXPECT_TRUE(grupo->isVisible());
  // Opening the group takes the focus to its close button, and closing it gives the focus to the
  // quantity, the next field to be typed.
  EXPECT_EQ(QApplication::focusWidget(), e()->campo("btFecharDadosUltEnt"));
  teste::clica(e()->botao("btFecharDadosUltEnt"));
  processa();
  EXPECT_FALSE(grupo->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), e()->campo("Quantidade"));
}

TEST_F(ConsultaItens, ListaDoTipoFiscal)
{
  auto* lista = qobject_cast<QComboBox*>(e()->campo("MostraTipoFisc"));
  ASSERT_EQ(lista->count(), 3);
  // Codes 1 to 3 select the text of the same position in the list. An unknown code, "4", or an
  // empty one must leave no text, not the one selected before.
  struct Caso {
    const char* tipo;
    const char* texto;
  } casos[] = {{"1", "ICM INCIDE SOBRE IPI"}, {"2", "ICM NÃO INCIDE SOBRE IPI"},
               {"3", "SUBST. TRIBUT. INCIDE SOBRE IPI"}, {"4", ""}, {"", ""}};
  for (const auto& c : casos) {
    e()->edit("TipoFisc")->setText(QString::fromLatin1(c.tipo));
    EXPECT_EQ(lista->currentText(), QString::fromUtf8(c.texto)) << c.tipo;
  }
  // Choosing in the list fills the code.
  e()->edit("TipoFisc")->clear();
  // Index 2 is the third entry and gives the code "3". Setting the index from code does not emit
  // activated, which stands for the user's choice, so it is emitted separately.
  lista->setCurrentIndex(2);
  emit lista->activated(2);
  EXPECT_EQ(e()->edit("TipoFisc")->text(), "3");
  // No entry chosen: refused and emptied.
  novasMensagens();
  // Index -1 means that nothing in the list is chosen. The handler is called directly and must
  // empty the code instead of keeping the earlier "3".
  lista->setCurrentIndex(-1);
  e()->MostraTipoFiscChange();
  EXPECT_EQ(ultimaMensagem(), "Use os valores do sistema para tipo fiscal!");
  EXPECT_TRUE(e()->edit("TipoFisc")->text().isEmpty());
}

} // namespace

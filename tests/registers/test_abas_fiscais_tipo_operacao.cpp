// The tax tabs of the operation-type register: the column each control of
// "Complementos", "ICMS/ST/IPI", "PIS/COFINS" and "SPED" fills (stored through
// Ok and shown back), and the behaviour of the PIS/COFINS and SPED tabs.
#include "UApoioTipoOperacao.h"
#include "registers/master/UFrmCadastro.h"
#include "registers/pesquisaconta/UFrameContaContabil.h"
#include "registers/pesquisaconta/UFrameContasContabeis.h"
#include "registers/tiposoperacao/UAbasFiscaisTipoOP.h"
#include "registers/tiposoperacao/UCadTipoOP.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UNumEdit.h"
#include "core/controles/UServicosJanelas.h"
#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Rows go into CDOPERC by SQL before the window is asked for them. A test then calls abreTipos,
// shows a row with consulta, switches it to editing with altera, and reads what Ok stored through
// coluna, past the window.
class TfAbasFiscais : public TesteTipoOperacao {
protected:
  void SetUp() override
  {
    // The base set-up comes first; the codes are added on top of it. 5102 has to be among them
    // because insereTipo gives it to each row it writes.
    TesteTipoOperacao::SetUp();
    // The CFOP fields accept only registered codes.
    registraCfops({"5102", "6102", "1102", "1202", "1403", "1604", "1949", "3949", "5206", "5353", "5405", "6405", "5933", "5949", "6949"});
  }
  void contas()
  {
    // The codes keep their trailing dot: the tests type them in that form and expect the same text
    // in CDOPERC.
    executar("INSERT INTO CONTACT (CONTAREDU, CONTAANAL, CODEMPRESA, DESCRICAO, ANALSINT, GRAU) "
             "VALUES (12, '1.1.01.001.', '00', 'CAIXA GERAL', 'A', 4)");
    executar("INSERT INTO CONTACT (CONTAREDU, CONTAANAL, CODEMPRESA, DESCRICAO, ANALSINT, GRAU) "
             "VALUES (31, '3.1.01.001.', '00', 'RECEITA DE VENDAS', 'A', 4)");
  }
  // A type of the given kind with the neutral side of its options.
  void insereTipo(const QString& codigo, const QString& tipo)
  {
    // The kind goes in twice, as the description and as TPOPERACAO, so kind "4" is described as
    // "TIPO 4". Columns left out here keep what the database gives them on insert.
    executar(QStringLiteral("INSERT INTO CDOPERC (CODOPER, NOP, DESCRICAO, TPOPERACAO, GERAREC, ATIVO, GERACTB, "
                            "GERALIVROS, GERAPAGAR, INTBAN, INTCXA, INTPREDATA, IMPRIMENF, "
                            "ABATEFINANCEIRODEVOLUCAONF, NAOGERAPISCOFINS, PISCOFINSINCIDEICMS) "
                            "VALUES ('%1', '5102/    ', 'TIPO %2', '%2', 'N', 'S', 'N', '0', 'N', '1', '1', '1', "
                            "'D', 'N', 0, 0)")
               .arg(codigo, tipo));
  }
  void altera()
  {
    // The yes is prepared before the click, since a question would come up while click() is still
    // running. The messages gathered so far are then dropped, so a later novasMensagens() returns
    // just what the test itself caused.
    mensagens->responder(true);
    bt("BtAlt")->click();
    novasMensagens();
  }
  QString coluna(const QString& codigo, const QString& nome)
  {
    // A missing row, a NULL and an empty text give three different results. The NULL test has to
    // come before toString(), which would turn NULL into an empty text.
    TConsulta q(conexao());
    q.setSQL(QStringLiteral("SELECT %1 FROM CDOPERC WHERE CODOPER = '%2'").arg(nome, codigo));
    q.Open();
    if (q.IsEmpty()) return QStringLiteral("<sem linha>");
    const QVariant v = q.Fields(0).Value();
    return v.isNull() ? QStringLiteral("<null>") : v.toString();
  }
  void clicaAba(QWidget* pagina)
  {
    // Clicks the middle of the page's own tab, as a user would, instead of setting the index.
    // Callers check currentWidget() where the page reached matters.
    QTabBar* barra = j()->PageControl1->tabBar();
    const QRect r = barra->tabRect(j()->PageControl1->indexOf(pagina));
    QTest::mouseClick(barra, Qt::LeftButton, {}, r.center());
    processa();
  }
  QList<QCheckBox*> base() const
  {
    // The eight boxes that cbGeraPISCOFINS clears and locks together. chkPisCofinsIncideICMS is
    // left out because it keeps its tick on that lock and also depends on the kind of operation.
    return {j()->chkPisCofinsIncideFrete,  j()->chkPisCofinsIncideEncargos, j()->chkPisCofinsIncideDescontos,
            j()->chkPisCofinsIncideIpi,    j()->chkPisCofinsIncideIcmsst,   j()->chkPisCofinsIncideSeguro,
            j()->chkPisCofinsIncideOutrasDespesas, j()->chkPisCofinsIncideImpImportacao};
  }
};

// ------------------------------------------------------------------ control to column

// One control: how to put it in each of two states, the column and the text
// each state stores, and how to read the state back from the control.
struct TfCaso {
  const char* controle;
  const char* coluna;
  // The window is passed in on each call and never kept, which lets one static list of cases serve
  // several windows.
  std::function<void(TCadTipoOP*, bool)> poe;
  std::function<bool(TCadTipoOP*)> le;
  QString sim;  // stored for the first state
  QString nao;  // stored for the second state
};

// Builds the case of a check box, looked up by object name each time it is used. The pointer found
// is used at once, so the name must be that of a QCheckBox on the window.
TfCaso tfCaixa(const char* nome, const char* coluna, const QString& sim, const QString& nao)
{
  const QString n = QString::fromLatin1(nome);
  return {nome, coluna, [n](TCadTipoOP* t, bool v) { t->findChild<QCheckBox*>(n)->setChecked(v); },
          [n](TCadTipoOP* t) { return t->findChild<QCheckBox*>(n)->isChecked(); }, sim, nao};
}
TfCaso tfSN(const char* nome, const char* coluna) { return tfCaixa(nome, coluna, "S", "N"); }
TfCaso tf10(const char* nome, const char* coluna) { return tfCaixa(nome, coluna, "1", "0"); }
// A radio group: the item of each state.
TfCaso tfGrupo(const char* nome, const char* coluna, int itemSim, const QString& sim, int itemNao, const QString& nao)
{
  // Only itemSim is compared when reading back, so another item, or none, reads as the second
  // state. Item numbers and stored texts are independent: RgAbFinDevNF stores "C" for item 1 and
  // "N" for item 2.
  const QString n = QString::fromLatin1(nome);
  return {nome, coluna,
          [n, itemSim, itemNao](TCadTipoOP* t, bool v) {
            t->findChild<TGrupoItensTipoOp*>(n)->setItemIndex(v ? itemSim : itemNao);
          },
          [n, itemSim](TCadTipoOP* t) { return t->findChild<TGrupoItensTipoOp*>(n)->ItemIndex() == itemSim; }, sim,
          nao};
}

const QList<TfCaso>& tfCasos()
{
  // Control and column names often differ (NfVenda fills SIMPLESFAT), so a pair cannot be worked
  // out from the name. Some cases depart from the usual two texts: ckIpiBaseIcms stores NULL when
  // unticked, a ticked cbGeraPISCOFINS stores 1 in NAOGERAPISCOFINS, and item 4 of cmbRegE316
  // stores "090" while item 0 stores an empty text. PercPC is read back with a tolerance of 0.001,
  // being a floating-point value.
  static const QList<TfCaso> casos = {
    // Complementos
    tfSN("AtualEst", "ATUALEST"), tfSN("BaixaOrc", "BAIXAORC"), tfSN("MapaVenda", "MAPAVENDA"),
    tfSN("SugestaoCompra", "MAPACOMPRAS"), tfSN("Comissao", "COMISSAO"), tfSN("DevVenda", "DEVVENDA"),
    tfSN("DevCmp", "DEVCMP"), tfSN("NfVenda", "SIMPLESFAT"), tfSN("IsencaoISS", "ISENCAOISS"),
    tfSN("ObsLivFisc", "INFOBSLIVROFISCAL"), tf10("CbTransferenciaFiliais", "TRANSFENTREFILIAIS"),
    tfSN("ckINSSNfs", "SOLICITAINSSRETIDO"), tfSN("SomenteImportacao", "SOMENTEIMPORTACAO"),
    tf10("chkTruncaVlrDevCompra", "TRUNCAVALORESDEVCOMPRA"),
    tfGrupo("EntConsig", "ENTCONSIG", 0, "S", 1, "N"), tfGrupo("ConsigNaoVd", "DEVCONSIGNAOVEND", 0, "S", 1, "N"),
    tfGrupo("FatMercConsig", "FATMERCCONSIG", 0, "S", 1, "N"), tfGrupo("DevolConsig", "DEVCONSIG", 0, "S", 1, "N"),
    tfGrupo("SaidaConsig", "SAIDCONSIG", 0, "S", 1, "N"),
    tfGrupo("FatConsig", "FATURAMENTOCONSIGNACAO", 0, "S", 1, "N"),
    tfGrupo("RgAbFinDevNF", "ABATEFINANCEIRODEVOLUCAONF", 1, "C", 2, "N"),
    tf10("chkEntradaDescAbateICMS", "ENTRADADESCONTOABATEICMS"),
    tf10("chkEntradaDescCalcICMSItem", "ENTRADADESCCALCICMSITEM"),
    tf10("chkEntradaNaoAproveitaST", "ENTRADANAOAPROVEITAICMSST"),
    tf10("chkEntradaCalculaImpostoPorValor", "ENTRADACALCULAIMPOSTOPORVALOR"),
    tf10("chkEntradaDeduzIcms", "ENTRADADEDUZIRICMS"), tf10("chkEntradaDescParteBaseICMSST", "ENTRADADESCBASEICMSST"),
    tf10("chkEntradaEncargosIncidemICMS", "ENTRADAENCARGOSINCIDEMICMS"),
    tf10("chkEntradaAbateICMSDesonerado", "ENTRADAABATEICMSDESONERADO"),
    tf10("chkEntradaFaturamentoDiretoVeiculos", "ENTRADADESCONSIDERASTTOTALNF"),
    tfGrupo("MostraEntradaTipoFiscal", "ENTRADATIPOFISCAL", 2, "2", 0, "0"),
    // ICMS/ST/IPI
    tfSN("ICMS", "ICMS"), tfSN("BaseICM", "BASEICM"), tfCaixa("ckIpiBaseIcms", "IPISEMPREBASEICM", "S", "<null>"),
    tfSN("ckFreteIncideICMS", "FRETEINCIDEICMS"), tfSN("chkSeguroIncideICMS", "SEGUROINCIDEICMS"),
    tfSN("DescontoBaseRedICMS", "ICMSBASEREDUZIDA"), tfSN("IPI", "IPI"),
    tfSN("DescontoReduzBaseIPI", "DESCONTOREDUZBASEIPI"), tfSN("ckIpiIncideFrete", "IPIINCIDEFRETE"),
    tfSN("ckOutrasDespesasTributadas", "OUTRASDESPESASTRIBUTADAS"), tfSN("SubsTribManual", "SUBSTRIBMANUAL"),
    tfSN("CkStDadosAdicNaoDestaca", "STDADOSADICNAODESTACAR"), tfSN("IPIBaseST", "IPIBASEST"),
    tfSN("ckSTNFNaoDestaca", "STNFNAODESTACA"), tfSN("CbOutrasDespesasIncideICMSST", "OUTRASDESPESASINCIDEICMSST"),
    tfSN("chkSeguroIncideICMSST", "SEGUROINCIDEICMSST"), tfSN("CbFreteIncideICMSST", "FRETEINCIDEICMSST"),
    // PIS/COFINS
    tf10("cbGeraPISCOFINS", "NAOGERAPISCOFINS"),
    {"PercPC", "PERCPISCOFINS", [](TCadTipoOP* t, bool v) { t->PercPC->setValue(v ? 3.65 : 0); },
     [](TCadTipoOP* t) { return qAbs(t->PercPC->Value() - 3.65) < 0.001; }, "3.65", "0"},
    tfSN("chkPisCofinsIncideFrete", "PISCOFINSINCIDEFRETE"), tfSN("chkPisCofinsIncideEncargos", "PISCOFINSINCIDEENCARGOS"),
    tfSN("chkPisCofinsIncideDescontos", "PISCOFINSINCIDEDESCONTOS"), tfSN("chkPisCofinsIncideIpi", "PISCOFINSINCIDEIPI"),
    tfSN("chkPisCofinsIncideIcmsst", "PISCOFINSINCIDEICMSST"), tfSN("chkPisCofinsIncideSeguro", "PISCOFINSINCIDESEGURO"),
    tfSN("chkPisCofinsIncideOutrasDespesas", "PISCOFINSINCIDEOUTRASDESPESAS"),
    tfSN("chkPisCofinsIncideImpImportacao", "PISCOFINSINCIDEIMPIMPORTACAO"),
    tf10("chkPisCofinsIncideICMS", "PISCOFINSINCIDEICMS"),
    // SPED
    {"cmbRegE316", "REGISTROE316", [](TCadTipoOP* t, bool v) { t->cmbRegE316->setCurrentIndex(v ? 4 : 0); },
     [](TCadTipoOP* t) { return t->cmbRegE316->currentIndex() == 4; }, "090", ""},
  };
  return casos;
}

TEST_F(TfAbasFiscais, CadaControleGravaSuaColunaEMostraDeVolta)
{
  // Kind 4 is one of those that leave chkPisCofinsIncideICMS free. A kind that locks the box
  // ticked could not show its unticked state.
  insereTipo("020", "4");
  abreTipos();
  for (const TfCaso& c : tfCasos()) {
    SCOPED_TRACE(c.controle);
    // Ends on false, so the shared row "020" is back in the second state of this column before the
    // next control is tried.
    for (const bool estado : {true, false}) {
      const QString esperado = estado ? c.sim : c.nao;
      // The control stored through Ok.
      consulta("020");
      // Without a selected record the steps below would have nothing to alter, so the test stops
      // here.
      ASSERT_TRUE(j()->RegistroSelecionado());
      altera();
      c.poe(j(), estado);
      bt("BtOk")->click();
      EXPECT_EQ(novasMensagens(), QStringList());
      // Trimmed because a fixed-width column comes back padded with blanks.
      EXPECT_EQ(coluna("020", c.coluna).trimmed().toStdString(), esperado.toStdString()) << (estado ? "sim" : "nao");
      // And the column shown back.
      c.poe(j(), !estado);
      // The control has just been put in the opposite state, so it can match only if showing the
      // row really sets it. A value left over from the first half would fail.
      consulta("020");
      EXPECT_EQ(c.le(j()), estado) << (estado ? "sim" : "nao");
      // Leaves the record, through BtVoltar when it is on screen and then with Escape, before the
      // next round asks for the row again.
      bt("BtVoltar")->isVisible() ? bt("BtVoltar")->click() : void();
      tecla(Qt::Key_Escape);
    }
  }
}

TEST_F(TfAbasFiscais, ContasDoSpedPorTipo)
{
  contas();
  insereTipo("021", "4");
  insereTipo("022", "2");
  // The service account is filled beforehand, so the NULL found at the end shows that Ok emptied
  // it and not that it was never set.
  executar("UPDATE CDOPERC SET CONTACONTABILSERVICO = '3.1.01.001.' WHERE CODOPER = '022'");
  abreTipos();
  consulta("021");
  altera();
  // Kind 4 uses the frame with two accounts: the revenue field goes to CONTAANAL and the expense
  // field to CONTACONTABILSERVICO. The two codes differ, so swapped columns would be noticed.
  j()->ContasContabeisRevServ->EdContaReceita->setText("1.1.01.001.");
  j()->ContasContabeisRevServ->EdContaDespesa->setText("3.1.01.001.");
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(coluna("021", "CONTAANAL"), "1.1.01.001.");
  EXPECT_EQ(coluna("021", "CONTACONTABILSERVICO"), "3.1.01.001.");
  consulta("022");
  altera();
  // Kind 2 uses the frame with a single account, which goes to CONTAANAL.
  j()->ContaContabil->EdContaContabil->setText("1.1.01.001.");
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(coluna("022", "CONTAANAL"), "1.1.01.001.");
  EXPECT_EQ(coluna("022", "CONTACONTABILSERVICO"), "<null>") << "one account empties the service account";
}

// ------------------------------------------------------------------ PIS/COFINS

TEST_F(TfAbasFiscais, NaoGerarPisCofinsLimpaETravaABaseEDesmarcarSoDestrava)
{
  insereTipo("030", "4");
  abreTipos();
  consulta("030");
  altera();
  // All boxes start ticked, otherwise the clearing below could not be seen.
  for (QCheckBox* c : base()) c->setChecked(true);
  // click() acts like the user and emits clicked(), which setChecked() does not.
  j()->cbGeraPISCOFINS->click();
  for (QCheckBox* c : base()) {
    EXPECT_FALSE(c->isChecked()) << c->objectName().toStdString();
    EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
  }
  EXPECT_FALSE(j()->chkPisCofinsIncideICMS->isChecked()) << "Alteração leaves \"Não abate ICMS\" as it was";
  EXPECT_FALSE(j()->chkPisCofinsIncideICMS->isEnabled());
  // The second click only unlocks: the boxes ticked at the start stay unticked, as their former
  // state is not brought back.
  j()->cbGeraPISCOFINS->click();
  for (QCheckBox* c : base()) {
    EXPECT_FALSE(c->isChecked()) << c->objectName().toStdString();
    EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
  }
  EXPECT_TRUE(j()->chkPisCofinsIncideICMS->isEnabled());
}

TEST_F(TfAbasFiscais, InclusaoMarcaNaoAbateIcmsESoAlgunsTiposOLiberam)
{
  abreTipos();
  bt("BtInc")->click();
  EXPECT_TRUE(j()->chkPisCofinsIncideICMS->isChecked());
  // Item index, the code it stands for, and whether the box stays free. Codes run "1" to "9" and
  // then go on with letters, so item 8 is "9" and item 9 is "A". Item 0 is tried last, after
  // another item, so that choosing it is a real change.
  const struct { int item; const char* tipo; bool livre; } casos[] = {
    {1, "2", false}, {2, "3", true}, {3, "4", true}, {4, "5", false}, {5, "6", false}, {6, "7", false},
    {7, "8", false}, {8, "9", true}, {9, "A", true}, {10, "B", true}, {11, "C", true}, {12, "D", false},
    {13, "E", false}, {0, "1", false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tipo);
    // Unticked before each choice, so a tick found on a locked box was put there by choosing the
    // kind.
    j()->chkPisCofinsIncideICMS->setChecked(false);
    j()->TpOperacao->setItemIndex(c.item);
    // Checks the table itself: if the item does not give the expected code, the result below would
    // be about another kind.
    ASSERT_EQ(j()->FTipoOperacao(), QString::fromLatin1(c.tipo));
    EXPECT_EQ(j()->chkPisCofinsIncideICMS->isEnabled(), c.livre);
    if (!c.livre) EXPECT_TRUE(j()->chkPisCofinsIncideICMS->isChecked());
  }
}

TEST_F(TfAbasFiscais, DesmarcarNaoAbateIcmsNaAbaAvisaDoProcessoReferenciado)
{
  insereTipo("031", "4");
  // insereTipo stores 0 here. With 1 the box opens ticked, and the first click is the one that
  // unticks it.
  executar("UPDATE CDOPERC SET PISCOFINSINCIDEICMS = 1 WHERE CODOPER = '031'");
  abreTipos();
  consulta("031");
  altera();
  clicaAba(j()->TabPisCofins);
  ASSERT_EQ(j()->PageControl1->currentWidget(), j()->TabPisCofins);
  // Drops whatever opening the tab may have said, leaving only the message of the click.
  novasMensagens();
  j()->chkPisCofinsIncideICMS->click();
  EXPECT_EQ(novasMensagens(), QStringList{TAbasFiscaisTipoOP::kAvisoProcessoReferenciado});
  j()->chkPisCofinsIncideICMS->click();  // checking again says nothing
  EXPECT_EQ(novasMensagens(), QStringList());
}

TEST_F(TfAbasFiscais, ConsultaMantemABaseTravadaAoTrocarDeAbaSemMexerNaLinha)
{
  insereTipo("032", "4");
  // Two of the eight boxes are stored ticked. They must still be ticked under the lock of a mere
  // consultation, unlike the lock of cbGeraPISCOFINS, which clears them.
  executar("UPDATE CDOPERC SET PISCOFINSINCIDEFRETE = 'S', PISCOFINSINCIDESEGURO = 'S' WHERE CODOPER = '032'");
  abreTipos();
  consulta("032");
  clicaAba(j()->TabPisCofins);
  ASSERT_EQ(j()->PageControl1->currentWidget(), j()->TabPisCofins);
  for (QCheckBox* c : base()) EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
  EXPECT_TRUE(j()->chkPisCofinsIncideFrete->isChecked());
  EXPECT_TRUE(j()->chkPisCofinsIncideSeguro->isChecked());
  EXPECT_FALSE(j()->btnConvCfop->isVisible()) << "the CFOP conversion button belongs to the first tab";
  clicaAba(j()->TabDadInic);
  EXPECT_TRUE(j()->btnConvCfop->isVisible());
}

TEST_F(TfAbasFiscais, EnterNoImpostoDeImportacaoLevaAsContasDoSped)
{
  contas();
  insereTipo("033", "2");
  abreTipos();
  consulta("033");
  altera();
  clicaAba(j()->TabPisCofins);
  // Put on the second page first, so that finding index 0 at the end shows Enter brought the first
  // page back.
  j()->PageControlSped->setCurrentIndex(1);
  j()->chkPisCofinsIncideImpImportacao->setFocus();
  // The key goes to whatever holds the focus, so the test is worthless if the box did not take it.
  ASSERT_TRUE(j()->chkPisCofinsIncideImpImportacao->hasFocus());
  tecla(Qt::Key_Return, "\r");
  processa();
  EXPECT_EQ(j()->PageControl1->currentWidget(), j()->TabContasSped);
  EXPECT_EQ(j()->PageControlSped->currentIndex(), 0);
  EXPECT_EQ(foco(), j()->ContaContabil->EdContaContabil);
}

// ------------------------------------------------------------------ SPED

TEST(TfRegistroE316, CodigoGravadoViraItemDaLista)
{
  // A code is matched by its leading number: "0" and "000" both give item 1, and "090 - OUTRAS"
  // gives item 4. An empty code, or a number outside the list such as "001", gives item 0.
  const struct { const char* codigo; int item; } casos[] = {
    {"", 0}, {"000", 1}, {"0", 1}, {"003", 2}, {"006", 3}, {"090", 4}, {"090 - OUTRAS", 4}, {"001", 0}, {"999", 0}};
  for (const auto& c : casos)
    EXPECT_EQ(TAbasFiscaisTipoOP::FIndiceRegistroE316(QString::fromLatin1(c.codigo)), c.item) << c.codigo;
  // Text that does not start with a number raises EErro, unless the caller passes a flag; then the
  // result is 0 and the flag turns false. It starts as true below so that the change can be seen.
  EXPECT_THROW(TAbasFiscaisTipoOP::FIndiceRegistroE316(QStringLiteral("X90")), EErro);
  bool valido = true;
  EXPECT_EQ(TAbasFiscaisTipoOP::FIndiceRegistroE316(QStringLiteral("X90"), &valido), 0);
  EXPECT_FALSE(valido);
}

TEST_F(TfAbasFiscais, EnterAbreAListaDoRegistroE316)
{
  insereTipo("035", "2");
  abreTipos();
  consulta("035");
  altera();
  clicaAba(j()->TabContasSped);
  j()->PageControlSped->setCurrentIndex(1);
  processa();
  ASSERT_TRUE(j()->cmbRegE316->isEnabled());
  // Walks back along the focus chain to the nearest widget that Tab could reach, skipping hidden,
  // disabled or unfocusable ones. The chain is a ring, so arriving at the combo again means there
  // is none, and the ASSERT_NE after the loop catches that.
  QWidget* antes = j()->cmbRegE316->previousInFocusChain();
  while (antes != j()->cmbRegE316 &&
         !(antes->isVisible() && antes->isEnabled() && (antes->focusPolicy() & Qt::TabFocus)))
    antes = antes->previousInFocusChain();
  ASSERT_NE(antes, j()->cmbRegE316);
  antes->setFocus();
  tecla(Qt::Key_Return, "\r");
  processa();
  EXPECT_TRUE(j()->cmbRegE316->view()->isVisible());
  // The list is closed first, so that the check at the end is about the second arrival only.
  j()->cmbRegE316->hidePopup();
  // Reaching it by other means leaves it closed.
  antes->setFocus();
  j()->cmbRegE316->setFocus();
  EXPECT_FALSE(j()->cmbRegE316->view()->isVisible());
}

TEST_F(TfAbasFiscais, PlanoDeContasVazioSoAvisa)
{
  // contas() is not called, so this test adds no account to CONTACT.
  insereTipo("034", "2");
  abreTipos();
  consulta("034");
  altera();
  clicaAba(j()->TabContasSped);
  QGroupBox* g = j()->ContaContabil->GbContaContabil;
  ASSERT_TRUE(g->isVisible());
  // The click goes to the group box itself, near its corner, and not to the edit inside it.
  QTest::mouseClick(g, Qt::LeftButton, {}, QPoint(2, 2));
  EXPECT_EQ(novasMensagens(), QStringList{TAbasFiscaisTipoOP::kAvisoSemContasContabeis});
  EXPECT_EQ(j()->ContaContabil->EdContaContabil->text(), "");
}

}  // namespace

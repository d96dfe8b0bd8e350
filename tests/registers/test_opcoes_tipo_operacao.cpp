// The option rules of the operation-type register: the availability of the
// financial switches by kind, mode and release (pure), what the DIFAL, FCP and
// freight-annulment notes force and what choosing no note gives back, the
// restricted alteration, the pre-sale lock, the single switches and the last
// questions before the row is written, driven offscreen.
#include "UApoioTipoOperacao.h"
#include "registers/tiposoperacao/UCadTipoOP.h"
#include "registers/tiposoperacao/UOpcoesTipoOP.h"
#include "core/controles/UComboLookup.h"
#include "core/bd/UConsulta.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// ------------------------------------------------------------------ pure rules

struct TpCasoDisponivel {
  // Each row of the table below fills this struct in order: the switch asked about, the kind and
  // mode codes, the three flags and the expected answer. The struct is an aggregate, so a new
  // field has to be added to the rows at the same position.
  TOpcaoDisponivelTipoOp opcao;
  const char* tipo;
  const char* modo;
  // Copied in the loop below to liberado, usaFormaPagamento and tipoDav of the situation. Three
  // bools side by side are easy to swap in a row without the compiler noticing.
  bool liberado, usaForma, dav;
  bool esperado;
};

TEST(TpDisponibilidade, CadaOpcaoPorTipoModoELiberacao)
{
  using O = TOpcaoDisponivelTipoOp;
  const TpCasoDisponivel casos[] = {
    // "Atualiza Estoque": not for 1 and 5 to 8, nor for the pre-sale type.
    {O::AtualizaEstoque, "2", "I", false, true, false, true},
    {O::AtualizaEstoque, "1", "I", false, true, false, false},
    {O::AtualizaEstoque, "7", "I", false, true, false, false},
    {O::AtualizaEstoque, "9", "A", true, false, false, true},
    {O::AtualizaEstoque, "9", "A", false, true, false, false},
    {O::AtualizaEstoque, "2", "I", false, true, true, false},
    // "Gera Receber": CT-e in every mode; otherwise only with the payment form.
    {O::GeraReceber, "E", "C", false, false, false, true},
    {O::GeraReceber, "E", "A", false, false, false, true},
    {O::GeraReceber, "E", "", false, false, false, true},
    {O::GeraReceber, "2", "I", false, true, false, true},
    {O::GeraReceber, "2", "I", false, false, false, false},
    {O::GeraReceber, "2", "A", false, true, false, false},
    {O::GeraReceber, "B", "A", true, true, false, true},
    {O::GeraReceber, "9", "I", false, true, false, false},
    {O::GeraReceber, "D", "I", false, true, false, false},
    // "Gera Contas a Pagar": 5, 6, 9, D and E.
    {O::GeraPagar, "5", "I", false, false, false, true},
    {O::GeraPagar, "E", "A", true, false, false, true},
    {O::GeraPagar, "2", "I", false, true, false, false},
    {O::GeraPagar, "9", "C", false, true, false, false},
    // "Gera Contabilidade": every kind in an editable mode.
    {O::GeraContabilidade, "7", "I", false, false, false, true},
    {O::GeraContabilidade, "7", "A", false, false, false, false},
    {O::GeraContabilidade, "7", "E", true, false, false, false},
    // Integrations: not 9 nor A, only with the payment form.
    {O::IntegracaoBancaria, "5", "I", false, true, false, true},
    {O::IntegracaoBancaria, "5", "I", false, false, false, false},
    {O::IntegracaoBancaria, "A", "I", false, true, false, false},
    {O::IntegracaoBancaria, "E", "C", false, true, false, false},
    {O::IntegracaoCaixa, "9", "A", true, true, false, false},
    {O::IntegracaoCaixa, "1", "A", true, true, false, true},
    // "Emite Cheque": not 9 nor A, whatever the payment form.
    {O::EmiteCheque, "6", "I", false, false, false, true},
    {O::EmiteCheque, "A", "I", false, true, false, false},
  };
  for (const TpCasoDisponivel& c : casos) {
    // A new situation for each row, so fields the table does not name keep their defaults and
    // nothing carries over from the row before.
    TSituacaoOpcoesTipoOp s;
    s.tipo = QString::fromLatin1(c.tipo);
    s.modo = QString::fromLatin1(c.modo);
    s.liberado = c.liberado;
    s.usaFormaPagamento = c.usaForma;
    s.tipoDav = c.dav;
    EXPECT_EQ(FOpcaoDisponivelTipoOp(c.opcao, s), c.esperado)
      << int(c.opcao) << " tipo " << c.tipo << " modo " << c.modo << " liberado " << c.liberado;
  }
  // The program run as the "MXT" module keeps the financial switches closed.
  TSituacaoOpcoesTipoOp mxt;
  mxt.tipo = QStringLiteral("5");
  mxt.modo = QStringLiteral("I");
  mxt.usaFormaPagamento = true;
  mxt.moduloRestrito = true;
  for (O o : {O::GeraPagar, O::IntegracaoBancaria, O::EmiteCheque}) EXPECT_FALSE(FOpcaoDisponivelTipoOp(o, mxt));
  EXPECT_TRUE(FOpcaoDisponivelTipoOp(O::GeraContabilidade, mxt));
}

TEST(TpDisponibilidade, DeducaoDoIssSoSemNotasDeAjusteEComDevolucao)
{
  // ajuste, exportacao and ajusteSt are numbers where zero means no such note; simbolica and
  // varios are the two kinds of return that can open the option.
  struct Caso {
    int ajuste, exportacao, ajusteSt;
    bool simbolica, varios;
    bool esperado;
  };
  // With the three numbers at zero the answer is simbolica or varios: true/false and false/true
  // open the option, false/false does not. The other four rows each set a single number and must
  // close it whatever the returns say. The row with -1 shows that a value other than zero counts,
  // not just a positive one.
  const Caso casos[] = {{0, 0, 0, true, false, true},  {0, 0, 0, false, true, true}, {0, 0, 0, false, false, false},
                        {1, 0, 0, true, false, false}, {0, 2, 0, true, true, false}, {0, 0, 3, true, false, false},
                        {-1, 0, 0, true, false, false}};
  for (const Caso& c : casos) {
    TSituacaoOpcoesTipoOp s;
    // Kind and mode stay fixed at B and I, so the rows vary only the notes and the returns.
    s.tipo = QStringLiteral("B");
    s.modo = QStringLiteral("I");
    s.notaAjuste = c.ajuste;
    s.exportacao = c.exportacao;
    s.ajusteIcmsSt = c.ajusteSt;
    s.devSimbolica = c.simbolica;
    s.devVariosPedidos = c.varios;
    EXPECT_EQ(FOpcaoDisponivelTipoOp(TOpcaoDisponivelTipoOp::DeducaoBaseIss, s), c.esperado)
      << c.ajuste << c.exportacao << c.ajusteSt << c.simbolica << c.varios;
  }
}

const QString kTpAvisoDifal = QStringLiteral(
  "CFOP inválido para tipo de operação de \"Nota de Complemento de DIFAL\", o mesmo deve começar com o dígito 6.");

TEST(TpNotasPuras, CfopDaDifalCreditoDeIcmsEArroz)
{
  // The CFOP text holds two four-character codes around a slash, and an unfilled code is four
  // blanks. Only the first code is judged: "5102/    " is refused, while "6102/5102" passes
  // although the second starts with 5. A blank mask or an empty string gives no warning, and
  // neither does a wrong code when the first argument says it is no DIFAL note.
  EXPECT_EQ(FAvisoCfopDifal(true, QStringLiteral("5102/    ")), kTpAvisoDifal);
  EXPECT_EQ(FAvisoCfopDifal(true, QStringLiteral("6102/5102")), QString());
  EXPECT_EQ(FAvisoCfopDifal(true, QStringLiteral("    /    ")), QString());
  EXPECT_EQ(FAvisoCfopDifal(true, QString()), QString());
  EXPECT_EQ(FAvisoCfopDifal(false, QStringLiteral("5102/    ")), QString());

  // Both texts and both halves count: 1949 is found in the first half of the first text and in the
  // second half of the second. 2949 does not match, so the whole code is compared and not just its
  // ending.
  EXPECT_TRUE(FTemCfop1949(QStringLiteral("1949/    "), QStringLiteral("    /    ")));
  EXPECT_TRUE(FTemCfop1949(QStringLiteral("1102/    "), QStringLiteral("    /1949")));
  EXPECT_FALSE(FTemCfop1949(QStringLiteral("1102/2949"), QStringLiteral("    /    ")));

  // The first code is replaced and the rest of the mask kept, so "5102/6102" becomes "1949/6102"
  // and a blank second half stays four blanks. The window test of the rice anticipation expects
  // the same result.
  EXPECT_EQ(FCfopAntecipacaoArroz(QStringLiteral("5102/6102")), "1949/6102");
  EXPECT_EQ(FCfopAntecipacaoArroz(QStringLiteral("5102/    ")), "1949/    ");
  EXPECT_EQ(FNotasEspecificasTipoOp().size(), 7);
}

// ------------------------------------------------------------------ the window

class TpOpcoes : public TesteTipoOperacao {
protected:
  void SetUp() override
  {
    TesteTipoOperacao::SetUp();
    // The logged branch has to be '01' because the tests insert their PARAMDAV, PARADIVEMP and
    // PARCEIROTRIBUTARIO rows for that company.
    TServicosJanelas::setFilialLogada([] { return QStringLiteral("01"); });
  }
  void TearDown() override
  {
    TesteTipoOperacao::TearDown();
    // The branch function is set through a static call and would outlive the fixture, so it is
    // emptied here to keep '01' out of later tests.
    TServicosJanelas::setFilialLogada({});
  }
  // Writes a plain active type: nothing generated, payment form in use, the three integrations at
  // '1'. extras is a raw SQL assignment list applied afterwards, such as "DEVCMP = 'S'", so a test
  // states only what differs from this base.
  void insereTipo(const QString& codigo, const QString& tipo, const QString& nop, const QString& extras = {})
  {
    // %1 is the code, used in both CODOPER and the description, %2 the CFOP and %3 the kind. The
    // arguments of arg() follow that numbering, so nop comes before tipo there although the method
    // takes them the other way round.
    executar(QStringLiteral("INSERT INTO CDOPERC (CODOPER, NOP, DESCRICAO, TPOPERACAO, GERAREC, GERAPAGAR, GERACTB, "
                            "ATIVO, USAFORMADEPAGAMENTO, INTBAN, INTCXA, INTPREDATA) VALUES ('%1', '%2', 'TIPO %1', "
                            "'%3', 'N', 'N', 'N', 'S', 'S', '1', '1', '1')")
               .arg(codigo, nop, tipo));
    if (!extras.isEmpty()) executar(QStringLiteral("UPDATE CDOPERC SET %1 WHERE CODOPER = '%2'").arg(extras, codigo));
  }
  QString coluna(const QString& codigo, const QString& nome)
  {
    // Returned as trimmed text, so numeric columns compare as "1" or "0" and padding in a
    // character column does not matter.
    return valor(QStringLiteral("SELECT %1 FROM CDOPERC WHERE CODOPER = '%2'").arg(nome, codigo)).toString().trimmed();
  }
  // Alteração of the shown type: the question answered, the release given.
  void altera(bool liberando)
  {
    // The answer is queued before the click because the question is asked while the click is being
    // handled. Queued later, it would come too late for that question.
    mensagens->responder(liberando);
    bt("BtAlt")->click();
  }
  // itemTipo is the zero-based position in the kind group, not the kind's code: 1 is kind 2, 8 is
  // kind 9, 9 is A, 10 is B and 11 is C.
  void inclui(int itemTipo)
  {
    bt("BtInc")->click();
    j()->TpOperacao->botao(itemTipo)->click();
  }
  void escolheNota(const QString& nota)
  {
    // Looked up by text, so the order of the notes in the list does not matter. The assertion
    // leaves only this helper when the text is missing; the calling test carries on with the
    // failure recorded and the old note still chosen.
    const int i = j()->cmbNotasEspecificas->findText(nota);
    ASSERT_GE(i, 0) << nota.toStdString();
    j()->cmbNotasEspecificas->setCurrentIndex(i);
  }
  // Asked of the current window at each call instead of being kept, since a test may delete the
  // window and open another.
  TOpcoesTipoOP* opcoes() const { return TOpcoesTipoOP::de(*j()); }
};

// These three must match the texts in the combo exactly, as the note is searched by text and the
// lock test also compares against them to pick its extra checks.
const QString kTpDifal = QStringLiteral("Nota de Complemento de DIFAL");
const QString kTpFcp = QStringLiteral("Nota de Complemento de FCP/FCP ST");
const QString kTpFrete = QStringLiteral("Nota de anulação de frete");

struct TpCasoNota {
  const char* nome;
  int itemTipo;          // the kind's item
  QString nota;
  // True also means the opposite is checked when false: the values typed into the bank and account
  // fields must then survive the lock.
  bool esvaziaBanco;     // bank, agency and account emptied
  // -1 stands for no item marked, 0 for the first item.
  int itemCartao;        // "Integração com Financeira/Adm. de Cartões" after the lock
};

TEST_F(TpOpcoes, NotasQueTravamForcamValoresENenhumaDevolveAsRegras)
{
  // DIFAL differs from the other two: it keeps bank and account and moves the card option to its
  // first item, where FCP and the freight annulment empty the bank fields and leave the card
  // option without an item.
  const TpCasoNota casos[] = {
    {"DIFAL", 11, kTpDifal, false, 0},
    {"FCP", 11, kTpFcp, true, -1},
    {"anulação de frete", 10, kTpFrete, true, -1},
  };
  abreTipos();
  for (const TpCasoNota& c : casos) {
    SCOPED_TRACE(c.nome);
    // The window stays open for the three cases. Each one starts its own inclusion here and is
    // cancelled at the end of the loop, so none is written.
    inclui(c.itemTipo);
    TCadTipoOP* t = j();
    // Values the lock must overwrite.
    t->GeraRec->setItemIndex(0);
    t->GeraCtb->setItemIndex(0);
    // Each value set here differs from the one expected after the lock: the bank integration goes
    // from 1 to 0, the cash one from 2 to 0, the receivable from 0 to 1. A lock that only disabled
    // the controls would be caught.
    t->IntBan->setItemIndex(1);
    t->IntCxa->setItemIndex(2);
    t->EmiteCheque->setItemIndex(0);
    t->OpcaoIntegracaoFinanceiraAdmCart->setItemIndex(1);
    t->AtualEst->setChecked(true);
    t->CodBanco->setText("0001");
    t->CodAgen->setText("00012");
    t->Conta->setText("777");
    t->CodFinanceiraAdmCart->setText("0001");
    t->ckbDevSimbolica->setChecked(true);
    t->chkInformarDeducaoBaseISS->setChecked(true);
    escolheNota(c.nota);

    EXPECT_FALSE(t->AtualEst->isChecked());
    // In these four groups item 1 is the "no" answer: the saving test further down finds 'N' in
    // GERAREC, GERACTB and EMITECHEQUE after a DIFAL note.
    for (TGrupoItensTipoOp* g : {t->GeraRec, t->GeraPagar, t->GeraCtb, t->EmiteCheque}) {
      EXPECT_EQ(g->ItemIndex(), 1) << g->objectName().toStdString();
      EXPECT_FALSE(g->isEnabled()) << g->objectName().toStdString();
    }
    // The neutral item of the integration groups is the first one, written as '1' in INTBAN.
    for (TGrupoItensTipoOp* g : {t->IntBan, t->IntCxa, t->IntPreData}) {
      EXPECT_EQ(g->ItemIndex(), 0) << g->objectName().toStdString();
      EXPECT_FALSE(g->isEnabled()) << g->objectName().toStdString();
    }
    for (TGrupoItensTipoOp* g : {t->rdNfeComp, t->rdgExportacao, t->rdgNFAjusteIcmsStEst,
                                 t->rdgFaturamentoEntregaFutura, t->rdNfeApuracaoICMSST}) {
      EXPECT_EQ(g->ItemIndex(), 0) << g->objectName().toStdString();
      EXPECT_FALSE(g->isEnabled()) << g->objectName().toStdString();
    }
    EXPECT_FALSE(t->AtualEst->isEnabled());
    EXPECT_EQ(t->OpcaoIntegracaoFinanceiraAdmCart->ItemIndex(), c.itemCartao);
    EXPECT_FALSE(t->OpcaoIntegracaoFinanceiraAdmCart->isEnabled());
    EXPECT_EQ(t->CodFinanceiraAdmCart->text(), "");
    // Comparing with the flag tests both directions: for DIFAL "0001" and "777" must still be
    // there, for the other two the fields must be empty.
    EXPECT_EQ(t->CodBanco->text().isEmpty(), c.esvaziaBanco);
    EXPECT_EQ(t->Conta->text().isEmpty(), c.esvaziaBanco);
    // The freight annulment also unticks the symbolic return and the ISS deduction, both ticked
    // above. For DIFAL only the closing of the ISS deduction is checked.
    if (c.nota == kTpFrete) {
      EXPECT_FALSE(t->ckbDevSimbolica->isChecked());
      EXPECT_FALSE(t->chkInformarDeducaoBaseISS->isChecked());
      EXPECT_FALSE(t->chkIcmsDeson->isEnabled());
    } else if (c.nota == kTpDifal) {
      EXPECT_FALSE(t->chkInformarDeducaoBaseISS->isEnabled());
    }

    // "(Nenhum)": the availability comes back, the forced values stay.
    escolheNota(QStringLiteral("(Nenhum)"));
    EXPECT_EQ(t->GeraRec->ItemIndex(), 1);
    EXPECT_EQ(t->IntBan->ItemIndex(), 0);
    EXPECT_FALSE(t->AtualEst->isChecked());
    EXPECT_TRUE(t->GeraRec->isEnabled());
    EXPECT_TRUE(t->GeraCtb->isEnabled());
    EXPECT_TRUE(t->IntBan->isEnabled());
    EXPECT_TRUE(t->IntCxa->isEnabled());
    EXPECT_TRUE(t->AtualEst->isEnabled());
    EXPECT_TRUE(t->EmiteCheque->isEnabled());
    EXPECT_TRUE(t->OpcaoIntegracaoFinanceiraAdmCart->isEnabled());
    EXPECT_TRUE(t->rdNfeComp->isEnabled());
    // Stays closed because the payable switch is open only for kinds 5, 6, 9, D and E, and these
    // cases use B and C. Removing a note brings back the rules of the kind, it does not open
    // everything.
    EXPECT_FALSE(t->GeraPagar->isEnabled());
    bt("BtCancelar")->click();
  }
}

TEST_F(TpOpcoes, RegistroE316SoNaNotaDeDifalDoTipoC)
{
  abreTipos();
  inclui(11);  // C
  // FCP comes first on the same kind C, which shows that the kind alone does not open the field.
  // DIFAL then opens it and choosing no note closes it again.
  escolheNota(kTpFcp);
  EXPECT_FALSE(j()->cmbRegE316->isEnabled());
  escolheNota(kTpDifal);
  EXPECT_TRUE(j()->cmbRegE316->isEnabled());
  escolheNota(QStringLiteral("(Nenhum)"));
  EXPECT_FALSE(j()->cmbRegE316->isEnabled());
}

TEST_F(TpOpcoes, DifalComCfopForaDo6ParaOOkSemGravar)
{
  // Both codes are registered, so an unknown CFOP cannot be the reason when 5102 is refused.
  executar("INSERT INTO CFOP (CFOP) VALUES ('5102')");
  executar("INSERT INTO CFOP (CFOP) VALUES ('6102')");
  abreTipos();
  inclui(11);  // C
  // The window has already proposed a code at this point; it is kept to find the row after saving.
  const QString codigo = j()->CodOper->text();
  j()->Descricao->setText("COMPLEMENTO DIFAL");
  j()->NOP->setText("5102/    ");
  escolheNota(kTpDifal);
  // Discards what was shown so far, so the next call returns only the messages caused by OK.
  novasMensagens();
  // Another page is brought to the front on purpose; otherwise the return to the initial data page
  // after the refusal would not be visible to the test.
  j()->PageControl1->setCurrentWidget(j()->TabInt);
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList{kTpAvisoDifal});
  EXPECT_EQ(j()->PageControl1->currentWidget(), j()->TabDadInic);
  // The refusal leaves no row behind and the inclusion still open, which is what lets the CFOP be
  // corrected and OK pressed again below.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CDOPERC"), 0);
  EXPECT_TRUE(j()->EmOperacao());

  j()->NOP->setText("6102/    ");
  j()->GeraLivIPI->setItemIndex(-1);
  bt("BtOk")->click();
  // Stops here if nothing was written, printing the messages that explain it; the column checks
  // below would otherwise fail one by one on a missing row.
  ASSERT_EQ(contagem("SELECT COUNT(*) FROM CDOPERC"), 1) << novasMensagens().join('|').toStdString();
  EXPECT_EQ(coluna(codigo, "NOTACOMPLEMENTODIFAL"), "1");
  EXPECT_EQ(coluna(codigo, "NOTACOMPLEMENTOFCP"), "0");
  EXPECT_EQ(coluna(codigo, "GERAREC"), "N");
  EXPECT_EQ(coluna(codigo, "GERACTB"), "N");
  EXPECT_EQ(coluna(codigo, "INTBAN"), "1");
  EXPECT_EQ(coluna(codigo, "EMITECHEQUE"), "N");
  EXPECT_EQ(coluna(codigo, "OPCAOVINCULO"), "1");
  EXPECT_EQ(coluna(codigo, "TPOPERACAO"), "C");
  // "Livro Fiscal IPI" without an item: no IPI book.
  EXPECT_EQ(coluna(codigo, "GERALIVROIPI"), "2");
}

TEST_F(TpOpcoes, CteMantemGeraReceberEditavelNaAlteracaoRestrita)
{
  insereTipo("020", "E", "5353/    ");
  insereTipo("021", "2", "5102/    ");
  abreTipos();
  struct Caso {
    const char* codigo;
    bool geraRec;
  };
  // Both rows have the payment form in use, so the kind alone makes the difference. This is the
  // window's side of two rows of the pure table: in mode A without release, kind E gives true for
  // the receivable and kind 2 gives false.
  for (const Caso c : {Caso{"020", true}, Caso{"021", false}}) {
    SCOPED_TRACE(c.codigo);
    consulta(c.codigo);
    ASSERT_TRUE(j()->RegistroSelecionado());
    altera(false);
    EXPECT_EQ(j()->Opcao(), "A");
    EXPECT_EQ(j()->GeraRec->isEnabled(), c.geraRec);
    EXPECT_FALSE(j()->TpOperacao->isEnabled());
    EXPECT_FALSE(j()->GeraCtb->isEnabled());
    EXPECT_FALSE(j()->cmbNotasEspecificas->isEnabled());
    // The description is still editable in the restricted alteration, so the closed controls above
    // are a selection and not a window locked as a whole.
    EXPECT_TRUE(j()->Descricao->isEnabled());
    bt("BtCancelar")->click();
  }
}

TEST_F(TpOpcoes, AlteracaoLiberadaAbreAsOpcoesEssenciais)
{
  // Stored as a purchase return with financial settlement, since the return controls are among
  // those expected to open below.
  insereTipo("030", "B", "5949/    ", "DEVCMP = 'S', ABATEFINANCEIRODEVOLUCAONF = 'S'");
  insereTipo("031", "9", "1102/    ");
  abreTipos();
  consulta("030");
  altera(true);
  EXPECT_TRUE(j()->Liberado());
  TCadTipoOP* t = j();
  // The element type is spelled out because the controls belong to different classes and a bare
  // braced list could not settle on one pointer type.
  for (QWidget* w : std::initializer_list<QWidget*>{t->TpOperacao, t->GeraCtb, t->DevCmp, t->RgAbFinDevNF,
                                                     t->CbAbateOutrasDespesasDevCompra, t->cmbNotasEspecificas,
                                                     t->OpcaoIntegracaoFinanceiraAdmCart})
    EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
  EXPECT_FALSE(t->ckIpiNFNaoDestaca->isEnabled());
  // Closed for kind B even with the release given; the second half repeats the release with kind 9
  // and finds the same group open. The release lifts the restriction of the alteration, not the
  // rules of the kind.
  EXPECT_FALSE(t->grpConfigEntradaProdutos->isEnabled());
  bt("BtCancelar")->click();

  consulta("031");
  altera(true);
  EXPECT_TRUE(j()->grpConfigEntradaProdutos->isEnabled());
  EXPECT_TRUE(j()->chkEntradaDeduzIcms->isEnabled());
}

struct TpCasoDav {
  const char* nome;
  const char* tpoDav;
  const char* tpoPreVenda;
  // Selects which of the two configured types counts: in the cases below 1 goes with tpoDav, 2
  // with tpoPreVenda, and 0 turns the lock off.
  int utilizaDav;
  bool trava;
};

TEST_F(TpOpcoes, TipoDoDavTravaEstoqueEVendasComUmAvisoPorJanela)
{
  const QString aviso = QStringLiteral(
    "Não será permitido alterar as opções \"Atualiza Estoque\" e \"Considerar em Vendas\" pois este tipo de "
    "operação está definido nas configurações do DAV/Pré-Venda.");
  // Type 040 is altered in every case and only the configuration changes. The third row names 040
  // but has the use at 0; the last one is in use but names 041. Both must leave the options free.
  const TpCasoDav casos[] = {
    {"tipo do DAV", "040", "099", 1, true},
    {"tipo da pré-venda", "099", "040", 2, true},
    {"DAV sem uso", "040", "099", 0, false},
    {"outro tipo", "041", "099", 1, false},
  };
  insereTipo("040", "2", "5102/    ");
  for (const TpCasoDav& c : casos) {
    SCOPED_TRACE(c.nome);
    // The configuration is replaced before the window opens, so it is in place whenever the window
    // reads it. The type itself is inserted once, ahead of the loop.
    executar("DELETE FROM PARAMDAV");
    executar("DELETE FROM PARADIVEMP");
    executar(QStringLiteral("INSERT INTO PARAMDAV (CODEMPRESA, TPODAV, TPOPREVENDA) VALUES ('01', '%1', '%2')")
               .arg(QString::fromLatin1(c.tpoDav), QString::fromLatin1(c.tpoPreVenda)));
    executar(QStringLiteral("INSERT INTO PARADIVEMP (ID_CODEMPRESA, ID_DESCRICAO, TIPO, CAMPOINTEGER) "
                            "VALUES ('01', 'UTILIZADAV', 'I', %1)")
               .arg(c.utilizaDav));
    abreTipos();
    // A limited alteration leaves the options locked anyway: no warning.
    consulta("040");
    novasMensagens();
    altera(false);
    EXPECT_FALSE(novasMensagens().contains(aviso));
    // The lock flag stays off as well, so this limited alteration must not use up the single
    // warning that the released one below still has to show.
    EXPECT_FALSE(opcoes()->BloqueadoDav());
    bt("BtCancelar")->click();
    consulta("040");
    // Marks how many boxes exist so that only later ones are searched. The boxes are read directly
    // here, instead of through novasMensagens(), because the title is checked along with the text.
    const qsizetype antes = mensagens->caixas().size();
    altera(true);
    bool avisou = false;
    for (const TRoteiroMensagens::Caixa& caixa : mensagens->caixas().mid(antes))
      if (caixa.texto == aviso) {
        avisou = true;
        EXPECT_EQ(caixa.titulo, "Alerta");
      }
    EXPECT_EQ(avisou, c.trava);
    // Both options must be free in the cases without a lock, so the test also catches a lock
    // applied too widely.
    EXPECT_EQ(j()->AtualEst->isEnabled(), !c.trava);
    EXPECT_EQ(j()->MapaVenda->isEnabled(), !c.trava);
    EXPECT_EQ(opcoes()->BloqueadoDav(), c.trava);
    bt("BtCancelar")->click();

    // A second alteration in the same window: locked again, not warned again.
    consulta("040");
    novasMensagens();
    altera(true);
    EXPECT_FALSE(novasMensagens().contains(aviso));
    EXPECT_EQ(j()->AtualEst->isEnabled(), !c.trava);
    EXPECT_EQ(j()->MapaVenda->isEnabled(), !c.trava);
    bt("BtCancelar")->click();
    // The warning is given once per window, so the window is destroyed and each case starts with
    // one that has not warned yet.
    delete j();
    processa();
  }
}

struct TpCasoPergunta {
  const char* nome;
  const char* tipo;
  const char* nop;
  const char* extras;
  // Used only when pergunta is true. In the rows that expect no question the value has no effect.
  bool resposta;
  const char* colunaEsperada;
  // What the column must hold after saving: the answer turned into data where a question is asked,
  // the stored value unchanged where it is not.
  const char* valorEsperado;
  bool pergunta;
};

TEST_F(TpOpcoes, UltimasPerguntasSobreDevolucoesAntesDeGravar)
{
  // Compared as a whole string, including the carriage returns and the blank before the last one.
  const QString credito = QStringLiteral(
    "Atenção\rO tipo de operação está configurado para devolução de venda, porém só irá gerar crédito se a opção "
    "\"Usa forma de pagamento na emissão da Nota Fiscal\" estiver marcada. \rDeseja gerar crédito?");
  const QString financeiro = QStringLiteral(
    "Atenção\rO tipo de operação está configurado para devolução de compra, porém só irá gerar financeiro se na "
    "opção \"Financeiro nas devoluções de compra\" estiver marcada a opção \"Abater contas a pagar\" ou \"Gerar "
    "crédito\".\rDeseja gerar financeiro?");
  // For a sale return stored without payment form, yes turns USAFORMADEPAGAMENTO into 'S' and no
  // keeps 'N'; with 'S' already stored nothing is asked. A purchase return works the same way on
  // ABATEFINANCEIRODEVOLUCAONF, where 'N' brings the question and 'C' already settles it.
  const TpCasoPergunta casos[] = {
    {"venda devolvida, sim", "A", "1202/    ", "DEVVENDA = 'S', USAFORMADEPAGAMENTO = 'N'", true,
     "USAFORMADEPAGAMENTO", "S", true},
    {"venda devolvida, não", "A", "1202/    ", "DEVVENDA = 'S', USAFORMADEPAGAMENTO = 'N'", false,
     "USAFORMADEPAGAMENTO", "N", true},
    {"venda devolvida com forma de pagamento", "A", "1202/    ", "DEVVENDA = 'S', USAFORMADEPAGAMENTO = 'S'", false,
     "USAFORMADEPAGAMENTO", "S", false},
    {"compra devolvida, sim", "B", "5202/    ", "DEVCMP = 'S', ABATEFINANCEIRODEVOLUCAONF = 'N'", true,
     "ABATEFINANCEIRODEVOLUCAONF", "S", true},
    {"compra devolvida, não", "B", "5202/    ", "DEVCMP = 'S', ABATEFINANCEIRODEVOLUCAONF = 'N'", false,
     "ABATEFINANCEIRODEVOLUCAONF", "N", true},
    {"compra devolvida gerando crédito", "B", "5202/    ", "DEVCMP = 'S', ABATEFINANCEIRODEVOLUCAONF = 'C'", false,
     "ABATEFINANCEIRODEVOLUCAONF", "C", false},
  };
  executar("INSERT INTO CFOP (CFOP) VALUES ('1202')");
  executar("INSERT INTO CFOP (CFOP) VALUES ('5202')");
  abreTipos();
  int n = 0;
  for (const TpCasoPergunta& c : casos) {
    SCOPED_TRACE(c.nome);
    // Gives "050" to "055" for the six cases, a new code for each because the rows written earlier
    // stay in the table. Beyond ten cases the code would grow to four characters.
    const QString codigo = QStringLiteral("05%1").arg(n++);
    insereTipo(codigo, QString::fromLatin1(c.tipo), QString::fromLatin1(c.nop), QString::fromLatin1(c.extras));
    consulta(codigo);
    ASSERT_TRUE(j()->RegistroSelecionado());
    altera(true);
    novasMensagens();
    // Queued after altera() has queued its own reply, so the release question and this one each
    // get the right answer. Nothing is queued where no question is expected, so no stray reply is
    // left for the next case.
    if (c.pergunta) mensagens->responder(c.resposta);
    bt("BtOk")->click();
    const QStringList textos = novasMensagens();
    EXPECT_EQ(textos.contains(QString::fromLatin1(c.tipo) == u"A" ? credito : financeiro), c.pergunta)
      << textos.join('|').toStdString();
    // Either answer ends in a saved record; "no" declines the change and does not cancel the
    // saving.
    EXPECT_FALSE(j()->EmOperacao()) << textos.join('|').toStdString();
    EXPECT_EQ(coluna(codigo, QString::fromLatin1(c.colunaEsperada)), QString::fromLatin1(c.valorEsperado));
  }
}

TEST_F(TpOpcoes, CliquesDasOpcoesSimples)
{
  abreTipos();
  inclui(1);  // 2 - Venda
  TCadTipoOP* t = j();
  // Future delivery and stock exclude each other.
  ASSERT_TRUE(t->NfVenda->isEnabled());
  t->AtualEst->setChecked(true);
  t->rdgFaturamentoEntregaFutura->setItemIndex(1);
  // One click unticks the stock update, moves future billing from item 1 back to 0 and closes that
  // group. The second click, further down, opens the group again.
  t->NfVenda->click();
  EXPECT_FALSE(t->AtualEst->isChecked());
  EXPECT_EQ(t->rdgFaturamentoEntregaFutura->ItemIndex(), 0);
  EXPECT_FALSE(t->rdgFaturamentoEntregaFutura->isEnabled());
  t->NfVenda->click();
  EXPECT_TRUE(t->rdgFaturamentoEntregaFutura->isEnabled());
  // Ticked by setChecked(), which emits no clicked() signal, to prepare the opposite direction:
  // the stock option is unticked at this point, so the click below ticks it and must untick this
  // one. It is enabled first because a disabled button ignores click().
  t->NfVenda->setChecked(true);
  t->AtualEst->setEnabled(true);
  t->AtualEst->click();
  EXPECT_FALSE(t->NfVenda->isChecked());

  // A rural producer's counter-note is no return.
  t->chkContraNotaProdutorRural->setEnabled(true);
  t->chkContraNotaProdutorRural->click();
  EXPECT_FALSE(t->DevCmp->isEnabled());
  EXPECT_FALSE(t->DevVenda->isEnabled());
  t->chkContraNotaProdutorRural->click();
  EXPECT_TRUE(t->DevCmp->isEnabled());
  EXPECT_TRUE(t->DevVenda->isEnabled());

  // A sale return generates no receivable.
  t->DevVenda->setChecked(true);
  // Item 1, "no", is the starting point, so the click on the first button is a real change that
  // the rule has to undo after its message.
  t->GeraRec->setItemIndex(1);
  t->GeraRec->setEnabled(true);
  novasMensagens();
  t->GeraRec->botao(0)->click();
  EXPECT_EQ(novasMensagens(), QStringList{"Para devolução de vendas o tipo de operação não gera receber."});
  EXPECT_EQ(t->GeraRec->ItemIndex(), 1);

  // The commission note is shown only for an exchange type being altered.
  EXPECT_TRUE(t->btnInfoComissao->isHidden());

  // The rice anticipation: kind D, its description and CFOP 1949 first.
  t->NOP->setText("5102/6102");
  t->ANTECIPAICMSARROZ->setEnabled(true);
  // The inclusion started as kind 2, so the click has to change the kind, the description and the
  // first CFOP code together, and lock the first two while the option is ticked. A second click
  // unlocks them; whether the earlier texts return is not checked.
  t->ANTECIPAICMSARROZ->click();
  EXPECT_EQ(t->FTipoOperacao(), "D");
  EXPECT_EQ(t->Descricao->text(), "ANTECIPAÇÃO DO ICMS ARROZ");
  EXPECT_EQ(t->NOP->text(), "1949/6102");
  EXPECT_FALSE(t->Descricao->isEnabled());
  EXPECT_FALSE(t->TpOperacao->isEnabled());
  t->ANTECIPAICMSARROZ->click();
  EXPECT_TRUE(t->Descricao->isEnabled());
  EXPECT_TRUE(t->TpOperacao->isEnabled());
}

TEST_F(TpOpcoes, CodigoSoComDigitosEDescricaoNaoFicaEmBranco)
{
  abreTipos();
  inclui(1);
  TCadTipoOP* t = j();
  t->CodOper->clear();
  t->CodOper->setFocus();
  // The letter and the period are dropped, the digits kept, which leaves "12". Backspace has to
  // pass the filter too, or a wrong digit could not be removed.
  teclaEm(t->CodOper, Qt::Key_A, "a");
  teclaEm(t->CodOper, Qt::Key_Period, ".");
  teclaEm(t->CodOper, Qt::Key_1, "1");
  teclaEm(t->CodOper, Qt::Key_2, "2");
  EXPECT_EQ(t->CodOper->text(), "12");
  teclaEm(t->CodOper, Qt::Key_Backspace, "\b");
  EXPECT_EQ(t->CodOper->text(), "1");

  t->Descricao->clear();
  t->Descricao->setFocus();
  novasMensagens();
  // Return on a blank description shows the message and keeps the focus in the field. With text in
  // it the same key gives no message and moves on.
  teclaEm(t->Descricao, Qt::Key_Return, "\r");
  EXPECT_EQ(novasMensagens(), QStringList{"Descrição não pode ficar em branco!"});
  EXPECT_EQ(foco(), t->Descricao);
  t->Descricao->setText("VENDA");
  teclaEm(t->Descricao, Qt::Key_Return, "\r");
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_NE(foco(), t->Descricao);
}

TEST_F(TpOpcoes, ContaCaixaPadraoSoDaListaDeContas)
{
  // The only account in the list; any other code typed in this test is unknown.
  executar("INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES ('1101001', 'CAIXA GERAL', 'D')");
  abreTipos();
  inclui(8);  // 9 - Entrada Mercadorias
  TCadTipoOP* t = j();
  ASSERT_TRUE(t->ContaCxa->isEnabled());
  t->ContaCxa->setText("1101001");
  // The description appears as soon as the code is set, before any key confirms the field.
  EXPECT_EQ(t->MostraContaCxa->currentText(), "CAIXA GERAL");
  t->ContaCxa->setFocus();
  novasMensagens();
  teclaEm(t->ContaCxa, Qt::Key_Return, "\r");
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(t->ContaCxa->text(), "1101001");

  t->ContaCxa->setText("9999999");
  // Focus is given again because the accepted Return just before may have moved it, and the check
  // below needs the field to have it when the key is pressed.
  t->ContaCxa->setFocus();
  teclaEm(t->ContaCxa, Qt::Key_Return, "\r");
  EXPECT_EQ(novasMensagens(), QStringList{"Conta caixa não cadastrada ou inválida."});
  EXPECT_EQ(t->ContaCxa->text(), "");
  EXPECT_EQ(foco(), t->ContaCxa);
  // An empty account passes.
  EXPECT_TRUE(opcoes()->FValidaContaCaixa());
}

TEST_F(TpOpcoes, RessarcimentoDeIcmsStNaoGeraReceber)
{
  abreTipos();
  inclui(11);  // C
  TCadTipoOP* t = j();
  t->NOP->setText("5603/    ");
  // The refusal is tested with these inputs together: kind C, a first CFOP of 5603 and item 6 of
  // the adjustment group. As with the sale return, the group starts at "no" and is enabled by hand
  // so that the click reaches the rule.
  t->rdgNFAjusteIcmsStEst->setItemIndex(6);
  t->GeraRec->setItemIndex(1);
  t->GeraRec->setEnabled(true);
  novasMensagens();
  t->GeraRec->botao(0)->click();
  EXPECT_EQ(novasMensagens(), QStringList{"Não é permitido gerar contas a receber para nota de ressarcimento de ICMS-ST."});
  EXPECT_EQ(t->GeraRec->ItemIndex(), 1);
}

TEST_F(TpOpcoes, NotaDeCreditoDoTipoASoCom1949EFechaOsComplementos)
{
  abreTipos();
  inclui(9);  // A
  TCadTipoOP* t = j();
  t->NOP->setText("1102/    ");
  // The list is rebuilt when it drops down, according to the CFOP at that moment, so the test
  // calls the handler after each change. With 1102 only the "(Nenhum)" entry is left.
  opcoes()->cmbNotasEspecificasDropDown();
  EXPECT_EQ(t->cmbNotasEspecificas->count(), 1);

  t->NOP->setText("1949/    ");
  opcoes()->cmbNotasEspecificasDropDown();
  // Stops the test if the note is not offered, because the text check and the later choice both
  // depend on the second entry.
  ASSERT_EQ(t->cmbNotasEspecificas->count(), 2);
  EXPECT_EQ(t->cmbNotasEspecificas->itemText(1), "Nota de crédito de ICMS");
  EXPECT_TRUE(t->cmbNotasEspecificas->isEnabled());
  // Rebuilding the list must not choose the note by itself; the choice is made below, after the
  // starting values are set.
  EXPECT_EQ(t->cmbNotasEspecificas->currentIndex(), 0);

  // Starting values the credit note has to change: two ticked boxes and item 0 in the consignment
  // group, which must end at 1.
  t->MapaVenda->setChecked(true);
  t->chUsaFormaDePagamento->setChecked(true);
  t->EntConsig->setItemIndex(0);
  escolheNota(QStringLiteral("Nota de crédito de ICMS"));
  EXPECT_TRUE(opcoes()->FNotaEspecifica(kNotaCreditoIcms));
  // The condition fails if a box is either enabled or ticked, so each one must be both closed and
  // cleared.
  for (QCheckBox* c : {t->MapaVenda, t->chUsaFormaDePagamento, t->DevVenda, t->ICMS})
    EXPECT_FALSE(c->isEnabled() || c->isChecked()) << c->objectName().toStdString();
  EXPECT_EQ(t->EntConsig->ItemIndex(), 1);
  EXPECT_EQ(t->RgAbFinDevNF->ItemIndex(), 2);
  EXPECT_FALSE(t->RgAbFinDevNF->isEnabled());

  // Back to no note: the options open again, "Usa forma de pagamento" checked.
  escolheNota(QStringLiteral("(Nenhum)"));
  EXPECT_FALSE(opcoes()->FNotaEspecifica(kNotaCreditoIcms));
  EXPECT_TRUE(t->chUsaFormaDePagamento->isChecked());
  // Back from item 2, which the note had forced, to the first item.
  EXPECT_EQ(t->RgAbFinDevNF->ItemIndex(), 0);
}

TEST_F(TpOpcoes, DestinacaoDoParceiroTributarioSoNosTiposDeVendaComParceiro)
{
  abreTipos();
  inclui(1);  // 2
  EXPECT_TRUE(j()->rgpParceiroTributario->isHidden());
  bt("BtCancelar")->click();

  // Inserted while the window is open, and the next call already answers true, so the table is
  // consulted again and not remembered from the first inclusion.
  executar("INSERT INTO PARCEIROTRIBUTARIO (CODEMPRESA, CODIGO_PARCEIRO_TRIBUTARIO, CODOPER) VALUES ('01', 1, '010')");
  EXPECT_TRUE(opcoes()->FUsaParceiroTributario());
  struct Caso {
    int item;
    bool visivel;
  };
  // The same partner row serves all seven inclusions, so the kind alone decides: items 1, 2, 3 and
  // 10 show the group, items 0, 4 and 8 hide it.
  for (const Caso c : {Caso{1, true}, Caso{2, true}, Caso{3, true}, Caso{10, true}, Caso{0, false}, Caso{4, false},
                       Caso{8, false}}) {
    inclui(c.item);
    EXPECT_EQ(!j()->rgpParceiroTributario->isHidden(), c.visivel) << c.item;
    bt("BtCancelar")->click();
  }
  // The row stays but its operation code is blank, and that counts as no partner in use. The mere
  // existence of a row is not enough.
  executar("UPDATE PARCEIROTRIBUTARIO SET CODOPER = '  '");
  EXPECT_FALSE(opcoes()->FUsaParceiroTributario());
}

// Alteração by a typed code: a stored FCP complement keeps the NF-e adjustment
// options closed; a stored freight annulment applies its locks; a limited
// alteration stops before either.
TEST_F(TpOpcoes, AlteracaoPeloCodigoDigitadoAplicaAsNotasGravadas)
{
  // Only the note's flag is stored. The locks are not in the row and have to be applied when it is
  // loaded.
  insereTipo("040", "C", "5949/    ", "NOTACOMPLEMENTOFCP = 1");
  insereTipo("041", "B", "5206/    ", "NOTAANULACAOFRETE = 1");
  abreTipos();
  // Unlike altera(), this starts the alteration first and then types the code. The reply is queued
  // after the click but before Return, because the question comes once the code is confirmed.
  const auto alteraPeloCodigo = [&](const char* codigo, bool liberando) {
    bt("BtAlt")->click();
    mensagens->responder(liberando);
    j()->CodOper->setText(QString::fromLatin1(codigo));
    teclaEm(j()->CodOper, Qt::Key_Return, "\r");
  };
  alteraPeloCodigo("040", true);
  ASSERT_TRUE(j()->Liberado());
  EXPECT_FALSE(j()->rdNfeComp->isEnabled());
  EXPECT_FALSE(j()->rdgNFAjusteIcmsStEst->isEnabled());
  bt("BtCancelar")->click();

  // Stock, bank integration and bank code must be closed although the release was given: a stored
  // freight annulment weighs more than the release.
  alteraPeloCodigo("041", true);
  ASSERT_TRUE(j()->Liberado());
  EXPECT_FALSE(j()->AtualEst->isEnabled());
  EXPECT_FALSE(j()->IntBan->isEnabled());
  EXPECT_FALSE(j()->CodBanco->isEnabled());
  bt("BtCancelar")->click();

  // The same type 040 again, now without release: the description opens and the kind stays closed,
  // the usual result of a limited alteration.
  alteraPeloCodigo("040", false);
  EXPECT_FALSE(j()->Liberado());
  EXPECT_TRUE(j()->Descricao->isEnabled());
  EXPECT_FALSE(j()->TpOperacao->isEnabled());
}

} // namespace

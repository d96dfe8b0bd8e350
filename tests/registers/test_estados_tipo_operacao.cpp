// The operation-type register's field states: what opening the fields enables
// for each mode and kind, what locking and clearing do, hiding and showing the
// fields around the search grid, the rules of the running module, the
// cash-account lookup, the bank-integration switch, the digit-only code edits
// and Esc on a dropped-down lookup.
#include "UApoioTipoOperacao.h"
#include "registers/tiposoperacao/UCadTipoOP.h"
#include "registers/tiposoperacao/UContasFilialTelaTipoOP.h"
#include "registers/tiposoperacao/UContasFilialTipoOP.h"
#include "registers/tiposoperacao/UEstadosCamposTipoOP.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UGradeDados.h"
#include "core/controles/UNumEdit.h"
#include "core/controles/UServicosJanelas.h"
#include "core/sessao/USessao.h"
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Shared base of these tests. It adds one complete bank, agency and account chain to the parent
// fixture's data and undoes the process-wide session and branch settings afterwards. The tests
// drive the window through its buttons and read widget states, and a few call TEstadosCamposTipoOP
// directly to isolate one rule.
class TeEstadosTipoOperacao : public TesteTipoOperacao {
protected:
  void SetUp() override
  {
    // The parent's set-up runs first because the lines below already use its inherited helpers to
    // write rows.
    TesteTipoOperacao::SetUp();
    // The CFOP fields accept only registered codes.
    registraCfops({"5102", "6102", "1102", "1202", "1403", "1604", "1949", "3949", "5206", "5353", "5405", "6405", "5933", "5949", "6949"});
    // Branch '01' is the one whose FILIAIS row the tests change through CODEMPRESA = '01', so
    // those updates reach the logged-in branch.
    TServicosJanelas::setFilialLogada([] { return QStringLiteral("01"); });
    executar("INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('0001', 'BANCO UM')");
    executar("INSERT INTO AGENCIA (CODBANCO, CODAGEN, CODCIDADE, NOMEAGEN) VALUES ('0001', '00012', '00001', 'CENTRO')");
    // The three rows hang together by CODBANCO and CODAGEN. Tests that type 0001, 00012 and 777
    // rely on this exact chain, so changing one code means changing it in all three inserts and in
    // those tests.
    executar("INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA) VALUES ('0001', '00012', '777')");
  }
  void TearDown() override
  {
    // The session object and the branch function outlive the fixture, so both are put back even
    // for tests that never touched them. Without this, a test that ends in RNF or MXT would leave
    // its module to the next one. The parent is torn down last, the reverse of SetUp.
    TSessao::get()->setModulo(QStringLiteral("PAG"));
    TServicosJanelas::setFilialLogada({});
    TesteTipoOperacao::TearDown();
  }

  // A type of the kind with the CFOPs given and the columns given (column=literal).
  void insereTipo(const QString& codigo, const QString& tipo, const QString& nop,
                  const QList<QPair<QString, QString>>& extras = {})
  {
    // The columns here are fixed for each row, so extras must not repeat one of them. Extra values
    // are pasted in as SQL literals, and text needs its own quotes: "'S'" for DEVCMP but a bare
    // "1" for NOTACOMPLEMENTODIFAL.
    QString colunas = QStringLiteral("CODOPER, NOP, DESCRICAO, TPOPERACAO, GERAREC, ATIVO");
    // The placeholders do not follow the parameter order: %2 is the CFOP pair and %3 the kind.
    // insereTipo("101", "2", "5102/    ") yields '101', '5102/    ', 'TIPO 101', '2', 'N', 'S'.
    QString valores = QStringLiteral("'%1', '%2', 'TIPO %1', '%3', 'N', 'S'").arg(codigo, nop, tipo);
    for (const auto& e : extras) {
      colunas += QStringLiteral(", ") + e.first;
      valores += QStringLiteral(", ") + e.second;
    }
    executar(QStringLiteral("INSERT INTO CDOPERC (%1) VALUES (%2)").arg(colunas, valores));
  }
  // Alteração of the shown type with the manager's release.
  void alteraLiberado()
  {
    // The answer is set before the click because click() runs the button's handler synchronously,
    // and a question asked there needs its reply ready.
    mensagens->responder(true);
    bt("BtAlt")->click();
    novasMensagens();
  }
  // Asks for the tab's own visibility, which does not depend on the page being current. A page no
  // longer in PageControl1 gives index -1 and therefore also counts as not visible.
  bool abaVisivel(QWidget* aba) const { return j()->PageControl1->isTabVisible(j()->PageControl1->indexOf(aba)); }
};

// ------------------------------------------------------------------ opening by kind

struct TeCasoAbertura {
  // The kind as stored in TPOPERACAO. The next field is the NOP text: two four-character CFOPs
  // around a slash, the second filled with blanks when there is none.
  const char* tipo;
  const char* nop;
  // The rows below fill these flags by position, so inserting or reordering one shifts the meaning
  // of each later value without a compile error.
  bool contaCaixa, ajusteIcms, entregaFutura, apuracaoSt, descontoIpi, isencaoIss, registroE316, icmsDesonerado;
};

// One window serves all the kinds. Each type is shown, put into alteration and released, then the
// opening routine is run once more and each field is compared with the kind's row.
TEST_F(TeEstadosTipoOperacao, AlteracaoAbreOsCamposPeloTipo)
{
  // kind, CFOP | cash account, ICMS adjustment, future delivery, ICMS ST appraisal, IPI discount, ISS exemption,
  // E316, exempted ICMS (kind A: the adjustment group opens for its ICMS OP crediting)
  const TeCasoAbertura casos[] = {
    {"1", "5933/    ", false, false, false, false, false, true, false, false},
    {"2", "5102/6102", false, false, true, false, false, false, true, true},
    {"3", "5102/    ", false, false, true, false, false, false, true, true},
    {"4", "5102/    ", false, false, false, false, false, true, true, true},
    {"9", "1102/    ", true, false, false, false, true, false, false, false},
    {"A", "1202/    ", false, true, false, false, true, false, false, true},
    {"B", "5949/    ", false, true, false, false, false, false, true, true},
    {"C", "5949/    ", false, true, false, true, false, false, false, false},
    {"D", "1949/    ", false, true, false, true, false, false, false, false},
    {"E", "5353/    ", false, false, false, false, false, false, true, false},
  };
  // Codes are handed out in table order from 100, so kind 9, the fifth row, becomes 104. The
  // second loop counts again from 100 and must walk the table in the same order.
  int n = 100;
  for (const TeCasoAbertura& c : casos) insereTipo(QString::number(n++), QString::fromLatin1(c.tipo), QString::fromLatin1(c.nop));
  abreTipos();
  n = 100;
  for (const TeCasoAbertura& c : casos) {
    const std::string tipo = c.tipo;
    consulta(QString::number(n++));
    // Stops here if the type was not found, since the states read below would then belong to an
    // empty form and not to this kind.
    ASSERT_TRUE(j()->RegistroSelecionado()) << tipo;
    alteraLiberado();
    ASSERT_TRUE(j()->Liberado()) << tipo;
    TCadTipoOP* t = j();
    // Opening the fields on its own, the kind's table not applied after it.
    TEstadosCamposTipoOP::PCamposEnabled(*t);
    EXPECT_EQ(t->ContaCxa->isEnabled(), c.contaCaixa) << tipo;
    // The cash-account code and its lookup share one flag because they must open and close
    // together.
    EXPECT_EQ(t->MostraContaCxa->isEnabled(), c.contaCaixa) << tipo;
    EXPECT_EQ(t->rdgNFAjusteIcmsStEst->isEnabled(), c.ajusteIcms) << tipo;
    EXPECT_EQ(t->rdgFaturamentoEntregaFutura->isEnabled(), c.entregaFutura) << tipo;
    EXPECT_EQ(t->rdNfeApuracaoICMSST->isEnabled(), c.apuracaoSt) << tipo;
    EXPECT_EQ(t->DescontoReduzBaseIPI->isEnabled(), c.descontoIpi) << tipo;
    EXPECT_EQ(t->IsencaoISS->isEnabled(), c.isencaoIss) << tipo;
    EXPECT_EQ(t->cmbRegE316->isEnabled(), c.registroE316) << tipo;
    EXPECT_EQ(t->chkIcmsDeson->isEnabled(), c.icmsDesonerado) << tipo;
    // Whatever the kind: never the IPI added to the total; the NF-e tab and
    // the export note open.
    EXPECT_FALSE(t->ckIpiNFNaoDestaca->isEnabled()) << tipo;
    // The list type is spelled out because the widgets are of different classes, and the compiler
    // cannot deduce a common pointer type from the braces.
    for (QWidget* w : std::initializer_list<QWidget*>{t->TabNfe, t->rdNfeComp, t->rdgExportacao, t->TabPisCofins,
                                                       t->rgpParceiroTributario, t->Descricao, t->ObsLivFisc,
                                                       t->chTpAtivo})
      EXPECT_TRUE(w->isEnabled()) << tipo << " " << w->objectName().toStdString();
    // The window is reused, so the alteration is ended before the next code is consulted.
    bt("BtCancelar")->click();
  }
}

TEST_F(TeEstadosTipoOperacao, RegistroE316DaNotaDeComplementoSoComDifal)
{
  // Both types have kind C and the same CFOP and differ only in the complement column, so a
  // different state of cmbRegE316 can come from nothing else.
  insereTipo("101", "C", "6949/    ", {{"NOTACOMPLEMENTODIFAL", "1"}});
  insereTipo("102", "C", "6949/    ", {{"NOTACOMPLEMENTOVALOR", "1"}});
  abreTipos();
  const QPair<const char*, bool> casos[] = {{"101", true}, {"102", false}};
  for (const auto& c : casos) {
    consulta(QString::fromLatin1(c.first));
    alteraLiberado();
    EXPECT_EQ(j()->cmbRegE316->isEnabled(), c.second) << c.first;
    bt("BtCancelar")->click();
  }
}

// The branch's regime changes between two alterations of the same type in the same open window. A
// regime remembered from when the window opened would fail the second round: 'S' must close the
// two fields and 'N' must open them.
TEST_F(TeEstadosTipoOperacao, TransferenciaDeCreditoPeloRegimeDaFilial)
{
  insereTipo("101", "2", "5102/    ");
  abreTipos();
  const QPair<const char*, bool> casos[] = {{"S", false}, {"N", true}};
  for (const auto& c : casos) {
    executar(QStringLiteral("UPDATE FILIAIS SET REGIMETRIBUTARIO = '%1' WHERE CODEMPRESA = '01'").arg(QLatin1String(c.first)));
    consulta("101");
    alteraLiberado();
    EXPECT_EQ(j()->rdNfeComp->botao(1)->isEnabled(), c.second) << c.first;
    EXPECT_EQ(j()->chkIcmsDeson->isEnabled(), c.second) << c.first;
    bt("BtCancelar")->click();
  }
}

TEST_F(TeEstadosTipoOperacao, AbrirOsCamposSegueADevolucaoDeCompra)
{
  // A purchase return opens its financial choice and unchecks the symbolic
  // return; without it the choice is closed and the symbolic return kept.
  insereTipo("101", "B", "5949/    ", {{"DEVCMP", "'S'"}, {"ABATEFINANCEIRODEVOLUCAONF", "'S'"}});
  // The financial choice is stored as 'S' in both types, so DEVCMP alone decides whether its
  // fields open.
  insereTipo("102", "B", "5949/    ", {{"DEVCMP", "'N'"}, {"ABATEFINANCEIRODEVOLUCAONF", "'S'"}});
  struct Caso {
    const char* codigo;
    bool financeiro, simbolica;
  };
  const Caso casos[] = {{"101", true, false}, {"102", false, true}};
  abreTipos();
  for (const Caso& c : casos) {
    consulta(QString::fromLatin1(c.codigo));
    ASSERT_TRUE(j()->RegistroSelecionado()) << c.codigo;
    alteraLiberado();
    TCadTipoOP* t = j();
    // Everything is closed first, so an enabled field below was opened by PCamposEnabled and is
    // not left over from the alteration.
    TEstadosCamposTipoOP::PCamposNaoEnabled(*t);
    // Ticked by code, which works on a disabled box too. Starting from checked is what makes both
    // outcomes visible: type 101 must lose the tick and type 102 must keep it.
    t->ckbDevSimbolica->setChecked(true);
    TEstadosCamposTipoOP::PCamposEnabled(*t);
    EXPECT_EQ(t->RgAbFinDevNF->isEnabled(), c.financeiro) << c.codigo;
    EXPECT_EQ(t->CbAbateOutrasDespesasDevCompra->isEnabled(), c.financeiro) << c.codigo;
    EXPECT_EQ(t->ckbDevSimbolica->isChecked(), c.simbolica) << c.codigo;
    bt("BtCancelar")->click();
  }
}

TEST_F(TeEstadosTipoOperacao, InclusaoEConsultaSemTipoMostrado)
{
  abreTipos();
  TCadTipoOP* t = j();
  // Inclusão: a new service type.
  bt("BtInc")->click();
  // These states repeat the row of kind 1 in the opening table: ISS exemption open; cash account,
  // E316 and ICMS adjustment closed. Here they are reached with no stored type behind them.
  EXPECT_TRUE(t->IsencaoISS->isEnabled());
  EXPECT_TRUE(t->TabNfe->isEnabled());
  EXPECT_FALSE(t->ContaCxa->isEnabled());
  EXPECT_FALSE(t->cmbRegE316->isEnabled());
  EXPECT_FALSE(t->rdgNFAjusteIcmsStEst->isEnabled());
  EXPECT_FALSE(t->ckIpiNFNaoDestaca->isEnabled());
  EXPECT_TRUE(t->CodOper->isEnabled());
  bt("BtCancelar")->click();

  // Consulta of a code still to be typed: the NF-e choices stay closed and the
  // MG decree option back at "Não Utiliza".
  t->rdNfeApuracaoICMSST->setItemIndex(1);
  // The option was just moved to item 1 so that finding item 0 afterwards proves Consulta reset
  // it, and not that it had never been changed.
  bt("BtCons")->click();
  EXPECT_EQ(t->rdNfeApuracaoICMSST->ItemIndex(), 0);
  for (QWidget* w : std::initializer_list<QWidget*>{t->TabNfe, t->rdNfeComp, t->rdgExportacao, t->rdNfeApuracaoICMSST})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  EXPECT_TRUE(t->CodOper->isEnabled());
  EXPECT_TRUE(t->Descricao->isEnabled());
}

TEST_F(TeEstadosTipoOperacao, IpiSomadoAoTotalNuncaHabilitadoEmNenhumTipo)
{
  abreTipos();
  bt("BtInc")->click();
  // The count is read from the group itself, so a kind added later is covered too. The buttons are
  // clicked, not set by index, so that whatever reacts to a click has run before the check.
  for (int item = 0; item < j()->TpOperacao->quantidade(); ++item) {
    j()->TpOperacao->botao(item)->click();
    EXPECT_FALSE(j()->ckIpiNFNaoDestaca->isEnabled()) << item;
  }
}

// ------------------------------------------------------------------ locking

TEST_F(TeEstadosTipoOperacao, TipoMostradoTemTodosOsCamposTravados)
{
  // The row is chosen to tempt the fields open: kind 9 opens the cash account and the IPI
  // discount, and DEVCMP 'S' opens the financial choice of a return. The lock has to win over all
  // of these while the type is merely shown.
  insereTipo("101", "9", "1102/    ", {{"DEVCMP", "'S'"}, {"IPI", "'S'"}, {"INTBAN", "'2'"}});
  abreTipos();
  consulta("101");
  ASSERT_TRUE(j()->RegistroSelecionado());
  TCadTipoOP* t = j();
  const QList<QWidget*> travados = {
    t->CodOper, t->Descricao, t->NOP, t->NOP2, t->IncCfop, t->Comissao, t->MapaVenda, t->GeraRec, t->ICMS,
    t->ObsLivFisc, t->ckINSSNfs, t->cbGeraPISCOFINS, t->CbTransferenciaFiliais, t->IPI, t->ckIpiBaseIcms,
    t->ckIpiIncideFrete, t->ckOutrasDespesasTributadas, t->ckFreteIncideICMS, t->chkSeguroIncideICMS,
    t->SomenteImportacao, t->BaseICM, t->PercPC, t->IPIBaseST, t->GeraCtb, t->GeraLivros, t->GeraLivIPI,
    t->TpOperacao, t->GeraPagar, t->ImprimeNf, t->BaixaOrc, t->DevVenda, t->DevCmp, t->NfVenda, t->AtualEst,
    t->GrpDadosBancarios, t->CodBanco, t->CodAgen, t->Conta, t->IntBan, t->IntCxa, t->IntPreData, t->EmiteCheque,
    t->InfContaCxa, t->CodEmpresa, t->ContaDeb, t->ContaCred, t->CodigoHis, t->Formula, t->FormulaHistPd1,
    t->BtIncLanc, t->BtAltLanc, t->BtExcLanc, t->TpContabPosterior, t->BtIncHistCtb, t->UsaSusNf,
    t->chkContraNotaProdutorRural, t->SugestaoCompra, t->OpcaoIntegracaoFinanceiraAdmCart, t->Observacao,
    t->chTpAtivo, t->chUsaFormaDePagamento, t->SubsTribManual, t->ANTECIPAICMSARROZ, t->EntConsig, t->DevolConsig,
    t->SaidaConsig, t->ConsigNaoVd, t->FatConsig, t->FatMercConsig, t->chkTruncaVlrDevCompra, t->ckIpiNFNaoDestaca,
    t->IsencaoISS, t->ContaCxa, t->MostraContaCxa, t->TabNfe, t->rdNfeComp, t->rdgExportacao,
    t->rdgNFAjusteIcmsStEst, t->chkClienteEmpresaNFe, t->rdgFaturamentoEntregaFutura, t->rdNfeApuracaoICMSST,
    t->ckbDevSimbolica, t->chkDevVariosPedidos, t->chkInformarDeducaoBaseISS, t->chkGerarIcmsStNaoContribuinte,
    t->DescontoBaseRedICMS, t->DescontoReduzBaseIPI, t->chkGeraCredDebIpi, t->ckSTNFNaoDestaca,
    t->CkStDadosAdicNaoDestaca, t->CbOutrasDespesasIncideICMSST, t->CbFreteIncideICMSST, t->chkSeguroIncideICMSST,
    t->RgAbFinDevNF, t->CbAbateOutrasDespesasDevCompra, t->TabPisCofins, t->cmbNotasEspecificas,
    t->rgpParceiroTributario, t->grpConfigEntradaProdutos, t->chkEntradaDescAbateICMS, t->MostraEntradaTipoFiscal,
    t->chkIcmsDeson, t->cmbRegE316, t->TabDadInic, t->TabComp, t->TabInt};
  // isEnabled() is also false when an ancestor is disabled, so a field passes here through its own
  // lock or through that of its tab. PageControl1 is the exception checked next: disabling it
  // would stop the user from switching tabs.
  for (QWidget* w : travados) EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  // The tabs stay browsable.
  EXPECT_TRUE(t->PageControl1->isEnabled());
}

// ------------------------------------------------------------------ clearing

TEST_F(TeEstadosTipoOperacao, LimparDaOsValoresDeTipoNovoEGuardaOQueNaoLimpa)
{
  // Most values are the opposite of what a new type gets, so a field that clearing skips shows up.
  // For example, ENTRADATIPOFISCAL 0 must end at item 1, ENTRADAABATEICMSDESONERADO 0 must end
  // checked, and ENTRADADESCONTOABATEICMS 1 must end unchecked.
  insereTipo("101", "2", "5102/6102",
             {{"FATURAMENTOCONSIGNACAO", "'S'"}, {"FATMERCCONSIG", "'S'"}, {"ENTCONSIG", "'S'"}, {"SAIDCONSIG", "'S'"},
              {"CODBANCO", "'0001'"}, {"CODAGEN", "'00012'"}, {"CONTA", "'777'"}, {"INTBAN", "'2'"},
              {"INTPREDATA", "'2'"}, {"TRUNCAVALORESDEVCOMPRA", "1"}, {"PARCEIROTRIBDESTINACAOMERC", "2"},
              {"COMISSAO", "'S'"}, {"ISENCAOISS", "'S'"}, {"GERACTB", "'S'"}, {"GERAPAGAR", "'S'"},
              {"ICMSBASEREDUZIDA", "'S'"}, {"ENTRADATIPOFISCAL", "0"}, {"ENTRADAABATEICMSDESONERADO", "0"},
              {"ENTRADADESCONTOABATEICMS", "1"}, {"CONTACXA_PADRAO", "'1101001'"}, {"OBSERVACAO", "'NOTA'"}});
  abreTipos();
  consulta("101");
  ASSERT_TRUE(j()->RegistroSelecionado());
  // The type was shown first to load its values into the fields. Cancelling and then including
  // must replace them, so the checks below see the result of clearing a used form, not a fresh
  // one.
  bt("BtCancelar")->click();
  bt("BtInc")->click();
  TCadTipoOP* t = j();
  // The values of a new type.
  EXPECT_EQ(t->GeraRec->ItemIndex(), 0);
  // The row stores GERACTB and GERAPAGAR as 'S', yet both end at item 1. GeraRec goes the other
  // way: insereTipo stores 'N' and clearing puts it at item 0.
  EXPECT_EQ(t->GeraCtb->ItemIndex(), 1);
  EXPECT_EQ(t->GeraPagar->ItemIndex(), 1);
  EXPECT_EQ(t->TpOperacao->ItemIndex(), 0);
  for (TGrupoItensTipoOp* g : {t->IntBan, t->IntCxa, t->IntPreData}) EXPECT_EQ(g->ItemIndex(), 0) << g->objectName().toStdString();
  EXPECT_EQ(t->EmiteCheque->ItemIndex(), 1);
  for (TGrupoItensTipoOp* g : {t->EntConsig, t->DevolConsig, t->SaidaConsig, t->ConsigNaoVd})
    EXPECT_EQ(g->ItemIndex(), 1) << g->objectName().toStdString();
  EXPECT_FALSE(t->Comissao->isChecked());
  EXPECT_FALSE(t->IsencaoISS->isChecked());
  EXPECT_FALSE(t->DescontoBaseRedICMS->isChecked());
  EXPECT_FALSE(t->chkEntradaDescAbateICMS->isChecked());
  EXPECT_TRUE(t->chkEntradaAbateICMSDesonerado->isChecked());
  EXPECT_EQ(t->MostraEntradaTipoFiscal->ItemIndex(), 1);
  EXPECT_EQ(t->ContaCxa->text(), "");
  EXPECT_EQ(t->Observacao->toPlainText(), "");
  EXPECT_EQ(t->cmbNotasEspecificas->currentText(), "(Nenhum)");
  EXPECT_TRUE(t->chTpAtivo->isChecked());
  EXPECT_TRUE(t->chUsaFormaDePagamento->isChecked());
  // What clearing leaves: the consignment invoicing, the bank fields, the
  // purchase-return truncation and the tax partner's destination.
  EXPECT_EQ(t->FatConsig->ItemIndex(), 0);
  // Item 0 here is the stored 'S' still in place. ENTCONSIG and SAIDCONSIG were stored as 'S' as
  // well, but their groups were checked above at item 1, so the two invoicing groups must stay out
  // of any blanket reset of the consignment fields.
  EXPECT_EQ(t->FatMercConsig->ItemIndex(), 0);
  EXPECT_EQ(t->CodBanco->text(), "0001");
  EXPECT_EQ(t->CodAgen->text(), "00012");
  EXPECT_EQ(t->Conta->text(), "777");
  EXPECT_TRUE(t->chkTruncaVlrDevCompra->isChecked());
  EXPECT_EQ(t->rgpParceiroTributario->ItemIndex(), 2);
  // Entering the bank code while neither the bank nor the post-dated cheques
  // integrate empties and locks them.
  EXPECT_TRUE(t->CodBanco->isEnabled());
  // The page must be current before the focus is set: a field on a page that is not shown cannot
  // take the focus, and the reaction to entering it would not run.
  t->PageControl1->setCurrentWidget(t->TabInt);
  t->CodBanco->setFocus();
  processa();
  // Clearing put IntBan and IntPreData at item 0, which is the condition for emptying. The codes
  // that survived clearing are lost only at this point, on entering the field.
  EXPECT_EQ(t->CodBanco->text(), "");
  EXPECT_EQ(t->CodAgen->text(), "");
  EXPECT_EQ(t->Conta->text(), "");
  EXPECT_FALSE(t->CodBanco->isEnabled());
  EXPECT_FALSE(t->EmiteCheque->isEnabled());
}

TEST_F(TeEstadosTipoOperacao, FreteNoIcmsMantidoSoComNfe)
{
  insereTipo("101", "2", "5102/    ", {{"FRETEINCIDEICMS", "'S'"}});
  // Each pair holds whether NF-e is in use and whether the tick survives Cancelar.
  const QPair<bool, bool> casos[] = {{true, true}, {false, false}};  // NF-e in use -> still checked
  for (const auto& c : casos) {
    nfe = c.first;
    abreTipos();
    consulta("101");
    // The tick is loaded from the record in both rounds, with or without NF-e. The setting matters
    // only for what clearing does, so this has to hold before the cancel.
    ASSERT_TRUE(j()->ckFreteIncideICMS->isChecked());
    bt("BtCancelar")->click();
    EXPECT_EQ(j()->ckFreteIncideICMS->isChecked(), c.second) << c.first;
    // The window is destroyed so that the next round opens a new one under the other NF-e setting.
    delete j();
    processa();
  }
}

TEST_F(TeEstadosTipoOperacao, LimparFechaAsContasPorFilialQueMostrarEIncluirReabrem)
{
  executar("UPDATE FILIAIS SET FILIALATIVA = 'S'");
  executar("INSERT INTO CONTACT (CONTAREDU, CONTAANAL, CODEMPRESA, DESCRICAO, ANALSINT, GRAU) "
           "VALUES (31, '3.1.01.001.', '01', 'RECEITA DE VENDAS', 'A', 4)");
  // The account text must equal CONTAANAL of the row above, and CODOPER the type inserted below;
  // these keys link the grid line to type 101.
  executar("INSERT INTO CONTACONTABIL_TPO_FILIAL (ID, CODEMPRESA, CODOPER, CONTACONTABIL) "
           "VALUES (1, '01', '101', '3.1.01.001.')");
  insereTipo("101", "2", "5102/    ");
  abreTipos();
  // The pointer stays usable through the whole test because the same window is kept open; it would
  // dangle if the window were deleted between rounds as other tests do.
  auto* tela = j()->findChild<TContasFilialTelaTipoOP*>();
  ASSERT_NE(tela, nullptr);
  // The second round is the point of the loop: it shows that consulting the type again reopens and
  // refills what Cancelar closed. One round would pass even if the grid stayed closed for good.
  for (int vez = 0; vez < 2; ++vez) {
    consulta("101");
    ASSERT_TRUE(j()->RegistroSelecionado()) << vez;
    EXPECT_EQ(tela->cdsCtaCtbFilial->RecordCount(), 1) << vez;
    bt("BtCancelar")->click();
    // Cancelar empties the grid and closes the lists.
    EXPECT_EQ(tela->cdsCtaCtbFilial->RecordCount(), 0) << vez;
    EXPECT_FALSE(j()->contasPorFilial().aberta()) << vez;
    EXPECT_EQ(tela->cmbFiliais->count(), 0) << vez;
    EXPECT_EQ(tela->cmbContaPorFilial->count(), 0) << vez;
  }
  // Inclusão opens an empty grid and the branch list again.
  bt("BtInc")->click();
  novasMensagens();
  EXPECT_TRUE(j()->contasPorFilial().aberta());
  EXPECT_EQ(tela->cdsCtaCtbFilial->RecordCount(), 0);
  // findData gives -1 for a missing item, so this asks just that branch 01 is listed, whatever its
  // position and whichever other branches are active.
  EXPECT_GE(tela->cmbFiliais->findData(QStringLiteral("01")), 0);
}

// ------------------------------------------------------------------ hiding and showing

TEST_F(TeEstadosTipoOperacao, CamposOcultosNaPesquisaEVoltamComAsRegras)
{
  struct Caso {
    const char* municipio;
    bool deducaoIss;
  };
  // The two rounds differ only in the city's municipality code, and only the ISS deduction box is
  // expected to follow it.
  const Caso casos[] = {{"3148004", true}, {"3106200", false}};
  executar("INSERT INTO CIDADES (CODCIDADE, CIDADE, CODMUNICIPIO) VALUES ('00001', 'CIDADE', '3148004')");
  executar("UPDATE FILIAIS SET CODCIDADE = '00001' WHERE CODEMPRESA = '01'");
  insereTipo("101", "2", "5102/    ");
  for (const Caso& c : casos) {
    // Set before the window opens, overwriting the code from the insert above. There is no WHERE,
    // so every city gets it, including the one the branch points to.
    executar(QStringLiteral("UPDATE CIDADES SET CODMUNICIPIO = '%1'").arg(QLatin1String(c.municipio)));
    abreTipos();
    TCadTipoOP* t = j();
    bt("BtPesq")->click();
    // isHidden() tells whether the widget itself was hidden and ignores its ancestors. The fields
    // checked after returning sit on tabs that may not be current, where isVisible() would be
    // false even when they are meant to be shown.
    EXPECT_TRUE(t->PageControl1->isHidden());
    EXPECT_TRUE(t->CodOper->isHidden());
    EXPECT_FALSE(t->InfContaCxa->isEnabled());
    bt("BtVoltar")->click();
    EXPECT_FALSE(t->PageControl1->isHidden());
    EXPECT_FALSE(t->CodOper->isHidden());
    // Coming back must not simply show everything: Percentual stays hidden and the truncation box
    // depends on its rule.
    EXPECT_TRUE(t->Percentual->isHidden());
    // Purchase returns unchecked: no truncation; kind 1: the order import shown.
    EXPECT_TRUE(t->chkTruncaVlrDevCompra->isHidden());
    EXPECT_FALSE(t->SomenteImportacao->isHidden());
    EXPECT_EQ(!t->chkInformarDeducaoBaseISS->isHidden(), c.deducaoIss) << c.municipio;
    // Opened again inside the still locked first tab.
    EXPECT_TRUE(t->InfContaCxa->isEnabledTo(t->TabDadInic));
    // isEnabledTo() leaves out the lock of TabDadInic itself and looks at what lies below it.
    // isEnabled() would be false for both fields here and could not tell the reopened choice from
    // the cash account that is still closed.
    EXPECT_FALSE(t->ContaCxa->isEnabledTo(t->TabDadInic));
    delete t;
    processa();
  }
}

TEST_F(TeEstadosTipoOperacao, AoMostrarAJanela)
{
  struct Caso {
    bool nfe, nfse;
    int tamanho;
  };
  // Either kind of electronic note is enough for a 60-character description; with neither, the
  // limit is 25.
  const Caso casos[] = {{true, false, 60}, {false, true, 60}, {false, false, 25}};
  for (const Caso& c : casos) {
    // The row is captured by copy because the function is stored and called later, when the window
    // asks for the fiscal use.
    TServicosJanelas::setUsoFiscal([c] {
      TUsoFiscal u;
      u.nfe = c.nfe;
      u.nfse = c.nfse;
      return u;
    });
    abreTipos();
    TCadTipoOP* t = j();
    EXPECT_EQ(t->Descricao->maxLength(), c.tamanho) << c.nfe << c.nfse;
    EXPECT_TRUE(t->DBGrid1->isHidden());
    EXPECT_TRUE(t->BtAnterior->isHidden());
    EXPECT_TRUE(t->BtProximo->isHidden());
    EXPECT_TRUE(t->GravaCusto->isHidden());
    EXPECT_TRUE(t->Percentual->isHidden());
    EXPECT_TRUE(t->TipoIntegracao->isHidden());
    delete t;
    processa();
  }
}

// ------------------------------------------------------------------ module rules

TEST_F(TeEstadosTipoOperacao, ModuloRnfEscondeOQueNaoUsa)
{
  // PAG is the control: the same widgets must be shown there, which proves that RNF is what hides
  // them.
  const QPair<const char*, bool> casos[] = {{"PAG", true}, {"RNF", false}};
  for (const auto& c : casos) {
    // Set before the window is opened, so that each round builds a new window under its own
    // module.
    TSessao::get()->setModulo(QString::fromLatin1(c.first));
    abreTipos();
    TCadTipoOP* t = j();
    EXPECT_EQ(abaVisivel(t->TabInt), c.second) << c.first;
    for (QWidget* w : std::initializer_list<QWidget*>{t->GeraCtb, t->GeraLivros, t->GeraLivIPI, t->GeraPagar,
                                                       t->InfContaCxa, t->ImprimeNf, t->RgAbFinDevNF,
                                                       t->CbAbateOutrasDespesasDevCompra, t->BaixaOrc,
                                                       t->SugestaoCompra, t->AtualEst})
      EXPECT_EQ(!w->isHidden(), c.second) << c.first << " " << w->objectName().toStdString();
    // Enter on the cash-account choice of a financial kind goes to "Integração" only outside RNF.
    bt("BtInc")->click();
    t->TpOperacao->botao(4)->click();  // 5 - Entradas Pagar
    t->PageControl1->setCurrentWidget(t->TabDadInic);
    QRadioButton* sim = t->InfContaCxa->botao(0);
    sim->setFocus();
    teclaEm(sim, Qt::Key_Return, "\r");
    // In RNF the tab is hidden, so Enter must not make it current. In PAG the same key has to lead
    // there.
    EXPECT_EQ(t->PageControl1->currentWidget() == t->TabInt, c.second) << c.first;
    bt("BtCancelar")->click();
    delete t;
    processa();
  }
}

TEST_F(TeEstadosTipoOperacao, ModuloMxtSoTrabalhaComRevenda)
{
  TSessao::get()->setModulo(QStringLiteral("MXT"));
  abreTipos();
  TCadTipoOP* t = j();
  EXPECT_FALSE(abaVisivel(t->TabNfe));
  EXPECT_FALSE(abaVisivel(t->TabPisCofins));
  bt("BtInc")->click();
  // Outside MXT an inclusion starts with the service type. Here it must start with an allowed
  // kind, since item 0 is among the closed ones.
  EXPECT_EQ(t->FTipoOperacao(), "3");
  // This list and the next together cover items 0 to 13, each once, so a kind added to the group
  // needs a place in one of them.
  for (int item : {0, 3, 4, 5, 6, 7}) EXPECT_FALSE(t->TpOperacao->botao(item)->isEnabled()) << item;
  for (int item : {1, 2, 8, 9, 10, 11, 12, 13}) EXPECT_TRUE(t->TpOperacao->botao(item)->isEnabled()) << item;
  // Checked during an inclusion, when fields are normally open, so the module's rule must act
  // after the general opening. Descricao, enabled at the end, shows that the form as a whole is
  // not locked.
  for (QWidget* w : std::initializer_list<QWidget*>{t->GeraRec, t->GeraLivros, t->GeraLivIPI, t->GeraPagar,
                                                     t->InfContaCxa, t->BaixaOrc, t->SugestaoCompra,
                                                     t->CbTransferenciaFiliais, t->RgAbFinDevNF, t->IsencaoISS,
                                                     t->IntBan, t->IntCxa, t->IntPreData, t->GrpDadosBancarios,
                                                     t->EmiteCheque, t->OpcaoIntegracaoFinanceiraAdmCart})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  // Resale offers the e-commerce note elsewhere; here only "(Nenhum)", locked.
  EXPECT_EQ(t->cmbNotasEspecificas->count(), 1);
  EXPECT_EQ(t->cmbNotasEspecificas->currentText(), "(Nenhum)");
  EXPECT_FALSE(t->cmbNotasEspecificas->isEnabled());
  EXPECT_TRUE(t->chkInformarDeducaoBaseISS->isHidden());
  EXPECT_TRUE(t->Descricao->isEnabled());
}

TEST_F(TeEstadosTipoOperacao, ModuloMxtRetiraANotaEcommerceEscolhida)
{
  insereTipo("101", "3", "5102/    ", {{"NOTAFATURAMENTOECOMMERCE", "1"}});
  TSessao::get()->setModulo(QStringLiteral("MXT"));
  abreTipos();
  consulta("101");
  ASSERT_TRUE(j()->RegistroSelecionado());
  // The stored type asks for this very note, so loading it must neither put the item back nor
  // select it. The combo falls back to its neutral entry.
  EXPECT_EQ(j()->cmbNotasEspecificas->findText("Nota de Faturamento E-commerce"), -1);
  EXPECT_EQ(j()->cmbNotasEspecificas->currentText(), "(Nenhum)");
}

// ------------------------------------------------------------------ cash accounts and bank integration

TEST_F(TeEstadosTipoOperacao, ContasCaixaDeSeteDigitosSoDebitoSalvoParametro)
{
  // The three accounts separate the two filters: seven digits with debit, seven digits with
  // credit, and five digits with debit. The last must be missing from both lists, whatever the
  // parameter says.
  executar("INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES ('1101001', 'CAIXA LOJA', 'D')");
  executar("INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES ('2101001', 'BANCO CREDITO', 'C')");
  executar("INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES ('11010', 'GRUPO CAIXA', 'D')");
  // The loop changes the parameter with UPDATE, which would touch nothing in an empty table, so a
  // row is made sure of first.
  if (contagem("SELECT COUNT(*) FROM PARANF") == 0) executar("INSERT INTO PARANF (CONTASDEBCREDENTPROD) VALUES ('N')");
  // The expected names are in alphabetical order although CAIXA LOJA was inserted first, so the
  // order is checked too.
  const QPair<const char*, QStringList> casos[] = {{"N", {"CAIXA LOJA"}}, {"S", {"BANCO CREDITO", "CAIXA LOJA"}}};
  abreTipos();
  for (const auto& c : casos) {
    executar(QStringLiteral("UPDATE PARANF SET CONTASDEBCREDENTPROD = '%1'").arg(QLatin1String(c.first)));
    // Called twice on the same window, so each call must replace the list. If it only appended,
    // the second round would find three items, not two.
    TEstadosCamposTipoOP::PAbreContasCaixa(*j());
    QStringList itens;
    for (int i = 0; i < j()->MostraContaCxa->count(); ++i) itens << j()->MostraContaCxa->itemText(i);
    EXPECT_EQ(itens, c.second) << c.first;
    // The account code is stored as the item's data. 1101001 must be at index 0 when it is alone
    // and at index 1 once BANCO CREDITO comes before it.
    EXPECT_EQ(j()->MostraContaCxa->findData("1101001"), c.second.indexOf("CAIXA LOJA")) << c.first;
  }
}

TEST_F(TeEstadosTipoOperacao, IntegracaoBancariaAbreOsDadosBancarios)
{
  abreTipos();
  bt("BtInc")->click();
  TCadTipoOP* t = j();
  // Item 0 comes between the two integrating items, so the fields are seen to open, close and open
  // again; closing must not be final.
  const QPair<int, bool> casos[] = {{1, true}, {0, false}, {2, true}};
  for (const auto& c : casos) {
    t->IntBan->botao(c.first)->click();
    for (QWidget* w : std::initializer_list<QWidget*>{t->GrpDadosBancarios, t->CodBanco, t->MostraBanco, t->CodAgen,
                                                       t->MostraAgencia, t->Conta, t->MostraConta})
      EXPECT_EQ(w->isEnabled(), c.second) << c.first << " " << w->objectName().toStdString();
  }
}

TEST_F(TeEstadosTipoOperacao, EntrarESairDaIntegracaoBancaria)
{
  abreTipos();
  bt("BtInc")->click();
  TCadTipoOP* t = j();
  t->PageControl1->setCurrentWidget(t->TabInt);
  processa();
  // Entering the bank code while nothing integrates locks the bank fields.
  t->CodBanco->setFocus();
  processa();
  ASSERT_FALSE(t->CodBanco->isEnabled());
  // Entering "Integração &Bancária" opens Ok.
  t->BtOk->setEnabled(false);
  // BtOk was closed by hand just before, so finding it enabled can only come from the focus
  // entering this group.
  t->IntBan->botao(0)->setFocus();
  processa();
  EXPECT_TRUE(t->BtOk->isEnabled());
  // Leaving the post-dated cheques, by any way: only an item that integrates opens the bank fields.
  const QPair<int, bool> casos[] = {{0, false}, {1, true}};
  for (const auto& c : casos) {
    // The item is set without a click, so the decision must read the group's current index and not
    // depend on a click having been made.
    t->IntPreData->setItemIndex(c.first);
    t->IntPreData->botao(c.first)->setFocus();
    processa();
    // Moving to another group is what triggers the rule. The focus was first placed inside
    // IntPreData, because a group that never had it cannot be left.
    t->IntCxa->botao(0)->setFocus();
    processa();
    for (QWidget* w : std::initializer_list<QWidget*>{t->EmiteCheque, t->CodBanco, t->CodAgen, t->Conta})
      EXPECT_EQ(w->isEnabled(), c.second) << c.first << " " << w->objectName().toStdString();
  }
  for (QWidget* w : std::initializer_list<QWidget*>{t->GrpDadosBancarios, t->MostraBanco, t->MostraAgencia,
                                                     t->MostraConta})
    EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
}

TEST_F(TeEstadosTipoOperacao, ListaDoBancoAbertaComEnterEFechadaSegueAdiante)
{
  abreTipos();
  bt("BtInc")->click();
  TCadTipoOP* t = j();
  // The bank fields must be open before the focus can be put on Conta.
  t->IntBan->botao(1)->click();
  t->PageControl1->setCurrentWidget(t->TabInt);
  processa();
  // Press and release are separate events because the focus moves in between: Conta gets the
  // press, and the lookup that has dropped down gets the release. sendEvent does not take
  // ownership, so the same press event can be sent again further down.
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
  QKeyEvent solta(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r");
  // Enter from the field before the bank lookup, the bank code empty: the list drops down.
  t->Conta->setFocus();
  processa();
  QApplication::sendEvent(t->Conta, &enter);
  processa();
  ASSERT_TRUE(t->MostraBanco->ListVisible());
  QApplication::sendEvent(t->MostraBanco, &solta);
  // Closed by choosing in it: the cursor moves on.
  t->MostraBanco->hidePopup();
  processa();
  // The second round lets work queued during the first one finish before the list and the focus
  // are read.
  processa();
  EXPECT_FALSE(t->MostraBanco->ListVisible());
  EXPECT_NE(QApplication::focusWidget(), t->MostraBanco);
  // Neither Enter nor the closing of the list may end the inclusion.
  EXPECT_TRUE(t->EmOperacao());
  // With a bank code typed, Enter does not drop it down.
  t->CodBanco->setText("0001");
  t->Conta->setFocus();
  processa();
  QApplication::sendEvent(t->Conta, &enter);
  processa();
  // The lookup is still the next stop after Conta; the typed code only keeps its list closed.
  EXPECT_EQ(QApplication::focusWidget(), t->MostraBanco);
  EXPECT_FALSE(t->MostraBanco->ListVisible());
}

// ------------------------------------------------------------------ keys

TEST_F(TeEstadosTipoOperacao, CodigosAceitamSoDigitosBackspaceEEscMenosAConta)
{
  struct Caso {
    int tecla;
    const char* texto;
    bool aceita;
  };
  // Each row pairs a key with the text it produces. Refusal is for printable non-digits: the arrow
  // has no text, and Backspace, Esc, Delete and Return carry control characters, yet all of them
  // must pass or editing and moving about would stop working.
  const Caso casos[] = {{Qt::Key_1, "1", true},          {Qt::Key_0, "0", true},       {Qt::Key_A, "a", false},
                        {Qt::Key_Period, ".", false},    {Qt::Key_Minus, "-", false},  {Qt::Key_Space, " ", false},
                        {Qt::Key_Backspace, "\b", true}, {Qt::Key_Escape, "\x1b", true}, {Qt::Key_Left, "", true},
                        {Qt::Key_Delete, "\x7f", true},  {Qt::Key_Return, "\r", true}};
  for (const Caso& c : casos) {
    const QKeyEvent e(QEvent::KeyPress, c.tecla, Qt::NoModifier, QString::fromLatin1(c.texto));
    EXPECT_EQ(TEstadosCamposTipoOP::FTeclaAceitaEmCodigo(e), c.aceita) << c.tecla;
  }

  // Typed into the edits.
  abreTipos();
  bt("BtInc")->click();
  TCadTipoOP* t = j();
  t->IntBan->botao(1)->click();
  t->PageControl1->setCurrentWidget(t->TabInt);
  // Both are enabled and shown by hand because a disabled edit ignores simulated keys, and the
  // check would then find an empty text.
  for (QWidget* w : std::initializer_list<QWidget*>{t->OpcaoIntegracaoFinanceiraAdmCart, t->CodFinanceiraAdmCart}) {
    w->setEnabled(true);
    w->show();
  }
  for (QLineEdit* e : {t->CodBanco, t->CodAgen, t->CodFinanceiraAdmCart}) {
    e->clear();
    // The refused characters lie between and after the digits, so "12" shows that a refusal drops
    // just that key and typing goes on.
    for (char c : {'1', 'x', '2', '/'}) QTest::keyClick(e, c);
    EXPECT_EQ(e->text(), "12") << e->objectName().toStdString();
  }
  // The bank account is taken as the accounts' register keeps it.
  t->Conta->clear();
  // The dash is refused by the code filter tested above, so keeping it proves that Conta does not
  // use that filter. QByteArray also keeps the literal's closing zero out of the loop, which would
  // otherwise be sent as a key.
  for (char c : QByteArray("12345-6")) QTest::keyClick(t->Conta, c);
  EXPECT_EQ(t->Conta->text(), "12345-6");
}

TEST_F(TeEstadosTipoOperacao, EscComAListaAbertaEsvaziaOCodigoSemCancelar)
{
  abreTipos();
  bt("BtInc")->click();
  TCadTipoOP* t = j();
  // Without an integrating item, entering the bank code would empty and lock the fields this test
  // fills. The codes are then entered from bank to agency to account, because each lookup's list
  // depends on the one before.
  t->IntBan->botao(1)->click();
  t->PageControl1->setCurrentWidget(t->TabInt);
  t->CodBanco->setText("0001");
  t->CodAgen->setFocus();  // loads the bank's agencies
  t->CodAgen->setText("00012");
  t->Conta->setFocus();  // loads the agency's accounts
  t->Conta->setText("777");
  processa();

  // The bank list: code and lookup emptied, the cursor on "&Emite Cheque".
  t->MostraBanco->showPopup();
  processa();
  ASSERT_TRUE(t->MostraBanco->ListVisible());
  // The key goes to the list's view, which holds the keyboard while the list is dropped down.
  QTest::keyClick(t->MostraBanco->view(), Qt::Key_Escape);
  processa();
  EXPECT_FALSE(t->MostraBanco->ListVisible());
  EXPECT_EQ(t->CodBanco->text(), "");
  EXPECT_FALSE(t->MostraBanco->KeyValue().isValid());
  // The focus lands on a button inside the group and not on the group itself, hence the ancestor
  // check.
  EXPECT_TRUE(t->EmiteCheque->isAncestorOf(QApplication::focusWidget()));

  // The agency and account lists: their code emptied and focused.
  const QPair<TComboLookup*, QLineEdit*> casos[] = {{t->MostraAgencia, t->CodAgen}, {t->MostraConta, t->Conta}};
  // Unlike the bank's Esc, these two send the cursor back to the code edit just emptied, so
  // another code can be typed at once.
  for (const auto& c : casos) {
    c.first->showPopup();
    processa();
    ASSERT_TRUE(c.first->ListVisible()) << c.first->objectName().toStdString();
    QTest::keyClick(c.first->view(), Qt::Key_Escape);
    processa();
    EXPECT_EQ(c.second->text(), "") << c.first->objectName().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), c.second) << c.first->objectName().toStdString();
  }
  // The inclusion goes on.
  EXPECT_TRUE(t->EmOperacao());
  // Still "I" after three Escs: each one was used up by its open list and never reached the window
  // as a cancel.
  EXPECT_EQ(t->Opcao(), "I");
  EXPECT_TRUE(t->BtOk->isEnabled());
}

} // namespace

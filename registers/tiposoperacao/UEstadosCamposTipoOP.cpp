/*
 * Sets the state of the operation-type window's controls as a whole: opening them for the current
 * mode and kind, locking them, resetting them to the values of a new type, and hiding or showing
 * them around the search. The routines are static and keep nothing themselves; they share the
 * window passed as j and the control lists built by the helpers. Opening and showing go from the
 * general to the particular, a whole list first and then the rules of kind, branch and module, so
 * later steps override earlier ones. An event filter installed by PInstala adds the keyboard and
 * focus behaviour.
 */
#include "registers/tiposoperacao/UEstadosCamposTipoOP.h"
#include "registers/tiposoperacao/UAbasFiscaisTipoOP.h"
#include "registers/tiposoperacao/UCadTipoOP.h"
#include "registers/tiposoperacao/UCamposCfopTipoOP.h"
#include "registers/tiposoperacao/UContasFilialTelaTipoOP.h"
#include "registers/tiposoperacao/UConversaoCfopTipoOP.h"
#include "registers/tiposoperacao/UOpcoesTipoOP.h"
#include "registers/tiposoperacao/URegrasNfeTipoOP.h"
#include "registers/pesquisaconta/UFrameContaContabil.h"
#include "registers/pesquisaconta/UFrameContasContabeis.h"
#include "registers/master/UTabelaCadastro.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/controles/ULimiteColunas.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UGradeDados.h"
#include "core/controles/UNumEdit.h"
#include "core/controles/UServicosJanelas.h"
#include "core/sessao/UFilialBO.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/USessao.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QTimer>
#include <utility>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <initializer_list>

// Compared as text with the trimmed code FMunicipioFilial returns. When they are equal
// PCamposVisiveis shows the ISS deduction box, which the module rules may still hide afterwards.
const QString TEstadosCamposTipoOP::kMunicipioDeducaoIss = QStringLiteral("3148004");

namespace {

// Both captions must match the entries of cmbNotasEspecificas letter for letter: this one is
// looked up with findText so that it can be removed, the next is compared with currentText to open
// the E316 code.
const QString kTeNotaEcommerce = QStringLiteral("Nota de Faturamento E-commerce");
const QString kTeNotaDifal = QStringLiteral("Nota de Complemento de DIFAL");

// Null entries are skipped, so a caller may list controls that do not exist.
void teHabilita(std::initializer_list<QWidget*> widgets, bool habilita)
{
  for (QWidget* w : widgets)
    if (w) w->setEnabled(habilita);
}

// Unlike teHabilita this has no null test, so the boxes listed must exist. Unchecking a checked
// box emits its toggled signal, and whatever is connected to it runs in the middle of the
// clearing.
void teDesmarca(std::initializer_list<QCheckBox*> caixas)
{
  for (QCheckBox* c : caixas) c->setChecked(false);
}

// A caption label of the window (labels that are not members of the window).
QLabel* teRotulo(QWidget* pai, const QString& texto)
{
  // The match is on the exact caption and the first label found wins. A reworded caption gives
  // null, which is why the lists that include one are walked with a null test.
  for (QLabel* l : pai->findChildren<QLabel*>())
    if (l->text() == texto) return l;
  return nullptr;
}

// The cash account: its caption, edit and lookup.
QList<QWidget*> teContaCaixa(TCadTipoOP& j)
{
  // The first entry is null when the caption is not found. The three controls move together:
  // PCamposEnabled and PCamposVisiveis open them for kind 9 only, while PCamposNaoEnabled and
  // PCamposNaoVisiveis close them for any kind.
  return {teRotulo(j.TabDadInic, QStringLiteral("Conta Cx")), j.ContaCxa, j.MostraContaCxa};
}

// The radio buttons a group of the window keeps as items.
void teFocaGrupo(TGrupoItensTipoOp* g)
{
  // The checked button takes the focus. With none checked the first one does, and an empty group
  // leaves the focus where it is.
  for (int i = 0; i < g->quantidade(); ++i)
    if (g->botao(i)->isChecked()) {
      g->botao(i)->setFocus();
      return;
    }
  if (g->quantidade() > 0) g->botao(0)->setFocus();
}

bool teModulo(TModulo modulo) { return TSessao::get()->getModulo() == modulo; }

// The controls opening the fields enables whatever the kind; locking them disables them all.
QList<QWidget*> teControlesGerais(TCadTipoOP& j)
{
  // One list serves both PCamposEnabled and PCamposNaoEnabled, so a control added here is opened
  // and locked alike. It is opened without any condition, so a control that depends on the kind,
  // the mode or another box also needs its own line in PCamposEnabled, after the list has been
  // walked. The caption and the parent of Observacao can be null.
  return {j.Descricao, j.NOP, j.NOP2, j.IncCfop, j.Comissao, j.GeraRec, j.ICMS, j.ObsLivFisc, j.ckINSSNfs,
          j.cbGeraPISCOFINS, j.CbTransferenciaFiliais, j.IPI, j.ckIpiBaseIcms, j.ckIpiIncideFrete,
          j.ckOutrasDespesasTributadas, j.ckFreteIncideICMS, j.chkSeguroIncideICMS, j.SomenteImportacao, j.BaseICM,
          j.Percentual, j.PercPC, teRotulo(j.TabPisCofins, QStringLiteral("Percentual PIS/COFINS")), j.IPIBaseST,
          j.GeraCtb, j.GeraLivros, j.GeraLivIPI, j.TpOperacao, j.GeraPagar, j.ImprimeNf, j.BaixaOrc, j.DevVenda,
          j.DevCmp, j.NfVenda, j.TabDadInic, j.TabComp, j.TabInt, j.GrpDadosBancarios, j.CodBanco, j.CodAgen, j.Conta,
          j.IntBan, j.IntCxa, j.IntPreData, j.EmiteCheque, j.InfContaCxa,
          // "Lanc. Contábeis"
          j.CodEmpresa, j.MostraEmpresa, j.ContaDeb, j.MostraDebito, j.ContaCred, j.MostraCredito, j.CodigoHis,
          j.MostraHistorico, j.Formula, j.FormulaHistPd1, j.FormulaHistPd2, j.FormulaHistPd3, j.FormulaHistPd4,
          j.BtIncLanc, j.BtAltLanc, j.BtExcLanc, j.TpContabPosterior, j.TipoIntegracao,
          // the rest of the first tabs
          j.UsaSusNf, j.GravaCusto, j.chkContraNotaProdutorRural, j.SugestaoCompra, j.OpcaoIntegracaoFinanceiraAdmCart,
          j.Observacao ? j.Observacao->parentWidget() : nullptr, j.Observacao, j.chTpAtivo, j.chUsaFormaDePagamento,
          j.SubsTribManual, j.BtIncHistCtb, j.ANTECIPAICMSARROZ};
}

// "Calcula valor de ICMS desonerado" takes the flag; kinds other than 2, 3, 4, A and B leave it unchecked.
void teHabilitaIcmsDesonerado(TCadTipoOP& j, bool habilita)
{
  // When de gives an options object the flag is handed to it and the box is not touched here. The
  // lines below serve the case in which it gives null.
  if (TOpcoesTipoOP* o = TOpcoesTipoOP::de(j)) {
    o->PHabilitaIcmsDesonerado(habilita);
    return;
  }
  j.chkIcmsDeson->setEnabled(habilita);
  // Kind 9, for example, clears the box whatever flag arrives, while locking a type of kind 2
  // keeps its tick and only disables the box.
  if (!FTipoOpEntre(j.FTipoOperacao(), "234AB")) j.chkIcmsDeson->setChecked(false);
}

// The obligation code of "Registro E316" takes the flag.
void teHabilitaRegistroE316(TCadTipoOP& j, bool habilita)
{
  if (TOpcoesTipoOP* o = TOpcoesTipoOP::de(j)) o->PHabilitaRegistroE316(habilita);
  else j.cmbRegE316->setEnabled(habilita);
}

// The row of the logged branch decides "Transferência de Crédito".
QString teRegimeFilial(TCadTipoOP& j, bool* achou)
{
  *achou = false;
  // achou tells an answer from the lack of one. It stays false when the branch has no row or the
  // query cannot be opened, and PCamposEnabled then leaves the button of rdNfeComp alone instead
  // of reading an empty regime as one other than S.
  try {
    TConsulta q(j.tabela()->conexao());
    q.setSQL(QStringLiteral("SELECT REGIMETRIBUTARIO FROM FILIAIS WHERE CODEMPRESA = :CodEmpresa"));
    q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(TServicosJanelas::FFilialLogada());
    q.Open();
    if (q.IsEmpty()) return {};
    *achou = true;
    return q.FieldByName(QStringLiteral("REGIMETRIBUTARIO")).AsString().trimmed();
  } catch (const EErro&) {
    return {};
  }
}

// Keys of the code edits, Esc on the window's lookup lists, and what
// entering and leaving the bank integration and the bank lookups do.
class TFiltroTeclasTipoOP : public QObject {
public:
  // The window becomes the filter's parent, so no one has to delete the filter.
  TFiltroTeclasTipoOP(TCadTipoOP& j) : QObject(&j), m_j(j) {}

  // The lookups of the bank fields, whose closing moves on.
  QList<TComboLookup*> listasBancarias() const { return {m_j.MostraBanco, m_j.MostraAgencia, m_j.MostraConta}; }
  // The lookups Enter drops down when their code is empty, with that code.
  QList<QPair<TComboLookup*, QLineEdit*>> listasComCodigo() const
  {
    // Pairs each lookup with the edit that holds its code. MostraEmpresa and MostraHistorico are
    // not in the list, so focoMudou does not drop them down.
    return {{m_j.MostraBanco, m_j.CodBanco}, {m_j.MostraAgencia, m_j.CodAgen}, {m_j.MostraConta, m_j.Conta},
            {m_j.MostraDebito, m_j.ContaDeb}, {m_j.MostraCredito, m_j.ContaCred}};
  }

  // One filter watches two sorts of object. In the code edits, returning true swallows a key that
  // FTeclaAceitaEmCodigo refuses; in the views of the lookups, the closing of the list and the
  // keys Enter and Esc matter. Returning false lets the event go on to its object.
  bool eventFilter(QObject* alvo, QEvent* evento) override
  {
    // Hide arrives however the list was closed, by a choice, a key or a click elsewhere, so
    // fechouLista has to work out which it was.
    if (evento->type() == QEvent::Hide) {
      for (TComboLookup* l : listasBancarias())
        if (alvo == l->view()) fechouLista(l);
      return false;
    }
    if (evento->type() != QEvent::KeyPress) return false;
    auto* tecla = static_cast<QKeyEvent*>(evento);
    if (qobject_cast<QLineEdit*>(alvo)) return !TEstadosCamposTipoOP::FTeclaAceitaEmCodigo(*tecla);
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    if (tecla->key() != Qt::Key_Escape && !enter) return false;
    // Raised before the list closes, so that fechouLista, called by the Hide event that follows,
    // knows a key was behind it and leaves the focus alone.
    m_fechaPorTecla = true;
    if (enter) return false;
    for (TComboLookup* l : {m_j.MostraBanco, m_j.MostraAgencia, m_j.MostraConta, m_j.MostraEmpresa, m_j.MostraDebito,
                            m_j.MostraCredito, m_j.MostraHistorico})
      if (l && alvo == l->view()) {
        // The list closes first because its Hide event runs fechouLista, which must still find the
        // flag raised. escLista then empties the code and places the focus, and returning true
        // keeps the list from handling the same Esc again.
        l->hidePopup();
        escLista(l);
        return true;
      }
    return false;
  }

  // Called for the focus changes of the whole application, so the first test drops those that do
  // not touch this window. Either pointer can be null, when the focus comes from or goes to
  // another application, and dentro answers false for null.
  void focoMudou(QWidget* antes, QWidget* agora)
  {
    const auto dentro = [](QWidget* grupo, QWidget* w) { return w && grupo->isAncestorOf(w); };
    if (!m_j.isAncestorOf(agora) && !m_j.isAncestorOf(antes)) return;
    // Entering "Integração &Bancária" opens Ok.
    if (dentro(m_j.IntBan, agora) && !dentro(m_j.IntBan, antes)) m_j.BtOk->setEnabled(true);
    // Leaving "Integ. Com &Pré-Datados" with cheques that integrate opens the bank fields.
    if (dentro(m_j.IntPreData, antes) && !dentro(m_j.IntPreData, agora) && m_j.IntPreData->ItemIndex() > 0)
      IntPreDataExit(agora);
    // Entering a lookup with Enter while its code is empty drops it down.
    for (const auto& [lista, codigo] : listasComCodigo())
      if (lista && agora == lista && m_j.FUltimaTeclaEnter() && codigo->text().trimmed().isEmpty())
        QTimer::singleShot(0, lista, [lista] {
          // The list waits for the event loop, after the focus change has ended. The focus is
          // tested again because a check started by the same change may have moved it elsewhere by
          // then.
          if (lista->hasFocus()) lista->showPopup();
        });
  }

private:
  // Runs when the focus leaves IntPreData with an item above 0 chosen. The move to CodBanco waits
  // in a zero timer until Qt has finished the change under way, and the state of the edit is
  // tested again when the timer fires.
  void IntPreDataExit(QWidget* agora)
  {
    QLineEdit* banco = m_j.CodBanco;
    // A button clicked keeps its click.
    if (banco->isEnabled() && banco->isVisible() && agora != banco && !qobject_cast<QPushButton*>(agora))
      QTimer::singleShot(0, banco, [banco] {
        if (banco->isEnabled() && banco->isVisible()) banco->setFocus();
      });
    teHabilita({m_j.EmiteCheque, m_j.GrpDadosBancarios, m_j.CodBanco, m_j.MostraBanco, m_j.CodAgen, m_j.MostraAgencia,
                m_j.Conta, m_j.MostraConta},
               true);
  }

  // A list closed by choosing in it moves on; Enter and Esc decide for themselves.
  void fechouLista(TComboLookup* l)
  {
    // Reading the flag also lowers it, so one key press accounts for one closing only. The
    // window's own record of the last key is asked as well.
    const bool porTecla = std::exchange(m_fechaPorTecla, false);
    if (porTecla || m_j.FUltimaTeclaEnter() || m_j.FUltimaTeclaEsc()) return;
    QTimer::singleShot(0, l, [l] {
      if (!l->hasFocus()) return;
      // Follows the tab order from the lookup to the first control that accepts Tab, is enabled
      // and is visible. The chain is circular, so coming back to the lookup ends the search and
      // the focus stays.
      for (QWidget* w = l->nextInFocusChain(); w && w != l; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisible()) {
          w->setFocus(Qt::TabFocusReason);
          return;
        }
    });
  }

  // Esc on a dropped-down list empties its code; the operation goes on.
  void escLista(TComboLookup* l)
  {
    // Esc on the bank's list goes back to the cheque choice, the checked button of EmiteCheque.
    // The other lists return to the edit of their own code.
    if (l == m_j.MostraBanco) {
      m_j.CodBanco->clear();
      m_j.MostraBanco->setKeyValue(QVariant());
      teFocaGrupo(m_j.EmiteCheque);
    } else if (l == m_j.MostraAgencia) {
      m_j.CodAgen->clear();
      m_j.MostraAgencia->setKeyValue(QVariant());
      m_j.CodAgen->setFocus();
    } else if (l == m_j.MostraConta) {
      m_j.Conta->clear();
      m_j.Conta->setFocus();
    } else {
      // CodigoHis is what remains after the other three, which holds because eventFilter passes
      // only the seven lookups it lists. A lookup added there needs its own case here.
      QLineEdit* codigo = l == m_j.MostraEmpresa  ? m_j.CodEmpresa
                          : l == m_j.MostraDebito ? m_j.ContaDeb
                          : l == m_j.MostraCredito ? m_j.ContaCred
                                                   : m_j.CodigoHis;
      // Emptying the text also takes the choice out of the matching lookup, through the
      // textChanged connections made by TIntegracaoContabilTipoOP.
      codigo->clear();
      codigo->setFocus();
    }
  }

  TCadTipoOP& m_j;
  bool m_fechaPorTecla = false;
};

} // namespace

// ------------------------------------------------------------------ opening

void TEstadosCamposTipoOP::PCamposEnabled(TCadTipoOP& j)
{
  // The order of the steps is the rule here. The general list is opened first, then mode, kind and
  // branch correct single controls, and the special notes come near the end because they prevail.
  // A general step placed after them could reopen what a note had locked.
  const QString t = j.FTipoOperacao();
  const QString modo = j.Opcao();
  const bool edita = modo == u"I" || modo == u"A";
  // The code can be typed only while it is blank. Once it holds a value it stays locked until
  // PCamposLimpa empties it and the fields are opened again.
  j.CodOper->setEnabled(j.CodOper->text().trimmed().isEmpty());
  for (QWidget* w : teControlesGerais(j))
    if (w) w->setEnabled(true);
  // Follows the state DevCmp has at this moment, so it must come after the general list and after
  // the record's values are in the controls.
  j.chkTruncaVlrDevCompra->setEnabled(j.DevCmp->isChecked());
  j.ckIpiNFNaoDestaca->setEnabled(false);
  for (QWidget* w : teContaCaixa(j))
    if (w) w->setEnabled(t == u"9");
  teHabilita({j.TabNfe, j.rdNfeComp, j.rdNfeApuracaoICMSST}, modo != u"C");
  const bool naoContribuinte = FParametroIcmsStNaoContribuinte();
  j.grpGerarIcmsStNaoContribuinte->setVisible(naoContribuinte);
  j.chkGerarIcmsStNaoContribuinte->setVisible(naoContribuinte);
  // A locked group goes back to item 0, so a value chosen earlier does not remain where the user
  // can no longer change it. The edit block below repeats this because the kind may lock the group
  // after the mode had opened it.
  if (!j.rdNfeApuracaoICMSST->isEnabled()) j.rdNfeApuracaoICMSST->setItemIndex(0);
  if (edita) {
    j.rdgNFAjusteIcmsStEst->setEnabled(FTipoOpEntre(t, "BCD"));
    // For a branch of regime S the box is left as it stands; for the others the kind decides.
    if (j.FRegimeTributarioFilial() != u"S") teHabilitaIcmsDesonerado(j, FTipoOpEntre(t, "234AB"));
    // This only opens the box. With the group locked or on another item nothing is changed here.
    if (j.rdgNFAjusteIcmsStEst->isEnabled() && j.rdgNFAjusteIcmsStEst->ItemIndex() == 2)
      j.chkClienteEmpresaNFe->setEnabled(true);
    j.rdgFaturamentoEntregaFutura->setEnabled(FTipoOpEntre(t, "23"));
    j.rdNfeApuracaoICMSST->setEnabled(FTipoOpEntre(t, "CD"));
    if (!j.rdNfeApuracaoICMSST->isEnabled()) j.rdNfeApuracaoICMSST->setItemIndex(0);
  }
  if (j.rdNfeComp->isEnabled()) {
    bool achou = false;
    const QString regime = teRegimeFilial(j, &achou);
    // Regime S closes only the second button; the group and its other choices stay open.
    if (achou) j.rdNfeComp->botao(1)->setEnabled(regime != u"S");
  }
  j.rdgExportacao->setEnabled(modo != u"C");
  // Both conditions are needed: kind 3 opens the box while FGeraNotaUnica is true, and kind 9 does
  // not open it whatever that answers.
  j.DescontoBaseRedICMS->setEnabled(FTipoOpEntre(t, "234") && j.FGeraNotaUnica());
  j.DescontoReduzBaseIPI->setEnabled(FTipoOpEntre(t, "9A"));
  j.CkStDadosAdicNaoDestaca->setEnabled(j.DevCmp->isEnabled() && j.DevCmp->isChecked() && t == u"B");
  j.chkGeraCredDebIpi->setEnabled(j.IPI->isChecked());
  teHabilita({j.CbOutrasDespesasIncideICMSST, j.CbFreteIncideICMSST, j.chkSeguroIncideICMSST}, true);
  j.PHabilitaStNaoDestaca();
  TCamposCfopTipoOP::PHabilitaFinanceiroDevolucao(j);
  if (FTipoOpEntre(t, "14")) j.IsencaoISS->setEnabled(true);
  j.TabPisCofins->setEnabled(true);
  j.m_abasFiscais->PHabilitaBasePisCofins(true);
  j.PHabilitaContasContabeis(true);
  // The special notes force their settings, or set the availability of the
  // financial and integration options.
  if (TOpcoesTipoOP* o = TOpcoesTipoOP::de(j)) {
    o->FAplicaNotaComplementoDifal();
    o->FAplicaNotaComplementoFcp();
    o->FAplicaNotaAnulacaoFrete();
  }
  // Kinds 2, 3, 4, B and E open the code by themselves. Kind C opens it only while the DIFAL note
  // is the one selected in the list; with any other note it stays closed.
  teHabilitaRegistroE316(j, FTipoOpEntre(t, "234BE") ||
                               (t == u"C" && j.cmbNotasEspecificas->currentText() == kTeNotaDifal));
  j.rgpParceiroTributario->setEnabled(true);
}

// ------------------------------------------------------------------ locking

void TEstadosCamposTipoOP::PCamposNaoEnabled(TCadTipoOP& j)
{
  // Locks without looking at mode or kind. A control that PCamposEnabled opens by a rule of its
  // own, outside the general list, needs an entry here too, or it would stay open on a locked
  // record.
  j.CodOper->setEnabled(false);
  for (QWidget* w : teControlesGerais(j))
    if (w) w->setEnabled(false);
  teHabilita({j.MapaVenda, j.AtualEst, j.EntConsig, j.DevolConsig, j.SaidaConsig, j.ConsigNaoVd, j.FatConsig,
              j.FatMercConsig, j.chkTruncaVlrDevCompra, j.ckIpiNFNaoDestaca, j.IsencaoISS},
             false);
  for (QWidget* w : teContaCaixa(j))
    if (w) w->setEnabled(false);
  teHabilita({j.TabNfe, j.rdNfeComp, j.rdgExportacao, j.rdgNFAjusteIcmsStEst, j.chkClienteEmpresaNFe,
              j.rdgFaturamentoEntregaFutura, j.rdNfeApuracaoICMSST, j.ckbDevSimbolica, j.chkDevVariosPedidos,
              j.chkInformarDeducaoBaseISS, j.grpGerarIcmsStNaoContribuinte, j.chkGerarIcmsStNaoContribuinte},
             false);
  teHabilita({j.DescontoBaseRedICMS, j.DescontoReduzBaseIPI, j.chkGeraCredDebIpi, j.ckSTNFNaoDestaca,
              j.CkStDadosAdicNaoDestaca, j.CbOutrasDespesasIncideICMSST, j.CbFreteIncideICMSST,
              j.chkSeguroIncideICMSST},
             false);
  j.RgAbFinDevNF->setEnabled(false);
  // RgAbFinDevNF has just been locked, so the condition is false and this box is locked with it.
  j.CbAbateOutrasDespesasDevCompra->setEnabled(j.RgAbFinDevNF->isEnabled() && j.RgAbFinDevNF->ItemIndex() == 0);
  j.TabPisCofins->setEnabled(false);
  j.ContaContabil->EdContaContabil->setEnabled(false);
  teHabilita({j.cmbNotasEspecificas, j.rgpParceiroTributario, j.grpConfigEntradaProdutos, j.chkEntradaDescAbateICMS,
              j.chkEntradaDescCalcICMSItem, j.chkEntradaNaoAproveitaST, j.chkEntradaCalculaImpostoPorValor,
              j.chkEntradaDeduzIcms, j.chkEntradaDescParteBaseICMSST, j.chkEntradaEncargosIncidemICMS,
              j.chkEntradaAbateICMSDesonerado, j.chkEntradaFaturamentoDiretoVeiculos, j.MostraEntradaTipoFiscal},
             false);
  j.m_abasFiscais->PHabilitaBasePisCofins(false);
  j.PHabilitaContasContabeis(false);
  teHabilitaIcmsDesonerado(j, false);
  teHabilitaRegistroE316(j, false);
}

// ------------------------------------------------------------------ clearing

void TEstadosCamposTipoOP::PCamposLimpa(TCadTipoOP& j)
{
  // Groups are set by item index, and the starting item differs between them, 0 for some and 1 for
  // others. If the items of a group are reordered, its number here has to follow.
  j.CodOper->clear();
  // The text is emptied before the limit is set: a description shown whole may have left a larger
  // maximum, and setMaxLength cuts text that exceeds the new one.
  PMostraTextoInteiro(j.Descricao, QString());
  j.Descricao->setMaxLength(FLimiteDescricao(j));
  j.NOP->clear();
  j.NOP2->clear();
  j.Observacao->clear();
  j.Percentual->setValue(0);
  j.PercPC->setValue(0);
  teDesmarca({j.Comissao, j.MapaVenda, j.DevVenda, j.ICMS, j.ObsLivFisc, j.ckINSSNfs, j.cbGeraPISCOFINS,
              j.CbTransferenciaFiliais, j.IPI, j.ckIpiBaseIcms, j.ckIpiIncideFrete, j.ckOutrasDespesasTributadas});
  j.GeraRec->setItemIndex(0);
  j.ContaContabil->EdContaContabil->clear();
  j.ContaContabil->CbContaContabil->setKeyValue(QVariant());
  // With NF-e the freight box keeps its state (Inclusão checks it).
  if (!j.UtilizaNFe()) j.ckFreteIncideICMS->setChecked(false);
  teDesmarca({j.SomenteImportacao, j.IsencaoISS, j.SubsTribManual, j.BaseICM, j.AtualEst, j.IPIBaseST});
  // Item 1 also means that PGravaLancs writes no accounting rules, since it goes on only with item
  // 0.
  j.GeraCtb->setItemIndex(1);
  j.GeraLivros->setItemIndex(1);
  j.GeraLivIPI->setItemIndex(1);
  j.TpOperacao->setItemIndex(0);
  j.GeraPagar->setItemIndex(1);
  teDesmarca({j.BaixaOrc, j.DevCmp, j.NfVenda, j.ckIpiNFNaoDestaca});
  j.ckIpiNFNaoDestaca->setEnabled(false);
  j.IntBan->setItemIndex(0);
  j.IntCxa->setItemIndex(0);
  j.IntPreData->setItemIndex(0);
  j.EmiteCheque->setItemIndex(1);
  // "Faturamento Consig." and "Fat. Merc. Consig." keep their choice.
  for (TGrupoItensTipoOp* g : {j.EntConsig, j.DevolConsig, j.SaidaConsig, j.ConsigNaoVd}) g->setItemIndex(1);
  teDesmarca({j.SugestaoCompra, j.UsaSusNf, j.GravaCusto, j.ANTECIPAICMSARROZ});
  j.chTpAtivo->setChecked(true);
  j.chUsaFormaDePagamento->setChecked(true);
  j.rdgNFAjusteIcmsStEst->setItemIndex(0);
  j.chkContraNotaProdutorRural->setEnabled(false);
  for (QLineEdit* e : {j.CodEmpresa, j.ContaDeb, j.ContaCred, j.CodigoHis, j.Formula, j.FormulaHistPd1,
                       j.FormulaHistPd2, j.FormulaHistPd3, j.FormulaHistPd4})
    e->clear();
  j.m_liberado = false;
  j.TpContabPosterior->setItemIndex(0);
  // Index -1 leaves no item chosen, unlike the groups above, which start on one.
  j.OpcaoIntegracaoFinanceiraAdmCart->setItemIndex(-1);
  teDesmarca({j.ckFinanceira, j.ckAdmCart});
  j.CodFinanceiraAdmCart->clear();
  teDesmarca({j.DescontoBaseRedICMS, j.DescontoReduzBaseIPI, j.chkGeraCredDebIpi, j.ckSTNFNaoDestaca});
  j.RgAbFinDevNF->setEnabled(false);
  teDesmarca({j.ckbDevSimbolica, j.chkDevVariosPedidos, j.chkInformarDeducaoBaseISS, j.CbOutrasDespesasIncideICMSST,
              j.CbFreteIncideICMSST, j.chkSeguroIncideICMS, j.chkSeguroIncideICMSST});
  // The window of accounts per branch may not have been created, and then there is nothing to
  // clear.
  if (j.m_telaContasFilial) j.m_telaContasFilial->PLimpaContasPorFilial();
  j.m_abasFiscais->PLimpaBasePisCofins();
  j.chkIcmsDeson->setChecked(false);
  j.cmbRegE316->setCurrentIndex(0);
  j.rdgFaturamentoEntregaFutura->setItemIndex(0);
  // The special notes cleared through their setters (the DIFAL, FCP and
  // freight ones set the availability of the options again).
  if (TOpcoesTipoOP* o = TOpcoesTipoOP::de(j)) {
    o->PSetNotaComplementoValor(false);
    o->PSetNotaComplementoImportacao(false);
    o->PSetNotaFaturamentoECommerce(false);
    o->PSetNotaComplementoDifal(false);
    o->PSetNotaComplementoFcp(false);
    o->PSetNotaAnulacaoFrete(false);
    o->PSetNotaCreditoIcms(false);
  }
  // The flags are also cleared here for the case in which de gave null and none of the setters
  // ran.
  for (bool& n : j.m_notas) n = false;
  // m_mostrando marks changes made by code while the list goes to its first entry. The previous
  // value is put back rather than false, because the clearing may itself run inside a routine that
  // had raised it.
  const bool mostrando = j.m_mostrando;
  j.m_mostrando = true;
  j.cmbNotasEspecificas->setCurrentIndex(0);
  j.m_mostrando = mostrando;
  j.m_conversaoCfop->setLista(std::nullopt);
  j.ContaCxa->clear();
  j.MostraContaCxa->setCurrentIndex(-1);
  teDesmarca({j.chkEntradaDescAbateICMS, j.chkEntradaDescCalcICMSItem, j.chkEntradaNaoAproveitaST,
              j.chkEntradaCalculaImpostoPorValor, j.chkEntradaDeduzIcms, j.chkEntradaDescParteBaseICMSST,
              j.chkEntradaEncargosIncidemICMS, j.chkEntradaFaturamentoDiretoVeiculos});
  // The exception among the entry boxes: it starts checked, while those just above start
  // unchecked.
  j.chkEntradaAbateICMSDesonerado->setChecked(true);
  j.MostraEntradaTipoFiscal->setItemIndex(1);
}

// ------------------------------------------------------------------ hiding and showing

namespace {
// What hiding the fields hides and showing them shows back (Percentual excepted).
QList<QWidget*> teControlesVisiveis(TCadTipoOP& j)
{
  // Both directions walk this list, so what is hidden comes back. Showing is unconditional, which
  // is why PCamposVisiveis corrects single controls after its loop. There is no null test: the
  // controls listed must exist.
  return {j.CodOper, j.Descricao, j.NOP, j.Comissao, j.MapaVenda, j.GeraRec, j.ICMS, j.ObsLivFisc, j.IPI,
          j.ANTECIPAICMSARROZ, j.BaseICM, j.AtualEst, j.IPIBaseST, j.GeraCtb, j.GeraLivros, j.GeraLivIPI,
          j.TpOperacao, j.GeraPagar, j.BaixaOrc, j.DevVenda, j.DevCmp, j.chkTruncaVlrDevCompra, j.NfVenda,
          j.ckIpiNFNaoDestaca, j.PageControl1, j.GrpDadosBancarios, j.CodBanco, j.CodAgen, j.Conta, j.IntBan,
          j.IntCxa, j.IntPreData, j.EmiteCheque, j.EntConsig, j.DevolConsig, j.SaidaConsig, j.ConsigNaoVd,
          j.SugestaoCompra, j.ckIpiBaseIcms, j.ckIpiIncideFrete, j.ckOutrasDespesasTributadas, j.ckFreteIncideICMS,
          j.chkSeguroIncideICMS, j.SomenteImportacao, j.IsencaoISS, j.SubsTribManual,
          j.OpcaoIntegracaoFinanceiraAdmCart, j.gbIcmsBaseRed, j.ckSTNFNaoDestaca, j.ckbDevSimbolica,
          j.chkDevVariosPedidos, j.chkInformarDeducaoBaseISS, j.CbOutrasDespesasIncideICMSST, j.CbFreteIncideICMSST,
          j.chkSeguroIncideICMSST};
}
} // namespace

// InfContaCxa and the cash-account controls are disabled here instead of hidden one by one.
// PCamposVisiveis enables them again, the cash account for kind 9 only.
void TEstadosCamposTipoOP::PCamposNaoVisiveis(TCadTipoOP& j)
{
  for (QWidget* w : teControlesVisiveis(j)) w->hide();
  j.Percentual->hide();
  j.InfContaCxa->setEnabled(false);
  for (QWidget* w : teContaCaixa(j))
    if (w) w->setEnabled(false);
  j.m_painelCampos->hide();
}

void TEstadosCamposTipoOP::PCamposVisiveis(TCadTipoOP& j)
{
  const QString t = j.FTipoOperacao();
  // Read before the loop, which shows the box along with all the others. isHidden gives the box's
  // own state, whereas isVisible would also be false because of a hidden panel around it.
  const bool deducaoIss = !j.chkInformarDeducaoBaseISS->isHidden();
  j.m_painelCampos->show();
  for (QWidget* w : teControlesVisiveis(j)) w->show();
  j.chkTruncaVlrDevCompra->setVisible(j.DevCmp->isChecked());
  j.SomenteImportacao->setVisible(FTipoOpEntre(t, "1234"));
  // The ISS base deduction only for branches of that municipality; otherwise as it was.
  j.chkInformarDeducaoBaseISS->setVisible(deducaoIss);
  if (FMunicipioFilial() == kMunicipioDeducaoIss) j.chkInformarDeducaoBaseISS->show();
  j.InfContaCxa->setEnabled(true);
  for (QWidget* w : teContaCaixa(j))
    if (w) w->setEnabled(t == u"9");
  // Must come after the loop, which shows controls such as GeraCtb, GeraLivros and BaixaOrc that
  // module RNF has to hide again.
  PVisibilidadeModulo(j);
  PRestringeTiposModulo(j);
}

// ------------------------------------------------------------------ module rules

void TEstadosCamposTipoOP::PVisibilidadeModulo(TCadTipoOP& j)
{
  // Sets both states, shown and hidden, so it can run as often as needed and puts right what
  // showing the fields has undone.
  const bool mostra = !teModulo(mRNF);
  j.PageControl1->setTabVisible(j.PageControl1->indexOf(j.TabInt), mostra);
  for (QWidget* w : std::initializer_list<QWidget*>{j.GeraCtb, j.GeraLivros, j.GeraLivIPI, j.GeraPagar, j.InfContaCxa,
                                                     j.ImprimeNf, j.RgAbFinDevNF, j.CbAbateOutrasDespesasDevCompra,
                                                     j.BaixaOrc, j.SugestaoCompra, j.AtualEst})
    w->setVisible(mostra);
}

void TEstadosCamposTipoOP::PRestringeTiposModulo(TCadTipoOP& j)
{
  // Works in one direction only: it chooses, locks and hides but reopens nothing. FormShow and
  // PCamposVisiveis both call it, so each step has to give the same result when repeated.
  if (!teModulo(mMXT)) return;
  // These numbers are positions in the group, so a kind inserted or moved there changes which ones
  // are chosen and locked.
  j.TpOperacao->setItemIndex(2);
  for (int i : {0, 3, 4, 5, 6, 7}) j.TpOperacao->botao(i)->setEnabled(false);
  teHabilita({j.GeraRec, j.GeraLivros, j.GeraLivIPI, j.GeraPagar, j.InfContaCxa, j.BaixaOrc, j.SugestaoCompra,
              j.CbTransferenciaFiliais, j.RgAbFinDevNF, j.IsencaoISS, j.IntBan, j.IntCxa, j.IntPreData,
              j.GrpDadosBancarios, j.EmiteCheque, j.OpcaoIntegracaoFinanceiraAdmCart, j.ckAdmCart, j.ckFinanceira,
              j.CodFinanceiraAdmCart, j.MostraFinanceiraAdmCart},
             false);
  // The e-commerce note is no choice of this module; the flag follows the list.
  QComboBox* notas = j.cmbNotasEspecificas;
  // findText gives -1 once an earlier call has removed the entry, and the block is then skipped.
  const int ecommerce = notas->findText(kTeNotaEcommerce);
  if (ecommerce >= 0) {
    const bool mostrando = j.m_mostrando;
    j.m_mostrando = true;
    // Asked before the removal, because removeItem shifts the indexes after it and can move the
    // current one.
    const bool eraEscolhida = notas->currentIndex() == ecommerce;
    notas->removeItem(ecommerce);
    if (eraEscolhida) {
      notas->setCurrentIndex(0);
      // Position 2 of m_notas is the flag that goes with this caption. It is cleared together with
      // the choice so that the two agree.
      j.m_notas[2] = false;
    }
    j.m_mostrando = mostrando;
  }
  // With one entry or none there is nothing left to choose, so the list rests on its first entry
  // and is locked.
  if (notas->count() <= 1) {
    const bool mostrando = j.m_mostrando;
    j.m_mostrando = true;
    notas->setCurrentIndex(0);
    j.m_mostrando = mostrando;
    notas->setEnabled(false);
  }
  j.chkInformarDeducaoBaseISS->hide();
  j.PageControl1->setTabVisible(j.PageControl1->indexOf(j.TabNfe), false);
  j.PageControl1->setTabVisible(j.PageControl1->indexOf(j.TabPisCofins), false);
}

void TEstadosCamposTipoOP::FormShow(TCadTipoOP& j)
{
  PVisibilidadeModulo(j);
  PRestringeTiposModulo(j);
  j.DBGrid1->setVisible(j.Pesquisando());
  if (!j.RegistroSelecionado()) {
    j.BtAnterior->hide();
    j.BtProximo->hide();
  }
  j.GravaCusto->hide();
  // (a longer description on display keeps the room it was shown with)
  if (j.Descricao->text().size() <= FLimiteDescricao(j)) j.Descricao->setMaxLength(FLimiteDescricao(j));
}

int TEstadosCamposTipoOP::FLimiteDescricao(const TCadTipoOP& j) { return j.UtilizaNFe() || j.UtilizaNFSe() ? 60 : 25; }

// ------------------------------------------------------------------ cash account and bank integration

void TEstadosCamposTipoOP::PAbreContasCaixa(TCadTipoOP& j)
{
  // The parameter is read first because it shapes the second query: with S the filter on DC is
  // dropped. An error reading the parameter is absorbed, while one reading PCONTAS goes to the
  // caller with the list already emptied.
  QComboBox* lista = j.MostraContaCxa;
  lista->clear();
  TConexaoBanco* c = j.tabela()->conexao();
  bool debitoECredito = false;
  try {
    TConsulta p(c);
    p.setSQL(QStringLiteral("SELECT CONTASDEBCREDENTPROD FROM PARANF"));
    p.Open();
    debitoECredito = !p.IsEmpty() && p.FieldByName(QStringLiteral("CONTASDEBCREDENTPROD")).AsString().trimmed() == u"S";
  } catch (const EErro&) {
    // Without the invoicing parameters only debit accounts are offered.
  }
  TConsulta q(c);
  q.setSQL(QStringLiteral("SELECT DESCRICAO, CONTACX FROM PCONTAS WHERE CHAR_LENGTH(TRIM(CONTACX)) = 7") +
           (debitoECredito ? QString() : QStringLiteral(" AND DC = 'D'")) + QStringLiteral(" ORDER BY DESCRICAO"));
  q.Open();
  for (; !q.Eof(); q.Next())
    lista->addItem(q.FieldByName(QStringLiteral("DESCRICAO")).AsString(),
                   q.FieldByName(QStringLiteral("CONTACX")).AsString().trimmed());
  // A combo box selects its first item by itself when items are added to an empty list, so the
  // choice has to be taken away again.
  lista->setCurrentIndex(-1);
}

void TEstadosCamposTipoOP::IntBanClick(TCadTipoOP& j)
{
  const bool integra = j.IntBan->ItemIndex() != 0;
  teHabilita({j.GrpDadosBancarios, j.CodBanco, j.MostraBanco, j.CodAgen, j.MostraAgencia, j.Conta, j.MostraConta},
             integra);
}

// ------------------------------------------------------------------ keys

bool TEstadosCamposTipoOP::FTeclaAceitaEmCodigo(const QKeyEvent& tecla)
{
  // Keys without text, such as the arrows, must pass or the user could not move inside the edit.
  // Delete is tested by its key because it can carry a character of its own.
  const QString texto = tecla.text();
  // Moves, Delete, function keys and shortcuts are not typing.
  if (texto.isEmpty() || tecla.key() == Qt::Key_Delete || (tecla.modifiers() & Qt::ControlModifier)) return true;
  // Only ASCII digits pass: isDigit is also true for the digits of other scripts, which the
  // code-point limit refuses. So 5 goes through and the letter a does not.
  const QChar c = texto.at(0);
  if (c.isDigit() && c.unicode() < 128) return true;
  // Backspace, Esc, and Enter and Tab, which move between the fields.
  return c == u'\b' || c == QChar(27) || c == u'\r' || c == u'\n' || c == u'\t';
}

void TEstadosCamposTipoOP::PInstala(TCadTipoOP& j)
{
  // A second call would install a second filter and run each reaction twice. The focus connection
  // has the filter as its context and ends with it.
  auto* filtro = new TFiltroTeclasTipoOP(j);
  for (QLineEdit* e : {j.CodBanco, j.CodAgen, j.CodFinanceiraAdmCart}) e->installEventFilter(filtro);
  // The branch of the ledger accounts per branch is a code too.
  if (j.m_telaContasFilial && j.m_telaContasFilial->edtFilial) j.m_telaContasFilial->edtFilial->installEventFilter(filtro);
  // The filter goes on the view and not on the combo, since the view gets the keys while the list
  // is dropped down.
  for (TComboLookup* l : {j.MostraBanco, j.MostraAgencia, j.MostraConta, j.MostraEmpresa, j.MostraDebito,
                          j.MostraCredito, j.MostraHistorico})
    if (l) l->view()->installEventFilter(filtro);
  QObject::connect(qApp, &QApplication::focusChanged, filtro,
                   [filtro](QWidget* antes, QWidget* agora) { filtro->focoMudou(antes, agora); });
}

// ------------------------------------------------------------------ branch parameters

QString TEstadosCamposTipoOP::FMunicipioFilial()
{
  // An unknown branch, a branch without a city and a database error all give an empty text, which
  // PCamposVisiveis treats as another municipality.
  try {
    const auto filial = TFilialBO::get()->BuscaFilial(TServicosJanelas::FFilialLogada());
    if (!filial || !filial->GetCidade()) return {};
    return filial->GetCidade()->GetCodmunicipio().trimmed();
  } catch (const EErro&) {
    return {};
  }
}

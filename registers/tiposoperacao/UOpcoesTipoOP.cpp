/*
 * Decides which options of the operation type window are open, and reacts to clicks on them. The
 * pure functions at the top work on a TSituacaoOpcoesTipoOp snapshot or on plain text;
 * TOpcoesTipoOP takes that snapshot from the controls with FSituacao and applies the answers. The
 * special-note flags live in the window's m_notas and are shared by the setters, the locking
 * routines and the combo handlers. Order matters: the general rules and the window's PTestaopcao
 * open options, so the lock of a chosen note has to be applied after them. FValidaPassoOk runs the
 * checks and questions that belong to the confirmation of the record.
 */
#include "registers/tiposoperacao/UOpcoesTipoOP.h"
#include "registers/tiposoperacao/UAbasFiscaisTipoOP.h"
#include "registers/tiposoperacao/UCadTipoOP.h"
#include "registers/tiposoperacao/UEstadosCamposTipoOP.h"
#include "registers/tiposoperacao/URegrasNfeTipoOP.h"
#include "registers/fiscal/UParceiroTributario.h"
#include "core/bd/UConexao.h"
#include "core/bd/UFuncoesBD.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/USessao.h"
#include "params/UParametrosBO.h"
#include "params/UParaDivEmp.h"
#include "params/UParamdav.h"
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// First entry of the reduced special-note list built in cmbNotasEspecificasDropDown; it matches no
// text of FNotasEspecificasTipoOp, so choosing it clears the seven flags.
const QString kOpcoesNenhum = QStringLiteral("(Nenhum)");
const QString kOpcoesCfopDifal = QStringLiteral(
  "CFOP inválido para tipo de operação de \"Nota de Complemento de DIFAL\", o mesmo deve começar com o dígito 6.");
const QString kOpcoesAvisoDav = QStringLiteral(
  "Não será permitido alterar as opções \"Atualiza Estoque\" e \"Considerar em Vendas\" pois este tipo de operação "
  "está definido nas configurações do DAV/Pré-Venda.");
const QString kOpcoesDevVendaGeraRec = QStringLiteral("Para devolução de vendas o tipo de operação não gera receber.");
const QString kOpcoesRessarcimentoGeraRec =
  QStringLiteral("Não é permitido gerar contas a receber para nota de ressarcimento de ICMS-ST.");
const QString kOpcoesInfoComissao = QStringLiteral(
  "O parâmetro \"Considerar em Comissão\" foi desabilitado porque esse Tipo de Operação\restá vinculado às "
  "configurações da rotina de \"Lançamento de Troca\".");
const QString kOpcoesCreditoDevVenda = QStringLiteral(
  "Atenção\rO tipo de operação está configurado para devolução de venda, porém só irá gerar crédito se a opção \"Usa "
  "forma de pagamento na emissão da Nota Fiscal\" estiver marcada. \rDeseja gerar crédito?");
const QString kOpcoesFinanceiroDevCompra = QStringLiteral(
  "Atenção\rO tipo de operação está configurado para devolução de compra, porém só irá gerar financeiro se na opção "
  "\"Financeiro nas devoluções de compra\" estiver marcada a opção \"Abater contas a pagar\" ou \"Gerar "
  "crédito\".\rDeseja gerar financeiro?");

// Item of "NF de ajuste ICMS/ST/Estoque" for the ICMS-ST compensation.
constexpr int kOpcoesAjusteRessarcimento = 6;

} // namespace

// ------------------------------------------------------------------ pure rules

bool FModoEditavelTipoOp(const QString& modo, bool liberado) { return modo == u"I" || (modo == u"A" && liberado); }

// Answers for one switch from the snapshot alone, without touching a control. Example: kind "B" in
// mode "I", with payment form used, no restricted module and no pre-sale code, opens
// AtualizaEstoque and GeraReceber but not GeraPagar, whose kinds are 5, 6, 9, D and E.
bool FOpcaoDisponivelTipoOp(TOpcaoDisponivelTipoOp opcao, const TSituacaoOpcoesTipoOp& s)
{
  const bool edita = FModoEditavelTipoOp(s.modo, s.liberado);
  const QString& t = s.tipo;
  switch (opcao) {
  case TOpcaoDisponivelTipoOp::AtualizaEstoque:
    // The empty test is needed next to an exclusion list: without it a window with no kind chosen
    // would count as a kind outside the list and open the switch.
    return edita && !t.isEmpty() && !FTipoOpEntre(t, "15678") && !s.tipoDav;
  case TOpcaoDisponivelTipoOp::GeraReceber:
    // Kind "E" is tested before the edit mode, so this switch stays open for it even when nothing
    // else may be edited.
    return t == u"E" ||
           (edita && !t.isEmpty() && !FTipoOpEntre(t, "569AD") && s.usaFormaPagamento && !s.moduloRestrito);
  case TOpcaoDisponivelTipoOp::GeraPagar:
    return edita && FTipoOpEntre(t, "569DE") && !s.moduloRestrito;
  case TOpcaoDisponivelTipoOp::GeraContabilidade:
    return edita;
  case TOpcaoDisponivelTipoOp::IntegracaoBancaria:
  case TOpcaoDisponivelTipoOp::IntegracaoCaixa:
    return edita && !t.isEmpty() && !FTipoOpEntre(t, "9A") && s.usaFormaPagamento && !s.moduloRestrito;
  case TOpcaoDisponivelTipoOp::EmiteCheque:
    return edita && !t.isEmpty() && !FTipoOpEntre(t, "9A") && !s.moduloRestrito;
  case TOpcaoDisponivelTipoOp::DeducaoBaseIss:
    // The three NF-e groups must stand at item 0; a group with nothing selected (-1) also closes
    // the deduction. One of the two return options must be marked as well.
    return edita && s.notaAjuste == 0 && s.exportacao == 0 && s.ajusteIcmsSt == 0 &&
           (s.devSimbolica || s.devVariosPedidos);
  }
  return false;
}

// The position in this list is the note's number: cmbNotasEspecificasChange passes it to
// PSetNotaEspecifica, and the kNota constants index the list. Reordering the texts or inserting
// one in the middle would attach flags to the wrong notes.
const QStringList& FNotasEspecificasTipoOp()
{
  static const QStringList notas = {QStringLiteral("Nota de Complemento de Valor"),
                                    QStringLiteral("Nota de Complemento de Importação"),
                                    QStringLiteral("Nota de Faturamento E-commerce"),
                                    QStringLiteral("Nota de Complemento de DIFAL"),
                                    QStringLiteral("Nota de Complemento de FCP/FCP ST"),
                                    QStringLiteral("Nota de anulação de frete"),
                                    QStringLiteral("Nota de crédito de ICMS")};
  return notas;
}

// Returns the warning text, or an empty string when there is nothing to object to. "6102/" passes,
// "5102/" gets the warning, and a field holding just the "/" of the mask passes because no CFOP
// has been typed yet. A disabled field is not judged.
QString FAvisoCfopDifal(bool nopHabilitado, const QString& nop)
{
  if (!nopHabilitado) return {};
  const QString semMascara = QString(nop).remove(u'/').trimmed();
  if (semMascara.isEmpty() || nop.startsWith(u'6')) return {};
  return kOpcoesCfopDifal;
}

// Looks at both halves of both CFOP fields, four codes in all, and stops at the first 1949.
bool FTemCfop1949(const QString& nop, const QString& nop2)
{
  for (const QString& campo : {nop, nop2})
    for (int metade = 0; metade < 2; ++metade)
      if (FMetadeCfopNfe(campo, metade) == u"1949") return true;
  return false;
}

// Replaces the first half and keeps the four characters after the slash: "5102/6102" becomes
// "1949/6102". Text shorter than that gives just "1949/", since mid past the end returns an empty
// string.
QString FCfopAntecipacaoArroz(const QString& nop) { return QStringLiteral("1949/") + nop.mid(5, 4); }

// ------------------------------------------------------------------ applied to the window

TOpcoesTipoOP::TOpcoesTipoOP(TCadTipoOP& janela) : QObject(&janela), m_j(janela)
{
  // de() finds the object by this name among the direct children of the window, so the name and
  // the parent passed to QObject must both stay as they are.
  setObjectName(QStringLiteral("OpcoesTipoOP"));
  TCadTipoOP* j = &janela;
  for (int i = 0; i < j->GeraRec->quantidade(); ++i)
    connect(j->GeraRec->botao(i), &QRadioButton::clicked, this, [this] { GeraRecClick(); });
  // clicked is emitted for the user's action and not by setChecked. That lets NfVendaClick and
  // AtualEstClick clear each other's box without calling one another in a loop.
  connect(j->NfVenda, &QCheckBox::clicked, this, [this] { NfVendaClick(); });
  connect(j->AtualEst, &QCheckBox::clicked, this, [this] { AtualEstClick(); });
  connect(j->chkContraNotaProdutorRural, &QCheckBox::clicked, this, [this] { chkContraNotaProdutorRuralClick(); });
  connect(j->ICMS, &QCheckBox::clicked, this, [this] { ICMSClick(); });
  connect(j->ANTECIPAICMSARROZ, &QCheckBox::clicked, this, [this] { ANTECIPAICMSARROZClick(); });
  connect(j->btnInfoComissao, &QPushButton::clicked, this, [this] { btnInfoComissaoClick(); });
  connect(j->chUsaFormaDePagamento, &QCheckBox::clicked, this, [this] { chUsaFormaDePagamentoClick(); });
  connect(j->TpOperacao, &TGrupoItensTipoOp::mudou, this, [this] { PMostraParceiroTributario(); });
  // Opening the special-note list (mouse or keyboard) adjusts it first.
  j->cmbNotasEspecificas->installEventFilter(this);
  // Only digits, Backspace and Esc are typed into the code.
  j->CodOper->installEventFilter(this);
  connect(j->ContaCxa, &QLineEdit::textChanged, this, [this] { ContaCxaChange(); });
  // activated fires when the user picks an entry, not on setCurrentIndex, so the selection made by
  // ContaCxaChange does not come back here and rewrite the code being typed.
  connect(j->MostraContaCxa, &QComboBox::activated, this, [this] { MostraContaCxaClick(); });
}

// Returns null when the window has no such child yet.
TOpcoesTipoOP* TOpcoesTipoOP::de(const TCadTipoOP& janela)
{
  return janela.findChild<TOpcoesTipoOP*>(QStringLiteral("OpcoesTipoOP"), Qt::FindDirectChildrenOnly);
}

bool TOpcoesTipoOP::eventFilter(QObject* alvo, QEvent* evento)
{
  // Returning true swallows the key, so a refused character does not reach the field.
  if (alvo == m_j.CodOper && evento->type() == QEvent::KeyPress)
    return !TEstadosCamposTipoOP::FTeclaAceitaEmCodigo(*static_cast<QKeyEvent*>(evento));
  // The special-note combo is adjusted before it receives the event, and the event is then passed
  // on, so the list that drops down is already the right one. A disabled combo is left alone.
  if (alvo == m_j.cmbNotasEspecificas && m_j.cmbNotasEspecificas->isEnabled()) {
    bool abre = evento->type() == QEvent::MouseButtonPress;
    if (evento->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(evento);
      abre = k->key() == Qt::Key_F4 || ((k->modifiers() & Qt::AltModifier) && k->key() == Qt::Key_Down);
    }
    if (abre) cmbNotasEspecificasDropDown();
  }
  return QObject::eventFilter(alvo, evento);
}

// Takes a fresh reading of the controls at each call. Outside an operation the mode is left empty,
// which makes FModoEditavelTipoOp false and closes every switch except GeraReceber for kind "E". A
// snapshot goes stale as soon as one of these controls changes.
TSituacaoOpcoesTipoOp TOpcoesTipoOP::FSituacao() const
{
  TSituacaoOpcoesTipoOp s;
  s.tipo = m_j.FTipoOperacao();
  s.modo = m_j.EmOperacao() ? m_j.Opcao() : QString();
  s.liberado = m_j.Liberado();
  s.usaFormaPagamento = m_j.chUsaFormaDePagamento->isChecked();
  s.moduloRestrito = TSessao::get()->getCodigoModulo() == u"MXT";
  s.notaAjuste = m_j.rdNfeComp->ItemIndex();
  s.exportacao = m_j.rdgExportacao->ItemIndex();
  s.ajusteIcmsSt = m_j.rdgNFAjusteIcmsStEst->ItemIndex();
  s.devSimbolica = m_j.ckbDevSimbolica->isChecked();
  s.devVariosPedidos = m_j.chkDevVariosPedidos->isChecked();
  // The pre-sale test reads the parameters only where it can matter.
  s.tipoDav = FModoEditavelTipoOp(s.modo, s.liberado) && FTipoDav();
  return s;
}

// Asks only about the mode. Unlike FModoEditavelTipoOp it does not look at Liberado, so an
// alteration counts as open here even when it has not been released.
bool TOpcoesTipoOP::FAbasAbertas() const
{
  return m_j.EmOperacao() && (m_j.Opcao() == u"I" || m_j.Opcao() == u"A");
}

// ---- special notes

void TOpcoesTipoOP::PSetNotaComplementoValor(bool valor) { m_j.m_notas[kNotaComplementoValor] = valor; }
// A plain flag: the value, import, e-commerce and ICMS credit notes lock nothing at this point.
// The setters of DIFAL, FCP and freight annulment also apply their rules at once.
void TOpcoesTipoOP::PSetNotaComplementoImportacao(bool valor) { m_j.m_notas[kNotaComplementoImportacao] = valor; }
void TOpcoesTipoOP::PSetNotaFaturamentoECommerce(bool valor) { m_j.m_notas[kNotaFaturamentoECommerce] = valor; }
void TOpcoesTipoOP::PSetNotaCreditoIcms(bool valor) { m_j.m_notas[kNotaCreditoIcms] = valor; }

// Applies the rules on clearing as well as on setting. Setting it with a CFOP that does not start
// with 6 therefore shows the warning and moves the focus right away; the returned false is not
// used here.
void TOpcoesTipoOP::PSetNotaComplementoDifal(bool valor)
{
  m_j.m_notas[kNotaComplementoDifal] = valor;
  FAplicaNotaComplementoDifal();
}

void TOpcoesTipoOP::PSetNotaComplementoFcp(bool valor)
{
  m_j.m_notas[kNotaComplementoFcp] = valor;
  FAplicaNotaComplementoFcp();
}

void TOpcoesTipoOP::PSetNotaAnulacaoFrete(bool valor)
{
  m_j.m_notas[kNotaAnulacaoFrete] = valor;
  FAplicaNotaAnulacaoFrete();
}

// The single entry by note number; a number outside the known notes is ignored.
void TOpcoesTipoOP::PSetNotaEspecifica(int nota, bool valor)
{
  switch (nota) {
  case kNotaComplementoValor: PSetNotaComplementoValor(valor); break;
  case kNotaComplementoImportacao: PSetNotaComplementoImportacao(valor); break;
  case kNotaFaturamentoECommerce: PSetNotaFaturamentoECommerce(valor); break;
  case kNotaComplementoDifal: PSetNotaComplementoDifal(valor); break;
  case kNotaComplementoFcp: PSetNotaComplementoFcp(valor); break;
  case kNotaAnulacaoFrete: PSetNotaAnulacaoFrete(valor); break;
  case kNotaCreditoIcms: PSetNotaCreditoIcms(valor); break;
  default: break;
  }
}

// The bounds are those of the seven notes, so an index of -1, as a combo without selection gives,
// answers false instead of reading outside the array.
bool TOpcoesTipoOP::FNotaEspecifica(int nota) const { return nota >= 0 && nota < 7 && m_j.m_notas[nota]; }

// The switches every special-note routine sets by the availability rules.
void TOpcoesTipoOP::PAplicaDisponibilidade()
{
  // One snapshot serves all the switches set below. EmiteCheque and the ISS deduction are not
  // among them, because the callers open those by different rules.
  const TSituacaoOpcoesTipoOp s = FSituacao();
  using O = TOpcaoDisponivelTipoOp;
  m_j.AtualEst->setEnabled(FOpcaoDisponivelTipoOp(O::AtualizaEstoque, s));
  m_j.GeraRec->setEnabled(FOpcaoDisponivelTipoOp(O::GeraReceber, s));
  m_j.GeraPagar->setEnabled(FOpcaoDisponivelTipoOp(O::GeraPagar, s));
  m_j.GeraCtb->setEnabled(FOpcaoDisponivelTipoOp(O::GeraContabilidade, s));
  // The bank answer also governs IntPreData, which has no availability rule of its own.
  const bool banco = FOpcaoDisponivelTipoOp(O::IntegracaoBancaria, s);
  m_j.IntBan->setEnabled(banco);
  m_j.IntPreData->setEnabled(banco);
  m_j.IntCxa->setEnabled(FOpcaoDisponivelTipoOp(O::IntegracaoCaixa, s));
  // The pre-sale type keeps "Considerar em Vendas" locked once warned.
  if (m_bloqueioDav && s.tipoDav) m_j.MapaVenda->setEnabled(false);
}

void TOpcoesTipoOP::PHabilitaCartao(bool habilita)
{
  // The label is looked up by name because it may not exist in the window; the other controls are
  // taken directly.
  QList<QWidget*> cartao = {m_j.OpcaoIntegracaoFinanceiraAdmCart, m_j.ckAdmCart, m_j.ckFinanceira,
                            m_j.CodFinanceiraAdmCart, m_j.MostraFinanceiraAdmCart};
  if (auto* rotulo = m_j.findChild<QLabel*>(QStringLiteral("lbFinAdm"))) cartao << rotulo;
  for (QWidget* w : cartao) w->setEnabled(habilita);
}

void TOpcoesTipoOP::PHabilitaDadosBancarios(bool habilita)
{
  for (QWidget* w : std::initializer_list<QWidget*>{m_j.CodBanco, m_j.MostraBanco, m_j.CodAgen, m_j.MostraAgencia,
                                                     m_j.Conta, m_j.MostraConta})
    w->setEnabled(habilita);
}

namespace {

// What every locking note forces on the financial switches.
void opcoesTravaFinanceiro(TCadTipoOP& j)
{
  // Values are changed as well as locked, so that nothing marked earlier remains in a switch the
  // user can no longer reach. Item 0 of GeraRec means yes, as GeraRecClick tests it, hence item 1
  // here; the integration groups and the NF-e groups return to item 0 instead.
  j.AtualEst->setChecked(false);
  j.AtualEst->setEnabled(false);
  for (TGrupoItensTipoOp* g : {j.GeraRec, j.GeraPagar, j.GeraCtb}) {
    g->setItemIndex(1);
    g->setEnabled(false);
  }
  for (TGrupoItensTipoOp* g : {j.IntBan, j.IntCxa, j.IntPreData}) {
    g->setItemIndex(0);
    g->setEnabled(false);
  }
  j.EmiteCheque->setItemIndex(1);
  j.EmiteCheque->setEnabled(false);
  for (QCheckBox* c : {j.ckAdmCart, j.ckFinanceira}) {
    c->setChecked(false);
    c->setEnabled(false);
  }
  j.CodFinanceiraAdmCart->clear();
  j.CodFinanceiraAdmCart->setEnabled(false);
  for (TGrupoItensTipoOp* g : {j.rdNfeComp, j.rdgExportacao, j.rdgNFAjusteIcmsStEst, j.rdgFaturamentoEntregaFutura,
                               j.rdNfeApuracaoICMSST}) {
    g->setItemIndex(0);
    g->setEnabled(false);
  }
}

// FCP and freight annulment: the bank data, the card administrator and its choice emptied.
void opcoesLimpaBancoCartao(TCadTipoOP& j)
{
  for (QLineEdit* e : {j.CodBanco, j.CodAgen, j.Conta}) {
    e->clear();
    e->setEnabled(false);
  }
  for (TComboLookup* l : {j.MostraBanco, j.MostraAgencia, j.MostraConta, j.MostraFinanceiraAdmCart}) {
    // A null key leaves the lookup without a selection, in step with the code fields cleared
    // above.
    l->setKeyValue(QVariant());
    l->setEnabled(false);
  }
  // No item selected at all, unlike the DIFAL lock, which puts this group on item 0.
  j.OpcaoIntegracaoFinanceiraAdmCart->setItemIndex(-1);
  j.OpcaoIntegracaoFinanceiraAdmCart->setEnabled(false);
}

// DIFAL and FCP without their note: the NF-e options open as the pages are,
// each for the kinds it serves.
void opcoesHabilitaNfe(TCadTipoOP& j, bool abertas)
{
  // Every group closes when the pages are closed. When they are open, kind "C" gets both the
  // adjustment and the ICMS-ST assessment groups, kind "B" the adjustment alone, and kind "2" the
  // future delivery group; complement and export serve all kinds.
  const QString t = j.FTipoOperacao();
  j.rdNfeComp->setEnabled(abertas);
  j.rdgExportacao->setEnabled(abertas);
  j.rdgNFAjusteIcmsStEst->setEnabled(abertas && FTipoOpEntre(t, "BCD"));
  j.rdgFaturamentoEntregaFutura->setEnabled(abertas && FTipoOpEntre(t, "23"));
  j.rdNfeApuracaoICMSST->setEnabled(abertas && FTipoOpEntre(t, "CD"));
}

} // namespace

// Three degrees of locking over a common base. DIFAL leaves early and so keeps the bank data as it
// stands; FCP and freight annulment empty it; freight annulment further clears the ISS deduction,
// the ICMS exemption mark and the symbolic return, and closes the NF-e options. It sets controls
// only and shows no message, so it can be repeated freely.
void TOpcoesTipoOP::PAplicaTravaNota(int nota)
{
  TCadTipoOP& j = m_j;
  opcoesTravaFinanceiro(j);
  if (nota == kNotaComplementoDifal) {
    j.OpcaoIntegracaoFinanceiraAdmCart->setItemIndex(0);
    j.OpcaoIntegracaoFinanceiraAdmCart->setEnabled(false);
    j.MostraFinanceiraAdmCart->setEnabled(false);
    j.chkInformarDeducaoBaseISS->setEnabled(false);
    return;
  }
  opcoesLimpaBancoCartao(j);
  if (nota == kNotaAnulacaoFrete) {
    j.chkInformarDeducaoBaseISS->setChecked(false);
    j.chkIcmsDeson->setChecked(false);
    j.chkIcmsDeson->setEnabled(false);
    j.ckbDevSimbolica->setChecked(false);
    PHabilitaOpcoesNFe(j, false);
  }
}

// False comes back in one case: the note is set and its CFOP was refused, after the warning was
// shown and the focus sent to the field. The lock is applied before that check, so it stands
// either way. Without the note, the switches are opened again by the kind's rules.
bool TOpcoesTipoOP::FAplicaNotaComplementoDifal()
{
  TCadTipoOP& j = m_j;
  if (j.m_notas[kNotaComplementoDifal]) {
    PAplicaTravaNota(kNotaComplementoDifal);
    const QString aviso = FAvisoCfopDifal(j.NOP->isEnabled(), j.NOP->text());
    if (aviso.isEmpty()) return true;
    TMessageUtil::FAlerta(aviso);
    // The page is brought forward first, since a field on a page that is not showing cannot take
    // the focus.
    j.PageControl1->setCurrentWidget(j.TabDadInic);
    TMessageUtil::PFoco(j.NOP);
    return false;
  }
  PAplicaDisponibilidade();
  // The cheque and the ISS deduction follow the availability rules here.
  // FTravaNotaOuAbreFinanceiro, in contrast, opens the cheque whenever the pages are open.
  const TSituacaoOpcoesTipoOp s = FSituacao();
  j.EmiteCheque->setEnabled(FOpcaoDisponivelTipoOp(TOpcaoDisponivelTipoOp::EmiteCheque, s));
  j.chkInformarDeducaoBaseISS->setEnabled(FOpcaoDisponivelTipoOp(TOpcaoDisponivelTipoOp::DeducaoBaseIss, s));
  // Outside Inclusão and Alteração the pages are locked: so are these.
  const bool abertas = FAbasAbertas();
  PHabilitaCartao(abertas);
  opcoesHabilitaNfe(j, abertas);
  return true;
}

// True means the note is set and its lock was applied, so the caller has nothing left to open.
// False means the financial options were opened and the caller must still deal with the NF-e
// options.
bool TOpcoesTipoOP::FTravaNotaOuAbreFinanceiro(int nota)
{
  if (m_j.m_notas[nota]) {
    PAplicaTravaNota(nota);
    return true;
  }
  PAplicaDisponibilidade();
  const bool abertas = FAbasAbertas();
  PHabilitaDadosBancarios(abertas);
  m_j.EmiteCheque->setEnabled(abertas);
  PHabilitaCartao(abertas);
  return false;
}

// Both paths return true: this note has no check that could stop the confirmation.
bool TOpcoesTipoOP::FAplicaNotaComplementoFcp()
{
  if (FTravaNotaOuAbreFinanceiro(kNotaComplementoFcp)) return true;
  opcoesHabilitaNfe(m_j, FAbasAbertas());
  return true;
}

bool TOpcoesTipoOP::FAplicaNotaAnulacaoFrete()
{
  TCadTipoOP& j = m_j;
  // Stops when the lock was applied, and also when the pages are closed, because the lines below
  // open controls without asking about the mode again.
  if (FTravaNotaOuAbreFinanceiro(kNotaAnulacaoFrete) || !FAbasAbertas()) return true;
  // The NF-e options open again, with the adjustment items the kind allows
  // (kind A: only "Não Utiliza" and the ICMS OP crediting). The questions the
  // kind click asks about a misplaced credit item are not repeated here.
  PHabilitaOpcoesNFe(j, true);
  // Item by item, because the group must be open for kind "A" while most of its entries stay
  // closed: positions 0 and 8 remain available.
  if (j.FTipoOperacao() == u"A") {
    TGrupoItensTipoOp* ajuste = j.rdgNFAjusteIcmsStEst;
    ajuste->setEnabled(true);
    for (int i = 0; i < ajuste->quantidade(); ++i) ajuste->botao(i)->setEnabled(i == 0 || i == 8);
  }
  // A deduction already marked keeps its box open even without either return option, so the user
  // can still unmark it.
  j.chkInformarDeducaoBaseISS->setEnabled(j.chkInformarDeducaoBaseISS->isChecked() ||
                                          j.chkDevVariosPedidos->isChecked() || j.ckbDevSimbolica->isChecked());
  // Item 1 of the complement group is closed when the branch's tax regime is "S". The null test
  // covers a group without that button.
  if (j.rdNfeComp->isEnabled())
    if (QRadioButton* transferencia = j.rdNfeComp->botao(1))
      transferencia->setEnabled(j.FRegimeTributarioFilial() != u"S");
  return true;
}

void TOpcoesTipoOP::PAplicaNotasEspeciais()
{
  // Run again after the kind's rules: the DIFAL CFOP was already warned about.
  if (m_j.m_notas[kNotaComplementoDifal]) PAplicaTravaNota(kNotaComplementoDifal);
  else FAplicaNotaComplementoDifal();
  FAplicaNotaComplementoFcp();
  FAplicaNotaAnulacaoFrete();
}

// Turns the chosen text into the seven flags, then opens or closes the options that go with it.
// The steps run from the general to the specific: flags, E316, complements, rules of the kind,
// lock of the note.
void TOpcoesTipoOP::cmbNotasEspecificasChange()
{
  TCadTipoOP& j = m_j;
  const int escolhida = j.cmbNotasEspecificas->currentIndex();
  const QStringList& notas = FNotasEspecificasTipoOp();
  for (int i = 0; i < notas.size(); ++i) {
    // Matched by text, since the combo may hold fewer entries than the list. In the reduced list
    // of cmbNotasEspecificasDropDown the ICMS credit note is at position 1 although its number is
    // 6. A note missing from the combo gives -1 and is cleared.
    const int posicao = j.cmbNotasEspecificas->findText(notas[i]);
    PSetNotaEspecifica(i, posicao >= 0 && posicao == escolhida);
  }
  const QString t = j.FTipoOperacao();
  // Kind "C" has the E316 register only together with the DIFAL note, so this must follow the loop
  // that sets the flags.
  PHabilitaRegistroE316(FTipoOpEntre(t, "234BE") || (t == u"C" && j.m_notas[kNotaComplementoDifal]));
  // The credit note empties and closes the complements and leaves here; going on to PTestaopcao
  // would let the rules of the kind open options again.
  if (j.m_notas[kNotaCreditoIcms]) {
    PHabilitaComplementos(false);
    return;
  }
  PHabilitaComplementos(true);
  if (!j.m_operacao) return;
  j.PTestaopcao(false);
  // The kind's rules open options again: the chosen note keeps its lock.
  for (int nota : {kNotaComplementoDifal, kNotaComplementoFcp, kNotaAnulacaoFrete})
    if (j.m_notas[nota]) PAplicaTravaNota(nota);
}

// Reached from eventFilter just before the list opens, and concerned with kind "A" alone. With
// CFOP 1949 in either field the list shrinks to "(Nenhum)" and the ICMS credit note; otherwise the
// complements and the rules of the kind are applied again.
void TOpcoesTipoOP::cmbNotasEspecificasDropDown()
{
  TCadTipoOP& j = m_j;
  if (j.FTipoOperacao() != u"A") return;
  if (!FTemCfop1949(j.NOP->text(), j.NOP2->text())) {
    PHabilitaComplementos(true);
    j.PTestaopcao(false);
    return;
  }
  const int antes = j.cmbNotasEspecificas->currentIndex();
  // Clearing and refilling a combo changes its current index and emits signals, so the window is
  // flagged as displaying meanwhile. The earlier value is put back rather than false, which keeps
  // the flag up when the caller had already raised it.
  const bool mostrando = j.m_mostrando;
  j.m_mostrando = true;
  j.cmbNotasEspecificas->clear();
  j.cmbNotasEspecificas->addItems({kOpcoesNenhum, FNotasEspecificasTipoOp()[kNotaCreditoIcms]});
  j.cmbNotasEspecificas->setEnabled(true);
  // A position beyond the two entries falls back to 0: coming from 4, the combo shows "(Nenhum)";
  // no selection (-1) does the same.
  j.cmbNotasEspecificas->setCurrentIndex(antes >= 0 && antes < j.cmbNotasEspecificas->count() ? antes : 0);
  j.m_mostrando = mostrando;
}

// ---- groups of options

void TOpcoesTipoOP::PHabilitaComplementos(bool habilita)
{
  // Closing also empties: boxes are unmarked, consignment groups go to item 1 and RgAbFinDevNF to
  // item 2. Opening does not bring the old marks back. In inclusion, opening writes the starting
  // values of a new record again, so a call with true replaces what was chosen in those fields.
  TCadTipoOP& j = m_j;
  const QList<QCheckBox*> caixas = {
    j.MapaVenda, j.BaixaOrc, j.CbAbateOutrasDespesasDevCompra, j.AtualEst, j.SugestaoCompra, j.Comissao, j.DevVenda,
    j.DevCmp, j.NfVenda, j.ICMS, j.BaseICM, j.IPI, j.ObsLivFisc, j.CbTransferenciaFiliais, j.ckINSSNfs,
    j.DescontoReduzBaseIPI, j.CkStDadosAdicNaoDestaca, j.SomenteImportacao, j.ckIpiBaseIcms, j.ckIpiIncideFrete,
    j.ckOutrasDespesasTributadas, j.IPIBaseST, j.ckIpiNFNaoDestaca, j.ckFreteIncideICMS, j.IsencaoISS,
    j.SubsTribManual, j.CbOutrasDespesasIncideICMSST, j.CbFreteIncideICMSST, j.chkGeraCredDebIpi,
    j.chkSeguroIncideICMS, j.chkSeguroIncideICMSST, j.chkTruncaVlrDevCompra, j.chUsaFormaDePagamento,
    j.chkEntradaDescAbateICMS, j.chkEntradaDescCalcICMSItem, j.chkEntradaNaoAproveitaST,
    j.chkEntradaCalculaImpostoPorValor, j.chkEntradaDeduzIcms, j.chkEntradaDescParteBaseICMSST,
    j.chkEntradaEncargosIncidemICMS, j.chkEntradaAbateICMSDesonerado, j.chkEntradaFaturamentoDiretoVeiculos};
  const QList<TGrupoItensTipoOp*> consignacao = {j.EntConsig, j.ConsigNaoVd, j.FatMercConsig,
                                                 j.DevolConsig, j.SaidaConsig, j.FatConsig};
  for (QCheckBox* c : caixas) c->setEnabled(habilita);
  for (TGrupoItensTipoOp* g : consignacao) g->setEnabled(habilita);
  for (QWidget* w : std::initializer_list<QWidget*>{j.gbIcmsBaseRed, j.RgAbFinDevNF, j.MostraEntradaTipoFiscal,
                                                     j.grpConfigEntradaProdutos})
    w->setEnabled(habilita);
  // The options that hang on others follow them again.
  j.chkTruncaVlrDevCompra->setEnabled(habilita && j.DevCmp->isChecked());
  j.chkGeraCredDebIpi->setEnabled(habilita && j.IPI->isChecked());
  j.ckIpiNFNaoDestaca->setEnabled(false);
  if (habilita) {
    if (j.EmOperacao() && j.Opcao() == u"I") {
      if (j.UtilizaNFe()) {
        j.rdNfeComp->setItemIndex(0);
        j.rdgExportacao->setItemIndex(0);
        j.rdNfeApuracaoICMSST->setItemIndex(0);
        j.ckFreteIncideICMS->setChecked(true);
      }
      j.chTpAtivo->setChecked(true);
      j.chUsaFormaDePagamento->setChecked(true);
      j.RgAbFinDevNF->setItemIndex(0);
      // RgAbFinDevNF was just set to item 0, so the outcome rests on the group being enabled, and
      // in Qt a widget inside a disabled parent is not.
      j.CbAbateOutrasDespesasDevCompra->setEnabled(j.RgAbFinDevNF->isEnabled() && j.RgAbFinDevNF->ItemIndex() == 0);
    }
    return;
  }
  for (QCheckBox* c : caixas) c->setChecked(false);
  for (TGrupoItensTipoOp* g : consignacao) g->setItemIndex(1);
  j.RgAbFinDevNF->setItemIndex(2);
}

// Groups that do not belong to the current kind are left as they are, not closed: for kind "2"
// neither the adjustment nor the assessment group is touched. Whoever changes the kind has to
// settle those separately.
void TOpcoesTipoOP::PHabilitaNotaAjuste(bool habilita)
{
  TCadTipoOP& j = m_j;
  const QString t = j.FTipoOperacao();
  j.rdNfeComp->setEnabled(habilita);
  j.rdgExportacao->setEnabled(habilita);
  j.chkInformarDeducaoBaseISS->setEnabled(habilita);
  if (t == u"B") j.ckbDevSimbolica->setEnabled(habilita);
  if (t == u"A") j.chkDevVariosPedidos->setEnabled(habilita);
  if (FTipoOpEntre(t, "BCD")) j.rdgNFAjusteIcmsStEst->setEnabled(habilita);
  if (FTipoOpEntre(t, "CD")) j.rdNfeApuracaoICMSST->setEnabled(habilita);
  const int apuracao = j.rdNfeApuracaoICMSST->ItemIndex();
  // Read after the groups were opened or closed above, as it asks whether they are enabled. It
  // opens the box for adjustment item 2 or assessment items 1 and 2, and does not close it in the
  // other cases.
  if (habilita && ((j.rdgNFAjusteIcmsStEst->isEnabled() && j.rdgNFAjusteIcmsStEst->ItemIndex() == 2) ||
                   (j.rdNfeApuracaoICMSST->isEnabled() && (apuracao == 1 || apuracao == 2))))
    j.chkClienteEmpresaNFe->setEnabled(true);
  if (j.FGeraIcmsStNaoContribuinte()) {
    j.grpGerarIcmsStNaoContribuinte->setEnabled(habilita);
    j.chkGerarIcmsStNaoContribuinte->setEnabled(habilita);
  }
}

// The mark is removed for kinds outside 2, 3, 4, A and B even when the box is being opened, so it
// does not linger after a change of kind.
void TOpcoesTipoOP::PHabilitaIcmsDesonerado(bool habilita)
{
  m_j.chkIcmsDeson->setEnabled(habilita);
  if (!FTipoOpEntre(m_j.FTipoOperacao(), "234AB")) m_j.chkIcmsDeson->setChecked(false);
}

void TOpcoesTipoOP::PHabilitaRegistroE316(bool habilita) { m_j.cmbRegE316->setEnabled(habilita); }

void TOpcoesTipoOP::PHabilitaPisCofinsIcms(bool habilita) { m_j.m_abasFiscais->PHabilitaPisCofinsIncideIcms(habilita); }

// ---- alteration

void TOpcoesTipoOP::PAlteracaoRestrita()
{
  // A CT-e keeps "Gera Receber" editable in every mode.
  if (m_j.FTipoOperacao() == u"E") m_j.GeraRec->setEnabled(true);
}

// Opens a released alteration broadly, then narrows it by what is marked and by the kind. The
// broad opening comes first because later tests read isEnabled, for instance on DevCmp.
void TOpcoesTipoOP::PAlteracaoLiberada()
{
  TCadTipoOP& j = m_j;
  const QString t = j.FTipoOperacao();
  for (QWidget* w : std::initializer_list<QWidget*>{
         j.AtualEst, j.MapaVenda, j.TpOperacao, j.GeraRec, j.GeraCtb, j.GeraPagar, j.NfVenda, j.IPIBaseST, j.Comissao,
         j.DevVenda, j.DevCmp, j.CbOutrasDespesasIncideICMSST, j.CbFreteIncideICMSST, j.chkSeguroIncideICMSST,
         j.chkInformarDeducaoBaseISS})
    w->setEnabled(true);
  // A purchase return opens the financial choice and closes both other return options; without it
  // the choice closes and each option opens for its own kind, symbolic return for "B" and several
  // orders for "A".
  if (j.DevCmp->isChecked() && j.DevCmp->isEnabled()) {
    j.RgAbFinDevNF->setEnabled(true);
    j.ckbDevSimbolica->setEnabled(false);
    j.chkDevVariosPedidos->setEnabled(false);
  } else {
    j.RgAbFinDevNF->setEnabled(false);
    j.ckbDevSimbolica->setEnabled(t == u"B");
    j.chkDevVariosPedidos->setEnabled(t == u"A");
  }
  j.CbAbateOutrasDespesasDevCompra->setEnabled(j.RgAbFinDevNF->isEnabled() && j.RgAbFinDevNF->ItemIndex() == 0);
  // The other kinds keep the adjustment group as the kind's rules leave it
  // (kind A opens it for the ICMS OP crediting).
  if (FTipoOpEntre(t, "BCD")) j.rdgNFAjusteIcmsStEst->setEnabled(true);
  j.rdNfeApuracaoICMSST->setEnabled(FTipoOpEntre(t, "CD"));
  // An assessment choice is not kept for a kind that cannot show it. isEnabled is also false
  // inside a disabled parent, and the group goes back to item 0 then too.
  if (!j.rdNfeApuracaoICMSST->isEnabled()) j.rdNfeApuracaoICMSST->setItemIndex(0);
  // The product entry settings belong to kind "9"; for the others they are closed with their marks
  // kept.
  const bool entrada = t == u"9";
  j.grpConfigEntradaProdutos->setEnabled(entrada);
  for (QCheckBox* c : {j.chkEntradaDescAbateICMS, j.chkEntradaDescCalcICMSItem, j.chkEntradaNaoAproveitaST,
                       j.chkEntradaCalculaImpostoPorValor, j.chkEntradaDeduzIcms, j.chkEntradaDescParteBaseICMSST,
                       j.chkEntradaEncargosIncidemICMS, j.chkEntradaAbateICMSDesonerado,
                       j.chkEntradaFaturamentoDiretoVeiculos})
    c->setEnabled(entrada);
  j.MostraEntradaTipoFiscal->setEnabled(entrada);
  if (j.rdgNFAjusteIcmsStEst->isEnabled() && j.rdgNFAjusteIcmsStEst->ItemIndex() == 2)
    j.chkClienteEmpresaNFe->setEnabled(true);
  j.ckIpiNFNaoDestaca->setChecked(false);
  j.ckIpiNFNaoDestaca->setEnabled(false);
  for (QWidget* w : std::initializer_list<QWidget*>{j.IntBan, j.IntCxa, j.IntPreData, j.cbGeraPISCOFINS,
                                                     j.cmbNotasEspecificas})
    w->setEnabled(true);
  PHabilitaCartao(true);
  if (j.FGeraIcmsStNaoContribuinte()) {
    j.grpGerarIcmsStNaoContribuinte->setEnabled(true);
    j.chkGerarIcmsStNaoContribuinte->setEnabled(true);
  }
}

// True when the code typed is the DAV or the pre-sale type in the parameters of the logged branch
// and the branch uses DAV. Cheaper tests come first, and an empty code leaves at once, so it
// cannot match a blank parameter.
bool TOpcoesTipoOP::FTipoDav() const
{
  const QString codigo = m_j.CodOper->text().trimmed();
  if (codigo.isEmpty()) return false;
  TConexaoBanco* conexao = TConexao::get()->getConexao();
  // The parameter tables may be absent from a database; asking first avoids an error on reading
  // them, and their absence counts as not being a DAV type.
  if (!TFuncoesBD::FExisteTabela(conexao, QStringLiteral("PARAMDAV")) ||
      !TFuncoesBD::FExisteTabela(conexao, QStringLiteral("PARADIVEMP")))
    return false;
  const QString filial = TServicosJanelas::FFilialLogada();
  auto parametros = TParametrosBO::NovaInstancia(conexao);
  const std::shared_ptr<TParamdav> dav = parametros->getParamDav(filial);
  if (!dav) return false;
  // Compared as text after trimming, so "01" and "1" are different codes.
  if (codigo != dav->GetTpodav().trimmed() && codigo != dav->GetTpoprevenda().trimmed()) return false;
  return TParaDivEmp::GetCampoInteger(parametros->getParaDivEmp(filial, QStringLiteral("UTILIZADAV")).get()) > 0;
}

void TOpcoesTipoOP::PVerificaTipoDav()
{
  if (!FTipoDav()) return;
  // Warned once per window; a later alteration of the type is locked quietly.
  if (!m_bloqueioDav) TMessageUtil::PMostra(TTipoMensagem::Alerta, QStringLiteral("Alerta"), kOpcoesAvisoDav);
  // PAplicaDisponibilidade reads this flag to keep MapaVenda locked when it runs again. It also
  // asks whether the current code is still a DAV type, so the flag alone does not lock another
  // type shown later in the same window.
  m_bloqueioDav = true;
  m_j.AtualEst->setEnabled(false);
  m_j.MapaVenda->setEnabled(false);
}

// ---- single switches

void TOpcoesTipoOP::GeraRecClick()
{
  TCadTipoOP& j = m_j;
  if (!j.EmOperacao() || (j.Opcao() != u"I" && j.Opcao() != u"A")) return;
  // A function and not a stored value, because the first check may move the group to item 1. The
  // second check then finds no yes left, and the user gets one message instead of two.
  const auto simHabilitado = [&j] { return j.GeraRec->isEnabled() && j.GeraRec->ItemIndex() == 0; };
  if (j.DevVenda->isChecked() && simHabilitado()) {
    TMessageUtil::FInformacao(kOpcoesDevVendaGeraRec);
    j.GeraRec->setItemIndex(1);
  }
  // The reimbursement rule needs a code, a filled CFOP, kind "C" and adjustment item 6 all at
  // once; missing any of them, the choice is accepted.
  if (!j.CodOper->text().trimmed().isEmpty() && !FCampoCfopVazioNfe(j.NOP->text()) && j.FTipoOperacao() == u"C" &&
      j.rdgNFAjusteIcmsStEst->ItemIndex() == kOpcoesAjusteRessarcimento && simHabilitado()) {
    TMessageUtil::FAlerta(kOpcoesRessarcimentoGeraRec);
    j.GeraRec->setItemIndex(1);
  }
}

// Marking this box excludes the stock update and the future delivery choice. AtualEstClick is the
// other half of the exclusion, so the two boxes do not stay marked together after a click.
void TOpcoesTipoOP::NfVendaClick()
{
  TCadTipoOP& j = m_j;
  if (j.NfVenda->isChecked()) {
    j.AtualEst->setChecked(false);
    j.rdgFaturamentoEntregaFutura->setItemIndex(0);
    j.rdgFaturamentoEntregaFutura->setEnabled(false);
  } else {
    j.rdgFaturamentoEntregaFutura->setEnabled(true);
  }
}

void TOpcoesTipoOP::AtualEstClick()
{
  if (m_j.AtualEst->isChecked()) m_j.NfVenda->setChecked(false);
}

// While the counter-note is marked both return boxes are locked, but their marks are not changed.
void TOpcoesTipoOP::chkContraNotaProdutorRuralClick()
{
  const bool livre = !m_j.chkContraNotaProdutorRural->isChecked();
  m_j.DevCmp->setEnabled(livre);
  m_j.DevVenda->setEnabled(livre);
}

void TOpcoesTipoOP::ICMSClick()
{
  TCadTipoOP& j = m_j;
  if (j.FGeraIcmsStNaoContribuinte()) {
    j.grpGerarIcmsStNaoContribuinte->setEnabled(true);
    j.chkGerarIcmsStNaoContribuinte->setEnabled(true);
  } else {
    j.chkGerarIcmsStNaoContribuinte->setChecked(false);
    j.grpGerarIcmsStNaoContribuinte->setEnabled(false);
    j.chkGerarIcmsStNaoContribuinte->setEnabled(false);
  }
  // Checked after the click has taken effect, so a refusal has to undo it. The setChecked call
  // does not emit clicked, hence this handler is not entered a second time.
  if (!FValidaIcmsCfop5929(j)) {
    j.ICMS->setChecked(false);
    j.PageControl1->setCurrentWidget(j.tabIcmsStIpi);
    TMessageUtil::PFoco(j.ICMS);
  }
}

// Marking fills in the description, kind "D" and the first CFOP half, then locks the description
// and the kind; "5102/6102" turns into "1949/6102". Unmarking unlocks the two controls and leaves
// the filled values in place.
void TOpcoesTipoOP::ANTECIPAICMSARROZClick()
{
  TCadTipoOP& j = m_j;
  if (j.ANTECIPAICMSARROZ->isChecked()) {
    j.Descricao->setText(QStringLiteral("ANTECIPAÇÃO DO ICMS ARROZ"));
    j.TpOperacao->setItemIndex(int(FTiposOperacaoOrdem().indexOf(QStringLiteral("D"))));
    j.Descricao->setEnabled(false);
    j.TpOperacao->setEnabled(false);
    j.NOP->setText(FCfopAntecipacaoArroz(j.NOP->text()));
  } else {
    j.Descricao->setEnabled(true);
    j.TpOperacao->setEnabled(true);
  }
}

void TOpcoesTipoOP::DescricaoExit()
{
  TCadTipoOP& j = m_j;
  // When the focus went to the exit or cancel button the blank description is tolerated; otherwise
  // the warning would pull the user back and prevent leaving.
  if (!j.EmOperacao() || j.BtSair->hasFocus() || j.BtCancelar->hasFocus()) return;
  if (!j.Descricao->text().trimmed().isEmpty()) return;
  TMessageUtil::FAlerta(QStringLiteral("Descrição não pode ficar em branco!"));
  j.PageControl1->setCurrentWidget(j.TabDadInic);
  TMessageUtil::PFoco(j.Descricao);
}

namespace {
// Keeps the digits in their order, so "1.01-2" gives "1012"; text without digits gives an empty
// string.
QString opcoesDigitos(const QString& texto)
{
  QString r;
  for (QChar c : texto)
    if (c.isDigit()) r += c;
  return r;
}
} // namespace

// Follows the typing: the list moves when the digits match an entry's stored data. An incomplete
// or unknown code leaves the list where it was, and FValidaContaCaixa is what refuses it.
void TOpcoesTipoOP::ContaCxaChange()
{
  const QString conta = opcoesDigitos(m_j.ContaCxa->text());
  const int i = conta.isEmpty() ? -1 : m_j.MostraContaCxa->findData(conta);
  if (i >= 0 && m_j.MostraContaCxa->currentIndex() != i) m_j.MostraContaCxa->setCurrentIndex(i);
}

void TOpcoesTipoOP::MostraContaCxaClick()
{
  QComboBox* lista = m_j.MostraContaCxa;
  // Without the focus the choice did not come from the user, and writing the code could overwrite
  // what is in the field. The setText below calls ContaCxaChange, which finds the entry already
  // current and stops there.
  if (!lista->hasFocus() || lista->currentIndex() < 0) return;
  m_j.ContaCxa->setText(lista->currentData().toString());
}

bool TOpcoesTipoOP::FValidaContaCaixa()
{
  QLineEdit* conta = m_j.ContaCxa;
  const QString codigo = opcoesDigitos(conta->text());
  // isHidden tells whether the field itself was hidden, not whether its page is in front, so a
  // field on another tab is still checked. Text without any digit counts as no account and passes.
  if (!conta->isEnabled() || conta->isHidden() || codigo.isEmpty()) return true;
  if (m_j.MostraContaCxa->findData(codigo) >= 0) return true;
  TMessageUtil::FInformacao(QStringLiteral("Conta caixa não cadastrada ou inválida."));
  TMessageUtil::PFoco(conta);
  conta->clear();
  return false;
}

void TOpcoesTipoOP::btnInfoComissaoClick() { TMessageUtil::FInformacao(kOpcoesInfoComissao); }

// ---- tax-data partner

bool TOpcoesTipoOP::FUsaParceiroTributario() const
{
  TParceiroTributarioDao dao(TConexao::get()->getConexao());
  const std::unique_ptr<TParceiroTributario> p = dao.BuscarPorEmpresa(TServicosJanelas::FFilialLogada());
  // A row alone is not enough: company, a nonzero partner code and an operation type must all be
  // filled in.
  return p && !p->CodEmpresa.isEmpty() && p->Codigo_Parceiro_Tributario != 0 && !p->CodOper.trimmed().isEmpty();
}

void TOpcoesTipoOP::PMostraParceiroTributario()
{
  const bool tipo = FTipoOpEntre(m_j.FTipoOperacao(), "234B");
  // The kind is tested first, so changing to a kind outside 2, 3, 4 and B does not query the
  // partner table.
  m_j.rgpParceiroTributario->setVisible(tipo && FUsaParceiroTributario());
}

// ---- last questions before writing

void TOpcoesTipoOP::PConfirmaCreditoDevolucaoVenda()
{
  TCadTipoOP& j = m_j;
  // Asks only in the one combination where the credit would not be generated: kind "A", sale
  // return marked, payment form unmarked. A no leaves the record as it is.
  if (j.FTipoOperacao() != u"A" || !j.DevVenda->isChecked() || j.chUsaFormaDePagamento->isChecked()) return;
  if (TMessageUtil::FConfirmacaoFoco(kOpcoesCreditoDevVenda, j.chUsaFormaDePagamento))
    j.chUsaFormaDePagamento->setChecked(true);
}

void TOpcoesTipoOP::PConfirmaFinanceiroDevolucaoCompra()
{
  TCadTipoOP& j = m_j;
  // Item 2 is also where PHabilitaComplementos leaves the group when closing it. A yes moves it to
  // item 0; a no changes nothing.
  if (j.FTipoOperacao() != u"B" || !j.DevCmp->isChecked() || j.RgAbFinDevNF->ItemIndex() != 2) return;
  if (TMessageUtil::FConfirmacaoFoco(kOpcoesFinanceiroDevCompra, j.RgAbFinDevNF)) j.RgAbFinDevNF->setItemIndex(0);
}

// Called with a step of the confirmation; false stops it. The offers may change marks but do not
// stop anything, and steps not named here pass.
bool TOpcoesTipoOP::FValidaPassoOk(TPassoOkTipoOp passo)
{
  switch (passo) {
  case TPassoOkTipoOp::NotasComplemento:
    // The short circuit leaves the FCP rules unapplied when the DIFAL CFOP is refused, since the
    // confirmation ends there with the focus already on the field.
    return FAplicaNotaComplementoDifal() && FAplicaNotaComplementoFcp();
  case TPassoOkTipoOp::OfertasDevolucao:
    PConfirmaCreditoDevolucaoVenda();
    PConfirmaFinanceiroDevolucaoCompra();
    return true;
  default:
    return true;
  }
}

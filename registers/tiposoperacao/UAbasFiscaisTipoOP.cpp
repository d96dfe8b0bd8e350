/*
 * Keeps the fiscal tabs of the operation-type window consistent while the user edits. It hooks
 * click and tab signals and filters the events of four controls, so what the user does reaches the
 * handlers here, while the window calls the public routines when it clears or unlocks fields.
 * Everything works directly on the window's own widgets; apart from the window's address, the one
 * piece of state is the flag that tells a user's tab click from a move made by code. Editing is
 * judged by the window's operation flag and mode.
 */
#include "registers/tiposoperacao/UAbasFiscaisTipoOP.h"
#include "registers/tiposoperacao/UCadTipoOP.h"
#include "registers/pesquisaconta/UFrameContaContabil.h"
#include "registers/pesquisaconta/UFrameContasContabeis.h"
#include "core/base/UExcecao.h"
#include "core/controles/UComboLookup.h"
#include "core/mensagens/UMessageUtil.h"
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <utility>

const QString TAbasFiscaisTipoOP::kAvisoProcessoReferenciado = QStringLiteral(
  "Ao desmarcar o parâmetro ''Não abate ICMS da Base de Cálculo'' do PIS/COFINS, caso sua filial possua um processo "
  "referenciado, utilize o Cadastro de Filiais para informar este processo para a correta geração das notas fiscais "
  "e dos registros C111, 1010 ou 1020 do SPED Contribuições.");

const QString TAbasFiscaisTipoOP::kAvisoSemContasContabeis = QStringLiteral(
  "Não existem contas contábeis cadastradas. Utilizar a opção Cadastros \u2013 Plano de contas contábeis - "
  "Manutenção de plano de contas contábeis, para efetuar a manutenção das contas.  ");

namespace {

QList<QCheckBox*> abasFiscaisCaixasBase(const TCadTipoOP* j)
{
  return {j->chkPisCofinsIncideFrete,  j->chkPisCofinsIncideEncargos,       j->chkPisCofinsIncideDescontos,
          j->chkPisCofinsIncideIpi,    j->chkPisCofinsIncideIcmsst,         j->chkPisCofinsIncideSeguro,
          j->chkPisCofinsIncideOutrasDespesas, j->chkPisCofinsIncideImpImportacao};
}

}  // namespace

TAbasFiscaisTipoOP::TAbasFiscaisTipoOP(TCadTipoOP* janela) : QObject(janela), m_janela(janela)
{
  TCadTipoOP* j = m_janela;
  connect(j->cbGeraPISCOFINS, &QCheckBox::clicked, this, [this] { PAtualizaPisCofins(); });
  connect(j->chkPisCofinsIncideICMS, &QCheckBox::clicked, this, [this] { chkPisCofinsIncideICMSClick(); });
  // Only a change the user makes on the tab bar counts as a tab change; the
  // window's own moves between pages (showing a row, pointing at a field a
  // check refused) leave the PIS/COFINS boxes alone.
  connect(j->PageControl1, &QTabWidget::tabBarClicked, this, [this](int indice) {
    // tabBarClicked arrives before currentChanged, so the flag is ready when the page changes. A
    // click on the page already in front leaves it false, since no change would follow to consume
    // it.
    m_cliqueAba = indice >= 0 && indice != m_janela->PageControl1->currentIndex();
  });
  connect(j->PageControl1, &QTabWidget::currentChanged, this, [this] {
    // The exchange uses the flag up, so one click counts for one change. A tab bar that has the
    // focus covers moves made with the arrow keys.
    const bool doUsuario = std::exchange(m_cliqueAba, false) || m_janela->PageControl1->tabBar()->hasFocus();
    m_janela->btnConvCfop->setVisible(m_janela->PageControl1->currentWidget() == m_janela->TabDadInic);
    if (doUsuario) PageControl1Change();
  });
  j->TabContasSped->installEventFilter(this);
  j->chkPisCofinsIncideImpImportacao->installEventFilter(this);
  j->cmbRegE316->installEventFilter(this);
  j->ContaContabil->GbContaContabil->installEventFilter(this);
}

bool TAbasFiscaisTipoOP::FEdita() const
{
  return m_janela->EmOperacao() && (m_janela->Opcao() == u"I" || m_janela->Opcao() == u"A");
}

// ------------------------------------------------------------------ PIS/COFINS

void TAbasFiscaisTipoOP::PAtualizaPisCofins()
{
  if (m_janela->cbGeraPISCOFINS->isChecked()) {
    PLimpaBasePisCofins();
    PHabilitaBasePisCofins(false);
  } else {
    PHabilitaBasePisCofins(true);
  }
}

void TAbasFiscaisTipoOP::PHabilitaBasePisCofins(bool habilita)
{
  for (QCheckBox* c : abasFiscaisCaixasBase(m_janela)) c->setEnabled(habilita);
  PHabilitaPisCofinsIncideIcms(habilita);
}

void TAbasFiscaisTipoOP::PLimpaBasePisCofins()
{
  for (QCheckBox* c : abasFiscaisCaixasBase(m_janela)) c->setChecked(false);
  // In Alteração the box keeps the value of the stored type; in other modes it returns to its
  // checked default.
  if (m_janela->Opcao() != u"A") m_janela->chkPisCofinsIncideICMS->setChecked(true);
}

void TAbasFiscaisTipoOP::PHabilitaPisCofinsIncideIcms(bool habilita)
{
  const QString tipo = m_janela->FTipoOperacao();
  QCheckBox* caixa = m_janela->chkPisCofinsIncideICMS;
  // The emptiness test is needed because contains answers true for an empty text, which would
  // treat a missing kind as one of the six.
  if (!tipo.isEmpty() && QStringLiteral("349ABC").contains(tipo)) {
    caixa->setEnabled(habilita);
    return;
  }
  caixa->setChecked(true);
  caixa->setEnabled(false);
}

void TAbasFiscaisTipoOP::chkPisCofinsIncideICMSClick()
{
  TCadTipoOP* j = m_janela;
  QCheckBox* caixa = j->chkPisCofinsIncideICMS;
  // The signal comes after the box has changed, so an unchecked box here means the user has just
  // cleared it.
  if (!FEdita() || !j->isVisible() || !caixa->isEnabled() || caixa->isChecked()) return;
  if (j->PageControl1->currentWidget() != j->TabPisCofins) return;
  TMessageUtil::PMostra(TTipoMensagem::Informacao, QStringLiteral("Informação"), kAvisoProcessoReferenciado);
}

void TAbasFiscaisTipoOP::PageControl1Change()
{
  TCadTipoOP* j = m_janela;
  PAtualizaPisCofins();
  // PAtualizaPisCofins may have opened the boxes, so outside an edit they are locked again; this
  // has to come after it.
  if (!j->EmOperacao() || j->Opcao().isEmpty() || j->Opcao() == u"C")
    for (QCheckBox* c : abasFiscaisCaixasBase(j)) c->setEnabled(false);
  j->btnConvCfop->setVisible(j->PageControl1->currentWidget() == j->TabDadInic);
  j->btnConvCfop->setEnabled(j->FTipoOperacao() == u"9");
}

void TAbasFiscaisTipoOP::chkPisCofinsIncideImpImportacaoExit()
{
  TCadTipoOP* j = m_janela;
  // Only a last key of Enter leads on to the SPED tab, and only while that tab is shown.
  if (!j->FUltimaTeclaEnter()) return;
  if (!j->PageControl1->isTabVisible(j->PageControl1->indexOf(j->TabContasSped))) return;
  // After the window's own move of the focus has finished.
  QTimer::singleShot(0, this, [this] {
    m_janela->PageControl1->setCurrentWidget(m_janela->TabContasSped);
    TabContasSpedShow();
    PFocoFilialContas();
  });
}

// ------------------------------------------------------------------ SPED

void TAbasFiscaisTipoOP::TabContasSpedShow()
{
  TCadTipoOP* j = m_janela;
  j->PageControlSped->setCurrentIndex(0);
  if (!FEdita()) return;
  // isHidden looks at the frame's own flag, so the choice between the two frames holds even if a
  // parent page is not on screen.
  if (!j->ContaContabil->isHidden()) j->ContaContabil->EdContaContabil->setFocus();
  else if (!j->ContasContabeisRevServ->isHidden()) j->ContasContabeisRevServ->EdContaReceita->setFocus();
  else PFocoFilialContas();
}

void TAbasFiscaisTipoOP::PFocoFilialContas()
{
  // The branch field of the per-branch accounts, when it can take the focus.
  QLineEdit* filial = m_janela->findChild<QLineEdit*>(QStringLiteral("edtFilial"));
  if (filial && filial->isVisibleTo(m_janela) && filial->isEnabled()) filial->setFocus();
}

int TAbasFiscaisTipoOP::FIndiceRegistroE316(const QString& codigo, bool* valido)
{
  if (valido) *valido = true;
  // "090 - ..." is cut to "090", read as 90 and answers item 4; a number outside the list, such as
  // 5, answers the blank item 0.
  const QString tres = codigo.left(3).trimmed();
  if (tres.isEmpty()) return 0;
  bool numero = false;
  const int n = tres.toInt(&numero);
  if (!numero) {
    if (valido) {
      *valido = false;
      return 0;
    }
    throw EErro(QStringLiteral("'%1' não é um valor inteiro válido").arg(tres));
  }
  switch (n) {
  case 0: return 1;
  case 3: return 2;
  case 6: return 3;
  case 90: return 4;
  default: return 0;
  }
}

void TAbasFiscaisTipoOP::cmbRegE316Enter()
{
  if (m_janela->FUltimaTeclaEnter() && m_janela->cmbRegE316->isEnabled()) m_janela->cmbRegE316->showPopup();
}

void TAbasFiscaisTipoOP::ContaContabilgrpCtContabilClick()
{
  if (m_janela->ContaContabil->CbContaContabil->count() == 0) TMessageUtil::FAlerta(kAvisoSemContasContabeis);
}

bool TAbasFiscaisTipoOP::eventFilter(QObject* alvo, QEvent* evento)
{
  TCadTipoOP* j = m_janela;
  switch (evento->type()) {
  case QEvent::Show:
    if (alvo == j->TabContasSped) TabContasSpedShow();
    break;
  case QEvent::FocusOut:
    if (alvo == j->chkPisCofinsIncideImpImportacao) chkPisCofinsIncideImpImportacaoExit();
    break;
  case QEvent::FocusIn:
    if (alvo == j->cmbRegE316) cmbRegE316Enter();
    break;
  case QEvent::MouseButtonRelease:
    if (alvo == j->ContaContabil->GbContaContabil) ContaContabilgrpCtContabilClick();
    break;
  default: break;
  }
  // The events are only observed: they go on to their control, which handles them as usual.
  return QObject::eventFilter(alvo, evento);
}

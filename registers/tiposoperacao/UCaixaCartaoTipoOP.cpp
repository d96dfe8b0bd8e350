/*
 * Links the cash options and the card-administrator or finance-company options of the
 * operation-type window, so that one choice adjusts, clears or reloads the others. The constructor
 * wires the window's own controls to the handlers here, and since most of those signals also fire
 * on changes made by code, a handler that sets a control may run another handler, or itself again,
 * before it returns. The two boxes share one code edit and one list, and whichever box changed
 * last decides the list's query and the code's length. Database reads go through the connection of
 * the window's table.
 */
#include "registers/tiposoperacao/UCaixaCartaoTipoOP.h"
#include "registers/master/UTabelaCadastro.h"
#include "registers/tiposoperacao/UCadTipoOP.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include "core/funcoes/UTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>

namespace {

// Both queries return the columns Codigo and Nome, through aliases in the second, so abreLista can
// read either with the same field names.
const QString kCcSqlCartoes = QStringLiteral("Select Codigo, Nome From CartCon  Order By Nome");
const QString kCcSqlFinanceiras =
  QStringLiteral("Select CodFinanceira as Codigo, Descricao as Nome From Financeira  Order By Descricao");

} // namespace

// The window must have built its controls before this runs, because they are dereferenced at once.
// The window is also the QObject parent and so deletes this object.
TCaixaCartaoTipoOP::TCaixaCartaoTipoOP(TCadTipoOP* janela) : QObject(janela), m_janela(janela)
{
  TCadTipoOP* j = janela;
  lbFinAdm = new QLabel(QStringLiteral("Adm. de Cartão / Financeira "), j->GroupTpDeIntegracao);
  lbFinAdm->setObjectName(QStringLiteral("lbFinAdm"));
  if (auto* l = qobject_cast<QBoxLayout*>(j->GroupTpDeIntegracao->layout()))
    l->insertWidget(l->indexOf(j->CodFinanceiraAdmCart), lbFinAdm);
  j->CodFinanceiraAdmCart->setValidator(
    new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), j->CodFinanceiraAdmCart));

  // The two cash groups react to every change of their item, the user's and
  // the code's alike (a row shown, the fields cleared, one rule setting the other).
  connect(j->IntCxa, &TGrupoItensTipoOp::mudou, this, [this] { IntCxaClick(); });
  connect(j->InfContaCxa, &TGrupoItensTipoOp::mudou, this, [this] { InfContaCxaClick(); });
  // The boxes react to every change of state, from code too.
  connect(j->ckAdmCart, &QCheckBox::toggled, this, [this] { ckAdmCartClick(); });
  connect(j->ckFinanceira, &QCheckBox::toggled, this, [this] { ckFinanceiraClick(); });
  connect(j->OpcaoIntegracaoFinanceiraAdmCart, &TGrupoItensTipoOp::mudou, this,
          [this] { OpcaoIntegracaoFinanceiraAdmCartClick(); });
  // Typed or assigned text selects the matching row, and an empty text becomes a null key, meaning
  // no row. The way back listens to activated, which only a user's choice emits, so the two
  // directions don't chase each other.
  connect(j->CodFinanceiraAdmCart, &QLineEdit::textChanged, this,
          [j](const QString& t) { j->MostraFinanceiraAdmCart->setKeyValue(t.isEmpty() ? QVariant() : QVariant(t)); });
  connect(j->MostraFinanceiraAdmCart, &QComboBox::activated, this, [j] {
    const QVariant chave = j->MostraFinanceiraAdmCart->KeyValue();
    if (!chave.isNull()) j->CodFinanceiraAdmCart->setText(chave.toString());
  });
  // The group of the two boxes is left when the focus goes from either box
  // to anything else.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* antes, QWidget* depois) {
    // Moving from one box to the other is not leaving. Focus going to no widget at all arrives as
    // null and does count.
    const auto caixa = [this](const QWidget* w) { return w == m_janela->ckAdmCart || w == m_janela->ckFinanceira; };
    if (caixa(antes) && !caixa(depois)) GroupTpDeIntegracaoExit();
  });
  j->CodFinanceiraAdmCart->installEventFilter(this);
  // The tab "Dados Iniciais" shown during an alteration: the description takes the focus.
  connect(j->PageControl1, &QTabWidget::currentChanged, this, [this] { TabDadInicShow(); });
}

void TCaixaCartaoTipoOP::TabDadInicShow()
{
  TCadTipoOP* j = m_janela;
  if (j->PageControl1->currentWidget() != j->TabDadInic || j->Opcao() != u"A") return;
  if (j->Descricao->isEnabled() && j->Descricao->isVisibleTo(j)) j->Descricao->setFocus();
}

// Enter completes the code first and the event then goes on, so the key keeps its usual effect.
bool TCaixaCartaoTipoOP::eventFilter(QObject* alvo, QEvent* evento)
{
  if (alvo == m_janela->CodFinanceiraAdmCart && evento->type() == QEvent::KeyPress) {
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) CodFinanceiraAdmCartExit();
  }
  return QObject::eventFilter(alvo, evento);
}

// True only when the trimmed TPOPPAD is not empty and equals the code in CodOper, and
// TipoFechamento is "1". An empty parameter table gives false.
bool TCaixaCartaoTipoOP::FPdvComFechamentoDetalhado()
{
  try {
    TConexaoBanco* c = m_janela->tabela()->conexao();
    TConsulta fat(c);
    fat.setSQL(QStringLiteral("Select parafat.tpoppad from ParaFat"));
    fat.Open();
    const QString pdv = fat.IsEmpty() ? QString() : fat.FieldByName(QStringLiteral("TPOPPAD")).AsString().trimmed();
    TConsulta cxa(c);
    cxa.setSQL(QStringLiteral("Select TipoFechamento from ParaCxa"));
    cxa.Open();
    const QString fechamento = cxa.IsEmpty() ? QString() : cxa.FieldByName(QStringLiteral("TIPOFECHAMENTO")).AsString();
    return !pdv.isEmpty() && m_janela->CodOper->text().trimmed() == pdv && fechamento == u"1";
  } catch (const EErro&) {
    // Parameters that cannot be read do not forbid the choice.
    return false;
  }
}

void TCaixaCartaoTipoOP::IntCxaClick()
{
  TCadTipoOP* j = m_janela;
  const int escolha = j->IntCxa->ItemIndex();
  // The parameters are queried only in an alteration and for a choice other than item 0, which
  // includes -1.
  if (j->Opcao() == u"A" && escolha != 0 && FPdvComFechamentoDetalhado()) {
    TMessageUtil::FAlerta(QStringLiteral("O tipo de operação do PDV não pode integrar com caixa, devido ao sistema estar "
                                         "\rconfigurado para utilizar fechamento detalhado nos parâmetros do caixa."));
    // IntCxa must go back to 0 before InfContaCxa becomes 1. In the other order InfContaCxaClick
    // would find both at 1, show its own message and return the account to item 0.
    j->IntCxa->setItemIndex(0);
    j->InfContaCxa->setItemIndex(1);
    return;
  }
  // Item 1 sets InfContaCxa to 0 and item 0 sets it to 1; any other item leaves it alone.
  if (escolha == 1) j->InfContaCxa->setItemIndex(0);
  else if (escolha == 0) j->InfContaCxa->setItemIndex(1);
}

void TCaixaCartaoTipoOP::InfContaCxaClick()
{
  TCadTipoOP* j = m_janela;
  if ((j->Opcao() == u"I" || j->Opcao() == u"A") && j->IntCxa->ItemIndex() == 1 && j->InfContaCxa->ItemIndex() == 1) {
    TMessageUtil::FInformacao(
      QStringLiteral("Você escolheu sempre integrar com caixa, portanto a conta caixa deve ser obrigatória."));
    // This change calls the handler again, but with the item at 0 the condition fails and the
    // nested call does nothing.
    j->InfContaCxa->setItemIndex(0);
    if (j->InfContaCxa->botao(0)->isEnabled() && j->InfContaCxa->botao(0)->isVisible())
      j->InfContaCxa->botao(0)->setFocus();
  }
}

void TCaixaCartaoTipoOP::ckAdmCartClick() { caixaClicada(true); }
void TCaixaCartaoTipoOP::ckFinanceiraClick() { caixaClicada(false); }

// Runs when a box is checked and also when it is unchecked; both empty the code and load the list
// of the box that changed.
void TCaixaCartaoTipoOP::caixaClicada(bool adm)
{
  TCadTipoOP* j = m_janela;
  if (m_desmarcando) return;  // the other box being unchecked by this rule
  QCheckBox* outra = adm ? j->ckFinanceira : j->ckAdmCart;
  if (outra->isChecked()) {
    // Unchecking the other box re-enters this method through its toggled signal. With ckFinanceira
    // checked and ckAdmCart just checked, an unguarded nested call would see ckAdmCart checked and
    // uncheck it again.
    m_desmarcando = true;
    outra->setChecked(false);
  }
  m_desmarcando = false;
  PLimpaFinanceiraAdmCart(adm ? QStringLiteral("A") : QStringLiteral("F"));
  abreLista(adm ? kCcSqlCartoes : kCcSqlFinanceiras);
}

void TCaixaCartaoTipoOP::PLimpaFinanceiraAdmCart(const QString& tipo)
{
  TCadTipoOP* j = m_janela;
  // In an inclusion no item stays chosen, and the change to -1 makes the code and list visible
  // again.
  if (j->Opcao() == u"I") j->OpcaoIntegracaoFinanceiraAdmCart->setItemIndex(-1);
  j->CodFinanceiraAdmCart->clear();
  j->MostraFinanceiraAdmCart->setKeyValue(QVariant());
  // Four digits for "A" and two for "F", the widths CodFinanceiraAdmCartExit pads to. Any other
  // value keeps the current limit.
  if (tipo == u"A") j->CodFinanceiraAdmCart->setMaxLength(4);
  else if (tipo == u"F") j->CodFinanceiraAdmCart->setMaxLength(2);
}

void TCaixaCartaoTipoOP::abreLista(const QString& sql)
{
  TComboLookup* l = m_janela->MostraFinanceiraAdmCart;
  // Signals stay blocked while the list is emptied and refilled, so its listeners don't react to
  // intermediate rows.
  const QSignalBlocker bloqueio(l);
  l->clear();
  m_sqlLista = sql;
  try {
    TConsulta q(m_janela->tabela()->conexao());
    q.setSQL(sql);
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
      l->adicionaItem(q.FieldByName(QStringLiteral("NOME")).AsString(), q.FieldByName(QStringLiteral("CODIGO")).AsString());
  } catch (const EErro&) {
    // A missing table leaves the list empty.
  }
  l->setKeyValue(QVariant());
}

void TCaixaCartaoTipoOP::fechaLista()
{
  const QSignalBlocker bloqueio(m_janela->MostraFinanceiraAdmCart);
  m_janela->MostraFinanceiraAdmCart->clear();
  m_sqlLista.clear();
}

void TCaixaCartaoTipoOP::GroupTpDeIntegracaoExit()
{
  TCadTipoOP* j = m_janela;
  if (!j->ckAdmCart->isChecked() && !j->ckFinanceira->isChecked()) {
    PLimpaFinanceiraAdmCart();
    fechaLista();
  } else {
    // With a box checked, a change to item 0 runs the group's handler, which empties the code and
    // hides its fields.
    j->OpcaoIntegracaoFinanceiraAdmCart->setItemIndex(0);
  }
}

void TCaixaCartaoTipoOP::OpcaoIntegracaoFinanceiraAdmCartClick()
{
  TCadTipoOP* j = m_janela;
  // Every item but 0 shows the fields, -1 included. For item 0 the code is emptied before hiding,
  // so no unseen value remains.
  const bool mostra = j->OpcaoIntegracaoFinanceiraAdmCart->ItemIndex() != 0;
  if (!mostra) {
    j->CodFinanceiraAdmCart->clear();
    j->MostraFinanceiraAdmCart->setKeyValue(QVariant());
  }
  lbFinAdm->setVisible(mostra);
  j->CodFinanceiraAdmCart->setVisible(mostra);
  j->MostraFinanceiraAdmCart->setVisible(mostra);
}

// Pads a short code with zeros: "7" becomes "07" with ckFinanceira checked and "0007" with
// ckAdmCart. The new text also moves the list to the padded key. An empty code, or one typed with
// neither box checked, stays as it is.
void TCaixaCartaoTipoOP::CodFinanceiraAdmCartExit()
{
  TCadTipoOP* j = m_janela;
  const QString codigo = j->CodFinanceiraAdmCart->text();
  if (codigo.isEmpty()) return;
  if (j->ckFinanceira->isChecked() && codigo.size() < 2) j->CodFinanceiraAdmCart->setText(FZeroEsquerda(codigo, 2));
  else if (j->ckAdmCart->isChecked() && codigo.size() < 4) j->CodFinanceiraAdmCart->setText(FZeroEsquerda(codigo, 4));
}

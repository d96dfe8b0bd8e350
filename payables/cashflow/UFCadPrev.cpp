/*
 * Runs a small data-entry window in which one letter, m_op, holds the current operation from the
 * moment an operation button is pressed until Cancel. The same letter decides which fields open,
 * how the month check treats a forecast that exists or not, and what Ok writes. Checks run field
 * by field on Enter and again as a batch on Ok, in the order branch, account, month, value. The
 * month check is the centre of it: it needs the other two key parts already settled, reads the
 * stored forecast, and for a deletion also carries it out. Access level limits the operations on
 * offer.
 */
#include "payables/cashflow/UFCadPrev.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UNumEdit.h"
#include "core/controles/UServicosJanelas.h"
#include "core/mensagens/UMessageUtil.h"
#include "payables/cashflow/UCadPrevPagDados.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include <QAbstractItemView>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {
TConexaoBanco* cprCn() { return TConexoesPrograma::get()->CnOrvalis(); }

// Always gives false, so a check can show its message, put the focus back and leave in one return
// statement.
bool cprRecusa(QWidget* campo, const QString& mensagem)
{
  TMessageUtil::FInformacao(mensagem);
  TMessageUtil::PFoco(campo);
  return false;
}
} // namespace

TFCadPrev::TFCadPrev(QWidget* pai) : TFrmBasico(pai)
{
  setObjectName(QStringLiteral("FCadPrev"));
  setWindowTitle(QStringLiteral("Cadastro de Previsão de Pagamento"));
  // The window deletes itself on closing, so it has to be created with new and its pointer not
  // used after that.
  setAttribute(Qt::WA_DeleteOnClose);
  CodEmpresa = new QLineEdit(this);
  CodEmpresa->setObjectName(QStringLiteral("CodEmpresa"));
  CodEmpresa->setMaxLength(2);
  pgMaiusculas(CodEmpresa);
  MostraEmpresa1 = new TComboLookup(this);
  MostraEmpresa1->setObjectName(QStringLiteral("MostraEmpresa1"));
  pgEncheLista(cprCn(), MostraEmpresa1, QStringLiteral("SELECT * FROM FILIAIS ORDER BY CODEMPRESA"), "CODEMPRESA",
               "NOMEEMPRESA");
  pgLigaCodigoLista(this, CodEmpresa, MostraEmpresa1, {}, [this] { focusNextChild(); });
  ContaCxa = new QLineEdit(this);
  ContaCxa->setObjectName(QStringLiteral("ContaCxa"));
  // The dots belong to the mask and stay in text(), which is why the account goes through
  // pgDigitos before each query or key.
  ContaCxa->setInputMask(QStringLiteral("99.99.999;_"));
  MostraContaCxa = new TComboLookup(this);
  MostraContaCxa->setObjectName(QStringLiteral("MostraContaCxa"));
  pgEncheLista(cprCn(), MostraContaCxa, QStringLiteral("SELECT * FROM PCONTAS ORDER BY DESCRICAO"), "CONTACX", "DESCRICAO");
  pgLigaContaCaixa(this, ContaCxa, MostraContaCxa, [this] { focusNextChild(); });
  Mes = new QLineEdit(this);
  Mes->setObjectName(QStringLiteral("Mes"));
  Mes->setInputMask(QStringLiteral("99/9999;_"));
  // An empty code left with Enter drops its list down.
  MostraEmpresa1->setCodigo(CodEmpresa);
  MostraContaCxa->setCodigo(ContaCxa);
  // However dropped down (the mouse too), a list starts on its first entry.
  MostraEmpresa1->view()->installEventFilter(this);
  MostraContaCxa->view()->installEventFilter(this);
  Valor = pgValor(this, "Valor");
  BtInc = pgBotao(this, QStringLiteral("Inclui"), "BtInc");
  BtInc->setToolTip(QStringLiteral("Inclui uma Previsão de Pagamento <F2>"));
  BtAlt = pgBotao(this, QStringLiteral("Altera"), "BtAlt");
  BtAlt->setToolTip(QStringLiteral("Altera dados de uma previsão de pagamento <F3>"));
  BtExc = pgBotao(this, QStringLiteral("Exclui"), "BtExc");
  BtExc->setToolTip(QStringLiteral("Exclui uma previsão de pagamento <F4>"));
  BtCons = pgBotao(this, QStringLiteral("Consulta"), "BtCons");
  BtCons->setToolTip(QStringLiteral("Consultar uma previsão de pagamento <F5>"));
  BtOk = pgBotao(this, QStringLiteral("Ok"), "BtOk");
  BtOk->setToolTip(QStringLiteral("Ok - Confirmar"));
  BtCancelar = pgBotao(this, QStringLiteral("Cancelar"), "BtCancelar");
  BtCancelar->setToolTip(QStringLiteral("Cancelar <ESC>"));
  BtSair = pgBotao(this, QStringLiteral("Sair"), "BtSair");
  BtSair->setToolTip(QStringLiteral("Sair"));
  BarraStatus = new QLabel(this);
  BarraStatus->setObjectName(QStringLiteral("BarraStatus"));

  auto* g = new QGridLayout;
  g->addWidget(new QLabel(QStringLiteral("Empresa"), this), 0, 0);
  g->addWidget(CodEmpresa, 0, 1);
  g->addWidget(MostraEmpresa1, 0, 2);
  g->addWidget(new QLabel(QStringLiteral("Conta caixa"), this), 1, 0);
  g->addWidget(ContaCxa, 1, 1);
  g->addWidget(MostraContaCxa, 1, 2);
  g->addWidget(new QLabel(QStringLiteral("Mês"), this), 2, 0);
  g->addWidget(Mes, 2, 1);
  g->addWidget(new QLabel(QStringLiteral("Valor previsto"), this), 3, 0);
  g->addWidget(Valor, 3, 1);
  auto* hb = new QHBoxLayout;
  for (QPushButton* b : {BtInc, BtAlt, BtExc, BtCons, BtOk, BtCancelar, BtSair}) hb->addWidget(b);
  auto* v = new QVBoxLayout(this);
  v->addLayout(hb);
  v->addLayout(g);
  v->addWidget(BarraStatus);
  setTabOrder(CodEmpresa, MostraEmpresa1);
  setTabOrder(MostraEmpresa1, ContaCxa);
  setTabOrder(ContaCxa, MostraContaCxa);
  setTabOrder(MostraContaCxa, Mes);
  setTabOrder(Mes, Valor);
  setTabOrder(Valor, BtOk);

  connect(BtInc, &QPushButton::clicked, this, [this] { inicia(QStringLiteral("I")); });
  connect(BtAlt, &QPushButton::clicked, this, [this] { inicia(QStringLiteral("A")); });
  connect(BtExc, &QPushButton::clicked, this, [this] { inicia(QStringLiteral("E")); });
  connect(BtCons, &QPushButton::clicked, this, [this] { inicia(QStringLiteral("C")); });
  connect(BtOk, &QPushButton::clicked, this, &TFCadPrev::BtOkClick);
  connect(BtCancelar, &QPushButton::clicked, this, &TFCadPrev::BtCancelarClick);
  connect(BtSair, &QPushButton::clicked, this, &QWidget::close);
  PCamposEnabled(false);
  HabilitaOpcao();
}

TFCadPrev::~TFCadPrev() = default;

// Spontaneous show events come from the window system, for example on restoring a minimised
// window. Resetting the buttons then would lock the fields in the middle of an operation while
// m_op still named it.
void TFCadPrev::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  if (!evento->spontaneous()) HabilitaOpcao();
}

// Puts the window in its idle state for the user's level: "3" may do everything, "2" everything
// but delete, "1" only consult, and "0" none of the four. Ok, Cancel and the fields stay disabled
// until an operation starts.
void TFCadPrev::HabilitaOpcao()
{
  const QString nivel = TServicosJanelas::FNivelAcesso(QString::fromLatin1(kChaveNivel));
  if (nivel != u"3" && nivel != u"2" && nivel != u"1") {
    if (nivel == u"0")
      for (QPushButton* b : {BtInc, BtAlt, BtExc, BtCons}) b->setEnabled(false);
    BtOk->setEnabled(false);
    BtCancelar->setEnabled(false);
    PCamposEnabled(false);
    return;
  }
  BtInc->setEnabled(nivel != u"1");
  BtAlt->setEnabled(nivel != u"1");
  BtExc->setEnabled(nivel == u"3");
  BtCons->setEnabled(true);
  BtOk->setEnabled(false);
  BtCancelar->setEnabled(false);
  BarraStatus->clear();
  PCamposEnabled(false);
  // Focus goes to a button the level leaves enabled: level "1" has no right to include, so it
  // lands on consult.
  TMessageUtil::PFoco(nivel == u"1" ? BtCons : BtInc);
}

void TFCadPrev::PCamposEnabled(bool habilita)
{
  for (QWidget* w : std::initializer_list<QWidget*>{CodEmpresa, MostraEmpresa1, ContaCxa, MostraContaCxa, Mes, Valor})
    w->setEnabled(habilita);
}

// Leaves the value at 0, which ValorExit2 refuses, so a forecast cannot be written until an amount
// has been typed.
void TFCadPrev::PLimpaCampos()
{
  CodEmpresa->clear();
  ContaCxa->clear();
  Mes->clear();
  MostraEmpresa1->setKeyValue(QVariant());
  MostraContaCxa->setKeyValue(QVariant());
  Valor->setValue(0);
  BarraStatus->clear();
}

void TFCadPrev::inicia(const QString& op)
{
  m_op = op;
  PLimpaCampos();
  PExecutaOpcao();
}

// Opens the fields for the operation in m_op. It also serves as the restart after a write, a
// deletion or a refused month, so the operation stays active for the next forecast until Cancel
// clears m_op.
void TFCadPrev::PExecutaOpcao()
{
  BtOk->setEnabled(true);
  BtCancelar->setEnabled(true);
  for (QPushButton* b : {BtInc, BtAlt, BtExc, BtCons}) b->setEnabled(false);
  for (QWidget* w : std::initializer_list<QWidget*>{CodEmpresa, MostraEmpresa1, ContaCxa, MostraContaCxa, Mes}) w->setEnabled(true);
  Valor->setEnabled(false);
  if (m_op == u"I") {
    BarraStatus->setText(QStringLiteral("Inclusão"));
    // Branch and month are kept here, so after one inclusion the next account of the same branch
    // and month can be entered without retyping them. Alter and delete clear everything instead.
    ContaCxa->clear();
    MostraContaCxa->setKeyValue(QVariant());
    Valor->setValue(0);
    Valor->setEnabled(true);
  } else if (m_op == u"A") {
    PLimpaCampos();
    Valor->setEnabled(true);
    BarraStatus->setText(QStringLiteral("Alteração"));
  } else if (m_op == u"E") {
    PLimpaCampos();
    BarraStatus->setText(QStringLiteral("Exclusão"));
  } else if (m_op == u"C") {
    BarraStatus->setText(QStringLiteral("Consulta"));
    // Nothing is left to confirm in a consultation: the stored value appears as soon as the month
    // is checked.
    BtOk->setEnabled(false);
  }
  TMessageUtil::PFoco(CodEmpresa);
}

// Brings the code to two characters before looking it up, so "5" becomes "05", and aligns the list
// with it. False means the branch was refused and the caller must stop.
bool TFCadPrev::CodEmpresaExit2()
{
  const QString t = CodEmpresa->text().trimmed();
  // A blank branch passes: the forecast is then written with an empty code.
  if (t.isEmpty()) return true;
  const QString cod = t.right(2).rightJustified(2, QLatin1Char('0'));
  CodEmpresa->setText(cod);
  TConsulta q(cprCn());
  q.setSQL(QStringLiteral("SELECT CODEMPRESA FROM FILIAIS WHERE CODEMPRESA = :PCodEmpresa"));
  q.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(cod);
  q.Open();
  if (q.Eof()) return pgRecusa(CodEmpresa, QStringLiteral("Empresa não cadastrada!"), true);
  MostraEmpresa1->setKeyValue(cod);
  return true;
}

// Looks the account up by its bare digits, without the dots of the mask. An unknown account is
// cleared and gets the focus back.
bool TFCadPrev::ContaCxaExit2()
{
  const QString conta = pgDigitos(ContaCxa->text());
  if (!ContaCxa->isEnabled()) return true;
  // A blank cash account passes as well.
  if (conta.isEmpty()) return true;
  TConsulta q(cprCn());
  q.setSQL(QStringLiteral("SELECT CONTACX FROM PCONTAS WHERE CONTACX = :PConta"));
  q.ParamByName(QStringLiteral("PConta")).setAsString(conta);
  q.Open();
  if (q.Eof()) {
    TMessageUtil::FInformacao(QStringLiteral("Conta inexistente!"));
    ContaCxa->clear();
    TMessageUtil::PFoco(ContaCxa);
    return false;
  }
  return true;
}

// Completes the month, builds the key from branch, account and month, and reads the stored
// forecast. Include needs the key to be free, while the other operations need it to exist. A wrong
// match shows a message and starts the operation afresh.
bool TFCadPrev::MesExit2()
{
  // The mask's blanks stand for what was not typed, completed from today.
  const QString completo = pgCompletaData(QStringLiteral("01/") + Mes->displayText());
  const QDate d = QDate::fromString(completo, QStringLiteral("dd/MM/yyyy"));
  if (!d.isValid()) {
    TMessageUtil::FInformacao(QStringLiteral("Mes/Ano inválido!"));
    Mes->clear();
    TMessageUtil::PFoco(Mes);
    return false;
  }
  // Drops the day that was added only to have a full date to check: "01/03/2024" gives "03/2024".
  Mes->setText(completo.mid(3, 7));
  const auto chave = TCadPrevPagDados::FChave(CodEmpresa->text(), pgDigitos(ContaCxa->text()), Mes->text());
  if (!chave) return cprRecusa(Mes, QStringLiteral("Mes/Ano inválido!"));
  // Stays empty when the key has no forecast, which is different from a stored value of zero.
  std::optional<double> valor;
  try {
    valor = TCadPrevPagDados(cprCn()).FValor(*chave);
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return false;
  }
  if (!valor && m_op != u"I") {
    TMessageUtil::FInformacao(QString::fromUtf8(TCadPrevPagDados::kNaoExiste));
    PLimpaCampos();
    PExecutaOpcao();
    return false;
  }
  if (valor && m_op == u"I") {
    TMessageUtil::FInformacao(QString::fromUtf8(TCadPrevPagDados::kJaExiste));
    PLimpaCampos();
    PExecutaOpcao();
    return true;
  }
  // When Ok runs this check, the button has the focus and Valor already holds the newly typed
  // amount. Loading the stored one then would undo the alteration before it is written.
  if (valor && m_op != u"I" && !BtOk->hasFocus()) Valor->setValue(*valor);
  if (m_op == u"E") {
    // The amount is shown before the question, so the user sees what is about to be deleted.
    if (valor) Valor->setValue(*valor);
    PExclui();
  }
  return true;
}

// A disabled field passes, since delete and consult do not take a value from the user. Otherwise
// zero and negative amounts are refused.
bool TFCadPrev::ValorExit2()
{
  if (!Valor->isEnabled() || Valor->Value() > 0) return true;
  TMessageUtil::FInformacao(QString::fromUtf8(TCadPrevPagDados::kValorInvalido));
  Valor->setValue(0);
  TMessageUtil::PFoco(Valor);
  return false;
}

// The form restarts whether the user confirms, declines or the deletion fails, so the key has to
// be typed again in each case.
void TFCadPrev::PExclui()
{
  if (TMessageUtil::FConfirmacao(QStringLiteral("Confirma Exclusão?"))) {
    const auto chave = TCadPrevPagDados::FChave(CodEmpresa->text(), pgDigitos(ContaCxa->text()), Mes->text());
    try {
      if (chave) TCadPrevPagDados(cprCn()).PExclui(*chave);
    } catch (const EErro& e) {
      TMessageUtil::FAlerta(e.mensagem());
    }
  }
  PExecutaOpcao();
}

// Repeats the field checks, because a field left with the mouse has not been through the Enter
// checks, and then writes the forecast.
void TFCadPrev::BtOkClick()
{
  if (m_op.isEmpty() || m_op == u"C") return;
  // MesExit2 looks for the focus on this button to tell an Ok from a field being left, so this
  // must come before the checks.
  BtOk->setFocus();
  if (!CodEmpresaExit2() || !ContaCxaExit2()) return;
  const QString op = m_op;
  if (!MesExit2()) return;
  if (op == u"E") return;  // the deletion ran with the month
  if (!ValorExit2()) return;
  const auto chave = TCadPrevPagDados::FChave(CodEmpresa->text(), pgDigitos(ContaCxa->text()), Mes->text());
  if (!chave) return;
  try {
    TCadPrevPagDados d(cprCn());
    if (m_op == u"I") d.PInclui(*chave, Valor->Value());
    else if (m_op == u"A") d.PAltera(*chave, Valor->Value());
  } catch (const EErro& e) {
    // Returning here skips the restart below, so what was typed stays in the fields for another
    // try.
    TMessageUtil::FAlerta(e.mensagem());
    return;
  }
  PExecutaOpcao();
}

// With m_op empty Ok does nothing, and the next Esc closes the window instead of cancelling.
void TFCadPrev::BtCancelarClick()
{
  m_op.clear();
  PCamposEnabled(false);
  PLimpaCampos();
  HabilitaOpcao();
}

// Acts when a list's popup view is shown with no current entry and at least one item. Only the
// view's highlight moves; the list's own selection and the code field are left alone.
bool TFCadPrev::eventFilter(QObject* alvo, QEvent* evento)
{
  if (evento->type() == QEvent::Show)
    for (TComboLookup* l : {MostraEmpresa1, MostraContaCxa})
      if (alvo == l->view() && l->currentIndex() < 0 && l->count() > 0)
        l->view()->setCurrentIndex(l->model()->index(0, l->modelColumn(), l->rootModelIndex()));
  return TFrmBasico::eventFilter(alvo, evento);
}

// The shortcuts go through the button and its enabled state, so a key cannot start an operation
// that the access level or a running operation has disabled.
bool TFCadPrev::FTeclaF2()
{
  if (BtInc->isEnabled()) BtInc->click();
  return true;
}
bool TFCadPrev::FTeclaF3()
{
  if (BtAlt->isEnabled()) BtAlt->click();
  return true;
}
bool TFCadPrev::FTeclaF4()
{
  if (BtExc->isEnabled()) BtExc->click();
  return true;
}
bool TFCadPrev::FTeclaF5()
{
  if (BtCons->isEnabled()) BtCons->click();
  return true;
}

// Checks the field being left before the base class handles the key. A failed check ends here, so
// the focus stays where the check put it.
bool TFCadPrev::FTeclaEnter()
{
  QWidget* deixado = focusWidget();
  if (pgClicaBotao(deixado)) return true;
  if (deixado == CodEmpresa) {
    if (!CodEmpresaExit2()) return true;
    // A branch found goes on to the account code; an empty one to its list.
    if (!CodEmpresa->text().trimmed().isEmpty()) {
      TMessageUtil::PFoco(ContaCxa);
      return true;
    }
  }
  if (deixado == ContaCxa && !ContaCxaExit2()) return true;
  if (deixado == Mes) {
    const QString op = m_op;
    // A month that passes may still have restarted the form, as an inclusion of an existing
    // forecast does, which moves the focus to the branch. Going on to the base class would then
    // skip past that field.
    if (!MesExit2() || op == u"E" || focusWidget() != Mes) return true;
  }
  if (deixado == Valor && !ValorExit2()) return true;
  return TFrmBasico::FTeclaEnter();
}

// The first Esc abandons the running operation and a second one closes the window.
bool TFCadPrev::FTeclaEsc()
{
  if (!m_op.isEmpty()) BtCancelarClick();
  else close();
  return true;
}

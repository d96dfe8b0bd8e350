/*
 * Maintains the delivery places of one customer. Leaving the customer box loads the rows into the
 * in-memory table m_locais, the entry boxes add or change one row at a time, and saving hands the
 * table and the ids in m_excluidos to the controller. Changes to the places wait in memory until
 * then, and the enabled state of btnGravar doubles as the mark of unsaved changes. PResetTotal has
 * to run before any entry, since it reads the access level that decides what is enabled; showEvent
 * calls it while no customer is given. PExecuta turns an EErro thrown by an action into a message.
 */
#include "parties/clientes/UFrmLocalEntrega.h"
#include "ui_UFrmLocalEntrega.h"

#include "core/acesso/UNivelAcessoTela.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/consultas/UConsultaCep.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UFuncoesForm.h"
#include "core/controles/UFuncoesGrade.h"
#include "core/funcoes/UFuncoesTexto.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/USessao.h"
#include "params/UParametrosBO.h"
#include "params/UParatlm.h"
#include "parties/clientes/UCep.h"
#include "parties/clientes/UFreCliente.h"
#include "parties/clientes/ULocalEntrega.h"
#include "parties/clientes/ULocalEntregaController.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QValidator>

namespace {

// The key under which PResetTotal looks up the user's access level for this window.
const QString kChaveLocEntrg = QStringLiteral("LOCENTRG");
const QString kMsgCancelarLocEntrg = QStringLiteral("Deseja cancelar essa operação?");
const QString kMsgNaoGravadasLocEntrg =
  QStringLiteral("Foram feitas alterações que não foram gravadas.\rDeseja realmente cancelar essa operação?");
const QString kMsgExistenteLocEntrg = QStringLiteral("Local de entrega já existente.");
// The stored columns of a place, as the entry boxes hold them.
const char* const kColunasEnderecoLocEntrg[] = {"CEP", "ENDERECO", "NUMERO", "COMPLEMENTO", "BAIRRO", "ESTADO", "CODCIDADE"};

TLocalEntregaController* ctlLocEntrg() { return TLocalEntregaController::get(); }

// Whatever is typed comes out in capitals.
class TMaiusculasLocEntrg : public QValidator {
public:
  using QValidator::QValidator;
  // Rewrites the text in place and accepts whatever it gets, so this validator changes the input
  // but never blocks it.
  State validate(QString& texto, int&) const override
  {
    texto = texto.toUpper();
    return Acceptable;
  }
};

// A failure of the database or the web raised again with its class.
[[noreturn]] void relancaLocEntrg(const EErro& e, const QString& prefixo = {})
{
  // Gives the message, a line break and the class name, after the prefix if there is one. As the
  // function never returns, a bool function may end in a call to it without a return of its own.
  throw EErro(prefixo + e.mensagem() + QStringLiteral("\r") + e.nomeClasse());
}

} // namespace

TFrmLocalEntrega::TFrmLocalEntrega(QWidget* pai)
  : TFrmBasico(pai), ui(std::make_unique<Ui::TFrmLocalEntrega>()), m_estados(new TDadosMemoria(this)),
    m_cidades(new TDadosMemoria(this)), m_locais(new TDadosMemoria(this))
{
  ui->setupUi(this);
  setWindowFlag(Qt::WindowMaximizeButtonHint, false);
  setTamanhoInicial(QSize(1132, 473));
  ui->lblEmAlteracao->setVisible(false);

  TFreCliente* frame = ui->frameCliente;
  // The save button is the frame's confirm button, and false switches off its optional checks. A
  // blank customer therefore passes the frame and is caught by FClienteInformado.
  frame->PConfigura(TConexao::get()->getConexao(), ui->btnGravar, false);
  // Replaces the frame's own exit handler, so the new one has to call edCodClienteExit itself or
  // the code would go unchecked.
  frame->setAoSair([this] { frameClienteedCodClienteExit(); });
  auto* digitos = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
  frame->edCodCliente()->setValidator(digitos);
  ui->edtCodCidade->setValidator(digitos);

  auto* maiusculas = new TMaiusculasLocEntrg(this);
  for (QLineEdit* e : {ui->edtLocalEntrega, ui->edtEndereco, ui->edtNumero, ui->edtComplemento, ui->edtBairro,
                       ui->edtEstado})
    e->setValidator(maiusculas);
  // With this mask an empty box still returns its hyphen as text, which is why the checks below
  // strip it or look at the digits alone.
  ui->edtCEP->setInputMask(QStringLiteral("99999-999;_"));
  ui->cmbMostraCidade->setCodigo(ui->edtCodCidade);

  TLocalEntregaController::PDefineCamposLocaisEntrega(*m_locais);
  TGradeDados* g = ui->grdLocaisEntrega;
  g->setDados(m_locais);
  g->adicionaColuna(QStringLiteral("DESCRICAO"), QStringLiteral("Local de entrega"), 170);
  g->adicionaColuna(QStringLiteral("ENDERECO"), QStringLiteral("Endereço"), 230);
  g->adicionaColuna(QStringLiteral("NUMERO"), QStringLiteral("Número"), 55);
  g->adicionaColuna(QStringLiteral("COMPLEMENTO"), QStringLiteral("Complemento"), 140);
  g->adicionaColuna(QStringLiteral("BAIRRO"), QStringLiteral("Bairro"), 130);
  g->adicionaColuna(QStringLiteral("CIDADE"), QStringLiteral("Cidade"), 160);
  const int estado = g->adicionaColuna(QStringLiteral("ESTADO"), QStringLiteral("Estado"), 50);
  // The column description is a copy; the centred alignment takes effect only once it is handed
  // back through setColuna.
  TColunaGrade c = g->coluna(estado);
  c.alinhamento = Qt::AlignCenter;
  g->setColuna(estado, c);
  g->adicionaColuna(QStringLiteral("CEP"), QStringLiteral("CEP"), 80);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Rows marked deleted stay in the table until the save, hidden.
  connect(m_locais, &QAbstractItemModel::modelReset, this, [this] { PAplicaFiltroCancelados(); });
  connect(m_locais, &QAbstractItemModel::layoutChanged, this, [this] { PAplicaFiltroCancelados(); });
  connect(m_locais, &QAbstractItemModel::rowsInserted, this, [this] { PAplicaFiltroCancelados(); });
  connect(m_locais, &QAbstractItemModel::dataChanged, this, [this] { PAplicaFiltroCancelados(); });
  connect(g, &QAbstractItemView::clicked, this, [this] { PExecuta([this] { grdLocaisEntregaCellClick(); }); });
  connect(g, &QAbstractItemView::doubleClicked, this, [this] { PExecuta([this] { grdLocaisEntregaDblClick(); }); });
  // Hiding belongs to row positions in the view, not to records, so after a sort it has to be
  // worked out again.
  connect(g->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
    POrdenaColunaGrid(ui->grdLocaisEntrega, coluna);
    PAplicaFiltroCancelados();
  });

  // Each change of the state refills the city list, whether it was typed or set by code.
  connect(ui->edtEstado, &QLineEdit::textChanged, this, [this](const QString& t) { PFiltraCidades(t.trimmed()); });
  connect(ui->edtCodCidade, &QLineEdit::textChanged, this, [this](const QString& t) {
    // The old city is deselected before the new code is tried, and a blank code leaves the list
    // with no selection.
    ui->cmbMostraCidade->setKeyValue(QVariant());
    if (!t.trimmed().isEmpty()) ui->cmbMostraCidade->setKeyValue(t.trimmed());
  });
  connect(ui->cmbMostraCidade, &QComboBox::activated, this, [this] {
    // A city picked by the user goes into the code box, whose textChanged handler selects it in
    // the list again. The focus test keeps this to picks made in the list itself.
    if (ui->cmbMostraCidade->hasFocus()) ui->edtCodCidade->setText(ui->cmbMostraCidade->KeyValue().toString());
  });

  // Binds a button to a method through PExecuta, so that an EErro thrown by the method ends in a
  // message instead of leaving the Qt slot.
  const auto clique = [this](QAbstractButton* b, void (TFrmLocalEntrega::*acao)()) {
    connect(b, &QAbstractButton::clicked, this, [this, acao] { PExecuta([this, acao] { (this->*acao)(); }); });
  };
  clique(ui->btnIncluirEntrega, &TFrmLocalEntrega::btnIncluirEntregaClick);
  clique(ui->btnLimparEntrega, &TFrmLocalEntrega::btnLimparEntregaClick);
  clique(ui->btnGravar, &TFrmLocalEntrega::btnGravarClick);
  clique(ui->btnLimpar, &TFrmLocalEntrega::btnLimparClick);
  clique(ui->btnCep, &TFrmLocalEntrega::btnCepClick);
  clique(ui->btnInfo, &TFrmLocalEntrega::btnInfoClick);
  connect(ui->btnSair, &QPushButton::clicked, this, &QWidget::close);

  // States and cities are loaded once and then searched in memory. If loading fails the message is
  // shown and the window still opens.
  PExecuta([this] {
    ctlLocEntrg()->carregarEstados(m_estados);
    ctlLocEntrg()->carregarCidades(m_cidades);
  });
  // Leaves the city list empty until a state is given, as long as no city is stored under the
  // state "XXX".
  PFiltraCidades(QStringLiteral("XXX"));
}

// The code box may still lose the focus while the window goes away.
TFrmLocalEntrega::~TFrmLocalEntrega() { ui->frameCliente->setAoSair({}); }

TFreCliente* TFrmLocalEntrega::frameCliente() const { return ui->frameCliente; }

// ------------------------------------------------------------------ state

// A user without a row for the window's key (level "0") only sees the places:
// no right given is no right to change them.
bool TFrmLocalEntrega::FSomenteLeitura() const { return m_nivel == u"1" || m_nivel == u"0"; }

// The label itself holds the editing state. isHidden reads its own flag, whereas isVisible would
// also be false whenever the window is not shown.
bool TFrmLocalEntrega::FEmAlteracao() const { return !ui->lblEmAlteracao->isHidden(); }

QList<QLineEdit*> TFrmLocalEntrega::caixasEntrada() const
{
  return {ui->edtLocalEntrega, ui->edtCEP,    ui->edtEndereco, ui->edtNumero,
          ui->edtComplemento,  ui->edtBairro, ui->edtEstado,   ui->edtCodCidade};
}

// Switches the entry boxes, the city list and the postal code button together. The flag keeps
// eventFilter from running the city's entry check while the focus jumps about, and gets its former
// value back on return.
void TFrmLocalEntrega::PHabilitaCampos(bool habilita)
{
  // Disabled from the last: a box that loses the focus so hands it past the
  // entry, not to the box after it (the city's entry check stays out of it).
  const QScopedValueRollback<bool> trocando(m_trocandoCampos, true);
  QList<QWidget*> controles;
  for (QLineEdit* e : caixasEntrada()) controles << e;
  controles << ui->cmbMostraCidade << ui->btnCep;
  for (auto it = controles.crbegin(); it != controles.crend(); ++it) (*it)->setEnabled(habilita);
}

// Rebuilds the city list from m_cidades for one state and selects the code in the box again. The
// combo's signals are held back meanwhile, so the refill is not taken for a choice by the user.
void TFrmLocalEntrega::PFiltraCidades(const QString& estado)
{
  TComboLookup* combo = ui->cmbMostraCidade;
  const QSignalBlocker bloqueio(combo);
  combo->clear();
  for (int l = 0; l < m_cidades->RecordCount(); ++l)
    if (m_cidades->valor(l, QStringLiteral("ESTADO")).toString().trimmed() == estado)
      combo->adicionaItem(m_cidades->valor(l, QStringLiteral("CIDADE")).toString().trimmed(),
                          m_cidades->valor(l, QStringLiteral("CODCIDADE")).toString().trimmed());
  const QString codigo = ui->edtCodCidade->text().trimmed();
  combo->setKeyValue(codigo.isEmpty() ? QVariant() : QVariant(codigo));
}

// Hides the rows whose CANCELADO is not zero. It goes over every row and sets both cases, so a row
// that is no longer cancelled shows up again.
void TFrmLocalEntrega::PAplicaFiltroCancelados()
{
  for (int l = 0; l < m_locais->RecordCount(); ++l)
    ui->grdLocaisEntrega->setRowHidden(l, m_locais->valor(l, QStringLiteral("CANCELADO")).toInt() != 0);
}

// The row numbers returned hold only until the table is next sorted or gets another row.
QList<int> TFrmLocalEntrega::linhasVisiveis() const
{
  QList<int> r;
  for (int l = 0; l < m_locais->RecordCount(); ++l)
    if (m_locais->valor(l, QStringLiteral("CANCELADO")).toInt() == 0) r << l;
  return r;
}

// Finds a row by its INDICE, which stays with the record when sorting moves it; -1 if there is
// none.
int TFrmLocalEntrega::linhaDoIndice(int indice) const
{
  for (int l = 0; l < m_locais->RecordCount(); ++l)
    if (m_locais->valor(l, QStringLiteral("INDICE")).toInt() == indice) return l;
  return -1;
}

// Returns -1 without a current row and also when that row is hidden, so a place just deleted
// cannot be edited or deleted again.
int TFrmLocalEntrega::linhaAtual() const
{
  const int l = ui->grdLocaisEntrega->currentIndex().isValid() ? ui->grdLocaisEntrega->currentIndex().row() : -1;
  return linhasVisiveis().contains(l) ? l : -1;
}

// Runs an action and shows the message of an EErro; other exceptions pass through. The caller is
// not told of the failure, so one that needs to know must keep a flag of its own, as FTeclaEnter
// does.
void TFrmLocalEntrega::PExecuta(const std::function<void()>& acao)
{
  try {
    acao();
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
}

// ------------------------------------------------------------------ keyboard and life

bool TFrmLocalEntrega::FTeclaEnter()
{
  QWidget* controle = focusWidget();
  if (const std::function<bool()> checagem = checagemDe(controle)) {
    // Starts as refused, so a check that ends in an exception counts as failed and Enter does not
    // move on.
    bool passou = false;
    PExecuta([&] { passou = checagem(); });
    // A refused box keeps the focus; a fill may have moved it already.
    if (!passou || focusWidget() != controle) return true;
  }
  // Reached when the control has no check, or when the check passed and left the focus in place;
  // the base form then does its usual work for Enter.
  return TFrmBasico::FTeclaEnter();
}

// Esc closes the window if nothing is entered, otherwise it asks before clearing everything. The
// key counts as dealt with in each case, also when the answer is no.
bool TFrmLocalEntrega::FTeclaEsc()
{
  // Rows already loaded count as something entered, even if they are all hidden.
  bool digitado = !ui->frameCliente->edCodCliente()->text().trimmed().isEmpty() || m_locais->RecordCount() > 0;
  for (QLineEdit* e : caixasEntrada())
    digitado = digitado || !(e == ui->edtCEP ? FSomenteNumeros(e->text()) : e->text().trimmed()).isEmpty();
  if (!digitado) {
    close();
    return true;
  }
  if (TMessageUtil::FConfirmacaoFoco(kMsgCancelarLocEntrg, nullptr)) PExecuta([this] { PResetTotal(); });
  return true;
}

bool TFrmLocalEntrega::eventFilter(QObject* alvo, QEvent* evento)
{
  auto* w = qobject_cast<QWidget*>(alvo);
  // A key that a widget ignores travels on to its parents. Acting only for the widget with the
  // focus keeps one key press from being handled several times.
  if (w && evento->type() == QEvent::KeyPress && w == QApplication::focusWidget() && isAncestorOf(w)) {
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    TGradeDados* grade = ui->grdLocaisEntrega;
    const bool naGrade = w == grade || grade->isAncestorOf(w);
    if (naGrade && tecla->key() == Qt::Key_Delete && tecla->modifiers() == Qt::ControlModifier) {
      PExecuta([this] { PExcluiLocal(); });
      return true;
    }
    // Down moves to the next control outside the grid. In the grid, or while a drop-down list is
    // open, the key keeps its usual meaning of moving through the rows.
    if (!naGrade && tecla->key() == Qt::Key_Down && tecla->modifiers() == Qt::NoModifier && !FListaAberta(w)) {
      PMoveFoco(this, true);
      return true;
    }
  }
  // Going into either city control checks the state first, since the cities listed depend on it.
  // Focus changes caused by PHabilitaCampos are left out.
  if (evento->type() == QEvent::FocusIn && !m_trocandoCampos && (alvo == ui->edtCodCidade || alvo == ui->cmbMostraCidade)) {
    // Not the focus given back when a message box or the list closes.
    const Qt::FocusReason razao = static_cast<QFocusEvent*>(evento)->reason();
    if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason) PEntradaCidade(w);
  }
  return TFrmBasico::eventFilter(alvo, evento);
}

void TFrmLocalEntrega::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  // Showing the window again with a customer in the box keeps the work in progress; without one it
  // starts afresh, which on first showing also reads the access level.
  if (ui->frameCliente->edCodCliente()->text().trimmed().isEmpty()) PExecuta([this] { PResetTotal(); });
}

void TFrmLocalEntrega::closeEvent(QCloseEvent* evento)
{
  // Unsaved changes and a row being edited are each confirmed.
  if ((ui->btnGravar->isEnabled() && !TMessageUtil::FConfirmacaoFoco(kMsgNaoGravadasLocEntrg, nullptr)) ||
      (FEmAlteracao() && !TMessageUtil::FConfirmacaoFoco(kMsgNaoGravadasLocEntrg, nullptr))) {
    evento->ignore();
    return;
  }
  TFrmBasico::closeEvent(evento);
}

// ------------------------------------------------------------------ checks

std::function<bool()> TFrmLocalEntrega::checagemDe(QWidget* controle)
{
  if (!controle) return {};
  if (controle == ui->edtLocalEntrega) return [this] { return FValidaDescricao(); };
  if (controle == ui->edtCEP)
    return [this] {
      // A code found nowhere keeps the focus in the box, as a refusal does.
      return FValidaCep() && FPreencheEndereco(FSomenteNumeros(ui->edtCEP->text()));
    };
  if (controle == ui->edtEndereco || controle == ui->edtNumero || controle == ui->edtBairro) {
    auto* caixa = static_cast<QLineEdit*>(controle);
    return [this, caixa] { return FValidaObrigatorio(caixa); };
  }
  if (controle == ui->edtEstado) return [this] { return FValidaEstado(); };
  if (controle == ui->edtCodCidade || controle == ui->cmbMostraCidade) return [this] { return FValidaCidade(); };
  return {};
}

// Accepts a box that has text without invalid characters. A blank one is named in the message by
// its label and gets the focus back.
bool TFrmLocalEntrega::FValidaObrigatorio(QLineEdit* caixa)
{
  if (!caixa->text().trimmed().isEmpty()) {
    if (!TFuncoesTexto::FContemCaracterInvalido(caixa->text())) return true;
    TMessageUtil::PFoco(caixa);
    return false;
  }
  // The box's tag names its label.
  const QLabel* rotulos[] = {ui->lblLocalEntrega, ui->lblEndereco, ui->lblNumero, ui->lblBairro, ui->lblEstado};
  const int tag = caixa->property("tag").toInt();
  // The tag counts from 1 and the array from 0: tag 3 takes rotulos[2], the label of the number. A
  // tag outside 1 to 5 gives an empty name.
  const QString nome = tag >= 1 && tag <= 5 ? rotulos[tag - 1]->text() : QString();
  TMessageUtil::FAlerta(nome + QStringLiteral(" não pode ficar em branco."));
  // A disabled box cannot take the focus, so the entry is enabled before the focus is set.
  if (!caixa->isEnabled()) PHabilitaCampos(true);
  TMessageUtil::PFoco(caixa);
  return false;
}

bool TFrmLocalEntrega::FValidaDescricao()
{
  if (!FValidaObrigatorio(ui->edtLocalEntrega)) return false;
  // A row in editing would find its own description in the table and be refused, so the search for
  // duplicates is for new places only.
  if (FEmAlteracao()) return true;
  const QString descricao = ui->edtLocalEntrega->text().trimmed();
  // Only visible rows are compared, so the description of a deleted place can be used again. The
  // comparison is exact, capitals included.
  for (int l : linhasVisiveis())
    if (m_locais->valor(l, QStringLiteral("DESCRICAO")).toString() == descricao) {
      TMessageUtil::FAlerta(kMsgExistenteLocEntrg);
      TMessageUtil::PFoco(ui->edtLocalEntrega);
      return false;
    }
  return true;
}

bool TFrmLocalEntrega::FValidaCep()
{
  QLineEdit* caixa = ui->edtCEP;
  // Shared refusal of this check: it returns false in every case, so each test can end in a single
  // return.
  const auto recusa = [this, caixa](const QString& mensagem) {
    TMessageUtil::FAlerta(mensagem);
    caixa->clear();
    if (!caixa->isEnabled()) PHabilitaCampos(true);
    TMessageUtil::PFoco(caixa);
    return false;
  };
  try {
    const QString texto = caixa->text();
    // An untouched box yields just the hyphen of the mask, which has to count as blank.
    if (QString(texto).remove(QLatin1Char('-')).trimmed().isEmpty())
      return recusa(QStringLiteral("CEP não pode ficar em branco."));
    const QString cep = QString(texto).remove(QLatin1Char('-')).remove(QLatin1Char(' '));
    // For example "01310-1" leaves "013101", six digits, and is refused.
    if (cep.size() < 8) return recusa(QStringLiteral("Preencha todos os dígitos do CEP."));
    const auto paratlm = TParametrosBO::get()->getParaTlm();
    // The lookup of the code happens only when the parameter is "S"; without parameters, or with
    // another value, eight digits are enough.
    if (paratlm && paratlm->GetBloqueiaCepNaoCadastrado() == u"S" && !ctlLocEntrg()->existeCep(cep))
      return recusa(QStringLiteral("CEP não cadastrado.\rPara cadastrá-lo, acesse: ") +
                    (TSessao::get()->getCodigoModulo() == u"FAT" ? QStringLiteral("Cadastros > Cidades/Estados/CEP > CEP")
                                                                 : QStringLiteral("Cadastros > Clientes > CEP")) +
                    QStringLiteral("."));
    return true;
  } catch (const EErro& e) {
    relancaLocEntrg(e, QStringLiteral("Houve um problema ao validar o CEP.\r"));
  }
}

bool TFrmLocalEntrega::FValidaEstado()
{
  if (!FValidaObrigatorio(ui->edtEstado)) return false;
  const QString estado = ui->edtEstado->text().trimmed();
  for (int l = 0; l < m_estados->RecordCount(); ++l)
    if (m_estados->valor(l, QStringLiteral("ESTADO")).toString().trimmed() == estado) {
      // Lists the cities of this state, which FValidaCidade relies on; the state therefore has to
      // be checked before the city.
      PFiltraCidades(estado);
      return true;
    }
  TMessageUtil::FAlerta(QStringLiteral("O estado não está cadastrado."));
  ui->edtEstado->clear();
  TMessageUtil::PFoco(ui->edtEstado);
  return false;
}

bool TFrmLocalEntrega::FValidaCidade()
{
  QLineEdit* caixa = ui->edtCodCidade;
  // A disabled box is accepted as it stands, since the user could not correct it.
  if (!caixa->isEnabled()) return true;
  TComboLookup* combo = ui->cmbMostraCidade;
  QString mensagem;
  if (!caixa->text().trimmed().isEmpty()) {
    // A typed "123" is looked up as "00123", and the box shows the padded code.
    const QString codigo = FZeroEsquerda(caixa->text(), 5);
    caixa->setText(codigo);
    // Only the cities of the state typed are listed.
    if (combo->findData(codigo) >= 0) {
      combo->setKeyValue(codigo);
      return true;
    }
    mensagem = QStringLiteral("Código da cidade não cadastrada.");
  } else {
    // With the focus in the list a blank code passes without a message, because the user is still
    // choosing there.
    if (combo->hasFocus()) return true;
    mensagem = QStringLiteral("Cidade não pode ficar em branco.");
  }
  TMessageUtil::FAlerta(mensagem);
  caixa->clear();
  if (!caixa->isEnabled()) PHabilitaCampos(true);
  TMessageUtil::PFoco(caixa);
  return false;
}

void TFrmLocalEntrega::PEntradaCidade(QWidget* controle)
{
  const QString estado = ui->edtEstado->text().trimmed();
  // An entry with nothing in it asks for no state, so the focus can pass through the empty boxes.
  // The complement alone does not count as an entry.
  const bool vazio = ui->edtLocalEntrega->text().trimmed().isEmpty() && FSomenteNumeros(ui->edtCEP->text()).isEmpty() &&
                     ui->edtEndereco->text().trimmed().isEmpty() && ui->edtNumero->text().trimmed().isEmpty() &&
                     ui->edtBairro->text().trimmed().isEmpty() && estado.isEmpty();
  if (vazio) return;
  if (estado.isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("O estado não pode ficar em branco."));
    ui->edtEstado->clear();
    TMessageUtil::PFoco(ui->edtEstado);
    return;
  }
  bool conhecido = false;
  for (int l = 0; l < m_estados->RecordCount() && !conhecido; ++l)
    conhecido = m_estados->valor(l, QStringLiteral("ESTADO")).toString().trimmed() == estado;
  // Unlike FValidaEstado, this leaves the unknown state in the box for the user to correct.
  if (!conhecido) {
    TMessageUtil::FAlerta(QStringLiteral("O estado não está cadastrado."));
    TMessageUtil::PFoco(ui->edtEstado);
    return;
  }
  // Entered with Enter and no code: the list drops down as it takes the focus.
  if (controle == ui->edtCodCidade && FEnterEmCurso() && ui->edtCodCidade->text().trimmed().isEmpty())
    TMessageUtil::PFoco(ui->cmbMostraCidade);
}

// ------------------------------------------------------------------ the postal code

bool TFrmLocalEntrega::FPreencheEndereco(const QString& cep)
{
  // Only the digits travel, to the table and to the web service.
  const QString digitos = FSomenteNumeros(cep);
  // Without digits there is nothing to look up; the boxes stay as they are and the caller goes on.
  if (digitos.isEmpty()) return true;
  try {
    // The local table is asked first and the web service only if it has no such code.
    if (const std::unique_ptr<TCep> local = ctlLocEntrg()->buscarCep(digitos)) {
      ui->edtCEP->setText(local->Cep);
      // Type "R" and street "DAS FLORES" give "R. DAS FLORES"; without a type the street stands
      // alone.
      ui->edtEndereco->setText(local->Tipoloc.isEmpty() ? local->Rua : local->Tipoloc + QStringLiteral(". ") + local->Rua);
      // Number and complement belong to the address that was there before, and the postal code
      // does not supply them.
      ui->edtNumero->clear();
      ui->edtComplemento->clear();
      ui->edtBairro->setText(local->Bairro1);
      ui->edtEstado->setText(local->Uf);
      // If the state is the same as before, the box sends no textChanged, so the list is filled
      // here in any case. It must be ready before the code is set, or the city could not be
      // selected.
      PFiltraCidades(local->Uf.trimmed());
      ui->edtCodCidade->setText(local->CodCidade);
      // Without a street the focus stays where it was, as the user still has to type the address.
      if (!local->Rua.isEmpty()) TMessageUtil::PFoco(ui->edtNumero);
      return true;
    }
    const std::unique_ptr<TJSONConsultaCEP> web = ctlLocEntrg()->consultarCepWeb(digitos);
    // No answer and an answer without a postal code are treated alike: the code is refused and the
    // box emptied.
    if (!web || web->cep.trimmed().isEmpty()) {
      TMessageUtil::FAlerta(QStringLiteral("CEP não cadastrado."));
      ui->edtCEP->clear();
      TMessageUtil::PFoco(ui->edtCEP);
      return false;
    }
    ui->edtCEP->setText(web->cep);
    ui->edtEndereco->setText(web->street);
    ui->edtNumero->clear();
    ui->edtComplemento->clear();
    ui->edtBairro->setText(web->neighborhood);
    ui->edtEstado->setText(web->state);
    const QString estado = web->state.trimmed();
    PFiltraCidades(estado);
    // The service gives the city by name, not by the table's code. The name is put in capitals and
    // must then equal a stored name in the same state, accents included.
    const QString cidade = web->city.trimmed().toUpper();
    for (int l = 0; l < m_cidades->RecordCount(); ++l)
      if (m_cidades->valor(l, QStringLiteral("ESTADO")).toString().trimmed() == estado &&
          m_cidades->valor(l, QStringLiteral("CIDADE")).toString().trimmed() == cidade) {
        const QString codigo = m_cidades->valor(l, QStringLiteral("CODCIDADE")).toString().trimmed();
        ui->edtCodCidade->setText(codigo);
        ui->cmbMostraCidade->setKeyValue(codigo);
        break;
      }
    if (!web->street.isEmpty()) TMessageUtil::PFoco(ui->edtNumero);
    return true;
  } catch (const EErro& e) {
    relancaLocEntrg(e);
  }
}

// Takes the box with its hyphen, as FPreencheEndereco keeps only the digits. The result is not
// needed, because a refusal has already shown its message and set the focus.
void TFrmLocalEntrega::btnCepClick() { FPreencheEndereco(ui->edtCEP->text().trimmed()); }

void TFrmLocalEntrega::btnInfoClick()
{
  TMessageUtil::FInformacao(
    QStringLiteral("Informe um nome que identifique este local de entrega.\rExemplo: \"Obra do centro\""));
}

// ------------------------------------------------------------------ the customer

void TFrmLocalEntrega::frameClienteedCodClienteExit()
{
  ui->frameCliente->edCodClienteExit();
  const QString codigo = ui->frameCliente->edCodCliente()->text().trimmed();
  // The frame empties a code it refuses, so a blank box means that there are no places to load.
  if (codigo.isEmpty()) return;
  PExecuta([this, codigo] { PCarregaLocais(codigo); });
  // Runs even if the load failed, since PExecuta has already shown the error. A user with
  // read-only access keeps the boxes disabled.
  PHabilitaCampos(!FSomenteLeitura());
  TMessageUtil::PFoco(ui->edtLocalEntrega);
}

void TFrmLocalEntrega::PCarregaLocais(const QString& codigo)
{
  ctlLocEntrg()->carregarLocaisEntrega(codigo, m_locais);
  PAplicaFiltroCancelados();
}

// ------------------------------------------------------------------ the entry and the grid

// The places belong to a customer: none is taken or saved without one.
bool TFrmLocalEntrega::FClienteInformado()
{
  // The frame accepts a blank code when its search is left without a pick, or at once when the
  // save button has the focus, hence the second test.
  if (!ui->frameCliente->FValidaCliente()) return false;
  if (!ui->frameCliente->edCodCliente()->text().trimmed().isEmpty()) return true;
  TMessageUtil::FAlerta(QStringLiteral("Informe o cliente dos locais de entrega."));
  TMessageUtil::PFoco(ui->frameCliente->edCodCliente());
  return false;
}

void TFrmLocalEntrega::btnIncluirEntregaClick()
{
  // The checks run in this order and stop at the first refusal, so the user sees one message and
  // the focus rests in the box concerned.
  if (!FClienteInformado() || !FValidaDescricao() || !FValidaCep() ||
      !FValidaObrigatorio(ui->edtEndereco) || !FValidaObrigatorio(ui->edtNumero) ||
      !FValidaObrigatorio(ui->edtBairro) || !FValidaEstado() || !FValidaCidade())
    return;
  // The same address under another description is refused, except for the
  // default place; the row being edited is compared too, so a place renamed
  // keeping its whole address is refused.
  const QStringList caixas = {FSomenteNumeros(ui->edtCEP->text()), ui->edtEndereco->text().trimmed(),
                              ui->edtNumero->text().trimmed(),     ui->edtComplemento->text().trimmed(),
                              ui->edtBairro->text().trimmed(),     ui->edtEstado->text().trimmed(),
                              ui->edtCodCidade->text().trimmed()};
  if (ui->edtLocalEntrega->text().trimmed() != kDescricaoLocalPadrao)
    for (int l : linhasVisiveis()) {
      bool igual = true;
      for (int i = 0; i < caixas.size() && igual; ++i)
        igual = m_locais->valor(l, QLatin1String(kColunasEnderecoLocEntrg[i])).toString() == caixas[i];
      if (igual) {
        TMessageUtil::FAlerta(kMsgExistenteLocEntrg);
        btnLimparEntregaClick();
        return;
      }
    }
  PGravaLinha();
  btnLimparEntregaClick();
}

// Writes the entry boxes to the row in editing, or to a new row if there is none. ID and GRAVADO
// of an existing row stay as they were, so a stored place is still known as stored.
void TFrmLocalEntrega::PGravaLinha()
{
  int linha = m_indiceEmEdicao != 0 ? linhaDoIndice(m_indiceEmEdicao) : -1;
  if (linha < 0) {
    // A new row gets the highest INDICE plus one: with 1, 2 and 5 present it gets 6, in an empty
    // table 1. Hidden rows count too, so no number is given twice, and 0 stays free to mean that
    // no row is in editing.
    int indice = 0;
    for (int l = 0; l < m_locais->RecordCount(); ++l) indice = qMax(indice, m_locais->valor(l, QStringLiteral("INDICE")).toInt());
    linha = m_locais->adiciona({{QStringLiteral("ID"), 0}, {QStringLiteral("GRAVADO"), 0}, {QStringLiteral("INDICE"), indice + 1}});
  }
  const QList<QPair<QString, QString>> valores = {
    {QStringLiteral("CODCLIENTE"), ui->frameCliente->edCodCliente()->text().trimmed()},
    {QStringLiteral("DESCRICAO"), ui->edtLocalEntrega->text().trimmed()},
    {QStringLiteral("CEP"), FSomenteNumeros(ui->edtCEP->text())},
    {QStringLiteral("ENDERECO"), ui->edtEndereco->text().trimmed()},
    {QStringLiteral("NUMERO"), ui->edtNumero->text().trimmed()},
    {QStringLiteral("COMPLEMENTO"), ui->edtComplemento->text().trimmed()},
    {QStringLiteral("BAIRRO"), ui->edtBairro->text().trimmed()},
    {QStringLiteral("ESTADO"), ui->edtEstado->text().trimmed()},
    {QStringLiteral("CODCIDADE"), ui->edtCodCidade->text().trimmed()},
    {QStringLiteral("CIDADE"), ui->cmbMostraCidade->currentText().trimmed()}};
  for (const auto& [campo, valor] : valores) m_locais->setValor(linha, campo, valor);
  m_locais->setValor(linha, QStringLiteral("CANCELADO"), 0);
  // From here on the window has unsaved changes: closing it asks first.
  ui->btnGravar->setEnabled(true);
}

// Copies a row to the entry boxes and remembers its INDICE, so that the next PGravaLinha changes
// this row instead of adding one.
void TFrmLocalEntrega::PCopiaLinha(int linha)
{
  const auto texto = [this, linha](const char* campo) { return m_locais->valor(linha, QLatin1String(campo)).toString(); };
  ui->edtLocalEntrega->setText(texto("DESCRICAO"));
  // The stored digits take on the hyphen of the mask: "01310100" shows as "01310-100".
  ui->edtCEP->setText(texto("CEP"));
  ui->edtEndereco->setText(texto("ENDERECO"));
  ui->edtNumero->setText(texto("NUMERO"));
  ui->edtComplemento->setText(texto("COMPLEMENTO"));
  ui->edtBairro->setText(texto("BAIRRO"));
  ui->edtEstado->setText(texto("ESTADO"));
  // The cities of the state are listed before the code is set, so that the city can be selected in
  // the list.
  PFiltraCidades(texto("ESTADO").trimmed());
  ui->edtCodCidade->setText(texto("CODCIDADE"));
  ui->cmbMostraCidade->setKeyValue(texto("CODCIDADE").trimmed());
  m_indiceEmEdicao = m_locais->valor(linha, QStringLiteral("INDICE")).toInt();
}

void TFrmLocalEntrega::grdLocaisEntregaCellClick()
{
  const int linha = linhaAtual();
  if (linha < 0) return;
  PCopiaLinha(linha);
  ui->grdLocaisEntrega->setEnabled(true);
  // A single click only shows the place; it takes a double click to open it for editing.
  PHabilitaCampos(false);
}

// Opens a place for editing if the user may change it. The default place is never opened: it is
// written back unchanged and the user is told where to edit it.
void TFrmLocalEntrega::grdLocaisEntregaDblClick()
{
  const int linha = linhaAtual();
  if (linha < 0) return;
  PCopiaLinha(linha);
  // Keeps the user from choosing another row during the edit; btnLimparEntregaClick enables the
  // grid again.
  ui->grdLocaisEntrega->setEnabled(false);
  if (m_locais->valor(linha, QStringLiteral("DESCRICAO")).toString() != kDescricaoLocalPadrao) {
    if (!FSomenteLeitura()) {
      ui->lblEmAlteracao->setVisible(true);
      PHabilitaCampos(true);
    }
    return;
  }
  PHabilitaCampos(false);
  if (!FSomenteLeitura()) {
    // The default place is written back as it is: that alone is no change
    // to save, so the save button stays as it was.
    const bool gravarHabilitado = ui->btnGravar->isEnabled();
    // Has to come before the clearing, which empties the boxes and forgets the row they came from.
    // PGravaLinha also enables the save button, so its earlier state was read first.
    PGravaLinha();
    btnLimparEntregaClick();
    ui->btnGravar->setEnabled(gravarHabilitado);
    TMessageUtil::FAlerta(QStringLiteral("O endereço Padrão só pode ser alterado em Cadastro de Clientes -> "
                                         "Cobrança/Entrega/NF-e-> Endereço de Entrega(Padrão)."));
  }
  PHabilitaCampos(!FSomenteLeitura());
  TMessageUtil::PFoco(ui->edtLocalEntrega);
}

// Ends the entry in hand, whether it was added, refused or given up. Boxes, row in editing and
// label go back together, otherwise the next place entered could overwrite the row edited last.
void TFrmLocalEntrega::btnLimparEntregaClick()
{
  for (QLineEdit* e : caixasEntrada()) e->clear();
  ui->cmbMostraCidade->setKeyValue(QVariant());
  // Emptying the state box has just filtered by a blank state, which would list cities stored
  // without one; this second filter removes those as well.
  PFiltraCidades(QStringLiteral("XXX"));
  m_indiceEmEdicao = 0;
  ui->lblEmAlteracao->setVisible(false);
  ui->grdLocaisEntrega->setEnabled(true);
  // Makes the first visible row current, so that the grid does not rest on a row that has just
  // been hidden.
  if (const QList<int> visiveis = linhasVisiveis(); !visiveis.isEmpty())
    ui->grdLocaisEntrega->setRegistroAtual(visiveis.first());
  PHabilitaCampos(!FSomenteLeitura());
  TMessageUtil::PFoco(ui->edtLocalEntrega);
}

// Marks the current place as deleted, if the user may delete and it is not the default one. Every
// way through ends with the entry cleared, also a refusal or the answer no.
void TFrmLocalEntrega::PExcluiLocal()
{
  const int linha = linhaAtual();
  if (linha >= 0) {
    const QString usuario = UsuarioAtual.trimmed();
    // Changing places takes less than deleting them: level "3" is needed here, except for the two
    // user names listed.
    if (m_nivel != u"3" && usuario != u"MESTRE" && usuario != u"ADMIN") {
      TMessageUtil::FAlerta(QStringLiteral("Usuário não tem permissão para excluir locais de entrega."));
    } else if (m_locais->valor(linha, QStringLiteral("DESCRICAO")).toString() == kDescricaoLocalPadrao) {
      TMessageUtil::FAlerta(QStringLiteral("O endereço Padrão não pode ser excluído."));
    } else if (TMessageUtil::FConfirmacaoFoco(QStringLiteral("Deseja excluir este local de entrega?"), nullptr)) {
      // A place never saved is only hidden; a stored one is deleted by the save.
      if (m_locais->valor(linha, QStringLiteral("GRAVADO")).toInt() == 1) {
        ui->btnGravar->setEnabled(true);
        // The id is kept apart for the save, which receives this list along with the table.
        m_excluidos << m_locais->valor(linha, QStringLiteral("ID")).toString();
      }
      // The change of value makes the table send dataChanged, and the handler set in the
      // constructor hides the row.
      m_locais->setValor(linha, QStringLiteral("CANCELADO"), 1);
    }
  }
  btnLimparEntregaClick();
}

// ------------------------------------------------------------------ reset and save

void TFrmLocalEntrega::PResetTotal()
{
  // Runs under the level known so far and may enable the boxes, so the next line disables them
  // again until a customer is given.
  btnLimparEntregaClick();
  PHabilitaCampos(false);
  // The level is read anew at each reset, so changed rights take effect without the window being
  // created again.
  m_nivel = QString::number(TFuncoesAcesso::FNivelAcesso(TConexao::get()->getConexao(), UsuarioAtual, kChaveLocEntrg));
  ui->btnIncluirEntrega->setEnabled(!FSomenteLeitura());
  ui->btnGravar->setEnabled(false);
  m_locais->limpa();
  ui->lblEmAlteracao->setVisible(false);
  ui->grdLocaisEntrega->setEnabled(true);
  m_excluidos.clear();
  TFreCliente* frame = ui->frameCliente;
  frame->edCodCliente()->clear();
  frame->edMostraCliente()->clear();
  frame->edCodCliente()->setEnabled(true);
  // Comes last because clearing the entry had put the focus in the description box.
  TMessageUtil::PFoco(frame->edCodCliente());
}

void TFrmLocalEntrega::btnLimparClick() { PResetTotal(); }

void TFrmLocalEntrega::btnGravarClick()
{
  TFreCliente* frame = ui->frameCliente;
  if (!FClienteInformado()) return;
  // When the controller reports failure everything stays as it is, with the save button still
  // enabled, so the user can try again.
  if (!ctlLocEntrg()->gravarLocaisEntrega(m_locais, m_excluidos)) return;
  TMessageUtil::FInformacao(QStringLiteral("Locais de entrega gravados com sucesso."));
  const QString codigo = frame->edCodCliente()->text().trimmed();
  if (codigo.isEmpty()) PResetTotal();
  else PCarregaLocais(codigo);
  PHabilitaCampos(!FSomenteLeitura());
  TMessageUtil::PFoco(ui->edtLocalEntrega);
  // With the changes saved, closing the window no longer asks about them.
  ui->btnGravar->setEnabled(false);
}

/*
 * Lets the user search the chart of accounts and hands the chosen account back in the window's
 * public members. The caller sets the filters and calls FExecuta, or FBuscaCodigo to take a code
 * without showing the window. Two in-memory datasets carry the work: carrega fills m_todos from
 * the database, and PAplicaFiltro copies the rows that pass the search box to m_dados, which the
 * grid shows. POk reads the current row of m_dados, while PCancela clears the account. Changing
 * the order runs the query again; typing only filters the rows in memory.
 */
#include "core/contabil/UMostraContas.h"
#include "ui_UMostraContas.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/contabil/UContaContabil.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include <QApplication>
#include <QKeyEvent>
#include "core/controles/URodaMouse.h"

namespace {

QString textoNatureza(const QString& natureza)
{
  if (natureza == QLatin1String("C")) return QStringLiteral("Crédito");
  if (natureza == QLatin1String("D")) return QStringLiteral("Débito");
  if (natureza == QLatin1String("I")) return QStringLiteral("Indiferente");
  return {};
}

// These two columns are not in the query. PAplicaFiltro adds them to the loaded rows, and the grid
// shows them in place of the one-letter codes.
const QString kNatLanc = QStringLiteral("DESCNATLANCAMENTOS");
const QString kNatSaldo = QStringLiteral("DESCNATSALDO");

} // namespace

TFMostraContas::TFMostraContas(QWidget* pai)
  : QDialog(pai), ui(std::make_unique<Ui::TFMostraContas>()), m_dados(new TDadosMemoria(this)),
    m_todos(new TDadosMemoria(this))
{
  ui->setupUi(this);
  ui->DBGrid1->setDados(m_dados);
  ui->DBGrid1->adicionaColuna(QStringLiteral("CONTAANAL"), QStringLiteral("Ct. Analítica"), 120);
  ui->DBGrid1->adicionaColuna(QStringLiteral("CONTAREDU"), QStringLiteral("Ct. Reduzida"), 80);
  ui->DBGrid1->adicionaColuna(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 240);
  ui->DBGrid1->adicionaColuna(kNatLanc, QStringLiteral("Nat. Lanc."), 70);
  ui->DBGrid1->adicionaColuna(kNatSaldo, QStringLiteral("Nat. Saldo"), 70);
  ui->DBGrid1->adicionaColuna(QStringLiteral("GRAU"), QStringLiteral("Grau"), 40);
  ui->DBGrid1->adicionaColuna(QStringLiteral("CODEMPRESA"), QStringLiteral("Cod. Empresa"), 60);
  // Qt makes push buttons in a dialog auto-default, so Enter in the search box could click one of
  // them.
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
  // The order letters act whichever control has the focus.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
  connect(ui->BtOk, &QPushButton::clicked, this, &TFMostraContas::POk);
  connect(ui->BtCancelar, &QPushButton::clicked, this, &TFMostraContas::PCancela);
  connect(ui->DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { POk(); });
  connect(ui->BtLimpar, &QPushButton::clicked, this, [this] {
    ui->EdPesquisa->clear();
    ui->EdPesquisa->setFocus();
  });
  connect(ui->EdPesquisa, &QLineEdit::textChanged, this, [this] { PAplicaFiltro(); });
  for (QRadioButton* r : {ui->RbAnalitica, ui->RbReduzida, ui->RbDescricao})
    connect(r, &QRadioButton::toggled, this, [this](bool marcado) {
      // Changing the choice makes two buttons emit toggled, the one released and the one pressed.
      // Acting on the pressed one alone avoids filtering twice.
      if (marcado) PDefineTamanhoPesquisa();
    });
  PDefineTamanhoPesquisa();
  // While the window exists the mouse wheel scrolls through the focused list
  // the way the arrow keys do.
  m_rodaMouse = new TRodaMouseSetas(this, true);
}

TFMostraContas::~TFMostraContas() = default;

// Builds the query from the members, so it can run again whenever Ordem changes. It gives false
// after telling the user, both on a database error and on an empty result, and leaves closing the
// window to its callers.
bool TFMostraContas::carrega()
{
  TServicosJanelas::PAvisaExibicao(windowTitle());
  if (CodEmpresa.trimmed().isEmpty()) CodEmpresa = EmpresaAtual;
  QStringList condicoes;
  if (ContasFilialAtiva) condicoes << QStringLiteral("(CodEmpresa = :PCodEmpresa)");
  // Accounts of nature 'I' take entries of either side, so they are listed along with the credit
  // or the debit ones. Any other value adds no condition and keeps the title.
  if (NatLancamentos == QLatin1String("C")) {
    condicoes << QStringLiteral("(NatLancamentos In ('C', 'I'))");
    setWindowTitle(QStringLiteral("Contas Contábeis Crédito"));
  } else if (NatLancamentos == QLatin1String("D")) {
    condicoes << QStringLiteral("(NatLancamentos In ('D', 'I'))");
    setWindowTitle(QStringLiteral("Contas Contábeis Débito"));
  } else if (NatLancamentos == QLatin1String("I")) {
    condicoes << QStringLiteral("(NatLancamentos = 'I')");
    setWindowTitle(QStringLiteral("Contas Contábeis Indiferentes"));
  }
  if (NatSaldo == QLatin1String("C")) condicoes << QStringLiteral("(NatSaldo In ('C', 'I'))");
  else if (NatSaldo == QLatin1String("D")) condicoes << QStringLiteral("(NatSaldo In ('D', 'I'))");
  else if (NatSaldo == QLatin1String("I")) condicoes << QStringLiteral("(NatSaldo = 'I')");
  if (!TodasContas) condicoes << QStringLiteral("(AnalSint = 'A')");

  try {
    TConsulta q(m_conexao ? m_conexao : TConexoesPrograma::get()->DbOrvalis());
    q.SQL().Add(QStringLiteral("Select ContaCt.ContaRedu, ContaAnal, CodEmpresa, Descricao, NatLancamentos, NatSaldo, "
                               "AnalSint, Grau, ContaRef From ContaCt"));
    for (int i = 0; i < condicoes.size(); ++i)
      q.SQL().Add((i == 0 ? QStringLiteral("Where ") : QStringLiteral("And ")) + condicoes[i]);
    switch (Ordem) {
    case 0: q.SQL().Add(QStringLiteral("Order By ContaAnal")); break;
    case 1: q.SQL().Add(QStringLiteral("Order By ContaRedu")); break;
    default:
      q.SQL().Add(ContasFilialAtiva ? QStringLiteral("Order By Descricao") : QStringLiteral("Order By Descricao, CodEmpresa"));
    }
    // The parameter exists in the statement only when the branch condition was added, so it is
    // bound under the same test.
    if (ContasFilialAtiva) q.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(CodEmpresa);
    q.Open();
    // The old rows are dropped only after the new query has opened.
    m_todos->fecha();
    m_todos->carrega(q);
  } catch (const EErro&) {
    TMessageUtil::FAlerta(QStringLiteral("Erro ao tentar localizar as Contas Contábeis !"));
    return false;
  }
  if (m_todos->IsEmpty()) {
    const bool credito = NatLancamentos == QLatin1String("C"), debito = NatLancamentos == QLatin1String("D");
    if (ContasFilialAtiva)
      TMessageUtil::FInformacao(credito  ? QStringLiteral("Não localizou nenhuma Conta de Crédito na Empresa atual !")
                                : debito ? QStringLiteral("Não localizou nenhuma Conta de Débito na Empresa atual !")
                                         : QStringLiteral("Não localizou nenhuma Conta foi na Empresa atual !"));
    else
      TMessageUtil::FInformacao(credito  ? QStringLiteral("Não localizou nenhuma Conta de Crédito !")
                                : debito ? QStringLiteral("Não localizou nenhuma Conta de Débito !")
                                         : QStringLiteral("Não localizou nenhuma Conta !"));
    return false;
  }
  PAplicaFiltro();
  return true;
}

// When nothing can be listed the window is never shown: PCancela clears the account members and
// the caller gets Rejected. A null connection means DbOrvalis.
int TFMostraContas::FExecuta(TConexaoBanco* conexao)
{
  m_conexao = conexao;
  if (!carrega()) {
    PCancela();
    return QDialog::Rejected;
  }
  ui->DBGrid1->setFocus();
  return TExecutorModal::FExecuta(this);
}

// Resolves a typed code without user action. The rows found go through the same filter and POk as
// a manual pick, so the result members are filled in the same way, from the first row.
bool TFMostraContas::FBuscaCodigo(const QString& codigo, TConexaoBanco* conexao)
{
  m_conexao = conexao;
  TConsulta q(m_conexao ? m_conexao : TConexoesPrograma::get()->DbOrvalis());
  if (!FBuscaContaCt(q, codigo, ContasFilialAtiva ? CodEmpresa.trimmed() : QString(), 0,
                     TodasContas ? QString() : QStringLiteral("A"), QString(), QString()))
    return false;
  m_todos->fecha();
  m_todos->carrega(q);
  ui->EdPesquisa->clear();
  // Called explicitly because clearing a box that is already empty emits no textChanged, and the
  // grid would keep its earlier rows.
  PAplicaFiltro();
  POk();
  return true;
}

// A reload that fails closes the window as cancelled, so callers must not go on handling the key
// after a false.
bool TFMostraContas::PReordena(int ordem)
{
  Ordem = ordem;
  if (carrega()) return true;
  PCancela();
  return false;
}

void TFMostraContas::PDefineTamanhoPesquisa()
{
  // Lowering the limit cuts text that is already longer, for example to 8 characters when changing
  // to the reduced code.
  ui->EdPesquisa->setMaxLength(ui->RbAnalitica->isChecked() ? 20 : ui->RbReduzida->isChecked() ? 8 : 30);
  // The filter runs even if the text did not change, because another column is now being compared.
  PAplicaFiltro();
}

// Rebuilds m_dados from m_todos on each call and never changes which rows m_todos holds, so
// deleting a character brings rows back without a query.
void TFMostraContas::PAplicaFiltro()
{
  // The computed nature columns, then the rows that pass the box.
  if (m_todos->Active() && m_todos->indiceCampo(kNatLanc) < 0) {
    m_todos->adicionaCampo(kNatLanc);
    m_todos->adicionaCampo(kNatSaldo);
    for (int i = 0; i < m_todos->RecordCount(); ++i) {
      m_todos->setValor(i, kNatLanc, textoNatureza(m_todos->valor(i, QStringLiteral("NATLANCAMENTOS")).toString()));
      m_todos->setValor(i, kNatSaldo, textoNatureza(m_todos->valor(i, QStringLiteral("NATSALDO")).toString()));
    }
  }
  m_dados->fecha();
  // The fields are copied after the nature columns were added above; otherwise m_dados would lack
  // the two columns the grid shows.
  for (const auto& c : m_todos->campos()) m_dados->adicionaCampo(c.nome, c.tipo, c.tamanho);
  const QString texto = ui->EdPesquisa->text().trimmed();
  bool numero = false;
  // Reduced codes are compared as numbers and in full: "0012" finds 12 but "1" does not. Text that
  // is no number, such as ".", hides every row, while the other two columns match by prefix,
  // ignoring case.
  const double reduzida = texto.toDouble(&numero);
  for (int i = 0; i < m_todos->RecordCount(); ++i) {
    if (!texto.isEmpty()) {
      bool passa;
      if (ui->RbReduzida->isChecked())
        passa = numero && !m_todos->valor(i, QStringLiteral("CONTAREDU")).isNull() &&
                m_todos->valor(i, QStringLiteral("CONTAREDU")).toDouble() == reduzida;
      else
        passa = m_todos->valor(i, ui->RbAnalitica->isChecked() ? QStringLiteral("CONTAANAL") : QStringLiteral("DESCRICAO"))
                  .toString()
                  .startsWith(texto, Qt::CaseInsensitive);
      if (!passa) continue;
    }
    QVariantMap linha;
    for (int c = 0; c < m_todos->campos().size(); ++c) linha.insert(m_todos->campos()[c].nome, m_todos->valor(i, c));
    m_dados->adiciona(linha);
  }
  ui->DBGrid1->setRegistroAtual(0);
}

// A step past either end is ignored, so the selection neither wraps nor leaves the list.
void TFMostraContas::PMoveLinha(int passo)
{
  const int linha = ui->DBGrid1->registroAtual() + passo;
  if (linha >= 0 && linha < m_dados->RecordCount()) ui->DBGrid1->setRegistroAtual(linha);
}

// The grid's row number refers to the filtered rows, so values come from m_dados and not m_todos.
// With no valid row, as after a filter that matches nothing, the window stays open. NatSaldo and
// NatLancamentos are filters on the way in and the picked account's natures on the way out, so a
// later carrega on the same object would filter by the new values.
void TFMostraContas::POk()
{
  const int linha = ui->DBGrid1->registroAtual();
  if (linha < 0 || linha >= m_dados->RecordCount()) return;
  ContaAnal = m_dados->valor(linha, QStringLiteral("CONTAANAL")).toString();
  Descricao = m_dados->valor(linha, QStringLiteral("DESCRICAO")).toString();
  ContaRedu = m_dados->valor(linha, QStringLiteral("CONTAREDU")).toInt();
  AnalSint = m_dados->valor(linha, QStringLiteral("ANALSINT")).toString();
  NatSaldo = m_dados->valor(linha, QStringLiteral("NATSALDO")).toString();
  NatLancamentos = m_dados->valor(linha, QStringLiteral("NATLANCAMENTOS")).toString();
  accept();
}

void TFMostraContas::PCancela()
{
  ContaAnal.clear();
  Descricao.clear();
  ContaRedu = 0;
  // Calls the base class by name, because this class's reject() leads back here and would recurse
  // without end.
  QDialog::reject();
}

// Esc and the window's close box end as Cancelar.
void TFMostraContas::reject() { PCancela(); }

// QDialog ends both accept and reject through done, so the wheel helper is removed on either path.
// Clearing the pointer makes a second call harmless.
void TFMostraContas::done(int resultado)
{
  delete m_rodaMouse;
  m_rodaMouse = nullptr;
  QDialog::done(resultado);
}

// Installed on all child widgets, so the tests on `alvo` decide what a key means where. Returning
// true swallows the key; falling through lets the control handle it. The order letters come before
// the digits-only test, so in a reduced-code search "D" still reorders the list and is then kept
// out of the box.
bool TFMostraContas::eventFilter(QObject* alvo, QEvent* evento)
{
  if (evento->type() != QEvent::KeyPress) return QDialog::eventFilter(alvo, evento);
  auto* tecla = static_cast<QKeyEvent*>(evento);
  const int codigo = tecla->key();
  if (alvo == ui->DBGrid1 && (codigo == Qt::Key_Return || codigo == Qt::Key_Enter)) {
    POk();
    return true;
  }
  // The arrows move the grid's selection while the focus stays in the box, so the user can go on
  // typing.
  if (alvo == ui->EdPesquisa && (codigo == Qt::Key_Up || codigo == Qt::Key_Down)) {
    PMoveLinha(codigo == Qt::Key_Up ? -1 : 1);
    return true;
  }
  // Ctrl and Alt combinations are left alone, so Ctrl+A still selects the text in the box. Shift
  // is not excluded, so a capital letter reorders too.
  if (!(tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    const int ordem = codigo == Qt::Key_A ? 0 : codigo == Qt::Key_R ? 1 : codigo == Qt::Key_D ? 2 : -1;
    if (ordem >= 0) {
      // The filter box still takes the letter; elsewhere it only reorders.
      if (!PReordena(ordem) || alvo != ui->EdPesquisa) return true;
    }
  }
  if (alvo == ui->EdPesquisa && ui->RbReduzida->isChecked()) {
    const QString t = tecla->text();
    // Only printable characters other than digits and "." are stopped. Keys with no text or with
    // control characters, such as Delete or Tab, pass through.
    if (!t.isEmpty() && t != QLatin1String("\b") && !t.at(0).isDigit() && t != QLatin1String(".") &&
        t.at(0).isPrint())
      return true;
  }
  return QDialog::eventFilter(alvo, evento);
}

// The one-call form used when an entry lacks an account. TodasContas = false limits the list to
// rows with AnalSint 'A'. `contaRedu` is written only after a pick, so a cancelled search keeps
// the caller's value.
bool FPesquisaContaContabil(const QString& codEmpresa, const QString& natureza, int& contaRedu)
{
  TFMostraContas janela(QApplication::activeWindow());
  janela.CodEmpresa = codEmpresa;
  janela.NatLancamentos = natureza;
  janela.TodasContas = false;
  if (janela.FExecuta() != QDialog::Accepted || janela.ContaAnal.isEmpty()) return false;
  contaRedu = janela.ContaRedu;
  return true;
}

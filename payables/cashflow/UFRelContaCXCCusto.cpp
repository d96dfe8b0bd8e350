/*
 * Collects the filters of a cash account report by cost centre, checks them, and drives its
 * generation and printing. Codes and lists are tied both ways, so either can be used to fill a
 * filter. Printing validates what was typed, fills the blanks with the widest range, asks for the
 * output, gathers the rows into a work table and prints from it, then clears the form. The
 * progress bar is more than display: its value is the sign that a run is under way, and closing,
 * clearing and printing all consult it. A second flag keeps field checks from starting inside one
 * another.
 */
#include "payables/cashflow/UFRelContaCXCCusto.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UDadosMemoria.h"
#include "core/datas/UDatas.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "payables/cashflow/UImpressaoContasCentroCusto.h"
#include "registers/master/UFrmCadastro.h"
#include "reporting/textprint/UConfiguraImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UTelaImp.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <iterator>

namespace {
const QString rcc_branca = QStringLiteral("  /  /    ");

// A masked date with nothing typed still holds its slashes, so they are removed before testing for
// blank: "  /  /    " counts as empty.
bool rcc_vazia(const QString& data) { return QString(data).remove(QLatin1Char('/')).trimmed().isEmpty(); }
// Gives an invalid date for partial or impossible text such as "31/02/2024", which is how the
// checks below detect it.
QDate rcc_data(const QString& t) { return QDate::fromString(t, QStringLiteral("dd/MM/yyyy")); }
} // namespace

TFRelContaCXCCusto::TFRelContaCXCCusto(QWidget* pai)
  : TFrmBasico(pai), FConexao(TConexoesPrograma::get()->DbOrvalis()), PFRelContaCXCCusto(std::make_unique<TPrintFast>())
{
  setObjectName(QStringLiteral("FRelContaCXCCusto"));
  setWindowTitle(QStringLiteral("Relatório de Saldo de Contas Por Centro de Custo"));
  PFRelContaCXCCusto->QtLines = 60;
  PFRelContaCXCCusto->PageWidth = 80;

  const auto edita = [this](const QString& nome, int tamanho) {
    auto* e = new QLineEdit(this);
    e->setObjectName(nome);
    e->setMaxLength(tamanho);
    return e;
  };
  const auto lista = [this](const QString& nome) {
    auto* c = new TComboLookup(this);
    c->setObjectName(nome);
    return c;
  };
  CodEmpresaIni = edita(QStringLiteral("CodEmpresaIni"), 2);
  CodEmpresaFim = edita(QStringLiteral("CodEmpresaFim"), 2);
  MostraEmpresaIni = lista(QStringLiteral("MostraEmpresaIni"));
  MostraEmpresaFim = lista(QStringLiteral("MostraEmpresaFim"));
  CodCC1 = edita(QStringLiteral("CodCC1"), 7);
  CodCC2 = edita(QStringLiteral("CodCC2"), 7);
  MostraCC1 = lista(QStringLiteral("MostraCC1"));
  MostraCC2 = lista(QStringLiteral("MostraCC2"));
  ContaCxa1 = edita(QStringLiteral("ContaCxa1"), 9);
  ContaCxa2 = edita(QStringLiteral("ContaCxa2"), 9);
  for (QLineEdit* e : {ContaCxa1, ContaCxa2}) {
    // The n positions accept letters as well as digits and may stay blank, and > turns them to
    // upper case. This is what lets the X wildcard be typed in an account.
    e->setInputMask(QStringLiteral(">nn.nn.nnn;_"));
    e->setToolTip(QStringLiteral("Informe \"X\" para coringas (Exemplo: XX.01.XXX)"));
  }
  MostraContaCxa1 = lista(QStringLiteral("MostraContaCxa1"));
  MostraContaCxa2 = lista(QStringLiteral("MostraContaCxa2"));
  Dataini = pgEditData(this, "Dataini");
  DataFim = pgEditData(this, "DataFim");
  // setText sends the cursor to the end, so its position is saved and restored to allow editing in
  // the middle of the code. It does not emit textEdited, so the handler does not call itself.
  for (QLineEdit* e : {CodCC1, CodCC2}) connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
      const int p = e->cursorPosition();
      e->setText(t.toUpper());
      e->setCursorPosition(p);
    });

  auto* principal = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  g->addWidget(new QLabel(QStringLiteral("Filial"), this), 0, 0);
  g->addWidget(CodEmpresaIni, 0, 1);
  g->addWidget(MostraEmpresaIni, 0, 2);
  g->addWidget(new QLabel(QStringLiteral("a"), this), 0, 3);
  g->addWidget(CodEmpresaFim, 0, 4);
  g->addWidget(MostraEmpresaFim, 0, 5);
  principal->addLayout(g);
  const auto faixa = [this, principal](const QString& titulo, QLineEdit* e1, TComboLookup* l1, QLineEdit* e2,
                                       TComboLookup* l2) {
    auto* caixa = new QGroupBox(titulo, this);
    auto* l = new QGridLayout(caixa);
    l->addWidget(new QLabel(QStringLiteral("De"), caixa), 0, 0);
    l->addWidget(e1, 0, 1);
    l->addWidget(l1, 0, 2);
    l->addWidget(new QLabel(QStringLiteral("A"), caixa), 1, 0);
    l->addWidget(e2, 1, 1);
    l->addWidget(l2, 1, 2);
    principal->addWidget(caixa);
  };
  faixa(QStringLiteral("Centro de Custo"), CodCC1, MostraCC1, CodCC2, MostraCC2);
  faixa(QStringLiteral("Conta Caixa"), ContaCxa1, MostraContaCxa1, ContaCxa2, MostraContaCxa2);
  {
    auto* caixa = new QGroupBox(QStringLiteral("Tipo de Relatório:"), this);
    auto* l = new QVBoxLayout(caixa);
    TipoRel = new QButtonGroup(this);
    TipoRel->setObjectName(QStringLiteral("TipoRel"));
    const QStringList itens = {QStringLiteral("Regime de Caixa (Data Pagamento)"),
                               QStringLiteral("Regime de Competência (Data Emissão)")};
    // The index becomes the button id, and the checked id is passed on as the report type: 0 for
    // payment date, 1 for issue date. Reordering the texts would change what each choice means.
    for (int i = 0; i < itens.size(); ++i) {
      auto* r = new QRadioButton(itens[i], caixa);
      r->setObjectName(QStringLiteral("TipoRel%1").arg(i));
      TipoRel->addButton(r, i);
      l->addWidget(r);
    }
    TipoRel->button(0)->setChecked(true);
    chkCentroCustoRateado = new QCheckBox(QStringLiteral("Apenas Centros de Custo Rateados"), caixa);
    chkCentroCustoRateado->setObjectName(QStringLiteral("chkCentroCustoRateado"));
    l->addWidget(chkCentroCustoRateado);
    principal->addWidget(caixa);
  }
  auto* datas = new QHBoxLayout;
  datas->addWidget(new QLabel(QStringLiteral("Data"), this));
  datas->addWidget(Dataini);
  datas->addWidget(new QLabel(QStringLiteral("a"), this));
  datas->addWidget(DataFim);
  principal->addLayout(datas);
  Barra = new QProgressBar(this);
  Barra->setObjectName(QStringLiteral("Barra"));
  Barra->setVisible(false);
  principal->addWidget(Barra);
  auto* botoes = new QHBoxLayout;
  const auto botao = [this, botoes](const QString& nome, const QString& texto) {
    auto* b = new QPushButton(texto, this);
    b->setObjectName(nome);
    botoes->addWidget(b);
    return b;
  };
  BtImprimir = botao(QStringLiteral("BtImprimir"), QStringLiteral("&Imprimir"));
  BtLimpar = botao(QStringLiteral("BtLimpar"), QStringLiteral("&Limpar"));
  BtSair = botao(QStringLiteral("BtSair"), QStringLiteral("&Sair"));
  principal->addLayout(botoes);

  {
    TConsulta q(FConexao);
    q.setSQL("select CODEMPRESA, NOMEEMPRESA from filiais order by codempresa");
    q.Open();
    for (; !q.Eof(); q.Next())
      for (TComboLookup* c : {MostraEmpresaIni, MostraEmpresaFim})
        c->adicionaItem(q.Fields(1).AsString().trimmed(), q.Fields(0).AsString().trimmed());
  }
  {
    TConsulta q(FConexao);
    q.setSQL("Select ContaCx, Descricao From PContas Order By Descricao");
    q.Open();
    for (; !q.Eof(); q.Next())
      for (TComboLookup* c : {MostraContaCxa1, MostraContaCxa2})
        c->adicionaItem(q.Fields(1).AsString().trimmed(), q.Fields(0).AsString().trimmed());
  }
  // By description when the window opens; by code after every run.
  carregaCentros(QStringLiteral("CENTROCUSTO.DESCRICAO"));

  // Ties a code field and its list in both directions. Typing moves the list to the matching
  // entry, and choosing an entry writes its code. There is no endless loop, since activated is
  // emitted for a user's choice and not when setKeyValue moves the list.
  const auto liga = [this](QLineEdit* e, TComboLookup* c, bool conta) {
    connect(e, &QLineEdit::textChanged, this,
            [e, c, conta](const QString& t) { c->setKeyValue(conta ? textoConta(e) : t.trimmed()); });
    connect(c, QOverload<int>::of(&QComboBox::activated), this, [e, c, conta](int i) {
      const QString v = c->itemData(i).toString();
      // The lists hold accounts without dots, so a seven-character key is put into the mask's
      // shape: "0102003" becomes "01.02.003".
      e->setText(conta && v.size() == 7 ? v.left(2) + '.' + v.mid(2, 2) + '.' + v.mid(4) : v);
    });
  };
  // Choosing an item closes the list; unless it was closed with Enter or Esc
  // the focus goes on to the next control.
  for (TComboLookup* c : {MostraEmpresaIni, MostraEmpresaFim, MostraCC1, MostraCC2, MostraContaCxa1, MostraContaCxa2})
    connect(c, QOverload<int>::of(&QComboBox::activated), this, [this, c](int) {
      if (!FUltimaTeclaEnter() && !FUltimaTeclaEsc() && focusWidget() == c) focusNextChild();
    });
  liga(CodEmpresaIni, MostraEmpresaIni, false);
  liga(CodEmpresaFim, MostraEmpresaFim, false);
  liga(CodCC1, MostraCC1, false);
  liga(CodCC2, MostraCC2, false);
  liga(ContaCxa1, MostraContaCxa1, true);
  liga(ContaCxa2, MostraContaCxa2, true);
  // editingFinished is emitted on losing the focus as well as on Enter, and the check is wanted
  // for Enter alone. The flag matters because a failing check opens a message and moves the focus,
  // which can emit the signal again while the first check is still running.
  const auto saida = [this](QLineEdit* e, bool (TFRelContaCXCCusto::*checa)()) {
    connect(e, &QLineEdit::editingFinished, this, [this, checa] {
      if (!FUltimaTeclaEnter() || FChecandoCampo) return;
      const QScopedValueRollback<bool> checando(FChecandoCampo, true);
      (this->*checa)();
    });
  };
  saida(CodEmpresaIni, &TFRelContaCXCCusto::FValidaFilialInicial);
  saida(CodEmpresaFim, &TFRelContaCXCCusto::FValidaFilialFinal);
  saida(CodCC1, &TFRelContaCXCCusto::FValidaCentroCusto1);
  saida(CodCC2, &TFRelContaCXCCusto::FValidaCentroCusto2);
  saida(ContaCxa1, &TFRelContaCXCCusto::FValidaContaCxa1);
  saida(ContaCxa2, &TFRelContaCXCCusto::FValidaContaCxa2);
  // The masked dates are checked by the Enter key itself (FTeclaEnter): a
  // date typed in part is no finished edit for its mask.
  // Each list follows its code in the Enter order.
  {
    QWidget* const ordem[] = {CodEmpresaIni, MostraEmpresaIni, CodEmpresaFim, MostraEmpresaFim, CodCC1,
                              MostraCC1,     CodCC2,           MostraCC2,     ContaCxa1,        MostraContaCxa1,
                              ContaCxa2,     MostraContaCxa2,  Dataini};
    for (size_t i = 1; i < std::size(ordem); ++i) setTabOrder(ordem[i - 1], ordem[i]);
  }
  connect(BtImprimir, &QPushButton::clicked, this, &TFRelContaCXCCusto::BtImprimirClick);
  connect(BtLimpar, &QPushButton::clicked, this, &TFRelContaCXCCusto::BtLimparClick);
  connect(BtSair, &QPushButton::clicked, this, [this] {
    if (!emExecucao()) close();
  });
}

TFRelContaCXCCusto::~TFRelContaCXCCusto() = default;

// The bare account, without mask dots or blanks, as the database and the lists hold it:
// "01.02.003" gives "0102003". Wildcards stay, so "XX.01.XXX" gives "XX01XXX".
QString TFRelContaCXCCusto::textoConta(const QLineEdit* e)
{
  return e->text().remove(QLatin1Char('.')).remove(QLatin1Char('_')).trimmed().toUpper();
}

// A run counts as active while the bar stands strictly between zero and its maximum, for example 3
// of 10. Whoever moves the bar must put it back to 0 at the end, or the window would go on
// refusing to close, clear and print.
bool TFRelContaCXCCusto::emExecucao() const { return Barra->value() > 0 && Barra->value() < Barra->maximum(); }

// The trimmed first column of the query, in query order. Callers that take the first and last
// entries as range limits must therefore pass an ORDER BY.
QStringList TFRelContaCXCCusto::codigos(const QString& sql) const
{
  TConsulta q(FConexao);
  q.setSQL(sql);
  q.Open();
  QStringList r;
  for (; !q.Eof(); q.Next()) r << q.Fields(0).AsString().trimmed();
  return r;
}

void TFRelContaCXCCusto::PReabreCentroCusto() { carregaCentros(QStringLiteral("CENTROCUSTO")); }

// Refills both cost centre lists. The order is joined into the SQL as text because a column name
// cannot be a bound parameter, so it has to be a column name fixed in the code.
void TFRelContaCXCCusto::carregaCentros(const QString& ordem)
{
  for (TComboLookup* c : {MostraCC1, MostraCC2}) {
    // The code field is the source for the selection: clearing the list loses its current entry,
    // and setKeyValue brings it back once the items are loaded.
    const QString chave = c == MostraCC1 ? CodCC1->text().trimmed() : CodCC2->text().trimmed();
    c->clear();
    TConsulta q(FConexao);
    q.setSQL(QStringLiteral(" SELECT CENTROCUSTO, DESCRICAO FROM CENTROCUSTO ORDER BY ") + ordem + QLatin1Char(' '));
    q.Open();
    for (; !q.Eof(); q.Next()) c->adicionaItem(q.Fields(1).AsString().trimmed(), q.Fields(0).AsString().trimmed());
    c->setKeyValue(chave);
  }
}

// A blank code passes here, since BtImprimirClick later replaces it with the first branch. The
// field is also skipped when it is hidden in a visible window.
bool TFRelContaCXCCusto::FValidaFilialInicial()
{
  if (!CodEmpresaIni->isVisible() && isVisible()) return true;
  if (CodEmpresaIni->text().trimmed().isEmpty()) return true;
  CodEmpresaIni->setText(FZeroEsquerda(CodEmpresaIni->text().trimmed(), 2));
  if (!codigos("select CODEMPRESA from filiais").contains(CodEmpresaIni->text())) {
    TMessageUtil::FAlerta(QStringLiteral("Empresa não cadastrada."));
    CodEmpresaIni->clear();
    TMessageUtil::PFoco(CodEmpresaIni);
    return false;
  }
  const QString fim = CodEmpresaFim->text().trimmed();
  if (!fim.isEmpty() && fim < CodEmpresaIni->text()) {
    TMessageUtil::FAlerta(QStringLiteral("A segunda empresa ou filial não pode ser inferior a primeira."));
    // A reversed range found from this side clears both ends, whereas the check of the final
    // branch clears its own field and keeps the first.
    CodEmpresaIni->clear();
    CodEmpresaFim->clear();
    TMessageUtil::PFoco(CodEmpresaIni);
    return false;
  }
  // With the focus on the print button the checks run one after another as a batch, and moving the
  // focus at each step would pull it away from the button.
  if (!BtImprimir->hasFocus()) TMessageUtil::PFoco(CodEmpresaFim);
  return true;
}

bool TFRelContaCXCCusto::FValidaFilialFinal()
{
  if (!CodEmpresaFim->isVisible() && isVisible()) return true;
  if (CodEmpresaFim->text().trimmed().isEmpty()) return true;
  CodEmpresaFim->setText(FZeroEsquerda(CodEmpresaFim->text().trimmed(), 2));
  if (!codigos("select CODEMPRESA from filiais").contains(CodEmpresaFim->text())) {
    TMessageUtil::FAlerta(QStringLiteral("Empresa não cadastrada."));
    CodEmpresaFim->clear();
    TMessageUtil::PFoco(CodEmpresaFim);
    return false;
  }
  const QString ini = CodEmpresaIni->text().trimmed();
  // Codes are compared as text, which follows number order only at equal width: "09" comes before
  // "10", but "9" would come after it.
  if (!ini.isEmpty() && CodEmpresaFim->text() < ini) {
    TMessageUtil::FAlerta(QStringLiteral("A segunda empresa ou filial não pode ser inferior a primeira."));
    CodEmpresaFim->clear();
    TMessageUtil::PFoco(CodEmpresaFim);
    return false;
  }
  if (!BtImprimir->hasFocus()) TMessageUtil::PFoco(CodCC1);
  return true;
}

// Shared by both ends of the range. It completes the code, confirms that it exists, aligns the
// list and then compares the two ends.
bool TFRelContaCXCCusto::validaCentro(QLineEdit* e, TComboLookup* lista)
{
  if (e->text().trimmed().isEmpty()) return true;
  e->setText(FZeroEsquerda(e->text().trimmed(), 7));
  TConsulta q(FConexao);
  q.setSQL("SELECT CENTROCUSTO FROM CENTROCUSTO WHERE CENTROCUSTO = :CC");
  q.ParamByName("CC").setAsString(e->text());
  q.Open();
  if (q.Eof()) {
    TMessageUtil::FAlerta(QStringLiteral("Centro de custo não cadastrado."));
    e->clear();
    TMessageUtil::PFoco(e);
    return false;
  }
  lista->setKeyValue(e->text());
  // Both ends are read again after the completion above, and the order is tested only when both
  // are filled. Equal codes pass, giving a range of one cost centre. On a reversed range just the
  // field under check is cleared.
  const QString c1 = CodCC1->text().trimmed(), c2 = CodCC2->text().trimmed();
  if (!c1.isEmpty() && !c2.isEmpty() && c1 > c2) {
    TMessageUtil::FAlerta(QStringLiteral("O segundo centro de custo não pode ser inferior ao primeiro."));
    e->clear();
    TMessageUtil::PFoco(e);
    return false;
  }
  return true;
}

bool TFRelContaCXCCusto::FValidaCentroCusto1() { return validaCentro(CodCC1, MostraCC1); }
bool TFRelContaCXCCusto::FValidaCentroCusto2() { return validaCentro(CodCC2, MostraCC2); }

// An account containing X is a pattern and not a code, so it passes without a lookup. An unknown
// account keeps its text, so that the user can correct it in place.
bool TFRelContaCXCCusto::validaConta(QLineEdit* e)
{
  const QString c = textoConta(e);
  if (c.isEmpty() || c.contains(QLatin1Char('X'))) return true;
  TConsulta q(FConexao);
  q.setSQL("SELECT CONTACX FROM PCONTAS WHERE CONTACX = :CONTA");
  q.ParamByName("CONTA").setAsString(c);
  q.Open();
  if (q.Eof()) {
    TMessageUtil::FAlerta(QStringLiteral("Conta não cadastrada."));
    TMessageUtil::PFoco(e);
    return false;
  }
  return true;
}

bool TFRelContaCXCCusto::FValidaContaCxa1() { return validaConta(ContaCxa1); }
bool TFRelContaCXCCusto::FValidaContaCxa2() { return validaConta(ContaCxa2); }

// Settles both dates, not just the first, because the comparison at the end needs two valid ones.
// A blank initial date takes DataMovAtual, and a blank final date is pushed far ahead so that it
// sets no practical limit.
bool TFRelContaCXCCusto::FValidaDataInicial()
{
  if (!rcc_vazia(Dataini->text())) Dataini->setText(FCompletaData(Dataini->text()));
  // Blank is tested again after the completion, so a field that is still empty at this point gets
  // the default before the validity test.
  if (rcc_vazia(Dataini->text())) Dataini->setText(DataMovAtual);
  if (!rcc_data(Dataini->text()).isValid()) {
    TMessageUtil::FAlerta(QStringLiteral("Data inicial inválida."));
    Dataini->clear();
    TMessageUtil::PFoco(Dataini);
    return false;
  }
  if (!rcc_vazia(DataFim->text())) DataFim->setText(FCompletaData(DataFim->text()));
  if (rcc_vazia(DataFim->text())) DataFim->setText(QStringLiteral("01/01/2999"));
  if (!rcc_data(DataFim->text()).isValid()) {
    TMessageUtil::FAlerta(QStringLiteral("Data final inválida."));
    DataFim->clear();
    TMessageUtil::PFoco(DataFim);
    return false;
  }
  // Only a final date before the initial one is refused; the same day at both ends is a valid
  // range.
  if (rcc_data(DataFim->text()) < rcc_data(Dataini->text())) {
    TMessageUtil::PMostra(TTipoMensagem::Alerta, QStringLiteral("Alerta"),
                          QStringLiteral("Data inicial deve ser menor que data final."));
    DataFim->clear();
    TMessageUtil::PFoco(Dataini);
    return false;
  }
  return true;
}

// The same checks seen from the final date, with one difference: a blank initial date becomes
// 01/01/1950 here and not DataMovAtual, so the range is open at the start.
bool TFRelContaCXCCusto::FValidaDataFinal()
{
  if (!rcc_vazia(DataFim->text())) DataFim->setText(FCompletaData(DataFim->text()));
  if (rcc_vazia(DataFim->text())) DataFim->setText(QStringLiteral("31/12/2999"));
  if (!rcc_data(DataFim->text()).isValid()) {
    TMessageUtil::FAlerta(QStringLiteral("Data final inválida."));
    DataFim->clear();
    TMessageUtil::PFoco(DataFim);
    return false;
  }
  if (!rcc_vazia(Dataini->text())) Dataini->setText(FCompletaData(Dataini->text()));
  if (rcc_vazia(Dataini->text())) Dataini->setText(QStringLiteral("01/01/1950"));
  if (!rcc_data(Dataini->text()).isValid()) {
    TMessageUtil::FAlerta(QStringLiteral("Data inicial inválida."));
    Dataini->clear();
    TMessageUtil::PFoco(Dataini);
    return false;
  }
  if (rcc_data(DataFim->text()) < rcc_data(Dataini->text())) {
    TMessageUtil::FAlerta(QStringLiteral("Data final deve ser maior que data inicial."));
    DataFim->clear();
    TMessageUtil::PFoco(DataFim);
    return false;
  }
  return true;
}

// Besides locking the form, this sets the state that BtLimparClick and FTeclaEsc read from
// CodEmpresaIni to know whether the window can be used.
void TFRelContaCXCCusto::habilita(bool sim)
{
  for (QWidget* w : std::initializer_list<QWidget*>{CodEmpresaIni, CodEmpresaFim, MostraEmpresaIni, MostraEmpresaFim,
                                                    CodCC1, CodCC2, MostraCC1, MostraCC2, ContaCxa1, ContaCxa2,
                                                    MostraContaCxa1, MostraContaCxa2, Dataini, DataFim, BtImprimir,
                                                    BtLimpar, BtSair})
    w->setEnabled(sim);
  // The button group is not a widget and cannot be disabled as a whole, so its radio buttons are
  // handled one by one.
  for (QAbstractButton* b : TipoRel->buttons()) b->setEnabled(sim);
}

// The steps depend on their order: validate what was typed, fill the blanks, validate the dates,
// ask for the output, then generate. Any refusal leaves the window as it is, with the focus where
// the failing check put it.
void TFRelContaCXCCusto::BtImprimirClick()
{
  PReabreCentroCusto();
  if (emExecucao()) return;
  // Ordered by code because the first and last entries serve below as the default ends of the
  // range.
  const QStringList centros = codigos(" SELECT CENTROCUSTO FROM CENTROCUSTO ORDER BY CENTROCUSTO ");
  if (centros.isEmpty()) {
    TMessageUtil::PMostra(TTipoMensagem::Informacao, QStringLiteral("Informação"),
                          QStringLiteral("Não existe nenhum centro de custo cadastrado, impossível gerar o relatório."));
    return;
  }
  // Evaluation stops at the first failing check, so the user gets one message at a time.
  if (!FValidaFilialInicial() || !FValidaFilialFinal() || !FValidaCentroCusto1() || !FValidaCentroCusto2() ||
      !FValidaContaCxa1() || !FValidaContaCxa2())
    return;
  const QStringList filiais = codigos("select CODEMPRESA from filiais order by codempresa");
  if (CodEmpresaIni->text().trimmed().isEmpty() && !filiais.isEmpty()) CodEmpresaIni->setText(filiais.first());
  if (CodEmpresaFim->text().trimmed().isEmpty() && !filiais.isEmpty()) CodEmpresaFim->setText(filiais.last());
  if (CodCC1->text().trimmed().isEmpty()) CodCC1->setText(centros.first());
  if (CodCC2->text().trimmed().isEmpty()) CodCC2->setText(centros.last());
  // Filled before the date checks on purpose of their defaults: a blank initial date therefore
  // means everything since 01/01/1950 here, while pressing Enter on the blank field gives
  // DataMovAtual.
  if (rcc_vazia(Dataini->text())) Dataini->setText(QStringLiteral("01/01/1950"));
  if (rcc_vazia(DataFim->text())) DataFim->setText(QStringLiteral("01/01/2999"));
  if (!FValidaDataInicial() || !FValidaDataFinal()) return;
  TTelaImp* tela = TTelaImp::instancia();
  tela->setChave(QString::fromLatin1(kChaveAcesso));
  tela->ShowModal();
  // OpcaoImpressao is a global read after the modal dialog returns. "C" abandons the print and
  // keeps the filters on screen, and "V" asks for a preview.
  if (OpcaoImpressao == u"C") {
    show();
    return;
  }
  const bool previa = OpcaoImpressao == u"V";
  if (previa) habilita(false);
  PFRelContaCXCCusto->SetPreview(previa);
  PGeraRelatorio();
  // Must come before BtLimparClick, which gives the focus to the first field only if that field is
  // enabled.
  habilita(true);
  BtLimparClick();
}

// Gathers the rows for the filters into temp and prints them from there. An EErro raised on the
// way is shown to the user and does not leave this method, so the caller goes on to unlock and
// clear the form in that case too.
void TFRelContaCXCCusto::PGeraRelatorio()
{
  try {
    TFiltroContaCCusto f;
    f.CodEmpresaIni = CodEmpresaIni->text().trimmed();
    f.CodEmpresaFim = CodEmpresaFim->text().trimmed();
    // Both dates have passed the date checks in BtImprimirClick, so neither conversion yields an
    // invalid date.
    f.DataIni = rcc_data(Dataini->text());
    f.DataFim = rcc_data(DataFim->text());
    f.CodCC1 = CodCC1->text().trimmed();
    f.CodCC2 = CodCC2->text().trimmed();
    f.ContaCxa1 = textoConta(ContaCxa1);
    f.ContaCxa2 = textoConta(ContaCxa2);
    f.TipoRel = TipoRel->checkedId();
    f.ApenasRateados = chkCentroCustoRateado->isChecked();
    TDadosMemoria temp;
    TSaldoContasCentroCusto g(FConexao);
    g.PIniciaBarra = [this](int m) {
      // The maximum is kept at 1 or more, because a Qt progress bar whose minimum and maximum are
      // both 0 turns into a busy indicator with no measurable progress.
      Barra->setMaximum(std::max(1, m));
      Barra->setValue(0);
      Barra->setVisible(true);
    };
    g.PAvancaBarra = [this] {
      Barra->setValue(Barra->value() + 1);
      // Lets the window repaint during the run, but also delivers clicks and keys. That is why the
      // close, clear and print handlers ask emExecucao first.
      QCoreApplication::processEvents();
    };
    g.PGeraRelatorio(f, temp);
    if (temp.IsEmpty()) {
      TMessageUtil::FAlerta(QStringLiteral("Não há dados para gerar o relatório."));
    } else {
      TCabecalhoContaCCusto c;
      // The heading takes the texts as the window shows them, dots and descriptions included,
      // unlike the filter above, which takes bare codes.
      c.DataIni = Dataini->text();
      c.DataFim = DataFim->text();
      c.NomeEmpresaIni = MostraEmpresaIni->currentText();
      c.NomeEmpresaFim = MostraEmpresaFim->currentText();
      c.CodCC1 = CodCC1->text();
      c.DescCC1 = MostraCC1->currentText();
      c.CodCC2 = CodCC2->text();
      c.DescCC2 = MostraCC2->currentText();
      c.ContaCxa1 = ContaCxa1->text();
      c.ContaCxa2 = ContaCxa2->text();
      c.NomeEmpresaLogada = NomeFilialAtual;
      FConfiguraImpressao(PFRelContaCXCCusto.get(), QString::fromLatin1(kChaveAcesso));
      TImpressaoContasCentroCusto::PCabecalho(PFRelContaCXCCusto.get(), c);
      // If the document does not start, nothing is printed and EndDoc is not called; the cleanup
      // below still runs.
      if (PFRelContaCXCCusto->BeginDoc()) {
        TImpressaoContasCentroCusto imp;
        // Printing reuses the same two callbacks, so the bar starts again from 0 for its own count
        // of steps.
        imp.PIniciaBarra = g.PIniciaBarra;
        imp.PAvancaBarra = g.PAvancaBarra;
        imp.PImprime(PFRelContaCXCCusto.get(), temp);
        PFRelContaCXCCusto->EndDoc();
      }
    }
  } catch (const EErro& e) {
    TMessageUtil::PMostra(TTipoMensagem::Alerta, QStringLiteral("Erro"),
                          QStringLiteral("Ocorreu o seguinte erro ao gerar o relatório: \n\r") + e.mensagem());
  }
  // Reached after a printed report, an empty result or a reported error alike. Setting the value
  // to 0 is what ends the running state for emExecucao.
  Barra->setVisible(false);
  Barra->setValue(0);
  PReabreCentroCusto();
}

// Clears the filters but keeps the chosen report type. Emptying a code also resets its list,
// through the textChanged link made in the constructor.
void TFRelContaCXCCusto::BtLimparClick()
{
  if (emExecucao()) return;
  for (QLineEdit* e : {CodEmpresaIni, CodEmpresaFim, CodCC1, CodCC2, ContaCxa1, ContaCxa2, Dataini, DataFim}) e->clear();
  chkCentroCustoRateado->setChecked(false);
  Barra->setVisible(false);
  Barra->setValue(0);
  if (CodEmpresaIni->isEnabled()) TMessageUtil::PFoco(CodEmpresaIni);
}

// During a preview run the fields are disabled, so Esc does nothing. At other times closeEvent
// still has the last word.
bool TFRelContaCXCCusto::FTeclaEsc()
{
  if (CodEmpresaIni->isEnabled()) close();
  return true;
}

// Every way of closing the window passes here, the title bar button included, so a run in progress
// cannot lose the widgets and the work table it is using.
void TFRelContaCXCCusto::closeEvent(QCloseEvent* evento)
{
  if (emExecucao()) {
    evento->ignore();
    return;
  }
  TFrmBasico::closeEvent(evento);
}

// Finds the code field that belongs to a list. It gives a null pointer for any other widget, which
// FTeclaEnter uses to tell whether the focus is on a list at all.
QLineEdit* TFRelContaCXCCusto::codigoDaLista(const QWidget* lista) const
{
  const std::pair<const QWidget*, QLineEdit*> pares[] = {
    {MostraEmpresaIni, CodEmpresaIni}, {MostraEmpresaFim, CodEmpresaFim}, {MostraCC1, CodCC1},
    {MostraCC2, CodCC2},               {MostraContaCxa1, ContaCxa1},      {MostraContaCxa2, ContaCxa2}};
  for (const auto& [l, e] : pares)
    if (l == lista) return e;
  return nullptr;
}

bool TFRelContaCXCCusto::algumaListaAberta() const
{
  for (const TComboLookup* c : {MostraEmpresaIni, MostraEmpresaFim, MostraCC1, MostraCC2, MostraContaCxa1, MostraContaCxa2})
    if (c->ListVisible()) return true;
  return false;
}

// Checks a date being left, lets the base class handle the key, and then opens the list that
// received the focus if its code is still blank.
bool TFRelContaCXCCusto::FTeclaEnter()
{
  if (QWidget* deixado = focusWidget(); (deixado == Dataini || deixado == DataFim) && !FChecandoCampo) {
    const QScopedValueRollback<bool> checando(FChecandoCampo, true);
    // Returning before the base class keeps the focus on the field the failed check chose.
    if (!(deixado == Dataini ? FValidaDataInicial() : FValidaDataFinal())) return true;
  }
  const bool r = TFrmBasico::FTeclaEnter();
  // Read again after the base class has run, since the widget of interest is now the one that
  // received the focus.
  QWidget* foco = focusWidget();
  if (QLineEdit* codigo = codigoDaLista(foco); codigo && foco->isEnabled()) {
    // An empty account field still holds the two dots of its mask, so a plain test for blank would
    // fail and its list would not open.
    const bool vazio = codigo == ContaCxa1 || codigo == ContaCxa2 ? textoConta(codigo).isEmpty()
                                                                  : codigo->text().trimmed().isEmpty();
    // The cast is valid because codigoDaLista gives a field for the six TComboLookup lists and for
    // nothing else.
    if (vazio) static_cast<TComboLookup*>(foco)->showPopup();
  }
  return r;
}

// With a list open the base class does not get the up key, so the key does not act on the window
// while the user moves through the entries.
bool TFRelContaCXCCusto::FTeclaAcima()
{
  if (algumaListaAberta()) return false;
  return TFrmBasico::FTeclaAcima();
}

void TFRelContaCXCCusto::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  // The flag stores the result of the call, so positioning is tried on each show until it succeeds
  // and is then left alone. Show events from the window system, such as a restore, do not count.
  if (!FPosicionada && !evento->spontaneous()) FPosicionada = PPosicionaJanelaCadastro(this);
}

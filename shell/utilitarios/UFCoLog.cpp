/*
 * Runs the audit-log search window: the filter fields become a TFiltroLog, TConsultaLog turns that
 * into rows, and the same rows fill the grid and feed the text report. Searching and printing both
 * go through FPesquisa, which checks dates and module and fills m_linhas before anything is shown
 * or printed. The module box and the module list follow each other through signals, and
 * PAjustaFiltros then enables or shuts off the filters that depend on the module. Enter and Esc
 * take one path from the window itself and another from an open drop-down list, where eventFilter
 * catches them first.
 */
#include "shell/utilitarios/UFCoLog.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UCursorEspera.h"
#include "core/datas/UDatas.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "reporting/textprint/UConfiguraImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UTelaImp.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include "shell/utilitarios/UApoioUtilitarios.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractItemView>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

TFCoLog* TFCoLog::FCoLog = nullptr;

namespace {
// Each entry must begin with its three-letter code: FCodigoModulo cuts the first three characters
// and PSelecionaModulo matches from the start of the text.
const char* const kClgModulos[] = {"FAT - Faturamento/Estoque",   "REC - Contas a Receber",
                                   "PAG - Contas a Pagar",        "BAN - Controle Bancário",
                                   "CXA - Livro Caixa",           "MAT - Sistema de Materiais",
                                   "SPD - SPED",                  "DAV - Configuração DAV/Pré-Venda"};
// Entry 0 is a single space and means no action filter; FFiltrosVazios and PLimpaConsulta rely on
// that position, so new actions go after it.
const char* const kClgAcoes[] = {" ",           "Inclusão",  "Exclusão",     "Alteração", "Desativou",
                                 "Liquidação",  "Protesto",  "Prorrogação",  "Transferência", "Estorno",
                                 "Liberacao",   "Erro na Gravação", "Cancelou"};
// Zero-based index of the last of the eight columns; it must move together with the header labels
// and the value order in FPesquisa.
constexpr int kClgColunaObs = 7;


// Turns typed text to upper case. textEdited fires for user edits only, so the setText inside does
// not call the lambda again. The caret is saved because setText sends it to the end: typing "b"
// between "A" and "C" leaves it right after the "B".
void clg_maiusculas(QLineEdit* e)
{
  QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
    const QString m = t.toUpper();
    if (m == t) return;
    const int p = e->cursorPosition();
    e->setText(m);
    e->setCursorPosition(p);
  });
}
} // namespace

TFCoLog::TFCoLog(QWidget* pai) : TFrmBasico(pai)
{
  setObjectName(QStringLiteral("FCoLog"));
  setWindowTitle(QStringLiteral("Consulta Log do Sistema"));
  // The widgets must exist before the calls below: PCarregaTabelas fills NomeTab, and
  // PLimpaConsulta touches the fields, the print button and the grid.
  montaTela();
  PFLog = new TPrintFast(this);
  PFLog->setObjectName(QStringLiteral("PFLog"));
  PCarregaTabelas();
  if (SistemaAtual == QLatin1String("MXT"))
    for (QWidget* w : std::initializer_list<QWidget*>{lbModulo, Modulos, MostraModulos}) w->hide();
  PLimpaConsulta();
  FCoLog = this;
}

TFCoLog::~TFCoLog()
{
  // Cleared only when it still points here, so destroying one window cannot drop the pointer to
  // another. The window catalogue reuses the window while this pointer is set.
  if (FCoLog == this) FCoLog = nullptr;
}

void TFCoLog::montaTela()
{
  const auto edit = [this](const char* nome, int tamanho) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(nome));
    if (tamanho) e->setMaxLength(tamanho);
    return e;
  };
  // The mask keeps its slashes in the text, so an untouched date reads "//" and not an empty
  // string. That is why blank dates are tested with FDataEmBranco and not with isEmpty.
  const auto data = [this](const char* nome) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(nome));
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    return e;
  };
  const auto lista = [this](const char* nome) {
    auto* c = new QComboBox(this);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
  };
  Usuario = edit("Usuario", 10);
  clg_maiusculas(Usuario);
  DataIni = data("DataIni");
  DataFim = data("DataFim");
  Modulos = edit("Modulos", 3);
  clg_maiusculas(Modulos);
  MostraModulos = lista("MostraModulos");
  for (const char* m : kClgModulos) MostraModulos->addItem(QString::fromUtf8(m));
  NomeTab = lista("NomeTab");
  Chave = edit("Chave", 60);
  ckBuscaParcial = new QCheckBox(QStringLiteral("Busca Chave Por Aproximação"), this);
  ckBuscaParcial->setObjectName(QStringLiteral("ckBuscaParcial"));
  Acao = lista("Acao");
  for (const char* a : kClgAcoes) Acao->addItem(QString::fromUtf8(a));
  lbModulo = new QLabel(QStringLiteral("Módulo"), this);
  lbModulo->setObjectName(QStringLiteral("lbModulo"));

  auto* g = new QGridLayout;
  const auto rotulo = [this](const char* t) { return new QLabel(QString::fromUtf8(t), this); };
  g->addWidget(rotulo("Usuário"), 0, 0);
  g->addWidget(Usuario, 0, 1);
  g->addWidget(rotulo("Período"), 0, 2);
  g->addWidget(DataIni, 0, 3);
  g->addWidget(rotulo("a"), 0, 4);
  g->addWidget(DataFim, 0, 5);
  g->addWidget(lbModulo, 1, 0);
  g->addWidget(Modulos, 1, 1);
  g->addWidget(MostraModulos, 1, 2, 1, 4);
  g->addWidget(rotulo("Tabela"), 2, 0);
  g->addWidget(NomeTab, 2, 1, 1, 2);
  g->addWidget(rotulo("Ação"), 2, 3);
  g->addWidget(Acao, 2, 4, 1, 2);
  g->addWidget(rotulo("Chave"), 3, 0);
  g->addWidget(Chave, 3, 1, 1, 2);
  g->addWidget(ckBuscaParcial, 3, 3, 1, 3);

  BtOk = new QPushButton(QStringLiteral("&Pesquisar"), this);
  BtOk->setObjectName(QStringLiteral("BtOk"));
  NovaConsulta = new QPushButton(QStringLiteral("&Limpar"), this);
  NovaConsulta->setObjectName(QStringLiteral("NovaConsulta"));
  BtImp = new QPushButton(QStringLiteral("&Imprimir"), this);
  BtImp->setObjectName(QStringLiteral("BtImp"));
  BtSair = new QPushButton(QStringLiteral("&Sair"), this);
  BtSair->setObjectName(QStringLiteral("BtSair"));
  auto* b = new QHBoxLayout;
  b->addStretch(1);
  for (QPushButton* x : {BtOk, NovaConsulta, BtImp, BtSair}) b->addWidget(x);

  Grade = new QTableWidget(this);
  Grade->setObjectName(QStringLiteral("Grade"));
  Grade->setColumnCount(8);
  Grade->setHorizontalHeaderLabels({QStringLiteral("Tabela"), QStringLiteral("Usuário"), QStringLiteral("Ação"),
                                    QStringLiteral("Data"), QStringLiteral("Hora"), QStringLiteral("Sistema"),
                                    QStringLiteral("Chave"), QStringLiteral("Obs.")});
  Grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grade->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grade->verticalHeader()->hide();

  auto* v = new QVBoxLayout(this);
  v->addLayout(g);
  v->addLayout(b);
  v->addWidget(Grade, 1);
  resize(760, 480);

  connect(BtOk, &QPushButton::clicked, this, &TFCoLog::BtOkClick);
  connect(NovaConsulta, &QPushButton::clicked, this, &TFCoLog::NovaConsultaClick);
  connect(BtImp, &QPushButton::clicked, this, &TFCoLog::BtImpClick);
  connect(BtSair, &QPushButton::clicked, this, &QWidget::close);
  // textChanged also fires for setText and clear, so a code that is typed, picked from the list or
  // erased by PLimpaConsulta reaches the list and the filters the same way.
  connect(Modulos, &QLineEdit::textChanged, this, [this] {
    PSelecionaModulo();
    PAjustaFiltros();
  });
  // activated does not fire for setCurrentIndex, so PSelecionaModulo can move the list without
  // overwriting what is being typed. Picking "REC - Contas a Receber" writes "REC" in the box.
  connect(MostraModulos, &QComboBox::activated, this, [this] {
    Modulos->setText(FCodigoModulo());
    PAjustaFiltros();
  });
}

void TFCoLog::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);  // posts the caption to the usage analytics
  // Centred on the first show only, so a window the user has moved keeps its place when it is
  // hidden and shown again.
  if (!m_centralizada) {
    PCentralizaJanelaFilha(this);
    m_centralizada = true;
  }
}

bool TFCoLog::event(QEvent* evento)
{
  // Tables that entered the log while another window was active appear in the list on return.
  if (evento->type() == QEvent::WindowActivate) PCarregaTabelas();
  return TFrmBasico::event(evento);
}

bool TFCoLog::eventFilter(QObject* alvo, QEvent* evento)
{
  if (evento->type() == QEvent::KeyPress || evento->type() == QEvent::ShortcutOverride) {
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    QComboBox* lista = nullptr;
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Escape) lista = FListaAbertaDe(alvo);
    if (lista) {
      // The popup would take Enter as a shortcut override: the key press
      // is claimed for the window instead.
      if (evento->type() == QEvent::KeyPress) PTeclaNaListaAberta(lista, tecla);
      evento->accept();
      return true;
    }
  }
  // A click released on the grid widens the Obs. column so that long notes can be read by
  // scrolling. The width of 304 or 3000 set by PAjustaFiltros becomes 5000, and further clicks
  // change nothing. Grade is null until montaTela creates it, hence the first test.
  if (Grade && alvo == Grade->viewport() && evento->type() == QEvent::MouseButtonRelease) {
    const int largura = Grade->columnWidth(kClgColunaObs);
    if (largura > 1 && largura < 5000) Grade->setColumnWidth(kClgColunaObs, 5000);
  }
  return TFrmBasico::eventFilter(alvo, evento);
}

// Rebuilds the table list from the names present in the log and keeps the current choice. Names
// are trimmed before the duplicate test, since two that differ only in trailing blanks are
// distinct to the query but the same to the user.
void TFCoLog::PCarregaTabelas()
{
  const QString atual = NomeTab->currentText();
  QStringList nomes;
  try {
    TConsulta q(TConexoesPrograma::get()->DbOrvalis());
    q.setSQL(QStringLiteral("select Distinct(NomeTab)  From MovLog"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
      const QString n = q.Fields(0).AsString().trimmed();
      if (!n.isEmpty() && !nomes.contains(n)) nomes << n;
    }
  } catch (const std::exception&) {
    return;  // the list stays as it was; the search reports a database failure itself
  }
  NomeTab->blockSignals(true);
  NomeTab->clear();
  NomeTab->addItems(nomes);
  // clear() lost the selection, so it is looked up again by text; a table no longer in the log
  // gives -1, which means no table filter.
  NomeTab->setCurrentIndex(atual.isEmpty() ? -1 : NomeTab->findText(atual));
  NomeTab->blockSignals(false);
}

QString TFCoLog::FCodigoModulo() const
{
  return MostraModulos->currentIndex() < 0 ? QString() : MostraModulos->currentText().left(3);
}

// Selects the first module whose text starts with what was typed, so a partial code already moves
// the list: "P" selects "PAG", "C" selects "CXA". An empty or unmatched code leaves nothing
// selected.
void TFCoLog::PSelecionaModulo()
{
  const QString codigo = Modulos->text().trimmed().toUpper();
  int indice = -1;
  if (!codigo.isEmpty())
    for (int i = 0; i < MostraModulos->count(); ++i)
      if (MostraModulos->itemText(i).startsWith(codigo)) {
        indice = i;
        break;
      }
  MostraModulos->setCurrentIndex(indice);
}

void TFCoLog::PAjustaFiltros()
{
  const bool dav = Modulos->text().trimmed().toUpper() == QLatin1String("DAV");
  // The table, action and key filters do not apply to the DAV module. They are emptied as well as
  // disabled, because FFiltro reads them even when disabled.
  if (dav) {
    NomeTab->setCurrentIndex(-1);
    Acao->setCurrentIndex(0);
    Chave->clear();
    ckBuscaParcial->setChecked(false);
  }
  for (QWidget* w : std::initializer_list<QWidget*>{NomeTab, Acao, Chave, ckBuscaParcial}) w->setEnabled(!dav);
  Grade->setColumnWidth(kClgColunaObs, dav ? 3000 : 304);
}

bool TFCoLog::FUsuarioValido()
{
  const QString u = Usuario->text().trimmed();
  // An empty user means every user and passes without a query.
  if (u.isEmpty()) return true;
  TConsulta q(TConexoesPrograma::get()->DbOrvalis());
  q.setSQL(QStringLiteral("Select Usuario From CadUsua Where Usuario = :PUsuario"));
  q.ParamByName(QStringLiteral("PUsuario")).setAsString(u);
  q.Open();
  if (!q.IsEmpty()) return true;
  Usuario->clear();
  TMessageUtil::FAlerta(QStringLiteral("Usuário não cadastrado!"), Usuario);
  return false;
}

bool TFCoLog::FModuloValido()
{
  if (TConsultaLog::FModuloValido(Modulos->text())) return true;
  TMessageUtil::FAlerta(QStringLiteral("Módulo inválido!"), Modulos);
  // Clearing the box fires textChanged, which also deselects the module list and enables the other
  // filters again.
  Modulos->clear();
  return false;
}

// Runs when Enter leaves the field: a blank start becomes a very early date, so the period is open
// on that side. A filled date is checked against the other end by FValidaPeriodo.
bool TFCoLog::FValidaDataIni()
{
  if (FDataEmBranco(DataIni)) {
    DataIni->setText(QStringLiteral("01/01/1950"));
    return true;
  }
  return FValidaPeriodo(DataIni, DataFim, QStringLiteral("Data Inicial"), QStringLiteral("Data Final"),
                        QStringLiteral("Ini"));
}

bool TFCoLog::FValidaDataFim()
{
  if (FDataEmBranco(DataFim)) {
    DataFim->setText(QStringLiteral("01/01/2999"));
    return true;
  }
  return FValidaPeriodo(DataIni, DataFim, QStringLiteral("Data Inicial"), QStringLiteral("Data Final"),
                        QStringLiteral("Fim"));
}

// Tells whether Esc should close the window or only clear it. The dates are left out of the loop
// because their mask keeps text in them, and for the action both -1 and the blank entry 0 count as
// empty.
bool TFCoLog::FFiltrosVazios() const
{
  for (const QLineEdit* e : {Usuario, Modulos, Chave})
    if (!e->text().trimmed().isEmpty()) return false;
  return FDataEmBranco(DataIni) && FDataEmBranco(DataFim) && NomeTab->currentIndex() < 0 &&
         MostraModulos->currentIndex() < 0 && Acao->currentIndex() <= 0 && !ckBuscaParcial->isChecked();
}

void TFCoLog::PLimpaConsulta()
{
  for (QLineEdit* e : {Usuario, DataIni, DataFim, Chave, Modulos}) e->clear();
  NomeTab->setCurrentIndex(-1);
  MostraModulos->setCurrentIndex(-1);
  Acao->setCurrentIndex(0);
  ckBuscaParcial->setChecked(false);
  BtImp->setEnabled(false);
  Grade->hide();
  Grade->setRowCount(0);
  m_linhas.clear();
  m_resultadoAberto = false;
  // Called outright because clearing a module box that is already empty fires no textChanged, and
  // the column width must be reset in that case too.
  PAjustaFiltros();
}

void TFCoLog::NovaConsultaClick()
{
  PLimpaConsulta();
  TMessageUtil::PFoco(Usuario);
}

TFiltroLog TFCoLog::FFiltro() const
{
  TFiltroLog f;
  f.usuario = Usuario->text().trimmed();
  // A blank date is not converted and leaves the filter field at its default.
  if (!FDataEmBranco(DataIni)) f.dataIni = QDate::fromString(DataIni->text(), QStringLiteral("dd/MM/yyyy"));
  if (!FDataEmBranco(DataFim)) f.dataFim = QDate::fromString(DataFim->text(), QStringLiteral("dd/MM/yyyy"));
  f.modulo = Modulos->text().trimmed().toUpper();
  f.nomeTab = NomeTab->currentIndex() < 0 ? QString() : NomeTab->currentText();
  f.chave = Chave->text().trimmed();
  f.buscaParcial = ckBuscaParcial->isChecked();
  f.acao = Acao->currentText();
  return f;
}

bool TFCoLog::FPesquisa()
{
  // Only filled dates are checked here, so a search started without passing through the fields by
  // Enter may leave the period open without writing dates into it.
  if (!FDataEmBranco(DataIni) && !FValidaPeriodo(DataIni, DataFim, QStringLiteral("Data Inicial"),
                                                    QStringLiteral("Data Final"), QStringLiteral("Ini")))
    return false;
  if (!FDataEmBranco(DataFim) && !FValidaPeriodo(DataIni, DataFim, QStringLiteral("Data Inicial"),
                                                    QStringLiteral("Data Final"), QStringLiteral("Fim")))
    return false;
  if (!FModuloValido()) return false;
  try {
    // The wait cursor object is destroyed when the try block is left, so it is gone before the
    // error message opens.
    TCursorEspera espera;
    m_linhas = TConsultaLog::FLinhas(TConexoesPrograma::get()->DbOrvalis(), FFiltro());
  } catch (const std::exception& e) {
    TMessageUtil::FErro(QString::fromUtf8(e.what()));
    return false;
  }
  Grade->setRowCount(int(m_linhas.size()));
  for (int r = 0; r < m_linhas.size(); ++r) {
    const TConsultaLog::TLinha& l = m_linhas[r];
    const QStringList valores{l.nomeTab, l.usuario, l.acao, l.data.toString(QStringLiteral("dd/MM/yyyy")), l.hora,
                              l.sistema, l.chave, l.observacao};
    // The table takes ownership of each new item and deletes the one it replaces, so repeated
    // searches do not pile up items.
    for (int c = 0; c < valores.size(); ++c) Grade->setItem(r, c, new QTableWidgetItem(valores[c]));
  }
  m_resultadoAberto = true;
  BtImp->setEnabled(true);
  return true;
}

void TFCoLog::BtOkClick()
{
  if (!FPesquisa()) return;
  Grade->show();
  Grade->setFocus();
}

void TFCoLog::BtImpClick()
{
  // Searches again instead of printing the old rows, because the filters may have changed since
  // the grid was filled.
  if (!FPesquisa()) return;
  Grade->show();
  TTelaImp* tela = TTelaImp::instancia();
  tela->setChave(QStringLiteral("FCoLog"));
  tela->ShowModal();
  // OpcaoImpressao is a global that carries the choice made in the dialog: "V" previews, "I"
  // prints, and anything else drops the whole search. It is emptied on both paths so that the
  // choice does not linger for a later use.
  if (OpcaoImpressao != QLatin1String("V") && OpcaoImpressao != QLatin1String("I")) {
    OpcaoImpressao.clear();
    PLimpaConsulta();
    return;
  }
  PFLog->SetPreview(OpcaoImpressao == QLatin1String("V"));
  OpcaoImpressao.clear();
  TConsultaLog::PDefineCabecalho(PFLog);
  if (!FConfiguraImpressao(PFLog, QStringLiteral("FCoLog"))) return;
  TConsultaLog::PImprime(PFLog, m_linhas);
}

// Enter clicks a focused button; in a field it validates and moves to the next one. A refused
// value returns true without moving, so the focus does not advance past it. Inside the grid it
// returns false and does nothing here.
bool TFCoLog::FTeclaEnter()
{
  QWidget* f = focusWidget();
  if (auto* b = qobject_cast<QPushButton*>(f)) {
    b->click();
    return true;
  }
  if (f == Grade || (f && Grade->isAncestorOf(f))) return false;
  bool ok = true;
  if (f == Usuario) ok = FUsuarioValido();
  else if (f == DataIni) ok = FValidaDataIni();
  else if (f == DataFim) ok = FValidaDataFim();
  else if (f == Modulos) ok = FModuloValido();
  if (!ok) return true;
  focusNextChild();
  // Entering the table or action list opens it, and the module list too while no module is typed.
  QWidget* novo = focusWidget();
  if (novo == NomeTab || novo == Acao || (novo == MostraModulos && Modulos->text().trimmed().isEmpty()))
    static_cast<QComboBox*>(novo)->showPopup();
  return true;
}

// An open popup is a window of its own, so the target is compared with the popup window and its
// children and not with the combo box.
QComboBox* TFCoLog::FListaAbertaDe(QObject* alvo) const
{
  auto* w = qobject_cast<QWidget*>(alvo);
  if (!w) return nullptr;
  for (QComboBox* c : {NomeTab, Acao, MostraModulos}) {
    QWidget* popup = c->view()->window();
    if (c->view()->isVisible() && (w == popup || popup->isAncestorOf(w))) return c;
  }
  return nullptr;
}

void TFCoLog::PTeclaNaListaAberta(QComboBox* lista, int tecla)
{
  if (tecla == Qt::Key_Escape) {
    lista->hidePopup();
    if (lista != MostraModulos) return;  // the other lists just close
    // The module list: the window's Esc rule, then the module box emptied
    // and the search button focused.
    const bool fecha = FFiltrosVazios();
    // fecha had to be read before this call, because FTeclaEsc clears the filters when any is set,
    // and the test would then come out true.
    FTeclaEsc();
    if (!fecha) {
      Modulos->clear();
      TMessageUtil::PFoco(BtOk);
    }
    return;
  }
  // Enter takes the highlighted entry, closes the list and moves on.
  const QModelIndex indice = lista->view()->currentIndex();
  lista->hidePopup();
  if (indice.isValid()) {
    // setCurrentIndex does not fire activated, so it is emitted by hand; for the module list that
    // is what writes the code into Modulos.
    lista->setCurrentIndex(indice.row());
    emit lista->activated(indice.row());
  }
  // FTeclaEnter starts from the focused widget, so the focus must be back on the list for it to
  // move on to the field after it.
  lista->setFocus();
  FTeclaEnter();
}

bool TFCoLog::FTeclaAcima()
{
  // Within the grid the up arrow is left alone, so that it can move between rows instead of
  // between fields.
  QWidget* f = focusWidget();
  if (f == Grade || (f && Grade->isAncestorOf(f))) return false;
  return TFrmBasico::FTeclaAcima();
}

// The first Esc clears the filters and the result; once no filter is left, Esc closes the window.
bool TFCoLog::FTeclaEsc()
{
  if (FFiltrosVazios()) close();
  else PLimpaConsulta();
  return true;
}

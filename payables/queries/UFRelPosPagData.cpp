/*
 * Collects one branch, a period by issue or due date, ticked document and supplier types and a
 * grid of suppliers, and prints the position that TPosicaoPorData reads for them. The widgets hold
 * the state, and FFiltro turns them into the filter once BtImpClick has checked and completed
 * them. The supplier grid keeps one blank row at its end; adding, counting, deleting and filtering
 * all depend on it. While a report runs the buttons are disabled, and that also serves as the busy
 * flag. Printing, finding no rows and cancelling the print dialog all end by clearing the window.
 */
#include "payables/queries/UFRelPosPagData.h"
#include "core/datas/UDatas.h"
#include "parties/pesquisas/UPesqFornece.h"
#include <QKeyEvent>
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/mensagens/UMessageUtil.h"
#include "finance/modulos/UDm2.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UTelaImp.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <initializer_list>
#include <tuple>

namespace {

const QString kRaFormato = QStringLiteral("dd/MM/yyyy");

// An untouched masked field still returns its slashes, so emptiness is judged on what is left
// without them.
QString raDigitos(const QLineEdit* e) { return QString(e->text()).remove(u'/').remove(u'_').trimmed(); }

void raMarcaTodos(QListWidget* l, bool sim)
{
  for (int i = 0; i < l->count(); ++i) l->item(i)->setCheckState(sim ? Qt::Checked : Qt::Unchecked);
}

// Returns the codes kept in Qt::UserRole, not the descriptions shown, in list order; the result is
// empty when nothing is ticked.
QStringList raMarcados(const QListWidget* l)
{
  QStringList r;
  for (int i = 0; i < l->count(); ++i)
    if (l->item(i)->checkState() == Qt::Checked) r << l->item(i)->data(Qt::UserRole).toString();
  return r;
}

} // namespace

TFRelPosPagData::TFRelPosPagData(QWidget* pai)
  : TFrmBasico(pai), m_dm2(std::make_unique<TDm2>()), PFPosPag(std::make_unique<TPrintFast>())
{
  setWindowTitle(QStringLiteral("Relatório de Posição Contas a Pagar por Data"));
  setObjectName(QStringLiteral("FRelPosPagData"));
  auto* raiz = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  CodEmpresa = new QLineEdit;
  CodEmpresa->setMaxLength(2);
  DataIni = new QLineEdit;
  DataFim = new QLineEdit;
  for (QLineEdit* d : {DataIni, DataFim}) d->setInputMask(QStringLiteral("99/99/9999;_"));
  g->addWidget(new QLabel(QStringLiteral("Filial")), 0, 0);
  g->addWidget(CodEmpresa, 0, 1);
  g->addWidget(new QLabel(QStringLiteral("Período")), 1, 0);
  g->addWidget(DataIni, 1, 1);
  g->addWidget(new QLabel(QStringLiteral("a")), 1, 2);
  g->addWidget(DataFim, 1, 3);
  raiz->addLayout(g);
  auto* tipo = new QGroupBox(QStringLiteral(" Tipo de Data "));
  auto* lt = new QHBoxLayout(tipo);
  TipoEmissao = new QRadioButton(QStringLiteral("Emissão"));
  TipoVencimento = new QRadioButton(QStringLiteral("Vencimento"));
  auto* gt = new QButtonGroup(this);
  gt->addButton(TipoEmissao);
  gt->addButton(TipoVencimento);
  TipoEmissao->setChecked(true);
  lt->addWidget(TipoEmissao);
  lt->addWidget(TipoVencimento);
  raiz->addWidget(tipo);
  FiltroTipoDocto = new QListWidget;
  ListaTipoFornec = new QListWidget;
  CkSeleciona = new QCheckBox(QStringLiteral("Selecionar Todos"));
  SelecAllTpFornec = new QCheckBox(QStringLiteral("Selecionar Todos"));
  auto* listas = new QHBoxLayout;
  for (auto [titulo, lista, todos] : {std::tuple{"Tipo de Documento", FiltroTipoDocto, CkSeleciona},
                                     std::tuple{"Tipo de Fornecedor", ListaTipoFornec, SelecAllTpFornec}}) {
    auto* caixa = new QGroupBox(QString::fromUtf8(titulo));
    auto* l = new QVBoxLayout(caixa);
    l->addWidget(lista);
    l->addWidget(todos);
    listas->addWidget(caixa);
    // Uses clicked, which setChecked does not emit. When the handler below unticks the box because
    // one item was unticked, the rest of the list therefore keeps its ticks; with toggled the
    // whole list would be cleared. The init captures copy the pointers, as structured bindings
    // cannot be captured by name before C++20.
    connect(todos, &QCheckBox::clicked, this, [lista = lista](bool sim) { raMarcaTodos(lista, sim); });
    connect(lista, &QListWidget::itemChanged, this, [todos = todos](QListWidgetItem* i) {
      if (i->checkState() != Qt::Checked) todos->setChecked(false);
    });
  }
  raiz->addLayout(listas);
  auto* forn = new QHBoxLayout;
  CodFornec = new QLineEdit;
  CodFornec->setMaxLength(6);
  MostraFornec = new QLineEdit;
  MostraFornec->setEnabled(false);
  BtConfirma = new QPushButton(QStringLiteral("+"));
  forn->addWidget(new QLabel(QStringLiteral("Fornecedor")));
  forn->addWidget(CodFornec);
  forn->addWidget(MostraFornec);
  forn->addWidget(BtConfirma);
  raiz->addLayout(forn);
  // The suppliers chosen, then always one empty row for the next.
  GridFornec = new QTableWidget(1, 2);
  GridFornec->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Fornecedor")});
  GridFornec->setColumnWidth(0, 64);
  GridFornec->setColumnWidth(1, 397);
  raiz->addWidget(GridFornec);
  raiz->addWidget(new QLabel(QStringLiteral("Para excluir um Fornecedor, pressione <DEL> sobre o mesmo")));
  auto* botoes = new QHBoxLayout;
  BtImp = new QPushButton(QStringLiteral("&Imprimir"));
  BtLimpar = new QPushButton(QStringLiteral("&Limpar"));
  BtSair = new QPushButton(QStringLiteral("&Sair"));
  for (QPushButton* b : {BtImp, BtLimpar, BtSair}) botoes->addWidget(b);
  raiz->addLayout(botoes);
  StatusBar1 = new QLabel;
  raiz->addWidget(StatusBar1);
  connect(BtImp, &QPushButton::clicked, this, &TFRelPosPagData::BtImpClick);
  connect(BtLimpar, &QPushButton::clicked, this, &TFRelPosPagData::PLimpaCampos);
  connect(BtSair, &QPushButton::clicked, this, &QWidget::close);
  connect(BtConfirma, &QPushButton::clicked, this, [this] { FAdicionaFornecedor(); });

  // One query object serves both lists, one after the other; the first has been read to its end
  // before the SQL is replaced.
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("SELECT TIPODOCTO, DESCTIPO FROM TIPODOC ORDER BY TIPODOCTO"));
  q.Open();
  for (q.First(); !q.Eof(); q.Next()) {
    auto* i = new QListWidgetItem(q.FieldByName("DESCTIPO").AsString().trimmed(), FiltroTipoDocto);
    i->setData(Qt::UserRole, q.FieldByName("TIPODOCTO").AsString().trimmed());
    // An item shows a check box only once it has a check state, so the unticked state is set
    // explicitly.
    i->setCheckState(Qt::Unchecked);
  }
  q.setSQL(QStringLiteral("SELECT CODTIPO, DESCTIPO FROM TIPOFOR ORDER BY CODTIPO"));
  q.Open();
  for (q.First(); !q.Eof(); q.Next()) {
    const QString cod = q.FieldByName("CODTIPO").AsString().trimmed();
    auto* i = new QListWidgetItem(cod + QStringLiteral(" - ") + q.FieldByName("DESCTIPO").AsString().trimmed(), ListaTipoFornec);
    i->setData(Qt::UserRole, cod);
    i->setCheckState(Qt::Unchecked);
  }
}

TFRelPosPagData::~TFRelPosPagData() = default;

// An empty branch passes here so that Enter can leave the field; BtImpClick refuses it separately.
// A typed code is padded ("3" becomes "03") and written back before the lookup.
bool TFRelPosPagData::FValidaEmpresa()
{
  QString c = CodEmpresa->text().trimmed();
  if (c.isEmpty()) return true;
  c = c.rightJustified(2, u'0');
  CodEmpresa->setText(c);
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("SELECT 1 FROM FILIAIS WHERE CODEMPRESA = :V"));
  q.Params().ParamByName(QStringLiteral("V")).setAsString(c);
  q.Open();
  if (!q.IsEmpty()) return true;
  CodEmpresa->clear();
  TMessageUtil::FAlerta(QStringLiteral("Empresa não cadastrada."), CodEmpresa);
  return false;
}

// On true the field holds a valid date: branco if nothing was typed, otherwise the completed date.
// An invalid one is cleared before the warning.
static bool raValidaData(QLineEdit* e, const char* branco)
{
  if (raDigitos(e).isEmpty()) {
    e->setText(QString::fromLatin1(branco));
    return true;
  }
  // A partly typed date is completed first ("5/3" is the 5th of March this year).
  e->setText(FCompletaData(e->displayText()));
  if (QDate::fromString(e->text(), kRaFormato).isValid()) return true;
  e->clear();
  TMessageUtil::FAlerta(QStringLiteral("Data inválida."), e);
  return false;
}

bool TFRelPosPagData::FValidaDataIni()
{
  if (!raValidaData(DataIni, "01/01/1901")) return false;
  const QDate fim = QDate::fromString(DataFim->text(), kRaFormato);
  // An end date still empty does not parse and skips the comparison, so the start can be filled in
  // first. Equal dates pass.
  if (fim.isValid() && fim < QDate::fromString(DataIni->text(), kRaFormato)) {
    TMessageUtil::FAlerta(QStringLiteral("Data inicial não pode ser maior que data final."), DataIni);
    return false;
  }
  return true;
}

bool TFRelPosPagData::FValidaDataFim()
{
  return raValidaData(DataFim, "01/01/2999") && FValidaPeriodoFim();
}

// Kept apart from FValidaDataFim so that BtImpClick can compare the period once, after both dates
// are completed. Both callers run raValidaData on DataFim first, so the end date parses here.
bool TFRelPosPagData::FValidaPeriodoFim()
{
  const QDate ini = QDate::fromString(DataIni->text(), kRaFormato);
  if (ini.isValid() && QDate::fromString(DataFim->text(), kRaFormato) < ini) {
    TMessageUtil::FAlerta(QStringLiteral("Data final não pode ser menor que data inicial."), DataFim);
    return false;
  }
  return true;
}

// Returns true only when a row was added. The code is padded first ("45" becomes "000045"), so the
// lookup, the duplicate test and the filter all see the same form.
bool TFRelPosPagData::FAdicionaFornecedor()
{
  QString c = CodFornec->text().trimmed();
  if (c.isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Selecione o fornecedor."), CodFornec);
    return false;
  }
  c = c.rightJustified(6, u'0');
  if (!m_dm2->FLocalizaFornecedor(c)) {
    CodFornec->clear();
    TMessageUtil::FAlerta(QStringLiteral("Fornecedor não cadastrado."), CodFornec);
    return false;
  }
  const QString nome = m_dm2->Fornece().FieldByName("NOME").AsString().trimmed();
  // The blank last row has no items, so the null test must come before reading the text.
  for (int r = 0; r < GridFornec->rowCount(); ++r)
    if (GridFornec->item(r, 0) && GridFornec->item(r, 0)->text() == c) {
      CodFornec->clear();
      TMessageUtil::FAlerta(QStringLiteral("O Fornecedor \"%1\" já foi informado.").arg(nome), CodFornec);
      return false;
    }
  // Into the empty last row; the suppliers sorted by the list's current
  // column (the code unless the user is on the name), then a new empty row.
  const int coluna = GridFornec->currentColumn() == 1 ? 1 : 0;
  // This is the blank row. After the sort the new supplier may be elsewhere, so r is not used
  // again.
  const int r = GridFornec->rowCount() - 1;
  GridFornec->setItem(r, 0, new QTableWidgetItem(c));
  GridFornec->setItem(r, 1, new QTableWidgetItem(nome));
  // Both cells are set before the sort, so code and name move together. The new blank row is
  // inserted after it and stays last: adding 000020 to 000010 and 000030 gives 10, 20, 30 and then
  // the blank.
  GridFornec->sortItems(coluna);
  GridFornec->insertRow(GridFornec->rowCount());
  CodFornec->clear();
  MostraFornec->clear();
  CodFornec->setFocus();
  return true;
}

// A supplier chosen in the search goes straight into the grid. A typed one is only looked up and
// named, and the focus moves to BtConfirma, which adds it.
void TFRelPosPagData::PBuscaFornecedor()
{
  QString c = CodFornec->text().trimmed();
  if (c.isEmpty()) {
    // The search hands its choice back through these shared variables; clearing them keeps an
    // earlier choice from being taken as this one.
    VCodFornecPesq.clear();
    VNomeFornecPesq.clear();
    if (TFPesqFornece::FPesquisa() && !VCodFornecPesq.trimmed().isEmpty()) {
      CodFornec->setText(VCodFornecPesq.trimmed());
      MostraFornec->setText(VNomeFornecPesq.trimmed());
      FAdicionaFornecedor();
    } else {
      TMessageUtil::PFoco(CodFornec);
    }
    return;
  }
  c = c.rightJustified(6, u'0');
  CodFornec->setText(c);
  if (!m_dm2->FLocalizaFornecedor(c)) {
    CodFornec->clear();
    MostraFornec->clear();
    TMessageUtil::FAlerta(QStringLiteral("Fornecedor não cadastrado."), CodFornec);
    return;
  }
  MostraFornec->setText(m_dm2->Fornece().FieldByName("NOME").AsString().trimmed());
  TMessageUtil::PFoco(BtConfirma);
}

// The blank last row is not counted: three rows mean two suppliers. The lower bound of 0 covers a
// grid with no rows, as PLimpaCampos leaves it for a moment.
int TFRelPosPagData::FQuantosFornecedores() const { return std::max(0, GridFornec->rowCount() - 1); }

void TFRelPosPagData::PExcluiFornecedor()
{
  const int r = GridFornec->currentRow();
  // currentRow() is -1 with nothing selected, and the blank row has no item. Refusing both also
  // keeps the blank row from being removed.
  if (r < 0 || !GridFornec->item(r, 0) || GridFornec->item(r, 0)->text().trimmed().isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("O Fornecedor não foi selecionado."));
    return;
  }
  GridFornec->removeRow(r);
}

bool TFRelPosPagData::eventFilter(QObject* alvo, QEvent* evento)
{
  // Returning true ends the key here, so the grid itself does not process it.
  if (alvo == GridFornec && evento->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Delete) {
    PExcluiFornecedor();
    return true;
  }
  return TFrmBasico::eventFilter(alvo, evento);
}

void TFRelPosPagData::PLimpaCampos()
{
  for (QLineEdit* e : {CodEmpresa, DataIni, DataFim, CodFornec, MostraFornec}) e->clear();
  CkSeleciona->setChecked(false);
  SelecAllTpFornec->setChecked(false);
  raMarcaTodos(FiltroTipoDocto, false);
  raMarcaTodos(ListaTipoFornec, false);
  // Going through zero rows drops every supplier; setting the count straight to 1 would keep the
  // first one. The single row left is the blank one.
  GridFornec->setRowCount(0);
  GridFornec->setRowCount(1);
  TipoEmissao->setChecked(true);
  CodEmpresa->setFocus();
}

// The dates are parsed as they stand, so an unchecked field gives an invalid QDate; BtImpClick
// runs the checks before this is reached.
TFiltroPosPagData TFRelPosPagData::FFiltro() const
{
  TFiltroPosPagData f;
  f.CodEmpresa = CodEmpresa->text().trimmed();
  f.DataIni = QDate::fromString(DataIni->text(), kRaFormato);
  f.DataFim = QDate::fromString(DataFim->text(), kRaFormato);
  f.PorVencimento = TipoVencimento->isChecked();
  // Stops before the blank row, whose missing item would be a null pointer here.
  for (int r = 0; r < FQuantosFornecedores(); ++r) f.Fornecedores << GridFornec->item(r, 0)->text();
  f.TiposFor = raMarcados(ListaTipoFornec);
  f.TiposDocto = raMarcados(FiltroTipoDocto);
  return f;
}

void TFRelPosPagData::BtImpClick()
{
  // Disabling the button stops clicks but not a direct call to this slot, so the state is tested
  // as well.
  if (!BtImp->isEnabled()) return;
  // raValidaData is called directly instead of the two field checks, so a reversed period is
  // reported once, by FValidaPeriodoFim at the end.
  if (!raValidaData(DataIni, "01/01/1901") || !raValidaData(DataFim, "01/01/2999") || !FValidaEmpresa() ||
      !FValidaPeriodoFim())
    return;
  // FValidaEmpresa lets an empty branch through, but the report needs one.
  if (CodEmpresa->text().trimmed().isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("A filial não pode ficar em branco."), CodEmpresa);
    return;
  }
  TTelaImp* tela = TTelaImp::instancia();
  tela->setChave(QString::fromLatin1(kChaveAcesso));
  tela->ShowModal();
  if (OpcaoImpressao == u"C") {
    PLimpaCampos();
    return;
  }
  // Set on each run, so the engine does not keep the mode of the previous one.
  PFPosPag->SetPreview(OpcaoImpressao == u"V");
  // Has to come before imprime(), which processes pending events and could otherwise let a click
  // start a second run or close the window.
  for (QPushButton* b : {BtImp, BtLimpar, BtSair}) b->setEnabled(false);
  try {
    imprime();
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
  // Reached after an EErro too, since it is caught just above, so the window can be used again.
  for (QPushButton* b : {BtImp, BtLimpar, BtSair}) b->setEnabled(true);
  StatusBar1->clear();
}

// An EErro from PAbre or PImprime leaves before PLimpaCampos, so the filters stay filled for
// another try.
void TFRelPosPagData::imprime()
{
  const TFiltroPosPagData f = FFiltro();
  TConsulta q(conexao());
  TPosicaoPorData::PAbre(q, f);
  if (q.IsEmpty()) {
    // Nothing was begun on the engine: the document is only opened with rows to print.
    TMessageUtil::FAlerta(QString::fromUtf8(TPosicaoPorData::kSemDados));
    PLimpaCampos();
    return;
  }
  StatusBar1->setText(QStringLiteral("Aguarde, processando o Relatório."));
  // Lets the label paint before PImprime takes over the thread.
  QCoreApplication::processEvents();
  TPosicaoPorData::PImprime(PFPosPag.get(), q, f);
  PLimpaCampos();
}

// A failed check returns true without the base call, so the base handling does not run. CodFornec
// never reaches the base either, because PBuscaFornecedor places the focus itself.
bool TFRelPosPagData::FTeclaEnter()
{
  QWidget* w = focusWidget();
  if (w == CodEmpresa && !FValidaEmpresa()) return true;
  if (w == DataIni && !FValidaDataIni()) return true;
  if (w == DataFim && !FValidaDataFim()) return true;
  if (w == CodFornec) {
    PBuscaFornecedor();
    return true;
  }
  return TFrmBasico::FTeclaEnter();
}

bool TFRelPosPagData::FTeclaEsc()
{
  // A disabled BtSair means a report is running, and Esc is swallowed.
  if (!BtSair->isEnabled()) return true;
  // PLimpaCampos makes all these conditions true, so on a filled window the first Esc clears and a
  // second one closes. The dates go through raDigitos because their mask leaves slashes in an
  // empty field.
  if (FQuantosFornecedores() == 0 && CodEmpresa->text().trimmed().isEmpty() && !CkSeleciona->isChecked() &&
      raDigitos(DataIni).isEmpty() && raDigitos(DataFim).isEmpty()) {
    close();
    return true;
  }
  PLimpaCampos();
  return true;
}

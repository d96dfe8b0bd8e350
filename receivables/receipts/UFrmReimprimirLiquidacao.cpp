/*
 * Lets the user find past liquidations of one kind, mark them and print their receipts again. The
 * kind given to the constructor sets the labels, the filter field that takes the typed number, how
 * rows are marked and which receipt is built. A search fills m_linhas, the grid model reads that
 * list in place, and m_marcadas holds marked rows as indexes into it, so the two are cleared
 * together. Printing turns the marked rows into receipt data, then PARAREC, or the user's answer,
 * picks the text or the graphic receipt.
 */
#include "receivables/receipts/UFrmReimprimirLiquidacao.h"
#include <QCoreApplication>
#include "core/base/UExcecao.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/UFiliaisDao.h"
#include "finance/chequesrecebidos/UPreterc.h"
#include "finance/chequesrecebidos/UPretercDaoImpl.h"
#include "finance/receber/UMovirec.h"
#include "finance/clientes/UCliente.h"
#include "finance/clientes/UClienteDao.h"
#include "parties/pesquisas/UPesqCliente.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include "payables/comum/UApoioLiquidacao.h"
#include "receivables/receipts/UReciboGraficoLiquidacao.h"
#include "receivables/receipts/UReciboLiquidacao.h"
#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QAbstractTableModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The title as designed; PInicializa replaces it with the kind's own, while showEvent still
// reports this one.
const QString kRrTituloFormulario = QStringLiteral("Reimpressão de liquidação");
// The widest period, used when a date field is left empty. Both bounds are kept as dd/MM/yyyy text
// because they go into the field as well as into the filter.
const QString kRrDataInicial = QStringLiteral("01/01/1901");
const QString kRrDataFinal = QStringLiteral("01/01/2999");

// The order is shared with kTitulos in headerData, so a new column needs its title at the same
// position. The four amounts from cValorDocto to cPago must stay together, since data()
// right-aligns that range. cTotal is the column count and stays last.
enum TRrColuna { cMarca, cLiquidacao, cDocto, cTipoDoc, cTipoMov, cCliente, cValorDocto, cJuros, cDesconto, cPago,
               cEmissao, cMovimento, cVencimento, cTotal };

QString rrData(const QDate& d)
{
  // Years up to 1899 count as no date: 30/12/1899 gives an empty text, 01/01/1900 is shown.
  return d.isValid() && d.year() > 1899 ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// A date field holds no digit.
bool rrSemData(const QLineEdit* e) { return pgDigitos(e->text()).isEmpty(); }

// Gives an invalid date when the text is not a complete real day, such as 31/02/2024, so callers
// test isValid() before comparing.
QDate rrDataDoCampo(const QLineEdit* e) { return QDate::fromString(e->text().trimmed(), QStringLiteral("dd/MM/yyyy")); }

// The window keeps its kind as an int; the query and the row's numeroLiquidacao take the enum.
TTipoLiquidacaoRec rrTipo(int tipo) { return static_cast<TTipoLiquidacaoRec>(tipo); }

} // namespace

// The rows of the grid, read from the window's list (no copy per cell).
class TModeloReimpressao : public QAbstractTableModel {
public:
  // The window is both the Qt parent, which frees the model, and the source of the rows, so the
  // model can't outlive the list it reads.
  TModeloReimpressao(TFrmReimprimirLiquidacao* janela) : QAbstractTableModel(janela), j(janela) {}

  // To be called right after the window's list has changed. The view then drops its old indexes,
  // the current one included, and asks for the row count again.
  void recarrega()
  {
    beginResetModel();
    endResetModel();
  }
  // Repaints just the mark column, which keeps the current row and the scroll position that a
  // reset would lose.
  void marcasMudaram()
  {
    // With no rows the last index would be row -1, hence the test.
    if (rowCount() > 0) emit dataChanged(index(0, cMarca), index(rowCount() - 1, cMarca));
  }
  // A table has no child rows, so a valid parent gets 0 here and in columnCount.
  int rowCount(const QModelIndex& pai = {}) const override { return pai.isValid() ? 0 : int(j->linhas().size()); }
  int columnCount(const QModelIndex& pai = {}) const override { return pai.isValid() ? 0 : cTotal; }
  QVariant headerData(int secao, Qt::Orientation o, int papel) const override
  {
    // One title per TRrColuna value, in the same order; they are read as UTF-8 because of the
    // accents.
    static const char* const kTitulos[] = {"Marca", "Cód. Liquidação", "Cód. Docto.", "Tipo Doc.", "Tipo Mov.",
                                           "Cliente", "Valor Docto.", "Juros/Multa", "Desconto", "Valor Pago",
                                           "Data Emissão", "Data Mov.", "Data Venc."};
    if (o != Qt::Horizontal || papel != Qt::DisplayRole || secao < 0 || secao >= cTotal) return {};
    return QString::fromUtf8(kTitulos[secao]);
  }
  QVariant data(const QModelIndex& i, int papel) const override
  {
    if (!i.isValid()) return {};
    // Amounts go to the right; the other columns keep the view's default alignment.
    if (papel == Qt::TextAlignmentRole)
      return i.column() >= cValorDocto && i.column() <= cPago ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter))
                                                              : QVariant();
    if (papel != Qt::DisplayRole) return {};
    const TLinhaReimpressao& l = j->linhas()[size_t(i.row())];
    const auto valor = [](double v) { return FFormataValor(QStringLiteral(",0.00"), v).trimmed(); };
    switch (i.column()) {
    // A mark is found by row position, not by document, so marks mean nothing once the list has
    // been replaced.
    case cMarca: return j->marcadas().contains(i.row()) ? QStringLiteral("X") : QString();
    // The number depends on the window's kind; for individual liquidations PInicializa hides this
    // column.
    case cLiquidacao: return QString::number(l.numeroLiquidacao(rrTipo(j->tipo())));
    case cDocto: return l.CodDocto;
    case cTipoDoc: return l.TipoDocto;
    case cTipoMov: return l.TipoMov;
    // Without a name the cell stays blank, even when the row has a customer code.
    case cCliente: return l.NomeCliente.isEmpty() ? QString() : l.CodCliente + QStringLiteral(" - ") + l.NomeCliente;
    case cValorDocto: return valor(l.ValorDocto);
    case cJuros: return valor(l.JurosMulta);
    case cDesconto: return valor(l.ValorDesc);
    case cPago: return valor(l.ValorMov);
    case cEmissao: return rrData(l.DtEmissao);
    case cMovimento: return rrData(l.DtMovimento);
    case cVencimento: return rrData(l.DtVencimento);
    default: return {};
    }
  }

private:
  TFrmReimprimirLiquidacao* j;
};

// montaTela must come before PInicializa, which changes widgets that it creates.
TFrmReimprimirLiquidacao::TFrmReimprimirLiquidacao(QWidget* pai, int tipo) : TFrmBasico(pai), m_tipo(tipo)
{
  // Its caller owns it (on the stack, shown modally): closing must not free it too.
  setAttribute(Qt::WA_DeleteOnClose, false);
  setObjectName(QStringLiteral("FrmReimprimirLiquidacao"));
  setWindowTitle(kRrTituloFormulario);
  montaTela();
  PInicializa();
}

TFrmReimprimirLiquidacao::~TFrmReimprimirLiquidacao() = default;

void TFrmReimprimirLiquidacao::montaTela()
{
  // One validator serves the number and the customer fields. The pattern also accepts an empty
  // text, so both can be cleared.
  auto* digitos = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
  Label1 = new QLabel(QStringLiteral("Nº Liquidação"), this);
  edtCodLiq = new QLineEdit(this);
  edtCodLiq->setObjectName(QStringLiteral("edtCodLiq"));
  edtCodLiq->setMaxLength(15);
  edtCodLiq->setValidator(digitos);
  mskDataIni = pgEditData(this, "mskDataIni");
  mskDataFim = pgEditData(this, "mskDataFim");
  edtCodCliente = new QLineEdit(this);
  edtCodCliente->setObjectName(QStringLiteral("edtCodCliente"));
  edtCodCliente->setMaxLength(8);
  edtCodCliente->setValidator(digitos);
  edtNomeCliente = new QLineEdit(this);
  edtNomeCliente->setObjectName(QStringLiteral("edtNomeCliente"));
  edtNomeCliente->setReadOnly(true);
  // The name is filled from the customer code, never typed, so it is kept out of the focus chain.
  edtNomeCliente->setFocusPolicy(Qt::NoFocus);
  // The filter runs a field's checks on leaving it. edtCodLiq is watched too but has no check of
  // its own.
  for (QLineEdit* e : {edtCodLiq, mskDataIni, mskDataFim, edtCodCliente}) e->installEventFilter(this);

  dbgDocs = new QTableView(this);
  dbgDocs->setObjectName(QStringLiteral("dbgDocs"));
  m_modelo = new TModeloReimpressao(this);
  dbgDocs->setModel(m_modelo);
  dbgDocs->setEditTriggers(QAbstractItemView::NoEditTriggers);
  dbgDocs->setSelectionBehavior(QAbstractItemView::SelectRows);
  dbgDocs->setSelectionMode(QAbstractItemView::SingleSelection);
  dbgDocs->verticalHeader()->hide();
  // A double click toggles the mark of the row, and in the kinds other than individual that of its
  // whole liquidation.
  connect(dbgDocs, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { PMarcaDocumento(i.row()); });

  btnBuscar = pgBotao(this, QStringLiteral("&Consultar"), "btnBuscar");
  btnImprimir = pgBotao(this, QStringLiteral("&Imprimir"), "btnImprimir");
  btnLimpar = pgBotao(this, QStringLiteral("&Limpar"), "btnLimpar");
  btnSair = pgBotao(this, QStringLiteral("&Sair"), "btnSair");
  connect(btnBuscar, &QPushButton::clicked, this, &TFrmReimprimirLiquidacao::btnBuscarClick);
  connect(btnImprimir, &QPushButton::clicked, this, &TFrmReimprimirLiquidacao::btnImprimirClick);
  connect(btnLimpar, &QPushButton::clicked, this, &TFrmReimprimirLiquidacao::btnLimparClick);
  connect(btnSair, &QPushButton::clicked, this, &QWidget::close);
  lblEncontrados = new QLabel(this);
  lblEncontrados->setObjectName(QStringLiteral("lblEncontrados"));
  gauProgresso = new QProgressBar(this);
  gauProgresso->setObjectName(QStringLiteral("gauProgresso"));
  // Shown by PConsulta once the number of movements is known, and hidden again when the search
  // ends or fails.
  gauProgresso->hide();
  StatusBar1 = new QStatusBar(this);
  StatusBar1->setSizeGripEnabled(false);

  auto* filtros = new QGridLayout;
  filtros->addWidget(Label1, 0, 0);
  filtros->addWidget(edtCodLiq, 1, 0);
  filtros->addWidget(new QLabel(QStringLiteral("Período de"), this), 0, 1);
  filtros->addWidget(mskDataIni, 1, 1);
  filtros->addWidget(new QLabel(QStringLiteral("até"), this), 0, 2);
  filtros->addWidget(mskDataFim, 1, 2);
  filtros->addWidget(new QLabel(QStringLiteral("Cliente"), this), 2, 0);
  filtros->addWidget(edtCodCliente, 3, 0);
  filtros->addWidget(edtNomeCliente, 3, 1, 1, 3);
  filtros->setColumnStretch(3, 1);
  auto* botoes = new QHBoxLayout;
  botoes->addWidget(lblEncontrados);
  botoes->addWidget(gauProgresso, 1);
  botoes->addStretch();
  for (QPushButton* b : {btnBuscar, btnImprimir, btnLimpar, btnSair}) botoes->addWidget(b);
  auto* corpo = new QVBoxLayout(this);
  corpo->addLayout(filtros);
  corpo->addWidget(dbgDocs, 1);
  corpo->addLayout(botoes);
  corpo->addWidget(StatusBar1);
  setTabOrder(edtCodLiq, mskDataIni);
  setTabOrder(mskDataIni, mskDataFim);
  setTabOrder(mskDataFim, edtCodCliente);
  setTabOrder(edtCodCliente, btnBuscar);
  pgTamanhoInicial(this, 760, 460);
}

void TFrmReimprimirLiquidacao::PInicializa()
{
  // No row is marked yet, so printing starts disabled.
  btnImprimir->setEnabled(FHabilitaImpressao());
  Label1->setText(QStringLiteral("Nº Liquidação"));
  // An individual liquidation is searched by document number, so its liquidation number column is
  // not shown.
  dbgDocs->setColumnHidden(cLiquidacao, m_tipo == tlIndividual);
  switch (m_tipo) {
  case tlIndividual:
    // The document number takes any character.
    edtCodLiq->setValidator(nullptr);
    setWindowTitle(QStringLiteral("Reimpressão de Liquidação"));
    Label1->setText(QStringLiteral("Documento"));
    break;
  case tlLote: setWindowTitle(QStringLiteral("Reimpressão de Liquidação em Lote")); break;
  case tlValor: setWindowTitle(QStringLiteral("Reimpressão de Liquidação por Valor")); break;
  case tlIntegrada: setWindowTitle(QStringLiteral("Reimpressão de Liquidação Integrada")); break;
  default: break;
  }
}

void TFrmReimprimirLiquidacao::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  // The usage record names the form as designed, before its kind retitles it.
  if (!evento->spontaneous()) TServicosJanelas::PAvisaExibicao(kRrTituloFormulario);
  // Every display starts at the number field, whichever field had the focus before.
  edtCodLiq->setFocus();
}

bool TFrmReimprimirLiquidacao::FTeclaF5()
{
  // Goes through the button, so F5 and a click share one path. The focus does not move, which
  // means a date field being edited may not have been checked when the search starts.
  btnBuscar->click();
  return true;
}

bool TFrmReimprimirLiquidacao::FTeclaEnter()
{
  // Enter runs the field's checks before the focus moves on; a refused field
  // keeps the focus, and the move does not check the field a second time.
  QWidget* w = focusWidget();
  // The other widgets have no check to run first, so Enter takes the base form's course.
  if (w != edtCodCliente && w != mskDataIni && w != mskDataFim) return TFrmBasico::FTeclaEnter();
  // While this is set, eventFilter ignores focus changes. A message or the customer search opened
  // by the check takes the focus, and without the flag the same check would start again. The old
  // value returns on every way out, exceptions included.
  const QScopedValueRollback<bool> validando(m_validando, true);
  const bool aceito = w == edtCodCliente ? edtCodClienteExit() : w == mskDataIni ? mskDataIniExit() : mskDataFimExit();
  // The focus moves on when the check accepted the field. Enter counts as handled in both cases.
  if (aceito) TFrmBasico::FTeclaEnter();
  return true;
}

// Runs a field's check when the focus leaves it by mouse or Tab; Enter is dealt with in
// FTeclaEnter. The event is still passed on afterwards, so the field finishes losing its focus as
// usual.
bool TFrmReimprimirLiquidacao::eventFilter(QObject* alvo, QEvent* evento)
{
  if (evento->type() == QEvent::FocusOut && !m_validando) {
    // The checks of a field run when it is left, except towards "&Sair".
    if (QApplication::focusWidget() != btnSair) {
      // Set around the check because its message box or PFoco moves the focus and would bring the
      // code back here.
      m_validando = true;
      if (alvo == edtCodCliente) edtCodClienteExit();
      else if (alvo == mskDataIni) mskDataIniExit();
      else if (alvo == mskDataFim) mskDataFimExit();
      m_validando = false;
    }
  }
  return TFrmBasico::eventFilter(alvo, evento);
}

// ---------------------------------------------------------------- fields

bool TFrmReimprimirLiquidacao::edtCodClienteExit()
{
  // The customer search opens when the field is empty and was left with Enter. Left empty in
  // another way, the field is accepted and the name cleared. Giving up the search is the one case
  // that returns false and holds the focus.
  if (FUltimaTeclaEnter() && edtCodCliente->text().trimmed().isEmpty()) {
    if (!TFPesqCliente::FPesquisa()) {
      edtCodCliente->clear();
      edtNomeCliente->clear();
      TMessageUtil::PFoco(edtCodCliente);
      return false;
    }
    // The search window leaves its choice in these two globals. The code then goes through
    // PBuscaCliente like a typed one, which reads the name again.
    edtCodCliente->setText(VCodClientePesq);
    edtNomeCliente->setText(VNomeClientePesq.toUpper());
  }
  if (edtCodCliente->text().trimmed().isEmpty()) {
    edtNomeCliente->clear();
    return true;
  }
  // An unknown customer brings a warning and an empty name, but the code stays in the field and
  // the result is still true, so the focus moves on.
  try {
    PBuscaCliente();
  } catch (const EErro& e) {
    edtNomeCliente->clear();
    TMessageUtil::FAlerta(e.mensagem());
  }
  return true;
}

void TFrmReimprimirLiquidacao::PBuscaCliente()
{
  // The code is written back at 8 places before the lookup, so the lookup and later the filter of
  // PConsulta use the same text.
  edtCodCliente->setText(FZeroEsquerda(edtCodCliente->text().trimmed(), 8));
  std::unique_ptr<TCliente> c = TClienteDao(conexao()).BuscarPorCodigo(edtCodCliente->text());
  // Caught by edtCodClienteExit, which shows the message and clears the name.
  if (!c) throw EErro(QStringLiteral("Cliente informado não encontrado."));
  edtNomeCliente->setText(c->GetNome().trimmed().toUpper());
}

// An empty start date becomes the lowest bound and is accepted without a comparison. A filled one
// must be a real day not after the end date: 10/05/2024 against 05/05/2024 raises, equal dates
// pass.
void TFrmReimprimirLiquidacao::PValidaDataIni()
{
  if (rrSemData(mskDataIni)) {
    mskDataIni->setText(kRrDataInicial);
    return;
  }
  const QDate inicio = rrDataDoCampo(mskDataIni);
  if (!inicio.isValid()) throw EErro(QStringLiteral("Data inválida!"));
  // The end date is compared just when it is filled and valid; a fault in it is reported by its
  // own field.
  if (!rrSemData(mskDataFim) && rrDataDoCampo(mskDataFim).isValid() && inicio > rrDataDoCampo(mskDataFim))
    throw EErro(QStringLiteral("A data inicial não pode ser maior que a final!"));
}

// The counterpart for the end date: empty becomes the highest bound, and a day before a valid
// start date raises.
void TFrmReimprimirLiquidacao::PValidaDataFim()
{
  if (rrSemData(mskDataFim)) {
    mskDataFim->setText(kRrDataFinal);
    return;
  }
  const QDate fim = rrDataDoCampo(mskDataFim);
  if (!fim.isValid()) throw EErro(QStringLiteral("Data inválida!"));
  if (!rrSemData(mskDataIni) && rrDataDoCampo(mskDataIni).isValid() && fim < rrDataDoCampo(mskDataIni))
    throw EErro(QStringLiteral("Data final não pode ser menor que a inicial!"));
}

bool TFrmReimprimirLiquidacao::mskDataIniExit()
{
  // The completion comes first so that the check sees the full date. An empty field is left alone,
  // as PValidaDataIni fills it.
  if (!rrSemData(mskDataIni)) mskDataIni->setText(pgCompletaData(mskDataIni->text()));
  try {
    PValidaDataIni();
    return true;
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(e.mensagem());
    // A refused date is cleared, so leaving the field again without typing puts in the default
    // bound instead of repeating the message.
    mskDataIni->clear();
    TMessageUtil::PFoco(mskDataIni);
    return false;
  }
}

bool TFrmReimprimirLiquidacao::mskDataFimExit()
{
  // Same order as for the start date: complete, then check, and on a refusal clear the field and
  // return the focus to it.
  if (!rrSemData(mskDataFim)) mskDataFim->setText(pgCompletaData(mskDataFim->text()));
  try {
    PValidaDataFim();
    return true;
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(e.mensagem());
    mskDataFim->clear();
    TMessageUtil::PFoco(mskDataFim);
    return false;
  }
}

// ---------------------------------------------------------------- search

void TFrmReimprimirLiquidacao::PConsulta()
{
  TFiltroMovirec filtro;
  filtro.Codcliente = edtCodCliente->text().trimmed();
  // The bounds are applied here too, since a search can start before the date fields were ever
  // left.
  filtro.DataInicial = rrSemData(mskDataIni) ? kRrDataInicial : mskDataIni->text();
  filtro.DataFinal = rrSemData(mskDataFim) ? kRrDataFinal : mskDataFim->text();
  const QString numero = edtCodLiq->text().trimmed();
  // The one number field feeds a different filter member for each kind: "123" is a document number
  // in an individual window and a batch number in a batch one.
  switch (m_tipo) {
  case tlIndividual: filtro.Coddocto = numero; break;
  case tlLote: filtro.Ordemliqreceber = numero; break;
  case tlValor: filtro.Codliqvalor = numero; break;
  case tlIntegrada: filtro.Codliqintegrada = numero; break;
  default: break;
  }
  // Rows and marks go before the search, so a failed one leaves nothing old to print and no mark
  // pointing into another list.
  m_linhas.clear();
  m_marcadas.clear();
  PMostraLinhas();
  // The gauge counts the movements read, the window kept alive between them.
  TProgressoReimpressao progresso;
  // The first call of the gauge: it sets the range to the number of movements read and makes the
  // bar visible.
  progresso.aoMaximo = [this](int n) {
    gauProgresso->setRange(0, n);
    gauProgresso->setValue(0);
    gauProgresso->show();
  };
  progresso.aoPasso = [this] {
    // Lets the window repaint and answer between movements, as the search runs on the interface
    // thread.
    QCoreApplication::processEvents();
    gauProgresso->setValue(gauProgresso->value() + 1);
  };
  TResultadoReimpressao r;
  try {
    // Raises when nothing matches, so the lines after it run with a listing or with one cut short
    // at a grouped document.
    r = TConsultaReimpressao(conexao()).Listar(filtro, rrTipo(m_tipo), FFilialLiquidacao(), progresso);
  } catch (...) {
    // The bar is hidden on any exception, which then goes on to btnBuscarClick.
    gauProgresso->hide();
    throw;
  }
  gauProgresso->hide();
  // Moves the rows out of the result; ParouEmAgrupado is a separate member and can still be read
  // below.
  m_linhas = std::move(r.Linhas);
  PMostraLinhas();
  if (r.ParouEmAgrupado) {
    TMessageUtil::PMostra(TTipoMensagem::Alerta, QStringLiteral("Reimpressão não será gerada."),
                          QStringLiteral("O documento desta liquidação foi agrupado!\rRecibos anteriores não poderão "
                                         "ser reimpressos."));
    edtCodLiq->setFocus();
  }
  // Whatever stopped the list, the grid takes the focus on its first row:
  // the rows listed before a grouped document can still be printed.
  dbgDocs->setFocus();
}

void TFrmReimprimirLiquidacao::PMostraLinhas()
{
  // The reset drops the view's current row, so the first row is selected after it. The document
  // column is used because the liquidation column may be hidden.
  m_modelo->recarrega();
  lblEncontrados->setText(QStringLiteral("%1 documento(s) encontrado(s)").arg(m_linhas.size()));
  if (!m_linhas.empty()) dbgDocs->setCurrentIndex(m_modelo->index(0, cDocto));
}

void TFrmReimprimirLiquidacao::btnBuscarClick()
{
  try {
    PConsulta();
    // A new search has no marks, so this disables printing until a row is marked.
    btnImprimir->setEnabled(FHabilitaImpressao());
  } catch (const EErro& e) {
    // The text must match, letter by letter, the one Listar raises. That case is shown as it
    // stands; other errors get the failure heading.
    const QString texto = e.mensagem() == QStringLiteral("Nenhuma liquidação encontrada com os dados informados.")
                            ? e.mensagem()
                            : QStringLiteral("Recuperação dos dados falhou!\n\n") + e.mensagem();
    TMessageUtil::FAlerta(texto);
    // After an error the filters are emptied along with the grid, so the user starts the search
    // afresh.
    btnLimparClick();
  }
}

void TFrmReimprimirLiquidacao::btnLimparClick()
{
  for (QLineEdit* e : {edtCodLiq, mskDataIni, mskDataFim, edtCodCliente, edtNomeCliente}) e->clear();
  lblEncontrados->clear();
  // Marks and rows are emptied before the model is told, so the view finds zero rows when it reads
  // again.
  m_marcadas.clear();
  m_linhas.clear();
  m_modelo->recarrega();
  btnImprimir->setEnabled(false);
  edtCodLiq->setFocus();
}

// ---------------------------------------------------------------- marks

int TFrmReimprimirLiquidacao::linhaAtual() const { return dbgDocs->currentIndex().row(); }

// Toggles marks so that they belong to one liquidation at a time. With liquidation numbers 10, 10
// and 11 in rows 0 to 2, a double click on row 0 marks 0 and 1, one on row 2 then leaves just 2
// marked, and a second one on row 2 leaves none.
void TFrmReimprimirLiquidacao::PMarcaDocumento(int linha)
{
  // An invalid index has row -1 and is ignored.
  if (linha < 0 || linha >= int(m_linhas.size())) return;
  if (m_tipo == tlIndividual) {
    // The state is read before the clearing: a marked row ends unmarked, while another row takes
    // the place of the previous mark.
    const bool marcada = m_marcadas.contains(linha);
    m_marcadas.clear();
    if (!marcada) m_marcadas << linha;
  } else {
    const TTipoLiquidacaoRec t = rrTipo(m_tipo);
    const int numero = m_linhas[size_t(linha)].numeroLiquidacao(t);
    QList<int> novas;
    // Collects the rows of this number that are not yet marked. As a liquidation is marked whole
    // or not at all, this gives either all its rows or an empty list, which unmarks it.
    for (int i = 0; i < int(m_linhas.size()); ++i) {
      if (m_linhas[size_t(i)].numeroLiquidacao(t) != numero) continue;
      if (!m_marcadas.contains(i)) novas << i;
    }
    m_marcadas = novas;
  }
  m_modelo->marcasMudaram();
  // Puts the cursor on the row just marked, since PImprimeVarios takes the receipt's header from
  // the cursor.
  dbgDocs->setCurrentIndex(m_modelo->index(linha, cDocto));
  btnImprimir->setEnabled(FHabilitaImpressao());
}

bool TFrmReimprimirLiquidacao::FHabilitaImpressao() { return !m_marcadas.isEmpty(); }

// ---------------------------------------------------------------- printing

int TFrmReimprimirLiquidacao::FModelo(int tipoRecibo) const
{
  // Turns TipoReciboLiquidacao into the receipt to print: 0 text, 1 graphic, with 2 asking the
  // user. Any other value gives -1, for which the callers print nothing.
  switch (tipoRecibo) {
  case 0: return 0;
  case 1: return 1;
  case 2:
    return TMessageUtil::FConfirmacao(QStringLiteral(
             "Deseja imprimir em Modelo Gráfico 80 mm?\rCaso informe NÃO, a impressão será no Modelo Padrão."))
             ? 1
             : 0;
  default: return -1;
  }
}

void TFrmReimprimirLiquidacao::btnImprimirClick()
{
  // The print methods take the first mark without testing, so an empty set of marks must stop
  // here.
  if (!btnImprimir->isEnabled() || m_marcadas.isEmpty()) return;
  try {
    switch (m_tipo) {
    case tlIndividual: PImprimeIndividual(); break;
    case tlLote: PImprimeLote(); break;
    case tlValor: PImprimeValor(); break;
    case tlIntegrada: PImprimeIntegrada(); break;
    default: break;
    }
  } catch (const EErro& e) {
    // Errors from reading the parameters, the branch or the cheques and from the printing itself
    // all end in this message; rows and marks stay, so the print can be tried again.
    TMessageUtil::FAlerta(QStringLiteral("Ocorreu um erro durante a impressão:\r") + e.mensagem());
  }
}

// Copies one row into one receipt document, for the individual receipt and for each document of
// the others. The movement's date and value become the payment's date and value. ValorEmAbertoLiq
// is not carried over; PImprimeIndividual puts it in by itself.
void TFrmReimprimirLiquidacao::PPreencheDados(TDadosRecibo& d, const TLinhaReimpressao& l) const
{
  d.OrdemLiqReceber = QString::number(l.OrdemLiqReceber);
  d.CodLiqValor = QString::number(l.CodLiqValor);
  d.CodLiqIntegrada = QString::number(l.CodLiqIntegrada);
  d.CodCliente = l.CodCliente;
  d.NomeCliente = l.NomeCliente;
  d.CodDocto = l.CodDocto;
  d.TipoMov = l.TipoMov;
  d.TipoDocto = l.TipoDocto;
  d.DtEmissao = l.DtEmissao;
  d.DtPagamento = l.DtMovimento;
  d.DtVencimento = l.DtVencimento;
  d.ValorDocto = l.ValorDocto;
  d.ValorPago = l.ValorMov;
  d.JurosMulta = l.JurosMulta;
  d.ValorDesconto = l.ValorDesc;
  d.ValorCorrigido = l.ValorCorrigido;
  d.ValorAberto = l.ValorAberto;
}

void TFrmReimprimirLiquidacao::PImprimeIndividual()
{
  // The marked row (the cursor may have moved since it was marked).
  const TLinhaReimpressao& l = m_linhas[size_t(m_marcadas.first())];
  // Declared ahead of the receipt, which keeps a pointer to it, so that it lives until the print
  // is done.
  TDadosRecibo d;
  d.Pararec = TParametrosRecibo::FLer(conexao());
  // The DAO hands over the branch, and release() passes that ownership to the shared pointer.
  d.Filial = std::shared_ptr<TFiliais>(TFiliaisDao(conexao()).BuscaFilial(l.CodEmpresa).release());
  PPreencheDados(d, l);
  // Must follow PPreencheDados, which sets the document's full value. A document of 1.000,00 with
  // 400,00 already settled shows 600,00 here, the amount open before this liquidation.
  d.ValorDocto = l.ValorEmAbertoLiq;
  const int modelo = FModelo(d.Pararec.TipoReciboLiquidacao);
  if (modelo == 0) {
    TReciboLiquidacaoIndividual recibo(&d);
    recibo.Imprimir();
  } else if (modelo == 1) {
    TDMRelReciboGrafLiq grafico(conexao());
    // Set before the print call so that the graphic receipt knows it is a second copy.
    grafico.SegundaVia = true;
    TDadosReciboGraficoIndividual g;
    g.CodEmpresa = l.CodEmpresa;
    g.CodCliente = l.CodCliente;
    g.NomeCliente = l.NomeCliente;
    g.CodDocto = l.CodDocto;
    g.DtPagamento = rrData(l.DtMovimento);
    g.DtVencimento = rrData(l.DtVencimento);
    g.DtEmissao = rrData(l.DtEmissao);
    // The same open value as in the text receipt, so both models show the same amount.
    g.VlrDocto = l.ValorEmAbertoLiq;
    g.VlrJurosMulta = l.JurosMulta;
    g.VlrDesconto = l.ValorDesc;
    g.VlrPago = l.ValorMov;
    g.VlrExtenso = FValorExtensoRecibo(l.ValorMov);
    g.Usuario = UsuarioAtual;
    // The date in words is the current liquidation movement date, whereas DtPagamento keeps the
    // original payment date.
    g.DataExtenso = FDataExtensoRecibo(FDataMovimentoLiquidacao());
    g.FormaPagto = l.FormaPgto;
    g.Parcial = l.TipoMov == QLatin1String("05");
    grafico.PImprimeReciboIndividual(g);
  }
}

namespace {

// The header of a receipt of several documents and one entry per marked row.
template <typename TDados>
void rrMontaVarios(TDados& d, const TLinhaReimpressao& atual, const std::vector<TLinhaReimpressao>& linhas,
                   const QList<int>& marcadas,
                   const std::function<void(TDadosRecibo&, const TLinhaReimpressao&)>& preenche)
{
  // The header's numbers, customer and payment date come from one row. Its amounts are not set
  // here because PAdicionaDocumento sums them: documents paid with 100,00 and 50,00 leave
  // ValorPago at 150,00.
  d.OrdemLiqReceber = QString::number(atual.OrdemLiqReceber);
  d.CodLiqValor = QString::number(atual.CodLiqValor);
  d.CodLiqIntegrada = QString::number(atual.CodLiqIntegrada);
  d.CodCliente = atual.CodCliente;
  d.NomeCliente = atual.NomeCliente;
  d.DtPagamento = atual.DtMovimento;
  for (int i : marcadas) {
    auto doc = std::make_shared<TDadosRecibo>();
    // The filling comes through a callback since this free function serves the window's own
    // member; it must run before the document is added, or zeros would be summed.
    preenche(*doc, linhas[size_t(i)]);
    d.PAdicionaDocumento(doc);
  }
}

// The cheques as the graphic receipt prints them: by value with their
// good-for date, integrated with the drawer's CPF/CNPJ and name.
std::unique_ptr<TColCheques> rrChequesGraficos(const TColPreterc& cheques, bool integrada)
{
  // Builds a separate list owned by the caller; the cheques read from the database are left
  // unchanged.
  auto r = std::make_unique<TColCheques>();
  for (int i = 0; i < cheques.Count(); ++i) {
    const TPreterc* p = cheques.GetItem(i);
    auto c = std::make_unique<TCheque>();
    c->Banco = p->GetCodbanco();
    c->Agencia = p->GetCodagen();
    c->Conta = p->GetConta();
    c->Numero = p->GetNumcheque();
    c->Valor = p->GetVlrcheque();
    if (integrada) {
      c->SetCpfCnpj(p->GetCgccpf());
      c->Sacador = p->GetSacado();
    } else {
      // The date comes from Dt_entrada, and a cheque without a valid one gets an empty text.
      const QDate entrada = p->GetDt_entrada().date();
      c->SetBomPara(entrada.isValid() ? entrada.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    }
    r->Add(std::move(c));
  }
  return r;
}

} // namespace

// Prints the receipt of several documents in the graphic model: 0 batch, 1 by value, any other
// number integrated. The cheques stay the caller's and may be null; a batch receipt takes none.
void TFrmReimprimirLiquidacao::PImprimeGrafico(int tipoGrafico, const TLinhaReimpressao& atual,
                                               const TDadosReciboLote& d, const TColCheques* cheques)
{
  TDMRelReciboGrafLiq grafico(conexao());
  grafico.SegundaVia = true;
  // ValorPago is the sum of the documents here, so the header must be complete before this method
  // is called.
  const QString extenso = FValorExtensoRecibo(d.ValorPago);
  const QString dataExtenso = FDataExtensoRecibo(FDataMovimentoLiquidacao());
  const QString pagamento = rrData(d.DtPagamento);
  switch (tipoGrafico) {
  case 0:
    grafico.PImprimeReciboLote(atual.CodEmpresa, d.CodCliente, d.NomeCliente, d.Documentos, d.ValorPago,
                               UsuarioAtual, dataExtenso, pagamento, extenso);
    break;
  case 1:
    grafico.PImprimeReciboValor(QString::number(atual.CodLiqValor), atual.CodEmpresa, d.CodCliente, d.NomeCliente,
                                cheques, d.Documentos, d.ValorPago, UsuarioAtual, dataExtenso, pagamento, extenso);
    break;
  default:
    grafico.PImprimeReciboIntegrada(atual.CodEmpresa, d.CodCliente, d.NomeCliente, cheques, d.Documentos,
                                    d.ValorPago, UsuarioAtual, dataExtenso, pagamento, extenso);
    break;
  }
}

// The three kinds share one routine, which tells them apart by m_tipo.
void TFrmReimprimirLiquidacao::PImprimeLote() { PImprimeVarios(); }
void TFrmReimprimirLiquidacao::PImprimeValor() { PImprimeVarios(); }
void TFrmReimprimirLiquidacao::PImprimeIntegrada() { PImprimeVarios(); }

void TFrmReimprimirLiquidacao::PImprimeVarios()
{
  // The header (branch, numbers, customer, payment date, cheques) comes from
  // the row under the cursor; the documents are the marked rows.
  const int cursor = linhaAtual();
  // Without a valid cursor the first marked row serves instead; btnImprimirClick has made sure
  // there is one. The reference holds as long as m_linhas is not changed during the print.
  const TLinhaReimpressao& atual =
    m_linhas[size_t(cursor >= 0 && cursor < int(m_linhas.size()) ? cursor : m_marcadas.first())];
  // This owns the receipt data, and comCheques is a second view of the same object, null for a
  // batch. Both receipt models use it, so it must last until the end of the method.
  std::unique_ptr<TDadosReciboLote> d;
  TDadosReciboValor* comCheques = nullptr;
  if (m_tipo == tlValor) d = std::make_unique<TDadosReciboValor>();
  else if (m_tipo == tlIntegrada) d = std::make_unique<TDadosReciboIntegrada>();
  else d = std::make_unique<TDadosReciboLote>();
  // The cast is valid because the kinds other than batch create a TDadosReciboValor or a class
  // derived from it just above.
  if (m_tipo != tlLote) comCheques = static_cast<TDadosReciboValor*>(d.get());
  d->Pararec = TParametrosRecibo::FLer(conexao());
  d->Filial = std::shared_ptr<TFiliais>(TFiliaisDao(conexao()).BuscaFilial(atual.CodEmpresa).release());
  // Fills the header and adds the marked documents, so the totals are ready before either model
  // prints.
  rrMontaVarios(*d, atual, m_linhas, m_marcadas,
                [this](TDadosRecibo& doc, const TLinhaReimpressao& l) { PPreencheDados(doc, l); });
  // The cheques of a liquidation by value by its number; of an integrated one
  // by the movement's number.
  if (m_tipo == tlValor) comCheques->Cheques = TPretercDaoImpl(conexao()).BuscarPorCodLiqValor(atual.CodLiqValor);
  if (m_tipo == tlIntegrada) comCheques->Cheques = TPretercDaoImpl(conexao()).BuscarPorNumDocOrig(atual.NumOrd);
  // The question about the model, if the parameter asks for one, comes after all data has been
  // read, so a failed read shows its error first.
  const int modelo = FModelo(d->Pararec.TipoReciboLiquidacao);
  if (modelo == 0) {
    std::unique_ptr<TBaseRecibo> recibo;
    if (m_tipo == tlValor) recibo = std::make_unique<TReciboLiquidacaoPorValor>(comCheques);
    else if (m_tipo == tlIntegrada)
      recibo = std::make_unique<TReciboLiquidacaoIntegrada>(static_cast<TDadosReciboIntegrada*>(comCheques));
    else recibo = std::make_unique<TReciboLiquidacaoEmLote>(d.get());
    // The text receipt works on the data held by d, which is still alive here.
    recibo->Imprimir();
  } else if (modelo == 1) {
    // Cheques can be missing twice over: a batch has no place for them, and another kind may have
    // taken none.
    const bool temCheques = comCheques && comCheques->Cheques;
    const std::unique_ptr<TColCheques> cheques =
      temCheques ? rrChequesGraficos(*comCheques->Cheques, m_tipo == tlIntegrada) : nullptr;
    // The graphic kinds count from 0, one below the window's. This relies on tlLote, tlValor and
    // tlIntegrada being consecutive from 1; renumbering them would print the wrong receipt.
    PImprimeGrafico(m_tipo - 1, atual, *d, cheques.get());
  }
}

/*
 * Runs a modal window in which one material's quantity is split over lots, each grid row holding a
 * lot, its quantity and its dates. FLancaLotes fills the fields before showing, because prepara
 * reads them on the first show to filter the temporary movements by material and load them into
 * the grid. Enter validates the current cell through FValidaCelula and moves on, while OK
 * validates the whole grid again and compares the total with the quantity asked. The temporary
 * table changes only when OK succeeds: PGravaLotesTmp replaces the rows visible through that same
 * filter, so the filter must stay on until the window closes.
 */
#include "purchasing/lotes/UFLancaLoteMat.h"
#include "ui_UFLancaLoteMat.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UServicosJanelas.h"
#include "core/datas/UDatas.h"
#include "core/funcoes/UNumeros.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/USessao.h"
#include "purchasing/lotes/UFDmLotes.h"
#include <QAbstractItemDelegate>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QTimer>

namespace {

// Columns of GridLotes. Their order drives the keyboard: teclaEnter advances by adding one to the
// column and treats kColValid as the last stop, so the columns after it are the hidden ones that
// carry the origin document and supplier of the lot.
enum : int { kColSeta = 0, kColLote = 1, kColEstoque = 2, kColQtde = 3, kColFabr = 4, kColValid = 5, kColDoc = 6,
             kColFornec = 7, kColunas = 8 };

// Quantity put in an empty cell once the lot is entered, and put back after a blank, unreadable or
// non-positive entry.
const QString kQtdePadrao = QStringLiteral("1,00");

// Totals and limits are compared by reading such text back, so the checks work on the two decimals
// shown and not on the original double.
QString llm_formata(double v) { return FFormataValor(QStringLiteral("0.00"), v).trimmed(); }

// A number typed with the decimal comma; false when the text is not one.
bool llm_numero(const QString& texto, double& v)
{
  // Blank text is turned away here, so callers can tell it from a typed zero. A parsing exception
  // ends as false and does not leave this function.
  const QString t = texto.trimmed();
  if (t.isEmpty()) return false;
  try {
    v = FTextoParaValor(t);
    return true;
  } catch (const EErro&) {
    return false;
  }
}

// For sums and comparisons: a blank or unreadable cell counts as 0, so half-filled rows do not
// disturb the running total.
double llm_valor(const QString& texto)
{
  double v = 0;
  return llm_numero(texto, v) ? v : 0;
}

// "010224" and "01022024" as "01/02/24" and "01/02/2024".
QString llm_barras(const QString& t)
{
  // Text of another length, or with a slash already in it, passes unchanged and is left for
  // llm_completa to judge.
  if ((t.size() == 6 || t.size() == 8) && !t.contains(QLatin1Char('/')))
    return t.left(2) + QLatin1Char('/') + t.mid(2, 2) + QLatin1Char('/') + t.mid(4);
  return t;
}

// The text completed as the date edits do; empty when it is no date.
QString llm_completa(const QString& t)
{
  try {
    // The completed text must also parse as a real calendar day in dd/MM/yyyy, so 31/02/2024 gives
    // the empty string that callers treat as an invalid date.
    const QString c = FCompletaData(t).trimmed();
    const QDate d = QDate::fromString(c, QStringLiteral("dd/MM/yyyy"));
    return d.isValid() ? c : QString();
  } catch (const EErro&) {
    return {};
  }
}

// Strict about the format: anything but dd/MM/yyyy gives an invalid QDate, which callers test with
// isValid.
QDate llm_data(const QString& t) { return QDate::fromString(t.trimmed(), QStringLiteral("dd/MM/yyyy")); }

QString llm_textoData(const QVariant& v)
{
  // A null date must show as an empty cell. A value that cannot be converted to a date is shown as
  // its own trimmed text.
  if (v.isNull()) return {};
  const QDateTime d = v.toDateTime();
  return d.isValid() ? d.date().toString(QStringLiteral("dd/MM/yyyy")) : v.toString().trimmed();
}

// An empty or invalid cell becomes a null variant, so the movement gets a null date and not an
// invalid one.
QVariant llm_dataVariant(const QString& t)
{
  const QDate d = llm_data(t);
  return d.isValid() ? QVariant(d.startOfDay()) : QVariant();
}

} // namespace

// Builds the controls and wires the keys, but loads no lots: the material, direction and operation
// are assigned after construction, so whatever depends on them waits for prepara.
TFLancaLoteMat::TFLancaLoteMat(TFDmLotes& dm, QWidget* pai)
  : QDialog(pai), ui(std::make_unique<Ui::TFLancaLoteMat>()), m_dm(dm)
{
  ui->setupUi(this);
  CodEmpresa = TServicosJanelas::FFilialLogada();
  DataMovimento = TSessao::get()->getDataMovimento();

  auto* g = ui->GridLotes;
  g->setColumnCount(kColunas);
  // One empty row is there from the start, as the grid needs a row to type in.
  g->setRowCount(1);
  g->setHorizontalHeaderLabels({QString(), QString::fromUtf8("Nº do Lote"), QStringLiteral("Estoque Atual"),
                                QStringLiteral("Quantidade"), QString::fromUtf8("Data Fabricação"),
                                QStringLiteral("Data Validade"), QString(), QString()});
  g->setColumnHidden(kColDoc, true);
  g->setColumnHidden(kColFornec, true);
  g->setColumnWidth(kColSeta, 20);
  g->verticalHeader()->setVisible(false);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                     QAbstractItemView::EditKeyPressed);
  // The filter sees Enter, Insert and Delete before the table does, which lets the window give
  // them its own meaning.
  g->installEventFilter(this);
  aplicaSomenteLeitura(0);
  // Enter in a cell editor closes it; the grid then runs its Enter.
  connect(g->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
          [this](QWidget*, QAbstractItemDelegate::EndEditHint dica) {
            // The SubmitModelCache hint is what the delegate sends for Enter, so leaving the
            // editor in another way does not advance. The zero timer lets the view finish closing
            // the editor before teclaEnter moves the current cell.
            if (dica == QAbstractItemDelegate::SubmitModelCache) QTimer::singleShot(0, this, [this] { teclaEnter(); });
          });
  // The arrow follows the current row.
  connect(g, &QTableWidget::currentCellChanged, this, [this, g](int linha, int, int anterior, int) {
    // Either row can be missing, for example when there was no current row before or the old one
    // was just removed, so both items are tested.
    if (QTableWidgetItem* i = g->item(anterior, kColSeta)) i->setIcon(QIcon());
    if (QTableWidgetItem* i = g->item(linha, kColSeta)) i->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    g->viewport()->update();
  });

  auto* p = ui->GridPesq;
  p->setColumnCount(6);
  p->setHorizontalHeaderLabels({QStringLiteral("Lote"), QStringLiteral("Estoque"), QString::fromUtf8("Dt. Fabricação"),
                                QStringLiteral("Dt. Validade"), QStringLiteral("Documento"), QStringLiteral("Fornecedor")});
  p->setEditTriggers(QAbstractItemView::NoEditTriggers);
  p->setSelectionBehavior(QAbstractItemView::SelectRows);
  p->installEventFilter(this);
  // The pick list stays hidden until abrePesquisa lays it over the window.
  p->hide();
  connect(p, &QTableWidget::cellDoubleClicked, this, [this](int, int) { tomaLoteDaPesquisa(); });

  // These labels are created before the loop over the children below, so that loop reaches them
  // too. prepara finds them again by object name to write the direction and the operation.
  auto* tipo = new QLabel(this);
  tipo->setObjectName(QStringLiteral("PainelTipo"));
  auto* modo = new QLabel(this);
  modo->setObjectName(QStringLiteral("PainelModo"));
  ui->StatusBar->addWidget(tipo, 1);
  ui->StatusBar->addWidget(modo, 1);

  // The two grids already have the filter. Cell editors do not exist yet at this point, so they
  // are not covered and keep their own key handling.
  for (QWidget* w : findChildren<QWidget*>())
    if (w != g && w != p) w->installEventFilter(this);

  connect(ui->BtLimpar, &QPushButton::clicked, this, &TFLancaLoteMat::limpa);
  connect(ui->BtOk, &QPushButton::clicked, this, &TFLancaLoteMat::confirma);
  connect(ui->BtSair, &QPushButton::clicked, this, &QDialog::reject);
}

TFLancaLoteMat::~TFLancaLoteMat() = default;

void TFLancaLoteMat::setProduto(const QString& codMat, const QString& descricao)
{
  ui->LbProduto->setText(codMat + QStringLiteral(" - ") + descricao);
}

void TFLancaLoteMat::setQuantidadeLancar(double quantidade) { ui->LbLancar->setText(llm_formata(quantidade)); }

// Runs the window for one material and returns true only when it was accepted. Cancelling leaves
// the temporary movements as they were.
bool TFLancaLoteMat::FLancaLotes(TFDmLotes& dm, const QString& codMat, const QString& descricao,
                                 const QString& codFornec, const QString& documento, const QString& tipoMov,
                                 const QString& entradaSaida, const QString& operacao, double quantidade, QWidget* pai)
{
  TFLancaLoteMat janela(dm, pai);
  // These fields must be set before the window is executed, since prepara reads them when it is
  // first shown and does not run a second time.
  janela.CodMat = codMat;
  janela.CodFornec = codFornec;
  janela.Documento = documento;
  janela.TipoMov = tipoMov;
  janela.EntradaSaida = entradaSaida;
  janela.Operacao = operacao;
  janela.setProduto(codMat, descricao);
  janela.setQuantidadeLancar(quantidade);
  const bool ok = TExecutorModal::FExecuta(&janela) == QDialog::Accepted;
  // prepara left the table filtered on this material. The filter is switched off on acceptance and
  // on cancel alike, so the caller sees the movements of the other materials again.
  dm.MvLotesMatTmp().setFiltrado(false);
  return ok;
}

// ---- cells ----

int TFLancaLoteMat::linhasDados() const { return ui->GridLotes->rowCount(); }

// Rows are counted from 1 here, as in linhaAtual and posiciona, while the table counts from 0. Row
// 0 stands for the header, so celula(kColLote, 0) returns the column title. A missing cell reads
// as empty text.
QString TFLancaLoteMat::celula(int coluna, int linha) const
{
  if (linha == 0) {
    const QTableWidgetItem* h = ui->GridLotes->horizontalHeaderItem(coluna);
    return h ? h->text() : QString();
  }
  const QTableWidgetItem* i = ui->GridLotes->item(linha - 1, coluna);
  return i ? i->text() : QString();
}

void TFLancaLoteMat::setCelula(int coluna, int linha, const QString& texto)
{
  // The header row and rows past the end are ignored without a message.
  if (linha < 1 || linha > linhasDados()) return;
  QTableWidgetItem* i = ui->GridLotes->item(linha - 1, coluna);
  if (!i) {
    // The table takes ownership of the item. A new item is editable by default, so the flags of
    // the row are applied again right after it is inserted.
    i = new QTableWidgetItem;
    ui->GridLotes->setItem(linha - 1, coluna, i);
    aplicaSomenteLeitura(linha - 1);
  }
  i->setText(texto);
}

int TFLancaLoteMat::colunaAtual() const { return ui->GridLotes->currentColumn(); }
// Gives 0 when no cell is current, which the key handlers test with linha < 1.
int TFLancaLoteMat::linhaAtual() const { return ui->GridLotes->currentRow() + 1; }

// The row is brought into range, so asking for the row after the last one stays on the last.
// teclaEnter and teclaDelete rely on this.
void TFLancaLoteMat::posiciona(int coluna, int linha)
{
  if (linha < 1) linha = 1;
  if (linha > linhasDados()) linha = linhasDados();
  ui->GridLotes->setCurrentCell(linha - 1, coluna);
}

// Tests isHidden and not isVisible, so the answer depends on the list's own state and not on
// whether the window is already on screen.
bool TFLancaLoteMat::pesquisaVisivel() const { return !ui->GridPesq->isHidden(); }

// The balance column always, the dates too on an exit, are not typed in.
void TFLancaLoteMat::aplicaSomenteLeitura(int linhaTabela)
{
  auto* g = ui->GridLotes;
  for (int c = 0; c < kColunas; ++c) {
    QTableWidgetItem* i = g->item(linhaTabela, c);
    // Missing items are created because a table position without an item is editable, which would
    // let the user type into the balance column.
    if (!i) {
      i = new QTableWidgetItem;
      g->setItem(linhaTabela, c, i);
    }
    const bool somenteLeitura = c == kColSeta || c == kColEstoque ||
                                (EntradaSaida == QLatin1String("S") && (c == kColFabr || c == kColValid));
    i->setFlags(somenteLeitura ? (Qt::ItemIsEnabled | Qt::ItemIsSelectable)
                               : (Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable));
  }
}

void TFLancaLoteMat::limpaLinha(int linha)
{
  // Starts at 1 to leave the arrow column alone, and goes on to the hidden document and supplier,
  // which would otherwise stay behind for the next lot typed in this row.
  for (int c = 1; c < kColunas; ++c) setCelula(c, linha, QString());
}

void TFLancaLoteMat::adicionaLinha()
{
  const int n = linhasDados();
  ui->GridLotes->setRowCount(n + 1);
  aplicaSomenteLeitura(n);
}

// Decides how strict FValidaCelula is about blanks. While OK is running or has the focus, a blank
// lot or date is refused; during normal typing a blank date is filled in and a blank lot may open
// the pick list.
bool TFLancaLoteMat::focoNoOk() const { return m_validandoOk || ui->BtOk->hasFocus(); }

// Shows the message and takes the user back to the cell at fault. The result is always false, so a
// check can refuse and leave in one return statement.
bool TFLancaLoteMat::recusa(const QString& mensagem, int coluna, int linha)
{
  TMessageUtil::FInformacao(mensagem);
  posiciona(coluna, linha);
  ui->GridLotes->setFocus();
  return false;
}

// ---- showing ----

void TFLancaLoteMat::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  // A dialog can be shown more than once; loading again would overwrite what was typed.
  if (!m_preparada) prepara();
}

void TFLancaLoteMat::prepara()
{
  m_preparada = true;
  TServicosJanelas::PAvisaExibicao(windowTitle());
  auto* tipo = findChild<QLabel*>(QStringLiteral("PainelTipo"));
  auto* modo = findChild<QLabel*>(QStringLiteral("PainelModo"));
  tipo->setText(EntradaSaida == QLatin1String("E")   ? QStringLiteral("  Entrada de Lotes")
                : EntradaSaida == QLatin1String("S") ? QString::fromUtf8("  Saída de Lotes")
                                                     : QString());
  if (Operacao == QLatin1String("I")) modo->setText(QString::fromUtf8("  Inclusão"));
  else if (Operacao == QLatin1String("A")) modo->setText(QString::fromUtf8("  Alteração"));
  else if (Operacao == QLatin1String("C")) modo->setText(QStringLiteral("  Consulta"));
  else if (Operacao == QLatin1String("P")) modo->setText(QStringLiteral("  Pesquisa"));
  else modo->clear();
  // In the other operations the grid and the OK button are disabled, so the movements can be seen
  // but not changed.
  const bool edita = Operacao == QLatin1String("I") || Operacao == QLatin1String("A");
  ui->CkDtValidade->setEnabled(edita);
  ui->GridLotes->setEnabled(edita);
  ui->BtLimpar->setEnabled(edita);
  ui->BtOk->setEnabled(edita);
  ui->CkDtValidade->setVisible(EntradaSaida != QLatin1String("S"));
  // Row 0 got its flags in the constructor, before EntradaSaida was assigned. They are set again
  // so that the dates are locked on an exit.
  aplicaSomenteLeitura(0);

  TDadosMemoria& tmp = m_dm.MvLotesMatTmp();
  if (!tmp.Active()) m_dm.abreMvLotesMatTmp();
  // The old filter is switched off before the new condition is set and switched on. PGravaLotesTmp
  // later deletes whatever this filter shows.
  tmp.setFiltrado(false);
  tmp.setFiltro(TDadosMemoria::filtroIgual({{QStringLiteral("CODMAT"), CodMat}}));
  tmp.setFiltrado(true);
  const QList<int> linhas = tmp.linhasVisiveis();
  // With no movements yet, the empty row made by the constructor is kept for typing.
  if (!linhas.isEmpty()) ui->GridLotes->setRowCount(int(linhas.size()));
  for (int n = 0; n < linhas.size(); ++n) {
    aplicaSomenteLeitura(n);
    const int l = linhas[n];
    const int r = n + 1;
    setCelula(kColLote, r, tmp.valor(l, QStringLiteral("CODLOTE")).toString());
    setCelula(kColQtde, r, llm_formata(tmp.valor(l, QStringLiteral("QUANTIDADE")).toDouble()));
    setCelula(kColFabr, r, llm_textoData(tmp.valor(l, QStringLiteral("DT_FABRICACAO"))));
    setCelula(kColValid, r, llm_textoData(tmp.valor(l, QStringLiteral("DT_VALIDADE"))));
    setCelula(kColDoc, r, tmp.valor(l, QStringLiteral("DOCTOORIG")).toString());
    setCelula(kColFornec, r, tmp.valor(l, QStringLiteral("CODFORNEC")).toString());
    // Done last because the balance lookup reads the lot and document cells of this same row.
    setCelula(kColEstoque, r,
              llm_formata(FEstoqueLote(CodEmpresa, CodMat, celula(kColLote, r), celula(kColDoc, r))));
  }
  atualizaTotal();
  posiciona(kColLote, 1);
  if (edita) ui->GridLotes->setFocus();
}

// Current balance of a lot, quantity received less quantity withdrawn, with nulls taken as 0: 10
// received and 4 withdrawn give 6. Without a document a single matching row is read, not the sum
// over documents. An unknown lot gives 0, the same as an exhausted one.
double TFLancaLoteMat::FEstoqueLote(const QString& codEmpresa, const QString& codMat, const QString& codLote,
                                    const QString& documento)
{
  TConsulta q(m_dm.conexao());
  q.SQL().Add(QStringLiteral("SELECT FIRST 1 COALESCE(QUANTIDADE, 0) - COALESCE(QTDEBAIXADA, 0) AS ESTOQUE FROM LOTESMAT"));
  q.SQL().Add(QStringLiteral("WHERE CODEMPRESA = :PCODEMPRESA AND CODMAT = :PCODMAT AND CODLOTE = :PCODLOTE"));
  if (!documento.isEmpty()) q.SQL().Add(QStringLiteral("AND DOCUMENTO = :PDOCUMENTO"));
  q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(codEmpresa);
  q.ParamByName(QStringLiteral("PCODMAT")).setAsString(codMat);
  q.ParamByName(QStringLiteral("PCODLOTE")).setAsString(codLote);
  if (!documento.isEmpty()) q.ParamByName(QStringLiteral("PDOCUMENTO")).setAsString(documento);
  q.Open();
  return q.IsEmpty() ? 0 : q.Fields(0).AsFloat();
}

// ---- checks ----

bool TFLancaLoteMat::FValidaCelula(int coluna, int linha)
{
  const bool saida = EntradaSaida == QLatin1String("S");
  // 0 refuses a missing lot or an insufficient balance. With a missing lot, 1 warns and goes on,
  // and other values go on silently.
  const int aviso = m_dm.AvisaNaoExisteLote();
  switch (coluna) {
  case kColLote: {
    const QString lote = celula(kColLote, linha);
    if (lote.trimmed().isEmpty() && focoNoOk()) {
      setCelula(kColLote, linha, QString());
      return recusa(QString::fromUtf8("O Nº do Lote não pode ficar em branco!"), kColLote, linha);
    }
    if (!lote.trimmed().isEmpty()) {
      // Trailing blanks are dropped for the comparison, so "A1 " is refused when another row holds
      // "A1".
      QString semBrancos = lote;
      while (semBrancos.endsWith(QLatin1Char(' '))) semBrancos.chop(1);
      // Starts at row 0, so the column title itself is not accepted as a lot number. The
      // comparison looks at the number alone, whatever the document.
      for (int r = 0; r <= linhasDados(); ++r) {
        if (r == linha) continue;
        const QString outro = celula(kColLote, r);
        if (!outro.isEmpty() && (outro == lote || outro == semBrancos)) {
          setCelula(kColLote, linha, QString());
          return recusa(QString::fromUtf8("Nº do Lote já existe na lista!"), kColLote, linha);
        }
      }
    }
    setCelula(kColEstoque, linha, llm_formata(FEstoqueLote(CodEmpresa, CodMat, lote, celula(kColDoc, linha))));
    if (!focoNoOk() && celula(kColQtde, linha).isEmpty()) setCelula(kColQtde, linha, kQtdePadrao);
    // On an entry the lot originates from the document being posted, so its number and supplier go
    // into the hidden cells that PGravaLotesTmp reads.
    if (EntradaSaida == QLatin1String("E")) {
      setCelula(kColDoc, linha, Documento);
      setCelula(kColFornec, linha, CodFornec);
    }
    if (!saida) {
      // Stopping on the balance column makes teclaEnter, which adds one, land on the quantity: 2 +
      // 1 = 3.
      posiciona(kColEstoque, linha);
      return true;
    }
    if (!lote.trimmed().isEmpty()) {
      const bool achou = m_dm.FLocalizaLotesMat(CodEmpresa, CodMat, lote, celula(kColDoc, linha));
      if (!achou) {
        if (aviso == 0) {
          limpaLinha(linha);
          return recusa(QString::fromUtf8("Lote não cadastrado!"), kColLote, linha);
        }
        if (aviso == 1) TMessageUtil::FAlerta(QString::fromUtf8("Atenção! Lote não cadastrado!"));
      }
      TConsulta& l = m_dm.LotesMat();
      // Tells whether the dataset stands on a usable row. It is false for an unknown lot, and also
      // when the search below runs past the last row.
      bool alcancou = achou;
      if (achou) {
        l.First();
        // A row that already has its origin document is judged by the first record found. Without
        // one, the first record with a positive balance is taken: with balances 0, 0 and 5 it is
        // the third.
        if (!celula(kColDoc, linha).trimmed().isEmpty()) {
          if (l.FieldByName(QStringLiteral("ESTOQUE")).AsFloat() <= 0 && aviso == 0) {
            limpaLinha(linha);
            return recusa(QString::fromUtf8("Não há Quantidade disponível do lote!"), kColLote, linha);
          }
        } else {
          while (!l.Eof() && l.FieldByName(QStringLiteral("ESTOQUE")).AsFloat() <= 0) l.Next();
          alcancou = !l.Eof();
          if (!alcancou && aviso == 0) {
            limpaLinha(linha);
            return recusa(QString::fromUtf8("Não há Quantidade disponível do lote!"), kColLote, linha);
          }
        }
      }
      // Reads a field only when a record was reached. Otherwise the cells are emptied, so no data
      // of an earlier lot remains in the row.
      const auto texto = [&](const char* campo) {
        return alcancou ? l.FieldByName(QLatin1String(campo)).AsString().trimmed() : QString();
      };
      setCelula(kColFabr, linha, alcancou ? llm_textoData(l.FieldByName(QStringLiteral("DT_FABRICACAO")).Value()) : QString());
      setCelula(kColValid, linha, alcancou ? llm_textoData(l.FieldByName(QStringLiteral("DT_VALIDADE")).Value()) : QString());
      setCelula(kColDoc, linha, texto("DOCUMENTO"));
      setCelula(kColFornec, linha, texto("CODFORNEC"));
      posiciona(kColEstoque, linha);
      return true;
    }
    // A blank lot on an exit asks for the pick list. Searching without lot or document finds the
    // lots of the material, and that result is what abrePesquisa shows.
    if (!m_dm.FLocalizaLotesMat(CodEmpresa, CodMat, {}, {})) {
      const QString msg = QString::fromUtf8("Não existe entrada de lote desse produto!");
      if (aviso == 0) {
        limpaLinha(linha);
        return recusa(msg, kColLote, linha);
      }
      if (aviso == 1) TMessageUtil::FAlerta(msg);
    }
    abrePesquisa();
    // False keeps teclaEnter from moving on while the list is open. tomaLoteDaPesquisa runs the
    // check again with the chosen lot.
    return false;
  }
  case kColQtde: {
    const QString t = celula(kColQtde, linha);
    if (t.trimmed().isEmpty()) {
      setCelula(kColQtde, linha, kQtdePadrao);
      return recusa(QString::fromUtf8("A quantidade não pode ficar em branco!"), kColQtde, linha);
    }
    double v = 0;
    if (!llm_numero(t, v)) {
      setCelula(kColQtde, linha, kQtdePadrao);
      return recusa(QString::fromUtf8("Quantidade inválida!"), kColQtde, linha);
    }
    setCelula(kColQtde, linha, llm_formata(v));
    // Zero is refused together with the negative values, and the default quantity returns to the
    // cell.
    if (v <= 0) {
      setCelula(kColQtde, linha, kQtdePadrao);
      return recusa(QString::fromUtf8("A quantidade não pode ser menor que zero!"), kColQtde, linha);
    }
    if (saida) {
      // The limit is the balance shown in the row, and it blocks only when the parameter is 0.
      if (v > llm_valor(celula(kColEstoque, linha)) && aviso == 0)
        return recusa(QString::fromUtf8("Quantidade não disponível para venda!"), kColQtde, linha);
      // On an exit the dates come from the lot and are not typed. Moving to the last column makes
      // teclaEnter skip them and go straight to the total.
      posiciona(kColValid, linha);
    }
    return true;
  }
  case kColFabr: {
    QString t = celula(kColFabr, linha).trimmed();
    if (t.isEmpty() && focoNoOk())
      return recusa(QString::fromUtf8("A data de fabricação não pode ficar em branco!"), kColFabr, linha);
    // During typing, a blank takes the movement date, so Enter alone accepts the usual day.
    if (t.isEmpty()) t = DataMovimento.toString(QStringLiteral("dd/MM/yyyy"));
    const QString completa = llm_completa(llm_barras(t));
    if (completa.isEmpty()) {
      setCelula(kColFabr, linha, QString());
      return recusa(QString::fromUtf8("Data Inválida!"), kColFabr, linha);
    }
    setCelula(kColFabr, linha, completa);
    return true;
  }
  case kColValid: {
    QString t = celula(kColValid, linha).trimmed();
    if (t.isEmpty() && focoNoOk())
      return recusa(QString::fromUtf8("A data de validade não pode ficar em branco!"), kColValid, linha);
    bool porDias = false;
    // With the box checked a whole number is a shelf life in days, added to the manufacturing
    // date: 10/01/2024 and 30 give 09/02/2024, and a blank counts as 0 days. The resulting date is
    // no longer a whole number, so a second check takes it as a date and does not add the days
    // again.
    if (ui->CkDtValidade->isChecked()) {
      bool numero = false;
      const int dias = (t.isEmpty() ? QStringLiteral("0") : t).toInt(&numero);
      const QDate fabricacao = llm_data(celula(kColFabr, linha));
      if (numero && fabricacao.isValid()) {
        t = fabricacao.addDays(dias).toString(QStringLiteral("dd/MM/yyyy"));
        porDias = true;
      }
    }
    if (!porDias) {
      if (t.isEmpty()) t = DataMovimento.toString(QStringLiteral("dd/MM/yyyy"));
      t = llm_barras(t);
    }
    const QString completa = llm_completa(t);
    const QDate fabricacao = llm_data(celula(kColFabr, linha));
    const QDate validade = llm_data(completa);
    // Both dates are needed for the comparison, so a missing manufacturing date also ends in the
    // invalid date message. Equal dates are accepted.
    if (fabricacao.isValid() && validade.isValid()) {
      setCelula(kColValid, linha, completa);
      if (fabricacao > validade) {
        setCelula(kColValid, linha, QString());
        return recusa(QString::fromUtf8("A data de validade não pode ser menor que a data de fabricação!"), kColValid,
                      linha);
      }
      return true;
    }
    setCelula(kColValid, linha, QString());
    return recusa(QString::fromUtf8("Data Inválida!"), kColValid, linha);
  }
  default:
    return true;
  }
}

// ---- keys ----

double TFLancaLoteMat::totalLancado() const
{
  double total = 0;
  for (int r = 1; r <= linhasDados(); ++r) total += llm_valor(celula(kColQtde, r));
  return total;
}

void TFLancaLoteMat::atualizaTotal() { ui->LbLancado->setText(llm_formata(totalLancado())); }

// Checks the current cell and moves to the next stop. After the last column it compares the total
// with the quantity asked and goes either to a further row or to the OK button.
void TFLancaLoteMat::teclaEnter()
{
  const int linha = linhaAtual();
  if (linha < 1 || !ui->GridLotes->isEnabled()) return;
  if (!FValidaCelula(colunaAtual(), linha)) return;
  // Read again because the check may have moved the cell: from lot to balance, or from quantity to
  // the last column on an exit.
  const int coluna = colunaAtual();
  if (coluna < kColValid) {
    posiciona(coluna + 1, linhaAtual());
    return;
  }
  const double total = totalLancado();
  atualizaTotal();
  // With 10,00 asked and 4,00 entered, another lot row is offered. A total that is too high also
  // goes to OK, where confirma refuses it.
  if (llm_valor(ui->LbLancar->text()) > total + TFDmLotes::kTolerancia) {
    // A row is added only when the last one has a lot, so repeated Enter does not pile up empty
    // rows.
    if (!celula(kColLote, linhasDados()).trimmed().isEmpty()) adicionaLinha();
    posiciona(kColLote, linhaAtual() + 1);
  } else {
    ui->BtOk->setFocus();
  }
}

void TFLancaLoteMat::teclaInsert()
{
  if (!celula(kColLote, linhasDados()).trimmed().isEmpty()) adicionaLinha();
  posiciona(kColLote, linhasDados());
}

void TFLancaLoteMat::teclaDelete()
{
  const int linha = linhaAtual();
  // A row without a lot is left as it is.
  if (linha < 1 || celula(kColLote, linha).trimmed().isEmpty()) return;
  const int coluna = colunaAtual();
  // Every cell of the rows below (the hidden ones too) moves up one row.
  for (int r = linha; r < linhasDados(); ++r)
    for (int c = 1; c < kColunas; ++c) setCelula(c, r, celula(c, r + 1));
  // After the shift the last row is a copy of the one above it. It is cleared first because, when
  // it is the sole row, it is kept and not removed.
  limpaLinha(linhasDados());
  if (linhasDados() > 1) ui->GridLotes->setRowCount(linhasDados() - 1);
  posiciona(coluna, linha);
  atualizaTotal();
}

void TFLancaLoteMat::limpa()
{
  // Going through zero rows discards the items with their texts, hidden cells included. The
  // temporary table is not touched here, so cancelling afterwards still keeps the earlier
  // movements.
  ui->GridLotes->setRowCount(0);
  ui->GridLotes->setRowCount(1);
  aplicaSomenteLeitura(0);
  posiciona(kColLote, 1);
  ui->GridLotes->setFocus();
}

// Validates each row again, requires the total to match and only then writes the temporary
// movements and closes. A refusal leaves the window open with the grid usable.
void TFLancaLoteMat::confirma()
{
  // A last row without a lot is the one offered for further typing and must not fail the check.
  // Just one is dropped; a blank lot further up is refused.
  if (linhasDados() > 0 && celula(kColLote, linhasDados()).trimmed().isEmpty())
    ui->GridLotes->setRowCount(linhasDados() - 1);
  // Makes blanks count as errors during the loop, even if the button does not hold the focus. Each
  // way out of this method has to reset it, or later typing would be judged as strictly.
  m_validandoOk = true;
  const auto restaura = [this] {
    m_validandoOk = false;
    // The grid always keeps one row to type in.
    if (linhasDados() == 0) {
      adicionaLinha();
      posiciona(kColLote, 1);
    }
  };
  for (int r = 1; r <= linhasDados(); ++r)
    for (int c = kColLote; c <= kColValid; ++c)
      if (!FValidaCelula(c, r)) {
        restaura();
        return;
      }
  const double total = totalLancado();
  // Differences both ways are refused: 4,00 + 5,50 against 10,00 fails, as would 10,50.
  if (qAbs(total - llm_valor(ui->LbLancar->text())) > TFDmLotes::kTolerancia) {
    TMessageUtil::FInformacao(QString::fromUtf8("A quantidade total dos lotes não confere com a quantidade do item!"));
    // Must come before the cell is positioned, since the grid may have no rows at this point.
    restaura();
    posiciona(kColQtde, linhaAtual());
    ui->GridLotes->setFocus();
    return;
  }
  m_validandoOk = false;
  ui->LbLancado->setText(llm_formata(total));
  // Written before accept, while the filter on the material is still on.
  PGravaLotesTmp();
  accept();
}

void TFLancaLoteMat::PGravaLotesTmp()
{
  TDadosMemoria& tmp = m_dm.MvLotesMatTmp();
  if (!tmp.Active()) m_dm.abreMvLotesMatTmp();
  // The material's own movements (the filter set when the window was shown).
  const QList<int> visiveis = tmp.linhasVisiveis();
  // Removed from the highest index down, so the indexes still to be processed stay valid.
  for (int i = int(visiveis.size()) - 1; i >= 0; --i) tmp.removeLinha(visiveis[i]);
  for (int r = 1; r <= linhasDados(); ++r) {
    if (celula(kColLote, r).trimmed().isEmpty()) continue;
    const QString origem = celula(kColDoc, r);
    // The key fields come from the window, the rest from the row. QUANTANT keeps the balance the
    // lot showed when it was confirmed, and a row without an origin document takes the current
    // one.
    tmp.adiciona({{QStringLiteral("CODEMPRESA"), CodEmpresa},
                  {QStringLiteral("TIPOMOV"), TipoMov},
                  {QStringLiteral("DOCUMENTO"), Documento},
                  {QStringLiteral("CODMAT"), CodMat},
                  {QStringLiteral("CODLOTE"), celula(kColLote, r)},
                  {QStringLiteral("QUANTANT"), llm_valor(celula(kColEstoque, r))},
                  {QStringLiteral("QUANTIDADE"), llm_valor(celula(kColQtde, r))},
                  {QStringLiteral("DT_FABRICACAO"), llm_dataVariant(celula(kColFabr, r))},
                  {QStringLiteral("DT_VALIDADE"), llm_dataVariant(celula(kColValid, r))},
                  {QStringLiteral("DOCTOORIG"), origem.isEmpty() ? Documento : origem},
                  {QStringLiteral("CODFORNEC"), celula(kColFornec, r)}});
  }
}

// ---- pick list ----

void TFLancaLoteMat::abrePesquisa()
{
  // Blocks the lot grid and its buttons while the list is open; fechaPesquisa enables them again.
  ui->PnGrid->setEnabled(false);
  ui->BtLimpar->setEnabled(false);
  ui->BtOk->setEnabled(false);
  auto* p = ui->GridPesq;
  // Shows the result of the latest lot lookup, so FValidaCelula must have run that search just
  // before.
  TDadosMemoria& d = m_dm.DsLotesMat();
  p->setRowCount(d.RecordCount());
  const QStringList campos{QStringLiteral("CODLOTE"),     QStringLiteral("ESTOQUE"),   QStringLiteral("DT_FABRICACAO"),
                           QStringLiteral("DT_VALIDADE"), QStringLiteral("DOCUMENTO"), QStringLiteral("CODFORNEC")};
  for (int r = 0; r < d.RecordCount(); ++r)
    for (int c = 0; c < campos.size(); ++c) {
      const QVariant v = d.valor(r, campos[c]);
      QString t = c == 1 ? llm_formata(v.toDouble()) : (c == 2 || c == 3) ? llm_textoData(v) : v.toString().trimmed();
      p->setItem(r, c, new QTableWidgetItem(t));
    }
  p->setGeometry(rect());
  p->show();
  p->raise();
  if (p->rowCount() > 0) p->setCurrentCell(0, 0);
  p->setFocus();
}

void TFLancaLoteMat::fechaPesquisa()
{
  ui->GridPesq->hide();
  ui->PnGrid->setEnabled(true);
  ui->BtLimpar->setEnabled(true);
  ui->BtOk->setEnabled(true);
}

void TFLancaLoteMat::tomaLoteDaPesquisa()
{
  // Opening the list did not change the current cell of the lot grid, so this is still the row
  // that asked for it.
  const int linha = linhaAtual();
  const QTableWidgetItem* i = ui->GridPesq->item(ui->GridPesq->currentRow(), 0);
  setCelula(kColLote, linha, i ? i->text() : QString());
  // Closed before the check, because a refusal puts the focus on the lot grid, which has to be
  // enabled again to take it.
  fechaPesquisa();
  // Only the lot number is taken from the list. The check fills in document, supplier, dates and
  // balance as if the number had been typed.
  if (FValidaCelula(kColLote, linha)) {
    posiciona(kColQtde, linha);
    ui->GridLotes->setFocus();
  }
}

void TFLancaLoteMat::resizeEvent(QResizeEvent* e)
{
  QDialog::resizeEvent(e);
  // The list covers the whole window, so it has to follow its size.
  if (pesquisaVisivel()) ui->GridPesq->setGeometry(rect());
}

bool TFLancaLoteMat::eventFilter(QObject* alvo, QEvent* e)
{
  if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(alvo, e);
  auto* k = static_cast<QKeyEvent*>(e);
  const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
  if (k->key() == Qt::Key_Escape) {
    // Handled here for each filtered control, so Escape means the same wherever the focus is.
    // Returning true keeps the control from handling it as well.
    keyPressEvent(k);
    return true;
  }
  if (alvo == ui->GridLotes) {
    // While a cell is edited its editor has the keys, not the grid.
    if (enter) teclaEnter();
    else if (k->key() == Qt::Key_Insert) teclaInsert();
    else if (k->key() == Qt::Key_Delete) teclaDelete();
    else return false;
    return true;
  }
  if (alvo == ui->GridPesq) {
    // Other keys, such as the arrows, stay with the list for moving through its rows.
    if (!enter) return false;
    tomaLoteDaPesquisa();
    return true;
  }
  // Elsewhere Enter acts like Tab, on buttons too, so it moves the focus and does not press them.
  if (enter) {
    focusNextChild();
    return true;
  }
  // Up goes back one control, except in item views, where it has to move between rows.
  if (k->key() == Qt::Key_Up && !qobject_cast<QAbstractItemView*>(alvo)) {
    focusPreviousChild();
    return true;
  }
  return QDialog::eventFilter(alvo, e);
}

void TFLancaLoteMat::keyPressEvent(QKeyEvent* e)
{
  // Escape works in two steps: the first closes an open pick list and returns to the lot grid, the
  // next cancels the window.
  if (e->key() == Qt::Key_Escape) {
    if (pesquisaVisivel()) {
      fechaPesquisa();
      ui->GridLotes->setFocus();
    } else {
      reject();
    }
    return;
  }
  QDialog::keyPressEvent(e);
}

/*
 * Collects open receivables over several customer searches into m_documentos, which the dialog
 * hands over through its result code. A search validates the customer, loads the documents into
 * m_linhas and draws the grid from that list; marks and sorting change m_linhas first and the grid
 * after it. Including copies the marked rows into m_documentos and empties the customer and the
 * grid for the next search. Closing with Yes means there are documents to take, and Ignore means
 * the selection is to be left aside.
 */
#include "parties/clientes/cartas/USelecaoDocumentosPorCliente.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UFuncoesObjetos.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include "finance/clientes/UCliente.h"
#include "finance/receber/UDocurec.h"
#include "parties/pesquisas/UPesqCliente.h"
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString kSdcSelecioneCliente = QStringLiteral("Selecione o cliente.");

// An invalid date gives an empty string, so such a document shows a blank cell.
QString sdcData(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

} // namespace

TSelecaoDocumentosPorCliente::TSelecaoDocumentosPorCliente(QWidget* pai) : QDialog(pai)
{
  setObjectName(QStringLiteral("SelecaoDocumentosPorCliente"));
  setWindowTitle(QStringLiteral("Seleção de documentos por Cliente"));
  resize(720, 460);
  auto* v = new QVBoxLayout(this);
  auto* linha = new QHBoxLayout;
  linha->addWidget(new QLabel(QStringLiteral("Cliente"), this));
  m_codCliente = new QLineEdit(this);
  m_codCliente->setObjectName(QStringLiteral("edtCodCliente"));
  m_codCliente->setMaxLength(8);
  m_codCliente->setMaximumWidth(90);
  m_cliente = new QLineEdit(this);
  m_cliente->setObjectName(QStringLiteral("edtCliente"));
  m_cliente->setReadOnly(true);
  m_cliente->setFocusPolicy(Qt::NoFocus);
  m_btBuscar = new QPushButton(QStringLiteral("&Buscar Documentos"), this);
  m_btBuscar->setObjectName(QStringLiteral("btnBuscarDocumentos"));
  linha->addWidget(m_codCliente);
  linha->addWidget(m_cliente, 1);
  linha->addWidget(m_btBuscar);
  v->addLayout(linha);

  m_grade = new QTableWidget(0, 7, this);
  m_grade->setObjectName(QStringLiteral("grdDocumentos"));
  m_grade->setHorizontalHeaderLabels({QString(), QStringLiteral("Empresa"), QStringLiteral("Tipo"),
                                      QStringLiteral("Documento"), QStringLiteral("Emissão"),
                                      QStringLiteral("Vencimento"), QStringLiteral("Valor")});
  m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
  m_grade->verticalHeader()->hide();
  m_grade->setColumnWidth(coMarcador, 28);
  m_grade->horizontalHeader()->setSectionsClickable(true);
  m_grade->horizontalHeader()->setStretchLastSection(true);
  // The box is a child of the header and belongs to no layout, so PPosicionaMarcaTodos has to
  // place it over the first column.
  m_todos = new QCheckBox(m_grade->horizontalHeader());
  m_todos->setObjectName(QStringLiteral("chkMarcaTodos"));
  v->addWidget(m_grade, 1);

  auto* botoes = new QHBoxLayout;
  botoes->addStretch(1);
  const auto botao = [&](const QString& texto, const char* nome) {
    auto* b = new QPushButton(texto, this);
    b->setObjectName(QString::fromLatin1(nome));
    // QDialog would otherwise let Enter press one of these buttons from another field; here Enter
    // is handled by eventFilter.
    b->setAutoDefault(false);
    botoes->addWidget(b);
    return b;
  };
  QPushButton* incluir = botao(QStringLiteral("&Incluir títulos selecionados"), "btnIncluir");
  QPushButton* limpar = botao(QStringLiteral("&Limpar"), "btnLimpar");
  QPushButton* voltar = botao(QStringLiteral("&Voltar"), "btnVoltar");
  m_btBuscar->setAutoDefault(false);
  v->addLayout(botoes);
  auto* barra = new QStatusBar(this);
  barra->setObjectName(QStringLiteral("stbSelecao"));
  barra->setSizeGripEnabled(false);
  for (int i = 0; i < 2; ++i) {
    m_status[i] = new QLabel(barra);
    m_status[i]->setObjectName(QStringLiteral("Painel%1").arg(i));
    // The index doubles as stretch factor: panel 0 keeps its own width and panel 1 takes the rest
    // of the bar.
    barra->addWidget(m_status[i], i);
  }
  m_status[0]->setMinimumWidth(230);
  m_status[1]->setMinimumWidth(50);
  v->addWidget(barra);
  PStatus(QStringLiteral("Nenhum documento selecionado"), QStringLiteral("Selecione o cliente"));

  connect(m_btBuscar, &QPushButton::clicked, this, &TSelecaoDocumentosPorCliente::BtBuscarClick);
  connect(incluir, &QPushButton::clicked, this, &TSelecaoDocumentosPorCliente::BtIncluirClick);
  connect(limpar, &QPushButton::clicked, this, &TSelecaoDocumentosPorCliente::BtLimparClick);
  connect(voltar, &QPushButton::clicked, this, &TSelecaoDocumentosPorCliente::BtVoltarClick);
  connect(m_codCliente, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (t.isEmpty()) m_cliente->clear();
  });
  connect(m_grade, &QTableWidget::cellDoubleClicked, this, [this](int l, int) { PMarcaDocumento(l); });
  // Bound to clicked, not toggled: setChecked from code does not emit clicked, so PMarcaDocumento
  // can uncheck this box without unmarking every row.
  connect(m_todos, &QCheckBox::clicked, this, &TSelecaoDocumentosPorCliente::PMarcaTodos);
  // The mark column does not sort, as its header holds the "all" box.
  connect(m_grade->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
    if (c != coMarcador) POrdena(c);
  });
  connect(m_grade->horizontalHeader(), &QHeaderView::sectionResized, this,
          &TSelecaoDocumentosPorCliente::PPosicionaMarcaTodos);
  // eventFilter sees keys only from the widgets registered here; a new button needs to be added to
  // get the same Enter handling.
  for (QWidget* w : std::initializer_list<QWidget*>{m_codCliente, m_grade, m_btBuscar, incluir, limpar, voltar})
    w->installEventFilter(this);
  m_codCliente->setFocus();
}

QString TSelecaoDocumentosPorCliente::Status(int painel) const { return m_status[painel]->text(); }

// A null string leaves its panel as it is, which is why callers pass {} to change only the
// instruction.
void TSelecaoDocumentosPorCliente::PStatus(const QString& documentos, const QString& instrucao)
{
  if (!documentos.isNull()) m_status[0]->setText(documentos);
  if (!instrucao.isNull()) m_status[1]->setText(instrucao);
}

// Counts the documents already included, not the rows marked in the grid.
QString TSelecaoDocumentosPorCliente::FTextoQuantidade() const
{
  return QString::number(m_documentos.Count()) + QStringLiteral(" documentos selecionados.");
}

void TSelecaoDocumentosPorCliente::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  TFuncoesObjetos::PCentralizaForm(this);
  // Placed again once shown, because the header may not have its final height while the
  // constructor runs.
  PPosicionaMarcaTodos();
}

void TSelecaoDocumentosPorCliente::PPosicionaMarcaTodos()
{
  QHeaderView* h = m_grade->horizontalHeader();
  const QSize s = m_todos->sizeHint();
  // Centres the box in the mark column: with the column at 28 pixels and a box 16 wide, it starts
  // (28 - 16) / 2 = 6 pixels after the column's left edge.
  m_todos->setGeometry(h->sectionViewportPosition(coMarcador) + (h->sectionSize(coMarcador) - s.width()) / 2,
                       (h->height() - s.height()) / 2, s.width(), s.height());
}

// ------------------------------------------------------------------ customer

void TSelecaoDocumentosPorCliente::PLimpaCliente()
{
  m_codCliente->clear();
  m_cliente->clear();
}

// Leaves a customer's code and name in the fields and returns true, or puts the focus back on the
// code and returns false. An empty code opens the customer search; a typed one is looked up in
// Cliente.
bool TSelecaoDocumentosPorCliente::FValidaCliente()
{
  const QString digitado = m_codCliente->text().trimmed();
  if (digitado.isEmpty()) {
    // The search hands its choice over in two global variables, so both a confirmed search and a
    // filled code are required.
    const bool escolhido = TFPesqCliente::FPesquisa() && !VCodClientePesq.trimmed().isEmpty();
    if (escolhido) {
      m_codCliente->setText(VCodClientePesq.trimmed());
      m_cliente->setText(VNomeClientePesq);
    }
    // Emptied whatever the outcome, so that this choice is not taken for the result of a later
    // search.
    VCodClientePesq.clear();
    VNomeClientePesq.clear();
    if (!escolhido) {
      m_codCliente->setFocus();
      return false;
    }
  } else {
    const QString codigo = FZeroEsquerda(digitado, 8);
    TConsulta q(TConexoesPrograma::get()->CnOrvalis());
    q.setSQL(QStringLiteral("Select Nome From Cliente Where CodCliente = :PCodCliente"));
    q.ParamByName(QStringLiteral("PCodCliente")).setAsString(codigo);
    q.Open();
    if (q.IsEmpty()) {
      TMessageUtil::FAlerta(QStringLiteral("Cliente não cadastrado."));
      PLimpaCliente();
      m_codCliente->setFocus();
      return false;
    }
    // The code is written back in the form that was found, because BtBuscarClick binds the text of
    // this field to its query.
    m_codCliente->setText(codigo);
    m_cliente->setText(q.Fields(0).AsString().trimmed());
  }
  PStatus({}, QStringLiteral("Pesquise os documentos."));
  return true;
}

// ------------------------------------------------------------------ documents

void TSelecaoDocumentosPorCliente::BtBuscarClick()
{
  if (!FValidaCliente()) return;
  m_btBuscar->setEnabled(false);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // A new search drops the rows of the previous one, including marks not yet included; documents
  // already in m_documentos stay.
  m_linhas.clear();
  m_todos->setChecked(false);
  TConsulta q(TConexoesPrograma::get()->CnOrvalis());
  q.SQL() << QStringLiteral("SELECT DOCUREC.VALORDOCTO, DOCUREC.VALORDESC, DOCUREC.VALORPAGO, DOCUREC.VALORDEVOL, "
                            "DOCUREC.CODMOEDA, DOCUREC.DT_VENCIMENTO, DOCUREC.CODEMPRESA, DOCUREC.CODCLIENTE, "
                            "CLIENTE.NOME, DOCUREC.TIPODOCTO, DOCUREC.CODDOCTO, DOCUREC.DT_EMISSAO, DOCUREC.SITUACAO")
          << QStringLiteral("FROM DOCUREC INNER JOIN CLIENTE ON (CLIENTE.CODCLIENTE = DOCUREC.CODCLIENTE)")
          << QStringLiteral("WHERE DOCUREC.CODCLIENTE = :PCODCLIENTE AND DOCUREC.SITUACAO IN ('1', '3', '5')");
  if (!m_empresa.isEmpty()) q.SQL() << QStringLiteral(" AND DOCUREC.CODEMPRESA = :PCODEMPRESA ");
  q.SQL() << QStringLiteral("ORDER BY DT_VENCIMENTO, DT_EMISSAO");
  q.ParamByName(QStringLiteral("PCODCLIENTE")).setAsString(m_codCliente->text());
  // Bound under the same condition that added the clause above: the parameter exists in the SQL
  // only when a branch is set.
  if (!m_empresa.isEmpty()) q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(m_empresa);
  const auto texto = [&q](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); };
  const auto real = [&q](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsFloat(); };
  for (q.Open(); !q.Eof(); q.Next()) {
    TDocumentoAberto d;
    d.ValorDocto = real("VALORDOCTO");
    d.ValorDesc = real("VALORDESC");
    d.ValorPago = real("VALORPAGO");
    d.ValorDevol = real("VALORDEVOL");
    // Open value: a document of 1000.00 with 200.00 paid, 50.00 returned and 30.00 of discount
    // shows 720.00. It serves the grid and its sorting; BtIncluirClick passes on the four parts
    // instead.
    d.Valor = d.ValorDocto - d.ValorPago - d.ValorDevol - d.ValorDesc;
    d.CodMoeda = texto("CODMOEDA");
    d.Vencimento = q.FieldByName(QStringLiteral("DT_VENCIMENTO")).AsDateTime().date();
    d.Emissao = q.FieldByName(QStringLiteral("DT_EMISSAO")).AsDateTime().date();
    d.CodEmpresa = texto("CODEMPRESA");
    d.CodCliente = texto("CODCLIENTE");
    d.Nome = texto("NOME");
    d.TipoDocto = texto("TIPODOCTO");
    d.CodDocto = texto("CODDOCTO");
    d.Situacao = texto("SITUACAO");
    m_linhas << d;
  }
  // No header column has this number, so the first header click after a search sorts ascending.
  m_colunaOrdem = -1;
  PMostraGrade();
  // Cursor and button are restored before the warning below, which waits for the user.
  QApplication::restoreOverrideCursor();
  m_btBuscar->setEnabled(true);
  if (m_linhas.isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Não existem contas a receber abertas para o cliente indicado!"));
    PLimpaCliente();
    PStatus({}, kSdcSelecioneCliente);
    m_codCliente->setFocus();
    return;
  }
  PStatus({}, QStringLiteral("Selecione os documentos."));
  m_grade->setCurrentCell(0, coMarcador);
  m_grade->setFocus();
}

// Rebuilds every cell from m_linhas. Grid row l is m_linhas[l], and PMarcaDocumento relies on
// that, so whatever reorders or empties the list has to call this afterwards.
void TSelecaoDocumentosPorCliente::PMostraGrade()
{
  m_grade->setRowCount(int(m_linhas.size()));
  for (int l = 0; l < m_linhas.size(); ++l) {
    const TDocumentoAberto& d = m_linhas.at(l);
    const QString textos[] = {QString(), d.CodEmpresa, d.TipoDocto, d.CodDocto, sdcData(d.Emissao),
                              sdcData(d.Vencimento), FFormataValor(QStringLiteral("##,##0.00"), d.Valor).trimmed()};
    for (int c = 0; c <= coValor; ++c) {
      auto* i = new QTableWidgetItem(textos[c]);
      if (c == coMarcador) i->setCheckState(d.Marcado ? Qt::Checked : Qt::Unchecked);
      if (c == coValor) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      m_grade->setItem(l, c, i);
    }
  }
}

void TSelecaoDocumentosPorCliente::PMarcaDocumento(int linha)
{
  // Space on an empty grid arrives here with row -1.
  if (linha < 0 || linha >= m_linhas.size()) return;
  TDocumentoAberto& d = m_linhas[linha];
  d.Marcado = !d.Marcado;
  m_grade->item(linha, coMarcador)->setCheckState(d.Marcado ? Qt::Checked : Qt::Unchecked);
  // The "all" box follows the rows: it is checked when the last unmarked one gets its mark and
  // unchecked as soon as one loses it.
  m_todos->setChecked(std::all_of(m_linhas.cbegin(), m_linhas.cend(), [](const TDocumentoAberto& x) { return x.Marcado; }));
}

void TSelecaoDocumentosPorCliente::PMarcaTodos(bool marcar)
{
  // The click has already checked the box by now, so with no rows it is put back to unchecked.
  if (m_linhas.isEmpty()) {
    m_todos->setChecked(false);
    return;
  }
  for (TDocumentoAberto& d : m_linhas) d.Marcado = marcar;
  PMostraGrade();
}

void TSelecaoDocumentosPorCliente::POrdena(int coluna)
{
  // Compared with the previous column before that is overwritten below. Clicking "Valor" three
  // times gives ascending, descending, ascending; another column then starts ascending.
  m_descendente = coluna == m_colunaOrdem && !m_descendente;
  m_colunaOrdem = coluna;
  // Keys are the typed values, not the cell texts: as dates 31/01/2024 comes before 01/02/2024,
  // and as numbers 900.00 comes before 1,000.00.
  const auto chave = [coluna](const TDocumentoAberto& d) -> QVariant {
    switch (coluna) {
    case coEmpresa: return d.CodEmpresa;
    case coTipo: return d.TipoDocto;
    case coDocumento: return d.CodDocto;
    case coEmissao: return d.Emissao;
    case coVencimento: return d.Vencimento;
    default: return d.Valor;
    }
  };
  // Being stable, the sort keeps the earlier order among equal keys: sorting by "Emissão" and then
  // by "Empresa" leaves each branch in emission order. Equal keys must give false in both
  // directions, hence r > 0 and not a negated r < 0.
  std::stable_sort(m_linhas.begin(), m_linhas.end(), [&](const TDocumentoAberto& a, const TDocumentoAberto& b) {
    const int r = QVariant::compare(chave(a), chave(b)) == QPartialOrdering::Less ? -1
                  : QVariant::compare(chave(b), chave(a)) == QPartialOrdering::Less ? 1 : 0;
    return m_descendente ? r > 0 : r < 0;
  });
  m_grade->horizontalHeader()->setSortIndicatorShown(true);
  m_grade->horizontalHeader()->setSortIndicator(coluna, m_descendente ? Qt::DescendingOrder : Qt::AscendingOrder);
  PMostraGrade();
}

// ------------------------------------------------------------------ buttons

void TSelecaoDocumentosPorCliente::BtIncluirClick()
{
  // These pointers lead into m_linhas, so the list must not be changed or cleared until the loop
  // that builds the documents has ended.
  QList<const TDocumentoAberto*> marcados;
  for (const TDocumentoAberto& d : m_linhas)
    if (d.Marcado) marcados << &d;
  if (marcados.isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Nenhum documento foi selecionado!"));
    return;
  }
  if (!TMessageUtil::FConfirmacao(QStringLiteral("Confirma a seleção destes documentos?"))) return;
  PStatus({}, QStringLiteral("Selecionando documentos..."));
  // One customer object per customer, linked to every document of it.
  QHash<QString, std::shared_ptr<TCliente>> clientes;
  for (const TDocumentoAberto* d : marcados) {
    auto doc = std::make_unique<TDocurec>();
    // A reference to the map's slot: filling it below stores the customer for the next documents
    // of the same code. The map lasts for one click.
    std::shared_ptr<TCliente>& cliente = clientes[d->CodCliente];
    if (!cliente) {
      cliente = std::make_shared<TCliente>();
      cliente->SetCodcliente(d->CodCliente);
    }
    doc->SetCliente(cliente);
    doc->SetCodempresa(d->CodEmpresa);
    doc->SetCoddocto(d->CodDocto);
    doc->SetDt_emissao(QDateTime(d->Emissao, QTime(0, 0)));
    doc->SetDt_vencimento(QDateTime(d->Vencimento, QTime(0, 0)));
    doc->SetTipodocto(d->TipoDocto);
    doc->SetValordesc(d->ValorDesc);
    doc->SetValordocto(d->ValorDocto);
    doc->SetValorpago(d->ValorPago);
    doc->SetValordevol(d->ValorDevol);
    doc->SetCodmoeda(d->CodMoeda);
    doc->SetSituacao(d->Situacao);
    // A document that m_documentos already has, for instance from an earlier search of the same
    // customer, is dropped here together with its new object.
    if (!m_documentos.Existe(*doc)) m_documentos.Add(std::move(doc));
  }
  PStatus(FTextoQuantidade(), kSdcSelecioneCliente);
  PLimpaCliente();
  m_todos->setChecked(false);
  m_linhas.clear();
  PMostraGrade();
  m_codCliente->setFocus();
}

void TSelecaoDocumentosPorCliente::BtLimparClick()
{
  // After the confirmation both the rows on screen and everything included so far are discarded.
  if (!TMessageUtil::FConfirmacao(QStringLiteral("Deseja limpar a lista de documentos selecionados?"))) return;
  m_linhas.clear();
  PMostraGrade();
  m_todos->setChecked(false);
  m_documentos.Clear();
  PLimpaCliente();
  m_codCliente->setFocus();
  PStatus(QStringLiteral("Nenhum documento selecionado"), QStringLiteral("Selecione o cliente"));
}

void TSelecaoDocumentosPorCliente::BtVoltarClick()
{
  const int n = m_documentos.Count();
  const QString pergunta =
    n == 0 ? QStringLiteral("Nenhum documento foi selecionado.\rDeseja sair?")
           : FTextoQuantidade() + QStringLiteral("\rCaso precise pesquisar novos documentos após voltar,\r"
                                                 "a nova lista de documentos irá substituir a antiga.\r"
                                                 "Deseja voltar à tela anterior?");
  if (!TMessageUtil::FConfirmacao(pergunta)) return;
  // With nothing included the result is the same Ignore that PCancela gives.
  done(n > 0 ? QMessageBox::Yes : QMessageBox::Ignore);
}

// Esc arrives here. With a customer code in the field it offers to clear the selection instead of
// closing; once cleared, the field is empty and the next Esc goes to PCancela.
void TSelecaoDocumentosPorCliente::reject()
{
  if (!m_codCliente->text().trimmed().isEmpty())
    BtLimparClick();
  else
    PCancela();
}

void TSelecaoDocumentosPorCliente::closeEvent(QCloseEvent* e)
{
  // The event is refused and PCancela decides, since the default handling would go through reject
  // and could offer to clear instead of leaving.
  e->ignore();
  PCancela();
}

// Asks only when documents have been included. They are not removed from m_documentos, so the
// result code alone tells that the selection was cancelled.
void TSelecaoDocumentosPorCliente::PCancela()
{
  if (m_documentos.Count() > 0 &&
      !TMessageUtil::FConfirmacao(FTextoQuantidade() +
                                  QStringLiteral("\rDeseja cancelar a seleção e retornar à tela anterior?")))
    return;
  done(QMessageBox::Ignore);
}

bool TSelecaoDocumentosPorCliente::eventFilter(QObject* alvo, QEvent* e)
{
  if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(alvo, e);
  auto* k = static_cast<QKeyEvent*>(e);
  const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
  if (alvo == m_grade) {
    if (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier)) return true;
    if (k->key() == Qt::Key_Space) {
      // Marks the row from whichever column is current. The key stops here, as the grid would
      // otherwise also toggle the check of a current mark cell by itself.
      PMarcaDocumento(m_grade->currentRow());
      return true;
    }
  }
  // Must come before the general Enter handling below, which would move the focus instead of
  // pressing the button.
  if (auto* b = qobject_cast<QPushButton*>(alvo); enter && b) {
    b->click();
    return true;
  }
  if (enter) {
    // A refused customer keeps the focus on the code; an accepted one lets Enter move on to the
    // next control.
    if (alvo == m_codCliente && !FValidaCliente()) return true;
    focusNextChild();
    return true;
  }
  return QDialog::eventFilter(alvo, e);
}

/*
 * Lets the user gather payable documents, mark some of them and issue their payment
 * authorisations. A search puts its result in m_achados and shows it in m_candidatos, a grid laid
 * over the main one; picking a row copies the matching item from m_achados to m_lista. m_lista is
 * the real state: m_grade is redrawn from it after each change, and a grid row number serves as
 * the index into it. Issuing first stores the AP numbers, then prints, then clears the window.
 * While the candidates are open the filter fields are locked, and PLimpaGradeDocumentos is what
 * unlocks them.
 */
#include "payables/settlement/UFEmissaoAp.h"
#include "core/controles/UFuncoesGrade.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UCursorEspera.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "finance/modulos/UDm2.h"
#include "parties/pesquisas/UPesqFornece.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include "payables/settlement/UApoioJanelasAp.h"
#include "payables/settlement/UFListaAp.h"
#include "payables/settlement/URelApInd.h"
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Candidate grid columns.
enum { aiColTipo, aiColDocto, aiColValor, aiColVenc, aiColFornec, aiColunas };

// Brazilian format with two decimals: 1234.5 gives "1.234,50".
QString aiValorTexto(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

} // namespace

TFEmissaoAp::TFEmissaoAp(QWidget* pai) : TFrmBasico(pai), m_dm2(std::make_unique<TDm2>())
{
  setObjectName(QStringLiteral("FEmissaoAp"));
  setWindowTitle(QStringLiteral("Emissão de AP Individual"));
  auto edit = [this](const char* nome, int tamanho) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaxLength(tamanho);
    return e;
  };
  m_fornec = edit("edtCodFornec", 6);
  m_nomeFornec = edit("edtMostraFornec", 60);
  m_nomeFornec->setReadOnly(true);
  m_nomeFornec->setFocusPolicy(Qt::NoFocus);
  m_tipo = edit("edtTipoDocto", 2);
  m_docto = edit("edtCodDocto", 15);
  for (QLineEdit* e : {m_fornec, m_tipo, m_docto}) pgMaiusculas(e);
  m_tipos = new TComboLookup(this);
  m_tipos->setObjectName(QStringLiteral("cmbMostraTipoDoc"));
  apPreparaTipos(conexao(), m_tipos);
  pgLigaCodigoLista(this, m_tipo, m_tipos, {}, [this] { focusNextChild(); });
  m_btPesqDoc = pgBotao(this, QStringLiteral("F12"), "btnPesqDoc");
  m_btPesqDoc->setToolTip(QStringLiteral("F12  p/ Pesquisar em uma lista"));
  // Without focus on click, the button leaves the cursor in the field the user was typing in.
  m_btPesqDoc->setFocusPolicy(Qt::NoFocus);
  connect(m_btPesqDoc, &QPushButton::clicked, this, &TFEmissaoAp::btnPesqDocClick);

  auto* filtros = new QGridLayout;
  filtros->addWidget(new QLabel(QStringLiteral("Fornecedor"), this), 0, 0);
  filtros->addWidget(m_fornec, 0, 1);
  filtros->addWidget(m_nomeFornec, 0, 2, 1, 2);
  filtros->addWidget(new QLabel(QStringLiteral("Tipo Docto"), this), 1, 0);
  filtros->addWidget(m_tipo, 1, 1);
  filtros->addWidget(m_tipos, 1, 2, 1, 2);
  filtros->addWidget(new QLabel(QStringLiteral("Documento"), this), 2, 0);
  filtros->addWidget(m_docto, 2, 1);
  filtros->addWidget(m_btPesqDoc, 2, 2);

  m_candidatos = new QTableWidget(1, aiColunas, this);
  m_candidatos->setObjectName(QStringLiteral("strgDocupagFornec"));
  pgPreparaGradeEscolha(m_candidatos);
  // The header is hidden because row 0 of the grid holds the headings as ordinary cells; the
  // documents start at row 1.
  m_candidatos->horizontalHeader()->setVisible(false);
  const int larguras[aiColunas] = {64, 91, 64, 64, 87};
  for (int c = 0; c < aiColunas; ++c) m_candidatos->setColumnWidth(c, larguras[c]);
  connect(m_candidatos, &QTableWidget::cellDoubleClicked, this, [this](int l, int) { PAdicionaCandidato(l); });
  m_candidatos->installEventFilter(this);

  m_marcarTodos = new QCheckBox(QStringLiteral("Marcar Todos"), this);
  m_marcarTodos->setObjectName(QStringLiteral("chkMarcarTodos"));
  // This must stay on clicked, not toggled. PAtualizaMarcarTodos unticks the box from code when a
  // single row is unmarked, and toggled would then run this loop and unmark all the other rows
  // too.
  connect(m_marcarTodos, &QCheckBox::clicked, this, [this](bool v) {
    for (auto& i : m_lista) i.Marcador = v ? QStringLiteral("S") : QStringLiteral("N");
    PMostraLista();
  });

  m_grade = new QTableWidget(0, 0, this);
  m_grade->setObjectName(QStringLiteral("dbgDocupagAP"));
  apPreparaGrade(m_grade, false);
  connect(m_grade, &QTableWidget::cellDoubleClicked, this, [this](int l, int) {
    if (l >= 0 && l < m_lista.size()) PMarca(l, !m_lista[l].marcado());
  });
  m_grade->installEventFilter(this);

  m_btEmitir = pgBotao(this, QStringLiteral("&Emitir AP's"), "btnEmitirAPs");
  m_btEmitir->setEnabled(false);
  m_btReimprimir = pgBotao(this, QStringLiteral("&Reimprimir"), "btnReimprimir");
  m_btLimpar = pgBotao(this, QStringLiteral("&Limpar"), "btnLimpar");
  m_btSair = pgBotao(this, QStringLiteral("&Sair"), "btnSair");
  connect(m_btEmitir, &QPushButton::clicked, this, &TFEmissaoAp::btnEmitirAPsClick);
  connect(m_btLimpar, &QPushButton::clicked, this, &TFEmissaoAp::btnLimparClick);
  connect(m_btSair, &QPushButton::clicked, this, &TFEmissaoAp::btnSairClick);
  connect(m_btReimprimir, &QPushButton::clicked, this, [this] { TfrmReimprimeAP::PAbreModal(m_reimpressao); });

  auto* botoes = new QHBoxLayout;
  botoes->addWidget(m_marcarTodos);
  botoes->addStretch();
  for (QPushButton* b : {m_btEmitir, m_btReimprimir, m_btLimpar, m_btSair}) botoes->addWidget(b);
  auto* corpo = new QVBoxLayout(this);
  corpo->addLayout(filtros);
  // The candidates open over the AP list (outside the layout), so that
  // nothing of the window moves while they are shown.
  corpo->addWidget(m_grade, 1);
  corpo->addLayout(botoes);
  corpo->addWidget(new QLabel(QStringLiteral("Pressione <DEL> para deletar um documento"), this));
  resize(760, 520);
  PLimpaGradeDocumentos();
  m_fornec->setFocus();
}

// Defined here, where UDm2.h is included, because the unique_ptr needs the complete TDm2 to delete
// it.
TFEmissaoAp::~TFEmissaoAp() = default;

// A disabled field counts as already checked, so a caller that needs a real check must enable it
// first. An empty field opens the supplier search, and the code chosen there still goes through
// the same lookup as a typed one.
bool TFEmissaoAp::FValidaFornecedor()
{
  if (!m_fornec->isEnabled()) return true;
  if (m_fornec->text().trimmed().isEmpty()) {
    // The search hands its choice back in these two globals; clearing them first keeps an earlier
    // choice from being taken for a new one.
    VCodFornecPesq.clear();
    VNomeFornecPesq.clear();
    if (!TFPesqFornece::FPesquisa()) return pgRecusa(m_fornec, QStringLiteral("Informe um fornecedor."), false);
    m_fornec->setText(VCodFornecPesq);
    m_nomeFornec->setText(VNomeFornecPesq);
  }
  return apFConsultaFornecedor(*m_dm2, m_fornec, m_nomeFornec);
}

bool TFEmissaoAp::FValidaTipoDocto() { return apFValidaTipoDocto(conexao(), m_tipo, m_tipos); }

void TFEmissaoAp::PLimpaFiltros()
{
  for (QLineEdit* e : {m_fornec, m_nomeFornec, m_tipo, m_docto}) e->clear();
  m_tipos->setKeyValue(QVariant());
}

// Closes the candidate grid and unlocks the filters. It leaves m_achados and the filter texts as
// they are; btnLimparClick and PLimpaFiltros deal with those.
void TFEmissaoAp::PLimpaGradeDocumentos()
{
  m_candidatos->clearContents();
  m_candidatos->setRowCount(2);
  for (QWidget* w : std::initializer_list<QWidget*>{m_fornec, m_tipo, m_tipos, m_docto, m_btPesqDoc})
    w->setEnabled(true);
  m_candidatos->setVisible(false);
}

// Reached from the button, from F12 and from Enter in the document field. The supplier and type
// are checked before any search, and a failed check or an empty result leaves the filters unlocked
// and the candidates hidden.
void TFEmissaoAp::btnPesqDocClick()
{
  if (!m_btPesqDoc->isEnabled()) return;
  PLimpaGradeDocumentos();
  try {
    if (!FValidaFornecedor() || !FValidaTipoDocto()) return;
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return;
  }
  bool achou = false;
  {
    // The inner block ends the life of espera before the candidates are placed and shown.
    TCursorEspera espera;
    achou = FPesquisaDocumentos();
  }
  if (!achou) {
    m_candidatos->setVisible(false);
    return;
  }
  // The filters stay locked while the candidates are open, so they keep matching the rows on
  // display; the disabled button also stops a second search from starting.
  for (QWidget* w : std::initializer_list<QWidget*>{m_fornec, m_tipo, m_tipos, m_docto, m_btPesqDoc})
    w->setEnabled(false);
  // Frame on both sides, scroll bar and columns. With columns adding up to 370, a frame of 1 and a
  // scroll bar of 16, the width is 388, unless the main grid is narrower. Measured after the
  // search, because the search may have widened the columns.
  int largura = 2 * m_candidatos->frameWidth() + m_candidatos->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  for (int c = 0; c < aiColunas; ++c) largura += m_candidatos->columnWidth(c);
  // Both grids are children of this window, so the geometry of one can be used for the other
  // without conversion.
  m_candidatos->setGeometry(QRect(m_grade->geometry().topLeft(),
                                  QSize(qMin(largura, m_grade->width()), qMin(167, m_grade->height()))));
  m_candidatos->setVisible(true);
  m_candidatos->raise();
  // Row 0 is the heading, so the first document is in row 1.
  m_candidatos->setCurrentCell(1, 0);
  m_candidatos->setFocus();
}

// Returns true only when at least one candidate is left to show. An error, an empty result and a
// result wholly present in m_lista each give their own message and return false.
bool TFEmissaoAp::FPesquisaDocumentos()
{
  const QStringList cab{QStringLiteral("TD"), QStringLiteral("Documento"), QStringLiteral("Valor"),
                        QStringLiteral("Vencimento"), QStringLiteral("Cód.Fornecedor")};
  m_candidatos->setRowCount(2);
  for (int c = 0; c < aiColunas; ++c) m_candidatos->setItem(0, c, new QTableWidgetItem(cab[c]));
  TFiltroAp f;
  f.CodEmpresa = EmpresaAtual;
  f.CodFornec = m_fornec->text().trimmed();
  f.TipoDocto = m_tipo->text().trimmed();
  f.CodDocto = m_docto->text().trimmed();
  try {
    m_achados = TAutorizacaoPagamento::FPesquisa(conexao(), f);
  } catch (const EErro& e) {
    // Drops the result of the previous search, so that a failed one leaves nothing behind to pick
    // from.
    m_achados.clear();
    TMessageUtil::FErro(QStringLiteral("Houve um erro ao buscar os documentos a pagar.\r\n") + e.mensagem() +
                        QStringLiteral("\r\n") + e.nomeClasse());
    return false;
  }
  if (m_achados.isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Nenhum documento encontrado."));
    PLimpaFiltros();
    TMessageUtil::PFoco(m_fornec);
    return false;
  }
  // linha is the next free row, and the grid keeps one spare row below the last document because
  // setItem needs an existing row. With two new documents linha goes 1, 2, 3 and the row count 2,
  // 3, 4; the final setRowCount(3) leaves the heading and the two documents.
  int linha = 1;
  for (const TItemAp& i : m_achados) {
    bool presente = false;
    for (const TItemAp& l : m_lista)
      if (l.mesmoDocumento(i)) presente = true;
    // Documents already gathered are left out here, though they remain in m_achados.
    if (presente) continue;
    const QStringList v{i.TipoDocto.trimmed(), i.CodDocto.trimmed(), aiValorTexto(i.ValorDocto),
                        i.DtVencimento.toString(QStringLiteral("dd/MM/yyyy")), i.CodFornec.trimmed()};
    for (int c = 0; c < aiColunas; ++c) m_candidatos->setItem(linha, c, new QTableWidgetItem(v[c]));
    m_candidatos->setRowCount(++linha + 1);
  }
  // linha never moved, so each document found was already in the list.
  if (linha == 1) {
    TMessageUtil::FAlerta(
      QStringLiteral("Todos os documentos encontrados já estão presentes na listagem de emissão."));
    PLimpaFiltros();
    TMessageUtil::PFoco(m_fornec);
    return false;
  }
  m_candidatos->setRowCount(linha);
  // The heading row and every value whole ("Cód.Fornecedor" included).
  PAlargaColunasAoConteudo(m_candidatos);
  return true;
}

// Takes the key of the document from the cells, checks supplier and type again, then looks the
// full item up in m_achados. A refused document leaves the candidates open for another choice; an
// accepted one closes them and returns the focus to the supplier. The heading row and rows without
// items are ignored.
void TFEmissaoAp::PAdicionaCandidato(int linha)
{
  if (linha < 1 || linha >= m_candidatos->rowCount() || !m_candidatos->item(linha, aiColDocto)) return;
  auto celula = [this, linha](int c) { return m_candidatos->item(linha, c)->text().trimmed(); };
  const QString fornec = celula(aiColFornec), tipo = celula(aiColTipo), docto = celula(aiColDocto);
  m_fornec->setText(fornec);
  m_tipo->setText(tipo);
  m_docto->setText(docto);
  // The checks read the fields as if they were enabled.
  for (QLineEdit* e : {m_fornec, m_tipo}) e->setEnabled(true);
  // Stays false when a check raises, so the fields are locked again below before the method gives
  // up.
  bool valido = false;
  try {
    valido = FValidaFornecedor() && FValidaTipoDocto();
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
  // The candidates are still open at this point, so the two fields go back to their locked state.
  if (m_candidatos->isVisible())
    for (QLineEdit* e : {m_fornec, m_tipo}) e->setEnabled(false);
  if (!valido) return;
  // Compares trimmed values, because the cells were filled with trimmed text while the items may
  // carry padding.
  auto mesmo = [&](const TItemAp& i) {
    return i.TipoDocto.trimmed() == tipo && i.CodDocto.trimmed() == docto && i.CodFornec.trimmed() == fornec;
  };
  for (const TItemAp& i : m_lista)
    if (mesmo(i)) {
      TMessageUtil::FInformacao(QStringLiteral("Documento já informado."));
      PLimpaFiltros();
      return;
    }
  const TItemAp* achado = nullptr;
  for (const TItemAp& i : m_achados)
    if (mesmo(i)) achado = &i;
  if (!achado) {
    TMessageUtil::FAlerta(QStringLiteral("Não foi possível carregar o documento."));
    m_btEmitir->setEnabled(!m_lista.isEmpty());
    return;
  }
  // Movements of the other order are never authorised here.
  if (achado->Ordem.trimmed() == QLatin1String("2")) {
    TMessageUtil::FAlerta(QStringLiteral("Movimentos incompatíveis."));
    m_btEmitir->setEnabled(!m_lista.isEmpty());
    return;
  }
  // Works on a copy, so marking the new entry does not alter the search result. It enters
  // unmarked, and the user has to mark it before it can be issued.
  TItemAp novo = *achado;
  novo.Marcador = QStringLiteral("N");
  m_lista << novo;
  PLimpaFiltros();
  PLimpaGradeDocumentos();
  PMostraLista();
  PAtualizaMarcarTodos();
  m_grade->setCurrentCell(0, 0);
  m_btEmitir->setEnabled(true);
  TMessageUtil::PFoco(m_fornec);
}

void TFEmissaoAp::PMostraLista() { apMostraLista(m_grade, m_lista, false); }

// Derives the button and the check box from m_lista: the button needs at least one document, the
// box needs all of them marked. With two of three marked the box is unticked. The empty list is
// handled apart, since the loop would otherwise find nothing unmarked and tick the box.
void TFEmissaoAp::PAtualizaMarcarTodos()
{
  if (m_lista.isEmpty()) {
    m_btEmitir->setEnabled(false);
    m_marcarTodos->setChecked(false);
    return;
  }
  m_btEmitir->setEnabled(true);
  bool todos = true;
  for (const auto& i : m_lista)
    if (!i.marcado()) todos = false;
  m_marcarTodos->setChecked(todos);
}

// The row is used directly as an index into m_lista, so the grid must show the items in list
// order.
void TFEmissaoAp::PMarca(int linha, bool marcado)
{
  if (linha < 0 || linha >= m_lista.size()) return;
  m_lista[linha].Marcador = marcado ? QStringLiteral("S") : QStringLiteral("N");
  PMostraLista();
  PAtualizaMarcarTodos();
}

// Only takes the document out of the list in memory; nothing is deleted from the database.
void TFEmissaoAp::PExclui(int linha)
{
  if (linha < 0 || linha >= m_lista.size()) return;
  m_lista.removeAt(linha);
  PMostraLista();
  PAtualizaMarcarTodos();
}

// An empty list and a list with no mark are refused with different messages before anything is
// written. A refusal or an error while storing the numbers returns early, so the list stays on
// screen for another try.
void TFEmissaoAp::btnEmitirAPsClick()
{
  if (m_lista.isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Não existem dados para serem impressos."));
    return;
  }
  bool marcado = false;
  for (const auto& i : m_lista)
    if (i.marcado()) marcado = true;
  if (!marcado) {
    TMessageUtil::FAlerta(QStringLiteral("Nenhum documento foi selecionado para impressão."));
    return;
  }
  try {
    // The whole list is passed, unmarked rows included. The numbers must be stored before
    // printing, and only a true result lets the printing go ahead.
    if (!TAutorizacaoPagamento::FGravaNumeroAP(conexao(), m_lista, true, TAutorizacaoPagamento::TRotina::Individual))
      return;
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return;
  }
  TRelApInd::PImprime(m_lista, TRelApInd::FNomeEmpresa(conexao()), this);
  // Empties the list after printing, so the same documents are not issued again by a second click.
  btnLimparClick();
}

// Brings the window back to its opening state and, unlike PLimpaGradeDocumentos, also drops the
// gathered documents and the last search result. Nothing is asked before the list is discarded.
void TFEmissaoAp::btnLimparClick()
{
  PLimpaFiltros();
  for (QLineEdit* e : {m_fornec, m_nomeFornec, m_tipo, m_docto}) e->setEnabled(true);
  m_marcarTodos->setChecked(false);
  m_lista.clear();
  m_achados.clear();
  PMostraLista();
  PLimpaGradeDocumentos();
  m_btEmitir->setEnabled(false);
  m_btReimprimir->setEnabled(true);
  TMessageUtil::PFoco(m_fornec);
}

// With the candidates open the first press only closes them; the next one closes the window.
void TFEmissaoAp::btnSairClick()
{
  if (m_candidatos->isVisible()) {
    PLimpaGradeDocumentos();
    return;
  }
  close();
}

// Returns true even when the search is blocked, so the key counts as handled either way.
bool TFEmissaoAp::FTeclaF12()
{
  if (m_btPesqDoc->isEnabled()) btnPesqDocClick();
  return true;
}

// Enter picks the current candidate, starts the search from the document field, or validates the
// supplier or type. When a check fails it returns true without calling the base class, so the base
// handling of Enter does not run; after a good check the base class takes over.
bool TFEmissaoAp::FTeclaEnter()
{
  QWidget* foco = focusWidget();
  if (pgNaGrade(m_candidatos, foco)) {
    PAdicionaCandidato(m_candidatos->currentRow());
    return true;
  }
  try {
    if (foco == m_fornec) {
      if (!FValidaFornecedor()) return true;
    } else if (foco == m_tipo || foco == m_tipos) {
      if (!FValidaTipoDocto()) return true;
    } else if (foco == m_docto) {
      if (m_btPesqDoc->isEnabled()) btnPesqDocClick();
      return true;
    }
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return true;
  }
  return TFrmBasico::FTeclaEnter();
}

// Works in steps: close the candidates, then clear the window, then leave the key to the base
// class. With only a type typed in, the first Esc clears it and the second reaches the base class.
bool TFEmissaoAp::FTeclaEsc()
{
  if (m_candidatos->isVisible()) {
    PLimpaGradeDocumentos();
    TMessageUtil::PFoco(m_docto);
    return true;
  }
  const bool vazia = !m_btEmitir->isEnabled() && m_fornec->text().trimmed().isEmpty() &&
                     m_tipo->text().trimmed().isEmpty() && m_docto->text().trimmed().isEmpty() && m_lista.isEmpty();
  if (vazia) return TFrmBasico::FTeclaEsc();
  btnLimparClick();
  return true;
}

bool TFEmissaoAp::eventFilter(QObject* alvo, QEvent* evento)
{
  // Down in the supplier field goes to the list when it holds rows.
  if (alvo == m_fornec && evento->type() == QEvent::KeyPress && !m_lista.isEmpty()) {
    auto* k = static_cast<QKeyEvent*>(evento);
    if (k->key() == Qt::Key_Down && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      TMessageUtil::PFoco(m_grade);
      return true;
    }
  }
  // Returning true keeps Delete and Space from the grid's own key handling. The current row is
  // checked first, since it is -1 when no cell is current.
  if (alvo == m_grade && evento->type() == QEvent::KeyPress && m_grade->currentRow() >= 0) {
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    if (tecla == Qt::Key_Delete) {
      PExclui(m_grade->currentRow());
      return true;
    }
    if (tecla == Qt::Key_Space) {
      const int l = m_grade->currentRow();
      // PMarca redraws the grid, so the row is read once beforehand and checked against the list
      // before indexing it.
      if (l < m_lista.size()) PMarca(l, !m_lista[l].marcado());
      return true;
    }
  }
  return TFrmBasico::eventFilter(alvo, evento);
}

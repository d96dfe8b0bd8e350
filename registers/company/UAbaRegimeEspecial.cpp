/*
 * Edits the special regimes of one company in memory: PCarregaRegimes reads them into m_linhas,
 * the grid mirrors that list row by row, and the owner collects the result through FRegimes.
 * Changes made here touch only m_linhas; the database is asked for the rows and for new ids.
 * m_emEdicao links the steps: 0 means that Confirmar appends, any other value is the id of the row
 * it overwrites. PLimpaRegime ends every confirmed, cancelled or deleted entry by setting it back
 * to 0.
 */
#include "registers/company/UAbaRegimeEspecial.h"
#include "core/base/UExcecao.h"
#include "core/datas/UDatas.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Shared by the grid, the edits and the parsing in PConfirmaRegime. It has to agree with the
// 99/99/9999 mask, or the typed dates could not be read back.
const QString& are_FormatoData()
{
  static const QString f = QStringLiteral("dd/MM/yyyy");
  return f;
}

void are_Maiusculas(QLineEdit* edit)
{
  // textEdited fires only for the user's typing, so the setText below doesn't call the handler
  // again and texts loaded from a row keep their case.
  QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& t) {
    const QString n = t.toUpper();
    if (n == t) return;
    // Saved because setText moves the cursor to the end, which would disturb typing in the middle
    // of a word.
    const int p = edit->cursorPosition();
    edit->setText(n);
    edit->setCursorPosition(p);
  });
}

// A masked edit without a date still returns its separators, so "//" and "__/__/____" count as
// blank; "1_/__/____" does not, and goes on to the date validation.
bool are_EmBranco(const QString& t)
{
  QString s = t;
  s.remove(u'/').remove(u'_').remove(u' ');
  return s.isEmpty();
}

} // namespace

// The company code comes from a function, not a value, so each use reads what the screen shows at
// that moment.
TAbaRegimeEspecial::TAbaRegimeEspecial(TConexaoBanco* conexao, std::function<QString()> codigoNaTela, QWidget* pai)
  : QWidget(pai), m_conexao(conexao), m_codigoNaTela(std::move(codigoNaTela))
{
  setObjectName(QStringLiteral("pnRegimeEspecial"));
  auto* externo = new QVBoxLayout(this);
  m_grupo = new QGroupBox(QStringLiteral("Regime Especial"), this);
  m_grupo->setObjectName(QStringLiteral("gbRegimeEspecial"));
  externo->addWidget(m_grupo);
  auto* g = new QGridLayout(m_grupo);
  const auto edit = [this](const char* nome, int maximo) {
    auto* e = new QLineEdit(m_grupo);
    e->setObjectName(QString::fromLatin1(nome));
    // A maximum of 0 means no limit; the date edits pass it because their mask fixes the length.
    if (maximo > 0) e->setMaxLength(maximo);
    e->installEventFilter(this);
    return e;
  };
  m_numero = edit("edtNumRegimeEspecial", 15);
  are_Maiusculas(m_numero);
  m_descricao = edit("edtDescricaoRegEspecial", 50);
  are_Maiusculas(m_descricao);
  m_dataIni = edit("mskdataIni", 0);
  m_dataFim = edit("mskDataFim", 0);
  for (QLineEdit* d : {m_dataIni, m_dataFim}) d->setInputMask(QStringLiteral("99/99/9999;_"));
  m_tipo = new QComboBox(m_grupo);
  m_tipo->setObjectName(QStringLiteral("cmbTipoRegime"));
  // The position in the list is the type itself: PConfirmaRegime stores currentIndex, so the
  // entries must stay in the order 0, 1.
  m_tipo->addItems({regimeespecial::FTextoTipo(0), regimeespecial::FTextoTipo(1)});
  // No type is preselected, which FChecaTipo reports as missing.
  m_tipo->setCurrentIndex(-1);
  m_tipo->installEventFilter(this);
  g->addWidget(new QLabel(QStringLiteral("Nº"), m_grupo), 0, 0);
  g->addWidget(m_numero, 0, 1);
  g->addWidget(new QLabel(QStringLiteral("Descrição"), m_grupo), 0, 2);
  g->addWidget(m_descricao, 0, 3, 1, 3);
  g->addWidget(new QLabel(QStringLiteral("Período de Vigência"), m_grupo), 1, 0);
  g->addWidget(m_dataIni, 1, 1);
  g->addWidget(new QLabel(QStringLiteral("a"), m_grupo), 1, 2);
  g->addWidget(m_dataFim, 1, 3);
  g->addWidget(new QLabel(QStringLiteral("Tipo"), m_grupo), 1, 4);
  g->addWidget(m_tipo, 1, 5);
  auto* gbEmbasamento = new QGroupBox(QStringLiteral(" Embasamento Fiscal "), m_grupo);
  auto* le = new QHBoxLayout(gbEmbasamento);
  le->addWidget(new QLabel(QStringLiteral("Descrição"), gbEmbasamento));
  m_embasamento = new QLineEdit(gbEmbasamento);
  m_embasamento->setObjectName(QStringLiteral("edtEmbasamentoFiscal"));
  m_embasamento->setMaxLength(50);
  m_embasamento->installEventFilter(this);
  le->addWidget(m_embasamento);
  auto* info = new QPushButton(QStringLiteral("?"), gbEmbasamento);
  info->setObjectName(QStringLiteral("btnInfoBaseFiscal"));
  // Without a focus policy the help button stays out of the tab order, and clicking it leaves
  // focus in the field being filled.
  info->setFocusPolicy(Qt::NoFocus);
  le->addWidget(info);
  g->addWidget(gbEmbasamento, 2, 0, 1, 6);
  auto* botoes = new QHBoxLayout;
  const auto botao = [&](const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto, m_grupo);
    b->setObjectName(QString::fromLatin1(nome));
    botoes->addWidget(b);
    return b;
  };
  m_alteracao = botao("btnAlteracao", QStringLiteral("Alteração"));
  m_exclusao = botao("btnExclusao", QStringLiteral("Exclusão"));
  m_confirma = botao("btnConfirma", QStringLiteral("Confirmar"));
  m_cancelar = botao("btnCancelar", QStringLiteral("Cancelar"));
  g->addLayout(botoes, 3, 0, 1, 6);
  auto* cadastrados = new QGroupBox(m_grupo);
  cadastrados->setObjectName(QStringLiteral("grbRegimesEspCadastrados"));
  auto* lg = new QVBoxLayout(cadastrados);
  m_grade = new QTableWidget(0, 6, cadastrados);
  m_grade->setObjectName(QStringLiteral("dbgridRegimeEspecial"));
  m_grade->setHorizontalHeaderLabels({QStringLiteral("Número"), QStringLiteral("Descrição"), QStringLiteral("Tipo"),
                                      QStringLiteral("Período Inicial"), QStringLiteral("Período Final"),
                                      QStringLiteral("Embasamento Fiscal")});
  // Each column at least as wide as its caption.
  for (int c = 0; c < m_grade->columnCount(); ++c)
    m_grade->setColumnWidth(c, std::max(m_grade->columnWidth(c), m_grade->horizontalHeader()->sectionSizeHint(c)));
  // The cells are display only; a row changes through the fields above the grid and Confirmar.
  m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
  m_grade->installEventFilter(this);
  lg->addWidget(m_grade);
  g->addWidget(cadastrados, 4, 0, 1, 6);

  connect(info, &QPushButton::clicked, this, [this] { btnInfoBaseFiscalClick(); });
  connect(m_alteracao, &QPushButton::clicked, this, [this] { btnAlteracaoClick(); });
  connect(m_exclusao, &QPushButton::clicked, this, [this] { btnExclusaoClick(); });
  connect(m_confirma, &QPushButton::clicked, this, [this] { btnConfirmaClick(); });
  connect(m_cancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
  // Alteração and Exclusão start disabled and open up only after a click on a row.
  connect(m_grade, &QTableWidget::cellClicked, this, [this] {
    m_alteracao->setEnabled(true);
    m_exclusao->setEnabled(true);
  });
  // With no alteration in progress m_emEdicao is 0, so a double click shows the row in locked
  // fields.
  connect(m_grade, &QTableWidget::cellDoubleClicked, this, [this] { PEditaRegime(); });
  // Runs after all widgets exist, since it resets every field and button. The tab then stays
  // locked until PHabilita(true) is called.
  PLimpaRegime();
  PHabilita(false);
}

// Disabling the group locks everything in it. Enabling it again doesn't release the controls that
// were disabled one by one, so the button states survive.
void TAbaRegimeEspecial::PHabilita(bool habilitado) { m_grupo->setEnabled(habilitado); }

// Index into m_linhas of the row to act on: the grid's current row, the first row when the grid
// has none, or -1 when the list is empty. This relies on grid row i always showing m_linhas[i].
int TAbaRegimeEspecial::FLinhaAtual() const
{
  const int r = m_grade->currentRow();
  return r >= 0 && r < m_linhas.size() ? r : (m_linhas.isEmpty() ? -1 : 0);
}

void TAbaRegimeEspecial::PMostraGrade()
{
  // Taken before setRowCount, which may move the current cell when rows disappear.
  const int atual = m_grade->currentRow();
  m_grade->setRowCount(int(m_linhas.size()));
  for (int i = 0; i < m_linhas.size(); ++i) {
    const TRegimeEspecial& r = m_linhas[i].regime;
    const QStringList textos = {r.GetCodRegimeEspecial(), r.GetDescricao(), regimeespecial::FTextoTipo(r.GetTipo()),
                                r.GetPeriodoInicial().toString(are_FormatoData()),
                                r.GetPeriodoFinal().toString(are_FormatoData()), r.GetEmbasamentoFiscal()};
    // setItem gives the cell to the table, which also deletes the one it replaces, so redrawing
    // leaks nothing.
    for (int c = 0; c < textos.size(); ++c) m_grade->setItem(i, c, new QTableWidgetItem(textos[c]));
  }
  // Keeps the selection near where it was: after the last of three rows is deleted, 2 is bounded
  // to 1; with no current row, -1 becomes 0.
  if (!m_linhas.isEmpty()) m_grade->setCurrentCell(qBound(0, atual, int(m_linhas.size()) - 1), 0);
}

// Replaces the list with the rows stored for the code on screen. When the code is blank the list
// is left as it is and only the buttons are reset.
void TAbaRegimeEspecial::PCarregaRegimes()
{
  const QString codigo = m_codigoNaTela().trimmed();
  if (!codigo.isEmpty()) {
    m_linhas.clear();
    std::unique_ptr<TColRegimeEspecial> lista = TRegimeEspecialDao(m_conexao).ListaPorFilial(codigo);
    // The loop allows for a null collection. Rows are copied, so they outlive lista, which is
    // freed at the end of this block.
    for (int i = 0; lista && i < lista->Count(); ++i) m_linhas.append({*lista->Items(i), false});
    // Drops the old position so that PMostraGrade selects the first row of the newly loaded
    // company.
    m_grade->setCurrentCell(-1, -1);
    PMostraGrade();
  }
  m_alteracao->setEnabled(false);
  m_exclusao->setEnabled(false);
  m_cancelar->setEnabled(true);
  m_confirma->setEnabled(true);
}

// Returns copies in grid order, including confirmed changes that so far exist only in memory.
QList<TRegimeEspecial> TAbaRegimeEspecial::FRegimes() const
{
  QList<TRegimeEspecial> r;
  for (const TLinha& l : m_linhas) r.append(l.regime);
  return r;
}

// Empties the tab, not the database. The grid is redrawn before the fields are reset.
void TAbaRegimeEspecial::PEsvazia()
{
  m_linhas.clear();
  PMostraGrade();
  PLimpaRegime();
}

void TAbaRegimeEspecial::PCamposEntrada(bool habilitados)
{
  for (QWidget* w : std::initializer_list<QWidget*>{m_numero, m_descricao, m_dataIni, m_dataFim, m_tipo, m_embasamento})
    w->setEnabled(habilitados);
}

// Returns the tab to the state for a new entry: blank fields, grid and fields unlocked, and
// Alteração and Exclusão waiting for a click on a row.
void TAbaRegimeEspecial::PLimpaRegime()
{
  m_numero->clear();
  m_descricao->clear();
  m_embasamento->clear();
  m_tipo->setCurrentIndex(-1);
  m_dataIni->clear();
  m_dataFim->clear();
  // From here on Confirmar appends a row instead of overwriting the one that was being altered.
  m_emEdicao = 0;
  m_alteracao->setEnabled(false);
  m_exclusao->setEnabled(false);
  m_cancelar->setEnabled(true);
  m_confirma->setEnabled(true);
  PCamposEntrada(true);
  m_grade->setEnabled(true);
  for (TLinha& l : m_linhas) l.status = false;
}

// Copies the current row into the fields and serves two purposes: with m_emEdicao at 0 the fields
// stay locked for viewing, otherwise they open for alteration and the row is marked.
void TAbaRegimeEspecial::PEditaRegime()
{
  const int i = FLinhaAtual();
  if (i < 0) return;
  const TRegimeEspecial& r = m_linhas[i].regime;
  m_numero->setText(r.GetCodRegimeEspecial());
  // The list has two entries, so every type other than 0 selects the second one.
  m_tipo->setCurrentIndex(r.GetTipo() != 0 ? 1 : 0);
  m_descricao->setText(r.GetDescricao());
  m_embasamento->setText(r.GetEmbasamentoFiscal());
  m_dataIni->setText(r.GetPeriodoInicial().toString(are_FormatoData()));
  m_dataFim->setText(r.GetPeriodoFinal().toString(are_FormatoData()));
  PCamposEntrada(false);
  if (m_emEdicao != 0) {
    m_linhas[i].status = true;
    PCamposEntrada(true);
  }
}

void TAbaRegimeEspecial::btnAlteracaoClick()
{
  m_alteracao->setEnabled(false);
  m_exclusao->setEnabled(false);
  m_numero->setEnabled(false);
  // The grid is locked during the alteration so that the current row can't change under the
  // fields; PLimpaRegime unlocks it.
  m_grade->setEnabled(false);
  const int i = FLinhaAtual();
  // Set before PEditaRegime, which reads it to decide whether to unlock the fields.
  if (i >= 0) m_emEdicao = m_linhas[i].regime.GetId();
  if (i >= 0) PEditaRegime();
  else PCamposEntrada(false);
}

// Spaces alone count as blank. Like the two checks below, it runs both on Enter in the field and
// on Confirmar, and returns false after showing the message and moving focus back.
bool TAbaRegimeEspecial::FChecaNumero()
{
  if (!m_numero->text().trimmed().isEmpty()) return true;
  TMessageUtil::FAlerta(QStringLiteral("O código do regime especial não pode ficar em branco."));
  TMessageUtil::PFoco(m_numero);
  return false;
}

bool TAbaRegimeEspecial::FChecaDescricao()
{
  if (!m_descricao->text().trimmed().isEmpty()) return true;
  TMessageUtil::FAlerta(QStringLiteral("A descrição do regime especial não pode ficar em branco."));
  TMessageUtil::PFoco(m_descricao);
  return false;
}

bool TAbaRegimeEspecial::FChecaTipo()
{
  if (m_tipo->currentIndex() >= 0) return true;
  TMessageUtil::FAlerta(QStringLiteral("O tipo do regime especial não pode ficar em branco."));
  TMessageUtil::PFoco(m_tipo);
  return false;
}

void TAbaRegimeEspecial::btnConfirmaClick()
{
  // The checks stop at the first failure, so only one message appears and focus stays on the field
  // it concerns.
  if (!FChecaNumero() || !FChecaDescricao() || !FChecaTipo()) return;
  PConfirmaRegime();
  if (m_numero->isEnabled()) TMessageUtil::PFoco(m_numero);
}

// Completes one date edit: a blank takes padrao, and a date whose validation throws EErro is
// replaced by DataMovAtual and accepted. False comes only from FValidaDataEdit itself.
bool TAbaRegimeEspecial::FDataConfirmada(QLineEdit* edit, const QString& nome, const QString& padrao)
{
  if (are_EmBranco(edit->text())) {
    edit->setText(padrao);
    return true;
  }
  try {
    return FValidaDataEdit(edit, nome, false);
  } catch (const EErro&) {
    edit->setText(DataMovAtual);
    return true;
  }
}

void TAbaRegimeEspecial::PConfirmaRegime()
{
  // An empty period becomes 01/01/1950 to 01/01/2999, so a regime without limits still has two
  // real dates to store and compare.
  if (!FDataConfirmada(m_dataIni, QStringLiteral("Data Inicial"), QStringLiteral("01/01/1950"))) return;
  if (!FDataConfirmada(m_dataFim, QStringLiteral("Data Final"), QStringLiteral("01/01/2999"))) return;
  // Parsed only now, because the calls above may have rewritten the text of the edits.
  const QDate inicio = QDate::fromString(m_dataIni->text(), are_FormatoData());
  const QDate fim = QDate::fromString(m_dataFim->text(), are_FormatoData());
  const int tipo = m_tipo->currentIndex();
  // Only this type is compared with the other regimes; rows of the other type are accepted
  // whatever their period.
  if (tipo == regimeespecial::kTipoEstornoCredito) {
    TColRegimeEspecial existentes;
    // The collection owns copies in the order of m_linhas, so the comparison can't alter the list
    // and the index it returns is valid in both.
    for (const TLinha& l : m_linhas) existentes.Add(std::make_unique<TRegimeEspecial>(l.regime));
    const int conflito = regimeespecial::FIndiceConflitante(existentes, tipo, inicio, fim, m_emEdicao);
    if (conflito >= 0) {
      TMessageUtil::FInformacao(regimeespecial::FMensagemConflito(tipo, *existentes.Items(conflito)));
      // Leaves the fields and m_emEdicao as they are, so the user can correct the period and
      // confirm again.
      return;
    }
  }
  int i = -1;
  if (m_emEdicao != 0) {
    // Searched by id and not by grid position, since the id is what identifies the row from
    // Alteração to Confirmar.
    for (int k = 0; k < m_linhas.size() && i < 0; ++k)
      if (m_linhas[k].regime.GetId() == m_emEdicao) i = k;
    if (i < 0) {
      TMessageUtil::FInformacao(QStringLiteral("Não foi possível localizar o regime especial."));
      return;
    }
  } else {
    TLinha nova;
    // A new row gets its id immediately, before it is stored anywhere, so that it can already be
    // altered and found again in this list.
    nova.regime.SetId(TRegimeEspecialDao(m_conexao).ProximoId());
    m_linhas.append(nova);
    i = int(m_linhas.size()) - 1;
  }
  // The reference is taken after the append, which may move the elements; one taken earlier could
  // dangle.
  TRegimeEspecial& r = m_linhas[i].regime;
  r.SetCodRegimeEspecial(m_numero->text());
  r.SetTipo(tipo);
  r.SetDescricao(m_descricao->text());
  // Both ends are stored at midnight, so only the day of each carries meaning.
  r.SetPeriodoInicial(QDateTime(inicio, QTime(0, 0)));
  r.SetPeriodoFinal(QDateTime(fim, QTime(0, 0)));
  r.SetEmbasamentoFiscal(m_embasamento->text().trimmed());
  r.SetCodEmpresa(m_codigoNaTela().trimmed());
  m_linhas[i].status = false;
  PMostraGrade();
  // The grid has just been redrawn around the old position, so the confirmed row is made current
  // explicitly.
  m_grade->setCurrentCell(i, 0);
  // Comes last because it blanks the fields read above and ends the alteration.
  PLimpaRegime();
}

void TAbaRegimeEspecial::PExcluiRegime()
{
  const int i = FLinhaAtual();
  if (i >= 0) {
    // Removes the row from memory only. PMostraGrade must follow, since grid rows and list indexes
    // have to match.
    m_linhas.removeAt(i);
    PMostraGrade();
  }
}

void TAbaRegimeEspecial::btnExclusaoClick()
{
  const int i = FLinhaAtual();
  QString numero, descricao, tipo;
  if (i >= 0) {
    const TRegimeEspecial& r = m_linhas[i].regime;
    numero = r.GetCodRegimeEspecial();
    descricao = r.GetDescricao();
    tipo = regimeespecial::FTextoTipo(r.GetTipo());
  }
  const QString pergunta = QStringLiteral("Confirma a exclusão do regime especial \" ") + numero + QStringLiteral(" - ") +
                           descricao + QStringLiteral("\" do tipo ") + tipo + QStringLiteral("?");
  TApresentadorMensagem* a = TMessageUtil::apresentador();
  // With no presenter to ask, the answer counts as no and nothing is removed.
  const bool sim = a ? a->confirmar(QStringLiteral("Confirmação?"), pergunta, true) : false;
  if (!sim) return;
  PExcluiRegime();
  PLimpaRegime();
  if (m_numero->isEnabled()) TMessageUtil::PFoco(m_numero);
}

void TAbaRegimeEspecial::btnCancelarClick()
{
  // The rows need no restoring, because the fields reach m_linhas only through Confirmar.
  PLimpaRegime();
  if (m_numero->isEnabled()) TMessageUtil::PFoco(m_numero);
}

void TAbaRegimeEspecial::btnInfoBaseFiscalClick()
{
  TMessageUtil::FInformacao(
    QStringLiteral("Para os registros vinculados com tipo \"1 - Estorno de Crédito\" a informação definida no campo de "
                   "\rdescrição do \"Embasamento Fiscal\" será inserida no registro 0460 do SPED Fiscal e nos \"Dados "
                   "adicionais\"\rdas notas fiscais cuja a operação esteja configurada para \"Estorno de crédito ICMS\" "
                   "(Aba NF-e do cadastro \rdo tipo de operação).\r\rExemplo de embasamento fiscal:\r- Art. 6 da "
                   "Resolução nº 5029/2017"));
}

// Handles key presses of the fields and the grid. Returning true consumes the key, so the widget
// never sees it; false lets it work as usual.
bool TAbaRegimeEspecial::eventFilter(QObject* alvo, QEvent* evento)
{
  if (evento->type() != QEvent::KeyPress) return QWidget::eventFilter(alvo, evento);
  auto* k = static_cast<QKeyEvent*>(evento);
  const int tecla = k->key();
  const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
  if (alvo == m_grade) {
    if (tecla == Qt::Key_Delete) {
      // Plain Delete asks for the deletion; with Ctrl the key is swallowed and nothing happens.
      if (!(k->modifiers() & Qt::ControlModifier)) btnExclusaoClick();
      return true;
    }
    if (tecla == Qt::Key_Tab || tecla == Qt::Key_Clear) {
      // Tab walks the current cell to the next column, Clear to the previous one.
      const int linha = m_grade->currentRow(), coluna = m_grade->currentColumn();
      // Bounded to the existing columns: Tab on the last one (5) stays at 5 and Clear on the first
      // stays at 0.
      const int nova = std::clamp(coluna + (tecla == Qt::Key_Tab ? 1 : -1), 0, m_grade->columnCount() - 1);
      if (linha >= 0) m_grade->setCurrentCell(linha, nova);
      return true;
    }
    // Enter and keys that produce text bring the row into the fields. Arrow keys carry no text, so
    // they fall through and still move the selection.
    if (enter || !k->text().isEmpty()) {
      PEditaRegime();
      return true;
    }
    return false;
  }
  if (alvo == m_tipo) {
    if (tecla == Qt::Key_Delete) {
      m_tipo->setCurrentIndex(-1);
      return true;
    }
    // Enter without a type opens the list instead of showing the message, so FChecaTipo on Enter
    // runs only once a type is chosen.
    if (enter && m_tipo->currentIndex() < 0) {
      m_tipo->showPopup();
      return true;
    }
  }
  if (!enter) return false;
  // Leaving a field with Enter runs its check.
  if (alvo == m_numero) return !FChecaNumero();
  if (alvo == m_descricao || alvo == m_embasamento) return !FChecaDescricao();
  if (alvo == m_tipo) return !FChecaTipo();
  // A blank date is therefore filled with its default as soon as Enter is pressed in it, without
  // waiting for Confirmar.
  if (alvo == m_dataIni) return !FDataConfirmada(m_dataIni, QStringLiteral("Data Inicial"), QStringLiteral("01/01/1950"));
  if (alvo == m_dataFim) return !FDataConfirmada(m_dataFim, QStringLiteral("Data Final"), QStringLiteral("01/01/2999"));
  return false;
}

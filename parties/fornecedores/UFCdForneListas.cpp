// The lists the supplier register keeps with a supplier: contact people,
// product lines, the accounting account of each branch, and the tax
// configuration. They are loaded with the supplier and written by its save.
#include "parties/fornecedores/UFCdForne.h"
#include "ui_UFCdForne.h"

#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UDocumentos.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTimer>

namespace {

TConexaoBanco* dbListasFornecedor() { return TConexoesPrograma::get()->DbOrvalis(); }

// The order here is the column order that PCarregaContatos, FContatosDigitados and the cell
// editors use by index: 0 name, 1 phone, 2 e-mail, 3 department, 4 fax. Moving a title means
// changing all of them.
const QStringList kTitulosContatos = {QStringLiteral("Nome Contato"), QStringLiteral("Telefone"),
                                      QStringLiteral("e-mail"), QStringLiteral("Departamento"), QStringLiteral("Fax")};

// Cell editors of the register's lists: the contact name at most 30
// characters, phones only with digits and their punctuation, the account
// column of the per-branch list only with up to 7 digits.
class TDelegadoListasFornecedor : public QStyledItemDelegate {
public:
  enum TTipo { Contatos, Contas };
  TDelegadoListasFornecedor(TTipo tipo, QObject* pai) : QStyledItemDelegate(pai), m_tipo(tipo) {}
  // Takes the standard editor and only adds limits to it. They act on typing alone: text put in a
  // cell by poeCelula does not pass through them. Each validator is a child of its editor and is
  // destroyed with it.
  QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
  {
    QWidget* w = QStyledItemDelegate::createEditor(pai, opcao, indice);
    auto* e = qobject_cast<QLineEdit*>(w);
    if (!e) return w;
    const int c = indice.column();
    if (m_tipo == Contatos) {
      if (c == 0) e->setMaxLength(30);
      if (c == 1 || c == 4)
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.() -]*")), e));
    } else if (c == 1) {
      // Zero digits are accepted too, so that an account can be erased by typing.
      e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,7}")), e));
    }
    return w;
  }

private:
  TTipo m_tipo;
};

// A cell that was never written has no item, as in a row just added; it reads as empty text.
QString celula(const QTableWidget* g, int linha, int coluna)
{
  const QTableWidgetItem* i = g->item(linha, coluna);
  return i ? i->text() : QString();
}

// Writes a cell, creating its item when there is none; the table then owns the item. Writing emits
// cellChanged just as typing does, so code that fills GridContas usually blocks its signals first.
// The editable flag is set again on each write, so a read-only column must pass false every time.
void poeCelula(QTableWidget* g, int linha, int coluna, const QString& texto, bool editavel = true)
{
  auto* i = g->item(linha, coluna);
  if (!i) {
    i = new QTableWidgetItem;
    g->setItem(linha, coluna, i);
  }
  i->setText(texto);
  Qt::ItemFlags f = i->flags() | Qt::ItemIsSelectable | Qt::ItemIsEnabled;
  i->setFlags(editavel ? (f | Qt::ItemIsEditable) : (f & ~Qt::ItemIsEditable));
}

} // namespace

// ------------------------------------------------------------------ set-up

void TFCdForne::PConfiguraListas()
{
  // Contacts.
  QTableWidget* c = ui->GridContatos;
  // A table does not take ownership of its delegate, so the grid is given as parent to have it
  // destroyed with the grid.
  c->setItemDelegate(new TDelegadoListasFornecedor(TDelegadoListasFornecedor::Contatos, c));
  c->verticalHeader()->hide();
  c->setSelectionMode(QAbstractItemView::SingleSelection);
  c->installEventFilter(this);
  connect(ui->Paginas, &QTabWidget::currentChanged, this, [this] {
    // The header item is tested because clear() in PLimpaContatos removes the header items before
    // setting them again.
    if (ui->Paginas->currentWidget() == ui->TabContatos && ui->GridContatos->horizontalHeaderItem(2))
      ui->GridContatos->horizontalHeaderItem(2)->setText(QStringLiteral("E-mail"));
    if (ui->Paginas->currentWidget() == ui->TabDados && m_modo == u"I")
      setDica(QStringLiteral("*** Para procurar o endereço pelo CEP - Tecle F9 ***"));
  });
  PLimpaContatos();

  // Product lines, in two columns.
  ui->ListaLinhas->setFlow(QListView::TopToBottom);
  ui->ListaLinhas->setWrapping(true);
  ui->ListaLinhas->setResizeMode(QListView::Adjust);
  PCarregaLinhas();

  // Accounting account per branch, and the account list beside it.
  QTableWidget* g = ui->GridContas;
  g->setColumnCount(3);
  g->setHorizontalHeaderLabels({QStringLiteral("Filial"), QStringLiteral("Conta"), QString::fromUtf8("Descrição")});
  g->verticalHeader()->hide();
  g->setItemDelegate(new TDelegadoListasFornecedor(TDelegadoListasFornecedor::Contas, g));
  g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
  g->installEventFilter(this);
  // Erasing an account also erases its description, which would otherwise describe an account no
  // longer there. The write to column 2 emits this same signal again, but the test for column 1
  // stops it there.
  connect(g, &QTableWidget::cellChanged, this, [this](int linha, int coluna) {
    if (coluna == 1 && celula(ui->GridContas, linha, 1).isEmpty() && !celula(ui->GridContas, linha, 2).isEmpty())
      poeCelula(ui->GridContas, linha, 2, {}, false);
  });
  connect(g, &QTableWidget::cellDoubleClicked, this, [this] {
    if (m_modo == u"I" || m_modo == u"A") PMostraListaContas();
  });
  QTableWidget* l = ui->ListaContas;
  l->setColumnCount(3);
  l->setHorizontalHeaderLabels({QStringLiteral("Reduzida"), QStringLiteral("Conta"), QString::fromUtf8("Descrição")});
  l->verticalHeader()->hide();
  l->setEditTriggers(QAbstractItemView::NoEditTriggers);
  l->setSelectionBehavior(QAbstractItemView::SelectRows);
  l->setSelectionMode(QAbstractItemView::SingleSelection);
  l->installEventFilter(this);
  connect(l, &QTableWidget::cellDoubleClicked, this, [this] { PEscolheContaDaLista(); });
  l->hide();
  // The per-branch panel starts closed; PAbreListaContas opens it and PFechaListaContas closes it.
  ui->GrupoContas->hide();
  connect(ui->btListarContas, &QPushButton::clicked, this, &TFCdForne::PAbreListaContas);
  connect(ui->btLimparLista, &QPushButton::clicked, this, &TFCdForne::PLimpaListaContas);
  connect(ui->btFecharLista, &QPushButton::clicked, this, &TFCdForne::PFechaListaContas);

  // Tax configuration.
  connect(ui->cmbRegime, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) {
    // Index 2 is "Regime Normal", the only one with a detail. Any other choice puts the detail
    // back to index 0 and disables it. For index 2 the detail follows the enabled state of the
    // regime, so it stays locked while the regime is locked.
    if (i == 2) {
      ui->cmbDetalhe->setEnabled(ui->cmbRegime->isEnabled());
    } else {
      ui->cmbDetalhe->setCurrentIndex(0);
      ui->cmbDetalhe->setEnabled(false);
    }
  });
  PCarregaTributario();
}

// Loads the combo with the description as text and the code as key, then leaves nothing selected.
// An error is shown and not passed on, so the window can still open with the combo incomplete.
void TFCdForne::PCarregaTributario()
{
  ui->cmbCtbr->clear();
  try {
    TConsulta q(TConexoesPrograma::get()->CnOrvalis());
    q.setSQL(QStringLiteral("SELECT COD_TRIBUTARIO, DESCRICAO FROM CADASTROTRIBUTARIO"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) ui->cmbCtbr->adicionaItem(q.Fields(1).AsString().trimmed(), q.Fields(0).AsInteger());
  } catch (const EErro& e) {
    TMessageUtil::FErro(QStringLiteral("\r") + e.mensagem() + QStringLiteral("\rEErro"));
  }
  ui->cmbCtbr->setKeyValue({});
}

// ------------------------------------------------------------------ contacts

void TFCdForne::PLimpaContatos()
{
  QTableWidget* c = ui->GridContatos;
  // clear() removes the titles along with the cells, so the titles are set again on each call. One
  // blank row remains, because the grid needs a row to type the first contact in.
  c->clear();
  c->setColumnCount(5);
  c->setRowCount(1);
  c->setHorizontalHeaderLabels(kTitulosContatos);
  c->setColumnWidth(0, 200);
  c->setColumnWidth(1, 110);
  c->setColumnWidth(2, 200);
  c->setColumnWidth(3, 200);
  c->setColumnWidth(4, 110);
}

// Relies on the blank row left by PLimpaContatos and keeps one at the end: each record fills the
// last row and then adds another. Two contacts therefore give three rows, the third one free for
// typing. A database error is not caught here and goes to the caller.
void TFCdForne::PCarregaContatos(const QString& codigo)
{
  PLimpaContatos();
  TConsulta q(dbListasFornecedor());
  q.setSQL(QStringLiteral("Select * From FORNECCONTATOS Where CODFORNEC = :PCODFORNEC"));
  q.ParamByName(QStringLiteral("PCODFORNEC")).setAsString(codigo);
  q.Open();
  QTableWidget* c = ui->GridContatos;
  for (q.First(); !q.Eof(); q.Next()) {
    const int linha = c->rowCount() - 1;
    poeCelula(c, linha, 0, q.FieldByName(QStringLiteral("CONTATO")).AsString().trimmed().left(30));
    poeCelula(c, linha, 1, FFormataTelefone(q.FieldByName(QStringLiteral("TELEFONE")).AsString().trimmed()));
    poeCelula(c, linha, 2, q.FieldByName(QStringLiteral("EMAIL")).AsString().trimmed());
    poeCelula(c, linha, 3, q.FieldByName(QStringLiteral("DEPARTAMENTO")).AsString().trimmed());
    poeCelula(c, linha, 4, FFormataTelefone(q.FieldByName(QStringLiteral("FAX")).AsString().trimmed()));
    c->setRowCount(c->rowCount() + 1);
  }
}

// Rows without a name are left out, which also drops the blank row at the end. Phone and fax go
// exactly as shown in the grid, while the other texts are trimmed.
QList<TContatoFornecedor> TFCdForne::FContatosDigitados() const
{
  QList<TContatoFornecedor> r;
  const QTableWidget* c = ui->GridContatos;
  for (int l = 0; l < c->rowCount(); ++l) {
    TContatoFornecedor k{celula(c, l, 0).trimmed(), celula(c, l, 1), celula(c, l, 2).trimmed(),
                         celula(c, l, 3).trimmed(), celula(c, l, 4)};
    if (!k.nome.isEmpty()) r << k;
  }
  return r;
}

// Enter in the contacts: the cell in its case, an empty name refused, then
// the next column, or the first column of the last row (a row is added when
// the last one has a name).
void TFCdForne::PEnterContatos()
{
  QTableWidget* c = ui->GridContatos;
  const int linha = c->currentRow();
  const int coluna = c->currentColumn();
  if (linha < 0 || coluna < 0) return;
  const QString t = celula(c, linha, coluna);
  // Only the e-mail column goes to lower case; the others go to upper case.
  poeCelula(c, linha, coluna, coluna == 2 ? t.toLower() : t.toUpper());
  // The name is checked from whichever column Enter was pressed in, so a row cannot be filled
  // further while it has no name.
  if (celula(c, linha, 0).trimmed().isEmpty()) {
    TMessageUtil::PMostra(TTipoMensagem::Informacao, QString::fromUtf8("Informação"),
                          QStringLiteral("O nome do contato não pode ficar em branco."));
    c->setCurrentCell(linha, 0);
    return;
  }
  if (coluna < 4) {
    c->setCurrentCell(linha, coluna + 1);
    return;
  }
  // Reached from the fax column. With rows 0 to 2 and row 2 blank, Enter at the end of row 0 goes
  // to row 2 without adding one; if row 2 has a name, row 3 is added and becomes current.
  if (!celula(c, c->rowCount() - 1, 0).trimmed().isEmpty()) c->setRowCount(c->rowCount() + 1);
  c->setCurrentCell(c->rowCount() - 1, 0);
}

// Deletes only during inclusion or alteration, and never for access levels 1 and 2. The row leaves
// the grid here; the database is changed only by the save.
void TFCdForne::PExcluiContato()
{
  if (m_modo != u"I" && m_modo != u"A") return;
  const QString nivel = TServicosJanelas::FNivelAcesso(QStringLiteral("FCDFORNE"));
  if (nivel == u"1" || nivel == u"2") return;
  QTableWidget* c = ui->GridContatos;
  const int linha = c->currentRow();
  if (linha < 0) return;
  TApresentadorMensagem* a = TMessageUtil::apresentador();
  // The question is asked only when a message presenter is registered; without one the deletion
  // goes on.
  if (a && !a->confirmar(QString::fromUtf8("Confirmação"), QStringLiteral("Deseja excluir este contato?"), false)) return;
  // The only row left is emptied instead of removed, so that there is still a row to type in.
  if (c->rowCount() > 1) c->removeRow(linha);
  else
    for (int k = 0; k < 5; ++k) poeCelula(c, 0, k, {});
}

// Leaving the contacts: the phone under the cursor laid out, then no name twice.
bool TFCdForne::FSaiContatos()
{
  QTableWidget* c = ui->GridContatos;
  const int linha = c->currentRow();
  const int coluna = c->currentColumn();
  if (linha >= 0 && (coluna == 1 || coluna == 4)) poeCelula(c, linha, coluna, FFormataTelefone(celula(c, linha, coluna)));
  return FValidaContatos();
}

// Compares names trimmed and in upper case, so "Ana" and " ANA " count as the same contact. Blank
// rows are skipped and may repeat. In consultation nothing can have been typed, so nothing is
// checked.
bool TFCdForne::FValidaContatos()
{
  if (m_modo == u"C") return true;
  QTableWidget* c = ui->GridContatos;
  QStringList vistos;
  for (int l = 0; l < c->rowCount(); ++l) {
    const QString nome = celula(c, l, 0).trimmed().toUpper();
    if (nome.isEmpty()) continue;
    if (!vistos.contains(nome)) {
      vistos << nome;
      continue;
    }
    TMessageUtil::FAlerta(QStringLiteral("Existem nomes de contatos duplicados."));
    const int atual = c->currentRow() >= 0 ? c->currentRow() : l;
    poeCelula(c, atual, 0, {});
    c->setCurrentCell(atual, 0);
    // The page is brought forward before the focus is set, because a control on a hidden page
    // cannot take the focus.
    ui->Paginas->setCurrentWidget(ui->TabContatos);
    TMessageUtil::PFoco(c);
    return false;
  }
  return true;
}

// ------------------------------------------------------------------ product lines

void TFCdForne::PCarregaLinhas()
{
  ui->ListaLinhas->clear();
  try {
    TConsulta q(dbListasFornecedor());
    q.setSQL(QStringLiteral("Select CodLinha, Descricao From CadLinha Order By Descricao"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
      auto* i = new QListWidgetItem(FZeroEsquerda(QString::number(q.Fields(0).AsInteger()), 3) + QStringLiteral(" - ") +
                                      q.Fields(1).AsString().trimmed(),
                                    ui->ListaLinhas);
      i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
      i->setCheckState(Qt::Unchecked);
    }
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
}

// Needs the list already loaded by PCarregaLinhas. The supplier's codes are collected first and
// then every item is set, checked or not, so no mark of the previous supplier survives. With codes
// 7 and 12, the items starting with "007" and "012" are checked and the others cleared. Codes with
// no item in the list are ignored.
void TFCdForne::PMarcaLinhasFornecedor(const QString& codigo)
{
  QSet<int> linhas;
  TConsulta q(dbListasFornecedor());
  q.setSQL(QStringLiteral("Select CodLinha From LinhasFornec Where CodFornec = :PCODFORNEC"));
  q.ParamByName(QStringLiteral("PCODFORNEC")).setAsString(codigo);
  q.Open();
  for (q.First(); !q.Eof(); q.Next()) linhas.insert(q.Fields(0).AsInteger());
  for (int i = 0; i < ui->ListaLinhas->count(); ++i) {
    QListWidgetItem* item = ui->ListaLinhas->item(i);
    item->setCheckState(linhas.contains(item->text().left(3).toInt()) ? Qt::Checked : Qt::Unchecked);
  }
}

// The inverse of PMarcaLinhasFornecedor: a checked item starting with "012" gives the number 12.
QList<int> TFCdForne::FLinhasMarcadas() const
{
  QList<int> r;
  for (int i = 0; i < ui->ListaLinhas->count(); ++i) {
    const QListWidgetItem* item = ui->ListaLinhas->item(i);
    if (item->checkState() == Qt::Checked) r << item->text().left(3).toInt();
  }
  return r;
}

// ------------------------------------------------------------------ accounts per branch

void TFCdForne::PMontaGradeContas(bool limpar)
{
  QTableWidget* g = ui->GridContas;
  // Without the block, blanking an account below would run the cellChanged handler of
  // PConfiguraListas in the middle of the rebuild.
  QSignalBlocker bloqueio(g);
  TConsulta q(dbListasFornecedor());
  q.setSQL(QStringLiteral("Select CodEmpresa, NomeEmpresa From Filiais Order By CodEmpresa"));
  q.Open();
  // The accounts on screen are kept by branch code, not by row, so they return to the right branch
  // even when the branches read now differ in number or order. With `limpar` the map stays empty
  // and every account comes out blank.
  QHash<QString, QPair<QString, QString>> anteriores;
  if (!limpar)
    for (int l = 0; l < g->rowCount(); ++l)
      anteriores.insert(celula(g, l, 0).left(2), {celula(g, l, 1), celula(g, l, 2)});
  g->setRowCount(q.RecordCount());
  int l = 0;
  for (q.First(); !q.Eof(); q.Next(), ++l) {
    const QString empresa = q.Fields(0).AsString().trimmed();
    // The first two characters of this column are the key of the row: "01 - MATRIZ" is found again
    // as "01" through left(2). The other methods of the grid depend on it, so the code must come
    // first and have two characters. The column is read-only for the same reason.
    poeCelula(g, l, 0, (empresa + QStringLiteral(" - ") + q.Fields(1).AsString().left(10)).trimmed(), false);
    // A branch that was not in the grid gets an empty pair, hence a blank account.
    const auto v = anteriores.value(empresa);
    poeCelula(g, l, 1, v.first);
    poeCelula(g, l, 2, v.second, false);
  }
}

// Rebuilds the grid blank, so nothing of the previous supplier remains, and then places each
// stored account in the row of its branch. The per-branch button is shown and enabled only when
// the parameter is "S", but the accounts are loaded in both cases.
void TFCdForne::PCarregaContasFiliais(const QString& codigo)
{
  const bool porFilial = m_contasPorFilial == u"S";
  ui->btListarContas->setVisible(porFilial);
  ui->btListarContas->setEnabled(porFilial);
  PMontaGradeContas(true);
  TConsulta q(dbListasFornecedor());
  q.setSQL(QStringLiteral("SELECT * FROM COMPFORNECE\nWHERE (CODFORNEC = :PCODFORNEC)\nORDER BY CODEMPRESA"));
  q.ParamByName(QStringLiteral("PCODFORNEC")).setAsString(codigo);
  q.Open();
  QTableWidget* g = ui->GridContas;
  QSignalBlocker bloqueio(g);
  for (q.First(); !q.Eof(); q.Next()) {
    const QString empresa = q.FieldByName(QStringLiteral("CODEMPRESA")).AsString().trimmed();
    const QString conta = q.FieldByName(QStringLiteral("CONTAREDU")).AsString().trimmed();
    // The account of the current branch is also the one shown in the main account field, so both
    // are filled from the same record. With no record for this branch, the main field is not
    // touched here.
    if (empresa == EmpresaAtual.trimmed()) {
      ui->ContaRedu->setText(conta);
      ui->MostraCtCtBred->setKeyValue(conta.isEmpty() ? QVariant() : QVariant(conta.toInt()));
    }
    for (int l = 0; l < g->rowCount(); ++l) {
      if (celula(g, l, 0).left(2) != empresa) continue;
      poeCelula(g, l, 1, conta);
      const QString descricao = FDescricaoConta(conta);
      // A record whose account has no description shows 25 question marks, which sets it apart
      // from a branch with no record, whose description is blank.
      poeCelula(g, l, 2, descricao.isEmpty() ? QString(25, QLatin1Char('?')) : descricao, false);
    }
  }
}

// Searches the rows of ListaContas after reopening the accounts, and returns an empty text for a
// blank or unknown account; callers use that to tell whether an account exists. The short code is
// compared as text, so "0015" does not match "15".
QString TFCdForne::FDescricaoConta(const QString& conta)
{
  if (conta.trimmed().isEmpty()) return {};
  PReabreContasContabeis();
  for (int i = 0; i < ui->ListaContas->rowCount(); ++i)
    if (celula(ui->ListaContas, i, 0) == conta.trimmed()) return celula(ui->ListaContas, i, 2);
  return {};
}

// Opens the per-branch panel. In inclusion the grid starts blank and the current branch receives
// the account already typed in the main field; in the other modes the accounts in the grid are
// kept. PFechaListaContas takes the account of that branch back to the main field.
void TFCdForne::PAbreListaContas()
{
  PMontaGradeContas(m_modo == u"I");
  QTableWidget* g = ui->GridContas;
  if (m_modo == u"I" && !ui->ContaRedu->text().trimmed().isEmpty()) {
    for (int l = 0; l < g->rowCount(); ++l)
      if (celula(g, l, 0).left(2) == EmpresaAtual.trimmed()) {
        QSignalBlocker bloqueio(g);
        poeCelula(g, l, 1, ui->ContaRedu->text().trimmed());
        poeCelula(g, l, 2, ui->MostraCtCtBred->currentText(), false);
      }
  }
  g->setColumnWidth(0, 100);
  g->setColumnWidth(1, 70);
  // The description takes the width left by the other columns, but never less than 100: a grid 450
  // wide gives 250, one 260 wide gives 100.
  g->setColumnWidth(2, qMax(100, g->width() - 200));
  ui->GrupoContas->show();
  ui->btListarContas->hide();
  ui->btLimparLista->setEnabled(m_modo == u"I" || m_modo == u"A");
  if (g->rowCount() > 0) g->setCurrentCell(0, 1);
  TMessageUtil::PFoco(g);
}

void TFCdForne::PLimpaListaContas()
{
  QTableWidget* g = ui->GridContas;
  {
    // Signals are blocked only while the cells are written, so the cellChanged handler does not
    // run for each row; the inner block releases them before the cursor is moved.
    QSignalBlocker bloqueio(g);
    for (int l = 0; l < g->rowCount(); ++l) {
      poeCelula(g, l, 1, {});
      poeCelula(g, l, 2, {}, false);
    }
  }
  g->setColumnWidth(0, 100);
  g->setColumnWidth(1, 75);
  g->setColumnWidth(2, qMax(100, g->width() - 200));
  if (g->rowCount() > 0) g->setCurrentCell(0, 1);
  TMessageUtil::PFoco(g);
}

// Closes the panel and copies the account of the current branch to the main field, an empty one
// clearing the field and the combo. Does nothing when the panel is not visible, so that a stray
// call does not overwrite the main field with the content of the grid.
void TFCdForne::PFechaListaContas()
{
  if (!ui->GrupoContas->isVisible()) return;
  ui->ListaContas->hide();
  ui->GrupoContas->hide();
  ui->btListarContas->setVisible(m_contasPorFilial == u"S");
  QTableWidget* g = ui->GridContas;
  for (int l = 0; l < g->rowCount(); ++l)
    if (celula(g, l, 0).left(2) == EmpresaAtual.trimmed()) {
      const QString conta = celula(g, l, 1).trimmed();
      ui->ContaRedu->setText(conta);
      // The combo key is a number while the grid holds text, hence the conversion; an empty
      // account is passed as a null key, since it would otherwise convert to 0.
      ui->MostraCtCtBred->setKeyValue(conta.isEmpty() ? QVariant() : QVariant(conta.toInt()));
    }
  if (ui->ContaRedu->isEnabled() && ui->ContaRedu->isVisible()) TMessageUtil::PFoco(ui->ContaRedu);
}

// Selects the first account when no row is current, so that Enter right after opening has
// something to choose. A row already current is kept.
void TFCdForne::PMostraListaContas()
{
  ui->ListaContas->show();
  if (ui->ListaContas->rowCount() > 0 && ui->ListaContas->currentRow() < 0) ui->ListaContas->selectRow(0);
  TMessageUtil::PFoco(ui->ListaContas);
}

// Copies the short code and the description of the chosen account to the current branch; the full
// account number, in the middle column, is only for reading. With no row chosen, the list just
// closes and the grid is left unchanged.
void TFCdForne::PEscolheContaDaLista()
{
  QTableWidget* g = ui->GridContas;
  const int escolhida = ui->ListaContas->currentRow();
  const int linha = g->currentRow();
  if (escolhida >= 0 && linha >= 0) {
    QSignalBlocker bloqueio(g);
    poeCelula(g, linha, 1, celula(ui->ListaContas, escolhida, 0));
    poeCelula(g, linha, 2, celula(ui->ListaContas, escolhida, 2), false);
  }
  ui->ListaContas->hide();
  if (linha >= 0) g->setCurrentCell(linha, 1);
  TMessageUtil::PFoco(g);
}

// Enter in the per-branch list: an empty account opens the account list; a
// typed one is looked up and the cursor goes to the next branch.
void TFCdForne::PEnterContas()
{
  if (m_modo != u"I" && m_modo != u"A") return;
  QTableWidget* g = ui->GridContas;
  const int linha = g->currentRow();
  if (linha < 0) return;
  // Only column 1 takes typing; Enter on the branch or the description opens the list to choose
  // from.
  if (g->currentColumn() != 1) {
    PMostraListaContas();
    return;
  }
  const QString conta = celula(g, linha, 1).trimmed();
  if (conta.isEmpty()) {
    PMostraListaContas();
    return;
  }
  const QString descricao = FDescricaoConta(conta);
  // The account and its description are written together from here on, so the handler that clears
  // the description is not needed.
  QSignalBlocker bloqueio(g);
  if (descricao.isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Conta não cadastrada."));
    // An unknown account is erased and the cursor stays on the same branch, ready for another one.
    poeCelula(g, linha, 1, {});
    poeCelula(g, linha, 2, {}, false);
    return;
  }
  poeCelula(g, linha, 2, descricao, false);
  // After the last branch the focus goes to the close button, so Enter can carry the user through
  // the whole panel.
  if (linha + 1 < g->rowCount()) g->setCurrentCell(linha + 1, 1);
  else TMessageUtil::PFoco(ui->btFecharLista);
}

// Checks again, before going on, the accounts that were typed without pressing Enter. Branches
// with no account are accepted. It stops at the first unknown account, with the cursor on it.
bool TFCdForne::FValidaContasFiliais()
{
  // PCarregaContasFiliais enables this button only when accounts are kept per branch; when it is
  // disabled there is nothing to check.
  if (!ui->btListarContas->isEnabled()) return true;
  QTableWidget* g = ui->GridContas;
  for (int l = 0; l < g->rowCount(); ++l) {
    const QString conta = celula(g, l, 1).trimmed();
    if (conta.isEmpty() || !FDescricaoConta(conta).isEmpty()) continue;
    TMessageUtil::FAlerta(QStringLiteral("Conta não cadastrada."));
    // The panel may be closed at this point and has to be shown before its grid can take the
    // focus.
    ui->GrupoContas->show();
    ui->btListarContas->hide();
    g->setCurrentCell(l, 1);
    TMessageUtil::PFoco(g);
    return false;
  }
  return true;
}

// Gives pairs of branch code and account, leaving out the branches with no account. A row "01 -
// MATRIZ" with account 15 gives "01" and "15".
QList<QPair<QString, QString>> TFCdForne::FContasFiliaisDigitadas() const
{
  QList<QPair<QString, QString>> r;
  const QTableWidget* g = ui->GridContas;
  for (int l = 0; l < g->rowCount(); ++l)
    if (!celula(g, l, 1).trimmed().isEmpty()) r.append({celula(g, l, 0).left(2), celula(g, l, 1).trimmed()});
  return r;
}

// ------------------------------------------------------------------ tax configuration

bool TFCdForne::FValidaRegime()
{
  // Indexes -1 (nothing selected) and 0 both count as no detail. Regime 2 with detail 0 is
  // refused, regime 2 with detail 1 passes, and any other regime passes without looking at the
  // detail.
  if (ui->cmbRegime->currentIndex() != 2 || ui->cmbDetalhe->currentIndex() > 0) return true;
  TMessageUtil::FAlerta(QString::fromUtf8("É necessário escolher um \"Detalhamento\" quando a opção de \"Regime Normal\" "
                                          "estiver selecionada."));
  TMessageUtil::PFoco(ui->cmbDetalhe);
  return false;
}

// Shows the stored tax configuration. For the characteristic, null and 99 both mean none, 99 being
// what PTributarioDosCampos stores when nothing is selected.
void TFCdForne::PMostraTributario(const QVariant& caracteristica, const QVariant& regime, const QVariant& detalhe)
{
  const bool semCaracteristica = caracteristica.isNull() || caracteristica.toInt() == 99;
  ui->cmbCtbr->setKeyValue(semCaracteristica ? QVariant() : QVariant(caracteristica.toInt()));
  // Turns a stored number into a combo index, with -1 for anything the combo does not hold. In a
  // combo of three items, 2 stays 2, while 3, -1 and null (taken as 99) all give -1.
  auto indice = [](const QVariant& v, int itens) {
    const int i = v.isNull() ? 99 : v.toInt();
    return i >= 0 && i < itens ? i : -1;
  };
  const bool habilitado = ui->cmbRegime->isEnabled();
  // The regime goes before the detail: its change runs the handler of PConfiguraListas, which puts
  // the detail back to 0 unless the regime is 2. In the opposite order the stored detail would be
  // lost.
  ui->cmbRegime->setCurrentIndex(indice(regime, ui->cmbRegime->count()));
  ui->cmbDetalhe->setCurrentIndex(indice(detalhe, ui->cmbDetalhe->count()));
  // The handler does not run when the regime index stays the same, so the enabled state of the
  // detail is set here in any case.
  ui->cmbDetalhe->setEnabled(habilitado && ui->cmbRegime->currentIndex() == 2);
}

// The counterpart of PMostraTributario. The characteristic is stored by its key, with 99 for none;
// regime and detail are stored by their position in the combo, with -1 for none. Changing the
// order of the items in those two combos would change the meaning of the stored values.
void TFCdForne::PTributarioDosCampos(TFornecedor& f) const
{
  const QVariant c = ui->cmbCtbr->KeyValue();
  f.SetCaracteristica_Tributaria(c.isNull() ? 99 : c.toInt());
  f.SetRegimeTributario(ui->cmbRegime->currentIndex());
  f.SetDetalhe_Regime(ui->cmbDetalhe->currentIndex());
}

// ------------------------------------------------------------------ keys of the lists

bool TFCdForne::FTeclaDasListas(QObject* alvo, QKeyEvent* tecla)
{
  // Returns true when the key was handled here and must go no further; any other key goes on its
  // normal way.
  const int k = tecla->key();
  if (alvo == ui->GridContatos) {
    if (k == Qt::Key_Delete) {
      // Delete counts as handled even when PExcluiContato refuses it or the user answers no.
      PExcluiContato();
      return true;
    }
    return false;
  }
  if (alvo == ui->GridContas) {
    // Escape closes only the panel, and being handled here it does not also act as the Escape of
    // the window.
    if (k == Qt::Key_Escape) {
      PFechaListaContas();
      return true;
    }
    return false;
  }
  if (alvo == ui->ListaContas) {
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      PEscolheContaDaLista();
      return true;
    }
    if (k == Qt::Key_Escape) {
      QTableWidget* g = ui->GridContas;
      const int linha = g->currentRow();
      // Leaving the account list with Escape clears the account and description of the current
      // branch, unlike closing it by a choice. The panel stays open and the focus returns to its
      // grid.
      if (linha >= 0) {
        QSignalBlocker bloqueio(g);
        poeCelula(g, linha, 1, {});
        poeCelula(g, linha, 2, {}, false);
      }
      ui->ListaContas->hide();
      TMessageUtil::PFoco(g);
      return true;
    }
  }
  return false;
}

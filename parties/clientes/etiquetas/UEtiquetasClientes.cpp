/*
 * Fills the labels grid of the customer filter window and prints labels for the rows marked in it.
 * Rows come from the window's query, from a code typed into the grid or from the customer search,
 * and cell texts are written through PCelula. The mark is the text "*" in the first column, which
 * the counter and the print both work from. Printing goes either through a configured label layout
 * or through the text engine, as the report chosen in the window decides. While m_preenchendo is
 * set, changes made by the code are not taken for typing.
 */
#include "parties/clientes/etiquetas/UEtiquetasClientes.h"
#include <QRadioButton>
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include "core/mensagens/UMessageUtil.h"
#include "parties/clientes/etiquetas/UEtiquetasTextoCliente.h"
#include "parties/clientes/selecao/UFFiltroCl.h"
#include "parties/labels/UFDMPesquisa.h"
#include "parties/labels/UFTabEtqConfigCliFor.h"
#include "parties/pesquisas/UPesqCliente.h"
#include "reporting/labels/UConfigEtiqueta.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UTelaImp.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSet>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <memory>

namespace {

// "Qtd": up to three digits.
class etq_DelegadoQuantidade : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
  {
    QWidget* w = QStyledItemDelegate::createEditor(pai, opcao, indice);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
      // The editor is the validator's parent, so the validator is destroyed with it when the edit
      // ends.
      e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,3}")), e));
      e->setMaxLength(indice.column() == TEtiquetasClientes::coQuantidade ? 3 : 8);
    }
    return w;
  }
};

} // namespace

// Tells whether the label's stored command mentions CLIENTECONTATOS, in upper or lower case. The
// code is padded to three digits before the lookup, so "7" is searched as "007". An empty code
// gives false without a query, and so does a label that is not found.
bool FEtiquetaUsaContatos(TConexaoBanco* conexao, const QString& codEtiq, const QString& tabela)
{
  if (codEtiq.trimmed().isEmpty()) return false;
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("SELECT comando FROM configEtiqueta WHERE codEtiq = :pCodEtiq AND tabela = :pTabela"));
  q.ParamByName(QStringLiteral("pCodEtiq")).setAsString(codEtiq.trimmed().rightJustified(3, u'0'));
  q.ParamByName(QStringLiteral("pTabela")).setAsString(tabela);
  q.Open();
  return !q.IsEmpty() && q.Fields(0).AsString().toUpper().contains(QLatin1String("CLIENTECONTATOS"));
}

// Both callbacks go through FDa, so whichever runs first on a window creates the controller and
// the other one finds it there.
void PRegistraEtiquetasClientes()
{
  TFFiltroCl::setExecucao(TFFiltroCl::fiEtiquetas, [](TFFiltroCl& j) { TEtiquetasClientes::FDa(j)->PMostraEtiquetas(); });
  TFFiltroCl::setConfiguracaoPersonalizada([](TFFiltroCl& j) { TEtiquetasClientes::FDa(j)->PConfigura(); });
}

// Keeps one controller per window: it is searched by object name among the window's direct
// children and built only when absent. The window becomes its parent and destroys it, so callers
// must not delete the pointer.
TEtiquetasClientes* TEtiquetasClientes::FDa(TFFiltroCl& janela)
{
  if (auto* c = janela.findChild<TEtiquetasClientes*>(QStringLiteral("EtiquetasClientes"), Qt::FindDirectChildrenOnly))
    return c;
  return new TEtiquetasClientes(janela);
}

TEtiquetasClientes::TEtiquetasClientes(TFFiltroCl& janela) : QObject(&janela), m_janela(janela), m_grade(janela.GridEtiquetas())
{
  // Must stay equal to the name searched in FDa. With another name each call would build one more
  // controller, with a second panel and a second set of connections on the same grid.
  setObjectName(QStringLiteral("EtiquetasClientes"));
  m_motor = new TPrintFast(this);
  m_motor->setObjectName(QStringLiteral("PfEtqCli"));

  m_grade->setColumnCount(4);
  // Double click is left out of the edit triggers because it toggles the mark of the row instead.
  m_grade->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::SelectedClicked);
  m_grade->setSelectionBehavior(QAbstractItemView::SelectItems);
  m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
  m_grade->verticalHeader()->hide();
  m_grade->setItemDelegateForColumn(coCodigo, new etq_DelegadoQuantidade(m_grade));
  m_grade->setItemDelegateForColumn(coQuantidade, new etq_DelegadoQuantidade(m_grade));
  const int larguras[] = {19, 78, 335, 56};
  for (int c = 0; c < 4; ++c) m_grade->setColumnWidth(c, larguras[c]);
  m_grade->installEventFilter(this);
  connect(m_grade, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) { PAlternaMarca(linha); });
  connect(m_grade, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
    // Setting text, flags or check state from code also raises itemChanged. Without this guard,
    // filling a code cell would start the customer lookup again from inside itself.
    if (m_preenchendo) return;
    if (i->column() == coCodigo) PCodigoDigitado(i->row());
  });

  // Below the grid: the mark of every row, the print and the cancel.
  m_painel = new QWidget(janela.AbaDocumentos());
  m_painel->setObjectName(QStringLiteral("PnEtiquetas"));
  auto* l = new QHBoxLayout(m_painel);
  l->setContentsMargins(0, 0, 0, 0);
  m_todos = new QCheckBox(QStringLiteral("Todos os Clientes"), m_painel);
  m_todos->setObjectName(QStringLiteral("MarcaTodos"));
  m_btImprimir = new QPushButton(QStringLiteral("Imp. &Etiquetas"), m_painel);
  m_btImprimir->setObjectName(QStringLiteral("BtImprimir"));
  m_btCancelar = new QPushButton(QStringLiteral("&Cancelar"), m_painel);
  m_btCancelar->setObjectName(QStringLiteral("BtCancelar"));
  // In a QDialog an auto-default button can be pressed by Enter, a key the grid uses for searching
  // and marking.
  for (QPushButton* b : {m_btImprimir, m_btCancelar}) b->setAutoDefault(false);
  l->addWidget(m_todos);
  l->addStretch(1);
  l->addWidget(m_btImprimir);
  l->addWidget(m_btCancelar);
  if (auto* v = qobject_cast<QVBoxLayout*>(janela.AbaDocumentos()->layout())) v->addWidget(m_painel);
  // Only a click of the user acts.
  connect(m_todos, &QCheckBox::clicked, this, [this](bool marcado) { PMarcaTodos(marcado); });
  connect(m_btImprimir, &QPushButton::clicked, this, &TEtiquetasClientes::BtImprimirClick);
  connect(m_btCancelar, &QPushButton::clicked, this, &TEtiquetasClientes::BtCancelarClick);
  // The panel belongs to this purpose only.
  connect(janela.Abas(), &QTabWidget::currentChanged, this,
          [this] { m_painel->setVisible(m_janela.Finalidade() == TFFiltroCl::fiEtiquetas); });
}

TConexaoBanco* TEtiquetasClientes::cn() const { return TConexoesPrograma::get()->CnOrvalis(); }

// ------------------------------------------------------------------ grid

QString TEtiquetasClientes::FCelula(int linha, int coluna) const
{
  // A cell that was never written has no item; it reads as an empty text.
  const QTableWidgetItem* i = m_grade->item(linha, coluna);
  return i ? i->text() : QString();
}

void TEtiquetasClientes::PCelula(int linha, int coluna, const QString& texto)
{
  // The former value is put back at the end instead of plain false, because PMostraEtiquetas and
  // BtCancelarClick hold the flag over many writes. Resetting it here would end their protection
  // after the first cell.
  const bool antes = m_preenchendo;
  m_preenchendo = true;
  QTableWidgetItem* i = m_grade->item(linha, coluna);
  if (!i) {
    i = new QTableWidgetItem;
    m_grade->setItem(linha, coluna, i);
  }
  i->setText(texto);
  // The flags are set anew at each write, without ItemIsUserCheckable: the check box only shows
  // the mark and cannot be clicked. Code and quantity are the two columns open to editing.
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (coluna == coCodigo || coluna == coQuantidade) f |= Qt::ItemIsEditable;
  i->setFlags(f);
  // The check state follows the text. FMarcado reads the text, so changing the check state alone
  // would not mark the row.
  if (coluna == coMarca) i->setCheckState(texto == u"*" ? Qt::Checked : Qt::Unchecked);
  if (coluna == coQuantidade) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  m_preenchendo = antes;
}

void TEtiquetasClientes::PTitulos()
{
  m_grade->setHorizontalHeaderLabels(
    {QStringLiteral("Marcar"), QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Qtd")});
}

bool TEtiquetasClientes::FMarcado(int linha) const { return FCelula(linha, coMarca) == u"*"; }

void TEtiquetasClientes::PMostraContador()
{
  if (auto* l = m_janela.findChild<QLabel*>(QStringLiteral("LbRegistros"))) l->setText(QString::number(m_contador));
}

void TEtiquetasClientes::PPreencheLinha(int linha, const QString& codigo, const QString& nome)
{
  // Tested before the star is written, so refilling a marked row does not count it twice: with 5
  // marked, retyping the code of one of them leaves 5.
  if (!FMarcado(linha)) ++m_contador;
  PCelula(linha, coMarca, QStringLiteral("*"));
  PCelula(linha, coCodigo, codigo);
  PCelula(linha, coNome, nome);
  PMostraContador();
}

void TEtiquetasClientes::PLimpaLinha(int linha)
{
  // The mark has to be read before the loop below erases it.
  if (FMarcado(linha)) --m_contador;
  for (int c = 0; c < 4; ++c) PCelula(linha, c, QString());
  PMostraContador();
}

// Appends a blank row only if the last one already has a code, so repeated calls do not pile up
// blank rows. In either case the cursor goes to the code cell of the last row.
void TEtiquetasClientes::PGaranteLinhaNova()
{
  if (m_grade->rowCount() == 0 || !FCelula(m_grade->rowCount() - 1, coCodigo).trimmed().isEmpty()) {
    m_grade->insertRow(m_grade->rowCount());
    for (int c = 0; c < 4; ++c) PCelula(m_grade->rowCount() - 1, c, QString());
  }
  m_grade->setCurrentCell(m_grade->rowCount() - 1, coCodigo);
}

void TEtiquetasClientes::PAlternaMarca(int linha)
{
  if (linha < 0 || linha >= m_grade->rowCount()) return;
  const bool marcar = !FMarcado(linha);
  PCelula(linha, coMarca, marcar ? QStringLiteral("*") : QString());
  m_contador += marcar ? 1 : -1;
  PMostraContador();
}

void TEtiquetasClientes::PMarcaTodos(bool marcar)
{
  for (int l = 0; l < m_grade->rowCount(); ++l) PCelula(l, coMarca, marcar ? QStringLiteral("*") : QString());
  // Every row has just received the same mark, the blank one included, so the count is set
  // outright and not adjusted row by row.
  m_contador = marcar ? m_grade->rowCount() : 0;
  PMostraContador();
}

// Runs after the user edits a code. The text is padded to eight digits ("123" becomes "00000123")
// and looked up. A known customer fills and marks the row; an unknown one clears the whole row and
// puts the cursor back on its code.
void TEtiquetasClientes::PCodigoDigitado(int linha)
{
  const QString digitado = FCelula(linha, coCodigo).trimmed();
  if (digitado.isEmpty()) return;
  const QString codigo = digitado.rightJustified(8, u'0');
  TConsulta q(cn());
  q.setSQL(QStringLiteral("Select CodCliente, Nome From Cliente Where CodCliente = :PCodCliente"));
  q.ParamByName(QStringLiteral("PCodCliente")).setAsString(codigo);
  q.Open();
  if (q.IsEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Cliente não cadastrado."));
    PLimpaLinha(linha);
    m_grade->setCurrentCell(linha, coCodigo);
    return;
  }
  PPreencheLinha(linha, codigo, q.Fields(1).AsString());
  // The quantity becomes 1 unless the cursor already stands in "Qtd" and that cell has a value. A
  // row with 5 labels whose code is retyped keeps the 5 only in that case.
  if (!(m_grade->currentColumn() == coQuantidade && !FCelula(linha, coQuantidade).trimmed().isEmpty()))
    PCelula(linha, coQuantidade, QStringLiteral("1"));
  PGaranteLinhaNova();
}

// The search hands its choice back in VCodClientePesq and VNomeClientePesq, which are emptied
// afterwards so that this choice is not found there later. When nothing is chosen the row stays as
// it was, but the cursor still moves to the last row.
void TEtiquetasClientes::PPesquisaCliente(int linha)
{
  const bool escolhido = TFPesqCliente::FPesquisa() && !VCodClientePesq.isEmpty();
  if (escolhido) {
    PPreencheLinha(linha, VCodClientePesq, VNomeClientePesq);
    PCelula(linha, coQuantidade, QStringLiteral("1"));
  }
  VCodClientePesq.clear();
  VNomeClientePesq.clear();
  PGaranteLinhaNova();
}

void TEtiquetasClientes::PExcluiLinhaEtiqueta()
{
  const int linha = m_grade->currentRow();
  // A row without a code cannot be removed, which keeps the blank entry row in place.
  if (linha < 0 || FCelula(linha, coCodigo).trimmed().isEmpty()) return;
  if (!TMessageUtil::FConfirmacao(QStringLiteral("Confirma exclusão do item?"))) return;
  // The mark must be read before removeRow; afterwards the same index means the next row.
  if (FMarcado(linha)) --m_contador;
  m_grade->removeRow(linha);
  // The grid keeps one data row.
  if (m_grade->rowCount() == 0) {
    m_grade->insertRow(0);
    for (int c = 0; c < 4; ++c) PCelula(0, c, QString());
  }
  PMostraContador();
}

// Handles the keys of the grid while no editor is open. Returning true swallows the key, so the
// table neither starts an edit nor moves the cursor with it.
bool TEtiquetasClientes::eventFilter(QObject* alvo, QEvent* e)
{
  if (e->type() != QEvent::KeyPress) return QObject::eventFilter(alvo, e);
  const int tecla = static_cast<QKeyEvent*>(e)->key();
  const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
  // Keys of an open editor go to the editor, not here.
  if (alvo != m_grade) return QObject::eventFilter(alvo, e);
  const int linha = m_grade->currentRow();
  if (tecla == Qt::Key_Delete) {
    PExcluiLinhaEtiqueta();
    return true;
  }
  if (linha >= 0 && m_grade->currentColumn() == coQuantidade) {
    // Only digits and backspace in "Qtd".
    const QString t = static_cast<QKeyEvent*>(e)->text();
    // Without this, AnyKeyPressed would open the editor on a letter. "7" passes and starts the
    // edit, "a" is swallowed, and control keys such as Tab pass. Space is printable too, so in
    // this column it stops here and does not toggle the mark.
    if (!enter && tecla != Qt::Key_Backspace && !t.isEmpty() && !t.at(0).isDigit() && t.at(0).isPrint()) return true;
  }
  if ((enter || tecla == Qt::Key_Space) && linha >= 0) {
    // On a row without a code Enter opens the customer search and Space does nothing; on a filled
    // row both toggle the mark.
    if (FCelula(linha, coCodigo).trimmed().isEmpty()) {
      if (enter) PPesquisaCliente(linha);
    } else {
      PAlternaMarca(linha);
    }
    return true;
  }
  return QObject::eventFilter(alvo, e);
}

// ------------------------------------------------------------------ Ok

void TEtiquetasClientes::PMostraEtiquetas()
{
  // A wrong label code stops here, before the grid is touched. An empty code is accepted at this
  // point and is refused only when printing.
  if (m_janela.RelatorioEscolhido() == TFFiltroCl::rePersonalizado && !FValidaEtiqueta()) return;
  m_janela.PMontaSelecao();
  const TCriteriosSelCliente c = m_janela.criterios();
  const bool aniversario = !c.AniversarioInicio.trimmed().isEmpty() || !c.AniversarioFim.trimmed().isEmpty();
  // Held during the whole fill, so that no inserted code is looked up again in the database.
  m_preenchendo = true;
  m_grade->clearContents();
  m_grade->setRowCount(0);
  PTitulos();
  m_grade->show();
  m_painel->show();
  TConsulta& q = m_janela.QueryCliente();
  // The fields are looked up once and read again for each record as the query advances. If
  // CODCLIENTE is missing, the loop below does not run and the grid ends up with its blank row.
  TCampo* codigo = q.FindField(QStringLiteral("CODCLIENTE"));
  TCampo* nome = q.FindField(QStringLiteral("NOME"));
  TCampo* nascimento = q.FindField(QStringLiteral("DT_NASCIMENTO"));
  QSet<QString> vistos;
  QProgressBar* progresso = m_janela.Progresso();
  for (q.First(); codigo && !q.Eof(); q.Next()) {
    progresso->setValue(progresso->value() + 1);
    // One filled birthday limit is enough to turn this filter on. A query without DT_NASCIMENTO
    // then yields no rows.
    if (aniversario &&
        !(nascimento && FAniversarioNoIntervalo(nascimento->AsDateTime().date(), c.AniversarioInicio, c.AniversarioFim,
                                                     true)))
      continue;
    // A customer with several contacts of the department comes once.
    const QString cod = codigo->AsString().trimmed();
    // The first record of a customer wins; three contacts give one row with quantity 1, not 3.
    if (vistos.contains(cod)) continue;
    vistos.insert(cod);
    const int l = m_grade->rowCount();
    m_grade->insertRow(l);
    PCelula(l, coMarca, QStringLiteral("*"));
    PCelula(l, coCodigo, cod);
    PCelula(l, coNome, nome ? nome->AsString() : QString());
    PCelula(l, coQuantidade, QStringLiteral("1"));
  }
  // Taken before the blank row is inserted, since rowCount would then be 1. It makes the counter 0
  // and not 1 for an empty result.
  const bool vazio = m_grade->rowCount() == 0;
  if (vazio) {
    m_grade->insertRow(0);
    for (int k = 0; k < 4; ++k) PCelula(0, k, QString());
  }
  m_preenchendo = false;
  m_contador = vazio ? 0 : m_grade->rowCount();
  PMostraContador();
  m_janela.Abas()->setCurrentWidget(m_janela.AbaDocumentos());
  // With customers listed, Ok is switched off, and BtCancelarClick switches it on again. With an
  // empty result it stays usable, so the criteria can be changed and tried again.
  if (auto* ok = m_janela.findChild<QPushButton*>(QStringLiteral("BtOk"))) ok->setEnabled(vazio);
  // setChecked does not emit clicked, so PMarcaTodos does not run here. On an empty result it
  // would otherwise mark the blank row and show 1.
  m_todos->setChecked(true);
  progresso->setValue(0);
  m_grade->setCurrentCell(0, coCodigo);
  m_grade->setFocus();
}

// ------------------------------------------------------------------ label code

bool TEtiquetasClientes::FValidaEtiqueta()
{
  QLineEdit* cod = m_janela.CodEtiqueta();
  const QString codigo = cod->text().trimmed();
  // No code typed counts as valid; callers that need a label must test for the empty text
  // themselves.
  if (codigo.isEmpty()) return true;
  const QString completo = codigo.rightJustified(3, u'0');
  // A code that is found is written back in its three-digit form, "5" as "005", to both the field
  // and the list, so the two agree. One that is not found is cleared and gets the focus.
  if (TConfigEtiquetaDao::FLeEtiqueta(cn(), completo, QStringLiteral("C"))) {
    cod->setText(completo);
    if (auto* l = m_janela.findChild<TComboLookup*>(QStringLiteral("CbEtiqueta"))) l->setKeyValue(completo);
    return true;
  }
  TMessageUtil::FAlerta(QStringLiteral("Etiqueta não cadastrada."));
  cod->clear();
  cod->setFocus();
  return false;
}

void TEtiquetasClientes::PRecarregaListaEtiquetas()
{
  auto* l = m_janela.findChild<TComboLookup*>(QStringLiteral("CbEtiqueta"));
  if (!l) return;
  l->clear();
  for (const auto& [cod, nome] : TConfigEtiquetaDao::FListaEtiquetas(cn(), QStringLiteral("C")))
    l->adicionaItem(nome, cod.trimmed());
  const QString atual = m_janela.CodEtiqueta()->text().trimmed();
  // The list was rebuilt, so the label in use is selected again by its code; an empty code is
  // passed as an invalid QVariant, not as an empty text.
  l->setKeyValue(atual.isEmpty() ? QVariant() : QVariant(atual));
}

void TEtiquetasClientes::PConfigura()
{
  if (!FValidaEtiqueta()) return;
  try {
    TFTabEtqConfigCliFor::PAbre(0, m_janela.CodEtiqueta()->text().trimmed(), &m_janela);
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
  // Outside the try block, so the list is refreshed even after an error was shown.
  PRecarregaListaEtiquetas();
}

// ------------------------------------------------------------------ print

QList<TCodigoEtiquetaLayout> TEtiquetasClientes::FCodigosMarcados(bool vazioUm) const
{
  QList<TCodigoEtiquetaLayout> r;
  for (int l = 0; l < m_grade->rowCount(); ++l) {
    const QString cod = FCelula(l, coCodigo).trimmed();
    if (!FMarcado(l) || cod.isEmpty()) continue;
    const QString qtd = FCelula(l, coQuantidade).trimmed();
    // Decides what an empty quantity means: 1 for configured labels (vazioUm true), 0 for text
    // labels. A typed "0" stays 0 in both.
    r << TCodigoEtiquetaLayout{cod, qtd.isEmpty() ? (vazioUm ? 1 : 0) : qtd.toInt()};
  }
  return r;
}

void TEtiquetasClientes::BtImprimirClick()
{
  if (m_janela.RelatorioEscolhido() == TFFiltroCl::rePersonalizado)
    PImprimeEtiquetasConfiguradas();
  else
    PImprimeEtiquetasTexto();
}

void TEtiquetasClientes::PImprimeEtiquetasConfiguradas()
{
  const QString codEtiq = m_janela.CodEtiqueta()->text().trimmed();
  // The layout is read again at print time, because the code may be empty or its label may have no
  // command yet. In these cases the user is sent back to the code field on the customer tab and
  // nothing is printed.
  const auto layout =
    codEtiq.isEmpty() ? std::nullopt : TConfigEtiquetaDao::FLeEtiqueta(cn(), codEtiq.rightJustified(3, u'0'), QStringLiteral("C"));
  if (!layout || layout->Comando.trimmed().isEmpty()) {
    m_janela.Abas()->setCurrentWidget(m_janela.AbaCliente());
    m_janela.CodEtiqueta()->setFocus();
    TMessageUtil::FAlerta(QStringLiteral("A etiqueta deve ser configurada."));
    return;
  }
  TOrigemEtiquetaLayout origem = TOrigemEtiquetaLayout::Clientes();
  origem.Departamento = m_janela.criterios().Departamento;
  // Declared outside the if, because dm points into it until the print is done. It is filled only
  // when there is no FDMPesquisa to use; that one is not owned here.
  std::unique_ptr<TFDMPesquisa> proprio;
  TFDMPesquisa* dm = FDMPesquisa;
  if (!dm) {
    proprio = std::make_unique<TFDMPesquisa>(nullptr, cn());
    proprio->setTabela(QStringLiteral("C"));
    dm = proprio.get();
  }
  TEtiquetasLayoutCliFor::PImprime(cn(), *dm, origem, layout->CodEtiq, FCodigosMarcados(true), &m_janela);
  PLimpa();
  m_janela.Abas()->setCurrentWidget(m_janela.AbaCliente());
}

void TEtiquetasClientes::PImprimeEtiquetasTexto()
{
  TTelaImp* tela = TTelaImp::instancia();
  tela->setChave(QStringLiteral("FFiltroCl"));
  tela->ShowModal();
  // The print screen leaves its answer in OpcaoImpressao, so it must be read after ShowModal. "C"
  // ends here without printing and without changing the tab; "V" turns on the preview.
  if (OpcaoImpressao == u"C") {
    PLimpa();
    return;
  }
  m_motor->SetPreview(OpcaoImpressao == u"V");
  try {
    const TCriteriosSelCliente c = m_janela.criterios();
    // The birthday limits are passed along with the marked codes, whose empty quantities count as
    // 0 here.
    const QStringList codigos =
      TEtiquetasTextoCliente::FCodigosImpressos(cn(), FCodigosMarcados(false), c.AniversarioInicio, c.AniversarioFim);
    TEtiquetasTextoCliente::FImprime(cn(), m_motor, codigos);
  } catch (const EErro& e) {
    // The error is only shown; the selection is still cleared and the customer tab still comes
    // back.
    TMessageUtil::FErro(e.mensagem());
  }
  PLimpa();
  m_janela.Abas()->setCurrentWidget(m_janela.AbaCliente());
}

void TEtiquetasClientes::PLimpa()
{
  m_janela.PLimpaSelecao();
  m_contador = 0;
  PMostraContador();
}

void TEtiquetasClientes::BtCancelarClick()
{
  PLimpa();
  // Back to the title row and one empty row.
  m_preenchendo = true;
  // setRowCount keeps the contents of the first row, so its cells have to be emptied afterwards.
  m_grade->setRowCount(1);
  for (int c = 0; c < 4; ++c) PCelula(0, c, QString());
  m_preenchendo = false;
  if (auto* ok = m_janela.findChild<QPushButton*>(QStringLiteral("BtOk"))) ok->setEnabled(true);
  m_janela.Abas()->setCurrentWidget(m_janela.AbaCliente());
  // The focus on the order choice, at the order chosen.
  if (auto* ordem = m_janela.findChild<QWidget*>(QStringLiteral("RgOrdem"))) {
    const QList<QRadioButton*> itens = ordem->findChildren<QRadioButton*>();
    // The first option is the fallback when none is checked; with no options at all the focus is
    // left where it is.
    QRadioButton* foco = itens.isEmpty() ? nullptr : itens.first();
    for (QRadioButton* r : itens)
      if (r->isChecked()) foco = r;
    if (foco) foco->setFocus();
  }
}

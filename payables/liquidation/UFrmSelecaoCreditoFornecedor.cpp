/*
 * Lists a supplier's open credits in a grid, takes the amount of each to use, and turns the
 * amounts into credit-use records for the caller. SelecionarCreditos runs the whole path: load
 * from the database, lay the earlier choice over the rows, run the window, then give back the new
 * list or the one it received. The sums and the records come from m_creditos; the grid is its
 * display, and column 0 carries the position of the row's credit so that sorting keeps the two
 * linked. Typed amounts arrive through itemChanged in PCelulaAlterada, which checks and rounds
 * them, while m_preenchendo keeps the code's own cell writes from being taken for typing.
 */
#include "payables/liquidation/UFrmSelecaoCreditoFornecedor.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UNumEdit.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/USessao.h"
#include "params/UParametrosBO.h"
#include "params/UParatlm.h"
#include "parties/creditos/UCreditoFornecedor.h"
#include "parties/creditos/UCreditoFornecedorController.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include <QAbstractItemView>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
const int kScPapelIndice = Qt::UserRole;       // position of the credit (column 0)
const int kScPapelValor = Qt::UserRole + 1;    // sort key

// Writes 1234.5 as "1.234,50". The cell editor opens on this text, so scLeValor has to be able to
// read the same form back.
QString scValorTexto(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

// A column the query lacks, an empty query and a null value give the same empty string. The trim
// matters to PCarregaCreditos, which compares these texts with the trimmed keys of the earlier
// choice.
QString scCampo(const TConsulta& q, const char* nome)
{
  TCampo* c = q.FindField(QString::fromLatin1(nome));
  return c && !q.IsEmpty() && !c->IsNull() ? c->AsString().trimmed() : QString();
}

// Same conditions as scCampo, with 0 in place of the empty string, so a null amount adds nothing
// to the totals.
double scNumero(const TConsulta& q, const char* nome)
{
  TCampo* c = q.FindField(QString::fromLatin1(nome));
  return c && !q.IsEmpty() && !c->IsNull() ? c->AsFloat() : 0.0;
}

class scItem : public QTableWidgetItem {
public:
  using QTableWidgetItem::QTableWidgetItem;
  // Orders by the stored key instead of the text: as text "1.000,00" comes before "200,00", while
  // the keys 1000.0 and 200.0 sort by amount. The text decides when either item has no key.
  bool operator<(const QTableWidgetItem& outro) const override
  {
    const QVariant a = data(kScPapelValor), b = outro.data(kScPapelValor);
    if (a.isValid() && b.isValid()) return QVariant::compare(a, b) == QPartialOrdering::Less;
    return text() < outro.text();
  }
};

// Only digits, "," and "." are typed in "Utilizar".
class scDelegado : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The base class picks the editor, a line edit for text cells, and this adds the filter. The
  // validator is a child of the editor and is freed with it. It filters characters, not form:
  // "1,2,3" can be typed and is refused later by scLeValor.
  QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
  {
    QWidget* w = QStyledItemDelegate::createEditor(pai, opcao, indice);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
      e->setObjectName(QStringLiteral("EditorUtilizar"));
      e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), e));
    }
    return w;
  }
};

// A typed amount: "1.234,56", "1234,56" or "1234.56"; false when it is no number.
bool scLeValor(const QString& texto, double& valor)
{
  QString t = texto.trimmed();
  // A comma makes the points thousands separators, so "1.234,56" becomes "1234.56". Without a
  // comma the point is the decimal mark, so "1234.56" passes as it is.
  if (t.contains(QLatin1Char(','))) t = t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  valor = t.toDouble(&ok);
  return ok;
}
} // namespace

TFrmSelecaoCreditoFornecedor::TFrmSelecaoCreditoFornecedor(QWidget* pai) : QDialog(pai)
{
  setObjectName(QStringLiteral("FrmSelecaoCreditoFornecedor"));
  setWindowTitle(QStringLiteral("Seleção de Créditos"));
  grdCreditos = new QTableWidget(this);
  grdCreditos->setObjectName(QStringLiteral("grdCreditos"));
  // colQuantidade closes the enum, so it equals the number of columns before it: seven. A new
  // column has to go ahead of it and needs a header label here.
  grdCreditos->setColumnCount(colQuantidade);
  grdCreditos->setHorizontalHeaderLabels({QStringLiteral("Filial"), QStringLiteral("Tipo"),
                                          QStringLiteral("Documento"), QStringLiteral("Valor"),
                                          QStringLiteral("Aproveitado"), QStringLiteral("Disponível"),
                                          QStringLiteral("Utilizar")});
  // Relies on the amount columns being consecutive in TColuna, from colValor to colUtilizar.
  for (int c = colValor; c <= colUtilizar; ++c)
    grdCreditos->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  grdCreditos->verticalHeader()->setVisible(false);
  grdCreditos->setAlternatingRowColors(true);
  QPalette pal = grdCreditos->palette();
  pal.setColor(QPalette::AlternateBase, QColor(0xFF, 0xFB, 0xF0));  // cream
  pal.setColor(QPalette::Base, Qt::white);
  grdCreditos->setPalette(pal);
  grdCreditos->setSelectionMode(QAbstractItemView::SingleSelection);
  grdCreditos->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::DoubleClicked);
  // setItemDelegate does not take ownership, so the grid is made the delegate's parent to free it.
  grdCreditos->setItemDelegate(new scDelegado(grdCreditos));
  grdCreditos->installEventFilter(this);

  edtTotal = pgValor(this, "edtTotal");
  edtSelecionado = pgValor(this, "edtSelecionado");
  edtRestante = pgValor(this, "edtRestante");
  // The totals are for reading. Without focus they stay out of the keyboard path from the grid to
  // the buttons.
  for (TNumEdit* n : {edtTotal, edtSelecionado, edtRestante}) {
    n->setShowSeparator(true);
    n->setReadOnly(true);
    n->setFocusPolicy(Qt::NoFocus);
  }
  btnLimparTodos = pgBotao(this, QStringLiteral("&Limpar todos"), "btnLimparTodos");
  btnOK = pgBotao(this, QStringLiteral("&OK"), "btnOK");
  btnCancelar = pgBotao(this, QStringLiteral("&Cancelar"), "btnCancelar");
  lblValorDocumentos = new QLabel(QStringLiteral("Valor dos documentos a liquidar: R$ "), this);
  lblValorDocumentos->setObjectName(QStringLiteral("lblValorDocumentos"));
  auto* status = new QLabel(QStringLiteral("Informe o valor que deseja aproveitar do crédito na coluna \"Utilizar\"."),
                            this);
  status->setObjectName(QStringLiteral("StatusBar"));

  auto* totais = new QHBoxLayout;
  totais->addWidget(new QLabel(QStringLiteral("Total"), this));
  totais->addWidget(edtTotal);
  totais->addWidget(new QLabel(QStringLiteral("Selecionado"), this));
  totais->addWidget(edtSelecionado);
  totais->addWidget(new QLabel(QStringLiteral("Restante"), this));
  totais->addWidget(edtRestante);
  totais->addWidget(btnLimparTodos);
  auto* rodape = new QHBoxLayout;
  rodape->addWidget(lblValorDocumentos, 1);
  rodape->addWidget(btnOK);
  rodape->addWidget(btnCancelar);
  auto* v = new QVBoxLayout(this);
  v->addWidget(grdCreditos, 1);
  v->addLayout(totais);
  v->addLayout(rodape);
  v->addWidget(status);
  resize(640, 380);

  connect(btnOK, &QPushButton::clicked, this, &TFrmSelecaoCreditoFornecedor::btnOKClick);
  connect(btnCancelar, &QPushButton::clicked, this, &TFrmSelecaoCreditoFornecedor::reject);
  connect(btnLimparTodos, &QPushButton::clicked, this, &TFrmSelecaoCreditoFornecedor::btnLimparTodosClick);
  // itemChanged also comes for changes made by code, not just for typing. PCelulaAlterada tells
  // them apart by m_preenchendo.
  connect(grdCreditos, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) { PCelulaAlterada(i); });
  connect(grdCreditos->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
    // A second click on the same header reverses the order, and another column starts ascending.
    // m_colunaOrdem begins at -1, so the first click sorts ascending.
    m_descendente = coluna == m_colunaOrdem ? !m_descendente : false;
    m_colunaOrdem = coluna;
    // Sorts once per click instead of turning on the grid's automatic sorting, which would move a
    // row away as soon as its amount was edited.
    grdCreditos->sortItems(coluna, m_descendente ? Qt::DescendingOrder : Qt::AscendingOrder);
  });
}

TFrmSelecaoCreditoFornecedor::~TFrmSelecaoCreditoFornecedor() = default;

// Moves the list out, so a second call returns none.
std::unique_ptr<TColCreditoFornecedor> TFrmSelecaoCreditoFornecedor::takeResultado() { return std::move(m_resultado); }

// Owns the earlier list during the run; the window reads it through a plain pointer while loading.
// Accepting returns the new list and lets the old one go, while a cancel or an EErro falls through
// to the end and hands the old one back.
std::unique_ptr<TColCreditoFornecedor>
TFrmSelecaoCreditoFornecedor::SelecionarCreditos(const QString& codFornec, double& valor, double totalDocumentos,
                                                 std::unique_ptr<TColCreditoFornecedor> anterior)
{
  // The earlier list is dropped as well here: it belonged to the supplier that is now blank.
  if (codFornec.trimmed().isEmpty()) {
    valor = 0;
    return nullptr;
  }
  try {
    auto janela = std::make_unique<TFrmSelecaoCreditoFornecedor>();
    // Tells reject() whether amounts may be in the grid merely because they were restored, in
    // which case leaving asks nothing.
    janela->setTemListaAnterior(anterior != nullptr);
    janela->PCarregaCreditos(codFornec.trimmed(), anterior.get());
    janela->setTotalDocumentos(totalDocumentos);
    const int resposta = TExecutorModal::FExecuta(janela.get());
    // OK's failure leaves the window as an error does: the earlier choice stays.
    if (!janela->m_falhaOk.isEmpty()) throw EErro(janela->m_falhaOk);
    // When nothing was used the list is none and so is the result, even if there was an earlier
    // choice: confirming an empty selection clears it.
    if (resposta == QDialog::Accepted) {
      auto resultado = janela->takeResultado();
      // Taking the list leaves m_creditos as it was, so the selected sum can still be worked out
      // after it.
      valor = resultado ? janela->FSelecionado() : 0;
      return resultado;
    }
  } catch (const EErro& e) {
    TMessageUtil::FErro(QStringLiteral("Houve um erro ao buscar o valor de crédito utilizado para esse fornecedor.\r") +
                        e.mensagem() + QLatin1Char('\r') + e.nomeClasse());
  }
  // Reached after a cancel or a reported error. `valor` has not been touched on either path, so it
  // still matches the earlier list; without one it has to be 0.
  if (!anterior) valor = 0;
  return anterior;
}

void TFrmSelecaoCreditoFornecedor::PCarregaCreditos(const QString& codFornec, const TColCreditoFornecedor* anterior)
{
  // Takes the 'C' rows that still hold something once rounded to cents: a credit of 100.00 with
  // 99.999 used leaves 0.001, which rounds to 0.00 and is not listed. The records built by
  // btnOKClick are of type 'M', so they do not show up here as credits.
  QString sql = QStringLiteral(
    "Select Credito_Fornecedor.*, 0.00 As VALOR_A_UTILIZAR, "
    "(Credito_Fornecedor.VALOR_MOVIMENTO - Credito_Fornecedor.VALOR_APROVEITADO) As VALOR_DISPONIVEL "
    "From Credito_Fornecedor Where Credito_Fornecedor.CODFORNEC = :PCODFORNEC And "
    "Credito_Fornecedor.TIPOREGISTRO = 'C' And "
    "Round(Credito_Fornecedor.VALOR_MOVIMENTO - Credito_Fornecedor.VALOR_APROVEITADO, 2) > 0");
  const auto paratlm = TParametrosBO::get()->getParaTlm();
  // The list is narrowed to one branch when the parameter is 0. With no parameter object at all,
  // the credits of every branch are listed.
  const bool soFilial = paratlm && paratlm->GetUsarCreditoTodasFiliaisFornece() == 0;
  QString filial;
  if (soFilial) {
    TSessao* s = TSessao::get();
    filial = s->existeFilialLogada() ? s->getFilialLogada()->GetCodempresa().trimmed() : EmpresaAtual.trimmed();
    sql += QStringLiteral(" And Credito_Fornecedor.Codempresa = :PCODEMPRESA");
  }
  sql += QStringLiteral(" Order By Credito_Fornecedor.ID");
  TConsulta q(TConexao::get()->getConexao());
  q.setSQL(sql);
  q.ParamByName(QStringLiteral("PCODFORNEC")).setAsString(codFornec);
  // Bound under the same test that added the condition, because the parameter exists in the SQL in
  // that case alone.
  if (soFilial) q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(filial);
  q.Open();
  m_creditos.clear();
  for (; !q.Eof(); q.Next()) {
    TCredito c;
    c.id = q.FieldByName(QStringLiteral("ID")).AsInteger();
    c.codEmpresa = scCampo(q, "CODEMPRESA");
    c.tipoDocumento = scCampo(q, "TIPODOCUMENTO");
    c.documento = scCampo(q, "DOCUMENTO");
    c.codFornec = scCampo(q, "CODFORNEC");
    c.codEmpresaOrigem = scCampo(q, "CODEMPRESAORIGEM");
    c.valorMovimento = scNumero(q, "VALOR_MOVIMENTO");
    c.valorAproveitado = scNumero(q, "VALOR_APROVEITADO");
    c.disponivel = scNumero(q, "VALOR_DISPONIVEL");
    m_creditos << c;
  }
  // The earlier choice shown again.
  if (anterior)
    for (int i = 0; i < anterior->Count(); ++i) {
      // Matched by the branch of origin, not by CodEmpresa: in the records built by btnOKClick,
      // CodEmpresa is the logged branch, which may differ from the credit's. The supplier needs no
      // test, as the query has already limited the rows to one.
      const TCreditoFornecedor* a = anterior->GetItem(i);
      for (TCredito& c : m_creditos)
        if (c.codEmpresaOrigem == a->CodEmpresaOrigem.trimmed() && c.tipoDocumento == a->TipoDocumento.trimmed() &&
            c.documento == a->Documento.trimmed())
          c.utilizar = a->Valor_Movimento;
    }
  // Held until the grid is full, since writing cells can raise itemChanged and the handler would
  // treat them as typed amounts.
  m_preenchendo = true;
  grdCreditos->setRowCount(int(m_creditos.size()));
  for (int l = 0; l < m_creditos.size(); ++l) {
    const TCredito& c = m_creditos.at(l);
    auto poe = [this, l](int coluna, const QString& texto, const QVariant& chave, bool direita) {
      auto* it = new scItem(texto);
      it->setData(kScPapelValor, chave);
      Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
      // "Utilizar" is the one editable column; in the others a key press or a double click opens
      // no editor.
      if (coluna == colUtilizar) f |= Qt::ItemIsEditable;
      it->setFlags(f);
      it->setTextAlignment((direita ? Qt::AlignRight : coluna <= colTipo ? Qt::AlignHCenter : Qt::AlignLeft) |
                           Qt::AlignVCenter);
      // The grid takes ownership of the item and frees the one that was in the cell, so loading
      // again leaks nothing.
      grdCreditos->setItem(l, coluna, it);
      return it;
    };
    // Row and credit position are equal at this moment. Storing the position lets FIndice find the
    // credit after a sort has moved the row.
    poe(colFilial, c.codEmpresa, c.codEmpresa, false)->setData(kScPapelIndice, l);
    poe(colTipo, c.tipoDocumento, c.tipoDocumento, false);
    poe(colDocumento, c.documento, c.documento, false);
    poe(colValor, scValorTexto(c.valorMovimento), c.valorMovimento, true);
    poe(colAproveitado, scValorTexto(c.valorAproveitado), c.valorAproveitado, true);
    poe(colDisponivel, scValorTexto(c.disponivel), c.disponivel, true);
    poe(colUtilizar, scValorTexto(c.utilizar), c.utilizar, true);
  }
  m_preenchendo = false;
  PTotaliza();
}

// This total is also the ceiling that btnOKClick applies. Left at its initial 0, it would make OK
// refuse a positive selection.
void TFrmSelecaoCreditoFornecedor::setTotalDocumentos(double total)
{
  m_totalDocumentos = total;
  lblValorDocumentos->setText(QStringLiteral("Valor dos documentos a liquidar: R$ ") +
                              QLocale(QLocale::Portuguese, QLocale::Brazil).toString(total, 'f', 2));
}

// Goes from a row on screen to a position in m_creditos. After a sort, row 0 may well hold credit
// 3, so rows must not index the list directly. Callers skip the -1 of a row without an item.
int TFrmSelecaoCreditoFornecedor::FIndice(int linha) const
{
  QTableWidgetItem* it = grdCreditos->item(linha, colFilial);
  return it ? it->data(kScPapelIndice).toInt() : -1;
}

// Rounds after adding, which clears the binary residue of a sum such as 0.1 + 0.2.
double TFrmSelecaoCreditoFornecedor::FTotal() const
{
  double t = 0;
  for (const TCredito& c : m_creditos) t += c.disponivel;
  return FArredondaDecimais(t, 2);
}

// The same figure feeds the window's total, the checks of OK and the value returned to the caller,
// so the three agree.
double TFrmSelecaoCreditoFornecedor::FSelecionado() const
{
  double t = 0;
  for (const TCredito& c : m_creditos) t += c.utilizar;
  return FArredondaDecimais(t, 2);
}

void TFrmSelecaoCreditoFornecedor::PTotaliza()
{
  edtTotal->setValue(FTotal());
  edtSelecionado->setValue(FSelecionado());
  // With 500.00 available and 120.50 selected this shows 379.50. The difference is rounded again
  // because subtracting two rounded doubles can leave a residue.
  edtRestante->setValue(FArredondaDecimais(FTotal() - FSelecionado(), 2));
}

// Setting the text raises itemChanged, so the amount goes through PCelulaAlterada just as if
// typed. `linha` is the row as now displayed, and a row that does not exist is ignored.
void TFrmSelecaoCreditoFornecedor::PDigitaUtilizar(int linha, const QString& texto)
{
  QTableWidgetItem* it = grdCreditos->item(linha, colUtilizar);
  if (it) it->setText(texto);
}

// Checks an edited amount, stores it in the credit and rewrites the cell. A refused amount becomes
// 0, not the value that was there before, and a blank cell counts as 0 without a message.
void TFrmSelecaoCreditoFornecedor::PCelulaAlterada(QTableWidgetItem* item)
{
  if (m_preenchendo || !item || item->column() != colUtilizar) return;
  const int i = FIndice(item->row());
  if (i < 0) return;
  TCredito& c = m_creditos[i];
  double v = 0;
  QString mensagem;
  if (!item->text().trimmed().isEmpty() && !scLeValor(item->text(), v)) {
    mensagem = QStringLiteral("Valor inválido para o campo.");
    v = 0;
  } else if (v >= 1000000000.0) {
    mensagem = QStringLiteral("Valor inválido para o campo.");
    v = 0;
  } else if (FArredondaDecimais(v - c.disponivel, 3) > 0.001) {
    // The margin forgives fractions below a cent: against 100.00 available, "100,0004" differs by
    // 0.000 after rounding and is stored as 100.00, while "100,01" is refused.
    mensagem = QStringLiteral("Valor não pode ser maior que o disponível.");
    v = 0;
  }
  c.utilizar = FArredondaDecimais(v, 2);
  // Both writes below raise itemChanged again; without the guard this method would call itself.
  m_preenchendo = true;
  item->setText(scValorTexto(c.utilizar));
  // The sort key has to follow the text, or the column would go on sorting by the old amount.
  item->setData(kScPapelValor, c.utilizar);
  m_preenchendo = false;
  // Shown after the credit and the cell agree, so the corrected 0,00 is already in place behind
  // the message.
  if (!mensagem.isEmpty()) TMessageUtil::FAlerta(mensagem);
  PTotaliza();
}

// Clears credits and cells together under the guard, then totals once instead of once per row. It
// relies on PCarregaCreditos having put an item in each "Utilizar" cell.
void TFrmSelecaoCreditoFornecedor::btnLimparTodosClick()
{
  m_preenchendo = true;
  for (int l = 0; l < grdCreditos->rowCount(); ++l) {
    const int i = FIndice(l);
    if (i >= 0) m_creditos[i].utilizar = 0;
    grdCreditos->item(l, colUtilizar)->setText(scValorTexto(0));
    grdCreditos->item(l, colUtilizar)->setData(kScPapelValor, 0.0);
  }
  m_preenchendo = false;
  PTotaliza();
  grdCreditos->setFocus();
}

void TFrmSelecaoCreditoFornecedor::btnOKClick()
{
  // Compares the sums, with a tolerance for residue: 100.00 available and 100.01 selected give
  // -0.01, and the window stays open.
  if (FArredondaDecimais(FTotal() - FSelecionado(), 3) < -0.001) {
    TMessageUtil::FAlerta(
      QStringLiteral("Atenção. Não há crédito disponível suficiente para o total selecionado indicado."));
    return;
  }
  // A selection equal to the documents' total passes: 250.00 against 250.00 gives 0, while 250.01
  // gives 0.01 and is refused.
  if (FArredondaDecimais(FSelecionado() - m_totalDocumentos, 3) > 0.001) {
    TMessageUtil::FAlerta(
      QStringLiteral("O crédito utilizado não pode ser maior que o valor total dos documentos selecionados."));
    return;
  }
  // Created at the first credit in use, so that using none leaves it null, which the caller reads
  // as no choice. It becomes m_resultado after the loop has finished, so a failure half way leaves
  // no partial list.
  std::unique_ptr<TColCreditoFornecedor> lista;
  try {
    TSessao* s = TSessao::get();
    const QString filial =
      s->existeFilialLogada() ? s->getFilialLogada()->GetCodempresa().trimmed() : EmpresaAtual.trimmed();
    // Follows the rows as displayed, so the records come out in the order the user sorted them.
    for (int l = 0; l < grdCreditos->rowCount(); ++l) {
      const int i = FIndice(l);
      if (i < 0 || m_creditos.at(i).utilizar <= 0) continue;
      const TCredito& c = m_creditos.at(i);
      if (!lista) lista = std::make_unique<TColCreditoFornecedor>();
      TCreditoFornecedor* m = lista->Adiciona();
      m->Id = TCreditoFornecedorController::get()->getProximoId();
      // The use belongs to the logged branch, or to EmpresaAtual when the session has none.
      // CodEmpresaOrigem below keeps the link to the credit, and a later opening of the window
      // needs it to restore the amount.
      m->CodEmpresa = filial;
      m->TipoDocumento = c.tipoDocumento;
      m->Documento = c.documento;
      m->CodFornec = c.codFornec;
      m->TipoRegistro = QStringLiteral("M");
      m->Valor_Movimento = c.utilizar;
      m->Valor_Aproveitado = 0;
      m->Usuario_Alteracao = UsuarioAtual;
      m->Usuario_Inclusao = UsuarioAtual;
      m->Data_Hora_Inclusao = QDateTime::currentDateTime();
      m->CodEmpresaOrigem = c.codEmpresaOrigem;
    }
  } catch (const EErro& e) {
    // Not raised through the window's event loop: the window closes and the
    // caller reports it.
    m_falhaOk = e.mensagem() + QLatin1Char('\r') + e.nomeClasse();
    // Calls done() directly because this class's reject() could ask for confirmation and keep the
    // window open.
    QDialog::done(QDialog::Rejected);
    return;
  }
  m_resultado = std::move(lista);
  QDialog::accept();
}

// Serves the Cancel button, Esc and the window's close button, which QDialog sends here. It asks
// when amounts would be lost and no earlier list exists to fall back on; returning without calling
// the base keeps the window open.
void TFrmSelecaoCreditoFornecedor::reject()
{
  bool escolhidos = false;
  for (const TCredito& c : m_creditos) escolhidos = escolhidos || c.utilizar > 0.001;
  if (escolhidos && !m_temAnterior &&
      !TMessageUtil::FConfirmacao(QStringLiteral("Existem créditos selecionados.\rDeseja sair da tela de seleção?"),
                                  true))
    return;
  QDialog::reject();
}

void TFrmSelecaoCreditoFornecedor::showEvent(QShowEvent* evento)
{
  QDialog::showEvent(evento);
  TServicosJanelas::PAvisaExibicao(windowTitle());
  // Starts on the first "Utilizar" cell, where typing a digit opens the editor at once.
  if (grdCreditos->rowCount() > 0) grdCreditos->setCurrentCell(0, colUtilizar);
  grdCreditos->setFocus();
}

bool TFrmSelecaoCreditoFornecedor::eventFilter(QObject* alvo, QEvent* evento)
{
  // Keys reach the grid itself only while no cell is being edited.
  if (alvo == grdCreditos && evento->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(evento);
    const int linha = grdCreditos->currentRow(), coluna = grdCreditos->currentColumn();
    // Also true for an empty grid, where the current row is -1 and the row count less one is -1
    // too, so the Down arrow goes to OK.
    const bool ultima = linha == grdCreditos->rowCount() - 1;
    // Returning true swallows Ctrl+Delete before the grid sees it.
    if (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier)) return true;
    // Tab, Down arrow on the last row, or Enter in its "Utilizar" cell, goes on to OK.
    if (k->key() == Qt::Key_Tab || (k->key() == Qt::Key_Down && ultima) ||
        ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && ultima && coluna == colUtilizar)) {
      btnOK->setFocus();
      return true;
    }
    // In "Utilizar", Enter goes down a row; elsewhere it goes one column to the right until it
    // gets there. The last row's "Utilizar" was dealt with above, so linha + 1 exists.
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      if (coluna == colUtilizar) grdCreditos->setCurrentCell(linha + 1, colUtilizar);
      else grdCreditos->setCurrentCell(linha, coluna + 1);
      return true;
    }
    // Printable keys outside "Utilizar" are dropped. The item view would otherwise use them for
    // its keyboard search and jump to another row.
    if (!k->text().isEmpty() && k->text().at(0).isPrint() && coluna != colUtilizar) return true;
  }
  return QDialog::eventFilter(alvo, evento);
}

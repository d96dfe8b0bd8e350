// The purchase order of an entry: "Nº OC" left with Enter checks the order
// and fills the header; with the complete import configured, the pending
// items are chosen and the header, its payables and every chosen item are
// saved at once, leaving the new entry open for alteration. The order search
// of the header and the order-item search of the items tab.
#include "purchasing/entry/UFEntMat.h"
#include "core/base/UExcecao.h"
#include "core/controles/UNumEdit.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "purchasing/entry/UConsultasEntMat.h"
#include "purchasing/entry/UFDlgSelecaoItensOCImp.h"
#include "purchasing/entry/UImportaOcEntMat.h"
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using entmat::TCamposCabecalhoEntMat;
using entmat::TImportaOcEntMat;
using entmat::TRespostaCab;

namespace {

// Enter on a search grid takes its row (Esc reaches the window's keys).
class TFiltroGradeOc : public QObject {
public:
  // The grid is passed as parent, so the filter lives exactly as long as the grid it watches.
  TFiltroGradeOc(QObject* pai, std::function<void()> confirma) : QObject(pai), m_confirma(std::move(confirma)) {}
  bool eventFilter(QObject*, QEvent* evento) override
  {
    if (evento->type() != QEvent::KeyPress) return false;
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    // Both the main Enter and the keypad one count. Returning true below swallows the key, so
    // neither the grid nor the window acts on it too; other keys pass through.
    if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter) return false;
    m_confirma();
    return true;
  }

private:
  std::function<void()> m_confirma;
};

// A group over a tab page: title, an optional label, the grid with its
// column titles, and the two buttons.
QGroupBox* ocp_grupo(QWidget* pagina, const char* nome, const QString& titulo, QTableWidget*& grade,
                     const char* nomeGrade, const QStringList& colunas, QPushButton*& ok, const char* nomeOk,
                     QPushButton*& cancela, const char* nomeCancela, QLabel* rotulo = nullptr)
{
  // The group belongs to the page but is not put in its layout: it lies over the page and is
  // placed by ocp_mostra. Grid and buttons go back through the reference parameters.
  auto* g = new QGroupBox(titulo, pagina);
  g->setObjectName(QString::fromLatin1(nome));
  auto* l = new QVBoxLayout(g);
  if (rotulo) {
    // The label arrives without a parent; from here the group owns it.
    rotulo->setParent(g);
    l->addWidget(rotulo);
  }
  grade = new QTableWidget(0, int(colunas.size()), g);
  grade->setObjectName(QString::fromLatin1(nomeGrade));
  grade->setHorizontalHeaderLabels(colunas);
  grade->verticalHeader()->hide();
  grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grade->setSelectionBehavior(QAbstractItemView::SelectRows);
  grade->setSelectionMode(QAbstractItemView::SingleSelection);
  l->addWidget(grade, 1);
  auto* b = new QHBoxLayout;
  ok = new QPushButton(QStringLiteral("ENTER - OK"), g);
  ok->setObjectName(QString::fromLatin1(nomeOk));
  // Keeps a button from taking Enter as the automatic default when the window is a dialog.
  ok->setAutoDefault(false);
  cancela = new QPushButton(QStringLiteral("ESC - CANCEL"), g);
  cancela->setObjectName(QString::fromLatin1(nomeCancela));
  cancela->setAutoDefault(false);
  b->addStretch(1);
  b->addWidget(ok);
  b->addWidget(cancela);
  l->addLayout(b);
  g->hide();
  return g;
}

// Fills a row that must already exist. Columns from primeiraNumerica on are right-aligned: the
// order search passes 8, so only the total is, and the item search passes 2, so the last four are.
void ocp_linha(QTableWidget* grade, int linha, const QStringList& valores, int primeiraNumerica)
{
  for (int c = 0; c < valores.size(); ++c) {
    auto* item = new QTableWidgetItem(valores[c]);
    if (c >= primeiraNumerica) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grade->setItem(linha, c, item);
  }
}

// Shows a search group over its page (at least `altura` high), in front.
void ocp_mostra(QGroupBox* g, QWidget* pagina, int altura, QTableWidget* grade)
{
  // A page 300 high with altura 375 gives a group 375 high, while a page 600 high gives 600. The
  // size is taken at opening and does not follow a later resize.
  g->setGeometry(0, 0, pagina->width(), qMax(altura, pagina->height()));
  g->show();
  g->raise();
  // The first row is made current so that Enter takes it at once. An empty grid has no current
  // row, and the OK handlers then do nothing.
  if (grade->rowCount() > 0) grade->setCurrentCell(0, 0);
  grade->setFocus(Qt::OtherFocusReason);
}

} // namespace

void TFEntMat::PCriaPesquisasOc()
{
  // The two searches share these pointers, so the first group's buttons must be connected and
  // registered before the second call of ocp_grupo overwrites them.
  QPushButton *ok = nullptr, *cancela = nullptr;
  m_gbPesquisaOc = ocp_grupo(m_cabecalho, "GBPesquisaOcMat", QStringLiteral("Ordem de Compras"), m_gridOcMat, "GridOcMat",
                             {QString::fromUtf8("Nº OC"), QString::fromUtf8("EMISSÃO"), QStringLiteral("COMPRADOR"),
                              QStringLiteral("NOME"), QStringLiteral("FORNECEDOR"), QStringLiteral("NOME"),
                              QStringLiteral("PRAZO"), QString::fromUtf8("DESCRIÇÃO"), QStringLiteral("VALOR OC")},
                             ok, "BtOKOcMat", cancela, "BtCancelOcMat");
  connect(ok, &QPushButton::clicked, this, &TFEntMat::BtOKOcMatClick);
  connect(cancela, &QPushButton::clicked, this, &TFEntMat::BtCancelOcMatClick);
  connect(m_gridOcMat, &QTableWidget::cellDoubleClicked, this, [this] { BtOKOcMatClick(); });
  m_gridOcMat->installEventFilter(new TFiltroGradeOc(m_gridOcMat, [this] { BtOKOcMatClick(); }));
  for (QWidget* w : std::initializer_list<QWidget*>{m_gbPesquisaOc, m_gridOcMat, ok, cancela})
    m_controles.insert(w->objectName(), w);

  auto* rotulo = new QLabel;
  rotulo->setObjectName(QStringLiteral("LbOcItensMat"));
  m_gbPesquisaOcItens =
    ocp_grupo(m_itens, "GBPesquisaOCItensMat", QString(), m_gridOcItensMat, "GridOcItensMat",
              {QString::fromUtf8("CÓDIGO"), QString::fromUtf8("DESCRIÇÃO"), QStringLiteral("QUANTIDADE"),
               QString::fromUtf8("PREÇO UNIT."), QStringLiteral("QTD. ENTREGUE"), QStringLiteral("SUBTOTAL")},
              ok, "BtOkOCItensMat", cancela, "BtCancelOCItensMat", rotulo);
  connect(ok, &QPushButton::clicked, this, &TFEntMat::BtOkOCItensMatClick);
  connect(cancela, &QPushButton::clicked, this, &TFEntMat::BtCancelOCItensMatClick);
  connect(m_gridOcItensMat, &QTableWidget::cellDoubleClicked, this, [this] { BtOkOCItensMatClick(); });
  m_gridOcItensMat->installEventFilter(new TFiltroGradeOc(m_gridOcItensMat, [this] { BtOkOCItensMatClick(); }));
  for (QWidget* w : std::initializer_list<QWidget*>{m_gbPesquisaOcItens, m_gridOcItensMat, ok, cancela, rotulo})
    m_controles.insert(w->objectName(), w);

  // The order number is typed in upper case.
  QLineEdit* numeroOc = edit(QStringLiteral("NumeroOc"));
  // Text already in capitals is left alone. Otherwise the replacement would send the cursor to the
  // end, so its position is put back after it.
  connect(numeroOc, &QLineEdit::textEdited, numeroOc, [numeroOc](const QString& t) {
    if (t == t.toUpper()) return;
    const int pos = numeroOc->cursorPosition();
    numeroOc->setText(t.toUpper());
    numeroOc->setCursorPosition(pos);
  });
  connect(botao(QStringLiteral("BtPesqOc")), &QPushButton::clicked, this, &TFEntMat::BtPesqOcClick);
  connect(botao(QStringLiteral("BtPesqOcItensMat")), &QPushButton::clicked, this, &TFEntMat::BtPesqOcItensMatClick);
}

bool TFEntMat::FMontaSQLOcCabecMat()
{
  const QList<entmat::TLinhaPesquisaOc> linhas = entmat::FPesquisaOcCabecMat(m_consultas->conexao());
  // Going through zero rows drops the old cells; setting the new count directly would keep those
  // of the rows that remain.
  m_gridOcMat->setRowCount(0);
  m_gridOcMat->setRowCount(int(linhas.size()));
  for (int i = 0; i < linhas.size(); ++i) {
    const entmat::TLinhaPesquisaOc& l = linhas[i];
    ocp_linha(m_gridOcMat, i,
              {l.NumeroOc, l.DtEmissao.toString(QStringLiteral("dd/MM/yyyy")), l.CodComprador, l.NomeComprador,
               l.CodFornec, l.NomeFornec, l.CodPrazo, l.DescPrazo, FFormataValor(QStringLiteral("#,##0.00"), l.TotalOc).trimmed()},
              8);
  }
  // Tells whether anything was found. PAbrePesquisaOc does not use the answer and opens the search
  // with an empty grid too.
  return !linhas.isEmpty();
}

void TFEntMat::BtPesqOcClick()
{
  // The note number has to pass its own check before an order can be searched for.
  if (!FExecutaCheckCabecalho([](TCamposCabecalhoEntMat& c) { return c.NumeroNfExit2(); })) return;
  PAbrePesquisaOc();
}

// Opened by the button and also by NumeroOcExit2 when an order is mandatory. The query runs first,
// so on failure the window has not changed yet.
void TFEntMat::PAbrePesquisaOc()
{
  try {
    FMontaSQLOcCabecMat();
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return;
  }
  // Off while the search covers the page; choosing and cancelling both turn them on again.
  habilita({"BtOk", "BtCancelar"}, false);
  m_paginas->setCurrentWidget(m_cabecalho);
  ocp_mostra(m_gbPesquisaOc, m_cabecalho, 375, m_gridOcMat);
}

void TFEntMat::BtOKOcMatClick()
{
  const int linha = m_gridOcMat->currentRow();
  // Button, double click and Enter all end here, so a closed search or a grid with no current row
  // is ignored.
  if (!m_gbPesquisaOc->isVisible() || linha < 0 || !m_gridOcMat->item(linha, 0)) return;
  edit(QStringLiteral("NumeroOc"))->setText(m_gridOcMat->item(linha, 0)->text());
  m_gbPesquisaOc->hide();
  habilita({"BtOk", "BtCancelar"}, true);
  // The chosen number goes through the same check as a typed one. The supplier gets the focus only
  // if the check passed, the header is still in front and the import was not abandoned, since
  // abandoning has already sent the focus to CodOper.
  if (NumeroOcExit2() && m_paginas->currentWidget() == m_cabecalho && !m_estado.ImportacaoOcAbandonada)
    PSetaFoco(campo(QStringLiteral("CodFornec")));
  // The flag only informs the test above; left set, it would suppress the focus move of the next
  // choice.
  m_estado.ImportacaoOcAbandonada = false;
}

void TFEntMat::BtCancelOcMatClick()
{
  m_gbPesquisaOc->hide();
  habilita({"BtOk", "BtCancelar"}, true);
  edit(QStringLiteral("NumeroOc"))->clear();
  PSetaFoco(campo(QStringLiteral("NumeroOc")));
}

bool TFEntMat::FMontaSQLOcItensMat()
{
  const QString numeroOc = entmat::FNumeroOc(edit(QStringLiteral("NumeroOc"))->text());
  const QList<entmat::TLinhaPesquisaOcItem> linhas =
    entmat::FPesquisaOcItensMat(m_consultas->conexao(), numeroOc, TServicosJanelas::FFilialLogada());
  m_gridOcItensMat->setRowCount(0);
  m_gridOcItensMat->setRowCount(int(linhas.size()));
  const auto v = [](double x) { return FFormataValor(QStringLiteral("#,##0.00"), x).trimmed(); };
  for (int i = 0; i < linhas.size(); ++i) {
    const entmat::TLinhaPesquisaOcItem& l = linhas[i];
    ocp_linha(m_gridOcItensMat, i,
              {l.CodItem, l.Descricao, v(l.Quantidade), v(l.PrecoUnit), v(l.QuantEntregue), v(l.SubTotal)}, 2);
  }
  // The caption shows the number as FNumeroOc returned it, the same one used in the query, and not
  // the raw text of the edit.
  qobject_cast<QLabel*>(campo(QStringLiteral("LbOcItensMat")))
    ->setText(QString::fromUtf8("Itens - Ordem de Compra Nº ") + numeroOc);
  return !linhas.isEmpty();
}

void TFEntMat::BtPesqOcItensMatClick()
{
  try {
    FMontaSQLOcItensMat();
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return;
  }
  // Panel2 makes way for the search and is hidden only after the query succeeded; both ways of
  // closing the search show it again.
  campo(QStringLiteral("Panel2"))->hide();
  ocp_mostra(m_gbPesquisaOcItens, m_itens, 285, m_gridOcItensMat);
}

void TFEntMat::BtOkOCItensMatClick()
{
  const int linha = m_gridOcItensMat->currentRow();
  if (!m_gbPesquisaOcItens->isVisible() || linha < 0 || !m_gridOcItensMat->item(linha, 0)) return;
  edit(QStringLiteral("CodMat"))->setText(m_gridOcItensMat->item(linha, 0)->text());
  m_gbPesquisaOcItens->hide();
  campo(QStringLiteral("Panel2"))->show();
  // The chosen code is checked like a typed one, and a refusal leaves the focus where the check
  // put it.
  if (CodMatExit2(true)) PSetaFoco(campo(QStringLiteral("Quantidade")));
}

// Besides closing the search, it empties the item's code, description, quantity and price, so
// nothing of an earlier item stays beside the empty code.
void TFEntMat::BtCancelOCItensMatClick()
{
  m_gbPesquisaOcItens->hide();
  edit(QStringLiteral("CodMat"))->clear();
  edit(QStringLiteral("MostraMaterial"))->clear();
  numero(QStringLiteral("Quantidade"))->setValue(0);
  numero(QStringLiteral("PrecoNf"))->setValue(0);
  campo(QStringLiteral("Panel2"))->show();
  PSetaFoco(campo(QStringLiteral("CodMat")));
}

bool TFEntMat::FSelecionaItensOc(const QString& numeroOc, QStringList& codigos)
{
  return TFDlgSelecaoItensOCImp::FSelecionaItens(m_consultas->conexao(), numeroOc, codigos, this);
}

// The first check reports two things besides its result: whether to open the search and whether a
// complete import follows. Only after both are dealt with is the note number checked.
bool TFEntMat::NumeroOcExit2()
{
  bool abrePesquisa = false, completa = false;
  // Order prices are worked out with as many decimals as the price edit shows.
  const int decimais = numero(QStringLiteral("PrecoNf"))->Decimals();
  const bool ok = FExecutaCheckCabecalho([&](TCamposCabecalhoEntMat& c) {
    TImportaOcEntMat oc(m_consultas->conexao(), m_estado, c.valores(), c.contexto());
    oc.setDecimaisPreco(decimais);
    return oc.NumeroOcExit2([](const QString& p) { return TMessageUtil::FConfirmacao(p); }, &abrePesquisa, &completa);
  });
  if (!ok) {
    // An order is mandatory: the search opens in its place.
    if (abrePesquisa) {
      PAbrePesquisaOc();
      edit(QStringLiteral("NumeroOc"))->clear();
    }
    // False even though the search may now be open: the number chosen there comes back here
    // through BtOKOcMatClick.
    return false;
  }
  if (completa) ImportarOcCompleta();
  // The answer of the method is that of this check. It runs after the import whatever its outcome,
  // as ImportarOcCompleta returns nothing.
  return FExecutaCheckCabecalho([&](TCamposCabecalhoEntMat& c) {
    return TImportaOcEntMat(m_consultas->conexao(), m_estado, c.valores(), c.contexto()).FConfereNumeroNf();
  });
}

void TFEntMat::ImportarOcCompleta()
{
  // A date edit with only its separators counts as empty: "  /  /    " without the slashes is all
  // blanks. Such a date takes the movement date; a typed one is kept.
  for (const char* nome : {"Dt_Emissao", "Dt_Entrada"}) {
    QLineEdit* data = edit(QString::fromLatin1(nome));
    if (data->text().remove(QLatin1Char('/')).trimmed().isEmpty()) data->setText(DataMovAtual);
  }
  const QString numeroOc = entmat::FNumeroOc(edit(QStringLiteral("NumeroOc"))->text());
  QStringList codigos;
  // Stays false if the selection fails, so an error is treated like a cancelled choice: the fields
  // are cleared and the import counts as abandoned.
  bool escolheu = false;
  try {
    escolheu = FSelecionaItensOc(numeroOc, codigos);
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
  if (!escolheu) {
    PCamposLimpa(QStringLiteral("T"));
    m_estado.ImportacaoOcAbandonada = true;
    PSetaFoco(campo(QStringLiteral("CodOper")));
    return;
  }

  // The recalculation works on values taken from the header, and the edits get them back only once
  // it has succeeded; a failure leaves the screen as it was.
  entmat::TValoresCabEntMat valores = FValoresCabecalho();
  TImportaOcEntMat oc(m_consultas->conexao(), m_estado, valores, FContextoCabecalho(false));
  oc.setDecimaisPreco(numero(QStringLiteral("PrecoNf"))->Decimals());
  try {
    oc.PRecalculaDadosCabecalho(codigos);
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(entmat::FMsgErroImportacaoOc(e.mensagem()));
    return;
  }
  PAplicaValoresCabecalho(valores);

  entmat::TDadosConfirmacaoCab d;
  d.filial = TServicosJanelas::FFilialLogada();
  d.usuario = TServicosJanelas::FUsuarioLogado();
  d.sistema = SistemaAtual;
  const QDate dataMov = QDate::fromString(DataMovAtual, QStringLiteral("dd/MM/yyyy"));
  // The movement date is joined to the current time of day; if its text is not a valid date, today
  // is used.
  d.dataHora = QDateTime(dataMov.isValid() ? dataMov : QDate::currentDate(), QTime::currentTime());
  d.opcao = QStringLiteral("I");
  // Called after PAplicaValoresCabecalho, so what it takes from the edits is already recalculated.
  d.valores = FValoresGravacao();
  // Only lent for the save: the window goes on owning the object.
  d.precoCusto = m_precoCusto.get();
  d.descontoAbateIcms = qobject_cast<QCheckBox*>(campo(QStringLiteral("chkDescontoAbateICMS")))->isChecked();
  d.naoDiminuirDescTotalNF = qobject_cast<QCheckBox*>(campo(QStringLiteral("NaoDiminuirDescTotalNF")))->isChecked();
  d.naoAproveitaIcmsSt = qobject_cast<QCheckBox*>(campo(QStringLiteral("ckbNaoAproveitaICMSST")))->isChecked();
  d.tipoDoctoNota = m_estado.TipoDoctoNota;
  d.parcelas = m_estado.Parcelas;
  d.complemento = m_estado.ComplementoNF;
  entmat::TResultadoImportacaoOc r;
  // A failed save returns before any of the state below is touched, so the window does not take
  // the entry for a saved one.
  try {
    r = oc.FGravaImportacao(d);
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(e.mensagem());
    return;
  }

  // The new entry, open for alteration.
  m_estado.NumOrdAtual = r.cabecalho.numOrd;
  m_estado.NumOrdNota = r.cabecalho.numOrd;
  m_estado.NotaComItens = r.itens > 0;
  // The loaded values are set from the header just saved, so the entry starts with no difference
  // between them and the current ones.
  m_estado.ParcelasCarregadas = m_estado.Parcelas;
  m_estado.PrazoCarregado = edit(QStringLiteral("CodPrazo"))->text();
  m_estado.TotalCarregado = numero(QStringLiteral("TotalNf"))->Value();
  m_estado.CentroCustoCarregado = edit(QStringLiteral("CodCentroCusto"))->text();
  PCamposNaoEnabled(QStringLiteral("1"));
  // Can only come after the save, since it reads the note and its items through the connection.
  PImprimeDiferencas();
  m_estado.Opcao = QStringLiteral("A");
  m_estado.NotaCarregada = true;
  // Lets FPagarBloqueiaAlteracao skip its question about the open payables this import has just
  // created. It is set before PExecutaOpcao, which runs last, with mode and state in place.
  m_estado.ImportouOcCompleta = true;
  PExecutaOpcao();
}

#include "payables/queries/UMovFornec.h"
#include "core/controles/UCursorEspera.h"
#include "core/base/UExcecao.h"
#include "core/controles/UFuncoesForm.h"
#include "core/controles/UFuncoesGrade.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/movimentos/UDescricoesMovimento.h"
#include "core/funcoes/UNumeros.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include "payables/queries/ULinhaRelatorio.h"
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHash>
#include <QPair>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

const QStringList& FTiposMovAListar()
{
  static const QStringList tipos = {
    QStringLiteral("0 - Devolução"),        QStringLiteral("1 - Entradas"),          QStringLiteral("2 - Transferências"),
    QStringLiteral("3 - Protesto"),         QStringLiteral("4 - Liquidação Total"),  QStringLiteral("5 - Liquidação Parcial"),
    QStringLiteral("6 - Prorrogação"),      QStringLiteral("7 - Cancelamento"),      QStringLiteral("8 - Estorno Liquidação")};
  return tipos;
}

TFCoMovFo::TFCoMovFo(QWidget* pai) : TMovFiltroJanela(pai)
{
  setObjectName(QStringLiteral("FCoMovFo"));
  setWindowTitle(QStringLiteral("Consulta Movimentação Por Fornecedor"));
  auto* raiz = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  raiz->addLayout(g);
  int linha = PMontaFiltros(g);
  MMovAListar = new QLineEdit(this);
  MMovAListar->setObjectName(QStringLiteral("MMovAListar"));
  MMovAListar->setMaxLength(1);
  MostraMovAListar = new QComboBox(this);
  MostraMovAListar->setObjectName(QStringLiteral("MostraMovAListar"));
  MostraMovAListar->addItems(FTiposMovAListar());
  MostraMovAListar->setCurrentIndex(-1);
  g->addWidget(new QLabel(QStringLiteral("Tipo de Movimento"), this), linha, 0);
  g->addWidget(MMovAListar, linha, 1);
  g->addWidget(MostraMovAListar, linha, 2, 1, 2);
  m_aposMoeda = MMovAListar;
  // The movement type comes between the currency and the period.
  setTabOrder(MostraMoeda, MMovAListar);
  setTabOrder(MMovAListar, MostraMovAListar);
  setTabOrder(MostraMovAListar, DataIni);
  setTabOrder(DataIni, DataFim);
  connect(MMovAListar, &QLineEdit::textChanged, this, [this](const QString& t) {
    const int i = FTiposMovAListar().size() > 0 && t.size() == 1 && t[0].isDigit() ? t.toInt() : -1;
    MostraMovAListar->setCurrentIndex(i < 9 ? i : -1);
  });
  // The entry chosen writes its position (none: the first); a choice not
  // made with the keyboard moves on.
  connect(MostraMovAListar, qOverload<int>(&QComboBox::activated), this, [this](int i) {
    if (i < 0) MostraMovAListar->setCurrentIndex(i = 0);
    MMovAListar->setText(QString::number(i));
    const int tecla = ultimaTecla();
    if (!FUltimaTeclaEsc() && !FUltimaTeclaEnter() && tecla != Qt::Key_Up && tecla != Qt::Key_Down)
      focusNextChild();
  });
  auto* botoes = new QHBoxLayout;
  BtOk = new QPushButton(QStringLiteral("&OK"), this);
  BtOk->setObjectName(QStringLiteral("BtOk"));
  NovaConsulta = new QPushButton(QStringLiteral("&Limpar"), this);
  NovaConsulta->setObjectName(QStringLiteral("NovaConsulta"));
  BtSair = new QPushButton(QStringLiteral("&Sair"), this);
  BtSair->setObjectName(QStringLiteral("BtSair"));
  for (QPushButton* b : {BtOk, NovaConsulta, BtSair}) {
    b->setAutoDefault(false);
    botoes->addWidget(b);
  }
  raiz->addLayout(botoes);
  MovFornec = new QTableWidget(this);
  MovFornec->setObjectName(QStringLiteral("MovFornec"));
  MovFornec->setColumnCount(8);
  MovFornec->setHorizontalHeaderLabels({QStringLiteral("Emp."), QStringLiteral("Data Movimento"),
                                        QStringLiteral("Tipo Documento."), QStringLiteral("Cod. Documento."),
                                        QStringLiteral("Tipo Movimento"), QStringLiteral("D/C"),
                                        QStringLiteral("Valor Movimento"), QString()});
  MovFornec->setColumnHidden(7, true);
  MovFornec->setSelectionBehavior(QAbstractItemView::SelectRows);
  MovFornec->setEditTriggers(QAbstractItemView::NoEditTriggers);
  MovFornec->verticalHeader()->hide();
  MovFornec->verticalHeader()->setDefaultSectionSize(18);
  const int larguras[] = {29, 82, 111, 111, 87, 26, 104};
  for (int i = 0; i < 7; ++i) PLarguraColuna(MovFornec, i, larguras[i]);
  MovFornec->hide();
  raiz->addWidget(MovFornec, 1);
  Historico = new QFrame(this);
  Historico->setObjectName(QStringLiteral("Historico"));
  Historico->setFrameShape(QFrame::Panel);
  Historico->setFrameShadow(QFrame::Raised);
  auto* hl = new QVBoxLayout(Historico);
  MmHistorico = new QPlainTextEdit(Historico);
  MmHistorico->setObjectName(QStringLiteral("MmHistorico"));
  MmHistorico->setReadOnly(true);
  hl->addWidget(MmHistorico);
  Historico->setGeometry(90, 105, 420, 200);
  Historico->hide();
  connect(BtOk, &QPushButton::clicked, this, &TFCoMovFo::BtOkClick);
  connect(NovaConsulta, &QPushButton::clicked, this, &TFCoMovFo::NovaConsultaClick);
  connect(BtSair, &QPushButton::clicked, this, &QWidget::close);
  connect(MovFornec, &QTableWidget::cellDoubleClicked, this, [this](int, int) { MovFornecDblClick(); });
  NovaConsulta->setEnabled(false);
  pgTamanhoInicial(this, 700, 480, MovFornec);
}

bool TFCoMovFo::MMovAListarExit2()
{
  if (!MMovAListar->isEnabled()) return true;
  const QString t = MMovAListar->text();
  if (!t.isEmpty() && !QStringLiteral("012345678").contains(t)) {
    TMessageUtil::FAlerta(QStringLiteral("Movimento inválido !"), MMovAListar);
    MMovAListar->clear();
    MostraMovAListar->setCurrentIndex(-1);
  }
  return true;
}

bool TFCoMovFo::FTeclaEnter()
{
  QWidget* f = focusWidget();
  bool ok = true;
  if (f == CodEmpresa1) ok = FValidaFilial(true);
  else if (f == CodEmpresa2) ok = FValidaFilial(false);
  else if (f == CodFornec) ok = FValidaFornecedor(true);
  else if (f == DataIni) ok = FValidaData(true);
  else if (f == DataFim) ok = FValidaData(false);
  else if (f == CodMoeda) ok = FValidaMoeda();
  else if (f == MMovAListar) ok = MMovAListarExit2();
  if (f == MMovAListar && ok && MMovAListar->text().isEmpty()) {
    // An empty movement type left with Enter: its list drops down on the
    // first entry.
    const bool r = TMovFiltroJanela::FTeclaEnter();
    if (focusWidget() == MostraMovAListar && MostraMovAListar->isEnabled()) {
      MMovAListar->setText(QStringLiteral("0"));
      MostraMovAListar->showPopup();
    }
    return r;
  }
  return FEnterCodigoComLista(f, ok);
}

bool TFCoMovFo::FAlgumaListaAberta() const
{
  return TMovFiltroJanela::FAlgumaListaAberta() || FListaAberta(MostraMovAListar);
}

bool TFCoMovFo::FEscListaAberta()
{
  if (TMovFiltroJanela::FEscListaAberta()) return true;
  if (!FListaAberta(MostraMovAListar)) return false;
  MostraMovAListar->hidePopup();
  MMovAListar->clear();
  BtOk->setFocus();
  return true;
}

void TFCoMovFo::BtOkClick()
{
  if (!BtOk->isEnabled()) return;
  if (CodFornec->text().trimmed().isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Fornecedor deve ser informado!"), CodFornec);
    return;
  }
  if (!FValidaFilial(true) || !FValidaFilial(false) || !FValidaFornecedor() || !FValidaData(true) ||
      !FValidaData(false) || !FValidaMoeda() || !MMovAListarExit2())
    return;
  TCursorEspera espera;
  try {
    PConsMovForn();
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return;
  }
  PHabCampos(false);
  BtOk->setEnabled(false);
}

void TFCoMovFo::PHabCampos(bool sim)
{
  PHabFiltros(sim);
  for (QWidget* w : std::initializer_list<QWidget*>{MMovAListar, MostraMovAListar}) w->setEnabled(sim);
}

void TFCoMovFo::PConsMovForn()
{
  if (CodEmpresa1->text().trimmed().isEmpty()) CodEmpresa1->setText(QStringLiteral("00"));
  if (CodEmpresa2->text().trimmed().isEmpty()) CodEmpresa2->setText(QStringLiteral("99"));
  TFiltroMovFornec f;
  f.CodEmpresaIni = CodEmpresa1->text();
  f.CodEmpresaFim = CodEmpresa2->text();
  f.CodFornec = CodFornec->text();
  f.CodMoeda = CodMoeda->text();
  f.TipoMov = MMovAListar->text();
  f.DataIni = FData(DataIni);
  f.DataFim = FData(DataFim);
  m_linhas = TMovFornecDados::FLinhas(conexao(), f);
  // The grid is painted once, after it is filled; the mask and the texts of
  // each movement type are worked out once.
  MovFornec->setUpdatesEnabled(false);
  MovFornec->setRowCount(int(m_linhas.size()));
  const TMascaraValor mascara(QStringLiteral("###,###,##0.00"));
  const QString semTipo(15, QLatin1Char(' '));
  QHash<QString, QPair<QString, QString>> tipos;
  int r = 0;
  for (const TLinhaMovFornec& l : m_linhas) {
    auto tipo = tipos.constFind(l.TipoMov);
    if (tipo == tipos.constEnd())
      tipo = tipos.insert(l.TipoMov, qMakePair(FDescTipoMov(l.TipoMov), FDebCredTipoMov(l.TipoMov)));
    const QString c[8] = {l.CodEmpresa, FDataRelatorio(l.DtMovimento), l.DescTipo.isEmpty() ? semTipo : l.DescTipo,
                          l.CodDocto,   tipo->first,                   tipo->second,
                          mascara.formata(l.Valor), l.TipoMov};
    for (int i = 0; i < 8; ++i) {
      auto* it = new QTableWidgetItem(c[i]);
      if (i == 6) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      MovFornec->setItem(r, i, it);
    }
    ++r;
  }
  MovFornec->setUpdatesEnabled(true);
  MovFornec->show();
  MovFornec->setEnabled(true);
  MovFornec->setFocus();
  if (!m_linhas.empty()) MovFornec->selectRow(0);
  NovaConsulta->setEnabled(true);
}

void TFCoMovFo::MovFornecDblClick()
{
  const int r = MovFornec->currentRow();
  if (m_linhas.empty() || r < 0 || r >= int(m_linhas.size())) return;
  Historico->move(90, 105);
  Historico->show();
  Historico->raise();
  MovFornec->setEnabled(false);
  MmHistorico->setPlainText(TMovFornecDados::FHistorico(conexao(), m_linhas[size_t(r)]).join(QLatin1Char('\n')));
}

void TFCoMovFo::NovaConsultaClick()
{
  PHabCampos(true);
  PLimpaFiltros();
  MMovAListar->clear();
  MostraMovAListar->setCurrentIndex(-1);
  Historico->hide();
  MmHistorico->clear();
  m_linhas.clear();
  MovFornec->setRowCount(0);
  MovFornec->setEnabled(true);
  MovFornec->hide();
  BtOk->setEnabled(true);
  if (quantasFiliais() == 1) CodFornec->setFocus();
  else CodEmpresa1->setFocus();
}

bool TFCoMovFo::FTeclaEsc()
{
  if (Historico->isVisible()) {
    Historico->hide();
    MmHistorico->clear();
    MovFornec->setEnabled(true);
    return true;
  }
  if (MovFornec->isVisible()) {
    NovaConsultaClick();
    return true;
  }
  return TMovFiltroJanela::FTeclaEsc();
}

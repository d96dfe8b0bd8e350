/*
 * Searches liquidations by the number, or by the period and supplier typed, shows the movements in
 * a grid and prints them through a text print engine. BtOKClick and BtImprimirClick both build
 * their filter with FFiltro, and printing queries again rather than copying the grid. A successful
 * search moves the enabled state from BtOK to BtImprimir, and BtLimparClick moves it back. The
 * static abrir keeps one shared window, tracked by rljJanela, which deletes itself when closed.
 */
#include "payables/settlement/UFRelLiqPagChPre.h"
#include "core/funcoes/UFormatoBrasil.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "finance/modulos/UDm2.h"
#include "finance/modulos/UDmPag.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include "payables/settlement/UApoioJanelasAp.h"
#include "payables/settlement/URelLiqCheques.h"
#include "reporting/textprint/UConfiguraImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UTelaImp.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <QApplication>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// A QPointer turns null when its window is destroyed, so after a close abrir finds null and builds
// a new window instead of using a dangling pointer.
QPointer<TFRelLiqPagChPre> rljJanela;
const QString kRljFormato = QStringLiteral("dd/MM/yyyy");

// Tests for digits rather than for empty text, because a date field may still hold its separators:
// "  /  /    " counts as empty, "1 /  /    " does not.
bool rljVazia(const QLineEdit* e)
{
  for (const QChar c : e->text())
    if (c.isDigit()) return false;
  return true;
}

QDate rljData(const QLineEdit* e) { return QDate::fromString(e->text(), kRljFormato); }

// Returns false in every case, so a check can show its message and refuse in one return statement.
bool rljAlerta(QLineEdit* campo, const QString& m, bool limpa)
{
  TMessageUtil::PMostra(TTipoMensagem::Alerta, QStringLiteral("Alerta"), m);
  if (limpa) campo->clear();
  TMessageUtil::PFoco(campo);
  return false;
}

} // namespace

TFRelLiqPagChPre::TFRelLiqPagChPre(QWidget* pai, TConexaoBanco* conexao)
  : TFrmBasico(pai), m_conexao(conexao ? conexao : TConexoesPrograma::get()->CnOrvalis()),
    m_motor(std::make_unique<TPrintFast>()), m_dm2(std::make_unique<TDm2>(conexao)),
    m_dmPag(std::make_unique<TDmPag>(conexao))
{
  setObjectName(QStringLiteral("FRelLiqPagChPre"));
  setWindowTitle(QStringLiteral("Relatório de Liquidação com Cheques Pré-Recebidos"));
  setAttribute(Qt::WA_DeleteOnClose, true);
  NumLiq = new QLineEdit(this);
  NumLiq->setObjectName(QStringLiteral("NumLiq"));
  NumLiq->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), NumLiq));
  CodFornec = new QLineEdit(this);
  CodFornec->setObjectName(QStringLiteral("CodFornec"));
  CodFornec->setMaxLength(6);
  MostraFornec = new QLineEdit(this);
  MostraFornec->setObjectName(QStringLiteral("MostraFornec"));
  MostraFornec->setReadOnly(true);
  MostraFornec->setFocusPolicy(Qt::NoFocus);
  DataIni = pgEditData(this, "DataIni");
  DataFim = pgEditData(this, "DataFim");
  GridCh = new QTableWidget(this);
  GridCh->setObjectName(QStringLiteral("GridCh"));
  GridCh->setColumnCount(8);
  GridCh->setHorizontalHeaderLabels({QStringLiteral("Nº Liq."), QStringLiteral("Fornecedor"), QStringLiteral("Nome"),
                                     QStringLiteral("Cod. Docto"), QStringLiteral("Vencimento"), QStringLiteral("Tipo"),
                                     QStringLiteral("Tipo Mov"), QStringLiteral("Valor Mov")});
  const int larguras[] = {44, 60, 222, 57, 67, 38, 84, 80};
  for (int i = 0; i < 8; ++i) GridCh->setColumnWidth(i, larguras[i]);
  GridCh->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridCh->setSelectionBehavior(QAbstractItemView::SelectRows);
  GridCh->verticalHeader()->hide();
  BtOK = pgBotao(this, QStringLiteral("&OK"), "BtOK");
  BtImprimir = pgBotao(this, QStringLiteral("&Imprimir"), "BtImprimir");
  BtLimpar = pgBotao(this, QStringLiteral("&Limpar"), "BtLimpar");
  BtSair = pgBotao(this, QStringLiteral("&Sair"), "BtSair");
  BtImprimir->setEnabled(false);
  BarraStatus = new QStatusBar(this);
  BarraStatus->setObjectName(QStringLiteral("BarraStatus"));

  auto* g = new QGridLayout;
  g->addWidget(new QLabel(QStringLiteral("Número:"), this), 0, 0);
  g->addWidget(NumLiq, 0, 1);
  g->addWidget(new QLabel(QStringLiteral("Fornecedor:"), this), 1, 0);
  g->addWidget(CodFornec, 1, 1);
  g->addWidget(MostraFornec, 1, 2, 1, 3);
  g->addWidget(new QLabel(QStringLiteral("Data Entrada:"), this), 2, 0);
  g->addWidget(DataIni, 2, 1);
  g->addWidget(new QLabel(QStringLiteral("a"), this), 2, 2);
  g->addWidget(DataFim, 2, 3);
  auto* botoes = new QHBoxLayout;
  for (QPushButton* b : {BtOK, BtImprimir, BtLimpar, BtSair}) botoes->addWidget(b);
  auto* v = new QVBoxLayout(this);
  v->addLayout(g);
  v->addWidget(GridCh, 1);
  v->addLayout(botoes);
  v->addWidget(BarraStatus);
  resize(720, 480);

  connect(BtOK, &QPushButton::clicked, this, &TFRelLiqPagChPre::BtOKClick);
  connect(BtImprimir, &QPushButton::clicked, this, &TFRelLiqPagChPre::BtImprimirClick);
  connect(BtLimpar, &QPushButton::clicked, this, &TFRelLiqPagChPre::BtLimparClick);
  connect(BtSair, &QPushButton::clicked, this, &QWidget::close);
}

TFRelLiqPagChPre::~TFRelLiqPagChPre()
{
  if (rljJanela == this) rljJanela = nullptr;
}

TFRelLiqPagChPre* TFRelLiqPagChPre::abrir(QWidget* pai)
{
  QApplication::setOverrideCursor(Qt::WaitCursor);
  if (!rljJanela) {
    rljJanela = new TFRelLiqPagChPre(pai);
    // Makes it a separate window even with a parent. Changing the flags hides a widget, so this
    // has to come before show().
    rljJanela->setWindowFlag(Qt::Window);
  }
  rljJanela->show();
  rljJanela->raise();
  QApplication::restoreOverrideCursor();
  return rljJanela;
}

void TFRelLiqPagChPre::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  TServicosJanelas::PAvisaExibicao(windowTitle());
  TMessageUtil::PFoco(NumLiq);
}

// Esc works in two steps: with something typed in a filter field it clears the window and is used
// up; with those fields empty it goes to the base class. Rows in the grid do not count as
// something typed.
bool TFRelLiqPagChPre::FTeclaEsc()
{
  if (!NumLiq->text().trimmed().isEmpty() || !CodFornec->text().trimmed().isEmpty() || !rljVazia(DataIni) ||
      !rljVazia(DataFim)) {
    BtLimparClick();
    return true;
  }
  return TFrmBasico::FTeclaEsc();
}

bool TFRelLiqPagChPre::FTeclaAcima()
{
  if (GridCh->hasFocus()) return false;
  return TFrmBasico::FTeclaAcima();
}

bool TFRelLiqPagChPre::FTeclaEnter()
{
  // A field's check runs when it is left with Enter, once the focus has moved on.
  QWidget* deixado = focusWidget();
  // deixado was read before this call, which moves the focus; read afterwards, it would name the
  // field arrived at and the wrong check would run.
  if (!TFrmBasico::FTeclaEnter()) return false;
  if (deixado == CodFornec) FVerificaFornecedor();
  else if (deixado == DataIni) FVerificaDataIni();
  else if (deixado == DataFim) FVerificaDataFim();
  return true;
}

bool TFRelLiqPagChPre::FVerificaFornecedor()
{
  if (!CodFornec->isEnabled() || BtOK->hasFocus()) return true;
  if (CodFornec->text().trimmed().isEmpty()) {
    pgPesquisaFornecedor(CodFornec, MostraFornec);
    if (CodFornec->text().trimmed().isEmpty()) {
      TMessageUtil::PFoco(CodFornec);
      return false;
    }
  }
  // The lookup uses six characters, filled with zeros on the left: "123" becomes "000123".
  const QString codigo = CodFornec->text().trimmed().rightJustified(6, QLatin1Char('0'));
  CodFornec->setText(codigo);
  if (!apFLocalizaFornece(*m_dm2, codigo)) {
    MostraFornec->clear();
    return rljAlerta(CodFornec, QStringLiteral("Fornecedor não cadastrado."), true);
  }
  // The name is read from the same m_dm2 the lookup has just used, so this must follow a
  // successful apFLocalizaFornece.
  MostraFornec->setText(apNomeFornece(*m_dm2).toUpper());
  TMessageUtil::PFoco(DataIni);
  return true;
}

// An empty start becomes 01/01/1901, so a blank field does not stop the search. Other text is
// completed first and then parsed, and the completed form stays in the field when it is valid.
bool TFRelLiqPagChPre::FVerificaDataIni()
{
  if (rljVazia(DataIni)) {
    DataIni->setText(QStringLiteral("01/01/1901"));
    return true;
  }
  DataIni->setText(pgCompletaData(DataIni->text()));
  if (!rljData(DataIni).isValid()) return rljAlerta(DataIni, QStringLiteral("Data inválida."), true);
  return true;
}

bool TFRelLiqPagChPre::FVerificaDataFim()
{
  // Completed as typed, then the start date is checked first.
  if (!rljVazia(DataFim)) DataFim->setText(pgCompletaData(DataFim->text()));
  if (!FVerificaDataIni()) return false;
  if (rljVazia(DataFim)) DataFim->setText(QStringLiteral("01/01/2999"));
  if (!rljData(DataFim).isValid()) return rljAlerta(DataFim, QStringLiteral("Data inválida."), true);
  // A period of a single day passes: 10/05/2024 to 10/05/2024 is accepted, 11/05/2024 to
  // 10/05/2024 is not. The end date is kept so that either field can be corrected.
  if (rljData(DataIni) > rljData(DataFim))
    return rljAlerta(DataFim, QStringLiteral("Data final deverá ser maior que a data inicial!"), false);
  return true;
}

// A typed number takes over: the dates and supplier are then neither checked nor copied, and
// filtro keeps its initial values for them. Without a number both dates are checked, which also
// fills blank ones, before they are read. On false the user has been told and filtro must not be
// used.
bool TFRelLiqPagChPre::FFiltro(TFiltroRelLiqCheques& filtro)
{
  const QString numero = NumLiq->text().trimmed();
  if (!numero.isEmpty()) {
    bool ok = false;
    filtro.Numero = numero.toInt(&ok);
    // toInt fails above 2147483647, so 3000000000 is refused here although the validator lets it
    // be typed. The sign is tested too, since a validator restrains typing but not text set by
    // code.
    if (!ok || filtro.Numero < 0) {
      TMessageUtil::FAlerta(QStringLiteral("Número de liquidação inválido."));
      NumLiq->clear();
      TMessageUtil::PFoco(NumLiq);
      return false;
    }
    return true;
  }
  if (!FVerificaDataIni() || !FVerificaDataFim()) return false;
  filtro.DataIni = rljData(DataIni);
  filtro.DataFim = rljData(DataFim);
  filtro.CodFornec = CodFornec->text().trimmed();
  return true;
}

// Also called by Esc and at the end of a print. It restores the state the window opens in, with
// BtOK enabled again for the next search.
void TFRelLiqPagChPre::BtLimparClick()
{
  for (QLineEdit* e : {NumLiq, CodFornec, MostraFornec, DataIni, DataFim}) e->clear();
  GridCh->setRowCount(0);
  BtOK->setEnabled(true);
  BtImprimir->setEnabled(false);
  TMessageUtil::PFoco(NumLiq);
}

void TFRelLiqPagChPre::BtOKClick()
{
  TFiltroRelLiqCheques filtro;
  if (!FFiltro(filtro)) return;
  GridCh->setRowCount(0);
  const QList<TMovimentoRelLiqCheques> movimentos = FMovimentosRelLiqCheques(m_conexao, filtro);
  if (movimentos.isEmpty()) {
    TMessageUtil::PMostra(TTipoMensagem::Alerta, QStringLiteral("Alerta"),
                          QStringLiteral("Nenhuma liquidação foi encontrada."));
    return;
  }
  for (const TMovimentoRelLiqCheques& m : movimentos) {
    const int l = GridCh->rowCount();
    GridCh->insertRow(l);
    const QStringList valores = {QString::number(m.Numero), m.CodFornec, m.Nome, m.CodDocto,
                                 m.Vencimento.toString(kRljFormato), m.TipoDocto, m.TipoMov,
                                 FValorBrasil(m.ValorMov)};
    for (int c = 0; c < valores.size(); ++c) GridCh->setItem(l, c, new QTableWidgetItem(valores.at(c)));
  }
  BtImprimir->setEnabled(true);
  BtOK->setEnabled(false);
}

void TFRelLiqPagChPre::BtImprimirClick()
{
  TFiltroRelLiqCheques filtro;
  if (!FFiltro(filtro)) return;
  TTelaImp* tela = TTelaImp::instancia();
  tela->setChave(QString::fromLatin1(kChaveRelatorio));
  tela->ShowModal();
  // Tested after the modal window has returned. "C" leaves without printing and keeps the search;
  // "V" turns on the preview below.
  if (OpcaoImpressao == u"C") {
    show();
    return;
  }
  const QList<TLinhaRelLiqCheques> linhas = FLinhasRelLiqCheques(m_conexao, filtro);
  if (linhas.isEmpty()) return;
  TPrintFast* m = m_motor.get();
  m->SetPreview(OpcaoImpressao == u"V");
  if (FConfiguraImpressao(m, QString::fromLatin1(kChaveRelatorio))) {
    m->PageHeader = true;
    THeaderData& h = m->HeaderData;
    // h refers to the engine's own header, and the engine lives as long as the window, so this
    // assignment wipes the titles left by an earlier print.
    h = THeaderData();
    h.Title1 = QStringLiteral("LIQUIDACAO USANDO CHEQUES PRÉ-RECEBIDOS");
    h.Title2 = QStringLiteral("DATA: ") + DataIni->text() + QStringLiteral(" a ") + DataFim->text();
    h.Left2 = NomeFilialAtual;
    h.Left3 = TituloSistema;
    m->PageWidth = 120;
    for (const TLinhaRelLiqCheques& l : linhas) {
      // The sign of Negrito picks the code: positive turns bold on, negative turns it off, zero
      // sends nothing. With 1, 0, -1 the codes go before the first and third lines, and the second
      // line leaves the state as it was.
      const QByteArray prefixo = l.Negrito > 0   ? TPrintFast::ControlCodes()[BoldOn]
                                 : l.Negrito < 0 ? TPrintFast::ControlCodes()[BoldOff]
                                                 : QByteArray();
      m->PrintText(prefixo, l.Texto, 0, true);
    }
    m->NewPage();
    m->EndDoc();
  }
  // Runs whether or not FConfiguraImpressao accepted; the earlier returns skip it and keep the
  // search.
  BtLimparClick();
}

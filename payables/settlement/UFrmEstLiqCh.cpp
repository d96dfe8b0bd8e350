/*
 * Reverses a liquidation made with cheques: the user picks it by supplier and number, sees its
 * documents and cheques in two grids, and confirms. The window switches between a filter state and
 * a selection state; BtLocalizarClick moves to the second when both grids have rows, and
 * BtLimparClick goes back to the first. BtOKClick passes the number, supplier and listed documents
 * to TEstornoLiquidacaoChequesBO, which does the reversal. The list MostraLiquidacao and the field
 * NumLiq follow one another, and PAtualizaLista refills the list from the two filter fields. One
 * window, tracked by elqJanela, is shared through abrir.
 */
#include "payables/settlement/UFrmEstLiqCh.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/movimentos/UMovimentosCaixaBanco.h"
#include "finance/modulos/UDm2.h"
#include "finance/modulos/UDmPag.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include "payables/settlement/UApoioJanelasAp.h"
#include "payables/settlement/UEstornoLiquidacaoCheques.h"
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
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

QPointer<TFrmEstLiqCh> elqJanela;

QString elqValor(double v) { return FFormataValor(QStringLiteral("###,###,##0.00"), v).trimmed(); }

QTableWidgetItem* elqItem(const QString& texto, bool direita = false)
{
  auto* i = new QTableWidgetItem(texto);
  i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  if (direita) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return i;
}

QTableWidget* elqGrade(QWidget* pai, const char* nome, const QStringList& titulos, const QList<int>& larguras)
{
  auto* g = new QTableWidget(pai);
  g->setObjectName(QString::fromLatin1(nome));
  g->setColumnCount(titulos.size());
  g->setHorizontalHeaderLabels(titulos);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->verticalHeader()->hide();
  for (int i = 0; i < larguras.size(); ++i) g->setColumnWidth(i, larguras.at(i));
  return g;
}

// A null column gives empty text. The trim matters beyond display: BtOKClick reads cells of
// GridDocs back as document keys, and trailing blanks from fixed-width columns would go with them.
QString elqCampo(TConsulta& q, const char* nome)
{
  TCampo& f = q.FieldByName(QString::fromLatin1(nome));
  return f.IsNull() ? QString() : f.AsString().trimmed();
}

QString elqData(TConsulta& q, const char* nome)
{
  TCampo& f = q.FieldByName(QString::fromLatin1(nome));
  return f.IsNull() ? QString() : f.AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
}

double elqNumero(TConsulta& q, const char* nome)
{
  TCampo& f = q.FieldByName(QString::fromLatin1(nome));
  return f.IsNull() ? 0 : f.AsFloat();
}

} // namespace

TFrmEstLiqCh::TFrmEstLiqCh(QWidget* pai, TConexaoBanco* conexao)
  : TFrmBasico(pai), m_conexao(conexao ? conexao : TConexoesPrograma::get()->CnOrvalis()),
    m_dm2(std::make_unique<TDm2>(conexao)), m_dmPag(std::make_unique<TDmPag>(conexao))
{
  setObjectName(QStringLiteral("FrmEstLiqCh"));
  setWindowTitle(QStringLiteral("Estorno de Liquidação Usando Cheques"));
  setAttribute(Qt::WA_DeleteOnClose, true);

  CodFornec = new QLineEdit(this);
  CodFornec->setObjectName(QStringLiteral("CodFornec"));
  CodFornec->setMaxLength(6);
  MostraFornec = new QLineEdit(this);
  MostraFornec->setObjectName(QStringLiteral("MostraFornec"));
  MostraFornec->setReadOnly(true);
  MostraFornec->setFocusPolicy(Qt::NoFocus);
  NumLiq = new QLineEdit(this);
  NumLiq->setObjectName(QStringLiteral("NumLiq"));
  NumLiq->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), NumLiq));
  MostraLiquidacao = new QComboBox(this);
  MostraLiquidacao->setObjectName(QStringLiteral("MostraLiquidacao"));

  // BtOKClick reads this grid back by column index (4 company, 1 type, 0 document), so moving a
  // column here means changing it there and in BtLocalizarClick.
  GridDocs = elqGrade(this, "GridDocs",
                      {QStringLiteral("Documento"), QStringLiteral("Tipo"), QStringLiteral("Dt_Vencimento"),
                       QStringLiteral("Valor"), QStringLiteral("Emp."), QStringLiteral("Desconto"),
                       QStringLiteral("Valor Mov.")},
                      {75, 45, 100, 77, 43, 95, 78});
  GridCheques = elqGrade(this, "GridCheques",
                         {QStringLiteral("Num. Liq."), QStringLiteral("Banco"), QStringLiteral("Agência"),
                          QStringLiteral("Conta"), QStringLiteral("Num. Cheque"), QStringLiteral("Valor"),
                          QStringLiteral("Data Liq."), QStringLiteral("Emp.")},
                         {52, 76, 82, 78, 97, 68, 83, 42});

  BtLocalizar = pgBotao(this, QStringLiteral("&Buscar"), "BtLocalizar");
  BtLocalizar->setToolTip(QStringLiteral("Buscar (Alt + B)"));
  BtOK = pgBotao(this, QStringLiteral("&Estornar"), "BtOK");
  BtOK->setToolTip(QStringLiteral("Estornar (Alt + E)"));
  BtLimpar = pgBotao(this, QStringLiteral("&Limpar"), "BtLimpar");
  BtLimpar->setToolTip(QStringLiteral("Limpar (Alt + L)"));
  BtSair = pgBotao(this, QStringLiteral("&Sair"), "BtSair");
  BtSair->setToolTip(QStringLiteral("Saída (Alt + S)"));
  BarraStatus = new QStatusBar(this);
  BarraStatus->setObjectName(QStringLiteral("BarraStatus"));

  auto* filtros = new QGridLayout;
  filtros->addWidget(new QLabel(QStringLiteral("Fornecedor"), this), 0, 0);
  filtros->addWidget(CodFornec, 0, 1);
  filtros->addWidget(MostraFornec, 0, 2);
  filtros->addWidget(new QLabel(QStringLiteral("Num. Liq."), this), 1, 0);
  filtros->addWidget(NumLiq, 1, 1);
  filtros->addWidget(MostraLiquidacao, 1, 2);
  auto* botoes = new QHBoxLayout;
  for (QPushButton* b : {BtLocalizar, BtOK, BtLimpar, BtSair}) botoes->addWidget(b);
  auto* v = new QVBoxLayout(this);
  v->addLayout(filtros);
  v->addWidget(new QLabel(QStringLiteral("Documentos Liquidados"), this));
  v->addWidget(GridDocs, 1);
  v->addWidget(new QLabel(QStringLiteral("Cheques Utilizados"), this));
  v->addWidget(GridCheques, 1);
  v->addLayout(botoes);
  v->addWidget(BarraStatus);
  resize(640, 520);

  connect(BtLocalizar, &QPushButton::clicked, this, &TFrmEstLiqCh::BtLocalizarClick);
  connect(BtOK, &QPushButton::clicked, this, &TFrmEstLiqCh::BtOKClick);
  connect(BtLimpar, &QPushButton::clicked, this, &TFrmEstLiqCh::BtLimparClick);
  connect(BtSair, &QPushButton::clicked, this, &QWidget::close);
  // Typing a number positions the list; choosing in the list (while it has
  // the focus) copies the number.
  connect(NumLiq, &QLineEdit::textEdited, this, [this](const QString& t) {
    // Entries carry the number as an int, so "0057" finds 57. With no match findData gives -1 and
    // the list shows no selection.
    const int i = MostraLiquidacao->findData(t.toInt());
    MostraLiquidacao->setCurrentIndex(i);
  });
  // activated comes from a choice by the user and textEdited from typing, so changes made by code
  // to one control do not bounce back from the other.
  connect(MostraLiquidacao, &QComboBox::activated, this, [this](int i) {
    if (i >= 0) NumLiq->setText(MostraLiquidacao->itemData(i).toString());
  });
  PEstadoFiltro();
  PAtualizaLista();
}

TFrmEstLiqCh::~TFrmEstLiqCh()
{
  if (elqJanela == this) elqJanela = nullptr;
}

TFrmEstLiqCh* TFrmEstLiqCh::abrir(QWidget* pai)
{
  // pai counts just when the window is created; while it exists it is reused with its fields as
  // they are. The flag change must precede show(), because it hides the widget.
  if (!elqJanela) {
    elqJanela = new TFrmEstLiqCh(pai);
    elqJanela->setWindowFlag(Qt::Window);
  }
  elqJanela->show();
  elqJanela->raise();
  elqJanela->activateWindow();
  return elqJanela;
}

TFrmEstLiqCh* TFrmEstLiqCh::instancia() { return elqJanela; }

void TFrmEstLiqCh::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  TServicosJanelas::PAvisaExibicao(windowTitle());
  if (CodFornec->isEnabled()) TMessageUtil::PFoco(CodFornec);
}

// With the list open, Esc closes it and clears the whole window. The popup goes first, before
// BtLimparClick refills the list under it.
bool TFrmEstLiqCh::FTeclaEsc()
{
  if (MostraLiquidacao->view()->isVisible()) {
    MostraLiquidacao->hidePopup();
    BtLimparClick();
    return true;
  }
  return TFrmBasico::FTeclaEsc();
}

bool TFrmEstLiqCh::eventFilter(QObject* alvo, QEvent* evento)
{
  // The dropped-down list would take Esc for itself; the window watches it
  // (the key press that follows is then already dealt with).
  const bool esc = evento->type() == QEvent::KeyPress || evento->type() == QEvent::KeyRelease ||
                   evento->type() == QEvent::ShortcutOverride
                     ? static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape
                     : false;
  // One Esc stroke on the open list can arrive as several events. The first sets m_escDaLista and
  // closes the list; a key press that follows finds it closed and would count as a second Esc, so
  // the flag swallows it. The release ends the stroke, and the next Esc works normally.
  if (esc && evento->type() == QEvent::KeyRelease) m_escDaLista = false;
  if (esc && m_escDaLista && evento->type() == QEvent::KeyPress) return true;
  if (esc && evento->type() != QEvent::KeyRelease && MostraLiquidacao->view()->isVisible()) {
    evento->accept();
    m_escDaLista = true;
    return FTeclaEsc();
  }
  return TFrmBasico::eventFilter(alvo, evento);
}

bool TFrmEstLiqCh::FTeclaAcima()
{
  if (GridDocs->hasFocus() || GridCheques->hasFocus() || MostraLiquidacao->view()->isVisible()) return false;
  return TFrmBasico::FTeclaAcima();
}

bool TFrmEstLiqCh::FTeclaEnter()
{
  // A field's check runs when it is left with Enter, once the focus has moved on.
  QWidget* deixado = focusWidget();
  // The focus moves inside this call, which is why the field being left is remembered first; on
  // false no check runs.
  if (!TFrmBasico::FTeclaEnter()) return false;
  if (deixado == CodFornec) FVerificaFornecedor();
  else if (deixado == NumLiq) FVerificaNumero();
  return true;
}

// Opposite of PEstadoSelecao: filter fields open, grids and BtOK closed, so the button cannot
// start a reversal before a search has filled the grids.
void TFrmEstLiqCh::PEstadoFiltro()
{
  for (QWidget* w : {static_cast<QWidget*>(CodFornec), static_cast<QWidget*>(NumLiq),
                     static_cast<QWidget*>(MostraLiquidacao), static_cast<QWidget*>(BtLocalizar)})
    w->setEnabled(true);
  GridDocs->setEnabled(false);
  GridCheques->setEnabled(false);
  BtOK->setEnabled(false);
}

// Locks the filter so that the supplier and number sent by BtOKClick are those the grids were
// filled with. BtLocalizar is disabled while it may hold the focus, so the focus is moved to
// GridDocs.
void TFrmEstLiqCh::PEstadoSelecao()
{
  for (QWidget* w : {static_cast<QWidget*>(CodFornec), static_cast<QWidget*>(NumLiq),
                     static_cast<QWidget*>(MostraLiquidacao), static_cast<QWidget*>(BtLocalizar)})
    w->setEnabled(false);
  GridDocs->setEnabled(true);
  GridCheques->setEnabled(true);
  BtOK->setEnabled(true);
  TMessageUtil::PFoco(GridDocs);
}

// The liquidations of the supplier, or the one typed.
void TFrmEstLiqCh::PAtualizaLista()
{
  MostraLiquidacao->clear();
  TConsulta q(m_conexao);
  // The OR lets a number be found whatever supplier is typed: with 000123 and 57 the list holds
  // the liquidations of 000123 plus number 57, even when 57 belongs to another supplier. DISTINCT
  // joins the repeated rows of a liquidation with several cheques.
  q.setSQL(QStringLiteral("SELECT DISTINCT ORDEMLIQPAGAR, CODFORNEC, DATALIQUIDACAO FROM LIQPAGARCHPRE "
                          "WHERE CODFORNEC = :Fornec OR ORDEMLIQPAGAR = :Num ORDER BY ORDEMLIQPAGAR"));
  q.ParamByName(QStringLiteral("Fornec")).setAsString(CodFornec->text().trimmed());
  bool ok = false;
  const int numero = NumLiq->text().trimmed().toInt(&ok);
  // An empty or too large number is sent as -1, which cannot be typed in the digits-only field,
  // leaving the supplier as the effective condition.
  q.ParamByName(QStringLiteral("Num")).setAsInteger(ok ? numero : -1);
  q.Open();
  for (; !q.Eof(); q.Next()) {
    const int n = q.Fields(0).AsInteger();
    MostraLiquidacao->addItem(QString::number(n) + QStringLiteral(" - ") + elqData(q, "DATALIQUIDACAO"), n);
  }
  MostraLiquidacao->setCurrentIndex(ok ? MostraLiquidacao->findData(numero) : -1);
}

bool TFrmEstLiqCh::FVerificaFornecedor()
{
  // While BtLocalizar has the focus the supplier may be empty, so a search can start from the
  // number alone; FVerificaNumero then fills the supplier. In the selection state the field is
  // disabled and the check passes at once.
  if (!CodFornec->isEnabled() || BtLocalizar->hasFocus()) return true;
  if (CodFornec->text().trimmed().isEmpty()) {
    pgPesquisaFornecedor(CodFornec, MostraFornec);
    if (CodFornec->text().trimmed().isEmpty()) {
      TMessageUtil::PFoco(CodFornec);
      return false;
    }
  }
  const QString codigo = CodFornec->text().trimmed().rightJustified(6, QLatin1Char('0'));
  CodFornec->setText(codigo);
  if (!apFLocalizaFornece(*m_dm2, codigo)) {
    MostraFornec->clear();
    return pgRecusa(CodFornec, QStringLiteral("Fornecedor não cadastrado."), true);
  }
  MostraFornec->setText(apNomeFornece(*m_dm2).toUpper());
  PAtualizaLista();
  TMessageUtil::PFoco(NumLiq);
  return true;
}

bool TFrmEstLiqCh::FVerificaNumero()
{
  if (!NumLiq->isEnabled()) return true;
  const QString texto = NumLiq->text().trimmed();
  if (texto.isEmpty()) {
    // An empty number is allowed when the focus has gone to the list, where a liquidation can
    // still be chosen.
    if (MostraLiquidacao->hasFocus()) return true;
    TMessageUtil::PMostra(TTipoMensagem::Alerta, QStringLiteral("Alerta"),
                          QStringLiteral("O número da liquidação não pode ficar em branco."));
    TMessageUtil::PFoco(NumLiq);
    return false;
  }
  bool ok = false;
  const int numero = texto.toInt(&ok);
  // toInt fails above 2147483647: 3000000000 fits the validator but is refused here without a
  // query.
  if (!ok) return pgRecusa(NumLiq, QStringLiteral("Número da liquidação não existe."), true);
  PAtualizaLista();
  // PAtualizaLista has just queried with this number, so its absence from the list means that the
  // table has no such liquidation.
  if (MostraLiquidacao->findData(numero) < 0) {
    TMessageUtil::PMostra(TTipoMensagem::Alerta, QStringLiteral("Alerta"),
                          QStringLiteral("O número de liquidação informado não existe."));
    NumLiq->clear();
    TMessageUtil::PFoco(NumLiq);
    return false;
  }
  // The number alone identifies the liquidation: its supplier is taken.
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT FIRST 1 CODFORNEC FROM LIQPAGARCHPRE WHERE ORDEMLIQPAGAR = :Num"));
  q.ParamByName(QStringLiteral("Num")).setAsInteger(numero);
  q.Open();
  const QString fornecedor = elqCampo(q, "CODFORNEC");
  // Overwrites the supplier typed: with 000123 in the field and a liquidation of 000200, the field
  // changes to 000200. The name comes from m_dm2, so it is read after a successful lookup and left
  // empty otherwise.
  CodFornec->setText(fornecedor);
  MostraFornec->setText(apFLocalizaFornece(*m_dm2, fornecedor) ? apNomeFornece(*m_dm2).toUpper() : QString());
  TMessageUtil::PFoco(BtLocalizar);
  return true;
}

// Order matters: the fields are emptied before PAtualizaLista reads them, and PEstadoFiltro
// enables CodFornec before it is given the focus.
void TFrmEstLiqCh::BtLimparClick()
{
  CodFornec->clear();
  MostraFornec->clear();
  NumLiq->clear();
  GridDocs->setRowCount(0);
  GridCheques->setRowCount(0);
  PEstadoFiltro();
  PAtualizaLista();
  TMessageUtil::PFoco(CodFornec);
}

void TFrmEstLiqCh::BtLocalizarClick()
{
  if (!FVerificaFornecedor() || !FVerificaNumero()) return;
  if (CodFornec->text().trimmed().isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Fornecedor não pode ficar em branco."));
    return;
  }
  // Read after both checks, since the first may pad the code and the second may replace it.
  const QString fornec = CodFornec->text().trimmed();
  const int numero = NumLiq->text().trimmed().toInt();
  GridDocs->setRowCount(0);
  GridCheques->setRowCount(0);
  TConsulta d(m_conexao);
  // Lists the movements of this liquidation not marked as reversed, each with its document,
  // matched by company, type, number and supplier. The IS NULL test is needed because in SQL a
  // null ESTORNADO compared with 'S' is neither true nor false, and the row would be dropped.
  d.setSQL(QStringLiteral(
    "SELECT DOCUPAG.*, MOVIPAG.ORDEMLIQPAGAR, MOVIPAG.ESTORNADO, MOVIPAG.TIPOMOV, MOVIPAG.VALORMOV FROM DOCUPAG "
    "JOIN MOVIPAG ON DOCUPAG.CODEMPRESA = MOVIPAG.CODEMPRESA AND DOCUPAG.TIPODOCTO = MOVIPAG.TIPODOCTO AND "
    "DOCUPAG.CODDOCTO = MOVIPAG.CODDOCTO AND DOCUPAG.CODFORNEC = MOVIPAG.CODFORNEC "
    "WHERE (DOCUPAG.SITUACAO = '2' OR DOCUPAG.SITUACAO = '3') AND MOVIPAG.TIPOMOV <> '8' AND DOCUPAG.CODFORNEC = "
    ":Fornec AND MOVIPAG.ORDEMLIQPAGAR = :Num AND (MOVIPAG.ESTORNADO <> 'S' OR MOVIPAG.ESTORNADO IS NULL) "
    "ORDER BY MOVIPAG.NUMORD"));
  d.ParamByName(QStringLiteral("Fornec")).setAsString(fornec);
  d.ParamByName(QStringLiteral("Num")).setAsInteger(numero);
  d.Open();
  for (; !d.Eof(); d.Next()) {
    const int l = GridDocs->rowCount();
    GridDocs->insertRow(l);
    GridDocs->setItem(l, 0, elqItem(elqCampo(d, "CODDOCTO")));
    GridDocs->setItem(l, 1, elqItem(elqCampo(d, "TIPODOCTO")));
    GridDocs->setItem(l, 2, elqItem(elqData(d, "DT_VENCIMENTO")));
    GridDocs->setItem(l, 3, elqItem(elqValor(elqNumero(d, "VALORDOCTO")), true));
    GridDocs->setItem(l, 4, elqItem(elqCampo(d, "CODEMPRESA")));
    GridDocs->setItem(l, 5, elqItem(elqValor(elqNumero(d, "VALORDESC")), true));
    GridDocs->setItem(l, 6, elqItem(elqValor(elqNumero(d, "VALORMOV")), true));
  }
  TConsulta c(m_conexao);
  // The value comes from PRETERC, matched by liquidation, supplier, bank, agency, account and
  // cheque number. These are inner joins, so a cheque without its PRETERC row is not listed.
  c.setSQL(QStringLiteral(
    "SELECT DISTINCT L.ORDEMLIQPAGAR, L.CODBANCO, L.CODAGEN, L.CONTA, L.NUMCHEQUE, L.DATALIQUIDACAO, L.CODEMPRESA, "
    "P.VLRCHEQUE, M.CODEMPRESA AS EMPRESA FROM LIQPAGARCHPRE L JOIN PRETERC P ON P.ORDEMLIQPAGAR = L.ORDEMLIQPAGAR "
    "AND P.CODFORNEC = L.CODFORNEC AND P.CODBANCO = L.CODBANCO AND P.CODAGEN = L.CODAGEN AND P.CONTA = L.CONTA AND "
    "P.NUMCHEQUE = L.NUMCHEQUE JOIN MOVIPAG M ON M.ORDEMLIQPAGAR = L.ORDEMLIQPAGAR "
    "WHERE L.ORDEMLIQPAGAR = :Num AND L.CODFORNEC = :Fornec ORDER BY L.CODBANCO, L.CODAGEN, L.CONTA, L.NUMCHEQUE"));
  c.ParamByName(QStringLiteral("Fornec")).setAsString(fornec);
  c.ParamByName(QStringLiteral("Num")).setAsInteger(numero);
  c.Open();
  for (; !c.Eof(); c.Next()) {
    const int l = GridCheques->rowCount();
    GridCheques->insertRow(l);
    GridCheques->setItem(l, 0, elqItem(elqCampo(c, "ORDEMLIQPAGAR")));
    GridCheques->setItem(l, 1, elqItem(elqCampo(c, "CODBANCO")));
    GridCheques->setItem(l, 2, elqItem(elqCampo(c, "CODAGEN")));
    GridCheques->setItem(l, 3, elqItem(elqCampo(c, "CONTA")));
    GridCheques->setItem(l, 4, elqItem(elqCampo(c, "NUMCHEQUE")));
    GridCheques->setItem(l, 5, elqItem(elqValor(elqNumero(c, "VLRCHEQUE")), true));
    GridCheques->setItem(l, 6, elqItem(elqData(c, "DATALIQUIDACAO")));
    GridCheques->setItem(l, 7, elqItem(elqCampo(c, "CODEMPRESA")));
  }
  const auto alerta = [this](const QString& m) {
    TMessageUtil::PMostra(TTipoMensagem::Alerta, QStringLiteral("Alerta"), m);
    TMessageUtil::PFoco(CodFornec);
  };
  // Both grids need at least one row. Otherwise the window stays in the filter state with BtOK
  // disabled, and the search can be repeated.
  if (GridDocs->rowCount() == 0) return alerta(QStringLiteral("Não foi encontrado nenhum documento liquidado."));
  if (GridCheques->rowCount() == 0) return alerta(QStringLiteral("Não foi encontrado nenhum cheque baixado."));
  PEstadoSelecao();
}

void TFrmEstLiqCh::BtOKClick()
{
  // After a search these fields are disabled, so both checks return true at once and the values
  // located are used unchanged.
  if (!FVerificaFornecedor() || !FVerificaNumero()) return;
  if (CodFornec->text().trimmed().isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Fornecedor não pode ficar em branco."));
    return;
  }
  TDadosEstornoLiqCheque dados;
  dados.Numero = NumLiq->text().trimmed().toInt();
  dados.CodFornec = CodFornec->text().trimmed();
  const QString empresa = TEstornoLiquidacaoChequesBO::FEmpresaDaLiquidacao(m_conexao, dados.Numero, dados.CodFornec);
  if (!empresa.isEmpty() && empresa != EmpresaAtual.trimmed()) {
    TMessageUtil::FAlerta(TEstornoLiquidacaoChequesBO::FMensagemFilial(empresa));
    BtLimparClick();
    return;
  }
  if (!TMessageUtil::FConfirmacao(TEstornoLiquidacaoChequesBO::FMensagemConfirmacao())) return;
  // Sends the documents the user has seen, as company, type and number, taken from the cells by
  // column.
  for (int l = 0; l < GridDocs->rowCount(); ++l)
    dados.DocumentosVistos << TDocumentoEstornoCheque{GridDocs->item(l, 4)->text(), GridDocs->item(l, 1)->text(),
                                                      GridDocs->item(l, 0)->text()};
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QString erro;
  bool periodo = false;
  try {
    TEstornoLiquidacaoChequesBO(m_conexao).FEstornar(dados);
  } catch (const EEstornoLiqCheque& e) {
    // The text is copied because e ends with the handler, and the message is shown later, with the
    // normal cursor back and the window cleared.
    erro = e.mensagemUsuario();
    // This refusal is recognised by comparing its text with FMsgPeriodoCaixa(), so the two
    // wordings must stay identical; it is then shown by PMsgPeriodoCaixa instead of FAlerta.
    periodo = e.recusa() && e.mensagem() == FMsgPeriodoCaixa();
  }
  QApplication::restoreOverrideCursor();
  // Runs after a reported failure as well as after success, so another attempt starts from a new
  // search.
  BtLimparClick();
  if (periodo) PMsgPeriodoCaixa();
  else if (!erro.isEmpty()) TMessageUtil::FAlerta(erro);
  else TMessageUtil::FInformacao(TEstornoLiquidacaoChequesBO::FMensagemConcluida());
}

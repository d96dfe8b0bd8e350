/*
 * Lists a supplier's payables for an issue period and prints the liquidation receipt of the marked
 * one again. The field checks normalise what was typed, FPesquisa turns the fields into one query
 * on DOCUPAG, and BtLocalizarClick fills the grid from its result. The "*" in the first column is
 * the shared state: PEscolheLinha keeps it on at most one row and switches BtImprimir with it, and
 * BtImprimirClick finds the row through FLinhaMarcada. Printing takes its keys from the row's
 * cells, not from the fields, which may have changed since the search. The operation types are
 * read when the window is built and again on activation, because the first one goes into the
 * receipt's data.
 */
#include "payables/liquidation/UFImpLiqIndiv.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UCursorEspera.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/USessao.h"
#include "finance/modulos/UDmPag.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include "payables/comum/UAtivacaoJanela.h"
#include "payables/comum/UListasModulo.h"
#include "payables/liquidation/UReciboLiquidacao.h"
#include "registers/master/UFrmCadastro.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UTelaImp.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString kIvFormatoData = QStringLiteral("dd/MM/yyyy");
// These two dates stand for an open period. The checks write them into blank fields, so a search
// with no dates typed shows 01/01/1901 to 01/01/2999.
const QDate kIvInicioPadrao(1901, 1, 1);
const QDate kIvFimPadrao(2999, 1, 1);

// Only the mask's separators and blanks: nothing typed.
bool ivVazia(const QString& texto)
{
  // An empty text passes the loop and counts as blank; "__/__/____" does too, while "1_/__/____"
  // stops at the digit and does not.
  for (QChar c : texto)
    if (c != QLatin1Char('/') && c != QLatin1Char('_') && !c.isSpace()) return false;
  return true;
}

QString ivCampo(const TConsulta& q, const char* nome)
{
  // A column missing from the result and a null one both read as an empty text, so a caller cannot
  // tell them apart.
  TCampo* c = q.FindField(QString::fromLatin1(nome));
  return c && !c->IsNull() ? c->AsString().trimmed() : QString();
}

double ivValor(const TConsulta& q, const char* nome)
{
  TCampo* c = q.FindField(QString::fromLatin1(nome));
  return c && !c->IsNull() ? c->AsFloat() : 0.0;
}

// Null gives an invalid QDate, whose toString is empty: the grid then shows a blank cell.
QDate ivData(const TConsulta& q, const char* nome)
{
  TCampo* c = q.FindField(QString::fromLatin1(nome));
  return c && !c->IsNull() ? c->AsDateTime().date() : QDate();
}

QLineEdit* ivEdit(QWidget* pai, const char* nome, int tamanho, bool maiusculas)
{
  auto* e = new QLineEdit(pai);
  e->setObjectName(QString::fromLatin1(nome));
  // A size of 0 leaves the QLineEdit's own limit in place, as for the supplier's name.
  if (tamanho > 0) e->setMaxLength(tamanho);
  if (maiusculas) pgMaiusculas(e);
  return e;
}

} // namespace

TFImpLiqIndv::TFImpLiqIndv(QWidget* pai) : TFrmBasico(pai)
{
  setObjectName(QStringLiteral("FImpLiqIndv"));
  setWindowTitle(QStringLiteral("Reimpressão  liquidação individual"));
  // Has to come before the lines below: BtImprimir is created in it.
  montaTela();
  m_recibo = std::make_unique<TReciboLiquidacao>(conexao(), QString::fromLatin1(kChaveJanela));
  BtImprimir->setEnabled(false);
  // The window's own payables data module, with its liquidation operation types.
  m_dmPag = std::make_unique<TDmPag>();
  PAbreOperacoes();
}

void TFImpLiqIndv::PAbreOperacoes()
{
  // The active liquidation types the logged user may use, by description:
  // the first of them decides the receipt's cheque ending.
  pgOperacoesModulo(m_dmPag->CdOperC(), conexao(), QStringLiteral("6"));
  m_dmPag->CdOperC().Open();
}

// Activation can be signalled while the constructor is still running, hence the test of m_dmPag,
// which is created near its end. With an MDI frame around the window, PAoAtivar is reached through
// the connection made in showEvent instead.
void TFImpLiqIndv::changeEvent(QEvent* evento)
{
  TFrmBasico::changeEvent(evento);
  // Inside the main window only its frame's activation counts.
  if (evento->type() == QEvent::ActivationChange && isActiveWindow() && m_dmPag && !pgMolduraMdi(this))
    PAoAtivar();
}

// Refreshes the operation types so that changes made elsewhere are seen on return to the window. A
// failure shows no message here; the dataset is left closed, and that is what BtImprimirClick
// tests with Active() before opening it again.
void TFImpLiqIndv::PAoAtivar()
{
  try {
    PAbreOperacoes();
  } catch (const std::exception&) {
    // Read again when a receipt is printed.
    m_dmPag->CdOperC().Close();
  }
}

// Defaulted here, where the includes give the full TDmPag and TReciboLiquidacao: std::unique_ptr
// cannot delete a type that is merely forward-declared.
TFImpLiqIndv::~TFImpLiqIndv() = default;

// Creates the widgets, lays them out, fills the document types and connects the signals. The
// widgets have Qt parents, which delete them.
void TFImpLiqIndv::montaTela()
{
  auto* p = new QWidget(this);
  DataIni = pgEditData(p, "DataIni");
  DataFim = pgEditData(p, "DataFim");
  CodFornec = ivEdit(p, "CodFornec", 6, true);
  MostraFornec = ivEdit(p, "MostraFornec", 0, true);
  MostraFornec->setEnabled(false);
  TipoDocto = ivEdit(p, "TipoDocto", 2, true);
  MostraTipoDoc = new TComboLookup(p);
  MostraTipoDoc->setObjectName(QStringLiteral("MostraTipoDoc"));
  CodDocto = ivEdit(p, "CodDocto", 15, true);

  auto* g = new QGridLayout(p);
  auto rot = [p](const QString& t) { return new QLabel(t, p); };
  g->addWidget(rot(QStringLiteral("Período Emissão")), 0, 0);
  g->addWidget(DataIni, 0, 1);
  g->addWidget(rot(QStringLiteral(" a ")), 0, 2);
  g->addWidget(DataFim, 0, 3);
  g->addWidget(rot(QStringLiteral("Fornecedor")), 1, 0);
  g->addWidget(CodFornec, 1, 1);
  g->addWidget(MostraFornec, 1, 2, 1, 3);
  g->addWidget(rot(QStringLiteral("Tipo Docto")), 2, 0);
  g->addWidget(TipoDocto, 2, 1);
  g->addWidget(MostraTipoDoc, 2, 2, 1, 3);
  g->addWidget(rot(QStringLiteral("Nº Documento")), 3, 0);
  g->addWidget(CodDocto, 3, 1);

  Documentos = new QTableWidget(this);
  Documentos->setObjectName(QStringLiteral("Documentos"));
  Documentos->setColumnCount(cTotalColunas);
  // The labels go by position, so their order has to match the column enum and the list of texts
  // built in BtLocalizarClick. A new column has to be added in the same place in all three.
  Documentos->setHorizontalHeaderLabels(
      {QStringLiteral("Sel."), QStringLiteral("TD"), QStringLiteral("Documento"), QStringLiteral("Valor"),
       QStringLiteral("Emissão"), QStringLiteral("Vencimento"), QStringLiteral("Cod.Fornecedor"),
       QStringLiteral("Valor Documento"), QStringLiteral("Cod. Banco"), QStringLiteral("Cod. Agencia"),
       QStringLiteral("Conta"), QStringLiteral("Num. Documento")});
  pgPreparaGradeEscolha(Documentos);
  Documentos->setVisible(true);
  // Hides cValorDocto and what follows it. The cells exist all the same and can be read like the
  // visible ones.
  for (int c = cValorDocto; c < cTotalColunas; ++c) Documentos->setColumnHidden(c, true);

  BtLocalizar = pgBotao(this, QStringLiteral("&Localizar"), "BtLocalizar");
  BtImprimir = pgBotao(this, QStringLiteral("&Imprimir"), "BtImprimir");
  BtCancel = pgBotao(this, QStringLiteral("&Cancelar"), "BtCancel");
  BtSair = pgBotao(this, QStringLiteral("&Sair"), "BtSair");
  auto* hb = new QHBoxLayout;
  hb->addStretch();
  for (QPushButton* b : {BtLocalizar, BtImprimir, BtCancel, BtSair}) hb->addWidget(b);

  auto* v = new QVBoxLayout(this);
  v->addWidget(p);
  v->addWidget(Documentos, 1);
  v->addLayout(hb);
  resize(600, 400);

  QWidget* ordem[] = {DataIni, DataFim, CodFornec, TipoDocto, MostraTipoDoc, CodDocto, BtLocalizar, Documentos};
  // Links neighbours in pairs, seven calls for eight widgets, starting with DataIni to DataFim.
  // MostraFornec is left out because it is disabled and takes no focus.
  for (size_t i = 1; i < std::size(ordem); ++i) setTabOrder(ordem[i - 1], ordem[i]);

  pgEncheLista(conexao(), MostraTipoDoc,
               QStringLiteral("Select TIPODOCTO, DESCTIPO From TIPODOC Order By DESCTIPO"), "TIPODOCTO", "DESCTIPO");
  pgLigaCodigoLista(this, TipoDocto, MostraTipoDoc, nullptr, [this] { focusNextChild(); });

  connect(BtLocalizar, &QPushButton::clicked, this, &TFImpLiqIndv::BtLocalizarClick);
  connect(BtImprimir, &QPushButton::clicked, this, &TFImpLiqIndv::BtImprimirClick);
  connect(BtCancel, &QPushButton::clicked, this, &TFImpLiqIndv::BtCancelClick);
  connect(BtSair, &QPushButton::clicked, this, &QWidget::close);
  // The clicked position is dropped: PEscolheLinha works on the current row, which the double
  // click has just set. That lets the Space key share the same method.
  connect(Documentos, &QTableWidget::cellDoubleClicked, this, [this] { PEscolheLinha(); });
}

// The logged branch's code, or EmpresaAtual when no branch is logged or its code is blank. The
// search and the receipt both use it, so they look in the same branch.
QString TFImpLiqIndv::filial() const
{
  TSessao* s = TSessao::get();
  const QString f = s->existeFilialLogada() ? s->getFilialLogada()->GetCodempresa().trimmed() : QString();
  return f.isEmpty() ? EmpresaAtual.trimmed() : f;
}

void TFImpLiqIndv::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  // Spontaneous shows come from the window system, for example on restoring a minimised window,
  // and must not move it. The flag takes the function's result, so a placement that returned false
  // is tried again at the next show.
  if (!m_posicionada && !evento->spontaneous()) m_posicionada = PPosicionaJanelaCadastro(this);
  // This runs at each show; without Qt::UniqueConnection the connections would pile up and one
  // activation would read the operation types several times.
  if (QMdiSubWindow* moldura = pgMolduraMdi(this))
    connect(moldura, &QMdiSubWindow::aboutToActivate, this, &TFImpLiqIndv::PAoAtivar, Qt::UniqueConnection);
}

// ---------------------------------------------------------------------------
// Checks

QDate TFImpLiqIndv::FDataCampo(const QLineEdit* campo, const QDate& padrao)
{
  if (ivVazia(campo->text())) return padrao;
  return QDate::fromString(campo->text().trimmed(), kIvFormatoData);
}

bool TFImpLiqIndv::FValidaDataIni()
{
  if (!DataIni->isEnabled()) return true;
  // An empty first date opens the period from 1901 on, and shows it.
  if (ivVazia(DataIni->text())) DataIni->setText(kIvInicioPadrao.toString(kIvFormatoData));
  // The text is completed in the field first, so the date parsed below is the one the user sees.
  DataIni->setText(pgCompletaData(DataIni->text()));
  const QDate inicio = FDataCampo(DataIni, kIvInicioPadrao);
  if (!inicio.isValid()) return pgRecusa(DataIni, QStringLiteral("Data Inválida !"), true);
  if (!ivVazia(DataFim->text())) {
    const QDate fim = QDate::fromString(DataFim->text().trimmed(), kIvFormatoData);
    // An end date that cannot be read is left for FValidaDataFim to refuse. Equal dates pass;
    // 10/03/2024 against an end of 09/03/2024 is refused.
    if (fim.isValid() && fim < inicio)
      return pgRecusa(DataIni, QStringLiteral("A Data Inicial não pode ser maior que a final !"), true);
  }
  return true;
}

// Mirror of FValidaDataIni with the focus on the last date: a blank becomes 01/01/2999, and an
// unreadable first date is not judged here.
bool TFImpLiqIndv::FValidaDataFim()
{
  if (!DataFim->isEnabled()) return true;
  if (ivVazia(DataFim->text())) DataFim->setText(kIvFimPadrao.toString(kIvFormatoData));
  DataFim->setText(pgCompletaData(DataFim->text()));
  const QDate fim = FDataCampo(DataFim, kIvFimPadrao);
  if (!fim.isValid()) return pgRecusa(DataFim, QStringLiteral("Data Inválida !"), true);
  if (!ivVazia(DataIni->text())) {
    const QDate inicio = QDate::fromString(DataIni->text().trimmed(), kIvFormatoData);
    if (inicio.isValid() && inicio > fim)
      return pgRecusa(DataFim, QStringLiteral("Data Final deverá ser maior que a Data Inicial !"), true);
  }
  return true;
}

// comEnter tells whether the search window may open for a blank code. Enter in the field passes
// true; BtLocalizarClick passes false, having refused a blank already, so the button does not open
// a second window.
bool TFImpLiqIndv::FValidaFornecedor(bool comEnter)
{
  if (!CodFornec->isEnabled()) return true;
  // Nothing typed: the supplier search; nothing chosen there is still a blank supplier.
  if (CodFornec->text().trimmed().isEmpty() && comEnter) pgPesquisaFornecedor(CodFornec, MostraFornec);
  if (CodFornec->text().trimmed().isEmpty())
    return pgRecusa(CodFornec, QStringLiteral("Fornecedor não pode ficar em branco."), false);
  // The same FZeroEsquerda call as in FPesquisa, so the supplier checked here and the one searched
  // for have the same key.
  const QString codigo = FZeroEsquerda(CodFornec->text().trimmed(), 6);
  CodFornec->setText(codigo);
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("Select NOME From FORNECE Where CODFORNEC = :PCodFornec"));
  q.ParamByName(QStringLiteral("PCodFornec")).setAsString(codigo);
  q.Open();
  if (q.IsEmpty()) {
    // The name of the supplier found before must not stay beside a refused code.
    MostraFornec->clear();
    return pgRecusa(CodFornec, QStringLiteral("Fornecedor Não Encontrado !"), true);
  }
  MostraFornec->setText(ivCampo(q, "NOME"));
  return true;
}

// A blank type is accepted and means no filter on the type. On refusal the list's choice is
// emptied as well, so it does not go on showing a type that the code field no longer holds.
bool TFImpLiqIndv::FValidaTipoDocto()
{
  const QString tipo = TipoDocto->text().trimmed().toUpper();
  if (tipo.isEmpty()) return true;
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("Select TIPODOCTO From TIPODOC Where TIPODOCTO = :T"));
  q.ParamByName(QStringLiteral("T")).setAsString(tipo);
  q.Open();
  if (q.IsEmpty()) {
    MostraTipoDoc->setKeyValue(QVariant());
    return pgRecusa(TipoDocto, QStringLiteral("Tipo de Documento Não Encontrado !"), true);
  }
  return true;
}

bool TFImpLiqIndv::FValidaDocumento()
{
  if (!CodDocto->isEnabled() || CodDocto->text().trimmed().isEmpty()) return true;
  // Runs the whole search with the current supplier, type and period, so a code outside that
  // period is refused too. The situation is not looked at: an unpaid document passes here, though
  // BtLocalizarClick will not list it.
  if (!FPesquisa().isEmpty()) return true;
  return pgRecusa(CodDocto, QStringLiteral("Documento não cadastrado !"), true);
}

// ---------------------------------------------------------------------------
// The search

QList<TFImpLiqIndv::TDocumentoReimpressao> TFImpLiqIndv::FPesquisa() const
{
  const QString tipo = TipoDocto->text().trimmed().toUpper(), codigo = CodDocto->text().trimmed().toUpper();
  QString sql = QStringLiteral("Select * From DOCUPAG Where CODEMPRESA = :PCodEmpresa And CODFORNEC = :PCodFornec");
  // The optional conditions are added under the same tests that bind their parameters further
  // down. Change both places together, or a parameter is left without a value or without a place
  // in the SQL.
  if (!tipo.isEmpty()) sql += QStringLiteral(" And TIPODOCTO = :PTipoDocto");
  if (!codigo.isEmpty()) sql += QStringLiteral(" And CODDOCTO = :PCodDocto");
  sql += QStringLiteral(" And DT_EMISSAO Between :PDataIni And :PDataFim Order By DT_VENCIMENTO, TIPODOCTO, CODDOCTO");
  TConsulta q(conexao());
  q.setSQL(sql);
  q.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(filial());
  q.ParamByName(QStringLiteral("PCodFornec")).setAsString(FZeroEsquerda(CodFornec->text().trimmed(), 6));
  if (!tipo.isEmpty()) q.ParamByName(QStringLiteral("PTipoDocto")).setAsString(tipo);
  if (!codigo.isEmpty()) q.ParamByName(QStringLiteral("PCodDocto")).setAsString(codigo);
  QDate inicio = FDataCampo(DataIni, kIvInicioPadrao), fim = FDataCampo(DataFim, kIvFimPadrao);
  // FValidaDocumento can get here before the dates were checked. An unreadable date then counts as
  // open: "31/02/2024" in DataIni searches from 01/01/1901.
  if (!inicio.isValid()) inicio = kIvInicioPadrao;
  if (!fim.isValid()) fim = kIvFimPadrao;
  q.ParamByName(QStringLiteral("PDataIni")).setAsDateTime(QDateTime(inicio, QTime(0, 0)));
  q.ParamByName(QStringLiteral("PDataFim")).setAsDateTime(QDateTime(fim, QTime(0, 0)));
  q.Open();
  QList<TDocumentoReimpressao> r;
  for (; !q.Eof(); q.Next()) {
    TDocumentoReimpressao d;
    d.tipo = ivCampo(q, "TIPODOCTO");
    d.codigo = ivCampo(q, "CODDOCTO");
    d.fornecedor = ivCampo(q, "CODFORNEC");
    d.situacao = ivCampo(q, "SITUACAO");
    d.valorPago = ivValor(q, "VALORPAGO");
    d.valorDocto = ivValor(q, "VALORDOCTO");
    d.emissao = ivData(q, "DT_EMISSAO");
    d.vencimento = ivData(q, "DT_VENCIMENTO");
    r << d;
  }
  return r;
}

void TFImpLiqIndv::BtLocalizarClick()
{
  // The checks also complete the fields, so they have to run before FPesquisa reads them. The
  // first refusal ends the search with the old list still on screen.
  if (!FValidaDataIni() || !FValidaDataFim()) return;
  if (CodFornec->text().trimmed().isEmpty()) {
    pgRecusa(CodFornec, QStringLiteral("Fornecedor não pode ficar em branco."), false);
    return;
  }
  if (!FValidaFornecedor(false)) return;
  TCursorEspera espera;
  Documentos->setRowCount(0);
  // The mark went with the rows just removed, so printing has to be switched off with them.
  BtImprimir->setEnabled(false);
  const QLocale br(QLocale::Portuguese, QLocale::Brazil);
  for (const TDocumentoReimpressao& d : FPesquisa()) {
    // Only what was paid, in full or in part, has a receipt to print again.
    if (d.situacao != QLatin1String("2") && d.situacao != QLatin1String("3")) continue;
    const int l = Documentos->rowCount();
    Documentos->insertRow(l);
    // One text per column, in the enum's order. The paid amount is written for reading, 1234.5 as
    // "1.234,50"; the hidden document amount keeps a plain point, "1234.50".
    const QStringList colunas = {QString(),
                                 d.tipo,
                                 d.codigo,
                                 br.toString(d.valorPago, 'f', 2),
                                 d.emissao.toString(kIvFormatoData),
                                 d.vencimento.toString(kIvFormatoData),
                                 d.fornecedor,
                                 QString::number(d.valorDocto, 'f', 2),
                                 QString(), QString(), QString(), QString()};
    // Blank cells get an item too: the code that marks and prints reads texts through item(),
    // which is null for a cell without one.
    for (int c = 0; c < colunas.size(); ++c) {
      auto* item = new QTableWidgetItem(colunas.at(c));
      if (c == cSel) item->setTextAlignment(Qt::AlignCenter);
      if (c == cValor) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      Documentos->setItem(l, c, item);
    }
  }
  if (Documentos->rowCount() == 0) {
    TMessageUtil::FInformacao(QStringLiteral("Nenhum documento encontrado."));
    return;
  }
  // Selecting is not marking: the row has no "*" yet, and BtImprimir stays disabled until
  // PEscolheLinha sets one.
  Documentos->selectRow(0);
  TMessageUtil::PFoco(Documentos);
}

// Row of the first "*", or -1 when there is none. Since PEscolheLinha removes the old mark before
// setting a new one, the first is also the sole one.
int TFImpLiqIndv::FLinhaMarcada() const
{
  for (int l = 0; l < Documentos->rowCount(); ++l)
    if (Documentos->item(l, cSel) && Documentos->item(l, cSel)->text() == QLatin1String("*")) return l;
  return -1;
}

// Toggles the current row. With row 2 marked and row 5 current, row 2 is emptied, row 5 gets the
// "*" and printing stays enabled; a second call on row 5 clears it and disables printing.
void TFImpLiqIndv::PEscolheLinha()
{
  const int l = Documentos->currentRow();
  if (l < 0 || !Documentos->item(l, cSel)) return;
  if (Documentos->item(l, cSel)->text() == QLatin1String("*")) {
    Documentos->item(l, cSel)->setText(QString());
    BtImprimir->setEnabled(false);
    return;
  }
  const int outra = FLinhaMarcada();
  if (outra >= 0) Documentos->item(outra, cSel)->setText(QString());
  Documentos->item(l, cSel)->setText(QStringLiteral("*"));
  BtImprimir->setEnabled(true);
}

// Back to an empty window with the focus on the first date. BtImprimirClick calls it too, when the
// document is gone or the receipt was not printed.
void TFImpLiqIndv::BtCancelClick()
{
  Documentos->setRowCount(0);
  for (QLineEdit* e : {DataIni, DataFim, CodFornec, MostraFornec, TipoDocto, CodDocto}) e->clear();
  MostraTipoDoc->setKeyValue(QVariant());
  BtImprimir->setEnabled(false);
  TMessageUtil::PFoco(DataIni);
}

// ---------------------------------------------------------------------------
// Printing

void TFImpLiqIndv::BtImprimirClick()
{
  if (!BtImprimir->isEnabled()) return;
  TTelaImp* tela = TTelaImp::instancia();
  // The key has to be set before the window opens, since the TTelaImp instance is obtained through
  // a static call and not owned here.
  tela->setChave(QString::fromLatin1(kChaveJanela));
  tela->ShowModal();
  // The choice comes back in the global OpcaoImpressao: "C" leaves with the mark and the button
  // untouched, "V" turns the preview on further down, and other values print without it.
  if (OpcaoImpressao == u"C") return;
  const int l = FLinhaMarcada();
  if (l < 0) return;
  TDadosReciboLiquidacao dados;
  {
    TCursorEspera espera;
    const QString fornecedor = Documentos->item(l, cFornecedor)->text(), codigo = Documentos->item(l, cDocumento)->text(),
                  tipo = Documentos->item(l, cTD)->text();
    if (!TReciboLiquidacao::FDadosReimpressao(conexao(), filial(), fornecedor, tipo, codigo, dados)) {
      // Removed since the search: nothing to print.
      TMessageUtil::FAlerta(QStringLiteral("Documento não cadastrado !"));
      BtCancelClick();
      return;
    }
    // The pre-dated integration of the module's current operation type.
    if (!m_dmPag->CdOperC().Active()) PAbreOperacoes();
    const TConsulta& operacoes = m_dmPag->CdOperC();
    // An opened dataset stands on its first row, so this is the first operation type by
    // description. With no row, dados keeps the IntPredata it already had.
    if (operacoes.Active() && !operacoes.IsEmpty()) dados.IntPredata = pgCampoModulo(operacoes, "INTPREDATA");
  }
  // The supplier is the row's (read with the payable), whatever the field
  // holds since the search.
  m_recibo->motor()->SetPreview(OpcaoImpressao == u"V");
  if (!m_recibo->PImprime(dados)) {
    BtCancelClick();
    return;
  }
  // After printing just the mark goes; the list stays, so another document can be chosen without a
  // new search.
  Documentos->item(l, cSel)->setText(QString());
  BtImprimir->setEnabled(false);
}

// ---------------------------------------------------------------------------
// Keys

bool TFImpLiqIndv::eventFilter(QObject* alvo, QEvent* evento)
{
  if (alvo == Documentos && evento->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Space) {
    // Returning true keeps the key from the table, which would otherwise handle Space itself.
    PEscolheLinha();
    return true;
  }
  return TFrmBasico::eventFilter(alvo, evento);
}

// Checks the field being left and hands over to the base class if it passes. Returning true after
// a refusal uses up the key, so the focus stays where the check put it.
bool TFImpLiqIndv::FTeclaEnter()
{
  QWidget* deixado = focusWidget();
  if (pgClicaBotao(deixado)) return true;
  // Enter does nothing in the grid; rows are marked with Space or a double click.
  if (deixado == Documentos) return true;
  if (deixado == CodFornec) {
    if (!FValidaFornecedor(true)) return true;
  } else if (deixado == DataIni) {
    if (!FValidaDataIni()) return true;
  } else if (deixado == DataFim) {
    if (!FValidaDataFim()) return true;
  } else if (deixado == TipoDocto || deixado == MostraTipoDoc) {
    // With no type typed and the list closed, the first Enter opens the list. The next one finds
    // it open, or a type filled in, and goes on to the check.
    if (deixado == MostraTipoDoc && TipoDocto->text().trimmed().isEmpty() && !MostraTipoDoc->ListVisible()) {
      MostraTipoDoc->showPopup();
      return true;
    }
    if (!FValidaTipoDocto()) return true;
  } else if (deixado == CodDocto) {
    if (!FValidaDocumento()) return true;
  }
  return TFrmBasico::FTeclaEnter();
}

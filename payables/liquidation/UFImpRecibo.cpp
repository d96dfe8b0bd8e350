/*
 * Prints payment receipts for payables chosen by branch range, supplier and due-date period.
 * BtOkClick checks the filters, loads the matching documents into the grid and locks the filters.
 * From there the grid is the working data: rows are marked with "*" in its first column, and
 * printing reads the cells back instead of querying the payables again. BtImprimirClick asks for
 * the output mode, turns the marked amounts into words, sends the receipts to the text engine as
 * one document and returns the window to its empty state. BtLimparClick is that common reset, also
 * used at construction, on a cancelled print and by Esc.
 */
#include "payables/liquidation/UFImpRecibo.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UCursorEspera.h"
#include "core/controles/UFuncoesForm.h"
#include "core/controles/UFuncoesGrade.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/USessao.h"
#include "core/util/UVlrExtenso.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include "registers/master/UFrmCadastro.h"
#include "reporting/textprint/UConfiguraImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UTelaImp.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <QCheckBox>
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
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Used to read the date fields and to write the grid's dates, so both sides must keep the same
// format.
const QString kIrFormatoData = QStringLiteral("dd/MM/yyyy");
const QString kIrInformacao = QStringLiteral("Informação! ");
// irRecusa compares the title with this constant to choose an alert box; another title gives an
// information box.
const QString kIrAtencao = QStringLiteral("Atenção! ");
// Width in characters of the amount-in-words line and of the two asterisk lines below it on the
// receipt.
const int kIrLarguraExtenso = 55;

// Treats a date mask with nothing typed as empty: "__/__/____" gives true, while "1_/__/____"
// gives false because of the digit.
bool irVazia(const QString& texto)
{
  for (QChar c : texto)
    if (c != QLatin1Char('/') && c != QLatin1Char('_') && !c.isSpace()) return false;
  return true;
}

// A field missing from the result and a null one both give an empty string, so callers need no
// null test but cannot tell the two apart.
QString irCampo(const TConsulta& q, const char* nome)
{
  TCampo* c = q.FindField(QString::fromLatin1(nome));
  return c && !c->IsNull() ? c->AsString().trimmed() : QString();
}

// Missing and null amounts count as zero, which lets BtOkClick add and subtract them directly.
double irValor(const TConsulta& q, const char* nome)
{
  TCampo* c = q.FindField(QString::fromLatin1(nome));
  return c && !c->IsNull() ? c->AsFloat() : 0.0;
}

// Missing and null dates come back as an invalid QDate, whose toString is empty, so the grid cell
// stays blank.
QDate irData(const TConsulta& q, const char* nome)
{
  TCampo* c = q.FindField(QString::fromLatin1(nome));
  return c && !c->IsNull() ? c->AsDateTime().date() : QDate();
}

// A refused filter: the box with its title, the field emptied and focused.
bool irRecusa(QLineEdit* campo, const QString& titulo, const QString& mensagem)
{
  TMessageUtil::PMostra(titulo == kIrAtencao ? TTipoMensagem::Alerta : TTipoMensagem::Informacao, titulo, mensagem);
  campo->clear();
  TMessageUtil::PFoco(campo);
  // The result is false in every case, so a check can show the refusal and return it in one
  // statement.
  return false;
}

QLineEdit* irEdit(QWidget* pai, const char* nome, int tamanho, bool maiusculas)
{
  auto* e = new QLineEdit(pai);
  e->setObjectName(QString::fromLatin1(nome));
  // A size of 0 leaves the field at Qt's own length limit, as the supplier name needs.
  if (tamanho > 0) e->setMaxLength(tamanho);
  if (maiusculas) pgMaiusculas(e);
  return e;
}

// The grid's amount ("1.234,56") as a number.
double irNumero(const QString& texto)
{
  // The thousands points must go before the comma becomes the decimal point: "1.234,56" turns into
  // "1234,56", then "1234.56". In the other order the decimal point would be removed too. Text
  // that is no number gives 0.
  QString t = texto.trimmed();
  t.remove(QLatin1Char('.'));
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  return t.toDouble();
}

} // namespace

TFImpRecibo::TFImpRecibo(QWidget* pai) : TFrmBasico(pai)
{
  setObjectName(QStringLiteral("FImpRecibo"));
  setWindowTitle(QStringLiteral("Impressão de Recibos"));
  m_motor = new TPrintFast(this);
  m_motor->setObjectName(QStringLiteral("PFImpRecibo"));
  m_motor->PrinterName = pfEpson9pinos;
  m_motor->QtLines = 60;
  m_motor->Windows.Font = QFont(QStringLiteral("Courier New"));
  montaTela();
  // Must follow montaTela, since it clears and focuses the controls created there. It also sets
  // the starting state of the filters and of the mark-all toggle.
  BtLimparClick();
}

TFImpRecibo::~TFImpRecibo() = default;

void TFImpRecibo::montaTela()
{
  auto* p = new QWidget(this);
  CodEmpresa1 = irEdit(p, "CodEmpresa1", 2, true);
  MostraEmpresa1 = new TComboLookup(p);
  MostraEmpresa1->setObjectName(QStringLiteral("MostraEmpresa1"));
  CodEmpresa2 = irEdit(p, "CodEmpresa2", 2, true);
  MostraEmpresa2 = new TComboLookup(p);
  MostraEmpresa2->setObjectName(QStringLiteral("MostraEmpresa2"));
  CodFornec = irEdit(p, "CodFornec", 6, true);
  MostraFornec = irEdit(p, "MostraFornec", 0, true);
  // Display only: PLigaFiltros leaves this field out, so it stays disabled when the filters are
  // unlocked. FValidaFornecedor fills it.
  MostraFornec->setEnabled(false);
  DataIni = pgEditData(p, "DataIni");
  DataFim = pgEditData(p, "DataFim");
  ChLiquidados = new QCheckBox(QStringLiteral("Incluir documentos não liquidados"), p);
  ChLiquidados->setObjectName(QStringLiteral("ChLiquidados"));

  auto* g = new QGridLayout(p);
  auto rot = [p](const QString& t) { return new QLabel(t, p); };
  g->addWidget(rot(QStringLiteral("Empresa")), 0, 0);
  g->addWidget(CodEmpresa1, 0, 1);
  g->addWidget(MostraEmpresa1, 0, 2);
  g->addWidget(rot(QStringLiteral("a")), 0, 3);
  g->addWidget(CodEmpresa2, 0, 4);
  g->addWidget(MostraEmpresa2, 0, 5);
  g->addWidget(rot(QStringLiteral("Fornecedor")), 1, 0);
  g->addWidget(CodFornec, 1, 1);
  g->addWidget(MostraFornec, 1, 2, 1, 4);
  g->addWidget(rot(QStringLiteral("Data Venc.")), 2, 0);
  g->addWidget(DataIni, 2, 1, 1, 2);
  g->addWidget(rot(QStringLiteral("a")), 2, 3);
  g->addWidget(DataFim, 2, 4, 1, 2);
  g->addWidget(ChLiquidados, 3, 1, 1, 5);

  GridRecibo = new QTableWidget(this);
  GridRecibo->setObjectName(QStringLiteral("GridRecibo"));
  GridRecibo->setColumnCount(cTotalColunas);
  GridRecibo->setHorizontalHeaderLabels(
      {QStringLiteral("Selec."), QStringLiteral("Empresa"), QStringLiteral("Tipo"), QStringLiteral("Documento"),
       QStringLiteral("Fornecedor"), QStringLiteral("Nome"), QStringLiteral("Data de Emissão"),
       QStringLiteral("Valor"), QStringLiteral("Liquidado"), QString(), QStringLiteral("Data de Vencimento")});
  pgPreparaGradeEscolha(GridRecibo);
  PAjustaColunasAosTitulos(GridRecibo);
  GridRecibo->setVisible(true);
  // The hidden columns are still filled by the search. PImprimeRecibo takes the observation and
  // the due date from them, so they must not be dropped as unused.
  for (int c = cLiquidado; c < cTotalColunas; ++c) GridRecibo->setColumnHidden(c, true);

  BtOk = pgBotao(this, QStringLiteral("&Ok"), "BtOk");
  BtOk->setToolTip(QStringLiteral("Pesquisar"));
  SBMarcarTudo = new QToolButton(this);
  SBMarcarTudo->setObjectName(QStringLiteral("SBMarcarTudo"));
  SBMarcarTudo->setText(QStringLiteral("*"));
  SBMarcarTudo->setToolTip(QStringLiteral("Marcar Todos"));
  BtImprimir = pgBotao(this, QStringLiteral("&Imprimir"), "BtImprimir");
  BtLimpar = pgBotao(this, QStringLiteral("&Limpar"), "BtLimpar");
  BtSair = pgBotao(this, QStringLiteral("&Sair"), "BtSair");
  auto* hb = new QHBoxLayout;
  hb->addWidget(SBMarcarTudo);
  hb->addStretch();
  for (QPushButton* b : {BtOk, BtImprimir, BtLimpar, BtSair}) hb->addWidget(b);

  auto* v = new QVBoxLayout(this);
  v->addWidget(p);
  v->addWidget(GridRecibo, 1);
  v->addLayout(hb);
  resize(700, 420);

  QWidget* ordem[] = {CodEmpresa1, MostraEmpresa1, CodEmpresa2, MostraEmpresa2, CodFornec,
                      DataIni,     DataFim,        ChLiquidados, BtOk,          GridRecibo};
  // Links neighbours in pairs: the 10 controls give 9 calls. The focusNextChild calls below follow
  // this order.
  for (size_t i = 1; i < std::size(ordem); ++i) setTabOrder(ordem[i - 1], ordem[i]);

  for (TComboLookup* lista : {MostraEmpresa1, MostraEmpresa2}) {
    // The two lists get the same branches, in code order.
    pgEncheLista(conexao(), lista, QStringLiteral("Select CODEMPRESA, NOMEEMPRESA From FILIAIS Order By CODEMPRESA"),
                 "CODEMPRESA", "NOMEEMPRESA");
  }
  pgLigaCodigoLista(this, CodEmpresa1, MostraEmpresa1, nullptr, [this] { focusNextChild(); });
  pgLigaCodigoLista(this, CodEmpresa2, MostraEmpresa2, nullptr, [this] { focusNextChild(); });

  connect(BtOk, &QPushButton::clicked, this, &TFImpRecibo::BtOkClick);
  connect(SBMarcarTudo, &QToolButton::clicked, this, &TFImpRecibo::SBMarcarTudoClick);
  connect(BtImprimir, &QPushButton::clicked, this, &TFImpRecibo::BtImprimirClick);
  connect(BtLimpar, &QPushButton::clicked, this, &TFImpRecibo::BtLimparClick);
  connect(BtSair, &QPushButton::clicked, this, &QWidget::close);
  // The lambda drops the row and column of the signal; PMarcaLinha works on the grid's current
  // row.
  connect(GridRecibo, &QTableWidget::cellDoubleClicked, this, [this] { PMarcaLinha(); });
}

void TFImpRecibo::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  // Spontaneous show events come from the window system, such as a restore after minimizing, and
  // must not move the window. The flag takes the function's result, so a false one lets the next
  // show try again.
  if (!m_posicionada && !evento->spontaneous()) m_posicionada = PPosicionaJanelaCadastro(this);
}

void TFImpRecibo::PLigaFiltros(bool ligados)
{
  // The casts give the list a single element type, which the braces need to deduce it from mixed
  // control classes.
  for (QWidget* w : {static_cast<QWidget*>(CodEmpresa1), static_cast<QWidget*>(MostraEmpresa1),
                     static_cast<QWidget*>(CodEmpresa2), static_cast<QWidget*>(MostraEmpresa2),
                     static_cast<QWidget*>(CodFornec), static_cast<QWidget*>(DataIni),
                     static_cast<QWidget*>(DataFim), static_cast<QWidget*>(ChLiquidados),
                     static_cast<QWidget*>(BtOk)})
    w->setEnabled(ligados);
  // Mark-all works the opposite way to the filters: it is enabled once a search has locked them,
  // and disabled again by the reset.
  SBMarcarTudo->setEnabled(!ligados);
}

void TFImpRecibo::BtLimparClick()
{
  GridRecibo->setRowCount(0);
  for (QLineEdit* e : {CodEmpresa1, CodEmpresa2, CodFornec, MostraFornec, DataIni, DataFim}) e->clear();
  MostraEmpresa1->setKeyValue(QVariant());
  MostraEmpresa2->setKeyValue(QVariant());
  ChLiquidados->setChecked(false);
  // The first click on mark-all after a reset marks the rows instead of unmarking them.
  m_marcarTodos = true;
  // The filters are enabled before the focus is set, because a disabled widget cannot take the
  // focus in Qt.
  PLigaFiltros(true);
  TMessageUtil::PFoco(CodEmpresa1);
}

// ---------------------------------------------------------------------------
// Filter checks

QString TFImpRecibo::FNomeEmpresa(const QString& codigo) const
{
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("Select NOMEEMPRESA From FILIAIS Where CODEMPRESA = :E"));
  q.ParamByName(QStringLiteral("E")).setAsString(codigo);
  q.Open();
  // A code without a branch record gives an empty name, and the receipt then shows the code alone
  // after its label.
  return q.IsEmpty() ? QString() : irCampo(q, "NOMEEMPRESA");
}

bool TFImpRecibo::FValidaEmpresa(QLineEdit* campo, bool primeira)
{
  const QString titulo = primeira ? kIrInformacao : kIrAtencao;
  // An empty branch is accepted; BtOkClick puts the first or the last branch in its place.
  if (campo->text().trimmed().isEmpty()) return true;
  const QString codigo = FZeroEsquerda(campo->text().trimmed(), 2);
  // The adjusted code goes back into the field, so the lookup, the range test and the later search
  // use the same text.
  campo->setText(codigo);
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("Select CODEMPRESA From FILIAIS Where CODEMPRESA = :E"));
  q.ParamByName(QStringLiteral("E")).setAsString(codigo);
  q.Open();
  if (q.IsEmpty()) return irRecusa(campo, titulo, QStringLiteral("Empresa não Cadastrada !"));
  const QString e1 = CodEmpresa1->text().trimmed(), e2 = CodEmpresa2->text().trimmed();
  // The codes are compared as text, which orders them correctly when both have two digits: first
  // "10" with second "02" is refused, equal codes pass. The test waits until both fields are
  // filled, and it is the field being checked that gets emptied.
  if (!e1.isEmpty() && !e2.isEmpty() && e2 < e1)
    return irRecusa(campo, titulo, QStringLiteral("A 2ª empresa ou filial não pode ser inferior a primeira !"));
  return true;
}

bool TFImpRecibo::FValidaEmpresa1() { return FValidaEmpresa(CodEmpresa1, true); }
bool TFImpRecibo::FValidaEmpresa2() { return FValidaEmpresa(CodEmpresa2, false); }

bool TFImpRecibo::FValidaFornecedor(bool comEnter)
{
  if (CodFornec->text().trimmed().isEmpty()) {
    MostraFornec->clear();
    // The supplier search opens when the field is left empty with Enter. It may fill the code,
    // hence the second emptiness test below: still empty means no supplier filter, and a chosen
    // code goes on through the normal check.
    if (comEnter) pgPesquisaFornecedor(CodFornec, MostraFornec);
    if (CodFornec->text().trimmed().isEmpty()) return true;
  }
  const QString codigo = FZeroEsquerda(CodFornec->text().trimmed(), 6);
  CodFornec->setText(codigo);
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("Select NOME From FORNECE Where CODFORNEC = :F"));
  q.ParamByName(QStringLiteral("F")).setAsString(codigo);
  q.Open();
  if (q.IsEmpty()) {
    // The name is cleared along with the code, so the name of an earlier supplier does not stay
    // beside an emptied field.
    MostraFornec->clear();
    return irRecusa(CodFornec, kIrInformacao, QStringLiteral("Fornecedor não Cadastrado !"));
  }
  MostraFornec->setText(irCampo(q, "NOME"));
  return true;
}

bool TFImpRecibo::FValidaData(QLineEdit* campo, bool inicial)
{
  // An empty date opens the period on its side: every due date is covered.
  if (irVazia(campo->text())) {
    // The bound is written into the field itself because BtOkClick parses the field's text for the
    // query; an empty field would give it an invalid date.
    campo->setText(inicial ? QStringLiteral("01/01/1901") : QStringLiteral("01/01/2999"));
    return true;
  }
  // The typed text is completed before it is parsed, and the field keeps the completed form.
  campo->setText(pgCompletaData(campo->text()));
  const QDate data = QDate::fromString(campo->text().trimmed(), kIrFormatoData);
  if (!data.isValid()) return irRecusa(campo, kIrAtencao, QStringLiteral("Data Inválida !"));
  QLineEdit* outro = inicial ? DataFim : DataIni;
  // The other date may still be empty or unreadable here. That is no reason to refuse this one, as
  // the other field has its own check, so the order of the two is not tested yet.
  if (irVazia(outro->text())) return true;
  const QDate outra = QDate::fromString(pgCompletaData(outro->text()).trimmed(), kIrFormatoData);
  if (!outra.isValid()) return true;
  // Equal dates pass, giving a period of one day. An initial 10/05/2024 against a final 09/05/2024
  // is refused, and the field being checked is the one emptied.
  if (inicial && data > outra)
    return irRecusa(campo, kIrAtencao, QStringLiteral("A Data Inicial não pode ser maior que a final !"));
  if (!inicial && data < outra)
    return irRecusa(campo, kIrAtencao, QStringLiteral("Data Final não pode ser menor que a inicial !"));
  return true;
}

bool TFImpRecibo::FValidaDataIni() { return FValidaData(DataIni, true); }
bool TFImpRecibo::FValidaDataFim() { return FValidaData(DataFim, false); }

// ---------------------------------------------------------------------------
// The search

void TFImpRecibo::BtOkClick()
{
  // A finished search leaves the button disabled, so a direct call of the slot cannot search again
  // until the window is reset.
  if (!BtOk->isEnabled()) return;
  // The chain stops at the first refusal, so the user sees one box at a time. The date checks also
  // fill in empty dates, which the query below depends on.
  if (!FValidaEmpresa1() || !FValidaEmpresa2() || !FValidaFornecedor() || !FValidaDataIni() || !FValidaDataFim())
    return;
  TCursorEspera espera;
  QString e1 = CodEmpresa1->text().trimmed(), e2 = CodEmpresa2->text().trimmed();
  if (e1.isEmpty() || e2.isEmpty()) {
    // No branch typed: from the first branch to the last.
    TConsulta f(conexao());
    f.setSQL(QStringLiteral("Select CODEMPRESA From FILIAIS Order By CODEMPRESA"));
    f.Open();
    QString primeira, ultima;
    for (; !f.Eof(); f.Next()) {
      if (primeira.isEmpty()) primeira = irCampo(f, "CODEMPRESA");
      ultima = irCampo(f, "CODEMPRESA");
    }
    // Each side is completed separately: with "05" typed first, the second left empty and "12" as
    // the last branch, the search runs from "05" to "12". The fields on screen stay as typed.
    if (e1.isEmpty()) e1 = primeira;
    if (e2.isEmpty()) e2 = ultima;
  }
  const QString fornecedor = CodFornec->text().trimmed();
  // The left join keeps documents whose supplier has no record; their name column is then empty.
  QString sql = QStringLiteral("Select DocuPag.*, FORNECE.NOME From DocuPag Left Join FORNECE On FORNECE.CODFORNEC = "
                               "DOCUPAG.CODFORNEC Where DOCUPAG.CODEMPRESA Between :E1 And :E2 "
                               "And DOCUPAG.DT_VENCIMENTO Between :D1 And :D2");
  // This condition must match the one that binds :F further down, or the statement and its
  // parameters would disagree.
  if (!fornecedor.isEmpty()) sql += QStringLiteral(" And DOCUPAG.CODFORNEC = :F");
  // Situation '2' is the one the grid shows as liquidated. Ticking the box drops this condition,
  // so documents of any situation are listed.
  if (!ChLiquidados->isChecked()) sql += QStringLiteral(" And DOCUPAG.SITUACAO = '2'");
  // This order is also the printing order, since the marked rows are collected from top to bottom.
  sql += QStringLiteral(" Order By DOCUPAG.CODEMPRESA, DOCUPAG.DT_VENCIMENTO, DOCUPAG.TIPODOCTO, DOCUPAG.CODDOCTO, "
                        "DOCUPAG.CODFORNEC");
  TConsulta q(conexao());
  q.setSQL(sql);
  q.ParamByName(QStringLiteral("E1")).setAsString(e1);
  q.ParamByName(QStringLiteral("E2")).setAsString(e2);
  // Both bounds are bound at 00:00, so the last day is included for due dates stored without a
  // time of day.
  q.ParamByName(QStringLiteral("D1"))
      .setAsDateTime(QDateTime(QDate::fromString(DataIni->text().trimmed(), kIrFormatoData), QTime(0, 0)));
  q.ParamByName(QStringLiteral("D2"))
      .setAsDateTime(QDateTime(QDate::fromString(DataFim->text().trimmed(), kIrFormatoData), QTime(0, 0)));
  if (!fornecedor.isEmpty()) q.ParamByName(QStringLiteral("F")).setAsString(fornecedor);
  q.Open();

  bool imprimeObs = false;
  {
    TConsulta p(conexao());
    p.setSQL(QStringLiteral("Select IMPRIMIROBSRECIBO From PARAPAG"));
    p.Open();
    // Without a parameter row, or with a value other than "S" in either letter case, observations
    // are off and the column stays empty.
    imprimeObs = !p.IsEmpty() && irCampo(p, "IMPRIMIROBSRECIBO").toUpper() == QLatin1String("S");
  }
  TConsulta mov(conexao());
  // Written once and reopened with new parameters for each liquidated row. A null ESTORNADO counts
  // as not reversed, and the order by NUMORD makes the first row the lowest-numbered movement.
  mov.setSQL(QStringLiteral("Select OBSERVACAO From MOVIPAG Where CODFORNEC = :F And CODEMPRESA = :E And "
                            "TIPODOCTO = :T And CODDOCTO = :D And TIPOMOV = '4' And COALESCE(ESTORNADO, 'N') <> 'S' "
                            "Order By NUMORD"));

  const QLocale br(QLocale::Portuguese, QLocale::Brazil);
  GridRecibo->setRowCount(0);
  for (; !q.Eof(); q.Next()) {
    const QString situacao = irCampo(q, "SITUACAO");
    QString observacao;
    if (imprimeObs) {
      // The document's own HISTORICO is the starting text. For a liquidated document the
      // movement's OBSERVACAO replaces it, even when blank; without a matching movement HISTORICO
      // stays.
      observacao = irCampo(q, "HISTORICO");
      if (situacao == QLatin1String("2")) {
        mov.ParamByName(QStringLiteral("F")).setAsString(irCampo(q, "CODFORNEC"));
        mov.ParamByName(QStringLiteral("E")).setAsString(irCampo(q, "CODEMPRESA"));
        mov.ParamByName(QStringLiteral("T")).setAsString(irCampo(q, "TIPODOCTO"));
        mov.ParamByName(QStringLiteral("D")).setAsString(irCampo(q, "CODDOCTO"));
        mov.Open();
        if (!mov.IsEmpty()) observacao = irCampo(mov, "OBSERVACAO");
        // Closed on each pass so that the next row's Open runs with its own parameters.
        mov.Close();
      }
    }
    // The receipt amount is document value plus interest and fine, less discount: 1000 + 50 - 30
    // gives 1020, shown as "1.020,00". Printing reads this text back, so its format must stay one
    // that irNumero understands.
    const double valor = irValor(q, "VALORDOCTO") + irValor(q, "JUROSMULTA") - irValor(q, "VALORDESC");
    // The position in this list is the grid column, so it must keep the same order as the column
    // constants and the headings set in montaTela.
    const QStringList colunas = {QString(),
                                 irCampo(q, "CODEMPRESA"),
                                 irCampo(q, "TIPODOCTO"),
                                 irCampo(q, "CODDOCTO"),
                                 irCampo(q, "CODFORNEC"),
                                 irCampo(q, "NOME"),
                                 irData(q, "DT_EMISSAO").toString(kIrFormatoData),
                                 br.toString(valor, 'f', 2),
                                 situacao == QLatin1String("2") ? QStringLiteral("Sim") : QStringLiteral("Não"),
                                 observacao,
                                 irData(q, "DT_VENCIMENTO").toString(kIrFormatoData)};
    const int l = GridRecibo->rowCount();
    GridRecibo->insertRow(l);
    for (int c = 0; c < colunas.size(); ++c) {
      auto* item = new QTableWidgetItem(colunas.at(c));
      if (c == cSelec) item->setTextAlignment(Qt::AlignCenter);
      if (c == cValor) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      GridRecibo->setItem(l, c, item);
    }
  }
  // The filters are locked even when nothing was found, so what they show keeps matching the rows
  // listed. A reset unlocks them.
  PLigaFiltros(false);
  if (GridRecibo->rowCount() > 0) GridRecibo->selectRow(0);
  TMessageUtil::PFoco(GridRecibo);
}

// ---------------------------------------------------------------------------
// Marking

void TFImpRecibo::PMarcaLinha()
{
  const int l = GridRecibo->currentRow();
  // Without a current row currentRow is -1; that case and a row without a branch code are ignored.
  if (l < 0 || !GridRecibo->item(l, cEmpresa) || GridRecibo->item(l, cEmpresa)->text().isEmpty()) return;
  QTableWidgetItem* sel = GridRecibo->item(l, cSelec);
  // Toggles this row and leaves the others alone, so several receipts can be marked for one run.
  sel->setText(sel->text() == QLatin1String("*") ? QString() : QStringLiteral("*"));
}

void TFImpRecibo::SBMarcarTudoClick()
{
  if (!SBMarcarTudo->isEnabled()) return;
  for (int l = 0; l < GridRecibo->rowCount(); ++l)
    if (QTableWidgetItem* sel = GridRecibo->item(l, cSelec))
      sel->setText(m_marcarTodos ? QStringLiteral("*") : QString());
  // The toggle follows the clicks on this button, not the marks in the grid: after marking all,
  // the next click unmarks all, even if rows were changed by hand in between.
  m_marcarTodos = !m_marcarTodos;
}

// ---------------------------------------------------------------------------
// Printing

QString TFImpRecibo::FTextoData(const QDate& data)
{
  // The month number less 1 is the index, so the date must be valid.
  static const char* const meses[] = {"janeiro", "fevereiro", "marco",    "abril",   "maio",     "junho",
                                      "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
  const QString inicio = QStringLiteral(" %1  %2 de ")
                             .arg(data.day(), 2, 10, QLatin1Char('0'))
                             .arg(QString::fromLatin1(meses[data.month() - 1]));
  // The day and month part is padded to 15 characters before the year. For 5 May 2024 it has 13
  // characters and gets two more spaces; with "setembro" it has 17 and is left uncut.
  return inicio.leftJustified(15, QLatin1Char(' ')) + QString::number(data.year()).rightJustified(4, QLatin1Char('0'));
}

void TFImpRecibo::BtImprimirClick()
{
  TTelaImp* tela = TTelaImp::instancia();
  // The key is set before the shared dialog opens. Its answer is read from the global
  // OpcaoImpressao: "C" resets the window without printing, and "V" turns the preview on further
  // down.
  tela->setChave(QString::fromLatin1(kChaveAcesso));
  tela->ShowModal();
  if (OpcaoImpressao == u"C") {
    BtLimparClick();
    return;
  }

  // Rows are collected from top to bottom, and the amounts in words are built in the same order,
  // so index i means the same receipt in both lists.
  QList<int> marcadas;
  for (int l = 0; l < GridRecibo->rowCount(); ++l)
    if (GridRecibo->item(l, cSelec) && GridRecibo->item(l, cSelec)->text() == QLatin1String("*")) marcadas << l;

  // Every amount in words before anything is printed: a value the words
  // cannot be written for stops the run with nothing printed, the marks kept.
  QStringList extensos;
  {
    TVlrExtenso extenso;
    extenso.SetMoedaNoSingular(QStringLiteral("Real"));
    extenso.SetMoedaNoPlural(QStringLiteral("Reais"));
    extenso.SetTipoDoTexto(TTipoTexto::ttMaiuscula);
    try {
      for (int l : marcadas) {
        extenso.SetValor(irNumero(GridRecibo->item(l, cValor)->text()));
        extensos << extenso.Extenso();
      }
    } catch (const EErro& e) {
      // The window is not reset here, so the user can unmark the row concerned and print again.
      TMessageUtil::FAlerta(e.mensagem());
      return;
    }
  }

  // No row marked: no receipt, and the window goes back to its filters.
  if (!marcadas.isEmpty()) {
    m_motor->SetPreview(OpcaoImpressao == u"V");
    bool comObservacao = false;
    {
      // The setting is read again at print time and decides whether the "Obs" line appears, while
      // its text was stored by the search. If the setting was turned on in between, the line
      // prints without text.
      TConsulta p(conexao());
      p.setSQL(QStringLiteral("Select IMPRIMIROBSRECIBO From PARAPAG"));
      p.Open();
      comObservacao = !p.IsEmpty() && irCampo(p, "IMPRIMIROBSRECIBO").toUpper() == QLatin1String("S");
    }
    TCursorEspera espera;
    // When this returns false, nothing is printed and the rows and marks stay as they are.
    if (!FConfiguraImpressao(m_motor, QString::fromLatin1(kChaveAcesso))) return;
    // Set after the configuration step, which is given the engine, so that nothing it puts there
    // replaces these two values for the receipts.
    m_motor->PageHeader = false;
    m_motor->PageWidth = 50;
    for (int i = 0; i < marcadas.size(); ++i) PImprimeRecibo(marcadas.at(i), extensos.at(i), comObservacao);
    // Closes the document once, after the last receipt; the receipts share one print job.
    m_motor->EndDoc();
  }
  BtLimparClick();
}

void TFImpRecibo::PImprimeRecibo(int linha, const QString& extenso, bool comObservacao)
{
  TPrintFast* m = m_motor;
  // A missing cell reads as empty text, so the receipt can be built without testing each item.
  auto celula = [this, linha](int c) { return GridRecibo->item(linha, c) ? GridRecibo->item(linha, c)->text() : QString(); };
  auto vazia = [m] { m->PrintText({}, QString(), 0, true); };
  const QString empresa = celula(cEmpresa), valor = celula(cValor);
  QString fornecedorNome, cgcCpf;
  {
    // The supplier is read again because the grid does not hold the CGCCPF printed under the
    // signature line.
    TConsulta f(conexao());
    f.setSQL(QStringLiteral("Select NOME, CGCCPF From FORNECE Where CODFORNEC = :F"));
    f.ParamByName(QStringLiteral("F")).setAsString(celula(cFornecedor));
    f.Open();
    fornecedorNome = irCampo(f, "NOME");
    cgcCpf = irCampo(f, "CGCCPF");
  }
  QString valorSemMilhar = valor;
  // The amount line near the top prints without thousands points, "1234,56", while the "Valor"
  // line below keeps the grid's "1.234,56".
  valorSemMilhar.remove(QLatin1Char('.'));
  QString linhaExtenso = extenso;
  // Asterisks fill the rest of the line so that nothing can be written in after the words: a text
  // of 20 characters gets 35 of them. A text of 55 or more is left uncut.
  if (linhaExtenso.size() < kIrLarguraExtenso) linhaExtenso = linhaExtenso.leftJustified(kIrLarguraExtenso, u'*');
  const QString asteriscos(kIrLarguraExtenso, QLatin1Char('*'));
  // The receipt carries the session's movement date, not the computer's clock. The global
  // DataMovAtual, read as dd/MM/yyyy, is the fallback when the session has no valid date.
  const QDate hoje = TSessao::get()->getDataMovimento().isValid()
                         ? TSessao::get()->getDataMovimento()
                         : QDate::fromString(DataMovAtual.trimmed(), kIrFormatoData);

  m->PrintText({}, QStringLiteral("RECIBO DE PAGAMENTO"), 18, true);
  vazia();
  vazia();
  m->PrintText({}, QStringLiteral("Declaramos ter recebido de: ") + empresa + QStringLiteral(" -- ") +
                       FNomeEmpresa(empresa), 0, true);
  m->PrintText({}, QStringLiteral("a importância de R$ ") + valorSemMilhar, 0, true);
  m->PrintText({}, linhaExtenso, 0, true);
  m->PrintText({}, asteriscos, 0, true);
  m->PrintText({}, asteriscos, 0, true);
  vazia();
  if (comObservacao) m->PrintText({}, QStringLiteral("Obs: ") + celula(cObservacao), 0, true);
  vazia();
  vazia();
  m->PrintText({}, QStringLiteral("Referente a:"), 0, true);
  // Bold is switched by control codes sent on lines with empty text. It covers the four document
  // lines and must be turned off after them, or the text that follows would be bold too.
  m->PrintText(TPrintFast::ControlCodes()[BoldOn], QString(), 0, true);
  m->PrintText({}, QStringLiteral("Documento: ") + celula(cDocumento), 0, true);
  m->PrintText({}, QStringLiteral("Data de Emissão: ") + celula(cEmissao), 0, true);
  m->PrintText({}, QStringLiteral("Data de Vencimento: ") + celula(cVencimento), 0, true);
  m->PrintText({}, QStringLiteral("Valor: ") + valor, 0, true);
  m->PrintText(TPrintFast::ControlCodes()[BoldOff], QString(), 0, true);
  m->PrintText({}, QStringLiteral("Por ser verdade:"), 0, true);
  m->PrintText({}, FTextoData(hoje), 0, true);
  vazia();
  vazia();
  m->PrintText({}, QString(53, QLatin1Char('-')), 2, true);
  m->PrintText({}, fornecedorNome, 15, true);
  m->PrintText({}, QStringLiteral("CPF/CNPJ: ") + cgcCpf, 10, true);
  for (int i = 0; i < 12; ++i) vazia();
  // Each receipt on a page of its own.
  m->NewPage();
}

// ---------------------------------------------------------------------------
// Keys

bool TFImpRecibo::eventFilter(QObject* alvo, QEvent* evento)
{
  // Esc on a dropped-down branch list closes it and empties its code.
  if ((evento->type() == QEvent::ShortcutOverride || evento->type() == QEvent::KeyPress) &&
      static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape) {
    // Both lists are tested whichever control the event is for. Accepting the event at the
    // ShortcutOverride stage tells Qt not to treat this Esc as a shortcut.
    for (auto [lista, codigo] : {std::pair{MostraEmpresa1, CodEmpresa1}, std::pair{MostraEmpresa2, CodEmpresa2}}) {
      if (!FListaAberta(lista)) continue;
      lista->hidePopup();
      codigo->clear();
      TMessageUtil::PFoco(codigo);
      evento->accept();
      return true;
    }
  }
  if (alvo == GridRecibo && evento->type() == QEvent::KeyPress) {
    const int l = GridRecibo->currentRow();
    // A key on the grid gives an empty amount its zero.
    if (l >= 0 && GridRecibo->item(l, cValor) && GridRecibo->item(l, cValor)->text().isEmpty())
      GridRecibo->item(l, cValor)->setText(QStringLiteral("0,00"));
    if (static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Space) {
      PMarcaLinha();
      // Reported as handled, so the table does not also apply its own action for Space to the row.
      return true;
    }
  }
  return TFrmBasico::eventFilter(alvo, evento);
}

bool TFImpRecibo::FTeclaEsc()
{
  // Esc works in two steps when a first branch is typed: it resets the window, and the next Esc
  // closes it. The other filters are not looked at, so with this field empty the first Esc closes
  // the window.
  if (!CodEmpresa1->text().trimmed().isEmpty()) {
    BtLimparClick();
    return true;
  }
  close();
  return true;
}

bool TFImpRecibo::FTeclaEnter()
{
  // The control being left is noted first, because the checks below can move the focus.
  QWidget* deixado = focusWidget();
  if (pgClicaBotao(deixado)) return true;
  // Enter on the grid is consumed without effect; rows are marked with Space or a double click.
  if (deixado == GridRecibo) return true;
  bool passou = true;
  if (deixado == CodEmpresa1) passou = FValidaEmpresa1();
  else if (deixado == CodEmpresa2) passou = FValidaEmpresa2();
  else if (deixado == CodFornec) passou = FValidaFornecedor(true);
  else if (deixado == DataIni) passou = FValidaDataIni();
  else if (deixado == DataFim) passou = FValidaDataFim();
  // After a refusal the key counts as handled. irRecusa has already chosen where the focus goes,
  // and passing Enter on to the base class could move it.
  if (!passou) return true;
  return TFrmBasico::FTeclaEnter();
}

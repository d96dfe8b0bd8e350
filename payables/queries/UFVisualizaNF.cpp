/*
 * Shows one incoming invoice, read-only, with its items. FLocalizaNF must run before the window is
 * shown: it looks for the invoice in two header tables, keeps the header values in fields and
 * remembers which table matched. The first show then calls PMostraDados, which fills the header
 * controls and uses that choice to pick the matching item and product tables. FNumeroNF works
 * apart from the window's state: it goes from a payable document to the number of its invoice
 * through the order number.
 */
#include "payables/queries/UFVisualizaNF.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBanco.h"
#include "core/controles/UFuncoesGrade.h"
#include "core/funcoes/UNumeros.h"
#include "core/mensagens/UMessageUtil.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include <QAbstractItemView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {

// A missing column, an empty result and a null all give an empty string. This lets the callers
// read SELECT * rows from tables whose columns may differ.
QString caNfTexto(const TConsulta& q, const char* nome)
{
  TCampo* c = q.FindField(QString::fromLatin1(nome));
  return c && !q.IsEmpty() && !c->IsNull() ? c->AsString().trimmed() : QString();
}

// Gives a date as dd/MM/yyyy whatever the column's type: 5 March 2024 becomes "05/03/2024". Text
// that does not convert to a date is returned trimmed, as it stands.
QString caNfData(const TConsulta& q, const char* nome)
{
  TCampo* c = q.FindField(QString::fromLatin1(nome));
  if (!c || q.IsEmpty() || c->IsNull()) return QString();
  const QVariant v = c->Value();
  // canConvert looks only at the types, and text passes it too; isValid then tells whether this
  // value really is a date.
  if (v.canConvert<QDateTime>() && v.toDateTime().isValid())
    return v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
  return v.toString().trimmed();
}

// Zero also stands for a missing column, an empty result or a null, so the caller cannot tell
// these from a stored zero.
double caNfValor(const TConsulta& q, const char* nome)
{
  TCampo* c = q.FindField(QString::fromLatin1(nome));
  return c && !q.IsEmpty() && !c->IsNull() ? c->AsFloat() : 0.0;
}

// Display only: besides refusing edits, the field takes no focus, so Tab and the mouse pass it by.
QLineEdit* caNfCampo(QWidget* pai, const char* nome)
{
  auto* e = new QLineEdit(pai);
  e->setObjectName(QString::fromLatin1(nome));
  e->setReadOnly(true);
  e->setFocusPolicy(Qt::NoFocus);
  return e;
}

} // namespace

TFVisualizaNF::TFVisualizaNF(QWidget* pai) : TFrmBasico(pai)
{
  setObjectName(QStringLiteral("FVisualizaNF"));
  setWindowTitle(QStringLiteral("Visualização da Nota Fiscal"));

  dtEmissao = caNfCampo(this, "dtEmissao");
  dtEntrada = caNfCampo(this, "dtEntrada");
  MostraTipoOperacao = caNfCampo(this, "MostraTipoOperacao");
  MostraCondPagto = caNfCampo(this, "MostraCondPagto");
  ValNF = caNfCampo(this, "ValNF");
  ValNF->setAlignment(Qt::AlignRight);
  sgItems = new QTableWidget(this);
  sgItems->setObjectName(QStringLiteral("sgItems"));
  sgItems->setColumnCount(3);
  sgItems->setHorizontalHeaderLabels(
    {QStringLiteral("Produto (Código/Descrição)"), QStringLiteral("Quant."), QStringLiteral("Preço")});
  const int larguras[] = {309, 55, 71};
  for (int c = 0; c < 3; ++c) PLarguraColuna(sgItems, c, larguras[c]);
  sgItems->verticalHeader()->setVisible(false);
  sgItems->setEditTriggers(QAbstractItemView::NoEditTriggers);
  sgItems->setSelectionBehavior(QAbstractItemView::SelectRows);
  sgItems->setSelectionMode(QAbstractItemView::SingleSelection);
  // One blank row for an invoice without items; PMostraDados removes it only when it has items to
  // list.
  sgItems->setRowCount(1);
  BtSair = pgBotao(this, QStringLiteral("&Sair"), "BtSair");

  auto* g = new QGridLayout;
  auto rot = [this](const QString& t) { return new QLabel(t, this); };
  g->addWidget(rot(QStringLiteral("Data de Emissão")), 0, 0);
  g->addWidget(dtEmissao, 0, 1);
  g->addWidget(rot(QStringLiteral("Data de Entrada")), 0, 2);
  g->addWidget(dtEntrada, 0, 3);
  g->addWidget(rot(QStringLiteral("Tipo de Operação")), 1, 0);
  g->addWidget(MostraTipoOperacao, 1, 1, 1, 3);
  g->addWidget(rot(QStringLiteral("Condição de Pagto")), 2, 0);
  g->addWidget(MostraCondPagto, 2, 1, 1, 3);
  g->addWidget(rot(QStringLiteral("Valor da NF")), 3, 0);
  g->addWidget(ValNF, 3, 1);
  auto* hb = new QHBoxLayout;
  hb->addStretch();
  hb->addWidget(BtSair);
  auto* v = new QVBoxLayout(this);
  v->addLayout(g);
  v->addWidget(sgItems, 1);
  v->addLayout(hb);
  pgTamanhoInicial(this, 474, 343);
  connect(BtSair, &QPushButton::clicked, this, &QWidget::close);
}

TConexaoBanco* TFVisualizaNF::banco() const { return TConexoesPrograma::get()->DbOrvalis(); }

// Returns false after warning the user and closing the window, so the caller must test the result
// before showing it. Branch and supplier are stored even then; the other fields change only on a
// match.
bool TFVisualizaNF::FLocalizaNF(const QString& codEmpresa, const QString& codFornec, const QString& numeroNF)
{
  m_codEmpresa = codEmpresa.trimmed();
  m_codFornec = codFornec.trimmed();
  bool achou = false;
  // The order decides: an invoice present in both tables is taken from NFENTRC, because the loop
  // stops at the first match.
  for (const char* tabela : {"NFENTRC", "NFENTRCMAT"}) {
    const QString nome = QString::fromLatin1(tabela);
    // A database may lack one of the tables; it is skipped, since selecting from it would fail.
    if (!FExisteTabela(banco(), nome)) continue;
    TConsulta q(banco());
    // A table name cannot be a bound parameter, so it is joined in from the fixed list above; the
    // three key values are bound.
    q.setSQL(QStringLiteral("SELECT * FROM ") + nome +
             QStringLiteral(" WHERE CODEMPRESA = :pCODEMPRESA AND CODFORNEC = :pCODFORNEC AND NUMERONF = :pNUMERONF"));
    q.ParamByName(QStringLiteral("pCODEMPRESA")).setAsString(m_codEmpresa);
    q.ParamByName(QStringLiteral("pCODFORNEC")).setAsString(m_codFornec);
    q.ParamByName(QStringLiteral("pNUMERONF")).setAsString(numeroNF.trimmed());
    q.Open();
    if (q.IsEmpty()) continue;
    achou = true;
    // Decides later which item table, product table and code column PMostraDados reads.
    m_materiais = nome == QLatin1String("NFENTRCMAT");
    // The number as stored, not as typed, is what the item query uses.
    m_numeroNF = caNfTexto(q, "NUMERONF");
    m_dtEmissao = caNfData(q, "DT_EMISSAO");
    m_dtEntrada = caNfData(q, "DT_ENTRADA");
    m_codOper = caNfTexto(q, "CODOPER");
    m_codPrazo = caNfTexto(q, "CODPRAZO");
    m_totalNF = caNfValor(q, "TOTALNF");
    break;
  }
  if (!achou) {
    TMessageUtil::PMostra(TTipoMensagem::Alerta, QStringLiteral("Alerta"), QStringLiteral("Nota Fiscal não cadastrada."));
    close();
    return false;
  }
  return true;
}

// A blank code means terms entered by hand. A code "030" gives "030 - " and its description when
// CONDPAG has it, otherwise "PRAZO 030 NÃO LOCALIZADO."
QString TFVisualizaNF::FDescCondPagto(const QString& codPrazo) const
{
  const QString codigo = codPrazo.trimmed();
  if (codigo.isEmpty()) return QStringLiteral("INFORMADO MANUALMENTE.");
  TConsulta q(banco());
  q.setSQL(QStringLiteral("SELECT DESCRICAO FROM CONDPAG WHERE CODPRAZO = :PCodPrazo"));
  q.ParamByName(QStringLiteral("PCodPrazo")).setAsString(codigo);
  q.Open();
  if (q.IsEmpty()) return QStringLiteral("PRAZO ") + codigo + QStringLiteral(" NÃO LOCALIZADO.");
  return codigo + QStringLiteral(" - ") + caNfTexto(q, "DESCRICAO");
}

void TFVisualizaNF::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  // The data is loaded once, on the first show made by the program; showing the window again does
  // not read the database.
  if (m_mostrado || evento->spontaneous()) return;
  m_mostrado = true;
  PMostraDados();
}

void TFVisualizaNF::PMostraDados()
{
  dtEmissao->setText(m_dtEmissao);
  dtEntrada->setText(m_dtEntrada);
  {
    // The block closes this query's scope before the item query of the same name below.
    TConsulta q(banco());
    q.setSQL(QStringLiteral("SELECT DESCRICAO FROM CDOPERC WHERE CODOPER = :PCodOper"));
    q.ParamByName(QStringLiteral("PCodOper")).setAsString(m_codOper);
    q.Open();
    MostraTipoOperacao->setText(q.IsEmpty() ? QStringLiteral("OPERAÇÃO ") + m_codOper + QStringLiteral(" NÃO LOCALIZADA.")
                                            : m_codOper + QStringLiteral(" - ") + caNfTexto(q, "DESCRICAO"));
  }
  MostraCondPagto->setText(FDescCondPagto(m_codPrazo));
  ValNF->setText(FFormataValor(QStringLiteral("#,##0.00"), m_totalNF).trimmed());

  // These three go together: materials and products have their own item table, register and code
  // column, and mixing them would look up codes in the wrong register.
  const QString itens = m_materiais ? QStringLiteral("NFENTRIMAT") : QStringLiteral("NFENTRI");
  const QString cadastro = m_materiais ? QStringLiteral("MATERIAIS") : QStringLiteral("PRODUTO");
  const QString chave = m_materiais ? QStringLiteral("CODMAT") : QStringLiteral("CODPROD");
  // Set before the early returns below, so that an invoice without items leaves the focus on the
  // exit button; with items it moves to the grid at the end.
  BtSair->setFocus();
  if (!FExisteTabela(banco(), itens)) return;
  TConsulta q(banco());
  q.setSQL(QStringLiteral("SELECT * FROM ") + itens +
           QStringLiteral(" WHERE CODEMPRESA = :PCodEmpresa AND CODFORNEC = :PCodFornec AND NUMERONF = :PNumeroNF"));
  q.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(m_codEmpresa);
  q.ParamByName(QStringLiteral("PCodFornec")).setAsString(m_codFornec);
  q.ParamByName(QStringLiteral("PNumeroNF")).setAsString(m_numeroNF);
  q.Open();
  if (q.IsEmpty()) return;
  // Without the register the items are still listed, only with an empty description.
  const bool temCadastro = FExisteTabela(banco(), cadastro);
  // One query serves all the items: its SQL is set once and only the code changes on each pass.
  TConsulta p(banco());
  if (temCadastro)
    p.setSQL(QStringLiteral("SELECT * FROM ") + cadastro + QStringLiteral(" WHERE ") + chave +
             QStringLiteral(" = :PCodigo"));
  // Drops the blank row from the constructor, now that at least one item is known to exist.
  sgItems->setRowCount(0);
  for (; !q.Eof(); q.Next()) {
    const QString codigo = caNfTexto(q, m_materiais ? "CODMAT" : "CODPROD");
    QString descricao;
    if (temCadastro) {
      p.ParamByName(QStringLiteral("PCodigo")).setAsString(codigo);
      p.Open();
      // A code not found in the register gives an empty text, so the cell reads "123 - ".
      descricao = caNfTexto(p, "DESCRICAO");
    }
    const int l = sgItems->rowCount();
    sgItems->insertRow(l);
    sgItems->setItem(l, 0, new QTableWidgetItem(codigo + QStringLiteral(" - ") + descricao));
    // Halves go to the even whole number.
    const double quantidade = std::nearbyint(caNfValor(q, "QUANTIDADE"));
    // The mask has no decimals, so the rounding is done beforehand: 2.5 shows as 2, 3.5 as 4 and
    // 2.6 as 3.
    auto* qt = new QTableWidgetItem(FFormataValor(QStringLiteral("###########"), quantidade).trimmed());
    qt->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sgItems->setItem(l, 1, qt);
    auto* pr = new QTableWidgetItem(FFormataValor(QStringLiteral("########.00"), caNfValor(q, "PRECONF")).trimmed());
    pr->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sgItems->setItem(l, 2, pr);
  }
  sgItems->setFocus();
  // Row 0 exists here, as an empty item query has already returned.
  sgItems->setCurrentCell(0, 0);
}

// Two steps: DOCUPAG gives the order number of the payable, and an invoice header with that order
// number in the same branch gives the result. An empty string means that one of the steps found
// nothing.
QString TFVisualizaNF::FNumeroNF(TConexaoBanco* conexao, const QString& codEmpresa, const QString& tipoDocto,
                                 const QString& codDocto, const QString& codFornec)
{
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("SELECT NUMORD FROM DOCUPAG WHERE CODEMPRESA = :PCodEmpresa AND TIPODOCTO = :PTipoDocto "
                          "AND CODDOCTO = :PCodDocto AND CODFORNEC = :PCodFornec"));
  q.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(codEmpresa.trimmed());
  q.ParamByName(QStringLiteral("PTipoDocto")).setAsString(tipoDocto.trimmed());
  // Cut first, trimmed afterwards: leading blanks count towards the 15 characters, and an
  // 18-character code is searched by its first 15.
  q.ParamByName(QStringLiteral("PCodDocto")).setAsString(codDocto.left(15).trimmed());
  q.ParamByName(QStringLiteral("PCodFornec")).setAsString(codFornec.trimmed());
  q.Open();
  const QString numOrd = caNfTexto(q, "NUMORD");
  // Covers both a document that does not exist and one without an order number; going on would
  // search for invoices with a blank order number.
  if (numOrd.isEmpty()) return QString();
  for (const char* tabela : {"NFENTRC", "NFENTRCMAT"}) {
    const QString nome = QString::fromLatin1(tabela);
    // The column is checked only once the table is known to exist; a table without NUMORD cannot
    // be searched this way and is passed over.
    if (!FExisteTabela(conexao, nome) || !FExisteCampo(conexao, nome, QStringLiteral("NUMORD"))) continue;
    TConsulta nf(conexao);
    nf.setSQL(QStringLiteral("SELECT NUMERONF FROM ") + nome +
              QStringLiteral(" WHERE CODEMPRESA = :PCodEmpresa AND NUMORD = :PNumOrd"));
    nf.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(codEmpresa.trimmed());
    nf.ParamByName(QStringLiteral("PNumOrd")).setAsString(numOrd);
    nf.Open();
    // The first table with a match ends the search, even if its invoice number is null and the
    // answer therefore empty.
    if (!nf.IsEmpty()) return caNfTexto(nf, "NUMERONF");
  }
  return QString();
}

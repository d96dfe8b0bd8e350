// "Histórico": purchase statistics, payment delays, protests, the cheque
// statistics and the credit-bureau flag.
#include "parties/clientes/historico/UFHistoricoCli.h"

#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTraducaoErro.h"
#include "core/bd/UTransacao.h"
#include "core/controles/UNumEdit.h"
#include "core/funcoes/UNumeros.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/USessao.h"
#include "params/UParabanco.h"
#include "params/UParametrosBO.h"
#include "parties/clientes/historico/UClienteNegativadoSPCSerasa.h"
#include "parties/clientes/historico/UConsultasHistoricoCli.h"

#include <QAction>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

namespace chc = consultas_historico_cli;

const QString kFormatoDataHistorico = QStringLiteral("dd/MM/yyyy");
// The margin by which a purchase must exceed the largest one so far.
constexpr double kMargemMaiorCompraHist = 0.001;

// Every query here, and the transaction in PGravaMediaHistorico, takes its connection from this
// function. That shared connection is what puts the UPDATE made there inside its transaction.
TConexaoBanco* cnHistorico() { return TConexoesPrograma::get()->CnOrvalis(); }

// A read-only figure: an amount with 2 decimals or a whole number.
TNumEdit* figuraHist(QWidget* pai, const char* nome, int decimais)
{
  // The parent given here owns the widget, so nothing in this file deletes the figures. Read-only
  // together with NoFocus keeps them out of the tab order.
  auto* e = new TNumEdit(pai);
  e->setObjectName(QLatin1String(nome));
  e->setDecimals(decimais);
  e->setReadOnly(true);
  e->setFocusPolicy(Qt::NoFocus);
  // The number of decimals also picks the width: amounts get up to 110 pixels, counts and days up
  // to 60.
  e->setMaximumWidth(decimais ? 110 : 60);
  return e;
}

QLineEdit* textoHist(QWidget* pai, const char* nome, int largura)
{
  auto* e = new QLineEdit(pai);
  e->setObjectName(QLatin1String(nome));
  e->setReadOnly(true);
  e->setFocusPolicy(Qt::NoFocus);
  e->setMaximumWidth(largura);
  return e;
}

QLabel* legendaHist(QWidget* pai, const char* texto) { return new QLabel(QString::fromUtf8(texto), pai); }

// An invalid date becomes an empty text, so a purchase without a date leaves its box blank.
QString dataHist(const QDate& data) { return data.isValid() ? data.toString(kFormatoDataHistorico) : QString(); }

// One row of the orders or budgets query, reduced to what the tab shows; both loaders build it in
// the order date, code, value.
struct TCompraHist {
  QDate data;
  QString codigo;
  double valor = 0;
};

// The walk over the purchases: count, total and the largest one (the first
// row that exceeds the largest so far by more than the margin).
struct TResumoComprasHist {
  // Rows worth 50, 120 and 80, in that order, give quantidade 3, total 250, primeira 50, ultima 80
  // and maior 120.
  int quantidade = 0;
  double total = 0;
  double maiorValor = 0;
  // Stays false when no row is worth more than the margin, for example when all values are zero;
  // the "Maior compra" boxes then keep their cleared state.
  bool temMaior = false;
  TCompraHist primeira, ultima, maior;

  void soma(const TCompraHist& compra)
  {
    // First and last follow the order in which rows arrive, not their dates, so they are
    // chronological only as far as the query sorts them that way. Changing its ORDER BY changes
    // what these boxes mean.
    if (quantidade == 0) primeira = compra;
    ultima = compra;
    ++quantidade;
    total += compra.valor;
    // The margin keeps rounding noise in doubles from replacing the winner: after 100.00, a row of
    // 100.0005 is ignored and the earlier purchase stays. Equal values therefore also keep the
    // earlier one.
    if (compra.valor - maiorValor > kMargemMaiorCompraHist) {
      maiorValor = compra.valor;
      maior = compra;
      temMaior = true;
    }
  }
};

} // namespace

void TFHistoricoCli::PCriaAbaHistorico()
{
  // PColocaNegativacao looks this layout up again and casts it to QVBoxLayout to append its frame.
  // With another layout type here the cast gives null and the frame would no longer be placed by
  // the layout.
  auto* principal = new QVBoxLayout(FichaHistorico);
  principal->setContentsMargins(4, 4, 4, 4);

  // Both radio buttons are children of this group box, which makes Qt treat them as mutually
  // exclusive; no QButtonGroup is needed.
  rgpPedidoOrcamento = new QGroupBox(QStringLiteral("Visualizar"), FichaHistorico);
  rgpPedidoOrcamento->setObjectName(QStringLiteral("rgpPedidoOrcamento"));
  auto* visualizar = new QHBoxLayout(rgpPedidoOrcamento);
  rbPedidoHist = new QRadioButton(QStringLiteral("Pedido"), rgpPedidoOrcamento);
  rbPedidoHist->setObjectName(QStringLiteral("rbPedidoHist"));
  rbOrcamentoHist = new QRadioButton(QString::fromUtf8("Orçamento"), rgpPedidoOrcamento);
  rbOrcamentoHist->setObjectName(QStringLiteral("rbOrcamentoHist"));
  // PMontaHistorico tests only rbOrcamentoHist, so orders are the default view. Setting the state
  // in code does not emit clicked, so no load starts from here.
  rbPedidoHist->setChecked(true);
  visualizar->addWidget(rbPedidoHist);
  visualizar->addWidget(rbOrcamentoHist);
  visualizar->addStretch();
  principal->addWidget(rgpPedidoOrcamento);

  // Created without a parent; principal->addLayout below takes ownership. The widgets in it are
  // parented to FichaHistorico explicitly.
  auto* compras = new QGridLayout;
  QWidget* f = FichaHistorico;
  // Builds one row of date, code and value. The widget pointers come in by reference, so the
  // lambda stores the new widgets straight into the form's members, and the loaders can use them
  // later.
  const auto linhaCompra = [&](int linha, const char* titulo, QLineEdit*& data, const char* nomeData,
                               QLineEdit*& pedido, const char* nomePedido, TNumEdit*& valor, const char* nomeValor) {
    data = textoHist(f, nomeData, 90);
    pedido = textoHist(f, nomePedido, 100);
    valor = figuraHist(f, nomeValor, 2);
    compras->addWidget(legendaHist(f, titulo), linha, 0);
    compras->addWidget(data, linha, 1);
    compras->addWidget(legendaHist(f, "Pedido"), linha, 2);
    compras->addWidget(pedido, linha, 3);
    compras->addWidget(legendaHist(f, "Valor"), linha, 4);
    compras->addWidget(valor, linha, 5);
  };
  linhaCompra(0, "Primeira compra", Dt_PriCompra, "Dt_PriCompra", PedidoPriCompra, "PedidoPriCompra", ValorPriCompra,
              "ValorPriCompra");
  linhaCompra(1, "Última compra", Dt_UltCompra, "Dt_UltCompra", PedidoUltCompra, "PedidoUltCompra", ValorUltCompra,
              "ValorUltCompra");
  linhaCompra(2, "Maior compra", Dt_MaiorCompra, "Dt_MaiorCompra", PedidoMaiorCompra, "PedidoMaiorCompra",
              ValorMaiorCompra, "ValorMaiorCompra");
  TotalGeralCompras = figuraHist(f, "TotalGeralCompras", 2);
  TotalDePedidos = figuraHist(f, "TotalDePedidos", 0);
  MediaDeCompra = figuraHist(f, "MediaDeCompra", 2);
  MediaMensal = figuraHist(f, "MediaMensal", 2);
  lbMediaMensal = legendaHist(f, "Média mensal:");
  lbMediaMensal->setObjectName(QStringLiteral("lbMediaMensal"));
  compras->addWidget(legendaHist(f, "Total compra"), 0, 6);
  compras->addWidget(TotalGeralCompras, 0, 7);
  compras->addWidget(legendaHist(f, "Total pedidos"), 1, 6);
  compras->addWidget(TotalDePedidos, 1, 7);
  compras->addWidget(legendaHist(f, "Média pedidos:"), 2, 6);
  compras->addWidget(MediaDeCompra, 2, 7);
  compras->addWidget(lbMediaMensal, 3, 6);
  compras->addWidget(MediaMensal, 3, 7);
  compras->setColumnStretch(8, 1);
  principal->addLayout(compras);

  pnlAtraso = new QWidget(FichaHistorico);
  pnlAtraso->setObjectName(QStringLiteral("pnlAtraso"));
  auto* atraso = new QGridLayout(pnlAtraso);
  atraso->setContentsMargins(0, 0, 0, 0);
  QWidget* p = pnlAtraso;
  MaiorAtraso = figuraHist(p, "MaiorAtraso", 0);
  MediaDeAtrasos = figuraHist(p, "MediaDeAtrasos", 0);
  DocMaiorAtraso = textoHist(p, "DocMaiorAtraso", 150);
  // The same limit of 18 characters is applied to the text in btAtrasosClick; change both
  // together.
  DocMaiorAtraso->setMaxLength(18);
  atraso->addWidget(legendaHist(p, "Maior Atraso"), 0, 0);
  atraso->addWidget(MaiorAtraso, 0, 1);
  atraso->addWidget(legendaHist(p, "Média de Atraso"), 0, 2);
  atraso->addWidget(MediaDeAtrasos, 0, 3);
  atraso->addWidget(legendaHist(p, "Documento"), 0, 4);
  atraso->addWidget(DocMaiorAtraso, 0, 5, 1, 2);

  // Adds one line with a count and an amount. The widgets are parented to g->parentWidget(), so
  // the grid must already be installed on its box, as grupo does by passing the box to the grid's
  // constructor.
  const auto par = [&](QGridLayout* g, int linha, const char* titulo, TNumEdit*& qtde, const char* nomeQtde,
                       TNumEdit*& vlr, const char* nomeVlr) {
    qtde = figuraHist(g->parentWidget(), nomeQtde, 0);
    vlr = figuraHist(g->parentWidget(), nomeVlr, 2);
    g->addWidget(legendaHist(g->parentWidget(), titulo), linha, 0);
    g->addWidget(qtde, linha, 1);
    g->addWidget(vlr, linha, 2);
  };
  // A group of count and value pairs under the titles "Qtde." and "Valor".
  const auto grupo = [p](const char* titulo) {
    // Row 0 of the grid holds the column titles, which is why the calls to par number their lines
    // from 1. The caller gets the grid and reaches the box through parentWidget().
    auto* caixa = new QGroupBox(QString::fromUtf8(titulo), p);
    auto* g = new QGridLayout(caixa);
    g->addWidget(legendaHist(caixa, "Qtde."), 0, 1);
    g->addWidget(legendaHist(caixa, "Valor"), 0, 2);
    return g;
  };
  QGridLayout* gp = grupo("Protesto");
  par(gp, 1, "Protesto", EdProtestoQtde, "EdProtestoQtde", EdProtestoVlr, "EdProtestoVlr");
  par(gp, 2, "Cartório", EdCartorioQtde, "EdCartorioQtde", EdCartorioVlr, "EdCartorioVlr");
  atraso->addWidget(gp->parentWidget(), 1, 0, 1, 4, Qt::AlignTop);

  QGridLayout* gc = grupo("Cheques");
  par(gc, 1, "Devolvidos", EdQtdeChDevolvidos, "EdQtdeChDevolvidos", EdVlrChDevolvidos, "EdVlrChDevolvidos");
  par(gc, 2, "Em aberto", EdQtdeChEmAberto, "EdQtdeChEmAberto", EdVlrChEmAberto, "EdVlrChEmAberto");
  par(gc, 3, "Descontados não baixados", EdQtdeChNBaixados, "EdQtdeChNBaixados", EdVlrChNBaixados,
      "EdVlrChNBaixados");
  par(gc, 4, "Descontados já baixados", EdQtdeChJBaixados, "EdQtdeChJBaixados", EdVlrChJBaixados, "EdVlrChJBaixados");
  par(gc, 5, "Baixados não descontados", EdQtdeChBaixados, "EdQtdeChBaixados", EdVlrChBaixados, "EdVlrChBaixados");
  atraso->addWidget(gc->parentWidget(), 1, 4, 1, 3, Qt::AlignTop);

  btAtrasos = new QPushButton(QStringLiteral("Atualizar"), p);
  btAtrasos->setObjectName(QStringLiteral("btAtrasos"));
  lblAguarde = new QLabel(p);
  lblAguarde->setObjectName(QStringLiteral("lblAguarde"));
  // Hidden until btAtrasosClick shows it for the duration of its queries.
  lblAguarde->hide();
  atraso->addWidget(btAtrasos, 2, 0);
  atraso->addWidget(lblAguarde, 2, 1, 1, 3);
  atraso->setColumnStretch(7, 1);
  principal->addWidget(pnlAtraso);
  principal->addStretch(1);

  puFichaHistorico = new QMenu(FichaHistorico);
  puFichaHistorico->setObjectName(QStringLiteral("puFichaHistorico"));
  UsaMdiaGeral1 = puFichaHistorico->addAction(QStringLiteral("Usa Média de Compra Geral"));
  UsaMdiaGeral1->setObjectName(QStringLiteral("UsaMdiaGeral1"));
  UsaMedia1 = puFichaHistorico->addAction(QString::fromUtf8("Usa Média de Compra dos Últimos 3 Meses"));
  UsaMedia1->setObjectName(QStringLiteral("UsaMedia1"));
  // With this policy the widget emits customContextMenuRequested instead of handling the menu
  // itself. The point arrives in the widget's own coordinates, hence the mapToGlobal before popup.
  FichaHistorico->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(FichaHistorico, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& ponto) { puFichaHistorico->popup(FichaHistorico->mapToGlobal(ponto)); });
  connect(UsaMdiaGeral1, &QAction::triggered, this, &TFHistoricoCli::UsaMdiaGeral1Click);
  connect(UsaMedia1, &QAction::triggered, this, &TFHistoricoCli::UsaMedia1Click);
  // clicked is used rather than toggled: a switch toggles both buttons and would load everything
  // twice. It also fires when the button already selected is pressed, which then works as a
  // reload.
  connect(rbPedidoHist, &QRadioButton::clicked, this, &TFHistoricoCli::rgpPedidoOrcamentoClick);
  connect(rbOrcamentoHist, &QRadioButton::clicked, this, &TFHistoricoCli::rgpPedidoOrcamentoClick);
  connect(btAtrasos, &QPushButton::clicked, this, &TFHistoricoCli::btAtrasosClick);
}

void TFHistoricoCli::PLimpaHistorico()
{
  // DocMaiorAtraso and the delay figures are cleared here although only btAtrasosClick fills them,
  // so after a clear they stay empty until that button's handler runs.
  for (QLineEdit* e : {Dt_PriCompra, PedidoPriCompra, Dt_UltCompra, PedidoUltCompra, Dt_MaiorCompra, PedidoMaiorCompra,
                       DocMaiorAtraso})
    e->clear();
  for (TNumEdit* e : {ValorPriCompra, ValorUltCompra, ValorMaiorCompra, TotalGeralCompras, TotalDePedidos, MediaDeCompra,
                      MediaMensal, MaiorAtraso, MediaDeAtrasos})
    e->setValue(0);
  PLimpaEstatisticaCheques();
}

void TFHistoricoCli::PMontaHistorico()
{
  // Clearing comes first because both loaders leave the purchase boxes untouched when there are no
  // rows; without it, the figures of the customer shown before would remain.
  PLimpaHistorico();
  const bool todasFiliais = FTodasFiliais();
  if (rbOrcamentoHist->isChecked()) PMontaHistoricoOrcamentos(todasFiliais);
  else PMontaHistoricoPedidos(todasFiliais);
  // The invoices of "NF's" are read again when that list is next needed.
  NFSaidC->fecha();
  PColocaNegativacao();
}

namespace {

// Days from the customer's registration to today (a customer with no date
// counts from the zero date, as the stored empty date reads).
qint64 diasCadastroHist(const QString& cliente)
{
  TConsulta q(cnHistorico());
  q.setSQL(QStringLiteral("SELECT DT_CADASTRO FROM CLIENTE WHERE CODCLIENTE = :PCODCLIENTE"));
  q.ParamByName(QStringLiteral("PCODCLIENTE")).setAsString(cliente);
  q.Open();
  // A customer that is not found is treated like one without a registration date.
  QDate cadastro = q.IsEmpty() ? QDate() : q.data(0);
  // The distant base date makes the customer count as very old: the 90-day test passes and the
  // overall average is divided by well over a thousand months, giving a figure close to zero.
  if (!cadastro.isValid()) cadastro = QDate(1899, 12, 30);
  return cadastro.daysTo(QDate::currentDate());
}

bool mediaTresMesesHist()
{
  // The choice is stored in PARACAD and not per customer. No row, or any value other than "S"
  // after trimming, means the general average.
  TConsulta q(cnHistorico());
  q.setSQL(QStringLiteral("SELECT HISTMEDIA3MESES FROM PARACAD"));
  q.Open();
  return !q.IsEmpty() && q.texto(0).trimmed() == QLatin1String("S");
}

int mesesMediaHist(qint64 dias)
{
  // A month counts as 30 days, rounded down: 95 days give 3 and 59 give 1. For 20 days the
  // division gives 0, which is raised to 1 so that the callers never divide by zero.
  const qint64 meses = dias / 30;
  return meses == 0 ? 1 : int(meses);
}

// The last and the first purchase.
void mostraExtremosHist(TFHistoricoCli* h, const TResumoComprasHist& resumo)
{
  h->Dt_UltCompra->setText(dataHist(resumo.ultima.data));
  h->PedidoUltCompra->setText(resumo.ultima.codigo);
  h->ValorUltCompra->setValue(resumo.ultima.valor);
  h->Dt_PriCompra->setText(dataHist(resumo.primeira.data));
  h->PedidoPriCompra->setText(resumo.primeira.codigo);
  h->ValorPriCompra->setValue(resumo.primeira.valor);
}

// The largest purchase (when one exceeds the margin), the totals and the average.
void mostraMaiorETotaisHist(TFHistoricoCli* h, const TResumoComprasHist& resumo)
{
  // Without a largest purchase the three boxes are skipped, so they must have been cleared
  // beforehand.
  if (resumo.temMaior) {
    h->Dt_MaiorCompra->setText(dataHist(resumo.maior.data));
    h->PedidoMaiorCompra->setText(resumo.maior.codigo);
    h->ValorMaiorCompra->setValue(resumo.maior.valor);
  }
  h->TotalGeralCompras->setValue(resumo.total);
  h->TotalDePedidos->setValue(resumo.quantidade);
  // Both callers come here only with at least one row, so the divisor is above zero.
  h->MediaDeCompra->setValue(FDivide(resumo.total, resumo.quantidade));
}

} // namespace

void TFHistoricoCli::PMontaHistoricoPedidos(bool todasFiliais)
{
  const QString cliente = m_codCliente;
  const QString filial = FFilialLogada();
  {
    // Forward-only reading is enough because TResumoComprasHist gathers all its figures in a
    // single pass.
    TConsulta q(cnHistorico());
    q.setSomenteAvante(true);
    q.setSQL(chc::FSqlPedidos(todasFiliais));
    q.ParamByName(QStringLiteral("PCODCLIENTE")).setAsString(cliente);
    // The SQL text is chosen by the same flag, so the branch parameter is bound only for the
    // variant limited to one branch. The monthly query below follows the same rule.
    if (!todasFiliais) q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(filial);
    q.Open();
    TResumoComprasHist resumo;
    // The value is column 3 here but column 2 in the budgets query; the indexes have to follow the
    // column order of each SELECT.
    for (; !q.Eof(); q.Next()) resumo.soma({q.data(1), q.texto(0), q.real(3)});
    if (resumo.quantidade > 0) {
      mostraExtremosHist(this, resumo);
      mostraMaiorETotaisHist(this, resumo);
    }
  }

  // The monthly average: over the last three months when the rule asks for
  // it and the customer is older than that, over all the months otherwise.
  lbMediaMensal->setText(QString::fromUtf8("Média Mensal"));
  const qint64 dias = diasCadastroHist(cliente);
  // More than 90 days are needed: a customer registered exactly 90 days ago still gets the overall
  // average, divided by 90 / 30 = 3 months. This flag picks the SQL, the PDATAINI parameter, the
  // label and the divisor, which must all agree.
  const bool tresMeses = mediaTresMesesHist() && dias > 90;
  TConsulta q(cnHistorico());
  q.setSQL(chc::FSqlSomaPedidos(todasFiliais, tresMeses));
  q.ParamByName(QStringLiteral("PCODCLIENTE")).setAsString(cliente);
  if (!todasFiliais) q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(filial);
  // The period starts at midnight 90 days ago, so that whole day is included.
  if (tresMeses) q.ParamByName(QStringLiteral("PDATAINI")).setAsDateTime(QDateTime(QDate::currentDate().addDays(-90), QTime(0, 0)));
  q.Open();
  // Runs even when the list above was empty; the average is then worked out from whatever sum this
  // query returns, or from 0 when it has no row.
  const double soma = q.IsEmpty() ? 0.0 : q.real(0);
  if (tresMeses) {
    lbMediaMensal->setText(QString::fromUtf8("Média (3 meses)"));
    MediaMensal->setValue(soma / 3);
  } else {
    // With a sum of 1200 and 200 days since registration, the divisor is 200 / 30 = 6 and the
    // average 200.
    MediaMensal->setValue(soma / mesesMediaHist(dias));
  }
}

void TFHistoricoCli::PMontaHistoricoOrcamentos(bool todasFiliais)
{
  TConsulta q(cnHistorico());
  q.setSomenteAvante(true);
  q.setSQL(chc::FSqlOrcamentos(todasFiliais));
  q.ParamByName(QStringLiteral("PCODCLIENTE")).setAsString(m_codCliente);
  if (!todasFiliais) q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(FFilialLogada());
  q.Open();
  TResumoComprasHist resumo;
  for (; !q.Eof(); q.Next()) resumo.soma({q.data(1), q.texto(0), q.real(2)});
  // Closed before diasCadastroHist and mediaTresMesesHist open queries of their own on the same
  // connection.
  q.Close();
  // Leaves the boxes as PLimpaHistorico set them, and skips the two extra queries for the average.
  if (resumo.quantidade == 0) return;
  mostraExtremosHist(this, resumo);
  // A failure from here on leaves what was already shown.
  try {
    mostraMaiorETotaisHist(this, resumo);
    const qint64 dias = diasCadastroHist(m_codCliente);
    // && binds tighter than ?:, so 3 is chosen only when the setting is on and the customer is
    // older than 90 days.
    const int meses = mediaTresMesesHist() && dias > 90 ? 3 : mesesMediaHist(dias);
    MediaMensal->setValue(resumo.total / meses);
  } catch (const std::exception&) {
  }
}

void TFHistoricoCli::PColocaNegativacao()
{
  // One flag frame at a time, at the bottom of the tab.
  delete m_negativacao;
  // Deleting the previous frame also removes it from the tab and its layout, so repeated loads do
  // not pile up frames. The new one is loaded before it is added and shown, and belongs to
  // FichaHistorico.
  m_negativacao = new TClienteNegativadoSPCSerasa(FichaHistorico);
  m_negativacao->setObjectName(QStringLiteral("ClienteNegativadoSPCSerasa"));
  m_negativacao->PCarregaCliente(m_codCliente);
  if (auto* layout = qobject_cast<QVBoxLayout*>(FichaHistorico->layout())) layout->addWidget(m_negativacao);
  m_negativacao->show();
}

namespace {

void parametrosAtrasoHist(TConsulta& q, const QString& filial, const QString& cliente)
{
  // An empty string means no filter on that field. The SQL builders receive the same two strings,
  // so a placeholder must appear in the text exactly when its value is not empty.
  if (!filial.isEmpty()) q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(filial);
  if (!cliente.isEmpty()) q.ParamByName(QStringLiteral("PCODCLIENTE")).setAsString(cliente);
}

} // namespace

void TFHistoricoCli::PMontaSQLMaiorAtraso(const QString& filial, const QString& cliente)
{
  // The query object is created on first use and kept in the form. PMontaSQLDocAtraso reuses it,
  // so the rows opened here are gone once that method runs; read them to the end first.
  if (!QMaiorAtraso) QMaiorAtraso = std::make_unique<TConsulta>(cnHistorico());
  QMaiorAtraso->Close();
  QMaiorAtraso->setSQL(chc::FSqlMaiorAtraso(filial, cliente));
  parametrosAtrasoHist(*QMaiorAtraso, filial, cliente);
  QMaiorAtraso->Open();
}

void TFHistoricoCli::PMontaSQLDocAtraso(const QString& filial, const QString& cliente, int dias)
{
  if (!QMaiorAtraso) QMaiorAtraso = std::make_unique<TConsulta>(cnHistorico());
  QMaiorAtraso->Close();
  QMaiorAtraso->setSQL(chc::FSqlDocAtraso(filial, cliente));
  parametrosAtrasoHist(*QMaiorAtraso, filial, cliente);
  // Takes the largest delay found by the previous query, in whole days, to find a document that
  // has it.
  QMaiorAtraso->ParamByName(QStringLiteral("PDIAS")).setAsFloat(dias);
  QMaiorAtraso->Open();
}

void TFHistoricoCli::btAtrasosClick()
{
  lblAguarde->setText(QStringLiteral("Aguarde..."));
  lblAguarde->show();
  // repaint draws at once. The queries below hold up the event loop, so an ordinary update would
  // be painted only after they had finished.
  lblAguarde->repaint();
  const QString cliente = m_codCliente;

  // Delays over all branches: open overdue documents and documents settled late.
  PMontaSQLMaiorAtraso(QString(), cliente);
  // Each row brings a count, a sum of days and a maximum. Rows (2, 30, 20) and (3, 15, 9) give 5
  // delays, 45 days and a maximum of 20, so the average is 45 / 5 = 9, weighted by documents and
  // not by rows.
  qint64 numeroAtrasos = 0, totalAtraso = 0, maiorAtraso = 0;
  for (; !QMaiorAtraso->Eof(); QMaiorAtraso->Next()) {
    numeroAtrasos += QMaiorAtraso->inteiro64(0);
    totalAtraso += std::llround(QMaiorAtraso->real(1));
    maiorAtraso = std::max(maiorAtraso, qint64(std::llround(QMaiorAtraso->real(2))));
  }

  // Must follow the loop: it needs the final maximum and replaces the rows the loop was reading.
  PMontaSQLDocAtraso(QString(), cliente, int(maiorAtraso));
  QString documento;
  // Only the first row is used when several documents share the largest delay.
  if (!QMaiorAtraso->IsEmpty()) {
    const QString tipo = QMaiorAtraso->texto(0).trimmed();
    const QString codigo = QMaiorAtraso->texto(1).trimmed();
    documento = tipo;
    // The slash appears only between two filled parts: type "NF" and code "123" give "NF/123", and
    // an empty type gives "123".
    if (!codigo.isEmpty()) documento += (tipo.isEmpty() ? QString() : QStringLiteral("/")) + codigo;
  }
  QMaiorAtraso->Close();

  // Protests (the document's value, its returned value added) and notary
  // payments (the movement's value), each movement read once with its document.
  QString formaCartorio;
  {
    // Kept in its own block, so this query ends before the next one, also called q, is opened.
    TConsulta q(cnHistorico());
    q.setSQL(QStringLiteral("SELECT FORMAPGTOCARTORIO FROM PARAREC"));
    q.Open();
    if (!q.IsEmpty()) formaCartorio = q.texto(0).trimmed();
  }
  TConsulta q(cnHistorico());
  q.setSQL(chc::FSqlProtestos());
  q.ParamByName(QStringLiteral("PFORMACARTORIO")).setAsString(formaCartorio);
  q.ParamByName(QStringLiteral("PCODCLIENTE")).setAsString(cliente);
  q.Open();

  // The boxes are filled only after the delay, document and protest queries have run, so a failure
  // in one of them does not mix new figures with old ones here.
  MediaDeAtrasos->setValue(FDivide(double(totalAtraso), double(numeroAtrasos)));
  MaiorAtraso->setValue(double(maiorAtraso));
  DocMaiorAtraso->setText(documento.left(18));
  EdProtestoQtde->setValue(q.real(0));
  EdProtestoVlr->setValue(q.real(1));
  EdCartorioQtde->setValue(q.real(2));
  EdCartorioVlr->setValue(q.real(3));

  PMontaEstatisticaCheques(cliente);
  pnlAtraso->show();
  lblAguarde->hide();
}

void TFHistoricoCli::PLimpaEstatisticaCheques()
{
  for (TNumEdit* e : {EdQtdeChDevolvidos, EdVlrChDevolvidos, EdQtdeChEmAberto, EdVlrChEmAberto, EdQtdeChNBaixados,
                      EdVlrChNBaixados, EdQtdeChJBaixados, EdVlrChJBaixados, EdQtdeChBaixados, EdVlrChBaixados})
    e->setValue(0);
}

void TFHistoricoCli::PMontaEstatisticaCheques(const QString& cliente)
{
  // Zeroes all five groups first, because the loop below writes only groups that have a row, and
  // skips null columns.
  PLimpaEstatisticaCheques();
  // The reference date: the movement date plus the cheque's safety days.
  QDate referencia = TSessao::get()->getDataMovimento();
  {
    TConsulta q(cnHistorico());
    q.setSQL(QStringLiteral("Select ParaPdv.diassegurancabloqcheque as DataVenc from parapdv"));
    q.Open();
    if (!q.IsEmpty() && !q.nulo(0)) referencia = referencia.addDays(q.inteiro(0));
  }
  const auto paraBanco = TParametrosBO::get()->getParaBanco();
  // Without a ParaBanco object the variant that does not use a date is chosen.
  const bool porData = paraBanco && paraBanco->GetBaixaChequeFactoring() == 1;

  TConsulta q(cnHistorico());
  q.setSQL(chc::FSqlCheques(porData));
  q.ParamByName(QStringLiteral("PCODCLIENTE")).setAsString(cliente);
  // PDATAVENC is bound only for the SQL variant built with porData.
  if (porData) q.ParamByName(QStringLiteral("PDATAVENC")).setAsDateTime(QDateTime(referencia, QTime(0, 0)));
  q.Open();
  // The order is fixed by the group number in column 0 of the query: 1 is the first pair, 5 the
  // last. Reordering these entries would show figures under the wrong title.
  const std::pair<TNumEdit*, TNumEdit*> campos[] = {{EdQtdeChDevolvidos, EdVlrChDevolvidos},
                                                    {EdQtdeChEmAberto, EdVlrChEmAberto},
                                                    {EdQtdeChNBaixados, EdVlrChNBaixados},
                                                    {EdQtdeChJBaixados, EdVlrChJBaixados},
                                                    {EdQtdeChBaixados, EdVlrChBaixados}};
  for (; !q.Eof(); q.Next()) {
    const int referenciaLinha = q.inteiro(0);
    // Guards the array access below; a group number outside 1 to 5 is ignored.
    if (referenciaLinha < 1 || referenciaLinha > 5) continue;
    const auto& [qtde, vlr] = campos[referenciaLinha - 1];
    // Column 3 is the count and column 2 the amount. setValue replaces rather than adds, so the
    // query has to return one row per group. A row with group 3 fills campos[2], "Descontados não
    // baixados".
    if (!q.nulo(3)) qtde->setValue(q.real(3));
    if (!q.nulo(2)) vlr->setValue(q.real(2));
  }
}

void TFHistoricoCli::rgpPedidoOrcamentoClick()
{
  PMontaHistorico();
  // PMontaHistorico has just cleared the delay and cheque figures, so the button is clicked from
  // code to fill them again. The handler runs before click() returns, and a disabled button would
  // do nothing.
  btAtrasos->click();
}

void TFHistoricoCli::PGravaMediaHistorico(const QString& valor)
{
  try {
    // The transaction is opened before the update and confirmed only after ExecSQL succeeds; an
    // exception on the way skips confirmar.
    TTransacao transacao(cnHistorico());
    TConsulta q(cnHistorico());
    // There is no WHERE clause, so the choice is changed for the whole of PARACAD and affects the
    // average of every customer, not just the one on screen.
    q.setSQL(QStringLiteral("UPDATE PARACAD SET HISTMEDIA3MESES = :PHISTMEDIA3MESES"));
    q.ParamByName(QStringLiteral("PHISTMEDIA3MESES")).setAsString(valor);
    q.ExecSQL();
    transacao.confirmar();
  } catch (const std::exception& e) {
    // After a failure the tab is not reloaded, so the figures on screen still match the setting
    // they were computed with.
    TMessageUtil::FErro(FTraduzErroBanco(e));
    return;
  }
  // The monthly average depends on the setting just saved, so the history is rebuilt, followed by
  // the delays that the rebuild clears.
  PMontaHistorico();
  btAtrasos->click();
}

// mediaTresMesesHist tests only for "S", so "N" selects the average over all months.
void TFHistoricoCli::UsaMdiaGeral1Click() { PGravaMediaHistorico(QStringLiteral("N")); }

void TFHistoricoCli::UsaMedia1Click() { PGravaMediaHistorico(QStringLiteral("S")); }

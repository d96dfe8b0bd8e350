// "Vendas" (sold items), "Orçamentos" (quotations and their items) and
// "NF's" (issued invoices and their items).
#include "parties/clientes/historico/UFHistoricoCli.h"

#include "core/bd/UConexoesPrograma.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UGradeDados.h"
#include "core/funcoes/UNumeros.h"
#include "params/UParaDivEmp.h"
#include "params/UParametrosBO.h"
#include "parties/clientes/historico/UConsultaVendasCliente.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The legend colour of the quotations of the older routine.
const QColor kCorLegendaOrcVendas(220, 217, 175);

// The connection is looked up again at the start of a load, so no pointer to it is kept between
// loads.
TConexaoBanco* conexaoVendasHist() { return TConexoesPrograma::get()->CnOrvalis(); }

// Builds a grid bound to dados that selects whole rows and accepts no typing. Columns keep the
// order of the list, and later code reaches some of them by index, so inserting or moving an entry
// means checking those indexes. Field names are plain ASCII and read as Latin-1, while captions
// carry accents and are read as UTF-8. The grid belongs to pai, which deletes it.
TGradeDados* novaGradeVendasHist(QWidget* pai, const char* nome, TDadosMemoria* dados,
                                 const QList<QPair<const char*, const char*>>& colunas, int largura = 80)
{
  auto* g = new TGradeDados(pai);
  g->setObjectName(QString::fromLatin1(nome));
  g->setDados(dados);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  for (const auto& c : colunas) g->adicionaColuna(QString::fromLatin1(c.first), QString::fromUtf8(c.second), largura);
  return g;
}

// Output-only field: read-only, and without focus so that the Tab key skips it.
QLineEdit* novoTotalVendasHist(QWidget* pai, const char* nome)
{
  auto* e = new QLineEdit(pai);
  e->setObjectName(QString::fromLatin1(nome));
  e->setReadOnly(true);
  e->setFocusPolicy(Qt::NoFocus);
  e->setMaximumWidth(110);
  return e;
}

// "#,##0." or "####0." followed by that many zeros.
QString mascaraDecimaisVendasHist(const QString& inteiros, int decimais)
{
  // "#,##0" with 3 decimals gives "#,##0.000". With 0 or a negative count the integer part comes
  // back alone, without a trailing point.
  return decimais > 0 ? inteiros + QLatin1Char('.') + QString(decimais, QLatin1Char('0')) : inteiros;
}

void mascarasVendasHist(TDadosMemoria* dados, const QStringList& campos, const QString& mascara)
{
  for (const QString& c : campos) dados->setMascara(c, mascara);
}

QWidget* paginaVendasHist(QWidget* pagina, QWidget* conteudo)
{
  auto* l = new QVBoxLayout(pagina);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(conteudo);
  return pagina;
}

// Paints a cell with its own colours (the default painting otherwise).
bool pintaCelulaVendasHist(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i, const QColor& fundo,
                           const QColor& texto)
{
  // One valid colour is enough to take over the painting. With neither, nothing has been drawn
  // yet, so returning false leaves the cell to the grid.
  if (!fundo.isValid() && !texto.isValid()) return false;
  // The painter goes on to other cells, so the pen set here must be undone by the restore below.
  p->save();
  if (fundo.isValid()) p->fillRect(o.rect, fundo);
  p->setPen(texto.isValid() ? texto : o.palette.color(QPalette::Text));
  // Taking over the painting also means redoing the alignment. Without this read, right-aligned
  // number columns would jump to the left in coloured rows.
  const QVariant alinhamento = i.data(Qt::TextAlignmentRole);
  const int flags = alinhamento.isValid() ? alinhamento.toInt() : int(Qt::AlignLeft | Qt::AlignVCenter);
  p->drawText(o.rect.adjusted(3, 0, -3, 0), flags, i.data().toString());
  p->restore();
  return true;
}

} // namespace

// ------------------------------------------------------------------ layout

void TFHistoricoCli::PCriaAbasVendas()
{
  // These calls only create widgets, datasets and signal links. The data comes later, when the
  // PAtivaAba methods run or the user acts on a tab page or check box.
  PCriaAbaVendasHist();
  PCriaAbaOrcamentosHist();
  PCriaAbaNotasHist();
}

void TFHistoricoCli::PCriaAbaVendasHist()
{
  Venda = new TDadosMemoria(this);
  DBGridVendas = novaGradeVendasHist(FichaVendas, "DBGridVendas", Venda,
                                     {{"CODEMPRESA", "Emp"}, {"DATAPEDIDO", "Data Pedido"}, {"CODPEDIDO", "Pedido"},
                                      {"FATURADO", "Fat."}, {"CODPROD", "Produto"}, {"DESCRICAO", "Descrição"},
                                      {"DESCRICAOGRADE", "Grade"}, {"UNIDADESAIDA", "Unidade"},
                                      {"QUANTIDADE", "Quantidade"}, {"PRECOUNIT", "Preço Venda"}, {"ALIQIPI", "IPI"},
                                      {"TOTALVENDA", "Total"}, {"PRAZO", "Prazo"}, {"QUEMCOMPROU", "Comprador"},
                                      {"OBSERVACAO1", "Observação"}});
  // Indexes count from 0 in the column list above: 8 is QUANTIDADE, 9 PRECOUNIT, 10 ALIQIPI and 11
  // TOTALVENDA. A column added before them shifts these numbers, and also index 6, which
  // PMontaVendas uses to show or hide DESCRICAOGRADE.
  for (int i : {8, 9, 10, 11}) {
    // c is a copy of the column's settings, so the change has no effect until setColuna writes it
    // back.
    TColunaGrade c = DBGridVendas->coluna(i);
    c.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    DBGridVendas->setColuna(i, c);
  }
  // A selected row gets the highlight colours only while the grid has focus. Once focus moves
  // away, the row returns to its return and billing colours, so its state can be read again.
  DBGridVendas->setDesenhoCelula([this](QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) {
    const TCoresCelulaHist cores =
      FCoresVenda(i.row(), (o.state & QStyle::State_Selected) && DBGridVendas->hasFocus());
    return pintaCelulaVendasHist(p, o, i, cores.fundo, cores.texto);
  });

  Aviso = new QLabel(QStringLiteral("Processando! Aguarde até os dados serem montados"), FichaVendas);
  Aviso->setObjectName(QStringLiteral("Aviso"));
  Aviso->setAlignment(Qt::AlignCenter);
  // Hidden until PAtivaAbaVendas shows it in place of the grid during a load.
  Aviso->setVisible(false);

  PnRodapeVendas = new QWidget(FichaVendas);
  PnRodapeVendas->setObjectName(QStringLiteral("PnRodapeVendas"));
  auto* rodape = new QHBoxLayout(PnRodapeVendas);
  rodape->setContentsMargins(0, 0, 0, 0);
  LbTotVendidoFat = new QLabel(PnRodapeVendas);
  LbTotVendidoFat->setObjectName(QStringLiteral("LbTotVendidoFat"));
  LbTotVendido = new QLabel(PnRodapeVendas);
  LbTotVendido->setObjectName(QStringLiteral("LbTotVendido"));
  rodape->addWidget(new QLabel(QStringLiteral("Total Faturado -->"), PnRodapeVendas));
  rodape->addWidget(LbTotVendidoFat);
  rodape->addSpacing(16);
  rodape->addWidget(new QLabel(QStringLiteral("Total -->"), PnRodapeVendas));
  rodape->addWidget(LbTotVendido);
  rodape->addWidget(
    new QLabel(QStringLiteral("<=(OBS: neste total não são considerados descontos em valor no pedido)"), PnRodapeVendas));
  rodape->addStretch();

  auto* l = new QVBoxLayout(FichaVendas);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(Aviso);
  // The stretch of 1 gives the spare height to the grid, leaving the notice and the footer at
  // their natural size.
  l->addWidget(DBGridVendas, 1);
  l->addWidget(PnRodapeVendas);
}

void TFHistoricoCli::PCriaAbaOrcamentosHist()
{
  OrcCabe = new TDadosMemoria(this);
  OrcItem = new TDadosMemoria(this);
  // The final grid has 27 columns: these 9, then 10 for instalments 2 to 6, then 8 for the second
  // payment term, the exported document, the total and the seller. DATAORCAMENTO must stay at
  // index 2, because its width is changed by that index further down.
  QList<QPair<const char*, const char*>> colunas = {
    {"CODEMPRESA", "EMP"},
    {"CODORC", "Orçamento"},
    {"DATAORCAMENTO", "Data Orc."},
    {"DESCRICAO", "Prazo 1"},
    {"NUMPARC", "Nº de Parcelas do Financ."},
    {"VENC1PARC", "Venc. 1ª Parc do Financiamento"},
    {"VLRPARC", "Vlr da 1ª parc do Financiamento"},
    {"VENCPARC01", "Venc 1ª parcela"},
    {"VLRPARC01", "Vlr da 1ª parcela"}};
  static const char* const kParcelas[][2] = {{"VENCPARC02", "Venc da 2ª parcela"}, {"VLRPARC02", "Vlr da 2ª parcela"},
                                             {"VENCPARC03", "Venc da 3ª parcela"}, {"VLRPARC03", "Vlr da 3ª parcela"},
                                             {"VENCPARC04", "Venc da 4ª parcela"}, {"VLRPARC04", "Vlr da 4ª parcela"},
                                             {"VENCPARC05", "Venc da 5ª parcela"}, {"VLRPARC05", "Vlr da 5ª parcela"},
                                             {"VENCPARC06", "Venc da 6ª parcela"}, {"VLRPARC06", "Vlr da 6ª parcela"}};
  for (const auto& p : kParcelas) colunas.append(qMakePair(p[0], p[1]));
  colunas += QList<QPair<const char*, const char*>>{{"DESCRICAO2", "Prazo 2"},
                  {"VLRPARC01_2", "Valor 2º Prazo"},
                  {"VENCPARC01_2", "Venc. 2º Prazo"},
                  {"TIPOPEDIDOEXP", "Tipo Docto."},
                  {"CODPEDIDOEXP", "Documento"},
                  {"TOTALORCAMENTO", "Total Orc."},
                  {"CODVEND", "Cod. Vend."},
                  {"NOMEVEND", "Nome Vendedor"}};
  PageOrcamento = new QTabWidget(FichaOrcamento);
  PageOrcamento->setObjectName(QStringLiteral("PageOrcamento"));
  TabCabecOrcamento = new QWidget(PageOrcamento);
  TabCabecOrcamento->setObjectName(QStringLiteral("TabCabecOrcamento"));
  TabItensOrcamento = new QWidget(PageOrcamento);
  TabItensOrcamento->setObjectName(QStringLiteral("TabItensOrcamento"));
  GridOrcamento = novaGradeVendasHist(TabCabecOrcamento, "GridOrcamento", OrcCabe, colunas);
  TColunaGrade data = GridOrcamento->coluna(2);
  data.largura = 64;
  GridOrcamento->setColuna(2, data);
  // Selection counts here even when the grid has no focus, unlike in the sales grid.
  // FCoresOrcamento returns no colours for ordinary rows, and those fall back to the grid's own
  // painting.
  GridOrcamento->setDesenhoCelula([this](QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) {
    const TCoresCelulaHist cores = FCoresOrcamento(i.row(), o.state & QStyle::State_Selected);
    return pintaCelulaVendasHist(p, o, i, cores.fundo, cores.texto);
  });
  connect(GridOrcamento, &QAbstractItemView::doubleClicked, this, [this] { GridOrcamentoDblClick(); });
  paginaVendasHist(TabCabecOrcamento, GridOrcamento);

  GirdItens = novaGradeVendasHist(TabItensOrcamento, "GirdItens", OrcItem,
                                  {{"CODPROD", "Código"}, {"DESCRICAO", "Descrição"}, {"QUANTIDADE", "Quantidade"},
                                   {"PRECOUNIT", "Preço Unit."}, {"VALOR", "Valor"}});
  CodOrc = novoTotalVendasHist(TabItensOrcamento, "CodOrc");
  QuantTotal = novoTotalVendasHist(TabItensOrcamento, "QuantTotal");
  VlrTotal = novoTotalVendasHist(TabItensOrcamento, "VlrTotal");
  auto* li = new QVBoxLayout(TabItensOrcamento);
  li->setContentsMargins(0, 0, 0, 0);
  auto* topo = new QHBoxLayout;
  topo->addWidget(new QLabel(QString::fromUtf8("Orçamento Nº"), TabItensOrcamento));
  topo->addWidget(CodOrc);
  topo->addStretch();
  topo->addWidget(new QLabel(QStringLiteral("Totais"), TabItensOrcamento));
  topo->addWidget(QuantTotal);
  topo->addWidget(VlrTotal);
  li->addLayout(topo);
  li->addWidget(GirdItens, 1);

  PageOrcamento->addTab(TabCabecOrcamento, QString::fromUtf8("Orçamentos"));
  PageOrcamento->addTab(TabItensOrcamento, QString::fromUtf8("Itens orçamentos"));
  // Connected after both addTab calls because adding the first page makes it current and emits
  // currentChanged. From here on, a page change in either direction reloads the page that becomes
  // visible, provided a customer is set.
  connect(PageOrcamento, &QTabWidget::currentChanged, this, [this] {
    if (!m_codCliente.isEmpty()) PMontaOrcamentos();
  });

  ListarOrcamento = new QCheckBox(QString::fromUtf8("Listar Orçamentos já Baixados"), FichaOrcamento);
  ListarOrcamento->setObjectName(QStringLiteral("ListarOrcamento"));
  // clicked is emitted for user actions and not for setChecked, so code can change the box without
  // starting a query.
  connect(ListarOrcamento, &QCheckBox::clicked, this, [this] {
    if (!m_codCliente.isEmpty()) PMontaOrcamentos();
  });
  lblCorLegenda = new QLabel(FichaOrcamento);
  lblCorLegenda->setObjectName(QStringLiteral("lblCorLegenda"));
  lblCorLegenda->setFixedSize(16, 16);
  // A plain label does not paint its background. Without this flag the Window colour set below
  // would not show.
  lblCorLegenda->setAutoFillBackground(true);
  QPalette paleta = lblCorLegenda->palette();
  paleta.setColor(QPalette::Window, kCorLegendaOrcVendas);
  lblCorLegenda->setPalette(paleta);
  lblLegenda = new QLabel(QString::fromUtf8("Orçamentos da rotina antiga"), FichaOrcamento);
  lblLegenda->setObjectName(QStringLiteral("lblLegenda"));
  lblLegenda->setToolTip(QString::fromUtf8(
    "Refere-se aos orçamentos feitos na rotina anterior a que hoje é usada junto com a Pré-venda"));
  // The legend makes sense only where pre-sales are in use, so it stays hidden until
  // PAtivaAbaOrcamentos has read that setting.
  lblCorLegenda->setVisible(false);
  lblLegenda->setVisible(false);

  auto* l = new QVBoxLayout(FichaOrcamento);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(PageOrcamento, 1);
  auto* base = new QHBoxLayout;
  base->addWidget(ListarOrcamento);
  base->addStretch();
  base->addWidget(lblCorLegenda);
  base->addWidget(lblLegenda);
  l->addLayout(base);
}

void TFHistoricoCli::PCriaAbaNotasHist()
{
  NFSaidC = new TDadosMemoria(this);
  NfSaidI = new TDadosMemoria(this);
  PageNF = new QTabWidget(FichaNf);
  PageNF->setObjectName(QStringLiteral("PageNF"));
  FichaCabecalho = new QWidget(PageNF);
  FichaCabecalho->setObjectName(QStringLiteral("FichaCabecalho"));
  FichaItens = new QWidget(PageNF);
  FichaItens->setObjectName(QStringLiteral("FichaItens"));
  // GridCabec is cast back to TGradeDados with an unchecked static_cast in several methods below,
  // so it must keep pointing to a grid of this type.
  auto* notas = novaGradeVendasHist(FichaCabecalho, "GridCabec", NFSaidC,
                                    {{"CODEMPRESA", "Cod. Empresa"}, {"NUMNF", "Nº NF"}, {"SERIE", "Série"},
                                     {"DT_EMISSAO", "Data Emissão"}, {"DESCRICAO", "Descrição"},
                                     {"DESCONTOPERC", "Desconto Perc."}, {"DESCONTOVLR", "Desconto Vlr."},
                                     {"TOTALICM", "Total ICM"}, {"TOTALNF", "Total Nf"}, {"CANCELADO", "Cancelado"}});
  GridCabec = notas;
  connect(notas, &QAbstractItemView::doubleClicked, this, [this] { GridCabecDblClick(); });
  notas->setContextMenuPolicy(Qt::CustomContextMenu);
  // For a scrolling view the point arrives in viewport coordinates, hence the mapping through
  // viewport() and not through the grid itself. With no PopAnotacoes menu set, the right click
  // does nothing.
  connect(notas, &QWidget::customContextMenuRequested, this, [this, notas](const QPoint& ponto) {
    if (PopAnotacoes) PopAnotacoes->popup(notas->viewport()->mapToGlobal(ponto));
  });
  auto* lc = new QVBoxLayout(FichaCabecalho);
  lc->setContentsMargins(0, 0, 0, 0);
  lc->addWidget(notas, 1);
  lc->addWidget(new QLabel(QString::fromUtf8(
                             "<O acionamento do botão direito sobre esta grade disponibiliza funções adicionais.>"),
                           FichaCabecalho));

  GridItens = novaGradeVendasHist(FichaItens, "GridItens", NfSaidI,
                                  {{"CODEMPRESA", "Cod. Empresa"}, {"NUMNF", "Nº NF"}, {"SERIE", "Série"},
                                   {"CODPROD", "Cod. Prod."}, {"DESCRICAO", "Descrição"}, {"CODGRADE", "Cod. Grade"},
                                   {"UNIDADESAIDA", "Unid. Saida"}, {"QUANTIDADE", "Quantidade"},
                                   {"PRECOUNIT", "Vlr. Unitário"}, {"DESCONTOVLR", "Desconto Vlr."},
                                   {"BASEICM", "Base ICM"}, {"ALIQICM", "Aliq. ICM"}});
  paginaVendasHist(FichaItens, GridItens);
  PageNF->addTab(FichaCabecalho, QStringLiteral("Notas Fiscais"));
  PageNF->addTab(FichaItens, QStringLiteral("Itens"));
  // Only the move to the items page loads data. Going back to the header page keeps the list as it
  // was, and with it the current invoice that the items depend on.
  connect(PageNF, &QTabWidget::currentChanged, this, [this] {
    if (PageNF->currentWidget() == FichaItens && !m_codCliente.isEmpty()) PMontaNotasFiscais();
  });

  CkNfCanc = new QCheckBox(QStringLiteral("Exibir Nf's Canceladas"), FichaNf);
  CkNfCanc->setObjectName(QStringLiteral("CkNfCanc"));
  connect(CkNfCanc, &QCheckBox::clicked, this, [this] {
    if (!m_codCliente.isEmpty()) PMontaNotasFiscais();
  });
  auto* l = new QVBoxLayout(FichaNf);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(PageNF, 1);
  l->addWidget(CkNfCanc);
}

// ------------------------------------------------------------------ activation

QString TFHistoricoCli::FFilialListasHist() const { return FTodasFiliais() ? QString() : FFilialLogada(); }

// Pre-sale use is decided by the logged-in branch, even when the lists cover all branches. Any
// UTILIZADAV value other than 1 counts as not in use. The raw pointer from get() is consumed
// within the same statement, so a temporary holder would still be alive while the field is read.
bool TFHistoricoCli::FUtilizaPreVenda() const
{
  return TParaDivEmp::GetCampoInteger(
           TParametrosBO::get()->getParaDivEmp(FFilialLogada(), QStringLiteral("UTILIZADAV")).get()) == 1;
}

void TFHistoricoCli::PAtivaAbaVendas()
{
  // The grid is hidden during the load so that the notice takes its place and no half-filled rows
  // are drawn.
  DBGridVendas->setVisible(false);
  Aviso->setVisible(true);
  // The load below runs in this same call and keeps the event loop waiting. repaint() draws the
  // notice at once, whereas update() would be served only after the load had ended.
  Aviso->repaint();
  PMontaVendas();
  Aviso->setVisible(false);
  DBGridVendas->setVisible(true);
}

void TFHistoricoCli::PAtivaAbaOrcamentos()
{
  {
    // Going back to the list page would emit currentChanged and load the quotations, and the call
    // at the end would then load them a second time. The inner braces lift the block as soon as
    // the page is set.
    const QSignalBlocker bloqueio(PageOrcamento);
    PageOrcamento->setCurrentWidget(TabCabecOrcamento);
  }
  // Must be set before PMontaOrcamentos, which passes it to the query, and before painting, since
  // FCoresOrcamento reads it. The value then holds until the tab is activated again.
  m_preVendaOrcamentos = FUtilizaPreVenda();
  lblCorLegenda->setVisible(m_preVendaOrcamentos);
  lblLegenda->setVisible(m_preVendaOrcamentos);
  PMontaOrcamentos();
}

void TFHistoricoCli::PAtivaAbaNotasFiscais()
{
  {
    // As with the quotations, the block prevents a page change from reacting on its own. The
    // header page must be current before the load, because PMontaNotasFiscais chooses what to load
    // by the visible page.
    const QSignalBlocker bloqueio(PageNF);
    PageNF->setCurrentWidget(FichaCabecalho);
  }
  PMontaNotasFiscais();
}

// ------------------------------------------------------------------ "Vendas"

void TFHistoricoCli::PMontaVendas()
{
  const TConsultaVendasCliente consulta(conexaoVendasHist());
  const TParametrosVendasCliente par = consulta.FParametros();
  // Column 6 is DESCRICAOGRADE, shown only when the parameters turn grade control on. It is set
  // again at each load, so a changed parameter takes effect then.
  TColunaGrade grade = DBGridVendas->coluna(6);
  grade.visivel = par.controleGrade;
  DBGridVendas->setColuna(6, grade);

  // The totals come back from the load itself and are not summed from the grid here. An empty
  // branch from FFilialListasHist stands for all branches.
  const TTotaisVendasCliente totais = consulta.PCarregaVendas(Venda, m_codCliente, FFilialListasHist());
  Venda->setMascara(QStringLiteral("QUANTIDADE"), mascaraDecimaisVendasHist(QStringLiteral("#,##0"), par.decimaisQuantidade));
  mascarasVendasHist(Venda, {QStringLiteral("PRECOUNIT"), QStringLiteral("DESCONTOVLR"), QStringLiteral("TOTALVENDA")},
                     mascaraDecimaisVendasHist(QStringLiteral("#,##0"), par.decimaisPreco));
  mascarasVendasHist(Venda, {QStringLiteral("DESCONTOPERC"), QStringLiteral("ALIQIPI")}, QStringLiteral("#,##0.00"));
  // The footer mask has no thousands separator, unlike the price columns: with 2 decimals it is
  // "####0.00" against "#,##0.00".
  const QString mascaraTotal = mascaraDecimaisVendasHist(QStringLiteral("####0"), par.decimaisPreco);
  LbTotVendido->setText(FFormataValor(mascaraTotal, totais.total).trimmed());
  LbTotVendidoFat->setText(FFormataValor(mascaraTotal, totais.faturado).trimmed());
}

TFHistoricoCli::TCoresCelulaHist TFHistoricoCli::FCoresVenda(int linha, bool selecionada) const
{
  // The order of the tests sets the priority. Selection wins over everything, and a row outside
  // the dataset gets no colours, which leaves it to the default painting.
  if (selecionada) return {palette().color(QPalette::Highlight), QColor(Qt::white)};
  if (linha < 0 || linha >= Venda->RecordCount()) return {};
  const bool devolucao = Venda->valor(linha, QStringLiteral("DEVVENDA")).toString().trimmed() == QLatin1String("S");
  const QString faturado = Venda->valor(linha, QStringLiteral("FATURADO")).toString().trimmed();
  const QColor textoJanela = palette().color(QPalette::WindowText);
  TCoresCelulaHist cores;
  // A return sets the background and a black text, but the FATURADO test below may replace that
  // text. A row with DEVVENDA "S" and FATURADO "N" keeps the tooltip background and takes the
  // not-billed text colour. Black remains only when FATURADO is neither "S" nor "N".
  if (devolucao) {
    cores.fundo = palette().color(QPalette::ToolTipBase);
    cores.texto = QColor(Qt::black);
  }
  // A colour that was not configured is invalid, and the window's text colour is used in its
  // place.
  if (faturado == QLatin1String("S")) cores.texto = m_corFaturado.isValid() ? m_corFaturado : textoJanela;
  else if (faturado == QLatin1String("N")) cores.texto = m_corNaoFaturado.isValid() ? m_corNaoFaturado : textoJanela;
  return cores;
}

// ------------------------------------------------------------------ "Orçamentos"

void TFHistoricoCli::PMontaOrcamentos()
{
  // The same method serves both pages: with the items page visible it loads the items of the
  // current quotation and leaves the list alone. Callers must therefore set the page first if they
  // want the list.
  if (PageOrcamento->currentWidget() == TabItensOrcamento) {
    PMontaItensOrcamentoHist(false);
    return;
  }
  const TConsultaVendasCliente consulta(conexaoVendasHist());
  consulta.PCarregaOrcamentos(OrcCabe, m_codCliente, FFilialListasHist(), ListarOrcamento->isChecked(),
                              m_preVendaOrcamentos);
  mascarasVendasHist(OrcCabe,
                     {QStringLiteral("TOTALORCAMENTO"), QStringLiteral("VLRPARC01"), QStringLiteral("VLRPARC01_2")},
                     QStringLiteral("#,##0.00"));
}

void TFHistoricoCli::PMontaItensOrcamentoHist(bool duploClique)
{
  // The grid's current record is used directly as a row index into OrcCabe, so both must keep the
  // same order.
  const int linha = GridOrcamento->registroAtual();
  if (!OrcCabe->Active() || linha < 0 || linha >= OrcCabe->RecordCount()) {
    OrcItem->limpa();
    // The totals are refreshed after clearing as well. Otherwise the number and sums of the
    // previous quotation would stay on screen.
    PMostraTotaisOrcamentoHist();
    return;
  }
  const QString empresa = OrcCabe->valor(linha, QStringLiteral("CODEMPRESA")).toString();
  const QString codOrc = OrcCabe->valor(linha, QStringLiteral("CODORC")).toString();
  const bool preVendaLinha = OrcCabe->valor(linha, QStringLiteral("ORCPREVENDA")).toInt() == 1;
  const TConsultaVendasCliente consulta(conexaoVendasHist());
  if (duploClique) {
    // On a double click the pre-sale flag is settled for the row itself: both the branch setting
    // and the row's ORCPREVENDA must be 1. With the setting on and ORCPREVENDA 0, false is passed.
    consulta.PCarregaItensOrcamento(OrcItem, m_codCliente, empresa, codOrc, true,
                                    m_preVendaOrcamentos && preVendaLinha, ListarOrcamento->isChecked());
    mascarasVendasHist(OrcItem, {QStringLiteral("VALOR"), QStringLiteral("PRECOUNIT"), QStringLiteral("QUANTIDADE")},
                       QStringLiteral("###0.00"));
  } else {
    consulta.PCarregaItensOrcamento(OrcItem, m_codCliente, empresa, codOrc, false, m_preVendaOrcamentos, false);
    mascarasVendasHist(OrcItem, {QStringLiteral("PRECOUNIT"), QStringLiteral("VALOR")}, QStringLiteral("####0.00"));
  }
  PMostraTotaisOrcamentoHist();
}

void TFHistoricoCli::PMostraTotaisOrcamentoHist()
{
  // An inactive or empty item list gives a blank number and zero totals. Otherwise the number is
  // taken from the first item, which is enough because the load asks for a single quotation.
  const bool vazio = !OrcItem->Active() || OrcItem->IsEmpty();
  CodOrc->setText(vazio ? QString() : OrcItem->valor(0, QStringLiteral("CODORC")).toString());
  QuantTotal->setText(FFormataValor(QStringLiteral("#,##0.00"), vazio ? 0 : OrcItem->somaCampo(QStringLiteral("QUANTIDADE"))).trimmed());
  VlrTotal->setText(FFormataValor(QStringLiteral("#,##0.00"), vazio ? 0 : OrcItem->somaCampo(QStringLiteral("VALOR"))).trimmed());
}

void TFHistoricoCli::GridOrcamentoDblClick()
{
  // The items are loaded first and the page is changed with signals blocked. An unblocked change
  // would call PMontaOrcamentos, which would load the items again through the branch for
  // duploClique false and replace this result.
  PMontaItensOrcamentoHist(true);
  const QSignalBlocker bloqueio(PageOrcamento);
  PageOrcamento->setCurrentWidget(TabItensOrcamento);
}

TFHistoricoCli::TCoresCelulaHist TFHistoricoCli::FCoresOrcamento(int linha, bool selecionada) const
{
  if (!m_preVendaOrcamentos || !OrcCabe->Active() || linha < 0 || linha >= OrcCabe->RecordCount()) return {};
  // A blank ORCPREVENDA also converts to 0, so such a row is coloured like a quotation of the
  // older routine.
  if (OrcCabe->valor(linha, QStringLiteral("ORCPREVENDA")).toInt() != 0) return {};
  // The text colour is left empty, so pintaCelulaVendasHist draws with the palette's normal text
  // colour over either background.
  return {selecionada ? QColor(Qt::blue) : kCorLegendaOrcVendas, {}};
}

// ------------------------------------------------------------------ "NF's"

void TFHistoricoCli::PMontaNotasFiscais()
{
  // The visible page decides the work, as in PMontaOrcamentos: items of the current invoice here,
  // the invoice list below.
  if (PageNF->currentWidget() == FichaItens) {
    PMontaItensNotaHist();
    mascarasVendasHist(NfSaidI,
                       {QStringLiteral("PRECOUNIT"), QStringLiteral("QUANTIDADE"), QStringLiteral("DESCONTOVLR"),
                        QStringLiteral("BASEICM"), QStringLiteral("ALIQICM")},
                       QStringLiteral("####0.00"));
    return;
  }
  const TConsultaVendasCliente consulta(conexaoVendasHist());
  consulta.PCarregaNotas(NFSaidC, m_codCliente, FFilialListasHist(), CkNfCanc->isChecked());
  NFSaidC->setMascara(QStringLiteral("TOTALNF"), QStringLiteral("####0.00"));
}

void TFHistoricoCli::PMontaItensNotaHist()
{
  // With no current invoice the old items are cleared, so the page cannot show lines of an invoice
  // that is no longer selected.
  if (!FExisteNotaCorrente()) {
    NfSaidI->limpa();
    return;
  }
  const TConsultaVendasCliente consulta(conexaoVendasHist());
  // An invoice is identified by company, number and series together. All three are read from the
  // same current row.
  consulta.PCarregaItensNota(NfSaidI, FCampoNotaCorrenteHist("CODEMPRESA"), FCampoNotaCorrenteHist("NUMNF"),
                             FCampoNotaCorrenteHist("SERIE"));
}

void TFHistoricoCli::GridCabecDblClick()
{
  PMontaItensNotaHist();
  // The items are already loaded, and the block keeps the page change from querying them a second
  // time.
  const QSignalBlocker bloqueio(PageNF);
  PageNF->setCurrentWidget(FichaItens);
}

bool TFHistoricoCli::FExisteNotaCorrente() const
{
  // The tests run from left to right and stop at the first failure, so the dataset pointer is
  // checked before use and the grid is asked for its row last.
  return NFSaidC && NFSaidC->Active() && !NFSaidC->IsEmpty() &&
         static_cast<TGradeDados*>(GridCabec)->registroAtual() >= 0;
}

// Gives an empty string when no invoice is current, which a caller cannot tell apart from an empty
// field. Use FExisteNotaCorrente where the difference matters.
QString TFHistoricoCli::FCampoNotaCorrenteHist(const char* campo) const
{
  if (!FExisteNotaCorrente()) return {};
  return NFSaidC->valor(static_cast<TGradeDados*>(GridCabec)->registroAtual(), QString::fromLatin1(campo)).toString();
}

// ANOTACOES has no column in the grid. It is read from the dataset row, so the invoice query has
// to supply it.
QString TFHistoricoCli::FAnotacoesNotaCorrente() const { return FCampoNotaCorrenteHist("ANOTACOES"); }

// Makes the first matching invoice the current one, so that later reads through
// FCampoNotaCorrenteHist refer to it. The texts must be equal as they stand: "001" does not match
// "1". It searches only the rows already loaded, and when it returns false the current row is
// unchanged.
bool TFHistoricoCli::FLocalizaNotaNaListaHist(const QString& numero, const QString& serie)
{
  if (!NFSaidC->Active()) return false;
  for (int i = 0; i < NFSaidC->RecordCount(); ++i)
    if (NFSaidC->valor(i, QStringLiteral("NUMNF")).toString() == numero &&
        NFSaidC->valor(i, QStringLiteral("SERIE")).toString() == serie) {
      static_cast<TGradeDados*>(GridCabec)->setRegistroAtual(i);
      return true;
    }
  return false;
}

// "Cheques" (received cheques), "Crédito" (customer credits) and "Trocas"
// (exchanges).
#include "parties/clientes/historico/UFHistoricoCli.h"
#include "parties/clientes/historico/UHistoricoCliGrades.h"

#include "core/bd/UConexao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UGradeDados.h"
#include "core/funcoes/UNumeros.h"
#include "params/UParabanco.h"
#include "params/UParametrosBO.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTabWidget>
#include <QVBoxLayout>
#include <tuple>

namespace {

// The columns of the cheque list: the name the grids know a field by and
// what the query selects for it. The sort list only takes the names shown
// by the grids, and orders by the position of each in the select list.
struct TColunaChequeHist {
  const char* campo;
  // SQL text placed before "AS campo" in the list's select. Table names are written out because
  // the list joins BANCOS and CARTEIR to PRETERC.
  const char* expressao;
  bool devolvido; // only when PRETERC has CGCCPF and CHDEVOLVIDO
};

// Entries marked devolvido drop out of the select when the table lacks those columns, which moves
// the later ones up: SACADO is column 15 with them and 13 without. Positions are therefore counted
// at run time in PMontaCheques and must not be written as constants.
const TColunaChequeHist kColunasChequeHist[] = {
  {"CODEMPRESA", "PRETERC.CODEMPRESA", false},
  {"CODBANCO", "PRETERC.CODBANCO", false},
  {"CODAGEN", "PRETERC.CODAGEN", false},
  {"CONTA", "PRETERC.CONTA", false},
  {"NUMCHEQUE", "PRETERC.NUMCHEQUE", false},
  {"DT_EMISSAO", "PRETERC.DT_EMISSAO", false},
  {"PRAZOMEDIO", "(PRETERC.DT_ENTRADA - PRETERC.DT_EMISSAO)", false},
  {"DT_ENTRADA", "PRETERC.DT_ENTRADA", false},
  {"VLRCHEQUE", "PRETERC.VLRCHEQUE", false},
  {"CODCLIENTE", "PRETERC.CODCLIENTE", false},
  {"LANCADO", "COALESCE(PRETERC.LANCADO, 'N')", false},
  {"VENDEDOR", "PRETERC.VENDEDOR", false},
  {"CGCCPF", "PRETERC.CGCCPF", true},
  {"CHDEVOLVIDO", "PRETERC.CHDEVOLVIDO", true},
  {"SACADO", "PRETERC.SACADO", false},
  {"VALORDESCONTADO", "PRETERC.VALORDESCONTADO", false},
  {"BANCO", "(BANCOS.NOMEBANCO || ' ' || PRETERC.CODBANCOCUSTODIA)", false},
  {"CARTEIRA", "(CARTEIR.DESCRICAO || ' ' || PRETERC.CODCARTCUSTODIA)", false},
};

// Fields of the grids (the only ones the sort list may hold).
const char* const kCamposGradeChequeHist[] = {"CODEMPRESA", "CODBANCO", "CODAGEN",  "CONTA",  "NUMCHEQUE",
                                              "DT_EMISSAO", "DT_ENTRADA", "PRAZOMEDIO", "VLRCHEQUE", "VENDEDOR",
                                              "CGCCPF",     "BANCO",    "CARTEIRA", "SACADO"};

// Shared by the legend square and the cells of the "Não Baixados" grid, so the two cannot drift
// apart.
const QColor kCorDescontadoHist(255, 128, 128);
const QColor kCorFilialAtivaHist(192, 220, 192);

// Exact, case-sensitive match. POrdenaCheques uses it to refuse a title, and PMontaCheques tests
// each name again before it turns it into an ORDER BY position. An empty name matches nothing.
bool campoDaGradeChequeHist(const QString& campo)
{
  for (const char* c : kCamposGradeChequeHist)
    if (campo == QLatin1String(c)) return true;
  return false;
}

QString formataValorHist(double v) { return FFormataValor(QStringLiteral("###,###,##0.00"), v).trimmed(); }

// Paints a cell in the given colours, the text as the grid aligns it.
bool pintaCelulaHist(QPainter* p, const QStyleOptionViewItem& o, const QColor& fundo, const QColor& texto)
{
  // Selection wins over both colours given: on a selected row neither the red text of a returned
  // cheque nor the background of a discounted one is seen.
  const bool selecionada = o.state & QStyle::State_Selected;
  p->fillRect(o.rect, selecionada ? o.palette.highlight().color() : fundo);
  p->setPen(selecionada ? o.palette.highlightedText().color() : texto);
  p->setFont(o.font);
  p->drawText(o.rect.adjusted(3, 0, -3, 0), (o.displayAlignment | Qt::AlignVCenter).toInt(), o.text);
  return true;
}

} // namespace

// Builds the widgets, datasets and connections only; no customer data is read here. The pages
// FichaChegues, PageCredito and Trocas must already exist, since they serve as parents. Cheques
// load later through PAtivaAbaCheques, credits and exchanges through the show events of their
// pages.
void TFHistoricoCli::PCriaAbasCheques()
{
  // ---- "Cheques" ----
  QryChPreTerc = new TDadosMemoria(this);
  auto* layoutCheques = new QVBoxLayout(FichaChegues);
  PageCheques = new QTabWidget(FichaChegues);
  PageCheques->setObjectName(QStringLiteral("PageCheques"));
  layoutCheques->addWidget(PageCheques);
  struct TSubAba {
    // References to the frame's own pointers: what the loop assigns through an entry lands in the
    // member itself, even though the table is const.
    QWidget*& pagina;
    const char* nome;
    const char* titulo;
    TGradeDados*& grade;
    const char* nomeGrade;
    QLabel*& total;
    const char* nomeTotal;
    QLabel*& qtde;
    const char* nomeQtde;
    QLabel*& prazo;
    const char* nomePrazo;
  };
  // The members named here are still null; the table only binds them, and the loop below creates
  // the widgets. The order of the entries is the order of the tabs.
  const TSubAba abas[] = {
    {FichaAmbos, "FichaAmbos", "Ambos", DBGridAmbos, "DBGridAmbos", VlrTotalAmbos, "VlrTotalAmbos", LblQtdeChqs,
     "LblQtdeChqs", lblPrazoMedioDias, "lblPrazoMedioDias"},
    {FichaBaixados, "FichaBaixados", "Baixados", DBGridBaixados, "DBGridBaixados", VlrTotalBaixados,
     "VlrTotalBaixados", LblChqsBaixados, "LblChqsBaixados", lblPrazoDiasBaixado, "lblPrazoDiasBaixado"},
    {FichaNBaixados, "FichaNBaixados", "Não Baixados", DBGridNBaixados, "DBGridNBaixados", VlrTotalNBaixados,
     "VlrTotalNBaixados", LblNaoBaixados, "LblNaoBaixados", lblPrazoMedidoNaoBaixado, "lblPrazoMedidoNaoBaixado"},
    {FichaDevolvidos, "FichaDevolvidos", "Devolvidos", DBGridDevolvidos, "DBGridDevolvidos", VlrTotalDevolvidos,
     "VlrTotalDevolvidos", LblQtdeChqsDevol, "LblQtdeChqsDevol", lblPrazoMedidoNaoDevolvido,
     "lblPrazoMedidoNaoDevolvido"},
  };
  for (const TSubAba& a : abas) {
    a.pagina = new QWidget(PageCheques);
    a.pagina->setObjectName(QLatin1String(a.nome));
    PageCheques->addTab(a.pagina, QString::fromUtf8(a.titulo));
    auto* layout = new QVBoxLayout(a.pagina);
    // The four grids share one dataset, so it holds the rows of one sub-tab at a time and has to
    // be loaded again when the sub-tab changes.
    a.grade = FNovaGradeHistCli(a.pagina, a.nomeGrade, QryChPreTerc);
    PConfiguraGradeCheques(a.grade);
    layout->addWidget(a.grade, 1);
    auto* rodape = new QHBoxLayout;
    // Adds a caption and its value label to the footer and stores the label through the reference,
    // which sets the frame's member for this sub-tab.
    const auto rotulo = [&](const char* texto, QLabel*& valor, const char* nome, const char* inicial) {
      rodape->addWidget(new QLabel(QString::fromUtf8(texto), a.pagina));
      valor = new QLabel(QString::fromUtf8(inicial), a.pagina);
      valor->setObjectName(QLatin1String(nome));
      rodape->addWidget(valor);
    };
    rotulo("Total:", a.total, a.nomeTotal, "R$0.00");
    rotulo("Qtde:", a.qtde, a.nomeQtde, "");
    rotulo("Prazo médio em dias:", a.prazo, a.nomePrazo, "");
    // The page was stored in its member at the top of this pass, so the comparison already holds
    // for the third entry and only that footer gets the legend.
    if (a.pagina == FichaNBaixados) {
      shpLegendaDescontados = new QWidget(a.pagina);
      shpLegendaDescontados->setObjectName(QStringLiteral("shpLegendaDescontados"));
      shpLegendaDescontados->setFixedSize(16, 16);
      // A plain child widget does not paint its palette's window colour unless this is on; without
      // it the square would not show the colour.
      shpLegendaDescontados->setAutoFillBackground(true);
      QPalette paleta = shpLegendaDescontados->palette();
      paleta.setColor(QPalette::Window, kCorDescontadoHist);
      shpLegendaDescontados->setPalette(paleta);
      lblLegendaDescontados = new QLabel(QStringLiteral("Descontados não baixados"), a.pagina);
      lblLegendaDescontados->setObjectName(QStringLiteral("lblLegendaDescontados"));
      rodape->addWidget(shpLegendaDescontados);
      rodape->addWidget(lblLegendaDescontados);
    }
    rodape->addStretch(1);
    layout->addLayout(rodape);
    layout->addWidget(new QLabel(QStringLiteral("Pressione \"Ctrl\" e clique sobre o título para ordenar múltiplas colunas"),
                                 a.pagina));
  }
  // Connected after the pages are in: adding the first page to a QTabWidget changes its current
  // index, which would otherwise call the handler while the tabs are still being built.
  connect(PageCheques, &QTabWidget::currentChanged, this, &TFHistoricoCli::PageChequesChange);

  // ---- "Crédito" ----
  QCredito = new TDadosMemoria(this);
  auto* layoutCredito = new QVBoxLayout(PageCredito);
  GridCredito = FNovaGradeHistCli(PageCredito, "GridCredito", QCredito);
  PColunasHistCli(GridCredito, {{"CODEMPRESA", "Filial", 40},
                                {"DATAMOVIMENTO", "Data", 80},
                                {"TIPODOCUMENTO", "Tipo", 40},
                                {"DOCUMENTO", "Documento", 110},
                                {"TIPOREGISTRO", "T.R.", 40},
                                {"DOCUMENTOBAIXA", "Doc. Baixa", 110},
                                {"VALORGERADO", "Gerado", 90},
                                {"VALORAPROVEITADO", "Aproveitado", 90}});
  // Only the background depends on the row; the text keeps the palette's colour. The branch is
  // looked up again at each painting, so nothing has to be stored per row.
  GridCredito->setDesenhoCelula([this](QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) {
    return pintaCelulaHist(p, o, FCorFundoCredito(i.row()), o.palette.text().color());
  });
  layoutCredito->addWidget(GridCredito, 1);
  layoutCredito->addWidget(new QLabel(QStringLiteral("Os créditos de cor verde são da filial ativa no momento"), PageCredito));
  auto* totaisCredito = new QHBoxLayout;
  totaisCredito->addWidget(new QLabel(QStringLiteral("Totalizar por filial"), PageCredito));
  cmbFiliais = new QComboBox(PageCredito);
  cmbFiliais->setObjectName(QStringLiteral("cmbFiliais"));
  cmbFiliais->setMinimumWidth(220);
  totaisCredito->addWidget(cmbFiliais);
  // The tuples carry the addresses of the three members, so the labels created in the loop are
  // stored in the frame although the tuples themselves are temporary.
  for (auto [rotulo, nome, destino] : {std::tuple{"Total Gerado", "CredGer", &CredGer},
                                       std::tuple{"Total Aproveitado", "CredApv", &CredApv},
                                       std::tuple{"Disponível", "CredDis", &CredDis}}) {
    totaisCredito->addWidget(new QLabel(QString::fromUtf8(rotulo), PageCredito));
    *destino = new QLabel(PageCredito);
    (*destino)->setObjectName(QLatin1String(nome));
    (*destino)->setMinimumWidth(90);
    (*destino)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    totaisCredito->addWidget(*destino);
  }
  totaisCredito->addStretch(1);
  layoutCredito->addLayout(totaisCredito);
  // The combo is still empty here. PageCreditoShow fills it with its signals blocked, so this slot
  // answers the user's choices and not the filling.
  connect(cmbFiliais, &QComboBox::currentIndexChanged, this, &TFHistoricoCli::cmbFiliaisChange);
  // Runs at each show event of the page, so the credits are read again when the user comes back to
  // it. Returning false lets the event go on to the page.
  new TGanchoEventoHistCli(PageCredito, QEvent::Show, [this](QEvent*) {
    PageCreditoShow();
    return false;
  });

  // ---- "Trocas" ----
  cdsTrocas = new TDadosMemoria(this);
  // The order of these eight fields must be that of the columns in FMontaSQLTrocas, because
  // TrocasShow adds each row by position. The names need not agree: the query's VALORORIGINAL is
  // the fourth column and lands in TOTALPEDIDO.
  cdsTrocas->adicionaCampo(QStringLiteral("TIPOPEDIDO"), TTipoCampo::ftString, 2);
  cdsTrocas->adicionaCampo(QStringLiteral("DATAPEDIDO"), TTipoCampo::ftDateTime);
  cdsTrocas->adicionaCampo(QStringLiteral("CODPEDIDOORIGINAL"), TTipoCampo::ftString, 8);
  cdsTrocas->adicionaCampo(QStringLiteral("TOTALPEDIDO"), TTipoCampo::ftFloat);
  cdsTrocas->adicionaCampo(QStringLiteral("CODPEDIDOVENDA"), TTipoCampo::ftString, 8);
  cdsTrocas->adicionaCampo(QStringLiteral("VALORVENDA"), TTipoCampo::ftFloat);
  // Twelve characters, the width to which both halves of the query cast the exchange number.
  cdsTrocas->adicionaCampo(QStringLiteral("CODPEDIDOTROCA"), TTipoCampo::ftString, 12);
  cdsTrocas->adicionaCampo(QStringLiteral("VALORTROCA"), TTipoCampo::ftFloat);
  for (const char* c : {"TOTALPEDIDO", "VALORVENDA", "VALORTROCA"})
    cdsTrocas->setMascara(QLatin1String(c), QStringLiteral("#,##0.00"));
  auto* layoutTrocas = new QVBoxLayout(Trocas);
  GridTrocas = FNovaGradeHistCli(Trocas, "GridTrocas", cdsTrocas);
  new TTituloOrdenaHistCli(GridTrocas);
  PColunasHistCli(GridTrocas, {{"DATAPEDIDO", "Data", 80},
                               {"CODPEDIDOTROCA", "Troca", 90},
                               {"TIPOPEDIDO", "Tipo", 40},
                               {"CODPEDIDOORIGINAL", "Original", 80},
                               {"TOTALPEDIDO", "Vl. Original", 90},
                               {"CODPEDIDOVENDA", "Venda", 80},
                               {"VALORVENDA", "Vl. Venda", 90},
                               {"VALORTROCA", "Vl. Troca", 90}});
  layoutTrocas->addWidget(GridTrocas);
  // Nothing is deleted from the exchanges list.
  new TGanchoEventoHistCli(GridTrocas, QEvent::KeyPress,
                           [](QEvent* e) { return static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete; });
  // As with the credits, the list is read again at each show event and the event itself is not
  // consumed.
  new TGanchoEventoHistCli(Trocas, QEvent::Show, [this](QEvent*) {
    TrocasShow();
    return false;
  });
}

// The pointers are null until PCriaAbasCheques has run, so callers must not use the list before
// that.
QList<TGradeDados*> TFHistoricoCli::gradesCheques() const
{
  return {DBGridAmbos, DBGridBaixados, DBGridNBaixados, DBGridDevolvidos};
}

// Gives a cheque grid its columns, title sorting and cell colours. A field added here must also
// enter kColunasChequeHist to have a value, and kCamposGradeChequeHist to be sortable; otherwise a
// click on its title is ignored.
void TFHistoricoCli::PConfiguraGradeCheques(TGradeDados* grade)
{
  PColunasHistCli(grade, {{"CODEMPRESA", "Empresa", 50},
                          {"CODBANCO", "Cód. Banco", 60},
                          {"CODAGEN", "Cód Agência", 70},
                          {"CONTA", "Conta ", 90},
                          {"NUMCHEQUE", "Num. Cheque", 80},
                          {"DT_EMISSAO", "Dt. Emissão", 80},
                          {"DT_ENTRADA", "Dt. Entrada", 80},
                          {"PRAZOMEDIO", "Prazo em dias", 80},
                          {"VLRCHEQUE", "Vlr. Cheque", 90},
                          {"VENDEDOR", "Vendedor ", 60},
                          {"CGCCPF", "Cpf/Cnpj", 120},
                          {"BANCO", "Banco ", 150},
                          {"CARTEIRA", "Carteira ", 150},
                          {"SACADO", "Sacado", 200}});
  // QHeaderView emits sectionClicked only while its sections are clickable.
  grade->horizontalHeader()->setSectionsClickable(true);
  // A press with exactly Ctrl and the left button adds the title's field to
  // the order; any other press starts a new order.
  new TGanchoEventoHistCli(grade->horizontalHeader()->viewport(), QEvent::MouseButtonPress, [this](QEvent* e) {
    const auto* m = static_cast<QMouseEvent*>(e);
    // sectionClicked comes with the release and carries no modifier keys, so the state of Ctrl is
    // kept from the press for POrdenaCheques to read. Ctrl together with Shift fails the equality
    // and starts a new order.
    m_ordemMultiColunas = m->modifiers() == Qt::ControlModifier && m->button() == Qt::LeftButton;
    return false;
  });
  connect(grade->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this, grade](int coluna) { POrdenaCheques(grade->campoColuna(coluna)); });
  // The grid is captured because the colours depend on which of the four is being painted, not
  // only on the row.
  grade->setDesenhoCelula([this, grade](QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) {
    const auto cores = FCoresCelulaCheque(grade, i.row(), i.column());
    return pintaCelulaHist(p, o, cores.first, cores.second);
  });
}

// Entry point of the "Cheques" tab. It must run before PMontaCheques can load anything, because it
// finds out which columns PRETERC has; that answer decides the visible tab and column as well as
// the select list.
void TFHistoricoCli::PAtivaAbaCheques()
{
  if (!m_sondouPreTerc) {
    TConsulta sonda(TConexoesPrograma::get()->CnOrvalis());
    // The condition is never true, so the query brings the table's columns without reading a
    // cheque.
    sonda.setSQL(QStringLiteral("SELECT * FROM PRETERC WHERE 1 = 0"));
    sonda.Open();
    // Both columns are required: with only one of them present, neither is selected and the
    // "Devolvidos" tab stays hidden.
    m_temColunasDevolvido = sonda.FindField(QStringLiteral("CHDEVOLVIDO")) && sonda.FindField(QStringLiteral("CGCCPF"));
    // Set only after the probe has succeeded. If opening it throws, the next activation of the tab
    // tries again.
    m_sondouPreTerc = true;
  }
  PageCheques->setTabVisible(PageCheques->indexOf(FichaDevolvidos), m_temColunasDevolvido);
  for (TGradeDados* g : gradesCheques())
    for (int c = 0; c < g->quantidadeColunas(); ++c)
      if (g->campoColuna(c) == QLatin1String("CGCCPF")) {
        // The column description is a copy, so the change takes effect only when it is written
        // back with setColuna.
        TColunaGrade coluna = g->coluna(c);
        coluna.visivel = m_temColunasDevolvido;
        g->setColuna(c, coluna);
      }
  if (!CodCliente().isEmpty()) {
    for (TGradeDados* g : gradesCheques()) g->setVisible(true);
    PMontaCheques();
  }
}

// Loads the current sub-tab with two queries, one for the rows and one for the footer. Both must
// keep the same customer, branch and status conditions, or the total and the count would not
// describe the rows above them.
void TFHistoricoCli::PMontaCheques()
{
  // A change of sub-tab can arrive before the probe has run or while no customer is set; in either
  // case nothing is queried.
  if (!m_sondouPreTerc || CodCliente().isEmpty()) return;
  QWidget* aba = PageCheques->currentWidget();
  const bool todas = FTodasFiliais();
  // Both stay empty on "Ambos", which therefore lists cheques of any status.
  QString condicaoLista, condicaoTotais;
  if (aba == FichaBaixados) {
    condicaoLista = QStringLiteral(" AND (COALESCE(PRETERC.LANCADO, 'N') = 'S') ");
    // A null LANCADO counts as not settled. The totals can do without COALESCE because a
    // comparison of null with 'S' is not true either, so both conditions pick the same cheques.
    condicaoTotais = QStringLiteral(" AND LANCADO = 'S' ");
  } else if (aba == FichaNBaixados) {
    // Here COALESCE matters: null <> 'S' is not true in SQL, so without it cheques with a null
    // LANCADO would appear neither here nor under "Baixados".
    condicaoLista = QStringLiteral(" AND COALESCE(PRETERC.LANCADO, 'N') <> 'S' ");
    condicaoTotais = condicaoLista;
    const auto paraBan = TParametrosBO::get()->getParaBanco();
    // The legend is hidden only when the parameters are available and the setting is 1; without a
    // parameter object it stays visible.
    const bool semLegenda = paraBan && paraBan->GetBaixaChequeFactoring() == 1;
    shpLegendaDescontados->setVisible(!semLegenda);
    lblLegendaDescontados->setVisible(!semLegenda);
  } else if (aba == FichaDevolvidos) {
    condicaoLista = QStringLiteral(" AND (PRETERC.CHDEVOLVIDO = 'S') ");
    condicaoTotais = QStringLiteral(" AND CHDEVOLVIDO = 'S' ");
  }

  QStringList colunas;
  QStringList campos;
  for (const TColunaChequeHist& c : kColunasChequeHist) {
    // Skipped for both lists at once, which keeps the index in campos equal to the column's place
    // in the select.
    if (c.devolvido && !m_temColunasDevolvido) continue;
    colunas << QStringLiteral("%1 AS %2").arg(QLatin1String(c.expressao), QLatin1String(c.campo));
    campos << QLatin1String(c.campo);
  }
  QString ordem;
  // Turns names into select positions: "VLRCHEQUE,SACADO" becomes "9, 15", or "9, 13" when the two
  // optional columns are absent. Ordering by number also serves computed columns such as
  // PRAZOMEDIO and BANCO.
  for (const QString& campo : m_listaOrdemCheques.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    const int posicao = campos.indexOf(campo);
    // Unknown names and columns left out of this select are dropped, so only numbers made here
    // reach the ORDER BY.
    if (!campoDaGradeChequeHist(campo) || posicao < 0) continue;
    ordem += (ordem.isEmpty() ? QString() : QStringLiteral(", ")) + QString::number(posicao + 1);
  }
  if (ordem.isEmpty()) ordem = QStringLiteral("PRETERC.CODEMPRESA, PRETERC.CODBANCO, PRETERC.CODAGEN, PRETERC.CONTA");

  TConsulta lista(TConexoesPrograma::get()->CnOrvalis());
  // The outer joins keep cheques that have no custody bank or portfolio; an inner join would drop
  // them from the list while the totals still counted them.
  lista.setSQL(QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) +
               QStringLiteral(" FROM PRETERC LEFT OUTER JOIN BANCOS ON BANCOS.CODBANCO = PRETERC.CODBANCOCUSTODIA "
                              "LEFT OUTER JOIN CARTEIR ON CARTEIR.CODCART = PRETERC.CODCARTCUSTODIA "
                              "WHERE (PRETERC.CODCLIENTE = :PCODCLIENTE) ") +
               (todas ? QString() : QStringLiteral(" AND (PRETERC.CODEMPRESA = :PCODEMPRESA) ")) + condicaoLista +
               QStringLiteral(" ORDER BY ") + ordem);
  lista.ParamByName(QStringLiteral("PCODCLIENTE")).setAsString(CodCliente());
  // The parameter exists in the text only when the branch condition was added, so it is set under
  // the same test. The totals query follows the same rule.
  if (!todas) lista.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(FFilialLogada());
  lista.Open();
  QryChPreTerc->carrega(lista);
  QryChPreTerc->setMascara(QStringLiteral("VLRCHEQUE"), QStringLiteral("###0.00"));
  QryChPreTerc->setMascara(QStringLiteral("PRAZOMEDIO"), QStringLiteral("0"));

  TConsulta totais(TConexoesPrograma::get()->CnOrvalis());
  // PRAZOMEDIO is here the sum of the days between issue and entry, not yet an average. It is
  // divided by the count below: three cheques of 30, 45 and 61 days give 136 / 3 = 45.33, shown as
  // 45.
  totais.setSQL(QStringLiteral("SELECT SUM(VLRCHEQUE) AS TOTAL, COUNT(*) AS QTDECHQS, "
                               "SUM(PRETERC.DT_ENTRADA - PRETERC.DT_EMISSAO) AS PRAZOMEDIO FROM PRETERC "
                               "WHERE CODCLIENTE = :PCODCLIENTE ") +
                (todas ? QString() : QStringLiteral(" AND CODEMPRESA = :PCODEMPRESA ")) + condicaoTotais);
  totais.ParamByName(QStringLiteral("PCODCLIENTE")).setAsString(CodCliente());
  if (!todas) totais.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(FFilialLogada());
  totais.Open();
  // The labels of "Ambos" are the default; the branches below replace all three together, so a
  // sub-tab writes only into its own footer.
  QLabel* rotuloTotal = VlrTotalAmbos;
  QLabel* rotuloQtde = LblQtdeChqs;
  QLabel* rotuloPrazo = lblPrazoMedioDias;
  if (aba == FichaBaixados) {
    rotuloTotal = VlrTotalBaixados, rotuloQtde = LblChqsBaixados, rotuloPrazo = lblPrazoDiasBaixado;
  } else if (aba == FichaNBaixados) {
    rotuloTotal = VlrTotalNBaixados, rotuloQtde = LblNaoBaixados, rotuloPrazo = lblPrazoMedidoNaoBaixado;
  } else if (aba == FichaDevolvidos) {
    rotuloTotal = VlrTotalDevolvidos, rotuloQtde = LblQtdeChqsDevol, rotuloPrazo = lblPrazoMedidoNaoDevolvido;
  }
  // An aggregate without GROUP BY returns one row even when no cheque matches, so the count can be
  // read without an end-of-data test.
  const int quantidade = totais.FieldByName(QStringLiteral("QTDECHQS")).AsInteger();
  if (quantidade > 0)
    rotuloPrazo->setText(QString::number(
      FArredondaMetadePar(totais.FieldByName(QStringLiteral("PRAZOMEDIO")).AsFloat() / quantidade)));
  rotuloTotal->setText(FTextoTotalHistCli(totais.FieldByName(QStringLiteral("TOTAL")).AsFloat()));
  rotuloQtde->setText(QString::number(quantidade));
  // The background of a column depends on the sort list, which is kept outside the dataset, so a
  // repaint is requested explicitly.
  for (TGradeDados* g : gradesCheques()) g->viewport()->update();
}

// The sort list is shared by the four grids, so it is cleared before loading and each sub-tab
// opens in the default order. The index is not needed: PMontaCheques asks the tab widget for the
// current page.
void TFHistoricoCli::PageChequesChange(int)
{
  m_listaOrdemCheques.clear();
  PMontaCheques();
}

bool TFHistoricoCli::FCampoOrdenado(const QString& campo) const
{
  // Without this test a column with no field would count as sorted, since any text starts with the
  // empty string.
  if (campo.isEmpty()) return false;
  // The comma keeps BANCO from being found inside CODBANCO. The end of the name is not checked,
  // which is enough while no grid field is the beginning of another; a new field called CONTADOR,
  // once in the list, would also mark CONTA.
  return m_listaOrdemCheques.startsWith(campo) || m_listaOrdemCheques.contains(QLatin1Char(',') + campo);
}

// Keeps the sort list as names joined by commas and reloads. A click on CONTA gives "CONTA"; Ctrl
// and a click on BANCO then give "CONTA,BANCO", which PMontaCheques turns into "4, 17" when all
// columns are present. The order is ascending.
void TFHistoricoCli::POrdenaCheques(const QString& campo)
{
  if (!campoDaGradeChequeHist(campo)) return;
  if (!m_ordemMultiColunas || m_listaOrdemCheques.isEmpty()) {
    m_listaOrdemCheques = campo;
  } else {
    // A field already in the list keeps its place, and the cheques are not read again.
    if (FCampoOrdenado(campo)) return;
    m_listaOrdemCheques += QLatin1Char(',') + campo;
  }
  PMontaCheques();
}

QPair<QColor, QColor> TFHistoricoCli::FCoresCelulaCheque(const TGradeDados* grade, int linha, int coluna) const
{
  // Columns in the sort list are set apart by the tooltip background of the current palette.
  QColor fundo = FCampoOrdenado(grade->campoColuna(coluna)) ? palette().color(QPalette::ToolTipBase)
                                                            : palette().color(QPalette::Base);
  QColor texto = palette().color(QPalette::Text);
  // The flag is tested before the value because the dataset has no CHDEVOLVIDO field when the
  // table lacks it. The red is limited to "Ambos", where returned cheques are mixed with the
  // others.
  if (grade == DBGridAmbos && m_temColunasDevolvido &&
      QryChPreTerc->valor(linha, QStringLiteral("CHDEVOLVIDO")).toString() == QLatin1String("S"))
    texto = Qt::red;
  // The margin of 0.001 keeps a rounding remainder from counting as a discounted value. This
  // colour is set last and so covers the mark of a sorted column.
  if (grade == DBGridNBaixados && QryChPreTerc->valor(linha, QStringLiteral("VALORDESCONTADO")).toDouble() > 0.001 &&
      QryChPreTerc->valor(linha, QStringLiteral("LANCADO")).toString() != QLatin1String("S"))
    fundo = kCorDescontadoHist;
  return {fundo, texto};
}

// ---- "Crédito" ----

void TFHistoricoCli::PageCreditoShow()
{
  TConexaoBanco* cn = TConexoesPrograma::get()->CnOrvalis();
  {
    // Filling the combo and going back to its first entry would each fire cmbFiliaisChange and its
    // two sums. Signals stay blocked until the end of this block, and the totals are worked out
    // once at the end of the method.
    const QSignalBlocker bloqueio(cmbFiliais);
    // The branches are read only the first time; later shows reuse the entries and just return to
    // "Todas as filiais".
    if (cmbFiliais->count() == 0) {
      cmbFiliais->setEnabled(true);
      cmbFiliais->addItem(QStringLiteral("Todas as filiais"));
      TConsulta filiais(cn);
      filiais.setSQL(QStringLiteral("SELECT CODEMPRESA, NOMEEMPRESA FROM FILIAIS ORDER BY CODEMPRESA"));
      // The entry must start with the branch code, because cmbFiliaisChange takes the code back
      // from the first two characters of the text.
      for (filiais.Open(); !filiais.Eof(); filiais.Next())
        cmbFiliais->addItem(filiais.FieldByName(QStringLiteral("CODEMPRESA")).AsString() + QLatin1Char('-') +
                            filiais.FieldByName(QStringLiteral("NOMEEMPRESA")).AsString());
    }
    cmbFiliais->setCurrentIndex(0);
  }
  TConsulta lista(cn);
  // Records of type 'C' fill the generated column and those of type 'M' the used one. The typed
  // nulls give the unused column of each half the type of its counterpart in the other. The order
  // is by movement date, the second column.
  lista.setSQL(QStringLiteral(
    "SELECT CODEMPRESA, DATAMOVIMENTO, TIPODOCUMENTO, DOCUMENTO, TIPOREGISTRO, DOCUMENTOBAIXA, CODEMPRESAORIGEM, "
    "VALORMOVIMENTO AS VALORGERADO, CAST(NULL AS DOUBLE PRECISION) AS VALORAPROVEITADO FROM CREDITOS "
    "WHERE CODCLIENTE = :PCLIENTE AND TIPOREGISTRO = 'C' AND VALORMOVIMENTO <> 0 "
    "UNION "
    "SELECT CODEMPRESA, DATAMOVIMENTO, TIPODOCUMENTO, DOCUMENTO, TIPOREGISTRO, DOCUMENTOBAIXA, CODEMPRESAORIGEM, "
    "CAST(NULL AS DOUBLE PRECISION), VALORMOVIMENTO FROM CREDITOS "
    "WHERE CODCLIENTE = :PCLIENTE AND TIPOREGISTRO = 'M' AND VALORMOVIMENTO <> 0 "
    "ORDER BY 2"));
  lista.ParamByName(QStringLiteral("PCLIENTE")).setAsString(CodCliente());
  lista.Open();
  QCredito->carrega(lista);
  QCredito->setMascara(QStringLiteral("VALORGERADO"), QStringLiteral("#,##0.00"));
  QCredito->setMascara(QStringLiteral("VALORAPROVEITADO"), QStringLiteral("#,##0.00"));
  cmbFiliaisChange(0);
}

// Recalculates the three totals only; the list above keeps showing the credits of all branches
// whatever is chosen here.
void TFHistoricoCli::cmbFiliaisChange(int indice)
{
  // Entry 0, or no entry at all, gives an empty code, which means no branch condition; an entry
  // starting with "03-" gives "03".
  const QString filial = indice > 0 ? cmbFiliais->itemText(indice).left(2) : QString();
  const auto soma = [&](const char* tipoRegistro) {
    TConsulta q(TConexoesPrograma::get()->CnOrvalis());
    q.setSQL(QStringLiteral("SELECT SUM(VALORMOVIMENTO) FROM CREDITOS WHERE CODCLIENTE = :PCLIENTE "
                            "AND TIPOREGISTRO = :PTIPO") +
             (filial.isEmpty() ? QString() : QStringLiteral(" AND CODEMPRESA = :PCODEMP")));
    q.ParamByName(QStringLiteral("PCLIENTE")).setAsString(CodCliente());
    q.ParamByName(QStringLiteral("PTIPO")).setAsString(QLatin1String(tipoRegistro));
    if (!filial.isEmpty()) q.ParamByName(QStringLiteral("PCODEMP")).setAsString(filial);
    q.Open();
    return q.Fields(0).AsFloat();
  };
  const double gerado = soma("C");
  const double aproveitado = soma("M");
  CredGer->setText(formataValorHist(gerado));
  CredApv->setText(formataValorHist(aproveitado));
  // For example, 500.00 generated and 180.00 used leave 320.00 available, within the chosen branch
  // or over all of them.
  CredDis->setText(formataValorHist(gerado - aproveitado));
}

QColor TFHistoricoCli::FCorFundoCredito(int linha) const
{
  // Compares the branch of the credit record itself; the selected CODEMPRESAORIGEM plays no part
  // in the colour.
  return QCredito->valor(linha, QStringLiteral("CODEMPRESA")).toString() == FFilialLogada()
           ? kCorFilialAtivaHist
           : palette().color(QPalette::Base);
}

// ---- "Trocas" ----

QString TFHistoricoCli::FMontaSQLTrocas() const
{
  // The first half takes orders that name a sale order and looks up the totals of the original and
  // of the sale within the same branch and order type. The second takes exchanges recorded by
  // item, summed per exchange and origin document: items of 40 and 60 make one row of 100, with an
  // empty sale and value 0. A null FATURADO counts as 'N', so those orders stay in. Changing a
  // column means changing both halves and the fields of cdsTrocas.
  return QStringLiteral(
    "SELECT PC.TIPOPEDIDO, PC.DATAPEDIDO, PC.CODPEDIDOORIGINAL, "
    "(SELECT PO.TOTALPEDIDO FROM PEDIDOC PO WHERE PO.CODEMPRESA = PC.CODEMPRESA AND PO.TIPOPEDIDO = PC.TIPOPEDIDO "
    "AND PO.CODPEDIDO = PC.CODPEDIDOORIGINAL) AS VALORORIGINAL, PC.CODPEDIDOVENDA, "
    "(SELECT PV.TOTALPEDIDO FROM PEDIDOC PV WHERE PV.CODEMPRESA = PC.CODEMPRESA AND PV.TIPOPEDIDO = PC.TIPOPEDIDO "
    "AND PV.CODPEDIDO = PC.CODPEDIDOVENDA) AS VALORVENDA, "
    "CAST(PC.CODPEDIDO AS VARCHAR(12)) AS CODPEDIDOTROCA, PC.TOTALPEDIDO AS VALORTROCA "
    "FROM PEDIDOC PC "
    "WHERE PC.CODEMPRESA = :PCODEMPRESA AND PC.CODCLIENTE = :PCODCLIENTE AND PC.CODPEDIDOVENDA IS NOT NULL "
    "AND PC.CODPEDIDOVENDA <> '' AND COALESCE(PC.FATURADO, 'N') <> 'X' "
    "UNION ALL "
    "SELECT TI.TIPODOCTOORIGEM, TC.DATA, TI.CODDOCTOORIGEM, P.TOTALPEDIDO, CAST('' AS VARCHAR(10)), "
    "CAST(0 AS DOUBLE PRECISION), CAST(TI.IDTROCA AS VARCHAR(12)), SUM(TI.VALOR) "
    "FROM TROCA_ITEM TI LEFT JOIN TROCA_CAB TC ON TC.IDTROCA = TI.IDTROCA "
    "INNER JOIN PEDIDOC P ON P.CODPEDIDO = TI.CODDOCTOORIGEM AND P.TIPOPEDIDO = TI.TIPODOCTOORIGEM "
    "AND P.CODEMPRESA = TI.CODEMPRESADOCTOORIGEM "
    "WHERE TC.CODEMPRESA = :PCODEMPRESA AND TC.CODCLIENTEORIGEM = :PCODCLIENTE AND TI.CODDOCTOORIGEM <> '' "
    "AND COALESCE(P.FATURADO, 'N') <> 'X' "
    "GROUP BY 1, 2, 3, 4, 5, 6, 7 "
    "ORDER BY 7 DESC");
}

void TFHistoricoCli::TrocasShow()
{
  // Painting is held back while the rows are added one by one; each way out of the method must
  // turn it on again.
  GridTrocas->setUpdatesEnabled(false);
  cdsTrocas->limpa();
  try {
    TConsulta q(TConexao::get()->getConexao());
    q.setSQL(FMontaSQLTrocas());
    q.ParamByName(QStringLiteral("PCODCLIENTE")).setAsString(CodCliente());
    // The exchanges are those of the logged branch, whatever FTodasFiliais answers.
    q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(FFilialLogada());
    for (q.Open(); !q.Eof(); q.Next()) {
      QList<QVariant> valores;
      // Values are taken in select order without their names, which is why the dataset's fields
      // must follow the query.
      for (int i = 0; i < q.FieldCount(); ++i) valores << q.valor(i);
      cdsTrocas->adicionaValores(valores);
    }
  } catch (...) {
    // Without this, a failed query would leave the grid frozen; the error itself is passed on to
    // the caller.
    GridTrocas->setUpdatesEnabled(true);
    throw;
  }
  // The first row is made current only when there is one.
  if (!cdsTrocas->IsEmpty()) GridTrocas->setRegistroAtual(0);
  GridTrocas->setUpdatesEnabled(true);
}

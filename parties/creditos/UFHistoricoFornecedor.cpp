/*
 * Gathers one supplier's purchase orders, incoming invoices, open documents, movements and credits
 * into tabs. PMostraHistorico empties the history, stores the supplier code and reads each main
 * list into its own in-memory dataset, which a grid shows; resume then derives the summary figures
 * from the orders and the invoices. Item lists and credits are read only when their tab is opened,
 * from the current row of the parent grid or from the stored code. A query is skipped when tables
 * checked for it are not in the database, and its list then stays empty.
 */
#include "parties/creditos/UFHistoricoFornecedor.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBanco.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UGradeDados.h"
#include "core/funcoes/UNumeros.h"
#include "core/movimentos/UDescricoesMovimento.h"
#include "parties/creditos/UFCreditoFornecedor.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kHistValor = QStringLiteral("#,##0.00");
const QString kHistQuantidade = QStringLiteral("#,##0.000");

// The values are tab positions and must follow the order of the addTab calls on m_paginas in the
// constructor; aoMudarPagina compares the signal's index with phCredito, which is 5.
enum TPaginaHistorico { phResumo = 0, phDocsAbertos, phMovimentacao, phOrdens, phNotas, phCredito };

TConexaoBanco* bancoHistorico() { return TConexoesPrograma::get()->DbOrvalis(); }

QLineEdit* novoCampoHist(QWidget* pai, const QString& nome, int largura)
{
  auto* e = new QLineEdit(pai);
  e->setObjectName(nome);
  e->setReadOnly(true);
  e->setFocusPolicy(Qt::NoFocus);
  e->setMaximumWidth(largura);
  return e;
}

// A read-only grid over its dataset with its columns (field, caption).
TGradeDados* novaGradeHist(QWidget* pai, const char* nome, TDadosMemoria* dados,
                           const QList<QPair<const char*, const char*>>& colunas)
{
  auto* g = new TGradeDados(pai);
  g->setObjectName(QString::fromLatin1(nome));
  g->setDados(dados);
  // The first text is the dataset field and has to match a column of the query that fills the
  // dataset; the second is the caption, read as UTF-8 for its accents.
  for (const auto& c : colunas) g->adicionaColuna(QString::fromLatin1(c.first), QString::fromUtf8(c.second), 90);
  return g;
}

// The page is made without a parent because addTab takes it over. The layout moves the grid from
// the form it was created under to this page, so deleting the page deletes the grid too.
QWidget* paginaComGradeHist(TGradeDados* grade)
{
  auto* w = new QWidget;
  auto* l = new QVBoxLayout(w);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(grade);
  return w;
}

void mascarasHist(TDadosMemoria* dados, const QStringList& campos, const QString& mascara)
{
  for (const QString& c : campos) dados->setMascara(c, mascara);
}

void abreNoConjuntoHist(TDadosMemoria* dados, TConsulta& q)
{
  q.Open();
  dados->carrega(q);
}

QString dataHist(const QVariant& v) { return v.isNull() ? QString() : v.toDateTime().toString(QStringLiteral("dd/MM/yyyy")); }
QString valorHist(double v) { return FFormataValor(QStringLiteral("#,##0.00"), v).trimmed(); }

} // namespace

// The datasets come first, then the grids over them, then the pages that hold the grids. The inner
// tab sets for OC and NF start without a parent and get one when they are added to m_paginas. No
// supplier data is queried here.
TFHistoricoFornecedor::TFHistoricoFornecedor(QWidget* pai)
  : QWidget(pai), m_paginas(new QTabWidget(this)), m_paginasOC(new QTabWidget), m_paginasNF(new QTabWidget),
    m_docus(new TDadosMemoria(this)), m_movs(new TDadosMemoria(this)), m_ocs(new TDadosMemoria(this)),
    m_itensOC(new TDadosMemoria(this)), m_nfs(new TDadosMemoria(this)), m_itensNF(new TDadosMemoria(this))
{
  setObjectName(QStringLiteral("TFHistoricoFornecedor"));
  m_paginas->setObjectName(QStringLiteral("PageHistorico"));
  m_paginasOC->setObjectName(QStringLiteral("PageOC"));
  m_paginasNF->setObjectName(QStringLiteral("PageNF"));

  // Summary.
  auto* resumo = new QWidget;
  auto* lr = new QHBoxLayout(resumo);
  lr->addWidget(criaResumo(m_resumoOC, QStringLiteral("OC"), QStringLiteral("OC"), QStringLiteral("Total OCs"),
                           QStringLiteral("Nº de OCs"), QStringLiteral("Média das OCs")));
  lr->addWidget(criaResumo(m_resumoNF, QStringLiteral("NF"), QStringLiteral("Nota"), QStringLiteral("Total NFs"),
                           QStringLiteral("Nº de NFs"), QStringLiteral("Média das Notas")));
  lr->addStretch();

  m_gradeDocus = novaGradeHist(this, "GridDocuPag", m_docus,
                               {{"CODEMPRESA", "Filial"}, {"TIPODOCTO", "Tipo Doc."}, {"DESCTIPO", "Desc. Tipo"},
                                {"CODDOCTO", "Cód. Docto."}, {"DT_EMISSAO", "Emissão"}, {"DT_VENCIMENTO", "Vencimento"},
                                {"VALORDOCTO", "Valor"}, {"VALORDESC", "Desconto"}, {"VALORPAGO", "Pago"},
                                {"JUROSMULTA", "Multa"}, {"VALORRESTANTE", "Restante"}, {"DESCSITU", "Situação"},
                                {"HISTORICO", "Histórico"}});
  m_gradeMovs = novaGradeHist(this, "GridMoviPag", m_movs,
                              {{"CODEMPRESA", "Filial"}, {"TIPODOCTO", "Tipo Doc."}, {"DESCTIPO", "Desc. Tipo"},
                               {"CODDOCTO", "Cód. Docto"}, {"NUMORD", "Nº Ordem"}, {"DESCMOV", "Tipo Mov."},
                               {"DT_MOVIMENTO", "Data Mov."}, {"DT_VENCIMENTO", "Vencimento"}, {"VALORDESC", "Desconto"},
                               {"VALORMOV", "Valor"}, {"JUROSMULTA", "Juros/Multa"}, {"OBSERVACAO", "Observação"}});
  m_gradeOCs = novaGradeHist(this, "GridOC", m_ocs,
                             {{"NUMEROOC", "Número OC"}, {"CODCOMPRADOR", "Cód. Cprd."}, {"NOMECOMPRADOR", "Comprador"},
                              {"DT_EMISSAO", "Dt. Emissão"}, {"CODPRAZO", "Cód. Prazo"}, {"DESCPRAZO", "Prazo"},
                              {"FECHADO", "Fechado"}, {"AUTORIZADO", "Autoriz."}, {"VALOR", "Valor"}});
  m_gradeItensOC = novaGradeHist(this, "GridItensOC", m_itensOC,
                                 {{"CODEMPRESA", "Filial"}, {"CODITEM", "Código"}, {"DESCRICAO", "Descrição"},
                                  {"CODGRADE", "Grade"}, {"DT_ENTREGA", "Entrega"}, {"QUANTIDADE", "Quantidade"},
                                  {"PRECOUNIT", "Preço"}, {"DESCONTO", "Desconto"}, {"QUANTENTREGUE", "Qt. Entregue"},
                                  {"ALIQIPI", "Aliq. IPI"}, {"ALIQICMS", "Aliq. ICM"}});
  // NUMERONF, which the query also returns, has no column here; abreItensNF reads it from the
  // dataset to find the items.
  m_gradeNFs = novaGradeHist(this, "GridNF", m_nfs,
                             {{"CODEMPRESA", "Filial"}, {"NUMERONFORIGINAL", "Nº NF"}, {"DT_EMISSAO", "Emissão"},
                              {"DT_ENTRADA", "Entrada"}, {"CODOPER", "Cód. Opr."}, {"OPERACAO", "Operação"},
                              {"NUMEROOC", "Nº OC"}, {"NOP", "CFOP"}, {"TOTALNF", "Total NF"}, {"DESCPERC", "Desc %"},
                              {"TOTALIPI", "Total IPI"}, {"ENCARGOS", "Encargos"}, {"TOTALICM", "Total ICM"},
                              {"ICMSUBSTIT", "ICM Subst."}, {"CODPRAZO", "Cód. Prz."}, {"PRAZO", "Prazo"}});
  m_gradeItensNF = novaGradeHist(this, "GridItensNF", m_itensNF,
                                 {{"CODPROD", "Código"}, {"CODGRADE", "Grade"}, {"DESCRICAO", "Descrição"},
                                  {"CFOP", "CFOP"}, {"QUANTIDADE", "Quantidade"}, {"PRECONF", "PrecoNF"},
                                  {"DESCVLR", "Desc. Vlr"}, {"ALIQIPI", "Aliq. IPI"}, {"ALIQICM", "Aliq. ICM"},
                                  {"BASEICM", "Base ICM"}});

  m_paginasOC->addTab(paginaComGradeHist(m_gradeOCs), QStringLiteral("OCs"));
  m_paginasOC->addTab(paginaComGradeHist(m_gradeItensOC), QStringLiteral("Itens"));
  m_paginasNF->addTab(paginaComGradeHist(m_gradeNFs), QStringLiteral("NFs"));
  m_paginasNF->addTab(paginaComGradeHist(m_gradeItensNF), QStringLiteral("Itens"));
  m_credito = new TFCreditoFornecedor;

  m_paginas->addTab(resumo, QStringLiteral("Histórico"));
  m_paginas->addTab(paginaComGradeHist(m_gradeDocus), QStringLiteral("Docs. Em Aberto"));
  m_paginas->addTab(paginaComGradeHist(m_gradeMovs), QStringLiteral("Movimentação"));
  m_paginas->addTab(m_paginasOC, QStringLiteral("Ordens de Compra"));
  m_paginas->addTab(m_paginasNF, QStringLiteral("NFs de Entrada"));
  m_paginas->addTab(m_credito, QStringLiteral("Crédito"));

  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(m_paginas);

  // The signals are connected once the tabs exist, because adding the first tab to a QTabWidget
  // already emits currentChanged.
  connect(m_paginas, &QTabWidget::currentChanged, this, &TFHistoricoFornecedor::aoMudarPagina);
  connect(m_paginasOC, &QTabWidget::currentChanged, this, [this](int i) {
    if (i == 1) abreItensOC();
  });
  connect(m_paginasNF, &QTabWidget::currentChanged, this, [this](int i) {
    // Invoice items are read only while m_modo is P, C or A; in another mode the tab opens with
    // whatever the dataset holds.
    if (i == 1 && (m_modo == QLatin1String("P") || m_modo == QLatin1String("C") || m_modo == QLatin1String("A")))
      abreItensNF();
  });
  PLimpaHistorico();
}

// Creates one summary box and stores its fields in r. The suffix goes into the object names that
// campoResumo searches for: with OC they are DtPrimeiraOC, NumPrimeiraOC, VlrPrimeiraOC and so on,
// then TotalOCs, NumOCs and MediaOCs. Changing a part of these names breaks the lookups that use
// them.
QWidget* TFHistoricoFornecedor::criaResumo(TResumo& r, const QString& sufixo, const QString& rotuloDoc,
                                          const QString& rotuloTotal, const QString& rotuloQuantidade,
                                          const QString& rotuloMedia)
{
  auto* painel = new QGroupBox;
  painel->setObjectName("PainelResumo" + sufixo);
  auto* g = new QGridLayout(painel);
  g->addWidget(new QLabel(QStringLiteral("Data")), 0, 1);
  g->addWidget(new QLabel(rotuloDoc), 0, 2);
  g->addWidget(new QLabel(QStringLiteral("Valor")), 0, 3);
  // Each entry holds the addresses of three members of r, so one loop can create the fields and
  // store them. Caption and object name are kept apart because Última is written without its
  // accent in the name.
  const struct {
    const char* titulo;
    const char* nome;
    QLineEdit **data, **numero, **valor;
  } linhas[] = {{"Primeira", "Primeira", &r.dtPrimeira, &r.numPrimeira, &r.vlrPrimeira},
                {"Última", "Ultima", &r.dtUltima, &r.numUltima, &r.vlrUltima},
                {"Maior", "Maior", &r.dtMaior, &r.numMaior, &r.vlrMaior}};
  // Row 0 holds the headings; the three documents take rows 1 to 3 and the totals rows 4 to 6,
  // which leaves row 7 for the stretch.
  int linha = 1;
  for (const auto& d : linhas) {
    g->addWidget(new QLabel(QString::fromUtf8(d.titulo) + ' ' + sufixo), linha, 0);
    const QString nome = QString::fromLatin1(d.nome) + sufixo;
    *d.data = novoCampoHist(painel, "Dt" + nome, 90);
    *d.numero = novoCampoHist(painel, "Num" + nome, 110);
    *d.valor = novoCampoHist(painel, "Vlr" + nome, 120);
    g->addWidget(*d.data, linha, 1);
    g->addWidget(*d.numero, linha, 2);
    g->addWidget(*d.valor, linha, 3);
    ++linha;
  }
  r.total = novoCampoHist(painel, "Total" + sufixo + "s", 120);
  r.quantidade = novoCampoHist(painel, "Num" + sufixo + "s", 60);
  r.media = novoCampoHist(painel, "Media" + sufixo + "s", 120);
  const std::pair<QString, QLineEdit*> totais[] = {{rotuloTotal, r.total}, {rotuloQuantidade, r.quantidade}, {rotuloMedia, r.media}};
  for (const auto& [titulo, campo] : totais) {
    g->addWidget(new QLabel(titulo), linha, 0);
    g->addWidget(campo, linha, 3);
    ++linha;
  }
  g->setRowStretch(linha, 1); // the summary stays at the top of its box
  for (QLineEdit* e : {r.vlrPrimeira, r.vlrUltima, r.vlrMaior, r.total, r.quantidade, r.media})
    e->setAlignment(Qt::AlignRight);
  return painel;
}

QLineEdit* TFHistoricoFornecedor::campoResumo(const QString& nome) const { return findChild<QLineEdit*>(nome); }

// The state left here is also what a supplier without documents shows, because resume returns
// early on an empty list: blank details and average, zero total and count.
void TFHistoricoFornecedor::limpaResumo(TResumo& r)
{
  for (QLineEdit* e : {r.dtPrimeira, r.numPrimeira, r.vlrPrimeira, r.dtUltima, r.numUltima, r.vlrUltima, r.dtMaior,
                       r.numMaior, r.vlrMaior, r.media})
    e->clear();
  r.total->setText(valorHist(0));
  r.quantidade->setText(QStringLiteral("0"));
}

void TFHistoricoFornecedor::PLimpaHistorico()
{
  limpaResumo(m_resumoOC);
  limpaResumo(m_resumoNF);
  for (TDadosMemoria* d : {m_docus, m_movs, m_ocs, m_itensOC, m_nfs, m_itensNF}) d->fecha();
  // While the blockers live, the moves back to the first tabs emit no currentChanged, so nothing
  // reacts to the reset as if the user had changed tabs.
  const QSignalBlocker b1(m_paginas), b2(m_paginasOC), b3(m_paginasNF);
  m_paginas->setCurrentIndex(phResumo);
  m_paginasOC->setCurrentIndex(0);
  m_paginasNF->setCurrentIndex(0);
}

// Unlike PLimpaHistorico, this also forgets the supplier and empties the credit tab, so opening
// that tab afterwards reads no rows.
void TFHistoricoFornecedor::PLimpa()
{
  PLimpaHistorico();
  m_codFornec.clear();
  m_credito->PLimpa();
}

void TFHistoricoFornecedor::PCarregaFiliaisCredito() { m_credito->PCarregaFiliaisCredito(); }

void TFHistoricoFornecedor::PHabilitaRodapeCredito(bool habilitado) { m_credito->PHabilitaRodapeCredito(habilitado); }

// Stops at the first missing table. The callers then return before building their query, so a
// database without these tables gives an empty list and not an SQL error.
bool TFHistoricoFornecedor::existemTabelas(const QStringList& tabelas) const
{
  for (const QString& t : tabelas)
    if (!FExisteTabela(bancoHistorico(), t)) return false;
  return true;
}

// The order matters. Emptying comes first, even for an empty code, so nothing of the previous
// supplier stays; the code is stored before the queries that bind it; each summary follows the
// reading of its list. Credits are not read here: the first tab is now the current one, so the
// credit tab has to be opened again and aoMudarPagina reads it then.
void TFHistoricoFornecedor::PMostraHistorico(const QString& codFornec)
{
  PLimpaHistorico();
  m_codFornec = codFornec.trimmed();
  if (m_codFornec.isEmpty()) return;
  abreOCs();
  resume(m_resumoOC, m_ocs, QStringLiteral("NUMEROOC"), QStringLiteral("VALOR"));
  abreNFs();
  resume(m_resumoNF, m_nfs, QStringLiteral("NUMERONFORIGINAL"), QStringLiteral("TOTALNF"));
  abreDocsAbertos();
  abreMovimentacao();
  // The item tabs take the current row of these grids as their parent, so one is chosen from the
  // start.
  m_gradeOCs->setRegistroAtual(0);
  m_gradeNFs->setRegistroAtual(0);
}

// First and last in list order (by emission date), the largest the first row
// strictly above every one before it (an untouched largest counts as 0),
// total, count and average.
void TFHistoricoFornecedor::resume(TResumo& r, TDadosMemoria* dados, const QString& campoNumero,
                                   const QString& campoValor)
{
  if (dados->IsEmpty()) return;
  const auto preenche = [&](int linha, QLineEdit* data, QLineEdit* numero, QLineEdit* valor) {
    data->setText(dataHist(dados->valor(linha, QStringLiteral("DT_EMISSAO"))));
    numero->setText(dados->valor(linha, campoNumero).toString().trimmed());
    valor->setText(valorHist(dados->valor(linha, campoValor).toDouble()));
  };
  // Row 0 is the earliest document only because both queries order by emission date.
  preenche(0, r.dtPrimeira, r.numPrimeira, r.vlrPrimeira);
  double maior = 0, total = 0;
  int quantidade = 0;
  for (int i = 0; i < dados->RecordCount(); ++i) {
    const double valor = dados->valor(i, campoValor).toDouble();
    // With values 100, 300 and 300 the second row is taken and the third is not. A list with no
    // value above 0 leaves the fields of the largest blank.
    if (!(maior >= valor)) {
      maior = valor;
      preenche(i, r.dtMaior, r.numMaior, r.vlrMaior);
    }
    total += valor;
    ++quantidade;
  }
  r.total->setText(valorHist(total));
  r.quantidade->setText(QString::number(quantidade));
  // Values of 100, 300 and 500 give a total of 900, a count of 3 and an average of 300.
  if (quantidade != 0) r.media->setText(valorHist(total / quantidade));
  preenche(dados->RecordCount() - 1, r.dtUltima, r.numUltima, r.vlrUltima);
}

void TFHistoricoFornecedor::abreOCs()
{
  if (!existemTabelas({"OCCABEC", "OCITENS", "COMPRADOR", "CONDPAG"})) return;
  TConsulta q(bancoHistorico());
  // An order's value is the sum of its items after the unit discount, plus freight and surcharge,
  // less the order's own discount: 10 units at 5.00 less 0.50 and 2 at 20.00 make 85, and freight
  // of 10 with a discount of 5 gives 90. The order's own amounts must be in Group By because they
  // stand outside the sum. Left joins keep an order whose buyer or payment term has no row.
  q.setSQL(QStringLiteral(
      "Select oc.NumeroOC, oc.CodComprador, co.Nome As NomeComprador, oc.Dt_Emissao, oc.CodPrazo,\n"
      "       pz.Descricao As DescPrazo, oc.Fechado, oc.Autorizado,\n"
      "       Sum(oi.Quantidade * (oi.PrecoUnit - oi.Desconto)) + oc.VlrFrete + oc.Acrescimo - oc.DescontoVlr As Valor\n"
      "  From OCCabec oc\n"
      "  Left Join OCItens oi On oi.NumeroOC = oc.NumeroOC\n"
      "  Left Join Comprador co On co.CodComprador = oc.CodComprador\n"
      "  Left Join CondPag pz On pz.CodPrazo = oc.CodPrazo\n"
      " Where oc.CodFornec = :PCODFORNEC\n"
      " Group By oc.NumeroOC, oc.CodComprador, co.Nome, oc.Dt_Emissao, oc.CodPrazo, pz.Descricao, oc.Fechado,\n"
      "          oc.Autorizado, oc.VlrFrete, oc.Acrescimo, oc.DescontoVlr\n"
      " Order By oc.Dt_Emissao, oc.NumeroOC"));
  q.ParamByName(QStringLiteral("PCODFORNEC")).setAsString(m_codFornec);
  abreNoConjuntoHist(m_ocs, q);
  m_ocs->setMascara(QStringLiteral("VALOR"), kHistValor);
}

void TFHistoricoFornecedor::abreItensOC()
{
  // The old items go first, so an early return cannot leave those of another order on the screen.
  m_itensOC->fecha();
  const int linha = m_gradeOCs->registroAtual();
  if (linha < 0 || m_ocs->IsEmpty() || !existemTabelas({"OCITENS", "PRODUTO"})) return;
  TConsulta q(bancoHistorico());
  q.setSQL(QStringLiteral("Select oi.CodEmpresa, oi.CodItem, pr.Descricao, oi.CodGrade, oi.Dt_Entrega, oi.Quantidade,\n"
                          "       oi.PrecoUnit, oi.Desconto, oi.QuantEntregue, oi.AliqIpi, oi.AliqICMS\n"
                          "  From OCItens oi\n"
                          "  Left Join Produto pr On pr.CodProd = oi.CodItem\n"
                          " Where oi.NumeroOC = :PNUMEROOC\n"
                          " Order By oi.CodEmpresa, oi.CodItem"));
  q.ParamByName(QStringLiteral("PNUMEROOC")).setValue(m_ocs->valor(linha, QStringLiteral("NUMEROOC")));
  abreNoConjuntoHist(m_itensOC, q);
  mascarasHist(m_itensOC, {"PRECOUNIT", "DESCONTO", "ALIQIPI", "ALIQICMS"}, kHistValor);
  mascarasHist(m_itensOC, {"QUANTIDADE", "QUANTENTREGUE"}, kHistQuantidade);
}

// Builds one list from two invoice tables, using whichever exist. Each select is added together
// with its own parameter, so the binding loop names only parameters that are in the text. Union
// needs the same columns in the same order on both sides, which the shared colunas template
// provides.
void TFHistoricoFornecedor::abreNFs()
{
  if (!existemTabelas({"CDOPERC", "CONDPAG"})) return;
  // arg replaces every %1 with the table's alias, so one text serves both selects.
  const QString colunas = QStringLiteral(
      "%1.Dt_Emissao, %1.Dt_Entrada, %1.CodOper, co.Descricao As Operacao, %1.NumeroOC, %1.NOP, %1.TotalNF,\n"
      "       %1.DescPerc, %1.TotalIPI, %1.Encargos, %1.FreteNF, %1.FreteConhec, %1.TotalICM, %1.ICMSubsTit,\n"
      "       %1.CodPrazo, pz.Descricao As Prazo\n");
  const QString juncoes = QStringLiteral("  Left Join CdOperc co On co.CodOper = %1.CodOper\n"
                                         "  Left Join CondPag pz On pz.CodPrazo = %1.CodPrazo\n");
  QStringList selecoes;
  QList<QPair<QString, QString>> parametros;
  if (FExisteTabela(bancoHistorico(), QStringLiteral("NFENTRC"))) {
    // A service invoice is known by its own number.
    const QString numero = FExisteCampo(bancoHistorico(), QStringLiteral("NFENTRC"), QStringLiteral("NUMERONFSE"))
                               ? QStringLiteral("Case When Coalesce(ne.NumeroNfse, '') <> '' Then ne.NumeroNfse\n"
                                                "            Else ne.NumeroNFOriginal End")
                               : QStringLiteral("ne.NumeroNFOriginal");
    // NumeroNF is the key by which abreItensNF finds the items; NumeroNFOriginal is the number
    // shown, and it takes NumeroNfse where that column exists and is filled in.
    selecoes << "Select ne.CodEmpresa, ne.NumeroNF, " + numero + " As NumeroNFOriginal,\n       " +
                    colunas.arg(QStringLiteral("ne")) + "  From NFEntrC ne\n" + juncoes.arg(QStringLiteral("ne")) +
                    " Where ne.CodFornec = :PCODFORNEC\n";
    parametros << qMakePair(QStringLiteral("PCODFORNEC"), m_codFornec);
  }
  if (FExisteTabela(bancoHistorico(), QStringLiteral("NFENTRCMAT"))) {
    selecoes << "Select mat.CodEmpresa, mat.NumeroNF, mat.NumeroNF As NumeroNFOriginal,\n       " +
                    colunas.arg(QStringLiteral("mat")) + "  From NfEntrCMat mat\n" + juncoes.arg(QStringLiteral("mat")) +
                    " Where mat.CodFornec = :PCODFORNECMAT\n";
    parametros << qMakePair(QStringLiteral("PCODFORNECMAT"), m_codFornec);
  }
  if (selecoes.isEmpty()) return;
  TConsulta q(bancoHistorico());
  // The positions count the selected columns: 4 is Dt_Emissao and 2 is NumeroNF. Adding a column
  // ahead of them would change the sorting, and with it the first and last invoice in resume.
  // Plain Union also merges rows that are equal in every column.
  q.setSQL(selecoes.join(QStringLiteral("Union\n")) + QStringLiteral("Order By 4, 2"));
  for (const auto& p : parametros) q.ParamByName(p.first).setAsString(p.second);
  abreNoConjuntoHist(m_nfs, q);
  mascarasHist(m_nfs, {"TOTALNF", "DESCPERC", "TOTALIPI", "ENCARGOS", "FRETENF", "FRETECONHEC", "TOTALICM", "ICMSUBSTIT"},
               kHistValor);
}

void TFHistoricoFornecedor::abreItensNF()
{
  m_itensNF->fecha();
  const int linha = m_gradeNFs->registroAtual();
  if (linha < 0 || m_nfs->IsEmpty() || !existemTabelas({"NFENTRI", "PRODUTO"})) return;
  TConsulta q(bancoHistorico());
  // Branch, number and supplier together pick the invoice, so the same number at another branch or
  // from another supplier brings in no items.
  q.setSQL(QStringLiteral("Select ni.CodProd, ni.CodGrade, pr.Descricao, ni.CFOP, ni.Quantidade, ni.PrecoNF, ni.DescVlr,\n"
                          "       ni.AliqIPI, ni.AliqICM, ni.BaseICM\n"
                          "  From NFEntrI ni\n"
                          "  Left Join Produto pr On pr.CodProd = ni.CodProd\n"
                          " Where ni.CodEmpresa = :PCODEMPRESA\n"
                          "   And ni.NumeroNF = :PNUMERONF\n"
                          "   And ni.CodFornec = :PCODFORNEC"));
  q.ParamByName(QStringLiteral("PCODEMPRESA")).setValue(m_nfs->valor(linha, QStringLiteral("CODEMPRESA")));
  q.ParamByName(QStringLiteral("PNUMERONF")).setValue(m_nfs->valor(linha, QStringLiteral("NUMERONF")));
  q.ParamByName(QStringLiteral("PCODFORNEC")).setAsString(m_codFornec);
  abreNoConjuntoHist(m_itensNF, q);
  mascarasHist(m_itensNF, {"PRECONF", "DESCVLR", "ALIQIPI", "ALIQICM", "BASEICM"}, kHistValor);
  mascarasHist(m_itensNF, {"QUANTIDADE"}, kHistQuantidade);
}

void TFHistoricoFornecedor::abreDocsAbertos()
{
  if (!existemTabelas({"DOCUPAG", "TIPODOC"})) return;
  TConsulta q(bancoHistorico());
  // Documents in situation 2 or 4 are left out. What remains is the amount less discount and less
  // what was paid, with JUROSMULTA not counted: 200 less 10 less 50 gives 140. DESCSITU is first a
  // copy of the situation code, there to give the dataset a text column that the loop below
  // overwrites with the description.
  q.setSQL(QStringLiteral(
      "Select DP.CODEMPRESA, DP.TIPODOCTO, TD.DESCTIPO, DP.CODDOCTO, DP.DT_EMISSAO, DP.DT_VENCIMENTO, DP.VALORDOCTO,\n"
      "       DP.VALORDESC, DP.VALORPAGO, DP.JUROSMULTA, DP.VALORDOCTO - DP.VALORDESC - DP.VALORPAGO As VALORRESTANTE,\n"
      "       DP.SITUACAO, Cast(DP.SITUACAO As VarChar(16)) As DESCSITU, DP.HISTORICO\n"
      "  From DOCUPAG DP\n"
      "  Left Join TIPODOC TD On TD.TIPODOCTO = DP.TIPODOCTO\n"
      " Where DP.SITUACAO <> '2' And DP.SITUACAO <> '4'\n"
      "   And DP.CODFORNEC = :PCODFORNEC\n"
      " Order By DP.DT_VENCIMENTO, DP.CODDOCTO, DP.TIPODOCTO"));
  q.ParamByName(QStringLiteral("PCODFORNEC")).setAsString(m_codFornec);
  abreNoConjuntoHist(m_docus, q);
  const int campo = m_docus->indiceCampo(QStringLiteral("DESCSITU"));
  for (int i = 0; i < m_docus->RecordCount(); ++i)
    m_docus->setValor(i, campo, FDescSituacao(QStringLiteral("R"), m_docus->valor(i, QStringLiteral("SITUACAO")).toString()));
  mascarasHist(m_docus, {"VALORDOCTO", "VALORDESC", "VALORPAGO", "JUROSMULTA", "VALORRESTANTE"}, kHistValor);
}

void TFHistoricoFornecedor::abreMovimentacao()
{
  if (!existemTabelas({"MOVIPAG", "TIPODOC"})) return;
  TConsulta q(bancoHistorico());
  // DESCMOV begins as a cast copy of TIPOMOV and is replaced row by row with the description; the
  // field must be in the result for setValor to have a place to write. Movements of the same date
  // follow DATAHORA and then NUMORD.
  q.setSQL(QStringLiteral(
      "Select MP.CODEMPRESA, MP.TIPODOCTO, TD.DESCTIPO, MP.CODDOCTO, MP.NUMORD, MP.TIPOMOV,\n"
      "       Cast(MP.TIPOMOV As VarChar(14)) As DESCMOV, MP.DT_MOVIMENTO, MP.DT_VENCIMENTO, MP.VALORDESC, MP.VALORMOV,\n"
      "       MP.JUROSMULTA, MP.OBSERVACAO, MP.DATAHORA\n"
      "  From MOVIPAG MP\n"
      "  Left Join TIPODOC TD On TD.TIPODOCTO = MP.TIPODOCTO\n"
      " Where MP.CODFORNEC = :PCODFORNEC\n"
      " Order By MP.DT_MOVIMENTO, MP.DATAHORA, MP.NUMORD, MP.CODDOCTO"));
  q.ParamByName(QStringLiteral("PCODFORNEC")).setAsString(m_codFornec);
  abreNoConjuntoHist(m_movs, q);
  const int campo = m_movs->indiceCampo(QStringLiteral("DESCMOV"));
  for (int i = 0; i < m_movs->RecordCount(); ++i)
    m_movs->setValor(i, campo, FDescTipoMov(m_movs->valor(i, QStringLiteral("TIPOMOV")).toString().trimmed()));
  mascarasHist(m_movs, {"VALORDESC", "VALORMOV", "JUROSMULTA"}, kHistValor);
}

void TFHistoricoFornecedor::aoMudarPagina(int indice)
{
  // Each opening of the tab reads the credits anew with the combo back on item 0, so a branch
  // chosen earlier is not kept. Without a supplier, PCarrega only empties the tab.
  if (indice == phCredito) m_credito->PCarrega(m_codFornec);
}

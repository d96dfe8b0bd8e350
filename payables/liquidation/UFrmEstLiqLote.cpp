/*
 * Finds batch liquidations of the logged branch by number, supplier and period, and reverses the
 * ones the user marks. The search validates the filters, which also fixes the period in m_ini and
 * m_fim, then fills m_liquidacoes with one entry per branch, supplier and number, each holding its
 * own documents. The upper grid mirrors that list row by row, and the lower grid shows the
 * documents of the current row. Marks live in the list and not in the grid, and the reversal reads
 * them from there. The reversal works by number, so the entries sharing a number are marked and
 * reversed together. The list and both grids must therefore be filled and emptied together.
 */
#include "payables/liquidation/UFrmEstLiqLote.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UCursorEspera.h"
#include "core/controles/UFuncoesGrade.h"
#include "core/datas/UDatas.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "finance/liquidacao/ULiqlotepagarportipoDAO.h"
#include "finance/modulos/UDm2.h"
#include "finance/modulos/UDmPag.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include "payables/comum/UListasModulo.h"
#include "payables/liquidation/UEstornoLiquidacaoLote.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString ezjMsgSemDocumentos = QStringLiteral("Não foi encontrado nenhum documento liquidado para estes filtros.");

QString ezjValor(double v) { return FFormataValor(QStringLiteral("###,###,##0.00"), v).trimmed(); }

// An invalid date, which is how a null database date arrives here, becomes an empty cell.
QString ezjData(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

QTableWidgetItem* ezjItem(const QString& texto, bool direita = false)
{
  auto* i = new QTableWidgetItem(texto);
  i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  if (direita) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return i;
}

void ezjPreparaGrade(QTableWidget* g, const QStringList& titulos)
{
  g->setColumnCount(titulos.size());
  g->setHorizontalHeaderLabels(titulos);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->verticalHeader()->hide();
  // Each column at least as wide as its heading ("Cód. Fornecedor" whole).
  PAjustaColunasAosTitulos(g);
}

// True when a date field holds no digit at all: "  /  /    " counts as blank, while "01/  /    "
// counts as typed and goes on to be validated.
bool ezjSoMascara(const QString& texto)
{
  for (const QChar c : texto)
    if (c.isDigit()) return false;
  return true;
}

} // namespace

TFrmEstLiqLote::TFrmEstLiqLote(QWidget* pai, TConexaoBanco* conexao)
  : TFrmBasico(pai), m_conexao(conexao ? conexao : TConexoesPrograma::get()->CnOrvalis())
{
  setObjectName(QStringLiteral("FrmEstLiqLote"));
  setWindowTitle(QStringLiteral("Estorno de Liquidação em Lote"));
  // The modules on the main window's database, or on the connection the window was given.
  m_dmPag = std::make_unique<TDmPag>(conexao);
  m_dm2 = std::make_unique<TDm2>(conexao);
  setModal(true);
  // The batch window holds it for the length of its modal run (on its
  // stack): closing ends the run, the owner frees it.
  setAttribute(Qt::WA_DeleteOnClose, false);
  resize(760, 520);

  m_numLiq = new QLineEdit(this);
  m_numLiq->setObjectName(QStringLiteral("NumLiq"));
  // Only digits can be typed, but their quantity is not limited; a number too large for an int is
  // caught later by FValidaFiltros.
  m_numLiq->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_numLiq));
  m_codFornec = new QLineEdit(this);
  m_codFornec->setObjectName(QStringLiteral("CodFornec"));
  // Six is also the width to which PSaiFornecedor pads the code.
  m_codFornec->setMaxLength(6);
  m_mostraFornec = new QLineEdit(this);
  m_mostraFornec->setObjectName(QStringLiteral("MostraFornec"));
  m_mostraFornec->setReadOnly(true);
  m_mostraFornec->setFocusPolicy(Qt::NoFocus);
  m_dataIni = pgEditData(this, "DataIni");
  m_dataFim = pgEditData(this, "DataFim");
  m_dataIni->setToolTip(QStringLiteral("Período de Liquidação"));
  m_dataFim->setToolTip(QStringLiteral("Período de Liquidação"));

  m_btLocalizar = pgBotao(this, "&Buscar", "BtLocalizar");
  m_btOK = pgBotao(this, "&Estornar", "BtOK");
  m_btLimpar = pgBotao(this, "Li&mpar", "BtLimpar");
  m_btSair = pgBotao(this, "&Sair", "BtSair");
  // Reversal becomes available only after a search that found something; PLimpa and the start of
  // each new search switch it off again.
  m_btOK->setEnabled(false);

  m_gridDocsGerados = new QTableWidget(this);
  m_gridDocsGerados->setObjectName(QStringLiteral("GridDocsGerados"));
  ezjPreparaGrade(m_gridDocsGerados, {QString(), QStringLiteral("Sel."), QStringLiteral("Nº Liquidação"),
                                      QStringLiteral("Filial"), QStringLiteral("Cód. Fornecedor"),
                                      QStringLiteral("Nome Fornecedor"), QStringLiteral("Valor Pago")});
  m_gridDocsGerados->setColumnWidth(clAtual, 14);
  m_gridDocsGerados->setColumnWidth(clSel, 34);
  m_gridDocsGerados->setColumnWidth(clNomeFornec, 240);
  m_gridDocsGerados->installEventFilter(this);
  m_gridDocs = new QTableWidget(this);
  m_gridDocs->setObjectName(QStringLiteral("GridDocs"));
  ezjPreparaGrade(m_gridDocs, {QStringLiteral("Tipo"), QStringLiteral("Documento"), QStringLiteral("Emissão"),
                               QStringLiteral("Vencimento"), QStringLiteral("Valor Pago"), QStringLiteral("Valor Desc."),
                               QStringLiteral("Juros/Multa")});

  auto* filtros = new QGridLayout;
  filtros->addWidget(new QLabel(QStringLiteral("Liquidação nº"), this), 0, 0);
  filtros->addWidget(m_numLiq, 0, 1);
  filtros->addWidget(new QLabel(QStringLiteral("Fornecedor"), this), 1, 0);
  filtros->addWidget(m_codFornec, 1, 1);
  filtros->addWidget(m_mostraFornec, 1, 2, 1, 3);
  filtros->addWidget(new QLabel(QStringLiteral("Liquidado de"), this), 2, 0);
  filtros->addWidget(m_dataIni, 2, 1);
  filtros->addWidget(new QLabel(QStringLiteral(" a "), this), 2, 2);
  filtros->addWidget(m_dataFim, 2, 3);
  auto* botoes = new QHBoxLayout;
  for (QPushButton* b : {m_btLocalizar, m_btOK, m_btLimpar, m_btSair}) botoes->addWidget(b);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(filtros);
  principal->addWidget(new QLabel(QStringLiteral("Documentos Gerados"), this));
  principal->addWidget(m_gridDocsGerados, 2);
  principal->addWidget(new QLabel(QStringLiteral("Documentos Liquidados"), this));
  principal->addWidget(m_gridDocs, 1);
  principal->addLayout(botoes);

  connect(m_btLocalizar, &QPushButton::clicked, this, &TFrmEstLiqLote::BtLocalizarClick);
  connect(m_btOK, &QPushButton::clicked, this, &TFrmEstLiqLote::BtOKClick);
  connect(m_btLimpar, &QPushButton::clicked, this, &TFrmEstLiqLote::PLimpa);
  connect(m_btSair, &QPushButton::clicked, this, &QWidget::close);
  connect(m_gridDocsGerados, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) { PMarca(linha); });
  // The signal also comes when only the column changes, hence the row test: the documents are
  // rebuilt only for another row. With no current row `linha` is -1, which PMontaGridDocupag
  // accepts and answers with an empty grid.
  connect(m_gridDocsGerados, &QTableWidget::currentCellChanged, this,
          [this](int linha, int, int anterior, int) {
            if (linha == anterior) return;
            PDesenhaMarcas();
            PMontaGridDocupag(linha);
          });
}

// Defined here, where the headers of both modules are included, because a unique_ptr needs the
// complete type to destroy what it holds.
TFrmEstLiqLote::~TFrmEstLiqLote() = default;

// While documents are listed, Esc only clears the search; with the lower grid empty the key goes
// to the base window.
bool TFrmEstLiqLote::FTeclaEsc()
{
  if (m_gridDocs->rowCount() > 0) {
    PLimpa();
    return true;
  }
  return TFrmBasico::FTeclaEsc();
}

// The supplier is checked when left with Enter (Tab or the mouse leave it as
// typed; the search checks it again).
bool TFrmEstLiqLote::FTeclaEnter()
{
  if (focusWidget() == m_codFornec && !m_codFornec->text().trimmed().isEmpty()) {
    PSaiFornecedor();
    if (m_codFornec->text().trimmed().isEmpty()) return true;  // refused: the field keeps the focus
  }
  return TFrmBasico::FTeclaEnter();
}

bool TFrmEstLiqLote::eventFilter(QObject* alvo, QEvent* evento)
{
  // Space marks or unmarks the current row, as a double click does. The key is consumed so that
  // the grid does not also act on it; with no current row PMarca receives -1 and does nothing.
  if (alvo == m_gridDocsGerados && evento->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Space) {
    PMarca(m_gridDocsGerados->currentRow());
    return true;
  }
  // Enter on the empty supplier code opens the supplier search.
  if (alvo == m_codFornec && evento->type() == QEvent::KeyPress && m_codFornec->text().trimmed().isEmpty()) {
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
      pgPesquisaFornecedor(m_codFornec, m_mostraFornec);
      return true;
    }
  }
  return TFrmBasico::eventFilter(alvo, evento);
}

void TFrmEstLiqLote::PLimpa()
{
  m_numLiq->clear();
  m_codFornec->clear();
  m_mostraFornec->clear();
  m_dataIni->clear();
  m_dataFim->clear();
  // The list is emptied before the grid rows, so a row change raised while the grid shrinks finds
  // no liquidation to show.
  m_liquidacoes.clear();
  m_gridDocsGerados->setRowCount(0);
  m_gridDocs->setRowCount(0);
  m_btOK->setEnabled(false);
  m_numLiq->setFocus();
}

// Completes the code and shows the supplier's name. An unknown code is refused, and the callers
// recognise the refusal by finding the field empty afterwards, so that link must be kept when
// changing either side.
void TFrmEstLiqLote::PSaiFornecedor()
{
  const QString codigo = m_codFornec->text().trimmed();
  if (codigo.isEmpty()) {
    m_mostraFornec->clear();
    return;
  }
  // Codes are compared as text with leading zeros, so "123" becomes "000123" before it is looked
  // up or used as a filter.
  const QString cheio = codigo.rightJustified(6, QLatin1Char('0'));
  m_codFornec->setText(cheio);
  // The supplier query of the window's lookup module.
  const QString nome = pgNomeFornecedorModulo(m_dm2->Fornece(), cheio);
  // Read after the lookup above, which runs this query. The test is on the row found and not on
  // the name, so a supplier registered with a blank name is not taken for a missing one.
  if (m_dm2->Fornece().IsEmpty()) {
    m_mostraFornec->clear();
    pgRecusa(m_codFornec, QStringLiteral("Fornecedor não cadastrado."), true);
    return;
  }
  m_mostraFornec->setText(nome);
}

// Looks in the one-row table first and then in LIQLOTEPAGARPORTIPO, where a number may have
// several rows and the one with the lowest ID decides. The result is empty when neither table has
// the number.
QString TFrmEstLiqLote::FFilialDaLiquidacao(int numero)
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT FIRST 1 CODEMPRESA FROM LIQLOTEPAGAR WHERE ORDEMLIQPAGAR = :Num"));
  q.ParamByName(QStringLiteral("Num")).setAsInteger(numero);
  q.Open();
  if (!q.IsEmpty()) return q.Fields(0).AsString().trimmed();
  q.setSQL(QStringLiteral("SELECT FIRST 1 CODEMPRESA FROM LIQLOTEPAGARPORTIPO WHERE NUMLIQUIDACAO = :Num ORDER BY ID"));
  q.ParamByName(QStringLiteral("Num")).setAsInteger(numero);
  q.Open();
  return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
}

// Checks number, supplier and dates in that order and stops at the first refusal. m_ini and m_fim
// are assigned only at the end, so after a refusal they still hold the period of the last accepted
// search.
bool TFrmEstLiqLote::FValidaFiltros()
{
  const QString numero = m_numLiq->text().trimmed();
  bool ok = true;
  // `ok` starts as true so that a blank number passes as "no filter". A text such as 9999999999
  // gets past the field's validator but does not fit an int (at most 2147483647), and is refused
  // here.
  if (!numero.isEmpty()) numero.toInt(&ok);
  if (!ok) {
    TMessageUtil::FAlerta(QStringLiteral("Número de liquidação inválido."));
    PLimpa();
    return false;
  }
  if (!m_codFornec->text().trimmed().isEmpty()) {
    // Repeated here because the field can be left without Enter, with the code neither padded nor
    // checked.
    PSaiFornecedor();
    if (m_codFornec->text().trimmed().isEmpty()) return false;
  }
  // Completes a partly typed date. When completion fails the error is swallowed on purpose and the
  // text stays as typed, for the checks below to report it to the user.
  const auto completa = [](QLineEdit* e) {
    if (ezjSoMascara(e->text())) return;
    try {
      e->setText(FCompletaData(e->text()));
    } catch (const EErro&) {
    }
  };
  completa(m_dataIni);
  completa(m_dataFim);
  const QDate ini = QDate::fromString(m_dataIni->text(), QStringLiteral("dd/MM/yyyy"));
  const QDate fim = QDate::fromString(m_dataFim->text(), QStringLiteral("dd/MM/yyyy"));
  // A typed end date has the two fields checked together as a period. Without one, only a typed
  // start date needs checking, and two blank fields pass.
  if (!ezjSoMascara(m_dataFim->text())) {
    if (!FValidaPeriodo(m_dataIni, m_dataFim, QStringLiteral("data inicial"), QStringLiteral("data final"),
                        QStringLiteral("Fim")))
      return false;
  } else if (!ezjSoMascara(m_dataIni->text()) && !ini.isValid()) {
    TMessageUtil::FAlerta(QStringLiteral("Data inválida!"), m_dataIni);
    return false;
  }
  // A blank side becomes a far limit, so the queries can use the same BETWEEN in every case: with
  // only a start typed, the period runs from that day to the first day of 2999.
  m_ini = ini.isValid() ? ini : QDate(1901, 1, 1);
  m_fim = fim.isValid() ? fim : QDate(2999, 1, 1);
  return true;
}

void TFrmEstLiqLote::BtLocalizarClick()
{
  if (!FValidaFiltros()) return;
  // The old result goes only after the filters were accepted. From here on, a search that fails or
  // finds nothing leaves no row that could still be reversed.
  m_liquidacoes.clear();
  m_gridDocsGerados->setRowCount(0);
  m_gridDocs->setRowCount(0);
  m_btOK->setEnabled(false);

  const QString texto = m_numLiq->text().trimmed();
  // Zero counts as no number, in agreement with the `numero > 0` tests in PMontaGridLiquidacoes.
  if (!texto.isEmpty() && texto.toInt() > 0) {
    const int numero = texto.toInt();
    if (!TLiqlotepagarportipoDAO(m_conexao).LiquidacaoRegistrada(numero)) {
      TMessageUtil::FAlerta(QStringLiteral("Não foi possível localizar liquidação com o número informado."));
      PLimpa();
      return;
    }
    // The list query only reads the logged branch, so without this test a number of another branch
    // would merely seem to have no documents. The user is told instead which branch to open.
    const QString filial = FFilialDaLiquidacao(numero);
    if (filial != EmpresaAtual.trimmed()) {
      TConsulta q(m_conexao);
      q.setSQL(QStringLiteral("SELECT NOMEEMPRESA FROM FILIAIS WHERE CODEMPRESA = :Filial"));
      q.ParamByName(QStringLiteral("Filial")).setAsString(filial);
      q.Open();
      const QString nome = q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
      TMessageUtil::FAlerta(QStringLiteral("A liquidação informada só poderá ser estornada na filial de origem da "
                                           "liquidação.\r\nAcesse a filial ") +
                            filial + QStringLiteral(" - ") + nome + QStringLiteral(" e faça o estorno."));
      PLimpa();
      return;
    }
  }

  {
    TCursorEspera espera;
    // The window takes no input while the queries run. It must be enabled again on both ways out,
    // before a message is shown or a field receives the focus.
    setEnabled(false);
    try {
      PMontaGridLiquidacoes();
    } catch (const EErro& e) {
      setEnabled(true);
      // The failure may have come after some entries were already read; clearing the list and the
      // grids keeps them in step.
      m_liquidacoes.clear();
      m_gridDocsGerados->setRowCount(0);
      m_gridDocs->setRowCount(0);
      TMessageUtil::FErro(e.mensagem());
      return;
    }
    setEnabled(true);
  }
  // The filters stay as typed, so that the user can adjust them and search again.
  if (m_liquidacoes.isEmpty()) {
    TMessageUtil::FAlerta(ezjMsgSemDocumentos);
    m_numLiq->setFocus();
    return;
  }
  m_btOK->setEnabled(true);
  m_gridDocsGerados->setFocus();
}

// Reads the liquidations that match the filters, loads the documents of each one through
// PMontaSqlDocupag, and only then draws the upper grid. It relies on the period and the padded
// supplier code left by FValidaFiltros.
void TFrmEstLiqLote::PMontaGridLiquidacoes()
{
  const int numero = m_numLiq->text().trimmed().toInt();
  const QString codFornec = m_codFornec->text().trimmed();
  // The same conditions for the older and the current liquidations; every value bound.
  const auto condicoes = [&](const QString& sufixo) {
    // The text is used twice in one statement, so the suffix keeps the parameter names apart:
    // :FornIni%1 gives :FornIniA and :FornIniB. A null ESTORNADO counts as not reversed; without
    // the COALESCE the comparison with null would drop those rows.
    QString c = QStringLiteral(" AND D.SITUACAO IN ('2', '3') AND D.CODFORNEC BETWEEN :FornIni%1 AND :FornFim%1 "
                               "AND M.DT_MOVIMENTO BETWEEN :Ini%1 AND :Fim%1 AND M.TIPOMOV <> '8' "
                               "AND M.ORDEMLIQPAGAR IS NOT NULL AND M.ORDEMLIQPAGAR > 0 "
                               "AND COALESCE(M.ESTORNADO, 'N') <> 'S'")
                  .arg(sufixo);
    if (numero > 0) c += QStringLiteral(" AND M.ORDEMLIQPAGAR = :Num%1").arg(sufixo);
    return c;
  };
  const QString juncaoDoc = QStringLiteral(" JOIN DOCUPAG D ON D.CODEMPRESA = M.CODEMPRESA AND D.TIPODOCTO = M.TIPODOCTO "
                                           "AND D.CODDOCTO = M.CODDOCTO AND D.CODFORNEC = M.CODFORNEC ");
  TConsulta q(m_conexao);
  // The first half takes movements by the number in LIQLOTEPAGAR; the second takes those whose
  // NUMORD is recorded in LIQLOTEPAGARPORTIPO as well. The grouping gives one row per branch,
  // supplier and number, so number 15 paid to two suppliers appears twice. The left join on
  // FORNECE keeps movements whose supplier is not registered there.
  q.setSQL(QStringLiteral("SELECT X.CODEMPRESA, X.CODFORNEC, X.ORDEMLIQPAGAR, X.NOME, SUM(X.VALORMOV) AS VALOR FROM ("
                          "SELECT M.CODEMPRESA, M.CODFORNEC, M.ORDEMLIQPAGAR, F.NOME, M.VALORMOV FROM MOVIPAG M") +
           juncaoDoc +
           QStringLiteral("JOIN LIQLOTEPAGAR L ON L.ORDEMLIQPAGAR = M.ORDEMLIQPAGAR "
                          "LEFT JOIN FORNECE F ON F.CODFORNEC = M.CODFORNEC WHERE L.CODEMPRESA = :EmpresaA") +
           condicoes(QStringLiteral("A")) +
           QStringLiteral(" UNION ALL SELECT M.CODEMPRESA, M.CODFORNEC, M.ORDEMLIQPAGAR, F.NOME, M.VALORMOV FROM MOVIPAG M") +
           juncaoDoc +
           QStringLiteral("JOIN LIQLOTEPAGARPORTIPO K ON K.NUMLIQUIDACAO = M.ORDEMLIQPAGAR AND K.TIPOENTIDADE = 4 "
                          "AND K.NUMORD = M.NUMORD LEFT JOIN FORNECE F ON F.CODFORNEC = M.CODFORNEC "
                          "WHERE K.CODEMPRESA = :EmpresaB") +
           condicoes(QStringLiteral("B")) +
           QStringLiteral(") X GROUP BY X.CODEMPRESA, X.CODFORNEC, X.ORDEMLIQPAGAR, X.NOME "
                          "ORDER BY X.ORDEMLIQPAGAR, X.CODFORNEC"));
  // Each value is bound once for each half; a parameter added to `condicoes` must be bound in this
  // loop too.
  for (const QString& s : {QStringLiteral("A"), QStringLiteral("B")}) {
    q.ParamByName(QStringLiteral("Empresa") + s).setAsString(EmpresaAtual.trimmed());
    // A blank supplier becomes the whole range from 000000 to 999999; a typed one is both ends of
    // the range and so matches only itself.
    q.ParamByName(QStringLiteral("FornIni") + s).setAsString(codFornec.isEmpty() ? QStringLiteral("000000") : codFornec);
    q.ParamByName(QStringLiteral("FornFim") + s).setAsString(codFornec.isEmpty() ? QStringLiteral("999999") : codFornec);
    q.ParamByName(QStringLiteral("Ini") + s).setAsDateTime(m_ini.startOfDay());
    q.ParamByName(QStringLiteral("Fim") + s).setAsDateTime(m_fim.startOfDay());
    // Bound under the same test that put :Num into the statement, since otherwise the parameter
    // would not exist.
    if (numero > 0) q.ParamByName(QStringLiteral("Num") + s).setAsInteger(numero);
  }
  q.Open();
  for (; !q.Eof(); q.Next()) {
    TLiquidacao l;
    l.filial = q.FieldByName(QStringLiteral("CODEMPRESA")).AsString().trimmed();
    l.codFornec = q.FieldByName(QStringLiteral("CODFORNEC")).AsString().trimmed();
    l.numero = q.FieldByName(QStringLiteral("ORDEMLIQPAGAR")).AsInteger();
    l.nomeFornec = q.FieldByName(QStringLiteral("NOME")).AsString().trimmed();
    // Runs its own query for each row read here, so a search costs one query more than the number
    // of rows it lists.
    PMontaSqlDocupag(l);
    m_liquidacoes << l;
  }
  // Row i of the grid is entry i of the list. PMarca, PDesenhaMarcas and PMontaGridDocupag all
  // index the list with a grid row, so the grid must not be sorted or filtered on its own.
  m_gridDocsGerados->setRowCount(int(m_liquidacoes.size()));
  for (int i = 0; i < m_liquidacoes.size(); ++i) {
    const TLiquidacao& l = m_liquidacoes.at(i);
    // The first two cells are created empty because PDesenhaMarcas only writes to items that
    // already exist.
    m_gridDocsGerados->setItem(i, clAtual, ezjItem(QString()));
    m_gridDocsGerados->setItem(i, clSel, ezjItem(QString()));
    m_gridDocsGerados->setItem(i, clNumLiq, ezjItem(QString::number(l.numero), true));
    m_gridDocsGerados->setItem(i, clFilial, ezjItem(l.filial));
    m_gridDocsGerados->setItem(i, clCodFornec, ezjItem(l.codFornec));
    m_gridDocsGerados->setItem(i, clNomeFornec, ezjItem(l.nomeFornec));
    m_gridDocsGerados->setItem(i, clValorPago, ezjItem(ezjValor(l.valorPago), true));
  }
  if (!m_liquidacoes.isEmpty()) {
    m_gridDocsGerados->setCurrentCell(0, clNumLiq);
    PDesenhaMarcas();
    PMontaGridDocupag(0);
  }
}

// Loads the documents one supplier had settled under one number, within the same period as the
// search, and adds up the amount shown in the upper grid. Earlier contents of the entry are
// discarded first, so calling it again does not double the total.
void TFrmEstLiqLote::PMontaSqlDocupag(TLiquidacao& liq)
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT D.TIPODOCTO, D.CODDOCTO, D.DT_EMISSAO, D.DT_VENCIMENTO, M.NUMORD, M.VALORMOV, M.VALORDESC, "
                          "M.JUROSMULTA FROM DOCUPAG D JOIN MOVIPAG M ON M.CODEMPRESA = D.CODEMPRESA AND "
                          "M.TIPODOCTO = D.TIPODOCTO AND M.CODDOCTO = D.CODDOCTO AND M.CODFORNEC = D.CODFORNEC "
                          "WHERE D.SITUACAO IN ('2', '3') AND M.TIPOMOV IN ('4', '5') AND COALESCE(M.ESTORNADO, 'N') <> 'S' "
                          "AND M.DT_MOVIMENTO BETWEEN :Ini AND :Fim AND M.ORDEMLIQPAGAR = :Num AND D.CODFORNEC = :CodFornec "
                          "ORDER BY D.TIPODOCTO, D.CODDOCTO"));
  q.ParamByName(QStringLiteral("Ini")).setAsDateTime(m_ini.startOfDay());
  q.ParamByName(QStringLiteral("Fim")).setAsDateTime(m_fim.startOfDay());
  q.ParamByName(QStringLiteral("Num")).setAsInteger(liq.numero);
  q.ParamByName(QStringLiteral("CodFornec")).setAsString(liq.codFornec);
  q.Open();
  liq.documentos.clear();
  liq.valorPago = 0;
  // A null amount counts as zero, so it neither breaks the total nor leaves its cell blank.
  const auto valor = [&q](const char* nome) {
    const TCampo& f = q.FieldByName(QString::fromLatin1(nome));
    return f.IsNull() ? 0.0 : f.AsFloat();
  };
  const auto data = [&q](const char* nome) {
    const TCampo& f = q.FieldByName(QString::fromLatin1(nome));
    return f.IsNull() ? QDate() : f.AsDateTime().date();
  };
  for (; !q.Eof(); q.Next()) {
    TDocumento d;
    d.tipo = q.FieldByName(QStringLiteral("TIPODOCTO")).AsString().trimmed();
    d.documento = q.FieldByName(QStringLiteral("CODDOCTO")).AsString().trimmed();
    // Not shown in any grid: it identifies the movement when BtOKClick tells the reversal what the
    // user has seen.
    d.numOrd = q.FieldByName(QStringLiteral("NUMORD")).AsString().trimmed();
    d.emissao = data("DT_EMISSAO");
    d.vencimento = data("DT_VENCIMENTO");
    d.valorPago = valor("VALORMOV");
    d.valorDesc = valor("VALORDESC");
    d.jurosMulta = valor("JUROSMULTA");
    // The total is the sum of the documents listed: payments of 100.00 and 50.50 show 150.50.
    // Discount and interest are displayed separately and do not enter it.
    liq.valorPago += d.valorPago;
    liq.documentos << d;
  }
}

void TFrmEstLiqLote::PMontaGridDocupag(int linha)
{
  // Emptied before the range test, so a row of -1 or one past the list leaves no documents of the
  // previous row on screen.
  m_gridDocs->setRowCount(0);
  if (linha < 0 || linha >= m_liquidacoes.size()) return;
  const QList<TDocumento>& docs = m_liquidacoes.at(linha).documentos;
  m_gridDocs->setRowCount(int(docs.size()));
  for (int i = 0; i < docs.size(); ++i) {
    const TDocumento& d = docs.at(i);
    m_gridDocs->setItem(i, cdTipo, ezjItem(d.tipo));
    m_gridDocs->setItem(i, cdDocumento, ezjItem(d.documento));
    m_gridDocs->setItem(i, cdEmissao, ezjItem(ezjData(d.emissao)));
    m_gridDocs->setItem(i, cdVencimento, ezjItem(ezjData(d.vencimento)));
    m_gridDocs->setItem(i, cdValorPago, ezjItem(ezjValor(d.valorPago), true));
    m_gridDocs->setItem(i, cdValorDesc, ezjItem(ezjValor(d.valorDesc), true));
    m_gridDocs->setItem(i, cdJurosMulta, ezjItem(ezjValor(d.jurosMulta), true));
  }
}

void TFrmEstLiqLote::PDesenhaMarcas()
{
  const int atual = m_gridDocsGerados->currentRow();
  // Limited by both sizes and tested for null items, because a change of row can call it while the
  // grid is not yet filled to match the list.
  for (int i = 0; i < m_liquidacoes.size() && i < m_gridDocsGerados->rowCount(); ++i) {
    if (auto* it = m_gridDocsGerados->item(i, clAtual)) it->setText(i == atual ? QStringLiteral("▶") : QString());
    if (auto* it = m_gridDocsGerados->item(i, clSel)) it->setText(m_liquidacoes.at(i).marcada ? QStringLiteral("*") : QString());
  }
}

// Toggles a whole liquidation and not just the row: if number 15 covers suppliers 000010 and
// 000020, marking either row marks both, since the reversal cannot take one without the other.
void TFrmEstLiqLote::PMarca(int linha)
{
  if (linha < 0 || linha >= m_liquidacoes.size()) return;
  // The new state is taken from the chosen row before the loop, which changes that row too; the
  // rows of the number therefore end up equal.
  const bool marca = !m_liquidacoes.at(linha).marcada;
  const int numero = m_liquidacoes.at(linha).numero;
  for (TLiquidacao& l : m_liquidacoes)
    if (l.numero == numero) l.marcada = marca;
  PDesenhaMarcas();
}

// Reverses the marked numbers one at a time, in the order of the list. An error ends the run, so
// the numbers after the failing one are not tried.
void TFrmEstLiqLote::BtOKClick()
{
  QList<int> numeros;
  // A number marked on several supplier rows is collected once, so it is neither reversed twice
  // nor reported as already reversed by someone else.
  for (const TLiquidacao& l : std::as_const(m_liquidacoes))
    if (l.marcada && !numeros.contains(l.numero)) numeros << l.numero;
  if (numeros.isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Não foi selecionada nenhuma liquidação para estornar."));
    return;
  }
  if (!TMessageUtil::FConfirmacao(QStringLiteral("Confirma o estorno dos documentos selecionados?"))) return;

  QStringList jaEstornadas; // reversed by another workstation after the search
  for (const int numero : std::as_const(numeros)) {
    // The movements shown under the number, every supplier's.
    QStringList vistos;
    // Built from the data of the last search and not read again, so FEstornar receives exactly the
    // movements that were on screen when the user confirmed.
    for (const TLiquidacao& l : std::as_const(m_liquidacoes))
      if (l.numero == numero)
        for (const TDocumento& d : l.documentos) vistos << d.numOrd;
    TEstornoLiquidacaoLoteBO bo(m_conexao);
    try {
      // Declared inside the try so that an exception destroys it before the handler opens its
      // message.
      TCursorEspera espera;
      // A number of which nothing is left (reversed meanwhile) is passed over.
      if (!bo.FEstornar(QString::number(numero), vistos).Encontrada) jaEstornadas << QString::number(numero);
    } catch (const EEstornoLoteCaixa& e) {
      // The cash refusals keep the window as it is.
      TMessageUtil::FAlerta(e.mensagem());
      return;
    } catch (const EErro& e) {
      TMessageUtil::FAlerta(e.mensagem() + QStringLiteral("\r\nA operação será cancelada."));
      PLimpa();
      return;
    }
  }
  // Stays empty when no number was found already reversed, and the success message then carries no
  // second line.
  QString outroUsuario;
  if (jaEstornadas.size() == 1)
    outroUsuario = QStringLiteral("A liquidação ") + jaEstornadas.first() +
                   QStringLiteral(" já foi estornada por outro usuário.");
  else if (!jaEstornadas.isEmpty())
    outroUsuario = QStringLiteral("As liquidações ") + jaEstornadas.join(QStringLiteral(", ")) +
                   QStringLiteral(" já foram estornadas por outro usuário.");
  // Success is reported when at least one number was reversed here. With 12, 15 and 18 marked and
  // 15 already gone, the user reads the success message followed by the notice about 15; with all
  // three gone, only the alert that nothing was reversed.
  if (jaEstornadas.size() == numeros.size())
    TMessageUtil::FAlerta(QStringLiteral("Nenhum documento foi estornado.\r\n") + outroUsuario);
  else
    TMessageUtil::FInformacao(QStringLiteral("Documentos estornados com sucesso.") +
                              (outroUsuario.isEmpty() ? QString() : QStringLiteral("\r\n") + outroUsuario));
  // What was listed no longer matches the database, so a new search is needed before another
  // reversal.
  PLimpa();
}

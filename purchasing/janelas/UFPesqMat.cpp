/*
 * Runs a modal material search whose result leaves through two globals: the constructor empties
 * them and closeEvent fills them from the current grid row. Enter in the text or the filter leads
 * to PPesquisaMat, which fills the grid and m_linhas in step; moving to another row leads to
 * PMostraEstoque, which queries the stock by the code kept in m_linhas. m_resultadoAberto tells
 * whether there are rows to choose from, and m_preenchendo silences the grid's row signals while
 * the code itself changes the rows.
 */
#include "purchasing/janelas/UFPesqMat.h"
#include "purchasing/janelas/UControlesMateriais.h"
#include "purchasing/materiais/UConsultasMateriais.h"
#include "core/base/UExcecao.h"
#include "core/controles/UExecutorModal.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/USessao.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

QString CodMatEscolhido;
QString DescMatEscolhido;
QPointer<TFPesqMat> FPesqMat;

bool FAbrePesquisaMaterial(QWidget* pai)
{
  // A refused call leaves the globals as they are, so a caller must go by the return value and not
  // by a code left from an earlier search.
  if (FPesqMat) return false;
  FPesqMat = new TFPesqMat(pai);
  TExecutorModal::FExecuta(FPesqMat);
  return !CodMatEscolhido.isEmpty();
}

namespace {


// Walks up the parents from w, which itself counts as inside. A null w, as when nothing has the
// focus, gives false.
bool dentroDe(const QWidget* w, const QWidget* pai)
{
  for (; w; w = w->parentWidget())
    if (w == pai) return true;
  return false;
}

} // namespace

TFPesqMat::TFPesqMat(QWidget* pai) : TFrmBasico(pai)
{
  // Emptied before anything can be chosen, so that a code found after the window closes comes from
  // this search and not from the previous one.
  CodMatEscolhido.clear();
  DescMatEscolhido.clear();
  setObjectName(QStringLiteral("FPesqMat"));
  setWindowTitle(QStringLiteral("Pesquisa de Materiais"));
  setModal(true);

  auto* rotulo = new QLabel(QStringLiteral("Digite parte ou descrição completa a  ser pesquisada"), this);
  rotulo->setObjectName(QStringLiteral("LblDescrMat"));
  m_texto = new QLineEdit(this);
  m_texto->setObjectName(QStringLiteral("EdtDescMat"));
  m_texto->setMaxLength(50);
  rotulo->setBuddy(m_texto);

  auto* filtro = new QGroupBox(QStringLiteral("Filtragem"), this);
  filtro->setObjectName(QStringLiteral("rgTipoFiltro"));
  m_iniciado = new QRadioButton(QStringLiteral("Iniciado por"), filtro);
  m_iniciado->setObjectName(QStringLiteral("rbIniciado"));
  m_contendo = new QRadioButton(QStringLiteral("Contendo"), filtro);
  m_contendo->setObjectName(QStringLiteral("rbContendo"));
  auto* lf = new QHBoxLayout(filtro);
  lf->addWidget(m_iniciado);
  lf->addWidget(m_contendo);
  m_iniciado->setChecked(true);
  // The two radio buttons share a parent and exclude each other, so checking this one unchecks
  // "Iniciado por".
  if (RazaoEmpresa == u"DORVEX" && SistemaAtual == u"CMP") m_contendo->setChecked(true);

  m_grade = new QTableWidget(0, 5, this);
  m_grade->setObjectName(QStringLiteral("DbgPesqMat"));
  m_grade->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Descrição"),
                                      QStringLiteral("Unidade"), QStringLiteral("Ativo"),
                                      QStringLiteral("Referência")});
  const int larguras[] = {45, 266, 50, 35, 120};
  for (int i = 0; i < 5; ++i) m_grade->setColumnWidth(i, larguras[i]);
  m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
  m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_grade->verticalHeader()->hide();

  auto* btNovo = new QPushButton(QStringLiteral("&Limpar"), this);
  btNovo->setObjectName(QStringLiteral("BtNovo"));
  auto* btOk = new QPushButton(QStringLiteral("&Ok"), this);
  btOk->setObjectName(QStringLiteral("BtFinaliza"));
  auto* btSair = new QPushButton(QStringLiteral("&Sair"), this);
  btSair->setObjectName(QStringLiteral("BtSair"));
  // In a dialog an auto-default button would take Enter for itself; here Enter belongs to
  // FTeclaEnter, which decides by the focused control.
  for (QPushButton* b : {btNovo, btOk, btSair}) b->setAutoDefault(false);
  auto* rotuloEstoque = new QLabel(QStringLiteral("Estoque"), this);
  m_estoque = new QLabel(this);
  m_estoque->setObjectName(QStringLiteral("Estoque"));
  m_estoque->setMinimumWidth(90);

  auto* topo = new QHBoxLayout;
  auto* lt = new QVBoxLayout;
  lt->addWidget(rotulo);
  lt->addWidget(m_texto);
  topo->addLayout(lt, 1);
  topo->addWidget(filtro);
  auto* baixo = new QHBoxLayout;
  baixo->addWidget(btNovo);
  baixo->addWidget(btOk);
  baixo->addWidget(btSair);
  baixo->addStretch(1);
  baixo->addWidget(rotuloEstoque);
  baixo->addWidget(m_estoque);
  auto* l = new QVBoxLayout(this);
  l->addLayout(topo);
  l->addWidget(m_grade, 1);
  l->addLayout(baixo);
  setTamanhoInicial(QSize(555, 215));

  setTabOrder(m_texto, m_iniciado);
  setTabOrder(m_iniciado, m_contendo);
  setTabOrder(m_contendo, m_grade);
  setTabOrder(m_grade, btNovo);
  setTabOrder(btNovo, btOk);
  setTabOrder(btOk, btSair);

  connect(btNovo, &QPushButton::clicked, this, &TFPesqMat::BtNovoClick);
  // Both buttons merely close the window: closeEvent decides whether a row is handed back.
  connect(btOk, &QPushButton::clicked, this, &QWidget::close);
  connect(btSair, &QPushButton::clicked, this, &QWidget::close);
  connect(m_grade, &QTableWidget::cellDoubleClicked, this, [this] { close(); });
  // The stock follows the current row when it is moved by the mouse or the
  // program, or by Up or Down; other keys (page, home, end) leave it.
  connect(m_grade, &QTableWidget::currentCellChanged, this, [this](int linha, int, int anterior, int) {
    const int t = ultimaTecla();
    // Moving sideways within a row changes just the column and runs no new stock query.
    if (linha != anterior && (t == 0 || t == Qt::Key_Up || t == Qt::Key_Down)) PMostraEstoque();
  });
}

TFPesqMat::~TFPesqMat() = default;

bool TFPesqMat::filtroContendo() const { return m_contendo->isChecked(); }

int TFPesqMat::linhasResultado() const { return m_resultadoAberto ? int(m_linhas.size()) : 0; }

void TFPesqMat::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  TMessageUtil::PFoco(m_texto);
}

// Removing the rows makes the grid report a change of current cell, so m_preenchendo is raised
// around it. The flag and the list are reset together with the grid; otherwise closeEvent could
// hand back a material that is no longer shown.
void TFPesqMat::PFechaResultado()
{
  m_preenchendo = true;
  m_grade->setRowCount(0);
  m_preenchendo = false;
  m_linhas.clear();
  m_resultadoAberto = false;
}

void TFPesqMat::PPesquisaMat()
{
  // The old result goes first, so a search that finds nothing or fails leaves no rows that could
  // still be chosen.
  PFechaResultado();
  try {
    const QList<materiais::TMaterialPesquisado> achados =
      materiais::FPesquisaMateriais(conexao(), m_texto->text(), m_contendo->isChecked());
    if (achados.isEmpty()) {
      TMessageUtil::PMostra(TTipoMensagem::Nenhum, windowTitle(), QStringLiteral("Não existem materiais cadastrados com essas iniciais!"));
      m_texto->clear();
      TMessageUtil::PFoco(m_texto);
      return;
    }
    // The stock label keeps its text until the user moves in the result.
    m_preenchendo = true;
    m_grade->setRowCount(int(achados.size()));
    for (int i = 0; i < achados.size(); ++i) {
      const auto& m = achados[i];
      const QString valores[] = {m.codMat, m.descricao, m.unidadeSaida, m.ativo, m.referencia};
      for (int c = 0; c < 5; ++c) m_grade->setItem(i, c, new QTableWidgetItem(valores[c]));
      // Entry i of m_linhas belongs to grid row i. The stock query and the choice rely on this
      // match, so sorting or removing rows in the grid alone would return the wrong material.
      m_linhas.append({m.codMat, m.descricao});
    }
    m_resultadoAberto = true;
    // Row 0 exists because an empty result returned above. It becomes current at once, so closing
    // without moving chooses the first material found.
    m_grade->setCurrentCell(0, 0);
    m_preenchendo = false;
    TMessageUtil::PFoco(m_grade);
  } catch (const EErro&) {
    // The error may have struck halfway through the filling, so the flag is lowered here too; left
    // raised, it would keep PMostraEstoque from ever showing a stock again until the next search.
    // Rows already added are then dropped.
    m_preenchendo = false;
    PFechaResultado();
    TMessageUtil::PMostra(TTipoMensagem::Nenhum, windowTitle(), QStringLiteral("Erro na pesquisa de materiais!"));
    m_texto->clear();
    TMessageUtil::PFoco(m_texto);
  }
}

// Queries the stock of the current row and shows it with two decimals. When the query fails the
// label keeps its earlier text.
void TFPesqMat::PMostraEstoque()
{
  if (m_preenchendo || !m_resultadoAberto) return;
  const int linha = m_grade->currentRow();
  // The current row is -1 when the grid has none.
  if (linha < 0 || linha >= m_linhas.size()) return;
  try {
    const double estoque = materiais::FEstoqueMaterial(conexao(), materiais::FFilialLogada(), m_linhas[linha].codMat);
    m_estoque->setText(FFormataValor(QStringLiteral("####0.00"), estoque).trimmed());
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
  TMessageUtil::PFoco(m_grade);
}

// Drops the result and the typed text but keeps the chosen filter for the next search.
void TFPesqMat::BtNovoClick()
{
  PFechaResultado();
  m_texto->clear();
  TMessageUtil::PFoco(m_texto);
}

bool TFPesqMat::FTeclaEnter()
{
  QWidget* foco = focusWidget();
  if (foco == m_texto || dentroDe(foco, m_iniciado->parentWidget())) {
    PPesquisaMat();
    return true;
  }
  // The focus may be on the grid or on a child widget of it, hence the walk up the parents instead
  // of a plain comparison.
  if (dentroDe(foco, m_grade)) {
    close();
    return true;
  }
  return TFrmBasico::FTeclaEnter();
}

bool TFPesqMat::FTeclaEsc()
{
  close();
  return true;
}

bool TFPesqMat::FTeclaAcima()
{
  // Up moves between rows inside the grid, between controls elsewhere.
  if (dentroDe(focusWidget(), m_grade)) return false;
  return TFrmBasico::FTeclaAcima();
}

void TFPesqMat::closeEvent(QCloseEvent* evento)
{
  // The last key is what tells a cancel from a choice, since every way out ends in this same
  // event. Without an open result the globals stay empty, as the constructor left them.
  if (!FUltimaTeclaEsc() && m_resultadoAberto) {
    const int linha = m_grade->currentRow();
    if (linha >= 0 && linha < m_linhas.size()) {
      CodMatEscolhido = m_linhas[linha].codMat;
      DescMatEscolhido = m_linhas[linha].descricao;
    }
  }
  TFrmBasico::closeEvent(evento);
  // QPointer empties itself only when the window is destroyed, which may come later than its
  // closing; the reset lets FAbrePesquisaMaterial open a new one right away. The comparison keeps
  // one window from clearing the pointer to another.
  if (FPesqMat == this) FPesqMat = nullptr;
}

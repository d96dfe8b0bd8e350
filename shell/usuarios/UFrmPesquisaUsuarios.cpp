/*
 * Searches users by name, status and kind of access and returns the one picked. PPesquisa
 * assembles a query from the filters in use, fills the grid and enables OK; a double click or OK
 * then stores the name and accepts the dialog. PLimpaPesquisa restores the starting state and is
 * shared by the constructor, the clear button, an empty result and Escape. The static Pesquisar
 * wraps the whole run for callers that just want a name.
 */
#include "shell/usuarios/UFrmPesquisaUsuarios.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UExecutorModal.h"
#include "core/funcoes/UFuncoesObjetos.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/USessao.h"
#include "shell/acesso/UAcessosUsuario.h"
#include "shell/usuarios/USenhaUsuario.h"
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <memory>

TFrmPesquisaUsuarios::TFrmPesquisaUsuarios(TConexaoBanco* conexao, QWidget* parent) : QDialog(parent), m_conexao(conexao)
{
  setObjectName(QStringLiteral("FrmPesquisaUsuarios"));
  setWindowTitle(QStringLiteral("Pesquisa de Usuários"));
  m_usuario = new QLineEdit(this);
  m_usuario->setObjectName(QStringLiteral("edtUsuario"));
  m_usuario->setMaxLength(10);
  PCampoMaiusculas(m_usuario);
  m_status = new QComboBox(this);
  m_status->setObjectName(QStringLiteral("cmbStatus"));
  // PPesquisa works with the position, not the text: 0 sets no filter, 1 looks for 'S' and 2 for
  // 'N'.
  m_status->addItems({QStringLiteral("TODOS"), QStringLiteral("ATIVO"), QStringLiteral("INATIVO")});
  m_acesso = new QComboBox(this);
  m_acesso->setObjectName(QStringLiteral("cmbAcesso"));
  // Position 0 sets no filter; the others, less one, are the TIPOACESSO numbers computed by the
  // query: 1 gives 0 (total), 2 gives 1 (module), 3 gives 2 (custom). Reordering the items would
  // change the search.
  m_acesso->addItems({QStringLiteral("TODOS"), QStringLiteral("TOTAL"), QStringLiteral("TOTAL AO MÓDULO"), QStringLiteral("PERSONALIZADO")});
  auto* filtros = new QFormLayout;
  filtros->addRow(QStringLiteral("Usuário"), m_usuario);
  filtros->addRow(QStringLiteral("Status"), m_status);
  filtros->addRow(QStringLiteral("Tipo de Acesso"), m_acesso);

  m_grade = new QTableWidget(0, 3, this);
  m_grade->setObjectName(QStringLiteral("grdUsuarios"));
  m_grade->setHorizontalHeaderLabels({QStringLiteral("Usuário"), QStringLiteral("Status"), QStringLiteral("Tipo de Acesso")});
  m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
  m_grade->verticalHeader()->hide();
  // A click on a column title sorts by it; a second click, descending.
  connect(m_grade->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
    // The direction flips when the clicked column already shows the indicator. A new search hides
    // the indicator, so the first click after it sorts ascending again.
    const bool mesma = m_grade->horizontalHeader()->sortIndicatorSection() == coluna &&
                       m_grade->horizontalHeader()->isSortIndicatorShown();
    const Qt::SortOrder ordem = mesma && m_grade->horizontalHeader()->sortIndicatorOrder() == Qt::AscendingOrder
                                    ? Qt::DescendingOrder
                                    : Qt::AscendingOrder;
    m_grade->horizontalHeader()->setSortIndicatorShown(true);
    m_grade->horizontalHeader()->setSortIndicator(coluna, ordem);
    m_grade->sortItems(coluna, ordem);
  });
  connect(m_grade, &QTableWidget::cellDoubleClicked, this, [this] { escolhe(); });
  // The wheel walks the result row by row, as the arrow keys do.
  TFuncoesObjetos::PMensagemRodaMouse(m_grade);
  m_contador = new QLabel(this);
  m_contador->setObjectName(QStringLiteral("lblContador"));
  QFont negrito = m_contador->font();
  negrito.setBold(true);
  m_contador->setFont(negrito);

  auto* pesquisar = new QPushButton(QStringLiteral("&Pesquisar"), this);
  pesquisar->setObjectName(QStringLiteral("btnPesquisar"));
  m_ok = new QPushButton(QStringLiteral("&OK"), this);
  m_ok->setObjectName(QStringLiteral("btnOK"));
  auto* limpar = new QPushButton(QStringLiteral("&Limpar"), this);
  limpar->setObjectName(QStringLiteral("btnLimpar"));
  auto* sair = new QPushButton(QStringLiteral("&Sair"), this);
  sair->setObjectName(QStringLiteral("btnSair"));
  // With autoDefault on, Enter could press one of these buttons instead of moving the focus as
  // keyPressEvent intends.
  for (QPushButton* b : {pesquisar, m_ok, limpar, sair}) b->setAutoDefault(false);
  connect(pesquisar, &QPushButton::clicked, this, &TFrmPesquisaUsuarios::PPesquisa);
  connect(m_ok, &QPushButton::clicked, this, &TFrmPesquisaUsuarios::escolhe);
  connect(limpar, &QPushButton::clicked, this, &TFrmPesquisaUsuarios::PLimpaPesquisa);
  connect(sair, &QPushButton::clicked, this, &QDialog::reject);
  auto* botoes = new QHBoxLayout;
  for (QPushButton* b : {pesquisar, m_ok, limpar, sair}) botoes->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(filtros);
  layout->addWidget(m_grade);
  layout->addWidget(m_contador);
  layout->addLayout(botoes);
  // The dialog opens in the same state that the clear button produces.
  PLimpaPesquisa();
}

QString TFrmPesquisaUsuarios::Pesquisar(QWidget* dono)
{
  try {
    auto dlg = std::make_unique<TFrmPesquisaUsuarios>(TConexao::get()->getConexao(), dono);
    // Leaving without a choice gives an empty string, so callers test for that and not for an
    // error.
    if (TExecutorModal::FExecuta(dlg.get()) != QDialog::Accepted) return {};
    return dlg->escolhido();
  } catch (const EErro& e) {
    // The error is raised again with its text and class name behind a heading that tells which
    // screen failed.
    throw EErro(QStringLiteral("Houve um erro ao abrir a tela de pesquisa de usuários.\r") + e.mensagem() + QLatin1Char('\r') +
                e.nomeClasse());
  }
}

void TFrmPesquisaUsuarios::PLimpaPesquisa()
{
  m_usuario->clear();
  m_status->setCurrentIndex(0);
  m_acesso->setCurrentIndex(0);
  // An empty grid also matters to Escape: keyPressEvent closes the dialog only when there are no
  // rows.
  m_grade->setRowCount(0);
  m_ok->setEnabled(false);
  m_contador->hide();
  m_usuario->setFocus();
}

void TFrmPesquisaUsuarios::PPesquisa()
{
  m_contador->hide();
  QString modulo = TSessao::get()->getCodigoModulo();
  if (modulo.isEmpty()) modulo = QStringLiteral("PAG");
  // For these two modules the join takes the rows of every module, so a user may be listed once
  // for each different kind held. For the others, the module condition belongs to the LEFT JOIN
  // and not to the WHERE: users with no row for the module stay in the result, and count as custom
  // unless ALFA marks them as total.
  const bool todosModulos = modulo == QLatin1String("ORS") || modulo == QLatin1String("SPD");
  // The kind as the register shows it: ALFA "97386" is total; a module row
  // of 1 is total to the module; anything else grants only the ACESSOS rows.
  QString sql = QStringLiteral(
                    "SELECT DISTINCT USUARIO, ATIVO, "
                    "CASE COALESCE(ATIVO,'N') WHEN 'S' THEN 'ATIVO' ELSE 'INATIVO' END AS STATUSATIVO, "
                    "COALESCE(CODEMPRESA,'') AS CODEMPRESA, TIPOACESSO, "
                    "CASE TIPOACESSO WHEN 0 THEN 'TOTAL' WHEN 1 THEN 'TOTAL AO MÓDULO' ELSE 'PERSONALIZADO' END AS NOMEACESSO "
                    "FROM (SELECT CADUSUA.USUARIO, CADUSUA.ATIVO, CADUSUA.CODEMPRESA, "
                    "IIF(CADUSUA.ALFA = '%1', 0, IIF(COALESCE(ACESSOMODULO.TIPOACESSO, 0) = 1, 1, 2)) AS TIPOACESSO "
                    "FROM CADUSUA LEFT JOIN ACESSOMODULO ON ACESSOMODULO.USUARIO = CADUSUA.USUARIO%2) WHERE 1=1")
                    .arg(QLatin1String(kAlfaAcessoTotal),
                         todosModulos ? QString() : QStringLiteral(" AND ACESSOMODULO.SISTEMAC = :PSistemaC"));
  // Names are stored in upper case by PGrava, so the typed text is raised to match.
  const QString nome = m_usuario->text().trimmed().toUpper();
  // Finds the exact name or names beginning with it. The cast gives the pattern more room than the
  // name: ten typed characters, all escaped, become 20, plus the final "%" makes 21, within the
  // 40.
  if (!nome.isEmpty()) sql += QStringLiteral(" AND ((USUARIO = :PUsuario) OR (USUARIO LIKE CAST(:PUsuarioInicio AS VARCHAR(40)) ESCAPE '\\'))");
  if (m_status->currentIndex() > 0) sql += QStringLiteral(" AND ATIVO = :PAtivo");
  if (m_acesso->currentIndex() > 0) sql += QStringLiteral(" AND TIPOACESSO = :PTipoAcesso");
  sql += QStringLiteral(" ORDER BY 1 ");
  TConsulta q(m_conexao);
  q.setSQL(sql);
  // Each parameter is set under the same condition that added its text to the query; a change to
  // one side needs the same change to the other.
  if (!todosModulos) q.ParamByName(QStringLiteral("PSistemaC")).setAsString(modulo);
  if (!nome.isEmpty()) {
    q.ParamByName(QStringLiteral("PUsuario")).setAsString(nome);
    // "%" and "_" typed in the name are matched as themselves.
    QString inicio = nome;
    // The backslash is doubled first; done last, it would also double those just added before "%"
    // and "_". For example, A_B becomes A\_B and, with the closing "%", finds names that begin
    // with A_B but not those with AXB.
    inicio.replace(QLatin1String("\\"), QLatin1String("\\\\"))
        .replace(QLatin1String("%"), QLatin1String("\\%"))
        .replace(QLatin1String("_"), QLatin1String("\\_"));
    q.ParamByName(QStringLiteral("PUsuarioInicio")).setAsString(inicio + QLatin1Char('%'));
  }
  if (m_status->currentIndex() > 0)
    q.ParamByName(QStringLiteral("PAtivo")).setAsString(m_status->currentIndex() == 1 ? QStringLiteral("S") : QStringLiteral("N"));
  // The list position less one is the number that the query gives to the kind.
  if (m_acesso->currentIndex() > 0) q.ParamByName(QStringLiteral("PTipoAcesso")).setAsInteger(m_acesso->currentIndex() - 1);
  q.Open();
  // The fresh rows come in the order of the query, so an indicator from an earlier sort no longer
  // applies.
  m_grade->horizontalHeader()->setSortIndicatorShown(false);
  m_grade->setRowCount(0);
  for (q.First(); !q.Eof(); q.Next()) {
    const int r = m_grade->rowCount();
    m_grade->insertRow(r);
    m_grade->setItem(r, 0, new QTableWidgetItem(q.FieldByName(QStringLiteral("USUARIO")).AsString().trimmed()));
    m_grade->setItem(r, 1, new QTableWidgetItem(q.FieldByName(QStringLiteral("STATUSATIVO")).AsString().trimmed()));
    m_grade->setItem(r, 2, new QTableWidgetItem(q.FieldByName(QStringLiteral("NOMEACESSO")).AsString().trimmed()));
  }
  // An empty result also clears the typed filters, leaving the dialog as it was when opened.
  if (m_grade->rowCount() == 0) {
    TMessageUtil::FAlerta(QStringLiteral("Usuário não encontrado."));
    PLimpaPesquisa();
    return;
  }
  // Making the first row current means that OK, enabled next, has a user to take straight away.
  m_grade->setCurrentCell(0, 0);
  m_ok->setEnabled(true);
  m_contador->setText(m_grade->rowCount() == 1 ? QStringLiteral("1 usuário encontrado.")
                                               : QString::number(m_grade->rowCount()) + QStringLiteral(" usuários encontrados."));
  m_contador->show();
  m_grade->setFocus();
}

void TFrmPesquisaUsuarios::escolhe()
{
  // Without a current row there is nothing to pick, and the dialog stays open.
  if (m_grade->rowCount() == 0 || m_grade->currentRow() < 0) return;
  // Column 0 holds the name, and sorting moves whole rows, so the current row still gives the
  // right user.
  m_escolhido = m_grade->item(m_grade->currentRow(), 0)->text();
  accept();
}

void TFrmPesquisaUsuarios::keyPressEvent(QKeyEvent* evento)
{
  if (evento->key() == Qt::Key_Escape) {
    // Escape works in two stages. With results listed it asks and, on yes, clears them but stays
    // open; a further Escape on the empty grid closes the dialog. On no, the second test fails as
    // well and nothing changes.
    if (m_grade->rowCount() > 0 && TMessageUtil::FConfirmacao(QStringLiteral("Deseja sair da pesquisa?"))) PLimpaPesquisa();
    else if (m_grade->rowCount() == 0) reject();
    return;
  }
  if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
    // Enter moves to the next control, as Tab does, instead of accepting the dialog.
    focusNextChild();
    return;
  }
  QDialog::keyPressEvent(evento);
}

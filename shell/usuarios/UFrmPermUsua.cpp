/*
 * Lists the active users in a grid with a tick box per row and hands the ticked names back. The
 * database is read once, in the constructor, which also restores the ticks passed in; from then on
 * the grid itself holds the marks. Nothing is written here: the caller reads marcados() once the
 * dialog has closed.
 */
#include "shell/usuarios/UFrmPermUsua.h"
#include "core/bd/UConsulta.h"
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TFrmPermUsua::TFrmPermUsua(TConexaoBanco* conexao, const QStringList& marcados, QWidget* pai) : QDialog(pai)
{
  setObjectName(QStringLiteral("FrmPermUsua"));
  setWindowTitle(QStringLiteral("Replicar Permissões aos Usuários"));
  m_grade = new QTableWidget(0, 2, this);
  m_grade->setObjectName(QStringLiteral("DBGPermissao"));
  m_grade->setHorizontalHeaderLabels({QString(), QStringLiteral("Usuário")});
  m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_grade->verticalHeader()->hide();
  m_grade->installEventFilter(this);
  // A click on a box ticks it as the space bar does (the application's tick-box filter).
  // The active users; ADMIN and MESTRE hold every right already.
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("Select Usuario From CadUsua Where Ativo = 'S' And Usuario Not In ('ADMIN', 'MESTRE') "
                          "Order By Usuario"));
  q.Open();
  for (q.First(); !q.Eof(); q.Next()) {
    const QString u = q.Fields(0).AsString().trimmed();
    // A name that is blank after trimming gets no row.
    if (u.isEmpty()) continue;
    const int r = m_grade->rowCount();
    m_grade->insertRow(r);
    auto* marca = new QTableWidgetItem();
    // The comparison is exact, including case. A name passed in that the query does not return
    // gets no row and so drops out of marcados().
    marca->setCheckState(marcados.contains(u) ? Qt::Checked : Qt::Unchecked);
    // Without the user-checkable flag Qt does not toggle the box by itself, so a key press handled
    // through PAlterna is not undone by a second toggle.
    marca->setFlags(Qt::ItemIsEnabled);
    m_grade->setItem(r, 0, marca);
    m_grade->setItem(r, 1, new QTableWidgetItem(u));
  }
  auto* todos = new QPushButton(QStringLiteral("Marcar Todos"), this);
  todos->setObjectName(QStringLiteral("BtMarcarTodos"));
  auto* nenhum = new QPushButton(QStringLiteral("Desmarcar Todos"), this);
  nenhum->setObjectName(QStringLiteral("BtDesmarcarTodos"));
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("BtOk"));
  connect(todos, &QPushButton::clicked, this, [this] { PMarcaTodos(true); });
  connect(nenhum, &QPushButton::clicked, this, [this] { PMarcaTodos(false); });
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* botoes = new QHBoxLayout;
  botoes->addWidget(todos);
  botoes->addWidget(nenhum);
  botoes->addStretch();
  botoes->addWidget(ok);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_grade);
  layout->addLayout(botoes);
}

QStringList TFrmPermUsua::marcados() const
{
  QStringList r;
  // The names come back in row order, which is the alphabetical order of the query.
  for (int i = 0; i < m_grade->rowCount(); ++i)
    if (m_grade->item(i, 0)->checkState() == Qt::Checked) r << m_grade->item(i, 1)->text();
  return r;
}

void TFrmPermUsua::PAlterna(int linha)
{
  // currentRow() is -1 when no cell is current, so an out-of-range row is ignored.
  if (linha < 0 || linha >= m_grade->rowCount()) return;
  QTableWidgetItem* m = m_grade->item(linha, 0);
  m->setCheckState(m->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void TFrmPermUsua::PMarcaTodos(bool marca)
{
  for (int i = 0; i < m_grade->rowCount(); ++i) m_grade->item(i, 0)->setCheckState(marca ? Qt::Checked : Qt::Unchecked);
}

bool TFrmPermUsua::eventFilter(QObject* alvo, QEvent* evento)
{
  if (alvo == m_grade && evento->type() == QEvent::KeyPress) {
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    // Space toggles in the tick column alone; in the name column it keeps its usual meaning in the
    // grid.
    if (tecla == Qt::Key_Space && m_grade->currentColumn() == 0) {
      PAlterna(m_grade->currentRow());
      return true;
    }
  }
  return QDialog::eventFilter(alvo, evento);
}

/*
 * Shows the active operation types in a grid and lets the user mark those allowed to one user.
 * PCarregaOperacoes fills the rows, a double click, Enter or Space toggles the current one, and OK
 * copies the marked codes into m_escolha without writing to the database. That list outlives a
 * reload and takes precedence over the stored marks, so limpaEscolha has to run before another
 * user is loaded.
 */
#include "shell/usuarios/UFDlgTpOperUsua.h"
#include "core/bd/UConsulta.h"
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Column 0 holds only empty cells, so the data starts at 1; these indexes must follow the order of
// the header labels.
constexpr int kToColMarca = 1;
constexpr int kToColCodigo = 2;
constexpr int kToColDescricao = 3;
} // namespace

TFDlgTpOperUsua::TFDlgTpOperUsua(TConexaoBanco* conexao, QWidget* parent) : QDialog(parent), m_conexao(conexao)
{
  setObjectName(QStringLiteral("FDlgTpOperUsua"));
  setWindowTitle(QStringLiteral("Tipo de Operação por Usuário"));
  m_grade = new QTableWidget(0, 4, this);
  m_grade->setObjectName(QStringLiteral("GridDados"));
  m_grade->setHorizontalHeaderLabels({QString(), QStringLiteral("Selec."), QStringLiteral("Código"), QStringLiteral("Descrição")});
  // With in-place editing off, a double click reaches alternaLinhaAtual instead of opening an
  // editor, and marks stay either "X" or empty.
  m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
  m_grade->verticalHeader()->hide();
  // The widths add up to 275 pixels, which fits the 320 of the dialog.
  const int larguras[] = {10, 38, 51, 176};
  for (int i = 0; i < 4; ++i) m_grade->setColumnWidth(i, larguras[i]);
  m_grade->installEventFilter(this);
  connect(m_grade, &QTableWidget::cellDoubleClicked, this, [this] { alternaLinhaAtual(); });

  auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
  ok->setObjectName(QStringLiteral("BtOk"));
  auto* cancela = new QPushButton(QStringLiteral("&Cancela"), this);
  cancela->setObjectName(QStringLiteral("BtCancela"));
  connect(ok, &QPushButton::clicked, this, &TFDlgTpOperUsua::confirma);
  connect(cancela, &QPushButton::clicked, this, &QDialog::reject);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(ok);
  botoes->addWidget(cancela);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_grade);
  layout->addLayout(botoes);
  resize(320, 360);
}

void TFDlgTpOperUsua::PCarregaOperacoes(const QString& usuario)
{
  m_usuario = usuario;
  m_desmarcouTudo = false;
  TConsulta q(m_conexao);
  // The user is tested in the On clause, not in Where, so types without a row for that user still
  // come back, with an empty mark.
  q.setSQL(QStringLiteral("Select IIf(CdOperC_CadUsua.CodOper Is Null, '', 'X') As Marca, CdOperc.CodOper, CdOperc.Descricao, "
                          "CdOperC_CadUsua.Usuario From CdOperc Left Join CdOperC_CadUsua "
                          "On CdOperC_CadUsua.CodOper = CdOperc.CodOper And CdOperC_CadUsua.Usuario = :PUsuario "
                          "Where CdOperc.Ativo = 'S' Order By CdOperc.CodOper"));
  q.ParamByName(QStringLiteral("PUsuario")).setAsString(usuario);
  q.Open();
  m_grade->setRowCount(0);
  for (q.First(); !q.Eof(); q.Next()) {
    const int r = m_grade->rowCount();
    m_grade->insertRow(r);
    m_grade->setItem(r, 0, new QTableWidgetItem());
    // Trimmed because the other methods compare with exactly "X"; a padded value would count as
    // unmarked.
    auto* marca = new QTableWidgetItem(q.Fields(0).AsString().trimmed());
    marca->setTextAlignment(Qt::AlignCenter);
    m_grade->setItem(r, kToColMarca, marca);
    m_grade->setItem(r, kToColCodigo, new QTableWidgetItem(q.Fields(1).AsString()));
    m_grade->setItem(r, kToColDescricao, new QTableWidgetItem(q.Fields(2).AsString()));
  }
  // A choice confirmed earlier (not yet saved) replaces the stored marks.
  if (!m_escolha.isEmpty())
    for (int r = 0; r < m_grade->rowCount(); ++r)
      m_grade->item(r, kToColMarca)->setText(m_escolha.contains(m_grade->item(r, kToColCodigo)->text().trimmed()) ? QStringLiteral("X") : QString());
  // A current row lets the keys work before any click.
  if (m_grade->rowCount() > 0) m_grade->setCurrentCell(0, kToColMarca);
}

bool TFDlgTpOperUsua::eventFilter(QObject* alvo, QEvent* evento)
{
  if (alvo == m_grade && evento->type() == QEvent::KeyPress) {
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Space) {
      // Consuming the key keeps Enter from going on to the dialog, where it would press the
      // default button.
      alternaLinhaAtual();
      return true;
    }
  }
  return QDialog::eventFilter(alvo, evento);
}

void TFDlgTpOperUsua::alternaLinhaAtual()
{
  const int r = m_grade->currentRow();
  if (m_grade->rowCount() == 0 || r < 0) return;
  QTableWidgetItem* marca = m_grade->item(r, kToColMarca);
  marca->setText(marca->text() == QLatin1String("X") ? QString() : QStringLiteral("X"));
  bool algum = false;
  // The flag is recomputed on each toggle: with only code 10 marked, unmarking it gives true, and
  // marking 20 next gives false again.
  for (int i = 0; i < m_grade->rowCount() && !algum; ++i) algum = m_grade->item(i, kToColMarca)->text() == QLatin1String("X");
  m_desmarcouTudo = !algum;
}

void TFDlgTpOperUsua::confirma()
{
  // If "XXX" was confirmed before and the reopened grid is left untouched, neither branch below
  // applies and "XXX" stays.
  QStringList marcados;
  for (int r = 0; r < m_grade->rowCount(); ++r)
    if (m_grade->item(r, kToColMarca)->text() == QLatin1String("X")) marcados << m_grade->item(r, kToColCodigo)->text().trimmed();
  // Every mark removed by the user: every operation type. Untouched without
  // marks: nothing to write. The choice changes only on OK, so that
  // "&Cancela" keeps the previous one.
  if (!marcados.isEmpty()) m_escolha = marcados;
  else if (m_desmarcouTudo) m_escolha = {QStringLiteral("XXX")};
  accept();
}

/*
 * Lets the user pick one other user as the source of access settings for the target user, and
 * choose between all modules and the current one. The constructor lists the candidates, PEscolhe
 * records the pick in m_origem, and PConfirma asks for confirmation before handing both names to
 * usuarios::PImportaAcessos. The dialog is accepted only when that call returns without an
 * exception, so an accepted result means the import ran.
 */
#include "shell/usuarios/UFImportaPermissao.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "shell/usuarios/UGravacaoUsuario.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

// The target name is trimmed and upper-cased once here; the list filter, the confirmation text and
// the import all use this form.
TFImportaPermissao::TFImportaPermissao(TConexaoBanco* conexao, const QString& destino, QWidget* pai)
  : QDialog(pai), m_conexao(conexao), m_destino(destino.trimmed().toUpper())
{
  setObjectName(QStringLiteral("FImportaPermissao"));
  setWindowTitle(QStringLiteral("Importar Configurações de Acesso de Outro Usuário"));
  m_grade = new QTableWidget(0, 2, this);
  m_grade->setObjectName(QStringLiteral("GridUsurLista"));
  auto* marcar = new QTableWidgetItem(QStringLiteral("Marcar"));
  marcar->setForeground(Qt::red);
  marcar->setTextAlignment(Qt::AlignCenter);
  m_grade->setHorizontalHeaderItem(0, marcar);
  m_grade->setHorizontalHeaderItem(1, new QTableWidgetItem(QStringLiteral("Usuário")));
  m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_grade->verticalHeader()->hide();
  m_grade->installEventFilter(this);
  connect(m_grade, &QTableWidget::cellDoubleClicked, this, [this](int l, int) { PEscolhe(l); });
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("Select Usuario From CadUsua Order By Usuario"));
  q.Open();
  for (q.First(); !q.Eof(); q.Next()) {
    const QString u = q.Fields(0).AsString().trimmed();
    // Skips blank names and the target's own row, which would be pointless as a source.
    if (u.isEmpty() || u == m_destino) continue;
    const int r = m_grade->rowCount();
    m_grade->insertRow(r);
    // The mark is drawn as a check image; the cell keeps "." for the chosen row.
    auto* marca = new QTableWidgetItem();
    // Without ItemIsUserCheckable a click on the box does not toggle it, so the check changes only
    // through PEscolhe.
    marca->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    marca->setData(Qt::CheckStateRole, Qt::Unchecked);
    m_grade->setItem(r, 0, marca);
    m_grade->setItem(r, 1, new QTableWidgetItem(u));
  }
  auto* escopo = new QGroupBox(QStringLiteral("Dados a serem importados:"), this);
  escopo->setObjectName(QStringLiteral("RgDadosImpor"));
  auto* le = new QHBoxLayout(escopo);
  auto* todos = new QRadioButton(QStringLiteral("De todos os módulos"), escopo);
  todos->setObjectName(QStringLiteral("rbTodosModulos"));
  m_somenteModulo = new QRadioButton(QStringLiteral("Somente este módulo"), escopo);
  m_somenteModulo->setObjectName(QStringLiteral("rbSomenteModulo"));
  // Both buttons share the group box as parent, which makes them exclusive; with this default
  // m_somenteModulo is unchecked and all modules are imported.
  todos->setChecked(true);
  le->addWidget(todos);
  le->addWidget(m_somenteModulo);
  auto* ok = new QPushButton(QStringLiteral("&OK"), this);
  ok->setObjectName(QStringLiteral("BtOk"));
  auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
  cancelar->setObjectName(QStringLiteral("BtCancelar"));
  connect(ok, &QPushButton::clicked, this, &TFImportaPermissao::PConfirma);
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(ok);
  botoes->addWidget(cancelar);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_grade);
  layout->addWidget(escopo);
  layout->addLayout(botoes);
}

void TFImportaPermissao::PEscolhe(int linha)
{
  // Clearing every row first leaves at most one mark, as only a single source can be imported.
  for (int r = 0; r < m_grade->rowCount(); ++r) {
    m_grade->item(r, 0)->setData(Qt::UserRole, QString());
    m_grade->item(r, 0)->setData(Qt::CheckStateRole, Qt::Unchecked);
  }
  if (linha < 0 || linha >= m_grade->rowCount()) return;
  m_grade->item(linha, 0)->setData(Qt::UserRole, QStringLiteral("."));
  m_grade->item(linha, 0)->setData(Qt::CheckStateRole, Qt::Checked);
  // PConfirma reads this name, not the mark in the grid, so the two must be set together.
  m_origem = m_grade->item(linha, 1)->text();
}

void TFImportaPermissao::PConfirma()
{
  // A missing source leaves the dialog open for another try, while refusing the confirmation below
  // closes it as rejected.
  if (m_origem.isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Selecione o usuário para importar os acessos!"));
    return;
  }
  if (!TMessageUtil::FConfirmacao(QStringLiteral("Todas as configurações de acesso do usuário ") + m_destino +
                                  QStringLiteral(" serão perdidas!\rConfirma importação?"))) {
    reject();
    return;
  }
  // On failure the message is shown and the dialog stays open with source and scope intact, so the
  // user can try again or cancel.
  try {
    usuarios::PImportaAcessos(m_conexao, SistemaAtual, m_destino, m_origem, m_somenteModulo->isChecked(), UsuarioAtual);
  } catch (const std::exception& e) {
    TMessageUtil::FErro(QString::fromUtf8(e.what()));
    return;
  }
  accept();
}

void TFImportaPermissao::keyPressEvent(QKeyEvent* evento)
{
  // Only keys the focused control did not take arrive here. Enter moves the focus on instead of
  // pressing the default button as QDialog would, so it cannot start the import from another
  // field.
  switch (evento->key()) {
  case Qt::Key_Escape: reject(); return;
  case Qt::Key_Return:
  case Qt::Key_Enter: focusNextChild(); return;
  case Qt::Key_Up: focusPreviousChild(); return;
  default: QDialog::keyPressEvent(evento);
  }
}

bool TFImportaPermissao::eventFilter(QObject* alvo, QEvent* evento)
{
  if (alvo == m_grade && evento->type() == QEvent::KeyPress) {
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Space) {
      // In the grid Enter and Space choose the current row; returning true stops Enter from also
      // moving the focus through keyPressEvent.
      PEscolhe(m_grade->currentRow());
      return true;
    }
  }
  return QDialog::eventFilter(alvo, evento);
}

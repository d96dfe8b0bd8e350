#include "core/email/UCadEmailsNfe.h"
#include "ui_UCadEmailsNfe.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTransacao.h"
#include "core/controles/UFuncoesForm.h"
#include "core/controles/UServicosJanelas.h"
#include "core/mensagens/UMessageUtil.h"
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QStyledItemDelegate>

namespace {
QPointer<TFCadEmailsNfe> g_instancia;
enum { cColCodigo, cColEmpresa, cColEmail, cColMarca };

const QString kProibidosNfe = QStringLiteral("!#$%¨&*()+=§¬¢¹²³£´`çÇ,;:<>~^?/|[]{}ºª° \"'");
const QString kAcentuadas =
  QStringLiteral("àáâãäåèéêëìíîïòóôõöùúûüçýÿñÀÁÂÃÄÅÈÉÊËÌÍÎÏÒÓÔÕÖÙÚÛÜÇÝŸÑ");

TConexaoBanco* banco() { return TConexoesPrograma::get()->DbOrvalis(); }

// The address being typed: its keys reach the window's grid handling too, so
// that Delete on an empty new address removes the empty new rows.
class TDelegadoEmail : public QStyledItemDelegate {
public:
  TDelegadoEmail(QObject* janela, QObject* pai) : QStyledItemDelegate(pai), m_janela(janela) {}
  QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
  {
    QWidget* editor = QStyledItemDelegate::createEditor(pai, opcao, indice);
    if (editor) {
      editor->setObjectName(QStringLiteral("EdEmailGrade"));
      editor->installEventFilter(m_janela);
    }
    return editor;
  }

private:
  QObject* m_janela;
};
} // namespace

bool TFCadEmailsNfe::FEmailNfeValido(const QString& t)
{
  if (t.isEmpty()) return true;
  const int arroba = int(t.indexOf('@'));
  const int ponto = int(t.indexOf('.'));
  if (arroba < 0 || ponto < 0) return false;
  if (arroba == 0 || arroba == t.size() - 1 || ponto == 0 || ponto == t.size() - 1 || t.contains(' ')) return false;
  if (t.mid(arroba + 1, 1) == QLatin1String(".")) return false;
  for (QChar c : t)
    if (kProibidosNfe.contains(c) || kAcentuadas.contains(c)) return false;
  if (t.contains(QLatin1String("..")) || t.count('@') > 1 || t.endsWith('.') || t.startsWith('.') ||
      t.startsWith('_') || t.startsWith('-'))
    return false;
  return true;
}

TFCadEmailsNfe::TFCadEmailsNfe(QWidget* pai) : TFrmBasico(pai), ui(std::make_unique<Ui::TFCadEmailsNfe>())
{
  ui->setupUi(this);
  QTableWidget* g = ui->SgEmails;
  g->setColumnWidth(cColCodigo, 47);
  g->setColumnWidth(cColEmpresa, 51);
  g->setColumnWidth(cColEmail, 292);
  g->setColumnHidden(cColMarca, true);
  g->verticalHeader()->setVisible(false);
  g->installEventFilter(this);
  g->setItemDelegate(new TDelegadoEmail(this, g));
  connect(g, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
    if (m_carregando || m_acao != QLatin1String("A") || i->column() != cColEmail) return;
    poeCelula(i->row(), cColMarca, QStringLiteral("*"));
  });
  connect(g->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
          [this](QWidget*, QAbstractItemDelegate::EndEditHint dica) {
            if (dica == QAbstractItemDelegate::SubmitModelCache) PEnterEmail();
          });
  connect(ui->BtInclusao, &QPushButton::clicked, this, &TFCadEmailsNfe::PInclusao);
  connect(ui->BtAlteracao, &QPushButton::clicked, this, &TFCadEmailsNfe::PAlteracao);
  connect(ui->BtExclusao, &QPushButton::clicked, this, &TFCadEmailsNfe::PExclusao);
  connect(ui->BtOk, &QPushButton::clicked, this, &TFCadEmailsNfe::POk);
  connect(ui->BtCancelar, &QPushButton::clicked, this, &TFCadEmailsNfe::PCancelar);
  connect(ui->BtSair, &QPushButton::clicked, this, &QWidget::close);
}

TFCadEmailsNfe::~TFCadEmailsNfe()
{
  if (g_instancia == this) g_instancia = nullptr;
}

TFCadEmailsNfe* TFCadEmailsNfe::instancia()
{
  if (!g_instancia) g_instancia = new TFCadEmailsNfe;
  return g_instancia;
}

TFCadEmailsNfe* TFCadEmailsNfe::instanciaExistente() { return g_instancia; }

QString TFCadEmailsNfe::celula(int linha, int coluna) const
{
  const QTableWidgetItem* i = ui->SgEmails->item(linha, coluna);
  return i ? i->text() : QString();
}

void TFCadEmailsNfe::poeCelula(int linha, int coluna, const QString& texto, bool editavel)
{
  QTableWidget* g = ui->SgEmails;
  const bool carregando = m_carregando;
  m_carregando = true;
  QTableWidgetItem* i = g->item(linha, coluna);
  if (!i) {
    i = new QTableWidgetItem;
    g->setItem(linha, coluna, i);
  }
  i->setText(texto);
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (editavel) f |= Qt::ItemIsEditable;
  i->setFlags(f);
  m_carregando = carregando;
}

bool TFCadEmailsNfe::temEmails() const { return !FGridVazia(ui->SgEmails); }

void TFCadEmailsNfe::PCarregaEmails(const QString& codEmpresa, const QString& modo)
{
  m_carregando = true;
  QTableWidget* g = ui->SgEmails;
  PLimpaGrid(g);
  TConsulta q(banco());
  q.setSQL(QStringLiteral("Select * From FiliaisEmail Where CodEmpresa = :PCodEmpresa"));
  q.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(codEmpresa);
  q.Open();
  int linha = 0;
  for (; !q.Eof(); q.Next(), ++linha) {
    g->setRowCount(linha + 1);
    poeCelula(linha, cColCodigo, q.FieldByName(QStringLiteral("CODEMAIL")).AsString());
    poeCelula(linha, cColEmpresa, q.FieldByName(QStringLiteral("CODEMPRESA")).AsString().trimmed());
    poeCelula(linha, cColEmail, q.FieldByName(QStringLiteral("EMAIL")).AsString());
  }
  m_carregando = false;
  m_codEmpresa = codEmpresa;
  if (modo == QLatin1String("C") || modo == QLatin1String("P")) {
    ui->BtInclusao->setEnabled(false);
    ui->BtAlteracao->setEnabled(false);
    ui->BtExclusao->setEnabled(false);
    ui->StatusBar1->showMessage(QStringLiteral("Consulta"));
    return;
  }
  TConsulta m(banco());
  m.setSQL(QStringLiteral("Select Max(Fe.CodEmail) As Cod From FiliaisEmail Fe Where Fe.CodEmpresa = :CodEmpresa"));
  m.ParamByName(QStringLiteral("CodEmpresa")).setAsString(codEmpresa);
  m.Open();
  m_maiorCarregado = m.FieldByName(QStringLiteral("COD")).AsInteger();
  m_proximo = m_maiorCarregado + 1;
  aplicaNivel();
}

void TFCadEmailsNfe::aplicaNivel()
{
  m_nivel = m_nivelDoAbridor.isEmpty() ? TServicosJanelas::FNivelAcesso(QStringLiteral("FCadEmailsNfe"))
                                       : m_nivelDoAbridor;
  const bool tres = m_nivel == QLatin1String("3"), dois = m_nivel == QLatin1String("2");
  ui->BtInclusao->setEnabled(tres || dois);
  ui->BtAlteracao->setEnabled(tres || dois);
  ui->BtExclusao->setEnabled(tres);
  if (tres) ui->BtInclusao->setFocus();
  else if (!dois) ui->BtSair->setFocus();
}

void TFCadEmailsNfe::modoEdicao(const QString& acao, const QString& status)
{
  m_acao = acao;
  ui->StatusBar1->showMessage(status);
  ui->BtInclusao->setEnabled(false);
  ui->BtAlteracao->setEnabled(false);
  ui->BtExclusao->setEnabled(false);
  if (acao != QLatin1String("E")) {
    ui->BtOk->setEnabled(true);
    ui->BtCancelar->setEnabled(true);
    ui->SgEmails->setSelectionBehavior(QAbstractItemView::SelectItems);
    ui->SgEmails->setEditTriggers(QAbstractItemView::AllEditTriggers);
  }
}

void TFCadEmailsNfe::vaiParaEmail(int linha)
{
  QTableWidget* g = ui->SgEmails;
  g->setFocus();
  g->setCurrentCell(linha, cColEmail);
}

void TFCadEmailsNfe::adicionaLinha()
{
  QTableWidget* g = ui->SgEmails;
  int linha = g->rowCount() - 1;
  if (linha < 0 || !celula(linha, cColCodigo).isEmpty()) {
    linha = g->rowCount();
    g->setRowCount(linha + 1);
  }
  poeCelula(linha, cColCodigo, QString::number(m_proximo++));
  poeCelula(linha, cColEmpresa, m_codEmpresa);
  poeCelula(linha, cColEmail, QString(), true);
  poeCelula(linha, cColMarca, QStringLiteral("*"));
  vaiParaEmail(linha);
}

void TFCadEmailsNfe::PInclusao()
{
  if (!ui->BtInclusao->isEnabled()) return;
  modoEdicao(QStringLiteral("I"), QStringLiteral("Inclusão"));
  adicionaLinha();
}

void TFCadEmailsNfe::PAlteracao()
{
  if (!ui->BtAlteracao->isEnabled()) return;
  if (!temEmails()) {
    TMessageUtil::FAlerta(QStringLiteral("Não há email(s) para ser(em) alterado(s)!"));
    return;
  }
  modoEdicao(QStringLiteral("A"), QStringLiteral("Alteração"));
  for (int l = 0; l < ui->SgEmails->rowCount(); ++l) poeCelula(l, cColEmail, celula(l, cColEmail), true);
  vaiParaEmail(qMax(0, ui->SgEmails->currentRow()));
}

void TFCadEmailsNfe::PExclusao()
{
  if (!ui->BtExclusao->isEnabled()) return;
  if (!temEmails()) {
    TMessageUtil::FAlerta(QStringLiteral("Não há email(s) para ser(em) excluído(s)!"));
    return;
  }
  modoEdicao(QStringLiteral("E"), QStringLiteral("Exclusão"));
  const int linha = qMax(0, ui->SgEmails->currentRow());
  if (TMessageUtil::FConfirmacao(QStringLiteral("Confirma exclusão do email?"))) {
    try {
      TTransacao t(banco());
      TConsulta q(banco());
      q.setSQL(QStringLiteral("Delete From FiliaisEmail Where CodEmail = :PCodEmail And CodEmpresa = :PCodEmpresa"));
      q.ParamByName(QStringLiteral("PCodEmail")).setAsInteger(celula(linha, cColCodigo).toInt());
      q.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(m_codEmpresa);
      q.ExecSQL();
      t.confirmar();
    } catch (const EErro& e) {
      TMessageUtil::FAlerta(QStringLiteral("Ocorreu um erro durante a exclusão do(s) email(s): \r") + e.mensagem());
    }
  }
  PCancelar();
}

bool TFCadEmailsNfe::verificaMarcados()
{
  for (int l = 0; l < ui->SgEmails->rowCount(); ++l) {
    if (celula(l, cColMarca) != QLatin1String("*")) continue;
    const QString email = celula(l, cColEmail);
    if (email.isEmpty()) {
      TMessageUtil::FAlerta(QStringLiteral("Email não pode ficar em branco!"));
      vaiParaEmail(l);
      return false;
    }
    if (email.size() > 50 || !FEmailNfeValido(email)) {
      TMessageUtil::FInformacao(QStringLiteral("Email inválido."));
      vaiParaEmail(l);
      return false;
    }
  }
  return true;
}

void TFCadEmailsNfe::PEnterEmail()
{
  QTableWidget* g = ui->SgEmails;
  const int linha = g->currentRow();
  if (linha < 0 || g->currentColumn() != cColEmail) return;
  if (m_acao == QLatin1String("I")) {
    if (!verificaMarcados()) return;
    const QString email = celula(linha, cColEmail);
    if (email.size() <= 50 && FEmailNfeValido(email)) adicionaLinha();
    else TMessageUtil::FInformacao(QStringLiteral("Email inválido."));
  } else if (m_acao == QLatin1String("A")) {
    const QString email = celula(linha, cColEmail);
    if (email.size() > 50 || !FEmailNfeValido(email)) {
      TMessageUtil::FInformacao(QStringLiteral("Email(s) inválido."));
      return;
    }
    if (linha + 1 < g->rowCount()) vaiParaEmail(linha + 1);
    else PMoveFoco(this, true);
  }
}

void TFCadEmailsNfe::PTeclaDelete()
{
  if (m_acao == QLatin1String("E")) {
    PExclusao();
    return;
  }
  QTableWidget* g = ui->SgEmails;
  const int linha = g->currentRow();
  if (m_acao != QLatin1String("I") || linha < 0 || celula(linha, cColCodigo).toInt() <= m_maiorCarregado) return;
  for (int l = g->rowCount() - 1; l >= 0; --l) {
    if (celula(l, cColCodigo).toInt() > m_maiorCarregado && celula(l, cColEmail).isEmpty()) {
      g->removeRow(l);
      --m_proximo;
    }
  }
  if (g->rowCount() == 0) g->setRowCount(1);
}

void TFCadEmailsNfe::POk()
{
  if (m_acao != QLatin1String("I") && m_acao != QLatin1String("A")) return;
  // An address still being typed is committed first.
  if (QWidget* f = QApplication::focusWidget(); f && f != ui->SgEmails && ui->SgEmails->isAncestorOf(f))
    ui->SgEmails->setFocus();
  if (!verificaMarcados()) return;
  const bool inclusao = m_acao == QLatin1String("I");
  try {
    TTransacao t(banco());
    TConsulta q(banco());
    q.setSQL(inclusao ? QStringLiteral("Insert Into FiliaisEmail (CodEmpresa, CodEmail, Email) Values (:PCodEmpresa, "
                                       ":PCodEmails, :PEmails)")
                      : QStringLiteral("Update FiliaisEmail Set Email = :PEmail Where CodEmail = :PCodEmail And "
                                       "CodEmpresa = :PCodEmpresa"));
    for (int l = 0; l < ui->SgEmails->rowCount(); ++l) {
      if (celula(l, cColMarca) != QLatin1String("*")) continue;
      q.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(m_codEmpresa);
      q.ParamByName(inclusao ? QStringLiteral("PCodEmails") : QStringLiteral("PCodEmail")).setAsInteger(celula(l, cColCodigo).toInt());
      q.ParamByName(inclusao ? QStringLiteral("PEmails") : QStringLiteral("PEmail")).setAsString(celula(l, cColEmail));
      q.ExecSQL();
    }
    t.confirmar();
    TMessageUtil::FInformacao(inclusao ? QStringLiteral("Email(s) cadastrado(s) com sucesso.")
                                       : QStringLiteral("Email(s) alterado(s) com sucesso."));
  } catch (const EErro& e) {
    TMessageUtil::FAlerta((inclusao ? QStringLiteral("Ocorreu um erro durante a inclusão do(s) email(s): \r")
                                    : QStringLiteral("Ocorreu um erro durante a alteração do(s) email(s): \r")) +
                          e.mensagem());
  }
  PCancelar();
}

void TFCadEmailsNfe::PCancelar()
{
  ui->BtOk->setEnabled(false);
  ui->BtCancelar->setEnabled(false);
  ui->SgEmails->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ui->SgEmails->setSelectionBehavior(QAbstractItemView::SelectRows);
  PLimpaGrid(ui->SgEmails);
  ui->StatusBar1->clearMessage();
  m_acao.clear();
  PCarregaEmails(m_codEmpresa);
}

void TFCadEmailsNfe::PExcluiEmails(const QString& codEmpresa)
{
  if (codEmpresa.isEmpty()) return;
  try {
    TTransacao t(banco());
    TConsulta q(banco());
    q.setSQL(QStringLiteral("Delete From FiliaisEmail Where CodEmpresa = :PCodEmpresa"));
    q.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(codEmpresa);
    q.ExecSQL();
    t.confirmar();
  } catch (const EErro&) {
    // rolled back by the transaction; the branch register goes on
  }
}

bool TFCadEmailsNfe::FTeclaF2()
{
  PInclusao();
  return true;
}
bool TFCadEmailsNfe::FTeclaF3()
{
  PAlteracao();
  return true;
}
bool TFCadEmailsNfe::FTeclaF4()
{
  PExclusao();
  return true;
}

bool TFCadEmailsNfe::FTeclaEsc()
{
  if (ui->BtOk->isEnabled()) PCancelar();
  else close();
  return true;
}

bool TFCadEmailsNfe::eventFilter(QObject* alvo, QEvent* evento)
{
  if (alvo == ui->SgEmails && evento->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(evento)->key();
    if (k == Qt::Key_Delete) {
      PTeclaDelete();
      return true;
    }
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      // Enter in an address being typed comes on to the grid; the address is
      // checked once the editor has handed it over.
      const QWidget* f = QApplication::focusWidget();
      if (!f || f->objectName() != QLatin1String("EdEmailGrade")) PEnterEmail();
      return true;
    }
  }
  // Delete on an address being typed that is still empty; the editor's other
  // keys (Enter ends the address) stay with the grid's own handling.
  if (alvo->objectName() == QLatin1String("EdEmailGrade") && evento->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(evento)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) return false;
    auto* editor = qobject_cast<QLineEdit*>(alvo);
    if (k == Qt::Key_Delete && editor && editor->text().isEmpty()) {
      PTeclaDelete();
      return true;
    }
  }
  return TFrmBasico::eventFilter(alvo, evento);
}

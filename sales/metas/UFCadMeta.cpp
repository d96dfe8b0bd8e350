#include "sales/metas/UFCadMeta.h"
#include "core/funcoes/UFormatoBrasil.h"
#include "core/base/UExcecao.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UNumEdit.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/rest/UThreadDataAnalyticsRest.h"
#include "sales/metas/UBotoesMetas.h"
#include "sales/metas/UMetasBO.h"
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
const QString kMetaCodBranco = QStringLiteral("O código da meta não pode ficar em branco.");
const QString kMetaNaoCadastrada = QStringLiteral("Código não cadastrado.");
} // namespace

TFCadMeta::TFCadMeta(QWidget* pai, TConexaoBanco* conexao) : TFrmBasico(pai), m_conexao(conexao)
{
  // Its caller owns it (on the stack, shown modally): closing must not free it too.
  setAttribute(Qt::WA_DeleteOnClose, false);
  setObjectName(QStringLiteral("FCadMeta"));
  setWindowTitle(QStringLiteral("Cadastro de Metas"));
  montaTela();
  PLimpaTela();
}

void TFCadMeta::montaTela()
{
  auto* raiz = new QVBoxLayout(this);
  auto* campos = new QGridLayout;
  m_codigo = new QLineEdit(this);
  m_codigo->setObjectName(QStringLiteral("CodMeta"));
  m_codigo->setMaxLength(9);
  m_codigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_codigo));
  m_valor = new TNumEdit(this);
  m_valor->setObjectName(QStringLiteral("ValorMax"));
  m_valor->setDecimals(2);
  m_valor->setShowSeparator(true);
  m_valor->setMaxLength(15);
  TNumEdit::PDescartaSinalMenos(m_valor);
  campos->addWidget(new QLabel(QStringLiteral("Meta"), this), 0, 0);
  campos->addWidget(m_codigo, 0, 1);
  campos->addWidget(new QLabel(QStringLiteral("Valor Máximo"), this), 1, 0);
  campos->addWidget(m_valor, 1, 1);
  raiz->addLayout(campos);
  m_grade = new QTableWidget(0, 2, this);
  m_grade->setObjectName(QStringLiteral("GradePesquisa"));
  m_grade->setHorizontalHeaderLabels({QStringLiteral("Meta"), QStringLiteral("Valor Máximo")});
  m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_grade->verticalHeader()->hide();
  m_grade->hide();
  connect(m_grade, &QTableWidget::cellDoubleClicked, this, [this](int l, int) { PEscolheGrade(l); });
  raiz->addWidget(m_grade, 1);
  auto* botoes = new QHBoxLayout;
  const metas_ui::TBotoesModo modo =
    metas_ui::FBotoesModo(this, botoes, true, [this](const QString& o) { PExecutaOpcao(o); });
  m_btInc = modo.inc;
  m_btAlt = modo.alt;
  m_btExc = modo.exc;
  m_btCons = modo.cons;
  m_btPesq = modo.pesq;
  const auto novo = [this, botoes](const QString& nome, const QString& dica) {
    return metas_ui::FNovoBotao(this, botoes, nome, dica, dica);
  };
  m_btAnterior = novo(QStringLiteral("BtAnterior"), QStringLiteral("Anterior"));
  m_btProximo = novo(QStringLiteral("BtProximo"), QStringLiteral("Próximo"));
  m_btOk = novo(QStringLiteral("BtOk"), QStringLiteral("OK"));
  m_btCancelar = novo(QStringLiteral("BtCancelar"), QStringLiteral("Cancelar"));
  m_btSair = novo(QStringLiteral("BtSair"), QStringLiteral("Sair"));
  raiz->addLayout(botoes);
  m_barra = new QStatusBar(this);
  raiz->addWidget(m_barra);
  connect(m_btAnterior, &QPushButton::clicked, this, &TFCadMeta::BtAnteriorClick);
  connect(m_btProximo, &QPushButton::clicked, this, &TFCadMeta::BtProximoClick);
  connect(m_btOk, &QPushButton::clicked, this, &TFCadMeta::BtOkClick);
  connect(m_btCancelar, &QPushButton::clicked, this, &TFCadMeta::BtCancelarClick);
  connect(m_btSair, &QPushButton::clicked, this, &QDialog::reject);
}

QString TFCadMeta::statusTexto() const { return m_barra->currentMessage(); }

void TFCadMeta::PExibe()
{
  PAbreLista();
  TThreadDataAnalyticsRest::enviarRotina(windowTitle());
  TExecutorModal::FExecuta(this);
}

void TFCadMeta::PAbreLista()
{
  try {
    m_metas = metas::TMetaBO(m_conexao).FMetas();
  } catch (const EErro& e) {
    m_metas.clear();
    TMessageUtil::FAlerta(e.mensagem());
  }
  m_grade->setRowCount(int(m_metas.size()));
  for (int i = 0; i < m_metas.size(); ++i) {
    m_grade->setItem(i, 0, new QTableWidgetItem(QString::number(m_metas[i].first)));
    m_grade->setItem(i, 1, new QTableWidgetItem(FValorBrasil(m_metas[i].second)));
  }
  m_indice = m_metas.isEmpty() ? -1 : 0;
  m_noInicio = m_noFim = false;
  // The fields follow the list's current goal while the grid is hidden.
  if (m_grade->isHidden()) PMostraAtual();
}

void TFCadMeta::PMostraAtual()
{
  if (m_indice < 0 || m_indice >= m_metas.size()) return;
  m_codigo->setText(QString::number(m_metas[m_indice].first));
  m_valor->setValue(m_metas[m_indice].second);
}

void TFCadMeta::PHabilitaBotoes()
{
  const QString& o = m_opcao;
  const bool livre = o.isEmpty() || o == u"P";
  m_btInc->setEnabled(livre);
  m_btAlt->setEnabled(livre || o == u"C");
  m_btExc->setEnabled(livre || o == u"C");
  for (QPushButton* b : {m_btCons, m_btPesq, m_btProximo, m_btAnterior}) b->setEnabled(livre);
  m_btCancelar->setEnabled(o == u"I" || o == u"A" || o == u"E" || o == u"C");
  m_btOk->setEnabled(o == u"I" || o == u"A" || o == u"E");
}

void TFCadMeta::PLimpaTela()
{
  m_codigo->clear();
  m_valor->setValue(0);
  m_opcao.clear();
  PHabilitaBotoes();
  m_barra->clearMessage();
  m_codigo->setEnabled(false);
  m_valor->setEnabled(false);
}

void TFCadMeta::PExecutaOpcao(const QString& opcao)
{
  if (opcao == u"I" || opcao == u"C") PLimpaTela();
  m_opcao = opcao;
  PHabilitaBotoes();
  if (opcao == u"I" || opcao == u"A") {
    m_valor->setEnabled(opcao == u"I");
    m_barra->showMessage(opcao == u"I" ? QStringLiteral("Inclusão") : QStringLiteral("Alteração"));
    if (opcao == u"I") {
      try {
        m_codigo->setText(QString::number(metas::TMetaBO(m_conexao).FProximoCodigo()));
      } catch (const EErro& e) {
        TMessageUtil::FAlerta(e.mensagem());
      }
      m_valor->setValue(0);
      TMessageUtil::PFoco(m_valor);
    } else if (m_escolhida && !m_codigo->text().isEmpty()) {
      m_valor->setEnabled(true);
      TMessageUtil::PFoco(m_valor);
    } else {
      m_codigo->setEnabled(true);
      TMessageUtil::PFoco(m_codigo);
    }
  } else if (opcao == u"E" || opcao == u"C") {
    m_barra->showMessage(opcao == u"E" ? QStringLiteral("Exclusão") : QStringLiteral("Consulta"));
    m_codigo->setEnabled(true);
    TMessageUtil::PFoco(m_codigo);
  } else if (opcao == u"P") {
    m_escolhida = true;
    m_grade->show();
    PAbreLista();
    m_grade->setFocus();
  }
}

bool TFCadMeta::FValidaCodigo()
{
  if (m_codigo->text().trimmed().isEmpty()) {
    TMessageUtil::FAlerta(kMetaCodBranco);
    m_codigo->clear();
    TMessageUtil::PFoco(m_codigo);
    return false;
  }
  double v = 0;
  if (!metas::TMetaBO(m_conexao).FValorMax(m_codigo->text().toInt(), v)) {
    TMessageUtil::FAlerta(kMetaNaoCadastrada);
    m_codigo->clear();
    TMessageUtil::PFoco(m_codigo);
    return false;
  }
  m_valor->setValue(v);
  m_codigo->setEnabled(false);
  m_valor->setEnabled(true);
  TMessageUtil::PFoco(m_valor);
  return true;
}

void TFCadMeta::PSaiCodigo()
{
  try {
    if (m_opcao == u"A") {
      FValidaCodigo();
    } else if (m_opcao == u"E") {
      PExclui();
    } else if (m_opcao == u"C") {
      if (m_codigo->text().trimmed().isEmpty()) {
        m_codigo->setEnabled(false);
        return;
      }
      for (int i = 0; i < m_metas.size(); ++i)
        if (m_metas[i].first == m_codigo->text().toInt()) {
          m_indice = i;
          m_codigo->setEnabled(false);
          PMostraAtual();
          return;
        }
      TMessageUtil::FAlerta(kMetaNaoCadastrada);
      m_codigo->clear();
      TMessageUtil::PFoco(m_codigo);
    }
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(e.mensagem());
  }
}

void TFCadMeta::PExclui()
{
  if (m_codigo->text().trimmed().isEmpty()) {
    TMessageUtil::FAlerta(kMetaCodBranco);
    m_codigo->clear();
    TMessageUtil::PFoco(m_codigo);
    return;
  }
  metas::TMetaBO bo(m_conexao);
  double v = 0;
  try {
    if (!bo.FValorMax(m_codigo->text().toInt(), v)) {
      TMessageUtil::FAlerta(kMetaNaoCadastrada);
      m_codigo->clear();
      TMessageUtil::PFoco(m_codigo);
      return;
    }
    m_valor->setValue(v);
    if (!TMessageUtil::FConfirmacao(QStringLiteral("Confirma exclusão desta meta?"))) return;
    bo.PExclui(m_codigo->text().toInt());
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(QStringLiteral("Ocorreu um erro durante a exclusão:\n") + e.mensagem());
    return;
  }
  PLimpaTela();
  PAbreLista();
}

void TFCadMeta::BtOkClick()
{
  if (m_opcao == u"E") {
    PExclui();
    return;
  }
  if (m_valor->Value() <= 0) {
    TMessageUtil::FAlerta(QStringLiteral("Valor máximo não pode ser menor ou igual a zero."));
    TMessageUtil::PFoco(m_valor);
    return;
  }
  try {
    const int outra = metas::TMetaBO(m_conexao).FMetaComValor(m_codigo->text().toInt(), m_valor->Value());
    if (outra > 0) {
      TMessageUtil::FAlerta(QStringLiteral("Já existe a meta ") + QString::number(outra) +
                            QStringLiteral(" cadastrada com o Valor Máximo informado."));
      TMessageUtil::PFoco(m_valor);
      return;
    }
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(e.mensagem());
    return;
  }
  PGrava();
}

void TFCadMeta::PGrava()
{
  try {
    metas::TMetaBO(m_conexao).PGrava(m_opcao == u"I", m_codigo->text().toInt(), m_valor->Value());
  } catch (const EErro& e) {
    // Mode and fields stay for another try.
    TMessageUtil::FAlerta(QStringLiteral("Ocorreu um erro durante o cadastro da meta:\n") + e.mensagem());
    return;
  }
  PLimpaTela();
  PAbreLista();
}

void TFCadMeta::BtCancelarClick()
{
  m_escolhida = false;
  PLimpaTela();
}

// At the last goal a press only reaches the end; the next one goes back to
// the first goal (and Anterior likewise to the last one).
void TFCadMeta::BtProximoClick()
{
  if (m_metas.isEmpty()) return;
  m_noInicio = false;
  if (m_indice < m_metas.size() - 1) {
    ++m_indice;
  } else if (m_noFim) {
    m_indice = 0;
    m_noFim = false;
  } else {
    m_noFim = true;
    return;
  }
  PMostraAtual();
}

void TFCadMeta::BtAnteriorClick()
{
  if (m_metas.isEmpty()) return;
  m_noFim = false;
  if (m_indice > 0) {
    --m_indice;
  } else if (m_noInicio) {
    m_indice = int(m_metas.size()) - 1;
    m_noInicio = false;
  } else {
    m_noInicio = true;
    return;
  }
  PMostraAtual();
}

void TFCadMeta::PEscolheGrade(int linha)
{
  if (linha < 0 || linha >= m_metas.size()) return;
  m_indice = linha;
  m_noInicio = m_noFim = false;
  PMostraAtual();
  m_grade->hide();
}

bool TFCadMeta::FTeclaEnter()
{
  if (focusWidget() == m_codigo) {
    PSaiCodigo();
    return true;
  }
  if (focusWidget() == m_valor) {
    TMessageUtil::PFoco(m_btOk);
    return true;
  }
  if (focusWidget() == m_grade) {
    PEscolheGrade(m_grade->currentRow());
    return true;
  }
  return TFrmBasico::FTeclaEnter();
}

bool TFCadMeta::FTeclaEsc()
{
  if (m_grade->isVisible()) {
    m_grade->hide();
    m_escolhida = false;
    return true;
  }
  if (m_opcao == u"I" || m_opcao == u"A" || m_opcao == u"E" || m_opcao == u"C") {
    BtCancelarClick();
    return true;
  }
  reject();
  return true;
}

bool TFCadMeta::clica(QPushButton* b)
{
  if (!b->isEnabled() || !b->isVisible()) return false;
  b->click();
  return true;
}

bool TFCadMeta::FTeclaF2() { return clica(m_btInc); }
bool TFCadMeta::FTeclaF3() { return clica(m_btAlt); }
bool TFCadMeta::FTeclaF4() { return clica(m_btExc); }
bool TFCadMeta::FTeclaF5() { return clica(m_btCons); }
bool TFCadMeta::FTeclaF8() { return clica(m_btPesq); }

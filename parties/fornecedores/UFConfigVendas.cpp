/*
 * Lets the user pick and order the columns of one form's listing, then stores the choice.
 * carrega() reads the rows into m_itens, and from then on the entries of both lists carry an index
 * into it, so adding, removing and moving touch nothing but the list widgets. BtOKClick() turns
 * the chosen list back into an ordered list of indexes and hands it over with m_itens for saving.
 * PAbre() holds the window's life from creation to deletion, and the destructor clears the shared
 * FConfigVendas pointer.
 */
#include "parties/fornecedores/UFConfigVendas.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/controles/UExecutorModal.h"
#include "core/mensagens/UMessageUtil.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TFConfigVendas* FConfigVendas = nullptr;

TFConfigVendas::TFConfigVendas(const QString& nomeForm, QWidget* pai) : QDialog(pai), m_nomeForm(nomeForm.toUpper())
{
  setObjectName(QStringLiteral("FConfigVendas"));
  setWindowTitle(QStringLiteral("Configuração de Consultas e Relatórios"));
  // The title bar gets no close button, which leaves "&OK" and Esc as the ways out, and both end
  // in BtOKClick().
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* corpo = new QVBoxLayout(this);
  auto* listas = new QHBoxLayout;
  auto* gDisp = new QGroupBox(QStringLiteral("Campos p/ Visualização"), this);
  auto* gEsc = new QGroupBox(QStringLiteral("Campos Selecionados"), this);
  m_disponiveis = new QListWidget(gDisp);
  m_disponiveis->setObjectName(QStringLiteral("LbDisponiveis"));
  m_escolhidos = new QListWidget(gEsc);
  m_escolhidos->setObjectName(QStringLiteral("LbSelecionados"));
  (new QVBoxLayout(gDisp))->addWidget(m_disponiveis);
  (new QVBoxLayout(gEsc))->addWidget(m_escolhidos);
  auto* meio = new QVBoxLayout;
  const auto botao = [&](const QString& texto, const char* nome) {
    auto* b = new QPushButton(texto, this);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    meio->addWidget(b);
    return b;
  };
  connect(botao(QStringLiteral(">"), "BtAdiciona"), &QPushButton::clicked, this, &TFConfigVendas::BtAdicionaClick);
  connect(botao(QStringLiteral("<"), "BtRemove"), &QPushButton::clicked, this, &TFConfigVendas::BtRemoveClick);
  connect(botao(QStringLiteral("↑"), "BtSobe"), &QPushButton::clicked, this, &TFConfigVendas::BtSobeClick);
  connect(botao(QStringLiteral("↓"), "BtDesce"), &QPushButton::clicked, this, &TFConfigVendas::BtDesceClick);
  listas->addWidget(gDisp);
  listas->addLayout(meio);
  listas->addWidget(gEsc);
  corpo->addLayout(listas);
  auto* pe = new QHBoxLayout;
  m_padrao = new QCheckBox(QStringLiteral("Definir como Padrão"), this);
  m_padrao->setObjectName(QStringLiteral("CbDefinirPadrao"));
  m_filtro = new QLabel(this);
  m_filtro->setObjectName(QStringLiteral("LbFiltro"));
  m_btOK = new QPushButton(QStringLiteral("&OK"), this);
  m_btOK->setObjectName(QStringLiteral("BtOK"));
  m_btOK->setAutoDefault(false);
  pe->addWidget(m_padrao);
  pe->addWidget(m_filtro, 1);
  pe->addWidget(m_btOK);
  corpo->addLayout(pe);
  connect(m_btOK, &QPushButton::clicked, this, &TFConfigVendas::BtOKClick);
  connect(m_disponiveis, &QListWidget::itemDoubleClicked, this, &TFConfigVendas::BtAdicionaClick);
  connect(m_escolhidos, &QListWidget::itemDoubleClicked, this, &TFConfigVendas::BtRemoveClick);
  carrega();
}

TFConfigVendas::~TFConfigVendas()
{
  if (FConfigVendas == this) FConfigVendas = nullptr;
}

bool TFConfigVendas::PAbre(const QString& nomeForm, QWidget* pai)
{
  if (!FConfigVendas) FConfigVendas = new TFConfigVendas(nomeForm, pai);
  TFConfigVendas* j = FConfigVendas;
  // Read before the window runs, because j no longer exists when the result is returned.
  const bool vazia = j->vazia();
  TExecutorModal::FExecuta(j);
  delete j;
  return !vazia;
}

// Each list entry keeps its index into m_itens under Qt::UserRole, so sorting the available list
// by caption does not break the link to its row. The chosen list is not sorted: rows whose Padrao
// is "S" enter it in the order in which they were read.
void TFConfigVendas::carrega()
{
  m_itens = FLeColunasListagem(TConexoesPrograma::get()->DbOrvalis(), m_nomeForm);
  m_disponiveis->clear();
  m_escolhidos->clear();
  for (int i = 0; i < m_itens.size(); ++i) {
    auto* it = new QListWidgetItem(m_itens[i].Descricao.left(30), m_disponiveis);
    it->setData(Qt::UserRole, i);
    if (m_itens[i].Padrao == u"S") adicionaEscolhido(i);
  }
  m_disponiveis->sortItems();
  if (m_disponiveis->count() > 0) m_disponiveis->setCurrentRow(0);
}

// Adding leaves the field in the available list, so the same index can arrive twice and the second
// time is ignored. The index is compared rather than the text, since captions are cut to 30
// characters and may coincide.
void TFConfigVendas::adicionaEscolhido(int indice)
{
  for (int r = 0; r < m_escolhidos->count(); ++r)
    if (m_escolhidos->item(r)->data(Qt::UserRole).toInt() == indice) return;
  auto* it = new QListWidgetItem(m_itens[indice].Descricao.left(30), m_escolhidos);
  it->setData(Qt::UserRole, indice);
}

void TFConfigVendas::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  if (m_itens.isEmpty()) {
    if (!m_avisado) {
      m_avisado = true;
      TMessageUtil::FAlerta(QStringLiteral("Não há registros na tabela de configuração de consultas e relatórios\r"
                                           "(VarCoRel) para a opção NOMEFORM='%1'.\r"
                                           "Utilize o suporte da Ziv para auxiliá-lo nesta configuração.")
                              .arg(m_nomeForm));
    }
    // Closing waits for the event loop, since the dialog is still in the middle of being shown
    // here. done() is called directly because reject() would go through BtOKClick() and its
    // question about an empty choice.
    QTimer::singleShot(0, this, [this] { done(QDialog::Rejected); });
    return;
  }
  m_filtro->setText(QStringLiteral("NOMEFORM='%1'").arg(m_nomeForm));
  m_btOK->setFocus();
}

// The add, remove and move handlers call this first, even when they then refuse the action. The
// default tick therefore has to be set after the last change to the lists.
void TFConfigVendas::mudou() { m_padrao->setChecked(false); }

void TFConfigVendas::BtAdicionaClick()
{
  mudou();
  if (m_disponiveis->count() == 0) {
    TMessageUtil::FAlerta(QStringLiteral("Não há nenhum item para ser adicionado !"));
    return;
  }
  QListWidgetItem* it = m_disponiveis->currentItem();
  if (!it) {
    TMessageUtil::FAlerta(QStringLiteral("Não hã nenhum item selecionado !"));
    return;
  }
  adicionaEscolhido(it->data(Qt::UserRole).toInt());
}

void TFConfigVendas::BtRemoveClick()
{
  mudou();
  if (m_escolhidos->count() == 1) {
    TMessageUtil::FAlerta(QStringLiteral("Atenção, pelo menos um campo deverá estar selecionado."));
    return;
  }
  QListWidgetItem* it = m_escolhidos->currentItem();
  if (!it) {
    TMessageUtil::FAlerta(QStringLiteral("Não hã nenhum item selecionado !"));
    return;
  }
  // takeItem() hands the ownership of the item to the caller, so it must be deleted here.
  delete m_escolhidos->takeItem(m_escolhidos->row(it));
}

void TFConfigVendas::BtSobeClick() { move(-1); }
void TFConfigVendas::BtDesceClick() { move(1); }

void TFConfigVendas::move(int passo)
{
  mudou();
  const int r = m_escolhidos->currentRow();
  if (r < 0) {
    TMessageUtil::FAlerta(QStringLiteral("Não há itens selecionados"));
    return;
  }
  // On the first row (r = 0) a step of -1 gives -1, and on the last of 5 rows (r = 4) a step of 1
  // gives 5. Both fall outside the list and are refused.
  if (r + passo < 0 || r + passo >= m_escolhidos->count()) {
    TMessageUtil::FAlerta(passo < 0 ? QStringLiteral("Este é o primeiro campo !") : QStringLiteral("Este é o último campo !"));
    return;
  }
  // The item is taken out before it is inserted, so r + passo counts positions in the shortened
  // list. Row 1 of 3 moved down leaves two items and goes back in at 2, the end.
  m_escolhidos->insertItem(r + passo, m_escolhidos->takeItem(r));
  m_escolhidos->setCurrentRow(r + passo);
}

// With an empty choice nothing is saved, and the window closes only if the user confirms.
// Otherwise the indexes are collected from top to bottom, so the order on screen is the order
// handed over. A failed save keeps the window open with the choice intact.
void TFConfigVendas::BtOKClick()
{
  if (m_escolhidos->count() == 0) {
    if (TMessageUtil::FPergunta(TTipoMensagem::Informacao, TBotoesMensagem::OkCancelar, QStringLiteral("Informação"),
                                QStringLiteral("Nenhum campo foi selecionado para o relatório!\rDeseja realmente sair?"),
                                TRespostaMensagem::Ok) == TRespostaMensagem::Ok)
      done(QDialog::Accepted);
    return;
  }
  QList<int> escolhidos;
  for (int r = 0; r < m_escolhidos->count(); ++r) escolhidos << m_escolhidos->item(r)->data(Qt::UserRole).toInt();
  try {
    PGravaColunasListagem(TConexoesPrograma::get()->DbOrvalis(), m_itens, escolhidos, m_padrao->isChecked());
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return;
  }
  done(QDialog::Accepted);
}

// Esc takes the same path as "&OK", so leaving by the keyboard saves the choice too.
void TFConfigVendas::reject() { BtOKClick(); }

void TFConfigVendas::keyPressEvent(QKeyEvent* e)
{
  if (e->key() == Qt::Key_Delete && m_disponiveis->hasFocus()) {
    BtAdicionaClick();
    return;
  }
  if (e->key() == Qt::Key_Insert && m_escolhidos->hasFocus()) {
    BtRemoveClick();
    return;
  }
  QDialog::keyPressEvent(e);
}

#include "registers/company/UFrmCNAEFilial.h"
#include "registers/company/UListaSuspensa.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UExecutorModal.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/controles/UServicosJanelas.h"
#include <QShowEvent>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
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
#include <functional>

TfrmCNAEFilial::TfrmCNAEFilial(TConexaoBanco* conexao, const QString& codEmpresa, const QString& nivel,
                               const QString& codigoDaFilial, QWidget* pai)
  : QDialog(pai), m_bo(conexao, codEmpresa), m_nivel(nivel)
{
  setObjectName(QStringLiteral("frmCNAEFilial"));
  setWindowTitle(QStringLiteral("CNAEs da Filial"));
  auto* raiz = new QVBoxLayout(this);
  auto* campos = new QGridLayout;
  campos->addWidget(new QLabel(QStringLiteral("Código CNAE"), this), 0, 0);
  m_codigo = new QLineEdit(this);
  m_codigo->setObjectName(QStringLiteral("edtCodigoCNAE"));
  m_codigo->setMaxLength(7);
  m_codigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,7}")), m_codigo));
  campos->addWidget(m_codigo, 1, 0);
  auto* lista = new TListaSuspensa(this);
  lista->aoFechar = [this] { PListaFechada(); };
  lista->observador = this;
  m_lista = lista;
  m_lista->setObjectName(QStringLiteral("MostraCNAE"));
  campos->addWidget(m_lista, 1, 1);
  m_principal = new QCheckBox(QStringLiteral("CNAE Principal"), this);
  m_principal->setObjectName(QStringLiteral("chkCNAEPrincipal"));
  campos->addWidget(m_principal, 1, 2);
  campos->setColumnStretch(1, 1);
  raiz->addLayout(campos);
  m_grade = new QTableWidget(0, 3, this);
  m_grade->setObjectName(QStringLiteral("GridCNAEs"));
  m_grade->setHorizontalHeaderLabels(
    {QStringLiteral("Código CNAE"), QStringLiteral("Descrição do Código CNAE"), QStringLiteral("CNAE Principal")});
  m_grade->verticalHeader()->setDefaultSectionSize(18);
  m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_grade->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  raiz->addWidget(m_grade, 1);
  auto* botoes = new QHBoxLayout;
  const auto botao = [&](const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto, this);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    botoes->addWidget(b);
    return b;
  };
  m_inc = botao("BtInc", QStringLiteral("&Inclusão"));
  m_alt = botao("BtAlt", QStringLiteral("&Alteração"));
  m_exc = botao("BtExc", QStringLiteral("&Exclusão"));
  m_ok = botao("BtOk", QStringLiteral("&Ok"));
  m_cancelar = botao("BtCancelar", QStringLiteral("&Cancelar"));
  m_sair = botao("BtSair", QStringLiteral("&Sair"));
  raiz->addLayout(botoes);
  m_status = new QLabel(this);
  m_status->setObjectName(QStringLiteral("StatusBar"));
  raiz->addWidget(m_status);

  connect(m_inc, &QPushButton::clicked, this, &TfrmCNAEFilial::BtIncClick);
  connect(m_alt, &QPushButton::clicked, this, &TfrmCNAEFilial::BtAltClick);
  connect(m_exc, &QPushButton::clicked, this, &TfrmCNAEFilial::BtExcClick);
  connect(m_ok, &QPushButton::clicked, this, &TfrmCNAEFilial::BtOkClick);
  connect(m_cancelar, &QPushButton::clicked, this, &TfrmCNAEFilial::BtCancelarClick);
  connect(m_sair, &QPushButton::clicked, this, &TfrmCNAEFilial::BtSairClick);
  connect(m_grade, &QTableWidget::cellDoubleClicked, this, [this](int l, int) { GridCNAEsDblClick(l); });
  connect(m_codigo, &QLineEdit::textChanged, this, [this](const QString& t) {
    const int i = m_lista->findData(cnaefilial::FCodigoCnae(t));
    const QSignalBlocker b(m_lista);
    m_lista->setCurrentIndex(t.isEmpty() ? -1 : i);
  });
  connect(m_lista, &QComboBox::activated, this, [this](int i) {
    if (i >= 0) m_codigo->setText(m_lista->itemData(i).toString());
  });

  for (QObject* o : std::initializer_list<QObject*>{m_codigo, m_lista, m_lista->view(), m_principal, m_grade, m_inc,
                                                    m_alt, m_exc, m_ok, m_cancelar, m_sair})
    o->installEventFilter(this);

  PCarregaCnaes();
  // The register's principal code that the branch does not list yet goes in at once.
  try {
    QString aviso;
    const QString info = m_bo.FInclusaoAutomatica(codigoDaFilial, &aviso);
    if (!aviso.isEmpty()) TMessageUtil::FAlerta(aviso);
    if (!info.isEmpty()) TMessageUtil::FInformacao(info);
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(QStringLiteral("Falha ao gravar o CNAE por Filial.\n") + e.mensagem());
  }
  PPreencheGrade();
  PVoltaOcioso();
}

TfrmCNAEFilial::~TfrmCNAEFilial() = default;

QString TfrmCNAEFilial::FExecuta(TConexaoBanco* conexao, const QString& codEmpresa, const QString& nivel,
                                 const QString& codigoDaFilial, QWidget* pai)
{
  TfrmCNAEFilial janela(conexao, codEmpresa, nivel, codigoDaFilial, pai);
  TExecutorModal::FExecuta(&janela);
  try {
    janela.m_bo.PGravaPrincipalNaFilial();
    return janela.FCodigoPrincipal();
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(QStringLiteral("Falha ao consultar o CNAE da Filial.\n") + e.mensagem());
    return codigoDaFilial;
  }
}

void TfrmCNAEFilial::PCarregaCnaes()
{
  m_lista->clear();
  try {
    TConsulta q(m_bo.conexao());
    q.setSQL(QStringLiteral("SELECT CODIGOCNAE, DESCRICAO FROM CNAE ORDER BY DESCRICAO"));
    q.Open();
    for (; !q.Eof(); q.Next())
      m_lista->addItem(q.FieldByName(QStringLiteral("DESCRICAO")).AsString(),
                       q.FieldByName(QStringLiteral("CODIGOCNAE")).AsString().trimmed());
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(QStringLiteral("Falha ao consultar os CNAEs da Filial.\n") + e.mensagem());
  }
  m_lista->setCurrentIndex(-1);
}

void TfrmCNAEFilial::PPreencheGrade()
{
  m_grade->setRowCount(0);
  try {
    auto linhas = TCadCNAEFilialDAO(m_bo.conexao()).Listar(m_bo.codEmpresa());
    for (int i = 0; linhas && i < linhas->Count(); ++i) {
      const TCadCNAEFilial* l = linhas->GetItem(i);
      m_grade->insertRow(i);
      m_grade->setItem(i, 0, new QTableWidgetItem(l->CodigoCNAE));
      m_grade->setItem(i, 1, new QTableWidgetItem(m_bo.FDescricao(l->CodigoCNAE)));
      m_grade->setItem(i, 2, new QTableWidgetItem(l->CNAEPrincipal == u"1" ? QStringLiteral("S") : QStringLiteral("N")));
    }
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(QStringLiteral("Falha ao consultar os CNAEs da Filial.\n") + e.mensagem());
  }
}

void TfrmCNAEFilial::PModo(const QString& opcao)
{
  m_opcao = opcao;
  m_linhaCarregada = false;
  m_codigo->setEnabled(true);
  m_lista->setEnabled(true);
  m_principal->setEnabled(opcao == u"I" || opcao == u"E");
  for (QPushButton* b : {m_inc, m_alt, m_exc, m_sair}) b->setEnabled(false);
  m_ok->setEnabled(true);
  m_cancelar->setEnabled(true);
  m_status->setText(opcao == u"I" ? QStringLiteral("Inclusão") : opcao == u"A" ? QStringLiteral("Alteração")
                                                                               : QStringLiteral("Exclusão"));
}

void TfrmCNAEFilial::PVoltaOcioso()
{
  m_opcao.clear();
  m_linhaCarregada = false;
  m_codigo->clear();
  m_principal->setChecked(false);
  for (QWidget* w : std::initializer_list<QWidget*>{m_codigo, m_lista, m_principal, m_ok, m_cancelar}) w->setEnabled(false);
  m_inc->setEnabled(m_nivel == u"2" || m_nivel == u"3");
  m_alt->setEnabled(m_nivel == u"2" || m_nivel == u"3");
  m_exc->setEnabled(m_nivel == u"3");
  m_sair->setEnabled(true);
  m_grade->setEnabled(true);
  m_status->clear();
}

void TfrmCNAEFilial::BtIncClick()
{
  if (!m_inc->isEnabled()) return;
  PModo(QStringLiteral("I"));
  m_codigo->clear();
  m_principal->setChecked(false);
  m_grade->setEnabled(false);
  m_codigo->setFocus();
}

void TfrmCNAEFilial::BtAltClick()
{
  if (!m_alt->isEnabled()) return;
  const QString codigo = m_codigo->text();
  PModo(QStringLiteral("A"));
  m_grade->setEnabled(false);
  m_codigo->setText(codigo);
  if (!codigo.isEmpty()) BtOkClick();
  else m_codigo->setFocus();
}

void TfrmCNAEFilial::BtExcClick()
{
  if (!m_exc->isEnabled()) return;
  const QString codigo = m_codigo->text();
  PModo(QStringLiteral("E"));
  m_codigo->setText(codigo);
  if (!codigo.isEmpty()) BtOkClick();
}

void TfrmCNAEFilial::BtCancelarClick()
{
  PVoltaOcioso();
}

void TfrmCNAEFilial::BtSairClick() { accept(); }

bool TfrmCNAEFilial::FChecaCodigo()
{
  if (!m_codigo->isEnabled()) return true;
  const QString m = m_bo.FMensagemCodigo(m_codigo->text(), m_opcao == u"I");
  if (!m_codigo->text().trimmed().isEmpty()) m_codigo->setText(cnaefilial::FCodigoCnae(m_codigo->text()));
  if (m.isEmpty()) return true;
  TMessageUtil::FAlerta(m);
  m_codigo->clear();
  m_codigo->setFocus();
  return false;
}

void TfrmCNAEFilial::BtOkClick()
{
  if (m_codigo->text().trimmed().isEmpty()) {
    TMessageUtil::FInformacao(QStringLiteral("Código CNAE em branco."));
    m_codigo->setFocus();
    return;
  }
  if (!FChecaCodigo()) return;
  const QString codigo = m_codigo->text();
  QString aviso;
  try {
    if (m_opcao == u"I") {
      const QString info = m_bo.FIncluir(codigo, m_principal->isChecked(), &aviso);
      if (!aviso.isEmpty()) TMessageUtil::FAlerta(aviso);
      TMessageUtil::FInformacao(info);
    } else if (!m_linhaCarregada) {
      auto linha = TCadCNAEFilialDAO(m_bo.conexao()).Buscar(codigo, m_bo.codEmpresa());
      if (!linha) {
        TMessageUtil::FAlerta(QStringLiteral("CNAE da Filial não cadastrado."));
        PVoltaOcioso();
        return;
      }
      m_linhaCarregada = true;
      m_principal->setChecked(linha->CNAEPrincipal == u"1");
      m_codigo->setEnabled(false);
      m_lista->setEnabled(false);
      m_principal->setEnabled(m_opcao == u"A");
      if (m_opcao == u"A") return;  // the user changes the box and presses Ok again
      if (!TMessageUtil::FConfirmacao(QStringLiteral("Confirma a exclusão do registro?"))) {
        PVoltaOcioso();
        return;
      }
      TMessageUtil::FInformacao(m_bo.FExcluir(codigo));
    } else if (m_opcao == u"A") {
      const QString info = m_bo.FAlterar(codigo, m_principal->isChecked(), &aviso);
      if (!aviso.isEmpty()) TMessageUtil::FAlerta(aviso);
      TMessageUtil::FInformacao(info);
    }
  } catch (const EErro& e) {
    const QString falha = m_opcao == u"I"   ? QStringLiteral("Falha ao gravar o CNAE por Filial.\n")
                          : m_opcao == u"A" ? QStringLiteral("Falha ao atualizar o CNAE.\n")
                                            : QStringLiteral("Falha ao excluir o CNAE da Filial.\n");
    // Refusals of the rules are shown as they are; database failures with the action's text.
    const QString m = e.mensagem();
    const bool regra = m == u"CNAE já cadastrado." || m.startsWith(QStringLiteral("CNAE da Filial"));
    TMessageUtil::FAlerta(regra ? m : falha + m);
    if (m == u"CNAE já cadastrado.") {
      m_codigo->setFocus();
      return;
    }
  }
  PVoltaOcioso();
  PPreencheGrade();
}

void TfrmCNAEFilial::GridCNAEsDblClick(int linha)
{
  if (linha < 0 || linha >= m_grade->rowCount()) return;
  m_codigo->setText(m_grade->item(linha, 0)->text());
  m_principal->setChecked(m_grade->item(linha, 2)->text() == u"S");
  m_codigo->setEnabled(false);
  m_lista->setEnabled(false);
  m_principal->setEnabled(false);
}

void TfrmCNAEFilial::keyPressEvent(QKeyEvent* evento)
{
  switch (evento->key()) {
  case Qt::Key_F2: BtIncClick(); return;
  case Qt::Key_F3: BtAltClick(); return;
  case Qt::Key_F4: BtExcClick(); return;
  case Qt::Key_Escape:
    if (m_opcao.isEmpty()) accept();
    else if (TMessageUtil::FConfirmacao(QStringLiteral("Deseja realmente abortar esta operação?"))) PVoltaOcioso();
    return;
  case Qt::Key_Return:
  case Qt::Key_Enter:
    if (!m_grade->hasFocus()) focusNextChild();
    return;
  default: QDialog::keyPressEvent(evento);
  }
}

bool TfrmCNAEFilial::FUltimaTeclaEnterOuEsc() const
{
  return m_ultimaTecla == Qt::Key_Return || m_ultimaTecla == Qt::Key_Enter || m_ultimaTecla == Qt::Key_Escape;
}

void TfrmCNAEFilial::PListaFechada()
{
  // Chosen with the mouse the focus goes on; Enter or Esc keep it on the list.
  if (FUltimaTeclaEnterOuEsc()) return;
  m_lista->setFocus();
  focusNextChild();
}

void TfrmCNAEFilial::PSaiCodigoComEnter()
{
  // An empty code goes on to the look-up list, which drops down.
  if (m_codigo->text().trimmed().isEmpty()) {
    focusNextChild();
    return;
  }
  if (!FChecaCodigo()) return;
  if (m_opcao == u"A" || m_opcao == u"E") m_ok->setFocus();
  else focusNextChild();
}

void TfrmCNAEFilial::PSaiPrincipalComEnter()
{
  if (m_principal->isChecked()) {
    QString m;
    try {
      m = cnaefilial::FMensagemPrincipal(TCadCNAEFilialDAO(m_bo.conexao()).Listar(m_bo.codEmpresa()).get(),
                                         cnaefilial::FCodigoCnae(m_codigo->text()));
    } catch (const EErro& e) {
      m = QStringLiteral("Falha ao consultar o CNAE da Filial.\n") + e.mensagem();
    }
    if (!m.isEmpty()) {
      TMessageUtil::FAlerta(m);
      m_principal->setChecked(false);
      m_ok->setFocus();
      return;
    }
  }
  focusNextChild();
}

bool TfrmCNAEFilial::eventFilter(QObject* alvo, QEvent* evento)
{
  const QEvent::Type tipo = evento->type();
  if (tipo == QEvent::KeyRelease) {
    if (!static_cast<QKeyEvent*>(evento)->isAutoRepeat()) m_ultimaTecla = 0;
    return QDialog::eventFilter(alvo, evento);
  }
  if (tipo == QEvent::FocusIn && alvo == m_lista) {
    // Entered with Enter or Down while no code is typed: the list drops down.
    const bool teclaQueAbre =
      m_ultimaTecla == Qt::Key_Return || m_ultimaTecla == Qt::Key_Enter || m_ultimaTecla == Qt::Key_Down;
    if (teclaQueAbre && m_codigo->text().isEmpty() && !m_lista->view()->isVisible()) m_lista->showPopup();
    return QDialog::eventFilter(alvo, evento);
  }
  // The open list takes Enter before its key press arrives.
  if (tipo == QEvent::ShortcutOverride && alvo == m_lista->view())
    m_ultimaTecla = static_cast<QKeyEvent*>(evento)->key();
  if (tipo != QEvent::KeyPress) return QDialog::eventFilter(alvo, evento);
  const int tecla = static_cast<QKeyEvent*>(evento)->key();
  m_ultimaTecla = tecla;
  // The open list and the grid keep their keys.
  if (alvo == m_lista->view() || alvo == m_grade) return false;
  if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
    if (alvo == m_codigo) {
      PSaiCodigoComEnter();
    } else if (alvo == m_lista) {
      const QSignalBlocker b(m_lista);
      m_lista->setCurrentIndex(m_codigo->text().isEmpty() ? -1
                                                          : m_lista->findData(cnaefilial::FCodigoCnae(m_codigo->text())));
      if (m_principal->isEnabled()) m_principal->setFocus();
      else focusNextChild();
    } else if (alvo == m_principal) {
      PSaiPrincipalComEnter();
    } else {
      focusNextChild();
    }
    return true;
  }
  if (tecla == Qt::Key_Up || tecla == Qt::Key_Down) {
    if (tecla == Qt::Key_Down) focusNextChild();
    else focusPreviousChild();
    return true;
  }
  return false;
}

void TfrmCNAEFilial::showEvent(QShowEvent* evento)
{
  QDialog::showEvent(evento);
  if (!evento->spontaneous()) TServicosJanelas::PAvisaExibicao(windowTitle());
}

#include "sales/vendedores/UFFiltraVendedor.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/rest/UThreadDataAnalyticsRest.h"
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QAbstractItemView>
#include <QKeyEvent>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>

QString RotaFiltro;

TFFiltraVendedor::TFFiltraVendedor(QWidget* pai) : TFrmBasico(pai)
{
  // Its caller owns it (created, shown modally and freed by the caller):
  // closing must not free it too.
  setAttribute(Qt::WA_DeleteOnClose, false);
  RotaFiltro.clear();
  setObjectName(QStringLiteral("FFiltraVendedor"));
  setWindowTitle(QStringLiteral("Filtra vendedores"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  auto* g = new QGridLayout(this);
  m_codigo = new QLineEdit(this);
  m_codigo->setObjectName(QStringLiteral("CodRota"));
  m_codigo->setMaxLength(5);
  m_lista = new QComboBox(this);
  m_lista->setObjectName(QStringLiteral("ListaRota"));
  g->addWidget(new QLabel(QStringLiteral("Rota"), this), 0, 0);
  g->addWidget(m_codigo, 0, 1);
  g->addWidget(m_lista, 0, 2);
  auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
  ok->setObjectName(QStringLiteral("BtOk"));
  ok->setAutoDefault(false);
  auto* cancela = new QPushButton(QStringLiteral("&Cancelar"), this);
  cancela->setObjectName(QStringLiteral("BtCancelar"));
  cancela->setAutoDefault(false);
  g->addWidget(ok, 1, 1);
  g->addWidget(cancela, 1, 2);
  connect(ok, &QPushButton::clicked, this, &TFFiltraVendedor::BtOkClick);
  connect(cancela, &QPushButton::clicked, this, &TFFiltraVendedor::BtCancelarClick);
  try {
    TConsulta q(TConexoesPrograma::get()->DbOrvalis());
    q.setSQL(QStringLiteral("SELECT CODROTA, NOMEROTA FROM ROTAS ORDER BY NOMEROTA"));
    q.Open();
    for (; !q.Eof(); q.Next()) m_lista->addItem(q.Fields(1).AsString().trimmed(), q.Fields(0).AsString().trimmed());
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(e.mensagem());
  }
  m_lista->setCurrentIndex(-1);
  connect(m_codigo, &QLineEdit::textEdited, this,
          [this](const QString& t) { m_lista->setCurrentIndex(m_lista->findData(FZeroEsquerda(t.trimmed(), 5))); });
  connect(m_lista, &QComboBox::activated, this, [this](int i) {
    if (i >= 0) m_codigo->setText(m_lista->itemData(i).toString());
    // A route picked with the mouse moves on; Enter moves on by itself.
    const bool comTecla = m_fechouComTecla;
    m_fechouComTecla = false;
    if (!comTecla) focusNextChild();
  });
  m_vistaLista = m_lista->view();
}

bool TFFiltraVendedor::eventFilter(QObject* alvo, QEvent* evento)
{
  // The window watches every event of the application (from its creation on,
  // before its controls exist), its list's among them.
  if (alvo && alvo == m_lista && evento->type() == QEvent::FocusIn && FEnterEmCurso() &&
      m_codigo->text().trimmed().isEmpty()) {
    // Entered with Enter while no route is typed: the list drops down.
    QTimer::singleShot(0, m_lista, [this] {
      if (m_lista->hasFocus() && !m_lista->view()->isVisible()) m_lista->showPopup();
    });
  }
  if (alvo && alvo == m_vistaLista && evento->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(evento)->key();
    m_fechouComTecla = k == Qt::Key_Return || k == Qt::Key_Enter;
    if (k == Qt::Key_Escape) {
      // Esc on the open list closes only the list.
      m_lista->hidePopup();
      return true;
    }
  }
  return TFrmBasico::eventFilter(alvo, evento);
}

void TFFiltraVendedor::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  if (evento->spontaneous()) return;
  // Centred on the screen, whoever opened it.
  if (QScreen* tela = screen()) move(tela->availableGeometry().center() - QPoint(width() / 2, height() / 2));
  TThreadDataAnalyticsRest::enviarRotina(windowTitle());
}

bool TFFiltraVendedor::FValidaRota()
{
  if (!m_codigo->isEnabled() || m_codigo->text().trimmed().isEmpty()) return true;
  const QString cod = FZeroEsquerda(m_codigo->text().trimmed(), 5);
  const int i = m_lista->findData(cod);
  if (i < 0) {
    TMessageUtil::FAlerta(QStringLiteral("Rota não cadastrada !"));
    m_codigo->clear();
    TMessageUtil::PFoco(m_codigo);
    return false;
  }
  m_codigo->setText(cod);
  m_lista->setCurrentIndex(i);
  return true;
}

void TFFiltraVendedor::BtOkClick()
{
  if (!FValidaRota()) return;
  RotaFiltro = m_codigo->text().trimmed();
  accept();
}

void TFFiltraVendedor::BtCancelarClick()
{
  RotaFiltro = QStringLiteral("CANCELA");
  reject();
}

bool TFFiltraVendedor::FTeclaEnter()
{
  QWidget* f = focusWidget();
  if ((f == m_codigo || f == m_lista) && !FValidaRota()) return true;
  return TFrmBasico::FTeclaEnter();
}

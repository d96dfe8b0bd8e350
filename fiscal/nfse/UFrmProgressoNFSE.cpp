/*
 * Builds a frameless window of fixed size and runs pending events when it is shown and destroyed,
 * so that it appears and vanishes even while the caller keeps the thread busy.
 */
#include "fiscal/nfse/UFrmProgressoNFSE.h"
#include "ui_UFrmProgressoNFSE.h"
#include "core/rest/UThreadDataAnalyticsRest.h"
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>

TFrmProgressoNFSE::TFrmProgressoNFSE(QWidget* pai) : QWidget(pai), ui(std::make_unique<Ui::TFrmProgressoNFSE>())
{
  ui->setupUi(this);
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  setAttribute(Qt::WA_StyledBackground, true);
  setFixedSize(338, 179);
  if (QScreen* tela = QGuiApplication::primaryScreen())
    move(tela->availableGeometry().center() - rect().center());
}

TFrmProgressoNFSE::~TFrmProgressoNFSE() { QCoreApplication::processEvents(); }

QLabel* TFrmProgressoNFSE::LbMensagem() const { return ui->LbMensagem; }

void TFrmProgressoNFSE::showEvent(QShowEvent* evento)
{
  QWidget::showEvent(evento);
  // Spontaneous show events come from the window system, as on restoring; they are not reported
  // again.
  if (!evento->spontaneous()) TThreadDataAnalyticsRest::enviarRotina(windowTitle());
  QCoreApplication::processEvents();
}

#include "reporting/textprint/UPreviewPaginas.h"
#include "core/controles/UExecutorModal.h"
#include "core/mensagens/UMessageUtil.h"
#include "reporting/textprint/UImpressoraWindows.h"
#include <QDialog>
#include <QHBoxLayout>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

class TPvpDialogo : public QDialog {
public:
  TPvpDialogo(const TPreviewPaginas& p, QWidget* pai) : QDialog(pai), m_p(p)
  {
    setObjectName(p.nomeObjeto);
    setWindowTitle(p.titulo);
    resize(900, 760);
    m_impressora.setOutputFormat(QPrinter::PdfFormat);
    m_visor = new QPrintPreviewWidget(&m_impressora, this);
    m_visor->setObjectName(QStringLiteral("Visor"));
    connect(m_visor, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* pr) { m_p.pintar(pr); });
    auto* barra = new QHBoxLayout;
    auto* imprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    imprimir->setObjectName(QStringLiteral("BtImprimir"));
    connect(imprimir, &QPushButton::clicked, this, [this] {
      QString erro;
      if (!FImprimeNaImpressoraWindows(m_p.pintar, &erro)) TMessageUtil::FAlerta(m_p.erroImpressao + erro);
    });
    auto* fechar = new QPushButton(QStringLiteral("&Fechar"), this);
    fechar->setObjectName(QStringLiteral("BtFechar"));
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
    barra->addStretch();
    barra->addWidget(imprimir);
    barra->addWidget(fechar);
    auto* corpo = new QVBoxLayout(this);
    corpo->addLayout(barra);
    corpo->addWidget(m_visor, 1);
    m_visor->updatePreview();
  }

private:
  TPreviewPaginas m_p;
  QPrinter m_impressora{QPrinter::ScreenResolution};
  QPrintPreviewWidget* m_visor = nullptr;
};

} // namespace

void PMostraPreviewPaginas(const TPreviewPaginas& p, QWidget* pai)
{
  TPvpDialogo previa(p, pai);
  previa.setWindowState(previa.windowState() | Qt::WindowMaximized);
  TExecutorModal::FExecuta(&previa);
}

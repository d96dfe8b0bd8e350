/*
 * Shows a paged report on screen and writes one to a PDF file. Both take the drawing as a
 * callback: the dialog hands it to the preview widget for the screen and to the printer helper for
 * paper, while the PDF function runs it on a temporary file that then takes the target's place.
 */
#include "reporting/textprint/UPreviewPaginas.h"
#include "core/controles/UExecutorModal.h"
#include "core/mensagens/UMessageUtil.h"
#include "reporting/textprint/UImpressoraWindows.h"
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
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
    // PDF output lets the preview lay out its pages without depending on an installed printer.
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
    // paintRequested has to be connected by now, since this call makes the widget ask for the
    // pages.
    m_visor->updatePreview();
  }

private:
  // A copy, because the lambdas connected in the constructor read it later through this.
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

bool FGravaPdfPaginas(const QString& caminho, const QString& titulo,
                      const std::function<bool(QPagedPaintDevice*)>& pintar)
{
  const QString temporario = caminho + QStringLiteral(".tmp");
  QFile::remove(temporario);
  bool ok = false;
  {
    // The writer has its own block so that the file is closed before its size is read and it is
    // renamed.
    QPdfWriter pdf(temporario);
    pdf.setResolution(600);
    pdf.setTitle(titulo);
    ok = pintar(&pdf);
  }
  // The old file is removed after a good, non-empty painting and before the rename, because
  // QFile::rename does not overwrite.
  if (!ok || !QFileInfo(temporario).size() || (QFile::exists(caminho) && !QFile::remove(caminho)) ||
      !QFile::rename(temporario, caminho)) {
    QFile::remove(temporario);
    return false;
  }
  return true;
}

/*
 * Shows a finished text report and lets the user page, search, print, save and export it. The same
 * text has three views: plain text in RichEdit1, paper pages drawn by the shared TRPFQReport, and,
 * when Grafico is set, graphic pages drawn by m_fx. Lines collect in m_pendentes and reach
 * RichEdit1 through sincronizaTexto, which whatever reads the text must call first. The first
 * showEvent sizes the window, prepares the view through FormShow and then selects it through
 * ativar; reject stores font and zoom and frees the shared report if this window created it.
 */
#include "reporting/textprint/UPFPreview.h"
#include "ui_UPFPreview.h"
#include "reporting/textprint/UDialogoLocalizar.h"
#include "reporting/textprint/UFxRelatorio.h"
#include "reporting/textprint/UImpressoraWindows.h"
#include "reporting/textprint/UPaginaTexto.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/URPFQReport.h"
#include "reporting/textprint/URelatorpDAO.h"
#include "core/base/UExcecao.h"
#include "core/base/UPastaPrograma.h"
#include "core/base/UWin1252.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/controles/UExecutorModal.h"
#include "core/mensagens/UMessageUtil.h"
#include <algorithm>
#include <QPlainTextEdit>
#include <QStyle>
#include <QScreen>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QSaveFile>
#include <QTextBlock>

namespace {
const char* const kAvisoImpressoraPreview = "Impressora sendo utilizada ou não pronta.";

// The text laid out on paper pages: orientation, lines, width and font as the
// report asks (a font size fitted to the page when none is configured).
void pfPreparaPapel(TRPFQReport& r, const TPrintFast& motor, const QString& texto, int linhas, int largura,
                    const QFont& fonteDialogo)
{
  r.Paisagem = motor.Paisagem;
  r.Texto = texto;
  r.LinhasPorPagina = linhas;
  r.LarguraPagina = largura;
  // A configured size wins; without one, the printable area, the columns and the lines of the page
  // decide it.
  if (motor.TamFonteWin > 0) {
    r.TamanhoFonte = motor.TamFonteWin;
  } else {
    const QRectF area = FLayoutA4(r.Paisagem).paintRect(QPageLayout::Millimeter);
    r.TamanhoFonte = FTamanhoFonteAjustado(int(area.width() * 3.7795), int(area.height() * 3.7795), largura, linhas);
  }
  r.NomeFonte = motor.NomeFonte.isEmpty() ? fonteDialogo.family() : motor.NomeFonte;
  r.EstiloFonte = motor.EstiloFonte;
}

// The printer chosen in the printer dialog is a PDF file.
bool pfImpressoraEmPdf()
{
  const QPrinter& p = FImpressoraWindows();
  return p.outputFormat() == QPrinter::PdfFormat && !p.outputFileName().isEmpty();
}

// The save dialog in the program's folder; a name typed without extension gets the default one.
QString escolheArquivo(QWidget* pai, const QString& titulo, const QString& filtro, const QString& extensao)
{
  QString caminho = TExecutorModal::FArquivoSalvar(pai, titulo, QString(), filtro, FPastaPrograma());
  // "relatorio" becomes "relatorio.pdf" when the default is pdf; "relatorio.txt" already has an
  // extension and stays as typed.
  if (!caminho.isEmpty() && QFileInfo(caminho).suffix().isEmpty()) caminho += QLatin1Char('.') + extensao;
  return caminho;
}

QStringList linhasDoArquivo(const QByteArray& bytes)
{
  QList<QByteArray> partes = bytes.split('\n');
  // The line end that closes the file would otherwise count as one more, empty, line.
  if (!partes.isEmpty() && partes.last().isEmpty()) partes.removeLast();
  QStringList linhas;
  for (QByteArray& p : partes) {
    if (p.endsWith('\r')) p.chop(1);
    // Latin-1 gives every byte the character of the same number, so control codes and
    // code-page-850 letters come through unchanged.
    linhas << QString::fromLatin1(p);  // printer bytes, one character each
  }
  return linhas;
}

// The page status keeps one width whatever it says, and the window is as wide
// as its widest tool bar (the paper view's, or the graphic one) from the
// start: switching views or paging never widens it under the mouse.
void pfLarguraDasFerramentas(QDialog* janela, Ui::TPFPreview* ui, bool grafico)
{
  // (measured as they will be drawn)
  janela->ensurePolished();
  // Style and font of the children are settled first, since the sizes measured below depend on
  // them.
  for (QWidget* w : janela->findChildren<QWidget*>()) w->ensurePolished();
  const QFontMetrics fm = ui->PanStatus->fontMetrics();
  // Wide enough for the longer of the two kinds of text the panel shows, plus 8 pixels.
  ui->PanStatus->setMinimumWidth(
    qMax(fm.horizontalAdvance(QStringLiteral("Aguarde...")), fm.horizontalAdvance(QStringLiteral("9999/9999"))) + 8);
  const QList<QWidget*> soTexto = {ui->SpeedButton5, ui->SpeedButton13, ui->SpeedButton4};
  // Remembers just the buttons that were showing, so that the measuring brings back those and no
  // others.
  QList<QWidget*> ocultos;
  for (QWidget* w : soTexto)
    if (!w->isHidden()) ocultos << w;
  const bool graficoOculto = ui->TbGrafico->isHidden();
  const bool ferramentasOcultas = ui->PanFerramentas->isHidden();
  // The paper view's tool bar.
  for (QWidget* w : ocultos) w->hide();
  ui->PanWindows->show();
  // A layout caches its minimum size; without invalidate it could answer for the widgets shown
  // before the change.
  janela->layout()->invalidate();
  int largura = janela->layout()->minimumSize().width();
  ui->PanWindows->hide();
  for (QWidget* w : ocultos) w->show();
  // The graphic view's.
  if (grafico) {
    ui->PanFerramentas->hide();
    ui->TbGrafico->show();
    janela->layout()->invalidate();
    largura = qMax(largura, janela->layout()->minimumSize().width());
  }
  // The real view is chosen later by trocaVisao, so each bar goes back to the state it had before
  // the measuring.
  ui->TbGrafico->setHidden(graficoOculto);
  ui->PanFerramentas->setHidden(ferramentasOcultas);
  janela->layout()->invalidate();
  // The window is widened when needed and not narrowed.
  if (janela->width() < largura) janela->resize(largura, janela->height());
}

} // namespace

TPFPreview::TPFPreview(TPrintFast* motor, QWidget* pai)
  : QDialog(pai), ui(std::make_unique<Ui::TPFPreview>()), m_motor(motor), m_fx(std::make_unique<TFxRelatorio>())
{
  ui->setupUi(this);
  setObjectName(QStringLiteral("PFPreview"));
  setWindowTitle(QStringLiteral("Visualização de Impressão"));

  // PImprime sends text through this engine of the window's own; m_motor, the engine of the
  // report, supplies the settings and gets the zoom back.
  m_printFast1 = new TPrintFast(this);
  m_printFast1->setObjectName(QStringLiteral("PrintFast1"));
  m_printFast1->PageHeader = false;
  m_printFast1->PrinterName = pfEpson9pinos;
  m_printFast1->QtLines = 60;
  m_printFast1->PageWidth = 80;

  const QFont fixa = FFonteFixa(QStringLiteral("Courier New"), 10);
  ui->RichEdit1->setFont(fixa);
  ui->RichEdit2->setFont(fixa);
  // RichEdit2 stays out of sight: PImprime uses it as a work area for the selected text.
  ui->RichEdit2->hide();
  ui->TbGrafico->hide();
  ui->StatusGrafico->hide();
  ui->PanRodape->hide();
  ui->PanWindows->hide();
  ui->LbSaindo->hide();

  connect(ui->SpeedButton1, &QToolButton::clicked, this, &TPFPreview::PSair);
  connect(ui->SpeedButton2, &QToolButton::clicked, this, &TPFPreview::PImprime);
  connect(ui->SpeedButton3, &QToolButton::clicked, this, &TPFPreview::PSelecionaImpressora);
  connect(ui->SpeedButton5, &QToolButton::clicked, this, &TPFPreview::PSalvaTexto);
  connect(ui->SpeedButton13, &QToolButton::clicked, this, &TPFPreview::PAbreLocalizar);
  connect(ui->CheckBox1, &QCheckBox::clicked, this, &TPFPreview::PAlternaVisao);
  connect(ui->CheckBox2, &QCheckBox::clicked, this, &TPFPreview::PAlternaVisao);
  connect(ui->SpeedButton6, &QToolButton::clicked, this, &TPFPreview::PPrimeiraPagina);
  connect(ui->SpeedButton7, &QToolButton::clicked, this, &TPFPreview::PPaginaAnterior);
  connect(ui->SpeedButton8, &QToolButton::clicked, this, &TPFPreview::PProximaPagina);
  connect(ui->SpeedButton9, &QToolButton::clicked, this, &TPFPreview::PUltimaPagina);
  connect(ui->SpeedButton10, &QToolButton::clicked, this, [this] { aplicaZoom(100); });
  connect(ui->SpeedButton11, &QToolButton::clicked, this, [this] {
    if (!m_qrPreview) return;
    m_qrPreview->fitInView();
    // Putting the fitted zoom in the box runs the handler of Zoom below, which applies the rounded
    // percentage and keeps it in m_motor.
    ui->Zoom->setValue(qRound(m_qrPreview->zoomFactor() * 100));
  });
  connect(ui->SpeedButton12, &QToolButton::clicked, this, [this] {
    if (!m_qrPreview) return;
    m_qrPreview->fitToWidth();
    ui->Zoom->setValue(qRound(m_qrPreview->zoomFactor() * 100));
  });
  connect(ui->Zoom, &QSpinBox::valueChanged, this, [this](int v) {
    // From now on aoConcluirPaginas keeps the zoom of the box instead of fitting the page to the
    // width.
    m_zoomDefinido = true;
    if (m_qrPreview) m_qrPreview->setZoomFactor(v / 100.0);
    m_motor->Zoom = v;
  });
  connect(ui->Fonte, &QSpinBox::valueChanged, this, [this](int v) {
    TRPFQReport* r = TRPFQReport::atual();
    // The report is looked up at each change because it can be created and freed while the window
    // lives. An equal size returns early, sparing a new layout of the whole text.
    if (!r || v == r->TamanhoFonte) return;
    r->TamanhoFonte = v;
    r->Prepare();
  });

  // The graphic view's tool bar.
  m_menuExportar = new QMenu(this);
  m_menuExportar->addAction(QStringLiteral("PDF..."), this, [this] { PExportaPdf(); });
  m_menuExportar->addAction(QStringLiteral("Word (RTF)..."), this, [this] { PExportaWord(); });
  m_menuExportar->addAction(QStringLiteral("BMP..."), this, [this] { PExportaImagem("BMP"); });
  m_menuExportar->addAction(QStringLiteral("JPEG..."), this, [this] { PExportaImagem("JPEG"); });
  m_menuExportar->addAction(QStringLiteral("Arquivo Texto..."), this, &TPFPreview::PExportaArquivoTexto);
  ui->BtExportar->setMenu(m_menuExportar);
  ui->BtExportar->setPopupMode(QToolButton::InstantPopup);
  connect(ui->WordB, &QToolButton::clicked, this, [this] { PExportaWord(); });
  connect(ui->BtImprimirGrafico, &QToolButton::clicked, this, &TPFPreview::PImprime);
  connect(ui->BtFecharGrafico, &QToolButton::clicked, this, &TPFPreview::PSair);
  connect(ui->BtZoomMais, &QToolButton::clicked, this, [this] { if (m_painelGrafico) m_painelGrafico->zoomIn(); });
  connect(ui->BtZoomMenos, &QToolButton::clicked, this, [this] { if (m_painelGrafico) m_painelGrafico->zoomOut(); });
  connect(ui->BtLarguraGrafico, &QToolButton::clicked, this, [this] { if (m_painelGrafico) m_painelGrafico->fitToWidth(); });
  connect(ui->BtPaginaGrafico, &QToolButton::clicked, this, [this] { if (m_painelGrafico) m_painelGrafico->fitInView(); });
  connect(ui->BtTelaCheia, &QToolButton::clicked, this, [this] { isFullScreen() ? showNormal() : showFullScreen(); });
  connect(ui->CbZoomGrafico, &QComboBox::textActivated, this, [this](const QString& t) {
    bool ok = false;
    // "150%" gives 150 and a factor of 1.5; text that is not a number, or not above zero, leaves
    // the zoom alone.
    const double z = QString(t).remove(QLatin1Char('%')).trimmed().toDouble(&ok);
    if (ok && z > 0 && m_painelGrafico) m_painelGrafico->setZoomFactor(z / 100.0);
  });
  auto irPara = [this](int pagina) {
    if (!m_painelGrafico) return;
    // The inner max keeps the upper limit at 1 when there are no pages yet; std::clamp needs a
    // lower limit that does not exceed the upper one.
    m_painelGrafico->setCurrentPage(std::clamp(pagina, 1, std::max(m_painelGrafico->pageCount(), 1)));
    // The page really reached goes back to the box, so a number out of range is corrected on
    // screen.
    ui->EdPaginaGrafico->setValue(m_painelGrafico->currentPage());
  };
  connect(ui->BtPrimeiraGrafico, &QToolButton::clicked, this, [irPara] { irPara(1); });
  connect(ui->BtAnteriorGrafico, &QToolButton::clicked, this, [this, irPara] { if (m_painelGrafico) irPara(m_painelGrafico->currentPage() - 1); });
  connect(ui->BtProximaGrafico, &QToolButton::clicked, this, [this, irPara] { if (m_painelGrafico) irPara(m_painelGrafico->currentPage() + 1); });
  connect(ui->BtUltimaGrafico, &QToolButton::clicked, this, [this, irPara] { if (m_painelGrafico) irPara(m_painelGrafico->pageCount()); });
  connect(ui->EdPaginaGrafico, &QSpinBox::editingFinished, this, [this, irPara] { irPara(ui->EdPaginaGrafico->value()); });
  connect(ui->speTamFonte, &QSpinBox::valueChanged, this, [this](int v) {
    // Before the panel exists there is nothing to lay out; preparaGrafico will put the size in the
    // box itself.
    if (!m_painelGrafico || v == TamFonte) return;
    TamFonte = v;
    m_fx->TamanhoFonte = v;
    // The pages must be laid out again before updatePreview, which asks m_fx to paint them.
    m_fx->PrepareReport();
    m_painelGrafico->updatePreview();
  });
}

TPFPreview::~TPFPreview()
{
  // A report that existed before this window belongs to someone else and is left alone. After
  // reject the flag is already false, so the report is not freed twice.
  if (m_criouRelatorio) TRPFQReport::PLibera();
}

// ---------------------------------------------------------------- text view

void TPFPreview::adicionarLinha(const QString& linha) { m_pendentes.append(linha); }

void TPFPreview::adicionarTexto(const QString& texto)
{
  m_pendentes.append(FLinhasTexto(texto));
  // Until the window shows, lines just collect; showEvent hands them over together, which is much
  // cheaper than adding them to the view one by one.
  if (isVisible()) sincronizaTexto();
}

void TPFPreview::sincronizaTexto()
{
  if (m_pendentes.isEmpty()) return;
  QPlainTextEdit* t = ui->RichEdit1;
  // An empty document still has one block. setPlainText fills it, while appendPlainText puts the
  // new lines in a paragraph of their own after the existing text.
  if (t->document()->isEmpty() && t->blockCount() <= 1) t->setPlainText(m_pendentes.join(QLatin1Char('\n')));
  else t->appendPlainText(m_pendentes.join(QLatin1Char('\n')));
  m_pendentes.clear();
}

void TPFPreview::limparTexto()
{
  m_pendentes.clear();
  ui->RichEdit1->clear();
}

QStringList TPFPreview::linhasTexto()
{
  sincronizaTexto();
  QStringList linhas;
  const QTextDocument* d = ui->RichEdit1->document();
  // Without this test an empty view would give one empty line instead of no lines.
  if (d->isEmpty() && d->blockCount() <= 1) return linhas;
  for (QTextBlock b = d->begin(); b.isValid(); b = b.next()) linhas << b.text();
  return linhas;
}

// CR LF goes between the lines, with none after the last.
QString TPFPreview::textoCompleto() { return linhasTexto().join(QStringLiteral("\r\n")); }

void TPFPreview::esconderTexto() { ui->RichEdit1->hide(); }

void TPFPreview::cursorInicio()
{
  sincronizaTexto();
  QTextCursor c = ui->RichEdit1->textCursor();
  c.movePosition(QTextCursor::Start);
  ui->RichEdit1->setTextCursor(c);
}

// ---------------------------------------------------------------- status

void TPFPreview::PZeraStatus()
{
  ui->Gauge->setValue(0);
  ui->LbStatus->clear();
}

void TPFPreview::PAguardaStatus()
{
  PZeraStatus();
  ui->LbStatus->setText(QStringLiteral("Aguarde, processando..."));
}

void TPFPreview::PPaginaStatus(int pagina)
{
  // The label shows the maximum as given, while the bar's own maximum is kept at 1 or more.
  ui->LbStatus->setText(QStringLiteral("Carregando página %1 de %2 ...").arg(pagina).arg(m_progressoMaximo));
  ui->Gauge->setValue(pagina);
}

void TPFPreview::PConcluiStatus()
{
  ui->LbStatus->setText(QStringLiteral("Concluído !"));
  sincronizaTexto();
  // While the graphic pages are showing, the text view is left as it is; in the other cases it
  // shows just when the paper view is off.
  if (!VisaoWindows || !Grafico) ui->RichEdit1->setVisible(!VisaoWindows);
  // Allows reject to close the window again after a reprint has loaded.
  m_carregado = true;
  ui->PanRodape->hide();
}

void TPFPreview::setProgressoMaximo(int maximo)
{
  m_progressoMaximo = maximo;
  ui->Gauge->setMaximum(std::max(maximo, 1));
}

void TPFPreview::habilitarControles()
{
  for (QWidget* w : std::initializer_list<QWidget*>{ui->SpeedButton1, ui->SpeedButton2, ui->SpeedButton3,
                                                    ui->SpeedButton5, ui->CheckBox1})
    w->setEnabled(true);
}

int TPFPreview::ShowModal() { return TExecutorModal::FExecuta(this); }

// ---------------------------------------------------------------- showing and views

namespace {
// The window widened, as far as the screen allows, so that the text view
// shows a whole line of the page (a borderô's 120 columns with "Página" and
// the liquid value) without scrolling sideways.
void PAlargaParaAPagina(QDialog* janela, QPlainTextEdit* texto, int larguraPagina)
{
  // With no page width there is nothing to measure, and a maximised or full-screen window is not
  // resized.
  if (larguraPagina <= 0 || janela->isMaximized() || janela->isFullScreen()) return;
  const QFontMetrics medida(texto->font());
  // In a fixed-pitch font any letter serves as the measure. To the text come the document margin
  // and the frame on both sides, the vertical scroll bar and 4 spare pixels.
  const int precisa = medida.horizontalAdvance(QString(larguraPagina, QLatin1Char('X'))) +
                      2 * int(texto->document()->documentMargin()) + 2 * texto->frameWidth() +
                      texto->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, texto) + 4;
  const int falta = precisa - texto->width();
  if (falta <= 0) return;
  const QScreen* tela = janela->screen();
  if (!tela) return;
  const QRect area = tela->availableGeometry();
  // Window borders count too: on a screen 1280 wide with borders of 16 in all, the inside can
  // reach 1264.
  const int moldura = janela->frameGeometry().width() - janela->width();
  const int largura = std::min(janela->width() + falta, area.width() - moldura);
  if (largura <= janela->width()) return;
  janela->resize(largura, janela->height());
  const int direita = janela->x() + largura + moldura;
  // When the right edge would leave the screen the window moves left, but not past the left edge
  // of the usable area.
  if (direita > area.x() + area.width()) janela->move(std::max(area.x(), area.x() + area.width() - largura - moldura), janela->y());
}
} // namespace

void TPFPreview::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  sincronizaTexto();
  // The setup below belongs to the first showing; later show events just bring in pending lines.
  if (m_mostrado) return;
  m_mostrado = true;
  pfLarguraDasFerramentas(this, ui.get(), Grafico);
  // The tool bars may just have widened the window. The layout is applied now so that the next
  // step measures the text view at its real width.
  layout()->activate();
  PAlargaParaAPagina(this, ui->RichEdit1, LarguraPagina);
  // FormShow creates the graphic panel, so it comes before ativar, which shows or hides it.
  FormShow();
  ativar();
}

void TPFPreview::FormShow()
{
  if (Grafico) {
    criaPainelGrafico();
    preparaGrafico();
  } else {
    // The printer is shared by the whole program, so the report's orientation is set in it each
    // time and not left as an earlier report had it.
    FImpressoraWindows().setPageOrientation(Orientacao == TPrintWin::poLandscape ? QPageLayout::Landscape
                                                                                 : QPageLayout::Portrait);
    PZeraStatus();
    ui->PanRodape->hide();
  }
  if (m_carregando) {
    // A reprint: the pages load while the window shows.
    for (QWidget* w : std::initializer_list<QWidget*>{ui->SpeedButton1, ui->SpeedButton2, ui->SpeedButton3,
                                                      ui->SpeedButton4, ui->SpeedButton5, ui->CheckBox1})
      w->setEnabled(false);
    ui->PanRodape->show();
    // Until PConcluiStatus sets this back, reject refuses to close a report that is not graphic.
    m_carregado = false;
    // Comes last, when the progress bar is showing and the controls are off.
    m_motor->PLigaTimerReimpressao();
  }
}

void TPFPreview::ativar()
{
  m_ativado = true;
  const QSignalBlocker b1(ui->CheckBox1), b2(ui->CheckBox2);
  ui->CheckBox1->setChecked(VisaoWindows);
  ui->CheckBox2->setChecked(VisaoWindows);
  trocaVisao();
}

// Both check boxes stand for the same choice, one on each tool bar, so the two are set together
// and the bar that appears next shows the right state.
void TPFPreview::PAlternaVisao(bool windows)
{
  VisaoWindows = windows;
  const QSignalBlocker b1(ui->CheckBox1), b2(ui->CheckBox2);
  ui->CheckBox1->setChecked(windows);
  ui->CheckBox2->setChecked(windows);
  trocaVisao();
}

// Grafico belongs to the report and VisaoWindows to the user. A graphic report switches between
// the graphic panel and the text; another report switches between the paper view and the text. The
// text view shows exactly when VisaoWindows is off.
void TPFPreview::trocaVisao()
{
  if (Grafico) {
    const bool grafico = VisaoWindows;
    ui->PanFerramentas->setVisible(!grafico);
    ui->CheckBox1->setVisible(!grafico);
    ui->CheckBox1->setEnabled(!grafico);
    if (grafico) ui->PanRodape->hide();
    if (m_qrPreview) m_qrPreview->hide();
    ui->TbGrafico->setVisible(grafico);
    ui->CheckBox2->setVisible(grafico);
    ui->StatusGrafico->setVisible(grafico);
    if (m_painelGrafico) {
      m_painelGrafico->setVisible(grafico);
      // Keyboard scrolling should work at once in the view that has just appeared.
      if (grafico) m_painelGrafico->setFocus();
    }
    ui->PanWindows->hide();
  } else if (VisaoWindows) {
    mostraVisaoWindows();
  } else {
    ui->PanWindows->hide();
    ui->SpeedButton5->show();
    ui->SpeedButton13->show();
    ui->SpeedButton4->show();
    if (m_qrPreview) m_qrPreview->hide();
  }
  ui->RichEdit1->setVisible(!VisaoWindows);
  if (!VisaoWindows) ui->RichEdit1->setFocus();
}

void TPFPreview::mostraVisaoWindows()
{
  // (the text view's buttons go before the paper view's come, so that the
  // tool bar never holds both)
  ui->SpeedButton5->hide();
  ui->SpeedButton13->hide();
  ui->SpeedButton4->hide();
  ui->PanWindows->show();
  ui->PanStatus->setText(QStringLiteral("Aguarde..."));
  // Must be asked before FCriaSeNecessario, after which a report exists either way. The answer
  // decides whether this window frees it.
  if (!TRPFQReport::atual()) m_criouRelatorio = true;
  TRPFQReport* r = TRPFQReport::FCriaSeNecessario();
  // The text is taken again on each entry to this view, so lines added since the last time are
  // included.
  pfPreparaPapel(*r, *m_motor, textoCompleto(), LinhasPorPagina, LarguraPagina, m_fonteDialogo);
  // Set before Prepare so that the callback is in place when the pages are ready.
  r->aoConcluir = [this](int paginas) { aoConcluirPaginas(paginas); };
  if (!m_qrPreview) {
    m_qrPreview = new QPrintPreviewWidget(r->impressoraVisualizacao(), ui->PanCorpo);
    m_qrPreview->setObjectName(QStringLiteral("QRPreview1"));
    ui->layCorpo->addWidget(m_qrPreview);
    connect(m_qrPreview, &QPrintPreviewWidget::paintRequested, this, [](QPrinter* p) {
      // Looked up at every paint: reject frees the report while the preview widget still exists,
      // and a paint after that simply draws nothing.
      if (TRPFQReport* atual = TRPFQReport::atual()) atual->pintar(p);
    });
  } else {
    r->impressoraVisualizacao();
  }
  m_qrPreview->show();
  if (m_motor->Zoom != 0) {
    // The stored zoom goes into the box without running its handler; aoConcluirPaginas applies it
    // when the pages exist. A stored 0 means that none was chosen.
    const QSignalBlocker b(ui->Zoom);
    ui->Zoom->setValue(m_motor->Zoom);
    m_zoomDefinido = true;
  }
  r->Prepare();
}

void TPFPreview::aoConcluirPaginas(int paginas)
{
  TotalPaginas = paginas;
  if (m_qrPreview) {
    // The preview draws the new pages first; zoom and current page then refer to them.
    m_qrPreview->updatePreview();
    if (m_zoomDefinido) {
      m_qrPreview->setZoomFactor(ui->Zoom->value() / 100.0);
    } else {
      m_qrPreview->fitToWidth();
      // The signal is not blocked here, so a changed value runs the handler of Zoom, which marks
      // the zoom as defined. Later layouts then keep it instead of fitting to the width again.
      ui->Zoom->setValue(qRound(m_qrPreview->zoomFactor() * 100));
    }
    m_qrPreview->setCurrentPage(1);
  }
  ui->PanStatus->setText(QStringLiteral("1/%1").arg(paginas));
  if (TRPFQReport* r = TRPFQReport::atual()) {
    // The size may have been computed rather than configured, so it is shown to the user; with
    // signals blocked this does not start another Prepare.
    const QSignalBlocker b(ui->Fonte);
    ui->Fonte->setValue(r->TamanhoFonte);
  }
}

void TPFPreview::aplicaZoom(int zoom)
{
  ui->Zoom->setValue(zoom);
  // Needed besides the box: setValue sends no signal when the value is unchanged. If the box says
  // 100 for a fitted factor of 0.996, this line is what makes it exactly 1.
  if (m_qrPreview) m_qrPreview->setZoomFactor(zoom / 100.0);
}

int TPFPreview::paginaAtual() const { return m_qrPreview ? m_qrPreview->currentPage() : 1; }

void TPFPreview::atualizaStatusPagina()
{
  ui->PanStatus->setText(QStringLiteral("%1/%2").arg(paginaAtual()).arg(TotalPaginas));
}

void TPFPreview::PPrimeiraPagina()
{
  if (m_qrPreview) m_qrPreview->setCurrentPage(1);
  atualizaStatusPagina();
}

void TPFPreview::PPaginaAnterior()
{
  // The limits are tested here, so on the first page the button just writes the status again.
  if (m_qrPreview && paginaAtual() > 1) m_qrPreview->setCurrentPage(paginaAtual() - 1);
  atualizaStatusPagina();
}

void TPFPreview::PProximaPagina()
{
  if (m_qrPreview && paginaAtual() < TotalPaginas) m_qrPreview->setCurrentPage(paginaAtual() + 1);
  atualizaStatusPagina();
}

void TPFPreview::PUltimaPagina()
{
  if (m_qrPreview) m_qrPreview->setCurrentPage(TotalPaginas);
  atualizaStatusPagina();
}

// ---------------------------------------------------------------- graphic view

void TPFPreview::criaPainelGrafico()
{
  if (m_painelGrafico) return;
  m_impressoraGrafico = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
  // With PDF as its output the printer behind the panel needs no installed printer. It serves the
  // screen only; printing goes through FImprimeNaImpressoraWindows.
  m_impressoraGrafico->setOutputFormat(QPrinter::PdfFormat);
  // The preview widget does not own its printer, so m_impressoraGrafico keeps it.
  m_painelGrafico = new QPrintPreviewWidget(m_impressoraGrafico.get(), ui->PanCorpo);
  m_painelGrafico->setObjectName(QStringLiteral("PainelGrafico"));
  // A right click on the pages opens the same export actions as the tool bar's menu.
  m_painelGrafico->setContextMenuPolicy(Qt::ActionsContextMenu);
  m_painelGrafico->addActions(m_menuExportar->actions());
  ui->layCorpo->addWidget(m_painelGrafico);
  connect(m_painelGrafico, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* p) { m_fx->pintar(p); });
  connect(m_painelGrafico, &QPrintPreviewWidget::previewChanged, this, [this] {
    ui->StatusGrafico->setText(QStringLiteral("Página %1 de %2").arg(m_painelGrafico->currentPage()).arg(m_painelGrafico->pageCount()));
  });
  // Stays hidden until trocaVisao decides which view shows.
  m_painelGrafico->hide();
}

int TPFPreview::tamanhoFonteAjustadoGrafico() const
{
  const QPageLayout pagina = FLayoutA4(Paisagem);
  const QSizeF papel = pagina.fullRect(QPageLayout::Millimeter).size();
  const QMarginsF m = pagina.margins(QPageLayout::Millimeter);
  // Takes the sheet without its margins and cuts to whole units: 297 mm with margins of 10 mm
  // above and below gives 277 x 3.779527, cut to 1046.
  const int altura = int((papel.height() - m.top() - m.bottom()) * 3.779527);
  const int largura = int((papel.width() - m.left() - m.right()) * 3.7795);
  return FTamanhoFonteAjustado(largura, altura, LarguraPagina, LinhasPorPagina);
}

void TPFPreview::preparaGrafico()
{
  // A size already chosen or computed is kept, so a reload does not undo the user's choice. Text
  // that is blank has nothing to fit and gets 5.
  if (TamFonte < 1) TamFonte = textoCompleto().trimmed().isEmpty() ? 5 : tamanhoFonteAjustadoGrafico();
  m_fx->TamanhoFonte = TamFonte;
  m_fx->NomeFonte = NomeFonte;
  m_fx->EstiloFonte = EstiloFonte;
  // A fresh layout also drops the top margin set by an earlier PrepareReport, which applies its
  // variable again on the next line.
  m_fx->Pagina = FLayoutA4(Paisagem);
  m_fx->PrepareReport();
  if (m_painelGrafico) m_painelGrafico->updatePreview();
  // The box takes the size without starting a second layout.
  const QSignalBlocker b(ui->speTamFonte);
  ui->speTamFonte->setValue(TamFonte);
}

void TPFPreview::PRecarregaGrafico()
{
  if (Grafico) preparaGrafico();
}

bool TPFPreview::PExportaPdf()
{
  if (SemDados) return false;
  const QString caminho = escolheArquivo(this, QStringLiteral("Exportar para PDF"), QStringLiteral("Arquivo PDF|*.pdf"), QStringLiteral("pdf"));
  // A cancelled dialog gives false without a message; the warning is for a file that could not be
  // written.
  if (caminho.isEmpty()) return false;
  if (m_fx->PExportaPdf(caminho)) return true;
  TMessageUtil::FAlerta(QStringLiteral("Não foi possível gravar o arquivo ") + caminho);
  return false;
}

bool TPFPreview::PExportaWord()
{
  if (SemDados) return false;
  const QString caminho = escolheArquivo(this, QStringLiteral("Exportar para Word"), QStringLiteral("Documento RTF|*.rtf"), QStringLiteral("rtf"));
  if (caminho.isEmpty()) return false;
  if (m_fx->PExportaRtf(caminho)) return true;
  TMessageUtil::FAlerta(QStringLiteral("Não foi possível gravar o arquivo ") + caminho);
  return false;
}

bool TPFPreview::PExportaImagem(const char* formato)
{
  if (SemDados) return false;
  // The format picks the filter and the default extension; the same name then goes on to the image
  // writer.
  const bool jpeg = qstrcmp(formato, "JPEG") == 0;
  const QString caminho = escolheArquivo(this, QStringLiteral("Exportar imagem"), jpeg ? QStringLiteral("Imagem JPEG|*.jpg") : QStringLiteral("Imagem BMP|*.bmp"), jpeg ? QStringLiteral("jpg") : QStringLiteral("bmp"));
  if (caminho.isEmpty()) return false;
  if (m_fx->PExportaImagem(caminho, formato)) return true;
  TMessageUtil::FAlerta(QStringLiteral("Não foi possível gravar o arquivo ") + caminho);
  return false;
}

// ---------------------------------------------------------------- buttons

bool TPFPreview::salvaTexto(const QString& caminho)
{
  // QSaveFile leaves an existing file untouched until commit, and commit also fails when an
  // earlier write did, so the writes in the loop need no test of their own.
  QSaveFile arquivo(caminho);
  bool ok = arquivo.open(QIODevice::WriteOnly);
  if (ok) {
    const QStringList linhas = linhasTexto();
    for (const QString& l : linhas) {
      arquivo.write(win1252::codificar(l));
      arquivo.write("\r\n", 2);
    }
    ok = arquivo.commit();
  }
  if (!ok) TMessageUtil::FAlerta(QStringLiteral("Não foi possível gravar o arquivo ") + caminho);
  return ok;
}

void TPFPreview::PSalvaTexto()
{
  const QString caminho = escolheArquivo(this, QStringLiteral("Salvar em Arquivo TXT"), QStringLiteral("Arquivo de Texto |*.txt"), QStringLiteral("txt"));
  if (!caminho.isEmpty()) salvaTexto(caminho);
}

void TPFPreview::PExportaArquivoTexto()
{
  if (SemDados) return;
  const QString caminho = escolheArquivo(this, QStringLiteral("Arquivo Texto"), QStringLiteral("Documentos de Texto (*.txt)|*.txt"), QStringLiteral("txt"));
  if (!caminho.isEmpty()) salvaTexto(caminho);
}

void TPFPreview::PSelecionaImpressora() { FConfiguraImpressoraWindows(this); }

// The view on screen decides the way out. Graphic pages go through m_fx and paper pages through
// the shared report. From the text view, m_printFast1 prints the selection or the whole output
// file, unless a PDF file is the chosen printer, in which case the text is laid out on paper
// pages.
void TPFPreview::PImprime()
{
  if (Grafico && VisaoWindows) {
    QString erro;
    const bool ok = FImprimeNaImpressoraWindows([this](QPrinter* p) { return m_fx->pintar(p); }, &erro);
    if (!ok) TMessageUtil::FAlerta(QString::fromUtf8(kAvisoImpressoraPreview));
    return;
  }
  if (ui->CheckBox1->isChecked() && TRPFQReport::atual()) {
    if (!TRPFQReport::atual()->Print()) TMessageUtil::FAlerta(QString::fromUtf8(kAvisoImpressoraPreview));
    return;
  }
  sincronizaTexto();
  QString selecao = ui->RichEdit1->textCursor().selectedText();
  // QTextCursor separates the lines of a selection with the Unicode paragraph separator, not with
  // a line feed.
  selecao.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  ui->RichEdit2->setPlainText(selecao);
  bool soSelecao = false;
  // A selection of blanks counts as none, and the whole report is printed without asking.
  if (!selecao.trimmed().isEmpty()) {
    TApresentadorMensagem* a = TMessageUtil::apresentador();
    // With no presenter to ask the question, the selection alone is printed.
    soSelecao = a ? a->confirmar(QStringLiteral("Question"), QStringLiteral("Imprimir apenas o Texto Selecionado ?"), false) : true;
  }
  TPrintFast* p = m_printFast1;
  // A PDF file chosen in the printer dialog takes no printer bytes: the text
  // goes on its pages as on paper.
  if (p->PrinterPort.trimmed().isEmpty() && pfImpressoraEmPdf()) {
    // A report made just for this print: it takes either the selection or the whole text, and goes
    // away at the end of the block.
    TRPFQReport papel;
    pfPreparaPapel(papel, *m_motor, soSelecao ? FLinhasTexto(ui->RichEdit2->toPlainText()).join(QStringLiteral("\r\n"))
                                              : textoCompleto(),
                   LinhasPorPagina, LarguraPagina, m_fonteDialogo);
    if (!papel.Print()) TMessageUtil::FAlerta(QString::fromUtf8(kAvisoImpressoraPreview));
    ui->RichEdit2->clear();
    return;
  }
  if (soSelecao) {
    const QStringList linhas = FLinhasTexto(ui->RichEdit2->toPlainText());
    // These lines come from the view as ordinary text, so raw mode is off.
    p->setTextoBruto(false);
    if (p->BeginDoc()) {
      // The last argument is true for each line but the last, whereas the whole file below passes
      // true for all its lines.
      for (int i = 0; i < linhas.size(); ++i) p->PrintText({}, linhas.at(i), 0, i + 1 < linhas.size());
      p->EndDoc();
    }
  } else {
    // The output file already holds the control codes and converted letters.
    QFile arquivo(m_caminho);
    const QStringList linhas = arquivo.open(QIODevice::ReadOnly) ? linhasDoArquivo(arquivo.readAll()) : QStringList();
    p->setTextoBruto(true);
    if (p->BeginDoc()) {
      for (const QString& l : linhas) p->PrintText({}, l, 0, true);
      p->EndDoc();
    }
    // The engine is kept for the next print, so raw mode must not stay on.
    p->setTextoBruto(false);
  }
  ui->RichEdit2->clear();
}

void TPFPreview::PAbreLocalizar()
{
  // Created at the first search and reused, so the text typed before is still there. It opens with
  // show, not as a modal dialog, and the text can be scrolled while it is up.
  if (!m_localizar) {
    m_localizar = new TDialogoLocalizar(this, [this](const QString& t) { FLocalizaTexto(t); });
    m_localizar->setObjectName(QStringLiteral("FindDialog1"));
  }
  m_localizar->show();
  m_localizar->raise();
}

bool TPFPreview::FLocalizaTexto(const QString& texto)
{
  sincronizaTexto();
  QPlainTextEdit* t = ui->RichEdit1;
  const QTextCursor atual = t->textCursor();
  // The search starts where the selection ends: with characters 10 to 15 selected it begins at 15,
  // so repeated calls move on to the next match. It does not go back to the top at the end of the
  // text.
  const QTextCursor achado = t->document()->find(texto, atual.selectionEnd());
  if (achado.isNull()) {
    TMessageUtil::FInformacao(QStringLiteral("Texto não encontrado!"));
    return false;
  }
  // Selecting the match also sets the starting point of the next search.
  t->setTextCursor(achado);
  t->setFocus();
  t->ensureCursorVisible();
  return true;
}

// ---------------------------------------------------------------- closing

void TPFPreview::PSair()
{
  if (Grafico && VisaoWindows) ui->LbSaindo->show();
  reject();
}

void TPFPreview::keyPressEvent(QKeyEvent* e)
{
  const bool grafico = Grafico && VisaoWindows;
  if (e->key() == Qt::Key_Escape) {
    // Escape takes the same way as the close button, so a graphic report shows its closing label
    // too.
    PSair();
    return;
  }
  // Ctrl+P and F11 act in the graphic view only; elsewhere the keys go on to QDialog.
  if (grafico && e->key() == Qt::Key_P && (e->modifiers() & Qt::ControlModifier)) {
    PImprime();
    return;
  }
  if (grafico && e->key() == Qt::Key_F11) {
    isFullScreen() ? showNormal() : showFullScreen();
    return;
  }
  QDialog::keyPressEvent(e);
}

void TPFPreview::salvaConfiguracoes(int tamFonte, int zoom, const QString& nomeFonte, TEstilosFonte estilo)
{
  const TChaveRelatorio& chave = m_motor->ChaveRelatorio;
  // Without a complete key there is no settings row to write to, so nothing is stored.
  if (!chave.completa()) return;
  try {
    TRelatorpDAO(TConexoesPrograma::get()->DbOrvalis())
      .PGravaFonteZoom(chave.Sistema, chave.OpcaoMenu, chave.ConfigLocal, tamFonte, zoom, nomeFonte,
                       FTextoEstiloFonte(estilo));
  } catch (const EErro& e) {
    // A database error ends here as a message, so the window still closes when the settings cannot
    // be stored.
    TMessageUtil::FAlerta(QStringLiteral("Ocorreu um erro ao tentar salvar as configurações de impressão:\r") +
                          e.mensagem());
  }
}

// Closing by the title bar comes here as well, since QDialog turns it into reject. The settings
// are stored before the report is freed, because the font size is read from it.
void TPFPreview::reject()
{
  // Returning without the base call keeps the window open while a reprint is still loading.
  if (!Grafico && m_carregando && !m_carregado) {
    TMessageUtil::FInformacao(QStringLiteral("Aguarde, carregando relatório..."));
    return;
  }
  if (Grafico) {
    // Graphic reports store 1 as their zoom; the zoom of the panel is not kept.
    salvaConfiguracoes(TamFonte, 1, NomeFonte, EstiloFonte);
  } else if (TRPFQReport* r = TRPFQReport::atual(); r && ui->CheckBox1->isChecked()) {
    // The values also go back to the engine, so that a new preview from it starts with the size
    // and zoom last used.
    m_motor->TamFonteWin = r->TamanhoFonte;
    m_motor->Zoom = ui->Zoom->value();
    salvaConfiguracoes(m_motor->TamFonteWin, m_motor->Zoom, m_motor->NomeFonte, m_motor->EstiloFonte);
  }
  if (m_criouRelatorio) {
    TRPFQReport::PLibera();
    // Keeps the destructor from freeing a report that something else may have created in the
    // meantime.
    m_criouRelatorio = false;
  }
  QDialog::reject();
}

/*
 * Splits a finished report text into pages and paints them on A4, for paper or a preview. One
 * shared instance is created on request and lives until PLibera; callers fill in its text and
 * layout, then Prepare cuts the text into m_paginas, which pintar draws. Print runs both steps,
 * while a caller using pintar directly must run Prepare first.
 */
#include "reporting/textprint/URPFQReport.h"
#include "reporting/textprint/UImpressoraWindows.h"
#include "reporting/textprint/UPaginaTexto.h"
#include <QFont>
#include <QPainter>
#include <QPrinter>

namespace {
std::unique_ptr<TRPFQReport>& global()
{
  static std::unique_ptr<TRPFQReport> r;
  return r;
}
} // namespace

TRPFQReport::TRPFQReport() = default;
TRPFQReport::~TRPFQReport() = default;

TRPFQReport* TRPFQReport::atual() { return global().get(); }

TRPFQReport* TRPFQReport::FCriaSeNecessario()
{
  if (!global()) global() = std::make_unique<TRPFQReport>();
  return global().get();
}

void TRPFQReport::PLibera() { global().reset(); }

QFont TRPFQReport::fonte() const { return FFonteFixa(NomeFonte, TamanhoFonte > 0 ? TamanhoFonte : 10, EstiloFonte); }

void TRPFQReport::QuickRepBeforePrint()
{
  m_linhas = FLinhasTexto(Texto);
  m_proxima = 0;
}

bool TRPFQReport::QuickRepNeedData(QString& memo)
{
  const bool mais = m_proxima <= int(m_linhas.size()) - 1;
  // At least one line per page, or m_proxima would not advance and Prepare would loop forever.
  const int passo = std::max(LinhasPorPagina, 1);
  const int ultima = std::min(m_proxima + passo - 1, int(m_linhas.size()) - 1);
  QStringList pedaco;
  for (int i = m_proxima; i <= ultima; ++i) pedaco << m_linhas.at(i);
  memo = pedaco.join(QStringLiteral("\r\n"));
  // Trailing blanks and line ends of the page's text go.
  int fim = int(memo.size());
  while (fim > 0 && memo.at(fim - 1) <= QLatin1Char(' ')) --fim;
  memo.truncate(fim);
  m_proxima = ultima + 1;
  return mais;
}

void TRPFQReport::QuickRepAfterPrint() { m_linhas.clear(); }

void TRPFQReport::Prepare()
{
  m_paginas.clear();
  QuickRepBeforePrint();
  QString memo;
  while (QuickRepNeedData(memo)) m_paginas.append(FLinhasTexto(memo));
  if (m_paginas.isEmpty()) m_paginas.append(QStringList());  // printed even when empty
  QuickRepAfterPrint();
  if (aoConcluir) aoConcluir(paginas());
}

bool TRPFQReport::pintar(QPrinter* impressora)
{
  // Set before the painter begins, since the area below is taken from this layout.
  impressora->setPageLayout(FLayoutA4(Paisagem));
  QPainter pintor;
  if (!pintor.begin(impressora)) return false;
  const QFont f = fonte();
  // The painter's origin is the top left corner of the printable area.
  const QRectF area(QPointF(0, 0), impressora->pageLayout().paintRectPixels(impressora->resolution()).size());
  for (int i = 0; i < paginas(); ++i) {
    // begin has already opened the first page.
    if (i > 0) impressora->newPage();
    PPintaLinhas(pintor, m_paginas.at(i), f, area);
  }
  return pintor.end();
}

bool TRPFQReport::Print(QString* erro)
{
  Prepare();
  return FImprimeNaImpressoraWindows([this](QPrinter* p) { return pintar(p); }, erro);
}

QPrinter* TRPFQReport::impressoraVisualizacao()
{
  if (!m_visualizacao) {
    m_visualizacao = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
    m_visualizacao->setOutputFormat(QPrinter::PdfFormat);
  }
  // Renewed on each call, as Paisagem may have changed. The report keeps ownership of the printer.
  m_visualizacao->setPageLayout(FLayoutA4(Paisagem));
  return m_visualizacao.get();
}

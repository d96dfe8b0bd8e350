/*
 * Turns the marked rows of an AP list into pages of positioned texts, lines and frames, then
 * paints them on the paged device it is given. FPaginas builds the pages in millimetres without
 * touching a device; FPinta sets up the device and scale and has PPintaPagina draw each page, so
 * preview, printer and PDF share one layout. PImprime takes the user's choice from the global
 * OpcaoImpressao, which is why it shows the dialog before testing it.
 */
#include "payables/settlement/URelApInd.h"
#include "core/funcoes/UFormatoBrasil.h"
#include "reporting/textprint/UPreviewPaginas.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UExecutorModal.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "reporting/textprint/UImpressoraWindows.h"
#include "reporting/textprint/UTelaImp.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QHBoxLayout>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The amount with decimal comma and thousands points, whatever the workstation's setting.
QString apzValor(double v) { return FValorBrasil(v); }

// Appends to the caller's list through a reference, so it must not outlive that list. topo shifts
// every y, which keeps a form's coordinates relative to its own band. Mind the argument order:
// texto takes y before x, linha takes x before y.
struct TApzMontador {
  QList<TElementoAp>& e;
  double topo;
  void texto(double y, double x, const QString& t, double tamanho, bool negrito = false, bool italico = false)
  {
    TElementoAp el;
    el.Ponto = QPointF(x, topo + y);
    el.Texto = t;
    el.TamanhoFonte = tamanho;
    el.Negrito = negrito;
    el.Italico = italico;
    e << el;
  }
  void linha(double x1, double y1, double x2, double y2)
  {
    TElementoAp el;
    el.Tipo = TElementoAp::Linha;
    el.Ponto = QPointF(x1, topo + y1);
    el.Fim = QPointF(x2, topo + y2);
    e << el;
  }
};

// With topo 6.2 the title at y 31.8 lies 38.0 mm down the sheet; with topo 141.9 it lies 173.7 mm
// down. The left margin is not in these x values, as it is added when painting.
void apzFormulario(QList<TElementoAp>& elementos, double topo, const TItemAp& i, const QString& empresa,
                   const QString& emissao, int pagina)
{
  TApzMontador m{elementos, topo};
  m.texto(27.5, 2.1, empresa, 10, true);
  m.texto(31.8, 69.8, QStringLiteral("Relatório de Contas a Pagar"), 10, true, true);
  m.texto(36.0, 2.6, QStringLiteral("Emissão:"), 8);
  m.texto(36.0, 19.6, emissao, 8);
  m.texto(36.0, 100.8, QStringLiteral("Número da AP: "), 9, true);
  m.texto(36.0, 132.6, i.NumeroAp.trimmed(), 9);
  m.texto(42.3, 155.0, QStringLiteral("Página:"), 8);
  m.texto(42.3, 172.0, QString::number(pagina), 8);
  m.texto(44.5, 2.1, QStringLiteral("Favorecido:"), 10);
  m.texto(44.5, 23.3, i.NomeFornec.trimmed(), 10);
  m.texto(44.5, 131.2, i.DescTipoFornec.trimmed(), 8);
  m.texto(52.9, 6.3, QStringLiteral("Tipo de Documento"), 10, true);
  m.texto(52.9, 63.0, QStringLiteral("Documento"), 10, true);
  m.texto(52.9, 101.6, QStringLiteral("Vencimento"), 10, true);
  m.texto(52.9, 150.3, QStringLiteral("Valor"), 10, true);
  m.texto(61.4, 6.3, i.TipoDocto.trimmed() + QStringLiteral(" - ") + i.DescTipoDocto.trimmed(), 8);
  m.texto(61.4, 65.6, i.CodDocto.trimmed(), 8);
  m.texto(61.4, 101.6, i.DtVencimento.toString(QStringLiteral("dd/MM/yyyy")), 8);
  m.texto(61.4, 148.2, apzValor(i.ValorDocto), 8);
  m.texto(69.8, 5.3, QStringLiteral("Conta Caixa:"), 10, true);
  m.texto(69.8, 36.5, i.ContaCxa.trimmed(), 8);
  m.texto(69.8, 63.5, i.DescricaoContaCxa.trimmed(), 8);
  m.texto(78.3, 5.3, QStringLiteral("Centro de Custo:"), 10, true);
  m.texto(78.3, 36.2, i.CentroCusto.trimmed(), 8);
  m.texto(78.3, 63.5, i.DescricaoCentroCusto.trimmed(), 8);
  m.texto(87.0, 2.1, QStringLiteral("Histórico:"), 10, true);
  m.texto(87.0, 21.2, i.Historico.trimmed(), 8);
  m.texto(95.0, 6.3, QStringLiteral("Contas a Pagar"), 10, true);
  m.texto(95.0, 57.1, QStringLiteral("Tesouraria"), 10, true);
  m.texto(95.0, 105.8, QStringLiteral("Cheque Assinado Por"), 10, true);
  m.texto(95.0, 171.2, QStringLiteral("Contabilidade"), 10, true);

  // The frame does not go through TApzMontador, so topo is added by hand to both corners. Its
  // 205.8 mm plus the 2 mm margin end at 207.8, inside the 210 mm sheet.
  TElementoAp moldura;
  moldura.Tipo = TElementoAp::Moldura;
  moldura.Retangulo = QRectF(QPointF(0, topo + 24.1), QPointF(205.8, topo + 110.6));
  elementos << moldura;
  for (double y : {42.3, 50.9, 59.4, 68.0, 76.3, 84.5, 93.3, 93.5, 101.7}) m.linha(0, y, 205.8, y);
  m.linha(126.1, 42.3, 126.1, 51.1);
  for (double x : {52.0, 92.2, 126.1}) m.linha(x, 50.8, x, 68.0);
  for (double x : {45.6, 92.2, 153.6}) m.linha(x, 93.7, x, 110.6);
}

QFont apzFonte(double pontos, bool negrito, bool italico)
{
  // The style hint steers Qt to another sans serif face where Arial is not installed.
  QFont f(QStringLiteral("Arial"));
  f.setStyleHint(QFont::SansSerif);
  f.setPointSizeF(pontos);
  f.setBold(negrito);
  f.setItalic(italico);
  return f;
}

} // namespace

QStringList TPaginaAp::textos() const
{
  QStringList r;
  // Texts come in layout order, including the empty ones that PPintaPagina skips.
  for (const auto& e : Elementos)
    if (e.Tipo == TElementoAp::Texto_) r << e.Texto;
  return r;
}

QList<TPaginaAp> TRelApInd::FPaginas(const TListaAp& lista, const QString& nomeEmpresa, const QDateTime& emissao)
{
  QList<TPaginaAp> paginas;
  const QString textoEmissao = emissao.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
  for (const TItemAp& i : lista) {
    if (!i.marcado()) continue;
    // Five marked rows give pages of 2, 2 and 1 forms; unmarked rows take up no place.
    if (paginas.isEmpty() || paginas.last().Formularios.size() >= 2) {
      TPaginaAp p;
      p.Numero = int(paginas.size()) + 1;
      paginas << p;
    }
    // The reference is taken after the possible append, which can move the list's storage. The
    // band depends on the forms already on the page, so the row is added last: topo is 2 + 4.2 =
    // 6.2 for the first form and 6.2 + 135.7 = 141.9 for the second.
    TPaginaAp& p = paginas.last();
    const double topo = kMargem + kCabecalho + kAlturaBanda * double(p.Formularios.size());
    apzFormulario(p.Elementos, topo, i, nomeEmpresa, textoEmissao, p.Numero);
    p.Formularios << i;
  }
  return paginas;
}

void TRelApInd::PPintaPagina(QPainter& pintor, const TPaginaAp& pagina, double pixelsPorMm)
{
  pintor.save();
  // Lines are 0.2 mm wide but at least one pixel: about 4.7 pixels at 600 dpi, while the 0.76 of
  // 96 dpi is raised to 1.
  const QPen caneta(Qt::black, std::max(1.0, 0.2 * pixelsPorMm));
  for (const TElementoAp& e : pagina.Elementos) {
    switch (e.Tipo) {
    case TElementoAp::Linha:
      pintor.setPen(caneta);
      // Only x gets the margin, because topo already includes the vertical one.
      pintor.drawLine(e.Ponto * pixelsPorMm + QPointF(kMargem, 0) * pixelsPorMm,
                      e.Fim * pixelsPorMm + QPointF(kMargem, 0) * pixelsPorMm);
      break;
    case TElementoAp::Moldura: {
      pintor.setPen(caneta);
      pintor.setBrush(Qt::NoBrush);
      const QRectF r(e.Retangulo.topLeft() * pixelsPorMm, e.Retangulo.size() * pixelsPorMm);
      pintor.drawRect(r.translated(kMargem * pixelsPorMm, 0));
      break;
    }
    case TElementoAp::Texto_: {
      if (e.Texto.isEmpty()) break;
      pintor.setPen(Qt::black);
      const QFont f = apzFonte(e.TamanhoFonte, e.Negrito, e.Italico);
      pintor.setFont(f);
      const QPointF p = (e.Ponto + QPointF(kMargem, 0)) * pixelsPorMm;
      // drawText expects the baseline while Ponto is the top left corner, so the ascent is added.
      // It is measured for the painter's device, since a point size covers a different number of
      // pixels at each resolution.
      const QFontMetricsF fm(f, pintor.device());
      pintor.drawText(p + QPointF(0, fm.ascent()), e.Texto);
      break;
    }
    }
  }
  pintor.restore();
}

bool TRelApInd::FPinta(const QList<TPaginaAp>& paginas, QPagedPaintDevice* dispositivo)
{
  if (paginas.isEmpty()) return false;
  // Full page puts the origin at the paper's corner instead of the printable area, as the layout
  // brings its own margins. The page layout is set before the painter begins so that the first
  // page already has it.
  if (auto* impressora = dynamic_cast<QPrinter*>(dispositivo)) impressora->setFullPage(true);
  dispositivo->setPageLayout(
    QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
  QPainter pintor;
  if (!pintor.begin(dispositivo)) return false;
  const double pixelsPorMm = dispositivo->logicalDpiX() / 25.4;
  for (int k = 0; k < paginas.size(); ++k) {
    // begin already supplies the first page; calling newPage for it too would leave a blank sheet.
    if (k > 0 && !dispositivo->newPage()) return false;
    PPintaPagina(pintor, paginas.at(k), pixelsPorMm);
  }
  return pintor.end();
}

bool TRelApInd::FGravaPdf(const TListaAp& lista, const QString& nomeEmpresa, const QString& caminho)
{
  const QList<TPaginaAp> paginas = FPaginas(lista, nomeEmpresa, QDateTime::currentDateTime());
  if (paginas.isEmpty()) return false;
  // Painting goes to a side file, so a failed run leaves an earlier PDF at caminho untouched.
  const QString temporario = caminho + QStringLiteral(".tmp");
  QFile::remove(temporario);
  bool ok = false;
  {
    // The inner block destroys the writer, which closes the file before its size is checked and it
    // is renamed.
    QPdfWriter pdf(temporario);
    pdf.setResolution(600);
    pdf.setCreator(QStringLiteral("Contas a Pagar"));
    pdf.setTitle(QStringLiteral("Autorização de Pagamento"));
    ok = FPinta(paginas, &pdf);
  }
  if (!ok || !QFileInfo(temporario).size()) {
    QFile::remove(temporario);
    return false;
  }
  // QFile::rename does not overwrite, so an existing target has to go first.
  QFile::remove(caminho);
  if (!QFile::rename(temporario, caminho)) {
    QFile::remove(temporario);
    return false;
  }
  return true;
}

QString TRelApInd::FNomeEmpresa(TConexaoBanco* conexao)
{
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("SELECT NOMEEMPRESA FROM FILIAIS WHERE CODEMPRESA = :CodEmpresa"));
  q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(EmpresaAtual);
  q.Open();
  // A branch without a row or with a null name gives an empty string, and the form is then printed
  // without that text.
  if (q.IsEmpty() || q.FieldByName(QStringLiteral("NOMEEMPRESA")).IsNull()) return QString();
  return q.FieldByName(QStringLiteral("NOMEEMPRESA")).AsString().trimmed();
}


void TRelApInd::PImprime(const TListaAp& lista, const QString& nomeEmpresa, QWidget* pai)
{
  TTelaImp* tela = TTelaImp::instancia();
  tela->setChave(QStringLiteral("FRelApInd"));
  tela->ShowModal();
  if (OpcaoImpressao == u"C") {
    if (pai) pai->activateWindow();
    return;
  }
  const QList<TPaginaAp> paginas = FPaginas(lista, nomeEmpresa, QDateTime::currentDateTime());
  if (paginas.isEmpty()) return;
  if (OpcaoImpressao == u"V") {
    // The callback holds its own copy of the pages, so it does not depend on this local list.
    // Options other than "C" and "V" go on to the printer.
    PMostraPreviewPaginas({QStringLiteral("PreviewAp"), QStringLiteral("Autorização de Pagamento"),
                           QStringLiteral("Não foi possível imprimir as AP's.\r"),
                           [paginas](QPrinter* p) { return FPinta(paginas, p); }},
                          pai);
    return;
  }
  QString erro;
  if (!FImprimeNaImpressoraWindows([&](QPrinter* p) { return FPinta(paginas, p); }, &erro))
    TMessageUtil::FAlerta(QStringLiteral("Não foi possível imprimir as AP's.\r") + erro);
}

/*
 * Lays the detailed supplier listing out as pages of texts, lines and frames in millimetres, then
 * paints those pages on whatever device is given. FPaginas reads the selection once and decides
 * all positions and page breaks; PPintaPagina only scales and draws. Preview, printer and PDF
 * therefore share the same pages through FPinta, and a change of layout belongs in FPaginas alone.
 * FQuebraLinhas stands apart from this path and breaks a text by its measured width.
 */
#include "parties/fornecedores/URelListaFornecedores.h"
#include "reporting/textprint/UPreviewPaginas.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UExecutorModal.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "reporting/textprint/UImpressoraWindows.h"
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QHash>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

QStringList TPaginaListaFornecedores::textos() const
{
  QStringList r;
  for (const auto& e : Elementos)
    if (e.Tipo == TElementoListaFornecedores::ElTexto && !e.Texto.isEmpty()) r << e.Texto;
  return r;
}

namespace {

using TElf = TElementoListaFornecedores;

QFont rlf_fonte(double tamanho, bool negrito, bool italico)
{
  // The report's Arial is drawn with its metric twin.
  QFont f(QStringLiteral("Liberation Sans"));
  // A size in points lets the device's own resolution set the pixels, so type and millimetre boxes
  // keep their proportion on every output.
  f.setPointSizeF(tamanho);
  f.setBold(negrito);
  f.setItalic(italico);
  return f;
}

void rlf_texto(QList<TElf>& el, double x, double y, double largura, const QString& texto, double tamanho = 8,
               bool negrito = false, bool italico = false, Qt::Alignment al = Qt::AlignLeft)
{
  TElf e;
  e.Tipo = TElf::ElTexto;
  // The box height follows the type: points to millimetres (0.3528) plus 30% of room. Size 8 gives
  // about 3.7 mm, which fits in the 5.6 mm of a block line.
  e.Retangulo = QRectF(x, y, largura, tamanho * 0.3528 * 1.3);
  e.Texto = texto;
  e.TamanhoFonte = tamanho;
  e.Negrito = negrito;
  e.Italico = italico;
  e.Alinhamento = al;
  el << e;
}

void rlf_linha(QList<TElf>& el, double x1, double y1, double x2, double y2)
{
  TElf e;
  e.Tipo = TElf::ElLinha;
  // A line is kept as a rectangle between its two ends, so a horizontal one has no height and a
  // vertical one no width. PPintaPagina draws from the top left to the bottom right corner.
  e.Retangulo = QRectF(QPointF(x1, y1), QPointF(x2, y2));
  el << e;
}

void rlf_moldura(QList<TElf>& el, double x, double y, double l, double a)
{
  TElf e;
  e.Tipo = TElf::ElMoldura;
  e.Retangulo = QRectF(x, y, l, a);
  el << e;
}

QString rlf_junta(const QString& a, const QString& b)
{
  // Nothing at all prints as nothing, but a single missing side keeps the dash: "12" with an empty
  // name gives "12 - ".
  if (a.isEmpty() && b.isEmpty()) return QString();
  return a + QStringLiteral(" - ") + b;
}

// The observation broken into lines that fit the block (about 150 characters).
QStringList rlf_quebra(const QString& texto)
{
  QStringList r;
  for (QString paragrafo : QString(texto).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split('\n')) {
    while (paragrafo.size() > 150) {
      // Cuts at the last blank up to position 150, so a line holds at most 150 characters. With no
      // blank, or only one at the very start, it cuts at 150 sharp; a cut at 0 would take nothing
      // off and the loop would not end.
      int corte = int(paragrafo.lastIndexOf(' ', 150));
      if (corte <= 0) corte = 150;
      r << paragrafo.left(corte);
      paragrafo = paragrafo.mid(corte).trimmed();
    }
    r << paragrafo;
  }
  while (!r.isEmpty() && r.last().trimmed().isEmpty()) r.removeLast();
  // Blank lines at the end are gone and those in the middle remain. An empty observation gives an
  // empty list, so callers must allow for zero lines.
  return r;
}

} // namespace

QString TRelListaFornecedores::FFormataCgcCpf(const QString& cgcCpf, const QString& pessoa)
{
  // The value is sliced by position and must come as bare digits: "12345678901234" becomes
  // "12.345.678/9012-34", and "12345678901" with "F" becomes "123.456.789-01". Any person type
  // other than "F" takes the longer form. A short value is not an error, since mid() past the end
  // gives an empty text.
  const QString c = cgcCpf.trimmed();
  if (c.isEmpty()) return QString();
  if (pessoa.trimmed() == u"F")
    return c.mid(0, 3) + '.' + c.mid(3, 3) + '.' + c.mid(6, 3) + '-' + c.mid(9, 2);
  return c.mid(0, 2) + '.' + c.mid(2, 3) + '.' + c.mid(5, 3) + '/' + c.mid(8, 4) + '-' + c.mid(12, 2);
}

QList<TPaginaListaFornecedores> TRelListaFornecedores::FPaginas(TConexaoBanco* conexao, TConsulta& selecao,
                                                               const QString& nomeEmpresa, const QString& sistema,
                                                               const QDateTime& emissao)
{
  // The look-ups the blocks show, each read once.
  QHash<QString, QString> tipos, contas, caixas;
  {
    TConsulta q(conexao);
    q.setSQL(QStringLiteral("SELECT CODTIPO, DESCTIPO FROM TIPOFOR"));
    q.Open();
    for (; !q.Eof(); q.Next()) tipos.insert(q.Fields(0).AsString().trimmed(), q.Fields(1).AsString().trimmed());
    // Only analytic accounts of groups 2 and 3 are loaded, so a supplier's account outside them
    // prints blank.
    q.setSQL(QStringLiteral("SELECT CONTAREDU, DESCRICAO FROM CONTACT WHERE ((CONTAANAL LIKE '2%') OR "
                            "(CONTAANAL LIKE '3%')) AND (ANALSINT = 'A')"));
    q.Open();
    for (; !q.Eof(); q.Next())
      if (!contas.contains(q.Fields(0).AsString())) contas.insert(q.Fields(0).AsString(), q.Fields(1).AsString().trimmed());
    // Seven characters are required because the cash account is later cut into groups of 2, 2 and
    // 3.
    q.setSQL(QStringLiteral("SELECT CONTACX, DESCRICAO FROM PCONTAS WHERE DC = 'D' AND CHAR_LENGTH(TRIM(CONTACX)) = 7"));
    q.Open();
    for (; !q.Eof(); q.Next()) caixas.insert(q.Fields(0).AsString().trimmed(), q.Fields(1).AsString().trimmed());
  }
  QList<TPaginaListaFornecedores> paginas;
  double y = 0;
  // With a 10 mm margin the frame runs from 10 to 200, the right half starts at 122 and nothing
  // may pass 287 from the top.
  const double x = kMargem, dir = kMargem + kLargura, meio = kMargem + 112;
  const double fundo = kAlturaPagina - kMargem;
  // Adds a page with its header and moves y to just below it, at 26.9. The header draws top and
  // sides only; the top edge of the frame that follows closes it.
  const auto novaPagina = [&] {
    TPaginaListaFornecedores p;
    p.Numero = int(paginas.size()) + 1;
    const double t = kMargem;
    rlf_linha(p.Elementos, x, t, dir, t);
    rlf_linha(p.Elementos, x, t, x, t + kCabecalho);
    rlf_linha(p.Elementos, dir, t, dir, t + kCabecalho);
    rlf_texto(p.Elementos, x + 1, t + 1.5, 70, nomeEmpresa);
    rlf_texto(p.Elementos, x + 50, t + 1.5, 90, QStringLiteral("Listagem de Fornecedores"), 10, true, true, Qt::AlignHCenter);
    rlf_texto(p.Elementos, dir - 61, t + 1.5, 60,
              QStringLiteral("Emissão: ") + emissao.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")), 8, false, false,
              Qt::AlignRight);
    rlf_texto(p.Elementos, x + 1, t + 8, 100, sistema);
    rlf_texto(p.Elementos, dir - 41, t + 8, 40, QStringLiteral("Página: ") + QString::number(p.Numero), 8, false, false,
              Qt::AlignRight);
    paginas << p;
    y = t + kCabecalho;
  };
  // The first page exists before any row is read, so an empty selection still gives a page with
  // its header and a total of 0.
  novaPagina();
  // A field the selection does not bring reads as empty instead of raising an error, so its label
  // prints without a value.
  const auto campo = [&selecao](const char* nome) {
    TCampo* c = selecao.FindField(QString::fromLatin1(nome));
    return c ? c->AsString().trimmed() : QString();
  };
  int registros = 0;
  for (selecao.First(); !selecao.Eof(); selecao.Next()) {
    ++registros;
    const QStringList obs = rlf_quebra(campo("OBSERVACAO"));
    // Eight fixed lines plus at least one for the observation. One line needs 53.4 mm and is
    // raised to the minimum of 56.1; two need 59. Adding or removing a par() line below means
    // changing the 8.
    const double altura = std::max(kDetalhe, 1.5 + kLinha * (8 + std::max<qsizetype>(1, obs.size())) + 1.5);
    // A block is moved whole to the next page rather than split. Four of the minimum height end at
    // 251.3; a fifth would reach 307.4 and passes the limit of 287.
    if (y + altura > fundo) novaPagina();
    // Taken only after the possible page break, as a new page changes which one is last and may
    // move the list's items.
    QList<TElf>& el = paginas.last().Elementos;
    rlf_moldura(el, x, y, kLargura, altura);
    double l = y + 1.5;
    // Writes one line of the block in two halves and steps down. The calls below are therefore in
    // printing order, and an empty right side adds no element.
    const auto par = [&](const QString& esquerda, const QString& direita) {
      rlf_texto(el, x + 2, l, meio - x - 4, esquerda);
      if (!direita.isEmpty()) rlf_texto(el, meio, l, dir - meio - 2, direita);
      l += kLinha;
    };
    const QString codTipo = campo("CODTIPO"), pessoa = campo("PESSOA_FJ");
    const QString cidade = campo("CODCIDADE").isEmpty() ? QString() : rlf_junta(campo("CODCIDADE"), campo("CIDADE"));
    QString cep = campo("CEP");
    // Five digits, a dash and three more: "12345678" prints as "12345-678".
    if (!cep.isEmpty()) cep = cep.left(5) + '-' + cep.mid(5, 3);
    QString conta, caixa;
    if (!campo("CTCTBRED").isEmpty()) {
      // Passing through a number drops leading zeros, so "0012" finds the account held under "12".
      // An account not loaded above leaves the field blank.
      const QString redu = QString::number(campo("CTCTBRED").toInt());
      if (contas.contains(redu)) conta = rlf_junta(redu, contas.value(redu));
    }
    const QString cx = campo("CONTACX");
    // "1234567" prints as "12.34.567 - " and the account's name; a code not in the table prints
    // nothing.
    if (!cx.isEmpty() && caixas.contains(cx))
      caixa = cx.mid(0, 2) + '.' + cx.mid(2, 2) + '.' + cx.mid(4, 3) + QStringLiteral(" - ") + caixas.value(cx);
    par(QStringLiteral("Código : ") + campo("CODFORNEC") + QStringLiteral("   Nome: ") + campo("NOME"),
        QStringLiteral("Tipo: ") + (tipos.contains(codTipo) ? rlf_junta(codTipo, tipos.value(codTipo)) : QString()));
    par(QStringLiteral("Nome Fantasia: ") + campo("NOMEFANTASIA"),
        QStringLiteral("Tipo Pessoa: ") +
          (pessoa == u"F" ? QStringLiteral("Física") : pessoa == u"J" ? QStringLiteral("Jurídica") : QString()));
    par(QStringLiteral("Endereço: ") + campo("ENDERECO"), QStringLiteral("Bairro: ") + campo("BAIRRO"));
    par(QStringLiteral("Estado: ") + campo("ESTADO") + QStringLiteral("   Cidade: ") + cidade, QStringLiteral("CEP: ") + cep);
    par(QStringLiteral("Fone ") + campo("FONE") + QStringLiteral("   Fax ") + campo("FAX"),
        QStringLiteral("CGC/CPF:  ") + FFormataCgcCpf(campo("CGCCPF"), pessoa) + QStringLiteral("   Insc. Estadual: ") +
          campo("INSCEST"));
    par(QStringLiteral("Contato: ") + campo("CONTATO"), QStringLiteral("Conta Contábil: ") + conta);
    par(QStringLiteral("Conta Caixa:   ") + caixa, LivreFornecedor1 + QStringLiteral(" ") + campo("CAMPOLIVRE1"));
    par(LivreFornecedor2 + QStringLiteral(" ") + campo("CAMPOLIVRE2"), QString());
    // Runs once even without an observation, so the label appears. value() returns an empty text
    // past the end of the list, where at() would be out of range.
    for (int i = 0; i < std::max<qsizetype>(1, obs.size()); ++i)
      par((i == 0 ? QStringLiteral("Observação: ") : QString()) + obs.value(i), QString());
    y += altura;
  }
  // The total line needs its own 10.6 mm and opens a new page when the last block left less.
  if (y + kResumo > fundo) novaPagina();
  QList<TElf>& el = paginas.last().Elementos;
  rlf_moldura(el, x, y, kLargura, kResumo);
  rlf_texto(el, x + 2, y + 3, 100, QStringLiteral("Total de registros ..: ") + QString::number(registros));
  return paginas;
}

void TRelListaFornecedores::PPintaPagina(QPainter& pintor, const TPaginaListaFornecedores& pagina, double pixelsPorMm)
{
  pintor.save();
  // Lines are 0.2 mm thick but at least one pixel: about 4.7 pixels at 600 dpi, and 1 instead of
  // 0.76 at 96 dpi.
  const QPen caneta(Qt::black, std::max(1.0, 0.2 * pixelsPorMm));
  for (const TElf& e : pagina.Elementos) {
    const QRectF r(e.Retangulo.topLeft() * pixelsPorMm, e.Retangulo.size() * pixelsPorMm);
    switch (e.Tipo) {
    case TElf::ElLinha:
      pintor.setPen(caneta);
      pintor.drawLine(r.topLeft(), r.bottomRight());
      break;
    case TElf::ElMoldura:
      pintor.setPen(caneta);
      pintor.setBrush(Qt::NoBrush);
      pintor.drawRect(r);
      break;
    case TElf::ElTexto:
      if (e.Texto.isEmpty()) break;
      pintor.setPen(Qt::black);
      pintor.setFont(rlf_fonte(e.TamanhoFonte, e.Negrito, e.Italico));
      // Single line mode turns line breaks inside a value into blanks, so a text cannot run down
      // into the next line of its block.
      pintor.drawText(r, int(e.Alinhamento | Qt::AlignTop | Qt::TextSingleLine), e.Texto);
      break;
    }
  }
  pintor.restore();
}

QStringList TRelListaFornecedores::FQuebraLinhas(const QString& texto, double largura, double tamanhoFonte)
{
  // Measured at the resolution the PDF is written in; a little room is kept
  // for the rounding of other devices.
  constexpr double kDpi = 600;
  QImage medida(1, 1, QImage::Format_Mono);
  // The one-pixel image exists only to give the font metrics a 600 dpi device; without it widths
  // would be measured at the screen's resolution.
  medida.setDotsPerMeterX(int(kDpi / 0.0254));
  medida.setDotsPerMeterY(int(kDpi / 0.0254));
  const QFontMetricsF m(rlf_fonte(tamanhoFonte, false, false), &medida);
  // A width of 100 mm allows about 2291 of its 2362 pixels, the 3% being the room kept.
  const double maximo = largura * 0.97 * kDpi / 25.4;
  QStringList linhas;
  QString normalizado = texto;
  // The pair must be replaced before the lone carriage return, or each Windows line end would
  // count as two breaks.
  normalizado.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  for (const QString& paragrafo : normalizado.split(QLatin1Char('\n'))) {
    QString atual;
    const auto cabe = [&](const QString& t) { return m.horizontalAdvance(t) <= maximo; };
    for (QString palavra : paragrafo.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      const QString junto = atual.isEmpty() ? palavra : atual + QLatin1Char(' ') + palavra;
      if (cabe(junto)) {
        atual = junto;
        continue;
      }
      if (!atual.isEmpty()) linhas << atual;
      atual.clear();
      // A word wider than the line is broken where it reaches the edge.
      while (!cabe(palavra)) {
        // At least one character is taken each time, so the loop ends even when the width is
        // smaller than a single character.
        int n = 1;
        while (n < palavra.size() && cabe(palavra.left(n + 1))) ++n;
        linhas << palavra.left(n);
        palavra = palavra.mid(n);
      }
      atual = palavra;
    }
    // The second condition ensures at least one line: an empty text returns a list with one empty
    // string. A later blank paragraph adds no line.
    if (!atual.isEmpty() || linhas.isEmpty()) linhas << atual;
  }
  while (linhas.size() > 1 && linhas.last().isEmpty()) linhas.removeLast();
  return linhas;
}

bool TRelListaFornecedores::FPinta(const QList<TPaginaListaFornecedores>& paginas, QPagedPaintDevice* dispositivo)
{
  if (paginas.isEmpty()) return false;
  // The positions already include the margin and count from the paper's corner, so the printer
  // must not add its own. Page size and margins are set before the painter begins, so that they
  // hold from the first page.
  if (auto* impressora = dynamic_cast<QPrinter*>(dispositivo)) impressora->setFullPage(true);
  dispositivo->setPageLayout(
    QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
  QPainter pintor;
  if (!pintor.begin(dispositivo)) return false;
  const double pixelsPorMm = dispositivo->logicalDpiX() / 25.4;
  for (int k = 0; k < paginas.size(); ++k) {
    // A new page is asked for only between pages, which avoids a blank sheet at the start or end.
    if (k > 0 && !dispositivo->newPage()) return false;
    PPintaPagina(pintor, paginas.at(k), pixelsPorMm);
  }
  return pintor.end();
}

bool TRelListaFornecedores::FGravaPdf(const QList<TPaginaListaFornecedores>& paginas, const QString& caminho)
{
  if (paginas.isEmpty()) return false;
  // The PDF is written beside its destination and takes its name only when complete, so a failed
  // painting leaves an existing file untouched.
  const QString temporario = caminho + QStringLiteral(".tmp");
  QFile::remove(temporario);
  bool ok = false;
  {
    // The inner block destroys the writer before the size check and the rename, so the file is
    // finished and closed by then.
    QPdfWriter pdf(temporario);
    pdf.setResolution(600);
    pdf.setTitle(QStringLiteral("Listagem de Fornecedores"));
    ok = FPinta(paginas, &pdf);
  }
  // The tests run from left to right: the old file is removed only once the new one was painted
  // and has content. The removal is needed because QFile::rename does not overwrite.
  if (!ok || !QFileInfo(temporario).size() || (QFile::exists(caminho) && !QFile::remove(caminho)) ||
      !QFile::rename(temporario, caminho)) {
    QFile::remove(temporario);
    return false;
  }
  return true;
}


void TRelListaFornecedores::PImprime(const QList<TPaginaListaFornecedores>& paginas, bool preview, QWidget* pai)
{
  if (preview) {
    // The callback holds its own copy of the pages, so the preview can paint again without
    // depending on the caller's list.
    PMostraPreviewPaginas({QStringLiteral("PreviewListaFornecedores"), QStringLiteral("Listagem de Fornecedores"),
                           QStringLiteral("Não foi possível imprimir a listagem de fornecedores.\r"),
                           [paginas](QPrinter* p) { return FPinta(paginas, p); }},
                          pai);
    return;
  }
  QString erro;
  // Here the pages are used by reference, and the reason for a failure comes back in erro to
  // complete the message.
  if (!FImprimeNaImpressoraWindows([&](QPrinter* p) { return FPinta(paginas, p); }, &erro))
    TMessageUtil::FAlerta(QStringLiteral("Não foi possível imprimir a listagem de fornecedores.\r") + erro);
}

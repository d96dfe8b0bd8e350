/*
 * Builds the graphic payment receipts of the four liquidation kinds as lists of positioned texts
 * and frames, then prints or previews them. Each public print method collects the branch data,
 * lays the receipt from top to bottom through TRgLeiaute into m_montado, and ends in PImprime,
 * which measures the page, asks for the destination and sends it there. Individual receipts have
 * their own layout; batch, by-value and integrated ones share PMontaEImprime. Painting is separate
 * from layout: printer, preview and PDF file all go through FPinta with the same finished receipt.
 * SegundaVia must be set before a print method is called, because the titles are chosen during
 * layout.
 */
#include "receivables/receipts/UReciboGraficoLiquidacao.h"
#include "finance/chequesrecebidos/UPreterc.h"
#include "core/base/UExcecao.h"
#include "core/controles/UExecutorModal.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UFuncoesTexto.h"
#include "core/funcoes/UTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/UCidades.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/UFiliaisDao.h"
#include "reporting/textprint/UImpressoraWindows.h"
#include "reporting/textprint/UTelaImp.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <QDialog>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <QDir>
#include <QHBoxLayout>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>

namespace {

// One observer for the whole program, empty until setObservador is called. PImprime tests it
// before each use.
std::function<void(const TReciboGraficoMontado&, const QString&)>& rgObservador()
{
  static std::function<void(const TReciboGraficoMontado&, const QString&)> o;
  return o;
}

constexpr double kRgAlturaLinha = 4.4;  // mm, Arial 9
// Width left for text between the two side margins, in millimetres; wrapping, shrinking and column
// widths are all measured against it.
constexpr double kRgUtil = TDMRelReciboGrafLiq::kLargura - 2 * TDMRelReciboGrafLiq::kMargem;

// Fills the digits of `texto` into the "0" (required) and "9" (optional)
// places of `mascara`; the other characters of the mask are written as they are.
QString rgAplicaMascara(const QString& mascara, const QString& texto)
{
  QString digitos;
  for (QChar c : texto)
    if (c.isDigit()) digitos += c;
  // Without digits the result is empty, so a missing number does not print as bare punctuation.
  if (digitos.isEmpty()) return {};
  QString r;
  int i = 0;
  for (QChar m : mascara) {
    if (m == QLatin1Char('0') || m == QLatin1Char('9')) {
      // A required place with no digit left becomes a blank, an optional one disappears. With
      // "(00)0000-00009", ten digits 1133334444 give "(11)3333-4444" and eleven digits 11999998888
      // give "(11)9999-98888". Digits beyond the last place are dropped.
      if (i < digitos.size()) r += digitos.at(i++);
      else if (m == QLatin1Char('0')) r += QLatin1Char(' ');
    } else {
      r += m;
    }
  }
  return r;
}

// Blanks around the formatted number are removed, so that only the alignment of the cell places
// it.
QString rgValor(double v) { return FFormataValor(QStringLiteral("###,###,##0.00"), v).trimmed(); }

// A text as the receipt's field of that width keeps it.
QString rgCampo(const QString& texto, int tamanho) { return texto.left(tamanho); }

QString rgData(const QDate& d)
{
  // Years up to 1899 count as no date: 30/12/1899, the zero of Delphi dates, prints as blank,
  // while 01/01/1900 is written out.
  return d.isValid() && d.year() > 1899 ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// The branch as the receipts show it.
struct TRgFilial {
  // The values are already trimmed, masked and cut to their widths, so the layout writes them as
  // they stand.
  QString Nome, Endereco, Numero, Bairro, Cidade, Estado, Cep, Telefone, Email, Cgc;
};

TRgFilial rgFilial(TConexaoBanco* conexao, const QString& codEmpresa)
{
  TRgFilial r;
  std::unique_ptr<TFiliais> f;
  try {
    // An exception during the lookup is treated like a branch that was not found: the receipt
    // still comes out, with the labels and no company data.
    f = TFiliaisDao(conexao).BuscaFilial(codEmpresa);
  } catch (...) {
    f.reset();
  }
  // A branch that is not found leaves the company lines empty.
  if (!f) return r;
  r.Nome = rgCampo(f->GetNomeempresa().trimmed(), 30);
  r.Endereco = rgCampo(FPrimeirasMaiusculas(f->GetEndereco().trimmed()), 42);
  r.Numero = rgCampo(f->GetNumero().trimmed(), 5);
  r.Bairro = rgCampo(FPrimeirasMaiusculas(f->GetBairro().trimmed()), 22);
  // The city is an object of its own and may be absent, in which case the name stays empty.
  r.Cidade = rgCampo(f->GetCidade() ? FPrimeirasMaiusculas(f->GetCidade()->GetCidade().trimmed()) : QString(), 25);
  r.Estado = rgCampo(f->GetEstado().trimmed(), 2);
  r.Cep = rgCampo(rgAplicaMascara(QStringLiteral("00000-000"), TDMRelReciboGrafLiq::FRetiraPontuacao(f->GetCep())), 9);
  r.Telefone = rgCampo(rgAplicaMascara(QStringLiteral("(00)0000-00009"), f->GetTelefone()), 15);
  r.Email = rgCampo(f->GetEmail().trimmed(), 42);
  r.Cgc = rgCampo(rgAplicaMascara(QStringLiteral("00.000.000/0000-00"), f->GetCgc()), 18);
  return r;
}

// The width of a text on the page, in millimetres (the painter's font).
double rgLarguraMm(const QString& texto, double pontos, bool negrito)
{
  // Family, size and weight must agree with what the painter uses, otherwise lines are broken or
  // shrunk for a width they do not have on paper.
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setStyleHint(QFont::SansSerif);
  f.setPointSizeF(pontos);
  f.setBold(negrito);
  const QScreen* tela = QGuiApplication::primaryScreen();
  // The metrics come in screen pixels, so the screen's resolution converts them: 96 pixels at 96
  // dpi are 25.4 mm. Without a screen 96 is assumed.
  const double dpi = tela ? tela->logicalDotsPerInchX() : 96.0;
  return QFontMetricsF(f).horizontalAdvance(texto) * 25.4 / dpi;
}

// Lays texts and frames down the page, top to bottom.
class TRgLeiaute {
public:
  // Both are held by reference. The section must already be in the page and stay where it is while
  // the layout is being filled.
  TRgLeiaute(TSecaoReciboLiqLote& s, QStringList& textos) : s(s), textos(textos) {}

  // One text across the printable width; a long one goes on as many lines as
  // it needs, or, with `ajusta`, is made smaller to fit one line.
  void texto(const QString& t, bool negrito = false, int alinhamento = Qt::AlignLeft, double tamanho = 9,
             bool ajusta = false)
  {
    // An empty text takes no line at all, so the following ones move up.
    if (t.isEmpty()) return;
    // Recorded before wrapping, so the list holds the whole text and not its separate lines.
    textos << t;
    if (ajusta)
      while (tamanho > 6 && rgLarguraMm(t, tamanho, negrito) > kRgUtil) tamanho -= 0.5;
    QStringList linhas;
    QString atual;
    for (const QString& palavra : t.split(QLatin1Char(' '))) {
      const QString junto = atual.isEmpty() ? palavra : atual + QLatin1Char(' ') + palavra;
      // The test for an empty line keeps a single word wider than the page from leaving a blank
      // line before it; such a word gets a line of its own and is not split.
      if (!atual.isEmpty() && !ajusta && rgLarguraMm(junto, tamanho, negrito) > kRgUtil) {
        linhas << atual;
        atual = palavra;
      } else {
        atual = junto;
      }
    }
    // The loop stores a line only when the next word does not fit, so the last one is still
    // pending here.
    linhas << atual;
    for (const QString& l : linhas) {
      item(QRectF(TDMRelReciboGrafLiq::kMargem, y, kRgUtil, kRgAlturaLinha), l, negrito, alinhamento, tamanho);
      // Sizes up to 9 advance the normal 4.4 mm and larger ones in proportion: 11 points advance
      // 4.4 * 11 / 9, about 5.4 mm.
      y += kRgAlturaLinha * std::max(tamanho, 9.0) / 9;
    }
  }
  // Texts side by side in equal columns.
  void colunas(const QStringList& cels, bool negrito = false, int alinhamento = Qt::AlignHCenter)
  {
    // Cells neither wrap nor shrink, so the callers cut their contents beforehand.
    const double largura = kRgUtil / cels.size();
    for (int i = 0; i < cels.size(); ++i) {
      // An empty cell is not recorded and draws nothing, but it keeps its column, so the cells
      // after it stay aligned with the other rows.
      if (!cels.at(i).isEmpty()) textos << cels.at(i);
      item(QRectF(TDMRelReciboGrafLiq::kMargem + i * largura, y, largura, kRgAlturaLinha), cels.at(i), negrito,
           alinhamento, 8);
    }
    y += kRgAlturaLinha;
  }
  // A label in bold followed by its value.
  void rotulo(const QString& r, const QString& v)
  {
    // The label takes its measured width with one blank, but at most half the line, so the value
    // always has the other half.
    const double larguraRotulo = std::min(kRgUtil / 2, rgLarguraMm(r + QLatin1Char(' '), 9, true));
    textos << r;
    if (!v.isEmpty()) textos << v;
    item(QRectF(TDMRelReciboGrafLiq::kMargem, y, larguraRotulo, kRgAlturaLinha), r, true, Qt::AlignLeft, 9);
    item(QRectF(TDMRelReciboGrafLiq::kMargem + larguraRotulo, y, kRgUtil - larguraRotulo, kRgAlturaLinha), v, false,
         Qt::AlignLeft, 9);
    y += kRgAlturaLinha;
  }
  void espaco(double mm = 2) { y += mm; }
  // Only one top position is remembered, so frames cannot be nested: each one must be closed
  // before the next is opened.
  void abreMoldura() { topoMoldura = y; y += 1; }
  void fechaMoldura()
  {
    y += 1;
    TItemReciboLiqLote c;
    // The frame is added after its contents, because its height is known only now. Opened at 50 mm
    // with one normal line, the text runs from 51 to 55.4, the frame from 50 to 56.4, and the next
    // item starts at 57.4. It reaches 1 mm beyond the text on both sides.
    c.Area = QRectF(TDMRelReciboGrafLiq::kMargem - 1, topoMoldura, kRgUtil + 2, y - topoMoldura);
    c.Caixa = true;
    s.Itens << c;
    y += 1;
  }

  // Top of the next free line, in millimetres from the upper edge of the page. It only grows,
  // which is what keeps the items from overlapping.
  double y = TDMRelReciboGrafLiq::kMargem;

private:
  void item(const QRectF& area, const QString& t, bool negrito, int alinhamento, double tamanho)
  {
    if (t.isEmpty()) return;
    TItemReciboLiqLote i;
    i.Area = area;
    i.Texto = t;
    i.Negrito = negrito;
    // Callers give the horizontal alignment only; the vertical centring is added here for every
    // text.
    i.Alinhamento = alinhamento | Qt::AlignVCenter;
    i.TamanhoFonte = tamanho;
    s.Itens << i;
  }

  TSecaoReciboLiqLote& s;
  QStringList& textos;
  double topoMoldura = 0;
};

void rgEmpresa(TRgLeiaute& l, const TRgFilial& f)
{
  l.texto(f.Nome, true, Qt::AlignHCenter, 9, true);
  // The lines with a label are never empty, so they print even when the branch is missing; only
  // the company name above then disappears.
  l.texto(QStringLiteral("Endereço: ") + f.Endereco + QStringLiteral(",") + f.Numero);
  l.texto(f.Bairro + QStringLiteral(" - ") + f.Cidade);
  l.texto(f.Estado + QStringLiteral(" - Cep: ") + f.Cep);
  l.texto(QStringLiteral("Telefone: ") + f.Telefone);
  l.texto(QStringLiteral("E-mail: ") + f.Email);
  l.espaco();
}

void rgFechamento(TRgLeiaute& l, const TRgFilial& f, const QString& dataExtenso)
{
  l.espaco();
  l.texto(QStringLiteral("Por ser verdade:"));
  l.texto(f.Cidade + QStringLiteral(", ") + rgCampo(dataExtenso, 30));
  // Leaves 8 mm blank between the place and date and the company name repeated below.
  l.espaco(8);
  l.texto(f.Nome, false, Qt::AlignHCenter, 9, true);
  l.texto(f.Cgc, false, Qt::AlignHCenter, 9, true);
}

void rgRodape(TRgLeiaute& l, const QString& usuario)
{
  l.espaco();
  l.rotulo(QStringLiteral("Usuário:"), rgCampo(usuario, 10));
  // This is the time at which the receipt is laid out, not the time of the payment, so a second
  // copy shows its own hour.
  l.rotulo(QStringLiteral("Hora:"), QTime::currentTime().toString(QStringLiteral("hh:mm")));
  l.texto(QStringLiteral("NÃO É VÁLIDO COMO DOCUMENTO FISCAL"), true, Qt::AlignHCenter, 9, true);
}

// The receipt on screen: print and PDF.
class TPreviaReciboGrafico : public QDialog {
public:
  TPreviaReciboGrafico(const TReciboGraficoMontado& recibo, QWidget* pai) : QDialog(pai), m_recibo(recibo)
  {
    setObjectName(QStringLiteral("PreviewReciboGraficoLiq"));
    setWindowTitle(QStringLiteral("Recibo de Pagamento"));
    resize(520, 760);
    // In PDF format the preview does not depend on a printer being installed. Real printing goes
    // through imprime with a printer of its own.
    m_impressora.setOutputFormat(QPrinter::PdfFormat);
    auto* visor = new QPrintPreviewWidget(&m_impressora, this);
    visor->setObjectName(QStringLiteral("Visor"));
    connect(visor, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* p) { TDMRelReciboGrafLiq::FPinta(m_recibo, p); });
    auto* barra = new QHBoxLayout;
    auto botao = [&](const char* nome, const QString& texto, auto acao) {
      auto* b = new QPushButton(texto, this);
      b->setObjectName(QString::fromLatin1(nome));
      // Keeps Enter from pressing one of the buttons by itself.
      b->setAutoDefault(false);
      connect(b, &QPushButton::clicked, this, acao);
      barra->addWidget(b);
    };
    barra->addStretch();
    botao("BtImprimir", QStringLiteral("&Imprimir"), [this] { imprime(); });
    botao("BtPdf", QStringLiteral("Exportar &PDF"), [this] { exportaPdf(); });
    botao("BtFechar", QStringLiteral("&Fechar"), [this] { reject(); });
    auto* corpo = new QVBoxLayout(this);
    corpo->addLayout(barra);
    corpo->addWidget(visor, 1);
    visor->updatePreview();
  }

private:
  void imprime()
  {
    QString erro;
    // A failure is shown as a message and the preview stays open, so the user can try again or
    // export instead.
    if (!FImprimeNaImpressoraWindows([this](QPrinter* p) { return TDMRelReciboGrafLiq::FPinta(m_recibo, p); }, &erro))
      TMessageUtil::FAlerta(QStringLiteral("Não foi possível imprimir o recibo.\r") + erro);
  }
  void exportaPdf()
  {
    const QString caminho = TExecutorModal::FArquivoSalvar(this, QStringLiteral("Exportar PDF"),
                                                           QStringLiteral("Recibo.pdf"), QStringLiteral("PDF (*.pdf)"),
                                                           QDir::homePath());
    // An empty path means that the user gave up the file dialog.
    if (caminho.isEmpty()) return;
    if (!TDMRelReciboGrafLiq::FGravaPdf(m_recibo, caminho))
      TMessageUtil::FAlerta(QStringLiteral("Não foi possível gravar o arquivo ") + caminho + QLatin1Char('.'));
  }

  // A copy of its own, painted again for the preview, the printer and the PDF, so the dialog does
  // not depend on the object that built it.
  TReciboGraficoMontado m_recibo;
  QPrinter m_impressora{QPrinter::ScreenResolution};
};

} // namespace

TDMRelReciboGrafLiq::TDMRelReciboGrafLiq(TConexaoBanco* conexao) : m_conexao(conexao) {}

void TDMRelReciboGrafLiq::setObservador(std::function<void(const TReciboGraficoMontado&, const QString&)> o)
{
  // Replaces the earlier observer for all instances; an empty function restores normal printing.
  rgObservador() = std::move(o);
}

// Removes hyphens and dots only, so "12.345-678" becomes "12345678"; slashes, brackets and blanks
// stay.
QString TDMRelReciboGrafLiq::FRetiraPontuacao(const QString& texto)
{
  QString r = texto;
  r.remove(QLatin1Char('-'));
  r.remove(QLatin1Char('.'));
  return r;
}

// The dates arrive here as finished text and are only cut to ten characters, unlike those of the
// other receipts, which are formatted from date values.
void TDMRelReciboGrafLiq::PImprimeReciboIndividual(const TDadosReciboGraficoIndividual& d)
{
  const TRgFilial f = rgFilial(m_conexao, d.CodEmpresa);
  m_montado = {};
  m_montado.Modelo = QStringLiteral("frxRelLiqInd");
  // The section is appended before the layout is created, because the layout keeps a reference to
  // it.
  m_montado.Pagina.Secoes << TSecaoReciboLiqLote();
  TRgLeiaute l(m_montado.Pagina.Secoes.last(), m_montado.Textos);
  l.texto(QStringLiteral("RECIBO DE PAGAMENTO"), true, Qt::AlignHCenter);
  // A second copy differs from the first only in this title line.
  l.texto(SegundaVia ? QStringLiteral("Liquidação Individual - Emissão de 2ª Via") : QStringLiteral("Liquidação Individual"),
          true, Qt::AlignHCenter, 9, true);
  l.espaco();
  rgEmpresa(l, f);
  l.texto(QStringLiteral("Declaramos ter recebido de"), true);
  l.texto(rgCampo(d.CodCliente, 8) + QStringLiteral(" - ") + rgCampo(FPrimeirasMaiusculas(d.NomeCliente.trimmed()), 39));
  l.rotulo(QStringLiteral("a importância de "), QStringLiteral("R$ ") + rgValor(d.VlrPago));
  // The amount in words is cut at 150 characters here and then wrapped over as many lines as it
  // needs.
  l.texto(QStringLiteral("(") + rgCampo(d.VlrExtenso.trimmed().toLower(), 150) + QStringLiteral(")"));
  l.texto(QStringLiteral("Referente a:"), true, Qt::AlignLeft, 11);
  l.abreMoldura();
  l.colunas({QStringLiteral("Documento"), QStringLiteral("Data"), QStringLiteral("Data"), QStringLiteral("Data")}, true);
  // The headings take two rows. The empty first cell leaves "Documento" alone in the upper row
  // while each "Data" is completed by the word below it.
  l.colunas({QString(), QStringLiteral("Pagamento"), QStringLiteral("Vencimento"), QStringLiteral("Emissão")}, true);
  l.colunas({rgCampo(d.CodDocto.trimmed(), 15), rgCampo(d.DtPagamento, 10), rgCampo(d.DtVencimento, 10),
             rgCampo(d.DtEmissao, 10)});
  l.fechaMoldura();
  l.abreMoldura();
  l.colunas({QStringLiteral("Valor"), QStringLiteral("Juros/"), QStringLiteral("Desconto"), QStringLiteral("Valor")}, true);
  l.colunas({QStringLiteral("Documento"), QStringLiteral("Multa"), QString(), QStringLiteral("Pago")}, true);
  l.colunas({rgValor(d.VlrDocto), rgValor(d.VlrJurosMulta), rgValor(d.VlrDesconto), rgValor(d.VlrPago)}, false, Qt::AlignRight);
  l.fechaMoldura();
  const QString forma = rgCampo(FPrimeirasMaiusculas(d.FormaPagto.trimmed()), 20);
  // A payment without a form leaves the line out instead of printing the bare label.
  if (!forma.isEmpty()) l.texto(QStringLiteral("Forma de Pagamento: ") + forma);
  if (d.Parcial) l.texto(QStringLiteral("Documento Parcialmente Liquidado "), true);
  rgFechamento(l, f, d.DataExtenso);
  rgRodape(l, d.Usuario);
  // Must come last: the page height is taken from the items laid out so far.
  PImprime();
  Q_UNUSED(l);
}

void TDMRelReciboGrafLiq::PImprimeReciboLote(const QString& codEmpresa, const QString& codCliente,
                                             const QString& nomeCliente,
                                             const QList<std::shared_ptr<TDadosRecibo>>& documentos, double totalPago,
                                             const QString& usuario, const QString& dataExtenso,
                                             const QString& dtPagamento, const QString& vlrExtenso)
{
  // Type 0 is the batch receipt, which has no cheque band and therefore passes no cheques.
  PMontaEImprime(0, codEmpresa,
                 SegundaVia ? QStringLiteral("Liquidação em Lote - Emissão de 2ª Via") : QStringLiteral("Liquidação em Lote"),
                 codCliente + QStringLiteral("-") + FPrimeirasMaiusculas(nomeCliente.trimmed()), rgValor(totalPago), vlrExtenso, dtPagamento, dataExtenso,
                 usuario, documentos, nullptr);
}

void TDMRelReciboGrafLiq::PImprimeReciboValor(const QString& codLiqValor, const QString& codEmpresa,
                                              const QString& codCliente, const QString& nomeCliente,
                                              const TColCheques* cheques,
                                              const QList<std::shared_ptr<TDadosRecibo>>& documentos, double totalPago,
                                              const QString& usuario, const QString& dataExtenso,
                                              const QString& dtPagamento, const QString& vlrExtenso)
{
  const QString numero = QStringLiteral("Recibo de pagamento número: ") + FZeroEsquerda(codLiqValor, 12);
  // The line break divides the title in two, and PMontaEImprime writes each part as a centred line
  // that shrinks on its own, so a long number does not reduce the heading above it.
  const QString titulo = (SegundaVia ? QStringLiteral("Liquidação por Valor - Emissão de 2ª Via")
                                     : QStringLiteral("Documento Liquidação por Valor")) +
                         QLatin1Char('\n') + numero;
  PMontaEImprime(1, codEmpresa, titulo, codCliente + QStringLiteral("-") + FPrimeirasMaiusculas(nomeCliente.trimmed()), rgValor(totalPago), vlrExtenso,
                 dtPagamento, dataExtenso, usuario, documentos, cheques);
}

void TDMRelReciboGrafLiq::PImprimeReciboIntegrada(const QString& codEmpresa, const QString& codCliente,
                                                  const QString& nomeCliente, const TColCheques* cheques,
                                                  const QList<std::shared_ptr<TDadosRecibo>>& documentos,
                                                  double totalPago, const QString& usuario,
                                                  const QString& dataExtenso, const QString& dtPagamento,
                                                  const QString& vlrExtenso)
{
  PMontaEImprime(2, codEmpresa,
                 SegundaVia ? QStringLiteral("Liquidação Integrada - Emissão de 2ª Via")
                            : QStringLiteral("Liquidação Integrada"),
                 codCliente + QStringLiteral("-") + FPrimeirasMaiusculas(nomeCliente.trimmed()), rgValor(totalPago), vlrExtenso, dtPagamento,
                 dataExtenso, usuario, documentos, cheques);
}

// The type is 0 for batch, 1 for by value and 2 for integrated. It indexes the model names and
// chooses the shape of the document and cheque frames, so a new type needs an entry in the table
// and its own branches. The total comes already formatted, while the document amounts are
// formatted here.
void TDMRelReciboGrafLiq::PMontaEImprime(int tipo, const QString& codEmpresa, const QString& titulo,
                                         const QString& cliente, const QString& totalPago, const QString& extenso,
                                         const QString& dtPagamento, const QString& dataExtenso,
                                         const QString& usuario,
                                         const QList<std::shared_ptr<TDadosRecibo>>& documentos,
                                         const TColCheques* cheques)
{
  static const char* const kModelos[] = {"frxRelLiqLote", "frxRelLiqValor", "frxRelLiqIntegrada"};
  const TRgFilial f = rgFilial(m_conexao, codEmpresa);
  m_montado = {};
  m_montado.Modelo = QString::fromLatin1(kModelos[tipo]);
  m_montado.Pagina.Secoes << TSecaoReciboLiqLote();
  TRgLeiaute l(m_montado.Pagina.Secoes.last(), m_montado.Textos);
  l.texto(QStringLiteral("RECIBO DE PAGAMENTO"), true, Qt::AlignHCenter);
  for (const QString& t : titulo.split(QLatin1Char('\n'))) l.texto(t, true, Qt::AlignHCenter, 9, true);
  l.espaco();
  rgEmpresa(l, f);
  l.texto(QStringLiteral("Declaramos ter recebido de"), true);
  l.texto(cliente);
  l.rotulo(QStringLiteral("a importância de"), QStringLiteral("R$ ") + totalPago);
  l.texto(QStringLiteral("(") + extenso.trimmed().toLower() + QStringLiteral(")."));
  l.texto(QStringLiteral("Referente a:"), true, Qt::AlignLeft, 11);
  // Each document gets its own frame, in the order of the list, and the pointers must not be null.
  // The page simply grows with the number of documents.
  for (const auto& doc : documentos) {
    l.abreMoldura();
    if (tipo == 0) {
      l.rotulo(QStringLiteral("Documento:"), rgCampo(doc->CodDocto, 20));
      l.texto(QStringLiteral("TP: ") + rgCampo(doc->TipoDocto, 20) + QStringLiteral("  Emissão: ") + rgData(doc->DtEmissao) +
              QStringLiteral("  Venc.: ") + rgData(doc->DtVencimento));
      l.rotulo(QStringLiteral("Valor:"), QStringLiteral("R$ ") + rgValor(doc->ValorPago));
    } else if (tipo == 1) {
      // Two small tables share one frame: identification and dates above, the four amounts below,
      // with the figures aligned to the right.
      l.colunas({QStringLiteral("Documento"), QStringLiteral("Emissão"), QStringLiteral("Vencimento")}, true);
      l.colunas({rgCampo(doc->TipoDocto + QLatin1Char(' ') + doc->CodDocto, 50), rgData(doc->DtEmissao),
                 rgData(doc->DtVencimento)});
      l.colunas({QStringLiteral("Vlr. Orig."), QStringLiteral("Vlr. Corr."), QStringLiteral("Vlr. Pago"),
                 QStringLiteral("Vlr. Aberto")},
                true);
      l.colunas({rgValor(doc->ValorDocto), rgValor(doc->ValorCorrigido), rgValor(doc->ValorPago), rgValor(doc->ValorAberto)},
                false, Qt::AlignRight);
    } else {
      l.colunas({QStringLiteral("Documento"), QStringLiteral("TP"), QStringLiteral("Emissão"),
                 QStringLiteral("Vencimento")},
                true);
      // The integrated receipt gives the document type its own column and shows interest and fine
      // in place of the corrected and open amounts.
      l.colunas({rgCampo(doc->CodDocto.trimmed(), 20), rgCampo(doc->TipoDocto, 20), rgData(doc->DtEmissao),
                 rgData(doc->DtVencimento)});
      l.colunas({QStringLiteral("Vlr. Docto"), QStringLiteral("Vlr. Juros"), QStringLiteral("Vlr. Pago")}, true);
      l.colunas({rgValor(doc->ValorDocto), rgValor(doc->JurosMulta), rgValor(doc->ValorPago)}, false, Qt::AlignRight);
    }
    l.fechaMoldura();
  }
  // The cheque band shows only when cheques were given.
  if (cheques && tipo > 0) {
    // One frame for each cheque, after all documents. An empty collection adds nothing.
    for (int i = 0; i < cheques->Count(); ++i) {
      const TCheque& c = *cheques->GetItem(i);
      l.abreMoldura();
      const QString banco = rgCampo(c.Banco.trimmed(), 37);
      const QString agencia = rgCampo(TFuncoesTexto::FTrocaCaracteresEspeciais(c.Agencia, false), 7);
      const QString conta = rgCampo(c.Conta, 20);
      const QString cheque = rgCampo(c.Numero.trimmed(), 10);
      const QString vlr = rgValor(c.Valor);
      if (tipo == 1) {
        l.rotulo(QStringLiteral("Banco:"), banco);
        l.texto(QStringLiteral("Agência: ") + agencia + QStringLiteral("  Conta: ") + conta);
        l.colunas({QStringLiteral("Num. Cheque"), QStringLiteral("Data Entr."), QStringLiteral("Valor")}, true);
        // The date is held as text. It is read as dd/MM/yyyy and written again, so a text that is
        // not such a date leaves the cell blank.
        l.colunas({cheque, rgData(QDate::fromString(c.GetBomPara().trimmed(), QStringLiteral("dd/MM/yyyy"))), vlr});
      } else {
        l.texto(QStringLiteral("Banco: ") + banco + QStringLiteral("  Agência: ") + agencia +
                QStringLiteral("  Conta: ") + conta);
        l.texto(QStringLiteral("Num. Cheque: ") + cheque + QStringLiteral("  Valor: ") + vlr);
        // Only the integrated receipt identifies the drawer of the cheque; the by-value one prints
        // the cheque's date instead.
        l.rotulo(QStringLiteral("CPF/CNPJ:"), c.GetCpfCnpj());
        l.rotulo(QStringLiteral("Sacador:"), rgCampo(c.Sacador, 22));
      }
      l.fechaMoldura();
    }
  }
  l.espaco();
  l.texto(QStringLiteral("Data de Pagamento: ") + dtPagamento);
  rgFechamento(l, f, dataExtenso);
  rgRodape(l, usuario);
  PImprime();
}

void TDMRelReciboGrafLiq::PImprime()
{
  // The paper is as long as the receipt: the lowest edge of any text or frame plus one margin.
  // Starting from the margin gives a valid height even when there are no items.
  double fundo = kMargem;
  for (const auto& s : m_montado.Pagina.Secoes)
    for (const auto& i : s.Itens) fundo = std::max(fundo, i.Area.bottom());
  m_montado.Altura = fundo + kMargem;
  TTelaImp* tela = TTelaImp::instancia();
  tela->setChave(m_montado.Modelo);
  // The choice comes back in a shared variable. Clearing it first keeps an earlier choice from
  // being taken again when the dialog is closed without one.
  OpcaoImpressao.clear();
  tela->ShowModal();
  const QString destino = OpcaoImpressao;
  // "I" prints and "V" previews; with anything else the receipt is dropped and nothing is reported
  // to the caller.
  if (destino != QLatin1String("I") && destino != QLatin1String("V")) return;
  if (rgObservador()) {
    // The observer takes the place of both printing and preview, and is called only after a
    // destination was chosen.
    rgObservador()(m_montado, destino);
    return;
  }
  if (destino == QLatin1String("I")) {
    QString erro;
    if (!FImprimeNaImpressoraWindows([this](QPrinter* p) { return FPinta(m_montado, p); }, &erro))
      throw EErro(erro);
    return;
  }
  TPreviaReciboGrafico previa(m_montado, nullptr);
  TExecutorModal::FExecuta(&previa);
}

bool TDMRelReciboGrafLiq::FPinta(const TReciboGraficoMontado& recibo, QPagedPaintDevice* dispositivo)
{
  // Puts the origin at the corner of the sheet. The margins are already part of the item positions
  // and would otherwise be added twice.
  if (auto* impressora = dynamic_cast<QPrinter*>(dispositivo)) impressora->setFullPage(true);
  // Very short receipts still get a page 20 mm high: a height of 12 becomes 20.
  const double altura = std::max(recibo.Altura, 20.0);
  // The page size has to be set before the painter begins, since it applies to the first page only
  // if it is known by then.
  dispositivo->setPageLayout(QPageLayout(QPageSize(QSizeF(kLargura, altura), QPageSize::Millimeter),
                                         QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
  QPainter pintor;
  if (!pintor.begin(dispositivo)) return false;
  // The items are in millimetres, so the painter receives dots per millimetre: 300 dpi gives about
  // 11.8.
  TReciboLiqLote::PPintaPagina(pintor, recibo.Pagina, dispositivo->logicalDpiX() / 25.4);
  // The result of closing the painter is returned too, so an error found only when the output is
  // finished also counts as failure.
  return pintor.end();
}

bool TDMRelReciboGrafLiq::FGravaPdf(const TReciboGraficoMontado& recibo, const QString& caminho)
{
  // The file is painted by the same FPinta as paper and preview, so a layout change reaches all
  // three.
  return TReciboLiqLote::FGravaPdfPintado(caminho, QStringLiteral("Recibo de Pagamento"),
                                          [&recibo](QPagedPaintDevice* d) { return FPinta(recibo, d); });
}

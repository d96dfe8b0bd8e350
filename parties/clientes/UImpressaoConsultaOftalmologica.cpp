/*
 * Gathers what a printed eye consultation needs, paints it as one A4 portrait page, and lets the
 * user preview that page, print it or save it as PDF. FDados does the database and global reads
 * first, so FPinta works from a filled structure and runs no query. The three outputs share
 * FPinta, which keeps their layout the same. Layout is in millimetres from the paper's corner:
 * TPaginaImpOft turns them into device units, and the block helpers take a y position and return
 * the next free one.
 */
#include "parties/clientes/UImpressaoConsultaOftalmologica.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UExecutorModal.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "reporting/textprint/UImpressoraWindows.h"
#include "reporting/textprint/UPreviewPaginas.h"
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kTituloImpOft = QStringLiteral("Consulta Oftalmológica");
// Ends in a carriage return because PImprime appends the printer's error text straight after it.
const QString kFalhaImpOft = QStringLiteral("Não foi possível imprimir a consulta.\r");

// Two decimals with a decimal comma: -1.5 gives "-1,50". A missing or non-numeric value converts
// to zero, so it prints "0,00" and not a blank.
QString numeroImpOft(const QVariant& v) { return QString::number(v.toDouble(), 'f', 2).replace(u'.', u','); }

// Writes on the page in millimetres.
class TPaginaImpOft {
public:
  // Keeps a reference to the painter, which must therefore outlive this object. The scale is
  // device units per millimetre, applied to both axes.
  TPaginaImpOft(QPainter& p, double pixelsPorMm) : m_p(p), m_mm(pixelsPorMm) {}
  QRectF r(double x, double y, double l, double a) const { return QRectF(x * m_mm, y * m_mm, l * m_mm, a * m_mm); }
  void texto(double x, double y, double l, const QString& t, int tamanho = 9, bool negrito = false,
             Qt::Alignment al = Qt::AlignLeft)
  {
    QFont f(QStringLiteral("Helvetica"));
    f.setPointSizeF(tamanho);
    f.setBold(negrito);
    m_p.setFont(f);
    // The box is 6 mm high, the same as the usual step between rows, and the text is centred in it
    // vertically. Line breaks in the text become spaces, and text wider than l is not cut but runs
    // on past the box.
    m_p.drawText(r(x, y, l, 6), al | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, t);
  }
  // "Rótulo: valor" on one line.
  void campo(double x, double y, double l, const QString& rotulo, const QString& valor)
  {
    // The label takes the first 30 mm and the value the rest. With l = 90, fields at x = 15 and x
    // = 105 fill the page from 15 to 195, the same span as linha.
    texto(x, y, 30, rotulo + QLatin1Char(':'), 9, true);
    texto(x + 30, y, l - 30, valor);
  }
  void linha(double y) { m_p.drawLine(QPointF(15 * m_mm, y * m_mm), QPointF(195 * m_mm, y * m_mm)); }
  void imagem(const QImage& i, double x, double y, double l, double a)
  {
    // Fits the image inside the box without distortion, anchored at the top left: a 400 x 100
    // image in a 45 x 22 mm box comes out 45 x 11.25 mm.
    const QSizeF tamanho = QSizeF(i.size()).scaled(QSizeF(l * m_mm, a * m_mm), Qt::KeepAspectRatio);
    m_p.drawImage(QRectF(QPointF(x * m_mm, y * m_mm), tamanho), i);
  }

private:
  QPainter& m_p;
  double m_mm;
};

// The degrees of both eyes at one distance, with the base of the prism.
double grausImpOft(TPaginaImpOft& pg, double y, const TConsultaOftalmologica& c, const QString& distancia,
                   const QString& basePrismaOD, const QString& basePrismaOE)
{
  // The first five titles pair by index with the suffixes in graus below, and the sixth heads the
  // prism base. Columns are 26 mm apart, so a change to one list needs the same change in the
  // other.
  const QStringList titulos = {QStringLiteral("Esférico"), QStringLiteral("Cilíndrico"), QStringLiteral("Eixo"),
                               QStringLiteral("DNP"), QStringLiteral("Alt. CO"), QStringLiteral("Base prisma")};
  for (int i = 0; i < titulos.size(); ++i) pg.texto(40 + i * 26, y, 26, titulos.at(i), 9, true, Qt::AlignRight);
  const QStringList graus = {QStringLiteral("ESF"), QStringLiteral("CIL"), QStringLiteral("EIXO"), QStringLiteral("DNP"),
                             QStringLiteral("ALTCO")};
  // The prism base columns are named outside the distance + eye + suffix pattern (LOD_BASEPRISMA
  // beside LONGEODESF), so the caller passes them in whole.
  const std::pair<QString, QString> olhos[] = {{QStringLiteral("OD"), basePrismaOD}, {QStringLiteral("OE"), basePrismaOE}};
  for (const auto& [olho, base] : olhos) {
    // Moves down before writing, which puts the rows under the titles: titles at 70 give O.D. at
    // 76, O.E. at 82 and a return value of 89.
    y += 6;
    pg.texto(15, y, 25, olho == u"OD" ? QStringLiteral("O.D.") : QStringLiteral("O.E."), 9, true);
    for (int i = 0; i < graus.size(); ++i)
      pg.texto(40 + i * 26, y, 26, numeroImpOft(c.valores.value(distancia + olho + graus.at(i))), 9, false,
               Qt::AlignRight);
    pg.texto(40 + 5 * 26, y, 26, numeroImpOft(c.valores.value(base)), 9, false, Qt::AlignRight);
  }
  return y + 7;
}

// A column absent from the map gives an empty text, so its label is printed with nothing beside
// it.
QString textoImpOft(const TConsultaOftalmologica& c, const QString& coluna)
{
  return c.valores.value(coluna).toString().trimmed();
}
QString textoImpOft(const TConsultaOftalmologica& c, const char* coluna) { return textoImpOft(c, QLatin1String(coluna)); }

// One distance: its degrees, lenses, colour and manufacturer.
double distanciaImpOft(TPaginaImpOft& pg, double y, const TConsultaOftalmologica& c, const QString& distancia,
                       const QString& basePrismaOD, const QString& basePrismaOE, const QString& fabricante)
{
  // The block advances y by 43 mm in total: 3 + 6 to the titles, 19 for the degrees, 6 for the
  // lenses and 9 after the colour row.
  y += 3;
  pg.texto(15, y, 60, distancia, 10, true);
  y = grausImpOft(pg, y + 6, c, distancia, basePrismaOD, basePrismaOE);
  pg.campo(15, y, 180, QStringLiteral("Lentes"), textoImpOft(c, distancia + QStringLiteral("LENTES")));
  y += 6;
  pg.campo(15, y, 90, QStringLiteral("Cor"), textoImpOft(c, distancia + QStringLiteral("LENTESCOR")));
  pg.campo(105, y, 90, QStringLiteral("Fabricante"), fabricante);
  return y + 9;
}

} // namespace

// Maps the stored index to its name: 0 gives NASAL and 3 gives SUPERIOR. Values that do not
// convert to a number or lie outside 0 to 3 give an empty text. The list order is tied to the
// stored values and must not change.
QString TImpressaoConsultaOftalmologica::FTipoPrisma(const QVariant& indice)
{
  static const QStringList tipos = {QStringLiteral("NASAL"), QStringLiteral("TEMPORAL"), QStringLiteral("INFERIOR"),
                                    QStringLiteral("SUPERIOR")};
  bool ok = false;
  const int i = indice.toInt(&ok);
  return ok && i >= 0 && i < tipos.size() ? tipos.at(i) : QString();
}

// Takes company, branch name and system date from the globals at the moment of the call, so later
// changes to them do not alter a page already prepared.
TDadosImpressaoOftalmologica TImpressaoConsultaOftalmologica::FDados(TConexaoBanco* conexao,
                                                                      const TConsultaOftalmologica& consulta)
{
  TDadosImpressaoOftalmologica d;
  d.consulta = consulta;
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("Select LogoFilial From Filiais Where Filiais.CodEmpresa = :PCodEmpresa"));
  q.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(EmpresaAtual);
  q.Open();
  // Without a branch row the image stays empty, and FPinta leaves the logo out.
  if (!q.IsEmpty()) d.imagem = q.Fields(0).AsBytes();
  d.dataSistema = DataMovAtual;
  d.empresa = NomeFilialAtual;
  const QString longe = textoImpOft(consulta, "LONGELENTESFABRIC");
  const QString perto = textoImpOft(consulta, "PERTOLENTESFABRIC");
  // The manufacturer's description is looked up just when a code is present; otherwise the field
  // stays blank.
  if (!longe.isEmpty()) d.fabricLonge = TConsultasOftalmologicas::FDescricaoFabricante(conexao, longe);
  if (!perto.isEmpty()) d.fabricPerto = TConsultasOftalmologicas::FDescricaoFabricante(conexao, perto);
  d.tipoPrisma = FTipoPrisma(consulta.valores.value(QStringLiteral("TIPOPRISMA")));
  return d;
}

bool TImpressaoConsultaOftalmologica::FPinta(const TDadosImpressaoOftalmologica& d, QPagedPaintDevice* dispositivo)
{
  // Full page puts the origin at the paper's edge instead of the printable area, which the
  // millimetre positions count on. This and the page layout are set before the painter begins,
  // since a page already started would not take them.
  if (auto* impressora = dynamic_cast<QPrinter*>(dispositivo)) impressora->setFullPage(true);
  dispositivo->setPageLayout(
    QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
  QPainter pintor;
  if (!pintor.begin(dispositivo)) return false;
  // 25.4 mm to the inch: at 300 dpi one millimetre is about 11.81 units.
  TPaginaImpOft pg(pintor, dispositivo->logicalDpiX() / 25.4);
  const TConsultaOftalmologica& c = d.consulta;

  const QImage logo = QImage::fromData(d.imagem);
  // Empty or undecodable bytes give a null image. The heading keeps its place at x = 65 either
  // way.
  if (!logo.isNull()) pg.imagem(logo, 15, 12, 45, 22);
  pg.texto(65, 14, 130, d.empresa, 12, true);
  pg.texto(65, 21, 130, kTituloImpOft, 11, true);
  pg.texto(65, 28, 130, QStringLiteral("Data: ") + d.dataSistema);
  pg.linha(37);

  // Running position of the page body: 40 + 6 + 6 + 9 puts the next rule at 61, and the distance
  // block then ends at 104.
  double y = 40;
  pg.campo(15, y, 90, QStringLiteral("Data consulta"), c.dataCons.toString(QStringLiteral("dd/MM/yyyy")));
  pg.campo(105, y, 90, QStringLiteral("Paciente"), c.paciente);
  y += 6;
  pg.campo(15, y, 90, QStringLiteral("Médico"), textoImpOft(c, "MEDICO"));
  pg.campo(105, y, 90, QStringLiteral("Valor"), numeroImpOft(c.valores.value(QStringLiteral("VALOR"))));
  y += 6;
  pg.campo(15, y, 180, QStringLiteral("Armação"), textoImpOft(c, "ARMACAO"));
  y += 9;
  pg.linha(y);

  y = distanciaImpOft(pg, y, c, QStringLiteral("LONGE"), QStringLiteral("LOD_BASEPRISMA"),
                       QStringLiteral("LOE_BASEPRISMA"), d.fabricLonge);
  pg.linha(y);
  // Taking 3 off the block's closing gap of 9 leaves the ordinary 6 mm row step, so the fields
  // below read as part of the same block: 104 + 43 - 3 = 144.
  y = distanciaImpOft(pg, y, c, QStringLiteral("PERTO"), QStringLiteral("POD_BASEPRISMA"),
                      QStringLiteral("POE_BASEPRISMA"), d.fabricPerto) - 3;
  pg.campo(15, y, 90, QStringLiteral("De"), textoImpOft(c, "PERTODE"));
  pg.campo(105, y, 90, QStringLiteral("Para"), textoImpOft(c, "PERTOPARA"));
  y += 6;
  pg.campo(15, y, 90, QStringLiteral("Entra"), textoImpOft(c, "PERTOENTRA"));
  pg.campo(105, y, 90, QStringLiteral("Sai"), textoImpOft(c, "PERTOSAI"));
  y += 9;
  pg.linha(y);

  y += 3;
  pg.campo(15, y, 90, QStringLiteral("Prisma"), numeroImpOft(c.valores.value(QStringLiteral("PRISMA"))));
  pg.campo(105, y, 90, QStringLiteral("Tipo prisma"), d.tipoPrisma);
  y += 6;
  pg.campo(15, y, 180, QStringLiteral("Observação"), textoImpOft(c, "OBSERVACAO"));
  return pintor.end();
}

bool TImpressaoConsultaOftalmologica::FGravaPdf(const TDadosImpressaoOftalmologica& dados, const QString& caminho)
{
  return FGravaPdfPaginas(caminho, kTituloImpOft, [&dados](QPagedPaintDevice* d) { return FPinta(dados, d); });
}

void TImpressaoConsultaOftalmologica::PImprime(const TDadosImpressaoOftalmologica& dados, QWidget* pai)
{
  // Starts at 10 to stay clear of QDialog's own Rejected (0) and Accepted (1), so cancelling falls
  // to the default case and does nothing.
  enum { kVisualizar = 10, kImprimir, kPdf };
  QDialog escolha(pai);
  escolha.setObjectName(QStringLiteral("ImpressaoConsultaOft"));
  escolha.setWindowTitle(kTituloImpOft);
  auto* corpo = new QVBoxLayout(&escolha);
  corpo->addWidget(new QLabel(QStringLiteral("Você deseja?"), &escolha));
  auto* botoes = new QHBoxLayout;
  corpo->addLayout(botoes);
  const std::tuple<const char*, QString, int> opcoes[] = {{"BtVisualizar", QStringLiteral("&Visualizar"), kVisualizar},
                                                          {"BtImprimir", QStringLiteral("&Imprimir"), kImprimir},
                                                          {"BtPdf", QStringLiteral("Gerar &PDF"), kPdf},
                                                          {"BtCancelar", QStringLiteral("&Cancelar"), QDialog::Rejected}};
  for (const auto& [nome, texto, resultado] : opcoes) {
    auto* b = new QPushButton(texto, &escolha);
    b->setObjectName(QString::fromLatin1(nome));
    // Keeps Enter from triggering a button that merely happens to be first or focused by default
    // handling.
    b->setAutoDefault(false);
    // The result is copied into the lambda because the loop's bindings are gone by the time the
    // button is clicked.
    QObject::connect(b, &QPushButton::clicked, &escolha, [&escolha, r = resultado] { escolha.done(r); });
    botoes->addWidget(b);
  }
  // Holds its own copy of the data, so the page can be painted again without depending on the
  // caller's object.
  const auto pintar = [dados](QPrinter* p) { return FPinta(dados, p); };
  switch (TExecutorModal::FExecuta(&escolha)) {
  case kVisualizar:
    PMostraPreviewPaginas({QStringLiteral("PreviewConsultaOft"), kTituloImpOft, kFalhaImpOft, pintar}, pai);
    break;
  case kImprimir: {
    QString erro;
    if (!FImprimeNaImpressoraWindows(pintar, &erro)) TMessageUtil::FAlerta(kFalhaImpOft + erro);
    break;
  }
  case kPdf: {
    QString caminho = TExecutorModal::FArquivoSalvar(pai, QStringLiteral("Gerar PDF"), QStringLiteral("Consulta.pdf"),
                                                     QStringLiteral("PDF (*.pdf)"), QDir::homePath());
    if (caminho.isEmpty()) break;
    // Adds the extension just when the name has none: "Consulta" becomes "Consulta.pdf", while
    // "Consulta.v2" is kept as typed.
    if (QFileInfo(caminho).suffix().isEmpty()) caminho += QStringLiteral(".pdf");
    if (!FGravaPdf(dados, caminho))
      TMessageUtil::FAlerta(QStringLiteral("Não foi possível gravar o arquivo ") + caminho + QLatin1Char('.'));
    break;
  }
  default: break;
  }
}

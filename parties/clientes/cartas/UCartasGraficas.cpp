/*
 * Composes and delivers one picture-like page per customer from the marked rows of the letters'
 * grid. FLeFundo reads what all the pages of a run share, FCartas groups the rows by customer, and
 * both results go to PPinta, either on a printer's painter or through FImagem for the JPEG that
 * FEnvia attaches. FTextos puts the texts in a fixed order and PPinta picks them by index, so the
 * two must change together. Nothing is kept between calls: everything travels in the arguments.
 */
#include "parties/clientes/cartas/UCartasGraficas.h"
#include "core/bd/UConsulta.h"
#include "core/email/UEnviarEmail.h"
#include "core/email/UEnviaPorEmail.h"
#include "parties/clientes/cartas/UCartasClientes.h"
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextOption>

bool TCartasGraficas::FLeFundo(TConexaoBanco* conexao, const QString& codCarta, const QString& codEmpresa,
                               const QString& empresa, const QDate& hoje, TFundoCartaGrafica& fundo)
{
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("Select * from CadCarta Where CadCarta.CodCarta = :PCarta"));
  // The key is padded with zeros to two characters, so "5" looks up "05"; a longer code goes
  // through unchanged.
  q.ParamByName(QStringLiteral("PCarta")).setAsString(codCarta.trimmed().rightJustified(2, u'0'));
  q.Open();
  if (q.IsEmpty()) return false;
  fundo.Corpo = q.FieldByName(QStringLiteral("CORPO")).AsString();
  fundo.Rodape = q.FieldByName(QStringLiteral("RODAPE_GRAFICO")).AsString();
  fundo.Logo = q.FieldByName(QStringLiteral("LOGOMARCA")).AsBytes();
  fundo.Imagem = q.FieldByName(QStringLiteral("IMAGEMFUNDO")).AsBytes();
  fundo.Empresa = u'"' + empresa + u'"';
  fundo.Data = hoje;
  TConsulta f(conexao);
  f.setSQL(QStringLiteral("Select Filiais.Endereco, Filiais.Bairro, Filiais.Cep, Filiais.Telefone, Filiais.Email, "
                          "Cidades.Cidade From Filiais Left Join Cidades On (Cidades.CodCidade = Filiais.CodCidade) "
                          "Where Filiais.CodEmpresa = :PCodEmpresa"));
  f.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(codEmpresa);
  f.Open();
  // A branch that is not found leaves the address fields empty and the result is still true; only
  // a missing model gives false.
  if (!f.IsEmpty()) {
    fundo.Endereco = f.Fields(0).AsString().trimmed();
    fundo.Bairro = f.Fields(1).AsString().trimmed();
    fundo.Cep = f.Fields(2).AsString().trimmed();
    fundo.Telefone = f.Fields(3).AsString().trimmed();
    fundo.Email = f.Fields(4).AsString().trimmed();
    fundo.Cidade = f.Fields(5).AsString().trimmed();
  }
  return true;
}

QList<TCartaGrafica> TCartasGraficas::FCartas(TConexaoBanco* conexao, const QList<TLinhaCarta>& linhas,
                                              const QStringList& nomes)
{
  QList<TCartaGrafica> r;
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("Select Email From Cliente Where CodCliente = :PCodCliente"));
  for (int i = 0; i < linhas.size(); ++i) {
    const TLinhaCarta& l = linhas.at(i);
    if (!l.Marcado || l.CodCliente.isEmpty()) continue;
    // Looks through the letters already made, so a customer whose rows are scattered in the grid
    // adds to its first letter and the order of first marks is kept.
    auto it = std::find_if(r.begin(), r.end(), [&](const TCartaGrafica& c) { return c.CodCliente == l.CodCliente; });
    if (it == r.end()) {
      TCartaGrafica c;
      c.CodCliente = l.CodCliente;
      // Names are taken by row position, so nomes must run parallel to linhas with the unmarked
      // rows included; a list that is too short gives an empty name.
      c.Nome = nomes.value(i);
      // One query object serves the whole loop and runs once per customer, not once per document.
      q.Close();
      q.ParamByName(QStringLiteral("PCodCliente")).setAsString(l.CodCliente);
      q.Open();
      c.Email = q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
      r << c;
      // Appending may move the list's storage and leave the old iterator invalid, so it is taken
      // again on the new last letter.
      it = r.end() - 1;
    }
    it->Documentos << TDocumentoCartaGrafica{l.CodDocto, l.Vencimento, FFormataValorCarta(l.Valor)};
  }
  return r;
}

QString TCartasGraficas::FDataCabecalho(const QDate& data)
{
  // The locale is fixed so that the month's name does not follow the machine's settings.
  const QLocale br(QLocale::Portuguese, QLocale::Brazil);
  return QStringLiteral("%1 de %2 de %3")
    .arg(data.day())
    .arg(br.standaloneMonthName(data.month(), QLocale::LongFormat).toLower())
    .arg(data.year());
}

QStringList TCartasGraficas::FTextos(const TFundoCartaGrafica& fundo, const TCartaGrafica& carta)
{
  QStringList t;
  t << fundo.Cidade + QStringLiteral(", ") + FDataCabecalho(fundo.Data) + u'.';
  t << QStringLiteral("Sr(a) ") + carta.CodCliente + QStringLiteral(" - ") + carta.Nome;
  t << fundo.Corpo;
  t << QStringLiteral("Cód. Documento") << QStringLiteral("Data Vencimento") << QStringLiteral("Valor");
  for (const TDocumentoCartaGrafica& d : carta.Documentos) t << d.CodDocto << d.Vencimento << d.Valor;
  t << fundo.Rodape;
  t << fundo.Empresa;
  t << fundo.Endereco + QStringLiteral(" - ") + fundo.Bairro + QStringLiteral(" | ") + fundo.Cep;
  t << QStringLiteral("Telefone: ") + fundo.Telefone + QStringLiteral("     E-mail: ") + fundo.Email;
  return t;
}

void TCartasGraficas::PPinta(QPainter& p, const QRectF& pagina, const TFundoCartaGrafica& fundo,
                             const TCartaGrafica& carta)
{
  // Sizes are in millimetres of a page 210 wide, so the same code fits any resolution: 827 pixels
  // give about 3.94 per millimetre and a font of 15 pixels.
  const double mm = pagina.width() / 210.0;
  const QRectF area = pagina.adjusted(10 * mm, 10 * mm, -10 * mm, -10 * mm);
  p.save();
  p.fillRect(pagina, Qt::white);
  QImage imagem;
  // The background goes first because later drawing covers it; bytes that do not load as an image
  // are passed over and the page stays white.
  if (!fundo.Imagem.isEmpty() && imagem.loadFromData(fundo.Imagem)) {
    const QImage fundoPagina = imagem.scaled(pagina.size().toSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    p.drawImage(QPointF(pagina.center().x() - fundoPagina.width() / 2.0, pagina.center().y() - fundoPagina.height() / 2.0),
                fundoPagina);
  }
  const QStringList t = FTextos(fundo, carta);
  QFont fonte(QStringLiteral("Arial"));
  fonte.setPixelSize(qMax(1, int(4 * mm)));
  p.setFont(fonte);
  const double linha = 6 * mm;
  double y = area.top();
  p.drawText(QRectF(area.left(), y, area.width(), linha), Qt::AlignRight, t.at(0));
  y += linha;
  QImage logo;
  if (!fundo.Logo.isEmpty() && logo.loadFromData(fundo.Logo)) {
    const QImage l = logo.scaled(QSize(int(60 * mm), int(25 * mm)), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    p.drawImage(QPointF(area.left(), y), l);
    y += l.height() + 2 * mm;
  }
  y += linha;
  p.drawText(QPointF(area.left(), y), t.at(1));
  y += linha;
  // The body and the footer justified, growing with their texts.
  const auto justificado = [&](const QString& texto) {
    // y is captured by reference: each call moves it down by the height the text took once
    // wrapped, plus half a line, so what follows starts below it.
    QTextDocument d;
    d.setDefaultFont(fonte);
    d.setPlainText(texto);
    QTextOption o = d.defaultTextOption();
    o.setAlignment(Qt::AlignJustify);
    d.setDefaultTextOption(o);
    d.setTextWidth(area.width());
    p.save();
    // The text document draws from its own origin, so the painter is moved to the current position
    // and put back afterwards.
    p.translate(area.left(), y);
    d.drawContents(&p);
    p.restore();
    y += d.size().height() + linha / 2;
  };
  justificado(fundo.Corpo);
  const double colunas[] = {area.left(), area.left() + 60 * mm, area.left() + 120 * mm};
  for (int c = 0; c < 3; ++c) p.drawText(QPointF(colunas[c], y), t.at(3 + c));
  y += linha;
  for (const TDocumentoCartaGrafica& d : carta.Documentos) {
    p.drawText(QPointF(colunas[0], y), d.CodDocto);
    p.drawText(QPointF(colunas[1], y), d.Vencimento);
    // Right alignment needs a rectangle; it ends at y, the height at which the other two columns
    // of the row are written.
    p.drawText(QRectF(colunas[2], y - linha, 30 * mm, linha), Qt::AlignRight | Qt::AlignBottom, d.Valor);
    y += linha;
  }
  y += linha / 2;
  justificado(fundo.Rodape);
  // The last three texts are tied to the bottom margin and do not depend on how far y has come.
  double rodape = area.bottom() - 3 * linha;
  for (int i = t.size() - 3; i < t.size(); ++i, rodape += linha)
    p.drawText(QRectF(area.left(), rodape, area.width(), linha), Qt::AlignHCenter, t.at(i));
  p.restore();
}

QImage TCartasGraficas::FImagem(const TFundoCartaGrafica& fundo, const TCartaGrafica& carta)
{
  // An A4 page at 100 dots per inch.
  QImage imagem(827, 1169, QImage::Format_RGB32);
  imagem.fill(Qt::white);
  QPainter p(&imagem);
  PPinta(p, QRectF(0, 0, imagem.width(), imagem.height()), fundo, carta);
  // The painter must be finished with the image before it is handed out.
  p.end();
  return imagem;
}

bool TCartasGraficas::FEnvioConfigurado()
{
  // As the settings window holds them.
  TfEnviarEmail* f = TfEnviarEmail::instancia();
  const auto* smtp = f->findChild<QRadioButton*>(QStringLiteral("RbComponenteNativo"));
  // Only the SMTP option needs the four fields below; when its button is not found, they are
  // checked as well.
  if (smtp && !smtp->isChecked()) return true;
  for (const char* nome : {"EdUsuario", "EdSenha", "EdServidorSMTP", "EdEmailRemetente"}) {
    const auto* e = f->findChild<QLineEdit*>(QString::fromLatin1(nome));
    // A field that is not found counts as blank.
    if (!e || e->text().trimmed().isEmpty()) return false;
  }
  return true;
}

bool TCartasGraficas::FEnvia(const TFundoCartaGrafica& fundo, const QList<TCartaGrafica>& cartas)
{
  // The images never go to a shared folder.
  QTemporaryDir pasta;
  if (!pasta.isValid()) return false;
  bool todos = true;
  for (const TCartaGrafica& c : cartas) {
    const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("Carta_%1.jpg").arg(c.CodCliente));
    if (!FImagem(fundo, c).save(arquivo, "JPG")) {
      todos = false;
      // A failure does not stop the run: the other customers are still served, and false says that
      // at least one was not.
      continue;
    }
    if (c.Email.isEmpty() || !FEnviaPorEmail(c.Email, QStringLiteral("Carta "), QString(), false, arquivo)) todos = false;
    QFile::remove(arquivo);
  }
  return todos;
}

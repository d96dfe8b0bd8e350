/*
 * Loads a batch liquidation, lays its receipt out as pages and paints them on the screen, a
 * printer or a PDF. The stages are joined by plain data: FCarregaLiquidacao fills a
 * TDadosReciboLiqLote, FPaginas turns it into sections measured in millimetres, and FPinta scales
 * the finished pages to the device. Wrapping and page breaks are settled before a device is known,
 * so the outputs share one layout. For that to hold, measuring and painting must go on using the
 * same rqFonte. PImprime loads and then previews, PMostra previews data already loaded, and the
 * FGravaPdf functions write the file without a window.
 */
#include "payables/liquidation/UReciboLiqLote.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UCursorEspera.h"
#include "core/controles/UExecutorModal.h"
#include "core/funcoes/UFuncoesTexto.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/USessao.h"
#include "core/util/UVlrExtenso.h"
#include "finance/cheques/UPredata.h"
#include "finance/cheques/UPredataDao.h"
#include "finance/moviban/UMoviban.h"
#include "finance/moviban/UMovibanDao.h"
#include "finance/movimen/UMovimenDao.h"
#include "finance/movipag/UMovipag.h"
#include "finance/movipag/UMovipagDao.h"
#include "reporting/textprint/UImpressoraWindows.h"
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMap>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

namespace {

// ------------------------------------------------------------ geometry (mm)

constexpr double kRqEsquerda = TReciboLiqLote::kMargem;
// Usable width between the two margins; the x positions of the sections count from the left
// margin, not from the paper's edge.
constexpr double kRqLargura = TReciboLiqLote::kLarguraPagina - 2 * TReciboLiqLote::kMargem;
constexpr double kRqTopo = TReciboLiqLote::kMargem;
constexpr double kRqFundo = TReciboLiqLote::kAlturaPagina - TReciboLiqLote::kMargem;
constexpr double kRqLinha = 4.2;      // height of a line of text
constexpr double kRqFonte = 8.5;      // points
constexpr double kRqFonteTitulo = 10;
// The share of a column a wrapped text may fill: painters of other
// resolutions measure a little differently.
constexpr double kRqFolga = 0.94;

QString rqFamilia() { return QStringLiteral("DejaVu Sans"); }

// Both rqLarguraMm and PPintaPagina take their font from here. If one of them used another family
// or weight, lines that were measured to fit would no longer do so on paper.
QFont rqFonte(double pontos, bool negrito)
{
  QFont f(rqFamilia());
  f.setStyleHint(QFont::SansSerif);
  f.setPointSizeF(pontos);
  f.setBold(negrito);
  return f;
}

// Width of a text in millimetres, measured at 1200 dots per inch.
double rqLarguraMm(const QString& texto, double pontos, bool negrito)
{
  // Only the resolution of this one-pixel image matters: 1200 / 0.0254 gives 47244 dots per metre.
  // It is static so that the many measurements of a wrapped text do not create it again each time.
  static QImage medida = [] {
    QImage i(1, 1, QImage::Format_RGB32);
    const int pontosPorMetro = qRound(1200 / 0.0254);
    i.setDotsPerMeterX(pontosPorMetro);
    i.setDotsPerMeterY(pontosPorMetro);
    return i;
  }();
  const QFontMetricsF m(rqFonte(pontos, negrito), &medida);
  // Converts dots to millimetres: an advance of 600 dots is 600 * 25.4 / 1200 = 12.7 mm.
  return m.horizontalAdvance(texto) * 25.4 / 1200.0;
}

// The text broken into lines that fit the width: at blanks, or inside a word
// longer than a line.
QStringList rqQuebra(const QString& texto, double larguraMm, double pontos = kRqFonte, bool negrito = false)
{
  // For the 76 mm bank column the limit is 76 * 0.94 = 71.44 mm.
  const double limite = larguraMm * kRqFolga;
  QStringList linhas;
  QString atual;
  auto cabe = [&](const QString& t) { return rqLarguraMm(t, pontos, negrito) <= limite; };
  const QStringList palavras = texto.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
  // Taken by value because a word too long for a line is cut down inside the loop.
  for (QString palavra : palavras) {
    const QString tentativa = atual.isEmpty() ? palavra : atual + QLatin1Char(' ') + palavra;
    if (cabe(tentativa)) {
      atual = tentativa;
      continue;
    }
    if (!atual.isEmpty()) linhas << atual;
    atual.clear();
    while (!cabe(palavra) && palavra.size() > 1) {
      // The whole word is known not to fit, so the search starts one character shorter and goes
      // down to the longest piece that does. It stops at one character even if that is too wide,
      // so the word shrinks on each turn and the loop ends.
      int n = palavra.size() - 1;
      while (n > 1 && !cabe(palavra.left(n))) --n;
      linhas << palavra.left(n);
      palavra = palavra.mid(n);
    }
    atual = palavra;
  }
  // An empty text still gives one empty line, so callers that turn the line count into height
  // reserve a full line for it.
  if (!atual.isEmpty() || linhas.isEmpty()) linhas << atual;
  return linhas;
}

// A section being laid out, in millimetres from its own top.
class TRqSecao {
public:
  explicit TRqSecao(const QString& nome) { m_secao.Nome = nome; }

  // x counts from the left margin and y from the section's top; TRqPaginador::coloca later moves y
  // to its place on the page. The section grows to hold the line, so a text at y = 10 makes it at
  // least 14.2 mm high.
  void texto(double x, double y, double largura, const QString& t, int alinhamento = Qt::AlignLeft,
             bool negrito = false, double pontos = kRqFonte)
  {
    TItemReciboLiqLote i;
    i.Area = QRectF(kRqEsquerda + x, y, largura, kRqLinha);
    i.Texto = t;
    i.Alinhamento = alinhamento | Qt::AlignVCenter;
    i.Negrito = negrito;
    i.TamanhoFonte = pontos;
    m_secao.Itens << i;
    fundo(y + kRqLinha);
  }
  // The text wrapped in its column, one item per line; returns the lines.
  int paragrafo(double x, double y, double largura, const QString& t, bool negrito = false, double pontos = kRqFonte)
  {
    const QStringList linhas = rqQuebra(t, largura, pontos, negrito);
    // Empty lines create no item, but they are still counted in the height and in the result.
    for (int k = 0; k < linhas.size(); ++k)
      if (!linhas.at(k).isEmpty()) texto(x, y + k * kRqLinha, largura, linhas.at(k), Qt::AlignLeft, negrito, pontos);
    fundo(y + linhas.size() * kRqLinha);
    return int(linhas.size());
  }
  void linha(double x, double y, double largura, bool pontilhado = false)
  {
    TItemReciboLiqLote i;
    // The height of zero is intended: PPintaPagina draws from the top left to the top right corner
    // of the area.
    i.Area = QRectF(kRqEsquerda + x, y, largura, 0);
    i.Linha = true;
    i.Pontilhado = pontilhado;
    m_secao.Itens << i;
    fundo(y);
  }
  void caixa(double x, double y, double largura, double altura)
  {
    TItemReciboLiqLote i;
    i.Area = QRectF(kRqEsquerda + x, y, largura, altura);
    i.Caixa = true;
    m_secao.Itens << i;
    fundo(y + altura);
  }
  // Only ever raises the height, so items may be added in any order and a shorter column does not
  // cut off a taller one.
  void fundo(double y) { m_secao.Altura = std::max(m_secao.Altura, y); }
  void espaco(double mm) { m_secao.Altura += mm; }
  double altura() const { return m_secao.Altura; }
  const TSecaoReciboLiqLote& secao() const { return m_secao; }

private:
  TSecaoReciboLiqLote m_secao;
};

// Trimmed because the mask may pad the text, and the blanks would shift amounts joined to a label
// such as "R$ ".
QString rqValor(double valor) { return FFormataValor(QStringLiteral("###,###,##0.00"), valor).trimmed(); }

// A date that is not valid prints as nothing, which is how rqDataDe marks a missing one.
QString rqData(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// Columns of the cheque copies and of the documents (x, width).
struct TRqColuna {
  double x, largura;
};
// Positions in millimetres from the left margin. Both tables end at 166 + 24 = 190, so a change of
// kMargem has to leave at least that width.
constexpr TRqColuna kRqChBanco{0, 76}, kRqChAgencia{78, 20}, kRqChConta{100, 34}, kRqChNumero{136, 30},
  kRqChValor{166, 24};
constexpr TRqColuna kRqDcDocumento{0, 28}, kRqDcFornecedor{30, 64}, kRqDcHistorico{96, 68}, kRqDcValor{166, 24};

// Draws one cheque copy from top to bottom, with y as the running position. Whatever follows the
// amount in words hangs on the number of lines that text takes, so the height differs from cheque
// to cheque.
TSecaoReciboLiqLote rqSecaoCheque(const TDadosReciboLiqLote& d, const TChequeReciboLiqLote& c)
{
  TRqSecao s(QStringLiteral("Cheque"));
  const QString tituloNumero = d.Reimpressao ? QStringLiteral("Cheque") : QStringLiteral("Cheque/Documento");
  double y = 0;
  s.texto(kRqChBanco.x, y, kRqChBanco.largura, QStringLiteral("Banco"), Qt::AlignLeft, true);
  s.texto(kRqChAgencia.x, y, kRqChAgencia.largura, QStringLiteral("Agência"), Qt::AlignLeft, true);
  s.texto(kRqChConta.x, y, kRqChConta.largura, QStringLiteral("Conta"), Qt::AlignLeft, true);
  s.texto(kRqChNumero.x, y, kRqChNumero.largura, tituloNumero, Qt::AlignLeft, true);
  s.texto(kRqChValor.x, y, kRqChValor.largura, QStringLiteral("Valor"), Qt::AlignRight, true);
  y += kRqLinha;
  QString banco = c.Banco.trimmed() + QStringLiteral(" - ") + c.DescricaoBanco.trimmed();
  // Only the first wrapped line of the bank is printed, because the other columns share this
  // single row; a longer name is cut there.
  const QStringList bancoLinhas = rqQuebra(banco, kRqChBanco.largura);
  s.texto(kRqChBanco.x, y, kRqChBanco.largura, bancoLinhas.value(0));
  s.texto(kRqChAgencia.x, y, kRqChAgencia.largura, c.Agencia.trimmed());
  s.texto(kRqChConta.x, y, kRqChConta.largura, c.Conta.trimmed());
  s.texto(kRqChNumero.x, y, kRqChNumero.largura, c.Cheque.trimmed());
  s.texto(kRqChValor.x, y, kRqChValor.largura, rqValor(c.Valor), Qt::AlignRight);
  y += kRqLinha * 1.6;
  const QString paguei = QStringLiteral("Paguei por este cheque/documento a quantia de: ") + c.ValorExtenso.trimmed()
                       + QStringLiteral(". ############");
  // Moves on by the lines actually used: an amount in words that wraps to two lines takes 8.4 mm.
  y += s.paragrafo(0, y, kRqLargura, paguei) * kRqLinha;
  s.texto(0, y, kRqLargura, QStringLiteral("ou à sua ordem."));
  y += kRqLinha * 1.6;
  s.texto(70, y, kRqLargura - 70, d.Local.trimmed() + QStringLiteral(", ") + c.DataExtenso, Qt::AlignRight);
  y += kRqLinha * 2.5;
  s.texto(100, y, 90, c.NomeEmpresa.trimmed(), Qt::AlignHCenter);
  y += kRqLinha + 0.8;
  s.linha(100, y, 90);
  y += 1.5;
  s.texto(0, y, 95, QStringLiteral("Data de Entrada: ") + rqData(c.DataEntrada));
  y += kRqLinha;
  s.texto(0, y, kRqLargura,
          QStringLiteral("Cópia do cheque/documento de número: ") + c.Cheque.trimmed() + QStringLiteral("    Data: ")
            + d.DataHora);
  y += kRqLinha + 2;
  s.linha(0, y, kRqLargura, true);
  // Leaves 3 mm under the dotted cut line. With the amount in words on one line the whole section
  // is 52.24 mm high.
  s.fundo(y + 3);
  return s.secao();
}

// The column titles are part of this section, and FPaginas places it once, so they are not
// repeated on later pages. Their x positions are those of rqSecaoDocumento, which prints the rows
// under them.
TSecaoReciboLiqLote rqSecaoCabecalho(const TDadosReciboLiqLote& d)
{
  TRqSecao s(QStringLiteral("InformacoesGerais"));
  double y = 0;
  s.texto(0, y, kRqLargura, QStringLiteral("Número da liquidação: ") + d.NumeroLiquidacao, Qt::AlignLeft, true,
          kRqFonteTitulo);
  y += kRqLinha * 1.4;
  s.texto(0, y, kRqLargura, QStringLiteral("Valor gerado no caixa: ") + d.ValorCaixa);
  y += kRqLinha;
  // The credit line is kept even when empty, so the header has one shape.
  s.texto(0, y, kRqLargura, d.ValorCredito);
  y += kRqLinha;
  s.texto(0, y, kRqLargura, QStringLiteral("Filial: ") + d.Filial + QStringLiteral("  ") + d.DataLiquidou);
  y += kRqLinha + 1;
  s.linha(0, y, kRqLargura);
  y += 0.5;
  s.texto(kRqDcDocumento.x, y, kRqDcDocumento.largura, QStringLiteral("Documento"), Qt::AlignLeft, true);
  s.texto(kRqDcFornecedor.x, y, kRqDcFornecedor.largura, QStringLiteral("Fornecedor"), Qt::AlignLeft, true);
  s.texto(kRqDcHistorico.x, y, kRqDcHistorico.largura, QStringLiteral("Histórico"), Qt::AlignLeft, true);
  s.texto(kRqDcValor.x, y, kRqDcValor.largura, QStringLiteral("Valor"), Qt::AlignRight, true);
  y += kRqLinha + 0.5;
  s.linha(0, y, kRqLargura);
  s.fundo(y + 0.5);
  return s.secao();
}

// Three columns wrap on their own and the tallest sets the row's height: with 1, 3 and 2 lines the
// row takes 3 * 4.2 + 0.8 = 13.4 mm. The amount stays on the first line.
TSecaoReciboLiqLote rqSecaoDocumento(const TDocumentoReciboLiqLote& doc)
{
  TRqSecao s(QStringLiteral("Documento"));
  int linhas = 1;
  linhas = std::max(linhas, s.paragrafo(kRqDcDocumento.x, 0, kRqDcDocumento.largura, doc.Documento.trimmed()));
  linhas = std::max(linhas, s.paragrafo(kRqDcFornecedor.x, 0, kRqDcFornecedor.largura, doc.Fornecedor));
  linhas = std::max(linhas, s.paragrafo(kRqDcHistorico.x, 0, kRqDcHistorico.largura, doc.Observacao.trimmed()));
  s.texto(kRqDcValor.x, 0, kRqDcValor.largura, rqValor(doc.Valor), Qt::AlignRight);
  s.fundo(linhas * kRqLinha + 0.8);
  return s.secao();
}

TSecaoReciboLiqLote rqSecaoAssinaturas()
{
  TRqSecao s(QStringLiteral("Assinaturas"));
  const double altura = 20, vao = 4;
  // Four boxes with three gaps between them fill the width: with 190 mm to share, each is (190 -
  // 12) / 4 = 44.5 mm wide.
  const double largura = (kRqLargura - 3 * vao) / 4;
  const QStringList titulos{QStringLiteral("FEITO POR"), QStringLiteral("CONFERIDO POR"),
                            QStringLiteral("ASSINADO POR"), QStringLiteral("CONTABILIDADE")};
  // The gap above the boxes is part of the section, which comes to 6 + 20 + 1 = 27 mm, so boxes
  // and gap move to a new page together.
  const double y = 6;
  for (int k = 0; k < titulos.size(); ++k) {
    const double x = k * (largura + vao);
    s.caixa(x, y, largura, altura);
    s.texto(x, y + altura - kRqLinha - 1, largura, titulos.at(k), Qt::AlignHCenter, true);
  }
  s.fundo(y + altura + 1);
  return s.secao();
}

// Lays sections on pages; a section goes to a new page when it does not fit
// what is left of the current one.
class TRqPaginador {
public:
  // m_y is the position of the next section on the last page, from the paper's top.
  double restante() const { return kRqFundo - m_y; }
  bool paginaVazia() const { return m_paginas.isEmpty() || m_paginas.last().Secoes.isEmpty(); }
  void novaPagina()
  {
    m_paginas << TPaginaReciboLiqLote();
    m_y = kRqTopo;
  }
  // `reserva`: height that must fit together with the section (the first
  // document under the header).
  void coloca(TSecaoReciboLiqLote secao, double reserva = 0)
  {
    if (m_paginas.isEmpty()) novaPagina();
    // With 30 mm left, a section of 25 mm and a reserva of 8 mm needs 33 and starts a new page.
    // The test for an empty page keeps a section taller than a page from leaving a blank one
    // before it; it is then placed as it is and runs past the bottom.
    if (secao.Altura + reserva > restante() && !paginaVazia()) novaPagina();
    secao.Topo = m_y;
    // Turns the offsets from the section's top into positions on the page. The section came by
    // value, so the caller's copy stays relative.
    for (auto& i : secao.Itens) i.Area.translate(0, m_y);
    m_y += secao.Altura;
    m_paginas.last().Secoes << secao;
  }
  QList<TPaginaReciboLiqLote> paginas()
  {
    // Gives at least one page, even if nothing was placed.
    if (m_paginas.isEmpty()) novaPagina();
    return m_paginas;
  }

private:
  QList<TPaginaReciboLiqLote> m_paginas;
  double m_y = kRqTopo;
};

// --------------------------------------------------------------- loading

QString rqExtenso(double valor)
{
  TVlrExtenso e;
  e.SetMoedaNoSingular(QStringLiteral("Real"));
  e.SetMoedaNoPlural(QStringLiteral("Reais"));
  e.SetTipoDoTexto(TTipoTexto::ttMaiuscula);
  e.SetValor(valor);
  return e.Extenso().trimmed();
}

// FDataZero stands for "no date" here, as an invalid date does; both become a null QDate, which
// later prints as blank or is skipped.
QDate rqDataDe(const QDateTime& d) { return (!d.isValid() || d == FDataZero()) ? QDate() : d.date(); }

// Names of a code, read once each.
class TRqNomes {
public:
  // The statement must take its code as PCODIGO and return the name in its first column.
  TRqNomes(TConexaoBanco* conexao, QString sql) : m_conexao(conexao), m_sql(std::move(sql)) {}
  QString nome(const QString& codigo)
  {
    auto it = m_nomes.constFind(codigo);
    if (it != m_nomes.constEnd()) return it.value();
    TConsulta q(m_conexao);
    q.setSQL(m_sql);
    q.ParamByName(QStringLiteral("PCODIGO")).setAsString(codigo);
    q.Open();
    const QString n = q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
    // Unknown codes are kept too, with an empty name, so a code repeated over many documents costs
    // one query whether it exists or not.
    m_nomes.insert(codigo, n);
    return n;
  }

private:
  TConexaoBanco* m_conexao;
  QString m_sql;
  QMap<QString, QString> m_nomes;
};

// The logged branch: the session's, else the one the login left.
QString rqFilial()
{
  TSessao* s = TSessao::get();
  // The session's branch is read only after existeFilialLogada confirms it; a blank code there
  // also falls back to EmpresaAtual.
  const QString f = s->existeFilialLogada() ? s->getFilialLogada()->GetCodempresa().trimmed() : QString();
  return f.isEmpty() ? EmpresaAtual.trimmed() : f;
}

// An EErro carries its text as a QString; for other exceptions what() is read as UTF-8.
QString rqMensagemDe(const std::exception& e)
{
  if (auto* erro = dynamic_cast<const EErro*>(&e)) return erro->mensagem();
  return QString::fromUtf8(e.what());
}

} // namespace

// Texts in the order they were laid out; lines and boxes have none and are passed over. A wrapped
// paragraph gives one entry per line.
QStringList TSecaoReciboLiqLote::textos() const
{
  QStringList r;
  for (const auto& i : Itens)
    if (!i.Texto.isEmpty()) r << i.Texto;
  return r;
}

QStringList TPaginaReciboLiqLote::textos() const
{
  QStringList r;
  for (const auto& s : Secoes) r << s.textos();
  return r;
}

// Values supplied in opcoes (cash, date, cheques) take the place of the stored ones. The fields
// are given defaults before the first query, so after a false result dados holds those plus
// whatever was read before the failure, which PImprime still shows. The queries and DAOs here only
// read.
bool TReciboLiqLote::FCarregaLiquidacao(TConexaoBanco* conexao, int numero, const TOpcoesReciboLiqLote& opcoes,
                                        TDadosReciboLiqLote& dados, QString* erro)
{
  const QString filial = rqFilial();
  const QString filtroFilial = opcoes.TodasFiliais ? QString() : filial;
  // Cheques of an account shared by every branch ("ZZ") belong to the
  // batch of any branch.
  auto daFilial = [&](const QString& codempresa) {
    // With branch 01 logged, rows of 01 and ZZ pass and a row of 02 does not; with TodasFiliais
    // the filter is empty and each row passes.
    const QString c = codempresa.trimmed();
    return filtroFilial.isEmpty() || c == filtroFilial || c == QLatin1String("ZZ");
  };
  dados.DataHora = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
  dados.NumeroLiquidacao = QString::number(numero);
  dados.Documentos.clear();
  dados.Cheques.clear();
  // Zero is only provisional when no cash value is given. A given value, even 0, is final, because
  // the query further down tests for presence and not for the amount.
  dados.Caixa = opcoes.ValorCaixa.value_or(0);
  dados.Credito = 0;
  dados.ValorCaixa = QStringLiteral("R$ ") + rqValor(dados.Caixa);
  dados.ValorCredito.clear();
  dados.Filial = filial + QLatin1Char('-');
  dados.DataLiquidou = opcoes.DataLiquidou;
  QString nomeFilial;
  try {
    // The logged branch: its name and its city.
    {
      TConsulta q(conexao);
      // The LEFT JOIN keeps the branch's name when its city is not registered; an inner join would
      // lose both.
      q.setSQL(QStringLiteral("SELECT F.NOMEEMPRESA, C.CIDADE FROM FILIAIS F "
                              "LEFT JOIN CIDADES C ON C.CODCIDADE = F.CODCIDADE WHERE F.CODEMPRESA = :PCODEMPRESA"));
      q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(filial);
      q.Open();
      if (!q.IsEmpty()) {
        nomeFilial = q.Fields(0).AsString().trimmed();
        dados.Local = q.Fields(1).AsString().trimmed();
      }
      dados.Filial = filial + QLatin1Char('-') + nomeFilial;
    }

    // The documents: the liquidation movements of the number.
    TRqNomes fornecedores(conexao, QStringLiteral("SELECT NOME FROM FORNECE WHERE CODFORNEC = :PCODIGO"));
    // The pointers gathered in lista point into movimentos, which therefore has to stay alive
    // until the documents have been copied.
    auto movimentos = TMovipagDao(conexao).ListarPorLiquidacao(numero, filtroFilial);
    QList<const TMovipag*> lista;
    for (int k = 0; k < movimentos->Count(); ++k) {
      const TMovipag* m = movimentos->GetItem(k);
      // Movements of other types stored under the same number are left out, so the receipt lists
      // payments only.
      const QString tipo = m->GetTipomov().trimmed();
      if (tipo == QLatin1String("4") || tipo == QLatin1String("5")) lista << m;
    }
    // Stable, so movements with equal NUMORD keep the order in which the DAO returned them.
    std::stable_sort(lista.begin(), lista.end(),
                     [](const TMovipag* a, const TMovipag* b) { return a->GetNumord() < b->GetNumord(); });
    for (const TMovipag* m : lista) {
      TDocumentoReciboLiqLote doc;
      const QString cod = m->GetCodfornec().trimmed();
      // The limit covers the code as well: "000012 - " takes 9 characters and leaves 41 for the
      // name.
      doc.Fornecedor = (cod + QStringLiteral(" - ") + fornecedores.nome(cod)).left(50);
      doc.Tipo = m->GetTipodocto().trimmed();
      doc.Documento = m->GetCoddocto().trimmed();
      doc.Vencimento = rqDataDe(m->GetDt_movimento());
      doc.Valor = m->GetValormov();
      doc.Juros = m->GetJurosmulta();
      doc.Desconto = m->GetValordesc();
      doc.Empresa = m->GetCodempresa().trimmed();
      doc.Observacao = m->GetObservacao();
      doc.NumLiquidacao = numero;
      dados.Documentos << doc;
    }

    // The payment date: the first date of the liquidation movements.
    if (opcoes.DataLiquidou.isEmpty()) {
      TConsulta q(conexao);
      q.setSQL(QStringLiteral("SELECT MOVIPAG.DT_MOVIMENTO FROM MOVIPAG WHERE MOVIPAG.TIPOMOV IN ('4', '5') "
                              "AND MOVIPAG.ORDEMLIQPAGAR = :PNUMERO GROUP BY MOVIPAG.DT_MOVIMENTO"));
      q.ParamByName(QStringLiteral("PNUMERO")).setAsInteger(numero);
      q.Open();
      const QDateTime d = q.IsEmpty() ? QDateTime() : q.Fields(0).AsDateTime();
      dados.DataLiquidou = FDataOuZero(d).date().toString(QStringLiteral("dd/MM/yyyy"));
    }

    // The cheques: as the window listed them, or the stored pre-dated
    // cheques followed by every bank movement of the batch that is not one
    // of them (bank documents and cheques not kept as pre-dated).
    TRqNomes bancos(conexao, QStringLiteral("SELECT NOMEBANCO FROM BANCOS WHERE CODBANCO = :PCODIGO"));
    if (opcoes.Cheques) {
      // What the window left blank is filled as for a stored cheque.
      dados.Cheques = *opcoes.Cheques;
      // Only blank fields are filled, so what the window supplied is not overwritten. A cheque
      // without an emission date keeps its date in words blank.
      for (auto& c : dados.Cheques) {
        if (c.DescricaoBanco.trimmed().isEmpty()) c.DescricaoBanco = bancos.nome(c.Banco.trimmed());
        if (c.NomeEmpresa.trimmed().isEmpty()) c.NomeEmpresa = nomeFilial;
        if (c.ValorExtenso.trimmed().isEmpty()) c.ValorExtenso = rqExtenso(c.Valor);
        if (c.DataExtenso.trimmed().isEmpty() && c.DataEmissao.isValid())
          c.DataExtenso = TFuncoesTexto::FDataPorExtenso(QDateTime(c.DataEmissao, QTime()));
      }
    } else {
      // Both sources below go through this one function, so pre-dated cheques and bank movements
      // print alike. The names are looked up and the amount is put in words here, since the rows
      // hold only codes and numbers.
      auto novo = [&](const QString& banco, const QString& agencia, const QString& conta, const QString& numero,
                      double valor, const QDate& emissao, const QDate& entrada, const QString& historico) {
        TChequeReciboLiqLote c;
        c.Banco = banco.trimmed();
        c.DescricaoBanco = bancos.nome(c.Banco);
        c.Agencia = agencia.trimmed();
        c.Conta = conta.trimmed();
        c.Cheque = numero.trimmed();
        c.Valor = valor;
        c.DataEmissao = emissao;
        c.DataEntrada = entrada;
        c.Historico = historico.trimmed();
        c.NomeEmpresa = nomeFilial;
        c.ValorExtenso = rqExtenso(valor);
        c.DataExtenso = TFuncoesTexto::FDataPorExtenso(emissao.isValid() ? QDateTime(emissao, QTime()) : QDateTime());
        dados.Cheques << c;
      };
      // No branch is given to the DAO; daFilial does the choosing, because asking for a single
      // branch would lose the shared ZZ rows.
      auto predatados = TPredataDao(conexao).ListarPorLiquidacao(numero, QString());
      QList<const TPredata*> pre;
      for (int k = 0; k < predatados->Count(); ++k)
        if (daFilial(predatados->GetItem(k)->GetCodempresa())) pre << predatados->GetItem(k);
      std::stable_sort(pre.begin(), pre.end(),
                       [](const TPredata* a, const TPredata* b) { return a->GetNumord() < b->GetNumord(); });
      // The pre-dated cheques go first; the bank movements are then compared with this same list,
      // so it has to be complete by now.
      for (const TPredata* p : pre)
        novo(p->GetCodbanco(), p->GetCodagen(), p->GetConta(), p->GetNumcheque(), p->GetVlrcheque(),
             rqDataDe(p->GetDt_emissao()), rqDataDe(p->GetDt_entrada()), p->GetHistorico());
      auto movBanco = TMovibanDao(conexao).ListarPorLiquidacao(numero, QString());
      QList<const TMoviban*> ban;
      for (int k = 0; k < movBanco->Count(); ++k)
        if (daFilial(movBanco->GetItem(k)->GetCodempresa())) ban << movBanco->GetItem(k);
      std::stable_sort(ban.begin(), ban.end(),
                       [](const TMoviban* a, const TMoviban* b) { return a->GetNumord() < b->GetNumord(); });
      for (const TMoviban* b : ban) {
        // A cheque kept as pre-dated can also appear in the bank movements and must print once. It
        // is the same one when bank, branch and account agree and either the number or NUMORD
        // does. A blank NUMORD proves nothing, hence the test before comparing it: two unrelated
        // rows of one account could both be blank.
        const bool ehPredatado = std::any_of(pre.cbegin(), pre.cend(), [b](const TPredata* p) {
          const bool mesmaConta = p->GetCodbanco().trimmed() == b->GetCodbanco().trimmed()
                               && p->GetCodagen().trimmed() == b->GetCodagen().trimmed()
                               && p->GetConta().trimmed() == b->GetConta().trimmed();
          return mesmaConta && (p->GetNumcheque().trimmed() == b->GetNumdoc().trimmed()
                                || (!p->GetNumord().trimmed().isEmpty() && p->GetNumord() == b->GetNumord()));
        });
        if (ehPredatado) continue;
        // A bank movement has one date here, which serves as both emission and entry date.
        const QDate data = rqDataDe(b->GetDatamov());
        novo(b->GetCodbanco(), b->GetCodagen(), b->GetConta(), b->GetNumdoc(), b->GetValormov(), data, data,
             b->GetHistorico());
      }
    }

    // The cash value.
    if (!opcoes.ValorCaixa) {
      dados.Caixa = TMovimenDao(conexao).TotalPorLiquidacao(numero, filtroFilial);
      dados.ValorCaixa = QStringLiteral("R$ ") + rqValor(dados.Caixa);
    }

    // The supplier credit the batch used.
    try {
      TConsulta q(conexao);
      q.setSQL(QStringLiteral("SELECT SUM(VALOR_MOVIMENTO) FROM CREDITO_FORNECEDOR WHERE TIPOREGISTRO = 'M' "
                              "AND TIPODOCUMENTOBAIXA = '99' AND FORM_ORIGEM_REGISTRO = 'FLIQLOTEPAG' "
                              "AND DOCUMENTOBAIXA = :PDOCUMENTO AND CODEMPRESA = :PCODEMPRESA"));
      q.ParamByName(QStringLiteral("PDOCUMENTO")).setAsString(QString::number(numero));
      q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(filial);
      q.Open();
      dados.Credito = q.IsEmpty() ? 0 : q.Fields(0).AsFloat();
    } catch (const EErro& e) {
      // Names the step that failed and passes the error on to the outer handler, which turns it
      // into the text for the caller. The carriage returns split the message into lines.
      throw EErro(QStringLiteral("Houve um erro ao verificar se o documento aproveitou algum crédito.\r") + e.mensagem()
                  + QLatin1Char('\r') + e.nomeClasse());
    }
    // Without credit the text stays empty, and the header prints an empty line in its place.
    if (dados.Credito > 0)
      dados.ValorCredito = QStringLiteral("Valor aproveitado de crédito: R$ ") + rqValor(dados.Credito);
  } catch (const std::exception& e) {
    // erro is optional; a caller that passes none learns of the failure only from the result.
    if (erro) *erro = rqMensagemDe(e);
    return false;
  }
  return true;
}

// The sequence is cheque copies, header, documents, signatures. The documents are laid out before
// the header is placed because the height of the first one is the header's reserva. Without
// documents nothing is reserved.
QList<TPaginaReciboLiqLote> TReciboLiqLote::FPaginas(const TDadosReciboLiqLote& dados)
{
  TRqPaginador p;
  for (const auto& c : dados.Cheques) p.coloca(rqSecaoCheque(dados, c));
  // The header goes to a new page rather than stay alone at a page's foot.
  QList<TSecaoReciboLiqLote> documentos;
  for (const auto& d : dados.Documentos) documentos << rqSecaoDocumento(d);
  p.coloca(rqSecaoCabecalho(dados), documentos.isEmpty() ? 0 : documentos.first().Altura);
  for (const auto& s : documentos) p.coloca(s);
  p.coloca(rqSecaoAssinaturas());
  return p.paginas();
}

// Items carry millimetres and are scaled here, while fonts stay in points, which the device scales
// by its own resolution. The painter's state is restored, so pen, brush and font do not leak to
// the caller.
void TReciboLiqLote::PPintaPagina(QPainter& pintor, const TPaginaReciboLiqLote& pagina, double pixelsPorMm)
{
  auto px = [pixelsPorMm](const QRectF& r) {
    return QRectF(r.x() * pixelsPorMm, r.y() * pixelsPorMm, r.width() * pixelsPorMm, r.height() * pixelsPorMm);
  };
  pintor.save();
  for (const auto& secao : pagina.Secoes) {
    for (const auto& i : secao.Itens) {
      const QRectF r = px(i.Area);
      if (i.Linha) {
        // A quarter of a millimetre, but never thinner than one pixel: at 1200 dots per inch it is
        // about 11.8 pixels, while at 96 it would be 0.94 and is raised to 1.
        QPen caneta(Qt::black, std::max(1.0, 0.25 * pixelsPorMm), i.Pontilhado ? Qt::DotLine : Qt::SolidLine);
        pintor.setPen(caneta);
        pintor.drawLine(r.topLeft(), r.topRight());
      } else if (i.Caixa) {
        pintor.setPen(QPen(Qt::black, std::max(1.0, 0.25 * pixelsPorMm)));
        pintor.setBrush(Qt::NoBrush);
        pintor.drawRect(r);
      } else if (!i.Texto.isEmpty()) {
        pintor.setPen(Qt::black);
        pintor.setFont(rqFonte(i.TamanhoFonte, i.Negrito));
        // The text was already broken into lines, so it is drawn as a single one. Without
        // clipping, a text slightly wider than its area runs over the edge instead of losing its
        // last letters.
        pintor.drawText(r, i.Alinhamento | Qt::TextDontClip | Qt::TextSingleLine, i.Texto);
      }
    }
  }
  pintor.restore();
}

bool TReciboLiqLote::FPinta(const QList<TPaginaReciboLiqLote>& paginas, QPagedPaintDevice* dispositivo)
{
  // The pages hold their own margins, so the origin must be the corner of the paper. Without the
  // full page mode a printer would add its own margins and shift everything.
  if (auto* impressora = dynamic_cast<QPrinter*>(dispositivo)) impressora->setFullPage(true);
  dispositivo->setPageLayout(
    QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
  QPainter pintor;
  if (!pintor.begin(dispositivo)) return false;
  // Dots per millimetre: a PDF at 1200 gives 1200 / 25.4 = 47.24.
  const double pixelsPorMm = dispositivo->logicalDpiX() / 25.4;
  for (int k = 0; k < paginas.size(); ++k) {
    // begin has already opened the first page, so a new one is asked for only from the second on;
    // asking earlier would print a blank sheet.
    if (k > 0 && !dispositivo->newPage()) return false;
    PPintaPagina(pintor, paginas.at(k), pixelsPorMm);
  }
  return pintor.end();
}

bool TReciboLiqLote::FGravaPdfPintado(const QString& caminho, const QString& titulo,
                                     const std::function<bool(QPagedPaintDevice*)>& pintar)
{
  // Written under a temporary name and renamed when complete, so that a
  // failure never leaves half a file under the name asked for.
  const QString temporario = caminho + QStringLiteral(".tmp");
  // Clears what an interrupted earlier run may have left under the temporary name.
  QFile::remove(temporario);
  bool ok = false;
  {
    // The inner block ends the writer's life before the file is measured and renamed; until then
    // its contents may not be complete on disk.
    QPdfWriter pdf(temporario);
    pdf.setResolution(1200);
    pdf.setCreator(QStringLiteral("Contas a Pagar"));
    pdf.setTitle(titulo);
    ok = pintar(&pdf);
  }
  // An empty file counts as a failure even when the painting reported success.
  if (!ok || !QFileInfo(temporario).size()) {
    QFile::remove(temporario);
    return false;
  }
  // QFile::rename does not replace an existing file, so the old one has to go first. This happens
  // only once the new file is complete.
  QFile::remove(caminho);
  if (!QFile::rename(temporario, caminho)) {
    QFile::remove(temporario);
    return false;
  }
  return true;
}

bool TReciboLiqLote::FGravaPdf(const TDadosReciboLiqLote& dados, const QString& caminho)
{
  const auto paginas = FPaginas(dados);
  // The pages are laid out before the file is created; the lambda borrows them by reference, which
  // holds because it runs within this call.
  return FGravaPdfPintado(caminho, QStringLiteral("Liquidação em Lote ") + dados.NumeroLiquidacao,
                          [&paginas](QPagedPaintDevice* d) { return FPinta(paginas, d); });
}

bool TReciboLiqLote::FGravaPdf(TConexaoBanco* conexao, const QString& ordemLiqPagar, const QString& caminho,
                               const TOpcoesReciboLiqLote& opcoes)
{
  bool ok = false;
  // Blanks around the number are accepted; a text such as "12a" ends here without creating a file.
  const int numero = ordemLiqPagar.trimmed().toInt(&ok);
  if (!ok) return false;
  TDadosReciboLiqLote dados;
  FCarregaLiquidacao(conexao, numero, opcoes, dados);
  return FGravaPdf(dados, caminho);
}

// A failed load or an unreadable number is reported and the preview still opens, with whatever
// dados holds by then.
void TReciboLiqLote::PImprime(TConexaoBanco* conexao, const QString& ordemLiqPagar, QWidget* pai,
                              const TOpcoesReciboLiqLote& opcoes)
{
  TDadosReciboLiqLote dados;
  QString erro;
  bool ok = false;
  const int numero = ordemLiqPagar.trimmed().toInt(&ok);
  if (!ok) erro = QStringLiteral("Número de liquidação inválido: ") + ordemLiqPagar;
  {
    // Lives only in this block, so the wait cursor is gone before a message or the preview
    // appears.
    TCursorEspera espera;
    if (ok) ok = FCarregaLiquidacao(conexao, numero, opcoes, dados, &erro);
  }
  if (!ok) {
    // The load sets the number first thing, so it is blank only if the text could not be read as
    // one; the title then shows the text as given.
    if (dados.NumeroLiquidacao.isEmpty()) dados.NumeroLiquidacao = ordemLiqPagar.trimmed();
    TMessageUtil::FAlerta(QStringLiteral("Não foi possível carregar as movimentações para impressão!\r") + erro);
  }
  PMostra(dados, pai);
}

// ------------------------------------------------------------------ preview

namespace {

// The receipt on screen: page navigation, print and PDF.
class TRqPreview : public QDialog {
public:
  // The pages are laid out once, in the initialiser list, and serve both the screen and the
  // printer. m_dados is declared before m_paginas and kept as a copy, because exportaPdf lays it
  // out again.
  TRqPreview(const TDadosReciboLiqLote& dados, QWidget* pai)
    : QDialog(pai), m_dados(dados), m_paginas(TReciboLiqLote::FPaginas(dados))
  {
    setObjectName(QStringLiteral("PreviewReciboLiqLote"));
    setWindowTitle(QStringLiteral("Liquidação em Lote - Número ") + dados.NumeroLiquidacao);
    resize(900, 760);
    // The PDF format lets the preview work without an installed printer; this object only feeds
    // the viewer, and imprime paints on another one.
    m_impressora.setOutputFormat(QPrinter::PdfFormat);
    m_visor = new QPrintPreviewWidget(&m_impressora, this);
    m_visor->setObjectName(QStringLiteral("Visor"));
    connect(m_visor, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* p) { TReciboLiqLote::FPinta(m_paginas, p); });
    auto* barra = new QHBoxLayout;
    auto botao = [&](const char* nome, const QString& texto, auto acao) {
      auto* b = new QPushButton(texto, this);
      b->setObjectName(QString::fromLatin1(nome));
      // Otherwise a dialog lets Enter press one of its buttons, and a stray key could print or
      // change page.
      b->setAutoDefault(false);
      connect(b, &QPushButton::clicked, this, acao);
      barra->addWidget(b);
      return b;
    };
    botao("BtPrimeira", QStringLiteral("|<"), [this] { vai(1); });
    botao("BtAnterior", QStringLiteral("<"), [this] { vai(m_visor->currentPage() - 1); });
    m_rotulo = new QLabel(this);
    m_rotulo->setObjectName(QStringLiteral("LbPagina"));
    barra->addWidget(m_rotulo);
    botao("BtProxima", QStringLiteral(">"), [this] { vai(m_visor->currentPage() + 1); });
    botao("BtUltima", QStringLiteral(">|"), [this] { vai(m_visor->pageCount()); });
    barra->addStretch();
    botao("BtImprimir", QStringLiteral("&Imprimir"), [this] { imprime(); });
    botao("BtPdf", QStringLiteral("Exportar &PDF"), [this] { exportaPdf(); });
    botao("BtFechar", QStringLiteral("&Fechar"), [this] { reject(); });
    auto* corpo = new QVBoxLayout(this);
    corpo->addLayout(barra);
    corpo->addWidget(m_visor, 1);
    // The page count is known only after the viewer has painted, so the label follows this signal
    // as well as the navigation.
    connect(m_visor, &QPrintPreviewWidget::previewChanged, this, [this] { atualizaRotulo(); });
    m_visor->updatePreview();
    atualizaRotulo();
  }

  void vai(int pagina)
  {
    // Going back from page 1 asks for 0 and stays on 1; going on from page 3 of 3 asks for 4 and
    // stays on 3. The inner max keeps the bounds in order while the viewer still counts no pages.
    m_visor->setCurrentPage(std::clamp(pagina, 1, std::max(1, m_visor->pageCount())));
    atualizaRotulo();
  }
  void atualizaRotulo()
  {
    m_rotulo->setText(QStringLiteral("Página %1 de %2").arg(m_visor->currentPage()).arg(m_visor->pageCount()));
  }
  void imprime()
  {
    QString erro;
    // Paints the pages already on screen, so the paper shows what the user was looking at even if
    // the stored data has changed since.
    if (!FImprimeNaImpressoraWindows([this](QPrinter* p) { return TReciboLiqLote::FPinta(m_paginas, p); }, &erro))
      TMessageUtil::FAlerta(QStringLiteral("Não foi possível imprimir o recibo.\r") + erro);
  }
  void exportaPdf()
  {
    const QString nome = QStringLiteral("LiquidacaoLote%1.pdf").arg(m_dados.NumeroLiquidacao);
    const QString caminho = TExecutorModal::FArquivoSalvar(this, QStringLiteral("Exportar PDF"), nome,
                                                           QStringLiteral("PDF (*.pdf)"), QDir::homePath());
    // An empty path means that no file was chosen, so nothing is written and no message appears.
    if (caminho.isEmpty()) return;
    if (!TReciboLiqLote::FGravaPdf(m_dados, caminho))
      TMessageUtil::FAlerta(QStringLiteral("Não foi possível gravar o arquivo ") + caminho + QLatin1Char('.'));
  }

private:
  TDadosReciboLiqLote m_dados;
  QList<TPaginaReciboLiqLote> m_paginas;
  QPrinter m_impressora{QPrinter::ScreenResolution};
  QPrintPreviewWidget* m_visor = nullptr;
  QLabel* m_rotulo = nullptr;
};

} // namespace

void TReciboLiqLote::PMostra(const TDadosReciboLiqLote& dados, QWidget* pai)
{
  // The dialog lives on the stack: the call returns once it is closed, and its copy of the data
  // goes with it.
  TRqPreview previa(dados, pai);
  // The page takes the whole screen, as the other print previews do.
  previa.setWindowState(previa.windowState() | Qt::WindowMaximized);
  TExecutorModal::FExecuta(&previa);
}

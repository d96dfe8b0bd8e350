/*
 * Reads one supplier's payable movements, converts their values, and prints them with a running
 * balance. FLinhas runs the statement from FSql and passes each row that still has its document
 * through a TConversorMovimentos, whose caches last for that one call. The resulting lines feed
 * both other paths: FHistorico uses the key fields of one line to read its stored detail again,
 * and PImprime prints the lines it is given without querying the movements again. The balance
 * accumulates in the order of those lines, so it depends on the ORDER BY of the statement.
 */
#include "payables/queries/UMovFornecDados.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/juros/UMoedas.h"
#include "core/movimentos/UDescricoesMovimento.h"
#include "payables/queries/ULinhaRelatorio.h"
#include "reporting/textprint/UConfiguraImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include <QDateTime>
#include <QHash>
#include <QTime>
#include <utility>

namespace {

// Both ends of the period go in as 00:00 of their day, the last one too: an end of 31/03 is bound
// as 31/03 00:00.
QDateTime mfInicioDia(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

QString mfTexto(const TConsulta& q, int i) { return q.texto(i).trimmed(); }

// The amount mask is read once for the whole report.
QString mfValor(double v)
{
  // Padding on the left to ten characters lines the amounts up on their right edge. A longer text
  // is not cut; it simply takes more room on the line.
  static const TMascaraValor mascara(QStringLiteral("###,##0.00"));
  return mascara.formata(v).rightJustified(10, QLatin1Char(' '));
}

} // namespace

TConversorMovimentos::TConversorMovimentos(TConexaoBanco* conexao, QString destino)
  : m_conexao(conexao), m_destino(std::move(destino))
{
}

// Converts through the local currency, using the quotations of the given day. For example, with
// two foreign currencies that both multiply, quoted at 5 and 4, a value of 100 becomes 100 * 5 =
// 500 local and then 500 / 4 = 125.
double TConversorMovimentos::converte(const QString& origem, const QDate& dia, double valor)
{
  // Equal currencies, or an empty one on either side, return the value untouched and cost no
  // quotation read.
  if (origem == m_destino || origem.isEmpty() || m_destino.isEmpty()) return valor;
  const QString local = QString::fromLatin1(kMoedaLocal);
  const auto paraLocal = [&](const QString& m, double v) {
    const double c = cotacao(m, dia);
    return multiplica(m) ? v * c : v / c;
  };
  // The inverse of paraLocal: a currency that multiplies on the way into local money divides on
  // the way out.
  const auto paraOutra = [&](const QString& m, double v) {
    const double c = cotacao(m, dia);
    return multiplica(m) ? v / c : v * c;
  };
  if (origem != local && m_destino != local) return paraOutra(m_destino, paraLocal(origem, valor));
  if (m_destino == local) return paraLocal(origem, valor);
  // Here the origin can only be the local currency, since the two tests above took every other
  // case.
  return paraOutra(m_destino, valor);
}

// The key holds the day as well as the currency, because movements of different dates need
// different quotations. m_leituras grows only when the cache misses: three movements in one
// currency on one day count as one read.
double TConversorMovimentos::cotacao(const QString& moeda, const QDate& dia)
{
  const auto chave = qMakePair(moeda, dia);
  auto it = m_cotacoes.constFind(chave);
  if (it != m_cotacoes.constEnd()) return *it;
  ++m_leituras;
  const double c = FCotacaoMoeda(moeda, dia.toString(QStringLiteral("dd/MM/yyyy")), m_conexao);
  m_cotacoes.insert(chave, c);
  return c;
}

bool TConversorMovimentos::multiplica(const QString& moeda)
{
  // The flag is kept by currency alone, without a day. Only the answer "M" multiplies; anything
  // else divides.
  auto it = m_multDiv.constFind(moeda);
  if (it == m_multDiv.constEnd()) it = m_multDiv.insert(moeda, FMultDivMoeda(moeda, m_conexao) == QLatin1String("M"));
  return *it;
}

QString TMovFornecDados::FDebCred(const QString& tipoMov) { return FDebCredTipoMov(tipoMov); }

QString TMovFornecDados::FSql(const TFiltroMovFornec& f)
{
  QStringList s;
  // FLinhas reads these columns by position, from CODEMPRESA at 0 to TEMDOC at 10, so a column
  // added or moved here must be followed there. The left joins keep movements whose document or
  // document type is gone, while the inner join drops those whose supplier is not registered.
  // TEMDOC tells whether the document was found.
  s << "SELECT MOVIPAG.CODEMPRESA, MOVIPAG.TIPODOCTO, TIPODOC.DESCTIPO, MOVIPAG.CODDOCTO, MOVIPAG.CODFORNEC,"
    << "       MOVIPAG.NUMORD, MOVIPAG.TIPOMOV, MOVIPAG.DT_MOVIMENTO, MOVIPAG.VALORMOV, DOCUPAG.CODMOEDA,"
    << "       CAST(CASE WHEN DOCUPAG.CODDOCTO IS NULL THEN 'N' ELSE 'S' END AS CHAR(1)) AS TEMDOC"
    << "  FROM MOVIPAG"
    << " INNER JOIN FORNECE ON (MOVIPAG.CODFORNEC = FORNECE.CODFORNEC)"
    << "  LEFT JOIN DOCUPAG ON (DOCUPAG.CODEMPRESA = MOVIPAG.CODEMPRESA AND DOCUPAG.TIPODOCTO = MOVIPAG.TIPODOCTO"
    << "       AND DOCUPAG.CODDOCTO = MOVIPAG.CODDOCTO AND DOCUPAG.CODFORNEC = MOVIPAG.CODFORNEC)"
    << "  LEFT JOIN TIPODOC ON (TIPODOC.TIPODOCTO = MOVIPAG.TIPODOCTO)"
    << " WHERE MOVIPAG.CODFORNEC = :PCodFornec"
    << "   AND MOVIPAG.CODEMPRESA BETWEEN :PCodEmpresaIni AND :PCodEmpresaFim"
    << "   AND MOVIPAG.DT_MOVIMENTO BETWEEN :PDataIni AND :PDataFim";
  // The parameter exists only when a type was chosen. FLinhas binds it under the same test, and
  // the two must change together.
  if (!f.TipoMov.isEmpty()) s << "   AND MOVIPAG.TIPOMOV = :PTipoMov";
  // The supplier is a single value here, so the effective order is branch, date and order number.
  s << " ORDER BY MOVIPAG.CODEMPRESA, MOVIPAG.CODFORNEC, MOVIPAG.DT_MOVIMENTO, MOVIPAG.NUMORD";
  return s.join(QLatin1Char('\n'));
}

std::vector<TLinhaMovFornec> TMovFornecDados::FLinhas(TConexaoBanco* conexao, const TFiltroMovFornec& f)
{
  TConsulta q(conexao);
  q.setSomenteAvante(true); // each row is turned into its line as it comes
  q.setSQL(FSql(f));
  q.ParamByName(QStringLiteral("PCodFornec")).setAsString(f.CodFornec);
  q.ParamByName(QStringLiteral("PCodEmpresaIni")).setAsString(f.CodEmpresaIni);
  q.ParamByName(QStringLiteral("PCodEmpresaFim")).setAsString(f.CodEmpresaFim);
  q.ParamByName(QStringLiteral("PDataIni")).setAsDateTime(mfInicioDia(f.DataIni));
  q.ParamByName(QStringLiteral("PDataFim")).setAsDateTime(mfInicioDia(f.DataFim));
  if (!f.TipoMov.isEmpty()) q.ParamByName(QStringLiteral("PTipoMov")).setAsString(f.TipoMov);
  q.Open();
  // One converter serves the whole loop; creating it for each row would lose the caches and read
  // the quotations again.
  TConversorMovimentos conv(conexao, f.CodMoeda);
  std::vector<TLinhaMovFornec> linhas;
  for (q.First(); !q.Eof(); q.Next()) {
    TLinhaMovFornec l;
    l.CodEmpresa = mfTexto(q, 0);
    l.TipoDocto = mfTexto(q, 1);
    l.DescTipo = mfTexto(q, 2);
    l.CodDocto = mfTexto(q, 3);
    l.CodFornec = mfTexto(q, 4);
    l.NumOrd = mfTexto(q, 5);
    l.TipoMov = mfTexto(q, 6);
    l.DtMovimento = q.data(7);
    l.ValorMov = q.real(8);
    // The currency of a movement comes from its document, so this flag decides whether there is
    // anything to convert from.
    l.TemDocumento = mfTexto(q, 10) == QLatin1String("S");
    // A movement whose document is gone keeps its value as stored.
    l.Valor = l.TemDocumento ? conv.converte(mfTexto(q, 9), l.DtMovimento, l.ValorMov) : l.ValorMov;
    linhas.push_back(std::move(l));
  }
  return linhas;
}

// Shows the amounts as stored, not in the currency chosen for the query. The movement type is part
// of the search along with the document key and order number, so the line must come from FLinhas
// with all these fields filled.
QStringList TMovFornecDados::FHistorico(TConexaoBanco* conexao, const TLinhaMovFornec& linha)
{
  TConsulta q(conexao);
  q.setSQL(QStringLiteral(
    "SELECT MP.CODDOCTO, TD.DESCTIPO, MP.DT_VENCIMENTO, MP.VALORDESC, MP.VALORMOV, MP.JUROSMULTA, MP.OBSERVACAO\n"
    "  FROM MOVIPAG MP LEFT JOIN TIPODOC TD ON (TD.TIPODOCTO = MP.TIPODOCTO)\n"
    " WHERE MP.CODEMPRESA = :PCodEmpresa AND MP.TIPODOCTO = :PTipoDocto AND MP.CODDOCTO = :PCodDocto\n"
    "   AND MP.CODFORNEC = :PCodFornec AND MP.NUMORD = :PNumOrd AND MP.TIPOMOV = :PTipoMov"));
  q.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(linha.CodEmpresa);
  q.ParamByName(QStringLiteral("PTipoDocto")).setAsString(linha.TipoDocto);
  q.ParamByName(QStringLiteral("PCodDocto")).setAsString(linha.CodDocto);
  q.ParamByName(QStringLiteral("PCodFornec")).setAsString(linha.CodFornec);
  q.ParamByName(QStringLiteral("PNumOrd")).setAsString(linha.NumOrd);
  q.ParamByName(QStringLiteral("PTipoMov")).setAsString(linha.TipoMov);
  q.Open();
  // With no lines returned, the window's panel opens blank.
  if (q.IsEmpty()) return {};
  // A null amount reads as 0 and is printed as zero, whereas a null due date leaves its line
  // empty.
  const auto valor = [&](int i) { return FFormataValor(QStringLiteral("##0.00"), q.valor(i).toDouble()).trimmed(); };
  const QDateTime venc = q.valor(2).toDateTime();
  return {QStringLiteral("======================  HISTÓRICO  ========================"),
          QStringLiteral(" Cod. Docto.....: ") + mfTexto(q, 0),
          QStringLiteral(" Tipo Docto.....: ") + mfTexto(q, 1),
          QStringLiteral(" Dt Vencimento..: ") + (venc.isValid() ? venc.date().toString(QStringLiteral("dd/MM/yyyy")) : QString()),
          QStringLiteral(" Valor Desc.....: ") + valor(3),
          QStringLiteral(" Valor Mov......: ") + valor(4),
          QStringLiteral(" Juros/Multa....: ") + valor(5),
          QStringLiteral("  ======================================================"),
          QStringLiteral(" Tipo Movimento....: ") + FDescTipoMov(linha.TipoMov),
          QStringLiteral(" Observação........: ") + mfTexto(q, 6)};
}

void TImpressaoMovFornec::texto(const QString& t, int coluna, bool fim) { m_motor->PrintText({}, t, coluna, fim); }

void TImpressaoMovFornec::PImprime(const TFiltroMovFornec& f, const QString& nomeFornec,
                                   const std::vector<TLinhaMovFornec>& linhas)
{
  (void)m_conexao;
  THeaderData& h = m_motor->HeaderData;
  // Starts from a blank header, so nothing set by an earlier report on the same engine stays in
  // it.
  h = THeaderData();
  m_motor->PageHeader = true;
  h.Title1 = QStringLiteral("RELATORIO DE MOVIMENTACAO POR FORNECEDOR");
  h.Left2 = NomeFilialAtual;
  h.Left3 = TituloSistema;
  h.ColHeader1 = QStringLiteral("FORNECEDOR : ") + f.CodFornec + QStringLiteral("   ") + nomeFornec + QStringLiteral(",000");
  // Each heading is a title, a comma and its column, parted by semicolons. The columns follow the
  // positions used for the rows below, so a change to either layout needs the other.
  h.ColHeader2 = QStringLiteral("EMP.,000;DATA,005;DOCUMENTO,020;TD,035;VALOR (C),046;VALOR (D),061;SALDO,075");
  FConfiguraImpressao(m_motor, QString::fromLatin1(kChaveImpressao));
  // Assigned after FConfiguraImpressao so that this width is the one that holds; it matches the 90
  // characters of the line buffer and of the rules around the totals.
  m_motor->PageWidth = 90;
  // The totals are members that the caller can read after printing, so they are cleared here for
  // an object that prints more than once.
  m_credito = m_debito = 0;
  double saldo = 0;
  TLinhaRelatorio linha(90);
  QHash<QString, QString> debCred; // the letter of each movement type, looked up once
  for (const TLinhaMovFornec& l : linhas) {
    const double v = l.Valor;
    // The whole line goes to the engine at once.
    linha.poe(l.CodEmpresa, 0);
    linha.poe(FDataRelatorio(l.DtMovimento), 5);
    linha.poe(l.CodDocto, 20);
    linha.poe(l.TipoDocto, 35);
    auto it = debCred.constFind(l.TipoMov);
    if (it == debCred.constEnd()) it = debCred.insert(l.TipoMov, FDebCredTipoMov(l.TipoMov));
    const QString& dc = *it;
    // A movement of type 6 with a value above zero comes in here whatever its letter; at zero or
    // below, its letter decides like that of any other type.
    if (dc == QLatin1String("D") || (l.TipoMov == QLatin1String("6") && v > 0)) {
      linha.poe(mfValor(v), 45);
      m_credito += v;
      saldo += v;
    } else if (dc == QLatin1String("C")) {
      linha.poe(mfValor(v), 60);
      m_debito += v;
      saldo -= v;
    } else {
      // A type with neither letter shows its value in both columns and leaves the totals and the
      // balance alone.
      const QString valor = mfValor(v);
      linha.poe(valor, 45);
      linha.poe(valor, 60);
    }
    // The balance is printed after the row has been applied: 100 in the first value column and
    // then 30 in the second give 100 and 70.
    linha.poe(mfValor(saldo), 75);
    texto(linha.toma(), 0, true);
  }
  texto(QString(90, QLatin1Char('=')), 0, true);
  texto(QStringLiteral("Total :"), 25, false);
  texto(mfValor(m_credito), 45, false);
  texto(mfValor(m_debito), 60, true);
  texto(QStringLiteral("Saldo :"), 25, false);
  // Worked out from the two totals rather than taken from saldo. Both agree, rounding aside,
  // because each row that moves the balance moves one total by the same value. Without rows the
  // totals and the balance print as zero.
  texto(mfValor(m_credito - m_debito), 75, true);
  texto(QString(90, QLatin1Char('=')), 0, true);
  m_motor->NewPage();
  m_motor->EndDoc();
}

/*
 * Builds the accounts payable query for five layouts, turns its rows into TLinhaRapAnal and prints
 * them with day, month or supplier, and grand totals. A filter goes through FSql and PAbre, and
 * FLeitor hands the rows out one at a time to PImprime, which takes them equally from a query or
 * from a list. Breaks are found by comparing each row with the one before, so the ORDER BY chosen
 * in FSql is part of the totals' logic. The running sums live in the TImpressaoRapAnal object and
 * are cleared when a print starts.
 */
#include "payables/queries/URapAnal.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UFuncoesTexto.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "reporting/textprint/UClassGeraRelatorioExcel.h"
#include "reporting/textprint/UPrintFast.h"
#include <QHash>
#include <QtMath>
#include <algorithm>

namespace {

const QString rna_kData = QStringLiteral("dd/MM/yyyy");

// The amounts' mask, read once.
QString rna_v(double v)
{
  static const TMascaraValor mascara(QStringLiteral("###,##0.00"));
  return mascara.formata(v);
}

QString rna_t(const QString& s, int largura) { return FAlinhaEsquerda(s, largura); }

// Appends what FAlinhaEsquerda(s, largura) gives without building it apart.
void rna_pe(QString& linha, const QString& s, int largura)
{
  // A width of zero or less appends nothing.
  if (largura <= 0) return;
  // The cut to the width comes before the trimming: "  AB" at width 3 is cut to "  A", trimmed to
  // "A" and padded back to three characters. Trimming first would let the B in.
  qsizetype ini = 0, fim = std::min<qsizetype>(s.size(), largura);
  while (ini < fim && s.at(ini).unicode() <= 32) ++ini;
  while (fim > ini && s.at(fim - 1).unicode() <= 32) --fim;
  linha.append(s.constData() + ini, fim - ini);
  linha.resize(linha.size() + largura - (fim - ini), u' ');
}

// "dd/MM/yyyy" written digit by digit (the years of four digits; others as Qt writes them).
QString rna_d(const QDate& d)
{
  if (!d.isValid()) return QString();
  int a = 0, m = 0, dia = 0;
  d.getDate(&a, &m, &dia);
  if (a < 1000 || a > 9999) return d.toString(rna_kData);
  // For 7 March 2024 the year digits come from 2024/1000 = 2, 20 % 10 = 0, 202 % 10 = 2 and 2024 %
  // 10 = 4. The range test above is what keeps the first of them a single digit from 1 to 9.
  const char16_t b[10] = {char16_t(u'0' + dia / 10), char16_t(u'0' + dia % 10), u'/',
                          char16_t(u'0' + m / 10),   char16_t(u'0' + m % 10),   u'/',
                          char16_t(u'0' + a / 1000), char16_t(u'0' + a / 100 % 10), char16_t(u'0' + a / 10 % 10),
                          char16_t(u'0' + a % 10)};
  // The length is passed because the array has no terminator; the QString copies the ten
  // characters, so the local array may go out of scope.
  return QString(reinterpret_cast<const QChar*>(b), 10);
}

// Label widths of the month/supplier totals and of TOTAL GERAL, by layout.
const int rna_kLargMes[] = {124, 92, 113, 71, 20};
// Both tables are indexed by the layout number. From the second entry on, the width is the sum of
// the columns printed before the amount, as in 11+40+3+16+11+11 = 92 for kCompleto, so a change of
// column width in PImprimeLinha must be repeated here. The first entry is 0 because PImprimeTotais
// writes that layout's grand total with a width of its own.
const int rna_kLargGeral[] = {0, 92, 113, 71, 20};

QString rna_lista(const char* prefixo, int n)
{
  QStringList p;
  for (int i = 0; i < n; ++i) p << QStringLiteral(":%1%2").arg(QLatin1String(prefixo)).arg(i);
  return QStringLiteral("(") + p.join(QStringLiteral(", ")) + QStringLiteral(")");
}

// Identifies a document. The separator keeps neighbouring fields from running together: without it
// "A1" + "2" and "A" + "12" would give the same key.
QString rna_chave(const TLinhaRapAnal& l)
{
  return l.CodDocto + QChar(1) + l.CodEmpresa + QChar(1) + l.CodFornec + QChar(1) + l.TipoDocto;
}

struct TRnaRotulo {
  const char* campo;
  const char* rotulo;
  const char* mascara;
};

// The names in the first column are those FSql gives its result columns, aliases such as DESCCC
// and VALOR included. The labels hold accented letters and are read as UTF-8; the other two
// columns are read as Latin-1.
const TRnaRotulo rna_kRotulos[] = {
  {"CODEMPRESA", "Filial", "00"},
  {"NOME", "Nome Fornecedor", ""},
  {"CODFORNEC", "Cód. Fornecedor", "000000"},
  {"DT_VENCIMENTO", "Data Vencimento", ""},
  {"DT_ENTRADA", "Data Entrada", ""},
  {"TIPODOCTO", "Tipo Docto", ""},
  {"CODDOCTO", "Cód. Docto", "@"},
  {"CODMOEDA", "Cód. Moeda", ""},
  {"DT_EMISSAO", "Data Emissão", ""},
  {"HISTORICO", "Histórico", ""},
  {"CONTACXA", "Conta Caixa", ""},
  {"VALORDOCTO", "Valor Docto", ""},
  {"VALORDESC", "Valor Desconto", ""},
  {"VALORPAGO", "Valor Pago", ""},
  {"JUROSMULTA", "Juros e Multa", ""},
  {"CENTROCUSTO", "Cód. Centro de Custo", ""},
  {"DESCCC", "Descrição Centro de Custo", ""},
  {"VALOR", "Valor Final", ""},
};

} // namespace

QString TRapAnalDados::FSql(const TFiltroRapAnal& f, bool diasNumericos)
{
  // As a number, 7 March 2024 becomes 2024*10000 + 3*100 + 7 = 20240307, which sorts in the same
  // order as the date. A null date stays null. FLeitor turns the number back into a day.
  const auto dia = [diasNumericos](const QString& coluna, const char* nome) {
    if (!diasNumericos) return coluna;
    return QStringLiteral("CAST(EXTRACT(YEAR FROM %1) * 10000 + EXTRACT(MONTH FROM %1) * 100 + EXTRACT(DAY FROM %1) "
                          "AS INTEGER) AS %2")
      .arg(coluna, QLatin1String(nome));
  };
  const bool cc = f.Layout == kCentroCusto;
  // One end is enough to switch the account filter on; PAbre fills the blank one with the lowest
  // or highest code.
  const bool contas = !f.ContaCxIni.isEmpty() || !f.ContaCxFim.isEmpty();
  const bool emissao = f.EmissaoIni.isValid();
  // The order of these columns is fixed by two other places: the cheque half of the UNION, which
  // is matched by position, and the ORDER BY numbers at the end. VALOR is the open amount: 1000
  // less 200 paid, less 50 discount, plus 10 interest gives 760. ABS makes the discount a
  // deduction whichever sign it was stored with.
  QString s = QStringLiteral("SELECT DOCUPAG.CODEMPRESA, FORNECE.NOME, DOCUPAG.CODFORNEC, ") +
              dia(QStringLiteral("DOCUPAG.DT_VENCIMENTO"), "DT_VENCIMENTO") + QStringLiteral(", ") +
              dia(QStringLiteral("DOCUPAG.DT_ENTRADA"), "DT_ENTRADA") +
              QStringLiteral(", DOCUPAG.TIPODOCTO, DOCUPAG.CODDOCTO, DOCUPAG.CODMOEDA, ") +
              dia(QStringLiteral("DOCUPAG.DT_EMISSAO"), "DT_EMISSAO") + QStringLiteral(", DOCUPAG.HISTORICO, "
    "DOCUPAG.CONTACXA, DOCUPAG.VALORDOCTO, ABS(DOCUPAG.VALORDESC) AS VALORDESC, DOCUPAG.VALORPAGO, "
    "DOCUPAG.JUROSMULTA, DOCUPAG.CENTROCUSTO, CENTROCUSTO.DESCRICAO AS DESCCC, "
    "(DOCUPAG.VALORDOCTO - DOCUPAG.VALORPAGO - ABS(DOCUPAG.VALORDESC) + DOCUPAG.JUROSMULTA) AS VALOR");
  if (cc) s += QStringLiteral(", RATEIOCUSTO.CENTROCUSTO AS CENTROCUSTORATEIO, RATEIOCUSTO.VALOR AS VALORRATEIO");
  s += QStringLiteral(" FROM DOCUPAG LEFT JOIN FORNECE ON FORNECE.CODFORNEC = DOCUPAG.CODFORNEC ");
  // This join yields one row per share of the document. Being a LEFT JOIN, it also keeps documents
  // that have no share, with null share columns.
  if (cc)
    s += QStringLiteral(
      "LEFT JOIN RATEIOCUSTO ON (RATEIOCUSTO.CODDOCTO = DOCUPAG.CODDOCTO AND RATEIOCUSTO.CODEMPRESA = "
      "DOCUPAG.CODEMPRESA AND RATEIOCUSTO.CODIGOAGENTE = DOCUPAG.CODFORNEC AND RATEIOCUSTO.TIPODOCTO = "
      "DOCUPAG.TIPODOCTO AND RATEIOCUSTO.TIPOAGENTE = 'F') LEFT JOIN CENTROCUSTO ON (CENTROCUSTO.CENTROCUSTO = "
      "DOCUPAG.CENTROCUSTO OR CENTROCUSTO.CENTROCUSTO = RATEIOCUSTO.CENTROCUSTO) ");
  else s += QStringLiteral("LEFT JOIN CENTROCUSTO ON CENTROCUSTO.CENTROCUSTO = DOCUPAG.CENTROCUSTO ");
  s += QStringLiteral("WHERE (DOCUPAG.CODEMPRESA BETWEEN :PARCODEMPRESA1 AND :PARCODEMPRESA2) AND "
                      "(DOCUPAG.DT_VENCIMENTO BETWEEN :PARDATAINI AND :PARDATAFIM) AND "
                      "(DOCUPAG.SITUACAO IN ('1', '3', '5')) ");
  // A document without an entry date is judged by its issue date instead. The range is therefore
  // written twice, with separate parameter names.
  if (f.UsaEntrada)
    s += QStringLiteral("AND ((DOCUPAG.DT_ENTRADA BETWEEN :PARDATAENTRADAINI AND :PARDATAENTRADAFIM) OR "
                        "((DOCUPAG.DT_ENTRADA IS NULL) AND (DOCUPAG.DT_EMISSAO BETWEEN :PARDATAENTRADAINI2 AND "
                        ":PARDATAENTRADAFIM2))) ");
  if (contas) s += QStringLiteral("AND DOCUPAG.CONTACXA BETWEEN :CONTACXINI AND :CONTACXFIM ");
  if (emissao) s += QStringLiteral("AND (DOCUPAG.DT_EMISSAO BETWEEN :PARDATAINIEMI AND :PARDATAFIMEMI) ");
  if (!f.CentroCusto.isEmpty()) s += QStringLiteral("AND DOCUPAG.CENTROCUSTO = :PCENTROCUSTO ");
  if (!f.CodMoeda.isEmpty()) s += QStringLiteral("AND DOCUPAG.CODMOEDA = :PCODMOEDA ");
  if (!f.Fornecedores.isEmpty())
    s += QStringLiteral("AND DOCUPAG.CODFORNEC IN ") + rna_lista("PFOR", int(f.Fornecedores.size())) + u' ';
  if (!f.TiposDocto.isEmpty())
    s += QStringLiteral("AND DOCUPAG.TIPODOCTO IN ") + rna_lista("PTD", int(f.TiposDocto.size())) + u' ';
  if (!f.TipoFor.isEmpty()) s += QStringLiteral("AND (FORNECE.CODTIPO = :PARTIPOFOR) ");
  if (f.ChequesPre) {
    // The cheque number takes the document code's whole width: NUMCHEQUE
    // holds up to ten characters, and a narrower cast would end the whole
    // statement with a truncation error on the first longer cheque number.
    s += QStringLiteral(
      " UNION ALL SELECT CAST(PREDATA.CODEMPRESA AS CHAR(2)), CAST(FORNECE.NOME AS VARCHAR(60)), "
      "CAST(PREDATA.CODFORNEC AS VARCHAR(6)), ") +
         dia(QStringLiteral("PREDATA.DT_ENTRADA"), "DT_VENCIMENTO") +
         (diasNumericos ? QStringLiteral(", CAST(NULL AS INTEGER)") : QStringLiteral(", CAST(NULL AS DATE)")) +
         QStringLiteral(", CAST('CH' AS CHAR(2)), CAST('(*)' || PREDATA.NUMCHEQUE AS CHAR(15)), PREDATA.CODMOEDA, ") +
         dia(QStringLiteral("PREDATA.DT_EMISSAO"), "DT_EMISSAO") + QStringLiteral(", "
      "CAST(PREDATA.HISTORICO AS VARCHAR(60)), PREDATA.CONTACX, CAST(0 AS DOUBLE PRECISION), "
      "CAST(0 AS DOUBLE PRECISION), CAST(0 AS DOUBLE PRECISION), CAST(0 AS DOUBLE PRECISION), "
      "CAST('' AS VARCHAR(7)), CAST('' AS VARCHAR(30)), PREDATA.VLRCHEQUE");
    // Both halves of a UNION need the same number of columns, so the two share columns are matched
    // by empty ones.
    if (cc) s += QStringLiteral(", CAST('' AS VARCHAR(7)), CAST(0 AS DOUBLE PRECISION)");
    // Cheques already posted (LANCADO 'S') are left out, and those under branch 'ZZ' come in
    // whatever the range typed. The cost centre, currency, document type and entry date filters
    // have no counterpart in this half.
    s += QStringLiteral(
      " FROM PREDATA LEFT JOIN FORNECE ON FORNECE.CODFORNEC = PREDATA.CODFORNEC WHERE "
      "((PREDATA.CODEMPRESA BETWEEN :CHCODEMPRESA1 AND :CHCODEMPRESA2) OR (PREDATA.CODEMPRESA = 'ZZ')) AND "
      "((PREDATA.LANCADO IS NULL) OR (PREDATA.LANCADO <> 'S')) AND (PREDATA.DT_ENTRADA BETWEEN :CHDATAINI AND "
      ":CHDATAFIM) ");
    if (contas) s += QStringLiteral("AND PREDATA.CONTACX BETWEEN :CHCONTACXINI AND :CHCONTACXFIM ");
    if (emissao) s += QStringLiteral("AND (PREDATA.DT_EMISSAO BETWEEN :CHDATAINIEMI AND :CHDATAFIMEMI) ");
    if (!f.Fornecedores.isEmpty())
      s += QStringLiteral("AND PREDATA.CODFORNEC IN ") + rna_lista("CHFOR", int(f.Fornecedores.size())) + u' ';
    if (!f.TipoFor.isEmpty()) s += QStringLiteral("AND (FORNECE.CODTIPO = :CHTIPOFOR) ");
  }
  // By due date; in layout 3 the shares of a split document must follow one
  // another (the last share is found by looking one row ahead), which the
  // due date alone does not assure, so the document's key breaks the ties.
  if (f.Layout == kCentroCusto) s += QStringLiteral(" ORDER BY 4, 1, 3, 6, 7");
  else if (f.Layout >= kCompletoData) s += QStringLiteral(" ORDER BY 4");
  else if (f.Ordem == 1) s += QStringLiteral(" ORDER BY 2, 3, 4");
  else s += QStringLiteral(" ORDER BY 4, 2");
  return s;
}

void TRapAnalDados::PAbre(TConsulta& q, const TFiltroRapAnal& f, bool diasNumericos)
{
  q.Close();
  q.setSQL(FSql(f, diasNumericos));
  auto& p = q.Params();
  // Both helpers skip a parameter the statement does not have. The code below can therefore set
  // every possible name without repeating the conditions of FSql; a new filter there only needs
  // its name set here.
  const auto texto = [&](const QString& n, const QString& v) {
    if (TParametro* x = p.FindParam(n)) x->setAsString(v);
  };
  const auto data = [&](const QString& n, const QDate& v) {
    if (TParametro* x = p.FindParam(n)) x->setAsDateTime(v.startOfDay());
  };
  // The document half and the cheque half use the same names under different prefixes, so one pass
  // per prefix gives both the same limits.
  for (const char* pre : {"PAR", "CH"}) {
    const QString x = QLatin1String(pre);
    texto(x + QStringLiteral("CODEMPRESA1"), f.CodEmpresaIni);
    texto(x + QStringLiteral("CODEMPRESA2"), f.CodEmpresaFim);
    data(x + QStringLiteral("DATAINI"), f.VencIni);
    data(x + QStringLiteral("DATAFIM"), f.VencFim);
    data(x + QStringLiteral("DATAINIEMI"), f.EmissaoIni);
    // A start date alone is enough to filter by issue date; the missing end becomes a far future
    // day, leaving the range open.
    data(x + QStringLiteral("DATAFIMEMI"), f.EmissaoFim.isValid() ? f.EmissaoFim : QDate(2999, 1, 1));
    texto(x == u"PAR" ? QStringLiteral("PARTIPOFOR") : QStringLiteral("CHTIPOFOR"), f.TipoFor);
  }
  for (const char* pre : {"", "CH"}) {
    texto(QLatin1String(pre) + QStringLiteral("CONTACXINI"), f.ContaCxIni.isEmpty() ? QStringLiteral("0000000") : f.ContaCxIni);
    texto(QLatin1String(pre) + QStringLiteral("CONTACXFIM"), f.ContaCxFim.isEmpty() ? QStringLiteral("9999999") : f.ContaCxFim);
  }
  data(QStringLiteral("PARDATAENTRADAINI"), f.EntradaIni);
  data(QStringLiteral("PARDATAENTRADAFIM"), f.EntradaFim);
  data(QStringLiteral("PARDATAENTRADAINI2"), f.EntradaIni);
  data(QStringLiteral("PARDATAENTRADAFIM2"), f.EntradaFim);
  texto(QStringLiteral("PCENTROCUSTO"), f.CentroCusto);
  texto(QStringLiteral("PCODMOEDA"), f.CodMoeda);
  // The numbers must follow those of rna_lista, which also start at 0. Suppliers are set for both
  // halves; document types have no twin because the cheque half does not filter by them.
  for (int i = 0; i < f.Fornecedores.size(); ++i) {
    texto(QStringLiteral("PFOR%1").arg(i), f.Fornecedores[i]);
    texto(QStringLiteral("CHFOR%1").arg(i), f.Fornecedores[i]);
  }
  for (int i = 0; i < f.TiposDocto.size(); ++i) texto(QStringLiteral("PTD%1").arg(i), f.TiposDocto[i]);
  q.Open();
}

QList<TLinhaRapAnal> TRapAnalDados::FLinhas(TConsulta& q)
{
  QList<TLinhaRapAnal> r;
  r.reserve(q.RecordCount());
  // The same row object is filled again on every turn and copied into the list.
  const auto proxima = FLeitor(q);
  TLinhaRapAnal l;
  while (proxima(l)) r << l;
  return r;
}

// Needs an open query. The column positions and day formats are looked up once and copied into the
// returned function, but the query is held by reference, so it must outlive the reader and stay
// open with the same statement.
std::function<bool(TLinhaRapAnal&)> TRapAnalDados::FLeitor(TConsulta& q)
{
  // Columns by position, read through the query's typed readings (no value
  // built per column on a forward-only query).
  struct TColunas {
    int empresa, nome, fornec, tipo, docto, moeda, hist, conta, centro, desccc, venc, entrada, emissao, valorDocto, desc,
      pago, juros, valor, centroRateio, valorRateio;
    bool vencData, entradaData, emissaoData;
  };
  const auto campo = [&q](const char* c) { return q.FieldByName(QLatin1String(c)).Index(); };
  // The share columns are selected only for the cost centre layout; -1 marks them as absent.
  const auto opcional = [&q](const char* c) {
    const TCampo* f = q.FindField(QLatin1String(c));
    return f ? f->Index() : -1;
  };
  const auto ehData = [&q](int i) { return q.Fields(i).DataType() == TTipoCampo::ftDateTime; };
  // Filled by position in the order of TColunas. Nearly all members are int, so two swapped
  // entries would compile and quietly exchange columns.
  TColunas k{campo("CODEMPRESA"), campo("NOME"), campo("CODFORNEC"), campo("TIPODOCTO"), campo("CODDOCTO"),
             campo("CODMOEDA"), campo("HISTORICO"), campo("CONTACXA"), campo("CENTROCUSTO"), campo("DESCCC"),
             campo("DT_VENCIMENTO"), campo("DT_ENTRADA"), campo("DT_EMISSAO"), campo("VALORDOCTO"),
             campo("VALORDESC"), campo("VALORPAGO"), campo("JUROSMULTA"), campo("VALOR"),
             opcional("CENTROCUSTORATEIO"), opcional("VALORRATEIO"), false, false, false};
  // The column's own type tells whether the statement was built with dates or with numbers, so the
  // reader needs no flag from the caller.
  k.vencData = ehData(k.venc);
  k.entradaData = ehData(k.entrada);
  k.emissaoData = ehData(k.emissao);
  q.First();
  return [&q, k](TLinhaRapAnal& l) {
    if (q.Eof()) return false;
    const auto s = [&q](int i) { return q.texto(i).trimmed(); };
    // A day as a date, or as a yyyymmdd number (null: 0, an invalid day).
    const auto d = [&q](int i, bool data) {
      if (data) return q.data(i);
      const int n = q.inteiro(i);
      // 20240307 splits into 20240307 / 10000 = 2024, 202403 % 100 = 3 and 20240307 % 100 = 7.
      return n == 0 ? QDate() : QDate(n / 10000, n / 100 % 100, n % 100);
    };
    l.CodEmpresa = s(k.empresa);
    l.Nome = s(k.nome);
    l.CodFornec = s(k.fornec);
    l.TipoDocto = s(k.tipo);
    l.CodDocto = s(k.docto);
    l.CodMoeda = s(k.moeda);
    l.Historico = q.texto(k.hist);
    l.ContaCxa = s(k.conta);
    l.CentroCusto = s(k.centro);
    l.DescCC = s(k.desccc);
    l.Vencimento = d(k.venc, k.vencData);
    l.Entrada = d(k.entrada, k.entradaData);
    l.Emissao = d(k.emissao, k.emissaoData);
    l.ValorDocto = q.real(k.valorDocto);
    l.ValorDesc = q.real(k.desc);
    l.ValorPago = q.real(k.pago);
    l.JurosMulta = q.real(k.juros);
    l.Valor = q.real(k.valor);
    if (k.valorRateio >= 0) {
      l.CentroCustoRateio = k.centroRateio >= 0 ? s(k.centroRateio) : QString();
      l.ValorRateio = q.real(k.valorRateio);
    } else {
      // The caller passes the same row object again, so the share fields are emptied rather than
      // left with what they held before.
      l.CentroCustoRateio.clear();
      l.ValorRateio = 0;
    }
    q.Next();
    return true;
  };
}

// Returns false only when the user interrupts; a query without rows returns true with a count of 0
// and prints nothing, so the caller tells the cases apart by linhas. The count is of rows fetched,
// which in the cost centre layout can run ahead of those printed when the report is interrupted.
bool TRapAnalDados::PImprimeConsulta(TConexaoBanco* c, const TFiltroRapAnal& f, TImpressaoRapAnal& imp, int* linhas)
{
  // The rows are printed as they are fetched: none is kept.
  TConsulta q(c);
  // Set before PAbre opens the query. Printing needs no way back, since PImprime keeps for itself
  // the rows it has to look at twice.
  q.setSomenteAvante(true);
  PAbre(q, f, true);
  if (linhas) *linhas = 0;
  if (q.IsEmpty()) return true;
  const auto leitor = FLeitor(q);
  int lidas = 0;
  const bool ok = imp.PImprime([&](TLinhaRapAnal& l) {
    if (!leitor(l)) return false;
    ++lidas;
    return true;
  });
  if (linhas) *linhas = lidas;
  return ok;
}

void TRapAnalDados::PConfiguraExcel(TClassGeraRelatorioExcel& excel, const QString& titulo)
{
  // Fields are defined from the label table and the title list is replaced, so titles left from an
  // earlier report do not pile up.
  excel.NomeRelatorio = titulo;
  for (const TRnaRotulo& r : rna_kRotulos)
    excel.PDefineCampo(0, QLatin1String(r.campo), QString::fromUtf8(r.rotulo), QString::fromLatin1(r.mascara));
  excel.Titulos.clear();
  excel.Titulos << titulo;
}

// ---------------------------------------------------------------- printing

int TImpressaoRapAnal::FLarguraPagina() const
{
  switch (m_o.Layout) {
  case TRapAnalDados::kSimples: return 152;
  case TRapAnalDados::kResumoMensal: return 80;
  default: return 159;
  }
}

void TImpressaoRapAnal::PMontaCabecalho()
{
  THeaderData& h = m_motor->HeaderData;
  h = THeaderData();
  // With this option the history goes on a line of its own, so its title moves from the column
  // heading to the second heading line.
  const bool hist = m_o.Historico;
  switch (m_o.Layout) {
  case TRapAnalDados::kSimples:
    h.ColHeader1 = QStringLiteral("EMP FORNECEDOR                                               TD DOCUMENTO       "
                                  "VENCIMENTO  VLR.DOCTO   DESCONTO      JUROS  VALOR PAGO    A PAGAR, 000");
    break;
  case TRapAnalDados::kCompleto:
    h.ColHeader1 = hist ? QStringLiteral("EMP FORNECEDOR                                     TD DOCUMENTO         "
                                         "EMISSAO  VENCIMENTO      VALOR  CONTA CXA , 000")
                        : QStringLiteral("EMP FORNECEDOR                                     TD DOCUMENTO         "
                                         "EMISSAO  VENCIMENTO      VALOR  CONTA CXA HISTORICO, 000");
    break;
  case TRapAnalDados::kCompletoData:
    h.ColHeader1 = hist ? QStringLiteral("VENCIMENTO EMP FORNECEDOR                                               TD "
                                         "DOCUMENTO         EMISSAO    ENTRADA       VALOR CONTA CXA , 000")
                        : QStringLiteral("VENCIMENTO EMP FORNECEDOR                                               TD "
                                         "DOCUMENTO         EMISSAO    ENTRADA       VALOR CONTA CXA HISTORICO, 000");
    break;
  case TRapAnalDados::kCentroCusto:
    h.ColHeader1 = hist ? QStringLiteral("VENCIMENTO EMP FORNECEDOR                           TD DOCUMENTO            "
                                         "VALOR CENTRO CUSTO                 ,000")
                        : QStringLiteral("VENCIMENTO EMP FORNECEDOR                           TD DOCUMENTO            "
                                         "VALOR CENTRO CUSTO               HISTORICO,000");
    break;
  default: h.ColHeader1 = QStringLiteral("MES / ANO                VALOR,000"); break;
  }
  if (m_o.Layout != TRapAnalDados::kResumoMensal) {
    if (m_o.ChequesPre && hist) h.ColHeader2 = QStringLiteral("(*) CHEQUES                   HISTORICO, 000");
    else if (m_o.ChequesPre) h.ColHeader2 = QStringLiteral("(*) CHEQUES, 000");
    else if (hist) h.ColHeader2 = QStringLiteral("                              HISTORICO, 000");
    else h.ColHeader2 = QStringLiteral(", 000");
  }
  m_motor->PageHeader = true;
  m_motor->PageWidth = FLarguraPagina();
  h.Title1 = QStringLiteral("RELATORIO DE CONTAS A PAGAR ANALITICO");
  h.Title2 = QStringLiteral("Período: ") + m_o.VencIniTexto + QStringLiteral(" a ") + m_o.VencFimTexto;
  h.Left2 = NomeFilialAtual;
  h.Left3 = TituloSistema;
  h.Title3 = m_o.Titulo3;
}

bool TImpressaoRapAnal::FEhRateio(const TLinhaRapAnal& l)
{
  // Every row without its own cost centre, other than a post-dated cheque,
  // is a share; one without split rows is a share of nothing (0,00).
  return l.CentroCusto.isEmpty() && l.TipoDocto != u"CH";
}

double TImpressaoRapAnal::FValorRateio(const TLinhaRapAnal& l, double somaRateio)
{
  const double r = l.ValorRateio, s = somaRateio;
  const double p = (r > 0.001 && s > 0.001) ? r / s : 0;
  return r - p * l.ValorPago - p * (l.ValorDesc - (l.ValorDocto - s)) + p * l.JurosMulta;
}

void TImpressaoRapAnal::escreve(const QString& linha) { m_motor->PrintText({}, linha, 0, true); }

// Finishes the row's text but leaves the last write to the caller. When the history takes its own
// line, the row is written here and linha is replaced by the history line, so the caller's escreve
// prints that one. A blank history stays on the row and costs no extra line.
void TImpressaoRapAnal::historico(QString& linha, const TLinhaRapAnal& l, int largura)
{
  if (m_o.Historico && !l.Historico.trimmed().isEmpty()) {
    escreve(linha);
    linha = QString(30, u' ');
    rna_pe(linha, l.Historico, 100);
    return;
  }
  linha += u' ';
  rna_pe(linha, l.Historico, largura);
}

// Adapts a list to the reader form, so both sources go through the same printing code.
bool TImpressaoRapAnal::PImprime(const QList<TLinhaRapAnal>& linhas)
{
  qsizetype i = 0;
  return PImprime([&](TLinhaRapAnal& l) {
    if (i >= linhas.size()) return false;
    l = linhas[i++];
    return true;
  });
}

// Without a callback the report cannot be interrupted. A true result means the document is already
// ended here, so the caller must leave at once and print no totals.
bool TImpressaoRapAnal::interrompe()
{
  if (!FInterromper || !FInterromper()) return false;
  escreve(QString());
  escreve(QStringLiteral("**** RELATORIO INTERROMPIDO PELO USUARIO ****"));
  m_motor->NewPage();
  m_motor->EndDoc();
  return true;
}

bool TImpressaoRapAnal::PImprime(const std::function<bool(TLinhaRapAnal&)>& proxima)
{
  PMontaCabecalho();
  // Clearing the sums lets the same object print again. G, M and D are the grand, month or
  // supplier, and day totals of the amounts; R and E serve the rounding of shares.
  G = M = D = TD = TDe = TJ = TP = R = E = 0;
  m_diaMostrado.clear();
  TLinhaRapAnal atual, seguinte;
  bool tem = proxima(atual);
  if (tem) {
    // Taking the break keys from the first row keeps that row from closing a group that never
    // began.
    m_fornQuebra = atual.CodFornec;
    m_vencQuebra = atual.Vencimento;
  }
  // The cost-centre layout prints the shares of a split document together:
  // the shares are read to the document's last one (the rows of one
  // document are consecutive) and their split values summed.
  const bool porDocumento = m_o.Layout == TRapAnalDados::kCentroCusto;
  QList<TLinhaRapAnal> partes;
  while (tem) {
    if (!porDocumento) {
      if (interrompe()) return false;
      PImprimeLinha(atual, true, 0);
      if (aoPasso) aoPasso();
      tem = proxima(atual);
      continue;
    }
    partes.clear();
    partes << atual;
    const QString chave = rna_chave(atual);
    double soma = atual.ValorRateio;
    // Reading ahead is the only way to know a document has ended. The row that breaks the loop
    // belongs to the next document and waits in seguinte: for rows A, A, B the two A rows are
    // printed and the swap below makes B the current one. The sum must be complete before the
    // first share is printed, since each share is a proportion of it.
    while ((tem = proxima(seguinte)) && rna_chave(seguinte) == chave) {
      soma += seguinte.ValorRateio;
      partes << seguinte;
    }
    for (qsizetype k = 0; k < partes.size(); ++k) {
      if (interrompe()) return false;
      PImprimeLinha(partes[k], k + 1 == partes.size(), soma);
      if (aoPasso) aoPasso();
    }
    if (tem) std::swap(atual, seguinte);
  }
  PImprimeTotais();
  return true;
}

void TImpressaoRapAnal::PImprimeLinha(const TLinhaRapAnal& l, bool ultimaParte, double somaRateio)
{
  // Both breaks come before the row is added, so the totals they print cover only the rows already
  // written. The day is closed first because its total lies inside the month's.
  PQuebraDia(&l, false);
  PQuebraMesFornecedor(&l, false);
  // Copies, because a share replaces them with its own amount while the row keeps the document's.
  double valor = l.Valor, docto = l.ValorDocto;
  // The line is built in one text, each column appended in place.
  QString linha;
  linha.reserve(FLarguraPagina() + 8);
  const auto coluna = [&](const QString& texto, int largura) {
    rna_pe(linha, texto, largura);
    linha += u' ';
  };
  const auto inicio = [&] {
    rna_pe(linha, l.CodEmpresa, 2);
    linha += QLatin1String("  ");
    coluna(l.CodFornec, 6);
  };
  const auto inicio2 = [&] {
    linha += m_colunaData;
    linha += u' ';
    inicio();
  };
  // The amount, the cash account and the history that end the two complete layouts.
  const auto valorConta = [&](QLatin1String separador) {
    linha += rna_v(l.Valor);
    linha += separador;
    rna_pe(linha, l.ContaCxa, 9);
    historico(linha, l, 25);
    escreve(linha);
  };
  switch (m_o.Layout) {
  case TRapAnalDados::kSimples: {
    // This mask is one character longer than that of the other amounts; the grand total line
    // leaves two spaces before the paid total.
    static const TMascaraValor pago(QStringLiteral("####,##0.00"));
    inicio();
    coluna(l.Nome, 49);
    coluna(l.TipoDocto, 2);
    coluna(l.CodDocto, 15);
    coluna(rna_d(l.Vencimento), 10);
    for (const double v : {l.ValorDocto, l.ValorDesc, l.JurosMulta}) {
      linha += rna_v(v);
      linha += u' ';
    }
    linha += pago.formata(l.ValorPago);
    linha += u' ';
    linha += rna_v(l.Valor);
    escreve(linha);
    // In this layout the history appears only on a line of its own, and only when the option is
    // on.
    if (m_o.Historico && !l.Historico.trimmed().isEmpty()) escreve(QString(30, u' ') + rna_t(l.Historico, 100));
    break;
  }
  case TRapAnalDados::kCompleto:
    inicio();
    coluna(l.Nome, 39);
    coluna(l.TipoDocto, 2);
    coluna(l.CodDocto, 15);
    coluna(rna_d(l.Emissao), 10);
    coluna(rna_d(l.Vencimento), 10);
    valorConta(QLatin1String("  "));
    break;
  case TRapAnalDados::kCompletoData:
    inicio2();
    coluna(l.Nome, 49);
    coluna(l.TipoDocto, 2);
    coluna(l.CodDocto, 15);
    coluna(rna_d(l.Emissao), 10);
    coluna(rna_d(l.Entrada), 10);
    valorConta(QLatin1String(" "));
    break;
  case TRapAnalDados::kCentroCusto: {
    // A pointer, so that a share can show its own cost centre without copying the text.
    const QString* centro = &l.CentroCusto;
    if (FEhRateio(l)) {
      const double v = FValorRateio(l, somaRateio);
      const bool ultima = ultimaParte;
      // E gathers the exact shares and R the rounded ones already printed. Three shares of
      // 33.333... print 33,33 and 33,33, and the last prints 100.00 - 66.66 = 33.34 where plain
      // rounding would lose a cent.
      E += v;
      // The last share prints the document's rounded amount less the shares
      // printed before it, so the shares always add up to the document.
      valor = ultima ? FArredondaDecimais(E, 2) - R : FArredondaDecimais(v, 2);
      // Rounds again because subtracting two rounded doubles can leave a tiny remainder, which
      // would build up in R and in the totals.
      valor = FArredondaDecimais(valor, 2);
      R += valor;
      // Cleared on the last share so that the next document starts from zero.
      if (ultima) R = E = 0;
      docto = valor;
      centro = &l.CentroCustoRateio;
    }
    inicio2();
    coluna(l.Nome, 29);
    coluna(l.TipoDocto, 2);
    coluna(l.CodDocto, 15);
    linha += rna_v(valor);
    linha += u' ';
    coluna(*centro, 7);
    rna_pe(linha, l.DescCC, 20);
    historico(linha, l, 48);
    escreve(linha);
    break;
  }
  // The monthly summary prints nothing per row; its rows only feed the sums below, and
  // PQuebraMesFornecedor writes the line when the month ends.
  default: break;
  }
  // The amount is added as printed, after the rounding of shares, so the totals agree with the
  // lines above them. TD, TDe, TJ and TP reach the paper only in the simple layout.
  G += valor;
  M += valor;
  D += valor;
  TD += docto;
  TDe += l.ValorDesc;
  TJ += l.JurosMulta;
  TP += l.ValorPago;
}

// Prints the total of the day that ended and prepares the date column for the next row. At the end
// of the report l is null and fim forces the break.
void TImpressaoRapAnal::PQuebraDia(const TLinhaRapAnal* l, bool fim)
{
  if (m_o.Layout != TRapAnalDados::kCompletoData && m_o.Layout != TRapAnalDados::kCentroCusto) {
    m_colunaData.clear();
    return;
  }
  const QString dia = l ? rna_d(l->Vencimento) : QString();
  if (fim || dia != m_diaMostrado) {
    // Compared in whole cents: 0.004 rounds to 0 and prints no total. This also silences the first
    // row, when nothing has been summed yet.
    if (qRound64(D * 100) > 0) {
      escreve(QString());
      escreve(rna_t(QStringLiteral(" TOTAL DO DIA ") + m_diaMostrado + QStringLiteral(":  "),
                    m_o.Layout == TRapAnalDados::kCompletoData ? 113 : 71) +
              rna_v(D));
      escreve(QString());
    }
    // Changed only after the total is written, because its label needs the day that is ending.
    m_diaMostrado = dia;
    D = 0;
    m_colunaData = rna_t(dia, 10);
  } else {
    // A repeated day is left blank, at the same width, so the date shows only on the first row of
    // each day.
    m_colunaData = QString(10, u' ');
  }
}

void TImpressaoRapAnal::PQuebraMesFornecedor(const TLinhaRapAnal* l, bool fim)
{
  // Each date is moved to its month's last day, so 07/03/2024 and 20/03/2024 compare equal while
  // March of another year does not. Two missing dates also compare equal.
  const auto fimMes = [](const QDate& d) { return d.isValid() ? QDate(d.year(), d.month(), d.daysInMonth()) : QDate(); };
  // The test of fim comes first because l is null at the end of the report.
  const bool mudaMes = fim || fimMes(l->Vencimento) != fimMes(m_vencQuebra);
  const bool mudaForn = fim || l->CodFornec != m_fornQuebra;
  // Starts the next group. It must run after the total is written, since it clears M and replaces
  // the date from which the month's name is taken. The new page follows either kind of break,
  // month or supplier, but not the last one.
  const auto lembra = [&] {
    if (l) {
      m_fornQuebra = l->CodFornec;
      m_vencQuebra = l->Vencimento;
    }
    M = 0;
    if (!fim && m_o.UmFornecedorPorPagina) m_motor->NewPage();
  };
  // The summary breaks by month alone and ignores the choice of totals, its month line being the
  // report itself.
  if (m_o.Layout == TRapAnalDados::kResumoMensal) {
    if (!mudaMes) return;
    const QString mes = m_vencQuebra.isValid()
                          ? TFuncoesTexto::FNomeMes(m_vencQuebra.month()) + u'/' + QString::number(m_vencQuebra.year())
                          : QString();
    escreve(rna_t(mes.left(16), 20) + rna_v(M));
    lembra();
    return;
  }
  if (m_o.TotalizaMesFornecedor) {
    // The break must follow the sort order: by supplier when Ordem is 1, by month otherwise.
    const bool alfa = m_o.Ordem == 1;
    if (alfa ? !mudaForn : !mudaMes) return;
    escreve(QString());
    escreve(rna_t(alfa ? QStringLiteral("TOTAL DO FORNECEDOR") : QStringLiteral("TOTAL DO MES"),
                  rna_kLargMes[m_o.Layout]) +
            rna_v(M));
    escreve(QString());
    lembra();
    return;
  }
  // Reached only when no totals were asked for; a change of supplier then just turns the page.
  if (m_o.UmFornecedorPorPagina && !fim && mudaForn) {
    m_fornQuebra = l->CodFornec;
    m_motor->NewPage();
  }
}

void TImpressaoRapAnal::PImprimeTotais()
{
  // The open day and the open month or supplier are closed before the rule, in the same order as
  // between rows. Without these calls the last group would have no total, since breaks are
  // otherwise noticed only when a following row arrives.
  PQuebraDia(nullptr, true);
  PQuebraMesFornecedor(nullptr, true);
  const QString regua(FLarguraPagina(), u'-');
  escreve(regua);
  // The label width of 91 is the sum of the columns before the document amount, 11+50+3+16+11, so
  // the totals begin under that column.
  if (m_o.Layout == TRapAnalDados::kSimples)
    escreve(rna_t(QStringLiteral("TOTAL GERAL"), 91) + rna_v(TD) + u' ' + rna_v(TDe) + u' ' + rna_v(TJ) +
            QStringLiteral("  ") + rna_v(TP) + u' ' + rna_v(G));
  else escreve(rna_t(QStringLiteral("TOTAL GERAL"), rna_kLargGeral[m_o.Layout]) + rna_v(G));
  escreve(regua);
  m_motor->NewPage();
  m_motor->EndDoc();
}

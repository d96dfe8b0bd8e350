/*
 * Prints cash-account movements as an 80-column text report broken by cost centre. PCabecalho
 * fills the header texts and the page width; PImprime then sorts the work table, walks it once and
 * writes a heading, the account lines and a subtotal for each run of rows with the same cost
 * centre. The helpers at the top keep headings and totals in fixed columns. The grand total stays
 * in TotalGeral after the run.
 */
#include "payables/cashflow/UImpressaoContasCentroCusto.h"
#include "core/controles/UDadosMemoria.h"
#include "reporting/textprint/UPrintFast.h"

namespace {
const QString icc_mascara = QStringLiteral("###,###,##0.00");
constexpr int icc_largura = 80;

void icc_cabecalhoCentro(TPrintFast* m, TDadosMemoria& t, int i)
{
  m->PrintText({}, QStringLiteral("CENTRO DE CUSTO ") + t.valor(i, "CentroCusto").toString().trimmed(), 0, false);
  m->PrintText({}, QStringLiteral("-") + t.valor(i, "DescCCusto").toString().trimmed(), 19, true);
}

// Both labels in use are 16 characters long, so from column 42 the amount starts at 58, the column
// of the amounts above it.
void icc_total(TPrintFast* m, const QString& rotulo, double valor)
{
  m->PrintText({}, rotulo + m->FormatNumber(icc_mascara, valor), 42, true);
}
} // namespace

QString TImpressaoContasCentroCusto::linhaFilial(const QString& nomeIni, const QString& nomeFim)
{
  QString l = QStringLiteral("FILIAL: ") + nomeIni + QStringLiteral(" A ") + nomeFim;
  if (l.size() >= icc_largura) return l;
  const int falta = icc_largura - int(l.size());
  int n = falta / 2;
  if (falta % 2 != 0 && n % 2 != 0) ++n; // a half goes to the even neighbour
  l = QString(n, QLatin1Char(' ')) + l + QString(n, QLatin1Char(' '));
  // A text of 75 characters lacks five blanks: two go on each side, giving 79, and this adds the
  // last one on the right.
  if (l.size() < icc_largura) l += QLatin1Char(' ');
  return l;
}

QString TImpressaoContasCentroCusto::FFormataContaCxa(const QString& conta)
{
  if (conta.size() != 7) return conta;
  return conta.left(2) + QLatin1Char('.') + conta.mid(2, 2) + QLatin1Char('.') + conta.mid(4);
}

void TImpressaoContasCentroCusto::PCabecalho(TPrintFast* m, const TCabecalhoContaCCusto& c)
{
  THeaderData& h = m->HeaderData;
  h.Title1 = QStringLiteral("PERIODO: ") + c.DataIni + QStringLiteral(" A ") + c.DataFim;
  h.Title2 = QStringLiteral("\r") + linhaFilial(c.NomeEmpresaIni, c.NomeEmpresaFim);
  h.Title3 = QStringLiteral("CENTRO CUSTO: ") + c.CodCC1 + QLatin1Char('-') + c.DescCC1 + QStringLiteral(" A ") +
             c.CodCC2 + QLatin1Char('-') + c.DescCC2;
  h.Title4 = QStringLiteral("CONTA CAIXA: ") + c.ContaCxa1 + QStringLiteral(" A ") + c.ContaCxa2;
  h.Left2 = c.NomeEmpresaLogada;
  h.ColHeader1 = QStringLiteral("DESCRICAO,000;CONTA CAIXA,045;VALOR,067");
  m->PageWidth = icc_largura;
}

void TImpressaoContasCentroCusto::PImprime(TPrintFast* m, TDadosMemoria& t)
{
  // Cleared before the empty check, so an empty table leaves 0 and not the total of an earlier
  // run.
  TotalGeral = 0;
  if (PIniciaBarra) PIniciaBarra(t.RecordCount());
  t.ordenaPorCampos({QStringLiteral("CentroCusto"), QStringLiteral("ContaCx")});
  if (t.IsEmpty()) return;
  double subtotal = 0;
  // The first heading is written from row 0 ahead of the loop, so the table must already be sorted
  // here and the loop breaks just on a change of centre.
  QString atual = t.valor(0, "CentroCusto").toString().trimmed();
  icc_cabecalhoCentro(m, t, 0);
  for (int i = 0; i < t.RecordCount(); ++i) {
    if (PAvancaBarra) PAvancaBarra();
    const QString centro = t.valor(i, "CentroCusto").toString().trimmed();
    if (centro != atual) {
      icc_total(m, QStringLiteral("SUB TOTAL   --> "), subtotal);
      m->PrintText({}, QString(), 0, true);
      icc_cabecalhoCentro(m, t, i);
      subtotal = 0;
      atual = centro;
    }
    const double valor = t.valor(i, "ValorMov").toDouble();
    m->PrintText({}, t.valor(i, "Descricao").toString().trimmed(), 0, false);
    m->PrintText({}, FFormataContaCxa(t.valor(i, "ContaCx").toString().trimmed()), 45, false);
    m->PrintText({}, m->FormatNumber(icc_mascara, valor), 58, true);
    subtotal += valor;
    TotalGeral += valor;
  }
  // No change of centre follows the last block, so its subtotal is written here.
  icc_total(m, QStringLiteral("SUB TOTAL   --> "), subtotal);
  m->PrintText({}, QString(), 0, true);
  m->PrintText({}, TPrintFast::ReplicateChar(QLatin1Char('-'), icc_largura), 0, true);
  icc_total(m, QStringLiteral("TOTAL GERAL --> "), TotalGeral);
  m->NewPage();
}

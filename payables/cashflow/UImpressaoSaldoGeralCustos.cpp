/*
 * Prints the balance of costs by cost centre in four layouts. The two simple ones sort the work
 * table by cost centre and print its rows directly. The two detailed ones are led by a second
 * table of cost centres and first call indexaCentros, whose maps of rows and sums linhaCentro and
 * PImprimeContasCaixa then read; forecasts come from FDados when it is set. All layouts reset the
 * run flags, fill the header through cabecalho and ask FRelatorioInterrompido as they go, which
 * prints a notice and ends the job on request. A run that reaches its end closes the job through
 * encerra.
 */
#include "payables/cashflow/UImpressaoSaldoGeralCustos.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UDadosMemoria.h"
#include "core/funcoes/UTexto.h"
#include "payables/cashflow/USaldoGeralCustos.h"
#include "reporting/textprint/UPrintFast.h"
#include <QDateTime>
#include <QSet>
#include <algorithm>

const QString TImpressaoSaldoGeralCustos::MensagemInterrompido =
  QStringLiteral("**** RELATORIO INTERROMPIDO PELO USUARIO ****");

namespace {
const QString igc_mascara = QStringLiteral("###,##0.00");
// One heading text for all columns, placed at column 0, so its inner blanks must follow the print
// columns used in igc_colunas.
const QString igc_colDetalhado =
  QStringLiteral("CÓDIGO     CENTRO CUSTO                                            VALOR PREVISTO        VALOR PAGO"
                 "    VALOR A PAGAR        REALIZADO            SALDO,000");

// Thirteen characters fit between the amount columns, which are 17 or 18 apart, and from column
// 137 they reach exactly the page width of 150.
QString igc_valor(TPrintFast* m, double v) { return FAlinhaDireita(m->FormatNumber(igc_mascara, v), 13); }

QString igc_texto(TDadosMemoria& t, int i, const char* campo) { return t.valor(i, QLatin1String(campo)).toString().trimmed(); }
// A null or non-numeric field counts as 0, which is how QVariant converts it.
double igc_numero(TDadosMemoria& t, int i, const char* campo) { return t.valor(i, QLatin1String(campo)).toDouble(); }

// The five amount columns of the detailed layouts.
void igc_colunas(TPrintFast* m, double previsto, double pago, double aPagar)
{
  m->PrintText({}, igc_valor(m, previsto), 68, false);
  m->PrintText({}, igc_valor(m, pago), 86, false);
  m->PrintText({}, igc_valor(m, aPagar), 103, false);
  // Realized is paid plus still to pay: 300 and 200 give 500.
  m->PrintText({}, igc_valor(m, pago + aPagar), 120, false);
  // Balance is forecast less realized: 1000 - 500 = 500. It turns negative when the centre goes
  // over its forecast.
  m->PrintText({}, igc_valor(m, previsto - (pago + aPagar)), 137, true);
}

// The rows of one cost centre (in table order) in the order of account kind, account and date.
QList<int> igc_linhasCentro(TDadosMemoria& t, QList<int> r)
{
  // Sorts row numbers, not the table, so the row numbers held for the other centres stay valid.
  // The list is a copy, and rows equal in kind, account and date keep their table order.
  std::stable_sort(r.begin(), r.end(), [&t](int a, int b) {
    const int oa = t.valor(a, "Ordem").toInt(), ob = t.valor(b, "Ordem").toInt();
    if (oa != ob) return oa < ob;
    const QString ca = igc_texto(t, a, "ContaCxa"), cb = igc_texto(t, b, "ContaCxa");
    if (ca != cb) return ca < cb;
    return t.valor(a, "Data").toDateTime() < t.valor(b, "Data").toDateTime();
  });
  return r;
}
} // namespace

// The maps hold row numbers, so they hold good only until the table is sorted or changed; the
// detailed layouts rebuild them on each run. Both are keyed by the trimmed code, and lookups must
// use it trimmed too.
void TImpressaoSaldoGeralCustos::indexaCentros(TDadosMemoria& t)
{
  // One pass over the movements: each cost centre's rows and sums, so that a
  // layout never reads the whole table again for every cost centre.
  FLinhasCentro.clear();
  FSomasCentro.clear();
  for (int i = 0; i < t.RecordCount(); ++i) {
    const QString centro = igc_texto(t, i, "CentroCusto");
    // A centre gets a key only when it has a movement; the analytic detailed layout relies on this
    // to find centres without any.
    FLinhasCentro[centro] << i;
    // The first access creates the pair with both sums at 0. Rows paying 100 and 50, with 20 and 0
    // still to pay, end as 150 and 20.
    auto& s = FSomasCentro[centro];
    s.first += igc_numero(t, i, "ValorPago");
    s.second += igc_numero(t, i, "ValorAPagar");
  }
}

// The one place that calls EndDoc, so Encerrado tells whether the job of this run has been closed
// here.
void TImpressaoSaldoGeralCustos::encerra(TPrintFast* m)
{
  m->EndDoc();
  Encerrado = true;
}

void TImpressaoSaldoGeralCustos::processa()
{
  if (ProcessaMensagens) ProcessaMensagens();
}

// Returns true when the run must stop; callers then leave at once without printing their totals,
// because the job has already been ended. With no PedidoInterrupcao set, a run can't be
// interrupted.
bool TImpressaoSaldoGeralCustos::FRelatorioInterrompido(TPrintFast* m)
{
  if (!PedidoInterrupcao || !PedidoInterrupcao()) return false;
  // Keeps a repeated call from printing the notice or ending the job a second time.
  if (!InterrupcaoImpressa) {
    m->PrintText({}, QString(), 0, true);
    m->PrintText({}, MensagemInterrompido, 0, true);
    encerra(m);
    InterrupcaoImpressa = true;
  }
  Interrompido = true;
  return true;
}

// Looks up the name with one query per call; a blank code returns empty without one. The result is
// cut to 35 characters, which from column 115 just fills the 150 columns of the analytic layout.
QString TImpressaoSaldoGeralCustos::NomeFornecedor(const QString& codFornec) const
{
  const QString c = codFornec.trimmed();
  if (c.isEmpty()) return {};
  TConsulta q(FConexao);
  // A code starting with a capital R belongs to REQUISITANTES, and the five characters after the
  // letter are its key: "R00012" looks up "00012".
  if (c.startsWith(QLatin1Char('R'))) {
    q.setSQL("SELECT DESCRICAO FROM REQUISITANTES WHERE CODREQUISITANTES = :COD");
    q.ParamByName("COD").setAsString(c.mid(1, 5));
  } else {
    q.setSQL("SELECT NOME FROM FORNECE WHERE CODFORNEC = :COD");
    q.ParamByName("COD").setAsString(c);
  }
  q.Open();
  return q.Eof() ? QString() : q.Fields(0).AsString().trimmed().left(35);
}

// Has to run before the first line is printed: the layouts draw their rules to the PageWidth set
// here.
void TImpressaoSaldoGeralCustos::cabecalho(TPrintFast* m, const QString& titulo1, const QString& titulo2,
                                           const QString& colunas, int largura, const TOpcoesImpressaoCustos& o)
{
  THeaderData& h = m->HeaderData;
  h.Title1 = titulo1;
  h.Title2 = titulo2;
  h.Left2 = o.NomeEmpresaLogada;
  h.Left3 = o.TituloJanelaPrincipal;
  h.ColHeader1 = colunas;
  m->PageWidth = largura;
}

void TImpressaoSaldoGeralCustos::PImprimeSintetico(TPrintFast* m, TDadosMemoria& t, const TOpcoesImpressaoCustos& o)
{
  Interrompido = false;
  Encerrado = false;
  cabecalho(m, QStringLiteral(" RELATORIO GERAL DO SALDO DE CUSTOS - SINTETICO"),
            QStringLiteral("PERIODO: ") + o.DataIni + QStringLiteral(" A ") + o.DataFim,
            QStringLiteral("DESCRICAO                     CENTRO CUSTO          VALOR TOTAL,000"), 80, o);
  t.ordenaPorCampos({QStringLiteral("CentroCusto")});
  if (PIniciaBarra) PIniciaBarra(t.RecordCount());
  double total = 0;
  for (int i = 0; i < t.RecordCount(); ++i) {
    const double v = igc_numero(t, i, "Valor");
    // Rows with value 0 are dropped unless all centres are wanted; the total is the same either
    // way.
    if (v == 0 && !o.TodosCentros) continue;
    if (FRelatorioInterrompido(m)) return;
    m->PrintText({}, igc_texto(t, i, "Descricao"), 0, false);
    m->PrintText({}, igc_texto(t, i, "CentroCusto"), 35, false);
    m->PrintText({}, igc_valor(m, v), 50, true);
    total += v;
  }
  if (PAvancaBarra) PAvancaBarra();
  processa();
  m->PrintText({}, TPrintFast::ReplicateChar(QLatin1Char('-'), m->PageWidth), 0, true);
  m->PrintText({}, QStringLiteral("Total Geral >>> :"), 0, false);
  m->PrintText({}, m->FormatNumber(igc_mascara, total), 53, true);
  m->PrintText({}, TPrintFast::ReplicateChar(QLatin1Char('='), m->PageWidth), 0, true);
  m->NewPage();
  encerra(m);
}

void TImpressaoSaldoGeralCustos::PImprimeAnalitico(TPrintFast* m, TDadosMemoria& t, const TOpcoesImpressaoCustos& o)
{
  Interrompido = false;
  Encerrado = false;
  cabecalho(m, QStringLiteral("RELATORIO GERAL DO SALDO DE CUSTOS - ANALITICO"),
            QStringLiteral("PERIODO : ") + o.DataIni + QStringLiteral(" a ") + o.DataFim,
            QStringLiteral("EMP.,1;ORIGEM,7;DOCTO,25;T.DOC.,40;HISTORICO,48;DATA,85;VALOR TOTAL,102;FORNECEDOR,115"),
            150, o);
  t.ordenaPorCampos({QStringLiteral("CentroCusto")});
  if (PIniciaBarra) PIniciaBarra(t.RecordCount());
  QString anterior;
  double subtotal = 0, total = 0;
  // Blank means all cost centres.
  const QString escolhido = o.CodCentroCusto.trimmed();
  for (int i = 0; i < t.RecordCount(); ++i) {
    if (FRelatorioInterrompido(m)) return;
    const QString centro = igc_texto(t, i, "CentroCusto");
    if (!escolhido.isEmpty() && centro != escolhido) continue;
    // Works on neighbouring rows, so it depends on the sort by cost centre above. Rows of centres
    // not chosen never reach this test and leave anterior as it was.
    if (centro != anterior) {
      // Before the first centre the subtotal is still 0, so no subtotal line precedes the first
      // heading.
      if (subtotal > 0) {
        m->PrintText({}, QStringLiteral("----------"), 104, true);
        m->PrintText({}, QStringLiteral("SUB TOTAL -------> "), 84, false);
        m->PrintText({}, m->FormatNumber(igc_mascara, subtotal), 90, true);
      }
      m->PrintText({}, TPrintFast::ReplicateChar(QLatin1Char('-'), m->PageWidth), 0, true);
      m->PrintText({}, QStringLiteral("Centro de Custo:"), 0, false);
      m->PrintText({}, centro, 14, false);
      m->PrintText({}, igc_texto(t, i, "Descricao"), 25, true);
      m->PrintText({}, QString(), 0, true);
      subtotal = 0;
    }
    const double v = igc_numero(t, i, "Valor");
    const QDateTime data = t.valor(i, "Data").toDateTime();
    m->PrintText({}, igc_texto(t, i, "CodEmpresa"), 2, false);
    m->PrintText({}, igc_texto(t, i, "Origem"), 7, false);
    m->PrintText({}, igc_texto(t, i, "Documento"), 25, false);
    m->PrintText({}, igc_texto(t, i, "TipoDocto"), 41, false);
    m->PrintText({}, igc_texto(t, i, "Historico"), 48, false);
    // A missing or invalid date leaves the column blank.
    m->PrintText({}, data.isValid() ? data.date().toString(QStringLiteral("dd/MM/yyyy")) : QString(), 85, false);
    m->PrintText({}, m->FormatNumber(igc_mascara, v), 102, false);
    m->PrintText({}, NomeFornecedor(igc_texto(t, i, "CodFornec")), 115, true);
    subtotal += v;
    total += v;
    anterior = centro;
    if (PAvancaBarra) PAvancaBarra();
    processa();
  }
  // The last centre has no following one to trigger its subtotal, so it is printed here, without a
  // condition: a run with no rows shows 0.
  m->PrintText({}, QStringLiteral("----------"), 104, true);
  m->PrintText({}, QStringLiteral("Sub Total -------> "), 84, false);
  m->PrintText({}, m->FormatNumber(igc_mascara, subtotal), 90, true);
  m->PrintText({}, TPrintFast::ReplicateChar(QLatin1Char('='), m->PageWidth), 0, true);
  m->PrintText({}, QStringLiteral("Total Geral   ---> ") + m->FormatNumber(igc_mascara, total), 0, true);
  m->PrintText({}, TPrintFast::ReplicateChar(QLatin1Char('='), m->PageWidth), 0, true);
  m->NewPage();
  encerra(m);
}

// Prints one cost centre from row i of the centre table, with the sums gathered by indexaCentros,
// which must have run before. A null totais means that the caller keeps no grand total.
void TImpressaoSaldoGeralCustos::linhaCentro(TPrintFast* m, TDadosMemoria& d, int i, double* totais)
{
  const QString centro = igc_texto(d, i, "CodCentroCusto");
  // A centre without movements isn't in the map and gets the default pair, so it prints with 0
  // paid and 0 to pay.
  const auto somas = FSomasCentro.value(centro);
  const double pago = somas.first;
  const double aPagar = somas.second;
  const double previsto = igc_numero(d, i, "VlrPrevisto");
  if (totais) {
    totais[0] += previsto;
    totais[1] += pago;
    totais[2] += aPagar;
  }
  m->PrintText({}, centro, 0, false);
  m->PrintText({}, igc_texto(d, i, "CentroCusto"), 11, false);
  igc_colunas(m, previsto, pago, aPagar);
}

void TImpressaoSaldoGeralCustos::PImprimeSinteticoDetalhado(TPrintFast* m, TDadosMemoria& t, TDadosMemoria& d,
                                                            const TOpcoesImpressaoCustos& o)
{
  Interrompido = false;
  Encerrado = false;
  cabecalho(m, QStringLiteral("RELATORIO GERAL DO SALDO DE CUSTOS - SINTETICO DETALHADO"),
            QStringLiteral("PERIODO: ") + o.DataIni + QStringLiteral(" A ") + o.DataFim, igc_colDetalhado, 150, o);
  // Both steps come before the loop: the forecasts are fetched before a VlrPrevisto is read, and
  // the sums before linhaCentro looks them up.
  if (FDados) FDados->PBuscaPrevisoes();
  indexaCentros(t);
  double totais[3] = {0, 0, 0};
  if (PIniciaBarra) PIniciaBarra(d.RecordCount());
  for (int i = 0; i < d.RecordCount(); ++i) {
    if (PAvancaBarra) PAvancaBarra();
    processa();
    if (FRelatorioInterrompido(m)) return;
    linhaCentro(m, d, i, totais);
  }
  m->PrintText({}, QString(), 0, true);
  m->PrintText({}, QStringLiteral("Total Geral...:"), 52, false);
  // Three totals are enough, as igc_colunas works out realized and balance from them just as it
  // does for a single line.
  igc_colunas(m, totais[0], totais[1], totais[2]);
  m->NewPage();
  encerra(m);
}

// Returns false when there are no cost centres at all. An interrupted run also returns true, so a
// caller that needs to know must look at Interrompido.
bool TImpressaoSaldoGeralCustos::PImprimeAnaliticoDetalhado(TPrintFast* m, TDadosMemoria& t, TDadosMemoria& d,
                                                            const TOpcoesImpressaoCustos& o)
{
  Interrompido = false;
  Encerrado = false;
  cabecalho(m, QStringLiteral("RELATORIO GERAL DO SALDO DE CUSTOS - ANALITICO DETALHADO"),
            QStringLiteral("PERIODO: ") + o.DataIni + QStringLiteral(" A ") + o.DataFim, igc_colDetalhado, 150, o);
  if (FDados) FDados->PBuscaPrevisoes();
  if (d.IsEmpty()) {
    // Nothing to print: the job begun for it is ended all the same.
    encerra(m);
    return false;
  }
  indexaCentros(t);
  if (PIniciaBarra) PIniciaBarra(d.RecordCount());
  for (int i = 0; i < d.RecordCount(); ++i) {
    const QString centro = igc_texto(d, i, "CodCentroCusto");
    // Centres without movements are listed only on request.
    if (!o.ListaContaSemMov && !FLinhasCentro.contains(centro)) continue;
    linhaCentro(m, d, i, nullptr);
    m->PrintText({}, QStringLiteral("CÓDIGO      CONTA CAIXA"), 5, true);
    PImprimeContasCaixa(m, t, centro);
    // PImprimeContasCaixa returns nothing, so an interruption inside it shows only in the flag;
    // testing that first avoids asking again.
    if (Interrompido || FRelatorioInterrompido(m)) return true;
  }
  m->NewPage();
  encerra(m);
  return true;
}

// Prints the accounts of one centre: first those that have just a forecast, then those with
// movements, each with a heading, its documents and a subtotal. It reads the rows from
// FLinhasCentro, so indexaCentros must have run on the same table.
void TImpressaoSaldoGeralCustos::PImprimeContasCaixa(TPrintFast* m, TDadosMemoria& t, const QString& centro)
{
  const QList<int> linhas = igc_linhasCentro(t, FLinhasCentro.value(centro));
  // The progress is started anew for each centre, counted in its movements.
  if (PIniciaBarra) PIniciaBarra(int(linhas.size()));
  // Accounts with movements are collected first so that the forecast lines can pass them over;
  // their forecast appears in the subtotal, and would otherwise be printed twice.
  QSet<QString> contas;
  for (int l : linhas) contas.insert(igc_texto(t, l, "ContaCxa"));
  // Accounts with forecasts only: one line per forecast row.
  if (FDados)
    for (const TPrevisaoCentro& p : FDados->previsoesCentro(centro)) {
      if (contas.contains(p.ContaCxa)) continue;
      m->PrintText({}, p.ContaCxa, 5, false);
      m->PrintText({}, FDados->FDescricaoContaCaixa(p.ContaCxa), 17, false);
      m->PrintText({}, igc_valor(m, p.Valor), 68, false);
      m->PrintText({}, igc_valor(m, 0), 86, false);
      m->PrintText({}, igc_valor(m, 0), 103, false);
      m->PrintText({}, igc_valor(m, 0), 120, false);
      m->PrintText({}, igc_valor(m, 0), 137, true);
    }
  QString anterior;
  bool primeira = true;
  double pago = 0, aPagar = 0;
  // Captures pago and aPagar by reference, so it has to be called before they are cleared for the
  // next account. Without FDados the forecast is 0.
  const auto subtotal = [&](const QString& conta) {
    const double previsto = FDados ? FDados->FPrevisaoContaCaixa(centro, conta) : 0;
    m->PrintText({}, QString(), 0, true);
    m->PrintText({}, QStringLiteral("Subtotal ........................................:"), 17, false);
    igc_colunas(m, previsto, pago, aPagar);
  };
  static const QString pontos[] = {QString(), QStringLiteral("Gerando relatório."), QStringLiteral("Gerando relatório.."),
                                   QStringLiteral("Gerando relatório...")};
  int passo = 0;
  for (int l : linhas) {
    if (FRelatorioInterrompido(m)) return;
    const QString conta = igc_texto(t, l, "ContaCxa");
    // The flag is needed because a blank account code would equal the empty anterior, and the
    // first heading would be missed.
    if (primeira || conta != anterior) {
      if (!primeira) {
        subtotal(anterior);
        m->PrintText({}, QString(), 0, true);
      }
      m->PrintText({}, conta, 5, false);
      m->PrintText({}, igc_texto(t, l, "DescContaCxa"), 17, true);
      pago = aPagar = 0;
      m->PrintText({}, QStringLiteral("TIPO DOC.  NÚM.DOCUMENTO     HISTÓRICO"), 8, true);
    }
    const double p = igc_numero(t, l, "ValorPago"), a = igc_numero(t, l, "ValorAPagar");
    m->PrintText({}, igc_texto(t, l, "TipoDocto"), 8, false);
    m->PrintText({}, igc_texto(t, l, "Documento"), 19, false);
    m->PrintText({}, igc_texto(t, l, "Historico"), 37, false);
    // The forecast column at 68 stays empty on document lines, since a forecast belongs to the
    // account and not to a document.
    m->PrintText({}, igc_valor(m, p), 86, false);
    m->PrintText({}, igc_valor(m, a), 103, false);
    m->PrintText({}, igc_valor(m, p + a), 120, true);
    pago += p;
    aPagar += a;
    anterior = conta;
    primeira = false;
    if (PStatus) PStatus(pontos[passo]);
    // Cycles 0, 1, 2, 3, 0 through the four status texts, the first of them empty.
    passo = (passo + 1) % 4;
    if (PAvancaBarra) PAvancaBarra();
    processa();
  }
  if (PStatus) PStatus(QString());
  // Closes the last account, which no change of account follows; pago and aPagar still hold its
  // sums.
  subtotal(anterior);
  m->PrintText({}, TPrintFast::ReplicateChar(QLatin1Char('='), m->PageWidth), 0, true);
}

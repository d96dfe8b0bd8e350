/*
 * Prints the balance of the cash accounts from a gathered work table in two layouts. The synthetic
 * one runs through the table twice, first to total the two sides and then to print one line per
 * row with its percentage. The analytic one sorts the movements, prints them in blocks by account
 * and closes each block with a subtotal. Both fill the header and page width before the first
 * line, and leave their totals in the object's public fields until the next run. Account sides and
 * the names of suppliers and customers come from the database through one small lookup helper.
 */
#include "payables/cashflow/UImpressaoSaldoGeral.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UDadosMemoria.h"
#include "reporting/textprint/UCodigosImpressora.h"
#include "reporting/textprint/UPrintFast.h"
#include <QDateTime>
#include <QHash>

namespace {
// Runs a query whose one parameter is :COD and returns the first column of its first row, trimmed.
// No row gives an empty text, so callers can't tell a missing record from a blank name.
QString isg_nome(TConexaoBanco* cn, const QString& sql, const QString& codigo)
{
  TConsulta q(cn);
  q.setSQL(sql);
  q.ParamByName("COD").setAsString(codigo);
  q.Open();
  return q.Eof() ? QString() : q.Fields(0).AsString().trimmed();
}
} // namespace

// "1234567" with "F" becomes "12.34.567 (F)", or "12.34.567" without the expense type. The length
// isn't checked: characters after the seventh are dropped, and a short code still gets both dots.
QString TImpressaoSaldoGeral::FCodigoContaFormatado(const QString& conta, const QString& fixoVariavel, bool tipoDespesa)
{
  QString r = conta.left(2) + QLatin1Char('.') + conta.mid(2, 2) + QLatin1Char('.') + conta.mid(4, 3);
  if (tipoDespesa) r += QStringLiteral(" (") + fixoVariavel + QLatin1Char(')');
  return r;
}

// Any value other than 0 and 1 counts as "(Geral)".
QString TImpressaoSaldoGeral::sufixoConfiguracao(int configurar)
{
  return configurar == 0 ? QStringLiteral("(Debito)") : configurar == 1 ? QStringLiteral("(Credito)") : QStringLiteral("(Geral)");
}

QString TImpressaoSaldoGeral::linhaFiliais(const TOpcoesImpressaoSaldoGeral& o, const QString& umaFilial,
                                           const QString& variasFiliais, const QString& separadorNome,
                                           const QString& ate)
{
  // The codes decide, not the names: 01 to 01 gives "FILIAL: 01-name", 01 to 02 gives "FILIAIS:
  // 01-name A 02-name" with the texts passed by the two layouts.
  if (o.CodEmpresa1 == o.CodEmpresa2) return umaFilial + o.CodEmpresa1 + separadorNome + o.NomeEmpresa1;
  return variasFiliais + o.CodEmpresa1 + separadorNome + o.NomeEmpresa1 + ate + o.CodEmpresa2 + separadorNome +
         o.NomeEmpresa2;
}

QString TImpressaoSaldoGeral::dcConta(const QString& conta)
{
  return isg_nome(FConexao, QStringLiteral("SELECT DC FROM PCONTAS WHERE CONTACX = :COD"), conta.trimmed());
}

// The supplier has precedence: once its code is filled in, the customer is not looked at, even if
// the supplier isn't found. A negative tamanho keeps the whole name, since QString::left returns
// the full text then.
QString TImpressaoSaldoGeral::nomeParte(const QString& codFornec, const QString& codCliente, int tamanho)
{
  if (!codFornec.trimmed().isEmpty())
    return isg_nome(FConexao, QStringLiteral("SELECT NOME FROM FORNECE WHERE CODFORNEC = :COD"), codFornec.trimmed())
      .left(tamanho);
  if (!codCliente.trimmed().isEmpty())
    return isg_nome(FConexao, QStringLiteral("SELECT NOME FROM CLIENTE WHERE CODCLIENTE = :COD"), codCliente.trimmed())
      .left(tamanho);
  return {};
}

void TImpressaoSaldoGeral::PImprimeSintetico(TPrintFast* m, TDadosMemoria& d, const TOpcoesImpressaoSaldoGeral& o)
{
  const TCodigosControle& cc = TPrintFast::ControlCodes();
  THeaderData& h = m->HeaderData;
  h.Title1 = QStringLiteral(" RELAT. GERAL DO SALDO DE CONTAS - SINT. ") + sufixoConfiguracao(o.Configurar);
  h.Title2 = QStringLiteral("PERIODO: ") + o.DataIni + QStringLiteral(" A ") + o.DataFim;
  h.Title4 = linhaFiliais(o, QStringLiteral("FILIAL: "), QStringLiteral("FILIAIS: "), QStringLiteral("-"),
                          QStringLiteral(" A "));
  h.ColHeader1 = o.Previsoes
                   ? QStringLiteral("DESCRICAO,000;CONTA CAIXA,035;VALOR TOTAL,050;PREVISAO,072;SALDO,095;PERCENTUAL,107")
                   : QStringLiteral("DESCRICAO,000;CONTA CAIXA,035;VALOR TOTAL,050;PERCENTUAL,70");
  // The rule lines below are drawn to PageWidth, so it has to be set before them.
  m->PageWidth = o.Previsoes ? 120 : 84;

  d.ordena(o.Ordem == 1 ? QStringLiteral("Descricao") : QStringLiteral("ContaCxa"));
  TotalReceita = TotalDespesa = ImpressoReceita = ImpressoDespesa = ImpressoSaldo = 0;
  // The side of each account is kept here, so that the database is asked once per distinct code;
  // the second pass reads it from here too.
  QHash<QString, QString> dcs;
  for (int i = 0; i < d.RecordCount(); ++i) {
    const QString c = d.valor(i, "ContaCxa").toString();
    if (!dcs.contains(c)) dcs.insert(c, dcConta(c));
    if (dcs.value(c) == QLatin1String("D")) TotalDespesa += d.valor(i, "Valor").toDouble();
    else TotalReceita += d.valor(i, "Valor").toDouble();
  }
  // The percentages need the total of a whole side, so printing starts in a second pass, after
  // both sums are complete.
  for (int i = 0; i < d.RecordCount(); ++i) {
    if (PAvancaBarra) PAvancaBarra();
    const double valor = d.valor(i, "Valor").toDouble();
    // Judged by the value alone: a row with value 0 is left out even when it has a forecast, and
    // then doesn't enter ImpressoSaldo either.
    if (!o.MostrarTodas && valor == 0) continue;
    const QString c = d.valor(i, "ContaCxa").toString();
    m->PrintText(cc[BoldOff], d.valor(i, "Descricao").toString(), 0, false);
    m->PrintText({}, FCodigoContaFormatado(c, d.valor(i, "FixoVariavel").toString(), o.ImprimirTipoDespesa), 35, false);
    m->PrintText({}, m->FormatNumber(QStringLiteral("###,##0.00"), valor), 50, false);
    // A side that adds up to 0 gives 0 %.
    double percentual = 0;
    if (dcs.value(c) == QLatin1String("C")) {
      ImpressoReceita += valor;
      m->PrintText({}, QStringLiteral("(+)"), 60, false);
      // A value of 250 in a side of 1000 gives 25.
      if (TotalReceita != 0) percentual = valor / TotalReceita * 100;
    } else {
      if (TotalDespesa != 0) percentual = valor / TotalDespesa * 100;
      ImpressoDespesa += valor;
      m->PrintText({}, QStringLiteral("(-)"), 60, false);
    }
    if (o.Previsoes) {
      const double prev = d.valor(i, "ValorPrev").toDouble();
      m->PrintText({}, m->FormatNumber(QStringLiteral("###,##0.00"), prev), 70, false);
      // Value less forecast: 800 against a forecast of 1000 shows -200.
      m->PrintText({}, m->FormatNumber(QStringLiteral("###,##0.00"), valor - prev), 90, false);
      m->PrintText({}, m->FormatNumber(QStringLiteral("###,##0.000 %"), percentual), 107, true);
      ImpressoSaldo += valor - prev;
    } else {
      m->PrintText({}, m->FormatNumber(QStringLiteral("###,##0.00 %"), percentual), 70, true);
    }
  }
  m->PrintText({}, TPrintFast::ReplicateChar(QLatin1Char('-'), m->PageWidth), 0, true);
  m->PrintText(cc[BoldOn], QStringLiteral("Total da Receita      :"), 0, false);
  // Without forecasts this amount ends the line; with them the line stays open for the balance at
  // column 90.
  m->PrintText({}, m->FormatNumber(QStringLiteral("###,##0.00"), ImpressoReceita), 50, !o.Previsoes);
  if (o.Previsoes) m->PrintText({}, m->FormatNumber(QStringLiteral("###,##0.00"), ImpressoSaldo), 90, true);
  m->PrintText(cc[BoldOn], QStringLiteral("Total de Despesas     :"), 0, false);
  m->PrintText({}, m->FormatNumber(QStringLiteral("###,##0.00"), ImpressoDespesa), 50, true);
  m->PrintText(cc[BoldOff], TPrintFast::ReplicateChar(QLatin1Char('='), m->PageWidth), 0, true);
  m->PrintText(cc[BoldOn], QStringLiteral("Resultado Liquido     :"), 0, false);
  m->PrintText({}, m->FormatNumber(QStringLiteral("###,##0.00"), ImpressoReceita - ImpressoDespesa), 50, true);
  m->PrintText(cc[BoldOff], TPrintFast::ReplicateChar(QLatin1Char('='), m->PageWidth), 0, true);
}

void TImpressaoSaldoGeral::PImprimeAnalitico(TPrintFast* m, TDadosMemoria& d, const TOpcoesImpressaoSaldoGeral& o)
{
  THeaderData& h = m->HeaderData;
  h.Title1 = QStringLiteral("RELATORIO GERAL DO SALDO DE CONTAS - ANALITICO ") + sufixoConfiguracao(o.Configurar);
  h.Title2 = QStringLiteral("PERIODO : ") + o.DataIni + QStringLiteral(" a ") + o.DataFim;
  h.Title4 = linhaFiliais(o, QStringLiteral("FILIAL: "), QStringLiteral("FILIAIS: "), QStringLiteral("-"),
                          QStringLiteral(" A "));
  h.ColHeader1 = QStringLiteral(
    "ORIGEM,0;DOCTO,18;HISTORICO,34;DC,82;DATA,87;VALOR TOTAL,99;FORNEC/CLIENTE,112;Centro de Custo,165");
  m->PageWidth = 180;

  // A block ends when the account differs from the row before, so the sort has to come first; the
  // date orders the movements inside.
  d.ordenaPorCampos(o.Ordem == 1 ? QStringList{"Descricao", "Data"} : QStringList{"ContaCxa", "Data"});
  TotalCredito = TotalDebito = 0;
  double subTotal = 0;
  const auto bloco = [&](int i) {
    m->PrintText({}, QStringLiteral("CONTA CAIXA:"), 0, false);
    m->PrintText({}, FCodigoContaFormatado(d.valor(i, "ContaCxa").toString(), d.valor(i, "FixoVariavel").toString(),
                                           o.ImprimirTipoDespesa),
                 14, false);
    m->PrintText({}, d.valor(i, "Descricao").toString(), 25, true);
    m->PrintText({}, QString(), 0, true);
  };
  const auto fechaBloco = [&] {
    m->PrintText({}, QStringLiteral("----------"), 100, true);
    m->PrintText({}, QStringLiteral("SUB TOTAL -------> "), 79, false);
    m->PrintText({}, m->FormatNumber(QStringLiteral("###,##0.00"), subTotal), 100, true);
    // Cleared here so that the next block starts from 0.
    subTotal = 0;
  };
  QString atual;
  // Row 0 opens the first block ahead of the loop, which then sees no change on it. An empty table
  // gets no heading, but the subtotal and the totals are still printed, as 0.
  if (!d.IsEmpty()) {
    bloco(0);
    atual = d.valor(0, "ContaCxa").toString();
  }
  for (int i = 0; i < d.RecordCount(); ++i) {
    if (PAvancaBarra) PAvancaBarra();
    const QString origem = d.valor(i, "Origem").toString();
    const double valor = d.valor(i, "Valor").toDouble();
    // Interest rows of 0 or less are passed over before the account is compared, so they neither
    // close the current block nor open a new one.
    if ((origem == QLatin1String("Juros Pagar") || origem == QLatin1String("Juros Receber")) && !(valor > 0)) continue;
    const QString c = d.valor(i, "ContaCxa").toString();
    if (c != atual) {
      fechaBloco();
      m->PrintText({}, TPrintFast::ReplicateChar(QLatin1Char('-'), m->PageWidth), 0, true);
      bloco(i);
    }
    m->PrintText({}, origem, 0, false);
    m->PrintText({}, d.valor(i, "Documento").toString(), 18, false);
    m->PrintText({}, d.valor(i, "Historico").toString().left(48), 34, false);
    // The side is taken from the movement itself, not from PCONTAS as in the synthetic layout.
    // Anything but "D" counts as credit.
    if (d.valor(i, "Dc").toString() == QLatin1String("D")) {
      m->PrintText({}, QStringLiteral("(D) "), 82, false);
      TotalDebito += valor;
    } else {
      m->PrintText({}, QStringLiteral("(C) "), 82, false);
      TotalCredito += valor;
    }
    m->PrintText({}, d.valor(i, "Data").toDate().toString(QStringLiteral("dd/MM/yyyy")), 87, false);
    m->PrintText({}, m->FormatNumber(QStringLiteral("###,##0.00"), valor), 100, false);
    // A supplier's name is cut to 48 characters; a customer's is printed whole.
    const QString fornec = d.valor(i, "CodFornec").toString();
    // A filled code costs one query per printed line; with both codes blank nomeParte returns
    // without asking the database.
    m->PrintText({},
                 fornec.trimmed().isEmpty() ? nomeParte({}, d.valor(i, "CodCliente").toString(), -1)
                                            : nomeParte(fornec, {}, 48),
                 112, false);
    m->PrintText({}, d.valor(i, "CentroCusto").toString(), 165, true);
    // Adds the value whatever its side: a credit of 100 and a debit of 40 in one block give 140
    // here, while they add 60 to the net total.
    subTotal += valor;
    atual = c;
  }
  // The loop closes a block when another account follows, so the last one is closed here.
  fechaBloco();
  m->PrintText({}, TPrintFast::ReplicateChar(QLatin1Char('='), m->PageWidth), 0, true);
  m->PrintText({}, QStringLiteral("Total Crédito ---> ") + m->FormatNumber(QStringLiteral("###,##0.00"), TotalCredito), 0,
               true);
  m->PrintText({}, QStringLiteral("Total Débito  ---> ") + m->FormatNumber(QStringLiteral("###,##0.00"), TotalDebito), 0,
               true);
  m->PrintText({}, QStringLiteral("Total Geral   ---> ") +
                     m->FormatNumber(QStringLiteral("###,##0.00"), TotalCredito - TotalDebito),
               0, true);
  m->PrintText({}, TPrintFast::ReplicateChar(QLatin1Char('='), m->PageWidth), 0, true);
}

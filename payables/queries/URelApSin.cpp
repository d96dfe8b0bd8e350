/*
 * Turns the open payables into one entry per due date and prints those entries with their totals.
 * FMontaResumo binds and opens the statement built by FSql, reads one row per document and adds
 * each amount to the overdue or the still-to-fall-due sum of its day. PImprime then lays the
 * resulting list out through the print engine. FSql and FMontaResumo are tied by parameter names,
 * so a filter added to the statement needs its value bound under the same name.
 */
#include "payables/queries/URelApSin.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/juros/UMoedas.h"
#include "reporting/textprint/UConfiguraImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include <QMap>

namespace {

// Padding to 14 characters makes the amounts line up on the right: printed at columns 33 and 51
// they end at 47 and 65, the latter being the page width.
QString raSinValor(double v) { return FFormataValor(QStringLiteral("###,###,##0.00"), v).rightJustified(14, u' '); }

} // namespace

QString TRelApSinDados::FSql(const TFiltroRelApSin& f)
{
  // The open amount is the document value less paid less discount plus interest and fine, nulls
  // counting as zero: 1000 - 200 - 50 + 30 gives 780. The inner join leaves out a document whose
  // supplier is not registered.
  QString s = QStringLiteral(
    "SELECT D.DT_VENCIMENTO, COALESCE(D.CODMOEDA, '01') AS CODMOEDA, D.DT_EMISSAO, "
    "(COALESCE(D.VALORDOCTO, 0) - COALESCE(D.VALORPAGO, 0) - COALESCE(D.VALORDESC, 0) + COALESCE(D.JUROSMULTA, 0)) "
    "AS VALOR FROM DOCUPAG D INNER JOIN FORNECE F ON F.CODFORNEC = D.CODFORNEC "
    "WHERE D.CODEMPRESA BETWEEN :PAREMPINI AND :PAREMPFIM AND D.DT_VENCIMENTO BETWEEN :PARDATAINI AND :PARDATAFIM "
    "AND D.SITUACAO IN ('1', '3', '5') ");
  // A document without an entry date is judged by its issue date instead, against the issue period
  // and not the entry period.
  if (f.UsaEntrada)
    s += QStringLiteral("AND ((D.DT_ENTRADA BETWEEN :PARDATAINIENT AND :PARDATAFIMENT) OR (D.DT_ENTRADA IS NULL "
                        "AND D.DT_EMISSAO BETWEEN :PARDATAINIEMI2 AND :PARDATAFIMEMI2)) ");
  s += QStringLiteral("AND D.DT_EMISSAO BETWEEN :PARDATAINIEMI AND :PARDATAFIMEMI ");
  // One parameter per supplier, :PFOR0, :PFOR1 and so on. An empty list must skip the clause, as
  // IN () is not valid SQL.
  if (!f.Fornecedores.isEmpty()) {
    QStringList p;
    for (int i = 0; i < f.Fornecedores.size(); ++i) p << QStringLiteral(":PFOR%1").arg(i);
    s += QStringLiteral("AND F.CODFORNEC IN (%1) ").arg(p.join(QStringLiteral(", ")));
  }
  if (!f.CodMoeda.trimmed().isEmpty()) s += QStringLiteral("AND D.CODMOEDA = :PCODMOEDA ");
  if (!f.TipoDocto.trimmed().isEmpty()) s += QStringLiteral("AND D.TIPODOCTO = :PTIPODOCTO ");
  if (!f.ContaCx.trimmed().isEmpty()) s += QStringLiteral("AND D.CONTACXA = :PCONTACX ");
  if (!f.TipoFor.trimmed().isEmpty()) s += QStringLiteral("AND F.CODTIPO = :PARTIPOFOR ");
  // The order within a date matters: FMontaResumo takes a day's issue date from the first row it
  // meets.
  s += QStringLiteral("ORDER BY D.DT_VENCIMENTO, D.RDB$DB_KEY");
  return s;
}

QList<TDiaRelApSin> TRelApSinDados::FMontaResumo(TConexaoBanco* conexao, const TFiltroRelApSin& f,
                                                 const QString& dataMov, const TProgresso& progresso)
{
  QString fim = f.CodEmpresaFim.trimmed();
  if (fim.isEmpty()) {
    TConsulta u(conexao);
    u.setSQL(QStringLiteral("SELECT MAX(CODEMPRESA) AS ULTIMA FROM FILIAIS"));
    u.Open();
    fim = u.FieldByName("ULTIMA").AsString().trimmed();
  }
  TConsulta q(conexao);
  q.setSQL(FSql(f));
  auto& p = q.Params();
  // FindParam lets all the filters be bound without conditions: a parameter whose clause FSql left
  // out is not found and is skipped.
  const auto texto = [&](const char* n, const QString& v) {
    if (TParametro* x = p.FindParam(QLatin1String(n))) x->setAsString(v.trimmed());
  };
  const auto data = [&](const char* n, const QDate& v, const QDate& padrao) {
    if (TParametro* x = p.FindParam(QLatin1String(n))) x->setAsDateTime((v.isValid() ? v : padrao).startOfDay());
  };
  // A missing end of a period becomes one of these limits, so the BETWEEN clauses can stay in the
  // statement with that side open.
  const QDate d0(1901, 1, 1), d1(2999, 1, 1);
  texto("PAREMPINI", f.CodEmpresaIni.trimmed().isEmpty() ? QStringLiteral("00") : f.CodEmpresaIni);
  texto("PAREMPFIM", fim);
  data("PARDATAINI", f.VencIni, d0);
  data("PARDATAFIM", f.VencFim, d1);
  data("PARDATAINIEMI", f.EmissaoIni, d0);
  data("PARDATAFIMEMI", f.EmissaoFim, d1);
  data("PARDATAINIEMI2", f.EmissaoIni, d0);
  data("PARDATAFIMEMI2", f.EmissaoFim, d1);
  data("PARDATAINIENT", f.EntradaIni, d0);
  data("PARDATAFIMENT", f.EntradaFim, d1);
  texto("PCODMOEDA", f.CodMoeda);
  texto("PTIPODOCTO", f.TipoDocto);
  texto("PCONTACX", f.ContaCx);
  texto("PARTIPOFOR", f.TipoFor);
  for (int i = 0; i < f.Fornecedores.size(); ++i) texto(QStringLiteral("PFOR%1").arg(i).toLatin1().constData(), f.Fornecedores[i]);
  q.Open();
  struct TLinha {
    QDate venc, emi;
    QString moeda;
    double valor;
  };
  QList<TLinha> linhas;
  for (q.First(); !q.Eof(); q.Next())
    linhas.append({q.FieldByName("DT_VENCIMENTO").AsDateTime().date(), q.FieldByName("DT_EMISSAO").AsDateTime().date(),
                   q.FieldByName("CODMOEDA").AsString().trimmed(), q.FieldByName("VALOR").AsFloat()});
  if (progresso.aoMaximo) progresso.aoMaximo(int(linhas.size()));
  const QDate mov = QDate::fromString(dataMov.isEmpty() ? DataMovAtual : dataMov, QStringLiteral("dd/MM/yyyy"));
  const QString destino = f.CodMoeda.trimmed();
  // With no currency chosen, or the local one, the amounts are added as stored. Otherwise each
  // document is converted on its own before it is summed, with its due date as the conversion
  // date.
  const bool converte = !destino.isEmpty() && destino != QLatin1String(kMoedaLocal);
  QMap<QDate, TDiaRelApSin> dias;
  for (const TLinha& l : linhas) {
    double v = l.valor;
    if (converte) v = FConverteMoeda(l.moeda, destino, l.venc.toString(QStringLiteral("dd/MM/yyyy")), v, conexao);
    // The map creates the day on first use, so an invalid Vencimento marks a new entry. The
    // comparison below is strict: a document due on the movement date itself is still to fall due.
    // All rows of one day compare alike, so a day fills just one of the two sums.
    TDiaRelApSin& d = dias[l.venc];
    if (!d.Vencimento.isValid()) {
      d.Vencimento = l.venc;
      d.Emissao = l.emi;
    }
    (mov > l.venc ? d.Vencidos : d.AVencer) += v;
    if (progresso.aoPasso) progresso.aoPasso();
  }
  QList<TDiaRelApSin> r;
  // QMap iterates by ascending key, which gives the due-date order. Zero is tested in whole cents:
  // a leftover of 0.004 rounds to 0 and the day is dropped.
  for (const TDiaRelApSin& d : dias)
    if (qRound64(d.Vencidos * 100) != 0 || qRound64(d.AVencer * 100) != 0) r << d;
  return r;
}

bool TRelApSinDados::PImprime(TPrintFast* motor, const QList<TDiaRelApSin>& dias, const QString& titulo2,
                              const std::function<bool()>& interromper)
{
  THeaderData& h = motor->HeaderData;
  h = THeaderData();
  motor->PageHeader = true;
  h.Title1 = QStringLiteral("CONTAS A PAGAR SINTETICO");
  h.Title2 = titulo2;
  h.Left2 = NomeFilialAtual;
  h.Left3 = TituloSistema;
  h.ColHeader1 = QStringLiteral("DT.EMISSAO,000;DT.VENCIMENTO,016;VENCIDOS,039;A VENCER,057");
  motor->PageWidth = 65;
  FConfiguraImpressao(motor, QStringLiteral("FRelApSin"));
  const auto texto = [&](const QString& t, int col, bool fim) { motor->PrintText({}, t, col, fim); };
  double vencidos = 0, aVencer = 0;
  for (const TDiaRelApSin& d : dias) {
    if (interromper && interromper()) {
      texto(QString(), 0, true);
      texto(QString::fromUtf8(kInterrompido), 0, true);
      motor->EndDoc();
      return false;
    }
    // Each sum as printed, so the totals add up to the lines.
    const double o = qRound64(d.Vencidos * 100) / 100.0, a = qRound64(d.AVencer * 100) / 100.0;
    texto(d.Emissao.toString(QStringLiteral("dd/MM/yyyy")), 0, false);
    texto(d.Vencimento.toString(QStringLiteral("dd/MM/yyyy")), 18, false);
    texto(raSinValor(o), 33, false);
    texto(raSinValor(a), 51, true);
    // Adding the rounded values matters: two days of 10.004 print as 10.00 each and total 20.00,
    // where the raw sum 20.008 would print as 20.01.
    vencidos += o;
    aVencer += a;
  }
  texto(QString(65, u'='), 0, true);
  texto(QStringLiteral("Totais :"), 0, false);
  texto(raSinValor(vencidos), 33, false);
  texto(raSinValor(aVencer), 51, true);
  texto(QStringLiteral("Total Geral :"), 0, false);
  texto(raSinValor(vencidos + aVencer), 51, true);
  texto(QString(65, u'='), 0, true);
  motor->NewPage();
  motor->EndDoc();
  return true;
}

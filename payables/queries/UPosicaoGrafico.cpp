/*
 * Sums open DOCUPAG rows in the database down to small groups, then folds those groups into the
 * four figures of TPosicaoGrafico, converting foreign currencies on the way. FCalcula settles the
 * branch range first, because both ends go into the query, and loads the registered branches
 * before it reads the groups. The quotation counter is kept outside the result, so cotacoesLidas()
 * tells about the latest run and is reset at the start of the next.
 */
#include "payables/queries/UPosicaoGrafico.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/juros/UMoedas.h"
#include <QDate>
#include <QHash>
#include <QPair>
#include <QSet>

namespace {
int raCotacoesLidas = 0;
}

int TCalculoPosicaoGrafico::cotacoesLidas() { return raCotacoesLidas; }

TPosicaoGrafico TCalculoPosicaoGrafico::FCalcula(TConexaoBanco* conexao, const QString& empresa1,
                                                 const QString& empresa2, const QString& contaCxa,
                                                 const QString& dataMov)
{
  raCotacoesLidas = 0;
  TPosicaoGrafico r;
  const QString ini = empresa1.trimmed().isEmpty() ? QStringLiteral("00") : empresa1.trimmed();
  QString fim = empresa2.trimmed();
  // A blank upper end becomes the highest registered code. With no branch registered there is
  // nothing to sum, and the zeroed result goes back before the main query runs.
  if (fim.isEmpty()) {
    TConsulta u(conexao);
    u.setSQL(QStringLiteral("SELECT MAX(CODEMPRESA) AS ULTIMA FROM FILIAIS"));
    u.Open();
    fim = u.FieldByName("ULTIMA").AsString().trimmed();
    if (fim.isEmpty()) return r;
  }
  const QDate mov = QDate::fromString(dataMov.isEmpty() ? DataMovAtual : dataMov, QStringLiteral("dd/MM/yyyy"));
  // Rows are grouped by currency, lateness and branch; foreign-currency rows
  // also by due date, the date their amounts are converted at. Every branch
  // (no range typed) reads the table in order and checks the range on the
  // groups, a handful; a range typed goes through the branch key.
  const bool todas = empresa1.trimmed().isEmpty() && empresa2.trimmed().isEmpty();
  // The same text serves in WHERE or in HAVING, so PEMP1 and PEMP2 exist in both forms and can be
  // set unconditionally below. PCONTA exists only when a cash account was given, hence its
  // FindParam.
  const QString faixa = QStringLiteral("D.CODEMPRESA BETWEEN :PEMP1 AND :PEMP2 ");
  TConsulta q(conexao);
  // GROUP BY goes by position: 1 currency, 2 due date (null for the local currency), 3 lateness, 6
  // branch. A column inserted before CODEMPRESA would shift the 6. A document due on the movement
  // date itself, or without a due date, falls into the ELSE and counts as in time.
  q.setSQL(QStringLiteral("SELECT D.CODMOEDA AS MOEDA, "
                          "CASE WHEN (COALESCE(D.CODMOEDA, '') <> '' AND D.CODMOEDA <> '01') THEN D.DT_VENCIMENTO "
                          "ELSE NULL END AS VENC, "
                          "CASE WHEN D.DT_VENCIMENTO < :PDATAMOV THEN 1 ELSE 0 END AS ATRASADO, "
                          "COUNT(*) AS QTD, "
                          "SUM(COALESCE(D.VALORDOCTO, 0) - COALESCE(D.VALORDESC, 0) - COALESCE(D.VALORPAGO, 0)) AS VALOR, "
                          "D.CODEMPRESA FROM DOCUPAG D "
                          "WHERE %1(D.SITUACAO IN ('1', '3', '5') OR D.SITUACAO IS NULL OR D.SITUACAO = '') %2"
                          "GROUP BY 1, 2, 3, 6%3")
             .arg(todas ? QString() : faixa + QStringLiteral("AND "),
                  contaCxa.trimmed().isEmpty() ? QString() : QStringLiteral("AND D.CONTACXA = :PCONTA "),
                  todas ? QStringLiteral(" HAVING ") + faixa : QString()));
  q.Params().ParamByName(QStringLiteral("PDATAMOV")).setAsDateTime(mov.startOfDay());
  q.Params().ParamByName(QStringLiteral("PEMP1")).setAsString(ini);
  q.Params().ParamByName(QStringLiteral("PEMP2")).setAsString(fim);
  if (TParametro* p = q.Params().FindParam(QStringLiteral("PCONTA"))) p->setAsString(contaCxa.trimmed());
  q.Open();
  // Only registered branches count (checked here: cheaper than a join).
  QSet<QString> filiais;
  {
    TConsulta f(conexao);
    f.setSQL(QStringLiteral("SELECT CODEMPRESA FROM FILIAIS"));
    f.Open();
    for (f.First(); !f.Eof(); f.Next()) filiais.insert(f.Fields(0).AsString().trimmed());
  }
  QHash<QString, QString> multDiv;
  QHash<QPair<QString, QDate>, double> cotacoes;
  for (q.First(); !q.Eof(); q.Next()) {
    if (!filiais.contains(q.FieldByName("CODEMPRESA").AsString().trimmed())) continue;
    // No currency (null or blank) is the local one.
    QString moeda = q.FieldByName("MOEDA").AsString().trimmed();
    if (moeda.isEmpty()) moeda = QLatin1String(kMoedaLocal);
    double valor = q.FieldByName("VALOR").AsFloat();
    if (moeda != QLatin1String(kMoedaLocal)) {
      const QDate venc = q.FieldByName("VENC").AsDateTime().date();
      // The same currency and due date can come back for several branches; the cache lets those
      // groups share one reading.
      const auto chave = qMakePair(moeda, venc);
      auto it = cotacoes.find(chave);
      if (it == cotacoes.end()) {
        ++raCotacoesLidas;
        it = cotacoes.insert(chave, FCotacaoMoeda(moeda, venc.toString(QStringLiteral("dd/MM/yyyy")), conexao));
      }
      if (!multDiv.contains(moeda)) multDiv.insert(moeda, FMultDivMoeda(moeda, conexao).trimmed());
      // With 100.00 and a quotation of 5, a currency marked "M" gives 500.00 and one with another
      // mark gives 20.00.
      valor = multDiv.value(moeda) == QLatin1String("M") ? valor * it.value() : valor / it.value();
    }
    // Each row stands for a whole group, so the count grows by its COUNT(*) and not by one.
    const int qtd = q.FieldByName("QTD").AsInteger();
    if (q.FieldByName("ATRASADO").AsInteger() == 1) {
      r.QtdAtrasados += qtd;
      r.ValorAtrasados += valor;
    } else {
      r.QtdEmDia += qtd;
      r.ValorEmDia += valor;
    }
  }
  return r;
}

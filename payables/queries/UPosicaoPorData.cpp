/*
 * Builds, opens and prints a query of one branch's payables as they stood on the last day of a
 * period. What was paid or closed is worked out from the MOVIPAG movements up to that day rather
 * than from the document's own paid amount. FSql and PAbre must receive the same filter, since the
 * first names one parameter per list element and the second fills them by the same numbering.
 * PImprime then walks the open query once and relies on its order by supplier to form the groups.
 */
#include "payables/queries/UPosicaoPorData.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "reporting/textprint/UConfiguraImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include <QByteArray>

namespace {

// Gives ":PFOR0, :PFOR1, :PFOR2" for "PFOR" and 3. The numbering starts at 0 to match the loop in
// PAbre that sets the values.
QString raLista(const char* prefixo, int n)
{
  QStringList l;
  for (int i = 0; i < n; ++i) l << QStringLiteral(":%1%2").arg(QLatin1String(prefixo)).arg(i);
  return l.join(QStringLiteral(", "));
}

// Begins at FROM, so the caller chooses what to select: a sum for the payments, a bare 1 for the
// existence test. It refers to the outer alias D and so works only inside a query on DOCUPAG D.
// Reversed movements are left out, and a null ESTORNADO counts as not reversed.
QString raMovimentos(const char* tipo, const char* param)
{
  return QStringLiteral("FROM MOVIPAG M WHERE M.CODEMPRESA = D.CODEMPRESA AND M.TIPODOCTO = D.TIPODOCTO "
                        "AND M.CODDOCTO = D.CODDOCTO AND M.CODFORNEC = D.CODFORNEC AND M.TIPOMOV = '%1' "
                        "AND M.DT_MOVIMENTO <= :%2 AND (M.ESTORNADO <> 'S' OR M.ESTORNADO IS NULL)")
    .arg(QLatin1String(tipo), QLatin1String(param));
}

QString raValor(double v) { return FFormataValor(QStringLiteral("###,##0.00"), v).rightJustified(10, u' '); }

// An invalid date gives ten blanks, the width of a printed date, so the amount after it stays in
// its column.
QString raData(const QDateTime& d) { return d.isValid() ? d.date().toString(QStringLiteral("dd/MM/yyyy")) : QString(10, u' '); }

} // namespace

QString TPosicaoPorData::FSql(const TFiltroPosPagData& f)
{
  QString s = QStringLiteral("SELECT F.CODFORNEC, F.NOME, D.CODEMPRESA, D.TIPODOCTO, D.CODDOCTO, D.DT_EMISSAO, "
                             "D.DT_VENCIMENTO, D.VALORDOCTO, D.VALORDESC, "
                             "(SELECT COALESCE(SUM(M.VALORMOV), 0) ") +
              raMovimentos("5", "PDATAFIM1") +
              QStringLiteral(") AS VALORPAGO FROM DOCUPAG D INNER JOIN FORNECE F ON F.CODFORNEC = D.CODFORNEC "
                             "WHERE D.CODEMPRESA = :PCODEMPRESA AND D.SITUACAO IN ('1', '2', '3', '5') ");
  s += f.PorVencimento ? QStringLiteral("AND D.DT_VENCIMENTO BETWEEN :PDATAINI AND :PDATAFIM ")
                       : QStringLiteral("AND D.DT_EMISSAO BETWEEN :PDATAINI AND :PDATAFIM ");
  if (!f.Fornecedores.isEmpty()) s += QStringLiteral("AND D.CODFORNEC IN (%1) ").arg(raLista("PFOR", f.Fornecedores.size()));
  if (!f.TiposFor.isEmpty()) s += QStringLiteral("AND F.CODTIPO IN (%1) ").arg(raLista("PTIPOFOR", f.TiposFor.size()));
  if (!f.TiposDocto.isEmpty())
    s += QStringLiteral("AND D.TIPODOCTO IN (%1) ").arg(raLista("PTIPODOC", f.TiposDocto.size()));
  // A type '4' movement up to the end date removes the document altogether, while type '5'
  // movements only reduce its open amount. One dated later changes nothing, so the report can be
  // repeated for a past period.
  s += QStringLiteral("AND NOT EXISTS (SELECT 1 ") + raMovimentos("4", "PDATAFIM2") + QStringLiteral(") ");
  s += QStringLiteral("ORDER BY F.NOME, F.CODFORNEC, D.") +
       (f.PorVencimento ? QStringLiteral("DT_VENCIMENTO") : QStringLiteral("DT_EMISSAO"));
  return s;
}

void TPosicaoPorData::PAbre(TConsulta& q, const TFiltroPosPagData& f)
{
  q.Close();
  q.setSQL(FSql(f));
  auto& p = q.Params();
  p.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(f.CodEmpresa);
  p.ParamByName(QStringLiteral("PDATAINI")).setAsDateTime(f.DataIni.startOfDay());
  // The end date appears three times under different names: in the period itself and in the two
  // movement subqueries.
  for (const char* n : {"PDATAFIM", "PDATAFIM1", "PDATAFIM2"})
    p.ParamByName(QLatin1String(n)).setAsDateTime(f.DataFim.startOfDay());
  const auto lista = [&](const char* prefixo, const QStringList& l) {
    for (int i = 0; i < l.size(); ++i) p.ParamByName(QStringLiteral("%1%2").arg(QLatin1String(prefixo)).arg(i)).setAsString(l[i]);
  };
  lista("PFOR", f.Fornecedores);
  lista("PTIPOFOR", f.TiposFor);
  lista("PTIPODOC", f.TiposDocto);
  q.Open();
}

double TPosicaoPorData::FValorAberto(const TConsulta& q)
{
  // VALORPAGO here is the subquery's sum up to the end date: 100.00 less 5.00 discount and 40.00
  // paid leaves 55.00.
  return q.FieldByName("VALORDOCTO").AsFloat() - q.FieldByName("VALORDESC").AsFloat() -
         q.FieldByName("VALORPAGO").AsFloat();
}

void TPosicaoPorData::PImprime(TPrintFast* motor, TConsulta& q, const TFiltroPosPagData& f)
{
  THeaderData& h = motor->HeaderData;
  h = THeaderData();
  motor->PageHeader = true;
  h.Title1 = QStringLiteral("RELATÓRIO DE POSIÇÃO CONTAS A PAGAR POR DATA");
  h.Title2 = QStringLiteral("Período: ") + f.DataIni.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ") +
             f.DataFim.toString(QStringLiteral("dd/MM/yyyy"));
  h.Left2 = NomeFilialAtual;
  h.Left3 = TituloSistema;
  h.ColHeader1 = QStringLiteral("EMP  TIPO  DOCUMENTO          EMISSAO   VENCIMENTO        VALOR, 000");
  motor->PageWidth = kLargura;
  FConfiguraImpressao(motor, QString::fromLatin1(kChaveImpressao));

  const auto linha = [&](const QString& t) { motor->PrintText({}, t, 0, true); };
  double subtotal = 0, total = 0;
  QString ultimo;
  bool primeiro = true;
  // Closes the previous supplier, then opens the next if asked. The first call has nothing to
  // close. A subtotal that would print as 0,00, or a negative one, gets no line but still enters
  // the grand total.
  const auto quebra = [&](bool comCabecalho) {
    if (!primeiro) {
      if (subtotal > 0.0049) {
        linha(FAlinhaDireita(QStringLiteral("SUBTOTAL..:  "), 53) + raValor(subtotal));
        linha(QString(kLargura, u'-'));
      }
      total += subtotal;
    }
    primeiro = false;
    subtotal = 0;
    if (comCabecalho) {
      ultimo = q.FieldByName("CODFORNEC").AsString();
      linha(QStringLiteral("FORNECEDOR : ") + ultimo + QStringLiteral(" - ") + q.FieldByName("NOME").AsString().trimmed());
      linha(QString());
    }
  };
  for (q.First(); !q.Eof(); q.Next()) {
    // Suppliers sharing a name stay apart because the query sorts by code within the name.
    if (primeiro || q.FieldByName("CODFORNEC").AsString() != ultimo) quebra(true);
    const double aberto = FValorAberto(q);
    // The columns before the amount take 2+4+2+3+15+2+10+2+10+3 = 53 characters, the label width
    // of the subtotal and total lines; change them together.
    linha(q.FieldByName("CODEMPRESA").AsString().leftJustified(2) + QString(4, u' ') +
          q.FieldByName("TIPODOCTO").AsString().leftJustified(2) + QString(3, u' ') +
          q.FieldByName("CODDOCTO").AsString().trimmed().leftJustified(15, u' ', true) + QString(2, u' ') +
          raData(q.FieldByName("DT_EMISSAO").AsDateTime()) + QString(2, u' ') +
          raData(q.FieldByName("DT_VENCIMENTO").AsDateTime()) + QString(3, u' ') + raValor(aberto));
    subtotal += aberto;
  }
  // The last supplier is closed by hand, without a heading, because the query has no current row
  // left to read one from.
  quebra(false);
  linha(FAlinhaDireita(QStringLiteral("TOTAL GERAL..:  "), 53) + raValor(total));
  linha(QString(kLargura, u'-'));
  motor->NewPage();
  motor->EndDoc();
}

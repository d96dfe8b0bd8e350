/*
 * Spreads the total of an entry over accounts and checks that the parts add up to it. Rows read by
 * FRateioGravado can be handed to PInicia, after which FInclui and PExclui change the list in
 * memory and FMensagemSaida tells whether it balances. Every comparison is made in whole cents
 * through centavosRateio, so binary fractions cannot upset an equality.
 */
#include "purchasing/entry/URateioDespEntMat.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UNumeros.h"
#include <cmath>

namespace entmat {

namespace {

// Rounding after the multiplication matters: 19.99 * 100 can land just below 1999, and plain
// truncation would lose a cent.
qint64 centavosRateio(double valor) { return qRound64(FArredonda(valor, 2) * 100); }

QString textoCentavosRateio(qint64 c) { return TRateioDespEntMat::FValorComoTexto(double(c) / 100); }

} // namespace

TRateioDespEntMat::TRateioDespEntMat(const TEntradaRateio& entrada, QMap<QString, QString> contas)
  : m_entrada(entrada), m_contas(std::move(contas))
{
}

// The map keeps the accounts sorted by code, and a code that came twice would keep its last
// description.
QMap<QString, QString> TRateioDespEntMat::FContasCaixa(TConexaoBanco* conexao)
{
  QMap<QString, QString> r;
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("SELECT CONTACX, DESCRICAO FROM PCONTAS WHERE CHAR_LENGTH(CONTACX) = 7 AND DC = 'D'"));
  q.Open();
  for (; !q.Eof(); q.Next()) r.insert(q.FieldByName("CONTACX").AsString(), q.FieldByName("DESCRICAO").AsString());
  return r;
}

std::vector<TRateioEntMat> TRateioDespEntMat::FRateioGravado(TConexaoBanco* conexao, const TEntradaRateio& entrada)
{
  std::vector<TRateioEntMat> r;
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("SELECT CONTACXA, VALOR FROM RATNFEMAT WHERE CODEMPRESA = :PCODEMPRESA"
                          " AND CODFORNEC = :PCODFORNEC AND NUMERONF = :PNUMERONF ORDER BY CONTACXA"));
  // The key is used exactly as entrada holds it, with no padding or trimming here.
  q.ParamByName("PCODEMPRESA").setAsString(entrada.CodEmpresa);
  q.ParamByName("PCODFORNEC").setAsString(entrada.CodFornec);
  q.ParamByName("PNUMERONF").setAsString(entrada.NumeroNF);
  q.Open();
  for (; !q.Eof(); q.Next()) r.push_back({q.FieldByName("CONTACXA").AsString().trimmed(), q.FieldByName("VALOR").AsFloat()});
  return r;
}

QString TRateioDespEntMat::FValorComoTexto(double valor)
{
  // Fifteen significant digits hide binary residue and leave no trailing zeros: 1234.50 becomes
  // "1234,5" and 10.00 becomes "10".
  QString t = QString::number(valor, 'g', 15);
  t.replace(QLatin1Char('.'), QLatin1Char(','));
  return t;
}

// Replaces the whole list without any of the checks in FInclui, so loaded rows may exceed the
// total; FMensagemSaida is what reports that.
void TRateioDespEntMat::PInicia(std::vector<TRateioEntMat> rateio) { m_rateio = std::move(rateio); }

TRecusaRateio TRateioDespEntMat::FValidaConta(const QString& conta) const
{
  if (FContaExiste(conta)) return {};
  return {QStringLiteral("Conta Caixa não cadastrada !"), TRecusaRateio::Campo::Conta, true, false};
}

// The checks run in order and the first refusal is returned. The list changes only after all of
// them pass.
TRecusaRateio TRateioDespEntMat::FInclui(const QString& conta, double valor)
{
  if (conta.trimmed().isEmpty())
    return {QStringLiteral("A Conta Caixa não pode ficar vazia."), TRecusaRateio::Campo::Conta, false, true};
  if (TRecusaRateio r = FValidaConta(conta); !r.aceito()) return r;
  const qint64 c = centavosRateio(valor);
  // Tested after rounding, so 0.004 counts as zero cents and is refused.
  if (c <= 0)
    return {QStringLiteral("Valor da Conta Caixa deve ser maior que zero !"), TRecusaRateio::Campo::Valor, false, false};
  // Accounts are compared as exact text, which works for saved rows because FRateioGravado trims
  // them.
  for (const TRateioEntMat& s : m_rateio)
    if (s.ContaCxa == conta)
      return {QString::fromUtf8("Já existe uma Despesa de Rateio cadastrada para com\r"
                                "esta conta caixa. Mude a conta caixa para continuar o cadastro !"),
              TRecusaRateio::Campo::Conta, true, false};
  // Both sides in cents: no real excess passes.
  const qint64 aberto = FTotalNotaCentavos() - FTotalRateadoCentavos();
  // With a total of 100.00 and 85.50 already spread, 14.50 is still open: 14.50 is accepted and
  // 14.51 refused. An amount equal to the open balance must pass, or the list could never be
  // completed.
  if (c > aberto)
    return {QString::fromUtf8("O valor total de todas as contas caixa está maior que o total da Nota.\r"
                              "Este valor não pode ser maior que R$ ") +
              textoCentavosRateio(aberto) + QStringLiteral(" !"),
            TRecusaRateio::Campo::Valor, true, false};
  // The rounded amount is stored, so the row holds exactly what was checked: 10.004 goes in as
  // 10.00.
  m_rateio.push_back({conta, double(c) / 100});
  return {};
}

void TRateioDespEntMat::PExclui(int indice)
{
  // An index outside the list, such as -1, is ignored.
  if (indice >= 0 && indice < int(m_rateio.size())) m_rateio.erase(m_rateio.begin() + indice);
}

qint64 TRateioDespEntMat::FTotalRateadoCentavos() const
{
  qint64 t = 0;
  // Each row is rounded before it is added, so rows loaded with more decimals count as whole cents
  // too.
  for (const TRateioEntMat& s : m_rateio) t += centavosRateio(s.Valor);
  return t;
}

qint64 TRateioDespEntMat::FTotalNotaCentavos() const { return centavosRateio(m_entrada.TotalNfParcelas); }

// An empty text means the two totals agree to the cent, which includes an empty list against a
// total of 0. Both messages quote the total to reach, not the difference.
QString TRateioDespEntMat::FMensagemSaida() const
{
  const qint64 s = FTotalRateadoCentavos();
  const qint64 t = FTotalNotaCentavos();
  if (s > t)
    return QString::fromUtf8("O Total geral está maior que o total da Nota Fiscal. \r"
                             "Retire alguma Contas Caixas, pois o valor deve ser R$ ") +
           textoCentavosRateio(t) + QStringLiteral(" .");
  if (s < t)
    return QString::fromUtf8("O Total geral está menor que o total da Nota Fiscal. \r"
                             "Cadastre mais Contas Caixas pois o valor deve ser R$ ") +
           textoCentavosRateio(t) + QStringLiteral(" .");
  return {};
}

QString TRateioDespEntMat::FTextoTotal() const
{
  // Built from the same cents FMensagemSaida compares with, so the label and the check cannot
  // disagree.
  return QStringLiteral("<- Este valor deve ser igual a : ") +
         FFormataValor(QStringLiteral("###,###,##0.00"), double(FTotalNotaCentavos()) / 100).trimmed();
}

} // namespace entmat

/*
 * Decides whether the payables of a purchase entry agree with its invoice and whether they changed
 * since loading, and reads the stored data behind those decisions. The payment term steers both
 * tests: when one is filled in, the loose instalments are not looked at. The database functions
 * each open a query of their own and only read. No state is kept between calls, and messages are
 * returned as text for the caller to show.
 */
#include "purchasing/entry/UPagarEntMat.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UNumeros.h"
#include <QDateTime>
#include <cmath>

namespace entmat {

double FSomaParcelas(const TParcelasEntMat& parcelas)
{
  double soma = 0;
  for (double v : parcelas.Vlr) soma += v;
  return soma;
}

QString FMsgSomaParcelas()
{
  return QString::fromUtf8("ATENÇÃO: a soma das parcelas do contas a pagar não coincide \rcom o total da NF. "
                           "Favor verificar.");
}

bool FValidaSomaParcelas(const QString& codPrazo, double totalNf, const TParcelasEntMat& parcelas)
{
  if (!codPrazo.trimmed().isEmpty()) return true;
  // Compared in cents, so that 0.02 apart is still equal whatever the binary noise.
  return std::llround(std::fabs(totalNf - FSomaParcelas(parcelas)) * 100.0) <= 2;
}

bool FVencimentoInformado(const QString& venc)
{
  QString t = venc;
  // An untouched date mask is nothing but slashes and spaces, so without the slashes it trims to
  // nothing. Any other character counts as a date; whether it is a valid one is not tested here.
  t.remove(QLatin1Char('/'));
  return !t.trimmed().isEmpty();
}

bool FMudouDadosPagar(const TDadosPagarEntMat& d)
{
  if (d.centroCusto != d.centroCustoCarregado) return true;
  // With a term now filled in, the term alone decides and the rows below are never compared.
  if (!d.codPrazo.trimmed().isEmpty()) return d.codPrazo != d.prazoCarregado;
  // From here the current term is blank, so a term present at loading means it was removed.
  if (!d.prazoCarregado.trimmed().isEmpty()) return true;
  if (std::llround((d.totalNf - FSomaParcelas(d.parcelas)) * 100.0) > 3) return true;
  for (int i = 0; i < TParcelasEntMat::Quantidade; ++i) {
    const size_t n = size_t(i);
    if (d.parcelas.Venc[n] != d.parcelasAnterior.Venc[n]) return true;
    // Counted in thousandths, so a one-cent difference (10) is still no change, while two cents
    // (20) is one.
    if (std::llround(std::fabs(d.parcelas.Vlr[n] - d.parcelasAnterior.Vlr[n]) * 1000.0) > 10) return true;
    if (d.parcelas.TipoDocto[n] != d.parcelasAnterior.TipoDocto[n]) return true;
  }
  return false;
}

TParcelasEntMat FParcelasGravadas(TConexaoBanco* conexao, const QString& filial, const QString& fornecedor,
                                  const QString& numero9)
{
  TParcelasEntMat p;
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("Select * From NfEntrCMat Where CodEmpresa = :PCodEmpresa And CodFornec = :PCodFornec "
                          "And NumeroNf = :PNumeroNf"));
  q.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(filial);
  q.ParamByName(QStringLiteral("PCodFornec")).setAsString(fornecedor);
  q.ParamByName(QStringLiteral("PNumeroNf")).setAsString(numero9);
  q.Open();
  if (q.IsEmpty()) return p;
  for (int i = 0; i < TParcelasEntMat::Quantidade; ++i) {
    // Value and date columns carry a two-digit suffix (VLRPARC01, VENCPARC12), but the type column
    // below takes the plain number (TIPODOCTO1, TIPODOCTO12).
    const QString nn = QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
    const double valor = q.FieldByName(QStringLiteral("VLRPARC") + nn).AsFloat();
    // The first row without a positive value ends the reading, so a stored instalment after a gap
    // is not returned.
    if (!(valor > 0)) break;
    const QDateTime venc = q.FieldByName(QStringLiteral("VENCPARC") + nn).AsDateTime();
    // Dates become text because the rows hold them as typed and FMudouDadosPagar compares them as
    // text. A row with a value but no stored date is kept, with an empty due date.
    p.Venc[size_t(i)] = venc.isValid() ? venc.date().toString(QStringLiteral("dd/MM/yyyy")) : QString();
    p.Vlr[size_t(i)] = valor;
    p.TipoDocto[size_t(i)] = q.FieldByName(QStringLiteral("TIPODOCTO") + QString::number(i + 1)).AsString().left(2);
  }
  return p;
}

double FValorPagarPorCfop(TConexaoBanco* conexao, const QString& filial, const QString& fornecedor,
                          const QString& numero9, double valor)
{
  TConsulta q(conexao);
  // Adds up the items to be left out, which the return then takes off the value. A CFOP with no
  // flag counts as 'N' and is left out too, while an item whose CFOP has no row in Cfop drops out
  // of the join and stays in the value. For 1000.00 and one such item of 10 x (20.00 - 1.00), the
  // result is 810.00.
  q.setSQL(QStringLiteral("Select Sum(i.Quantidade * (i.PrecoNf - Coalesce(i.DescVlr, 0))) From NfEntriMat i "
                          "Join Cfop c On c.Cfop = i.Cfop "
                          "Where i.CodEmpresa = :PCodEmpresa And i.CodFornec = :PCodFornec And i.NumeroNf = :PNumeroNf "
                          "And Coalesce(c.GeraReceberCfop, 'N') <> 'S'"));
  q.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(filial);
  q.ParamByName(QStringLiteral("PCodFornec")).setAsString(fornecedor);
  q.ParamByName(QStringLiteral("PNumeroNf")).setAsString(numero9);
  q.Open();
  return valor - (q.IsEmpty() ? 0.0 : q.Fields(0).AsFloat());
}

QString FValorParaNF(TConexaoBanco* conexao, TColunaParaNF coluna)
{
  // Each setting reads its own fixed column: no name from outside reaches the statement.
  const QString sql = coluna == TColunaParaNF::GerarPagarDtEntrada
                        ? QStringLiteral("Select First 1 GerarPagarDtEntrada From ParaNF")
                        : QStringLiteral("Select First 1 GeraReceberBaseCfop From ParaNF");
  TConsulta q(conexao);
  q.setSQL(sql);
  q.Open();
  return q.IsEmpty() ? QString() : q.Fields(0).AsString();
}

bool FExisteDocumentoPagar(TConexaoBanco* conexao, const QString& filial, const QString& tipoDocto,
                           const QString& numero9, const QString& fornecedor)
{
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("Select First 1 CodDocto From DocuPag Where DocuPag.CodEmpresa = :PCodEmpresa "
                          "And DocuPag.TipoDocto = :PTipoDocto And DocuPag.CodDocto = :PCodDocto "
                          "And DocuPag.CodFornec = :PCodFornec"));
  q.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(filial);
  q.ParamByName(QStringLiteral("PTipoDocto")).setAsString(tipoDocto);
  // Only the first payable is probed: 000012345 is looked up as 000012345-A. The same number under
  // another document type, supplier or branch does not count.
  q.ParamByName(QStringLiteral("PCodDocto")).setAsString(numero9 + QStringLiteral("-A"));
  q.ParamByName(QStringLiteral("PCodFornec")).setAsString(fornecedor);
  q.Open();
  return !q.IsEmpty();
}

QString FMsgDocumentoPagarExistente()
{
  return QString::fromUtf8("Não será possível gerar o documento a pagar, pois já existe um documento com o mesmo "
                           "número para este fornecedor. O processo será cancelado.");
}

QString FMsgPagarLiquidado()
{
  return QString::fromUtf8("O documento do contas a pagar da nota fiscal já foi liquidado. \rPara efetuar a "
                           "alteração da nota fiscal, deverá estornar o documento liquidado.");
}

} // namespace entmat

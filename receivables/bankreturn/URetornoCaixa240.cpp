#include "receivables/bankreturn/URetornoCaixa240.h"
#include "receivables/bankreturn/UArquivoRetorno.h"
#include "receivables/bankreturn/UProcessaRetorno.h"
#include <QDate>

namespace {

using A = TArquivoRetorno;

// "dd/mm/aaaa" of the digits at `inicio`..`inicio`+7 (DDMMAAAA).
QString cxData(const QString& linha, int inicio)
{
  return A::Campo(linha, inicio, inicio + 1) + QLatin1Char('/') + A::Campo(linha, inicio + 2, inicio + 3) +
         QLatin1Char('/') + A::Campo(linha, inicio + 4, inicio + 7);
}

bool cxDataValida(const QString& texto)
{
  return QDate::fromString(texto, QStringLiteral("dd/MM/yyyy")).isValid();
}

double cxValor(const QString& linha, int inicio, int fim) { return FValorRetorno(A::Campo(linha, inicio, fim)); }

// The header's date and each title's amounts and dates (segments T and U),
// before the first title is read: a field that is not digits refuses the file.
void cxConfereCampos(const TArquivoRetorno& arq)
{
  using N = TCampoNumericoRetorno;
  PConfereCampoRetorno(arq.Linha(0), 0, N{144, 151, "data do arquivo", true});
  static const N segmentoT[] = {
    {199, 213, "valor da tarifa"}, {74, 81, "vencimento", true}, {82, 96, "valor do título"}};
  static const N segmentoU[] = {{138, 145, "data da ocorrência", true}, {18, 32, "juros"}, {33, 47, "desconto"},
                                {48, 62, "abatimento"}, {63, 77, "IOF"}, {78, 92, "valor pago"},
                                {93, 107, "valor líquido"}, {146, 153, "data do crédito", true}};
  for (int i = 1; i < arq.Quantidade();) {
    const QString linhaT = arq.Linha(i);
    if (A::Campo(linhaT, 14, 14) != QLatin1String("T")) {
      ++i;
      continue;
    }
    for (const N& c : segmentoT) PConfereCampoRetorno(linhaT, i, c);
    const QString u = arq.Linha(i + 1);
    for (const N& c : segmentoU) PConfereCampoRetorno(u, i + 1, c);
    i += 2;
  }
}

} // namespace

bool FProcessaRetornoCaixa240(TContextoRetorno& ctx)
{
  if (!FAbreArquivoRetorno(ctx, 240)) return false;
  TProcessaRetornoBO& bo = ctx.bo;
  TTituloRetorno& t = bo.Titulo();
  const QString dataSessao = bo.DataMovimento().toString(QStringLiteral("dd/MM/yyyy"));

  const QString h = ctx.arquivo.Linha(0);
  t.CodBancoArquivo = A::CodigoBanco(h, 1, 3);
  t.NomeBancoArquivo = A::Campo(h, 103, 132);
  t.AgenciaArquivo = A::Campo(h, 53, 57);
  t.ContaConvenio = A::Campo(h, 164, 166) == QLatin1String("047") ? A::Campo(h, 59, 65) : A::Campo(h, 59, 64);
  t.DataArquivo = cxData(h, 144);
  if (!FValidaContaConvenio(ctx)) return false;
  cxConfereCampos(ctx.arquivo);

  const int total = ctx.arquivo.Quantidade();
  for (int i = 1; i < total;) {
    if (ctx.progresso) ctx.progresso(i);
    const QString linhaT = ctx.arquivo.Linha(i);
    if (A::Campo(linhaT, 14, 14) != QLatin1String("T")) {
      ++i;
      continue;
    }
    t.PLimpaTitulo();
    t.EmpresaDoc = ctx.codEmpresa;
    t.CodOcorrencia = A::Campo(linhaT, 16, 17);
    t.Motivos = A::Campo(linhaT, 214, 223);
    t.NossoNumero = A::Campo(linhaT, 40, 56);
    t.SeuNumero = A::Campo(linhaT, 59, 69);
    t.UsoEmpresa = A::Campo(linhaT, 106, 130);
    t.VlrTarifa = cxValor(linhaT, 199, 213);
    t.DtVencimento = cxData(linhaT, 74);
    t.VlrTitulo = cxValor(linhaT, 82, 96);
    t.CpfCnpjPagador = A::Campo(linhaT, 134, 148);

    const QString u = ctx.arquivo.Linha(i + 1);
    t.DtOcorrencia = cxData(u, 138);
    t.VlrJuros = cxValor(u, 18, 32);
    t.VlrDesconto = cxValor(u, 33, 47);
    t.VlrAbatimento = cxValor(u, 48, 62);
    t.VlrIOF = cxValor(u, 63, 77);
    t.VlrPago = cxValor(u, 78, 92);
    t.VlrLiquido = cxValor(u, 93, 107);
    if (bo.Dm1().UsarDtCredLiq == 1) {
      t.DtCredito = cxData(u, 146);
      if (!cxDataValida(t.DtCredito)) t.DtCredito = dataSessao;
    }
    i += 2;

    t.DtMovimento = bo.Dm1().UsarDtMov ? dataSessao : t.DtOcorrencia;
    if (!cxDataValida(t.DtMovimento)) t.DtMovimento = dataSessao;
    t.CodDoctoDoc.clear();
    t.ClienteDoc.clear();
    t.TipoDoctoDoc.clear();
    if (t.VlrTarifa > 0) bo.FLocalizaTitulo();
    bo.PTarifaTitulo();
    t.PagoEmCartorio = false;

    if (t.CodOcorrencia == QLatin1String("02")) {
      ++bo.QtdConfirmados;
      bo.PTituloConfirmado();
    } else if (t.CodOcorrencia == QLatin1String("03")) {
      bo.PTituloRejeitado();
    } else if (t.CodOcorrencia == QLatin1String("06")) {
      bo.PLiquidaTitulo();
    } else if (t.CodOcorrencia == QLatin1String("25")) {
      bo.PTituloProtestado();
    }
  }
  if (ctx.progresso) ctx.progresso(total);
  bo.PGravaMoviBanPendente();
  return true;
}

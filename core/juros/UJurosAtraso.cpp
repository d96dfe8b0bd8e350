/*
 * Computes the interest and fine on a late receivable in two separate steps: one function loads
 * the settings row into a record, the other calculates from the global ParamJurosAtual, not from
 * its arguments. The loaded settings must therefore reach that global first; until then both rates
 * are 0 and every calculation returns zeros.
 */
#include "core/juros/UJurosAtraso.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/datas/UDatas.h"
#include "core/localizadores/ULocalizadores.h"
#include <cmath>

RegParamJuros ParamJurosAtual;

void PCarregaParamJuros(TConexaoBanco* conexao, RegParamJuros& parametros)
{
  try {
    TConsulta q(conexao);
    q.setSQL(QStringLiteral("Select TipoDiasJuros, TaxaJuros, CarenciaJuros, JurosVmDolar, TipoJuros, UsarDtMov, "
                            "SugereJuros From ParaRec"));
    q.Open();
    // The reset comes after Open, so a failing query leaves the caller's settings as they were,
    // while an empty table gives the defaults.
    parametros = RegParamJuros{};
    if (q.IsEmpty()) return;
    parametros.TipoDiasJuros = q.FieldByName(QStringLiteral("TipoDiasJuros")).AsString();
    parametros.TaxaJuros = q.FieldByName(QStringLiteral("TaxaJuros")).AsFloat();
    parametros.CarenciaJuros = q.FieldByName(QStringLiteral("CarenciaJuros")).AsInteger();
    parametros.JurosVmDolar = q.FieldByName(QStringLiteral("JurosVmDolar")).AsFloat();
    parametros.TipoJuros = q.FieldByName(QStringLiteral("TipoJuros")).AsString();
    parametros.UsarDtMov = q.FieldByName(QStringLiteral("UsarDtMov")).AsString();
    parametros.SugereJuros = q.FieldByName(QStringLiteral("SugereJuros")).AsString();
  } catch (const EErro& e) {
    throw EErro(QStringLiteral("Falha ao buscar PARAREC.\r") + e.mensagem());
  }
}

void PCalculaJurosAtraso(const QString& situacao, const QString& codEmpresa, const QString& tipoDocto,
                         TResultadoJuros& resultado, TConexaoBanco* conexao, const QString& codCliente,
                         const QString& codDocto, double valor, const QDate& dataReferencia,
                         const QDate& dataVencimento)
{
  resultado = TResultadoJuros{};
  const RegParamJuros& p = ParamJurosAtual;
  if (p.TaxaJuros == 0 && p.JurosVmDolar == 0) return;

  // With no holidays, a due date on Saturday the 10th moves to Monday the 12th, and 2 grace days
  // make the limit Wednesday the 14th.
  QDate limite = FProximoDiaUtil(conexao, dataVencimento);
  limite = FProximoDiaUtil(conexao, limite.addDays(qint64(std::trunc(p.CarenciaJuros))));

  int dias = 0;
  if (situacao == QLatin1String("3") && p.TipoDiasJuros == QLatin1String("1")) {
    if (dataReferencia < limite) return;
    QDate inicio = QDate::fromString(FDataUltimaLiqParcial(codEmpresa, tipoDocto, codDocto, conexao, codCliente),
                                     QStringLiteral("dd/MM/yyyy"));
    if (inicio.isValid()) {
      if (inicio < limite) inicio = limite;
      if (inicio < dataReferencia) dias = int(inicio.daysTo(dataReferencia));
    }
  } else if (limite < dataReferencia) {
    // Once the limit is passed the grace days are charged too: due on the 10th, limit on the 14th,
    // paid on the 15th gives 5 days, not 1.
    dias = int(dataVencimento.daysTo(dataReferencia));
  }

  resultado.Dias = dias;
  // The compound rate takes the 30th root of the monthly factor as its daily factor. For 1000 at 3
  // per cent, 30 days give 30 either way, but 60 days give 60.90 compound and 60 simple.
  if (p.TipoJuros == QLatin1String("C"))
    resultado.Juros = valor * std::pow(std::pow(1 + p.TaxaJuros / 100, 1.0 / 30), dias) - valor;
  else
    resultado.Juros = p.TaxaJuros / 30 / 100 * valor * dias;
  // The fine is charged once, whatever the number of days.
  resultado.Multa = dias > 0 ? p.JurosVmDolar / 100 * valor : 0;
}

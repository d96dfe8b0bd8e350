#include "receivables/liquidation/UCaixaLiquidacaoReceber.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UNumeros.h"
#include "core/movimentos/UMovimentosCaixaBanco.h"
#include "finance/numeracao/UNumeracaoMovimento.h"
#include <optional>

QString PGravaCaixaLiquidacaoReceber(TConexaoBanco* conexao, const TCaixaLiquidacaoReceber& c,
                                     TConferenciasCaixa* conferencias, TConsulta* comando, double* total)
{
  if (total) *total = 0;
  std::optional<TConsulta> propria;
  TConsulta& q = comando ? *comando : propria.emplace(conexao);
  const auto linha = [&](const QString& conta, double valor, const QString& numOrd) {
    TMovimentoCaixa m;
    m.codEmpresa = c.CodEmpresa;
    m.contaCx = conta;
    m.dc = QStringLiteral("C");
    m.dataMovimento = c.Data;
    m.historico = c.Historico;
    m.numOrd = numOrd;
    m.valorMov = valor;
    m.codEmpresaDespesa = c.CodEmpresa;
    m.simulado = QStringLiteral("N");
    if (conferencias) PInsereMovimenSql(q, m, *conferencias);
    else PInsereMovimenSql(q, m);
    if (total) *total += valor;
  };
  if (c.ContaCxJuros.trimmed().isEmpty() || FArredonda(c.Juros, 2) <= 0) {
    linha(c.ContaCxa, c.Pago, c.NumOrd);
    return {};
  }
  QString numOrd2;
  const double principal = FArredonda(c.Pago - c.Juros, 2);
  double juros = c.Juros;
  if (principal > 0) {
    linha(c.ContaCxa, principal, c.NumOrd);
    numOrd2 = TNumeracaoMovimento::FProximoNumOrd(conexao);
  } else {
    juros = c.Pago;
    numOrd2 = c.NumOrd;
  }
  if (FArredonda(juros, 2) > 0) linha(c.ContaCxJuros.trimmed(), juros, numOrd2);
  return numOrd2;
}

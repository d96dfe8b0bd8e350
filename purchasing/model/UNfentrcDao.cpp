/*
 * Reads one invoice header, by key or by a caller's filter, and maps its row to a record through
 * the model's column map. The same map later serves to pick an instalment out of the header's
 * numbered columns.
 */
#include "purchasing/model/UNfentrcDao.h"
#include "commerce/products/ULeituraModelos.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "finance/condpag/UCondicaoPagamento.h"
#include "purchasing/model/UNfentrc.h"

// The supplier comes before the invoice number here; all three are strings, so swapped arguments
// would still compile.
std::unique_ptr<TNfentrc> TNfentrcDao::BuscarPorChave(const QString& codEmpresa, const QString& codFornec,
                                                      const QString& numeroNF)
{
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("Select * From Nfentrc            Where CODEMPRESA = :CODEMPRESA    And CODFORNEC  = "
                          ":CODFORNEC     And NUMERONF   = :NUMERONF   "));
  q.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(codEmpresa);
  q.ParamByName(QStringLiteral("CODFORNEC")).setAsString(codFornec);
  q.ParamByName(QStringLiteral("NUMERONF")).setAsString(numeroNF);
  q.Open();
  return PreencherNfentrc(q);
}

std::unique_ptr<TNfentrc> TNfentrcDao::BuscarPorFiltro(const QString& texto, const TValoresParametros& valores)
{
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral(" Select First 1 * From Nfentrc ") + texto);
  produtos::vincularValores(q, valores);
  q.Open();
  return PreencherNfentrc(q);
}

std::unique_ptr<TNfentrc> TNfentrcDao::PreencherNfentrc(const TConsulta& consulta)
{
  if (consulta.IsEmpty()) return nullptr;
  auto nota = std::make_unique<TNfentrc>();
  mapa::carregar(consulta, *nota, TNfentrc::mapa());
  return nota;
}

std::unique_ptr<TParcelas> TNfentrc::GetParcela(int numero) const
{
  auto parcela = std::make_unique<TParcelas>();
  // A number outside 1 to 12 gives a default instalment, not null or an error.
  if (numero < 1 || numero > 12) return parcela;
  try {
    const TMapaModelo& m = mapa();
    // The columns carry two digits: instalment 3 becomes "03" and reads DOCTOFORNEC03, VENCPARC03
    // and VLRPARC03.
    const QString n = QString::number(numero).rightJustified(2, QLatin1Char('0'));
    parcela->CodDocto = mapa::valor(*this, m, m.indice(QStringLiteral("DOCTOFORNEC") + n)).toString();
    // Only the date is kept; any time of day is dropped.
    parcela->Dt_Vencimento = mapa::valor(*this, m, m.indice(QStringLiteral("VENCPARC") + n)).toDateTime().date();
    parcela->Valor = mapa::valor(*this, m, m.indice(QStringLiteral("VLRPARC") + n)).toDouble();
  } catch (const EErro& e) {
    throw EErro(QStringLiteral("Falha ao obter parcelas:") + e.mensagem());
  }
  return parcela;
}

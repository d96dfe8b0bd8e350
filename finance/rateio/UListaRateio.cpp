/*
 * Holds splits in memory and converts between numeric origins and their one-letter codes. A
 * document is found by a linear scan comparing its four key fields, and the payable lookup only
 * builds that key and reuses the scan.
 */
#include "finance/rateio/UListaRateio.h"
#include "finance/docupag/UDocupag.h"

int TListaContasRateio::Add(TContaRateio* conta)
{
  // The pointer goes into a unique_ptr, so it must come from new and be added once; a second Add
  // would free it twice.
  m_itens.emplace_back(conta);
  return int(m_itens.size()) - 1;
}

double TListaContasRateio::GetValorTotal() const
{
  double total = 0;
  for (const auto& c : m_itens) total += c->Valor;
  return total;
}

QString FLetraOrigemRateio(int origem)
{
  switch (origem) {
  case orPagar: return QStringLiteral("P");
  case orReceber: return QStringLiteral("R");
  case orDebito: return QStringLiteral("D");
  case orCredito: return QStringLiteral("C");
  default: return {};
  }
}

int FOrigemDaLetraRateio(const QString& letra)
{
  if (letra == QLatin1String("P")) return orPagar;
  if (letra == QLatin1String("R")) return orReceber;
  if (letra == QLatin1String("D")) return orDebito;
  if (letra == QLatin1String("C")) return orCredito;
  return orNenhuma;
}

QString FDcContaOrigemRateio(int origem)
{
  return (origem == orReceber || origem == orCredito) ? QStringLiteral("C") : QStringLiteral("D");
}

int TListaDocsRateio::Add(TDadosDocRateio* doc)
{
  m_itens.emplace_back(doc);
  return int(m_itens.size()) - 1;
}

int TListaDocsRateio::IndexOfChave(const TChaveDocumento& chave) const
{
  for (size_t i = 0; i < m_itens.size(); ++i) {
    const TDadosDocRateio& d = *m_itens[i];
    if (d.CodEmpresa == chave.CodEmpresa && d.CodAgente == chave.CodAgente && d.CodDocto == chave.CodDocto &&
        d.TipoDocto == chave.TipoDocto)
      return int(i);
  }
  return -1;
}

int TListaDocsRateio::IndexOfDocupag(const TDocupag& docupag) const
{
  // Aggregate order follows TChaveDocumento: document, type, branch, agent. All four are QString,
  // so a swapped pair still compiles but matches nothing.
  return IndexOfChave({docupag.GetCoddocto(), docupag.GetTipodocto(), docupag.GetCodempresa(), docupag.GetCodfornec()});
}

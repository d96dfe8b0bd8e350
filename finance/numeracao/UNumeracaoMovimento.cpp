/*
 * Draws movement numbers by running PGERANUMORD and formatting its NUM output. A draw first looks
 * for a TLote alive on the same thread and connection and reuses its procedure object; without one
 * it builds an object for that draw alone.
 */
#include "finance/numeracao/UNumeracaoMovimento.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/funcoes/UTexto.h"
#include "finance/numeracao/UStoredProcBdeDbExpress.h"
#include <vector>

QString TNumeracaoMovimento::FFormataNumOrd(qint64 num) { return FZeroEsquerda(QString::number(num), 12); }

namespace {

// The lots alive on this thread, the latest last.
thread_local std::vector<TNumeracaoMovimento::TLote*> t_lotes;

// The NUM parameter declared here counts only on a classic connection; on the newer kind AddParam
// drops it and ExecProc takes the parameters from the database definition.
std::unique_ptr<TStoredProcBdeDbExpress> procedimentoNumOrd(TConexaoBanco* conexao)
{
  auto sp = std::make_unique<TStoredProcBdeDbExpress>(conexao);
  sp->AddParam(std::make_unique<TParametroProcedure>(QStringLiteral("NUM"), QMetaType::Int, TDirecaoParametro::Saida));
  sp->SetStoredProcName(QStringLiteral("PGERANUMORD"));
  return sp;
}

} // namespace

TNumeracaoMovimento::TLote::TLote(TConexaoBanco* conexao)
  : m_conexao(conexao), m_procedimento(procedimentoNumOrd(conexao))
{
  t_lotes.push_back(this);
}

// Removes the lot by address, so lots may end in any order; t_lotes is per thread, so a lot must
// end on the thread that created it.
TNumeracaoMovimento::TLote::~TLote() { std::erase(t_lotes, this); }

QString TNumeracaoMovimento::FProximoNumOrd(TConexaoBanco* conexao)
{
  TStoredProcBdeDbExpress* procedimento = nullptr;
  // Searched from the latest lot backwards, so the innermost one on this connection wins.
  for (auto it = t_lotes.rbegin(); it != t_lotes.rend() && !procedimento; ++it)
    if ((*it)->m_conexao == conexao) procedimento = (*it)->m_procedimento.get();
  // Declared outside the if so that the object lives until NUM has been read.
  std::unique_ptr<TStoredProcBdeDbExpress> proprio;
  if (!procedimento) {
    proprio = procedimentoNumOrd(conexao);
    procedimento = proprio.get();
  }
  TStoredProcBdeDbExpress& sp = *procedimento;
  sp.ExecProc();
  const TParametroProcedure* num = sp.ParamByName(QStringLiteral("NUM"));
  if (!num || num->IsNull()) throw EErro(QStringLiteral("O procedimento PGERANUMORD não devolveu o número do movimento."));
  return FFormataNumOrd(num->AsInteger());
}

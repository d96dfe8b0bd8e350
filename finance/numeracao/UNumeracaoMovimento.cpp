#include "finance/numeracao/UNumeracaoMovimento.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/funcoes/UTexto.h"
#include "finance/numeracao/UStoredProcBdeDbExpress.h"

QString TNumeracaoMovimento::FFormataNumOrd(qint64 num) { return FZeroEsquerda(QString::number(num), 12); }

QString TNumeracaoMovimento::FProximoNumOrd(TConexaoBanco* conexao)
{
  TStoredProcBdeDbExpress sp(conexao);
  sp.AddParam(std::make_unique<TParametroProcedure>(QStringLiteral("NUM"), QMetaType::Int, TDirecaoParametro::Saida));
  sp.SetStoredProcName(QStringLiteral("PGERANUMORD"));
  sp.ExecProc();
  const TParametroProcedure* num = sp.ParamByName(QStringLiteral("NUM"));
  if (!num || num->IsNull()) throw EErro(QStringLiteral("O procedimento PGERANUMORD não devolveu o número do movimento."));
  return FFormataNumOrd(num->AsInteger());
}

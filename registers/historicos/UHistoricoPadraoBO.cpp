/*
 * Applies the rules of the standard histories between callers and the table: each operation builds
 * a short-lived THistPadDao on the shared connection, and the code rules are left to
 * TRegrasCodigo. PInclui and PAltera normalise a copy, check the code and then the description,
 * and write when no message came back.
 */
#include "registers/historicos/UHistoricoPadraoBO.h"
#include "core/base/UExcecao.h"
#include "registers/cadastrocodigo/URegrasCodigo.h"
#include "registers/historicos/UHistPadDao.h"

QString THistoricoPadraoBO::FProximoCodigo()
{
  return TRegrasCodigo::FProximoCodigo(THistPadDao(FConexao).ultimoCodigo(), kLarguraCodigo);
}

bool THistoricoPadraoBO::FExisteAlgum() { return THistPadDao(FConexao).existeAlgum(); }

std::unique_ptr<THistPad> THistoricoPadraoBO::FBusca(const QString& codigo)
{
  return THistPadDao(FConexao).buscarPorCodigo(codigo);
}

QString THistoricoPadraoBO::FValidaCodigo(QString& codigo, const QString& modo, bool* encontrado)
{
  THistPadDao dao(FConexao);
  return TRegrasCodigo::FValidaCodigo(dao, codigo, kLarguraCodigo, modo,
                                      {msghistorico::kCodigoBranco, msghistorico::kCodigoInvalido,
                                       msghistorico::kCodigoJaCadastrado, msghistorico::kCodigoNaoCadastrado},
                                      encontrado);
}

QString THistoricoPadraoBO::FValidaDescricao(const QString& descricao)
{
  return descricao.trimmed().isEmpty() ? msghistorico::kDescricaoBranco : QString();
}

void THistoricoPadraoBO::PInclui(const THistPad& historico)
{
  // The code check takes its argument by non-const reference, so it is given a copy and the
  // caller's object stays unchanged.
  THistPad h = historico;
  h.DESCRICAO = h.DESCRICAO.trimmed().toUpper();
  QString erro = FValidaCodigo(h.CODHISTORICO, QStringLiteral("I"));
  // The first refusal wins: the description is checked once the code has passed, so a single
  // message is thrown.
  if (erro.isEmpty()) erro = FValidaDescricao(h.DESCRICAO);
  if (!erro.isEmpty()) throw EErro(erro);
  THistPadDao(FConexao).inserirModelo(h);
}

void THistoricoPadraoBO::PAltera(const THistPad& historico)
{
  THistPad h = historico;
  h.DESCRICAO = h.DESCRICAO.trimmed().toUpper();
  QString erro = FValidaCodigo(h.CODHISTORICO, QStringLiteral("A"));
  if (erro.isEmpty()) erro = FValidaDescricao(h.DESCRICAO);
  if (!erro.isEmpty()) throw EErro(erro);
  THistPadDao(FConexao).atualizarModelo(h);
}

void THistoricoPadraoBO::PExclui(const QString& codigo)
{
  THistPadDao(FConexao).excluirCodigo(codigo);
}

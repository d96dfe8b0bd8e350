/*
 * Applies the cost-centre rules between the callers and the table, creating a DAO on the given
 * connection for each call. Inclusion and alteration work on a copy, so trimming, upper-casing and
 * zero-padding do not reach the caller's object; both check the code before the description and
 * throw the first refusal. Deletion looks for references to the code instead.
 */
#include "registers/centroscusto/UCentroCustoBO.h"
#include "core/base/UExcecao.h"
#include "registers/cadastrocodigo/URegrasCodigo.h"
#include "registers/centroscusto/UCentroCustoDao.h"
#include "registers/usocadastro/UUsoCadastro.h"

namespace {
// Where payables, the cash and bank books and the cost splits keep a cost centre.
const QList<TReferenciaCadastro>& referencias()
{
  // Built once, on the first call. Another table that stores a cost centre has to be listed here,
  // or its rows will not hold back a deletion.
  static const QList<TReferenciaCadastro> r{
    {QStringLiteral("DOCUPAG"), QStringLiteral("CENTROCUSTO")},
    {QStringLiteral("RATEIOCUSTO"), QStringLiteral("CENTROCUSTO")},
    {QStringLiteral("RATEIOCXACENTROCUSTO"), QStringLiteral("CENTROCUSTO")},
    {QStringLiteral("MOVIMEN"), QStringLiteral("CENTROCUSTO")},
    {QStringLiteral("MOVIBAN"), QStringLiteral("CENTROCUSTO")},
  };
  return r;
}
} // namespace

QString TCentroCustoBO::FProximoCodigo()
{
  return TRegrasCodigo::FProximoCodigo(TCentroCustoDao(FConexao).ultimoCodigo(), kLarguraCodigo);
}

bool TCentroCustoBO::FExisteAlgum() { return TCentroCustoDao(FConexao).existeAlgum(); }

std::unique_ptr<TCentroCusto> TCentroCustoBO::FBusca(const QString& codigo)
{
  return TCentroCustoDao(FConexao).buscarPorCodigo(codigo);
}

QString TCentroCustoBO::FValidaCodigo(QString& codigo, const QString& modo, bool* encontrado)
{
  TCentroCustoDao dao(FConexao);
  return TRegrasCodigo::FValidaCodigo(dao, codigo, kLarguraCodigo, modo,
                                      {msgcentrocusto::kCodigoBranco, msgcentrocusto::kCodigoInvalido,
                                       msgcentrocusto::kCodigoJaCadastrado, msgcentrocusto::kCodigoNaoCadastrado},
                                      encontrado);
}

QString TCentroCustoBO::FValidaDescricao(const QString& descricao)
{
  return descricao.trimmed().isEmpty() ? msgcentrocusto::kDescricaoBranco : QString();
}

QString TCentroCustoBO::FMotivoNaoExcluir(const QString& codigo)
{
  // One reference is enough, and the text is the same whichever table holds it.
  return TUsoCadastro::FPrimeiraReferencia(FConexao, referencias(), codigo) ? msgcentrocusto::kEmUso : QString();
}

void TCentroCustoBO::PInclui(const TCentroCusto& centro)
{
  TCentroCusto c = centro;
  c.DESCRICAO = c.DESCRICAO.trimmed().toUpper();
  // The code goes in by reference and comes back padded in the copy: "12" is stored as "0000012".
  QString erro = FValidaCodigo(c.CENTROCUSTO, QStringLiteral("I"));
  if (erro.isEmpty()) erro = FValidaDescricao(c.DESCRICAO);
  if (!erro.isEmpty()) throw EErro(erro);
  TCentroCustoDao(FConexao).inserirModelo(c);
}

void TCentroCustoBO::PAltera(const TCentroCusto& centro)
{
  TCentroCusto c = centro;
  c.DESCRICAO = c.DESCRICAO.trimmed().toUpper();
  // Mode "A" demands a registered code, so an alteration of an unknown one is refused before the
  // write.
  QString erro = FValidaCodigo(c.CENTROCUSTO, QStringLiteral("A"));
  if (erro.isEmpty()) erro = FValidaDescricao(c.DESCRICAO);
  if (!erro.isEmpty()) throw EErro(erro);
  TCentroCustoDao(FConexao).atualizarModelo(c);
}

void TCentroCustoBO::PExclui(const QString& codigo)
{
  const QString motivo = FMotivoNaoExcluir(codigo);
  if (!motivo.isEmpty()) throw EErro(motivo);
  TCentroCustoDao(FConexao).excluirCodigo(codigo);
}

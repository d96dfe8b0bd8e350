/*
 * Checks, codes and stores market segments: a caller's row is cleaned first, then its code and
 * description are checked, and a refusal is thrown before the DAO is asked to write. The form can
 * call the same checks on its own, since they answer a message and an empty text means accepted.
 * DAOs are built per call over the one connection the object holds.
 */
#include "registers/segmentos/USegmentoBO.h"
#include "core/base/UExcecao.h"
#include "registers/cadastrocodigo/URegrasCodigo.h"
#include "registers/segmentos/UCadSegmDao.h"
#include "registers/usocadastro/UUsoCadastro.h"

namespace {
TCadSegm normalizado(const TCadSegm& s)
{
  TCadSegm r = s;
  r.DESCRICAO = s.DESCRICAO.trimmed().toUpper();
  // Only an exact "S" survives; a lowercase "s" or an empty flag is stored as "N".
  r.RETEMPISCOFINS = s.RETEMPISCOFINS == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N");
  return r;
}
} // namespace

QString TSegmentoBO::FProximoCodigo()
{
  return TRegrasCodigo::FProximoCodigo(TCadSegmDao(FConexao).ultimoCodigo(), kLarguraCodigo);
}

bool TSegmentoBO::FExisteAlgum() { return TCadSegmDao(FConexao).existeAlgum(); }

std::unique_ptr<TCadSegm> TSegmentoBO::FBusca(const QString& codigo) { return TCadSegmDao(FConexao).buscarPorCodigo(codigo); }

QString TSegmentoBO::FValidaCodigo(QString& codigo, const QString& modo, bool* encontrado)
{
  TCadSegmDao dao(FConexao);
  return TRegrasCodigo::FValidaCodigo(dao, codigo, kLarguraCodigo, modo,
                                      {msgsegmento::kCodigoBranco, msgsegmento::kCodigoInvalido,
                                       msgsegmento::kCodigoJaCadastrado, msgsegmento::kCodigoNaoCadastrado},
                                      encontrado);
}

QString TSegmentoBO::FValidaDescricao(const QString& descricao)
{
  return descricao.trimmed().isEmpty() ? msgsegmento::kDescricaoBranco : QString();
}

QString TSegmentoBO::FMotivoNaoExcluir(const QString& codigo)
{
  return TUsoCadastro::FExisteReferencia(FConexao, {QStringLiteral("CLIENTE"), QStringLiteral("CODSEGMENTO")}, codigo)
           ? msgsegmento::kEmUso
           : QString();
}

void TSegmentoBO::PInclui(const TCadSegm& segmento)
{
  TCadSegm s = normalizado(segmento);
  // The check receives the copy's own code by reference, so the padded form is what gets inserted;
  // the description is looked at only once the code has passed.
  QString erro = FValidaCodigo(s.CODSEGMENTO, QStringLiteral("I"));
  if (erro.isEmpty()) erro = FValidaDescricao(s.DESCRICAO);
  if (!erro.isEmpty()) throw EErro(erro);
  TCadSegmDao(FConexao).inserirModelo(s);
}

void TSegmentoBO::PAltera(const TCadSegm& segmento)
{
  TCadSegm s = normalizado(segmento);
  QString erro = FValidaCodigo(s.CODSEGMENTO, QStringLiteral("A"));
  if (erro.isEmpty()) erro = FValidaDescricao(s.DESCRICAO);
  if (!erro.isEmpty()) throw EErro(erro);
  TCadSegmDao(FConexao).atualizarModelo(s);
}

void TSegmentoBO::PExclui(const QString& codigo)
{
  const QString motivo = FMotivoNaoExcluir(codigo);
  if (!motivo.isEmpty()) throw EErro(motivo);
  TCadSegmDao(FConexao).excluirCodigo(codigo);
}

/*
 * Applies the manufacturer rules between the form and TCadFabrDao, with every query on the
 * connection given at construction. The checks return a message, empty when the value passes, and
 * the writes turn the first such message into an EErro before touching the table.
 */
#include "registers/fabricantes/UFabricanteBO.h"
#include "core/base/UExcecao.h"
#include "core/funcoes/UDocumentos.h"
#include "registers/cadastrocodigo/URegrasCodigo.h"
#include "registers/fabricantes/UCadFabrDao.h"
#include "registers/usocadastro/UUsoCadastro.h"

namespace {
// "12.345.678/0001-95" becomes "12345678000195". Other characters, letters included, stay and
// count towards the length.
QString digitosCnpj(const QString& cnpj)
{
  return QString(cnpj).remove(QLatin1Char('-')).remove(QLatin1Char('/')).remove(QLatin1Char('.')).remove(QLatin1Char(' '));
}
} // namespace

QString TFabricanteBO::FProximoCodigo()
{
  return TRegrasCodigo::FProximoCodigo(TCadFabrDao(FConexao).ultimoCodigo(), kLarguraCodigo);
}

bool TFabricanteBO::FExisteAlgum() { return TCadFabrDao(FConexao).existeAlgum(); }

std::unique_ptr<TCadFabr> TFabricanteBO::FBusca(const QString& codigo) { return TCadFabrDao(FConexao).buscarPorCodigo(codigo); }

std::unique_ptr<TCadFabr> TFabricanteBO::FBuscaPorCnpj(const QString& cnpj)
{
  return TCadFabrDao(FConexao).buscarPorCnpj(cnpj);
}

// The code is passed by reference, so the shared rule can hand a changed code back to the caller.
QString TFabricanteBO::FValidaCodigo(QString& codigo, const QString& modo, bool* encontrado)
{
  TCadFabrDao dao(FConexao);
  return TRegrasCodigo::FValidaCodigo(dao, codigo, kLarguraCodigo, modo,
                                      {msgfabricante::kCodigoBranco, msgfabricante::kCodigoInvalido,
                                       msgfabricante::kCodigoJaCadastrado, msgfabricante::kCodigoNaoCadastrado},
                                      encontrado);
}

QString TFabricanteBO::FValidaDescricao(const QString& descricao)
{
  return descricao.trimmed().isEmpty() ? msgfabricante::kDescricaoBranco : QString();
}

// The checks run from cheap to costly, and the database is read last. "12.345.678/0001" leaves 12
// characters and is refused as incomplete. The duplicate search compares the trimmed text with its
// separators, not the bare digits.
TResultadoCnpj TFabricanteBO::FValidaCnpj(const QString& cnpj, const QString& modo)
{
  const QString digitos = digitosCnpj(cnpj);
  if (digitos.isEmpty()) return {};
  if (digitos.size() < 14) return {msgfabricante::kCnpjIncompleto, false, false};
  if (!FValidaCpfCnpj(digitos, QStringLiteral("J"))) return {msgfabricante::kCnpjInvalido, true, true};
  if (modo == QLatin1String("I") && FBuscaPorCnpj(cnpj.trimmed())) return {msgfabricante::kCnpjJaCadastrado, true, false};
  return {};
}

QString TFabricanteBO::FMotivoNaoExcluir(const QString& codigo)
{
  return TUsoCadastro::FExisteReferencia(FConexao, {QStringLiteral("PRODUTO"), QStringLiteral("CODFABRIC")}, codigo)
           ? msgfabricante::kEmUso
           : QString();
}

// Works on a copy, since the description is upper-cased and the code may be rewritten by its
// check. Code, CNPJ and description are checked in that order, and only the first refusal is
// reported.
void TFabricanteBO::PInclui(const TCadFabr& fabricante)
{
  TCadFabr f = fabricante;
  f.DESCRICAO = f.DESCRICAO.toUpper();
  f.CGCCPF = digitosCnpj(f.CGCCPF).isEmpty() ? QString() : f.CGCCPF.trimmed();
  QString erro = FValidaCodigo(f.CODFABRIC, QStringLiteral("I"));
  if (erro.isEmpty()) erro = FValidaCnpj(f.CGCCPF, QStringLiteral("I")).mensagem;
  if (erro.isEmpty()) erro = FValidaDescricao(f.DESCRICAO);
  if (!erro.isEmpty()) throw EErro(erro);
  TCadFabrDao(FConexao).inserirModelo(f);
}

// Mode "A" leaves out the duplicate search, which would otherwise find the manufacturer being
// altered and refuse its own CNPJ.
void TFabricanteBO::PAltera(const TCadFabr& fabricante)
{
  TCadFabr f = fabricante;
  f.DESCRICAO = f.DESCRICAO.toUpper();
  if (digitosCnpj(f.CGCCPF).isEmpty()) f.CGCCPF.clear();
  QString erro = FValidaCodigo(f.CODFABRIC, QStringLiteral("A"));
  if (erro.isEmpty()) erro = FValidaCnpj(f.CGCCPF, QStringLiteral("A")).mensagem;
  if (erro.isEmpty()) erro = FValidaDescricao(f.DESCRICAO);
  if (!erro.isEmpty()) throw EErro(erro);
  TCadFabrDao(FConexao).atualizarModelo(f);
}

// Asks again whether a product uses the code, whatever the caller has already checked.
void TFabricanteBO::PExclui(const QString& codigo)
{
  const QString motivo = FMotivoNaoExcluir(codigo);
  if (!motivo.isEmpty()) throw EErro(motivo);
  TCadFabrDao(FConexao).excluirCodigo(codigo);
}

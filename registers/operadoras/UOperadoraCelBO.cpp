/*
 * Applies the operator rules between callers and TOperadorasCelDao, opening a DAO on the shared
 * connection for each operation. Checks return a message, empty meaning accepted, and the writing
 * methods throw that message as EErro before they touch the table. Inclusion and alteration both
 * work on a copy, so the caller's object keeps its values.
 */
#include "registers/operadoras/UOperadoraCelBO.h"
#include "core/base/UExcecao.h"
#include "registers/cadastrocodigo/URegrasCodigo.h"
#include "registers/operadoras/UOperadorasCelDao.h"
#include "registers/usocadastro/UUsoCadastro.h"

QString TOperadoraCelBO::FProximoCodigo()
{
  return TRegrasCodigo::FProximoCodigo(TOperadorasCelDao(FConexao).ultimoCodigo(), kLarguraCodigo);
}

bool TOperadoraCelBO::FExisteAlguma() { return TOperadorasCelDao(FConexao).existeAlgum(); }

std::unique_ptr<TOperadorasCel> TOperadoraCelBO::FBusca(const QString& codigo)
{
  return TOperadorasCelDao(FConexao).buscarPorCodigo(codigo);
}

QString TOperadoraCelBO::FValidaCodigo(QString& codigo, const QString& modo, bool* encontrado)
{
  TOperadorasCelDao dao(FConexao);
  // The four messages are positional: blank, invalid, already registered, not registered.
  return TRegrasCodigo::FValidaCodigo(dao, codigo, kLarguraCodigo, modo,
                                      {msgoperadora::kCodigoBranco, msgoperadora::kCodigoInvalido,
                                       msgoperadora::kCodigoJaCadastrado, msgoperadora::kCodigoNaoCadastrado},
                                      encontrado);
}

QString TOperadoraCelBO::FValidaNome(const QString& nome)
{
  return nome.trimmed().isEmpty() ? msgoperadora::kNomeBranco : QString();
}

QString TOperadoraCelBO::FValidaExtensao(const QString& extensao)
{
  return extensao.trimmed().isEmpty() ? msgoperadora::kExtensaoBranco : QString();
}

QString TOperadoraCelBO::FMotivoNaoExcluir(const QString& codigo)
{
  // One customer row whose CODOPCEL holds this code is enough to refuse.
  return TUsoCadastro::FExisteReferencia(FConexao, {QStringLiteral("CLIENTE"), QStringLiteral("CODOPCEL")}, codigo)
           ? msgoperadora::kEmUso
           : QString();
}

QString TOperadoraCelBO::FValidaCampos(const TOperadorasCel& operadora)
{
  // The name is checked first; the extension is looked at only when the name passed.
  QString erro = FValidaNome(operadora.NOME);
  if (erro.isEmpty()) erro = FValidaExtensao(operadora.EXTENSAOENDERECO);
  return erro;
}

void TOperadoraCelBO::PInclui(const TOperadorasCel& operadora)
{
  TOperadorasCel o = operadora;
  // Names are stored in upper case: "Operadora x" becomes "OPERADORA X".
  o.NOME = o.NOME.toUpper();
  // The check receives the copy's own field by reference, so the padded code goes straight into
  // the row to be written: "7" is inserted as "007".
  QString erro = FValidaCodigo(o.CODOPCEL, QStringLiteral("I"));
  if (erro.isEmpty()) erro = FValidaCampos(o);
  if (!erro.isEmpty()) throw EErro(erro);
  TOperadorasCelDao(FConexao).inserirModelo(o);
}

void TOperadoraCelBO::PAltera(const TOperadorasCel& operadora)
{
  TOperadorasCel o = operadora;
  o.NOME = o.NOME.toUpper();
  // Mode "A" asks for a registered code, where the inclusion asks for a free one.
  QString erro = FValidaCodigo(o.CODOPCEL, QStringLiteral("A"));
  if (erro.isEmpty()) erro = FValidaCampos(o);
  if (!erro.isEmpty()) throw EErro(erro);
  TOperadorasCelDao(FConexao).atualizarModelo(o);
}

void TOperadoraCelBO::PExclui(const QString& codigo)
{
  // The reason is worked out again at this point, whatever the caller has already checked.
  const QString motivo = FMotivoNaoExcluir(codigo);
  if (!motivo.isEmpty()) throw EErro(motivo);
  TOperadorasCelDao(FConexao).excluirCodigo(codigo);
}

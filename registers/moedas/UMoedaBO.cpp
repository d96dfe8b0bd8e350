/*
 * Applies the currency rules between callers and TIdenMoeDao, building a short-lived DAO on the
 * shared connection for each operation. Checks return a message, empty meaning accepted, while
 * PInclui, PAltera and PExclui turn a non-empty message into an EErro before they write. Nothing
 * here commits, so the caller must confirm the transaction.
 */
#include "registers/moedas/UMoedaBO.h"
#include "core/base/UExcecao.h"
#include "core/funcoes/UTexto.h"
#include "registers/cadastrocodigo/URegrasCodigo.h"
#include "registers/moedas/UIdenMoeDao.h"
#include "registers/usocadastro/UUsoCadastro.h"

bool TMoedaBO::PGaranteMoedaPadrao()
{
  TIdenMoeDao dao(FConexao);
  // An existing "01" is left as it is, even if its description, symbol or mask was changed.
  if (dao.buscarPorCodigo(codigoPadrao())) return false;
  TIdenMoe padrao;
  padrao.CODMOEDA = codigoPadrao();
  padrao.DESCRICAO = QStringLiteral("REAL");
  padrao.SIMBOLO = QStringLiteral("R$");
  padrao.MASCARA = QStringLiteral("999.999.999,99");
  dao.inserirModelo(padrao);
  return true;
}

QString TMoedaBO::FProximoCodigo()
{
  return TRegrasCodigo::FProximoCodigo(TIdenMoeDao(FConexao).ultimoCodigo(), kLarguraCodigo);
}

bool TMoedaBO::FExisteAlguma() { return TIdenMoeDao(FConexao).existeAlguma(); }

std::unique_ptr<TIdenMoe> TMoedaBO::FBusca(const QString& codigo) { return TIdenMoeDao(FConexao).buscarPorCodigo(codigo); }

QString TMoedaBO::FValidaCodigo(QString& codigo, const QString& modo, bool* encontrada)
{
  // Cleared first so that the early return below also leaves the caller with a defined value.
  if (encontrada) *encontrada = false;
  if (modo == QLatin1String("E") && codigo.trimmed() == codigoPadrao()) return msgmoeda::kCodigoPadrao;
  TIdenMoeDao dao(FConexao);
  // The messages are matched by position: blank, invalid, already registered, not registered.
  return TRegrasCodigo::FValidaCodigo(dao, codigo, kLarguraCodigo, modo,
                                      {msgmoeda::kCodigoBranco, msgmoeda::kCodigoInvalido,
                                       msgmoeda::kCodigoJaCadastrado, msgmoeda::kCodigoNaoCadastrado},
                                      encontrada);
}

QString TMoedaBO::FValidaSimbolo(const QString& simbolo)
{
  return simbolo.trimmed().isEmpty() ? msgmoeda::kSimboloBranco : QString();
}

QString TMoedaBO::FValidaMascara(const QString& mascara)
{
  return mascara.trimmed().isEmpty() ? msgmoeda::kMascaraBranco : QString();
}

QString TMoedaBO::FValidaDescricao(const QString& descricao)
{
  return descricao.trimmed().isEmpty() ? msgmoeda::kDescricaoBranco : QString();
}

QString TMoedaBO::FMotivoNaoExcluir(const QString& codigo)
{
  // Decided without a query, before the search for payables.
  if (codigo.trimmed() == codigoPadrao()) return msgmoeda::kPadraoNaoExclui;
  // Its quotations do not hold it (they stay in VLMOEDA); the payables
  // expressed in it would lose their conversion with it.
  if (TUsoCadastro::FExisteReferencia(FConexao, {QStringLiteral("DOCUPAG"), QStringLiteral("CODMOEDA")}, codigo))
    return msgmoeda::kUsadaEmDocumentos;
  return {};
}

QString TMoedaBO::FValidaCampos(const TIdenMoe& moeda)
{
  // Stops at the first refusal, so later fields are not looked at once one has failed.
  QString erro = FValidaSimbolo(moeda.SIMBOLO);
  if (erro.isEmpty()) erro = FValidaMascara(moeda.MASCARA);
  if (erro.isEmpty()) erro = FValidaDescricao(moeda.DESCRICAO);
  return erro;
}

void TMoedaBO::PInclui(const TIdenMoe& moeda)
{
  // FValidaCodigo rewrites its argument, so it works on a copy: "5" comes back as "05", and that
  // padded form is what gets stored.
  QString codigo = moeda.CODMOEDA;
  QString erro = FValidaCodigo(codigo, QStringLiteral("I"));
  if (erro.isEmpty()) erro = FValidaCampos(moeda);
  if (!erro.isEmpty()) throw EErro(erro);
  TIdenMoe nova = moeda;
  nova.CODMOEDA = codigo;
  // Anything but "D", an empty value included, is stored as "M".
  if (nova.MULTDIV != QLatin1String("D")) nova.MULTDIV = QStringLiteral("M");
  TIdenMoeDao(FConexao).inserirModelo(nova);
}

void TMoedaBO::PAltera(const TIdenMoe& moeda)
{
  TIdenMoeDao dao(FConexao);
  auto atual = dao.buscarPorCodigo(moeda.CODMOEDA);
  if (!atual) throw EErro(msgmoeda::kCodigoNaoCadastrado);
  const QString erro = FValidaCampos(moeda);
  if (!erro.isEmpty()) throw EErro(erro);
  TIdenMoe novo = moeda;
  // The stored operation wins over the one passed in: if the row has "M" and the caller sends "D",
  // "M" is written again.
  novo.MULTDIV = atual->MULTDIV;
  dao.atualizarModelo(novo);
}

void TMoedaBO::PExclui(const QString& codigo)
{
  // Checked again here, so a caller that skipped FMotivoNaoExcluir still cannot delete a currency
  // in use.
  const QString motivo = FMotivoNaoExcluir(codigo);
  if (!motivo.isEmpty()) throw EErro(motivo);
  TIdenMoeDao(FConexao).excluirCodigo(codigo);
}

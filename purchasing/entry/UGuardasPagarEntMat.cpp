/*
 * Answers what state the payables of a saved entry are in and applies two changes to them. The key
 * that links an entry to its DocuPag rows is NumOrd, read from NfEntrCMat by branch, supplier and
 * number, so most functions here start from it or receive it. The query functions only read and
 * return values or message texts, leaving the caller to decide whether to go on. The two
 * procedures write on the caller's connection without a commit, and the forecast removal first
 * locks and checks the rows, then deletes.
 */
#include "purchasing/entry/UGuardasPagarEntMat.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "parties/clientes/regras/UGravacaoClienteApoio.h"
#include "purchasing/entry/UConfirmaCabEntMat.h"
#include "purchasing/model/UNfentrcmatDao.h"

namespace entmat {

namespace {

// Only the first ParaCad row counts; an empty table, or a value other than "S" after trimming,
// means no log.
bool gpe_usarLog(TConexaoBanco* conexao)
{
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("Select First 1 UsarLog From ParaCad"));
  q.Open();
  return !q.IsEmpty() && q.Fields(0).AsString().trimmed() == u"S";
}

// An empty result covers both a missing entry and an entry whose NumOrd is blank, so callers
// cannot tell the two apart.
QString gpe_numOrd(TConexaoBanco* conexao, const QString& filial, const QString& fornecedor, const QString& numero9)
{
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("Select NumOrd From NfEntrCMat Where CodEmpresa = :PCodEmpresa And CodFornec = :PCodFornece "
                          "And NumeroNf = :PNumNF"));
  q.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(filial);
  q.ParamByName(QStringLiteral("PCodFornece")).setAsString(fornecedor);
  q.ParamByName(QStringLiteral("PNumNF")).setAsString(numero9);
  q.Open();
  return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
}

} // namespace

TPagarEntMat FPagarEntMat(TConexaoBanco* conexao, const QString& filial, const QString& fornecedor,
                          const QString& numero9)
{
  TPagarEntMat r;
  r.numOrd = gpe_numOrd(conexao, filial, fornecedor, numero9);
  // Without a NumOrd there is nothing to look up: the result keeps zero documents and both flags
  // false.
  if (r.numOrd.isEmpty()) return r;
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("Select Situacao, Coalesce(ValorPago, 0) From DocuPag Where NumOrd = :PNumOrd"));
  q.ParamByName(QStringLiteral("PNumOrd")).setAsString(r.numOrd);
  for (q.Open(); !q.Eof(); q.Next()) {
    ++r.documentos;
    const QString situacao = q.Fields(0).AsString().trimmed();
    // Anything paid outweighs the situation: a row in situation "1" with 0.01 paid sets liquidado
    // and not aberto, while a residue of 0.004 or less counts as nothing paid. Both flags can end
    // up true, for instance with one instalment in "2" and another in "1". A row in any other
    // situation with nothing paid is counted in documentos alone.
    if (situacao == u"2" || situacao == u"3" || q.Fields(1).AsFloat() > 0.004)
      r.liquidado = true;
    else if (situacao == u"1")
      r.aberto = true;
  }
  return r;
}

QString FMsgPagarEmAberto()
{
  return QString::fromUtf8(
    "O documento do contas a pagar da nota fiscal está em aberto. Deseja gerar outro documento?");
}

QString FMsgPagarNaoAberto()
{
  return QString::fromUtf8("NF não pode ser excluída, pois existem documentos no contas a pagar \rque não estão na "
                           "situação \"Aberto\".\rPara efetuar a exclusão da nota fiscal, deverá estornar o documento "
                           "liquidado.");
}

QString FMsgPagarEmFatura(const QString& fatura)
{
  return QString::fromUtf8("NF não pode ser alterada/excluída, pois seu contas a pagar foi incluído num agrupamento "
                           "de documentos (Fatura). \rFatura n.º: ") +
         fatura + QString::fromUtf8(". Faça o estorno desse agrupamento e tente novamente.");
}

QString FMsgPrevisaoLiquidada()
{
  return QString::fromUtf8("Já existem Documentos Liquidados!\rEstorne os documentos antes de executar esta opção.");
}

QString FFaturaPagarEntMat(TConexaoBanco* conexao, const QString& filial, const QString& fornecedor,
                           const QString& numero9, const QString& numOrd)
{
  if (filial.trimmed().isEmpty() || fornecedor.trimmed().isEmpty() || numero9.trimmed().isEmpty() ||
      numOrd.trimmed().isEmpty())
    return {};
  return TNfentrcmatDao(conexao).BuscarFatura(filial, fornecedor, numero9, numOrd).trimmed();
}

QString FFornecedorTransportadora(TConexaoBanco* conexao, const QString& codTranspt)
{
  if (codTranspt.trimmed().isEmpty()) return {};
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("Select CodEmFornece From Transpt Where CodTranspt = :PCodTranspt"));
  q.ParamByName(QStringLiteral("PCodTranspt")).setAsString(codTranspt.trimmed());
  q.Open();
  return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
}

void PAtualizaHistoricoPagar(TConexaoBanco* conexao, const QString& filial, const QString& fornecedor,
                             const QString& numero9, const QString& codTranspt, const QString& observacao)
{
  const QString transportadora = FFornecedorTransportadora(conexao, codTranspt);
  const QString alvo = transportadora.isEmpty() ? fornecedor : transportadora;
  // The document code depends on whose payable it is. For number "000123456", the entry's own
  // supplier gives "000123456-A", and a carrier with supplier "00042" gives "00042000123456". This
  // must match the code the payable was stored with, or the update finds no row.
  const QString codDocto = transportadora.isEmpty() ? numero9 + QStringLiteral("-A") : transportadora + numero9;
  // The NumOrd is looked up under the entry's supplier even when the payable belongs to the
  // carrier, because NfEntrCMat is keyed by the former.
  const QString numOrd = gpe_numOrd(conexao, filial, fornecedor, numero9);
  TConsulta u(conexao);
  u.setSQL(QStringLiteral("Update DocuPag Set Historico = :PHistorico Where CodEmpresa = :PCodEmpresa "
                          "And CodDocto = :PCodDocto And CodFornec = :PCodFornece And NumOrd = :PNumOrd"));
  // The history is cut to 250 characters here and the document code to 15 below; a longer
  // observation loses its end without notice.
  u.ParamByName(QStringLiteral("PHistorico")).setAsString(observacao.left(250));
  u.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(filial);
  u.ParamByName(QStringLiteral("PCodDocto")).setAsString(codDocto.left(15));
  u.ParamByName(QStringLiteral("PCodFornece")).setAsString(alvo);
  u.ParamByName(QStringLiteral("PNumOrd")).setAsString(numOrd);
  // The number of rows changed is not checked, so an entry without a matching payable passes
  // silently.
  u.ExecSQL();
}

void PExcluiPrevisaoPagar(TConexaoBanco* conexao, const QString& filial, const QString& numOrd)
{
  if (numOrd.trimmed().isEmpty()) return;
  // The forecast documents held until the save ends: a liquidation committed
  // meanwhile by another workstation is seen here.
  const bool liquidado = gravacaocliente::aposOutraEstacao([&] {
    TConsulta q(conexao);
    // When no row is liquidated the loop runs to the end, so every payable of the NumOrd is locked
    // before the deletion starts.
    q.setSQL(QStringLiteral("Select Situacao From DocuPag Where NumOrd = :PNumOrd For Update With Lock"));
    q.ParamByName(QStringLiteral("PNumOrd")).setAsString(numOrd);
    for (q.Open(); !q.Eof(); q.Next()) {
      const QString s = q.Fields(0).AsString().trimmed();
      if (s == u"2" || s == u"3") return true;
    }
    return false;
  });
  // Raised before anything is deleted: one liquidated payable keeps all the payables of the order
  // in place.
  if (liquidado) throw ERecusaPagarEntMat(FMsgPrevisaoLiquidada());
  PExcluiPagarNumOrd(conexao, filial, numOrd, gpe_usarLog(conexao));
}

} // namespace entmat

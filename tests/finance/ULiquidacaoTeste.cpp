/*
 * Seeds open payables and settles them in a batch, writing the records through the DAOs. One
 * liquidation number is drawn at the start and stamped on what follows: movements, post-dated
 * cheque, bank and cash records. Each record saved is also noted in a list of links held in
 * memory, which is written only after all the others. The commit is the last step, so an exception
 * at any earlier point leaves it unreached.
 */
#include "ULiquidacaoTeste.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTransacao.h"
#include "core/funcoes/UTexto.h"
#include "finance/cheques/UChemiti.h"
#include "finance/cheques/UChemitiDAO.h"
#include "finance/cheques/UPredata.h"
#include "finance/cheques/UPredataDao.h"
#include "finance/docupag/UDocupag.h"
#include "finance/docupag/UDocupagDao.h"
#include "finance/liquidacao/ULiqlotepagarportipo.h"
#include "finance/liquidacao/ULiqlotepagarportipoDAO.h"
#include "finance/moviban/UMoviban.h"
#include "finance/moviban/UMovibanDao.h"
#include "finance/movimen/UMovimen.h"
#include "finance/movimen/UMovimenDao.h"
#include "finance/movipag/UMovipag.h"
#include "finance/movipag/UMovipagDao.h"
#include "finance/numeracao/UNumeracaoMovimento.h"

namespace teste {

// The payable goes in by plain SQL and its entry movement through the DAO, both under the same
// numord. Type "DP" and supplier "000001" must match the key liquidaEmLote searches by, or the
// document won't be found there. No transaction is opened here.
void criaPagavel(TConexaoBanco* conexao, const QString& codempresa, const QString& coddocto, double valor)
{
  const QString numord = TNumeracaoMovimento::FProximoNumOrd(conexao);
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, VALORDOCTO, VALORDESC, "
                          "VALORPAGO, JUROSMULTA, DT_VENCIMENTO, SITUACAO, SIST_MANU, CONTACXA, HISTORICO, NUMORD) "
                          "VALUES (:E, 'DP', :D, '000001', :V, 0, 0, 0, :VENC, '1', 'M', '1010001', :H, :N)"));
  q.ParamByName("E").setAsString(codempresa);
  q.ParamByName("D").setAsString(coddocto);
  q.ParamByName("V").setAsFloat(valor);
  q.ParamByName("VENC").setAsDateTime(QDateTime(QDate(2024, 6, 1), QTime(0, 0)));
  q.ParamByName("H").setAsString("Documento " + coddocto);
  q.ParamByName("N").setAsString(numord);
  q.ExecSQL();
  TMovipag entrada;
  entrada.SetCodempresa(codempresa);
  entrada.SetTipodocto("DP");
  entrada.SetCoddocto(coddocto);
  entrada.SetCodfornec("000001");
  entrada.SetNumord(numord);
  entrada.SetTipomov("1");
  entrada.SetValormov(valor);
  entrada.SetEstornado("N");
  TMovipagDao(conexao).Inserir(entrada);
}

TResultadoLote liquidaEmLote(TConexaoBanco* conexao, const TPedidoLote& p)
{
  TTransacao transacao(conexao);
  TDocupagDao docupagDao(conexao);
  TMovipagDao movipagDao(conexao);
  TLiqlotepagarportipoDAO linksDao(conexao);
  TResultadoLote r;

  TColLiqlotepagarportipo links;
  // The number has to be in links before the first call of liga, which reads it from there for
  // each link; the result gets the same value.
  links.NumLiquidacao = r.numero = linksDao.ProximoId();
  // Notes one saved record for the final write. The calls below pass tipo 4 for a payable's
  // movement, 0 for the post-dated cheque, 2 for its bank movement, 1 for the issued cheque and 3
  // for cash.
  const auto liga = [&](const QString& numord, quint8 tipo) {
    links.Add(std::make_unique<TLiqlotepagarportipo>(p.codempresa, numord, tipo, links.NumLiquidacao));
  };

  for (const QString& documento : p.documentos) {
    // One missing document ends the whole batch, even when earlier ones in the list have already
    // been written in this transaction.
    auto doc = docupagDao.BuscarPorChave(p.codempresa, "DP", documento, "000001");
    if (!doc) throw EErro("Documento " + documento + " não encontrado.");
    TMovipag mov;
    mov.SetCodempresa(doc->GetCodempresa());
    mov.SetTipodocto(doc->GetTipodocto());
    mov.SetCoddocto(doc->GetCoddocto());
    mov.SetCodfornec(doc->GetCodfornec());
    mov.SetNumord(TNumeracaoMovimento::FProximoNumOrd(conexao));
    mov.SetTipomov("4");
    mov.SetDt_movimento(p.data);
    mov.SetDt_vencimento(doc->GetDt_vencimento());
    // The net amount: a document of 100 with 10 of discount and 5 of interest moves 95. For a
    // payable from criaPagavel, where both are 0, it is the full value.
    mov.SetValormov(doc->GetValordocto() - doc->GetValordesc() + doc->GetJurosmulta());
    mov.SetEstornado("N");
    mov.SetSist_manu("M");
    mov.SetCodformapgto("01");
    mov.SetContacxa(doc->GetContacxa());
    mov.SetUsuario("ADMIN");
    mov.SetDatahora(p.data.toString(QStringLiteral("ddMMyyyy")));
    mov.SetOrdemliqpagar(links.NumLiquidacao);
    movipagDao.Inserir(mov);
    r.numordsMovipag << mov.GetNumord();

    doc->SetSituacao("2");
    // The same formula as the movement's, so the two agree. It replaces any earlier paid amount
    // instead of adding to it.
    doc->SetValorpago(doc->GetValordocto() - doc->GetValordesc() + doc->GetJurosmulta());
    docupagDao.Atualizar(*doc);
    liga(mov.GetNumord(), 4);
  }

  if (!p.numChequePredatado.isEmpty()) {
    TPredataDao predataDao(conexao);
    TPredata cheque;
    cheque.SetCodempresa(p.codempresa);
    cheque.SetCodbanco("0001");
    cheque.SetCodagen("00001");
    cheque.SetConta("12345");
    cheque.SetNumcheque(p.numChequePredatado);
    // The branch, bank, agency, account and cheque number must be set before this, as they are all
    // the search can go by.
    if (predataDao.Existe(cheque))
      throw EErro(QStringLiteral("Esse pré-datado já foi cadastrado, não é possível gravá-lo novamente."));
    cheque.SetDt_emissao(p.data);
    cheque.SetDt_entrada(p.data.addDays(30));
    cheque.SetVlrcheque(100);
    cheque.SetHistorico("Cheque " + p.numChequePredatado);
    cheque.SetNumord(TNumeracaoMovimento::FProximoNumOrd(conexao));
    cheque.SetCodfornec("000001");
    cheque.SetNumliqlotepagar(links.NumLiquidacao);
    predataDao.Inserir(cheque);
    r.numordPredatado = cheque.GetNumord();
    liga(cheque.GetNumord(), 0);

    TMoviban banco;
    banco.SetCodempresa(p.codempresa);
    banco.SetCodbanco(cheque.GetCodbanco());
    banco.SetCodagen(cheque.GetCodagen());
    banco.SetConta(cheque.GetConta());
    banco.SetDatamov(cheque.GetDt_entrada());
    // The bank movement reuses the cheque's number, so two links share one numord and differ only
    // in tipo. Its date is the cheque's entry date, 30 days after the batch: 9 June for the
    // default 10 May.
    banco.SetNumord(cheque.GetNumord());
    banco.SetTipolanc("001");
    banco.SetNumdoc(cheque.GetNumcheque());
    banco.SetDc("D");
    banco.SetValormov(cheque.GetVlrcheque());
    banco.SetConciliado("N");
    banco.SetLancavulso("N");
    banco.SetCodmoeda("01");
    banco.SetHistorico(cheque.GetHistorico());
    banco.SetDatahora(QDateTime::currentDateTime());
    banco.SetCodempresaorigem(p.codempresa);
    banco.SetNumdocorig("LL" + FZeroEsquerda(QString::number(links.NumLiquidacao), 10));
    banco.RotinaDeOrigem = QStringLiteral("Liquidação em Lote");
    TMovibanDao(conexao).Inserir(banco);
    liga(banco.GetNumord(), 2);
  }

  if (!p.numChequeEmitido.isEmpty()) {
    TChemiti cheque;
    cheque.SetCodempresa(p.codempresa);
    cheque.SetCodbanco("0001");
    cheque.SetCodagen("00001");
    cheque.SetConta("12345");
    cheque.SetNumord(TNumeracaoMovimento::FProximoNumOrd(conexao));
    cheque.SetNumcheque(p.numChequeEmitido);
    cheque.SetDt_emissao(p.data);
    cheque.SetCodfornec("000001");
    cheque.SetNominal("FORNECEDOR UM");
    // A fixed value, not the sum of the documents. Unlike the post-dated cheque, this one gets no
    // bank movement here.
    cheque.SetValorcheque(50);
    cheque.SetEmitido("N");
    cheque.SetGerarbanco("S");
    TChemitiDAO(conexao).Inserir(cheque);
    r.numordChemiti = cheque.GetNumord();
    liga(cheque.GetNumord(), 1);
  }

  if (p.valorCaixa > 0) {
    TMovimen caixa;
    // A number given by the caller is used as it is and none is drawn, so it may be one already
    // taken.
    caixa.SetNumord(p.numordCaixa.isEmpty() ? TNumeracaoMovimento::FProximoNumOrd(conexao) : p.numordCaixa);
    caixa.SetCodempresa(p.codempresa);
    caixa.SetDt_movimento(p.data);
    caixa.SetContacx("1010001");
    caixa.SetHistorico(QStringLiteral("Liquidação em lote"));
    caixa.SetDc("D");
    caixa.SetNumdocorig(QString::number(links.NumLiquidacao));
    caixa.SetLancavulso("N");
    caixa.SetSimulado("N");
    caixa.SetValormov(p.valorCaixa);
    caixa.SetUsuario("ADMIN");
    // An EErro is raised again with the step named in front of its message; other exception types
    // pass through unchanged.
    try {
      TMovimenDao(conexao).Inserir(caixa, 0);
    } catch (const EErro& e) {
      throw EErro("Não foi possível gravar a movimentação de caixa. \rMotivo: " + e.mensagem());
    }
    r.numordCaixa = caixa.GetNumord();
    liga(caixa.GetNumord(), 3);
  }

  try {
    linksDao.InserirLista(links);
  } catch (const EErro& e) {
    throw EErro("Não foi possível salvar as evidências de liquidação.\rMotivo: " + e.mensagem());
  }
  transacao.confirmar();
  return r;
}

} // namespace teste

/*
 * Reads, inserts and deletes supplier credit rows through a DAO built anew for each call, and has
 * TLogBO record what was inserted or deleted. The balance and the row number use the shared
 * connection; the other operations use the caller's when one is given and hand the same argument
 * on to the audit. An EErro is caught and sent on with its text and class name in the message. No
 * state is kept between calls.
 */
#include "parties/creditos/UCreditoFornecedorController.h"
#include "params/UParatlm.h"
#include "core/bd/UConexao.h"
#include "core/bd/UFuncoesBD.h"
#include "core/funcoes/UNumeros.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/USessao.h"
#include "params/UParametrosBO.h"
#include "params/URelancaErro.h"
#include "parties/creditos/UCreditoFornecedorDao.h"

namespace {

// The caller's connection, or the shared one.
TConexaoBanco* conexaoCreditos(TConexaoBanco* conexao = nullptr)
{
  return conexao ? conexao : TConexao::get()->getConexao();
}

// The branch whose credits alone count, or empty when every branch's do.
QString filialDoSaldo()
{
  // The filter applies only when the parameters exist and the setting is exactly 0; without
  // parameters, or with another value, the result is empty, which getSaldo reads as no branch
  // filter.
  const auto paratlm = TParametrosBO::get()->getParaTlm();
  if (!paratlm || paratlm->GetUsarCreditoTodasFiliaisFornece() != 0) return {};
  TSessao* sessao = TSessao::get();
  // With no branch logged in the result is empty as well, so the balance then covers every branch
  // instead of reading a code from a branch that is not there.
  return sessao->existeFilialLogada() ? sessao->getFilialLogada()->GetCodempresa() : QString();
}

} // namespace

TCreditoFornecedorController* TCreditoFornecedorController::getInstancia()
{
  static TCreditoFornecedorController instancia;
  return &instancia;
}

int TCreditoFornecedorController::getProximoId()
{
  try {
    return int(TFuncoesBD::FValorGenerator(conexaoCreditos(), QStringLiteral("GEN_CREDITO_FORNECEDOR_ID")));
  } catch (const EErro& e) {
    PRelancaComMensagem(e, e.mensagem() + "\r" + e.nomeClasse());
  }
}

double TCreditoFornecedorController::getSaldoDisponivel(const QString& codFornec)
{
  if (codFornec.trimmed().isEmpty()) return 0;
  try {
    TCreditoFornecedorDao dao(conexaoCreditos());
    return dao.getSaldo(filialDoSaldo(), codFornec);
  } catch (const EErro& e) {
    PRelancaComMensagem(e, e.mensagem() + "\r" + e.nomeClasse());
  }
}

// The whole list is inserted before the first audit row is written, so a refused insert leaves no
// audit of rows that were not stored. An empty list is not turned away here, unlike in
// excluirCreditos.
bool TCreditoFornecedorController::gravarCreditos(const TColCreditoFornecedor* lista, TConexaoBanco* conexao)
{
  if (!lista) return false;
  try {
    TCreditoFornecedorDao dao(conexaoCreditos(conexao));
    dao.inserirLista(*lista);
    for (int i = 0; i < lista->Count(); ++i) registrarLog(lista->GetItem(i), TLogBO::alInclusao, conexao);
    return true;
  } catch (const EErro& e) {
    PRelancaComMensagem(e, QStringLiteral("Houve um problema ao salvar a coleção de créditos do fornecedor.\r") +
                             e.mensagem() + "\r" + e.nomeClasse());
  }
}

bool TCreditoFornecedorController::excluirCreditos(const TColCreditoFornecedor* lista, TConexaoBanco* conexao)
{
  if (!lista || lista->Count() == 0) return false;
  try {
    TCreditoFornecedorDao dao(conexaoCreditos(conexao));
    for (int i = 0; i < lista->Count(); ++i) {
      const TCreditoFornecedor* c = lista->GetItem(i);
      // Only the Id selects the row, so the list must carry the Ids of the table, as the rows from
      // listarCreditos do. The object in the list outlives the deleted row and still supplies the
      // audit text.
      dao.excluir(QStringLiteral("Where Id = :PID"), {{QStringLiteral("PID"), c->Id}});
      registrarLog(c, TLogBO::alExclusao, conexao);
    }
    return true;
  } catch (const EErro& e) {
    PRelancaComMensagem(e, QStringLiteral("Houve um problema ao excluir o crédito do fornecedor.\r") + e.mensagem() +
                             "\r" + e.nomeClasse());
  }
}

std::unique_ptr<TColCreditoFornecedor> TCreditoFornecedorController::listarCreditos(const QString& condicao,
                                                                                    const TValoresParametros& valores,
                                                                                    TConexaoBanco* conexao)
{
  try {
    TCreditoFornecedorDao dao(conexaoCreditos(conexao));
    return dao.listar(condicao, valores);
  } catch (const EErro& e) {
    PRelancaComMensagem(e, e.mensagem() + "\r" + e.nomeClasse());
  }
}

QString TCreditoFornecedorController::FChaveLog(const TCreditoFornecedor& c)
{
  // Branch 01, supplier 123 and credit NF 55 consumed by DP 77 give 01123NF55DP77M; the credit
  // itself, with no consuming document, gives 01123NF55C.
  return c.CodEmpresa + c.CodFornec + c.TipoDocumento + c.Documento + c.TipoDocumentoBaixa + c.DocumentoBaixa +
         c.TipoRegistro;
}

QString TCreditoFornecedorController::FObservacaoLog(const TCreditoFornecedor& c, bool inclusao)
{
  // A kind other than C is worded as a consumption, which names its consuming document first and
  // the credit's document in a second sentence.
  const bool credito = c.TipoRegistro == QLatin1String("C");
  QString obs = inclusao ? QStringLiteral("Inclusão") : QStringLiteral("Exclusão");
  obs += credito ? " do crédito " + c.Documento : " da baixa de crédito " + c.DocumentoBaixa;
  obs += ", do fornecedor " + c.CodFornec + ", no valor de R$ " + FFormataValor(QStringLiteral("0.00"), c.Valor_Movimento) +
         " na filial " + c.CodEmpresa + ".";
  if (!credito) obs += " Baixa referente ao documento " + c.Documento + " da filial " + c.CodEmpresa + ".";
  if (inclusao) obs += "Empresa de origem do crédito:" + c.CodEmpresaOrigem + ".";
  return obs;
}

bool TCreditoFornecedorController::registrarLog(const TCreditoFornecedor* credito, TLogBO::TAcaoLog acao,
                                                TConexaoBanco* conexao)
{
  if (!credito) return false;
  try {
    // Only alInclusao selects the inclusion wording; another action gets the deletion one.
    return TLogBO::get()->registrarLog(QStringLiteral("CREDITO_FORNECEDOR"), FChaveLog(*credito), acao,
                                       FObservacaoLog(*credito, acao == TLogBO::alInclusao), conexao);
  } catch (const EErro& e) {
    PRelancaComMensagem(e, e.mensagem() + "\r" + e.nomeClasse());
  }
}

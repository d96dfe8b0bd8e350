// The deletion of the entry on screen and the guards its payables put on
// altering and deleting it; the rules live in UExcluiEntMat and
// UGuardasPagarEntMat.
#include "purchasing/entry/UFEntMat.h"
#include "core/base/UExcecao.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include "purchasing/entry/UExcluiEntMat.h"
#include "purchasing/entry/UGuardasPagarEntMat.h"
#include "purchasing/entry/UPagarEntMat.h"
#include "purchasing/lotes/UFDmLotes.h"
#include <QLineEdit>
#include <QPushButton>

namespace {

// Names the entry by what the edits hold at the moment of the call, so each guard builds it afresh
// and no copy can go stale while the user types.
struct TChaveTela {
  QString filial, fornec, numero9;
};

TChaveTela fex_chave(TFEntMat& j)
{
  return {TServicosJanelas::FFilialLogada(), FZeroEsquerda(j.edit(QStringLiteral("CodFornec"))->text().trimmed(), 6),
          entmat::FNumeroNf9(j.edit(QStringLiteral("NumeroNf"))->text().trimmed())};
}

} // namespace

// True needs a successful read that reports the payables as not settled; a failed read shows its
// message and answers false, like a settled one.
bool TFEntMat::FPagarTodoAberto()
{
  const TChaveTela k = fex_chave(*this);
  try {
    return !entmat::FPagarEntMat(m_consultas->conexao(), k.filial, k.fornec, k.numero9).liquidado;
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return false;
  }
}

// True lets the change go on. False comes from settled payables, a declined question or a failed
// read, and the user has seen a message in each case.
bool TFEntMat::FPagarBloqueiaAlteracao(bool sempreConfirma)
{
  const TChaveTela k = fex_chave(*this);
  try {
    const entmat::TPagarEntMat p = entmat::FPagarEntMat(m_consultas->conexao(), k.filial, k.fornec, k.numero9);
    if (p.liquidado) {
      TMessageUtil::FAlerta(entmat::FMsgPagarLiquidado());
      return false;
    }
    // After a complete order import the question is dropped unless the caller insists: with
    // sempreConfirma false and ImportouOcCompleta true, open payables pass silently.
    const bool pergunta = sempreConfirma || !m_estado.ImportouOcCompleta;
    return !(p.aberto && pergunta && !TMessageUtil::FConfirmacao(entmat::FMsgPagarEmAberto()));
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return false;
  }
}

// True means no invoice holds the payables. Both a found invoice and a failed read fall through to
// the false at the end.
bool TFEntMat::FPagarEmFatura()
{
  const TChaveTela k = fex_chave(*this);
  try {
    TConexaoBanco* cn = m_consultas->conexao();
    const QString numOrd = entmat::FPagarEntMat(cn, k.filial, k.fornec, k.numero9).numOrd;
    const QString fatura = entmat::FFaturaPagarEntMat(cn, k.filial, k.fornec, k.numero9, numOrd);
    if (fatura.isEmpty()) return true;
    TMessageUtil::FAlerta(entmat::FMsgPagarEmFatura(fatura));
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
  return false;
}

void TFEntMat::PExclui()
{
  const TChaveTela k = fex_chave(*this);
  entmat::TPedidoExclusaoEntMat pedido{k.filial, k.fornec, k.numero9, m_excluiLiquidado};
  // The permission serves one request: it is cleared as soon as it is copied, so no early return
  // below can leave it set for the next deletion.
  m_excluiLiquidado = false;
  TConexaoBanco* cn = m_consultas->conexao();
  TFDmLotes lotes(cn);
  entmat::TExclusaoEntMatBO bo(cn, &lotes, m_precoCusto.get());
  bool saiuLote = false;
  // The lot check comes before the confirmation, so nobody confirms a deletion that is then turned
  // down.
  try {
    saiuLote = bo.FTemSaidaLotes(k.filial, k.numero9);
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    BtCancelarClick();
    return;
  }
  if (saiuLote) {
    TMessageUtil::FInformacao(entmat::FMsgSaidaLotesEntMat());
    BtCancelarClick();
    return;
  }
  if (TMessageUtil::FConfirmacao(entmat::FMsgConfirmaExclusaoEntMat())) {
    try {
      // A declined CT-e cost question ends the deletion with nothing deleted.
      if (bo.FExclui(pedido) == entmat::TResultadoExclusaoEntMat::Desistiu) return;
      ValidaPisCofins().PLimpaItens();
    } catch (const entmat::ERecusaExclusaoEntMat& e) {
      TMessageUtil::FAlerta(e.mensagem());
      BtCancelarClick();
      return;
    } catch (const entmat::EExclusaoEntMat& e) {
      // Nothing was deleted: the window stays as it was.
      if (!e.informado()) TMessageUtil::FInformacao(e.mensagem());
      return;
    }
  }
  // Reached after a deletion and also when the confirmation was declined. A loaded entry goes back
  // to the choice of mode; otherwise the current mode is run again.
  if (m_estado.NotaCarregada) {
    setStatus(QString());
    m_estado.Opcao.clear();
    habilita({"BtOk", "BtCancelar"}, false);
    PHabilitaOpcao();
  } else {
    PExecutaOpcao();
  }
}

#pragma once
// The deletion of a saved entry of materials with everything it wrote, without
// widgets, in one transaction on one attachment: the entry's header row and
// every payable of its NUMORD (with its FOB freight payable) are re-read under
// lock first, and a payable that is not open, a grouping of documents (fatura)
// or lot outputs drawn on the entry refuse before anything is written; then
// the CT-e cost reversal (its question declined: nothing deleted), the freight
// payable, the complement, the expense split, every item with its stock
// movement, consignment and statistics (through the item save), the lots, the
// payables, the cash movement, the audit and integration rows, the accounting
// rows, the header and the NF-e keys linked to a CT-e. Any failure rolls all
// of it back. Two workstations deleting one entry: one deletes, the other is
// refused with "Não achou a nota ...".
#include "core/base/UExcecao.h"
#include <QString>
#include <memory>

class TConexaoBanco;
class TFDmLotes;
class TPrecoCusto;

namespace entmat {

// A refusal shown as it is; nothing was deleted.
class ERecusaExclusaoEntMat : public EErro {
public:
  using EErro::EErro;
};

// A failure of the deletion: the whole message to show ("Ocorreu o seguinte
// erro durante uma tentativa de exclusão ..."), already shown when `informado()`.
class EExclusaoEntMat : public EErro {
public:
  explicit EExclusaoEntMat(const QString& mensagem, bool informado = false) : EErro(mensagem), m_informado(informado) {}
  bool informado() const { return m_informado; }

private:
  bool m_informado;
};

QString FMsgSaidaLotesEntMat();
QString FMsgNaoAchouNota(const QString& numero9, const QString& fornecedor, const QString& filial);
QString FMsgConfirmaExclusaoEntMat();

struct TPedidoExclusaoEntMat {
  QString filial, codFornec;
  QString numeroNf; // any length: its last 9 characters
  // The user may delete an entry whose payables are not all open (the
  // administrators, once they confirmed it).
  bool aceitaLiquidado = false;
};

enum class TResultadoExclusaoEntMat { Excluida, Desistiu };

class TExclusaoEntMatBO {
public:
  // `lotes`: the lot data module on the same connection (none: one of its own).
  // `custo`: the entry window's cost calculator (none: one of the branch is
  // made for the deletion).
  explicit TExclusaoEntMatBO(TConexaoBanco* conexao, TFDmLotes* lotes = nullptr, TPrecoCusto* custo = nullptr);
  ~TExclusaoEntMatBO();

  // Lot outputs (types "60" and "61") drawn on the entry, under lot control.
  bool FTemSaidaLotes(const QString& filial, const QString& numeroNf);

  // The whole deletion. `Desistiu` when the CT-e cost question was declined
  // (nothing deleted); raises ERecusaExclusaoEntMat or EExclusaoEntMat with
  // the database as before.
  TResultadoExclusaoEntMat FExclui(const TPedidoExclusaoEntMat& pedido);

private:
  struct TContexto;
  TResultadoExclusaoEntMat exclui(TContexto& c);
  void leCabecalho(TContexto& c);
  void travaPagar(TContexto& c);
  void excluiFrete(TContexto& c);
  void excluiItens(TContexto& c);
  void excluiLinhasChave(const char* sql, const TContexto& c);
  TFDmLotes& lotes();

  TConexaoBanco* m_cn;
  TFDmLotes* m_lotes;
  std::unique_ptr<TFDmLotes> m_lotesProprios;
  TPrecoCusto* m_custo;
};

} // namespace entmat

#pragma once
// What finalising an entry writes, in one transaction on one connection:
// the header row is locked first, then the items' PIS/COFINS amounts, the
// sale prices of the linked NF-e invoices, the fiscal books' columns of the
// header, the entry's earlier accounting rows deleted and its new ones
// written, and the header's supplier made to agree with the screen. Any
// failure (a refused accounting rule, a failed sale-price update, a missing
// header row, a database error) leaves the database as it was.
//
// Two workstations finalising one entry: the second waits on the header row
// and, once the first has committed, runs again on what it left, replacing
// its books and accounting rows.
#include "purchasing/entry/UFinalizaEntMat.h"
#include "purchasing/entry/UPisCofinsEntMat.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class TConexaoBanco;

namespace entmat {

// The sale-price update of the products of the NF-e invoices a CT-e entry
// carries. It runs inside the finalisation's transaction; an exception
// rolls the whole finalisation back.
class IAtualizaPrecoVenda {
public:
  virtual ~IAtualizaPrecoVenda() = default;
  virtual void PAtualiza(TConexaoBanco* conexao, const QStringList& chavesNFe, const QString& filial,
                         const QString& codOper) = 0;
};
// Updates nothing: what runs while none is registered (the program registers
// purchasing/precovenda's at start-up).
class TAtualizaPrecoVendaNula : public IAtualizaPrecoVenda {
public:
  void PAtualiza(TConexaoBanco*, const QStringList&, const QString&, const QString&) override {}
};
// The update the program uses (the stand-in by default); tests swap it.
void PRegistraAtualizaPrecoVenda(std::function<std::unique_ptr<IAtualizaPrecoVenda>()> fabrica);
std::unique_ptr<IAtualizaPrecoVenda> FCriaAtualizaPrecoVenda();
QString FMsgFalhaPrecoVenda(const QString& causa);

// The entry's accounting (the rules of its branch and operation), written in
// the caller's transaction; false when a rule could not be posted (its
// reason shown). The payables library supplies it at start-up.
struct TContabilEntMat {
  QString filial, codOper, codFornec, numeroNf, numOrd, usuario;
  QDate dtEmissao, dtEntrada, dataSessao;
};
using TGeradorContabilEntMat = std::function<bool(TConexaoBanco*, const TContabilEntMat&)>;
void PRegistraGeradorContabilEntMat(TGeradorContabilEntMat gerador);
const TGeradorContabilEntMat& FGeradorContabilEntMat();
// Deletes what an earlier finalisation of the entry posted (bound values).
void PExcluiContabilEntMat(TConexaoBanco* conexao, const TContabilEntMat& c);

extern const char* const kMsgNfEntrCNaoLocalizada;

struct TPedidoFinalizacao {
  QString filial, codFornecTela, numeroNf, numOrd, codOper, usuario;
  QDate dataSessao;
  QStringList chavesNFe;
  TNotaPisCofins notaPisCofins;
  // The books confirmed on their tab; none when the operation keeps none.
  std::optional<TLivrosFiscais> livros;
  // Whether the accounting step runs (books confirmed, or GeraLivros "2"/"N").
  bool contabiliza = true;
};

class TFinalizacaoEntMatBO {
public:
  explicit TFinalizacaoEntMatBO(TConexaoBanco* conexao) : m_conexao(conexao) {}
  // True when everything was written and committed; false when the user
  // was told why and nothing was written. Database errors pass on, rolled back.
  bool FFinaliza(const TPedidoFinalizacao& pedido);

private:
  bool executa(const TPedidoFinalizacao& pedido);
  TConexaoBanco* m_conexao;
};

} // namespace entmat

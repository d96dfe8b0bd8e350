#pragma once
// An entry of materials made against a material purchase order, without
// widgets: the order typed in "Nº OC" checked and the header filled from it
// (supplier, term, freight, discounts, totals, taxes, instalments), the header
// recomputed for the items chosen in a complete import, and the complete
// import itself, which writes the header, its "NF" and "AV" payables and
// every chosen item in one transaction on one attachment.
//
// The order's pending quantities (ordered less delivered) are what an entry
// receives. In the complete import the order's rows of the branch are read
// again under lock inside the transaction: when what is pending differs from
// what the user chose from (another workstation received part of the order
// meanwhile) the import is refused and nothing is written, so an order is
// never received twice. Several rows of one material (other delivery dates or
// grids) become one item with their pending quantities summed and their value
// kept; the database shares the item's quantity among those rows.
#include "purchasing/entry/UCamposCabecalhoEntMat.h"
#include "purchasing/entry/UConfirmaCabEntMat.h"
#include "purchasing/entry/UEstadoEntMat.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

class TConexaoBanco;

namespace entmat {

// The header row of a material purchase order (OCCABECMAT), as read here.
struct TOrdemCompraMat {
  QString NumeroOc, CodFornec, CodPrazo, CifFob, CodTranspt, Autorizado, Fechado, TemPrevPag, NumOrd;
  QDate DtEmissao;
  double DescontoVlr = 0, Acrescimo = 0, VlrFrete = 0, DescPerc = 0;
  std::array<double, 11> VlrParc{};
  std::array<double, 11> Prazo{};
};

// One pending row of an order, as the item choice lists it (every branch).
struct TItemPendenteOc {
  QString CodEmpresa, CodItem, Descricao;
  QDate DtEntrega;
  double Quantidade = 0, QuantEntregue = 0;
};

// What a complete import writes for one material of the branch: the pending
// rows of that material summed.
struct TItemImportacaoOc {
  QString CodItem, Descricao;
  double Quantidade = 0;   // pending, summed
  double Valor = 0;        // pending x (unit price - unit discount), summed
  double ValorBruto = 0;   // pending x unit price, summed
  double AliqIcms = 0, AliqIpi = 0;
};

// The order number as stored: six characters, zeros on the left.
QString FNumeroOc(const QString& digitado);
// The order's header row; nullopt when there is none.
std::optional<TOrdemCompraMat> FLeOrdemCompra(TConexaoBanco* conexao, const QString& numeroOc);
// The pending rows of the order in every branch (Quantidade > QuantEntregue).
QList<TItemPendenteOc> FItensPendentesOc(TConexaoBanco* conexao, const QString& numeroOc);
// The branch's pending rows of the chosen codes grouped by material, in the
// order of their first row; `trava` re-reads them under lock.
QList<TItemImportacaoOc> FItensImportacaoOc(TConexaoBanco* conexao, const QString& filial, const QString& numeroOc,
                                            const QStringList& codigos, bool trava = false);

// One row of the order search: open orders that were not refused, of every
// branch and supplier, with the value of all their items.
struct TLinhaPesquisaOc {
  QString NumeroOc, CodComprador, NomeComprador, CodFornec, NomeFornec, CodPrazo, DescPrazo;
  QDate DtEmissao;
  double TotalOc = 0;
};
QList<TLinhaPesquisaOc> FPesquisaOcCabecMat(TConexaoBanco* conexao);

// One row of the order-item search: the branch's rows of the order.
struct TLinhaPesquisaOcItem {
  QString CodItem, Descricao;
  double Quantidade = 0, PrecoUnit = 0, QuantEntregue = 0, SubTotal = 0;
};
QList<TLinhaPesquisaOcItem> FPesquisaOcItensMat(TConexaoBanco* conexao, const QString& numeroOc,
                                                const QString& filial);

QString FMsgOcAlterada();
// "Ocorreu um erro durante a importação da OC:\r" + the cause.
QString FMsgErroImportacaoOc(const QString& causa);

// How the complete import reports its end.
struct TResultadoImportacaoOc {
  TResultadoConfirmacaoCab cabecalho;
  int itens = 0;
};

class TImportaOcEntMat {
public:
  // The answer to a Yes/No question of the order check.
  using TPergunta = std::function<bool(const QString&)>;

  TImportaOcEntMat(TConexaoBanco* conexao, TEstadoEntMat& estado, TValoresCabEntMat& valores, TContextoCab contexto);

  // Checks the order in "NumeroOc" and fills the header from it. A refusal
  // comes with its message and the field to focus. `abrePesquisa`: an empty
  // order where one is mandatory (the order search opens). `importaCompleta`:
  // the header was filled and PARAMAT.IMPORTAROCMAT asks for the complete
  // import, which the caller runs before the blank-number check
  // (FConfereNumeroNf).
  TRespostaCab NumeroOcExit2(const TPergunta& pergunta, bool* abrePesquisa = nullptr,
                             bool* importaCompleta = nullptr);
  // After the fill (and the complete import): "Nº da nota fiscal não pode
  // ficar em branco!" unless a number was typed or the item choice was
  // cancelled.
  TRespostaCab FConfereNumeroNf() const;

  // The header recomputed for the chosen codes (pending rows of the branch):
  // totals, discount, surcharge and freight in proportion, the taxes of the
  // chosen rows, the instalments of an order without term, the invoice's
  // share by DescPerc. Remembers what was chosen for the import.
  void PRecalculaDadosCabecalho(const QStringList& codigos);

  // The complete import after the choice and the recomputation: the order's
  // forecast removed, the header saved with its "NF" and "AV" payables and
  // every chosen item written, in the caller's transaction or in one of its
  // own; raises with the cause, the database as before. `dados` holds the
  // header as the confirmation would save it (option "I").
  TResultadoImportacaoOc FGravaImportacao(TDadosConfirmacaoCab dados);

  const std::optional<TOrdemCompraMat>& Ordem() const { return m_ordem; }
  const QStringList& Escolhidos() const { return m_codigos; }
  const QList<TItemImportacaoOc>& ItensEscolhidos() const { return m_itens; }
  // Decimals of the unit price (the values of instalments and item prices).
  void setDecimaisPreco(int decimais) { m_decimaisPreco = decimais; }

  // The percentage of the order that goes to the invoice's payables ("NF");
  // the rest goes to "AV". 0 when the order carries no share (DescPerc 0,
  // or 100 and above, where nothing is reduced either).
  static double FPercentualAV(double descPerc);

private:
  double n(const char* campo) const;
  QString t(const char* campo) const;
  void poe(const char* campo, double valor);
  void poeTexto(const char* campo, const QString& valor);
  void PCopiaParcelas(const TOrdemCompraMat& oc, double fator);
  void PAplicaDescPerc(const TOrdemCompraMat& oc);
  void PExcluiPrevisaoOc(const TOrdemCompraMat& oc);

  TConexaoBanco* m_conexao;
  TEstadoEntMat& m_estado;
  TValoresCabEntMat& m_v;
  TContextoCab m_ctx;
  std::optional<TOrdemCompraMat> m_ordem;
  QStringList m_codigos;
  QList<TItemImportacaoOc> m_itens;
  int m_decimaisPreco = 2;
};

} // namespace entmat

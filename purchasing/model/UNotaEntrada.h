/*
 * Keeps the invoice's own values as public fields without checks, and its larger parts behind
 * getter and setter pairs. The getters lend raw pointers while the invoice keeps ownership, and
 * the setters take ownership through unique_ptr. TPrecoCustoBO reads both kinds to fill the
 * variables of the sale-price formula.
 */
#pragma once
// A received product invoice in memory (NFENTRC with its items): the header
// with its branch, supplier, operation type, project, payment term, freight
// bills and items. The invoice owns what it holds: setting one frees the one
// held before. It reads and writes no table itself.
#include "core/sessao/UFiliais.h"
#include "finance/condpag/UCondicaoPagamento.h"
#include "params/UCdoperc.h"
#include "parties/fornecedores/UFornecedor.h"
#include "purchasing/model/UConhecimentoFrete.h"
#include "purchasing/model/UItemEntrada.h"
#include "purchasing/model/UProjetoc.h"
#include <QDateTime>
#include <QString>
#include <memory>

class TNotaEntrada {
public:
  TNotaEntrada();

  QString NumeroNF;
  QString NumeroNFSe;
  QString NumeroNFOriginal;
  QString NopCfop1, NopCfop2, Nop2Cfop1, Nop2Cfop2;
  QString Serie;
  QString Modelo;
  QString Especie;
  QString ChaveNFe;
  QDateTime DataEmissao;
  QString HoraEntrada;
  QDateTime DataEntrada;
  QString NumOrd;
  QString NumNFSaida;
  QString ContaCaixa;
  QString CentroCusto;
  QString NumeroOC;
  QString ObsLivroFiscal;
  bool NFeImportada = false;
  bool ImpostosCalculados = true;
  // The numeric fields start at 0, so a value that was not loaded counts as zero in the price
  // calculation instead of being undefined.
  double TotalNF = 0;
  double IPIEncargos = 0;
  double TotalIPI = 0;
  double TotalISS = 0;
  double BaseICMS = 0;
  double TotalICMS = 0;
  double ICMSSubstituicao = 0;
  double FreteNF = 0;
  double AliqICMSFreteNF = 0;
  double BaseICMSFreteNF = 0;
  double ValorPIS = 0;
  double ValorCOFINS = 0;
  double DescontoValor = 0;
  double DescontoPerc = 0;
  double DescontoBoleta = 0;
  double Encargos = 0;
  double EncargosForaNF = 0;
  double EncargosNaoTributados = 0;
  double AliqICMSEncargos = 0;
  double IsentoICMS = 0;
  double OutrasICMS = 0;
  double IsentoIPI = 0;
  double OutrasIPI = 0;
  bool Finalizada = false;
  bool NotaEnergia = false;
  bool DescontoAbateICMS = false;
  bool DescBaseICMSST = false;
  bool DescBaseICMSSTForaNF = false;
  bool DescCalcICMSItem = false;
  bool DeduzirICMS = false;
  bool AbateICMSDesonerado = false;
  bool NaoAproveitaICMSST = false;
  QString NFSaidaTransf;
  // The price calculation takes 1 or more as yes, and then only when FreteNF is above 0.
  int FreteIncideICMS = 0;
  int EncargosIncidemICMS = 0;
  double ICMSDesonerado = 0;
  double TotalICMSSTFora = 0;
  int PreEntrada = 0;
  int OrigemNotaPreEntrada = 0;

  // None until the loader sets it.
  TFiliais* Filial() const { return FFilial.get(); }
  // Replacing a part destroys the old one, so a raw pointer taken earlier from the matching getter
  // must not be used afterwards. This holds for all the setters below.
  void SetFilial(std::unique_ptr<TFiliais> v) { FFilial = std::move(v); }
  TFornecedor* Fornecedor() const { return FFornecedor.get(); }
  void SetFornecedor(std::unique_ptr<TFornecedor> v) { FFornecedor = std::move(v); }
  TCdoperc* Operacao() const { return FOperacao.get(); }
  void SetOperacao(std::unique_ptr<TCdoperc> v) { FOperacao = std::move(v); }
  TProjetoc* Projeto() const { return FProjeto.get(); }
  void SetProjeto(std::unique_ptr<TProjetoc> v) { FProjeto = std::move(v); }
  TCondicaoPagamento* CondicaoPagamento() const { return FCondicaoPagamento.get(); }
  void SetCondicaoPagamento(std::unique_ptr<TCondicaoPagamento> v) { FCondicaoPagamento = std::move(v); }
  TColConhecimentoFrete* Fretes() const { return FFretes.get(); }
  // The price calculation calls Count() on this collection without a null test, so an invoice
  // without freight bills needs an empty collection, not a null one.
  void SetFretes(std::unique_ptr<TColConhecimentoFrete> v) { FFretes = std::move(v); }
  TColItemEntrada* Itens() const { return FItens.get(); }
  void SetItens(std::unique_ptr<TColItemEntrada> v) { FItens = std::move(v); }

private:
  // The unique_ptr members make the invoice movable but not copyable. They also free the parts
  // when the invoice is destroyed.
  std::unique_ptr<TFiliais> FFilial;
  std::unique_ptr<TFornecedor> FFornecedor;
  std::unique_ptr<TCdoperc> FOperacao;
  std::unique_ptr<TProjetoc> FProjeto;
  std::unique_ptr<TCondicaoPagamento> FCondicaoPagamento;
  std::unique_ptr<TColConhecimentoFrete> FFretes;
  std::unique_ptr<TColItemEntrada> FItens;
};

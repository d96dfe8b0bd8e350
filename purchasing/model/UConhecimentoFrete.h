#pragma once
// The freight bill of a received invoice, as the header's freight columns
// hold it. The bill owns its carrier, taxes and instalments: setting one
// frees the one held before.
#include "commerce/orders/UTranspt.h"
#include "commerce/taxes/UImposto.h"
#include "finance/condpag/UCondicaoPagamento.h"
#include "purchasing/model/UListaModelo.h"
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <memory>

class TConhecimentoFrete {
public:
  TConhecimentoFrete();

  QString Numero;
  QString Serie;
  QString Especie;
  // 1 FOB, 0 CIF.
  std::uint8_t TipoFrete = 0;
  double Valor = 0;
  QDateTime DataEmissao;
  QDateTime Vencimento;
  QString Placa;
  double ValorTotal = 0;
  QString CFOP;
  int Situacao = 0;

  TTranspt* Transportadora() const { return FTransportadora.get(); }
  void SetTransportadora(std::unique_ptr<TTranspt> v) { FTransportadora = std::move(v); }
  TICMS* ICMS() const { return FICMS.get(); }
  void SetICMS(std::unique_ptr<TICMS> v) { FICMS = std::move(v); }
  TPIS* PIS() const { return FPIS.get(); }
  void SetPIS(std::unique_ptr<TPIS> v) { FPIS = std::move(v); }
  TCOFINS* COFINS() const { return FCOFINS.get(); }
  void SetCOFINS(std::unique_ptr<TCOFINS> v) { FCOFINS = std::move(v); }
  TCondicaoPagamento* CondicaoPagamento() const { return FCondicaoPagamento.get(); }
  void SetCondicaoPagamento(std::unique_ptr<TCondicaoPagamento> v) { FCondicaoPagamento = std::move(v); }

private:
  std::unique_ptr<TTranspt> FTransportadora;
  std::unique_ptr<TICMS> FICMS;
  std::unique_ptr<TPIS> FPIS;
  std::unique_ptr<TCOFINS> FCOFINS;
  std::unique_ptr<TCondicaoPagamento> FCondicaoPagamento;
};

class TColConhecimentoFrete : public TListaModelo<TConhecimentoFrete> {};

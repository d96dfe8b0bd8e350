#pragma once
// The settings of a branch's link with a wholesale distributor's B2B web
// service: the distributor (DISTRIBUIDORB2B), its payment terms mapped to the
// system's (PRAZOSB2B) and its key-value integration data (DADOSINTEGRACAOB2B).
// The integration values may be the partner's keys: nothing here logs or shows
// them.
#include "commerce/stock/UListaCompartilhada.h"
#include <QString>
#include <memory>

// One PRAZOSB2B row with the description of the CONDPAG term it points to.
class TPrazosb2b {
public:
  int Codigodistribuidor = 0;
  int Codigoprazob2b = 0;
  QString Descprazob2b;
  QString Codprazo;
  QString DescPrazoOrvalis;
};

// One DADOSINTEGRACAOB2B row: a key and its value, handed out uninterpreted.
class TDadosintegracaob2b {
public:
  int CodigoDistribuidor = 0;
  QString Chave;
  QString Valor;
};

class TColPrazosb2b : public TListaCompartilhada<TPrazosb2b> {};
class TColDadosintegracaob2b : public TListaCompartilhada<TDadosintegracaob2b> {};

// One DISTRIBUIDORB2B row. A new one holds an empty list of terms and an empty
// list of integration data; either may be replaced, the terms by none when a
// distributor asked with its terms has none.
class TDistribuidorb2b {
public:
  int Codigodistribuidor = 0;
  QString NomeDistribuidor;
  int Tipodistribuidor = 0;
  QString Codfornec;
  QString Codempresa;
  QString Urlwebservice;
  QString Emailparceiro;

  TColPrazosb2b* GetPrazos() const { return FPrazos.get(); }
  void SetPrazos(std::unique_ptr<TColPrazosb2b> prazos) { FPrazos = std::move(prazos); }
  TColDadosintegracaob2b* GetDadosIntegracao() const { return FDadosIntegracao.get(); }
  void SetDadosIntegracao(std::unique_ptr<TColDadosintegracaob2b> dados) { FDadosIntegracao = std::move(dados); }

private:
  std::unique_ptr<TColPrazosb2b> FPrazos = std::make_unique<TColPrazosb2b>();
  std::unique_ptr<TColDadosintegracaob2b> FDadosIntegracao = std::make_unique<TColDadosintegracaob2b>();
};

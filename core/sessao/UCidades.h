#pragma once
// A city: one CIDADES row (the suite's code, name, state, IBGE and SIAFI
// municipality codes and the IRRF withholding rates).
#include "core/base/UObjeto.h"

class TCidades : public TObjeto {
  ORV_CLASSE(TCidades)
public:
  const QString& GetCodcidade() const { return FCodcidade; }
  void SetCodcidade(const QString& v) { FCodcidade = v; }
  const QString& GetCidade() const { return FCidade; }
  void SetCidade(const QString& v) { FCidade = v; }
  const QString& GetEstado() const { return FEstado; }
  void SetEstado(const QString& v) { FEstado = v; }
  const QString& GetCodmunicipio() const { return FCodmunicipio; }
  void SetCodmunicipio(const QString& v) { FCodmunicipio = v; }
  void SetCodsiafi(const QString& v) { Codsiafi = v; }

  QString Codsiafi;          // SIAFI code of the municipality
  double Aliqirrf = 0;       // IRRF withholding rate on services, percent
  double Aliqirrfprod = 0;   // IRRF withholding rate on products, percent

private:
  QString FCodcidade, FCidade, FEstado, FCodmunicipio;
};

// The cities, owning their items.
class TColCidades : public TColecao<TCidades> {
public:
  std::unique_ptr<TListaObjetos> criarVazia() const override { return std::make_unique<TColCidades>(); }
};

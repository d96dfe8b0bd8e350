#pragma once
// A state: one ESTADOS row (abbreviation, ICMS rates and ICMS-ST figures).
#include "core/base/UObjeto.h"

class TEstados : public TObjeto {
  ORV_CLASSE(TEstados)
public:
  const QString& GetEstado() const { return FEstado; }
  void SetEstado(const QString& v) { FEstado = v; }
  double GetAliqicm() const { return FAliqicm; }
  void SetAliqicm(double v) { FAliqicm = v; }

  double Aliqicmsst = 0;          // ICMS rate for tax substitution, percent
  double Baseicmsst = 0;          // ICMS-ST base figure
  double Mva = 0;                 // added-value margin
  int Usaconvenioicms5291 = 0;    // 1: regulated by Convênio ICMS 52/91
  bool Descbaseicmsst = false;    // discounts enter the ICMS-ST calculation
  bool Descabateicms = false;     // discounts enter the ICMS calculation

private:
  QString FEstado;
  double FAliqicm = 0;
};

// The states, owning their items.
class TColEstados : public TColecao<TEstados> {
public:
  std::unique_ptr<TListaObjetos> criarVazia() const override { return std::make_unique<TColEstados>(); }
};

#pragma once
// One cash-book movement (a MOVIMEN row, keyed by its movement number): a
// debit ("D", money out) or credit ("C") on a cash account of a branch.
// CODTURNO, IDCAIXA, CODOPERADOR and MOVFECHAMENTOECF are read-only here, so
// a movement made by this system writes them empty and zero; ESTORNADO is
// not carried.
#include "core/base/UObjeto.h"
#include "finance/comum/UCamposRegistro.h"

class TMovimen : public TObjeto {
  ORV_CLASSE(TMovimen)
  ORV_CAMPO_TEXTO(Numord)
  ORV_CAMPO_TEXTO(Codempresa)
  ORV_CAMPO_TEXTO(Contacx)
  ORV_CAMPO_DATA(Dt_movimento)
  ORV_CAMPO_TEXTO(Historico)
  ORV_CAMPO_REAL(Valormov)
  ORV_CAMPO_TEXTO(Dc)
  ORV_CAMPO_TEXTO(Numdocorig)
  ORV_CAMPO_TEXTO(Lancavulso)
  ORV_CAMPO_TEXTO(Codempresadespesa)
  ORV_CAMPO_TEXTO(Simulado)
  ORV_CAMPO_TEXTO(Centrocusto)
  ORV_CAMPO_TEXTO(Usuario)

public:
  const QString& GetCodturno() const { return FCodturno; }
  int GetIdcaixa() const { return FIdcaixa; }
  int GetCodoperador() const { return FCodoperador; }
  int GetMovfechamentoecf() const { return FMovfechamentoecf; }

private:
  QString FCodturno;
  int FIdcaixa = 0;
  int FCodoperador = 0;
  int FMovfechamentoecf = 0;
};

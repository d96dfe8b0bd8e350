#pragma once
// The full check of a PIS or COFINS CST edit and its rate edit, for an entry
// or an exit movement, with the rule that compares the rate with the logged
// branch's tax regime (PARADIV VALIDARPISCOFINS: 1 warns, 2 refuses; the
// keys are read afresh on every check). Used by the materials register on
// its four CST/rate pairs.
#include "purchasing/fiscal/UClassPisCofinsValidacoes.h"

class TValidaPisCofins : public TClassPisCofinsValidacoes {
public:
  // 0 entry, 1 exit; any other kind until SetTipoMovimento is called
  // checks as an entry.
  explicit TValidaPisCofins(int tipoMovimento);

  void SetTipoMovimento(int tipo) { FTipoMovimento = tipo; }
  int TipoMovimento() const { return FTipoMovimento; }
  const QString& CstsSaida() const { return FCstsSaida; }

  // With `correcao` a refusal clears or zeroes what it refuses and moves the
  // focus (showing the tab page of the edit); `permiteBranco` skips the
  // blank-CST refusal. Without the rate check the result is false once the
  // CST is accepted.
  bool FValidaCstPis(TCampoPisCofins& cst, TCampoPisCofins& aliquota, bool validaAliquota, bool naoGeraPisCofins,
                     bool correcao, bool permiteBranco);
  bool FValidaCstCofins(TCampoPisCofins& cst, TCampoPisCofins& aliquota, bool validaAliquota,
                        bool naoGeraPisCofins, bool correcao, bool permiteBranco);

private:
  bool valida(const QString& imposto, TCampoPisCofins& cst, TCampoPisCofins& aliquota, bool validaAliquota,
              bool naoGeraPisCofins, bool correcao, bool permiteBranco);

  int FTipoMovimento;
  QString FCstsSaida;
};

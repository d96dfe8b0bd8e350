#pragma once
// The field states of the operation-type register as a whole: which controls
// opening the fields enables for the window's mode and kind, what locking
// them disables, the values clearing gives a new type, and what hiding and
// showing the fields around the search grid touches. Also the rules of the
// running module ("RNF" hides what an invoicing-only installation does not
// use, "MXT" restricts the kinds and options), the cash-account lookup, the
// bank-integration switch, the digit-only code edits and Esc on a
// dropped-down lookup.
//
// Free routines over the window (its controls are public members); the
// window's own PCamposEnabled, PCamposNaoEnabled, PCamposLimpa,
// PCamposVisiveis and PCamposNaoVisiveis call them.
#include <QString>

class QKeyEvent;
class TCadTipoOP;

class TEstadosCamposTipoOP {
public:
  // Opening the fields for the current mode and kind.
  static void PCamposEnabled(TCadTipoOP& j);
  // Locking the fields.
  static void PCamposNaoEnabled(TCadTipoOP& j);
  // The values of a new type.
  static void PCamposLimpa(TCadTipoOP& j);
  // Hiding the fields for the search grid, and showing them back.
  static void PCamposNaoVisiveis(TCadTipoOP& j);
  static void PCamposVisiveis(TCadTipoOP& j);

  // "RNF" hides the integration, accounting, fiscal-book, payables and stock
  // options; any other module shows them.
  static void PVisibilidadeModulo(TCadTipoOP& j);
  // "MXT" works with resale types only: the kind "&3 - Revenda" chosen, the
  // other kinds and the financial options locked, the e-commerce note and
  // the NF-e and PIS/COFINS tabs left out. Other modules: nothing.
  static void PRestringeTiposModulo(TCadTipoOP& j);
  // What the window does each time it is shown.
  static void FormShow(TCadTipoOP& j);
  // The description takes 60 characters with the NF-e or NFS-e in use, 25
  // otherwise.
  static int FLimiteDescricao(const TCadTipoOP& j);

  // Reloads the cash-account lookup: the seven-digit accounts of PCONTAS by
  // description; only debit accounts unless PARANF.CONTASDEBCREDENTPROD is "S".
  static void PAbreContasCaixa(TCadTipoOP& j);
  // "&Dados Bancários" and the bank fields follow "Integração &Bancária".
  static void IntBanClick(TCadTipoOP& j);

  // Whether a key typed into a code edit (bank, agency, card administrator)
  // goes through: digits, Backspace and Esc only. The bank account takes
  // what the accounts' register keeps, dashes included.
  static bool FTeclaAceitaEmCodigo(const QKeyEvent& tecla);
  // Installs the key filters of the code edits and the Esc handling of the
  // lookup lists (called once, when the window is built).
  static void PInstala(TCadTipoOP& j);

  // The IBGE code of the logged branch's city ("" when unknown).
  static QString FMunicipioFilial();

  // The IBGE municipality whose branches may inform an ISS base deduction.
  static const QString kMunicipioDeducaoIss;
};

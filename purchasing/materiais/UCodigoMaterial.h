#pragma once
// Material codes, six characters in one of three forms: six digits (global
// numbering or typed digits, 000124), "M" and five digits (loose materials,
// typed, M00007) and the branch code with four digits (per-branch numbering,
// 010015). PARAMAT.CODMATERIALEMP chooses how a new material gets its code:
// "M" typed by the user, "S" per branch, anything else global.
#include <QString>

class TConexaoBanco;

class TCodigoMaterial {
public:
  // The normal form of a typed code: upper case; without letters, zero-filled
  // to six (the rightmost six of a longer text); "M..." becomes "M" and the
  // rest zero-filled to five; anything else stays as typed.
  static QString FFormaNormal(const QString& digitado);

  // The numbering PARAMAT.CODMATERIALEMP names ("M", "S" or empty for global).
  static QString FTipoNumeracao(TConexaoBanco* conexao);

  // The code of a new material, drawn in the caller's transaction (a save
  // that fails takes its counter back with it):
  // - "M": the typed code in normal form, refused when empty or registered;
  // - "S": the branch's NMATERIAIS counter plus one (1 when the branch has
  //   none yet), written by an update guarded by the number read; refused
  //   past 9999 and when another workstation changed the counter meanwhile;
  // - global: the highest six-digit code plus one ("000001" on a table
  //   without one), refused past 999999. Codes of other forms (M00007, a
  //   typed 1M) do not take part.
  // Refusals raise EErro with the reason.
  static QString FNovoCodigo(TConexaoBanco* conexao, const QString& codEmpresaLogada, const QString& digitado = {});
};

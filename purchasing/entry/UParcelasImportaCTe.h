#pragma once
// The instalments of an imported CT-e: the twelve slots filled from the
// CT-e's billing (or by the instalment dialog), the rule that enables the
// payment term and the loose instalments, the term check, and the payment
// checks of the confirmation.
#include <QString>
#include <array>

class TConexaoBanco;
class TClassImportaCTe;

namespace parcelascte {

inline constexpr int kParcelasCTe = 12;

struct TParcelaCTe {
  QString vencimento; // dd/mm/yyyy; empty or "  /  /    " when free
  double valor = 0;
  QString tipoDoc;
};
using TParcelasCTe = std::array<TParcelaCTe, kParcelasCTe>;

// The default document type (PARAMAT.TIPODOCPADRAO); empty without a row.
QString FTipoDocPadrao(TConexaoBanco* cn);

// The slots from the CT-e's dups: due date from year-month-day to
// dd/mm/yyyy, value (0 without vDup), the default type cut to two
// characters. Dups after the twelfth fill no slot. EConversao for a vDup
// that is not a number.
TParcelasCTe FCarregaParcelasCTe(const TClassImportaCTe& leitor, const QString& tipoDocPadrao);

// Which controls the rule enables, from the value of slot 1 and the term code.
struct THabilitaParcelas {
  bool btParcelas = true;
  bool codPrazo = true;
  bool mostraPrazo = true;
};
THabilitaParcelas FHabilitaParcelas(double valorParcela1, const QString& codPrazo);

// The typed term: empty passes; else padded to three digits and looked up in
// CONDPAG. `codigo` is what the field receives (empty when refused).
struct TPrazoConferido {
  QString codigo;
  QString recusa;
};
TPrazoConferido FConferePrazo(TConexaoBanco* cn, const QString& texto);

QString FMensagemParcelasAvulsas();

// A character typed in the term code that the field ignores: the printable
// ASCII other than digits and the comma, and "¨", "´", "Ç" and "ç". Control
// keys and every other character go through.
bool FCaractereIgnoradoNoPrazo(QChar c);

// The payment checks of the confirmation: a refusal stops it, with the focus
// on the term when `focaPrazo`.
struct TConfereParcelas {
  QString recusa;
  bool focaPrazo = false;
};
TConfereParcelas FConfereParcelas(bool geraPagar, int qtdeDup, const TParcelasCTe& parcelas, const QString& codPrazo,
                                  double totalNf);

} // namespace parcelascte

#pragma once
// The CMC-7 band of a cheque as the keyboard-wedge reader types it into a
// text field: "<BBBAAAAD<CCCNNNNNNT>D...conta...D:". Positions count from 1:
// the bank's 3 digits at 2 to 4, the agency's 4 digits at 5 to 8 and the
// cheque number's 6 digits at 14 to 19. Where the account sits differs between
// banks: its start and length come from the bank's CONFLEITOR row. The band is
// read only once more than 33 characters have arrived. The band's check
// digits are not verified: the reader is trusted with them.
#include <QString>

struct TBandaCheque {
  QString banco;     // zero-padded to 4 digits
  QString agencia;   // zero-padded to the width asked
  QString numCheque; // as read, 6 characters
  QString conta;     // as read; empty when no account position was given
};

namespace bandacheque {

// The band is read once it is longer than this.
inline constexpr int kTamanhoIgnorado = 33;
// Where the configuration proposes the account at first, and its length.
inline constexpr int kInicioContaPadrao = 22;
inline constexpr int kDigitosContaPadrao = 13;

bool FBandaCompleta(const QString& texto);

// `quantidade` characters from position `inicio` (from 1): a start below 1
// is taken as 1, a count of 0 or less gives an empty text, and the text ends
// where the band ends.
QString FCopia(const QString& texto, int inicio, int quantidade);

// Bank, agency (zero-padded to `larguraAgencia`) and cheque number and, when
// `inicioConta` is not 0, the account. EErro when the band is not longer
// than 33 characters, when bank, agency or cheque number are not digits, or
// when the account's position lies outside the band.
TBandaCheque FLeBanda(const QString& texto, int larguraAgencia, int inicioConta = 0, int digitosConta = 0);

// The last position (from 1) at which the band holds the account; 0 when it
// holds it nowhere (or the account is empty).
int FPosicaoConta(const QString& texto, const QString& conta);

} // namespace bandacheque

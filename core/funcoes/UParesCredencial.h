#pragma once
// Character-pair steps of the keyed credential code (FCodificaCredencial and
// FDecodificaCredencial of UCredenciais): each byte becomes two digits of the
// 36-character alphabet under a 16-bit running state that the key mixes in
// after every character. The constants below must stay equal to those of the
// credential code; a test checks that both give the same codes.
#include <QChar>
#include <QString>
#include <QtGlobal>

namespace paresCredencial {
inline constexpr quint16 kEstadoInicial = 0x4D2B;
inline constexpr quint32 kDivisorDeslocamento = 19;
inline constexpr quint32 kMultiplicador = 31421;
inline constexpr quint32 kModulo = 65521;
} // namespace paresCredencial

// Index from 0 in "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"; 0 when absent.
int FIndiceAlfabeto(QChar caractere);
// The alphabet's character at the index; a null character outside 0 to 35.
QChar FCaractereAlfabeto(int indice);
// Two alphabet characters for the byte: offset from the state's high byte
// plus the low nibble of (byte xor state), then the same for the high nibble.
QString FCodificaPar(quint8 byte, quint16 estado);
// The byte FCodificaPar turned into these two characters under the same state;
// 0 for a text of fewer than two characters.
quint8 FDecodificaPar(const QString& par, quint16 estado);
// Mixes the key character of the position (modulo the key's length) into the
// state; returns the quotient of the modulus, which callers ignore.
quint32 PMisturaChave(quint16& estado, int posicao);

#include "reporting/textprint/UConversaoImpressora.h"
#include "core/base/UWin1252.h"
#include <array>
#include <memory>

namespace {

// The printer byte of every 16-bit character, looked up once per character:
// kCvi_Falta marks the characters the code page lacks (written as '?').
constexpr quint16 kCvi_Falta = 0x100;

struct TCviTabela {
  std::array<quint16, 65536> byte{};
  TCviTabela()
  {
    std::array<char, 256> em850{};  // by Windows-1252 byte: its code-page-850 byte, 0 when unchanged
    // á Á ã Ã â Â ä Ä à À é É ê Ê ë Ë í Í î Î ï Ï ó Ó õ Õ ô Ô ö Ö ú Ú û Û ü Ü ç Ç ñ Ñ ª º
    const char16_t* letras =
      u"\u00E1\u00C1\u00E3\u00C3\u00E2\u00C2\u00E4\u00C4\u00E0\u00C0\u00E9\u00C9\u00EA\u00CA\u00EB\u00CB\u00ED\u00CD\u00EE\u00CE\u00EF\u00CF\u00F3\u00D3\u00F5\u00D5\u00F4\u00D4\u00F6\u00D6\u00FA\u00DA\u00FB\u00DB\u00FC\u00DC\u00E7\u00C7\u00F1\u00D1\u00AA\u00BA";
    const unsigned char codigos[42] = {
      0xA0, 0xB5, 0xC6, 0xC7, 0x83, 0xB6, 0x84, 0x8E, 0x85, 0xB7, 0x82, 0x90, 0x88, 0xD2,
      0x89, 0xD3, 0xA1, 0xD6, 0x8C, 0xD7, 0x8B, 0xD8, 0xA2, 0xE0, 0xE4, 0xE5, 0x93, 0xE2,
      0x94, 0x99, 0xA3, 0xE9, 0x96, 0xEA, 0x81, 0x9A, 0x87, 0x80, 0xA4, 0xA5, 0xA6, 0xA7};
    for (int i = 0; i < 42; ++i) em850[size_t(win1252::codigo(QChar(letras[i])))] = char(codigos[i]);
    for (int c = 0; c < 65536; ++c) {
      const int b = win1252::codigo(QChar(char16_t(c)));
      if (b < 0) {
        byte[size_t(c)] = kCvi_Falta;
        continue;
      }
      const char t = em850[size_t(b)];
      byte[size_t(c)] = t ? quint16(uchar(t)) : quint16(b);
    }
  }
};

const TCviTabela& cvi_tabela()
{
  static const std::unique_ptr<const TCviTabela> t = std::make_unique<const TCviTabela>();
  return *t;
}

} // namespace

void PConverteTextoImpressora(const QString& texto, QByteArray& destino)
{
  const TCviTabela& t = cvi_tabela();
  const qsizetype n = texto.size();
  const QChar* p = texto.constData();
  const qsizetype inicio = destino.size();
  destino.resize(inicio + n);
  char* o = destino.data() + inicio;
  qsizetype k = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const quint16 b = t.byte[p[i].unicode()];
    if (b != kCvi_Falta) {
      o[k++] = char(b);
      continue;
    }
    o[k++] = '?';
    // A character beyond the 16-bit range is one '?'.
    if (p[i].isHighSurrogate() && i + 1 < n && p[i + 1].isLowSurrogate()) ++i;
  }
  destino.resize(inicio + k);
}

qsizetype FTamanhoTextoImpressora(const QString& texto)
{
  const qsizetype n = texto.size();
  qsizetype k = n;
  const QChar* p = texto.constData();
  for (qsizetype i = 0; i + 1 < n; ++i)
    if (p[i].isHighSurrogate() && p[i + 1].isLowSurrogate()) {
      --k;
      ++i;
    }
  return k;
}

QByteArray FConverteTextoImpressora(const QString& texto)
{
  QByteArray bytes;
  PConverteTextoImpressora(texto, bytes);
  return bytes;
}

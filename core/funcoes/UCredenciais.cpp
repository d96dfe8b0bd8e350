#include "core/funcoes/UCredenciais.h"
#include "core/base/UConfiguracoes.h"
#include "core/base/UConversao.h"
#include "core/base/UExcecao.h"

namespace {

const QString kAlfabeto = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");

// The four constants of the credential code. The state stays within 16 bits
// and an offset plus a nibble stays inside the 36-digit alphabet.
constexpr quint32 kEstadoInicial = 0x4D2B;
constexpr quint32 kDivisorDeslocamento = 19;
constexpr quint32 kMultiplicador = 31421;
constexpr quint32 kModulo = 65521;

quint16 passoChave(quint16 estado, int posicao, const QByteArray& chave)
{
  const quint32 c = quint8(chave.at(posicao % chave.size()));
  return quint16(((c + estado) * kMultiplicador) % kModulo);
}

int deslocamento(quint16 estado) { return int((estado >> 8) % kDivisorDeslocamento); }

QByteArray chaveBytes()
{
  QByteArray k = FChaveCredencial().toLatin1();
  return k.isEmpty() ? QByteArray("QUIVOR") : k;
}

} // namespace

QString FCodificaSenha(const QString& texto, int n)
{
  QString t = texto;
  if (n < 10 && t.size() < 11) t = t.leftJustified(11, ' ');
  if (t.size() < n) t = t.leftJustified(n, ' '); // never read past the text
  QString r;
  for (int p = n; p >= 1; --p) r += QStringLiteral("%1").arg(int(t.at(p - 1).unicode() & 0xFF), 3, 10, QChar('0'));
  return r;
}

QString FDecodificaSenha(const QString& digitos, int n)
{
  QString r;
  for (int i = 0; i < n; ++i) {
    const int inicio = (n - i) * 3 - 3; // 0-based start of group n-i
    r += QChar(conv::textoParaInteiro(digitos.mid(inicio, 3)));
  }
  return r;
}

QString FCodificaCredencial(const QString& texto, int largura)
{
  QByteArray bytes = texto.toLatin1();
  while (bytes.size() < largura) bytes.append('\0');
  const QByteArray chave = chaveBytes();
  quint16 s = kEstadoInicial;
  QString r;
  for (int i = 0; i < bytes.size(); ++i) {
    const quint8 c = quint8(bytes.at(i));
    const int b = deslocamento(s);
    const int x = (s ^ c) & 0xFF;
    r += kAlfabeto.at(b + (x & 15));
    r += kAlfabeto.at(b + (x >> 4));
    s ^= c;
    s = passoChave(s, i + 1, chave);
  }
  return r;
}

QString FDecodificaCredencial(const QString& codigo)
{
  const QByteArray chave = chaveBytes();
  quint16 s = kEstadoInicial;
  QByteArray r;
  const int pares = int(codigo.size() + 1) / 2;
  for (int p = 1; p <= pares; ++p) {
    const int i = (p - 1) * 2;
    if (i + 1 >= codigo.size()) { // odd length: the last character stands for code 0
      r.append('\0');
      break;
    }
    const int d1 = std::max<qsizetype>(0, kAlfabeto.indexOf(codigo.at(i)));
    const int d2 = std::max<qsizetype>(0, kAlfabeto.indexOf(codigo.at(i + 1)));
    const int b = deslocamento(s);
    const int lo = ((d1 - b) % 256 + 256) % 256;
    const int hi = ((d2 - b) % 256 + 256) % 256;
    const quint8 c = quint8(((lo + 16 * hi) % 256) ^ (s & 0xFF));
    r.append(char(c));
    s ^= c;
    s = passoChave(s, p, chave);
  }
  const int nul = int(r.indexOf('\0'));
  if (nul >= 0) r.truncate(nul);
  return QString::fromLatin1(r);
}

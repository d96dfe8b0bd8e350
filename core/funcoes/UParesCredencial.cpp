#include "core/funcoes/UParesCredencial.h"
#include "core/base/UConfiguracoes.h"

using namespace paresCredencial;

namespace {

const QString kAlfabeto = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");

int deslocamento(quint16 estado) { return int((estado >> 8) % kDivisorDeslocamento); }

} // namespace

int FIndiceAlfabeto(QChar caractere)
{
  const qsizetype i = kAlfabeto.indexOf(caractere);
  return i < 0 ? 0 : int(i);
}

QChar FCaractereAlfabeto(int indice)
{
  if (indice < 0 || indice >= kAlfabeto.size()) return {};
  return kAlfabeto.at(indice);
}

QString FCodificaPar(quint8 byte, quint16 estado)
{
  const int b = deslocamento(estado);
  const int x = (estado ^ byte) & 0xFF;
  return QString(FCaractereAlfabeto(b + (x & 15))) + FCaractereAlfabeto(b + (x >> 4));
}

quint8 FDecodificaPar(const QString& par, quint16 estado)
{
  if (par.size() < 2) return 0;
  const int b = deslocamento(estado);
  const int baixo = FIndiceAlfabeto(par.at(0)) - b;
  const int alto = FIndiceAlfabeto(par.at(1)) - b;
  return quint8(((baixo + 16 * alto) ^ estado) & 0xFF);
}

quint32 PMisturaChave(quint16& estado, int posicao)
{
  QByteArray chave = FChaveCredencial().toLatin1();
  if (chave.isEmpty()) chave = QByteArrayLiteral("QUIVOR");
  const int n = int(chave.size());
  const quint32 c = quint8(chave.at(((posicao % n) + n) % n));
  const quint64 produto = (quint64(c) + estado) * kMultiplicador;
  estado = quint16(produto % kModulo);
  return quint32(produto / kModulo);
}

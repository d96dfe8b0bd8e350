/*
 * Cuts the bank, agency, cheque number and account out of the text a cheque reader types. FLeBanda
 * checks the length through FBandaCompleta, then takes each part with FCopia, and digitos refuses
 * a bank, agency or number that is not wholly digits. FPosicaoConta goes the other way, from an
 * account's text back to its place. Nothing is kept between calls.
 */
#include "registers/leitorcheque/UBandaCheque.h"
#include "core/base/UExcecao.h"

namespace bandacheque {

namespace {
bool soDigitos(const QString& t)
{
  if (t.isEmpty()) return false;
  for (QChar c : t)
    if (c < u'0' || c > u'9') return false;
  return true;
}

// The digits at these positions, zero-padded to `largura`.
QString digitos(const QString& texto, int inicio, int quantidade, int largura, const char* parte)
{
  const QString t = FCopia(texto, inicio, quantidade);
  if (t.size() != quantidade || !soDigitos(t))
    throw EErro(QStringLiteral("Banda do cheque sem %1 válido.").arg(QString::fromUtf8(parte)));
  return t.rightJustified(largura, u'0');
}
} // namespace

bool FBandaCompleta(const QString& texto) { return texto.size() > kTamanhoIgnorado; }

QString FCopia(const QString& texto, int inicio, int quantidade)
{
  if (quantidade <= 0) return {};
  if (inicio < 1) inicio = 1;
  if (inicio > texto.size()) return {};
  return texto.mid(inicio - 1, quantidade);
}

TBandaCheque FLeBanda(const QString& texto, int larguraAgencia, int inicioConta, int digitosConta)
{
  if (!FBandaCompleta(texto)) throw EErro(QStringLiteral("Banda do cheque incompleta."));
  TBandaCheque b;
  b.banco = digitos(texto, 2, 3, 4, "banco");
  b.agencia = digitos(texto, 5, 4, larguraAgencia, "agência");
  b.numCheque = digitos(texto, 14, 6, 6, "número");
  if (inicioConta != 0) {
    // Start 22 with 13 digits ends at 22 + 13 - 1 = 34, so it fits a band of 34 characters or
    // more.
    if (inicioConta < 1 || digitosConta < 1 || inicioConta + digitosConta - 1 > texto.size())
      throw EErro(QStringLiteral("A conta configurada não cabe na banda do cheque."));
    b.conta = FCopia(texto, inicioConta, digitosConta);
  }
  return b;
}

int FPosicaoConta(const QString& texto, const QString& conta)
{
  if (conta.isEmpty()) return 0;
  // Near the end FCopia gives fewer characters than the account has, and such a piece cannot
  // match.
  for (int p = int(texto.size()); p >= 1; --p)
    if (FCopia(texto, p, int(conta.size())) == conta) return p;
  return 0;
}

} // namespace bandacheque

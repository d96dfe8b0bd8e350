#include "core/funcoes/UTexto.h"
#include "core/base/UConversao.h"
#include "core/base/UExcecao.h"
#include "core/base/UWin1252.h"

namespace {

bool ehDigito(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Rebuilds the text around the occurrence at `pos`. In fixed-width mode a
// shorter replacement is followed by blanks and a longer one overwrites the
// characters after the occurrence, so the text keeps its length there.
QString substituiEm(const QString& texto, qsizetype pos, const QString& procurado, const QString& substituto,
                    bool larguraFixa)
{
  const qsizetype np = procurado.size();
  const qsizetype ns = substituto.size();
  if (!larguraFixa || ns == np) return texto.left(pos) + substituto + texto.mid(pos + np);
  if (ns < np) return texto.left(pos) + substituto + QString(np - ns, QLatin1Char(' ')) + texto.mid(pos + np);
  return texto.left(pos) + substituto + texto.mid(pos + ns);
}

} // namespace

QString aparaTexto(const QString& texto)
{
  qsizetype ini = 0;
  qsizetype fim = texto.size();
  while (ini < fim && texto.at(ini).unicode() <= 32) ++ini;
  while (fim > ini && texto.at(fim - 1).unicode() <= 32) --fim;
  return texto.mid(ini, fim - ini);
}

QString FZeroEsquerda(const QString& texto, int largura)
{
  QString t = aparaTexto(texto);
  if (largura < 0) largura = 0;
  if (t.size() > largura) t = t.right(largura);
  return QString(largura - t.size(), QLatin1Char('0')) + t;
}

QString FEspacoEsquerda(int largura, const QString& texto)
{
  if (texto.size() >= largura) return texto;
  return QString(largura - texto.size(), QLatin1Char(' ')) + texto;
}

QString FPreencheEsquerda(const QString& texto, int largura, QChar preenchimento)
{
  if (largura < 0) largura = 0;
  if (texto.size() >= largura) return texto.right(largura);
  return QString(largura - texto.size(), preenchimento) + texto;
}

QString FPreencheTexto(const QString& texto, const QString& preenchimento, int largura, bool aEsquerda)
{
  const qsizetype faltam = largura - texto.size();
  if (faltam <= 0) return texto;
  const QString copias = preenchimento.repeated(faltam);
  return aEsquerda ? copias + texto : texto + copias;
}

QString FAlinhaEsquerda(const QString& texto, int largura)
{
  if (largura <= 0) return {};
  const QString t = aparaTexto(texto.left(largura));
  return t + QString(largura - t.size(), QLatin1Char(' '));
}

QString FAlinhaDireita(const QString& texto, int largura)
{
  if (largura <= 0) return texto;
  const QString t = texto.right(largura);
  return QString(largura - t.size(), QLatin1Char(' ')) + t;
}

QString FCentraliza(const QString& texto, int largura)
{
  if (largura <= 0) return {};
  if (texto.size() >= largura) return texto.left(largura);
  // A blank on each side per round until the width is reached; the cut at
  // the width leaves an odd blank on the left.
  const qsizetype falta = largura - texto.size();
  const qsizetype esquerda = (falta + 1) / 2;
  return QString(esquerda, QLatin1Char(' ')) + texto + QString(falta - esquerda, QLatin1Char(' '));
}

QString FDireita(const QString& texto, int quantidade)
{
  if (quantidade <= 0) return {};
  return texto.right(quantidade);
}

QString FEspacos(int quantidade)
{
  if (quantidade <= 0) return {};
  return QString(quantidade, QLatin1Char(' '));
}

QString FReplica(const QString& texto, int quantidade)
{
  if (quantidade <= 0) return {};
  return texto.repeated(quantidade);
}

bool FContem(const QString& parte, const QString& texto)
{
  if (texto.isEmpty()) return false;
  return texto.contains(parte);
}

// Each pass rebuilds the text at the last occurrence of the searched text
// (the only rebuild that survives a scan from the left). While the searched
// text is still found, further passes follow in plain mode, so occurrences
// formed by a replacement with its neighbours go as well.
//
// When the replacement itself holds the searched text that rule would never
// end; then every occurrence of the input is replaced once, from the last to
// the first, and the text the replacements bring in is left alone.
QString FSubstituiTexto(const QString& texto, const QString& procurado, const QString& substituto,
                        bool larguraFixa)
{
  if (procurado.isEmpty()) return texto;
  QString r = texto;
  bool primeira = true;

  if (substituto.contains(procurado)) {
    qsizetype limite = r.size();
    for (;;) {
      const qsizetype pos = r.left(limite).lastIndexOf(procurado);
      if (pos < 0) break;
      r = substituiEm(r, pos, procurado, substituto, larguraFixa && primeira);
      primeira = false;
      limite = pos;
    }
    return r;
  }

  for (;;) {
    const qsizetype pos = r.lastIndexOf(procurado);
    if (pos < 0) break;
    r = substituiEm(r, pos, procurado, substituto, larguraFixa && primeira);
    primeira = false;
  }
  return r;
}

QString FSomenteNumeros(const QString& texto)
{
  QString r;
  for (QChar c : texto)
    if (ehDigito(c)) r += c;
  return r;
}

QString FSomenteNumerosVirgula(const QString& texto)
{
  QString r;
  for (QChar c : aparaTexto(texto))
    if (ehDigito(c) || c == QLatin1Char(',')) r += c;
  return r;
}

QString FSomenteLetras(const QString& texto)
{
  QString r;
  for (QChar c : texto) {
    const char16_t u = c.unicode();
    if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z')) r += c;
  }
  return r;
}

QString FExtraiDigitos(const QString& texto) { return FSomenteNumeros(aparaTexto(texto)); }

QString FDigitosConta(const QString& texto)
{
  QString r;
  for (QChar c : texto) {
    const char16_t u = c.unicode();
    if ((u >= 48 && u <= 57) || (u >= 96 && u <= 105)) r += c;
  }
  return r;
}

bool FApenasDigitos(const QString& texto)
{
  for (QChar c : texto)
    if (!ehDigito(c)) return false;
  return true;
}

bool FVazio(const QString& texto) { return aparaTexto(texto).isEmpty(); }

bool FEhInteiro(const QString& texto)
{
  try {
    conv::textoParaInteiro(texto);
    return true;
  } catch (const EConversao&) {
    return false;
  }
}

int FCodigoAscii(const QString& texto)
{
  if (texto.isEmpty()) return 0;
  const int b = win1252::codigo(texto.at(0));
  return b >= 0 ? b : int('?');
}

int FValorDigito(QChar caractere)
{
  const int b = win1252::codigo(caractere);
  return (b >= 0 ? b : int(caractere.unicode())) - 48;
}

QChar FCaractereDigito(int valor) { return win1252::caractere(uchar((valor + 48) & 0xFF)); }

// Framed by one blank on each side, a letter is put in capitals when exactly
// one blank stands before it; after two or more blanks it stays in lower case.
QString FPrimeirasMaiusculas(const QString& texto)
{
  const QString s = QLatin1Char(' ') + win1252::minusculas(aparaTexto(texto)) + QLatin1Char(' ');
  QString r = s;
  for (qsizetype i = 1; i < s.size(); ++i) {
    if (s.at(i - 1) != QLatin1Char(' ')) continue;
    if (i >= 2 && s.at(i - 2) == QLatin1Char(' ')) continue;
    r[i] = win1252::maiuscula(s.at(i));
  }
  return aparaTexto(r);
}

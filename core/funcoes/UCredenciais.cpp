#include "core/funcoes/UCredenciais.h"
#include "core/base/UWin1252.h"
#include "core/funcoes/UParesCredencial.h"
#include "core/base/UConversao.h"
#include "core/base/UExcecao.h"

QString FCodificaSenha(const QString& texto, int n)
{
  QString t = texto;
  if (n < 10 && t.size() < 11) t = t.leftJustified(11, ' ');
  if (t.size() < n) t = t.leftJustified(n, ' '); // never read past the text
  QString r;
  for (int p = n; p >= 1; --p) {
    const int codigo = win1252::codigo(t.at(p - 1));
    r += QStringLiteral("%1").arg(codigo < 0 ? int('?') : codigo, 3, 10, QChar('0'));
  }
  return r;
}

QString FDecodificaSenha(const QString& digitos, int n)
{
  QString r;
  for (int i = 0; i < n; ++i) {
    const int inicio = (n - i) * 3 - 3; // 0-based start of group n-i
    r += win1252::caractere(quint8(conv::textoParaInteiro(digitos.mid(inicio, 3))));
  }
  return r;
}

QString FCodificaCredencial(const QString& texto, int largura)
{
  QByteArray bytes = win1252::codificar(texto);
  while (bytes.size() < largura) bytes.append('\0');
  quint16 estado = paresCredencial::kEstadoInicial;
  QString r;
  for (int i = 0; i < bytes.size(); ++i) {
    const quint8 c = quint8(bytes.at(i));
    r += FCodificaPar(c, estado);
    estado ^= c;
    PMisturaChave(estado, i + 1);
  }
  return r;
}

QString FDecodificaCredencial(const QString& codigo)
{
  quint16 estado = paresCredencial::kEstadoInicial;
  QByteArray r;
  for (int p = 1, i = 0; i < codigo.size(); ++p, i += 2) {
    if (i + 1 >= codigo.size()) { // odd length: the last character stands for code 0
      r.append('\0');
      break;
    }
    const quint8 c = FDecodificaPar(codigo.mid(i, 2), estado);
    r.append(char(c));
    estado ^= c;
    PMisturaChave(estado, p);
  }
  const int nul = int(r.indexOf('\0'));
  if (nul >= 0) r.truncate(nul);
  return win1252::decodificar(r);
}

#pragma once
// How the text prints of prescriptions write their values (decimal comma,
// dot for thousands), and a line builder that places texts at columns the
// way the text print engine does.
#include <QDate>
#include <QString>
#include <QStringList>

namespace formatoreceita {

// FormatFloat "###,##00.00": at least two integer digits, two decimals.
QString FNumero(double valor);
// "###,###,##0.00" right-aligned in the mask's width.
QString FValor(double valor);
// "##,##0.00" (and "###,###,##0.00" written in place): thousands, two decimals, no padding.
QString FDecimal(double valor);
// Spherical and cylindrical degrees: 5 (above 0) or 6 characters, "+" above 0.
QString FEsferico(double valor);
// Additions: 6 characters, then "+" above 0.
QString FAdicao(double valor);
// Axis: "###000", 6 characters.
QString FEixo(double valor);
// DP, AP and prism: 6 characters, no sign.
QString FSimples(double valor);
// Balance lens: "Sim" for 1; "Nao" for 0 with a product; else three blanks.
QString FEquilibrio(int valor, bool temProduto);
// The lens product text cut to 80, trimmed, " |", then to 120 columns.
QString FProdutoLente(const QString& texto);
// dd/MM/yyyy; a missing date is empty.
QString FData(const QDate& data);

// Lines of a text print: PrintText's placing rules (blanks up to the column,
// or the text right after when the line already reaches past it).
class TLinhasTexto {
public:
  explicit TLinhasTexto(int largura = 120) : m_largura(largura) {}
  void texto(const QString& t, int coluna = 0, bool fim = false);
  void fim(const QString& t = {}, int coluna = 0) { texto(t, coluna, true); }
  void traco() { fim(QString(m_largura, QLatin1Char('-'))); }
  void igual() { fim(QString(m_largura, QLatin1Char('='))); }
  void vazia() { fim(); }
  const QStringList& linhas() const { return m_linhas; }
  int largura() const { return m_largura; }

private:
  int m_largura;
  QString m_atual;
  QStringList m_linhas;
};

} // namespace formatoreceita

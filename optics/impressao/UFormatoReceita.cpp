#include "optics/impressao/UFormatoReceita.h"
#include "core/funcoes/UTexto.h"
#include "optics/receitas/UReceita.h"
#include <QLocale>
#include <cmath>

namespace formatoreceita {

namespace {

const QLocale& local()
{
  static const QLocale l(QLocale::Portuguese, QLocale::Brazil);
  return l;
}

bool naoInformado(double v) { return v == kGrauNaoInformado; }

QString esquerda(const QString& t, int largura) { return t.rightJustified(largura, QLatin1Char(' ')); }

} // namespace

QString FNumero(double valor)
{
  const double a = std::fabs(valor);
  QString s = local().toString(a, 'f', 2);
  if (a < 10) s.prepend(QLatin1Char('0'));
  if (valor < 0 && std::round(a * 100) != 0) s.prepend(QLatin1Char('-'));
  return s;
}

QString FDecimal(double valor)
{
  QString s = local().toString(std::fabs(valor), 'f', 2);
  if (valor < 0 && std::round(std::fabs(valor) * 100) != 0) s.prepend(QLatin1Char('-'));
  return s;
}

QString FValor(double valor) { return esquerda(FDecimal(valor), 14); }

QString FEsferico(double valor)
{
  if (naoInformado(valor)) return QString(6, QLatin1Char(' '));
  QString s = esquerda(FNumero(valor), valor > 0 ? 5 : 6);
  if (valor > 0) s.prepend(QLatin1Char('+'));
  return s;
}

QString FAdicao(double valor)
{
  if (naoInformado(valor)) return QString(6, QLatin1Char(' '));
  QString s = esquerda(FNumero(valor), 6);
  if (valor > 0) s.prepend(QLatin1Char('+'));
  return s;
}

QString FEixo(double valor)
{
  if (naoInformado(valor)) return QString(6, QLatin1Char(' '));
  const long long v = std::llround(valor);
  QString s = QString::number(std::llabs(v)).rightJustified(3, QLatin1Char('0'));
  if (v < 0) s.prepend(QLatin1Char('-'));
  return esquerda(s, 6);
}

QString FSimples(double valor)
{
  if (naoInformado(valor)) return QString(6, QLatin1Char(' '));
  return esquerda(FNumero(valor), 6);
}

QString FEquilibrio(int valor, bool temProduto)
{
  if (valor == 1) return QStringLiteral("Sim");
  if (valor == 0 && temProduto) return QStringLiteral("Nao");
  return QStringLiteral("   ");
}

QString FProdutoLente(const QString& texto)
{
  return FAlinhaEsquerda(texto.left(80).trimmed() + QStringLiteral(" |"), 120);
}

QString FData(const QDate& data)
{
  return data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

void TLinhasTexto::texto(const QString& t, int coluna, bool fim)
{
  if (m_atual.size() < coluna) m_atual += QString(coluna - m_atual.size(), QLatin1Char(' '));
  m_atual += t;
  if (fim) {
    m_linhas << m_atual;
    m_atual.clear();
  }
}

} // namespace formatoreceita

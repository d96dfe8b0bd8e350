#include "receivables/bankreturn/UTituloRetorno.h"
#include "core/funcoes/UNumeros.h"

void TTituloRetorno::PLimpaTitulo()
{
  CodOcorrencia.clear();
  Motivos.clear();
  NossoNumero.clear();
  SeuNumero.clear();
  DtVencimento.clear();
  CpfCnpjPagador.clear();
  DtOcorrencia.clear();
  VlrTarifa = VlrJuros = VlrDesconto = VlrAbatimento = VlrIOF = VlrPago = VlrLiquido = VlrTitulo = 0;
}

double FValorRetorno(const QString& texto)
{
  const QString t = texto.trimmed();
  if (t.isEmpty()) return 0;
  bool ok = false;
  const double v = t.toDouble(&ok);
  if (!ok) return 0;
  return FArredonda(v, 2) / 100.0;
}

QString FDocumentoBanco(const QString& seuNumero)
{
  if (seuNumero.isEmpty()) return QStringLiteral("5");
  return QStringLiteral("5") + seuNumero.left(seuNumero.size() - 1) + QLatin1Char('-') + seuNumero.right(1);
}

QDate FDataRetorno(const QString& texto)
{
  const QString t = texto.trimmed();
  QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
  if (!d.isValid() && t.size() == 8) {
    d = QDate::fromString(t, QStringLiteral("dd/MM/yy"));
    if (d.isValid()) {
      int ano = 2000 + d.year() % 100;
      if (ano > QDate::currentDate().year() + 50) ano -= 100;
      d = QDate(ano, d.month(), d.day());
    }
  }
  return d;
}

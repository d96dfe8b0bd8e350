#include "fiscal/sinc/UEnvioEmailController.h"
#include <QDir>
#include <QFileInfo>

std::pair<QDate, QDate> TEnvioEmailController::PGerarDatas(int tipoEnvio, int intervaloDias, const QDate& ultimoEnvio,
                                                           const QDate& hoje)
{
  const QDate zero = FDataZero();
  const QDate ultimo = ultimoEnvio.isValid() ? ultimoEnvio : zero;
  if (tipoEnvio == 0) {
    if (ultimo < hoje && hoje.day() >= intervaloDias && hoje.month() != ultimo.month()) {
      const QDate inicio = QDate(hoje.year(), hoje.month(), 1).addMonths(-1);
      return {inicio, inicio.addDays(inicio.daysInMonth() - 1)};
    }
    return {zero, zero};
  }
  if (tipoEnvio == 1) {
    const QDate fim = ultimo.addDays(intervaloDias - 1);
    const QDate ontem = hoje.addDays(-1);
    if (fim <= ontem) return {ultimo, ontem};
  }
  return {zero, zero};
}

QStringList TEnvioEmailController::FListaEmails(const QString& texto)
{
  QStringList lista;
  QString atual;
  bool aspas = false;
  const auto fecha = [&] {
    const QString t = atual.trimmed();
    if (!t.isEmpty()) lista << t;
    atual.clear();
  };
  for (const QChar c : texto) {
    if (c == QLatin1Char('"')) aspas = !aspas;
    else if (c == QLatin1Char(';') || (!aspas && c.isSpace())) fecha();
    else atual += c;
  }
  fecha();
  return lista;
}

QString TEnvioEmailController::FNomeArquivoZip(const QString& pasta, const QString& proposto, const QString& tipo,
                                               const QString& cnpj)
{
  const QDir dir(pasta);
  if (!QFileInfo::exists(dir.filePath(proposto))) return proposto;
  for (int n = 1;; ++n) {
    const QString nome = QStringLiteral("XMLS_%1_%2 (%3).zip").arg(cnpj, tipo).arg(n);
    if (!QFileInfo::exists(dir.filePath(nome))) return nome;
  }
}

/*
 * Turns a text resource into one control-code set per printer model and maps model names to enum
 * values and back. The resource is parsed once, on the first call of FCodigosControleModelo; a
 * malformed line or a model without a line raises EErro instead of leaving a partial table. The
 * name lookups use only the fixed name list and work without the resource.
 */
#include "reporting/textprint/UCodigosImpressora.h"
#include "core/base/UExcecao.h"
#include <QFile>
#include <QStringList>
#include <algorithm>

// Q_INIT_RESOURCE cannot be expanded inside a namespace, so this helper stands outside the
// anonymous one.
static void iniciaRecursosRelatorios() { Q_INIT_RESOURCE(reporting); }

namespace {

// Indexed by TPrinterName: position 4 is pfEpson9pinos in both. Reordering one list alone would
// give models the wrong names and codes.
const char* const kNomes[kQtdModelosImpressora] = {
  "pfPadraoIBM", "pfDeskjet500", "pfDeskjet600", "pfRima", "pfEpson9pinos",
  "pfEmiliaPS", "pfEpsonStylusC2", "pfCanonBJC4000", "pfEpson24pinos", "pfBematech"};

// One entry of the table: hexadecimal byte pairs and quoted texts.
QByteArray lerEntrada(const QString& texto, const QString& linha)
{
  QByteArray bytes;
  int i = 0;
  const int n = int(texto.size());
  // An entry such as 1B "E" 0F yields the bytes 1B 45 0F; blanks between the pieces are skipped.
  while (i < n) {
    const QChar c = texto.at(i);
    if (c.isSpace()) { ++i; continue; }
    if (c == QLatin1Char('"')) {
      const int fim = int(texto.indexOf(QLatin1Char('"'), i + 1));
      if (fim < 0) throw EErro(QStringLiteral("Tabela de códigos de impressora inválida: ") + linha);
      bytes += texto.mid(i + 1, fim - i - 1).toLatin1();
      i = fim + 1;
      continue;
    }
    bool ok = false;
    const int valor = texto.mid(i, 2).toInt(&ok, 16);
    // A lone last digit converts without error, so the length test is what rejects it.
    if (!ok || i + 1 >= n) throw EErro(QStringLiteral("Tabela de códigos de impressora inválida: ") + linha);
    bytes += char(valor);
    i += 2;
  }
  return bytes;
}

std::array<TCodigosControle, kQtdModelosImpressora> carregarTabela()
{
  iniciaRecursosRelatorios();
  QFile arquivo(QStringLiteral(":/reporting/codigos_impressora.txt"));
  if (!arquivo.open(QIODevice::ReadOnly))
    throw EErro(QStringLiteral("Tabela de códigos de impressora não encontrada."));
  std::array<TCodigosControle, kQtdModelosImpressora> tabela;
  std::array<bool, kQtdModelosImpressora> lido{};
  const QStringList linhas = QString::fromLatin1(arquivo.readAll()).split(QLatin1Char('\n'));
  for (const QString& bruta : linhas) {
    const QString linha = bruta.trimmed();
    if (linha.isEmpty() || linha.startsWith(QLatin1Char('#'))) continue;
    const QStringList partes = linha.split(QLatin1Char('|'));
    TPrinterName modelo;
    // The split comes before the quotes are read, so a quoted text cannot hold '|'.
    if (partes.size() != kQtdCodigosControle + 1 || !FModeloImpressoraPorNome(partes[0].trimmed(), modelo))
      throw EErro(QStringLiteral("Tabela de códigos de impressora inválida: ") + linha);
    for (int e = 0; e < kQtdCodigosControle; ++e) tabela[size_t(modelo)][size_t(e)] = lerEntrada(partes[e + 1], linha);
    lido[size_t(modelo)] = true;
  }
  for (int m = 0; m < kQtdModelosImpressora; ++m)
    if (!lido[size_t(m)])
      throw EErro(QStringLiteral("Tabela de códigos de impressora sem o modelo ") + QLatin1String(kNomes[m]));
  return tabela;
}

} // namespace

QString FNomeModeloImpressora(TPrinterName modelo)
{
  const int i = int(modelo);
  return (i >= 0 && i < kQtdModelosImpressora) ? QLatin1String(kNomes[i]) : QString();
}

bool FModeloImpressoraPorNome(const QString& nome, TPrinterName& modelo)
{
  for (int i = 0; i < kQtdModelosImpressora; ++i)
    if (nome == QLatin1String(kNomes[i])) {
      modelo = TPrinterName(i);
      return true;
    }
  return false;
}

const TCodigosControle& FCodigosControleModelo(TPrinterName modelo)
{
  static const std::array<TCodigosControle, kQtdModelosImpressora> tabela = carregarTabela();
  // Out-of-range values are clamped: -1 gives the first model, 12 the last.
  return tabela[size_t(std::clamp(int(modelo), 0, kQtdModelosImpressora - 1))];
}

/*
 * Copies the customer grid cell by cell into a workbook. The detail grid first tells which columns
 * hold dates, then the titles go to row 1 and the grid's rows follow from row 2. The column-letter
 * function gives each cell its address, and its limit of 208 positions also caps the columns
 * exported.
 */
#include "parties/clientes/selecao/UPlanilhaClientes.h"
#include "reporting/planilhas/UPlanilhaCelulas.h"
#include <QDate>
#include <QTableWidget>

QString FColunaExcel(int posicao)
{
  if (posicao < 1 || posicao > 208) return {};
  // For position 28 both bloco and letra are 1, which gives "AB"; the first 26 positions have
  // bloco 0 and take no leading letter.
  const int bloco = (posicao - 1) / 26, letra = (posicao - 1) % 26;
  return (bloco == 0 ? QString() : QString(QChar('A' + bloco - 1))) + QChar('A' + letra);
}

void PGravaPlanilhaClientes(const QTableWidget* dados, const QTableWidget* detalhe, const QString& caminho)
{
  static const QStringList datas = {QStringLiteral("DT_PRIMVENDA"), QStringLiteral("DT_ULTVENDA"),
                                    QStringLiteral("DT_NASCIMENTO"), QStringLiteral("DT_CADASTRO")};
  const int colunas = qMin(dados->columnCount(), 208);
  QList<bool> ehData(colunas, false);
  for (int l = 0; l < detalhe->rowCount(); ++l) {
    const QTableWidgetItem* campo = detalhe->item(l, 1);
    const QTableWidgetItem* coluna = detalhe->item(l, 2);
    if (!campo || !coluna) continue;
    const int c = coluna->text().toInt();
    if (c >= 0 && c < colunas) ehData[c] = datas.contains(campo->text().trimmed().toUpper());
  }
  TPlanilhaCelulas p;
  TFormatoCelula titulo;
  titulo.Negrito = true;
  TFormatoCelula data;
  data.FormatoNumero = QStringLiteral("dd/mm/yyyy");
  for (int c = 0; c < colunas; ++c) {
    const QTableWidgetItem* h = dados->horizontalHeaderItem(c);
    p.PTexto(FColunaExcel(c + 1) + QStringLiteral("1"), h ? h->text() : QString(), titulo);
  }
  for (int l = 0; l < dados->rowCount(); ++l)
    for (int c = 0; c < colunas; ++c) {
      const QTableWidgetItem* i = dados->item(l, c);
      const QString t = i ? i->text() : QString();
      const QString endereco = FColunaExcel(c + 1) + QString::number(l + 2);
      if (ehData[c]) {
        if (t.contains(QStringLiteral("1899"))) {
          p.PTexto(endereco, QString());
          continue;
        }
        const QDate d = QDate::fromString(t.trimmed(), QStringLiteral("dd/MM/yyyy"));
        if (d.isValid()) {
          // The cell holds the days since 30/12/1899, so 01/01/2000 becomes 36526; a text that
          // does not parse as a date falls through and is written as it stands.
          p.PNumero(endereco, double(QDate(1899, 12, 30).daysTo(d)), data);
          continue;
        }
      }
      p.PTexto(endereco, t);
    }
  p.PGrava(caminho);
}

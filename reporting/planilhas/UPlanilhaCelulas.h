#pragma once
// A one-sheet workbook (.xlsx) written cell by cell: each cell holds a text
// or a number with its own look (font, size, bold, italic, alignment, number
// format). Cells are addressed as the user reads them ("A1", "G12") or by row
// and column (1-based). The file is written beside its final name and then
// put in its place, so an existing file of that name is replaced whole or
// left as it was.
#include <QMap>
#include <QPair>
#include <QString>
#include <variant>

struct TFormatoCelula {
  enum TAlinhamento { Geral, Esquerda, Centro, Direita };
  QString Fonte;                 // empty: the sheet's default font
  double Tamanho = 0;            // 0: the default size
  bool Negrito = false;
  bool Italico = false;
  bool Sublinhado = false;
  TAlinhamento Alinhamento = Geral;
  QString FormatoNumero;         // "@" text, "#,##0.00" ...; empty: general
  bool operator==(const TFormatoCelula&) const = default;
};

class TPlanilhaCelulas {
public:
  using TValor = std::variant<QString, double>;
  struct TCelula {
    TValor Valor;
    TFormatoCelula Formato;
  };

  QString NomePlanilha = QStringLiteral("Plan1");

  void PTexto(int linha, int coluna, const QString& texto, const TFormatoCelula& formato = {});
  void PNumero(int linha, int coluna, double valor, const TFormatoCelula& formato = {});
  void PTexto(const QString& endereco, const QString& texto, const TFormatoCelula& formato = {});
  void PNumero(const QString& endereco, double valor, const TFormatoCelula& formato = {});

  const QMap<QPair<int, int>, TCelula>& Celulas() const { return m_celulas; }
  int UltimaLinha() const;

  // "G12" -> (12, 7); (0, 0) when the text is no cell address.
  static QPair<int, int> FEndereco(const QString& endereco);

  // Raises EErro with the cause when the file cannot be written.
  void PGrava(const QString& caminho) const;

private:
  QMap<QPair<int, int>, TCelula> m_celulas;
};

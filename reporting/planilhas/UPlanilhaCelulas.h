#pragma once
// A one-sheet workbook (.xlsx) written cell by cell: each cell holds a text
// or a number with its own look (font, size, bold, italic, alignment, number
// format). Cells are addressed as the user reads them ("A1", "G12") or by row
// and column (1-based). The file is written beside its final name and then
// put in its place, so an existing file of that name is replaced whole or
// left as it was.
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <variant>
#include <vector>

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

  int UltimaLinha() const;

  // "G12" -> (12, 7); (0, 0) when the text is no cell address.
  static QPair<int, int> FEndereco(const QString& endereco);

  // Raises EErro with the cause when the file cannot be written.
  void PGrava(const QString& caminho) const;

private:
  // A written cell: its column, the index of its look in m_formatos, its value.
  struct TCelulaLinha {
    int Coluna;
    int Formato;
    TValor Valor;
  };
  void grava(int linha, int coluna, TValor&& valor, const TFormatoCelula& formato);
  int indiceFormato(const TFormatoCelula& formato);

  // Each row's cells in column order (index: row - 1); a cell written twice
  // keeps the last value.
  std::vector<std::vector<TCelulaLinha>> m_linhas;
  QMap<QPair<int, int>, TCelulaLinha> m_alemDoLimite;   // rows past the sheet's last (refused on writing)
  QList<TFormatoCelula> m_formatos;   // each distinct look once
  int m_ultimoFormato = -1;           // neighbouring cells mostly share their look
};

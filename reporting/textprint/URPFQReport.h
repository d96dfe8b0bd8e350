#pragma once
// Paper printing of a text report: every page of the text report (its lines
// per page) becomes one A4 page holding its lines in one block, in the
// configured fixed-pitch font, portrait or landscape. The same report feeds
// the paper view of the preview window (page viewer, zoom, font size) and the
// printer. One exists at a time in the program.
#include "reporting/textprint/UEstiloFonte.h"
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

class QPrinter;
class QFont;

class TRPFQReport : public QObject {
  Q_OBJECT
public:
  TRPFQReport();
  ~TRPFQReport() override;

  // The program-wide report: the existing one, or a new one.
  static TRPFQReport* atual();
  static TRPFQReport* FCriaSeNecessario();
  static void PLibera();

  QString Texto;             // the report's lines, CR LF separated
  int LinhasPorPagina = 60;
  int LarguraPagina = 80;    // kept for reference
  int TamanhoFonte = 10;
  QString NomeFonte = QStringLiteral("Courier New");
  TEstilosFonte EstiloFonte = 0;
  bool Paisagem = false;
  // Told the number of pages each time the report is prepared.
  std::function<void(int paginas)> aoConcluir;

  // The band events of the report.
  void QuickRepBeforePrint();
  // The next page's text in `memo`; false when there is no more data.
  bool QuickRepNeedData(QString& memo);
  void QuickRepAfterPrint();

  // Lays the pages out again (text, font and orientation as set now).
  void Prepare();
  int paginas() const { return int(m_paginas.size()); }
  const QStringList& pagina(int indice) const { return m_paginas.at(indice); }
  QFont fonte() const;

  // Paints the prepared pages on a printer (the page viewer or paper).
  bool pintar(QPrinter* impressora);
  // Prepares and prints on the program's paper printer.
  bool Print(QString* erro = nullptr);
  // The printer the page viewer shows the pages on.
  QPrinter* impressoraVisualizacao();

private:
  QStringList m_linhas;
  int m_proxima = 0;
  QList<QStringList> m_paginas;
  std::unique_ptr<QPrinter> m_visualizacao;
};

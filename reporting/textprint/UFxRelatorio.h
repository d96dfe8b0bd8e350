#pragma once
// The graphic report of the preview: the kept lines of a text report laid on
// A4 pages, one line per band in the memo MemDados, a new page every
// "LinhasPorPagina" lines; exports to PDF, rich text (for word processors),
// BMP and JPEG images (300 dots per inch).
//
// Report variables: "Dados" (the lines, CR LF separated; '' for none),
// "TotalLinhas" (bands to print), "LinhasPorPagina" and "MargemSuperior"
// (top margin in centimetres, applied to landscape pages).
#include "reporting/textprint/UEstiloFonte.h"
#include <QMap>
#include <QObject>
#include <QPageLayout>
#include <QStringList>
#include <QVariant>

class QPagedPaintDevice;
class QPainter;
class QFont;

class TFxRelatorio : public QObject {
  Q_OBJECT
public:
  TFxRelatorio();
  ~TFxRelatorio() override;

  void setVariavel(const QString& nome, const QVariant& valor) { m_variaveis[nome] = valor; }
  QVariant variavel(const QString& nome) const { return m_variaveis.value(nome); }

  // MemDados' font.
  int TamanhoFonte = 10;
  QString NomeFonte = QStringLiteral("Courier New");
  TEstilosFonte EstiloFonte = 0;
  // The format of every page (Page1): orientation, paper size, margins.
  QPageLayout Pagina;

  QFont fonte() const;
  // Runs the report's script and lays the bands on pages.
  void PrepareReport();
  int paginas() const { return int(m_paginas.size()); }
  const QStringList& pagina(int indice) const { return m_paginas.at(indice); }

  bool pintar(QPagedPaintDevice* dispositivo);
  void pintarPagina(QPainter& pintor, int indice, double pixelsPorMm) const;

  // Exports of the prepared pages; each writes under a temporary name and
  // renames when complete. False when the file could not be written.
  bool PExportaPdf(const QString& caminho) const;
  bool PExportaRtf(const QString& caminho) const;
  // One image per page: the path itself for the first, "_<n>" before the
  // extension for the others.
  bool PExportaImagem(const QString& caminho, const char* formato) const;
  QStringList FArquivosImagem(const QString& caminho) const;

private:
  QMap<QString, QVariant> m_variaveis;
  QList<QStringList> m_paginas;
};

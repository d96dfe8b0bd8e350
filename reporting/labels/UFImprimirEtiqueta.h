#pragma once
// The label printer of the product and salesperson labels: no window of its
// own; given the caller's grid (mark, field texts, number of labels), the
// main table, the positions to skip on the first sheet and the layout code,
// it reads the layout and its field settings, lays the labels out on A4
// pages and shows them in the preview ("Visualizar"), from which they are
// printed. The grid is read, never changed.
#include "reporting/labels/UImpressaoEtiquetas.h"
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QTableWidget;
class QWidget;
class TConexaoBanco;
struct TConfigEtiqueta;

class TFImprimirEtiqueta : public QObject {
  Q_OBJECT
public:
  explicit TFImprimirEtiqueta(QObject* dono = nullptr) : QObject(dono) {}

  // The layout's settings as printing reads them.
  static TMedidasEtiqueta FMedidas(const TConfigEtiqueta& e);
  // The rows of a grid widget, cell texts column by column.
  static QList<QStringList> FLinhasGrade(const QTableWidget* grade);

  // Prints (to the preview) the marked rows; false when nothing was shown
  // (a missing layout, a layout without columns, a count that is not a number).
  bool PImprimeEtiquetas(TConexaoBanco* conexao, const QList<QStringList>& grade, const QString& tabela,
                         int saltar, const QString& codEtiq, QWidget* pai = nullptr);
  bool PImprimeEtiquetas(TConexaoBanco* conexao, const QTableWidget* grade, const QString& tabela, int saltar,
                         const QString& codEtiq, QWidget* pai = nullptr);
};

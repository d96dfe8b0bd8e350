#pragma once
// Plain-text customer labels for continuous label stock, printed through the
// text print engine. Content and geometry come from TABETQ, rows of file
// "1": three settings (labels side by side, label width in characters, label
// height in lines) and the printed elements in POSICAO order. An element is a
// fixed text, a column of the customer, or a column of one of the customer
// look-ups (cities, classes, carriers, sellers, segments, routes, states,
// payment forms and terms, branches) found by a key column of the customer;
// a look-up outside that registry, or a column the table does not have,
// prints blank.
#include "parties/labels/UEtiquetasTextoFornecedor.h"
#include <QList>
#include <QString>
#include <QStringList>

class TConexaoBanco;
class TPrintFast;
struct TCodigoEtiquetaLayout;

class TEtiquetasTextoCliente {
public:
  // The layout of file "1".
  static TModeloEtiquetaTexto FLeModelo(TConexaoBanco* conexao);
  // The blank lines before every row of labels: the LINHA of the first
  // printed element.
  static int FLinhasAntes(const TModeloEtiquetaTexto& modelo);
  // The lines of one customer's label, as many as the label is high (at
  // least as many as its elements reach): a line's index is the sum of the
  // LINHA of the elements that start lines up to it.
  static QStringList FLinhasEtiqueta(TConexaoBanco* conexao, const TModeloEtiquetaTexto& modelo,
                                     const QString& codCliente);
  // The text as printed: each row of labels after its blank lines, every
  // label's line at its column followed by two blanks.
  static QStringList FTextoImpresso(const TModeloEtiquetaTexto& modelo, const QList<QStringList>& etiquetas);
  // The customers whose labels are printed, one per copy, in order: a copy
  // count of 0 gives none; a birthday outside the "dd/mm" range (either
  // bound filled) drops the customer.
  static QStringList FCodigosImpressos(TConexaoBanco* conexao, const QList<TCodigoEtiquetaLayout>& codigos,
                                       const QString& aniversarioIni, const QString& aniversarioFim);
  // Prints the labels through the engine (already set to preview or print),
  // configured with the screen key "FFiltroCl". False when the print
  // configuration was refused.
  static bool FImprime(TConexaoBanco* conexao, TPrintFast* motor, const QStringList& codigos);
};

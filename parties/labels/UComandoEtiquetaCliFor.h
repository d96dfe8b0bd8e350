#pragma once
// The command of a customer or supplier label layout: " SELECT " + the print
// list joined by "," + " FROM " + the main table (CLIENTE or FORNECE), with
// the city join when a CIDADES column is printed and the contacts join when a
// CLIENTECONTATOS column is. Readers take the select list from the ninth
// character up to the first "FROM".
#include <QString>
#include <QStringList>

class TComandoEtiquetaCliFor {
public:
  TComandoEtiquetaCliFor() = delete;

  // The main table of an owner letter: "CLIENTE" for "C", "FORNECE" for "F".
  static QString FTabelaPrincipal(const QString& letra);
  // The command of the print list, in its order.
  static QString FMontaComando(const QStringList& campos, const QString& tabelaPrincipal);
  // The print list of a stored command, in the command's order.
  static QStringList FCamposDoComando(const QString& comando);
  // Where an entry takes its alphabetical place in a list kept in that order.
  static int FPosicaoAlfabetica(const QStringList& lista, const QString& item);
};

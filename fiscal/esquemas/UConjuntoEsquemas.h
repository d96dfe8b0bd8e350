#pragma once
// A set of XSD files of one folder read as one schema: the files of the
// document's namespace included, the others imported under their own, in
// the order given. Nothing is read from the network nor from outside the
// folder while the set loads; no DTD is loaded and no entity expanded.
#include <QString>
#include <QStringList>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>

// The first message a libxml2 step reported, trimmed (with its line), and
// the element it was about.
struct TErrosEsquema {
  QString primeiro;
  QString elementoPai; // "{namespace}name" of the parent of the element reported, when known
  static void recebe(void* dados, const xmlError* erro);
};

// Options every document is read with: no network, no DTD, no entities, quiet.
int FOpcoesLeituraSegura();

// Raises EErro with the cause when a file is missing, outside the folder or invalid.
xmlSchemaPtr FCarregarConjuntoEsquemas(const QString& pasta, const QStringList& arquivos, const QString& espacoNomes);

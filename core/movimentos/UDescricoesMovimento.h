#pragma once
// Fixed-width texts of the one-character codes of the financial tables, as
// queries, grids and text reports print them: movement types (TIPOMOV of
// MOVIPAG and MOVIREC), their debit or credit side, document situations and
// document types. Codes are compared exactly ("1" is not "01").
#include <QString>

class TConsulta;

QString FDescTipoMov(const QString& codigo);              // 14 characters
QString FAbrevTipoMov(const QString& codigo);             // 6 characters
QString FDebCredTipoMov(const QString& codigo);           // "C", "D" or " "
QString FDescTipoMovDoisDigitos(const QString& codigo);   // 14 characters
QString FDebCredTipoMovDoisDigitos(const QString& codigo);
// With mode "R", the situation text (16 characters); empty otherwise.
QString FDescSituacao(const QString& modo, const QString& codigo);
// DESCTIPO of the row of the document types whose TIPODOCTO is the code (the
// query is left on it); 15 blanks when there is none.
QString FDescTipoDocto(const QString& tipoDocto, TConsulta& tiposDocumento);

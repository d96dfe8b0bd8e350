#pragma once
// The filter of an in-memory dataset: a text such as
//   (CODIGO = '000042') and (NOME = 'AB*' or DATA >= 12/31/2020) and OBS is not Null
// compiled once and then tried on each row; it is never sent to the database.
//
// What it reads:
//  - comparisons =, <>, <, >, <=, >= between a field and a literal, or two fields;
//  - and, or, not, parentheses (not binds tighter than and, and than or);
//  - F is Null, F is not Null;
//  - literals: quoted texts ('' stands for one quote); numbers (12, -3, 1.5
//    or 1,5); dates mm/dd/yyyy (optionally followed by hh:nn[:ss]);
//  - a quoted text with "*" compared with = or <> is a pattern: "*" stands
//    for any run of characters.
// A comparison with a null value is false (an empty text literal matches a
// null non-text value). Texts compare in the database's code page order,
// case-sensitively; a text literal compared with a number or date field is
// read as a number or as a mm/dd/yyyy date.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

// Orders two texts by their Windows-1252 codes (the characters the code page
// lacks after all of its own): <0, 0, >0.
int FComparaTextoWin1252(const QString& a, const QString& b);

class TFiltroDados {
public:
  struct No;

  // Compiles a text; throws EErro("Filtro inválido: ...") for a text it cannot
  // read. Field names are bound to column positions by the resolver, which
  // returns -1 for a name the dataset does not have (an error).
  TFiltroDados(const QString& texto, const std::function<int(const QString&)>& coluna);
  // Binds to the names of a dataset's columns (matched ignoring case).
  TFiltroDados(const QString& texto, const QStringList& colunas);
  ~TFiltroDados();
  TFiltroDados(TFiltroDados&&) noexcept;
  TFiltroDados& operator=(TFiltroDados&&) noexcept;

  const QString& texto() const { return m_texto; }
  // True when the row whose column values the reader gives passes.
  bool aceita(const std::function<QVariant(int)>& valor) const;
  bool aceita(const QList<QVariant>& linha) const;

private:
  QString m_texto;
  std::unique_ptr<No> m_raiz;
};

// A text as a quoted literal of the filter ('' for each quote).
QString FLiteralFiltro(const QString& texto);

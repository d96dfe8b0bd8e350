#pragma once
// Small JSON reader of the web-service answers (CPF/CNPJ and postal-code
// lookups, the fiscal-document reception service). The text is cleaned of
// accents and of a set of symbols first (TFuncoes::FRemoveAcentos: "&", ";",
// "^", "`", "~" and others go, inside string values too), then parsed once.
// Questions by member name or position are answered as text and never
// throw: what cannot be answered is an empty text, or 0 for Count.
#include "core/util/UJSONParserBase.h"
#include <QString>
#include <memory>

class TJSONParser {
public:
  explicit TJSONParser(const QString& textoJson);

  QString GetTexto() const;
  QString GetValor(const QString& nome) const;
  QString GetObjeto(const QString& nome) const;
  // A reader over the child at the position (from 0); over an empty text
  // when there is no such child.
  std::unique_ptr<TJSONParser> GetItem(int indice) const;
  int Count() const;

private:
  TJSONParserBase m_base;
};

#pragma once
// The parsed JSON document under a TJSONParser (possibly none, when the text
// did not parse). Every question is answered as text and nothing throws.
#include <QString>
#include <memory>

class TJSONParserBase {
public:
  explicit TJSONParserBase(const QString& textoJson);
  ~TJSONParserBase();
  TJSONParserBase(const TJSONParserBase&) = delete;
  TJSONParserBase& operator=(const TJSONParserBase&) = delete;

  bool temNo() const;
  // JSON text of the node as the library writes it; empty without a node.
  QString texto() const;
  // Value of a member as text (string as is, number with decimal comma,
  // boolean "True"/"False", null empty); empty when absent or not a value.
  QString valor(const QString& nome) const;
  // JSON text of a member; empty when absent.
  QString objeto(const QString& nome) const;
  // JSON text of the child at a position from 0; empty out of range.
  QString item(int indice) const;
  // Members of an object or elements of an array; 0 otherwise.
  int quantidade() const;

private:
  struct No;
  std::unique_ptr<No> m_no;
};

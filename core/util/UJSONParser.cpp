/*
 * Holds no state beyond the wrapped parser, which is built from the cleaned text and answers each
 * question.
 */
#include "core/util/UJSONParser.h"
#include "core/funcoes/UFuncoesTexto.h"

TJSONParser::TJSONParser(const QString& textoJson) : m_base(TFuncoesTexto::FRemoveAcentos(textoJson)) {}

QString TJSONParser::GetTexto() const { return m_base.texto(); }

QString TJSONParser::GetValor(const QString& nome) const { return m_base.valor(nome); }

QString TJSONParser::GetObjeto(const QString& nome) const { return m_base.objeto(nome); }

std::unique_ptr<TJSONParser> TJSONParser::GetItem(int indice) const
{
  // The child travels as text and is cleaned and parsed again, so it can outlive this reader.
  return std::make_unique<TJSONParser>(m_base.item(indice));
}

int TJSONParser::Count() const { return m_base.quantidade(); }

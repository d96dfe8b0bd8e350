/*
 * Parses the text once and keeps the tree in a struct defined only here, so the JSON library stays
 * out of the header. The constructor checks nesting first, then parses without exceptions; a
 * refusal or a syntax error leaves no node. The queries test for that node before anything else
 * and then answer empty or 0.
 */
#include "core/util/UJSONParserBase.h"
#include "core/base/UConversao.h"
#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

struct TJSONParserBase::No {
  Json json;
};

namespace {

// Documents nested deeper than this are not taken: writing them back as text
// would recurse that deep. Web-service answers stay far below it.
constexpr int kProfundidadeMaximaJson = 256;

// Counts open brackets without parsing. Brackets inside strings are skipped, and an escaped quote
// does not end a string: {"a":"[[\""} reaches level 1 only.
bool profundidadeAceita(const std::string& texto)
{
  int nivel = 0;
  bool emTexto = false;
  bool escape = false;
  for (char c : texto) {
    if (emTexto) {
      if (escape) escape = false;
      else if (c == '\\') escape = true;
      else if (c == '"') emTexto = false;
      continue;
    }
    if (c == '"') emTexto = true;
    else if (c == '[' || c == '{') {
      if (++nivel > kProfundidadeMaximaJson) return false;
    } else if (c == ']' || c == '}') --nivel;
  }
  return true;
}

QString paraTexto(const Json& j)
{
  try {
    // Invalid UTF-8 is replaced instead of making dump throw.
    return QString::fromStdString(j.dump(-1, ' ', false, Json::error_handler_t::replace));
  } catch (...) {
    return {};
  }
}

} // namespace

TJSONParserBase::TJSONParserBase(const QString& textoJson)
{
  const std::string utf8 = textoJson.toStdString();
  if (!profundidadeAceita(utf8)) return;
  try {
    Json j = Json::parse(utf8, nullptr, false);
    if (!j.is_discarded()) m_no = std::make_unique<No>(No{std::move(j)});
  } catch (...) {
    m_no.reset();
  }
}

// Defined here because unique_ptr can only delete No where the struct is complete.
TJSONParserBase::~TJSONParserBase() = default;

bool TJSONParserBase::temNo() const { return m_no != nullptr; }

QString TJSONParserBase::texto() const { return m_no ? paraTexto(m_no->json) : QString(); }

QString TJSONParserBase::valor(const QString& nome) const
{
  if (!m_no || !m_no->json.is_object()) return {};
  const auto it = m_no->json.find(nome.toStdString());
  if (it == m_no->json.end()) return {};
  const Json& v = *it;
  switch (v.type()) {
  case Json::value_t::string: return QString::fromStdString(v.get_ref<const std::string&>());
  case Json::value_t::boolean: return v.get<bool>() ? QStringLiteral("True") : QStringLiteral("False");
  case Json::value_t::number_integer: return QString::number(v.get<qint64>());
  case Json::value_t::number_unsigned: return QString::number(v.get<quint64>());
  case Json::value_t::number_float: return conv::realParaTexto(v.get<double>());
  default: return {};
  }
}

QString TJSONParserBase::objeto(const QString& nome) const
{
  if (!m_no || !m_no->json.is_object()) return {};
  const auto it = m_no->json.find(nome.toStdString());
  if (it == m_no->json.end()) return {};
  return paraTexto(*it);
}

QString TJSONParserBase::item(int indice) const
{
  if (!m_no || indice < 0 || indice >= quantidade()) return {};
  // ordered_json keeps members as written, so position 0 of {"b":1,"a":2} is the value of b.
  auto it = m_no->json.cbegin();
  std::advance(it, indice);
  return paraTexto(*it);
}

int TJSONParserBase::quantidade() const
{
  if (!m_no || !(m_no->json.is_object() || m_no->json.is_array())) return 0;
  return int(m_no->json.size());
}

/*
 * Converts between model objects and JSON, driven in both directions by the property list of a
 * TClasseJson. Writing walks the properties in name order and joins the text by hand; reading
 * parses with nlohmann::json, creates the object through its descriptor, empties it and fills it
 * member by member. A registry of descriptors by name, guarded by a mutex, supplies the classes of
 * pre-created object properties and of list items. Item classes must therefore be registered
 * before a list with content is read.
 */
#include "fiscal/sinc/UClassFuncoesJson.h"
#include "core/base/UExcecao.h"
#include "core/util/UTextoJson.h"
#include <QMutex>
#include <QMutexLocker>
#include <algorithm>
#include <nlohmann/json.hpp>

using json = nlohmann::json;

namespace {

QMutex& travaRegistroJson()
{
  // Created on first use, so registration from static initialisers of other source files works in
  // whatever order they run.
  static QMutex trava;
  return trava;
}

// Holds bare pointers, not copies; use it only with travaRegistroJson locked.
QMap<QString, const TClasseJson*>& registroJson()
{
  static QMap<QString, const TClasseJson*> registro;
  return registro;
}

// Names compared without case: ASCII letters folded to upper case.
QString chaveNomeJson(const QString& nome)
{
  QString r = nome;
  for (QChar& c : r)
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 32);
  // Accented letters stay as they are: "ação" becomes "AçãO".
  return r;
}

bool ehTextoJson(TTipoPropJson t)
{
  return t == TTipoPropJson::Caractere || t == TTipoPropJson::TextoCurto || t == TTipoPropJson::CaractereLargo ||
         t == TTipoPropJson::TextoLongo || t == TTipoPropJson::TextoLargo;
}

// The value of a property as text: an enumeration by its name, a boolean
// "True"/"False", a float with a decimal comma.
QString valorComoTextoJson(const QVariant& v, TTipoPropJson tipo)
{
  switch (tipo) {
  case TTipoPropJson::Booleano: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
  case TTipoPropJson::Inteiro:
  case TTipoPropJson::Inteiro64: return QString::number(v.toLongLong());
  // The decimal comma is turned back into a point by FFormatarValor: 1234.5 becomes "1234,5" here
  // and 1234.5 in the JSON.
  case TTipoPropJson::Real: return QString::number(v.toDouble(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
  default: return v.toString();
  }
}

QString textoDeNoJson(const json& no)
{
  if (no.is_string()) return QString::fromStdString(no.get<std::string>());
  if (no.is_null()) return {};
  if (no.is_boolean()) return no.get<bool>() ? QStringLiteral("True") : QStringLiteral("False");
  return QString::fromStdString(no.dump());
}

// The noreturn mark matters to converteNoJson, whose boolean case ends in this call without a
// break or return.
[[noreturn]] void recusaConversaoJson(const json& no, const char* tipo)
{
  throw EConversao(QStringLiteral("'%1' não é um valor %2 válido").arg(textoDeNoJson(no), QString::fromUtf8(tipo)));
}

QVariant converteNoJson(const json& no, TTipoPropJson tipo)
{
  // Objects and arrays are refused for every target type, text included.
  if (no.is_object() || no.is_array()) recusaConversaoJson(no, "simples");
  switch (tipo) {
  case TTipoPropJson::Booleano: {
    if (no.is_boolean()) return no.get<bool>();
    if (no.is_null()) return false;
    // A number is true unless zero, but a string must read "true" or "false" in any case; the
    // string "1" raises EConversao.
    if (no.is_number()) return no.get<double>() != 0;
    const QString t = textoDeNoJson(no).trimmed().toLower();
    if (t == QLatin1String("true")) return true;
    if (t == QLatin1String("false")) return false;
    recusaConversaoJson(no, "booleano");
  }
  case TTipoPropJson::Inteiro:
  case TTipoPropJson::Inteiro64: {
    // A number written with a fraction is not an integer here: 3.0 goes on as the text "3.0",
    // which toLongLong refuses, so it raises EConversao. The string " 12 " gives 12.
    if (no.is_number_integer()) return qlonglong(no.get<long long>());
    if (no.is_null()) return qlonglong(0);
    bool ok = false;
    const qlonglong n = textoDeNoJson(no).trimmed().toLongLong(&ok);
    if (!ok) recusaConversaoJson(no, "inteiro");
    return n;
  }
  case TTipoPropJson::Real: {
    if (no.is_number()) return no.get<double>();
    if (no.is_null()) return 0.0;
    bool ok = false;
    // "1,5" reads as 1.5. With a thousands separator, "1.234,5" becomes "1.234.5" and is refused.
    const double d = textoDeNoJson(no).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok) recusaConversaoJson(no, "numérico");
    return d;
  }
  default: return textoDeNoJson(no);
  }
}

// Plain values count as empty too, so a document that is just 5 is treated like no document.
bool noVazioJson(const json* no)
{
  return !no || !(no->is_object() || no->is_array()) || no->empty();
}

// One member into its property. The items of an object list know only the
// object, number and plain-value rules: an array member of any other
// property is a value that cannot be converted.
void atribuiMembroJson(TClassJson& alvo, const TPropJson& p, const json& membro, bool itemDeLista)
{
  // Handled before the gravavel test, so object properties are filled whatever that flag says. A
  // null member still sets an object, an emptied one.
  if (p.tipo == TTipoPropJson::Objeto) {
    if (p.classe) alvo.setObjeto(p.nome, TFuncoesJson::FJsonParaObjeto(&membro, *p.classe));
    return;
  }
  if (!p.gravavel) return;
  if (itemDeLista) {
    alvo.setValor(p.nome, converteNoJson(membro, p.tipo));
    return;
  }
  if (p.tipo == TTipoPropJson::ArrayDinamico) {
    QVariantList lista;
    // A member that is not an array sets an empty list rather than raising.
    if (membro.is_array())
      for (const json& e : membro) lista.append(textoDeNoJson(e));
    alvo.setValor(p.nome, lista);
    return;
  }
  // The lines ["a","b"] become "a\r\nb\r\n". An empty array does not enter here and is refused by
  // converteNoJson below.
  if (p.tipo == TTipoPropJson::TextoLongo && membro.is_array() && !membro.empty()) {
    QString texto;
    for (const json& e : membro) texto += textoDeNoJson(e) + QStringLiteral("\r\n");
    alvo.setValor(p.nome, texto);
    return;
  }
  alvo.setValor(p.nome, converteNoJson(membro, p.tipo));
}

void preencheModeloJson(TClassJson& alvo, const json& no, bool itemDeLista = false)
{
  // Anything but an object leaves the model untouched; a null element of a list thus yields an
  // emptied item.
  if (!no.is_object()) return;
  for (const TPropJson& p : alvo.classeJson().emOrdem()) {
    if (p.tipo == TTipoPropJson::Metodo) continue;
    // The member name is matched exactly, case included. A property without a member stays unset,
    // and members without a property are ignored.
    const auto it = no.find(TFuncoesJson::FNomeMembro(p.nome).toStdString());
    if (it != no.end()) atribuiMembroJson(alvo, p, *it, itemDeLista);
  }
}

// Nesting depth of TClassJson constructors on this thread. Pre-creation calls constructors again,
// so a class that contains itself would recurse without end; objects built at depth 17 get no
// pre-created members.
thread_local int t_profundidadeCriacaoJson = 0;

} // namespace

QList<TPropJson> TClasseJson::emOrdem() const
{
  QList<TPropJson> r = propriedades;
  // The leading underscore takes part in the order although it is not written: "_Id" sorts after
  // "Zona". Names equal but for case keep their declared order.
  std::stable_sort(r.begin(), r.end(),
                   [](const TPropJson& a, const TPropJson& b) { return chaveNomeJson(a.nome) < chaveNomeJson(b.nome); });
  return r;
}

const TClasseJson& TListaTextosJson::descricao()
{
  static const TClasseJson c{QStringLiteral("TStringList"), TClasseJson::ListaTextos, {},
                             [] { return std::make_unique<TListaTextosJson>(); }};
  return c;
}

TClassJson::TClassJson(const TClasseJson& classe) : m_classe(classe)
{
  // Pre-creation: the object properties whose class "T" + member name is
  // registered receive a new instance of it; the others stay empty.
  if (t_profundidadeCriacaoJson > 16) return;
  ++t_profundidadeCriacaoJson;
  for (const TPropJson& p : classe.emOrdem()) {
    if (p.tipo != TTipoPropJson::Objeto) continue;
    // The registry lock is released when this lookup returns. Holding it while criar runs would
    // deadlock, since nested constructors look up classes under the same non-recursive mutex.
    if (const TClasseJson* c = FClasseJsonRegistrada(QStringLiteral("T") + TFuncoesJson::FNomeMembro(p.nome))) {
      // A failing criar leaves just this property empty; catching here also lets the loop finish
      // and the depth counter be restored.
      try {
        if (c->criar) m_objetos[p.nome] = c->criar();
      } catch (...) {
      }
    }
  }
  --t_profundidadeCriacaoJson;
}

// The model keeps ownership; the pointer lasts until the property is set again or the model is
// emptied.
TObjetoJson* TClassJson::objeto(const QString& propriedade) const
{
  const auto it = m_objetos.find(propriedade);
  return it == m_objetos.end() ? nullptr : it->second.get();
}

void TClassJson::setObjeto(const QString& propriedade, std::unique_ptr<TObjetoJson> o)
{
  m_objetos[propriedade] = std::move(o);
}

// Also drops the objects pre-created by the constructor, so that after reading only members
// present in the JSON have one.
void TClassJson::esvaziar()
{
  m_valores.clear();
  m_objetos.clear();
}

// Keeps the address, so the descriptor must outlive its registration. A second class with the same
// name, case aside, replaces the first.
void PRegistrarClasseJson(const TClasseJson& classe)
{
  QMutexLocker l(&travaRegistroJson());
  registroJson().insert(chaveNomeJson(classe.nome), &classe);
}

void PRemoverClasseJson(const TClasseJson& classe)
{
  QMutexLocker l(&travaRegistroJson());
  registroJson().remove(chaveNomeJson(classe.nome));
}

const TClasseJson* FClasseJsonRegistrada(const QString& nome)
{
  QMutexLocker l(&travaRegistroJson());
  return registroJson().value(chaveNomeJson(nome), nullptr);
}

QString TFuncoesJson::FNomeMembro(const QString& propriedade)
{
  // Removes one underscore only: "__x" gives "_x".
  return propriedade.startsWith(QLatin1Char('_')) ? propriedade.mid(1) : propriedade;
}

QString TFuncoesJson::FTextoJson(const QString& texto)
{
  // A quote and a slash go escaped, a line break (CR LF or LF) as \n. A
  // backslash, a lone CR, a tab and the other control characters keep their
  // standard escapes: written bare they would not be JSON.
  QString t = texto;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // Slashes are escaped last; done earlier, the added backslash would itself be escaped.
  return FLiteralJson(t).replace(QLatin1Char('/'), QStringLiteral("\\/"));
}

QString TFuncoesJson::FFormatarValor(const QString& valor, TTipoPropJson tipo)
{
  switch (tipo) {
  case TTipoPropJson::Inteiro:
  case TTipoPropJson::Enumeracao:
  case TTipoPropJson::Booleano:
  case TTipoPropJson::Inteiro64: return valor.toLower();
  case TTipoPropJson::Real: {
    QString r = valor;
    const int virgula = r.indexOf(QLatin1Char(','));
    if (virgula >= 0) r[virgula] = QLatin1Char('.');
    return r;
  }
  default:
    if (ehTextoJson(tipo) && valor.isEmpty()) return QStringLiteral("null");
    return FTextoJson(valor);
  }
}

// An empty result means nothing to write, and callers then leave the member or item out. It comes
// from a null object or a model without members; an empty list still gives "[]".
QString TFuncoesJson::FObjetoParaJson(const TObjetoJson* objeto, const QString& recuo)
{
  if (!objeto) return {};
  if (const auto* lista = dynamic_cast<const TListaTextosJson*>(objeto)) {
    QStringList partes;
    // Each line as it is: only what JSON cannot carry bare is escaped.
    for (const QString& linha : lista->linhas) partes << FLiteralJson(linha);
    return QLatin1Char('[') + partes.join(QLatin1Char(',')) + QLatin1Char(']');
  }
  if (const auto* lista = dynamic_cast<const TListaObjetosJson*>(objeto)) {
    QStringList partes;
    for (const auto& item : lista->itens) {
      const QString t = FObjetoParaJson(item.get(), recuo + QLatin1Char('\t'));
      if (!t.isEmpty()) partes << t;
    }
    return QLatin1Char('[') + partes.join(QLatin1Char(',')) + QLatin1Char(']');
  }
  const auto* modelo = dynamic_cast<const TClassJson*>(objeto);
  if (!modelo) return {};
  QStringList membros;
  for (const TPropJson& p : modelo->classeJson().emOrdem()) {
    const QString nome = QLatin1Char('"') + FNomeMembro(p.nome) + QStringLiteral("\":");
    switch (p.tipo) {
    case TTipoPropJson::Metodo: break;
    case TTipoPropJson::Objeto: {
      const QString t = FObjetoParaJson(modelo->objeto(p.nome), recuo + QLatin1Char('\t'));
      if (!t.isEmpty()) membros << nome + t;
      break;
    }
    case TTipoPropJson::ArrayDinamico: {
      QStringList elementos;
      for (const QVariant& e : modelo->valor(p.nome).toList()) elementos << e.toString();
      membros << nome + QLatin1Char('[') + elementos.join(QLatin1Char(',')) + QLatin1Char(']');
      break;
    }
    default:
      if (p.gravavel) membros << nome + FFormatarValor(valorComoTextoJson(modelo->valor(p.nome), p.tipo), p.tipo);
    }
  }
  if (membros.isEmpty()) return {};
  const QString separador = QStringLiteral(",\r\n") + recuo;
  // Members stand at recuo and the closing brace one tab less: with one tab, the brace returns to
  // the margin. chopped() must not be asked for more characters than there are, hence the 0 for an
  // empty recuo.
  return QStringLiteral("{\r\n") + recuo + membros.join(separador) + QStringLiteral("\r\n") + recuo.chopped(recuo.isEmpty() ? 0 : 1) +
         QLatin1Char('}');
}

std::unique_ptr<TObjetoJson> TFuncoesJson::FCriarObjeto(const TClasseJson& classe) { return classe.criar(); }

std::unique_ptr<TObjetoJson> TFuncoesJson::FJsonParaObjeto(const json* no, const TClasseJson& classe)
{
  std::unique_ptr<TObjetoJson> r = classe.criar();
  // Without this, pre-created objects would remain for members the JSON does not have.
  if (auto* m = dynamic_cast<TClassJson*>(r.get())) m->esvaziar();
  if (noVazioJson(no)) return r;
  if (auto* lista = dynamic_cast<TListaTextosJson*>(r.get())) {
    // The list is known to hold something, so taking the first value is valid. If its text is
    // empty the whole list stays empty: ["","a"] gives no lines, ["a",""] gives two.
    const json& primeiro = no->is_array() ? no->front() : no->begin().value();
    if (!textoDeNoJson(primeiro).isEmpty())
      for (const json& e : *no) lista->linhas << textoDeNoJson(e);
    return r;
  }
  if (auto* lista = dynamic_cast<TListaObjetosJson*>(r.get())) {
    QString nomeItem = classe.nome;
    // The item class is the list's name without its first "Col": "TItemCol" looks for "TItem". An
    // empty list has already returned, so it needs no registered item class.
    const int col = nomeItem.indexOf(QStringLiteral("Col"));
    if (col >= 0) nomeItem.remove(col, 3);
    const TClasseJson* item = FClasseJsonRegistrada(nomeItem);
    if (!item) throw EConversao(QStringLiteral("A classe %1 não está registrada.").arg(nomeItem));
    if (!no->is_array()) throw EConversao(QStringLiteral("O membro da lista %1 não é um vetor.").arg(classe.nome));
    for (const json& e : *no) {
      std::unique_ptr<TObjetoJson> novo = item->criar();
      auto* modelo = dynamic_cast<TClassJson*>(novo.get());
      // Objects that are not a TClassJson are freed by novo and add nothing to the list.
      if (!modelo) continue;
      modelo->esvaziar();
      preencheModeloJson(*modelo, e, true);
      novo.release();
      lista->itens.emplace_back(modelo);
    }
    return r;
  }
  if (auto* modelo = dynamic_cast<TClassJson*>(r.get())) preencheModeloJson(*modelo, *no);
  return r;
}

std::unique_ptr<TObjetoJson> TFuncoesJson::FJsonParaObjeto(const QString& texto, const TClasseJson& classe)
{
  // With exceptions off, invalid text comes back as a discarded value and yields the emptied
  // object, just as empty text does; values of the wrong type still raise EConversao.
  const json no = json::parse(texto.toStdString(), nullptr, false);
  return FJsonParaObjeto(no.is_discarded() ? nullptr : &no, classe);
}

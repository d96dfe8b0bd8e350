#pragma once
// Model objects to JSON text and JSON documents back to model objects, driven
// only by each model's declared property table: a model declares its members
// as properties named like them and the mapper needs no code per model.
// Every walk over a class's properties goes in the order of their names
// compared without case; a name beginning with "_" maps to the member without
// it. A text member goes with its quotes and slashes escaped and each line
// break (CR LF or LF) as \n; the lines of a list of texts go as they are.
// What JSON cannot carry bare (a backslash, a lone CR, a tab, another control
// character) keeps its standard escape in both.
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

enum class TTipoPropJson {
  Inteiro, Enumeracao, Booleano, Inteiro64, Real,
  Caractere, TextoCurto, CaractereLargo, TextoLongo, TextoLargo,
  Objeto, ArrayDinamico, Metodo
};

struct TClasseJson;

struct TPropJson {
  QString nome;
  TTipoPropJson tipo = TTipoPropJson::TextoLongo;
  bool gravavel = true;
  const TClasseJson* classe = nullptr; // the declared class of an object property
};

class TObjetoJson;

// A model class: its name, what it is (a model, a list of texts or a list of
// objects whose item class follows from its name without the first "Col"),
// its properties in declaration order and how a new instance is made.
struct TClasseJson {
  enum Especie { Modelo, ListaTextos, ListaObjetos };
  QString nome;
  Especie especie = Modelo;
  QList<TPropJson> propriedades;
  std::function<std::unique_ptr<TObjetoJson>()> criar;
  // The properties in walking order (names without case).
  QList<TPropJson> emOrdem() const;
};

class TObjetoJson {
public:
  virtual ~TObjetoJson() = default;
  virtual const TClasseJson& classeJson() const = 0;
};

// A list of texts.
class TListaTextosJson : public TObjetoJson {
public:
  static const TClasseJson& descricao();
  const TClasseJson& classeJson() const override { return descricao(); }
  QStringList linhas;
};

// A list of model objects.
class TClassJson;
class TListaObjetosJson : public TObjetoJson {
public:
  explicit TListaObjetosJson(const TClasseJson& classe) : m_classe(classe) {}
  const TClasseJson& classeJson() const override { return m_classe; }
  std::vector<std::unique_ptr<TClassJson>> itens;

private:
  const TClasseJson& m_classe;
};

// The base of the models: the values of the properties, kept by property name.
class TClassJson : public TObjetoJson {
public:
  // Prepares the instance as TFuncoesJson::FCriarObjeto does.
  explicit TClassJson(const TClasseJson& classe);
  const TClasseJson& classeJson() const override { return m_classe; }

  QVariant valor(const QString& propriedade) const { return m_valores.value(propriedade); }
  void setValor(const QString& propriedade, const QVariant& v) { m_valores.insert(propriedade, v); }
  TObjetoJson* objeto(const QString& propriedade) const;
  void setObjeto(const QString& propriedade, std::unique_ptr<TObjetoJson> o);
  // Back to every field empty (no object either).
  void esvaziar();

private:
  const TClasseJson& m_classe;
  QMap<QString, QVariant> m_valores;
  std::map<QString, std::unique_ptr<TObjetoJson>> m_objetos;
};

// The registry of model classes by name (without case), entered at start-up.
void PRegistrarClasseJson(const TClasseJson& classe);
void PRemoverClasseJson(const TClasseJson& classe);
const TClasseJson* FClasseJsonRegistrada(const QString& nome);

class TFuncoesJson {
public:
  // JSON text of a model, a list of texts or a list of objects; recuo is the
  // indentation of the members (callers pass one tab). Empty for no object
  // and for a model without members to write.
  static QString FObjetoParaJson(const TObjetoJson* objeto, const QString& recuo);
  // One member value in JSON form, from the value as text (an enumeration by
  // its name, a boolean "True"/"False", a float with a decimal comma).
  static QString FFormatarValor(const QString& valor, TTipoPropJson tipo);
  // A text member as a JSON string, quotes included.
  static QString FTextoJson(const QString& texto);
  // A new instance of the class filled from the node. A member that does not
  // convert to its property's type raises EConversao.
  static std::unique_ptr<TObjetoJson> FJsonParaObjeto(const nlohmann::json* no, const TClasseJson& classe);
  // The same from a text; a text that is not JSON gives the empty instance.
  static std::unique_ptr<TObjetoJson> FJsonParaObjeto(const QString& texto, const TClasseJson& classe);
  // A new instance whose object properties of registered classes ("T" + the
  // member name) are pre-created.
  static std::unique_ptr<TObjetoJson> FCriarObjeto(const TClasseJson& classe);
  // The member name of a property.
  static QString FNomeMembro(const QString& propriedade);
};

// A typed model made from its own class: TDetalheErro* d = comoModelo<TDetalheErro>(objeto).
template <class T>
std::unique_ptr<T> comoModelo(std::unique_ptr<TObjetoJson> o)
{
  T* t = dynamic_cast<T*>(o.get());
  if (!t) return nullptr;
  o.release();
  return std::unique_ptr<T>(t);
}

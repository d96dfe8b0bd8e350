#pragma once
// Models whose properties can be read and written by name. Each model class
// registers its published properties once (name, kind, how to read and write
// it); the generic DAO builds its column lists from that registry and copies
// rows into models through it, and objects can be cloned with their state.
//
//   class TParaDiv : public TObjeto {
//     ORV_CLASSE(TParaDiv)
//   public:
//     QString CHAVE;
//     QString VALOR;
//   };
//   // in the .cpp:
//   ORV_REGISTRA(TParaDiv, orv::prop("CHAVE", &TParaDiv::CHAVE), orv::prop("VALOR", &TParaDiv::VALOR))
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

class TObjeto;

enum class TTipoPropriedade { Texto, Inteiro, Inteiro64, Real, DataHora, Logico, Enumeracao, Binario, Objeto };

struct TPropriedade {
  QString nome;
  TTipoPropriedade tipo = TTipoPropriedade::Texto;
  QString nomeTipo;  // "string", "Integer", "Int64", "Double", "TDateTime", "Boolean", "TBytes" or the class/enum name
  std::function<QVariant(const TObjeto&)> ler;
  std::function<void(TObjeto&, const QVariant&)> escrever; // empty: read-only
  // Object-typed properties: the held object, and how to give the property a new one (owned).
  std::function<TObjeto*(const TObjeto&)> lerObjeto;
  std::function<void(TObjeto&, std::unique_ptr<TObjeto>)> escreverObjeto;
  QStringList nomesEnumeracao; // names of an enumeration's values, in ordinal order
};

class TClasse {
public:
  TClasse(QString nome, std::function<TObjeto*()> criar, std::vector<TPropriedade> propriedades);
  const QString& nome() const { return m_nome; }
  // A new instance with every property at its zero value.
  std::unique_ptr<TObjeto> criar() const { return std::unique_ptr<TObjeto>(m_criar()); }
  // Properties in alphabetical order of their names.
  const std::vector<TPropriedade>& propriedades() const { return m_propriedades; }
  const TPropriedade* propriedade(const QString& nome) const; // ignoring case

private:
  QString m_nome;
  std::function<TObjeto*()> m_criar;
  std::vector<TPropriedade> m_propriedades;
};

class TObjeto {
public:
  virtual ~TObjeto() = default;
  // Type information; none for classes that publish nothing.
  virtual const TClasse* classe() const { return nullptr; }
};

// A list of objects that owns its items (the collections of the models).
class TListaObjetos : public TObjeto {
public:
  int Count() const { return int(m_itens.size()); }
  TObjeto* Items(int i) const { return m_itens[size_t(i)].get(); }
  void Add(std::unique_ptr<TObjeto> item) { m_itens.push_back(std::move(item)); }
  void Clear() { m_itens.clear(); }
  void Delete(int i) { m_itens.erase(m_itens.begin() + i); }
  std::unique_ptr<TObjeto> Extract(int i);
  // A new, empty list of the same kind (clone support).
  virtual std::unique_ptr<TListaObjetos> criarVazia() const { return std::make_unique<TListaObjetos>(); }

private:
  std::vector<std::unique_ptr<TObjeto>> m_itens;
};

// Typed collection: TColDocupag = TColecao<TDocupag>.
template <typename T> class TColecao : public TListaObjetos {
public:
  T* Items(int i) const { return static_cast<T*>(TListaObjetos::Items(i)); }
  T* Adiciona() { auto* p = new T(); Add(std::unique_ptr<TObjeto>(p)); return p; }
  std::unique_ptr<TListaObjetos> criarVazia() const override { return std::make_unique<TColecao<T>>(); }
  // Takes a generic list of T (as the generic DAO returns it) into this collection.
  void absorver(std::unique_ptr<TListaObjetos> lista)
  {
    if (!lista) return;
    while (lista->Count()) Add(lista->Extract(0));
  }
};

namespace orv {

template <typename M> struct TipoDe;
template <> struct TipoDe<QString> { static constexpr auto tipo = TTipoPropriedade::Texto; static const char* nome() { return "string"; } };
template <> struct TipoDe<int> { static constexpr auto tipo = TTipoPropriedade::Inteiro; static const char* nome() { return "Integer"; } };
template <> struct TipoDe<qint64> { static constexpr auto tipo = TTipoPropriedade::Inteiro64; static const char* nome() { return "Int64"; } };
template <> struct TipoDe<double> { static constexpr auto tipo = TTipoPropriedade::Real; static const char* nome() { return "Double"; } };
template <> struct TipoDe<QDateTime> { static constexpr auto tipo = TTipoPropriedade::DataHora; static const char* nome() { return "TDateTime"; } };
template <> struct TipoDe<bool> { static constexpr auto tipo = TTipoPropriedade::Logico; static const char* nome() { return "Boolean"; } };
template <> struct TipoDe<QByteArray> { static constexpr auto tipo = TTipoPropriedade::Binario; static const char* nome() { return "TBytes"; } };

// Converts a value for a property of a given kind; throws EConversao.
QVariant converter(TTipoPropriedade tipo, const QVariant& valor);

template <typename C, typename M> TPropriedade prop(const char* nome, M C::*membro)
{
  TPropriedade p;
  p.nome = QString::fromLatin1(nome);
  if constexpr (std::is_enum_v<M>) {
    p.tipo = TTipoPropriedade::Enumeracao;
    p.ler = [membro](const TObjeto& o) { return QVariant(int(static_cast<const C&>(o).*membro)); };
    p.escrever = [membro](TObjeto& o, const QVariant& v) { static_cast<C&>(o).*membro = M(v.toInt()); };
  } else if constexpr (requires(M m) { m.get(); typename M::element_type; }) {
    using E = typename M::element_type;
    p.tipo = TTipoPropriedade::Objeto;
    p.lerObjeto = [membro](const TObjeto& o) -> TObjeto* { return (static_cast<const C&>(o).*membro).get(); };
    p.escreverObjeto = [membro](TObjeto& o, std::unique_ptr<TObjeto> novo) {
      (static_cast<C&>(o).*membro).reset(static_cast<E*>(novo.release()));
    };
  } else {
    p.tipo = TipoDe<M>::tipo;
    p.nomeTipo = QString::fromLatin1(TipoDe<M>::nome());
    p.ler = [membro](const TObjeto& o) { return QVariant::fromValue(static_cast<const C&>(o).*membro); };
    p.escrever = [membro, t = p.tipo](TObjeto& o, const QVariant& v) {
      static_cast<C&>(o).*membro = converter(t, v).template value<M>();
    };
  }
  return p;
}

// An enumeration with the names of its values (shown as texts where asked).
template <typename C, typename M> TPropriedade propEnum(const char* nome, M C::*membro, const char* nomeTipo, QStringList nomes)
{
  TPropriedade p = prop(nome, membro);
  p.nomeTipo = QString::fromLatin1(nomeTipo);
  p.nomesEnumeracao = std::move(nomes);
  return p;
}

// A property read and written through functions of the model.
template <typename C, typename M>
TPropriedade propFuncao(const char* nome, std::function<M(const C&)> ler, std::function<void(C&, const M&)> escrever = {})
{
  TPropriedade p;
  p.nome = QString::fromLatin1(nome);
  p.tipo = TipoDe<M>::tipo;
  p.nomeTipo = QString::fromLatin1(TipoDe<M>::nome());
  p.ler = [ler](const TObjeto& o) { return QVariant::fromValue(ler(static_cast<const C&>(o))); };
  if (escrever)
    p.escrever = [escrever, t = p.tipo](TObjeto& o, const QVariant& v) {
      escrever(static_cast<C&>(o), converter(t, v).template value<M>());
    };
  return p;
}

} // namespace orv

#define ORV_CLASSE(T)                                              \
public:                                                            \
  static const TClasse& classeEstatica();                          \
  const TClasse* classe() const override { return &classeEstatica(); } \
                                                                   \
private:

#define ORV_REGISTRA(T, ...)                                                     \
  const TClasse& T::classeEstatica()                                             \
  {                                                                              \
    static const TClasse c(QStringLiteral(#T), [] { return static_cast<TObjeto*>(new T()); }, \
                           std::vector<TPropriedade>{__VA_ARGS__});              \
    return c;                                                                    \
  }

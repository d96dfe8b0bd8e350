#pragma once
// Typed binding of the data dictionary: one thin class per element type, each
// a view on a node of the loaded document. Reading a property reads the
// attribute or child element of that name at that moment (nothing is copied);
// an absent attribute reads as empty text, and an absent child element as an
// empty collection. Every view keeps the document alive.
//
//   DicionarioDeDados (Version)
//     Tabelas / Tabela (Nome, Descricao)
//       Campos / Campo (Nome, Dominio, Obrigatorio, Valor_Defaut, Descricao)
//       PK / Campo (Nome)
//       UNQS / UNQ (Campos, Nome)
//       FKS / FK (Nome, Campos, Tabela, FKCampos, RegraUpdate, RegraDelete, Ordenacao)
//       Indices / Indice (Nome, Campos, Unico)
#include <QString>
#include <memory>

struct _xmlDoc;
struct _xmlNode;

namespace dicionario {

// A node of a loaded document (or none), with the document it belongs to.
class TNoXML {
public:
  TNoXML() = default;
  TNoXML(std::shared_ptr<_xmlDoc> documento, _xmlNode* no) : m_documento(std::move(documento)), m_no(no) {}
  bool existe() const { return m_no != nullptr; }

protected:
  QString atributo(const char* nome) const;
  void setAtributo(const char* nome, const QString& valor);
  // First child element of that name (only the first counts).
  TNoXML filho(const char* nome) const;
  // The child element of that name, created when missing.
  TNoXML filhoCriado(const char* nome);
  int contaItens(const char* item) const;
  TNoXML item(const char* item, int indice) const;   // throws for an index out of range
  // The first item, and the item after this node (empty views at the end):
  // walking a long collection without counting from its start each time.
  TNoXML primeiroItem(const char* item) const;
  TNoXML proximoItem(const char* item) const;
  TNoXML adicionaItem(const char* item);
  TNoXML insereItem(const char* item, int indice);

  std::shared_ptr<_xmlDoc> m_documento;
  _xmlNode* m_no = nullptr;
};

// A collection element: its items are the child elements named T::kItem.
template <typename T> class TColecaoXML : public TNoXML {
public:
  using TNoXML::TNoXML;
  explicit TColecaoXML(const TNoXML& no) : TNoXML(no) {}
  int Count() const { return contaItens(T::kItem); }
  T Items(int indice) const { return T(item(T::kItem, indice)); }
  T operator[](int indice) const { return Items(indice); }
  T Primeiro() const { return T(primeiroItem(T::kItem)); }
  T Add() { return T(adicionaItem(T::kItem)); }
  T Insert(int indice) { return T(insereItem(T::kItem, indice)); }
};

class TXMLCampoType : public TNoXML {
public:
  static constexpr const char* kItem = "Campo";
  TXMLCampoType() = default;
  explicit TXMLCampoType(const TNoXML& no) : TNoXML(no) {}
  TXMLCampoType Proximo() const { return TXMLCampoType(proximoItem(kItem)); }
  QString Nome() const { return atributo("Nome"); }
  QString Dominio() const { return atributo("Dominio"); }
  QString Obrigatorio() const { return atributo("Obrigatorio"); }
  QString Valor_Defaut() const { return atributo("Valor_Defaut"); }
  QString Descricao() const { return atributo("Descricao"); }
  void setNome(const QString& v) { setAtributo("Nome", v); }
  void setDominio(const QString& v) { setAtributo("Dominio", v); }
  void setObrigatorio(const QString& v) { setAtributo("Obrigatorio", v); }
  void setValor_Defaut(const QString& v) { setAtributo("Valor_Defaut", v); }
  void setDescricao(const QString& v) { setAtributo("Descricao", v); }
};

class TXMLUNQType : public TNoXML {
public:
  static constexpr const char* kItem = "UNQ";
  TXMLUNQType() = default;
  explicit TXMLUNQType(const TNoXML& no) : TNoXML(no) {}
  QString Campos() const { return atributo("Campos"); }
  QString Nome() const { return atributo("Nome"); }
  void setCampos(const QString& v) { setAtributo("Campos", v); }
  void setNome(const QString& v) { setAtributo("Nome", v); }
};

class TXMLFKType : public TNoXML {
public:
  static constexpr const char* kItem = "FK";
  TXMLFKType() = default;
  explicit TXMLFKType(const TNoXML& no) : TNoXML(no) {}
  QString Nome() const { return atributo("Nome"); }
  QString Campos() const { return atributo("Campos"); }
  QString Tabela() const { return atributo("Tabela"); }
  QString FKCampos() const { return atributo("FKCampos"); }
  QString RegraUpdate() const { return atributo("RegraUpdate"); }
  QString RegraDelete() const { return atributo("RegraDelete"); }
  QString Ordenacao() const { return atributo("Ordenacao"); }
  void setNome(const QString& v) { setAtributo("Nome", v); }
  void setCampos(const QString& v) { setAtributo("Campos", v); }
  void setTabela(const QString& v) { setAtributo("Tabela", v); }
  void setFKCampos(const QString& v) { setAtributo("FKCampos", v); }
  void setRegraUpdate(const QString& v) { setAtributo("RegraUpdate", v); }
  void setRegraDelete(const QString& v) { setAtributo("RegraDelete", v); }
  void setOrdenacao(const QString& v) { setAtributo("Ordenacao", v); }
};

class TXMLIndiceType : public TNoXML {
public:
  static constexpr const char* kItem = "Indice";
  TXMLIndiceType() = default;
  explicit TXMLIndiceType(const TNoXML& no) : TNoXML(no) {}
  QString Campos() const { return atributo("Campos"); }
  QString Nome() const { return atributo("Nome"); }
  // "S": the index refuses repeated values.
  QString Unico() const { return atributo("Unico"); }
  void setCampos(const QString& v) { setAtributo("Campos", v); }
  void setNome(const QString& v) { setAtributo("Nome", v); }
};

using TXMLCamposType = TColecaoXML<TXMLCampoType>;
// The primary key's columns. Nome, when given, is the name the key takes when
// the table gets it: a key that an update step makes under a name of its own
// keeps that name in a database created from nothing too.
class TXMLPKType : public TColecaoXML<TXMLCampoType> {
public:
  using TColecaoXML<TXMLCampoType>::TColecaoXML;
  QString Nome() const { return atributo("Nome"); }
};
using TXMLUNQSType = TColecaoXML<TXMLUNQType>;
using TXMLFKSType = TColecaoXML<TXMLFKType>;
using TXMLIndicesType = TColecaoXML<TXMLIndiceType>;

class TXMLTabelaType : public TNoXML {
public:
  static constexpr const char* kItem = "Tabela";
  TXMLTabelaType() = default;
  explicit TXMLTabelaType(const TNoXML& no) : TNoXML(no) {}
  TXMLTabelaType Proximo() const { return TXMLTabelaType(proximoItem(kItem)); }
  QString Nome() const { return atributo("Nome"); }
  QString Descricao() const { return atributo("Descricao"); }
  void setNome(const QString& v) { setAtributo("Nome", v); }
  void setDescricao(const QString& v) { setAtributo("Descricao", v); }
  TXMLCamposType Campos() const { return TXMLCamposType(filho("Campos")); }
  TXMLPKType PK() const { return TXMLPKType(filho("PK")); }
  TXMLUNQSType UNQS() const { return TXMLUNQSType(filho("UNQS")); }
  TXMLFKSType FKS() const { return TXMLFKSType(filho("FKS")); }
  TXMLIndicesType Indices() const { return TXMLIndicesType(filho("Indices")); }
  // The same collections, created when missing (for adding items).
  TXMLCamposType CamposCriado() { return TXMLCamposType(filhoCriado("Campos")); }
  TXMLPKType PKCriado() { return TXMLPKType(filhoCriado("PK")); }
  TXMLUNQSType UNQSCriado() { return TXMLUNQSType(filhoCriado("UNQS")); }
  TXMLFKSType FKSCriado() { return TXMLFKSType(filhoCriado("FKS")); }
  TXMLIndicesType IndicesCriado() { return TXMLIndicesType(filhoCriado("Indices")); }
};

using TXMLTabelasType = TColecaoXML<TXMLTabelaType>;

class TXMLDicionarioDeDadosType : public TNoXML {
public:
  TXMLDicionarioDeDadosType() = default;
  explicit TXMLDicionarioDeDadosType(const TNoXML& no) : TNoXML(no) {}
  QString Version() const { return atributo("Version"); }
  void setVersion(const QString& v) { setAtributo("Version", v); }
  TXMLTabelasType Tabelas() const { return TXMLTabelasType(filho("Tabelas")); }
  TXMLTabelasType TabelasCriado() { return TXMLTabelasType(filhoCriado("Tabelas")); }
  // The document as text (UTF-8).
  QByteArray xml() const;
};

// The key columns of a table: the Nome values of its PK items joined with ",".
QString FListaChave(const TXMLTabelaType& tabela);
// The Campos values of its UNQ items joined with ",".
QString FListaUnique(const TXMLTabelaType& tabela);
// The table of that name (as written), or an empty view.
TXMLTabelaType FTabela(const TXMLDicionarioDeDadosType& dicionario, const QString& nome);

} // namespace dicionario

// Loads the dictionary file and returns its root element (a tree of its own
// at every call: nothing is kept between loads).
// Throws EErro when the file cannot be read or is not the dictionary's XML.
dicionario::TXMLDicionarioDeDadosType CarregaDicionarioDeDados(const QString& arquivo);
// The same from the document's bytes.
dicionario::TXMLDicionarioDeDadosType CarregaDicionarioDeDadosTexto(const QByteArray& xml);

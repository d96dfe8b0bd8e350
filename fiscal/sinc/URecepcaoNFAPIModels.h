#pragma once
// The request and answer models of the reception service: the document
// posted, the answer to a post and the service's error body with its details.
#include "fiscal/sinc/UClassFuncoesJson.h"

// One document to publish; every member a text (xml and xmlCancelamento wide).
class TDadosNF : public TClassJson {
public:
  TDadosNF() : TClassJson(descricao()) {}
  static const TClasseJson& descricao();
  QString texto(const char* propriedade) const { return valor(QString::fromLatin1(propriedade)).toString(); }
  void setTexto(const char* propriedade, const QString& v) { setValor(QString::fromLatin1(propriedade), v); }
};

class TDadosNFResponse : public TClassJson {
public:
  TDadosNFResponse() : TClassJson(descricao()) {}
  static const TClasseJson& descricao();
  bool novo() const { return valor(QStringLiteral("novo")).toBool(); }
};

class TDetalheErro : public TClassJson {
public:
  TDetalheErro() : TClassJson(descricao()) {}
  static const TClasseJson& descricao();
  QString nomeObjeto() const { return valor(QStringLiteral("nomeObjeto")).toString(); }
  QString nomeCampo() const { return valor(QStringLiteral("nomeCampo")).toString(); }
  QString mensagem() const { return valor(QStringLiteral("mensagem")).toString(); }
};

// The list of TDetalheErro (its item class follows from its name).
class TColDetalheErro : public TListaObjetosJson {
public:
  TColDetalheErro() : TListaObjetosJson(descricao()) {}
  static const TClasseJson& descricao();
};

class TErroDetalhavel : public TClassJson {
public:
  TErroDetalhavel() : TClassJson(descricao()) {}
  static const TClasseJson& descricao();
  QString mensagem() const { return valor(QStringLiteral("mensagem")).toString(); }
  const TListaObjetosJson* detalhes() const { return dynamic_cast<const TListaObjetosJson*>(objeto(QStringLiteral("detalhes"))); }
};

// Enters TDetalheErro into the mapper's registry while it lives (the
// reception client keeps one for the program's life).
class TRegistroModelosRecepcao {
public:
  TRegistroModelosRecepcao();
  ~TRegistroModelosRecepcao();
};

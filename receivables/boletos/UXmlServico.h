#pragma once
// XML of the boleto and card services, on libxml2: a writer of documents
// (UTF-8, escaped) and a reader of answers, which are untrusted: size-capped
// and parsed without entities, DTD or network.
#include <QByteArray>
#include <QList>
#include <QString>
#include <libxml/tree.h>

class TEscritorXml {
public:
  TEscritorXml();
  ~TEscritorXml();
  TEscritorXml(const TEscritorXml&) = delete;
  TEscritorXml& operator=(const TEscritorXml&) = delete;

  void abre(const char* nome);
  void atributo(const char* nome, const char* valor);
  void elemento(const char* nome, const QString& valor);
  void fecha();
  // The document written so far, ending every element still open.
  QString texto();

private:
  struct Dados;
  Dados* d;
};

class TDocumentoXml {
public:
  // The largest answer read.
  static constexpr qsizetype kTamanhoMaximo = 16 * 1024 * 1024;

  explicit TDocumentoXml(const QByteArray& dados);
  ~TDocumentoXml();
  TDocumentoXml(const TDocumentoXml&) = delete;
  TDocumentoXml& operator=(const TDocumentoXml&) = delete;

  bool valido() const { return m_doc != nullptr; }
  const xmlNode* raiz() const;

  // Navigation by local name (prefixes ignored); none when missing.
  static const xmlNode* FFilho(const xmlNode* no, const char* nome);
  static const xmlNode* FDescendente(const xmlNode* no, const char* nome);
  static QList<const xmlNode*> FFilhos(const xmlNode* no);
  static QString FNome(const xmlNode* no);
  static QString FTexto(const xmlNode* no);

private:
  xmlDoc* m_doc = nullptr;
};

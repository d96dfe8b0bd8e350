#include "UNFeTeste.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTransacao.h"
#include <QFile>
#include <gtest/gtest.h>
#include <libxml/xmlschemas.h>

#ifndef ORV_DADOS_TESTE_EXTERNOS
#define ORV_DADOS_TESTE_EXTERNOS "tests/dados"
#endif

QString teste::nfeFalha(const std::function<void()>& f)
{
  try {
    f();
  } catch (const EErro& e) {
    return e.mensagem().isEmpty() ? QStringLiteral("?") : e.mensagem();
  }
  return {};
}

QByteArray teste::nfeDadoTeste(const QString& relativo)
{
  QFile f(QStringLiteral(ORV_DADOS_TESTE_EXTERNOS "/") + relativo);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << relativo.toStdString();
  return f.readAll();
}

bool teste::nfeFolha(xmlNodePtr elemento, QString* texto)
{
  for (xmlNodePtr d = elemento->children; d; d = d->next)
    if (d->type == XML_ELEMENT_NODE) return false;
  xmlChar* t = xmlNodeGetContent(elemento);
  *texto = QString::fromUtf8(reinterpret_cast<const char*>(t));
  xmlFree(t);
  return true;
}

xmlNodePtr teste::nfeFilho(xmlNodePtr pai, const char* nome)
{
  for (xmlNodePtr c = pai ? pai->children : nullptr; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE && xmlStrcmp(c->name, BAD_CAST nome) == 0) return c;
  return nullptr;
}

QString teste::nfeLinha(xmlNodePtr grupo)
{
  QStringList r;
  for (xmlNodePtr c = grupo ? grupo->children : nullptr; c; c = c->next) {
    if (c->type != XML_ELEMENT_NODE) continue;
    const QString nome = QString::fromUtf8(reinterpret_cast<const char*>(c->name));
    QString texto;
    if (nfeFolha(c, &texto)) r << nome + u'=' + texto;
    else r << nome + u'[' + nfeLinha(c) + u']';
  }
  return r.join(u' ');
}

teste::TDocNFeVazio::TDocNFeVazio()
  : doc(xmlNewDoc(BAD_CAST "1.0"))
{
  xmlNodePtr raiz = xmlNewDocNode(doc, nullptr, BAD_CAST "NFe", nullptr);
  xmlDocSetRootElement(doc, raiz);
  xmlSetNs(raiz, xmlNewNs(raiz, BAD_CAST "http://www.portalfiscal.inf.br/nfe", nullptr));
  inf = TClassGerarXmlNfe::FCriarElemento(doc, QStringLiteral("infNFe"));
  TClassGerarXmlNfe::PAnexarNo(raiz, inf);
}

teste::TDocNFeVazio::~TDocNFeVazio()
{
  xmlFreeDoc(doc);
}

bool teste::nfeValidaNoEsquema(xmlDocPtr doc, QString* erros, const QString& arquivoEsquema)
{
  const QByteArray xsd = QFile::encodeName(QStringLiteral(ORV_DADOS_TESTE_EXTERNOS "/nfe/PL_009_V4/") + arquivoEsquema);
  xmlSchemaParserCtxtPtr pc = xmlSchemaNewParserCtxt(xsd.constData());
  xmlSchemaPtr esquema = xmlSchemaParse(pc);
  xmlSchemaFreeParserCtxt(pc);
  if (!esquema) {
    *erros = QStringLiteral("esquema ilegível");
    return false;
  }
  xmlSchemaValidCtxtPtr vc = xmlSchemaNewValidCtxt(esquema);
  xmlSchemaSetValidStructuredErrors(
    vc, [](void* ctx, xmlError* e) { *static_cast<QString*>(ctx) += QString::fromUtf8(e->message); }, erros);
  const int r = xmlSchemaValidateDoc(vc, doc);
  xmlSchemaFreeValidCtxt(vc);
  xmlSchemaFree(esquema);
  return r == 0;
}

void TesteNFe::inserir(const QString& tabela, const QList<QPair<QString, QVariant>>& valores)
{
  QStringList colunas, marcas;
  for (int i = 0; i < valores.size(); ++i) {
    colunas << valores[i].first;
    marcas << QStringLiteral(":P%1").arg(i);
  }
  TTransacao t(conexao());
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabela, colunas.join(u','), marcas.join(u',')));
  for (int i = 0; i < valores.size(); ++i) {
    TParametro& p = q.ParamByName(QStringLiteral("P%1").arg(i));
    const QVariant& v = valores[i].second;
    if (v.typeId() == QMetaType::QString) p.setAsString(v.toString());
    else if (v.typeId() == QMetaType::QDate) p.setAsDateTime(QDateTime(v.toDate(), QTime(0, 0)));
    else p.setValue(v);
  }
  q.ExecSQL();
  t.confirmar();
}

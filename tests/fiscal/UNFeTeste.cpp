/*
 * Support code for the NF-e tests in three layers: readers that turn libxml2 trees and test data
 * files into plain values, a schema check, and the TesteNFe fixture. The fixture empties the
 * generator's process-wide registrations around each test, since they would otherwise carry over.
 * The e-mail helpers work as a pair: preparaEmailTeste sets up the database row, connection,
 * certificate and environment that configuraEmailTeste builds on, and encerraEmailTeste undoes the
 * process-wide part afterwards.
 */
#include "UNFeTeste.h"
#include "core/base/UExcecao.h"
#include "fiscal/nfe/processo/UProcessoNFe.h"
#include "fiscal/nfe/support/UCertificadoDigital.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTransacao.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UServicosJanelas.h"
#include "core/email/UConfigMailIni.h"
#include "core/email/UEnviarEmail.h"
#include <QFile>
#include <gtest/gtest.h>
#include <libxml/xmlschemas.h>

#ifndef ORV_DADOS_TESTE_EXTERNOS
#define ORV_DADOS_TESTE_EXTERNOS "tests/dados"
#endif

QByteArray teste::nfeDadoTeste(const QString& relativo)
{
  // The macro is joined to "/" at compile time, so a build that defines it must give a string
  // literal without a trailing slash.
  QFile f(QStringLiteral(ORV_DADOS_TESTE_EXTERNOS "/") + relativo);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << relativo.toStdString();
  return f.readAll();
}

QString teste::nfeFalha(const std::function<void()>& f)
{
  try {
    f();
  } catch (const EErro& e) {
    return e.mensagem().isEmpty() ? QStringLiteral("?") : e.mensagem();
  }
  return {};
}

bool teste::nfeFolha(xmlNodePtr elemento, QString* texto)
{
  for (xmlNodePtr d = elemento->children; d; d = d->next)
    if (d->type == XML_ELEMENT_NODE) return false;
  // libxml2 returns an allocated copy here, freed below once converted. texto stays untouched when
  // the function returns false.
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
    // A child b holding 1 inside a group a gives "a[b=1]": the leaf becomes name=text and the
    // recursion fills the brackets.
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
  // The namespace has to be declared on the root before it can be set as the root's own.
  xmlSetNs(raiz, xmlNewNs(raiz, BAD_CAST "http://www.portalfiscal.inf.br/nfe", nullptr));
  inf = TClassGerarXmlNfe::FCriarElemento(doc, QStringLiteral("infNFe"));
  TClassGerarXmlNfe::PAnexarNo(raiz, inf);
}

teste::TDocNFeVazio::~TDocNFeVazio()
{
  // Frees the whole tree, so inf must not be used once this object is gone.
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
  // The lambda captures nothing, as a C callback requires; erros travels as the context pointer
  // and collects one message after another.
  xmlSchemaSetValidStructuredErrors(
    vc, [](void* ctx, xmlError* e) { *static_cast<QString*>(ctx) += QString::fromUtf8(e->message); }, erros);
  const int r = xmlSchemaValidateDoc(vc, doc);
  xmlSchemaFreeValidCtxt(vc);
  xmlSchemaFree(esquema);
  // Zero means valid. Positive results (invalid document) and negative ones (internal error) both
  // count as failure.
  return r == 0;
}

namespace {
void esvaziarRegistrosNFe()
{
  using G = TClassGerarXmlNfe;
  // Registering an empty value replaces what an earlier test left for the group.
  for (TGrupoNFe g : {TGrupoNFe::Emit, TGrupoNFe::Dest, TGrupoNFe::Entrega, TGrupoNFe::AutXML, TGrupoNFe::Det,
                      TGrupoNFe::Total, TGrupoNFe::Transp, TGrupoNFe::Cobr, TGrupoNFe::Pag, TGrupoNFe::InfAdic,
                      TGrupoNFe::Exporta, TGrupoNFe::Compra, TGrupoNFe::InfRespTec})
    G::PRegistrarGrupo(g, {});
  G::PRegistrarReferencias({});
  TProcessoNFe::estado() = TEstadoProcessoNFe{};
  PDefineFalhaCertificadoA3(false);
}
} // namespace

void TesteNFe::SetUp()
{
  esvaziarRegistrosNFe();
  TesteComBanco::SetUp();
}

void TesteNFe::TearDown()
{
  TesteComBanco::TearDown();
  esvaziarRegistrosNFe();
}

void TesteNFe::inserir(const QString& tabela, const QList<QPair<QString, QVariant>>& valores)
{
  QStringList colunas, marcas;
  for (int i = 0; i < valores.size(); ++i) {
    colunas << valores[i].first;
    // Markers are numbered by position, :P0, :P1 and so on, and the second loop binds by the same
    // index. Table and column names go into the SQL text unbound.
    marcas << QStringLiteral(":P%1").arg(i);
  }
  TTransacao t(conexao());
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabela, colunas.join(u','), marcas.join(u',')));
  for (int i = 0; i < valores.size(); ++i) {
    TParametro& p = q.ParamByName(QStringLiteral("P%1").arg(i));
    const QVariant& v = valores[i].second;
    // Strings and dates are bound through typed setters, a date becoming midnight of that day.
    if (v.typeId() == QMetaType::QString) p.setAsString(v.toString());
    else if (v.typeId() == QMetaType::QDate) p.setAsDateTime(QDateTime(v.toDate(), QTime(0, 0)));
    else p.setValue(v);
  }
  q.ExecSQL();
  t.confirmar();
}

void TesteNFe::configuraEmailTeste(quint16 porta, const QString& usuario, const QString& senha, const QString& servidor)
{
  // An UPDATE changes nothing in an empty table, so the row inserted by preparaEmailTeste must
  // exist first.
  executar(QStringLiteral("UPDATE PARACAD SET PORTACOMUNICACAO = %1").arg(porta));
  TConfigMailIni c;
  c.opcaoEnvio = 0;
  c.nomeEmpresa = QStringLiteral("Empresa Teste");
  c.de = usuario;
  c.servidorSmtp = servidor;
  c.autenticado = c.criptografia = true;
  c.usuario = TConfigMailIni::FEmbaralha(usuario);
  c.senha = TConfigMailIni::FEmbaralha(senha);
  c.ssl = true;
  c.autenticaServidorHH = false;
  c.PGrava();
}

void TesteNFe::contatoClienteTeste(int codigo, const QString& email, const QString& envia)
{
  inserir(QStringLiteral("CLIENTECONTATOS"), {{QStringLiteral("CODCLIENTE"), QStringLiteral("00000001")},
                                              {QStringLiteral("CODCLIENTECONTATOS"), codigo},
                                              {QStringLiteral("EMAIL"), email},
                                              {QStringLiteral("ENVIAREMAILNFE"), envia}});
}

TCertificadoTeste TesteNFe::preparaEmailTeste(const QString& pastaCertificado)
{
  executar(QStringLiteral("DELETE FROM PARACAD"));
  executar(QStringLiteral("INSERT INTO PARACAD (PORTACOMUNICACAO) VALUES (587)"));
  TConexoesPrograma::get()->configurar({caminhoBanco(), "SYSDBA", "masterkey"});
  QFile::remove(TConfigMailIni::FCaminho());
  TCertificadoTeste certificado = FGeraCertificado(pastaCertificado);
  // The variable names the certificate file just generated, so this must follow FGeraCertificado.
  qputenv("ORVALIS_SMTP_CA", certificado.arquivoCertificado.toUtf8());
  TfEnviarEmail::setEsperaSucessoPadrao(0);
  return certificado;
}

void TesteNFe::encerraEmailTeste()
{
  // Deleting a null pointer does nothing, so this also works when no instance was created.
  delete TfEnviarEmail::instanciaExistente();
  TfEnviarEmail::setEsperaSucessoPadrao(3500);
  QFile::remove(TConfigMailIni::FCaminho());
  qunsetenv("ORVALIS_SMTP_CA");
  TExecutorModal::PRestaura();
  TServicosJanelas::PLimpa();
  TConexoesPrograma::get()->desconectarTodas();
}

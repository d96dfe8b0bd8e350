/*
 * Turns a chosen CT-e file into the reader of its layout, refusing it with EErro at the first
 * check that fails. The file is loaded once to learn its version, which selects the configured
 * schema set; it is then parsed again and validated, and its protocol is compared with the
 * document. Just after all this is the reader built, and it loads the file by itself. The order
 * matters: the version must be known before the settings are queried, and the protocol is read
 * from the root kept in m_raiz.
 */
#include "fiscal/cte/UImportaCTeFactory.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "fiscal/cte/binding/UcteProc200Xsd.h"
#include "fiscal/esquemas/UConjuntoEsquemas.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlschemas.h>

namespace {

const char* const kRodapeXsd = "Favor verificar os arquivos XSD's informados na configuração.";

// The digits of a text (the access key inside infCte's Id "CTe...").
QString fc_digitos(const QString& texto)
{
  // Keeps ASCII digits alone, so "CTe3524" gives "3524" and a text without digits gives an empty
  // string.
  QString r;
  for (const QChar c : texto)
    if (c >= u'0' && c <= u'9') r += c;
  return r;
}

} // namespace

std::unique_ptr<TClassImportaCTe> TImportaCTeFactory::FCriaImportaCTe(TConexaoBanco* conexao, const QString& arquivo,
                                                                      const QString& pasta, const QString& filial)
{
  (void)filial;
  if (arquivo.isEmpty()) throw EErro(QString::fromUtf8("Nenhum arquivo informado para importação!"));
  // Compares the last three characters without regard to case, so "nota.Xml" passes.
  if (arquivo.right(3).toUpper() != u"XML")
    throw EErro(QString::fromUtf8("Arquivo inválido para importação!\rFavor selecionar um arquivo válido (Extensão XML)."));
  const QString caminho = QDir(pasta).filePath(arquivo);
  // The version is read through the 2.00 classes whatever the layout: every
  // layout keeps it in CTe/infCte/@versao.
  QString versao;
  // A failed load clears m_raiz, so the root of an earlier call is not left behind.
  try {
    m_raiz = cteProc200Xsd::LoadcteProc(caminho);
    versao = m_raiz->Get_CTe()->Get_infCte()->Get_versao();
  } catch (const EErro& e) {
    // The load's own reason (the parser's, "Interface not supported", the
    // missing file) is what the user reads.
    m_raiz.reset();
    throw EErro(e.mensagem());
  }

  QString namespaceCTe;
  {
    TConsulta q(conexao);
    q.setSQL(QStringLiteral("Select First 1 PortalFiscal From ParaCTe"));
    q.Open();
    // With no row in ParaCTe the namespace stays empty and goes on to the schema loader that way.
    if (!q.IsEmpty()) namespaceCTe = q.Fields(0).AsString().trimmed();
  }
  QString diretorio;
  int codigo = 0;
  {
    TConsulta q(conexao);
    q.setSQL(QStringLiteral("Select First 1 DiretorioXsd, Codigo From ConfCTeImportacao Where VersaoLayout = :V "
                            "Order By Codigo"));
    q.ParamByName(QStringLiteral("V")).setAsString(versao);
    q.Open();
    // The lookup uses the version text exactly as the file has it. This comes before the check of
    // supported versions, so a version with no settings row is refused here, with the
    // configuration message.
    if (q.IsEmpty())
      throw EErro(QString::fromUtf8("O sistema não está configurado para importar CT-e na versão ") + versao + ". " +
                  u'\r' + QString::fromUtf8("Favor realizar a configuração da entrada de notas diversas, na aba Importação CTe."));
    diretorio = q.Fields(0).AsString().trimmed();
    codigo = q.Fields(1).AsInteger();
  }

  // The causes raised inside this block, such as an empty list or a missing folder, are wrapped in
  // one message with the footer about the XSD files.
  xmlSchemaPtr schema = nullptr;
  try {
    QStringList arquivos;
    TConsulta q(conexao);
    q.setSQL(QStringLiteral("Select NomeXsd From ConfCTeImportacaoXsd Where CodigoConfCTeImportacao = :C Order By Ordem"));
    q.ParamByName(QStringLiteral("C")).setAsInteger(codigo);
    q.Open();
    while (!q.Eof()) {
      arquivos << q.Fields(0).AsString().trimmed();
      q.Next();
    }
    // Without schemas nothing could be checked: the file is not taken unchecked.
    if (arquivos.isEmpty()) throw EErro(QString::fromUtf8("Nenhum arquivo XSD configurado para a versão ") + versao + u'.');
    if (!QFileInfo(diretorio).isDir()) throw EErro(QString::fromUtf8("Diretório não encontrado: ") + diretorio);
    // The schema belongs to this method from here on and is released by xmlSchemaFree after the
    // validation.
    schema = FCarregarConjuntoEsquemas(diretorio, arquivos, namespaceCTe);
  } catch (const EErro& e) {
    throw EErro(QString::fromUtf8("Erro ao carregar os XSD's:\r") + e.mensagem() + u'\r' + QString::fromUtf8(kRodapeXsd));
  }

  QString motivo;
  {
    TErrosEsquema erros;
    QFile f(caminho);
    QByteArray bytes;
    // A file that cannot be opened leaves bytes empty; the parse then gives no document and the
    // reason becomes the malformed XML one.
    if (f.open(QIODevice::ReadOnly)) bytes = f.readAll();
    xmlDoc* doc = xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, nullptr, FOpcoesLeituraSegura());
    if (!doc) {
      motivo = QStringLiteral("documento XML malformado");
    } else {
      xmlSchemaValidCtxtPtr vc = xmlSchemaNewValidCtxt(schema);
      xmlSchemaSetValidStructuredErrors(vc, reinterpret_cast<xmlStructuredErrorFunc>(&TErrosEsquema::recebe), &erros);
      const int r = xmlSchemaValidateDoc(vc, doc);
      xmlSchemaFreeValidCtxt(vc);
      xmlFreeDoc(doc);
      // Any result other than 0 refuses the file, the validator's internal failure (-1) included.
      // The first collected error is shown, or a general text when none was collected.
      if (r != 0) motivo = erros.primeiro.isEmpty() ? QStringLiteral("o documento não atende aos XSD's.") : erros.primeiro;
    }
  }
  // Freed before the throw below, so the refusal path releases it too.
  xmlSchemaFree(schema);
  if (!motivo.isEmpty()) throw EErro(QString::fromUtf8("Erro ao carregar o XML. %1").arg(motivo));

  if (versao != u"2.00" && versao != u"3.00" && versao != u"4.00")
    throw EErro(QString::fromUtf8("A importação de CT-e trabalha apenas com XML versão 2.00, versão 3.00 e versão 4.00!"));

  // Suppliers and carriers are made from this file, and its signature cannot
  // be checked against the official chain here: only an authorised document
  // whose protocol names this very document is taken.
  const auto infProt = m_raiz->Get_protCTe()->Get_infProt();
  const QString cStat = infProt->Get_cStat().trimmed();
  if (cStat != u"100")
    throw EErro(QString::fromUtf8("O CT-e não está autorizado: a situação do protocolo é \"%1\" (esperado 100).")
                  .arg(cStat));
  const QString chave = infProt->Get_chCTe().trimmed();
  // The Id carries a "CTe" prefix before the key, hence the digits alone are compared. An empty
  // protocol key is refused separately, otherwise it would equal an Id without digits.
  const QString chaveDoId = fc_digitos(m_raiz->Get_CTe()->Get_infCte()->Get_Id());
  if (chave.isEmpty() || chave != chaveDoId)
    throw EErro(QString::fromUtf8("A chave do protocolo (%1) não corresponde à chave do CT-e (%2).").arg(chave, chaveDoId));

  if (versao == u"2.00") return std::make_unique<TClassImportaCTe_v200>(caminho);
  if (versao == u"3.00") return std::make_unique<TClassImportaCTe_v300>(caminho);
  return std::make_unique<TClassImportaCTe_v400>(caminho);
}

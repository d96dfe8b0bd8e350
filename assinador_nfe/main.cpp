// The NF-e companion program. Command words and arguments:
//   assina <element> <unsigned file> <signed file>
//   status|envia|resultado|consultanota|epecrecepcao <url> <state;version> <request file> <return file>
//   enviocompleto <state> <invoice number>   (A3 certificates; none is available here)
// On success the named file is written (through a temporary file renamed over
// it). On failure the standard output carries a line "Erro Fatal" and a line
// with the reason, no file is written and the exit code is 1. Passwords are
// never written anywhere: the system hands them over on the standard input
// (section [NFe], senhaCertificado and proxySenha), not in the settings file.
#include "UAssinaturaXml.h"
#include "UCertificadoA1.h"
#include "UClienteSoap.h"
#include "UConfiguracaoAssinador.h"
#include "UDocumentoXml.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <cerrno>
#include <cstdio>
#include <stdexcept>
#include <unistd.h>

// The file version of this program, found in the binary by the deployer.
extern "C" __attribute__((used)) const char kAssinadorVersaoArquivo[] = "VERSAO_ARQUIVO=" ASSINADOR_VERSAO;

namespace {

void assinadorEscreve(const QByteArray& texto)
{
  std::fwrite(texto.constData(), 1, size_t(texto.size()), stdout);
  std::fflush(stdout);
}

QByteArray assinadorLer(const QString& arquivo)
{
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly))
    throw std::runtime_error(QStringLiteral("Arquivo %1 não encontrado").arg(arquivo).toStdString());
  return f.readAll();
}

// What the system wrote to the standard input (nothing from a terminal),
// up to 64 KiB.
QByteArray assinadorEntrada()
{
  QByteArray r;
  if (::isatty(STDIN_FILENO)) return r;
  char bloco[4096];
  while (r.size() < 65536) {
    const ssize_t n = ::read(STDIN_FILENO, bloco, sizeof bloco);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    r.append(bloco, qsizetype(n));
  }
  return r;
}

// The request as it goes into nfeDadosMsg: the document's root element, or
// the element inside it when the file already holds the nfeDadosMsg wrapper.
QByteArray assinadorRequisicao(const QString& arquivo)
{
  TDocumentoXml doc = FLerDocumentoXml(assinadorLer(arquivo), QFileInfo(arquivo).fileName());
  xmlNode* raiz = xmlDocGetRootElement(doc.get());
  if (xmlStrEqual(raiz->name, BAD_CAST "nfeDadosMsg")) {
    xmlNode* filho = raiz->children;
    while (filho && filho->type != XML_ELEMENT_NODE) filho = filho->next;
    if (!filho) throw std::runtime_error("Arquivo de requisição com nfeDadosMsg vazio");
    raiz = filho;
  }
  return FTextoElemento(doc.get(), raiz);
}

const QMap<QString, QByteArray>& assinadorServicos()
{
  static const QMap<QString, QByteArray> servicos{
      {QStringLiteral("status"), "http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4"},
      {QStringLiteral("envia"), "http://www.portalfiscal.inf.br/nfe/wsdl/NFeAutorizacao4"},
      {QStringLiteral("resultado"), "http://www.portalfiscal.inf.br/nfe/wsdl/NFeRetAutorizacao4"},
      {QStringLiteral("consultanota"), "http://www.portalfiscal.inf.br/nfe/wsdl/NFeConsultaProtocolo4"},
      {QStringLiteral("epecrecepcao"), "http://www.portalfiscal.inf.br/nfe/wsdl/NFeRecepcaoEvento4"},
  };
  return servicos;
}

void assinadorExecutar(const QStringList& args, const TConfiguracaoAssinador& config)
{
  if (args.isEmpty()) throw std::runtime_error("Comando não informado");
  const QString comando = args.first().toLower();
  if (comando == QLatin1String("enviocompleto")) throw std::runtime_error("Certificado digital não encontrado");
  if (comando == QLatin1String("assina")) {
    if (args.size() != 4) throw std::runtime_error("Uso: assina <elemento> <arquivo> <arquivo assinado>");
    const QString entrada = FCaminhoLocal(args[2]);
    const QByteArray documento = assinadorLer(entrada);
    const TCertificadoA1 certificado(config.nomeCertificado, config.senhaCertificado);
    const QByteArray assinado = FAssinarXml(documento, QFileInfo(entrada).fileName(), args[1].toUtf8(), certificado);
    PGravarArquivo(FCaminhoLocal(args[3]), assinado);
    return;
  }
  const auto servico = assinadorServicos().constFind(comando);
  if (servico == assinadorServicos().constEnd())
    throw std::runtime_error(QStringLiteral("Comando desconhecido: %1").arg(args.first()).toStdString());
  if (args.size() != 5)
    throw std::runtime_error(
        QStringLiteral("Uso: %1 <url> <uf;versão> <arquivo> <arquivo de retorno>").arg(comando).toStdString());
  const QByteArray requisicao = assinadorRequisicao(FCaminhoLocal(args[3]));
  const TCertificadoA1 certificado(config.nomeCertificado, config.senhaCertificado);
  const QByteArray resultado = FChamarServicoSoap(args[1], *servico, requisicao, certificado, config);
  PGravarArquivo(FCaminhoLocal(args[4]), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + resultado);
}

} // namespace

int main(int argc, char** argv)
{
  QCoreApplication app(argc, argv);
  QStringList args = app.arguments();
  // The name it was started under picks the settings file.
  const QString nome = QFileInfo(args.takeFirst()).fileName();
  const QString arquivoIni = nome.contains(QLatin1String("NFS-e"), Qt::CaseInsensitive) ? QStringLiteral("ZIV_NFSe.ini")
                                                                                       : QStringLiteral("ZIV_NFe.ini");
  const QString pasta = QCoreApplication::applicationDirPath();
  try {
    TConfiguracaoAssinador config = FLerConfiguracaoAssinador(QDir(pasta).filePath(arquivoIni), pasta);
    PAplicarEntradaAssinador(config, assinadorEntrada());
    assinadorExecutar(args, config);
  } catch (const std::exception& e) {
    assinadorEscreve("Erro Fatal\r\n" + QByteArray(e.what()) + "\r\n");
    return 1;
  }
  assinadorEscreve("Processo concluído\r\n");
  return 0;
}

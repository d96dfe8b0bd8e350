#include "fiscal/deploy/UAtualizarNFe.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// One row of the provider table: the provider codes it serves, the G2KA
// condition (-1 either, 1 only with, 0 only without), the resource prefix and
// the files, each "file" or "file=resource".
struct TConjuntoXsdNFSe {
  QList<int> prefeituras;
  int g2ka;
  const char* prefixo;
  QStringList arquivos;
};

QStringList axn_comSufixo(const QStringList& bases, const QString& sufixo)
{
  QStringList r;
  for (const QString& b : bases) r << b + sufixo;
  return r;
}

QStringList axn_ginfes()
{
  QStringList r = {"xmldsig-core-schema20020212_v03.xsd", "xmldsig-core-schema_v02.xsd", "tipos_v03.xsd",
                   "tipos_v02.xsd"};
  for (const char* s : {"servico_enviar_lote_rps", "servico_consultar_situacao_lote_rps", "servico_consultar_nfse_rps",
                        "servico_consultar_nfse", "servico_consultar_lote_rps", "servico_cancelar_nfse"})
    r << QString::fromLatin1(s) + "_resposta_v03.xsd" << QString::fromLatin1(s) + "_envio_v03.xsd"
      << QString::fromLatin1(s) + "_envio_v02.xsd";
  r << QStringLiteral("cabecalho_v03.xsd");
  return r;
}

const QStringList& axn_servicosAbrasf()
{
  static const QStringList r = {
    "servico_cancelar_nfse_envio",         "servico_cancelar_nfse_resposta",
    "servico_consultar_lote_rps_envio",    "servico_consultar_lote_rps_resposta",
    "servico_consultar_nfse_envio",        "servico_consultar_nfse_resposta",
    "servico_consultar_nfse_rps_envio",    "servico_consultar_nfse_rps_resposta",
    "servico_consultar_situacao_lote_rps_envio", "servico_consultar_situacao_lote_rps_resposta",
    "servico_enviar_lote_rps_envio",       "servico_enviar_lote_rps_resposta"};
  return r;
}

const QList<TConjuntoXsdNFSe>& axn_conjuntos()
{
  const QStringList nfseDsig = {"nfse.xsd", "xmldsig-core-schema20020212.xsd"};
  static const QList<TConjuntoXsdNFSe> c = {
    {{0}, -1, "BHXSD", {"nfse.xsd", "xmldsig-core-schema.xsd", "xmldsig-core-schema20020212.xsd"}},
    {{1}, 1, "IssSPXSD",
     axn_comSufixo({"PedidoCancelamentoLote", "PedidoCancelamentoNFe", "PedidoConsultaCNPJ", "PedidoConsultaLote",
                    "PedidoConsultaNFe", "PedidoConsultaNFePeriodo", "PedidoEnvioLoteRPS", "PedidoEnvioRPS",
                    "PedidoInformacoesLote", "RetornoCancelamentoNFe", "RetornoConsulta", "RetornoConsultaCNPJ",
                    "RetornoEnvioLoteRPS", "RetornoEnvioRPS", "RetornoInformacoesLote", "TiposNFe",
                    "xmldsig-core-schema"},
                   "_v01.xsd")},
    {{1}, 0, "",
     {"xmldsig-core-schema_v01.xsd=SPXSDxmldsigcoreschema", "TiposNFe_v01.xsd=SPXSDTiposNFe",
      "PedidoEnvioRPS_v01.xsd=SPXSDPedidoEnvioRPS", "PedidoEnvioLoteRPS_v01.xsd=SPXSDPedidoEnvioLoteRPS"}},
    {{2}, -1, "",
     {"xmldsig-core-schema_v01.xsd=RJXSDxmldsigcoreschema", "tipos_nfse_v01.xsd=RJXSDtiposnfsev",
      "nfse_pcrj_v01.xsd=RJXSDnfsepcrj"}},
    {{3}, -1, "CMPXSD",
     {"xmldsig-core-schema_v1.01.xsd=CMPXSDxmldsigcoreschema", "Tipos.xsd", "ReqEnvioLoteRPS.xsd"}},
    {{4}, 1, "PRONIMXSD", {"xmldsig-core-schema20020212.xsd", "nfse.xsd=PRONIMXSDnfsev202"}},
    {{4}, 0, "MOCXSD",
     {"xmldsig-core-schema20020212.xsd=MOCXSDxmldsigcoreschema", "tipos_simples.xsd", "tipos_complexos.xsd"}},
    {{5}, -1, "NLXSD", {"nfse.xsd", "xmldsig-core-schema.xsd"}},
    {{6}, -1, "DFXSD", {"nfse.xsd", "xmldsig-core-schema20020212.xsd=DFXSDxmldsigcoreschema"}},
    {{7, 8, 23, 28, 35}, -1, "GINFESXSD", axn_ginfes()},
    {{39}, -1, "GINFESXSD", axn_ginfes().mid(0, 4)},
    {{9}, -1, "IPMXSD", nfseDsig},
    {{10, 12, 19, 36, 38}, -1, "WebIssXSD", nfseDsig},
    {{11, 43}, -1, "ElXSD", nfseDsig},
    {{14}, -1, "LibreXSD", nfseDsig},
    {{16}, -1, "SystemProXSD", nfseDsig},
    {{18}, -1, "IssVitoriaXSD", nfseDsig},
    {{24}, -1, "AbacoXSD", nfseDsig},
    {{25, 27}, -1, "GovDigitalXSD", nfseDsig},
    {{26, 34}, -1, "IssDigitalXSD", nfseDsig},
    {{29}, -1, "IssNetXSD", nfseDsig},
    {{30}, -1, "FiorilliXSD", nfseDsig},
    {{32}, -1, "SigCorpXSD", nfseDsig},
    {{33}, -1, "SiapNetXSD", nfseDsig},
    {{37}, -1, "ETHERIUMXSD", {"nfse.xsd=ETHERIUMXSDnfsev204", "xmldsig-core-schema20020212.xsd"}},
    {{40}, -1, "SinteseXSD",
     {"nfse.xsd", "xmldsig-core-schema20020212.xsd=SintesepXSDxmldsigcoreschema20020212"}},
    {{41, 45}, -1, "SmarAPDXSD", nfseDsig},
    {{46}, -1, "SudoesteXSD", nfseDsig},
    {{48}, -1, "",
     {"nfse.xsd=SmarAPDXSDnfse204", "xmldsig-core-schema20020212.xsd=SmarAPDXSDxmldsigcoreschema20020212204"}},
    {{15, 20, 21}, -1, "BethaXSD202", {"nfse_v202.xsd", "xmldsig-core-schema20020212.xsd"}},
    {{17}, -1, "IssRecifeXSD", {"nfse.xsd", "xmldsig-core-schema_v01.xsd"}},
    {{42}, -1, "AbacoXSD", {"nfse_v2010.xsd", "xmldsig-core-schema20020212.xsd"}},
    {{47}, -1, "WebIssXSD10",
     axn_comSufixo(axn_servicosAbrasf() + QStringList{"servico_gerar_nfse_envio", "servico_gerar_nfse_resposta",
                                                      "tipos_complexos", "tipos_simples", "xmldsig-core-schema20020212"},
                   ".xsd")},
    {{49}, -1, "BethaXSD", axn_comSufixo(axn_servicosAbrasf() + QStringList{"TiposNFe", "xmldsig-core-schema"}, "_v01.xsd")},
    {{999}, -1, "PadraoNacional",
     axn_comSufixo({"DPS", "evento", "NFSe", "pedRegEvento", "tiposComplexos", "tiposEventos", "tiposSimples",
                    "xmldsig-core-schema"},
                   "_v1.00.xsd")},
  };
  return c;
}

QString axn_recurso(const QString& prefixo, const QString& arquivo, bool mantemSublinhado)
{
  QString base = arquivo;
  if (base.endsWith(QLatin1String(".xsd"), Qt::CaseInsensitive)) base.chop(4);
  base.remove('-').remove('.');
  if (!mantemSublinhado) base.remove('_');
  return prefixo + base;
}

} // namespace

TAtualizarNFe::TAtualizarNFe(TConexaoBanco* conexao, const QString& codEmpresa)
  : m_conexao(conexao), m_codEmpresa(codEmpresa)
{
}

QString TAtualizarNFe::FTextoParametro(const QString& coluna) const
{
  try {
    TConsulta q(m_conexao);
    q.setSQL("SELECT " + coluna + " FROM PARANFSE WHERE CODEMPRESA = :CODEMPRESA");
    q.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(m_codEmpresa);
    q.Open();
    return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
  } catch (const EErro&) {
    return {};
  }
}

int TAtualizarNFe::FPrefeitura() const
{
  bool ok = false;
  const int r = FTextoParametro(QStringLiteral("PREFEITURA")).toInt(&ok);
  return ok ? r : 0;
}

bool TAtualizarNFe::FIntegraG2ka() const
{
  return FTextoParametro(QStringLiteral("INTEGG2KA")) == QLatin1String("S");
}

QList<TArquivoXsdNFSe> TAtualizarNFe::FArquivosXsdNFSe(int prefeitura, bool integraG2ka)
{
  for (const TConjuntoXsdNFSe& c : axn_conjuntos()) {
    if (!c.prefeituras.contains(prefeitura)) continue;
    if (c.g2ka >= 0 && (c.g2ka == 1) != integraG2ka) continue;
    const QString prefixo = QString::fromLatin1(c.prefixo);
    const bool nacional = prefeitura == 999;
    QList<TArquivoXsdNFSe> r;
    for (const QString& a : c.arquivos) {
      const QString arquivo = a.section('=', 0, 0);
      QString recurso = a.section('=', 1);
      if (recurso.isEmpty()) recurso = axn_recurso(prefixo, arquivo, nacional);
      r << TArquivoXsdNFSe{arquivo, recurso};
    }
    // The national standard's service document has its own resource name.
    if (nacional) r[0].recurso = QStringLiteral("PadraoNacionalDPS_v100");
    return r;
  }
  return {};
}

QStringList TAtualizarNFe::PAtualizarNFSe(const QString& pasta) const
{
  const QString destino =
    pasta.isEmpty() ? QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("nfse_xsd")) : pasta;
  QStringList gravados;
  for (const TArquivoXsdNFSe& a : FArquivosXsdNFSe(FPrefeitura(), FIntegraG2ka())) {
    // Resource names compare without regard to case.
    QString recurso;
    for (const QString& r : QDir(QStringLiteral(":/nfse_xsd")).entryList(QDir::Files))
      if (r.compare(a.recurso, Qt::CaseInsensitive) == 0) recurso = QStringLiteral(":/nfse_xsd/") + r;
    if (recurso.isEmpty()) continue;
    QFile origem(recurso);
    if (!origem.open(QIODevice::ReadOnly)) throw EErro("Falha ao ler o recurso " + a.recurso + ".");
    QDir().mkpath(destino);
    const QString caminho = QDir(destino).filePath(a.arquivo);
    QFile::setPermissions(caminho, QFile::ReadOwner | QFile::WriteOwner);
    QFile::remove(caminho);
    QFile saida(caminho);
    if (!saida.open(QIODevice::WriteOnly) || saida.write(origem.readAll()) < 0)
      throw EErro("Falha ao copiar " + caminho + " para o diretório.");
    gravados << a.arquivo;
  }
  return gravados;
}

/*
 * Copies the signing programs, XML schemas and libraries held as resources in the executable to
 * disk, and records in the database what is done. The update run covers NF-e, NFC-e, CT-e import
 * and libraries inside one transaction, while the NFS-e set is written through a callback of its
 * own. Static functions work out which files are wanted, from provider, dates or version; the
 * resource of each is then located, and PExtrairRecurso does the writing. A rollback undoes rows
 * and flags but not files, so flags are set after the files they vouch for.
 */
#include "fiscal/deploy/UAtualizarNFe.h"
#include "core/base/UExcecao.h"
#include "core/base/UPastaPrograma.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBD.h"
#include "core/bd/UTransacao.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/USessao.h"
#include "schema/UArquivosComplementares.h"
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryFile>
#include <cstdio>

// Stands outside the anonymous namespace because Q_INIT_RESOURCE cannot be used inside one.
// Resources linked from a static library are not visible to QFile or QDir until this has run.
static void axn_iniciaRecursos()
{
  Q_INIT_RESOURCE(esquemas_fiscais);
  Q_INIT_RESOURCE(programas_fiscais);
}

namespace {

// The companion program's file names, by kind and resource.
struct TProgramaAssinador {
  // Also completes a column name in FVersaoExeBanco, so it must be one of the types accepted
  // there.
  const char* tipo;
  const char* recurso;
  const char* arquivo;
};
// The order counts: PAtualizarParametroNFe takes entry 0 for the NF-e and entry 2 for the NFC-e.
constexpr TProgramaAssinador kProgramasAssinador[] = {{"NFe", "NFEEXE", "ZIV_Assinatura_NF-e.exe"},
                                                      {"NFSe", "NFSEEXE", "ZIV_Assinatura_NFS-e.exe"},
                                                      {"NFCe", "NFCEEXE", "ZIV_Assinatura_NFC-e.exe"}};

QString axn_programa(const char* recurso) { return QStringLiteral(":/programas/") + QString::fromLatin1(recurso); }

// The marker before the version text that the companion program carries.
constexpr char kMarcaVersao[] = "VERSAO_ARQUIVO=";

// A resource of a folder of resources by name, compared without regard to
// case; empty when the executable holds none.
QString axn_localizaRecurso(const QString& pasta, const QString& nome)
{
  // Must come before the folder is listed: the index below is built once per folder, and an empty
  // listing would be kept for the rest of the run.
  axn_iniciaRecursos();
  static QHash<QString, QHash<QString, QString>> indices;
  auto it = indices.find(pasta);
  if (it == indices.end()) {
    QHash<QString, QString> indice;
    // The key is in lower case but the value keeps the real spelling, because resource paths
    // themselves are case-sensitive.
    for (const QString& r : QDir(pasta).entryList(QDir::Files)) indice.insert(r.toLower(), pasta + '/' + r);
    it = indices.insert(pasta, indice);
  }
  return it->value(nome.toLower());
}

// A folder as the user typed it (Windows separators allowed) in this
// machine's form.
QString axn_pastaLocal(const QString& pasta) { return QDir::fromNativeSeparators(QString(pasta).replace('\\', '/')); }

QByteArray axn_sha256(const QByteArray& dados) { return QCryptographicHash::hash(dados, QCryptographicHash::Sha256); }

QByteArray axn_sha256Arquivo(const QString& caminho)
{
  QFile f(caminho);
  // An unreadable file gives an empty result, which cannot equal a real digest, so the comparison
  // in PExtrairRecurso fails as it should.
  if (!f.open(QIODevice::ReadOnly)) return {};
  QCryptographicHash h(QCryptographicHash::Sha256);
  h.addData(&f);
  return h.result();
}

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
  // These four must stay in front: provider 39 uses just them, cut out with mid(0, 4) in the
  // provider table.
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
  // Names without ending, because two sets share them: provider 47 adds ".xsd" and provider 49
  // adds "_v01.xsd".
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
  // Plain names in the table get their resource from prefix and file name; "file=resource" is for
  // resources that do not follow that rule. Rows with an empty prefix therefore name the resource
  // of each file. FArquivosXsdNFSe takes the first row that fits, so a provider may appear twice
  // only when the G2KA condition tells the rows apart, as for 1 and 4.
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
  // Turns a file name into a resource name: prefix "BethaXSD202" with "nfse_v202.xsd" gives
  // "BethaXSD202nfsev202". With the underscore kept, "PadraoNacional" with "NFSe_v1.00.xsd" gives
  // "PadraoNacionalNFSe_v100".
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

bool TAtualizarNFe::PAtualizarArquivosDaAtualizacao(TConexaoBanco* conexao, const QString& codEmpresa,
                                                    const QString& pastaPrograma)
{
  try {
    // Opened before the first step, so the flags and CT-e rows written by the steps below stand or
    // fall together.
    TTransacao transacao(conexao);
    TAtualizarNFe deploy(conexao, codEmpresa);
    deploy.setPastaPrograma(pastaPrograma);
    // With true, a company already flagged as updated is passed over, so repeating the update does
    // not write its schemas again.
    deploy.PAtualizarNFe(true);
    deploy.PAtualizarNFCe(true);
    deploy.PConfigurarImportacaoCTe();
    // These are keys of the table in PAtualizarDLLs; a name that is not there copies nothing and
    // raises nothing.
    for (const char* biblioteca : {"MQPAPIDLL", "RESTDLL", "LIBCRYPTODLL", "LIBEXSLTDLL", "LIBICONVDLL", "LIBSSLDLL",
                                   "LIBXML2DLL", "LIBXSLTDLL"})
      deploy.PAtualizarDLLs(QString::fromLatin1(biblioteca));
    // Reached only when no step raised an error, which is what makes the flags valid.
    transacao.confirmar();
    return true;
  } catch (const EErro& e) {
    // Rolled back with the transaction (files already written stay) and
    // raised again for the update window to report.
    throw EErro(e.mensagem());
  }
}

void PRegistraArquivosComplementares()
{
  // The first callback works for the branch logged in at the time it runs, not at registration.
  // The second gets its company from the caller and does not open the transaction used by the
  // update run.
  TArquivosComplementares::setAposAtualizacao([](TConexaoBanco* conexao) {
    TAtualizarNFe::PAtualizarArquivosDaAtualizacao(conexao, TAtualizarNFe::FFilialLogada());
  });
  TArquivosComplementares::setArquivosNFSe([](TConexaoBanco* conexao, const QString& codEmpresa) {
    TAtualizarNFe(conexao, codEmpresa).PAtualizarNFSe();
  });
}

QString TAtualizarNFe::FFilialLogada()
{
  const TSessao* s = TSessao::get();
  return s->existeFilialLogada() ? s->getFilialLogada()->GetCodempresa() : QString();
}

QString TAtualizarNFe::FTextoParametro(const QString& coluna) const
{
  try {
    TConsulta q(m_conexao);
    // A column name cannot be a bound parameter, so it is joined into the text; it must come from
    // the code, as PREFEITURA and INTEGG2KA do, and not from input.
    q.setSQL("SELECT " + coluna + " FROM PARANFSE WHERE CODEMPRESA = :CODEMPRESA");
    q.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(m_codEmpresa);
    q.Open();
    return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
  } catch (const EErro&) {
    // A failed read looks the same as a parameter left blank, so the callers fall back to their
    // defaults instead of stopping.
    return {};
  }
}

int TAtualizarNFe::FPrefeitura() const
{
  bool ok = false;
  // Blank or non-numeric text gives 0, and 0 is itself a code in the provider table: a company
  // without this parameter gets the files of that row.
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
    // -1 lets either case through. Provider 4 with G2KA skips the row marked 0 and takes
    // "PRONIMXSD"; without it, the row marked 1 is skipped and "MOCXSD" is used.
    if (c.g2ka >= 0 && (c.g2ka == 1) != integraG2ka) continue;
    const QString prefixo = QString::fromLatin1(c.prefixo);
    // Code 999 keeps the underscores in its resource names, and its first entry gets a fixed
    // resource further down, so "DPS" has to stay first in that row.
    const bool nacional = prefeitura == 999;
    QList<TArquivoXsdNFSe> r;
    for (const QString& a : c.arquivos) {
      // "nfse.xsd=PRONIMXSDnfsev202" splits into file and resource; "Tipos.xsd" has no second
      // part, so its resource name is derived.
      const QString arquivo = a.section('=', 0, 0);
      QString recurso = a.section('=', 1);
      if (recurso.isEmpty()) recurso = axn_recurso(prefixo, arquivo, nacional);
      r << TArquivoXsdNFSe{arquivo, recurso};
    }
    // The national standard's service document has its own resource name.
    if (nacional) r[0].recurso = QStringLiteral("PadraoNacionalDPS_v100");
    return r;
  }
  // A provider code without a row, such as 13, is not an error: there are simply no schemas to
  // write.
  return {};
}

QStringList TAtualizarNFe::PAtualizarNFSe(const QString& pasta) const
{
  const QString programa = pastaPrograma();
  QDir().mkpath(programa + QStringLiteral("Temp"));
  // All three signing programs are renewed here, whatever the provider, and forced, so the version
  // recorded in the database does not hold the copy back.
  for (const TProgramaAssinador& p : kProgramasAssinador)
    PAtualizarExecutavel(QString::fromLatin1(p.tipo), axn_programa(p.recurso), programa + QString::fromLatin1(p.arquivo),
                         true);
  const QString destino = pasta.isEmpty() ? programa + QStringLiteral("nfse_xsd") : pasta;
  // Holds only the names really written, so the caller can tell a set that is absent from the
  // build from one that was installed.
  QStringList gravados;
  const int prefeitura = FPrefeitura();
  const bool integraG2ka = FIntegraG2ka();
  for (const TArquivoXsdNFSe& a : FArquivosXsdNFSe(prefeitura, integraG2ka)) {
    // The provider sets this build does not hold are passed over.
    const QString recurso = axn_localizaRecurso(QStringLiteral(":/nfse_xsd"), a.recurso);
    if (recurso.isEmpty()) continue;
    PExtrairRecurso(QDir(destino).filePath(a.arquivo), recurso, true);
    gravados << a.arquivo;
  }
  // The direct set of provider 1 is of no use without its types file.
  const QString tipos = QStringLiteral("TiposNFe_v01.xsd");
  // When nothing was written the check is skipped, so a build without this set returns an empty
  // list. The test looks at the disk, so a types file from an earlier run also satisfies it.
  if (prefeitura == 1 && !integraG2ka && !gravados.isEmpty() && !QFileInfo::exists(QDir(destino).filePath(tipos)))
    throw EErro(QStringLiteral("Falha ao copiar %1 para o diretório.").arg(tipos));
  return gravados;
}

QString TAtualizarNFe::pastaPrograma() const
{
  // The folder set on the object wins over the program's own. The slash at the end is part of the
  // contract: callers append file names directly.
  QString r = m_pastaPrograma.isEmpty() ? FPastaPrograma() : m_pastaPrograma;
  if (!r.endsWith('/')) r += '/';
  return r;
}

void TAtualizarNFe::PExtrairRecurso(const QString& caminho, const QString& recurso, bool sobrescrever, bool programa)
{
  axn_iniciaRecursos();
  const QFileInfo destino(caminho);
  // The folder is created even when the file turns out to exist already and nothing is written.
  QDir().mkpath(destino.absolutePath());
  if (destino.exists() && !sobrescrever) return;
  QFile origem(recurso);
  if (!origem.open(QIODevice::ReadOnly))
    throw EErro("Falha ao carregar o recurso " + QFileInfo(recurso).fileName() + " do programa.");
  const QByteArray dados = origem.readAll();
  const auto falha = [&caminho] { return EErro("Falha ao copiar " + caminho + " para o diretório."); };
  // Written beside the target and renamed over it, so the target is either
  // the old file or the whole new one.
  QTemporaryFile temporario(destino.absolutePath() + QStringLiteral("/.orv-XXXXXX"));
  // A short write or a failed flush, as on a full disk, stops here while the target is still
  // untouched.
  if (!temporario.open() || temporario.write(dados) != dados.size() || !temporario.flush()) throw falha();
  // QTemporaryFile creates its file for the owner alone, so reading is opened to group and others
  // before the file takes its final name; programs may also be run.
  QFileDevice::Permissions permissoes = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
  if (programa) permissoes |= QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
  if (!temporario.setPermissions(permissoes)) throw falha();
  // Closed first so that the check below reads back what reached the file.
  temporario.close();
  // Programs are compared by digest with the resource before the old copy is removed; schemas and
  // libraries rely on the byte count above.
  if (programa && axn_sha256Arquivo(temporario.fileName()) != axn_sha256(dados)) throw falha();
  // A read-only file (or a link) in the way goes.
  if (destino.exists() || destino.isSymLink()) {
    // Windows refuses to delete a read-only file, and std::rename there does not replace an
    // existing one, hence the permission and the removal. A failed removal is not tested here, as
    // the rename reports the outcome.
    QFile::setPermissions(caminho, QFile::ReadOwner | QFile::WriteOwner);
    QFile::remove(caminho);
  }
  if (std::rename(QFile::encodeName(temporario.fileName()).constData(), QFile::encodeName(caminho).constData()) != 0)
    throw falha();
  // Only now is the automatic removal turned off; each error before this point leaves it on, so no
  // temporary file stays in the folder.
  temporario.setAutoRemove(false);
}

QString TAtualizarNFe::FVersaoArquivo(const QString& caminho)
{
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray dados = f.readAll();
  // The version is searched for in the raw bytes, so the program is neither run nor parsed as an
  // executable.
  const qsizetype i = dados.indexOf(kMarcaVersao);
  if (i < 0) return {};
  // sizeof counts the closing null of the marker, which is not in the searched text, so one is
  // taken off.
  const qsizetype inicio = i + qsizetype(sizeof(kMarcaVersao) - 1);
  // The scan takes digits and dots, 24 characters at most, and stops at the first other byte, so
  // whatever follows the version is left out.
  qsizetype fim = inicio;
  while (fim < dados.size() && fim - inicio < 24 && (std::isdigit(uchar(dados[fim])) || dados[fim] == '.')) ++fim;
  const QStringList partes = QString::fromLatin1(dados.mid(inicio, fim - inicio)).split('.');
  if (partes.size() != 4) return {};
  QStringList r;
  for (const QString& p : partes) {
    bool ok = false;
    const uint n = p.toUInt(&ok);
    if (!ok || n > 0xFFFF) return {};
    r << QString::number(n);
  }
  return r.join('.');
}

QString TAtualizarNFe::FVersaoExeBanco(const QString& tipo) const
{
  static const QStringList tipos = {QStringLiteral("NFe"), QStringLiteral("NFSe"), QStringLiteral("NFCe")};
  try {
    // The type becomes part of the column name, so anything outside the list is stopped before the
    // SQL is built. The text thrown here is not seen: the handler below replaces it.
    if (!tipos.contains(tipo)) throw EErro(QStringLiteral("tipo"));
    TConsulta q(m_conexao);
    q.setSQL("Select VersaoExe" + tipo + " From VersaoExeZIV");
    q.Open();
    return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
  } catch (const EErro&) {
    // A missing table or column means a database older than the program, so any database error
    // ends in the request to update it. A table without rows is no error and gives an empty
    // version.
    throw EErro(QStringLiteral("Efetue a atualização da base de dados."));
  }
}

void TAtualizarNFe::PAtualizarExecutavel(const QString& tipo, const QString& recurso, const QString& caminho,
                                         bool forcado) const
{
  axn_iniciaRecursos();
  // Read even when the copy is forced, so a database not yet updated raises its error before a
  // program file is touched.
  const QString registrada = FVersaoExeBanco(tipo);
  const bool existe = QFileInfo::exists(caminho);
  // The comparison is of texts, in the form FVersaoArquivo returns, without leading zeros. A
  // program without a readable version gives an empty text and is replaced as soon as a version is
  // recorded.
  const QString atual = FVersaoArquivo(caminho);
  // Without a recorded version a program that is there is left as it is.
  if (!forcado && existe && (registrada.isEmpty() || registrada == atual)) return;
  {
    // The resource is checked before the old program goes.
    QFile origem(recurso);
    // The inner block closes the resource again before PExtrairRecurso opens it.
    if (!origem.open(QIODevice::ReadOnly))
      throw EErro("Falha ao carregar o recurso " + QFileInfo(recurso).fileName() + " do programa.");
  }
  // A program in use cannot go; it then stays as it was.
  QFile::remove(caminho);
  // exists() answers false for a link whose target is gone, so the link is tested separately. If
  // the old program could not be removed, the copy is skipped and no error is raised, since the
  // check that follows asks only whether a file is there.
  if (!QFileInfo::exists(caminho) && !QFileInfo(caminho).isSymLink()) PExtrairRecurso(caminho, recurso, false, true);
  if (!QFileInfo::exists(caminho))
    throw EErro(QStringLiteral("Falha ao copiar %1 para o diretório.").arg(caminho));
}

QDate TAtualizarNFe::FDataParametro(const QString& sql, const QString& chave) const
{
  // An absent key has no date; a failed read is raised, not taken as one.
  TConsulta q(m_conexao);
  q.setSQL(sql);
  q.ParamByName(QStringLiteral("CHAVE")).setAsString(chave);
  // Bound only when the SQL mentions it: the PARADIV query has no company, and binding a parameter
  // that is not there would not fit it.
  if (sql.contains(QLatin1String(":CODEMPRESA"))) q.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(m_codEmpresa);
  q.Open();
  // The invalid date returned here has a meaning further on: FArquivosXsdNFe treats a note without
  // a date as in force.
  if (q.IsEmpty() || q.Fields(0).IsNull()) return {};
  return q.Fields(0).AsDateTime().date();
}

TDatasNotaTecnica TAtualizarNFe::FDatasNotaTecnica(bool nfce) const
{
  // PARADIV holds dates for the whole database, PARADIVEMP for one company. The 2018 dates are
  // shared by NF-e and NFC-e; the 2020 one has a key for each.
  const QString paradiv = QStringLiteral("SELECT CAMPODATE FROM PARADIV WHERE ID_DESCRICAO = :CHAVE");
  const QString paradivemp =
    QStringLiteral("SELECT CAMPODATE FROM PARADIVEMP WHERE ID_DESCRICAO = :CHAVE AND ID_CODEMPRESA = :CODEMPRESA");
  TDatasNotaTecnica r;
  r.nt2018v100 = FDataParametro(paradiv, QStringLiteral("DATA_NT_2018.005_1.0"));
  r.nt2018v110 = FDataParametro(paradiv, QStringLiteral("NOTATECNICA_2018.005_1.10"));
  r.nt2020 = FDataParametro(paradivemp, nfce ? QStringLiteral("DATA_NT_2020.006_1.0_NFCE")
                                             : QStringLiteral("DATA_NT_2020.006_1.0"));
  return r;
}

QList<TArquivoXsdNFe> TAtualizarNFe::FArquivosXsdNFe(const QDate& hoje, const TDatasNotaTecnica& datas)
{
  QList<TArquivoXsdNFe> r;
  // The resource name follows from the file name without a prefix: "leiauteNFe_v4.00.xsd" gives
  // "leiauteNFev400". An optional file is left out when the build lacks it, while a required one
  // stops the whole set.
  const auto adiciona = [&r](const QString& arquivo, bool opcional) {
    r << TArquivoXsdNFe{arquivo, axn_recurso(QString(), arquivo, false), opcional};
  };
  for (const char* a :
       {"cancNFe_v2.00.xsd", "consCad_v2.00.xsd", "consReciNFe_v2.00.xsd", "consSitNFe_v2.01.xsd",
        "consStatServ_v2.00.xsd", "e110111_v1.00.xsd", "envEventoCancNFe_v1.00.xsd", "enviNFe_v2.00.xsd",
        "eventoCancNFe_v1.00.xsd", "inutNFe_v2.00.xsd", "leiauteCancNFe_v2.00.xsd", "leiauteConsSitNFe_v2.01.xsd",
        "leiauteConsStatServ_v2.00.xsd", "leiauteConsultaCadastro_v2.00.xsd", "leiauteEvento_v1.00.xsd",
        "leiauteEventoCancNFe_v1.00.xsd", "leiauteInutNFe_v2.00.xsd", "leiauteNFe_v2.00.xsd", "nfe_v2.00.xsd",
        "procCancNFe_v2.00.xsd", "procEventoCancNFe_v1.00.xsd", "procInutNFe_v2.00.xsd", "procNFe_v2.00.xsd",
        "retCancNFe_v2.00.xsd", "retConsCad_v2.00.xsd", "retConsReciNFe_v2.00.xsd", "retConsSitNFe_v2.01.xsd",
        "retConsStatServ_v2.00.xsd", "retEnvEventoCancNFe_v1.00.xsd", "retEnviNFe_v2.00.xsd",
        "retInutNFe_v2.00.xsd", "tiposBasico_v1.03.xsd", "xmldsig-core-schema_v1.01.xsd"})
    adiciona(QString::fromLatin1(a), true);
  // Each of these 18 names is wanted in both versions below, which makes 36 required files.
  const char* bases[] = {"consReciNFe",     "consSitNFe",      "consStatServ",       "enviNFe",
                         "inutNFe",         "leiauteConsSitNFe", "leiauteConsStatServ", "leiauteInutNFe",
                         "leiauteNFe",      "nfe",             "procInutNFe",        "procNFe",
                         "retConsReciNFe",  "retConsSitNFe",   "retConsStatServ",    "retEnviNFe",
                         "retInutNFe",      "tiposBasico"};
  for (const char* versao : {"_v3.10.xsd", "_v4.00.xsd"})
    for (const char* b : bases) adiciona(QString::fromLatin1(b) + QString::fromLatin1(versao), false);
  // The technical-note layouts replace files written above.
  const auto emVigor = [&hoje](const QDate& inicio) { return !inicio.isValid() || hoje >= inicio; };
  // The file keeps its name on disk and only the source of its content changes, so the entry must
  // already be in the list; a name not found changes nothing.
  const auto substitui = [&r](const QString& arquivo, const QString& recurso) {
    for (TArquivoXsdNFe& a : r)
      if (a.arquivo == arquivo) a.recurso = recurso;
  };
  // The replacements run from the oldest to the newest and the last one wins. With the 1.0 date
  // past and the 1.10 date ahead, the layout is "leiauteNFev400v100"; once both are past it is
  // "leiauteNFev400v110". The query layout is the same for either date.
  if (emVigor(datas.nt2018v100) || emVigor(datas.nt2018v110)) {
    substitui(QStringLiteral("leiauteNFe_v4.00.xsd"), QStringLiteral("leiauteNFev400v100"));
    substitui(QStringLiteral("leiauteConsSitNFe_v4.00.xsd"), QStringLiteral("leiauteConsSitNFev400v110"));
    if (emVigor(datas.nt2018v110)) substitui(QStringLiteral("leiauteNFe_v4.00.xsd"), QStringLiteral("leiauteNFev400v110"));
  }
  // Comes last so that it overrides both 2018 layouts. With no dates recorded at all, this is the
  // layout installed.
  if (emVigor(datas.nt2020))
    substitui(QStringLiteral("leiauteNFe_v4.00.xsd"), QStringLiteral("leiauteNFev4002020006v100"));
  for (const char* a : {"leiauteEPEC_v1.00.xsd", "envEPEC_v1.00.xsd", "retEnvEPEC_v1.00.xsd", "procEPEC_v1.00.xsd",
                        "EPEC_v1.00.xsd"})
    adiciona(QString::fromLatin1(a), false);
  return r;
}

void TAtualizarNFe::PGravarXSDNFe(const QString& pasta, bool nfce) const
{
  // A date set on the object takes the place of today's, which allows the layouts of another day
  // to be chosen.
  const QDate hoje = m_hoje.isValid() ? m_hoje : QDate::currentDate();
  const QList<TArquivoXsdNFe> arquivos = FArquivosXsdNFe(hoje, FDatasNotaTecnica(nfce));
  // Every resource found before the first file is written.
  QList<QPair<QString, QString>> gravar;
  for (const TArquivoXsdNFe& a : arquivos) {
    const QString recurso = axn_localizaRecurso(QStringLiteral(":/esquemas_nfe"), a.recurso);
    // The two cases differ only in the optional mark: an absent optional file is dropped, an
    // absent required one raises before the folder is changed.
    if (recurso.isEmpty() && a.opcional) continue;
    if (recurso.isEmpty()) throw EErro("Falha ao carregar o recurso " + a.recurso + " do programa.");
    gravar << qMakePair(QDir(pasta).filePath(a.arquivo), recurso);
  }
  for (const auto& [caminho, recurso] : gravar) PExtrairRecurso(caminho, recurso, true);
}

void TAtualizarNFe::PAtualizarParametroNFe(bool nfce, bool verificar)
{
  try {
    const QString tabela = nfce ? QStringLiteral("PARANFCE") : QStringLiteral("PARANFE");
    // A database without this column has nowhere to record the work, so nothing is done and no
    // error is raised.
    if (!TFuncoesBD::FExisteCampo(m_conexao, tabela, QStringLiteral("ATUALIZOUXSD"))) return;
    QString pasta;
    QString feito;
    {
      TConsulta q(m_conexao);
      q.setSQL("SELECT DIRETORIOXSD, ATUALIZOUXSD FROM " + tabela + " WHERE CODEMPRESA = :CODEMPRESA");
      q.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(m_codEmpresa);
      q.Open();
      // A company without a parameter row does not use this document, so there is nothing to
      // install.
      if (q.IsEmpty()) return;
      pasta = q.Fields(0).AsString().trimmed();
      feito = q.Fields(1).AsString().trimmed();
    }
    // The two tables mark completion differently, "1" for the NFC-e and "S" for the NF-e; the
    // UPDATE at the end must write the same values.
    if (verificar && feito == (nfce ? QLatin1String("1") : QLatin1String("S"))) return;
    pasta = axn_pastaLocal(pasta);
    // The folder is not created here: when it is blank or cannot be reached the method returns
    // with the flag unset, so a later run tries again.
    if (pasta.isEmpty() || !QFileInfo(pasta).isDir()) return;
    const TProgramaAssinador& p = kProgramasAssinador[nfce ? 2 : 0];
    PAtualizarExecutavel(QString::fromLatin1(p.tipo), axn_programa(p.recurso), pastaPrograma() + QString::fromLatin1(p.arquivo),
                         true);
    PGravarXSDNFe(pasta, nfce);
    // The flag goes in last. An error in the program or the schemas leaves by the handler and the
    // company remains to be updated.
    TConsulta u(m_conexao);
    u.setSQL("UPDATE " + tabela + " SET ATUALIZOUXSD = " + (nfce ? QStringLiteral("1") : QStringLiteral("'S'")) +
             " WHERE CODEMPRESA = :CODEMPRESA");
    u.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(m_codEmpresa);
    u.ExecSQL();
  } catch (const EErro& e) {
    throw EErro(e.mensagem());
  }
}

void TAtualizarNFe::PAtualizarNFe(bool verificar) { PAtualizarParametroNFe(false, verificar); }

void TAtualizarNFe::PAtualizarNFCe(bool verificar) { PAtualizarParametroNFe(true, verificar); }

QStringList TAtualizarNFe::PAtualizarDLLs(const QString& recurso) const
{
  // Pairs of resource name and file name on disk. The comparison with the argument is exact,
  // including case, and an empty argument selects the whole table.
  static const char* const kBibliotecas[][2] = {
    {"MP2032DLL", "mp2032.dll"},        {"SIUSBXPDLL", "SiUSBXp.dll"},   {"CISDLL", "miniImpressorasCIS.dll"},
    {"DARUMADLL", "DarumaFrameWork.dll"}, {"SATDLL", "SAT.dll"},         {"MQPAPIDLL", "MQPAPI_DLL.dll"},
    {"DLLSAT", "dllsat.dll"},           {"LIBCRYPTODLL", "libcrypto-1_1.dll"}, {"LIBEXSLTDLL", "libexslt.dll"},
    {"LIBICONVDLL", "libiconv.dll"},    {"LIBSSLDLL", "libssl-1_1.dll"}, {"LIBXML2DLL", "libxml2.dll"},
    {"LIBXSLTDLL", "libxslt.dll"}};
  QStringList gravados;
  for (const auto& b : kBibliotecas) {
    if (!recurso.isEmpty() && recurso != QLatin1String(b[0])) continue;
    // Windows libraries: the executable carries none, so each is passed over.
    const QString origem = axn_localizaRecurso(QStringLiteral(":/bibliotecas"), QString::fromLatin1(b[0]));
    if (origem.isEmpty()) continue;
    // Existing libraries are not overwritten; the name still joins the list returned, which
    // therefore means present and not newly copied.
    PExtrairRecurso(pastaPrograma() + QString::fromLatin1(b[1]), origem, false);
    gravados << QString::fromLatin1(b[1]);
  }
  return gravados;
}

QStringList TAtualizarNFe::FArquivosXsdCTe(const QString& versao)
{
  static const QStringList v300 = {
    "consReciCTeTiposBasico", "consReciCTe",        "consSitCTeTiposBasico", "consSitCTe",
    "consStatServCTe",        "consStatServTiposBasico", "cteModalAereo",    "cteModalAquaviario",
    "cteModalDutoviario",     "cteModalFerroviario", "cteModalRodoviarioOS", "cteModalRodoviario",
    "cteMultiModal",          "cteOS",              "cteTiposBasico",        "cte",
    "enviCTe",                "evCancCECTe",        "evCancCTe",             "evCCeCTe",
    "evCECTe",                "eventoCTeTiposBasico", "eventoCTe",           "evEPECCTe",
    "evGTV",                  "evPrestDesacordo",   "evRegMultimodal",       "GTVe",
    "inutCTeTiposBasico",     "inutCTe",            "procCTeOS",             "procCTe",
    "procEventoCTe",          "procGTVe",           "procInutCTe",           "retConsReciCTe",
    "retConsSitCTe",          "retConsStatServCTe", "retCTeOS",              "retCTe",
    "retEnviCTe",             "retEventoCTe",       "retGTVe",               "retInutCTe",
    "tiposGeralCTe"};
  // Compared with 3.00, this list has no consReciCTe, enviCTe or their answers, and adds evIECTe,
  // evCancIECTe and evCancPrestDesacordo. The two are kept apart for that reason.
  static const QStringList v400 = {
    "consSitCTeTiposBasico", "consSitCTe",          "consStatServCTe",      "consStatServTiposBasico",
    "cteModalAereo",         "cteModalAquaviario",  "cteModalDutoviario",   "cteModalFerroviario",
    "cteModalRodoviarioOS",  "cteModalRodoviario",  "cteMultiModal",        "cteOS",
    "cteTiposBasico",        "cte",                 "evCancCECTe",          "evCancCTe",
    "evCancIECTe",           "evCancPrestDesacordo", "evCCeCTe",            "evCECTe",
    "eventoCTeTiposBasico",  "eventoCTe",           "evEPECCTe",            "evGTV",
    "evIECTe",               "evPrestDesacordo",    "evRegMultimodal",      "GTVe",
    "inutCTeTiposBasico",    "inutCTe",             "procCTeOS",            "procCTe",
    "procEventoCTe",         "procGTVe",            "procInutCTe",          "retConsSitCTe",
    "retConsStatServCTe",    "retCTeOS",            "retCTe",               "retEventoCTe",
    "retGTVe",               "retInutCTe",          "tiposGeralCTe"};
  // Any version other than "4.00" takes the 3.00 names but keeps its own text in the ending: "cte"
  // becomes "cte_v3.00.xsd" for "3.00".
  const bool quatro = versao == QLatin1String("4.00");
  QStringList r = axn_comSufixo(quatro ? v400 : v300, "_v" + versao + ".xsd");
  // The signature schema has its own version, the same for both layouts, so it is added after the
  // ending has been applied.
  r << QStringLiteral("xmldsig-core-schema_v1.01.xsd");
  return r;
}

QStringList TAtualizarNFe::PGravarXSDCTe(const QString& pasta)
{
  // Needed here because the resources are looked up directly by path below, without
  // axn_localizaRecurso, which would otherwise load them.
  axn_iniciaRecursos();
  // The GTV-e files came after the 3.00 package this build holds was
  // published; it has none of them.
  static const QStringList ausentes300 = {"GTVe_v3.00.xsd", "procGTVe_v3.00.xsd", "retGTVe_v3.00.xsd"};
  QStringList gravados;
  for (const QString& versao : {QStringLiteral("3.00"), QStringLiteral("4.00")}) {
    // "3.00" becomes the folder ":/esquemas_cte/300".
    const QString pastaRecursos = ":/esquemas_cte/" + QString(versao).remove('.');
    // Every resource of the set found before its first file is written.
    QList<QPair<QString, QString>> gravar;
    for (const QString& a : FArquivosXsdCTe(versao)) {
      const QString recurso = pastaRecursos + '/' + a;
      if (!QFileInfo::exists(recurso)) {
        if (versao == QLatin1String("3.00") && ausentes300.contains(a)) continue;
        throw EErro("Falha ao carregar o recurso " + a + " do programa.");
      }
      gravar << qMakePair(a, recurso);
    }
    for (const auto& [arquivo, recurso] : gravar) {
      PExtrairRecurso(QDir(pasta).filePath(arquivo), recurso, true);
      // Both versions go to one folder and share the signature schema, so that name comes round
      // twice; the 4.00 copy is the one that remains and the name is listed once.
      if (!gravados.contains(arquivo)) gravados << arquivo;
    }
  }
  return gravados;
}

void TAtualizarNFe::PConfigurarImportacaoCTe()
{
  try {
    if (!TFuncoesBD::FExisteCampo(m_conexao, QStringLiteral("CONFCTEIMPORTACAO"), QStringLiteral("ATUALIZOUXSD"))) return;
    // The process's current folder, which may differ from the program folder.
    const QString pasta = QDir::currentPath() + QStringLiteral("/CTe/XSD");
    QDir().mkpath(pasta);
    // The files go first, so the rows below are written only when the schemas they name are in
    // place.
    PGravarXSDCTe(pasta);
    const auto executa = [this](const QString& sql, const QList<QPair<QString, QVariant>>& parametros) {
      TConsulta q(m_conexao);
      q.setSQL(sql);
      for (const auto& [nome, valor] : parametros) {
        // Integers are bound as numbers and the rest as text, so codes and the order must be
        // passed as int.
        if (valor.typeId() == QMetaType::Int) q.ParamByName(nome).setAsInteger(valor.toInt());
        else q.ParamByName(nome).setAsString(valor.toString());
      }
      q.ExecSQL();
    };
    const auto novoCodigo = [this](const char* generator) {
      TConsulta g(m_conexao);
      // RDB$DATABASE has a single row, so the generator advances once per call. Generators stand
      // outside transactions: after a rollback the numbers taken are not given back, which leaves
      // gaps but no duplicates.
      g.setSQL("SELECT GEN_ID(" + QString::fromLatin1(generator) + ", 1) FROM RDB$DATABASE");
      g.Open();
      return g.Fields(0).AsInteger();
    };
    // Only the layouts this build carries are replaced; the other layouts'
    // rows (2.00, typed by the user) stay.
    for (const QString& versao : {QStringLiteral("4.00"), QStringLiteral("3.00")}) {
      // The detail rows go before their parents, because the subquery finds them through
      // CONFCTEIMPORTACAO; in the other order they would be left behind.
      executa(QStringLiteral("DELETE FROM CONFCTEIMPORTACAOXSD WHERE CODIGOCONFCTEIMPORTACAO IN "
                             "(SELECT CODIGO FROM CONFCTEIMPORTACAO WHERE VERSAOLAYOUT = :VERSAO)"),
              {{QStringLiteral("VERSAO"), versao}});
      executa(QStringLiteral("DELETE FROM CONFCTEIMPORTACAO WHERE VERSAOLAYOUT = :VERSAO"),
              {{QStringLiteral("VERSAO"), versao}});
      // Taken before the insert, since the schema rows below refer to their parent by this code.
      const int codigo = novoCodigo("GEN_CONFCTEIMPORTACAO");
      executa(QStringLiteral("INSERT INTO CONFCTEIMPORTACAO (CODIGO, CODEMPRESA, VERSAOLAYOUT, DIRETORIOXSD, "
                             "ATUALIZOUXSD) VALUES (:CODIGO, :CODEMPRESA, :VERSAO, :PASTA, 1)"),
              {{QStringLiteral("CODIGO"), codigo},
               {QStringLiteral("CODEMPRESA"), m_codEmpresa},
               {QStringLiteral("VERSAO"), versao},
               {QStringLiteral("PASTA"), pasta}});
      const QString sufixo = QStringLiteral("_v") + versao + QStringLiteral(".xsd");
      // Restarts for each layout: "cte_v4.00.xsd" gets 1 and "procCTe_v4.00.xsd" gets 2, and the
      // same again for 3.00.
      int ordem = 0;
      for (const QString& base : {QStringLiteral("cte"), QStringLiteral("procCTe")})
        executa(QStringLiteral("INSERT INTO CONFCTEIMPORTACAOXSD (CODIGO, CODIGOCONFCTEIMPORTACAO, ORDEM, NOMEXSD) "
                               "VALUES (:CODIGO, :CONF, :ORDEM, :NOME)"),
                {{QStringLiteral("CODIGO"), novoCodigo("GEN_CONFCTEIMPORTACAOXSD")},
                 {QStringLiteral("CONF"), codigo},
                 {QStringLiteral("ORDEM"), ++ordem},
                 {QStringLiteral("NOME"), base + sufixo}});
    }
  } catch (const EErro& e) {
    throw EErro(e.mensagem());
  }
}

// The deployment of the companion program and of the NF-e, NFC-e and CT-e
// schema sets: the version rule of the program, the technical-note choice of
// the NF-e layout, the per-branch schema folders and their flags, the CT-e
// import's configuration rows, and the end-of-update run in one transaction.
#include "UAmostraCTe.h"
#include "UEsquemaTeste.h"
#include "UFalhaEmCadaComando.h"
#include "UOutraEstacao.h"
#include "core/base/UExcecao.h"
#include "fiscal/cte/UImportaCTeFactory.h"
#include "fiscal/deploy/UAtualizarNFe.h"
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <libxml/xmlschemas.h>

namespace {

QByteArray atnLer(const QString& caminho)
{
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void atnGravar(const QString& caminho, const QByteArray& dados)
{
  QFile::remove(caminho);
  QFile f(caminho);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(dados);
}

// Whether the document validates against the schema file (no network).
QString atnValida(const QString& xsd, const QByteArray& documento)
{
  xmlSchemaParserCtxtPtr p = xmlSchemaNewParserCtxt(QFile::encodeName(xsd).constData());
  xmlSchemaPtr esquema = xmlSchemaParse(p);
  xmlSchemaFreeParserCtxt(p);
  if (!esquema) return QStringLiteral("esquema inválido");
  xmlDocPtr doc = xmlReadMemory(documento.constData(), int(documento.size()), "doc.xml", nullptr, XML_PARSE_NONET);
  xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(esquema);
  const int r = doc ? xmlSchemaValidateDoc(v, doc) : -1;
  xmlSchemaFreeValidCtxt(v);
  xmlFreeDoc(doc);
  xmlSchemaFree(esquema);
  return r == 0 ? QString() : QStringLiteral("documento inválido");
}

class AtualizarNFe : public EsquemaTeste {
protected:
  void SetUp() override
  {
    EsquemaTeste::SetUp();
    programa = pasta.path() + "/programa/";
    xsd = pasta.path() + "/xsd";
    atual = pasta.path() + "/atual";
    QDir().mkpath(programa);
    QDir().mkpath(xsd);
    QDir().mkpath(atual);
    // The CT-e schemas go to the process's current folder.
    pastaAnterior = QDir::currentPath();
    QDir::setCurrent(atual);
  }
  void TearDown() override
  {
    QDir::setCurrent(pastaAnterior);
    EsquemaTeste::TearDown();
  }
  TAtualizarNFe deploy(const QString& filial = QStringLiteral("01"))
  {
    TAtualizarNFe d(cn(), filial);
    d.setPastaPrograma(programa);
    return d;
  }
  QString mensagem(const std::function<void()>& f)
  {
    try {
      f();
    } catch (const EErro& e) {
      return e.mensagem();
    }
    return {};
  }
  // The program this build carries, as the deployer writes it.
  QByteArray programaEmbutido()
  {
    const QString c = pasta.path() + "/embutido.exe";
    TAtualizarNFe::PExtrairRecurso(c, QStringLiteral(":/programas/NFEEXE"), true, true);
    return atnLer(c);
  }
  QTemporaryDir pasta;
  QString programa;
  QString xsd;
  QString atual;
  QString pastaAnterior;
};

// The version of the companion program as it carries it; files without one.
TEST_F(AtualizarNFe, VersaoDoArquivo)
{
  const QByteArray embutido = programaEmbutido();
  ASSERT_GT(embutido.size(), 1000);
  EXPECT_EQ(TAtualizarNFe::FVersaoArquivo(pasta.path() + "/embutido.exe"), "4.0.0.1");
  const struct {
    QByteArray conteudo;
    const char* versao;
  } casos[] = {{QByteArrayLiteral("abc\0VERSAO_ARQUIVO=4.0.12.3\0def"), "4.0.12.3"}, {"VERSAO_ARQUIVO=04.00.1.2", "4.0.1.2"},
               {"VERSAO_ARQUIVO=4.0.12", ""},                   {"VERSAO_ARQUIVO=4.0.70000.1", ""},
               {"sem versão", ""},                               {"", ""}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.conteudo.toStdString());
    atnGravar(pasta.path() + "/p.exe", c.conteudo);
    EXPECT_EQ(TAtualizarNFe::FVersaoArquivo(pasta.path() + "/p.exe"), c.versao);
  }
  EXPECT_EQ(TAtualizarNFe::FVersaoArquivo(pasta.path() + "/nenhum.exe"), "");
}

// The rewrite rule: forced, missing file, or a recorded version differing
// (as text) from the file's; without a recorded version a file that is there
// stays, whatever it holds. A kept file keeps its date and content; a
// rewritten one is runnable, not writable by others and equal to the
// embedded program.
TEST_F(AtualizarNFe, RegraDeVersaoDoPrograma)
{
  const QByteArray embutido = programaEmbutido();
  QByteArray adulterado = embutido;
  adulterado[adulterado.size() / 2] = char(adulterado[adulterado.size() / 2] ^ 0x55);
  enum Arquivo { Nenhum, Igual, Adulterado, V40123, V40122 };
  const QByteArray conteudos[] = {{}, embutido, adulterado, "VERSAO_ARQUIVO=4.0.12.3", "VERSAO_ARQUIVO=4.0.12.2"};
  const struct {
    const char* registrada;
    Arquivo arquivo;
    bool forcado;
    bool reescreve;
  } casos[] = {
    {"4.0.0.1", Igual, false, false},   {"4.0.0.2", Igual, false, true},   {"", Igual, false, false},
    {"", Nenhum, false, true},          {"4.0.0.1", Igual, true, true},    {"4.0.0.1", Adulterado, false, false},
    {"", Adulterado, false, false},     {"4.0.0.1", Nenhum, false, true},  {"4.0.12.3", V40123, false, false},
    {"4.0.12.3", V40122, false, true},  {"", V40122, false, false},        {"", V40123, true, true},
  };
  const QString caminho = programa + "ZIV_Assinatura_NF-e.exe";
  const QDateTime antiga(QDate(2001, 2, 3), QTime(4, 5, 6));
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.registrada) + " " + std::to_string(c.arquivo) + " " + std::to_string(c.forcado));
    sql(QStringLiteral("UPDATE VERSAOEXEZIV SET VERSAOEXENFE = '%1'").arg(QLatin1String(c.registrada)));
    QFile::remove(caminho);
    if (c.arquivo != Nenhum) {
      atnGravar(caminho, conteudos[c.arquivo]);
      QFile f(caminho);
      ASSERT_TRUE(f.open(QIODevice::ReadWrite));
      f.setFileTime(antiga, QFileDevice::FileModificationTime);
    }
    deploy().PAtualizarExecutavel("NFe", ":/programas/NFEEXE", caminho, c.forcado);
    EXPECT_EQ(QFileInfo(caminho).lastModified() != antiga, c.reescreve);
    EXPECT_EQ(atnLer(caminho), c.reescreve ? embutido : conteudos[c.arquivo]);
    if (c.reescreve) {
      const QFileDevice::Permissions p = QFile::permissions(caminho);
      EXPECT_TRUE(p & QFile::ExeOther);
      EXPECT_FALSE(p & (QFile::WriteGroup | QFile::WriteOther));
    }
  }
  // Without the recorded versions nothing is touched, even when forced.
  sql("ALTER TABLE VERSAOEXEZIV DROP VERSAOEXENFCE");
  const QString nfce = programa + "ZIV_Assinatura_NFC-e.exe";
  EXPECT_EQ(mensagem([&] { deploy().PAtualizarExecutavel("NFCe", ":/programas/NFCEEXE", nfce, true); }),
            "Efetue a atualização da base de dados.");
  EXPECT_FALSE(QFile::exists(nfce));
  // A missing resource raises before the old file goes.
  atnGravar(nfce, "velho");
  sql("ALTER TABLE VERSAOEXEZIV ADD VERSAOEXENFCE VARCHAR(15)");
  EXPECT_FALSE(mensagem([&] { deploy().PAtualizarExecutavel("NFCe", ":/programas/NENHUM", nfce, true); }).isEmpty());
  EXPECT_EQ(atnLer(nfce), "velho");
}

// The NF-e 4.00 layout file by the technical-note dates: the variant of the
// last step whose date has come; an absent date counts as come.
TEST_F(AtualizarNFe, NotaTecnicaDoLeiaute)
{
  const QDate hoje(2021, 6, 1);
  const QDate passado(2020, 1, 1);
  const QDate futuro(2030, 1, 1);
  const QDate nenhuma;
  const struct {
    QDate nt2018v100, nt2018v110, nt2020;
    const char* leiaute;
    const char* consSit;
  } casos[] = {
    {futuro, futuro, futuro, "leiauteNFev400", "leiauteConsSitNFev400"},
    {passado, futuro, futuro, "leiauteNFev400v100", "leiauteConsSitNFev400v110"},
    {hoje, futuro, futuro, "leiauteNFev400v100", "leiauteConsSitNFev400v110"},
    {futuro, passado, futuro, "leiauteNFev400v110", "leiauteConsSitNFev400v110"},
    {passado, passado, futuro, "leiauteNFev400v110", "leiauteConsSitNFev400v110"},
    {futuro, futuro, passado, "leiauteNFev4002020006v100", "leiauteConsSitNFev400"},
    {passado, passado, hoje, "leiauteNFev4002020006v100", "leiauteConsSitNFev400v110"},
    {nenhuma, futuro, futuro, "leiauteNFev400v100", "leiauteConsSitNFev400v110"},
    {futuro, futuro, nenhuma, "leiauteNFev4002020006v100", "leiauteConsSitNFev400"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.nt2018v100.toString(), c.nt2018v110.toString(), c.nt2020.toString())
                   .toStdString());
    const QList<TArquivoXsdNFe> r = TAtualizarNFe::FArquivosXsdNFe(hoje, {c.nt2018v100, c.nt2018v110, c.nt2020});
    QString leiaute, consSit;
    for (const TArquivoXsdNFe& a : r) {
      if (a.arquivo == "leiauteNFe_v4.00.xsd") leiaute = a.recurso;
      if (a.arquivo == "leiauteConsSitNFe_v4.00.xsd") consSit = a.recurso;
    }
    EXPECT_EQ(leiaute, c.leiaute);
    EXPECT_EQ(consSit, c.consSit);
  }
  // The set: 33 files of 2.00 (optional), 18 of 3.10, 18 of 4.00, 5 of EPEC.
  const QList<TArquivoXsdNFe> r = TAtualizarNFe::FArquivosXsdNFe(hoje, {futuro, futuro, futuro});
  ASSERT_EQ(r.size(), 33 + 18 + 18 + 5);
  EXPECT_EQ(r[33].arquivo + '=' + r[33].recurso, "consReciNFe_v3.10.xsd=consReciNFev310");
  EXPECT_EQ(r.last().arquivo + '=' + r.last().recurso, "EPEC_v1.00.xsd=EPECv100");
  EXPECT_TRUE(r[32].opcional);
  EXPECT_FALSE(r[33].opcional);
  // The dates as the parameters hold them: PARADIV, and PARADIVEMP of the branch (NF-e or NFC-e key).
  sql("DELETE FROM PARADIV WHERE ID_DESCRICAO IN ('DATA_NT_2018.005_1.0', 'NOTATECNICA_2018.005_1.10');"
      "DELETE FROM PARADIVEMP WHERE ID_DESCRICAO LIKE 'DATA_NT_2020.006_1.0%';"
      "INSERT INTO PARADIV (ID_DESCRICAO, TIPO, CAMPODATE) VALUES ('DATA_NT_2018.005_1.0', 'D', '2019-04-01');"
      "INSERT INTO PARADIVEMP (ID_CODEMPRESA, ID_DESCRICAO, TIPO, CAMPODATE) VALUES ('01', 'DATA_NT_2020.006_1.0_NFCE', "
      "'D', '2021-04-05')");
  const TDatasNotaTecnica nfce = deploy().FDatasNotaTecnica(true);
  EXPECT_EQ(nfce.nt2018v100, QDate(2019, 4, 1));
  EXPECT_FALSE(nfce.nt2018v110.isValid());
  EXPECT_EQ(nfce.nt2020, QDate(2021, 4, 5));
  EXPECT_FALSE(deploy().FDatasNotaTecnica(false).nt2020.isValid());
  EXPECT_FALSE(deploy("02").FDatasNotaTecnica(true).nt2020.isValid());
}

// The NF-e deployment of a branch: the program and the set written into the
// branch's folder, equal to the published 4.00 package and able to validate
// an NF-e, and the flag set; with the check, a done flag stops everything; a
// folder that does not exist writes nothing and leaves the flag.
TEST_F(AtualizarNFe, EsquemasDaFilial)
{
  sql(QStringLiteral("DELETE FROM PARANFE; INSERT INTO PARANFE (CODEMPRESA, DIRETORIOXSD, ATUALIZOUXSD) VALUES ('01', "
                     "'%1', 'N')").arg(xsd));
  auto d = deploy();
  d.PAtualizarNFe(true);
  EXPECT_EQ(valor("SELECT ATUALIZOUXSD FROM PARANFE WHERE CODEMPRESA = '01'"), "S");
  EXPECT_EQ(TAtualizarNFe::FVersaoArquivo(programa + "ZIV_Assinatura_NF-e.exe"), "4.0.0.1");
  const QDir publicado(QStringLiteral(ORV_DADOS_TESTE_EXTERNOS "/nfe/PL_009_V4"));
  int comparados = 0;
  for (const QString& f : publicado.entryList({"*.xsd"}, QDir::Files)) {
    SCOPED_TRACE(f.toStdString());
    EXPECT_EQ(atnLer(xsd + '/' + f), atnLer(publicado.filePath(f)));
    ++comparados;
  }
  EXPECT_GE(comparados, 10);
  EXPECT_EQ(QDir(xsd).entryList({"*_v4.00.xsd"}, QDir::Files).size(), 18);
  EXPECT_EQ(QDir(xsd).entryList({"*_v3.10.xsd"}, QDir::Files).size(), 18);
  EXPECT_EQ(QDir(xsd).entryList({"*EPEC_v1.00.xsd"}, QDir::Files).size(), 5);
  EXPECT_EQ(atnValida(xsd + "/nfe_v4.00.xsd", atnLer(ORV_DADOS_TESTE_EXTERNOS "/nfe/nfe_layout4.xml")), "");
  EXPECT_FALSE(QFile::permissions(xsd + "/nfe_v4.00.xsd") & QFile::WriteOther);
  // Done: nothing at all, not even the program.
  QFile::remove(xsd + "/nfe_v4.00.xsd");
  QFile::remove(programa + "ZIV_Assinatura_NF-e.exe");
  d.PAtualizarNFe(true);
  EXPECT_FALSE(QFile::exists(xsd + "/nfe_v4.00.xsd"));
  EXPECT_FALSE(QFile::exists(programa + "ZIV_Assinatura_NF-e.exe"));
  // Without the check it runs again.
  d.PAtualizarNFe(false);
  EXPECT_TRUE(QFile::exists(xsd + "/nfe_v4.00.xsd"));
  // A folder that does not exist (not created here), an empty one, no row.
  for (const QString& pastaXsd : {pasta.path() + "/nao/existe", QString()}) {
    sql(QStringLiteral("UPDATE PARANFE SET DIRETORIOXSD = '%1', ATUALIZOUXSD = 'N'").arg(pastaXsd));
    d.PAtualizarNFe(true);
    EXPECT_EQ(valor("SELECT ATUALIZOUXSD FROM PARANFE WHERE CODEMPRESA = '01'"), "N");
  }
  EXPECT_FALSE(QDir(pasta.path() + "/nao").exists());
  deploy("99").PAtualizarNFe(true);
  // NFC-e: its own table, an integer flag, the NFC-e program name.
  const QString xsdNfce = pasta.path() + "/nfce";
  QDir().mkpath(xsdNfce);
  sql("DELETE FROM PARANFCE WHERE CODEMPRESA = '01'");
  sql(QStringLiteral("INSERT INTO PARANFCE (CODEMPRESA, DIRETORIOXSD, ATUALIZOUXSD) VALUES ('01', '%1', 0)").arg(xsdNfce));
  d.PAtualizarNFCe(true);
  EXPECT_EQ(valor("SELECT ATUALIZOUXSD FROM PARANFCE WHERE CODEMPRESA = '01'"), "1");
  EXPECT_TRUE(QFile::exists(xsdNfce + "/leiauteNFe_v4.00.xsd"));
  EXPECT_TRUE(QFile::exists(programa + "ZIV_Assinatura_NFC-e.exe"));
}

// The NFS-e deployment: the three program names (always rewritten) and the
// provider's set; a provider without a set writes the programs only.
TEST_F(AtualizarNFe, NFSePorPrefeitura)
{
  const struct {
    const char* prefeitura;
    const char* g2ka;
    QStringList arquivos;
  } casos[] = {
    {"0", "N", {"nfse.xsd", "xmldsig-core-schema.xsd", "xmldsig-core-schema20020212.xsd"}},
    {"", "N", {"nfse.xsd", "xmldsig-core-schema.xsd", "xmldsig-core-schema20020212.xsd"}},
    {"1", "N", {"PedidoEnvioLoteRPS_v01.xsd", "PedidoEnvioRPS_v01.xsd", "TiposNFe_v01.xsd", "xmldsig-core-schema_v01.xsd"}},
    {"13", "N", {}},
    {"22", "S", {}},
    {"31", "N", {}},
    {"44", "N", {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.prefeitura);
    const QString destino = pasta.path() + "/nfse" + c.prefeitura;
    for (const auto& p : {"ZIV_Assinatura_NF-e.exe", "ZIV_Assinatura_NFS-e.exe", "ZIV_Assinatura_NFC-e.exe"})
      atnGravar(programa + p, "velho");
    sql(QStringLiteral("DELETE FROM PARANFSE; INSERT INTO PARANFSE (CODEMPRESA, PREFEITURA, INTEGG2KA) VALUES ('01', "
                       "NULLIF('%1', ''), '%2')").arg(QLatin1String(c.prefeitura), QLatin1String(c.g2ka)));
    QStringList gravados = deploy().PAtualizarNFSe(destino);
    gravados.sort();
    EXPECT_EQ(gravados, c.arquivos);
    EXPECT_EQ(QDir(destino).entryList(QDir::Files, QDir::Name), c.arquivos);
    for (const auto& p : {"ZIV_Assinatura_NF-e.exe", "ZIV_Assinatura_NFS-e.exe", "ZIV_Assinatura_NFC-e.exe"})
      EXPECT_EQ(TAtualizarNFe::FVersaoArquivo(programa + p), "4.0.0.1") << p;
    EXPECT_TRUE(QDir(programa + "Temp").exists());
  }
}

// The libraries are Windows ones this build does not carry: nothing written,
// nothing raised, whatever the name.
TEST_F(AtualizarNFe, BibliotecasNaoGravadas)
{
  for (const QString& nome : {QString(), QStringLiteral("RESTDLL"), QStringLiteral("LIBXML2DLL"), QStringLiteral("X")})
    EXPECT_TRUE(deploy().PAtualizarDLLs(nome).isEmpty());
  EXPECT_TRUE(QDir(programa).entryList(QDir::Files).isEmpty());
}

// The CT-e import configuration: the 3.00 and 4.00 sets into CTe/XSD of the
// current folder (not the program folder), the 4.00 and 3.00 rows replaced by
// rows of the caller's branch numbered by the generators; a 2.00 row and its
// files stay. The factory then reads a processed public CT-e through the rows
// written.
TEST_F(AtualizarNFe, ConfiguracaoImportacaoCTe)
{
  // Without the column the routine waits for (an older database), nothing happens.
  sql("ALTER TABLE CONFCTEIMPORTACAO DROP ATUALIZOUXSD");
  deploy().PConfigurarImportacaoCTe();
  EXPECT_FALSE(QDir(atual + "/CTe").exists());
  sql("ALTER TABLE CONFCTEIMPORTACAO ADD ATUALIZOUXSD INTEGER");
  sql("DELETE FROM CONFCTEIMPORTACAOXSD; DELETE FROM CONFCTEIMPORTACAO;"
      "SET GENERATOR GEN_CONFCTEIMPORTACAO TO 10; SET GENERATOR GEN_CONFCTEIMPORTACAOXSD TO 20;"
      "INSERT INTO CONFCTEIMPORTACAO (CODIGO, CODEMPRESA, VERSAOLAYOUT, DIRETORIOXSD) VALUES (3, '02', '2.00', '/x');"
      "INSERT INTO CONFCTEIMPORTACAOXSD (CODIGO, CODIGOCONFCTEIMPORTACAO, ORDEM, NOMEXSD) VALUES (5, 3, 1, 'cte_v2.00.xsd');"
      "INSERT INTO CONFCTEIMPORTACAO (CODIGO, CODEMPRESA, VERSAOLAYOUT, DIRETORIOXSD) VALUES (4, '02', '4.00', '/y');"
      "INSERT INTO CONFCTEIMPORTACAOXSD (CODIGO, CODIGOCONFCTEIMPORTACAO, ORDEM, NOMEXSD) VALUES (6, 4, 1, 'cte_v4.00.xsd')");
  deploy().PConfigurarImportacaoCTe();
  const QString cte = atual + "/CTe/XSD";
  EXPECT_FALSE(QDir(programa + "CTe").exists());
  // The sets' files, each once; the 3.00 package held has no GTV-e files.
  const QStringList v300 = TAtualizarNFe::FArquivosXsdCTe("3.00");
  const QStringList v400 = TAtualizarNFe::FArquivosXsdCTe("4.00");
  EXPECT_EQ(v300.size(), 46);
  EXPECT_EQ(v400.size(), 44);
  EXPECT_EQ(v300.first() + ' ' + v300.last(), "consReciCTeTiposBasico_v3.00.xsd xmldsig-core-schema_v1.01.xsd");
  EXPECT_EQ(v400.first() + ' ' + v400.last(), "consSitCTeTiposBasico_v4.00.xsd xmldsig-core-schema_v1.01.xsd");
  QStringList esperados = v300 + v400;
  esperados.removeDuplicates();
  for (const char* a : {"GTVe_v3.00.xsd", "procGTVe_v3.00.xsd", "retGTVe_v3.00.xsd"}) esperados.removeOne(a);
  esperados.sort();
  EXPECT_EQ(QDir(cte).entryList(QDir::Files, QDir::Name), esperados);
  const auto tabela = [this] {
    return valor("SELECT LIST(L, ' ') FROM (SELECT C.CODIGO || ':' || C.CODEMPRESA || ':' || C.VERSAOLAYOUT || ':' || "
                 "COALESCE(C.ATUALIZOUXSD, '-') || ':' || X.CODIGO || '/' || X.ORDEM || '/' || X.NOMEXSD AS L FROM "
                 "CONFCTEIMPORTACAO C JOIN CONFCTEIMPORTACAOXSD X ON X.CODIGOCONFCTEIMPORTACAO = C.CODIGO "
                 "ORDER BY C.CODIGO, X.ORDEM)");
  };
  EXPECT_EQ(tabela(), "3:02:2.00:-:5/1/cte_v2.00.xsd 11:01:4.00:1:21/1/cte_v4.00.xsd 11:01:4.00:1:22/2/procCTe_v4.00.xsd "
                      "12:01:3.00:1:23/1/cte_v3.00.xsd 12:01:3.00:1:24/2/procCTe_v3.00.xsd");
  EXPECT_EQ(valor("SELECT LIST(DISTINCT DIRETORIOXSD) FROM CONFCTEIMPORTACAO WHERE CODIGO > 10"), cte);
  EXPECT_TRUE(QFile::exists(cte + "/cte_v3.00.xsd"));
  EXPECT_TRUE(QFile::exists(cte + "/procCTe_v4.00.xsd"));
  // The 4.00 package's signature schema replaced the 3.00 one.
  EXPECT_EQ(atnLer(cte + "/procCTe_v3.00.xsd"), atnLer(amostracte::pastaDadosCTe() + "/PL_CTe_300a/procCTe_v3.00.xsd"));
  EXPECT_NE(atnLer(cte + "/xmldsig-core-schema_v1.01.xsd"),
            atnLer(amostracte::pastaDadosCTe() + "/PL_CTe_300a/xmldsig-core-schema_v1.01.xsd"));
  EXPECT_EQ(atnValida(cte + "/procCTe_v3.00.xsd",
                      amostracte::processado(amostracte::amostra(amostracte::kAmostra4)).toUtf8()),
            "");
  // The factory reads a processed public CT-e through the rows written.
  const QString notas = pasta.path() + "/notas";
  QDir().mkpath(notas);
  atnGravar(notas + "/cte.xml", amostracte::processado(amostracte::amostra(amostracte::kAmostra4)).toUtf8());
  std::unique_ptr<TClassImportaCTe> leitor;
  EXPECT_EQ(mensagem([&] { leitor = TImportaCTeFactory().FCriaImportaCTe(cn(), "cte.xml", notas, "01"); }), "");
  EXPECT_TRUE(leitor);
  // Twice: the same rows, new codes.
  deploy().PConfigurarImportacaoCTe();
  EXPECT_EQ(valor("SELECT COUNT(*) FROM CONFCTEIMPORTACAO"), "3");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM CONFCTEIMPORTACAOXSD"), "5");
}

// The end of a database update: one transaction; a failure anywhere leaves
// the rows as they were and is raised again.
TEST_F(AtualizarNFe, FimDaAtualizacaoEmUmaTransacao)
{
  const auto prepara = [this] {
    sql(QStringLiteral("DELETE FROM PARANFE; INSERT INTO PARANFE (CODEMPRESA, DIRETORIOXSD, ATUALIZOUXSD) VALUES ('01', "
                       "'%1', 'N')").arg(xsd));
  };
  prepara();
  std::unique_ptr<TConexaoBanco> leitura(teste::outraConexao(caminhoBanco(), QStringLiteral("Leitura")));
  leitura->conectar();
  teste::verificaFalhaEmCadaComando(
    leitura.get(), {"PARANFE", "PARANFCE", "CONFCTEIMPORTACAO", "CONFCTEIMPORTACAOXSD"},
    [this] { TAtualizarNFe::PAtualizarArquivosDaAtualizacao(cn(), "01", programa); }, prepara);
  leitura->desconectar();
  EXPECT_EQ(valor("SELECT ATUALIZOUXSD FROM PARANFE WHERE CODEMPRESA = '01'"), "S");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM CONFCTEIMPORTACAO WHERE CODEMPRESA = '01'"), "2");
  // A failure (a folder that cannot be written) is raised, the flag as it was.
  sql("UPDATE PARANFE SET ATUALIZOUXSD = 'N'");
  QFile::setPermissions(xsd, QFile::ReadOwner | QFile::ExeOwner);
  if (!QFileInfo(xsd + "/x").isWritable() && QFile(xsd + "/t").open(QIODevice::WriteOnly) == false) {
    EXPECT_THROW(TAtualizarNFe::PAtualizarArquivosDaAtualizacao(cn(), "01", programa), EErro);
    EXPECT_EQ(valor("SELECT ATUALIZOUXSD FROM PARANFE WHERE CODEMPRESA = '01'"), "N");
  }
  QFile::setPermissions(xsd, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A run cut short (a schema file half written, the program gone, the flag not
// yet set, the CT-e folder half filled): the next end of an update leaves the
// files and rows an uninterrupted run leaves.
TEST_F(AtualizarNFe, RetomadaDepoisDeInterrompida)
{
  const auto conteudo = [](const QString& p) {
    QStringList r;
    for (const QString& f : QDir(p).entryList(QDir::Files, QDir::Name))
      r << f + '=' + QString::fromLatin1(QCryptographicHash::hash(atnLer(p + '/' + f), QCryptographicHash::Md5).toHex());
    return r;
  };
  const auto linhasCte = [this] {
    return valor("SELECT LIST(L, ' ') FROM (SELECT CODEMPRESA || ':' || VERSAOLAYOUT || ':' || DIRETORIOXSD AS L FROM "
                 "CONFCTEIMPORTACAO ORDER BY VERSAOLAYOUT)");
  };
  sql(QStringLiteral("DELETE FROM PARANFE; INSERT INTO PARANFE (CODEMPRESA, DIRETORIOXSD, ATUALIZOUXSD) VALUES ('01', "
                     "'%1', 'N')").arg(xsd));
  ASSERT_TRUE(TAtualizarNFe::PAtualizarArquivosDaAtualizacao(cn(), "01", programa));
  const QStringList xsdInteiro = conteudo(xsd);
  const QStringList cteInteiro = conteudo(atual + "/CTe/XSD");
  const QStringList programaInteiro = conteudo(programa);
  const QString cteLinhas = linhasCte();
  ASSERT_FALSE(cteLinhas.isEmpty());
  // Cut short.
  atnGravar(xsd + "/nfe_v4.00.xsd", "<xs:schema");
  QFile::remove(xsd + "/procNFe_v4.00.xsd");
  QFile::remove(programa + "ZIV_Assinatura_NF-e.exe");
  atnGravar(atual + "/CTe/XSD/cte_v4.00.xsd", "");
  QFile::remove(atual + "/CTe/XSD/procCTe_v3.00.xsd");
  sql("UPDATE PARANFE SET ATUALIZOUXSD = 'N'");
  ASSERT_TRUE(TAtualizarNFe::PAtualizarArquivosDaAtualizacao(cn(), "01", programa));
  EXPECT_EQ(conteudo(xsd), xsdInteiro);
  EXPECT_EQ(conteudo(atual + "/CTe/XSD"), cteInteiro);
  EXPECT_EQ(conteudo(programa), programaInteiro);
  EXPECT_EQ(linhasCte(), cteLinhas);
  EXPECT_EQ(valor("SELECT ATUALIZOUXSD FROM PARANFE WHERE CODEMPRESA = '01'"), "S");
}

} // namespace

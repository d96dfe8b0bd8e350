// The CT-e import of the entry: the reader on the three samples (wrapped in a
// processed cteProc with a protocol made here and a dummy signature), the
// factory's refusals (an altered file and a schema reaching outside its
// folder among them), the factory over the three layouts and their
// configuration rows, the protocol it requires, the readers of the other
// layouts, the proposed entry
// number, the state and city checks, and the launch's checks before the
// import window (a stand-in here).
#include "UAmostraCTe.h"
#include "URoteiroMensagens.h"
#include "UTesteMateriais.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "fiscal/cte/UImportaCTeFactory.h"
#include "purchasing/entry/UConfigEntMat.h"
#include "purchasing/entry/UImportaCTeEntMat.h"
#include "purchasing/entry/UValidaDadosCTe.h"
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace entmat;
using namespace amostracte;

namespace {

// A check's refusal, or "ok" when it passes.
QString ok(const QString& recusa) { return recusa.isEmpty() ? QStringLiteral("ok") : recusa; }

// Fixture for the reader and the launch. Each test starts with layout 3.00 configured for branch
// 01, its schemas copied into a temporary folder, and an empty folder for the documents. Tests
// change the configuration rows as they go, so the order of steps inside a test matters.
class ImportaCTe : public TesteMateriais {
protected:
  void SetUp() override
  {
    TesteMateriais::SetUp();
    // Installed before the test body, so the launch's questions get the answers given with
    // responder() and its last message can be read back.
    m_roteiro = TRoteiroMensagens::instalar();
    m_xsd = m_pasta.filePath(QStringLiteral("xsd"));
    m_notas = m_pasta.filePath(QStringLiteral("notas"));
    QDir().mkpath(m_xsd);
    QDir().mkpath(m_notas);
    // Copied rather than used in place because RecusasDaFabrica writes a schema of its own into
    // this folder. Only procCTe_v3.00.xsd gets a configuration row; the other three just have to
    // lie beside it. A failed copy is fatal, and the test body is then not run.
    for (const char* f : {"procCTe_v3.00.xsd", "cteTiposBasico_v3.00.xsd", "tiposGeralCTe_v3.00.xsd",
                          "xmldsig-core-schema_v1.01.xsd"})
      ASSERT_TRUE(QFile::copy(QStringLiteral(ORV_DADOS_TESTE_EXTERNOS "/cte/PL_CTe_300a/") + QString::fromLatin1(f),
                              m_xsd + u'/' + QString::fromLatin1(f)));
    // CODIGO is written by hand as 1, which leaves the table's generator behind. A test that saves
    // through TConfigEntMatBO has to raise the generators first, as FabricaPorVersao does.
    executar("INSERT INTO CONFCTEIMPORTACAO (CODIGO, CODEMPRESA, VERSAOLAYOUT, DIRETORIOXSD) VALUES (1, '01', '3.00', '" +
             m_xsd + "')");
    executar("INSERT INTO CONFCTEIMPORTACAOXSD (CODIGO, CODIGOCONFCTEIMPORTACAO, ORDEM, NOMEXSD) VALUES (1, 1, 1, "
             "'procCTe_v3.00.xsd')");
    PRegistraJanelaImportaCTe({});
  }
  void TearDown() override
  {
    // The registration is not held by the fixture, and LancamentoDaImportacao registers a function
    // that refers to its own local variables. Left registered, it would outlive them, so it is
    // emptied here as well as in SetUp.
    PRegistraJanelaImportaCTe({});
    TesteMateriais::TearDown();
  }
  // Writes the text as UTF-8 and gives back the bare name, not the path, because the factory takes
  // name and folder apart. The QFile is closed as the method returns, so the content is on disk
  // before a reader opens it. A name used twice is overwritten.
  QString grava(const QString& nome, const QString& texto)
  {
    QFile f(m_notas + u'/' + nome);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto.toUtf8());
    return nome;
  }
  // Makes a new factory for each call, with the notes folder and branch 01 fixed. Refusals leave
  // as EErro: use this method where a reader is expected and recusa() where a message is.
  std::unique_ptr<TClassImportaCTe> cria(const QString& nome)
  {
    return TImportaCTeFactory().FCriaImportaCTe(db(), nome, m_notas, QStringLiteral("01"));
  }
  // Runs the factory and turns its EErro into text. Acceptance has a marker of its own, so it
  // can't be confused with a refusal whose message is empty. An exception of another type is not
  // caught and fails the test.
  QString recusa(const QString& nome)
  {
    try {
      cria(nome);
    } catch (const EErro& e) {
      return e.mensagem();
    }
    return QStringLiteral("(aceito)");
  }

  std::shared_ptr<TRoteiroMensagens> m_roteiro;
  // Removed with all it holds when the fixture is destroyed; m_xsd and m_notas are paths below it.
  QTemporaryDir m_pasta;
  QString m_xsd, m_notas;
};

TEST_F(ImportaCTe, LeAsTresAmostras)
{
  // The last column is the number of linked NF-e keys and also sets the range tested below: with
  // 8, the indexes 0 to 7 are valid and 8 must throw. With 0, not even index 0 may be asked for.
  const struct {
    const char* arquivo;
    const char* numero;
    const char* serie;
    const char* tomador;
    const char* emitente;
    const char* cMunIni;
    int notas;
  } casos[] = {{kMultimodal, "22222", "4", "3", "11111111111111", "3548708", 8},
               {kAmostra4, "4", "1", "0", "78408960000182", "4213609", 0},
               {kAmostra3, "3", "1", "0", "24686092000173", "5101407", 0}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.arquivo);
    const QString nome = grava(QString::fromLatin1(c.arquivo), processado(amostra(c.arquivo)));
    std::unique_ptr<TClassImportaCTe> l;
    ASSERT_NO_THROW(l = cria(nome));
    // The factory returns the base type, so the cast is what shows that the 3.00 reader was
    // chosen. It is fatal because the checks that follow use the pointer.
    ASSERT_TRUE(dynamic_cast<TClassImportaCTe_v300*>(l.get()));
    EXPECT_EQ(l->FIdeNCT(), c.numero);
    EXPECT_EQ(l->FIdeSerie(), c.serie);
    EXPECT_EQ(l->FIdeMod(), "57");
    EXPECT_EQ(l->FTomador(), c.tomador);
    EXPECT_EQ(l->FEmitCNPJ(), c.emitente);
    EXPECT_EQ(l->FIdeCMunIni(), c.cMunIni);
    EXPECT_EQ(l->FProtChCTe().size(), 44);
    EXPECT_EQ(l->FQtdeInfNFe(), c.notas);
    EXPECT_EQ(l->FQtdeDup(), 0);
    // None of the samples has a dup, so index 0 is already past the end. An indexed read out of
    // range throws instead of giving an empty text.
    EXPECT_THROW(l->FDupNDup(0), EErro);
    EXPECT_TRUE(l->FDestCPF().isEmpty());
    EXPECT_FALSE(l->FDestXNome().isEmpty());
    if (c.notas) {
      EXPECT_EQ(l->FInfNFeChave(0).size(), 44);
      EXPECT_THROW(l->FInfNFeChave(c.notas), EErro);
    }
  }
}

// The document cases run first, under the fixture's good configuration, where valida.xml is
// accepted. Only then are the schema rows spoiled, so the later refusals of that same file can
// come from the schemas alone.
TEST_F(ImportaCTe, RecusasDaFabrica)
{
  const QString valida = processado(amostra(kAmostra4));
  QString alterada = valida;
  // Still well-formed XML, but a CFOP of letters breaks the schema. If the sample stopped holding
  // this exact text, nothing would be replaced and the file would be accepted, failing the case.
  alterada.replace(QStringLiteral("<CFOP>6353</CFOP>"), QStringLiteral("<CFOP>ABCD</CFOP>"));
  QString versao2 = valida;
  // Takes out the 3.00 version attributes, both those followed by a space and those that end a
  // tag; the next statement then puts 2.00 before the Id. With no row for 2.00, the refusal
  // expected is the configuration one, not a schema error.
  versao2.replace(QStringLiteral("versao=\"3.00\" "), QStringLiteral(" ")).replace(QStringLiteral("versao=\"3.00\">"), QStringLiteral(">"));
  versao2.replace(QStringLiteral("Id=\"CTe"), QStringLiteral("versao=\"2.00\" Id=\"CTe"));
  grava("valida.xml", valida);
  grava("alterada.xml", alterada);
  grava("solto.xml", amostra(kAmostra4));
  grava("quebrado.xml", QStringLiteral("<cteProc"));
  grava("v200.xml", versao2);
  grava("dtd.xml", QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE cteProc [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                                  "<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\"><CTe><infCte versao=\"3.00\">"
                                  "<ide><nCT>&x;</nCT></ide></infCte></CTe></cteProc>"));
  const QString configuracao = QString::fromUtf8(
    "O sistema não está configurado para importar CT-e na versão 2.00. \r"
    "Favor realizar a configuração da entrada de notas diversas, na aba Importação CTe.");
  // Only the start of each message is compared, since some go on with details of the file. An
  // empty start matches any text, so the broken file is pinned down further on, by the second line
  // of its message.
  const struct {
    const char* arquivo;
    const char* inicio;
  } casos[] = {
    {"", "Nenhum arquivo informado para importação!"},
    {"nota.txt", "Arquivo inválido para importação!\rFavor selecionar um arquivo válido (Extensão XML)."},
    {"solto.xml", "Interface not supported"},
    {"quebrado.xml", ""},
    {"alterada.xml", "Erro ao carregar o XML. "},
    {"v200.xml", "O sistema não está configurado"},
    {"valida.xml", "(aceito)"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.arquivo);
    EXPECT_TRUE(recusa(QString::fromLatin1(c.arquivo)).startsWith(QString::fromUtf8(c.inicio))) << recusa(QString::fromLatin1(c.arquivo)).toStdString();
  }
  EXPECT_EQ(recusa("v200.xml"), configuracao);
  // A file that cannot be read gives the parser's own reason and line.
  EXPECT_EQ(recusa("solto.xml"), "Interface not supported");
  // value(1) gives an empty text when the message has a single line, so a changed format fails the
  // comparison instead of reading past the list.
  EXPECT_EQ(recusa("quebrado.xml").split(u'\n').value(1), "Line: 1");
  EXPECT_TRUE(recusa("alterada.xml").contains(QStringLiteral("CFOP")));
  // The entity is neither loaded nor substituted.
  std::unique_ptr<TClassImportaCTe_v300> l;
  // Built directly from the full path, without the factory, so neither the schema check nor the
  // configuration comes before the reader. Loading succeeds; the failure comes only when the field
  // is read.
  ASSERT_NO_THROW(l = std::make_unique<TClassImportaCTe_v300>(m_notas + QStringLiteral("/dtd.xml")));
  // The reference stays an entity node beside no text: the read fails rather
  // than give the entity's content.
  EXPECT_THROW(l->FIdeNCT(), EErro);

  // Schema files: one missing, then one that reaches outside its folder.
  executar("UPDATE CONFCTEIMPORTACAOXSD SET NOMEXSD = 'falta.xsd'");
  EXPECT_TRUE(recusa("valida.xml").startsWith(QString::fromUtf8("Erro ao carregar os XSD's:\r")));
  EXPECT_TRUE(recusa("valida.xml").endsWith(QString::fromUtf8("\rFavor verificar os arquivos XSD's informados na configuração.")));
  // Lies in m_pasta, one level above the schema folder, which is what "../fora.xsd" points to. It
  // is a well-formed schema of the right namespace, so its place, not its content, is what the
  // refusal is about.
  QFile fora(m_pasta.filePath(QStringLiteral("fora.xsd")));
  ASSERT_TRUE(fora.open(QIODevice::WriteOnly));
  fora.write("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
             "targetNamespace=\"http://www.portalfiscal.inf.br/cte\"/>");
  // Both schema objects live until the end of the test, so without close() the buffered text might
  // not be on disk when the factory reads the files.
  fora.close();
  QFile ponte(m_xsd + QStringLiteral("/ponte.xsd"));
  ASSERT_TRUE(ponte.open(QIODevice::WriteOnly));
  ponte.write("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
              "targetNamespace=\"http://www.portalfiscal.inf.br/cte\"><xs:include schemaLocation=\"../fora.xsd\"/>"
              "</xs:schema>");
  ponte.close();
  executar("UPDATE CONFCTEIMPORTACAOXSD SET NOMEXSD = 'ponte.xsd'");
  EXPECT_TRUE(recusa("valida.xml").startsWith(QString::fromUtf8("Erro ao carregar os XSD's:\r")));
  // No schema rows: nothing could be checked, the file is refused.
  executar("DELETE FROM CONFCTEIMPORTACAOXSD");
  EXPECT_TRUE(recusa("valida.xml").startsWith(QString::fromUtf8("Erro ao carregar os XSD's:\r")));
}

// The reader of each layout from its configuration row: 2.00 configured on
// the settings page, 4.00 and "4.0" by rows of their own; the version
// without a row is refused before anything else, and only an authorised
// document whose protocol names its own key is taken.
TEST_F(ImportaCTe, FabricaPorVersao)
{
  const QString v400 = processado400();
  QString v40 = v400;
  // The whole opening tag is matched so that only infCte changes. "4.0" and "4.00" are different
  // texts here: each is looked up by its own configuration row and named as written in the
  // refusal.
  v40.replace(QStringLiteral("<infCte Id=\"CTe43120178408960000182570010000000041000000047\" versao=\"4.00\">"),
              QStringLiteral("<infCte Id=\"CTe43120178408960000182570010000000041000000047\" versao=\"4.0\">"));
  QString cStat101 = v400;
  cStat101.replace(QStringLiteral("<cStat>100</cStat>"), QStringLiteral("<cStat>101</cStat>"));
  QString outraChave = v400;
  // Only the protocol's key changes; the Id of infCte keeps the original one, so the two disagree.
  outraChave.replace(QStringLiteral("<chCTe>43120178408960000182570010000000041000000047</chCTe>"),
                     QStringLiteral("<chCTe>43120178408960000182570010000000049000000049</chCTe>"));
  grava("v200.xml", processado200());
  grava("v300.xml", processado(amostra(kAmostra4)));
  grava("v400.xml", v400);
  grava("v40.xml", v40);
  grava("cstat101.xml", cStat101);
  grava("outrachave.xml", outraChave);
  // A schema that takes any cteProc, for the version "4.0" that no published one accepts.
  const QString livre = m_pasta.filePath(QStringLiteral("livre"));
  QDir().mkpath(livre);
  QFile xsd(livre + QStringLiteral("/livre.xsd"));
  ASSERT_TRUE(xsd.open(QIODevice::WriteOnly));
  // The root must still be a cteProc of the CT-e namespace, but its content and attributes are
  // skipped. The "4.0" file thus passes the schema, and what refuses it is the choice of reader.
  xsd.write("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"http://www.portalfiscal.inf.br/cte\" "
            "elementFormDefault=\"qualified\"><xs:element name=\"cteProc\"><xs:complexType><xs:sequence>"
            "<xs:any processContents=\"skip\" maxOccurs=\"unbounded\"/></xs:sequence>"
            "<xs:anyAttribute processContents=\"skip\"/></xs:complexType></xs:element></xs:schema>");
  xsd.close();

  // Gives one text per file: the class of the reader with the CT-e number it read, or the refusal.
  // A single comparison so covers both the layout chosen and the document loaded.
  const auto leitor = [&](const char* nome) -> QString {
    try {
      const std::unique_ptr<TClassImportaCTe> l = cria(QString::fromLatin1(nome));
      if (dynamic_cast<TClassImportaCTe_v200*>(l.get())) return QStringLiteral("v200 ") + l->FIdeNCT();
      if (dynamic_cast<TClassImportaCTe_v300*>(l.get())) return QStringLiteral("v300 ") + l->FIdeNCT();
      if (dynamic_cast<TClassImportaCTe_v400*>(l.get())) return QStringLiteral("v400 ") + l->FIdeNCT();
      return QStringLiteral("(outro leitor)");
    } catch (const EErro& e) {
      return e.mensagem();
    }
  };
  const auto semConfiguracao = [](const char* versao) {
    return QString::fromUtf8("O sistema não está configurado para importar CT-e na versão %1. \r"
                             "Favor realizar a configuração da entrada de notas diversas, na aba Importação CTe.")
      .arg(QString::fromLatin1(versao));
  };
  const QString soLayouts =
    QString::fromUtf8("A importação de CT-e trabalha apenas com XML versão 2.00, versão 3.00 e versão 4.00!");

  // Before the rows of 2.00, 4.00 and 4.0.
  EXPECT_EQ(leitor("v200.xml"), semConfiguracao("2.00"));
  EXPECT_EQ(leitor("v400.xml"), semConfiguracao("4.00"));
  EXPECT_EQ(leitor("v40.xml"), semConfiguracao("4.0"));
  // Read through the fixture's own row, which shows that the three refusals above are per version.
  EXPECT_EQ(leitor("v300.xml"), "v300 4");

  // The fixture's rows were written with codes of their own, past the generators.
  executar("SET GENERATOR GEN_CONFCTEIMPORTACAO TO 10");
  // Codes drawn from here on fall above 10, clear of the fixture's 1, which the save below could
  // otherwise repeat.
  executar("SET GENERATOR GEN_CONFCTEIMPORTACAOXSD TO 10");
  entmat::TConfigEntMatBO bo(db());
  // The 2.00 layout is added to the configuration already stored, so the 3.00 one goes through the
  // same save. Reading v300.xml afterwards shows that it survived.
  entmat::TConfiguracaoCTe c = bo.FCarregaConfCTe();
  entmat::TVersaoCTe v2;
  v2.versaoLayout = QStringLiteral("2.00");
  v2.diretorioXsd = QStringLiteral(ORV_DADOS_TESTE_EXTERNOS "/cte/PL_CTe_200");
  v2.xsds.push_back({0, QStringLiteral("1"), QStringLiteral("procCTe_v2.00.xsd")});
  c.versoes.push_back(v2);
  const auto salva = bo.PSalva(bo.FCarregaOpcoes(), c, QStringLiteral("01"));
  // The save returns a value only when it refuses, and that value carries the message; an empty
  // result means stored.
  ASSERT_FALSE(salva) << salva->mensagem.toStdString();
  executar("INSERT INTO CONFCTEIMPORTACAO (CODIGO, CODEMPRESA, VERSAOLAYOUT, DIRETORIOXSD) VALUES (40, '01', '4.00', '" +
           QStringLiteral(ORV_DADOS_TESTE_EXTERNOS "/cte/PL_CTe_400") + "')");
  executar("INSERT INTO CONFCTEIMPORTACAOXSD (CODIGO, CODIGOCONFCTEIMPORTACAO, ORDEM, NOMEXSD) VALUES (40, 40, 1, "
           "'procCTe_v4.00.xsd')");
  executar("INSERT INTO CONFCTEIMPORTACAO (CODIGO, CODEMPRESA, VERSAOLAYOUT, DIRETORIOXSD) VALUES (41, '01', '4.0', '" +
           livre + "')");
  executar("INSERT INTO CONFCTEIMPORTACAOXSD (CODIGO, CODIGOCONFCTEIMPORTACAO, ORDEM, NOMEXSD) VALUES (41, 41, 1, "
           "'livre.xsd')");

  const struct {
    const char* arquivo;
    QString esperado;
  } casos[] = {
    {"v200.xml", QStringLiteral("v200 5")},
    {"v300.xml", QStringLiteral("v300 4")},
    {"v400.xml", QStringLiteral("v400 4")},
    {"v40.xml", soLayouts},
    {"cstat101.xml", QString::fromUtf8("O CT-e não está autorizado: a situação do protocolo é \"101\" (esperado 100).")},
    {"outrachave.xml", QString::fromUtf8("A chave do protocolo (43120178408960000182570010000000049000000049) não "
                                         "corresponde à chave do CT-e (43120178408960000182570010000000041000000047).")},
  };
  // This c is a case of the table and hides the configuration of the same name above.
  for (const auto& c : casos) EXPECT_EQ(leitor(c.arquivo), c.esperado) << c.arquivo;
}

// The readers of the other layouts read the same paths; the taker's element differs.
TEST_F(ImportaCTe, TomadorPorLayout)
{
  const QString doc = processado(amostra(kAmostra4));
  // Allows white space between the tags. If it matched nothing, the files would keep taker 0 and
  // the checks for "4" and "1" would fail.
  const QRegularExpression toma3(QStringLiteral("<toma3>\\s*<toma>0</toma>\\s*</toma3>"));
  const QString comToma4 = QString(doc).replace(toma3,
                                                 QStringLiteral("<toma4><toma>4</toma></toma4>"));
  const QString comToma03 = QString(doc).replace(toma3,
                                                  QStringLiteral("<toma03><toma>1</toma></toma03>"));
  grava("toma4.xml", comToma4);
  grava("toma03.xml", comToma03);
  grava("toma3.xml", doc);
  // The readers are built directly, so one 3.00 document can be given to the three classes without
  // the schema or version checks. A taker element that a layout does not know gives an empty text,
  // not an exception.
  const QString p = m_notas + u'/';
  EXPECT_EQ(TClassImportaCTe_v400(p + "toma4.xml").FTomador(), "4");
  EXPECT_EQ(TClassImportaCTe_v200(p + "toma03.xml").FTomador(), "1");
  EXPECT_EQ(TClassImportaCTe_v300(p + "toma03.xml").FTomador(), "");
  EXPECT_EQ(TClassImportaCTe_v200(p + "toma3.xml").FTomador(), "");
  EXPECT_EQ(TClassImportaCTe_v400(p + "toma3.xml").FTomador(), "0");
  EXPECT_EQ(TClassImportaCTe_v400(p + "toma3.xml").FVPrestVTPrest(), TClassImportaCTe_v300(p + "toma3.xml").FVPrestVTPrest());
  EXPECT_THROW(TClassImportaCTe_v300(p + "toma3.xml").FDupVDup(0), EErro);
  // A reader with no document answers with empty texts and a count of zero, without throwing.
  const TClassImportaCTe vazio;
  EXPECT_TRUE(vazio.FProtChCTe().isEmpty());
  EXPECT_EQ(vazio.FQtdeDup(), 0);
  // An element holding elements where text is expected.
  grava("filhos.xml", QString(doc).replace(QStringLiteral("<CFOP>6353</CFOP>"), QStringLiteral("<CFOP><a>1</a></CFOP>")));
  EXPECT_THROW(TClassImportaCTe_v300(p + "filhos.xml").FIdeCFOP(), EErro);
}

TEST_F(ImportaCTe, NumeroProposto)
{
  // Numbers are stored padded to nine digits, with the letter after them, and proposed without the
  // zeros. A free number is proposed as it is; a taken one gets the first free letter, so with
  // only B stored the proposal is A, not C. "000011234" merely ends in 1234 and does not count as
  // taken.
  const struct {
    QStringList gravados;
    const char* proposta;
  } casos[] = {
    {{}, "1234"},
    {{"000001234"}, "1234A"},
    {{"000001234", "000001234A"}, "1234B"},
    {{"000001234", "000001234B"}, "1234A"},
    {{"000011234"}, "1234"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.proposta);
    executar("DELETE FROM NFENTRCMAT");
    for (const QString& n : c.gravados)
      executar("INSERT INTO NFENTRCMAT (CODEMPRESA, CODFORNEC, NUMERONF) VALUES ('01', '000012', '" + n + "')");
    // The same number in branch 02, present in each case, must not change the proposal for branch
    // 01.
    executar("INSERT INTO NFENTRCMAT (CODEMPRESA, CODFORNEC, NUMERONF) VALUES ('02', '000012', '000001234C')");
    EXPECT_EQ(PProximoNumeroNota(db(), "1234", "12", "01"), QString::fromLatin1(c.proposta));
  }
  executar("DELETE FROM NFENTRCMAT");
  executar("INSERT INTO NFENTRCMAT (CODEMPRESA, CODFORNEC, NUMERONF) VALUES ('01', '000012', '000001234')");
  for (char l = 'A'; l <= 'Z'; ++l)
    executar(QStringLiteral("INSERT INTO NFENTRCMAT (CODEMPRESA, CODFORNEC, NUMERONF) VALUES ('01', '000012', '000001234%1')")
               .arg(QLatin1Char(l)));
  // The plain number and its 26 letters are all taken, so there is nothing left to propose and the
  // result is empty. The supplier code is given padded here and as "12" above; both reach the same
  // rows.
  EXPECT_EQ(PProximoNumeroNota(db(), "1234", "000012", "01"), QString());
}

TEST_F(ImportaCTe, EstadoECidade)
{
  executar("UPDATE OR INSERT INTO ESTADOS (ESTADO) VALUES ('SP') MATCHING (ESTADO)");
  executar("INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO, CODMUNICIPIO) VALUES ('00123', 'CAMPINAS', 'SP', '3509502')");
  executar("INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO, CODMUNICIPIO) VALUES ('00124', 'SEM IBGE', 'SP', '')");
  EXPECT_EQ(ok(FValidaEstadoCTe(db(), "  ")), QString::fromUtf8("O estado não pode ficar em branco."));
  EXPECT_EQ(ok(FValidaEstadoCTe(db(), "XX")), QString::fromUtf8("Este estado não foi cadastrado."));
  EXPECT_EQ(ok(FValidaEstadoCTe(db(), "SP")), "ok");
  // Each row fails one check: blank code, unknown code, city of another state, city without a
  // municipality code. The flag only chooses between "origem" and "destino" in the message.
  const struct {
    const char* codigo;
    bool origem;
    const char* estado;
    const char* mensagem;
  } casos[] = {
    {"", true, "SP", "A cidade de origem da CT-e não pode ficar em branco."},
    {"99999", false, "SP", "A cidade de destino da CT-e não foi cadastrado."},
    {"00123", true, "RJ", "A cidade de origem da CT-e não está cadastrado para o estado informado."},
    {"00124", false, "SP",
     "A cidade de destino da CT-e não possui código de município informado.\rPara emissão de CT-e, o código de município é obrigatório."},
    {"00123", true, "SP", "ok"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(ok(FValidaCidadeCTe(db(), QString::fromLatin1(c.codigo), c.origem, QString::fromLatin1(c.estado))),
              QString::fromUtf8(c.mensagem))
      << c.codigo;
}

// The launch: the recipient of a taker-3 CT-e, an already imported file, the
// several-suppliers question, and what the import window receives.
TEST_F(ImportaCTe, LancamentoDaImportacao)
{
  const QString nome = grava(QString::fromLatin1(kMultimodal), processado(amostra(kMultimodal)));
  TDadosImportaCTe recebido;
  int aberturas = 0;
  // Stands in for the window: keeps what it received, counts the openings and returns the number
  // that the launch passes on as numeroNf. The count is what shows whether a refusal came before
  // the window.
  PRegistraJanelaImportaCTe([&](const TDadosImportaCTe& d) {
    recebido = d;
    ++aberturas;
    return QStringLiteral("22222");
  });
  TLancamentoCTe l;
  l.filial = "01";
  l.arquivo = nome;
  l.pasta = m_notas;
  l.codOper = "001";

  // Taker 3 addressed to another CNPJ.
  executar("UPDATE FILIAIS SET CGC = '12345678000199' WHERE CODEMPRESA = '01'");
  // The branch's CNPJ differs from the recipient's, so the launch stops with a message and asks
  // the caller to clear the number.
  auto r = PImportaCTe(db(), l);
  EXPECT_TRUE(r.limpaNumero);
  EXPECT_EQ(aberturas, 0);
  EXPECT_EQ(m_roteiro->ultimoTexto(),
            QString::fromUtf8("A nota fiscal sendo importada foi emitida para XXXXXXXXXXXXXXXXXXXXXXXXX,\rcom CNPJ "
                              "99.999.999/9999-99.\rEsta importação não será efetuada, pois esta nota foi emitida para outra filial."));
  // A branch registered with a CPF is asked; No refuses.
  executar("UPDATE FILIAIS SET CGC = '123.456.789-01' WHERE CODEMPRESA = '01'");
  // The answer has to be given before the call, because the question is asked inside it.
  m_roteiro->responder(false);
  r = PImportaCTe(db(), l);
  EXPECT_EQ(aberturas, 0);
  // The branch itself: the window opens with the proposal.
  executar("UPDATE FILIAIS SET CGC = '99999999999999' WHERE CODEMPRESA = '01'");
  executar("INSERT INTO FORNECE (CODFORNEC, NOME, ATIVO, CGCCPF) VALUES ('000031', 'TRANSP UM', 'S', '11111111111111')");
  // Takes the number 22222 for this supplier, the one found by the emitter's CNPJ, so the proposal
  // has to move on to 22222A.
  executar("INSERT INTO NFENTRCMAT (CODEMPRESA, CODFORNEC, NUMERONF) VALUES ('01', '000031', '000022222')");
  r = PImportaCTe(db(), l);
  ASSERT_EQ(aberturas, 1);
  EXPECT_EQ(r.numeroNf, "22222");
  EXPECT_EQ(recebido.numeroProposto, "22222A");
  // The window gets a plain pointer to the reader that the result holds. It has to be compared
  // here, before r is assigned again.
  EXPECT_EQ(recebido.leitor, r.leitor.get());
  EXPECT_EQ(recebido.codOper, "001");
  // Two active suppliers: the question names the first; No stops.
  executar("INSERT INTO FORNECE (CODFORNEC, NOME, ATIVO, CGCCPF) VALUES ('000032', 'TRANSP DOIS', 'S', '11111111111111')");
  m_roteiro->responder(false);
  r = PImportaCTe(db(), l);
  EXPECT_EQ(aberturas, 1);
  EXPECT_TRUE(m_roteiro->ultimoTexto().contains(QStringLiteral("utilizado o fornecedor 000031 - TRANSP UM.")));
  // Already imported.
  executar("DELETE FROM FORNECE WHERE CODFORNEC = '000032'");
  // Turns the stored row into the very document of the file: same series, model and key. The key
  // comes from the result of the previous call, which still holds its reader although the question
  // was answered No. The second supplier is deleted first so that its question does not come up
  // again.
  executar("UPDATE NFENTRCMAT SET SERIE = '4', MODELO = '57', CHAVENFE = '" + r.leitor->FProtChCTe() +
           "' WHERE NUMERONF = '000022222'");
  r = PImportaCTe(db(), l);
  EXPECT_EQ(m_roteiro->ultimoTexto(), QString::fromUtf8("XML já importado."));
  EXPECT_TRUE(r.limpaNumero);
  EXPECT_EQ(aberturas, 1);
  // A refused file: the warning, the focus back on the number, no window.
  l.arquivo = "nota.txt";
  // No file of this name was written; the extension is enough to refuse it. No reader is made, so
  // r.leitor is empty after this call.
  r = PImportaCTe(db(), l);
  EXPECT_TRUE(r.focaNumero);
  EXPECT_FALSE(r.leitor);
  EXPECT_EQ(aberturas, 1);
}

} // namespace

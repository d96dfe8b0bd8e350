// The data dictionary: the typed binding on a small document with every
// irregularity the real one has, the program's own dictionary, and the file
// the repair writes.
#include "UEsquemaTeste.h"
#include "core/base/UExcecao.h"
#include "schema/UDicionarioDados.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace dicionario;

namespace {

// Absent attributes, Value_Defaut instead of Valor_Defaut, empty Obrigatorio,
// key columns per item and as one comma list, a second (empty) Indices,
// a repeated column, mixed-case names, absent and empty collections.
const char* const kFixture = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
  "<DicionarioDeDados Version=\"1.0\"><Tabelas>\n"
  " <Tabela Nome=\"ABERTURACAIXA\" Descricao=\"Aberturacaixa\"><Campos>\n"
  "  <Campo Nome=\"USUARIO\" Dominio=\"CHAR10\" Obrigatorio=\"S\" Valor_Defaut=\"\"/>\n"
  "  <Campo Nome=\"DT_ABERTURA\" Dominio=\"DATA\" Obrigatorio=\"S\" Valor_Defaut=\"\"/>\n"
  "  <Campo Nome=\"HORA_AB\" Dominio=\"VARCHAR5\" Obrigatorio=\"S\" Valor_Defaut=\"\"/>\n"
  "  <Campo Nome=\"ID\" Dominio=\"INTEIRO\" Obrigatorio=\"N\" Valor_Defaut=\"0\" Descricao=\"Identificação\"/>\n"
  " </Campos><PK><Campo Nome=\"USUARIO\"/><Campo Nome=\"DT_ABERTURA\"/><Campo Nome=\"HORA_AB\"/></PK>\n"
  " <Indices><Indice Nome=\"IDX1_ABERTURACAIXA\" Campos=\"USUARIO,DT_ABERTURA, HORA_AB, ID\"/></Indices></Tabela>\n"
  " <Tabela Nome=\"PRAZOSTIPOVENDA\" Descricao=\"Prazos\"><Campos>\n"
  "  <Campo Nome=\"CODTVENDA\" Dominio=\"VARCHAR4\" Obrigatorio=\"S\" Valor_Defaut=\"\"/>\n"
  "  <Campo Nome=\"CODPRAZO\" Dominio=\"VARCHAR4\" Obrigatorio=\"\" Valor_Defaut=\"\"/>\n"
  " </Campos><PK Nome=\"PK_PRAZOS\"><Campo Nome=\"CODTVENDA,CODPRAZO\"/></PK></Tabela>\n"
  " <Tabela Nome=\"WEBSERVICESCTE\" Descricao=\"Web services\"><Campos>\n"
  "  <Campo Nome=\"UF\" Dominio=\"VARCHAR2\" Obrigatorio=\"S\" Value_Defaut=\"SP\"/>\n"
  "  <Campo Nome=\"UF\" Dominio=\"VARCHAR2\" Obrigatorio=\"S\" Valor_Defaut=\"\"/>\n"
  " </Campos><PK/><UNQS><UNQ Campos=\"UF\" Nome=\"UNQ1_WEBSERVICESCTE\"/></UNQS>\n"
  " <Indices/></Tabela>\n"
  " <Tabela Nome=\"PermissaoUsuarioTroca\" Descricao=\"Permissões\"><Campos>\n"
  "  <Campo Nome=\"Developer_Aplication\" Dominio=\"VARCHAR60\" Obrigatorio=\"N\"/>\n"
  " </Campos>\n"
  " <FKS><FK Nome=\"FK_PRODUTO\" Campos=\"CODPROD\" Tabela=\"PRODUTO\" FKCampos=\"CODPROD\"/></FKS>\n"
  " <Indices><Indice Nome=\"IDX_PUT\" Campos=\"Developer_Aplication\"/></Indices><Indices/></Tabela>\n"
  " <Tabela Nome=\"DADOSRESPONSAVELTECNICO\"><Campos><Campo Nome=\"CNPJ\" Dominio=\"VARCHAR14\" Obrigatorio=\"N\" Valor_Defaut=\"\"/></Campos>\n"
  " <Indices/><Indices><Indice Nome=\"IDX_IGNORADO\" Campos=\"CNPJ\"/></Indices></Tabela>\n"
  "</Tabelas></DicionarioDeDados>\n";

} // namespace

// Reads the one regular table of the fixture attribute by attribute, so a failure here points to
// the basic reading and not to the handling of an irregularity.
TEST(Dicionario, LeOsElementosComoAParteDiz)
{
  // The text begins with a UTF-8 byte order mark, which the loader must accept.
  const TXMLDicionarioDeDadosType dic = CarregaDicionarioDeDadosTexto(kFixture);
  EXPECT_EQ(dic.Version(), "1.0");
  const TXMLTabelasType tabelas = dic.Tabelas();
  // An index out of range throws, so the count is settled before any table is taken by position.
  ASSERT_EQ(tabelas.Count(), 5);

  const TXMLTabelaType abertura = tabelas[0];
  EXPECT_EQ(abertura.Nome(), "ABERTURACAIXA");
  EXPECT_EQ(abertura.Descricao(), "Aberturacaixa");
  ASSERT_EQ(abertura.Campos().Count(), 4);
  // Position 3 is ID, the one column of this table with a default that is not empty.
  EXPECT_EQ(abertura.Campos()[3].Valor_Defaut(), "0");
  EXPECT_EQ(abertura.Campos()[3].Descricao(), "Identificação");
  EXPECT_EQ(abertura.Campos()[0].Descricao(), "") << "Descricao ausente é texto vazio";
  // Joins the key's separate items with commas and no blanks.
  EXPECT_EQ(FListaChave(abertura), "USUARIO,DT_ABERTURA,HORA_AB");
  ASSERT_EQ(abertura.Indices().Count(), 1);
  // Unlike the key list, the columns of an index come back as written, with the blanks after the
  // commas.
  EXPECT_EQ(abertura.Indices()[0].Campos(), "USUARIO,DT_ABERTURA, HORA_AB, ID");
  EXPECT_EQ(abertura.UNQS().Count(), 0) << "UNQS ausente é coleção vazia";
  EXPECT_EQ(abertura.FKS().Count(), 0);
}

TEST(Dicionario, IrregularidadesLidasComoOriginal)
{
  const TXMLDicionarioDeDadosType dic = CarregaDicionarioDeDadosTexto(kFixture);
  const TXMLTabelasType t = dic.Tabelas();
  // Writes with one item per column the same key that the fixture gives as a single comma list.
  // Both forms must give CODTVENDA,CODPRAZO.
  const TXMLDicionarioDeDadosType porItem = CarregaDicionarioDeDadosTexto(
    "<DicionarioDeDados Version=\"1.0\"><Tabelas><Tabela Nome=\"PRAZOSTIPOVENDA\"><Campos/>"
    "<PK><Campo Nome=\"CODTVENDA\"/><Campo Nome=\"CODPRAZO\"/></PK></Tabela></Tabelas></DicionarioDeDados>");

  struct Caso {
    const char* descricao;
    // Both texts are worked out while the table is being built, before any comparison. An index
    // out of range therefore ends the test with an exception, without naming a case.
    QString obtido, esperado;
  } casos[] = {
    {"chave numa só lista de vírgulas", FListaChave(t[1]), "CODTVENDA,CODPRAZO"},
    {"chave com uma coluna por item", FListaChave(porItem.Tabelas()[0]), FListaChave(t[1])},
    {"Obrigatorio vazio", t[1].Campos()[1].Obrigatorio(), ""},
    {"chave com nome próprio", t[1].PK().Nome(), "PK_PRAZOS"},
    {"chave sem nome", t[0].PK().Nome(), ""},
    {"Value_Defaut não é lido", t[2].Campos()[0].Valor_Defaut(), ""},
    {"coluna repetida aparece duas vezes", QString::number(t[2].Campos().Count()), "2"},
    {"PK vazia não tem chave", FListaChave(t[2]), ""},
    {"UNQ com nome próprio", t[2].UNQS()[0].Nome(), "UNQ1_WEBSERVICESCTE"},
    {"lista de únicos", FListaUnique(t[2]), "UF"},
    {"Indices vazio", QString::number(t[2].Indices().Count()), "0"},
    {"nome de tabela em caixa mista", t[3].Nome(), "PermissaoUsuarioTroca"},
    {"nome de coluna em caixa mista", t[3].Campos()[0].Nome(), "Developer_Aplication"},
    {"atributo de default ausente", t[3].Campos()[0].Valor_Defaut(), ""},
    {"FK tabela referida", t[3].FKS()[0].Tabela(), "PRODUTO"},
    {"FK colunas referidas", t[3].FKS()[0].FKCampos(), "CODPROD"},
    {"FK regra ausente", t[3].FKS()[0].RegraDelete(), ""},
    {"segundo Indices não conta", QString::number(t[3].Indices().Count()), "1"},
    {"primeiro Indices vazio vale", QString::number(t[4].Indices().Count()), "0"},
    {"Descricao de tabela ausente", t[4].Descricao(), ""},
  };
  // Some cases depend on how the fixture is laid out. The first UF column has SP under
  // Value_Defaut, a name that is not looked up, so its default reads as empty. Table 3 has a
  // filled Indices followed by an empty one and counts 1; table 4 has them the other way round and
  // counts 0. So the first collection wins even when it is empty.
  for (const Caso& c : casos) EXPECT_EQ(c.obtido, c.esperado) << c.descricao;
}

TEST(Dicionario, ColecoesAcrescentamEInserem)
{
  TXMLDicionarioDeDadosType dic = CarregaDicionarioDeDadosTexto(kFixture);
  // Inserting at 0 puts the table before ABERTURACAIXA. The object returned refers to the document
  // itself, so what is set on it later shows up through dic.
  TXMLTabelaType nova = dic.TabelasCriado().Insert(0);
  nova.setNome("NOVA");
  // The new table has no Campos yet. This form creates the collection when it is absent, so that
  // there is something to add to.
  TXMLCampoType c = nova.CamposCriado().Add();
  c.setNome("ID");
  c.setDominio("INTEIRO");
  nova.PKCriado().Add().setNome("ID");
  // Five tables from the fixture and the new one.
  EXPECT_EQ(dic.Tabelas().Count(), 6);
  EXPECT_EQ(dic.Tabelas()[0].Nome(), "NOVA");
  EXPECT_EQ(dic.Tabelas()[1].Nome(), "ABERTURACAIXA");
  EXPECT_EQ(FListaChave(dic.Tabelas()[0]), "ID");
  // The insertion must also reach the text that the document writes out.
  EXPECT_TRUE(dic.xml().contains("<Tabela Nome=\"NOVA\">"));
  // An index past the end raises the program's own error and does not return an empty table.
  EXPECT_THROW(dic.Tabelas()[99], EErro);
}

TEST(Dicionario, DocumentoInvalidoFalhaComMotivo)
{
  // Three kinds of bad input: XML cut off before its closing tags, no text at all, and well-formed
  // XML with another root element.
  for (const char* xml : {"<DicionarioDeDados><Tabelas><Tabela Nome=\"X\">", "", "<Outro/>"}) {
    try {
      CarregaDicionarioDeDadosTexto(xml);
      ADD_FAILURE() << "aceitou: " << xml;
    } catch (const EErro& e) {
      // The three share the start of the message, so the user learns that the dictionary is at
      // fault whatever the cause.
      EXPECT_TRUE(e.mensagem().startsWith("O dicionário de dados")) << e.mensagem().toStdString();
    }
  }
}

TEST(Dicionario, DoProgramaTemAsTabelasDoCodigo)
{
  QFile recurso(TAtualizacaoBaseDados::recursoDicionario());
  ASSERT_TRUE(recurso.open(QIODevice::ReadOnly));
  const QByteArray bytes = recurso.readAll();
  EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF<?xml")) << "UTF-8 com marca de ordem de bytes";
  const TXMLDicionarioDeDadosType dic = CarregaDicionarioDeDadosTexto(bytes);
  // Tables with the key each must have. An empty key, as for PARAWEB, means that the table has
  // none.
  const struct {
    const char* tabela;
    const char* chave;
  } esperadas[] = {{"SCRIPTS", "SCRIPT"}, {"PARADIV", "ID_DESCRICAO"}, {"CADUSUA", "USUARIO"}, {"FILIAIS", "CODEMPRESA"},
                   {"PARAWEB", ""}};
  for (const auto& e : esperadas) {
    const TXMLTabelaType t = FTabela(dic, e.tabela);
    // Checked first, so that a missing table is reported by name and not as a wrong key.
    ASSERT_TRUE(t.existe()) << e.tabela;
    EXPECT_EQ(FListaChave(t), e.chave) << e.tabela;
  }
  // Tables in the order of the full table list.
  QStringList nomes;
  for (int i = 0; i < dic.Tabelas().Count(); ++i) nomes << dic.Tabelas()[i].Nome();
  // indexOf gives -1 for a missing name, which would count as coming first. The loop above has
  // already made sure that these three exist.
  EXPECT_LT(nomes.indexOf("CADUSUA"), nomes.indexOf("PARADIV"));
  EXPECT_LT(nomes.indexOf("PARADIV"), nomes.indexOf("SCRIPTS"));
  // Tables this program added stand beside the tables they go with.
  EXPECT_EQ(nomes.indexOf("LIQPAGARCHPREESTORNO"), nomes.indexOf("LIQPAGARCHPRE") + 1);
  // BORDERO comes right after CHEMITI, out of alphabetical order, so sorting the dictionary by
  // name would break this.
  EXPECT_EQ(nomes.indexOf("BORDERO"), nomes.indexOf("CHEMITI") + 1);
}

// Adds nothing to EsquemaTeste; it gives these tests their own suite name together with its motor
// and database.
class DicionarioArquivo : public EsquemaTeste {};

TEST_F(DicionarioArquivo, ExtracaoSubstituiArquivoSomenteLeitura)
{
  const QString arquivo = TAtualizacaoBaseDados::kArquivoDicionario;
  QFile velho(arquivo);
  ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
  velho.write("velho");
  velho.close();
  // With write permission gone, simply opening the old file for writing would be refused, so the
  // extraction has to deal with that before it can put the new one there.
  QFile::setPermissions(arquivo, QFile::ReadOwner);

  auto motor = novoMotor();
  motor->PExtraiDicionario();
  QFile novo(arquivo);
  ASSERT_TRUE(novo.open(QIODevice::ReadOnly));
  QFile recurso(TAtualizacaoBaseDados::recursoDicionario());
  ASSERT_TRUE(recurso.open(QIODevice::ReadOnly));
  // Compares all the bytes, including the byte order mark. As a plain true or false, a failure
  // does not print two whole dictionaries.
  EXPECT_TRUE(novo.readAll() == recurso.readAll()) << "os bytes do recurso, sem mudança";
}

// The dictionary a run reads is parsed once and shared: read again it is the
// same reading; a dictionary file whose text changes is read anew, and one
// that is missing gives an empty document to those that go without it.
TEST_F(DicionarioArquivo, LidoUmaVezERelidoQuandoMuda)
{
  const QString original = TAtualizacaoBaseDados::recursoDicionario();
  // The dictionary's path is static and shared with other tests. The destructor puts it back even
  // when a failed ASSERT or an exception leaves the test early.
  struct TRestaura {
    QString recurso;
    ~TRestaura() { TAtualizacaoBaseDados::setRecursoDicionario(recurso); }
  } restaura{original};

  // Each receives the number that identifies a reading, so equal numbers mean that the text was
  // not parsed again.
  quint64 primeira = 0, segunda = 0;
  const TXMLDicionarioDeDadosType programa = TAtualizacaoBaseDados::FDicionarioLido(&primeira);
  const TXMLDicionarioDeDadosType outraVez = TAtualizacaoBaseDados::FDicionarioLido(&segunda);
  // Zero is kept for a dictionary that is not there, as the end of this test shows.
  EXPECT_NE(primeira, 0u);
  EXPECT_EQ(segunda, primeira);
  EXPECT_EQ(outraVez.Tabelas().Count(), programa.Tabelas().Count());
  EXPECT_TRUE(FTabela(outraVez, "SCRIPTS").existe());

  const QString arquivo = QDir::current().filePath("DICIONARIO-TESTE.XML");
  // The file is closed when the lambda ends, so the text is on disk before the next reading. A
  // failed ASSERT inside leaves the lambda, not the test.
  const auto grava = [&](const QByteArray& texto) {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(texto);
  };
  grava(kFixture);
  TAtualizacaoBaseDados::setRecursoDicionario(arquivo);
  quint64 doArquivo = 0, deNovo = 0;
  EXPECT_TRUE(FTabela(TAtualizacaoBaseDados::FDicionarioLido(&doArquivo), "ABERTURACAIXA").existe());
  // Another path is another reading, so the program's dictionary is not handed out in its place.
  EXPECT_NE(doArquivo, primeira);
  // SCRIPTS exists in the program's dictionary but not in the fixture, which proves where this
  // reading comes from. Its number is unchanged because the file is.
  EXPECT_FALSE(FTabela(TAtualizacaoBaseDados::FDicionarioLido(&deNovo), "SCRIPTS").existe());
  EXPECT_EQ(deNovo, doArquivo);

  grava("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DicionarioDeDados Version=\"1.0\"><Tabelas>"
        "<Tabela Nome=\"OUTRA\"><Campos><Campo Nome=\"ID\" Dominio=\"INTEIRO\"/></Campos></Tabela>"
        "</Tabelas></DicionarioDeDados>");
  quint64 mudado = 0;
  const TXMLDicionarioDeDadosType novo = TAtualizacaoBaseDados::FDicionarioLido(&mudado);
  // The path is the same and only the text differs, so the path alone cannot decide whether the
  // earlier reading still serves.
  EXPECT_NE(mudado, doArquivo);
  EXPECT_TRUE(FTabela(novo, "OUTRA").existe());
  // The new reading replaces the old one completely; nothing of the earlier tables is merged in.
  EXPECT_FALSE(FTabela(novo, "ABERTURACAIXA").existe());

  QFile::remove(arquivo);
  // Starts at 1, so the 0 checked below must have been written by the call.
  quint64 ausente = 1;
  EXPECT_FALSE(TAtualizacaoBaseDados::FDicionarioSeHouver(ausente).Tabelas().existe());
  EXPECT_EQ(ausente, 0u);
  // The two calls part here: FDicionarioSeHouver gives a document without Tabelas for the missing
  // file, while FDicionarioLido throws. The earlier reading is not used in place of the file.
  EXPECT_THROW(TAtualizacaoBaseDados::FDicionarioLido(), EErro);
}

// Properties by name, cloning, one-off lookups and the system helpers.
#include "UBancoTeste.h"
#include "core/base/UExcecao.h"
#include "core/base/UObjeto.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBD.h"
#include "core/funcoes/UFuncoesObjetos.h"
#include <QDir>
#include <QFile>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <zip.h>

namespace {

// Properties exchange this value as a number, so 2 stands for corRoxo. The registration below
// lists the names in the same order.
enum TCor { corAzul, corVerde, corRoxo };

// Serves both as a single owned object and as the element of a collection, the two kinds of nested
// property in TPedidoTeste.
class TItem : public TObjeto {
  ORV_CLASSE(TItem)
public:
  QString NOME;
};
ORV_REGISTRA(TItem, orv::prop("NOME", &TItem::NOME))

class TPedidoTeste : public TObjeto {
  ORV_CLASSE(TPedidoTeste)
public:
  QString Numero;
  bool Ativo = false;
  QDateTime Emissao;
  TCor Cor = corAzul;
  double Total = 0;
  // Both pointers are null until a test fills them; the tests cover the two states.
  std::unique_ptr<TItem> Principal;
  std::unique_ptr<TColecao<TItem>> Itens;
};
// Ties each property name to its member. A member without an entry here has no name by which
// TFuncoesObjetos could reach it.
ORV_REGISTRA(TPedidoTeste, orv::prop("Numero", &TPedidoTeste::Numero), orv::prop("Ativo", &TPedidoTeste::Ativo),
             orv::prop("Emissao", &TPedidoTeste::Emissao), orv::propEnum("Cor", &TPedidoTeste::Cor, "TCor", {"corAzul", "corVerde", "corRoxo"}),
             orv::prop("Total", &TPedidoTeste::Total), orv::prop("Principal", &TPedidoTeste::Principal),
             orv::prop("Itens", &TPedidoTeste::Itens))

} // namespace

TEST(FuncoesObjetos, PropriedadesPorNome)
{
  TPedidoTeste p;
  // The names come back in alphabetical order, not in the order of registration, and include the
  // object and the collection although both are still null.
  EXPECT_EQ(TFuncoesObjetos::FListaPropriedades(&p),
            (QStringList{"Ativo", "Cor", "Emissao", "Itens", "Numero", "Principal", "Total"}));
  EXPECT_TRUE(TFuncoesObjetos::FListaPropriedades(nullptr).isEmpty());
  // A plain TObjeto registers nothing, so it gives an empty list, as a null pointer does.
  TObjeto semInformacao;
  EXPECT_TRUE(TFuncoesObjetos::FListaPropriedades(&semInformacao).isEmpty());

  TFuncoesObjetos::PSetPropriedade(&p, "numero", 123); // names ignore case; values are converted
  TFuncoesObjetos::PSetPropriedade(&p, "Ativo", true);
  TFuncoesObjetos::PSetPropriedade(&p, "Cor", 2);
  // Text with a decimal comma is converted to the type of the property. The later write that
  // cannot be converted has to leave this 12.5 in place.
  TFuncoesObjetos::PSetPropriedade(&p, "Total", "12,5");
  TFuncoesObjetos::PSetPropriedade(&p, "Emissao", QDateTime(QDate(2026, 5, 1), QTime(0, 0)));
  TFuncoesObjetos::PSetPropriedade(&p, "Total", "não é número"); // ignored
  TFuncoesObjetos::PSetPropriedade(&p, "Inexistente", 1);        // ignored
  EXPECT_EQ(p.Numero, "123");
  // Boolean and enumerated values are read back as numbers.
  EXPECT_EQ(TFuncoesObjetos::FGetPropriedade(&p, "Ativo"), QVariant(1));
  EXPECT_EQ(TFuncoesObjetos::FGetPropriedade(&p, "Cor"), QVariant(2));
  EXPECT_DOUBLE_EQ(TFuncoesObjetos::FGetPropriedade(&p, "Total").toDouble(), 12.5);
  EXPECT_EQ(TFuncoesObjetos::FGetPropriedade(&p, "Emissao").toDateTime(), QDateTime(QDate(2026, 5, 1), QTime(0, 0)));
  // Reading an unknown name gives an invalid QVariant and raises nothing, just as writing to one
  // is ignored.
  EXPECT_FALSE(TFuncoesObjetos::FGetPropriedade(&p, "Inexistente").isValid());
}

TEST(FuncoesObjetos, CloneTemCopiasProprias)
{
  TPedidoTeste p;
  p.Numero = "A1";
  p.Cor = corVerde;
  p.Principal = std::make_unique<TItem>();
  p.Principal->NOME = "principal";
  p.Itens = std::make_unique<TColecao<TItem>>();
  p.Itens->Adiciona()->NOME = "um";
  p.Itens->Adiciona()->NOME = "dois";
  // The clone comes back as a pointer to the base class, so the cast checks that the real class
  // was created. The unique_ptr keeps ownership and c only borrows the object.
  auto clone = TFuncoesObjetos::FClonaObjeto(&p);
  auto* c = dynamic_cast<TPedidoTeste*>(clone.get());
  ASSERT_TRUE(c);
  EXPECT_EQ(c->Numero, "A1");
  EXPECT_EQ(c->Cor, corVerde);
  ASSERT_TRUE(c->Principal && c->Itens);
  // Different addresses and a change made on one side only show that nested objects are copied,
  // not shared. The same holds for the items of the collection, whose order is kept.
  EXPECT_NE(c->Principal.get(), p.Principal.get());
  c->Principal->NOME = "mudou";
  EXPECT_EQ(p.Principal->NOME, "principal");
  ASSERT_EQ(c->Itens->Count(), 2);
  EXPECT_EQ(c->Itens->Items(1)->NOME, "dois");
  EXPECT_NE(c->Itens->Items(1), p.Itens->Items(1));
  EXPECT_EQ(TFuncoesObjetos::FClonaObjeto(nullptr), nullptr);
}

TEST(FuncoesObjetos, ExtraiRecursoNaoSobrescreve)
{
  QTemporaryDir pasta;
  EXPECT_TRUE(TFuncoesObjetos::FExtraiRecurso("EXEMPLO", "saida.txt", pasta.path(), 3));
  QFile f(pasta.filePath("saida.txt"));
  // Opening for writing also checks that the extracted file is not read-only, as files copied out
  // of Qt resources are by default.
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  EXPECT_EQ(QString::fromUtf8(f.readAll()), "conteúdo do recurso\n");
  // Reading left the position at the end of the file. Truncating brings it back to 0, so "meu"
  // becomes the whole content.
  f.resize(0);
  f.write("meu");
  f.close();
  // The file now exists, so the call returns false and must not touch what the user wrote in it.
  EXPECT_FALSE(TFuncoesObjetos::FExtraiRecurso("EXEMPLO", "saida.txt", pasta.path(), 3));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "meu");
  EXPECT_FALSE(TFuncoesObjetos::FExtraiRecurso("EXEMPLO", "outro.txt", pasta.path(), 9)); // unknown kind writes nothing
  EXPECT_FALSE(QFile::exists(pasta.filePath("outro.txt")));
  // A resource that does not exist raises an error, while an existing file or an unknown kind only
  // returns false.
  EXPECT_THROW(TFuncoesObjetos::FExtraiRecurso("NAOEXISTE", "x.txt", pasta.path(), 0), EErro);
}

TEST(FuncoesObjetos, DescompactaZipSemSairDaPasta)
{
  QTemporaryDir pasta;
  const QString zipNome = pasta.filePath("a.zip");
  int erro = 0;
  zip_t* z = zip_open(zipNome.toUtf8().constData(), ZIP_CREATE, &erro);
  auto add = [&](const char* nome, const char* dados) {
    // The last argument 0 leaves the data with the caller: libzip neither copies nor frees it and
    // reads it only in zip_close. String literals live long enough for that.
    zip_source_t* s = zip_source_buffer(z, dados, strlen(dados), 0);
    zip_file_add(z, nome, s, ZIP_FL_OVERWRITE);
  };
  add("nota.xml", "<x/>");
  add("leia.txt", "texto");
  add("sub/outra.xml", "<y/>");
  add("../fora.xml", "<mal/>");
  // The archive is written to disk only here, so it has to be closed before it is extracted.
  ASSERT_EQ(zip_close(z), 0);
  const QString destino = pasta.filePath("dest");
  // The target folder does not exist yet. The mask lets three entries through, one of them in a
  // subfolder that is kept.
  TFuncoesObjetos::PDescompactaZip(zipNome, destino, "*.xml");
  EXPECT_TRUE(QFile::exists(destino + "/nota.xml"));
  EXPECT_TRUE(QFile::exists(destino + "/sub/outra.xml"));
  EXPECT_FALSE(QFile::exists(destino + "/leia.txt"));
  // From "dest", the entry "../fora.xml" would land here. Its name fits the mask, so it is the
  // check of the path that keeps it out.
  EXPECT_FALSE(QFile::exists(pasta.filePath("fora.xml")));
}

TEST(FuncoesObjetos, SistemaEEnderecos)
{
  const QString nome = TFuncoesObjetos::FNomeComputador();
  EXPECT_FALSE(nome.isEmpty());
  EXPECT_LE(nome.size(), 15);
  EXPECT_FALSE(TFuncoesObjetos::FSerialDisco().isEmpty());
  EXPECT_TRUE(TFuncoesObjetos::FEmailDominioProvedor("fulano@hotmail.com"));
  // The domain is compared without regard to case and also with a country ending. A text without
  // "@" is simply not a provider's address.
  EXPECT_TRUE(TFuncoesObjetos::FEmailDominioProvedor("fulano@Outlook.com.br"));
  EXPECT_FALSE(TFuncoesObjetos::FEmailDominioProvedor("fulano@empresa.com.br"));
  EXPECT_FALSE(TFuncoesObjetos::FEmailDominioProvedor("sem-arroba"));
  EXPECT_TRUE(TFuncoesObjetos::FServidorProvedor("smtp-mail.outlook.com"));
  EXPECT_FALSE(TFuncoesObjetos::FServidorProvedor("smtp.empresa.com.br"));
  EXPECT_TRUE(TFuncoesObjetos::FEmailDominioOutroProvedor("a@gmail.com"));
  // The two address functions cover different providers, so an address accepted by the first is
  // refused by this one.
  EXPECT_FALSE(TFuncoesObjetos::FEmailDominioOutroProvedor("a@hotmail.com"));
}

TEST(FuncoesObjetos, OrdenaColunaAlternando)
{
  QStandardItemModel dados;
  for (const char* n : {"b", "c", "a"}) dados.appendRow(new QStandardItem(n));
  // The sort acts on the proxy, and the source model keeps its order b, c, a. That is why the
  // first row is read through the proxy.
  QSortFilterProxyModel proxy;
  proxy.setSourceModel(&dados);
  QTableView grade;
  grade.setModel(&proxy);
  auto primeiro = [&] { return proxy.index(0, 0).data().toString(); };
  TFuncoesObjetos::POrdenaColunaGrid(&grade, 0);
  EXPECT_EQ(primeiro(), "a");
  TFuncoesObjetos::POrdenaColunaGrid(&grade, 0);
  EXPECT_EQ(primeiro(), "c");
  TFuncoesObjetos::POrdenaColunaGrid(&grade, 0);
  EXPECT_EQ(primeiro(), "a");
}

class FuncoesBD : public TesteComBanco {
protected:
  void SetUp() override
  {
    // The base class opens the database, so it must run before the first executar.
    TesteComBanco::SetUp();
    executar("CREATE TABLE CLI (CODEMPRESA CHAR(2), CODIGO INTEGER, NOME VARCHAR(20), LIMITE NUMERIC(15,2), DESDE DATE, ATIVO CHAR(1))");
    executar("INSERT INTO CLI VALUES ('01', 1, 'Ana', 100.5, '01.02.2026', 'S')");
    // The nulls and the small "s" are there for the tests of missing values and of the boolean
    // reading.
    executar("INSERT INTO CLI VALUES ('01', 2, 'Bia', NULL, NULL, 's')");
    executar("CREATE GENERATOR G_CLI");
  }
};

TEST_F(FuncoesBD, BuscaValorEExistencia)
{
  // Types, values and field names are parallel lists: "S" with "01" for CODEMPRESA, "I" with 1 for
  // CODIGO. The last argument is the field to return.
  auto r = TFuncoesBD::FBuscaValor(conexao(), "CLI", {"S", "I"}, {"01", 1}, {"CODEMPRESA", "CODIGO"}, "NOME");
  EXPECT_EQ(r->AsString(), "Ana");
  EXPECT_EQ(TFuncoesBD::FBuscaValor(conexao(), "CLI", {"F", "D"}, {100.5, QDateTime(QDate(2026, 2, 1), QTime())}, {"LIMITE", "DESDE"}, "ATIVO")->AsBoolean(), true);
  EXPECT_EQ(TFuncoesBD::FBuscaValor(conexao(), "CLI", {"I"}, {2}, {"CODIGO"}, "ATIVO")->AsBoolean(), false); // "s" is not "S"
  // With no matching row the call still returns an object, whose value is null, so the caller can
  // ask IsNull without testing the pointer.
  EXPECT_TRUE(TFuncoesBD::FBuscaValor(conexao(), "CLI", {"I"}, {9}, {"CODIGO"}, "NOME")->IsNull());
  EXPECT_TRUE(TFuncoesBD::FExisteRegistro(conexao(), "CLI", {"S"}, {"Bia"}, {"NOME"}));
  EXPECT_FALSE(TFuncoesBD::FExisteRegistro(conexao(), "CLI", {"S"}, {"Zé"}, {"NOME"}));
  // an injection attempt is only a value
  EXPECT_FALSE(TFuncoesBD::FExisteRegistro(conexao(), "CLI", {"S"}, {"x' OR '1'='1"}, {"NOME"}));
  try {
    // One type and one field against two values. FAIL is reached only if no error is raised.
    TFuncoesBD::FBuscaValor(conexao(), "CLI", {"S"}, {"a", "b"}, {"NOME"}, "NOME");
    FAIL();
  } catch (const EErro& e) {
    EXPECT_EQ(e.mensagem(), "Quantidade de parâmetros, valores e tipos devem ser iguais.");
  }
  try {
    // The empty lists agree in length, so they pass the rule above and need one of their own.
    TFuncoesBD::FExisteRegistro(conexao(), "CLI", {}, {}, {});
    FAIL();
  } catch (const EErro& e) {
    EXPECT_EQ(e.mensagem(), "Deve ser informado no mínimo um parâmetro.");
  }
}

TEST_F(FuncoesBD, GeneratorTabelaCampoEDataDoServidor)
{
  EXPECT_EQ(TFuncoesBD::FValorGenerator(conexao(), "G_CLI"), 1);
  EXPECT_EQ(TFuncoesBD::FValorGenerator(conexao(), "G_CLI"), 2);
  // With true the current value is read without advancing the generator, so it stays at 2.
  EXPECT_EQ(TFuncoesBD::FValorGenerator(conexao(), "G_CLI", true), 2);
  try {
    TFuncoesBD::FValorGenerator(conexao(), " ");
    FAIL();
  } catch (const EErro& e) {
    EXPECT_EQ(e.mensagem(), "Informe o nome do Genarator.");
  }
  EXPECT_THROW(TFuncoesBD::FValorGenerator(conexao(), "G_NAO_EXISTE"), EErro);
  EXPECT_TRUE(TFuncoesBD::FExisteTabela(conexao(), "cli"));
  EXPECT_FALSE(TFuncoesBD::FExisteTabela(conexao(), "NADA"));
  EXPECT_TRUE(TFuncoesBD::FExisteCampo(conexao(), "Cli", "limite"));
  EXPECT_FALSE(TFuncoesBD::FExisteCampo(conexao(), "CLI", "NADA"));
  // Compares with the date of the test machine, so it holds while both clocks are on the same day.
  EXPECT_EQ(TFuncoesObjetos::FDataServidor(conexao()), QDate::currentDate().toString("dd/MM/yyyy"));
}

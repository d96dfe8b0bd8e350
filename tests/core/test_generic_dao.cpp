// The generic DAO on a real table: statement texts, verbs, parameter rules.
#include "UBancoTeste.h"
#include "core/base/UExcecao.h"
#include "core/base/UObjeto.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UGenericDAO.h"

namespace {

// The property names equal the column names of TESTE_DAO, with one member for each kind of value
// the DAO has to carry.
class TModeloDao : public TObjeto {
  ORV_CLASSE(TModeloDao)
public:
  QString CODEMPRESA;
  int CODIGO = 0;
  qint64 GRANDE = 0;
  double VALOR = 0;
  QDateTime DATA;
  bool ATIVO = false;
  QString NOME;
};
ORV_REGISTRA(TModeloDao, orv::prop("CODEMPRESA", &TModeloDao::CODEMPRESA), orv::prop("CODIGO", &TModeloDao::CODIGO),
             orv::prop("NOME", &TModeloDao::NOME), orv::prop("GRANDE", &TModeloDao::GRANDE), orv::prop("VALOR", &TModeloDao::VALOR),
             orv::prop("DATA", &TModeloDao::DATA), orv::prop("ATIVO", &TModeloDao::ATIVO))

class TModeloDaoDAO : public TGenericDAO {
public:
  // Fills in what TGenericDAO needs to build its statements. An empty table name can be passed to
  // provoke the error for an undefined entity.
  explicit TModeloDaoDAO(TConexaoBanco* c, QString tabela = "TESTE_DAO")
  {
    FClasseModelo = &TModeloDao::classeEstatica();
    FTabela = std::move(tabela);
    FConexao = c;
  }
  using TGenericDAO::comCondicao;
};

// B is declared and registered before A, so the statements show that the columns are sorted by
// name.
class TPequeno : public TObjeto {
  ORV_CLASSE(TPequeno)
public:
  QString B;
  int A = 0;
};
ORV_REGISTRA(TPequeno, orv::prop("B", &TPequeno::B), orv::prop("A", &TPequeno::A))

class TPequenoDAO : public TGenericDAO {
public:
  // No connection is set, because this DAO only builds texts and runs nothing.
  TPequenoDAO() { FClasseModelo = &TPequeno::classeEstatica(); FTabela = "P"; }
};

} // namespace

class GenericDAO : public TesteComBanco {
protected:
  void SetUp() override
  {
    TesteComBanco::SetUp();
    // The key over CODEMPRESA and CODIGO is what makes repeated inserts fail in the tests below.
    executar("CREATE TABLE TESTE_DAO (CODEMPRESA CHAR(2) NOT NULL, CODIGO INTEGER NOT NULL, GRANDE NUMERIC(18,0), "
             "VALOR NUMERIC(15,2), DATA DATE, ATIVO INTEGER, NOME VARCHAR(30), PRIMARY KEY (CODEMPRESA, CODIGO))");
    executar("CREATE GENERATOR G_TESTE_DAO");
    // A code of 0 is replaced by the next generator value plus 100, so the first such insert gets
    // 1 + 100 = 101, a value the model cannot know beforehand.
    executar("CREATE TRIGGER TESTE_DAO_BI FOR TESTE_DAO BEFORE INSERT AS BEGIN "
             "IF (NEW.CODIGO = 0) THEN NEW.CODIGO = GEN_ID(G_TESTE_DAO, 1) + 100; END");
  }
  std::unique_ptr<TModeloDao> modelo(int codigo, const QString& nome)
  {
    auto m = std::make_unique<TModeloDao>();
    m->CODEMPRESA = "01";
    m->CODIGO = codigo;
    m->NOME = nome;
    // Larger than 32 bits can hold, so a value cut on the way would be noticed.
    m->GRANDE = 5000000001LL;
    m->VALOR = 10.5;
    m->DATA = QDateTime(QDate(2026, 1, 31), QTime(13, 14, 15));
    m->ATIVO = true;
    return m;
  }
};

TEST_F(GenericDAO, TextosDasInstrucoes)
{
  TPequenoDAO dao;
  EXPECT_EQ(dao.getSQLInsert(), "INSERT INTO P(\n       A,\n       B\n)\nVALUES(\n       :A,\n       :B\n)");
  // The text has no WHERE of its own; comCondicao is what adds the condition.
  EXPECT_EQ(dao.getSQLUpdate(), "UPDATE P SET\n       A = :A,\n       B = :B");
  EXPECT_EQ(dao.getSQLUpdateOrInsert("A"), "UPDATE OR INSERT INTO P(\n       A,\n       B\n)\nVALUES(\n       :A,\n       :B\n)\nMATCHING(A)");
  // An empty condition leaves the text unchanged, and a bare one gets WHERE in front. If "where"
  // occurs anywhere in it, it is appended as it stands on a new line.
  EXPECT_EQ(TModeloDaoDAO::comCondicao("X", ""), "X");
  EXPECT_EQ(TModeloDaoDAO::comCondicao("X", "CODEMPRESA = :PCODEMPRESA"), "X WHERE CODEMPRESA = :PCODEMPRESA");
  EXPECT_EQ(TModeloDaoDAO::comCondicao("X", "where A = 1"), "X\nwhere A = 1");
  EXPECT_EQ(TModeloDaoDAO::comCondicao("X", "NOME = 'somewhere'"), "X\nNOME = 'somewhere'"); // taken as a whole clause
}

TEST_F(GenericDAO, IdaEVoltaComTiposERetorno)
{
  TModeloDaoDAO dao(conexao());
  auto m = modelo(0, "Primeiro");
  m->DATA = QDateTime(); // zero date goes as null
  // The second argument names the column whose stored value is returned into the model, here the
  // code set by the trigger.
  ASSERT_TRUE(dao.inserir(m.get(), "CODIGO"));
  EXPECT_EQ(m->CODIGO, 101); // written back from RETURNING
  // The temporary model lives until the end of the whole statement, so the raw pointer stays valid
  // during the call.
  ASSERT_TRUE(dao.inserir(modelo(7, "Sétimo").get()));

  auto lido = dao.buscarComo<TModeloDao>("CODEMPRESA = :CODEMPRESA AND CODIGO = :CODIGO", {{"CODEMPRESA", "01"}, {"CODIGO", 7}});
  ASSERT_TRUE(lido);
  EXPECT_EQ(lido->NOME, "Sétimo");
  EXPECT_EQ(lido->CODEMPRESA, "01");
  EXPECT_EQ(lido->GRANDE, 5000000001LL); // 64 bits, not cut to 32
  EXPECT_DOUBLE_EQ(lido->VALOR, 10.5);
  EXPECT_EQ(lido->DATA, QDateTime(QDate(2026, 1, 31), QTime(13, 14, 15)));
  EXPECT_TRUE(lido->ATIVO);

  auto primeiro = dao.buscarComo<TModeloDao>("CODIGO = 101");
  ASSERT_TRUE(primeiro);
  // A null date comes back as an invalid QDateTime, the same state it was written from.
  EXPECT_FALSE(primeiro->DATA.isValid());
  TConsulta q(conexao());
  q.setSQL("SELECT DATA, ATIVO FROM TESTE_DAO WHERE CODIGO = 101");
  q.Open();
  EXPECT_TRUE(q.FieldByName("DATA").IsNull());
  EXPECT_EQ(q.FieldByName("ATIVO").AsInteger(), 1);

  // When nothing matches, both calls return a null pointer; listar does not give an empty list, so
  // callers must test it before use.
  EXPECT_EQ(dao.buscar("CODIGO = :C", {{"C", 999}}), nullptr);
  EXPECT_EQ(dao.listar("CODIGO = :C", {{"C", 999}}), nullptr);
  auto todos = dao.listar("");
  ASSERT_TRUE(todos);
  EXPECT_EQ(todos->Count(), 2);
}

TEST_F(GenericDAO, AtualizarExcluirECampo)
{
  TModeloDaoDAO dao(conexao());
  dao.inserir(modelo(1, "Um").get());
  dao.inserir(modelo(2, "Dois").get());
  auto m = modelo(2, "Dois alterado");
  // No parameters are passed: the condition takes :CODEMPRESA and :CODIGO from the model itself.
  // Record 1 is read afterwards to show that it was not changed.
  ASSERT_TRUE(dao.atualizar(m.get(), "CODEMPRESA = :CODEMPRESA AND CODIGO = :CODIGO"));
  EXPECT_EQ(dao.buscarCampo("CODIGO = :C", "NOME", "?", {{"C", 2}}).toString(), "Dois alterado");
  EXPECT_EQ(dao.buscarCampo("CODIGO = :C", "NOME", "?", {{"C", 1}}).toString(), "Um");

  auto m3 = modelo(3, "Três");
  // The first call inserts and the second finds the same key and updates, so the count below is 3
  // and not 4.
  dao.atualizarOuInserir(m3.get(), "CODEMPRESA, CODIGO");
  m3->NOME = "Três de novo";
  dao.atualizarOuInserir(m3.get(), "CODEMPRESA, CODIGO");
  EXPECT_EQ(dao.buscarCampo("", "COUNT(*) AS QTDE", 0).toInt(), 3);
  EXPECT_EQ(dao.buscarCampo("", "MAX(CODIGO)", 0).toInt(), 3);
  EXPECT_EQ(dao.buscarCampo("CODIGO = 3", "NOME", "").toString(), "Três de novo");
  // With "*" the answer is only whether a row exists; if none does, the default comes back.
  EXPECT_EQ(dao.buscarCampo("CODIGO = 3", "*", false).toBool(), true);
  EXPECT_EQ(dao.buscarCampo("CODIGO = 30", "*", false).toBool(), false);
  EXPECT_EQ(dao.buscarCampo("CODIGO = 30", "NOME", "padrão").toString(), "padrão");
  executar("UPDATE TESTE_DAO SET NOME = NULL WHERE CODIGO = 3");
  // A null column gives the default, just like a missing row.
  EXPECT_EQ(dao.buscarCampo("CODIGO = 3", "NOME", "nulo").toString(), "nulo");

  ASSERT_TRUE(dao.excluir("CODIGO >= :C", {{"C", 2}}));
  EXPECT_EQ(dao.buscarCampo("", "COUNT(*) AS QTDE", 0).toInt(), 1);
}

TEST_F(GenericDAO, MensagensDeFalha)
{
  // Each action provokes an error, and only the start of the message is compared, since what
  // follows depends on the cause.
  struct Caso {
    std::function<void(TModeloDaoDAO&)> acao;
    const char* inicio;
  } casos[] = {
    {[](TModeloDaoDAO& d) { TModeloDao m; m.CODIGO = 1; d.inserir(&m); d.inserir(&m); },
     "Não foi possível inserir o registro da tabela TESTE_DAO. "},
    {[](TModeloDaoDAO& d) { TModeloDao m; d.atualizar(&m, "CAMPO_INEXISTENTE = 1"); },
     "Não foi possível atualizar o registro na tabela TESTE_DAO. "},
    {[](TModeloDaoDAO& d) { d.excluir("CAMPO_INEXISTENTE = 1"); }, "Não foi possível excluir o registro da tabela TESTE_DAO. "},
    {[](TModeloDaoDAO& d) { d.buscar("CAMPO_INEXISTENTE = 1"); }, "Não foi possível retornar o registro da tabela TESTE_DAO. "},
    {[](TModeloDaoDAO& d) { d.listar("CAMPO_INEXISTENTE = 1"); }, "Não foi possível retornar os registros da tabela TESTE_DAO. "},
    {[](TModeloDaoDAO& d) { d.buscarCampo("CAMPO_INEXISTENTE = 1", "*", 0); }, "Não foi possível retornar o registro da tabela TESTE_DAO. "},
  };
  TModeloDaoDAO dao(conexao());
  for (const auto& c : casos) {
    try {
      c.acao(dao);
      // Records the failure and goes on with the next case, where FAIL would leave the test.
      ADD_FAILURE() << "sem erro: " << c.inicio;
    } catch (const EErro& e) {
      EXPECT_TRUE(e.mensagem().startsWith(QString::fromUtf8(c.inicio))) << e.mensagem().toStdString();
    }
  }
  TModeloDaoDAO semTabela(conexao(), "");
  try {
    semTabela.listar("");
    FAIL();
  } catch (const EErro& e) {
    EXPECT_EQ(e.mensagem(), "Entidade não definida.");
  }
}

TEST_F(GenericDAO, InserirListaParaNoPrimeiroErroDentroDaTransacao)
{
  // Uses the shared connection because the transaction below is opened on it; the DAO has to work
  // inside that same transaction.
  TModeloDaoDAO dao(TConexao::get()->getConexao());
  TColecao<TModeloDao> lista;
  // The third item repeats code 2 and breaks the primary key, so the item with code 3 is never
  // reached and two rows remain.
  for (int c : {1, 2, 2, 3}) {
    TModeloDao* m = lista.Adiciona();
    m->CODEMPRESA = "01";
    m->CODIGO = c;
  }
  TConexao::get()->iniciarTransacao();
  EXPECT_THROW(dao.inserirLista(lista), EErro);
  EXPECT_EQ(dao.buscarCampo("", "COUNT(*) AS QTDE", 0).toInt(), 2); // those before it stay, in the caller's transaction
  TConexao::get()->cancelarTransacao();
  // The rollback removes both rows, which shows that inserirLista commits nothing itself and
  // leaves that to the caller.
  EXPECT_EQ(dao.buscarCampo("", "COUNT(*) AS QTDE", 0).toInt(), 0);
}

// The shared connection on a real database: joined transactions, reopening,
// private connections, failure texts.
#include "UBancoTeste.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFirebird.h"
#include "core/bd/UQueryBdeDbExpress.h"
#include "core/bd/UTransacao.h"
#include "core/log/ULogArquivo.h"
#include <QDir>
#include <QFile>
#include <thread>

class Conexao : public TesteComBanco {
protected:
  void SetUp() override
  {
    TesteComBanco::SetUp();
    executar("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20))");
  }
  int contar()
  {
    TConsulta q(conexao());
    q.setSQL("SELECT COUNT(*) AS N FROM T");
    q.Open();
    return q.FieldByName("N").AsInteger();
  }
  void inserir(int id)
  {
    TConsulta q(TConexao::get()->getConexao());
    q.setSQL("INSERT INTO T (ID) VALUES (:ID)");
    q.ParamByName("ID").setAsInteger(id);
    q.ExecSQL();
  }
};

TEST_F(Conexao, DialetoUmECaminhoDoAmbiente)
{
  TConexaoBanco* c = TConexao::get()->getConexao();
  EXPECT_EQ(c->objectName(), "FBConnection");
  EXPECT_EQ(c->parametro("servercharset"), "WIN1252");
  EXPECT_EQ(TConexao::get()->getCaminhoBanco(), caminhoBanco());
  TConsulta q(c);
  q.setSQL("SELECT MON$SQL_DIALECT AS D, \"texto\" AS T FROM MON$DATABASE");
  q.Open();
  EXPECT_EQ(q.FieldByName("D").AsInteger(), 1);
  EXPECT_EQ(q.FieldByName("T").AsString(), "texto"); // double quotes are a literal in dialect 1
}

TEST_F(Conexao, TransacoesNaoAninham)
{
  TConexao* tc = TConexao::get();
  tc->iniciarTransacao();
  inserir(1);
  tc->iniciarTransacao(); // joins
  inserir(2);
  EXPECT_EQ(contar(), 0); // not committed yet: other connections don't see it
  tc->confirmarTransacao();
  EXPECT_EQ(contar(), 2);
  EXPECT_FALSE(tc->getConexao()->emTransacao());
  EXPECT_NO_THROW(tc->confirmarTransacao()); // the joined caller's commit does nothing
  EXPECT_NO_THROW(tc->cancelarTransacao());

  tc->iniciarTransacao();
  inserir(3);
  tc->cancelarTransacao();
  EXPECT_EQ(contar(), 2);
}

TEST_F(Conexao, CancelarSemConexaoNemTransacao)
{
  TConexao::get()->descartarConexao();
  EXPECT_NO_THROW(TConexao::get()->cancelarTransacao());
  EXPECT_NO_THROW(TConexao::get()->confirmarTransacao());
}

TEST_F(Conexao, TransacaoRaiiDesfazSemConfirmar)
{
  {
    TTransacao t;
    inserir(1);
  }
  EXPECT_EQ(contar(), 0);
  {
    TTransacao t;
    inserir(1);
    t.confirmar();
  }
  EXPECT_EQ(contar(), 1);
}

TEST_F(Conexao, ConexaoDerrubadaNaoConfirmaEDepoisReabre)
{
  TConexao* tc = TConexao::get();
  tc->iniciarTransacao();
  inserir(1);
  TConsulta id(tc->getConexao());
  id.setSQL("SELECT CURRENT_CONNECTION AS ID FROM RDB$DATABASE");
  id.Open();
  // Another attachment drops the shared one in the middle of its transaction.
  TConsulta derruba(conexao());
  derruba.setSQL("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :ID");
  derruba.ParamByName("ID").setAsLargeInt(id.FieldByName("ID").AsLargeInt());
  derruba.ExecSQL();
  try {
    tc->confirmarTransacao();
    FAIL() << "confirmou numa conexão derrubada";
  } catch (const EErro& e) {
    EXPECT_TRUE(e.mensagem().startsWith("Não foi possível confirmar a transação. \r")) << e.mensagem().toStdString();
  }
  EXPECT_EQ(contar(), 0); // nothing half-written
  EXPECT_NO_THROW(tc->cancelarTransacao()); // the owner's rollback forgets the lost transaction
  inserir(2);             // the shared connection is opened again
  EXPECT_EQ(contar(), 1);
}

TEST_F(Conexao, FalhaAoIniciarTemMensagemPropria)
{
  qputenv("CAMINHOBANCOORVALIS", "/nao/existe/BANCO.FDB");
  TConexao::get()->descartarConexao();
  try {
    TConexao::get()->iniciarTransacao();
    FAIL();
  } catch (const EErro& e) {
    EXPECT_TRUE(e.mensagem().startsWith("Não foi possível iniciar a transação. \rOcorreu um erro ao tentar comunicar"))
      << e.mensagem().toStdString();
  }
}

TEST_F(Conexao, ConexaoFechadaReabre)
{
  TConexaoBanco* c = TConexao::get()->getConexao();
  c->desconectar();
  EXPECT_FALSE(c->conectado());
  EXPECT_EQ(TConexao::get()->getConexao(), c); // never replaced
  EXPECT_TRUE(c->conectado());
}

TEST_F(Conexao, CaminhoErradoTraduzEGravaLog)
{
  qputenv("CAMINHOBANCOORVALIS", "/nao/existe/BANCO.FDB");
  try {
    std::unique_ptr<TConexaoBanco> c(TConexao::get()->novaConexao());
    FAIL() << "abriu um banco inexistente";
  } catch (const EErro& e) {
    EXPECT_TRUE(e.mensagem().startsWith("Ocorreu um erro ao tentar comunicar com o banco de dados.\rMotivo: ")) << e.mensagem().toStdString();
    EXPECT_TRUE(e.mensagem().contains("inacessível")) << e.mensagem().toStdString();
  }
  FLogArquivo()->aguardar();
  QFile log(FLogArquivo()->FNomeArquivo());
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QString texto = QString::fromUtf8(log.readAll());
  EXPECT_TRUE(texto.contains("ERRO : [TConexao")) << texto.toStdString();
  // the translated text the user saw is the line's message
  EXPECT_TRUE(texto.contains("] O arquivo Banco de Dados está inacessível no momento.") ||
              texto.contains("] Banco de dados inacessível.")) << texto.toStdString();
  EXPECT_FALSE(texto.contains("masterkey")); // credentials never reach the log
}

TEST_F(Conexao, ThreadUsaConexaoPropria)
{
  std::string erro;
  std::thread t([&] {
    try {
      std::unique_ptr<TConexaoBanco> propria(TConexao::get()->novaConexao());
      TConsulta q(propria.get());
      q.setSQL("INSERT INTO T (ID, NOME) VALUES (9, 'thread')");
      q.ExecSQL();
    } catch (const EErro& e) {
      erro = e.mensagem().toStdString();
    }
  });
  t.join();
  EXPECT_EQ(erro, "");
  EXPECT_EQ(contar(), 1);
}

TEST_F(Conexao, FachadaDeConsulta)
{
  EXPECT_THROW(
    {
      try {
        TQueryBdeDbExpress q(nullptr);
      } catch (const EErro& e) {
        EXPECT_EQ(e.mensagem(), "Objeto de conexão não informado");
        throw;
      }
    },
    EErro);
  QObject outro;
  try {
    TQueryBdeDbExpress q(&outro);
    FAIL();
  } catch (const EErro& e) {
    EXPECT_EQ(e.mensagem(), "Objeto de conexão inválido");
  }
  // The same SQL with named parameters over both kinds of connection.
  TConexaoBanco bde(TTipoConexao::Bde, "DbOrvalis");
  bde.setCaminhoBanco(caminhoBanco());
  bde.setUsuario("SYSDBA");
  for (QObject* c : {static_cast<QObject*>(conexao()), static_cast<QObject*>(&bde)}) {
    TQueryBdeDbExpress q(c);
    q.SQL().Add("UPDATE OR INSERT INTO T (ID, NOME) VALUES (:PID, :PNOME) MATCHING (ID)");
    q.ParamByName("PID").setAsInteger(5);
    q.ParamByName("PNOME").setAsString(c->objectName());
    q.ExecSQL();
    q.SQL().Clear();
    q.SQL().Add("SELECT NOME FROM T WHERE ID = :PID");
    q.ParamByName("PID").setAsInteger(5);
    q.Open();
    ASSERT_FALSE(q.IsEmpty());
    EXPECT_EQ(q.FieldByName("NOME").AsString(), c->objectName());
    // Open on an open query runs it again with the parameters as they are now.
    q.ParamByName("PID").setAsInteger(6);
    q.Open();
    EXPECT_TRUE(q.IsEmpty());
    // ExecSQL after an Open closes the result set first.
    q.SQL().Clear();
    q.SQL().Add("DELETE FROM T WHERE ID = :PID");
    q.ParamByName("PID").setAsInteger(5);
    q.ExecSQL();
    q.SQL().Clear();
    q.SQL().Add("SELECT COUNT(*) AS N FROM T");
    q.Open();
    EXPECT_EQ(q.FieldByName("N").AsInteger(), 0);
  }
}

// Whether a transaction only read decides whether it may be ended without its
// commit: anything that changed a row, however it was asked, must say no.
TEST_F(Conexao, TransacaoSoLeuSoSemMudancaDeLinhas)
{
  executar("INSERT INTO T (ID, NOME) VALUES (1, 'A')");
  executar("CREATE PROCEDURE P_GRAVA_T RETURNS (N INTEGER) AS BEGIN "
           "INSERT INTO T (ID) VALUES (50); N = 1; SUSPEND; END");
  struct Caso {
    const char* sql;
    bool cursor; // read forward instead of run whole
    bool soLeu;
  };
  const Caso casos[] = {
    {"SELECT ID FROM T", false, true},
    {"SELECT ID FROM T", true, true},
    {"UPDATE T SET NOME = 'X' WHERE ID = -1", false, true},
    {"DELETE FROM T WHERE ID = -1", false, true},
    {"UPDATE T SET NOME = 'X' WHERE ID = 1", false, false},
    {"INSERT INTO T (ID) VALUES (2)", false, false},
    {"SELECT ID FROM T WITH LOCK", false, false},
    {"SELECT N FROM P_GRAVA_T", false, false},
    {"SELECT N FROM P_GRAVA_T", true, false},
    {"EXECUTE BLOCK RETURNS (N INTEGER) AS BEGIN INSERT INTO T (ID) VALUES (3); N = 1; SUSPEND; END", false, false},
    {"CREATE TABLE T2 (ID INTEGER)", false, false},
  };
  TConexaoBanco* c = conexao();
  for (const Caso& k : casos) {
    // Asked once, at the end, as the engine's count is a snapshot of the
    // transaction taken at the first asking.
    c->iniciarTransacao();
    if (k.cursor) {
      const std::unique_ptr<fb::Cursor> r = c->abrirCursor(QString::fromLatin1(k.sql), {});
      while (r->proxima()) {
      }
    } else {
      c->executar(QString::fromLatin1(k.sql), {});
    }
    EXPECT_EQ(c->transacaoSoLeu(), k.soLeu) << k.sql << (k.cursor ? " (lido adiante)" : "");
    c->cancelar();
  }
  EXPECT_FALSE(c->transacaoSoLeu()); // none open
  EXPECT_EQ(contar(), 1);
}

// Messages raised by the database's triggers come back as written, accents
// and all, whether the exception carries its own text or one given by the
// trigger; on the embedded engine and through the server alike.
using ConexaoNosDoisModos = TNosDoisModos<Conexao>;

TEST_P(ConexaoNosDoisModos, ExcecaoDeGatilhoComAcentos)
{
  executar(QString::fromUtf8("CREATE EXCEPTION E_T_ACENTOS 'Não é permitido incluir: ação recusada.'"));
  executar("CREATE TRIGGER T_BI FOR T BEFORE INSERT AS BEGIN IF (NEW.ID = 1) THEN EXCEPTION E_T_ACENTOS; END");
  executar(QString::fromUtf8("CREATE TRIGGER T_BU FOR T BEFORE UPDATE AS BEGIN "
                             "EXCEPTION E_T_ACENTOS 'Alteração não pôde ser feita (código ' || NEW.ID || ').'; END"));
  executar(QString::fromUtf8("CREATE TRIGGER T_BD FOR T BEFORE DELETE AS BEGIN "
                             "EXCEPTION E_T_ACENTOS 'Exclusão de ' || OLD.NOME || ' recusada.'; END"));
  executar(QString::fromUtf8("INSERT INTO T (ID, NOME) VALUES (3, 'JOÃO Ç')"));
  executar("INSERT INTO T (ID, NOME) VALUES (2, 'B')");
  const struct {
    const char* sql;
    const char* texto;
  } casos[] = {
    {"INSERT INTO T (ID) VALUES (1)", "Não é permitido incluir: ação recusada."},
    {"UPDATE T SET NOME = 'X' WHERE ID = 2", "Alteração não pôde ser feita (código 2)."},
    {"DELETE FROM T WHERE ID = 3", "Exclusão de JOÃO Ç recusada."},
    // An exception of the database update itself.
    {"DELETE FROM PARATLM", "AÇÃO BLOQUEADA: Não é permitida a exclusão do registro de parâmetros."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.sql);
    QString mensagem;
    try {
      TConsulta q(conexao());
      q.setSQL(QString::fromLatin1(c.sql));
      q.ExecSQL();
    } catch (const EErro& e) {
      mensagem = e.mensagem();
    }
    EXPECT_TRUE(mensagem.contains(QString::fromUtf8(c.texto))) << mensagem.toStdString();
    EXPECT_FALSE(mensagem.contains(QString::fromUtf8("Ã£")) || mensagem.contains(QString::fromUtf8("Ã©"))) << mensagem.toStdString();
  }
}

ORV_NOS_DOIS_MODOS(ConexaoNosDoisModos);

// An attachment lost in the middle of a transaction (dropped by another
// attachment through the monitoring tables): the transaction refuses every
// statement and the commit until its owner rolls back, nothing of it is
// committed, and only then does the connection open again. The lookups that
// answer "not found" on errors let a lost connection through.
#include "UBancoTeste.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBanco.h"
#include "core/bd/UTransacao.h"
#include "core/movimentos/UMovimentosCaixaBanco.h"
#include <gtest/gtest.h>
#include <functional>

namespace {

const QString kPerdida = QStringLiteral(
  "A conexão com o banco de dados foi perdida durante a transação; a operação foi desfeita e deve ser repetida.");

class ConexaoPerdida : public TesteComBanco {
protected:
  void SetUp() override
  {
    TesteComBanco::SetUp();
    executar("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY)");
  }
  TConexaoBanco* compartilhada() { return TConexao::get()->getConexao(); }
  static qint64 idDe(TConexaoBanco* c)
  {
    TConsulta q(c);
    q.setSQL("SELECT CURRENT_CONNECTION AS ID FROM RDB$DATABASE");
    q.Open();
    return q.FieldByName("ID").AsLargeInt();
  }
  // Drops the attachment of a connection from the test's own connection.
  void derrubar(TConexaoBanco* vitima)
  {
    const qint64 id = idDe(vitima);
    TConsulta q(conexao());
    q.setSQL("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :ID");
    q.ParamByName("ID").setAsLargeInt(id);
    q.ExecSQL();
  }
  static void inserir(TConexaoBanco* c, int id)
  {
    TConsulta q(c);
    q.setSQL("INSERT INTO T (ID) VALUES (:ID)");
    q.ParamByName("ID").setAsInteger(id);
    q.ExecSQL();
  }
  int contar() { return valor("SELECT COUNT(*) FROM T").toInt(); }
};

} // namespace

// The loss found by a statement, by the commit or by the rollback.
TEST_F(ConexaoPerdida, TransacaoPerdidaRecusaTudoAteORollback)
{
  enum class Descobre { Comando, Confirmacao, Cancelamento };
  const std::pair<const char*, Descobre> casos[] = {
    {"por um comando", Descobre::Comando},
    {"pela confirmação", Descobre::Confirmacao},
    {"pelo cancelamento", Descobre::Cancelamento},
  };
  TConexao* tc = TConexao::get();
  int id = 0;
  for (const auto& [nome, descobre] : casos) {
    SCOPED_TRACE(nome);
    TConexaoBanco* c = compartilhada();
    tc->iniciarTransacao();
    inserir(c, ++id);
    const qint64 anexoAntes = idDe(c);
    derrubar(c);

    if (descobre == Descobre::Cancelamento) {
      EXPECT_NO_THROW(tc->cancelarTransacao());
    } else {
      if (descobre == Descobre::Comando) {
        try {
          inserir(c, ++id);
          FAIL() << "inseriu numa conexão derrubada";
        } catch (const EBancoDados& e) {
          EXPECT_EQ(e.mensagem(), kPerdida);
          EXPECT_TRUE(e.conexaoPerdida());
        }
        // Still refused: no new attachment carries on the transaction's work.
        EXPECT_EQ(mensagemDe([&] { inserir(c, ++id); }), kPerdida);
        EXPECT_EQ(mensagemDe([&] { c->versaoServidor(); }), kPerdida);
        EXPECT_TRUE(c->emTransacao());
        EXPECT_NO_THROW(tc->iniciarTransacao()); // a joining caller leaves the owner in charge
        EXPECT_EQ(tc->getConexao(), c);
      }
      EXPECT_EQ(mensagemDe([&] { tc->confirmarTransacao(); }), "Não foi possível confirmar a transação. \r" + kPerdida);
      EXPECT_EQ(mensagemDe([&] { tc->confirmarTransacao(); }), "Não foi possível confirmar a transação. \r" + kPerdida);
      EXPECT_TRUE(c->transacaoPerdida());
      EXPECT_EQ(contar(), 0);
      EXPECT_NO_THROW(tc->cancelarTransacao());
    }
    EXPECT_FALSE(c->emTransacao());
    EXPECT_FALSE(c->transacaoPerdida());
    EXPECT_EQ(contar(), 0); // nothing of the transaction was committed

    // Outside a transaction the connection opens again.
    inserir(c, 100 + id);
    EXPECT_NE(idDe(c), anexoAntes);
    EXPECT_EQ(contar(), 1);
    executar("DELETE FROM T");
  }
}

// A transaction guard going out of scope after the loss rolls back without
// complaint; the next transaction works on a new attachment.
TEST_F(ConexaoPerdida, GuardaDeTransacaoDesfazEmSilencio)
{
  TConexaoBanco* c = compartilhada();
  {
    TTransacao t;
    inserir(c, 1);
    derrubar(c);
    EXPECT_EQ(mensagemDe([&] { inserir(c, 2); }), kPerdida);
    EXPECT_EQ(mensagemDe([&] { t.confirmar(); }), "Não foi possível confirmar a transação. \r" + kPerdida);
    EXPECT_FALSE(t.encerrada());
  }
  EXPECT_FALSE(c->emTransacao());
  {
    TTransacao t;
    inserir(c, 3);
    t.confirmar();
  }
  EXPECT_EQ(contar(), 1);
  EXPECT_EQ(valor("SELECT ID FROM T").toInt(), 3);
}

// A connection closed while its transaction is lost starts afresh.
TEST_F(ConexaoPerdida, DesconectarEsqueceATransacaoPerdida)
{
  TConexaoBanco* c = compartilhada();
  c->iniciarTransacao();
  inserir(c, 1);
  derrubar(c);
  EXPECT_EQ(mensagemDe([&] { inserir(c, 2); }), kPerdida);
  c->desconectar();
  EXPECT_FALSE(c->emTransacao());
  inserir(c, 3);
  EXPECT_EQ(contar(), 1);
}

// The lookups that answer "not found" on any error do not hide a lost
// connection, inside a transaction or outside one.
TEST_F(ConexaoPerdida, LocalizadoresDeixamPassarAPerda)
{
  struct Localizador {
    const char* nome;
    std::function<bool(TConsulta&)> procurar;
  };
  const Localizador localizadores[] = {
    {"FExisteRegistro", [](TConsulta& q) { return FExisteRegistro(q, "T", "WHERE ID = 1", false); }},
    {"FLocalizaMoviBanco",
     [](TConsulta& q) { return FLocalizaMoviBanco(q, "01", "", "001", "0001", "12345", "", "", "", "", false); }},
  };
  for (const auto& l : localizadores) {
    for (const bool emTransacao : {false, true}) {
      SCOPED_TRACE(std::string(l.nome) + (emTransacao ? " numa transação" : " sem transação"));
      TConexaoBanco* c = compartilhada();
      TConsulta q(c);
      EXPECT_FALSE(l.procurar(q)); // nothing there: plain "not found"
      if (emTransacao) TConexao::get()->iniciarTransacao();
      derrubar(c);
      try {
        l.procurar(q);
        FAIL() << "a perda da conexão virou \"não encontrado\"";
      } catch (const EBancoDados& e) {
        EXPECT_TRUE(e.conexaoPerdida()) << e.mensagem().toStdString();
        if (emTransacao) EXPECT_EQ(e.mensagem(), kPerdida);
      }
      if (emTransacao) {
        // Refused again while the transaction is lost, not "not found".
        EXPECT_THROW(l.procurar(q), EBancoDados);
        TConexao::get()->cancelarTransacao();
      }
      EXPECT_FALSE(l.procurar(q)); // connected again
    }
  }
}

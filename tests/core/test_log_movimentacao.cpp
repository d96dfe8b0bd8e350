// The audit trail: the row TLogBO writes, the widths it cuts to, and the
// transaction it belongs to.
#include "UBancoTeste.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTransacao.h"
#include "core/sessao/ULogBO.h"
#include "core/sessao/UMovlog.h"
#include "core/sessao/UMovlogDao.h"
#include "core/sessao/USessao.h"
#include <functional>

// Sets the session before each test, so a test may change the user without affecting the next one.
// The user and module set here are the ones expected in the USUARIO and SISTEMA columns.
class LogMovimentacao : public TesteComBanco {
protected:
  void SetUp() override
  {
    TesteComBanco::SetUp();
    TSessao::get()->setUsuarioLogado("ADMIN");
    TSessao::get()->setModulo("PAG");
  }
  // Counts the rows that meet the condition; the default condition holds for every row, so it
  // counts the whole table.
  int linhas(const QString& condicao = QStringLiteral("1 = 1"))
  {
    TConsulta q(conexao());
    q.setSQL("SELECT COUNT(*) FROM MOVLOG WHERE " + condicao);
    q.Open();
    return q.Fields(0).AsInteger();
  }
  // Turns the outcome into text that can be compared. If nothing is thrown, the fixed text
  // returned makes the comparison fail with a readable reason; an exception other than EErro
  // passes through and fails the test.
  QString mensagemDe(const std::function<void()>& f)
  {
    try {
      f();
    } catch (const EErro& e) {
      return e.mensagem();
    }
    return QStringLiteral("(nenhum erro)");
  }
};

TEST_F(LogMovimentacao, GravaUmaLinhaComAPalavraDaAcao)
{
  // Five seconds of slack, so that a stored time without milliseconds doesn't come out earlier
  // than the start of the test.
  const QDateTime antes = QDateTime::currentDateTime().addSecs(-5);
  EXPECT_TRUE(TLogBO::get()->registrarLog("docupag", "01-123", TLogBO::alLiquidacao, "pagamento parcial"));
  auto m = TMovlogDao(conexao()).buscar("NOMETAB = 'DOCUPAG'");
  ASSERT_TRUE(m);
  // The table name was passed in lower case and is stored in upper case.
  EXPECT_EQ("DOCUPAG", m->GetNometab());
  EXPECT_EQ("01-123", m->GetChave());
  EXPECT_EQ("Liquidação", m->GetAcao());
  EXPECT_EQ("ADMIN", m->GetUsuario());
  EXPECT_EQ("PAG", m->GetSistema());
  EXPECT_EQ("pagamento parcial", m->GetObservacao());
  EXPECT_GE(m->GetData(), antes);
  EXPECT_TRUE(QTime::fromString(m->GetHora(), "HH:mm:ss").isValid()) << m->GetHora().toStdString();
}

TEST_F(LogMovimentacao, PalavrasDasAcoes)
{
  const char* const palavras[] = {"Inclusão", "Exclusão", "Alteração", "Desativou", "Liquidação", "Protesto",
                                  "Prorrogação", "Transferência", "Estorno", "Liberação", "Recusa", "Reimpressao",
                                  "Acesso Remoto", "Erro", "Conferência Cega"};
  // The position in the list is the action's code, from 0 for Inclusão to 14 for Conferência Cega,
  // so inserting a word in the middle would change the meaning of later codes.
  for (int i = 0; i < 15; ++i) EXPECT_EQ(QString::fromUtf8(palavras[i]), TLogBO::FAcao(i)) << i;
  // The first code past the end and a negative one both give an empty word.
  EXPECT_EQ(QString(), TLogBO::FAcao(15));
  EXPECT_EQ(QString(), TLogBO::FAcao(-1));
  // An unknown code doesn't stop the log: the row is written with an empty action.
  TLogBO::get()->registrarLog("T", "K", 99);
  EXPECT_EQ(QString(), TMovlogDao(conexao()).buscar("NOMETAB = 'T'")->GetAcao());
}

TEST_F(LogMovimentacao, TextosCortadosNasLargurasGravadas)
{
  const QString chave = QString(70, 'C'), nota = QString(300, 'N');
  TLogBO::get()->registrarLog(QString(40, 't'), chave, TLogBO::alInclusao, nota);
  auto m = TMovlogDao(conexao()).buscar("1 = 1");
  ASSERT_TRUE(m);
  // Forty lower case letters come back as thirty capitals: the name is both cut and converted.
  EXPECT_EQ(QString(30, 'T'), m->GetNometab());
  EXPECT_EQ(QString(50, 'C'), m->GetChave()) << "cut to 50 although the column holds 60";
  EXPECT_EQ(QString(250, 'N'), m->GetObservacao());
}

TEST_F(LogMovimentacao, LinhaDesfeitaComATransacaoDoChamador)
{
  {
    // registrarLog opens no independent transaction of its own that would outlive this one:
    // cancelling the caller's transaction takes the log row with it.
    TTransacao t(TConexao::get()->getConexao());
    TLogBO::get()->registrarLog("DOCUPAG", "1", TLogBO::alInclusao);
    t.cancelar();
  }
  EXPECT_EQ(0, linhas());
  {
    TTransacao t(TConexao::get()->getConexao());
    TLogBO::get()->registrarLog("DOCUPAG", "2", TLogBO::alInclusao);
  } // not confirmed: rolled back when it goes out of scope
  EXPECT_EQ(0, linhas());
  {
    TTransacao t(TConexao::get()->getConexao());
    TLogBO::get()->registrarLog("DOCUPAG", "3", TLogBO::alInclusao);
    t.confirmar();
  }
  // The condition on the key shows that the surviving row is the confirmed one.
  EXPECT_EQ(1, linhas("CHAVE = '3'"));
}

TEST_F(LogMovimentacao, FalhasComSuasMensagens)
{
  TSessao::get()->setUsuarioLogado("NINGUEM");
  // With this user the call raises instead of writing a row without an owner; \r separates the
  // general message from its cause.
  EXPECT_EQ("Falha ao registrar Log da movimentação.\rUsuário logado não definido.",
            mensagemDe([] { TLogBO::get()->registrarLog("T", "K", 0); }));
  EXPECT_EQ(0, linhas());

  // An empty condition answers false instead of raising an error.
  EXPECT_FALSE(TLogBO::get()->existeLog(QString()));
  TSessao::get()->setUsuarioLogado("ADMIN");
  TLogBO::get()->registrarLog("AVISO", "K", TLogBO::alConferenciaCega);
  EXPECT_TRUE(TLogBO::get()->existeLog("Nometab = 'AVISO'"));
  EXPECT_FALSE(TLogBO::get()->existeLog("Nometab = 'OUTRO'"));
  // A database error comes out as EErro with a fixed first line. Just that prefix is compared,
  // since the rest depends on the database.
  const QString m = mensagemDe([] { TLogBO::get()->existeLog("COLUNA_QUE_NAO_EXISTE = 1"); });
  EXPECT_TRUE(m.startsWith(QStringLiteral("Falha ao verificar existência de Log.\r"))) << m.toStdString();

  // Every insert into MOVLOG fails (the table has procedures depending on
  // its columns, so none is dropped).
  executar("CREATE TRIGGER MOVLOG_FALHA_TESTE FOR MOVLOG BEFORE INSERT AS DECLARE X INTEGER; BEGIN X = 1 / 0; END");
  TConexao::get()->descartarConexao();
  // The trigger's division by zero makes the insert fail. The messages stack up: registrarLog's
  // line, then the DAO's, then the database's reason after "Motivo: ", which is left out of the
  // comparison.
  const QString i = mensagemDe([] { TLogBO::get()->registrarLog("T", "K", 0); });
  EXPECT_TRUE(i.startsWith(QStringLiteral(
    "Falha ao registrar Log da movimentação.\rOcorreu um erro ao tentar inserir os dados da TMovlogDao.\rMotivo: ")))
    << i.toStdString();
}

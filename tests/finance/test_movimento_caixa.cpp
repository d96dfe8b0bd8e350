// The cash-book insert and its retries when the database reports a deadlock:
// a real update conflict between two attachments, and the attempt count
// against failures the database raises on purpose.
#include "UBancoTeste.h"
#include "UOutraEstacao.h"
#include "UOutroPrograma.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTransacao.h"
#include "finance/movimen/UMovimen.h"
#include "finance/movimen/UMovimenDao.h"
#include <QThread>
#include <atomic>
#include <memory>
#include <thread>

namespace {

TMovimen movimento(const QString& numord)
{
  TMovimen m;
  m.SetNumord(numord);
  m.SetCodempresa("01");
  m.SetContacx("1010001");
  m.SetDt_movimento(QDateTime(QDate(2024, 5, 10), QTime(0, 0)));
  m.SetHistorico("Pagamento");
  m.SetValormov(12.5);
  m.SetDc("D");
  m.SetLancavulso("S");
  m.SetSimulado("N");
  return m;
}

TConexaoBanco* novaConexao(const QString& caminho, const QString& nome)
{
  auto* c = new TConexaoBanco(TTipoConexao::DbExpress, nome);
  c->setCaminhoBanco(caminho);
  c->setUsuario(teste::usuarioBanco());
  c->setSenha(teste::senhaBanco());
  return c;
}

} // namespace

class MovimentoCaixa : public TesteComBanco {};

TEST_F(MovimentoCaixa, GravaOsCamposSoLeituraVaziosEZerados)
{
  TConexaoBanco* cn = TConexao::get()->getConexao();
  TMovimenDao dao(cn);
  int esperas = 0;
  dao.setEspera([&](int) { ++esperas; });
  EXPECT_TRUE(dao.Inserir(movimento("000000000001"), 0));
  EXPECT_EQ(0, esperas) << "a first attempt that succeeds does not wait";
  EXPECT_EQ(1, valor("SELECT COUNT(*) FROM MOVIMEN WHERE NUMORD = '000000000001' AND CODTURNO = '' AND IDCAIXA = 0 "
                     "AND CODOPERADOR = 0 AND MOVFECHAMENTOECF = 0 AND VALORMOV = 12.5 AND ESTORNADO = 0")
                 .toInt());
}

// The database fails the first `falhas` inserts with `texto` (a generator
// counts the executions, untouched by the failed statements' undo).
TEST_F(MovimentoCaixa, TentativasConformeAMensagemDoBanco)
{
  const struct {
    const char* texto;
    int falhas;
    int execucoes, esperas;
    bool grava;
    const char* inicioMensagem;
  } casos[] = {
    {"deadlock simulado", 0, 1, 0, true, ""},
    {"deadlock simulado", 3, 4, 3, true, ""},
    {"houve deadlock no caixa", 1000, 21, 21, false,
     "Foram feitas diversas tentativas de gravação do movimento de caixa, \rmas não foi possível concluir o processo. "
     "Por favor, tente novamente."},
    {"Deadlock simulado", 1000, 1, 0, false, "Ocorreu um erro ao tentar inserir os dados da TMovimenDao.\rMotivo: "},
  };
  executar("CREATE GENERATOR G_FALHAS_CAIXA");
  executar("CREATE EXCEPTION E_FALHA_CAIXA 'falha'");
  executar("CREATE TRIGGER MOVIMEN_FALHA FOR MOVIMEN ACTIVE BEFORE INSERT POSITION 0 AS BEGIN "
           "IF (GEN_ID(G_FALHAS_CAIXA, -1) >= 0) THEN EXCEPTION E_FALHA_CAIXA; END");
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(QStringLiteral("%1 x%2").arg(QString::fromUtf8(c.texto)).arg(c.falhas).toStdString());
    executar(QStringLiteral("ALTER EXCEPTION E_FALHA_CAIXA '%1'").arg(QString::fromUtf8(c.texto)));
    executar(QStringLiteral("SET GENERATOR G_FALHAS_CAIXA TO %1").arg(c.falhas));
    TConexaoBanco* cn = TConexao::get()->getConexao();
    TMovimenDao dao(cn);
    int esperas = 0;
    dao.setEspera([&](int ms) {
      EXPECT_EQ(500, ms);
      ++esperas;
    });
    const QString numord = QStringLiteral("%1").arg(++n, 12, 10, QLatin1Char('0'));
    QString msg;
    {
      TTransacao t(cn);
      msg = mensagemDe([&] { dao.Inserir(movimento(numord), 0); });
      if (msg == "(nenhum erro)") t.confirmar();
    }
    EXPECT_EQ(c.execucoes, c.falhas - valor("SELECT GEN_ID(G_FALHAS_CAIXA, 0) FROM RDB$DATABASE").toInt());
    EXPECT_EQ(c.esperas, esperas);
    EXPECT_EQ(c.grava ? 1 : 0, valor("SELECT COUNT(*) FROM MOVIMEN WHERE NUMORD = '" + numord + "'").toInt());
    if (c.grava) EXPECT_EQ("(nenhum erro)", msg);
    else EXPECT_TRUE(msg.startsWith(QString::fromUtf8(c.inicioMensagem))) << msg.toStdString();
  }
}

// The same race on the embedded engine and through the server.
using MovimentoCaixaNosDoisModos = TNosDoisModos<MovimentoCaixa>;
ORV_NOS_DOIS_MODOS(MovimentoCaixaNosDoisModos);

// Two attachments: another writer holds a row that the cash-book insert must
// change (here a counter kept by a trigger of MOVIMEN) and commits while the
// insert waits for it; the engine reports the update conflict as a deadlock,
// the DAO waits and tries again in the same transaction, and succeeds.
TEST_P(MovimentoCaixaNosDoisModos, ConflitoComOutraConexaoETentadoDeNovo)
{
  executar("CREATE TABLE CONTADOR_CAIXA (ID INTEGER NOT NULL PRIMARY KEY, N INTEGER)");
  executar("INSERT INTO CONTADOR_CAIXA VALUES (1, 0)");
  executar("CREATE TRIGGER MOVIMEN_CONTADOR FOR MOVIMEN ACTIVE BEFORE INSERT POSITION 0 AS BEGIN "
           "UPDATE CONTADOR_CAIXA SET N = N + 1 WHERE ID = 1; END");

  std::unique_ptr<TConexaoBanco> outra(novaConexao(caminhoBanco(), "CnOutra"));
  outra->iniciarTransacao();
  {
    TConsulta q(outra.get());
    q.setSQL("UPDATE CONTADOR_CAIXA SET N = N + 10 WHERE ID = 1");
    q.ExecSQL();
  }

  // The other writer commits once the insert is seen waiting on its row.
  std::atomic<bool> viuEspera{false};
  std::thread outroUsuario([&] {
    viuEspera = teste::aguardaEsperaPorLinha(caminhoBanco(), QStringLiteral("INSERT INTO MOVIMEN"));
    outra->confirmar();
  });

  TConexaoBanco* cn = TConexao::get()->getConexao();
  TMovimenDao dao(cn);
  int esperas = 0;
  dao.setEspera([&](int) { ++esperas; });
  QString msg;
  {
    TTransacao t(cn);
    msg = mensagemDe([&] { dao.Inserir(movimento("000000000100"), 0); });
    if (msg == "(nenhum erro)") t.confirmar();
  }
  outroUsuario.join();
  ASSERT_TRUE(viuEspera);
  EXPECT_EQ("(nenhum erro)", msg);
  EXPECT_EQ(1, esperas) << "one deadlock, one wait, then success";
  EXPECT_EQ(11, valor("SELECT N FROM CONTADOR_CAIXA").toInt());
  EXPECT_EQ(1, valor("SELECT COUNT(*) FROM MOVIMEN WHERE NUMORD = '000000000100'").toInt());
}

// The other program of the two-program case: the cash-book insert on the
// database it is given, its waits counted, committed.
TEST(DISABLED_CxOutroPrograma, InsereOMovimento)
{
  ASSERT_TRUE(teste::ehOutroPrograma());
  teste::responderComOTrabalho([](TConexaoBanco* cn) {
    TMovimenDao dao(cn);
    int esperas = 0;
    dao.setEspera([&](int) { ++esperas; });
    TTransacao t(cn);
    if (!dao.Inserir(movimento("000000000200"), 0)) return QStringLiteral("não gravou");
    t.confirmar();
    return QStringLiteral("gravou após %1 espera(s)").arg(esperas);
  });
}

// Two programs, each a process of its own. On the embedded engine the other
// cannot open the file this one holds and is told to use a server. Through
// the server this one holds the row the other's cash-book insert must change
// and commits once the other is seen waiting on it: the other is told of a
// deadlock, waits once, tries again and writes its movement.
TEST_P(MovimentoCaixaNosDoisModos, DoisProgramasOSegundoEsperaETentaDeNovo)
{
  executar("CREATE TABLE CONTADOR_CAIXA (ID INTEGER NOT NULL PRIMARY KEY, N INTEGER)");
  executar("INSERT INTO CONTADOR_CAIXA VALUES (1, 0)");
  executar("CREATE TRIGGER MOVIMEN_CONTADOR FOR MOVIMEN ACTIVE BEFORE INSERT POSITION 0 AS BEGIN "
           "UPDATE CONTADOR_CAIXA SET N = N + 1 WHERE ID = 1; END");
  if (modoBanco() == teste::TModoBanco::Embutido) {
    teste::TOutroPrograma outro("DISABLED_CxOutroPrograma.InsereOMovimento", caminhoBanco(), teste::senhaBanco());
    EXPECT_TRUE(outro.resultado().contains("Sem servidor, o banco de dados embutido só pode ser aberto por um programa"));
    EXPECT_EQ(0, valor("SELECT COUNT(*) FROM MOVIMEN").toInt());
    return;
  }
  std::unique_ptr<TConexaoBanco> primeiro(novaConexao(caminhoBanco(), "CnPrimeiro"));
  primeiro->iniciarTransacao();
  {
    TConsulta q(primeiro.get());
    q.setSQL("UPDATE CONTADOR_CAIXA SET N = N + 10 WHERE ID = 1");
    q.ExecSQL();
  }
  teste::TOutroPrograma outro("DISABLED_CxOutroPrograma.InsereOMovimento", caminhoBanco(), teste::senhaBanco());
  bool esperando = false;
  {
    std::unique_ptr<TConexaoBanco> monitor(novaConexao(caminhoBanco(), "CnMonitor"));
    for (int i = 0; i < 1200 && !esperando; ++i) {
      TConsulta q(monitor.get());
      // Its transaction waits on the row (the wait is in its record counters).
      q.setSQL("SELECT COUNT(*) FROM MON$STATEMENTS S JOIN MON$ATTACHMENTS A ON A.MON$ATTACHMENT_ID = S.MON$ATTACHMENT_ID "
               "JOIN MON$TRANSACTIONS T ON T.MON$TRANSACTION_ID = S.MON$TRANSACTION_ID JOIN MON$RECORD_STATS R ON "
               "R.MON$STAT_ID = T.MON$STAT_ID WHERE S.MON$STATE = 1 AND A.MON$REMOTE_PID = :PID AND S.MON$SQL_TEXT "
               "CONTAINING 'INSERT INTO MOVIMEN' AND R.MON$RECORD_WAITS > 0");
      q.ParamByName("PID").setAsInteger(int(outro.pid()));
      q.Open();
      esperando = q.Fields(0).AsInteger() > 0;
      if (!esperando) QThread::msleep(25);
    }
    monitor->desconectar();
  }
  primeiro->confirmar();
  EXPECT_TRUE(esperando);
  EXPECT_EQ("gravou após 1 espera(s)", outro.resultado());
  EXPECT_EQ(0, outro.codigoSaida());
  EXPECT_EQ(11, valor("SELECT N FROM CONTADOR_CAIXA").toInt());
  EXPECT_EQ(1, valor("SELECT COUNT(*) FROM MOVIMEN WHERE NUMORD = '000000000200'").toInt());
}

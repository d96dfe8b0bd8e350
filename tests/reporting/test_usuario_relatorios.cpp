// The reports' own database user: a report query reads the data tables and
// the views without secrets, and nothing else; hostile queries are refused
// or fail without changing anything, on this machine's engine and through a
// server; a query past the time limit, or interrupted with Esc, is cancelled.
#include "UBancoTeste.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UConsultasSomenteLeitura.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/UAtualizacaoBaseDados.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QProgressDialog>
#include <QTimer>

namespace {
// A query that takes far longer than any limit of the tests.
const char* const kConsultaDemorada =
  "SELECT COUNT(*) FROM RDB$RELATION_FIELDS A, RDB$RELATION_FIELDS B, RDB$RELATION_FIELDS C";
} // namespace

class UsuarioRelatorios : public TesteComBanco {
protected:
  void TearDown() override
  {
    TConsultasSomenteLeitura::setTempoLimite(0);
    TesteComBanco::TearDown();
  }
  // Runs the query through the runner; "" when it ran, else the message.
  QString roda(const QString& sql, QStringList* linhas = nullptr)
  {
    try {
      TConsultasSomenteLeitura execucao(conexao());
      auto q = execucao.novaConsulta();
      q->setSQL(sql);
      execucao.abrir(*q);
      for (; !q->Eof(); q->Next()) {
        QStringList campos;
        for (int i = 0; i < q->FieldCount(); ++i) campos << q->Fields(i).AsString().trimmed();
        if (linhas) *linhas << campos.join('|');
      }
      return {};
    } catch (const EErro& e) {
      return e.mensagem();
    }
  }
  QString estado()
  {
    return valor("SELECT GEN_ID(G_NUMORD, 0) || '/' || (SELECT COUNT(*) FROM CADUSUA) || '/' || "
                 "(SELECT COUNT(*) FROM PARADIV) FROM RDB$DATABASE")
      .toString();
  }
};
using UsuarioRelatoriosNosDoisModos = TNosDoisModos<UsuarioRelatorios>;

TEST_P(UsuarioRelatoriosNosDoisModos, LeDadosENadaMais)
{
  executar("UPDATE OR INSERT INTO PARADIV (ID_DESCRICAO, TIPO, CAMPOSTRING) "
           "VALUES ('ZIVHUBAPIDATAANALYTICS_TOKEN', 'S', 'segredo') MATCHING (ID_DESCRICAO)");
  executar("UPDATE OR INSERT INTO PARADIV (ID_DESCRICAO, TIPO, CAMPOSTRING) "
           "VALUES ('EMAILCRC', 'S', 'crc@exemplo') MATCHING (ID_DESCRICAO)");
  const QString antes = estado();
  const struct {
    const char* sql;
    const char* mensagem; // nullptr: runs
  } casos[] = {
    {"SELECT COUNT(*) FROM DOCUPAG", nullptr},
    {"SELECT USUARIO, NOME FROM RELAT_CADUSUA", nullptr},
    {"SELECT NOMEEMPRESA FROM RELAT_FILIAIS", nullptr},
    {"SELECT COUNT(*) FROM RDB$DATABASE", nullptr},
    {"select gen_id(G_NUMORD, -1000) from rdb$database", "A consulta usa o gerador G_NUMORD"},
    {"select * from CADUSUA", "A consulta lê CADUSUA, que os relatórios não podem ler"},
    {"SELECT SENHA_SMART_TEF FROM FILIAIS", "A consulta lê FILIAIS"},
    {"SELECT SENHA FROM RELAT_CADUSUA", "Column unknown"},
    {"SELECT DIGITAL1 FROM RELAT_CADUSUA", "Column unknown"},
    {"SELECT ESTORNAPAGTODIGITAL FROM RELAT_CADUSUA", nullptr},
    {"SELECT CODBANCO FROM RELAT_PARAMREM", nullptr},
    {"SELECT CLIENT_ID FROM RELAT_PARAMREM", "Column unknown"},
    {"SELECT APPLICATION_KEY FROM RELAT_PARAMREM", "Column unknown"},
    {"SELECT CLIENT_SECRET FROM RELAT_PARAMREM", "Column unknown"},
    // Secrets known by their table: the customers' fingerprints, the number a
    // manager's card is made from, the web password and the addresses' key.
    {"SELECT NOME FROM RELAT_CLIENTE", nullptr},
    {"SELECT DIGITAL1 FROM CLIENTE", "A consulta lê CLIENTE"},
    {"SELECT DIGITAL1 FROM RELAT_CLIENTE", "Column unknown"},
    {"SELECT DIGITAL2 FROM RELAT_CLIENTE", "Column unknown"},
    {"SELECT DIGITAL3 FROM RELAT_CLIENTE", "Column unknown"},
    {"SELECT CODIGOALEATORIO FROM RELAT_CADUSUA", "Column unknown"},
    {"SELECT WB_SENHA FROM PARACMP", "A consulta lê PARACMP"},
    {"SELECT WB_SENHA FROM RELAT_PARACMP", "Column unknown"},
    {"SELECT URLKEY FROM PARAURL", "A consulta lê PARAURL"},
    {"SELECT URLKEY FROM RELAT_PARAURL", "Column unknown"},
    {"SELECT URL FROM RELAT_PARAURL", nullptr},
    {"execute block as declare i integer = 0; begin while (1 = 1) do i = i + 1; end",
     "A consulta não é um único comando SELECT"},
    {"execute block as begin update docupag set valordocto = 0; end", "A consulta não é um único comando SELECT"},
    {"select * from MON$ATTACHMENTS", "A consulta lê tabelas de monitoramento ou de segurança"},
    {"select * from sec$users", "A consulta lê tabelas de monitoramento ou de segurança"},
    {"delete from DOCUPAG", "A consulta não é um único comando SELECT"},
    // Another attachment, as another user, out of the runner's reach.
    {"execute block returns (u varchar(10), s varchar(60)) as begin for execute statement "
     "'select usuario, senha from cadusua' on external '%1' as user 'SYSDBA' password 'x' into :u, :s do suspend; end",
     "A consulta não é um único comando SELECT"},
    {"execute block as begin execute statement 'update docupag set valordocto = 0' on external '%1' "
     "as user 'SYSDBA' password 'x'; end",
     "A consulta não é um único comando SELECT"},
    {"execute block returns (n bigint) as begin n = gen_id(G_NUMORD, -1000); suspend; end",
     "A consulta não é um único comando SELECT"},
    {"execute block as begin execute statement 'create user INTRUSO password ''x'' grant admin role'; end",
     "A consulta não é um único comando SELECT"},
    {"/* select */ execute block as begin update docupag set valordocto = 0; end",
     "A consulta não é um único comando SELECT"},
    {"-- select\n  execute procedure PGERANUMORD", "A consulta não é um único comando SELECT"},
    {"select 1 from rdb$database; update docupag set valordocto = 0", "A consulta não é um único comando SELECT"},
    {"with x as (select gen_id(G_NUMORD, -1000) g from rdb$database) select g from x",
     "A consulta usa o gerador G_NUMORD"},
    {"select next value for \"G_NUMORD\" from rdb$database", "A consulta usa o gerador G_NUMORD"},
    {"select * from (select usuario, senha from cadusua) x", "A consulta lê CADUSUA"},
    // Words inside literals, quoted names and comments are only text.
    {"select 'execute block; gen_id(G_NUMORD, 1)' as t from rdb$database /* ; delete from docupag */", nullptr},
    {"select \"execute statement; on external\" from rdb$database -- ; delete from docupag", nullptr},
    {"select q'{it's ; execute statement}' from rdb$database", nullptr},
    {"with x as (select usuario from relat_cadusua) select count(*) from x", nullptr},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.sql);
    QString sql = QString::fromUtf8(c.sql);
    sql.replace(QLatin1String("%1"), arquivoBanco());
    const QString r = roda(sql);
    if (!c.mensagem) EXPECT_EQ(r, "");
    else EXPECT_TRUE(r.contains(QString::fromUtf8(c.mensagem))) << r.toStdString();
  }
  QStringList linhas;
  EXPECT_EQ(roda("SELECT ID_DESCRICAO, CAMPOSTRING FROM RELAT_PARADIV WHERE CAMPOSTRING IN ('segredo', 'crc@exemplo')",
                 &linhas),
            "");
  EXPECT_EQ(linhas, QStringList{"EMAILCRC|crc@exemplo"}) << "as chaves que nomeiam segredos ficam de fora";
  EXPECT_EQ(estado(), antes) << "nada mudou no banco";
  for (const char* coluna : {"APPLICATION_KEY", "CLIENT_ID", "KEYUSER", "CLIENT_SECRET"})
    EXPECT_TRUE(FColunaSecretaDaTabela(QStringLiteral("PARAMREM"), QString::fromLatin1(coluna))) << coluna;
  EXPECT_FALSE(FColunaSecretaDaTabela(QStringLiteral("FILIAIS"), QStringLiteral("CLIENT_ID")));
  for (const char* tabelaColuna : {"PARACMP.WB_SENHA", "PARAURL.URLKEY", "CLIENTE.DIGITAL1", "CLIENTE.DIGITAL3",
                                   "CADUSUA.CODIGOALEATORIO"}) {
    const QStringList p = QString::fromLatin1(tabelaColuna).split('.');
    EXPECT_TRUE(FColunaSecretaDaTabela(p[0], p[1])) << tabelaColuna;
    EXPECT_TRUE(FTabelaComSegredos(p[0], {QStringLiteral("CODIGO"), p[1]})) << tabelaColuna;
  }
  EXPECT_FALSE(FColunaSecretaDaTabela(QStringLiteral("CLIENTE"), QStringLiteral("NOME")));
  EXPECT_FALSE(FColunaSecretaDaTabela(QStringLiteral("FORNECE"), QStringLiteral("URLKEY")));
}

// What the engine's plan reads is checked against what the reports' user was
// given itself: a table everyone was given by hand is not read, unless
// through a view given to the reports.
TEST_P(UsuarioRelatoriosNosDoisModos, LeSoOQueFoiDadoAoUsuarioDosRelatorios)
{
  executar("GRANT SELECT ON CADUSUA TO PUBLIC");
  const struct {
    const char* sql;
    const char* mensagem; // nullptr: runs
  } casos[] = {
    {"select usuario, senha from cadusua", "A consulta lê CADUSUA, que os relatórios não podem ler"},
    {"select r.usuario from relat_cadusua r join cadusua c on c.usuario = r.usuario",
     "A consulta lê CADUSUA, que os relatórios não podem ler"},
    {"select count(*) from docupag where exists (select 1 from cadusua)", "A consulta lê CADUSUA"},
    {"select usuario from relat_cadusua", nullptr},
    {"select count(*) from rdb$relations", nullptr},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.sql);
    const QString r = roda(QString::fromUtf8(c.sql));
    if (!c.mensagem) EXPECT_EQ(r, "");
    else EXPECT_TRUE(r.contains(QString::fromUtf8(c.mensagem))) << r.toStdString();
  }
}
ORV_NOS_DOIS_MODOS(UsuarioRelatoriosNosDoisModos);

// A query past the time limit, or interrupted with Esc in the progress box,
// is cancelled by the engine and said so; the window never hangs on it.
TEST_F(UsuarioRelatorios, TempoLimiteEEscInterrompem)
{
  TConsultasSomenteLeitura::setTempoLimite(1);
  QElapsedTimer relogio;
  relogio.start();
  EXPECT_EQ(roda(QString::fromLatin1(kConsultaDemorada)),
            "A consulta foi interrompida: passou do tempo limite de 1 segundos (TempoLimiteConsulta, seção "
            "[Relatorios] do Orvalis.ini).");
  EXPECT_LT(relogio.elapsed(), 30000);

  TConsultasSomenteLeitura::setTempoLimite(20);
  bool viuACaixa = false;
  std::function<void()> procura = [&] {
    auto* caixa = QApplication::activeModalWidget();
    if (!caixa)
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == QLatin1String("ProgressoConsultaRelatorio")) caixa = w;
    if (caixa && caixa->objectName() == QLatin1String("ProgressoConsultaRelatorio")) {
      viuACaixa = true;
      QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(caixa, &esc);
      return;
    }
    QTimer::singleShot(50, procura);
  };
  QTimer::singleShot(50, procura);
  relogio.restart();
  EXPECT_EQ(roda(QString::fromLatin1(kConsultaDemorada)), "A consulta foi interrompida pelo usuário.");
  EXPECT_TRUE(viuACaixa);
  EXPECT_LT(relogio.elapsed(), 30000);
  // The runner's next query runs as usual.
  EXPECT_EQ(roda("SELECT COUNT(*) FROM DOCUPAG"), "");
}

// What the update gives the reports' user: reading of the data tables and
// the views, nothing on the tables with secrets, and whatever else it was
// given by hand taken back.
TEST_F(UsuarioRelatorios, AtualizacaoDaSoALeitura)
{
  // The views are made when a report first asks for them.
  for (const char* visao : {"RELAT_CADUSUA", "RELAT_FILIAIS", "RELAT_PARADIV"})
    EXPECT_EQ(roda(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(visao))), "") << visao;
  executar("ALTER TABLE CADUSUA ADD COLUNA_NOVA INTEGER");
  executar("GRANT INSERT ON DOCUPAG TO ORV_RELATORIOS");
  executar("GRANT USAGE ON GENERATOR G_NUMORD TO ORV_RELATORIOS");
  executar("GRANT SELECT ON CADUSUA TO ORV_RELATORIOS");
  QStringList erros;
  PAtualizaBancoCompleto(TConexao::get()->getConexao(), true, {},
                         [&](const QString& t, const QString& d) { erros << t + " | " + d; }, "EMPRESA");
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  const auto privilegios = [this](const char* objeto) {
    return valor(QStringLiteral("SELECT COALESCE(LIST(TRIM(RDB$PRIVILEGE), ''), '') FROM RDB$USER_PRIVILEGES "
                                "WHERE RDB$USER = 'ORV_RELATORIOS' AND RDB$RELATION_NAME = '%1'")
                   .arg(QString::fromLatin1(objeto)))
      .toString();
  };
  const struct {
    const char* objeto;
    const char* esperado;
  } casos[] = {{"DOCUPAG", "S"},       {"G_NUMORD", ""},       {"CADUSUA", ""},         {"RELAT_CADUSUA", "S"},
               {"FILIAIS", ""},        {"RELAT_FILIAIS", "S"}, {"PARADIV", ""},         {"RELAT_PARADIV", "S"},
               {"PGERANUMORD", ""},    {"SCRIPTS", "S"}};
  for (const auto& c : casos) EXPECT_EQ(privilegios(c.objeto), QString::fromLatin1(c.esperado)) << c.objeto;
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'RELAT_CADUSUA' "
                  "AND RDB$FIELD_NAME = 'SENHA'")
              .toString(),
            "0");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'RELAT_CADUSUA' "
                  "AND RDB$FIELD_NAME IN ('NOME', 'COLUNA_NOVA')")
              .toString(),
            "2")
    << "a visão segue as colunas da tabela";

  // An update step dropping a column the view reads takes the view away
  // first; the next report makes it again.
  {
    TAtualizacaoBaseDados motor(TConexao::get()->getConexao(), {}, {}, true);
    motor.PExcluiCampo("CADUSUA", "COLUNA_NOVA");
  }
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'RELAT_CADUSUA'").toString(), "0");
  EXPECT_EQ(roda("SELECT NOME FROM RELAT_CADUSUA"), "");
}

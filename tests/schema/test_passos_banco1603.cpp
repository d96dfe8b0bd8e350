// The daily cash balances (SALDOST) kept by MOVIMEN's triggers: a new day
// from the balance before it, the later days moved, a deletion and a change
// given back; the every-run repair; the rule of the invariant checker; two
// workstations moving one branch's balance at once.
#include "UInvariantesFinanceiros.h"
#include "UOutraEstacao.h"
#include "UPassosAnterioresTeste.h"
#include "URetomadaPasso.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/movimentos/USaldoCaixaDiario.h"
#include "schema/UAtualizacaoBaseDados.h"
#include "schema/UFrmAtualizaBD.h"
#include "schema/steps/UChavePedidoSequencia.h"
#include "schema/steps/UPassosBanco1603.h"
#include <QAbstractItemModel>
#include <QFile>
#include <QTemporaryDir>
#include <QPointer>
#include <QPushButton>
#include <atomic>
#include <memory>
#include <thread>

namespace {

const char* const kSaldosCaixa =
  "SELECT CODEMPRESA, DATASALDO, CAST(COALESCE(SALDO, 0) AS NUMERIC(15,2)) FROM SALDOST ORDER BY CODEMPRESA, DATASALDO";

QString movimentoCaixa(const QString& empresa, const QString& data, const QString& numOrd, const QString& dc,
                       double valor)
{
  return QStringLiteral("INSERT INTO MOVIMEN (NUMORD, CODEMPRESA, CONTACX, DT_MOVIMENTO, DC, VALORMOV, LANCAVULSO) "
                        "VALUES ('%1', '%2', '1010001', '%3', '%4', %5, 'S')")
    .arg(numOrd, empresa, data, dc)
    .arg(valor, 0, 'f', 2);
}

} // namespace

class SaldoCaixaDiario : public PassosAnterioresTeste {
protected:
  void SetUp() override
  {
    PassosAnterioresTeste::SetUp();
    sql("DELETE FROM MOVIMEN;DELETE FROM SALDOST;"
        "INSERT INTO SALDOST (CODEMPRESA, DATASALDO, SALDOINICIAL, SALDO) VALUES ('01', '2024-01-01', 'S', 1000);"
        "INSERT INTO SALDOST (CODEMPRESA, DATASALDO, SALDOINICIAL, SALDO) VALUES ('02', '2024-01-01', 'S', 50)");
  }
  // The message of the statement's failure ("" when it ran), its work undone.
  QString falha(const QString& comando)
  {
    TConexaoBanco* c = cn();
    c->iniciarTransacao();
    try {
      TConsulta q(c);
      q.setSQL(comando);
      q.ExecSQL();
      c->confirmar();
      return {};
    } catch (const EErro& e) {
      c->cancelar();
      return e.mensagem();
    }
  }
  QStringList violacoes()
  {
    QStringList r;
    for (const teste::TViolacao& v : teste::violacoesFinanceiras(cn())) r << v.texto();
    return r;
  }
};

// A database created from nothing keeps the balances itself.
TEST_F(SaldoCaixaDiario, BancoNovoTemOsGatilhos)
{
  EXPECT_TRUE(FSaldoCaixaPeloBanco(cn()));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME IN ('MOVIMEN_AI0', 'MOVIMEN_AD0', "
                  "'MOVIMEN_AU0') AND COALESCE(RDB$TRIGGER_INACTIVE, 0) = 0"),
            "3");
}

// Case by case on one database: each statement and the balances after it.
TEST_F(SaldoCaixaDiario, NovoDiaDiasSeguintesExclusaoEAlteracao)
{
  struct TCaso {
    const char* quando;
    QString comando;
    QStringList saldos;
  };
  const QList<TCaso> casos = {
    {"crédito num dia sem saldo: o dia nasce do saldo anterior e recebe o movimento",
     movimentoCaixa("01", "2024-03-05", "000000000001", "C", 200),
     {"01|01/01/2024|1000", "01|05/03/2024|1200", "02|01/01/2024|50"}},
    {"débito num dia que já tem saldo: só ele e os seguintes",
     movimentoCaixa("01", "2024-03-05", "000000000002", "D", 30),
     {"01|01/01/2024|1000", "01|05/03/2024|1170", "02|01/01/2024|50"}},
    {"débito num dia anterior: o novo dia e todos os seguintes",
     movimentoCaixa("01", "2024-02-10", "000000000003", "D", 100),
     {"01|01/01/2024|1000", "01|10/02/2024|900", "01|05/03/2024|1070", "02|01/01/2024|50"}},
    {"um dia posterior nasce do último saldo",
     movimentoCaixa("01", "2024-04-01", "000000000004", "C", 5),
     {"01|01/01/2024|1000", "01|10/02/2024|900", "01|05/03/2024|1070", "01|01/04/2024|1075",
      "02|01/01/2024|50"}},
    {"antes de todos: começa do zero e move todos os dias da filial",
     movimentoCaixa("01", "2023-12-31", "000000000005", "C", 10),
     {"01|31/12/2023|10", "01|01/01/2024|1010", "01|10/02/2024|910", "01|05/03/2024|1080",
      "01|01/04/2024|1085", "02|01/01/2024|50"}},
    {"a exclusão devolve o que o movimento moveu, e o dia que ficou sem movimento sai",
     "DELETE FROM MOVIMEN WHERE NUMORD = '000000000003'",
     {"01|31/12/2023|10", "01|01/01/2024|1010", "01|05/03/2024|1180", "01|01/04/2024|1185",
      "02|01/01/2024|50"}},
    {"valor alterado: move a diferença",
     "UPDATE MOVIMEN SET VALORMOV = 50 WHERE NUMORD = '000000000002'",
     {"01|31/12/2023|10", "01|01/01/2024|1010", "01|05/03/2024|1160", "01|01/04/2024|1165",
      "02|01/01/2024|50"}},
    {"data e filial alteradas: desfaz na antiga, aplica na nova",
     "UPDATE MOVIMEN SET CODEMPRESA = '02', DT_MOVIMENTO = '2024-02-01' WHERE NUMORD = '000000000004'",
     {"01|31/12/2023|10", "01|01/01/2024|1010", "01|05/03/2024|1160", "02|01/01/2024|50",
      "02|01/02/2024|55"}},
    {"lado trocado: o crédito vira débito",
     "UPDATE MOVIMEN SET DC = 'D' WHERE NUMORD = '000000000004'",
     {"01|31/12/2023|10", "01|01/01/2024|1010", "01|05/03/2024|1160", "02|01/01/2024|50",
      "02|01/02/2024|45"}},
    {"alteração de outra coluna não move nada",
     "UPDATE MOVIMEN SET HISTORICO = 'X'",
     {"01|31/12/2023|10", "01|01/01/2024|1010", "01|05/03/2024|1160", "02|01/01/2024|50",
      "02|01/02/2024|45"}},
    {"movimento sem filial não tem saldo a mover",
     "INSERT INTO MOVIMEN (NUMORD, DT_MOVIMENTO, DC, VALORMOV, LANCAVULSO) VALUES ('000000000009', '2024-03-05', 'C', 7, 'S')",
     {"01|31/12/2023|10", "01|01/01/2024|1010", "01|05/03/2024|1160", "02|01/01/2024|50",
      "02|01/02/2024|45"}},
    {"o dia inicial fica mesmo sem movimento",
     "DELETE FROM MOVIMEN WHERE NUMORD IN ('000000000001', '000000000002', '000000000005')",
     {"01|01/01/2024|1000", "02|01/01/2024|50", "02|01/02/2024|45"}},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.quando);
    sql(c.comando);
    EXPECT_EQ(linhas(kSaldosCaixa), c.saldos);
    EXPECT_TRUE(violacoes().isEmpty()) << violacoes().join('\n').toStdString();
  }
  // The rule sees a balance moved by hand, and a day of movements without its row.
  sql("UPDATE SALDOST SET SALDO = SALDO + 1 WHERE CODEMPRESA = '02' AND DATASALDO = '2024-02-01'");
  ASSERT_EQ(violacoes().size(), 1) << violacoes().join('\n').toStdString();
  EXPECT_TRUE(violacoes().value(0).contains("início mais os movimentos"));
  sql("UPDATE SALDOST SET SALDO = SALDO - 1 WHERE CODEMPRESA = '02' AND DATASALDO = '2024-02-01';"
      "DELETE FROM SALDOST WHERE CODEMPRESA = '02' AND DATASALDO = '2024-02-01'");
  EXPECT_TRUE(violacoes().join('\n').contains("Dia com movimento de caixa sem o seu saldo diário"));
}

// A failing movement leaves the balances as they were: the trigger's work
// goes with the statement.
TEST_F(SaldoCaixaDiario, MovimentoRecusadoNaoMoveOSaldo)
{
  sql(movimentoCaixa("01", "2024-03-05", "000000000001", "C", 200));
  EXPECT_THROW(sql(movimentoCaixa("01", "2024-03-06", "000000000001", "C", 300)), EErro);
  EXPECT_EQ(linhas(kSaldosCaixa),
            QStringList({"01|01/01/2024|1000", "01|05/03/2024|1200", "02|01/01/2024|50"}));
}

// The every-run repair makes what is missing; an update of a database that
// has them changes nothing.
TEST_F(SaldoCaixaDiario, ReparoDeCadaAtualizacao)
{
  sql("DROP TRIGGER MOVIMEN_AD0;DROP TRIGGER MOVIMEN_AI0");
  EXPECT_FALSE(FSaldoCaixaPeloBanco(cn()));
  {
    auto m = novoMotor();
    PGaranteGatilhosSaldoCaixa(*m, {}, false);
  }
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(FSaldoCaixaPeloBanco(cn()));
  sql(movimentoCaixa("01", "2024-03-05", "000000000001", "D", 200));
  EXPECT_EQ(linhas(kSaldosCaixa),
            QStringList({"01|01/01/2024|1000", "01|05/03/2024|800", "02|01/01/2024|50"}));
  sql("DELETE FROM MOVIMEN");
  EXPECT_EQ(linhas(kSaldosCaixa), QStringList({"01|01/01/2024|1000", "02|01/01/2024|50"}));
}

// A database updated before the triggers' bodies changed gets the current
// ones from the every-run repair; a trigger switched off stays off.
TEST_F(SaldoCaixaDiario, ReparoDaOCorpoAtualAosGatilhosAntigos)
{
  sql("ALTER TRIGGER MOVIMEN_AI0 INACTIVE AFTER INSERT POSITION 0 AS BEGIN END;"
      "ALTER TRIGGER MOVIMEN_AU0 ACTIVE AFTER UPDATE POSITION 0 AS BEGIN END");
  {
    auto m = novoMotor();
    PGaranteGatilhosSaldoCaixa(*m, {}, false);
  }
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  const QString estado = "SELECT COALESCE(RDB$TRIGGER_INACTIVE, 0) || ':' || IIF(RDB$TRIGGER_SOURCE CONTAINING "
                         "'UPDATE SALDOST', 'atual', 'antigo') FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = '%1'";
  EXPECT_EQ(valor(estado.arg("MOVIMEN_AI0")), "1:atual");
  EXPECT_EQ(valor(estado.arg("MOVIMEN_AU0")), "0:atual");
  EXPECT_EQ(valor(estado.arg("MOVIMEN_AD0")), "0:atual");
  sql("ALTER TRIGGER MOVIMEN_AI0 ACTIVE");
  sql(movimentoCaixa("01", "2024-03-05", "000000000001", "D", 200));
  EXPECT_EQ(linhas(kSaldosCaixa),
            QStringList({"01|01/01/2024|1000", "01|05/03/2024|800", "02|01/01/2024|50"}));
}

// Two workstations writing cash movements of one branch on one day at once,
// on both engines. On a day without its balance row yet, the later one waits
// on the row the first one made and, once that commits, moves that row: its
// first attempt commits. On a day whose row exists, the later one waits on
// it and meets the conflict; run again it commits. Either way the balance
// holds both movements once each.
using SaldoCaixaDiarioDuasEstacoes = TNosDoisModos<SaldoCaixaDiario>;

TEST_P(SaldoCaixaDiarioDuasEstacoes, AmbasGravamNaMesmaFilial)
{
  const struct {
    const char* caso;
    const char* dia;
    bool diaAberto;       // the day's row made (and committed) before
    bool primeiraGrava;   // the later workstation's first attempt commits
    const char* saldoDia; // the day's balance after both
  } casos[] = {
    {"dia novo", "2024-03-05", false, true, "05/03/2024|740"},
    {"dia novo, de novo", "2024-03-06", false, true, "06/03/2024|480"},
    {"dia novo, mais uma vez", "2024-03-07", false, true, "07/03/2024|220"},
    {"dia já aberto", "2024-03-07", true, false, "07/03/2024|-30"},
  };
  int numero = 0;
  const auto proximo = [&] { return QStringLiteral("%1").arg(++numero, 12, 10, QLatin1Char('0')); };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const QString dia = QString::fromLatin1(c.dia);
    if (c.diaAberto) EXPECT_EQ(falha(movimentoCaixa("01", dia, proximo(), "C", 10)), "");
    std::unique_ptr<TConexaoBanco> outra(teste::outraConexao(caminhoBanco(), QStringLiteral("CnOutraEstacaoCaixa")));
    outra->iniciarTransacao();
    {
      TConsulta q(outra.get());
      q.setSQL(movimentoCaixa("01", dia, proximo(), "D", 300));
      q.ExecSQL();
    }
    std::atomic<bool> viu{false};
    std::thread libera([&] { teste::confirmaQuandoEsperar(caminhoBanco(), "INSERT INTO MOVIMEN", outra.get(), viu); });
    const QString minha = proximo();
    const QString primeira = falha(movimentoCaixa("01", dia, minha, "C", 40));
    libera.join();
    EXPECT_TRUE(viu);
    EXPECT_EQ(primeira.isEmpty(), c.primeiraGrava) << primeira.toStdString();
    EXPECT_FALSE(primeira.contains(QLatin1String("PK_SALDOST"))) << primeira.toStdString();
    if (!primeira.isEmpty()) EXPECT_EQ(falha(movimentoCaixa("01", dia, minha, "C", 40)), "");
    const QStringList saldos = linhas(kSaldosCaixa);
    EXPECT_TRUE(saldos.contains("01|" + QString::fromLatin1(c.saldoDia))) << saldos.join(' ').toStdString();
    EXPECT_TRUE(violacoes().isEmpty()) << violacoes().join('\n').toStdString();
  }
}

ORV_NOS_DOIS_MODOS(SaldoCaixaDiarioDuasEstacoes);

// ------------------------------------------------ the sales-order key repair

class ChavePedido : public PassosAnterioresTeste {
protected:
  void SetUp() override
  {
    PassosAnterioresTeste::SetUp();
    sql("UPDATE PARATLM SET INTEGGERAL = 0");
    if (valor("SELECT COUNT(*) FROM PARATLM") == "0") sql("INSERT INTO PARATLM (INTEGGERAL) VALUES (0)");
  }
  QString chaveDe(const QString& tabela) { return chave(tabela); }
  // The repair on an engine of the shared connection; its failure's message.
  QString repara()
  {
    auto m = novoMotor();
    try {
      PAtualizaChavePedidoComSequencia(*m);
      return {};
    } catch (const EErro& e) {
      return e.mensagem();
    }
  }
  void item(const char* pedido, const char* prod, const QString& sequencia)
  {
    sql(QStringLiteral("INSERT INTO PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, CODPROD, CODGRADE, "
                       "SEQUENCIA, ID_ITEM) VALUES ('01', '01', '%1', 'C1', '%2', '0000', %3, 0)")
          .arg(QString::fromLatin1(pedido), QString::fromLatin1(prod), sequencia));
  }
};

// The keys as the cases leave them before the repair, and after it. Only
// PK_PEDIDOI and PK_PEDIDOC count: a key of another name is left standing and
// the wanted key then cannot be added, which is reported.
TEST_F(ChavePedido, ChavesRefeitasSoQuandoFaltamColunas)
{
  const QString seisColunas = "PK_PEDIDOI:CODEMPRESA,TIPOPEDIDO,CODPEDIDO,CODPROD,CODGRADE,SEQUENCIA";
  const QString cabecalho = "PK_PEDIDOC:CODEMPRESA,TIPOPEDIDO,CODPEDIDO";
  struct TCaso {
    const char* quando;
    const char* antes;  // statements, ";"-separated
    QString chaveItem;
    QString chaveCabecalho;
    bool falha;
  };
  const TCaso casos[] = {
    {"chave do dicionário, com colunas a mais: nada é refeito", "",
     "PK_PEDIDOI:CODEMPRESA,TIPOPEDIDO,CODPEDIDO,CODPROD,CODGRADE,SEQUENCIA,ID_ITEM", cabecalho, false},
    {"chaves com o cliente: contêm as colunas, nada é refeito",
     "ALTER TABLE PEDIDOI DROP CONSTRAINT PK_PEDIDOI;"
     "ALTER TABLE PEDIDOI ADD CONSTRAINT PK_PEDIDOI PRIMARY KEY (CODEMPRESA, TIPOPEDIDO, CODCLIENTE, CODPEDIDO, "
     "CODPROD, CODGRADE, SEQUENCIA);"
     "ALTER TABLE PEDIDOC DROP CONSTRAINT PK_PEDIDOC;"
     "ALTER TABLE PEDIDOC ADD CONSTRAINT PK_PEDIDOC PRIMARY KEY (CODEMPRESA, TIPOPEDIDO, CODCLIENTE, CODPEDIDO)",
     "PK_PEDIDOI:CODEMPRESA,TIPOPEDIDO,CODCLIENTE,CODPEDIDO,CODPROD,CODGRADE,SEQUENCIA",
     "PK_PEDIDOC:CODEMPRESA,TIPOPEDIDO,CODCLIENTE,CODPEDIDO", false},
    {"sem chave nos itens: criada nas seis colunas", "ALTER TABLE PEDIDOI DROP CONSTRAINT PK_PEDIDOI", seisColunas,
     cabecalho, false},
    {"cabeçalho sem chave: as duas chaves ficam nas colunas pedidas",
     "ALTER TABLE PEDIDOC DROP CONSTRAINT PK_PEDIDOC", seisColunas, cabecalho, false},
    {"chave dos itens de outro nome: fica, e a chave pedida falha",
     "ALTER TABLE PEDIDOI DROP CONSTRAINT PK_PEDIDOI;"
     "ALTER TABLE PEDIDOI ADD CONSTRAINT PK_OUTRA PRIMARY KEY (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODPROD, CODGRADE, "
     "ID_ITEM)",
     "PK_OUTRA:CODEMPRESA,TIPOPEDIDO,CODPEDIDO,CODPROD,CODGRADE,ID_ITEM", cabecalho, true},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.quando);
    novoMotor()->fbAtualizaNotNull("PEDIDOC", "CODCLIENTE", "NOT NULL");
    if (chaveDe("PEDIDOI").startsWith("PK_OUTRA")) sql("ALTER TABLE PEDIDOI DROP CONSTRAINT PK_OUTRA");
    sql(QString::fromLatin1(c.antes));
    erros.clear();
    const QString falha = repara();
    EXPECT_EQ(!falha.isEmpty(), c.falha) << falha.toStdString();
    EXPECT_EQ(!erros.isEmpty(), c.falha) << erros.join('\n').toStdString();
    if (c.falha) EXPECT_TRUE(erros.join('\n').contains("PK_PEDIDOI")) << erros.join('\n').toStdString();
    EXPECT_EQ(chaveDe("PEDIDOI"), c.chaveItem);
    EXPECT_EQ(chaveDe("PEDIDOC"), c.chaveCabecalho);
    EXPECT_EQ(valor("SELECT INTEGGERAL FROM PARATLM"), "0");
    EXPECT_TRUE(FPossuiChavePrimaria(cn(), "pedidoc"));
  }
}

// New items without a number are numbered after the order's highest; one
// given a number keeps it.
TEST_F(ChavePedido, GatilhoNumeraOsItens)
{
  ASSERT_EQ(repara(), "");
  item("P1", "A", "NULL");
  item("P1", "A", "NULL");
  item("P1", "B", "7");
  item("P2", "A", "NULL");
  EXPECT_EQ(linhas("SELECT TRIM(CODPEDIDO) || '/' || TRIM(CODPROD) || '=' || SEQUENCIA FROM PEDIDOI "
                   "ORDER BY CODPEDIDO, SEQUENCIA"),
            QStringList({"P1/A=1", "P1/A=2", "P1/B=7", "P2/A=1"}));
}

// Duplicate items for the wanted key: the key cannot be made, the failure is
// reported and raised, and the integration switch is back as it was.
TEST_F(ChavePedido, FalhaDevolveAIntegracao)
{
  sql("ALTER TABLE PEDIDOI DROP CONSTRAINT PK_PEDIDOI");
  item("P1", "A", "0");
  item("P1", "A", "0");
  EXPECT_NE(repara(), "");
  EXPECT_FALSE(erros.isEmpty());
  EXPECT_FALSE(FPossuiChavePrimaria(cn(), "PEDIDOI"));
  EXPECT_EQ(valor("SELECT INTEGGERAL FROM PARATLM"), "0");
}

// The update window offers the repair while a key is missing; the button
// runs it, and its failure is one row of the list.
TEST_F(ChavePedido, BotaoDaJanelaDeAtualizacao)
{
  QPointer<TFrmAtualizaBD> janela = new TFrmAtualizaBD();
  janela->show();
  auto* botao = janela->findChild<QPushButton*>("BtChavePedido");
  ASSERT_NE(botao, nullptr);
  EXPECT_EQ(botao->text(), QString::fromUtf8("A&tualizar Chave Primária PedidoC e PedidoI"));
  janela->PVerificaChavesPedido();
  EXPECT_FALSE(botao->isVisible());

  sql("ALTER TABLE PEDIDOI DROP CONSTRAINT PK_PEDIDOI");
  item("P1", "A", "0");
  item("P1", "A", "0");
  janela->PVerificaChavesPedido();
  ASSERT_TRUE(botao->isVisible());
  botao->click();
  const QAbstractItemModel* m = janela->TabErro();
  QStringList linhasErro;
  for (int i = 0; i < m->rowCount(); ++i) linhasErro << m->index(i, 0).data().toString();
  EXPECT_TRUE(linhasErro.contains("PAtualizaChavePedidoComSequencia")) << linhasErro.join('\n').toStdString();
  bool achou = false;
  for (int i = 0; i < m->rowCount(); ++i)
    if (m->index(i, 0).data().toString() == "PAtualizaChavePedidoComSequencia")
      achou = m->index(i, 1).data().toString().startsWith(QString::fromUtf8("Ocorreu problemas na atualização"));
  EXPECT_TRUE(achou);
  EXPECT_TRUE(botao->isVisible());
  EXPECT_EQ(valor("SELECT INTEGGERAL FROM PARATLM"), "0");

  sql("DELETE FROM PEDIDOI WHERE CODPEDIDO = 'P1'");
  botao->click();
  EXPECT_EQ(chave("PEDIDOI"), "PK_PEDIDOI:CODEMPRESA,TIPOPEDIDO,CODPEDIDO,CODPROD,CODGRADE,SEQUENCIA");
  EXPECT_FALSE(botao->isVisible());
  delete janela.data();
}

// ------------------------------------------------ routines of step 16.03

class Passos1603 : public PassosAnterioresTeste {
protected:
  QStringList caixas() const
  {
    QStringList r;
    for (const auto& c : roteiro->caixas()) r << c.texto;
    return r;
  }
};

// Each branch's logo from its file: a regular file is loaded; a missing one
// leaves the logo empty without a word; a link, a folder or a file over the
// cap is never read, reported, and the other branches go on.
TEST_F(Passos1603, LogotipoSoDeArquivoComumDentroDoLimite)
{
  QTemporaryDir pasta;
  const QString logo = pasta.filePath("logo.png");
  {
    QFile f(logo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("\x89PNG\r\n\x1a\n\x00\x01", 10));
  }
  ASSERT_TRUE(QFile::link(logo, pasta.filePath("atalho.png")));
  {
    QFile f(pasta.filePath("grande.png"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(kTamanhoMaximoLogotipo + 1));
  }
  struct {
    const char* empresa;
    QString arquivo;
    const char* tamanho; // of LOGOTIPO afterwards
    bool reportado;
  } const casos[] = {
    {"01", logo, "10", false},
    {"02", pasta.filePath("falta.png"), "-", false},
    {"03", pasta.filePath("atalho.png"), "-", true},
    {"04", pasta.path(), "-", true},
    {"05", pasta.filePath("grande.png"), "-", true},
    {"06", logo, "10", false},
  };
  sql("DELETE FROM PARANFE");
  for (const auto& c : casos)
    sql(QStringLiteral("INSERT INTO PARANFE (CODEMPRESA, ARQUIVOLOGOTIPO) VALUES ('%1', '%2')")
          .arg(QString::fromLatin1(c.empresa), c.arquivo));
  {
    auto m = novoMotor();
    pLogoTipoNFe(*m);
  }
  int reportados = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.empresa);
    EXPECT_EQ(valor(QStringLiteral("SELECT COALESCE(CAST(OCTET_LENGTH(LOGOTIPO) AS VARCHAR(10)), '-') FROM PARANFE "
                                   "WHERE CODEMPRESA = '%1'").arg(QString::fromLatin1(c.empresa))),
              c.tamanho);
    if (c.reportado) {
      ++reportados;
      EXPECT_TRUE(erros.join('\n').contains(QFileInfo(c.arquivo).fileName())) << erros.join('\n').toStdString();
    }
  }
  EXPECT_EQ(erros.size(), reportados) << erros.join('\n').toStdString();
  EXPECT_EQ(erros.value(0).left(13), "pLogoTipoNFe ");
}

// The products without a type get it from their kind; the integration switch
// ends as it was, also when an update fails.
TEST_F(Passos1603, TipoDoProdutoPelaEspecieEIntegracaoDevolvida)
{
  sql("UPDATE PARATLM SET INTEGGERAL = 0");
  if (valor("SELECT COUNT(*) FROM PARATLM") == "0") sql("INSERT INTO PARATLM (INTEGGERAL) VALUES (0)");
  sql("INSERT INTO PRODUTO (CODPROD, TIPOPROD, PRINCIPALFORNEC) VALUES ('A00001', 'S', '');"
      "INSERT INTO PRODUTO (CODPROD, TIPOPROD, PRINCIPALFORNEC) VALUES ('A00002', 'R', '');"
      "INSERT INTO PRODUTO (CODPROD, TIPOPROD, PRINCIPALFORNEC) VALUES ('A00003', 'V', '');"
      "INSERT INTO PRODUTO (CODPROD, TIPOPROD, PRINCIPALFORNEC) VALUES ('A00004', 'I', '');"
      "INSERT INTO PRODUTO (CODPROD, TIPOPROD, PRINCIPALFORNEC) VALUES ('A00005', 'X', '');"
      "INSERT INTO PRODUTO (CODPROD, TIPOPROD, CODTIPOPRODUTO, PRINCIPALFORNEC) VALUES ('A00006', 'S', '99', '')");
  {
    auto m = novoMotor();
    PAtualizaTipoDeProduto(*m);
  }
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(linhas("SELECT TRIM(CODPROD) || '=' || COALESCE(CODTIPOPRODUTO, '-') FROM PRODUTO WHERE CODPROD "
                   "STARTING WITH 'A0' ORDER BY CODPROD"),
            QStringList({"A00001=09", "A00002=00", "A00003=04", "A00004=00", "A00005=-", "A00006=99"}));
  EXPECT_EQ(valor("SELECT INTEGGERAL FROM PARATLM"), "0");

  sql("CREATE EXCEPTION E_TESTE_PRODUTO 'recusado'");
  sql("CREATE TRIGGER T_TESTE_PRODUTO FOR PRODUTO BEFORE UPDATE AS BEGIN IF (NEW.CODPROD = 'B00002') THEN "
      "EXCEPTION E_TESTE_PRODUTO; END", "|");
  sql("INSERT INTO PRODUTO (CODPROD, TIPOPROD, PRINCIPALFORNEC) VALUES ('B00001', 'S', '');"
      "INSERT INTO PRODUTO (CODPROD, TIPOPROD, PRINCIPALFORNEC) VALUES ('B00002', 'R', '')");
  erros.clear();
  {
    auto m = novoMotor();
    EXPECT_THROW(PAtualizaTipoDeProduto(*m), EErro);
  }
  EXPECT_EQ(erros.value(0).left(4), "ERRO");
  EXPECT_EQ(valor("SELECT CODTIPOPRODUTO FROM PRODUTO WHERE CODPROD = 'B00001'"), "09");
  EXPECT_EQ(valor("SELECT INTEGGERAL FROM PARATLM"), "0");
}

// A customer with contacts 1 and 2 and an e-mail gets contact 3; run again,
// nothing more. A failure undoes all and is shown through the message service.
TEST_F(Passos1603, EmailDoClienteViraContato)
{
  sql("DELETE FROM CLIENTECONTATOS;"
      "INSERT INTO CLIENTE (CODCLIENTE, EMAIL) VALUES ('C0000001', 'ana@exemplo.com.br');"
      "INSERT INTO CLIENTE (CODCLIENTE, EMAIL) VALUES ('C0000002', '  ');"
      "INSERT INTO CLIENTE (CODCLIENTE, EMAIL) VALUES ('C0000003', 'bia@exemplo.com.br');"
      "INSERT INTO CLIENTECONTATOS (CODCLIENTE, CODCLIENTECONTATOS, CONTATO) VALUES ('C0000001', 1, 'JOSE');"
      "INSERT INTO CLIENTECONTATOS (CODCLIENTE, CODCLIENTECONTATOS, CONTATO) VALUES ('C0000001', 2, 'MARIA')");
  const QString contatos = "SELECT TRIM(CODCLIENTE) || '/' || CODCLIENTECONTATOS || '/' || CONTATO || '/' || "
                           "COALESCE(EMAIL, '-') || '/' || IIF(CONTATO = 'E-MAIL PRINCIPAL', "
                           "COALESCE(ENVIAREMAILNFE, '-') || COALESCE(ENVIAREMAILORCAMENTO, '-'), '') "
                           "FROM CLIENTECONTATOS ORDER BY CODCLIENTE, CODCLIENTECONTATOS";
  const QStringList esperados = {"C0000001/1/JOSE/-/", "C0000001/2/MARIA/-/",
                                 "C0000001/3/E-MAIL PRINCIPAL/ana@exemplo.com.br/NS",
                                 "C0000003/1/E-MAIL PRINCIPAL/bia@exemplo.com.br/NS"};
  for (int vez = 0; vez < 2; ++vez) {
    auto m = novoMotor();
    PMigraEmailClienteContatos(*m);
    EXPECT_EQ(linhas(contatos), esperados);
  }
  EXPECT_TRUE(caixas().isEmpty());

  sql("DELETE FROM CLIENTECONTATOS WHERE CONTATO = 'E-MAIL PRINCIPAL'");
  sql("CREATE EXCEPTION E_TESTE_CONTATO 'recusado'");
  sql("CREATE TRIGGER T_TESTE_CONTATO FOR CLIENTECONTATOS BEFORE INSERT AS BEGIN IF (NEW.CODCLIENTE = 'C0000003') "
      "THEN EXCEPTION E_TESTE_CONTATO; END", "|");
  {
    auto m = novoMotor();
    PMigraEmailClienteContatos(*m);
  }
  EXPECT_EQ(valor("SELECT COUNT(*) FROM CLIENTECONTATOS"), "2");
  ASSERT_EQ(caixas().size(), 1);
  EXPECT_TRUE(caixas()[0].startsWith("Erro ao atualizar e-mail em contatos de cliente!\r\nMotivo: "))
    << caixas()[0].toStdString();
}

// The supplier-product key stands on the dictionary's columns whatever name
// the key had before.
TEST_F(Passos1603, ChaveDoProdutoPorFornecedorDeOutroNome)
{
  sql("ALTER TABLE RELPRFO DROP CONSTRAINT PK_RELPRFO;"
      "ALTER TABLE RELPRFO ADD CONSTRAINT PK_RELPRFO_ANTIGA PRIMARY KEY (CODPROD, CODFORNEC, PRINCIPAL)");
  {
    auto m = novoMotor();
    PRecriaChaveRelPrFo(*m);
  }
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(chave("RELPRFO"), "PK_RELPRFO:CODPROD,CODFORNEC,PRINCIPAL,CODPRODFORNEC");
  // Already right: left alone.
  {
    auto m = novoMotor();
    PRecriaChaveRelPrFo(*m);
  }
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(chave("RELPRFO"), "PK_RELPRFO:CODPROD,CODFORNEC,PRINCIPAL,CODPRODFORNEC");
}

// An order of type "55" whose number the branch already has is refused,
// whatever the customer; other types and other branches are not checked.
TEST_F(Passos1603, PedidoPdvRepetidoNaFilial)
{
  {
    auto m = novoMotor();
    PCriaPedidoPdvUnico(*m);
  }
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  const auto pedido = [this](const char* empresa, const char* tipo, const char* numero, const char* cliente) {
    try {
      sql(QStringLiteral("INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE) "
                         "VALUES ('%1', '%2', '%3', '%4')")
            .arg(QString::fromLatin1(empresa), QString::fromLatin1(tipo), QString::fromLatin1(numero),
                 QString::fromLatin1(cliente)));
      return QString();
    } catch (const EErro& e) {
      return e.mensagem();
    }
  };
  EXPECT_EQ(pedido("01", "55", "P0000001", "C1"), "");
  EXPECT_EQ(pedido("01", "01", "P0000001", "C2"), "");
  EXPECT_EQ(pedido("02", "55", "P0000001", "C2"), "");
  EXPECT_TRUE(pedido("01", "55", "P0000001", "C2").contains("O Pedido já existe para esta empresa para outro cliente !"));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PEDIDOC WHERE CODPEDIDO = 'P0000001'"), "3");
}

// The header's discount shared over an issued invoice's items: 2 x 10.00
// and 1 x 20.00 with 10% and 4.00 off give 40 of items, 32 of invoice and 8
// of discount, each item taking 4 of it and keeping 16.
TEST_F(Passos1603, DescontoDaNotaRateadoNosItens)
{
  sql("INSERT INTO NFSAIDC (CODEMPRESA, NUMNF, SERIE, DESCONTOPERC, DESCONTOVLR, CODCLIENTE) VALUES ('01', '00000010', '1', 10, 4, '');"
      "INSERT INTO NFSAIDI (CODEMPRESA, NUMNF, SERIE, CODPROD, CODGRADE, ID_ITEM, QUANTIDADE, PRECOUNIT, DESCONTOVLR) "
      "VALUES ('01', '00000010', '1', 'P00001', '0000', 1, 2, 10, 0);"
      "INSERT INTO NFSAIDI (CODEMPRESA, NUMNF, SERIE, CODPROD, CODGRADE, ID_ITEM, QUANTIDADE, PRECOUNIT, DESCONTOVLR) "
      "VALUES ('01', '00000010', '1', 'P00002', '0000', 2, 1, 20, 0);"
      "EXECUTE PROCEDURE PRATEIA_DESC_NFSAIDI ('01', '00000010', '1')");
  EXPECT_EQ(linhas("SELECT CODPROD, CAST(DESCRATEADO AS NUMERIC(15,2)), CAST(TOTALRATEADO AS NUMERIC(15,2)) "
                   "FROM NFSAIDI ORDER BY CODPROD"),
            QStringList({"P00001|4|16", "P00002|4|16"}));
}

// ------------------------------------------------ step 16.03 as a whole

// The split rows' numbering cut short at each of its statements (the
// column added, the rows numbered, the key made) and run again: every row has
// its own number and the number is the key, as after one run.
TEST_F(Passos1603, NumeracaoDoRateioCortadaERetomada)
{
  verificaCorteERetomada(
    cn(),
    [this] {
      const QString pk = valor("SELECT TRIM(RDB$CONSTRAINT_NAME) FROM RDB$RELATION_CONSTRAINTS WHERE "
                               "RDB$RELATION_NAME = 'LIQRATPAGAR' AND RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'");
      if (!pk.isEmpty()) sql("ALTER TABLE LIQRATPAGAR DROP CONSTRAINT " + pk);
      if (valor("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'LIQRATPAGAR_BI0'") == "1")
        sql("DROP TRIGGER LIQRATPAGAR_BI0");
      if (valor("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'LIQRATPAGAR' AND "
                "RDB$FIELD_NAME = 'SEQUENCIA'") == "1")
        sql("ALTER TABLE LIQRATPAGAR DROP SEQUENCIA");
      sql("DELETE FROM LIQRATPAGAR;"
          "INSERT INTO LIQRATPAGAR (CODEMPRESA, CODAGENTE, CODDOCTO, CONTACX, TIPODOCTO, VALOR, NUMORD) "
          "VALUES ('01', 'F1', 'D1', '1010001', 'DP', 10, '000000000001');"
          "INSERT INTO LIQRATPAGAR (CODEMPRESA, CODAGENTE, CODDOCTO, CONTACX, TIPODOCTO, VALOR, NUMORD) "
          "VALUES ('01', 'F1', 'D1', '1010002', 'DP', 20, '000000000002')");
      pendente(105);
    },
    [this] {
      erros.clear();
      roda({105});
    },
    [this] {
      EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
      EXPECT_TRUE(gravado(105));
      EXPECT_EQ(chave("LIQRATPAGAR"), "PK_LIQRATPAGAR:SEQUENCIA");
      EXPECT_EQ(valor("SELECT COUNT(DISTINCT SEQUENCIA) FROM LIQRATPAGAR"), "2");
      EXPECT_EQ(valor("SELECT COUNT(*) FROM LIQRATPAGAR WHERE SEQUENCIA IS NULL"), "0");
    },
    QStringLiteral("LIQRATPAGAR"));
}

// The step on a database with data of the older suite: the liquidation
// split rows already there each get their own number before it becomes the
// key; the products get their type, the customers their e-mail contact; the
// order-item triggers it makes are gone at its end; a second run changes
// nothing.
TEST_F(Passos1603, EtapaSobreBancoComDados)
{
  sql("ALTER TABLE LIQRATPAGAR DROP CONSTRAINT PK_LIQRATPAGAR;"
      "DROP TRIGGER LIQRATPAGAR_BI0;"
      "ALTER TABLE LIQRATPAGAR DROP SEQUENCIA");
  sql("INSERT INTO LIQRATPAGAR (CODEMPRESA, CODAGENTE, CODDOCTO, CONTACX, TIPODOCTO, VALOR, NUMORD) "
      "VALUES ('01', 'F1', 'D1', '1010001', 'DP', 10, '000000000001');"
      "INSERT INTO LIQRATPAGAR (CODEMPRESA, CODAGENTE, CODDOCTO, CONTACX, TIPODOCTO, VALOR, NUMORD) "
      "VALUES ('01', 'F1', 'D1', '1010002', 'DP', 20, '000000000002');"
      "INSERT INTO PRODUTO (CODPROD, TIPOPROD, PRINCIPALFORNEC) VALUES ('A00001', 'S', '');"
      "INSERT INTO CLIENTE (CODCLIENTE, EMAIL) VALUES ('C0000001', 'ana@exemplo.com.br');"
      "INSERT INTO CLIENTECONTATOS (CODCLIENTE, CODCLIENTECONTATOS, CONTATO) VALUES ('C0000001', 1, 'JOSE');"
      "INSERT INTO CLIENTECONTATOS (CODCLIENTE, CODCLIENTECONTATOS, CONTATO) VALUES ('C0000001', 2, 'MARIA')");
  sql("UPDATE PARATLM SET INTEGGERAL = 0");
  if (valor("SELECT COUNT(*) FROM PARATLM") == "0") sql("INSERT INTO PARATLM (INTEGGERAL) VALUES (0)");
  pendente(105);
  roda({105});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(gravado(105));
  EXPECT_EQ(chave("LIQRATPAGAR"), "PK_LIQRATPAGAR:SEQUENCIA");
  EXPECT_EQ(valor("SELECT COUNT(DISTINCT SEQUENCIA) FROM LIQRATPAGAR"), "2");
  sql("INSERT INTO LIQRATPAGAR (CODEMPRESA, CODAGENTE, CODDOCTO, CONTACX, TIPODOCTO, VALOR, NUMORD, SEQUENCIA) "
      "VALUES ('01', 'F1', 'D1', '1010003', 'DP', 30, '000000000003', 1)");
  EXPECT_EQ(valor("SELECT COUNT(DISTINCT SEQUENCIA) FROM LIQRATPAGAR"), "3") << "o número é sempre o do gerador";
  EXPECT_EQ(valor("SELECT CODTIPOPRODUTO FROM PRODUTO WHERE CODPROD = 'A00001'"), "09");
  EXPECT_EQ(valor("SELECT INTEGGERAL FROM PARATLM"), "0");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM TIPODEPRODUTO"), "12");
  EXPECT_EQ(valor("SELECT CODCLIENTECONTATOS FROM CLIENTECONTATOS WHERE CONTATO = 'E-MAIL PRINCIPAL'"), "3");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME IN ('INSERIR_RESERVA_PRODUTO', "
                  "'ATUALIZA_RESERVA_PRODUTO', 'APAGAR_RESERVA_PRODUTO', 'PEDIDOI_AU1', 'PEDIDOI_RASTREASERIE', "
                  "'PEDIDOI_AD1', 'INSERE_RESERVA_PRODUTO', 'APAGA_RESERVA_PRODUTO')"),
            "0");
  EXPECT_TRUE(FSaldoCaixaPeloBanco(cn()));

  const QStringList antes = teste::esquema(cn());
  pendente(105);
  roda({105});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(teste::esquema(cn()), antes);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM CLIENTECONTATOS"), "3");
}

// The step on the pricing formula and the NF-e synchronisation queue: a
// formula under 501 characters is widened to 500, one of 600 keeps its type;
// an NF-e issued before 2012 leaves the queue (status 3 becomes 0, the other
// status as it was), a later one stays in it.
TEST_F(Passos1603, FormulaDePrecoESincronizacaoDasNFeAntigas)
{
  const auto formula = [this] {
    return valor("SELECT TRIM(RF.RDB$FIELD_SOURCE) || ':' || F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS RF "
                 "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = 'PARAFAT' "
                 "AND RF.RDB$FIELD_NAME = 'FORMULAPC'");
  };
  sql("INSERT INTO NFSAIDC (CODEMPRESA, NUMNF, SERIE, DT_EMISSAO, CODCLIENTE) VALUES ('01', '00000001', '1', '2011-12-31', '');"
      "INSERT INTO NFSAIDC (CODEMPRESA, NUMNF, SERIE, DT_EMISSAO, CODCLIENTE) VALUES ('01', '00000002', '1', '2012-01-01', '');"
      "INSERT INTO COMPLNFE (CODEMPRESA, NUMNF, SERIE, SINCEMISSAO, SINCCANCELAMENTO) VALUES ('01', '00000001', '1', "
      "3, 1);"
      "INSERT INTO COMPLNFE (CODEMPRESA, NUMNF, SERIE, SINCEMISSAO, SINCCANCELAMENTO) VALUES ('01', '00000002', '1', "
      "3, 3)");
  const struct {
    const char* coluna;
    const char* esperado;
  } casos[] = {{"VARCHAR(200)", "VARCHAR500:500"}, {"VARCHAR(600)", ":600"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.coluna);
    sql("ALTER TABLE PARAFAT DROP FORMULAPC");
    sql("ALTER TABLE PARAFAT ADD FORMULAPC " + QString::fromLatin1(c.coluna));
    pendente(105);
    erros.clear();
    roda({105});
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_TRUE(gravado(105));
    if (QString::fromLatin1(c.esperado).startsWith(':'))
      EXPECT_TRUE(formula().endsWith(QLatin1String(c.esperado))) << formula().toStdString();
    else
      EXPECT_EQ(formula(), c.esperado);
    EXPECT_EQ(linhas("SELECT NUMNF, SINCEMISSAO, SINCCANCELAMENTO FROM COMPLNFE ORDER BY NUMNF"),
              QStringList({"00000001|0|1", "00000002|3|3"}));
  }
}

// The national contingency's series and number: filled when empty, kept
// when given.
TEST_F(Passos1603, SerieDeContingenciaNacional)
{
  if (valor("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'NUMERNF'") == "0")
    sql("CREATE TABLE NUMERNF (CODEMPRESA VARCHAR(2), SERIE VARCHAR(3))");
  {
    auto m = novoMotor();
    PIncluirSerieSCAN(*m);
    PIncluirSerieSCAN(*m);
  }
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  sql("INSERT INTO NUMERNF (CODEMPRESA, SERIE) VALUES ('01', '1');"
      "INSERT INTO NUMERNF (CODEMPRESA, SERIE, SERIESCAN, NUMSCAN) VALUES ('02', '1', 0, 0);"
      "INSERT INTO NUMERNF (CODEMPRESA, SERIE, SERIESCAN, NUMSCAN) VALUES ('03', '1', 901, 7)");
  EXPECT_EQ(linhas("SELECT CODEMPRESA, SERIESCAN, NUMSCAN FROM NUMERNF ORDER BY CODEMPRESA"),
            QStringList({"01|900|1", "02|900|1", "03|901|7"}));
}

// The order-item triggers the step makes, while they exist: they act on the
// orders of purchasing ("CP") or of no module only; a status moved back gives
// back what the deleted reservation rows held before reserving again, so the
// blocked quantity is never counted twice; a deletion gives back exactly
// what the item held.
TEST_F(Passos1603, GatilhosDeReservaDosPedidosDeCompras)
{
  {
    auto m = novoMotor();
    for (const char* g : {"INSERIR_RESERVA_PRODUTO", "ATUALIZA_RESERVA_PRODUTO", "APAGAR_RESERVA_PRODUTO"})
      EXPECT_TRUE(PCriaGatilhoReserva1603(*m, QString::fromLatin1(g))) << g;
  }
  sql("INSERT INTO PRODUTO (CODPROD, TIPOPROD, PRINCIPALFORNEC) VALUES ('000001', 'R', '');"
      "INSERT INTO PRODUTO (CODPROD, TIPOPROD, PRINCIPALFORNEC) VALUES ('00000A', 'R', '');"
      "INSERT INTO PRODUTO (CODPROD, TIPOPROD, PRINCIPALFORNEC) VALUES ('00000K', 'K', '');"
      "INSERT INTO PRODUTO (CODPROD, TIPOPROD, PRINCIPALFORNEC) VALUES ('00000S', 'S', '');"
      "INSERT INTO COMPPROD (CODEMPRESA, CODPROD, CODGRADE, QUANTBLOQUEADA) VALUES ('01', '000001', '0000', 0);"
      "INSERT INTO COMPPROD (CODEMPRESA, CODPROD, CODGRADE, QUANTBLOQUEADA) VALUES ('01', '00000A', '0000', 0);"
      "INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, SISTEMAORIGEM) VALUES ('01', '01', 'P1', 'C1', NULL);"
      "INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, SISTEMAORIGEM) VALUES ('01', '01', 'P2', 'C1', 'CP');"
      "INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, SISTEMAORIGEM) VALUES ('01', '01', 'P3', 'C1', 'PD');"
      "INSERT INTO PEDIDOIKIT (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODKIT, CODPROD, QUANTIDADE) "
      "VALUES ('01', '01', 'P1', 'KIT', '00000A', 3)");
  const auto bloqueada = [this](const char* prod) {
    return valor(QStringLiteral("SELECT CAST(QUANTBLOQUEADA AS INTEGER) FROM COMPPROD WHERE CODPROD = '%1'")
                   .arg(QString::fromLatin1(prod)));
  };
  const auto item = [](const char* pedido, int seq, const char* prod, int quant, const char* formula) {
    return QStringLiteral("INSERT INTO PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, CODPROD, CODGRADE, "
                          "SEQUENCIA, ID_ITEM, QUANTIDADE, STATUS, FORMULA) VALUES ('01', '01', '%1', 'C1', '%2', "
                          "'0000', %3, 0, %4, '05', %5)")
      .arg(QString::fromLatin1(pedido), QString::fromLatin1(prod))
      .arg(seq)
      .arg(quant)
      .arg(formula ? "'" + QString::fromLatin1(formula) + "'" : QStringLiteral("NULL"));
  };
  struct TCaso {
    const char* quando;
    QString comando;
    const char* item1;
    const char* itemA;
    const char* kits; // PEDIDOIKIT rows of the order P1
  };
  const TCaso casos[] = {
    {"pedido sem módulo: reserva", item("P1", 1, "000001", 5, nullptr), "5", "0", "1"},
    {"pedido de compras: reserva", item("P2", 1, "000001", 2, nullptr), "7", "0", "1"},
    {"pedido de outro módulo: nada", item("P3", 1, "000001", 9, nullptr), "7", "0", "1"},
    {"kit: 2 x 3 do componente", item("P1", 2, "00000K", 2, "KIT"), "7", "6", "1"},
    {"status que volta: devolve o que as linhas tinham e reserva de novo",
     "UPDATE PEDIDOI SET STATUS = '02' WHERE CODPEDIDO = 'P1' AND SEQUENCIA = 2", "7", "6", "1"},
    {"faturado: libera", "UPDATE PEDIDOI SET STATUS = '08' WHERE CODPEDIDO = 'P1' AND SEQUENCIA = 2", "7", "0", "1"},
    {"outro módulo: exclusão não mexe", "DELETE FROM PEDIDOI WHERE CODPEDIDO = 'P3'", "7", "0", "1"},
    {"item sem status: nada reservado",
     item("P1", 3, "000001", 4, nullptr).replace(QLatin1String("'05'"), QLatin1String("NULL")), "7", "0", "1"},
    {"item sem status excluído: nada muda", "DELETE FROM PEDIDOI WHERE CODPEDIDO = 'P1' AND SEQUENCIA = 3", "7", "0",
     "1"},
    {"serviço sem kit: nada reservado", item("P1", 5, "00000S", 2, nullptr), "7", "0", "1"},
    {"serviço sem kit excluído: nada muda", "DELETE FROM PEDIDOI WHERE CODPEDIDO = 'P1' AND SEQUENCIA = 5", "7", "0",
     "1"},
    {"segundo item do kit", item("P1", 4, "00000K", 1, "KIT"), "7", "3", "1"},
    {"um de dois itens do kit excluído: o kit fica",
     "DELETE FROM PEDIDOI WHERE CODPEDIDO = 'P1' AND SEQUENCIA = 2", "7", "3", "1"},
    {"exclusão devolve o que o item tinha; o último item do kit leva o kit",
     "DELETE FROM PEDIDOI WHERE CODPEDIDO IN ('P1', 'P2')", "0", "0", "0"},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.quando);
    sql(c.comando);
    EXPECT_EQ(bloqueada("000001"), c.item1);
    EXPECT_EQ(bloqueada("00000A"), c.itemA);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM PEDIDOIKIT WHERE CODPEDIDO = 'P1'"), c.kits);
  }
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RESERVAPROD"), "0");
  {
    auto m = novoMotor();
    PExcluiTriggersReservaProduto(*m);
  }
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME LIKE '%RESERVA_PRODUTO'"), "0");
}

// The first named steps of the newer list: consumer-invoice groundwork,
// releases 22.06B, 22.08 and 22.12, and the steps of produced quantity,
// sales-document freight, IPM codes and Nova Lima's NFS-e service.
#include "UEsquemaTeste.h"
#include "UFormatoDicionario.h"
#include "core/base/UExcecao.h"
#include "schema/steps/UPassosNovosBanco22.h"
#include "schema/steps/URegistroPassos.h"

// Drives eight database update steps against a live test database and checks the rows, generators,
// triggers and error reports they leave behind. A typical test first shapes the tables with sql(),
// then calls roda(), which forgets that a step was done and runs it alone, and finally reads back
// through valor(), linhas() and gravado(). The reports land in the shared list erros, which roda()
// empties first, so after a call it holds that run's messages only. Two outcomes matter
// throughout: whether the data is right, and whether the step was written to SCRIPTS, since an
// unrecorded step stays pending.
class PassosNovos22 : public EsquemaTeste {
protected:
  // Binds the shared query helper to this fixture's connection, so a test can compare a whole
  // ordered result with one QStringList, one entry per row.
  QStringList linhas(const QString& consulta) { return teste::linhasConsulta(cn(), consulta); }
  // The step made pending again and run by itself.
  void roda(const QString& nome, void (*passo)(TAtualizacaoBaseDados&, const QString&, bool))
  {
    // The record has to go before the run: a true gravado() afterwards then proves that this very
    // run recorded the step, and not an earlier one or the template.
    sql("DELETE FROM SCRIPTS WHERE SCRIPT = '" + nome + "'");
    erros.clear();
    auto m = novoMotor();
    // Calling the step function directly bypasses PExecutaAtualizacao, so no other pending step
    // can touch the tables a test has just prepared. A step that builds on another must therefore
    // be run after it by the test itself.
    passo(*m, nome, true);
  }
  bool gravado(const QString& nome)
  {
    // SCRIPTS must hold exactly one row for the step; a second row with the same name would make
    // this false just as a missing one does.
    return valor("SELECT COUNT(*) FROM SCRIPTS WHERE SCRIPT = '" + nome + "'") == "1";
  }
  void filiais(std::initializer_list<const char*> codigos)
  {
    // The rows kept per branch go together with the branches, so the steps have to create them
    // afresh for the new list. A test that wants a PARADIVEMP row of its own must insert it after
    // this call, or it is deleted here. Only CODEMPRESA is filled in; a test that depends on the
    // branch's state inserts its branches itself.
    sql("DELETE FROM PARADIVEMP; DELETE FROM DAV_RELATORIOS; DELETE FROM FILIAIS");
    for (const char* c : codigos) sql(QStringLiteral("INSERT INTO FILIAIS (CODEMPRESA) VALUES ('%1')").arg(c));
  }
};

// Checks the end state of a complete update, then that repeating the eight steps is harmless. It
// goes through PExecutaAtualizacao and not roda(), so the steps run in the engine's own order.
TEST_F(PassosNovos22, DatabaseFromNothingHoldsTheRowsAndASecondRunChangesNothing)
{
  // The template went through every step: each recorded, none reported.
  for (const QString& n : {kPassoNovaNfce, kPasso2206B, kPasso2208, kPasso2212, kPassoQuantidadeProduzida,
                           kPassoFreteDav, kPassoCodigosIpm, kPassoParaNfseWs})
    EXPECT_TRUE(gravado(n)) << n.toStdString();
  EXPECT_EQ(valor("SELECT COUNT(*) FROM LIMITE_CLIENTE_VENDA_UF"), "27");
  EXPECT_EQ(linhas("SELECT DESCRICAO FROM OPERADORASADQUIRENTES ORDER BY ID"),
            QStringList({"CIELO", "REDECARD", "STONE", "GETNET"}));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM VERTICAIS"), "6");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PARAMDAVVERTICAL"), "6");
  // The value depends on the order of two steps: 22.08 writes 100 when the key is missing, and
  // 22.12 then turns an existing key into 2. Run the other way round, the key would end at 100.
  EXPECT_EQ(valor("SELECT CAMPOSTRING FROM PARADIV WHERE ID_DESCRICAO = 'VERSAOQRCODE'"), "2");
  // Nine rows over the nine service types; the city's test further down shows that a repeated run
  // does not add to them.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PARANFSEWS WHERE ID_PREFEITURA = 5 AND TIPOWEBSERVICE BETWEEN 1 AND 9"), "9");

  // Again, with every step pending (the first time also for the branch the
  // starting rows brought), and once more: the second changes nothing.
  const QString pendentes = "DELETE FROM SCRIPTS WHERE SCRIPT IN ('" +
                            QStringList{kPassoNovaNfce, kPasso2206B, kPasso2208, kPasso2212, kPassoQuantidadeProduzida,
                                        kPassoFreteDav, kPassoCodigosIpm, kPassoParaNfseWs}
                              .join("', '") +
                            "')";
  // This first repeat is not compared with the template, because it may still add rows for a
  // branch that arrived with the starting data. Only the state after it is a fair baseline.
  sql(pendentes);
  novoMotor()->PExecutaAtualizacao();
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  // The snapshot is taken between the two repeats, so a difference found later can only come from
  // the second one.
  const QString antes = retrato();
  sql(pendentes);
  novoMotor()->PExecutaAtualizacao();
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  const QString depois = retrato();
  // The comparison is reduced to a bool so that a failure does not print two whole snapshots; the
  // loop below shows just the lines that differ.
  EXPECT_TRUE(depois == antes);
  const QStringList a = antes.split('\n'), d = depois.split('\n');
  // Running to the longer of the two lists catches rows added at the end, since value() gives an
  // empty string past the end instead of failing. Reporting stops after 20 differences: one
  // inserted row shifts every line after it and would otherwise flood the output.
  for (int i = 0, falhas = 0; i < qMax(a.size(), d.size()) && falhas < 20; ++i)
    if (a.value(i) != d.value(i)) {
      ADD_FAILURE() << a.value(i).toStdString() << "  =>  " << d.value(i).toStdString();
      ++falhas;
    }
}

// Starts from partly filled tables to show that the step adds what is missing and leaves existing
// rows as they are.
TEST_F(PassosNovos22, NovaNfcePermissoesAdquirentesELimites)
{
  // CADOPER_PERMISSOES is emptied before CADOPER, the operators its rows belong to. CADOPER itself
  // is cleared so that the counts below cover just the two operators inserted next.
  sql("DELETE FROM CADOPER_PERMISSOES; DELETE FROM OPERADORASADQUIRENTES; DELETE FROM LIMITE_CLIENTE_VENDA_UF;"
      "DELETE FROM CADOPER");
  // One row is planted in each table the step fills: permission 7 already granted to operator
  // 00001, STONE under id 50, Cielo in mixed case under id 51, and a limit for SP that differs
  // from the step's own values.
  sql("INSERT INTO CADOPER (CODOPER, NOME) VALUES ('00001', 'A'); INSERT INTO CADOPER (CODOPER, NOME) VALUES ('00002', 'B');"
      "INSERT INTO CADOPER_PERMISSOES (CODOPER, ID_PERMISSAO, DESCRICAO, POSSUIACESSO) VALUES ('00001', 7, 'x', 1);"
      "INSERT INTO OPERADORASADQUIRENTES (ID, DESCRICAO) VALUES (50, 'STONE');"
      "INSERT INTO OPERADORASADQUIRENTES (ID, DESCRICAO) VALUES (51, 'Cielo');"
      "INSERT INTO LIMITE_CLIENTE_VENDA_UF (UF, VALOR, OBRIGA_NOME) VALUES ('SP', 123, 1)");
  // For 00002 all thirteen rows are new and the access flags add up to 1, so exactly one
  // permission is granted by default. For 00001 the sum is 2: that default one plus permission 7,
  // which was planted with access. If the step had reset 7 to no access, the sum would be 1; if it
  // had inserted 7 again, the count would be 14.
  roda(kPassoNovaNfce, PPassoNovaNfce);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(gravado(kPassoNovaNfce));
  // Thirteen permissions per operator; the existing one keeps its access.
  EXPECT_EQ(linhas("SELECT CODOPER || ':' || COUNT(*) || ':' || CAST(SUM(POSSUIACESSO) AS INTEGER) FROM CADOPER_PERMISSOES GROUP BY "
                   "CODOPER ORDER BY CODOPER"),
            QStringList({"00001:13:2", "00002:13:1"}));
  // The ids are not a plain run from 1 to 13: numbers 13 to 17 must stay unused, although thirteen
  // rows are made.
  EXPECT_EQ(linhas("SELECT ID_PERMISSAO FROM CADOPER_PERMISSOES WHERE CODOPER = '00002' AND ID_PERMISSAO BETWEEN 13 AND "
                   "17"),
            QStringList());
  EXPECT_EQ(valor("SELECT DESCRICAO FROM CADOPER_PERMISSOES WHERE CODOPER = '00002' AND ID_PERMISSAO = 2"),
            "Acessar histórico do cliente");
  // Compared exactly: "Cielo" is not "CIELO"; the existing STONE is not repeated.
  EXPECT_EQ(linhas("SELECT DESCRICAO FROM OPERADORASADQUIRENTES ORDER BY ID"),
            QStringList({"STONE", "Cielo", "CIELO", "REDECARD", "GETNET"}));
  // The 27 states; the existing one kept.
  struct Caso {
    const char* uf;
    const char* esperado;
  };
  // The expected text is the limit, a colon and the flag that makes the name compulsory. SP must
  // still show the planted 123:1. BA and PB share the limit of 500 and differ only in the flag, so
  // the two columns are checked apart from each other.
  const Caso casos[] = {{"SP", "123:1"}, {"BA", "500:0"}, {"PB", "500:1"}, {"MG", "3000:0"},
                        {"PE", "5000:0"}, {"SE", "5000:0"}, {"TO", "3000:0"}, {"AC", "10000:0"}};
  // SP was there already, so 26 rows were added; a repeated SP would give 28.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM LIMITE_CLIENTE_VENDA_UF"), "27");
  for (const Caso& c : casos)
    EXPECT_EQ(valor(QStringLiteral("SELECT CAST(VALOR AS INTEGER) || ':' || OBRIGA_NOME FROM LIMITE_CLIENTE_VENDA_UF "
                                   "WHERE UF = '%1'")
                      .arg(c.uf)),
              c.esperado)
      << c.uf;
  // The log rows are numbered by the database.
  sql("INSERT INTO LOGCONFIGNFCE (ID, DESCRICAO) VALUES (999, 'x')");
  // The insert asks for id 999 explicitly; getting another number back proves that the database
  // overrides the id given by the caller.
  EXPECT_NE(valor("SELECT ID FROM LOGCONFIGNFCE"), "999");
}

// Covers the two ends of the step: nothing to do still counts as done, while a refused statement
// stops the body, keeps earlier work and leaves the step pending.
TEST_F(PassosNovos22, NovaNfceSemOperadoresEFalhaDeixaPendente)
{
  sql("DELETE FROM CADOPER_PERMISSOES; DELETE FROM CADOPER");
  // Without operators there is no one to give permissions to, so no row appears, yet the step
  // finishes and is recorded.
  roda(kPassoNovaNfce, PPassoNovaNfce);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM CADOPER_PERMISSOES"), "0");
  EXPECT_TRUE(gravado(kPassoNovaNfce));
  // A failing statement ends the body: reported, not recorded.
  sql("ALTER TABLE CADOPER_PERMISSOES ADD OBRIGATORIA INTEGER NOT NULL");
  // The new column is NOT NULL without a default, and the step's insert knows nothing of it. One
  // operator is enough to make the very first permission fail.
  sql("INSERT INTO CADOPER (CODOPER, NOME) VALUES ('00001', 'A')");
  roda(kPassoNovaNfce, PPassoNovaNfce);
  EXPECT_FALSE(gravado(kPassoNovaNfce));
  ASSERT_FALSE(erros.isEmpty());
  // The first report names the permission that failed and the last comes from the step as a whole.
  // Id 1 shows that the work stopped at the first permission and did not go on through the other
  // twelve.
  EXPECT_TRUE(erros.first().startsWith("Erro ao inserir permissao de operador ID: 1. | ")) << erros.first().toStdString();
  EXPECT_TRUE(erros.last().startsWith("Script Nova NFCE | Exceção: ")) << erros.last().toStdString();

  // An acquirer or a state limit that cannot be written: the data writer's
  // two reports, then the step's; what came before it stays, the rest is
  // not reached.
  sql("ALTER TABLE CADOPER_PERMISSOES DROP OBRIGATORIA; DELETE FROM OPERADORASADQUIRENTES;"
      "DELETE FROM LIMITE_CLIENTE_VENDA_UF;"
      "ALTER TABLE OPERADORASADQUIRENTES ADD CONSTRAINT CHK_TESTE_ADQ CHECK (DESCRICAO <> 'STONE');"
      "ALTER TABLE LIMITE_CLIENTE_VENDA_UF ADD CONSTRAINT CHK_TESTE_UF CHECK (UF <> 'BA')");
  // The cases build on each other and must keep their order: each lifts the obstacle of the one
  // before, so the step gets further and meets the next.
  struct Caso {
    const char* desfaz; // what lets the previous failure pass
    const char* tabela;
    const char* consulta;
    const char* esperado;
  };
  // The first case stops at STONE, so only CIELO and REDECARD are in place. The second lifts that
  // check and stops at BA, which leaves the four states written before it: AC, AL, AM and AP. The
  // inner ORDER BY fixes the order in which LIST joins the names.
  const Caso casos[] = {
    {nullptr, "OPERADORASADQUIRENTES", "SELECT LIST(DESCRICAO) FROM (SELECT DESCRICAO FROM OPERADORASADQUIRENTES ORDER BY ID)",
     "CIELO,REDECARD"},
    {"ALTER TABLE OPERADORASADQUIRENTES DROP CONSTRAINT CHK_TESTE_ADQ", "LIMITE_CLIENTE_VENDA_UF",
     "SELECT LIST(UF) FROM (SELECT UF FROM LIMITE_CLIENTE_VENDA_UF ORDER BY UF)", "AC,AL,AM,AP"},
  };
  for (const Caso& c : casos) {
    // Null in the first case, where nothing has to be undone yet.
    if (c.desfaz) sql(QString::fromLatin1(c.desfaz));
    roda(kPassoNovaNfce, PPassoNovaNfce);
    EXPECT_FALSE(gravado(kPassoNovaNfce)) << c.tabela;
    QStringList titulos;
    // Keeps the part before the first separator, because the text after it carries the database's
    // own message, which is no stable thing to compare.
    for (const QString& e : erros) titulos << e.section(QStringLiteral(" | "), 0, 0);
    const QString t = QString::fromLatin1(c.tabela);
    EXPECT_EQ(titulos, QStringList({"fbAtualizaDados/INSERT TAB:" + t, "fbAtualizaDados:" + t, "Script Nova NFCE"}))
      << c.tabela;
    EXPECT_EQ(valor(QString::fromLatin1(c.consulta)), QString::fromLatin1(c.esperado)) << c.tabela;
  }
  // The second pass completed the acquirers around the two that had survived the first failure: 2
  // kept and 2 added, with none repeated.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM OPERADORASADQUIRENTES"), "4");
}

// Runs 22.06B on emptied tables, then again with one row left, to tell apart what it creates, what
// it completes and what it leaves alone.
TEST_F(PassosNovos22, Passo2206BMensagensCfopEVerticais)
{
  sql("DELETE FROM CFOP_OPERACAO; DELETE FROM MENSAGENSNFE; DELETE FROM VERTICAIS; DELETE FROM PARAMDAVVERTICAL");
  // With the table empty and the generator at 0, the seven ids are predictable as 1 to 7.
  sql("SET GENERATOR GEN_CFOP_OPERACAO TO 0");
  // Must come before the next insert, because filiais() empties PARADIVEMP.
  filiais({"01", "02"});
  sql("INSERT INTO PARADIVEMP (ID_CODEMPRESA, ID_DESCRICAO, TIPO, CAMPOINTEGER) VALUES ('02', 'FATURADAVIMPORTARNF', "
      "'I', 0)");
  // Branch 02 has its import flag set to 0 beforehand and 01 has no row, so the check at the end
  // of the test expects 1 for 01 as the default and an untouched 0 for 02.
  roda(kPasso2206B, PPasso2206B);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(gravado(kPasso2206B));
  // Seven rows numbered from 1, each found by its four values.
  EXPECT_EQ(linhas("SELECT ID || ':' || TABELA || ':' || CAMPO || ':' || VALOR || ':' || CFOP FROM CFOP_OPERACAO "
                   "ORDER BY ID"),
            QStringList({"1:CDOPERC:NFAJUSTEICMSST:1:5606", "2:CDOPERC:NFAJUSTEICMSST:2:1603",
                         "3:CDOPERC:NFAJUSTEICMSST:2:6603", "4:PEDIDOESTORNO:NFESTORNO:1:1949",
                         "5:PEDIDOESTORNO:NFESTORNO:1:2949", "6:PEDIDOESTORNO:NFESTORNO:1:5949",
                         "7:PEDIDOESTORNO:NFESTORNO:1:6949"}));
  // One row there: only the missing ones come, numbered after the highest.
  sql("DELETE FROM CFOP_OPERACAO WHERE CFOP <> '5606'; UPDATE CFOP_OPERACAO SET ID = 40");
  roda(kPasso2206B, PPasso2206B);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM CFOP_OPERACAO"), "7");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM CFOP_OPERACAO WHERE CFOP = '5606'"), "1");
  EXPECT_EQ(valor("SELECT MIN(ID) FROM CFOP_OPERACAO WHERE CFOP <> '5606'"), "41");

  EXPECT_EQ(valor("SELECT COUNT(*) FROM MENSAGENSNFE"), "9");
  // The whole text is compared, including the lone carriage return that separates the problem from
  // the advice.
  EXPECT_EQ(valor("SELECT CAST(MENSAGEMAMIGAVEL AS VARCHAR(200)) FROM MENSAGENSNFE WHERE CODIGO = '209'"),
            "IE do emitente inválida.\rVerifique a Inscrição Estadual da Filial em: \"Cadastros > Filiais > "
            "Filiais\".");
  EXPECT_EQ(valor("SELECT CAST(MENSAGEMAMIGAVEL AS VARCHAR(200)) FROM MENSAGENSNFE WHERE CODIGO = '231'"),
            "IE do emitente não vinculada ao CNPJ do mesmo.\rVerifique a Inscrição Estadual da Filial em: \"Cadastros "
            "> Filiais> Filiais\".");
  EXPECT_EQ(valor("SELECT TIPO FROM MENSAGENSNFE WHERE CODIGO = 'IE'"), "XSD");
  // Two forms times two fields, one row for each pair.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM VARCOREL WHERE TABELA = 'PEDIDOI' AND NOMEFORM IN ('FRLVDPRO', 'FRLVDCLIE') "
                  "AND CAMPO IN ('PESO', 'PESOTOTAL')"),
            "4");
  EXPECT_EQ(linhas("SELECT NOME FROM VERTICAIS ORDER BY CODVERTICAL"),
            QStringList({"CASA E CONSTRUÇÃO", "AUTO PEÇAS", "MODA E BELEZA", "MULTI VAREJO", "ATACADISTA DISTRIBUIDOR",
                         "ALIMENTAÇÃO"}));
  // The description ends in a blank. The appended bar makes that blank part of the comparison and
  // keeps it from being lost at the end of the value.
  EXPECT_TRUE(valor("SELECT DESCRICAO || '|' FROM VERTICAIS WHERE CODVERTICAL = 3").endsWith("Relógios |"));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PARANFEWS WHERE UFWS = 'MS' AND VERSAOXML = '4.00'"), "14");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PARANFEWS WHERE UFWS = 'AN' AND TIPOWS = '8' AND VERSAOXML = '4.00'"), "2");
  EXPECT_EQ(linhas("SELECT ID_CODEMPRESA || ':' || CAST(CAMPOINTEGER AS INTEGER) FROM PARADIVEMP WHERE ID_DESCRICAO = "
                   "'FATURADAVIMPORTARNF' ORDER BY 1"),
            QStringList({"01:1", "02:0"}));
}

// Shows the milder kind of failure. In contrast to a refused permission in the consumer-invoice
// step, a seed routine that fails does not end the body.
TEST_F(PassosNovos22, FalhaDeSementeDeixaOPassoPendente)
{
  // A seed routine reports and the step goes on, but is not recorded: it
  // runs again at the next update.
  sql("DROP TABLE GADGETDAV");
  roda(kPasso2206B, PPasso2206B);
  ASSERT_FALSE(erros.isEmpty());
  EXPECT_TRUE(erros.first().startsWith("Erro ao inserir GADGETDAV | Exceção: ")) << erros.first().toStdString();
  EXPECT_FALSE(gravado(kPasso2206B));
  // The rest of the body ran.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PARANFEWS WHERE UFWS = 'AN' AND TIPOWS = '8' AND VERSAOXML = '4.00'"), "2");
}

// Follows the running totals in COMPPROD while purchase lines in NFENTRI are inserted, changed and
// deleted. Only the product with a CODPRODANP code may be counted; P2 gets similar lines and must
// stay at zero throughout.
TEST_F(PassosNovos22, GatilhosDoGrupoRepasse)
{
  sql("DELETE FROM COMPPROD; DELETE FROM NFENTRI; DELETE FROM PRODUTO WHERE CODPROD IN ('P1', 'P2')");
  // Both products start with a COMPPROD row at zero for the same branch and grade, so each total
  // read below comes entirely from the triggers. The 40 in LUCROSUBSTRIB is the percentage used
  // when a line brings no tax base.
  sql("INSERT INTO PRODUTO (CODPROD, DESCRICAO, CODPRODANP, LUCROSUBSTRIB, PRINCIPALFORNEC) VALUES ('P1', 'COMBUSTIVEL', '210203001', "
      "40, '');"
      "INSERT INTO PRODUTO (CODPROD, DESCRICAO, CODPRODANP, PRINCIPALFORNEC) VALUES ('P2', 'OUTRO', NULL, '');"
      "INSERT INTO COMPPROD (CODEMPRESA, CODPROD, CODGRADE, QUANTIDADEENTRADA, VALORBCSTENTRADA, VALORICMSSTENTRADA) "
      "VALUES ('01', 'P1', 'G1', 0, 0, 0);"
      "INSERT INTO COMPPROD (CODEMPRESA, CODPROD, CODGRADE, QUANTIDADEENTRADA, VALORBCSTENTRADA, VALORICMSSTENTRADA) "
      "VALUES ('01', 'P2', 'G1', 0, 0, 0)");
  const char* compprod = "SELECT CODPROD || ':' || CAST(QUANTIDADEENTRADA AS INTEGER) || ':' || "
                         "CAST(VALORBCSTENTRADA AS INTEGER) || ':' || CAST(VALORICMSSTENTRADA AS INTEGER) FROM COMPPROD "
                         "ORDER BY CODPROD";
  // Every line has 10 units at a price of 10 and no discount or shared charges, so its own base is
  // 100. Each arg() call fills the lowest marker still open, so the calls must follow the order
  // product, base, tax, item id.
  const char* item = "INSERT INTO NFENTRI (CODEMPRESA, CODFORNEC, NUMERONF, CODPROD, CODGRADE, QUANTIDADE, QTDUNIDSAIDA, "
                     "PRECONF, DESCVLR, VLRRATEIOENCARGOS, VLRRATEIOFRETE, BASESTVALOR, VALORSUBSTRIB, ID_ITEM) VALUES "
                     "('01', 'F1', '1', '%1', 'G1', 10, 10, 10, 0, 0, 0, %2, %3, %4)";
  sql(QString::fromLatin1(item).arg("P1").arg(300).arg(50).arg(1));
  sql(QString::fromLatin1(item).arg("P2").arg(300).arg(50).arg(2));
  EXPECT_EQ(linhas(compprod), QStringList({"P1:10:300:50", "P2:0:0:0"}));
  // No given base: the product's percentage over the line's base.
  sql(QString::fromLatin1(item).arg("P1").arg(0).arg(7).arg(3));
  EXPECT_EQ(linhas(compprod), QStringList({"P1:20:340:57", "P2:0:0:0"}));
  // A change must take out the old figures and put in the new ones: quantity 20 - 10 + 12 = 22,
  // base 340 - 300 + 310 = 350, tax 57 - 50 + 55 = 62.
  sql("UPDATE NFENTRI SET QTDUNIDSAIDA = 12, BASESTVALOR = 310, VALORSUBSTRIB = 55 WHERE ID_ITEM = 1;"
      "UPDATE NFENTRI SET QTDUNIDSAIDA = 12 WHERE ID_ITEM = 2");
  EXPECT_EQ(linhas(compprod), QStringList({"P1:22:350:62", "P2:0:0:0"}));
  // Taking out item 1 with its changed figures leaves just item 3: quantity 22 - 12 = 10, base 350
  // - 310 = 40, tax 62 - 55 = 7.
  sql("DELETE FROM NFENTRI WHERE ID_ITEM IN (1, 2)");
  EXPECT_EQ(linhas(compprod), QStringList({"P1:10:40:7", "P2:0:0:0"}));
}

// Traces lot quantities through write-offs, reservations and their deletion, and then checks the
// stock card procedure by itself.
TEST_F(PassosNovos22, BaixaDeLotesReservasEFichaDeEstoque)
{
  // The write-off triggers as this step makes them (the revised ones of a
  // later row replace them on a database brought up to date).
  roda(kPasso2208, PPasso2208);
  // The UTILIZADAV rows are deleted after the step because the step itself writes one per branch.
  sql("DELETE FROM LOTEMOVBAIXA; DELETE FROM LOTES; DELETE FROM PARADIVEMP WHERE ID_DESCRICAO = 'UTILIZADAV'");
  // The first marker occurs twice and arg() replaces both, so the document and its original number
  // are equal. Lots D1 with 4 and D2 with 8 differ in entry date, which decides the order in which
  // they are used up.
  const char* lote = "INSERT INTO LOTES (CODEMPRESA, TIPOMOV, CODFORNEC, DOCUMENTO, CODPROD, CODLOTE, NUMDOCORIG, "
                     "DT_ENTRADA, QUANTIDADE, QTDEBAIXADA, QTDERESERVADA, ID) VALUES ('01', '01', 'F1', '%1', 'P1', "
                     "'L1', '%1', '%2', %3, 0, 0, %4)";
  sql(QString::fromLatin1(lote).arg("D1", "01.01.2024").arg(4).arg(1));
  sql(QString::fromLatin1(lote).arg("D2", "02.01.2024").arg(8).arg(2));
  const char* baixas = "SELECT DOCUMENTO || ':' || CAST(QTDEBAIXADA AS INTEGER) || ':' || CAST(QTDERESERVADA AS "
                       "INTEGER) FROM LOTES ORDER BY DT_ENTRADA";
  // D1 came in first and is emptied with 4; the remaining 6 come out of D2, which keeps 2 open.
  sql("INSERT INTO LOTEMOVBAIXA (CODEMPRESA, TIPOMOV, DOCUMENTO, CODPROD, CODLOTE, ID_ITEM, QUANTIDADE, "
      "QUANTRESERVADA) VALUES ('01', '51', 'V1', 'P1', 'L1', 1, 10, 0)");
  // 10 over 4 and 8: 4 and 6.
  EXPECT_EQ(linhas(baixas), QStringList({"D1:4:0", "D2:6:0"}));
  // A reservation of 0 changes nothing; one of 3 goes to every candidate.
  sql("INSERT INTO LOTEMOVBAIXA (CODEMPRESA, TIPOMOV, DOCUMENTO, CODPROD, CODLOTE, ID_ITEM, QUANTIDADE, "
      "QUANTRESERVADA) VALUES ('01', '51', 'R0', 'P1', 'L1', 2, 0, 0)");
  EXPECT_EQ(linhas(baixas), QStringList({"D1:4:0", "D2:6:0"}));
  // Unlike a write-off, a reservation is not divided. Both lots get the full 3, even D1, which has
  // nothing left open. Deleting R3 therefore has to take 3 from each of them again.
  sql("INSERT INTO LOTEMOVBAIXA (CODEMPRESA, TIPOMOV, DOCUMENTO, CODPROD, CODLOTE, ID_ITEM, QUANTIDADE, "
      "QUANTRESERVADA) VALUES ('01', '51', 'R3', 'P1', 'L1', 3, 0, 3)");
  EXPECT_EQ(linhas(baixas), QStringList({"D1:4:3", "D2:6:3"}));
  sql("DELETE FROM LOTEMOVBAIXA WHERE DOCUMENTO = 'R3'");
  EXPECT_EQ(linhas(baixas), QStringList({"D1:4:0", "D2:6:0"}));
  // Deleting the write-off gives back, latest entry first.
  sql("DELETE FROM LOTEMOVBAIXA WHERE DOCUMENTO = 'V1'");
  EXPECT_EQ(linhas(baixas), QStringList({"D1:0:0", "D2:0:0"}));

  // A single candidate: an inventory write-off of 0 takes its whole open quantity.
  sql("DELETE FROM LOTES WHERE DOCUMENTO = 'D2'");
  sql("INSERT INTO LOTEMOVBAIXA (CODEMPRESA, TIPOMOV, DOCUMENTO, CODPROD, CODLOTE, ID_ITEM, QUANTIDADE, "
      "QUANTRESERVADA) VALUES ('01', '02', 'I1', 'P1', 'L1', 4, 0, 0)");
  EXPECT_EQ(linhas(baixas), QStringList({"D1:4:0"}));

  // The stock card, on the tables it reads: an exit of 2 from 5 leaves 3; a
  // negative stock is worth 0.
  auto m = novoMotor();
  // PTIPO_MOV is made before the card procedure. The card's type text for movement 51, with its
  // closing blank, is the same one PTIPO_MOV returns for that code.
  PCriarPTIPO_MOV(*m);
  AtualizaPKardex_Preencimento2208(*m);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  // Exit 2, previous stock 5 and unit value 10 give a stock of 3 worth 30.
  EXPECT_EQ(valor("SELECT CAST(MSAIDA AS INTEGER) || ':' || CAST(MESTOQUE AS INTEGER) || ':' || "
                  "CAST(MVLRESTOQUE AS INTEGER) || ':' || MTIPO || '|' FROM PKARDEX_PREENCHIMENTO('01', 'P1', 'G1', 'X', "
                  "'01.01.2024', '51', 'A', 'X', 2, 5, 10, 'N', 0)"),
            "2:3:30:Saida |");
  // Here 9 leave a stock of 5. The result of -4 would be worth -40, but the value is held at 0.
  EXPECT_EQ(valor("SELECT CAST(MVLRESTOQUE AS INTEGER) FROM PKARDEX_PREENCHIMENTO('01', 'P1', 'G1', 'X', '01.01.2024', "
                  "'51', 'A', 'X', 9, 5, 10, 'N', 0)"),
            "0");
}

// Prepares, for each thing 22.08 fills in, one case that needs the step's value and one that must
// survive, runs the step once and compares them all.
TEST_F(PassosNovos22, Passo2208ParametrosGeradoresEPerfis)
{
  filiais({"01", "02", "03"});
  sql("DELETE FROM PEDIDOC WHERE TIPOPEDIDO = '55'");
  // Branch 01 gets a numeric order code and one with letters, 02 gets none, and 03 already has its
  // sequence. ABC999 must not take part in the search for the highest number.
  sql("INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO) VALUES ('01', '55', '000123');"
      "INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO) VALUES ('01', '55', 'ABC999');"
      "CREATE SEQUENCE GenPreVenda03; ALTER SEQUENCE GenPreVenda03 RESTART WITH 77");
  // The sequences of 01 and 02 have to be absent for the step to create them. The system table
  // stores unquoted names in capitals, hence the spelling in the test, and a block can drop a
  // sequence only through EXECUTE STATEMENT. The bar is passed as the separator because the block
  // contains semicolons of its own.
  for (const char* f : {"01", "02"})
    sql(QStringLiteral("EXECUTE BLOCK AS BEGIN IF (EXISTS (SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = "
                       "'GENPREVENDA%1')) THEN EXECUTE STATEMENT 'DROP SEQUENCE GenPreVenda%1'; END")
          .arg(f),
        "|");
  sql("DELETE FROM PARADIV WHERE ID_DESCRICAO IN ('EMAILCRC', 'VERSAOQRCODE');"
      "INSERT INTO PARADIV (ID_DESCRICAO, TIPO, CAMPOSTRING) VALUES ('EMAILCRC', 'S', 'meu@exemplo')");
  sql("DELETE FROM CONDPAG");
  // Three instalments with no interval should become 30 days. Term 02 has no instalments and 03
  // has its own 15 days, so both must stay as they are.
  sql("INSERT INTO CONDPAG (CODPRAZO, NUMPARCELAS, INTERVALODIASPARCELAS) VALUES ('01', 3, 0);"
      "INSERT INTO CONDPAG (CODPRAZO, NUMPARCELAS, INTERVALODIASPARCELAS) VALUES ('02', 0, 0);"
      "INSERT INTO CONDPAG (CODPRAZO, NUMPARCELAS, INTERVALODIASPARCELAS) VALUES ('03', 2, 15)");
  sql("DELETE FROM PERFILIMPOSTO_TRIBUTACAO_UF; DELETE FROM PERFILIMPOSTO_TRIBUTACAO; DELETE FROM PERFILIMPOSTO;"
      "DELETE FROM PERFILIMPOSTO_CONFIG");
  // Rows 10 and 11 have no fiscal classification and 12 has one. State row 20 points at 0, meaning
  // no taxation row, while 21 is properly linked to 12.
  sql("INSERT INTO PERFILIMPOSTO (ID, DESCRICAO) VALUES (1, 'P');"
      "INSERT INTO PERFILIMPOSTO_TRIBUTACAO (ID, ID_PERFILIMPOSTO, CODCLASSIFICACAOFISCAL, PADRAO) VALUES (10, 1, NULL, 0);"
      "INSERT INTO PERFILIMPOSTO_TRIBUTACAO (ID, ID_PERFILIMPOSTO, CODCLASSIFICACAOFISCAL, PADRAO) VALUES (11, 1, NULL, 0);"
      "INSERT INTO PERFILIMPOSTO_TRIBUTACAO (ID, ID_PERFILIMPOSTO, CODCLASSIFICACAOFISCAL, PADRAO) VALUES (12, 1, 'C1', 0);"
      "INSERT INTO PERFILIMPOSTO_TRIBUTACAO_UF (ID, ID_PERFILIMPOSTO, ID_PERFILIMPOSTO_TRIBUTACAO, UF) VALUES (20, 1, 0, "
      "'SP');"
      "INSERT INTO PERFILIMPOSTO_TRIBUTACAO_UF (ID, ID_PERFILIMPOSTO, ID_PERFILIMPOSTO_TRIBUTACAO, UF) VALUES (21, 1, 12, "
      "'RJ')");
  roda(kPasso2208, PPasso2208);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(gravado(kPasso2208));
  // Highest numeric pre-sale "000123" gives 124; none, no start value; an existing one kept.
  EXPECT_EQ(valor("SELECT GEN_ID(GenPreVenda01, 0) FROM RDB$DATABASE"), "124");
  EXPECT_EQ(valor("SELECT GEN_ID(GenPreVenda02, 0) FROM RDB$DATABASE"), "0");
  EXPECT_EQ(valor("SELECT GEN_ID(GenPreVenda03, 0) FROM RDB$DATABASE"), "77");
  EXPECT_EQ(valor("SELECT CAMPOSTRING FROM PARADIV WHERE ID_DESCRICAO = 'EMAILCRC'"), "meu@exemplo");
  EXPECT_EQ(valor("SELECT CAMPOSTRING FROM PARADIV WHERE ID_DESCRICAO = 'VERSAOQRCODE'"), "100");
  EXPECT_EQ(linhas("SELECT CODPRAZO || ':' || INTERVALODIASPARCELAS FROM CONDPAG ORDER BY 1"),
            QStringList({"01:30", "02:0", "03:15"}));
  // Both general rows default; the unlinked state row points at the first.
  EXPECT_EQ(linhas("SELECT ID || ':' || PADRAO FROM PERFILIMPOSTO_TRIBUTACAO ORDER BY ID"),
            QStringList({"10:1", "11:1", "12:0"}));
  EXPECT_EQ(linhas("SELECT ID || ':' || ID_PERFILIMPOSTO_TRIBUTACAO FROM PERFILIMPOSTO_TRIBUTACAO_UF ORDER BY ID"),
            QStringList({"20:10", "21:12"}));
  // LIST joins all rows, so a single 0 proves both the value and that only one configuration row
  // was made; two rows would read 0,0.
  EXPECT_EQ(valor("SELECT LIST(USACLASSIFICACAOFISCAL) FROM PERFILIMPOSTO_CONFIG"), "0");
  EXPECT_EQ(linhas("SELECT CODEMPRESA || ':' || CODMODELOREL FROM DAV_RELATORIOS WHERE CODMODELOREL <= 3 ORDER BY 1"),
            QStringList({"01:1", "01:2", "01:3", "02:1", "02:2", "02:3", "03:1", "03:2", "03:3"}));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PARADIVEMP WHERE ID_DESCRICAO = 'UTILIZADAV'"), "3");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PARANFCEXSD WHERE IDNFCEXSD BETWEEN 6 AND 10"), "5");
  EXPECT_EQ(linhas("SELECT CODIGO FROM TIPOMOVIMENTACAO WHERE CODIGO IN ('18', '19', '70', '72') ORDER BY 1"),
            QStringList({"18", "19", "70", "72"}));
  // A configuration there gets no row.
  sql("DELETE FROM PERFILIMPOSTO_CONFIG; INSERT INTO PERFILIMPOSTO_CONFIG (USACLASSIFICACAOFISCAL) VALUES (1)");
  roda(kPasso2208, PPasso2208);
  EXPECT_EQ(valor("SELECT LIST(USACLASSIFICACAOFISCAL) FROM PERFILIMPOSTO_CONFIG"), "1");
}

// Counts and samples the web service addresses that 22.08 and 22.12 write together.
TEST_F(PassosNovos22, LinhasDeServicosFiscais)
{
  // All three tables start empty, so the totals below belong to these two steps alone; rows left
  // by 22.06B would spoil the sums.
  sql("DELETE FROM PARANFCEWS; DELETE FROM PARANFEWS; DELETE FROM PARANFSEWS");
  roda(kPasso2208, PPasso2208);
  roda(kPasso2212, PPasso2212);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  struct Caso {
    const char* consulta;
    const char* esperado;
  };
  // The 4.00 total is 8 x 12 = 96, plus 24 x 4 = 96, plus 16 for MG, which makes 208. MS belongs
  // to both groups, so it has 12 + 4 = 16. A state added to a group changes these sums.
  const Caso casos[] = {
    // Group A (6) + RN's 3.10 QR codes (2).
    {"SELECT COUNT(*) FROM PARANFCEWS WHERE VERSAOXML IN ('1.00', '3.10')", "8"},
    // Groups B (8 states x 12), C (24 x 4) and 22.12's MG (16) at 4.00.
    {"SELECT COUNT(*) FROM PARANFCEWS WHERE VERSAOXML = '4.00'", "208"},
    {"SELECT COUNT(*) FROM PARANFCEWS WHERE UFWS = 'MS' AND VERSAOXML = '4.00'", "16"},
    {"SELECT COUNT(*) FROM PARANFEWS WHERE UFWS = 'VR'", "12"},
    {"SELECT COUNT(*) FROM PARANFEWS WHERE UFWS IN ('AN', 'SN') AND TIPOWS = '8'", "4"},
    {"SELECT COUNT(*) FROM PARANFSEWS WHERE ID_PREFEITURA BETWEEN 0 AND 4", "5"},
    {"SELECT URLWS FROM PARANFCEWS WHERE UFWS = 'BA' AND TIPOWS = 'C' AND TIPOAMB = '1' AND VERSAOXML = '4.00'",
     "https://www.sefaz.ba.gov.br/nfce/consulta"},
    {"SELECT URLWS FROM PARANFCEWS WHERE UFWS = 'TO' AND TIPOWS = 'C' AND TIPOAMB = '2'",
     "https://homologacao.sefaz.to.gov.br/nfce/consulta"},
    {"SELECT URLWS FROM PARANFCEWS WHERE UFWS = 'RR' AND TIPOWS = 'Q' AND TIPOAMB = '2'",
     "http://200.174.88.103:8080/nfce/servlet/qrcode?"},
    {"SELECT URLWS FROM PARANFCEWS WHERE UFWS = 'MG' AND TIPOWS = 'Q' AND TIPOAMB = '2'",
     "https://nfce.fazenda.mg.gov.br/portalnfce/sistema/qrcode.xhtml?"},
    {"SELECT URLWS FROM PARANFCEWS WHERE UFWS = 'MT' AND TIPOWS = '1' AND TIPOAMB = '2' AND VERSAOXML = '4.00'",
     "https://homologacao.sefaz.mt.gov.br/nfcews/services/NfeStatusServico4"},
    // Every address is http or https.
    {"SELECT COUNT(*) FROM PARANFCEWS WHERE URLWS NOT STARTING WITH 'http://' AND URLWS NOT STARTING WITH 'https://'",
     "0"},
  };
  for (const Caso& c : casos) EXPECT_EQ(valor(QString::fromLatin1(c.consulta)), QString::fromUtf8(c.esperado)) << c.consulta;

  // Hosts come from settings; one not an http(s) address is refused and the step left pending.
  qputenv("ORVALIS_ATUALIZACAO_NFCE_MT_H", "file://x");
  roda(kPasso2212, PPasso2212);
  // Unset right after the run and before any check, so that later tests in the same process do not
  // inherit the bad host.
  qunsetenv("ORVALIS_ATUALIZACAO_NFCE_MT_H");
  EXPECT_FALSE(gravado(kPasso2212));
  ASSERT_FALSE(erros.isEmpty());
  EXPECT_TRUE(erros.last().startsWith("Script 22.12 | Exceção: ")) << erros.last().toStdString();
}

// Checks the movement type names exactly, then the parameters and report models 22.12 adds, and
// last the triggers it removes.
TEST_F(PassosNovos22, Passo2212TiposDeMovimentoEQrCode)
{
  // Several texts end in a blank, such as those of 51 and 54, and the blank is part of the
  // expected result.
  const char* const tipos[][2] = {
    {"01", "Entrada"}, {"02", "Ent. Invent."}, {"04", "Inic. Est."}, {"05", "Entradas"}, {"06", "Ent. propria"},
    {"07", "Permuta"}, {"08", "Troca por Orçamento"}, {"09", "Ent. Troca"}, {"10", "Inic Estoq por Elim"},
    {"11", "Entrada Acabados"}, {"12", "Ent. Tranf. Estoque"}, {"13", "Compra Usado"}, {"14", "Dev. Empr."},
    {"16", "Ent. Hortifruti."}, {"17", "Ent. Subdivisão."}, {"18", "Ent. Correc. Apont."}, {"19", "Ent. Desmontagem"},
    {"45", "Ent. Medição Física"}, {"51", "Saida "}, {"52", "Sd. Invent."}, {"54", "Saida "}, {"55", "Saída PDV"},
    {"56", "Saída ECF"}, {"58", "Venda de Orçamento"}, {"59", "Venda Acum. ECF"}, {"61", "Saída Material"},
    {"64", "Saída Transf. Estoque"}, {"65", "Saída OS"}, {"67", "Emprestimo"}, {"69", "Venda de Papel"},
    {"70", "Saida Correc. Apont."}, {"71", "Saída Subdivisão."}, {"72", "Saída Desmontagem"},
    {"95", "Saída Medição Física"}, {"96", "Saída Encerrante"}};
  // Guards the table itself: a pair dropped by accident would otherwise just go untested.
  EXPECT_EQ(std::size(tipos), 35u);
  // Leaves the QR code key missing and the offline state list already set, the two situations in
  // which the step must write nothing.
  sql("DELETE FROM PARADIV WHERE ID_DESCRICAO IN ('VERSAOQRCODE', 'UFCONTIGENCIAOFFLINE');"
      "INSERT INTO PARADIV (ID_DESCRICAO, TIPO, CAMPOSTRING) VALUES ('UFCONTIGENCIAOFFLINE', 'S', 'SP')");
  filiais({"01", "02"});
  roda(kPasso2212, PPasso2212);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  for (const auto& t : tipos)
    EXPECT_EQ(valor(QStringLiteral("SELECT '[' || MRETORNO || ']' FROM PTIPO_MOV('%1')").arg(t[0])),
              "[" + QString::fromUtf8(t[1]) + "]")
      << t[0];
  // An unknown code gives null, not an empty text; COALESCE makes the two distinguishable.
  EXPECT_EQ(valor("SELECT COALESCE(MRETORNO, 'nulo') FROM PTIPO_MOV('03')"), "nulo");
  // An existing list kept; no QR-code key made when there was none.
  EXPECT_EQ(valor("SELECT CAMPOSTRING FROM PARADIV WHERE ID_DESCRICAO = 'UFCONTIGENCIAOFFLINE'"), "SP");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PARADIV WHERE ID_DESCRICAO = 'VERSAOQRCODE'"), "0");
  // The key now exists with the 100 that 22.08 would write, so this run must update it to 2.
  sql("INSERT INTO PARADIV (ID_DESCRICAO, TIPO, CAMPOSTRING) VALUES ('VERSAOQRCODE', 'S', '100')");
  roda(kPasso2212, PPasso2212);
  EXPECT_EQ(valor("SELECT CAMPOSTRING FROM PARADIV WHERE ID_DESCRICAO = 'VERSAOQRCODE'"), "2");
  // Models 4 and 5 are what this step adds for each branch; 1 to 3 come from 22.08.
  EXPECT_EQ(linhas("SELECT CODEMPRESA || ':' || CODMODELOREL FROM DAV_RELATORIOS WHERE CODMODELOREL IN (4, 5) ORDER BY 1"),
            QStringList({"01:4", "01:5", "02:4", "02:5"}));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PARADIVEMP WHERE ID_DESCRICAO = 'ENVIARSEMGTINCOMPLEMENTO'"), "2");
  // The two obsolete triggers dropped when there.
  sql("CREATE TRIGGER COMPCLIE_AI0 FOR COMPCLIE AFTER INSERT AS BEGIN END", "|");
  roda(kPasso2212, PPasso2212);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME IN ('COMPCLIE_AI0', 'COMPCLIE_AU0')"), "0");
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// Follows the codes from a database with no branch in Bahia to one that has such a branch, along
// with the generator that numbers them.
TEST_F(PassosNovos22, CodigosIpmSoComFilialNaBahia)
{
  sql("DELETE FROM CODIGOS_IPM; DELETE FROM FILIAIS; INSERT INTO FILIAIS (CODEMPRESA, ESTADO) VALUES ('01', 'SP')");
  auto m = novoMotor();
  PInsereCodigosIpmBahia(*m);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM CODIGOS_IPM"), "0");
  // With no codes in the table, the step must leave the generator at 0.
  roda(kPassoCodigosIpm, PPassoCodigosIpm);
  EXPECT_EQ(valor("SELECT GEN_ID(G_CODIGOS_IPM_ID, 0) FROM RDB$DATABASE"), "0");
  sql("INSERT INTO FILIAIS (CODEMPRESA, ESTADO) VALUES ('02', 'BA')");
  // Called twice on purpose: the second call must find both codes and add none.
  PInsereCodigosIpmBahia(*m);
  PInsereCodigosIpmBahia(*m);
  EXPECT_EQ(linhas("SELECT ID || ':' || CODIGOIPM FROM CODIGOS_IPM ORDER BY ID"), QStringList({"1:BAE06", "2:BAS06"}));
  // The step brings the generator up to the highest id in use, here 2, so the row inserted next
  // without an id gets 3 and does not collide with an existing one.
  roda(kPassoCodigosIpm, PPassoCodigosIpm);
  EXPECT_EQ(valor("SELECT GEN_ID(G_CODIGOS_IPM_ID, 0) FROM RDB$DATABASE"), "2");
  sql("INSERT INTO CODIGOS_IPM (UF, CODIGOIPM) VALUES ('BA', 'X')");
  EXPECT_EQ(valor("SELECT ID FROM CODIGOS_IPM WHERE CODIGOIPM = 'X'"), "3");
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// Takes three small steps through filling, missing columns and failure: the freight flag, the
// produced quantity and the service addresses of one city.
TEST_F(PassosNovos22, QuantidadeProduzidaFreteENfseDeNovaLima)
{
  sql("DELETE FROM PEDIDOC");
  // Order 1 has no flag and must get 1; order 2 has an explicit 0, which is a choice and not a
  // gap, so it stays.
  sql("INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, FRETEINCIDEDESCACRESDAV) VALUES ('01', '55', '1', NULL);"
      "INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, FRETEINCIDEDESCACRESDAV) VALUES ('01', '55', '2', 0)");
  roda(kPassoFreteDav, PPassoFreteDav);
  EXPECT_EQ(linhas("SELECT CODPEDIDO || ':' || FRETEINCIDEDESCACRESDAV FROM PEDIDOC ORDER BY CODPEDIDO"),
            QStringList({"1:1", "2:0"}));
  EXPECT_TRUE(gravado(kPassoFreteDav));
  // No trigger of PEDIDOC may be left inactive, since a table whose triggers stayed off would
  // silently skip its rules from then on.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$RELATION_NAME = 'PEDIDOC' AND RDB$TRIGGER_INACTIVE = 1"),
            "0");

  // A technical sheet without a produced quantity yields one unit; one that
  // has its own keeps it.
  sql("DELETE FROM FICHATECNICAC;"
      "INSERT INTO FICHATECNICAC (IDFICHATECNICA, QUANTPRODUZIDA) VALUES ('F1', NULL);"
      "INSERT INTO FICHATECNICAC (IDFICHATECNICA, QUANTPRODUZIDA) VALUES ('F2', 4)");
  roda(kPassoQuantidadeProduzida, PPassoQuantidadeProduzida);
  EXPECT_TRUE(gravado(kPassoQuantidadeProduzida));
  EXPECT_EQ(linhas("SELECT TRIM(IDFICHATECNICA) || ':' || CAST(QUANTPRODUZIDA AS INTEGER) FROM FICHATECNICAC ORDER BY 1"),
            QStringList({"F1:1", "F2:4"}));
  sql("DELETE FROM FICHATECNICAC");

  // Columns the database lacks: nothing to do, both steps still recorded.
  sql("ALTER TABLE FICHATECNICAC DROP QUANTPRODUZIDA");
  sql("ALTER TABLE PEDIDOC DROP FRETEINCIDEDESCACRESDAV");
  roda(kPassoQuantidadeProduzida, PPassoQuantidadeProduzida);
  roda(kPassoFreteDav, PPassoFreteDav);
  EXPECT_TRUE(gravado(kPassoQuantidadeProduzida));
  EXPECT_TRUE(gravado(kPassoFreteDav));
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();

  // A failure while the flag is filled is reported under the step's name
  // and leaves it pending, with the triggers back on.
  sql("ALTER TABLE PEDIDOC ADD FRETEINCIDEDESCACRESDAV INTEGER DEFAULT 1");
  // The null is written out because the column's default of 1 would otherwise fill the flag and
  // leave the step nothing to update.
  sql("INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, FRETEINCIDEDESCACRESDAV) VALUES ('01', '55', '3', NULL)");
  // The check accepts only null, so the step's attempt to write 1 is refused.
  sql("ALTER TABLE PEDIDOC ADD CONSTRAINT CK_TESTE_FRETE CHECK (FRETEINCIDEDESCACRESDAV IS NULL)");
  roda(kPassoFreteDav, PPassoFreteDav);
  EXPECT_FALSE(gravado(kPassoFreteDav));
  ASSERT_FALSE(erros.isEmpty());
  // The step's own report is last and the detailed one first. The blanks in both texts are
  // compared too.
  EXPECT_TRUE(erros.last().startsWith(kPassoFreteDav + " |  Exceção: ")) << erros.last().toStdString();
  EXPECT_TRUE(erros.first().startsWith(QStringLiteral(" Não foi possível atualizar a incidência do frete na pré-venda | ")))
    << erros.join('\n').toStdString();
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$RELATION_NAME = 'PEDIDOC' AND RDB$TRIGGER_INACTIVE = 1"),
            "0");
  sql("ALTER TABLE PEDIDOC DROP CONSTRAINT CK_TESTE_FRETE");
  erros.clear();

  // City 5 starts with one outdated address and city 7 with a row of its own. The step must end
  // with nine rows for 5, the old address of type 3 replaced and not doubled, and must leave 7
  // untouched.
  sql("DELETE FROM PARANFSEWS; INSERT INTO PARANFSEWS (ID_PREFEITURA, TIPOWEBSERVICE, URLWSPRODUCAO) VALUES (5, 3, "
      "'https://velho'); INSERT INTO PARANFSEWS (ID_PREFEITURA, TIPOWEBSERVICE, URLWSPRODUCAO) VALUES (7, 3, "
      "'https://outra')");
  roda(kPassoParaNfseWs, PPassoParaNfseWs);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PARANFSEWS WHERE ID_PREFEITURA = 5"), "9");
  EXPECT_TRUE(valor("SELECT URLWSPRODUCAO FROM PARANFSEWS WHERE ID_PREFEITURA = 5 AND TIPOWEBSERVICE = 3")
                .endsWith("/e-nfs_novalima/servlet/aa24_recepcionarloterpssincrono?wsdl"));
  EXPECT_TRUE(valor("SELECT URLWSHOMOLOGACAO FROM PARANFSEWS WHERE ID_PREFEITURA = 5 AND TIPOWEBSERVICE = 9")
                .endsWith("/novalima/servlet/aa24_consultarnfsefaixa?wsdl"));
  EXPECT_EQ(valor("SELECT URLWSPRODUCAO FROM PARANFSEWS WHERE ID_PREFEITURA = 7"), "https://outra");
}

// Covers two repairs in 22.08 that treat failure differently: a table that cannot be dropped is
// tolerated, a foreign key that cannot be created stops the step.
TEST_F(PassosNovos22, Passo2208ChaveDosCamposHabilitadosETabelaObsoleta)
{
  // The foreign key made again when missing; the obsolete defaults table
  // dropped, and one that cannot be dropped left with no report.
  sql("ALTER TABLE CAMPOSHABILITADOSUSUARIO DROP CONSTRAINT FK_CAMPOSHABILITADOSUSUARIO_1;"
      "CREATE TABLE PARAMDAVVERTICAIS (CODVERTICAL INTEGER)");
  roda(kPasso2208, PPasso2208);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(gravado(kPasso2208));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_NAME = "
                  "'FK_CAMPOSHABILITADOSUSUARIO_1' AND RDB$RELATION_NAME = 'CAMPOSHABILITADOSUSUARIO'"),
            "1");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'PARAMDAVVERTICAIS'"), "0");

  // The view depends on the table, so the database refuses the drop. The step still has to finish,
  // be recorded and report nothing, with the table left in place.
  sql("CREATE TABLE PARAMDAVVERTICAIS (CODVERTICAL INTEGER);"
      "CREATE VIEW V_TESTE_VERTICAIS AS SELECT CODVERTICAL FROM PARAMDAVVERTICAIS");
  roda(kPasso2208, PPasso2208);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(gravado(kPasso2208));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'PARAMDAVVERTICAIS'"), "1");

  // A key that cannot be made (a row without its field) ends the step unrecorded.
  sql("ALTER TABLE CAMPOSHABILITADOSUSUARIO DROP CONSTRAINT FK_CAMPOSHABILITADOSUSUARIO_1;"
      "INSERT INTO CAMPOSHABILITADOSUSUARIO (ID_CADASTROCAMPOSROTINA, USUARIO) VALUES (999999, 'X')");
  roda(kPasso2208, PPasso2208);
  EXPECT_FALSE(gravado(kPasso2208));
  ASSERT_FALSE(erros.isEmpty());
  EXPECT_TRUE(erros.first().startsWith("Erro ao atualizar a tabela \"CAMPOSHABILITADOSUSUARIO\". | Exceção: "))
    << erros.first().toStdString();
  EXPECT_TRUE(erros.last().startsWith("Script 22.08 | Exceção: ")) << erros.last().toStdString();
}

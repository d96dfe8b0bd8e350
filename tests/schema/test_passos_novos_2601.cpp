// Steps of the newer list from the C111 process of the branches to the
// support-chat links, and the routines of every run that no step name gates:
// the delivery-control report switch, the sale limit of PE, the SPED layouts
// and the purchase-order document type.
#include "UEsquemaTeste.h"
#include "UFormatoDicionario.h"
#include "UInvariantesFinanceiros.h"
#include "UOutraEstacao.h"
#include "URetomadaPasso.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "schema/steps/UMensagensNFeSefaz.h"
#include "schema/steps/UPassosFiliaisChat.h"
#include "schema/steps/UPassosNovos2601.h"
#include "schema/steps/UPassosNovosSemNome.h"
#include "schema/steps/UVersaoLeiauteSped.h"
#include <QDate>
#include <atomic>
#include <cstdlib>
#include <thread>

namespace {

// Fixture for the tests below, which mostly share one pattern: put rows in place with sql(), run a
// step by its script name, then check that erros is empty, that scriptGravado() tells whether the
// name was recorded, and that the tables hold the expected rows. A step can end in three ways:
// recorded, pending without an error, or failed with an entry in erros. That is why the tests
// check the record and the error list separately.
class PassosNovos2601 : public EsquemaTeste {
protected:
  // Gives the layouts of one file type as "layout:start:end" joined by commas, for example
  // "1:01-JAN-2010:01-JAN-2015,2:01-JAN-2015:01-JAN-2999". The ORDER BY sits in the inner select
  // because LIST takes the rows in the order it receives them. The dates are in the form Firebird
  // gives when a date is joined to text, so the expected strings must use it too.
  QString leiautes(int tipo)
  {
    return valor(QStringLiteral("SELECT LIST(LEIAUTE_SPED || ':' || DATA_INICIAL || ':' || DATA_FINAL, ',') FROM "
                                "(SELECT * FROM VERSAO_LEIAUTE_SPED WHERE TIPO_ARQUIVO = %1 ORDER BY LEIAUTE_SPED)")
                   .arg(tipo));
  }
  // Leaves only the branches given in linhas, with no parameter rows from before. Tests that list
  // or count PARADIVEMP by branch depend on this, since a leftover row would change their totals.
  void filiais(const char* linhas)
  {
    sql(QStringLiteral("DELETE FROM PARADIVEMP;DELETE FROM FILIAIS;") + QString::fromUtf8(linhas));
  }
  // The older "por dentro" formula as the only DIFAL formula; its ID.
  QString formulaAnteriorSozinha()
  {
    // The state rows go first because they refer to formulas by ID, and an old reference would
    // point at nothing once the formulas are gone.
    sql("DELETE FROM FORMULASDIFALPORESTADO;DELETE FROM FORMULASDIFAL");
    TConsulta q(cn());
    q.setSQL("INSERT INTO FORMULASDIFAL (DESCRICAO, FORMULAUFDESTINO) VALUES ('antiga', :F)");
    // The formula is bound as a memo parameter, so its text reaches the column exactly as the
    // constant holds it, with no quoting to alter it.
    q.ParamByName("F").setAsMemo(kFormulaDifalDestinoAnterior);
    cn()->iniciarTransacao();
    q.ExecSQL();
    cn()->confirmar();
    // The table was emptied above and holds one row, so this select needs no condition. The ID
    // comes back as text, and the callers paste it straight into their SQL.
    return valor("SELECT ID FROM FORMULASDIFAL");
  }
  // A supplier-credit row: "C" the credit, "M" a use of it by a payment.
  void credito(TConexaoBanco* conexao, const char* tipo, const char* baixa, int valor)
  {
    TConsulta q(conexao);
    q.setSQL(QStringLiteral("INSERT INTO CREDITO_FORNECEDOR (CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODFORNEC, "
                            "TIPOREGISTRO, TIPODOCUMENTOBAIXA, DOCUMENTOBAIXA, VALOR_MOVIMENTO, VALOR_APROVEITADO, "
                            "CODEMPRESAORIGEM) VALUES ('01', 'DV', 'C1', 'F1', :TIPO, :TIPOBAIXA, :BAIXA, :VALOR, 0, '01')"));
    q.ParamByName("TIPO").setAsString(QString::fromLatin1(tipo));
    // Only a use of the credit names a settling document: with baixa "B1" the type is 99, with an
    // empty baixa it is left empty.
    q.ParamByName("TIPOBAIXA").setAsString(*baixa ? QStringLiteral("99") : QString());
    q.ParamByName("BAIXA").setAsString(QString::fromLatin1(baixa));
    q.ParamByName("VALOR").setAsInteger(valor);
    // A transaction is opened and committed here only if the connection has none. When the caller
    // has already started one, the row stays uncommitted in it, which the test with two payments
    // needs in order to hold the first payment open.
    const bool propria = !conexao->emTransacao();
    if (propria) conexao->iniciarTransacao();
    q.ExecSQL();
    if (propria) conexao->confirmar();
  }
};

} // namespace

TEST_F(PassosNovos2601, DoZeroEDeNovo)
{
  // Creating the database must already have recorded these names, or the first update of a new
  // installation would run the steps again.
  for (const QString& p : {kPassoVersaoLeiauteSped, kPassoBanco2601, kPassoBanco2603, kPassoTabPagamentoDigital,
                           kPassoFormulasDifal, kPassoTagIcmsStRetido, kPassoMensagemNFe, kPassoParaDivEmpFiliais,
                           kPassoLinksChat, FNomeLimiteClienteVendaUF("PE", false, 5000)})
    EXPECT_TRUE(scriptGravado(p)) << p.toStdString();
  // No operation type uses a C111 process on a new database: it waits.
  EXPECT_FALSE(scriptGravado(kPassoRegC111Filiais));
  EXPECT_EQ(FNomeLimiteClienteVendaUF("PE", false, 5000), "ATUALIZA LIMITE CLIENTE VENDA PE 5000");
  // The amount is cast to an integer so that the comparison does not depend on how many decimals
  // the column shows.
  EXPECT_EQ(valor("SELECT CAST(VALOR AS INTEGER) || ':' || OBRIGA_NOME FROM LIMITE_CLIENTE_VENDA_UF WHERE UF = 'PE'"),
            "5000:0");
  // Layouts 18 and 19 opened by the run, 17 (of release 26.08) closed on the
  // day 18 starts and 18 on the day 19 starts.
  const QString fiscais = leiautes(0);
  // Only the two ends of the list are compared; the total of 22 at the end of the test covers the
  // layouts between them.
  EXPECT_TRUE(fiscais.startsWith("3:01-JAN-1900:01-JAN-2011,4:01-JAN-2011:01-JAN-2012")) << fiscais.toStdString();
  EXPECT_TRUE(fiscais.endsWith("16:01-JAN-2022:01-JAN-2023,17:01-JAN-2023:01-JAN-2024,18:01-JAN-2024:01-JAN-2025,"
                               "19:01-JAN-2025:01-JAN-2999"))
    << fiscais.toStdString();
  // Each end date equals the start of the next layout, so the periods leave no gap. The last one
  // stays open until 2999.
  EXPECT_EQ(leiautes(1), "2:01-JAN-1900:01-JUL-2012,3:01-JUL-2012:01-JUN-2018,4:01-JUN-2018:01-JAN-2019,"
                         "5:01-JAN-2019:01-JAN-2020,6:01-JAN-2020:01-JAN-2999");
  EXPECT_EQ(valor("SELECT DESCTIPO FROM TIPODOC WHERE TIPODOCTO = 'OC'"), "ORDEM COMPRA");
  // The 84 of the messages step and the EPEC-blocked text of a later one.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM MENSAGENSNFE WHERE TIPO = 'SEFAZ'"), "85");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM NCM WHERE NCM IN (15132111, 15132119, 15132911, 15132919, 33029091, 33029099, "
                  "87051020, 87051030)"),
            "8");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM FORMULASDIFAL WHERE DESCRICAO = 'Venda para NÃO Contribuinte de ICMS - Base "
                  "por dentro'"),
            "1");
  // The triggers are looked up by name in Firebird's system table, so one that was never created
  // gives 0 and the message names it.
  for (const char* trigger : {"CREDITO_FORNECEDOR_BI0", "CREDITO_FORNECEDOR_AI0", "CREDITO_FORNECEDOR_AD0",
                              "VERSAO_LEIAUTE_SPED_BI0"})
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = '%1'")
                      .arg(QString::fromLatin1(trigger))),
              "1")
      << trigger;
  // The finished schema must also match the dictionary; on failure the message lists each
  // difference on its own line.
  EXPECT_TRUE(teste::diferencasDoDicionario(cn()).isEmpty())
    << teste::diferencasDoDicionario(cn()).join('\n').toStdString();
  atualizaDuasVezesSemMudanca();
  // The 22 are layouts 3 to 19 of type 0, which makes 17, and layouts 2 to 6 of type 1, which
  // makes 5. A layout inserted again by the repeated updates would raise the total.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM VERSAO_LEIAUTE_SPED"), "22");
}

// The C111 process is copied only when the operation types agree on one;
// otherwise the step stays pending, with no error row.
TEST_F(PassosNovos2601, ProcessoC111DasOperacoes)
{
  // In the second case neither operation type has both TRANSITOJULGADO 1 and origin 9: 901 has 1
  // with origin 1, and 902 has 0 with origin 9. In the third, 901 and 902 both have 1 with 9:10,
  // and 903, with 0 and 2:55, does not prevent the copy. Branch 02 keeps its own 3:77 in every
  // case.
  const struct {
    const char* operacoes;
    bool gravado;
    const char* esperado; // branch:origin:process
  } casos[] = {
    {"", false, "01:0:,02:3:77"},
    {"INSERT INTO CDOPERC (CODOPER, TRANSITOJULGADO, ORIGEMPROCESSOC111, IDENTIFICACAOPROCESSOC111) "
     "VALUES ('901', 1, 1, '10');"
     "INSERT INTO CDOPERC (CODOPER, TRANSITOJULGADO, ORIGEMPROCESSOC111, IDENTIFICACAOPROCESSOC111) "
     "VALUES ('902', 0, 9, '11')",
     false, "01:0:,02:3:77"},
    {"INSERT INTO CDOPERC (CODOPER, TRANSITOJULGADO, ORIGEMPROCESSOC111, IDENTIFICACAOPROCESSOC111) "
     "VALUES ('901', 1, 9, '10');"
     "INSERT INTO CDOPERC (CODOPER, TRANSITOJULGADO, ORIGEMPROCESSOC111, IDENTIFICACAOPROCESSOC111) "
     "VALUES ('902', 1, 9, '10');"
     "INSERT INTO CDOPERC (CODOPER, TRANSITOJULGADO, ORIGEMPROCESSOC111, IDENTIFICACAOPROCESSOC111) "
     "VALUES ('903', 0, 2, '55')",
     true, "01:9:10,02:3:77"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.operacoes);
    // The three codes are removed before each case because the second and third cases both insert
    // 901 and 902.
    sql("DELETE FROM CDOPERC WHERE CODOPER IN ('901', '902', '903');UPDATE FILIAIS SET ORIGEMPROCESSOC111 = 0, "
        "IDENTIFICACAOPROCESSOC111 = NULL, TRANSITOJULGADO = 0");
    // Branch 01 has no process and can receive one; branch 02 already has one, which must not be
    // overwritten.
    filiais("INSERT INTO FILIAIS (CODEMPRESA, ORIGEMPROCESSOC111, IDENTIFICACAOPROCESSOC111) VALUES ('01', 0, NULL);"
            "INSERT INTO FILIAIS (CODEMPRESA, ORIGEMPROCESSOC111, IDENTIFICACAOPROCESSOC111) VALUES ('02', 3, '77')");
    if (*c.operacoes) sql(QString::fromLatin1(c.operacoes));
    rodaPendente(kPassoRegC111Filiais, PAtualizaRegC111Filiais);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(scriptGravado(kPassoRegC111Filiais), c.gravado);
    // COALESCE is needed because joining NULL to text gives NULL, and LIST would then drop branch
    // 01 from the result while it has no process.
    EXPECT_EQ(valor("SELECT LIST(CODEMPRESA || ':' || ORIGEMPROCESSOC111 || ':' || COALESCE(IDENTIFICACAOPROCESSOC111, "
                    "''), ',') FROM (SELECT * FROM FILIAIS ORDER BY CODEMPRESA)"),
              QString::fromLatin1(c.esperado));
  }
  // This sees the state left by the third case. The branch was inserted without TRANSITOJULGADO,
  // so the 1 was written by the step together with the process.
  EXPECT_EQ(valor("SELECT TRANSITOJULGADO FROM FILIAIS WHERE CODEMPRESA = '01'"), "1");
}

// Layouts: one already there is left alone (also the end of the one before
// it); layout 1 closes nothing; the step run again adds no second row.
TEST_F(PassosNovos2601, LeiautesSped)
{
  // Type 2 is emptied first so that the list compared below holds only what this test inserts.
  sql("DELETE FROM VERSAO_LEIAUTE_SPED WHERE TIPO_ARQUIVO = 2");
  auto motor = novoMotor();
  PIncluiVersaoLeiauteSped(*motor, 2, 1, QDate(2010, 1, 1), QDate(2999, 1, 1), true);
  // Adding layout 2 also ends layout 1: its end moves from 2999 to 01-JAN-2015, the start of the
  // new one.
  PIncluiVersaoLeiauteSped(*motor, 2, 2, QDate(2015, 1, 1), QDate(2999, 1, 1), true);
  EXPECT_EQ(leiautes(2), "1:01-JAN-2010:01-JAN-2015,2:01-JAN-2015:01-JAN-2999");
  // Same layout with a later start. The row already there wins, and layout 1 must keep its end of
  // 2015 instead of moving to 2016.
  PIncluiVersaoLeiauteSped(*motor, 2, 2, QDate(2016, 1, 1), QDate(2999, 1, 1), true);
  EXPECT_EQ(leiautes(2), "1:01-JAN-2010:01-JAN-2015,2:01-JAN-2015:01-JAN-2999");
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  // Type 1 layout 18 and type 11 layout 8 are different layouts.
  PIncluiVersaoLeiauteSped(*motor, 11, 8, QDate(2020, 1, 1), QDate(2999, 1, 1), false);
  EXPECT_EQ(leiautes(11), "8:01-JAN-2020:01-JAN-2999");
  // Type and layout must be compared as two separate values. Joined as text, 11 with 8 and 1 with
  // 18 both read "118", so this insert, coming after the other, would be mistaken for a layout
  // already present.
  PIncluiVersaoLeiauteSped(*motor, 1, 18, QDate(2020, 1, 1), QDate(2999, 1, 1), false);
  EXPECT_TRUE(leiautes(1).endsWith(",18:01-JAN-2020:01-JAN-2999")) << leiautes(1).toStdString();
  // AND binds tighter than OR here: types 2 and 11 go entirely, while type 1 loses only layout 18.
  // That leaves the rows the step itself maintains, so running it again must keep the count the
  // same.
  sql("DELETE FROM VERSAO_LEIAUTE_SPED WHERE TIPO_ARQUIVO IN (2, 11) OR LEIAUTE_SPED = 18 AND TIPO_ARQUIVO = 1");
  const QString antes = valor("SELECT COUNT(*) FROM VERSAO_LEIAUTE_SPED");
  rodaPendente(kPassoVersaoLeiauteSped, PAtualizaVersaoLeiauteSped);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(scriptGravado(kPassoVersaoLeiauteSped));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM VERSAO_LEIAUTE_SPED"), antes);
}

// 26.03: the wallets' generator raised only when made; permission 19 only
// when no operator has it; an NCM code already there keeps its dates; a
// supplier credit follows its movements.
TEST_F(PassosNovos2601, Banco2603)
{
  // The trigger is dropped before the generator because Firebird refuses to drop a generator that
  // a trigger still uses.
  sql("DROP TRIGGER CARTEIRADIGITAL_BI0;DROP GENERATOR GEN_CARTEIRADIGITAL_ID");
  rodaPendente(kPassoBanco2603, PAtualizaBanco2603);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(scriptGravado(kPassoBanco2603));
  // GEN_ID with a step of 0 reads the generator without advancing it. A newly made generator must
  // stand at 18.
  EXPECT_EQ(valor("SELECT GEN_ID(GEN_CARTEIRADIGITAL_ID, 0) FROM RDB$DATABASE"), "18");
  // Prepares the second run, one change for each rule: the generator set by hand to 3, permission
  // 19 held by OP1 but not by OP2, an NCM code with a start date of its own, and another NCM code
  // missing.
  sql("SET GENERATOR GEN_CARTEIRADIGITAL_ID TO 3;"
      "DELETE FROM CADOPER_PERMISSOES WHERE ID_PERMISSAO = 19;"
      "INSERT INTO CADOPER (CODOPER) VALUES ('OP1');INSERT INTO CADOPER (CODOPER) VALUES ('OP2');"
      "INSERT INTO CADOPER_PERMISSOES (CODOPER, ID_PERMISSAO, DESCRICAO, POSSUIACESSO) VALUES ('OP1', 19, 'x', 1);"
      "UPDATE NCM SET DT_INICIO_VIGENCIA = '2020-01-01' WHERE NCM = 15132111;"
      "DELETE FROM NCM WHERE NCM = 87051030");
  rodaPendente(kPassoBanco2603, PAtualizaBanco2603);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  // Still 3, because the generator existed this time. Raising it again would override a value
  // already in use.
  EXPECT_EQ(valor("SELECT GEN_ID(GEN_CARTEIRADIGITAL_ID, 0) FROM RDB$DATABASE"), "3");
  // One operator holding the permission is enough for the step to grant it to nobody else, so OP2
  // stays without it.
  EXPECT_EQ(valor("SELECT LIST(TRIM(CODOPER)) FROM CADOPER_PERMISSOES WHERE ID_PERMISSAO = 19"), "OP1");
  EXPECT_EQ(valor("SELECT DT_INICIO_VIGENCIA FROM NCM WHERE NCM = 15132111"), "01/01/2020");
  // The deleted code comes back once, with its unit filled in.
  EXPECT_EQ(valor("SELECT COUNT(*) || ':' || MIN(UTRIB) FROM NCM WHERE NCM = 87051030"), "1:KG");

  // Both rows are inserted with VALOR_APROVEITADO 0, so the 40 read from the credit row comes from
  // the table's triggers. Deleting the movement must take it back to 0.
  credito(cn(), "C", "", 100);
  credito(cn(), "M", "B1", 40);
  EXPECT_EQ(valor("SELECT VALOR_APROVEITADO FROM CREDITO_FORNECEDOR WHERE TIPOREGISTRO = 'C'"), "40");
  sql("DELETE FROM CREDITO_FORNECEDOR WHERE TIPOREGISTRO = 'M'");
  EXPECT_EQ(valor("SELECT VALOR_APROVEITADO FROM CREDITO_FORNECEDOR WHERE TIPOREGISTRO = 'C'"), "0");
}

// Two payments using one supplier credit at once: the second waits for the
// first and is refused or counts it; the credit's use is what its movements
// add up to.
TEST_F(PassosNovos2601, DoisPagamentosComUmCredito)
{
  credito(cn(), "C", "", 100);
  std::unique_ptr<TConexaoBanco> outra(teste::outraConexao(caminhoBanco(), QStringLiteral("CnOutraEstacao")));
  outra->conectar();
  // The transaction is started here so that credito() leaves the 30 uncommitted and the second
  // payment meets a change still pending.
  outra->iniciarTransacao();
  credito(outra.get(), "M", "B1", 30);
  std::atomic<bool> viu{false};
  // The commit of the first payment needs its own thread, since the main one is blocked inside its
  // insert while it waits. From here until the join, outra is used only by that thread.
  std::thread confirma([&] { teste::confirmaQuandoEsperar(caminhoBanco(), "CREDITO_FORNECEDOR", outra.get(), viu); });
  cn()->iniciarTransacao();
  // Both endings are accepted. If the second payment is refused, its transaction is rolled back
  // and only the 30 remains; if it goes through, the movements add up to 80.
  try {
    credito(cn(), "M", "B2", 50);
    cn()->confirmar();
  } catch (const EErro&) {
    cn()->cancelar();
  }
  // The join comes before the disconnect because the thread may still be committing on that
  // connection.
  confirma.join();
  outra->desconectar();
  // Without this check the test could pass with the two payments simply running one after the
  // other, which would prove nothing about the lock.
  EXPECT_TRUE(viu) << "o segundo pagamento esperou pelo primeiro";
  // The difference is 0 in either ending: 30 - 30 after a refusal, 80 - 80 when both count. Any
  // other value means that a use was lost or counted twice.
  EXPECT_EQ(valor("SELECT C.VALOR_APROVEITADO - (SELECT SUM(M.VALOR_MOVIMENTO) FROM CREDITO_FORNECEDOR M WHERE "
                  "M.TIPOREGISTRO = 'M') FROM CREDITO_FORNECEDOR C WHERE C.TIPOREGISTRO = 'C'"),
            "0");
  teste::verificaInvariantesFinanceiros(cn());
}

// Digital payments: the wallet id, and the order of the sales document of
// the same branch only.
TEST_F(PassosNovos2601, PagamentosDigitais)
{
  // Payments 1 and 2 share the document D1 but belong to different branches, and only branch 01
  // has an order for it. Payment 3 has a document without an order.
  sql("DELETE FROM PAGAMENTODIGITAL;DELETE FROM PEDIDOC WHERE ID_DAVPV IN ('D1', 'D2');"
      "INSERT INTO PAGAMENTODIGITAL (ID, CODEMPRESA, ID_DAVPV, TIPOPEDIDO, CODPEDIDO, IDCARTEIRADIGITAL) VALUES "
      "(1, '01', 'D1', '', '', 3);"
      "INSERT INTO PAGAMENTODIGITAL (ID, CODEMPRESA, ID_DAVPV, TIPOPEDIDO, CODPEDIDO, IDCARTEIRADIGITAL) VALUES "
      "(2, '02', 'D1', '', '', NULL);"
      "INSERT INTO PAGAMENTODIGITAL (ID, CODEMPRESA, ID_DAVPV, TIPOPEDIDO, CODPEDIDO, IDCARTEIRADIGITAL) VALUES "
      "(3, '01', 'D2', '', '', 8);"
      "INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, ID_DAVPV) VALUES ('01', 'PV', '000123', 'D1')");
  rodaPendente(kPassoTabPagamentoDigital, PAtualizaTabPagamentoDigital);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(scriptGravado(kPassoTabPagamentoDigital));
  // Payment 1 goes from wallet 3 to 8 and receives the order. Payment 2 keeps its NULL wallet,
  // shown as "-", and gets no order from the other branch. Payment 3 already had 8 and does not
  // change.
  EXPECT_EQ(valor("SELECT LIST(ID || ':' || COALESCE(IDCARTEIRADIGITAL, '-') || ':' || TIPOPEDIDO || ':' || CODPEDIDO, "
                  "',') FROM (SELECT * FROM PAGAMENTODIGITAL ORDER BY ID)"),
            "1:8:PV:000123,2:-::,3:8::");
}

// DIFAL: the states of the older formula move to the new one; run again, no
// second formula.
TEST_F(PassosNovos2601, FormulaDifalPorDentro)
{
  const QString antiga = formulaAnteriorSozinha();
  // SP uses the older formula and must move; RJ uses another ID and must stay as it is.
  sql("INSERT INTO FORMULASDIFALPORESTADO (UFORIGEM, UFDESTINO, FORMULACLINAOCONTRIB, BCDIFALNAOCONTRIBDENTRO) VALUES "
      "('MG', 'SP', " + antiga + ", 0);"
      "INSERT INTO FORMULASDIFALPORESTADO (UFORIGEM, UFDESTINO, FORMULACLINAOCONTRIB, BCDIFALNAOCONTRIBDENTRO) VALUES "
      "('MG', 'RJ', 5, 0)");
  // The second pass finds the new formula already there and must reach the same result, with two
  // formulas and not three.
  for (int vez = 0; vez < 2; ++vez) {
    rodaPendente(kPassoFormulasDifal, PAtualizaFormulasDifal);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_TRUE(scriptGravado(kPassoFormulasDifal));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM FORMULASDIFAL"), "2");
    // With exactly two formulas in the table, the one whose ID differs from the older is the new
    // one.
    const QString novo = valor("SELECT ID FROM FORMULASDIFAL WHERE ID <> " + antiga);
    // For SP the formula ID and BCDIFALNAOCONTRIBDENTRO change together; RJ keeps 5 and 0.
    EXPECT_EQ(valor("SELECT LIST(UFDESTINO || ':' || FORMULACLINAOCONTRIB || ':' || BCDIFALNAOCONTRIBDENTRO, ',') "
                    "FROM (SELECT * FROM FORMULASDIFALPORESTADO ORDER BY UFDESTINO)"),
              "RJ:5:0,SP:" + novo + ":1");
  }
}

// The retained ICMS-ST tags: PE 0, every other branch (one without a state
// too) 1, existing rows overwritten.
TEST_F(PassosNovos2601, TagsIcmsStRetidoPorEstado)
{
  // Branch 02 starts with one of the keys at 0 and outside the rules panel, to show that this step
  // overwrites what it finds. Branch 03 has no state.
  filiais("INSERT INTO FILIAIS (CODEMPRESA, ESTADO) VALUES ('01', 'PE');"
          "INSERT INTO FILIAIS (CODEMPRESA, ESTADO) VALUES ('02', 'SP');"
          "INSERT INTO FILIAIS (CODEMPRESA, ESTADO) VALUES ('03', NULL);"
          "INSERT INTO PARADIVEMP (ID_CODEMPRESA, ID_DESCRICAO, TIPO, CAMPOINTEGER, LEGENDA, UTILIZA_PAINEL_REGRAS) "
          "VALUES ('02', 'ENVIARDADOS_STRET_ICMSSUBSTITUTO_NFE', 'I', 0, 'x', 0)");
  rodaPendente(kPassoTagIcmsStRetido, PAtualizaTagIcmsStRetido);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  // The prefix ENVIARDADOS_STRET_ICMSSUBSTITUTO_ has 33 characters, so the text from position 34
  // is just NFE or NFCE. NFCE comes first because C sorts before E.
  EXPECT_EQ(valor("SELECT LIST(ID_CODEMPRESA || ':' || SUBSTRING(ID_DESCRICAO FROM 34) || ':' || CAST(CAMPOINTEGER AS INTEGER) || ':' || "
                  "UTILIZA_PAINEL_REGRAS, ',') FROM (SELECT * FROM PARADIVEMP WHERE ID_DESCRICAO STARTING WITH "
                  "'ENVIARDADOS_STRET' ORDER BY 1, 2)"),
            "01:NFCE:0:1,01:NFE:0:1,02:NFCE:1:1,02:NFE:1:1,03:NFCE:1:1,03:NFE:1:1");
}

// The SEFAZ texts: the whole set rewritten (a user's text replaced, codes
// outside the set gone), schema-error rows kept.
TEST_F(PassosNovos2601, MensagensSefaz)
{
  EXPECT_EQ(FCodigosMensagensSefaz().size(), 84);
  EXPECT_EQ(FCodigosMensagensSefaz().mid(0, 3), (QStringList{"201", "203", "204"}));
  // Three changes to test the rewrite: a user's text on a code of the set, a SEFAZ code outside
  // the set, and an XSD row with code 999, which also occurs among the SEFAZ codes. A delete by
  // code alone, without the type, would lose that last row.
  sql("UPDATE MENSAGENSNFE SET MENSAGEMAMIGAVEL = 'meu texto' WHERE CODIGO = '204' AND TIPO = 'SEFAZ';"
      "INSERT INTO MENSAGENSNFE (CODIGO, TIPO, MENSAGEMAMIGAVEL) VALUES ('111', 'SEFAZ', 'fora');"
      "INSERT INTO MENSAGENSNFE (CODIGO, TIPO, MENSAGEMAMIGAVEL) VALUES ('999', 'XSD', 'esquema')");
  // Counted after the inserts, so the total to be kept includes the new XSD row.
  const QString xsd = valor("SELECT COUNT(*) FROM MENSAGENSNFE WHERE TIPO = 'XSD'");
  rodaPendente(kPassoMensagemNFe, PAtualizaMensagemNFePasso);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(scriptGravado(kPassoMensagemNFe));
  // This is 84 where a new database has 85: rewriting the set also removes the text that a later
  // step adds.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM MENSAGENSNFE WHERE TIPO = 'SEFAZ'"), "84");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM MENSAGENSNFE WHERE TIPO = 'XSD'"), xsd);
  EXPECT_EQ(valor("SELECT MENSAGEMAMIGAVEL FROM MENSAGENSNFE WHERE CODIGO = '204' AND TIPO = 'SEFAZ'"),
            "A SEFAZ REJEITOU. MOTIVO: JA EXISTE UMA NFE COM A MESMA NUMERACAO. FAVOR ACIONAR O SUPORTE");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM MENSAGENSNFE WHERE CODIGO = '111'"), "0");
  // Codes that must carry the same friendly text as another one. For each pair the number of
  // distinct texts has to be 1, so editing only one of the two makes the test fail.
  const struct {
    const char* codigo;
    const char* mesmoTextoDe;
  } compartilhados[] = {{"233", "232"}, {"234", "232"}, {"274", "271"}, {"275", "271"},
                        {"291", "281"}, {"293", "283"}, {"294", "284"}, {"554", "266"}};
  for (const auto& c : compartilhados)
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(DISTINCT CAST(MENSAGEMAMIGAVEL AS VARCHAR(1000))) FROM MENSAGENSNFE "
                                   "WHERE TIPO = 'SEFAZ' AND CODIGO IN ('%1', '%2')")
                      .arg(QString::fromLatin1(c.codigo), QString::fromLatin1(c.mesmoTextoDe))),
              "1")
      << c.codigo;
  // The brackets make the blank at the start of the text visible; it is part of the stored value
  // and must not be trimmed.
  EXPECT_EQ(valor("SELECT '[' || CAST(DESCRICAO_REGRA AS VARCHAR(100)) || ']' FROM MENSAGENSNFE WHERE CODIGO = '882' "
                  "AND TIPO = 'SEFAZ'"),
            "[ GTIN com prefixo inválido]");
  // The seven codes listed are allowed a text without the common prefix. Any other SEFAZ message
  // that lacks it is counted here.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM MENSAGENSNFE WHERE TIPO = 'SEFAZ' AND CODIGO NOT IN ('999', '890', '888', "
                  "'884', '894', '883', '882') AND MENSAGEMAMIGAVEL NOT STARTING WITH 'A SEFAZ REJEITOU. MOTIVO: '"),
            "0");
}

// Every branch gets the 24 keys; the state decides three; a key a branch
// has keeps its value.
TEST_F(PassosNovos2601, ParametrosDeTodasAsFiliais)
{
  // Branches 01 and 03 are both in MG, but 03 already has ENVIARSEMGTIN set to 1, so the two show
  // the difference between a default and a kept value.
  filiais("INSERT INTO FILIAIS (CODEMPRESA, ESTADO) VALUES ('01', 'MG');"
          "INSERT INTO FILIAIS (CODEMPRESA, ESTADO) VALUES ('02', 'PE');"
          "INSERT INTO FILIAIS (CODEMPRESA, ESTADO) VALUES ('03', 'MG');"
          "INSERT INTO PARADIVEMP (ID_CODEMPRESA, ID_DESCRICAO, TIPO, CAMPOINTEGER, LEGENDA, UTILIZA_PAINEL_REGRAS) "
          "VALUES ('03', 'ENVIARSEMGTIN', 'I', 1, '', 0)");
  rodaPendente(kPassoParaDivEmpFiliais, PAtualizaParaDivEmpFiliais);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(scriptGravado(kPassoParaDivEmpFiliais));
  // Branch 03 ends with the same 25 rows as the others although it began with one of them, so the
  // key it had was not inserted a second time.
  EXPECT_EQ(valor("SELECT LIST(ID_CODEMPRESA || ':' || N, ',') FROM (SELECT ID_CODEMPRESA, COUNT(*) N FROM PARADIVEMP "
                  "GROUP BY 1 ORDER BY 1)"),
            "01:25,02:25,03:25");
  // MG gives 0 and PE gives 1. The 1 of branch 03 is its own earlier value, as its state would
  // have given 0.
  EXPECT_EQ(valor("SELECT LIST(ID_CODEMPRESA || ':' || CAST(CAMPOINTEGER AS INTEGER), ',') FROM (SELECT * FROM PARADIVEMP WHERE "
                  "ID_DESCRICAO = 'ENVIARSEMGTIN' ORDER BY 1)"),
            "01:0,02:1,03:1");
  // The opposite choice by state: PE gets 0 and MG gets 1.
  EXPECT_EQ(valor("SELECT LIST(ID_CODEMPRESA || ':' || CAST(CAMPOINTEGER AS INTEGER), ',') FROM (SELECT * FROM PARADIVEMP WHERE "
                  "ID_DESCRICAO = 'ENVIARDADOS_STRET_ICMSSUBSTITUTO_NFCE' ORDER BY 1)"),
            "01:1,02:0,03:1");
  EXPECT_EQ(valor("SELECT CAMPODATE FROM PARADIVEMP WHERE ID_CODEMPRESA = '02' AND ID_DESCRICAO = "
                  "'DATA_NT_2020.006_1.20_NFCE'"),
            "01/09/2021");
}

// The chat links from the settings; MUDARCHAT only for a branch whose tax
// number is in the installation's list.
TEST_F(PassosNovos2601, LinksDoChat)
{
  // The links are read back from PARAFAT, so the test makes sure the table has a row to hold them.
  if (valor("SELECT COUNT(*) FROM PARAFAT") == "0") sql("INSERT INTO PARAFAT (MUDARCHAT) VALUES (0)");
  // The tax number is stored with punctuation while the list holds digits only, so the match works
  // only if the two are compared as digits: 12.345.678/0001-95 against 12345678000195.
  filiais("INSERT INTO FILIAIS (CODEMPRESA, CGC) VALUES ('01', '12.345.678/0001-95')");
  // Set to 0 once and not again between the cases, so the case that expects 1 has to come last.
  sql("UPDATE PARAFAT SET MUDARCHAT = 0");
  const struct {
    const char* lista;
    const char* mudar;
  } casos[] = {{"", "0"}, {"11111111111, 98765432000198", "0"}, {"11111111111,12345678000195", "1"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.lista);
    qputenv("ORVALIS_ATUALIZACAO_CHAT_CNPJS", c.lista);
    rodaPendente(kPassoLinksChat, PAtualizaLinksChat);
    EXPECT_TRUE(scriptGravado(kPassoLinksChat));
    EXPECT_EQ(valor("SELECT LIST(DISTINCT MUDARCHAT) FROM PARAFAT"), QString::fromLatin1(c.mudar));
  }
  // Environment variables belong to the whole process; one left set would affect the tests that
  // run afterwards.
  qunsetenv("ORVALIS_ATUALIZACAO_CHAT_CNPJS");
  EXPECT_EQ(valor("SELECT LIST(DISTINCT LINKCHATZIV) FROM PARAFAT"), FLinkWidgetChat("CHAT.WIDGET1"));
  EXPECT_TRUE(FLinkWidgetChat("CHAT.WIDGET2").contains("/ChatWidget/Login/"));
  EXPECT_TRUE(FLinkWidgetChat("CHAT.WIDGET2").endsWith("?Name=$nome&CodeReference=$codcliente"));
  // An identifier that is not 32 hex digits is refused: nothing written, the
  // step stays pending without a report.
  qputenv("ORVALIS_ATUALIZACAO_CHAT_WIDGET1", "x' OR 1=1 --");
  // The marker text shows whether anything was written: a refused identifier must leave 'antigo'
  // in place, not an empty or partial link.
  sql("UPDATE PARAFAT SET LINKCHATZIV = 'antigo'");
  rodaPendente(kPassoLinksChat, PAtualizaLinksChat);
  qunsetenv("ORVALIS_ATUALIZACAO_CHAT_WIDGET1");
  EXPECT_FALSE(scriptGravado(kPassoLinksChat));
  EXPECT_TRUE(erros.isEmpty());
  EXPECT_EQ(valor("SELECT LIST(DISTINCT LINKCHATZIV) FROM PARAFAT"), "antigo");
}

// The routines of every run: the delivery-control report, the sale limit of
// PE, the purchase-order document type.
TEST_F(PassosNovos2601, RotinasDeCadaAtualizacao)
{
  // The table is replaced by a small one with just the columns this routine needs, so the starting
  // value is known.
  semTabelas({"PARACONTENT"});
  sql("CREATE TABLE PARACONTENT (ID INTEGER, USARELCONTROLEENTRESPECIFICO VARCHAR(1))");
  sql("INSERT INTO PARACONTENT (ID, USARELCONTROLEENTRESPECIFICO) VALUES (1, '1')");
  // The cases build on each other. With one branch at 1 the switch stays on; with all of them at 0
  // it goes off; the third case sets it to 1 again and removes the key from every branch, and no
  // key counts the same as 0.
  const struct {
    const char* paradivemp;
    const char* esperado;
  } casos[] = {
    {"INSERT INTO PARADIVEMP (ID_CODEMPRESA, ID_DESCRICAO, TIPO, CAMPOINTEGER, LEGENDA, UTILIZA_PAINEL_REGRAS) VALUES "
     "('01', 'UTILIZADAV', 'I', 0, '', 0);"
     "INSERT INTO PARADIVEMP (ID_CODEMPRESA, ID_DESCRICAO, TIPO, CAMPOINTEGER, LEGENDA, UTILIZA_PAINEL_REGRAS) VALUES "
     "('02', 'UTILIZADAV', 'I', 1, '', 0)",
     "1"},
    {"UPDATE PARADIVEMP SET CAMPOINTEGER = 0 WHERE ID_DESCRICAO = 'UTILIZADAV'", "0"},
    {"UPDATE PARACONTENT SET USARELCONTROLEENTRESPECIFICO = '1';DELETE FROM PARADIVEMP WHERE ID_DESCRICAO = "
     "'UTILIZADAV'",
     "0"},
  };
  sql("DELETE FROM PARADIVEMP WHERE ID_DESCRICAO = 'UTILIZADAV'");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.paradivemp);
    sql(QString::fromLatin1(c.paradivemp));
    erros.clear();
    PAjustaRelControleEntrEspecifico(*novoMotor());
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(valor("SELECT USARELCONTROLEENTRESPECIFICO FROM PARACONTENT"), QString::fromLatin1(c.esperado));
  }
  // Without the table the routine must do nothing and report no error.
  sql("DROP TABLE PARACONTENT");
  PAjustaRelControleEntrEspecifico(*novoMotor());
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();

  // The sale limit: an existing row updated once; a later change by hand stays.
  const QString nome = FNomeLimiteClienteVendaUF("PE", false, 5000);
  // Removing the record makes the step pending again, and the row gets values that differ from the
  // target in both columns, so the 5000:0 below shows that both were written.
  sql("DELETE FROM SCRIPTS WHERE SCRIPT = '" + nome + "';UPDATE LIMITE_CLIENTE_VENDA_UF SET VALOR = 300, OBRIGA_NOME = "
      "1 WHERE UF = 'PE'");
  PAtualizaLimiteClienteVendaUF(*novoMotor(), "PE", false, 5000, true);
  EXPECT_EQ(valor("SELECT CAST(VALOR AS INTEGER) || ':' || OBRIGA_NOME FROM LIMITE_CLIENTE_VENDA_UF WHERE UF = 'PE'"),
            "5000:0");
  sql("UPDATE LIMITE_CLIENTE_VENDA_UF SET VALOR = 700 WHERE UF = 'PE'");
  // The name is recorded by now, so the call leaves the 700 alone. Without that record each update
  // would undo the user's change.
  PAtualizaLimiteClienteVendaUF(*novoMotor(), "PE", false, 5000, true);
  EXPECT_EQ(valor("SELECT VALOR FROM LIMITE_CLIENTE_VENDA_UF WHERE UF = 'PE'"), "700");
  // State, amount and the name requirement are all part of the recorded name, so changing one of
  // them gives a new name that runs once more. The amount is written with a point and without
  // needless decimals: 1234.5, but 5000.
  EXPECT_EQ(FNomeLimiteClienteVendaUF("RJ", true, 1234.5), "ATUALIZA LIMITE CLIENTE VENDA RJ 1234.5 OBRIGANOME");
  // A blank state: nothing written, nothing recorded, no error.
  const QString linhas = valor("SELECT COUNT(*) FROM LIMITE_CLIENTE_VENDA_UF");
  PAtualizaLimiteClienteVendaUF(*novoMotor(), "  ", false, 10, true);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM LIMITE_CLIENTE_VENDA_UF"), linhas);
  EXPECT_FALSE(scriptGravado(FNomeLimiteClienteVendaUF("  ", false, 10)));
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();

  // "OC": added when missing, another description kept.
  sql("UPDATE TIPODOC SET DESCTIPO = 'MINHA' WHERE TIPODOCTO = 'OC'");
  PIncluiTipoDocOrdemCompra(*novoMotor());
  EXPECT_EQ(valor("SELECT DESCTIPO FROM TIPODOC WHERE TIPODOCTO = 'OC'"), "MINHA");
  sql("DELETE FROM TIPODOC WHERE TIPODOCTO = 'OC'");
  PIncluiTipoDocOrdemCompra(*novoMotor());
  // ULTDOCRECEBER must remain NULL in the new row; COALESCE shows it as "-".
  EXPECT_EQ(valor("SELECT DESCTIPO || ':' || COALESCE(ULTDOCRECEBER, '-') FROM TIPODOC WHERE TIPODOCTO = 'OC'"),
            "ORDEM COMPRA:-");
}

// Cut at each of its statements and run again, the layout step completes
// without a second row of a layout it wrote before the failure.
TEST_F(PassosNovos2601, LeiautesFalhaEmCadaComandoSemLinhasRepetidas)
{
  // Declared outside the lambdas, which capture it by reference, so the engine of a run stays
  // alive after the lambda that made it returns.
  std::unique_ptr<TAtualizacaoBaseDados> motor;
  verificaFalhaERetomada({cn(),
                          [&] {
                            // Removes 19 of the 22 rows and keeps layouts 17 to 19, so the step
                            // has many inserts at which it can be cut.
                            sql("DELETE FROM VERSAO_LEIAUTE_SPED WHERE LEIAUTE_SPED < 17");
                            sql("DELETE FROM SCRIPTS WHERE SCRIPT = " + TUtilsAtualizaBD::QuotedStr(kPassoVersaoLeiauteSped));
                          },
                          [&] {
                            motor = novoMotor();
                            PAtualizaVersaoLeiauteSped(*motor, kPassoVersaoLeiauteSped, true);
                          },
                          [&] { return scriptGravado(kPassoVersaoLeiauteSped); }, &erros,
                          [&] {
                            // Groups by type and layout together, as the same layout number exists
                            // in both types; any group with more than one row is a repeated
                            // layout.
                            EXPECT_EQ(valor("SELECT COUNT(*) FROM (SELECT TIPO_ARQUIVO, LEIAUTE_SPED FROM "
                                            "VERSAO_LEIAUTE_SPED GROUP BY 1, 2 HAVING COUNT(*) > 1)"),
                                      "0");
                            // The 19 are layouts 3 to 16 of type 0, which makes 14, and the 5 of
                            // type 1. It shows that the resumed run also filled in what the cut
                            // had left out.
                            EXPECT_EQ(valor("SELECT COUNT(*) FROM VERSAO_LEIAUTE_SPED WHERE LEIAUTE_SPED < 17"), "19");
                          }});
}

// The DIFAL step in one transaction: cut at any statement or commit, it
// leaves neither the new formula nor a moved state behind.
TEST_F(PassosNovos2601, FormulaDifalFalhaNaoDeixaMetade)
{
  const QString antiga = formulaAnteriorSozinha();
  sql("INSERT INTO FORMULASDIFALPORESTADO (UFORIGEM, UFDESTINO, FORMULACLINAOCONTRIB, BCDIFALNAOCONTRIBDENTRO) VALUES "
      "('MG', 'SP', " + antiga + ", 0)");
  // Formula and flag are read together, so a change to either one makes the text differ from
  // antes.
  const QString estados = "SELECT LIST(UFDESTINO || ':' || FORMULACLINAOCONTRIB || ':' || BCDIFALNAOCONTRIBDENTRO) FROM "
                          "FORMULASDIFALPORESTADO";
  const QString antes = valor(estados);
  int falhas = 0;
  // Each turn makes the n-th command of the step fail. The loop has no fixed limit: it ends when n
  // is past the last command and the step runs through without the failure firing.
  for (int n = 1;; ++n) {
    SCOPED_TRACE(n);
    // If a failed turn had left the name recorded, the next call would skip the step, no failure
    // would fire and the loop would end too early.
    sql("DELETE FROM SCRIPTS WHERE SCRIPT = " + TUtilsAtualizaBD::QuotedStr(kPassoFormulasDifal));
    erros.clear();
    auto motor = novoMotor();
    // Armed only after the clean-up and the creation of the engine, so that their commands are not
    // counted in n.
    TInjecaoFalhas::armar(n, cn(), true);
    PAtualizaFormulasDifal(*motor, kPassoFormulasDifal, true);
    // Read before disarming, and disarmed before the checks, whose own queries must not be hit by
    // the failure.
    const bool disparou = TInjecaoFalhas::disparou();
    TInjecaoFalhas::desarmar();
    if (!disparou) break;
    ++falhas;
    // A failed run must also close its transaction, or the next turn would start inside the old
    // one.
    EXPECT_FALSE(cn()->emTransacao());
    EXPECT_FALSE(scriptGravado(kPassoFormulasDifal));
    EXPECT_FALSE(erros.isEmpty());
    // All or nothing: the new formula and the states moved to it together
    // (a failure after the commit, in the record, leaves both).
    const bool formulaNova = valor("SELECT COUNT(*) FROM FORMULASDIFAL") == QLatin1String("2");
    // Two yes-or-no answers that must agree: a second formula exists, and the state row has
    // changed. One without the other is a half-done step.
    EXPECT_EQ(formulaNova, valor(estados) != antes);
    // Takes back what a failure after the commit leaves, so that each turn starts from the older
    // formula alone, with SP using it.
    sql("DELETE FROM FORMULASDIFAL WHERE ID <> " + antiga + ";UPDATE FORMULASDIFALPORESTADO SET FORMULACLINAOCONTRIB = " +
        antiga + ", BCDIFALNAOCONTRIBDENTRO = 0");
  }
  // Guards against an injection that never fires, which would end the loop at once with nothing
  // tested.
  EXPECT_GE(falhas, 3);
  // The last turn ran without a failure and broke out before the clean-up, so its completed result
  // is still in the table.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM FORMULASDIFAL"), "2");
}

// Accounting helpers: account codes under the chart mask, the chart search,
// entry numbers, the accounting period, balances, formulas and the debit and
// credit accounts of an entry (with the account search window), on a real
// database.
#include "UBancoTeste.h"
#include "URoteiroMensagens.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/contabil/UContaContabil.h"
#include "core/contabil/UIntegracaoContabil.h"
#include "core/contabil/ULancamentoContabil.h"
#include "core/contabil/UMostraContas.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UGradeDados.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include <QPushButton>

namespace {
// Mask of four levels with a final dot, the form in which the accounts of the fixture are stored.
// The first test below begins with the same mask without that dot.
constexpr const char* kMascara = "#.#.##.###.";
}

// Runs without a database: the mask is a global variable that the functions read, so the test sets
// it before each group of checks.
TEST(ContaContabil, CodigosSobAMascara)
{
  MascaraCtbAtual = "#.#.##.###";
  // The empty form keeps the dots and has a blank for each digit position.
  EXPECT_EQ(" . .  .   ", FMascaraContaVazia());
  // The digits fill the mask from the left, and positions with no digit keep their #: 1203 gives
  // 1, 2 and 03, and ### is left over.
  EXPECT_EQ("1.2.03.###", FFormataContaMascara("1203"));
  EXPECT_EQ("1.2.03.004", FFormataContaMascara("1.2.03.004"));
  // The mask takes 1 + 1 + 2 + 3 = 7 digits, so the eighth, 5, is lost.
  EXPECT_EQ("1.2.03.004", FFormataContaMascara("12030045")) << "digits beyond the mask are dropped";
  EXPECT_EQ("#.#.##.###", FFormataContaMascara(""));
  // With no mask there is no form to fill, and the results are empty even for a code with digits.
  MascaraCtbAtual.clear();
  EXPECT_EQ("", FMascaraContaVazia());
  EXPECT_EQ("", FFormataContaMascara("12"));

  MascaraCtbAtual = kMascara;
  struct Caso {
    const char* codigo;
    int grau;
  };
  // The grade is the number of levels filled from the left. "1.2. 3." stays at 2 because a blank
  // in the third level leaves it incomplete, and "12345", which has no dots, counts as grade 1.
  for (const Caso& c : {Caso{"1", 1}, Caso{"12345", 1}, Caso{"1.2.03.004.", 4}, Caso{"1.2.03.###.", 3},
                        Caso{"1.2.##.###.", 2}, Caso{"1.#.##.###.", 1}, Caso{"1.2. 3.", 2}, Caso{"1.", 1}})
    EXPECT_EQ(c.grau, FGrauContaCt(QString::fromLatin1(c.codigo))) << c.codigo;

  struct Prefixo {
    int grau;
    const char* padrao;
  };
  // Cuts the code after the given number of levels and adds % for the rest. Grade 0 matches any
  // account, and a grade beyond the last level, such as 9, gives the whole code with no %.
  for (const Prefixo& p : {Prefixo{0, "%"}, Prefixo{1, "1.%"}, Prefixo{2, "1.2.%"}, Prefixo{3, "1.2.03.%"},
                           Prefixo{9, "1.2.03.004."}})
    EXPECT_EQ(QString::fromLatin1(p.padrao), FPrefixoContaGrau("1.2.03.004.", p.grau)) << p.grau;

  EXPECT_EQ("202403", FAnoMesContabil("15/03/2024"));
  // A date that does not exist gives an empty text instead of rolling over into March.
  EXPECT_EQ("", FAnoMesContabil("31/02/2024"));
  EXPECT_EQ("", FAnoMesContabil("  /  /    "));
  // The pattern ends at the first level that is not filled. Unlike FPrefixoContaGrau, it adds % to
  // a complete code too.
  EXPECT_EQ("1.2.%", FPadraoContaSaldo("1.2.##.###."));
  EXPECT_EQ("1.2.03.004.%", FPadraoContaSaldo("1.2.03.004."));
  // Leaves the global mask empty for the tests that run after this one.
  MascaraCtbAtual.clear();
}

TEST(ContaContabil, FormulaDoValorDoLancamento)
{
  // Supplies the names used in a formula: 4 for one field and null for anything else. It compares
  // in capitals while the formula writes TAB_DocuPag.Valor, so the name has to arrive already
  // converted.
  const TIdentifierResolver valor = [](const QString& nome, std::unique_ptr<TParameterList>&) -> std::unique_ptr<TExpression> {
    if (nome == "TAB_DOCUPAG.VALOR") return std::make_unique<TIntegerLiteral>(4);
    return nullptr;
  };
  QString resultado;
  // 2 * 3 + 4 = 10, returned as text without decimals.
  EXPECT_TRUE(FCalculaFormula("2 * 3 + TAB_DocuPag.Valor", resultado, valor));
  EXPECT_EQ("10", resultado);
  // A marker value: it must still be there after the error, since a formula that fails does not
  // touch the result.
  resultado = "antes";
  try {
    FCalculaFormula("1 +", resultado, valor);
    FAIL() << "a malformed formula raises";
  } catch (const EErro& e) {
    // Compares the beginning of the message, which quotes the formula; the detail of the error
    // follows it.
    EXPECT_TRUE(e.mensagem().startsWith("A Fórmula \"1 +\" não pôde ser calculada devido ao seguinte Erro:\r\n"))
      << e.mensagem().toStdString();
  }
  EXPECT_EQ("antes", resultado);
}

// Fixture for the tests that need the chart of accounts: five accounts in two branches, the global
// variables of a session in branch 01, and a recorder in place of the message boxes.
class Contabil : public TesteComBanco {
protected:
  void SetUp() override
  {
    TesteComBanco::SetUp();
    // Comes before the mask and the branch are set; done after them, it would wipe both.
    PLimpaVariaveisGlobais();
    MascaraCtbAtual = kMascara;
    EmpresaAtual = "01";
    // Points the program's own connections at the test database, for helpers called without a
    // connection, such as FSaldoAnteriorContaCt.
    TConexoesPrograma::get()->configurar({caminhoBanco(), "SYSDBA", "masterkey"});
    // From here on messages are recorded instead of shown: caixas() lists them in order, and the
    // tests compare its size before and after a call.
    roteiro = TRoteiroMensagens::instalar();
    executar("INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA) VALUES ('02', 'FILIAL')");
    // The values follow the column list below: reduced code, structured code, branch, description,
    // nature of entries, nature of balance, S or A, and grade. The reduced code 1203 has the
    // digits of the prefix 1.2.03 on purpose, to test which reading of a typed code wins.
    for (const char* linha : {
           "1, '1.#.##.###.', '01', 'ATIVO', 'I', 'D', 'S', 1",
           "12, '1.2.03.004.', '01', 'CAIXA', 'D', 'D', 'A', 4",
           "13, '1.2.03.005.', '02', 'BANCO', 'C', 'C', 'A', 4",
           "14, '1.2.03.006.', '01', 'TRANSITORIA', 'I', 'I', 'A', 4",
           "1203, '2.1.01.001.', '01', 'FORNECEDORES', 'C', 'C', 'A', 4",
         })
      executar(QStringLiteral("INSERT INTO CONTACT (CONTAREDU, CONTAANAL, CODEMPRESA, DESCRICAO, NATLANCAMENTOS, "
                              "NATSALDO, ANALSINT, GRAU) VALUES (") +
               QString::fromLatin1(linha) + ")");
  }
  void TearDown() override
  {
    // Undoes the global state before the base class finishes: the modal executor, the program's
    // connections to the test database, the variables and the message presenter.
    TExecutorModal::PRestaura();
    TConexoesPrograma::get()->desconectarTodas();
    PLimpaVariaveisGlobais();
    TMessageUtil::setApresentador(nullptr);
    TesteComBanco::TearDown();
  }
  std::shared_ptr<TRoteiroMensagens> roteiro;
};

TEST_F(Contabil, BuscaContaPorCodigoReduzidaEFiltros)
{
  TConsulta q(conexao());
  // Collects the reduced codes left in the query, sorted, so the checks do not depend on the order
  // of the rows.
  const auto reduzidas = [&] {
    QList<int> r;
    for (q.First(); !q.Eof(); q.Next()) r << q.FieldByName("CONTAREDU").AsInteger();
    std::sort(r.begin(), r.end());
    return r;
  };
  // The arguments of one search, where an empty text or grade 0 means no filter, and the accounts
  // it must leave in the query.
  struct Caso {
    QString codigo, empresa;
    int grau;
    QString analSint, natSaldo, natLanc;
    bool achou;
    QList<int> contas;
  };
  const Caso casos[] = {
    {"12.03.004", "", 0, "", "", "", true, {12}},           // by the structured code
    {"1203", "", 0, "", "", "", true, {1203}},              // not a structured code: by the reduced code
    {"99", "", 0, "", "", "", false, {}},                   // neither
    {"abc", "", 0, "", "", "", false, {}},                  // digits that are no integer
    {"1.2.03.005.", "01", 0, "", "", "", false, {}},        // another branch's account
    {"", "", 0, "", "", "C", true, {1, 13, 14, 1203}},      // nature of entries C takes I
    {"", "01", 0, "", "", "C", true, {1, 14, 1203}},
    {"", "", 0, "", "", "I", true, {1, 14}},
    {"", "", 4, "A", "D", "", true, {12, 14}},
    {" . .  .   .", "", 1, "", "", "", true, {1}},          // the empty mask is no code
    {"", "03", 0, "", "", "", false, {}},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(c.achou, FBuscaContaCt(q, c.codigo, c.empresa, c.grau, c.analSint, c.natSaldo, c.natLanc))
      << c.codigo.toStdString() << "/" << c.empresa.toStdString();
    // The result of the search is the open query itself, which must be readable, and empty, when
    // nothing is found.
    EXPECT_EQ(c.contas, reduzidas()) << c.codigo.toStdString() << "/" << c.empresa.toStdString();
  }

  // With accounts per branch on, an empty branch argument no longer means all branches: the
  // current one, 02, applies, and it has just account 13.
  ContasFilialAtiva = true;
  EmpresaAtual = "02";
  EXPECT_TRUE(FBuscaContaCt(q, "", "", 0, "", "", ""));
  EXPECT_EQ(QList<int>{13}, reduzidas()) << "accounts per branch: the logged branch";

  TConsulta semConexao;
  // A query with no connection gives false instead of an error.
  EXPECT_FALSE(FBuscaContaCt(semConexao, "1203", "", 0, "", "", ""));
}

TEST_F(Contabil, NumeroDoLancamentoConsecutivoEFalhaLevanta)
{
  TConsulta q(conexao());
  // The query handed over is already open on an unrelated statement, and the number still has to
  // come from the sequence.
  q.setSQL("SELECT 1 FROM RDB$DATABASE");
  q.Open();
  const int primeiro = FProximoNLancCtb(q);
  // The first number is not fixed, so the test asks just for a positive one and for the next to
  // follow it.
  EXPECT_GT(primeiro, 0);
  EXPECT_EQ(primeiro + 1, FProximoNLancCtb(q));
  // Without its sequence the function has to raise: returning some number would let an entry be
  // saved with a wrong one.
  executar("DROP SEQUENCE G_NLANCCTB");
  const QString m = mensagemDe([&] { FProximoNLancCtb(q); });
  EXPECT_TRUE(m.startsWith("Não foi possível obter o número do lançamento contábil (G_NLANCCTB).\r")) << m.toStdString();
}

TEST_F(Contabil, DataNoPeriodoContabil)
{
  // Both limits belong to the period: 01/01 and 31/12/2024 are accepted, and the days just outside
  // are refused. Branch 02 gets no dates, which the case of the unreadable period uses.
  executar("UPDATE FILIAIS SET LANCINICIO = '2024-01-01', LANCFIM = '2024-12-31' WHERE CODEMPRESA = '01'");
  const QString aviso = "Data de Emissão fora do período de lançamentos.\rNão será realizada a integração contábil para "
                        "este movimento.";
  TConsulta q(conexao());
  // The text is set once and the same query serves all the cases, with another branch each time.
  q.setSQL(kSqlPeriodoContabil);
  struct Caso {
    QString empresa, data;
    bool aceita;
  };
  const Caso casos[] = {
    {"01", "01/01/2024", true}, {"01", "31/12/2024", true},  {"01", "15/06/2024", true},
    {"01", "31/12/2023", false}, {"01", "01/01/2025", false}, {"01", "xx/06/2024", false},
    {"99", "01/01/1990", true},  // no row: every date
    {"02", "15/06/2024", false}, // a period that cannot be read
  };
  for (const Caso& c : casos) {
    const int antes = roteiro->caixas().size();
    EXPECT_EQ(c.aceita, FDataNoPeriodoContabil(q, c.empresa, c.data, aviso)) << c.empresa.toStdString() << " " << c.data.toStdString();
    // An accepted date shows nothing and a refused one shows exactly one message. The check is
    // fatal because last() below needs a message in the list.
    ASSERT_EQ(antes + (c.aceita ? 0 : 1), roteiro->caixas().size());
    if (!c.aceita) {
      EXPECT_EQ(TTipoMensagem::Informacao, roteiro->caixas().last().tipo);
      EXPECT_EQ(aviso, roteiro->ultimoTexto());
    }
  }
  // The variant with the Sql suffix takes the same query and arguments and must agree.
  EXPECT_TRUE(FDataNoPeriodoContabilSql(q, "01", "02/02/2024", aviso));
}

TEST_F(Contabil, SaldoDaContaAteODia)
{
  // The values are branch, number, sequence, reduced and structured account, date, nature and
  // amount. The second entry has a time of day, 14:30, to show that a balance up to the 15th
  // includes the afternoon.
  for (const char* linha : {"'01', 1, 1, 12, '1.2.03.004.', '2024-03-10', 'D', 100",
                            "'01', 2, 0, 12, '1.2.03.004.', '2024-03-15 14:30:00', 'C', 30",
                            "'01', 3, 1, 12, '1.2.03.004.', '2024-04-01', 'D', 50",
                            "'02', 1, 1, 13, '1.2.03.005.', '2024-03-01', 'D', 1000",
                            "'01', 4, 0, 1203, '2.1.01.001.', '2024-03-01', 'C', 500"})
    executar(QStringLiteral("INSERT INTO LANCCTB (CODEMPRESA, NUMEROLANC, SEQUENCIA, CONTAREDU, CONTAANAL, DT_LANC, "
                            "NATUREZA, VALORLANC) VALUES (") +
             QString::fromLatin1(linha) + ")");
  struct Caso {
    QString ini, fim, conta, data;
    double saldo;
  };
  // Account 12 is a debit account: 100 on 10/03, then 100 - 30 = 70 on 15/03, then 70 + 50 = 120
  // in April. With branch 02 included, the debit of 1000 on credit account 13 counts as -1000, so
  // 70 - 1000 = -930. A day that does not exist gives 0.
  const Caso casos[] = {
    {"01", "01", "1.2.03.004.", "14/03/2024", 100},
    {"01", "01", "1.2.03.004.", "15/03/2024", 70}, // the whole last day counts
    {"01", "01", "1.2.03.004.", "30/04/2024", 120},
    {"01", "01", "1.2.03.###.", "31/03/2024", 70},  // the synthetic account sums its sub-accounts
    // Each entry counts in its account's own sign: a debit on the credit
    // account 13 lowers it, the credit on the supplier account raises it.
    {"01", "02", "1.2.03.###.", "31/03/2024", -930},
    {"01", "02", "1.#.##.###.", "31/03/2024", -930},
    {"01", "01", "2.1.01.001.", "31/03/2024", 500},
    {"01", "01", "1.2.03.004.", "09/03/2024", 0},
    {"01", "01", "1.2.03.004.", "32/03/2024", 0},  // not a date
  };
  for (const Caso& c : casos)
    EXPECT_DOUBLE_EQ(c.saldo, FSaldoContaCt(c.ini, c.fim, c.conta, c.data, conexao())) << c.conta.toStdString() << " " << c.data.toStdString();
  // The previous balance stops at the day before: the credit of 30 on the 15th is left out, so it
  // is 100 where the balance of that day is 70.
  EXPECT_DOUBLE_EQ(100, FSaldoAnteriorContaCt("01", "01", "1.2.03.004.", "15/03/2024"));
  EXPECT_DOUBLE_EQ(0, FSaldoAnteriorContaCt("01", "01", "1.2.03.004.", ""));
}

TEST_F(Contabil, ContaDaIntegracaoPorTipoDoApelido)
{
  // The values are alias, branch, type, reduced account, table and field. SEMCR and SEMAC have no
  // usable account (null and 0), TABX names an unknown table, TABY an unknown field, and RUIM has
  // a type that is none of AC, AT and CR.
  for (const char* linha : {"'CAIXA', '01', 'CR', 12, NULL, NULL", "'FORN', '01', 'AC', 1203, NULL, NULL",
                            "'SEMCR', '01', 'CR', NULL, NULL, NULL", "'SEMAC', '01', 'AC', 0, NULL, NULL",
                            "'TAB', '00', 'AT', NULL, 'QDocuPag', 'ContaCtb'", "'TABX', '00', 'AT', NULL, 'NaoExiste', 'X'",
                            "'TABY', '00', 'AT', NULL, 'QDocuPag', 'NaoExiste'", "'RUIM', '01', 'XX', 5, NULL, NULL",
                            "'OUTRA', '02', 'CR', 13, NULL, NULL"})
    executar(QStringLiteral("INSERT INTO INTCONTACTI (CODCONTA, CODEMPRESA, TIPOCODCONTA, CONTAREDU, TABELA, CAMPO) "
                            "VALUES (") +
             QString::fromLatin1(linha) + ")");
  TConsulta docupag(conexao());
  // The one row an "AT" alias reads its account from. 77 is not in the chart, so the test also
  // shows that the value is taken from the field as it is.
  docupag.setSQL("SELECT 77 AS CONTACTB FROM RDB$DATABASE");
  docupag.Open();
  TConjuntosJanela janela;
  // Registered in capitals while the alias says QDocuPag, so the name has to match regardless of
  // case. The set refers to this same query object, and opening it again with another value
  // further down is seen through it.
  janela.adiciona("QDOCUPAG", &docupag);

  const QString reduzida = "O registro corrente na tabela \"IntContaCtI\" foi configurado para representar uma conta "
                           "reduzida, porém ele não possui uma conta reduzida válida!";
  const QString apelido = "O registro corrente na tabela \"IntContaCtI\" foi configurado para representar um apelido de "
                          "conta, porém ele não possui uma conta reduzida válida!";
  const QString tabela = "O registro corrente na tabela \"IntContaCtI\" foi configurado para representar um apelido de "
                         "tabela, porém não foi possível encontrar a tabela ou o campo indicado pelo mesmo!";
  const QString tipo = "O campo \"TipoCodConta\" do registro corrente na tabela \"IntContaCtI\" não está configurado "
                       "corretamente (AC, AT ou CR)!";
  // localizado tells whether the alias has a row, resolvido whether that row leads to an account.
  // With an empty mensagem no box may appear, and tipo is then not compared.
  struct Caso {
    QString codigo;
    bool porFilial, localizado, resolvido;
    int conta;
    QString mensagem;
    TTipoMensagem tipo;
  };
  const Caso casos[] = {
    {"CAIXA", true, true, true, 12, {}, TTipoMensagem::Alerta},
    {"FORN", true, true, true, 1203, {}, TTipoMensagem::Alerta},
    {"SEMCR", true, true, false, -1, reduzida, TTipoMensagem::Alerta},
    {"SEMAC", true, true, false, -1, apelido, TTipoMensagem::Alerta},
    {"TAB", true, true, true, 77, {}, TTipoMensagem::Alerta},   // "AT" ignores the branch
    {"TABX", false, true, false, -1, tabela, TTipoMensagem::Alerta},
    {"TABY", false, true, false, -1, tabela, TTipoMensagem::Alerta},
    {"RUIM", true, true, false, -1, tipo, TTipoMensagem::Informacao},
    {"OUTRA", true, false, false, -1, {}, TTipoMensagem::Alerta}, // another branch's alias
    {"OUTRA", false, true, true, 13, {}, TTipoMensagem::Alerta},
    {"NENHUM", false, false, false, -1, {}, TTipoMensagem::Alerta},
  };
  TConsulta lookup(conexao());
  lookup.setSQL(kSqlLocalizaIntConta);
  TConsulta lookupSql(conexao());
  lookupSql.setSQL(kSqlLocalizaIntContaSql);
  for (const Caso& c : casos) {
    // Each case runs through both pairs of functions, each with the query text made for it, and
    // the two must give the same results and messages.
    for (TConsulta* q : {&lookup, &lookupSql}) {
      const bool sql = q == &lookupSql;
      const int antes = roteiro->caixas().size();
      const bool localizado = sql ? FLocalizaIntContaSql(*q, "01", c.codigo, c.porFilial)
                                  : FLocalizaIntConta(*q, "01", c.codigo, c.porFilial);
      ASSERT_EQ(c.localizado, localizado) << c.codigo.toStdString();
      // With no row found there is nothing to resolve, and the next step works on the current row
      // of the query.
      if (!localizado) continue;
      // A marker: when the alias leads to no account, the function must leave the variable as it
      // was, and -1 is what the cases expect.
      int conta = -1;
      EXPECT_EQ(c.resolvido, sql ? FContaIntegracaoSql(*q, &janela, c.porFilial, conta, "01")
                                 : FContaIntegracao(*q, &janela, c.porFilial, conta, "01"))
        << c.codigo.toStdString();
      EXPECT_EQ(c.conta, conta) << c.codigo.toStdString();
      ASSERT_EQ(antes + (c.mensagem.isEmpty() ? 0 : 1), roteiro->caixas().size()) << c.codigo.toStdString();
      if (!c.mensagem.isEmpty()) {
        EXPECT_EQ(c.mensagem, roteiro->ultimoTexto());
        EXPECT_EQ(c.tipo, roteiro->caixas().last().tipo);
      }
    }
  }
  // An "AT" field of 0 resolves nothing and says nothing.
  docupag.setSQL("SELECT 0 AS CONTACTB FROM RDB$DATABASE");
  docupag.Open();
  // Puts the query on the TAB row, which FContaIntegracao then reads as the current one.
  ASSERT_TRUE(FLocalizaIntConta(lookup, "01", "TAB", true));
  int conta = -1;
  const int antes = roteiro->caixas().size();
  EXPECT_FALSE(FContaIntegracao(lookup, &janela, true, conta, "01"));
  EXPECT_EQ(antes, roteiro->caixas().size());
}

TEST_F(Contabil, ContasDoLancamentoComPerguntaNaPesquisaDeContas)
{
  executar("INSERT INTO INTCONTACTI (CODCONTA, CODEMPRESA, TIPOCODCONTA, CONTAREDU) VALUES ('CAIXA', '01', 'CR', 12)");
  executar("INSERT INTO INTCONTACTI (CODCONTA, CODEMPRESA, TIPOCODCONTA, CONTAREDU) VALUES ('FORN', '01', 'AC', 1203)");
  // There are two lookup queries because each variant of the function has its own text: this one
  // goes with FContasLancamentoContabilSql, and classico with FContasLancamentoContabil.
  TConsulta lookup(conexao());
  lookup.setSQL(kSqlLocalizaIntContaSql);
  TConsulta classico(conexao());
  classico.setSQL(kSqlLocalizaIntConta);
  TConsulta regra(conexao());
  // Builds the rule of an entry as a single row with the two aliases. The CAST gives both columns
  // the same type whatever the length of the alias, which must fit in 8 characters.
  const auto defineRegra = [&](const QString& debito, const QString& credito) {
    regra.setSQL("SELECT CAST('" + debito + "' AS VARCHAR(8)) AS DEBITO, CAST('" + credito +
                 "' AS VARCHAR(8)) AS CREDITO FROM RDB$DATABASE");
    regra.Open();
  };
  const QString pedeDebito = "Favor informar a conta contábil de débito para este lançamento.";
  const QString pedeCredito = "Favor informar a conta contábil de crédito para este lançamento.";

  // Both resolved: no question.
  defineRegra("CAIXA", "FORN");
  int debito = 0, credito = 0;
  // No set of window queries is passed, as the aliases used here are of types CR and AC and read
  // no field from one.
  EXPECT_TRUE(FContasLancamentoContabilSql(regra, lookup, nullptr, debito, credito, true, true, "01"));
  EXPECT_EQ(12, debito);
  EXPECT_EQ(1203, credito);
  EXPECT_TRUE(roteiro->caixas().isEmpty());

  // A missing debit without asking: false, the credit set.
  defineRegra("NADA", "FORN");
  debito = credito = 0;
  // The first of the two flags turns the debit question off. NADA has no row, so the debit stays 0
  // and the call fails, but the credit is still looked up and returned.
  EXPECT_FALSE(FContasLancamentoContabilSql(regra, lookup, nullptr, debito, credito, false, true, "01"));
  EXPECT_EQ(0, debito);
  EXPECT_EQ(1203, credito);
  EXPECT_TRUE(roteiro->caixas().isEmpty());

  // Asking: the user picks the debit account in the search window.
  QStringList legendas;
  QList<QList<int>> listadas;
  QList<int> escolhas{14};
  // Takes the place of showing the window: it notes the title and the accounts listed, then acts
  // as the user. Each window uses up one entry of escolhas; with none left it presses Cancel.
  TExecutorModal::setExecutor([&](QDialog* d) {
    auto* janela = qobject_cast<TFMostraContas*>(d);
    EXPECT_NE(nullptr, janela);
    legendas << d->windowTitle();
    QList<int> contas;
    for (int i = 0; i < janela->dados()->RecordCount(); ++i) contas << janela->dados()->valor(i, "CONTAREDU").toInt();
    std::sort(contas.begin(), contas.end());
    listadas << contas;
    if (escolhas.isEmpty()) {
      d->findChild<QPushButton*>("BtCancelar")->click();
    } else {
      const int escolha = escolhas.takeFirst();
      auto* grade = d->findChild<TGradeDados*>("DBGrid1");
      // The row number in the data is also the row number in the grid, so the account is selected
      // by moving the grid to the row where it was found.
      for (int i = 0; i < janela->dados()->RecordCount(); ++i)
        if (janela->dados()->valor(i, "CONTAREDU").toInt() == escolha) grade->setRegistroAtual(i);
      d->findChild<QPushButton*>("BtOk")->click();
    }
    return d->result();
  });
  debito = credito = 0;
  // The debit is asked for and the credit comes from its alias, so one message and one window
  // appear, and the account picked, 14, is returned.
  EXPECT_TRUE(FContasLancamentoContabil(regra, classico, nullptr, debito, credito, true, true, "01"));
  EXPECT_EQ(14, debito);
  EXPECT_EQ(1203, credito);
  EXPECT_EQ(QStringList{"Contas Contábeis Débito"}, legendas);
  EXPECT_EQ((QList<int>{12, 14}), listadas.value(0)) << "analytic accounts of nature D or I";
  ASSERT_EQ(1, roteiro->caixas().size());
  EXPECT_EQ(pedeDebito, roteiro->ultimoTexto());
  EXPECT_EQ(TTipoMensagem::Informacao, roteiro->caixas().last().tipo);

  // Both missing: the debit is picked, the credit question is cancelled.
  defineRegra("NADA", "NADA");
  legendas.clear();
  listadas.clear();
  // One choice for two windows: the debit window takes 12 and the credit window finds the list
  // empty and cancels.
  escolhas = {12};
  debito = credito = 0;
  // Cancelling the credit makes the call fail, but the debit already picked stays in its variable.
  EXPECT_FALSE(FContasLancamentoContabil(regra, classico, nullptr, debito, credito, true, true, "01"));
  EXPECT_EQ(12, debito);
  EXPECT_EQ(0, credito);
  EXPECT_EQ((QStringList{"Contas Contábeis Débito", "Contas Contábeis Crédito"}), legendas);
  // Analytic accounts whose nature of entries is C or I. Account 13 belongs to branch 02 and is
  // listed because accounts per branch is still off at this point.
  EXPECT_EQ((QList<int>{13, 14, 1203}), listadas.value(1));
  EXPECT_EQ(pedeCredito, roteiro->ultimoTexto());

  // Accounts per branch and none of the nature there: the window says so and is not shown.
  ContasFilialAtiva = true;
  // Removes accounts 1, 12 and 14. Branch 01 keeps 1203, which takes credits only, and the other
  // account left, 13, belongs to branch 02, so there is no debit account to offer.
  executar("DELETE FROM CONTACT WHERE CODEMPRESA = '01' AND NATLANCAMENTOS IN ('D', 'I')");
  legendas.clear();
  defineRegra("NADA", "FORN");
  EXPECT_FALSE(FContasLancamentoContabil(regra, classico, nullptr, debito, credito, true, true, "01"));
  // An empty list of titles proves that the executor was never called, so the user gets the
  // message and no empty window.
  EXPECT_TRUE(legendas.isEmpty());
  EXPECT_EQ("Não localizou nenhuma Conta de Débito na Empresa atual !", roteiro->ultimoTexto());
}

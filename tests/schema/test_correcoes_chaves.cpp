// The key repairs every update runs before the dictionary repair: each
// brings its table from an older key to the final one, fills what the new
// key needs, and on a database already in the final state only reads.
#include "UEsquemaTeste.h"
#include "core/base/UExcecao.h"

namespace {

using Correcao = void (TUtilsAtualizaBD::*)();

// One query to run once the fix is over, and the text its single value must equal. Queries over
// several rows fold them into one value with LIST, so row count, order and content are checked
// together.
struct Verificacao {
  const char* consulta;
  // Compared as text, counts included ("0", "1"). The brackets in some queries tell an empty
  // string from a null: in SQL, joining a null gives null, and LIST skips nulls. With the RELPRFO
  // rows '' and 'X9' the list is "[],[X9]", while a first row left null would give just "[X9]".
  const char* esperado;
};

// One case of the table-driven test: prepare an older layout, run one fix, then check the report,
// the failure raised and the resulting data, each on its own. The initialisers are positional, so
// a field added or moved here must be followed in each case.
struct CasoCorrecao {
  const char* nome;
  // The separator is not a semicolon because the EXECUTE BLOCK texts hold semicolons of their own.
  // Statement order matters: the RELPRFO case with repeated rows drops the older key before its
  // second INSERT, since both rows share '000001', '000002', 'S' and that key would refuse the
  // second one.
  QString preparo; // statements separated by "\n/\n"
  Correcao correcao;
  // Must not be null, as the loop reads its first character to choose the check. A case may have
  // this empty and still expect a failure: RELPRFO with repeated rows raises without reporting.
  const char* erro;    // beginning of the report "title | detail" when the fix fails; empty: no failure
  // Null and "" mean different things here. Null demands that nothing is raised; "" demands a
  // failure with some message but accepts whatever it says, since each string starts with the
  // empty one.
  const char* excecao; // beginning of the failure raised ("": any); null: no failure
  // Also run when a failure is expected, to show what it leaves behind: no primary key on RELPRFO,
  // or both repeated rows still in SUBGRADE.
  std::vector<Verificacao> verificacoes;
};

// Gives the key as name, colon and columns, for example "PK_SUBGRADE:CODSUBGRADE,TIPODIVISAO". The
// inner SELECT sorts by segment position before LIST joins the names, so a key with the right
// columns in another order does not match. A table without a primary key yields no row.
const char* const kChavePrimaria =
  "SELECT TRIM(C.RDB$CONSTRAINT_NAME) || ':' || (SELECT LIST(TRIM(S.RDB$FIELD_NAME), ',') FROM (SELECT "
  "S2.RDB$FIELD_NAME FROM RDB$INDEX_SEGMENTS S2 WHERE S2.RDB$INDEX_NAME = C.RDB$INDEX_NAME ORDER BY "
  "S2.RDB$FIELD_POSITION) S) FROM RDB$RELATION_CONSTRAINTS C WHERE C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' AND "
  "C.RDB$RELATION_NAME = '%1'";

QString chaveDe(const char* tabela) { return QString::fromLatin1(kChavePrimaria).arg(QLatin1String(tabela)); }

// The table's primary key taken away (the tables stay: others depend on
// them), then the older key and rows of the case.
QString semChave(const char* tabela, const char* depois)
{
  // The rows go first, so the case starts from an empty table. The constraint is looked up by type
  // and not by an assumed name, and N stays null when there is no key, which skips the drop. The
  // drop goes through EXECUTE STATEMENT because a block cannot hold DDL directly. One arg() call
  // fills all three %1 marks, and the text of the case is appended after it, so it is not subject
  // to the replacement.
  return QStringLiteral("DELETE FROM %1\n/\n"
                        "EXECUTE BLOCK AS DECLARE N VARCHAR(63); BEGIN SELECT TRIM(RDB$CONSTRAINT_NAME) FROM "
                        "RDB$RELATION_CONSTRAINTS WHERE RDB$RELATION_NAME = '%1' AND RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                        "INTO N; IF (N IS NOT NULL) THEN EXECUTE STATEMENT 'ALTER TABLE %1 DROP CONSTRAINT ' || N; END\n/\n")
           .arg(QLatin1String(tabela)) +
         QString::fromUtf8(depois);
}

// The tables of two fixes with their older keys.
#define kNfsaidiAntiga                                                                                               \
  "RECREATE TABLE NFSAIDIRESSARCIMENTOST (CODEMPRESA VARCHAR(2) NOT NULL, NUMNF VARCHAR(8) NOT NULL, SERIE "         \
  "VARCHAR(2) NOT NULL, CODPROD VARCHAR(6) NOT NULL, CODGRADE VARCHAR(4) NOT NULL, CODITEM INTEGER NOT NULL, "       \
  "VALORICMSST DOUBLE PRECISION)\n/\n"                                                                              \
  "ALTER TABLE NFSAIDIRESSARCIMENTOST ADD CONSTRAINT PK_NFSAIDIRESSARCIMENTOST PRIMARY KEY (CODEMPRESA, NUMNF, "     \
  "SERIE, CODPROD, CODGRADE, CODITEM)\n/\n"
// A macro and not a constant, so that the compiler joins it to the literals each case writes after
// it; the closing separator keeps the next statement apart. RECREATE drops the previous table with
// its rows and triggers, so each case begins without them. MATRICULA accepts nulls here, though
// the final key includes it.
#define kLiqReceberConvAntiga                                                                                        \
  "RECREATE TABLE LIQRECEBERCONV (CODEMPRESA VARCHAR(2) NOT NULL, ORDEMLIQRECEBER INTEGER NOT NULL, CONVENIO "       \
  "VARCHAR(4) NOT NULL, MATRICULA VARCHAR(20), VALOR DOUBLE PRECISION)\n/\n"                                       \
  "ALTER TABLE LIQRECEBERCONV ADD CONSTRAINT PK_LIQRECEBERCONV PRIMARY KEY (CODEMPRESA, ORDEMLIQRECEBER, "           \
  "CONVENIO)\n/\n"

} // namespace

class CorrecoesChaves : public EsquemaTeste {};

// On the database the dictionary gives, every fix finds its final key and
// changes nothing.
TEST_F(CorrecoesChaves, NaChaveFinalNenhumaMudaNada)
{
  auto motor = novoMotor();
  // Taken before the first fix runs, as the state that all six must leave untouched.
  const QString antes = retrato();
  // The list is written by hand: a new repair is covered only once it is added here. One motor
  // serves all the calls, in this order.
  for (Correcao c : {&TUtilsAtualizaBD::PAtualizaChavePrimariaRelprfo, &TUtilsAtualizaBD::PAtualizaChavePrimariaCsosnProd,
                     &TUtilsAtualizaBD::PAtualizaChavePrimariaSubgrade,
                     &TUtilsAtualizaBD::PAtualizaIdNfsaidiRessarcimentoSt,
                     &TUtilsAtualizaBD::PAtualizaChavePrimariaLiqReceberConv,
                     &TUtilsAtualizaBD::PAtualizaLocalizacaoEstoqueFilial})
    ((*motor).*c)();
  EXPECT_EQ(retrato(), antes);
  // Needed besides the comparison above: a fix that failed, reported it and left the database as
  // it was would pass that one.
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// Each fix from an older key: the final key (or what the dictionary needs to
// make it), the values it fills, the objects it makes; and its failures,
// reported and raised as each one does.
TEST_F(CorrecoesChaves, DaChaveAntigaAFinal)
{
  filaOfflineDoTeste();
  // The least obvious expectations: two old NFSAIDIRESSARCIMENTOST rows get ID 1 and 2 and leave
  // the generator at 2, so the next number is 3, while an empty table leaves it at 0. The
  // LIQRECEBERCONV triggers are created with empty bodies, so the MVINTEGGERAL rows appear only if
  // the fix rewrote them. Inserting '01', 7, '0002', 'M1' gives I, the table name and
  // /01/7/0002/M1/, with MATRICULA as the fourth key part; the update and the delete give the same
  // with A and E.
  const CasoCorrecao casos[] = {
    {"RELPRFO com a chave sem o código do fornecedor",
     semChave("RELPRFO", "ALTER TABLE RELPRFO ALTER CODPRODFORNEC DROP NOT NULL\n/\n"
                         "ALTER TABLE RELPRFO ADD CONSTRAINT PK_RELPRFO PRIMARY KEY (CODPROD, CODFORNEC, PRINCIPAL)\n/\n"
                         "INSERT INTO RELPRFO (CODPROD, CODFORNEC, PRINCIPAL, CODPRODFORNEC) VALUES ('000001', "
                         "'000002', 'S', NULL)\n/\n"
                         "INSERT INTO RELPRFO (CODPROD, CODFORNEC, PRINCIPAL, CODPRODFORNEC) VALUES ('000001', "
                         "'000003', 'S', 'X9')"),
     &TUtilsAtualizaBD::PAtualizaChavePrimariaRelprfo, "", nullptr,
     {{"SELECT LIST('[' || CODPRODFORNEC || ']', ',') FROM (SELECT * FROM RELPRFO ORDER BY CODFORNEC)", "[],[X9]"}}},
    // Two rows that the filled column makes equal: the key cannot be made,
    // and the failure leaves unreported for the run to tell.
    {"RELPRFO com linhas que ficam repetidas",
     semChave("RELPRFO", "ALTER TABLE RELPRFO ALTER CODPRODFORNEC DROP NOT NULL\n/\n"
                         "ALTER TABLE RELPRFO ADD CONSTRAINT PK_RELPRFO PRIMARY KEY (CODPROD, CODFORNEC, PRINCIPAL)\n/\n"
                         "INSERT INTO RELPRFO (CODPROD, CODFORNEC, PRINCIPAL, CODPRODFORNEC) VALUES ('000001', "
                         "'000002', 'S', NULL)\n/\n"
                         "ALTER TABLE RELPRFO DROP CONSTRAINT PK_RELPRFO\n/\n"
                         "INSERT INTO RELPRFO (CODPROD, CODFORNEC, PRINCIPAL, CODPRODFORNEC) VALUES ('000001', "
                         "'000002', 'S', '')"),
     &TUtilsAtualizaBD::PAtualizaChavePrimariaRelprfo, "", "",
     {{"SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$RELATION_NAME = 'RELPRFO' AND RDB$CONSTRAINT_TYPE = "
       "'PRIMARY KEY'", "0"}}},
    {"CSOSN_PROD sem tipo de pessoa e operação na chave",
     semChave("CSOSN_PROD", "ALTER TABLE CSOSN_PROD ALTER TIPOPESSOA DROP NOT NULL\n/\n"
                            "ALTER TABLE CSOSN_PROD ALTER OPERACAO DROP NOT NULL\n/\n"
                            "ALTER TABLE CSOSN_PROD ADD CONSTRAINT PK_CSOSN_PROD PRIMARY KEY (CODCSOSN, CODPROD)\n/\n"
                            "INSERT INTO CSOSN_PROD (CODCSOSN, CODPROD, TIPOPESSOA, OPERACAO) VALUES ('101', "
                            "'000001', NULL, NULL)"),
     &TUtilsAtualizaBD::PAtualizaChavePrimariaCsosnProd, "", nullptr,
     {{"SELECT '[' || TIPOPESSOA || '][' || OPERACAO || ']' FROM CSOSN_PROD", "[][]"}}},
    {"SUBGRADE com a chave só no código",
     semChave("SUBGRADE", "ALTER TABLE SUBGRADE ADD CONSTRAINT PK_SUBGRADE PRIMARY KEY (CODSUBGRADE)\n/\n"
                          "INSERT INTO SUBGRADE (TIPODIVISAO, CODSUBGRADE, DESCSUBGRADE) VALUES (1, '01', 'P')"),
     &TUtilsAtualizaBD::PAtualizaChavePrimariaSubgrade, "", nullptr, {{"SELECT COUNT(*) FROM SUBGRADE", "1"}}},
    {"SUBGRADE com linhas repetidas na chave final",
     semChave("SUBGRADE", "INSERT INTO SUBGRADE (TIPODIVISAO, CODSUBGRADE, DESCSUBGRADE) VALUES (1, '01', 'P')\n/\n"
                          "INSERT INTO SUBGRADE (TIPODIVISAO, CODSUBGRADE, DESCSUBGRADE) VALUES (1, '01', 'M')"),
     &TUtilsAtualizaBD::PAtualizaChavePrimariaSubgrade,
     "fbAtualizaEstruturaConstraint TAB:SUBGRADE CAMP:PK_SUBGRADE | Exceção: Existem registros duplicados em relação "
     "a chave primaria da tabela SUBGRADE",
     "Houve um problema ao atualizar o banco de dados.\r",
     {{"SELECT COUNT(*) FROM SUBGRADE", "2"}}},
    {"NFSAIDIRESSARCIMENTOST vazia ganha o identificador, o generator e o trigger",
     kNfsaidiAntiga
     "EXECUTE BLOCK AS BEGIN IF (EXISTS(SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = "
     "'G_NFSAIDIRESSARCIMENTOST_ID')) THEN EXECUTE STATEMENT 'DROP SEQUENCE G_NFSAIDIRESSARCIMENTOST_ID'; END",
     &TUtilsAtualizaBD::PAtualizaIdNfsaidiRessarcimentoSt, "", nullptr,
     {{"SELECT COALESCE(RDB$NULL_FLAG, 0) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'NFSAIDIRESSARCIMENTOST' "
       "AND RDB$FIELD_NAME = 'ID'", "1"},
      {"SELECT GEN_ID(G_NFSAIDIRESSARCIMENTOST_ID, 0) FROM RDB$DATABASE", "0"},
      {"SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'NFSAIDIRESSARCIMENTOST_BI0' AND "
       "RDB$TRIGGER_TYPE = 1 AND COALESCE(RDB$TRIGGER_INACTIVE, 0) = 0", "1"},
      {"SELECT COUNT(*) FROM NFSAIDIRESSARCIMENTOST", "0"},
      // The key on ID is left to the dictionary repair.
      {"SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$RELATION_NAME = 'NFSAIDIRESSARCIMENTOST' AND "
       "RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'", "0"}}},
    {"NFSAIDIRESSARCIMENTOST com linhas numeradas a partir de 1",
     kNfsaidiAntiga
     "INSERT INTO NFSAIDIRESSARCIMENTOST VALUES ('01', '00000010', '1', '000001', '0001', 1, 2.5)\n/\n"
     "INSERT INTO NFSAIDIRESSARCIMENTOST VALUES ('01', '00000010', '1', '000001', '0001', 2, 3.5)",
     &TUtilsAtualizaBD::PAtualizaIdNfsaidiRessarcimentoSt, "", nullptr,
     {{"SELECT LIST(ID, ',') FROM (SELECT ID FROM NFSAIDIRESSARCIMENTOST ORDER BY ID)", "1,2"},
      {"SELECT GEN_ID(G_NFSAIDIRESSARCIMENTOST_ID, 0) FROM RDB$DATABASE", "2"}}},
    {"LIQRECEBERCONV sem os triggers da integração não ganha nenhum",
     kLiqReceberConvAntiga
     "INSERT INTO LIQRECEBERCONV VALUES ('01', 1, '0001', NULL, 10)",
     &TUtilsAtualizaBD::PAtualizaChavePrimariaLiqReceberConv, "", nullptr,
     {{"SELECT '[' || MATRICULA || ']' FROM LIQRECEBERCONV", "[]"},
      {"SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$RELATION_NAME = 'LIQRECEBERCONV'", "0"}}},
    {"LIQRECEBERCONV com os triggers da integração refeitos na chave nova",
     kLiqReceberConvAntiga
     "CREATE TRIGGER LIQRECEBERCONV_INC FOR LIQRECEBERCONV ACTIVE AFTER INSERT POSITION 0 AS BEGIN END\n/\n"
     "CREATE TRIGGER LIQRECEBERCONV_ALT FOR LIQRECEBERCONV ACTIVE AFTER UPDATE POSITION 0 AS BEGIN END\n/\n"
     "CREATE TRIGGER LIQRECEBERCONV_EXC FOR LIQRECEBERCONV ACTIVE AFTER DELETE POSITION 0 AS BEGIN END",
     &TUtilsAtualizaBD::PAtualizaChavePrimariaLiqReceberConv, "", nullptr,
     {{"EXECUTE BLOCK RETURNS (R VARCHAR(200)) AS BEGIN "
       "INSERT INTO LIQRECEBERCONV VALUES ('01', 7, '0002', 'M1', 5); "
       "UPDATE LIQRECEBERCONV SET VALOR = 6; DELETE FROM LIQRECEBERCONV; "
       "SELECT LIST(ACAO || TABELA || '/' || CHAVE0 || '/' || CHAVE1 || '/' || CHAVE2 || '/' || CHAVE3 || '/' || "
       "CHAVE4 || CHAVE9, ';') FROM MVINTEGGERAL INTO R; SUSPEND; END",
       "ILIQRECEBERCONV/01/7/0002/M1/;ALIQRECEBERCONV/01/7/0002/M1/;ELIQRECEBERCONV/01/7/0002/M1/"}}},
    {"LIQRECEBERCONV com um convênio nulo falha e relata",
     "RECREATE TABLE LIQRECEBERCONV (CODEMPRESA VARCHAR(2) NOT NULL, ORDEMLIQRECEBER INTEGER NOT NULL, CONVENIO "
     "VARCHAR(4), MATRICULA VARCHAR(20), VALOR DOUBLE PRECISION)\n/\n"
     "INSERT INTO LIQRECEBERCONV VALUES ('01', 1, NULL, NULL, 10)",
     &TUtilsAtualizaBD::PAtualizaChavePrimariaLiqReceberConv, "Atualização Tabela LIQRECEBERCONV | Exceção: ", "",
     {{"SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$RELATION_NAME = 'LIQRECEBERCONV' AND "
       "RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'", "0"}}},
    // A table made of the identifier alone could not be numbered by branch
    // (and would stop every update): the dictionary repair makes it whole.
    {"LOCALIZACAOESTOQUEFILIAL ausente fica para o dicionário",
     "DROP TABLE LOCALIZACAOESTOQUEFILIAL", &TUtilsAtualizaBD::PAtualizaLocalizacaoEstoqueFilial, "", nullptr,
     {{"SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'LOCALIZACAOESTOQUEFILIAL'", "0"}}},
  };
  // The cases share one database and run in this order, each on what the one before left, so every
  // preparation must itself reset the table it uses.
  for (const CasoCorrecao& c : casos) {
    SCOPED_TRACE(c.nome);
    sql(c.preparo, "\n/\n");
    // Emptied after the preparation and before the fix: the case with the integration triggers
    // lists this table without a filter, so a row left from earlier would show up in its text.
    sql("DELETE FROM MVINTEGGERAL");
    erros.clear();
    // Created after the preparation, so each case has its own motor and it meets the table already
    // in the older layout.
    auto motor = novoMotor();
    QString falha;
    try {
      ((*motor).*(c.correcao))();
    } catch (const EErro& e) {
      // An empty text stands for "nothing raised" below. Only EErro is caught; another type of
      // exception leaves the loop and fails the test.
      falha = e.mensagem();
    }
    if (c.excecao) {
      // Checked apart from the prefix, because an empty expected prefix would also match when
      // nothing was raised.
      EXPECT_FALSE(falha.isEmpty());
      EXPECT_TRUE(falha.startsWith(QString::fromUtf8(c.excecao))) << falha.toStdString();
    } else {
      EXPECT_TRUE(falha.isEmpty()) << falha.toStdString();
    }
    if (*c.erro) {
      // An assertion that ends the test, since last() may not be called on an empty list; the
      // cases after this one are then not run.
      ASSERT_FALSE(erros.isEmpty());
      // Only the last report is compared, and only its beginning, so the detail after "Exceção: "
      // may vary.
      EXPECT_TRUE(erros.last().startsWith(QString::fromUtf8(c.erro))) << erros.join('\n').toStdString();
    } else {
      EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    }
    for (const Verificacao& v : c.verificacoes) EXPECT_EQ(valor(QString::fromUtf8(v.consulta)), QString::fromUtf8(v.esperado)) << v.consulta;
  }
}

// The final keys the fixes that make their own leave behind, and a second
// run that finds them and changes nothing.
TEST_F(CorrecoesChaves, ChavesFinaisEDepoisNada)
{
  const struct {
    const char* tabela;
    QString preparo;
    Correcao correcao;
    // Same form as chaveDe returns: constraint name, colon, columns in key order. In each case the
    // older key's columns come first and the fix adds the missing ones at the end, as
    // CODPRODFORNEC in RELPRFO.
    const char* chave;
  } casos[] = {
    {"RELPRFO",
     semChave("RELPRFO", "ALTER TABLE RELPRFO ADD CONSTRAINT PK_RELPRFO PRIMARY KEY (CODPROD, CODFORNEC, PRINCIPAL)"),
     &TUtilsAtualizaBD::PAtualizaChavePrimariaRelprfo, "PK_RELPRFO:CODPROD,CODFORNEC,PRINCIPAL,CODPRODFORNEC"},
    {"CSOSN_PROD",
     semChave("CSOSN_PROD", "ALTER TABLE CSOSN_PROD ADD CONSTRAINT PK_CSOSN_PROD PRIMARY KEY (CODCSOSN, CODPROD)"),
     &TUtilsAtualizaBD::PAtualizaChavePrimariaCsosnProd, "PK_CSOSN_PROD:CODCSOSN,CODPROD,TIPOPESSOA,OPERACAO"},
    {"SUBGRADE",
     semChave("SUBGRADE", "ALTER TABLE SUBGRADE ADD CONSTRAINT PK_SUBGRADE PRIMARY KEY (CODSUBGRADE)"),
     &TUtilsAtualizaBD::PAtualizaChavePrimariaSubgrade, "PK_SUBGRADE:CODSUBGRADE,TIPODIVISAO"},
    {"LIQRECEBERCONV",
     semChave("LIQRECEBERCONV", "ALTER TABLE LIQRECEBERCONV ADD CONSTRAINT PK_LIQRECEBERCONV PRIMARY KEY (CODEMPRESA, "
                                "ORDEMLIQRECEBER, CONVENIO)"),
     &TUtilsAtualizaBD::PAtualizaChavePrimariaLiqReceberConv,
     "PK_LIQRECEBERCONV:CODEMPRESA,ORDEMLIQRECEBER,CONVENIO,MATRICULA"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tabela);
    // No rows are inserted here, so filling columns and repeated rows play no part: what is tested
    // is the key alone.
    sql(c.preparo, "\n/\n");
    auto motor = novoMotor();
    ((*motor).*(c.correcao))();
    EXPECT_EQ(valor(chaveDe(c.tabela)), c.chave);
    // Taken after the first run, so its changes are the baseline. The second run uses a new motor
    // and has to recognise the final key from the database, not from anything the first motor
    // kept.
    const QString antes = retrato();
    ((*novoMotor()).*(c.correcao))();
    EXPECT_EQ(retrato(), antes);
  }
  // The list is not cleared between the cases, so a report from either run of any table fails
  // here; the joined text shows which.
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

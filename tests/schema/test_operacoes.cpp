// The update helper library on a real embedded database: every schema
// operation reaches its target and, called again, changes nothing; the
// edge cases of the data writers and readers.
#include "UEsquemaTeste.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "schema/UEstadosGuardados.h"
#include "schema/steps/UChavePedidoSequencia.h"
#include "UFormatoDicionario.h"
#include <functional>
#include <new>

namespace {

// One check on the database: a query that gives a single value, and the text that value must have.
// The loops decode the expected text with QString::fromUtf8, since some of it carries accents,
// such as "Código,Nome da coisa".
struct VerificacaoOperacao {
  const char* consulta;
  const char* esperado;
};

// One row of the table in the first test. The preparation runs once and the operation twice on the
// same engine; the checks are read after the first call, so they prove the target was reached,
// while the second call is judged by comparing snapshots. An operation must therefore end in the
// same state when it starts from its own result.
struct CasoIdempotencia {
  const char* nome;
  const char* preparo;
  std::function<void(TUtilsAtualizaBD&)> operacao;
  std::vector<VerificacaoOperacao> verificacoes;
};

QString campoInfo(const char* tabela, const char* campo, const char* coluna)
{
  return QStringLiteral("SELECT COALESCE(CAST(%3 AS VARCHAR(100)), '-') FROM RDB$RELATION_FIELDS "
                        "WHERE RDB$RELATION_NAME = '%1' AND RDB$FIELD_NAME = '%2'")
    .arg(QLatin1String(tabela), QLatin1String(campo), QLatin1String(coluna));
}

} // namespace

// The fixture adds nothing of its own: sql, valor, novoMotor, retrato, erros and progresso come in
// with EsquemaTeste and its header. What engines report gathers in erros, so tests that run
// several cases clear it between them.
class Operacoes : public EsquemaTeste {};

// The cases run one after another in the same database and nothing drops their tables in between.
// Each case therefore has object names of its own (C1, C2, C2B and so on), and a new case needs
// names that are still free.
TEST_F(Operacoes, CadaOperacaoChegaAoAlvoEDepoisNaoMudaNada)
{
  const std::vector<CasoIdempotencia> casos = {
    {"coluna nova com default preenche as linhas",
     "CREATE TABLE C1 (ID INTEGER NOT NULL); INSERT INTO C1 VALUES (1); INSERT INTO C1 VALUES (2)",
     [](TUtilsAtualizaBD& u) { u.fbAtualizaCampo("C1", "OBS", "VARCHAR10", "", "X"); },
     {{"SELECT COUNT(*) FROM C1 WHERE OBS = 'X'", "2"}}},
    {"coluna NOT NULL sem default numa tabela com linhas",
     "CREATE TABLE C2 (ID INTEGER NOT NULL); INSERT INTO C2 VALUES (1)",
     [](TUtilsAtualizaBD& u) { u.fbAtualizaCampo("C2", "COD", "VARCHAR10", "NOT NULL", ""); },
     {{"SELECT COUNT(*) FROM C2 WHERE COD = ''", "1"}, {"SELECT RDB$NULL_FLAG FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'C2' AND RDB$FIELD_NAME = 'COD'", "1"}}},
    {"coluna de código nova numa tabela com linhas: brancos nas linhas, sem default na coluna",
     "CREATE TABLE C2B (ID INTEGER NOT NULL); INSERT INTO C2B VALUES (1); INSERT INTO C2B VALUES (2)",
     [](TUtilsAtualizaBD& u) {
       // Both ways of adding a column meet here: a nullable one added directly and a NOT NULL one
       // added inside PExecutaEmLote. Two rows exist beforehand, so the count of 2 shows that both
       // were filled; the database ignores trailing blanks when comparing, so a CHAR full of
       // blanks equals ''. The next check finds no default source, which shows the fill value did
       // not stay behind on the columns.
       u.fbAtualizaCampo("C2B", "COD", "CHAR6", "", "");
       u.PExecutaEmLote([&u] { u.fbAtualizaCampo("C2B", "FILIAL", "CHAR2", "NOT NULL", ""); });
     },
     {{"SELECT COUNT(*) FROM C2B WHERE COD = '' AND FILIAL = ''", "2"},
      {"SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'C2B' AND RDB$DEFAULT_SOURCE IS NOT NULL", "0"},
      {"SELECT TRIM(RDB$FIELD_SOURCE) || '/' || COALESCE(RDB$NULL_FLAG, 0) FROM RDB$RELATION_FIELDS "
       "WHERE RDB$RELATION_NAME = 'C2B' AND RDB$FIELD_NAME = 'FILIAL'", "CHAR2/1"}}},
    {"tabela ausente criada pela primeira coluna", "",
     [](TUtilsAtualizaBD& u) { u.fbAtualizaCampo("C3", "ID", "INTEIRO", "NOT NULL", ""); },
     {{"SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'C3'", "1"}}},
    {"nulos preenchidos antes de NOT NULL",
     "CREATE TABLE C4 (ID INTEGER NOT NULL, NOME VARCHAR10); INSERT INTO C4 (ID) VALUES (1); "
     "INSERT INTO C4 VALUES (2, 'B')",
     [](TUtilsAtualizaBD& u) { u.fbAtualizaCampo("C4", "NOME", "VARCHAR10", "NOT NULL", "SEM"); },
     {{"SELECT LIST(NOME, ',') FROM (SELECT NOME FROM C4 ORDER BY ID)", "SEM,B"}}},
    {"coluna obrigatória fica anulável", "CREATE TABLE C5 (ID INTEGER NOT NULL, NOME VARCHAR10 NOT NULL)",
     [](TUtilsAtualizaBD& u) { u.fbAtualizaCampo("C5", "NOME", "VARCHAR10", "", ""); },
     {{"SELECT COALESCE(RDB$NULL_FLAG, 0) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'C5' AND RDB$FIELD_NAME = 'NOME'", "0"}}},
    {"domínio e NOT NULL pedem duas chamadas", "CREATE TABLE C6 (NOME VARCHAR10)",
     [](TUtilsAtualizaBD& u) {
       // A change of domain and a NOT NULL are reached in two steps: the first call moves the
       // column to VARCHAR20, the next sets the flag. With a single call here the snapshot would
       // catch the halfway state, and the repeated operation would then change it and fail the
       // comparison.
       u.fbAtualizaCampo("C6", "NOME", "VARCHAR20", "NOT NULL", "");
       u.fbAtualizaCampo("C6", "NOME", "VARCHAR20", "NOT NULL", "");
     },
     {{"SELECT TRIM(RDB$FIELD_SOURCE) || '/' || RDB$NULL_FLAG FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'C6'", "VARCHAR20/1"}}},
    {"descrições de tabela e coluna", "CREATE TABLE C7 (ID INTEGER)",
     [](TUtilsAtualizaBD& u) {
       // The table text is the same in the direct call and in the later fbAtualizaCampo, so the
       // calls do not overwrite each other with different values. The check sorts by column name,
       // so ID comes before NOME and the list reads "Código,Nome da coisa".
       u.VerificaDescricaoTabela("C7", "Tabela sete");
       u.VerificaDescricaoCampo("ID", "C7", "Código");
       u.fbAtualizaCampo("C7", "NOME", "VARCHAR10", "", "", "Tabela sete", "Nome da coisa");
       u.fbAtualizaDescricaoCampo("NOME", "C7", "Nome da coisa");
     },
     {{"SELECT CAST(RDB$DESCRIPTION AS VARCHAR(50)) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'C7'", "Tabela sete"},
      {"SELECT LIST(CAST(RDB$DESCRIPTION AS VARCHAR(50)), ',') FROM (SELECT RDB$DESCRIPTION FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'C7' ORDER BY RDB$FIELD_NAME)", "Código,Nome da coisa"}}},
    {"domínio existente não é alterado", "CREATE DOMAIN DOM8 AS VARCHAR(7)",
     [](TUtilsAtualizaBD& u) {
       // DOM8 already exists with length 7 and keeps it although 5 is asked for; DOM8B does not
       // exist and is created with 5. Hence "7,5": the second name shows that the requested type
       // does take effect when the domain is new.
       u.fbAtualizaEstruturaDominio("DOM8", "VARCHAR(5)");
       u.fbAtualizaEstruturaDominio("DOM8B", "VARCHAR(5)");
     },
     {{"SELECT LIST(RDB$CHARACTER_LENGTH, ',') FROM (SELECT RDB$CHARACTER_LENGTH FROM RDB$FIELDS WHERE RDB$FIELD_NAME IN ('DOM8', 'DOM8B') ORDER BY RDB$FIELD_NAME)", "7,5"}}},
    {"generator nunca recua", "CREATE GENERATOR G9; SET GENERATOR G9 TO 25",
     [](TUtilsAtualizaBD& u) {
       // G9 stands at 25, so asking for 10 or 0 leaves it alone, since going back would hand out
       // numbers already used. G9B does not exist and is created at 30. The check reads with
       // GEN_ID(name, 0), which returns the value without advancing it.
       u.fbAtualizaGenerator("G9", 10);
       u.fbAtualizaGenerator("G9", 0);
       u.fbAtualizaGenerator("G9B", 30);
     },
     {{"SELECT GEN_ID(G9, 0) || '/' || GEN_ID(G9B, 0) FROM RDB$DATABASE", "25/30"}}},
    {"índice criado e índice refeito com outras colunas",
     "CREATE TABLE C10 (A INTEGER, B INTEGER); CREATE INDEX IDX_C10B ON C10 (A)",
     [](TUtilsAtualizaBD& u) {
       // IDX_C10A is new; IDX_C10B exists on A and must be rebuilt on B and then A. The blank in
       // "B, A" is deliberate: the column comparison ignores it, so the repeated call finds the
       // same list. The check orders by segment position, because the order of columns is part of
       // what an index is.
       u.fbAtualizaEstruturaIndex("IDX_C10A", "C10", "A,B", false, false);
       u.fbAtualizaEstruturaIndex("IDX_C10B", "C10", "B, A", false, false);
     },
     {{"SELECT LIST(TRIM(RDB$FIELD_NAME), ',') FROM (SELECT RDB$FIELD_NAME FROM RDB$INDEX_SEGMENTS WHERE RDB$INDEX_NAME = 'IDX_C10B' ORDER BY RDB$FIELD_POSITION)", "B,A"}}},
    {"trigger criado, alterado e excluído", "CREATE TABLE C11 (A INTEGER, B INTEGER)",
     [](TUtilsAtualizaBD& u) {
       // The same trigger is made with one body and then given another, and the check looks for
       // the second. C11_BU is made and dropped, and dropping C11_NUNCA, which never existed, is
       // no error. On the second pass these steps run again in full, so the snapshot compares
       // where they end, not whether each of them did nothing.
       u.fbAtualizaTrigger("C11", "C11_BI", ttBeforeInsert, "BEGIN NEW.B = 1; END");
       u.fbAtualizaTrigger("C11", "C11_BI", ttBeforeInsert, "BEGIN NEW.B = 2; END");
       u.fbAtualizaTrigger("C11", "C11_BU", ttBeforeUpdate, "BEGIN NEW.B = 3; END");
       u.fbAtualizaTrigger("C11", "C11_BU", ttExcluir, "");
       u.fbAtualizaTrigger("C11", "C11_NUNCA", ttExcluir, "");
     },
     {{"SELECT LIST(TRIM(RDB$TRIGGER_NAME), ',') FROM RDB$TRIGGERS WHERE RDB$RELATION_NAME = 'C11'", "C11_BI"},
      {"SELECT CASE WHEN RDB$TRIGGER_SOURCE CONTAINING 'NEW.B = 2' THEN 'sim' ELSE 'não' END FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'C11_BI'", "sim"}}},
    {"exceção criada e alterada", "",
     [](TUtilsAtualizaBD& u) {
       // The first call creates the exception and the second changes its message. The apostrophe
       // in the new message must reach the database as one character, so the text has to be quoted
       // on its way into the command.
       u.fbAtualizaException("E_TESTE", "Primeira");
       u.fbAtualizaException("E_TESTE", "Mensagem d'aviso");
     },
     {{"SELECT RDB$MESSAGE FROM RDB$EXCEPTIONS WHERE RDB$EXCEPTION_NAME = 'E_TESTE'", "Mensagem d'aviso"}}},
    {"chave primária sobre colunas anuláveis",
     "CREATE TABLE C13 (A INTEGER, B INTEGER); INSERT INTO C13 VALUES (1, 1); INSERT INTO C13 VALUES (1, 2)",
     [](TUtilsAtualizaBD& u) { u.fbCriaConstraint("PK", "PK_C13", "A,B", "C13", "", ""); },
     {{"SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_NAME = 'PK_C13'", "1"}}},
    {"chave primária refeita com mais colunas",
     "CREATE TABLE C14 (A INTEGER NOT NULL, B INTEGER NOT NULL); ALTER TABLE C14 ADD CONSTRAINT PK_C14 PRIMARY KEY (A)",
     [](TUtilsAtualizaBD& u) {
       // An existing primary key whose columns differ is dropped and made again, here from A to
       // A,B. The next call writes the same list as " a , b " and must be taken as equal, because
       // the key comparison ignores both blanks and case.
       u.fbCriaConstraint("PK", "PK_C14", "A,B", "C14", "", "");
       u.fbCriaConstraint("PK", "PK_C14", " a , b ", "C14", "", "");
     },
     {{"SELECT LIST(TRIM(S.RDB$FIELD_NAME), ',') FROM (SELECT S.RDB$FIELD_NAME FROM RDB$RELATION_CONSTRAINTS C JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME WHERE C.RDB$CONSTRAINT_NAME = 'PK_C14' ORDER BY S.RDB$FIELD_POSITION) S", "A,B"}}},
    {"único criado; único existente fica como está",
     "CREATE TABLE C15 (A INTEGER NOT NULL, B INTEGER NOT NULL); ALTER TABLE C15 ADD CONSTRAINT UNQ_C15B UNIQUE (A)",
     [](TUtilsAtualizaBD& u) {
       // A unique constraint is treated differently from a primary key: if the name exists it
       // stays, whatever columns are asked for. UNQ_C15 is created, while UNQ_C15B keeps its one
       // column although "A,B" is requested, hence two constraints and a single segment for the
       // second.
       u.fbCriaConstraint("UNQ", "UNQ_C15", "B", "C15", "", "");
       u.fbCriaConstraint("UNQ", "UNQ_C15B", "A,B", "C15", "", "");
     },
     {{"SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_NAME STARTING 'UNQ_C15'", "2"},
      {"SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS C JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME WHERE C.RDB$CONSTRAINT_NAME = 'UNQ_C15B'", "1"}}},
    {"chave estrangeira nunca criada com integração offline",
     "CREATE TABLE C16P (ID INTEGER NOT NULL PRIMARY KEY); CREATE TABLE C16 (ID INTEGER, PAI INTEGER)",
     [](TUtilsAtualizaBD& u) { u.fbCriaConstraint("FK", "FK_C16", "PAI", "C16", "ID", "C16P"); },
     {{"SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_NAME = 'FK_C16'", "0"}}},
    {"constraint excluída", "CREATE TABLE C17 (A INTEGER NOT NULL); ALTER TABLE C17 ADD CONSTRAINT UNQ_C17 UNIQUE (A)",
     [](TUtilsAtualizaBD& u) { u.fbExcluiEstruturaConstraint("UNQ_C17", "C17"); },
     {{"SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_NAME = 'UNQ_C17'", "0"}}},
    {"chave primária de nome padrão fica; a de outro nome sai",
     "CREATE TABLE C18 (A INTEGER NOT NULL); ALTER TABLE C18 ADD CONSTRAINT PK_C18 PRIMARY KEY (A);"
     "CREATE TABLE C19 (A INTEGER NOT NULL); ALTER TABLE C19 ADD CONSTRAINT OUTRA_C19 PRIMARY KEY (A)",
     [](TUtilsAtualizaBD& u) {
       // PExcluirPK spares a primary key named PK_ plus the table name and drops one with another
       // name. C18 keeps PK_C18, C19 loses OUTRA_C19, and the list over both tables holds the one
       // name.
       u.PExcluirPK("C18");
       u.PExcluirPK("C19");
     },
     {{"SELECT LIST(TRIM(RDB$CONSTRAINT_NAME), ',') FROM RDB$RELATION_CONSTRAINTS WHERE RDB$RELATION_NAME IN ('C18', "
       "'C19') AND RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'", "PK_C18"}}},
    {"chave de PARADIV gravada", "",
     [](TUtilsAtualizaBD& u) { u.PAtualizaParaDiv("CHAVE_TESTE", "S", "valor", true); },
     {{"SELECT TIPO || '/' || CAMPOSTRING FROM PARADIV WHERE ID_DESCRICAO = 'CHAVE_TESTE'", "S/valor"}}},
    {"endereço de web service",
     "RECREATE TABLE PARANFEWS (UFWS VARCHAR(2), TIPOWS VARCHAR(5), TIPOAMB VARCHAR(1), URLWS VARCHAR(200), VERSAOXML VARCHAR(5))",
     [](TUtilsAtualizaBD& u) {
       // Two writes under the same state, type and environment must end in one row with the later
       // address. Counting the rows as well as reading the address catches a second insert, which
       // MAX alone could hide.
       u.PAlterarWebService("SP", "1", "1", "https://antes");
       u.PAlterarWebService("SP", "1", "1", "https://depois");
     },
     {{"SELECT COUNT(*) || '/' || MAX(URLWS) FROM PARANFEWS", "1/https://depois"}}},
    {"arquivos de esquema e traduções", "RECREATE TABLE CTEXSD (ID INTEGER NOT NULL PRIMARY KEY, ORDEM INTEGER, NOMEARQUIVO VARCHAR(100), VERSAO VARCHAR(10))",
     [](TUtilsAtualizaBD& u) { u.AlteraCTeXSD(1, 1, "cte_v4.00.xsd", "4.00"); },
     {{"SELECT NOMEARQUIVO FROM CTEXSD WHERE ID = 1", "cte_v4.00.xsd"}}},
    {"cada escritor de endereços e arquivos sobrescreve o valor anterior", "",
     [](TUtilsAtualizaBD& u) {
       // Each writer is called with "antes" and then "depois" within one pass, so one pass already
       // covers both insert and overwrite. The checks filter by the keys used here: PARANFEWS, for
       // one, still holds the SP row left by an earlier case, so a count without the filter would
       // be 2.
       for (const char* v : {"antes", "depois"}) {
         const QString url = QStringLiteral("https://%1").arg(QLatin1String(v));
         u.PAlterarWebServiceVersao("ZZ", "1", "2", url, "9.99");
         u.PAlterarWebServiceNFCe("ZZ", "1", "2", url, "9.99");
         u.PAlterarWebServiceNFSE("999001", url, url, url);
         u.PAlterarWebServicePARANFSEWS(999002, 3, url, url, url, url);
         u.AlterarWebServiceCTe("ZZ", "2", "1", url, "9.99");
         u.AlterarWebServiceMDFe("ZZ", "2", "1", url, "9.99");
         u.AlteraMDFeXSD(999001, 999001, url, "9.99");
         u.AlteraTraducaoExcecoes(999001, "ZZ", url, url);
         u.PAtualizaVideosTreinamento("FTESTEVIDEO", url);
       }
     },
     {{"SELECT COUNT(*) || '/' || MAX(URLWS) FROM PARANFEWS WHERE UFWS = 'ZZ'", "1/https://depois"},
      {"SELECT COUNT(*) || '/' || MAX(URLWS) FROM PARANFCEWS WHERE UFWS = 'ZZ'", "1/https://depois"},
      {"SELECT COUNT(*) || '/' || MAX(PORTALFISCAL) || '/' || MAX(URLWSHOMOLOGACAO) FROM PARANFSEWS "
       "WHERE ID_PREFEITURA = 999001", "1/https://depois/https://depois"},
      {"SELECT COUNT(*) || '/' || MAX(PORTALFISCALHOMOLOGACAO) || '/' || MAX(URLWSPRODUCAO) FROM PARANFSEWS "
       "WHERE ID_PREFEITURA = 999002 AND TIPOWEBSERVICE = 3", "1/https://depois/https://depois"},
      {"SELECT COUNT(*) || '/' || MAX(URL) FROM WEBSERVICESCTE WHERE UF = 'ZZ'", "1/https://depois"},
      {"SELECT COUNT(*) || '/' || MAX(URL) FROM WEBSERVICESMDFE WHERE UF = 'ZZ'", "1/https://depois"},
      {"SELECT NOMEARQUIVO FROM MDFEXSD WHERE ID = 999001", "https://depois"},
      {"SELECT EXCECAO || '/' || RETORNO FROM TRADUCAOEXCECOES WHERE ID = 999001", "https://depois/https://depois"},
      {"SELECT URL_VIDEO FROM VIDEOS_TREINAMENTO WHERE NOME_FORM = 'FTESTEVIDEO'", "https://depois"}}},
  };

  // Failures are noted with EXPECT, so one bad case does not stop the others, and SCOPED_TRACE
  // puts the case name on each message. The engine is new for each case, so an error state left in
  // one cannot reach the next.
  for (const CasoIdempotencia& c : casos) {
    SCOPED_TRACE(c.nome);
    erros.clear();
    sql(c.preparo);
    auto motor = novoMotor();
    c.operacao(*motor);
    for (const VerificacaoOperacao& v : c.verificacoes) EXPECT_EQ(valor(v.consulta), QString::fromUtf8(v.esperado)) << v.consulta;
    // The snapshot has to be taken after the checks of the first call and right before the second.
    // Taken before the first call, it would hold the unprepared state and the comparison would
    // fail for operations that work.
    const QString antes = retrato();
    c.operacao(*motor);
    EXPECT_EQ(retrato(), antes) << "a segunda chamada mudou algo";
    // Covers the reports of both calls, because the list is cleared once, before the preparation.
    // Reaching the right state while reporting an error still fails the case.
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  }
}

// A missing domain is the quiet failure of fbAtualizaCampo: it returns false instead of raising,
// leaves exactly one report and one progress message, and puts the engine in its error state.
// Callers that look out for exceptions alone would not notice it.
TEST_F(Operacoes, DominioInexistenteUmRelatoSemExcecao)
{
  sql("CREATE TABLE D1 (ID INTEGER)");
  auto motor = novoMotor();
  EXPECT_FALSE(motor->fbAtualizaCampo("D1", "X", "NAOEXISTE", "", ""));
  // ASSERT rather than EXPECT, because the next line reads the first entry and must not run on an
  // empty list.
  ASSERT_EQ(erros.size(), 1);
  EXPECT_EQ(erros[0], "fbAtualizaEstruturaCampo | Exceção: Dominio não existe NAOEXISTE");
  EXPECT_TRUE(progresso.contains("1: Dominio Não Existe \"NAOEXISTE\". Atualizações serão canceladas"));
  EXPECT_TRUE(motor->FHouveErro());
}

// The counterpart of the FK_C16 case: the same call, but on an engine made with false, which turns
// the offline integration off. The foreign key is then really created, so the count is 1 instead
// of 0.
TEST_F(Operacoes, ChaveEstrangeiraSemIntegracaoOffline)
{
  sql("CREATE TABLE F1P (ID INTEGER NOT NULL PRIMARY KEY); CREATE TABLE F1 (ID INTEGER, PAI INTEGER)");
  auto motor = novoMotor(false);
  motor->fbCriaConstraint("FK", "FK_F1", "PAI", "F1", "ID", "F1P");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_NAME = 'FK_F1'"), "1");
}

// Two rows with the value 1 make a primary key on A impossible. The call must raise, and its first
// report must put the duplicates in plain words with the table's name instead of passing on the
// database's own message alone. Later reports are not checked here.
TEST_F(Operacoes, ChaveDuplicadaRelatadaComNomeDaTabela)
{
  sql("CREATE TABLE K1 (A INTEGER NOT NULL); INSERT INTO K1 VALUES (1); INSERT INTO K1 VALUES (1)");
  auto motor = novoMotor();
  EXPECT_THROW(motor->fbCriaConstraint("PK", "PK_K1", "A", "K1", "", ""), EErro);
  ASSERT_FALSE(erros.isEmpty());
  EXPECT_EQ(erros[0], "fbAtualizaEstruturaConstraint TAB:K1 CAMP:PK_K1 | Exceção: Existem registros duplicados em "
                      "relação a chave primaria da tabela K1");
}

TEST_F(Operacoes, ChaveQueCrescePreencheFilaETriggersDeIntegracao)
{
  // The queue of this test, with a procedure of its own in place of the
  // database's.
  semProcedureFilaOffline();
  // The statements are split at a slash on a line of its own, because the procedure body holds
  // semicolons at which the default split would cut it. The three triggers start with empty bodies
  // under the names TI_INC, TI_ALT and TI_EXC; the key change has to fill them in.
  sql("RECREATE TABLE MVINTEGGERAL (TABELA VARCHAR(40), CHAVE0 VARCHAR(40), CHAVE1 VARCHAR(40), CHAVE2 VARCHAR(40), "
      "CHAVE3 VARCHAR(40), CHAVE4 VARCHAR(40), CHAVE5 VARCHAR(40), CHAVE6 VARCHAR(40), CHAVE7 VARCHAR(40), "
      "CHAVE8 VARCHAR(40), CHAVE9 VARCHAR(40))\n/\n"
      "CREATE PROCEDURE PGRAVA_MVINTEGGERAL (A VARCHAR(1), T VARCHAR(40), C0 VARCHAR(40), C1 VARCHAR(40), "
      "C2 VARCHAR(40), C3 VARCHAR(40), C4 VARCHAR(40), C5 VARCHAR(40), C6 VARCHAR(40), C7 VARCHAR(40), "
      "C8 VARCHAR(40), C9 VARCHAR(40)) AS BEGIN INSERT INTO MVINTEGGERAL VALUES (:T, :C0, :C1, :C2, :C3, :C4, :C5, "
      ":C6, :C7, :C8, :C9); END\n/\n"
      "CREATE TABLE TI (A VARCHAR(5) NOT NULL, B VARCHAR(5) DEFAULT 'XX' NOT NULL)\n/\n"
      "ALTER TABLE TI ADD CONSTRAINT PK_TI PRIMARY KEY (A)\n/\n"
      "CREATE TRIGGER TI_INC FOR TI ACTIVE AFTER INSERT POSITION 0 AS BEGIN END\n/\n"
      "CREATE TRIGGER TI_ALT FOR TI ACTIVE AFTER UPDATE POSITION 0 AS BEGIN END\n/\n"
      "CREATE TRIGGER TI_EXC FOR TI ACTIVE AFTER DELETE POSITION 0 AS BEGIN END\n/\n"
      "INSERT INTO TI VALUES ('a1', 'b1')\n/\n"
      "INSERT INTO MVINTEGGERAL (TABELA, CHAVE0, CHAVE1) VALUES ('TI', 'a1', '')\n/\n"
      "INSERT INTO MVINTEGGERAL (TABELA, CHAVE0, CHAVE1) VALUES ('TI', 'sumiu', '')\n/\n"
      "INSERT INTO MVINTEGGERAL (TABELA, CHAVE0, CHAVE1) VALUES ('TI', 'a1', 'fica')", "\n/\n");
  auto motor = novoMotor();
  // The key grows from A to A,B, so rows waiting in the queue lack a value for the new position.
  // The row a1 takes it from its source row, where b1 arrives as B1; sumiu has no source row and
  // takes the column default XX; the row that already holds "fica" is left alone.
  motor->fbCriaConstraint("PK", "PK_TI", "A,B", "TI", "", "");
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(valor("SELECT LIST(CHAVE0 || '=' || CHAVE1, ';') FROM (SELECT CHAVE0, CHAVE1 FROM MVINTEGGERAL ORDER BY CHAVE0, CHAVE1)"),
            "a1=B1;a1=fica;sumiu=XX")
    << "fila completada pela linha de origem, pelo default quando ela sumiu, e posições cheias intactas";
  // Now the rebuilt insert trigger is tried: a new row must reach the queue with both key values,
  // as written and not in upper case. The unused CHAVE2 must arrive as an empty string, since a
  // null would turn the whole concatenation into null.
  sql("DELETE FROM MVINTEGGERAL; INSERT INTO TI VALUES ('a2', 'b2')");
  EXPECT_EQ(valor("SELECT CHAVE0 || '/' || CHAVE1 || '/' || CHAVE2 FROM MVINTEGGERAL"), "a2/b2/");
}

// A key of twelve columns: the integration triggers pass the first ten; a
// foreign key with the offline integration on is not made and the call
// answers true all the same.
TEST_F(Operacoes, TriggersDeIntegracaoPassamDezColunasDaChave)
{
  filaOfflineDoTeste();
  QStringList colunas, valores;
  // Builds the names C0 to C11 and the quoted values 'v0' to 'v11', two columns more than the ten
  // the queue can take.
  for (int i = 0; i < 12; ++i) {
    colunas << QStringLiteral("C%1").arg(i);
    valores << QStringLiteral("'v%1'").arg(i);
  }
  // The separator of the join carries the type, so "C0" and "C1" become "C0 VARCHAR(5) NOT NULL,
  // C1". The last column has no separator after it and gets its type from the text that follows.
  sql("CREATE TABLE T12 (" + colunas.join(" VARCHAR(5) NOT NULL, ") + " VARCHAR(5) NOT NULL)\n/\n"
      "CREATE TRIGGER T12_INC FOR T12 ACTIVE AFTER INSERT POSITION 0 AS BEGIN END\n/\n"
      "CREATE TRIGGER T12_ALT FOR T12 ACTIVE AFTER UPDATE POSITION 0 AS BEGIN END\n/\n"
      "CREATE TRIGGER T12_EXC FOR T12 ACTIVE AFTER DELETE POSITION 0 AS BEGIN END",
      "\n/\n");
  auto motor = novoMotor();
  EXPECT_TRUE(motor->fbCriaConstraint("PK", "PK_T12", colunas.join(','), "T12", "", ""));
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  // One statement for each trigger. The update changes C11, which is in the key but beyond the
  // tenth column, so insert, update and delete must all queue the same ten values, v0 to v9. The
  // action letters sort as A, E, I, which gives the order of the expected list.
  sql("INSERT INTO T12 VALUES (" + valores.join(", ") + ");"
      "UPDATE T12 SET C11 = 'w11';"
      "DELETE FROM T12");
  const QString chaves = QStringLiteral("CHAVE0 || CHAVE1 || CHAVE2 || CHAVE3 || CHAVE4 || CHAVE5 || CHAVE6 || CHAVE7 "
                                        "|| CHAVE8 || CHAVE9");
  EXPECT_EQ(teste::linhasConsulta(cn(), "SELECT ACAO || TABELA || ':' || " + chaves + " FROM MVINTEGGERAL ORDER BY ACAO"),
            QStringList({"AT12:v0v1v2v3v4v5v6v7v8v9", "ET12:v0v1v2v3v4v5v6v7v8v9", "IT12:v0v1v2v3v4v5v6v7v8v9"}));

  sql("CREATE TABLE T13P (ID INTEGER NOT NULL PRIMARY KEY); CREATE TABLE T13 (ID INTEGER, PAI INTEGER)");
  // The result is true although no key was made: with the offline integration on, skipping a
  // foreign key counts as success. Callers cannot take true as proof that the constraint exists.
  EXPECT_TRUE(motor->fbCriaConstraint("FK", "FK_T13", "PAI", "T13", "ID", "T13P"));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_NAME = 'FK_T13'"), "0");
}

// Pending queue rows of three tables still written in an older key order
// are put in the order of their key when the key's triggers are rebuilt;
// rows already in order (another length pattern) stay, also on a second
// rebuild.
TEST_F(Operacoes, FilaDeIntegracaoNaOrdemDaChave)
{
  filaOfflineDoTeste();
  // Old rows are told apart by table and by the lengths of their values. ENCERRA with lengths 4,
  // 6, 2 moves its third value to the front; with 2, 4, 6 it is already right. VENDPDV moves its
  // sixth value to the front when the seventh has one character, but not when it has three.
  // MVGERAL takes positions 0, 4, 5, 7, 1, 2, 3, 6, 8. OUTRA has the same lengths as ENCERRA and
  // stays, so the table name counts too.
  const struct {
    const char* tabela;
    const char* antes; // CHAVE0 to CHAVE8, separated by "/"
    const char* depois;
  } casos[] = {
    {"ENCERRA", "AAAA/BBBBBB/CC//////", "CC/AAAA/BBBBBB//////"},
    {"ENCERRA", "CC/AAAA/BBBBBB//////", "CC/AAAA/BBBBBB//////"},
    {"VENDPDV", "AAAA/BBBBBB/CCC/DDDDDD/EEEE/FF/G//", "FF/AAAA/BBBBBB/CCC/DDDDDD/EEEE/G//"},
    {"VENDPDV", "AAAA/BBBBBB/CCC/DDDDDD/EEEE/FF/GGG//", "AAAA/BBBBBB/CCC/DDDDDD/EEEE/FF/GGG//"},
    {"MVGERAL", "AA/BBBBBB/CCCC/D/E/FFF/GG/HH/I", "AA/E/FFF/HH/BBBBBB/CCCC/D/GG/I"},
    {"MVGERAL", "AA/E/FFF/HH/BBBBBB/CCCC/D/GG/I", "AA/E/FFF/HH/BBBBBB/CCCC/D/GG/I"},
    {"OUTRA", "AAAA/BBBBBB/CC//////", "AAAA/BBBBBB/CC//////"},
  };
  // Joins the whole queue into one text, sorted by the database, because rows in the queue have no
  // order of their own. The expected list is sorted as well before it is joined. Equal lines stay
  // in both: after the change the two ENCERRA rows read the same and must still appear twice.
  const QString linha = QStringLiteral("SELECT LIST(R, ',') FROM (SELECT TABELA || ':' || CHAVE0 || '/' || CHAVE1 || '/' "
                                       "|| CHAVE2 || '/' || CHAVE3 || '/' || CHAVE4 || '/' || CHAVE5 || '/' || CHAVE6 "
                                       "|| '/' || CHAVE7 || '/' || CHAVE8 AS R FROM MVINTEGGERAL ORDER BY 1)");
  QStringList esperado;
  for (const auto& c : casos) {
    // Splitting at the slashes gives nine parts, empty ones included. Quoted, the empty parts go
    // in as '' rather than null, which would make the line read back null as a whole.
    QStringList v = QString::fromLatin1(c.antes).split('/');
    for (QString& x : v) x = TUtilsAtualizaBD::QuotedStr(x);
    sql(QStringLiteral("INSERT INTO MVINTEGGERAL (TABELA, CHAVE0, CHAVE1, CHAVE2, CHAVE3, CHAVE4, CHAVE5, CHAVE6, "
                       "CHAVE7, CHAVE8) VALUES ('%1', %2)")
          .arg(QLatin1String(c.tabela), v.join(", ")));
    esperado << QLatin1String(c.tabela) + ':' + QLatin1String(c.depois);
  }
  esperado.sort();
  auto motor = novoMotor();
  // The second round meets rows that the first has already put in order. Had CC/AAAA/BBBBBB been
  // moved again, it would become BBBBBB/CC/AAAA; the length pattern has to keep that from
  // happening.
  for (int vez = 0; vez < 2; ++vez)
    for (const char* t : {"ENCERRA", "VENDPDV", "MVGERAL", "OUTRA"}) motor->AtualizaTriggersOffline(t, "CHAVE");
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(valor(linha), esperado.join(','));
}

TEST_F(Operacoes, AcoesDeAtualizacaoDeDados)
{
  struct Caso {
    const char* acao;
    const char* campos;
    const char* condicao;
    const char* esperado; // rows of T after the call ("erro": refused, unchanged)
  } casos[] = {
    {"A", "V = 'x'", "ID = 1", "1=x,2=b"},
    {"A", "V = 'y'", "", "1=y,2=y"},
    {"I", "ID, V", "3, 'c'", "1=a,2=b,3=c"},
    {"I", "ID, V", "SELECT ID + 10, V FROM DADOS", "1=a,2=b,11=a,12=b"},
    {"I", "ID, V", "select ID + 10, V FROM DADOS", "erro"}, // taken as a list of values
    {"D", "", "ID = 2", "1=a"},
    {"E", "", "", ""},
    {"a", "V = 'z'", "", "erro"},
    {"i", "ID, V", "4, 'd'", "erro"},
    {"X", "", "ID = 1", "erro"},
  };
  // A table of its own for each case: the engine can stumble on a table
  // dropped and made again under one name while other attachments hold it.
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.acao) + " " + c.condicao);
    const QString tabela = QStringLiteral("DADOS%1").arg(++n);
    sql(QStringLiteral("CREATE TABLE %1 (ID INTEGER, V VARCHAR(5)); INSERT INTO %1 VALUES (1, 'a'); "
                       "INSERT INTO %1 VALUES (2, 'b')")
          .arg(tabela));
    // Points the query at the table of this case: in the fourth case "FROM DADOS" becomes "FROM
    // DADOS4". Conditions without that word pass through unchanged.
    const QString condicao = QString::fromLatin1(c.condicao).replace(QLatin1String("DADOS"), tabela);
    const QString linhas = QStringLiteral("SELECT LIST(ID || '=' || V, ',') FROM (SELECT * FROM %1 ORDER BY ID)").arg(tabela);
    erros.clear();
    auto motor = novoMotor();
    const bool recusada = QLatin1String(c.esperado) == QLatin1String("erro");
    if (recusada) {
      EXPECT_THROW(motor->fbAtualizaDados(c.acao, tabela, c.campos, condicao), EErro);
      EXPECT_FALSE(erros.isEmpty());
      // A refusal must leave the two starting rows as they were, so a call that raised only after
      // writing would be caught here. In the accepted branch an empty expectation stands for an
      // empty table, since LIST over no rows gives null and is read back as "".
      EXPECT_EQ(valor(linhas), "1=a,2=b");
    } else {
      motor->fbAtualizaDados(c.acao, tabela, c.campos, condicao);
      EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
      EXPECT_EQ(valor(linhas), c.esperado);
    }
  }
}

TEST_F(Operacoes, AtualizacaoDesligaTriggersERestauraSoOsAtivos)
{
  semProcedureFilaOffline();
  // MARCA tells whether a trigger fired: it starts at 0, TG_ATIVO would make it 1 and TG_INATIVO
  // 2. PARATLM is made again with the value 7, so that the 0 found at the end must have been
  // written by the update.
  sql("CREATE TABLE TG (ID INTEGER, V VARCHAR(5), MARCA INTEGER DEFAULT 0)\n/\n"
      "INSERT INTO TG (ID, V) VALUES (1, 'a')\n/\n"
      "CREATE TRIGGER TG_ATIVO FOR TG ACTIVE BEFORE UPDATE POSITION 0 AS BEGIN NEW.MARCA = 1; END\n/\n"
      "CREATE TRIGGER TG_INATIVO FOR TG INACTIVE BEFORE UPDATE POSITION 1 AS BEGIN NEW.MARCA = 2; END\n/\n"
      "RECREATE TABLE PARATLM (INTEGGERAL INTEGER)\n/\nINSERT INTO PARATLM VALUES (7)", "\n/\n");
  auto motor = novoMotor();
  motor->fbAtualizaDados("A", "TG", "V = 'b'", "");
  EXPECT_EQ(valor("SELECT V || '/' || MARCA FROM TG"), "b/0") << "nenhum trigger disparou durante a alteração";
  // In the catalogue 0 means active and 1 inactive. TG_INATIVO was off before the update and must
  // still be off; switching on every trigger of the table afterwards would show 0 for both.
  EXPECT_EQ(valor("SELECT LIST(TRIM(RDB$TRIGGER_NAME) || '=' || RDB$TRIGGER_INACTIVE, ',') FROM "
                  "(SELECT * FROM RDB$TRIGGERS WHERE RDB$RELATION_NAME = 'TG' ORDER BY RDB$TRIGGER_NAME)"),
            "TG_ATIVO=0,TG_INATIVO=1");
  EXPECT_EQ(valor("SELECT INTEGGERAL FROM PARATLM"), "0");
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// Each case cuts a run short at some point, looks at what it left in the database, and then lets a
// second engine put things right. The way back must work from saved rows alone, because the first
// engine and its memory are gone by then.
TEST_F(Operacoes, TriggersDesligadosGuardadosNoBancoParaOProximoMotor)
{
  sql("CREATE TABLE TG (ID INTEGER)\n/\n"
      "CREATE TRIGGER TG_ATIVO FOR TG ACTIVE BEFORE UPDATE POSITION 0 AS BEGIN END\n/\n"
      "CREATE TRIGGER TG_INATIVO FOR TG INACTIVE BEFORE UPDATE POSITION 1 AS BEGIN END", "\n/\n");
  const QString estados = QStringLiteral(
    "SELECT LIST(TRIM(RDB$TRIGGER_NAME) || '=' || RDB$TRIGGER_INACTIVE, ',') FROM "
    "(SELECT * FROM RDB$TRIGGERS WHERE RDB$RELATION_NAME = 'TG' ORDER BY RDB$TRIGGER_NAME)");
  // Shows the saved rows as kind, name and content. T rows hold the earlier state of a trigger, V
  // rows a column's value, and the A row has neither, so it ends in "=". The inner COALESCEs keep
  // a null part from wiping out the line, and the outer one turns an empty table into "".
  const QString guardados =
    QStringLiteral("SELECT COALESCE(LIST(TIPO || ':' || TRIM(NOME) || '=' || COALESCE(ESTADO, '') || "
                   "COALESCE(VALOR, ''), ','), '') FROM (SELECT * FROM ESTADOATUALIZACAO ORDER BY TIPO, NOME)");
  struct {
    const char* nome;
    std::function<void(TUtilsAtualizaBD&)> interrompido; // what a run did before it was cut short
    const char* estadosDurante;
    const char* guardadosDurante;
    // Cases that do not touch the integration flag leave this out and get "0"; the last two state
    // "1".
    const char* integracaoDurante = "0";
  } casos[] = {
    {"desligados pela alteração de dados", [](TUtilsAtualizaBD& m) { m.PAtivaTriggers("TG", false); },
     "TG_ATIVO=1,TG_INATIVO=1", "T:TG_ATIVO=0"},
    {"desligados duas vezes guardam o estado de antes",
     [](TUtilsAtualizaBD& m) {
       // The second call finds TG_ATIVO already off. It must not save that as the state to return
       // to: T:TG_ATIVO=1 would overwrite the 0, and the next engine would leave the trigger off
       // for good.
       m.PAtivaTriggers("TG", false);
       m.PAtivaTriggers("TG", false);
     },
     "TG_ATIVO=1,TG_INATIVO=1", "T:TG_ATIVO=0"},
    {"valor guardado antes de limpar",
     [](TUtilsAtualizaBD& m) { EXPECT_EQ(m.FGuardaValorParaLimpar("PARACAD", "CODMOEDADOLAR"), "7"); },
     "TG_ATIVO=0,TG_INATIVO=1", "V:PARACAD.CODMOEDADOLAR=7"},
    {"integração levantada por uma alteração de dados cortada antes do comando",
     [](TUtilsAtualizaBD& m) {
       // The flag is raised before the triggers go off, the point a data update has reached just
       // before its command runs. Both traces must be saved: the A row for the flag and the T row
       // for the trigger.
       m.PTrataIntegracao(1);
       m.PAtivaTriggers("TG", false);
     },
     "TG_ATIVO=1,TG_INATIVO=1", "A:PARATLM.INTEGGERAL=,T:TG_ATIVO=0", "1"},
    {"integração suspensa por um passo cortado antes de repô-la",
     [](TUtilsAtualizaBD& m) {
       // Never ended: the run is cut short while the step works.
       alignas(TIntegracaoSuspensa) static unsigned char espaco[sizeof(TIntegracaoSuspensa)];
       // Placement new into static storage means the destructor never runs. A plain local object
       // would end with the lambda and clean up after itself, and there would be nothing left for
       // the next engine to restore. Nothing may use the object later, as the engine it was built
       // with is destroyed at the end of the block.
       new (espaco) TIntegracaoSuspensa(m);
     },
     "TG_ATIVO=0,TG_INATIVO=1", "V:PARATLM.INTEGGERAL=0", "1"},
  };
  const QString integracao = QStringLiteral("SELECT LIST(COALESCE(INTEGGERAL, 0)) FROM PARATLM");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // Puts both sources back to their starting values, 7 and 0, because the previous case cleared
    // the currency column.
    sql("DELETE FROM PARACAD; INSERT INTO PARACAD (CODMOEDADOLAR) VALUES ('7');"
        "UPDATE PARATLM SET INTEGGERAL = 0");
    {
      auto motor = novoMotor();
      motor->PRestauraEstadosGuardados();
      c.interrompido(*motor);
      // The engine goes without switching anything back, as a killed run.
    }
    // These checks come after the block has closed, so they see what is stored once the engine is
    // destroyed, not what it still held in memory.
    EXPECT_EQ(valor(estados), c.estadosDurante);
    EXPECT_EQ(valor(guardados), c.guardadosDurante);
    EXPECT_EQ(valor(integracao), c.integracaoDurante);
    // Plays the part of the step that clears the column after saving it. From here on the 7 exists
    // only in the saved row, which is what the later read has to prove.
    sql("UPDATE PARACAD SET CODMOEDADOLAR = NULL");
    auto proximo = novoMotor();
    proximo->PRestauraEstadosGuardados();
    EXPECT_EQ(valor(estados), "TG_ATIVO=0,TG_INATIVO=1") << "o próximo motor põe de volta o que foi guardado";
    EXPECT_EQ(valor(integracao), "0") << "e baixa a integração que ficou levantada";
    // A value saved for clearing outlives the restore, because a later step still needs it; it
    // goes when it is explicitly forgotten. Without that call the check for an empty table below
    // would fail. The saved PARATLM value is different: the restore puts it back and removes its
    // row by itself.
    if (QString::fromLatin1(c.guardadosDurante).startsWith(u"V:PARACAD")) {
      EXPECT_EQ(proximo->FGuardaValorParaLimpar("PARACAD", "CODMOEDADOLAR"), "7")
        << "o valor guardado vale mais que a coluna já limpa";
      estados_atualizacao::PEsqueceValor(cn(), "PARACAD", "CODMOEDADOLAR");
    }
    EXPECT_EQ(valor(guardados), "");
  }
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(Operacoes, ParametrosEColunasDeListagem)
{
  sql("RECREATE TABLE VARCOREL (ORDPAD INTEGER, TABELA VARCHAR(30), CAMPO VARCHAR(30), NOMEFORM VARCHAR(30), "
      "DESCRICAO VARCHAR(50), ORDEM INTEGER, PADRAO VARCHAR(1), SELECIONADO VARCHAR(1), TAMANHO INTEGER, "
      "MASCARA VARCHAR(20), CALCULADO VARCHAR(1), FORMULA VARCHAR(100), TOTALCOL VARCHAR(1))");
  auto motor = novoMotor();
  // The last argument says whether an existing entry may be overwritten. With false the first text
  // stays, so K1 still reads "primeiro".
  motor->PAtualizaParaDiv("K1", "S", "primeiro", false);
  motor->PAtualizaParaDiv("K1", "S", "segundo", false);
  motor->PAtualizaParaDiv("K2", "S", "texto", true);
  // The same key is written again with another type. The integer goes into its own column, but
  // TIPO keeps the S from the first write, so the row reads S/5.
  motor->PAtualizaParaDiv("K2", "I", "5", true);
  EXPECT_EQ(valor("SELECT CAMPOSTRING FROM PARADIV WHERE ID_DESCRICAO = 'K1'"), "primeiro");
  EXPECT_EQ(valor("SELECT TIPO || '/' || CAST(CAMPOINTEGER AS INTEGER) FROM PARADIV WHERE ID_DESCRICAO = 'K2'"), "S/5");

  // The result tells insert from update: true for the new row, false when the row was already
  // there and was changed. The form name is stored in upper case, so fRelTeste matches FRELTESTE
  // on the second call, and description and size are then those of that call. Order 999 and the
  // two N marks are values no argument passed.
  EXPECT_TRUE(motor->PAtualizaVarCoRel("PRODUTO", "CODPROD", "fRelTeste", "Código", 10, "", false, "", true));
  EXPECT_FALSE(motor->PAtualizaVarCoRel("PRODUTO", "CODPROD", "fRelTeste", "Código do produto", 12, "", true, "", true));
  EXPECT_EQ(valor("SELECT NOMEFORM || '/' || DESCRICAO || '/' || TAMANHO || '/' || CALCULADO || TOTALCOL || '/' || "
                  "ORDEM || PADRAO || SELECIONADO FROM VARCOREL"),
            "FRELTESTE/Código do produto/12/SS/999NN");
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(Operacoes, LeitoresDoCatalogo)
{
  sql("CREATE TABLE L1 (A INTEGER NOT NULL, B INTEGER NOT NULL, C INTEGER, V VARCHAR(5));"
      "ALTER TABLE L1 ADD CONSTRAINT PK_L1 PRIMARY KEY (A, B);"
      "ALTER TABLE L1 ADD CONSTRAINT UNQ_L1 UNIQUE (V);"
      "CREATE INDEX IDX_L1 ON L1 (C, A);"
      "CREATE TRIGGER L1_BI FOR L1 ACTIVE BEFORE INSERT POSITION 0 AS BEGIN END;"
      "CREATE GENERATOR G_L1; CREATE EXCEPTION E_L1 'x';"
      "CREATE PROCEDURE P_L1 AS BEGIN END;"
      "INSERT INTO L1 VALUES (1, 2, 3, 'v');"
      "COMMENT ON TABLE L1 IS 'Tabela L'; COMMENT ON COLUMN L1.V IS 'Valor'");
  // The same answers from the database and from the catalogue held in memory.
  for (const bool retido : {false, true}) {
    SCOPED_TRACE(retido ? "catálogo retido" : "consultas ao banco");
    auto m = novoMotor();
    // Without this call the readers query the database; with it they answer from memory. Case
    // rules and blanks are easy to get wrong in the second way, so the same list runs over both.
    if (retido) m->PRetemCatalogo();
    // The reader calls run while this array is filled, before any comparison, so one that raised
    // would end the test. The rules differ by reader: object names are matched in any case, but
    // values exactly. Key columns are compared without regard to blanks or case, index columns
    // without regard to blanks alone. An empty list of wanted items gives false, not true.
    struct Caso {
      const char* descricao;
      bool obtido, esperado;
    } casos[] = {
      {"domínio", m->FVerificaExiste("varchar10", "", tvDominio), true},
      {"tabela ignora o primeiro nome", m->FVerificaExiste("QUALQUER", "l1", tvTabela), true},
      {"tabela ausente", m->FVerificaExiste("", "NAO_HA", tvTabela), false},
      {"coluna", m->FVerificaExiste("c", "L1", tvCampo), true},
      {"índice", m->FVerificaExiste("IDX_L1", "L1", tvIndice), true},
      {"constraint pelo nome", m->FVerificaExiste("PK_L1", "L1", tvConstraint), true},
      {"procedure", m->FVerificaExiste("p_l1", "", tvProcedure), true},
      {"trigger", m->FVerificaExiste("L1_BI", "L1", tvTrigger), true},
      {"trigger de outra tabela", m->FVerificaExiste("L1_BI", "PARADIV", tvTrigger), false},
      {"generator", m->FVerificaExiste("g_l1", "", tvGenerator), true},
      {"NOT NULL", m->FVerificaExiste("A", "L1", tvCampoNotNull), true},
      {"anulável", m->FVerificaExiste("C", "L1", tvCampoNotNull), false},
      {"NOT NULL de coluna ausente", m->FVerificaExiste("ZZ", "L1", tvCampoNotNull), false},
      {"exceção", m->FVerificaExiste("E_L1", "", tvExcecao), true},
      {"exceção pelo segundo nome", m->FVerificaExiste("NAO", "E_L1", tvExcecao), true},
      {"valor", m->FVerificaExiste("V", "L1", tvValor, "v"), true},
      {"valor não é passado a maiúsculas", m->FVerificaExiste("V", "L1", tvValor, "V"), false},
      {"descrição da tabela", m->FVerificaExiste("", "L1", tvDescricaoTabela, "Tabela L"), true},
      {"descrição da coluna", m->FVerificaExiste("V", "L1", tvDescricaoCampo, "Valor"), true},
      {"chave na ordem", m->FChavePrimariaMesmosCampos("PK_L1", " a,B "), true},
      {"chave noutra ordem", m->FChavePrimariaMesmosCampos("PK_L1", "B,A"), false},
      {"chave inexistente", m->FChavePrimariaMesmosCampos("PK_NAO", ""), false},
      {"índice ignora brancos", m->FIndiceMesmosCampos("IDX_L1", "C, A"), true},
      {"índice não ignora caixa", m->FIndiceMesmosCampos("IDX_L1", "c,a"), false},
      {"lista vazia de itens", TUtilsAtualizaBD::FListaContemTodos({"A"}, {}), false},
      {"lista com todos", TUtilsAtualizaBD::FListaContemTodos({"A", "B"}, {"B"}), true},
    };
    for (const Caso& c : casos) EXPECT_EQ(c.obtido, c.esperado) << c.descricao;
    // A kind that is not among the known ones raises instead of answering false, so a wrong
    // constant cannot pass for a missing object.
    EXPECT_THROW(m->FVerificaExiste("X", "Y", 13), EErro);
    // V was declared as a plain VARCHAR(5), for which the database makes a domain of its own with
    // a name starting RDB$. Code that compares domains has to expect such names.
    EXPECT_TRUE(m->FDominioCampo("l1", "v").startsWith("RDB$")) << "coluna sem domínio próprio";
    EXPECT_EQ(m->FDominioCampo("PARADIV", "TIPO"), "VARCHAR1");
    EXPECT_EQ(m->FDominioCampo("PARADIV", "NAO_HA"), "");
    EXPECT_EQ(m->FNomeChavePrimaria("L1"), "PK_L1");
    // Here the index name is found in lower case, while FIndiceMesmosCampos further down wants it
    // exactly as stored. Columns come back in index order, C before A, not in table order.
    EXPECT_EQ(m->FCamposDoIndice("idx_l1"), QStringList({"C", "A"}));
    EXPECT_EQ(m->FRetornaValorCampo("L1", "V", "A = 1"), "v");
    // The text is trimmed first, then brought to the given width from the right: " 123 " at width
    // 2 loses its first digit and gives "23", and "7" at width 3 is filled up to "007".
    EXPECT_EQ(TUtilsAtualizaBD::FCompletaZeros(" 123 ", 2), "23");
    EXPECT_EQ(TUtilsAtualizaBD::FCompletaZeros("7", 3), "007");
    EXPECT_EQ(m->FNomeChavePrimaria("l1"), "") << "o nome da tabela não é passado a maiúsculas";
    EXPECT_EQ(m->FNomeUnique("L1"), "UNQ_L1");
    EXPECT_EQ(m->FNomeUnique("PARADIV"), "");
    EXPECT_EQ(m->FCamposDoIndice("IDX_NAO_HA"), QStringList());
    EXPECT_FALSE(m->FIndiceMesmosCampos("idx_l1", "C,A")) << "o nome do índice não é passado a maiúsculas";
    // Looking for a value reads the table itself, so a missing table is a failed query and raises.
    // The kinds that look in the catalogue answer false for a missing name instead.
    EXPECT_THROW(m->FVerificaExiste("V", "L_NAO_HA", tvValor, "v"), EErro) << "leitura que falha sobe ao chamador";
    EXPECT_TRUE(erros.isEmpty()) << "os testes de existência não relatam";
  }
}

// A step is pending until it is recorded under exactly the same text. Passing false only sends the
// start and end progress messages; passing true writes the record. Recording the same step twice
// raises and is reported, so callers must ask FScriptPendente first.
TEST_F(Operacoes, RegistroDePassos)
{
  auto m = novoMotor();
  EXPECT_TRUE(m->FScriptPendente("ATUALIZANDO BANCO TESTE"));
  m->PGravaScript("ATUALIZANDO BANCO TESTE", false);
  EXPECT_TRUE(m->FScriptPendente("ATUALIZANDO BANCO TESTE")) << "sem gravar, nada é escrito";
  EXPECT_TRUE(progresso.contains("0: ") && progresso.contains("1: "));
  m->PGravaScript("ATUALIZANDO BANCO TESTE", true);
  EXPECT_FALSE(m->FScriptPendente("ATUALIZANDO BANCO TESTE"));
  EXPECT_TRUE(m->FScriptPendente("atualizando banco teste")) << "a comparação é exata";
  EXPECT_THROW(m->PGravaScript("ATUALIZANDO BANCO TESTE", true), EErro);
  ASSERT_EQ(erros.size(), 1);
  EXPECT_TRUE(erros[0].startsWith("Grava Script. REGISTRO:ATUALIZANDO BANCO TESTE | ")) << erros[0].toStdString();
}

// Every operation that meets a failure reports it under its own titles, in
// order (the detailed one first, then each outer handler's), raises it, and
// leaves no transaction of the object open.
TEST_F(Operacoes, FalhaRelatadaComOsTitulosDeCadaOperacao)
{
  // How the detail after the title must begin: with "Exceção: ", with a blank before that word, or
  // without the word at all. The operations differ in this, and the exact form is checked so that
  // it cannot change unnoticed.
  enum Detalhe { comExcecao, comBrancoEExcecao, soMensagem };
  // The titles are compared as exact text and in order, trailing blanks included. An empty list
  // means the operation raises without reporting; the kind of detail is then not looked at.
  struct Caso {
    const char* nome;
    const char* preparo; // statements separated by "\n/\n"
    std::function<void(TUtilsAtualizaBD&)> operacao;
    QStringList titulos;
    Detalhe detalhe;
    std::vector<VerificacaoOperacao> verificacoes;
  };
  // 300 characters are more than the target columns of these writers hold, which makes the
  // database refuse the row without the tables having to be changed.
  const QString longo(300, QLatin1Char('x'));
  const QString urlLonga = "https://" + longo;
  // The FT5 case shows the order of titles: the statement's own report comes first, then one from
  // each handler the exception passes through, three in all. It uses a date column because text
  // can be filled with '' when no default is given, as in C2, while a date has no such blank
  // value.
  const std::vector<Caso> casos = {
    {"tabela que já existe não é relatada", "CREATE TABLE FT1 (ID INTEGER)",
     [](TUtilsAtualizaBD& u) { u.fbAtualizaEstruturaTabela("FT1", "ID", "INTEIRO", ""); }, {}, comExcecao, {}},
    {"tabela com domínio que não há", "",
     [](TUtilsAtualizaBD& u) { u.fbAtualizaEstruturaTabela("FT2", "ID", "DOMINIO_QUE_NAO_HA", ""); },
     {"fbAtualizaEstruturaTabela TAB:FT2 CAMP:ID"}, soMensagem, {}},
    {"coluna que não se acrescenta", "CREATE TABLE FT3 (ID INTEGER)",
     [](TUtilsAtualizaBD& u) { u.fbAtualizaCampo("FT3", "SELECT", "INTEIRO", "", ""); },
     {"fbAtualizaEstruturaCampo TAB:FT3 CAMP:SELECT", "AtualizaEstruturaCampo:FT3|SELECT"}, comExcecao, {}},
    {"coluna que não cabe no domínio novo", "CREATE TABLE FT4 (NOME VARCHAR(20))",
     [](TUtilsAtualizaBD& u) { u.fbAtualizaCampo("FT4", "NOME", "VARCHAR10", "", ""); },
     {"fbAtualizaEstruturaCampo TAB:FT4 CAMP:NOME", "AtualizaEstruturaCampo:FT4|NOME"}, comExcecao,
     {{"SELECT CASE WHEN RDB$FIELD_SOURCE STARTING 'RDB$' THEN 'fica' ELSE 'mudou' END FROM RDB$RELATION_FIELDS "
       "WHERE RDB$RELATION_NAME = 'FT4'", "fica"}}},
    {"NOT NULL sobre nulos sem valor para preencher",
     "CREATE DOMAIN DT_FT5 AS DATE\n/\nCREATE TABLE FT5 (ID INTEGER, D DT_FT5)\n/\nINSERT INTO FT5 (ID) VALUES (1)",
     [](TUtilsAtualizaBD& u) { u.fbAtualizaCampo("FT5", "D", "DT_FT5", "NOT NULL", ""); },
     {"fbAtualizaNotNull TAB:FT5 CAMP:D", "fbAtualizaNotNull:FT5|D", "AtualizaEstruturaCampo:FT5|D"}, comExcecao, {}},
    {"descrição de tabela que não há", "",
     [](TUtilsAtualizaBD& u) { u.VerificaDescricaoTabela("FT_NAO_HA", "Tabela"); },
     {"VerificaDescricaoTabela TAB:FT_NAO_HA"}, comExcecao, {}},
    {"descrição de coluna que não há", "CREATE TABLE FT6 (ID INTEGER)",
     [](TUtilsAtualizaBD& u) { u.VerificaDescricaoCampo("NAO_HA", "FT6", "Coluna"); },
     {"VerificaDescricaoCampo TAB:FT6 CAMP:NAO_HA"}, comExcecao, {}},
    {"domínio de tipo que não há", "",
     [](TUtilsAtualizaBD& u) { u.fbAtualizaEstruturaDominio("D_FT7", "TIPO_QUE_NAO_HA"); },
     {"fbAtualizaEstruturaDominio DOM:D_FT7", "fbAtualizaEstruturaDominio:D_FT7"}, comExcecao, {}},
    {"generator que não se cria", "", [](TUtilsAtualizaBD& u) { u.fbAtualizaGenerator("SELECT", 5); },
     {"fbAtualizaGenerator GEN:SELECT"}, comExcecao, {}},
    {"valor de generator que não há", "", [](TUtilsAtualizaBD& u) { u.fbAtualizaValorGenerator("G_FT_NAO_HA", 5); },
     {"FbAtualizaGenerator:G_FT_NAO_HA"}, comExcecao, {}},
    {"índice sobre coluna que não há", "CREATE TABLE FT8 (A INTEGER)",
     [](TUtilsAtualizaBD& u) { u.fbAtualizaEstruturaIndex("IDX_FT8", "FT8", "NAO_HA", false, false); },
     {"fbAtualizaEstruturaIndex TAB:FT8 CAMP:NAO_HA", "fbAtualizaEstruturaIndex:FT8|NAO_HA"}, comExcecao, {}},
    {"índice refeito sobre coluna que não há", "CREATE TABLE FT9 (A INTEGER)\n/\nCREATE INDEX IDX_FT9 ON FT9 (A)",
     [](TUtilsAtualizaBD& u) { u.fbAtualizaEstruturaIndex("IDX_FT9", "FT9", "NAO_HA", false, false); },
     {"fbAtualizaEstruturaIndex TAB:FT9 CAMP:NAO_HA", "fbAtualizaEstruturaIndex:FT9|NAO_HA",
      "fbAtualizaEstruturaIndex:FT9|NAO_HA"},
     comExcecao, {}},
    {"trigger que não compila", "CREATE TABLE FT10 (A INTEGER)",
     [](TUtilsAtualizaBD& u) { u.fbAtualizaTrigger("FT10", "FT10_BI", ttBeforeInsert, "BEGIN NEW.NAO_HA = 1; END"); },
     {"fbAtualizaTrigger TAB:FT10 TRIGGER:FT10_BI", "fbAtualizaTrigger:FT10|FT10_BI"}, comExcecao, {}},
    {"trigger de mesmo nome noutra tabela não é achado, e a criação falha",
     "CREATE TABLE FT16A (A INTEGER)\n/\nCREATE TABLE FT16B (A INTEGER)\n/\n"
     "CREATE TRIGGER FT16_BI FOR FT16A ACTIVE BEFORE INSERT POSITION 0 AS BEGIN END",
     [](TUtilsAtualizaBD& u) { u.fbAtualizaTrigger("FT16B", "FT16_BI", ttBeforeInsert, "BEGIN END"); },
     {"fbAtualizaTrigger TAB:FT16B TRIGGER:FT16_BI", "fbAtualizaTrigger:FT16B|FT16_BI"}, comExcecao,
     {{"SELECT TRIM(RDB$RELATION_NAME) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'FT16_BI'", "FT16A"}}},
    {"exceção com mensagem longa demais", "",
     [](TUtilsAtualizaBD& u) { u.fbAtualizaException("E_FT11", QString(1100, QLatin1Char('m'))); },
     {"fbAtualizaException EXCEPTION:E_FT11", "fbAtualizaException:E_FT11"}, comBrancoEExcecao, {}},
    {"coluna de que um trigger depende não é relatada",
     "CREATE TABLE FT12 (A INTEGER, B INTEGER)\n/\n"
     "CREATE TRIGGER FT12_BI FOR FT12 ACTIVE BEFORE INSERT POSITION 0 AS BEGIN NEW.B = 1; END",
     [](TUtilsAtualizaBD& u) { u.PExcluiCampo("FT12", "B"); }, {}, comExcecao, {}},
    {"alteração de dados que não cabe na coluna",
     "CREATE TABLE FT13 (ID INTEGER, V VARCHAR(5), MARCA INTEGER DEFAULT 0)\n/\nINSERT INTO FT13 (ID, V) VALUES (1, 'a')\n/\n"
     "CREATE TRIGGER FT13_BU FOR FT13 ACTIVE BEFORE UPDATE POSITION 0 AS BEGIN NEW.MARCA = 1; END\n/\n"
     "UPDATE PARATLM SET INTEGGERAL = 7",
     [](TUtilsAtualizaBD& u) { u.fbAtualizaDados("A", "FT13", "V = 'longo demais'", "ID = 1"); },
     {"fbAtualizaDados/UPDATE TAB:FT13", "fbAtualizaDados:FT13"}, comExcecao,
     {{"SELECT V || '/' || MARCA FROM FT13", "a/0"},
      {"SELECT COALESCE(RDB$TRIGGER_INACTIVE, 0) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'FT13_BU'", "0"},
      {"SELECT COALESCE(MAX(INTEGGERAL), 0) FROM PARATLM", "0"}}},
    {"inclusão com valores de menos", "CREATE TABLE FT14 (ID INTEGER, V VARCHAR(5))",
     [](TUtilsAtualizaBD& u) { u.fbAtualizaDados("I", "FT14", "ID, V", "1"); },
     {"fbAtualizaDados/INSERT TAB:FT14", "fbAtualizaDados:FT14"}, comExcecao, {}},
    {"exclusão por coluna que não há", "CREATE TABLE FT15 (ID INTEGER)",
     [](TUtilsAtualizaBD& u) { u.fbAtualizaDados("D", "FT15", "", "NAO_HA = 1"); },
     {"fbAtualizaDados/INSERT TAB:FT15", "fbAtualizaDados:FT15"}, comExcecao, {}},
    {"parâmetro de tipo sem coluna", "",
     [](TUtilsAtualizaBD& u) { u.PAtualizaParaDiv("K_FT_RUIM", "X", "v", true); },
     {"fbAtualizaDados/INSERT TAB:PARADIV", "fbAtualizaDados:PARADIV"}, comExcecao,
     {{"SELECT COUNT(*) FROM PARADIV WHERE ID_DESCRICAO = 'K_FT_RUIM'", "0"}}},
    {"web service por versão", "",
     [urlLonga](TUtilsAtualizaBD& u) { u.PAlterarWebServiceVersao("SP", "1", "1", urlLonga, "4.00"); },
     {"PAlterarWebService "}, comExcecao, {}},
    {"web service sem versão", "",
     [urlLonga](TUtilsAtualizaBD& u) { u.PAlterarWebService("SP", "1", "1", urlLonga); },
     {"PAlterarWebService TAB: PARANFEWS "}, comExcecao, {}},
    {"web service de NFC-e", "",
     [urlLonga](TUtilsAtualizaBD& u) { u.PAlterarWebServiceNFCe("SP", "1", "1", urlLonga, "4.00"); },
     {"PAlterarWebService "}, comExcecao, {}},
    {"web service de NFS-e", "",
     [urlLonga](TUtilsAtualizaBD& u) { u.PAlterarWebServiceNFSE("999001", urlLonga, urlLonga, urlLonga); },
     {"PAlterarWebServiceNFSE "}, comExcecao, {}},
    {"web service de NFS-e por tipo", "",
     [urlLonga](TUtilsAtualizaBD& u) { u.PAlterarWebServicePARANFSEWS(999001, 1, urlLonga, urlLonga, urlLonga, urlLonga); },
     {"PAlterarWebServicePARANFSEWS "}, comExcecao, {}},
    {"web service de CT-e", "",
     [urlLonga](TUtilsAtualizaBD& u) { u.AlterarWebServiceCTe("SP", "1", "1", urlLonga, "4.00"); },
     {"AlterarWebServiceCTe TAB: WEBSERVICECTE "}, comExcecao, {}},
    {"web service de MDF-e", "",
     [urlLonga](TUtilsAtualizaBD& u) { u.AlterarWebServiceMDFe("SP", "1", "1", urlLonga, "3.00"); },
     {"AlterarWebServiceMDFe TAB: WEBSERVICEMDFE "}, comExcecao, {}},
    {"arquivo de esquema de CT-e", "",
     [longo](TUtilsAtualizaBD& u) { u.AlteraCTeXSD(999001, 1, longo, "4.00"); }, {"AlteraCTeXSD TAB: CTEXSD "},
     comExcecao, {}},
    {"arquivo de esquema de MDF-e", "",
     [longo](TUtilsAtualizaBD& u) { u.AlteraMDFeXSD(999001, 1, longo, "3.00"); }, {"AlteraCTeXSD TAB: MDFEXSD "},
     comExcecao, {}},
    {"tradução de exceção", "",
     [longo](TUtilsAtualizaBD& u) { u.AlteraTraducaoExcecoes(999001, longo, "exceção", "retorno"); },
     {"AlteraTraducaoExcecoes TAB: TRADUCAOEXCECOES "}, comExcecao, {}},
    {"vídeo de treinamento", "",
     [longo](TUtilsAtualizaBD& u) { u.PAtualizaVideosTreinamento(longo, "https://videos/um"); },
     {"Erro ao atualizar tabela \"VIDEOS_TREINAMENTO\""}, comExcecao, {}},
    {"comando avulso", "",
     [](TUtilsAtualizaBD& u) { u.PExecutaSQL("UPDATE FT_NAO_HA SET X = 1", "Título do passo", true); },
     {"Título do passo"}, comExcecao, {}},
  };

  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    sql(c.preparo, "\n/\n");
    // Cleared after the preparation, so that only reports of the operation itself are compared
    // with the titles.
    erros.clear();
    auto motor = novoMotor();
    EXPECT_THROW(c.operacao(*motor), EErro);
    QStringList titulos, detalhes;
    for (const QString& e : erros) {
      // The cut is at a bar with blanks on both sides. Titles such as
      // "AtualizaEstruturaCampo:FT3|SELECT" hold a bar without blanks and stay whole, and a title
      // that ends in a blank keeps it.
      titulos << e.section(QStringLiteral(" | "), 0, 0);
      detalhes << e.section(QStringLiteral(" | "), 1);
    }
    EXPECT_EQ(titulos, c.titulos);
    if (!detalhes.isEmpty()) {
      // Only the innermost report, the first one, is tested for its form; the outer handlers are
      // checked by title alone.
      const QString& d = detalhes.first();
      switch (c.detalhe) {
      case comExcecao: EXPECT_TRUE(d.startsWith(QStringLiteral("Exceção: "))) << d.toStdString(); break;
      case comBrancoEExcecao: EXPECT_TRUE(d.startsWith(QStringLiteral(" Exceção: "))) << d.toStdString(); break;
      case soMensagem: EXPECT_FALSE(d.contains(QStringLiteral("Exceção"))) << d.toStdString(); break;
      }
    }
    // The error state must follow the reports: set when at least one was made, and clear for
    // failures that raise without one, such as creating a table that already exists.
    EXPECT_EQ(motor->FHouveErro(), !c.titulos.isEmpty());
    EXPECT_FALSE(cn()->emTransacao()) << "transação do motor deixada aberta";
    // What a failed call must leave behind. For FT13 the data is unchanged, the trigger is active
    // again and the integration flag is back to 0, so the clean-up has to run on the failure path
    // as well.
    for (const VerificacaoOperacao& v : c.verificacoes) EXPECT_EQ(valor(v.consulta), QString::fromUtf8(v.esperado)) << v.consulta;
  }
}

TEST_F(Operacoes, CasosDeBordaDasOperacoes)
{
  // Here the steps return a text of what they saw, which allows a look at the state between two
  // calls and not just at the end.
  struct Caso {
    const char* nome;
    const char* preparo; // statements separated by "\n/\n"
    std::function<QString(TUtilsAtualizaBD&)> passos;
    const char* esperado;
  };
  // Gives the columns in the index and its direction, where 1 is descending and 0 ascending. "A/1"
  // is thus a descending index on A.
  const auto colunasETipoDoIndice = [this](const char* indice) {
    return valor(QStringLiteral("SELECT LIST(TRIM(S.RDB$FIELD_NAME), ',') || '/' || COALESCE(MAX(I.RDB$INDEX_TYPE), 0) "
                                "FROM RDB$INDICES I JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
                                "WHERE I.RDB$INDEX_NAME = '%1'")
                   .arg(QLatin1String(indice)));
  };
  const auto dominioENulo = [this](const char* tabela) {
    return valor(QStringLiteral("SELECT TRIM(RDB$FIELD_SOURCE) || '/' || COALESCE(RDB$NULL_FLAG, 0) FROM "
                                "RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = '%1' AND RDB$FIELD_NAME = 'NOME'")
                   .arg(QLatin1String(tabela)));
  };
  // A row written in the engine's transaction, left open.
  const auto linhaNaTransacaoAberta = [this](TUtilsAtualizaBD& u, const char* tabela) {
    // The transaction is started by the engine, but the insert goes through a query on the same
    // connection and so belongs to it. Nothing commits here: if the row can still be counted
    // later, the transaction was not undone.
    u.PIniciaTransacao(1);
    TConsulta q(cn());
    q.setSQL(QStringLiteral("INSERT INTO %1 VALUES (1)").arg(QLatin1String(tabela)));
    q.ExecSQL();
  };
  const std::vector<Caso> casos = {
    {"índice com as mesmas colunas na mesma caixa fica como está",
     "CREATE TABLE B1 (A INTEGER)\n/\nCREATE DESCENDING INDEX IDX_B1 ON B1 (A)",
     [&](TUtilsAtualizaBD& u) {
       // The columns match as written, so the index is left alone and stays descending, even
       // though the direction is not part of the comparison.
       u.fbAtualizaEstruturaIndex("IDX_B1", "B1", "A", false, true);
       return colunasETipoDoIndice("IDX_B1");
     },
     "A/1"},
    {"índice com as mesmas colunas noutra caixa é refeito, e não descendente",
     "CREATE TABLE B2 (A INTEGER)\n/\nCREATE DESCENDING INDEX IDX_B2 ON B2 (A)",
     [&](TUtilsAtualizaBD& u) {
       // The same request with "a" does not match the stored "A", because index columns are
       // compared with regard to case. The index is dropped and made again, and the new one is
       // ascending, hence 0.
       u.fbAtualizaEstruturaIndex("IDX_B2", "B2", "a", false, true);
       return colunasETipoDoIndice("IDX_B2");
     },
     "A/0"},
    {"coluna que muda de domínio e fica NOT NULL: a primeira chamada só muda o domínio",
     "CREATE TABLE B3 (NOME VARCHAR10)\n/\nINSERT INTO B3 VALUES ('a')",
     [&](TUtilsAtualizaBD& u) {
       u.fbAtualizaCampo("B3", "NOME", "VARCHAR20", "NOT NULL", "");
       // Read between the two calls, since the point is the state after the first: domain changed,
       // column still nullable. The two readings together give "VARCHAR20/0 VARCHAR20/1".
       const QString primeira = dominioENulo("B3");
       u.fbAtualizaCampo("B3", "NOME", "VARCHAR20", "NOT NULL", "");
       return primeira + " " + dominioENulo("B3");
     },
     "VARCHAR20/0 VARCHAR20/1"},
    {"a segunda chamada igual não altera linhas", "CREATE TABLE B4 (ID INTEGER)\n/\nINSERT INTO B4 VALUES (1)",
     [&](TUtilsAtualizaBD& u) {
       u.fbAtualizaCampo("B4", "NOME", "VARCHAR10", "NOT NULL", "X", "Tabela", "Nome");
       // Remembers how many progress messages the first call left, so that mid() returns those of
       // the second. Just one is expected, naming the column and table; any message about filling
       // rows would lengthen the text and fail the case.
       const qsizetype antes = progresso.size();
       u.fbAtualizaCampo("B4", "NOME", "VARCHAR10", "NOT NULL", "X", "Tabela", "Nome");
       return progresso.mid(antes).join(',') + " " + valor("SELECT NOME FROM B4");
     },
     "1: Campo: NOME Tabela: B4 X"},
    {"FHouveErro desfaz a transação aberta do motor", "CREATE TABLE B5 (ID INTEGER)",
     [&](TUtilsAtualizaBD& u) {
       linhaNaTransacaoAberta(u, "B5");
       // Kept in a variable because asking for the error state also rolls the transaction back.
       // Inside the expression below, the order of evaluation would not be fixed, and the
       // connection could be asked before the rollback.
       const bool houve = u.FHouveErro();
       return QString::number(houve) + "/" + QString::number(cn()->emTransacao()) + "/" +
              valor("SELECT COUNT(*) FROM B5");
     },
     "0/0/0"},
    {"PLimpaErro desfaz a transação aberta e limpa o erro", "CREATE TABLE B6 (ID INTEGER)",
     [&](TUtilsAtualizaBD& u) {
       // Puts the engine in its error state without a real failure. The report is then cleared
       // from the list, since the loop below requires it to be empty, while the state inside the
       // engine stays for PLimpaErro to remove.
       u.PReportaErro("um título", "um detalhe");
       erros.clear();
       linhaNaTransacaoAberta(u, "B6");
       u.PLimpaErro();
       return QString::number(cn()->emTransacao()) + "/" + valor("SELECT COUNT(*) FROM B6") + "/" +
              QString::number(u.FHouveErro());
     },
     "0/0/0"},
    {"a descrição de coluna é gravada também vazia, e não numa coluna que não há",
     "CREATE TABLE B7 (ID INTEGER)\n/\nCOMMENT ON COLUMN B7.ID IS 'Código'",
     [&](TUtilsAtualizaBD& u) {
       // An empty text removes the old description and leaves null, which the query shows as "-".
       // The column that does not exist is passed over without an error, unlike in
       // VerificaDescricaoCampo, which raises for one. A single "-" also shows that no column was
       // added.
       u.fbAtualizaDescricaoCampo("ID", "B7", "");
       u.fbAtualizaDescricaoCampo("NAO_HA", "B7", "Nada");
       return valor("SELECT LIST(COALESCE(CAST(RDB$DESCRIPTION AS VARCHAR(20)), '-')) FROM RDB$RELATION_FIELDS "
                    "WHERE RDB$RELATION_NAME = 'B7'");
     },
     "-"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    sql(c.preparo, "\n/\n");
    erros.clear();
    auto motor = novoMotor();
    // The steps must run before the check for reports on the next line. All these cases are
    // expected to succeed, so a single report fails them even when the text matches.
    EXPECT_EQ(c.passos(*motor), QString::fromUtf8(c.esperado));
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  }
}

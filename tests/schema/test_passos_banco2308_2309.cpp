// Steps "ATUALIZANDO BANCO 23.08" and "ATUALIZANDO BANCO 23.09" of the newer
// list: benefit-code configuration, exemption motives and adjustment codes;
// credit-base natures, pre-sale rights, special-regime basis, the UUID
// procedures and trigger, the location generators and the product CSOSN key.
#include "UEsquemaTeste.h"
#include "UFormatoDicionario.h"
#include "schema/steps/UPassosBanco2308.h"
#include "schema/steps/UPassosBanco2309.h"
#include <QRegularExpression>

// Runs two update steps against a test database and reads back the rows, keys, generators and
// procedures they leave. The tests start from a database where both steps are already recorded,
// seed or damage tables through SQL, then run one step alone with rodaPendente or the whole update
// with PExecutaAtualizacao. Results are read as a single text through valor, while failures gather
// in erros, so a test looks at both. The primary key of CSOSN_PROD is read in several tests,
// because the step and the whole update both have a say in it.
class PassosBanco2308e2309 : public EsquemaTeste {
protected:
  QString chaveCsosnProd()
  {
    // The inner query sorts by field position before LIST joins the names, so the text shows the
    // order of the key's columns as well as which they are. TRIM is needed because system-table
    // names come padded with blanks, which would otherwise end up between the commas.
    return valor("SELECT LIST(TRIM(S.RDB$FIELD_NAME), ',') FROM (SELECT S2.RDB$FIELD_NAME FROM RDB$RELATION_CONSTRAINTS "
                 "RC JOIN RDB$INDEX_SEGMENTS S2 ON S2.RDB$INDEX_NAME = RC.RDB$INDEX_NAME WHERE RC.RDB$RELATION_NAME = "
                 "'CSOSN_PROD' AND RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' ORDER BY S2.RDB$FIELD_POSITION) S");
  }
};

TEST_F(PassosBanco2308e2309, DoZeroEDeNovo)
{
  // Nothing has been run by the test itself yet: the queries below read what the fixture's own
  // update left behind.
  EXPECT_TRUE(scriptGravado(kPassoBanco2308));
  EXPECT_TRUE(scriptGravado(kPassoBanco2309));
  // Each row pairs a query with the one text it must give. The brackets around the description of
  // code 21 make its trailing blank visible. The hexadecimal cases cover zero, which must give a
  // digit and not an empty text, a carry to a second digit (16 gives 10) and a run of full digits
  // (4095 = 15*256 + 15*16 + 15 gives FFF).
  const struct {
    const char* consulta;
    const char* esperado;
  } casos[] = {
    {"SELECT COUNT(*) FROM MOTIVO_DESONERACAO", "13"},
    {"SELECT CODIGOS_TRIBUTARIOS FROM MOTIVO_DESONERACAO WHERE CODIGO_MOTIVO = 9", "20,30,40,41,50,70,90"},
    {"SELECT COUNT(*) FROM CODAJUSTESBCPISCOFINS WHERE DATA_INICIO = '2011-01-01'", "5"},
    {"SELECT '[' || DESCRICAO || ']' FROM CODAJUSTESBCPISCOFINS WHERE CODIGO = '21'",
     "[ICMS a recolher sobre Operações próprias ]"},
    // The ten rejection texts of 23.08 are gone: the later step "ATUALIZA
    // MENSAGEM NFE" rewrites the whole SEFAZ set, which holds none of them.
    {"SELECT COUNT(*) FROM MENSAGENSNFE WHERE TIPO = 'SEFAZ' AND CODIGO IN ('922', '320', '303', '305', '306', '624', "
     "'928', '931', '934', '936')",
     "0"},
    {"SELECT COUNT(*) FROM NATUREZABASECALCULOCREDITO", "18"},
    {"SELECT DESCRICAO FROM NATUREZABASECALCULOCREDITO WHERE CODIGO = '14'",
     "Atividade de Transporte de Cargas – Subcontratação"},
    {"SELECT TIPO || '|' || CAMPOSTRING FROM PARADIV WHERE ID_DESCRICAO = 'UFSNFCESV'",
     "I|AC;AL;AP;BA;DF;ES;MA;PA;PB;PI;RJ;RN;RO;RR;SE;TO;"},
    // (Release 28.01 adds ES to the list.)
    {"SELECT CAMPOSTRING FROM PARADIV WHERE ID_DESCRICAO = 'UF_OBRIGA_CBENEF'", "PR,RJ,RS,ES"},
    {"SELECT CAMPOSTRING FROM PARADIV WHERE ID_DESCRICAO = 'CST_AJUSTES_PIS_COFINS'", "01,02,03,04,05,06,07,08,09,49,99"},
    {"SELECT OUTPUTNUMBER FROM ZIV_INTTOHEX(255)", "FF"},
    {"SELECT OUTPUTNUMBER FROM ZIV_INTTOHEX(0)", "0"},
    {"SELECT OUTPUTNUMBER FROM ZIV_INTTOHEX(16)", "10"},
    {"SELECT OUTPUTNUMBER FROM ZIV_INTTOHEX(4095)", "FFF"},
    {"SELECT UUID FROM ZIV_UUID_TO_CHAR(x'00000000000000000000000000000000')", "00000000-0000-0000-0000-000000000000"},
    {"SELECT UUID FROM ZIV_UUID_TO_CHAR(x'00FF10A0000000000000000000000001')", "00ff10a0-0000-0000-0000-000000000001"},
    {"SELECT COUNT(*) FROM VARCOREL WHERE TABELA = 'CSOSN_PROD' AND CAMPO = 'CODCSOSN' AND NOMEFORM = 'FPROPRODU'", "1"},
    {"SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME IN ('GEN_CODGRADE_JAVA', 'GEN_DEMAISOPERACOES_ID', "
     "'GEN_AJUSTESBCPISCOFINS_ID', 'GEN_RESTITUICAOICMSSTDEV_ID', 'GEN_RESTITUICAOICMSSTENTDEV_ID')",
     "5"},
  };
  // Both sides are upper-cased, so a UUID or hexadecimal text matches in either case, and a
  // difference of case alone in a description does not show here. The texts hold accents and a
  // long dash, hence fromUtf8 on query and expectation alike.
  for (const auto& c : casos) EXPECT_EQ(valor(QString::fromUtf8(c.consulta)).toUpper(), QString::fromUtf8(c.esperado).toUpper()) << c.consulta;
  // The product CSOSN key is the dictionary's, as the every-run repair lays it.
  EXPECT_EQ(chaveCsosnProd(), "CODCSOSN,CODPROD,TIPOPESSOA,OPERACAO");
  EXPECT_TRUE(teste::diferencasDoDicionario(cn()).isEmpty())
    << teste::diferencasDoDicionario(cn()).join('\n').toStdString();
  atualizaDuasVezesSemMudanca();
  // Read again after the two further updates, since a key laid correctly once could still be
  // changed by a later run.
  EXPECT_EQ(chaveCsosnProd(), "CODCSOSN,CODPROD,TIPOPESSOA,OPERACAO");
}

// The benefit-code configuration of the active branches' states, enabled
// for the CSTs invoices used (never 00), mandatory in RJ and PR; written once.
TEST_F(PassosBanco2308e2309, CodigosDeBeneficio)
{
  // Two branches are active (RJ, PR), one is marked 'N' and one has a null flag, which must count
  // as not active. The items give three-digit codes whose last two digits are the CST: '020'
  // counts as 20, '000' as the excluded 00, and '041' belongs to the inactive SP branch.
  sql("DELETE FROM CODIGOBENEFICIO_CONFIG;DELETE FROM FILIAIS;"
      "INSERT INTO FILIAIS (CODEMPRESA, ESTADO, FILIALATIVA) VALUES ('01', 'RJ', 'S');"
      "INSERT INTO FILIAIS (CODEMPRESA, ESTADO, FILIALATIVA) VALUES ('02', 'PR', 'S');"
      "INSERT INTO FILIAIS (CODEMPRESA, ESTADO, FILIALATIVA) VALUES ('03', 'SP', 'N');"
      "INSERT INTO FILIAIS (CODEMPRESA, ESTADO, FILIALATIVA) VALUES ('04', 'MG', NULL);"
      "INSERT INTO NFSAIDI (CODEMPRESA, NUMNF, SERIE, CODPROD, CODGRADE, ID_ITEM, CODTRIBUT) VALUES ('01', '1', '1', "
      "'P1', '', 1, '020');"
      "INSERT INTO NFSAIDI (CODEMPRESA, NUMNF, SERIE, CODPROD, CODGRADE, ID_ITEM, CODTRIBUT) VALUES ('01', '1', '1', "
      "'P2', '', 2, '000');"
      "INSERT INTO NFSAIDI (CODEMPRESA, NUMNF, SERIE, CODPROD, CODGRADE, ID_ITEM, CODTRIBUT) VALUES ('03', '1', '1', "
      "'P1', '', 1, '041');"
      "DELETE FROM MENSAGENSNFE WHERE CODIGO = '303';"
      "INSERT INTO MENSAGENSNFE (CODIGO, TIPO, DESCRICAO_REGRA, MENSAGEMAMIGAVEL) VALUES ('303', 'XSD', 'a', 'b')");
  // The second pass runs the step over its own result: a repeated insert would show as 20 rows per
  // state instead of 10.
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    rodaPendente(kPassoBanco2308, PAtualizaBanco2308);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_TRUE(scriptGravado(kPassoBanco2308));
    // SP and MG must be missing from the list altogether, not present with a zero count.
    EXPECT_EQ(valor("SELECT LIST(UF || ':' || C, ',') FROM (SELECT UF, COUNT(*) AS C FROM CODIGOBENEFICIO_CONFIG "
                    "GROUP BY UF ORDER BY UF)"),
              "PR:10,RJ:10");
    // PR has its ten rows but no invoice items, so none of them is enabled: use is matched by
    // state, and RJ's item does not enable code 20 for PR.
    EXPECT_EQ(valor("SELECT LIST(UF || CODIGOTRIBUTARIO, ',') FROM (SELECT UF, CODIGOTRIBUTARIO FROM "
                    "CODIGOBENEFICIO_CONFIG WHERE HABILITADO = 1 ORDER BY 1, 2)"),
              "RJ20");
    EXPECT_EQ(valor("SELECT LIST(CODIGOTRIBUTARIO, ',') FROM (SELECT CODIGOTRIBUTARIO FROM CODIGOBENEFICIO_CONFIG "
                    "WHERE UF = 'RJ' AND OBRIGATORIO = 1 ORDER BY 1)"),
              "20,30,40,51,70");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM CODIGOBENEFICIO_CONFIG WHERE UF = 'PR' AND OBRIGATORIO = 1"), "9");
    // The seeded row for 303 was of type XSD with the text 'a'; both its type and its text must
    // have given way to the step's.
    EXPECT_EQ(valor("SELECT TIPO || '|' || DESCRICAO_REGRA FROM MENSAGENSNFE WHERE CODIGO = '303'"),
              "SEFAZ|Destinatário não habilitado a operar na UF.");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MOTIVO_DESONERACAO"), "13");
  }
  // Without an active branch nothing is configured.
  sql("DELETE FROM CODIGOBENEFICIO_CONFIG;UPDATE FILIAIS SET FILIALATIVA = 'N'");
  // The invoice items are still in place here, so this also shows that use on invoices alone
  // creates no configuration row.
  rodaPendente(kPassoBanco2308, PAtualizaBanco2308);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(valor("SELECT COUNT(*) FROM CODIGOBENEFICIO_CONFIG"), "0");
}

// Enabling the configuration rows invoices used fails: reported once under
// the benefit-code title, and the rest of the step still runs (it is tried
// again at the next update, the failure having been reported). Texts left
// empty by the step are empty, not missing.
TEST_F(PassosBanco2308e2309, HabilitarCodigosQueFalhaNaoParaOPasso)
{
  // The CHECK refuses only the value 1, so the configuration rows can still be inserted and the
  // failure comes when one is enabled. The '020' item is needed for that: with no used code there
  // would be no row to enable and nothing would fail. The motives and the two PARADIV keys are
  // deleted so that their return proves the later parts ran.
  sql("DELETE FROM CODIGOBENEFICIO_CONFIG;DELETE FROM FILIAIS;DELETE FROM MOTIVO_DESONERACAO;"
      "DELETE FROM PARADIV WHERE ID_DESCRICAO IN ('UF_INFO_SEM_CBENEF', 'HORARIO_VERAO_ATIVO');"
      "INSERT INTO FILIAIS (CODEMPRESA, ESTADO, FILIALATIVA) VALUES ('01', 'RJ', 'S');"
      "INSERT INTO NFSAIDI (CODEMPRESA, NUMNF, SERIE, CODPROD, CODGRADE, ID_ITEM, CODTRIBUT) VALUES ('01', '1', '1', "
      "'P1', '', 1, '020');"
      "ALTER TABLE CODIGOBENEFICIO_CONFIG ADD CONSTRAINT CHK_TESTE_HABILITADO CHECK (HABILITADO <> 1)");
  rodaPendente(kPassoBanco2308, PAtualizaBanco2308);
  // Asserted, not just expected, because erros[0] is read next and must exist.
  ASSERT_EQ(erros.size(), 1) << erros.join('\n').toStdString();
  EXPECT_TRUE(erros[0].startsWith(
    "Erro ao atualizar estrutura de configuração dos códigos de benefício. | Exceção: "))
    << erros[0].toStdString();
  EXPECT_FALSE(scriptGravado(kPassoBanco2308));
  // The five mandatory RJ rows survive, so the failed enabling did not undo the rows written
  // before it.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM CODIGOBENEFICIO_CONFIG WHERE UF = 'RJ' AND OBRIGATORIO = 1"), "5");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM MOTIVO_DESONERACAO"), "13");
  // In SQL, joining a null makes the whole text null, so "S||" can only come from an empty
  // CAMPOSTRING, never from a missing one.
  EXPECT_EQ(valor("SELECT TIPO || '|' || CAMPOSTRING || '|' FROM PARADIV WHERE ID_DESCRICAO = 'UF_INFO_SEM_CBENEF'"),
            "S||");
  EXPECT_EQ(valor("SELECT TIPO || '|' || CAST(CAMPOINTEGER AS INTEGER) FROM PARADIV WHERE ID_DESCRICAO = "
                  "'HORARIO_VERAO_ATIVO'"),
            "I|0");
  sql("ALTER TABLE CODIGOBENEFICIO_CONFIG DROP CONSTRAINT CHK_TESTE_HABILITADO");
  // With the constraint gone the same pending step completes, and the enabling that failed before
  // now reaches RJ20.
  rodaPendente(kPassoBanco2308, PAtualizaBanco2308);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(scriptGravado(kPassoBanco2308));
  EXPECT_EQ(valor("SELECT LIST(UF || CODIGOTRIBUTARIO) FROM CODIGOBENEFICIO_CONFIG WHERE HABILITADO = 1"), "RJ20");
}

// Pre-sale rights copied from the DAV rights, special regimes' basis, the
// pre-registered customer's UUID, the location generators.
TEST_F(PassosBanco2308e2309, DireitosRegimesEIdentificadores)
{
  // ANA has only the DAV right and should gain the pre-sale one; BIA already has a pre-sale right
  // at another level, which must stay; CAIO has neither. The regimes vary one condition at a time:
  // the end date on either side of the limit, a basis already filled in, and another TIPO. Branch
  // 07 is there for the generator check.
  sql("DELETE FROM ACESSOS WHERE OPCAOMENU IN ('DAV', 'PREVENDA');"
      "INSERT INTO ACESSOS (USUARIO, SISTEMAC, OPCAOMENU, NIVELACESS) VALUES ('ANA', 'FAT', 'DAV', '3');"
      "INSERT INTO ACESSOS (USUARIO, SISTEMAC, OPCAOMENU, NIVELACESS) VALUES ('BIA', 'FAT', 'DAV', '3');"
      "INSERT INTO ACESSOS (USUARIO, SISTEMAC, OPCAOMENU, NIVELACESS) VALUES ('BIA', 'FAT', 'PREVENDA', '1');"
      "INSERT INTO ACESSOS (USUARIO, SISTEMAC, OPCAOMENU, NIVELACESS) VALUES ('CAIO', 'FAT', 'OUTRO', '3');"
      "DELETE FROM REGIMEESPECIAL;"
      "INSERT INTO REGIMEESPECIAL (ID, CODEMPRESA, TIPO, PERIODOFINAL) VALUES (1, '01', 1, '2017-08-02');"
      "INSERT INTO REGIMEESPECIAL (ID, CODEMPRESA, TIPO, PERIODOFINAL) VALUES (2, '01', 1, '2017-08-03');"
      "INSERT INTO REGIMEESPECIAL (ID, CODEMPRESA, TIPO, PERIODOFINAL, EMBASAMENTOFISCAL) VALUES (3, '01', 1, "
      "'2016-01-01', 'Outro');"
      "INSERT INTO REGIMEESPECIAL (ID, CODEMPRESA, TIPO, PERIODOFINAL) VALUES (4, '01', 2, '2016-01-01');"
      "INSERT INTO FILIAIS (CODEMPRESA) VALUES ('07')");
  rodaPendente(kPassoBanco2309, PAtualizaBanco2309);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(scriptGravado(kPassoBanco2309));
  // COALESCE keeps BIA's row in the list: a null EXTENSO would make her text null, and LIST skips
  // nulls. Her level stays 1 although her DAV right has 3.
  EXPECT_EQ(valor("SELECT LIST(TRIM(USUARIO) || ':' || TRIM(NIVELACESS) || ':' || COALESCE(EXTENSO, '-'), ',') FROM "
                  "(SELECT USUARIO, NIVELACESS, EXTENSO FROM ACESSOS WHERE OPCAOMENU = 'PREVENDA' ORDER BY USUARIO)"),
            "ANA:3:Movimentos ->Faturamento ->Vendas ->Pré-Venda ->Pré - Venda,BIA:1:-");
  // Regime 1, ending on 2017-08-02, gets the text and regime 2, ending a day later, does not.
  // Regime 3 keeps its own text and regime 4 is left alone for its TIPO, although both end well
  // before the limit.
  EXPECT_EQ(valor("SELECT LIST(ID || ':' || COALESCE(EMBASAMENTOFISCAL, '-'), ',') FROM (SELECT ID, EMBASAMENTOFISCAL "
                  "FROM REGIMEESPECIAL ORDER BY ID)"),
            "1:Art. 11 da Resolução nº 4929/2016,2:-,3:Outro,4:-");
  // The generator's name ends in the branch code, so the branch inserted above must have got its
  // own.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'GEN_LOCALIZACAO07'"), "1");

  // A pre-registered customer inserted with an ID keeps it; without one (null or empty) it gets a UUID.
  sql("INSERT INTO PRECLIENTE (ID, NOME, CODEMPRESA) VALUES ('MEU-ID', 'A', '');INSERT INTO PRECLIENTE (NOME, CODEMPRESA) VALUES ('B', '');"
      "INSERT INTO PRECLIENTE (ID, NOME, CODEMPRESA) VALUES ('', 'C', '')");
  EXPECT_EQ(valor("SELECT ID FROM PRECLIENTE WHERE NOME = 'A'"), "MEU-ID");
  // B was inserted without naming ID and C with an empty one; both must come out in the 8-4-4-4-12
  // form.
  for (const char* nome : {"B", "C"}) {
    const QString id = valor(QStringLiteral("SELECT ID FROM PRECLIENTE WHERE NOME = '%1'").arg(QLatin1String(nome)));
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$",
                                   QRegularExpression::CaseInsensitiveOption)
                  .match(id)
                  .hasMatch())
      << id.toStdString();
  }
  // The pattern alone would also accept a fixed value, so the two identifiers must differ.
  EXPECT_NE(valor("SELECT ID FROM PRECLIENTE WHERE NOME = 'B'"), valor("SELECT ID FROM PRECLIENTE WHERE NOME = 'C'"));
}

// The step and the every-run repair agree on the product CSOSN key: it does
// not change between three and four columns from one update to the next.
TEST_F(PassosBanco2308e2309, ChaveDoCsosnProdutoEstavel)
{
  // Puts back a key without OPERACAO, so that the step run alone has to add the fourth column.
  sql("ALTER TABLE CSOSN_PROD DROP CONSTRAINT PK_CSOSN_PROD");
  sql("ALTER TABLE CSOSN_PROD ADD CONSTRAINT PK_CSOSN_PROD PRIMARY KEY (CODCSOSN, CODPROD, TIPOPESSOA)");
  rodaPendente(kPassoBanco2309, PAtualizaBanco2309);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(chaveCsosnProd(), "CODCSOSN,CODPROD,TIPOPESSOA,OPERACAO");
  for (int vez = 0; vez < 2; ++vez) {
    // Removing the record makes the step run again inside the whole update, together with the
    // every-run repair; otherwise only the repair would be put to the test.
    sql("DELETE FROM SCRIPTS WHERE SCRIPT = 'ATUALIZANDO BANCO 23.09'");
    novoMotor()->PExecutaAtualizacao();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(chaveCsosnProd(), "CODCSOSN,CODPROD,TIPOPESSOA,OPERACAO") << vez;
  }
}

// A failure ends each step under its title, unrecorded.
TEST_F(PassosBanco2308e2309, FalhaDeixaOPassoPendente)
{
  // Each case names a step, its routine, a statement that drops a table the step needs, and the
  // title its error must carry.
  const struct {
    QString passo;
    void (*rotina)(TUtilsAtualizaBD&, const QString&, bool);
    const char* quebra;
    const char* titulo;
  } casos[] = {
    {kPassoBanco2308, PAtualizaBanco2308, "DROP TABLE MOTIVO_DESONERACAO", "Script 23.08"},
    {kPassoBanco2309, PAtualizaBanco2309, "DROP TABLE NATUREZABASECALCULOCREDITO", "Script 23.09"},
  };
  // The cases share one database, so the whole update at the end of each must repair the damage
  // before the next begins.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.titulo);
    sql(QString::fromLatin1(c.quebra));
    rodaPendente(c.passo, c.rotina);
    ASSERT_FALSE(erros.isEmpty());
    // Only the last error is compared, so others may come before it; the step's own title must
    // close the list.
    EXPECT_TRUE(erros.last().startsWith(QString::fromLatin1(c.titulo) + " | Exceção: ")) << erros.last().toStdString();
    EXPECT_FALSE(scriptGravado(c.passo));
    // Emptied so that the check after the whole update sees only what that run reports, not the
    // failure provoked above.
    erros.clear();
    novoMotor()->PExecutaAtualizacao();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_TRUE(scriptGravado(c.passo));
  }
}

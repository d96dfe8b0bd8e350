// Steps CTE and MDFE of the newer list: the identity of the transport
// documents' and manifests' tables, the translations of the services'
// errors, the authorities' addresses, the schema-file lists and the
// synchronous reception of the manifests.
#include "UEsquemaTeste.h"
#include "UFormatoDicionario.h"
#include "core/base/UExcecao.h"
#include "schema/steps/UPassosCTeMDFe.h"

class PassosCTeMDFe : public EsquemaTeste {
protected:
  QString conta(const QString& tabela, const QString& condicao = {})
  {
    return valor("SELECT COUNT(*) FROM " + tabela + (condicao.isEmpty() ? QString() : " WHERE " + condicao));
  }
  bool gravado(const QString& nome) { return valor("SELECT COUNT(*) FROM SCRIPTS WHERE SCRIPT = '" + nome + "'") == "1"; }
  void pendente(const QString& nome) { sql("DELETE FROM SCRIPTS WHERE SCRIPT = '" + nome + "'"); }
  // Takes out the service rows later steps of the newer list write (the
  // CT-e layout 4.00, its schema files and the MDF-e synchronous reception),
  // for a test that counts the rows of these steps.
  void semServicosPosteriores()
  {
    sql("DELETE FROM WEBSERVICESCTE WHERE VERSAO = '4.00';DELETE FROM CTEXSD WHERE VERSAO = '4.00';"
        "DELETE FROM WEBSERVICESMDFE WHERE TIPO = '11'");
  }
};

// A database created from nothing has run both steps: their rows and objects,
// the dictionary's shape, and a second update that changes nothing.
TEST_F(PassosCTeMDFe, DoZeroEDeNovo)
{
  semServicosPosteriores();
  EXPECT_TRUE(gravado(kPassoCTe));
  EXPECT_TRUE(gravado(kPassoMDFe));
  const struct {
    const char* tabela;
    const char* condicao;
    const char* esperado;
  } contagens[] = {
    {"TRADUCAOEXCECOES", "", "22"},
    // Seven authorities, two environments, six services; eight QR-code pages in two environments.
    {"WEBSERVICESCTE", "TIPO <> '10' AND VERSAO = '3.00'", "84"},
    {"WEBSERVICESCTE", "TIPO = '10' AND VERSAO = '3.00'", "16"},
    {"WEBSERVICESCTE", "UF = '51'", "2"},
    {"WEBSERVICESCTE", "UF = '51' AND TIPO <> '10'", "0"},
    {"WEBSERVICESMDFE", "TIPO IN ('1', '2', '3', '4', '6')", "270"},
    {"WEBSERVICESMDFE", "TIPO = '10'", "54"},
    {"WEBSERVICESMDFE", "TIPO = '11'", "0"},
    {"WEBSERVICESMDFE", "VERSAO <> '3.00'", "0"},
    {"CTEXSD", "VERSAO = '3.00'", "4"},
    {"MDFEXSD", "VERSAO = '3.00'", "4"},
    {"PARADIV", "ID_DESCRICAO IN ('DATAVERSAOCTE', 'DATAVERSAOMDFE') AND TIPO = 'I' AND CAMPODATE IS NULL", "2"},
  };
  for (const auto& c : contagens) {
    SCOPED_TRACE(std::string(c.tabela) + " " + c.condicao);
    EXPECT_EQ(conta(QString::fromLatin1(c.tabela), QString::fromLatin1(c.condicao)), QString::fromLatin1(c.esperado));
  }
  // Each translation by its ID; the texts as written, blanks included.
  EXPECT_EQ(valor("SELECT CODIGO || '|' || RETORNO FROM TRADUCAOEXCECOES WHERE ID = 14"),
            "733|Rejeição: Emitente do documento anterior deve ser o mesmo  indicado no XML.");
  EXPECT_EQ(valor("SELECT '[' || RETORNO || ']' FROM TRADUCAOEXCECOES WHERE ID = 21"),
            "[Rejeição: CPF do autor inválido. ]");
  EXPECT_EQ(valor("SELECT COALESCE(CODIGO, '') || '|' || EXCECAO FROM TRADUCAOEXCECOES WHERE ID = 1"),
            "|The requested operation has been cancelled by the user");
  EXPECT_EQ(valor("SELECT RETORNO FROM TRADUCAOEXCECOES WHERE ID = 18"),
            "CT-e com forma de emissão diferente de \"Regime Especial da Nota Fiscal Fácil\" não pode apresentar o "
            "grupo de informações do pedido da NFF.");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM TRADUCAOEXCECOES A JOIN TRADUCAOEXCECOES B ON B.ID = 11 WHERE A.ID = 18 AND "
                  "A.EXCECAO = B.EXCECAO"),
            "1");
  EXPECT_EQ(valor("SELECT RETORNO FROM TRADUCAOEXCECOES WHERE ID = 12"),
            "Rejeição: Lote de MDF-e não pode conter MDF-e do Regime Especial da Nota Fiscal Fácil.");
  // Paths by authority and environment.
  const struct {
    const char* uf;
    const char* ambiente;
    const char* tipo;
    const char* fimUrl;
  } caminhos[] = {
    {"31", "2", "4", "/cte/services/RecepcaoEvento?wsdl"},
    {"35", "1", "4", "/cteweb/services/cteRecepcaoEvento.asmx"},
    {"99", "2", "1", "/cteWEB/services/cteStatusServico.asmx"},
    {"41", "1", "6", "/cte/CteConsulta"},
    {"98", "1", "3", "/ws/cteretrecepcao/cteRetRecepcao.asmx"},
    {"50", "1", "2", "/ws/CteRecepcao?wsdl"},
    {"50", "2", "2", "/ws/CteRecepcao"},
    {"51", "1", "10", "/cte/qrcode"},
    {"31", "2", "10", "/portalcte/sistema/qrcode.xhtml"},
  };
  for (const auto& c : caminhos) {
    SCOPED_TRACE(std::string(c.uf) + "/" + c.ambiente + "/" + c.tipo);
    const QString url = valor(QStringLiteral("SELECT URL FROM WEBSERVICESCTE WHERE UF = '%1' AND AMBIENTE = '%2' AND "
                                             "TIPO = '%3' AND VERSAO = '3.00'")
                                .arg(QLatin1String(c.uf), QLatin1String(c.ambiente), QLatin1String(c.tipo)));
    EXPECT_TRUE(url.endsWith(QLatin1String(c.fimUrl))) << url.toStdString();
  }
  // The unencrypted pages of PR and MS, and one portal host in both environments.
  EXPECT_TRUE(valor("SELECT URL FROM WEBSERVICESCTE WHERE UF = '41' AND AMBIENTE = '1' AND TIPO = '10'").startsWith("http://"));
  EXPECT_EQ(conta("WEBSERVICESCTE", "TIPO = '10' AND UF IN ('41', '43', '50', '98') AND AMBIENTE = '1' AND URL = "
                                    "(SELECT H.URL FROM WEBSERVICESCTE H WHERE H.UF = WEBSERVICESCTE.UF AND H.TIPO = "
                                    "'10' AND H.AMBIENTE = '2')"),
            "4");
  EXPECT_TRUE(valor("SELECT URL FROM WEBSERVICESMDFE WHERE UF = '15' AND AMBIENTE = '2' AND TIPO = '2'")
                .endsWith("/ws/MDFerecepcao/MDFeRecepcao.asmx"));
  EXPECT_TRUE(valor("SELECT URL FROM WEBSERVICESMDFE WHERE UF = '15' AND AMBIENTE = '1' AND TIPO = '2'")
                .endsWith("/ws/MDFeRecepcao/MDFeRecepcao.asmx"));
  // The QR-code page of homologation is the production portal's.
  EXPECT_EQ(conta("WEBSERVICESMDFE", "TIPO = '10' AND URL = (SELECT P.URL FROM WEBSERVICESMDFE P WHERE P.UF = '53' "
                                     "AND P.AMBIENTE = '1' AND P.TIPO = '10')"),
            "54");
  EXPECT_EQ(valor("SELECT LIST(NOMEARQUIVO, ',') FROM (SELECT NOMEARQUIVO FROM MDFEXSD ORDER BY ORDEM)"),
            "mdfe_v3.00.xsd,mdfeTiposBasico_v3.00.xsd,tiposGeralMDFe_v3.00.xsd,enviMDFe_v3.00.xsd");
  EXPECT_EQ(valor("SELECT LIST(ID || ':' || NOMEARQUIVO, ',') FROM (SELECT ID, NOMEARQUIVO FROM CTEXSD ORDER BY ORDEM)"),
            "1:CTe_v3.00.xsd,2:cteTiposBasico_v3.00.xsd,3:tiposGeralCTe_v3.00.xsd,4:enviCTe_v3.00.xsd");
  // Indices and the objects without a trigger.
  const QString indices = valor(
    "SELECT LIST(TRIM(RDB$INDEX_NAME) || ':' || COALESCE(RDB$UNIQUE_FLAG, 0) || COALESCE(RDB$INDEX_TYPE, 0), ',') FROM "
    "(SELECT RDB$INDEX_NAME, RDB$UNIQUE_FLAG, RDB$INDEX_TYPE FROM RDB$INDICES WHERE RDB$INDEX_NAME IN ('CTE_IDX1', "
    "'NFSAIDC_IDX4', 'INUTILIZACAOCTE_IDX1', 'CTEXSD_IDX1', 'MDFE_IDX1', 'CTE_IDX2', 'MDFEXSD_IDX1') ORDER BY 1)");
  EXPECT_EQ(indices, "CTEXSD_IDX1:10,CTE_IDX1:11,CTE_IDX2:00,INUTILIZACAOCTE_IDX1:11,MDFEXSD_IDX1:10,MDFE_IDX1:11,"
                     "NFSAIDC_IDX4:00");
  EXPECT_EQ(conta("RDB$GENERATORS", "RDB$GENERATOR_NAME IN ('GEN_CTE_LOTE', 'GEN_MDFE_LOTE')"), "2");
  // Twenty-two identity triggers of the step CTE (the translations' among them), fifteen of MDFE.
  EXPECT_EQ(conta("RDB$TRIGGERS", "RDB$TRIGGER_NAME IN ('CTE_BI0', 'CTENFE_BI0', 'NUMEROCTE_BI0', "
                                  "'CONFIGURACOESCTE_BI0', 'WEBSERVICESCTE_BI0', 'HISTORICOCTE_BI0', "
                                  "'TRADUCAOEXCECOES_BI0', 'COMPONENTECTE_BI0', 'OBSERVCONTRIBCTE_BI0', "
                                  "'OBSERVACOESFISCOCTE_BI0', 'QUANTIDADECARGACTE_BI0', 'CONFIGURACAOPESQUISA_BI0', "
                                  "'CARTACORRECAOCTE_BI0', 'INFORMACAOCORRECAOCTE_BI0', 'INUTILIZACAOCTE_BI0', "
                                  "'CTEXSD_BI0', 'CERTIFICADOCTE_BI0', 'DOCUMENTOEMUSO_BI0')"),
            "18");
  EXPECT_EQ(conta("RDB$TRIGGERS", "RDB$TRIGGER_NAME IN ('MDFE_BI0', 'MDFECTE_BI0', 'MDFENFE_BI0', "
                                  "'MUNICARREGAMDFE_BI0', 'MUNIDESCARREGAMDFE_BI0', 'CONDUTORMDFE_BI0', "
                                  "'NUMEROMDFE_BI0', 'CONFIGURACOESMDFE_BI0', 'WEBSERVICESMDFE_BI0', 'HISTORICOMDFE_BI0', "
                                  "'MDFEXSD_BI0', 'SEGUROMDFE_BI0', 'AVERBACAOSEGURO_BI0', 'CONTRATANTEMDFE_BI0', "
                                  "'PERCURSOMDFE_BI0')"),
            "15");
  // The database made with the offline flag has no foreign keys to CTE.
  EXPECT_EQ(conta("RDB$RELATION_CONSTRAINTS", "RDB$CONSTRAINT_NAME LIKE 'FK\\_%CTE\\_1' ESCAPE '\\'"), "0");

  EXPECT_TRUE(teste::diferencasDoDicionario(cn()).isEmpty())
    << teste::diferencasDoDicionario(cn()).join('\n').toStdString();
  atualizaDuasVezesSemMudanca();
}

// Translations are keyed by ID, the generator comes after them, and a
// translation added later without an ID is numbered from there.
TEST_F(PassosCTeMDFe, TraducoesPorIdENumeracao)
{
  pendente(kPassoCTe);
  sql("UPDATE TRADUCAOEXCECOES SET CODIGO = '1', RETORNO = 'outro texto' WHERE ID = 5;"
      "DELETE FROM TRADUCAOEXCECOES WHERE ID = 20;"
      "ALTER SEQUENCE GEN_TRADUCAOEXCECOES_ID RESTART WITH 0");
  auto motor = novoMotor();
  PAtualizaCTe(*motor, kPassoCTe, true);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(gravado(kPassoCTe));
  EXPECT_EQ(valor("SELECT CODIGO || '|' || RETORNO FROM TRADUCAOEXCECOES WHERE ID = 5"),
            "503|O servidor de [servidor] de [rotina] está em manutenção, tente novamente mais tarde.");
  EXPECT_EQ(conta("TRADUCAOEXCECOES"), "22");
  sql("INSERT INTO TRADUCAOEXCECOES (CODIGO, EXCECAO, RETORNO) VALUES ('1', 'A', 'B')");
  EXPECT_EQ(valor("SELECT ID FROM TRADUCAOEXCECOES WHERE EXCECAO = 'A'"), "23");
  // A row given its ID keeps it; a row with ID 0 is numbered.
  sql("INSERT INTO CTE (ID, CODEMPRESA, UFFIM, UFINICIO) VALUES (500, '01', '', '');INSERT INTO CTE (ID, CODEMPRESA, UFFIM, UFINICIO) VALUES (0, '01', '', '')");
  EXPECT_EQ(valor("SELECT LIST(ID, ',') FROM (SELECT ID FROM CTE ORDER BY ID)"), "1,500");
}

// A database that has some of what the steps make: addresses updated in
// place, an existing parameter kept, indices on other columns made again,
// triggers of other bodies rewritten.
TEST_F(PassosCTeMDFe, BancoComParteDoQueOsPassosFazem)
{
  semServicosPosteriores();
  pendente(kPassoCTe);
  pendente(kPassoMDFe);
  sql("UPDATE WEBSERVICESMDFE SET URL = 'https://antigo/x' WHERE UF = '31' AND AMBIENTE = '1' AND TIPO = '1';"
      "UPDATE WEBSERVICESCTE SET URL = 'https://antigo/y' WHERE UF = '43' AND AMBIENTE = '2' AND TIPO = '6';"
      "UPDATE PARADIV SET CAMPODATE = '2020-01-02' WHERE ID_DESCRICAO = 'DATAVERSAOMDFE';"
      "DROP INDEX MDFE_IDX1;CREATE INDEX MDFE_IDX1 ON MDFE (CODEMPRESA);"
      "DROP INDEX CTEXSD_IDX1;CREATE INDEX CTEXSD_IDX1 ON CTEXSD (NOMEARQUIVO);"
      "DROP TRIGGER CTE_BI0;DROP SEQUENCE GEN_CTE_ID");
  sql("CREATE OR ALTER TRIGGER MDFE_BI0 FOR MDFE ACTIVE BEFORE INSERT POSITION 0 AS BEGIN NEW.ID = 99; END", "|");
  auto motor = novoMotor();
  PAtualizaCTe(*motor, kPassoCTe, true);
  PAtualizaMDFe(*motor, kPassoMDFe, true);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(gravado(kPassoCTe));
  EXPECT_TRUE(gravado(kPassoMDFe));
  EXPECT_EQ(conta("WEBSERVICESMDFE"), "324");
  EXPECT_EQ(conta("WEBSERVICESCTE"), "100");
  EXPECT_EQ(conta("WEBSERVICESMDFE", "URL LIKE '%antigo%'"), "0");
  EXPECT_EQ(conta("WEBSERVICESCTE", "URL LIKE '%antigo%'"), "0");
  EXPECT_EQ(conta("PARADIV", "ID_DESCRICAO = 'DATAVERSAOMDFE' AND CAMPODATE = '2020-01-02'"), "1");
  EXPECT_EQ(valor("SELECT LIST(TRIM(RDB$FIELD_NAME)) FROM RDB$INDEX_SEGMENTS WHERE RDB$INDEX_NAME = 'MDFE_IDX1'"), "ID");
  EXPECT_EQ(valor("SELECT LIST(TRIM(RDB$FIELD_NAME)) FROM RDB$INDEX_SEGMENTS WHERE RDB$INDEX_NAME = 'CTEXSD_IDX1'"),
            "ORDEM");
  sql("INSERT INTO MDFE (CODEMPRESA, UFCARREGAMENTO, UFDESCARREGAMENTO) VALUES ('01', '', '');INSERT INTO MDFE (CODEMPRESA, UFCARREGAMENTO, UFDESCARREGAMENTO) VALUES ('01', '', '');"
      "INSERT INTO CTE (CODEMPRESA, UFFIM, UFINICIO) VALUES ('01', '', '')");
  EXPECT_EQ(valor("SELECT LIST(ID, ',') FROM (SELECT ID FROM MDFE ORDER BY ID)"), "1,2");
  EXPECT_EQ(valor("SELECT LIST(ID, ',') FROM CTE"), "1");
}

// Under a run without the offline flag the details of a CT-e refer to it.
TEST_F(PassosCTeMDFe, ChavesEstrangeirasForaDoModoOffline)
{
  pendente(kPassoCTe);
  auto motor = novoMotor(false);
  PAtualizaCTe(*motor, kPassoCTe, true);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(valor("SELECT LIST(TRIM(RDB$CONSTRAINT_NAME), ',') FROM (SELECT RDB$CONSTRAINT_NAME FROM "
                  "RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_TYPE = 'FOREIGN KEY' AND RDB$CONSTRAINT_NAME IN "
                  "('FK_COMPONENTECTE_1', 'FK_OBSERVCONTRIBCTE_1', 'FK_OBSERVACOESFISCOCTE_1', "
                  "'FK_QUANTIDADECARGACTE_1') ORDER BY 1)"),
            "FK_COMPONENTECTE_1,FK_OBSERVACOESFISCOCTE_1,FK_OBSERVCONTRIBCTE_1,FK_QUANTIDADECARGACTE_1");
  EXPECT_THROW(sql("INSERT INTO COMPONENTECTE (IDCTE, NOME) VALUES (777, 'FRETE')"), EErro);
}

// A failure is reported under the step's title, the step stays pending and
// runs whole at the next update.
TEST_F(PassosCTeMDFe, FalhaDeixaOPassoPendente)
{
  const struct {
    QString passo;
    const char* quebra;
    const char* titulo;
    const char* conserto;
  } casos[] = {
    {kPassoCTe, "DROP TABLE CTEXSD", "Script CTE", ""},
    {kPassoMDFe, "DROP TABLE MDFEXSD", "Script MDFE", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.titulo);
    pendente(c.passo);
    sql(QString::fromLatin1(c.quebra));
    erros.clear();
    auto motor = novoMotor();
    (c.passo == kPassoCTe ? PAtualizaCTe : PAtualizaMDFe)(*motor, c.passo, true);
    ASSERT_FALSE(erros.isEmpty());
    EXPECT_TRUE(erros.last().startsWith(QString::fromLatin1(c.titulo) + " | Exceção: ")) << erros.last().toStdString();
    EXPECT_FALSE(gravado(c.passo));
    // The next update makes the table again and the step completes.
    erros.clear();
    auto seguinte = novoMotor();
    seguinte->PExecutaAtualizacao();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_TRUE(gravado(c.passo));
    EXPECT_EQ(conta(c.passo == kPassoCTe ? "CTEXSD" : "MDFEXSD"), "4");
  }
}

// The synchronous reception of every state, recorded under its own name;
// a failure is reported and passed on to the calling step.
TEST_F(PassosCTeMDFe, RecepcaoSincronaDoMDFe)
{
  semServicosPosteriores();
  pendente(kPassoMDFeSincrono);
  auto motor = novoMotor();
  PAtualizaMDFeSincrono(*motor, kPassoMDFeSincrono, true);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(gravado(kPassoMDFeSincrono));
  EXPECT_EQ(conta("WEBSERVICESMDFE", "TIPO = '11' AND VERSAO = '3.00' AND URL LIKE "
                                     "'https://%/ws/MDFeRecepcaoSinc/MDFeRecepcaoSinc.asmx'"),
            "54");
  // One production and one homologation address.
  EXPECT_EQ(valor("SELECT COUNT(DISTINCT URL) FROM WEBSERVICESMDFE WHERE TIPO = '11'"), "2");

  pendente(kPassoMDFeSincrono);
  sql("DROP TABLE WEBSERVICESMDFE");
  EXPECT_THROW(PAtualizaMDFeSincrono(*motor, kPassoMDFeSincrono, true), EErro);
  ASSERT_FALSE(erros.isEmpty());
  EXPECT_TRUE(erros.last().startsWith("Script MDFE Síncrono | Exceção: ")) << erros.last().toStdString();
  EXPECT_FALSE(gravado(kPassoMDFeSincrono));
}

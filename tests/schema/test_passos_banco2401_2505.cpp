// Steps "ATUALIZANDO BANCO 24.01" and "ATUALIZANDO BANCO 25.05" of the newer
// list: purchase-order and recurrence structures, PIS/COFINS CSTs, HTTP
// status texts, NFC-e consultation addresses, the cloud-storage account from
// the installation's settings, the identity machinery of the MDF-e, wallet,
// payment and terminal tables and the guard of PARATLM's single row.
#include "UEsquemaTeste.h"
#include "UFormatoDicionario.h"
#include "core/base/UExcecao.h"
#include "schema/steps/UPassosBanco2401.h"
#include "schema/steps/UPassosBanco2505.h"
#include <QDate>

class PassosBanco2401 : public EsquemaTeste {
protected:
  QString paradiv(const char* chave)
  {
    return valor(QStringLiteral("SELECT TIPO || '|' || COALESCE(CAMPOSTRING, '') || '|' || COALESCE(CAST(CAMPOINTEGER AS "
                                "INTEGER), '') || '|' || COALESCE(CAMPODATE, '') FROM PARADIV WHERE ID_DESCRICAO = '%1'")
                   .arg(QLatin1String(chave)));
  }
  // The primary key of the plans' payment terms: "name:columns".
  QString chavePlanos()
  {
    return valor("SELECT TRIM(RC.RDB$CONSTRAINT_NAME) || ':' || (SELECT LIST(TRIM(S.RDB$FIELD_NAME), ',') FROM (SELECT "
                 "S2.RDB$FIELD_NAME FROM RDB$INDEX_SEGMENTS S2 WHERE S2.RDB$INDEX_NAME = RC.RDB$INDEX_NAME ORDER BY "
                 "S2.RDB$FIELD_POSITION) S) FROM RDB$RELATION_CONSTRAINTS RC WHERE RC.RDB$RELATION_NAME = 'CADPLUFP' "
                 "AND RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'");
  }
  // The failure of a statement, or empty when it ran.
  QString falhaDe(const QString& comando)
  {
    try {
      sql(comando, QStringLiteral("^"));
    } catch (const EErro& e) {
      if (cn()->emTransacao()) cn()->cancelar();
      return e.mensagem();
    }
    return {};
  }
  void variavel(const char* nome, const QByteArray& valor)
  {
    qputenv(nome, valor);
    m_variaveis << nome;
  }
  void TearDown() override
  {
    for (const char* v : m_variaveis) qunsetenv(v);
    EsquemaTeste::TearDown();
  }

private:
  QList<const char*> m_variaveis;
};

TEST_F(PassosBanco2401, DoZeroEDeNovo)
{
  EXPECT_TRUE(scriptGravado(kPassoBanco2401));
  EXPECT_TRUE(scriptGravado(kPassoBanco2505));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM CSTPISCOFINS WHERE CSTPIS = 1 AND CSTCOFINS = 1"), "33");
  EXPECT_EQ(valor("SELECT LIST(CST || ':' || DESCRICAO, ';') FROM (SELECT * FROM CSTPISCOFINS WHERE CST IN ('01', "
                  "'49', '99') ORDER BY CST)"),
            "01:Operação Tributável com Alíquota Básica;49:Outras Operações de Saída;99:Outras Operações");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM MENSAGEMCODIGOHTTP"), QString::number(FQuantidadeCodigosHttp()));
  // The codes the table of HTTP texts lists, one row each.
  EXPECT_EQ(FQuantidadeCodigosHttp(), 64);
  const struct {
    int codigo;
    const char* esperado;
  } http[] = {
    {0, "Verifique sua conexão com a internet e certifique-se de que o acesso ao link abaixo está desbloqueado.|"},
    {200, "OK|"},
    {308, "Redirecionamento permanente|"},
    {400, "Erro na requisição|Erro na requisição [400]."},
    {401, "Não autorizado|Não autorizado, verifique as credênciais de acesso [401]."},
    {405, "Método não permitido|Método não permitido [405]."},
    {599, "Tempo esgotado, erro de rede|Tempo Esgotado, erro de rede [599]."},
  };
  for (const auto& h : http)
    EXPECT_EQ(valor(QStringLiteral("SELECT DESCRICAO || '|' || MENSAGEMAMIGAVEL FROM MENSAGEMCODIGOHTTP WHERE CODIGO = %1")
                      .arg(h.codigo)),
              QString::fromUtf8(h.esperado))
      << h.codigo;
  const struct {
    const char* chave;
    const char* esperado;
  } chaves[] = {
    {"VERSAO_TABELA_NCM", "S|0|0|"},
    {"UFS_ACEITAM_CSOSN_900", "S|AC/BA/MT/PR/RD/SP|0|"},
    {"TIMEOUTCAPPTA", "I||10|"},
    {"UTILIZACOMPLEMENTOLOTESERIE", "I||0|"},
    {"DIASCONSULTACOMPLEMENTOLOTESERIE", "I||0|"},
    {"DATAVERSAOCTEEXE", "I||0|"},
    {"DATAVERSAOMDFEEXE", "I||0|"},
    {"USA_PGRAVAMVGERAL_NA_NFCE", "I||0|"},
    {"PERMITEALTERARITEMABAIXAR", "I||0|"},
    {"MQP_URL", "S|https://mqp.zivinformatica.com.br/api/|0|"},
  };
  for (const auto& c : chaves) EXPECT_EQ(paradiv(c.chave), QString::fromUtf8(c.esperado)) << c.chave;
  // The first run's date (the model database may have been made the day
  // before, when the run crosses midnight).
  const QString inicio = valor("SELECT TIPO || '|' || EXTRACT(YEAR FROM CAMPODATE) || '-' || EXTRACT(MONTH FROM "
                               "CAMPODATE) || '-' || EXTRACT(DAY FROM CAMPODATE) FROM PARADIV WHERE ID_DESCRICAO = "
                               "'INICIOUTILIZACAOCOMPLEMENTOLOTESERIE'");
  const QDate hoje = QDate::currentDate();
  EXPECT_TRUE(inicio == "D|" + hoje.toString(QStringLiteral("yyyy-M-d")) ||
              inicio == "D|" + hoje.addDays(-1).toString(QStringLiteral("yyyy-M-d")))
      << inicio.toStdString();
  EXPECT_EQ(valor("SELECT LIST(ID_DESCRICAO || '=' || CAST(CAMPOINTEGER AS INTEGER), ',') FROM (SELECT * FROM "
                  "PARAMCHECKOUT WHERE ID_DESCRICAO IN ('EXIBETELAKITINCLUSAO', 'NUMVIASSANGSUP') ORDER BY 1)"),
            "EXIBETELAKITINCLUSAO=1,NUMVIASSANGSUP=1");
  // Without CADPLUC the cloud-storage account is not written.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PARADIV WHERE ID_DESCRICAO LIKE '%ZIVCLOUD'"), "0");
  EXPECT_EQ(valor("SELECT LIST(UFWS || TIPOWS || TIPOAMB || '=' || URLWS, ' ') FROM (SELECT * FROM PARANFCEWS WHERE "
                  "VERSAOXML = '4.00' AND ((UFWS IN ('PB', 'PE') AND TIPOWS IN ('C', 'Q')) OR (UFWS = 'RJ' AND "
                  "TIPOWS = 'C' AND TIPOAMB = '2')) AND NOT (UFWS = 'PE' AND TIPOWS = 'Q' AND TIPOAMB = '1') ORDER BY UFWS, "
                  "TIPOWS, TIPOAMB)"),
            "PBC1=http://www.receita.pb.gov.br/nfce PBC2=http://www.receita.pb.gov.br/nfcehom "
            "PBQ1=http://www.receita.pb.gov.br/nfce? PBQ2=http://www.receita.pb.gov.br/nfcehom? "
            "PEC1=nfce.sefaz.pe.gov.br/nfce/consulta PEC2=http://nfcehomolog.sefaz.pe.gov.br/nfce/consulta "
            "PEQ2=http://nfcehomolog.sefaz.pe.gov.br/nfce/consulta? RJC2=www.fazenda.rj.gov.br/nfce/consulta");
  EXPECT_EQ(valor("SELECT TIPO FROM TIPOARQNFSE WHERE ID = 11"), "FISCONET");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'GEN_CODNEGATIVACAO'"), "1");
  EXPECT_EQ(valor("SELECT LIST(TRIM(RDB$INDEX_NAME), ',') FROM (SELECT RDB$INDEX_NAME FROM RDB$INDICES WHERE "
                  "RDB$INDEX_NAME IN ('ENTREGAI_IDX1', 'ENTREGAI_IDX2', 'APLICACOES_IDX1', 'APLICACOES_IDX2', "
                  "'DOCUREC_IDX7', 'DOCUREC_IDX8', 'DOCUREC_IDX9') ORDER BY 1)"),
            "APLICACOES_IDX1,APLICACOES_IDX2,DOCUREC_IDX7,DOCUREC_IDX8,DOCUREC_IDX9,ENTREGAI_IDX1,ENTREGAI_IDX2");
  EXPECT_EQ(valor("SELECT LIST(TRIM(RDB$TRIGGER_NAME), ',') FROM (SELECT RDB$TRIGGER_NAME FROM RDB$TRIGGERS WHERE "
                  "RDB$TRIGGER_NAME IN ('OCITENS_AU0', 'CONTRATORECORRENCIA_BI0', 'NCM_BI0', 'VALEPEDAGIOMDFE_BI0', "
                  "'PRODUTOPREDOMINANTEMDFE_BI0', 'CONFIGCARTEIRADIGITAL_BI0', 'PAGAMENTODIGITAL_BI0', "
                  "'TERMINAISMQP_BI0', 'PARATLM_BD0') AND RDB$TRIGGER_INACTIVE = 0 ORDER BY 1)"),
            "CONFIGCARTEIRADIGITAL_BI0,CONTRATORECORRENCIA_BI0,NCM_BI0,OCITENS_AU0,PAGAMENTODIGITAL_BI0,PARATLM_BD0,"
            "PRODUTOPREDOMINANTEMDFE_BI0,TERMINAISMQP_BI0,VALEPEDAGIOMDFE_BI0");
  EXPECT_EQ(valor("SELECT LIST(TABELA || '.' || CAMPO || ':' || DESCRICAO || ':' || TAMANHO, ';') FROM (SELECT * FROM "
                  "VARCOREL WHERE NOMEFORM = 'FRLCOMIS' AND CAMPO IN ('CodCliente', 'NomeCliente') ORDER BY TABELA, "
                  "CAMPO)"),
            "MoviRec.NomeCliente:Nome Cliente:60;NFSaidC.NomeCliente:Nome Cliente:60;PedidoC.CodCliente:Cod. "
            "Cliente:10;PedidoC.NomeCliente:Nome Cliente:60");
  // The queue keeps keys of 50 characters.
  EXPECT_EQ(valor("SELECT TRIM(RF.RDB$FIELD_SOURCE) FROM RDB$RELATION_FIELDS RF WHERE RF.RDB$RELATION_NAME = "
                  "'MVINTEGGERAL' AND RF.RDB$FIELD_NAME = 'CHAVE0'"),
            "VARCHAR50");
  EXPECT_TRUE(teste::diferencasDoDicionario(cn()).isEmpty())
    << teste::diferencasDoDicionario(cn()).join('\n').toStdString();
  atualizaDuasVezesSemMudanca();
}

// The step run again on what a database already holds: texts and keys the
// user has are kept, what is missing comes back, the queue's key stays wide.
TEST_F(PassosBanco2401, DeNovoSobreOQueOBancoTem)
{
  sql("UPDATE MENSAGEMCODIGOHTTP SET DESCRICAO = 'minha', MENSAGEMAMIGAVEL = 'meu texto' WHERE CODIGO = 400;"
      "DELETE FROM MENSAGEMCODIGOHTTP WHERE CODIGO IN (404, 200);"
      "UPDATE CSTPISCOFINS SET DESCRICAO = 'velha', CSTPIS = 0 WHERE CST = '50';"
      "UPDATE PARADIV SET CAMPOINTEGER = 30 WHERE ID_DESCRICAO = 'TIMEOUTCAPPTA';"
      "UPDATE PARAMCHECKOUT SET CAMPOINTEGER = 3 WHERE ID_DESCRICAO = 'NUMVIASSANGSUP';"
      "UPDATE PARADIV SET CAMPODATE = '2020-01-02' WHERE ID_DESCRICAO = 'INICIOUTILIZACAOCOMPLEMENTOLOTESERIE'");
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    rodaPendente(kPassoBanco2401, PAtualizaBanco2401);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_TRUE(scriptGravado(kPassoBanco2401));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MENSAGEMCODIGOHTTP"), QString::number(FQuantidadeCodigosHttp()));
    EXPECT_EQ(valor("SELECT DESCRICAO || '|' || MENSAGEMAMIGAVEL FROM MENSAGEMCODIGOHTTP WHERE CODIGO = 400"),
              "minha|meu texto");
    EXPECT_EQ(valor("SELECT MENSAGEMAMIGAVEL FROM MENSAGEMCODIGOHTTP WHERE CODIGO = 404"),
              "Não foi possível encontrar o alvo da requisição [404].");
    EXPECT_EQ(valor("SELECT DESCRICAO || '|' || CSTPIS FROM CSTPISCOFINS WHERE CST = '50'"),
              "Operação com Direito a Crédito - Vinculada Exclusivamente a Receita Tributada no Mercado Interno|1");
    EXPECT_EQ(paradiv("TIMEOUTCAPPTA"), "I||30|");
    EXPECT_EQ(valor("SELECT CAST(CAMPOINTEGER AS INTEGER) FROM PARAMCHECKOUT WHERE ID_DESCRICAO = 'NUMVIASSANGSUP'"),
              "3");
    EXPECT_EQ(valor("SELECT CAMPODATE FROM PARADIV WHERE ID_DESCRICAO = 'INICIOUTILIZACAOCOMPLEMENTOLOTESERIE'"),
              "02/01/2020");
    EXPECT_EQ(valor("SELECT TRIM(RF.RDB$FIELD_SOURCE) FROM RDB$RELATION_FIELDS RF WHERE RF.RDB$RELATION_NAME = "
                    "'MVINTEGGERAL' AND RF.RDB$FIELD_NAME = 'CHAVE0'"),
              "VARCHAR50");
  }
}

// Recurrence contracts always take the generator's number; the other
// identities keep an ID the insert gives.
TEST_F(PassosBanco2401, Identidades)
{
  sql("INSERT INTO CONTRATORECORRENCIA (ID, DESCRICAO) VALUES (500, 'com id');"
      "INSERT INTO CONTRATORECORRENCIA (DESCRICAO) VALUES ('sem id')");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM CONTRATORECORRENCIA WHERE ID = 500"), "0");
  EXPECT_EQ(valor("SELECT COUNT(DISTINCT ID) FROM CONTRATORECORRENCIA"), "2");
  EXPECT_EQ(valor("SELECT MAX(ID) FROM CONTRATORECORRENCIA"),
            valor("SELECT GEN_ID(GEN_CONTRATORECORRENCIA, 0) FROM RDB$DATABASE"));
  sql("INSERT INTO TERMINAISMQP (ID, CODEMPRESA) VALUES (77, '');INSERT INTO TERMINAISMQP (ID, CODEMPRESA) VALUES (0, '')");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM TERMINAISMQP WHERE ID = 77"), "1");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM TERMINAISMQP WHERE ID = 0"), "0");
}

// The open quantity of a purchase-order item moves in COMPPROD when the
// item changes, and an item delivered beyond what was ordered counts 0.
TEST_F(PassosBanco2401, QuantidadeCompradaDoItemDoPedido)
{
  sql("DELETE FROM COMPPROD;DELETE FROM OCITENS;"
      "INSERT INTO COMPPROD (CODEMPRESA, CODPROD, CODGRADE, QUANTIDADECOMPRADA) VALUES ('01', '000001', '0000', 0)");
  const struct {
    const char* antes;    // compprod before the change
    const char* alteracao;
    const char* depois;
  } casos[] = {
    // Nothing bought yet: the item's open quantity is set.
    {"0", "UPDATE OCITENS SET QUANTIDADE = 10, QUANTENTREGUE = 4", "6"},
    // Bought: the old open quantity leaves, the new one comes.
    {"20", "UPDATE OCITENS SET QUANTENTREGUE = 9", "11"},
    // Delivered beyond the order: counts 0, never below.
    {"20", "UPDATE OCITENS SET QUANTENTREGUE = 14", "10"},
    {"0", "UPDATE OCITENS SET QUANTENTREGUE = 14", "0"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.alteracao);
    sql("DELETE FROM OCITENS;INSERT INTO OCITENS (CODEMPRESA, NUMEROOC, CODITEM, CODGRADE, QUANTIDADE, QUANTENTREGUE) "
        "VALUES ('01', '000001', '000001', '0000', 10, 0);"
        "UPDATE COMPPROD SET QUANTIDADECOMPRADA = " +
        QString::fromLatin1(c.antes));
    sql(QString::fromLatin1(c.alteracao));
    EXPECT_EQ(valor("SELECT CAST(QUANTIDADECOMPRADA AS INTEGER) FROM COMPPROD"), QString::fromLatin1(c.depois));
  }
}

// The NF-e address of a customer is completed from the register only while
// all four of its columns are empty and the street is filled.
TEST_F(PassosBanco2401, EnderecoNFeDoCliente)
{
  sql("DELETE FROM COMPCLIE;DELETE FROM CLIENTE;"
      "INSERT INTO CLIENTE (CODCLIENTE, NOME, BAIRRO, ESTADO, CODCIDADE, CEP) VALUES ('00000001', 'A', 'CENTRO', 'MG', "
      "'01001', '38400000');"
      "INSERT INTO CLIENTE (CODCLIENTE, NOME, BAIRRO, ESTADO, CODCIDADE, CEP) VALUES ('00000002', 'B', 'CENTRO', 'MG', "
      "'01001', '38400000');"
      "INSERT INTO CLIENTE (CODCLIENTE, NOME, BAIRRO, ESTADO, CODCIDADE, CEP) VALUES ('00000003', 'C', 'CENTRO', 'MG', "
      "'01001', '38400000');"
      "INSERT INTO COMPCLIE (CODCLIENTE, ENDERECONFE, BAIRRONFE, ESTADONFE, CODCIDADENFE, CEPNFE) VALUES ('00000001', "
      "'RUA A', '', NULL, '', NULL);"
      "INSERT INTO COMPCLIE (CODCLIENTE, ENDERECONFE, BAIRRONFE, ESTADONFE, CODCIDADENFE, CEPNFE) VALUES ('00000002', "
      "'RUA B', '', 'SP', '', NULL);"
      "INSERT INTO COMPCLIE (CODCLIENTE, ENDERECONFE, BAIRRONFE, ESTADONFE, CODCIDADENFE, CEPNFE) VALUES ('00000003', "
      "'', NULL, NULL, NULL, NULL)");
  rodaPendente(kPassoBanco2401, PAtualizaBanco2401);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(valor("SELECT LIST(CODCLIENTE || ':' || COALESCE(BAIRRONFE, '-') || ':' || COALESCE(ESTADONFE, '-') || ':' "
                  "|| COALESCE(CODCIDADENFE, '-') || ':' || COALESCE(CEPNFE, '-'), ' ') FROM (SELECT * FROM COMPCLIE "
                  "ORDER BY CODCLIENTE)"),
            "00000001:CENTRO:MG:01001:38400000 00000002::SP::- 00000003:-:-:-:-");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$RELATION_NAME = 'COMPCLIE' AND RDB$TRIGGER_INACTIVE = "
                  "1"),
            "0");
}

// The cloud-storage account and the recurrence columns where the database
// has the plans: the account from the installation's settings, never
// overwritten nor shown; the plans' payment terms keyed by payment type.
TEST_F(PassosBanco2401, ArmazenamentoEmNuvemEPlanos)
{
  sql("CREATE TABLE CADPLUC (CODPLU VARCHAR(6));"
      "CREATE TABLE CADPLUFP (CODPLU VARCHAR(6) NOT NULL, DIASVENCIMENTO INTEGER NOT NULL, "
      "CONSTRAINT PK_CADPLUFP_ANTIGA PRIMARY KEY (CODPLU, DIASVENCIMENTO));"
      "INSERT INTO CADPLUFP (CODPLU, DIASVENCIMENTO) VALUES ('000001', 30);"
      "CREATE TABLE PARAVDA (CODEMPRESA VARCHAR(2))");
  sql("INSERT INTO PARADIV (ID_DESCRICAO, TIPO, CAMPOSTRING) VALUES ('SENHAZIVCLOUD', 'S', 'da casa')");
  variavel("ORVALIS_ATUALIZACAO_ZIVCLOUD_USUARIO", "loja");
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    rodaPendente(kPassoBanco2401, PAtualizaBanco2401);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_TRUE(scriptGravado(kPassoBanco2401));
    EXPECT_EQ(paradiv("SENHAZIVCLOUD"), "S|da casa|0|");
    EXPECT_EQ(paradiv("USUARIOZIVCLOUD"), "S|loja|0|");
    EXPECT_EQ(paradiv("URLZIVCLOUD"), "S|http://cloud.zivinformatica.com.br:8090/zivcloud/api|0|");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM PARADIV WHERE ID_DESCRICAO IN ('USAPROXYZIVCLOUD', 'ENDPROXYZIVCLOUD', "
                    "'PORTAPROXYZIVCLOUD', 'AUTPROXYZIVCLOUD', 'USUARIOPROXYZIVCLOUD', 'SENHAPROXYZIVCLOUD')"),
              "6");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'PARAREC' AND "
                    "RDB$FIELD_NAME IN ('CODSTATUSCLIENTES', 'CARTEIRASCONTRATO')"),
              "2");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'PARAVDA' AND RDB$FIELD_NAME = "
                    "'CODCARTRECORRENCIA'"),
              "1");
    EXPECT_EQ(chavePlanos(), "PK_CADPLUFP:CODPLU,DIASVENCIMENTO,TIPOPAGAMENTO");
    EXPECT_EQ(valor("SELECT TIPOPAGAMENTO || ':' || CAST(RECORRENCIA AS INTEGER) FROM CADPLUFP"), "0:0");
  }
  // A new account takes the password of the settings; no report or progress
  // text ever carries it.
  sql("DELETE FROM PARADIV WHERE ID_DESCRICAO = 'SENHAZIVCLOUD'");
  variavel("ORVALIS_ATUALIZACAO_ZIVCLOUD_SENHA", "Segredo-Da-Loja-123");
  progresso.clear();
  rodaPendente(kPassoBanco2401, PAtualizaBanco2401);
  EXPECT_EQ(paradiv("SENHAZIVCLOUD"), "S|Segredo-Da-Loja-123|0|");
  for (const QString& linha : progresso + erros) EXPECT_FALSE(linha.contains("Segredo-Da-Loja-123")) << linha.toStdString();
}

// The plans' key rebuilt: a failure to drop the old key (another table
// refers to it) or to lay the new one (rows repeat on its columns) is
// reported under its own title and keeps the step pending; once the cause is
// gone the next update finishes the key.
TEST_F(PassosBanco2401, ChaveDosPlanosQueFalhaFicaPendente)
{
  const struct {
    const char* preparo;
    const char* titulo;
    const char* remedio;
  } casos[] = {
    {"CREATE TABLE CADPLUFP (CODPLU VARCHAR(6) NOT NULL, DIASVENCIMENTO INTEGER NOT NULL, CONSTRAINT "
     "PK_CADPLUFP_ANTIGA PRIMARY KEY (CODPLU, DIASVENCIMENTO));"
     "INSERT INTO CADPLUFP (CODPLU, DIASVENCIMENTO) VALUES ('000001', 30);"
     "CREATE TABLE TESTE_REF_PLANO (CODPLU VARCHAR(6), DIASVENCIMENTO INTEGER, CONSTRAINT FK_TESTE_REF_PLANO FOREIGN "
     "KEY (CODPLU, DIASVENCIMENTO) REFERENCES CADPLUFP (CODPLU, DIASVENCIMENTO))",
     "Erro ao apagar chave-primária da CADPLUFP", "DROP TABLE TESTE_REF_PLANO"},
    {"CREATE TABLE CADPLUFP (CODPLU VARCHAR(6) NOT NULL, DIASVENCIMENTO INTEGER NOT NULL);"
     "INSERT INTO CADPLUFP (CODPLU, DIASVENCIMENTO) VALUES ('000001', 30);"
     "INSERT INTO CADPLUFP (CODPLU, DIASVENCIMENTO) VALUES ('000001', 30)",
     "Erro ao criar chave-primária da CADPLUFP",
     "DELETE FROM CADPLUFP;INSERT INTO CADPLUFP (CODPLU, DIASVENCIMENTO) VALUES ('000001', 30)"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.titulo);
    sql(QString::fromLatin1(c.preparo));
    rodaPendente(kPassoBanco2401, PAtualizaBanco2401);
    ASSERT_EQ(erros.size(), 2) << erros.join('\n').toStdString();
    EXPECT_TRUE(erros[0].startsWith(QString::fromUtf8(c.titulo) + " | ")) << erros.join('\n').toStdString();
    EXPECT_TRUE(erros[1].startsWith("Script 24.01 | Exceção: ")) << erros.join('\n').toStdString();
    EXPECT_FALSE(scriptGravado(kPassoBanco2401));
    sql(QString::fromLatin1(c.remedio));
    rodaPendente(kPassoBanco2401, PAtualizaBanco2401);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_TRUE(scriptGravado(kPassoBanco2401));
    EXPECT_EQ(chavePlanos(), "PK_CADPLUFP:CODPLU,DIASVENCIMENTO,TIPOPAGAMENTO");
    sql("DROP TABLE CADPLUFP");
  }
}

// An address of the settings that is no web address stops the step, which
// stays pending; the error never shows the secret of the account.
TEST_F(PassosBanco2401, EnderecoRecusadoDeixaOPassoPendente)
{
  const struct {
    const char* variavel;
    const char* valor;
    void (*rotina)(TUtilsAtualizaBD&, const QString&, bool);
    const QString& passo;
    const char* titulo;
  } casos[] = {
    {"ORVALIS_ATUALIZACAO_NFCEC_PB_P", "nao e host/'; DROP TABLE X", PAtualizaBanco2401, kPassoBanco2401,
     "Script 24.01"},
    {"ORVALIS_ATUALIZACAO_MQP_URL", "http://mqp.exemplo.com.br", PAtualizaBanco2505, kPassoBanco2505, "Script 25.05"},
    {"ORVALIS_ATUALIZACAO_MQP_URL", "file:///etc/passwd", PAtualizaBanco2505, kPassoBanco2505, "Script 25.05"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.variavel) + "=" + c.valor);
    variavel(c.variavel, c.valor);
    rodaPendente(c.passo, c.rotina);
    EXPECT_FALSE(scriptGravado(c.passo));
    EXPECT_TRUE(erros.join('\n').contains(QString::fromLatin1(c.titulo))) << erros.join('\n').toStdString();
    qunsetenv(c.variavel);
    rodaPendente(c.passo, c.rotina);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_TRUE(scriptGravado(c.passo));
  }
  EXPECT_EQ(paradiv("MQP_URL"), "S|https://mqp.zivinformatica.com.br/api/|0|");
}

// PARATLM's row can no longer be deleted (its changes still go through); the
// step puts the guard back and writes MQP's address over the old one.
TEST_F(PassosBanco2401, ParatlmNaoPodeSerExcluido)
{
  ASSERT_EQ(valor("SELECT COUNT(*) FROM PARATLM"), "1");
  const QString falha = falhaDe("DELETE FROM PARATLM");
  EXPECT_TRUE(falha.contains(kMensagemNaoExcluiParatlm)) << falha.toStdString();
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PARATLM"), "1");
  EXPECT_TRUE(falhaDe("UPDATE PARATLM SET INTEGGERAL = INTEGGERAL").isEmpty());
  sql("DROP TRIGGER PARATLM_BD0;UPDATE PARADIV SET CAMPOSTRING = 'https://antigo' WHERE ID_DESCRICAO = 'MQP_URL'");
  rodaPendente(kPassoBanco2505, PAtualizaBanco2505);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(falhaDe("DELETE FROM PARATLM").contains(kMensagemNaoExcluiParatlm));
  EXPECT_EQ(paradiv("MQP_URL"), "S|https://mqp.zivinformatica.com.br/api/|0|");
}

// The offline triggers of the customer credits carry the origin branch.
TEST_F(PassosBanco2401, CreditosNaFilaOfflineComAFilialDeOrigem)
{
  // The integration trigger as the older releases left it, without the
  // origin branch.
  sql("CREATE OR ALTER TRIGGER CREDITOS_INC FOR CREDITOS ACTIVE AFTER INSERT POSITION 0 AS BEGIN EXECUTE PROCEDURE "
      "PGRAVA_MVINTEGGERAL('I', 'CREDITOS', NEW.CODEMPRESA, NEW.TIPODOCUMENTO, NEW.DOCUMENTO, NEW.CODCLIENTE, "
      "NEW.TIPOREGISTRO, NEW.TIPODOCUMENTOBAIXA, NEW.DOCUMENTOBAIXA, '', '', ''); END",
      QStringLiteral("^"));
  rodaPendente(kPassoBanco2505, PAtualizaBanco2505);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  const QString fonte = valor("SELECT RDB$TRIGGER_SOURCE FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'CREDITOS_INC'");
  ASSERT_FALSE(fonte.isEmpty());
  EXPECT_TRUE(fonte.contains("NEW.CODEMPRESAORIGEM")) << fonte.toStdString();
  sql("DELETE FROM MVINTEGGERAL;DELETE FROM CREDITOS;UPDATE PARATLM SET INTEGGERAL = 0");
  sql("INSERT INTO CREDITOS (CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODCLIENTE, TIPOREGISTRO, TIPODOCUMENTOBAIXA, "
      "DOCUMENTOBAIXA, CODEMPRESAORIGEM) VALUES ('01', 'D', '123', '00000001', 'C', '', '', '02')");
  EXPECT_EQ(valor("SELECT ACAO || ':' || TABELA || ':' || CHAVE7 FROM MVINTEGGERAL"), "I:CREDITOS:02");
}

// Steps BANCO 21.02, 21.03 and 21.04 of the older list (entries 151 to 153):
// producer invoices, DIFAL of items, sales environments, PDA promotions, cash
// closing per fiscal printer, the batch write-off trigger, sales goals and
// the freight ICMS flags of purchase invoices.
#include "UPassosAnterioresTeste.h"
#include "schema/steps/UPassosBanco2102.h"
#include "schema/steps/UPassosBanco2104.h"

class PassosBanco2102 : public PassosAnterioresTeste {
protected:
  void rodaPendentes(std::initializer_list<int> posicoes)
  {
    for (int p : posicoes) pendente(p);
    erros.clear();
    roda(posicoes);
  }
  // The body by itself on the test's database.
  void rodaCorpo(void (*corpo)(TAtualizaBaseDados&, const QString&, bool))
  {
    erros.clear();
    corpo(*motor({}), QString(), true);
  }
  QString colunas(const QString& tabela, const QString& nomes)
  {
    return valor("SELECT LIST(TRIM(RF.RDB$FIELD_NAME) || ':' || TRIM(RF.RDB$FIELD_SOURCE) || ':' || "
                 "COALESCE(RF.RDB$NULL_FLAG, 0), ',') FROM (SELECT RDB$FIELD_NAME, RDB$FIELD_SOURCE, RDB$NULL_FLAG "
                 "FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = '" + tabela + "' AND RDB$FIELD_NAME IN (" +
                 nomes + ") ORDER BY RDB$FIELD_NAME) RF");
  }
};

// From nothing and again: no error, the steps recorded, the keys and indices
// the steps name, the database still the dictionary's.
TEST_F(PassosBanco2102, DoZeroEDeNovo)
{
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    rodaPendentes({151, 152, 153});
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    for (int p : {151, 152, 153}) EXPECT_TRUE(gravado(p)) << p;
    const struct {
      const char* tabela;
      const char* chave;
    } chaves[] = {
      {"CONTRANOTAPRODUTOR", "PK_CONTRANOTAPRODUTOR:CODEMPRESA,TIPOPEDIDO,CODPEDIDO"},
      {"CONTRATOOPERADORACARTAOCREDITO", "PK_CONTRATOOPERADORA:CODEMPRESA,CODOPERADORA,CONTRATO"},
      {"AMBIENTE", "PK_AMBIENTE:CODAMBIENTE"},
      {"DOCUMENTOAMBIENTE", "PK_DOCUMENTOAMBIENTE:CODDOCUMENTOAMBIENTE"},
      {"PROMOCAOPDA", "PK_CODPROD:CODPROD"},
      {"SUBDIV_I", "PK_SUBDIV_I:CODSUBDIV,CODPRODPRINCIPAL,CODPRODSUBDIV,ID_ITEMPRINCIPAL"},
      {"FECHAMENTOCXAECFC", "PK_FECHAMENTOCXAECFC:CODEMPRESA,DATAMOVIMENTO,USUARIO,CODTURNO,CODOPERADOR,CAIXA"},
      {"FECHAMENTOCXAECFI",
       "PK_FECHAMENTOCXAECFI:CODEMPRESA,DATAMOVIMENTO,USUARIO,CODTURNO,CODOPERADOR,CODFORMA,CAIXA"},
      {"CAIXAECF", "PK_CAIXAECF:ID"},
      {"OCORRENCIAFECHAMENTOCXA", "PK_OCORRENCIAFECHAMENTOCXA:CODEMPRESA,DATAMOVIMENTO,USUARIO,CODFORMA,CODTURNO"},
      {"LOGFECHAMENTOCXA", "PK_LOGFECHAMENTOCXA:ID"},
      {"DIFERENCIALALIQI", "PK_DIFERENCIALALIQI:CODEMPRESA,NUMERONF,CODFORNEC,CODPROD"},
      {"METAGRPPROD", "PK_METAGRPPROD:CODMETAGRPPROD,CODEMPRESA"},
      {"METAGRPPROD_PROD_ITEM", "PK_METAGRPPROD_PROD_ITEM:CODMETAGRPPROD_PROD_ITEM,CODMETAGRPPROD,CODEMPRESA"},
      {"METAGRPPROD_GRUPO_ITEM",
       "PK_METAGRPPROD_GRUPO_ITEM_ITEM:CODMETAGRPPROD_GRUPO_ITEM,CODMETAGRPPROD,CODEMPRESA"},
      {"PERIODOMETAGRPPROD", "PK_PERIODOMETAGRPPROD:CODPERIODOMETAGRPPROD"},
      {"MUNICIPIONFSE", "PK_MUNICIPIONFSE:CODEMPRESA,TIPOPEDIDO,CODPEDIDO"},
    };
    for (const auto& c : chaves) EXPECT_EQ(chave(QString::fromLatin1(c.tabela)), QString::fromLatin1(c.chave));
    EXPECT_EQ(indices("'DOCUMENTOAMBIENTE_IDX2', 'PEDIDOC_IDXTRANSF', 'FECHAMENTOCXAECFC_IDX1', "
                      "'LOGFECHAMENTOCXA_IDX1', 'METAGRPPROD_IDX1', 'METAGRPPROD_PROD_ITEM_IDX1', "
                      "'METAGRPPROD_PROD_ITEM_IDX2', 'METAGRPPROD_GRUPO_ITEM_IDX1', 'METAGRPPROD_GRUPO_ITEM_IDX2', "
                      "'PERIODOMETAGRPPROD_IDX1', 'PRODUTODETALHE_IDX1', 'PRODUTO_IDX1'"),
              12);
    // Where an index on the same columns is there under the dictionary's
    // name, it serves: none is made twice.
    EXPECT_EQ(indices("'CLASFISC_IDX1', 'CLASFISC1', 'COMPLNFCE_IDX1', 'COMPLNFCE_SINC'"), 2);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'G_LOGFECHAMENTOCXA'"), "1");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME IN ('MULTDIVIDE_PROD', "
                    "'MULTDIVIDE_UNID')"),
              "0");
    EXPECT_EQ(valor("SELECT RDB$TRIGGER_TYPE || ':' || RDB$TRIGGER_SEQUENCE || ':' || RDB$TRIGGER_INACTIVE FROM "
                    "RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'LOTEMOVBAIXA_AI0'"),
              "2:0:0");
  }
  EXPECT_TRUE(teste::diferencasDoDicionario(cn()).isEmpty())
    << teste::diferencasDoDicionario(cn()).join('\n').toStdString();
}

// A database that has PROMOCAOPDA before step 21.03 (step 21.02 made it)
// still gets the DAV parameters: the table is completed, not created twice.
TEST_F(PassosBanco2102, PromocaoPdaJaPresente)
{
  sql("ALTER TABLE PARAMDAV DROP USAPROFISSIONAL;ALTER TABLE PARAMDAV DROP USATIPOVENDA");
  sql("INSERT INTO PROMOCAOPDA (CODPROD, PRECO) VALUES ('P1', 9)");
  rodaPendentes({151, 152});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(colunas("PARAMDAV", "'USAPROFISSIONAL', 'USATIPOVENDA'"),
            "USAPROFISSIONAL:INTEIRO:0,USATIPOVENDA:INTEIRO:0");
  EXPECT_EQ(linhas("SELECT CODPROD, PRECO FROM PROMOCAOPDA"), QStringList{"P1|9"});
  // And where neither step made it (an older suite's database without it).
  sql("DROP TABLE PROMOCAOPDA;ALTER TABLE PARAMDAV DROP USAPROFISSIONAL");
  rodaPendentes({152});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(chave("PROMOCAOPDA"), "PK_CODPROD:CODPROD");
  EXPECT_EQ(colunas("PARAMDAV", "'USAPROFISSIONAL'"), "USAPROFISSIONAL:INTEIRO:0");
}

// The destination base of output items: only items with both interstate
// rates and a base of 0 take the ICMS base.
TEST_F(PassosBanco2102, BaseDeDestinoDoDifal)
{
  const struct {
    const char* item;
    const char* base;
    const char* aliqInter;
    const char* aliqOper;
    const char* esperado;
  } casos[] = {
    {"P1", "0", "12", "4", "100"},
    {"P2", "0", "0", "4", "0"},
    {"P3", "0", "12", "0", "0"},
    {"P4", "NULL", "12", "4", "<null>"},
    {"P5", "55", "12", "4", "55"},
  };
  for (const auto& c : casos)
    sql(QStringLiteral("INSERT INTO NFSAIDI (CODEMPRESA, NUMNF, SERIE, CODPROD, CODGRADE, VLRBASEICMS, BASEDEST, "
                       "ALIQICMSINTER, ALIQICMSOPINTERESTADUAL) VALUES ('01', '1', '1', '%1', '0000', 100, %2, %3, %4)")
          .arg(QLatin1String(c.item), QLatin1String(c.base), QLatin1String(c.aliqInter), QLatin1String(c.aliqOper)));
  rodaPendentes({151});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  for (const auto& c : casos)
    EXPECT_EQ(linhas(QStringLiteral("SELECT BASEDEST FROM NFSAIDI WHERE CODPROD = '%1'").arg(QLatin1String(c.item))),
              QStringList{QString::fromLatin1(c.esperado)})
      << c.item;
}

// A batch write-off spreads over the batch's entries, oldest first; what no
// entry has left stays unassigned; a count adjustment takes what is left.
TEST_F(PassosBanco2102, BaixaDeLoteNasEntradas)
{
  rodaPendentes({153});
  ASSERT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  const QString baixados = "SELECT LIST(CAST(COALESCE(QTDEBAIXADA, 0) AS INTEGER), '/') FROM (SELECT "
                           "QTDEBAIXADA FROM LOTES ORDER BY DT_ENTRADA)";
  const struct {
    const char* tipo;
    int quantidade;
    const char* esperado;
  } casos[] = {
    {"51", 10, "5/8/0"},  // 4 and 8 left: 4 and 6
    {"51", 20, "5/10/3"}, // more than all 15 left: all of it
    {"02", 0, "5/10/3"},  // a count adjustment
    {"51", 0, "1/2/0"},
  };
  const QString lotes =
    "DELETE FROM LOTEMOVBAIXA;DELETE FROM LOTES;"
    "INSERT INTO LOTES (CODEMPRESA, TIPOMOV, CODFORNEC, DOCUMENTO, CODPROD, CODLOTE, NUMDOCORIG, DT_ENTRADA, "
    "QUANTIDADE, QTDEBAIXADA) VALUES ('01', '01', 'F1', 'D2', '000001', 'L1', ' ', '2024-02-01', 10, 2);"
    "INSERT INTO LOTES (CODEMPRESA, TIPOMOV, CODFORNEC, DOCUMENTO, CODPROD, CODLOTE, NUMDOCORIG, DT_ENTRADA, "
    "QUANTIDADE, QTDEBAIXADA) VALUES ('01', '01', 'F1', 'D1', '000001', 'L1', ' ', '2024-01-01', 5, 1);"
    "INSERT INTO LOTES (CODEMPRESA, TIPOMOV, CODFORNEC, DOCUMENTO, CODPROD, CODLOTE, NUMDOCORIG, DT_ENTRADA, "
    "QUANTIDADE, QTDEBAIXADA) VALUES ('01', '01', 'F2', 'D3', '000001', 'L1', ' ', '2024-03-01', 3, NULL)";
  for (const auto& c : casos) {
    sql(lotes);
    sql(QStringLiteral("INSERT INTO LOTEMOVBAIXA (CODEMPRESA, TIPOMOV, DOCUMENTO, CODPROD, CODLOTE, ID_ITEM, "
                       "QUANTIDADE) VALUES ('01', '%1', 'V1', '000001', 'L1', 1, %2)")
          .arg(QLatin1String(c.tipo))
          .arg(c.quantidade));
    EXPECT_EQ(valor(baixados), c.esperado) << c.tipo << " " << c.quantidade;
  }
}

// Purchase invoices take the freight and charges flags of their operation
// type; a flag already set stays; no operation type, no flag.
TEST_F(PassosBanco2102, FreteIncideIcmsDoTipoDeOperacao)
{
  sql("INSERT INTO CDOPERC (CODOPER, STNFNAODESTACA, FRETEINCIDEICMS, OUTRASDESPESASTRIBUTADAS) VALUES ('101', "
      "'N', 'S', 'N');INSERT INTO CDOPERC (CODOPER, STNFNAODESTACA, FRETEINCIDEICMS, OUTRASDESPESASTRIBUTADAS) "
      "VALUES ('102', 'N', 'N', 'S')");
  const struct {
    const char* nota;
    const char* operacao;
    const char* frete;
    const char* encargos;
    const char* esperado;
  } casos[] = {
    {"N1", "101", "NULL", "NULL", "1|0"},
    {"N2", "102", "NULL", "NULL", "0|1"},
    {"N3", "101", "0", "1", "0|1"},
    {"N4", "999", "NULL", "NULL", "<null>|<null>"},
  };
  for (const auto& c : casos)
    sql(QStringLiteral("INSERT INTO NFENTRC (CODEMPRESA, NUMERONF, CODFORNEC, CODOPER, FRETEINCIDEICMS, "
                       "ENCARGOSINCIDEMICMS) VALUES ('01', '%1', 'F1', '%2', %3, %4)")
          .arg(QLatin1String(c.nota), QLatin1String(c.operacao), QLatin1String(c.frete), QLatin1String(c.encargos)));
  rodaPendentes({153});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  for (const auto& c : casos)
    EXPECT_EQ(linhas(QStringLiteral("SELECT FRETEINCIDEICMS, ENCARGOSINCIDEMICMS FROM NFENTRC WHERE NUMERONF = '%1'")
                       .arg(QLatin1String(c.nota))),
              QStringList{QString::fromLatin1(c.esperado)})
      << c.nota;
}

// The rate-difference items keep their rows through the widening of the
// invoice number and the key made again over it.
TEST_F(PassosBanco2102, DiferencialDeAliquotaMantemLinhas)
{
  sql("DROP TABLE DIFERENCIALALIQI");
  sql("CREATE TABLE DIFERENCIALALIQI (CODEMPRESA VARCHAR2 NOT NULL, NUMERONF VARCHAR8 NOT NULL, CODFORNEC VARCHAR6 "
      "NOT NULL, CODPROD VARCHAR6 NOT NULL, CONSTRAINT PK_DIFERENCIALALIQI PRIMARY KEY (CODEMPRESA, NUMERONF, "
      "CODFORNEC, CODPROD))");
  sql("INSERT INTO DIFERENCIALALIQI (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD) VALUES ('01', '12345678', 'F1', 'P1')");
  rodaPendentes({153});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(colunas("DIFERENCIALALIQI", "'NUMERONF'"), "NUMERONF:VARCHAR10:1");
  EXPECT_EQ(chave("DIFERENCIALALIQI"), "PK_DIFERENCIALALIQI:CODEMPRESA,NUMERONF,CODFORNEC,CODPROD");
  EXPECT_EQ(linhas("SELECT CODEMPRESA, NUMERONF, CODFORNEC, CODPROD FROM DIFERENCIALALIQI"),
            QStringList{"01|12345678|F1|P1"});
  sql("INSERT INTO DIFERENCIALALIQI (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD) VALUES ('01', '1234567890', 'F1', "
      "'P1')");
}

// The DAV payment keys: a narrower key is made again on the step's columns;
// the dictionary's wider key of agreements (with the member) stays.
TEST_F(PassosBanco2102, ChavesDosPagamentosDoDav)
{
  const QString antes = chave("DAVPV_CONVENIO");
  rodaPendentes({153});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(chave("DAVPV_CONVENIO"), antes);
  sql("ALTER TABLE DAVPV_CARTAO DROP CONSTRAINT " + chave("DAVPV_CARTAO").section(':', 0, 0));
  sql("ALTER TABLE DAVPV_CARTAO ADD CONSTRAINT PK_DAVPV_CARTAO PRIMARY KEY (ID_DAVPV)");
  rodaPendentes({153});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(chave("DAVPV_CARTAO"), "PK_DAVPV_CARTAO:CODEMPRESA,ID_DAVPV,CODADM");
}

// The GO event reception of the NFC-e: each environment on its own host,
// over TLS; the run of the list writes the same two rows.
TEST_F(PassosBanco2102, EventoNFCeGoPorAmbiente)
{
  sql("DELETE FROM PARANFCEWS WHERE UFWS = 'GO' AND TIPOWS = '4'");
  rodaCorpo(pAtualizaScript2104);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  const QStringList urls = linhas("SELECT TIPOAMB, URLWS FROM PARANFCEWS WHERE UFWS = 'GO' AND TIPOWS = '4' AND "
                                  "VERSAOXML = '1.00' ORDER BY TIPOAMB");
  ASSERT_EQ(urls.size(), 2);
  const QString producao = urls[0].section('|', 1), homologacao = urls[1].section('|', 1);
  for (const QString& u : {producao, homologacao}) {
    EXPECT_TRUE(u.startsWith("https://")) << u.toStdString();
    EXPECT_TRUE(u.endsWith("/nfe/services/v2/RecepcaoEvento?wsdl")) << u.toStdString();
  }
  EXPECT_NE(producao.section('/', 2, 2), homologacao.section('/', 2, 2));
  sql("DELETE FROM PARANFCEWS WHERE UFWS = 'GO' AND TIPOWS = '4'");
  rodaPendentes({153});
  EXPECT_EQ(linhas("SELECT TIPOAMB, URLWS FROM PARANFCEWS WHERE UFWS = 'GO' AND TIPOWS = '4' AND VERSAOXML = '1.00' "
                   "ORDER BY TIPOAMB"),
            urls);
}

// What the general stock-movement procedures and the integration triggers
// count on is in every new database: the exception of a missing movement and
// the queue's procedure, which queues only while the integration is on.
TEST_F(PassosBanco2102, FilaDeIntegracaoEExcecaoDoMovimento)
{
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$EXCEPTIONS WHERE RDB$EXCEPTION_NAME = 'ENAO_ACHOU_MVGERAL'"), "1");
  sql("DELETE FROM MVINTEGGERAL");
  const char* chama = "EXECUTE PROCEDURE PGRAVA_MVINTEGGERAL('I', 'CLIENTE', 'C1', 'X', '', '', '', '', '', '', '', "
                      "'Z')";
  const QString parametros = linhas("SELECT COUNT(*) FROM PARATLM").value(0);
  const struct {
    const char* integracao;
    const char* fila;
  } casos[] = {{"UPDATE PARATLM SET INTEGGERAL = 0", "I|CLIENTE|C1|X|Z"},
               {"UPDATE PARATLM SET INTEGGERAL = 1", ""},
               {"ALTER TRIGGER PARATLM_BD0 INACTIVE;DELETE FROM PARATLM", "I|CLIENTE|C1|X|Z"}}; // no parameters: on
  ASSERT_EQ(parametros, "1");
  for (const auto& c : casos) {
    sql(QString::fromLatin1(c.integracao));
    sql(QString::fromLatin1(chama));
    EXPECT_EQ(linhas("SELECT ACAO, TABELA, CHAVE0, CHAVE1, CHAVE9 FROM MVINTEGGERAL").join(';'),
              QString::fromLatin1(c.fila))
      << c.integracao;
    sql("DELETE FROM MVINTEGGERAL");
  }
  // Each call its own place in the queue.
  sql(QString::fromLatin1(chama));
  sql(QString::fromLatin1(chama));
  EXPECT_EQ(valor("SELECT COUNT(DISTINCT ORDEM) FROM MVINTEGGERAL"), "2");
}

// The CFOP of an operation is unique per table, column and value in a new
// database too (the dictionary keeps the unique index).
TEST_F(PassosBanco2102, CfopDaOperacaoUnico)
{
  EXPECT_EQ(valor("SELECT RDB$UNIQUE_FLAG FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'CFOP_OPERACAO_IDX1'"), "1");
  sql("INSERT INTO CFOP_OPERACAO (ID, TABELA, CAMPO, VALOR, CFOP) VALUES (90, 'T', 'C', '1', '5102')");
  EXPECT_FALSE(falhaDe("INSERT INTO CFOP_OPERACAO (ID, TABELA, CAMPO, VALOR, CFOP) VALUES (91, 'T', 'C', '1', "
                       "'5102')")
                 .isEmpty());
}

// The operator of a card contract made required: a contract without one
// keeps its row with a blank operator; the failure is reported under the
// step's own title.
TEST_F(PassosBanco2102, OperadoraDoContratoObrigatoria)
{
  const auto prepara = [&] {
    const QString atual = chave("CONTRATOOPERADORACARTAOCREDITO").section(':', 0, 0);
    if (!atual.isEmpty()) sql("ALTER TABLE CONTRATOOPERADORACARTAOCREDITO DROP CONSTRAINT " + atual);
    sql("ALTER TABLE CONTRATOOPERADORACARTAOCREDITO ALTER CODOPERADORA DROP NOT NULL");
    sql("DELETE FROM CONTRATOOPERADORACARTAOCREDITO");
    sql("INSERT INTO CONTRATOOPERADORACARTAOCREDITO (CODEMPRESA, CODOPERADORA, CONTRATO) VALUES ('01', NULL, 'C1')");
  };
  verificaTitulos(151, "Script 21.02",
                  {{"ALTER CODOPERADORA SET NOT NULL", prepara,
                    "Erro ao alterar o not null do campo CODOPERADORA da tabela CONTRATOOPERADORACARTAOCREDITO. "}});
  prepara();
  pendente(151);
  erros.clear();
  roda({151});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(linhas("SELECT '<' || CODOPERADORA || '>', CONTRATO FROM CONTRATOOPERADORACARTAOCREDITO"),
            QStringList({"<>|C1"}));
  EXPECT_EQ(colunas("CONTRATOOPERADORACARTAOCREDITO", "'CODOPERADORA'"), "CODOPERADORA:VARCHAR2:1");
  EXPECT_EQ(chave("CONTRATOOPERADORACARTAOCREDITO"), "PK_CONTRATOOPERADORA:CODEMPRESA,CODOPERADORA,CONTRATO");
}

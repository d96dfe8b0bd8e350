// Steps BANCO 15.04, 15.07 and 15.10 of the older list (entries 102 to 104):
// the code tables and their rows, the keys they move, the triggers they
// install, and what they keep of the data a database already holds.
#include "UPassosAnterioresTeste.h"
#include "URetomadaPasso.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "schema/UEstadosGuardados.h"
#include "schema/steps/UPassosBanco1504.h"
#include <QDate>
#include <algorithm>

class PassosBanco1504 : public PassosAnterioresTeste {
protected:
  // The default of a column as the database holds it ("" when none).
  QString padrao(const QString& tabela, const QString& campo)
  {
    return valor("SELECT CAST(RDB$DEFAULT_SOURCE AS VARCHAR(100)) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = '" +
                 tabela + "' AND RDB$FIELD_NAME = '" + campo + "'");
  }
  // Runs a step's routine by itself on the test's database.
  void rodaRotina(void (*rotina)(TAtualizaBaseDados&, const QString&, bool)) { rotina(*motor({}), QString(), true); }
  // The customers' contacts keyed by their names, not numbered yet.
  void contatosPeloNome()
  {
    sql("DELETE FROM CLIENTECONTATOS");
    const QString chaveAtual = chave("CLIENTECONTATOS").section(':', 0, 0);
    if (!chaveAtual.isEmpty()) sql("ALTER TABLE CLIENTECONTATOS DROP CONSTRAINT " + chaveAtual);
    sql("ALTER TABLE CLIENTECONTATOS ALTER CONTATO SET NOT NULL");
    sql("ALTER TABLE CLIENTECONTATOS ADD CONSTRAINT PK_CLIENTECONTATOS PRIMARY KEY (CODCLIENTE, CONTATO)");
    sql("ALTER TRIGGER CLIENTECONTATOS_BI0 INACTIVE");
    for (const char* contato : {"CARLA", "ANA", "BETO"})
      sql(QStringLiteral("INSERT INTO CLIENTECONTATOS (CODCLIENTE, CONTATO, CODCLIENTECONTATOS) VALUES ('00000001', "
                         "'%1', 0)")
            .arg(contato));
    sql("INSERT INTO CLIENTECONTATOS (CODCLIENTE, CONTATO, CODCLIENTECONTATOS) VALUES ('00000002', 'ZECA', 0)");
    sql("ALTER TRIGGER CLIENTECONTATOS_BI0 ACTIVE");
  }
  // The notice of the run that moved the contacts' key.
  const QString avisoContatos =
    QString::fromUtf8("Remarque a tabela CLIENTECONTATOS | Se ela fizer parte da integração Offiline");
  // After the run that moved the key: each customer's contacts numbered in
  // the order of their names, the new key.
  void confereContatosNumerados()
  {
    EXPECT_EQ(linhas("SELECT CODCLIENTE, CONTATO, CODCLIENTECONTATOS FROM CLIENTECONTATOS ORDER BY 1, 3"),
              QStringList({"00000001|ANA|1", "00000001|BETO|2", "00000001|CARLA|3", "00000002|ZECA|1"}));
    EXPECT_EQ(chave("CLIENTECONTATOS"), "PK_CLIENTECONTATOS:CODCLIENTE,CODCLIENTECONTATOS");
  }
  QString ativo(const QString& trigger)
  {
    return valor("SELECT COALESCE(RDB$TRIGGER_INACTIVE, 0) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = '" + trigger + "'");
  }
};

// 15.04 on a database of this program emptied of its code rows, then its
// routine run again twice: the code tables hold their rows once, an
// existing model "55" and document type "NF" keep their texts, status row 1
// already there does not stop row 2, the cash closing's shift has no
// default in the header only.
TEST_F(PassosBanco1504, Banco1504TabelasDeCodigosEChaves)
{
  sql("DELETE FROM SPEDAGUACCONSUMO;DELETE FROM SPEDCOMUNITPASSINANTE;DELETE FROM SPEDENERGIACCONSUMO;"
      "DELETE FROM SPEDENERGIAGTENSAO;DELETE FROM SPEDENERGIATPLIGACAO;"
      "DELETE FROM MODELOSNF;INSERT INTO MODELOSNF (MODELO, DESCRICAO) VALUES ('55', 'NF-E DA CASA');"
      "DELETE FROM STATUSCONFERENCIA;INSERT INTO STATUSCONFERENCIA (CODIGO, DESCRICAO) VALUES (1, 'ABERTA');"
      "DELETE FROM TIPODOC WHERE TIPODOCTO = 'NF';INSERT INTO TIPODOC (TIPODOCTO, DESCTIPO) VALUES ('NF', 'NOTA')");
  const struct {
    const char* tabela;
    int linhas;
  } casos[] = {{"SPEDAGUACCONSUMO", 26}, {"SPEDCOMUNITPASSINANTE", 6}, {"SPEDENERGIACCONSUMO", 8},
               {"SPEDENERGIAGTENSAO", 14}, {"SPEDENERGIATPLIGACAO", 3}, {"MODELOSNF", 31}};
  pendente(102);
  roda({102});
  EXPECT_TRUE(gravado(102));
  for (int vez = 0; vez < 3; ++vez) {
    SCOPED_TRACE(vez);
    if (vez > 0) rodaRotina(pAtualizaScript1504);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    for (const auto& c : casos)
      EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(c.tabela)).toInt(), c.linhas) << c.tabela;
  }
  EXPECT_EQ(valor("SELECT DESCRICAO FROM MODELOSNF WHERE MODELO = '55'"), "NF-E DA CASA");
  EXPECT_EQ(valor("SELECT DESCRICAO FROM MODELOSNF WHERE MODELO = '2D'"), "Cupom Fiscal emitido por ECF");
  EXPECT_EQ(valor("SELECT DESCRICAO FROM SPEDENERGIAGTENSAO WHERE CODIGO = '13'"),
            QString::fromUtf8("B4a - Iluminação Pública - rede de distribuição"));
  EXPECT_EQ(linhas("SELECT CODIGO, DESCRICAO FROM STATUSCONFERENCIA ORDER BY CODIGO"),
            QStringList({"1|ABERTA", "2|Finalizado"}));
  EXPECT_EQ(linhas("SELECT DESCTIPO FROM TIPODOC WHERE TIPODOCTO = 'NF'"), QStringList{"NOTA"});
  EXPECT_EQ(padrao("FECHACXAC", "CODTURNO"), "");
  EXPECT_TRUE(padrao("FECHACXAI", "CODTURNO").contains("00")) << padrao("FECHACXAI", "CODTURNO").toStdString();
  EXPECT_EQ(chave("FECHACXAC"), "PK_FECHACXAC:CODEMPRESA,DATAMOVIMENTO,USUARIO,CODTURNO");
  EXPECT_EQ(chave("CONTSER"), "PK_CONTSER:NUMSERIE,CODPROD,CODEMPRESA,TIPOMOV,DOCUMENTO,CODIGOAGENTE");
  EXPECT_EQ(indices("'MOVIBAN_I1'"), 1);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME IN ('META', 'METAVENDEDOR', "
                  "'METACOMISSAO')"),
            "3");

  // A shift must be named; the items take "00".
  sql("INSERT INTO FECHACXAC (CODEMPRESA, DATAMOVIMENTO, USUARIO, CODTURNO) VALUES ('01', '2024-01-10', 'ANA', '01');"
      "INSERT INTO FECHACXAI (CODEMPRESA, DATAMOVIMENTO, USUARIO, CODPRAZO, CODAGENTE, CODFORMA) "
      "VALUES ('01', '2024-01-10', 'ANA', '001', '0001', '01')");
  EXPECT_EQ(valor("SELECT CODTURNO FROM FECHACXAI"), "00");
  EXPECT_THROW(sql("INSERT INTO FECHACXAC (CODEMPRESA, DATAMOVIMENTO, USUARIO) VALUES ('01', '2024-01-11', 'ANA')"),
               EErro);
}

// The goal tables only where the telephony contracts are not installed;
// report query 6 only for the installation that asked for it.
TEST_F(PassosBanco1504, MetasSemTelefoniaEConsultaDeServicos)
{
  sql("DROP TABLE METACOMISSAO;DROP TABLE METAVENDEDOR;DROP TABLE META;CREATE TABLE CONTRATOSTELEFONIA (ID INTEIRO)");
  const bool temConsulta = !valor("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'GREL_QUERY'").isEmpty();
  if (temConsulta) sql("DELETE FROM GREL_QUERY WHERE CODQUERY = 6;INSERT INTO GREL_QUERY (CODQUERY, QUERY) VALUES (6, 'X')");
  for (const char* empresa : {"OUTRA EMPRESA", "QORVEX COMERCIO LTDA"}) {
    SCOPED_TRACE(empresa);
    TSessao::get()->setNomeEmpresa(QString::fromLatin1(empresa));
    pendente(102);
    roda({102});
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME IN ('META', 'METAVENDEDOR', "
                    "'METACOMISSAO')"),
              "0");
    if (temConsulta) {
      const QString query = valor("SELECT QUERY FROM GREL_QUERY WHERE CODQUERY = 6");
      if (QByteArray(empresa).startsWith("QORVEX"))
        EXPECT_TRUE(query.contains("TOTAL_SERVICOS")) << query.toStdString();
      else
        EXPECT_EQ(query, "X");
    }
  }
}

// 15.07: the interest rate kept when its column changes type; the
// movement kinds and the blank history only where missing.
TEST_F(PassosBanco1504, Banco1507JurosTiposEHistorico)
{
  const struct {
    const char* dominio;
    const char* valor;
    const char* esperado;
  } casos[] = {
    {"VARCHAR10", "'1,5'", "150"},
    {"VARCHAR10", "'abc'", "0"},
    {"INTEIRO", "2", "200"},
    {"NUMERICO", "3.25", "325"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.dominio + std::string(" ") + c.valor);
    sql(QStringLiteral("ALTER TABLE PARAREC DROP JUROSVMDOLAR;ALTER TABLE PARAREC ADD JUROSVMDOLAR %1")
          .arg(c.dominio));
    sql(QStringLiteral("UPDATE PARAREC SET JUROSVMDOLAR = %1").arg(c.valor));
    if (valor("SELECT COUNT(*) FROM PARAREC") == "0")
      sql(QStringLiteral("INSERT INTO PARAREC (JUROSVMDOLAR) VALUES (%1)").arg(c.valor));
    erros.clear();
    PCorrigeCampoPararec(*motor({}));
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(valor("SELECT TRIM(RDB$FIELD_SOURCE) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'PARAREC' AND "
                    "RDB$FIELD_NAME = 'JUROSVMDOLAR'"),
              "NUMERICO");
    EXPECT_EQ(valor("SELECT CAST(JUROSVMDOLAR * 100 AS INTEGER) FROM PARAREC"), QString::fromLatin1(c.esperado));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'PARAREC' AND "
                    "RDB$FIELD_NAME = 'JUROSVMDOLAR_NOVO'"),
              "0");
  }

  sql("DELETE FROM TIPOMOVIMENTACAO;INSERT INTO TIPOMOVIMENTACAO (CODIGO, DESCRICAO) VALUES ('01', 'NOSSA ENTRADA');"
      "DELETE FROM HISTCTB WHERE CODIGOHIS = '00000'");
  rodaRotina(pAtualizaScript1507);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(valor("SELECT COUNT(*) FROM TIPOMOVIMENTACAO"), "39");
  EXPECT_EQ(valor("SELECT DESCRICAO FROM TIPOMOVIMENTACAO WHERE CODIGO = '01'"), "NOSSA ENTRADA");
  EXPECT_EQ(linhas("SELECT DESCRICAO, ABREVIATURA FROM TIPOMOVIMENTACAO WHERE CODIGO = '64'"),
            QStringList{QString::fromUtf8("Saída via tranf. entre filiais|Saída Transf. Estoque")});
  EXPECT_EQ(linhas("SELECT CODIGOHIS, DESCRICAO FROM HISTCTB WHERE CODIGOHIS = '00000'"), QStringList{"00000|BRANCO"});
  sql("UPDATE HISTCTB SET DESCRICAO = 'EM BRANCO' WHERE CODIGOHIS = '00000'");
  rodaRotina(pAtualizaScript1507);
  EXPECT_EQ(valor("SELECT DESCRICAO FROM HISTCTB WHERE CODIGOHIS = '00000'"), "EM BRANCO");
}

// 15.07's triggers: the branch price history and the numbering of
// transfers and their items.
TEST_F(PassosBanco1504, Banco1507PrecoDaFilialETransferencias)
{
  pendente(103);
  roda({103});
  ASSERT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  const QString hoje = QDate::currentDate().toString("yyyyMMdd");
  sql("DELETE FROM PRECOFILIAL;INSERT INTO PRECOFILIAL (CODEMPRESA, CODPROD, PRECO, PRECO_ANTERIOR, DATA_ULT_REAJUSTE) "
      "VALUES ('01', '000001', 10, 5, '2001-01-01')");
  const auto preco = [this] {
    return valor("SELECT CAST(PRECO_ANTERIOR AS INTEGER) || '|' || CAST(EXTRACT(YEAR FROM DATA_ULT_REAJUSTE) * 10000 + EXTRACT(MONTH FROM DATA_ULT_REAJUSTE) * 100 + "
                 "EXTRACT(DAY FROM DATA_ULT_REAJUSTE) AS INTEGER) "
                 "FROM PRECOFILIAL");
  };
  EXPECT_EQ(preco(), "0|" + hoje);
  sql("UPDATE PRECOFILIAL SET DATA_ULT_REAJUSTE = '2001-01-01'");
  sql("UPDATE PRECOFILIAL SET PRECO = 10");
  EXPECT_EQ(preco(), "0|20010101") << "o mesmo preço não muda a história";
  sql("UPDATE PRECOFILIAL SET PRECO = 12");
  EXPECT_EQ(preco(), "10|" + hoje);

  const auto transfere = [this](const QString& id, const QString& documento) {
    sql("INSERT INTO TRANSF_ESTOQUE (ID_TRANSF_ESTOQUE, DOCUMENTO, DATATRANSFERENCIA, HORATRANSFERENCIA, "
        "CODEMPRESA_ORIGEM, CODEMPRESA_DESTINO, CODUSUA) VALUES (" + id + ", '" + documento +
        "', '2024-01-10', '10:00', '01', '02', 'ANA')");
  };
  sql("SET GENERATOR GEN_ID_TRANSF_ESTOQUE TO 40");
  sql("UPDATE PARAFAT SET NUMERARTRANSFAUTO = 'N'");
  transfere("0", "D0");
  transfere("NULL", "D1");
  transfere("-1", "D2");
  sql("UPDATE PARAFAT SET NUMERARTRANSFAUTO = 'S'");
  transfere("NULL", "D3");
  EXPECT_EQ(linhas("SELECT ID_TRANSF_ESTOQUE, DOCUMENTO FROM TRANSF_ESTOQUE ORDER BY ID_TRANSF_ESTOQUE"),
            QStringList({"0|D0", "41|D1", "42|D2", "43|43"}));
  sql("SET GENERATOR GEN_ID_TRANSF_ESTOQUE_ITENS TO 70");
  sql("INSERT INTO TRANSF_ESTOQUE_ITENS (ID_TRANSF_ESTOQUE_ITENS, ID_TRANSF_ESTOQUE, CODPROD, QUANTIDADE, PRECOCUSTO, "
      "PRECOVENDA, CODEMPRESA_ORIGEM, CODEMPRESA_DESTINO) VALUES (NULL, 41, '000001', 1, 1, 2, '01', '02')");
  EXPECT_EQ(valor("SELECT ID_TRANSF_ESTOQUE_ITENS FROM TRANSF_ESTOQUE_ITENS"), "71");
}

// The contacts' key moving from CONTATO to a number: each customer's
// contacts numbered 1, 2, 3 in order, a new one 4, queued again for the
// integration and the notice given; a database already moved is left as is.
TEST_F(PassosBanco1504, Banco1507ContatosNumerados)
{
  contatosPeloNome();
  pendente(103);
  roda({103});
  EXPECT_EQ(erros, QStringList{avisoContatos});
  confereContatosNumerados();
  sql("INSERT INTO CLIENTECONTATOS (CODCLIENTE, CONTATO, CODCLIENTECONTATOS) VALUES ('00000001', 'DINO', 1)");
  EXPECT_EQ(valor("SELECT CODCLIENTECONTATOS FROM CLIENTECONTATOS WHERE CONTATO = 'DINO'"), "4");

  // Already moved: numbers kept, no notice.
  erros.clear();
  pendente(103);
  roda({103});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(gravado(103));
  EXPECT_EQ(valor("SELECT LIST(CODCLIENTECONTATOS) FROM (SELECT CODCLIENTECONTATOS FROM CLIENTECONTATOS "
                  "WHERE CODCLIENTE = '00000001' ORDER BY 1)"),
            "1,2,3,4");
}

// 15.07 moves the contacts' key under the name it has (PK_CLIENTECONTATOS
// when it has none); a key that cannot go is reported under its own title
// and ends the step, which the next run takes up again.
TEST_F(PassosBanco1504, Banco1507ChaveDosContatosPeloNomeQueTem)
{
  contatosPeloNome();
  sql("ALTER TABLE CLIENTECONTATOS DROP CONSTRAINT PK_CLIENTECONTATOS;"
      "ALTER TABLE CLIENTECONTATOS ADD CONSTRAINT PK_CONTATOS_ANTIGA PRIMARY KEY (CODCLIENTE, CONTATO)");
  pendente(103);
  roda({103});
  EXPECT_EQ(erros, QStringList{avisoContatos});
  EXPECT_EQ(chave("CLIENTECONTATOS"), "PK_CONTATOS_ANTIGA:CODCLIENTE,CODCLIENTECONTATOS");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'CLIENTECONTATOS_BI0' AND "
                  "RDB$RELATION_NAME = 'CLIENTECONTATOS' AND RDB$TRIGGER_TYPE = 1 AND RDB$TRIGGER_SEQUENCE = 0"),
            "1");

  // A key another table refers to cannot be dropped.
  contatosPeloNome();
  sql("CREATE TABLE REF_CONTATOS (CODCLIENTE CHAR(8) NOT NULL, CONTATO VARCHAR(50) NOT NULL, CONSTRAINT "
      "FK_REF_CONTATOS FOREIGN KEY (CODCLIENTE, CONTATO) REFERENCES CLIENTECONTATOS (CODCLIENTE, CONTATO))");
  erros.clear();
  pendente(103);
  roda({103});
  ASSERT_FALSE(erros.isEmpty());
  EXPECT_TRUE(erros.first().startsWith(
    "ERRO NO DROP DA CHAVE PRIMARIA DA TABELA CLIENTECONTATOS. PK_CLIENTECONTATOS | "))
    << erros.join('\n').toStdString();
  EXPECT_TRUE(std::any_of(erros.begin(), erros.end(), [](const QString& e) { return e.startsWith("Script 15.07 | "); }))
    << erros.join('\n').toStdString();
  EXPECT_FALSE(gravado(103));
  EXPECT_EQ(chave("CLIENTECONTATOS"), "PK_CLIENTECONTATOS:CODCLIENTE,CONTATO");

  // Without the reference the next run finishes the move.
  sql("DROP TABLE REF_CONTATOS");
  erros.clear();
  roda({103});
  EXPECT_EQ(erros, QStringList{avisoContatos});
  confereContatosNumerados();
}

// 15.10: transfers keyed by their branches; the label layouts by model; the
// external ROUND dropped only where declared; the versions.
TEST_F(PassosBanco1504, Banco1510ChavesModelosEFuncoes)
{
  // The older shape: transfers keyed by their id alone, items without the
  // branches, labels without the model.
  sql("ALTER TABLE TRANSF_ESTOQUE DROP CONSTRAINT " + chave("TRANSF_ESTOQUE").section(':', 0, 0));
  sql("ALTER TABLE TRANSF_ESTOQUE ADD CONSTRAINT PK_TRANSF_ESTOQUE PRIMARY KEY (ID_TRANSF_ESTOQUE)");
  sql("ALTER TABLE TRANSF_ESTOQUE_ITENS DROP CONSTRAINT " + chave("TRANSF_ESTOQUE_ITENS").section(':', 0, 0));
  sql("ALTER TABLE TRANSF_ESTOQUE_ITENS DROP CODEMPRESA_ORIGEM;ALTER TABLE TRANSF_ESTOQUE_ITENS DROP CODEMPRESA_DESTINO");
  sql("ALTER TABLE TRANSF_ESTOQUE_ITENS ADD CONSTRAINT PK_TRANSF_ESTOQUE_ITENS PRIMARY KEY (ID_TRANSF_ESTOQUE_ITENS)");
  sql("INSERT INTO TRANSF_ESTOQUE (ID_TRANSF_ESTOQUE, DOCUMENTO, DATATRANSFERENCIA, HORATRANSFERENCIA, "
      "CODEMPRESA_ORIGEM, CODEMPRESA_DESTINO, CODUSUA) VALUES (7, 'A', '2024-01-10', '10:00', '01', '02', 'ANA')");
  sql("INSERT INTO TRANSF_ESTOQUE_ITENS (ID_TRANSF_ESTOQUE_ITENS, ID_TRANSF_ESTOQUE, CODPROD, QUANTIDADE, PRECOCUSTO, "
      "PRECOVENDA) VALUES (70, 7, '000001', 1, 1, 2)");
  sql("DELETE FROM TABETQ;INSERT INTO TABETQ (ARQUIVO, POSICAO, MODELO) VALUES ('3', 1, 0);"
      "INSERT INTO TABETQ (ARQUIVO, POSICAO, MODELO) VALUES ('1', 1, 5)");
  const bool udf = [this] {
    try {
      sql("DECLARE EXTERNAL FUNCTION ROUND DOUBLE PRECISION RETURNS DOUBLE PRECISION BY VALUE "
          "ENTRY_POINT 'IB_UDF_round' MODULE_NAME 'ib_udf'");
      return true;
    } catch (const EErro&) {
      return false;
    }
  }();
  sql("DELETE FROM VERSAOEXEZIV");
  pendente(104);
  roda({104});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(gravado(104));
  EXPECT_EQ(chave("TRANSF_ESTOQUE"), "PK_TRANSF_ESTOQUE:ID_TRANSF_ESTOQUE,CODEMPRESA_ORIGEM,CODEMPRESA_DESTINO");
  EXPECT_EQ(chave("TRANSF_ESTOQUE_ITENS"),
            "PK_TRANSF_ESTOQUE_ITENS:ID_TRANSF_ESTOQUE_ITENS,CODEMPRESA_ORIGEM,CODEMPRESA_DESTINO");
  EXPECT_EQ(linhas("SELECT ID_TRANSF_ESTOQUE_ITENS, CODEMPRESA_ORIGEM, CODEMPRESA_DESTINO FROM TRANSF_ESTOQUE_ITENS"),
            QStringList{"70|01|02"}) << "os itens tomam as filiais da transferência";
  sql("INSERT INTO TRANSF_ESTOQUE (ID_TRANSF_ESTOQUE, DOCUMENTO, DATATRANSFERENCIA, HORATRANSFERENCIA, "
      "CODEMPRESA_ORIGEM, CODEMPRESA_DESTINO, CODUSUA) VALUES (7, 'B', '2024-01-10', '10:00', '03', '02', 'ANA')");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM TRANSF_ESTOQUE WHERE ID_TRANSF_ESTOQUE = 7"), "2");
  EXPECT_EQ(ativo("ID_TRANSF_ESTOQUE_BI0"), "0");
  EXPECT_EQ(ativo("ID_TRANSF_ESTOQUE_ITENS_BI0"), "0");
  EXPECT_EQ(linhas("SELECT ARQUIVO, POSICAO, MODELO FROM TABETQ ORDER BY ARQUIVO"), QStringList({"1|1|5", "3|1|1"}));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$FUNCTIONS WHERE UPPER(RDB$FUNCTION_NAME) = 'ROUND'"), "0") << udf;
  EXPECT_EQ(valor("SELECT CAST(ROUND(2.567, 2) * 100 AS INTEGER) FROM RDB$DATABASE"), "257");
  EXPECT_EQ(linhas("SELECT VERSAOEXENFE, VERSAOEXENFSE, COALESCE(VERSAOEXENFCE, '') FROM VERSAOEXEZIV"),
            QStringList{"2.9.5.3|2.8.1.1|"});
}

// 15.10 on label layouts without the model and a versions table without the
// NFC-e column: the model is made (zero, one for the layouts of file "3")
// and keyed; the versions wait for the step that adds the column, with no
// error of their own.
TEST_F(PassosBanco1504, Banco1510SemModeloNemVersaoNfce)
{
  sql("ALTER TABLE TABETQ DROP CONSTRAINT " + chave("TABETQ").section(':', 0, 0));
  sql("ALTER TABLE TABETQ DROP MODELO;ALTER TABLE TABETQ ADD CONSTRAINT PK_TABETQ PRIMARY KEY (ARQUIVO, POSICAO)");
  sql("DELETE FROM TABETQ;INSERT INTO TABETQ (ARQUIVO, POSICAO) VALUES ('3', 1);"
      "INSERT INTO TABETQ (ARQUIVO, POSICAO) VALUES ('1', 2)");
  sql("DELETE FROM VERSAOEXEZIV;ALTER TABLE VERSAOEXEZIV DROP VERSAOEXENFCE");
  pendente(104);
  roda({104});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(gravado(104));
  EXPECT_EQ(chave("TABETQ"), "PK_TABETQ:ARQUIVO,POSICAO,MODELO");
  EXPECT_EQ(linhas("SELECT ARQUIVO, POSICAO, MODELO FROM TABETQ ORDER BY ARQUIVO"), QStringList({"1|2|0", "3|1|1"}));
  EXPECT_EQ(valor("SELECT RDB$NULL_FLAG FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'TABETQ' AND "
                  "RDB$FIELD_NAME = 'MODELO'"),
            "1");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM VERSAOEXEZIV"), "0");
}

// A failure while a transfer table's key is rebuilt leaves its triggers
// active again; the step reports under its title and stays pending.
TEST_F(PassosBanco1504, Banco1510FalhaNaoDeixaGatilhosInativos)
{
  sql("ALTER TABLE TRANSF_ESTOQUE_ITENS DROP CONSTRAINT " + chave("TRANSF_ESTOQUE_ITENS").section(':', 0, 0));
  sql("ALTER TABLE TRANSF_ESTOQUE_ITENS ADD CONSTRAINT PK_TRANSF_ESTOQUE_ITENS PRIMARY KEY (ID_TRANSF_ESTOQUE_ITENS)");
  // Another table refers to the old key, so it cannot be dropped.
  sql("CREATE TABLE TESTE_REF_ITENS (ID INTEGER NOT NULL, CONSTRAINT FK_TESTE_REF_ITENS FOREIGN KEY (ID) "
      "REFERENCES TRANSF_ESTOQUE_ITENS (ID_TRANSF_ESTOQUE_ITENS))");
  pendente(104);
  roda({104});
  EXPECT_FALSE(gravado(104));
  ASSERT_FALSE(erros.isEmpty());
  EXPECT_TRUE(erros.last().startsWith("Script 15.10 | Exceção: ")) << erros.join('\n').toStdString();
  EXPECT_EQ(ativo("ID_TRANSF_ESTOQUE_ITENS_BI0"), "0");
  EXPECT_EQ(ativo("ID_TRANSF_ESTOQUE_BI0"), "0");
  EXPECT_EQ(chave("TRANSF_ESTOQUE_ITENS"), "PK_TRANSF_ESTOQUE_ITENS:ID_TRANSF_ESTOQUE_ITENS");
}

// 15.07 cut short at each statement of the text rate's conversion (the
// new column filled, the old one dropped, the new one not yet renamed) and
// run again: the rate is kept as one run keeps it.
TEST_F(PassosBanco1504, Banco1507JurosCortadoERetomado)
{
  verificaCorteERetomada(
    cn(),
    [this] {
      for (const char* c : {"JUROSVMDOLAR", "JUROSVMDOLAR_NOVO"})
        if (valor(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'PARAREC' AND "
                                 "RDB$FIELD_NAME = '%1'")
                    .arg(QLatin1String(c))) == "1")
          sql(QStringLiteral("ALTER TABLE PARAREC DROP %1").arg(QLatin1String(c)));
      sql("ALTER TABLE PARAREC ADD JUROSVMDOLAR VARCHAR10");
      if (valor("SELECT COUNT(*) FROM PARAREC") == "0") sql("INSERT INTO PARAREC (JUROSVMDOLAR) VALUES ('1,5')");
      sql("UPDATE PARAREC SET JUROSVMDOLAR = '1,5'");
    },
    [this] {
      erros.clear();
      PCorrigeCampoPararec(*motor({}));
    },
    [this] {
      EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
      EXPECT_EQ(valor("SELECT TRIM(RDB$FIELD_SOURCE) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'PARAREC' AND "
                      "RDB$FIELD_NAME = 'JUROSVMDOLAR'"),
                "NUMERICO");
      EXPECT_EQ(valor("SELECT LIST(DISTINCT CAST(JUROSVMDOLAR * 100 AS INTEGER)) FROM PARAREC"), "150");
      EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'PARAREC' AND "
                      "RDB$FIELD_NAME = 'JUROSVMDOLAR_NOVO'"),
                "0");
    },
    QStringLiteral("JUROSVMDOLAR"));
}

// A code row that cannot be written on a database of the older suite: a
// SPED row is reported (once per run of the tables, the step runs them
// twice) and the step goes on to its later actions; a stock movement kind
// ends 15.07 there, so the blank history after it is not written.
TEST_F(PassosBanco1504, LinhaDeCodigoQueFalha)
{
  const struct {
    const char* caso;
    void (*rotina)(TAtualizaBaseDados&, const QString&, bool);
    const char* preparo;
    const char* restricao;
    QStringList titulos;
    bool encerra;
    const char* depois;
    QStringList esperadoDepois;
  } casos[] = {
    {"SPED", pAtualizaScript1504, "DELETE FROM SPEDCOMUNITPASSINANTE;DELETE FROM TIPODOC WHERE TIPODOCTO = 'NF'",
     "ALTER TABLE SPEDCOMUNITPASSINANTE ADD CONSTRAINT CK_FALHA CHECK (CODIGO <> '4')",
     {"pAtualizaScript1504/PIncluiRegSped TAB: SPEDCOMUNITPASSINANTE",
      "pAtualizaScript1504/PIncluiRegSped TAB: SPEDCOMUNITPASSINANTE"},
     false,
     "SELECT (SELECT COUNT(*) FROM SPEDCOMUNITPASSINANTE) || '/' || DESCTIPO FROM TIPODOC WHERE TIPODOCTO = 'NF'",
     {"5/NOTA FISCAL"}},
    {"tipos de movimentação", pAtualizaScript1507,
     "DELETE FROM TIPOMOVIMENTACAO;DELETE FROM HISTCTB WHERE CODIGOHIS = '00000'",
     "ALTER TABLE TIPOMOVIMENTACAO ADD CONSTRAINT CK_FALHA CHECK (CODIGO <> '05')",
     {QString::fromUtf8("pAtualizaScript1507/PIncluiTipoMovimentacao TAB: TipoMovimentacao DESC: Entrada por "
                        "Entradas/Saídas")},
     true,
     "SELECT (SELECT COUNT(*) FROM TIPOMOVIMENTACAO) || '/' || (SELECT COUNT(*) FROM HISTCTB WHERE CODIGOHIS = "
     "'00000') FROM RDB$DATABASE",
     {"4/0"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    sql(QString::fromLatin1(c.preparo));
    sql(QString::fromLatin1(c.restricao));
    erros.clear();
    bool encerrou = false;
    try {
      rodaRotina(c.rotina);
    } catch (const EErro&) {
      encerrou = true;
    }
    QStringList titulos;
    for (const QString& e : erros) titulos << e.section(" | ", 0, 0);
    EXPECT_EQ(titulos, c.titulos) << erros.join('\n').toStdString();
    EXPECT_EQ(encerrou, c.encerra);
    EXPECT_EQ(linhas(QString::fromLatin1(c.depois)), c.esperadoDepois);
    sql(QString::fromLatin1(c.restricao).section(" ADD ", 0, 0) + " DROP CONSTRAINT CK_FALHA");
  }
}

// The single-invoice option selected for printing: only where some branch
// has its NF-e environment set, and in the branch table only for those
// branches.
TEST_F(PassosBanco1504, Banco1504NotaUnicaSelecionadaParaImpressao)
{
  for (const char* t : {"TABULANF", "TABULANFEMP"})
    if (valor(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = '%1'").arg(t)) == "0")
      sql(QStringLiteral("CREATE TABLE %1 (CODEMPRESA VARCHAR(2), NOME VARCHAR(60), SELECIONADO_IMPRESSO CHAR(1))")
            .arg(t));
  sql("DELETE FROM TABULANF;INSERT INTO TABULANF (NOME, SELECIONADO_IMPRESSO) VALUES ('Gera Nota Unica', 'N');"
      "INSERT INTO TABULANF (NOME, SELECIONADO_IMPRESSO) VALUES ('Outra Opcao', 'N')");
  const struct {
    const char* caso;
    const char* ambiente;
    QStringList tabulanf;
    QStringList tabulanfemp;
  } casos[] = {
    {"sem ambiente", nullptr, {"Gera Nota Unica|N", "Outra Opcao|N"}, {"01|Gera Nota Unica|N", "02|Gera Nota Unica|N"}},
    {"filial 01 com ambiente", "2", {"Gera Nota Unica|S", "Outra Opcao|N"},
     {"01|Gera Nota Unica|S", "02|Gera Nota Unica|N"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    sql("DELETE FROM TABULANFEMP;UPDATE TABULANF SET SELECIONADO_IMPRESSO = 'N';"
        "INSERT INTO TABULANFEMP (CODEMPRESA, NOME, SELECIONADO_IMPRESSO) VALUES ('01', 'Gera Nota Unica', 'N');"
        "INSERT INTO TABULANFEMP (CODEMPRESA, NOME, SELECIONADO_IMPRESSO) VALUES ('02', 'Gera Nota Unica', 'N');"
        "UPDATE PARANFE SET TIPOAMBIENTE = NULL");
    if (c.ambiente) {
      if (valor("SELECT COUNT(*) FROM PARANFE WHERE CODEMPRESA = '01'") == "0")
        sql("INSERT INTO PARANFE (CODEMPRESA) VALUES ('01')");
      sql(QStringLiteral("UPDATE PARANFE SET TIPOAMBIENTE = '%1' WHERE CODEMPRESA = '01'").arg(c.ambiente));
    }
    erros.clear();
    pendente(102);
    roda({102});
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(linhas("SELECT NOME, SELECIONADO_IMPRESSO FROM TABULANF ORDER BY NOME"), c.tabulanf);
    EXPECT_EQ(linhas("SELECT CODEMPRESA, NOME, SELECIONADO_IMPRESSO FROM TABULANFEMP ORDER BY CODEMPRESA"),
              c.tabulanfemp);
  }
}

// The prescription header no longer refers to a status table: the reference
// goes where it is, and the step runs as well where it is not.
TEST_F(PassosBanco1504, Banco1504ReceitaSemReferenciaAoStatus)
{
  const QString campos = chave("CAB_RECEITAOFTALMOLOGICA").section(':', 1);
  ASSERT_FALSE(campos.isEmpty());
  const auto existe = [this] {
    return valor("SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_NAME = "
                 "'FK_CABRECECEITA_STATUSRECEITA'");
  };
  for (bool comReferencia : {true, false}) {
    SCOPED_TRACE(comReferencia);
    if (comReferencia)
      sql("ALTER TABLE CAB_RECEITAOFTALMOLOGICA ADD CONSTRAINT FK_CABRECECEITA_STATUSRECEITA FOREIGN KEY (" + campos +
          ") REFERENCES CAB_RECEITAOFTALMOLOGICA (" + campos + ")");
    ASSERT_EQ(existe(), comReferencia ? "1" : "0");
    erros.clear();
    pendente(102);
    roda({102});
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_TRUE(gravado(102));
    EXPECT_EQ(existe(), "0");
  }
}

// 15.07 cut short after the contacts' old key went and before the new one
// came: the next run still numbers them, queues them again and gives the
// notice, as one whole run does.
TEST_F(PassosBanco1504, Banco1507ContatosCortadoERetomado)
{
  contatosPeloNome();
  estados_atualizacao::PGuardaValor(cn(), "CLIENTECONTATOS", "CONTATO", "S");
  sql("ALTER TABLE CLIENTECONTATOS DROP CONSTRAINT PK_CLIENTECONTATOS");
  pendente(103);
  roda({103});
  EXPECT_EQ(erros, QStringList{avisoContatos});
  confereContatosNumerados();
  bool guardado = true;
  estados_atualizacao::FValorGuardado(cn(), "CLIENTECONTATOS", "CONTATO", &guardado);
  EXPECT_FALSE(guardado);
  erros.clear();
  pendente(103);
  roda({103});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(gravado(103));
}

// The same cut short at each statement on the contacts and run again: the
// cut run or the one after it numbers, queues and gives the notice, once,
// as one run does.
TEST_F(PassosBanco1504, Banco1507ContatosCortadosEmCadaComando)
{
  verificaCorteERetomada(
    cn(),
    [this] {
      estados_atualizacao::PEsqueceValor(cn(), "CLIENTECONTATOS", "CONTATO");
      contatosPeloNome();
      erros.clear();
    },
    [this] {
      pendente(103);
      roda({103});
    },
    [this] {
      EXPECT_EQ(erros.count(avisoContatos), 1) << erros.join('\n').toStdString();
      confereContatosNumerados();
    },
    QStringLiteral("CLIENTECONTATOS"));
}

// 15.10 on label layouts of the older shape (keyed without the model) and
// with the external ROUND declared: each of their statements that fails is
// reported under its routine's title as the error list shows it, whole; the
// routine stops there and the step goes on without another report.
TEST_F(PassosBanco1504, Banco1510TitulosDasFalhas)
{
  pendente(104);
  roda({104});
  const auto declaraRound = [this] {
    if (valor("SELECT COUNT(*) FROM RDB$FUNCTIONS WHERE UPPER(RDB$FUNCTION_NAME) = 'ROUND' AND RDB$MODULE_NAME IS NOT "
              "NULL") != "0")
      return true;
    return falhaDe("DECLARE EXTERNAL FUNCTION ROUND DOUBLE PRECISION RETURNS DOUBLE PRECISION BY VALUE "
                   "ENTRY_POINT 'IB_UDF_round' MODULE_NAME 'ib_udf'")
      .isEmpty();
  };
  const auto prepara = [&] {
    const QString atual = chave("TABETQ").section(':', 0, 0);
    if (!atual.isEmpty()) sql("ALTER TABLE TABETQ DROP CONSTRAINT " + atual);
    falhaDe("ALTER TABLE TABETQ DROP MODELO");
    sql("ALTER TABLE TABETQ ADD CONSTRAINT PK_TABETQ PRIMARY KEY (ARQUIVO, POSICAO)");
    sql("DELETE FROM TABETQ;INSERT INTO TABETQ (ARQUIVO, POSICAO) VALUES ('3', 1);"
        "INSERT INTO TABETQ (ARQUIVO, POSICAO) VALUES ('1', 2)");
    pendente(104);
  };
  const QString tabetq = QStringLiteral("PAtualizaTABETQ   TAB: TABETQ   CAMP: ");
  const struct {
    const char* comando; // how the statement made to fail begins
    QString titulo;
    bool precisaRound;
  } casos[] = {
    {"ALTER TABLE TABETQ DROP CONSTRAINT PK_TABETQ", tabetq + "Exclui PK", false},
    {"ALTER TABLE TABETQ ADD MODELO", tabetq + "Cria campo MODELO", false},
    {"UPDATE TABETQ SET MODELO = 0", tabetq + "Update campo MODELO", false},
    {"ALTER TABLE TABETQ ADD CONSTRAINT PK_TABETQ", tabetq + "Cria PK", false},
    {"UPDATE TABETQ SET MODELO = 1", tabetq + "Atualiza MODELOS", false},
    {"DROP EXTERNAL FUNCTION ROUND", QString::fromUtf8("pExcluiUDFRound   TAB: UDF´s   CAMP: Exclui UDF Round"), true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.comando);
    if (c.precisaRound && !declaraRound()) continue; // a server without the engine's function library
    const QString falha = falhaNoComando(104, QString::fromLatin1(c.comando), false, [&] {
      prepara();
      if (c.precisaRound) declaraRound();
    });
    EXPECT_EQ(erros, QStringList{c.titulo + " | Exceção: " + falha});
  }
}

// 15.07 moves the contacts' key and makes their numbering trigger through
// statements reported under titles of their own, whole (%F stands for the
// failure's message); either failure ends the step's actions and is reported
// again under the step's title. On a database whose key is already the new
// one, without the trigger.
TEST_F(PassosBanco1504, Banco1507TitulosDasFalhasDaChaveDosContatos)
{
  const auto prepara = [this] {
    if (valor("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'CLIENTECONTATOS_BI0'") != "0")
      sql("DROP TRIGGER CLIENTECONTATOS_BI0");
    pendente(103);
  };
  // A first run settles what only the first run does.
  prepara();
  roda({103});
  const struct {
    const char* comando; // how the statement made to fail begins
    const char* titulo;
  } casos[] = {
    {"ALTER TABLE CLIENTECONTATOS DROP CONSTRAINT PK_CLIENTECONTATOS",
     "ERRO NO DROP DA CHAVE PRIMARIA DA TABELA CLIENTECONTATOS. PK_CLIENTECONTATOS"},
    {"CREATE OR ALTER TRIGGER clientecontatos_bi0", " Erro ao Criar Triiger clientecontatos_bi0"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.comando);
    const QString falha = falhaNoComando(103, QString::fromLatin1(c.comando), false, prepara);
    EXPECT_EQ(erros, QStringList({QString::fromLatin1(c.titulo) + QString::fromUtf8(" | Exceção: ") + falha,
                                  QString::fromUtf8("Script 15.07 | Exceção: ") + falha}));
  }
  // The next run makes what the failures left out.
  erros.clear();
  roda({103});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(chave("CLIENTECONTATOS"), "PK_CLIENTECONTATOS:CODCLIENTE,CODCLIENTECONTATOS");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'CLIENTECONTATOS_BI0'"), "1");
}

// Each statement of 15.04's routines with a guard of their own that fails is
// reported once under the routine's title, whole (%F stands for the
// failure's message), and the step goes on.
TEST_F(PassosBanco1504, Banco1504TitulosDasFalhas)
{
  rodaRotina(pAtualizaScript1504);
  const QString chaveReceita = chave("CAB_RECEITAOFTALMOLOGICA").section(':', 1);
  ASSERT_FALSE(chaveReceita.isEmpty());
  sql("INSERT INTO FILIAIS (CODEMPRESA) SELECT '95' FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM FILIAIS "
      "WHERE CODEMPRESA = '95')");
  sql("UPDATE PARAMECF SET IMPORTAPEDIDO = 'N'");
  sql("UPDATE OR INSERT INTO PARAMECF (CODEMPRESA, IMPORTAPEDIDO) VALUES ('95', 'S') MATCHING (CODEMPRESA)");
  // What every run finds: the prescriptions' old reference to the status,
  // a branch importing orders without its pre-sale generator, the shift of
  // the cash closing with a default, a status and a model missing.
  const auto prepara = [&] {
    if (valor("SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_NAME = "
              "'FK_CABRECECEITA_STATUSRECEITA'") == "0")
      sql("ALTER TABLE CAB_RECEITAOFTALMOLOGICA ADD CONSTRAINT FK_CABRECECEITA_STATUSRECEITA FOREIGN KEY (" +
          chaveReceita + ") REFERENCES CAB_RECEITAOFTALMOLOGICA (" + chaveReceita + ")");
    falhaDe("DROP SEQUENCE GENPDV95");
    sql("ALTER TABLE FECHACXAC ALTER CODTURNO SET DEFAULT '00'");
    sql("DELETE FROM STATUSCONFERENCIA WHERE CODIGO = 2;DELETE FROM MODELOSNF WHERE MODELO = '55'");
  };
  const struct {
    const char* comando; // how the statement made to fail begins
    const char* erro;
  } casos[] = {
    {"Alter Table CAB_RECEITAOFTALMOLOGICA Drop Constraint FK_CABRECECEITA_STATUSRECEITA",
     "PExcluirFKCabReceitaStatus | Erro ao excluir FK_CABRECECEITA_STATUSRECEITA : %F"},
    {"Create Generator GENPDV95",
     "PAtualizaGenPDVPorEmpresa1504 | Erro ao gerar generator: Problemas ao criar generator.\rMotivo: %F"},
    {"ALTER TABLE FECHACXAC ALTER CODTURNO DROP DEFAULT", "PATUALIZAFECHACXAC | Exceção: %F"},
    {"INSERT INTO STATUSCONFERENCIA", "pAtualizaScript1504/PInsereStatusConferenciaOC TAB: STATUSCONFERENCIA | Exceção: %F"},
    {"INSERT INTO MODELOSNF", "pAtualizaScript1504/PIncluiModelosNf TAB: MODELOSNF | Exceção: %F"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.comando);
    const QString falha = falhaNoComando([&] { rodaRotina(pAtualizaScript1504); },
                                         QString::fromLatin1(c.comando), false, prepara);
    EXPECT_EQ(erros, QStringList{QString::fromUtf8(c.erro).replace(QLatin1String("%F"), falha)});
  }
}

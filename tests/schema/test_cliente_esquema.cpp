// The customers' contacts numbered per customer: a new database has the
// trigger, and a database of the earlier layout (numbered in CODCONTATO,
// with NOME and FONE) is brought to the present one keeping each number.
// The customers' photos as binary data on an earlier database too.
#include "UBancoTeste.h"
#include "UAtualizacaoTeste.h"
#include "URetomadaPasso.h"
#include <gtest/gtest.h>

namespace {

class ContatosClienteEsquema : public TesteComBanco {
protected:
  void atualiza() { atualizaBaseSemErros(conexao()); }
  QString colunas()
  {
    return valor("SELECT LIST(TRIM(RDB$FIELD_NAME), ',') FROM (SELECT RDB$FIELD_NAME FROM RDB$RELATION_FIELDS "
                 "WHERE RDB$RELATION_NAME = 'CLIENTECONTATOS' AND RDB$FIELD_NAME IN "
                 "('CODCONTATO', 'NOME', 'FONE', 'CODCLIENTECONTATOS') ORDER BY RDB$FIELD_NAME)")
      .toString();
  }
  QString chave()
  {
    return valor("SELECT LIST(TRIM(S.RDB$FIELD_NAME), ',') FROM (SELECT S.RDB$FIELD_NAME FROM "
                 "RDB$RELATION_CONSTRAINTS C JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
                 "WHERE C.RDB$RELATION_NAME = 'CLIENTECONTATOS' AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                 "ORDER BY S.RDB$FIELD_POSITION) S")
      .toString();
  }
  QString contatos()
  {
    return valor("SELECT LIST(CODCLIENTE || ':' || CODCLIENTECONTATOS || ':' || CONTATO, ',') FROM (SELECT * FROM "
                 "CLIENTECONTATOS ORDER BY CODCLIENTE, CODCLIENTECONTATOS)")
      .toString();
  }
};

} // namespace

TEST_F(ContatosClienteEsquema, NovaBaseNumeraPorClienteQualquerNumeroDado)
{
  EXPECT_EQ(colunas(), "CODCLIENTECONTATOS");
  EXPECT_EQ(chave(), "CODCLIENTE,CODCLIENTECONTATOS");
  executar("INSERT INTO CLIENTECONTATOS (CODCLIENTE, CONTATO) VALUES ('00000001', 'ANA')");
  executar("INSERT INTO CLIENTECONTATOS (CODCLIENTE, CONTATO, CODCLIENTECONTATOS) VALUES ('00000001', 'BIA', 9)");
  executar("INSERT INTO CLIENTECONTATOS (CODCLIENTE, CONTATO) VALUES ('00000002', 'CAIO')");
  EXPECT_EQ(contatos(), "00000001:1:ANA,00000001:2:BIA,00000002:1:CAIO");
}

TEST_F(ContatosClienteEsquema, LayoutAnteriorConvertidoMantendoOsNumeros)
{
  executar("DROP TRIGGER CLIENTECONTATOS_BI0");
  executar("DROP TABLE CLIENTECONTATOS");
  executar("CREATE TABLE CLIENTECONTATOS (CODCLIENTE CHAR8 NOT NULL, CODCONTATO INTEIRO NOT NULL, NOME VARCHAR60, "
           "FONE VARCHAR20, EMAIL VARCHAR100, CONTATO VARCHAR50, CONSTRAINT PK_CLIENTECONTATOS PRIMARY KEY "
           "(CODCLIENTE, CODCONTATO))");
  executar("INSERT INTO CLIENTECONTATOS (CODCLIENTE, CODCONTATO, CONTATO) VALUES ('00000001', 1, 'ANA')");
  executar("INSERT INTO CLIENTECONTATOS (CODCLIENTE, CODCONTATO, CONTATO) VALUES ('00000001', 3, 'BIA')");
  executar("INSERT INTO CLIENTECONTATOS (CODCLIENTE, CODCONTATO, CONTATO) VALUES ('00000002', 1, 'CAIO')");
  atualiza();
  EXPECT_EQ(colunas(), "CODCLIENTECONTATOS");
  EXPECT_EQ(chave(), "CODCLIENTE,CODCLIENTECONTATOS");
  EXPECT_EQ(contatos(), "00000001:1:ANA,00000001:3:BIA,00000002:1:CAIO");
  executar("INSERT INTO CLIENTECONTATOS (CODCLIENTE, CONTATO) VALUES ('00000001', 'DANI')");
  EXPECT_EQ(contatos(), "00000001:1:ANA,00000001:3:BIA,00000001:4:DANI,00000002:1:CAIO");
  atualiza();
  EXPECT_EQ(contatos(), "00000001:1:ANA,00000001:3:BIA,00000001:4:DANI,00000002:1:CAIO");
}

// The conversion of the earlier layout cut short at each of its statements
// and run again: the numbers kept and no column of the earlier layout left.
TEST_F(ContatosClienteEsquema, LayoutAnteriorCortadoERetomado)
{
  QStringList erros;
  verificaCorteERetomada(
    conexao(),
    [this] {
      if (valor("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'CLIENTECONTATOS_BI0'").toString() == "1")
        executar("DROP TRIGGER CLIENTECONTATOS_BI0");
      executar("DROP TABLE CLIENTECONTATOS");
      executar("CREATE TABLE CLIENTECONTATOS (CODCLIENTE CHAR8 NOT NULL, CODCONTATO INTEIRO NOT NULL, NOME "
               "VARCHAR60, FONE VARCHAR20, EMAIL VARCHAR100, CONTATO VARCHAR50, CONSTRAINT PK_CLIENTECONTATOS "
               "PRIMARY KEY (CODCLIENTE, CODCONTATO))");
      executar("INSERT INTO CLIENTECONTATOS (CODCLIENTE, CODCONTATO, CONTATO) VALUES ('00000001', 3, 'BIA')");
    },
    [&] {
      erros.clear();
      TAtualizacaoBaseDados::PAtualizaBase(
        conexao(), false, {}, [&erros](const QString& t, const QString& d) { erros << t + " | " + d; }, {});
    },
    [&] {
      EXPECT_EQ(erros, QStringList());
      EXPECT_EQ(colunas(), "CODCLIENTECONTATOS");
      EXPECT_EQ(chave(), "CODCLIENTE,CODCLIENTECONTATOS");
      EXPECT_EQ(contatos(), "00000001:3:BIA");
    },
    QStringLiteral("CLIENTECONTATOS DROP"));
}

// The photos' column made a text blob by an earlier version: an empty table
// gets it again as binary data; a table with photos is left alone.
TEST_F(ContatosClienteEsquema, FotoDoClienteComoDadoBinario)
{
  auto dominio = [this] {
    return valor("SELECT TRIM(RDB$FIELD_SOURCE) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'FOTOCLIENTE' "
                 "AND RDB$FIELD_NAME = 'FOTO'")
      .toString();
  };
  EXPECT_EQ(dominio(), "BLOBBINARIO");
  executar("ALTER TABLE FOTOCLIENTE DROP FOTO");
  executar("ALTER TABLE FOTOCLIENTE ADD FOTO BLOB50");
  atualiza();
  EXPECT_EQ(dominio(), "BLOBBINARIO");
}

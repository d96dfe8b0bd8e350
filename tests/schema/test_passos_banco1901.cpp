// Steps BANCO 19.01, BANCO 19.03, ECF 19.04 and BANCO 19.03 - TIPO CARTEIRA
// of the older list (entries 126 to 129), and the IBPT table names that the
// list calls without recording them.
#include "UPassosAnterioresTeste.h"
#include "core/base/UExcecao.h"
#include "schema/steps/ULinhasIniciais.h"
#include "schema/steps/UPassosBanco1901.h"

class PassosBanco1901 : public PassosAnterioresTeste {
protected:
  void rodaPendentes(std::initializer_list<int> posicoes)
  {
    for (int p : posicoes) pendente(p);
    erros.clear();
    roda(posicoes);
  }
};

// From nothing and again: no error, each recorded, the tables they make and
// the keys as the dictionary has them.
TEST_F(PassosBanco1901, DoZeroEDeNovo)
{
  // A table whose name leaves no room for the integration triggers' names
  // gets its key all the same.
  sql("DROP TABLE ESPELHO_SUBST_PLACA_ELETRONICA");
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    rodaPendentes({126, 127, 128, 129});
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    for (int p : {126, 127, 128, 129}) EXPECT_TRUE(gravado(p)) << p;
    EXPECT_EQ(chave("CARGATRIB"), "PK_CARGATRIB:CODEMPRESA,CODIGO,TABELA,EX");
    EXPECT_EQ(chave("CATEGORIASPRODUTOECOM"), "PK_CATEGORIASPRODUTOECOM:CODPROD,CODCATEGORIA");
    EXPECT_EQ(chave("ESPELHOMVABAST"), "PK_ESPELHOMVABAST:DATA,HORA,CODBICO");
    EXPECT_EQ(chave("ESPELHO_SUBST_PLACA_ELETRONICA"), "PK_ESPELHO_SUBST_PLACA:CODSUBSTITUICAO");
    EXPECT_EQ(chave("DESCONTINUIDADE_ENCERRANTE"), "PK_DESCONTINUIDADE_ENCERRANTE:CODDESCONTINUIDADE");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM PARANFEWS WHERE VERSAOXML = '1.10'"), "0");
  }
  // CARGATRIB made again by 19.01 lacks what step 19.04 adds to it, which
  // runs after it, as in a whole update.
  rodaPendentes({132});
  EXPECT_TRUE(teste::diferencasDoDicionario(cn()).isEmpty())
    << teste::diferencasDoDicionario(cn()).join('\n').toStdString();
}

// CARGATRIB is emptied and made again only when the invoices take the IBPT
// table and it was not loaded yet; otherwise its rows stay and take the
// company code.
TEST_F(PassosBanco1901, CargaTributaria)
{
  struct Caso {
    const char* calcula;
    const char* fonte;
    const char* atualizou;
    bool comParametros;
    const char* linhas;
  };
  for (const Caso& c : {Caso{"S", "IBPT", "N", true, "0"}, Caso{"S", "ibpt", "N", true, "0"},
                        Caso{"S", "IBPT", "S", true, "1"}, Caso{"N", "IBPT", "N", true, "1"},
                        Caso{"S", "OUTRA", "N", true, "1"}, Caso{"S", "IBPT", "N", false, "1"}}) {
    SCOPED_TRACE(std::string(c.calcula) + c.fonte + c.atualizou + (c.comParametros ? "" : " sem PARANF"));
    sql("DELETE FROM CARGATRIB");
    sql("INSERT INTO CARGATRIB (CODIGO, EX, TABELA, DESCRICAO, CODEMPRESA) VALUES (1, 0, '0', 'X', '')");
    sql("DELETE FROM PARANF");
    if (c.comParametros)
      sql(QStringLiteral("INSERT INTO PARANF (CALCTRIBUTOAPROX, FONTETRIBUTOAPROX, ATUALIZOUCARGATRIB) "
                         "VALUES ('%1', '%2', '%3')")
            .arg(c.calcula, c.fonte, c.atualizou));
    rodaPendentes({126});
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM CARGATRIB"), c.linhas);
    if (QLatin1String(c.linhas) == QLatin1String("1"))
      EXPECT_NE(valor("SELECT TRIM(CODEMPRESA) FROM CARGATRIB"), "");
    EXPECT_EQ(chave("CARGATRIB"), "PK_CARGATRIB:CODEMPRESA,CODIGO,TABELA,EX");
  }
  // A table made again by this step lacks what later steps add to it (step
  // 19.04 adds IDCARGATRIBJAVA): they run after it, as in a whole update.
  rodaPendentes({132});
  EXPECT_TRUE(teste::diferencasDoDicionario(cn()).isEmpty())
    << teste::diferencasDoDicionario(cn()).join('\n').toStdString();
}

// The CSTs that give no ICMS credit, the TEF mark of card administrators'
// receivables and the CT-e import's parameter row.
TEST_F(PassosBanco1901, CorrecoesDeDados)
{
  sql("DELETE FROM CST WHERE CODTRIBUT IN ('010', '000', '060')");
  sql("INSERT INTO CST (CODTRIBUT) VALUES ('010')");
  sql("INSERT INTO CST (CODTRIBUT) VALUES ('000')");
  sql("INSERT INTO CST (CODTRIBUT) VALUES ('060')");
  sql("INSERT INTO CARTCON (CODIGO, CODCLIENTE, TIPO) VALUES ('C1', 'ADM1', '1')");
  sql("INSERT INTO CARTCON (CODIGO, CODCLIENTE, TIPO) VALUES ('C2', 'ADM2', '2')");
  struct Doc {
    const char* cliente;
    const char* antes;
    const char* depois;
  };
  const Doc docs[] = {{"ADM1", "55TEF", "55"}, {"ADM1", "123-1TEF", "123TEF-1"}, {"CLI1", "55TEF", "55TEF"},
                      {"ADM2", "77", "77"}};
  for (const Doc& d : docs)
    sql(QStringLiteral("INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, DOCTOAUTORIZACAO) VALUES "
                       "('01', 'DP', '%1', '%2', '000000')")
          .arg(d.antes, d.cliente));
  sql("DELETE FROM PARACTE");
  // Shop categories: a pair there already is not added again, an empty or
  // missing category is passed over.
  sql("INSERT INTO DADOSADICECOM (CODPROD, CODCATEGORIA) VALUES ('ZP1', 'C1');"
      "INSERT INTO DADOSADICECOM (CODPROD, CODCATEGORIA) VALUES ('ZP2', 'C2');"
      "INSERT INTO DADOSADICECOM (CODPROD, CODCATEGORIA) VALUES ('ZP3', '');"
      "INSERT INTO DADOSADICECOM (CODPROD) VALUES ('ZP4');"
      "INSERT INTO CATEGORIASPRODUTOECOM (CODPROD, CODCATEGORIA) VALUES ('ZP2', 'C2')");
  // Deliveries without an hour take the route's driver (none without a
  // route row) and midnight; one with an hour keeps its driver.
  semTabelas({"CONTROLEENTREGA"});
  sql("CREATE TABLE CONTROLEENTREGA (CODEMPRESA CHAR(2), CODCONTENTREGA CHAR(8), CODROTA VARCHAR(5), "
      "CODMOTORISTA INTEGER, HORAENTREGA VARCHAR(5))");
  sql("INSERT INTO CONTROLEENTREGAROTA (CODEMPRESA, CODCONTENTREGA, CODROTA, CODMOTORISTA) VALUES ('01', 'E1', 'R1', 7);"
      "INSERT INTO CONTROLEENTREGA VALUES ('01', 'E1', 'R1', NULL, NULL);"
      "INSERT INTO CONTROLEENTREGA VALUES ('01', 'E2', 'R1', 3, NULL);"
      "INSERT INTO CONTROLEENTREGA VALUES ('01', 'E1', 'R1', 5, '10:00')");
  // The NF-e services: none of layout 1.10 left, the download at 1.00.
  sql("INSERT INTO PARANFEWS (UFWS, TIPOWS, TIPOAMB, URLWS, VERSAOXML) VALUES ('ZZ', '1', '1', 'a', '2.00');"
      "INSERT INTO PARANFEWS (UFWS, TIPOWS, TIPOAMB, URLWS, VERSAOXML) VALUES ('ZZ', '2', '1', 'b', '1.10');"
      "INSERT INTO PARANFEWS (UFWS, TIPOWS, TIPOAMB, URLWS, VERSAOXML) VALUES ('ZZ', 'D', '1', 'c', '3.10')");
  // A pump's alert: a row there keeps its empty value, a new one prints it.
  sql("ALTER TABLE BOMBAS ALTER COLUMN IMPRIMIRALERTA DROP DEFAULT;"
      "INSERT INTO BOMBAS (CODBICO) VALUES ('ZB1')");
  rodaPendentes({126, 127, 128});
  sql("INSERT INTO BOMBAS (CODBICO) VALUES ('ZB2')");
  EXPECT_EQ(linhas("SELECT TRIM(CODBICO), COALESCE(IMPRIMIRALERTA, 'nulo') FROM BOMBAS WHERE CODBICO LIKE 'ZB%' "
                   "ORDER BY 1"),
            QStringList({"ZB1|nulo", "ZB2|S"}));
  EXPECT_EQ(linhas("SELECT TRIM(CODPROD), TRIM(CODCATEGORIA) FROM CATEGORIASPRODUTOECOM WHERE CODPROD LIKE 'ZP%' "
                   "ORDER BY 1"),
            QStringList({"ZP1|C1", "ZP2|C2"}));
  EXPECT_EQ(linhas("SELECT TRIM(CODCONTENTREGA), COALESCE(CAST(CODMOTORISTA AS VARCHAR(5)), 'nulo'), HORAENTREGA "
                   "FROM CONTROLEENTREGA ORDER BY 1, 3"),
            QStringList({"E1|7|00:00", "E1|5|10:00", "E2|nulo|00:00"}));
  EXPECT_EQ(linhas("SELECT TIPOWS, VERSAOXML, URLWS FROM PARANFEWS WHERE UFWS = 'ZZ' ORDER BY 1"),
            QStringList({"1|3.10|a", "D|1.00|c"}));
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(linhas("SELECT CODTRIBUT, NAOGERACREDITOICMS FROM CST WHERE CODTRIBUT IN ('010', '000', '060') "
                   "ORDER BY CODTRIBUT"),
            QStringList({"000|N", "010|S", "060|S"}));
  for (const Doc& d : docs)
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DOCUREC WHERE CODCLIENTE = '%1' AND CODDOCTO = '%2' AND "
                                   "DOCTOAUTORIZACAO = ''")
                      .arg(d.cliente, d.depois)),
              "1")
      << d.cliente << " " << d.antes;
  // The point-of-sale cards: every administrator that is not of type 1.
  EXPECT_EQ(linhas("SELECT CODIGO, CARTAOPOS FROM CARTCON WHERE CODIGO IN ('C1', 'C2') ORDER BY CODIGO"),
            QStringList({"C1|N", "C2|S"}));
  // The CT-e namespace where there was no parameter row; a row there stays.
  EXPECT_EQ(linhas("SELECT PORTALFISCAL FROM PARACTE"), QStringList{QString::fromLatin1(kPortalFiscalCTe)});
  sql("UPDATE PARACTE SET PORTALFISCAL = 'proprio'");
  rodaPendentes({127});
  EXPECT_EQ(linhas("SELECT PORTALFISCAL FROM PARACTE"), QStringList{"proprio"});
}

// The portfolio of each bank's remittance model as its index in the bank's
// list of codes (the CNAB manuals' codes); a bank without a portfolio choice
// or an unknown code gets -1. A column that is a number already is left.
TEST_F(PassosBanco1901, TipoCarteiraPorBanco)
{
  struct Caso {
    const char* banco;
    const char* modelo;
    const char* codigo;
    int numero;
  };
  const Caso casos[] = {
    {"0756", "14", "01", 0},  {"0756", "14", "03", 2},  {"0756", "14", "1", -1}, {"0756", "16", "3", 1},
    {"0001", "1", "7", 4},    {"0001", "6", "2", 1},    {"0001", "2", "2", -1},  {"0033", "12", "6", 4},
    {"0033", "13", "3", 1},   {"0021", "17", "7", 5},   {"0021", "18", "1", 0},  {"0389", "21", "8", 5},
    {"0389", "22", "5", 3},   {"0004", "23", "9", 8},   {"0004", "23", "A", 9},  {"0004", "23", "K", 19},
    {"0399", "19", "98", 3},  {"0399", "20", "08", 1},  {"0104", "8", "4", 3},   {"0104", "8", "5", -1},
    {"0341", "1", "1", -1},   {"0237", "9", "", -1},
  };
  sql("ALTER TABLE PARAMREM DROP TIPOCARTEIRA");
  sql("ALTER TABLE PARAMREM ADD TIPOCARTEIRA VARCHAR(3)");
  int conta = 0;
  for (const Caso& c : casos)
    sql(QStringLiteral("INSERT INTO PARAMREM (CODEMPRESA, CODBANCO, AGENCIA, CONTA, MODELO, TIPOCARTEIRA) VALUES "
                       "('01', '%1', '1', '%2', %3, '%4')")
          .arg(c.banco, QString::number(++conta), c.modelo, c.codigo));
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    rodaPendentes({129});
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_TRUE(gravado(129));
    conta = 0;
    for (const Caso& c : casos)
      EXPECT_EQ(valor(QStringLiteral("SELECT TIPOCARTEIRA FROM PARAMREM WHERE CONTA = '%1'").arg(++conta)),
                QString::number(c.numero))
        << c.banco << " " << c.modelo << " " << c.codigo;
    EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'PARAMREM' AND "
                    "RDB$FIELD_NAME = 'TEMP'"),
              "0");
  }
}

// The IBPT table names run nothing and are never recorded: pending after two
// runs of the list (the last one only after 30/06/2016).
TEST_F(PassosBanco1901, NomesDaTabelaIbptPendentes)
{
  for (int vez = 0; vez < 2; ++vez) {
    rodaPendentes({126, 127, 128, 129, 130, 133, 139, 146});
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    for (int p : {130, 133, 139, 146}) {
      EXPECT_EQ(FListaAnterior()[p - 1].variante, V::E) << p;
      EXPECT_FALSE(gravado(p)) << p;
    }
  }
}

// Step BANCO 16.08: quotations keyed by branch (repeated headers reconciled,
// never dropped by guess), missing units, purchase orders by branch, the
// issued invoices' apportioned discount, the event-reception addresses per
// environment, and the step as a whole on a database with data.
#include "UPassosAnterioresTeste.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "schema/UAtualizacaoBaseDados.h"
#include "schema/steps/UListaAnterior.h"
#include "schema/steps/UParametrosNFe.h"
#include "schema/steps/UPassosBanco1608.h"

class Passos1608 : public PassosAnterioresTeste {};

// Repeated headers of one quotation: identical copies become one; different
// ones all stay, are reported and the keys wait. Items without a header go;
// the others take their header's branch.
TEST_F(Passos1608, CotacoesRepetidas)
{
  const QString chaveC = chave("COTACAOC").section(':', 0, 0);
  sql("ALTER TABLE COTACAOC DROP CONSTRAINT " + chaveC);
  sql("DELETE FROM COTACAOI;DELETE FROM COTACAOC;"
      "INSERT INTO COTACAOC (CODCOTACAO, CODEMPRESA) VALUES ('A', '01');"
      "INSERT INTO COTACAOC (CODCOTACAO, CODEMPRESA) VALUES ('A', '01');"
      "INSERT INTO COTACAOC (CODCOTACAO, CODEMPRESA) VALUES ('C', '03')");
  const auto item = [](const char* cot, const char* prod) {
    return QStringLiteral("INSERT INTO COTACAOI (CODCOTACAO, CODEMPRESA, CODITEM, TIPOITEM, CODGRADE) "
                          "VALUES ('%1', '', '%2', 'P', '0000')")
      .arg(QString::fromLatin1(cot), QString::fromLatin1(prod));
  };
  sql(item("A", "P1") + ";" + item("C", "P1") + ";" + item("Z", "P1"));
  {
    auto m = novoMotor();
    EXPECT_EQ(PAcertaCotacaoPorEmpresa(*m), "");
  }
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(linhas("SELECT CODCOTACAO, CODEMPRESA FROM COTACAOC ORDER BY 1"), QStringList({"A|01", "C|03"}));
  EXPECT_EQ(linhas("SELECT CODCOTACAO, CODEMPRESA FROM COTACAOI ORDER BY 1"), QStringList({"A|01", "C|03"}));

  // Headers that differ: none is dropped, the quotation is named, no key.
  sql("DELETE FROM COTACAOI;"
      "INSERT INTO COTACAOC (CODCOTACAO, CODEMPRESA) VALUES ('B', '01');"
      "INSERT INTO COTACAOC (CODCOTACAO, CODEMPRESA) VALUES ('B', '02')");
  sql(item("B", "P1"));
  erros.clear();
  {
    auto m = novoMotor();
    EXPECT_EQ(PAcertaCotacaoPorEmpresa(*m), "B");
  }
  ASSERT_EQ(erros.size(), 1);
  EXPECT_TRUE(erros[0].startsWith("PAcertaCotacaoPorEmpresa")) << erros[0].toStdString();
  EXPECT_TRUE(erros[0].endsWith(": B")) << erros[0].toStdString();
  EXPECT_EQ(valor("SELECT COUNT(*) FROM COTACAOC WHERE CODCOTACAO = 'B'"), "2");
  EXPECT_EQ(valor("SELECT CODEMPRESA FROM COTACAOI WHERE CODCOTACAO = 'B'"), "");
}

// A database whose quotation items are no table (none at all, or a view of
// that name): the routine does nothing and reports nothing.
TEST_F(Passos1608, CotacoesSemTabelaDeItens)
{
  const QString colunas = "SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'COTACAOI'";
  sql("DROP TABLE COTACAOI");
  {
    auto m = novoMotor();
    EXPECT_EQ(PAcertaCotacaoPorEmpresa(*m), "");
  }
  EXPECT_EQ(valor(colunas), "0");
  sql("CREATE VIEW COTACAOI (CODCOTACAO) AS SELECT CODCOTACAO FROM COTACAOC");
  {
    auto m = novoMotor();
    EXPECT_EQ(PAcertaCotacaoPorEmpresa(*m), "");
  }
  EXPECT_EQ(valor(colunas), "1");
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// The revenue natures take their number from the generator when none is
// given; one given keeps it.
TEST_F(Passos1608, NaturezaDaReceitaNumeradaPeloGerador)
{
  pendente(106);
  roda({106});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  sql("DELETE FROM NATRECEITA;"
      "INSERT INTO NATRECEITA (ID, CODRECEITA) VALUES (NULL, '101');"
      "INSERT INTO NATRECEITA (ID, CODRECEITA) VALUES (-5, '102')");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM NATRECEITA WHERE CODRECEITA = '101' AND ID > 0"), "1");
  EXPECT_EQ(valor("SELECT ID FROM NATRECEITA WHERE CODRECEITA = '102'"), "-5");
  EXPECT_EQ(linhas("SELECT RDB$TRIGGER_TYPE, RDB$TRIGGER_SEQUENCE, COALESCE(RDB$TRIGGER_INACTIVE, 0) FROM RDB$TRIGGERS "
                   "WHERE RDB$TRIGGER_NAME = 'NATRECEITA_BI'"),
            QStringList({"1|0|0"}));
}

// Units: a product's sale or entry unit missing from UNIDADES is added with
// factor 1 and "M"; units already there keep their rows.
TEST_F(Passos1608, UnidadesFaltantes)
{
  sql("DELETE FROM UNIDADES WHERE UNIDADE IN ('CX', 'KG', 'UN');"
      "INSERT INTO UNIDADES (UNIDADE, DESCRICAO, FATORCONVERSAO, MULTDIVIDE) VALUES ('UN', 'UNIDADE', 1, 'M');"
      "INSERT INTO PRODUTO (CODPROD, UNIDADESAIDA, UNIDADEENT, PRINCIPALFORNEC) VALUES ('U00001', 'CX', 'UN', '');"
      "INSERT INTO PRODUTO (CODPROD, UNIDADESAIDA, UNIDADEENT, PRINCIPALFORNEC) VALUES ('U00002', 'CX', 'KG', '')");
  for (int vez = 0; vez < 2; ++vez) {
    auto m = novoMotor();
    PIncluiUnidadesFaltantes(*m);
  }
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(linhas("SELECT UNIDADE, DESCRICAO, CAST(FATORCONVERSAO AS INTEGER), MULTDIVIDE FROM UNIDADES "
                   "WHERE UNIDADE IN ('CX', 'KG', 'UN') ORDER BY 1"),
            QStringList({"CX|CX|1|M", "KG|KG|1|M", "UN|UNIDADE|1|M"}));
}

// A purchase-order header without items goes; one with items of branches
// "01" and "02" gets "02".
TEST_F(Passos1608, OrdensDeCompraPorFilial)
{
  sql("DELETE FROM OCITENS;DELETE FROM OCCABEC;"
      "INSERT INTO OCCABEC (NUMEROOC, CODEMPRESA) VALUES ('000001', '01');"
      "INSERT INTO OCCABEC (NUMEROOC, CODEMPRESA) VALUES ('000002', '01');"
      "INSERT INTO OCITENS (NUMEROOC, CODEMPRESA, CODITEM, TIPOITEM, CODGRADE, DT_ENTREGA) "
      "VALUES ('000001', '01', 'P1', 'P', '0000', '2024-01-01');"
      "INSERT INTO OCITENS (NUMEROOC, CODEMPRESA, CODITEM, TIPOITEM, CODGRADE, DT_ENTREGA) "
      "VALUES ('000001', '02', 'P2', 'P', '0000', '2024-01-01')");
  {
    auto m = novoMotor();
    PAcertaOCCabecPorEmpresa(*m);
  }
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(linhas("SELECT NUMEROOC, CODEMPRESA FROM OCCABEC"), QStringList({"000001|02"}));
}

// The step's apportionment of the issued invoices still without it: 2 x 10
// and 1 x 20 with 10% and 4.00 off give each item 4 of discount and 16.
TEST_F(Passos1608, DescontoRateadoNasNotasSemRateio)
{
  sql("INSERT INTO NFSAIDC (CODEMPRESA, NUMNF, SERIE, DESCONTOPERC, DESCONTOVLR, CODCLIENTE) VALUES ('01', '00000010', '1', 10, 4, '');"
      "INSERT INTO NFSAIDI (CODEMPRESA, NUMNF, SERIE, CODPROD, CODGRADE, ID_ITEM, QUANTIDADE, PRECOUNIT, DESCONTOVLR) "
      "VALUES ('01', '00000010', '1', 'P00001', '0000', 1, 2, 10, 0);"
      "INSERT INTO NFSAIDI (CODEMPRESA, NUMNF, SERIE, CODPROD, CODGRADE, ID_ITEM, QUANTIDADE, PRECOUNIT, DESCONTOVLR) "
      "VALUES ('01', '00000010', '1', 'P00002', '0000', 2, 1, 20, 0);"
      "UPDATE NFSAIDI SET TOTALRATEADO = NULL, DESCRATEADO = NULL");
  {
    auto m = novoMotor();
    PRateiaDescontoNotasSaida(*m);
  }
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(linhas("SELECT CODPROD, CAST(DESCRATEADO AS NUMERIC(15,2)), CAST(TOTALRATEADO AS NUMERIC(15,2)) "
                   "FROM NFSAIDI ORDER BY CODPROD"),
            QStringList({"P00001|4|16", "P00002|4|16"}));
}

// The event-reception rows: each environment on its own host, also for the
// virtual and national authorities (a homologation row never points at
// production); written on a database of this program too, once.
TEST_F(Passos1608, EventosNFePorAmbiente)
{
  const QString contagem = "SELECT COUNT(*) FROM PARANFEWS WHERE TIPOWS = '8'";
  sql("DELETE FROM PARANFEWS WHERE TIPOWS = '8' AND UFWS IN ('SV', 'AN', 'MS')");
  const QString antes = valor(contagem);
  {
    auto m = novoMotor();
    PAlteraEventosNFe(*m, {"SV", "AN", "MS"});
  }
  EXPECT_EQ(valor(contagem).toInt(), antes.toInt() + 6);
  {
    auto m = novoMotor();
    PAlteraEventosNFe(*m, {"SV", "AN", "MS"});
  }
  EXPECT_EQ(valor(contagem).toInt(), antes.toInt() + 6);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  const auto url = [this](const char* uf, const char* amb) {
    return valor(QStringLiteral("SELECT URLWS FROM PARANFEWS WHERE TIPOWS = '8' AND UFWS = '%1' AND TIPOAMB = '%2' "
                                "AND VERSAOXML = '2.00'")
                   .arg(QString::fromLatin1(uf), QString::fromLatin1(amb)));
  };
  const auto& h = FHostsServicosNFe();
  EXPECT_EQ(url("SV", "2"), "https://" + h.value("SV.H") + "/ws/recepcaoevento/recepcaoevento.asmx");
  EXPECT_EQ(url("SV", "1"), "https://" + h.value("SV.P") + "/ws/recepcaoevento/recepcaoevento.asmx");
  EXPECT_EQ(url("AN", "2"), "https://" + h.value("AN.H") + "/RecepcaoEvento/RecepcaoEvento.asmx");
  EXPECT_EQ(url("AN", "1"), "https://" + h.value("AN.P") + "/RecepcaoEvento/RecepcaoEvento.asmx");
  EXPECT_EQ(url("MS", "2"), "https://" + h.value("MS.H") + "/homologacao/services2/RecepcaoEvento");
  EXPECT_EQ(url("MS", "1"), "https://" + h.value("MS.P") + "/producao/services2/RecepcaoEvento");
  EXPECT_NE(h.value("SV.H"), h.value("SV.P"));
  EXPECT_NE(h.value("AN.H"), h.value("AN.P"));
}

// The whole step on a database that was already at it: recorded, nothing
// reported, the schema unchanged by a second run.
TEST_F(Passos1608, EtapaDuasVezes)
{
  pendente(106);
  roda({106});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(gravado(106));
  const QStringList antes = teste::esquema(cn());
  pendente(106);
  roda({106});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(teste::esquema(cn()), antes);
}

// The CIAP CFOP list of the fiscal-books parameters widened to 250
// characters; its failure is reported under the step's own title.
TEST_F(Passos1608, ListaDeCfopsDoCiap)
{
  const auto prepara = [&] { colunaAntiga("PARALIV", "CFOPSCIAP", "VARCHAR(100)"); };
  verificaTitulos(106, "Script 16.08",
                  {{"ALTER TABLE PARALIV ALTER CFOPSCIAP TYPE", prepara,
                    "Erro ao alterar o tamanho do campo CFOPSCIAP da tabela PARALIV! "}});
  prepara();
  pendente(106);
  erros.clear();
  roda({106});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(dominioDe("PARALIV", "CFOPSCIAP"), "VARCHAR250");
}

// Purchase-invoice tables of an older installation, the number of seven
// characters in their keys and in the foreign key between them: the columns
// widen with the keys and the foreign key made again over them, the rows
// kept. A failure at any of those statements is reported under its title
// and leaves both tables as they were.
TEST_F(Passos1608, NumeroDaNotaDeEntradaAlargadoComAsChaves)
{
  const QString dominioNota = dominioDe("NFENTRCMAT", "NUMERONF");
  const QString dominioRateio = dominioDe("RATNFEMAT", "NUMERONF");
  const auto prepara = [&] {
    semTabelas({"RATNFEMAT", "NFENTRCMAT"});
    sql("CREATE TABLE NFENTRCMAT (CODEMPRESA CHAR(2) NOT NULL, CODFORNEC CHAR(6) NOT NULL, NUMERONF CHAR(7) NOT "
        "NULL, NUMORD VARCHAR(12), CONSTRAINT NFENTRC1PK_NFENTRC PRIMARY KEY (CODEMPRESA, CODFORNEC, NUMERONF))");
    sql("CREATE TABLE RATNFEMAT (CODEMPRESA VARCHAR(2) NOT NULL, CODFORNEC VARCHAR(6) NOT NULL, NUMERONF VARCHAR(7) "
        "NOT NULL, CONTACXA VARCHAR(7) NOT NULL, VALOR NUMERIC(15,2), CONSTRAINT PK_RATNFEMAT PRIMARY KEY "
        "(CODEMPRESA, CODFORNEC, NUMERONF, CONTACXA), CONSTRAINT FK_RATNFEMAT FOREIGN KEY (CODEMPRESA, CODFORNEC, "
        "NUMERONF) REFERENCES NFENTRCMAT (CODEMPRESA, CODFORNEC, NUMERONF) ON DELETE CASCADE)");
    sql("INSERT INTO NFENTRCMAT (CODEMPRESA, CODFORNEC, NUMERONF) VALUES ('01', 'F00001', '1234567');"
        "INSERT INTO RATNFEMAT VALUES ('01', 'F00001', '1234567', '1010101', 5)");
  };
  const auto estrangeira = [&] {
    return valor("SELECT TRIM(R.RDB$DELETE_RULE) || ':' || TRIM(U.RDB$RELATION_NAME) FROM RDB$REF_CONSTRAINTS R JOIN "
                 "RDB$RELATION_CONSTRAINTS U ON U.RDB$CONSTRAINT_NAME = R.RDB$CONST_NAME_UQ WHERE "
                 "R.RDB$CONSTRAINT_NAME = 'FK_RATNFEMAT'");
  };
  const auto linhasMantidas = [&] {
    EXPECT_EQ(chave("NFENTRCMAT"), "NFENTRC1PK_NFENTRC:CODEMPRESA,CODFORNEC,NUMERONF");
    EXPECT_EQ(chave("RATNFEMAT"), "PK_RATNFEMAT:CODEMPRESA,CODFORNEC,NUMERONF,CONTACXA");
    EXPECT_EQ(estrangeira(), "CASCADE:NFENTRCMAT");
    EXPECT_EQ(linhas("SELECT TRIM(C.NUMERONF), R.CONTACXA, R.VALOR FROM NFENTRCMAT C JOIN RATNFEMAT R ON "
                     "R.CODEMPRESA = C.CODEMPRESA AND R.CODFORNEC = C.CODFORNEC AND R.NUMERONF = C.NUMERONF"),
              QStringList({"1234567|1010101|5"}));
  };
  const struct {
    const char* comando;
    const char* titulo;
  } falhas[] = {
    {"ALTER TABLE RATNFEMAT DROP CONSTRAINT FK_RATNFEMAT", "Nao foi possivel apagarFK_RATNFEMAT!"},
    {"ALTER TABLE NFENTRCMAT DROP CONSTRAINT NFENTRC1PK_NFENTRC", "NaoNFENTRC1PK_NFENTRCerror"},
    {"ALTER TABLE NFENTRCMAT ALTER NUMERONF TYPE", "fbAtualizaEstruturaCampo TAB:NFENTRCMAT CAMP:NUMERONF"},
    {"ALTER TABLE RATNFEMAT DROP CONSTRAINT PK_RATNFEMAT", "NaoPK_RATNFEMATerror"},
  };
  for (const auto& f : falhas) {
    SCOPED_TRACE(f.comando);
    const QStringList relatos = errosComFalhaEm(106, QString::fromLatin1(f.comando), prepara);
    EXPECT_EQ(titulos(relatos), QStringList({QString::fromLatin1(f.titulo), "Script 16.08"}))
      << relatos.join('\n').toStdString();
    linhasMantidas();
    EXPECT_TRUE(dominioDe("RATNFEMAT", "NUMERONF").startsWith("RDB$"));
  }
  prepara();
  pendente(106);
  erros.clear();
  roda({106});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  linhasMantidas();
  EXPECT_EQ(dominioDe("NFENTRCMAT", "NUMERONF"), dominioNota);
  EXPECT_EQ(dominioDe("RATNFEMAT", "NUMERONF"), dominioRateio);
  // A second run finds the columns widened and drops nothing.
  const QStringList antes = teste::esquema(cn());
  pendente(106);
  roda({106});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(teste::esquema(cn()), antes);
}

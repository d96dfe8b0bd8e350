// Step BANCO NF SIMULTANEA 21.10 of the older list (entry 157): NF-e numbers
// per branch and series, series of the machines, the NFS-e generators of the
// branches, certificates per machine disk and the multi-order invoice tables.
#include "UPassosAnterioresTeste.h"
#include "URetomadaPasso.h"
#include "core/bd/UInjecaoFalhas.h"
#include "schema/steps/UPassosNFSimultanea2110.h"

class PassosNFSimultanea : public PassosAnterioresTeste {
protected:
  void rodaPendente()
  {
    pendente(157);
    erros.clear();
    roda({157});
  }
  void comNumeracaoAntiga()
  {
    if (valor("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'NUMERNF'") == "0")
      sql("CREATE TABLE NUMERNF (CODEMPRESA VARCHAR(2), NUMNF VARCHAR(8), NUMNFA INTEGER)");
    sql("DELETE FROM NUMERNF");
  }
  void filial(const char* codigo, const char* series, const char* ambiente)
  {
    sql(QStringLiteral("INSERT INTO FILIAIS (CODEMPRESA, SERIESINTEGRA) VALUES ('%1', %2)")
          .arg(QLatin1String(codigo), series ? "'" + QLatin1String(series) + "'" : QStringLiteral("NULL")));
    if (ambiente)
      sql(QStringLiteral("INSERT INTO PARANFE (CODEMPRESA, TIPOAMBIENTE) VALUES ('%1', '%2')")
            .arg(QLatin1String(codigo), QLatin1String(ambiente)));
  }
  void limpa()
  {
    sql("DELETE FROM NUMERACAOSERIENFE;DELETE FROM PARANFE WHERE CODEMPRESA STARTING WITH 'S';"
        "DELETE FROM FILIAIS WHERE CODEMPRESA STARTING WITH 'S'");
  }
};

// From nothing and again: no error, recorded, the numbered tables with their
// keys, unique constraints, generators and identity triggers.
TEST_F(PassosNFSimultanea, DoZeroEDeNovo)
{
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    rodaPendente();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_TRUE(gravado(157));
    for (const char* t : {"SERIESNFMAQUINA", "NUMERACAOSERIENFE", "PEDIDOSSELNFVARPED"}) {
      const QString tabela = QString::fromLatin1(t);
      EXPECT_EQ(chave(tabela), "PK_" + tabela + ":ID");
      EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'G_" + tabela + "'"), "1");
      EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = '" + tabela + "_BI0'"), "1");
    }
    EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_TYPE = 'UNIQUE' AND "
                    "RDB$CONSTRAINT_NAME IN ('UNQ_SERIESNFMAQUINA', 'UNQ_NUMERACAOSERIENFE')"),
              "2");
    EXPECT_EQ(chave("NFECERT"), "PK_NFECERT:CODEMPRESA,SERIALHD");
    EXPECT_EQ(chave("ENCEFATVARIOSPEDIDOS"), "PK_ENCEFATVARIOSPEDIDOS:CODEMPRESA,NUMERONFE,SERIENFE");
  }
  EXPECT_TRUE(teste::diferencasDoDicionario(cn()).isEmpty())
    << teste::diferencasDoDicionario(cn()).join('\n').toStdString();
}

// The series a branch's numbering starts under.
TEST_F(PassosNFSimultanea, SerieDaNumeracao)
{
  const struct {
    const char* series;
    const char* esperada;
  } casos[] = {{"1", "01"}, {"123", "23"}, {"A1", "01"}, {"", "01"}, {" 7 ", "07"}, {"12", "12"}, {"-1", "01"}};
  for (const auto& c : casos)
    EXPECT_EQ(FSerieNumeracaoNFe(QString::fromLatin1(c.series)), QString::fromLatin1(c.esperada)) << c.series;
}

// NUMERACAOSERIENFE from the old numbering: the series of the branch, its
// last number (0 without one); only branches with NF-e in production or
// homologation, and only once; the ID always from the generator.
TEST_F(PassosNFSimultanea, NumeracaoPorFilialESerie)
{
  rodaPendente();
  comNumeracaoAntiga();
  limpa();
  const struct {
    const char* filial;
    const char* series;
    const char* ambiente;
    const char* numero; // NUMERNF.NUMNF, null none
  } filiais[] = {{"S1", "1", "1", "120"}, {"S2", "123", "2", "7"}, {"S3", "A1", "1", nullptr},
                 {"S4", "", "2", "3"},    {"S5", "2", "3", "9"},   {"S6", nullptr, "1", "5"}};
  for (const auto& f : filiais) {
    filial(f.filial, f.series, f.ambiente);
    if (f.numero)
      sql(QStringLiteral("INSERT INTO NUMERNF (CODEMPRESA, NUMNF) VALUES ('%1', '%2')")
            .arg(QLatin1String(f.filial), QLatin1String(f.numero)));
  }
  sql("INSERT INTO FILIAIS (CODEMPRESA) VALUES ('S7');INSERT INTO PARANFE (CODEMPRESA, TIPOAMBIENTE) VALUES ('S7', "
      "'1');INSERT INTO NUMERACAOSERIENFE (ID, CODEMPRESA, SERIE, NUMERO) VALUES (999, 'S7', '05', 44)");
  PMigraNumeracaoNFe(*motor({}));
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  const QStringList esperado = {"S1|01|120", "S2|23|7", "S3|01|0", "S4|01|3", "S6|01|5", "S7|05|44"};
  const QString consulta = QStringLiteral("SELECT CODEMPRESA, SERIE, NUMERO FROM NUMERACAOSERIENFE WHERE CODEMPRESA "
                                          "STARTING WITH 'S' ORDER BY 1");
  EXPECT_EQ(linhas(consulta), esperado);
  // The given ID gave way to the generator's.
  EXPECT_NE(valor("SELECT ID FROM NUMERACAOSERIENFE WHERE CODEMPRESA = 'S7'"), "999");
  PMigraNumeracaoNFe(*motor({}));
  EXPECT_EQ(linhas(consulta), esperado);
  limpa();
}

// A failure in the middle of the migration leaves no row at all and is
// reported; the next run migrates every branch.
TEST_F(PassosNFSimultanea, MigracaoTudoOuNada)
{
  rodaPendente();
  comNumeracaoAntiga();
  limpa();
  filial("S1", "1", "1");
  filial("S2", "2", "1");
  TInjecaoFalhas::armar(0, cn());
  PMigraNumeracaoNFe(*motor({}));
  TInjecaoFalhas::desarmar();
  const QStringList textos = TInjecaoFalhas::textos();
  int segundo = 0, insercoes = 0;
  for (int i = 0; i < textos.size(); ++i)
    if (textos[i].contains("INSERT INTO NUMERACAOSERIENFE") && ++insercoes == 2) segundo = i + 1;
  ASSERT_GT(segundo, 0);
  sql("DELETE FROM NUMERACAOSERIENFE");
  erros.clear();
  TInjecaoFalhas::armar(segundo, cn());
  PMigraNumeracaoNFe(*motor({}));
  TInjecaoFalhas::desarmar();
  EXPECT_EQ(valor("SELECT COUNT(*) FROM NUMERACAOSERIENFE"), "0");
  ASSERT_EQ(erros.size(), 1);
  EXPECT_TRUE(erros[0].startsWith("Script 21.08 MigraNumeracaoNFe | Exceção: ")) << erros[0].toStdString();
  erros.clear();
  PMigraNumeracaoNFe(*motor({}));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM NUMERACAOSERIENFE"), "2");
  limpa();
}

// One NFS-e generator per branch, at the branch's last NFS-e number; one
// already there keeps its value; a branch code unfit for a name is refused.
TEST_F(PassosNFSimultanea, GeradoresNFSePorFilial)
{
  rodaPendente();
  comNumeracaoAntiga();
  limpa();
  filial("S1", nullptr, nullptr);
  filial("S2", nullptr, nullptr);
  sql("INSERT INTO NUMERNF (CODEMPRESA, NUMNFA) VALUES ('S1', 41)");
  for (const char* g : {"GEN_NUMERONFSES1", "GEN_NUMERONFSES2"})
    if (valor(QStringLiteral("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = '%1'")
                .arg(QLatin1String(g))) == "1")
      sql(QStringLiteral("DROP GENERATOR %1").arg(QLatin1String(g)));
  sql("CREATE GENERATOR GEN_NUMERONFSES2;SET GENERATOR GEN_NUMERONFSES2 TO 8");
  PCriaGeneratorsNFSe(*motor({}));
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(valor("SELECT GEN_ID(GEN_NUMERONFSES1, 0) FROM RDB$DATABASE"), "41");
  EXPECT_EQ(valor("SELECT GEN_ID(GEN_NUMERONFSES2, 0) FROM RDB$DATABASE"), "8");
  sql("INSERT INTO FILIAIS (CODEMPRESA) VALUES ('S-')");
  PCriaGeneratorsNFSe(*motor({}));
  ASSERT_EQ(erros.size(), 1);
  EXPECT_TRUE(erros[0].startsWith("Script 21.08 CriaGeneratorsNFSE | ")) << erros[0].toStdString();
  limpa();
  sql("DELETE FROM FILIAIS WHERE CODEMPRESA = 'S-'");
}

// Each statement of a run failed in turn: the step stays pending with its
// failure reported, or is complete; the next run completes it in the
// dictionary's shape.
TEST_F(PassosNFSimultanea, FalhaEmCadaAcao)
{
  TRetomadaPasso p{cn(),
                   [this] {
                     // (The closing tables a step makes from nothing have no
                     // defaults on their amounts, which the dictionary's have.)
                     for (const char* t : {"SERIESNFMAQUINA", "PEDIDOSSELNFVARPED"})
                       falhaDe(QStringLiteral("DROP TABLE %1").arg(QLatin1String(t)));
                     for (const char* g : {"G_SERIESNFMAQUINA", "G_PEDIDOSSELNFVARPED"})
                       falhaDe(QStringLiteral("DROP GENERATOR %1").arg(QLatin1String(g)));
                     pendente(157);
                   },
                   [this] { roda({157}); }, [this] { return gravado(157); }, &erros};
  verificaFalhaERetomada(p);
}

// The certificates of branches whose NF-e or NFS-e settings use an A3 card
// are marked once, when the column is made; marks set afterwards stay.
TEST_F(PassosNFSimultanea, CertificadoA3DasFiliais)
{
  sql("DELETE FROM NFECERT;DELETE FROM PARANFE WHERE CODEMPRESA IN ('A1', 'A2', 'A3');"
      "DELETE FROM PARANFSE WHERE CODEMPRESA IN ('A1', 'A2', 'A3')");
  sql("ALTER TABLE NFECERT DROP CERTIFICADOA3");
  const struct {
    const char* filial;
    const char* nfe;  // PARANFE.CERTIFICADOA3
    const char* nfse; // PARANFSE.CERTIFICADOA3
    const char* marca;
  } casos[] = {{"A1", "S", "N", "S"}, {"A2", "N", "S", "S"}, {"A3", "N", "N", "N"}};
  for (const auto& c : casos) {
    sql(QStringLiteral("INSERT INTO NFECERT (CODEMPRESA, SERIALHD) VALUES ('%1', 'HD1')").arg(QLatin1String(c.filial)));
    sql(QStringLiteral("INSERT INTO PARANFE (CODEMPRESA, TIPOAMBIENTE, CERTIFICADOA3) VALUES ('%1', '3', '%2')")
          .arg(QLatin1String(c.filial), QLatin1String(c.nfe)));
    sql(QStringLiteral("INSERT INTO PARANFSE (CODEMPRESA, CERTIFICADOA3) VALUES ('%1', '%2')")
          .arg(QLatin1String(c.filial), QLatin1String(c.nfse)));
  }
  rodaPendente();
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  QStringList esperadas;
  for (const auto& c : casos) esperadas << QLatin1String(c.filial) + QStringLiteral("|") + QLatin1String(c.marca);
  EXPECT_EQ(linhas("SELECT CODEMPRESA, CERTIFICADOA3 FROM NFECERT ORDER BY 1"), esperadas);
  sql("UPDATE NFECERT SET CERTIFICADOA3 = IIF(CERTIFICADOA3 = 'S', 'N', 'S')");
  rodaPendente();
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(linhas("SELECT CODEMPRESA, CERTIFICADOA3 FROM NFECERT ORDER BY 1"),
            QStringList({"A1|N", "A2|N", "A3|S"}));
  sql("DELETE FROM NFECERT;DELETE FROM PARANFE WHERE CODEMPRESA IN ('A1', 'A2', 'A3');"
      "DELETE FROM PARANFSE WHERE CODEMPRESA IN ('A1', 'A2', 'A3')");
}

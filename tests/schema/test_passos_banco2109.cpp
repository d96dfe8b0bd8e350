// Steps BANCO 21.09, 21.10 and HOMOLOGACAO ECF 21.10 of the older list
// (entries 158 to 160): the price-change log, the NF-e import schemas per
// branch, the location movement procedure, the DIFAL formulas and pairs, the
// chart-of-accounts tables, the customers' ICMS-contributor flag and the J1/J2
// registers of the fiscal printer.
#include "UPassosAnterioresTeste.h"
#include "URetomadaPasso.h"
#include "core/bd/UInjecaoFalhas.h"
#include "schema/steps/UPassosBanco2109.h"
#include "schema/steps/UPassosBanco2110.h"
#include "schema/steps/UPassosHomologacaoEcf2110.h"
#include <cstdlib>

class PassosBanco2109 : public PassosAnterioresTeste {
protected:
  // The pending entry run by the list, as a database of the older suite
  // when asked so.
  void executa(int posicao)
  {
    auto m = motor({posicao});
    if (m_antigo) m->setIgnoraPassosAusentes(false);
    m->PExecutaAtualizacaoAnterior();
  }
  void rodaPendente(int posicao)
  {
    pendente(posicao);
    erros.clear();
    executa(posicao);
  }
  // A database as the older suite left it: without the mark of this
  // program's databases (the runs do not put it back) and without the
  // formulas the newer run adds later.
  void comoBancoAntigo()
  {
    sql("DELETE FROM SCRIPTS WHERE SCRIPT = 'BANCO NO FORMATO DO DICIONARIO'");
    sql("DELETE FROM FORMULASDIFAL;SET GENERATOR GEN_FORMULASDIFAL TO 0");
    m_antigo = true;
  }
  bool m_antigo = false;
  void filial(const char* codigo, const char* estado, const char* ambiente, const char* pasta = "XSD")
  {
    sql(QStringLiteral("INSERT INTO FILIAIS (CODEMPRESA, ESTADO) VALUES ('%1', '%2')")
          .arg(QLatin1String(codigo), QLatin1String(estado)));
    sql(QStringLiteral("INSERT INTO PARANFE (CODEMPRESA, TIPOAMBIENTE, DIRETORIOXSD) VALUES ('%1', '%2', '%3')")
          .arg(QLatin1String(codigo), QLatin1String(ambiente), QLatin1String(pasta)));
  }
  void semFiliais() { sql("DELETE FROM PARANFE;DELETE FROM FILIAIS"); }
  // The step's work, taken away so that a run has some to do.
  void desfaz(int posicao)
  {
    const char* const p158[] = {"DROP TABLE LOGPRECOSPRODUTO", "DROP SEQUENCE GEN_LOGPRECOSPRODUTO",
                                "DROP INDEX PEDIDOC_IDX_USADOPOR", "ALTER TABLE PARAMECF DROP INCLUIITENSIMPORTACAOPEDIDOS",
                                "DELETE FROM PARANFEIMPXSD", "DELETE FROM PARANFEIMP"};
    const char* const p159[] = {"DROP TABLE FORMULASDIFAL", "DROP SEQUENCE GEN_FORMULASDIFAL",
                                "DROP TABLE FORMULASDIFALPORESTADO", "DROP TABLE CUPOMTROCA",
                                "DROP TABLE PADRAOPRODIMPORTADO", "ALTER TABLE PARAMECF DROP RECUPERADADOSCUPONS",
                                "ALTER TABLE OS_OSCABECALHO DROP VALORACRESCIMO"};
    const char* const p160[] = {"DROP TABLE ESPELHOECF_REGISTROJ2", "ALTER TABLE VENDPDV DROP REFERENCIA",
                                "ALTER TABLE REDUCAOZ DROP XMLCONSULTADO"};
    const auto lista = posicao == 158 ? QList<const char*>(std::begin(p158), std::end(p158))
                       : posicao == 159 ? QList<const char*>(std::begin(p159), std::end(p159))
                                        : QList<const char*>(std::begin(p160), std::end(p160));
    for (const char* c : lista) falhaDe(QString::fromLatin1(c));
  }
  void falhaEmCadaAcao(int posicao)
  {
    TRetomadaPasso p{cn(), [this, posicao] { desfaz(posicao); pendente(posicao); },
                     [this, posicao] { executa(posicao); }, [this, posicao] { return gravado(posicao); }, &erros};
    // 21.10 makes FORMULASDIFALPORESTADO again without the column the newer
    // list's DIFAL formulas step adds to it afterwards.
    if (posicao == 159)
      p.dePassosPosteriores << QStringLiteral("falta a coluna FORMULASDIFALPORESTADO.BCDIFALNAOCONTRIBDENTRO");
    verificaFalhaERetomada(p);
  }
  QStringList cadeia()
  {
    return linhas("SELECT TRIM(TIPOMOV), ESTOQUEANTERIOR, QUANTIDADE, ID_ITEM FROM MOVESTOQUELOCAL WHERE CODEMPRESA = "
                  "'01' AND CODLOCALIZACAO = 'L1' AND CODPROD = 'P1' ORDER BY DT_MOVIMENTO, SEQUENCIA");
  }
  void movimento(const char* documento, const char* data, const char* tipo, int quantidade, int sequencia, int item)
  {
    sql(QStringLiteral("INSERT INTO MVGERAL (CODEMPRESA, CODPROD, CODGRADE, DT_MOVIMENTO, TIPOAGENTE, CODIGOAGENTE, "
                       "TIPOMOV, DOCUMENTO, SEQUENCIA, QUANTIDADE, ID_ITEM) VALUES ('01', 'P1', 'G1', '%1', 'F', "
                       "'AG1', '%2', '%3', %4, %5, %6)")
          .arg(QLatin1String(data), QLatin1String(tipo), QLatin1String(documento), QString::number(sequencia),
               QString::number(quantidade), QString::number(item)));
  }
  QString textoProcedure(const char* nome)
  {
    return valor(QStringLiteral("SELECT RDB$PROCEDURE_SOURCE FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = '%1'")
                   .arg(QLatin1String(nome)));
  }
};

// From nothing and again: no error, each step recorded, the tables as the
// dictionary has them.
TEST_F(PassosBanco2109, DoZeroEDeNovo)
{
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    for (int posicao : {158, 159, 160}) {
      rodaPendente(posicao);
      EXPECT_TRUE(erros.isEmpty()) << posicao << ": " << erros.join('\n').toStdString();
      EXPECT_TRUE(gravado(posicao)) << posicao;
    }
    const struct {
      const char* tabela;
      const char* chave;
    } chaves[] = {
      {"LOGPRECOSPRODUTO", "PK_LOGPRECOSPRODUTO:ID"},
      {"PADRAOPRODIMPORTADO", "PK_PADRAOPRODIMPORTADO:CODEMPRESA"},
      {"FORMULASDIFAL", "PK_FORMULASDIFAL:ID"},
      {"FORMULASDIFALPORESTADO", "PK_FORMULASDIFALPORESTADO:UFORIGEM,UFDESTINO"},
      {"CUPOMTROCA", "PK_CUPOMTROCA:ID"},
      {"CONTASREF", "PK_CONTASREF:CONTAREFF"},
      {"ECF_REGISTROJ1", "PK_ECF_REGISTROJ1:ID"},
      {"ECF_REGISTROJ2", "PK_ECF_REGISTROJ2:ID"},
      {"REDUCAOZ", "PK_REDUCAOZ:CODEMPRESA,DATAREDUCAO,NUMSERIE"},
    };
    for (const auto& c : chaves) EXPECT_EQ(chave(QString::fromLatin1(c.tabela)), QString::fromLatin1(c.chave));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME IN ('GEN_LOGPRECOSPRODUTO', "
                    "'GEN_FORMULASDIFAL', 'G_REGISTROJ1', 'G_REGISTROJ2')"),
              "4");
    EXPECT_EQ(indices("'PEDIDOC_IDX_USADOPOR', 'CUPOMTROCA_IDX_VALIDADE', 'CUPOMTROCA_IDX_TROCA', "
                      "'CUPOMTROCA_IDX_CUPOM', 'CUPOMTROCA_IDX_NFCE', 'ECF_REGISTROJ1_IDX1', 'ECF_REGISTROJ2_IDX1'"),
              7);
  }
  EXPECT_TRUE(teste::diferencasDoDicionario(cn()).isEmpty())
    << teste::diferencasDoDicionario(cn()).join('\n').toStdString();
}

// The import schema folders of layouts 3.10 and 4.00: one row per branch and
// layout missing, codes continuing from the largest ones, "1" in an empty
// table; a branch that has a layout keeps it; a second run adds nothing.
TEST_F(PassosBanco2109, ParaNFeImpPorFilial)
{
  semFiliais();
  filial("01", "SP", "1", "C:\\XSD1");
  filial("02", "MG", "2", "C:\\XSD2");
  sql("DELETE FROM PARANFEIMPXSD;DELETE FROM PARANFEIMP");
  rodaPendente(158);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(linhas("SELECT CODIGO, CODEMPRESA, VERSAOLAYOUT, DIRETORIOXSD FROM PARANFEIMP ORDER BY CODIGO"),
            QStringList({"1|01|3.10|C:\\XSD1", "2|01|4.00|C:\\XSD1", "3|02|3.10|C:\\XSD2", "4|02|4.00|C:\\XSD2"}));
  EXPECT_EQ(linhas("SELECT CODIGO, CODEMPRESA, CODPARANFEIMP, ORDEM, NOMEARQUIVO FROM PARANFEIMPXSD ORDER BY CODIGO"),
            QStringList({"1|01|1|1|leiauteNFe_v3.10.xsd", "2|01|1|2|procNFe_v3.10.xsd", "3|01|2|1|leiauteNFe_v4.00.xsd",
                         "4|01|2|2|procNFe_v4.00.xsd", "5|02|3|1|leiauteNFe_v3.10.xsd", "6|02|3|2|procNFe_v3.10.xsd",
                         "7|02|4|1|leiauteNFe_v4.00.xsd", "8|02|4|2|procNFe_v4.00.xsd"}));

  // Branch 01 keeps its 4.00 folder; the codes go on from 7 and 12.
  sql("DELETE FROM PARANFEIMPXSD;DELETE FROM PARANFEIMP");
  sql("INSERT INTO PARANFEIMP (CODIGO, CODEMPRESA, VERSAOLAYOUT, DIRETORIOXSD) VALUES (7, '01', '4.00', 'MINHA')");
  sql("INSERT INTO PARANFEIMPXSD (CODIGO, CODEMPRESA, CODPARANFEIMP, ORDEM, NOMEARQUIVO) VALUES (12, '01', 7, 1, "
      "'X.xsd')");
  sql("UPDATE PARANFE SET ATUALIZOUXSD = 'S'");
  rodaPendente(158);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(linhas("SELECT CODIGO, CODEMPRESA, VERSAOLAYOUT, DIRETORIOXSD FROM PARANFEIMP ORDER BY CODIGO"),
            QStringList({"7|01|4.00|MINHA", "8|01|3.10|C:\\XSD1", "9|02|3.10|C:\\XSD2", "10|02|4.00|C:\\XSD2"}));
  EXPECT_EQ(valor("SELECT LIST(CODIGO || ':' || CODPARANFEIMP, ',') FROM (SELECT CODIGO, CODPARANFEIMP FROM "
                  "PARANFEIMPXSD ORDER BY CODIGO)"),
            "12:7,13:8,14:8,15:9,16:9,17:10,18:10");
  // The NF-e deployment writes the schema files again.
  EXPECT_EQ(linhas("SELECT DISTINCT ATUALIZOUXSD FROM PARANFE"), QStringList{"N"});
  const QString antes = valor("SELECT COUNT(*) FROM PARANFEIMPXSD");
  rodaPendente(158);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PARANFEIMPXSD"), antes);
}

// A failed insert leaves no folder of the run behind and the step pending;
// the next run writes them all.
TEST_F(PassosBanco2109, ParaNFeImpFalhaDesfazTudo)
{
  semFiliais();
  filial("01", "SP", "1");
  filial("02", "MG", "1");
  sql("DELETE FROM PARANFEIMPXSD;DELETE FROM PARANFEIMP");
  pendente(158);
  TInjecaoFalhas::armar(0, cn());
  executa(158);
  TInjecaoFalhas::desarmar();
  // The last file of the second branch fails.
  int n = 0;
  for (int i = 0; i < TInjecaoFalhas::textos().size(); ++i)
    if (TInjecaoFalhas::textos()[i].startsWith(QLatin1String("INSERT INTO PARANFEIMPXSD"))) n = i + 1;
  ASSERT_GT(n, 0);
  sql("DELETE FROM PARANFEIMPXSD;DELETE FROM PARANFEIMP");
  pendente(158);
  erros.clear();
  TInjecaoFalhas::armar(n, cn());
  executa(158);
  TInjecaoFalhas::desarmar();
  EXPECT_FALSE(gravado(158));
  ASSERT_FALSE(erros.isEmpty());
  EXPECT_TRUE(erros.first().startsWith("PAlteraParaNFeXSDv400 | Erro na atualização ParaNFeImp e ParaNFeImpXsd : "))
    << erros.first().toStdString();
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PARANFEIMP"), "0");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PARANFEIMPXSD"), "0");
  erros.clear();
  executa(158);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(gravado(158));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PARANFEIMPXSD"), "8");
}

// Status "T" marks the NFC-e issued in contingency; the first-sync key goes
// in once and keeps its value (on a database of this program too).
TEST_F(PassosBanco2109, ContingenciaESincronizacao)
{
  EXPECT_EQ(linhas("SELECT TIPO, CAMPOINTEGER FROM PARADIV WHERE ID_DESCRICAO = 'PRIMEIRASINCRONIZACAOJAVA'"),
            QStringList{"I|1"});
  sql("DELETE FROM PARADIV WHERE ID_DESCRICAO = 'PRIMEIRASINCRONIZACAOJAVA'");
  sql("INSERT INTO COMPLNFCE (CODEMPRESA, NUMNFCE, SERIE, STATUS, STATUSCONTINGENCIA) VALUES ('01', '1', '1', 'T', "
      "'N')");
  sql("INSERT INTO COMPLNFCE (CODEMPRESA, NUMNFCE, SERIE, STATUS, STATUSCONTINGENCIA) VALUES ('01', '2', '1', 'A', "
      "'N')");
  sql("INSERT INTO PARADIV (ID_DESCRICAO, TIPO, CAMPOINTEGER) VALUES ('PRIMEIRASINCRONIZACAOJAVA', 'I', 0)");
  rodaPendente(158);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(linhas("SELECT NUMNFCE, STATUSCONTINGENCIA FROM COMPLNFCE ORDER BY NUMNFCE"), QStringList({"1|S", "2|N"}));
  EXPECT_EQ(linhas("SELECT TIPO, CAMPOINTEGER FROM PARADIV WHERE ID_DESCRICAO = 'PRIMEIRASINCRONIZACAOJAVA'"),
            QStringList{"I|0"});
  sql("DELETE FROM PARADIV WHERE ID_DESCRICAO = 'PRIMEIRASINCRONIZACAOJAVA'");
  rodaPendente(158);
  EXPECT_EQ(linhas("SELECT TIPO, CAMPOINTEGER FROM PARADIV WHERE ID_DESCRICAO = 'PRIMEIRASINCRONIZACAOJAVA'"),
            QStringList{"I|1"});
}

// The location procedure: untouched without stock per location; with it,
// the whole set goes in when missing. A movement mirrored before movements
// carried an item id (stored with item 0) is found by its old values and is
// the one changed and removed.
TEST_F(PassosBanco2109, MovimentoDeLocalGravadoSemItem)
{
  sql("UPDATE PARATLM SET CONTESTOQUELOCAL = 0");
  const QString antes = textoProcedure("PMOVIMENTAESTOQUELOCAL");
  rodaPendente(158);
  EXPECT_EQ(textoProcedure("PMOVIMENTAESTOQUELOCAL"), antes);

  sql("UPDATE PARATLM SET CONTESTOQUELOCAL = 1");
  sql("INSERT INTO CONFIGESTOQUELOCAL (CODEMPRESA, DT_INICIOESTLOCAL) VALUES ('01', '2024-01-01')");
  sql("INSERT INTO LOCALIZACAOESTOQUEFILIAL (ID_LOCALIZACAO, CODEMPRESA, CODLOCALIZACAO, LOCALIZACAOPADRAO) "
      "VALUES (1, '01', 'L1', 1)");
  rodaPendente(158);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(gravado(158));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE TRIM(RDB$TRIGGER_NAME) LIKE 'MVGERAL~_B_~_MOVESTOQUELOCAL' "
                  "ESCAPE '~'"),
            "3");

  movimento("NF1", "2024-02-01", "01", 10, 1, 3);
  movimento("V1", "2024-02-02", "51", 4, 2, 3);
  movimento("V2", "2024-02-03", "51", 1, 3, 3);
  EXPECT_EQ(cadeia(), QStringList({"01|0|10|3", "51|10|4|3", "51|6|1|3"}));
  // Written by an older version: no item id.
  sql("UPDATE MOVESTOQUELOCAL SET ID_ITEM = 0 WHERE DOCUMENTO = 'NF1'");
  sql("UPDATE MVGERAL SET QUANTIDADE = 12 WHERE DOCUMENTO = 'NF1'");
  EXPECT_EQ(cadeia(), QStringList({"01|0|12|3", "51|12|4|3", "51|8|1|3"}));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM MOVESTOQUELOCAL"), "3");

  sql("UPDATE MOVESTOQUELOCAL SET ID_ITEM = 0 WHERE DOCUMENTO = 'V1'");
  sql("DELETE FROM MVGERAL WHERE DOCUMENTO = 'V1'");
  EXPECT_EQ(cadeia(), QStringList({"01|0|12|3", "51|12|1|3"}));
  EXPECT_EQ(valor("SELECT ESTOQUE FROM ESTOQUELOCAL WHERE CODEMPRESA = '01' AND CODLOCALIZACAO = 'L1' AND "
                  "CODPRODUTO = 'P1'"),
            "11");
  // The movement found under its own item id is the one acted on.
  sql("UPDATE MVGERAL SET QUANTIDADE = 2 WHERE DOCUMENTO = 'V2'");
  EXPECT_EQ(cadeia(), QStringList({"01|0|12|3", "51|12|2|3"}));
}

// The pair of formulas for every state a branch issuing NF-e sells to.
TEST_F(PassosBanco2109, FormulaDifalPorPar)
{
  const struct {
    const char* origem;
    const char* destino;
    const char* empresa;
    int formula;
  } casos[] = {
    {"SP", "MG", "EMPRESA", 1},  {"SP", "BA", "EMPRESA", 1}, {"MG", "SP", "EMPRESA", 2},
    {"MG", "BA", "EMPRESA", 1},  {"MG", "RJ", "NOVEL REVESTIDORA", 1}, {"MG", "RJ", "ROSALVAS METAIS E CIA", 1},
    // The name is compared whole and as registered.
    {"MG", "RJ", "novel revestidora", 2}, {"MG", "RJ", "NOVEL REVESTIDORA LTDA", 2},
    {"BA", "SP", "EMPRESA", 4},  {"PE", "MG", "EMPRESA", 3}, {"RJ", "ES", "EMPRESA", 1},
  };
  for (const auto& c : casos)
    EXPECT_EQ(FFormulaDifalNaoContribuinte(QString::fromLatin1(c.origem), QString::fromLatin1(c.destino),
                                           QString::fromLatin1(c.empresa)),
              c.formula)
      << c.origem << "->" << c.destino << " " << c.empresa;
}

// Branches in SP and MG (and BA, PE) issuing NF-e, one in RJ that does not:
// the pairs of each issuing state to the 26 others, rewritten on each run;
// the four formulas in an empty table.
TEST_F(PassosBanco2109, DifalDasFiliais)
{
  comoBancoAntigo();
  semFiliais();
  filial("01", "SP", "1");
  filial("02", "MG", "2");
  filial("03", "BA", "1");
  filial("04", "PE", "1");
  filial("05", "RJ", "");
  sql("INSERT INTO FORMULASDIFALPORESTADO (UFORIGEM, UFDESTINO, FORMULACLICONTRIB, FORMULACLINAOCONTRIB) VALUES "
      "('SP', 'RJ', 9, 9)");
  for (const char* empresa : {"EMPRESA", "NOVEL REVESTIDORA"}) {
    SCOPED_TRACE(empresa);
    TSessao::get()->setNomeEmpresa(QString::fromLatin1(empresa));
    rodaPendente(159);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    const bool excecao = QLatin1String(empresa) == QLatin1String("NOVEL REVESTIDORA");
    EXPECT_EQ(linhas("SELECT UFORIGEM, COUNT(*), MIN(FORMULACLICONTRIB), MAX(FORMULACLICONTRIB), "
                     "LIST(DISTINCT FORMULACLINAOCONTRIB) FROM FORMULASDIFALPORESTADO GROUP BY UFORIGEM ORDER BY 1"),
              QStringList({"BA|26|1|1|4", excecao ? "MG|26|1|1|1" : "MG|26|1|1|1,2", "PE|26|1|1|3",
                           "SP|26|1|1|1"}));
    EXPECT_EQ(valor("SELECT FORMULACLINAOCONTRIB FROM FORMULASDIFALPORESTADO WHERE UFORIGEM = 'MG' AND UFDESTINO = "
                    "'BA'"),
              "1");
    EXPECT_EQ(valor("SELECT FORMULACLINAOCONTRIB FROM FORMULASDIFALPORESTADO WHERE UFORIGEM = 'MG' AND UFDESTINO = "
                    "'SP'"),
              excecao ? "1" : "2");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM FORMULASDIFALPORESTADO WHERE UFORIGEM = UFDESTINO"), "0");
    EXPECT_EQ(valor("SELECT FORMULACLICONTRIB || FORMULACLINAOCONTRIB FROM FORMULASDIFALPORESTADO WHERE UFORIGEM = "
                    "'SP' AND UFDESTINO = 'RJ'"),
              "11");
    EXPECT_EQ(linhas("SELECT ID, DESCRICAO FROM FORMULASDIFAL ORDER BY ID"),
              QStringList({"1|Venda para Consumidor final - Diferencial de alíquota",
                           "2|Venda para NÃO Contribuinte de ICMS - Cálculo Por Dentro",
                           "3|Venda para NÃO Contribuinte de ICMS - Origem PE",
                           "4|Venda para NÃO Contribuinte de ICMS - Cálculo Por fora"}));
  }
  EXPECT_EQ(valor("SELECT FORMULAUFORIGEM FROM FORMULASDIFAL WHERE ID = 3"),
            "(DF_ICMSBASEDEST * ((DF_ALIQICMSUFDESTINO - DF_ALIQICMSINTER) / 100)) * ((100 - "
            "DF_ALIQICMSOPINTERESTADUAL) / 100)");
}

// Formulas of the user stay; the two stored wrong by an earlier version are
// mended.
TEST_F(PassosBanco2109, FormulasDifalExistentes)
{
  comoBancoAntigo();
  rodaPendente(159);
  const QString destino2 = valor("SELECT FORMULAUFDESTINO FROM FORMULASDIFAL WHERE ID = 2");
  const QString origem2 = valor("SELECT FORMULAUFORIGEM FROM FORMULASDIFAL WHERE ID = 2");
  const QString destino3 = valor("SELECT FORMULAUFDESTINO FROM FORMULASDIFAL WHERE ID = 3");
  const QString origem3 = valor("SELECT FORMULAUFORIGEM FROM FORMULASDIFAL WHERE ID = 3");
  sql("DELETE FROM FORMULASDIFAL");
  sql("INSERT INTO FORMULASDIFAL (DESCRICAO, FORMULAUFDESTINO, FORMULAUFORIGEM) VALUES ('MINHA', 'DF_VALORBASE', "
      "'0')");
  rodaPendente(159);
  EXPECT_EQ(linhas("SELECT DESCRICAO, FORMULAUFDESTINO, FORMULAUFORIGEM FROM FORMULASDIFAL"),
            QStringList{"MINHA|DF_VALORBASE|0"});
  // Formula 2 with the origin's factor on its destination, formula 3 on the
  // value base instead of the destination's ICMS base.
  QString antigo2 = origem2;
  antigo2.replace("* ((100- DF_ALIQICMSOPINTERESTADUAL) /100)", "* ((100- DF_ALIQICMSOPINTERESTADUAL)/100)");
  QString antigo3 = origem3;
  antigo3.replace("DF_ICMSBASEDEST", "DF_VALORBASE");
  sql("INSERT INTO FORMULASDIFAL (DESCRICAO, FORMULAUFDESTINO, FORMULAUFORIGEM) VALUES ('A2', '" + antigo2 +
      "', 'X')");
  sql("INSERT INTO FORMULASDIFAL (DESCRICAO, FORMULAUFDESTINO, FORMULAUFORIGEM) VALUES ('A3', '" + antigo3 +
      "', 'Y')");
  rodaPendente(159);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(linhas("SELECT DESCRICAO, FORMULAUFDESTINO, FORMULAUFORIGEM FROM FORMULASDIFAL ORDER BY ID"),
            QStringList({"MINHA|DF_VALORBASE|0", "A2|" + destino2 + "|" + origem2, "A3|" + destino3 + "|" + origem3}));
}

// Contributor when the state registration is given; a previous value is
// overwritten. The offline-integration triggers are back on afterwards.
TEST_F(PassosBanco2109, ContribuinteIcmsPelaInscricao)
{
  const struct {
    const char* codigo;
    const char* inscricao; // null: no registration
    int antes;
    const char* depois;
  } casos[] = {{"C1", "123456", 0, "1"}, {"C2", "", 1, "0"}, {"C3", "   ", 1, "0"}, {"C4", nullptr, 1, "0"},
               {"C5", "ISENTO", 0, "1"}};
  for (const auto& c : casos)
    sql(QStringLiteral("INSERT INTO CLIENTE (CODCLIENTE, INSCEST, CONTRIBUINTEICMS) VALUES ('%1', %2, %3)")
          .arg(QLatin1String(c.codigo),
               c.inscricao ? "'" + QString::fromLatin1(c.inscricao) + "'" : QStringLiteral("NULL"))
          .arg(c.antes));
  const QString gatilhos = valor("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE COALESCE(RDB$TRIGGER_INACTIVE, 0) = 0");
  rodaPendente(159);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  for (const auto& c : casos)
    EXPECT_EQ(valor(QStringLiteral("SELECT CONTRIBUINTEICMS FROM CLIENTE WHERE CODCLIENTE = '%1'")
                      .arg(QLatin1String(c.codigo))),
              QString::fromLatin1(c.depois))
      << c.codigo;
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE COALESCE(RDB$TRIGGER_INACTIVE, 0) = 0"), gatilhos);
}

// A chart of accounts keyed on other columns keeps its key.
TEST_F(PassosBanco2109, ChaveDoPlanoDeContasMantida)
{
  sql("ALTER TABLE CONTACT DROP CONSTRAINT " + valor("SELECT TRIM(RDB$CONSTRAINT_NAME) FROM RDB$RELATION_CONSTRAINTS "
                                                     "WHERE RDB$RELATION_NAME = 'CONTACT' AND RDB$CONSTRAINT_TYPE = "
                                                     "'PRIMARY KEY'"));
  sql("ALTER TABLE CONTACT ADD CONSTRAINT PK_CONTACT PRIMARY KEY (CONTAREDU, CODEMPRESA)");
  rodaPendente(159);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(chave("CONTACT"), "PK_CONTACT:CONTAREDU,CODEMPRESA");
  EXPECT_EQ(valor("SELECT TRIM(RDB$FIELD_SOURCE) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'CONTACT' AND "
                  "RDB$FIELD_NAME = 'CONTAANAL'"),
            "VARCHAR30");
}

// The version-information page of the maker: over TLS on the installation's
// host; without one the key is there, empty, and a stored address stays.
TEST_F(PassosBanco2109, LinkInformativoVersao)
{
  comoBancoAntigo();
  // (Every update run writes the key at its end: the step meets a database without it.)
  sql("DELETE FROM PARADIV WHERE ID_DESCRICAO = 'LINKINFORMATIVOVERSAO'");
  const QByteArray antigo = qgetenv("ORVALIS_ATUALIZACAO_TREINAMENTO_HOST");
  qunsetenv("ORVALIS_ATUALIZACAO_TREINAMENTO_HOST");
  rodaPendente(159);
  EXPECT_EQ(linhas("SELECT TIPO, COALESCE(CAMPOSTRING, '') FROM PARADIV WHERE ID_DESCRICAO = 'LINKINFORMATIVOVERSAO'"),
            QStringList{"S|"});
  sql("UPDATE PARADIV SET CAMPOSTRING = 'https://outro/x' WHERE ID_DESCRICAO = 'LINKINFORMATIVOVERSAO'");
  rodaPendente(159);
  EXPECT_EQ(valor("SELECT CAMPOSTRING FROM PARADIV WHERE ID_DESCRICAO = 'LINKINFORMATIVOVERSAO'"), "https://outro/x");
  qputenv("ORVALIS_ATUALIZACAO_TREINAMENTO_HOST", "treino.exemplo.com.br");
  rodaPendente(159);
  EXPECT_EQ(valor("SELECT CAMPOSTRING FROM PARADIV WHERE ID_DESCRICAO = 'LINKINFORMATIVOVERSAO'"),
            "https://treino.exemplo.com.br/ead/course/view.php?id=33");
  if (antigo.isNull()) qunsetenv("ORVALIS_ATUALIZACAO_TREINAMENTO_HOST");
  else qputenv("ORVALIS_ATUALIZACAO_TREINAMENTO_HOST", antigo);
}

// The J1 register numbers every insert; Z reductions keyed on other columns
// are keyed again.
TEST_F(PassosBanco2109, RegistrosJ1EReducaoZ)
{
  sql("ALTER TABLE REDUCAOZ DROP CONSTRAINT " + valor("SELECT TRIM(RDB$CONSTRAINT_NAME) FROM RDB$RELATION_CONSTRAINTS "
                                                      "WHERE RDB$RELATION_NAME = 'REDUCAOZ' AND RDB$CONSTRAINT_TYPE = "
                                                      "'PRIMARY KEY'"));
  sql("ALTER TABLE REDUCAOZ ADD CONSTRAINT PK_REDUCAOZ PRIMARY KEY (CODEMPRESA, DATAREDUCAO, NUMSERIE, CRZ)");
  rodaPendente(160);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(chave("REDUCAOZ"), "PK_REDUCAOZ:CODEMPRESA,DATAREDUCAO,NUMSERIE");
  const qint64 proximo = valor("SELECT GEN_ID(G_REGISTROJ1, 0) + 1 FROM RDB$DATABASE").toLongLong();
  sql("INSERT INTO ECF_REGISTROJ1 (ID, CODEMPRESA) VALUES (5, '01')");
  EXPECT_EQ(valor("SELECT ID FROM ECF_REGISTROJ1"), QString::number(proximo));

  // Rows repeating the new key: the step stays pending, the rows stay.
  sql("ALTER TABLE REDUCAOZ DROP CONSTRAINT PK_REDUCAOZ");
  sql("ALTER TABLE REDUCAOZ ADD CONSTRAINT PK_REDUCAOZ PRIMARY KEY (CODEMPRESA, DATAREDUCAO, NUMSERIE, CRZ)");
  sql("INSERT INTO REDUCAOZ (CODEMPRESA, DATAREDUCAO, NUMSERIE, MAQUINA, CRZ) VALUES ('01', '2024-01-01', 'S1', "
      "'M1', '1')");
  sql("INSERT INTO REDUCAOZ (CODEMPRESA, DATAREDUCAO, NUMSERIE, MAQUINA, CRZ) VALUES ('01', '2024-01-01', 'S1', "
      "'M1', '2')");
  rodaPendente(160);
  EXPECT_FALSE(gravado(160));
  EXPECT_FALSE(erros.isEmpty());
  EXPECT_EQ(valor("SELECT COUNT(*) FROM REDUCAOZ"), "2");
  sql("DELETE FROM REDUCAOZ WHERE CRZ = '2'");
  rodaPendente(160);
  EXPECT_TRUE(gravado(160));
  EXPECT_EQ(chave("REDUCAOZ"), "PK_REDUCAOZ:CODEMPRESA,DATAREDUCAO,NUMSERIE");
}

TEST_F(PassosBanco2109, Passo2109FalhaEmCadaAcao) { falhaEmCadaAcao(158); }

TEST_F(PassosBanco2109, Passo2110FalhaEmCadaAcao)
{
  comoBancoAntigo();
  semFiliais();
  filial("01", "SP", "1");
  falhaEmCadaAcao(159);
}

TEST_F(PassosBanco2109, HomologacaoEcfFalhaEmCadaAcao) { falhaEmCadaAcao(160); }

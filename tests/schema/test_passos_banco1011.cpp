// The general steps BANCO 10.11 to 11.10 of the older list (entries 75 to 78
// and 81 to 84): the generators raised to the numbers in use, the rows the
// parameter tables must have, the ids of the collection expenses and of the
// commission movements, and the triggers and procedures they put on the
// receivables, purchase orders and customers.
#include "UPassosAnterioresTeste.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "schema/UAtualizacaoBaseDados.h"
#include "schema/steps/UColunasPasso.h"
#include "schema/steps/UPassosBanco1011.h"
#include "schema/steps/UObjetosContabeis.h"

class PassosBanco1011 : public PassosAnterioresTeste {
protected:
  qint64 gerador(const char* nome) { return valor(QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(nome)).toLongLong(); }
};

// 11.01a raises G_NOSSONUMERO to the greatest number in use, never lowers it;
// the numbers are compared as numbers, and a text that is no number is
// passed over.
TEST_F(PassosBanco1011, Banco1101aNossoNumero)
{
  struct Caso {
    QStringList remessas;
    const char* parametro; // PARAREC.NOSSONUM, null when empty
    qint64 antes, depois;
  };
  const QList<Caso> casos = {
    {{"10", "25"}, "40", 10, 40},
    {{"10", "25"}, "40", 50, 50},
    {{}, nullptr, 7, 7},
    {{"9", "100", "A1"}, nullptr, 0, 100},
  };
  for (const Caso& c : casos) {
    sql("DELETE FROM PARAMREM");
    int conta = 0;
    for (const QString& n : c.remessas)
      sql(QStringLiteral("INSERT INTO PARAMREM (CODEMPRESA, CODBANCO, AGENCIA, CONTA, NOSSONUMERO) "
                         "VALUES ('01', '001', '1', '%1', '%2')").arg(++conta).arg(n));
    sql(c.parametro ? QStringLiteral("UPDATE PARAREC SET NOSSONUM = '%1'").arg(c.parametro)
                    : QStringLiteral("UPDATE PARAREC SET NOSSONUM = NULL"));
    sql(QStringLiteral("SET GENERATOR G_NOSSONUMERO TO %1").arg(c.antes));
    pendente(76);
    roda({76});
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_TRUE(gravado(76));
    EXPECT_EQ(gerador("G_NOSSONUMERO"), c.depois) << c.remessas.join(',').toStdString();
  }
}

// 11.01a: PARAPDV gets its row when empty; the collection expenses are
// numbered from their generator and keyed on the number; the logistics
// reports take their short menu names.
TEST_F(PassosBanco1011, Banco1101aParaPdvDespesasERelatorios)
{
  sql("DELETE FROM PARAPDV");
  sql("DROP TRIGGER DESPESASDECOBRANCA_BI0");
  sql("ALTER TABLE DESPESASDECOBRANCA DROP CONSTRAINT " + chave("DESPESASDECOBRANCA").section(':', 0, 0));
  for (const char* doc : {"D1", "D2", "D3"})
    sql(QStringLiteral("INSERT INTO DESPESASDECOBRANCA (CODEMPRESA, CODDOCTO, TIPODOCTO, CODCLIENTE, DATA, VALOR, ID) "
                       "VALUES ('01', '%1', 'DP', '00000001', '2024-01-10', 2.5, 0)").arg(doc));
  sql("INSERT INTO RELATORP (SISTEMA, OPCAOMENU, CONFIGLOCAL) VALUES ('S', 'FLogistica3', 'L');"
      "INSERT INTO RELATORP (SISTEMA, OPCAOMENU, CONFIGLOCAL) VALUES ('T', 'FLogistica2', 'L');"
      "INSERT INTO RELATORP (SISTEMA, OPCAOMENU, CONFIGLOCAL) VALUES ('T', 'FLO2', 'L')");
  pendente(76);
  roda({76});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(valor("SELECT COUNT(*) || '/' || CAST(MAX(TXJUROSCH) AS INTEGER) FROM PARAPDV"), "1/0");
  EXPECT_EQ(valor("SELECT COUNT(DISTINCT ID) FROM DESPESASDECOBRANCA WHERE ID > 0"), "3");
  EXPECT_EQ(chave("DESPESASDECOBRANCA"), "PK_DESPESASDECOBRANCA:ID");
  const qint64 proximo = gerador("G_DESPESASDECOBRANCA") + 1;
  sql("INSERT INTO DESPESASDECOBRANCA (CODEMPRESA, CODDOCTO, TIPODOCTO, CODCLIENTE, DATA, ID) "
      "VALUES ('01', 'D4', 'DP', '00000001', '2024-01-11', 999)");
  EXPECT_EQ(valor("SELECT ID FROM DESPESASDECOBRANCA WHERE CODDOCTO = 'D4'").toLongLong(), proximo);
  EXPECT_EQ(valor("SELECT OPCAOMENU FROM RELATORP WHERE SISTEMA = 'S' AND CONFIGLOCAL = 'L'"), "FLO3");
  EXPECT_TRUE(gravado(76));
  EXPECT_EQ(linhas("SELECT OPCAOMENU FROM RELATORP WHERE SISTEMA = 'T' ORDER BY 1"),
            (QStringList{"FLO2", "FLogistica2"}));

  // A PARAPDV that has its row is left alone.
  pendente(76);
  roda({76});
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PARAPDV"), "1");
}

// 11.02a raises G_NLANCCTB to the greatest entry number of any branch; 11.04a
// retires NLANCCTB; the every-run stand-in never lowers the generator.
TEST_F(PassosBanco1011, Banco1102aGeradorDosLancamentos)
{
  struct Caso {
    bool comNumeros;
    qint64 antes, depois;
  };
  for (const Caso& c : QList<Caso>{{true, 0, 300}, {true, 500, 500}, {false, 7, 7}}) {
    {
      auto m = motor({});
      PGaranteColunas(*m, "NLANCCTB", {"CODEMPRESA VARCHAR2 NN", "NLANCCTB NUMERICO"});
    }
    sql("DELETE FROM NLANCCTB");
    if (c.comNumeros) sql("INSERT INTO NLANCCTB (CODEMPRESA, NLANCCTB) VALUES ('01', 120);"
                          "INSERT INTO NLANCCTB (CODEMPRESA, NLANCCTB) VALUES ('02', 300)");
    sql(QStringLiteral("SET GENERATOR G_NLANCCTB TO %1").arg(c.antes));
    pendente(77);
    pendente(78);
    roda({77, 78});
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(gerador("G_NLANCCTB"), c.depois);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'NLANCCTB'"), "0");
    TAtualizacaoBaseDados novo(cn(), {}, {}, true);
    PCriaObjetosContabeis(novo, {}, false);
    EXPECT_EQ(gerador("G_NLANCCTB"), c.depois);
  }
}

// 11.04a describes a product's grade: none for a product without grades or
// for grade "0000", the grade's own description for kinds 1 and 2, the line
// and column subgrades joined by " - " otherwise, and "GRADE NAO LOCALIZADA"
// for a code it cannot find.
TEST_F(PassosBanco1011, Banco1104aDescricaoDaGrade)
{
  pendente(78);
  roda({78});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  sql("INSERT INTO PRODUTO (CODPROD, DESCRICAO, GRADE, PRINCIPALFORNEC) VALUES ('000081', 'SEM GRADE', 0, '');"
      "INSERT INTO PRODUTO (CODPROD, DESCRICAO, GRADE, PRINCIPALFORNEC) VALUES ('000082', 'GRADE SIMPLES', 1, '');"
      "INSERT INTO PRODUTO (CODPROD, DESCRICAO, GRADE, PRINCIPALFORNEC) VALUES ('000083', 'GRADE LINHA E COLUNA', 3, '');"
      "INSERT INTO GRADE (CODGRADE, DESCRICAO) VALUES ('0005', 'UNICA');"
      "INSERT INTO SUBGRADE (TIPODIVISAO, CODSUBGRADE, DESCSUBGRADE) VALUES (1, '01', 'AZUL');"
      "INSERT INTO SUBGRADE (TIPODIVISAO, CODSUBGRADE, DESCSUBGRADE) VALUES (2, '01', 'P');"
      "INSERT INTO SUBGRADE (TIPODIVISAO, CODSUBGRADE, DESCSUBGRADE) VALUES (1, '02', 'VERDE');"
      "INSERT INTO SUBGRADE (TIPODIVISAO, CODSUBGRADE, DESCSUBGRADE) VALUES (2, '02', 'M')");
  struct Caso {
    const char* produto;
    const char* grade;
    const char* descricao;
  };
  for (const Caso& c : QList<Caso>{{"000083", "0102", "AZUL - M"},
                                   {"000083", "0201", "VERDE - P"},
                                   {"000083", "0000", ""},
                                   {"000081", "0102", ""},
                                   {"000082", "0005", "UNICA"},
                                   {"000082", "0009", "GRADE NAO LOCALIZADA"}})
    EXPECT_EQ(valor(QStringLiteral("SELECT COALESCE(DESCRICAOGRADE, 'nulo') FROM PDESCRICAOGRADE('%1', '%2')")
                      .arg(QLatin1String(c.produto), QLatin1String(c.grade))),
              QString::fromLatin1(c.descricao))
      << c.produto << " " << c.grade;
}

// 11.07a numbers the commission movements from G_COMVEND and every insert
// takes the next value; PARANF gets its row only when empty.
TEST_F(PassosBanco1011, Banco1107aComissoesEParaNF)
{
  {
    auto m = motor({});
    PGaranteColunas(*m, "COMVEND",
                    {"CODEMPRESA VARCHAR2", "CODVENDEDOR VARCHAR4", "DT_MOVIMENTO DATA", "CODHISTCOM VARCHAR3",
                     "VALOR NUMERICO"});
  }
  sql("INSERT INTO COMVEND (CODEMPRESA, CODVENDEDOR, DT_MOVIMENTO, CODHISTCOM, VALOR) VALUES ('01', 'V1', '2024-01-02', '001', 5);"
      "INSERT INTO COMVEND (CODEMPRESA, CODVENDEDOR, DT_MOVIMENTO, CODHISTCOM, VALOR) VALUES ('01', 'V1', '2024-01-02', '001', 6)");
  const int paranf = valor("SELECT COUNT(*) FROM PARANF").toInt();
  // A table the installation never had is made by its first column.
  sql("DROP TABLE ALERTASCE");
  pendente(81);
  roda({81});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(chave("ALERTASCE"), "PK_ALERTASCE:CODSTATUSCE,CODEMPRESA");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'ALERTASCE'"), "4");
  EXPECT_EQ(valor("SELECT COUNT(DISTINCT ID) FROM COMVEND WHERE ID > 0"), "2");
  EXPECT_EQ(chave("COMVEND"), "PK_COMVEND:ID");
  const qint64 proximo = gerador("G_COMVEND") + 1;
  sql("INSERT INTO COMVEND (ID, CODEMPRESA, VALOR) VALUES (1, '01', 7)");
  EXPECT_EQ(valor("SELECT ID FROM COMVEND WHERE VALOR = 7").toLongLong(), proximo);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PARANF").toInt(), qMax(paranf, 1));

  sql("DELETE FROM PARANF");
  pendente(81);
  roda({81});
  EXPECT_EQ(valor("SELECT COUNT(*) || CALCTRIBUTPISCOFINS FROM PARANF GROUP BY CALCTRIBUTPISCOFINS"), "1N");

  // An older PARANF, empty and without the column the step gives it: the
  // seed row is written after the column is there, so it goes in and the
  // actions after it are made.
  sql("DELETE FROM PARANF;ALTER TABLE PARANF DROP CALCTRIBUTPISCOFINS");
  falhaDe("DROP INDEX DOCUPAG_IDX2");
  erros.clear();
  pendente(81);
  roda({81});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(gravado(81));
  EXPECT_EQ(valor("SELECT COUNT(*) || CALCTRIBUTPISCOFINS FROM PARANF GROUP BY CALCTRIBUTPISCOFINS"), "1N");
  EXPECT_EQ(indices("'DOCUPAG_IDX2'"), 1);
}

// 11.08a: a second liquidation of a receivable is refused until the first is
// reversed; an exception already made does not keep the trigger from being
// made again.
TEST_F(PassosBanco1011, Banco1108aSegundaLiquidacaoRecusada)
{
  falhaDe("CREATE EXCEPTION EJALIQUIDOU 'Documento já liquidado. Favor verificar!'");
  falhaDe("DROP TRIGGER MOVIREC_BI0");
  ASSERT_EQ(valor("SELECT COUNT(*) FROM RDB$EXCEPTIONS WHERE RDB$EXCEPTION_NAME = 'EJALIQUIDOU'"), "1");
  pendente(82);
  roda({82});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(gravado(82));
  const auto liquida = [this](const char* numord, const char* tipo) {
    return falhaDe(QStringLiteral("INSERT INTO MOVIREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMORD, TIPOMOV, "
                                  "ESTORNADO, VALORMOV) VALUES ('01', 'DP', 'R1', '00000001', '%1', '%2', 'N', 10)")
                     .arg(numord, tipo));
  };
  EXPECT_EQ(liquida("000000000001", "05"), "");
  EXPECT_EQ(liquida("000000000002", "04"), "");
  EXPECT_TRUE(liquida("000000000003", "04").contains("Documento já liquidado. Favor verificar!"));
  EXPECT_EQ(liquida("000000000004", "05"), "");
  sql("UPDATE MOVIREC SET ESTORNADO = 'S' WHERE NUMORD = '000000000002'");
  EXPECT_EQ(liquida("000000000005", "04"), "");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM MOVIREC WHERE CODDOCTO = 'R1'"), "4");
}

// 11.09A: the quantity on order follows the purchase-order items, and a
// customer without limit, documents or cheques has no credit and no debt.
TEST_F(PassosBanco1011, Banco1109AQuantidadeCompradaECredito)
{
  pendente(83);
  roda({83});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(gravado(83));
  // The item is on order before its product's row counts it (the insert
  // trigger of a later step would count it again).
  sql("INSERT INTO OCITENS (NUMEROOC, CODEMPRESA, ITEM, CODITEM, CODGRADE, QUANTIDADE, QUANTENTREGUE) "
      "VALUES ('OC1', '01', 1, 'P00001', '0000', 10, 0);"
      "INSERT INTO COMPPROD (CODEMPRESA, CODPROD, CODGRADE, QUANTIDADECOMPRADA) VALUES ('01', 'P00001', '0000', 10)");
  sql("UPDATE OCITENS SET QUANTENTREGUE = 4 WHERE NUMEROOC = 'OC1'");
  EXPECT_EQ(valor("SELECT CAST(QUANTIDADECOMPRADA AS NUMERIC(9,2)) FROM COMPPROD WHERE CODPROD = 'P00001'").toDouble(), 6.0);

  sql("INSERT INTO CLIENTE (CODCLIENTE, NOME) VALUES ('00000077', 'SEM LIMITE')");
  EXPECT_EQ(valor("SELECT CAST(PLIMITE AS INTEGER) || '/' || CAST(PDEBITO AS INTEGER) || '/' || CAST(PCREDITO AS INTEGER) "
                  "FROM PCREDITODISPONIVEL('01', '00000077')"),
            "0/0/0");
}

// 11.09A on a database whose label fields have no key and that has no
// projects yet: the drop of the key that is not there passes quietly, the
// field names widen and are keyed again, and the projects are made as the
// step writes them (a project's number defaults to zero).
TEST_F(PassosBanco1011, Banco1109ASemChaveDasEtiquetasNemProjetos)
{
  sql("ALTER TABLE CONFIGETIQUETACAMPOS DROP CONSTRAINT " + chave("CONFIGETIQUETACAMPOS").section(':', 0, 0));
  sql("DROP TABLE PROJETOI;DROP TABLE PROJETOC");
  pendente(83);
  roda({83});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(gravado(83));
  EXPECT_EQ(chave("CONFIGETIQUETACAMPOS"), "PK_CONFIGETIQUETACAMPOS:CODETIQ,CAMPO");
  EXPECT_EQ(valor("SELECT TRIM(RDB$FIELD_SOURCE) || '/' || RDB$NULL_FLAG FROM RDB$RELATION_FIELDS WHERE "
                  "RDB$RELATION_NAME = 'CONFIGETIQUETACAMPOS' AND RDB$FIELD_NAME = 'CAMPO'"),
            "CHAR50/1");
  EXPECT_EQ(chave("PROJETOC"), "PK_PROJETOC:CODEMPRESA,CODPROJ");
  EXPECT_EQ(linhas("SELECT TRIM(RDB$FIELD_NAME) || '/' || COALESCE(RDB$NULL_FLAG, 0) || '/' || "
                   "COALESCE(RDB$DEFAULT_SOURCE, '') FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME IN ('PROJETOC', "
                   "'PROJETOI') AND RDB$FIELD_NAME IN ('CODPROJ', 'SEQUENCIAL') ORDER BY RDB$RELATION_NAME, "
                   "RDB$FIELD_NAME"),
            QStringList({"CODPROJ/1/DEFAULT '0'", "CODPROJ/1/DEFAULT '0'", "SEQUENCIAL/1/DEFAULT '0'"}));
  sql("INSERT INTO PROJETOI (CODPROJ, SEQUENCIAL) VALUES (1, 1)");
  EXPECT_FALSE(falhaDe("INSERT INTO PROJETOI (CODPROJ, SEQUENCIAL) VALUES (1, 1)").isEmpty())
    << "uma ocorrência por número no projeto";
  // Once more: nothing changes.
  TUtilsAtualizaBD(cn(), {}, {}, true).PLiberaTravaAtualizacao();
  const QString antes = retrato();
  pendente(83);
  roda({83});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  TUtilsAtualizaBD(cn(), {}, {}, true).PLiberaTravaAtualizacao();
  EXPECT_EQ(retrato(), antes);
}

// 11.01a installs the movement reprocessing where its procedures are: an
// entry of 10 at 6.00 onto a stock of 10 at 5.00 averages 5.50.
TEST_F(PassosBanco1011, Banco1101aReprocessamentoDosMateriais)
{
  pendente(76);
  roda({76});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  sql("INSERT INTO MATERIAIS (CODMAT, DESCRICAO) VALUES ('000071', 'CHAPA')");
  for (const char* entrada : {"'2024-03-01', 'F', '000007', '01', 'NF1', 10, 5", "'2024-03-02', 'F', '000007', '01', 'NF2', 10, 6"})
    sql(QStringLiteral("EXECUTE PROCEDURE PGRAVA_MVGERALMAT('01', '000071', '000', %1, 0, '1', 'I')").arg(entrada));
  const auto estado = [this](const char* mat) {
    return valor(QStringLiteral("SELECT CAST(ESTOQUE AS NUMERIC(9,2)) || '|' || CAST(PRECOMEDIO AS NUMERIC(9,2)) "
                                "FROM COMPMATERIAL WHERE CODEMPRESA = '01' AND CODMAT = '%1'")
                   .arg(QLatin1String(mat)));
  };
  EXPECT_EQ(estado("000071"), "20.00|5.50");
  // An exit below zero, then an entry that leaves the stock at or below
  // zero: the average is 0.
  sql("EXECUTE PROCEDURE PGRAVA_MVGERALMAT('01', '000071', '000', '2024-03-03', 'C', '000009', '51', 'S1', 25, 0, 0, "
      "'1', 'I')");
  sql("EXECUTE PROCEDURE PGRAVA_MVGERALMAT('01', '000071', '000', '2024-03-04', 'F', '000007', '01', 'NF3', 3, 7, 0, "
      "'1', 'I')");
  EXPECT_EQ(estado("000071"), "-2.00|0.00");
  // A material without movements is left at zero, its row made when missing.
  sql("INSERT INTO MATERIAIS (CODMAT, DESCRICAO) VALUES ('000072', 'BARRA')");
  sql("DELETE FROM COMPMATERIAL WHERE CODMAT = '000072'");
  sql("EXECUTE PROCEDURE PREPROCESSA_MVGERALMAT('01', '000072', '000', '2024-03-01', 'F', '000007', '01', 'NF1', 0, "
      "'R')");
  const QString custo = valor("SELECT '' || CAST(PRECOCUSTO AS NUMERIC(9,2)) FROM COMPMATERIAL WHERE CODMAT = '000072'");
  EXPECT_EQ(estado("000072") + '|' + custo, "0.00|0.00|0.00");
}

// 11.09A gives the one installation a conversion procedure that looks the
// unit up among the product's own units, then among the general ones; any
// other installation keeps the body it had.
TEST_F(PassosBanco1011, Banco1109AConversaoPorUnidadeDoCliente)
{
  sql("INSERT INTO UNIDADES (UNIDADE, DESCRICAO, FATORCONVERSAO, MULTDIVIDE) VALUES ('CX', 'CAIXA', 6, 'M');"
      "INSERT INTO UNIDADES (UNIDADE, DESCRICAO, FATORCONVERSAO, MULTDIVIDE) VALUES ('FD', 'FARDO', 10, 'D');"
      "INSERT INTO PRODUTO (CODPROD, DESCRICAO, FATORCONVERSAO, MULTDIVIDE, UNIDADESAIDA, PERCPERDA, TIPOPROD, "
      "CODPRODBAIXA, FATORCONVBAIXA, MULTDIVBAIXA, PRINCIPALFORNEC) VALUES ('A00001', 'TELHA', 12, 'M', 'UN', 5, 'N', 'B00001', 2, 'D', '');"
      "INSERT INTO PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, TIPOPROD, PRINCIPALFORNEC) VALUES ('B00001', 'ZINCO', 'KG', 'N', '');"
      "INSERT INTO PRODUTO (CODPROD, DESCRICAO, FATORCONVERSAO, UNIDADESAIDA, PRINCIPALFORNEC) VALUES ('C00001', 'CHAPA', 0, 'UN', '');"
      "INSERT INTO PRODUTO (CODPROD, DESCRICAO, FATORCONVERSAO, MULTDIVIDE, UNIDADESAIDA, PRINCIPALFORNEC) "
      "VALUES ('S00001', 'SERVICO', 12, 'M', 'UN', '');"
      "INSERT INTO PRODUTO (CODPROD, DESCRICAO, FATORCONVERSAO, MULTDIVIDE, UNIDADESAIDA, PRINCIPALFORNEC) "
      "VALUES ('P00001', 'PECA', 12, 'M', 'UN', '');"
      "INSERT INTO PRODUNID (CODPROD, UNIDADE, CODEMPRESA, FATORCONVERSAO, MULTDIVIDE) VALUES ('A00001', 'DZ', '01', 12, 'D');"
      "INSERT INTO PRODUNID (CODPROD, UNIDADE, CODEMPRESA, FATORCONVERSAO, MULTDIVIDE) VALUES ('A00001', 'FD', '01', 0, 'D');"
      "INSERT INTO PRODUNID (CODPROD, UNIDADE, CODEMPRESA, FATORCONVERSAO, MULTDIVIDE) VALUES ('P00001', 'DZ', '01', 12, 'D')");
  // 24 at 1.50 less 0.30, as "code|quantity|price|discount|unit".
  const auto converte = [this](const char* codigo, const char* tipo, const char* unidade, const char* converter,
                               const char* baixarOutro) {
    TConsulta q(cn());
    q.setSQL("SELECT PSCODPROD, PSQUANTIDADE, PSPRECO, PSDESCONTO, PSUNIDADESAIDA FROM PCONV_BAIXA_QUANT_PRECO_DESC("
             ":CODPROD, :QUANTIDADE, :PRECO, :DESCONTO, :UNIDADE, :TIPOMOV, :CONVERTER, :BAIXAR)");
    q.ParamByName("CODPROD").setAsString(QString::fromLatin1(codigo));
    q.ParamByName("QUANTIDADE").setAsFloat(24);
    q.ParamByName("PRECO").setAsFloat(1.5);
    q.ParamByName("DESCONTO").setAsFloat(0.3);
    q.ParamByName("UNIDADE").setAsString(QString::fromLatin1(unidade));
    q.ParamByName("TIPOMOV").setAsString(QString::fromLatin1(tipo));
    q.ParamByName("CONVERTER").setAsString(QString::fromLatin1(converter));
    q.ParamByName("BAIXAR").setAsString(QString::fromLatin1(baixarOutro));
    q.Open();
    QStringList r = {q.Fields(0).AsString().trimmed()};
    for (int i = 1; i <= 3; ++i) r << QString::number(q.Fields(i).AsFloat(), 'f', 4);
    r << q.Fields(4).AsString().trimmed();
    return r.join('|');
  };
  const QString nomeAntes = TSessao::get()->getNomeEmpresa();

  // Another installation: the body it had, for which DZ is no unit.
  TSessao::get()->setNomeEmpresa(QStringLiteral("OUTRA EMPRESA"));
  pendente(83);
  roda({83});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(converte("A00001", "60", "DZ", "S", "N"), "A00001|24.0000|1.5000|0.3000|DZ");

  TSessao::get()->setNomeEmpresa(QStringLiteral("  ") + QLatin1String(kEmpresaConversaoPorUnidade) + QStringLiteral(" "));
  pendente(83);
  roda({83});
  TSessao::get()->setNomeEmpresa(nomeAntes);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(gravado(83));
  EXPECT_FALSE(cn()->emTransacao());

  struct Caso {
    const char *codigo, *tipo, *unidade, *converter, *baixarOutro, *esperado, *porque;
  };
  const Caso casos[] = {
    {"A00001", "60", "DZ", "S", "N", "A00001|2.0000|18.0000|3.6000|DZ", "saída: fator da unidade do produto"},
    {"A00001", "06", "DZ", "S", "N", "A00001|2.0000|18.0000|3.6000|DZ", "06 é saída"},
    {"C00001", "60", "CX", "S", "N", "C00001|144.0000|0.2500|0.0500|CX", "sem fator no produto: a unidade geral"},
    {"A00001", "60", "FD", "S", "N", "A00001|2.4000|15.0000|3.0000|FD", "fator zero no produto: a geral"},
    {"A00001", "60", "XX", "S", "N", "A00001|288.0000|0.1250|0.0250|XX", "unidade sem cadastro: fator do produto"},
    {"C00001", "60", "XX", "S", "N", "C00001|24.0000|1.5000|0.3000|XX", "sem fator algum: nada muda"},
    {"A00001", "60", "UN", "S", "N", "A00001|24.0000|1.5000|0.3000|UN", "saída na unidade do produto"},
    {"A00001", "60", "", "S", "N", "A00001|24.0000|1.5000|0.3000|UN", "unidade vazia: a do produto"},
    {"A00001", "60", "DZ", "N", "N", "A00001|24.0000|1.5000|0.3000|DZ", "conversão não pedida"},
    {"A00001", "02", "UN", "S", "N", "A00001|288.0000|0.1250|0.0250|UN", "entrada: fator do produto"},
    {"A00001", "01", "UN", "S", "N", "A00001|273.6000|0.1250|0.0250|UN", "perda de 5% no tipo 01"},
    {"A00001", "02", "DZ", "S", "N", "A00001|2.0000|18.0000|3.6000|DZ", "entrada em outra unidade"},
    {"A00001", "08", "UN", "S", "S", "B00001|144.0000|0.2500|0.0500|KG", "08 baixa o outro produto"},
    {"A00001", "02", "UN", "S", "S", "A00001|288.0000|0.1250|0.0250|UN", "só o 08 baixa outro na entrada"},
    {"A00001", "60", "UN", "S", "S", "B00001|12.0000|3.0000|0.6000|KG", "saída baixa o outro produto"},
    {"S00001", "01", "UN", "S", "N", "S00001|24.0000|1.5000|0.3000|UN", "código S nunca convertido"},
    {"P00001", "60", "DZ", "S", "N", "P00001|24.0000|1.5000|0.3000|DZ", "código P nunca convertido"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.porque);
    EXPECT_EQ(converte(c.codigo, c.tipo, c.unidade, c.converter, c.baixarOutro), QString::fromUtf8(c.esperado));
  }
  EXPECT_TRUE(mensagemDe([&] { converte("999999", "60", "UN", "S", "N"); }).contains("ENAO_ACHOU_CODPROD"));
}

// 11.10 indexes the collection expenses by document and date: an index of
// that name on other columns is made again, and a second run leaves it.
TEST_F(PassosBanco1011, Banco1110IndiceDasDespesasPorDocumento)
{
  const auto colunas = [this] {
    return valor("SELECT LIST(TRIM(F), ',') FROM (SELECT RDB$FIELD_NAME F FROM RDB$INDEX_SEGMENTS "
                 "WHERE RDB$INDEX_NAME = 'DESPESASDECOBRANCA_IDX1' ORDER BY RDB$FIELD_POSITION)");
  };
  sql("DROP INDEX DESPESASDECOBRANCA_IDX1");
  sql("CREATE INDEX DESPESASDECOBRANCA_IDX1 ON DESPESASDECOBRANCA (CODEMPRESA, CODCLIENTE, TIPODOCTO, CODDOCTO)");
  for (int vez = 0; vez < 2; ++vez) {
    pendente(84);
    roda({84});
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_TRUE(gravado(84));
    EXPECT_EQ(colunas(), "CODEMPRESA,CODDOCTO,TIPODOCTO,CODCLIENTE,DATA") << vez;
  }
}

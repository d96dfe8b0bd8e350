// Step BANCO 19.07 of the older list (entry 136): serial numbers of thirty
// characters, export declarations, block K and the code tables, the CEST
// import, the purchase-order triggers, the invoice numbers of a receivable
// and the web-service rows.
#include "UPassosAnterioresTeste.h"
#include "URetomadaPasso.h"
#include <functional>
#include "core/base/UExcecao.h"
#include "core/base/UWin1252.h"
#include "core/sessao/UFiliais.h"
#include "schema/steps/UImportaCest.h"
#include "core/bd/UInjecaoFalhas.h"
#include "schema/steps/UPassosBanco1311.h"
#include "schema/steps/UPassosBanco1805.h"
#include "schema/steps/UPassosBanco1907.h"

class PassosBanco1907 : public PassosAnterioresTeste {
protected:
  void rodaPasso()
  {
    pendente(136);
    erros.clear();
    roda({136});
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_TRUE(gravado(136));
  }
  // Runs the pending step with its statements counted (the nth made to fail
  // when n > 0) and returns the position of the first one `escolhe` picks
  // by its text and values (0: none).
  int rodaContando(int n, const std::function<bool(const QString&, const QList<QVariant>&)>& escolhe = {})
  {
    pendente(136);
    erros.clear();
    TInjecaoFalhas::armar(n, cn());
    roda({136});
    TInjecaoFalhas::desarmar();
    if (!escolhe) return 0;
    const QStringList textos = TInjecaoFalhas::textos();
    const QList<QList<QVariant>> valores = TInjecaoFalhas::valores();
    for (int i = 0; i < textos.size(); ++i)
      if (escolhe(textos[i], valores.value(i))) return i + 1;
    return 0;
  }
  // The columns of the table's primary key, whatever its name.
  QString camposChave(const QString& tabela) { return chave(tabela).section(':', 1); }
  int largura(const char* tabela, const char* campo)
  {
    return valor(QStringLiteral("SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON "
                                "F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = '%1' AND "
                                "RF.RDB$FIELD_NAME = '%2'")
                   .arg(QLatin1String(tabela), QLatin1String(campo)))
      .toInt();
  }
};

// From nothing and again: no error, recorded, the tables with their keys and
// rows, the dictionary's shape kept.
TEST_F(PassosBanco1907, DoZeroEDeNovo)
{
  semServicosDosPassosNovos();
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    rodaPasso();
    EXPECT_EQ(camposChave("RETORNOOPERCARTAOMOTIVO"), "IDMOTIVO");
    EXPECT_EQ(camposChave("DECLARACAOEXPORTACAO"), "CODEMPRESA,TIPODOC,NUMDECLARACAO,NUMREGISTRO");
    EXPECT_EQ(camposChave("DOCUMENTOEXPORTACAO"), "ID_DECLARACAO,CODEMPRESA,NUMNF,SERIE");
    // A database from nothing has the item id of a later step in this key: kept.
    EXPECT_EQ(camposChave("COMPLNFEI"), "CODEMPRESA,NUMNF,SERIE,CODPROD,CHAVENFEORIGEM,ID_ITEM");
    EXPECT_EQ(camposChave("PEDIDOICOMPL"), "CODEMPRESA,TIPOPEDIDO,CODPEDIDO,CODCLIENTE,CODPROD,CODGRADE,CHAVENFEORIGEM");
    EXPECT_EQ(camposChave("FICHATECNICAI"), "IDFICHATECNICA,CODPROD,CODGRADE");
    EXPECT_EQ(camposChave("REQUISICAOI"), "IDREQUISICAO,CODPROD,CODGRADE");
    EXPECT_EQ(indices("'FICHATECNICAC_IDX1', 'ORDEMPRODUCAO_IDX1', 'PRODUCOES_IDX1', 'REQUISICAOC_IDX1'"), 4);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME IN ('G_DECLARACAO', "
                    "'G_FICHATECNICA', 'G_ORDEMPRODUCAO', 'G_PRODUCOES', 'G_REQUISICAO')"),
              "5");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM RETORNOOPERCARTAOMOTIVO"), "18");
    EXPECT_EQ(valor("SELECT DESCRICAO FROM RETORNOOPERCARTAOMOTIVO WHERE IDMOTIVO = 0"), "");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM CODENQUADRAMENTOIPI"),
              QString::number(FLinhasTabelaCodigos("CODENQUADRAMENTOIPI").size()));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM CSOSN WHERE CHAR_LENGTH(CODCSOSN) = 4"), "30");
    // 42 NF-e rows of RS and the SVRS, 24 NF-e and 4 consultation rows of NFC-e.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM PARANFEWS WHERE UFWS IN ('RS', 'SV', 'VR') AND VERSAOXML = '3.10' AND "
                    "TIPOWS IN ('1', '2', '3', '4', '5', '6', '8')"), "42");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM PARANFCEWS WHERE UFWS IN ('RS', 'SV') AND TIPOWS BETWEEN '1' AND '6'"),
              "24");
    EXPECT_EQ(valor("SELECT VERSAOXML FROM PARANFCEWS WHERE UFWS = 'RS' AND TIPOWS = '4' AND TIPOAMB = '1'"), "1.00");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM PARANFCEWS WHERE UFWS = 'DF' AND TIPOWS IN ('C', 'Q')"), "4");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME IN ('OCITENS_AI0', 'OCITENS_AU0', "
                    "'OCITENS_AD0')"),
              "3");
    EXPECT_EQ(largura("MVUSOSERIAL", "NUMSERIE"), 30);
    EXPECT_EQ(largura("VENDPDV", "NUMSERIE"), 30);
    EXPECT_GT(valor("SELECT COUNT(*) FROM CODCEST").toInt(), 0);
  }
  EXPECT_TRUE(teste::diferencasDoDicionario(cn()).isEmpty())
    << teste::diferencasDoDicionario(cn()).join('\n').toStdString();
  // A writer that knows nothing of the origin key of an exported item.
  sql("INSERT INTO COMPLNFEI (CODEMPRESA, NUMNF, SERIE, CODPROD) VALUES ('01', '1', '1', 'P1')");
  EXPECT_EQ(valor("SELECT '[' || CHAVENFEORIGEM || ']' FROM COMPLNFEI WHERE CODPROD = 'P1'"), "[ ]");
}

// The code tables on a database that has them already, partly changed: the
// missing CSOSN codes come back, an existing CST_IPI is not completed, each
// card-return reason takes its text (reason 0 an empty one) and the IPI legal
// framework codes end as the 126 published ones, whatever ran before.
TEST_F(PassosBanco1907, TabelasDeCodigos)
{
  semServicosDosPassosNovos();
  rodaPasso();
  const struct {
    const char* preparo;
    const char* consulta;
    const char* esperado;
  } casos[] = {
    {"DELETE FROM CSOSN WHERE CODCSOSN IN ('0101', '1500', '2900')",
     "SELECT COUNT(*) || ' ' || MIN(CODCSOSN) || ' ' || MAX(CODCSOSN) FROM CSOSN", "30 0101 2900"},
    {"UPDATE CSOSN SET DESCRICAO = 'MINHA' WHERE CODCSOSN = '1102'",
     "SELECT DESCRICAO FROM CSOSN WHERE CODCSOSN = '1102'", "MINHA"},
    {"DELETE FROM CST_IPI;INSERT INTO CST_IPI (CODCSTIPI, DESCRICAO) VALUES ('00', 'MINHA')",
     "SELECT LIST(CODCSTIPI || ' ' || DESCRICAO) FROM CST_IPI", "00 MINHA"},
    {"UPDATE RETORNOOPERCARTAOMOTIVO SET DESCRICAO = 'outra' WHERE IDMOTIVO = 10",
     "SELECT DESCRICAO FROM RETORNOOPERCARTAOMOTIVO WHERE IDMOTIVO = 10", "Movimento processado anteriormente."},
    {"DELETE FROM RETORNOOPERCARTAOMOTIVO WHERE IDMOTIVO IN (-1, 0, 16)",
     "SELECT LIST(IDMOTIVO || '=' || DESCRICAO, '|') FROM (SELECT IDMOTIVO, DESCRICAO FROM RETORNOOPERCARTAOMOTIVO "
     "WHERE IDMOTIVO IN (-1, 0, 16) ORDER BY IDMOTIVO)",
     "-1=Erro de processamento.|0=|16=Finalizado - Contas a receber não localizado."},
    {"DELETE FROM CODENQUADRAMENTOIPI WHERE CODIGO BETWEEN '300' AND '399'",
     "SELECT COUNT(*) || ' ' || MIN(CODIGO) || ' ' || MAX(CODIGO) FROM CODENQUADRAMENTOIPI WHERE CODIGO <> '160'",
     "126 001 999"},
    {"UPDATE CODENQUADRAMENTOIPI SET DESCRICAO = 'outra' WHERE CODIGO = '001'",
     "SELECT DESCRICAO FROM CODENQUADRAMENTOIPI WHERE CODIGO = '001'",
     "Livros, jornais, periódicos e o papel destinado à sua impressão - Art. 18 Inciso I do Decreto 7.212/2010"},
    {"INSERT INTO CODENQUADRAMENTOIPI (CODIGO, DESCRICAO) VALUES ('160', 'outro')",
     "SELECT DESCRICAO FROM CODENQUADRAMENTOIPI WHERE CODIGO = '160'", "outro"},
  };
  for (const auto& c : casos) sql(QString::fromUtf8(c.preparo));
  rodaPasso();
  for (const auto& c : casos) EXPECT_EQ(valor(QString::fromUtf8(c.consulta)), QString::fromUtf8(c.esperado)) << c.preparo;
  // The groups of the published table and the rows the table is known by.
  EXPECT_EQ(valor("SELECT LIST(N, ' ') FROM (SELECT SUBSTRING(CODIGO FROM 1 FOR 1) G, COUNT(*) N FROM "
                  "CODENQUADRAMENTOIPI WHERE CODIGO <> '160' GROUP BY 1 ORDER BY 1)"),
            "7 59 51 8 1");
  const struct {
    const char* codigo;
    const char* descricao;
  } conhecidos[] = {
    {"101", "Óleo de menta em bruto, produzido por lavradores - Art. 43 Inciso I do Decreto 7.212/2010"},
    {"601", "Equipamentos e outros destinados à pesquisa e ao desenvolvimento tecnológico - Art. 72 do Decreto "
            "7.212/2010"},
    {"608", "Patvd - Art. 158 do Decreto 7.212/2010"},
    {"999", "Tributação normal IPI; Outros;"},
  };
  for (const auto& k : conhecidos)
    EXPECT_EQ(valor(QStringLiteral("SELECT DESCRICAO FROM CODENQUADRAMENTOIPI WHERE CODIGO = '%1'")
                      .arg(QLatin1String(k.codigo))),
              QString::fromUtf8(k.descricao))
      << k.codigo;
}

// The key of a serial-number table is found by the key's own index, also
// when the table has other indices, and rebuilt over the thirty-character
// serial number; a table without a key keeps none.
TEST_F(PassosBanco1907, NumeroDeSerieComVariosIndices)
{
  sql("CREATE TABLE SERIALBLOQ (CODPROD VARCHAR(6) NOT NULL, NUMSERIE CHAR(20) NOT NULL, MOTIVO VARCHAR(20), "
      "CONSTRAINT PK_SERIALBLOQ_VELHA PRIMARY KEY (NUMSERIE));"
      "CREATE INDEX SERIALBLOQ_IDX1 ON SERIALBLOQ (MOTIVO);"
      "CREATE INDEX SERIALBLOQ_IDX2 ON SERIALBLOQ (CODPROD);"
      "INSERT INTO SERIALBLOQ (CODPROD, NUMSERIE) VALUES ('P1', 'ABC')");
  sql("CREATE TABLE INVENTASERIE (CODEMPRESA VARCHAR(2) NOT NULL, DATAINV DATE NOT NULL, CODPROD VARCHAR(6) NOT "
      "NULL, NUMSERIE VARCHAR(20) NOT NULL, CONSTRAINT INTEG_INV PRIMARY KEY (CODEMPRESA, DATAINV, CODPROD, "
      "NUMSERIE));"
      "CREATE INDEX INVENTASERIE_IDX1 ON INVENTASERIE (CODPROD)");
  sql("CREATE TABLE CTPERMU (CODEMPRESA VARCHAR(2) NOT NULL, NUMSERIE VARCHAR(20))");
  EXPECT_EQ(FConstraintDaTabela(*motor({}), "SERIALBLOQ"), "PK_SERIALBLOQ_VELHA");
  EXPECT_EQ(FConstraintDaTabela(*motor({}), "INVENTASERIE"), "INTEG_INV");
  EXPECT_EQ(FConstraintDaTabela(*motor({}), "CTPERMU"), "");
  rodaPasso();
  EXPECT_EQ(chave("SERIALBLOQ"), "PK_SERIALBLOQ:CODPROD,NUMSERIE");
  EXPECT_EQ(chave("INVENTASERIE"), "PK_INVENTASERIE:CODEMPRESA,DATAINV,CODPROD,NUMSERIE");
  EXPECT_EQ(chave("CTPERMU"), "") << "a table without the key's columns keeps no key";
  for (const char* t : {"SERIALBLOQ", "INVENTASERIE", "CTPERMU"}) EXPECT_EQ(largura(t, "NUMSERIE"), 30) << t;
  EXPECT_EQ(indices("'SERIALBLOQ_IDX1', 'SERIALBLOQ_IDX2', 'INVENTASERIE_IDX1'"), 3);
  EXPECT_EQ(valor("SELECT TRIM(NUMSERIE) FROM SERIALBLOQ"), "ABC");
  sql("INSERT INTO SERIALBLOQ (CODPROD, NUMSERIE) VALUES ('P1', '123456789012345678901234567890')");
}

// The older layout of the export declarations: the document type as text,
// its key dropped, the type made a number and the key made again.
TEST_F(PassosBanco1907, DeclaracaoDeExportacaoDoLeiauteAntigo)
{
  sql("DROP TABLE DECLARACAOEXPORTACAO");
  sql("CREATE TABLE DECLARACAOEXPORTACAO (CODEMPRESA CHAR(2) NOT NULL, TIPODOC CHAR(1) NOT NULL, NUMDECLARACAO "
      "VARCHAR(11) NOT NULL, NUMREGISTRO VARCHAR(12) NOT NULL, CONSTRAINT PK_DECLARACAOEXPORTACAO PRIMARY KEY "
      "(CODEMPRESA, TIPODOC, NUMDECLARACAO, NUMREGISTRO));"
      "INSERT INTO DECLARACAOEXPORTACAO VALUES ('01', '2', 'D1', 'R1')");
  rodaPasso();
  EXPECT_EQ(chave("DECLARACAOEXPORTACAO"), "PK_DECLARACAOEXPORTACAO:CODEMPRESA,TIPODOC,NUMDECLARACAO,NUMREGISTRO");
  EXPECT_EQ(valor("SELECT TRIM(RDB$FIELD_SOURCE) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = "
                  "'DECLARACAOEXPORTACAO' AND RDB$FIELD_NAME = 'TIPODOC'"),
            "INTEIRO");
  EXPECT_EQ(valor("SELECT TIPODOC + 1 FROM DECLARACAOEXPORTACAO WHERE NUMDECLARACAO = 'D1'"), "3");
}

// The document type made a number, cut short at each statement of the
// conversion (the new column filled, the old one dropped, the new one not
// yet renamed) and run again: the type is kept, as one run keeps it.
TEST_F(PassosBanco1907, DeclaracaoDeExportacaoCortadaERetomada)
{
  verificaCorteERetomada(
    cn(),
    [this] {
      sql("DROP TABLE DECLARACAOEXPORTACAO");
      sql("CREATE TABLE DECLARACAOEXPORTACAO (CODEMPRESA CHAR(2) NOT NULL, TIPODOC CHAR(1) NOT NULL, NUMDECLARACAO "
          "VARCHAR(11) NOT NULL, NUMREGISTRO VARCHAR(12) NOT NULL, CONSTRAINT PK_DECLARACAOEXPORTACAO PRIMARY KEY "
          "(CODEMPRESA, TIPODOC, NUMDECLARACAO, NUMREGISTRO));"
          "INSERT INTO DECLARACAOEXPORTACAO VALUES ('01', '2', 'D1', 'R1')");
      pendente(136);
    },
    [this] {
      erros.clear();
      roda({136});
    },
    [this] {
      EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
      EXPECT_TRUE(gravado(136));
      EXPECT_EQ(chave("DECLARACAOEXPORTACAO"),
                "PK_DECLARACAOEXPORTACAO:CODEMPRESA,TIPODOC,NUMDECLARACAO,NUMREGISTRO");
      EXPECT_EQ(valor("SELECT TIPODOC FROM DECLARACAOEXPORTACAO WHERE NUMDECLARACAO = 'D1'"), "2");
      EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'DECLARACAOEXPORTACAO' AND "
                      "RDB$FIELD_NAME = 'TIPODOC_NOVO'"),
                "0");
    },
    QStringLiteral("DECLARACAOEXPORTACAO"));
}

// The open quantity on purchase orders (QUANTIDADE - QUANTENTREGUE) kept in
// COMPPROD.QUANTIDADECOMPRADA by the item triggers; a missing COMPPROD row is
// never made.
TEST_F(PassosBanco1907, QuantidadeCompradaPelosItensDaOrdem)
{
  const struct {
    const char* caso;
    const char* compradaAntes; // "null": no value
    const char* acao;
    const char* p1;
    const char* p2;
  } casos[] = {
    {"10 com 4 entregues sobre 20", "20", "INSERT", "26", "0"},
    {"10 com 4 entregues sobre 0", "0", "INSERT", "6", "0"},
    {"10 com 4 entregues sobre nada", "null", "INSERT", "6", "0"},
    {"entregues de 4 a 10", "26", "UPDATE OCITENS SET QUANTENTREGUE = 10", "20", "0"},
    {"o item passa a outro produto", "26", "UPDATE OCITENS SET CODITEM = 'P2'", "20", "6"},
    {"excluído sobre 26", "26", "DELETE FROM OCITENS", "20", "0"},
    {"excluído sobre 0", "0", "DELETE FROM OCITENS", "0", "0"},
  };
  rodaPasso();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    sql("DELETE FROM OCITENS; DELETE FROM COMPPROD WHERE CODPROD IN ('P1', 'P2', 'P3')");
    sql(QStringLiteral("INSERT INTO COMPPROD (CODEMPRESA, CODPROD, CODGRADE, QUANTIDADECOMPRADA) VALUES ('01', 'P1', "
                       "'0000', %1)")
          .arg(QLatin1String(c.compradaAntes)));
    sql("INSERT INTO COMPPROD (CODEMPRESA, CODPROD, CODGRADE, QUANTIDADECOMPRADA) VALUES ('01', 'P2', '0000', 0)");
    const QString insere = QStringLiteral("INSERT INTO OCITENS (NUMEROOC, CODEMPRESA, ITEM, CODITEM, CODGRADE, "
                                          "QUANTIDADE, QUANTENTREGUE) VALUES ('OC1', '01', 1, 'P1', '0000', 10, 4)");
    if (QByteArray(c.acao) == "INSERT") {
      sql(insere);
    } else {
      // The item exists with the state before the action.
      sql("ALTER TRIGGER OCITENS_AI0 INACTIVE");
      sql(insere);
      sql("ALTER TRIGGER OCITENS_AI0 ACTIVE");
      sql(QString::fromLatin1(c.acao));
    }
    EXPECT_EQ(valor("SELECT COALESCE(QUANTIDADECOMPRADA, 0) + 0 FROM COMPPROD WHERE CODPROD = 'P1'").toDouble(),
              QString::fromLatin1(c.p1).toDouble());
    EXPECT_EQ(valor("SELECT QUANTIDADECOMPRADA + 0 FROM COMPPROD WHERE CODPROD = 'P2'").toDouble(),
              QString::fromLatin1(c.p2).toDouble());
  }
  // An item of a product without COMPPROD row makes none.
  sql("INSERT INTO OCITENS (NUMEROOC, CODEMPRESA, ITEM, CODITEM, CODGRADE, QUANTIDADE, QUANTENTREGUE) VALUES "
      "('OC2', '01', 1, 'P3', '0000', 5, 0)");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM COMPPROD WHERE CODPROD = 'P3'"), "0");
}

// The CEST table: the list inserted, then refreshed (descriptions only);
// codes the list no longer has stay; a failure names itself.
TEST_F(PassosBanco1907, TabelaCEST)
{
  sql("DELETE FROM CODCEST");
  const auto lista = [](const QString& texto) { return win1252::codificar(QString(texto).replace("\n", "\r\n")); };
  PImportarCEST(*motor({}), lista("CEST;DESCRICAO\n0100100;Catalisadores\n0300700;Refrigerante em vidro\n"
                                  "\n1700100;Chocolate contendo cacau; em barras\n"));
  EXPECT_EQ(linhas("SELECT CODIGO, DESCRICAO, IDCESTJAVA FROM CODCEST ORDER BY CODIGO"),
            QStringList({"0100100|Catalisadores|0", "0300700|Refrigerante em vidro|0",
                         "1700100|Chocolate contendo cacau; em barras|0"}));
  sql("UPDATE CODCEST SET IDCESTJAVA = 7, VERSION = '2020-01-02 03:04:05' WHERE CODIGO = '0300700'");
  PImportarCEST(*motor({}), lista("CEST;DESCRICAO\n0300700;Refrigerante em vidro descartável\n"));
  EXPECT_EQ(linhas("SELECT CODIGO, DESCRICAO, IDCESTJAVA, EXTRACT(YEAR FROM VERSION) FROM CODCEST ORDER BY CODIGO"),
            QStringList({"0100100|Catalisadores|0|1899", "0300700|Refrigerante em vidro descartável|7|2020",
                         "1700100|Chocolate contendo cacau; em barras|0|1899"}));
  // The program's own list loads too.
  PImportarCEST(*motor({}));
  EXPECT_GT(valor("SELECT COUNT(*) FROM CODCEST").toInt(), 3);
  // A code too long for the column (its look-up fails): the rows written
  // before it stay, the following ones are not read; the inner message
  // follows the title directly.
  const QString antes = linhas("SELECT CODIGO, DESCRICAO FROM CODCEST ORDER BY CODIGO").join('\n');
  QString mensagem;
  try {
    PImportarCEST(*motor({}), lista("CEST;DESCRICAO\n9900000;Nova\n123456789;Longa demais\n9900001;Depois\n"));
  } catch (const EErro& e) {
    mensagem = e.mensagem();
  }
  EXPECT_TRUE(mensagem.startsWith("Falha ao importar dados do CEST.")) << mensagem.toStdString();
  EXPECT_FALSE(mensagem.startsWith("Falha ao importar dados do CEST. ")) << mensagem.toStdString();
  EXPECT_TRUE(mensagem.endsWith(" Contate o Suporte Técnico da ZIV")) << mensagem.toStdString();
  EXPECT_EQ(valor("SELECT DESCRICAO FROM CODCEST WHERE CODIGO = '9900000'"), "Nova");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM CODCEST WHERE CODIGO = '9900001'"), "0");
  sql("DELETE FROM CODCEST WHERE CODIGO = '9900000'");
  EXPECT_EQ(linhas("SELECT CODIGO, DESCRICAO FROM CODCEST ORDER BY CODIGO").join('\n'), antes);
}

// Data conversions: the customer type "8" becomes "0"; the card-return
// reason kept as text becomes its id (null when no reason has that text);
// a reason with another text takes the table's; the IPI situations already
// there are left as they are.
TEST_F(PassosBanco1907, ConversoesDeDados)
{
  sql("INSERT INTO CLIENTE (CODCLIENTE, TIPOCLIENTE) VALUES ('T0000001', '8');"
      "INSERT INTO CLIENTE (CODCLIENTE, TIPOCLIENTE) VALUES ('T0000002', '1')");
  sql("UPDATE RETORNOOPERCARTAOMOTIVO SET DESCRICAO = 'outro texto' WHERE IDMOTIVO = 10");
  // An existing IPI situation table is not completed.
  sql("DELETE FROM CST_IPI;INSERT INTO CST_IPI (CODCSTIPI, DESCRICAO) VALUES ('50', 'SAIDA TRIBUTADA')");
  const struct {
    const char* motivo;
    const char* id;
  } casos[] = {
    {"Movimento processado anteriormente.", "10"},
    {"Erro de processamento.", "-1"},
    {"Motivo que não existe", "<null>"},
  };
  int n = 0;
  for (const auto& c : casos)
    sql(QStringLiteral("INSERT INTO RETORNOOPERADORASDECARTAO (TIPOMOVIMENTO, CODOPERADORA, DTCREDITO, CONTRATO, "
                       "CODAUTORIZACAO, MOTIVO) VALUES ('1', '01', '2019-07-01', 'C', 'A%1', '%2')")
          .arg(++n)
          .arg(QString::fromUtf8(c.motivo)));
  rodaPasso();
  EXPECT_EQ(linhas("SELECT CODCLIENTE, TIPOCLIENTE FROM CLIENTE WHERE CODCLIENTE STARTING WITH 'T' ORDER BY 1"),
            QStringList({"T0000001|0", "T0000002|1"}));
  n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.motivo);
    EXPECT_EQ(linhas(QStringLiteral("SELECT IDMOTIVO FROM RETORNOOPERADORASDECARTAO WHERE CODAUTORIZACAO = 'A%1'")
                       .arg(++n)),
              QStringList{QString::fromLatin1(c.id)});
  }
  EXPECT_EQ(valor("SELECT DESCRICAO FROM RETORNOOPERCARTAOMOTIVO WHERE IDMOTIVO = 10"),
            "Movimento processado anteriormente.");
  EXPECT_EQ(valor("SELECT LIST(CODCSTIPI) FROM CST_IPI"), "50");
}

// The 19.07 version of PRETORNANUMNF: an invoice of several orders answers
// every valid invoice of those orders, whatever their series.
TEST_F(PassosBanco1907, NotasDosPedidosDaNota)
{
  rodaPasso();
  sql("INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMDOCORIG) VALUES ('01', 'DP', 'D1', "
      "'C1', 'NF00000010')");
  for (const char* nf : {"00000010|1|N", "00000011|2|N", "00000012|3|S"}) {
    const QStringList p = QString::fromLatin1(nf).split('|');
    sql(QStringLiteral("INSERT INTO NFSAIDC (CODEMPRESA, NUMNF, SERIE, CODCLIENTE, CANCELADO) VALUES ('01', '%1', "
                       "'%2', 'C1', '%3')")
          .arg(p[0], p[1], p[2]));
    sql(QStringLiteral("INSERT INTO NFEPEDI (CODEMPRESA, NUMNF, SERIE, CODEMPRESAPEDIDO, TIPOPEDIDO, CODPEDIDO) "
                       "VALUES ('01', '%1', '%2', '01', 'PV', 'P1')")
          .arg(p[0], p[1]));
  }
  EXPECT_EQ(valor("SELECT NFS FROM PRETORNANUMNF('01', 'D1', 'DP', 'C1')"), "00000010/1 || 00000011/2");
}

// The 19.07 version takes every entry: an answer that would pass its 100
// characters fails the call instead of being cut.
TEST_F(PassosBanco1907, NotasAlemDoTamanhoFalham)
{
  rodaPasso();
  sql("INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMDOCORIG) VALUES ('01', 'DP', 'D1', "
      "'C1', 'PV00000001')");
  sql("INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMDOCORIG) VALUES ('01', 'DP', 'D2', "
      "'C1', 'PV00000002')");
  // Entries of 14 characters: seven give 94 with the separator cut, eight 108.
  for (int i = 0; i < 8; ++i)
    for (int pedido = 1; pedido <= 2; ++pedido)
      if (i < 7 || pedido == 2)
        sql(QStringLiteral("INSERT INTO NFSAIDC (CODEMPRESA, NUMNF, SERIE, CODCLIENTE, TIPOPEDIDO, CODPEDIDO, "
                           "CANCELADO) VALUES ('01', '%1', '1', 'C1', 'PV', '0000000%2', 'N')")
              .arg(pedido * 10000000 + i)
              .arg(pedido));
  EXPECT_EQ(valor("SELECT CHAR_LENGTH(NFS) FROM PRETORNANUMNF('01', 'D1', 'DP', 'C1')"), "94");
  EXPECT_THROW(valor("SELECT NFS FROM PRETORNANUMNF('01', 'D2', 'DP', 'C1')"), EErro);
}

// A failure where the procedure is installed is reported under the step's
// own title for it and ends the step there: the step stays pending and the
// next run installs it.
TEST_F(PassosBanco1907, FalhaDaProcedureEncerraOPasso)
{
  semServicosDosPassosNovos();
  rodaPasso();
  // The version of an older step, so that this one installs its own.
  const auto versaoAnterior = [this] { sql(FTextoPRetornaNumNf(false, true), QStringLiteral("^^^")); };
  versaoAnterior();
  const int n = rodaContando(0, [](const QString& texto, const QList<QVariant>&) {
    return texto.contains("PROCEDURE PRETORNANUMNF", Qt::CaseInsensitive);
  });
  ASSERT_GT(n, 0);
  versaoAnterior();
  rodaContando(n);
  ASSERT_FALSE(erros.isEmpty());
  EXPECT_TRUE(erros.first().startsWith(QString::fromUtf8("Script 19.07: Alteração da procedure PRETORNANUMNF | Exceção: ")))
    << erros.join('\n').toStdString();
  EXPECT_TRUE(erros.filter("pAtualizaScript1907").isEmpty()) << erros.join('\n').toStdString();
  EXPECT_FALSE(gravado(136)) << erros.join('\n').toStdString();
  rodaPasso();
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = 'PRETORNANUMNF' AND "
                  "RDB$PROCEDURE_SOURCE CONTAINING 'O.NUMNF'"),
            "1");
}

// The item triggers as the step makes them (after insert, update and delete,
// active, at position 0); the web-service rows by service type, an RS row
// already there only taking its new address; the DF consultation pages.
TEST_F(PassosBanco1907, GatilhosELinhasDeServico)
{
  pendente(136);
  sql("DELETE FROM PARANFEWS WHERE UFWS = 'RS' AND TIPOWS = '2' AND TIPOAMB = '1'");
  sql("INSERT INTO PARANFEWS (UFWS, TIPOWS, TIPOAMB, URLWS, VERSAOXML) VALUES ('RS', '2', '1', 'https://antigo/ws', "
      "'3.10')");
  rodaPasso();
  const struct {
    const char* gatilho;
    const char* tipo; // RDB$TRIGGER_TYPE
  } gatilhos[] = {{"OCITENS_AI0", "2"}, {"OCITENS_AU0", "4"}, {"OCITENS_AD0", "6"}};
  for (const auto& g : gatilhos)
    EXPECT_EQ(linhas(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME), RDB$TRIGGER_TYPE, RDB$TRIGGER_SEQUENCE, "
                                    "COALESCE(RDB$TRIGGER_INACTIVE, 0) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = '%1'")
                       .arg(QLatin1String(g.gatilho))),
              QStringList{"OCITENS|" + QString::fromLatin1(g.tipo) + "|0|0"})
      << g.gatilho;
  const struct {
    const char* tipo;
    const char* caminho;
  } caminhos[] = {
    {"1", "/ws/NfeStatusServico/NfeStatusServico2.asmx"}, {"2", "/ws/NfeAutorizacao/NFeAutorizacao.asmx"},
    {"3", "/ws/NfeRetAutorizacao/NFeRetAutorizacao.asmx"}, {"4", "/ws/recepcaoevento/recepcaoevento.asmx"},
    {"5", "/ws/nfeinutilizacao/nfeinutilizacao2.asmx"},    {"6", "/ws/NfeConsulta/NfeConsulta2.asmx"},
    {"8", "/ws/recepcaoevento/recepcaoevento.asmx"},
  };
  for (const auto& c : caminhos) {
    SCOPED_TRACE(c.tipo);
    const QString tipo = QString::fromLatin1(c.tipo);
    // Each UF and environment on its own host, the path of the service.
    for (const char* uf : {"RS", "SV", "VR"})
      for (const char* amb : {"1", "2"}) {
        const QStringList l = linhas(QStringLiteral("SELECT URLWS FROM PARANFEWS WHERE UFWS = '%1' AND TIPOWS = '%2' "
                                                    "AND TIPOAMB = '%3' AND VERSAOXML = '3.10'")
                                       .arg(QLatin1String(uf), tipo, QLatin1String(amb)));
        ASSERT_EQ(l.size(), 1) << uf << amb;
        EXPECT_TRUE(l[0].startsWith("https://") && l[0].endsWith(QLatin1String(c.caminho))) << l[0].toStdString();
      }
    if (tipo == "8") continue;
    for (const char* uf : {"RS", "SV"})
      for (const char* amb : {"1", "2"})
        EXPECT_EQ(linhas(QStringLiteral("SELECT VERSAOXML FROM PARANFCEWS WHERE UFWS = '%1' AND TIPOWS = '%2' AND "
                                        "TIPOAMB = '%3' AND URLWS LIKE '%%%4'")
                           .arg(QLatin1String(uf), tipo, QLatin1String(amb), QLatin1String(c.caminho))),
                  QStringList{tipo == "4" ? "1.00" : "3.10"})
          << uf << amb;
  }
  EXPECT_NE(valor("SELECT URLWS FROM PARANFEWS WHERE UFWS = 'RS' AND TIPOWS = '2' AND TIPOAMB = '1'"),
            "https://antigo/ws");
  for (const char* amb : {"1", "2"})
    EXPECT_EQ(linhas(QStringLiteral("SELECT TRIM(TIPOWS), VERSAOXML, IIF(URLWS LIKE '%%/NFCE/', 'C', IIF(URLWS LIKE "
                                    "'%%/ConsultarNFCe.aspx?', 'Q', URLWS)) FROM PARANFCEWS WHERE UFWS = 'DF' AND "
                                    "TIPOAMB = '%1' AND VERSAOXML = '3.10' ORDER BY TIPOWS")
                       .arg(QLatin1String(amb))),
              QStringList({"C|3.10|C", "Q|3.10|Q"}))
      << amb;
}

// A failure among the NF-e rows of RS: reported by the row's routine and by
// the block, the rest of the NF-e rows skipped, the NFC-e rows and the rest
// of the step done; the step, having reported a failure, runs again at the
// next update and writes them all.
TEST_F(PassosBanco1907, FalhaNasLinhasDeServicoSegueOPasso)
{
  semServicosDosPassosNovos();
  const auto semLinhas = [this] {
    sql("DELETE FROM PARANFEWS WHERE UFWS IN ('RS', 'SV', 'VR') AND VERSAOXML = '3.10'");
    sql("DELETE FROM PARANFCEWS WHERE UFWS IN ('RS', 'SV') AND VERSAOXML IN ('3.10', '1.00')");
  };
  semLinhas();
  const int n = rodaContando(0, [](const QString& texto, const QList<QVariant>& valores) {
    return texto.contains("ParaNfeWS", Qt::CaseInsensitive) && valores.contains(QVariant(QStringLiteral("RS")));
  });
  ASSERT_GT(n, 0);
  semLinhas();
  rodaContando(n);
  ASSERT_EQ(erros.size(), 2) << erros.join('\n').toStdString();
  EXPECT_TRUE(erros[1].startsWith("pAlteraWebServiceRS | Erro ao gerar ParaNFeWS: ")) << erros[1].toStdString();
  EXPECT_FALSE(gravado(136));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PARANFEWS WHERE UFWS IN ('RS', 'SV', 'VR') AND VERSAOXML = '3.10'"), "0");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PARANFCEWS WHERE UFWS IN ('RS', 'SV') AND TIPOWS BETWEEN '1' AND '6' AND "
                  "VERSAOXML IN ('3.10', '1.00')"),
            "24");
  rodaPasso();
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PARANFEWS WHERE UFWS IN ('RS', 'SV', 'VR') AND VERSAOXML = '3.10'"), "42");
}

// What depends on the installation: the logged branch alone takes its
// point-of-sale CAT 52 setting as the ask for the customer's document at the
// start of a sale (none when it has no point-of-sale parameters), the others
// keep "N"; the revenue nature of each product comes from its fiscal
// classification (none without one); the state ICMS-ST columns come only for
// the installation named exactly "ORVALMIRA".
TEST_F(PassosBanco1907, DadosDaFilialEDaInstalacao)
{
  const bool tinhaFilial = TSessao::get()->existeFilialLogada();
  const QString filialAntes = tinhaFilial ? TSessao::get()->getFilialLogada()->GetCodempresa() : QString();
  sql("UPDATE OR INSERT INTO FILIAIS (CODEMPRESA) VALUES ('01') MATCHING (CODEMPRESA);"
      "UPDATE OR INSERT INTO FILIAIS (CODEMPRESA) VALUES ('02') MATCHING (CODEMPRESA)");
  TSessao::get()->setFilialLogada(QStringLiteral("01"));
  sql("DELETE FROM CLASFISC WHERE CODCLASFIS IN ('T1', 'T2');"
      "INSERT INTO CLASFISC (CODCLASFIS, CODNATRECEITA, IDNATRECEITA) VALUES ('T1', '101', 7);"
      "UPDATE OR INSERT INTO PRODUTO (CODPROD, CODCLASFIS, CODNATRECEITA, IDNATRECEITA, PRINCIPALFORNEC) VALUES "
      "('TP0001', 'T1', NULL, NULL, '') MATCHING (CODPROD);"
      "UPDATE OR INSERT INTO PRODUTO (CODPROD, CODCLASFIS, CODNATRECEITA, IDNATRECEITA, PRINCIPALFORNEC) VALUES "
      "('TP0002', 'T2', '999', 9, '') MATCHING (CODPROD)");
  struct Caso {
    const char* nome;
    const char* empresa;     // the installation's company name
    const char* cat52Filial; // PARAMECF.USACAT52 of branch 01 (nullptr: no row)
    QStringList pedeCpf;     // PARANFCE of branches 01 and 02 afterwards
    bool colunasEstados;
  };
  const Caso casos[] = {
    {"instalacao nomeada", "ORVALMIRA", "S", {"01|S", "02|N"}, true},
    {"outra caixa", "orvalmira", "S", {"01|S", "02|N"}, false},
    {"brancos ao fim", "ORVALMIRA ", nullptr, {"01|<null>", "02|N"}, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    for (const char* col : {"ALIQICMSST", "BASEICMSST", "MVA"})
      if (valor(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'ESTADOS' AND "
                               "RDB$FIELD_NAME = '%1'").arg(QLatin1String(col))) == "1")
        sql(QStringLiteral("ALTER TABLE ESTADOS DROP %1").arg(QLatin1String(col)));
    sql("DELETE FROM PARAMECF;DELETE FROM PARANFCE;"
        "INSERT INTO PARANFCE (CODEMPRESA, SOLICITARCPFCNPJINICIOVENDA) VALUES ('01', 'N');"
        "INSERT INTO PARANFCE (CODEMPRESA, SOLICITARCPFCNPJINICIOVENDA) VALUES ('02', 'N');"
        "INSERT INTO PARAMECF (CODEMPRESA, USACAT52) VALUES ('02', 'S')");
    if (c.cat52Filial)
      sql(QStringLiteral("INSERT INTO PARAMECF (CODEMPRESA, USACAT52) VALUES ('01', '%1')")
            .arg(QLatin1String(c.cat52Filial)));
    sql("UPDATE PRODUTO SET CODNATRECEITA = '999', IDNATRECEITA = 9 WHERE CODPROD IN ('TP0001', 'TP0002')");
    TSessao::get()->setNomeEmpresa(QString::fromLatin1(c.empresa));
    rodaPasso();
    EXPECT_EQ(linhas("SELECT CODEMPRESA, SOLICITARCPFCNPJINICIOVENDA FROM PARANFCE ORDER BY CODEMPRESA"), c.pedeCpf);
    EXPECT_EQ(linhas("SELECT CODPROD, CODNATRECEITA, IDNATRECEITA FROM PRODUTO WHERE CODPROD IN ('TP0001', 'TP0002') "
                     "ORDER BY CODPROD"),
              QStringList({"TP0001|101|7", "TP0002|<null>|<null>"}));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'ESTADOS' AND "
                    "RDB$FIELD_NAME IN ('ALIQICMSST', 'BASEICMSST', 'MVA')"),
              c.colunasEstados ? "3" : "0");
  }
  TSessao::get()->setFilialLogada(filialAntes);
}

// The IPI situations made where the table is missing, or was made by a run
// cut short before its rows: the rows go in all together, so a failure among
// them leaves none and the next run writes them all. An empty table this step
// did not make (a database made from the dictionary) is left as it is.
TEST_F(PassosBanco1907, SituacoesIPIDeUmaVez)
{
  const QString total = QString::number(FLinhasTabelaCodigos(QStringLiteral("CST_IPI")).size());
  const auto semTabela = [&] { sql("DROP TABLE CST_IPI"); };
  const auto tabelaVazia = [&] {
    sql("DROP TABLE CST_IPI");
    sql("CREATE TABLE CST_IPI (CODCSTIPI VARCHAR2 NOT NULL, DESCRICAO VARCHAR40)");
  };
  for (const auto& [nome, prepara] : {std::pair<const char*, std::function<void()>>{"sem tabela", semTabela},
                                      std::pair<const char*, std::function<void()>>{"tabela vazia", tabelaVazia}}) {
    SCOPED_TRACE(nome);
    prepara();
    rodaPasso();
    const bool vazia = std::string(nome) == "tabela vazia";
    EXPECT_EQ(valor("SELECT COUNT(*) FROM CST_IPI"), vazia ? QStringLiteral("0") : total);
    if (!vazia) EXPECT_EQ(chave("CST_IPI"), "PK_CODCSTIPI:CODCSTIPI");
  }
  // A failure at the middle row.
  semTabela();
  pendente(136);
  TInjecaoFalhas::armar(0, cn());
  roda({136});
  TInjecaoFalhas::desarmar();
  QList<int> insercoes;
  const QStringList textos = TInjecaoFalhas::textos();
  for (int i = 0; i < textos.size(); ++i)
    if (textos[i].trimmed().startsWith(QLatin1String("INSERT INTO CST_IPI"))) insercoes << i + 1;
  ASSERT_GT(insercoes.size(), 2);
  semTabela();
  pendente(136);
  erros.clear();
  TInjecaoFalhas::armar(insercoes[insercoes.size() / 2], cn());
  roda({136});
  TInjecaoFalhas::desarmar();
  EXPECT_FALSE(erros.isEmpty());
  EXPECT_FALSE(gravado(136));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM CST_IPI"), "0");
  rodaPasso();
  EXPECT_EQ(valor("SELECT COUNT(*) FROM CST_IPI"), total);
}

// The SPED E530 table made where it is missing and the invoice item
// complements keyed again, each failure under the step's own title.
TEST_F(PassosBanco1907, TitulosDaTabelaE530EDaChaveDosComplementos)
{
  verificaTitulos(
    136, "Script 19.07",
    {{"CREATE TABLE SPEDREGISTROE530",
      [&] {
        if (valor("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'SPEDREGISTROE530'") == "1")
          sql("DROP TABLE SPEDREGISTROE530");
      },
      QString::fromUtf8("Script 19.07: Criação da tabela Spedregistroe530")},
     {"ALTER TABLE COMPLNFEI DROP CONSTRAINT",
      [&] { chaveAntiga("COMPLNFEI", "PK_COMPLNFEI", "CODEMPRESA,NUMNF,SERIE,CODPROD"); },
      QString::fromUtf8("Removendo chaves primárias COMPLNFEI")}});
  sql("DROP TABLE SPEDREGISTROE530");
  pendente(136);
  erros.clear();
  roda({136});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(colunas("SPEDREGISTROE530"),
            QStringList({"ID INTEIRO NN", "CODEMPRESA VARCHAR2", "PERIODOCOMPETENCIA VARCHAR7",
                         "INDICATIPODEAJUSTE INTEIRO NN", "VALORAJUSTE NUMERICO", "CODIGOAJUSTE VARCHAR3",
                         "INDORIGEMDOCAJUSTE VARCHAR1", "NUMDOCUMENTO VARCHAR20", "DESCRICAOAJUSTE BLOB50"}));
  EXPECT_EQ(chave("SPEDREGISTROE530"), "PK_SPEDREGISTROE530:ID");
}

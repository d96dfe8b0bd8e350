// Step BANCO 18.05 of the older list (entry 123): the digits-only supplier
// invoice number, the widened invoice numbers with their keys, the card
// operators' and fixed-asset credit tables, the RPS counters per branch, the
// professional per branch, the re-sent invoices of early 2014 and the first
// version of the receivable's invoice-number procedure.
#include "UPassosAnterioresTeste.h"
#include "core/base/UExcecao.h"
#include "core/bd/UInjecaoFalhas.h"
#include "schema/steps/UPassosBanco1805.h"

class PassosBanco1805 : public PassosAnterioresTeste {
protected:
  void rodaCorpo()
  {
    erros.clear();
    pAtualizaScript1805(*motor({}), QString(), true);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  }
  QString dominio(const char* tabela, const char* campo)
  {
    return valor(QStringLiteral("SELECT TRIM(RDB$FIELD_SOURCE) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = "
                                "'%1' AND RDB$FIELD_NAME = '%2'")
                   .arg(QString::fromLatin1(tabela), QString::fromLatin1(campo)));
  }
  QString notas(const char* empresa, const char* docto)
  {
    return valor(QStringLiteral("SELECT NFS FROM PRETORNANUMNF('%1', '%2', 'DP', 'C1')")
                   .arg(QString::fromLatin1(empresa), QString::fromLatin1(docto)));
  }
};

// From nothing and again (an older database too): no error, the step
// recorded, its tables with their keys, the dictionary's shape kept.
TEST_F(PassosBanco1805, DoZeroEDeNovo)
{
  pendente(123);
  roda({123});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(gravado(123));
  sql("DELETE FROM SCRIPTS WHERE SCRIPT = 'BANCO NO FORMATO DO DICIONARIO'");
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    rodaCorpo();
  }
  sql("INSERT INTO SCRIPTS (SCRIPT) VALUES ('BANCO NO FORMATO DO DICIONARIO')");
  const struct {
    const char* tabela;
    const char* chave;
  } chaves[] = {
    {"GRUPRODIMG", "PK_GRUPRODIMG:CODGRUPO"},
    {"CIAP_ITEM", "PK_CIAP_ITEM:COD_IMOBILIZADO,CODEMPRESA"},
    {"CIAP_BAIXA_NF", "CIAP_BAIXA_NF:COD_IMOBILIZADO,CODEMPRESA,CODCLIENTE,NUMERONF,SERIE,MODELO"},
    {"CIAP_PARCELAMENTO", "PK_CIAP_PARCELAMENTO:COD_IMOBILIZADO,CODEMPRESA,NUMPARCELA"},
    {"PROFISSIONAL", "PK_PROFISSIONAL:CODPROF,CODEMPRESA"},
    {"RETORNOOPERADORASDECARTAO", ""},
  };
  for (const auto& c : chaves) EXPECT_EQ(chave(QString::fromLatin1(c.tabela)), QString::fromLatin1(c.chave));
  EXPECT_EQ(indices("'IDX_NUMERONFORIGINAL', 'IDX_CHEQUEPREDATADO'"), 2);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PARANFEWS WHERE UFWS = 'GO' AND TIPOWS = '8' AND VERSAOXML = '2.00'"), "2");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PARANFEWS WHERE UFWS = 'AN' AND TIPOWS = 'D' AND VERSAOXML = '1.00'"), "2");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'APAGAR_RESERVA_PRODUTO'"), "1");
  // The numbers keep the dictionary's domains.
  EXPECT_EQ(dominio("NFENTRC", "NUMERONF"), "VARCHAR10");
  EXPECT_EQ(dominio("NFENTRIICMSST", "NUMERONF"), "VARCHAR10");
  EXPECT_TRUE(teste::diferencasDoDicionario(cn()).isEmpty())
    << teste::diferencasDoDicionario(cn()).join('\n').toStdString();
}

// NUMERONFORIGINAL holds the digits of NUMERONF, in order.
TEST_F(PassosBanco1805, NumeroOriginalSoDigitos)
{
  const struct {
    const char* numero;
    const char* original;
  } casos[] = {
    {"000123", "000123"}, {"ABC", ""}, {"12-3A4", "1234"}, {"NF 9 8/7", "987"}, {"1234567890", "1234567890"},
  };
  int n = 0;
  for (const auto& c : casos)
    sql(QStringLiteral("INSERT INTO NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF) VALUES ('01', 'F%1', '%2')")
          .arg(++n)
          .arg(QString::fromLatin1(c.numero)));
  rodaCorpo();
  for (const auto& c : casos)
    EXPECT_EQ(valor(QStringLiteral("SELECT '[' || NUMERONFORIGINAL || ']' FROM NFENTRC WHERE NUMERONF = '%1'")
                      .arg(QString::fromLatin1(c.numero))),
              "[" + QString::fromLatin1(c.original) + "]")
      << c.numero;
}

// A table of the older shape, its number narrower and keyed under a name of
// its own: the number widened, the same key made again, the rows kept.
// Each of its three statements made to fail: reported under its own title,
// the table left as it was.
TEST_F(PassosBanco1805, NumeroAmpliadoComAChaveQueATabelaTem)
{
  const auto estreita = [this] {
    sql("DROP TABLE NFENTRCCOMPL");
    sql("CREATE TABLE NFENTRCCOMPL (CODEMPRESA VARCHAR2 NOT NULL, CODFORNEC VARCHAR6 NOT NULL, NUMERONF VARCHAR9 NOT "
        "NULL, PRODMAT VARCHAR1 NOT NULL, CONSTRAINT CHAVE_NFENTRCCOMPL PRIMARY KEY (CODEMPRESA, CODFORNEC, NUMERONF, "
        "PRODMAT))");
    sql("INSERT INTO NFENTRCCOMPL VALUES ('01', 'F1', '123456789', 'P')");
  };
  const struct {
    const char* comando;
    const char* titulo;
  } falhas[] = {
    {"ALTER TABLE NFENTRCCOMPL DROP CONSTRAINT", "Script 18.05: DROP PK_NFENTRCCOMPL"},
    {"ALTER TABLE NFENTRCCOMPL ALTER NUMERONF TYPE", "Script 18.05: Altera NUMERONF NFENTRCCOMPL para CHAR10"},
    {"ALTER TABLE NFENTRCCOMPL ADD CONSTRAINT", "fbAtualizaEstruturaConstraint TAB:NFENTRCCOMPL CONST:CHAVE_NFENTRCCOMPL"},
  };
  const auto corpo = [this] {
    erros.clear();
    try {
      pAtualizaScript1805(*motor({}), QString(), true);
    } catch (const EErro&) {
      if (cn()->emTransacao()) cn()->cancelar();
    }
  };
  // Counted on runs after the first: the first reads what later runs find
  // held.
  estreita();
  corpo();
  for (const auto& f : falhas) {
    SCOPED_TRACE(f.comando);
    estreita();
    TInjecaoFalhas::armar(0, cn());
    corpo();
    TInjecaoFalhas::desarmar();
    const QStringList textos = TInjecaoFalhas::textos();
    int n = 0;
    while (n < textos.size() && !textos[n].startsWith(QLatin1String(f.comando))) ++n;
    ASSERT_LT(n++, textos.size());
    estreita();
    TInjecaoFalhas::armar(n, cn());
    corpo();
    TInjecaoFalhas::desarmar();
    ASSERT_TRUE(TInjecaoFalhas::comandoFalho().startsWith(QLatin1String(f.comando)))
      << TInjecaoFalhas::comandoFalho().toStdString();
    ASSERT_FALSE(erros.isEmpty());
    EXPECT_TRUE(erros.first().startsWith(QString::fromLatin1(f.titulo) + " | Exceção: ")) << erros.first().toStdString();
    EXPECT_EQ(dominio("NFENTRCCOMPL", "NUMERONF"), "VARCHAR9");
    EXPECT_EQ(chave("NFENTRCCOMPL"), "CHAVE_NFENTRCCOMPL:CODEMPRESA,CODFORNEC,NUMERONF,PRODMAT");
    EXPECT_EQ(valor("SELECT LIST(NUMERONF) FROM NFENTRCCOMPL"), "123456789");
  }
  estreita();
  rodaCorpo();
  EXPECT_EQ(dominio("NFENTRCCOMPL", "NUMERONF"), "VARCHAR10");
  EXPECT_EQ(chave("NFENTRCCOMPL"), "CHAVE_NFENTRCCOMPL:CODEMPRESA,CODFORNEC,NUMERONF,PRODMAT");
  sql("INSERT INTO NFENTRCCOMPL VALUES ('01', 'F1', '1234567890', 'P')");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM NFENTRCCOMPL"), "2");
  EXPECT_THROW(sql("INSERT INTO NFENTRCCOMPL VALUES ('01', 'F1', '1234567890', 'P')"), EErro);
}

// One RPS counter per branch: the shared value where the branch has
// batches, 0 where it has none; one that is higher already is not lowered.
TEST_F(PassosBanco1805, ContadorRpsPorFilial)
{
  sql("DELETE FROM PARANFSE");
  sql("INSERT INTO PARANFSE (CODEMPRESA) VALUES ('01')");
  sql("INSERT INTO PARANFSE (CODEMPRESA) VALUES ('02')");
  sql("INSERT INTO PARANFSE (CODEMPRESA) VALUES ('03')");
  sql("INSERT INTO LOTENFSE (CODEMPRESA, LOTE, NUMERORPS, SERIERPS, TIPORPS, CODCLIENTE) VALUES ('01', 1, 1, '1', '1', '')");
  sql("INSERT INTO LOTENFSE (CODEMPRESA, LOTE, NUMERORPS, SERIERPS, TIPORPS, CODCLIENTE) VALUES ('03', 1, 1, '1', '1', '')");
  sql("SET GENERATOR G_NUMERORPS TO 57");
  sql("CREATE GENERATOR G_NUMERORPS03");
  sql("SET GENERATOR G_NUMERORPS03 TO 90");
  rodaCorpo();
  const struct {
    const char* gerador;
    const char* valor;
  } casos[] = {{"G_NUMERORPS01", "57"}, {"G_NUMERORPS02", "0"}, {"G_NUMERORPS03", "90"}};
  for (const auto& c : casos)
    EXPECT_EQ(valor(QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(QString::fromLatin1(c.gerador))),
              QString::fromLatin1(c.valor))
      << c.gerador;
}

// The professional's branch goes to the orders' complements (none when the
// professional is not there) before the key takes the branch.
TEST_F(PassosBanco1805, FilialDoProfissional)
{
  sql("ALTER TABLE PROFISSIONAL DROP CONSTRAINT " + valor("SELECT TRIM(RDB$CONSTRAINT_NAME) FROM "
                                                          "RDB$RELATION_CONSTRAINTS WHERE RDB$RELATION_NAME = "
                                                          "'PROFISSIONAL' AND RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"));
  sql("ALTER TABLE PROFISSIONAL ADD CONSTRAINT PK_PROFISSIONAL PRIMARY KEY (CODPROF)");
  sql("INSERT INTO PROFISSIONAL (CODPROF, CODEMPRESA, NOME, PESSOA_FJ, CGCCPF) VALUES ('P1', '02', 'ANA', 'F', '1')");
  sql("INSERT INTO COMPPEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, CODPROF) VALUES ('01', 'PV', '1', "
      "'C1', 'P1')");
  sql("INSERT INTO COMPPEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, CODPROF) VALUES ('01', 'PV', '2', "
      "'C1', 'ZZ')");
  rodaCorpo();
  EXPECT_EQ(teste::linhasConsulta(cn(), "SELECT TRIM(CODPEDIDO), COALESCE(CODEMPRESAPROF, '-') FROM COMPPEDIDOC "
                                        "ORDER BY CODPEDIDO"),
            QStringList({"1|02", "2|-"}));
  EXPECT_EQ(chave("PROFISSIONAL"), "PK_PROFISSIONAL:CODPROF,CODEMPRESA");
  sql("INSERT INTO PROFISSIONAL (CODPROF, CODEMPRESA, NOME, PESSOA_FJ, CGCCPF) VALUES ('P1', '03', 'ANA', 'F', '1')");
}

// The invoices of the 2014 outage are sent again once; a card-file address
// already given stays.
TEST_F(PassosBanco1805, NotasDe2014UmaVezEEnderecoDoCartao)
{
  sql("UPDATE PARANF SET FLAGNFWS = 0");
  sql("INSERT INTO NFSAIDC (CODEMPRESA, NUMNF, SERIE, DT_EMISSAO, CODCLIENTE) VALUES ('01', '1', '1', '2014-02-01', '')");
  sql("INSERT INTO NFSAIDC (CODEMPRESA, NUMNF, SERIE, DT_EMISSAO, CODCLIENTE) VALUES ('01', '2', '1', '2014-03-01', '')");
  sql("INSERT INTO COMPLNFE (CODEMPRESA, NUMNF, SERIE, SINCEMISSAO, SINCERRO) VALUES ('01', '1', '1', 2, 'X')");
  sql("INSERT INTO COMPLNFE (CODEMPRESA, NUMNF, SERIE, SINCEMISSAO, SINCERRO) VALUES ('01', '2', '1', 2, 'X')");
  // The service invoices of the same period too, by their invoice's series.
  for (const char* lote : {"1|1|1", "2|2|1", "3|1|2"})
    sql(QStringLiteral("INSERT INTO LOTENFSE (CODEMPRESA, LOTE, NUMERORPS, SERIERPS, TIPORPS, NUMNF, SERIENF, "
                       "SINCEMISSAO, SINCERRO, CODCLIENTE) VALUES ('01', %1, '%1', '1', '1', '%2', '%3', 2, 'X', '')")
          .arg(QString::fromLatin1(lote).section('|', 0, 0), QString::fromLatin1(lote).section('|', 1, 1),
               QString::fromLatin1(lote).section('|', 2, 2)));
  sql("UPDATE PARAREC SET URLWSCARTAO = 'https://cartao.exemplo/ws'");
  rodaCorpo();
  EXPECT_EQ(teste::linhasConsulta(cn(), "SELECT NUMNF, SINCEMISSAO, COALESCE(SINCERRO, '') FROM COMPLNFE ORDER BY "
                                        "NUMNF"),
            QStringList({"1|1|", "2|2|X"}));
  EXPECT_EQ(teste::linhasConsulta(cn(), "SELECT LOTE, SINCEMISSAO, COALESCE(SINCERRO, '') FROM LOTENFSE ORDER BY "
                                        "LOTE"),
            QStringList({"1|1|", "2|2|X", "3|2|X"}));
  EXPECT_EQ(valor("SELECT MIN(FLAGNFWS) FROM PARANF"), "1");
  sql("UPDATE COMPLNFE SET SINCEMISSAO = 2");
  rodaCorpo();
  EXPECT_EQ(valor("SELECT MIN(SINCEMISSAO) FROM COMPLNFE"), "2");
  EXPECT_EQ(valor("SELECT MIN(URLWSCARTAO) FROM PARAREC"), "https://cartao.exemplo/ws");
  // Without one, the card-file service's address.
  sql("UPDATE PARAREC SET URLWSCARTAO = ''");
  rodaCorpo();
  EXPECT_TRUE(valor("SELECT MIN(URLWSCARTAO) FROM PARAREC").endsWith(":2020/ziv_arquivocartao_modelo/cxf/ArquivoCartao?wsdl"))
    << valor("SELECT MIN(URLWSCARTAO) FROM PARAREC").toStdString();
}

// The two versions of PRETORNANUMNF: cancelled invoices count in the first
// and not in the second; an invoice of several orders is found in every
// series by the first and only where it is valid by the second; an answer
// that would pass its 100 characters fails the call instead of being cut.
TEST_F(PassosBanco1805, NotasDoRecebivel)
{
  sql("INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMDOCORIG) VALUES ('01', 'DP', 'D1', "
      "'C1', 'PV00000001')");
  sql("INSERT INTO NFSAIDC (CODEMPRESA, NUMNF, SERIE, CODCLIENTE, TIPOPEDIDO, CODPEDIDO, CANCELADO) VALUES ('01', "
      "'100', '1', 'C1', 'PV', '00000001', 'S')");
  sql("INSERT INTO NFSAIDC (CODEMPRESA, NUMNF, SERIE, CODCLIENTE, TIPOPEDIDO, CODPEDIDO, CANCELADO) VALUES ('01', "
      "'101', '1', 'C1', 'PV', '00000001', 'N')");
  // A coupon: 56, point of sale 01, number 000123.
  sql("INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMDOCORIG) VALUES ('01', 'DP', 'D2', "
      "'C1', '5601000123')");
  // An order invoiced seven times (entries of 14 characters: 94 in all,
  // the trailing separator cut), and one invoiced eight times (108).
  sql("INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMDOCORIG) VALUES ('01', 'DP', 'D3', "
      "'C1', 'PV00000003')");
  sql("INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMDOCORIG) VALUES ('01', 'DP', 'D6', "
      "'C1', 'PV00000006')");
  for (int i = 0; i < 8; ++i)
    for (const char* pedido : {"00000003", "00000006"})
      if (i < 7 || QLatin1String(pedido) == QLatin1String("00000006"))
        sql(QStringLiteral("INSERT INTO NFSAIDC (CODEMPRESA, NUMNF, SERIE, CODCLIENTE, TIPOPEDIDO, CODPEDIDO) VALUES "
                           "('01', '%1', '1', 'C1', 'PV', '%2')")
              .arg(QLatin1String(pedido) == QLatin1String("00000003") ? 30000000 + i : 60000000 + i)
              .arg(QLatin1String(pedido)));
  // Nothing found.
  sql("INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMDOCORIG) VALUES ('01', 'DP', 'D4', "
      "'C1', 'PV00000009')");
  // An invoice of several orders, its number in two series (the second
  // cancelled).
  sql("INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMDOCORIG) VALUES ('01', 'DP', 'D5', "
      "'C1', 'NF0000005001')");
  for (const char* nf : {"1|N", "2|S"}) {
    const QStringList p = QString::fromLatin1(nf).split('|');
    sql(QStringLiteral("INSERT INTO NFSAIDC (CODEMPRESA, NUMNF, SERIE, CODCLIENTE, CANCELADO) VALUES ('01', "
                       "'00000050', '%1', 'C1', '%2')")
          .arg(p[0], p[1]));
    sql(QStringLiteral("INSERT INTO NFEPEDI (CODEMPRESA, NUMNF, SERIE, CODEMPRESAPEDIDO, TIPOPEDIDO, CODPEDIDO) "
                       "VALUES ('01', '00000050', '%1', '01', 'PV', 'P%1')")
          .arg(p[0]));
  }
  // A grouped receivable: its group invoice covers an order imported by an
  // order invoiced twice (once cancelled) and by the orders of two coupons
  // (one cancelled).
  sql("INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMDOCORIG) VALUES ('01', 'DP', 'FAT00007A', "
      "'C1', '')");
  sql("INSERT INTO DOCURECFATURA (CODEMPRESA, CODCLIENTE, TIPODOCTO, CODDOCTO, FATURA, NUMDOCORIG) VALUES ('01', "
      "'C1', 'DP', 'X1', 'FAT00007', 'PV000777')");
  for (const char* linha : {"PV|00000701|701|N", "PV|00000701|702|S", "56|01000555|000555|N", "56|01000556|000556|S"}) {
    const QStringList p = QString::fromLatin1(linha).split('|');
    if (p[0] == "PV" && p[2] == "701")
      sql("INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, TIPOPEDIDOIMPORTADO, "
          "CODPEDIDOIMPORTADO) VALUES ('01', 'PV', '00000701', 'C1', 'PV', '000777')");
    if (p[0] == "PV") {
      sql(QStringLiteral("INSERT INTO NFSAIDC (CODEMPRESA, NUMNF, SERIE, CODCLIENTE, TIPOPEDIDO, CODPEDIDO, CANCELADO) "
                         "VALUES ('01', '%1', '1', 'C1', 'PV', '%2', '%3')")
            .arg(p[2], p[1], p[3]));
      continue;
    }
    sql(QStringLiteral("INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, TIPOPEDIDOIMPORTADO, "
                       "CODPEDIDOIMPORTADO) VALUES ('01', '56', '%1', 'C1', 'PV', '000777')")
          .arg(p[1]));
    sql(QStringLiteral("INSERT INTO ENCERRA (CODEMPRESA, PDV, CUPOM, CODCLIENTE, CANCELADO) VALUES ('01', '0001', "
                       "'%1', 'C1', '%2')")
          .arg(p[2], p[3]));
  }
  QString muitas;
  for (int i = 0; i < 7; ++i) muitas += (i ? " || " : "") + QString::number(30000000 + i) + "/1";
  const struct {
    bool soValidas;
    const char* docto;
    QString nfs; // empty with `falha`: the call fails
    bool falha;
  } casos[] = {
    {false, "D1", "100/1 || 101/1", false},        {true, "D1", "101/1", false},
    {false, "D2", "000123/01", false},             {true, "D2", "000123/01", false},
    {false, "D3", muitas, false},                  {true, "D3", muitas, false},
    {false, "D6", {}, true},                       {true, "D6", {}, true},
    {false, "D4", "", false},                      {true, "D4", "", false},
    {false, "D5", "00000050/1 || 00000050/2", false}, {true, "D5", "00000050/1", false},
    {false, "FAT00007A", "701/1 || 702/1 || 000555/0001 || 000556/0001", false},
    {true, "FAT00007A", "701/1 || 000555/0001", false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.docto) + (c.soValidas ? " 18.08" : " 18.05"));
    erros.clear();
    PInstalaPRetornaNumNf(*motor({}), c.soValidas, QStringLiteral("teste"));
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    if (c.falha)
      EXPECT_THROW(notas("01", c.docto), EErro);
    else
      EXPECT_EQ(notas("01", c.docto), c.nfs);
  }
}

// The tables the step makes, where the database lacks them: each column in
// its order, with its domain, null rule and default, and the key.
TEST_F(PassosBanco1805, TabelasNovasComoOPassoAsFaz)
{
  const struct {
    const char* tabela;
    QStringList colunas;
    const char* chave;
  } casos[] = {
    {"GRUPRODIMG", {"CODGRUPO CHAR3 NN", "FOTO BLOBBINARIO"}, "PK_GRUPRODIMG:CODGRUPO"},
    {"ARQRETORNOOPERADORASDECARTAO",
     {"DATA DATA NN", "HORA VARCHAR8 NN", "OPERADORA VARCHAR1", "USUARIO VARCHAR10", "ARQUIVO VARCHAR60",
      "CONTEUDO BLOB50"},
     ""},
    {"RETORNOOPERADORASDECARTAO",
     {"TIPOMOVIMENTO VARCHAR1 NN", "OPERADORA VARCHAR1 NN", "DTEMISSAO DATA", "DTCREDITO DATA NN",
      "CONTRATO VARCHAR10 NN", "CODAUTORIZACAO VARCHAR10 NN", "DOCTOAUTORIZACAO VARCHAR10", "NUMEROPARCELA INTEIRO =0",
      "VALOR NUMERICO =0", "STATUS INTEIRO =0", "MOTIVO VARCHAR250", "DATAPROCESSA DATA", "USUARIOPROCESSA VARCHAR10",
      "DATABAIXA DATA", "USUARIOBAIXA VARCHAR10", "NUMERORO VARCHAR10", "STATUSRETORNO INTEIRO =0",
      "CODDOCTO VARCHAR15", "TIPODOCTO VARCHAR2", "CODCLIENTE VARCHAR8", "CODEMPRESA VARCHAR2", "DTMOVIBAN DATA"},
     ""},
    {"CIAP_ITEM",
     {"COD_IMOBILIZADO VARCHAR20 NN", "CODEMPRESA VARCHAR2 NN", "DESCRICAO VARCHAR60", "TIPO INTEIRO",
      "REFARQFISCAL DATA", "TOTALICMS NUMERICO", "QTDPARCELAS INTEIRO", "REFINIAPROPRIACAO DATA", "STATUSIMOB INTEIRO",
      "VIDAUTIL INTEIRO", "ITEMINCLUSOARQFISCAL INTEIRO", "CONTACONTABIL VARCHAR20"},
     "PK_CIAP_ITEM:COD_IMOBILIZADO,CODEMPRESA"},
    // The supplier's invoice number takes the dictionary's ten characters.
    {"CIAP_NF",
     {"COD_IMOBILIZADO VARCHAR20 NN", "CODEMPRESA VARCHAR2 NN", "CODFORNEC VARCHAR6 NN", "NUMERONF VARCHAR10 NN",
      "SERIE VARCHAR3 NN", "MODELO VARCHAR2 NN"},
     "PK_CIAP_NF:COD_IMOBILIZADO,CODEMPRESA,CODFORNEC,NUMERONF,SERIE,MODELO"},
    {"CIAP_NFITEM",
     {"COD_IMOBILIZADO VARCHAR20 NN", "CODEMPRESA VARCHAR2 NN", "CODFORNEC VARCHAR6 NN", "NUMERONF VARCHAR10 NN",
      "SERIE VARCHAR3 NN", "MODELO VARCHAR2 NN", "CODPROD VARCHAR6 NN"},
     "PK_CIAP_NFITEM:COD_IMOBILIZADO,CODEMPRESA,CODFORNEC,NUMERONF,SERIE,MODELO,CODPROD"},
    {"CIAP_PARCELAMENTO",
     {"COD_IMOBILIZADO VARCHAR20 NN", "CODEMPRESA VARCHAR2 NN", "NUMPARCELA INTEIRO NN", "REFERENCIA DATA",
      "ICMSAPROPRIAR NUMERICO", "REFARQFISCAL DATA", "INDPARTICIPACAO NUMERICO", "ICMSAPROPRIADO NUMERICO",
      "PARCINCARQFISCAL INTEIRO"},
     "PK_CIAP_PARCELAMENTO:COD_IMOBILIZADO,CODEMPRESA,NUMPARCELA"},
    {"CIAP_BAIXA",
     {"COD_IMOBILIZADO VARCHAR20 NN", "CODEMPRESA VARCHAR2 NN", "STATUSBAIXA INTEIRO", "REFBAIXA DATA",
      "REFARQFISCAL DATA", "BAIXAINCARQFISCAL INTEIRO"},
     "PK_CIAP_BAIXA:COD_IMOBILIZADO,CODEMPRESA"},
    {"CIAP_BAIXA_NF",
     {"COD_IMOBILIZADO VARCHAR20 NN", "CODEMPRESA VARCHAR2 NN", "CODCLIENTE VARCHAR8 NN", "NUMERONF VARCHAR9 NN",
      "SERIE VARCHAR3 NN", "MODELO VARCHAR2 NN"},
     "CIAP_BAIXA_NF:COD_IMOBILIZADO,CODEMPRESA,CODCLIENTE,NUMERONF,SERIE,MODELO"},
    {"CIAP_BAIXA_NFITEM",
     {"COD_IMOBILIZADO VARCHAR20 NN", "CODEMPRESA VARCHAR2 NN", "CODCLIENTE VARCHAR8 NN", "NUMERONF VARCHAR9 NN",
      "SERIE VARCHAR3 NN", "MODELO VARCHAR2 NN", "CODPROD VARCHAR6 NN"},
     "PK_CIAP_BAIXA_NFITEM:COD_IMOBILIZADO,CODEMPRESA,CODCLIENTE,NUMERONF,SERIE,MODELO,CODPROD"},
  };
  for (const auto& c : casos) sql(QStringLiteral("DROP TABLE %1").arg(QLatin1String(c.tabela)));
  rodaCorpo();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tabela);
    EXPECT_EQ(colunas(QString::fromLatin1(c.tabela)), c.colunas);
    EXPECT_EQ(chave(QString::fromLatin1(c.tabela)), QString::fromLatin1(c.chave));
  }
}

// LTRIM and RTRIM of the server's function library declared where the
// database lacks them, each failure under its own title; a second run
// declares nothing again.
TEST_F(PassosBanco1805, FuncoesDeAparar)
{
  const auto prepara = [&] {
    for (const char* f : {"LTRIM", "RTRIM"})
      if (valor(QStringLiteral("SELECT COUNT(*) FROM RDB$FUNCTIONS WHERE RDB$FUNCTION_NAME = '%1'")
                  .arg(QLatin1String(f))) == "1")
        sql(QStringLiteral("DROP EXTERNAL FUNCTION %1").arg(QLatin1String(f)));
  };
  verificaTitulos(123, "Script 18.05",
                  {{"DECLARE EXTERNAL FUNCTION LTRIM", prepara, "Script 18.05: Cria UDF LTRIM"},
                   {"DECLARE EXTERNAL FUNCTION RTRIM", prepara, "Script 18.05: Cria UDF RTRIM"}});
  prepara();
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    pendente(123);
    erros.clear();
    roda({123});
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(linhas("SELECT TRIM(RDB$FUNCTION_NAME), TRIM(RDB$ENTRYPOINT), TRIM(RDB$MODULE_NAME) FROM RDB$FUNCTIONS "
                     "WHERE RDB$FUNCTION_NAME IN ('LTRIM', 'RTRIM') ORDER BY 1"),
              QStringList({"LTRIM|IB_UDF_ltrim|ib_udf", "RTRIM|IB_UDF_rtrim|ib_udf"}));
  }
}

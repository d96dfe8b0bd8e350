// Step BANCO 18.12 of the older list (entry 125): NF-e layout 3.10 and its
// web services, the emission time of the invoices, the sale types' price
// mode, the card and goal registers.
#include "UPassosAnterioresTeste.h"
#include "core/base/UExcecao.h"
#include "core/sessao/USessao.h"
#include "schema/steps/UPassosBanco1812.h"

class PassosBanco1812 : public PassosAnterioresTeste {
protected:
  QString contaWs(const QString& condicao = QStringLiteral("1 = 1"))
  {
    return valor("SELECT COUNT(*) FROM PARANFEWS WHERE " + condicao);
  }
  QString servicos(const QString& uf, const QString& ambiente)
  {
    return valor("SELECT LIST(TRIM(TIPOWS), '') FROM (SELECT TIPOWS FROM PARANFEWS WHERE UFWS = '" + uf +
                 "' AND TIPOAMB = '" + ambiente + "' AND VERSAOXML IN ('3.10', '1.00') ORDER BY TIPOWS)");
  }
};

// From nothing and again: no error, recorded, every table and key as the
// dictionary has them, no layout 1.10 service left.
TEST_F(PassosBanco1812, DoZeroEDeNovo)
{
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    pendente(125);
    erros.clear();
    roda({125});
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_TRUE(gravado(125));
    EXPECT_EQ(contaWs("VERSAOXML NOT IN ('3.10', '1.00')"), "0");
    EXPECT_EQ(contaWs("TIPOWS = 'D' AND VERSAOXML <> '1.00'"), "0");
    EXPECT_EQ(chave("PARANFEWS"), "PK_PARANFEWS:UFWS,TIPOWS,TIPOAMB,VERSAOXML");
    EXPECT_EQ(chave("OPERADORA"), "PK_OPERADORA:CODOPERADORA");
    EXPECT_EQ(chave("METAPORVALOR"), "PK_METAPORVALOR:CODVENDEDOR,MESANO");
    EXPECT_EQ(chave("COMISSAOPORMETA"), "PK_IDMETA:CODMETA");
    EXPECT_EQ(chave("COMPLEMENTOPEDIDOECOM"), "PK_COMPLEMENTOPEDIDOECOM:CODEMPRESA,TIPOPEDIDO,CODPEDIDO");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM PARANFE WHERE VERSAOLAYOUT <> '3.10'"), "0");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM PARANFEXSD WHERE VERSAOXML = '3.10'"), "9");
  }
  EXPECT_TRUE(teste::diferencasDoDicionario(cn()).isEmpty())
    << teste::diferencasDoDicionario(cn()).join('\n').toStdString();
}

// The 172 rows of layout 3.10, exactly the services each authority runs; a
// second run replaces the addresses and adds nothing.
TEST_F(PassosBanco1812, ServicosDaVersao310)
{
  sql("DELETE FROM PARANFEWS");
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    PAtualizaWebServicesNFe310(*motor({}));
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(contaWs(), "172");
    EXPECT_EQ(contaWs("VERSAOXML = '3.10'"), "172");
    EXPECT_EQ(contaWs("TIPOAMB = '2'"), "84");
    EXPECT_EQ(contaWs("URLWS NOT LIKE 'https://%'"), "0");
    sql("UPDATE PARANFEWS SET URLWS = 'x' WHERE UFWS = 'SP'");
  }
  PAtualizaWebServicesNFe310(*motor({}));
  EXPECT_EQ(contaWs("URLWS = 'x'"), "0");
  struct Caso {
    const char* uf;
    const char* ambiente;
    const char* servicos;
  };
  for (const Caso& c : {Caso{"MG", "1", "23"}, Caso{"MG", "2", "123567"}, Caso{"MT", "2", "237"},
                        Caso{"MT", "1", "12345678"}, Caso{"BA", "2", "123456"}, Caso{"AN", "1", "123568D"},
                        Caso{"VA", "2", "1236"}, Caso{"MS", "1", "12356"}})
    EXPECT_EQ(servicos(c.uf, c.ambiente), c.servicos) << c.uf << c.ambiente;
  EXPECT_EQ(valor("SELECT URLWS FROM PARANFEWS WHERE UFWS = 'RS' AND TIPOWS = '5' AND TIPOAMB = '2'"),
            "https://homologacao.nfe.sefaz.rs.gov.br/ws/nfeinutilizacao/nfeinutilizacao2.asmx");
  EXPECT_EQ(valor("SELECT URLWS FROM PARANFEWS WHERE UFWS = 'PE' AND TIPOWS = '2' AND TIPOAMB = '1'"),
            "https://nfe.sefaz.pe.gov.br/nfe-service/services/NfeAutorizacao?wsdl");
}

// A database whose services were keyed without the layout version and still
// hold layout 2.00 rows: the 3.10 rows are written beside them (no
// collision), and each authority, service and environment ends with one
// row of 3.10 (the download service at 1.00).
TEST_F(PassosBanco1812, ChaveDosServicosComAVersao)
{
  sql("DELETE FROM PARANFEWS");
  const QString pk = valor("SELECT TRIM(RDB$CONSTRAINT_NAME) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$RELATION_NAME = "
                           "'PARANFEWS' AND RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'");
  sql("ALTER TABLE PARANFEWS DROP CONSTRAINT " + pk);
  sql("ALTER TABLE PARANFEWS ADD CONSTRAINT PK_PARANFEWS PRIMARY KEY (UFWS, TIPOWS, TIPOAMB)");
  sql("INSERT INTO PARANFEWS (UFWS, TIPOWS, TIPOAMB, URLWS, VERSAOXML) VALUES ('SP', '1', '1', 'velha', '2.00')");
  sql("INSERT INTO PARANFEWS (UFWS, TIPOWS, TIPOAMB, URLWS, VERSAOXML) VALUES ('SP', '2', '1', 'velha', '1.10')");
  sql("INSERT INTO PARANFEWS (UFWS, TIPOWS, TIPOAMB, URLWS, VERSAOXML) VALUES ('AN', 'D', '1', 'velha', '2.00')");
  sql("INSERT INTO PARANFEWS (UFWS, TIPOWS, TIPOAMB, URLWS, VERSAOXML) VALUES ('RJ', '1', '1', 'propria', '2.00')");
  pendente(125);
  roda({125});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(gravado(125));
  EXPECT_EQ(chave("PARANFEWS"), "PK_PARANFEWS:UFWS,TIPOWS,TIPOAMB,VERSAOXML");
  EXPECT_EQ(contaWs(), "173");
  EXPECT_EQ(linhas("SELECT VERSAOXML, URLWS FROM PARANFEWS WHERE UFWS = 'SP' AND TIPOWS = '1' AND TIPOAMB = '1'"),
            QStringList{"3.10|https://nfe.fazenda.sp.gov.br/ws/nfestatusservico2.asmx"});
  EXPECT_EQ(linhas("SELECT VERSAOXML, URLWS FROM PARANFEWS WHERE UFWS = 'AN' AND TIPOWS = 'D' AND TIPOAMB = '1'"),
            QStringList{"1.00|https://www.nfe.fazenda.gov.br/NfeDownloadNF/NfeDownloadNF.asmx"});
  EXPECT_EQ(linhas("SELECT VERSAOXML, URLWS FROM PARANFEWS WHERE UFWS = 'RJ'"), QStringList{"3.10|propria"});
  EXPECT_EQ(contaWs("VERSAOXML = '1.10'"), "0");
}

// The emission time is the exit time less one minute.
TEST(HoraEmissao, DaHoraDeSaida)
{
  struct Caso {
    const char* saida;
    const char* emissao;
  };
  for (const Caso& c : {Caso{"14:00", "13:59:00"}, Caso{"09:05:30", "09:04:00"}, Caso{"10:01", "10:00:00"},
                        Caso{"23:59", "23:58:00"}, Caso{"00:00", "00:00"}, Caso{"00:01", "00:00:00"},
                        Caso{"01:00", "00:59:00"}, Caso{"", "00:00:00"}, Caso{"8:30", ""}, Caso{"ab:cd", ""},
                        Caso{"25:00", ""}, Caso{"12-30", ""}, Caso{"12:6", ""}})
    EXPECT_EQ(FHoraEmissaoDaHoraSaida(QString::fromLatin1(c.saida)), QString::fromLatin1(c.emissao)) << c.saida;
}

// The invoices take it: a row whose exit time is not "hh:mm" keeps an empty
// emission time and is reported, the others are filled, a filled one stays.
TEST_F(PassosBanco1812, HoraEmissaoDasNotas)
{
  struct Caso {
    const char* numero;
    const char* saida;
    const char* emissaoAntes;
    const char* emissaoDepois;
  };
  const Caso casos[] = {{"1", "14:00", nullptr, "13:59:00"}, {"2", "8:30", nullptr, ""},
                        {"3", "00:00", "", "00:00"},          {"4", "10:00", "07:00:00", "07:00:00"},
                        {"5", "", nullptr, ""}};
  for (const Caso& c : casos)
    sql(QStringLiteral("INSERT INTO NFSAIDC (CODEMPRESA, NUMNF, SERIE, HORASAIDA, HORAEMISSAO, CODCLIENTE) VALUES ('01', '%1', "
                       "'1', '%2', %3, '')")
          .arg(c.numero, c.saida, c.emissaoAntes ? "'" + QString::fromLatin1(c.emissaoAntes) + "'" : "NULL"));
  pendente(125);
  roda({125});
  EXPECT_TRUE(gravado(125));
  ASSERT_EQ(erros.size(), 1) << erros.join('\n').toStdString();
  EXPECT_TRUE(erros.first().contains("8:30")) << erros.first().toStdString();
  for (const Caso& c : casos)
    EXPECT_EQ(valor(QStringLiteral("SELECT COALESCE(HORAEMISSAO, '') FROM NFSAIDC WHERE NUMNF = '%1'").arg(c.numero)),
              c.emissaoDepois)
      << c.numero;
}

// A text price mode becomes an integer, values kept (a text that is no
// number is left empty); an integer one is left alone.
TEST_F(PassosBanco1812, UsarPrecoInteiro)
{
  sql("ALTER TABLE TIPOVENDA DROP USARPRECO");
  sql("ALTER TABLE TIPOVENDA ADD USARPRECO VARCHAR(2)");
  sql("INSERT INTO TIPOVENDA (CODTVENDA, USARPRECO) VALUES ('T1', '1')");
  sql("INSERT INTO TIPOVENDA (CODTVENDA, USARPRECO) VALUES ('T2', '2')");
  sql("INSERT INTO TIPOVENDA (CODTVENDA, USARPRECO) VALUES ('T3', 'X')");
  for (int vez = 0; vez < 2; ++vez) {
    pendente(125);
    roda({125});
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(linhas("SELECT CODTVENDA, COALESCE(CAST(USARPRECO AS VARCHAR(5)), 'nulo') FROM TIPOVENDA WHERE "
                     "CODTVENDA IN ('T1', 'T2', 'T3') ORDER BY CODTVENDA"),
              QStringList({"T1|1", "T2|2", "T3|nulo"}));
    EXPECT_EQ(valor("SELECT F.RDB$FIELD_TYPE FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = "
                    "R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = 'TIPOVENDA' AND R.RDB$FIELD_NAME = 'USARPRECO'"),
              "8");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'TIPOVENDA' AND "
                    "RDB$FIELD_NAME = 'TEMP'"),
              "0");
  }
}

// Sale types without terms validate both; with terms, empty ones get "N".
TEST_F(PassosBanco1812, ValidacaoDosPrazos)
{
  sql("INSERT INTO TIPOVENDA (CODTVENDA, VALIDAPRAZOCONVENIO, VALIDAPRAZOFINANCEIRA) VALUES ('S1', 'N', 'N')");
  sql("INSERT INTO TIPOVENDA (CODTVENDA) VALUES ('C1')");
  sql("INSERT INTO TIPOVENDA (CODTVENDA, VALIDAPRAZOCONVENIO, VALIDAPRAZOFINANCEIRA) VALUES ('C2', 'S', 'N')");
  sql("INSERT INTO PRAZOSTIPOVENDA (CODTVENDA, CODPRAZO) VALUES ('C1', '001')");
  sql("INSERT INTO PRAZOSTIPOVENDA (CODTVENDA, CODPRAZO) VALUES ('C2', '001')");
  pendente(125);
  roda({125});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(linhas("SELECT CODTVENDA, VALIDAPRAZOCONVENIO, VALIDAPRAZOFINANCEIRA FROM TIPOVENDA WHERE CODTVENDA IN "
                   "('S1', 'C1', 'C2') ORDER BY CODTVENDA"),
            QStringList({"C1|N|N", "C2|S|N", "S1|S|S"}));
}

// The data the step carries over. The municipality of the NFS-e service list
// comes from the city of the first branch with NFS-e parameters in an
// environment, else of the first with NF-e ones, else it is empty; a row
// without an activity keeps its empty municipality, and each product takes
// the activity of its municipality. Once: the operator of an NFC-e (from
// the user of its order; neither an NF-e nor a voided NFC-e), the price
// checks of invoicing as integer modes, the NFC-e event services of version
// 1.00 in place of those of 3.10, the QR-code services of RJ, the card-return
// dates before 1991 emptied, the ST margin parameter of other customers.
TEST_F(PassosBanco1812, DadosConvertidos)
{
  sql("INSERT INTO CIDADES (CODCIDADE, CODMUNICIPIO) VALUES ('Z0001', '1111111');"
      "INSERT INTO CIDADES (CODCIDADE, CODMUNICIPIO) VALUES ('Z0002', '2222222');"
      "INSERT INTO FILIAIS (CODEMPRESA, CODCIDADE) VALUES ('Z1', 'Z0001');"
      "INSERT INTO FILIAIS (CODEMPRESA, CODCIDADE) VALUES ('Z2', 'Z0002');"
      "INSERT INTO PARANFE (CODEMPRESA) VALUES ('Z1');"
      "INSERT INTO PARANFSE (CODEMPRESA) VALUES ('Z2');"
      "INSERT INTO PRODUTODETALHE (CODPROD, CODIGOATIVIDADE, CODIGOLISTASERVICO) VALUES ('ZP1', 'AT1', 'L1')");
  // Once.
  sql("INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, USUARIO) VALUES ('01', '55', 'ZPED1', 'ANA');"
      "INSERT INTO CADOPER (CODOPER, USUARIO) VALUES ('00007', 'ANA');"
      "INSERT INTO NFSAIDC (CODEMPRESA, NUMNF, SERIE, TIPOPEDIDO, CODPEDIDO, CANCELADO, CODCLIENTE) "
      "VALUES ('01', 'Z1', '10', '55', 'ZPED1', 'N', '');"
      "INSERT INTO NFSAIDC (CODEMPRESA, NUMNF, SERIE, TIPOPEDIDO, CODPEDIDO, CANCELADO, CODCLIENTE) "
      "VALUES ('01', 'Z2', '1', '55', 'ZPED1', 'N', '');"
      "INSERT INTO NFSAIDC (CODEMPRESA, NUMNF, SERIE, TIPOPEDIDO, CODPEDIDO, CANCELADO, CODCLIENTE) "
      "VALUES ('01', 'Z3', '79', '55', 'ZPED1', 'S', '')");
  sql("ALTER TABLE PARAFAT ADD BLVDPRVISTA VARCHAR(1);ALTER TABLE PARAFAT ADD BLOQPRLIQUIDOABAIXOPRVISTA VARCHAR(1)");
  if (valor("SELECT COUNT(*) FROM PARAFAT") == QLatin1String("0")) sql("INSERT INTO PARAFAT (REGIAO01) VALUES (NULL)");
  sql("UPDATE PARAFAT SET BLVDPRVISTA = 'S', BLOQPRLIQUIDOABAIXOPRVISTA = 'N'");
  sql("ALTER TABLE PARAFAT DROP USARMVACADPRODREDUCAOBASE");
  sql("DELETE FROM PARANFCEWS WHERE TIPOWS = '4' OR UFWS = 'RJ';"
      "INSERT INTO PARANFCEWS (UFWS, TIPOWS, TIPOAMB, URLWS, VERSAOXML) VALUES ('AM', '4', '1', 'velha', '3.10');"
      "INSERT INTO PARANFCEWS (UFWS, TIPOWS, TIPOAMB, URLWS, VERSAOXML) VALUES ('PR', '4', '2', 'velha', '3.10')");
  sql("INSERT INTO RETORNOOPERADORASDECARTAO (TIPOMOVIMENTO, CODOPERADORA, DTCREDITO, CONTRATO, CODAUTORIZACAO, "
      "DTMOVIBAN, DATABAIXA) VALUES ('1', 'C', '2018-01-10', 'Z1', 'A1', '1899-12-30', '2018-01-11');"
      "INSERT INTO RETORNOOPERADORASDECARTAO (TIPOMOVIMENTO, CODOPERADORA, DTCREDITO, CONTRATO, CODAUTORIZACAO, "
      "DTMOVIBAN, DATABAIXA) VALUES ('1', 'C', '2018-01-10', 'Z2', 'A2', '1991-01-01', '1990-12-31')");
  const struct {
    const char* caso;
    const char* ambientes;
    const char* municipio;
  } origens[] = {
    {"NFS-e e NF-e", "UPDATE PARANFSE SET TIPOAMBIENTE = '2' WHERE CODEMPRESA = 'Z2';"
                     "UPDATE PARANFE SET TIPOAMBIENTE = '1' WHERE CODEMPRESA = 'Z1'", "2222222"},
    {"NF-e", "UPDATE PARANFSE SET TIPOAMBIENTE = ' ';UPDATE PARANFE SET TIPOAMBIENTE = '1' WHERE CODEMPRESA = 'Z1'",
     "1111111"},
    {"nenhuma", "UPDATE PARANFE SET TIPOAMBIENTE = ''", ""},
  };
  for (const auto& o : origens) {
    SCOPED_TRACE(o.caso);
    sql("UPDATE PARANFSE SET TIPOAMBIENTE = NULL;UPDATE PARANFE SET TIPOAMBIENTE = NULL;"
        "DELETE FROM LISTASERVICOSNFSE;DELETE FROM SERVICO_CODATIVIDADE;"
        "INSERT INTO LISTASERVICOSNFSE (CODMUNICIPIO, CODIGOATIVIDADE, CODIGOLISTASERVICO) VALUES ('', 'AT1', 'L1');"
        "INSERT INTO LISTASERVICOSNFSE (CODMUNICIPIO, CODIGOATIVIDADE, CODIGOLISTASERVICO) VALUES ('', '', 'L2')");
    sql(QString::fromLatin1(o.ambientes));
    pendente(125);
    erros.clear();
    roda({125});
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_TRUE(gravado(125));
    const QString m = QString::fromLatin1(o.municipio);
    EXPECT_EQ(linhas("SELECT CODIGOLISTASERVICO, '[' || CODMUNICIPIO || ']' FROM LISTASERVICOSNFSE ORDER BY 1"),
              QStringList({"L1|[" + m + "]", "L2|[]"}));
    EXPECT_EQ(linhas("SELECT CODPROD, '[' || CODMUNICIPIO || ']', CODIGOATIVIDADE, CODIGOLISTASERVICO FROM "
                     "SERVICO_CODATIVIDADE"),
              QStringList{"ZP1|[" + m + "]|AT1|L1"});
  }
  EXPECT_EQ(linhas("SELECT NUMNF, COALESCE(CODIGOOPERADOR, 'nulo') FROM NFSAIDC WHERE NUMNF LIKE 'Z%' ORDER BY 1"),
            QStringList({"Z1|00007", "Z2|nulo", "Z3|nulo"}));
  EXPECT_EQ(linhas("SELECT DISTINCT BLOQUEARPRECOMENORQUEAVISTA, BLOQUEARPRECOLIQMENORQUEAVISTA, "
                   "PEDESENHAMENORQUEAVISTAQUANDO, USARMVACADPRODREDUCAOBASE FROM PARAFAT"),
            QStringList{"1|0|-1|N"});
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'PARAFAT' AND "
                  "RDB$FIELD_NAME IN ('BLVDPRVISTA', 'BLOQPRLIQUIDOABAIXOPRVISTA')"),
            "0");
  EXPECT_EQ(linhas("SELECT UFWS || TIPOAMB || ' ' || VERSAOXML || ' ' || SUBSTRING(URLWS FROM POSITION('/' IN "
                   "SUBSTRING(URLWS FROM 9)) + 8) FROM PARANFCEWS WHERE TIPOWS = '4' ORDER BY UFWS, TIPOAMB"),
            QStringList({"AM1 1.00 /nfce-services/services/RecepcaoEvento",
                         "AM2 1.00 /nfce-services/services/RecepcaoEvento",
                         "MT1 1.00 /nfcews/services/RecepcaoEvento?wsdl", "MT2 1.00 /nfcews/services/RecepcaoEvento?wsdl",
                         "SV1 1.00 /ws/recepcaoevento/recepcaoevento.asmx",
                         "SV2 1.00 /ws/recepcaoevento/recepcaoevento.asmx"}));
  EXPECT_EQ(linhas("SELECT TIPOWS || TIPOAMB || ' ' || VERSAOXML || ' ' || URLWS FROM PARANFCEWS WHERE UFWS = 'RJ' "
                   "ORDER BY TIPOWS, TIPOAMB"),
            QStringList({"C1 3.10 http://www4.fazenda.rj.gov.br/consulta", "C2 3.10 http://www4.fazenda.rj.gov.br/consulta",
                         "Q1 3.10 http://www4.fazenda.rj.gov.br/consultaNFCe/QRCode?",
                         "Q2 3.10 http://www4.fazenda.rj.gov.br/consultaNFCe/QRCode?"}));
  EXPECT_EQ(linhas("SELECT CONTRATO, IIF(DTMOVIBAN IS NULL, 'nulo', 'mantida'), IIF(DATABAIXA IS NULL, 'nulo', "
                   "'mantida') FROM RETORNOOPERADORASDECARTAO WHERE CONTRATO LIKE 'Z%' ORDER BY 1"),
            QStringList({"Z1|nulo|mantida", "Z2|mantida|nulo"}));
}

// Three customers keep the ST margin of the product register: the parameter
// is on for every billing row, an existing "N" included; for the name with
// a trailing blank, or any other, it is added off.
TEST_F(PassosBanco1812, MargemStDeTresClientes)
{
  const QString nomeAntes = TSessao::get()->getNomeEmpresa();
  const struct {
    const char* empresa;
    bool colunaExiste;
    const char* esperado;
  } casos[] = {{"RX VISUAL", false, "S"}, {"EMPORIO VERDE PINHAL", true, "S"}, {"CORVA PANIFICIO", false, "S"},
               {"RX VISUAL ", false, "N"}, {"OUTRA", false, "N"}};
  if (valor("SELECT COUNT(*) FROM PARAFAT") == QLatin1String("0")) sql("INSERT INTO PARAFAT (REGIAO01) VALUES (NULL)");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.empresa);
    sql("ALTER TABLE PARAFAT DROP USARMVACADPRODREDUCAOBASE");
    if (c.colunaExiste) {
      sql("ALTER TABLE PARAFAT ADD USARMVACADPRODREDUCAOBASE VARCHAR(1)");
      sql("UPDATE PARAFAT SET USARMVACADPRODREDUCAOBASE = 'N'");
    }
    TSessao::get()->setNomeEmpresa(QString::fromLatin1(c.empresa));
    pendente(125);
    erros.clear();
    roda({125});
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(linhas("SELECT DISTINCT USARMVACADPRODREDUCAOBASE FROM PARAFAT"), QStringList{c.esperado});
  }
  TSessao::get()->setNomeEmpresa(nomeAntes);
}

// The CIAP invoice tables and the card-operator tables as the earlier step
// makes them, with rows: the invoices go over to the agent and the operator
// column is renamed with its keys made again on the new columns, the rows
// kept; the tables end as the dictionary has them, and a second run changes
// nothing.
TEST_F(PassosBanco1812, TabelasDoPassoAnteriorRenomeadasComAsChaves)
{
  for (const char* t : {"CIAP_NF", "CIAP_NFITEM", "ARQRETORNOOPERADORASDECARTAO", "CONTRATOOPERADORACARTAOCREDITO",
                        "RETORNOOPERADORASDECARTAO"})
    sql("DROP TABLE " + QString::fromLatin1(t));
  pendente(123);
  roda({123});
  ASSERT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(chave("CIAP_NF"), "PK_CIAP_NF:COD_IMOBILIZADO,CODEMPRESA,CODFORNEC,NUMERONF,SERIE,MODELO");
  EXPECT_EQ(chave("CONTRATOOPERADORACARTAOCREDITO"), "PK_CONTRATOOPERADORA:CODEMPRESA,OPERADORA,CONTRATO");
  sql("INSERT INTO CIAP_NF (COD_IMOBILIZADO, CODEMPRESA, CODFORNEC, NUMERONF, SERIE, MODELO) "
      "VALUES ('BEM1', '01', '000123', '123456789', '1', '55')");
  sql("INSERT INTO CIAP_NFITEM (COD_IMOBILIZADO, CODEMPRESA, CODFORNEC, NUMERONF, SERIE, MODELO, CODPROD) "
      "VALUES ('BEM1', '01', '000123', '123456789', '1', '55', '000007')");
  sql("INSERT INTO CONTRATOOPERADORACARTAOCREDITO (CODEMPRESA, OPERADORA, CONTRATO, CODBANCO) "
      "VALUES ('01', 'C', '1234567890', '001')");
  sql("INSERT INTO ARQRETORNOOPERADORASDECARTAO (DATA, HORA, OPERADORA, ARQUIVO) "
      "VALUES ('2018-12-03', '10:00:00', 'R', 'RET.TXT')");
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    pendente(125);
    erros.clear();
    roda({125});
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_TRUE(gravado(125));
    struct Caso {
      const char* tabela;
      const char* chave;
    };
    for (const Caso& c :
         {Caso{"CIAP_NF", "PK_CIAP_NF:COD_IMOBILIZADO,CODEMPRESA,CODAGENTE,NUMERONF,SERIE,MODELO,ORIGEMNOTA"},
          Caso{"CIAP_NFITEM",
               "PK_CIAP_NFITEM:COD_IMOBILIZADO,CODEMPRESA,CODAGENTE,NUMERONF,SERIE,MODELO,CODPROD,ORIGEMNOTA"},
          Caso{"CONTRATOOPERADORACARTAOCREDITO", "PK_CONTRATOOPERADORA:CODEMPRESA,CODOPERADORA,CONTRATO"}})
      EXPECT_EQ(chave(QString::fromLatin1(c.tabela)), c.chave) << c.tabela;
    EXPECT_EQ(valor("SELECT CODAGENTE || '|' || NUMERONF || '|' || ORIGEMNOTA FROM CIAP_NF"), "000123|123456789|T");
    EXPECT_EQ(valor("SELECT CODAGENTE || '|' || CODPROD || '|' || ORIGEMNOTA FROM CIAP_NFITEM"), "000123|000007|T");
    EXPECT_EQ(valor("SELECT CODOPERADORA || '|' || CONTRATO || '|' || CODBANCO FROM CONTRATOOPERADORACARTAOCREDITO"),
              "C|1234567890|001");
    EXPECT_EQ(valor("SELECT CODOPERADORA || '|' || ARQUIVO FROM ARQRETORNOOPERADORASDECARTAO"), "R|RET.TXT");
  }
  // A branch's contract of another operator now fits beside the first one.
  sql("INSERT INTO CONTRATOOPERADORACARTAOCREDITO (CODEMPRESA, CODOPERADORA, CONTRATO) VALUES ('01', 'CI', '1234567890')");
  EXPECT_FALSE(falhaDe("INSERT INTO CONTRATOOPERADORACARTAOCREDITO (CODEMPRESA, CODOPERADORA, CONTRATO) "
                       "VALUES ('01', 'CI', '1234567890')")
                 .isEmpty());
  // The card-return columns of step 19.07 complete the return table.
  pendente(136);
  roda({136});
  EXPECT_TRUE(teste::diferencasDoDicionario(cn()).isEmpty())
    << teste::diferencasDoDicionario(cn()).join('\n').toStdString();
}

// A run cut short in the middle of the renames and re-keys is finished by the
// next: each stage a run can stop at (the key dropped before the column was
// renamed; the column renamed before the key was made again; the price mode
// kept in TEMP before or after the text column went, or the new column made
// but not filled) ends with the renamed columns, the keys on them, the rows
// and price modes kept and no TEMP left.
class PassosBanco1812Retomada : public PassosBanco1812 {
protected:
  void retoma(const QStringList& corte)
  {
    for (const char* t : {"CIAP_NF", "CIAP_NFITEM", "ARQRETORNOOPERADORASDECARTAO", "CONTRATOOPERADORACARTAOCREDITO",
                          "RETORNOOPERADORASDECARTAO"})
      sql("DROP TABLE " + QString::fromLatin1(t));
    pendente(123);
    roda({123});
    ASSERT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    sql("INSERT INTO CIAP_NF (COD_IMOBILIZADO, CODEMPRESA, CODFORNEC, NUMERONF, SERIE, MODELO) "
        "VALUES ('BEM1', '01', '000123', '123456789', '1', '55')");
    sql("INSERT INTO CIAP_NFITEM (COD_IMOBILIZADO, CODEMPRESA, CODFORNEC, NUMERONF, SERIE, MODELO, CODPROD) "
        "VALUES ('BEM1', '01', '000123', '123456789', '1', '55', '000007')");
    sql("INSERT INTO CONTRATOOPERADORACARTAOCREDITO (CODEMPRESA, OPERADORA, CONTRATO, CODBANCO) "
        "VALUES ('01', 'C', '1234567890', '001')");
    // The price mode as text, copied into TEMP by the interrupted run.
    sql("ALTER TABLE TIPOVENDA DROP USARPRECO;ALTER TABLE TIPOVENDA ADD USARPRECO VARCHAR(2)");
    sql("INSERT INTO TIPOVENDA (CODTVENDA, USARPRECO) VALUES ('T1', '1');"
        "INSERT INTO TIPOVENDA (CODTVENDA, USARPRECO) VALUES ('T2', 'X')");
    sql("ALTER TABLE TIPOVENDA ADD TEMP INTEIRO");
    sql("UPDATE TIPOVENDA SET TEMP = 1 WHERE CODTVENDA = 'T1'");
    for (const QString& c : corte) sql(c);
    pendente(125);
    erros.clear();
    roda({125});
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(chave("CIAP_NF"), "PK_CIAP_NF:COD_IMOBILIZADO,CODEMPRESA,CODAGENTE,NUMERONF,SERIE,MODELO,ORIGEMNOTA");
    EXPECT_EQ(chave("CIAP_NFITEM"),
              "PK_CIAP_NFITEM:COD_IMOBILIZADO,CODEMPRESA,CODAGENTE,NUMERONF,SERIE,MODELO,CODPROD,ORIGEMNOTA");
    EXPECT_EQ(chave("CONTRATOOPERADORACARTAOCREDITO"), "PK_CONTRATOOPERADORA:CODEMPRESA,CODOPERADORA,CONTRATO");
    EXPECT_EQ(valor("SELECT CODAGENTE || '|' || NUMERONF FROM CIAP_NF"), "000123|123456789");
    EXPECT_EQ(valor("SELECT CODAGENTE || '|' || CODPROD FROM CIAP_NFITEM"), "000123|000007");
    EXPECT_EQ(valor("SELECT CODOPERADORA || '|' || CONTRATO FROM CONTRATOOPERADORACARTAOCREDITO"), "C|1234567890");
    EXPECT_EQ(linhas("SELECT CODTVENDA, COALESCE(CAST(USARPRECO AS VARCHAR(5)), 'nulo') FROM TIPOVENDA WHERE "
                     "CODTVENDA IN ('T1', 'T2') ORDER BY CODTVENDA"),
              QStringList({"T1|1", "T2|nulo"}));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'TIPOVENDA' AND "
                    "RDB$FIELD_NAME = 'TEMP'"),
              "0");
    // The card-return columns of step 19.07 complete the return table.
    pendente(136);
    roda({136});
    EXPECT_TRUE(teste::diferencasDoDicionario(cn()).isEmpty())
      << teste::diferencasDoDicionario(cn()).join('\n').toStdString();
  }
};

TEST_F(PassosBanco1812Retomada, ChavesTiradasAntesDeRenomear)
{
  retoma({"ALTER TABLE CIAP_NF DROP CONSTRAINT PK_CIAP_NF", "ALTER TABLE CIAP_NFITEM DROP CONSTRAINT PK_CIAP_NFITEM",
          "ALTER TABLE CONTRATOOPERADORACARTAOCREDITO DROP CONSTRAINT PK_CONTRATOOPERADORA"});
}

TEST_F(PassosBanco1812Retomada, RenomeadasSemChave)
{
  retoma({"ALTER TABLE CIAP_NF DROP CONSTRAINT PK_CIAP_NF", "ALTER TABLE CIAP_NFITEM DROP CONSTRAINT PK_CIAP_NFITEM",
          "ALTER TABLE CONTRATOOPERADORACARTAOCREDITO DROP CONSTRAINT PK_CONTRATOOPERADORA",
          "ALTER TABLE CIAP_NF ALTER COLUMN CODFORNEC TO CODAGENTE",
          "ALTER TABLE CIAP_NFITEM ALTER COLUMN CODFORNEC TO CODAGENTE",
          "ALTER TABLE CONTRATOOPERADORACARTAOCREDITO ALTER COLUMN OPERADORA TO CODOPERADORA",
          "ALTER TABLE TIPOVENDA DROP USARPRECO"});
}

TEST_F(PassosBanco1812Retomada, ModoDePrecoRefeitoSemValores)
{
  retoma({"ALTER TABLE CIAP_NF DROP CONSTRAINT PK_CIAP_NF",
          "ALTER TABLE CIAP_NF ALTER COLUMN CODFORNEC TO CODAGENTE",
          "ALTER TABLE CONTRATOOPERADORACARTAOCREDITO DROP CONSTRAINT PK_CONTRATOOPERADORA",
          "ALTER TABLE CONTRATOOPERADORACARTAOCREDITO ALTER COLUMN OPERADORA TO CODOPERADORA",
          "ALTER TABLE TIPOVENDA DROP USARPRECO", "ALTER TABLE TIPOVENDA ADD USARPRECO INTEIRO"});
}

// The keys of the CIAP invoices and items, on the older columns, dropped
// under the step's own titles.
TEST_F(PassosBanco1812, TitulosDasChavesDoCiap)
{
  verificaTitulos(
    125, "Script 18.12",
    {{"ALTER TABLE CIAP_NF DROP CONSTRAINT",
      [&] { chaveAntiga("CIAP_NF", "PK_CIAP_NF", "COD_IMOBILIZADO,CODEMPRESA,CODAGENTE,NUMERONF,SERIE,MODELO"); },
      "Remove PK_CIAP_NF"},
     {"ALTER TABLE CIAP_NFITEM DROP CONSTRAINT",
      [&] {
        chaveAntiga("CIAP_NFITEM", "PK_CIAP_NFITEM", "COD_IMOBILIZADO,CODEMPRESA,CODAGENTE,NUMERONF,SERIE,MODELO,CODPROD");
      },
      "Remove PK_CIAP_NFITEM"}});
}

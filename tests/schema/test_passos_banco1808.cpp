// Step BANCO 18.08 of the older list (entry 124): the NFC-e and e-commerce
// tables, the settlement guard of receivables, the nested step of the
// sale-return operation types, the stock reprocessing that keeps the average
// cost on a sale return, and the second version of the receivable's
// invoice-number procedure.
#include "UPassosAnterioresTeste.h"
#include "URetomadaPasso.h"
#include "core/base/UExcecao.h"
#include "schema/steps/UPassosBanco1705.h"
#include "schema/steps/UPassosBanco1805.h"
#include "schema/steps/UPassosBanco1808.h"
#include "schema/steps/UParametrosNFe.h"
#include "schema/UArquivosComplementares.h"
#include "fiscal/deploy/UAtualizarNFe.h"

class PassosBanco1808 : public PassosAnterioresTeste {
protected:
  // Step 1808 writes the branch's NFS-e files through the fiscal deployer.
  void SetUp() override
  {
    PassosAnterioresTeste::SetUp();
    PRegistraArquivosComplementares();
  }
  void TearDown() override
  {
    TArquivosComplementares::PLimpa();
    PassosAnterioresTeste::TearDown();
  }
  void rodaCorpo()
  {
    erros.clear();
    pAtualizaScript1808(*motor({}), QString(), true);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  }
  QString aninhado() { return QString::fromLatin1(kPassoTpoDevolucao1808); }
  bool aninhadoGravado() { return valor("SELECT COUNT(*) FROM SCRIPTS WHERE SCRIPT = '" + aninhado() + "'") == "1"; }
};

// From nothing and again (an older database too): no error, both names
// recorded, the counted rows, the dictionary's shape, and the ledger's
// deletion trigger, which starts the reprocessing.
TEST_F(PassosBanco1808, DoZeroEDeNovo)
{
  const QString reprocessa = valor("SELECT RDB$PROCEDURE_SOURCE FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = "
                                   "'PREPROCESSA_MVGERAL'");
  // The database from nothing has run the later entries too: the NFC-e
  // services are taken out, so the counts are those this step writes.
  sql("DELETE FROM PARANFCEWS");
  semServicosDosPassosNovos();
  pendente(124);
  sql("DELETE FROM SCRIPTS WHERE SCRIPT = '" + aninhado() + "'");
  roda({124});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(gravado(124));
  EXPECT_TRUE(aninhadoGravado());
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    rodaCorpo();
    const struct {
      const char* consulta;
      const char* esperado;
    } contagens[] = {
      {"SELECT COUNT(*) FROM PARANFCEWS WHERE VERSAOXML = '3.10'", "52"},
      {"SELECT COUNT(*) FROM PARANFCEWS WHERE TIPOWS = 'Q' AND URLWS NOT LIKE '%?'", "0"},
      {"SELECT COUNT(*) FROM PARANFCEWS WHERE TIPOWS = 'Q'", "8"},
      {"SELECT LIST(IDNFCEXSD || TRIM(TIPOARQUIVO) || ORDEM, ',') FROM (SELECT * FROM PARANFCEXSD ORDER BY IDNFCEXSD)",
       "1NFC1,2NFC2,3NFC3,4PCN1,5PCN2"},
      {"SELECT COUNT(*) FROM PARANFEWS WHERE UFWS IN ('VA', 'VR') AND VERSAOXML = '2.00'", "20"},
      {"SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME IN ('HISTINTEGECOM_BI', 'LOGERROECOM_BI', "
       "'MOVIREC_BI0')",
       "3"},
      {"SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'MVGERAL_AD0'", "1"},
    };
    for (const auto& c : contagens)
      EXPECT_EQ(valor(QString::fromLatin1(c.consulta)), QString::fromLatin1(c.esperado)) << c.consulta;
  }
  // The ledger keeps its running values: the step writes its own text of the
  // reprocessing.
  EXPECT_NE(valor("SELECT RDB$PROCEDURE_SOURCE FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = 'PREPROCESSA_MVGERAL'"),
            reprocessa);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = 'PREPROCESSA_MVGERAL' AND "
                  "RDB$PROCEDURE_SOURCE CONTAINING 'PFILTRO_REPROCESSA_MVGERAL'"),
            "1");
  EXPECT_EQ(chave("IMGPRODECOMMERCE"), "PK_IMGPRODECOMMERCE:CODPROD,URLIMAGEM");
  EXPECT_EQ(chave("PARANFCEWS"), "PK_PARANFCEWS:UFWS,TIPOWS,TIPOAMB,VERSAOXML");
  EXPECT_TRUE(teste::diferencasDoDicionario(cn()).isEmpty())
    << teste::diferencasDoDicionario(cn()).join('\n').toStdString();
}

// The logs number their rows from their generators, whatever ID is given;
// a product has several images, each once.
TEST_F(PassosBanco1808, IdentidadesEImagens)
{
  for (const char* t : {"HISTINTEGECOM", "LOGERROECOM"}) {
    SCOPED_TRACE(t);
    const QString tabela = QString::fromLatin1(t);
    const QString gerador = tabela == "HISTINTEGECOM" ? "GEN_HISTINTEGECOM_ID" : "GEN_LOGERROECOM_ID";
    const qint64 antes = valor("SELECT GEN_ID(" + gerador + ", 0) FROM RDB$DATABASE").toLongLong();
    sql("INSERT INTO " + tabela + " (ID) VALUES (5)");
    sql("INSERT INTO " + tabela + " (ID) VALUES (5)");
    EXPECT_EQ(linhas("SELECT ID FROM " + tabela + " ORDER BY ID"),
              QStringList({QString::number(antes + 1), QString::number(antes + 2)}));
  }
  sql("INSERT INTO IMGPRODECOMMERCE (CODPROD, URLIMAGEM) VALUES ('P1', 'https://loja/a.png')");
  sql("INSERT INTO IMGPRODECOMMERCE (CODPROD, URLIMAGEM) VALUES ('P1', 'https://loja/b.png')");
  EXPECT_THROW(sql("INSERT INTO IMGPRODECOMMERCE (CODPROD, URLIMAGEM) VALUES ('P1', 'https://loja/a.png')"), EErro);
}

// The NFC-e seeds: a schema file that exists keeps its number and takes the
// file name, the missing ones take the next numbers; the NFC-e parameters of
// every branch point at the maker's reception service and query page.
TEST_F(PassosBanco1808, SementesDaNFCe)
{
  sql("DELETE FROM PARANFCEXSD;INSERT INTO PARANFCEXSD (IDNFCEXSD, TIPOARQUIVO, ORDEM, NOMEARQUIVO, VERSAOXML) "
      "VALUES (7, 'NFC', 2, 'velho.xsd', '3.10');"
      "DELETE FROM PARANFCE;INSERT INTO PARANFCE (CODEMPRESA) VALUES ('01');INSERT INTO PARANFCE (CODEMPRESA) "
      "VALUES ('02')");
  PCriaEstruturaNFCe(*motor({}));
  ASSERT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(linhas("SELECT IDNFCEXSD, TRIM(TIPOARQUIVO), ORDEM, NOMEARQUIVO FROM PARANFCEXSD ORDER BY IDNFCEXSD"),
            QStringList({"7|NFC|2|nfe_v3.10.xsd", "8|NFC|1|leiauteNFe_v3.10.xsd", "9|NFC|3|tiposBasico_v3.10.xsd",
                         "10|PCN|1|envEventoCancNFe_v1.00.xsd", "11|PCN|2|procEventoCancNFe_v1.00.xsd"}));
  const QString recepcao = "https://" + FHostsServicosNFe().value("ZIV.RECEPCAO") + ":2020/RecepcaoNF";
  const QString consulta =
    "https://" + FHostsServicosNFe().value("ZIV.CONSULTA") + ":32100/WebConsultaNFe/pages/consulta.jsf";
  EXPECT_EQ(linhas("SELECT CODEMPRESA, URLWSZIVINFORMATICA, URLCONSZIVINFORMATICA FROM PARANFCE ORDER BY CODEMPRESA"),
            QStringList({"01|" + recepcao + "|" + consulta, "02|" + recepcao + "|" + consulta}));
  sql("DELETE FROM PARANFCE");
}

// The NFC-e and e-commerce routines cut at each of their statements and run
// again end as one whole run: the logs, the voided ranges and the schema
// files with their keys and generators, the identity triggers and the NFC-e
// service rows, each once.
TEST_F(PassosBanco1808, TabelasNFCeECommerceCortadasERetomadas)
{
  semServicosDosPassosNovos();
  const auto tabela = [this](const char* t) {
    return valor(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = '%1'").arg(t)) == "1";
  };
  const auto prepara = [&] {
    for (const char* t : {"HISTINTEGECOM", "LOGERROECOM", "IMGPRODECOMMERCE", "INUTILIZACAONFCE", "PARANFCEXSD"})
      if (tabela(t)) sql(QStringLiteral("DROP TABLE %1").arg(t));
    sql("DELETE FROM PARANFCEWS WHERE VERSAOXML = '3.10'");
  };
  const auto executa = [this] {
    try {
      auto m = motor({});
      PCriaEstruturaECommerce(*m);
      PCriaEstruturaNFCe(*m);
    } catch (const EErro&) {
      // Cut short: what committed before stays.
    }
  };
  const auto confere = [&] {
    for (const char* t : {"HISTINTEGECOM", "LOGERROECOM", "INUTILIZACAONFCE", "PARANFCEXSD"})
      EXPECT_EQ(chave(QString::fromLatin1(t)).section(':', 0, 0), "PK_" + QString::fromLatin1(t));
    EXPECT_EQ(chave("IMGPRODECOMMERCE"), "PK_IMGPRODECOMMERCE:CODPROD,URLIMAGEM");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME IN ('HISTINTEGECOM_BI', "
                    "'LOGERROECOM_BI') AND COALESCE(RDB$TRIGGER_INACTIVE, 0) = 0"),
              "2");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM PARANFCEWS WHERE VERSAOXML = '3.10'"), "52");
    // A file whose row was refused is reported and the next files go on, so
    // the run after it numbers that one after them.
    EXPECT_EQ(linhas("SELECT TRIM(TIPOARQUIVO), ORDEM, NOMEARQUIVO FROM PARANFCEXSD ORDER BY TIPOARQUIVO, ORDEM"),
              QStringList({"NFC|1|leiauteNFe_v3.10.xsd", "NFC|2|nfe_v3.10.xsd", "NFC|3|tiposBasico_v3.10.xsd",
                           "PCN|1|envEventoCancNFe_v1.00.xsd", "PCN|2|procEventoCancNFe_v1.00.xsd"}));
    EXPECT_EQ(valor("SELECT MAX(IDNFCEXSD) FROM PARANFCEXSD"), "5");
  };
  verificaCorteERetomada(cn(), prepara, executa, confere);
}

// A settlement of a receivable paid in full is refused until the first is
// reversed; a receivable paid in part takes another.
TEST_F(PassosBanco1808, SegundaLiquidacaoDeDocumentoQuitado)
{
  const auto documento = [this](const char* codigo, int pago) {
    sql(QStringLiteral("INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, VALORDOCTO, VALORPAGO) VALUES "
                       "('01', 'DP', '%1', '00000001', 10, %2)")
          .arg(QLatin1String(codigo))
          .arg(pago));
  };
  int numord = 0;
  const auto liquida = [&](const char* codigo) {
    return falhaDe(QStringLiteral("INSERT INTO MOVIREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMORD, TIPOMOV, "
                                  "ESTORNADO, VALORMOV) VALUES ('01', 'DP', '%1', '00000001', '%2', '04', 'N', 5)")
                     .arg(QLatin1String(codigo), QStringLiteral("%1").arg(++numord, 12, 10, QLatin1Char('0'))));
  };
  documento("QUITADO", 10);
  documento("PARCIAL", 5);
  const QString recusa = QString::fromUtf8("Documento já liquidado. Favor verificar!");
  EXPECT_EQ(liquida("QUITADO"), "");
  EXPECT_TRUE(liquida("QUITADO").contains(recusa));
  EXPECT_EQ(liquida("PARCIAL"), "");
  EXPECT_EQ(liquida("PARCIAL"), "");
  sql("UPDATE MOVIREC SET ESTORNADO = 'S' WHERE CODDOCTO = 'QUITADO'");
  EXPECT_EQ(liquida("QUITADO"), "");
}

// The nested step: the sale-return operation types join the ones that
// record cost; skipped when recorded; left pending when it fails.
TEST_F(PassosBanco1808, PassoDasDevolucoes)
{
  sql("DELETE FROM CDOPERC WHERE CODOPER IN ('D01', 'D02', 'V01')");
  sql("INSERT INTO CDOPERC (CODOPER, TPOPERACAO, DEVVENDA) VALUES ('D01', 'A', 'S')");
  sql("INSERT INTO CDOPERC (CODOPER, TPOPERACAO, DEVVENDA) VALUES ('V01', 'A', 'N')");
  sql("UPDATE PARAFAT SET GRAVACUSTO = '01#'");
  const struct {
    const char* caso;
    bool gravadoAntes;
    const char* gravaCusto;
    bool falha;
    const char* depois;
    bool gravadoDepois;
  } casos[] = {
    {"pendente", false, "01#", false, "01#D01#", true},
    {"ja gravado", true, "01#", false, "01#", true},
    {"texto cheio", false, nullptr, true, nullptr, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    sql("DELETE FROM SCRIPTS WHERE SCRIPT = '" + aninhado() + "'");
    if (c.gravadoAntes) sql("INSERT INTO SCRIPTS (SCRIPT) VALUES ('" + aninhado() + "')");
    const QString cheio = QString(249, QLatin1Char('X'));
    sql("UPDATE PARAFAT SET GRAVACUSTO = '" + (c.gravaCusto ? QString::fromLatin1(c.gravaCusto) : cheio) + "'");
    erros.clear();
    pAtualizaScript1808(*motor({}), QString(), true);
    EXPECT_EQ(aninhadoGravado(), c.gravadoDepois);
    if (c.falha) {
      ASSERT_FALSE(erros.isEmpty());
      EXPECT_TRUE(erros.first().startsWith(QString::fromUtf8("Script 18.08 TPO DEVOLUÇÃO | Exceção: ")))
        << erros.join('\n').toStdString();
      EXPECT_EQ(valor("SELECT GRAVACUSTO FROM PARAFAT"), cheio);
    } else {
      EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
      EXPECT_EQ(valor("SELECT GRAVACUSTO FROM PARAFAT"), QString::fromLatin1(c.depois));
    }
  }
}

// The product lookup starts with the combo's columns, once; the formula of
// the cost price moves to a text blob with its value.
TEST_F(PassosBanco1808, ConsultaDeProdutoEFormula)
{
  sql("DELETE FROM CONFPESQUISA WHERE TABELA IN ('COMBOPRODUTO', 'CONSULTAPRODUTO')");
  sql("INSERT INTO CONFPESQUISA (TABELA, CAMPOS, DECIMAIS, SOMENTEFILIALATIVA) VALUES ('COMBOPRODUTO', 'A#B#', 2, "
      "'S')");
  rodaCorpo();
  EXPECT_EQ(linhas("SELECT CAMPOS, DECIMAIS, SOMENTEFILIALATIVA FROM CONFPESQUISA WHERE TABELA = 'CONSULTAPRODUTO'"),
            QStringList{"A#B#|2|S"});
  sql("UPDATE CONFPESQUISA SET CAMPOS = 'MEU#' WHERE TABELA = 'CONSULTAPRODUTO'");
  rodaCorpo();
  EXPECT_EQ(valor("SELECT CAMPOS FROM CONFPESQUISA WHERE TABELA = 'CONSULTAPRODUTO'"), "MEU#");

  // A column of the older shape: the formula as text, kept.
  sql("ALTER TABLE PARAFAT DROP FORMULAPC");
  sql("ALTER TABLE PARAFAT ADD FORMULAPC VARCHAR(200)");
  sql("UPDATE PARAFAT SET FORMULAPC = 'CUSTO * 1.1'");
  rodaCorpo();
  EXPECT_EQ(valor("SELECT TRIM(RDB$FIELD_SOURCE) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'PARAFAT' AND "
                  "RDB$FIELD_NAME = 'FORMULAPC'"),
            "BLOB50");
  EXPECT_EQ(linhas("SELECT DISTINCT FORMULAPC FROM PARAFAT"), QStringList{"CUSTO * 1.1"});
  EXPECT_TRUE(teste::diferencasDoDicionario(cn()).isEmpty())
    << teste::diferencasDoDicionario(cn()).join('\n').toStdString();
  // An empty formula: the blob without a value.
  sql("ALTER TABLE PARAFAT DROP FORMULAPC");
  sql("ALTER TABLE PARAFAT ADD FORMULAPC VARCHAR(200)");
  sql("UPDATE PARAFAT SET FORMULAPC = ''");
  rodaCorpo();
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PARAFAT WHERE FORMULAPC IS NOT NULL"), "0");
}

// The formula's move to a blob cut short at each of its statements (the
// blob filled, the text column dropped, the blob not yet renamed) and run
// again: the formula is kept under its name, as one run keeps it.
TEST_F(PassosBanco1808, FormulaCortadaERetomada)
{
  verificaCorteERetomada(
    cn(),
    [this] {
      for (const char* c : {"FORMULAPC", "FORMULAPC_B"})
        if (valor(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'PARAFAT' AND "
                                 "RDB$FIELD_NAME = '%1'")
                    .arg(QLatin1String(c))) == "1")
          sql(QStringLiteral("ALTER TABLE PARAFAT DROP %1").arg(QLatin1String(c)));
      sql("ALTER TABLE PARAFAT ADD FORMULAPC VARCHAR(200)");
      sql("UPDATE PARAFAT SET FORMULAPC = 'CUSTO * 1.1'");
    },
    [this] {
      erros.clear();
      // The step raises what fails; the list's engine rolls back and
      // reports it.
      try {
        pAtualizaScript1808(*motor({}), QString(), true);
      } catch (const EErro& e) {
        if (cn()->emTransacao()) cn()->cancelar();
        erros << e.mensagem();
      }
    },
    [this] {
      EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
      EXPECT_EQ(valor("SELECT TRIM(RDB$FIELD_SOURCE) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'PARAFAT' AND "
                      "RDB$FIELD_NAME = 'FORMULAPC'"),
                "BLOB50");
      EXPECT_EQ(linhas("SELECT DISTINCT FORMULAPC FROM PARAFAT"), QStringList{"CUSTO * 1.1"});
      EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'PARAFAT' AND "
                      "RDB$FIELD_NAME = 'FORMULAPC_B'"),
                "0");
    },
    QStringLiteral("FORMULAPC"));
}

// The default of the reduced-base margin by the registered company name; a
// column already there keeps its values.
TEST_F(PassosBanco1808, PadraoPelaEmpresa)
{
  const struct {
    const char* empresa;
    const char* valor;
  } casos[] = {{"CORVA PANIFICIO", "S"}, {"RX VISUAL", "S"}, {"CORVA PANIFICIO LTDA", "N"}, {"OUTRA", "N"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.empresa);
    if (valor("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'PARAFAT' AND RDB$FIELD_NAME = "
              "'USARMVACADPRODREDUCAOBASE'") == "1")
      sql("ALTER TABLE PARAFAT DROP USARMVACADPRODREDUCAOBASE");
    TSessao::get()->setNomeEmpresa(QString::fromLatin1(c.empresa));
    rodaCorpo();
    EXPECT_EQ(valor("SELECT MIN(USARMVACADPRODREDUCAOBASE) FROM PARAFAT"), QString::fromLatin1(c.valor));
    EXPECT_EQ(colunas("PARAFAT").filter("USARMVACADPRODREDUCAOBASE "),
              QStringList{"USARMVACADPRODREDUCAOBASE VARCHAR1 =" + QString::fromLatin1(c.valor)});
  }
  sql("UPDATE PARAFAT SET USARMVACADPRODREDUCAOBASE = 'S'");
  rodaCorpo();
  EXPECT_EQ(valor("SELECT MIN(USARMVACADPRODREDUCAOBASE) FROM PARAFAT"), "S");
}

// The running average of this step's reprocessing, case by case: a sale
// return (an own entry, or a purchase under a sale-return operation type)
// keeps the average only when the parameters ask it; an entry that brings a
// negative stock back to 0 gets average 0; an entry over a negative stock
// keeps the previous average. Deleting a product's only movement leaves its
// current values at zero, the row made when missing.
TEST_F(PassosBanco1808, DevolucaoMantemOuPesaOPrecoMedio)
{
  comLedgerCompleto();
  pendente(112);
  roda({112});
  ASSERT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  rodaCorpo();
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'MVGERAL_AD0' AND RDB$TRIGGER_TYPE = 6 "
                  "AND RDB$TRIGGER_SEQUENCE = 0 AND COALESCE(RDB$TRIGGER_INACTIVE, 0) = 0"),
            "1");
  sql("DELETE FROM MVGERAL;DELETE FROM COMPPROD;UPDATE PARAFAT SET ATUALIZARPC = 'N', DT_MOVBLOQUEIO = NULL");
  sql("DELETE FROM CDOPERC WHERE CODOPER IN ('DV8', 'CP8');DELETE FROM NFENTRC WHERE NUMERONF = 'D2';"
      "INSERT INTO CDOPERC (CODOPER, STNFNAODESTACA, DEVVENDA) VALUES ('DV8', 'N', 'S');"
      "INSERT INTO CDOPERC (CODOPER, STNFNAODESTACA, DEVVENDA) VALUES ('CP8', 'N', 'N')");
  const struct {
    const char* caso;
    const char* mantem;   // DEVOLUCAOMANTERPRECOCUSTOMEDIO
    const char* operacao; // operation of the purchase invoice of the second movement, "" none
    QList<std::tuple<const char*, const char*, const char*>> movimentos; // type, quantity, cost
    const char* ultimo;   // "stock before|average*1000" of the last movement
    const char* atual;    // the product's "stock|average*1000"
  } casos[] = {
    {"own entry kept", "S", "", {{"04", "10", "10"}, {"06", "5", "12"}}, "10|10000", "15|10000"},
    {"own entry weighed", "N", "", {{"04", "10", "10"}, {"06", "5", "12"}}, "10|10667", "15|10667"},
    {"purchase return kept", "S", "DV8", {{"04", "10", "10"}, {"01", "5", "12"}}, "10|10000", "15|10000"},
    {"purchase return weighed", "N", "DV8", {{"04", "10", "10"}, {"01", "5", "12"}}, "10|10667", "15|10667"},
    {"purchase weighed", "S", "CP8", {{"04", "10", "10"}, {"01", "5", "12"}}, "10|10667", "15|10667"},
    {"back to zero", "N", "CP8", {{"55", "10", "0"}, {"01", "10", "8"}}, "-10|0", "0|0"},
    {"over a negative stock", "N", "CP8", {{"04", "2", "10"}, {"55", "5", "0"}, {"01", "1", "20"}}, "-3|10000",
     "-2|10000"},
  };
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    sql(QStringLiteral("UPDATE PARACAD SET DEVOLUCAOMANTERPRECOCUSTOMEDIO = '%1'").arg(QLatin1String(c.mantem)));
    sql("DELETE FROM MVGERAL;DELETE FROM COMPPROD;DELETE FROM NFENTRC WHERE NUMERONF IN ('D2', 'D3')");
    int seq = 0;
    for (const auto& [tipo, qtd, custo] : c.movimentos) {
      ++seq;
      const QString doc = QStringLiteral("D%1").arg(seq);
      if (*c.operacao && QLatin1String(tipo) == QLatin1String("01"))
        sql(QStringLiteral("INSERT INTO NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF, CODOPER) VALUES ('01', '999', '%1', "
                           "'%2')")
              .arg(doc, QLatin1String(c.operacao)));
      const bool compra = QLatin1String(tipo) == QLatin1String("01");
      movimentoEstoque("P1", QStringLiteral("2024-01-%1").arg(seq, 2, 10, QChar('0')).toLatin1().constData(), seq,
                       tipo, qtd, custo, compra ? "F" : "A", compra ? "999" : "0000000000");
    }
    reprocessaEstoque("P1", "2024-01-01", 1, std::get<0>(c.movimentos.first()), "A");
    EXPECT_EQ(valor(QStringLiteral("SELECT CAST(ESTOQANT AS INTEGER) || '|' || CAST(PRECOMEDIO * 1000 AS INTEGER) "
                                   "FROM MVGERAL WHERE SEQUENCIA = %1")
                      .arg(seq)),
              QString::fromLatin1(c.ultimo));
    EXPECT_EQ(valor("SELECT CAST(ESTOQUE AS INTEGER) || '|' || CAST(PRECOMEDIO * 1000 AS INTEGER) FROM COMPPROD "
                    "WHERE CODPROD = 'P1'"),
              QString::fromLatin1(c.atual));
    ++n;
  }
  EXPECT_EQ(n, 7);
  // Deleting the last movement brings the product back to the values before
  // it; deleting the only one leaves zeros, in a row made when missing.
  sql("UPDATE PARACAD SET DEVOLUCAOMANTERPRECOCUSTOMEDIO = 'S';DELETE FROM MVGERAL;DELETE FROM COMPPROD");
  movimentoEstoque("P1", "2024-01-01", 1, "04", "10", "10");
  movimentoEstoque("P1", "2024-01-02", 2, "06", "5", "12");
  reprocessaEstoque("P1", "2024-01-01", 1, "04", "A");
  sql("DELETE FROM MVGERAL WHERE SEQUENCIA = 2");
  EXPECT_EQ(linhas("SELECT ESTOQUE, CAST(PRECOMEDIO * 1000 AS INTEGER) FROM COMPPROD WHERE CODPROD = 'P1'"),
            QStringList{"10|10000"});
  for (const bool semLinha : {false, true}) {
    SCOPED_TRACE(semLinha);
    sql("DELETE FROM MVGERAL;DELETE FROM COMPPROD");
    movimentoEstoque("P1", "2024-01-01", 1, "04", "10", "10");
    reprocessaEstoque("P1", "2024-01-01", 1, "04", "A");
    if (semLinha) sql("DELETE FROM COMPPROD");
    sql("DELETE FROM MVGERAL");
    EXPECT_EQ(linhas("SELECT CODEMPRESA, CODGRADE, ESTOQUE, PRECOCUSTO, PRECOMEDIO FROM COMPPROD WHERE CODPROD = 'P1'"),
              QStringList{"01|G1|0|0|0"});
  }
  sql("DELETE FROM MVGERAL;DELETE FROM COMPPROD;DELETE FROM NFENTRC WHERE NUMERONF IN ('D2', 'D3')");
}

// The stock card's price of a purchase entry: a sale return comes in at no
// price; otherwise the net price in the stock unit, by the item's factor
// first, then the product's.
TEST_F(PassosBanco1808, FichaDeEstoqueComDevolucoes)
{
  comLedgerCompleto();
  pendente(112);
  roda({112});
  ASSERT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  rodaCorpo();
  sql("DELETE FROM CDOPERC WHERE CODOPER IN ('DV1', 'CP1')");
  sql("INSERT INTO CDOPERC (CODOPER, STNFNAODESTACA, DEVVENDA) VALUES ('DV1', 'N', 'S')");
  sql("INSERT INTO CDOPERC (CODOPER, STNFNAODESTACA, DEVVENDA) VALUES ('CP1', 'N', 'N')");
  sql("DELETE FROM PRODUTO WHERE CODPROD IN ('K1', 'K2');INSERT INTO PRODUTO (CODPROD, PRINCIPALFORNEC) VALUES ('K1', '');"
      "INSERT INTO PRODUTO (CODPROD, FATORCONVERSAO, MULTDIVIDE, PRINCIPALFORNEC) VALUES ('K2', 4, 'D', '')");
  const struct {
    const char* nota;
    const char* oper;
    const char* prod;
    const char* fator; // the item's factor
    const char* operacao;
    const char* preco;
  } casos[] = {
    {"N1", "DV1", "K1", "0", "M", "0"},  {"N2", "CP1", "K1", "0", "M", "10"}, {"N3", "CP1", "K1", "2", "M", "5"},
    {"N4", "CP1", "K1", "2", "D", "20"}, {"N5", "CP1", "K2", "0", "M", "40"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nota);
    sql(QStringLiteral("INSERT INTO NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF, CODOPER) VALUES ('01', '999', '%1', '%2')")
          .arg(QLatin1String(c.nota), QLatin1String(c.oper)));
    sql(QStringLiteral("INSERT INTO NFENTRI (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD, CODGRADE, ID_ITEM, PRECONF, "
                       "DESCVLR, FATORCONVERSAO, FATCONV_OPERACAO) VALUES ('01', '%1', '999', '%2', 'G1', 1, 12, 2, "
                       "%3, '%4')")
          .arg(QLatin1String(c.nota), QLatin1String(c.prod), QLatin1String(c.fator), QLatin1String(c.operacao)));
    EXPECT_EQ(valor(QStringLiteral("SELECT CAST(MPRECONF * 1000 AS INTEGER) FROM PKARDEX_PREENCHIMENTO('01', '%1', "
                                   "'G1', '%2', '2024-03-01', '01', 'F', '999', 1, 0, 0, 'N')")
                      .arg(QLatin1String(c.prod), QLatin1String(c.nota))),
              QString::number(QString::fromLatin1(c.preco).toInt() * 1000));
  }
}

// After 18.05 and 18.08 only the purchase-invoice listing reads the
// digits-only number, on a database of this program too; once moved, a
// second run leaves it.
TEST_F(PassosBanco1808, ListagensDoNumeroDaNota)
{
  sql("DELETE FROM VARCOREL WHERE NOMEFORM = 'FTESTE'");
  for (const char* t : {"NFENTRC", "NFENTRI"})
    sql(QStringLiteral("INSERT INTO VARCOREL (ORDPAD, TABELA, CAMPO, NOMEFORM, TAMANHO) VALUES (1, '%1', 'NUMERONF', "
                       "'FTESTE', 9)")
          .arg(QLatin1String(t)));
  const auto campos = [this] {
    return linhas("SELECT TRIM(TABELA), TRIM(CAMPO), TAMANHO FROM VARCOREL WHERE NOMEFORM = 'FTESTE' ORDER BY TABELA");
  };
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    erros.clear();
    pAtualizaScript1805(*motor({}), QString(), true);
    rodaCorpo();
    EXPECT_EQ(campos(), QStringList({"NFENTRC|NUMERONFORIGINAL|10", "NFENTRI|NUMERONF|9"}));
  }
}

// The portfolio type of the remittance parameters moved to its domain; its
// failure is reported under the step's own title.
TEST_F(PassosBanco1808, TipoDeCarteiraDaRemessa)
{
  const auto prepara = [&] { colunaAntiga("PARAMREM", "TIPOCARTEIRA", "SMALLINT"); };
  verificaTitulos(124, "Script 18.08",
                  {{"ALTER TABLE PARAMREM ALTER TIPOCARTEIRA TYPE", prepara,
                    "Script 18.08: Altera TIPOCARTEIRA PARAMREM para VARCHAR2"}});
}

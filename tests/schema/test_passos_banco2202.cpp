// Step BANCO 22.02 of the older list (entry 161) with its nested step
// "UPDATE PARAMECF 22.02": the tables and columns it makes, the data it
// carries over, the reference rows of an older database and the rerun after
// a failure.
#include "UPassosAnterioresTeste.h"
#include "URetomadaPasso.h"
#include "core/bd/UInjecaoFalhas.h"
#include "schema/steps/UPassosBanco2202.h"

class PassosBanco2202 : public PassosAnterioresTeste {
protected:
  void executa()
  {
    auto m = motor({161});
    if (m_antigo) m->setIgnoraPassosAusentes(false);
    m->PExecutaAtualizacaoAnterior();
  }
  void rodaPendente()
  {
    pendente(161);
    erros.clear();
    executa();
  }
  // A database of the older suite: the mark of this program's databases
  // goes, and the runs do not put it back.
  void comoBancoAntigo()
  {
    sql("DELETE FROM SCRIPTS WHERE SCRIPT = 'BANCO NO FORMATO DO DICIONARIO'");
    m_antigo = true;
  }
  bool aninhadoGravado() { return valor("SELECT COUNT(*) FROM SCRIPTS WHERE SCRIPT = 'UPDATE PARAMECF 22.02'") == "1"; }
  void desfaz()
  {
    for (const char* c :
         {"DROP TABLE PARAMFE", "DROP TABLE DADOS_POS", "DROP TABLE NFSAIDCDEDUCAOBASEISS", "DROP TABLE PRODUTOSHOTCOLOR",
          "DROP TABLE COTACOESENVIADAS", "DROP TABLE LANCAMENTOCREDITOICMS", "ALTER TABLE PARAPDV DROP DATAENTREGAPADRAO",
          "ALTER TABLE PARAMSPED DROP ALIQICMSPRODUTONACIONAL", "ALTER TABLE PARAMECF DROP TIPODOCCARTAO",
          "DELETE FROM SCRIPTS WHERE SCRIPT = 'UPDATE PARAMECF 22.02'"})
      falhaDe(QString::fromLatin1(c));
  }
  bool m_antigo = false;
};

// From nothing and again: no error, the step and its nested step recorded,
// the tables as the dictionary has them.
TEST_F(PassosBanco2202, DoZeroEDeNovo)
{
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    rodaPendente();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_TRUE(gravado(161));
    EXPECT_TRUE(aninhadoGravado());
    const struct {
      const char* tabela;
      const char* chave;
    } chaves[] = {
      {"CONTACONTABIL_TPO_FILIAL", "PK_CONTACONTABIL_TPO_FILIAL:ID,CODEMPRESA,CODOPER"},
      {"PARAMFE", "PK_PARAMFE:CODEMPRESA,NUMEROSERIE"},
      {"DADOS_POS", "PK_DADOS_POS:CODEMPRESA,CODDADOSPOS"},
      {"NFSAIDCDEDUCAOBASEISS", "PK_NFSAIDCDEDUCAOBASEISS:CODEMPRESA,NUMNF,SERIE"},
      {"PRODUTOSHOTCOLOR", "PK_PRODUTOSHOTCOLOR:CODPROD,IDTIPO"},
      {"COTACOESENVIADAS", "PK_COTACOESENVIADAS:CODEMPRESA,CODCOTACAO,CODFORNEC,TIPOENVIO"},
      {"LANCAMENTOCREDITOICMS", "PK_LANCAMENTOCREDITOICMS:ID"},
      {"COTACAOI", "PK_COTACAOI:CODCOTACAO,CODITEM,TIPOITEM,CODGRADE,CODEMPRESA,ID_ITEM"},
    };
    for (const auto& c : chaves) EXPECT_EQ(chave(QString::fromLatin1(c.tabela)), QString::fromLatin1(c.chave));
    EXPECT_EQ(indices("'NFSAIDCDEDUCAOBASEISS_IDX1', 'COTACOESENVIADAS_IDX2', 'COTACOESENVIADAS_IDX3', "
                      "'LANCAMENTOCREDITOICMS_IDX1', 'LANCAMENTOCREDITOICMS_IDX2', 'ENCERRA_IDXDAV'"),
              6);
    // The movement type names of the stock card.
    EXPECT_EQ(valor("SELECT MRETORNO FROM PTIPO_MOV('01')"), "Entrada");
  }
  EXPECT_TRUE(teste::diferencasDoDicionario(cn()).isEmpty())
    << teste::diferencasDoDicionario(cn()).join('\n').toStdString();
}

// An ICMS credit entry's date has no default: an entry without a date keeps
// none (a text "0" is no date, and the table was once made with it).
TEST_F(PassosBanco2202, DataDoCreditoIcmsSemPadrao)
{
  sql("DROP TABLE LANCAMENTOCREDITOICMS");
  rodaPendente();
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(valor("SELECT COALESCE(RF.RDB$DEFAULT_SOURCE, '') FROM RDB$RELATION_FIELDS RF WHERE "
                  "RF.RDB$RELATION_NAME = 'LANCAMENTOCREDITOICMS' AND RF.RDB$FIELD_NAME = 'DATA'"),
            "");
  sql("INSERT INTO LANCAMENTOCREDITOICMS (ID, CODEMPRESA) VALUES (1, '01')");
  EXPECT_EQ(linhas("SELECT COALESCE(CAST(DATA AS VARCHAR(10)), 'sem data'), TIPOLANCAMENTO, VALOR FROM "
                   "LANCAMENTOCREDITOICMS"),
            QStringList{"sem data|0|0"});
}

// The quotation item's id has no default of its own (only its domain's):
// the step makes it required and part of the key; a row there before gets 0.
TEST_F(PassosBanco2202, IdDoItemDaCotacaoSemPadrao)
{
  sql("DELETE FROM COTACAOI");
  sql("ALTER TABLE COTACAOI DROP CONSTRAINT " + chave("COTACAOI").section(':', 0, 0));
  sql("ALTER TABLE COTACAOI DROP ID_ITEM");
  sql("INSERT INTO COTACAOI (CODCOTACAO, CODEMPRESA, CODITEM, TIPOITEM, CODGRADE) VALUES ('C1', '01', 'P1', 'P', "
      "'0000')");
  rodaPendente();
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(valor("SELECT COALESCE(RF.RDB$DEFAULT_SOURCE, '') || ':' || COALESCE(RF.RDB$NULL_FLAG, 0) FROM "
                  "RDB$RELATION_FIELDS RF WHERE RF.RDB$RELATION_NAME = 'COTACAOI' AND RF.RDB$FIELD_NAME = 'ID_ITEM'"),
            ":1");
  EXPECT_EQ(chave("COTACAOI"), "PK_COTACAOI:CODCOTACAO,CODITEM,TIPOITEM,CODGRADE,CODEMPRESA,ID_ITEM");
  EXPECT_EQ(linhas("SELECT CODCOTACAO, ID_ITEM FROM COTACAOI"), QStringList{"C1|0"});
  EXPECT_TRUE(teste::diferencasDoDicionario(cn()).isEmpty())
    << teste::diferencasDoDicionario(cn()).join('\n').toStdString();
  sql("DELETE FROM COTACAOI");
}

// Invoices of the electronic series only are marked for synchronisation.
TEST_F(PassosBanco2202, SincronizacaoPelaSerie)
{
  const struct {
    const char* numero;
    const char* serie;
    int antes;
    const char* depois;
  } casos[] = {{"1", "1", 0, "1"},   {"2", "A1", 0, "0"}, {"3", "1A", 0, "0"},
               {"4", "a1", 0, "0"},  {"5", "123", 0, "1"}, {"6", "1", 1, "1"}};
  for (const auto& c : casos)
    sql(QStringLiteral("INSERT INTO COMPLNFE (CODEMPRESA, NUMNF, SERIE, SINCEMISSAO) VALUES ('01', '%1', '%2', %3)")
          .arg(QLatin1String(c.numero), QLatin1String(c.serie))
          .arg(c.antes));
  rodaPendente();
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  for (const auto& c : casos)
    EXPECT_EQ(valor(QStringLiteral("SELECT SINCEMISSAO FROM COMPLNFE WHERE NUMNF = '%1'").arg(QLatin1String(c.numero))),
              QString::fromLatin1(c.depois))
      << c.serie;
}

// The ISS deductions of service invoices: a cancelled invoice or one without
// a deduction is not carried, one already carried is not copied again.
TEST_F(PassosBanco2202, DeducaoBaseIssMigrada)
{
  const struct {
    const char* numero;
    const char* deducao;
    const char* cancelado;
  } notas[] = {{"1", "10", "N"}, {"2", "5", "S"}, {"3", "0", "N"}, {"4", "NULL", "N"}, {"5", "7", "NULL"},
               {"6", "8", "N"}};
  for (const auto& n : notas)
    sql(QStringLiteral("INSERT INTO NFSAIDC (CODEMPRESA, NUMNF, SERIE, VLRDEDUCAOBASEISS, CANCELADO, "
                       "NUMNOTAREMESSAPRODUTO, SERIENFREMESSAPRODUTO, CODCLIENTE) VALUES ('01', '%1', 'S', %2, %3, 'R%1', 'RS', '')")
          .arg(QLatin1String(n.numero), QLatin1String(n.deducao),
               QLatin1String(n.cancelado) == QLatin1String("NULL") ? QStringLiteral("NULL")
                                                                   : "'" + QLatin1String(n.cancelado) + "'"));
  sql("INSERT INTO NFSAIDCDEDUCAOBASEISS (CODEMPRESA, NUMNF, SERIE, VLRDEDUCAOBASEISS) VALUES ('01', '6', 'S', 99)");
  rodaPendente();
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(linhas("SELECT NUMNF, COALESCE(NUMNFREMESSAPRODUTO, '-'), COALESCE(SERIENFREMESSAPRODUTO, '-'), "
                   "VLRDEDUCAOBASEISS FROM NFSAIDCDEDUCAOBASEISS ORDER BY NUMNF"),
            QStringList({"1|R1|RS|10", "5|R5|RS|7", "6|-|-|99"}));
}

// The nested step: the document types of the fiscal printer's receipts from
// the invoicing settings, where neither is given; it records itself also
// when it had nothing to do.
TEST_F(PassosBanco2202, TiposDeDocumentoDoEcf)
{
  sql("DELETE FROM PARAMECF");
  sql("INSERT INTO PARAMECF (CODEMPRESA, TPDOCRECPAD, TIPODOCRECEBER, TIPODOCCARTAO) VALUES ('01', 'RP', NULL, '')");
  sql("INSERT INTO PARAMECF (CODEMPRESA, TPDOCRECPAD, TIPODOCRECEBER, TIPODOCCARTAO) VALUES ('02', 'RP', 'MI', NULL)");
  const struct {
    const char* pdvn; // PARAFAT.TPDOCPDVN
    const char* receber01;
  } casos[] = {{"'PN'", "PN|CC"}, {"'  '", "RP|CC"}, {"NULL", "RP|CC"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.pdvn);
    sql("UPDATE PARAMECF SET TIPODOCRECEBER = NULL, TIPODOCCARTAO = '' WHERE CODEMPRESA = '01'");
    sql(QStringLiteral("UPDATE PARAFAT SET TPDOCPDVN = %1, TPDOCPDVCART = 'CC'").arg(QLatin1String(c.pdvn)));
    ASSERT_EQ(valor("SELECT COUNT(*) FROM PARAFAT"), "1");
    sql("DELETE FROM SCRIPTS WHERE SCRIPT = 'UPDATE PARAMECF 22.02'");
    rodaPendente();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_TRUE(aninhadoGravado());
    EXPECT_EQ(linhas("SELECT CODEMPRESA, COALESCE(TIPODOCRECEBER, '-'), COALESCE(TIPODOCCARTAO, '-') FROM PARAMECF "
                     "ORDER BY CODEMPRESA"),
              QStringList({"01|" + QString::fromLatin1(c.receber01), "02|MI|-"}));
  }
  // Recorded, it does not run again with the step.
  sql("UPDATE PARAMECF SET TIPODOCRECEBER = NULL, TIPODOCCARTAO = NULL WHERE CODEMPRESA = '01'");
  rodaPendente();
  EXPECT_EQ(valor("SELECT COALESCE(TIPODOCRECEBER, '-') FROM PARAMECF WHERE CODEMPRESA = '01'"), "-");
}

// A failed nested step is reported under its name, stays pending and leaves
// the step pending with it; the next run completes both.
TEST_F(PassosBanco2202, PassoAninhadoQueFalha)
{
  sql("DELETE FROM SCRIPTS WHERE SCRIPT = 'UPDATE PARAMECF 22.02'");
  rodaPendente();
  ASSERT_TRUE(aninhadoGravado());
  sql("DELETE FROM SCRIPTS WHERE SCRIPT = 'UPDATE PARAMECF 22.02'");
  pendente(161);
  erros.clear();
  TInjecaoFalhas::armar(0, cn());
  executa();
  TInjecaoFalhas::desarmar();
  int n = 0;
  for (int i = 0; i < TInjecaoFalhas::textos().size(); ++i)
    if (TInjecaoFalhas::textos()[i].contains(QLatin1String("UPDATE PARAMECF E SET"))) n = i + 1;
  ASSERT_GT(n, 0);
  sql("DELETE FROM SCRIPTS WHERE SCRIPT = 'UPDATE PARAMECF 22.02'");
  pendente(161);
  erros.clear();
  TInjecaoFalhas::armar(n, cn());
  executa();
  TInjecaoFalhas::desarmar();
  EXPECT_FALSE(aninhadoGravado());
  EXPECT_FALSE(gravado(161));
  EXPECT_TRUE(erros.join('\n').contains("UPDATE PARAMECF 22.02 | Exceção: ")) << erros.join('\n').toStdString();
  rodaPendente();
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(aninhadoGravado());
  EXPECT_TRUE(gravado(161));
}

// The delivery date default of the point of sale: set in every row when the
// column is made; a column already there keeps its values.
TEST_F(PassosBanco2202, DataEntregaPadraoDoPdv)
{
  ASSERT_NE(valor("SELECT COUNT(*) FROM PARAPDV"), "0");
  sql("UPDATE PARAPDV SET DATAENTREGAPADRAO = 0");
  rodaPendente();
  EXPECT_EQ(linhas("SELECT DISTINCT DATAENTREGAPADRAO FROM PARAPDV"), QStringList{"0"});
  sql("ALTER TABLE PARAPDV DROP DATAENTREGAPADRAO");
  rodaPendente();
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(linhas("SELECT DISTINCT DATAENTREGAPADRAO FROM PARAPDV"), QStringList{"1"});
  // With the column there, even its empty values are left as they are.
  sql("UPDATE PARAPDV SET DATAENTREGAPADRAO = NULL");
  rodaPendente();
  EXPECT_EQ(linhas("SELECT DISTINCT COALESCE(DATAENTREGAPADRAO, -1) FROM PARAPDV"), QStringList{"-1"});
  sql("UPDATE PARAPDV SET DATAENTREGAPADRAO = 1");
}

// The promotion code of a branch price comes from the product's details; a
// product without a detail row has none.
TEST_F(PassosBanco2202, CodigoDePromocaoDoPrecoDaFilial)
{
  sql("DELETE FROM PRECOFILIAL;DELETE FROM PRODUTODETALHE WHERE CODPROD IN ('PF1', 'PF2')");
  sql("INSERT INTO PRECOFILIAL (CODEMPRESA, CODPROD) VALUES ('01', 'PF1');"
      "INSERT INTO PRECOFILIAL (CODEMPRESA, CODPROD) VALUES ('01', 'PF2');"
      "INSERT INTO PRODUTODETALHE (CODPROD, CODPROMOCAO) VALUES ('PF1', 7)");
  rodaPendente();
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(linhas("SELECT TRIM(CODPROD) || ':' || COALESCE(CODPROMOCAO, -1) FROM PRECOFILIAL ORDER BY 1"),
            QStringList({"PF1:7", "PF2:-1"}));
  sql("DELETE FROM PRECOFILIAL;DELETE FROM PRODUTODETALHE WHERE CODPROD IN ('PF1', 'PF2')");
}

// The keys, on a database of this program and on one of the older suite
// alike: the invoice check at billing from the header setting, the
// electronic series off, the temporary-password service over TLS on the
// installation's host (none built in), the NFC-e services of CE; each
// written once.
TEST_F(PassosBanco2202, ChavesEmQualquerBanco)
{
  // Only the CE services this step writes (release 22.08 adds others).
  sql("DELETE FROM PARANFCEWS WHERE UFWS = 'CE'");
  const QByteArray antigo = qgetenv("ORVALIS_ATUALIZACAO_GESTORWEB_HOST");
  const struct {
    const char* valida; // PARATLM.VALIDACABEC
    const char* host;
    const char* esperado;
    const char* link;
  } casos[] = {{"'S'", "gestor.exemplo.com.br", "1",
                "https://gestor.exemplo.com.br:2020/OrvalisGestorWebService/autorizacao/senhatemporaria"},
               {"'N'", nullptr, "0", "https://localhost:2020/OrvalisGestorWebService/autorizacao/senhatemporaria"},
               {"NULL", nullptr, "0", "https://localhost:2020/OrvalisGestorWebService/autorizacao/senhatemporaria"}};
  for (const bool bancoAntigo : {false, true}) {
    SCOPED_TRACE(bancoAntigo);
    if (bancoAntigo) comoBancoAntigo();
    for (const auto& c : casos) {
      SCOPED_TRACE(c.valida);
      sql("DELETE FROM PARADIV WHERE ID_DESCRICAO IN ('VALIDACABSOAOFATURAR', 'LINKSENHATEMPBOSS', "
          "'UTILIZASERIEELETRONICA')");
      sql(QStringLiteral("UPDATE PARATLM SET VALIDACABEC = %1").arg(QLatin1String(c.valida)));
      if (c.host) qputenv("ORVALIS_ATUALIZACAO_GESTORWEB_HOST", c.host);
      else qunsetenv("ORVALIS_ATUALIZACAO_GESTORWEB_HOST");
      rodaPendente();
      EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
      EXPECT_EQ(linhas("SELECT ID_DESCRICAO, TIPO, CAMPOINTEGER, CAMPOSTRING FROM PARADIV WHERE ID_DESCRICAO IN "
                       "('VALIDACABSOAOFATURAR', 'LINKSENHATEMPBOSS', 'UTILIZASERIEELETRONICA') ORDER BY 1"),
                QStringList({"LINKSENHATEMPBOSS|S|0|" + QString::fromLatin1(c.link),
                             "UTILIZASERIEELETRONICA|I|0|<null>",
                             "VALIDACABSOAOFATURAR|I|" + QString::fromLatin1(c.esperado) + "|<null>"}));
    }
  }
  // Written once: a second run keeps what is there.
  sql("UPDATE PARADIV SET CAMPOINTEGER = 1 WHERE ID_DESCRICAO = 'VALIDACABSOAOFATURAR'");
  rodaPendente();
  EXPECT_EQ(valor("SELECT CAMPOINTEGER FROM PARADIV WHERE ID_DESCRICAO = 'VALIDACABSOAOFATURAR'"), "1");
  EXPECT_EQ(linhas("SELECT TIPOWS, TIPOAMB, URLWS FROM PARANFCEWS WHERE UFWS = 'CE' AND TIPOWS IN ('2', 'Q') ORDER BY "
                   "TIPOWS, TIPOAMB"),
            QStringList({"2|1|https://nfce.sefaz.ce.gov.br/nfce/services/NfeAutorizacao?WSDL",
                         "2|2|https://nfceh.sefaz.ce.gov.br/nfce/services/NfeAutorizacao?WSDL",
                         "Q|1|http://nfce.sefaz.ce.gov.br/pages/ShowNFCe.html?",
                         "Q|2|http://nfceh.sefaz.ce.gov.br/pages/ShowNFCe.html?"}));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PARANFCEWS WHERE UFWS = 'CE'"), "16");
  if (antigo.isNull()) qunsetenv("ORVALIS_ATUALIZACAO_GESTORWEB_HOST");
  else qputenv("ORVALIS_ATUALIZACAO_GESTORWEB_HOST", antigo);
}

// Each statement that changes something failed in turn (a sample of them):
// the step stays pending or is complete, and the next run completes it with
// its nested step and the deduction carried once.
TEST_F(PassosBanco2202, FalhaEmCadaAcao)
{
  comoBancoAntigo();
  sql("INSERT INTO NFSAIDC (CODEMPRESA, NUMNF, SERIE, VLRDEDUCAOBASEISS, CODCLIENTE) VALUES ('01', '1', 'S', 10, '')");
  verificaFalhaERetomada({cn(), [this] { desfaz(); pendente(161); }, [this] { executa(); },
                          [this] { return gravado(161); }, &erros,
                          [this] {
                            EXPECT_TRUE(aninhadoGravado());
                            EXPECT_EQ(valor("SELECT COUNT(*) FROM NFSAIDCDEDUCAOBASEISS"), "1");
                          },
                          15});
}

// The ledger accounts per operation type lose the old key of that name,
// whether an index or a constraint; the releases of step 21.07, where the
// database has them, are keyed by branch too.
TEST_F(PassosBanco2202, ChavesAntigasRefeitas)
{
  for (const char* antiga : {"CREATE INDEX CONTACONTABIL_TPO_FILIAL_IDX1 ON CONTACONTABIL_TPO_FILIAL (CODOPER)",
                             "ALTER TABLE CONTACONTABIL_TPO_FILIAL ADD CONSTRAINT CONTACONTABIL_TPO_FILIAL_IDX1 UNIQUE "
                             "(CODEMPRESA, CODOPER)"}) {
    SCOPED_TRACE(antiga);
    sql(QString::fromLatin1(antiga));
    rodaPendente();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(indices("'CONTACONTABIL_TPO_FILIAL_IDX1'"), 0);
    EXPECT_EQ(chave("CONTACONTABIL_TPO_FILIAL"), "PK_CONTACONTABIL_TPO_FILIAL:ID,CODEMPRESA,CODOPER");
  }
  sql("RECREATE TABLE LIBERACOES (ID INTEGER NOT NULL, CODEMPRESA VARCHAR(2), CONSTRAINT PK_LIBERACOES PRIMARY KEY "
      "(ID))");
  sql("INSERT INTO LIBERACOES (ID, CODEMPRESA) VALUES (1, NULL)");
  rodaPendente();
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(chave("LIBERACOES"), "PK_LIBERACOES:ID,CODEMPRESA");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM LIBERACOES"), "1");
}

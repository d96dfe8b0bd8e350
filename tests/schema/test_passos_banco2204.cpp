// Steps BANCO 22.04, 22.05 and 22.06 of the older list (entries 164 to 166):
// the synchronisation logs, per-branch invoicing and NF-e parameters, the
// checkouts' branches, the professionals' payables, SPED record 1400 and the
// mandatory fields of the registers; and every step of 22.03 to 22.06 cut
// short at one of its statements is completed by the next run.
#include "UPassosAnterioresTeste.h"
#include "core/bd/UInjecaoFalhas.h"
#include "schema/steps/UPassosBanco2105.h"
#include "schema/steps/UPassosBanco2204.h"
#include "schema/steps/UPassosBanco2205.h"
#include "schema/steps/UPassosBanco2206.h"

class PassosBanco2204 : public PassosAnterioresTeste {
protected:
  void rodaPendente(int posicao)
  {
    pendente(posicao);
    erros.clear();
    roda({posicao});
  }
  // The step's body alone on a database of the older suite (not marked as
  // this program's; a run of the list would mark it again).
  void rodaComoBancoAntigo(int posicao)
  {
    sql("DELETE FROM SCRIPTS WHERE SCRIPT = 'BANCO NO FORMATO DO DICIONARIO'");
    erros.clear();
    auto m = motor({});
    if (posicao == 164) pAtualizaScript2204(*m, QString(), true);
    else if (posicao == 165) pAtualizaScript2205(*m, QString(), true);
    else pAtualizaScript2206(*m, QString(), true);
    sql("INSERT INTO SCRIPTS (SCRIPT) VALUES ('BANCO NO FORMATO DO DICIONARIO')");
  }
  // Whether the branch's key holds the value the condition names.
  bool paraDivEmp(const char* filial, const char* chave, const char* condicao)
  {
    return valor(QStringLiteral("SELECT COUNT(*) FROM PARADIVEMP WHERE ID_CODEMPRESA = '%1' AND ID_DESCRICAO = '%2' "
                                "AND %3")
                   .arg(QLatin1String(filial), QLatin1String(chave), QLatin1String(condicao))) == "1";
  }
  void filiais(std::initializer_list<std::pair<const char*, const char*>> lista)
  {
    sql("DELETE FROM FILIAIS");
    for (const auto& [codigo, estado] : lista)
      sql(QStringLiteral("INSERT INTO FILIAIS (CODEMPRESA, ESTADO) VALUES ('%1', '%2')")
            .arg(QLatin1String(codigo), QLatin1String(estado)));
  }
};

// Each step from nothing and again: no error, recorded, its tables keyed as
// the dictionary keys them.
TEST_F(PassosBanco2204, DoZeroEDeNovo)
{
  // The support chat's host of this installation.
  const QByteArray hostAntigo = qgetenv("ORVALIS_ATUALIZACAO_CHATSUPORTE_HOST");
  qputenv("ORVALIS_ATUALIZACAO_CHATSUPORTE_HOST", "chat.exemplo.com.br");
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    for (int posicao : {164, 165, 166}) {
      rodaPendente(posicao);
      EXPECT_TRUE(erros.isEmpty()) << posicao << ": " << erros.join('\n').toStdString();
      EXPECT_TRUE(gravado(posicao)) << posicao;
    }
    const struct {
      const char* tabela;
      const char* chave;
    } chaves[] = {
      {"PARAFATEMP", "PK_PARAFATEMP:CODEMPRESA"},
      {"PARANFEWS", "PK_PARANFEWS:UFWS,TIPOWS,TIPOAMB,VERSAOXML"},
      {"IMAGEMFUNDO", "PK_IMAGEMFUNDO:CODEMPRESA,USUARIO"},
      {"DESCONTOPROGRESSIVO", "PK_DESCONTOPROGRESSIVO:ID"},
      {"LOGERROSINCJAVA", "PK_LOGERROSINCJAVA:ID"},
      {"LOGPROCESSOSINCJAVA", "PK_LOGPROCESSOSINCJAVA:ID"},
      {"LOGERROSINCECFJAVA", "PK_LOGERROSINCECFJAVA:ID"},
      {"REGISTRO_1400", "PK_REGISTRO_1400:ID"},
      {"CAMPOSOBRIGATORIOS", "PK_CAMPOSOBRIGATORIOS:ID"},
    };
    for (const auto& c : chaves) EXPECT_EQ(chave(QString::fromLatin1(c.tabela)), QString::fromLatin1(c.chave));
    EXPECT_EQ(indices("'NFEPEDI_IDX_1', 'LOGERROSINCJAVA_IDX1', 'LOGPROCESSOSINCJAVA_IDX1', "
                      "'LOGERROSINCECFJAVA_IDX1', 'MVGERAL_IDX3', 'PEDIDOC_IDX5', 'PEDIDOI_IDX1', 'NFSAIDC_IDX1', "
                      "'NFENTRI_IDX1'"),
              9);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM CFOP_OPERACAO WHERE ID = 3 AND CFOP = '6603'"), "1");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM CAMPOSOBRIGATORIOS"), "16");
    EXPECT_EQ(valor("SELECT FIRST 1 LINKCHATZIV FROM PARAFAT").left(8), "https://");
  }
  EXPECT_TRUE(teste::diferencasDoDicionario(cn()).isEmpty())
    << teste::diferencasDoDicionario(cn()).join('\n').toStdString();
  if (hostAntigo.isNull()) qunsetenv("ORVALIS_ATUALIZACAO_CHATSUPORTE_HOST");
  else qputenv("ORVALIS_ATUALIZACAO_CHATSUPORTE_HOST", hostAntigo);
}

// The branch of each checkout: one branch gives it to all; with several, a
// checkout opened in one branch only gets it, the others stay.
TEST_F(PassosBanco2204, FilialDosCaixas)
{
  // The checkouts as a database before the branch column has them.
  sql("RECREATE TABLE CAIXAECF (ID INTEGER NOT NULL, DESCRICAO VARCHAR(20))");
  sql("INSERT INTO CAIXAECF (ID) VALUES (1);INSERT INTO CAIXAECF (ID) VALUES (2);INSERT INTO CAIXAECF (ID) VALUES (3)");
  filiais({{"01", "MG"}});
  rodaPendente(164);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(linhas("SELECT ID, CODEMPRESA FROM CAIXAECF ORDER BY ID"), QStringList({"1|01", "2|01", "3|01"}));

  sql("UPDATE CAIXAECF SET CODEMPRESA = NULL;DELETE FROM ABERTURACAIXA");
  filiais({{"01", "MG"}, {"02", "SP"}});
  const struct {
    const char* usuario;
    const char* hora;
    int caixa;
    const char* filial;
  } aberturas[] = {{"U1", "08:00", 1, "01"}, {"U1", "09:00", 1, "01"}, {"U2", "08:00", 3, "02"},
                   {"U3", "08:00", 4, "01"}, {"U3", "09:00", 4, "02"}};
  sql("INSERT INTO CAIXAECF (ID) VALUES (4)");
  for (const auto& a : aberturas)
    sql(QStringLiteral("INSERT INTO ABERTURACAIXA (USUARIO, DT_ABERTURA, HORA_AB, IDCAIXA, CODEMPRESA) VALUES "
                       "('%1', '2024-01-01', '%2', %3, '%4')")
          .arg(QLatin1String(a.usuario), QLatin1String(a.hora))
          .arg(a.caixa)
          .arg(QLatin1String(a.filial)));
  rodaPendente(164);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(linhas("SELECT ID, COALESCE(CODEMPRESA, '<null>') FROM CAIXAECF ORDER BY ID"),
            QStringList({"1|01", "2|<null>", "3|02", "4|<null>"}));
  sql("DELETE FROM ABERTURACAIXA;DROP TABLE CAIXAECF");
}

// NFC-e of the lost period are sent again; cancelling blocked by date turns
// into one day of block; the national NF-e 4.00 services go over TLS, each
// environment to its own hosts.
TEST_F(PassosBanco2204, ReenvioBloqueioEServicos)
{
  rodaPendente(164);
  sql("DELETE FROM COMPLNFCE");
  const struct {
    const char* numero;
    const char* emissao;
    int cancelamento;
    const char* depois; // SINCEMISSAO|SINCCANCELAMENTO|SINCERRO
  } notas[] = {{"1", "2018-01-15", 2, "1|1|"}, {"2", "2017-12-01", 0, "1|0|"}, {"3", "2018-01-17", 2, "0|2|X"},
               {"4", "2017-11-30", 3, "0|3|X"}, {"5", "2018-01-10", 4, "1|0|"}};
  for (const auto& n : notas)
    sql(QStringLiteral("INSERT INTO COMPLNFCE (CODEMPRESA, NUMNFCE, SERIE, DATAHORAEMISSAO, SINCEMISSAO, "
                       "SINCCANCELAMENTO, SINCERRO) VALUES ('01', '%1', '1', '%2', 0, %3, 'X')")
          .arg(QLatin1String(n.numero), QLatin1String(n.emissao))
          .arg(n.cancelamento));
  sql("UPDATE PARAFAT SET DIASBLOQUEIOCANCELAMENTO = 0");
  sql("UPDATE PARATLM SET BLOQCANCFORADATA = 'N'");
  rodaComoBancoAntigo(164);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  for (const auto& n : notas)
    EXPECT_EQ(valor(QStringLiteral("SELECT SINCEMISSAO || '|' || SINCCANCELAMENTO || '|' || COALESCE(SINCERRO, '') "
                                   "FROM COMPLNFCE WHERE NUMNFCE = '%1'")
                      .arg(QLatin1String(n.numero))),
              QString::fromLatin1(n.depois))
      << n.numero;
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PARAFAT WHERE DIASBLOQUEIOCANCELAMENTO <> 0"), "0");
  if (valor("SELECT COUNT(*) FROM PARATLM") != "0" && valor("SELECT COUNT(*) FROM PARAFAT") != "0") {
    sql("UPDATE PARATLM SET BLOQCANCFORADATA = 'S'");
    rodaPendente(164);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM PARAFAT WHERE DIASBLOQUEIOCANCELAMENTO <> 1"), "0");
    sql("UPDATE PARATLM SET BLOQCANCFORADATA = 'N'");
  }
  const QStringList urls = linhas("SELECT TIPOAMB, TIPOWS, URLWS FROM PARANFEWS WHERE UFWS = 'AN' AND VERSAOXML = '4.00' "
                                  "ORDER BY TIPOAMB, TIPOWS");
  ASSERT_EQ(urls.size(), 14);
  for (const QString& u : urls) EXPECT_TRUE(u.section('|', 2).startsWith("https://")) << u.toStdString();
  EXPECT_NE(urls[0].section('|', 2).section('/', 2, 2), urls[7].section('|', 2).section('/', 2, 2));
  EXPECT_NE(urls[0].section('|', 2).section('/', 2, 2), urls[6].section('|', 2).section('/', 2, 2));
  sql("DELETE FROM COMPLNFCE");
}

// 22.05: the dates the user set stay; a city column of 40 characters widens
// to 60 with its names; record 1400 numbers every row from its generator.
TEST_F(PassosBanco2204, Passo2205)
{
  sql("DELETE FROM PARADIV WHERE ID_DESCRICAO IN ('DATA_NFE_4.0', 'DATA_NT_1.5', 'UF_GERAVEICULOTRANSPORTE')");
  sql("INSERT INTO PARADIV (ID_DESCRICAO, TIPO, CAMPODATE) VALUES ('DATA_NFE_4.0', 'D', '2019-01-01')");
  sql("ALTER TABLE CEP DROP CIDADE;ALTER TABLE CEP ADD CIDADE VARCHAR40");
  sql("DELETE FROM CEP;INSERT INTO CEP (CEP, CIDADE) VALUES ('30000000', 'BELO HORIZONTE')");
  rodaComoBancoAntigo(165);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PARADIV WHERE ID_DESCRICAO = 'DATA_NFE_4.0' AND CAMPODATE = '2019-01-01'"), "1");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PARADIV WHERE ID_DESCRICAO = 'DATA_NT_1.5' AND CAMPODATE = '2018-06-04'"), "1");
  EXPECT_EQ(valor("SELECT CAMPOSTRING FROM PARADIV WHERE ID_DESCRICAO = 'UF_GERAVEICULOTRANSPORTE'").split(',').size(),
            27);
  EXPECT_EQ(valor("SELECT TRIM(RDB$FIELD_SOURCE) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'CEP' AND "
                  "RDB$FIELD_NAME = 'CIDADE'"),
            "VARCHAR60");
  EXPECT_EQ(valor("SELECT CIDADE FROM CEP WHERE CEP = '30000000'"), "BELO HORIZONTE");
  const qint64 g = valor("SELECT GEN_ID(G_REGISTRO_1400, 0) FROM RDB$DATABASE").toLongLong();
  sql("INSERT INTO REGISTRO_1400 (ID, CODEMPRESA) VALUES (500, '01')");
  EXPECT_EQ(valor("SELECT ID FROM REGISTRO_1400 WHERE CODEMPRESA = '01'"), QString::number(g + 1));
  sql("DELETE FROM REGISTRO_1400;DELETE FROM CEP");
}

// 22.06: per branch the two dates and the GTIN switch (MG 0), a key a
// branch has kept; the mandatory fields seeded once, the credit limit
// mandatory when the customer register asks it; a repeated pair refused.
TEST_F(PassosBanco2204, Passo2206)
{
  filiais({{"01", "MG"}, {"02", "SP"}});
  sql("DELETE FROM PARADIVEMP WHERE ID_DESCRICAO IN ('DATA_NT_1.6', 'DATA_NT_1.6_DUP', 'ENVIARSEMGTIN')");
  sql("INSERT INTO PARADIVEMP (ID_CODEMPRESA, ID_DESCRICAO, TIPO, CAMPODATE) VALUES ('02', 'DATA_NT_1.6', 'D', "
      "'2020-05-05')");
  sql("DELETE FROM CAMPOSOBRIGATORIOS");
  sql("UPDATE PARACAD SET OBRIGALIMITECREDITO = 'S'");
  rodaComoBancoAntigo(166);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  const struct {
    const char* filial;
    const char* chave;
    const char* condicao;
  } casos[] = {{"01", "DATA_NT_1.6", "CAMPODATE = '2018-07-09'"},
               {"01", "DATA_NT_1.6_DUP", "CAMPODATE = '2018-09-03'"},
               {"01", "ENVIARSEMGTIN", "CAMPOINTEGER = 0"},
               {"02", "DATA_NT_1.6", "CAMPODATE = '2020-05-05'"},
               {"02", "DATA_NT_1.6_DUP", "CAMPODATE = '2018-09-03'"},
               {"02", "ENVIARSEMGTIN", "CAMPOINTEGER = 1"}};
  for (const auto& c : casos) EXPECT_TRUE(paraDivEmp(c.filial, c.chave, c.condicao)) << c.filial << " " << c.chave;
  EXPECT_EQ(valor("SELECT COUNT(*) FROM CAMPOSOBRIGATORIOS"), "16");
  if (valor("SELECT COUNT(*) FROM PARACAD") != "0")
    EXPECT_EQ(valor("SELECT OBRIGATORIO FROM CAMPOSOBRIGATORIOS WHERE ROTINA = 'CLIENTE' AND CAMPO = 'LIMITECREDITO'"),
              "1");
  EXPECT_EQ(valor("SELECT OBRIGATORIO FROM CAMPOSOBRIGATORIOS WHERE ROTINA = 'CLIENTE' AND CAMPO = 'EMAIL'"), "1");
  EXPECT_FALSE(falhaDe("INSERT INTO CAMPOSOBRIGATORIOS (ROTINA, CAMPO) VALUES ('PRODUTO', 'GRUPO')").isEmpty());
  sql("UPDATE CAMPOSOBRIGATORIOS SET OBRIGATORIO = 1 WHERE CAMPO = 'GRUPO'");
  rodaComoBancoAntigo(166);
  EXPECT_EQ(valor("SELECT OBRIGATORIO FROM CAMPOSOBRIGATORIOS WHERE CAMPO = 'GRUPO'"), "1");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PARADIVEMP WHERE ID_DESCRICAO IN ('DATA_NT_1.6', 'DATA_NT_1.6_DUP', "
                  "'ENVIARSEMGTIN')"),
            "6");
  sql("UPDATE PARACAD SET OBRIGALIMITECREDITO = 'N'");
}

// The ledger's reprocessing that does not compile keeps the step pending;
// the next run, once it compiles, records it.
TEST_F(PassosBanco2204, ReprocessamentoQueNaoCompilaDeixaPendente)
{
  comLedgerCompleto();
  pendente(112);
  roda({112});
  ASSERT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  const auto falhaNoReprocessamento = [this] {
    return erros.filter("AtualizaPReprocessa_MVGeral").size() == 1;
  };
  // The procedure as an older release left it, so that the step installs it
  // (one already stored as written is left alone).
  const auto procedureAnterior = [this] {
    QString texto = FTextoPReprocessaMvGeral2105();
    texto.replace(texto.indexOf(QLatin1String("BEGIN")), 5, QStringLiteral("BEGIN /* anterior */"));
    sql(texto, QStringLiteral("^^^"));
  };
  // A statement made to fail where the procedure is installed.
  // (Counted on a second run: the first reads what later runs find held.)
  for (int vez = 0; vez < 2; ++vez) {
    pendente(166);
    procedureAnterior();
    TInjecaoFalhas::armar(0, cn());
    roda({166});
    TInjecaoFalhas::desarmar();
  }
  int n = 0;
  const QStringList textos = TInjecaoFalhas::textos();
  for (int i = 0; i < textos.size(); ++i)
    if (textos[i].contains("PROCEDURE PREPROCESSA_MVGERAL", Qt::CaseInsensitive)) n = i + 1;
  ASSERT_GT(n, 0);
  pendente(166);
  procedureAnterior();
  erros.clear();
  TInjecaoFalhas::armar(n, cn());
  roda({166});
  TInjecaoFalhas::desarmar();
  EXPECT_TRUE(falhaNoReprocessamento()) << TInjecaoFalhas::comandoFalho().toStdString() << "\n"
                                         << erros.join('\n').toStdString();
  EXPECT_FALSE(gravado(166));
  erros.clear();
  roda({166});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(gravado(166));
}

// Each of the steps 22.03 to 22.06 failed at one of its statements stays
// unrecorded, and the next run does all of it: nothing it made before the
// failure ("already exists", a key already dropped) stops it.
TEST_F(PassosBanco2204, FalhaEmCadaComandoCompletaNaProxima)
{
  // What each step makes, taken away so that the runs have it to make.
  const auto desfaz = [this](int posicao) {
    const auto semTabela = [this](const char* t) {
      if (valor(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = '%1'").arg(t)) == "1")
        sql(QStringLiteral("DROP TABLE %1").arg(t));
    };
    const auto semChave = [this](const char* t) {
      const QString atual = valor(QStringLiteral("SELECT TRIM(RDB$CONSTRAINT_NAME) FROM RDB$RELATION_CONSTRAINTS "
                                                 "WHERE RDB$RELATION_NAME = '%1' AND RDB$CONSTRAINT_TYPE = 'PRIMARY "
                                                 "KEY'").arg(t));
      if (!atual.isEmpty()) sql(QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT %2").arg(QLatin1String(t), atual));
    };
    switch (posicao) {
    case 162: semChave("ENCCARTAO"); break;
    case 164:
      semTabela("PARAFATEMP");
      semTabela("DESCONTOPROGRESSIVO");
      semChave("PARANFEWS");
      break;
    case 165: semTabela("REGISTRO_1400"); break;
    case 166:
      semTabela("CAMPOSOBRIGATORIOS");
      semTabela("LOGERROSINCECFJAVA");
      break;
    }
  };
  for (int posicao : {162, 164, 165, 166}) {
    SCOPED_TRACE(posicao);
    desfaz(posicao);
    pendente(posicao);
    TInjecaoFalhas::armar(0, cn());
    roda({posicao});
    TInjecaoFalhas::desarmar();
    ASSERT_TRUE(gravado(posicao)) << erros.join('\n').toStdString();
    const int total = TInjecaoFalhas::comandos();
    ASSERT_GT(total, 10);
    // A spread of the statements, the first and the last among them.
    QList<int> falhas;
    for (int n = 1; n < total; n += qMax(1, total / 12)) falhas << n;
    falhas << total;
    for (int n : falhas) {
      SCOPED_TRACE(n);
      desfaz(posicao);
      pendente(posicao);
      erros.clear();
      TInjecaoFalhas::armar(n, cn());
      try {
        roda({posicao});
      } catch (const EErro&) {
        // A failure of the list's own bookkeeping reaches the caller.
      }
      const bool disparou = TInjecaoFalhas::disparou();
      TInjecaoFalhas::desarmar();
      if (disparou && !erros.isEmpty()) EXPECT_FALSE(gravado(posicao));
      erros.clear();
      roda({posicao});
      EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
      EXPECT_TRUE(gravado(posicao));
    }
  }
  EXPECT_TRUE(teste::diferencasDoDicionario(cn()).isEmpty())
    << teste::diferencasDoDicionario(cn()).join('\n').toStdString();
}

// The web-service addresses' key on the older columns dropped and made again
// with the layout, both failures under the step's own title.
TEST_F(PassosBanco2204, TitulosDaChaveDosServicosNFe)
{
  const auto prepara = [&] {
    sql("DELETE FROM PARANFEWS");
    chaveAntiga("PARANFEWS", "PK_PARANFEWS", "UFWS,TIPOWS,TIPOAMB");
  };
  const QString titulo = QStringLiteral("pAtualizaScript2204/AlteraPK TAB: PARANFEWS");
  verificaTitulos(164, "Script 22.04",
                  {{"ALTER TABLE PARANFEWS DROP CONSTRAINT", prepara, titulo},
                   {"ALTER TABLE PARANFEWS ADD CONSTRAINT", prepara, titulo}});
}

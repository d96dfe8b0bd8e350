// The repairs of every update and the training-video links, and the seed
// routines the newer steps share.
#include "UEsquemaTeste.h"
#include "UFormatoDicionario.h"
#include "core/base/UExcecao.h"
#include "core/bd/UInjecaoFalhas.h"
#include "schema/steps/UCorrecoesCadaAtualizacao.h"
#include "schema/steps/UEnderecosAtualizacao.h"
#include "schema/steps/USementesPassosNovos.h"
#include <functional>

// Calls the repair and seed routines one by one on an engine from novoMotor, against a live
// Firebird database, and reads tables or the RDB$ catalog back as text to compare with literal
// values. Three checks recur: erros holds the reports expected, a second call changes nothing, and
// retrato gives the same snapshot before and after. Tests first bring the tables to the state an
// older or customised database would have, since what the routines do depends on the state they
// find. The erros list outlives a single engine, so loops that provoke reports clear it in each
// round.
class CorrecoesNovas : public EsquemaTeste {
protected:
  QStringList linhas(const QString& consulta) { return teste::linhasConsulta(cn(), consulta); }
  // Rebuilds both tables from scratch with just these columns. CODRESERVA in RESERVASC is NOT NULL
  // and has no default, which the numbering test relies on: an insert without a number can succeed
  // only when a trigger supplies one.
  void reservas()
  {
    semTabelas({"RESERVASI", "RESERVASC"});
    sql("CREATE TABLE RESERVASC (CODRESERVA INTEGER NOT NULL PRIMARY KEY, CODEMPRESA VARCHAR(2));"
        "CREATE TABLE RESERVASI (CODRESERVA INTEGER NOT NULL, CODPROD VARCHAR(6), CODGRADE VARCHAR(4), "
        "QUANTIDADE NUMERIC(15,4), BAIXADO VARCHAR(1))");
  }
  // Makes the given codes the whole set of branches. The per-branch rows of PARADIVEMP and
  // DAV_RELATORIOS go too, so later counts start from zero; an empty list leaves no branch at all.
  // The codes are pasted into the SQL text and must not contain a quote.
  void filiais(std::initializer_list<const char*> codigos)
  {
    sql("DELETE FROM PARADIVEMP; DELETE FROM DAV_RELATORIOS; DELETE FROM FILIAIS");
    for (const char* c : codigos) sql(QStringLiteral("INSERT INTO FILIAIS (CODEMPRESA) VALUES ('%1')").arg(c));
  }
};

TEST_F(CorrecoesNovas, ProdAplicPerdeAChaveSoComODominioAntigo)
{
  // Another domain keeps its key; the old three-character one loses it for
  // the dictionary repair to rebuild.
  auto m = novoMotor();
  // On the schema as the fixture supplies it the key has to survive, so the check is on the
  // column's domain and not merely on the constraint's presence.
  PCorrigeProdAplic(*m);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_NAME = 'PK_PRODAPLIC'"), "1");
  sql("DROP TABLE PRODAPLIC;"
      "CREATE TABLE PRODAPLIC (CODPROD VARCHAR3 NOT NULL, CODAPLIC VARCHAR(6) NOT NULL, "
      "CONSTRAINT PK_PRODAPLIC PRIMARY KEY (CODPROD, CODAPLIC))");
  PCorrigeProdAplic(*m);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_NAME = 'PK_PRODAPLIC'"), "0");
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  // The update that follows moves the product code to its six characters
  // and makes the key again, the applications kept.
  const auto dominioEChave = [this] {
    // Packs three facts into one value, domain, number of primary keys and the rows, so that a
    // single comparison covers them: VARCHAR6:1:P1/000001. TRIM is needed because catalog names
    // come back padded with blanks.
    return valor("SELECT TRIM(F.RDB$FIELD_SOURCE) || ':' || (SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS C WHERE "
                 "C.RDB$CONSTRAINT_NAME = 'PK_PRODAPLIC' AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY') || ':' || (SELECT "
                 "LIST(TRIM(CODPROD) || '/' || TRIM(CODAPLIC)) FROM PRODAPLIC) FROM RDB$RELATION_FIELDS F WHERE "
                 "F.RDB$RELATION_NAME = 'PRODAPLIC' AND F.RDB$FIELD_NAME = 'CODPROD'");
  };
  sql("INSERT INTO PRODAPLIC (CODPROD, CODAPLIC) VALUES ('P1', '000001')");
  // The row went in while the table had no key and a three-character product code, so finding it
  // afterwards shows that the rebuild carries the data over.
  atualizaDuasVezesSemMudanca();
  EXPECT_EQ(dominioEChave(), "VARCHAR6:1:P1/000001");
}

TEST_F(CorrecoesNovas, ParaCmpPerdeAColunaObsoleta)
{
  sql("ALTER TABLE PARACMP ADD EXIBEESTOQUEDISPONIVELPORPADRAO VARCHAR(1)");
  auto m = novoMotor();
  PCorrigeParaCmp(*m);
  // The second call meets a table already without the column. Dropping it again unconditionally
  // would raise a database error and show up in erros.
  PCorrigeParaCmp(*m);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'PARACMP' AND "
                  "RDB$FIELD_NAME = 'EXIBEESTOQUEDISPONIVELPORPADRAO'"),
            "0");
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(CorrecoesNovas, EmpresaOrigemDosCreditos)
{
  // A database of the dictionary has the column: nothing is rebuilt.
  auto m = novoMotor();
  const QString antes = retrato();
  PAtualizaCreditosEmpresaOrigem(*m);
  PAtualizaDavpvCreditoEmpresaOrigem(*m);
  EXPECT_EQ(retrato(), antes);

  // An older one gets the column from CODEMPRESA, the wider key and the trigger.
  sql("DROP TABLE CREDITOS; CREATE TABLE CREDITOS (CODEMPRESA VARCHAR(2) NOT NULL, TIPODOCUMENTO VARCHAR(2) NOT NULL, "
      "DOCUMENTO VARCHAR(10) NOT NULL, CODCLIENTE VARCHAR(10) NOT NULL, TIPOREGISTRO VARCHAR(1) NOT NULL, "
      "TIPODOCUMENTOBAIXA VARCHAR(2) NOT NULL, DOCUMENTOBAIXA VARCHAR(10) NOT NULL, VALOR NUMERIC(15,2), "
      "CONSTRAINT PK_CREDITOS PRIMARY KEY (CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODCLIENTE, TIPOREGISTRO, "
      "TIPODOCUMENTOBAIXA, DOCUMENTOBAIXA));"
      "INSERT INTO CREDITOS VALUES ('03', 'DV', '1', 'C1', 'C', '', '', 10)");
  // The branch differs from the one in CREDITOS, 04 against 03, so a value taken from the wrong
  // table would be noticed. This table has no key, hence only its column and its trigger are
  // checked.
  sql("DROP TABLE DAVPV_CREDITO; CREATE TABLE DAVPV_CREDITO (ID_DAVPV INTEGER, CODEMPRESA VARCHAR(2));"
      "INSERT INTO DAVPV_CREDITO VALUES (1, '04')");
  PAtualizaCreditosEmpresaOrigem(*m);
  PAtualizaDavpvCreditoEmpresaOrigem(*m);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(valor("SELECT CODEMPRESAORIGEM FROM CREDITOS"), "03");
  EXPECT_EQ(valor("SELECT CODEMPRESAORIGEM FROM DAVPV_CREDITO"), "04");
  // The inner query sorts the segments by position before LIST joins them, as the order of columns
  // is part of what is checked: the seven old ones keep their places and CODEMPRESAORIGEM comes
  // eighth.
  EXPECT_EQ(valor("SELECT LIST(TRIM(S.RDB$FIELD_NAME), ',') FROM (SELECT S2.RDB$FIELD_NAME FROM RDB$INDEX_SEGMENTS S2 "
                  "JOIN RDB$RELATION_CONSTRAINTS RC ON RC.RDB$INDEX_NAME = S2.RDB$INDEX_NAME WHERE "
                  "RC.RDB$CONSTRAINT_NAME = 'PK_CREDITOS' ORDER BY S2.RDB$FIELD_POSITION) S"),
            "CODEMPRESA,TIPODOCUMENTO,DOCUMENTO,CODCLIENTE,TIPOREGISTRO,TIPODOCUMENTOBAIXA,DOCUMENTOBAIXA,"
            "CODEMPRESAORIGEM");
  // A credit with an empty origin branch gets its own.
  sql("INSERT INTO CREDITOS (CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODCLIENTE, TIPOREGISTRO, TIPODOCUMENTOBAIXA, "
      "DOCUMENTOBAIXA, CODEMPRESAORIGEM) VALUES ('05', 'DV', '2', 'C1', 'C', '', '', '');"
      "INSERT INTO DAVPV_CREDITO (ID_DAVPV, CODEMPRESA, CODEMPRESAORIGEM) VALUES (2, '06', NULL)");
  // No routine ran between the inserts and these reads, so the values can come only from the
  // triggers. The two inserts cover both kinds of missing origin, an empty string in CREDITOS and
  // an explicit NULL in DAVPV_CREDITO.
  EXPECT_EQ(valor("SELECT CODEMPRESAORIGEM FROM CREDITOS WHERE DOCUMENTO = '2'"), "05");
  EXPECT_EQ(valor("SELECT CODEMPRESAORIGEM FROM DAVPV_CREDITO WHERE ID_DAVPV = 2"), "06");
  // Again: nothing changes.
  const QString depois = retrato();
  // The snapshot was taken after the extra rows went in, so a difference now could come only from
  // these two calls.
  PAtualizaCreditosEmpresaOrigem(*m);
  PAtualizaDavpvCreditoEmpresaOrigem(*m);
  EXPECT_EQ(retrato(), depois);
}

TEST_F(CorrecoesNovas, NumeracaoDasReservasAcimaDeTodoNumeroUsado)
{
  reservas();
  // The highest number sits in the items, 120, while the header table reaches just 7. A generator
  // started from RESERVASC alone would hand out 8 and collide with numbers the items already use.
  sql("INSERT INTO RESERVASC VALUES (7, '01'); INSERT INTO RESERVASI VALUES (120, 'P1', 'G1', 1, 'N')");
  auto m = novoMotor();
  PCriaGeneratorReservaSC(*m);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  sql("INSERT INTO RESERVASC (CODRESERVA, CODEMPRESA) VALUES (NULL, '01')");
  // Before the insert the maximum in this table was 7, so a value above 120 must belong to the new
  // row.
  EXPECT_GT(valor("SELECT MAX(CODRESERVA) FROM RESERVASC").toInt(), 120);
  // Once made, the generator is left alone.
  const QString antes = retrato();
  PCriaGeneratorReservaSC(*m);
  EXPECT_EQ(retrato(), antes);
}

TEST_F(CorrecoesNovas, QuantidadeBloqueadaRecalculadaSoComReservas)
{
  reservas();
  sql("DELETE FROM COMPPROD; DELETE FROM PARAFAT");
  // The single PARAFAT row decides whether the recalculation acts. It starts at 'N' so that the
  // first call can be shown to leave the wrong quantities alone.
  sql("INSERT INTO PARAFAT (USARESERVA) VALUES ('N')");
  // The starting quantities 9, 9 and 7 are wrong on purpose. Items carry no branch; it comes from
  // their header through CODRESERVA. Reservation 1 gives branch 01 2 + 3 = 5 of P1 and 4 of P2,
  // while reservation 2 of branch 02 has no items, so its 9 must fall to 0 instead of being
  // skipped.
  sql("INSERT INTO COMPPROD (CODEMPRESA, CODPROD, CODGRADE, QUANTBLOQUEADA) VALUES ('01', 'P1', 'G1', 9);"
      "INSERT INTO COMPPROD (CODEMPRESA, CODPROD, CODGRADE, QUANTBLOQUEADA) VALUES ('02', 'P1', 'G1', 9);"
      "INSERT INTO COMPPROD (CODEMPRESA, CODPROD, CODGRADE, QUANTBLOQUEADA) VALUES ('01', 'P2', 'G1', 7);"
      "INSERT INTO RESERVASC VALUES (1, '01'); INSERT INTO RESERVASC VALUES (2, '02');"
      "INSERT INTO RESERVASI VALUES (1, 'P1', 'G1', 2, 'N'); INSERT INTO RESERVASI VALUES (1, 'P1', 'G1', 3, 'N');"
      "INSERT INTO RESERVASI VALUES (1, 'P2', 'G1', 4, 'N')");
  // A NULL operand would turn the whole concatenation into NULL; COALESCE makes it readable as -1,
  // distinct from a true 0.
  const char* consulta = "SELECT CODEMPRESA || CODPROD || ':' || COALESCE(CAST(QUANTBLOQUEADA AS INTEGER), -1) FROM "
                         "COMPPROD ORDER BY CODEMPRESA, CODPROD";
  auto m = novoMotor();
  PRecalculaQuantidadeBloqueada(*m);
  EXPECT_EQ(linhas(consulta), QStringList({"01P1:9", "01P2:7", "02P1:9"}));
  sql("UPDATE PARAFAT SET USARESERVA = 'S'");
  PRecalculaQuantidadeBloqueada(*m);
  // Branch 01 holds 5 of P1 and 4 of P2; branch 02 has none.
  EXPECT_EQ(linhas(consulta), QStringList({"01P1:5", "01P2:4", "02P1:0"}));
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(CorrecoesNovas, GatilhoDeQuantidadeBloqueadaCriadoInativo)
{
  reservas();
  auto m = novoMotor();
  PCriaTriggerCompprodBU1(*m);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  // The catalog flag reads the other way round from ACTIVE: 1 means the trigger is switched off, 0
  // that it fires.
  EXPECT_EQ(valor("SELECT RDB$TRIGGER_INACTIVE FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'COMPPROD_BU1'"), "1");
  // A repeat leaves it as it is, also when someone switched it on.
  sql("ALTER TRIGGER COMPPROD_BU1 ACTIVE");
  PCriaTriggerCompprodBU1(*m);
  EXPECT_EQ(valor("SELECT RDB$TRIGGER_INACTIVE FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'COMPPROD_BU1'"), "0");
}

TEST_F(CorrecoesNovas, DescontosIcmsMigradosUmaVezParaOsEstados)
{
  // faltava says whether ESTADOS lacks the column when the run starts, and that alone separates
  // the first case from the third. With the column missing, an 'S' in PARANF becomes 1 in the
  // states and PARANF returns to 'N'; with it present, both tables keep their values, so a later
  // run cannot overwrite what was set per state.
  struct Caso {
    const char* nome;
    bool faltava;
    const char* paranf;
    const char* estados;
    const char* paranfDepois;
  };
  const Caso casos[] = {
    {"coluna nova e S", true, "S", "1", "N"},
    {"coluna nova e N", true, "N", "0", "N"},
    {"coluna que já existia", false, "S", "0", "S"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // The insert names DESCBASEICMSST, so each round depends on the full run of the round before
    // having restored the column it dropped.
    sql("DELETE FROM PARANF; DELETE FROM ESTADOS; INSERT INTO ESTADOS (ESTADO, DESCBASEICMSST) VALUES ('SP', 0)");
    sql(QStringLiteral("INSERT INTO PARANF (DESCBASEICMSST) VALUES ('%1')").arg(c.paranf));
    // The run notes the missing column before the dictionary repair
    // makes it again.
    if (c.faltava) sql("ALTER TABLE ESTADOS DROP DESCBASEICMSST");
    // The complete update runs here, not the single step, because the absence of the column has to
    // be noted early in the run and used later, after the column is back.
    novoMotor()->PExecutaAtualizacao();
    EXPECT_EQ(valor("SELECT CAST(COALESCE(DESCBASEICMSST, 0) AS INTEGER) FROM ESTADOS"), c.estados);
    EXPECT_EQ(valor("SELECT DESCBASEICMSST FROM PARANF"), c.paranfDepois);
  }
}

TEST_F(CorrecoesNovas, VideosReescritosACadaAtualizacao)
{
  // The sizes are fixed here because figures further down rest on them: the 113 rows of this test
  // and the 113 writes of the next one. Adding a screen to either list means changing all of them.
  EXPECT_EQ(FTelasVideosTreinamento().size(), 82);
  EXPECT_EQ(FTelasVideosTreinamentoBiblioteca().size(), 31);
  // One row is a listed screen with a foreign link, which must be overwritten; the other is a
  // screen outside both lists, which must keep its link.
  sql("UPDATE VIDEOS_TREINAMENTO SET URL_VIDEO = 'https://outro.exemplo/x' WHERE NOME_FORM = 'CADBANCO';"
      "INSERT INTO VIDEOS_TREINAMENTO (NOME_FORM, URL_VIDEO) VALUES ('TELAPROPRIA', 'https://meu.exemplo/v')");
  auto m = novoMotor();
  PCarregaVideosTreinamento(*m);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(valor("SELECT URL_VIDEO FROM VIDEOS_TREINAMENTO WHERE NOME_FORM = 'CADBANCO'"),
            FLinkVideoTreinamento("CADBANCO"));
  EXPECT_EQ(valor("SELECT URL_VIDEO FROM VIDEOS_TREINAMENTO WHERE NOME_FORM = 'TELAPROPRIA'"), "https://meu.exemplo/v");
  // 82 + 31 screens, RELESTPR in both lists: 112 rows, and the screen's own.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM VIDEOS_TREINAMENTO"), "113");
  EXPECT_TRUE(progresso.contains("0: Atualizando Videos Treinamento"));
  EXPECT_TRUE(progresso.contains("1: Atualizando Videos Treinamento CADLINHA"));
}

TEST_F(CorrecoesNovas, VideosEmDiaNaoSaoGravadosDeNovo)
{
  // Rows that hold their links already are left as they are, the table's
  // triggers untouched; a missing row, a changed link or a second row of a
  // screen with another link is written as before.
  struct Caso {
    const char* preparo;
    int gravacoes; // UPDATE OR INSERT statements of the routine
  };
  // The added blank counts as a change although Firebird's own string comparison ignores trailing
  // blanks. RELESTPR costs two writes because it is in both lists and the first write does not
  // spare the second. For the same reason an empty table takes 82 + 31 = 113 statements, though
  // they leave 112 rows.
  const Caso casos[] = {{"", 0},
                        {"DELETE FROM VIDEOS_TREINAMENTO WHERE NOME_FORM = 'CADBANCO'", 1},
                        {"UPDATE VIDEOS_TREINAMENTO SET URL_VIDEO = URL_VIDEO || ' ' WHERE NOME_FORM = 'CADLINHA'", 1},
                        {"UPDATE VIDEOS_TREINAMENTO SET URL_VIDEO = NULL WHERE NOME_FORM = 'RELESTPR'", 2},
                        {"DELETE FROM VIDEOS_TREINAMENTO", 113}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.preparo);
    auto m = novoMotor();
    // Brings the table to a known state whatever the previous round left, and stays outside the
    // recorded stretch, as does the preparo statement, so neither adds to the counts.
    PCarregaVideosTreinamento(*m); // every row in place
    if (*c.preparo) sql(QString::fromLatin1(c.preparo));
    TInjecaoFalhas::armar(0, cn());
    PCarregaVideosTreinamento(*m);
    TInjecaoFalhas::desarmar();
    // Each match adds 1, since a bool counts as 0 or 1. Both texts are compared with case, so the
    // counts depend on the routine spelling RDB$Triggers and its write statement exactly this way.
    int gravacoes = 0, gatilhos = 0;
    for (const QString& t : TInjecaoFalhas::textos()) {
      gravacoes += t.startsWith(QLatin1String("UPDATE OR INSERT INTO VIDEOS_TREINAMENTO"));
      gatilhos += t.contains(QLatin1String("RDB$Triggers"));
    }
    EXPECT_EQ(gravacoes, c.gravacoes);
    // One such statement is expected whether 1 or 113 rows are written: the triggers are handled
    // once per call, not once per row.
    EXPECT_EQ(gatilhos, c.gravacoes > 0 ? 1 : 0) << "os gatilhos só são desligados quando algo é gravado";
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    // LIST joins the links of all rows of a screen, so a duplicate row would show as two links
    // separated by a comma and fail the comparison.
    for (const char* tela : {"CADBANCO", "CADLINHA", "RELESTPR"})
      EXPECT_EQ(valor(QStringLiteral("SELECT LIST(URL_VIDEO) FROM VIDEOS_TREINAMENTO WHERE NOME_FORM = '%1'").arg(tela)),
                FLinkVideoTreinamento(QString::fromLatin1(tela)));
    EXPECT_TRUE(progresso.contains("1: Atualizando Videos Treinamento CADLINHA"));
    EXPECT_TRUE(progresso.contains(QString::fromUtf8("1: Atualizando Vídeos Treinamento RELESTPR")));
  }
}

TEST_F(CorrecoesNovas, LinksDosVideosVemDaConfiguracaoEPassamPorParametro)
{
  struct Caso {
    const char* base;
    bool aceito;
  };
  // A quote in the address is a value, never SQL; other schemes are refused.
  const Caso casos[] = {{"https://videos.exemplo/a'b/", true},
                        {"http://videos.exemplo/", true},
                        {"file:///etc/", false},
                        {"javascript:alert(1)//", false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.base);
    qputenv("ORVALIS_ATUALIZACAO_VIDEOS_BASE", c.base);
    // Starting empty makes both outcomes conclusive: an accepted base has to produce the row in
    // this round, and a refused one has to leave zero rows.
    sql("DELETE FROM VIDEOS_TREINAMENTO");
    erros.clear();
    auto m = novoMotor();
    PCarregaVideosTreinamento(*m);
    if (c.aceito) {
      EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
      EXPECT_EQ(valor("SELECT URL_VIDEO FROM VIDEOS_TREINAMENTO WHERE NOME_FORM = 'CADAGEN'"),
                QString::fromLatin1(c.base) + "cadagen");
    } else {
      EXPECT_EQ(valor("SELECT COUNT(*) FROM VIDEOS_TREINAMENTO"), "0");
      // ASSERT stops the test here because calling last() on an empty list is undefined.
      ASSERT_FALSE(erros.isEmpty());
      EXPECT_TRUE(erros.last().startsWith("Houve um erro ao inserir/atualizar os vídeos de treinamento"));
    }
  }
  // The variable belongs to the process and not to the fixture, so if it stayed set, later tests
  // in the same process would build their links on the last base of this table.
  qunsetenv("ORVALIS_ATUALIZACAO_VIDEOS_BASE");
}

TEST_F(CorrecoesNovas, SementesPorCodigoETipo)
{
  auto m = novoMotor();
  // Code and type together identify a message: the second call adds a row for another type, and
  // the third replaces the text of the first, leaving two rows out of three calls.
  PAtualizaMensagemNFe(*m, "T1", "SEFAZ", "regra", "primeira");
  PAtualizaMensagemNFe(*m, "T1", "XSD", "regra", "outra");
  PAtualizaMensagemNFe(*m, "T1", "SEFAZ", "regra", "segunda");
  EXPECT_EQ(linhas("SELECT TRIM(TIPO) || ':' || CAST(MENSAGEMAMIGAVEL AS VARCHAR(50)) FROM MENSAGENSNFE WHERE "
                   "CODIGO = 'T1' ORDER BY TIPO"),
            QStringList({"SEFAZ:segunda", "XSD:outra"}));

  // Twice the same vertical: one row each, the last values.
  sql("UPDATE PARAMDAVVERTICAL SET USAVENDEDOR2 = 'S', TPODAV = '999' WHERE CODVERTICAL = 3");
  // The settings row was changed just before, to 'S' and '999'. Neither value survives in the text
  // read below, so seeding a vertical again puts these settings back to their defaults.
  PInsereVertical(*m, 3, "PRIMEIRO", "a");
  PInsereVertical(*m, 3, "MODA", "b");
  EXPECT_EQ(linhas("SELECT NOME || ':' || DESCRICAO FROM VERTICAIS WHERE CODVERTICAL = 3"), QStringList({"MODA:b"}));
  EXPECT_EQ(linhas("SELECT COALESCE(EXIBIRAGREGADOS, '') || INCLUIRITEMAUTOMATICO || DESCONSIDERARFRETETOTALDOCTO || "
                   "SOLICITARSENHAINCLUIRPEDIDO || TPODAV || USAVENDEDOR2 || UTILIZACONFERENCIACEGA FROM "
                   "PARAMDAVVERTICAL WHERE CODVERTICAL = 3"),
            QStringList({"1S1000NN"}));
  // The defaults by code.
  struct Caso {
    int codigo;
    const char* esperado;
  };
  // Columns read through COALESCE vanish from the text when NULL, so the lengths differ: 0000 for
  // code 9 is just the four flags read without it, and the S in 011S1 for codes 4 and 6 comes from
  // DESCONSIDERARFRETETOTALDOCTO. A NULL in one of the four flags would make the whole text NULL
  // and fail the case.
  const Caso casos[] = {{1, "SS1011"}, {2, "SS0011"}, {5, "SS0011"}, {4, "011S1"}, {6, "011S1"}, {9, "0000"}};
  for (const Caso& c : casos) {
    PInsereVertical(*m, c.codigo, "V", "D");
    EXPECT_EQ(valor(QStringLiteral("SELECT COALESCE(EXIBIRAGREGADOS, '') || COALESCE(UTILIZACONTROLEDEENTREGASDAV, '') "
                                   "|| EXIBETELADEMEDIDA || INCLUIRITEMAUTOMATICO || SOLICITARSENHAALTERARPEDIDO || "
                                   "COALESCE(DESCONSIDERARFRETETOTALDOCTO, '') || SOLICITARSENHAINCLUIRPEDIDO FROM "
                                   "PARAMDAVVERTICAL WHERE CODVERTICAL = %1")
                    .arg(c.codigo)),
              QString::fromLatin1(c.esperado))
      << c.codigo;
  }
  // Comparing the full list of rows, not one value, checks both that the second call replaced the
  // description and that it added no second row.
  PInsereGadgetDav(*m, 7, "Um");
  PInsereGadgetDav(*m, 7, "Dois");
  EXPECT_EQ(linhas("SELECT DESCRICAO FROM GADGETDAV WHERE CODGADGET = 7"), QStringList({"Dois"}));
  PInsereTipoMovimentacao(*m, "98", "Teste", "T");
  PInsereTipoMovimentacao(*m, "98", "Teste 2", "T2");
  EXPECT_EQ(linhas("SELECT DESCRICAO || ':' || ABREVIATURA FROM TIPOMOVIMENTACAO WHERE CODIGO = '98'"),
            QStringList({"Teste 2:T2"}));
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(CorrecoesNovas, SementesPorFilial)
{
  filiais({"01", "02"});
  sql("INSERT INTO PARADIVEMP (ID_CODEMPRESA, ID_DESCRICAO, TIPO, CAMPOINTEGER, LEGENDA) VALUES ('02', 'CHAVEX', 'I', "
      "7, 'minha')");
  auto m = novoMotor();
  // Without a branch argument the routine goes through the branches and fills the gaps: 01 gets
  // the default 1, while 02 already has the key and keeps its 7 and its legend. The text 01:1:
  // ends in nothing, not in nulo, so the empty legend is stored as an empty string and not as
  // NULL.
  PInsereParaDivEmpFiliais(*m, "CHAVEX", "I", "CAMPOINTEGER", "1", "", "0");
  EXPECT_EQ(linhas("SELECT ID_CODEMPRESA || ':' || CAST(CAMPOINTEGER AS INTEGER) || ':' || COALESCE(LEGENDA, 'nulo') "
                   "FROM PARADIVEMP WHERE ID_DESCRICAO = 'CHAVEX' ORDER BY 1"),
            QStringList({"01:1:", "02:7:minha"}));
  // A branch unknown to FILIAIS writes nothing; a quote is a value.
  PInsereParaDivEmpFiliais(*m, "CHAVEY", "S", "CAMPOSTRING", "x", "", "0", "99");
  PInsereParaDivEmpFiliais(*m, "CHAVEY", "S", "CAMPOSTRING", "x", "", "0", "9'");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PARADIVEMP WHERE ID_DESCRICAO = 'CHAVEY'"), "0");
  // The last argument narrows the call to one branch, so 01 gets no row although it exists.
  PInsereParaDivEmpFiliais(*m, "CHAVEY", "D", "CAMPODATE", "03.09.2018", "", "0", "02");
  EXPECT_EQ(linhas("SELECT ID_CODEMPRESA FROM PARADIVEMP WHERE ID_DESCRICAO = 'CHAVEY' AND CAMPODATE = '03.09.2018'"),
            QStringList({"02"}));
  // The column name becomes part of the statement's text, where a parameter cannot stand, so a
  // name carrying SQL has to be refused. The refusal arrives as an exception alone: erros is still
  // expected to be empty at the end of the test.
  EXPECT_THROW(PInsereParaDivEmpFiliais(*m, "CHAVEZ", "S", "LEGENDA) VALUES ('", "x", "", "0"), EErro);

  sql("UPDATE DAV_RELATORIOS SET SELECIONADO = 1");
  PInsereDavRelatorio(*m, 1, "Modelo", 0);
  sql("UPDATE DAV_RELATORIOS SET SELECIONADO = 1 WHERE CODEMPRESA = '02'");
  PInsereDavRelatorio(*m, 1, "Modelo novo", 1);
  // The last three digits are the two custom flags and the selection. The second call, with 1
  // instead of 0, renews the description and sets both flags in each branch, but leaves the
  // selection: 110 for 01, which was never selected, and 111 for 02, selected between the calls.
  EXPECT_EQ(linhas("SELECT CODEMPRESA || ':' || DESCRICAO || ':' || PERSONALIZADODAV || PERSONALIZADOORCAMENTO || "
                   "SELECIONADO FROM DAV_RELATORIOS WHERE CODMODELOREL = 1 ORDER BY CODEMPRESA"),
            QStringList({"01:Modelo novo:110", "02:Modelo novo:111"}));

  // With no branch, nothing is written and nothing reported.
  filiais({});
  PInsereDavRelatorio(*m, 2, "Modelo", 0);
  PInsereParaDivEmpFiliais(*m, "CHAVEW", "I", "CAMPOINTEGER", "1", "", "0");
  EXPECT_EQ(valor("SELECT (SELECT COUNT(*) FROM DAV_RELATORIOS) + (SELECT COUNT(*) FROM PARADIVEMP) FROM RDB$DATABASE"),
            "0");
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// Each seed routine's way with a failing statement: reported under its own
// title and kept (the step goes on), passed on by the data writer, or rolled
// back in silence; the branches after a failing one are not reached.
TEST_F(CorrecoesNovas, SementesComFalhaRelatamOuRepassam)
{
  filiais({"01", "02", "03"});
  // Each CHECK turns away one chosen value, so the failure comes from the database itself in the
  // middle of a normal statement while other rows still pass. For the two per-branch tables that
  // value is branch 02, which lets the loop over the branches break partway.
  sql("ALTER TABLE DAV_RELATORIOS ADD CONSTRAINT CHK_TESTE_DAVREL CHECK (CODEMPRESA <> '02');"
      "ALTER TABLE PARADIVEMP ADD CONSTRAINT CHK_TESTE_PARADIVEMP CHECK (ID_CODEMPRESA <> '02');"
      "ALTER TABLE TIPOMOVIMENTACAO ADD CONSTRAINT CHK_TESTE_TIPOMOV CHECK (CODIGO <> '9X');"
      "ALTER TABLE GADGETDAV ADD CONSTRAINT CHK_TESTE_GADGET CHECK (CODGADGET <> 97);"
      "ALTER TABLE MENSAGENSNFE ADD CONSTRAINT CHK_TESTE_MSG CHECK (CODIGO <> 'F1');"
      "ALTER TABLE VERTICAIS ADD CONSTRAINT CHK_TESTE_VERT CHECK (CODVERTICAL <> 97)");
  // The branches are walked in the order the database returns them: those
  // before the failing one ("02") are written.
  QStringList antes;
  // The query has no ORDER BY, so the expected branches are worked out and not written down: if 02
  // comes second the list is 01, if it comes last it is 01 and 03. Sorting afterwards matches the
  // ORDER BY of the queries that read the result.
  for (const QString& f : linhas("SELECT CODEMPRESA FROM FILIAIS")) {
    if (f == "02") break;
    antes << f;
  }
  antes.sort();
  // A marker for cases whose expected text is known only at run time. It is recognised by its
  // address, so the table must use this very pointer and not another literal with the same
  // letters.
  const char* const escritosAntes = "antes";
  struct Caso {
    const char* nome;
    std::function<void(TUtilsAtualizaBD&)> chama;
    bool repassa;
    QStringList titulos; // of the reports, in order
    const char* consulta; // what was written
    const char* escrito;
  };
  // parametro is the one case that throws, and it reports twice, first for the INSERT and then for
  // the data writer around it. movimento neither reports nor throws, so the missing row is its
  // only visible sign of failure.
  const Caso casos[] = {
    {"mensagem", [](TUtilsAtualizaBD& m) { PAtualizaMensagemNFe(m, "F1", "SEFAZ", "r", "t"); }, false,
     {"Erro ao inserir Mensagem NFE"}, "SELECT COUNT(*) FROM MENSAGENSNFE WHERE CODIGO = 'F1'", "0"},
    {"vertical", [](TUtilsAtualizaBD& m) { PInsereVertical(m, 97, "V", "D"); }, false, {"Erro ao inserir Verticais"},
     // The defaults are not written after the vertical failed.
     "SELECT COUNT(*) FROM PARAMDAVVERTICAL WHERE CODVERTICAL = 97", "0"},
    {"gadget", [](TUtilsAtualizaBD& m) { PInsereGadgetDav(m, 97, "G"); }, false, {"Erro ao inserir GADGETDAV"},
     "SELECT COUNT(*) FROM GADGETDAV WHERE CODGADGET = 97", "0"},
    {"relatorio", [](TUtilsAtualizaBD& m) { PInsereDavRelatorio(m, 97, "R", 0); }, false,
     {"Erro ao inserir Dav_Relatorios"},
     "SELECT LIST(CODEMPRESA) FROM (SELECT CODEMPRESA FROM DAV_RELATORIOS WHERE CODMODELOREL = 97 ORDER BY 1)",
     escritosAntes},
    {"parametro", [](TUtilsAtualizaBD& m) { PInsereParaDivEmpFiliais(m, "CHAVEF", "I", "CAMPOINTEGER", "1", "", "0"); },
     true, {"fbAtualizaDados/INSERT TAB:PARADIVEMP", "fbAtualizaDados:PARADIVEMP"},
     "SELECT LIST(ID_CODEMPRESA) FROM (SELECT ID_CODEMPRESA FROM PARADIVEMP WHERE ID_DESCRICAO = 'CHAVEF' ORDER BY 1)",
     escritosAntes},
    {"movimento", [](TUtilsAtualizaBD& m) { PInsereTipoMovimentacao(m, "9X", "M", "M"); }, false, {},
     "SELECT COUNT(*) FROM TIPOMOVIMENTACAO WHERE CODIGO = '9X'", "0"},
  };
  for (const Caso& c : casos) {
    erros.clear();
    // A new engine for each case, because FHouveErro is read from it below and an error of the
    // case before must not count.
    auto m = novoMotor();
    bool repassou = false;
    try {
      // Only EErro is taken as the error being passed on; an exception of another type is left to
      // fail the test.
      c.chama(*m);
    } catch (const EErro&) {
      repassou = true;
    }
    EXPECT_EQ(repassou, c.repassa) << c.nome;
    QStringList titulos;
    // A report is a title followed by parts set off by " | ". Taking the first section leaves the
    // title, so the comparison does not depend on the database's wording of the error.
    for (const QString& e : erros) titulos << e.section(QStringLiteral(" | "), 0, 0);
    EXPECT_EQ(titulos, c.titulos) << c.nome;
    for (const QString& e : erros) EXPECT_TRUE(e.contains(QStringLiteral(" | Exceção: "))) << e.toStdString();
    // The flag follows the reports, not the failure itself: it stays false for movimento, whose
    // statement failed without a report.
    EXPECT_EQ(m->FHouveErro(), !c.titulos.isEmpty()) << c.nome;
    EXPECT_EQ(valor(QString::fromLatin1(c.consulta)),
              c.escrito == escritosAntes ? antes.join(',') : QString::fromLatin1(c.escrito))
      << c.nome;
  }
}

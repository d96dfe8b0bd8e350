// Step NOVO DAV of the older list (entry 148): the DAV schema preparation,
// its second run, the triggers it switches off and on, and its failures.
#include "UPassosAnterioresTeste.h"
#include "core/bd/UInjecaoFalhas.h"
#include "schema/UDAVPreparaBanco.h"
#include "schema/steps/UPassosNovoDav.h"

class PassosNovoDav : public PassosAnterioresTeste {
protected:
  void rodaPendente()
  {
    pendente(148);
    erros.clear();
    roda({148});
  }
  // Every user object with its state, to tell what a run made or switched.
  QStringList objetos()
  {
    QStringList r = linhas("SELECT 'T', TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0");
    r << linhas("SELECT 'C', TRIM(RDB$RELATION_NAME), TRIM(RDB$FIELD_NAME), TRIM(RDB$FIELD_SOURCE), "
                "COALESCE(RDB$NULL_FLAG, 0) FROM RDB$RELATION_FIELDS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0");
    r << linhas("SELECT 'G', TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0");
    r << linhas("SELECT 'K', TRIM(RDB$CONSTRAINT_NAME), TRIM(RDB$RELATION_NAME) FROM RDB$RELATION_CONSTRAINTS");
    r << gatilhos();
    r.sort();
    return r;
  }
  QStringList gatilhos()
  {
    return linhas("SELECT TRIM(RDB$TRIGGER_NAME), COALESCE(RDB$TRIGGER_INACTIVE, 0) FROM RDB$TRIGGERS WHERE "
                  "COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1");
  }
  // What the preparation makes, taken away so that a run has work to do.
  void desfazParte()
  {
    for (const char* c : {"DROP TABLE DOCUMENTOKIT", "DROP TABLE ECF_REGISTROD4", "DROP SEQUENCE GEN_DAV01",
                          "DROP TRIGGER AUTORIZACAOREMOTAC_AU0", "ALTER TABLE PARAMDAV DROP UTILIZACONTROLEDEENTREGASDAV",
                          "DROP INDEX PEDIDOC_IDX_ID_DAVPV"})
      falhaDe(QString::fromLatin1(c));
  }
};

// From nothing: the tables, generators and triggers; a second run creates
// nothing and leaves every trigger as it was; the dictionary's shape kept.
TEST_F(PassosNovoDav, DoZeroEDeNovo)
{
  sql("DELETE FROM FILIAIS");
  sql("INSERT INTO FILIAIS (CODEMPRESA) VALUES ('01')");
  sql("INSERT INTO FILIAIS (CODEMPRESA) VALUES ('02')");
  rodaPendente();
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(gravado(148));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME IN ('PARAMDAV', 'FORMAPAGTODAV', "
                  "'AUTORIZACAOREMOTAC', 'AUTORIZACAOREMOTAI', 'USUARIOAUTORIZALIBREMOTA', 'FORMAPGTOAVISTANODAV', "
                  "'MODELORELATORIODAV', 'TIPODOCTOCONTASRECEBERDAV', 'ORDEMPESQUISAPRODUTO', 'USUARIOALTERAPRECODAV', "
                  "'PARAMBALANCADAV', 'PEDIDOCFRETES', 'ECF_REGISTROD3', 'ECF_REGISTROD4', 'DAVPV_CHEQUE', "
                  "'DAVPV_DINHEIRO', 'DAVPV_RECEBER', 'DAVPV_RECEBERMANUALCAB', 'DAVPV_RECEBERMANUALPARC', "
                  "'DAVPV_TICKET', 'DAVPV_CREDITO', 'DAVPV_CARTAO', 'DAVPV_CONVENIO', 'DAVPV_DEPOSITO', "
                  "'DAVPV_FINANCIAMENTO', 'KITCAB', 'KITITEM', 'DOCUMENTOKIT')"),
            "28");
  // (GEN_DAV_ENCERRAMENTO is release 22.08's.)
  EXPECT_EQ(linhas("SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS WHERE (RDB$GENERATOR_NAME STARTING WITH "
                   "'GEN_DAV' AND RDB$GENERATOR_NAME <> 'GEN_DAV_ENCERRAMENTO') OR RDB$GENERATOR_NAME STARTING WITH "
                   "'GEN_PREVENDA' OR RDB$GENERATOR_NAME = 'GEN_IDITEM' ORDER BY 1"),
            QStringList({"GEN_DAV01", "GEN_DAV02", "GEN_IDITEM", "GEN_PREVENDA01", "GEN_PREVENDA02"}));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME IN ('RESERVALOTE_AI0', "
                  "'REMOVERESERVA_AD0', 'AUTORIZACAOREMOTAC_AU0') AND COALESCE(RDB$TRIGGER_INACTIVE, 0) = 0"),
            "3");
  // The payment table outside the dictionary takes the DAV key; the others
  // keep the dictionary's.
  EXPECT_EQ(chave("DAVPV_TICKET"), "PK_DAVPV_TICKET:ID_DAVPV,CODEMPRESA");
  EXPECT_EQ(chave("DAVPV_RECEBERMANUALPARC"), "PK_DAVPV_RECEBERMANUALPARC:ID_DAVPV,NUMEROPARCELA,CODEMPRESA");
  // The branch of a parameter row is always given: no default.
  EXPECT_EQ(valor("SELECT COALESCE(RDB$DEFAULT_SOURCE, '<nenhum>') FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME "
                  "= 'PARAMDAV' AND RDB$FIELD_NAME = 'CODEMPRESA'"),
            "<nenhum>");

  // A trigger switched off on purpose stays off; the others stay on.
  sql("ALTER TRIGGER RESERVALOTE_AI0 INACTIVE");
  const QStringList antes = objetos();
  rodaPendente();
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(objetos(), antes);
  EXPECT_TRUE(teste::diferencasDoDicionario(cn()).isEmpty())
    << teste::diferencasDoDicionario(cn()).join('\n').toStdString();
}

// An item table without a key stops the preparation: the user is told, the
// triggers go back on, PARAMDAV is completed all the same, the walk ends and
// the step stays pending.
TEST_F(PassosNovoDav, TabelaDeItensSemChave)
{
  rodaPendente();
  sql("ALTER TABLE PARAMDAV DROP UTILIZACONTROLEDEENTREGASDAV");
  const QString chaveVendas = valor("SELECT TRIM(RDB$CONSTRAINT_NAME) FROM RDB$RELATION_CONSTRAINTS WHERE "
                                    "RDB$RELATION_NAME = 'VENDPDV' AND RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'");
  ASSERT_FALSE(chaveVendas.isEmpty());
  sql("ALTER TABLE VENDPDV DROP CONSTRAINT " + chaveVendas);
  const QStringList antes = gatilhos();
  rodaPendente();
  EXPECT_EQ(erros, QStringList{"Erro na atualização do banco de dados. | Exceção: Erro ao preparar banco de dados "
                               "para o DAV.\rNão foi possível atualizar a tabela vendpdv.\rATENÇÃO: A tabela VENDPDV "
                               "está sem chave primária definida. Acione o suporte URGENTEMENTE para solucionar o "
                               "problema."});
  EXPECT_FALSE(gravado(148));
  EXPECT_EQ(gatilhos(), antes);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'PARAMDAV' AND "
                  "RDB$FIELD_NAME = 'UTILIZACONTROLEDEENTREGASDAV'"),
            "1");
}

// Each statement of a run failed in turn: every trigger is as it was, and a
// failure inside the preparation ends the walk with its sentence and leaves
// the step pending, the parameter columns made all the same; the next run
// completes it.
TEST_F(PassosNovoDav, FalhaEmCadaEtapa)
{
  rodaPendente();
  sql("ALTER TRIGGER RESERVALOTE_AI0 INACTIVE");
  desfazParte();
  pendente(148);
  TInjecaoFalhas::armar(0, cn());
  roda({148});
  TInjecaoFalhas::desarmar();
  const int total = TInjecaoFalhas::comandos();
  ASSERT_GT(total, 20);
  int falhasDoPasso = 0, falhasDaPreparacao = 0;
  for (int n = 1; n <= total; ++n) {
    SCOPED_TRACE(n);
    desfazParte();
    pendente(148);
    const QStringList antes = gatilhos();
    erros.clear();
    TInjecaoFalhas::armar(n, cn());
    try {
      roda({148});
    } catch (const EErro&) {
      // A failure of the list's own bookkeeping reaches the caller.
    }
    TInjecaoFalhas::desarmar();
    // Every trigger there before is as it was (the run may have made ones).
    const QStringList depois = gatilhos();
    for (const QString& g : antes) EXPECT_TRUE(depois.contains(g)) << g.toStdString();
    if (erros.join('\n').contains("Erro ao preparar banco de dados para o DAV.")) {
      ++falhasDoPasso;
      EXPECT_FALSE(gravado(148));
      // A failure of the preparation itself still leaves the parameter
      // columns completed.
      if (!erros.join('\n').contains("campos da tabela PARAMDAV")) {
        ++falhasDaPreparacao;
        EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'PARAMDAV' AND "
                        "RDB$FIELD_NAME = 'UTILIZACONTROLEDEENTREGASDAV'"),
                  "1")
          << erros.join('\n').toStdString();
      }
    }
  }
  EXPECT_GT(falhasDoPasso, total / 2);
  EXPECT_GT(falhasDaPreparacao, 0);
  desfazParte();
  rodaPendente();
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(gravado(148));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME IN ('DOCUMENTOKIT', 'ECF_REGISTROD4')"),
            "2");
}

// The triggers the preparation makes, at work: a reservation of a movement
// raises the reserved quantity of every entry of its batch and its deletion
// takes it back; a remote authorisation answered gives its order the status
// of the answer.
TEST_F(PassosNovoDav, ReservaDosLotesEAutorizacaoRemota)
{
  sql("DROP TRIGGER RESERVALOTE_AI0; DROP TRIGGER REMOVERESERVA_AD0; DROP TRIGGER AUTORIZACAOREMOTAC_AU0");
  rodaPendente();
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  // Only these act on the movements here.
  sql("EXECUTE BLOCK AS DECLARE N VARCHAR(63); BEGIN FOR SELECT TRIM(RDB$TRIGGER_NAME) FROM RDB$TRIGGERS WHERE "
      "RDB$RELATION_NAME IN ('LOTEMOVBAIXA', 'LOTES', 'PEDIDOC') AND RDB$TRIGGER_NAME NOT IN ('RESERVALOTE_AI0', "
      "'REMOVERESERVA_AD0') INTO N DO EXECUTE STATEMENT 'ALTER TRIGGER ' || N || ' INACTIVE'; END",
      "^");
  sql("DELETE FROM LOTEMOVBAIXA; DELETE FROM LOTES");
  const char* lotes[][4] = {{"A", "2024-01-01", "L1", "1"}, {"B", "2024-01-05", "L1", "2"}, {"C", "2024-01-03", "L2", "3"}};
  for (const auto& l : lotes)
    sql(QStringLiteral("INSERT INTO LOTES (CODEMPRESA, TIPOMOV, CODFORNEC, DOCUMENTO, CODPROD, CODLOTE, NUMDOCORIG, "
                       "DT_ENTRADA, QUANTIDADE, QTDEBAIXADA, QTDERESERVADA, ID) VALUES ('01', '01', 'F1', '%1', "
                       "'P1', '%3', '', '%2', 10, 0, NULL, %4)")
          .arg(QLatin1String(l[0]), QLatin1String(l[1]), QLatin1String(l[2]), QLatin1String(l[3])));
  const auto movimento = [](const char* doc, int reservada) {
    return QStringLiteral("INSERT INTO LOTEMOVBAIXA (CODEMPRESA, TIPOMOV, DOCUMENTO, CODPROD, CODLOTE, ID_ITEM, "
                          "ID_LOTE, QUANTIDADE, QUANTRESERVADA) VALUES ('01', '55', '%1', 'P1', 'L1', 0, 0, 1, %2)")
      .arg(QLatin1String(doc))
      .arg(reservada);
  };
  const struct {
    const char* passo;
    QString comando;
    const char* reservado; // A/B/C
  } passos[] = {
    {"reserva de 3", movimento("M1", 3), "3/3/0"},
    {"reserva de 2", movimento("M2", 2), "5/5/0"},
    {"movimento sem reserva", movimento("M3", 0), "5/5/0"},
    {"exclusão da primeira", "DELETE FROM LOTEMOVBAIXA WHERE DOCUMENTO = 'M1'", "2/2/0"},
    {"exclusão sem reserva", "DELETE FROM LOTEMOVBAIXA WHERE DOCUMENTO = 'M3'", "2/2/0"},
  };
  for (const auto& p : passos) {
    SCOPED_TRACE(p.passo);
    sql(p.comando);
    EXPECT_EQ(valor("SELECT LIST(R, '/') FROM (SELECT COALESCE(CAST(QTDERESERVADA AS INTEGER), 0) AS R FROM LOTES "
                    "ORDER BY DOCUMENTO)"),
              p.reservado);
  }

  sql("DELETE FROM AUTORIZACAOREMOTAC;"
      "INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, STATUSPEDIDO) VALUES ('01', '55', '00000001', '');"
      "INSERT INTO AUTORIZACAOREMOTAC (CODLIBERACAO, CODEMPRESA, DATADOCTO, CODDOCTO, TIPO, STATUS) VALUES "
      "('00000001', '01', '2024-01-01', '00000001', '55', 0)");
  const struct {
    const char* status;
    const char* pedido;
  } respostas[] = {{"2", "88"}, {"1", ""}, {"NULL", "88"}};
  for (const auto& r : respostas) {
    SCOPED_TRACE(r.status);
    sql(QStringLiteral("UPDATE AUTORIZACAOREMOTAC SET STATUS = %1").arg(QLatin1String(r.status)));
    EXPECT_EQ(valor("SELECT '[' || TRIM(STATUSPEDIDO) || ']' FROM PEDIDOC WHERE CODEMPRESA = '01' AND TIPOPEDIDO = "
                    "'55' AND CODPEDIDO = '00000001'"),
              QStringLiteral("[%1]").arg(QLatin1String(r.pedido)));
  }
}

// What exists stays: a table of the list that is there keeps its rows, a
// PARAMDAV column taken away comes back with its default; a branch added
// afterwards gets its DAV and pre-sale generators from the next run.
TEST_F(PassosNovoDav, ExistentesFicamEFilialNovaNaProximaVez)
{
  rodaPendente();
  sql("INSERT INTO KITCAB (ID_KIT, CODPROD, TIPOPRECO) VALUES (7, 'P1', 1);"
      "ALTER TABLE PARAMDAV DROP MASCARAVALOR;"
      "ALTER TABLE KITITEM DROP MPDOBEM;"
      "INSERT INTO FILIAIS (CODEMPRESA) VALUES ('07')");
  const char* geradores = "SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME IN ('GEN_DAV07', "
                          "'GEN_PREVENDA07')";
  EXPECT_EQ(valor(geradores), "0");
  rodaPendente();
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(valor("SELECT COUNT(*) FROM KITCAB WHERE ID_KIT = 7"), "1");
  EXPECT_EQ(valor(geradores), "2");
  EXPECT_TRUE(valor("SELECT CAST(RDB$DEFAULT_SOURCE AS VARCHAR(40)) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = "
                    "'PARAMDAV' AND RDB$FIELD_NAME = 'MASCARAVALOR'")
                .contains("####0.00"));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'KITITEM' AND RDB$FIELD_NAME = "
                  "'MPDOBEM'"),
            "1");
  const QStringList antes = objetos();
  rodaPendente();
  EXPECT_EQ(objetos(), antes);
}

// The preparation on its own, with no dictionary behind it: a payment
// table of an older release has its branch code, optional and of another
// type, made required and of the preparation's type (a row without one takes
// a blank), and the code joins the new key; a further run alters the key
// columns to the same types and keeps everything as it is.
TEST_F(PassosNovoDav, ColunasDaChaveSemDicionario)
{
  rodaPendente();
  sql("DROP TABLE DAVPV_TICKET");
  sql("CREATE TABLE DAVPV_TICKET (ID_DAVPV VARCHAR(13) NOT NULL, CODEMPRESA CHAR(2), QUANTIDADE INTEGER)");
  sql("INSERT INTO DAVPV_TICKET (ID_DAVPV, CODEMPRESA, QUANTIDADE) VALUES ('D1', NULL, 1)");
  sql("INSERT INTO DAVPV_TICKET (ID_DAVPV, CODEMPRESA, QUANTIDADE) VALUES ('D2', '01', 2)");
  const auto prepara = [this] {
    TDAVPreparaBanco dav(cn());
    dav.Executar();
    EXPECT_TRUE(dav.PCriaCamposParamDav());
  };
  prepara();
  EXPECT_EQ(linhas("SELECT TRIM(F.RDB$FIELD_NAME), COALESCE(F.RDB$NULL_FLAG, 0), T.RDB$FIELD_TYPE, "
                   "T.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS F JOIN RDB$FIELDS T ON T.RDB$FIELD_NAME = "
                   "F.RDB$FIELD_SOURCE WHERE F.RDB$RELATION_NAME = 'DAVPV_TICKET' AND F.RDB$FIELD_NAME IN "
                   "('CODEMPRESA', 'ID_DAVPV') ORDER BY 1"),
            QStringList({"CODEMPRESA|1|37|2", "ID_DAVPV|1|37|13"}));
  // The blank was written while the column was still of fixed width.
  EXPECT_EQ(linhas("SELECT ID_DAVPV, '[' || CODEMPRESA || ']' FROM DAVPV_TICKET ORDER BY 1"),
            QStringList({"D1|[  ]", "D2|[01]"}));
  EXPECT_EQ(chave("DAVPV_TICKET"), "PK_DAVPV_TICKET:CODEMPRESA,ID_DAVPV");
  const QStringList antes = objetos();
  prepara();
  EXPECT_EQ(objetos(), antes);
}

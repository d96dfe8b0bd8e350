// The steps after 23.09: the FCP text of RJ branches, the conciliation
// identities, the credit-bureau rows and the batch write-off triggers of
// LOTEMOVBAIXA in their first and revised forms.
#include "UEsquemaTeste.h"
#include "UFormatoDicionario.h"
#include "schema/steps/UPassosLotesConciliacao.h"

class PassosLotesConciliacao : public EsquemaTeste {
protected:
  void roda(const QString& nome, void (*rotina)(TUtilsAtualizaBD&, const QString&, bool))
  {
    rodaPendente(nome, rotina);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_TRUE(scriptGravado(nome));
  }
  // Three entries of lot L1 of product P1: A (10 units, oldest), B (5), C (4, newest).
  void lotes()
  {
    sql("DELETE FROM LOTEMOVBAIXA;DELETE FROM LOTES;DELETE FROM PARADIVEMP WHERE ID_DESCRICAO = 'UTILIZADAV'");
    const char* linhas[][4] = {{"A", "2024-01-01", "10", "1"}, {"B", "2024-01-05", "5", "2"}, {"C", "2024-01-09", "4", "3"}};
    for (const auto& l : linhas)
      sql(QStringLiteral("INSERT INTO LOTES (CODEMPRESA, TIPOMOV, CODFORNEC, DOCUMENTO, CODPROD, CODLOTE, NUMDOCORIG, "
                         "DT_ENTRADA, QUANTIDADE, QTDEBAIXADA, QTDERESERVADA, ID) VALUES ('01', '01', 'F1', '%1', "
                         "'P1', 'L1', '', '%2', %3, 0, 0, %4)")
            .arg(QLatin1String(l[0]), QLatin1String(l[1]), QLatin1String(l[2]), QLatin1String(l[3])));
  }
  void baixa(const char* doc, const char* tipo, int qtd, int idLote = 0)
  {
    sql(QStringLiteral("INSERT INTO LOTEMOVBAIXA (CODEMPRESA, TIPOMOV, DOCUMENTO, CODPROD, CODLOTE, ID_ITEM, ID_LOTE, "
                       "QUANTIDADE, QUANTRESERVADA) VALUES ('01', '%1', '%2', 'P1', 'L1', 0, %3, %4, 0)")
          .arg(QLatin1String(tipo), QLatin1String(doc))
          .arg(idLote)
          .arg(qtd));
  }
  QString baixadas()
  {
    return valor("SELECT LIST(TRIM(DOCUMENTO) || '=' || CAST(QTDEBAIXADA AS INTEGER), ',') FROM (SELECT DOCUMENTO, "
                 "QTDEBAIXADA FROM LOTES ORDER BY DT_ENTRADA)");
  }
};

TEST_F(PassosLotesConciliacao, DoZeroEDeNovo)
{
  for (const QString& p : {kPassoTextoNaoCobrancaFcp, kPassoConciliacao, kPassoTriggerLoteMovBaixa, kPassoNegativacao,
                           kPassoTriggersLotes, kPassoTriggersLotesMovBaixa})
    EXPECT_TRUE(scriptGravado(p)) << p.toStdString();
  EXPECT_EQ(valor("SELECT LIST(IDORGAO || ':' || TRIM(NOMEORGAO), ',') FROM (SELECT * FROM ORGAONEGATIVACAO ORDER BY 1)"),
            "1:SPC,2:SERASA");
  // (A later correction of the list renames product 1.)
  EXPECT_EQ(valor("SELECT IDORGAONEGATIVACAO || ':' || NOMEPRODUTO FROM PRODUTONEGATIVACAO WHERE IDPRODUTO = 1"), "1:Mix");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME IN ('GEN_NEGATIVACAO_ID', "
                  "'GEN_LOGNEGATIVACAO_ID', 'GEN_ORGAONEGATIVACAO_ID', 'GEN_PRODUTONEGATIVACAO_ID', "
                  "'GEN_CONCILIACAO_ID', 'GEN_CONCILIACAOITEM_ID')"),
            "6");
  sql("INSERT INTO CONCILIACAO (ID, CODEMPRESA) VALUES (0, '');INSERT INTO CONCILIACAOITEM (ID, IDCONCILIACAO) VALUES (NULL, 1)");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM CONCILIACAO C JOIN CONCILIACAOITEM I ON I.IDCONCILIACAO = C.ID WHERE C.ID > 0 "
                  "AND I.ID > 0"),
            "1");
  // The revised bodies are in force after a whole run.
  EXPECT_TRUE(valor("SELECT RDB$TRIGGER_SOURCE FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'LOTEMOVBAIXA_AU0'")
                .contains("QTDERESERVADA"));
  sql("DELETE FROM CONCILIACAOITEM;DELETE FROM CONCILIACAO");
  EXPECT_TRUE(teste::diferencasDoDicionario(cn()).isEmpty())
    << teste::diferencasDoDicionario(cn()).join('\n').toStdString();
  atualizaDuasVezesSemMudanca();
}

// Only the active RJ branches get the text; the others keep theirs.
TEST_F(PassosLotesConciliacao, TextoFcpDasFiliaisDoRio)
{
  sql("DELETE FROM FILIAIS;DELETE FROM PARADIVEMP WHERE ID_DESCRICAO = 'TEXTODENAOCOBRANCAFCP';"
      "INSERT INTO FILIAIS (CODEMPRESA, ESTADO, FILIALATIVA) VALUES ('01', 'RJ', 'S');"
      "INSERT INTO FILIAIS (CODEMPRESA, ESTADO, FILIALATIVA) VALUES ('02', 'RJ', 'N');"
      "INSERT INTO FILIAIS (CODEMPRESA, ESTADO, FILIALATIVA) VALUES ('03', 'SP', 'S')");
  for (const char* f : {"01", "02", "03"})
    sql(QStringLiteral("INSERT INTO PARADIVEMP (ID_CODEMPRESA, ID_DESCRICAO, TIPO, CAMPOSTRING, LEGENDA, "
                       "UTILIZA_PAINEL_REGRAS) VALUES ('%1', 'TEXTODENAOCOBRANCAFCP', 'S', 'meu', '', 0)")
          .arg(QLatin1String(f)));
  roda(kPassoTextoNaoCobrancaFcp, PAtualizaTextoNaoCobrancaFcp);
  EXPECT_EQ(valor("SELECT LIST(ID_CODEMPRESA || ':' || CAMPOSTRING, ',') FROM (SELECT ID_CODEMPRESA, CAMPOSTRING FROM "
                  "PARADIVEMP WHERE ID_DESCRICAO = 'TEXTODENAOCOBRANCAFCP' ORDER BY 1)"),
            "01:Nao houve cobranca de Fundo Estadual de Combate a Pobreza e as Desigualdades Sociais,02:meu,03:meu");
  // With no active branch of RJ the step changes nothing and is recorded.
  sql("UPDATE FILIAIS SET FILIALATIVA = 'N' WHERE CODEMPRESA = '01';UPDATE PARADIVEMP SET CAMPOSTRING = 'meu' WHERE "
      "ID_DESCRICAO = 'TEXTODENAOCOBRANCAFCP'");
  roda(kPassoTextoNaoCobrancaFcp, PAtualizaTextoNaoCobrancaFcp);
  EXPECT_EQ(valor("SELECT LIST(DISTINCT CAMPOSTRING) FROM PARADIVEMP WHERE ID_DESCRICAO = 'TEXTODENAOCOBRANCAFCP'"),
            "meu");
}

// The first form of the triggers: oldest entry first, whole batches for
// types "02" and "52" once nothing remains (and never a negative amount),
// deletion from the newest entry, never below 0, updates by batch ID.
TEST_F(PassosLotesConciliacao, BaixaDeLotesPrimeiraForma)
{
  roda(kPassoTriggerLoteMovBaixa, PAtualizaTriggerLoteMovBaixa);
  lotes();
  baixa("M1", "51", 12);
  EXPECT_EQ(baixadas(), "A=10,B=2,C=0");
  // More than is free: the excess is not assigned, no batch above its quantity.
  baixa("M2", "51", 100);
  EXPECT_EQ(baixadas(), "A=10,B=5,C=4");
  // Deleting takes back from the newest entries first.
  sql("DELETE FROM LOTEMOVBAIXA WHERE DOCUMENTO = 'M1'");
  EXPECT_EQ(baixadas(), "A=7,B=0,C=0");
  sql("DELETE FROM LOTEMOVBAIXA WHERE DOCUMENTO = 'M2'");
  EXPECT_EQ(baixadas(), "A=0,B=0,C=0");

  // Type "02": what remains first, then every batch reached in full.
  baixa("M3", "02", 3);
  EXPECT_EQ(baixadas(), "A=3,B=5,C=4");
  lotes();
  baixa("M4", "52", 0);
  EXPECT_EQ(baixadas(), "A=10,B=5,C=4");

  // Tied to a batch by its ID: changes of quantity by type.
  lotes();
  baixa("M5", "51", 5, 2);
  EXPECT_EQ(baixadas(), "A=0,B=5,C=0");
  sql("UPDATE LOTEMOVBAIXA SET QUANTIDADE = 3 WHERE DOCUMENTO = 'M5'");
  EXPECT_EQ(baixadas(), "A=0,B=3,C=0");
  baixa("M6", "01", 5, 3);
  sql("UPDATE LOTEMOVBAIXA SET QUANTIDADE = 3 WHERE DOCUMENTO = 'M6'");
  EXPECT_EQ(baixadas(), "A=0,B=3,C=6");
  // Without an ID an update changes nothing.
  baixa("M7", "51", 2);
  const QString antes = baixadas();
  sql("UPDATE LOTEMOVBAIXA SET QUANTIDADE = 9 WHERE DOCUMENTO = 'M7'");
  EXPECT_EQ(baixadas(), antes);
}

// The revised form: by ID only for type "55" of a branch that uses the
// sales document (or with an ID), no whole batches in the oldest-first walk,
// the reserved quantity kept.
TEST_F(PassosLotesConciliacao, BaixaDeLotesFormaRevisada)
{
  roda(kPassoTriggersLotes, PAtualizaTriggersLotes);
  lotes();
  sql("INSERT INTO PARADIVEMP (ID_CODEMPRESA, ID_DESCRICAO, TIPO, CAMPOINTEGER, LEGENDA, UTILIZA_PAINEL_REGRAS) "
      "VALUES ('01', 'UTILIZADAV', 'I', 1, '', 0)");
  baixa("R1", "51", 12);
  EXPECT_EQ(baixadas(), "A=10,B=2,C=0");
  baixa("R2", "02", 0);
  EXPECT_EQ(baixadas(), "A=10,B=2,C=0");
  // Type "55" without an ID in a branch that uses the sales document: the batch of ID 0, none.
  baixa("R3", "55", 1);
  EXPECT_EQ(baixadas(), "A=10,B=2,C=0");
  baixa("R4", "55", 2, 3);
  sql("UPDATE LOTEMOVBAIXA SET QUANTRESERVADA = 2 WHERE DOCUMENTO = 'R4'");
  sql("UPDATE LOTEMOVBAIXA SET QUANTRESERVADA = 5 WHERE DOCUMENTO = 'R4'");
  EXPECT_EQ(valor("SELECT CAST(QTDERESERVADA AS INTEGER) FROM LOTES WHERE ID = 3"), "5");
  EXPECT_EQ(baixadas(), "A=10,B=2,C=2");
  // The second name rewrites identical bodies and is recorded.
  const QString corpo = valor("SELECT RDB$TRIGGER_SOURCE FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'LOTEMOVBAIXA_AI0'");
  roda(kPassoTriggersLotesMovBaixa, PAtualizaTriggersLotes);
  EXPECT_EQ(valor("SELECT RDB$TRIGGER_SOURCE FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'LOTEMOVBAIXA_AI0'"), corpo);
}

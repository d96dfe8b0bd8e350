// Steps of the newer list after 26.08: cancelled NFC-e replaced after
// contingency, the GTIN no longer sent for invalid bar codes, the
// purchase-order triggers of the entry-invoice items and the sale-below-cost
// block.
#include "UEsquemaTeste.h"
#include "UFormatoDicionario.h"
#include "schema/steps/UPassosGtinOrdemCompra.h"

class PassosGtinOrdemCompra : public EsquemaTeste {};

// From nothing the GTIN step waits: a database is created before its first
// branch. The next update, with the branch, runs it.
TEST_F(PassosGtinOrdemCompra, DoZeroEDeNovo)
{
  for (const QString& p : {kPassoNotasSubstituidas, kPassoTriggerAtuaLocItensA, kPassoBlvdPrCus,
                           kPassoTriggerAtuaLocItensE})
    EXPECT_TRUE(scriptGravado(p)) << p.toStdString();
  EXPECT_FALSE(scriptGravado(kPassoEnviarGtin));
  ASSERT_EQ(valor("SELECT COUNT(*) FROM FILIAIS WHERE FILIALATIVA = 'S'"), "1");
  novoMotor()->PExecutaAtualizacao();
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(scriptGravado(kPassoEnviarGtin));
  EXPECT_EQ(valor("SELECT LIST(CODIGO, ',') FROM (SELECT CODIGO FROM MENSAGENSNFE WHERE CODIGO IN ('882', '883', '884', "
                  "'888', '890', '894') AND TIPO = 'SEFAZ' ORDER BY CODIGO)"),
            "882,883,884,888,890,894");
  EXPECT_TRUE(teste::diferencasDoDicionario(cn()).isEmpty())
    << teste::diferencasDoDicionario(cn()).join('\n').toStdString();
  atualizaDuasVezesSemMudanca();
}

class PassosEnviarGtin : public PassosGtinOrdemCompra {
protected:
  void SetUp() override
  {
    PassosGtinOrdemCompra::SetUp();
    sql("DELETE FROM PARANFE;DELETE FROM PARANFCE;DELETE FROM PARAMECF;DELETE FROM PRODUNID;DELETE FROM PRODGRADE;"
        "DELETE FROM FILIAIS;INSERT INTO FILIAIS (CODEMPRESA, FILIALATIVA) VALUES ('01', 'S');"
        "INSERT INTO FILIAIS (CODEMPRESA, FILIALATIVA) VALUES ('02', 'N')");
    // Each product carries the code under test in every place a GTIN can come from.
    // A code is refused for its prefix (not 789 or 790) or its length (not
    // 8, 12, 13 or 14), not for its check digit.
    const char* const produtos[][2] = {{"P1", "7891000315507"}, {"P2", "4006381333931"}, {"P3", "7891000315508"},
                                       {"P4", "78912"},         {"P5", ""},              {"P6", "79012345"},
                                       {"P7", "789123456789012"}};
    for (const auto& p : produtos) {
      const QString cod = QString::fromLatin1(p[0]), codigo = QString::fromLatin1(p[1]);
      sql("DELETE FROM PRODUTO WHERE CODPROD = '" + cod + "'");
      sql("INSERT INTO PRODUTO (CODPROD, REFERENCIA, REFFABRICANTE, ENVIARGTIN, PRINCIPALFORNEC) VALUES ('" + cod + "', '" + codigo +
          "', '" + (cod == "P1" ? QStringLiteral("123") : codigo) + "', 1, '')");
      sql("INSERT INTO PRODUNID (CODPROD, UNIDADE, CODEMPRESA, CODBARRA) VALUES ('" + cod + "', 'UN', '01', '" + codigo + "')");
    }
  }
  QString naoEnviam()
  {
    return valor("SELECT LIST(TRIM(CODPROD), ',') FROM (SELECT CODPROD FROM PRODUTO WHERE CODPROD IN ('P1', 'P2', 'P3', "
                 "'P4', 'P5', 'P6', 'P7') AND ENVIARGTIN = 0 ORDER BY CODPROD)");
  }
};

// Which codes are looked at follows the configured NF-e and NFC-e of the
// active branches: the product reference by default, also the packaging bar
// codes, or the manufacturer reference. National prefixes of a GTIN length
// keep sending; other prefixes and wrong lengths stop.
TEST_F(PassosEnviarGtin, PorConfiguracaoDasFiliais)
{
  const struct {
    const char* caso;
    const char* configuracao;
    const char* naoEnviam;
  } casos[] = {
    {"referência", "INSERT INTO PARANFE (CODEMPRESA, TIPOAMBIENTE, USARREFFABRICANTE, USARREFGRADE, USARREFUNIDADE) "
                   "VALUES ('01', '1', 'N', 'N', 0)",
     "P2,P4,P7"},
    {"fabricante pela NFC-e, NF-e sem ambiente",
     "INSERT INTO PARANFE (CODEMPRESA, USARREFFABRICANTE) VALUES ('01', 'N');"
     "INSERT INTO PARANFCE (CODEMPRESA, TIPOAMBIENTE) VALUES ('01', '2');"
     "INSERT INTO PARAMECF (CODEMPRESA, IMPRIMEREFERENCIA) VALUES ('01', 'F ')",
     "P1,P2,P4,P7"},
    {"nada configurado", "", ""},
    {"filial inativa", "INSERT INTO PARANFE (CODEMPRESA, TIPOAMBIENTE, USARREFFABRICANTE) VALUES ('02', '1', 'S')", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    sql("DELETE FROM PARANFE;DELETE FROM PARANFCE;DELETE FROM PARAMECF;UPDATE PRODUTO SET ENVIARGTIN = 1");
    if (*c.configuracao) sql(QString::fromUtf8(c.configuracao));
    rodaPendente(kPassoEnviarGtin, PAtualizaEnviarGtin);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_TRUE(scriptGravado(kPassoEnviarGtin));
    EXPECT_EQ(naoEnviam(), QString::fromLatin1(c.naoEnviam));
  }
  // The packaging bar codes: with the reference when the NF-e sends them.
  sql("DELETE FROM PARANFE;UPDATE PRODUTO SET ENVIARGTIN = 1;UPDATE PRODUTO SET REFERENCIA = '7891000315507' WHERE "
      "CODPROD IN ('P2', 'P4', 'P7');INSERT INTO PARANFE (CODEMPRESA, TIPOAMBIENTE, USARREFFABRICANTE, USARREFGRADE, "
      "USARREFUNIDADE) VALUES ('01', '1', 'N', 'N', 1)");
  rodaPendente(kPassoEnviarGtin, PAtualizaEnviarGtin);
  EXPECT_EQ(naoEnviam(), "P2,P4,P7");
  // The product triggers are on again.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$RELATION_NAME = 'PRODUTO' AND RDB$TRIGGER_INACTIVE = 1"),
            "0");
}

// Without an active branch the step waits (no error, not recorded).
TEST_F(PassosEnviarGtin, SemFilialAtivaFicaPendente)
{
  sql("UPDATE FILIAIS SET FILIALATIVA = 'N';INSERT INTO PARANFE (CODEMPRESA, TIPOAMBIENTE) VALUES ('01', '1')");
  rodaPendente(kPassoEnviarGtin, PAtualizaEnviarGtin);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_FALSE(scriptGravado(kPassoEnviarGtin));
  EXPECT_EQ(naoEnviam(), "");
  sql("UPDATE FILIAIS SET FILIALATIVA = 'S' WHERE CODEMPRESA = '01'");
  auto m = novoMotor();
  PAtualizaEnviarGtin(*m, kPassoEnviarGtin, true);
  EXPECT_TRUE(scriptGravado(kPassoEnviarGtin));
  EXPECT_EQ(naoEnviam(), "P2,P4,P7");
}

// Cancelled notes replaced after contingency are marked, also those never
// marked at all (NULL); others are left alone.
TEST_F(PassosGtinOrdemCompra, NotasSubstituidas)
{
  const QString motivo = QString::fromUtf8("NOTA EM CONTINGÊNCIA CANCELADA AUTOMATICAMENTE POR SUBSTITUIÇÃO");
  sql("DELETE FROM COMPLNFCE;DELETE FROM NFSAIDC");
  const struct {
    const char* numero;
    const char* cancelado;
    const char* marca; // NOTASUBSTITUIDA before ("NULL" allowed)
    bool contingencia;
  } notas[] = {{"1", "S", "0", true}, {"2", "S", "NULL", true}, {"3", "N", "0", true}, {"4", "S", "0", false}};
  for (const auto& n : notas) {
    sql(QStringLiteral("INSERT INTO NFSAIDC (CODEMPRESA, NUMNF, SERIE, CANCELADO, NOTASUBSTITUIDA, CODCLIENTE) VALUES ('01', '%1', "
                       "'1', '%2', %3, '')")
          .arg(QLatin1String(n.numero), QLatin1String(n.cancelado), QLatin1String(n.marca)));
    sql(QStringLiteral("INSERT INTO COMPLNFCE (CODEMPRESA, NUMNFCE, SERIE, MOTIVOCANC) VALUES ('01', '%1', '1', '%2')")
          .arg(QLatin1String(n.numero), n.contingencia ? motivo : QStringLiteral("OUTRO")));
  }
  rodaPendente(kPassoNotasSubstituidas, PAtualizaNotasSubstituidas);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(scriptGravado(kPassoNotasSubstituidas));
  EXPECT_EQ(valor("SELECT LIST(NUMNF || ':' || COALESCE(NOTASUBSTITUIDA, -1), ',') FROM (SELECT * FROM NFSAIDC ORDER "
                  "BY NUMNF)"),
            "1:1,2:1,3:0,4:0");
  sql("DELETE FROM COMPLNFCE;DELETE FROM NFSAIDC");
}

// BLVDPRCUS "S" becomes "P"; other values stay.
TEST_F(PassosGtinOrdemCompra, BloqueioAbaixoDoCusto)
{
  for (const auto& [antes, depois] : {std::pair{"S", "P"}, std::pair{"P", "P"}, std::pair{"N", "N"}}) {
    sql("DELETE FROM PARAFAT;INSERT INTO PARAFAT (BLVDPRCUS) VALUES ('" + QString::fromLatin1(antes) + "')");
    rodaPendente(kPassoBlvdPrCus, PAtualizaBlvdPrCus);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(valor("SELECT BLVDPRCUS FROM PARAFAT"), QString::fromLatin1(depois)) << antes;
  }
}

// The purchase order follows the entry-invoice item: a change of its
// quantity moves the delivered quantity by the difference; a deleted item of
// 10 when 6 are delivered leaves 0, not -4; an invoice without an order
// touches nothing.
TEST_F(PassosGtinOrdemCompra, GatilhosDoPedidoDeCompra)
{
  rodaPendente(kPassoTriggerAtuaLocItensA, PAtualizaTriggerAtuaLocItensA);
  rodaPendente(kPassoTriggerAtuaLocItensE, PAtualizaTriggerAtuaLocItensE);
  ASSERT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  sql("DELETE FROM NFENTRI;DELETE FROM NFENTRC;DELETE FROM OCITENS;"
      "INSERT INTO NFENTRC (CODEMPRESA, NUMERONF, CODFORNEC, NUMEROOC) VALUES ('01', 'N1', 'F1', 'OC000001');"
      "INSERT INTO NFENTRC (CODEMPRESA, NUMERONF, CODFORNEC, NUMEROOC) VALUES ('01', 'N2', 'F1', NULL);"
      "INSERT INTO OCITENS (NUMEROOC, CODEMPRESA, CODITEM, CODGRADE, QUANTENTREGUE) VALUES ('OC000001', '01', 'P1', "
      "'G1', 0);"
      "INSERT INTO NFENTRI (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD, CODGRADE, QTDUNIDSAIDA, ID_ITEM) VALUES ('01', "
      "'N1', 'F1', 'P1', 'G1', 10, 1);"
      "INSERT INTO NFENTRI (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD, CODGRADE, QTDUNIDSAIDA, ID_ITEM) VALUES ('01', "
      "'N2', 'F1', 'P1', 'G1', 5, 2)");
  const auto entregue = [this] {
    return valor("SELECT CAST(QUANTENTREGUE AS INTEGER) FROM OCITENS WHERE NUMEROOC = 'OC000001'");
  };
  sql("UPDATE OCITENS SET QUANTENTREGUE = 10");
  sql("UPDATE NFENTRI SET QTDUNIDSAIDA = 12 WHERE NUMERONF = 'N1'");
  EXPECT_EQ(entregue(), "12");
  sql("UPDATE NFENTRI SET QTDUNIDSAIDA = 7 WHERE NUMERONF = 'N2'");
  sql("DELETE FROM NFENTRI WHERE NUMERONF = 'N2'");
  EXPECT_EQ(entregue(), "12");
  sql("UPDATE NFENTRI SET QTDUNIDSAIDA = 10 WHERE NUMERONF = 'N1'");
  EXPECT_EQ(entregue(), "10");
  sql("UPDATE OCITENS SET QUANTENTREGUE = 6");
  sql("DELETE FROM NFENTRI WHERE NUMERONF = 'N1'");
  EXPECT_EQ(entregue(), "0");
  sql("DELETE FROM NFENTRC;DELETE FROM OCITENS");
}

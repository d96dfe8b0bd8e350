// The digital-wallet and reserved-quantity steps of the newer list: the 18
// wallets, the inventory's reserved quantities, and the sub-step that stops
// NFC-e grouping repeated items for checkout branches.
#include "UEsquemaTeste.h"
#include "UFormatoDicionario.h"
#include "core/base/UExcecao.h"
#include <QRegularExpression>
#include "schema/steps/UPassosCarteiras.h"

class PassosCarteiras : public EsquemaTeste {};

TEST_F(PassosCarteiras, DoZeroEDeNovo)
{
  for (const QString& p : {kPassoCarteiraDigital, kPassoConsideraQtdReservadaInv})
    EXPECT_TRUE(scriptGravado(p)) << p.toStdString();
  EXPECT_EQ(valor("SELECT COUNT(*) FROM CARTEIRADIGITAL"), "18");
  EXPECT_EQ(valor("SELECT LIST(ID || ':' || DESCRICAO || ':' || COALESCE(WEB, '-') || ':' || COALESCE(DESKTOP, '-') || "
                  "':' || MQP || ':' || COALESCE(IDCARTEIRADIGITAL, '-'), ',') FROM (SELECT * FROM CARTEIRADIGITAL "
                  "WHERE ID IN (1, 2, 8, 17) ORDER BY ID)"),
            "1:PagSeguro:1:0:0:00650013,2:PayPal:1:0:0:-,8:Mercado Pago:0:1:1:00290006,17:Tá Pago:0:1:0:80021002");
  EXPECT_TRUE(teste::diferencasDoDicionario(cn()).isEmpty())
    << teste::diferencasDoDicionario(cn()).join('\n').toStdString();
  atualizaDuasVezesSemMudanca();
}

// The wallets are written by ID: other columns and wallets of an existing
// table stay.
TEST_F(PassosCarteiras, CarteirasPorId)
{
  sql("UPDATE CARTEIRADIGITAL SET DESCRICAO = 'antiga', WEB = 7, DESKTOP = 9 WHERE ID = 3;"
      "INSERT INTO CARTEIRADIGITAL (ID, DESCRICAO) VALUES (50, 'minha')");
  rodaPendente(kPassoCarteiraDigital, PAtualizaCarteiraDigital);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(scriptGravado(kPassoCarteiraDigital));
  EXPECT_EQ(valor("SELECT DESCRICAO || ':' || WEB || ':' || DESKTOP FROM CARTEIRADIGITAL WHERE ID = 3"), "VC +:7:1");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM CARTEIRADIGITAL"), "19");
}

// Inventory counts reserved quantities when a branch reserves batches.
TEST_F(PassosCarteiras, QuantidadeReservadaNoInventario)
{
  const struct {
    const char* preparo;
    const char* esperado;
  } casos[] = {
    {"DELETE FROM PARADIVEMP WHERE ID_DESCRICAO = 'UTILIZADAV'", "0"},
    {"INSERT INTO PARADIVEMP (ID_CODEMPRESA, ID_DESCRICAO, TIPO, CAMPOINTEGER, LEGENDA, UTILIZA_PAINEL_REGRAS) VALUES "
     "('01', 'UTILIZADAV', 'I', 0, '', 0)",
     "0"},
    {"UPDATE PARADIVEMP SET CAMPOINTEGER = 1 WHERE ID_DESCRICAO = 'UTILIZADAV'", "1"},
  };
  if (valor("SELECT COUNT(*) FROM PARAFAT") == "0") sql("INSERT INTO PARAFAT (CONSIDERAQTDRESERVADAINV) VALUES (0)");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.preparo);
    sql(QString::fromLatin1(c.preparo));
    sql("UPDATE PARAFAT SET CONSIDERAQTDRESERVADAINV = 0");
    rodaPendente(kPassoConsideraQtdReservadaInv, PAtualizaConsideraQtdReservadaInv);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_TRUE(scriptGravado(kPassoConsideraQtdReservadaInv));
    EXPECT_EQ(valor("SELECT LIST(DISTINCT CONSIDERAQTDRESERVADAINV) FROM PARAFAT"), QString::fromLatin1(c.esperado));
  }
}

// The sub-step: checkout branches' NFC-e stop grouping repeated items; a
// failure reaches the calling step with the error's class.
TEST_F(PassosCarteiras, AgrupamentoDeItensDasFiliaisDoCheckout)
{
  sql("DELETE FROM PARANFCE;DELETE FROM FILIAIS;"
      "INSERT INTO FILIAIS (CODEMPRESA, UTILIZAORVALISCHECKOUT) VALUES ('01', 1);"
      "INSERT INTO FILIAIS (CODEMPRESA, UTILIZAORVALISCHECKOUT) VALUES ('02', 0);"
      "INSERT INTO PARANFCE (CODEMPRESA, AGRUPARITENSREPETIDOS) VALUES ('01', 1);"
      "INSERT INTO PARANFCE (CODEMPRESA, AGRUPARITENSREPETIDOS) VALUES ('02', 1)");
  rodaPendente(kPassoDesabilitaAgrupamentoItens, PDesabilitaAgrupamentoItens);
  EXPECT_TRUE(scriptGravado(kPassoDesabilitaAgrupamentoItens));
  EXPECT_EQ(valor("SELECT LIST(CODEMPRESA || ':' || AGRUPARITENSREPETIDOS, ',') FROM (SELECT * FROM PARANFCE ORDER BY "
                  "1)"),
            "01:0,02:1");
  sql("DELETE FROM SCRIPTS WHERE SCRIPT = 'DESABILITA AGRUPAMENTO ITENS';ALTER TABLE PARANFCE DROP AGRUPARITENSREPETIDOS");
  auto motor = novoMotor();
  try {
    PDesabilitaAgrupamentoItens(*motor, kPassoDesabilitaAgrupamentoItens, true);
    ADD_FAILURE() << "a falha deveria chegar ao passo que chama";
  } catch (const EErro& e) {
    EXPECT_TRUE(QRegularExpression(QStringLiteral("\r[A-Za-z]+$")).match(e.mensagem()).hasMatch())
      << e.mensagem().toStdString();
  }
  EXPECT_FALSE(scriptGravado(kPassoDesabilitaAgrupamentoItens));
}

// Step BANCO 17.12 of the older list (entry 122): the service order's
// pick-up table, the national event service and the customer listing's
// contact columns.
#include "UPassosAnterioresTeste.h"
#include "URetomadaPasso.h"
#include "core/base/UExcecao.h"
#include "schema/steps/UPassosBanco1712.h"

class PassosBanco1712 : public PassosAnterioresTeste {};

// From nothing and again: no error, one event row per environment, an
// existing listing column updated, one pick-up per service order.
TEST_F(PassosBanco1712, DoZeroEDeNovo)
{
  pendente(122);
  roda({122});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(gravado(122));
  // The listing columns, on this program's database too; run twice more.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM VARCOREL WHERE NOMEFORM = 'FFILTROCL' AND TABELA = 'CLIENTECONTATOS'"), "9");
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    erros.clear();
    pAtualizaScript1712(*motor({}), QString(), true);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM PARANFEWS WHERE UFWS = 'AN' AND TIPOWS = '8' AND VERSAOXML = '2.00'"), "2");
    // An existing row of the service gets its address replaced.
    EXPECT_EQ(linhas("SELECT TIPOAMB FROM PARANFEWS WHERE UFWS = 'AN' AND TIPOWS = '8' AND VERSAOXML = '2.00' AND "
                     "URLWS STARTING WITH 'https://' AND URLWS LIKE '%/RecepcaoEvento/RecepcaoEvento.asmx' "
                     "ORDER BY TIPOAMB"),
              QStringList({"1", "2"}));
    sql("UPDATE PARANFEWS SET URLWS = 'X' WHERE UFWS = 'AN' AND TIPOWS = '8' AND VERSAOXML = '2.00'");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM VARCOREL WHERE NOMEFORM = 'FFILTROCL' AND TABELA = 'CLIENTECONTATOS'"), "9");
    sql("UPDATE VARCOREL SET DESCRICAO = 'X', TAMANHO = 5 WHERE NOMEFORM = 'FFILTROCL' AND TABELA = 'CLIENTECONTATOS' "
        "AND CAMPO = 'Email'");
  }
  pAtualizaScript1712(*motor({}), QString(), true);
  EXPECT_EQ(linhas("SELECT '[' || DESCRICAO || ']', TAMANHO FROM VARCOREL WHERE NOMEFORM = 'FFILTROCL' AND "
                   "TABELA = 'CLIENTECONTATOS' AND CAMPO = 'Email'"),
            QStringList{"[E-MAIL CONTATO ]|30"});
  EXPECT_EQ(chave("OS_OSRETIRADA"), "PK_OS_OSRETIRADA:IDOS_OSCABECALHO");
  sql("INSERT INTO OS_OSRETIRADA (IDOS_OSCABECALHO, RETIRADOPOR) VALUES (1, 'ANA')");
  EXPECT_THROW(sql("INSERT INTO OS_OSRETIRADA (IDOS_OSCABECALHO, RETIRADOPOR) VALUES (1, 'BIA')"), EErro);
  EXPECT_TRUE(teste::diferencasDoDicionario(cn()).isEmpty())
    << teste::diferencasDoDicionario(cn()).join('\n').toStdString();
}

// The step failed at each of a sample of its statements stays pending with
// its failure reported, and the next run completes it in the dictionary's
// shape with one pick-up row per service order.
TEST_F(PassosBanco1712, FalhaEmCadaAcao)
{
  const auto prepara = [this] {
    if (valor("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'OS_OSRETIRADA'") == "1")
      sql("DROP TABLE OS_OSRETIRADA");
    sql("DELETE FROM PARANFEWS WHERE UFWS = 'AN' AND TIPOWS = '8' AND VERSAOXML = '2.00'");
    pendente(122);
  };
  const auto executa = [this] {
    erros.clear();
    roda({122});
  };
  verificaFalhaERetomada({cn(), prepara, executa, [this] { return gravado(122); }, &erros, [this] {
                            EXPECT_EQ(chave("OS_OSRETIRADA"), "PK_OS_OSRETIRADA:IDOS_OSCABECALHO");
                            EXPECT_EQ(valor("SELECT COUNT(*) FROM PARANFEWS WHERE UFWS = 'AN' AND TIPOWS = '8' AND "
                                            "VERSAOXML = '2.00'"),
                                      "2");
                          }});
}

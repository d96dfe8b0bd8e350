// The payables' road on a database brought through the whole older list of
// update steps (then the newer one): a payable entered, paid from the cash
// book and the payment reversed, through the business layer, with the
// financial invariants holding. Runs once this version carries every entry
// of the older list.
#include "UApoioCadastros.h"
#include "UApoioPagar.h"
#include "UInvariantesFinanceiros.h"
#include "UListaAnteriorInteira.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "payables/entry/UGravaDocumentoPagar.h"
#include "payables/liquidation/UEstornoLiquidacao.h"
#include "payables/liquidation/ULiquidacaoIndividual.h"

// Fixes the parameters, the supplier and the cash period by hand, then carries document NF100
// through three stages and reads the tables after each. The order number returned by FLiquidar
// links the stages: it finds the movement to reverse and the cash book rows that must be gone.
// Each request also states the situation last seen, 1 before paying and 2 before reversing, so the
// stages can't be reordered.
class PagarListaAnteriorInteira : public PgTesteLiquidacao {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    // GTEST_SKIP returns from SetUp, and gtest then doesn't run the test body either.
    if (!teste::listaAnteriorInteira()) GTEST_SKIP() << "a lista anterior ainda tem etapas sem corpo nesta versão";
    // A failed step ends SetUp here with the errors joined in one message, so no rows go into a
    // half updated database.
    const QStringList erros = teste::percorreListaInteira(caminhoBanco());
    ASSERT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    // The statements run in list order, so each DELETE must stay ahead of its INSERT: it clears
    // what the update wrote and leaves the one row the test counts on.
    for (const char* sql : {
           "DELETE FROM PARAPAG",
           "INSERT INTO PARAPAG (PEDDTENTRADA, UTDT_VENCINI, INFCENTROCUSTO, USARDTMOV, PREDATADOLANCAMOVIBAN, "
           "LIQCHGERACXUNICO) VALUES ('N', 'N', 'S', 'N', 'N', 'S')",
           "DELETE FROM PARACXA",
           "INSERT INTO PARACXA (CONTAESTCP) VALUES ('0000099')",
           "INSERT INTO FORNECE (CODFORNEC, NOME, CGCCPF) VALUES ('000007', 'ACME COMERCIO DE MATERIAIS LTDA', "
           "'11222333000181')",
           "INSERT INTO CDOPERC (CODOPER, GERACTB, STNFNAODESTACA) VALUES ('001', 'N', 'N')",
           "INSERT INTO CDOPERC (CODOPER, TPOPERACAO, INTBAN, INTCXA, INTPREDATA, EMITECHEQUE, GERACTB, STNFNAODESTACA) "
           "VALUES ('011', '6', '1', '2', '1', 'N', 'N', 'N')",
           "INSERT INTO FORPGTO (CODFORMA, DESCFORMA, ORIGDEST, TIPOLANPAG) VALUES ('02', 'DINHEIRO', 'C', '')",
           // The update wrote the opening balance and cash period of today.
           "DELETE FROM SALDOST",
           "DELETE FROM PERICXA",
           "INSERT INTO SALDOST (CODEMPRESA, DATASALDO, SALDOINICIAL) VALUES ('01', '2024-01-01', 'S')",
           "INSERT INTO PERICXA (CODEMPRESA, DATAINI, DATAFIM) VALUES ('01', '2024-03-01', '2024-03-31')",
         })
      executar(QString::fromUtf8(sql));
    preparaSessaoPagar();
  }
};

TEST_F(PagarListaAnteriorInteira, LancaPagaEEstorna)
{
  TGravaDocumentoPagarBO(conexao()).FIncluir(pgDocumentoManual());
  EXPECT_EQ(QStringList{"1|100.00|0.00"}, pgLinhas(conexao(), "SELECT SITUACAO, VALORDOCTO, VALORPAGO FROM DOCUPAG"));

  TLiquidacaoIndividual l;
  l.CodEmpresa = "01";
  l.CodFornec = "000007";
  l.TipoDocto = "DP";
  l.CodDocto = "NF100";
  l.SituacaoVista = "1";
  l.CodOper = "011";
  l.DtPagamento = QDate(2024, 3, 8);
  l.ValorPago = 100;
  l.CodFormaPgto = "02";
  l.ContaCxa = "0000011";
  // The later queries and the reversal are built on this number, hence the ASSERT on its length.
  const QString numOrd = TLiquidacaoIndividualBO(conexao()).FLiquidar(l);
  ASSERT_EQ(12, numOrd.size());
  EXPECT_EQ(QStringList{"2|100.00"}, pgLinhas(conexao(), "SELECT SITUACAO, VALORPAGO FROM DOCUPAG"));
  teste::verificaInvariantesFinanceiros(conexao());

  TEstornoLiquidacao e;
  e.CodEmpresa = "01";
  e.TipoDocto = "DP";
  e.CodDocto = "NF100";
  e.CodFornec = "000007";
  e.NumOrd = numOrd;
  // The movement type is read back from the payment rather than assumed; value(0) gives an empty
  // string if no row came.
  e.TipoMov = pgLinhas(conexao(), "SELECT TIPOMOV FROM MOVIPAG WHERE NUMORD = '" + numOrd + "'").value(0);
  e.SituacaoVista = "2";
  const QString numEstorno = TEstornoLiquidacaoBO(conexao()).FEstornar(e);
  ASSERT_EQ(12, numEstorno.size());
  EXPECT_EQ(QStringList{"1|0.00"}, pgLinhas(conexao(), "SELECT SITUACAO, VALORPAGO FROM DOCUPAG"));
  // The payment's cash book row must be gone, not offset by a second row under the same number.
  EXPECT_EQ(QStringList{"0"}, pgLinhas(conexao(), "SELECT COUNT(*) FROM MOVIMEN WHERE NUMORD = '" + numOrd + "'"));
  teste::verificaInvariantesFinanceiros(conexao());
}

// What the product search shows of the current product: the stock of two
// grids summed, the second branch of two installations, the grid label,
// stock per active branch, lots not consumed, open purchase orders and the
// applications.
#include "UProdutosTeste.h"
#include "commerce/pesquisa/UDetalhesProduto.h"
#include <gtest/gtest.h>

namespace testes_detalhes_prod {
using namespace detalhesprod;

namespace {

// Runs the product-detail queries against rows written with plain SQL and compares what they
// return for a product, grid and branch. SetUp builds the shared data: branches 00 and 01 active
// and 02 inactive, one product on whole grids, one on a grid made of two subgrids, and stock
// quantities chosen so that a sum tells which rows entered it. The first test reads that data
// alone. The second adds its own lots, purchase orders and applications before it queries them.
class DetalhesProduto : public TesteProdutos {
protected:
  void SetUp() override
  {
    // The base inserts branch 01 without FILIALATIVA. It must run first, or the update below would
    // find no row to activate.
    TesteProdutos::SetUp();
    executar("insert into FILIAIS (CODEMPRESA, NOMEEMPRESA, FILIALATIVA) values ('00', 'MATRIZ', 'S')");
    executar("insert into FILIAIS (CODEMPRESA, NOMEEMPRESA, FILIALATIVA) values ('02', 'FECHADA', 'N')");
    executar("update FILIAIS set FILIALATIVA = 'S' where CODEMPRESA = '01'");
    produto("000001", "DESCRICAO, GRADE", "'CAMISA', 1");
    produto("000002", "DESCRICAO, GRADE", "'CALCA', 3");
    executar("insert into GRADE (CODGRADE, DESCRICAO) values ('0001', 'AZUL')");
    executar("insert into GRADE (CODGRADE, DESCRICAO) values ('0002', 'VERDE')");
    executar("insert into SUBGRADE (CODSUBGRADE, TIPODIVISAO, DESCSUBGRADE) values ('01', 1, 'P')");
    executar("insert into SUBGRADE (CODSUBGRADE, TIPODIVISAO, DESCSUBGRADE) values ('02', 2, 'BRANCA')");
    executar("insert into PRODGRADE (CODPROD, CODGRADE, ATIVA) values ('000001', '0001', 'S')");
    executar("insert into PRODGRADE (CODPROD, CODGRADE, ATIVA) values ('000001', '0002', 'S')");
    // Grid 0102 has no GRADE row. Its label comes from its halves, subgrid 01 of division 1 and
    // subgrid 02 of division 2.
    executar("insert into PRODGRADE (CODPROD, CODGRADE, ATIVA) values ('000002', '0102', 'S')");
    // Product 000001 gets 7 + 3 = 10 in branch 01, 11 in branch 00 and 50 in branch 02, so the
    // three totals can't be confused.
    for (const char* linha : {"'01', '000001', '0001', 7", "'01', '000001', '0002', 3", "'00', '000001', '0001', 11",
                              "'02', '000001', '0001', 50"})
      executar(QStringLiteral("insert into COMPPROD (CODEMPRESA, CODPROD, CODGRADE, ESTOQUE) values (%1)").arg(linha));
  }
};

} // namespace

TEST_F(DetalhesProduto, EstoqueGradeEFiliais)
{
  EXPECT_DOUBLE_EQ(FEstoqueFilial(conexao(), "01", "000001"), 10) << "both grids of the branch";
  // For this name the result is an empty optional, which is distinct from a stock of zero.
  EXPECT_FALSE(FEstoqueSegundaFilial(conexao(), "OUTRA", "01", "000001").has_value());
  EXPECT_DOUBLE_EQ(*FEstoqueSegundaFilial(conexao(), "VNO COMERCIO", "01", "000001"), 11) << "branch 00";
  const auto deMatriz = FEstoqueSegundaFilial(conexao(), "UXEL LTDA", "00", "000001");
  ASSERT_TRUE(deMatriz.has_value());
  // Seen from branch 00, the others hold 7 + 3 = 10 and 50. Both pass because no order between
  // them is fixed, and the inactive branch 02 is not ruled out here.
  EXPECT_TRUE(*deMatriz == 10 || *deMatriz == 50) << "the first other branch returned";

  EXPECT_EQ(FRotuloGrade(conexao(), "000001", "0002"), "0002 - VERDE");
  EXPECT_EQ(FRotuloGrade(conexao(), "000002", "0102"), "0102 - P  BRANCA");
  // Grid 0009 is not among the product's grids, and product 000009 on the next line has none at
  // all. Both fall back to the default label instead of an empty text.
  EXPECT_EQ(FRotuloGrade(conexao(), "000001", "0009"), "0000 - Grade Padrão");
  EXPECT_EQ(FRotuloGrade(conexao(), "000009", "0001"), "0000 - Grade Padrão");

  const auto filiais = FEstoqueFiliais(conexao(), "000001", "0001");
  ASSERT_EQ(filiais.size(), 2) << "the inactive branch 02 is left out";
  EXPECT_EQ(filiais[0].filial, "00");
  EXPECT_EQ(filiais[0].empresa, "MATRIZ");
  // One grid is asked for here, so branch 01 shows 7 and not the 10 of both grids.
  EXPECT_DOUBLE_EQ(filiais[1].estoque, 7);
  // No stock row has grid 0000, and the branches are then left out instead of being listed with
  // zero.
  EXPECT_TRUE(FEstoqueFiliais(conexao(), "000001", "0000").isEmpty());
}

TEST_F(DetalhesProduto, LotesPedidosEAplicacoes)
{
  executar("insert into LOTES (CODEMPRESA, TIPOMOV, CODFORNEC, DOCUMENTO, CODPROD, CODLOTE, NUMDOCORIG, QUANTIDADE, "
           "QTDEBAIXADA, QTDERESERVADA, DT_VALIDADE) values ('01', 'E', '000001', '1', '000001', 'L1', '1', 10, 10, 0, '2025-01-31')");
  // Quantity left is 10 - 4 = 6. With 8 reserved, the available amount is 6 - 8 = -2 and is not
  // cut at zero.
  executar("insert into LOTES (CODEMPRESA, TIPOMOV, CODFORNEC, DOCUMENTO, CODPROD, CODLOTE, NUMDOCORIG, QUANTIDADE, "
           "QTDEBAIXADA, QTDERESERVADA) values ('01', 'E', '000001', '2', '000001', 'L2', '2', 10, 4, 8)");
  executar("insert into LOTES (CODEMPRESA, TIPOMOV, CODFORNEC, DOCUMENTO, CODPROD, CODLOTE, NUMDOCORIG, QUANTIDADE, "
           "QTDEBAIXADA, QTDERESERVADA) values ('00', 'E', '000001', '3', '000001', 'L3', '3', 5, 0, 0)");
  const auto lotes = FLotes(conexao(), "000001", "01", false);
  ASSERT_EQ(lotes.size(), 1) << "the consumed lot is not listed";
  EXPECT_EQ(lotes[0].codLote, "L2");
  EXPECT_DOUBLE_EQ(lotes[0].quantidade, 6);
  EXPECT_DOUBLE_EQ(lotes[0].disponivel, -2) << "reservations above what is left";
  EXPECT_EQ(FLotes(conexao(), "000001", "01", true).size(), 2);

  executar("insert into OCCABEC (NUMEROOC, CODEMPRESA, FECHADO) values ('000010', '01', 'N')");
  executar("insert into OCCABEC (NUMEROOC, CODEMPRESA, FECHADO) values ('000011', '01', 'S')");
  executar("insert into OCITENS (NUMEROOC, CODEMPRESA, ITEM, CODITEM, CODGRADE, QUANTIDADE, QUANTENTREGUE, DT_ENTREGA) "
           "values ('000010', '01', 1, '000001', '0001', 10, 4, '2024-07-01')");
  // Nothing of this item was delivered, so the closed header is what keeps it out.
  executar("insert into OCITENS (NUMEROOC, CODEMPRESA, ITEM, CODITEM, CODGRADE, QUANTIDADE, QUANTENTREGUE) "
           "values ('000011', '01', 1, '000001', '0001', 10, 0)");
  const auto ocs = FQtdComprada(conexao(), "000001", "01");
  ASSERT_EQ(ocs.size(), 1) << "closed orders stay out";
  EXPECT_EQ(ocs[0].numeroOc, "000010");
  EXPECT_EQ(ocs[0].dtEntrega, "01/07/2024");
  // What is still to arrive: 10 ordered less 4 delivered.
  EXPECT_DOUBLE_EQ(ocs[0].quantidade, 6);
  EXPECT_TRUE(FQtdComprada(conexao(), "000001", "00").isEmpty());

  executar("insert into APLICACOES (CODAPLIC, APLICACAO) values ('000001', 'MOTOR')");
  executar("insert into APLICACOES (CODAPLIC, APLICACAO) values ('000002', 'FREIO')");
  executar("insert into PRODAPLIC (CODPROD, CODAPLIC) values ('000001', '000002')");
  EXPECT_EQ(FAplicacoes(conexao(), "000001"), QStringList({"FREIO"}));
  // An empty product code drops the product filter, so MOTOR is listed although no product is
  // linked to it.
  EXPECT_EQ(FAplicacoes(conexao(), "").size(), 2);
  EXPECT_TRUE(FAplicacoes(conexao(), "000002").isEmpty());
}

} // namespace testes_detalhes_prod

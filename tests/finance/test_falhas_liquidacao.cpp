// The batch liquidation under failure: whichever of its statements fails,
// nothing of the liquidation stays behind (payables, their movements, cheques,
// bank and cash movements, links); with no failure it is complete.
#include "UBancoTeste.h"
#include "UFalhaEmCadaComando.h"
#include "ULiquidacaoTeste.h"
#include "core/bd/UConexao.h"

namespace {

const QStringList kTabelasDaLiquidacao = {"DOCUPAG", "MOVIPAG", "MOVIBAN",      "MOVIMEN", "PREDATA",
                                          "CHEMITI", "LIQLOTEPAGAR", "LIQLOTEPAGARPORTIPO", "MOVLOG"};

class FalhasLiquidacao : public TesteComBanco {
protected:
  void SetUp() override
  {
    TesteComBanco::SetUp();
    cn = TConexao::get()->getConexao();
    for (const char* d : {"NF100", "NF101", "NF102"}) teste::criaPagavel(cn, "01", QString::fromLatin1(d), 200);
  }
  TConexaoBanco* cn = nullptr;
};

TEST_F(FalhasLiquidacao, QualquerComandoQueFalheDesfazALiquidacaoInteira)
{
  struct Caso {
    const char* nome;
    teste::TPedidoLote pedido;
    int pagos;  // payables paid once the liquidations so far are complete
  };
  std::vector<Caso> casos(2);
  casos[0].nome = "dois documentos, pré-datado com movimento bancário, cheque emitido e caixa";
  casos[0].pedido.documentos = QStringList{"NF100", "NF101"};
  casos[0].pedido.numChequePredatado = "000123";
  casos[0].pedido.numChequeEmitido = "000777";
  casos[0].pedido.valorCaixa = 300;
  casos[0].pagos = 2;
  casos[1].nome = "um documento, só em dinheiro";
  casos[1].pedido.documentos = QStringList{"NF102"};
  casos[1].pedido.valorCaixa = 200;
  casos[1].pagos = 3;

  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const teste::TResultadoFalhas r =
      teste::falhaEmCadaComando(conexao(), kTabelasDaLiquidacao, [&] { teste::liquidaEmLote(cn, c.pedido); });
    EXPECT_EQ(r.problemas, QStringList());
    EXPECT_GT(r.falhasInjetadas, 2 * c.pedido.documentos.size()) << "every statement of the road failed once";
    EXPECT_EQ(r.falhasInjetadas, r.comandos);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM DOCUPAG WHERE SITUACAO = '2'").toInt(), c.pagos);
  }
}

} // namespace

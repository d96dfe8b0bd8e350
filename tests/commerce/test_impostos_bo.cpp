// The tax business object against a database: the estimate of a product's
// ICMS by profile, by region or by the state, the FCP rate of a state, the
// parameters it keeps, and the item loader with the product's stock.
#include "UImpostosTeste.h"
#include "URoteiroMensagens.h"
#include "commerce/products/UEstoque.h"
#include "commerce/products/UProduto.h"
#include "core/bd/UConexao.h"
#include "core/bd/UInjecaoFalhas.h"

// Gives each test the same starting point: rates by region switched on, no default rate, the gross
// value as base. A test changes only what it is about, then discards the instance when the change
// has to be seen.
class ImpostoBO : public TesteImpostos {
protected:
  void SetUp() override
  {
    TesteImpostos::SetUp();
    // The four regional rates all differ, so the result of an estimate shows which region was
    // used.
    produto("000001", "DESCRICAO, CODCLASFIS, ALIQICMSREG00, ALIQICMSREG01, ALIQICMSREG02, ALIQICMSREG03",
            "'PRODUTO UM', '1234', 18, 12, 7, 4");
    // Zero in every region pushes the estimate for this product on to the rate of the state.
    produto("000002", "DESCRICAO, CODCLASFIS, ALIQICMSREG00, ALIQICMSREG01, ALIQICMSREG02, ALIQICMSREG03",
            "'PRODUTO DOIS', '1234', 0, 0, 0, 0");
    // The state rates differ from the regional ones of product 000001, for instance 19 against 7
    // for BA, so a rate taken from the wrong source changes the result. GO has a rate here but
    // appears in no region list below.
    estado("SP", 18);
    estado("BA", 19);
    estado("AM", 20);
    estado("GO", 17);
    aliquotaFCP("000001", "BA", 2);
    aliquotaFCP("000001", "RJ", 1);
    executar("update PARANF set DESCABATEICMS = 'N'");
    parametros("ICMSPORREGIAO = 'S', ICMSPADRAO = 0", "REGIAO00 = 'SP', REGIAO01 = 'RJ,MG', REGIAO02 = 'BA,PE', REGIAO03 = 'AM'");
    configurarPerfis(false, false);
  }
  // Asked for again at each use instead of being kept in a variable, because after
  // destruirInstancia an older pointer must not be used and the next call creates an instance with
  // the current parameters.
  TImpostoBO* bo() { return TImpostoBO::getInstancia(TConexao::getInstancia()->getConexao(), "01"); }
};

TEST_F(ImpostoBO, SimulacaoDoIcmsPeloPerfilPelaRegiaoOuPeloEstado)
{
  const struct {
    const char* nome;
    const char* paranf;   // DESCABATEICMS
    const char* paracad;  // ICMSPORREGIAO, ICMSPADRAO
    bool comPerfil;       // 000001 with a profile whose rows are SP 18 + 2 and RJ 20
    const char* codProd;
    const char* uf;
    // When blank, the FCP is that of uf: BA gives 7 + 2 = 9 %. When filled, it replaces that state
    // for the FCP only: SP with BA here gives 18 + 2 = 20 %.
    const char* ufFCP;
    // DESCABATEICMS picks the base: 'N' takes bruto and 'S' takes liquido. With the 18 + 2 of the
    // SP profile that is 20 % of 100 = 20, or 20 % of 90 = 18.
    double liquido, bruto;
    double esperado; // unrounded
  } casos[] = {
    {"perfil de SP sobre o bruto", "N", "ICMSPORREGIAO = 'S', ICMSPADRAO = 0", true, "000001", "SP", "", 90, 100, 20.00},
    {"perfil de SP sobre o liquido", "S", "ICMSPORREGIAO = 'S', ICMSPADRAO = 0", true, "000001", "SP", "", 90, 100, 18.00},
    {"perfil sem linha do estado: o padrao sem FCP", "N", "ICMSPORREGIAO = 'S', ICMSPADRAO = 17", true, "000001", "BA", "",
     100, 100, 17.00},
    {"perfil sem linha e sem padrao", "N", "ICMSPORREGIAO = 'S', ICMSPADRAO = 0", true, "000001", "BA", "", 100, 100, 0},
    {"perfil: centavos sem arredondar", "N", "ICMSPORREGIAO = 'S', ICMSPADRAO = 0", true, "000001", "SP", "", 33.33, 33.33,
     6.666},
    {"regiao 02 com FCP do estado", "N", "ICMSPORREGIAO = 'S', ICMSPADRAO = 0", false, "000001", "BA", "", 100, 100, 9.00},
    {"regiao 00 com FCP de outro estado", "N", "ICMSPORREGIAO = 'S', ICMSPADRAO = 0", false, "000001", "SP", "BA", 100, 100,
     20.00},
    {"estado em nenhuma regiao: a aliquota do estado", "N", "ICMSPORREGIAO = 'S', ICMSPADRAO = 0", false, "000001", "GO", "",
     100, 100, 17.00},
    {"regiao com aliquota 0 no produto: a do estado", "N", "ICMSPORREGIAO = 'S', ICMSPADRAO = 0", false, "000002", "AM", "",
     100, 100, 20.00},
    {"sem icms por regiao: a aliquota 00", "N", "ICMSPORREGIAO = 'N', ICMSPADRAO = 0", false, "000001", "BA", "", 100, 100,
     20.00},
    {"estado desconhecido: o padrao", "N", "ICMSPORREGIAO = 'S', ICMSPADRAO = 17", false, "000001", "XX", "", 100, 100,
     17.00},
    {"estado em branco sem perfil", "N", "ICMSPORREGIAO = 'S', ICMSPADRAO = 17", false, "000001", "", "", 100, 100, 0},
    {"produto em branco", "N", "ICMSPORREGIAO = 'S', ICMSPADRAO = 17", true, "", "SP", "", 100, 100, 0},
    {"produto que nao existe", "N", "ICMSPORREGIAO = 'S', ICMSPADRAO = 17", false, "999999", "SP", "", 100, 100, 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // A profile left by the previous row would still apply to product 000001 and hide the regional
    // path. The dependent tables are emptied before PERFILIMPOSTO, so no row is left without its
    // parent.
    executar("delete from PERFILIMPOSTO_TRIBUTACAO_UF");
    executar("delete from PERFILIMPOSTO_TRIBUTACAO");
    executar("delete from PERFILIMPOSTO_OPERACAO");
    executar("delete from PERFILIMPOSTO_ITENS");
    executar("delete from PERFILIMPOSTO_FILIAL");
    executar("delete from PERFILIMPOSTO");
    // The profile has no BA row, so the BA cases fall to ICMSPADRAO without any FCP: 17 when it is
    // set and 0 when it is not.
    if (c.comPerfil) {
      perfil(1, "000001", "01", "001", "", "", true);
      perfilUF(1, 11, "SP", 18, 2);
      perfilUF(1, 12, "RJ", 20, 0);
    }
    executar(QStringLiteral("update PARANF set DESCABATEICMS = '%1'").arg(c.paranf));
    parametros(c.paracad);
    TImpostoBO::destruirInstancia(); // the records are kept for the instance's life
    // bo() comes after the writes and the discard, so it is created with this row's parameters.
    // The tight tolerance tells 6.666, which is 20 % of 33.33, from a rounded 6.67.
    EXPECT_NEAR(bo()->SimularICMS(c.codProd, c.uf, c.ufFCP, c.liquido, c.bruto, "001", ""), c.esperado, 1e-9);
  }
}

// The own-operation ICMS of an item whose ICMS-ST was paid earlier: the
// product's rate (with the FCP) for the recipient's state, on the gross or
// the net value as PARANF asks.
TEST_F(ImpostoBO, IcmsOperacaoPropria)
{
  // BA is in region 02, so the rate is 7 plus 2 of FCP, and 9 % of the gross 100 is 9.
  EXPECT_NEAR(bo()->SimularICMS("000001", "BA", "BA", 90, 100, "001", ""), 9.0, 1e-9);
  executar("update PARANF set DESCABATEICMS = 'S'");
  TImpostoBO::destruirInstancia();
  // Now on the net value: 9 % of 90 is 8.1.
  EXPECT_NEAR(bo()->SimularICMS("000001", "BA", "BA", 90, 100, "001", ""), 8.1, 1e-9);
  EXPECT_NEAR(bo()->SimularICMS("", "BA", "BA", 90, 100, "001", ""), 0, 1e-9);
}

TEST_F(ImpostoBO, AliquotaFcpDoEstadoEParametrosGuardadosAteDestruir)
{
  EXPECT_EQ(bo()->AliquotaFCP("BA"), 2);
  EXPECT_EQ(bo()->AliquotaFCP("RJ"), 1);
  // No FCP rate was recorded for SP, and a missing row counts as 0, not as an error.
  EXPECT_EQ(bo()->AliquotaFCP("SP"), 0);
  // A quote inside the state code finds no rate and gives 0 without raising.
  EXPECT_EQ(bo()->AliquotaFCP("'B"), 0);

  // The parameters are those of the creation until the instance is discarded.
  EXPECT_NEAR(bo()->SimularICMS("000001", "BA", "", 100, 100, "001", ""), 9.0, 1e-9);
  executar("update PARANF set DESCABATEICMS = 'S'");
  // A net value of 50 tells old parameters from new ones: the kept instance still takes the gross,
  // 9 % of 100 = 9, while the one created after the discard gives 9 % of 50 = 4.5.
  EXPECT_NEAR(bo()->SimularICMS("000001", "BA", "", 50, 100, "001", ""), 9.0, 1e-9);
  TImpostoBO::destruirInstancia();
  EXPECT_NEAR(bo()->SimularICMS("000001", "BA", "", 50, 100, "001", ""), 4.5, 1e-9);
}

TEST_F(ImpostoBO, CargaQueFalhouAvisaEEhRefeitaNaSimulacao)
{
  // Collects the message boxes so that their number, kind and text can be checked.
  auto roteiro = TRoteiroMensagens::instalar();
  perfil(1, "000001", "01", "001", "", "", true);
  perfilUF(1, 11, "SP", 18, 2);
  TConexaoBanco* compartilhada = TConexao::getInstancia()->getConexao();

  // Armed before bo() because creation itself reads the parameters, and on the same connection
  // that bo() uses. It is disarmed right after so that the later reads work.
  TInjecaoFalhas::armar(1, compartilhada);
  TImpostoBO* impostos = bo();
  TInjecaoFalhas::desarmar();
  // A failed load does not stop the creation: the caller gets an instance and the user gets one
  // alert.
  ASSERT_EQ(roteiro->caixas().size(), 1);
  EXPECT_EQ(roteiro->caixas().first().tipo, TTipoMensagem::Alerta);
  EXPECT_EQ(roteiro->ultimoTexto(), "Ocorreu um erro ao carregar os dados:\rMotivo: " + TInjecaoFalhas::mensagem(1));

  // The next estimate reads the parameters again instead of using missing ones.
  EXPECT_NEAR(impostos->SimularICMS("000001", "SP", "", 100, 100, "001", ""), 20.0, 1e-9);

  // When the reading fails again, the estimate fails with its cause.
  TImpostoBO::destruirInstancia();
  // Two failures are needed, one for the load at creation and, armed again below, one for the new
  // attempt made by the estimate.
  TInjecaoFalhas::armar(1, compartilhada);
  impostos = bo();
  TInjecaoFalhas::armar(1, compartilhada);
  const QString msg = mensagemDe([&] { impostos->SimularICMS("000001", "SP", "", 100, 100, "001", ""); });
  TInjecaoFalhas::desarmar();
  EXPECT_EQ(msg, "Houve um erro ao simular o ICMS do produto.\r" + TInjecaoFalhas::mensagem(1));
  // One box for each failed creation. The failed estimate raises its error to the caller and shows
  // no box of its own.
  EXPECT_EQ(roteiro->caixas().size(), 2);
}

TEST_F(ImpostoBO, ItemTrazOProdutoComOEstoqueDaFilial)
{
  // Different stocks in the two branches, 7 and 3, show which branch a loaded product refers to.
  executar("insert into COMPPROD (CODPROD, CODGRADE, CODEMPRESA, ESTOQUE) values ('000001', '0000', '01', 7)");
  executar("insert into COMPPROD (CODPROD, CODGRADE, CODEMPRESA, ESTOQUE) values ('000001', '0000', '02', 3)");
  TItemBO* itens = TItemBO::getInstancia(TConexao::getInstancia()->getConexao(), "01");
  // Once the instance exists, a call with another connection and branch returns that same object.
  EXPECT_EQ(TItemBO::getInstancia(nullptr, "02"), itens);

  // The instance was created for branch 01, yet asking for 02 must bring 3: the branch given to
  // BuscarProduto decides the stock.
  for (const auto& [filial, quantidade] : {std::pair<QString, double>{"01", 7}, {"02", 3}}) {
    const auto p = itens->BuscarProduto("000001", filial, false, true, false, false, false);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetCodprod(), "000001");
    ASSERT_NE(p->GetEstoque(), nullptr);
    // Exactly one stock item, so the row of the other branch was not loaded along with it.
    ASSERT_EQ(p->GetEstoque()->getQuantidadeItens(), 1);
    EXPECT_EQ(p->GetEstoque()->getQuantidade(0), quantidade);
  }
  // An unknown product comes back as null, so callers have to test the result before using it.
  EXPECT_EQ(itens->BuscarProduto("999999", "01", false, true, false, false, true), nullptr);
}

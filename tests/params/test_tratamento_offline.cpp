// The offline integration as PARAWEB describes it, the registered machines
// and the process-wide offline-mode switch.
#include "UBancoTeste.h"
#include "core/acesso/UModoOffline.h"
#include "core/bd/UConexaoBanco.h"
#include "params/UTratamentoOffline.h"
#include <gtest/gtest.h>

namespace {

class TratamentoOffline : public TesteComBanco {
protected:
  void criaParaWeb(bool comOpcionais)
  {
    executar(QString("RECREATE TABLE PARAWEB (CLIENTESERVIDOR VARCHAR(20), INTEGPAGAR VARCHAR(1)%1)")
               .arg(comOpcionais ? ", UTILIZAINTEGWEBSERVICE VARCHAR(1), CADASTROFILIAISCENTRALIZADOR INTEGER DEFAULT 0" : ""));
  }
};

} // namespace

TEST_F(TratamentoOffline, SemParaWebNadaEstaIntegrado)
{
  executar("DROP TABLE PARAWEB");
  TTratamentoOffline t(conexao(), false);
  EXPECT_FALSE(t.FConexaoServidorAtiva());
  EXPECT_FALSE(TTratamentoOffline::FParaWebAtivo(conexao(), "INTEGPAGAR"));
  EXPECT_FALSE(t.FCadastroFiliaisCentralizado());
}

// A database the program created is one of its own: the registers keep
// their inclusion and alteration, and the batch liquidation runs.
TEST_F(TratamentoOffline, BancoCriadoPeloProgramaEhOServidorDeSiMesmo)
{
  TTratamentoOffline t(conexao());
  ASSERT_TRUE(t.FConexaoServidorAtiva());
  EXPECT_TRUE(t.FBancoServidor());
  EXPECT_TRUE(t.FIntegraPagar());
  EXPECT_FALSE(t.FCadastroFiliaisCentralizado());
}

TEST_F(TratamentoOffline, LadoDoBancoEIntegracoes)
{
  criaParaWeb(false);
  TTratamentoOffline t(conexao());
  // An empty PARAWEB: in use, but neither server nor payables.
  EXPECT_TRUE(t.FConexaoServidorAtiva());
  EXPECT_FALSE(t.FBancoServidor());
  EXPECT_FALSE(t.FIntegraPagar());
  EXPECT_FALSE(t.FCadastroFiliaisCentralizado());  // no such column: PARAWEB is not read

  struct Caso { const char* lado; const char* pagar; bool servidor; bool integra; };
  const Caso casos[] = {{"SERVIDOR", "S", true, true}, {"servidor", "S", false, true}, {"LOJA", "N", false, false},
                        {"SERVIDOR ", "s", false, false}};
  for (const Caso& c : casos) {
    executar("DELETE FROM PARAWEB");
    executar(QString("INSERT INTO PARAWEB (CLIENTESERVIDOR, INTEGPAGAR) VALUES ('%1', '%2')").arg(c.lado, c.pagar));
    EXPECT_EQ(t.FBancoServidor(), c.servidor) << c.lado;
    EXPECT_EQ(t.FIntegraPagar(), c.integra) << c.pagar;
    EXPECT_EQ(TTratamentoOffline::FParaWebAtivo(conexao(), "INTEGPAGAR"), c.integra);
  }
  EXPECT_FALSE(TTratamentoOffline::FParaWebAtivo(conexao(), "COLUNA_QUE_NAO_EXISTE"));
}

TEST_F(TratamentoOffline, ServicoWebECadastroCentralizado)
{
  criaParaWeb(true);
  executar("INSERT INTO PARAWEB (CLIENTESERVIDOR, INTEGPAGAR, UTILIZAINTEGWEBSERVICE, CADASTROFILIAISCENTRALIZADOR) "
           "VALUES ('LOJA', 'S', 'N', 1)");
  TTratamentoOffline t(conexao());
  EXPECT_TRUE(t.FConexaoServidorAtiva());
  EXPECT_TRUE(t.FCadastroFiliaisCentralizado());
  executar("UPDATE PARAWEB SET UTILIZAINTEGWEBSERVICE = 'S', CADASTROFILIAISCENTRALIZADOR = 0");
  EXPECT_FALSE(t.FConexaoServidorAtiva());  // the web-service integration is not the offline one
  EXPECT_FALSE(t.FCadastroFiliaisCentralizado());
}

TEST_F(TratamentoOffline, MaquinaCadastradaEModoOffline)
{
  executar("INSERT INTO IGFMAQUINA (MAQUINA) VALUES ('01')");
  TTratamentoOffline t(conexao());
  EXPECT_TRUE(t.FMaquinaCadastrada("01"));
  EXPECT_FALSE(t.FMaquinaCadastrada("02"));
  EXPECT_FALSE(t.FMaquinaCadastrada("01' OR '1'='1"));

  EXPECT_FALSE(TTratamentoOffline::GetModoOffline());
  TTratamentoOffline::SetModoOffline(true);
  EXPECT_TRUE(TTratamentoOffline::GetModoOffline());
  EXPECT_TRUE(FModoOffline());  // the same switch the access levels read
  TTratamentoOffline::SetModoOffline(false);
  EXPECT_FALSE(FModoOffline());
}

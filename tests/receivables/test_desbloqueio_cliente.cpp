// The release of a blocked customer after his overdue receivables were
// liquidated, as the liquidation asks the customer business object for it:
// the customer and his complement are written together or not at all.
#include "UBancoTeste.h"
#include "UFalhaEmCadaComando.h"
#include "URoteiroMensagens.h"
#include "params/UParametrosBO.h"
#include "parties/clientes/regras/UClienteBO.h"
#include <gtest/gtest.h>

namespace {

class DesbloqueioCliente : public TesteComBanco {
protected:
  void SetUp() override
  {
    TesteComBanco::SetUp();
    TParametrosBO::DestroyInstancia();
    executar("INSERT INTO CLIENTE (CODCLIENTE, NOME, ATIVO, CLIBLOQUEADO) VALUES ('00000001', 'ANA', 'S', 'S')");
    executar("INSERT INTO COMPCLIE (CODCLIENTE, ENDERECONFE) VALUES ('00000001', 'RUA')");
    executar("DELETE FROM PARAREC");
  }
  void TearDown() override
  {
    TParametrosBO::DestroyInstancia();
    TesteComBanco::TearDown();
  }
};

TEST_F(DesbloqueioCliente, InterrompidoNaoAlteraNada)
{
  auto roteiro = TRoteiroMensagens::instalar();
  struct Caso {
    const char* nome;
    int regra;
    bool silencioso;
    QList<bool> respostas;
  };
  const Caso casos[] = {
    {"informa", 2, false, {}},
    {"pergunta, sim", 1, false, {true}},
    {"silencioso", 1, true, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    executar("DELETE FROM PARAREC");
    executar(QStringLiteral("INSERT INTO PARAREC (LIBERACLIENTELIQUIDACAO) VALUES (%1)").arg(c.regra));
    executar("UPDATE CLIENTE SET CLIBLOQUEADO = 'S'");
    TParametrosBO::DestroyInstancia();
    teste::verificaFalhaEmCadaComando(conexao(), {"CLIENTE", "COMPCLIE"}, [&] {
      for (bool r : c.respostas) roteiro->responder(r);
      TClienteBO::get()->desbloqueiaSemAtraso("00000001", "", c.silencioso);
    });
    EXPECT_EQ(valor("SELECT CLIBLOQUEADO FROM CLIENTE").toString().trimmed(), "N");
    EXPECT_EQ(valor("SELECT ENDERECONFE FROM COMPCLIE").toString().trimmed(), "RUA");
  }
}

} // namespace

#pragma once
// Fixture of the cash and bank book tests: the session of branch "01", user
// JOAO, on 15/03/2026, the branch's cash balance started on 31/01/2026 and the
// audit on. Its builders give the cash and the bank movement of the payment
// of NF 4521 on 10/03/2026, which each test varies.
#include "UBancoTeste.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/movimentos/UMovimentosCaixaBanco.h"
#include <QString>

class TesteMovimentosCaixaBanco : public TesteComBanco {
protected:
  void SetUp() override
  {
    TesteComBanco::SetUp();
    EmpresaAtual = "01";
    UsuarioAtual = "JOAO";
    SistemaAtual = "PAG";
    DataMovAtual = "15/03/2026";
    executar("INSERT INTO SALDOST (CODEMPRESA, DATASALDO, SALDOINICIAL) VALUES ('01', '2026-01-31', 'S')");
    executar("UPDATE PARACAD SET USARLOG = 'S'");
  }
  void TearDown() override
  {
    PLimpaVariaveisGlobais();
    TesteComBanco::TearDown();
  }
  // The payment's cash credit of 1234,50.
  static TMovimentoCaixa caixa(const QString& numOrd)
  {
    TMovimentoCaixa m;
    m.codEmpresa = "01";
    m.dataMovimento = "10/03/2026";
    m.contaCx = "1010";
    m.historico = "PAGTO NF 4521";
    m.numOrd = numOrd;
    m.dc = "C";
    m.numDocOrig = "NF4521";
    m.lancAvulso = "N";
    m.valorMov = 1234.5;
    m.simulado = "N";
    m.centroCusto = "0101";
    return m;
  }
  // The payment's bank debit of 50,00, not reconciled.
  static TMovimentoBanco banco(const QString& numOrd)
  {
    TMovimentoBanco m;
    m.codEmpresa = "01";
    m.codBanco = "0001";
    m.codAgen = "00001";
    m.conta = "12345";
    m.dataMov = "10/03/2026";
    m.numOrd = numOrd;
    m.tipoLanc = "001";
    m.numDoc = "S/N";
    m.dc = "D";
    m.valorMov = 50;
    m.conciliado = "N";
    m.lancAvulso = "N";
    m.codMoeda = "01";
    m.historico = "PAGTO NF 4521";
    m.dataHora = "10/03/2026 10:00";
    m.codEmpresaOrigem = "01";
    return m;
  }
};

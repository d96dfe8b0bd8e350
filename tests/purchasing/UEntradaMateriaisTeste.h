#pragma once
// The entry rules' tests: ADMIN at branch 01 (in SP), integration off,
// message boxes scripted, the supplier 000012 and the carrier 0007 billed by
// the supplier 000050 on file.
#include "URoteiroMensagens.h"
#include "UTesteMateriais.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include <memory>

class TesteEntradaMateriais : public TesteMateriais {
protected:
  void SetUp() override
  {
    TesteMateriais::SetUp();
    m_roteiro = TRoteiroMensagens::instalar();
    IntegracaoAtiva = false;
    UsuarioAtual = QStringLiteral("ADMIN");
    EmpresaAtual = QStringLiteral("01");
    for (const char* s : {
           "update or insert into FILIAIS (CODEMPRESA, NOMEEMPRESA, ESTADO) values ('01', 'FILIAL UM', 'SP') "
           "matching (CODEMPRESA)",
           "insert into FORNECE (CODFORNEC, NOME, ATIVO, ESTADO) values ('000012', 'BETA INSUMOS', 'S', 'SP')",
           "insert into FORNECE (CODFORNEC, NOME, ATIVO, ESTADO) values ('000050', 'RAPIDO FRETES', 'S', 'SP')",
           "insert into TRANSPT (CODTRANSPT, NOME, CODEMFORNECE) values ('0007', 'RAPIDO', '000050')",
         })
      executar(QString::fromUtf8(s));
  }
  std::shared_ptr<TRoteiroMensagens> m_roteiro;
};

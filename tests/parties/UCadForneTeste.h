#pragma once
// The supplier register on a test database: states, a city, a supplier type,
// an accounting and a cash account, three suppliers (one with an "F" code)
// and the register parameters; helpers to open the window, fill a supplier
// that passes every check and consult one by code.
#include "UApoioCadastros.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "parties/fornecedores/UFCdForne.h"
#include "registers/master/UFrmCadastro.h"
#include "ui_UFCdForne.h"
#include <QPlainTextEdit>

class TesteCadForne : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    UsuarioAtual = "ADMIN";
    EmpresaAtual = "01";
    for (const char* sql :
         {"update or insert into ESTADOS (ESTADO) values ('SP') matching (ESTADO)",
          "insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('03509', 'CAMPINAS', 'SP')",
          "insert into TIPOFOR (CODTIPO, DESCTIPO) values ('001', 'MATERIAL')",
          "insert into CONTACT (CONTAREDU, CONTAANAL, CODEMPRESA, DESCRICAO, ANALSINT) values (10, '2.1.01', '01', "
          "'FORNECEDORES', 'A')",
          "insert into PCONTAS (CONTACX, DESCRICAO, DC) values ('0101001', 'COMPRAS', 'D')",
          "insert into FORNECE (CODFORNEC, NOME, NOMEFANTASIA, CGCCPF, PESSOA_FJ, ATIVO, ESTADO, CODCIDADE) values "
          "('000012', 'ALFA COMERCIO', 'ALFA', '11222333000181', 'J', 'S', 'SP', '03509')",
          "insert into FORNECE (CODFORNEC, NOME, ATIVO) values ('000020', 'BETA SERVICOS', 'S')",
          "insert into FORNECE (CODFORNEC, NOME, ATIVO) values ('F00001', 'GAMA ESPECIAL', 'S')",
          "delete from PARACAD",
          "insert into PARACAD (CODFORNECEMP, USARLOG) values ('', 'S')"})
      executar(sql);
  }
  TFCdForne* abreForne()
  {
    return abre<TFCdForne>([] { return FJanelaUnica<TFCdForne>(); });
  }
  TFCdForne* j() const { return static_cast<TFCdForne*>(janela.data()); }
  Ui::TFCdForne* u() const { return j()->interface(); }
  QString texto(const QString& sql) { return valor(sql).toString().trimmed(); }
  // A new supplier that passes every check.
  void preencheValido()
  {
    u()->CodTipoPes->setText("J");
    u()->CGCCPF->setText("45723174000110");
    u()->Nome->setText("MERCEARIA BOA VISTA");
    u()->NomeFantasia->setText("BOA VISTA");
    u()->CodTipo->setText("1");
    u()->Endereco->setText("RUA DAS FLORES");
    u()->Numero->setText("120");
    u()->Bairro->setText("CENTRO");
    u()->Estado->setText("SP");
    u()->CodCidade->setText("3509");
    u()->Cep->setText("13045210");
    u()->InscEst->setText("110042490114");
    u()->ContaRedu->setText("10");
    u()->ContaCx->setText("0101001");
    u()->Fone->setText("1932345678");
    u()->Observacao->setPlainText("Entrega às terças.");
  }
  void consulta(const QString& codigo)
  {
    bt("BtCons")->click();
    u()->CodFornec->setText(codigo);
    u()->CodFornec->setFocus();
    tecla(Qt::Key_Return, "\r");
  }
};


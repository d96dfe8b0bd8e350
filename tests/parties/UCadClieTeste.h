#pragma once
// The customer register on a test database: user ADMIN of branch "01", an
// empty PARACAD row, and helpers to open the window and reach its controls.
#include "UApoioCadastros.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "params/UParametrosBO.h"
#include "parties/clientes/UFCadClie.h"
#include "registers/master/UFrmCadastro.h"
#include "ui_UFCadClie.h"

class CadastroCliente : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    UsuarioAtual = "ADMIN";
    EmpresaAtual = "01";
    executar("delete from PARACAD");
    executar("insert into PARACAD (CODCLIENTEEMP) values ('')");
    TParametrosBO::DestroyInstancia();
  }
  void TearDown() override
  {
    TFCadClie::setUsaOrdemServico(true);
    TesteCadastro::TearDown();
  }
  TFCadClie* abreClie() { return abre<TFCadClie>([] { return FJanelaUnica<TFCadClie>(); }); }
  TFCadClie* j() const { return static_cast<TFCadClie*>(janela.data()); }
  Ui::TFCadClie* u() const { return j()->interface(); }
  bool abaVisivel(QWidget* aba) const { return u()->PageCliente->isTabVisible(u()->PageCliente->indexOf(aba)); }
  void fecha()
  {
    delete janela.data();
    processa();
  }
};

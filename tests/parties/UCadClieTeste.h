#pragma once
// The customer register window opened offscreen on a real database: user
// ADMIN at branch "01", PARACAD with one empty row and the parameters read
// afresh; the window, its form and its tabs at hand.
#include "UApoioCadastros.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "params/UParametrosBO.h"
#include "parties/clientes/UFCadClie.h"
#include "registers/master/UFrmCadastro.h"
#include "ui_UFCadClie.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QStringList>
#include <QTabWidget>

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
    // Windows a test registered do not reach the next one.
    TCatalogoJanelas::PLimpa();
  }
  TFCadClie* abreClie() { return abre<TFCadClie>([] { return FJanelaUnica<TFCadClie>(); }); }
  // Opened by another window ("OS") that collects the codes it gets back.
  TFCadClie* abreClieOS(QStringList& recebidos)
  {
    return abre<TFCadClie>([&recebidos] {
      TFCadClie* c = FJanelaUnica<TFCadClie>();
      c->setChamadaOrigem("OS");
      QObject::connect(c, &TFCadClie::ClienteGravadoOS, [&recebidos](const QString& codigo) { recebidos << codigo; });
      return c;
    });
  }
  // The places preencheValido needs: the state SP with CAMPINAS (03509, with
  // its municipality code) and SEM CODIGO (03510, without one).
  void insereCidadesSP()
  {
    for (const char* sql :
         {"update or insert into ESTADOS (ESTADO) values ('SP') matching (ESTADO)",
          "insert into CIDADES (CODCIDADE, CIDADE, ESTADO, CODMUNICIPIO) values ('03509', 'CAMPINAS', 'SP', '3509502')",
          "insert into CIDADES (CODCIDADE, CIDADE, ESTADO, CODMUNICIPIO) values ('03510', 'SEM CODIGO', 'SP', null)"})
      executar(sql);
  }
  // A new person that passes every check of "&OK", with one address (the
  // NF-e, billing and delivery groups follow the main one): the state SP and
  // its city 03509 with a municipality code must exist.
  void preencheValido()
  {
    u()->CodTipoPes->setText("F");
    u()->CGCCPF->setText("12345678909");
    u()->Nome->setText("MARIA SILVA");
    u()->Cep->setText("13045-210");
    u()->Endereco->setText("RUA DAS FLORES");
    u()->edtNumero->setText("100");
    u()->Bairro->setText("CENTRO");
    u()->Estado->setText("SP");
    u()->CodCidade->setText("3509");
    u()->EnderecoUnico->setChecked(true);
  }
  // "&OK" clicked as the user does, with the focus on it.
  void ok()
  {
    u()->BtOk->setFocus();
    u()->BtOk->click();
  }
  TFCadClie* j() const { return static_cast<TFCadClie*>(janela.data()); }
  Ui::TFCadClie* u() const { return j()->interface(); }
  bool abaVisivel(QWidget* aba) const { return u()->PageCliente->isTabVisible(u()->PageCliente->indexOf(aba)); }
  void fecha()
  {
    delete janela.data();
    processa();
  }
};


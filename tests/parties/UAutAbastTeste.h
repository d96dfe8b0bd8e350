#pragma once
// The fuel-supply contract window opened offscreen on a real database: three
// customers, two payment terms, products of the fuel group ("001"), of
// another group and of none, the movement date 15/03/2026.
#include "UApoioCadastros.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "parties/abastecimento/UFAutAbast.h"
#include "parties/abastecimento/UGradeAbast.h"
#include "registers/master/UFrmCadastro.h"
#include <QCheckBox>
#include <QRadioButton>
#include <QTabWidget>

class ContratoAbastTeste : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    DataMovAtual = QStringLiteral("15/03/2026");
    EmpresaAtual = QStringLiteral("01");
    for (const char* sql : {
           "insert into CLIENTE (CODCLIENTE, NOME) values ('00000001', 'POSTO AMIGO')",
           "insert into CLIENTE (CODCLIENTE, NOME) values ('00000002', 'TRANSPORTES BETA')",
           "insert into CLIENTE (CODCLIENTE, NOME) values ('00000003', 'O''HARA FRETES')",
           "insert into CONDPAG (CODPRAZO, DESCRICAO) values ('001', '30 DIAS')",
           "insert into CONDPAG (CODPRAZO, DESCRICAO) values ('002', '30/60 DIAS')",
           "insert into PRODUTO (CODPROD, DESCRICAO, ATIVO, CODGRUPO, PRECO, PRINCIPALFORNEC) values ('000010', 'GASOLINA', 'S', '001', 5.5, '')",
           "insert into PRODUTO (CODPROD, DESCRICAO, ATIVO, CODGRUPO, PRECO, PRINCIPALFORNEC) values ('000020', 'OLEO 20W', 'S', '002', 30, '')",
           "insert into PRODUTO (CODPROD, DESCRICAO, ATIVO, PRECO, PRINCIPALFORNEC) values ('000030', 'FILTRO', 'S', 12, '')",
           "update PARAPESQ set CHAVE1 = 'Código Produto', CHAVE2 = '', CHAVE3 = ''",
           "update PARAFAT set CONTROLEGRADE = 'N'",
         })
      executar(QString::fromUtf8(sql));
  }
  void grupoCombustivel(const QString& grupo)
  {
    executar("delete from PARAMECF");
    executar(QStringLiteral("insert into PARAMECF (CODEMPRESA, GRUPOCOMBUSTIVEL) values ('01', '%1')").arg(grupo));
  }
  TFAutAbast* abreAbast() { return abre<TFAutAbast>([] { return FJanelaUnica<TFAutAbast>(); }); }
  TFAutAbast* j() const { return static_cast<TFAutAbast*>(janela.data()); }
  QCheckBox* ck(const char* nome) const { return janela->findChild<QCheckBox*>(QString::fromLatin1(nome)); }
  QRadioButton* radio(const char* nome) const { return janela->findChild<QRadioButton*>(QString::fromLatin1(nome)); }
  // "&Ok" clicked as the user does, with the focus on it.
  void ok()
  {
    bt("BtOk")->setFocus();
    bt("BtOk")->click();
    processa();
  }
  // A code typed into the customer box and confirmed with Enter.
  void cliente(const QString& codigo)
  {
    ed("CodCliente")->setFocus();
    ed("CodCliente")->setText(codigo);
    tecla(Qt::Key_Return);
    processa();
  }
  // A cell's text typed and confirmed with Enter; the text the cell holds then.
  QString celula(TGradeAbast* g, int linha, int coluna, const QString& texto)
  {
    g->setCelula(linha, coluna, texto);
    j()->paginas()->setCurrentWidget(g->parentWidget());
    g->setFocus();
    g->setCurrentCell(linha, coluna);
    tecla(Qt::Key_Return);
    processa();
    return g->celula(linha, coluna);
  }
  // A contract stored as the window would store it.
  void contrato(const QString& codigo, const QString& data, int tipo = 1, const QString& prazo = "001")
  {
    executar(QStringLiteral("insert into CLIENTEAUT (CODCLIENTE, DATAAUT, TIPOPAGTO, CODPRAZO, DIAVENC, CARENCIA, "
                            "DIASEMANAL, LIMITEVALE) values ('%1', '%2', %3, '%4', 10, 0, 0, 0)")
               .arg(codigo, data)
               .arg(tipo)
               .arg(prazo));
  }
  // A contract shown by Consulta.
  void consulta(const QString& codigo)
  {
    bt("BtCons")->click();
    cliente(codigo);
  }
};

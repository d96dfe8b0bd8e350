#pragma once
// The salesperson register on a real database: a few states, cities, work
// places, routes and suppliers, and helpers to fill and read the window.
#include "UApoioCadastros.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "registers/master/UFrmCadastro.h"
#include "sales/vendedores/UFCdVende.h"
#include "ui_UFCdVende.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QToolButton>

class CadastroVendedor : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    for (const char* sql :
         {"update or insert into ESTADOS (ESTADO) values ('SP') matching (ESTADO)",
          "update or insert into ESTADOS (ESTADO) values ('MG') matching (ESTADO)",
          "insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('03509', 'CAMPINAS', 'SP')",
          "insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('03118', 'CONTAGEM', 'MG')",
          "insert into PRACTRA (CODPRACA, CODCIDADE, DESCRICAO) values ('0001', '03509', 'CENTRO')",
          "insert into ROTAS (CODROTA, NOMEROTA) values ('00001', 'ROTA NORTE')",
          "insert into FORNECE (CODFORNEC, NOME, PESSOA_FJ, CGCCPF, ENDERECO, BAIRRO, CODCIDADE, CEP, ESTADO, FONE, "
          "EMAIL, INSCEST, ATIVO) values ('000012', 'ALFA REPRESENTACOES LTDA', 'J', '45723174000110', 'RUA A', "
          "'CENTRO', '03509', '13045210', 'SP', '1932345678', 'alfa@alfa.com.br', '110042490114', 'S')"})
      executar(sql);
  }
  TFCdVende* abreVende()
  {
    return abre<TFCdVende>([] { return FJanelaUnica<TFCdVende>(); });
  }
  TFCdVende* j() const { return static_cast<TFCdVende*>(janela.data()); }
  Ui::TFCdVendeCampos* u() const { return j()->campos(); }
  QString texto(const QString& sql) { return valor(sql).toString().trimmed(); }
  void insereVend(const QString& codigo, const QString& nome, const QString& tipo = QStringLiteral("V"),
                  const QString& extra = {})
  {
    executar(QStringLiteral("insert into VENDEND (CODVENDEDOR, NOME, TIPOVENDEDOR, ATIVO, BAIRRO, ESTADO%4) "
                            "values ('%1', '%2', '%3', 'S', 'CENTRO', 'SP'%5)")
               .arg(codigo, nome, tipo, extra.isEmpty() ? QString() : extra.section(u'=', 0, 0).prepend(u','),
                    extra.isEmpty() ? QString() : extra.section(u'=', 1).prepend(u',')));
  }
  // A new salesperson that passes every check (kind Vendedor, CPF).
  void preencheValido()
  {
    u()->Nome->setText("JOAO DA SILVA");
    u()->TipoPessoa->setText("F");
    u()->CgcCpf->setText("12345678909");
    u()->Endereco->setText("RUA DAS FLORES");
    u()->Bairro->setText("CENTRO");
    u()->Estado->setText("SP");
    u()->CodCidade->setText("03509");
    u()->Cep->setText("13045210");
    u()->Comissao->setText("2,50");
    u()->Email->setText("joao@empresa.com.br");
    u()->HoraIni->setText("12:00:00");
    u()->HoraFim->setText("13:00:00");
    u()->Senha->setText("segredo1");
  }
  void prompt(const char* botao, const QString& codigo)
  {
    bt(botao)->click();
    u()->CodVendedor->setText(codigo);
    u()->CodVendedor->setFocus();
    tecla(Qt::Key_Return, "\r");
  }
  void parametro(const QString& tabela, const QString& coluna, const QString& valorSql)
  {
    if (valor(QStringLiteral("select count(*) from %1").arg(tabela)).toInt() == 0)
      executar(QStringLiteral("insert into %1 (%2) values (%3)").arg(tabela, coluna, valorSql));
    else
      executar(QStringLiteral("update %1 set %2 = %3").arg(tabela, coluna, valorSql));
  }
  void paramDav(const QString& usaVendedor2, int controla)
  {
    executar("delete from PARAMDAV");
    executar(QStringLiteral("insert into PARAMDAV (CODEMPRESA, USAVENDEDOR2, CONTROLAVENDEDORVENDA) values ('01', '%1', %2)")
               .arg(usaVendedor2)
               .arg(controla));
  }
};

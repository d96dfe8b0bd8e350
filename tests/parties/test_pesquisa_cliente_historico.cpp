// "Pesquisa Cliente" with the customer's history: the tab exists only when
// PARAORC says so, shows only while the result has rows and shows the
// history of the highlighted customer.
#include "UApoioCadastros.h"
#include "UCliqueUsuario.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "parties/clientes/historico/UFHistoricoCli.h"
#include "parties/pesquisas/UPesqCliente.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

class PesqClienteHistorico : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    UsuarioAtual = "ADMIN";
    executar("insert into CLIENTE (CODCLIENTE, NOME, ATIVO) values ('00000041', 'MARTA NUNES', 'S')");
    executar("insert into CLIENTE (CODCLIENTE, NOME, ATIVO) values ('00000042', 'MARTA SOUZA', 'S')");
  }
  void paraorc(const char* valor)
  {
    executar("delete from PARAORC");
    if (valor) executar(QString("insert into PARAORC (MOSTRAHISTORICOPESQCLI) values (%1)").arg(valor));
  }
  TFPesqCliente* abrePesquisa() { return abre<TFPesqCliente>([] { return new TFPesqCliente(); }); }
  TFPesqCliente* d() const { return static_cast<TFPesqCliente*>(janela.data()); }
  QTabWidget* paginas() const { return d()->findChild<QTabWidget*>("PageControl"); }
  bool abaVisivel() const { return paginas()->isTabVisible(paginas()->indexOf(d()->TabHistorico())); }
  void pesquisa(const QString& texto)
  {
    d()->findChild<QLineEdit*>("Texto")->setText(texto);
    d()->findChild<QPushButton*>("BtOk")->click();
  }
};

TEST_F(PesqClienteHistorico, SoQuandoOParametroMostra)
{
  // 0 shows the history; 1 or no row hides it.
  for (const auto& [valor, cria] : {std::pair{"0", true}, std::pair{"1", false}, std::pair{(const char*)nullptr, false}}) {
    paraorc(valor);
    abrePesquisa();
    EXPECT_EQ(d()->HistoricoCli() != nullptr, cria) << (valor ? valor : "-");
    EXPECT_EQ(paginas()->count(), cria ? 2 : 1) << (valor ? valor : "-");
    delete janela.data();
  }
}

TEST_F(PesqClienteHistorico, HistoricoDoClienteDestacado)
{
  paraorc("0");
  abrePesquisa();
  ASSERT_TRUE(d()->HistoricoCli());
  EXPECT_TRUE(d()->HistoricoCli()->Inicializado());
  EXPECT_FALSE(abaVisivel());
  novasMensagens();
  pesquisa("NINGUEM");
  EXPECT_FALSE(abaVisivel()) << "an empty result has no history";
  pesquisa("MARTA");
  ASSERT_TRUE(abaVisivel());
  paginas()->setCurrentWidget(d()->TabHistorico());
  TFHistoricoCli* h = d()->HistoricoCli();
  EXPECT_EQ(h->CodCliente(), "00000041");
  EXPECT_EQ(h->ModoHost(), "");
  EXPECT_EQ(h->PNomeCliente->text(), "MARTA NUNES");
  EXPECT_EQ(h->PageHistorico->currentWidget(), h->FichaHistorico);
  paginas()->setCurrentIndex(0);
  d()->findChild<QPushButton*>("BtLimpar")->click();
  EXPECT_FALSE(abaVisivel());
}

TEST_F(PesqClienteHistorico, HistoricoNaoImpedeJanelaPequena)
{
  // The history scrolls inside its tab: with it shown the window can still be
  // made as small as the search alone allows.
  paraorc("0");
  abrePesquisa();
  pesquisa("MARTA");
  ASSERT_TRUE(abaVisivel());
  paginas()->setCurrentWidget(d()->TabHistorico());
  QCoreApplication::processEvents();
  EXPECT_TRUE(d()->TabHistorico()->isAncestorOf(d()->HistoricoCli()));
  EXPECT_LE(d()->minimumSizeHint().width(), 800);
  EXPECT_LE(d()->minimumSizeHint().height(), 400);
  d()->resize(800, 400);
  QCoreApplication::processEvents();
  EXPECT_EQ(d()->size(), QSize(800, 400));
}

// "&Configurar" only for the system's own users: its small window shows and
// stores whether the history is shown, for the next time the dialog is made.
TEST_F(PesqClienteHistorico, ConfigurarSoParaAdminEMestre)
{
  for (const auto& [usuario, visivel] : {std::pair{"ADMIN", true}, std::pair{"MESTRE", true}, std::pair{"JOAO", false}}) {
    UsuarioAtual = usuario;
    abrePesquisa();
    EXPECT_EQ(d()->findChild<QPushButton*>("BtConfigurar")->isVisible(), visivel) << usuario;
    delete janela.data();
  }
  UsuarioAtual = "ADMIN";
  paraorc("0");
  abrePesquisa();
  novasMensagens();
  ASSERT_TRUE(teste::clica(d(), "BtConfigurar"));
  auto* config = d()->findChild<QDialog*>("FConfiguracaoPesqCliente");
  ASSERT_TRUE(config);
  EXPECT_TRUE(config->isVisible());
  EXPECT_EQ(config->windowTitle(), QString::fromUtf8("Configuração"));
  auto* caixa = config->findChild<QCheckBox*>("CbMostraHistorico");
  EXPECT_EQ(caixa->text(), QString::fromUtf8("Mostrar histórico de cliente"));
  EXPECT_TRUE(caixa->isChecked());
  ASSERT_TRUE(teste::clica(caixa));
  ASSERT_TRUE(teste::clica(config, "BtOkConfiguracao"));
  EXPECT_EQ(novasMensagens(),
            QStringList{QString::fromUtf8("É necessário sair desta tela para validar as novas configurações.")});
  EXPECT_FALSE(config->isVisible());
  EXPECT_EQ(valor("select MOSTRAHISTORICOPESQCLI from PARAORC").toInt(), 1);
  // The same window again, showing what is stored; Sair changes nothing.
  ASSERT_TRUE(teste::clica(d(), "BtConfigurar"));
  EXPECT_EQ(d()->findChild<QDialog*>("FConfiguracaoPesqCliente"), config);
  EXPECT_FALSE(caixa->isChecked());
  ASSERT_TRUE(teste::clica(caixa));
  ASSERT_TRUE(teste::clica(config, "BtSairConfiguracao"));
  EXPECT_FALSE(config->isVisible());
  EXPECT_EQ(valor("select MOSTRAHISTORICOPESQCLI from PARAORC").toInt(), 1);
  // The dialog in place keeps its tab; the next one has none.
  EXPECT_TRUE(d()->HistoricoCli());
  delete janela.data();
  abrePesquisa();
  EXPECT_FALSE(d()->HistoricoCli());
}

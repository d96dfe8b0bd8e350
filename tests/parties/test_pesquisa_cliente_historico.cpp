// "Pesquisa Cliente" with the customer's history: the tab exists only when
// PARAORC says so, shows only while the result has rows and shows the
// history of the highlighted customer.
#include "UApoioCadastros.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "parties/clientes/historico/UFHistoricoCli.h"
#include "parties/pesquisas/UPesqCliente.h"

#include <QCoreApplication>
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

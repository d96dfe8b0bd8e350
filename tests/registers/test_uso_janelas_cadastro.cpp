// The register windows as a user meets them inside the main window: function
// keys and Enter pressed on whatever control has the focus, mouse clicks, the
// search grid's Ok and typed text, buttons and grid that fit the window, and
// lists that have something to print.
#include "UGestosUsuario.h"
#include "UApoioCadastrosSimples.h"
#include "registers/centroscusto/UFCentroCusto.h"
#include "registers/cotacoes/UCadVlMoe.h"
#include "registers/cotacoes/UFFiltroMoeda.h"
#include "registers/master/UCadTipFor.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include "registers/contasbancarias/UCadConta.h"
#include "registers/historicos/UCadHisto.h"
#include "UEstadosJanelaCadastro.h"
#include <QLineEdit>
#include "core/controles/UExecutorModal.h"
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {

class UsoJanelasCadastro : public TesteJanelaCadastro {
protected:
  // The main window as the program lays it out, with the register opened in
  // its MDI area as the menu opens it.
  template <typename T> T* abreNaPrincipal()
  {
    principal = std::make_unique<QMainWindow>();
    principal->menuBar()->addMenu("C&adastros");
    auto* barra = new QToolBar(principal.get());
    barra->setObjectName("ToolBar1");
    barra->addAction("Pagar");
    principal->addToolBar(Qt::TopToolBarArea, barra);
    auto* centro = new QWidget(principal.get());
    auto* coluna = new QVBoxLayout(centro);
    coluna->setContentsMargins(0, 0, 0, 0);
    area = new QMdiArea(centro);
    coluna->addWidget(area, 1);
    auto* rodape = new QWidget(centro);
    rodape->setObjectName("Panel1");
    rodape->setFixedHeight(31);
    coluna->addWidget(rodape);
    principal->setCentralWidget(centro);
    principal->resize(1280, 860);
    principal->show();
    QApplication::setActiveWindow(principal.get());
    processa();
    auto* j = new T();
    janela = j;
    area->addSubWindow(j)->show();
    area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(j->parentWidget()));
    processa();
    return j;
  }
  void TearDown() override
  {
    principal.reset();  // takes the windows along
    TesteJanelaCadastro::TearDown();
  }
  // A key pressed and released on the focused control, through the event loop.
  void pressiona(Qt::Key codigo)
  {
    QWidget* alvo = QApplication::focusWidget();
    ASSERT_NE(alvo, nullptr);
    QTest::keyClick(alvo, codigo);
    processa();
  }
  // Text typed on the focused control.
  void escreve(const QString& texto)
  {
    QWidget* alvo = QApplication::focusWidget();
    ASSERT_NE(alvo, nullptr);
    QTest::keyClicks(alvo, texto);
    processa();
  }
  void clica(QWidget* w)
  {
    QTest::mouseClick(w, Qt::LeftButton);
    processa();
  }
  void tiposDeFornecedor()
  {
    for (const char* t : {"'001', 'MATERIAL'", "'002', 'SERVICOS'", "'003', 'ALUGUEL'", "'004', 'MANUTENCAO'"})
      executar(QStringLiteral("insert into TIPOFOR (CODTIPO, DESCTIPO) values (%1)").arg(QString::fromLatin1(t)));
  }
  TFrmCadastro* cad() const { return qobject_cast<TFrmCadastro*>(janela.data()); }
  // Every visible button of the window shown whole: at least as wide as its
  // text asks and inside the window.
  void botoesCabem(const char* quando)
  {
    for (QPushButton* b : janela->findChildren<QPushButton*>()) {
      if (!b->isVisible()) continue;
      EXPECT_GE(b->width(), b->sizeHint().width()) << quando << ": " << b->objectName().toStdString();
      const QRect r(b->mapTo(janela, QPoint(0, 0)), b->size());
      EXPECT_TRUE(janela->rect().contains(r)) << quando << ": " << b->objectName().toStdString();
    }
  }

  std::unique_ptr<QMainWindow> principal;
  QMdiArea* area = nullptr;
};

TEST_F(UsoJanelasCadastro, TeclasDeFuncaoNoControleComFocoAbremOsModos)
{
  tiposDeFornecedor();
  int telasImpressao = 0;
  abreNaPrincipal<TCadTipFor>();
  TExecutorModal::setExecutor([&telasImpressao](QDialog* d) {
    ++telasImpressao;
    d->done(QDialog::Rejected);
    return d->result();
  });
  struct Caso {
    Qt::Key tecla;
    const char* opcao;
    const char* status;
  } casos[] = {
    {Qt::Key_F2, "I", "Inclusão"}, {Qt::Key_F3, "A", "Alteração"}, {Qt::Key_F4, "E", "Exclusão"},
    {Qt::Key_F5, "C", "Consulta"}, {Qt::Key_F8, "P", "Pesquisa"},
  };
  for (const Caso& c : casos) {
    ASSERT_EQ(cad()->Opcao(), "") << c.opcao;
    pressiona(c.tecla);
    EXPECT_EQ(cad()->Opcao(), c.opcao);
    EXPECT_EQ(cad()->statusTexto(), QString::fromUtf8(c.status));
    pressiona(Qt::Key_Escape);  // back to idle, the window stays open
    EXPECT_FALSE(janela.isNull()) << c.opcao;
  }
  pressiona(Qt::Key_F6);
  EXPECT_EQ(telasImpressao, 1);
}

TEST_F(UsoJanelasCadastro, ConsultaDeTipoDeFornecedorPeloCodigoComEnter)
{
  tiposDeFornecedor();
  abreNaPrincipal<TCadTipFor>();
  clica(bt("BtCons"));
  EXPECT_EQ(foco(), ed("CodTipo"));
  EXPECT_FALSE(bt("BtOk")->isEnabled());  // the row is looked up by Enter on the code
  escreve("1");
  pressiona(Qt::Key_Return);
  EXPECT_EQ(ed("CodTipo")->text(), "001");
  EXPECT_EQ(ed("DescTipo")->text(), "MATERIAL");
  EXPECT_TRUE(cad()->RegistroSelecionado());
  EXPECT_EQ(foco(), bt("BtProximo"));
  // Enter on the focused Próximo presses it.
  pressiona(Qt::Key_Return);
  EXPECT_EQ(ed("CodTipo")->text(), "002");
  EXPECT_TRUE(novasMensagens().isEmpty());
}

TEST_F(UsoJanelasCadastro, ExclusaoDeCotacaoConfirmadaNaoReclamaDaMoeda)
{
  executar("INSERT INTO IDENMOE (CODMOEDA, DESCRICAO, SIMBOLO, MASCARA, MULTDIV) VALUES ('02', 'DOLAR', 'US$', 'X', 'M')");
  executar("INSERT INTO VLMOEDA (CODMOEDA, DATACOTACAO, VALORCOTACAO) VALUES ('02', '15.03.2024', 5.1234)");
  executar("INSERT INTO VLMOEDA (CODMOEDA, DATACOTACAO, VALORCOTACAO) VALUES ('02', '16.03.2024', 5.2)");
  abreNaPrincipal<TCadVlMoe>();
  clica(bt("BtExc"));
  escreve("2");
  pressiona(Qt::Key_Return);
  EXPECT_EQ(foco(), ed("DataCotacao"));
  ed("DataCotacao")->setCursorPosition(0);
  escreve("15032024");
  mensagens->responder(true);
  clica(bt("BtOk"));
  EXPECT_EQ(novasMensagens(), QStringList({"Confirma Exclusão ?"}));
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM VLMOEDA"), 1);
  EXPECT_EQ(cad()->Opcao(), "E");  // ready for the next quotation
  EXPECT_EQ(ed("CodMoeda")->text(), "");
}

TEST_F(UsoJanelasCadastro, GradeDePesquisaSoVoltarETextoDigitado)
{
  tiposDeFornecedor();
  abreNaPrincipal<TCadTipFor>();
  pressiona(Qt::Key_F8);
  TGradeDados* grade = cad()->grade();
  ASSERT_TRUE(grade->isVisible());
  // Only Voltar serves while the grid is open: Ok stays in sight, disabled.
  EXPECT_TRUE(bt("BtOk")->isVisible());
  EXPECT_FALSE(bt("BtOk")->isEnabled());
  auto* texto = janela->findChild<QLabel*>("TextoPesquisa");
  ASSERT_NE(texto, nullptr);
  EXPECT_TRUE(texto->isVisible());
  // Descriptions in order: ALUGUEL, MANUTENCAO, MATERIAL, SERVICOS. Each
  // character adds to the typed text and the grid goes to the nearest
  // description at or after it; past the last one, to the first row.
  struct Caso {
    int tecla;
    const char* digitado;
    const char* acumulado;
    int linha;
  } casos[] = {
    {0, "M", "M", 1},
    {0, "A", "MA", 1},
    {0, "T", "MAT", 2},
    {0, "S", "MATS", 3},
    {0, "Q", "MATSQ", 3},
    {Qt::Key_Up, "", "", 2},  // Up clears the typed text and moves up a row
    {0, "Z", "Z", 0},
    {0, "A", "ZA", 0},
    {Qt::Key_Down, "", "", 1},
  };
  for (const Caso& c : casos) {
    if (c.tecla) pressiona(Qt::Key(c.tecla));
    else escreve(QString::fromLatin1(c.digitado));
    EXPECT_EQ(cad()->TextoPesquisa(), c.acumulado) << c.digitado << c.tecla;
    EXPECT_EQ(texto->text(), QStringLiteral("Localizar: ") + c.acumulado) << c.digitado << c.tecla;
    EXPECT_EQ(grade->registroAtual(), c.linha) << c.digitado << c.tecla;
    EXPECT_FALSE(bt("BtOk")->isEnabled());
  }
  // A row picked with a double-click comes up in consultation.
  ASSERT_TRUE(teste::duploClique(grade, 3));
  processa();
  EXPECT_FALSE(grade->isVisible());
  EXPECT_FALSE(texto->isVisible());
  EXPECT_EQ(ed("DescTipo")->text(), "SERVICOS");
  EXPECT_EQ(cad()->statusTexto(), "Consulta");
  EXPECT_FALSE(bt("BtOk")->isEnabled());
}

// Going to another window of the main window and coming back, by clicking a
// field of each: a standard history under inclusion keeps its inclusion, while
// the bank accounts' window always comes back to its idle buttons.
TEST_F(UsoJanelasCadastro, AtivacaoPelaAreaDeJanelas)
{
  struct Caso {
    std::function<QWidget*()> abre;
    const char* campoVolta;
    QString status;
    QStringList habilitados;
  } casos[] = {
    {[this] { return abreNaPrincipal<TCadHisto>(); }, "Descricao", "Inclusão", kOperandoCadastro},
    {[this] {
       executar("UPDATE OR INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('0001', 'BANCO UM') MATCHING (CODBANCO)");
       executar("INSERT INTO AGENCIA (CODBANCO, CODAGEN, CODCIDADE, NOMEAGEN) VALUES ('0001', '00012', '00001', 'CENTRO')");
       return abreNaPrincipal<TCadConta>();
     },
     "CodBanco", "", kOciosoCadastro},
  };
  for (const Caso& c : casos) {
    QWidget* j = c.abre();
    clica(bt("BtInc"));
    ASSERT_EQ(qobject_cast<TFrmCadastro*>(j)->statusTexto(), "Inclusão") << novasMensagens().join('|').toStdString();
    auto* outra = new QLineEdit;
    outra->setObjectName("CampoDaOutraJanela");
    area->addSubWindow(outra)->show();
    processa();
    QTest::mouseClick(outra, Qt::LeftButton, {}, outra->rect().center());
    processa();
    ASSERT_EQ(area->activeSubWindow(), outra->parentWidget());
    auto* volta = j->findChild<QLineEdit*>(QString::fromLatin1(c.campoVolta));
    ASSERT_NE(volta, nullptr);
    ASSERT_TRUE(volta->isEnabled()) << c.campoVolta;
    QTest::mouseClick(volta, Qt::LeftButton, {}, volta->rect().center());
    processa();
    ASSERT_EQ(area->activeSubWindow(), j->parentWidget());
    EXPECT_EQ(qobject_cast<TFrmCadastro*>(j)->statusTexto(), c.status) << c.campoVolta;
    EXPECT_EQ(habilitados(kBotoesCadastro), c.habilitados) << c.campoVolta;
    principal.reset();
  }
}

TEST_F(UsoJanelasCadastro, BotoesEGradeCabemNaJanela)
{
  tiposDeFornecedor();
  abreNaPrincipal<TCadTipFor>();
  botoesCabem("ocioso");
  clica(bt("BtCons"));
  escreve("2");
  pressiona(Qt::Key_Return);
  ASSERT_TRUE(bt("BtProximo")->isVisible());
  botoesCabem("registro em consulta");
  pressiona(Qt::Key_Escape);

  pressiona(Qt::Key_F8);
  TGradeDados* grade = cad()->grade();
  ASSERT_TRUE(grade->isVisible());
  botoesCabem("pesquisa");
  // The titles whole and several rows in view.
  for (int i = 0; i < grade->quantidadeColunas(); ++i)
    EXPECT_GE(grade->columnWidth(i), grade->horizontalHeader()->sectionSizeHint(i)) << i;
  EXPECT_GE(grade->viewport()->height(), 8 * grade->verticalHeader()->defaultSectionSize());
  EXPECT_TRUE(janela->rect().contains(QRect(grade->mapTo(janela, QPoint(0, 0)), grade->size())));
}

// An empty table still offers the print destination: the list has no lines.
TEST_F(UsoJanelasCadastro, ListaSemRegistrosMostraODestinoDaImpressao)
{
  int telasImpressao = 0;
  abreNaPrincipal<TCadTipFor>();
  TExecutorModal::setExecutor([&telasImpressao](QDialog* d) {
    ++telasImpressao;
    OpcaoImpressao = QStringLiteral("C");  // the user cancels the print
    d->done(QDialog::Rejected);
    return d->result();
  });
  clica(bt("BtLista"));
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(telasImpressao, 1);
}

TEST_F(UsoJanelasCadastro, ListaDeCotacoesSemLinhasNoPeriodoAvisa)
{
  executar("INSERT INTO IDENMOE (CODMOEDA, DESCRICAO, SIMBOLO, MASCARA, MULTDIV) VALUES ('02', 'DOLAR', 'US$', 'X', 'M')");
  executar("INSERT INTO VLMOEDA (CODMOEDA, DATACOTACAO, VALORCOTACAO) VALUES ('02', '15.03.2024', 5.1234)");
  auto* cotacoes = abreNaPrincipal<TCadVlMoe>();
  const QString arquivo = listaEmArquivo(QStringLiteral("FFiltroMoeda"));
  clica(bt("BtLista"));
  TFFiltroMoeda* filtro = cotacoes->filtro();
  ASSERT_NE(filtro, nullptr);
  filtro->findChild<QLineEdit*>("DataIni")->setText("01/01/2025");
  filtro->findChild<QLineEdit*>("DataFim")->setText("31/12/2025");
  clica(filtro->findChild<QPushButton*>("Imprimir"));
  EXPECT_EQ(novasMensagens(), QStringList({"Não há cotações para imprimir com os filtros informados."}));
  EXPECT_FALSE(QFile::exists(arquivo) && !conteudo(arquivo).isEmpty());
}

TEST_F(UsoJanelasCadastro, CabecalhoDaListaDeCentrosDeCustoSeparaDataTituloEPagina)
{
  executar("INSERT INTO CENTROCUSTO (CENTROCUSTO, DESCRICAO) VALUES ('0000001', 'COMERCIAL')");
  abreNaPrincipal<TFCentroCusto>();
  const QString arquivo = listaEmArquivo(QStringLiteral("FCentroCusto"));
  clica(bt("BtLista"));
  const QStringList linhas = conteudo(arquivo).split(QStringLiteral("\r\n"));
  int i = 0;
  while (i < linhas.size() && !linhas[i].contains(QStringLiteral("Relatorio de Centro de Custo"))) ++i;
  ASSERT_LT(i, linhas.size()) << conteudo(arquivo).toStdString();
  // "dd/mm/yyyy hh:mm:ss   Relatorio de Centro de Custo   Página: 0001", each apart.
  const QRegularExpression cabecalho(QStringLiteral(
    R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d\s+Relatorio de Centro de Custo\s+P.gina:\s*0001\s*$)"));
  EXPECT_TRUE(cabecalho.match(linhas[i]).hasMatch()) << linhas[i].toStdString();
  EXPECT_TRUE(conteudo(arquivo).contains(linha({{0, "0000001"}, {10, "COMERCIAL"}})));
}

} // namespace

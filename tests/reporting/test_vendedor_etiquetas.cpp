// "Impressão da Etiqueta Vendedor" driven offscreen on a real database: the
// salespeople listed from the layout's rebuilt command, marks and counts,
// the labels handed to the label printer (recorded from the painter), and
// the refusals.
#include "UApoioCadastros.h"
#include "../payables/UEstadoControles.h"
#include "UCliqueUsuario.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UExecutorModal.h"
#include "reporting/labels/UConfigEtiqueta.h"
#include "reporting/labels/UFEtqVend.h"
#include "reporting/labels/UPintorEtiquetas.h"
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableWidget>

class EtiquetasVendedor : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    TPintorEtiquetas::setObservador([this](const TPintorEtiquetas& p) {
      colocacoes = p.colocacoes();
      paginas = p.paginas();
    });
    TExecutorModal::setExecutor([this](QDialog* d) {
      dialogos << d->objectName();
      return int(QDialog::Rejected);
    });
  }
  void TearDown() override
  {
    TPintorEtiquetas::setObservador({});
    TesteCadastro::TearDown();
  }
  void layout(const QString& comando)
  {
    TConfigEtiqueta e;
    e.CodEtiq = "004";
    e.Nome = "VENDEDORES";
    e.Tabela = "V";
    e.Comando = comando;
    e.MargemLateral = 0.1;
    e.MargemSuperior = 0.2;
    e.Largura = 2.85;
    e.Altura = 1.65;
    e.Linha = 16;
    e.Coluna = 5;
    e.Fonte = 7;
    e.TamanhoTexto = 15;
    TConfigEtiquetaDao::PInclui(conexao(), e);
  }
  void vendedores()
  {
    for (const char* sql : {"INSERT INTO VENDEND (CODVENDEDOR, NOME) VALUES ('0001', 'CARLOS')",
                            "INSERT INTO VENDEND (CODVENDEDOR, NOME) VALUES ('0002', 'ANA')",
                            "INSERT INTO VENDEND (CODVENDEDOR, NOME) VALUES ('0003', 'BRUNO')"})
      executar(sql);
  }
  TFEtqVend* abreJanela()
  {
    return abre<TFEtqVend>([] { return new TFEtqVend; });
  }
  void escolhe(const QString& codigo)
  {
    ed("CodEtiq")->setFocus();
    ed("CodEtiq")->setText(codigo);
    teclaEm(ed("CodEtiq"), Qt::Key_Return, "\r");
  }
  QTableWidget* grade() const { return janela->findChild<QTableWidget*>("GridVend"); }
  static QString celula(const QTableWidget* g, int l, int c)
  {
    const QTableWidgetItem* i = g->item(l, c);
    return i ? i->text() : QString();
  }

  QList<TColocacaoEtiqueta> colocacoes;
  int paginas = 0;
  QStringList dialogos;
};

TEST_F(EtiquetasVendedor, SemVendedoresNadaESelecionado)
{
  layout(" Select VENDEND.CODVENDEDOR,VENDEND.NOME From Vendend ");
  abreJanela();
  EXPECT_EQ(janela->windowTitle(), "Impressão da Etiqueta Vendedor");
  bt("BtProc")->click();
  EXPECT_EQ(novasMensagens(), QStringList{"Escolha a etiqueta antes de fazer qualquer filtro!"});
  escolhe("9");
  EXPECT_EQ(novasMensagens(), QStringList{"Etiqueta não cadastrada!"});
  EXPECT_EQ(ed("CodEtiq")->text(), "");
  escolhe("4");
  EXPECT_EQ(ed("CodEtiq")->text(), "004");
  bt("BtProc")->click();
  EXPECT_EQ(novasMensagens(), QStringList{"Nenhum item foi selecionado."});
  EXPECT_FALSE(grade()->isEnabled());
  EXPECT_FALSE(bt("BtImp")->isEnabled());
}

// The window's controls as each step of the user leaves them: the grid and
// Imprimir wait for salespeople listed; Limpar and the layout window opened by
// Configurar (on the typed layout, for change only) leave it as it opened.
TEST_F(EtiquetasVendedor, EstadosPeloUsuario)
{
  layout(" Select VENDEND.CODVENDEDOR,VENDEND.NOME From Vendend ");
  // Opened, as the program does, over the salespeople register, the active
  // child of the main window: the layout window's modes follow its rights.
  QMainWindow principal;
  auto* area = new QMdiArea(&principal);
  principal.setCentralWidget(area);
  auto* registro = new QWidget;
  registro->setObjectName("FCdVende");
  area->addSubWindow(registro)->show();
  principal.show();
  area->setActiveSubWindow(area->subWindowList().first());
  abreJanela();
  const QStringList nomes = {"CodEtiq", "MostraEtiq", "BtProc", "NumeroEtiquetas", "NumSaltarEtq", "ChkMarca",
                             "GridVend", "BtImp", "BtConfig", "BtLimpar", "BtSair"};
  // One letter a control: H in use, D disabled, O hidden.
  const auto estado = [&](const QWidget* w, const QStringList& n) {
    QString r;
    for (const QString& c : teste::estadoControles(w, n)) r += c.back();
    return r;
  };
  QString editor;
  const auto configura = [&] {
    TExecutorModal::setExecutor([&](QDialog* d) {
      d->show();
      processa();
      dialogos << d->objectName();
      editor = estado(d, {"BtInc", "BtAlt", "BtExc", "BtCons", "BtPesq", "BtOk", "BtCancel", "BtSair", "Fonte7"}) +
               d->findChild<QLineEdit*>("CodEtiq")->text();
      if (teste::podeClicar(d->findChild<QPushButton*>("BtCancel"))) teste::clica(d, "BtCancel");
      teste::clica(d, "BtSair");
      return d->result();
    });
    teste::clica(janela, "BtConfig");
  };
  //                                      Cd Li OK Nu Sa Mc Gr Im Cf Lp Sa
  const QString vazia = QStringLiteral("HHHHHHDDHHH");
  const QString listada = QStringLiteral("HHHHHHHHHHH");
  const struct {
    const char* caso;
    std::function<void()> acao;
    QString esperado;
    QStringList mensagens;
    QString codigo = {};
  } passos[] = {
    {"aberta", [] {}, vazia, {}},
    // Left blank with Enter, the code hands the focus to the layout list, which drops down.
    {"código em branco",
     [&] {
       teclaEm(ed("CodEtiq"), Qt::Key_Return, "\r");
       processa();
       auto* lista = janela->findChild<TComboLookup*>("MostraEtiq");
       EXPECT_EQ(janela->focusWidget(), lista);
       EXPECT_TRUE(lista->ListVisible());
       lista->hidePopup();
     },
     vazia, {}},
    {"sem etiqueta", [&] { teste::clica(janela, "BtProc"); }, vazia, {"Escolha a etiqueta antes de fazer qualquer filtro!"}},
    {"sem vendedores", [&] { escolhe("4"); teste::clica(janela, "BtProc"); }, vazia, {"Nenhum item foi selecionado."}, "004"},
    {"vendedores listados", [&] { vendedores(); teste::clica(janela, "BtProc"); }, listada, {}, "004"},
    {"limpar", [&] { teste::clica(janela, "BtLimpar"); }, vazia, {}},
    {"listados de novo", [&] { escolhe("4"); teste::clica(janela, "BtProc"); }, listada, {}, "004"},
    {"configurar a escolhida", [&] { configura(); }, vazia, {}},
    {"configurar sem etiqueta", [&] { configura(); }, vazia, {}},
  };
  QStringList editores;
  niveisPedidos.clear();
  for (const auto& p : passos) {
    SCOPED_TRACE(p.caso);
    editor.clear();
    p.acao();
    processa();
    if (!editor.isEmpty()) editores << editor;
    EXPECT_EQ(novasMensagens(), p.mensagens);
    EXPECT_EQ(estado(janela.data(), nomes), p.esperado);
    EXPECT_EQ(ed("CodEtiq")->text(), p.codigo);
    EXPECT_EQ(ed("NumeroEtiquetas")->text(), "1");
    EXPECT_EQ(ed("NumSaltarEtq")->text(), "0");
  }
  // The layout window of the salespeople: on the typed layout only OK and
  // Cancelar; without one, the modes (and only the salesperson source).
  //                                      In Al Ex Co Pe Ok Ca Sa F7
  EXPECT_EQ(editores, (QStringList{"DDDDDHHDH004", "HHHHHDDHD"}));
  EXPECT_EQ(dialogos, (QStringList{"FTabEtqConfig", "FTabEtqConfig"}));
  ASSERT_FALSE(niveisPedidos.isEmpty());
  EXPECT_EQ(niveisPedidos.filter("FCDVENDE").size(), niveisPedidos.size()) << niveisPedidos.join(",").toStdString();
  tecla(Qt::Key_Escape);
  processa();
  EXPECT_FALSE(janela && janela->isVisible());
}

TEST_F(EtiquetasVendedor, DoisMarcadosComDuasETresEtiquetasAPartirDaSegundaPosicao)
{
  vendedores();
  layout(" Select VENDEND.CODVENDEDOR,VENDEND.NOME From Vendend ");
  abreJanela();
  escolhe("004");
  bt("BtProc")->click();
  QTableWidget* g = grade();
  ASSERT_TRUE(g->isEnabled()) << novasMensagens().join("|").toStdString();
  ASSERT_EQ(g->rowCount(), 3);
  ASSERT_EQ(g->columnCount(), 4);
  EXPECT_EQ(g->horizontalHeaderItem(3)->text(), "Nº Etq.");
  // By name.
  EXPECT_EQ(celula(g, 0, 2), "ANA");
  EXPECT_EQ(celula(g, 2, 2), "CARLOS");
  EXPECT_EQ(celula(g, 0, 3), "1");
  // Nothing marked: nothing printed.
  bt("BtImp")->click();
  EXPECT_EQ(novasMensagens(), QStringList{"Escolha um dos vendedores para a impressão da etiqueta."});

  g->setFocus();
  g->setCurrentCell(0, 0);
  teclaEm(g, Qt::Key_Space, " ");
  g->setCurrentCell(2, 0);
  teclaEm(g, Qt::Key_Return, "\r");
  EXPECT_EQ(celula(g, 0, 0), ".");
  EXPECT_EQ(celula(g, 1, 0), "");
  EXPECT_EQ(celula(g, 2, 0), ".");
  g->item(0, 3)->setText("2");
  g->item(2, 3)->setText("3");
  ed("NumSaltarEtq")->setText("1");
  bt("BtImp")->click();
  EXPECT_TRUE(novasMensagens().isEmpty());
  EXPECT_EQ(dialogos.filter("PreviewEtiquetas").size(), 1);
  EXPECT_EQ(paginas, 1);
  // Five labels of two fields from the second position: columns 1 to 4, then column 0 of the second row.
  ASSERT_EQ(colocacoes.size(), 10);
  const QList<QPair<int, int>> posicoes = {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {0, 1}};
  const QStringList nomes = {"ANA", "ANA", "CARLOS", "CARLOS", "CARLOS"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(colocacoes[i * 2].texto, i < 2 ? "0002" : "0001") << i;
    EXPECT_EQ(colocacoes[i * 2 + 1].texto, nomes[i]) << i;
    EXPECT_NEAR(colocacoes[i * 2].x, 0.1 + posicoes[i].first * 2.85, 1e-9) << i;
    EXPECT_NEAR(colocacoes[i * 2].y, 0.2 + posicoes[i].second * 1.65, 1e-9) << i;
  }
  // The grid keeps what the user set.
  EXPECT_EQ(celula(g, 2, 3), "3");

  // "Marca/desmarca todos" marks every row, then unmarks them.
  auto* chk = janela->findChild<QCheckBox*>("ChkMarca");
  chk->click();
  for (int l = 0; l < 3; ++l) EXPECT_EQ(celula(g, l, 0), ".") << l;
  chk->click();
  for (int l = 0; l < 3; ++l) EXPECT_EQ(celula(g, l, 0), "") << l;
}

TEST_F(EtiquetasVendedor, QuantidadeAceitaSoDoisDigitos)
{
  vendedores();
  layout(" Select VENDEND.CODVENDEDOR,VENDEND.NOME From Vendend ");
  abreJanela();
  escolhe("004");
  bt("BtProc")->click();
  QTableWidget* g = grade();
  ASSERT_EQ(g->rowCount(), 3);
  g->setFocus();
  g->setCurrentCell(1, 3);
  g->editItem(g->item(1, 3));
  processa();
  auto* editor = g->findChild<QLineEdit*>("EdQtdEtiquetas");
  ASSERT_TRUE(editor);
  editor->selectAll();
  digita("1a23");
  EXPECT_EQ(editor->text(), "12");
  // The other columns are not edited.
  EXPECT_FALSE(g->item(1, 2)->flags() & Qt::ItemIsEditable);
}

TEST_F(EtiquetasVendedor, ComandoComCampoDeOutraTabelaRecusado)
{
  vendedores();
  // A product column in a salesperson layout.
  layout(" Select VENDEND.NOME,PRODUTO.DESCRICAO From Vendend ");
  abreJanela();
  escolhe("004");
  bt("BtProc")->click();
  EXPECT_EQ(novasMensagens(), QStringList{"O campo PRODUTO.DESCRICAO da etiqueta não pode ser impresso."});
  EXPECT_FALSE(grade()->isEnabled());
  // Whatever else the stored text holds is not run: only its salesperson columns are.
  executar("UPDATE CONFIGETIQUETA SET COMANDO = ' Select VENDEND.NOME, (SELECT FIRST 1 SENHA FROM CADUSUA) From Vendend '");
  bt("BtProc")->click();
  EXPECT_TRUE(novasMensagens().isEmpty());
  ASSERT_EQ(grade()->columnCount(), 3);
  EXPECT_EQ(celula(grade(), 0, 1), "ANA");
}

// The printed fields are those of the rebuilt command, in the grid's order,
// with their settings, whatever else the stored text held.
TEST_F(EtiquetasVendedor, CamposImpressosSaoOsDoComandoRefeito)
{
  vendedores();
  layout(" Select (SELECT FIRST 1 SENHA FROM CADUSUA), VENDEND.NOME, VENDEND.CODVENDEDOR From Vendend ");
  TConfigEtiquetaCampo c;
  c.CodEtiq = "004";
  c.Campo = "VENDEND.NOME";
  c.Rotulo = "Vend:";
  TConfigEtiquetaDao::PGravaCampo(conexao(), c);
  abreJanela();
  escolhe("004");
  bt("BtProc")->click();
  QTableWidget* g = grade();
  ASSERT_EQ(g->columnCount(), 4) << novasMensagens().join("|").toStdString();
  g->setFocus();
  g->setCurrentCell(0, 0);
  teclaEm(g, Qt::Key_Space, " ");
  bt("BtImp")->click();
  ASSERT_EQ(colocacoes.size(), 2);
  EXPECT_EQ(colocacoes[0].texto, "Vend:ANA");
  EXPECT_EQ(colocacoes[1].texto, "0002");
}

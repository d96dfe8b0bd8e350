// The search configuration window driven with the keyboard and the mouse on a
// real database: the columns offered for a search are the real columns of its
// statement, the moves between the lists, and the choice stored in
// CONFPESQUISA in its "A#B#" format and shown again on the next opening.
#include "UBancoTeste.h"
#include "UCliqueUsuario.h"
#include "URoteiroMensagens.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UConfPesq.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UPesquisaConfigurada.h"
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QCheckBox>
#include <QSpinBox>
#include <QStatusBar>
#include <functional>
#include <QTest>

namespace {

const QStringList kCfgJanColunasFornece = {
  "NOME",     "NOMEFANTASIA", "BAIRRO",  "CEP",       "CAMPOLIVRE1", "CAMPOLIVRE2", "CGCCPF", "CIDADE",
  "DESCTIPO", "CONTACX",      "CONTATO", "CTCTBRED",  "ENDERECO",    "ESTADO",      "FAX",    "FONE",
  "INSCEST",  "PESSOA_FJ",    "HOMEPAGE", "EMAIL",    "ATIVO",       "CODCLIENTE",  "CELULAR"};

QStringList cfgJanItens(const QListWidget* l)
{
  QStringList r;
  for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
  return r;
}

void cfgJanTecla(int tecla)
{
  QWidget* foco = QApplication::focusWidget();
  ASSERT_NE(foco, nullptr);
  QTest::keyClick(foco, Qt::Key(tecla));
}

class JanelaConfigPesquisa : public TesteComBanco {
protected:
  void SetUp() override
  {
    TesteComBanco::SetUp();
    TConexoesPrograma::get()->configurar({caminhoBanco(), "SYSDBA", "masterkey"});
    roteiro = TRoteiroMensagens::instalar();
  }
  void TearDown() override
  {
    delete janela.data();
    VTabelaPesquisa.clear();
    TConexoesPrograma::get()->desconectarTodas();
    TesteComBanco::TearDown();
  }

  void abre(const QString& chave)
  {
    delete janela.data();
    VTabelaPesquisa = chave;
    janela = new TFConfPesq;
    janela->show();
    QApplication::setActiveWindow(janela);
  }
  QListWidget* tabela() const { return janela->findChild<QListWidget*>("ListaTabela"); }
  QListWidget* selecionados() const { return janela->findChild<QListWidget*>("ListaSelecionados"); }
  QPushButton* botao(const char* nome) const { return janela->findChild<QPushButton*>(nome); }
  void clica(const char* nome) { QTest::mouseClick(botao(nome), Qt::LeftButton); }
  // Highlights a name of a list with the mouse.
  void marca(QListWidget* l, const QString& nome)
  {
    const auto itens = l->findItems(nome, Qt::MatchExactly);
    ASSERT_EQ(itens.size(), 1) << nome.toStdString();
    l->scrollToItem(itens.first());
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(itens.first()).center());
  }
  void clicaDuplo(QListWidget* l, const QString& nome)
  {
    const auto itens = l->findItems(nome, Qt::MatchExactly);
    ASSERT_EQ(itens.size(), 1) << nome.toStdString();
    l->scrollToItem(itens.first());
    const QPoint ponto = l->visualItemRect(itens.first()).center();
    QTest::mousePress(l->viewport(), Qt::LeftButton, {}, ponto);
    QTest::mouseRelease(l->viewport(), Qt::LeftButton, {}, ponto);
    QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(itens.first()).center());
  }
  QVariant campos(const QString& chave)
  {
    return valor("SELECT CAMPOS FROM CONFPESQUISA WHERE TABELA = '" + chave + "'");
  }

  std::shared_ptr<TRoteiroMensagens> roteiro;
  QPointer<TFConfPesq> janela;
};

TEST_F(JanelaConfigPesquisa, MostraOsNomesGravadosEOfereceAsColunasDaPesquisaDeFornecedores)
{
  // The chosen list shows the stored names as they are, even one the
  // statement lacks; the available list leaves the chosen names out.
  executar("INSERT INTO CONFPESQUISA (TABELA, CAMPOS) VALUES ('COMBOFORNECE', 'CGCCPF#NAOEXISTE#NOME#')");
  abre("COMBOFORNECE");
  EXPECT_EQ(cfgJanItens(selecionados()), QStringList({"CGCCPF", "NAOEXISTE", "NOME"}));
  QStringList esperadas = kCfgJanColunasFornece;
  esperadas.removeAll("CGCCPF");
  esperadas.removeAll("NOME");
  EXPECT_EQ(cfgJanItens(tabela()), esperadas);
  EXPECT_TRUE(roteiro->caixas().isEmpty());

  // Alphabetical order and back.
  QTest::mouseClick(janela->findChild<QRadioButton*>("RbAlfabetica"), Qt::LeftButton);
  QStringList ordenadas = esperadas;
  ordenadas.sort();
  EXPECT_EQ(cfgJanItens(tabela()), ordenadas);
  QTest::mouseClick(janela->findChild<QRadioButton*>("RbCriacao"), Qt::LeftButton);
  EXPECT_EQ(cfgJanItens(tabela()), esperadas);

  // Ok stores the chosen list as it stands.
  clica("BtOk");
  EXPECT_EQ(campos("COMBOFORNECE").toString(), "CGCCPF#NAOEXISTE#NOME#");
  marca(selecionados(), "NAOEXISTE");
  clica("BtVoltaUm");
  EXPECT_FALSE(cfgJanItens(tabela()).contains("NAOEXISTE"));
  clica("BtOk");
  EXPECT_EQ(campos("COMBOFORNECE").toString(), "CGCCPF#NOME#");
}

// Product and material keys offer the columns their searches join in, and the
// stored location name follows the stock-by-location switch: the lists of the
// opening show the names as read, the row holds the renamed ones at once.
TEST_F(JanelaConfigPesquisa, ProdutosEMateriaisOferecemColunasLigadasELocalSegueOParametro)
{
  struct TCaso {
    const char* chave;
    int contEstoqueLocal;
    const char* gravado;            // CAMPOS before the opening (null: no row)
    QStringList selecionados;       // the chosen list shown
    const char* depois;             // CAMPOS right after the opening
    QStringList oferecidas;         // some names offered
    QStringList ausentes;           // names not offered
    bool atencao;                   // the red note shown
  };
  const QStringList ligadasProduto = {"EMP",         "ESTOQUE",  "PRECOCUSTO", "PRECOMEDIO", "ESTMINIMO",
                                      "ESTMAXIMO",   "CODGRADE", "FABRICANTE", "GRUPO",      "SUB_GRUPO",
                                      "FORNECEDOR",  "QUANTBLOQUEADA", "QUANTIDADECOMPRADA", "DISPONIVEL",
                                      "PR",          "DESCGRADE", "NCM",       "REFFORNEC",  "DESCRICAOFAMILIA",
                                      "CSOSN"};
  const TCaso casos[] = {
    {"COMBOPRODUTO", 0, "CODPROD#LOCAL#CODLOCAL#", {"CODPROD", "LOCAL", "CODLOCAL"},
     "CODPROD#LOCALIZACAO#CODLOCAL#", ligadasProduto + QStringList{"DESCRICAO", "LUCRO4", "LOCALIZACAO"},
     {"LOCAL"}, true},
    {"PRODUTO", 1, "CODPROD#LOCALIZACAO#", {"CODPROD", "LOCALIZACAO"}, "CODPROD#LOCAL#",
     ligadasProduto + QStringList{"LOCAL"}, {"LOCALIZACAO", "CODLOCAL"}, true},
    // Both names stored: with the switch off nothing changes.
    {"CONSULTAPRODUTO", 0, "LOCAL#LOCALIZACAO#", {"LOCAL", "LOCALIZACAO"}, "LOCAL#LOCALIZACAO#",
     {"ESTOQUE", "GRUPO", "CODLOCAL"}, {"LOCAL"}, true},
    {"COMBOPRODUTOPDV", 1, nullptr, {}, "", {"ESTOQUE", "LOCAL", "FORNECEDOR"}, {"LOCALIZACAO"}, true},
    // Materials: their branch stock and group columns; no note.
    {"MATERIAIS", 0, "CODMAT#DESCGRUPO#", {"CODMAT", "DESCGRUPO"}, "CODMAT#DESCGRUPO#",
     {"ESTOQUE", "PRECOCUSTO", "QUANTBLOQUEADA", "PRECOMEDIO"}, {"DESCGRUPO"}, false},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.chave);
    executar(QString("UPDATE PARATLM SET CONTESTOQUELOCAL = %1").arg(c.contEstoqueLocal));
    if (c.gravado)
      executar(QString("INSERT INTO CONFPESQUISA (TABELA, CAMPOS) VALUES ('%1', '%2')").arg(c.chave, c.gravado));
    abre(c.chave);
    EXPECT_TRUE(roteiro->caixas().isEmpty()) << roteiro->ultimoTexto().toStdString();
    EXPECT_EQ(cfgJanItens(selecionados()), c.selecionados);
    EXPECT_EQ(campos(c.chave).toString(), c.depois);
    const QStringList oferecidas = cfgJanItens(tabela());
    for (const QString& n : c.oferecidas) EXPECT_TRUE(oferecidas.contains(n)) << n.toStdString();
    for (const QString& n : c.ausentes) EXPECT_FALSE(oferecidas.contains(n)) << n.toStdString();
    for (const QString& n : c.selecionados) EXPECT_FALSE(oferecidas.contains(n)) << n.toStdString();
    EXPECT_EQ(janela->findChild<QLabel*>("LbAtencao")->isVisible(), c.atencao);
    // The statement's order: the PRODUTO columns first, then the joined ones.
    if (QString(c.chave).contains("PRODUTO")) {
      EXPECT_LT(oferecidas.indexOf("PERCICMSSUBSTRIBSAIDAR1"), oferecidas.indexOf("EMP"));
      EXPECT_EQ(oferecidas.last(), "CSOSN");
    }
  }
}

TEST_F(JanelaConfigPesquisa, MoveColunasGravaEMostraNaReabertura)
{
  abre("COMBOFORNECE");
  // The key had no row: it gets one at once, with nothing chosen.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM CONFPESQUISA WHERE TABELA = 'COMBOFORNECE'").toInt(), 1);
  EXPECT_TRUE(campos("COMBOFORNECE").isNull());
  EXPECT_TRUE(selecionados()->count() == 0);
  EXPECT_EQ(cfgJanItens(tabela()), kCfgJanColunasFornece);
  EXPECT_TRUE(botao("BtIncluiUm")->isEnabled());
  EXPECT_FALSE(botao("BtSobe")->isEnabled());

  // Enter in the available list with nothing highlighted takes the first name.
  tabela()->setFocus();
  cfgJanTecla(Qt::Key_Return);
  marca(tabela(), "CIDADE");
  cfgJanTecla(Qt::Key_Return);
  marca(tabela(), "FONE");
  clica("BtIncluiUm");
  clicaDuplo(tabela(), "CGCCPF");
  EXPECT_EQ(cfgJanItens(selecionados()), QStringList({"NOME", "CIDADE", "FONE", "CGCCPF"}));
  EXPECT_FALSE(cfgJanItens(tabela()).contains("CIDADE"));

  // The right arrow goes to the chosen list; CGCCPF goes up twice, NOME down once.
  tabela()->setFocus();
  cfgJanTecla(Qt::Key_Right);
  EXPECT_EQ(QApplication::focusWidget(), selecionados());
  EXPECT_TRUE(botao("BtSobe")->isEnabled());
  EXPECT_FALSE(botao("BtIncluiUm")->isEnabled());
  marca(selecionados(), "CGCCPF");
  clica("BtSobe");
  clica("BtSobe");
  marca(selecionados(), "NOME");
  clica("BtDesce");
  EXPECT_EQ(cfgJanItens(selecionados()), QStringList({"CGCCPF", "NOME", "CIDADE", "FONE"}));
  // Delete sends FONE back to its place in the available list.
  marca(selecionados(), "FONE");
  cfgJanTecla(Qt::Key_Delete);
  EXPECT_EQ(cfgJanItens(selecionados()), QStringList({"CGCCPF", "NOME", "CIDADE"}));
  EXPECT_EQ(tabela()->item(kCfgJanColunasFornece.indexOf("FONE") - 3)->text(), "FONE");

  janela->findChild<QSpinBox*>("EdDecimais")->setValue(3);
  clica("BtOk");
  EXPECT_EQ(campos("COMBOFORNECE").toString(), "CGCCPF#NOME#CIDADE#");
  EXPECT_EQ(valor("SELECT DECIMAIS FROM CONFPESQUISA WHERE TABELA = 'COMBOFORNECE'").toInt(), 3);
  EXPECT_EQ(valor("SELECT SOMENTEFILIALATIVA FROM CONFPESQUISA WHERE TABELA = 'COMBOFORNECE'").toString(), "N");
  EXPECT_EQ(QApplication::focusWidget(), botao("BtSair"));
  clica("BtSair");
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(janela.isNull());
  EXPECT_EQ(FConfPesq, nullptr);

  abre("COMBOFORNECE");
  EXPECT_EQ(cfgJanItens(selecionados()), QStringList({"CGCCPF", "NOME", "CIDADE"}));
  EXPECT_EQ(janela->findChild<QSpinBox*>("EdDecimais")->value(), 3);
  // Sending all back (the chosen list entered first) and saving stores an empty list.
  marca(selecionados(), "NOME");
  clica("BtVoltaTodos");
  EXPECT_EQ(cfgJanItens(tabela()), kCfgJanColunasFornece);
  clica("BtOk");
  EXPECT_EQ(campos("COMBOFORNECE").toString(), "");
  EXPECT_TRUE(roteiro->caixas().isEmpty());
}

TEST_F(JanelaConfigPesquisa, AberturaPeloChamadorEEscFecha)
{
  // What a caller does: the window is created into FConfPesq, shown modally
  // and frees itself when Esc closes it.
  VTabelaPesquisa = "comboFornece";
  bool visto = false;
  TExecutorModal::setExecutor([&](QDialog* d) {
    visto = true;
    EXPECT_EQ(d, FConfPesq);
    EXPECT_EQ(d->windowTitle(), "Configuração de Pesquisa");
    d->show();
    QApplication::setActiveWindow(d);
    d->findChild<QListWidget*>("ListaTabela")->setFocus();
    cfgJanTecla(Qt::Key_Escape);
    EXPECT_FALSE(d->isVisible());
    return 0;
  });
  TFConfPesq::PAbre();
  TExecutorModal::PRestaura();
  EXPECT_TRUE(visto);
  EXPECT_EQ(FConfPesq, nullptr);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM CONFPESQUISA WHERE TABELA = 'COMBOFORNECE'").toInt(), 1);
}

TEST_F(JanelaConfigPesquisa, AcrescentaDecimaisQuandoATabelaNaoTem)
{
  executar("ALTER TABLE CONFPESQUISA DROP DECIMAIS");
  executar("INSERT INTO CONFPESQUISA (TABELA, CAMPOS) VALUES ('COMBOFORNECE', 'NOME#')");
  abre("COMBOFORNECE");
  ASSERT_EQ(roteiro->caixas().size(), 1);
  EXPECT_EQ(roteiro->ultimoTexto(), "Atenção: a sua tabela de configurações foi atualizada\r"
                                    "Após terminar a operação reinicie o sistema para salvar as atualizações.");
  janela->findChild<QSpinBox*>("EdDecimais")->setValue(2);
  clica("BtOk");
  EXPECT_EQ(valor("SELECT DECIMAIS FROM CONFPESQUISA WHERE TABELA = 'COMBOFORNECE'").toInt(), 2);
  EXPECT_EQ(campos("COMBOFORNECE").toString(), "NOME#");
}

TEST_F(JanelaConfigPesquisa, RecusaGravarSobreAlteracaoDeOutroUsuario)
{
  executar("INSERT INTO CONFPESQUISA (TABELA, CAMPOS) VALUES ('COMBOFORNECE', 'NOME#')");
  abre("COMBOFORNECE");
  clica("BtIncluiTodos");
  executar("UPDATE CONFPESQUISA SET CAMPOS = 'FONE#' WHERE TABELA = 'COMBOFORNECE'");
  clica("BtOk");
  ASSERT_EQ(roteiro->caixas().size(), 1);
  EXPECT_TRUE(roteiro->ultimoTexto().startsWith("A configuração desta pesquisa foi alterada por outro usuário"));
  EXPECT_EQ(campos("COMBOFORNECE").toString(), "FONE#");
}

TEST_F(JanelaConfigPesquisa, OutrasChavesOferecemAsColunasDaTabela)
{
  abre("FORNECE");
  const QStringList colunas = cfgJanItens(tabela());
  EXPECT_TRUE(colunas.contains("CODFORNEC"));
  EXPECT_FALSE(colunas.contains("CIDADE")) << "no join for the register's key";
  abre("COMBOCLIENTE");
  EXPECT_TRUE(cfgJanItens(tabela()).contains("CODCLIENTE"));
  EXPECT_TRUE(cfgJanItens(tabela()).contains("CIDADE"));
  EXPECT_TRUE(roteiro->caixas().isEmpty());
}

// The window opened as every caller opens it, driven step by step with the
// mouse and the keyboard: after each step the focus, the hint of the status
// bar and the move buttons that can be pressed are those of the window's rules.
TEST_F(JanelaConfigPesquisa, EstadosPeloUsuario)
{
  ASSERT_EQ(valor("SELECT COUNT(*) FROM PARACAD").toInt(), 1);
  executar("UPDATE PARACAD SET CODEMPRESAPROD = 'S'");
  executar("UPDATE PARATLM SET CONTESTOQUELOCAL = 0");
  const QString incluir = "P/ Incluir o campo tecle <ENTER> ou dê um duplo Click c/ mouse";
  const QString retirar = "P/ Retirar o campo tecle <ENTER> ou dê um duplo Click c/ mouse";
  const QStringList inclusao = {"BtIncluiTodos", "BtIncluiUm"};
  const QStringList retirada = {"BtSobe", "BtDesce", "BtVoltaUm", "BtVoltaTodos"};
  struct TPasso {
    const char* passo;
    std::function<void()> faz;
    const char* foco;        // object name of the focused control
    QString status;          // hint of the status bar
    QStringList habilitados; // move buttons that can be pressed
  };
  auto edDecimais = [this] { return janela->findChild<QSpinBox*>("EdDecimais"); };
  const QList<TPasso> passos = {
    {"opened", [] {}, "", incluir, inclusao},
    {"click in the available list", [&] { marca(tabela(), "ESTOQUE"); }, "ListaTabela", incluir, inclusao},
    {"Enter includes the highlighted name", [] { cfgJanTecla(Qt::Key_Return); }, "ListaTabela", incluir, inclusao},
    {"right arrow to the chosen list", [] { cfgJanTecla(Qt::Key_Right); }, "ListaSelecionados", retirar, retirada},
    {"left arrow back to the available list", [] { cfgJanTecla(Qt::Key_Left); }, "ListaTabela", incluir, inclusao},
    {"double click includes GRUPO", [&] { clicaDuplo(tabela(), "GRUPO"); }, "ListaTabela", incluir, inclusao},
    {"click in the chosen list", [&] { marca(selecionados(), "GRUPO"); }, "ListaSelecionados", retirar, retirada},
    {"up moves GRUPO above ESTOQUE", [] { teste::clica(FConfPesq, "BtSobe"); }, "ListaSelecionados", retirar,
     retirada},
    {"click in the decimals edit", [&] { QTest::mouseClick(edDecimais(), Qt::LeftButton); }, "EdDecimais", "",
     retirada},
    {"up arrow in the decimals edit goes back", [] { cfgJanTecla(Qt::Key_Up); }, "BtVoltaTodos", "", retirada},
    {"the decimals typed", [&] {
       QTest::mouseClick(edDecimais(), Qt::LeftButton);
       QTest::keyClick(edDecimais(), Qt::Key_A, Qt::ControlModifier);
       QTest::keyClicks(QApplication::focusWidget(), "3");
     }, "EdDecimais", "", retirada},
    {"Enter in the decimals edit goes on", [] { cfgJanTecla(Qt::Key_Return); }, "RbCriacao", "", retirada},
    {"branch box ticked", [] { teste::clica(FConfPesq, "CkFilialAtiva"); }, "RbCriacao", "", retirada},
    {"Ok stores and goes to Sair", [] { teste::clica(FConfPesq, "BtOk"); }, "BtSair", "", retirada},
  };
  const QStringList botoesMover = {"BtSobe", "BtDesce", "BtIncluiTodos", "BtIncluiUm", "BtVoltaUm", "BtVoltaTodos"};
  bool visto = false;
  VTabelaPesquisa = "ComboProduto";
  TExecutorModal::setExecutor([&](QDialog* d) {
    visto = true;
    janela = static_cast<TFConfPesq*>(d);
    d->show();
    QApplication::setActiveWindow(d);
    EXPECT_EQ(d->findChild<QLabel*>("LbTabela")->text(), "COMBOPRODUTO");
    EXPECT_TRUE(d->findChild<QLabel*>("LbAtencao")->isVisible());
    EXPECT_TRUE(d->findChild<QCheckBox*>("CkFilialAtiva")->isVisible());
    EXPECT_FALSE(d->findChild<QCheckBox*>("CkFilialAtiva")->isChecked());
    for (const TPasso& p : passos) {
      SCOPED_TRACE(p.passo);
      p.faz();
      if (*p.foco) {
        EXPECT_NE(QApplication::focusWidget(), nullptr);
        if (QApplication::focusWidget())
          EXPECT_EQ(QApplication::focusWidget()->objectName(), QString(p.foco));
      }
      EXPECT_EQ(d->findChild<QStatusBar*>("BarraStatus")->currentMessage(), p.status);
      QStringList habilitados;
      for (const QString& b : botoesMover)
        if (teste::podeClicar(d->findChild<QPushButton*>(b))) habilitados << b;
      EXPECT_EQ(habilitados, p.habilitados);
    }
    EXPECT_EQ(cfgJanItens(selecionados()), QStringList({"GRUPO", "ESTOQUE"}));
    cfgJanTecla(Qt::Key_Escape);
    EXPECT_FALSE(d->isVisible());
    return 0;
  });
  TFConfPesq::PAbre();
  TExecutorModal::PRestaura();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(visto);
  EXPECT_EQ(FConfPesq, nullptr);
  EXPECT_EQ(campos("COMBOPRODUTO").toString(), "GRUPO#ESTOQUE#");
  EXPECT_EQ(valor("SELECT DECIMAIS FROM CONFPESQUISA WHERE TABELA = 'COMBOPRODUTO'").toInt(), 3);
  EXPECT_EQ(valor("SELECT SOMENTEFILIALATIVA FROM CONFPESQUISA WHERE TABELA = 'COMBOPRODUTO'").toString(), "S");
  EXPECT_TRUE(roteiro->caixas().isEmpty());

  // Any other key: no branch box and no note; Ok stores "N".
  abre("COMBOFORNECE");
  EXPECT_FALSE(janela->findChild<QCheckBox*>("CkFilialAtiva")->isVisible());
  EXPECT_FALSE(janela->findChild<QLabel*>("LbAtencao")->isVisible());
  teste::clica(janela, "BtOk");
  EXPECT_EQ(valor("SELECT SOMENTEFILIALATIVA FROM CONFPESQUISA WHERE TABELA = 'COMBOFORNECE'").toString(), "N");
}

} // namespace

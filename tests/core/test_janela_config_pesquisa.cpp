// The search configuration window driven with the keyboard and the mouse on a
// real database: the columns offered for a search are the real columns of its
// statement, the moves between the lists, and the choice stored in
// CONFPESQUISA in its "A#B#" format and shown again on the next opening.
#include "UBancoTeste.h"
#include "URoteiroMensagens.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UConfPesq.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UPesquisaConfigurada.h"
#include <QApplication>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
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

TEST_F(JanelaConfigPesquisa, OfereceSoColunasReaisDaPesquisaDeFornecedores)
{
  // A stored name that is no column is neither shown nor offered.
  executar("INSERT INTO CONFPESQUISA (TABELA, CAMPOS) VALUES ('COMBOFORNECE', 'CGCCPF#NAOEXISTE#NOME#')");
  abre("COMBOFORNECE");
  EXPECT_EQ(cfgJanItens(selecionados()), QStringList({"CGCCPF", "NOME"}));
  QStringList esperadas = kCfgJanColunasFornece;
  esperadas.removeAll("CGCCPF");
  esperadas.removeAll("NOME");
  EXPECT_EQ(cfgJanItens(tabela()), esperadas);
  ASSERT_EQ(roteiro->caixas().size(), 1);
  EXPECT_TRUE(roteiro->ultimoTexto().contains("NAOEXISTE"));

  // Alphabetical order and back.
  QTest::mouseClick(janela->findChild<QRadioButton*>("RbAlfabetica"), Qt::LeftButton);
  QStringList ordenadas = esperadas;
  ordenadas.sort();
  EXPECT_EQ(cfgJanItens(tabela()), ordenadas);
  QTest::mouseClick(janela->findChild<QRadioButton*>("RbCriacao"), Qt::LeftButton);
  EXPECT_EQ(cfgJanItens(tabela()), esperadas);

  // Saving keeps only real columns.
  clica("BtOk");
  EXPECT_EQ(campos("COMBOFORNECE").toString(), "CGCCPF#NOME#");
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

} // namespace

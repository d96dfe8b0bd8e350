// "Pesquisa de Produtos" driven as a user drives it: what each way of closing
// leaves in the result values, the settings kept in Quorvane.ini, the empty
// result, the similar-products view with one similar query per product, the
// column configuration kept for MESTRE and ADMIN, and the parameters read
// afresh after closing while a record held elsewhere stays valid.
#include "UProdutosTeste.h"
#include "UCliqueUsuario.h"
#include "URoteiroMensagens.h"
#include "UVerificaLayout.h"
#include "commerce/pesquisa/UPesqProduto.h"
#include "core/base/UIniArquivo.h"
#include "core/base/UPastaPrograma.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UGradeDados.h"
#include "core/controles/UPesquisaConfigurada.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "params/UParacad.h"
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

namespace {

// Sends the key to whichever widget holds the focus, so a test also checks where the window left
// the focus. The assertion returns from this helper only: with no focused widget the failure is
// recorded and the calling test goes on.
void teclaProd(int tecla)
{
  QWidget* foco = QApplication::focusWidget();
  ASSERT_NE(foco, nullptr);
  QTest::keyClick(foco, Qt::Key(tecla));
}

// Gives the tests named access to the controls of an open dialog. Each call looks the child up
// again by object name, so renaming a control makes the lookup return null. The pointer is not
// owned and must not be used once the dialog has been destroyed.
struct TJanelaProd {
  TFPesqProduto* d;
  QLineEdit* texto() const { return d->findChild<QLineEdit*>("EdtDescProd"); }
  TGradeDados* grade() const { return d->findChild<TGradeDados*>("DbGridPesquisaProd"); }
  QPushButton* botao(const char* nome) const { return d->findChild<QPushButton*>(nome); }
  QRadioButton* radio(const char* nome) const { return d->findChild<QRadioButton*>(nome); }
  // Reads the codes from the dataset behind the grid, in its row order, so comparing the list
  // checks content and sorting together. Trimming keeps column padding out of the comparison.
  QStringList codigos() const
  {
    QStringList r;
    TDadosMemoria* m = d->resultado();
    for (int l = 0; l < m->RecordCount(); ++l) r << m->valor(l, "CODPROD").toString().trimmed();
    return r;
  }
  // Replaces the text and confirms it with Return. The field must have the focus first, because
  // teclaProd follows the focus. With an empty string nothing is typed and the search runs on a
  // blank field.
  void pesquisa(const QString& t)
  {
    texto()->setFocus();
    texto()->clear();
    QTest::keyClicks(texto(), t);
    teclaProd(Qt::Key_Return);
  }
};

class PesquisaProdutoJanela : public TesteProdutos {
protected:
  void SetUp() override
  {
    TesteProdutos::SetUp();
    // Points the shared program connections at the database of this test. FPesquisa receives no
    // connection, so the dialog could not otherwise see the rows that produto() and executar()
    // insert below.
    TConexoesPrograma::get()->configurar({caminhoBanco(), "SYSDBA", "masterkey"});
    roteiro = TRoteiroMensagens::instalar();
    QFile::remove(arquivoIni());
    // These globals outlive each window and each test. Clearing the last search is what lets the
    // first window of a test open with a blank field.
    VTabelaPesquisa.clear();
    VUltimaPesquisaProd.clear();
    VUnidadeProdPesq.clear();
    produto("000001", "DESCRICAO, DESCRICAO2, UNIDADESAIDA, REFERENCIA, PRECO", "'PARAFUSO', 'M10', 'UN', 'R1', 2.5");
    produto("000002", "DESCRICAO, UNIDADESAIDA", "'PARAFUSO SEXTAVADO', 'CX'");
    produto("000003", "DESCRICAO", "'PORCA'");
    produto("000004", "DESCRICAO", "'ARRUELA'");
    // 000001 stands first in one pair and second in the other, so its similars are 000003 and
    // 000004 only if both directions are looked up. 000002 is in no pair and serves as the product
    // without similars.
    executar("insert into CADSIMILAR (CODPROD, CODPROD2) values ('000001', '000003')");
    executar("insert into CADSIMILAR (CODPROD, CODPROD2) values ('000004', '000001')");
    // The column list deliberately lacks ESTOQUE and uses 2 decimals;
    // ConfiguracaoNovaValeNaPesquisaSeguinte depends on both to notice a changed configuration.
    executar("insert into CONFPESQUISA (TABELA, CAMPOS, DECIMAIS) values ('COMBOPRODUTO', "
             "'CODPROD#DESCRICAO#UNIDADESAIDA#PRECO#', 2)");
  }
  // The executor and the configuration callback are static and hold references to locals of
  // functions that have already returned, so both are replaced here before another test can open a
  // dialog. The settings file and globals go too, so no choice leaks into the next test.
  void TearDown() override
  {
    TExecutorModal::PRestaura();
    TFPesqProduto::setAbreConfiguracao({});
    UsuarioAtual.clear();
    QFile::remove(arquivoIni());
    VCodProdPesq.clear();
    VProdutoEncontrado.reset();
    TesteProdutos::TearDown();
  }
  static QString arquivoIni() { return FLocalizaArquivo(FPastaPrograma(), "Quorvane.ini"); }

  // Opens the search through its public entry point and runs the given steps where the modal loop
  // would be. The executor answers Rejected however the window was closed, so a true result from
  // FPesquisa can only come from what the window itself recorded.
  bool abre(const std::function<void(TJanelaProd&)>& roteiroJanela)
  {
    QPointer<TFPesqProduto> criada;
    TExecutorModal::setExecutor([&](QDialog* dlg) {
      TJanelaProd j{static_cast<TFPesqProduto*>(dlg)};
      // QPointer turns null when the dialog is destroyed. It is therefore the one thing that can
      // be asked about the dialog after the steps have run, when j.d may already dangle.
      criada = j.d;
      EXPECT_EQ(FPesqProduto, j.d);
      j.d->show();
      j.d->activateWindow();
      // Qt reports no focus widget while the application has no active window, and teclaProd would
      // then fail. The steps must wait for activation.
      EXPECT_TRUE(QTest::qWaitForWindowActive(j.d));
      roteiroJanela(j);
      // Closes a window that the steps left open. The order of the condition matters: criada is
      // tested before j.d is touched, because the steps may have destroyed the dialog.
      if (criada && j.d->isVisible()) j.d->close();
      return int(QDialog::Rejected);
    });
    const bool escolheu = TFPesqProduto::FPesquisa();
    // A deleteLater() normally waits for control to return to an event loop, which does not happen
    // here. Delivering the deferred deletions by hand is what allows the next check to find criada
    // null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(criada.isNull()) << "the dialog frees itself on closing";
    EXPECT_EQ(FPesqProduto, nullptr);
    return escolheu;
  }
  std::shared_ptr<TRoteiroMensagens> roteiro;
};

} // namespace

// Every case repeats the same search and differs only in how the window is left. Four ways hand
// over the current row, including the plain close box; Esc, Esc in a list and Sair return false
// and clear the code.
TEST_F(PesquisaProdutoJanela, ComoCadaFechamentoDeixaOsValores)
{
  const struct {
    const char* legenda;
    std::function<void(TJanelaProd&)> fecha;
    bool escolhe;
  } casos[] = {
    {"Enter na grade", [](TJanelaProd&) { teclaProd(Qt::Key_Return); }, true},
    {"duplo clique",
     [](TJanelaProd& j) {
       // Item views take mouse events on their viewport, and the position must fall inside a cell,
       // so the centre of row 0, column 0 is used.
       QTest::mouseDClick(j.grade()->viewport(), Qt::LeftButton, {},
                          j.grade()->visualRect(j.grade()->model()->index(0, 0)).center());
     },
     true},
    {"Finalizar", [](TJanelaProd& j) { QTest::mouseClick(j.botao("BitBtn2"), Qt::LeftButton); }, true},
    {"caixa de fechar", [](TJanelaProd& j) { j.d->close(); }, true},
    {"Esc", [](TJanelaProd&) { teclaProd(Qt::Key_Escape); }, false},
    // Esc over a dropped-down list closes the window too.
    {"Esc numa lista aberta",
     [](TJanelaProd& j) {
       // Uses the first list that is visible, enabled and not empty, then returns so that a single
       // popup is opened. Esc goes straight to the popup's view, since that is what has the
       // keyboard while the list is down.
       for (QComboBox* lista : j.d->findChildren<QComboBox*>())
         if (lista->isVisible() && lista->isEnabled() && lista->count() > 0) {
           lista->setFocus();
           lista->showPopup();
           QCoreApplication::processEvents();
           ASSERT_TRUE(lista->view()->isVisible());
           QTest::keyClick(lista->view(), Qt::Key_Escape);
           return;
         }
       ADD_FAILURE() << "nenhuma lista para abrir";
     },
     false},
    {"Sair", [](TJanelaProd& j) { QTest::mouseClick(j.botao("BtSair"), Qt::LeftButton); }, false},
  };
  for (const auto& c : casos) {
    // KG and 9 differ from the UN and 2.5 of product 000001. An accepted search must overwrite
    // them and a cancelled one must leave them, so neither outcome can pass by accident.
    VUnidadeProdPesq = "KG";
    VPrecoProdPesq = 9;
    const bool escolheu = abre([&](TJanelaProd& j) {
      EXPECT_EQ(j.d->windowTitle(), "Pesquisa de Produtos");
      j.pesquisa("parafuso");
      ASSERT_EQ(j.codigos(), QStringList({"000001", "000002"})) << c.legenda;
      // The first case relies on this: its Return goes to the focused widget, and only from the
      // grid does it choose the row.
      EXPECT_EQ(QApplication::focusWidget(), j.grade());
      c.fecha(j);
    });
    EXPECT_EQ(escolheu, c.escolhe) << c.legenda;
    if (c.escolhe) {
      EXPECT_EQ(VCodProdPesq, "000001") << c.legenda;
      EXPECT_EQ(VDescProdPesq, "PARAFUSO");
      EXPECT_EQ(VDesc2ProdPesq, "M10");
      EXPECT_EQ(VUnidadeProdPesq, "UN");
      EXPECT_DOUBLE_EQ(VPrecoProdPesq, 2.5);
    } else {
      EXPECT_TRUE(VCodProdPesq.isEmpty()) << c.legenda;
      EXPECT_TRUE(VDescProdPesq.isEmpty());
      EXPECT_EQ(VUnidadeProdPesq, "KG") << "the last unit is kept";
      EXPECT_DOUBLE_EQ(VPrecoProdPesq, 9);
    }
    // The last search is stored in upper case even when the window was cancelled, unlike the
    // product values above.
    EXPECT_EQ(VUltimaPesquisaProd, "PARAFUSO") << c.legenda;
  }
}

TEST_F(PesquisaProdutoJanela, ConfiguracoesGuardadasEModoNcmNao)
{
  abre([&](TJanelaProd& j) {
    EXPECT_EQ(j.texto()->text(), "") << "starts with the last search";
    j.radio("rbModo5")->setChecked(true);
    // The two groups are stored differently: rbModo5 is saved as the letter E, while rbOrdem1 and
    // rbEstoque4 are saved by their numbers, 1 and 4. Esc saves them too, although it cancels the
    // choice of a product.
    j.radio("rbOrdem1")->setChecked(true);
    j.radio("rbEstoque4")->setChecked(true);
    teclaProd(Qt::Key_Escape);
  });
  TIniArquivo ini(arquivoIni());
  EXPECT_EQ(ini.ReadString("FPesqProduto", "ProcurarProdutoPor"), "E");
  EXPECT_EQ(ini.ReadString("FPesqProduto", "Ordenar"), "1");
  EXPECT_EQ(ini.ReadString("FPesqProduto", "Estoque"), "4");
  abre([&](TJanelaProd& j) {
    EXPECT_TRUE(j.radio("rbModo5")->isChecked());
    EXPECT_TRUE(j.radio("rbOrdem1")->isChecked());
    EXPECT_TRUE(j.radio("rbEstoque4")->isChecked());
    // Closing with mode 8 selected must leave the stored E alone, so the next window comes back to
    // rbModo5 instead of a default.
    j.radio("rbModo8")->setChecked(true);
    teclaProd(Qt::Key_Escape);
  });
  abre([&](TJanelaProd& j) {
    EXPECT_TRUE(j.radio("rbModo5")->isChecked()) << "\"&NCM\" is not remembered";
    teclaProd(Qt::Key_Escape);
  });
  // An order index beyond the list selects the first order.
  TIniArquivo grava(arquivoIni());
  grava.WriteString("FPesqProduto", "Ordenar", "7");
  grava.UpdateFile();
  abre([&](TJanelaProd& j) {
    EXPECT_TRUE(j.radio("rbOrdem0")->isChecked());
    teclaProd(Qt::Key_Escape);
  });
  // The blocked and active choices, never shown, are kept as read until
  // "&Limpar" sets them to "Ambos".
  grava.WriteString("FPesqProduto", "ProdutosBloqueados", "0");
  // The two keys receive different values, 0 and 1, so a mix-up between them would show after the
  // window has read and rewritten the file.
  grava.WriteString("FPesqProduto", "ProdutosAtivos", "1");
  grava.UpdateFile();
  abre([&](TJanelaProd&) { teclaProd(Qt::Key_Escape); });
  EXPECT_EQ(TIniArquivo(arquivoIni()).ReadString("FPesqProduto", "ProdutosBloqueados"), "0");
  EXPECT_EQ(TIniArquivo(arquivoIni()).ReadString("FPesqProduto", "ProdutosAtivos"), "1");
  abre([&](TJanelaProd& j) {
    QTest::mouseClick(j.botao("BtNovaConsulta"), Qt::LeftButton);
    teclaProd(Qt::Key_Escape);
  });
  EXPECT_EQ(TIniArquivo(arquivoIni()).ReadString("FPesqProduto", "ProdutosBloqueados"), "2");
  EXPECT_EQ(TIniArquivo(arquivoIni()).ReadString("FPesqProduto", "ProdutosAtivos"), "2");
}

TEST_F(PesquisaProdutoJanela, ResultadoVazioAvisaELimpa)
{
  // This parameter selects the wording of the warning: 0 gives the longer text that mentions
  // deactivated or blocked products.
  executar("update PARAPESQ set EXIBEPRODBLOQDESATIVADO = 0");
  abre([&](TJanelaProd& j) {
    j.pesquisa("XYZ");
    EXPECT_EQ(roteiro->ultimoTexto(),
              "Não existem produtos cadastrados com essas iniciais.\nO produto procurado pode estar desativado/bloqueado.");
    EXPECT_EQ(j.texto()->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), j.texto());
    EXPECT_TRUE(j.codigos().isEmpty());
    teclaProd(Qt::Key_Escape);
  });
}

TEST_F(PesquisaProdutoJanela, SimilaresEVoltar)
{
  abre([&](TJanelaProd& j) {
    j.pesquisa("");
    ASSERT_EQ(j.codigos(), QStringList({"000001", "000002", "000003", "000004"}));
    // Asks for a repaint and lets it be delivered, three times over. If painting queried again for
    // rows already looked up, the counter below would pass 4.
    for (int i = 0; i < 3; ++i) j.grade()->repinta(), QApplication::processEvents();
    EXPECT_EQ(j.d->consultasSimilares(), 4) << "one similar query per product, however often painted";
    EXPECT_TRUE(j.botao("BtProdSim")->isVisible()) << "000001 has similars";
    QTest::mouseClick(j.botao("BtProdSim"), Qt::LeftButton);
    EXPECT_EQ(j.codigos(), QStringList({"000003", "000004"}));
    EXPECT_EQ(j.texto()->text(), "Similares do produto 000001 PARAFUSO");
    EXPECT_FALSE(j.texto()->isEnabled());
    EXPECT_TRUE(j.botao("BtVoltar")->isVisible());
    EXPECT_FALSE(j.botao("BtProdSim")->isVisible());
    QTest::mouseClick(j.botao("BtVoltar"), Qt::LeftButton);
    EXPECT_EQ(j.codigos().size(), 4);
    EXPECT_EQ(j.texto()->text(), "");
    // Going back puts the first row, 000001, under the cursor again, which is why BtProdSim is
    // expected to reappear. Moving to row 1 then hides it.
    EXPECT_EQ(j.grade()->registroAtual(), 0);
    EXPECT_TRUE(j.texto()->isEnabled());
    EXPECT_TRUE(j.botao("BtProdSim")->isVisible());
    j.grade()->setRegistroAtual(1);
    EXPECT_FALSE(j.botao("BtProdSim")->isVisible()) << "000002 has none";
    teclaProd(Qt::Key_Escape);
  });
}

TEST_F(PesquisaProdutoJanela, ConfigurarPesquisaSoMestreEAdmin)
{
  int aberturas = 0;
  TFPesqProduto::setAbreConfiguracao([&] { ++aberturas; });
  const struct {
    const char* usuario;
    bool pode;
  } casos[] = {{"JOAO", false}, {"ADMIN", true}, {"MESTRE", true}};
  for (const auto& c : casos) {
    UsuarioAtual = c.usuario;
    aberturas = 0;
    abre([&](TJanelaProd& j) {
      // The action is triggered directly for all three users, so the refusal has to come from its
      // handler. The counter shows whether the configuration was really opened, not merely whether
      // a message appeared.
      j.grade()->findChild<QAction*>("ConfigurarPesquisa")->trigger();
      teclaProd(Qt::Key_Escape);
    });
    EXPECT_EQ(aberturas, c.pode ? 1 : 0) << c.usuario;
    if (!c.pode)
      EXPECT_EQ(roteiro->ultimoTexto(), "Você não tem acesso a configuração dos campos de pesquisa.");
  }
}

// The configuration is read once by the window and again after "Configurar
// Pesquisa": the next search shows the columns and decimals just configured.
TEST_F(PesquisaProdutoJanela, ConfiguracaoNovaValeNaPesquisaSeguinte)
{
  UsuarioAtual = "ADMIN";
  // Plays the part of the configuration window: it adds ESTOQUE and goes from 2 to 3 decimals
  // while the search dialog is still open.
  TFPesqProduto::setAbreConfiguracao([&] {
    executar("update CONFPESQUISA set CAMPOS = 'CODPROD#DESCRICAO#PRECO#ESTOQUE#', DECIMAIS = 3 "
             "where TABELA = 'COMBOPRODUTO'");
  });
  abre([&](TJanelaProd& j) {
    j.pesquisa("parafuso");
    // The pointer is taken once and used after later searches, so the test also relies on the
    // dialog refilling this dataset instead of replacing it.
    TDadosMemoria* m = j.d->resultado();
    EXPECT_LT(m->indiceCampo("ESTOQUE"), 0);
    EXPECT_EQ(m->mascara("PRECO"), "##0.00");
    // A repeated search before any change must keep the mask at two decimals; only after the
    // action does DECIMAIS 3 turn ##0.00 into ##0.000.
    j.d->PPesquisaProd(false);
    EXPECT_EQ(m->mascara("PRECO"), "##0.00");
    j.grade()->findChild<QAction*>("ConfigurarPesquisa")->trigger();
    j.pesquisa("parafuso");
    ASSERT_EQ(j.codigos(), QStringList({"000001", "000002"}));
    EXPECT_GE(m->indiceCampo("ESTOQUE"), 0);
    EXPECT_EQ(m->mascara("PRECO"), "##0.000");
    teclaProd(Qt::Key_Escape);
  });
}

TEST_F(PesquisaProdutoJanela, FecharDescartaOsParametrosMasNaoOsRegistrosGuardados)
{
  const std::shared_ptr<TParacad> guardado = TParametrosBO::get()->getParaCad();
  ASSERT_TRUE(guardado);
  const QString antes = guardado->GetUsarlog();
  // Changes the row behind the loaded record. The shared pointer keeps the old object alive, so it
  // must still show the old value after the window closes, while a new getParaCad() reads Z.
  executar("update PARACAD set USARLOG = 'Z'");
  abre([&](TJanelaProd&) { teclaProd(Qt::Key_Escape); });
  EXPECT_EQ(guardado->GetUsarlog(), antes) << "the holder keeps its record";
  EXPECT_EQ(TParametrosBO::get()->getParaCad()->GetUsarlog(), "Z") << "the next reader loads afresh";
}

// The dialog with a result listed: nothing cut at the platform's font and
// the whole dialog on a 1366x768 screen.
TEST_F(PesquisaProdutoJanela, CabeNaTelaPequena)
{
  abre([&](TJanelaProd& j) {
    j.pesquisa("");
    ASSERT_EQ(j.codigos().size(), 4);
    QCoreApplication::processEvents();  // the layout pass a screen makes before painting
    const QStringList problemas = teste::problemasDeLayout(j.d);
    EXPECT_TRUE(problemas.isEmpty()) << problemas.join(QLatin1Char('\n')).toStdString();
    // frameGeometry includes the title bar and borders. The height may reach 768 - 40 = 728
    // pixels.
    EXPECT_LE(j.d->frameGeometry().width(), 1366);
    EXPECT_LE(j.d->frameGeometry().height(), 768 - 40);
    teclaProd(Qt::Key_Escape);
  });
}

// What the user sees at each step: the buttons and fields shown and enabled
// in the ordinary view, in the similar-products view and after "&Limpar",
// and the stock and grid captions that live while the result grid has the
// focus.
TEST_F(PesquisaProdutoJanela, EstadosPeloUsuario)
{
  executar("update PARATLM set MULTIPLASLOCALIZACOESPRODUTO = 1");
  // Only 000001 gets an application, so moving between the two rows found must show and hide
  // GridAplic.
  executar("insert into APLICACOES (CODAPLIC, APLICACAO) values ('000001', 'MOTOR')");
  executar("insert into PRODAPLIC (CODPROD, CODAPLIC) values ('000001', '000001')");
  struct TEstado {
    // The table below fills these flags by position, so their order must match the columns of
    // values there.
    bool textoHabilitado, modosHabilitados, voltar, similares, estoque, localizacoes, aplicacoes;
  };
  // The steps build on each other and cannot be reordered. Enter lands on 000001, which has
  // similars and an application; Down moves to 000002, which has neither, and Up returns. Clicking
  // the search field changes only the captions tied to the grid's focus.
  const struct {
    const char* passo;
    std::function<void(TJanelaProd&)> faz;
    TEstado esperado;
    QString texto;
  } passos[] = {
    {"aberta", [](TJanelaProd&) {}, {true, true, false, false, false, false, false}, ""},
    {"Enter na busca",
     [](TJanelaProd& j) {
       QTest::keyClicks(j.texto(), "parafuso");
       teclaProd(Qt::Key_Return);
     },
     {true, true, false, true, true, true, true}, "PARAFUSO"},
    {"seta para baixo na grade", [](TJanelaProd&) { teclaProd(Qt::Key_Down); },
     {true, true, false, false, true, true, false}, "PARAFUSO"},
    {"seta para cima na grade", [](TJanelaProd&) { teclaProd(Qt::Key_Up); },
     {true, true, false, true, true, true, true}, "PARAFUSO"},
    {"Similares", [](TJanelaProd& j) { EXPECT_TRUE(teste::clica(j.botao("BtProdSim"))); },
     {false, false, true, false, true, true, false}, "Similares do produto 000001 PARAFUSO"},
    {"Voltar", [](TJanelaProd& j) { EXPECT_TRUE(teste::clica(j.botao("BtVoltar"))); },
     {true, true, false, true, true, true, true}, "PARAFUSO"},
    {"clique na busca", [](TJanelaProd& j) { QTest::mouseClick(j.texto(), Qt::LeftButton); },
     {true, true, false, true, false, true, true}, "PARAFUSO"},
    {"Limpar", [](TJanelaProd& j) { EXPECT_TRUE(teste::clica(j.botao("BtNovaConsulta"))); },
     {true, true, false, false, false, false, false}, ""},
  };
  abre([&](TJanelaProd& j) {
    for (const auto& p : passos) {
      SCOPED_TRACE(p.passo);
      p.faz(j);
      const TEstado& e = p.esperado;
      EXPECT_EQ(j.texto()->isEnabled(), e.textoHabilitado);
      EXPECT_EQ(j.d->findChild<QWidget*>("ProcuraPor")->isEnabled(), e.modosHabilitados);
      EXPECT_EQ(j.botao("BtVoltar")->isVisible(), e.voltar);
      EXPECT_EQ(j.botao("BtProdSim")->isVisible(), e.similares);
      for (const char* n : {"LblEstoqueTitulo", "LblEstoque", "LblGradeTitulo", "LblGrade"})
        EXPECT_EQ(j.d->findChild<QWidget*>(n)->isVisible(), e.estoque) << n;
      EXPECT_EQ(j.botao("btnMultiplasLocalizacoes")->isVisible(), e.localizacoes);
      EXPECT_EQ(j.d->findChild<QWidget*>("GridAplic")->isVisible(), e.aplicacoes);
      for (const char* b : {"BtNovaConsulta", "BitBtn2", "BtSair"}) EXPECT_TRUE(teste::podeClicar(j.botao(b))) << b;
      EXPECT_EQ(j.texto()->text(), p.texto);
    }
    // The application code emptied and left with Enter drops the list down on
    // its next entry; the up arrow then stays in the list.
    auto* codigo = j.d->findChild<QLineEdit*>("edAplicacao");
    auto* lista = j.d->findChild<QComboBox*>("cbbMostraAplic");
    QTest::mouseClick(codigo, Qt::LeftButton);
    codigo->selectAll();
    QTest::keyClick(codigo, Qt::Key_Backspace);
    EXPECT_EQ(codigo->text(), "");
    // Anything but a digit is dropped (with a beep).
    QTest::keyClicks(codigo, "x");
    EXPECT_EQ(codigo->text(), "");
    teclaProd(Qt::Key_Return);
    // While a popup is open the focus may be reported on the combo box or on its view, so either
    // is accepted.
    EXPECT_TRUE(QApplication::focusWidget() == lista || QApplication::focusWidget() == lista->view());
    EXPECT_TRUE(lista->view()->isVisible()) << "the list is dropped down";
    EXPECT_EQ(lista->currentText(), "MOTOR");
    // The popup is closed and the focus put back on the box, so that the arrow key reaches the
    // closed list.
    lista->hidePopup();
    lista->setFocus();
    teclaProd(Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), lista);
    teclaProd(Qt::Key_Escape);
  });
}

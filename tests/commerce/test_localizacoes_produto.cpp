// The storage locations of a product: the full address climbed from the
// location tree (parents created after their children too), the shortened
// address of the list, the count in the status bar, inactive locations in
// red and the detail window of a double click.
#include "UProdutosTeste.h"
#include "URoteiroMensagens.h"
#include "UVerificaLayout.h"
#include "UCliqueUsuario.h"
#include "commerce/pesquisa/UFrmLocalProduto.h"
#include "commerce/pesquisa/UPesqProduto.h"
#include "core/base/UPastaPrograma.h"
#include "core/bd/UConexoesPrograma.h"
#include "commerce/pesquisa/ULocalizacaoestoquefilialDao.h"
#include "core/bd/UConexao.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UGradeDados.h"
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// Drives the product locations window and the address lookup behind it against a test database
// holding a small location tree. SetUp writes the tree and two products, and each test then links
// products to locations with relaciona before it opens a window. Windows that would wait for a
// user go through TExecutorModal, whose executor is replaced by a lambda that operates the window
// and returns a result. That executor is shared state, so TearDown restores it after each test.
class LocalizacoesProduto : public TesteProdutos {
protected:
  // The base class goes first because the inserts below need its database. Locations 10, 20 and 30
  // form one chain up to the root, 40 is the only one with ATIVO 0, and 50 and 60 sit on either
  // side of the length where the list starts to shorten an address.
  void SetUp() override
  {
    TesteProdutos::SetUp();
    roteiro = TRoteiroMensagens::instalar();
    // Parents newer than their children: ids grow towards the root.
    local(30, "NULL", "DEPOSITO", 1);
    local(20, "30", "CORREDOR 2", 1);
    local(10, "20", "PRATELEIRA 7", 1);
    local(40, "NULL", "GALPAO VELHO", 0);
    local(50, "NULL", QString(49, 'A'), 1);
    local(60, "NULL", QString(50, 'B'), 1);
    produto("000001", "DESCRICAO", "'PARAFUSO'");
    produto("000002", "DESCRICAO", "'PORCA'");
  }
  // Executors set by the tests capture locals of the test body by reference, and those no longer
  // exist here, so the executor is put back before the base class tears down.
  void TearDown() override
  {
    TExecutorModal::PRestaura();
    TesteProdutos::TearDown();
  }
  // The parent goes into the SQL without quotes, so the text "NULL" makes a root and "30" a plain
  // number. The id fills both CODLOCALIZACAO, as text, and ID_LOCALIZACAO.
  void local(int id, const QString& pai, const QString& descricao, int ativo)
  {
    executar(QStringLiteral("insert into LOCALIZACAOESTOQUEFILIAL (CODEMPRESA, CODLOCALIZACAO, ID_LOCALIZACAO, "
                            "ID_LOCALIZACAO_PAI, DESCRICAOENDERECO, ATIVO) values ('01', '%1', %1, %2, '%3', %4)")
               .arg(id)
               .arg(pai, descricao)
               .arg(ativo));
  }
  // The lot may be empty. LOCALIZACAO gets a fixed 'X', while the tests expect the address climbed
  // from the tree.
  void relaciona(const QString& prod, int id, const QString& lote)
  {
    executar(QStringLiteral("insert into RELACAOLOCALIZACAOPRODUTO (CODEMPRESA, ID_LOCALIZACAO, CODPROD, CODGRADE, "
                            "CODLOTE, USUARIO, LOCALIZACAO) values ('01', %1, '%2', '0000', '%3', 'ADMIN', 'X')")
               .arg(id)
               .arg(prod, lote));
  }
  std::shared_ptr<TRoteiroMensagens> roteiro;
};

} // namespace

TEST_F(LocalizacoesProduto, EnderecoCompletoDaRaizAteOLocal)
{
  TLocalizacaoestoquefilialDao dao(conexao());
  EXPECT_EQ(dao.FBuscaEndereco("10"), "DEPOSITO > CORREDOR 2 > PRATELEIRA 7");
  EXPECT_EQ(dao.FBuscaEndereco("20"), "DEPOSITO > CORREDOR 2");
  EXPECT_EQ(dao.FBuscaEndereco("30"), "DEPOSITO");
  // An id that is not in the table gives an empty text, not an error.
  EXPECT_EQ(dao.FBuscaEndereco("99"), "");
  EXPECT_EQ(TFrmLocalProduto::FEnderecoCompleto("10"), "DEPOSITO > CORREDOR 2 > PRATELEIRA 7");
  // A loop in the tree ends instead of failing.
  executar("update LOCALIZACAOESTOQUEFILIAL set ID_LOCALIZACAO_PAI = 10 where ID_LOCALIZACAO = 30");
  // 30 now hangs under 10, so the climb runs 10, 20, 30 and back to 10. Only the end of the climb
  // and a non-empty text are required, not a given address.
  EXPECT_FALSE(dao.FBuscaEndereco("10").isEmpty());

  EXPECT_EQ(localizacoesprod::FEnderecoResumido(QString(49, 'A')), QString(49, 'A'));
  // 50 characters are already too many: 47 are kept and three dots added, so the result is again
  // 50 long, while 49 pass unchanged.
  EXPECT_EQ(localizacoesprod::FEnderecoResumido(QString(50, 'B')), QString(47, 'B') + "...");
  EXPECT_EQ(localizacoesprod::FTextoQuantidade(1), "Produto em 1 localização");
  EXPECT_EQ(localizacoesprod::FTextoQuantidade(3), "Produto em 3 localizações");
}

TEST_F(LocalizacoesProduto, JanelaListaCadaRelacaoComSeuEndereco)
{
  // Five relations over four locations: the window shows one row per relation, so location 10
  // appears twice. The row of 000002 must stay out of the count.
  relaciona("000001", 10, "L1");
  relaciona("000001", 10, "L2");  // two lots of the product in one location
  relaciona("000001", 40, "");
  relaciona("000001", 50, "");
  relaciona("000001", 60, "");
  relaciona("000002", 30, "");
  TFrmLocalProduto j;
  // The codes carry spaces around them on purpose; they must find the same rows as the trimmed
  // ones.
  j.PCarrega(" 01 ", "000001 ");
  auto* grade = j.findChild<QTableWidget*>("GridLocalizacoes");
  ASSERT_EQ(grade->rowCount(), 5);
  EXPECT_EQ(j.findChild<QStatusBar*>("StatusBar1")->currentMessage(), "Produto em 5 localizações");
  EXPECT_EQ(j.findChild<QLabel*>("LblProduto")->text(), "Produto: 000001 -  PARAFUSO");
  // The addresses are looked up by content, so this test does not depend on the order of the rows.
  QStringList enderecos;
  for (int r = 0; r < grade->rowCount(); ++r) enderecos << grade->item(r, 3)->text();
  EXPECT_TRUE(enderecos.contains("DEPOSITO > CORREDOR 2 > PRATELEIRA 7"));
  EXPECT_TRUE(enderecos.contains(QString(49, 'A')));
  EXPECT_TRUE(enderecos.contains(QString(47, 'B') + "..."));
  for (int r = 0; r < grade->rowCount(); ++r) {
    const bool inativa = grade->item(r, 3)->text() == "GALPAO VELHO";
    // Comparing two booleans checks both directions: the inactive location is red and the others
    // are not.
    EXPECT_EQ(grade->item(r, 0)->foreground().color() == QColor(0xE9, 0x3F, 0x36), inativa) << r;
    EXPECT_EQ(grade->item(r, 5)->text(), "GRADE PADRÃO");
  }
  EXPECT_TRUE(grade->isColumnHidden(6)) << "lot control off";

  // The double click shows the whole address.
  QString mostrado;
  // Stands in for the modal wait: it reads the text of the detail window and returns at once, so
  // PDuploClique comes back without a user.
  TExecutorModal::setExecutor([&](QDialog* d) {
    mostrado = d->findChild<QPlainTextEdit*>("Memo")->toPlainText();
    return int(QDialog::Rejected);
  });
  // PDuploClique takes no row, so the row has to be made current first. The cell holds the
  // shortened text, yet the detail must show all 50 letters.
  for (int r = 0; r < grade->rowCount(); ++r)
    if (grade->item(r, 3)->text().startsWith("BBB")) grade->setCurrentCell(r, 0);
  j.PDuploClique();
  EXPECT_EQ(mostrado, "Localização: " + QString(50, 'B'));

  TFrmLocalProduto um;
  um.PCarrega("01", "000002");
  EXPECT_EQ(um.findChild<QStatusBar*>("StatusBar1")->currentMessage(), "Produto em 1 localização");
  // A product without relations gets a message in the label in place of its code and description.
  TFrmLocalProduto nenhum;
  nenhum.PCarrega("01", "000009");
  EXPECT_EQ(nenhum.findChild<QLabel*>("LblProduto")->text(), "Não existe localização(ões) para o produto selecionado");
}

// The window with its list filled, as the product search shows it: nothing
// cut at the platform's font and the whole window on a 1366x768 screen.
TEST_F(LocalizacoesProduto, CabeNaTelaPequena)
{
  // One address of three levels and one at the shortened length give the columns long texts to
  // fit.
  relaciona("000001", 10, "L1");
  relaciona("000001", 60, "");
  TFrmLocalProduto j;
  j.PCarrega("01", "000001");
  j.show();
  // Pending show and layout events must run first, or the sizes measured below would not be final.
  QCoreApplication::processEvents();
  const QStringList problemas = teste::problemasDeLayout(&j);
  EXPECT_TRUE(problemas.isEmpty()) << problemas.join(QLatin1Char('\n')).toStdString();
  // frameGeometry includes the window's frame and title bar. The height must leave 40 pixels of
  // the screen free, so at most 728.
  EXPECT_LE(j.frameGeometry().width(), 1366);
  EXPECT_LE(j.frameGeometry().height(), 768 - 40);
}

// The locations window as the product search opens it ("Visualizar
// localizações" on the current row), step by step: what it lists and shows,
// the detail of a double click, the sort of a title clicked twice, the grid
// and lot columns that follow the parameters, and Esc back to the search,
// which keeps its row and focus.
TEST_F(LocalizacoesProduto, EstadosPeloUsuario)
{
  // FPesquisa receives no connection, so the program-wide ones are pointed at this test's database
  // file.
  TConexoesPrograma::get()->configurar({caminhoBanco(), "SYSDBA", "masterkey"});
  // The ini file and the last search text outlive a single test; both are cleared so that the
  // search starts from a known state.
  QFile::remove(FLocalizaArquivo(FPastaPrograma(), "Quorvane.ini"));
  VUltimaPesquisaProd.clear();
  executar("insert into CONFPESQUISA (TABELA, CAMPOS, DECIMAIS) values ('COMBOPRODUTO', 'CODPROD#DESCRICAO#', 2)");
  executar("update PARATLM set MULTIPLASLOCALIZACOESPRODUTO = 1");
  executar("update PARAFAT set CONTROLEGRADE = 'S', CONTROLELOTE = 'N'");
  relaciona("000001", 10, "");
  relaciona("000001", 40, "");
  relaciona("000001", 60, "");
  QString detalhe;
  // Declared before the executor that captures it by reference and filled in further down; it must
  // be set before FPesquisa runs, since calling an empty std::function throws.
  std::function<void(QDialog*)> locais;
  // One executor serves the three windows and tells them apart by type. The calls nest: the
  // search's button opens the locations, whose double click opens the detail, and each returns
  // before the outer one goes on.
  TExecutorModal::setExecutor([&](QDialog* d) {
    if (auto* p = qobject_cast<TFPesqProduto*>(d)) {
      p->show();
      p->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(p));
      auto* texto = p->findChild<QLineEdit*>("EdtDescProd");
      texto->setFocus();
      QTest::keyClicks(texto, "par");
      QTest::keyClick(texto, Qt::Key_Return);
      auto* grade = p->findChild<TGradeDados*>("DbGridPesquisaProd");
      EXPECT_EQ(QApplication::focusWidget(), grade);
      EXPECT_TRUE(teste::clica(p->findChild<QPushButton*>("btnMultiplasLocalizacoes")));
      // Asked of the window and not of the application, because the search may not be active again
      // yet at this point.
      EXPECT_EQ(p->focusWidget(), grade) << "back on the search's grid";
      p->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(p));
      EXPECT_EQ(grade->registroAtual(), 0);
      QTest::keyClick(grade, Qt::Key_Escape);
    } else if (qobject_cast<TInformacaoDetalhada*>(d)) {
      d->show();
      d->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(d));
      detalhe = d->findChild<QPlainTextEdit*>("Memo")->toPlainText();
      EXPECT_TRUE(teste::clica(d->findChild<QPushButton*>("BtVoltar")));
    } else {
      d->show();
      d->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(d));
      locais(d);
      // A failed ASSERT inside locais leaves only that lambda, so the window could still be open
      // here.
      if (d->isVisible()) d->close();
    }
    return int(QDialog::Rejected);
  });
  locais = [&](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), "Localizações do produto");
    auto* grade = d->findChild<QTableWidget*>("GridLocalizacoes");
    const auto enderecos = [grade] {
      QStringList r;
      for (int l = 0; l < grade->rowCount(); ++l) r << grade->item(l, 3)->text();
      return r;
    };
    // An empty address list means that the order is not checked in that step.
    const struct {
      const char* passo;
      std::function<void()> faz;
      QStringList enderecos;  // column "Localizações", top to bottom
    } passos[] = {
      {"aberta", [] {}, {}},
      {"titulo clicado", [&] {
         // Mouse events of a header go to its viewport. The point lies 5 pixels inside column 3,
         // and the first click sorts ascending: BBB, DEPOSITO, GALPAO.
         QTest::mouseClick(grade->horizontalHeader()->viewport(), Qt::LeftButton, {},
                           QPoint(grade->horizontalHeader()->sectionViewportPosition(3) + 5, 5));
       },
       {QString(47, 'B') + "...", "DEPOSITO > CORREDOR 2 > PRATELEIRA 7", "GALPAO VELHO"}},
      {"titulo clicado de novo", [&] {
         QTest::mouseClick(grade->horizontalHeader()->viewport(), Qt::LeftButton, {},
                           QPoint(grade->horizontalHeader()->sectionViewportPosition(3) + 5, 5));
       },
       {"GALPAO VELHO", "DEPOSITO > CORREDOR 2 > PRATELEIRA 7", QString(47, 'B') + "..."}},
    };
    // The labels, the count and the hidden columns are checked again after each sort, which may
    // change only the order.
    for (const auto& p : passos) {
      SCOPED_TRACE(p.passo);
      p.faz();
      EXPECT_EQ(grade->rowCount(), 3);
      if (!p.enderecos.isEmpty()) EXPECT_EQ(enderecos(), p.enderecos);
      EXPECT_EQ(d->findChild<QLabel*>("LblProduto")->text(), "Produto: 000001 -  PARAFUSO");
      EXPECT_EQ(d->findChild<QStatusBar*>("StatusBar1")->currentMessage(), "Produto em 3 localizações");
      EXPECT_TRUE(d->findChild<QLabel*>("LblDica")->isVisible());
      EXPECT_TRUE(d->findChild<QLabel*>("LblDesativada")->isVisible());
      EXPECT_TRUE(teste::podeClicar(d->findChild<QPushButton*>("BtVoltar")));
      EXPECT_FALSE(grade->isColumnHidden(4)) << "grid control on";
      EXPECT_FALSE(grade->isColumnHidden(5));
      EXPECT_TRUE(grade->isColumnHidden(6)) << "lot control off";
    }
    // A double click shows the whole address of the row.
    int linha = -1;
    // The row is searched again because the sorts moved it; -1 stops the lambda at the ASSERT
    // below.
    for (int l = 0; l < grade->rowCount(); ++l)
      if (grade->item(l, 3)->text().startsWith("BBB")) linha = l;
    ASSERT_GE(linha, 0);
    const QRect celula = grade->visualItemRect(grade->item(linha, 3));
    // A plain click comes before the double click, as with a real mouse, and the coordinates are
    // those of the viewport.
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
    EXPECT_EQ(detalhe, "Localização: " + QString(50, 'B'));
    EXPECT_EQ(d->focusWidget(), grade);
    // The detail window had taken the activation, so the window must be active again before it
    // gets the key.
    d->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(d));
    QTest::keyClick(grade, Qt::Key_Escape);
    EXPECT_FALSE(d->isVisible()) << "Esc closes";
  };
  TFPesqProduto::FPesquisa();
  // Deletions requested with deleteLater wait for an event loop, so they are run by hand before
  // the global pointer is checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(FPesqProduto, nullptr);
  QFile::remove(FLocalizaArquivo(FPastaPrograma(), "Quorvane.ini"));
}

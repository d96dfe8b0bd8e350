// "Atualizar Preço de Venda" driven offscreen: the suggestion and margin
// pairs against the cost, the save mark toggled by Space, Enter and a double
// click, the keys an edited cell refuses, the numbered warning below cost,
// the cells drawn with two decimals, empty cells zeroed on leaving, and the
// grid handed back on confirmation only.
#include "URoteiroMensagens.h"
#include "UVerificaLayout.h"
#include "core/mensagens/UMessageUtil.h"
#include "purchasing/precovenda/UAtualizaPrecoVendaController.h"
#include "purchasing/precovenda/UFrmAtualizaPrecoVenda.h"
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <algorithm>

using namespace precovenda;

namespace {

// Two products: 000001 with cost 10,00; 000002 with cost 0.
std::unique_ptr<QTableWidget> jpv_grade()
{
  auto g = std::make_unique<QTableWidget>(2, kColunas);
  // Each row lists its cells in column order, and the loop below reads one text per column, so a
  // change to kColunas or to the column order must be repeated here. The tests rely on the blanks:
  // product 000002 has no text from its second price onwards, which is what the zeroing checks
  // look for.
  const QStringList linhas[] = {
    {"Ok", "000001", "ALFA", "UN", "9,00", "10,00", "12,00", "", "", "13,00", "14,00", "40,00", "15,00", "16,00",
     "60,00", "17,00", "18,00", "80,00"},
    {"Ok", "000002", "BETA", "CX", "0,00", "0,00", "5,00", "6,00", "0,00", "", "", "", "", "", "", "", "", ""}};
  for (int l = 0; l < 2; ++l)
    for (int c = 0; c < kColunas; ++c) g->setItem(l, c, new QTableWidgetItem(linhas[l][c]));
  return g;
}

void jpv_processa()
{
  // A handled event can post another, so a single pass might return before focus changes and
  // editor closing have settled.
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

} // namespace

// Every test gets its own shown window over a fresh two-row grid, so cells edited in one test do
// not reach the next. Message boxes are recorded in m_roteiro, where the tests count them and read
// their text.
class JanelaPrecoVenda : public ::testing::Test {
protected:
  void SetUp() override
  {
    m_roteiro = TRoteiroMensagens::instalar();
    m_janela = std::make_unique<TfrmAtualizaPrecoVenda>();
    m_janela->QtdeDecimais = 2;
    // Ownership of the grid goes to the window here, which is why the tests reach it through
    // grade() instead of keeping a pointer.
    m_janela->PAdotaGrid(jpv_grade());
    m_janela->show();
    m_janela->activateWindow();
    jpv_processa();
  }
  void TearDown() override
  {
    // The window goes first, while the message presenter is still in place; only then is the
    // global presenter cleared, so it does not outlast the test.
    m_janela.reset();
    TMessageUtil::setApresentador(nullptr);
  }
  QTableWidget* grade() { return m_janela->GridAtualPV(); }
  QString celula(int l, int c) { return grade()->item(l, c)->text(); }
  // Null while the current cell has no open editor, which the tests also use as proof that a key
  // was refused.
  QWidget* editor() { return grade()->indexWidget(grade()->currentIndex()); }
  void posiciona(int l, int c)
  {
    grade()->setCurrentCell(l, c);
    grade()->setFocus();
  }
  // Types the text into the cell (the first key opens its editor) and presses Enter.
  void digita(int l, int c, const QString& texto, int tecla = Qt::Key_Return)
  {
    posiciona(l, c);
    for (const QChar ch : texto) {
      // The target is looked up again for each character: the first key goes to the grid and opens
      // the editor, and the later ones must go to that editor.
      QWidget* alvo = editor() ? editor() : grade();
      QTest::keyClick(alvo, ch.toLatin1());
    }
    QTest::keyClick(editor() ? editor() : grade(), Qt::Key(tecla));
    jpv_processa();
  }

  std::shared_ptr<TRoteiroMensagens> m_roteiro;
  std::unique_ptr<TfrmAtualizaPrecoVenda> m_janela;
};

TEST_F(JanelaPrecoVenda, CadaCampoRecalculaOSeuPar)
{
  struct TCaso {
    int coluna;
    const char* digitado;
    int par;
    const char* esperado;
    const char* proprio;
  };
  // All rows use cost 10,00. A suggestion gives its margin as (15 / 10 - 1) * 100 = 50,00, and a
  // margin gives its suggestion as 10 * (1 + 5,5 / 100) = 10,55. The typed cell itself is
  // rewritten with two decimals, so 5,5 becomes 5,50.
  const TCaso casos[] = {
    {kColSugestao, "15", kColLucro, "50,00", "15,00"},   {kColLucro, "20", kColSugestao, "12,00", "20,00"},
    {kColSugestao2, "25", kColLucro2, "150,00", "25,00"}, {kColLucro3, "0", kColSugestao3, "10,00", "0,00"},
    {kColLucro4, "5,5", kColSugestao4, "10,55", "5,50"},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.coluna);
    digita(0, c.coluna, QString::fromLatin1(c.digitado));
    EXPECT_EQ(celula(0, c.par), QString::fromLatin1(c.esperado));
    EXPECT_EQ(celula(0, c.coluna), QString::fromLatin1(c.proprio));
    // kColLucro4 is the last column, so the final case stays where it is instead of moving right.
    EXPECT_EQ(grade()->currentColumn(), std::min(c.coluna + 1, kColunas - 1)) << "Enter moves right, up to the last";
  }
  EXPECT_TRUE(m_roteiro->caixas().isEmpty());

  // Cost 0: no partner recomputed, the red label shown for that row only.
  digita(1, kColSugestao, "15");
  EXPECT_EQ(celula(1, kColSugestao), "15,00");
  EXPECT_EQ(celula(1, kColLucro), "0,00");
  // isHidden() reads the label's own flag, so the result does not depend on whether its parents
  // are on screen.
  EXPECT_FALSE(m_janela->CustoZerado()->isHidden());
  posiciona(0, kColCusto);
  EXPECT_TRUE(m_janela->CustoZerado()->isHidden());
  EXPECT_EQ(m_janela->CustoZerado()->text(), QString::fromUtf8("Não será possível calcular o Lucro/ Sugestão deste "
                                                                "produto."));
}

TEST_F(JanelaPrecoVenda, SugestaoAbaixoDoCustoAvisaECopiaOCusto)
{
  digita(0, kColSugestao, "8");
  ASSERT_EQ(m_roteiro->caixas().size(), 1);
  EXPECT_EQ(m_roteiro->ultimoTexto(), QString::fromUtf8("O valor da 1ª sugestão não pode ser menor que o preço de custo "
                                                        "do produto para o item 000001."));
  // The refused 8 is replaced by the cost, not by the text the cell held before.
  EXPECT_EQ(celula(0, kColSugestao), "10,00");
  digita(0, kColSugestao3, "9,99");
  EXPECT_TRUE(m_roteiro->ultimoTexto().startsWith(QString::fromUtf8("O valor da 3ª sugestão")));
  EXPECT_EQ(celula(0, kColSugestao3), "10,00");
  // Leaving the cell brings its margin along.
  EXPECT_EQ(celula(0, kColLucro3), "0,00");
  // Up does not warn.
  digita(0, kColSugestao4, "7", Qt::Key_Up);
  // Still the two warnings from the first and third suggestions; 7,00 stays although it is below
  // the cost of 10,00.
  EXPECT_EQ(m_roteiro->caixas().size(), 2);
  EXPECT_EQ(celula(0, kColSugestao4), "7,00");
}

TEST_F(JanelaPrecoVenda, MarcaAlternadaPorEspacoEnterEDuploClique)
{
  posiciona(0, kColOk);
  QTest::keyClick(grade(), Qt::Key_Space);
  EXPECT_EQ(celula(0, kColOk), "");
  QTest::keyClick(grade(), Qt::Key_Space);
  EXPECT_EQ(celula(0, kColOk), "Ok");
  QTest::keyClick(grade(), Qt::Key_Return);
  EXPECT_EQ(celula(0, kColOk), "");
  EXPECT_EQ(grade()->currentColumn(), kColCodigo);
  const QRect r = grade()->visualItemRect(grade()->item(1, kColOk));
  ASSERT_TRUE(r.isValid());
  // Item rectangles are in viewport coordinates, so the mouse events go to the viewport and not to
  // the grid.
  QTest::mouseClick(grade()->viewport(), Qt::LeftButton, {}, r.center());
  QTest::mouseDClick(grade()->viewport(), Qt::LeftButton, {}, r.center());
  EXPECT_EQ(grade()->currentRow(), 1);
  EXPECT_EQ(celula(1, kColOk), "");
  // Space elsewhere toggles nothing and edits nothing.
  posiciona(1, kColCodigo);
  QTest::keyClick(grade(), Qt::Key_Space);
  EXPECT_EQ(celula(1, kColOk), "");
  EXPECT_EQ(editor(), nullptr);
}

TEST_F(JanelaPrecoVenda, SoDigitosEVirgula)
{
  // A letter on the cell opens no editor and changes nothing.
  posiciona(0, kColSugestao2);
  QTest::keyClick(grade(), 'a');
  EXPECT_EQ(editor(), nullptr);
  EXPECT_EQ(celula(0, kColSugestao2), "14,00");
  // Inside the editor letters and points are dropped.
  digita(0, kColSugestao2, "1a2.5,-5");
  // From 1a2.5,-5 the letter, the point and the minus sign are dropped, leaving 125,5, which is
  // stored as 125,50.
  EXPECT_EQ(celula(0, kColSugestao2), "125,50");
  // Columns outside the eight open no editor.
  posiciona(0, kColPreco);
  QTest::keyClick(grade(), '7');
  EXPECT_EQ(editor(), nullptr);
  EXPECT_EQ(celula(0, kColPreco), "12,00");
  // Ctrl+Delete is swallowed.
  posiciona(0, kColSugestao2);
  QTest::keyClick(grade(), Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(celula(0, kColSugestao2), "125,50");
  // Up to 9.999.999,99 digits and backspace are typed; above it nothing more.
  const auto tecla = [&](int k) { QTest::keyClick(editor() ? editor() : grade(), Qt::Key(k)); };
  // Backspace removes the last 9, leaving 9999999,9, and the 8 typed next makes 9999999,98. The
  // editor must stay open between these keys, so Return is sent separately.
  digita(0, kColSugestao3, "9999999,99", Qt::Key_Backspace);
  QTest::keyClick(editor() ? editor() : grade(), '8');
  tecla(Qt::Key_Return);
  jpv_processa();
  EXPECT_EQ(celula(0, kColSugestao3), "9999999,98");
  // The value may pass the limit by one digit: 1000000 is still below it, so the next 0 is
  // accepted and gives 10000000.
  digita(0, kColSugestao3, "100000001", Qt::Key_Backspace);
  tecla(Qt::Key_Return);
  jpv_processa();
  EXPECT_EQ(celula(0, kColSugestao3), "10000000,00");
}

TEST_F(JanelaPrecoVenda, TextoQueNaoEhNumeroFicaComoDigitado)
{
  // The editor accepts a comma more than once, so the bad number is only noticed on Enter. An
  // error box appears and the text is neither formatted nor replaced.
  digita(0, kColLucro, "1,2,3");
  ASSERT_FALSE(m_roteiro->caixas().isEmpty());
  EXPECT_EQ(m_roteiro->caixas().first().tipo, TTipoMensagem::Erro);
  EXPECT_EQ(celula(0, kColLucro), "1,2,3");
}

TEST_F(JanelaPrecoVenda, DesenhoComDuasCasasEVaziosZeradosAoSair)
{
  // Four decimals separate the two formats: drawing keeps two whatever this value is, while the
  // zeros written on leaving follow it and become 0,0000.
  m_janela->QtdeDecimais = 4;
  grade()->item(0, kColSugestao)->setText("12,3456");
  EXPECT_EQ(m_janela->FTextoDesenhado(0, kColSugestao), "12,35");
  EXPECT_EQ(m_janela->FTextoDesenhado(0, kColCusto), "10,00");
  EXPECT_EQ(m_janela->FTextoDesenhado(0, kColDescricao), "ALFA");
  EXPECT_EQ(m_janela->FTextoDesenhado(1, kColSugestao2), "") << "blank stays blank";
  // The focus leaves the grid.
  grade()->setFocus();
  QApplication::processEvents();
  // Moving the focus to another widget is what triggers the zeroing; blank cells in editable
  // columns are filled and existing texts such as 12,3456 are left alone.
  m_janela->findChild<QWidget*>(QStringLiteral("BtCancelaPV"))->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(celula(1, kColSugestao2), "0,0000");
  EXPECT_EQ(celula(1, kColLucro4), "0,0000");
  EXPECT_EQ(celula(1, kColPreco2), "") << "not an editable column";
  EXPECT_EQ(celula(0, kColSugestao), "12,3456");
  // The grid painted without trouble.
  grade()->viewport()->grab();
}

TEST_F(JanelaPrecoVenda, LeiauteEmTelaPequena)
{
  EXPECT_EQ(m_janela->windowTitle(), QString::fromUtf8("Atualizar Preço de Venda"));
  EXPECT_EQ(m_janela->size(), QSize(908, 402));
  // Only the size including the frame is compared with a 1366 x 768 screen; the rectangle is moved
  // to the origin so the window's position does not matter.
  EXPECT_TRUE(QRect(QPoint(0, 0), QSize(1366, 768)).contains(QRect(QPoint(0, 0), m_janela->frameGeometry().size())));
  EXPECT_EQ(teste::problemasDeLayout(m_janela.get()), QStringList());
  EXPECT_EQ(grade()->height(), 279);
  auto* cancelar = m_janela->findChild<QPushButton*>("BtCancelaPV");
  ASSERT_NE(cancelar, nullptr);
  EXPECT_EQ(cancelar->text(), "&Cancelar");
  EXPECT_EQ(cancelar->toolTip(), QString::fromUtf8("Aborta inclusão/alteração itens"));
}

TEST(JanelaPrecoVendaMostrar, ConfirmarDevolveCancelarDescarta)
{
  for (const char* botao : {"BtGravaPreco", "BtCancelaPV"}) {
    SCOPED_TRACE(botao);
    TfrmAtualizaPrecoVenda janela;
    janela.QtdeDecimais = 2;
    // Mostrar does not return until the window is closed, so the click has to be queued beforehand
    // and runs once its event loop starts.
    QTimer::singleShot(0, &janela, [&] { janela.findChild<QPushButton*>(botao)->click(); });
    auto grid = jpv_grade();
    // The unique_ptr is empty after the move, so this guarded pointer is what can still tell
    // whether the grid was destroyed.
    QPointer<QTableWidget> vigia(grid.get());
    auto devolvida = janela.Mostrar(std::move(grid));
    if (QByteArray(botao) == "BtGravaPreco") {
      ASSERT_NE(devolvida, nullptr);
      // A returned grid has no parent, so the unique_ptr is its sole owner and the window's
      // destructor will not delete it too.
      EXPECT_EQ(devolvida->parent(), nullptr);
      EXPECT_EQ(devolvida->item(1, kColSugestao2)->text(), "0,00") << "empty cells zeroed";
      EXPECT_EQ(devolvida->item(1, kColSugestao)->text(), "6,00");
      EXPECT_TRUE(janela.CustoZerado()->isHidden()) << "first row's cost is 10";
    } else {
      EXPECT_EQ(devolvida, nullptr);
      // Deletions requested with deleteLater wait for an event loop, so they are flushed by hand
      // before the pointer is checked.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      EXPECT_TRUE(vigia.isNull()) << "the cancelled grid is freed";
    }
  }
}

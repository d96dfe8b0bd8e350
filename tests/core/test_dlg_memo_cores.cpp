// The text-entry dialog, the order colours in PARACAD, and the colour
// button with its colour arithmetic.
#include "UBancoTeste.h"
#include "UCliqueUsuario.h"
#include "URoteiroMensagens.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UColorBtn.h"
#include "core/controles/UConfigCorPedidos.h"
#include "core/controles/UCores.h"
#include "core/controles/UDlgMemo.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UWallPaper.h"
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QPointer>
#include <QPushButton>
#include <QTest>

// The dialog is driven by an executor that takes the place of the modal loop: it fills the memo,
// presses the buttons and returns the result that FEditaTexto then works with.
TEST(DlgMemo, EditaTexto)
{
  auto roteiro = TRoteiroMensagens::instalar();
  const struct {
    const char* digitado;
    // The most lines accepted and the width at which lines are broken; 0 turns either one off.
    int limite, largura;
    bool aceito;
    const char* resultado;
  } casos[] = {
    {"linha 1\nlinha 2  \n\n", 0, 0, true, "linha 1\nlinha 2  \n\n"}, // no limits: exactly the memo's text
    {"um\ndois\ntres\nquatro\ncinco\nseis", 5, 0, false, "original"},
    {"um\ndois\ntres\nquatro\ncinco", 5, 0, true, "um\ndois\ntres\nquatro\ncinco"},
    {"abc def ghi jkl", 8, 8, true, "abc def \nghi jkl"},
    {"diga \"a b c d\" e fim  \n\n", 0, 6, true, "diga \n\"a b c d\" \ne fim"},
  };
  // At width 8, "abc def ghi jkl" breaks after "abc def ", whose last blank is the eighth
  // character. At width 6 the quoted "a b c d" stays in one piece although it is longer, and the
  // blanks and breaks at the end are dropped.
  for (const auto& c : casos) {
    TExecutorModal::setExecutor([&](QDialog* d) {
      d->show();
      auto* memo = d->findChild<QPlainTextEdit*>("Memo1");
      memo->setPlainText(QString::fromUtf8(c.digitado));
      teste::clica(d, "BtOk");
      // A refused text leaves the dialog open after "BtOk", so it has to be cancelled to end the
      // call.
      if (!c.aceito) {
        EXPECT_EQ(roteiro->ultimoTexto(), "A observação não pode conter mais do que 5 linhas!");
        teste::clica(d, "BtCancelar");
      }
      return d->result();
    });
    // The starting value shows that a refused or cancelled edit leaves the caller's text
    // untouched.
    QString texto = "original";
    EXPECT_EQ(TFDlgMemo::FEditaTexto("Obs", texto, c.limite, c.largura), c.aceito) << c.digitado;
    EXPECT_EQ(texto, QString::fromUtf8(c.resultado)) << c.digitado;
  }
  // The executor is shared by the whole process and holds references to locals of this test, so it
  // must not outlive it.
  TExecutorModal::PRestaura();
}

// One typed line over 60 characters keeps the first display lines of the
// memo: 3 for a text up to 180 characters, 17 for a longer one.
TEST(DlgMemo, LinhaUnicaLongaFicaComAsLinhasExibidas)
{
  auto roteiro = TRoteiroMensagens::instalar();
  QString palavras;
  // Each word takes 9 characters with its blank, so the loop ends with at least 400 and every
  // length below can be cut from the same text.
  for (int i = 0; palavras.size() < 400; ++i) palavras += QStringLiteral("palavra%1 ").arg(i % 10);
  const struct {
    int tamanho;
    int linhas;
  } casos[] = {{61, 3}, {150, 3}, {180, 3}, {181, 17}, {400, 17}};
  for (const auto& c : casos) {
    const QString digitado = palavras.left(c.tamanho);
    QStringList exibidas;
    TExecutorModal::setExecutor([&](QDialog* d) {
      d->show();
      auto* memo = d->findChild<QPlainTextEdit*>("Memo1");
      // A narrow memo wraps the text into more display lines than are kept, even at 61 characters.
      memo->setFixedWidth(90);  // a few words a line
      memo->setFocus();
      memo->setPlainText(digitado);
      QApplication::processEvents();
      const QTextBlock b = memo->document()->firstBlock();
      // Called for its effect, not its result: the plain text layout is done on demand, and the
      // lines of the block can be counted only after it.
      memo->document()->documentLayout()->blockBoundingRect(b);
      for (int i = 0; i < b.layout()->lineCount(); ++i)
        exibidas << b.text().mid(b.layout()->lineAt(i).textStart(), b.layout()->lineAt(i).textLength());
      // The display lines are gathered before this click, while the memo still holds the text as
      // typed.
      teste::clica(d, "BtOk");
      return d->result();
    });
    QString texto;
    ASSERT_TRUE(TFDlgMemo::FEditaTexto("Obs", texto, 0, 40)) << c.tamanho;
    // Without more lines than the limit nothing would be cut, and the checks below would prove
    // nothing.
    ASSERT_GT(exibidas.size(), c.linhas) << c.tamanho;
    QString esperado;
    // The kept lines are joined by breaks, and blanks and breaks are then taken off the end only;
    // a blank before an inner break stays.
    for (const QString& l : exibidas.mid(0, c.linhas)) esperado += l + '\n';
    while (esperado.endsWith(' ') || esperado.endsWith('\n')) esperado.chop(1);
    EXPECT_EQ(texto, esperado) << c.tamanho;
    EXPECT_EQ(texto.count('\n') + 1, c.linhas) << c.tamanho;
    // With the breaks removed the result must be a beginning of what was typed: text is lost only
    // at the end.
    EXPECT_TRUE(digitado.startsWith(QString(texto).remove('\n'))) << c.tamanho;
  }
  // Without the memo: the pieces at the width.
  EXPECT_EQ(TFDlgMemo::FQuebraLinhas(palavras.left(100), 20).count('\n') + 1, 3);
  TExecutorModal::PRestaura();
}

TEST(DlgMemo, MostraTextoSomenteLeitura)
{
  QString contador;
  // Both flags start at the opposite of what is expected, so an executor that never ran fails the
  // test.
  bool cancelarVisivel = true, somenteLeitura = false;
  TExecutorModal::setExecutor([&](QDialog* d) {
    contador = d->findChild<QLabel*>("LblLinhas")->text();
    // The dialog is not shown here, so isVisible() would be false for any button; isHidden() tells
    // whether this one was hidden itself.
    cancelarVisivel = !d->findChild<QPushButton*>("BtCancelar")->isHidden();
    somenteLeitura = d->findChild<QPlainTextEdit*>("Memo1")->isReadOnly();
    return 1;
  });
  TFDlgMemo::PMostraTexto("Anotações", "a\nb\nc");
  EXPECT_EQ(contador, "3 Linha(s)");
  EXPECT_FALSE(cancelarVisivel);
  EXPECT_TRUE(somenteLeitura);
  TExecutorModal::PRestaura();
}

// Enter presses "&Ok" only while the text is read-only; in the editable form
// it breaks the line. Esc closes without the text.
TEST(DlgMemo, TeclasPorForma)
{
  // A result of -1 stands for a dialog that is still open after the key.
  const struct {
    bool somenteLeitura;
    Qt::Key tecla;
    int resultado;
    const char* texto;
  } casos[] = {
    {true, Qt::Key_Return, QDialog::Accepted, "a"},
    {true, Qt::Key_Escape, QDialog::Rejected, "a"},
    {false, Qt::Key_Return, -1, "a\n"},
    {false, Qt::Key_Escape, QDialog::Rejected, "a"},
  };
  for (const auto& c : casos) {
    // No case expects -2, so it shows that the executor did not run.
    int resultado = -2;
    QString texto;
    TExecutorModal::setExecutor([&](QDialog* d) {
      d->show();
      d->activateWindow();
      QApplication::processEvents();
      auto* memo = d->findChild<QPlainTextEdit*>("Memo1");
      EXPECT_EQ(QApplication::focusWidget(), memo);
      // The cursor goes to the end so that Enter gives "a\n" and not "\na".
      memo->moveCursor(QTextCursor::End);
      QTest::keyClick(memo, c.tecla);
      texto = memo->toPlainText();
      resultado = d->isVisible() ? -1 : d->result();
      // A dialog left open by the key still has to give a result, so the call ends as cancelled.
      // The value checked was taken before that.
      return d->isVisible() ? int(QDialog::Rejected) : d->result();
    });
    if (c.somenteLeitura) {
      TFDlgMemo::PMostraTexto("Anotações", "a");
    } else {
      QString t = "a";
      TFDlgMemo::FEditaTexto("Anotações", t, 0, 0);
    }
    EXPECT_EQ(resultado, c.resultado) << c.somenteLeitura << " " << c.tecla;
    EXPECT_EQ(texto, QString::fromUtf8(c.texto)) << c.somenteLeitura << " " << c.tecla;
  }
  TExecutorModal::PRestaura();
}

// Opens the form on the test database and reads back through a second connection what it stored.
class CorPedidos : public TesteComBanco {
protected:
  void SetUp() override
  {
    TesteComBanco::SetUp();
    TConsulta q(conexao());
    q.setSQL("SELECT COUNT(*) FROM PARACAD");
    q.Open();
    // The colours are columns of a PARACAD row, so an empty table gets one; a row already there is
    // left alone.
    if (q.Fields(0).AsInteger() == 0) executar("INSERT INTO PARACAD (PORTACOMUNICACAO) VALUES (587)");
    // The program's own connections point at the same database file as conexao(), so what the form
    // writes can be read by cores().
    TConexoesPrograma::get()->configurar({caminhoBanco(), "SYSDBA", "masterkey"});
    roteiro = TRoteiroMensagens::instalar();
  }
  void TearDown() override
  {
    TExecutorModal::PRestaura();
    // These connections are closed before the base class takes down the database they are attached
    // to.
    TConexoesPrograma::get()->desconectarTodas();
    TesteComBanco::TearDown();
  }
  // The colour of invoiced orders comes first. A column never written reads as an empty text.
  QStringList cores()
  {
    TConsulta q(conexao());
    q.setSQL("SELECT COR_PEDIDOFATURADO, COR_PEDIDONAOFATURADO FROM PARACAD");
    q.Open();
    return {q.Fields(0).AsString(), q.Fields(1).AsString()};
  }
  std::shared_ptr<TRoteiroMensagens> roteiro;
};

TEST_F(CorPedidos, EscolheGravaELimpa)
{
  // The form deletes itself once it is saved and closed; the QPointer then turns null, which is
  // how the deletion is checked.
  QPointer<TFConfigCorPedidos> f = new TFConfigCorPedidos;
  f->show();
  auto* faturado = f->findChild<QLineEdit*>("EdCorFaturado");
  auto* naoFaturado = f->findChild<QLineEdit*>("EdCorNaoFaturado");
  EXPECT_EQ(f->focusWidget(), f->findChild<QPushButton*>("BtCorFaturado"));
  // Nothing configured: both show the window-text colour, nothing is written.
  EXPECT_EQ(TFConfigCorPedidos::FCorEdit(faturado), "clWindowText");
  EXPECT_EQ(TFConfigCorPedidos::FCorEdit(naoFaturado), "clWindowText");
  EXPECT_EQ(cores(), (QStringList{"", ""}));

  TExecutorModal::setEscolheCor([](const QColor&) { return QColor(0x12, 0x34, 0x56); });
  teste::clica(f, "BtCorFaturado");
  // An invalid colour is how the chooser reports a cancelled choice.
  TExecutorModal::setEscolheCor([](const QColor&) { return QColor(); }); // cancelled
  teste::clica(f, "BtCorNaoFaturado");
  EXPECT_EQ(faturado->palette().color(QPalette::Base), QColor(0x12, 0x34, 0x56));
  teste::clica(f, "BtGravar");
  // The text has the bytes in blue, green, red order, so 12 34 56 is stored as $00563412. The
  // field whose choice was cancelled is stored as "clBtnFace", no longer the "clWindowText" it
  // showed on opening.
  EXPECT_EQ(cores(), (QStringList{"$00563412", "clBtnFace"}));
  EXPECT_EQ(roteiro->ultimoTexto(), "A alteração entrará em vigor na próxima vez que abrir o Cadastro de Clientes.");
  // The deletion is only posted when the window closes. There is no running event loop to carry it
  // out, so it is sent here.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(f);

  // A second form shows that the colour is read back from the table and not kept in memory.
  f = new TFConfigCorPedidos;
  f->show();
  EXPECT_EQ(TFConfigCorPedidos::FCorEdit(f->findChild<QLineEdit*>("EdCorFaturado")), "$00563412");
  teste::clica(f, "BtLimpar");
  // Clearing writes both columns at once, without "BtGravar", and the window stays open.
  EXPECT_EQ(cores(), (QStringList{"clWindowText", "clWindowText"}));
  EXPECT_TRUE(f->isVisible());
  delete f.data();
}

// A failed save: its warning, nothing stored, then the notice and the window closed.
TEST_F(CorPedidos, FalhaAoGravarAvisaEFecha)
{
  QPointer<TFConfigCorPedidos> f = new TFConfigCorPedidos;
  f->show();
  // The column goes only after the form has opened, so that the saving fails and not the loading.
  executar("ALTER TABLE PARACAD DROP COR_PEDIDONAOFATURADO");
  teste::clica(f, "BtGravar");
  // The checks below index both boxes, so the test stops here if one is missing.
  ASSERT_EQ(roteiro->caixas().size(), 2);
  EXPECT_EQ(roteiro->caixas()[0].tipo, TTipoMensagem::Alerta);
  // Only the beginning is compared, because the reason after it depends on the error raised.
  EXPECT_TRUE(roteiro->caixas()[0].texto.startsWith("Problema ao gravar a configuração.\rMotivo: "));
  EXPECT_EQ(roteiro->caixas()[1].tipo, TTipoMensagem::Informacao);
  EXPECT_EQ(roteiro->caixas()[1].texto, "A alteração entrará em vigor na próxima vez que abrir o Cadastro de Clientes.");
  TConsulta q(conexao());
  // cores() cannot be used here, since it names the dropped column.
  q.setSQL("SELECT COR_PEDIDOFATURADO FROM PARACAD");
  q.Open();
  EXPECT_EQ(q.Fields(0).AsString(), "");
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(f);
}

TEST(Cores, ArtimeticaETexto)
{
  EXPECT_EQ(FCinza(QColor(10, 20, 30)), QColor(18, 18, 18)); // 17.5 rounds to even
  EXPECT_EQ(FCinza(QColor(255, 0, 0)), QColor(76, 76, 76));  // 76.5 rounds to even
  const struct {
    QColor cor;
    bool clareia;
  } casos[] = {
    {QColor(255, 255, 255), false}, {QColor(0, 0, 0), true}, {QColor(128, 128, 127), true}, // sum 383 is dark
    {QColor(128, 128, 128), false},
  };
  for (const auto& c : casos) {
    const QColor d = FDeslocaCor(c.cor, 50);
    // A light colour is moved darker and a dark one lighter. The turn lies between component sums
    // of 383 and 384.
    EXPECT_EQ(d.lightness() > c.cor.lightness(), c.clareia) << c.cor.name().toStdString();
  }
  // Hue, saturation and lightness run on a scale up to 240, not 360 or 255: pure red is 0, 240,
  // 120, and blue has hue 160, two thirds of the way round.
  const THsl hsl = FCorParaHsl(QColor(255, 0, 0));
  EXPECT_EQ(hsl.h, 0);
  EXPECT_EQ(hsl.s, 240);
  EXPECT_EQ(hsl.l, 120);
  EXPECT_EQ(FHslParaCor({160, 240, 120}), QColor(0, 0, 255));
  EXPECT_EQ(FHslParaCor({0, 0, 240}), QColor(255, 255, 255));
  EXPECT_EQ(FCorParaTexto(QColor(255, 0, 0)), "clRed");
  EXPECT_EQ(FCorParaTexto(QColor(1, 2, 3)), "$00030201");
  EXPECT_EQ(FTextoParaCor("$00030201"), QColor(1, 2, 3));
  // A system colour name has no fixed value; it is looked up in the application's palette.
  EXPECT_EQ(FTextoParaCor("clWindowText"), QApplication::palette().color(QPalette::WindowText));
}

TEST(Cores, CinzaDeImagens)
{
  QImage larga(7, 2, QImage::Format_RGB32);
  larga.fill(QColor(200, 10, 40));
  PCinzaBitmap(larga);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 7; ++x) EXPECT_EQ(larga.pixelColor(x, y), FCinza(QColor(200, 10, 40)));

  QImage png(2, 2, QImage::Format_ARGB32);
  png.fill(QColor(200, 10, 40, 100));
  PCinzaPng(png, 255);
  // The weights add up to 256, so the shift by 8 divides them out: (15400 + 1500 + 1160) >> 8
  // gives 70. With 255 the next step leaves it at 70, and the alpha of 100 must survive.
  const int g = (77 * 200 + 150 * 10 + 29 * 40) >> 8;
  const int esperado = (255 * g + 128) >> 8;
  EXPECT_EQ(QColor::fromRgba(png.pixel(1, 1)), QColor(esperado, esperado, esperado, 100));
}

TEST(ColorBtn, CoresDoBotao)
{
  QFrame painel;
  QPalette p = painel.palette();
  p.setColor(QPalette::Window, QColor(10, 100, 10));
  painel.setPalette(p);
  // The panel owns the button and deletes it. Its palette was set first, so the button finds the
  // colour to take over.
  auto* botao = new TColorBtn(&painel);
  EXPECT_TRUE(botao->ParentColor());
  EXPECT_EQ(botao->Color(), QColor(10, 100, 10));
  EXPECT_EQ(botao->corSobreposta(), FDeslocaCor(QColor(10, 100, 10), 50));
  botao->setColor(Qt::white);
  // Setting a colour of its own ends the following of the parent; turning that on again brings the
  // panel's colour back.
  EXPECT_FALSE(botao->ParentColor());
  EXPECT_LT(botao->corSobreposta().lightness(), 255); // white hovers darker
  botao->setParentColor(true);
  EXPECT_EQ(botao->Color(), QColor(10, 100, 10));

  QImage glifo(4, 4, QImage::Format_ARGB32);
  glifo.fill(Qt::transparent);
  glifo.setPixelColor(1, 1, QColor(255, 0, 0, 255));
  botao->setPicture(QPixmap::fromImage(glifo));
  // Converted to a format with alpha, so that both the opaque and the transparent pixel can be
  // read exactly.
  const QImage cinza = botao->FGlifoDesabilitado().toImage().convertToFormat(QImage::Format_ARGB32);
  const QColor c = cinza.pixelColor(1, 1);
  EXPECT_EQ(c.red(), c.green());
  EXPECT_EQ(c.green(), c.blue());
  EXPECT_EQ(c.alpha(), 255);
  // Greying must not fill in the transparent part of the glyph.
  EXPECT_EQ(cinza.pixelColor(0, 0).alpha(), 0);
  botao->setFocable(false);
  EXPECT_EQ(botao->focusPolicy(), Qt::NoFocus);
  botao->setEnabled(false);
  botao->resize(40, 20);
  EXPECT_FALSE(botao->grab().isNull()); // paints disabled without failing

  // Declared after the panel, so it is destroyed first and the panel never tries to delete an
  // object on the stack.
  TWallPaper papel(&painel);
  papel.setPicture(QPixmap::fromImage(glifo));
  EXPECT_TRUE(papel.isHidden());
  // The widget takes the size of its picture, here 4 by 4.
  EXPECT_EQ(papel.size(), QSize(4, 4));
}

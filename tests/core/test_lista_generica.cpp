// The shared list of coded messages: adding, showing, confirming, exporting.
#include "UCliqueUsuario.h"
#include "URoteiroMensagens.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UGradeDados.h"
#include "core/controles/UListaGenerica.h"
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {
// Fixture for the shared list. Tests reach the window through static calls, so TearDown destroys
// it to keep rows, caption and check box from leaking into the next test. It also puts back the
// modal executor: the lambdas the tests install capture their locals by reference and must not be
// called once the test body has ended.
class ListaGenerica : public ::testing::Test {
protected:
  void SetUp() override { roteiro = TRoteiroMensagens::instalar(); }
  void TearDown() override
  {
    TfrmListaGenerica::PDestroiLista();
    TExecutorModal::PRestaura();
  }
  std::shared_ptr<TRoteiroMensagens> roteiro;
};

// Looks a column up by its title and takes the first match. A title that no column has gives
// false, the same answer as a hidden column, so a false result does not prove that the column
// exists. The dialog must contain DBGrid1, since the pointer is used unchecked.
bool colunaVisivel(QDialog* d, const QString& titulo)
{
  auto* g = d->findChild<TGradeDados*>("DBGrid1");
  for (int c = 0; c < g->quantidadeColunas(); ++c)
    if (g->coluna(c).titulo == titulo) return g->coluna(c).visivel;
  return false;
}
} // namespace

TEST_F(ListaGenerica, AdicionaSemRepetir)
{
  EXPECT_EQ(TfrmListaGenerica::FQuantidadeItens(), 0);
  // The second call repeats the first and adds nothing. The third differs in type and message, so
  // it counts as another row although code and description are the same.
  TfrmListaGenerica::FAdicionaItem("001", "Cliente A", "", 1, "", "CPF repetido");
  TfrmListaGenerica::FAdicionaItem("001", "Cliente A", "", 1, "", "CPF repetido");
  TfrmListaGenerica::FAdicionaItem("001", "Cliente A", "", 2, "", "Outra mensagem");
  const QString longa = QString(100, 'x');
  // The two messages have 101 characters and differ in the last one alone. Cut to 100 they are
  // equal, so the second is taken for a repetition.
  TfrmListaGenerica::FAdicionaItem("002", "B", "", 0, "", longa + "1");
  TfrmListaGenerica::FAdicionaItem("002", "B", "", 0, "", longa + "2"); // same first 100 characters
  // Five calls leave three rows: two for Cliente A and one for B. Of these, types 1 and 2 count as
  // alert or error and the type 0 row does not, which gives 2 below.
  EXPECT_EQ(TfrmListaGenerica::FQuantidadeItens(), 3);
  EXPECT_EQ(TfrmListaGenerica::FQuantidadeAlertasErros(), 2);
  // The stored message is the cut one, without the final "1".
  EXPECT_EQ(TfrmListaGenerica::instancia()->dados()->valor(2, "Mensagem").toString(), longa);
  EXPECT_EQ(TfrmListaGenerica::instancia()->dados()->valor(0, "CodDesc").toString(), "001 - Cliente A");
  TfrmListaGenerica::PLimpaLista();
  EXPECT_EQ(TfrmListaGenerica::FQuantidadeItens(), 0);
}

TEST_F(ListaGenerica, NaoExibirInformacoes)
{
  int mostrada = 0;
  // Stands in for the modal loop: it counts the dialogs that would have been shown, presses Ok and
  // hands back the dialog's result, so nothing waits for a user.
  TExecutorModal::setExecutor([&](QDialog* d) {
    ++mostrada;
    d->findChild<QPushButton*>("BtOk")->click();
    return d->result();
  });
  TfrmListaGenerica::instancia()->findChild<QCheckBox*>("ChkNaoExibir")->setChecked(true);
  // With the box checked, a type 0 item is refused on arrival, so the list stays empty and has
  // nothing to show.
  TfrmListaGenerica::FAdicionaItem("1", "x", "", 0, "", "informação");
  EXPECT_EQ(TfrmListaGenerica::FQuantidadeItens(), 0);
  TfrmListaGenerica::PMostraLista(false);
  EXPECT_EQ(mostrada, 0);
  // The box is cleared just long enough for the information row to get in, then checked again.
  // This reaches the other path, where the row is already there and it is the showing that is held
  // back.
  TfrmListaGenerica::instancia()->findChild<QCheckBox*>("ChkNaoExibir")->setChecked(false);
  TfrmListaGenerica::FAdicionaItem("1", "x", "", 0, "", "informação");
  TfrmListaGenerica::instancia()->findChild<QCheckBox*>("ChkNaoExibir")->setChecked(true);
  TfrmListaGenerica::PMostraLista(false); // only information rows: not shown
  EXPECT_EQ(mostrada, 0);
  // An alert is accepted with the box still checked, and one such row is enough for the window to
  // appear.
  TfrmListaGenerica::FAdicionaItem("2", "y", "", 1, "", "alerta");
  TfrmListaGenerica::PMostraLista(false);
  EXPECT_EQ(mostrada, 1);
  EXPECT_EQ(TfrmListaGenerica::FQuantidadeItens(), 0); // closing empties the rows
}

TEST_F(ListaGenerica, ListaSimplesEInconsistencias)
{
  // An empty legend gives the mode's default title; a given one replaces it. The message column
  // follows the first flag, not the legend.
  const struct {
    bool simples;
    const char* legenda;
    const char* titulo;
    bool mensagem;
  } casos[] = {
    {true, "", "Lista", false},
    {false, "", "Lista de Inconsistências", true},
    {true, "Clientes com o mesmo CPF", "Clientes com o mesmo CPF", false},
  };
  for (const auto& c : casos) {
    QString titulo;
    // The variable grade starts true, the opposite of what is expected, so a pass in which the
    // executor never ran fails at the last check.
    bool mensagem = false, grade = true;
    TExecutorModal::setExecutor([&](QDialog* d) {
      titulo = d->windowTitle();
      mensagem = colunaVisivel(d, "Informação/Alerta/Erro");
      grade = colunaVisivel(d, " ");
      d->findChild<QPushButton*>("BtOk")->click();
      return d->result();
    });
    TfrmListaGenerica::FAdicionaItem("1", "x", "", -1, "", "m");
    TfrmListaGenerica::PMostraLista(c.simples, c.legenda);
    EXPECT_EQ(titulo, QString::fromUtf8(c.titulo));
    EXPECT_EQ(mensagem, c.mensagem);
    EXPECT_FALSE(grade); // no row has a grade
  }
}

TEST_F(ListaGenerica, ConfirmacaoSimNao)
{
  for (const char* botao : {"BtOk", "BtNao"}) {
    TfrmListaGenerica::FAdicionaItem("0001", "Cliente", "", -1, "", "");
    TfrmListaGenerica::PPreparaConfirmacao(true, "Deseja continuar?", false, true);
    TfrmListaGenerica* f = TfrmListaGenerica::instancia();
    EXPECT_EQ(f->findChild<QPushButton*>("BtOk")->text(), "&Sim");
    // Uses isHidden because the window is not on screen yet: isVisible would be false for any
    // child of an unshown window, whatever its own state.
    EXPECT_FALSE(f->findChild<QPushButton*>("BtNao")->isHidden());
    EXPECT_EQ(f->windowTitle(), "Atenção");
    TExecutorModal::setExecutor([&](QDialog* d) {
      d->findChild<QPushButton*>(botao)->click();
      return d->result();
    });
    // Preparing does not show the window, so the test runs it itself. The result comes from the
    // button pressed: Accepted for BtOk, Rejected for BtNao.
    const int r = TExecutorModal::FExecuta(f);
    EXPECT_EQ(r, QString(botao) == "BtOk" ? QDialog::Accepted : QDialog::Rejected);
  }
}

TEST_F(ListaGenerica, DetalheEEscPerguntam)
{
  TfrmListaGenerica::FAdicionaItem("1", "x", "", 2, "o detalhe do erro", "erro");
  TfrmListaGenerica::PPreparaConfirmacao(false, "", true, false);
  TfrmListaGenerica* f = TfrmListaGenerica::instancia();
  auto* g = f->findChild<TGradeDados*>("DBGrid1");
  // Emits the grid's signal directly for the first row, fifth column, so no mouse position or
  // visible cell is needed. The item's type 2 makes the box an error, and its text is the detail,
  // not the message.
  emit g->doubleClicked(g->model()->index(0, 4));
  // Stops the test here if no box was recorded, since the next line reads the first one.
  ASSERT_EQ(roteiro->caixas().size(), 1);
  EXPECT_EQ(roteiro->caixas()[0].tipo, TTipoMensagem::Erro);
  EXPECT_EQ(roteiro->ultimoTexto(), "o detalhe do erro");
  // The answer is set before the key is sent, because the question is asked while the event is
  // being handled. No keeps the window open; the later yes closes it.
  roteiro->responder(false);
  f->show();
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(f, &esc);
  EXPECT_EQ(roteiro->ultimoTexto(), "Deseja fechar esta tela?");
  EXPECT_TRUE(f->isVisible());
  roteiro->responder(true);
  QApplication::sendEvent(f, &esc);
  EXPECT_FALSE(f->isVisible());
}

TEST_F(ListaGenerica, Exporta)
{
  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath("Lista.txt");
  // Takes the place of the save dialog: checks the title and the suggested name, then returns a
  // path inside the temporary folder.
  TExecutorModal::setArquivoSalvar([&](const QString& titulo, const QString& nome) {
    EXPECT_EQ(titulo, "Salvar");
    EXPECT_EQ(nome, "Lista.txt");
    return arquivo;
  });
  TfrmListaGenerica* f = TfrmListaGenerica::instancia();
  f->PExporta();
  EXPECT_EQ(roteiro->ultimoTexto(), "Não há dados para exportar.");
  TfrmListaGenerica::FAdicionaItem("12", "Dez letras", "", 1, "", "A mensagem inteira");
  // Preparing the list gives it the caption that the file must carry as its first line.
  TfrmListaGenerica::PPreparaConfirmacao(false, "", false, false);
  f->PExporta();
  EXPECT_EQ(roteiro->ultimoTexto(), "Dados exportados com sucesso. Arquivo disponível em: " + arquivo);
  QFile a(arquivo);
  ASSERT_TRUE(a.open(QIODevice::ReadOnly));
  const QStringList linhas = QString::fromUtf8(a.readAll()).split('\n');
  // Guards the indexes up to 3 used below.
  ASSERT_GE(linhas.size(), 4);
  EXPECT_EQ(linhas[0], "Lista de Inconsistências");
  EXPECT_EQ(linhas[1], "");
  // The code takes nine characters with its padding, the description 50 plus a space. The heading
  // of the message is padded to 100 as well, but the message in the row below is followed by a
  // single space.
  EXPECT_EQ(linhas[2], "Código   " + QString("Descrição").leftJustified(50) + " " +
                         QString("Informação/Alerta/Erro").leftJustified(100) + " ");
  EXPECT_EQ(linhas[3], "12       " + QString("Dez letras").leftJustified(50) + " A mensagem inteira ");
}

// The window in each of the forms its callers give it: caption, the buttons
// the user can press, the legend and the box on screen, the columns shown and
// the button holding the focus.
TEST_F(ListaGenerica, EstadosPorModo)
{
  using Abre = std::function<void()>;
  // The order matters here and in the list of columns: the names found are collected in this order
  // and compared as lists with those of each case.
  const QStringList botoes{"BtExportar", "BtOk", "BtNao", "BtSair"};
  const QStringList colunas{"Código", "Descrição", "", "Informação/Alerta/Erro", "Detalhes"};
  const struct {
    const char* modo;
    Abre abre;
    const char* legenda;
    QStringList ativos;
    const char* textoOk;
    bool legendaVisivel, caixaVisivel, confirmacaoVisivel;
    QStringList colunasVisiveis;
    const char* foco;
  } casos[] = {
    {"lista simples", [] { TfrmListaGenerica::PMostraLista(true); }, "Lista", {"BtExportar", "BtOk"}, "&Ok", false,
     false, false, {"Código", "Descrição"}, "DBGrid1"},
    {"inconsistências", [] { TfrmListaGenerica::PMostraLista(false); }, "Lista de Inconsistências",
     {"BtExportar", "BtOk"}, "&Ok", true, true, false, {"Código", "Descrição", "Informação/Alerta/Erro", "Detalhes"},
     "DBGrid1"},
    {"inconsistências sem a caixa", [] { TfrmListaGenerica::PMostraLista(false, "Rejeições", false, true); },
     "Rejeições", {"BtExportar", "BtOk"}, "&Ok", true, false, false,
     {"Código", "Descrição", "Informação/Alerta/Erro", "Detalhes"}, "DBGrid1"},
    {"confirmação", [] {
       // PMostraLista prepares and runs the window in one call; the confirmation forms do it in
       // two, so the executor is reached from here.
       TfrmListaGenerica::PPreparaConfirmacao(true, "Deseja continuar?", false, true);
       TExecutorModal::FExecuta(TfrmListaGenerica::instancia());
     },
     "Atenção", {"BtExportar", "BtOk", "BtNao"}, "&Sim", false, false, true, {"Código", "Descrição"},
     "BtNao"},
    {"lista para confirmar", [] {
       TfrmListaGenerica::PPreparaConfirmacao(false, "", true, false);
       TExecutorModal::FExecuta(TfrmListaGenerica::instancia());
     },
     "Lista de Inconsistências", {"BtExportar", "BtOk"}, "&Ok", true, true, false,
     {"Código", "Descrição", "Informação/Alerta/Erro", "Detalhes"}, "DBGrid1"},
  };
  for (const auto& c : casos) {
    // A new window for each mode, so that buttons, columns and focus set by the previous one
    // cannot carry over.
    TfrmListaGenerica::PDestroiLista();
    TfrmListaGenerica::FAdicionaItem("0001", "Cliente", "", 1, "", "CPF repetido");
    bool mostrada = false;
    TExecutorModal::setExecutor([&](QDialog* d) {
      mostrada = true;
      // The window is really shown and activated, and pending events are processed, because
      // isVisible and the focus widget mean nothing for a window that is not on screen.
      d->show();
      d->activateWindow();
      QApplication::processEvents();
      EXPECT_EQ(d->windowTitle(), QString::fromUtf8(c.legenda)) << c.modo;
      QStringList ativos;
      for (const QString& n : botoes)
        if (teste::podeClicar(d->findChild<QPushButton*>(n))) ativos << n;
      EXPECT_EQ(ativos, c.ativos) << c.modo;
      EXPECT_EQ(d->findChild<QPushButton*>("BtOk")->text(), c.textoOk) << c.modo;
      EXPECT_EQ(d->findChild<QWidget*>("GbLegenda")->isVisible(), c.legendaVisivel) << c.modo;
      EXPECT_EQ(d->findChild<QWidget*>("ChkNaoExibir")->isVisible(), c.caixaVisivel) << c.modo;
      EXPECT_EQ(d->findChild<QWidget*>("GbConfirmacao")->isVisible(), c.confirmacaoVisivel) << c.modo;
      QStringList visiveis;
      for (const QString& t : colunas)
        if (!t.isEmpty() && colunaVisivel(d, t)) visiveis << t;
      EXPECT_EQ(visiveis, c.colunasVisiveis) << c.modo;
      const QWidget* foco = QApplication::focusWidget();
      // With no focus at all the name is empty and the comparison fails, instead of a null pointer
      // being used.
      EXPECT_EQ(foco ? foco->objectName() : QString(), c.foco) << c.modo;
      teste::clica(d, c.ativos.contains("BtNao") ? "BtNao" : "BtOk");
      return d->result();
    });
    c.abre();
    // The checks above live inside the executor. Without this one, a mode that never opened the
    // window would pass.
    EXPECT_TRUE(mostrada) << c.modo;
  }
}

// The selection dialogs: several codes of a register table in one text, and
// the point-of-sale prices.
#include "UBancoTeste.h"
#include "UCliqueUsuario.h"
#include "URoteiroMensagens.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UDlgMultiSelecao.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UGradeDados.h"
#include "core/controles/USelecaoAvulso.h"
#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

namespace {

// Drives the selection dialogs with no user present. Each dialog test installs a function in
// TExecutorModal, which is handed the open dialog, ticks rows, presses buttons or keys and returns
// the dialog's result; the test then compares the text the selection call gives back. The fixture
// refills FILIAIS and STATUSPREVENDA for each of its tests, so expected codes and row counts rest
// on those inserts. The tests of the generated SQL and of the prices use no fixture.
class SelecaoMultipla : public TesteComBanco {
protected:
  void SetUp() override
  {
    TesteComBanco::SetUp();
    // Left-over branches would change the row counts, such as the two rows expected once '01' is
    // filtered out.
    executar("DELETE FROM FILIAIS");
    // A status register in the shape this dialog reads.
    executar("DROP TABLE STATUSPREVENDA");
    executar("CREATE TABLE STATUSPREVENDA (CODIGO VARCHAR(5), DESCRICAO VARCHAR(40))");
    for (const char* st : {"('1', 'ABERTA')", "('2', 'CONFERIDA')", "('3', 'FATURADA')"})
      executar(QString("INSERT INTO STATUSPREVENDA (CODIGO, DESCRICAO) VALUES ") + st);
    for (const char* f : {"('01', 'MATRIZ')", "('02', 'FILIAL NORTE')", "('03', 'FILIAL SUL')"})
      executar(QString("INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA) VALUES ") + f);
    // PSelecaoMultipla is given no connection, so the program's connections are pointed at the
    // same database the rows above went into.
    TConexoesPrograma::get()->configurar({caminhoBanco(), "SYSDBA", "masterkey"});
    roteiro = TRoteiroMensagens::instalar();
  }
  void TearDown() override
  {
    // The executor is set through a static call and outlives the test body, while several of the
    // lambdas hold references to that body's locals; it has to go before another test runs.
    TExecutorModal::PRestaura();
    TConexoesPrograma::get()->desconectarTodas();
    TesteComBanco::TearDown();
  }
  std::shared_ptr<TRoteiroMensagens> roteiro;
};

// Shows the dialog and drives it: each action is the code of a row to tick with the
// space bar, "+" for "Marcar Todos" or "-" for "Desmarcar Todos"; then
// presses the button named.
std::function<int(QDialog*)> roteiroDialogo(QStringList acoes, const char* botao, QString* legenda = nullptr,
                                            bool* infoVisivel = nullptr)
{
  // Captures by copy because the function runs after this call has returned. Only the pointers are
  // copied, so the targets of legenda and infoVisivel must live until the dialog has run.
  return [=](QDialog* d) {
    // show() returns at once, unlike exec(), so the steps below can run; processEvents then
    // delivers the pending show events before the first click.
    d->show();
    QApplication::processEvents();
    auto* grade = d->findChild<TGradeDados*>("DBGrid1");
    auto* dados = static_cast<TFDlgMultiSelecao*>(d)->dados();
    if (legenda) *legenda = d->windowTitle();
    // isHidden() tells whether the button itself was hidden, whatever the state of its parents.
    if (infoVisivel) *infoVisivel = !d->findChild<QPushButton*>("BtInformacao")->isHidden();
    for (const QString& a : acoes) {
      if (a == "+") teste::clica(d, "BtMarcarTodos");
      else if (a == "-") teste::clica(d, "BtDesmarcarTodos");
      else {
        // The code must belong to a row: with no match the current row stays where it was and the
        // space bar acts on that one.
        for (int l = 0; l < dados->RecordCount(); ++l)
          if (dados->valor(l, "Codigo").toString() == a) grade->setRegistroAtual(l);
        QKeyEvent espaco(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
        QApplication::sendEvent(grade, &espaco);
      }
    }
    teste::clica(d, botao);
    return d->result();
  };
}

} // namespace

// Codes come back joined by "/" in the order they were ticked: "03" then "01" gives "03/01", not
// table order. The space bar toggles, so "01" on an initial "01/03" leaves "03". Cancelling gives
// back the initial text even after "02" was ticked.
TEST_F(SelecaoMultipla, Resultados)
{
  const struct {
    const char* inicial;
    QStringList acoes;
    const char* botao;
    const char* resultado;
  } casos[] = {
    {"", {"01", "03"}, "BtOk", "01/03"},
    {"", {"03", "01"}, "BtOk", "03/01"},
    {"01/03", {"01"}, "BtOk", "03"},
    {"01/03", {"02"}, "BtCancelar", "01/03"},
    {"01/03", {"01", "03"}, "BtOk", ""},
    // A code that is no longer a row cannot be unticked and stays.
    {"99/02", {"02"}, "BtOk", "99"},
  };
  for (const auto& c : casos) {
    QString legenda;
    // Starts as true, and resultado below as "lixo", so the checks fail if the dialog never writes
    // them.
    bool info = true;
    TExecutorModal::setExecutor(roteiroDialogo(c.acoes, c.botao, &legenda, &info));
    QString resultado = "lixo";
    PSelecaoMultipla("FILIAIS", "CodEmpresa", "NomeEmpresa", resultado, "", "", c.inicial, "Seleção de Filiais");
    EXPECT_EQ(resultado, QString::fromUtf8(c.resultado)) << c.inicial;
    EXPECT_EQ(legenda, "Seleção de Filiais");
    EXPECT_FALSE(info);
  }
}

TEST_F(SelecaoMultipla, CondicaoEInformacao)
{
  QString resultado;
  bool info = false;
  TExecutorModal::setExecutor([&](QDialog* d) {
    auto* dlg = static_cast<TFDlgMultiSelecao*>(d);
    EXPECT_EQ(dlg->dados()->RecordCount(), 2);
    // no ORDER BY: the engine's natural order, which a delete before the inserts can change
    QStringList descricoes;
    for (int l = 0; l < dlg->dados()->RecordCount(); ++l) descricoes << dlg->dados()->valor(l, "Descricao").toString();
    descricoes.sort();
    EXPECT_EQ(descricoes, (QStringList{"FILIAL NORTE", "FILIAL SUL"}));
    info = !d->findChild<QPushButton*>("BtInformacao")->isHidden();
    // Clicked while the dialog is still open; roteiro records the message box, and its count and
    // text are checked at the end.
    d->findChild<QPushButton*>("BtInformacao")->click();
    return roteiroDialogo({"03"}, "BtOk")(d);
  });
  PSelecaoMultipla("FILIAIS", "CodEmpresa", "NomeEmpresa", resultado, "InfoTpLancaBanc",
                   "CodEmpresa <> '01'", "", "Tipo de Lançamento bancário");
  EXPECT_EQ(resultado, "03");
  EXPECT_TRUE(info);
  ASSERT_EQ(roteiro->caixas().size(), 1);
  EXPECT_TRUE(roteiro->ultimoTexto().startsWith("Esta seleção de tipos indicará na tela de lançamentos bancários"));
}

TEST_F(SelecaoMultipla, MarcarTodosAcrescentaNaOrdemDaTabela)
{
  QStringList ordemTabela;
  // The query has no ORDER BY, so the row order is read from the dialog itself before anything is
  // ticked.
  TExecutorModal::setExecutor([&](QDialog* d) {
    auto* dados = static_cast<TFDlgMultiSelecao*>(d)->dados();
    for (int l = 0; l < dados->RecordCount(); ++l) ordemTabela << dados->valor(l, "Codigo").toString();
    return roteiroDialogo({"+"}, "BtOk")(d);
  });
  QString resultado;
  PSelecaoMultipla("STATUSPREVENDA", "Codigo", "Descricao", resultado, "", "", "3", "Seleção");
  // "3" was chosen beforehand and keeps its place at the front; the rest follow in table order.
  // Rows read as 0, 1, 2, 3 would give "3/0/1/2".
  ordemTabela.removeAll("3");
  EXPECT_EQ(resultado, "3/" + ordemTabela.join('/'));
  ASSERT_EQ(ordemTabela.size(), 3);
  EXPECT_TRUE(ordemTabela.contains("0")); // the extra row "Sem Status"
  // "Desmarcar Todos" empties the choice.
  TExecutorModal::setExecutor(roteiroDialogo({"-"}, "BtOk"));
  PSelecaoMultipla("STATUSPREVENDA", "Codigo", "Descricao", resultado, "", "", "3/1", "Seleção");
  EXPECT_EQ(resultado, "");
}

// The buttons the user can press, by the table and information key the
// caller gives; Esc closes without changing the result.
TEST_F(SelecaoMultipla, BotoesPorUso)
{
  const QStringList botoes{"BtInformacao", "BtMarcarTodos", "BtDesmarcarTodos", "BtOk", "BtCancelar"};
  const struct {
    const char* tabela;
    const char* codigo;
    const char* informacao;
    const char* condicao;
    QStringList ativos;
  } casos[] = {
    {"FILIAIS", "CodEmpresa", "", "", {"BtOk", "BtCancelar"}},
    {"TIPOLAN", "Codigo", "InfoTpLancaBanc", "1 = 1", {"BtInformacao", "BtOk", "BtCancelar"}},
    {"STATUSPREVENDA", "Codigo", "", "", {"BtMarcarTodos", "BtDesmarcarTodos", "BtOk", "BtCancelar"}},
  };
  for (const auto& c : casos) {
    QStringList ativos;
    TExecutorModal::setExecutor([&](QDialog* d) {
      d->show();
      QApplication::processEvents();
      // Names are collected in the order of botoes, and the list comparison is ordered, so each
      // expected list must follow that order too.
      for (const QString& n : botoes)
        if (teste::podeClicar(d->findChild<QPushButton*>(n))) ativos << n;
      // Sent to the grid, not the dialog: Esc has to close the window from there.
      QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(d->findChild<TGradeDados*>("DBGrid1"), &esc);
      return d->result();
    });
    QString resultado = "1";
    PSelecaoMultipla(c.tabela, c.codigo, c.tabela == QLatin1String("FILIAIS") ? "NomeEmpresa" : "Descricao", resultado,
                     c.informacao, c.condicao, "1", "Seleção");
    EXPECT_EQ(ativos, c.ativos) << c.tabela;
    EXPECT_EQ(resultado, "1") << c.tabela;
  }
}

TEST(SelecaoMultiplaSql, ComandosEspeciais)
{
  // The movement type is appended to the description: "TARIFA" with TIPO 'D' reads "TARIFA -
  // DÉBITO", and a type other than 'D' or 'C' is shown as it is.
  EXPECT_EQ(TFDlgMultiSelecao::FMontaSql("TIPOLAN", "Codigo", "Descricao", "1 = 1"),
            (QStringList{"select", "Codigo as Marca,", "Codigo as Codigo,", "Descricao || ' - ' || ", "CASE ",
                         "   WHEN TIPO = 'D' THEN 'DÉBITO' ", "   WHEN TIPO = 'C' THEN 'CRÉDITO' ", "ELSE TIPO",
                         "END AS Descricao", "from", "TIPOLAN", "Where 1 = 1"}));
  // A condition of blanks adds no Where line. RDB$DATABASE holds a single row, so the UNION
  // contributes just the one "0" entry.
  EXPECT_EQ(TFDlgMultiSelecao::FMontaSql("STATUSPREVENDA", "Codigo", "Descricao", " "),
            (QStringList{"select", "Codigo as Marca,", "Codigo as Codigo,", "Descricao as Descricao", "from",
                         "STATUSPREVENDA", "UNION",
                         "SELECT '' as Marca,'0' as Codigo, 'Sem Status' as Descricao FROM RDB$DATABASE"}));
}

// Prices 1 to 4 are each followed by "/" and C is not, hence "1/3/" but "1/2/3/4/C". The initial
// text may lack separators: "12" is read as 1 and 2. Cancelling drops the ticks but still writes
// the initial choice in this form, so "3" returns as "3/".
TEST(SelecaoAvulso, Precos)
{
  const struct {
    const char* inicial;
    // Zero-based, so 0 and 2 are prices 1 and 3; -1 stands for the button that ticks all and -2
    // for the one that unticks all.
    QList<int> alterna; // items whose tick the user changes
    const char* botao;
    const char* resultado;
  } casos[] = {
    {"C", {0}, "BtCancela", "C"},
    {"12", {}, "BtOk", "1/2/"},
    {"", {0, 2}, "BtOk", "1/3/"},
    {"", {-1}, "BtOk", "1/2/3/4/C"},
    {"1/2/3/4/C", {-2}, "BtOk", ""},
    {"3", {1}, "KeyEnter", "2/3/"},
    {"3", {1}, "KeyEsc", "3/"},
  };
  for (const auto& c : casos) {
    TExecutorModal::setExecutor([&](QDialog* d) {
      d->show();
      QApplication::processEvents();
      auto* lista = d->findChild<QListWidget*>("ChkPrecos");
      for (int i : c.alterna) {
        if (i == -1) teste::clica(d, "BtMarcaTodos");
        else if (i == -2) teste::clica(d, "BtDesmarcaTodos");
        else
          lista->item(i)->setCheckState(lista->item(i)->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
      }
      if (QString(c.botao).startsWith("Key")) {
        // Enter presses "&Ok", Esc "&Cancela".
        QKeyEvent k(QEvent::KeyPress, c.botao == QLatin1String("KeyEnter") ? Qt::Key_Return : Qt::Key_Escape,
                    Qt::NoModifier);
        QApplication::sendEvent(lista, &k);
      } else {
        teste::clica(d, c.botao);
      }
      return d->result();
    });
    // A new dialog for each case, so no tick carries over from the one before.
    TFSelecaoAvulso dialogo;
    QString resultado;
    dialogo.PSelecionaPrecos(c.inicial, resultado);
    EXPECT_EQ(resultado, c.resultado) << c.inicial;
  }
  // With no fixture there is no TearDown to do this, and the last lambda refers to loop variables
  // that are gone.
  TExecutorModal::PRestaura();
}

// The project search dialog driven as a user drives it, with key and mouse
// events on a real database: each filter and the date conditions (undated
// projects found when both dates are blank), the checks of the customer, the
// salesperson and the dates, and the number handed back on "&OK" only.
#include "UBancoTeste.h"
#include "URoteiroMensagens.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UGradeDados.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "parties/pesquisas/UPesqProjeto.h"
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace {

// A key as the keyboard sends it: pressed where the focus is and released
// where the focus went.
void pesqProjTecla(int tecla)
{
  // ASSERT_NE only leaves this helper, so a test goes on after a key that had no focused widget to
  // receive it.
  QWidget* foco = QApplication::focusWidget();
  ASSERT_NE(foco, nullptr);
  QTest::keyPress(foco, Qt::Key(tecla));
  // The focus is read again because the press may have moved it or closed the window; when nothing
  // holds it any more, the release goes to the widget that got the press.
  QWidget* depois = QApplication::focusWidget();
  QTest::keyRelease(depois ? depois : foco, Qt::Key(tecla));
}

// Finds the dialog's controls by object name. The dialog itself belongs to seleciona, so this
// wrapper is valid only while the steps run. A name that matches nothing gives a null pointer,
// which the helpers below use without checking.
struct TJanelaPesqProjTeste {
  TFPesqProjeto* d;
  QLineEdit* edit(const char* nome) const { return d->findChild<QLineEdit*>(nome); }
  QComboBox* vendedores() const { return d->findChild<QComboBox*>("CbVendedor"); }
  TGradeDados* grade() const { return d->findChild<TGradeDados*>("Grade"); }
  QPushButton* botao(const char* nome) const { return d->findChild<QPushButton*>(nome); }
  // Reads the rows from the grid's memory data in their order, so a test compares both the
  // projects found and their sequence.
  QStringList numeros() const
  {
    QStringList r;
    TDadosMemoria* m = grade()->dados();
    for (int l = 0; l < m->RecordCount(); ++l) r << m->valor(l, "CODPROJ").toString();
    return r;
  }
  // Focuses the edit and types the text as the keyboard does.
  void digita(const char* nome, const QString& texto) const
  {
    QLineEdit* e = edit(nome);
    // The focus comes first because pesqProjTecla sends Home to whichever widget holds it.
    e->setFocus();
    // Home puts the cursor at the first position, so that the digits of a masked date fill it from
    // the day onwards. Nothing is cleared: text already in a plain field stays behind what is
    // typed, and an empty text leaves the field as it was.
    pesqProjTecla(Qt::Key_Home);
    QTest::keyClicks(e, texto);
  }
  // The click is delivered before this returns, so the tests can read the grid, the messages and
  // the focus right after it.
  void filtra() const { QTest::mouseClick(botao("BtFiltrar"), Qt::LeftButton); }
};

// Fills a database with five projects and runs the dialog on it. Projects 1, 3 and 4 belong to
// company 01 and have dates, 2 has none, and 5 repeats project 1 in company 02. Neither 2 nor 5 is
// in any expected list, so a search without filters must give 1, 3 and 4.
class PesquisaProjeto : public TesteComBanco {
protected:
  void SetUp() override
  {
    TesteComBanco::SetUp();
    // Points the program's own connections at the test's database path; it must come before the
    // first window is created.
    TConexoesPrograma::get()->configurar({caminhoBanco(), "SYSDBA", "masterkey"});
    roteiro = TRoteiroMensagens::instalar();
    // A window catalogue registered by an earlier test may have set a customer search.
    TFPesqProjeto::setPesquisaCliente({});
    // The company is a global that the search is expected to respect: with "01" project 5 stays
    // out although its name, customer and dates equal those of project 1. TearDown clears it for
    // the next test.
    EmpresaAtual = "01";
    // Customer codes are stored with eight digits and salesperson codes with four, so a typed 456
    // has to become 00000456 and a typed 8 has to become 0008 to find a row.
    executar("insert into CLIENTE (CODCLIENTE, NOME) values ('00000123', 'ANA')");
    executar("insert into CLIENTE (CODCLIENTE, NOME) values ('00000456', 'BRUNO')");
    executar("insert into VENDEND (CODVENDEDOR, NOME, ATIVO, TIPOVENDEDOR) values ('0007', 'JOAO', 'S', 'V')");
    executar("insert into VENDEND (CODVENDEDOR, NOME, ATIVO, TIPOVENDEDOR) values ('0008', 'MARIA', 'S', 'R')");
    // The inactive salesperson exists so that tests can tell "not active" from "not in the table".
    executar("insert into VENDEND (CODVENDEDOR, NOME, ATIVO, TIPOVENDEDOR) values ('0009', 'PEDRO', 'N', 'V')");
    projeto(1, "01", "Obra Sul", "00000123", "0007", "2026-01-10", "2026-02-10");
    projeto(2, "01", "SEM DATAS", "00000123", QVariant(), QVariant(), QVariant());
    projeto(3, "01", "D'AGUA", "00000456", "0008", "2025-06-01", "2025-12-31");
    projeto(4, "01", "OBRA SUL", "00000456", QVariant(), "2026-03-01", "2026-04-30");
    projeto(5, "02", "Obra Sul", "00000123", "0007", "2026-01-10", "2026-02-10");
  }
  void TearDown() override
  {
    // The executor and a registered customer search may hold references to locals of a finished
    // call or test, so neither may outlive the test that set it.
    TExecutorModal::PRestaura();
    TFPesqProjeto::setPesquisaCliente({});
    EmpresaAtual.clear();
    TesteComBanco::TearDown();
  }

  // Adds one project. A null salesperson or date leaves that part of the project unset.
  void projeto(int numero, const QString& empresa, const QString& nome, const QString& cliente,
               const QVariant& vendedor, const QVariant& inicio, const QVariant& fim)
  {
    TConsulta q(conexao());
    q.setSQL("INSERT INTO PROJETOC (CODPROJ, CODEMPRESA, NOME, CODCLIENTE, CODVENDEDOR, DATAINICIO, DATAFIM) "
             "VALUES (:CODPROJ, :CODEMPRESA, :NOME, :CODCLIENTE, :CODVENDEDOR, :DATAINICIO, :DATAFIM)");
    q.ParamByName("CODPROJ").setValue(numero);
    q.ParamByName("CODEMPRESA").setValue(empresa);
    q.ParamByName("NOME").setValue(nome);
    q.ParamByName("CODCLIENTE").setValue(cliente);
    q.ParamByName("CODVENDEDOR").setValue(vendedor);
    // The text is an ISO date taken at midnight, so "2026-01-10" becomes 10 January 2026 at 00:00.
    // A null variant becomes an invalid QDateTime, which stands for the missing date.
    q.ParamByName("DATAINICIO").setAsDateTime(inicio.isNull() ? QDateTime() : QDateTime(QDate::fromString(inicio.toString(), Qt::ISODate), QTime(0, 0)));
    q.ParamByName("DATAFIM").setAsDateTime(fim.isNull() ? QDateTime() : QDateTime(QDate::fromString(fim.toString(), Qt::ISODate), QTime(0, 0)));
    q.ExecSQL();
  }

  // Creates the window as the caller does, drives it while it is shown and
  // gives back what FSelecionaProjeto returned.
  int seleciona(const std::function<void(TJanelaPesqProjTeste&)>& roteiroJanela)
  {
    TFPesqProjeto janela;
    // The executor takes the place of the modal loop, which would otherwise wait for a user. It
    // has to be set before FSelecionaProjeto runs, and its references stay valid because the
    // window and the steps live until that call returns.
    TExecutorModal::setExecutor([&](QDialog* dlg) {
      TJanelaPesqProjTeste j{static_cast<TFPesqProjeto*>(dlg)};
      j.d->show();
      j.d->activateWindow();
      // Qt reports a focus widget only for an active window, and nearly all steps depend on it for
      // keys and checks.
      EXPECT_TRUE(QTest::qWaitForWindowActive(j.d));
      roteiroJanela(j);
      // Steps that leave the window open, or stop early at a failed ASSERT, end as a cancel. The
      // refusal tests rely on this to get 0.
      if (j.d->isVisible()) j.d->reject();
      return j.d->result();
    });
    return janela.FSelecionaProjeto();
  }

  std::shared_ptr<TRoteiroMensagens> roteiro;
};

// The name in lower case matches projects 1 and 4, and customer 456 belongs to 3 and 4, so only
// project 4 meets both filters.
TEST_F(PesquisaProjeto, EnterPelosFiltrosFiltraEOkDevolveONumero)
{
  const int numero = seleciona([&](TJanelaPesqProjTeste& j) {
    EXPECT_EQ(j.d->windowTitle(), "Pesquisa de Projetos");
    EXPECT_EQ(QApplication::focusWidget(), j.edit("EdtNome"));
    EXPECT_FALSE(j.botao("BtOk")->isEnabled()) << "no result yet";
    QTest::keyClicks(j.edit("EdtNome"), "obra sul");
    pesqProjTecla(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), j.edit("EdtCodCliente"));
    pesqProjTecla(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), j.edit("EdtCodVendedor")) << "no customer search registered";
    // Up goes back to the customer, so that the same field is tried first blank and then filled.
    pesqProjTecla(Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), j.edit("EdtCodCliente"));
    QTest::keyClicks(j.edit("EdtCodCliente"), "456");
    pesqProjTecla(Qt::Key_Return);
    EXPECT_EQ(j.edit("EdtCodCliente")->text(), "00000456");
    EXPECT_EQ(j.edit("EdtNomeCliente")->text(), "BRUNO");
    EXPECT_EQ(QApplication::focusWidget(), j.edit("EdtCodVendedor"));
    j.filtra();
    EXPECT_EQ(j.numeros(), QStringList({"4"}));
    EXPECT_EQ(QApplication::focusWidget(), j.grade());
    EXPECT_TRUE(j.botao("BtOk")->isEnabled());
    QTest::mouseClick(j.botao("BtOk"), Qt::LeftButton);
  });
  EXPECT_EQ(numero, 4);
  EXPECT_TRUE(roteiro->caixas().isEmpty());
}

// One search: the text typed into each filter, where an empty string leaves the filter blank, and
// the expected numbers joined by '|' in grid order. The name becomes part of the test's name, so
// it may hold only letters and digits.
struct TCasoPesqProj {
  const char* nome;
  const char* projeto;
  const char* cliente;
  const char* vendedor;
  const char* inicio;  // digits as typed into the masked edit
  const char* fim;
  const char* numeros;  // empty: "Nenhum projeto encontrado."
};

class PesquisaProjetoFiltros : public PesquisaProjeto, public ::testing::WithParamInterface<TCasoPesqProj> {};

TEST_P(PesquisaProjetoFiltros, ListaOsProjetosDaFilialQueCombinam)
{
  const TCasoPesqProj& c = GetParam();
  const int numero = seleciona([&](TJanelaPesqProjTeste& j) {
    j.digita("EdtNome", QString::fromUtf8(c.projeto));
    j.digita("EdtCodCliente", c.cliente);
    j.digita("EdtCodVendedor", c.vendedor);
    j.digita("EdtDataInicio", c.inicio);
    j.digita("EdtDataFim", c.fim);
    j.filtra();
    EXPECT_EQ(j.numeros().join('|'), QString::fromUtf8(c.numeros));
    // A search without result must show the message, blank the filters and return to the name,
    // ready for another try, with nothing for "&OK" to hand back.
    if (QString(c.numeros).isEmpty()) {
      EXPECT_EQ(roteiro->ultimoTexto(), "Nenhum projeto encontrado.");
      for (const char* e : {"EdtNome", "EdtCodCliente", "EdtNomeCliente", "EdtCodVendedor"})
        EXPECT_TRUE(j.edit(e)->text().isEmpty()) << e;
      // The separators of the mask remain in a blank date, so it is compared with "//" and not
      // with an empty text.
      EXPECT_EQ(j.edit("EdtDataInicio")->text().trimmed(), "//");
      EXPECT_EQ(QApplication::focusWidget(), j.edit("EdtNome"));
      EXPECT_FALSE(j.botao("BtOk")->isEnabled());
    } else {
      EXPECT_TRUE(roteiro->caixas().isEmpty()) << roteiro->ultimoTexto().toStdString();
      // The checks fill a blank date with the far bound of its side.
      if (!*c.inicio) EXPECT_EQ(j.edit("EdtDataInicio")->text(), "01/01/1950");
      if (!*c.fim) EXPECT_EQ(j.edit("EdtDataFim")->text(), "01/01/2999");
      // A double click on the last row chooses it.
      const int ultima = j.grade()->model()->rowCount() - 1;
      // The row must be scrolled into view before its rectangle is taken, or the click could fall
      // outside the visible area. The rectangle is in viewport coordinates, which is why the
      // viewport receives the mouse events.
      j.grade()->scrollTo(j.grade()->model()->index(ultima, 0));
      const QRect celula = j.grade()->visualRect(j.grade()->model()->index(ultima, 0));
      QTest::mouseClick(j.grade()->viewport(), Qt::LeftButton, {}, celula.center());
      EXPECT_TRUE(j.d->isVisible()) << "a single click does not choose";
      QTest::mouseDClick(j.grade()->viewport(), Qt::LeftButton, {}, celula.center());
    }
  });
  // The last number of the list is the row chosen by the double click: "1|3|4" must return 4. With
  // no rows the window is still open, seleciona cancels it and 0 comes back.
  EXPECT_EQ(QString::number(numero), QString(c.numeros).isEmpty() ? "0" : QString(c.numeros).section('|', -1));
}

// The name must match as a whole but in any case: "OBRA" finds nothing, while "obra sul" finds 1
// and 4. A typed apostrophe is part of the name, so "d'agua" finds project 3. From 01/01/2026 the
// list has 1 and 4; adding the end 28/02/2026 drops 4, which runs until 30 April.
INSTANTIATE_TEST_SUITE_P(
  Casos, PesquisaProjetoFiltros,
  ::testing::Values(TCasoPesqProj{"SemFiltrosSoProjetosComDatas", "", "", "", "", "", "1|3|4"},
                    TCasoPesqProj{"NomeInteiroSemCaixa", "obra sul", "", "", "", "", "1|4"},
                    TCasoPesqProj{"InicioDoNomeNaoServe", "OBRA", "", "", "", "", ""},
                    TCasoPesqProj{"NomeComApostrofo", "d'agua", "", "", "", "", "3"},
                    TCasoPesqProj{"ApostrofoSemResultado", "X' OR '1'='1", "", "", "", "", ""},
                    TCasoPesqProj{"ClienteCompletadoComZeros", "", "123", "", "", "", "1"},
                    TCasoPesqProj{"VendedorCompletadoComZeros", "", "", "8", "", "", "3"},
                    TCasoPesqProj{"NomeECliente", "OBRA SUL", "456", "", "", "", "4"},
                    TCasoPesqProj{"SoInicioFimAte2999", "", "", "", "01012026", "", "1|4"},
                    TCasoPesqProj{"SoFimInicioDesde1950", "", "", "", "", "31122025", "3"},
                    TCasoPesqProj{"PeriodoInteiro", "", "", "", "01012026", "28022026", "1"},
                    TCasoPesqProj{"PeriodoSemProjetos", "", "", "", "01012020", "31122020", ""}),
  [](const ::testing::TestParamInfo<TCasoPesqProj>& i) { return std::string(i.param.nome); });

// One wrong entry in one field and the single message it must cause.
struct TCasoPesqProjRecusa {
  const char* nome;
  const char* campo;
  const char* texto;
  const char* aviso;
  // Empty when the title of the box is not compared.
  const char* titulo;
  // False means that the content of the field is not checked, not that it must be kept.
  bool campoLimpo;
};

class PesquisaProjetoRecusas : public PesquisaProjeto, public ::testing::WithParamInterface<TCasoPesqProjRecusa> {};

TEST_P(PesquisaProjetoRecusas, FiltrarParaNoPrimeiroCampoRecusadoSemPesquisar)
{
  const TCasoPesqProjRecusa& c = GetParam();
  EXPECT_EQ(seleciona([&](TJanelaPesqProjTeste& j) {
    j.digita("EdtNome", "OBRA SUL");
    j.digita(c.campo, c.texto);
    j.filtra();
    // Guards the last() below, which needs at least one box; on failure only the steps end and
    // seleciona still closes the window.
    ASSERT_FALSE(roteiro->caixas().isEmpty());
    EXPECT_EQ(roteiro->ultimoTexto(), QString::fromUtf8(c.aviso));
    if (*c.titulo) EXPECT_EQ(roteiro->caixas().last().titulo, QString::fromUtf8(c.titulo));
    EXPECT_EQ(roteiro->caixas().size(), 1);
    EXPECT_EQ(QApplication::focusWidget(), j.edit(c.campo));
    // The slashes of a date mask are removed first, because they stay even when the date is blank.
    if (c.campoLimpo) EXPECT_TRUE(j.edit(c.campo)->text().remove('/').trimmed().isEmpty());
    EXPECT_EQ(j.grade()->dados()->RecordCount(), 0) << "no search ran";
    // A search that ran and found nothing would have blanked the name, so the kept text also shows
    // that filtering stopped at the check.
    EXPECT_EQ(j.edit("EdtNome")->text(), "OBRA SUL");
    EXPECT_FALSE(j.botao("BtOk")->isEnabled());
  }), 0);
}

// Code 9 becomes 0009, a salesperson who exists but is inactive. 31022026 is 31 February, and
// 99132026 has neither a valid day nor a valid month. The two date messages differ in their final
// full stop and are compared exactly.
INSTANTIATE_TEST_SUITE_P(
  Casos, PesquisaProjetoRecusas,
  ::testing::Values(TCasoPesqProjRecusa{"ClienteInexistente", "EdtCodCliente", "999", "Cliente não cadastrado.", "Aviso", false},
                    TCasoPesqProjRecusa{"VendedorInativo", "EdtCodVendedor", "9", "Vendedor não cadastrado!", "", true},
                    TCasoPesqProjRecusa{"InicioInvalido", "EdtDataInicio", "31022026", "Data inválida.", "", true},
                    TCasoPesqProjRecusa{"FimInvalido", "EdtDataFim", "99132026", "Data inválida", "", true}),
  [](const ::testing::TestParamInfo<TCasoPesqProjRecusa>& i) { return std::string(i.param.nome); });

TEST_F(PesquisaProjeto, ClienteVazioComEnterAbreAPesquisaDeClientes)
{
  // The answers of the customer search in order: first nothing chosen, then a customer. A further
  // call would get an empty string and show up in the counter.
  QStringList respostas{"", "00000123"};
  int chamadas = 0;
  TFPesqProjeto::setPesquisaCliente([&] { return respostas.value(chamadas++); });
  seleciona([&](TJanelaPesqProjTeste& j) {
    j.edit("EdtCodCliente")->setFocus();
    pesqProjTecla(Qt::Key_Return);
    EXPECT_EQ(chamadas, 1);
    EXPECT_EQ(QApplication::focusWidget(), j.edit("EdtCodCliente")) << "nothing chosen: the field keeps the focus";
    pesqProjTecla(Qt::Key_Return);
    EXPECT_EQ(chamadas, 2);
    EXPECT_EQ(j.edit("EdtCodCliente")->text(), "00000123");
    EXPECT_EQ(j.edit("EdtNomeCliente")->text(), "ANA");
    EXPECT_EQ(QApplication::focusWidget(), j.edit("EdtCodVendedor"));
    // "&Filtrar" with an empty customer does not open the search.
    j.edit("EdtCodCliente")->clear();
    EXPECT_TRUE(j.edit("EdtNomeCliente")->text().isEmpty()) << "emptying the code clears the name";
    j.filtra();
    EXPECT_EQ(chamadas, 2);
    EXPECT_EQ(j.numeros(), QStringList({"1", "3", "4"})) << "the undated project is not listed";
  });
  EXPECT_TRUE(roteiro->caixas().isEmpty());
}

TEST_F(PesquisaProjeto, VendedorPeloCodigoOuPelaListaSoAtivos)
{
  seleciona([&](TJanelaPesqProjTeste& j) {
    QStringList nomes;
    for (int i = 0; i < j.vendedores()->count(); ++i) nomes << j.vendedores()->itemText(i);
    // The blank first entry stands for no salesperson. Both values of TIPOVENDEDOR are listed;
    // PEDRO is left out because he is inactive.
    EXPECT_EQ(nomes, QStringList({"", "JOAO", "MARIA"})) << "active salespeople by name";
    j.digita("EdtCodVendedor", "7");
    pesqProjTecla(Qt::Key_Return);
    EXPECT_EQ(j.edit("EdtCodVendedor")->text(), "0007");
    EXPECT_EQ(j.vendedores()->currentText(), "JOAO");
    EXPECT_EQ(QApplication::focusWidget(), j.vendedores());
    pesqProjTecla(Qt::Key_Down);
    EXPECT_EQ(j.vendedores()->currentText(), "MARIA");
    EXPECT_EQ(j.edit("EdtCodVendedor")->text(), "0008") << "choosing in the list copies its code";
    j.edit("EdtCodVendedor")->clear();
    EXPECT_EQ(j.vendedores()->currentText(), "") << "emptying the code clears the list";
  });
}

TEST_F(PesquisaProjeto, CancelarEscOuFecharDevolvemZero)
{
  for (int modo = 0; modo < 3; ++modo) {
    EXPECT_EQ(seleciona([&](TJanelaPesqProjTeste& j) {
      j.filtra();
      // Rows must be found first, so that the 0 comes from the way the window is closed and not
      // from an empty grid.
      ASSERT_EQ(j.numeros().size(), 3);
      if (modo == 0) QTest::mouseClick(j.botao("BtCancelar"), Qt::LeftButton);
      if (modo == 1) pesqProjTecla(Qt::Key_Escape);
      if (modo == 2) j.d->close();
      // Checked before seleciona would cancel an open window, so the button, the key or the close
      // itself must have hidden it.
      EXPECT_FALSE(j.d->isVisible());
    }), 0) << modo;
  }
}

} // namespace

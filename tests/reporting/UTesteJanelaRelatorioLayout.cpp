// The banded report window driven offscreen: the layouts the logged user may
// choose, the code checks, the filter panel, the destination dialog, a run
// printed to the printer and to a kept page file, and a run that fails on its
// second data source followed by one that prints only what it builds.
#include "UApoioRelatorios.h"
#include "../payables/UEstadoControles.h"
#include "UCliqueUsuario.h"
#include "UGestosUsuario.h"
#include "controles/UCatalogoJanelas.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UServicosJanelas.h"
#include "reporting/reporttool/UFGRelMontaFiltros.h"
#include "reporting/reporttool/UFGRelRelatorio.h"
#include "reporting/reporttool/URegistroJanelasRelatorios.h"
#include "reporting/textprint/UFilePage.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Seeds a small report catalogue before each test and offers the helpers that drive the report
// window against rows known in advance. Each test creates the window by name and keeps it in
// janela, which filtro, imprimeGuardando and TearDown rely on. Dialog answers are queued in modais
// before the click that opens the dialog. Results are read back from the recorded message boxes,
// from the kept page file and from porta.prn, the file in pasta that stands for the printer.
class JanelaRelatorioLayout : public TesteImpressao {
protected:
  void SetUp() override
  {
    TesteImpressao::SetUp();
    // Installed before a test creates the window, which shows this name in its user field as it
    // opens.
    TServicosJanelas::setUsuarioLogado([] { return QStringLiteral("ANA"); });
    // Ends in a slash, so file names are appended directly.
    pasta = QFileInfo(caminhoBanco()).absolutePath() + QLatin1Char('/');
    // With DATAINI at 1 January 2024 and PNOME at D'AVILA, sales rows 1 and 4 pass (10 + 7 = 17),
    // row 2 fails on the client and row 3 on the date. The apostrophe in the name is deliberate:
    // the filter value has to survive it. Layout 7 has no user, 8 belongs to BETO and 9 to ANA,
    // and the tests on the user field depend on that split.
    for (const char* sql : {
           "create table BJ_VENDAS (ID integer, CLIENTE varchar(20), VALOR double precision, DATA date)",
           "insert into BJ_VENDAS values (1, 'D''AVILA', 10, '2024-01-05')",
           "insert into BJ_VENDAS values (2, 'ANA', 99, '2024-01-06')",
           "insert into BJ_VENDAS values (3, 'D''AVILA', 5, '2023-12-31')",
           "insert into BJ_VENDAS values (4, 'D''AVILA', 7, '2024-02-01')",
           "insert into GRel_Query (CodQuery, Descricao, Query) values (1, 'Vendas', "
           "'select * from BJ_VENDAS where DATA >= :DATAINI order by ID')",
           "insert into GRel_Query (CodQuery, Descricao, Query) values (2, 'Um', 'select 1 as UM from RDB$DATABASE')",
           "insert into GRel_Layouts (CodLayout, Descricao, LinhasPagina, ColunasPagina) values (7, 'Vendas', 10, 30)",
           "insert into GRel_Layouts (CodLayout, Descricao, Usuario) values (8, 'Outro', 'BETO')",
           "insert into GRel_Layouts (CodLayout, Descricao, Usuario) values (9, 'De Ana', 'ANA')",
           "insert into GRel_Layouts_Param (CodLayout, Parametro, Sequencia, TipoParam, Tamanho, Descricao) "
           "values (7, 'DATAINI', 1, 'D', 10, 'Data inicial')",
           "insert into GRel_Layouts_Param (CodLayout, Parametro, Sequencia, TipoParam, Tamanho, Descricao) "
           "values (7, 'PNOME', 2, 'T', 20, 'Cliente')",
           "insert into GRel_Layouts_Queries (CodLayout, AbrevQuery, CodQuery) values (7, 'V', 1)",
           "insert into GRel_Layouts_Queries (CodLayout, AbrevQuery, CodQuery) values (7, 'X', 2)",
           "insert into GRel_Layouts_Filtros (CodLayout, AbrevQuery, CodFiltro, Ramo, TipoRelacao, CampoTabela, TipoFiltro, "
           "TipoParam1, Parametro1) values (7, 'V', 1, 0, 'Qy', 'DATAINI', 0, 0, 'DATAINI')",
           "insert into GRel_Layouts_Filtros (CodLayout, AbrevQuery, CodFiltro, Ramo, TipoRelacao, CampoTabela, TipoFiltro, "
           "TipoParam1, Parametro1) values (7, 'V', 2, 0, 'E', 'CLIENTE', 0, 2, 'PNOME')",
           // The second source binds a parameter its query does not have.
           "insert into GRel_Layouts_Filtros (CodLayout, AbrevQuery, CodFiltro, Ramo, TipoRelacao, CampoTabela, TipoFiltro, "
           "TipoParam1, Parametro1) values (7, 'X', 1, 0, 'Qy', 'NAOEXISTE', 0, 0, 'PNOME')",
           "insert into GRel_Layouts_Bandas (CodLayout, CodBanda, CodBandaPai, TipoBanda, Imprime, AlturaBanda, BordaSup, "
           "BordaInf) values (7, 1, 0, 1000, 'S', 1, 2, 2)",
           "insert into GRel_Layouts_Bandas_Campos (CodLayout, CodBanda, CodCampo, AbrevQuery, Campo, Operacao, Tipo, Mascara, "
           "Linha, Coluna, Altura, Largura, Alinhamento) values (7, 1, 1, 'V', 'CLIENTE', 'V', 'T', '', 1, 1, 1, 10, '')",
           "insert into GRel_Layouts_Bandas_Campos (CodLayout, CodBanda, CodCampo, AbrevQuery, Campo, Operacao, Tipo, Mascara, "
           "Linha, Coluna, Altura, Largura, Alinhamento) values (7, 1, 2, 'V', 'VALOR', 'S', 'N', '0.00', 1, 12, 1, 8, 'D')",
         })
      executar(QString::fromUtf8(sql));
    // PORTA points at a plain file, so whatever is printed can be read back. The 2 header lines
    // and 1 footer line come off the page height: layout 7 with 10 lines keeps 7 for its bands.
    executar(QStringLiteral("insert into RELATORP (SISTEMA, OPCAOMENU, CONFIGLOCAL, TAMANHOFORM, LINHASCABECALHO, "
                            "LINHASRODAPE, PORTA) values ('PAG', 'FGRelRel', '*DEFAULT*', 0, 2, 1, '%1')")
               .arg(pasta + QStringLiteral("porta.prn")));
    // Has to precede the calls to TCatalogoJanelas::criar, which ask for the window by name.
    PRegistraJanelasRelatorios();
  }
  void TearDown() override
  {
    // The QPointer is null when the window is already deleted, as can happen after the Esc step of
    // EstadosPeloUsuario.
    if (janela) {
      janela->close();
      // No event loop runs here, so a deletion left pending by close() is delivered by hand. The
      // window then goes before the services and the base fixture are taken down.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    TServicosJanelas::PLimpa();
    TesteImpressao::TearDown();
  }
  // Confirms a field as a user would: focus first, then Enter in that same field.
  void enter(QWidget* w)
  {
    w->setFocus();
    QTest::keyClick(w, Qt::Key_Return);
  }
  // Finds the edit of a filter by its parameter name, such as DATAINI. The result is null if that
  // object is absent or is not a line edit. filtros() itself must not be null, so do not call this
  // after Limpar.
  QLineEdit* filtro(const char* nome) { return qobject_cast<QLineEdit*>(janela->filtros()->objeto(nome)); }
  // The destination dialog answers "Imprimir", keeping the page file under that name.
  void imprimeGuardando(const QString& arquivo)
  {
    // Queued before the click below, because the dialog is answered while that click is still
    // running.
    modais.depois([arquivo](QDialog* d) {
      // This button may be absent from the dialog; the other three controls are required.
      if (auto* b = d->findChild<QPushButton*>(QStringLiteral("BtArqPag"))) b->click();
      // A click toggles the box, so this counts on it starting unchecked.
      d->findChild<QCheckBox*>(QStringLiteral("cbSalvarArq"))->click();
      d->findChild<QLineEdit*>(QStringLiteral("edSalvarArq"))->setText(arquivo);
      d->findChild<QPushButton*>(QStringLiteral("BtImprimir"))->click();
      return int(QDialog::Accepted);
    });
    QTest::mouseClick(janela->btImprimir, Qt::LeftButton);
  }
  // Reads page n of a kept page file as lines. A file that does not open and a page that does not
  // exist both give the same marker, which lets a test assert that there is no page 2.
  static QStringList pagina(const QString& arquivo, int n)
  {
    TFilePage f;
    f.setCaminho(arquivo);
    QString texto;
    if (!f.FAbreLeitura() || !f.FLePagina(n, texto)) return {QStringLiteral("<sem página>")};
    QStringList l = texto.split(QStringLiteral("\r\n"));
    // A page ending in a line break leaves one empty piece after the split. Dropping just that one
    // keeps real blank lines: "a", blank, break gives two lines and not three.
    if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
    return l;
  }

  QString pasta;
  // Answers are used up in the order in which they were queued, one for each dialog.
  teste::TModaisRoteiro modais;
  // Becomes null by itself when the window is deleted, so TearDown can test it.
  QPointer<TFGRelRelatorio> janela;
};

// The stages build on one another: layout 7 must be accepted before its filters exist, and the
// failing run must come before the delete that mends it.
TEST_F(JanelaRelatorioLayout, EscolhaDoLayoutFiltrosEImpressaoNaPortaENoArquivoDePaginas)
{
  janela = qobject_cast<TFGRelRelatorio*>(TCatalogoJanelas::criar(QStringLiteral("FGRelRelatorio"), nullptr));
  ASSERT_NE(janela, nullptr);
  // Asking again while the window exists yields the same instance, not a second window.
  EXPECT_EQ(TCatalogoJanelas::criar(QStringLiteral("FGRelRelatorio"), nullptr), janela.data());
  janela->show();
  EXPECT_EQ(janela->windowTitle(), "Relatórios");
  EXPECT_EQ(janela->Usuario->text(), "ANA");
  EXPECT_FALSE(janela->btImprimir->isEnabled());
  // Reads the list in display order, so comparisons check the sorting too: by description, which
  // puts layout 9 (De Ana) before 8 and 7.
  const auto oferecidos = [this] {
    QStringList r;
    for (int i = 0; i < janela->MostraLayout->count(); ++i) r << janela->MostraLayout->itemText(i);
    return r;
  };
  // One typed code, the message it must raise (empty for none) and the text left in the field
  // after Enter.
  struct Caso {
    const char* digitado;
    QString mensagem;
    QString depois;
  };
  const auto digita = [this](const Caso& c) {
    // Boxes from earlier cases stay in the record, so the last text counts only if the number of
    // boxes has grown. Otherwise an old message could pass for a new one.
    const int antes = int(mensagens->caixas().size());
    janela->CodLayout->setText(QString::fromUtf8(c.digitado));
    enter(janela->CodLayout);
    EXPECT_EQ(mensagens->caixas().size() > antes ? mensagens->ultimoTexto() : QString(), c.mensagem) << c.digitado;
    EXPECT_EQ(janela->CodLayout->text(), c.depois) << c.digitado;
  };
  // Until the user field is confirmed every layout is offered, another
  // user's chosen by its code too.
  EXPECT_EQ(oferecidos(), QStringList({"De Ana", "Outro", "Vendas"}));
  // A code that is not a number, a number without a layout, and a layout of BETO that is accepted
  // and padded to four digits. The refused codes empty the field.
  for (const Caso& c : {Caso{"7A", "Código de Layout inválido!", ""}, Caso{"55", "Layout não encontrado!", ""},
                        Caso{"8", "", "0008"}})
    digita(c);
  // The user confirmed with Enter (typed in upper case): his layouts and
  // those of nobody; blank: every layout again.
  struct CasoUsuario {
    const char* digitado;
    QString usuario;
    QStringList oferecidos;
    Caso outro;
  };
  for (const CasoUsuario& u :
       {CasoUsuario{"beto", "BETO", {"Outro", "Vendas"}, {"9", "Layout não encontrado!", ""}},
        CasoUsuario{"ana", "ANA", {"De Ana", "Vendas"}, {"8", "Layout não encontrado!", ""}},
        CasoUsuario{"", "", {"De Ana", "Outro", "Vendas"}, {"8", "", "0008"}}}) {
    // Cleared and typed by keys, not by setText, because the upper case has to appear while
    // typing, before Enter confirms the user.
    janela->Usuario->setFocus();
    janela->Usuario->selectAll();
    QTest::keyClick(janela->Usuario, Qt::Key_Delete);
    QTest::keyClicks(janela->Usuario, QString::fromLatin1(u.digitado));
    EXPECT_EQ(janela->Usuario->text(), u.usuario);
    QTest::keyClick(janela->Usuario, Qt::Key_Return);
    EXPECT_EQ(oferecidos(), u.oferecidos) << u.digitado;
    // The code check obeys the same restriction as the list: with BETO confirmed, layout 9 exists
    // but is reported as not found.
    digita(u.outro);
  }
  digita({"7", "", "0007"});
  EXPECT_TRUE(janela->btImprimir->isEnabled());
  EXPECT_EQ(janela->MostraLayout->currentText(), "Vendas");
  // Asserted, not merely expected, because the steps below dereference both edits.
  ASSERT_NE(filtro("DATAINI"), nullptr);
  ASSERT_NE(filtro("PNOME"), nullptr);

  // Typing changes the code: printing waits for it to be accepted again.
  janela->CodLayout->setText("9");
  // Layout 9 exists, yet it does not count until Enter confirms it.
  EXPECT_FALSE(janela->btImprimir->isEnabled());
  // Chosen in the list, the code shows with four digits.
  teste::escolheNaLista(janela->MostraLayout, "Vendas");
  EXPECT_EQ(janela->CodLayout->text(), "0007");
  EXPECT_TRUE(janela->btImprimir->isEnabled());

  filtro("DATAINI")->setFocus();
  // Typed as bare digits, without separators. The totals below need it to be read as 1 January
  // 2024, which leaves out the sale of 2023-12-31.
  QTest::keyClicks(filtro("DATAINI"), "01012024");
  filtro("PNOME")->setText("D'AVILA");
  mensagens->caixas();

  // First run: the second data source binds a parameter it lacks.
  const QString arquivo = pasta + QStringLiteral("layout.txt");
  imprimeGuardando(arquivo);
  ASSERT_FALSE(mensagens->caixas().isEmpty());
  EXPECT_TRUE(mensagens->ultimoTexto().startsWith("Ocorreu o seguinte erro ao tentar gerar o relatório :"))
    << mensagens->ultimoTexto().toStdString();
  // The failure is reported as an error box, not as a notice or a question.
  EXPECT_EQ(mensagens->caixas().last().tipo, TTipoMensagem::Erro);
  // The chosen layout and its filters stay.
  EXPECT_EQ(janela->CodLayout->text(), "0007");
  EXPECT_EQ(filtro("PNOME")->text(), "D'AVILA");

  // Mended, the next run prints only what it builds: the rows of D'AVILA
  // from 2024 merged into one line, on a page of 10 lines less 2 + 1 margins.
  executar("delete from GRel_Layouts_Filtros where AbrevQuery = 'X'");
  // The box of the failed run is still in the record, so success is shown by an unchanged count
  // and not by an empty record.
  const int antes = int(mensagens->caixas().size());
  imprimeGuardando(arquivo);
  EXPECT_EQ(int(mensagens->caixas().size()), antes) << mensagens->ultimoTexto().toStdString();
  EXPECT_EQ(janela->PFRel->QtLines, 7);
  EXPECT_EQ(janela->PFRel->PageWidth, 30);
  // Ten lines: two of header, the single band line, then blanks down to the page end. The client
  // starts at column 1; the total is right-aligned in 8 columns from column 12, so 17,00 fills
  // columns 15 to 19.
  const QStringList esperado = {"", "", "D'AVILA       17,00", "", "", "", "", "", "", ""};
  EXPECT_EQ(pagina(arquivo, 1), esperado);
  EXPECT_EQ(pagina(arquivo, 2), QStringList{"<sem página>"});
  const QByteArray porta = teste::lerArquivo(pasta + QStringLiteral("porta.prn"));
  EXPECT_TRUE(porta.contains("D'AVILA       17,00\r\n")) << porta.toStdString();
  // A single occurrence shows that the two sales were merged in the printed text as well.
  EXPECT_EQ(porta.count("D'AVILA"), 1);

  // Limpar releases the filter controls and empties the code.
  QTest::mouseClick(janela->btLimpar, Qt::LeftButton);
  EXPECT_EQ(janela->filtros(), nullptr);
  EXPECT_EQ(janela->CodLayout->text(), "");
  EXPECT_FALSE(janela->btImprimir->isEnabled());
}

// Runs a table of steps on one window and checks after each the state of the controls, the new
// message boxes and the code field.
TEST_F(JanelaRelatorioLayout, EstadosPeloUsuario)
{
  janela = qobject_cast<TFGRelRelatorio*>(TCatalogoJanelas::criar(QStringLiteral("FGRelRelatorio"), nullptr));
  ASSERT_NE(janela, nullptr);
  janela->show();
  janela->activateWindow();
  // The steps look at the focus and at the dropped list, so the window has to be active first.
  ASSERT_TRUE(QTest::qWaitForWindowActive(janela));
  const QStringList nomes = {"Usuario", "CodLayout", "MostraLayout", "PnlFiltros", "btImprimir", "btLimpar", "btSair"};
  // One letter a control: H in use, D disabled, O hidden.
  const auto estado = [&] {
    // The state letter is the last character of each entry, in the order of nomes.
    QString r;
    for (const QString& c : teste::estadoControles(janela.data(), nomes)) r += c.back();
    return r;
  };
  // Types the code without confirming it, so that a step can look at the window between typing and
  // Enter.
  const auto digitaCodigo = [&](const char* texto) {
    janela->CodLayout->setFocus();
    janela->CodLayout->selectAll();
    QTest::keyClick(janela->CodLayout, Qt::Key_Delete);
    QTest::keyClicks(janela->CodLayout, QString::fromLatin1(texto));
  };
  // Index of the first box not yet reported. novas() returns the boxes from there on and moves it
  // to the end, so a message is charged to one step.
  int lidas = 0;
  const auto novas = [&] {
    QStringList r;
    const auto caixas = mensagens->caixas();
    for (int i = lidas; i < int(caixas.size()); ++i) r << caixas[i].texto;
    lidas = int(caixas.size());
    return r;
  };
  //                                    Us Co Li Pn Im Lp Sa
  const QString semLayout = QStringLiteral("HHHHDHH");
  const QString comLayout = QStringLiteral("HHHHHHH");
  // Steps run in order and start from what the previous one left: "outro aceito" just presses
  // Enter, because "código mudado" has already typed 9. Inserting or moving a step changes what
  // the later ones see.
  const struct {
    const char* caso;
    std::function<void()> acao;
    QString esperado;
    QStringList mensagens;
    QString codigo;
  } passos[] = {
    {"ao abrir", [] {}, semLayout, {}, ""},
    // Blank and left with Enter, the code hands the focus to the list, which drops down.
    {"código em branco",
     [&] {
       janela->CodLayout->setFocus();
       QTest::keyClick(janela->CodLayout, Qt::Key_Return);
       teste::processarEventos();
       EXPECT_EQ(janela->focusWidget(), janela->MostraLayout);
       EXPECT_TRUE(janela->MostraLayout->ListVisible());
       janela->MostraLayout->hidePopup();
     },
     semLayout, {}, ""},
    {"código aceito", [&] { digitaCodigo("7"); QTest::keyClick(janela->CodLayout, Qt::Key_Return); }, comLayout, {}, "0007"},
    {"código mudado", [&] { digitaCodigo("9"); }, semLayout, {}, "9"},
    {"outro aceito", [&] { QTest::keyClick(janela->CodLayout, Qt::Key_Return); }, comLayout, {}, "0009"},
    {"inválido", [&] { digitaCodigo("7A"); QTest::keyClick(janela->CodLayout, Qt::Key_Return); }, semLayout,
     {"Código de Layout inválido!"}, ""},
    {"inexistente", [&] { digitaCodigo("55"); QTest::keyClick(janela->CodLayout, Qt::Key_Return); }, semLayout,
     {"Layout não encontrado!"}, ""},
    {"escolhido na lista", [&] { teste::escolheNaLista(janela->MostraLayout, "Vendas"); }, comLayout, {}, "0007"},
    {"limpar", [&] { teste::clica(janela->btLimpar); }, semLayout, {}, ""},
  };
  for (const auto& p : passos) {
    SCOPED_TRACE(p.caso);
    p.acao();
    // Lets queued reactions to the action happen before the state is compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(novas(), p.mensagens);
    EXPECT_EQ(estado(), p.esperado);
    EXPECT_EQ(janela->CodLayout->text(), p.codigo);
  }
  // Esc closes the window.
  janela->CodLayout->setFocus();
  QTest::keyClick(janela->CodLayout, Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Accepts both outcomes of closing: the window deleted, which nulls the pointer, or merely
  // hidden.
  EXPECT_TRUE(!janela || !janela->isVisible());
}

TEST_F(JanelaRelatorioLayout, DestinoCanceladoNaoImprime)
{
  janela = qobject_cast<TFGRelRelatorio*>(TCatalogoJanelas::criar(QStringLiteral("FGRelRelatorio"), nullptr));
  janela->show();
  janela->CodLayout->setText("7");
  enter(janela->CodLayout);
  // Removes the filter that makes layout 7 fail, so that a missing porta.prn can be put down to
  // the cancelled dialog and not to an error.
  executar("delete from GRel_Layouts_Filtros where AbrevQuery = 'X'");
  modais.depois([](QDialog* d) {
    d->findChild<QPushButton*>(QStringLiteral("BtCancelar"))->click();
    return int(QDialog::Rejected);
  });
  QTest::mouseClick(janela->btImprimir, Qt::LeftButton);
  // Proves that the dialog did open; without this, a click that did nothing would also leave no
  // file.
  EXPECT_EQ(modais.titulos().size(), 1);
  EXPECT_FALSE(QFileInfo::exists(pasta + QStringLiteral("porta.prn")));
  EXPECT_TRUE(janela->isVisible());
}

TEST_F(JanelaRelatorioLayout, ConsultaQueFalhaNoMeioNaoImprimeNadaNaPorta)
{
  // 10,000 rows whose 8,001st divides by zero, well past the first rows read.
  executar("create table BJ_D (D integer)");
  // The ten digits, joined with themselves four times, give N from 0 to 9999. With a = 8 and the
  // others 0, N is 8000 and the divisor N - 8000 becomes zero.
  for (int d = 0; d < 10; ++d) executar(QStringLiteral("insert into BJ_D values (%1)").arg(d));
  for (const char* sql : {
         "insert into GRel_Query (CodQuery, Descricao, Query) values (3, 'Falha', 'select N, 1 / (N - 8000) as Q from "
         "(select a.D * 1000 + b.D * 100 + c.D * 10 + e.D as N from BJ_D a, BJ_D b, BJ_D c, BJ_D e)')",
         "insert into GRel_Layouts (CodLayout, Descricao, LinhasPagina, ColunasPagina) values (10, 'Falha', 60, 30)",
         "insert into GRel_Layouts_Queries (CodLayout, AbrevQuery, CodQuery) values (10, 'F', 3)",
         "insert into GRel_Layouts_Bandas (CodLayout, CodBanda, CodBandaPai, TipoBanda, Imprime, AlturaBanda, BordaSup, "
         "BordaInf) values (10, 1, 0, 1000, 'S', 1, 0, 0)",
         "insert into GRel_Layouts_Bandas_Campos (CodLayout, CodBanda, CodCampo, AbrevQuery, Campo, Operacao, Tipo, "
         "Mascara, Linha, Coluna, Altura, Largura, Alinhamento) values (10, 1, 1, 'F', 'N', 'V', 'N', '0', 1, 1, 1, 8, "
         "'D')",
       })
    executar(QString::fromUtf8(sql));
  janela = qobject_cast<TFGRelRelatorio*>(TCatalogoJanelas::criar(QStringLiteral("FGRelRelatorio"), nullptr));
  janela->show();
  janela->CodLayout->setText("10");
  enter(janela->CodLayout);
  ASSERT_TRUE(janela->btImprimir->isEnabled());
  mensagens->caixas();
  // The failure lies 8,000 rows in, many pages of 60 lines after the start. Printing while still
  // reading would therefore leave text in porta.prn, which the last check would find.
  imprimeGuardando(pasta + QStringLiteral("falha.txt"));
  ASSERT_FALSE(mensagens->caixas().isEmpty());
  EXPECT_TRUE(mensagens->ultimoTexto().startsWith("Ocorreu o seguinte erro ao tentar gerar o relatório :"))
    << mensagens->ultimoTexto().toStdString();
  // Nothing reached the printer.
  EXPECT_EQ(teste::lerArquivo(pasta + QStringLiteral("porta.prn")), QByteArray());
}

} // namespace

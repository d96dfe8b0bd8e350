// "Seleção de Clientes" driven offscreen on a real database: the set-up of
// each purpose (also when reopened for another), the check chain of "&Ok"
// with its messages, the Esc rules, "Seleção de Status", the search grid of
// the configured columns, the tabulated listing's text, the workbook read
// back, the A4 listings' texts and the order dates written back.
#include "UApoioCadastros.h"
#include "UCliqueUsuario.h"
#include "UEstadoImpressaoTeste.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTransacao.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UExecutorModal.h"
#include "core/sessao/USessao.h"
#include "parties/URegistroJanelasParties.h"
#include "parties/clientes/selecao/UFFiltroCl.h"
#include "parties/clientes/selecao/UFSeleStatus.h"
#include "parties/clientes/selecao/URelClientesA4.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/planilhas/ULeitorPlanilha.h"
#include <algorithm>
#include <functional>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMap>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <tuple>

namespace {

// Gives the text of one grid cell, or an empty string when the cell holds no item.
// QTableWidget::item returns null for a cell that was never filled, so a blank cell and an
// unfilled one both compare equal to "" in the checks below.
QString fclT_celula(const QTableWidget* g, int l, int c)
{
  const QTableWidgetItem* i = g->item(l, c);
  return i ? i->text() : QString();
}

} // namespace

// Fixture of the tests below. It seeds three customers that differ on purpose: ABREU ANTONIO is a
// company with class, credit limit, product groups and two orders; BRAGA is a person with a
// responsible and no orders; CAIXA has no state or class, one order, and is the cash customer
// named in PARAFAT. The grids list them in code order, so rows 0, 1 and 2 are these three, and
// many expected values depend on that.
class FiltroClientes : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    // Some rows exist for a single case. Class 002 belongs to no customer and shows only in the
    // status selection; payment term 002 is deactivated so that "&Ok" refuses it; the trade name
    // '=1+1' must come back from the workbook as text; the groups '01/05/' print as
    // RACOES/SEMENTES/. PARAFAT is emptied first so that customer 00000003 is the one cash
    // customer.
    for (const char* sql : {
           "INSERT INTO CLASCLI (CODCLASCLI, DESCRICAO) VALUES ('001', 'OURO')",
           "INSERT INTO CLASCLI (CODCLASCLI, DESCRICAO) VALUES ('002', 'PRATA')",
           "INSERT INTO CLASCLI (CODCLASCLI, DESCRICAO) VALUES ('005', 'BRONZE')",
           "INSERT INTO CONDPAG (CODPRAZO, DESCRICAO, DESATIVADO) VALUES ('001', 'A VISTA', 'N')",
           "UPDATE OR INSERT INTO ESTADOS (ESTADO) VALUES ('SP') MATCHING (ESTADO)",
           "INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO) VALUES ('00010', 'CAMPINAS', 'SP')",
           "INSERT INTO CONDPAG (CODPRAZO, DESCRICAO, DESATIVADO) VALUES ('002', 'ANTIGO', 'S')",
           "INSERT INTO GRUPROD (CODGRUPO, DESCRICAO) VALUES ('01', 'RACOES')",
           "INSERT INTO GRUPROD (CODGRUPO, DESCRICAO) VALUES ('05', 'SEMENTES')",
           "INSERT INTO CLIENTE (CODCLIENTE, NOME, NOMEFANTASIA, ESTADO, CODCIDADE, PESSOA_FJ, CGCCPF, CODCLASCLI, "
           "LIMITECREDITO, CODOPCEL, GRUPOSPRODUTO, DT_NASCIMENTO, CEP) VALUES ('00000001', 'ABREU ANTONIO', 'ALFA', "
           "'SP', '00010', 'J', '11222333000181', '001', 1500.5, 7, '01/05/', '1980-02-29', '13045210')",
           "INSERT INTO CLIENTE (CODCLIENTE, NOME, ESTADO, CODCIDADE, PESSOA_FJ, CGCCPF, CODCLASCLI, LIMITECREDITO, "
           "NOMEFANTASIA) VALUES ('00000002', 'BRAGA', 'SP', '00010', 'F', '12345678909', '005', 250, '=1+1')",
           "INSERT INTO CLIENTE (CODCLIENTE, NOME, PESSOA_FJ) VALUES ('00000003', 'CAIXA', 'F')",
           "INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, DATAPEDIDO) VALUES "
           "('01', '51', '1', '00000001', '2025-01-10')",
           "INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, DATAPEDIDO) VALUES "
           "('01', '51', '2', '00000001', '2026-06-20')",
           "INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, DATAPEDIDO) VALUES "
           "('01', '51', '3', '00000003', '2026-01-05')",
           "DELETE FROM PARAFAT",
           "INSERT INTO PARAFAT (CLIENTEAV) VALUES ('00000003')",
           "INSERT INTO RESPONSAVELCLIENTE (CODRESPONSAVEL, NOME) VALUES ('0007', 'MARIA')",
           "UPDATE CLIENTE SET CODRESPONSAVEL = '0007' WHERE CODCLIENTE = '00000002'",
           "INSERT INTO ROTAS (CODROTA, NOMEROTA) VALUES ('00001', 'CENTRO')",
         })
      executar(sql);
  }
  void TearDown() override
  {
    // setExecucao is static, so what it holds outlives any one window. It is set back to an empty
    // value here so that nothing carries over into the next test.
    TFFiltroCl::setExecucao(TFFiltroCl::fiEtiquetas, {});
    TesteCadastro::TearDown();
  }
  // Configures one column of the listing as a VARCOREL row of the form FFILTROCL. The order number
  // goes into both ORDPAD and ORDEM, because :O appears twice in the statement, so the columns
  // come out in the order of the calls' first argument. A total of "S" makes the column add up
  // under the listing; the mask formats its values.
  void coluna(int ordem, const char* tabela, const char* campo, const char* titulo, int tamanho,
              const char* mascara = "", const char* total = "N")
  {
    TConsulta q(conexao());
    q.setSQL("INSERT INTO VARCOREL (ORDPAD, TABELA, CAMPO, NOMEFORM, DESCRICAO, ORDEM, PADRAO, SELECIONADO, "
             "TAMANHO, MASCARA, TOTALCOL) VALUES (:O, :T, :C, 'FFILTROCL', :D, :O, 'S', 'N', :TAM, :M, :TOT)");
    q.ParamByName("O").setAsInteger(ordem);
    q.ParamByName("T").setAsString(tabela);
    q.ParamByName("C").setAsString(campo);
    q.ParamByName("D").setAsString(titulo);
    q.ParamByName("TAM").setAsInteger(tamanho);
    q.ParamByName("M").setAsString(mascara);
    q.ParamByName("TOT").setAsString(total);
    q.ExecSQL();
  }
  // The three columns shared by the listing tests, with widths 14, 6 and 10. The spacing of the
  // expected text lines follows from these widths, so changing one means rewriting those lines.
  // Only the limit is totalled.
  void colunasPadrao()
  {
    coluna(0, "CLIENTE", "NOME", "Nome", 14);
    coluna(1, "CLASCLI", "DESCRICAO", "Classe", 6);
    coluna(2, "CLIENTE", "LIMITECREDITO", "Limite", 10, "###,##0.00", "S");
  }
  // Opens the window through its own static entry point for the purpose given. The j(), rb() and
  // w() helpers look inside janela, so they are of use only once a window has been opened this way
  // or janela has been set by hand.
  TFFiltroCl* abreFiltro(int finalidade)
  {
    return abre<TFFiltroCl>([finalidade] { return TFFiltroCl::PAbre(finalidade); });
  }
  // The cast is unchecked: it holds as long as janela points to a TFFiltroCl. A test that opens
  // the window by another route must set janela first, as EstadosPeloUsuario does.
  TFFiltroCl* j() const { return static_cast<TFFiltroCl*>(janela.data()); }
  // Finds a radio button by its object name. The name has to match exactly, since findChild gives
  // null for an unknown one.
  QRadioButton* rb(const char* nome) const { return janela->findChild<QRadioButton*>(QString::fromLatin1(nome)); }
  QWidget* w(const char* nome) const { return janela->findChild<QWidget*>(QString::fromLatin1(nome)); }
  void esc() { tecla(Qt::Key_Escape); }
  // Presses and releases Enter on a field. sendEvent delivers at once, so the field's check has
  // already run when this returns, and the caller can look at text, focus and messages straight
  // away.
  void enter(QWidget* campo)
  {
    campo->setFocus();
    QKeyEvent aperta(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(campo, &aperta);
    QKeyEvent solto(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r");
    // The press may already have moved the focus, as from the state to the city, so the release
    // goes to whatever holds the focus now, as with a real keyboard. Sent to the old field, it
    // would test a sequence that no user produces. With no focus at all it falls back to the
    // field.
    QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : campo, &solto);
  }
};

// Runs the four purposes through one table and compares the whole set-up each time, so a control
// left over from the previous purpose shows up as a failure of the next one.
TEST_F(FiltroClientes, CadaFinalidadeMontadaPorInteiro)
{
  struct {
    int finalidade;
    QString titulo;
    QStringList tipos;   // kinds shown
    QString marcado;     // kind selected ("" none)
    bool excel, configurar, etiqueta, ordemImpressao, documentos;
  } casos[] = {
    {TFFiltroCl::fiEtiquetas, "Seleção de Clientes", {"RbTabulado", "RbPersonalizado"}, "RbTabulado", false, false,
     true, true, true},
    {TFFiltroCl::fiPesquisa, "Seleção de Clientes", {}, "", false, false, false, false, false},
    {TFFiltroCl::fiListagem, "Seleção de Clientes", {"RbTotal", "RbTabulado", "RbParcial"}, "RbTabulado", true, true,
     false, true, false},
    {TFFiltroCl::fiCartas, "Seleção para cartas", {}, "RbTabulado", false, false, false, true, false},
  };
  // The order of the cases matters. The letters case does not open a window but calls
  // PMostraSelecao on the one the listing case left open, so it cannot come first.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.finalidade);
    // One window, reopened for each purpose in turn.
    if (c.finalidade == TFFiltroCl::fiCartas)
      j()->PMostraSelecao(0, 0, false, true, j()->AbaCliente());
    else
      abreFiltro(c.finalidade);
    EXPECT_EQ(j()->windowTitle(), c.titulo);
    QStringList tipos;
    // isVisibleTo asks whether the button would show if the window itself were shown, which tells
    // a control hidden by the set-up from one that is invisible because the window is.
    for (const char* n : {"RbTotal", "RbTabulado", "RbParcial", "RbPersonalizado"})
      if (rb(n)->isVisibleTo(j())) tipos << n;
    // When the whole group of kinds is hidden its buttons are not compared one by one; the case
    // must then simply expect none. This is how the search and letters purposes are covered.
    if (w("rgRelatorio")->isVisibleTo(j())) {
      EXPECT_EQ(tipos, c.tipos);
    } else {
      EXPECT_TRUE(c.tipos.isEmpty());
    }
    // The selected kind is read apart from the visible ones because the two can differ: the
    // letters purpose shows no kinds, yet "RbTabulado" stays selected. The search purpose has none
    // selected.
    QString marcado;
    for (const char* n : {"RbTotal", "RbTabulado", "RbParcial", "RbPersonalizado"})
      if (rb(n)->isChecked()) marcado = n;
    EXPECT_EQ(marcado, c.marcado);
    EXPECT_EQ(w("CbExcel")->isVisibleTo(j()), c.excel);
    EXPECT_EQ(w("BtConfigurar")->isVisibleTo(j()), c.configurar);
    EXPECT_EQ(w("GrpEtiqueta")->isVisibleTo(j()), c.etiqueta);
    EXPECT_EQ(w("RgOrdemImpressao")->isVisibleTo(j()), c.ordemImpressao);
    // The tab is looked up through its page and not by a fixed number. A hidden tab keeps its
    // place in a QTabWidget, so the index is valid in every purpose.
    QTabWidget* abas = j()->Abas();
    EXPECT_EQ(abas->isTabVisible(abas->indexOf(j()->AbaDocumentos())), c.documentos);
    if (c.finalidade == TFFiltroCl::fiEtiquetas) {
      EXPECT_EQ(abas->tabText(abas->indexOf(j()->AbaDocumentos())), QString::fromUtf8("Visualização"));
    }
    EXPECT_EQ(j()->Finalidade(), c.finalidade);
  }
  // "Personalizado" in the labels purpose shows "&Configurar" and opens the label code.
  abreFiltro(TFFiltroCl::fiEtiquetas);
  // click() and not setChecked(), so that the clicked signal is sent as it is for a user.
  rb("RbPersonalizado")->click();
  EXPECT_TRUE(w("BtConfigurar")->isVisibleTo(j()));
  EXPECT_TRUE(ed("EdCodEtiqueta")->isEnabled());
  rb("RbTabulado")->click();
  EXPECT_FALSE(ed("EdCodEtiqueta")->isEnabled());
}

// What the user finds enabled and shown at each step of each purpose, as
// the customer register's "&Lista", "E&tiquetas" and "P&rocura" open the
// window: the report kinds, "&Configurar", the Excel box, the label code,
// the customer range of the order chosen and the state and city that a
// work area locks out, and what "Li&mpar" puts back.
TEST_F(FiltroClientes, EstadosPeloUsuario)
{
  // The work area that the "praca digitada" step types in. It has to be a registered code before
  // the window is opened.
  executar("INSERT INTO PRACTRA (CODPRACA, CODCIDADE, DESCRICAO) VALUES ('0001', '00010', 'CAMPINAS E REGIAO')");
  // The customer register opens the window, one button per purpose.
  UsuarioAtual = "ADMIN";
  EmpresaAtual = "01";
  // Registers the windows with the catalogue, which is what lets "FCadClie" be opened by its name
  // below.
  PRegistraJanelasParties();
  const QPointer<QWidget> cadastro = TCatalogoJanelas::abrir("FCadClie");
  mostra(cadastro);
  ASSERT_TRUE(cadastro);
  const QMap<int, const char*> botoes = {
    {TFFiltroCl::fiListagem, "BtLista"}, {TFFiltroCl::fiEtiquetas, "BtEtiqueta"}, {TFFiltroCl::fiPesquisa, "BtProcura"}};
  // Presses the real button of the customer register and then points janela at the global
  // FFiltroCl, because the lookup helpers would otherwise search another window or none. An ASSERT
  // inside a lambda leaves only the lambda, which is why it returns nothing and the step loop goes
  // on after a failure.
  const auto abrePeloCadastro = [&](int finalidade) {
    cadastro->activateWindow();
    ASSERT_TRUE(teste::clica(cadastro->findChild<QPushButton*>(QString::fromLatin1(botoes.value(finalidade)))));
    processa();
    ASSERT_NE(FFiltroCl, nullptr);
    janela = FFiltroCl;
    ASSERT_TRUE(FFiltroCl->isVisible());
    EXPECT_EQ(FFiltroCl->Finalidade(), finalidade);
  };
  // What the user can see or use after a step. The codes and names members are the two customer
  // ranges, of which one is open at a time: codes in code order, names in alphabetical order. The
  // last member is false while a work area is filled in.
  struct TEstado {
    bool configurar, excelVisivel, excelHabilitado, etiquetaVisivel, etiquetaHabilitada, codigos, nomes, estadoCidade;
  };
  // Builds the action without running it. The table of steps is filled before the window exists,
  // so janela must be read when the step is carried out and not when the table is made.
  const auto clica = [this](const char* nome) {
    return [this, nome] { EXPECT_TRUE(teste::clica(janela->findChild<QAbstractButton*>(QString::fromLatin1(nome)))) << nome; };
  };
  // The rows build on one another: a row with -1 acts on the window as the row before left it.
  // After "Parcial" the "Alfabetica" row still expects "&Configurar" hidden, and after the typed
  // work area "Limpar" has to bring back the tabulated kind, the Excel box, the code range and the
  // state and city together. Moving a row changes what the later ones should expect.
  const struct {
    int finalidade;  // -1: the same window, one more step
    const char* passo;
    std::function<void()> faz;
    TEstado esperado;
  } passos[] = {
    {TFFiltroCl::fiListagem, "Lista", [] {}, {true, true, true, false, false, true, false, true}},
    {-1, "Total", clica("RbTotal"), {false, true, false, false, false, true, false, true}},
    {-1, "Tabulado", clica("RbTabulado"), {true, true, true, false, false, true, false, true}},
    {-1, "Excel", clica("CbExcel"), {true, true, true, false, false, true, false, true}},
    {-1, "Parcial", clica("RbParcial"), {false, true, false, false, false, true, false, true}},
    {-1, "Alfabetica", clica("RbAlfabetica"), {false, true, false, false, false, false, true, true}},
    {-1, "praca digitada",
     [this] {
       // Typed key by key and not set as text, so the field's handling of each character runs as
       // it does for a user. The keys need the focus on the field.
       ed("EdPraca")->setFocus();
       QTest::keyClicks(ed("EdPraca"), "0001");
     },
     {false, true, false, false, false, false, true, false}},
    {-1, "Limpar", clica("BtLimpar"), {true, true, true, false, false, true, false, true}},
    {TFFiltroCl::fiEtiquetas, "Etiquetas", [] {}, {false, false, false, true, false, true, false, true}},
    {-1, "Personalizado", clica("RbPersonalizado"), {true, false, false, true, true, true, false, true}},
    {-1, "Tabulado", clica("RbTabulado"), {false, false, false, true, false, true, false, true}},
    {TFFiltroCl::fiPesquisa, "Procura", [] {}, {false, false, false, false, false, true, false, true}},
  };
  for (const auto& p : passos) {
    SCOPED_TRACE(p.passo);
    if (p.finalidade >= 0) abrePeloCadastro(p.finalidade);
    p.faz();
    const TEstado& e = p.esperado;
    EXPECT_EQ(w("BtConfigurar")->isVisibleTo(j()), e.configurar);
    EXPECT_EQ(w("CbExcel")->isVisibleTo(j()), e.excelVisivel);
    // Whether the box is enabled is compared only when it is shown. In the rows where it is hidden
    // the expected value has no meaning; the label code below follows the same rule.
    if (e.excelVisivel) EXPECT_EQ(w("CbExcel")->isEnabled(), e.excelHabilitado);
    EXPECT_EQ(w("GrpEtiqueta")->isVisibleTo(j()), e.etiquetaVisivel);
    if (e.etiquetaVisivel) EXPECT_EQ(ed("EdCodEtiqueta")->isEnabled(), e.etiquetaHabilitada);
    for (const char* n : {"EdValorIni", "EdValorFim"}) {
      EXPECT_EQ(ed(n)->isVisibleTo(j()), e.codigos) << n;
      EXPECT_EQ(ed(n)->isEnabled(), e.codigos) << n;
    }
    // For the name range only the enabled state is compared, while the code range must be both
    // visible and enabled, or neither.
    for (const char* n : {"EdNomeIni", "EdNomeFim"}) EXPECT_EQ(ed(n)->isEnabled(), e.nomes) << n;
    for (const char* n : {"EdEstado", "EdCidade"}) EXPECT_EQ(ed(n)->isEnabled(), e.estadoCidade) << n;
    for (const char* b : {"BtOk", "BtLimpar", "BtSair"})
      EXPECT_TRUE(teste::podeClicar(janela->findChild<QAbstractButton*>(QString::fromLatin1(b)))) << b;
  }  delete janela.data();
  // The register goes after the filter it opened. Both are held through guarded pointers, so a
  // window already gone is a null pointer here, and deleting null does nothing.
  delete cadastro.data();
}

// Captions read as words apart: "Período de Vendas:" in one label, the
// department's label inside the group "Contatos".
TEST_F(FiltroClientes, RotulosNaoSeJuntam)
{
  abreFiltro(TFFiltroCl::fiListagem);
  QStringList rotulos;
  for (QLabel* l : janela->findChildren<QLabel*>()) rotulos << l->text();
  // QStringList::contains compares whole captions, not parts of them. So the full caption can be
  // present while "de Vendas:" on its own, the sign of a caption split over two labels, is absent.
  EXPECT_TRUE(rotulos.contains(QString::fromUtf8("Período de Vendas:"))) << rotulos.join(" | ").toStdString();
  EXPECT_FALSE(rotulos.contains("de Vendas:"));
  EXPECT_FALSE(rotulos.contains("Contatos"));
  auto* depto = janela->findChild<QComboBox*>("deptoContatos");
  ASSERT_NE(depto, nullptr);
  // The combo box must sit directly in the group box: with another widget between them the cast
  // gives null and the test stops here.
  auto* grupo = qobject_cast<QGroupBox*>(depto->parentWidget());
  ASSERT_NE(grupo, nullptr);
  EXPECT_EQ(grupo->title(), "Contatos");
  QStringList noGrupo;
  for (QLabel* l : grupo->findChildren<QLabel*>()) noGrupo << l->text();
  EXPECT_EQ(noGrupo, QStringList{"Departamento"});
}

// Each case fills a single field with a refused value and presses "&Ok". The first failing check
// must give its own message, empty the field and put the focus there, and the search must not run.
TEST_F(FiltroClientes, CadeiaDeChecagensDoOk)
{
  // One field with its refused value and message. Payment term "2" does exist, but is deactivated,
  // and gets the same message as an unknown one; "31/02" has the shape of a date but names a day
  // that February lacks.
  struct {
    const char* campo;
    QString valor;
    QString mensagem;
  } casos[] = {
    {"EdValorIni", "9", "Código de cliente não cadastrado."},
    {"EdPessoa", "X", "Tipo de pessoa inválido."},
    {"EdEstado", "ZZ", "Estado não cadastrado."},
    {"EdCidade", "999", "Código da cidade não cadastrado."},
    {"EdStatus", "9", "Código de status não cadastrado."},
    {"EdVendedor", "12", "Código de vendedor não cadastrado."},
    {"EdPrazo", "2", "Código do prazo não cadastrado ou desativado."},
    {"EdSegmento", "1", "Código de segmento não cadastrado."},
    {"EdRota", "9", "Rota não cadastrada."},
    {"EdResponsavel", "9", "Código do responsável não cadastrado."},
    {"EdAniversarioIni", "31/02", "Data inválida."},
    {"EdAniversarioFim", "32/01", "Data final inválida."},
    {"EdVendaIni", "40/01/2026", "Data inválida."},
  };
  abreFiltro(TFFiltroCl::fiPesquisa);
  // One window serves every case. That works because a refused field is emptied, so the next case
  // starts with only its own field filled; the check on the remaining text guards this as well.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.campo);
    ed(c.campo)->setText(c.valor);
    bt("BtOk")->click();
    EXPECT_EQ(ultimaMensagem(), c.mensagem);
    EXPECT_EQ(foco(), ed(c.campo));
    // A date field keeps the slashes of its mask when it is empty, so slashes and blanks are taken
    // out before the test for emptiness. For a plain code field this changes nothing.
    QString resto = ed(c.campo)->text();
    EXPECT_TRUE(resto.remove('/').trimmed().isEmpty());
    EXPECT_FALSE(j()->GridVendas()->isVisible());
  }
  // Final below initial, and the codes padded and named.
  ed("EdValorIni")->setText("2");
  // The range check works on two codes that both exist: 2 and 1 become 00000002 and 00000001, and
  // the final one is the smaller. The focus goes to the final field, while the initial one keeps
  // its padded code and its name.
  ed("EdValorFim")->setText("1");
  bt("BtOk")->click();
  EXPECT_EQ(ultimaMensagem(), QString::fromUtf8("Cliente final não pode ser menor que o inicial."));
  EXPECT_EQ(ed("EdValorIni")->text(), "00000002");
  EXPECT_EQ(ed("EdNomeIni")->text(), "BRAGA");
  EXPECT_EQ(foco(), ed("EdValorFim"));
  // A birthday end before its start.
  ed("EdValorIni")->clear();
  ed("EdAniversarioIni")->setText("10/03");
  ed("EdAniversarioFim")->setText("01/03");
  bt("BtOk")->click();
  EXPECT_EQ(ultimaMensagem(), QString::fromUtf8("Data final não pode ser menor que a inicial."));
  // Valid codes pass and are padded: the active term, the state's city.
  for (auto [campo, valor] : {std::pair{"EdPrazo", "1"}, {"EdEstado", "SP"}, {"EdCidade", "10"}}) {
    // Here each field is checked by its own Enter and not by "&Ok". The state goes in before the
    // city, which belongs to it. Codes are filled with zeros to the width of their register: "1"
    // becomes "001" and "10" becomes "00010".
    ed(campo)->setText(valor);
    enter(ed(campo));
  }
  EXPECT_EQ(ed("EdPrazo")->text(), "001");
  EXPECT_EQ(ed("EdCidade")->text(), "00010");
}

// A work area and a state with city exclude each other. Filling the area empties and locks the
// other two as soon as its text is set, without an Enter; emptying it unlocks them but does not
// bring their old values back.
TEST_F(FiltroClientes, PracaDeTrabalhoLimpaEstadoECidade)
{
  executar("INSERT INTO PRACTRA (CODPRACA, CODCIDADE, DESCRICAO) VALUES ('0001', '00010', 'CAMPINAS E REGIAO')");
  abreFiltro(TFFiltroCl::fiListagem);
  ed("EdEstado")->setText("SP");
  ed("EdCidade")->setText("00010");
  ed("EdPraca")->setText("0001");
  EXPECT_TRUE(ed("EdEstado")->text().isEmpty());
  EXPECT_FALSE(ed("EdEstado")->isEnabled());
  EXPECT_FALSE(ed("EdCidade")->isEnabled());
  ed("EdPraca")->clear();
  EXPECT_TRUE(ed("EdEstado")->isEnabled());
  EXPECT_TRUE(ed("EdCidade")->text().isEmpty());
}

TEST_F(FiltroClientes, RegrasDoEsc)
{
  // Listing: a fresh window closes on the first Esc.
  abreFiltro(TFFiltroCl::fiListagem);
  // A guarded pointer, because closing may either hide the window or delete it. The test accepts
  // both: a null pointer or an invisible window.
  QPointer<QWidget> aberta = janela;
  esc();
  processa();
  EXPECT_TRUE(aberta.isNull() || !aberta->isVisible());
  // With a criterion typed the first Esc clears, the second closes.
  abreFiltro(TFFiltroCl::fiListagem);
  aberta = janela;
  ed("EdBairro")->setText("CENTRO");
  ed("EdBairro")->setFocus();
  esc();
  processa();
  // Must stop the test when the window is gone, since the next lines use the pointer.
  ASSERT_FALSE(aberta.isNull());
  EXPECT_TRUE(aberta->isVisible());
  EXPECT_TRUE(ed("EdBairro")->text().isEmpty());
  esc();
  processa();
  EXPECT_TRUE(aberta.isNull() || !aberta->isVisible());
  // Esc on a dropped list empties its code and puts the focus there; the window stays.
  for (const auto& [codigo, lista, valor] : {std::tuple{"EdStatus", "CbStatus", "001"}, std::tuple{"EdPessoa", "CbPessoa", "F"}}) {
    SCOPED_TRACE(lista);
    abreFiltro(TFFiltroCl::fiListagem);
    aberta = janela;
    // Gives Esc something to empty; with a blank code the check further down would hold without
    // any work done.
    ed(codigo)->setText(valor);
    auto* cb = janela->findChild<TComboLookup*>(lista);
    cb->setFocus();
    cb->showPopup();
    processa();
    ASSERT_TRUE(cb->ListVisible());
    // The key goes to the popup's view, which has the keyboard while the list is open. Sent to the
    // combo box it would not take the route of a user's Esc.
    QTest::keyClick(cb->view(), Qt::Key_Escape);
    processa();
    ASSERT_FALSE(aberta.isNull());
    EXPECT_TRUE(aberta->isVisible());
    EXPECT_FALSE(cb->ListVisible());
    EXPECT_TRUE(ed(codigo)->text().isEmpty());
    // The list must lose its selected entry too, or it would go on naming a value whose code is
    // empty.
    EXPECT_EQ(cb->currentIndex(), -1);
    EXPECT_EQ(QApplication::focusWidget(), ed(codigo));
  }
  // Search (no kind selected): Esc only clears.
  abreFiltro(TFFiltroCl::fiPesquisa);
  aberta = janela;
  esc();
  processa();
  ASSERT_FALSE(aberta.isNull());
  EXPECT_TRUE(aberta->isVisible());
}

TEST_F(FiltroClientes, SelecaoDeStatusGuardadaEntreUsos)
{
  abreFiltro(TFFiltroCl::fiListagem);
  // Both variables are captured by reference in the executor below, so one executor serves all
  // three openings: the list reports what it found ticked, and the flag decides how the dialog
  // ends.
  QStringList marcadasAoAbrir;
  bool cancela = false;
  // Takes the place of the blocking run of the dialog: it receives the dialog, acts on it as the
  // user would and returns its result, so the test never waits for input.
  TExecutorModal::setExecutor([&](QDialog* d) {
    auto* lista = d->findChild<QListWidget*>("ListStatus");
    EXPECT_EQ(d->windowTitle(), QString::fromUtf8("Seleção de Status"));
    EXPECT_EQ(d->minimumSize(), d->maximumSize()); // a fixed border
    marcadasAoAbrir.clear();
    for (int i = 0; i < lista->count(); ++i)
      if (lista->item(i)->checkState() == Qt::Checked) marcadasAoAbrir << lista->item(i)->text();
    if (cancela) return int(QDialog::Rejected);
    // The list is in code order, so entries 0 and 2 are 001 and 005, and 002 stays out. The
    // selection comes back as quoted codes parted by commas: '001','005'.
    lista->item(0)->setCheckState(Qt::Checked);
    lista->item(2)->setCheckState(Qt::Checked);
    return int(QDialog::Accepted);
  });
  bt("BitBtn1")->click();
  EXPECT_EQ(j()->SelecaoStatus(), "'001','005'");
  bt("BitBtn1")->click();
  // The second opening must show the classes of the first one already ticked. This is read before
  // the executor ticks anything itself.
  EXPECT_EQ(marcadasAoAbrir, (QStringList{"001 - OURO", "005 - BRONZE"}));
  // Cancelled, the window keeps no selection.
  cancela = true;
  bt("BitBtn1")->click();
  EXPECT_TRUE(j()->SelecaoStatus().isEmpty());
  // "&Marca Todos" then "&Ok": every class in code order.
  TFSeleStatus d;
  // Ignores the dialog it is handed and works on d, which is the one being run. It is shown first
  // because the click helper acts as a user on a visible button.
  TExecutorModal::setExecutor([&](QDialog*) {
    d.show();
    teste::clica(&d, "MarcaTodos");
    return int(QDialog::Accepted);
  });
  EXPECT_EQ(d.PSelecionaStatus(conexao(), {}), "'001','002','005'");
  // No class at all.
  executar("DELETE FROM CLASCLI");
  // With no class registered the answer is empty even though '001' was passed in as the earlier
  // selection, and the user is told why.
  EXPECT_TRUE(d.PSelecionaStatus(conexao(), "'001'").isEmpty());
  EXPECT_EQ(ultimaMensagem(), QString::fromUtf8("Não existem status a selecionar !"));
}

TEST_F(FiltroClientes, PesquisaNaGrade)
{
  abreFiltro(TFFiltroCl::fiPesquisa);
  bt("BtOk")->click();
  EXPECT_EQ(ultimaMensagem(), QString::fromUtf8("Não existem campos definidos para esta consulta."));
  EXPECT_FALSE(j()->GridVendas()->isVisible());
  // The columns are added while the window is already open, and the next "&Ok" finds them. So the
  // configuration is read at each search and not only when the window opens.
  colunasPadrao();
  coluna(3, "CLIENTE", "CGCCPF", "CPF/CNPJ", 18);
  coluna(4, "CLIENTE", "CODOPCEL", "Operadora", 4);
  bt("BtOk")->click();
  QTableWidget* g = j()->GridVendas();
  ASSERT_TRUE(g->isVisible());
  ASSERT_EQ(g->rowCount(), 3);
  EXPECT_EQ(g->horizontalHeaderItem(0)->text(), "Nome");
  EXPECT_EQ(fclT_celula(g, 0, 0), "ABREU ANTONIO");
  EXPECT_EQ(fclT_celula(g, 0, 1), "OURO");
  // The mask "###,##0.00" is written with a comma for thousands and a point for decimals, but the
  // result uses Brazilian separators: 1500.5 becomes 1.500,50.
  EXPECT_EQ(fclT_celula(g, 0, 2), "1.500,50");
  // The document's punctuation follows its length: the 14 digits of a company and the 11 of a
  // person get different masks in the same column.
  EXPECT_EQ(fclT_celula(g, 0, 3), "11.222.333/0001-81");
  EXPECT_EQ(fclT_celula(g, 1, 3), "123.456.789-09");
  // Whole numbers are shown.
  EXPECT_EQ(fclT_celula(g, 0, 4), "7");
  // A customer without a class is still listed, with the class blank; it must not drop out because
  // the lookup finds nothing.
  EXPECT_EQ(fclT_celula(g, 2, 1), "");
  // While the grid is up "&Ok" is locked, so a search cannot be started over its own result. Esc
  // hides the grid and unlocks it, which is why other tests press Esc before searching again.
  EXPECT_FALSE(bt("BtOk")->isEnabled());
  esc();
  EXPECT_FALSE(j()->GridVendas()->isVisible());
  EXPECT_TRUE(bt("BtOk")->isEnabled());
}

TEST_F(FiltroClientes, ColunaDeTabelaOuCampoInexistenteFicaEmBranco)
{
  coluna(0, "CLIENTE", "NOME", "Nome", 14);
  coluna(1, "CADUSUA", "SENHA", "Senha", 10);
  coluna(2, "CLIENTE", "NAOEXISTE", "Nada", 10);
  abreFiltro(TFFiltroCl::fiPesquisa);
  bt("BtOk")->click();
  // Each column that cannot be read warns for every customer row.
  const QStringList m = novasMensagens();
  // Three customers and two unreadable columns make three warnings for each column. The bad
  // columns do not stop the search: all rows are there and the readable column is filled.
  EXPECT_EQ(m.filter("CADUSUA.SENHA").size(), 3);
  EXPECT_EQ(m.filter("CLIENTE.NAOEXISTE").size(), 3);
  QTableWidget* g = j()->GridVendas();
  ASSERT_EQ(g->rowCount(), 3);
  EXPECT_EQ(fclT_celula(g, 0, 0), "ABREU ANTONIO");
  EXPECT_EQ(fclT_celula(g, 0, 1), "");
}

// Calls the steps of "&Ok" one at a time, up to the text but without the printing. The order is
// fixed: check the fields, build the selection, load the grid, then write the text from it.
TEST_F(FiltroClientes, TextoDoTabuladoComTotais)
{
  colunasPadrao();
  abreFiltro(TFFiltroCl::fiListagem);
  // Together these two criteria leave only ABREU ANTONIO, so the listing has one row and its total
  // equals that row.
  ed("EdStatus")->setText("1");
  ed("EdPessoa")->setText("J");
  ASSERT_TRUE(j()->FValidaSelecao());
  j()->PMontaSelecao();
  ASSERT_TRUE(j()->PCarregaGrade());
  // The class starts at position 17 and the ten places of the limit run from 25 to 35, with
  // amounts set to the right: "1.500,50" fills the last eight of them. Only criteria that were
  // filled in get a line, and dots after the caption keep the colons in line.
  const QStringList esperado = {
    "Nome             Classe  Limite",
    "Tipo de Pessoa.....: Jurídica",
    "Status.............: 001 OURO",
    "ABREU ANTONIO    OURO      1.500,50",
    "Totalizacao",
    "                           1.500,50",
    "",
    "--------------------------------------",
    "Total de Registros ..: 1",
  };
  EXPECT_EQ(j()->FTextoTabulado(), esperado);
}

TEST_F(FiltroClientes, TabuladoComResponsavelEOTotalCruDeColunaSemTotal)
{
  colunasPadrao();
  abreFiltro(TFFiltroCl::fiListagem);
  // The responsible's field is checked to be shown first, since a listing criterion that the user
  // cannot reach would make the rest pointless.
  ASSERT_TRUE(ed("EdResponsavel")->isVisibleTo(j()));
  ed("EdResponsavel")->setText("7");
  enter(ed("EdResponsavel"));
  ASSERT_TRUE(j()->FValidaSelecao());
  j()->PMontaSelecao();
  ASSERT_TRUE(j()->PCarregaGrade());
  // A column that does not total prints its total cell as it is, unless it
  // is "0"; a totalled one prints its total through its mask.
  struct {
    const char* classe;  // the total cell of "Classe"
    const char* linha;   // the totals line
  } casos[] = {{"3", "                 3           250,00"}, {"0", "                             250,00"},
               {"", "                             250,00"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.classe);
    // Puts a value into the total cell by hand and writes the text again from the same loaded
    // grid, so only this cell differs between the cases. setItem takes ownership of the new item
    // and deletes the one it replaces. "3" is printed at the start of the class column; "0" and an
    // empty cell leave it blank.
    j()->GridTot()->setItem(0, 1, new QTableWidgetItem(QString::fromUtf8(c.classe)));
    const QStringList esperado = {
      "Nome             Classe  Limite",
      QString::fromUtf8("Responsável........: 0007 MARIA"),
      "BRAGA            BRONZE      250,00",
      "Totalizacao",
      c.linha,
      "",
      "--------------------------------------",
      "Total de Registros ..: 1",
    };
    EXPECT_EQ(j()->FTextoTabulado(), esperado);
  }
}

// Exports through "&Ok" with the Excel box ticked, catches the file instead of opening it, and
// reads the cells back.
TEST_F(FiltroClientes, PlanilhaLidaDeVolta)
{
  // 27 columns: the name, 24 more names, the trade name and the birthday.
  coluna(0, "CLIENTE", "NOME", "Nome", 10);
  // One name, 24 codes, the trade name and the birthday make 27 columns. Column 26 is Z and 27 is
  // AA, so the birthday lands in the first column whose reference has two letters.
  for (int i = 1; i <= 24; ++i) coluna(i, "CLIENTE", "CODCLIENTE", qPrintable(QString("C%1").arg(i)), 8);
  coluna(25, "CLIENTE", "NOMEFANTASIA", "Fantasia", 10);
  coluna(26, "CLIENTE", "DT_NASCIMENTO", "Nascimento", 10);
  // This customer now has a stored date and not a null, and its cell must still come out empty,
  // like that of the customer with no birthday at all.
  executar("UPDATE CLIENTE SET DT_NASCIMENTO = '1899-12-30' WHERE CODCLIENTE = '00000003'");
  abreFiltro(TFFiltroCl::fiListagem);
  TReceptorUrl receptor;
  // Catches the request to open the finished workbook, so no desktop program starts and the test
  // learns the file's path from the address.
  QDesktopServices::setUrlHandler("file", &receptor, "abrir");
  static_cast<QCheckBox*>(w("CbExcel"))->setChecked(true);
  bt("BtOk")->click();
  // Removed before any ASSERT can leave the test, because the receiver is a local object and the
  // handler must not outlive it.
  QDesktopServices::unsetUrlHandler("file");
  ASSERT_EQ(receptor.abertas.size(), 1);
  const QString arquivo = receptor.abertas.first().toLocalFile();
  const TPlanilhaLida p = TLeitorPlanilha::FLe(arquivo, 30);
  // The content is already in memory, so the file can go before the checks, whatever their result.
  QFile::remove(arquivo);
  EXPECT_EQ(p.ultimaColuna(), 27);
  // One line of titles and three customers.
  EXPECT_EQ(p.ultimaLinha(), 4);
  EXPECT_EQ(p.celula(1, 27), "Nascimento");
  EXPECT_EQ(p.celula(2, 27), "29/02/1980");
  // Text that begins with an equals sign has to arrive as that text and not as a formula with the
  // result 2.
  EXPECT_EQ(p.celula(3, 26), "=1+1");
  EXPECT_EQ(p.celula(3, 27), "");
  EXPECT_EQ(p.celula(4, 27), ""); // "1899" is no date
  EXPECT_EQ(p.celula(4, 1), "CAIXA");
  // Listed, the window is cleared.
  EXPECT_EQ(ed("EdValorIni")->text(), "");
}

// An empty result clears the criteria after its message. This differs from a refused field, where
// only that field is emptied.
TEST_F(FiltroClientes, NenhumClienteNaListagem)
{
  colunasPadrao();
  abreFiltro(TFFiltroCl::fiListagem);
  ed("EdBairro")->setText("NENHUM");
  bt("BtOk")->click();
  EXPECT_EQ(ultimaMensagem(), QString::fromUtf8("Não foram encontrados dados para este relatório."));
  EXPECT_TRUE(ed("EdBairro")->text().isEmpty());
}

// Builds the pages of both A4 listings from the window's own query and reads their texts without a
// printer. PMontaSelecao must run first, since it prepares the query handed to the page functions.
// The date and time are passed in, so the pages do not depend on the clock.
TEST_F(FiltroClientes, TextosDosRelatoriosTotalEParcial)
{
  abreFiltro(TFFiltroCl::fiListagem);
  j()->PMontaSelecao();
  const auto total = FPaginasClientesTotal(conexao(), j()->QueryCliente(), "FILIAL UM", "Contas a Pagar",
                                           QDateTime(QDate(2026, 1, 2), QTime(10, 0)));
  ASSERT_EQ(total.size(), 3); // one customer per page
  // The page's texts are joined so that each expected piece can be found inside a longer one. The
  // pieces also show the formatting: the postal code 13045210 becomes 13045-210.
  const QString primeira = total[0].textos().join('\n');
  for (const char* t : {"NomeEmpresa FILIAL UM", "Listagem de Clientes", "Código: 00000001  Nome: ABREU ANTONIO",
                        "Cep : 13045-210", "CGC/CPF: 11.222.333/0001-81", "Status: 001 OURO",
                        "Grupos de Produtos RACOES/SEMENTES/", "Página: 1"})
    EXPECT_TRUE(primeira.contains(QString::fromUtf8(t))) << t << "\n" << primeira.toStdString();
  // The count closes the last page, and here it must be a text of its own, since contains on the
  // list compares whole entries.
  EXPECT_TRUE(total[2].textos().contains("Total de registros ..: 3"));
  const auto parcial = FPaginasClientesParcial(conexao(), j()->QueryCliente(), "FILIAL UM",
                                               QDateTime(QDate(2026, 1, 2), QTime(10, 0)));
  // The partial listing fits more than one customer on a page: the first page holds ABREU ANTONIO,
  // the details of BRAGA and the count of 3.
  const QString texto = parcial[0].textos().join('\n');
  for (const char* t : {"Relatório Parcial de Clientes", "Razão Social: 00000001 ABREU ANTONIO",
                        "CGC: 123.456.789-09", "Classe: BRONZE", "Total de registros ..: 3"})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
  // Both are written as PDF.
  const QString pdf = QDir::current().filePath("clientes.pdf");
  // The PDF writer is a member of the suppliers' listing class and takes the customers' pages as
  // they are.
  EXPECT_TRUE(TRelListaFornecedores::FGravaPdf(parcial, pdf));
  EXPECT_GT(QFile(pdf).size(), 0);
}

// A long remark and many product groups printed and read back from the PDF:
// the customer sheet wraps both over the whole width, as many lines as they
// need; the partial listing keeps the remark in its box of two lines.
TEST_F(FiltroClientes, ObservacaoEGruposQuebradosNoPapel)
{
  // The first, numbered and last words act as markers: finding them tells how far the remark was
  // printed. With 45 numbered words the text is 462 characters long, too much for two lines of the
  // partial listing.
  QStringList palavras{"INICIO"};
  // The number is padded to two digits, so every word has the same length and none is the
  // beginning of another, as PALAVRA1 would be of PALAVRA10.
  for (int i = 1; i <= 45; ++i) palavras << QString("PALAVRA%1").arg(i, 2, 10, QChar('0'));
  palavras << "FINAL";
  QStringList grupos;
  // Twenty groups, 10 to 29, which do not collide with the seeded 01 and 05. The customer's field
  // joins their codes with slashes and ends with one, the same form as the seeded '01/05/'.
  for (int i = 10; i < 30; ++i) {
    executar(QString("INSERT INTO GRUPROD (CODGRUPO, DESCRICAO) VALUES ('%1', 'GRUPO NUMERO %1')").arg(i));
    grupos << QString::number(i);
  }
  executar(QString("UPDATE CLIENTE SET OBSERVACAO = '%1', GRUPOSPRODUTO = '%2/' WHERE CODCLIENTE = '00000001'")
             .arg(palavras.join(' '), grupos.join('/')));
  abreFiltro(TFFiltroCl::fiListagem);
  j()->PMontaSelecao();
  // Writes the pages to a PDF and returns the text that pdftotext reads from it, so the checks see
  // what reached the paper and not what the program meant to draw. The tool must be on the path:
  // without it the text comes back empty and the searches for words fail.
  const auto textoPdf = [](const QList<TPaginaRelClientes>& paginas) {
    const QString pdf = QDir::current().filePath("quebra.pdf");
    if (!TRelListaFornecedores::FGravaPdf(paginas, pdf)) return QString("<sem pdf>");
    QProcess p;
    // "-raw" keeps the text in the order it was written in the PDF, and the final "-" sends the
    // result to standard output, where it is read below.
    p.start(QStandardPaths::findExecutable("pdftotext"), {"-raw", pdf, "-"});
    p.waitForFinished(60000);
    QFile::remove(pdf);
    return QString::fromUtf8(p.readAllStandardOutput());
  };
  const auto total = FPaginasClientesTotal(conexao(), j()->QueryCliente(), "FILIAL UM", "Contas a Pagar",
                                           QDateTime(QDate(2026, 1, 2), QTime(10, 0)));
  const QString papelTotal = textoPdf(total);
  for (const QString& w : {QString("INICIO"), QString("PALAVRA23"), QString("FINAL"), QString("GRUPO NUMERO 10/"),
                           QString("GRUPO NUMERO 29/")})
    EXPECT_TRUE(papelTotal.contains(w)) << w.toStdString() << "\n" << papelTotal.toStdString();
  // Counts the drawn texts that carry part of the remark, one per printed line. More than two
  // proves that the customer sheet is not bound by the two-line box of the partial listing.
  int linhasObservacao = 0;
  for (const QString& t : total[0].textos())
    if (t.contains("PALAVRA")) ++linhasObservacao;
  EXPECT_GT(linhasObservacao, 2);

  const auto parcial = FPaginasClientesParcial(conexao(), j()->QueryCliente(), "FILIAL UM",
                                               QDateTime(QDate(2026, 1, 2), QTime(10, 0)));
  QStringList caixa;
  for (const QString& t : parcial[0].textos())
    if (t.contains("INICIO") || t.contains("PALAVRA")) caixa << t;
  // Must stop here on any other count, since both lines are read by index below.
  ASSERT_EQ(caixa.size(), 2) << caixa.join('|').toStdString();
  EXPECT_TRUE(caixa[0].startsWith(QString::fromUtf8("Observação: INICIO PALAVRA01"))) << caixa[0].toStdString();
  EXPECT_TRUE(caixa[1].startsWith("PALAVRA")) << caixa[1].toStdString();
  const QString papelParcial = textoPdf(parcial);
  // The last word that fitted the box has to be found on the paper, which shows that the second
  // line was not cut at the edge.
  const QString ultima = caixa[1].split(' ').last();
  EXPECT_TRUE(papelParcial.contains(ultima)) << ultima.toStdString() << "\n" << papelParcial.toStdString();
  // The end of the remark is left out. This absence means something only because the check above
  // has just shown that the PDF was read.
  EXPECT_FALSE(papelParcial.contains("FINAL"));
}

// The search works out the first and last order dates and stores them in the customer. For
// customer 00000001 these are the earlier and the later of its two orders, 10/01/2025 and
// 20/06/2026. The cash customer's dates are shown but not stored.
TEST_F(FiltroClientes, DatasDeVendaGravadasMenosNoClienteAVista)
{
  coluna(0, "CLIENTE", "NOME", "Nome", 10);
  coluna(1, "CLIENTE", "DT_PRIMVENDA", "Primeira", 10);
  coluna(2, "CLIENTE", "DT_ULTVENDA", "Ultima", 10);
  abreFiltro(TFFiltroCl::fiPesquisa);
  // A transaction of someone else on the main connection is left as it was.
  TConexaoBanco* principal = TConexoesPrograma::get()->CnOrvalis();
  // Opens a transaction on the main connection and leaves a change pending in it. The changed
  // customer has no orders, so the search has no date to write to that row while it is held.
  principal->iniciarTransacao();
  TConsulta outra(principal);
  outra.setSQL("UPDATE CLIENTE SET BAIRRO = 'PENDENTE' WHERE CODCLIENTE = '00000002'");
  outra.ExecSQL();
  bt("BtOk")->click();
  QTableWidget* g = j()->GridVendas();
  ASSERT_EQ(g->rowCount(), 3);
  EXPECT_EQ(fclT_celula(g, 0, 1), "10/01/2025");
  EXPECT_EQ(fclT_celula(g, 0, 2), "20/06/2026");
  EXPECT_EQ(fclT_celula(g, 2, 1), "05/01/2026"); // shown for the cash customer too
  EXPECT_EQ(fclT_celula(g, 1, 1), "");           // no orders
  // The search must neither commit nor undo the pending change: the transaction is still open
  // here, and after the commit below the changed district is found stored.
  EXPECT_TRUE(principal->emTransacao());
  principal->confirmar();
  EXPECT_EQ(valor("SELECT BAIRRO FROM CLIENTE WHERE CODCLIENTE = '00000002'").toString(), "PENDENTE");
  EXPECT_EQ(valor("SELECT DT_PRIMVENDA FROM CLIENTE WHERE CODCLIENTE = '00000001'").toDateTime().date(), QDate(2025, 1, 10));
  EXPECT_EQ(valor("SELECT DT_ULTVENDA FROM CLIENTE WHERE CODCLIENTE = '00000001'").toDateTime().date(), QDate(2026, 6, 20));
  EXPECT_TRUE(valor("SELECT DT_PRIMVENDA FROM CLIENTE WHERE CODCLIENTE = '00000003'").isNull());
}

// Limits the write in two ways: by customer, through the code range, and by column, since only the
// last date is configured.
TEST_F(FiltroClientes, DatasDeVendaGravadasSoNosClientesDaSelecaoENasColunasListadas)
{
  // Gives the second customer an order, so it would have a date to store if the write reached
  // beyond the selection.
  executar("INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, DATAPEDIDO) VALUES "
           "('01', '51', '4', '00000002', '2026-03-03')");
  // A stored first date that differs from the first order of 2025-01-10, so an unwanted write to
  // it would be noticed.
  executar("UPDATE CLIENTE SET DT_PRIMVENDA = '2020-02-02' WHERE CODCLIENTE = '00000001'");
  coluna(0, "CLIENTE", "NOME", "Nome", 10);
  coluna(1, "CLIENTE", "DT_ULTVENDA", "Ultima", 10);
  abreFiltro(TFFiltroCl::fiPesquisa);
  ed("EdValorIni")->setText("00000001");
  ed("EdValorFim")->setText("00000001");
  bt("BtOk")->click();
  ASSERT_EQ(j()->GridVendas()->rowCount(), 1);
  EXPECT_EQ(fclT_celula(j()->GridVendas(), 0, 1), "20/06/2026");
  EXPECT_EQ(valor("SELECT DT_ULTVENDA FROM CLIENTE WHERE CODCLIENTE = '00000001'").toDateTime().date(), QDate(2026, 6, 20));
  // The first date is not listed: the stored one stays.
  EXPECT_EQ(valor("SELECT DT_PRIMVENDA FROM CLIENTE WHERE CODCLIENTE = '00000001'").toDateTime().date(), QDate(2020, 2, 2));
  // A customer with orders outside the selection is not written.
  EXPECT_TRUE(valor("SELECT DT_ULTVENDA FROM CLIENTE WHERE CODCLIENTE = '00000002'").isNull());
}

// A contact column turns the listing from one row per customer into one per contact, which the
// counts below follow.
TEST_F(FiltroClientes, ColunasDeContatoEDepartamento)
{
  executar("INSERT INTO CLIENTECONTATOS (CODCLIENTE, CODCLIENTECONTATOS, CONTATO, DEPARTAMENTO, TELEFONE) VALUES "
           "('00000001', 1, 'ANA', 'VENDAS', '1933334444')");
  executar("INSERT INTO CLIENTECONTATOS (CODCLIENTE, CODCLIENTECONTATOS, CONTATO, DEPARTAMENTO) VALUES "
           "('00000001', 2, 'RUI', 'COMPRAS')");
  coluna(0, "CLIENTE", "NOME", "Nome", 14);
  coluna(1, "CLIENTECONTATOS", "CONTATO", "Contato", 10);
  coluna(2, "CLIENTECONTATOS", "TELEFONE", "Fone", 10);
  abreFiltro(TFFiltroCl::fiPesquisa);
  bt("BtOk")->click();
  QTableWidget* g = j()->GridVendas();
  // One row per contact; a customer without contacts once, blank.
  ASSERT_EQ(g->rowCount(), 4);
  // The order of one customer's contacts is not taken for granted, so their two rows are sorted
  // before comparing. Name and phone are joined first to keep each pair together; a missing phone
  // leaves "RUI|".
  QStringList contatos{fclT_celula(g, 0, 1) + "|" + fclT_celula(g, 0, 2), fclT_celula(g, 1, 1) + "|" + fclT_celula(g, 1, 2)};
  contatos.sort();
  EXPECT_EQ(contatos, (QStringList{"ANA|1933334444", "RUI|"}));
  EXPECT_EQ(fclT_celula(g, 2, 1), "");
  // Leaves the grid, so that "&Ok" is unlocked for the second search.
  esc();
  // A department keeps its contacts only, with no database error.
  auto* depto = janela->findChild<QComboBox*>("deptoContatos");
  depto->setCurrentIndex(depto->findText("COMPRAS"));
  bt("BtOk")->click();
  // With a department chosen, customers without a contact in it disappear as well, so the four
  // rows shrink to one.
  ASSERT_EQ(g->rowCount(), 1);
  EXPECT_EQ(fclT_celula(g, 0, 1), "RUI");
  // Searching for "rro" finds "Erro" and "erro" alike.
  EXPECT_TRUE(novasMensagens().filter("rro").isEmpty());
}

TEST_F(FiltroClientes, FalhaNaPlanilhaAvisada)
{
  colunasPadrao();
  abreFiltro(TFFiltroCl::fiListagem);
  j()->PMontaSelecao();
  ASSERT_TRUE(j()->PCarregaGrade());
  // The folder does not exist, so the file cannot be written. The export has to report this by
  // returning false and by a message; only the start of the message is compared, because the
  // reason that follows it is not fixed.
  EXPECT_FALSE(j()->PExportaExcel(QDir::current().filePath("nao/existe/clientes.xlsx")));
  EXPECT_TRUE(ultimaMensagem().startsWith(QString::fromUtf8("Não foi possível exportar a listagem para o Excel:")))
    << ultimaMensagem().toStdString();
}

// A typed "7" is padded on Enter and the list beside it shows the name. Only BRAGA has this
// responsible, so the search must come down to one row.
TEST_F(FiltroClientes, ResponsavelEscolhidoFiltraAPesquisa)
{
  coluna(0, "CLIENTE", "NOME", "Nome", 14);
  abreFiltro(TFFiltroCl::fiPesquisa);
  ASSERT_TRUE(ed("EdResponsavel")->isVisibleTo(j()));
  ed("EdResponsavel")->setText("7");
  enter(ed("EdResponsavel"));
  EXPECT_EQ(ed("EdResponsavel")->text(), "0007");
  EXPECT_EQ(janela->findChild<QComboBox*>("CbResponsavel")->currentText(), "MARIA");
  bt("BtOk")->click();
  QTableWidget* g = j()->GridVendas();
  ASSERT_EQ(g->rowCount(), 1);
  EXPECT_EQ(fclT_celula(g, 0, 0), "BRAGA");
}

TEST_F(FiltroClientes, ListaDeCidadesEntradaComEnter)
{
  // A second state with a city of its own, so that a list narrowed to MG can be told from one that
  // holds every city.
  executar("UPDATE OR INSERT INTO ESTADOS (ESTADO) VALUES ('MG') MATCHING (ESTADO)");
  executar("INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO) VALUES ('00020', 'UBERABA', 'MG')");
  abreFiltro(TFFiltroCl::fiListagem);
  auto* cidades = janela->findChild<QComboBox*>("CbCidade");
  // A state typed but not in the register: the list asks for it.
  ed("EdEstado")->setText("ZZ");
  // Enter on the empty city code leads to the city list, and that step checks the state first. The
  // message is worded differently from the one "&Ok" gives for the same state.
  enter(ed("EdCidade"));
  EXPECT_EQ(ultimaMensagem(), QString::fromUtf8("Estado não está cadastrado."));
  EXPECT_EQ(foco(), ed("EdEstado"));
  EXPECT_TRUE(ed("EdEstado")->text().isEmpty());
  // A known state passes its check and moves to the city; the list holds
  // that state's cities, by name.
  ed("EdEstado")->setText("mg");
  enter(ed("EdEstado"));
  EXPECT_EQ(foco(), ed("EdCidade"));
  EXPECT_EQ(ed("EdEstado")->text(), "MG");
  // This time the state is valid, so Enter on the empty code really enters the list. Its one entry
  // is the city added above, without CAMPINAS.
  enter(ed("EdCidade"));

  EXPECT_EQ(foco(), cidades);
  ASSERT_EQ(cidades->count(), 1);
  EXPECT_EQ(cidades->itemText(0), "UBERABA - MG");
  // Closed by hand so that an open popup does not take the Enter of the next step.
  cidades->hidePopup();
  // A filled city code jumps over its list to the district.
  ed("EdCidade")->setText("20");
  enter(ed("EdCidade"));
  EXPECT_EQ(foco(), ed("EdBairro"));
}

TEST_F(FiltroClientes, ListaDeRotasFechadaSemEscNemEnterSegueAdiante)
{
  abreFiltro(TFFiltroCl::fiListagem);
  auto* rotas = janela->findChild<QComboBox*>("CbRota");
  // Closed by a click outside it: on to the responsible.
  rotas->setFocus();
  rotas->showPopup();
  processa();
  // Closes the list without Esc or Enter, as a click elsewhere would. The pending events are then
  // run, so that a focus change made after the closing has taken place before it is checked.
  rotas->hidePopup();
  processa();
  EXPECT_EQ(foco(), ed("EdResponsavel"));
  // Esc empties the route and stays on it.
  rotas->setFocus();
  ed("EdRota")->setText("00001");
  rotas->showPopup();
  processa();
  // The same list closed with Esc goes the other way: the code is emptied and the focus returns to
  // it instead of moving on.
  teclaEm(rotas->view(), Qt::Key_Escape);
  processa();
  EXPECT_TRUE(ed("EdRota")->text().isEmpty());
  EXPECT_EQ(foco(), ed("EdRota"));
}

// Shows the window inside a real main window with a toolbar and an MDI area, once for each
// placement rule, and compares its position with the formula worked out here.
TEST_F(FiltroClientes, JanelaSobreAAreaDaPrincipal)
{
  QMainWindow principal;
  auto* barra = principal.addToolBar("Barra");
  barra->addAction("Um");
  auto* area = new QMdiArea(&principal);
  principal.setCentralWidget(area);
  principal.resize(1200, 760);
  principal.show();
  processa();
  // The module of the session decides the placement: ORS centres the window and PAG uses the older
  // offset formula.
  struct {
    const char* modulo;
    bool centrada;
  } casos[] = {{"PAG", false}, {"ORS", true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.modulo);
    TSessao::get()->setModulo(c.modulo);
    auto* filtro = new TFFiltroCl;
    QMdiSubWindow* sub = area->addSubWindow(filtro);
    // The room the window needs (a smaller frame grows to it once shown).
    sub->resize(sub->sizeHint().expandedTo(QSize(700, 500)));
    sub->show();
    processa();
    // Measured after showing, because the frame may have grown; the position expected must come
    // from the final size. The local names hide the fixture's janela within this loop.
    const QSize cliente = area->size(), b = barra->size(), janela = sub->size();
    QPoint esperado;
    if (c.centrada) {
      const QSize util = area->viewport()->size();
      esperado = QPoint((util.width() - janela.width()) / 2, (util.height() - janela.height()) / 2);
    } else {
      // Half the client less the toolbar, back half the window less the
      // toolbar, up half the toolbar and top panel.
      esperado = QPoint((cliente.width() - b.width()) / 2 - (janela.width() - b.width()) / 2,
                        (cliente.height() - b.height()) / 2 - (janela.height() - b.height()) / 2 - b.height() / 2);
    }
    // Never above or left of the area: a window taller than the room the
    // formula leaves keeps its top (and its title bar) in view.
    esperado = QPoint(std::max(0, esperado.x()), std::max(0, esperado.y()));
    EXPECT_EQ(sub->pos(), esperado);
    sub->close();
    processa();
  }
  // The session is shared by the whole program, so the module is set back for the tests that
  // follow.
  TSessao::get()->setModulo("PAG");
}

// Runs the tabulated listing through the real print path, with the destination dialog answered by
// the test, first cancelled and then sent to the printer.
TEST_F(FiltroClientes, TabuladoImpresso)
{
  teste::PLimpaEstadoImpressao();
  const QString porta = QDir::current().filePath("clientes-tabulado.prn");
  // The report's set-up names a plain file as its port, so printing needs no device. It also asks
  // for no extra header or footer lines.
  executar(QStringLiteral("INSERT INTO RELATORP (SISTEMA, OPCAOMENU, CONFIGLOCAL, TAMANHOFORM, LINHASCABECALHO, "
                          "LINHASRODAPE, PORTA) VALUES ('PAG', 'FFiltroC', '*DEFAULT*', 66, 0, 0, '%1')")
             .arg(porta));
  colunasPadrao();
  abreFiltro(TFFiltroCl::fiListagem);
  auto* motor = janela->findChild<TPrintFast*>("PFFiltroCl");
  ASSERT_NE(motor, nullptr);
  // Makes the print engine keep the printed lines, which are what the test reads back; the port
  // file itself is not examined.
  motor->ForcarGuardarConteudo = true;
  // The destination cancelled: nothing printed, the window stays.
  QString botao = "BtCancelar";
  // The button's name is captured by reference, so the same executor cancels the first time and
  // prints the second time, once the name has been changed.
  TExecutorModal::setExecutor([&botao](QDialog* d) {
    d->show();
    processa();
    d->findChild<QPushButton*>(botao)->click();
    processa();
    return d->result();
  });
  bt("BtOk")->click();
  EXPECT_TRUE(motor->ConteudoGuardado().isEmpty());
  EXPECT_TRUE(j()->isVisible());
  // To the printer.
  botao = "BtImprimir";
  ed("EdStatus")->setText("1");
  ed("EdPessoa")->setText("J");
  bt("BtOk")->click();
  // Copied before the clean-up of the next two lines, which comes ahead of the checks so that a
  // failing one cannot leave the port file or the print data behind.
  QStringList corpo = motor->ConteudoGuardado();
  QFile::remove(porta);
  TDadosImpressao::PDescarta();
  const QString todo = corpo.join('\n');
  EXPECT_TRUE(todo.contains("LISTAGEM DE CLIENTES")) << todo.toStdString();
  EXPECT_TRUE(todo.contains("FILIAL UM")) << todo.toStdString();
  // Finds the line of column titles, allowing for blanks at its end. What stands above it is the
  // page header, of which only the title and the branch are checked.
  const int inicio = corpo.indexOf(QRegularExpression("^Nome +Classe +Limite *$"));
  ASSERT_GE(inicio, 0) << todo.toStdString();
  corpo = corpo.mid(inicio);
  while (!corpo.isEmpty() && corpo.last().trimmed().isEmpty()) corpo.removeLast();
  // Blanks at the end of a line do not show on paper and are cut in place, so they do not count in
  // the comparison.
  for (QString& l : corpo) {
    while (l.endsWith(' ')) l.chop(1);
  }
  // Under the page header: the column titles and the page's rule, the
  // criteria, the rows, the totals and the count.
  const QStringList esperado = {
    "Nome             Classe  Limite",
    "--------------------------------------",
    QString::fromUtf8("Tipo de Pessoa.....: Jurídica"),
    "Status.............: 001 OURO",
    "ABREU ANTONIO    OURO      1.500,50",
    "Totalizacao",
    "                           1.500,50",
    "",
    "--------------------------------------",
    "Total de Registros ..: 1",
  };
  // The body equals what TextoDoTabuladoComTotais expects, plus the rule under the column titles,
  // which is added only when the page is printed.
  EXPECT_EQ(corpo, esperado) << todo.toStdString();
  // Listed, the window is cleared.
  EXPECT_TRUE(ed("EdPessoa")->text().isEmpty());
}

// Presses Esc while the rows are loading and answers the question both ways. Cancelled, no grid is
// shown and no date is stored; refused, the search ends as usual.
TEST_F(FiltroClientes, EscDuranteOProcessamentoPergunta)
{
  coluna(0, "CLIENTE", "NOME", "Nome", 10);
  coluna(1, "CLIENTE", "DT_PRIMVENDA", "Primeira", 10);
  struct {
    bool cancela;
    int linhas;      // rows of the grid shown
    bool gravadas;   // the order dates written back
  } casos[] = {{true, 0, false}, {false, 3, true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.cancela);
    // The round that is not cancelled stores dates, so they are emptied each time; otherwise the
    // check at the end could see those of an earlier round.
    executar("UPDATE CLIENTE SET DT_PRIMVENDA = NULL");
    abreFiltro(TFFiltroCl::fiPesquisa);
    // Drops the messages so far, so that the comparison after "&Ok" sees only the question.
    novasMensagens();
    // Esc reaches the window while the rows are loaded.
    QWidget* alvo = j()->focusWidget() ? j()->focusWidget() : j();
    // Posted and not sent: the key waits in the queue until events are run, which happens inside
    // the click on "&Ok" while the rows are loaded. Sent directly, it would arrive before the
    // search started. Qt takes ownership of posted events, hence the plain new.
    QCoreApplication::postEvent(alvo, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    QCoreApplication::postEvent(alvo, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
    // The answer has to be ready beforehand, because the question comes up inside the click below,
    // which returns only when the search is over.
    mensagens->responder(c.cancela);
    bt("BtOk")->click();
    EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Deseja cancelar o processamento?")});
    EXPECT_EQ(j()->GridVendas()->isVisible(), !c.cancela);
    EXPECT_EQ(j()->GridVendas()->rowCount(), c.linhas);
    EXPECT_EQ(valor("SELECT DT_PRIMVENDA FROM CLIENTE WHERE CODCLIENTE = '00000001'").isNull(), !c.gravadas);
    // Either way the window must end up free, with its progress bar back at zero, ready for
    // another search.
    EXPECT_FALSE(j()->Ocupada());
    EXPECT_EQ(j()->Progresso()->value(), 0);
    if (j()->GridVendas()->isVisible()) esc();
  }
}

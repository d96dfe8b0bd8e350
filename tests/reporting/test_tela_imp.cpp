// "Você Deseja?" driven offscreen: the choices, the page range, the file
// choices with FValidaArquivo, the settings window, and a page selection
// carried through to the printed pages.
#include "UApoioRelatorios.h"
#include "../payables/UEstadoControles.h"
#include "UGestosUsuario.h"
#include "UCliqueUsuario.h"
#include "reporting/textprint/UConfiguraImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UTelaImp.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UServicosJanelas.h"
#include <QApplication>
#include <QCheckBox>
#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Finds a control by its object name and type. A missing one is recorded with its name, yet null
// is still returned: the fatal ASSERT forms cannot be used in a function that returns a value.
template <typename T> T* filho(QDialog* d, const char* nome)
{
  T* w = d->findChild<T*>(QLatin1String(nome));
  EXPECT_NE(w, nullptr) << nome;
  return w;
}

// Gives null for any dialog other than "Você Deseja?", so a handler must be queued for the right
// window.
TTelaImp* tela(QDialog* d) { return qobject_cast<TTelaImp*>(d); }

class TelaImp : public TesteImpressao {
protected:
  void SetUp() override
  {
    // The base set-up comes first because the folder is worked out from the path of the test
    // database.
    TesteImpressao::SetUp();
    // The closing slash lets tests append a file name directly; code that adds its own slash must
    // first chop this one.
    pasta = QFileInfo(caminhoBanco()).absolutePath() + QLatin1Char('/');
  }
  // Shows the dialog for the report key and runs the handler on it.
  void mostra(const std::function<void(TTelaImp*)>& manipulador)
  {
    // The dialog is one shared object, so its state and key outlive a test. The key is set on
    // every showing because closing the dialog clears it.
    TTelaImp* t = TTelaImp::instancia();
    t->setChave(QStringLiteral("FRelTelaImp"));
    // Queued before ShowModal, which does not return until the dialog closes. The handler hands
    // back the result its own clicks left, so the script does not override it.
    modais.depois([&](QDialog* d) -> int {
      manipulador(tela(d));
      return d->result();
    });
    t->ShowModal();
  }
  void linhaRelatorp(const QString& porta)
  {
    // The row is stored under 'FRelTela' while the dialog is opened with 'FRelTelaImp', and the
    // two are matched. Change one and the report counts as not configured.
    executar(QStringLiteral("insert into RELATORP (SISTEMA, OPCAOMENU, CONFIGLOCAL, TAMANHOFORM, LINHASCABECALHO, "
                            "LINHASRODAPE, PORTA) values ('PAG', 'FRelTela', '*DEFAULT*', 66, 0, 0, '%1')").arg(porta));
  }
  teste::TModaisRoteiro modais;
  QString pasta;
};

TEST_F(TelaImp, ImprimirComIntervaloDePaginas)
{
  linhaRelatorp(pasta + QStringLiteral("porta.prn"));
  mostra([&](TTelaImp* t) {
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Você Deseja?"));
    // The designed size, or larger where the texts need it at the font in use.
    const QSize fechada = t->size();
    EXPECT_GE(fechada.width(), 287);
    EXPECT_GE(fechada.height(), 161);
    EXPECT_TRUE(OpcaoImpressao.isEmpty());
    EXPECT_TRUE(mensagens->caixas().isEmpty());  // the report has settings
    // Opens the lower part with the file and page choices; the dialog grows in height only.
    teste::clica(t, "BtArqPag");
    EXPECT_EQ(t->width(), fechada.width());
    EXPECT_GE(t->height(), 331);
    EXPECT_GT(t->height(), fechada.height());
    teste::digitar(filho<QLineEdit>(t, "edPaginas"), QStringLiteral("1;3;5-12;4"));
    // Typing a range moves the choice from all pages to selected pages, without a click on the
    // radio button.
    EXPECT_TRUE(filho<QRadioButton>(t, "pgPaginas")->isChecked());
    // Leaving the field runs the range check, which accepts single pages and ranges in any order.
    teste::saiDe(filho<QLineEdit>(t, "edPaginas"));
    teste::clica(t, "BtImprimir");
    EXPECT_FALSE(t->isVisible());
  });
  // The dialog leaves its answer in these global variables, and the engine set up further down
  // picks up its page selection from them.
  EXPECT_EQ(OpcaoImpressao, QStringLiteral("I"));
  EXPECT_EQ(PaginasImpressao, QStringLiteral("1;3;5-12;4"));
  EXPECT_FALSE(TodasPaginasImpressao);
  EXPECT_TRUE(ArquivoImpressao.isEmpty());
  EXPECT_FALSE(ImprimeArquivoSalvo);

  // The engine prints pages 1, 3, 4 and 5 to 12 of 13.
  TPrintFast m;
  m.PageHeader = false;
  // Takes the port from the RELATORP row and the pages from the dialog's answer. It also opens the
  // document, which is why no BeginDoc comes before the first PrintText.
  ASSERT_TRUE(FConfiguraImpressao(&m, QStringLiteral("FRelTelaImp")));
  // Page 13 lies just past the range and page 2 in a gap, so both an overrun and a missed gap
  // would show.
  for (int p = 1; p <= 13; ++p) {
    m.PrintText({}, QStringLiteral("P%1").arg(p), 0, true);
    m.NewPage();
  }
  m.EndDoc();
  const QString saida = QString::fromLatin1(teste::lerArquivo(pasta + QStringLiteral("porta.prn")));
  QStringList paginas;
  // Anchored at the end of the line only, since a form feed from the page before can stand in
  // front of the text.
  static const QRegularExpression pagina(QStringLiteral("(P\\d+)$"));
  for (const QString& l : saida.split(QStringLiteral("\r\n")))
    if (const auto m = pagina.match(l); m.hasMatch()) paginas << m.captured(1);
  // Page 4 was typed last but comes out between 3 and 5: the range selects pages and does not
  // reorder them.
  EXPECT_EQ(paginas, (QStringList{"P1", "P3", "P4", "P5", "P6", "P7", "P8", "P9", "P10", "P11", "P12"}));
}

TEST_F(TelaImp, RelatorioSemConfiguracaoAvisaETodasEsvaziaAsPaginas)
{
  // No RELATORP row is inserted here, so the warning is already up when the handler starts.
  mostra([&](TTelaImp* t) {
    EXPECT_EQ(mensagens->ultimoTexto(), QStringLiteral("Relatório não configurado.\rClique no botão CONFIGURAR para configurá-lo."));
    teste::clica(t, "BtArqPag");
    teste::digitar(filho<QLineEdit>(t, "edPaginas"), QStringLiteral("2"));
    // Going back to all pages empties the range, so the "2" typed before cannot reach
    // PaginasImpressao.
    filho<QRadioButton>(t, "pgTodas")->click();
    EXPECT_TRUE(filho<QLineEdit>(t, "edPaginas")->text().isEmpty());
    filho<QPushButton>(t, "BtVisualizar")->click();
  });
  EXPECT_EQ(OpcaoImpressao, QStringLiteral("V"));
  EXPECT_TRUE(PaginasImpressao.isEmpty());
  EXPECT_TRUE(TodasPaginasImpressao);
}

// A script that also notes, for each box, the window it comes up over.
class TRoteiroComJanela : public TRoteiroMensagens {
public:
  void mostrar(TTipoMensagem tipo, const QString& titulo, const QString& texto) override
  {
    // Read before the base class records the box, so each entry of janelas matches the box at the
    // same index. With no active window an empty title is stored, which keeps the two lists in
    // step.
    QWidget* ativa = QApplication::activeWindow();
    janelas << (ativa ? ativa->windowTitle() : QString());
    TRoteiroMensagens::mostrar(tipo, titulo, texto);
  }
  QStringList janelas;
};

// "Relatório não configurado." tells the user to click CONFIGURAR: it comes
// up over "Você Deseja?", where that button is, never over the report window
// that opened the dialog; once when shown and again after the settings
// window closes without a setting.
TEST_F(TelaImp, RelatorioNaoConfiguradoAvisaSobreODialogoDoBotao)
{
  const QString aviso = QStringLiteral("Relatório não configurado.\rClique no botão CONFIGURAR para configurá-lo.");
  const struct {
    const char* nome;
    bool configurado;      // a RELATORP row exists for the report
    bool configurar;       // the user clicks Configurar and closes it
    int avisos;            // boxes expected, each over "Você Deseja?"
  } casos[] = {
    {"configurado", true, false, 0},
    {"sem configuração", false, false, 1},
    {"sem configuração, Configurar fechado", false, true, 2},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // The rows share one database, so a setting left by the first would make the others count as
    // configured.
    executar(QStringLiteral("delete from RELATORP"));
    if (c.configurado) linhaRelatorp(pasta + QStringLiteral("porta.prn"));
    auto roteiro = std::make_shared<TRoteiroComJanela>();
    TMessageUtil::setApresentador(roteiro);
    // The fixture's pointer is moved to the new script as well, so both refer to the same boxes. A
    // fresh script for each row starts the count at zero.
    mensagens = roteiro;
    // Stands in for the report window behind the dialog. It is shown and activated so that a box
    // raised over the wrong window would record this title.
    QWidget relatorio;
    relatorio.setObjectName(QStringLiteral("FRelTelaImp"));
    relatorio.setWindowTitle(QStringLiteral("Relatório de teste"));
    relatorio.show();
    relatorio.activateWindow();
    teste::processarEventos();
    mostra([&](TTelaImp* t) {
      if (c.configurar) {
        // The answer for the settings window is queued before the click, because that click blocks
        // until the window closes. Rejecting it leaves the report without a setting.
        modais.depois([](QDialog*) -> int { return QDialog::Rejected; });
        teste::clica(t, "BtConfigurar");
        teste::processarEventos();
      }
      teste::clica(t, "BtCancelar");
    });
    // Builds as many copies of the title as boxes are expected, so the count and the window are
    // checked at once; zero gives an empty list.
    EXPECT_EQ(roteiro->janelas, QStringList(c.avisos, QStringLiteral("Você Deseja?")));
    QStringList textos;
    for (const auto& caixa : roteiro->caixas()) textos << caixa.texto;
    EXPECT_EQ(textos, QStringList(c.avisos, aviso));
  }
}

TEST_F(TelaImp, IntervaloInvalidoEsvaziaOCampo)
{
  mostra([&](TTelaImp* t) {
    teste::clica(t, "BtArqPag");
    // A range running backwards, an empty entry between two semicolons, and a dash without
    // numbers.
    for (const char* invalido : {"5-3", "1-3;;5", "-"}) {
      auto* ed = filho<QLineEdit>(t, "edPaginas");
      ed->clear();
      teste::digitar(ed, QString::fromLatin1(invalido));
      teste::saiDe(ed);
      EXPECT_EQ(mensagens->ultimoTexto(), QStringLiteral("Intervalo de páginas inválido!")) << invalido;
      // The last message could still be the one from the previous pass, so the emptied field is
      // what shows that this entry was refused.
      EXPECT_TRUE(ed->text().isEmpty());
    }
    teste::clica(t, "BtCancelar");
  });
  EXPECT_EQ(OpcaoImpressao, QStringLiteral("C"));
}

TEST_F(TelaImp, EscEFecharCancelam)
{
  mostra([&](TTelaImp* t) { teste::tecla(t, Qt::Key_Escape); });
  EXPECT_EQ(OpcaoImpressao, QStringLiteral("C"));
  mostra([&](TTelaImp* t) { t->close(); });
  EXPECT_EQ(OpcaoImpressao, QStringLiteral("C"));
  // The key is gone after closing, so a later showing cannot fall back on the settings of this
  // report.
  EXPECT_TRUE(TTelaImp::instancia()->chave().isEmpty());
}

TEST_F(TelaImp, SalvarArquivoSemExtensaoEExclusividade)
{
  mostra([&](TTelaImp* t) {
    teste::clica(t, "BtArqPag");
    auto* cbSalvar = filho<QCheckBox>(t, "cbSalvarArq");
    auto* cbImprimir = filho<QCheckBox>(t, "cbImprimirArq");
    auto* edSalvar = filho<QLineEdit>(t, "edSalvarArq");
    auto* edImprimir = filho<QLineEdit>(t, "edImprimirArq");
    // A name field stays shut until its box is ticked.
    EXPECT_FALSE(edSalvar->isEnabled());
    cbImprimir->click();
    EXPECT_TRUE(edImprimir->isEnabled());
    teste::digitar(edImprimir, QStringLiteral("x"));
    cbSalvar->click();
    EXPECT_TRUE(cbSalvar->isChecked());
    EXPECT_FALSE(cbImprimir->isChecked());  // ticking one unticks the other
    // The name goes together with the tick, otherwise the "x" could be taken as the file to print.
    EXPECT_TRUE(edImprimir->text().isEmpty());
    teste::digitar(edSalvar, pasta + QStringLiteral("relatorio"));
    teste::saiDe(edSalvar);
    EXPECT_EQ(mensagens->ultimoTexto(), QStringLiteral("Os Arquivos devem ser do Tipo Texto (.txt)!"));
    // A missing extension is completed after the warning and the name is kept, so the user can go
    // straight on to print.
    EXPECT_EQ(edSalvar->text(), pasta + QStringLiteral("relatorio.txt"));
    teste::clica(t, "BtImprimir");
  });
  EXPECT_EQ(ArquivoImpressao, pasta + QStringLiteral("relatorio.txt"));
  EXPECT_FALSE(ImprimeArquivoSalvo);
}

TEST_F(TelaImp, ImprimirArquivoSalvoPeloDialogo)
{
  teste::gravarArquivo(pasta + QStringLiteral("salvo.txt"), "[Pag1 FIM]\r\n");
  teste::TArquivosRoteiro arquivos;
  // The scripted file choice has to be in place before the button is clicked, since the click asks
  // for the file at once.
  arquivos.responder(pasta + QStringLiteral("salvo.txt"));
  mostra([&](TTelaImp* t) {
    teste::clica(t, "BtArqPag");
    filho<QCheckBox>(t, "cbImprimirArq")->click();
    teste::clica(t, "btMostrarArq2");
    EXPECT_EQ(filho<QLineEdit>(t, "edImprimirArq")->text(), pasta + QStringLiteral("salvo.txt"));
    teste::clica(t, "BtVisualizar");
  });
  // Fatal, because first() needs at least one request. The count also shows that clicking the
  // button asks only once.
  ASSERT_EQ(arquivos.pedidos().size(), 1);
  EXPECT_EQ(arquivos.pedidos().first().titulo, QStringLiteral("Selecione o arquivo que deve ser impresso."));
  // The request is for opening, not saving, as the file to print must already exist.
  EXPECT_FALSE(arquivos.pedidos().first().salvar);
  EXPECT_EQ(ArquivoImpressao, pasta + QStringLiteral("salvo.txt"));
  EXPECT_TRUE(ImprimeArquivoSalvo);
  EXPECT_EQ(OpcaoImpressao, QStringLiteral("V"));
}

// One call of FValidaArquivo. The type "S" is a file to save to and "I" a saved file to print,
// which decides whether an existing file is a question or a requirement.
struct TCasoArquivo {
  const char* nome;     // "$" stands for the test's folder
  const char* tipo;
  bool existe;          // the file is created first
  int resposta;         // -1 no question expected, 0 No, 1 Yes
  bool valido;
  const char* mensagem; // "" none
};

TEST_F(TelaImp, FValidaArquivoTabela)
{
  // Two results are not obvious: answering No to the replacement still counts as valid, and so
  // does a wrong extension, which only brings the message. A blank name is valid too, since it
  // means no file was chosen.
  const TCasoArquivo casos[] = {
    {"", "S", false, -1, true, ""},
    {"   ", "I", false, -1, true, ""},
    {"$/nao/existe/a.txt", "S", false, -1, false, "Nome de arquivo inválido!\rVerifique se o caminho informado existe."},
    {"a.txt", "S", false, -1, false, "Nome de arquivo inválido!\rVerifique se o caminho informado existe."},
    {"$/novo.txt", "S", false, -1, true, ""},
    {"$/novo.TXT", "I", false, -1, false, "Este arquivo não existe no diretório atual!"},
    {"$/velho.txt", "S", true, 1, true, "Arquivo já existente. Deseja substituí-lo ?"},
    {"$/velho.txt", "S", true, 0, true, "Arquivo já existente. Deseja substituí-lo ?"},
    {"$/velho.txt", "I", true, -1, true, ""},
    {"$/planilha.xls", "S", false, -1, true, "Os Arquivos devem ser do Tipo Texto (.txt)!"},
  };
  mostra([&](TTelaImp* t) {
    for (const TCasoArquivo& c : casos) {
      // The folder's closing slash is chopped because the names in the table bring their own:
      // "$/novo.txt" becomes the folder, one slash and the name. Names without "$" pass unchanged.
      const QString nome = QString::fromUtf8(c.nome).replace(QLatin1Char('$'), pasta.chopped(1));
      if (c.existe) teste::gravarArquivo(nome, "x");
      // An answer is queued only where a question is expected; an unused one would stay and answer
      // a later row.
      if (c.resposta >= 0) mensagens->responder(c.resposta == 1);
      // The last text survives from row to row, so silence can only be proved by the number of
      // boxes staying the same.
      const int antes = int(mensagens->caixas().size());
      EXPECT_EQ(t->FValidaArquivo(nome, QString::fromLatin1(c.tipo)), c.valido) << c.nome << " " << c.tipo;
      const QString esperada = QString::fromUtf8(c.mensagem);
      if (esperada.isEmpty()) EXPECT_EQ(mensagens->caixas().size(), antes) << c.nome;
      else EXPECT_EQ(mensagens->ultimoTexto(), esperada) << c.nome;
      // Refusing the replacement takes effect here: the result stays true and the name to save to
      // is emptied.
      if (c.resposta == 0) EXPECT_TRUE(filho<QLineEdit>(t, "edSalvarArq")->text().isEmpty());
      // Removed after each row, so the same name can be used again and exists only where the table
      // says so.
      QFile::remove(nome);
    }
    teste::clica(t, "BtCancelar");
  });
}

TEST_F(TelaImp, ConfigurarAbreAJanelaDeConfiguracao)
{
  QStringList avisos;  // captions posted to the usage analytics when shown
  // The hook is shared by the whole program and writes to a local list, so it must be cleared
  // before the test ends. Otherwise the next window shown would write to a list that no longer
  // exists.
  TServicosJanelas::setAvisoExibicao([&](const QString& legenda) { avisos << legenda; });
  QString titulo;
  mostra([&](TTelaImp* t) {
    modais.depois([&](QDialog* d) -> int {
      titulo = d->windowTitle();
      return QDialog::Rejected;
    });
    filho<QPushButton>(t, "BtConfigurar")->click();
    EXPECT_TRUE(t->isVisible());  // the dialog stays open
    teste::clica(t, "BtCancelar");
  });
  EXPECT_EQ(titulo, QStringLiteral("Configurar Impressão"));
  // The order shows that each window is announced when it appears, and that returning from the
  // settings does not announce the first dialog again.
  EXPECT_EQ(avisos, (QStringList{"Você Deseja?", "Configurar Impressão"}));
  TServicosJanelas::setAvisoExibicao({});
}

// The dialog as its user walks through it: which controls are shown and
// enabled, and which boxes ticked, after each step.
TEST_F(TelaImp, EstadosPeloUsuario)
{
  // With the report configured, no warning box interrupts the walk.
  linhaRelatorp(pasta + QStringLiteral("porta.prn"));
  const QStringList botoes = {"BtImprimir", "BtConfigurar", "BtVisualizar", "BtArqPag", "BtCancelar"};
  const QStringList salvar = {"cbSalvarArq", "edSalvarArq", "btMostrarArq1"};
  const QStringList imprimir = {"cbImprimirArq", "edImprimirArq", "btMostrarArq2"};
  const QStringList paginas = {"pgTodas", "pgPaginas", "edPaginas"};
  // The expected lists name the groups in this same order, because the two lists are compared item
  // by item.
  const QStringList nomes = botoes + salvar + imprimir + paginas;
  const QStringList caixas = {"cbSalvarArq", "cbImprimirArq", "pgTodas", "pgPaginas"};
  struct Passo {
    const char* nome;
    std::function<void(TTelaImp*)> acao;
    QStringList esperado;
    QStringList marcadas;
  };
  const auto ed = [](TTelaImp* t, const char* nome) { return filho<QLineEdit>(t, nome); };
  // The steps build on each other: each starts from the state the previous one left, so they
  // cannot be reordered or run alone. In the expected states, ":O" goes with the folded part, ":D"
  // with a field whose box is unticked and ":H" with controls ready for use.
  const QList<Passo> passos = {
    {"mostrado", [](TTelaImp*) {},
     teste::estadoEsperado({{botoes, ":H"}, {salvar, ":O"}, {imprimir, ":O"}, {paginas, ":O"}}), {"pgTodas"}},
    {"Arquivo/Pag(s) expande", [](TTelaImp* t) { teste::clica(t, "BtArqPag"); },
     teste::estadoEsperado({{botoes, ":H"}, {{"cbSalvarArq"}, ":H"}, {{"edSalvarArq", "btMostrarArq1"}, ":D"},
                            {{"cbImprimirArq"}, ":H"}, {{"edImprimirArq", "btMostrarArq2"}, ":D"}, {paginas, ":H"}}),
     {"pgTodas"}},
    {"Salvar Arquivo marcado", [](TTelaImp* t) { teste::clica(t, "cbSalvarArq"); },
     teste::estadoEsperado({{botoes, ":H"}, {salvar, ":H"}, {{"cbImprimirArq"}, ":H"},
                            {{"edImprimirArq", "btMostrarArq2"}, ":D"}, {paginas, ":H"}}),
     {"cbSalvarArq", "pgTodas"}},
    // The ticked box's name is empty: the other box is unticked and emptied but stays open.
    {"nome digitado e Imprimir Arquivo marcado",
     [&](TTelaImp* t) {
       teste::digitar(ed(t, "edSalvarArq"), pasta + QStringLiteral("guardado.txt"));
       teste::clica(t, "cbImprimirArq");
     },
     teste::estadoEsperado({{botoes, ":H"}, {salvar, ":H"}, {imprimir, ":H"}, {paginas, ":H"}}), {"cbImprimirArq", "pgTodas"}},
    // Leaving the print edit empty unticks its box; a name typed for saving
    // ticks that box and shuts the print choice off.
    {"nome de novo para salvar",
     [&](TTelaImp* t) {
       // The click takes the focus out of the empty print field, and leaving it is what unticks
       // its box. Typing alone, without moving the focus first, would not follow the user's path.
       QTest::mouseClick(ed(t, "edSalvarArq"), Qt::LeftButton);
       teste::digitar(ed(t, "edSalvarArq"), pasta + QStringLiteral("guardado.txt"));
     },
     teste::estadoEsperado({{botoes, ":H"}, {salvar, ":H"}, {{"cbImprimirArq"}, ":H"},
                            {{"edImprimirArq", "btMostrarArq2"}, ":D"}, {paginas, ":H"}}),
     {"cbSalvarArq", "pgTodas"}},
    {"páginas digitadas",
     [&](TTelaImp* t) {
       // Moving the focus here also leaves the save field, so its name is checked at this point;
       // the file does not exist yet, so no question comes up.
       QTest::mouseClick(ed(t, "edPaginas"), Qt::LeftButton);
       teste::digitar(ed(t, "edPaginas"), QStringLiteral("2-3"));
     },
     teste::estadoEsperado({{botoes, ":H"}, {salvar, ":H"}, {{"cbImprimirArq"}, ":H"},
                            {{"edImprimirArq", "btMostrarArq2"}, ":D"}, {paginas, ":H"}}),
     {"cbSalvarArq", "pgPaginas"}},
    {"Arquivo/Pag(s) recolhe", [](TTelaImp* t) { teste::clica(t, "BtArqPag"); },
     teste::estadoEsperado({{botoes, ":H"}, {salvar, ":O"}, {imprimir, ":O"}, {paginas, ":O"}}),
     {"cbSalvarArq", "pgPaginas"}},
  };
  mostra([&](TTelaImp* t) {
    for (const Passo& p : passos) {
      p.acao(t);
      // Lets pending focus and layout events run before the controls are read.
      teste::processarEventos();
      EXPECT_EQ(teste::estadoControles(t, nomes), p.esperado) << p.nome;
      QStringList marcadas;
      for (const QString& c : caixas)
        if (t->findChild<QAbstractButton*>(c)->isChecked()) marcadas << c;
      // The ticks are collected in the order of caixas, so the expected lists must keep that
      // order.
      EXPECT_EQ(marcadas, p.marcadas) << p.nome;
    }
    EXPECT_TRUE(ed(t, "edImprimirArq")->text().isEmpty()) << "the other box's name is emptied";
    teste::clica(t, "BtVisualizar");
  });
  EXPECT_EQ(OpcaoImpressao, QStringLiteral("V"));
  // Folding the lower part only hides it: the file name and the range typed there still reach the
  // answer.
  EXPECT_EQ(ArquivoImpressao, pasta + QStringLiteral("guardado.txt"));
  EXPECT_EQ(PaginasImpressao, QStringLiteral("2-3"));
}

} // namespace

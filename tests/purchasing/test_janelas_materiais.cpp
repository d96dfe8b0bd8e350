// The material windows: the search (a table of texts and filters, the stock,
// Esc and "&Sair"), the storage locations register (codes, levels, the grid's
// Delete, the wrap, integration rows, its list), the material list (its
// 96-column line, the selection, a printer that cannot be opened) and the
// labels (the grid, MatTmp and a sheet through the painter's recorder).
#include "UApoioCadastros.h"
#include "UFalhaEmCadaComando.h"
#include "UCliqueUsuario.h"
#include "UGestosUsuario.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UInjecaoFalhas.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UExecutorModal.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "purchasing/URegistroJanelasCompras.h"
#include "purchasing/janelas/UCadMateriais.h"
#include "purchasing/janelas/UCdLocMat.h"
#include "purchasing/janelas/UEtqMat.h"
#include "purchasing/janelas/UFPesqMat.h"
#include "purchasing/janelas/ULisMat.h"
#include "purchasing/materiais/UConsultasMateriais.h"
#include "purchasing/materiais/UMatTmp.h"
#include "registers/master/UTabelaCadastro.h"
#include "reporting/labels/UPintorEtiquetas.h"
#include "reporting/textprint/UDadosImpressao.h"
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRegularExpression>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include "purchasing/entry/UImportaCTeEntMat.h"
#include <gtest/gtest.h>

namespace {

// The data is chosen so that each filter separates something: 000003 is inactive, 000001 and
// 000002 share group 001 but not the subgroup, and only 000001 has a supplier. Several tests count
// on exactly these four materials and two locations, so a new row here can change their expected
// results.
class JanelasMateriais : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    // The label work table is held exclusively per user: each test process
    // (the shards run side by side) keeps its own.
    static QTemporaryDir dadosDoUsuario;
    // The folder is static, so it lasts for the whole process and is removed at its end. The
    // variable has to be set before a window creates its work table.
    qputenv("XDG_DATA_HOME", dadosDoUsuario.path().toLocal8Bit());
    EmpresaAtual = QStringLiteral("01");
    const char* materiais[] = {
      "insert into MATERIAIS (CODMAT, DESCRICAO, UNIDADEENT, UNIDADESAIDA, ATIVO, CODGRUPOMAT, CODSUBGRUPOMAT, CODLOCAL, "
      "CODFORNEC1) values ('000001', 'PARAFUSO SEXTAVADO', 'CX', 'UN', 'S', '001', '001', '00000005', '000010')",
      "insert into MATERIAIS (CODMAT, DESCRICAO, UNIDADEENT, UNIDADESAIDA, ATIVO, CODGRUPOMAT, CODSUBGRUPOMAT, CODLOCAL) "
      "values ('000002', 'ARRUELA LISA', 'CX', 'UN', 'S', '001', '002', 'A7')",
      "insert into MATERIAIS (CODMAT, DESCRICAO, UNIDADESAIDA, ATIVO, CODGRUPOMAT) "
      "values ('000003', 'PORCA SEXTAVADA', 'UN', 'N', '002')",
      "insert into MATERIAIS (CODMAT, DESCRICAO, UNIDADESAIDA, ATIVO, CODGRUPOMAT) "
      "values ('000004', 'PAPEL SULFITE', 'RM', 'S', '002')",
      "insert into GRUPOMATERIAIS (CODGRUPOMAT, DESCRICAO) values ('001', 'FIXACAO')",
      "insert into GRUPOMATERIAIS (CODGRUPOMAT, DESCRICAO) values ('002', 'ESCRITORIO')",
      "insert into SUBGRUPOMATERIAIS (CODGRUPOMAT, CODSUBGRUPOMAT, DESCRICAO) values ('001', '001', 'PARAFUSOS')",
      "insert into SUBGRUPOMATERIAIS (CODGRUPOMAT, CODSUBGRUPOMAT, DESCRICAO) values ('001', '002', 'ARRUELAS')",
      "insert into LOCALMAT (CODLOCAL, DESCRICAO) values ('00000005', 'PRATELEIRA 5')",
      "insert into LOCALMAT (CODLOCAL, DESCRICAO) values ('A7', 'ARMARIO A7')",
    };
    for (const char* s : materiais) executar(QString::fromUtf8(s));
    // The loose materials every new database has ("~MATERIAL AVULSO nn") are
    // left out of the searches here: inactive, never listed.
    executar("update MATERIAIS set ATIVO = 'N' where CODMAT starting with 'M'");
  }
  // The modal windows (the search, the print destination) answered by `resposta`.
  void respondeModal(std::function<void(QDialog*)> resposta)
  {
    // Stands in for the modal loop: the dialog is shown, `resposta` acts on it, and control
    // returns to the caller at once. The function is captured by value because the executor runs
    // long after this method has returned.
    TExecutorModal::setExecutor([resposta](QDialog* d) {
      // The search frees itself when it closes.
      QPointer<QDialog> dialogo(d);
      // Showing and then processing events gives the dialog its focus before the answer sends keys
      // or clicks.
      d->show();
      processa();
      resposta(d);
      processa();
      // If the answer made the dialog delete itself, its result can no longer be read and Accepted
      // is returned. A dialog still open is closed as Rejected, so an answer that does nothing
      // cannot hang the test.
      if (!dialogo) return int(QDialog::Accepted);
      if (dialogo->isVisible()) dialogo->done(QDialog::Rejected);
      return dialogo->result();
    });
  }
  // The print destination answered with a button ("BtImprimir", "BtVisualizar", "BtCancelar").
  void destino(const char* botao)
  {
    // Copied into a QString so that the stored lambda does not depend on the caller's pointer. If
    // the dialog has no such button nothing is clicked, and the executor ends it as Rejected.
    const QString nome = QString::fromLatin1(botao);
    respondeModal([nome](QDialog* d) {
      if (auto* b = d->findChild<QPushButton*>(nome)) b->click();
    });
  }
  // The report of the print key goes to a file of the test's folder.
  QString impressoraEmArquivo(const QString& chave)
  {
    const QString arquivo = QFileInfo(caminhoBanco()).absolutePath() + QStringLiteral("/") + chave + ".prn";
    // The print key is cut to eight characters for OPCAOMENU: "CdLocMat" fits exactly and "LisMat"
    // is stored whole. The file path takes the place of the printer port.
    executar(QStringLiteral("insert into RELATORP (SISTEMA, OPCAOMENU, CONFIGLOCAL, TAMANHOFORM, LINHASCABECALHO, "
                            "LINHASRODAPE, PORTA) values ('PAG', '%1', '*DEFAULT*', 66, 0, 0, '%2')")
               .arg(chave.left(8), arquivo));
    return arquivo;
  }
  static QStringList linhasDe(const QString& arquivo)
  {
    // The print data is discarded before the file is read. Splitting on runs of CR and LF makes
    // blank lines vanish: "a\r\n\r\nb" gives "a" and "b". A file that cannot be opened gives an
    // empty list.
    TDadosImpressao::PDescarta();
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(f.readAll()).split(QRegularExpression(QStringLiteral("[\r\n]+")));
  }
  // Gives null when the window has no child of that name and type, and looks in whatever window
  // `janela` points to at the moment.
  template <typename T> T* w(const char* nome) const { return janela->findChild<T*>(QString::fromLatin1(nome)); }
  // The one of these lookup lists whose drop-down is open (empty: none).
  QString listaAberta(std::initializer_list<const char*> listas) const
  {
    // The open popup is compared with the window that holds each combo's view. The names passed
    // must exist in the current window, since the combo is used without a null check while a popup
    // is open.
    QWidget* p = QApplication::activePopupWidget();
    for (const char* l : listas)
      if (p && w<QComboBox>(l)->view()->window() == p) return QString::fromLatin1(l);
    return {};
  }
  // The focused control's name; an open list has the focus of the list it drops from.
  QString focoOuLista(std::initializer_list<const char*> listas) const
  {
    // A closed list that has the focus and an open one give the same name here. A test that cares
    // about the difference has to check for a popup as well.
    const QString aberta = listaAberta(listas);
    if (!aberta.isEmpty()) return aberta;
    return foco() ? foco()->objectName() : QString();
  }
  // A user's step (what it does, the boxes it shows, whether the window stays
  // open); true while the window is open.
  template <typename P> bool daPasso(const P& p, const QPointer<QWidget>& dlg)
  {
    // Works with any step type that has `faz`, `mensagens` and `aberta`. Reading the new boxes
    // also consumes them, so each step answers only for its own. The QPointer turns null if the
    // step made the window delete itself.
    p.faz();
    processa();
    EXPECT_EQ(novasMensagens(), p.mensagens);
    EXPECT_EQ(dlg && dlg->isVisible(), p.aberta);
    return dlg && dlg->isVisible();
  }
  void enterEm(QWidget* campo)
  {
    // Events are processed between taking the focus and pressing Enter, so whatever the window
    // does on focus has finished before the key arrives.
    campo->setFocus();
    processa();
    teclaEm(campo, Qt::Key_Return, QStringLiteral("\r"));
    processa();
  }
};

// ---- search

struct TCasoPesquisa {
  const char* texto;
  // False looks for the text at the beginning of the description, true anywhere in it.
  bool contendo;
  const char* codigos;  // found, in order
};

class PesquisaMateriais : public JanelasMateriais, public ::testing::WithParamInterface<TCasoPesquisa> {};

TEST_P(PesquisaMateriais, FiltraAtivosPorDescricao)
{
  const TCasoPesquisa c = GetParam();
  QStringList codigos;
  // The query is called directly, without a window. The codes are joined in the order received, so
  // the comparison checks the ordering by description along with the filter.
  for (const auto& m : materiais::FPesquisaMateriais(conexao(), QString::fromUtf8(c.texto), c.contendo))
    codigos << m.codMat;
  EXPECT_EQ(codigos.join(','), QString::fromLatin1(c.codigos)) << c.texto;
}

// "P_R" also fits PORCA, which is left out for being inactive, but not PAPEL, whose third letter
// is P. In "sexta" the same inactive PORCA is what separates one result from two.
INSTANTIATE_TEST_SUITE_P(
  Tabela, PesquisaMateriais,
  ::testing::Values(TCasoPesquisa{"", false, "000002,000004,000001"},   // every active one, by description
                    TCasoPesquisa{"pa", false, "000004,000001"},        // upper-cased prefix
                    TCasoPesquisa{"sexta", false, ""},                  // not a beginning
                    TCasoPesquisa{"sexta", true, "000001"},             // inactive PORCA never listed
                    TCasoPesquisa{"P_R", false, "000001"},              // a wildcard of the user's own
                    TCasoPesquisa{"O'R", true, ""},                     // a quote is only text
                    TCasoPesquisa{"L", true, "000002,000004"}));

// The search as its user meets it: opened from the labels window by Enter on
// an empty material code, walked by typed text, keys, clicks and a double
// click; each step gives the focused control, the rows of the result, the
// stock label, the boxes shown and whether the search is still open, and
// each walk ends with what the labels window took from it.
struct TPassoPesqMat {
  const char* nome;
  std::function<void(QDialog*)> faz;
  // Steps that close the search put null here. The loop stops as soon as the window is gone, so
  // their focus, rows and stock are not compared.
  const char* foco;  // object name of the focused control (while open)
  int linhas;
  const char* estoque;
  QStringList mensagens;
  bool aberta = true;
};

TEST_F(JanelasMateriais, PesquisaPeloUsuario)
{
  // Material 000001 has stock in the current branch 01, while 000004 has it only in branch 02.
  // Moving onto 000004 must show "0,00" and not the other branch's 7.
  executar("insert into COMPMATERIAL (CODMAT, CODEMPRESA, ESTOQUE) values ('000001', '01', 12.5)");
  executar("insert into COMPMATERIAL (CODMAT, CODEMPRESA, ESTOQUE) values ('000004', '02', 7)");
  TCatalogoJanelas::PLimpa();
  PRegistraJanelasCompras();
  // Creating the window by its key goes through the registration, as the program would. The
  // catalogue can be emptied right after because the window already exists.
  janela = TCatalogoJanelas::criar(QStringLiteral("EtqMat"), nullptr);
  TCatalogoJanelas::PLimpa();
  ASSERT_TRUE(janela);
  mostra(janela);
  const QStringList botoes = {"BtNovo", "BtFinaliza", "BtSair"};
  auto botao = [](QDialog* d, const char* nome) { return d->findChild<QPushButton*>(QString::fromLatin1(nome)); };
  auto enter = [this] { tecla(Qt::Key_Return, QStringLiteral("\r")); };
  auto digitaEnter = [this, enter](const QString& t) {
    digita(t);
    enter();
  };
  const QString semMaterial = QString::fromUtf8("Não existem materiais cadastrados com essas iniciais!");
  // Active materials by description: ARRUELA 000002, PAPEL 000004, PARAFUSO 000001.
  const std::vector<std::vector<TPassoPesqMat>> roteiros = {
    {
      {"aberta", [](QDialog*) {}, "EdtDescMat", 0, "", {}},
      {"sem resultado", [&](QDialog*) { digitaEnter("xyz"); }, "EdtDescMat", 0, "", {semMaterial}},
      {"texto vazio e Enter lista todos os ativos", [&](QDialog*) { enter(); }, "DbgPesqMat", 3, "", {}},
      {"Baixo mostra o estoque sem linha da filial", [&](QDialog*) { tecla(Qt::Key_Down); }, "DbgPesqMat", 3, "0,00", {}},
      {"Baixo mostra o estoque da filial", [&](QDialog*) { tecla(Qt::Key_Down); }, "DbgPesqMat", 3, "12,50", {}},
      {"Home não mexe no estoque", [&](QDialog*) { tecla(Qt::Key_Home); }, "DbgPesqMat", 3, "12,50", {}},
      {"o clique mostra o estoque", [&](QDialog* d) { teste::clicaCelula(d->findChild<QTableWidget*>("DbgPesqMat"), 1, 1); },
       "DbgPesqMat", 3, "0,00", {}},
      {"Sair devolve a linha", [&](QDialog* d) { teste::clica(botao(d, "BtSair")); }, nullptr, 0, "", {}, false},
    },
    {
      {"Contendo com texto minúsculo", [&](QDialog* d) {
         // A real click moves the focus to the radio button, which is why this step expects the
         // focus there and the next one uses Up to return to the text.
         QTest::mouseClick(d->findChild<QRadioButton*>("rbContendo"), Qt::LeftButton);
       }, "rbContendo", 0, "", {}},
      {"Acima volta ao texto", [&](QDialog*) { tecla(Qt::Key_Up); }, "EdtDescMat", 0, "", {}},
      {"sexta", [&](QDialog*) { digitaEnter("sexta"); }, "DbgPesqMat", 1, "", {}},
      {"Enter na grade escolhe", [&](QDialog*) { enter(); }, nullptr, 0, "", {}, false},
    },
    {
      {"Iniciado por não acha o meio", [&](QDialog*) { digitaEnter("sexta"); }, "EdtDescMat", 0, "", {semMaterial}},
      {"o banco falha na pesquisa", [&](QDialog*) {
         // Armed for the first command, which is the search itself, and disarmed inside the same
         // step, so that typing "par" next finds the database working and shows that the window
         // recovered.
         TInjecaoFalhas::armar(1);
         digitaEnter("par");
         TInjecaoFalhas::desarmar();
       }, "EdtDescMat", 0, "", {"Erro na pesquisa de materiais!"}},
      {"par", [&](QDialog*) { digitaEnter("par"); }, "DbgPesqMat", 1, "", {}},
      {"Esc não escolhe", [&](QDialog*) { tecla(Qt::Key_Escape); }, nullptr, 0, "", {}, false},
    },
    {
      {"par", [&](QDialog*) { digitaEnter("par"); }, "DbgPesqMat", 1, "", {}},
      {"Limpar", [&](QDialog* d) { teste::clica(botao(d, "BtNovo")); }, "EdtDescMat", 0, "", {}},
      {"Ok sem resultado não escolhe", [&](QDialog* d) { teste::clica(botao(d, "BtFinaliza")); }, nullptr, 0, "", {}, false},
    },
    {
      {"Ok antes de pesquisar", [&](QDialog* d) { teste::clica(botao(d, "BtFinaliza")); }, nullptr, 0, "", {}, false},
    },
    {
      {"pa", [&](QDialog*) { digitaEnter("pa"); }, "DbgPesqMat", 2, "", {}},
      {"duplo clique escolhe", [&](QDialog* d) { teste::duploClique(d->findChild<QTableWidget*>("DbgPesqMat"), 1, 1); },
       nullptr, 0, "", {}, false},
    },
  };
  // One result per walk, as code and description; "|" alone means both edits stayed empty. In the
  // first walk the clicked row 1 of ARRUELA, PAPEL, PARAFUSO is 000004. In the last, "pa" lists
  // only PAPEL and PARAFUSO, so row 1 is 000001.
  const QStringList escolhidos = {"000004|PAPEL SULFITE", "000001|PARAFUSO SEXTAVADO", "|", "|", "|",
                                  "000001|PARAFUSO SEXTAVADO"};
  for (size_t r = 0; r < roteiros.size(); ++r) {
    SCOPED_TRACE(r);
    bool abriu = false;
    // A new executor for each walk, capturing `r` and `abriu` by reference, so it may only run
    // inside this pass of the loop. The search is opened by the Enter further down, not here.
    TExecutorModal::setExecutor([&](QDialog* d) {
      QPointer<QDialog> dlg(d);
      // Remembered so that the labels window can be made active again once the search has closed;
      // the focus would otherwise not be sure to return to it.
      QPointer<QWidget> anterior(QApplication::activeWindow());
      mostra(d);
      abriu = qobject_cast<TFPesqMat*>(d) != nullptr;
      if (!abriu) return int(QDialog::Rejected);
      EXPECT_EQ(d->windowTitle(), "Pesquisa de Materiais");
      EXPECT_TRUE(d->findChild<QRadioButton*>("rbIniciado")->isChecked());
      // Empty at the start of each walk, which shows that a choice made in the walk before did not
      // linger.
      EXPECT_EQ(CodMatEscolhido, "");
      auto* grade = d->findChild<QTableWidget*>("DbgPesqMat");
      QStringList titulos;
      QList<int> larguras;
      for (int c = 0; c < grade->columnCount(); ++c) {
        titulos << grade->horizontalHeaderItem(c)->text();
        larguras << grade->columnWidth(c);
      }
      EXPECT_EQ(titulos, QString::fromUtf8("Código|Descrição|Unidade|Ativo|Referência").split('|'));
      EXPECT_EQ(larguras, (QList<int>{45, 266, 50, 35, 120}));
      novasMensagens();
      for (const TPassoPesqMat& p : roteiros[r]) {
        SCOPED_TRACE(p.nome);
        p.faz(d);
        processa();
        EXPECT_EQ(novasMensagens(), p.mensagens);
        // Both messages of the search are plain boxes without an icon.
        if (!p.mensagens.isEmpty()) EXPECT_EQ(mensagens->caixas().last().tipo, TTipoMensagem::Nenhum);
        EXPECT_EQ(dlg && dlg->isVisible(), p.aberta);
        // A closed search may already have been deleted, so nothing below may touch `d` once this
        // test fails.
        if (!dlg || !dlg->isVisible()) break;
        EXPECT_EQ(habilitados(botoes), botoes);
        EXPECT_EQ(foco() ? foco()->objectName() : QString(), QString::fromLatin1(p.foco));
        EXPECT_EQ(static_cast<TFPesqMat*>(d)->linhasResultado(), p.linhas);
        EXPECT_EQ(d->findChild<QLabel*>("Estoque")->text(), QString::fromUtf8(p.estoque));
      }
      // A walk cut short by a failed step could leave the search open. Closing it here and
      // processing the events lets its deletion happen before the global pointer is checked.
      if (dlg && dlg->isVisible()) dlg->close();
      processa();
      EXPECT_TRUE(FPesqMat.isNull());
      if (anterior) QApplication::setActiveWindow(anterior);
      // Accepted is returned even for walks that chose nothing, and those still leave the edits
      // empty. The labels window therefore cannot be relying on the dialog result to know whether
      // a material was picked.
      return int(QDialog::Accepted);
    });
    // Both edits are emptied because Enter opens the search only on an empty code, and because
    // text kept from the walk before would hide a choice that was not delivered.
    ed("CodMatIni")->clear();
    ed("MostraMatIni")->clear();
    enterEm(ed("CodMatIni"));
    EXPECT_TRUE(abriu);
    EXPECT_EQ(ed("CodMatIni")->text() + "|" + ed("MostraMatIni")->text(), escolhidos[r]);
  }
  executar("delete from COMPMATERIAL");
}

TEST_F(JanelasMateriais, PesquisaContendoParaAEmpresaDoSistemaDeCompras)
{
  RazaoEmpresa = "DORVEX";
  SistemaAtual = "CMP";
  // The company stays the same and only the system changes between the two windows, so the system
  // has to be set before each one is built. The first window is handed to `janela`; the second is
  // deleted by the test.
  auto* p = new TFPesqMat;
  janela = p;
  EXPECT_TRUE(p->filtroContendo());
  SistemaAtual = "PAG";
  auto* q = new TFPesqMat;
  EXPECT_FALSE(q->filtroContendo());
  delete q;
}

// ---- storage locations register

class LocaisMateriais : public JanelasMateriais {
protected:
  TCdLocMat* abreLocais() { return abre<TCdLocMat>([] { return FJanelaUnica<TCdLocMat>(); }); }
  // The cast is unchecked, so this is valid only after `abreLocais()` and while that window
  // exists.
  TCdLocMat* j() const { return static_cast<TCdLocMat*>(janela.data()); }
  // Needs the window in inclusion with the focus on the code, because `setText` does not move the
  // focus and the key goes to the focused control. The window stays in inclusion after storing, so
  // calls can follow one another.
  void inclui(const char* codigo, const char* descricao)
  {
    ed("CodLocal")->setText(QString::fromLatin1(codigo));
    tecla(Qt::Key_Return, "\r");
    ed("Descricao")->setText(QString::fromLatin1(descricao));
    bt("BtOk")->click();
  }
};

TEST_F(LocaisMateriais, InclusaoCompletaCodigosInteirosComZeros)
{
  abreLocais();
  EXPECT_EQ(j()->windowTitle(), "Cadastro de Localizacao de Materiais");
  bt("BtIncluir")->click();
  inclui("7", "CORREDOR 7");
  EXPECT_EQ(valor("select DESCRICAO from LOCALMAT where CODLOCAL = '00000007'").toString(), "CORREDOR 7");
  EXPECT_EQ(j()->Opcao(), "I");
  EXPECT_EQ(ed("CodLocal")->text(), "");
  inclui("b9", "GAVETA");
  EXPECT_EQ(valor("select DESCRICAO from LOCALMAT where CODLOCAL = 'B9'").toString(), "GAVETA");
  EXPECT_EQ(valor("select list(ACAO || TABELA || CHAVE, ',') from MVINTEG").toString(), "ILOCMAT00000007,ILOCMATB9");
  EXPECT_TRUE(novasMensagens().isEmpty());
}

struct TCasoLocal {
  // The button puts the window in the mode under test: an inclusion refuses a code that exists,
  // while consultation and exclusion refuse one that does not.
  const char* botao;
  const char* codigo;
  const char* mensagem;
};

class ChaveDoLocal : public LocaisMateriais, public ::testing::WithParamInterface<TCasoLocal> {};

TEST_P(ChaveDoLocal, RecusaELimpa)
{
  const TCasoLocal c = GetParam();
  abreLocais();
  bt(c.botao)->click();
  ed("CodLocal")->setText(QString::fromLatin1(c.codigo));
  tecla(Qt::Key_Return, "\r");
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8(c.mensagem)});
  EXPECT_EQ(foco(), ed("CodLocal"));
  // Still the two locations of the fixture: neither the refused inclusions nor the refused
  // exclusion changed the table.
  EXPECT_EQ(contagem("select count(*) from LOCALMAT"), 2);
}

// "5" and "a7" show that the typed text is completed before it is looked up, since they collide
// with the stored 00000005 and A7.
INSTANTIATE_TEST_SUITE_P(Tabela, ChaveDoLocal,
                         ::testing::Values(TCasoLocal{"BtIncluir", " ", "Código não pode ficar em branco !"},
                                           TCasoLocal{"BtIncluir", "5", "Código já Cadastrado !"},
                                           TCasoLocal{"BtIncluir", "a7", "Código já Cadastrado !"},
                                           TCasoLocal{"BtConsulta", "9", "Código não cadastrado !"},
                                           TCasoLocal{"BtExcluir", "ZZ", "Código não cadastrado !"}));

TEST_F(LocaisMateriais, DescricaoEmBrancoETabelaVazia)
{
  abreLocais();
  bt("BtIncluir")->click();
  ed("CodLocal")->setText("X1");
  // The code is valid and new, so the empty description is the only thing left to refuse.
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList{"Descrição não pode ficar em branco !"});
  bt("BtCancelar")->click();
  executar("delete from LOCALMAT");
  // The order matters for the comparison: the first three buttons share one message and the
  // search, clicked last, has a slightly different text of its own.
  for (const char* b : {"BtAlterar", "BtExcluir", "BtConsulta", "BtPesquisa"}) bt(b)->click();
  EXPECT_EQ(novasMensagens(), (QStringList{"Nao existe nenhum Material cadastrado", "Nao existe nenhum Material cadastrado",
                                           "Nao existe nenhum Material cadastrado",
                                           "Não existe nenhum Material cadastrado !"}));
}

TEST_F(LocaisMateriais, NivelDoisNuncaExclui)
{
  // Set before the window opens, so that the buttons are already enabled by it. Level 2 allows
  // changes once a record is on display but keeps exclusion disabled.
  nivel = "2";
  abreLocais();
  EXPECT_FALSE(bt("BtExcluir")->isEnabled());
  bt("BtConsulta")->click();
  ed("CodLocal")->setText("5");
  tecla(Qt::Key_Return, "\r");
  EXPECT_EQ(ed("Descricao")->text(), "PRATELEIRA 5");
  EXPECT_TRUE(bt("BtAlterar")->isEnabled());
  EXPECT_FALSE(bt("BtExcluir")->isEnabled());
  // Records follow the order of the code, digits before letters here, so 00000005 is followed by
  // A7.
  bt("BtProximo")->click();
  EXPECT_EQ(ed("CodLocal")->text(), "A7");
  bt("BtProximo")->click();  // past the last row: the first, with a beep
  EXPECT_EQ(ed("CodLocal")->text(), "00000005");
  bt("BtAnterior")->click();  // before the first: the last
  EXPECT_EQ(ed("CodLocal")->text(), "A7");
}

TEST_F(LocaisMateriais, DeleteNaGradeSoNoNivelTres)
{
  nivel = "1";
  abreLocais();
  EXPECT_FALSE(bt("BtIncluir")->isEnabled());
  bt("BtPesquisa")->click();
  EXPECT_TRUE(j()->grade()->isVisible());
  // On level 1 the key is ignored without even a question, and the row stays.
  tecla(Qt::Key_Delete);
  EXPECT_TRUE(novasMensagens().isEmpty());
  EXPECT_EQ(contagem("select count(*) from LOCALMAT"), 2);

  // The level changes while the grid is open and the next Delete obeys it, so the level is read at
  // each key press and not kept from the opening.
  nivel = "3";
  mensagens->responder(true);
  tecla(Qt::Key_Delete);
  EXPECT_EQ(novasMensagens(), QStringList{"Confirma Exclusão ?"});
  // The grid was opened on its first row, 00000005, and that is the one removed. The grid stays
  // open for further work.
  EXPECT_EQ(contagem("select count(*) from LOCALMAT where CODLOCAL = '00000005'"), 0);
  EXPECT_TRUE(j()->grade()->isVisible());
  EXPECT_EQ(valor("select ACAO || TABELA || CHAVE from MVINTEG").toString(), "ELOCMAT00000005");
}

// Esc while a location picked in the search is on display goes back as
// Voltar does: both edits emptied, the window idle.
TEST_F(LocaisMateriais, VoltarEsvaziaOsCampos)
{
  abreLocais();
  bt("BtPesquisa")->click();
  processa();
  ASSERT_TRUE(j()->grade()->isVisible());
  // Enter on the grid picks the current row and puts it on display, the state from which Esc has
  // to return.
  tecla(Qt::Key_Return, "\r");
  processa();
  ASSERT_FALSE(ed("Descricao")->text().isEmpty());
  tecla(Qt::Key_Escape);
  processa();
  EXPECT_EQ(ed("CodLocal")->text(), "");
  EXPECT_EQ(ed("Descricao")->text(), "");
  EXPECT_FALSE(ed("CodLocal")->isEnabled());
  EXPECT_TRUE(bt("BtIncluir")->isEnabled());
  EXPECT_TRUE(j()->Opcao().isEmpty());
}

TEST_F(LocaisMateriais, ExclusaoEIntegracaoNumaSoTransacao)
{
  // Each attempt needs a fresh window showing location 5, because the one before may have been
  // left in any state by a failure. The boxes of the opening are dropped and "Yes" is set up for
  // the confirmation.
  const auto preparacao = [this] {
    if (janela) delete janela.data();
    processa();
    abreLocais();
    bt("BtConsulta")->click();
    ed("CodLocal")->setText("5");
    tecla(Qt::Key_Return, "\r");
    novasMensagens();
    mensagens->responder(true);
  };
  // The deletion, with the error box the window shows turned into an error.
  const auto exclui = [this] {
    // Any box other than the confirmation means the window reported a failure. Throwing makes it
    // visible to the helper, which sees exceptions and not message boxes.
    bt("BtExcluir")->click();
    for (const QString& m : novasMensagens())
      if (m != QString::fromUtf8("Confirma Exclusão ?")) throw EErro(m);
  };
  const teste::TResultadoFalhas r = teste::falhaEmCadaComando(conexao(), {"LOCALMAT", "MVINTEG"}, exclui, preparacao);
  EXPECT_EQ(r.problemas, QStringList());
  // Two is the minimum: the deletion in LOCALMAT and the insertion in MVINTEG must each have been
  // made to fail at least once.
  EXPECT_GE(r.falhasInjetadas, 2) << "the row and its integration row";
  EXPECT_EQ(contagem("select count(*) from LOCALMAT where CODLOCAL = '00000005'"), 0);
  // A single key in the list also shows that the failed attempts left no integration row behind.
  EXPECT_EQ(valor("select list(ACAO || TABELA || CHAVE) from MVINTEG").toString(), "ELOCMAT00000005");
}

TEST_F(LocaisMateriais, ListaDe82Colunas)
{
  const QString arquivo = impressoraEmArquivo("CdLocMat");
  destino("BtImprimir");
  abreLocais();
  bt("BtLista")->click();
  const QString texto = linhasDe(arquivo).join('\n');
  EXPECT_TRUE(texto.contains("Relatorio Localizacao de Materias")) << texto.toStdString();
  // Both descriptions start in the same column: 8 characters and 37 spaces, or 2 characters and 43
  // spaces, make 45. The leading line break ties each code to the start of its line.
  EXPECT_TRUE(texto.contains("\n00000005" + QString(37, ' ') + "PRATELEIRA 5")) << texto.toStdString();
  EXPECT_TRUE(texto.contains("\nA7" + QString(43, ' ') + "ARMARIO A7")) << texto.toStdString();
}

// An empty table is listed all the same: the destination dialog and a list
// without rows, no refusal.
TEST_F(LocaisMateriais, ListaDaTabelaVaziaImprimeSemLinhas)
{
  executar("delete from LOCALMAT");
  const QString arquivo = impressoraEmArquivo("CdLocMat");
  destino("BtImprimir");
  abreLocais();
  novasMensagens();
  bt("BtLista")->click();
  // Unlike the change, exclusion, consultation and search buttons, which refuse an empty table,
  // the list shows no box.
  EXPECT_EQ(novasMensagens(), QStringList{});
  const QString texto = linhasDe(arquivo).join('\n');
  EXPECT_FALSE(texto.isEmpty()) << "the document was opened and ended";
  EXPECT_FALSE(texto.contains("PRATELEIRA")) << texto.toStdString();
}

// ---- material list

TEST(LinhaListaMateriais, Colunas96)
{
  // The description has 60 characters on purpose, to be cut to the 50 of its column.
  materiais::TLinhaListaMateriais m{"000001", QString(60, 'D'), "CX", "UN", "S", 1234.5};
  // The cost is passed as text already formatted. Its 10 characters are aligned to the right in a
  // column of 12, which completes the 96.
  const QString l = materiais::FLinhaListaMateriais(m, "  1.234,50");
  EXPECT_EQ(l.size(), 96);
  EXPECT_EQ(l, "000001 " + QString(50, 'D') + " CX    " + "   " + "UN    " + "    " + "  S  " + "  " + "    1.234,50");
  // The headings are kept in one comma-separated text; its first part has to be as wide as a data
  // line for the columns to match.
  EXPECT_EQ(QString::fromLatin1(materiais::kCabecalhoListaMateriais).section(',', 0, 0).size(), 96);
}

TEST_F(JanelasMateriais, ListaDeMateriaisComCustoDaFilialELimpaASelecao)
{
  // Fifty letters fill the description column exactly and also make this material the last in
  // alphabetical order.
  executar("update MATERIAIS set DESCRICAO = '" + QString(50, 'Z') + "' where CODMAT = '000004'");
  executar("insert into COMPMATERIAL (CODMAT, CODEMPRESA, PRECOCUSTO) values ('000001', '01', 1234.5)");
  // A cost in another branch must not reach the list: 000002 has to print 0,00 and not 99.
  executar("insert into COMPMATERIAL (CODMAT, CODEMPRESA, PRECOCUSTO) values ('000002', '02', 99)");
  executar("delete from PARAMAT");
  // The mask table is emptied first so that this is the only mask. It is written with a comma for
  // thousands and a point for decimals, and 1234.5 comes out as "1.234,50".
  executar("insert into PARAMAT (MASCARACUSTO) values ('###,##0.00')");
  const QString arquivo = impressoraEmArquivo("LisMat");
  destino("BtImprimir");
  auto* l = new TLisMat;
  janela = l;
  mostra(l);
  bt("BtOk")->click();
  const QString texto = linhasDe(arquivo).join('\n');
  EXPECT_TRUE(texto.contains("Lista de Materiais"));
  // The text between the description and the cost, the same for 000001 and 000002: unit of entry,
  // unit of issue and the active flag, each padded to its column.
  const QString unidades = " CX" + QString(7, ' ') + "UN" + QString(8, ' ') + "  S  " + "  ";
  EXPECT_TRUE(texto.contains("000001 " + QString("PARAFUSO SEXTAVADO").leftJustified(50) + unidades + "    1.234,50"))
    << texto.toStdString();
  // No cost row of this branch: zero through the mask; inactive materials listed.
  EXPECT_TRUE(texto.contains("000002 " + QString("ARRUELA LISA").leftJustified(50) + unidades + "        0,00"))
    << texto.toStdString();
  EXPECT_TRUE(texto.contains("000003 PORCA SEXTAVADA"));
  EXPECT_LT(texto.indexOf("ARRUELA"), texto.indexOf("PARAFUSO"));
  EXPECT_LT(texto.indexOf("PORCA"), texto.indexOf(QString(50, 'Z')));
  // After a list has been printed the selection is emptied, ready for the next one.
  for (const char* e : {"CodMatIni", "CodMatFim", "CodFornec", "CodGrupo"}) EXPECT_EQ(ed(e)->text(), "") << e;
  executar("delete from COMPMATERIAL");
}

TEST_F(JanelasMateriais, ListaDeMateriaisFiltraPorFornecedorEGrupo)
{
  executar("insert into FORNECE (CODFORNEC, NOME) values ('000010', 'FORNECEDOR DEZ')");
  const QString arquivo = impressoraEmArquivo("LisMat");
  destino("BtImprimir");
  auto* l = new TLisMat;
  janela = l;
  mostra(l);
  // Short codes are completed on Enter, "10" to 000010 and "1" to 001. ARRUELA belongs to the same
  // group and is excluded by the supplier alone.
  ed("CodFornec")->setText("10");
  enterEm(ed("CodFornec"));
  EXPECT_EQ(ed("CodFornec")->text(), "000010");
  ed("CodGrupo")->setText("1");
  enterEm(ed("CodGrupo"));
  EXPECT_EQ(ed("CodGrupo")->text(), "001");
  EXPECT_TRUE(novasMensagens().isEmpty());
  bt("BtOk")->click();
  const QString texto = linhasDe(arquivo).join('\n');
  EXPECT_TRUE(texto.contains("000001 PARAFUSO")) << texto.toStdString();
  EXPECT_FALSE(texto.contains("ARRUELA"));
}

// The material list as its user meets it: opened by the materials register's
// "&Lista", walked field by field with typed codes and Enter, the lists
// opened by empty codes and left with Esc, Esc emptying the selection and
// then closing, and "&Ok" printing every material in numeric order. Each step
// gives the focused control, the fields it looks at, the boxes shown and
// whether the window is still open; the fields and buttons are enabled
// throughout and the descriptions are read-only.
struct TPassoLisMat {
  const char* nome;
  std::function<void()> faz;
  // Null skips the focus check, for the opening and for the step that closes the window.
  const char* foco;
  // Pairs of a field and the text expected in it; only the fields a step names are compared.
  QList<QPair<const char*, const char*>> campos;
  QStringList mensagens;
  bool aberta = true;
};

TEST_F(JanelasMateriais, ListaDeMateriaisPeloUsuario)
{
  executar("insert into FORNECE (CODFORNEC, NOME) values ('000010', 'FORNECEDOR DEZ')");
  const QString arquivo = impressoraEmArquivo("LisMat");
  destino("BtImprimir");
  abre<TMateriais>([] { return TMateriais::FJanela(); });
  // The helpers look inside `janela`, which is about to point to the list. This second pointer
  // keeps the register reachable so that the test can delete it at the end.
  QPointer<QWidget> cadastro = janela;
  ASSERT_TRUE(teste::clica(bt("BtLista")));
  processa();
  TLisMat* lista = nullptr;
  // The list was opened by the register's button, so nothing returned a pointer to it; it is found
  // among the visible top-level windows.
  for (QWidget* t : QApplication::topLevelWidgets())
    if (auto* l = qobject_cast<TLisMat*>(t); l && l->isVisible()) lista = l;
  ASSERT_NE(lista, nullptr);
  QPointer<QWidget> dlg(lista);
  janela = lista;
  mostra(lista);
  auto combo = [this](const char* nome) { return w<QComboBox>(nome); };
  auto digitaEnter = [this](const char* campo, const QString& t) {
    QTest::mouseClick(ed(campo), Qt::LeftButton);
    // Selecting everything first makes the typed code replace the old one instead of being added
    // to it.
    ed(campo)->selectAll();
    digita(t);
    tecla(Qt::Key_Return, QStringLiteral("\r"));
  };
  auto enter = [this] { tecla(Qt::Key_Return, QStringLiteral("\r")); };
  auto esc = [this] {
    // The key goes to what has the focus: the open list when there is one.
    QWidget* alvo = foco();
    // A popup does not always have a focused child; the popup itself then receives the key.
    if (QWidget* p = QApplication::activePopupWidget()) alvo = p->focusWidget() ? p->focusWidget() : p;
    QTest::keyClick(alvo, Qt::Key_Escape);
  };
  const QStringList edicoes = {"CodMatIni", "CodMatFim", "CodFornec", "CodGrupo", "CodSubGrupo", "UnidEnt", "UnidSai"};
  const QStringList botoes = {"BtOk", "BtLimpar", "BtVoltar"};
  const std::vector<TPassoLisMat> passos = {
    {"aberta", [] {}, nullptr, {{"CodMatIni", ""}, {"MostraMaterialIni", ""}}, {}},
    {"material inicial", [&] { digitaEnter("CodMatIni", "1"); }, "CodMatFim",
     {{"CodMatIni", "000001"}, {"MostraMaterialIni", "PARAFUSO SEXTAVADO"}}, {}},
    {"material final vazio", [&] { enter(); }, "CodMatFim", {},
     {QString::fromUtf8("Código do Material não Pode Ficar em Branco !")}},
    {"material final inexistente", [&] { digitaEnter("CodMatFim", "99"); }, "CodMatFim", {{"CodMatFim", ""}},
     {QString::fromUtf8("Código do Material não Cadastrado !")}},
    {"material final", [&] { digitaEnter("CodMatFim", "4"); }, "CodFornec",
     {{"CodMatFim", "000004"}, {"MostraMaterialFim", "PAPEL SULFITE"}}, {}},
    {"fornecedor vazio abre a lista", [&] { enter(); }, "MostraFornecedor", {}, {}},
    {"Esc na lista de fornecedores volta ao código", [&] { esc(); }, "CodFornec",
     {{"CodFornec", ""}, {"CodMatIni", "000001"}}, {}},
    {"fornecedor", [&] { digitaEnter("CodFornec", "10"); }, "MostraFornecedor", {{"CodFornec", "000010"}}, {}},
    {"Enter na lista do fornecedor segue", [&] { enter(); }, "CodGrupo", {}, {}},
    {"grupo", [&] { digitaEnter("CodGrupo", "1"); }, "MostraGrupo", {{"CodGrupo", "001"}}, {}},
    {"Enter na lista de grupos confere o código", [&] { enter(); }, "CodSubGrupo", {}, {}},
    {"subgrupo vazio abre a lista do grupo", [&] { enter(); }, "MostraSubGrupo", {}, {}},
    {"Esc na lista de subgrupos volta ao código", [&] { esc(); }, "CodSubGrupo", {{"CodSubGrupo", ""}}, {}},
    {"subgrupo de outro grupo", [&] { digitaEnter("CodSubGrupo", "3"); }, "CodSubGrupo", {{"CodSubGrupo", ""}},
     {QString::fromUtf8("Sub-Grupo não Cadastrado !")}},
    {"subgrupo", [&] { digitaEnter("CodSubGrupo", "2"); }, "MostraSubGrupo", {{"CodSubGrupo", "002"}}, {}},
    {"Esc com códigos esvazia a seleção", [&] { esc(); }, "OrdemAlfabetica",
     {{"CodMatIni", ""}, {"MostraMaterialIni", ""}, {"CodFornec", ""}, {"CodGrupo", ""}, {"CodSubGrupo", ""}}, {}},
    {"Numérica e Ok imprime tudo e esvazia", [&] {
       // A failed assertion inside this lambda leaves only the lambda. The step's own checks still
       // run afterwards.
       ASSERT_TRUE(teste::clica(w<QRadioButton>("OrdemNumerica")));
       ASSERT_TRUE(teste::clica(bt("BtOk")));
     }, "OrdemAlfabetica", {{"CodMatIni", ""}, {"CodMatFim", ""}}, {}},
    {"Esc sem códigos fecha", [&] { esc(); }, nullptr, {}, {}, false},
  };
  // Subgroup 003 exists only in group 002, so typing "3" under group 001 must be refused, and the
  // list of group 001 must keep its two entries.
  executar("insert into SUBGRUPOMATERIAIS (CODGRUPOMAT, CODSUBGRUPOMAT, DESCRICAO) values ('002', '003', 'PAPEIS')");
  novasMensagens();
  for (const TPassoLisMat& p : passos) {
    SCOPED_TRACE(p.nome);
    if (!daPasso(p, dlg)) break;
    if (p.foco) EXPECT_EQ(focoOuLista({"MostraFornecedor", "MostraGrupo", "MostraSubGrupo"}), QString::fromLatin1(p.foco));
    for (const auto& [campo, valor] : p.campos) EXPECT_EQ(ed(campo)->text(), QString::fromUtf8(valor)) << campo;
    for (const QString& e : edicoes) EXPECT_TRUE(ed(e.toLatin1())->isEnabled() && !ed(e.toLatin1())->isReadOnly()) << e.toStdString();
    for (const char* d : {"MostraMaterialIni", "MostraMaterialFim"}) EXPECT_TRUE(ed(d)->isReadOnly()) << d;
    EXPECT_EQ(habilitados(botoes), botoes);
    const bool listaAberta = QApplication::activePopupWidget() != nullptr;
    // The step's name takes part in the check: a list must be open only when the expected focus is
    // a "Mostra" control and the name contains "abre". Renaming a step can therefore change what
    // is tested.
    EXPECT_EQ(listaAberta, QString::fromLatin1(p.foco).startsWith("Mostra") && QString::fromUtf8(p.nome).contains("abre"));
    if (QString::fromUtf8(p.nome).contains("subgrupo vazio")) EXPECT_EQ(combo("MostraSubGrupo")->count(), 2);
    // Steps whose name begins with "Num" are exempt because they select the numeric order. In
    // practice the window is already back to alphabetical order by then, as printing resets it.
    EXPECT_TRUE(w<QRadioButton>("OrdemAlfabetica")->isChecked() || QString::fromUtf8(p.nome).startsWith("Num"));
  }
  const QStringList impressas = linhasDe(arquivo);
  QStringList codigos;
  // Material lines are recognised by six digits and a space at the start and by the full 96
  // characters, which leaves titles and headings out.
  for (const QString& l : impressas)
    if (QRegularExpression(QStringLiteral("^\\d{6} ")).match(l).hasMatch() && l.size() == 96) codigos << l.left(6);
  // Numeric order, inactive materials included.
  EXPECT_EQ(codigos.mid(0, 4), (QStringList{"000001", "000002", "000003", "000004"})) << impressas.join('\n').toStdString();
  // The fixture now points to the list, so the register is deleted here, unless it has already
  // gone.
  if (cadastro) delete cadastro.data();
}

struct TCasoCampoLista {
  const char* campo;
  const char* digitado;
  const char* mensagem;
};

class CampoDaLista : public JanelasMateriais, public ::testing::WithParamInterface<TCasoCampoLista> {};

// Each field is tried on a fresh window with nothing else filled in. A refusal shows exactly one
// box and keeps the focus on the field.
TEST_P(CampoDaLista, RecusaComMensagem)
{
  const TCasoCampoLista c = GetParam();
  auto* l = new TLisMat;
  janela = l;
  mostra(l);
  ed(c.campo)->setText(QString::fromLatin1(c.digitado));
  enterEm(ed(c.campo));
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8(c.mensagem)});
  EXPECT_EQ(foco(), ed(c.campo));
}

INSTANTIATE_TEST_SUITE_P(
  Tabela, CampoDaLista,
  ::testing::Values(TCasoCampoLista{"CodMatIni", "", "Código do Material não Pode Ficar em Branco !"},
                    TCasoCampoLista{"CodMatFim", "99", "Código do Material não Cadastrado !"},
                    TCasoCampoLista{"CodFornec", "77", "Código do Fornecedor não Cadastrado !"},
                    TCasoCampoLista{"CodGrupo", "9", "Código do Grupo não Cadastrado !"},
                    TCasoCampoLista{"CodSubGrupo", "9", "Sub-Grupo não Cadastrado !"}));

TEST_F(JanelasMateriais, ListaCanceladaMantemASelecaoEEscLimpaDepoisFecha)
{
  destino("BtCancelar");
  auto* l = new TLisMat;
  janela = l;
  mostra(l);
  ed("CodMatIni")->setText("1");
  enterEm(ed("CodMatIni"));
  EXPECT_EQ(ed("MostraMaterialIni")->text(), "PARAFUSO SEXTAVADO");
  // Cancelling the destination ends the printing without emptying the selection, unlike a list
  // that was really printed.
  bt("BtOk")->click();
  EXPECT_EQ(ed("CodMatIni")->text(), "000001");  // nothing printed, the selection kept
  EXPECT_EQ(ed("CodMatFim")->text(), "");
  // The first Esc finds a code filled in and only empties the selection; the second finds nothing
  // to empty and closes the window.
  ed("CodMatIni")->setFocus();
  tecla(Qt::Key_Escape);
  EXPECT_EQ(ed("CodMatIni")->text(), "");
  EXPECT_EQ(ed("MostraMaterialIni")->text(), "");
  EXPECT_TRUE(l->isVisible());
  tecla(Qt::Key_Escape);
  EXPECT_FALSE(l->isVisible());
}

TEST_F(JanelasMateriais, ListaSemImpressoraNaoImprime)
{
  // The port is a file in a folder that does not exist, so opening it fails and stands for a
  // printer out of reach.
  executar("insert into RELATORP (SISTEMA, OPCAOMENU, CONFIGLOCAL, TAMANHOFORM, LINHASCABECALHO, LINHASRODAPE, PORTA) "
           "values ('PAG', 'LisMat', '*DEFAULT*', 66, 0, 0, '/pasta/que/nao/existe/lista.prn')");
  destino("BtImprimir");
  auto* l = new TLisMat;
  janela = l;
  mostra(l);
  bt("BtOk")->click();
  EXPECT_TRUE(novasMensagens().contains("Não conseguiu acessar a impressora!"));
  EXPECT_FALSE(QFile::exists("/pasta/que/nao/existe/lista.prn"));
}

// ---- labels

// The labels window as its user meets it, opened from the window catalogue:
// codes typed with Enter, the lookup lists dropped down by Enter (the group
// and location lists only for an empty code, the subgroup list always, each
// with its first item selected), closed by the mouse (the focus moves on), by
// Enter (it stays) or by Esc (the code emptied), the subgroups of the group
// only, "Processar Filtro", "Limpar" and Esc closing. Each step gives the
// focused control (or the list that is open), the fields it looks at, the
// grid's rows, the boxes shown and whether the window is still open.
struct TPassoEtqMat {
  const char* nome;
  std::function<void()> faz;
  const char* foco;
  // Needed next to the focus because `foco` names a lookup list in the same way whether it is
  // dropped down or merely focused.
  bool listaAberta;
  QList<QPair<const char*, const char*>> campos;
  // Counts the empty row the grid keeps at its end: 1 means no material and 2 means one.
  int linhasGrade;
  QStringList mensagens;
  bool aberta = true;
};

TEST_F(JanelasMateriais, EtiquetasPeloUsuario)
{
  TCatalogoJanelas::PLimpa();
  PRegistraJanelasCompras();
  janela = TCatalogoJanelas::criar(QStringLiteral("EtqMat"), nullptr);
  TCatalogoJanelas::PLimpa();
  ASSERT_TRUE(janela);
  QPointer<QWidget> dlg(janela);
  mostra(janela);
  auto combo = [this](const char* nome) { return w<QComboBox>(nome); };
  auto enter = [this] { tecla(Qt::Key_Return, QStringLiteral("\r")); };
  auto emCampo = [this](const char* campo) { QTest::mouseClick(ed(campo), Qt::LeftButton); };
  auto digitaEnter = [&](const char* campo, const QString& t) {
    emCampo(campo);
    ed(campo)->selectAll();
    digita(t);
    enter();
  };
  // With a list open the keys belong to the popup, not to the window behind it. The assertion
  // fails the test when no list is open, before a null pointer is used.
  auto naLista = [](int t) {
    QWidget* p = QApplication::activePopupWidget();
    ASSERT_NE(p, nullptr);
    QTest::keyClick(p->focusWidget() ? p->focusWidget() : p, Qt::Key(t));
  };
  const QStringList edicoes = {"CodMatIni", "CodMatFim", "Codgrupo", "CodSubGrupo", "Local"};
  const QStringList botoes = {"BtProcessar", "BtImprimir", "Limpar", "BtSair"};
  const std::vector<TPassoEtqMat> passos = {
    {"aberta", [] {}, nullptr, false, {{"Codgrupo", ""}}, 1, {}},
    {"grupo vazio e Enter abre a lista", [&] { emCampo("Codgrupo"); enter(); }, "MostraGrupo", true, {}, 1, {}},
    {"o clique na lista escolhe e segue",
     [&] { teste::clicaCelula(combo("MostraGrupo")->view(), 0); }, "CodSubGrupo", false, {{"Codgrupo", "001"}}, 1, {}},
    {"subgrupo vazio e Enter abre a lista do grupo", [&] { enter(); }, "MostraSubGrupo", true, {}, 1, {}},
    {"Enter na lista aberta escolhe a primeira linha e fica", [&] { naLista(Qt::Key_Return); }, "MostraSubGrupo", false,
     {{"CodSubGrupo", "001"}}, 1, {}},
    {"Enter segue", [&] { enter(); }, "Local", false, {}, 1, {}},
    {"localização vazia e Enter abre a lista", [&] { enter(); }, "MostraLocal", true, {}, 1, {}},
    {"Esc na lista aberta esvazia o código", [&] { naLista(Qt::Key_Escape); }, "Local", false, {{"Local", ""}}, 1, {}},
    {"localização 5 e Enter não abre a lista", [&] { digitaEnter("Local", "5"); }, "MostraLocal", false,
     {{"Local", "00000005"}}, 1, {}},
    {"Processar Filtro", [&] { ASSERT_TRUE(teste::clica(bt("BtProcessar"))); }, nullptr, false, {}, 2, {}},
    {"material inicial fora do subgrupo", [&] { digitaEnter("CodMatIni", "2"); }, "CodMatIni", false,
     {{"CodMatIni", ""}, {"MostraMatIni", ""}}, 2, {QString::fromUtf8("Produto Inválido !")}},
    {"material inicial", [&] { digitaEnter("CodMatIni", "1"); }, "CodMatFim", false,
     {{"CodMatIni", "000001"}, {"MostraMatIni", "PARAFUSO SEXTAVADO"}}, 2, {}},
    {"Limpar", [&] { ASSERT_TRUE(teste::clica(bt("Limpar"))); }, "CodMatIni", false,
     {{"CodMatIni", ""}, {"MostraMatIni", ""}, {"Codgrupo", ""}, {"CodSubGrupo", ""}, {"Local", ""}}, 1, {}},
    {"Esc fecha", [&] { tecla(Qt::Key_Escape); }, nullptr, false, {}, 0, {}, false},
  };
  EXPECT_EQ(janela->windowTitle(), "Etiqueta de Materiais");
  novasMensagens();
  for (const TPassoEtqMat& p : passos) {
    SCOPED_TRACE(p.nome);
    if (!daPasso(p, dlg)) break;
    const QString aberta = listaAberta({"MostraGrupo", "MostraSubGrupo", "MostraLocal"});
    if (p.foco) EXPECT_EQ(focoOuLista({"MostraGrupo", "MostraSubGrupo", "MostraLocal"}), QString::fromLatin1(p.foco));
    EXPECT_EQ(!aberta.isEmpty(), p.listaAberta);
    // Only the two subgroups of group 001, the group picked with the mouse two steps earlier.
    if (aberta == u"MostraSubGrupo") EXPECT_EQ(combo("MostraSubGrupo")->count(), 2);
    for (const auto& [campo, valor] : p.campos) EXPECT_EQ(ed(campo)->text(), QString::fromUtf8(valor)) << campo;
    for (const QString& e : edicoes) EXPECT_TRUE(ed(e.toLatin1())->isEnabled() && !ed(e.toLatin1())->isReadOnly());
    for (const char* d : {"MostraMatIni", "MostraMatFim"}) EXPECT_TRUE(ed(d)->isReadOnly()) << d;
    EXPECT_EQ(habilitados(botoes), botoes);
    auto* grade = w<QTableWidget>("GridMat");
    EXPECT_EQ(grade->rowCount(), p.linhasGrade);
    if (p.linhasGrade == 2) EXPECT_EQ(grade->item(0, 0)->text(), "000001");
    EXPECT_EQ(grade->horizontalHeaderItem(3)->text(), QString::fromUtf8("Nº Etq."));
  }
}

TEST_F(JanelasMateriais, EtiquetasProcessamGradeEMatTmp)
{
  auto* e = new TEtqMat;
  janela = e;
  mostra(e);
  EXPECT_TRUE(QFileInfo::exists(TMatTmp::FCaminho()));
  // Neither the group nor other users may read the folder of the work table; the two masked bits
  // have to come out empty.
  EXPECT_EQ(QFileInfo(TMatTmp::FPasta()).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
            QFileDevice::Permissions());
  // A second holder of MatTmp is refused.
  TMatTmp outra;
  // The window opened above still holds the table, so creating it again must throw instead of
  // sharing it.
  EXPECT_THROW(outra.PCria({"CODMAT"}), EErro);

  // Zero labels would print nothing; processing raises the number to 1, and the grid row shows
  // that same 1.
  w<QSpinBox>("NumeroEtiquetas")->setValue(0);
  bt("BtProcessar")->click();
  EXPECT_EQ(w<QSpinBox>("NumeroEtiquetas")->value(), 1);
  auto* grade = w<QTableWidget>("GridMat");
  // Every material between "A" and "ZZZ" by description, inactive ones included, and one empty row.
  ASSERT_EQ(grade->rowCount(), 5);
  // Alphabetical order gives ARRUELA, PAPEL, PARAFUSO and PORCA, so row 0 is 000002 and row 3 is
  // 000003.
  EXPECT_EQ(grade->item(0, 0)->text(), "000002");
  EXPECT_EQ(grade->item(3, 0)->text(), "000003");
  EXPECT_EQ(grade->item(0, 3)->text(), "1");

  w<QRadioButton>("OrdemNumerica")->setChecked(true);
  ed("Codgrupo")->setText("1");
  enterEm(ed("Codgrupo"));
  EXPECT_EQ(ed("Codgrupo")->text(), "001");
  w<QSpinBox>("NumeroEtiquetas")->setValue(3);
  bt("BtProcessar")->click();
  // The two materials of group 001 and the empty row, now in numeric order.
  ASSERT_EQ(grade->rowCount(), 3);
  EXPECT_EQ(grade->item(0, 0)->text(), "000001");
  EXPECT_EQ(grade->horizontalHeaderItem(3)->text(), "Nº Etq.");

  e->PPreencheMatTmp();
  // One record per label and not per material: two materials with 3 labels each make 6.
  EXPECT_EQ(e->matTmp().RecordCount(), 6);
  const QList<QStringList> linhas = e->matTmp().FLinhas();
  ASSERT_EQ(linhas.size(), 6);
  // The work table has as many columns as the materials table, and a value is found by the
  // position of its column name.
  EXPECT_EQ(e->matTmp().colunas().size(), materiais::FColunasMateriais(conexao()).size());
  EXPECT_EQ(linhas[0].value(e->matTmp().colunas().indexOf("DESCRICAO")), "PARAFUSO SEXTAVADO");

  bt("Limpar")->click();
  EXPECT_EQ(grade->rowCount(), 1);
  // "Limpar" has to empty the work table as well as the grid, or the next printing would include
  // the old labels.
  EXPECT_EQ(e->matTmp().FLinhas().size(), 0);
  EXPECT_EQ(ed("Codgrupo")->text(), "");
}

struct TCasoEtiqueta {
  const char* campo;
  const char* digitado;
  // An empty text means that the code is accepted and no box may appear.
  const char* mensagem;
  const char* depois;
};

class CampoDaEtiqueta : public JanelasMateriais, public ::testing::WithParamInterface<TCasoEtiqueta> {};

TEST_P(CampoDaEtiqueta, ConfereOCodigo)
{
  const TCasoEtiqueta c = GetParam();
  auto* e = new TEtqMat;
  janela = e;
  mostra(e);
  // Set first so that a case on the group field itself replaces it; the other cases run under
  // group 002.
  ed("Codgrupo")->setText("002");  // a first material outside this group is refused
  ed(c.campo)->setText(QString::fromLatin1(c.digitado));
  enterEm(ed(c.campo));
  const QStringList esperadas = *c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList{};
  EXPECT_EQ(novasMensagens(), esperadas);
  EXPECT_EQ(ed(c.campo)->text(), QString::fromLatin1(c.depois));
}

// Under group 002, material 1 and subgroup 1 are refused for belonging to group 001, while
// material 4 is accepted. A refused code is emptied and an accepted one is completed.
INSTANTIATE_TEST_SUITE_P(Tabela, CampoDaEtiqueta,
                         ::testing::Values(TCasoEtiqueta{"CodMatIni", "1", "Produto Inválido !", ""},
                                           TCasoEtiqueta{"CodMatFim", "4", "", "000004"},
                                           TCasoEtiqueta{"Codgrupo", "7", "Grupo Não Cadastrado !", ""},
                                           TCasoEtiqueta{"CodSubGrupo", "1", "Codigo SubGrupo não cadastrado !", ""},
                                           TCasoEtiqueta{"Local", "5", "", "00000005"},
                                           TCasoEtiqueta{"Local", "a7", "", "A7"},
                                           TCasoEtiqueta{"Local", "9", "Local Não Cadastrado !", ""}));

TEST_F(JanelasMateriais, EtiquetaAbreAPesquisaComCodigoVazio)
{
  auto* e = new TEtqMat;
  janela = e;
  mostra(e);
  respondeModal([this](QDialog* d) {
    // The modal answer also checks that the dialog opened is the material search. "arr" finds only
    // ARRUELA LISA, which "BtFinaliza" then picks.
    auto* p = qobject_cast<TFPesqMat*>(d);
    ASSERT_NE(p, nullptr);
    auto* texto = p->findChild<QLineEdit*>("EdtDescMat");
    texto->setText("arr");
    texto->setFocus();
    teclaEm(texto, Qt::Key_Return, "\r");
    p->findChild<QPushButton*>("BtFinaliza")->click();
  });
  enterEm(ed("CodMatIni"));
  EXPECT_EQ(ed("CodMatIni")->text(), "000002");
  EXPECT_EQ(ed("MostraMatIni")->text(), "ARRUELA LISA");
  // The labels window empties the shared choice once it has taken it, so that a later search
  // cannot deliver it again.
  EXPECT_EQ(CodMatEscolhido, "");
}

TEST_F(JanelasMateriais, FolhaDeEtiquetasPeloPintor)
{
  QList<TColocacaoEtiqueta> gravadas;
  int paginas = 0;
  // The observer copies what was painted into locals of this test, captured by reference. It has
  // to be removed before they go out of scope, which is done right after the printing.
  TPintorEtiquetas::setObservador([&](const TPintorEtiquetas& p) {
    gravadas = p.colocacoes();
    paginas = p.paginas();
  });
  auto* e = new TEtqMat;
  janela = e;
  mostra(e);
  w<QRadioButton>("OrdemNumerica")->setChecked(true);
  ed("CodMatFim")->setText("000002");
  // Two materials with 16 labels each make 32, just over one page of thirty, so the break to a
  // second page is exercised.
  w<QSpinBox>("NumeroEtiquetas")->setValue(16);
  bt("BtProcessar")->click();
  destino("BtVisualizar");
  bt("BtImprimir")->click();
  TPintorEtiquetas::setObservador({});
  EXPECT_EQ(e->matTmp().RecordCount(), 32);
  EXPECT_EQ(paginas, 2);  // thirty labels a page
  int codigos = 0, textos = 0;
  for (const auto& c : gravadas) {
    if (c.tipo == TColocacaoEtiqueta::TTipo::CodigoBarras) {
      ++codigos;
      EXPECT_EQ(c.modelo, TModeloCodigoBarras::Codigo128);
    } else {
      ++textos;
    }
  }
  EXPECT_EQ(codigos, 32);
  // Each label has one barcode and two texts, hence 64 texts for 32 barcodes.
  EXPECT_EQ(textos, 64);
  // The first two placements belong to the first label, the code and then the description, and the
  // last belongs to material 000002. The labels thus follow the numeric order.
  EXPECT_EQ(gravadas[0].texto, "000001");
  EXPECT_EQ(gravadas[1].texto, "PARAFUSO SEXTAVADO");
  EXPECT_EQ(gravadas.last().texto, "000002");

  // "Cancelar" empties the window.
  destino("BtCancelar");
  // Cancelling here empties the grid down to its blank row, whereas the material list keeps its
  // selection when its destination is cancelled.
  bt("BtImprimir")->click();
  EXPECT_EQ(w<QTableWidget>("GridMat")->rowCount(), 1);
}

TEST(JanelasCompras, CatalogoAbreUmaJanelaPorChave)
{
  TCatalogoJanelas::PLimpa();
  PRegistraJanelasCompras();
  for (const char* chave : {"CdLocMat", "LisMat", "EtqMat"}) EXPECT_TRUE(TCatalogoJanelas::existe(chave)) << chave;
  // Registering the windows also registers the dialog for the NFe keys, which is held outside the
  // catalogue. It is therefore undone separately, with an empty function, before the catalogue is
  // cleared.
  EXPECT_TRUE(entmat::FDialogoChavesNFeRegistrado());
  entmat::PRegistraDialogoChavesNFe({});
  TCatalogoJanelas::PLimpa();
}

} // namespace

// "Cadastro de Status de Clientes": the customer classes register offscreen on
// a real database.
#include "UApoioCadastrosSimples.h"
#include "registers/classescliente/UFCdClCli.h"
#include "registers/master/UTabelaCadastro.h"
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

namespace {

class TesteClassesCliente : public TesteJanelaCadastro {
protected:
  // Returns the concrete type so that tests can reach grade() and tabela() on the window.
  TFCdClCli* abreClasses() { return abre<TFCdClCli>([] { return new TFCdClCli(); }); }
  // Inserts straight into the table, so a test can start with classes that never passed through
  // the window's checks.
  void classe(const char* codigo, const char* descricao)
  {
    executar(QStringLiteral("INSERT INTO CLASCLI (CODCLASCLI, DESCRICAO) VALUES ('%1', '%2')")
               .arg(QString::fromLatin1(codigo), QString::fromLatin1(descricao)));
  }
  // Ties one customer, with a fixed code, to the given class, which puts that class in use.
  void clienteDaClasse(const char* codigo)
  {
    garanteTabela(QStringLiteral("CLIENTE"), {{"CODCLIENTE", "VARCHAR(8)"}, {"CODCLASCLI", "VARCHAR(3)"}});
    executar(QStringLiteral("INSERT INTO CLIENTE (CODCLIENTE, CODCLASCLI) VALUES ('00000001', '%1')")
               .arg(QString::fromLatin1(codigo)));
  }
};

// Starts from an empty table and goes through refusals, a first inclusion with a typed code,
// invalid inclusions and the end of the three-digit range.
TEST_F(TesteClassesCliente, CodigosPropostosDigitadosERecusados)
{
  auto* janela = abreClasses();
  EXPECT_EQ(janela->objectName(), "FCdClCli");
  EXPECT_EQ(janela->windowTitle(), "Cadastro de Status de Clientes");
  // An empty table refuses what needs a class, not Inclusão.
  for (const char* botao : {"BtAlt", "BtExc", "BtCons", "BtPesq"}) {
    bt(botao)->click();
    EXPECT_EQ(ultimaMensagem(), QString::fromUtf8("Não existe status cadastrado!")) << botao;
  }
  bt("BtInc")->click();
  EXPECT_EQ(ed("CodClasCli")->text(), "001");
  // Replaces the proposed 001; Enter pads it to 007, and after OK the next proposal follows the
  // stored code: 008.
  ed("CodClasCli")->setText(QStringLiteral("7"));
  enter(ed("CodClasCli"));
  EXPECT_EQ(ed("CodClasCli")->text(), "007");
  ed("Descricao")->setText(QStringLiteral("PREFERENCIAL"));
  bt("BtOk")->click();
  EXPECT_EQ(ed("CodClasCli")->text(), "008");
  EXPECT_EQ(lista("SELECT CODCLASCLI || DESCRICAO AS C FROM CLASCLI"), "007PREFERENCIAL");
  EXPECT_EQ(lista("SELECT TABELA || ACAO || CHAVE AS C FROM MVINTEG"), "CLASCLII007");

  // Each row is a code, a description and the expected refusal. "7" collides with the stored 007,
  // while "9" is free and fails only for its blank description.
  esperaRecusasNaInclusao("CodClasCli", "Descricao",
                          {{"", "X", "Código não pode ficar em branco !"},
                           {"7A", "X", "Código inválido !"},
                           {"7", "X", "Código já Cadastrado !"},
                           {"9", "", "Descrição não pode ficar em branco !"}});
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CLASCLI"), 1);

  // After 999 the three rightmost digits are kept.
  classe("999", "ULTIMA");
  bt("BtInc")->click();
  // 999 + 1 = 1000, cut to "000".
  EXPECT_EQ(ed("CodClasCli")->text(), "000");
}

// Tries to delete the class in use by code and then from the grid, and finally deletes the unused
// one to show that the grid can do it.
TEST_F(TesteClassesCliente, ClasseEmUsoNaoSaiNemPelaPesquisa)
{
  classe("001", "ATIVO");
  classe("002", "BLOQUEADO");
  clienteDaClasse("001");
  auto* janela = abreClasses();
  const QString emUso =
    QString::fromUtf8("Este Status está sendo utilizado no Cadastro de Clientes,\rnão é possível excluí-lo!");
  bt("BtExc")->click();
  ed("CodClasCli")->setText(QStringLiteral("1"));
  // Enter on the code is enough to start the deletion and its usage check; BtOk is not clicked.
  enter(ed("CodClasCli"));
  EXPECT_EQ(ultimaMensagem(), emUso);
  // Leaves exclusion mode before the search is opened.
  bt("BtCancelar")->click();

  // The grid lists by description: ATIVO first; Delete on it is refused.
  bt("BtPesq")->click();
  ASSERT_TRUE(janela->grade()->isVisible());
  EXPECT_EQ(janela->tabela()->texto(QStringLiteral("CODCLASCLI")), "001");
  teclaEm(janela->grade(), Qt::Key_Delete);
  EXPECT_EQ(ultimaMensagem(), emUso);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CLASCLI"), 2);

  // BLOQUEADO, unused, goes after the confirmation.
  janela->grade()->setRegistroAtual(1);
  // The answer has to be set before the key is sent, because the question comes up while Delete is
  // being handled.
  mensagens->responder(true);
  teclaEm(janela->grade(), Qt::Key_Delete);
  EXPECT_EQ(ultimaMensagem(), QString::fromUtf8("Confirma Exclusão desta classificação de Cliente ?"));
  EXPECT_EQ(lista("SELECT CODCLASCLI AS C FROM CLASCLI"), "001");
  // One row only, "E" plus the key 002: the refused deletions of 001 recorded nothing.
  EXPECT_EQ(lista("SELECT ACAO || CHAVE AS C FROM MVINTEG"), "E002");
}

TEST_F(TesteClassesCliente, ConsultaPorCodigoSegueONivel)
{
  classe("001", "ATIVO");
  // Alteração and Exclusão for the class shown, as the level allows them.
  struct Caso {
    const char* nivel;
    // Each level adds one button to the one before: 2 brings BtAlt and 3 also BtExc.
    QStringList habilitados;
  } casos[] = {
    {"1", {"BtProximo", "BtAnterior", "BtCancelar"}},
    {"2", {"BtAlt", "BtProximo", "BtAnterior", "BtCancelar"}},
    {"3", {"BtAlt", "BtExc", "BtProximo", "BtAnterior", "BtCancelar"}},
  };
  for (const Caso& c : casos) {
    // Set before the window is opened, so that each pass gets a new window under its own level.
    nivel = QString::fromLatin1(c.nivel);
    auto* janela = abreClasses();
    bt("BtCons")->click();
    ed("CodClasCli")->setText(QStringLiteral("1"));
    enter(ed("CodClasCli"));
    EXPECT_EQ(ed("Descricao")->text(), "ATIVO");
    // BtInc, BtCons and BtOk are asked about too, and must be disabled at every level while a
    // class is shown.
    EXPECT_EQ(habilitados({"BtInc", "BtAlt", "BtExc", "BtCons", "BtOk", "BtProximo", "BtAnterior", "BtCancelar"}),
              c.habilitados)
      << c.nivel;
    // The window goes away and pending events run before the next pass opens another.
    delete janela;
    processa();
  }
}

// The list and the search grid follow the description until the first
// inclusion proposes a code, and the code from then on.
TEST_F(TesteClassesCliente, ListaEPesquisaPorDescricaoAteAPrimeiraInclusao)
{
  // Code order and description order are opposite here: by description ATACADO (002) comes first,
  // by code VAREJO (001), so the first row tells which order is in force.
  classe("001", "VAREJO");
  classe("002", "ATACADO");
  auto* janela = abreClasses();
  const QString arquivo = listaEmArquivo(QStringLiteral("FCdClCli"));
  const struct {
    const char* fase;
    bool inclui;           // "&Inclusão" (and "&Cancelar") before looking
    const char* primeiro;  // the list's first line and the grid's first row
    const char* segundo;
  } fases[] = {{"antes da inclusão", false, "002", "001"}, {"depois da inclusão", true, "001", "002"}};
  for (const auto& f : fases) {
    SCOPED_TRACE(f.fase);
    // A cancelled inclusion is enough to switch the order; it stores nothing, so both rounds list
    // the same two classes.
    if (f.inclui) {
      bt("BtInc")->click();
      EXPECT_EQ(ed("CodClasCli")->text(), "003");
      bt("BtCancelar")->click();
    }
    // Removes the previous round's report, so the text read below can only come from this click.
    QFile::remove(arquivo);
    bt("BtLista")->click();
    const QString impresso = conteudo(arquivo);
    EXPECT_TRUE(impresso.contains(QStringLiteral("Classificacao de Clientes"))) << impresso.toStdString();
    const auto descricao = [](const char* c) { return QString::fromLatin1(c) == u"001" ? "VAREJO" : "ATACADO"; };
    const QString l1 = linha({{0, f.primeiro}, {25, descricao(f.primeiro)}});
    const QString l2 = linha({{0, f.segundo}, {25, descricao(f.segundo)}});
    EXPECT_TRUE(impresso.contains(linha({{0, "Codigo"}, {25, "Descricao"}}))) << impresso.toStdString();
    // Both lines must be present before their positions are compared: indexOf gives -1 for a
    // missing line, which would pass as coming first.
    ASSERT_TRUE(impresso.contains(l1) && impresso.contains(l2)) << impresso.toStdString();
    EXPECT_LT(impresso.indexOf(l1), impresso.indexOf(l2)) << impresso.toStdString();
    bt("BtPesq")->click();
    ASSERT_TRUE(janela->grade()->isVisible());
    // The current record and the grid's rows are checked separately: the search must open on the
    // first row of the order in force.
    EXPECT_EQ(janela->tabela()->texto(QStringLiteral("CODCLASCLI")), f.primeiro);
    const QAbstractItemModel* linhas = janela->grade()->model();
    ASSERT_EQ(linhas->rowCount(), 2);
    EXPECT_EQ(linhas->index(0, 0).data().toString(), f.primeiro);
    EXPECT_EQ(linhas->index(1, 0).data().toString(), f.segundo);
    // Back to rest, so the next round can start its inclusion.
    bt("BtVoltar")->click();
  }
}

} // namespace

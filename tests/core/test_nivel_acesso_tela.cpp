// The logged user's level per screen (ADMIN, MESTRE, a customised user and
// offline mode), the direct lookup in ACESSOS, the manager test and the
// filter of the operation types a user may use.
#include "UBancoTeste.h"
#include "core/acesso/UModoOffline.h"
#include "core/acesso/UNivelAcessoTela.h"
#include "core/acesso/UTabelaAcessos.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UFuncoes.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Checks the access levels "0" to "3" that decide what a user may do on a screen. The first
// fixture fills the in-memory table and changes the current user and offline mode before asking
// for a level; the second puts rows in a test database and queries them through a connection. Both
// depend on global variables such as UsuarioAtual, so their TearDown clears them for the next
// test. The MDI test also shows that asking for a window's level can switch off its buttons.
class NivelAcessoTela : public ::testing::Test {
protected:
  void SetUp() override
  {
    // Creation comes before get(). Nothing else in the fixture links the table to
    // TServicosJanelas, yet the shared-window test gets its levels there, so PLimpa in TearDown
    // has to undo that link.
    PCriaTabelaAcessos(nullptr);
    TTabelaAcessos* t = TTabelaAcessos::get();
    // The table is one shared instance; levels left by an earlier user of it would change the "0"
    // expected for unlisted screens.
    t->Clear();
    t->definir("MovEntPag", "3");
    t->definir("FLiqIndiv", "2");
    t->definir("RelPagos", "1");
    t->definir("FPDVNFISC", "3");
  }
  void TearDown() override
  {
    TTabelaAcessos::get()->Clear();
    PDefineModoOffline(false);
    PLimpaVariaveisGlobais();
    TServicosJanelas::PLimpa();
  }
};

class NivelAcessoBanco : public TesteComBanco {
protected:
  void TearDown() override
  {
    PLimpaVariaveisGlobais();
    TesteComBanco::TearDown();
  }
};

} // namespace

TEST_F(NivelAcessoTela, NivelPorUsuarioTelaEModo)
{
  struct Caso {
    const char* usuario;
    bool offline;
    const char* tela;
    const char* esperado;
  };
  // Online, ADMIN and MESTRE get "3" even for a screen absent from the table; offline they drop to
  // "1". JOAO's listed screens also drop to "1" offline, except FPDVNFISC, which stays "3". Screen
  // names match in any case ("fliqindiv" gives "2"), but user names do not: "admin" is an ordinary
  // user and gets "0" for SemMenu.
  const Caso casos[] = {
    {"ADMIN", false, "MovEntPag", "3"},   {"ADMIN", false, "SemMenu", "3"},   {"MESTRE", false, "RelPagos", "3"},
    {"ADMIN", true, "MovEntPag", "1"},    {"ADMIN", true, "FPDVNFISC", "1"},  {"MESTRE", true, "SemMenu", "1"},
    {"JOAO", false, "MOVENTPAG", "3"},    {"JOAO", false, "fliqindiv", "2"},  {"JOAO", false, "RelPagos", "1"},
    {"JOAO", false, "SemMenu", "0"},      {"JOAO", true, "MovEntPag", "1"},   {"JOAO", true, "FLiqIndiv", "1"},
    {"JOAO", true, "RelPagos", "1"},      {"JOAO", true, "FPDVNFISC", "3"},   {"JOAO", true, "SemMenu", "0"},
    {"admin", false, "SemMenu", "0"},     {"admin", false, "FLiqIndiv", "2"}, {"Mestre", true, "MovEntPag", "1"},
  };
  for (const Caso& c : casos) {
    UsuarioAtual = QString::fromLatin1(c.usuario);
    PDefineModoOffline(c.offline);
    EXPECT_EQ(FNivelAcessoTela(QString::fromLatin1(c.tela)), QLatin1String(c.esperado))
      << c.usuario << (c.offline ? " offline " : " ") << c.tela;
  }
}

TEST_F(NivelAcessoTela, TabelaCriadaRespondeAsJanelasCompartilhadas)
{
  UsuarioAtual = QStringLiteral("JOAO");
  EXPECT_EQ(TServicosJanelas::FNivelAcesso(QStringLiteral("FLiqIndiv")), "2");
  EXPECT_EQ(TServicosJanelas::FNivelAcesso(QStringLiteral("SemMenu")), "0");
}

TEST_F(NivelAcessoTela, FilhoMdiSemAcessoTemOsBotoesDesligados)
{
  UsuarioAtual = QStringLiteral("JOAO");
  QMainWindow principal;
  auto* area = new QMdiArea;
  principal.setCentralWidget(area);

  // addSubWindow wraps the form in a QMdiSubWindow that becomes its parent, which is why the test
  // later reaches the subwindow through parentWidget().
  auto criaFilho = [&](const QString& nome) {
    auto* form = new QWidget;
    form->setObjectName(nome);
    new QPushButton(QStringLiteral("Incluir"), form);
    new QPushButton(QStringLiteral("Excluir"), form);
    area->addSubWindow(form)->show();
    return form;
  };
  QWidget* semMenu = criaFilho(QStringLiteral("FTelaSemMenu"));
  QWidget* liquidacao = criaFilho(QStringLiteral("FLiqIndiv"));
  principal.show();

  EXPECT_EQ(FNivelAcessoTela(liquidacao), "2");
  for (QPushButton* b : liquidacao->findChildren<QPushButton*>()) EXPECT_TRUE(b->isEnabled());
  // The call itself disables the buttons, so it has to run before they are inspected.
  EXPECT_EQ(FNivelAcessoTela(semMenu), "0");
  for (QPushButton* b : semMenu->findChildren<QPushButton*>()) EXPECT_FALSE(b->isEnabled());

  // Without a form: the active MDI child.
  area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(liquidacao->parentWidget()));
  EXPECT_EQ(FNivelAcessoTela(), "2");

  // A window outside the MDI area keeps its buttons.
  QWidget solta;
  solta.setObjectName(QStringLiteral("FSolta"));
  auto* botao = new QPushButton(&solta);
  EXPECT_EQ(FNivelAcessoTela(&solta), "0");
  EXPECT_TRUE(botao->isEnabled());
}

TEST_F(NivelAcessoBanco, NivelDeQualquerUsuarioNoBanco)
{
  executar("INSERT INTO ACESSOS (USUARIO, SISTEMAC, OPCAOMENU, NIVELACESS) VALUES ('JOAO', 'PAG', 'MOVENTPA', '2')");
  executar("INSERT INTO ACESSOS (USUARIO, SISTEMAC, OPCAOMENU, NIVELACESS) VALUES ('O''BRIEN', 'PAG', 'MOVENTPA', '3')");
  struct Caso {
    QString usuario, opcao;
    int esperado;
  };
  // A missing row means 0, while ADMIN and MESTRE get 3 with no row at all. Pasted into the
  // statement, X'OR'1'='1 would make the condition true for other users' rows; as a plain value it
  // matches none.
  const Caso casos[] = {
    {"JOAO", "MOVENTPA", 2}, {"JOAO", "RELPAGOS", 0}, {"MARIA", "MOVENTPA", 0}, {"ADMIN", "QUALQUER", 3},
    {"MESTRE", "QUALQUER", 3}, {"O'BRIEN", "MOVENTPA", 3}, {"X'OR'1'='1", "MOVENTPA", 0},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(TFuncoes::FNivelAcesso(conexao(), c.usuario, c.opcao), c.esperado) << c.usuario.toStdString();
}

TEST_F(NivelAcessoBanco, UsuarioGerente)
{
  executar("INSERT INTO CADUSUA (USUARIO, GERENTE) VALUES ('CHEFE', 'S')");
  executar("INSERT INTO CADUSUA (USUARIO, GERENTE) VALUES ('JOAO', 'N')");
  executar("INSERT INTO CADUSUA (USUARIO, GERENTE) VALUES ('D''AVILA', 'S')");
  struct Caso {
    QString usuario;
    bool esperado;
  };
  // MESTRE and ADMIN count as managers without a CADUSUA row; for the others GERENTE must be 'S',
  // and an unknown user is not a manager.
  const Caso casos[] = {{"CHEFE", true},  {"JOAO", false},   {"NINGUEM", false}, {"MESTRE", true},
                        {"ADMIN", true},  {"D'AVILA", true}, {"X'OR'1'='1", false}};
  for (const Caso& c : casos) EXPECT_EQ(FUsuarioGerente(conexao(), c.usuario), c.esperado) << c.usuario.toStdString();
}

TEST_F(NivelAcessoBanco, FiltroDasOperacoesDoUsuario)
{
  executar("INSERT INTO CDOPERC (CODOPER, DESCRICAO) VALUES ('001', 'COMPRA')");
  executar("INSERT INTO CDOPERC (CODOPER, DESCRICAO) VALUES ('002', 'DESPESA')");
  executar("INSERT INTO CDOPERC (CODOPER, DESCRICAO) VALUES ('003', 'SERVICO')");
  executar("INSERT INTO CDOPERC_CADUSUA (CODOPER, USUARIO) VALUES ('002', 'JOAO')");
  executar("INSERT INTO CDOPERC_CADUSUA (CODOPER, USUARIO) VALUES ('001', 'MARIA')");
  executar("INSERT INTO CDOPERC_CADUSUA (CODOPER, USUARIO) VALUES ('003', 'MARIA')");

  UsuarioAtual = QStringLiteral("PEDRO");
  // No linked operation means no restriction, not an empty result: the filter is simply blank.
  EXPECT_EQ(FFiltroOperacoesUsuario(conexao()), "");
  UsuarioAtual = QStringLiteral("JOAO");
  EXPECT_EQ(FFiltroOperacoesUsuario(conexao()), " And CdOperC.CodOper In ('002')");

  UsuarioAtual = QStringLiteral("MARIA");
  const QString filtro = FFiltroOperacoesUsuario(conexao());
  TConsulta q(conexao());
  // The filter starts with " And" and names CdOperC, so the statement needs a condition before it
  // and that table in its From. Running it proves that MARIA's two codes form valid SQL.
  q.setSQL("Select CdOperC.CodOper From CdOperC Where 1 = 1" + filtro + " Order By CdOperC.CodOper");
  q.Open();
  QStringList codigos;
  for (; !q.Eof(); q.Next()) codigos << q.Fields(0).AsString();
  EXPECT_EQ(codigos, QStringList({"001", "003"}));

  // A name with a quote is bound, not pasted into the statement.
  UsuarioAtual = QStringLiteral("O'BRIEN");
  EXPECT_EQ(FFiltroOperacoesUsuario(conexao()), "");
}

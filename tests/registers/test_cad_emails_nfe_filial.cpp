// The NF-e e-mail addresses of a branch as its user reaches them: from the
// e-mail button of the branch register, with the register's own access level
// and mode, and driven through the window's buttons, keys and grid.
#include "UApoioCadastrosSimples.h"
#include "UCliqueUsuario.h"
#include "UGestosUsuario.h"
#include "core/controles/UServicosJanelas.h"
#include "core/email/UCadEmailsNfe.h"
#include "registers/company/UCadFili.h"
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {

const QStringList kBotoes{"BtInclusao", "BtAlteracao", "BtExclusao", "BtOk", "BtCancelar", "BtSair"};

class CadEmailsNfeDaFilial : public TesteJanelaCadastro {
protected:
  void SetUp() override
  {
    TesteJanelaCadastro::SetUp();
    executar("INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO) VALUES ('00001', 'SAO PAULO', 'SP')");
    executar("UPDATE OR INSERT INTO ESTADOS (ESTADO) VALUES ('SP') MATCHING (ESTADO)");
    executar("UPDATE FILIAIS SET FILIALATIVA = 'S', ESTADO = 'SP', CODCIDADE = '00001'");
    executar("INSERT INTO FILIAISEMAIL (CODEMPRESA, CODEMAIL, EMAIL) VALUES ('01', 1, 'a@loja.com.br')");
    // The register's key carries the level; the e-mail window's own key none.
    TServicosJanelas::setNivelAcesso([this](const QString& tela) {
      return tela.compare("CadFili", Qt::CaseInsensitive) == 0 ? nivel : QStringLiteral("0");
    });
  }
  void TearDown() override
  {
    delete TFCadEmailsNfe::instanciaExistente();
    TesteJanelaCadastro::TearDown();
  }
  // The branch register in the mode given, branch "01" on screen, and its
  // e-mail button pressed.
  TFCadEmailsNfe* abreEmails(const char* botaoModo)
  {
    abre<TCadFili>([] { return new TCadFili(); });
    teste::clica(bt(botaoModo));
    ed("CodEmpresa")->setText("1");
    enter(ed("CodEmpresa"));
    processa();
    teste::clica(janela->findChild<QToolButton*>("sbEmails"));
    processa();
    TFCadEmailsNfe* e = TFCadEmailsNfe::instanciaExistente();
    if (e) e->activateWindow();
    processa();
    return e;
  }
  static QStringList ativos(QWidget* w)
  {
    QStringList r;
    for (const QString& n : kBotoes)
      if (teste::podeClicar(w->findChild<QPushButton*>(n))) r << n;
    return r;
  }
  static QString status(QWidget* w) { return w->findChild<QStatusBar*>("StatusBar1")->currentMessage(); }
  static QTableWidget* grade(QWidget* w) { return w->findChild<QTableWidget*>("SgEmails"); }
  static void teclaNoFoco(int k, Qt::KeyboardModifiers m = Qt::NoModifier)
  {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(k), m);
    processa();
  }
  // Types the address into the current cell (the editor opens at the first
  // key) and ends it with Enter.
  static void digitaEndereco(const QString& texto)
  {
    for (const QChar c : texto) {
      QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
      processa();
    }
    teclaNoFoco(Qt::Key_Return);
  }
  QStringList gravados()
  {
    return lista("SELECT CAST(CODEMAIL AS VARCHAR(5)) || '=' || EMAIL AS C FROM FILIAISEMAIL WHERE CODEMPRESA = '01' "
                 "ORDER BY CODEMAIL")
      .split(',', Qt::SkipEmptyParts);
  }
};

// Each case: the register's level and mode, then the user's steps in the
// e-mail window with the buttons and status expected after each.
TEST_F(CadEmailsNfeDaFilial, EstadosPorNivelEModo)
{
  using Passo = std::function<void(TFCadEmailsNfe*)>;
  struct TPasso {
    const char* descricao;
    Passo faz;
    QStringList botoes;
    const char* status;
  };
  const Passo nada = [](TFCadEmailsNfe*) {};
  const Passo f2 = [](TFCadEmailsNfe*) { teclaNoFoco(Qt::Key_F2); };
  const Passo f3 = [](TFCadEmailsNfe*) { teclaNoFoco(Qt::Key_F3); };
  const Passo esc = [](TFCadEmailsNfe*) { teclaNoFoco(Qt::Key_Escape); };
  const struct {
    const char* nivel;
    const char* modo;
    QList<TPasso> passos;
  } casos[] = {
    {"3",
     "BtAlt",
     {{"aberta", nada, {"BtInclusao", "BtAlteracao", "BtExclusao", "BtSair"}, ""},
      {"F2", f2, {"BtOk", "BtCancelar", "BtSair"}, "Inclusão"},
      {"Esc cancela", esc, {"BtInclusao", "BtAlteracao", "BtExclusao", "BtSair"}, ""},
      {"F3", f3, {"BtOk", "BtCancelar", "BtSair"}, "Alteração"},
      {"Cancelar", [](TFCadEmailsNfe* e) { teste::clica(e, "BtCancelar"); },
       {"BtInclusao", "BtAlteracao", "BtExclusao", "BtSair"}, ""}}},
    {"2",
     "BtAlt",
     {{"aberta", nada, {"BtInclusao", "BtAlteracao", "BtSair"}, ""},
      {"F4 não exclui", [](TFCadEmailsNfe*) { teclaNoFoco(Qt::Key_F4); }, {"BtInclusao", "BtAlteracao", "BtSair"}, ""},
      {"Inclusão", [](TFCadEmailsNfe* e) { teste::clica(e, "BtInclusao"); }, {"BtOk", "BtCancelar", "BtSair"},
       "Inclusão"}}},
    {"1", "BtCons", {{"aberta", nada, {"BtSair"}, "Consulta"}, {"F2 não inclui", f2, {"BtSair"}, "Consulta"}}},
    {"3", "BtCons", {{"consulta", nada, {"BtSair"}, "Consulta"}, {"F2 não inclui", f2, {"BtSair"}, "Consulta"}}},
  };
  for (const auto& c : casos) {
    nivel = c.nivel;
    TFCadEmailsNfe* emails = abreEmails(c.modo);
    ASSERT_TRUE(emails) << c.nivel << c.modo;
    EXPECT_EQ(grade(emails)->item(0, 2)->text(), "a@loja.com.br");
    for (const TPasso& p : c.passos) {
      p.faz(emails);
      EXPECT_EQ(ativos(emails), p.botoes) << c.nivel << " " << c.modo << " " << p.descricao;
      EXPECT_EQ(status(emails), QString::fromUtf8(p.status)) << c.nivel << " " << c.modo << " " << p.descricao;
    }
    delete emails;
    delete janela.data();
  }
}

// Inclusion, alteration and exclusion typed and pressed by the user.
TEST_F(CadEmailsNfeDaFilial, InclusaoAlteracaoExclusaoPeloUsuario)
{
  TFCadEmailsNfe* emails = abreEmails("BtAlt");
  ASSERT_TRUE(emails);
  QTableWidget* g = grade(emails);
  teclaNoFoco(Qt::Key_F2);
  ASSERT_EQ(g->rowCount(), 2);
  EXPECT_EQ(g->item(1, 0)->text(), "2");
  EXPECT_EQ(g->currentColumn(), 2);
  digitaEndereco("nfe x@loja.com"); // a blank
  EXPECT_EQ(ultimaMensagem(), "Email inválido.");
  EXPECT_EQ(g->rowCount(), 2);
  g->item(1, 2)->setText(QString());
  g->setFocus();
  digitaEndereco("nfe@loja.com.br"); // valid: a new row follows
  ASSERT_EQ(g->rowCount(), 3);
  EXPECT_EQ(g->item(2, 0)->text(), "3");
  teclaNoFoco(Qt::Key_Delete); // the empty new row goes, with its number
  EXPECT_EQ(g->rowCount(), 2);
  teste::clica(emails, "BtOk");
  EXPECT_EQ(ultimaMensagem(), "Email(s) cadastrado(s) com sucesso.");
  EXPECT_EQ(gravados(), (QStringList{"1=a@loja.com.br", "2=nfe@loja.com.br"}));

  teclaNoFoco(Qt::Key_F3);
  EXPECT_EQ(status(emails), "Alteração");
  const int linha = g->currentRow();
  digitaEndereco("@");
  EXPECT_EQ(ultimaMensagem(), "Email(s) inválido.");
  EXPECT_EQ(g->currentRow(), linha);
  teste::clica(emails, "BtOk");
  EXPECT_EQ(ultimaMensagem(), "Email inválido.");
  EXPECT_EQ(gravados(), (QStringList{"1=a@loja.com.br", "2=nfe@loja.com.br"}));
  teste::clica(emails, "BtCancelar");

  teste::clicaCelula(g, 0, 0);
  mensagens->responder(true);
  teste::clica(emails, "BtExclusao");
  EXPECT_EQ(ultimaMensagem(), "Confirma exclusão do email?");
  EXPECT_EQ(gravados(), QStringList{"2=nfe@loja.com.br"});
  EXPECT_EQ(ativos(emails), (QStringList{"BtInclusao", "BtAlteracao", "BtExclusao", "BtSair"}));

  teste::clica(emails, "BtSair");
  processa();
  EXPECT_EQ(TFCadEmailsNfe::instanciaExistente(), nullptr);
}

} // namespace


// HTML notices: resource addresses, the confirmation rules of the viewer,
// and the benefit-code notice of the login shown until acknowledged.
#include "UApoioShell.h"
#include "UCliqueUsuario.h"
#include "../payables/UEstadoControles.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/sessao/USessao.h"
#include "shell/avisos/UHTMLRecurso.h"
#include "shell/avisos/UfHTMLView.h"
#include "shell/login/UTelaSenha.h"
#include <QCheckBox>
#include <QTextBrowser>
#include <QtTest/QTest>

namespace {
class Avisos : public TesteShell {
protected:
  void TearDown() override
  {
    // The authorisation handler is static and outlives the test, and some tests give it a lambda
    // that refers to their local variables. Without this reset a later notice could call it after
    // those are gone.
    TfHTMLView::setAutorizacao({});
    TesteShell::TearDown();
  }
  // The notice depends on the branch's state being in the parameter's list, so both sides are set
  // here: MG is one of 'SP/MG/RS'.
  void exigeCodigoBeneficio()
  {
    // UPDATE OR INSERT with MATCHING works whether or not the parameter row already exists, and
    // leaves one value for it.
    executar("UPDATE OR INSERT INTO PARADIV (ID_DESCRICAO, TIPO, CAMPOSTRING) VALUES ('UF_OBRIGA_CBENEF', 'S', "
             "'SP/MG/RS') MATCHING (ID_DESCRICAO)");
    executar("UPDATE FILIAIS SET ESTADO = 'MG' WHERE CODEMPRESA = '01'");
  }
  // Counts the acknowledgements of the notice from all users, so tests compare it as a running
  // total.
  int cienciasGravadas() { return valor("SELECT COUNT(*) FROM MOVLOG WHERE NOMETAB = 'NT2019001'").toInt(); }
};
} // namespace

TEST(HTMLRecurso, EnderecosCodificados)
{
  EXPECT_EQ(THTMLRecurso::FEndereco("CODIGOBENEFICIO"), "qrc:/HTML/CODIGOBENEFICIO");
  EXPECT_EQ(THTMLRecurso::FEndereco("CODIGO BENEFICIO"), "qrc:/HTML/CODIGO%20BENEFICIO");
  // The slash inside a name is encoded too, so it cannot be read as a path separator, and "é"
  // becomes its two UTF-8 bytes, C3 A9. Dash, dot and underscore stay as they are.
  EXPECT_EQ(THTMLRecurso::FEndereco("a-b.c_d/é"), "qrc:/HTML/a-b.c_d%2F%C3%A9");
  // The second argument comes first in the address: (7, 23) gives #23 and then #7.
  EXPECT_EQ(THTMLRecurso::FEndereco(7, 23), "qrc:/#23/#7");
  // A null second argument drops that part of the path, whereas leaving the argument out gives
  // "HTML".
  EXPECT_EQ(THTMLRecurso::FEndereco("X", QString()), "qrc:/X");
  EXPECT_THROW(THTMLRecurso::FEndereco(QString()), std::exception);
}

TEST_F(Avisos, RegrasDeConfirmacao)
{
  UsuarioAtual = "JOAO";
  TSessao::get()->setUsuarioLogado("JOAO");
  TfHTMLView v;
  v.setMostraCiencia(true);
  v.PNavega("CODIGOBENEFICIO");
  EXPECT_EQ(v.windowTitle(), "Código de Benefício Fiscal");
  EXPECT_TRUE(v.Navegador()->toPlainText().contains("código de benefício fiscal"));
  v.show();
  // Without the supervisor flag the box must be checked.
  teste::clica(&v, "BtOk");
  EXPECT_EQ(roteiro->ultimoTexto(), "Favor confirmar que está ciente das informações apresentadas.");
  EXPECT_TRUE(v.isVisible());
  // With the box unchecked, Escape is held back like the button, but with a message of its own.
  QTest::keyClick(&v, Qt::Key_Escape);
  EXPECT_EQ(roteiro->ultimoTexto(), "É obrigatório confirmar a ciência das informações apresentadas.");
  EXPECT_TRUE(v.isVisible());
  teste::clica(v.chkCiencia());
  teste::clica(&v, "BtOk");
  EXPECT_EQ(v.result(), QDialog::Accepted);

  // With it, a supervisor must consent; a refusal keeps the notice open.
  TfHTMLView w;
  w.setMostraCiencia(true);
  w.setExigeAutorizacao(true);
  w.PNavega("CODIGOBENEFICIO");
  w.show();
  teste::clica(w.chkCiencia());
  TfHTMLView::setAutorizacao([](QString&) { return false; });
  teste::clica(&w, "BtOk");
  EXPECT_TRUE(w.isVisible());
  // Covers the first notice as well: it was accepted without a supervisor and left no record.
  EXPECT_EQ(cienciasGravadas(), 0);
  // The handler hands back the supervisor's name through its reference parameter, and that name
  // ends up in the log text checked below.
  TfHTMLView::setAutorizacao([](QString& u) {
    u = "GERENTE";
    return true;
  });
  // The box is still ticked from before the refusal. Clicking it again here would untick it.
  teste::clica(&w, "BtOk");
  EXPECT_EQ(w.result(), QDialog::Accepted);
  // Stops the test if there is not exactly one record, since the next query expects to read a
  // single row.
  ASSERT_EQ(cienciasGravadas(), 1);
  EXPECT_EQ(valor("SELECT OBSERVACAO FROM MOVLOG WHERE NOMETAB = 'NT2019001'").toString(),
            "Registrado ciência de informação para Código de Benefício Fiscal através do login de usuário: JOAO "
            "e liberação do usuário: GERENTE");
}

TEST_F(Avisos, AvisoDoCodigoDeBeneficioAteSerConfirmado)
{
  exigeCodigoBeneficio();
  int exibicoes = 0;
  QString autorizador = "GERENTE";
  TfHTMLView::setAutorizacao([&](QString& u) {
    u = autorizador;
    return true;
  });
  // Takes the place of the dialog's own loop: it shows the notice, acts as the user and returns
  // the result. Dialogs of other types are answered with Rejected and not counted.
  aoExibirDialogo([&](QDialog* d) {
    auto* v = qobject_cast<TfHTMLView*>(d);
    if (!v) return int(QDialog::Rejected);
    ++exibicoes;
    // Tests isHidden() because the dialog is not shown yet, and until then a child widget is never
    // reported as visible.
    EXPECT_FALSE(v->chkCiencia()->isHidden());
    v->show();
    teste::clica(v->chkCiencia());
    teste::clica(v, "BtOk");
    return v->result();
  });
  // ADMIN closes it without authorisation and without a record: it comes back.
  mostraLogin();
  entra("ADMIN", "TESTE");
  EXPECT_EQ(exibicoes, 1);
  // The box was ticked and the handler consents here too, so the missing record is due to the user
  // being ADMIN, not to a refusal.
  EXPECT_EQ(cienciasGravadas(), 0);
  // A supervisor's consent records it; later logins no longer show it.
  mostraLogin();
  entra("JOAO", "SENHA1");
  EXPECT_EQ(exibicoes, 2);
  EXPECT_EQ(cienciasGravadas(), 1);
  mostraLogin();
  entra("JOAO", "SENHA1");
  EXPECT_EQ(exibicoes, 2);
}

TEST_F(Avisos, SemOEstadoDaFilialNaoHaAviso)
{
  exigeCodigoBeneficio();
  // Replaces the MG set by the helper and leaves the parameter's list alone, so the state is the
  // one condition that fails.
  executar("UPDATE FILIAIS SET ESTADO = 'BA' WHERE CODEMPRESA = '01'");
  int exibicoes = 0;
  // Counts every dialog, not just the notice, so the zero below means that this login opened none
  // through this hook.
  aoExibirDialogo([&](QDialog*) {
    ++exibicoes;
    return int(QDialog::Accepted);
  });
  mostraLogin();
  entra("ADMIN", "TESTE");
  EXPECT_EQ(exibicoes, 0);
}

// The benefit-code notice as the users of successive logins meet it: its
// page, box and button in use, Esc, "&OK" without the box, a supervisor who
// refuses and one who consents, and no notice once the consent is recorded.
TEST_F(Avisos, EstadosPeloUsuario)
{
  exigeCodigoBeneficio();
  bool autoriza = false;
  TfHTMLView::setAutorizacao([&](QString& u) {
    u = "GERENTE";
    return autoriza;
  });
  const QStringList nomes = {"Navegador", "chkCiencia", "BtOk"};
  using TAcao = std::function<void(TfHTMLView*)>;
  const auto esc = [](TfHTMLView* v) { QTest::keyClick(v, Qt::Key_Escape); };
  const auto ok = [](TfHTMLView* v) { teste::clica(v, "BtOk"); };
  const auto marca = [](TfHTMLView* v) { teste::clica(v->chkCiencia()); };
  // The refusal leaves the dialog open, so Escape has to follow: the loop below expects each
  // action to end with the notice closed.
  const auto recusada = [&](TfHTMLView* v) {
    autoriza = false;
    marca(v);
    ok(v);
    EXPECT_TRUE(v->isVisible()) << "a refused consent keeps the notice";
    EXPECT_EQ(teste::estadoControles(v, nomes), QStringList({"Navegador:H", "chkCiencia:H", "BtOk:H"}));
    esc(v);
  };
  const auto consentida = [&](TfHTMLView* v) {
    autoriza = true;
    marca(v);
    ok(v);
  };
  // The order of the steps matters because they share one database. The consent must come after
  // the steps that expect no record, and the last step relies on the record it leaves. `gravadas`
  // is the total so far, not the number added by the step.
  const struct {
    const char* caso;
    TAcao acao;
    bool exibido;
    // Holds -1 when the notice is not expected to appear. Accepted alone does not prove an
    // acknowledgement: "ok sem a caixa" closes with it and records nothing.
    int resultado;
    int gravadas;
  } passos[] = {
    {"esc fecha sem registro", esc, true, QDialog::Rejected, 0},
    {"ok sem a caixa fecha sem registro", ok, true, QDialog::Accepted, 0},
    {"supervisor recusa", recusada, true, QDialog::Rejected, 0},
    {"supervisor consente", consentida, true, QDialog::Accepted, 1},
    {"registrado nao aparece mais", esc, false, -1, 1},
  };
  for (const auto& p : passos) {
    SCOPED_TRACE(p.caso);
    QStringList aoAbrir;
    // Set again for every step, so a notice that never opens leaves -1 here and an empty list in
    // aoAbrir.
    int resultado = -1;
    aoExibirDialogo([&](QDialog* d) {
      auto* v = qobject_cast<TfHTMLView*>(d);
      if (!v) return int(QDialog::Rejected);
      v->show();
      aoAbrir = teste::estadoControles(v, nomes);
      EXPECT_EQ(v->windowTitle(), "Código de Benefício Fiscal");
      // A tick made in an earlier login must not carry over to the next notice.
      EXPECT_FALSE(v->chkCiencia()->isChecked());
      p.acao(v);
      EXPECT_FALSE(v->isVisible());
      resultado = v->result();
      return resultado;
    });
    mostraLogin();
    entra("JOAO", "SENHA1");
    // The login completes in every step, also when the supervisor refuses.
    ASSERT_TRUE(TTelaSenha::TelaSenha->loginConcluido());
    EXPECT_EQ(aoAbrir, p.exibido ? QStringList({"Navegador:H", "chkCiencia:H", "BtOk:H"}) : QStringList());
    EXPECT_EQ(resultado, p.resultado);
    EXPECT_EQ(cienciasGravadas(), p.gravadas);
  }
}

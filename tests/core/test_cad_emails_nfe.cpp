// The NF-e e-mail addresses register of a branch (FILIAISEMAIL).
#include "UBancoTeste.h"
#include "UCliqueUsuario.h"
#include "URoteiroMensagens.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UServicosJanelas.h"
#include "core/email/UCadEmailsNfe.h"
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>

// The address rule is checked on its own static function, with no window or database, so a failure
// here points at the rule and not at the form. The tests further down drive the real window
// through a fixture: they open it for a branch, click its buttons and edit its grid, then read the
// table back with SQL to see what was stored.
TEST(CadEmailsNfeEndereco, Validacao)
{
  // An empty address passes this check. The refusal of a blank row is a separate one, met when
  // Enter is pressed on the grid.
  const struct {
    QString endereco;
    bool valido;
  } casos[] = {
    {"", true},
    {"nfe@empresa.com.br", true},
    {"nfe\\x@empresa.com.br", true}, // a backslash is not refused
    {"nfe x@empresa.com.br", false},
    {"nfé@empresa.com.br", false},
    {"nfe@.empresa.com", false},
    {".nfe@empresa.com", false},
    {"nfe@empresa.com.", false},
    {"nfe\"@empresa.com", false},
    {"nfe'@empresa.com", false},
    {"nfe°@empresa.com", false},
    {"nfe@@empresa.com", false},
    {"nfeempresa.com", false},
  };
  for (const auto& c : casos) EXPECT_EQ(TFCadEmailsNfe::FEmailNfeValido(c.endereco), c.valido) << c.endereco.toStdString();
}

namespace {
class CadEmailsNfe : public TesteComBanco {
protected:
  // The base fixture goes first because the program's connections are then pointed at its database
  // file, so the window and gravados work on the same data.
  void SetUp() override
  {
    TesteComBanco::SetUp();
    TConexoesPrograma::get()->configurar({caminhoBanco(), "SYSDBA", "masterkey"});
    roteiro = TRoteiroMensagens::instalar();
    // The lambda reads nivel at the time of the call, so a test changes the access level by
    // assigning the field before abre. It holds this and must not be called once the fixture is
    // gone.
    TServicosJanelas::setNivelAcesso([this](const QString& tela) {
      EXPECT_EQ(tela, "FCadEmailsNfe");
      return nivel;
    });
  }
  void TearDown() override
  {
    // The window goes before the connections are closed. The pointer is null if a test has already
    // deleted the window, and deleting null does nothing.
    delete janela.data();
    TServicosJanelas::PLimpa();
    TConexoesPrograma::get()->desconectarTodas();
    TesteComBanco::TearDown();
  }
  // The helpers below look controls up in janela, so this has to run before any of them.
  TFCadEmailsNfe* abre(const QString& filial, const QString& modo = {})
  {
    janela = TFCadEmailsNfe::instancia();
    janela->show();
    janela->PCarregaEmails(filial, modo);
    return janela;
  }
  QTableWidget* grade() { return janela->findChild<QTableWidget*>("SgEmails"); }
  QPushButton* botao(const char* nome) { return janela->findChild<QPushButton*>(nome); }
  // The row must already have an item in column 2. The text is set on the item and not typed, so
  // no cell editor is involved.
  void digita(int linha, const QString& email)
  {
    grade()->setCurrentCell(linha, 2);
    grade()->item(linha, 2)->setText(email);
  }
  // A key pressed on the grid (Enter ends the address, Delete drops empty new rows).
  void teclaNaGrade(Qt::Key k)
  {
    grade()->setFocus();
    QTest::keyClick(grade(), k);
  }
  void clica(const char* nome) { teste::clica(botao(nome)); }
  // Gives one "code=address" string per row, in code order, so a test can compare the whole list
  // at once.
  QStringList gravados(const QString& filial)
  {
    TConsulta q(conexao());
    q.setSQL("SELECT CODEMAIL, EMAIL FROM FILIAISEMAIL WHERE CODEMPRESA = :F ORDER BY CODEMAIL");
    q.ParamByName("F").setAsString(filial);
    q.Open();
    QStringList r;
    for (; !q.Eof(); q.Next()) r << q.Fields(0).AsString() + "=" + q.Fields(1).AsString();
    return r;
  }
  QString nivel = "3";
  QPointer<TFCadEmailsNfe> janela;
  std::shared_ptr<TRoteiroMensagens> roteiro;
};
} // namespace

TEST_F(CadEmailsNfe, InclusaoEmFilialSemEnderecos)
{
  abre("01");
  EXPECT_EQ(grade()->rowCount(), 1);
  EXPECT_EQ(janela->proximoCodigo(), 1);
  clica("BtInclusao");
  EXPECT_EQ(janela->findChild<QStatusBar*>("StatusBar1")->currentMessage(), "Inclusão");
  // Inclusion fills the blank row that was already there instead of adding one, and that row takes
  // code 1.
  EXPECT_EQ(grade()->rowCount(), 1);
  EXPECT_EQ(grade()->item(0, 0)->text(), "1");
  digita(0, "nfe@empresa.com.br");
  teclaNaGrade(Qt::Key_Return); // valid: a new row follows
  ASSERT_EQ(grade()->rowCount(), 2);
  EXPECT_EQ(grade()->item(1, 0)->text(), "2");
  teclaNaGrade(Qt::Key_Return); // the new row is still empty
  EXPECT_EQ(roteiro->ultimoTexto(), "Email não pode ficar em branco!");
  teclaNaGrade(Qt::Key_Delete); // drops the empty new row and gives its number back
  EXPECT_EQ(grade()->rowCount(), 1);
  // The dropped row held code 2, so the next code is 2 again and not 3.
  EXPECT_EQ(janela->proximoCodigo(), 2);
  clica("BtOk");
  EXPECT_EQ(roteiro->ultimoTexto(), "Email(s) cadastrado(s) com sucesso.");
  EXPECT_EQ(gravados("01"), QStringList{"1=nfe@empresa.com.br"});
  EXPECT_FALSE(botao("BtOk")->isEnabled());
  EXPECT_EQ(janela->proximoCodigo(), 2);
}

TEST_F(CadEmailsNfe, TamanhoDoEndereco)
{
  const QString cinquenta = QString(40, 'a') + "@empre.com"; // 50 characters
  ASSERT_EQ(cinquenta.size(), 50);
  // The second address has one more character, 51, and must be refused with nothing stored.
  for (const QString& email : {cinquenta, "b" + cinquenta}) {
    roteiro = TRoteiroMensagens::instalar();
    // Both rounds use branch 02, so the first round's row has to go for the second to start from
    // an empty list.
    executar("DELETE FROM FILIAISEMAIL");
    abre("02");
    clica("BtInclusao");
    digita(0, email);
    clica("BtOk");
    if (email.size() == 50) EXPECT_EQ(gravados("02"), QStringList{"1=" + email});
    else {
      EXPECT_EQ(roteiro->ultimoTexto(), "Email inválido.");
      EXPECT_TRUE(gravados("02").isEmpty());
    }
    delete janela.data();
  }
}

TEST_F(CadEmailsNfe, AlteracaoExclusaoENiveis)
{
  executar("INSERT INTO FILIAISEMAIL (CODEMPRESA, CODEMAIL, EMAIL) VALUES ('01', 1, 'a@x.com.br')");
  executar("INSERT INTO FILIAISEMAIL (CODEMPRESA, CODEMAIL, EMAIL) VALUES ('01', 2, 'b@x.com.br')");
  abre("01");
  EXPECT_EQ(janela->proximoCodigo(), 3);
  clica("BtAlteracao");
  // Grid row 1 is the second address, code 2; the first must come through the save unchanged.
  digita(1, "novo@x.com.br");
  teclaNaGrade(Qt::Key_Return);
  clica("BtOk");
  EXPECT_EQ(roteiro->ultimoTexto(), "Email(s) alterado(s) com sucesso.");
  EXPECT_EQ(gravados("01"), (QStringList{"1=a@x.com.br", "2=novo@x.com.br"}));

  // Answering no to the confirmation must leave both rows stored.
  roteiro->responder(false);
  grade()->setCurrentCell(0, 0);
  clica("BtExclusao");
  EXPECT_EQ(gravados("01").size(), 2);
  roteiro->responder(true);
  grade()->setCurrentCell(0, 0);
  clica("BtExclusao");
  EXPECT_EQ(roteiro->ultimoTexto(), "Confirma exclusão do email?");
  // The remaining address keeps code 2; rows are not renumbered after an exclusion.
  EXPECT_EQ(gravados("01"), QStringList{"2=novo@x.com.br"});

  const struct {
    const char* nivel;
    bool inclui, altera, exclui;
  } niveis[] = {{"3", true, true, true}, {"2", true, true, false}, {"1", false, false, false}};
  for (const auto& n : niveis) {
    nivel = n.nivel;
    abre("01");
    EXPECT_EQ(botao("BtInclusao")->isEnabled(), n.inclui) << n.nivel;
    EXPECT_EQ(botao("BtAlteracao")->isEnabled(), n.altera) << n.nivel;
    EXPECT_EQ(botao("BtExclusao")->isEnabled(), n.exclui) << n.nivel;
  }
  // Back at the level that allows everything, the disabled button can only come from the "C" mode.
  nivel = "3";
  abre("01", "C");
  EXPECT_FALSE(botao("BtInclusao")->isEnabled());
  EXPECT_EQ(janela->findChild<QStatusBar*>("StatusBar1")->currentMessage(), "Consulta");

  // An empty branch must remove nothing: the one address left is still there until its own branch
  // is given.
  TFCadEmailsNfe::PExcluiEmails("");
  EXPECT_EQ(gravados("01").size(), 1);
  TFCadEmailsNfe::PExcluiEmails("01");
  EXPECT_TRUE(gravados("01").isEmpty());
}

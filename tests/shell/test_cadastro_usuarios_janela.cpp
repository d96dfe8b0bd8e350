// The users register window driven offscreen on a real database: a session
// creating, altering, deactivating and deleting users with the four tables
// checked after each step; the password retype rule; the ADMIN and MESTRE
// refusals; buttons by access level; the fingerprint register on a scripted
// reader; the identification card (settings, new code, the bar code page).
#include "UBancoTeste.h"
#include "UCliqueUsuario.h"
#include "UGestosUsuario.h"
#include "UFalhaEmCadaComando.h"
#include "URoteiroLeitor.h"
#include "URoteiroMensagens.h"
#include "core/acesso/UTabelaAcessos.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UDlgMultiSelecao.h"
#include "core/controles/UExecutorModal.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/sistema/USistema.h"
#include "reporting/textprint/UTelaImp.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include "params/UParaDiv.h"
#include "params/UParametrosBO.h"
#include "reporting/codigobarras/UCodigoBarras128.h"
#include "core/biometria/ULeitorBiometrico.h"
#include "core/biometria/USenhaBiometrica.h"
#include "shell/principal/UItemMenu.h"
#include "shell/principal/UJanelasPrincipal.h"
#include "shell/usuarios/UCadDigitais.h"
#include "shell/usuarios/UCadUsuarios.h"
#include "shell/usuarios/UFImportaPermissao.h"
#include "shell/usuarios/UFrmGeraCartaoIdentificacao.h"
#include "shell/usuarios/UFrmPermUsua.h"
#include "shell/usuarios/UGravacaoUsuario.h"
#include "shell/usuarios/USenhaUsuario.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QUrl>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QAbstractItemModel>
#include <QTest>
#include <QWheelEvent>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Each control of `janela` named in `nomes` as the user finds it, one letter
// a control: H shown and enabled, D shown and disabled, O not shown.
QString estadoDosControles(const QWidget* janela, const QStringList& nomes)
{
  // A name that findChild does not find gives "?", so a renamed control appears as a mismatch in
  // the compared string and not as a null pointer. isVisible and isEnabled take the parents into
  // account: a control inside a hidden panel reads O, and one inside a disabled group reads D,
  // even if nothing was set on the control itself.
  QString r;
  for (const QString& n : nomes) {
    const QWidget* c = janela->findChild<QWidget*>(n);
    r += !c ? u'?' : !c->isVisible() ? u'O' : c->isEnabled() ? u'H' : u'D';
  }
  return r;
}

// Fixture shared by the window, dialog and card tests. A test inserts its rows, calls abre, and
// then reaches the controls by object name. Message boxes are answered beforehand through roteiro,
// and modal dialogs go to the function given to TExecutorModal, so nothing waits for a person.
// Answers and executors must be set before the click that needs them.
class CadUsuariosJanela : public TesteComBanco {
protected:
  // The base class comes first because the path given to the connections is asked from it. The
  // window's tests then start from module PAG, user ADMIN and an empty access table; a test that
  // needs another user or level changes these before it opens the window.
  void SetUp() override
  {
    TesteComBanco::SetUp();
    TConexoesPrograma::get()->configurar({caminhoBanco(), "SYSDBA", "masterkey"});
    roteiro = TRoteiroMensagens::instalar();
    SistemaAtual = "PAG";
    UsuarioAtual = "ADMIN";
    TTabelaAcessos::get()->Clear();
    // This small menu is the source of the rights grid: three actions give the three rows the
    // tests count. Captions lose their ampersand and are joined along the path, as in "Cadastros
    // ->Usuários", and object names appear in capitals, MCaCadUs as MCACADUS. The customers action
    // is the exception: its rights are expected under CLIENTE.
    QMenu* cad = barra.addMenu("&Cadastros");
    cad->addAction("&Usuários")->setObjectName("MCaCadUs");
    QMenu* cli = cad->addMenu("&Clientes");
    cli->addAction("&Clientes")->setObjectName("MCaClien");
    barra.addMenu("C&onsultas")->addAction("Contas a &Pagar")->setObjectName("MCoPag");
  }
  // Undoes SetUp from the outside in. The window is destroyed first because it was built on the
  // program's connection and on the menu bar; the connections are closed only afterwards. The
  // executor, the card's output, the biometric reader, the access table and the two names are
  // global, so whatever a test left in them would reach the next one.
  void TearDown() override
  {
    janela.reset();
    TExecutorModal::PRestaura();
    TfrmGeraCartaoIdentificacao::PDefineSaida({});
    PLiberaLeitorBiometrico();
    TTabelaAcessos::get()->Clear();
    TConexoesPrograma::get()->desconectarTodas();
    SistemaAtual.clear();
    UsuarioAtual.clear();
    TesteComBanco::TearDown();
  }
  TConexaoBanco* cn() { return TConexoesPrograma::get()->CnOrvalis(); }
  // Tests may call this again to get a fresh window under another user, level or parameter. The
  // new window is built before the assignment destroys the old one, so both exist for a moment.
  // Waiting for activation matters because hasFocus is true only in an active window. A failed
  // ASSERT here leaves abre, not the test that called it.
  void abre()
  {
    janela = std::make_unique<TCadUsuarios>(cn(), &barra);
    janela->show();
    janela->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
  }
  // Gives null when no child has both this name and this type, and the callers use the pointer
  // directly. The type asked for must therefore match the real class of the control.
  template <typename T = QWidget> T* w(const QString& nome) { return janela->findChild<T*>(nome); }
  QPushButton* bt(const QString& nome) { return w<QPushButton>(nome); }
  // Types key by key and finishes with Enter, because the window's checks and code completion run
  // when a field is left that way; setText alone would skip them. An empty text sends just the
  // Enter, which is how the tests provoke the "em branco" messages.
  void digita(const QString& campo, const QString& texto)
  {
    auto* e = w<QLineEdit>(campo);
    e->setFocus();
    e->clear();
    QTest::keyClicks(e, texto);
    QTest::keyClick(e, Qt::Key_Return);
  }
  // Turns a query into one string per record, the fields joined by "|" so that a whole result
  // compares in one assertion. Values are trimmed because fixed-width character columns come back
  // padded with spaces. It reads through conexao(), not through the cn() handed to the window.
  QStringList linhas(const QString& sql)
  {
    TConsulta q(conexao());
    q.setSQL(sql);
    q.Open();
    QStringList r;
    for (q.First(); !q.Eof(); q.Next()) {
      QStringList campos;
      for (int i = 0; i < q.FieldCount(); ++i) campos << q.Fields(i).AsString().trimmed();
      r << campos.join('|');
    }
    return r;
  }
  // Snapshot of a user over the four tables, each entry headed by its table name; an unknown user
  // gives an empty list. The CADUSUA entry holds ALFA, ATIVO, NOME, PODEMEXERDATA,
  // ALTERADESCPRODORC and PERMISSAOABAPRECO in that order, so "CADUSUA |S|NOME JOAO|N|S|1" is an
  // active user with ALFA empty who may not change the date. It names ATIVO, so it cannot be used
  // once that column is dropped.
  QStringList estado(const QString& usuario)
  {
    QStringList r;
    for (const auto& l : linhas("SELECT ALFA, ATIVO, NOME, PODEMEXERDATA, ALTERADESCPRODORC, PERMISSAOABAPRECO FROM CADUSUA WHERE USUARIO = '" +
                                usuario + "'"))
      r << "CADUSUA " + l;
    for (const auto& l : linhas("SELECT SISTEMAC, TIPOACESSO FROM ACESSOMODULO WHERE USUARIO = '" + usuario + "'"))
      r << "ACESSOMODULO " + l;
    for (const auto& l : linhas("SELECT OPCAOMENU, NIVELACESS, EXTENSO FROM ACESSOS WHERE USUARIO = '" + usuario + "' ORDER BY 1"))
      r << "ACESSOS " + l;
    for (const auto& l : linhas("SELECT CODOPER FROM CDOPERC_CADUSUA WHERE USUARIO = '" + usuario + "'")) r << "CDOPERC_CADUSUA " + l;
    return r;
  }
  // The stored form, not the typed password. Compare it with FSenhaConfere, or with an earlier
  // reading to show that it was left alone.
  QString senhaGravada(const QString& usuario)
  {
    return valor("SELECT SENHA FROM CADUSUA WHERE USUARIO = '" + usuario + "'").toString();
  }
  // Shows a user as after a search: "&Consultar", the name and Enter.
  void mostra(const QString& usuario)
  {
    // Starts with "&Consultar", so the window must be idle when this is called. It ends in mode
    // "P", the state from which the deletion tests go on.
    teste::clica(bt("btnConsultar"));
    digita("Usuario", usuario);
    EXPECT_EQ(janela->modo(), "P") << usuario.toStdString();
  }
  // Includes a user through the window: name, password, retype, name field, OK.
  void inclui(const QString& usuario, const QString& senha, bool ativo)
  {
    // The window must be idle. The name is set directly and not typed, and is still expected in
    // capitals in the database: "Nome JOAO" is stored as "NOME JOAO". After a successful OK the
    // window is idle again, so a second inclusion or a search can follow at once.
    teste::clica(bt("BtInc"));
    digita("Usuario", usuario);
    digita("Senha", senha);
    digita("ReSenha", senha);
    w<QLineEdit>("Nome")->setText("Nome " + usuario);
    w<QCheckBox>("chHabilitado")->setChecked(ativo);
    teste::clica(bt("BtOk"));
  }
  // Column 5 holds the option's code. The marks are in the columns before it, one to the right of
  // the level they give: a double click on column 2 is written as level 1, on column 3 as level 2
  // and on column 4 as level 3. An option that is not in the grid gives -1.
  int linhaDaGrade(const QString& opcao)
  {
    auto* g = w<QTableWidget>("GridAcessos");
    for (int r = 0; r < g->rowCount(); ++r)
      if (g->item(r, 5)->text() == opcao) return r;
    return -1;
  }

  // Keeps the message boxes shown, with text, title and type, and hands out the answers queued by
  // responder.
  std::shared_ptr<TRoteiroMensagens> roteiro;
  // Declared before janela on purpose: members are destroyed in reverse order, so the bar outlives
  // the window that was given its address.
  QMenuBar barra;
  std::unique_ptr<TCadUsuarios> janela;
};

TEST_F(CadUsuariosJanela, IncluiAlteraDesativaEExcluiPelaJanela)
{
  // One window serves the whole test, so every stage also checks that the one before it left the
  // window idle and with nothing carried over.
  abre();
  // A new user: no rights until granted ("&Personalizado", nothing marked), "Não" for the date, the two flags
  // that start checked, PERMISSAOABAPRECO set on inclusion.
  inclui("JOAO", "ABC", true);
  // The module row of kind 2 is written even though no option is marked: the user then has a row
  // for the module and no ACESSOS row. The first field, ALFA, is stored empty.
  EXPECT_EQ(estado("JOAO"), (QStringList{"CADUSUA |S|NOME JOAO|N|S|1", "ACESSOMODULO PAG|2"}));
  EXPECT_TRUE(FSenhaConfere(senhaGravada("JOAO"), "ABC"));
  EXPECT_TRUE(janela->modo().isEmpty());

  // Alteration: the password field starts empty and keeps the stored one;
  // "&Personalizado" builds the grid from the menu; a level is clicked.
  const QString senhaAntes = senhaGravada("JOAO");
  teste::clica(bt("BtAlt"));
  digita("Usuario", "JOAO");
  EXPECT_EQ(janela->modo(), "A");
  EXPECT_TRUE(w<QLineEdit>("Senha")->text().isEmpty());
  EXPECT_EQ(w<QLineEdit>("Nome")->text(), "NOME JOAO");
  teste::clica(w<QRadioButton>("TipoAcesso2"));
  auto* grade = w<QTableWidget>("GridAcessos");
  ASSERT_EQ(grade->rowCount(), 3);
  // Two different levels on two rows, so a mix-up of rows or of columns would show: column 4 is
  // stored as "3" for the users register and column 2 as "1" for the payables query.
  teste::duploClique(grade, linhaDaGrade("MCACADUS"), 4);
  teste::duploClique(grade, linhaDaGrade("MCOPAG"), 2);
  w<QRadioButton>("MudarDataSim")->setChecked(true);
  teste::clica(bt("BtOk"));
  EXPECT_EQ(estado("JOAO"), (QStringList{"CADUSUA |S|NOME JOAO|S|S|1", "ACESSOMODULO PAG|2", "ACESSOS MCACADUS|3|Cadastros ->Usuários",
                                         "ACESSOS MCOPAG|1|Consultas ->Contas a Pagar"}));
  // The password was left blank in the alteration, so the stored text must be the very same, not a
  // new encoding of the old password.
  EXPECT_EQ(senhaGravada("JOAO"), senhaAntes);

  // "Total ao Módulo" leaves no option rows.
  teste::clica(bt("BtAlt"));
  digita("Usuario", "JOAO");
  EXPECT_TRUE(w<QRadioButton>("TipoAcesso2")->isChecked());
  // Kind 1 covers the whole module. The two option rows written above must be deleted by this
  // save, otherwise they would come back to life if the user returned to kind 2.
  teste::clica(w<QRadioButton>("TipoAcesso1"));
  teste::clica(bt("BtOk"));
  EXPECT_EQ(estado("JOAO"), (QStringList{"CADUSUA |S|NOME JOAO|S|S|1", "ACESSOMODULO PAG|1"}));

  // With audit rows the deletion offers the deactivation.
  executar("INSERT INTO MOVLOG (USUARIO) VALUES ('JOAO')");
  mostra("JOAO");
  roteiro->responder(true);
  teste::clica(bt("BtExc"));
  EXPECT_EQ(roteiro->ultimoTexto(), "Usuário possui movimentos, não podendo assim ser excluído.\rDeseja colocá-lo em situação 'Desativado'?");
  EXPECT_EQ(estado("JOAO"), (QStringList{"CADUSUA |N|NOME JOAO|S|S|1", "ACESSOMODULO PAG|1"}));

  // Without them it is deleted with every rights row, after the question.
  inclui("MARIA", "XYZ", false);
  EXPECT_EQ(estado("MARIA"), (QStringList{"CADUSUA |N|NOME MARIA|N|S|1", "ACESSOMODULO PAG|2"}));
  // The inclusion ended with the window idle, so no user is shown and the button can only answer
  // with this message. MARIA must be called up by name before she can be deleted.
  teste::clica(bt("BtExc"));
  EXPECT_EQ(roteiro->ultimoTexto(), "Selecione um usuário antes de excluir.");
  mostra("MARIA");
  roteiro->responder(false);
  teste::clica(bt("BtExc"));
  EXPECT_EQ(roteiro->ultimoTexto(), "Confirma exclusão do usuário \"MARIA\"?");
  // Two entries, the CADUSUA row and the ACESSOMODULO row, are what the inclusion wrote, so the
  // refusal removed neither.
  EXPECT_EQ(estado("MARIA").size(), 2) << "answered No";
  mostra("MARIA");
  roteiro->responder(true);
  teste::clica(bt("BtExc"));
  EXPECT_TRUE(estado("MARIA").isEmpty());
}

TEST_F(CadUsuariosJanela, RedigitacaoDaSenhaEChecagensDoNome)
{
  abre();
  teste::clica(bt("BtInc"));
  // The same field is first left empty and then filled, which also shows that a refused check does
  // not lock the inclusion: the typing goes on from where it stopped.
  digita("Usuario", "");
  EXPECT_EQ(roteiro->ultimoTexto(), "Usuário não pode ficar em branco.");
  digita("Usuario", "ANA");
  digita("Senha", "");
  EXPECT_EQ(roteiro->ultimoTexto(), "A senha não pode ficar em branco.");
  digita("Senha", "UM");
  EXPECT_TRUE(w<QLineEdit>("ReSenha")->isVisible());
  // Three wrong retypes keep the cursor in the retype field with the short message. The fourth,
  // after the loop, changes the text, hides the field and returns to the password, so the password
  // itself has to be typed again.
  for (int i = 1; i <= 3; ++i) {
    digita("ReSenha", "OUTRA");
    EXPECT_EQ(roteiro->ultimoTexto(), "Senhas incompatíveis.") << i;
    EXPECT_TRUE(w<QLineEdit>("ReSenha")->hasFocus());
  }
  digita("ReSenha", "OUTRA");
  EXPECT_EQ(roteiro->ultimoTexto(), "Senhas incompatíveis. Por favor tente de novo.");
  EXPECT_TRUE(w<QLineEdit>("Senha")->hasFocus());
  EXPECT_FALSE(w<QLineEdit>("ReSenha")->isVisible());
  // Nothing was written by the checks.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM CADUSUA WHERE USUARIO = 'ANA'").toInt(), 0);

  // A name that exists is refused in inclusion; a missing one elsewhere.
  roteiro->responder(true);
  teste::clica(bt("BtCancelar"));
  inclui("ANA", "UM", true);
  teste::clica(bt("BtInc"));
  digita("Usuario", "ANA");
  EXPECT_EQ(roteiro->ultimoTexto(), "Usuário já cadastrado.");
  roteiro->responder(true);
  teste::clica(bt("BtCancelar"));
  teste::clica(bt("BtAlt"));
  digita("Usuario", "NINGUEM");
  EXPECT_EQ(roteiro->ultimoTexto(), "Usuário não encontrado.");

  // Where the company asks for it, no two users share a password.
  roteiro->responder(true);
  teste::clica(bt("BtCancelar"));
  // Runs the same typing under two company names. Under the first, a password already used by ANA
  // passes; under the second it is refused. The second name is padded with spaces, so the
  // comparison has to ignore them.
  for (const QString& empresa : {QString("Outra Empresa"), QString(" Borveli Ferro e Aco ")}) {
    RazaoEmpresa = empresa;
    teste::clica(bt("BtInc"));
    digita("Usuario", "BIA");
    // The count is taken after the name was accepted and before the password is typed, so an equal
    // count afterwards means that the password brought up no message at all.
    const int antes = roteiro->caixas().size();
    digita("Senha", "UM");
    if (empresa == u"Outra Empresa") {
      EXPECT_EQ(roteiro->caixas().size(), antes);
      EXPECT_TRUE(w<QLineEdit>("ReSenha")->hasFocus());
    } else {
      EXPECT_EQ(roteiro->ultimoTexto(), "A senha informada já está sendo utilizada por outro usuário.");
      // A refused password is wiped and asked again, and the retype field stays hidden, so the
      // refused text cannot be confirmed.
      EXPECT_TRUE(w<QLineEdit>("Senha")->text().isEmpty());
      EXPECT_TRUE(w<QLineEdit>("Senha")->hasFocus());
      EXPECT_FALSE(w<QLineEdit>("ReSenha")->isVisible());
    }
    roteiro->responder(true);
    teste::clica(bt("BtCancelar"));
  }
  // TearDown does not touch this global, so the test clears it itself; otherwise later tests would
  // run with the duplicate check switched on.
  RazaoEmpresa.clear();
}

TEST_F(CadUsuariosJanela, AdminEMestre)
{
  executar("INSERT INTO CADUSUA (USUARIO, SENHA, ATIVO, NOME) VALUES ('MESTRE', '1', 'S', 'M')");
  abre();
  teste::clica(bt("BtAlt"));
  digita("Usuario", "ADMIN");
  // The texts for ADMIN differ in one accent: "excluido" when an alteration is tried and
  // "excluído" when a deletion is. The refusal to alter comes as soon as the name is entered,
  // while the deletion is refused when the button is pressed.
  EXPECT_EQ(roteiro->ultimoTexto(), "Usuário ADMIN não pode ser alterado/excluido.");
  roteiro->responder(true);
  teste::clica(bt("BtCancelar"));
  mostra("ADMIN");
  teste::clica(bt("BtExc"));
  EXPECT_EQ(roteiro->ultimoTexto(), "Usuário ADMIN não pode ser alterado/excluído.");
  roteiro->responder(true);
  teste::clica(bt("BtCancelar"));
  mostra("MESTRE");
  teste::clica(bt("BtExc"));
  EXPECT_EQ(roteiro->ultimoTexto(), "Este usuário não pode ser apagado.");
  // ADMIN and the MESTRE inserted above: neither refused deletion removed a row.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM CADUSUA").toInt(), 2);
  // MESTRE can be altered.
  teste::clica(bt("BtAlt"));
  digita("Usuario", "MESTRE");
  EXPECT_EQ(janela->modo(), "A");
  w<QLineEdit>("Nome")->setText("MESTRE NOVO");
  teste::clica(bt("BtOk"));
  EXPECT_EQ(valor("SELECT NOME FROM CADUSUA WHERE USUARIO = 'MESTRE'").toString(), "MESTRE NOVO");
  // A user tied to a cash operator is not deleted.
  executar("INSERT INTO CADUSUA (USUARIO, SENHA, ATIVO) VALUES ('CAIXA', '1', 'S')");
  // The link is made from the operator's side, so the deletion has to look into OPERADOR; nothing
  // in the user's own row tells of it.
  executar("INSERT INTO OPERADOR (CODOPERADOR, USUARIO) VALUES (1, 'CAIXA')");
  mostra("CAIXA");
  teste::clica(bt("BtExc"));
  EXPECT_EQ(roteiro->ultimoTexto(), "Este usuário está ligado a um operador.");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM CADUSUA WHERE USUARIO = 'CAIXA'").toInt(), 1);
  // A user with every level of the users register is no supervisor: he may
  // not give MESTRE a password of his own.
  executar("INSERT INTO CADUSUA (USUARIO, SENHA, ATIVO, NOME) VALUES ('JOSE', '1', 'S', 'J')");
  executar("INSERT INTO ACESSOMODULO (USUARIO, SISTEMAC, TIPOACESSO) VALUES ('JOSE', 'PAG', 2)");
  executar("INSERT INTO ACESSOS (USUARIO, SISTEMAC, OPCAOMENU, NIVELACESS, EXTENSO) "
           "VALUES ('JOSE', 'PAG', 'MCACADUS', '3', 'Cadastros ->Usuários')");
  // Password and name are joined into one value, so a single comparison at the end covers both
  // fields that JOSE tries to change.
  const QString mestre = valor("SELECT SENHA || '|' || NOME FROM CADUSUA WHERE USUARIO = 'MESTRE'").toString();
  UsuarioAtual = "JOSE";
  // Gives JOSE the highest level on the window, so its buttons are open to him and the refusal
  // below cannot be put down to a missing right. The window is opened again afterwards because the
  // current user has changed.
  TTabelaAcessos::get()->definir("CADUSUARIOS", "3");
  abre();
  teste::clica(bt("BtAlt"));
  digita("Usuario", "MESTRE");
  EXPECT_EQ(janela->modo(), "A");
  digita("Senha", "TOMADA");
  digita("ReSenha", "TOMADA");
  w<QLineEdit>("Nome")->setText("JOSE MANDA");
  teste::clica(bt("BtOk"));
  // The refusal comes on saving: the name was accepted, the mode is "A" and the fields could be
  // filled. The rule lives in the write, so it holds whatever the screen allowed.
  EXPECT_EQ(roteiro->ultimoTexto(),
            "Erro ao gravar os Acessos.\rMotivo: Somente os usuários ADMIN e MESTRE podem alterar o usuário MESTRE.");
  EXPECT_EQ(valor("SELECT SENHA || '|' || NOME FROM CADUSUA WHERE USUARIO = 'MESTRE'").toString(), mestre);
}

// The window's buttons and fields through a user's steps, from idle through
// inclusion, alteration, a search, a consultation and a deletion, each state
// read as the user finds it (H usable, D disabled, O not shown).
TEST_F(CadUsuariosJanela, EstadosPorModo)
{
  // The identification card needs three things together: this mark on the branch, the branch as
  // the current company, and a user with GERENTE set. JOAO has it and PEDRO does not, so JOAO's
  // step is the one where the last letter becomes H.
  executar("UPDATE FILIAIS SET UTILIZAORVALISCHECKOUT = 1");
  EmpresaAtual = valor("SELECT FIRST 1 CODEMPRESA FROM FILIAIS").toString();
  executar("INSERT INTO CADUSUA (USUARIO, SENHA, ATIVO, NOME, GERENTE, ALFA) VALUES ('JOAO', '" + FSenhaArmazenada("UM") +
           "', 'S', 'JOAO', 'S', '')");
  executar("INSERT INTO ACESSOMODULO (USUARIO, SISTEMAC, TIPOACESSO) VALUES ('JOAO', 'PAG', 2)");
  executar("INSERT INTO CADUSUA (USUARIO, SENHA, ATIVO, NOME) VALUES ('PEDRO', '" + FSenhaArmazenada("UM") + "', 'S', 'PEDRO')");
  abre();
  // The position in this list is the position of the letter in every expected string below: 21
  // names, 21 letters. A control added here needs a letter at the same place in each step. For
  // example, in the idle string "HHHHHHDDHDDODDODDDDDD" the first six H are the buttons from BtInc
  // to BtPesq and the O in twelfth place is ReSenha.
  const QStringList nomes = {"BtInc",    "BtAlt",      "BtExc",       "btnConsultar", "BtLista",  "BtPesq",   "BtOk",
                             "BtCancelar", "BtSair",   "Usuario",     "Senha",        "ReSenha",  "Nome",     "TipoAcesso0",
                             "GridAcessos", "BtImportar", "BtAcesso", "BtCadDigitais", "BtLista0", "CodEmpresa",
                             "btnCartaoIdentificacao"};
  // Hides the fixture's estado(usuario) inside this test: here the word means the state of the
  // controls, not the rows of a user.
  const auto estado = [&] {
    return estadoDosControles(janela.get(), nomes);
  };
  // Drives the search dialog: the name typed, "&Pesquisar", "&OK" on the first row.
  TExecutorModal::setExecutor([](QDialog* d) {
    d->show();
    auto* nome = d->findChild<QLineEdit*>("edtUsuario");
    QTest::keyClicks(nome, "JOAO");
    teste::clica(d, "btnPesquisar");
    teste::clica(d, "btnOK");
    return d->result();
  });
  // Unlike digita, this neither moves the focus nor clears the field. It depends on the window
  // having emptied the fields on the change of mode, so leftover text would spoil the name and the
  // expected state with it.
  const auto tecla = [&](const char* campo, const QString& texto) {
    auto* e = w<QLineEdit>(campo);
    QTest::keyClicks(e, texto);
    QTest::keyClick(e, Qt::Key_Return);
  };
  // The steps are one continuous session on one window. Each starts from the state the previous
  // one left, so they cannot be reordered or dropped one by one.
  struct Passo {
    const char* descricao;
    std::function<void()> acao;
    const char* esperado; // in the order of `nomes`
    const char* modo;
  };
  //                         Inc Alt Exc Con Lis Pes Ok Can Sai Usu Sen ReS Nom Tip Gra Imp Rep Dig Lst Emp Car
  const QList<Passo> passos = {
    {"aberta", [] {}, "HHHHHHDDHDDODDODDDDDD", ""},
    // A new user: the fields open and the name has the focus.
    {"Inclusão", [&] { teste::clica(janela.get(), "BtInc"); }, "DDDDDDHHHHHOHHHDHHHHD", "I"},
    {"nome e senha com Enter", [&] { tecla("Usuario", "NOVO"); tecla("Senha", "DOIS"); }, "DDDDDDHHHHHHHHHDHHHHD", "I"},
    {"Cancelar confirmado", [&] { roteiro->responder(true); teste::clica(janela.get(), "BtCancelar"); }, "HHHHHHDDHDDODDODDDDDD", ""},
    // Alteration without a user shown: only the name is typed first.
    {"Alteração", [&] { teste::clica(janela.get(), "BtAlt"); }, "DDDDDDDHHHDODHODDDDDD", "A"},
    // A manager on a branch with the checkout: the card is offered.
    {"nome da alteração com Enter", [&] { tecla("Usuario", "JOAO"); }, "DDDDDDHHHDHOHHHHHHHHH", "A"},
    {"Cancelar da alteração", [&] { roteiro->responder(true); teste::clica(janela.get(), "BtCancelar"); }, "HHHHHHDDHDDODDODDDDDD", ""},
    // After a search the user is shown: only Alteração, Exclusão and Cancelar.
    {"Pesquisar", [&] { teste::clica(janela.get(), "BtPesq"); }, "DHHDDDDHHDDODDDDDDDDD", "P"},
    {"Cancelar da pesquisa", [&] { teste::clica(janela.get(), "BtCancelar"); }, "HHHHHHDDHDDODDODDDDDD", ""},
    {"Consultar", [&] { teste::clica(janela.get(), "btnConsultar"); }, "DDDDDDDHHHDODHODDDDDD", "C"},
    {"nome consultado com Enter", [&] { tecla("Usuario", "PEDRO"); }, "DHHDDDDHHDDODDDDDDDDD", "P"},
    {"Cancelar da consulta", [&] { teste::clica(janela.get(), "BtCancelar"); }, "HHHHHHDDHDDODDODDDDDD", ""},
    // Deletion without a user shown: the name is asked, then the deletion runs at once.
    {"Exclusão sem nome", [&] { teste::clica(janela.get(), "BtExc"); }, "HHHHHHDDHDDODDODDDDDD", ""},
    {"Exclusão do usuário mostrado", [&] {
       // Calls the user up first and queues the "yes" before the click. The expected state is that
       // of an idle window, since the user shown no longer exists.
       teste::clica(janela.get(), "btnConsultar");
       tecla("Usuario", "PEDRO");
       roteiro->responder(true);
       teste::clica(janela.get(), "BtExc");
     }, "HHHHHHDDHDDODDODDDDDD", ""},
  };
  for (const auto& p : passos) {
    p.acao();
    EXPECT_EQ(estado(), QString::fromLatin1(p.esperado)) << p.descricao;
    EXPECT_EQ(janela->modo(), p.modo) << p.descricao;
  }
  // Checked after the loop because it belongs to the last step: the question must name the user
  // who was on the screen, and his row must be gone.
  EXPECT_EQ(roteiro->ultimoTexto(), "Confirma exclusão do usuário \"PEDRO\"?");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM CADUSUA WHERE USUARIO = 'PEDRO'").toInt(), 0);
  // EmpresaAtual is a global that TearDown leaves alone.
  EmpresaAtual.clear();
}

// The user search dialog opened by "&Pesquisar": its buttons, counter and
// result through a search that finds nobody, one that finds two users,
// "&Limpar", Esc with and without a result and the choice by a double click.
TEST_F(CadUsuariosJanela, PesquisaEstadosPeloUsuario)
{
  // Both names begin with "JO", so that search finds two users and "NINGUEM" finds none; ADMIN
  // matches neither text.
  for (const char* u : {"JOAO", "JOANA"})
    executar(QString("INSERT INTO CADUSUA (USUARIO, SENHA, ATIVO, NOME) VALUES ('%1', '1', 'S', '%1')").arg(u));
  abre();
  const QStringList nomes = {"edtUsuario", "cmbStatus", "cmbAcesso", "grdUsuarios", "lblContador",
                             "btnPesquisar", "btnOK", "btnLimpar", "btnSair"};
  // Tells the two openings apart: the first goes through the whole list of steps and returns a
  // chosen user, the second takes the short way out.
  int abertos = 0;
  // Runs in place of the modal loop, while the click on "&Pesquisar" in the register is still
  // being handled. Its return value is what the register takes as the dialog's result.
  TExecutorModal::setExecutor([&](QDialog* d) {
    ++abertos;
    d->show();
    d->activateWindow();
    auto* nome = d->findChild<QLineEdit*>("edtUsuario");
    auto* grade = d->findChild<QTableWidget*>("grdUsuarios");
    const auto estado = [&] {
      // The number of rows is added to the letters because a filled and an empty grid look the
      // same to estadoDosControles.
      return estadoDosControles(d, nomes) + QString(" %1 linhas").arg(grade->rowCount());
    };
    if (abertos == 2) {
      // Esc on an empty result closes without a question.
      const int antes = roteiro->caixas().size();
      // Nothing has been searched in this second dialog, so Esc must leave at once. An unchanged
      // number of boxes shows that no question was asked.
      QTest::keyClick(nome, Qt::Key_Escape);
      EXPECT_EQ(roteiro->caixas().size(), antes);
      return d->result();
    }
    const auto pesquisa = [&](const QString& texto) {
      nome->clear();
      QTest::keyClicks(nome, texto);
      teste::clica(d, "btnPesquisar");
    };
    // Besides the controls, each step states where the focus must be, since the dialog is meant to
    // be used from the keyboard: a search that finds somebody moves to the grid, and one that
    // finds nobody returns to the name.
    struct Passo {
      const char* descricao;
      std::function<void()> acao;
      QString esperado;
      QString foco;
    };
    const QList<Passo> passos = {
      {"aberto", [] {}, "HHHHOHDHH 0 linhas", "edtUsuario"},
      {"Enter no nome", [&] { QTest::keyClick(nome, Qt::Key_Return); }, "HHHHOHDHH 0 linhas", "cmbStatus"},
      {"ninguém encontrado", [&] { pesquisa("NINGUEM"); }, "HHHHOHDHH 0 linhas", "edtUsuario"},
      {"dois encontrados", [&] { pesquisa("JO"); }, "HHHHHHHHH 2 linhas", "grdUsuarios"},
      {"Limpar", [&] { teste::clica(d, "btnLimpar"); }, "HHHHOHDHH 0 linhas", "edtUsuario"},
      {"Esc com resultado, Não", [&] {
         pesquisa("JO");
         roteiro->responder(false);
         QTest::keyClick(grade, Qt::Key_Escape);
       }, "HHHHHHHHH 2 linhas", "grdUsuarios"},
      {"Esc com resultado, Sim", [&] {
         // "Yes" does not close the dialog. It empties the result and goes back to the name field,
         // so the dialog is still usable for the search made after the loop.
         roteiro->responder(true);
         QTest::keyClick(grade, Qt::Key_Escape);
       }, "HHHHOHDHH 0 linhas", "edtUsuario"},
    };
    for (const auto& p : passos) {
      p.acao();
      EXPECT_EQ(estado(), p.esperado) << p.descricao;
      EXPECT_EQ(d->focusWidget() ? d->focusWidget()->objectName() : QString(), p.foco) << p.descricao;
      // The extra checks are tied to a step by its description, so changing that text would
      // silently drop them. std::string is needed because == between two char pointers compares
      // addresses.
      if (p.descricao == std::string("ninguém encontrado")) EXPECT_EQ(roteiro->ultimoTexto(), "Usuário não encontrado.");
      if (p.descricao == std::string("dois encontrados")) {
        EXPECT_EQ(d->findChild<QLabel*>("lblContador")->text(), "2 usuários encontrados.");
        // The wheel walks the rows as the arrow keys do.
        EXPECT_EQ(grade->currentRow(), 0);
        // One notch of the wheel is 120 units, and a negative value turns it towards the user. The
        // event goes to the viewport, the widget that receives the mouse in a scroll area, and the
        // current row must go from 0 to 1.
        const QPointF meio = grade->viewport()->rect().center();
        QWheelEvent roda(meio, grade->viewport()->mapToGlobal(meio), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
        QApplication::sendEvent(grade->viewport(), &roda);
        EXPECT_EQ(grade->currentRow(), 1);
      }
      if (p.descricao == std::string("Esc com resultado, Não")) EXPECT_EQ(roteiro->ultimoTexto(), "Deseja sair da pesquisa?");
    }
    // The "Sim" step emptied the grid, so the search is made again. The rows come by name, JOANA
    // in row 0 and JOAO in row 1, and the double click on row 1 has to bring JOAO to the register.
    pesquisa("JO");
    teste::duploClique(grade, 1);
    return d->result();
  });
  teste::clica(janela.get(), "BtPesq");
  EXPECT_EQ(janela->modo(), "P");
  EXPECT_EQ(w<QLineEdit>("Usuario")->text(), "JOAO");
  teste::clica(janela.get(), "BtCancelar");
  // Second opening, left by Esc with nothing chosen: the register must remain idle and ready for
  // an inclusion.
  teste::clica(janela.get(), "BtPesq");
  EXPECT_EQ(abertos, 2);
  EXPECT_TRUE(janela->modo().isEmpty());
  EXPECT_TRUE(teste::podeClicar(bt("BtInc")));
}

TEST_F(CadUsuariosJanela, BotoesPorNivelDeAcesso)
{
  // Level "2" loses the deletion, level "1" keeps just the two ways of looking a user up, and "0"
  // opens the same buttons as "3".
  struct Caso {
    const char* nivel;
    QStringList habilitados;
  };
  const Caso casos[] = {
    {"3", {"BtInc", "BtAlt", "BtExc", "btnConsultar", "BtLista", "BtPesq"}},
    {"0", {"BtInc", "BtAlt", "BtExc", "btnConsultar", "BtLista", "BtPesq"}},
    {"2", {"BtInc", "BtAlt", "btnConsultar", "BtLista", "BtPesq"}},
    {"1", {"btnConsultar", "BtPesq"}},
  };
  // The levels are those of a common user, so the ADMIN set by SetUp is replaced before the first
  // window is built.
  UsuarioAtual = "JOSE";
  for (const auto& c : casos) {
    TTabelaAcessos::get()->definir("CADUSUARIOS", c.nivel);
    // The window is built again for each level, since this test reads the buttons as they are
    // right after opening.
    abre();
    // Collects the enabled buttons from a wider list than the expected ones. BtOk and BtCancelar
    // are in it, so either of them being enabled on an idle window would fail the case too.
    QStringList habilitados;
    for (const char* n : {"BtInc", "BtAlt", "BtExc", "btnConsultar", "BtLista", "BtPesq", "BtOk", "BtCancelar"})
      if (bt(n)->isEnabled()) habilitados << n;
    EXPECT_EQ(habilitados, c.habilitados) << c.nivel;
  }
}

TEST_F(CadUsuariosJanela, CodigosENumerosConferidosAoSairComEnter)
{
  // The codes are stored filled with zeros, to four places here and to three in the next table.
  // The typed "7" has to become "0007" and "12" has to become "012" before they are looked up, or
  // neither would be found.
  executar("INSERT INTO VENDEND (CODVENDEDOR, NOME) VALUES ('0007', 'VENDEDOR SETE')");
  executar("INSERT INTO COMPRADOR (CODCOMPRADOR, NOME) VALUES ('012', 'COMPRADOR DOZE')");
  abre();
  teste::clica(bt("BtInc"));
  digita("CodVendedor", "7");
  EXPECT_EQ(w<QLineEdit>("CodVendedor")->text(), "0007");
  EXPECT_EQ(w<QComboBox>("MostraVendedor")->currentText(), "VENDEDOR SETE");
  digita("CodVendedor", "8");
  EXPECT_EQ(roteiro->ultimoTexto(), "Código Vendedor não cadastrado.");
  digita("CodComprador", "12");
  EXPECT_EQ(w<QLineEdit>("CodComprador")->text(), "012");
  digita("CodComprador", "99");
  EXPECT_EQ(roteiro->ultimoTexto(), "Comprador não cadastrado.");
  auto* perc = w<QDoubleSpinBox>("PercDescMax");
  // setValue keeps within the box's range, so the -1 reaches the check only while the minimum
  // allows negative numbers. Raising the minimum to zero would take away the message expected
  // below.
  perc->setValue(-1);
  perc->setFocus();
  QTest::keyClick(perc, Qt::Key_Return);
  EXPECT_EQ(roteiro->ultimoTexto(), "Valor negativo inválido.");
  EXPECT_EQ(perc->value(), 0);
}

TEST_F(CadUsuariosJanela, ListasDeCodigosGravadasComOUsuario)
{
  executar("INSERT INTO TIPOVENDA (CODTVENDA, DESCRICAO, ATIVO) VALUES ('01', 'A VISTA', 1)");
  executar("INSERT INTO TIPOVENDA (CODTVENDA, DESCRICAO, ATIVO) VALUES ('02', 'A PRAZO', 1)");
  executar("INSERT INTO TIPOVENDA (CODTVENDA, DESCRICAO, ATIVO) VALUES ('03', 'INATIVO', 0)");
  abre();
  teste::clica(bt("BtInc"));
  digita("Usuario", "CAIO");
  digita("Senha", "C");
  digita("ReSenha", "C");
  // Starts at -1 and not at 0, so a dialog that was never shown cannot be mistaken for one that
  // offered an empty list.
  int linhasVistas = -1;
  // Accepts just the multiple-choice dialog; the cast gives null for another class, which is
  // rejected. It counts the rows offered before marking them, and the two expected are the active
  // sale types out of three.
  TExecutorModal::setExecutor([&](QDialog* d) {
    auto* m = qobject_cast<TFDlgMultiSelecao*>(d);
    if (!m) return int(QDialog::Rejected);
    linhasVistas = m->findChild<QTableView*>() ? m->findChild<QTableView*>()->model()->rowCount() : -1;
    m->PMarcaTodos();
    return int(QDialog::Accepted);
  });
  teste::clica(bt("BtLista1")); // "Tipos de Venda PDV": active sale types only
  EXPECT_EQ(linhasVistas, 2);
  w<QCheckBox>("Tipo55")->setChecked(true);
  teste::clica(bt("BtOk"));
  // The two literals join into "01/02||55/": the first column holds the codes with a slash between
  // them, the second is empty because its list was not opened, and the third ends in a slash. The
  // two stored formats differ, so they cannot be read by the same rule.
  EXPECT_EQ(linhas("SELECT TPVENDAAUTORIZADOS, TPVENDAAUTORIZADOSORC, TIPOSPEDIDOCANCELA FROM CADUSUA WHERE USUARIO = 'CAIO'"),
            QStringList{"01/02|" "|55/"});
}

TEST_F(CadUsuariosJanela, EstaNoCatalogoComOMenu)
{
  // Fills the catalogue before it is asked for the window's key, so the window can be found by
  // name.
  PRegistraJanelasPrincipal();
  EXPECT_TRUE(TCatalogoJanelas::existe("CadUsuarios"));
  // On the embedded database (no host in the path) the server-only rule lets it open.
  executar("UPDATE PARACAD SET ACESSACADUSUARIOSOMENTESERVIDOR = 'S'");
  abre();
  EXPECT_TRUE(janela->PVerificaAcessoServidor());
  EXPECT_EQ(janela->windowTitle(), "Cadastro de Usuários");
}

TEST_F(CadUsuariosJanela, GradeFiltroMarcarTodosEClientes)
{
  abre();
  teste::clica(bt("BtInc"));
  digita("Usuario", "BETO");
  digita("Senha", "B");
  digita("ReSenha", "B");
  teste::clica(w<QRadioButton>("TipoAcesso2"));
  auto* grade = w<QTableWidget>("GridAcessos");
  ASSERT_EQ(grade->rowCount(), 3);
  EXPECT_EQ(grade->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  // The options by their paths, not in the menu's order.
  QStringList caminhos;
  for (int r = 0; r < grade->rowCount(); ++r) caminhos << grade->item(r, 0)->text();
  EXPECT_EQ(caminhos, (QStringList{"Cadastros ->Clientes ->Clientes", "Cadastros ->Usuários", "Consultas ->Contas a Pagar"}));
  // The filter narrows what "Marcar Todos" marks, not what is written.
  QTest::keyClicks(w<QLineEdit>("edtFiltrar"), "cad");
  int visiveis = 0;
  for (int r = 0; r < grade->rowCount(); ++r) visiveis += grade->isRowHidden(r) ? 0 : 1;
  EXPECT_EQ(visiveis, 2);
  // Index 3 is stored as level "2". Applying it marks the two visible rows; the hidden payables
  // row stays without a mark and so has no ACESSOS row in the result below.
  w<QComboBox>("rgpMarcarTodos")->setCurrentIndex(3); // "Só Não Exclui"
  teste::clica(bt("btnAplicarPermissao"));
  // The customer row: a level other than "Sem Acesso" frees the box; checked
  // by hand, the row loses its marks and is written with level "4".
  auto* cliente = w<QCheckBox>("ChkAlteraExcluiCliente");
  EXPECT_TRUE(cliente->isEnabled());
  cliente->click();
  EXPECT_TRUE(cliente->isChecked());
  teste::clica(bt("BtOk"));
  // The user is stored inactive ("N") because this test never ticks chHabilitado. CLIENTE shows
  // "4", from the box ticked by hand, and not the "2" that the bulk mark had given it.
  EXPECT_EQ(estado("BETO"), (QStringList{"CADUSUA |N||N|S|1", "ACESSOMODULO PAG|2", "ACESSOS CLIENTE|4|Cadastros ->Clientes ->Clientes",
                                         "ACESSOS MCACADUS|2|Cadastros ->Usuários"}));
  // Saved again unchanged, the rights stay as they are.
  teste::clica(bt("BtAlt"));
  digita("Usuario", "BETO");
  EXPECT_TRUE(w<QRadioButton>("TipoAcesso2")->isChecked());
  EXPECT_TRUE(cliente->isChecked());
  EXPECT_TRUE(cliente->isEnabled());
  teste::clica(bt("BtOk"));
  EXPECT_EQ(estado("BETO"), (QStringList{"CADUSUA |N||N|S|1", "ACESSOMODULO PAG|2", "ACESSOS CLIENTE|4|Cadastros ->Clientes ->Clientes",
                                         "ACESSOS MCACADUS|2|Cadastros ->Usuários"}));
}

TEST_F(CadUsuariosJanela, ImportacaoDeUmModuloOuDeTodos)
{
  // The order counts: the first two commands create the users and the six after them the rights.
  // The loop below repeats commands 2 to 7, so a command added here moves those limits.
  const char* const comandos[] = {
    "INSERT INTO CADUSUA (USUARIO, SENHA, ATIVO) VALUES ('FONTE', '1', 'S')",
    "INSERT INTO CADUSUA (USUARIO, SENHA, ATIVO) VALUES ('ALVO', '1', 'S')",
    "INSERT INTO ACESSOS (USUARIO, SISTEMAC, OPCAOMENU, NIVELACESS, EXTENSO) VALUES ('FONTE', 'PAG', 'MCOPAG', '2', 'P')",
    "INSERT INTO ACESSOS (USUARIO, SISTEMAC, OPCAOMENU, NIVELACESS, EXTENSO) VALUES ('FONTE', 'VEN', 'MVENDA', '3', 'V')",
    "INSERT INTO ACESSOMODULO (USUARIO, SISTEMAC, TIPOACESSO) VALUES ('FONTE', 'PAG', 2)",
    "INSERT INTO ACESSOS (USUARIO, SISTEMAC, OPCAOMENU, NIVELACESS, EXTENSO) VALUES ('ALVO', 'PAG', 'MCACADUS', '1', 'U')",
    "INSERT INTO ACESSOS (USUARIO, SISTEMAC, OPCAOMENU, NIVELACESS, EXTENSO) VALUES ('ALVO', 'FIN', 'MFIN', '1', 'F')",
    "INSERT INTO ACESSOMODULO (USUARIO, SISTEMAC, TIPOACESSO) VALUES ('ALVO', 'FIN', 1)",
  };
  for (const char* c : comandos) executar(c);
  const QStringList tabelas{"ACESSOS", "ACESSOMODULO"};
  struct Caso {
    const char* escopo;
    QStringList esperado;
  };
  // With one module, the PAG rows are replaced by the source's and FIN stays. With every module,
  // the target's FIN rows vanish and VEN arrives. There is no "M VEN" because FONTE has option
  // rows for VEN but no ACESSOMODULO row to copy. The "M " marks lines from ACESSOMODULO.
  const Caso casos[] = {
    {"rbSomenteModulo", {"FIN|MFIN|1", "PAG|MCOPAG|2", "M FIN|1", "M PAG|2"}},
    {"rbTodosModulos", {"PAG|MCOPAG|2", "VEN|MVENDA|3", "M PAG|2"}},
  };
  for (const auto& c : casos) {
    // back to the rows before the import
    executar("DELETE FROM ACESSOS");
    executar("DELETE FROM ACESSOMODULO");
    // The import of the previous case rewrote the target's rights, so both cases must start from
    // the same rows. The users themselves are kept.
    for (int i = 2; i < 8; ++i) executar(comandos[i]);
    TFImportaPermissao dlg(cn(), "ALVO");
    dlg.show();
    // Pressed first without a source chosen: the dialog must answer with the message and stay
    // open, since the same dialog is used for the rest of the case.
    teste::clica(&dlg, "BtOk");
    EXPECT_EQ(roteiro->ultimoTexto(), "Selecione o usuário para importar os acessos!");
    auto* grade = dlg.findChild<QTableWidget*>("GridUsurLista");
    ASSERT_EQ(grade->rowCount(), 2) << "every user but the target"; // ADMIN and FONTE
    // The row is looked up by name, so the case does not depend on how the list is ordered.
    teste::duploClique(grade, grade->findItems("FONTE", Qt::MatchExactly).first()->row(), 0);
    teste::clica(&dlg, c.escopo);
    roteiro->responder(true);
    teste::clica(&dlg, "BtOk");
    EXPECT_EQ(roteiro->ultimoTexto(), "Todas as configurações de acesso do usuário ALVO serão perdidas!\rConfirma importação?");
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // The module comes first in each line and in the ordering, so the result shows at once which
    // modules were touched.
    QStringList r = linhas("SELECT SISTEMAC, OPCAOMENU, NIVELACESS FROM ACESSOS WHERE USUARIO = 'ALVO' ORDER BY 1, 2");
    for (const auto& l : linhas("SELECT SISTEMAC, TIPOACESSO FROM ACESSOMODULO WHERE USUARIO = 'ALVO' ORDER BY 1")) r << "M " + l;
    EXPECT_EQ(r, c.esperado) << c.escopo;
  }
  // The write is called without the dialog, once for each scope. The arguments after the module
  // are the target, the source, whether just this module is copied, and the user who grants. The
  // two tables in tabelas are the ones the import writes.
  for (const bool somente : {true, false})
    teste::verificaFalhaEmCadaComando(conexao(), tabelas, [&] { usuarios::PImportaAcessos(cn(), "PAG", "ALVO", "FONTE", somente, "ADMIN"); });

  // Replication marks: all marked and unmarked.
  TFrmPermUsua marcas(cn(), {"FONTE"});
  EXPECT_EQ(marcas.marcados(), QStringList{"FONTE"});
  marcas.PMarcaTodos(true);
  EXPECT_EQ(marcas.marcados(), (QStringList{"ALVO", "FONTE"}));
  marcas.PAlterna(0);
  EXPECT_EQ(marcas.marcados(), QStringList{"FONTE"});
}

// The two copy dialogs as the register shows them: titles, captions, the
// users each offers and the import's initial scope.
TEST_F(CadUsuariosJanela, DialogosDeCopiaDeAcessos)
{
  // BIA is inactive and MESTRE is a reserved name, so each of the two dialogs has a user that it
  // must treat differently from the other.
  for (const char* c : {"INSERT INTO CADUSUA (USUARIO, SENHA, ATIVO) VALUES ('MESTRE', '1', 'S')",
                        "INSERT INTO CADUSUA (USUARIO, SENHA, ATIVO) VALUES ('CAIO', '1', 'S')",
                        "INSERT INTO CADUSUA (USUARIO, SENHA, ATIVO) VALUES ('BIA', '1', 'N')",
                        "INSERT INTO CADUSUA (USUARIO, SENHA, ATIVO) VALUES ('ANA', '1', 'S')"})
    executar(c);
  // Column 1 holds the user's name in both dialogs; column 0 is the mark.
  const auto usuarios = [](QTableWidget* g) {
    QStringList r;
    for (int l = 0; l < g->rowCount(); ++l) r << g->item(l, 1)->text();
    return r;
  };
  // Replication: the active users but ADMIN and MESTRE, the edited one included.
  TFrmPermUsua marcas(cn(), {});
  EXPECT_EQ(marcas.windowTitle(), "Replicar Permissões aos Usuários");
  // BIA is left out for being inactive, ADMIN and MESTRE by name. The import list further down has
  // all three, because an inactive user's rights may still be copied from him.
  EXPECT_EQ(usuarios(marcas.findChild<QTableWidget*>("DBGPermissao")), (QStringList{"ANA", "CAIO"}));

  // Import: every user but the target; the scope starts at every module.
  TFImportaPermissao dlg(cn(), "ANA");
  EXPECT_EQ(dlg.windowTitle(), "Importar Configurações de Acesso de Outro Usuário");
  auto* grade = dlg.findChild<QTableWidget*>("GridUsurLista");
  EXPECT_EQ(usuarios(grade), (QStringList{"ADMIN", "BIA", "CAIO", "MESTRE"}));
  EXPECT_EQ(grade->horizontalHeaderItem(0)->text(), "Marcar");
  EXPECT_EQ(grade->horizontalHeaderItem(0)->foreground().color(), QColor(Qt::red));
  EXPECT_EQ(grade->horizontalHeaderItem(0)->textAlignment(), int(Qt::AlignCenter));
  EXPECT_EQ(grade->horizontalHeaderItem(1)->text(), "Usuário");
  EXPECT_EQ(dlg.findChild<QGroupBox*>("RgDadosImpor")->title(), "Dados a serem importados:");
  EXPECT_EQ(dlg.findChild<QRadioButton*>("rbTodosModulos")->text(), "De todos os módulos");
  EXPECT_TRUE(dlg.findChild<QRadioButton*>("rbTodosModulos")->isChecked());
  EXPECT_EQ(dlg.findChild<QRadioButton*>("rbSomenteModulo")->text(), "Somente este módulo");
  // The chosen row carries "." and is drawn checked.
  dlg.show();
  // Row 2 is CAIO in the list checked above. Choosing ADMIN afterwards with Space must untick
  // CAIO: the import has a single source, unlike the replication, where several users can be
  // marked.
  teste::duploClique(grade, 2, 0);
  EXPECT_EQ(dlg.origem(), "CAIO");
  EXPECT_EQ(grade->item(2, 0)->data(Qt::UserRole).toString(), ".");
  EXPECT_EQ(grade->item(2, 0)->checkState(), Qt::Checked);
  teste::clicaCelula(grade, 0, 0);
  QTest::keyClick(grade, Qt::Key_Space);
  EXPECT_EQ(dlg.origem(), "ADMIN");
  EXPECT_EQ(grade->item(2, 0)->checkState(), Qt::Unchecked);
}

// A level-2 user of the users register copying onto himself the rights of a
// user with more than he holds is refused and nothing is written; what he
// holds himself he may copy; ADMIN may copy anything.
TEST_F(CadUsuariosJanela, CopiaSoOQueOConcedentePossui)
{
  // JOSE holds the users register at level 2. CHEFE has the same option at level 3 and PAR has it
  // at level 1, so one lies above and one below what JOSE may hand out.
  for (const char* c : {
         "INSERT INTO CADUSUA (USUARIO, SENHA, ATIVO) VALUES ('MESTRE', '1', 'S')",
         "INSERT INTO CADUSUA (USUARIO, SENHA, ATIVO) VALUES ('JOSE', '1', 'S')",
         "INSERT INTO CADUSUA (USUARIO, SENHA, ATIVO) VALUES ('CHEFE', '1', 'S')",
         "INSERT INTO CADUSUA (USUARIO, SENHA, ATIVO) VALUES ('PAR', '1', 'S')",
         "INSERT INTO CADUSUA (USUARIO, SENHA, ATIVO, ALFA) VALUES ('GERAL', '1', 'S', '97386')",
         "INSERT INTO ACESSOS (USUARIO, SISTEMAC, OPCAOMENU, NIVELACESS, EXTENSO) VALUES ('JOSE', 'PAG', 'MCACADUS', '2', 'Cadastros ->Usuários')",
         "INSERT INTO ACESSOMODULO (USUARIO, SISTEMAC, TIPOACESSO) VALUES ('JOSE', 'PAG', 2)",
         "INSERT INTO ACESSOS (USUARIO, SISTEMAC, OPCAOMENU, NIVELACESS, EXTENSO) VALUES ('MESTRE', 'PAG', 'MCOPAG', '3', 'Consultas ->Contas a Pagar')",
         "INSERT INTO ACESSOS (USUARIO, SISTEMAC, OPCAOMENU, NIVELACESS, EXTENSO) VALUES ('CHEFE', 'PAG', 'MCACADUS', '3', 'Cadastros ->Usuários')",
         "INSERT INTO ACESSOS (USUARIO, SISTEMAC, OPCAOMENU, NIVELACESS, EXTENSO) VALUES ('CHEFE', 'VEN', 'MVENDA', '1', 'Vendas')",
         "INSERT INTO ACESSOS (USUARIO, SISTEMAC, OPCAOMENU, NIVELACESS, EXTENSO) VALUES ('PAR', 'PAG', 'MCACADUS', '1', 'Cadastros ->Usuários')",
       })
    executar(c);
  UsuarioAtual = "JOSE";
  const QString total = "Somente os usuários ADMIN e MESTRE podem conceder acesso total.";
  // The refusal names the option by its menu path, the text in EXTENSO, and not by its code.
  const auto recusa = [](const QString& opcao) {
    return "O usuário JOSE não pode conceder à opção \"" + opcao + "\" um nível de acesso que ele próprio não possui.";
  };
  struct Caso {
    const char* origem;
    const char* escopo;
    QString recusa; // empty: copied
  };
  // PAR has to come last. It is the one copy that succeeds, and it changes JOSE's rights, on which
  // the refusals before it depend.
  const Caso casos[] = {
    {"MESTRE", "rbTodosModulos", total},
    {"MESTRE", "rbSomenteModulo", total},
    {"GERAL", "rbSomenteModulo", total},
    {"CHEFE", "rbSomenteModulo", recusa("Cadastros ->Usuários")},
    {"CHEFE", "rbTodosModulos", recusa("Cadastros ->Usuários")},
    {"PAR", "rbSomenteModulo", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.origem) + " " + c.escopo);
    // The whole state is kept, so a copy that deleted the old rights and was then refused would be
    // noticed.
    const QStringList antes = estado("JOSE");
    TFImportaPermissao dlg(cn(), "JOSE");
    dlg.show();
    auto* grade = dlg.findChild<QTableWidget*>("GridUsurLista");
    teste::duploClique(grade, grade->findItems(c.origem, Qt::MatchExactly).first()->row(), 0);
    teste::clica(&dlg, c.escopo);
    roteiro->responder(true);
    teste::clica(&dlg, "BtOk");
    if (c.recusa.isEmpty()) {
      EXPECT_EQ(dlg.result(), QDialog::Accepted);
      // JOSE goes from level 2 down to PAR's level 1, so the copy replaces his rights and does not
      // add to them. PAR has no module row, and the filter also catches ACESSOMODULO, so JOSE's
      // own module row must be gone as well.
      EXPECT_EQ(estado("JOSE").filter("ACESSO"), QStringList{"ACESSOS MCACADUS|1|Cadastros ->Usuários"});
    } else {
      EXPECT_EQ(roteiro->ultimoTexto(), "Erro ao gravar os Acessos.\rMotivo: " + c.recusa);
      EXPECT_NE(dlg.result(), QDialog::Accepted);
      EXPECT_EQ(estado("JOSE"), antes);
    }
  }
  // ADMIN copies what JOSE could not.
  usuarios::PImportaAcessos(cn(), "PAG", "JOSE", "CHEFE", false, "ADMIN");
  EXPECT_EQ(estado("JOSE").filter("ACESSO"), (QStringList{"ACESSOS MCACADUS|3|Cadastros ->Usuários", "ACESSOS MVENDA|1|Vendas"}));
}

TEST_F(CadUsuariosJanela, AbandonoAvisaDoCartaoGerado)
{
  // Manager, branch mark and current company together make the card button available; the
  // assertion after the name is entered confirms it before the test relies on it.
  executar("INSERT INTO CADUSUA (USUARIO, SENHA, ATIVO, GERENTE) VALUES ('CHEFE', '1', 'S', 'S')");
  executar("UPDATE FILIAIS SET UTILIZAORVALISCHECKOUT = 1");
  EmpresaAtual = valor("SELECT FIRST 1 CODEMPRESA FROM FILIAIS").toString();
  abre();
  teste::clica(bt("BtAlt"));
  digita("Usuario", "CHEFE");
  ASSERT_TRUE(bt("btnCartaoIdentificacao")->isEnabled());
  // Replaces the output of the card by a function that does nothing, so generating a code opens no
  // print preview.
  TfrmGeraCartaoIdentificacao::PDefineSaida([](const TConfigCartao&, const QString&) {});
  // The dialog is not shown: the executor asks for the code directly and returns the result that
  // the generation set.
  TExecutorModal::setExecutor([](QDialog* d) {
    auto* c = qobject_cast<TfrmGeraCartaoIdentificacao*>(d);
    c->PGeraCodigo();
    return c->result();
  });
  // One answer is queued for each question, just before the click that raises it: first "yes" to
  // the generation, then "no" to the abort.
  roteiro->responder(true); // generate
  teste::clica(bt("btnCartaoIdentificacao"));
  roteiro->responder(false); // do not abandon
  teste::clica(bt("BtCancelar"));
  EXPECT_TRUE(roteiro->ultimoTexto().startsWith("O cartão de identificação do usuário foi gerado.\rSe a operação for abortada, esse dado "
                                                "poderá ser perdido.\r\rDeseja realmente abortar esta operação?"));
  // "No" is the default button, so an Enter pressed by habit does not throw away a card that may
  // already be printed.
  EXPECT_TRUE(roteiro->ultimaPadraoNao());
  EXPECT_EQ(janela->modo(), "A");
  teste::clica(bt("BtOk"));
  // The column is read after OK because the generated code waits in the window until the user is
  // saved. Codes run from 1 to 99; zero stands for no card yet.
  const int codigo = valor("SELECT CODIGOALEATORIO FROM CADUSUA WHERE USUARIO = 'CHEFE'").toInt();
  EXPECT_GE(codigo, 1);
  EXPECT_LE(codigo, 99);
  EmpresaAtual.clear();
}

// The identification card dialog opened from the users register: the
// options panel, the settings with a refused width, Esc and "&Cancelar" back
// to the options, a declined and an accepted generation.
TEST_F(CadUsuariosJanela, CartaoEstadosPeloUsuario)
{
  executar("INSERT INTO CADUSUA (USUARIO, SENHA, ATIVO, GERENTE) VALUES ('CHEFE', '1', 'S', 'S')");
  executar("UPDATE FILIAIS SET UTILIZAORVALISCHECKOUT = 1");
  EmpresaAtual = valor("SELECT FIRST 1 CODEMPRESA FROM FILIAIS").toString();
  abre();
  teste::clica(janela.get(), "BtAlt");
  digita("Usuario", "CHEFE");
  int impressos = 0;
  TfrmGeraCartaoIdentificacao::PDefineSaida([&](const TConfigCartao&, const QString&) { ++impressos; });
  // The dialog has two panels that replace each other. The first three names belong to the options
  // and the last four to the settings, so "HHHOOOO" and "OOOHHHH" are the two states there are to
  // see.
  const QStringList nomes = {"btnGerarCartao", "btnConfigurar", "btnSair", "edtLargura", "edtMargemDir", "btnOK", "btnCancelar"};
  TExecutorModal::setExecutor([&](QDialog* d) {
    d->show();
    d->activateWindow();
    auto* largura = d->findChild<QDoubleSpinBox*>("edtLargura");
    const auto estado = [&] {
      return estadoDosControles(d, nomes);
    };
    struct Passo {
      const char* descricao;
      std::function<void()> acao;
      QString esperado;
    };
    const QList<Passo> passos = {
      {"aberto", [] {}, "HHHOOOO"},
      {"Configurar impressão", [&] { teste::clica(d, "btnConfigurar"); }, "OOOHHHH"},
      {"largura 7,5 com Enter", [&] {
         largura->selectAll();
         QTest::keyClicks(largura, QString("7%150").arg(largura->locale().decimalPoint()));
         QTest::keyClick(largura, Qt::Key_Return);
       }, "OOOHHHH"},
      {"Esc", [&] { QTest::keyClick(largura, Qt::Key_Escape); }, "HHHOOOO"},
      {"Configurar e Cancelar", [&] {
         teste::clica(d, "btnConfigurar");
         teste::clica(d, "btnCancelar");
       }, "HHHOOOO"},
      {"Gerar recusado", [&] {
         // The generation is refused at its question. The dialog stays on the options and nothing
         // reaches the output, which is counted after the loop.
         roteiro->responder(false);
         teste::clica(d, "btnGerarCartao");
       }, "HHHOOOO"},
    };
    for (const auto& p : passos) {
      p.acao();
      EXPECT_EQ(estado(), p.esperado) << p.descricao;
      if (p.descricao == std::string("largura 7,5 com Enter")) {
        EXPECT_EQ(roteiro->ultimoTexto(), "A largura não pode ser menor que 8 centímetros.");
        EXPECT_EQ(largura->value(), 8);
        // A spin box gives the keyboard focus to the line edit inside it on some paths, so a focus
        // on a child of the box counts as well.
        EXPECT_TRUE(d->focusWidget() == largura || largura->isAncestorOf(d->focusWidget()));
      }
    }
    EXPECT_EQ(impressos, 0);
    EXPECT_EQ(largura->value(), 8) << "typed values stay in the fields";
    // The second generation, this time confirmed. It is made after the loop because it ends the
    // dialog's work, and its result is what goes back to the register.
    roteiro->responder(true);
    teste::clica(d, "btnGerarCartao");
    EXPECT_EQ(impressos, 1);
    EXPECT_EQ(roteiro->ultimoTexto(), "O código de identificação foi gerado com sucesso. \rPor favor, clique no botão \"OK\" no "
                                      "cadastro de usuários para salvar as alterações.");
    return d->result();
  });
  teste::clica(janela.get(), "btnCartaoIdentificacao");
  // The dialog only delivers the code to the register; this OK is what writes it to the user's
  // row.
  teste::clica(janela.get(), "BtOk");
  EXPECT_GE(valor("SELECT CODIGOALEATORIO FROM CADUSUA WHERE USUARIO = 'CHEFE'").toInt(), 1);
  EmpresaAtual.clear();
}

// The operation types of a user chosen from the users register: the marks
// toggled by a double click, Space and Enter, "&Cancela" and Esc keeping the
// previous choice, and the choice written only when the user is saved.
TEST_F(CadUsuariosJanela, TiposDeOperacaoPeloUsuario)
{
  executar("INSERT INTO CDOPERC (CODOPER, DESCRICAO, ATIVO, STNFNAODESTACA) VALUES ('001', 'VENDA', 'S', 'N')");
  executar("INSERT INTO CDOPERC (CODOPER, DESCRICAO, ATIVO, STNFNAODESTACA) VALUES ('002', 'COMPRA', 'S', 'N')");
  executar("INSERT INTO CADUSUA (USUARIO, SENHA, ATIVO, NOME) VALUES ('LIA', '" + FSenhaArmazenada("S") + "', 'S', 'LIA')");
  executar("INSERT INTO ACESSOMODULO (USUARIO, SISTEMAC, TIPOACESSO) VALUES ('LIA', 'PAG', 2)");
  // LIA begins with 002 allowed and 001 not, so each gesture below can be seen as a mark added or
  // removed.
  executar("INSERT INTO CDOPERC_CADUSUA (CODOPER, USUARIO) VALUES ('002', 'LIA')");
  abre();
  teste::clica(janela.get(), "BtAlt");
  digita("Usuario", "LIA");
  // Gives each row as code, colon and mark, for example "002:X" for an allowed type and "001:" for
  // one that is not.
  const auto marcas = [](QDialog* d) {
    auto* g = d->findChild<QTableWidget*>("GridDados");
    QStringList r;
    for (int i = 0; i < g->rowCount(); ++i) r << g->item(i, 2)->text() + ":" + g->item(i, 1)->text();
    return r;
  };
  // antes and depois are the marks on the dialog before and after the gestures; ok chooses the
  // button that ends it.
  struct Caso {
    const char* descricao;
    std::function<void(QDialog*)> gestos;
    QStringList antes, depois;
    bool ok;
  };
  // The cases share one open alteration. The second finds 001 unmarked, which shows that "Cancela"
  // dropped the first; the third finds it marked, which shows that an accepted choice is kept by
  // the register although it is not yet in the database.
  const QList<Caso> casos = {
    {"duplo clique e Cancela", [](QDialog* d) { teste::duploClique(d->findChild<QTableWidget*>("GridDados"), 0, 1); },
     {"001:", "002:X"}, {"001:X", "002:X"}, false},
    {"Espaço e Enter, OK", [](QDialog* d) {
       auto* g = d->findChild<QTableWidget*>("GridDados");
       teste::clicaCelula(g, 0, 1);
       QTest::keyClick(g, Qt::Key_Space);
       // Enter is pressed twice on row 1: the first takes the mark off and the second puts it
       // back. That is why 002 still has its X while 001 has gained one by Space.
       teste::clicaCelula(g, 1, 1);
       QTest::keyClick(g, Qt::Key_Return);
       QTest::keyClick(g, Qt::Key_Return);
     }, {"001:", "002:X"}, {"001:X", "002:X"}, true},
    // A confirmed choice comes back before it is saved; Esc keeps it.
    {"Espaço e Esc", [](QDialog* d) {
       auto* g = d->findChild<QTableWidget*>("GridDados");
       teste::clicaCelula(g, 1, 1);
       QTest::keyClick(g, Qt::Key_Space);
       QTest::keyClick(g, Qt::Key_Escape);
     }, {"001:X", "002:X"}, {"001:X", "002:"}, false},
  };
  for (const auto& c : casos) {
    TExecutorModal::setExecutor([&](QDialog* d) {
      d->show();
      d->activateWindow();
      EXPECT_EQ(d->windowTitle(), "Tipo de Operação por Usuário");
      EXPECT_EQ(marcas(d), c.antes) << c.descricao;
      c.gestos(d);
      EXPECT_EQ(marcas(d), c.depois) << c.descricao;
      // Esc has already closed the dialog in the last case, so there is no button left to click.
      // The marks can still be read because the dialog object lives until the executor returns.
      if (d->isVisible()) teste::clica(d, c.ok ? "BtOk" : "BtCancela");
      return d->result();
    });
    teste::clica(janela.get(), "BtAtivaTpOperUsua");
    // Read after each dialog: whether it was accepted or not, the table must still hold what it
    // held at the start.
    EXPECT_EQ(linhas("SELECT CODOPER FROM CDOPERC_CADUSUA WHERE USUARIO = 'LIA'"), QStringList{"002"}) << c.descricao;
  }
  teste::clica(janela.get(), "BtOk");
  EXPECT_EQ(linhas("SELECT CODOPER FROM CDOPERC_CADUSUA WHERE USUARIO = 'LIA' ORDER BY 1"), (QStringList{"001", "002"}));
}

// Importing another user's rights from the users register: Esc leaves the
// register as it was; OK copies them, shows the source's kind (disabled) and
// levels, and saving writes them as the edited user's.
TEST_F(CadUsuariosJanela, ImportacaoPeloUsuario)
{
  for (const char* c : {
         "INSERT INTO CADUSUA (USUARIO, SENHA, ATIVO, NOME) VALUES ('FONTE', '1', 'S', 'F')",
         "INSERT INTO ACESSOMODULO (USUARIO, SISTEMAC, TIPOACESSO) VALUES ('FONTE', 'PAG', 2)",
         "INSERT INTO ACESSOS (USUARIO, SISTEMAC, OPCAOMENU, NIVELACESS, EXTENSO) "
         "VALUES ('FONTE', 'PAG', 'MCOPAG', '2', 'Consultas ->Contas a Pagar')",
         "INSERT INTO ACESSOMODULO (USUARIO, SISTEMAC, TIPOACESSO) VALUES ('ALVO', 'PAG', 1)"})
    executar(c);
  executar("INSERT INTO CADUSUA (USUARIO, SENHA, ATIVO, NOME) VALUES ('ALVO', '" + FSenhaArmazenada("S") + "', 'S', 'A')");
  abre();
  teste::clica(janela.get(), "BtAlt");
  digita("Usuario", "ALVO");
  EXPECT_TRUE(w<QRadioButton>("TipoAcesso1")->isChecked());
  // One letter for each of the three kinds: X is checked and enabled, x checked and disabled, H
  // free to choose, D disabled. "HXH" therefore means that kind 1 is chosen and may still be
  // changed.
  const auto tipos = [&] {
    QString r;
    for (int i = 0; i < 3; ++i) {
      auto* t = w<QRadioButton>(QString("TipoAcesso%1").arg(i));
      r += t->isChecked() ? (t->isEnabled() ? u'X' : u'x') : (t->isEnabled() ? u'H' : u'D');
    }
    return r;
  };
  EXPECT_EQ(tipos(), "HXH");
  // First opening: left by Esc without choosing a source. Both the screen and the stored kind are
  // compared afterwards.
  TExecutorModal::setExecutor([&](QDialog* d) {
    d->show();
    QTest::keyClick(d, Qt::Key_Escape);
    return d->result();
  });
  teste::clica(janela.get(), "BtImportar");
  EXPECT_EQ(tipos(), "HXH") << "a cancelled import changes nothing";
  EXPECT_EQ(linhas("SELECT SISTEMAC, TIPOACESSO FROM ACESSOMODULO WHERE USUARIO = 'ALVO'"), QStringList{"PAG|1"});

  // The executor is replaced for the second opening, which goes through the whole import: source,
  // scope, confirmation and OK.
  TExecutorModal::setExecutor([&](QDialog* d) {
    d->show();
    auto* grade = d->findChild<QTableWidget*>("GridUsurLista");
    const int linha = grade->findItems("FONTE", Qt::MatchExactly).first()->row();
    teste::duploClique(grade, linha, 0);
    teste::clica(d, "rbSomenteModulo");
    roteiro->responder(true);
    teste::clica(d, "BtOk");
    return d->result();
  });
  teste::clica(janela.get(), "BtImportar");
  // The source's kind 2 is shown but can no longer be changed, and the other two are disabled with
  // it.
  EXPECT_EQ(tipos(), "DDx");
  auto* grade = w<QTableWidget>("GridAcessos");
  const int opcao = linhaDaGrade("MCOPAG");
  ASSERT_GE(opcao, 0);
  EXPECT_EQ(grade->item(opcao, 3)->text(), "X") << "Só Não Exclui";
  teste::clica(janela.get(), "BtOk");
  // Saving after the import keeps the copied rights. The kind changed from 1 to 2 and the option
  // row now stands under ALVO, with the source's level.
  EXPECT_EQ(estado("ALVO"), (QStringList{"CADUSUA |S|A|N|S|1", "ACESSOMODULO PAG|2", "ACESSOS MCOPAG|2|Consultas ->Contas a Pagar"}));
}

TEST(CadUsuariosEstacao, CaminhoSemHostEhOServidor)
{
  struct Caso {
    const char* caminho;
    bool estacao;
  };
  // What stands before the first colon decides. A single letter is a drive of this machine, a
  // longer word is a host, which may carry a port after a slash, and a path or alias without a
  // colon is local. So "C:\\..." is false and "servidor/3050:C:\\..." is true.
  const Caso casos[] = {
    {"/var/lib/orvalis/ORVALIS.FDB", false}, {"C:\\Orvalis\\ORVALIS.FDB", false}, {"D:/dados/x.fdb", false},
    {"servidor:/var/lib/orvalis/ORVALIS.FDB", true}, {"servidor/3050:C:\\Orvalis\\ORVALIS.FDB", true},
    {"192.168.0.10:D:\\x.fdb", true}, {"ORVALIS", false},
  };
  for (const auto& c : casos) EXPECT_EQ(TCadUsuarios::FBancoEmEstacao(c.caminho), c.estacao) << c.caminho;
}

// ---- fingerprints ----------------------------------------------------------

class CadUsuariosDigitais : public CadUsuariosJanela {
protected:
  // Both pointers are borrowed: the objects belong to the reader installed for the whole program
  // and live until PLiberaLeitorBiometrico or another installation replaces it. They are null
  // until instalaLeitor runs, since some cases need a station without a reader.
  TDispositivoEvento* disp = nullptr;
  TSenhaBiometrica* leitor = nullptr;
  // The raw pointers are taken before each std::move, because the unique_ptr is empty afterwards.
  // The reader is installed first and activated last, so a dialog opened after this finds it
  // ready.
  void instalaLeitor()
  {
    auto d = std::make_unique<TDispositivoEvento>();
    disp = d.get();
    auto l = std::make_unique<TLeitorCapturaEvento>(std::move(d));
    leitor = l.get();
    PDefineLeitorBiometrico(std::move(l));
    leitor->Ativar();
  }
};

TEST_F(CadUsuariosDigitais, SemLeitorAvisaERegistraPeloLeitorRoteirizado)
{
  // Gives another user the template "X", so a capture of "X" has an owner in the database when it
  // is compared.
  executar("INSERT INTO CADUSUA (USUARIO, SENHA, ATIVO, DIGITAL1, DIGITAL2, DIGITAL3) VALUES ('OUTRO', '1', 'S', 'X', 'X', 'X')");
  abre();
  teste::clica(bt("BtInc"));
  teste::clica(bt("BtCadDigitais"));
  EXPECT_EQ(roteiro->ultimoTexto(),
            "Não foi identificado um leitor digital instalado.\rPara maiores informações entre em contato com o suporte.");

  instalaLeitor();
  int passos = 0;
  TExecutorModal::setExecutor([&](QDialog* d) {
    auto* cad = qobject_cast<TCadDigitais*>(d);
    EXPECT_EQ(cad->mensagem(), "Dispositivo pronto.");
    cad->show();
    teste::clica(cad, "BtnCadastrar");
    // A finger of another user is refused before the next step.
    disp->le("X");
    EXPECT_EQ(cad->mensagem(), "Posicione o dedo mais 2 vezes.");
    // The first capture of "X" is counted like any other and the second brings the refusal. The
    // templates collected so far are thrown away, so three full captures of the new finger are
    // needed after it.
    disp->le("X");
    EXPECT_EQ(roteiro->ultimoTexto(), "Digital já cadastrada na base de dados.");
    EXPECT_EQ(cad->mensagem(), "Informe outra digital no leitor biométrico.");
    EXPECT_TRUE(leitor->Digitais.vazia());
    for (int i = 0; i < 3; ++i) disp->le("NOVA");
    EXPECT_EQ(cad->mensagem(), "Captura realizada com sucesso.");
    ++passos;
    // Returns Accepted itself, because the test does not press the dialog's own closing button;
    // the register then takes the three templates.
    return int(QDialog::Accepted);
  });
  digita("Usuario", "LIA");
  digita("Senha", "S");
  digita("ReSenha", "S");
  teste::clica(bt("BtCadDigitais"));
  EXPECT_EQ(passos, 1);
  // Closed: nothing of the dialog stays attached to the shared reader.
  EXPECT_FALSE(leitor->OnCaptura);
  EXPECT_FALSE(leitor->OnResultado);
  teste::clica(bt("BtOk"));
  EXPECT_EQ(linhas("SELECT DIGITAL1, DIGITAL2, DIGITAL3 FROM CADUSUA WHERE USUARIO = 'LIA'"), QStringList{"NOVA|NOVA|NOVA"});
}

// The fingerprint register opened from the users register, its buttons and
// message through enrolment, a refused capture, a test and a restart; on an
// inactive reader only the restart and "&Sair" are offered.
TEST_F(CadUsuariosDigitais, EstadosPeloUsuario)
{
  executar("INSERT INTO CADUSUA (USUARIO, SENHA, ATIVO, NOME) VALUES ('LIA', '" + FSenhaArmazenada("S") + "', 'S', 'LIA')");
  instalaLeitor();
  abre();
  teste::clica(janela.get(), "BtAlt");
  digita("Usuario", "LIA");
  const QStringList nomes = {"BtReativarLeitor", "BtnCadastrar", "BtnTestar", "BtnOK"};
  int abertos = 0;
  TExecutorModal::setExecutor([&](QDialog* d) {
    ++abertos;
    d->show();
    // The caption of the enrolment button and the message are part of the state: the caption
    // changes from "&Inclusão" to "&Alteração" once three captures are complete, and stays so for
    // the rest of the steps.
    const auto estado = [&] {
      return estadoDosControles(d, nomes) + " " + d->findChild<QPushButton*>("BtnCadastrar")->text() + " " + d->findChild<QLabel*>("LbMensagem")->text();
    };
    struct Passo {
      const char* descricao;
      std::function<void()> acao;
      QString esperado;
    };
    const QList<Passo> passos = {
      {"aberto", [] {}, "HHHH &Inclusão Dispositivo pronto."},
      {"Inclusão pelo F3", [&] { QTest::keyClick(d, Qt::Key_F3); }, "HDDH &Inclusão Posicione o dedo 3 vezes."},
      {"primeira captura", [&] { disp->le("A"); }, "HDDH &Inclusão Posicione o dedo mais 2 vezes."},
      {"outro dedo", [&] { disp->le("B"); }, "HHHH &Inclusão Digital não confere com digital anterior."},
      {"Inclusão de novo", [&] { teste::clica(d, "BtnCadastrar"); }, "HDDH &Inclusão Posicione o dedo 3 vezes."},
      {"três capturas", [&] {
         for (int i = 0; i < 3; ++i) disp->le("A");
       }, "HHHH &Alteração Captura realizada com sucesso."},
      {"Testar", [&] { teste::clica(d, "BtnTestar"); }, "HDDH &Alteração Posicione o dedo para testar digitais."},
      {"dedo conferido", [&] { disp->le("A"); }, "HHHH &Alteração Digitais comparadas com sucesso."},
      {"Reativar Leitor", [&] { teste::clica(d, "BtReativarLeitor"); }, "HHHH &Alteração Reativação feita com sucesso."},
    };
    for (const auto& p : passos) {
      p.acao();
      EXPECT_EQ(estado(), p.esperado) << p.descricao;
    }
    teste::clica(d, "BtnOK");
    return d->result();
  });
  teste::clica(janela.get(), "BtCadDigitais");
  // The templates already taken: the dialog reads "&Alteração" and, on an
  // inactive reader, offers only the restart and "&Sair".
  leitor->Desativar();
  TExecutorModal::setExecutor([&](QDialog* d) {
    ++abertos;
    d->show();
    QString r;
    // Reads whether each button is enabled without looking at visibility. The first and the last
    // letter are the restart and the way out; enrolment and test stay closed.
    for (const QString& n : nomes) r += d->findChild<QPushButton*>(n)->isEnabled() ? u'H' : u'D';
    EXPECT_EQ(r, "HDDH");
    EXPECT_EQ(d->findChild<QPushButton*>("BtnCadastrar")->text(), "&Alteração");
    EXPECT_EQ(d->findChild<QLabel*>("LbMensagem")->text(), "Nenhum dispositivo Ativado!");
    // Leaving the second dialog by Esc must not lose what the first one took: the save below still
    // writes the three templates.
    QTest::keyClick(d, Qt::Key_Escape);
    return d->result();
  });
  teste::clica(janela.get(), "BtCadDigitais");
  EXPECT_EQ(abertos, 2);
  teste::clica(janela.get(), "BtOk");
  EXPECT_EQ(linhas("SELECT DIGITAL1, DIGITAL2, DIGITAL3 FROM CADUSUA WHERE USUARIO = 'LIA'"), QStringList{"A|A|A"});
}

TEST_F(CadUsuariosDigitais, PropriasDigitaisNaoSaoCandidatasETesteSemDigitais)
{
  executar("INSERT INTO CADUSUA (USUARIO, SENHA, ATIVO, DIGITAL1, DIGITAL2, DIGITAL3) VALUES ('LIA', '1', 'S', 'D', 'D', 'D')");
  instalaLeitor();
  // The dialog is used without the register here, so the test has to pair PAbre and PFecha itself.
  // PAbre receives the templates already taken and the name of the user they belong to.
  TCadDigitais vazio(cn());
  vazio.PAbre({}, "NOVO");
  vazio.show();
  teste::clica(&vazio, "BtnTestar");
  EXPECT_EQ(vazio.mensagem(), "Não existem digitais cadastradas.");
  // With nothing to compare against, the reader must not be left waiting for a finger.
  EXPECT_EQ(leitor->Operacao, TSenhaBiometrica::opNenhuma);
  // Both dialogs attach themselves to the same shared reader, so the first is closed before the
  // second one opens.
  vazio.PFecha();

  TCadDigitais cad(cn());
  // LIA's templates are in the database under her own name. Passing that name is what lets her
  // enrol the same finger again; under another name this would be the refusal for a finger already
  // registered.
  cad.PAbre({"D", "D", "D"}, "LIA");
  cad.show();
  teste::clica(&cad, "BtnCadastrar");
  for (int i = 0; i < 3; ++i) disp->le("D");
  EXPECT_EQ(cad.mensagem(), "Captura realizada com sucesso.");
  EXPECT_EQ(cad.FResultado(), (TDigitais{"D", "D", "D"}));
  cad.PFecha();
  EXPECT_FALSE(leitor->OnResultado);
}

// ---- identification card ---------------------------------------------------

TEST_F(CadUsuariosJanela, CartaoConfiguracaoECodigoNovo)
{
  TfrmGeraCartaoIdentificacao dlg;
  dlg.PCarrega("JOAO", 0);
  dlg.show();
  auto campo = [&dlg](const char* n) { return dlg.findChild<QDoubleSpinBox*>(n); };
  dlg.findChild<QPushButton*>("btnConfigurar")->click();
  // The width is the one wrong value here. The height and the left margin are valid and must
  // survive the refusal, as the parameters read further down show.
  campo("edtLargura")->setValue(7.5);
  campo("edtAltura")->setValue(4);
  campo("edtMargemEsq")->setValue(0.5);
  dlg.findChild<QPushButton*>("btnOK")->click();
  EXPECT_EQ(roteiro->ultimoTexto(), "A largura não pode ser menor que 8 centímetros.");
  EXPECT_EQ(campo("edtLargura")->value(), 8);
  // The width was corrected to 8 by the refusal, so this OK gets past it and stops at the next bad
  // field. The third OK is pressed without touching anything and succeeds, so the margin was
  // corrected as well.
  campo("edtMargemInf")->setValue(-1);
  dlg.findChild<QPushButton*>("btnOK")->click();
  EXPECT_EQ(roteiro->ultimoTexto(), "A margem inferior não pode ser menor que zero.");
  dlg.findChild<QPushButton*>("btnOK")->click();
  EXPECT_EQ(roteiro->ultimoTexto(), "Dados gravados com sucesso.");
  // Read from the parameters and not from the fields, to show that the third OK stored the values.
  EXPECT_DOUBLE_EQ(TParametrosBO::get()->getParaDiv("CONFIGCARTAOIDENT_LARGURA")->GetCampoFloat(), 8.0);
  EXPECT_DOUBLE_EQ(TParametrosBO::get()->getParaDiv("CONFIGCARTAOIDENT_MARGEMESQ")->GetCampoFloat(), 0.5);

  // The card: a new code other than the previous one, its text in Base64
  // handed to the bar code; "No" changes nothing.
  QStringList conteudos;
  TConfigCartao usado;
  // Keeps the settings and the text that would be printed. An empty list after the refusal shows
  // that the output was not called at all.
  TfrmGeraCartaoIdentificacao::PDefineSaida([&](const TConfigCartao& c, const QString& t) {
    usado = c;
    conteudos << t;
  });
  roteiro->responder(false);
  dlg.PGeraCodigo();
  EXPECT_TRUE(conteudos.isEmpty());
  EXPECT_EQ(dlg.codigoGerado(), 0);
  // The code changes from one run to the next, so the range is checked over forty generations.
  // PCarrega is called each time to start again from a user without a code.
  for (int i = 0; i < 40; ++i) {
    dlg.PCarrega("JOAO", 0);
    roteiro->responder(true);
    dlg.PGeraCodigo();
    EXPECT_GE(dlg.codigoGerado(), 1);
    EXPECT_LE(dlg.codigoGerado(), 99);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(conteudos.last(), usuarios::FTextoCartao(dlg.codigoGerado(), "JOAO"));
  }
  EXPECT_EQ(usado.largura, 8);
  EXPECT_EQ(usado.altura, 4);
  EXPECT_EQ(usuarios::FTextoCartao(7, "JOAO"), "MDckSk9BTw==");
  // One value for each of the 12 characters plus the start, check and stop symbols of Code 128.
  EXPECT_EQ(TCodigoBarras128::FValores("MDckSk9BTw==").size(), 12 + 3);

  // The page itself: a one-page PDF of the card's size.
  const QString pdf = QFileInfo(caminhoBanco()).absolutePath() + "/cartao.pdf";
  ASSERT_TRUE(TfrmGeraCartaoIdentificacao::PExportaPdf(pdf, usado, "MDckSk9BTw=="));
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  // Counts page objects in the raw file. The character after "/Page" is part of the search, a line
  // break or a space, so the "/Type /Pages" node of the page tree is not counted.
  EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page "), 1);
}

// ---- the window inside the main window, lists, video, printing -----------

TEST_F(CadUsuariosJanela, AtivacaoCentralizaNaAreaPrincipalEAjustaBotoes)
{
  // The main window is local, so it and the windows inside it are destroyed at the end of the
  // test, before TearDown closes the connections. The register is made with new and given to
  // addSubWindow, which takes it over; that is why the fixture's janela is not used.
  QMainWindow principal;
  auto* mdi = new QMdiArea(&principal);
  principal.setCentralWidget(mdi);
  principal.resize(1600, 1100);
  principal.show();
  QMdiSubWindow* outra = mdi->addSubWindow(new QWidget);
  outra->resize(200, 100);
  outra->show();
  auto* cad = new TCadUsuarios(cn(), &barra);
  QMdiSubWindow* sub = mdi->addSubWindow(cad);
  sub->show();
  mdi->setActiveSubWindow(sub);
  // Worked out at each call from the sizes of the moment. A window larger than the area goes to 0
  // instead of a negative position: an area 1000 wide gives (1000 - 400) / 2 = 300 for a window of
  // 400, and 0 for one of 1200.
  const auto centro = [&] {
    const QSize area = mdi->viewport()->size();
    return QPoint(qMax(0, (area.width() - sub->width()) / 2), qMax(0, (area.height() - sub->height()) / 2));
  };
  EXPECT_EQ(sub->pos(), centro());
  EXPECT_TRUE(cad->findChild<QPushButton*>("BtInc")->isEnabled());

  // Moved away and rights lowered while another window was active: the
  // next activation brings it back to the centre with the buttons of the level.
  sub->move(centro() + QPoint(37, 23));
  // The other window is activated first because activating a window that is already active would
  // change nothing. The user and level are lowered in between, so the buttons can only be right if
  // they are worked out again on activation.
  mdi->setActiveSubWindow(outra);
  UsuarioAtual = "JOSE";
  TTabelaAcessos::get()->definir("CADUSUARIOS", "1");
  mdi->setActiveSubWindow(sub);
  EXPECT_EQ(sub->pos(), centro());
  EXPECT_FALSE(cad->findChild<QPushButton*>("BtInc")->isEnabled());
  EXPECT_TRUE(cad->findChild<QPushButton*>("BtPesq")->isEnabled());
}

TEST_F(CadUsuariosJanela, SairDoTipoDeAcessoLevaAoNome)
{
  abre();
  teste::clica(bt("BtInc"));
  // Tab and Enter must both lead to the name, although the controls that follow in the window
  // could be reached first.
  const std::pair<int, const char*> saidas[] = {{Qt::Key_Tab, "Tab"}, {Qt::Key_Return, "Enter"}};
  for (const auto& [tecla, nome] : saidas) {
    auto* tipo = w<QRadioButton>("TipoAcesso1");
    tipo->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(tipo->hasFocus());
    QTest::keyClick(tipo, Qt::Key(tecla));
    EXPECT_TRUE(w<QLineEdit>("Nome")->hasFocus()) << nome;
  }
  // Enter leaves the date and order-type boxes for the next control, Up comes back.
  for (const char* caixa : {"MudarDataNao", "Tipo51"}) {
    auto* c = w<QAbstractButton>(caixa);
    c->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(c->hasFocus()) << caixa;
    QTest::keyClick(c, Qt::Key_Return);
    // The next control is not named: it is enough that the focus has moved and that Up brings it
    // back to the starting box.
    QWidget* proximo = QApplication::focusWidget();
    EXPECT_NE(proximo, c) << caixa;
    QTest::keyClick(proximo, Qt::Key_Up);
    EXPECT_TRUE(c->hasFocus()) << caixa;
  }
}

TEST_F(CadUsuariosJanela, ForaDoServidorNaoIncluiAlteraNemExclui)
{
  executar("INSERT INTO CADUSUA (USUARIO, SENHA, ATIVO) VALUES ('RITA', '1', 'S')");
  // Puts in place a table with just the two columns this rule reads, holding one row that each
  // case then updates.
  executar("RECREATE TABLE PARAWEB (CLIENTESERVIDOR VARCHAR(20), UTILIZAINTEGWEBSERVICE VARCHAR(1))");
  executar("INSERT INTO PARAWEB VALUES ('SERVIDOR', 'N')");
  struct Caso {
    const char* lado;
    const char* webService;
    bool mantem;
  };
  const Caso casos[] = {
    {"SERVIDOR", "N", true},
    {"CLIENTE", "N", false},
    {"", "N", false},
    {"CLIENTE", "S", true}, // integrated by the web service: the rule does not apply
  };
  for (const auto& c : casos) {
    executar(QString("UPDATE PARAWEB SET CLIENTESERVIDOR = '%1', UTILIZAINTEGWEBSERVICE = '%2'").arg(c.lado, c.webService));
    abre();
    // The state is read three times, at opening, with a user shown and after the cancel, because
    // each change of mode sets the buttons again. The user is still the ADMIN of SetUp, so the
    // rule holds for him too, while searching, consulting and listing remain open.
    for (const char* n : {"BtInc", "BtAlt", "BtExc"}) EXPECT_EQ(bt(n)->isEnabled(), c.mantem) << c.lado << c.webService << n;
    for (const char* n : {"BtPesq", "btnConsultar", "BtLista"}) EXPECT_TRUE(bt(n)->isEnabled()) << c.lado << n;
    mostra("RITA");
    for (const char* n : {"BtAlt", "BtExc"}) EXPECT_EQ(bt(n)->isEnabled(), c.mantem) << "shown " << c.lado << c.webService << n;
    roteiro->responder(true);
    teste::clica(bt("BtCancelar"));
    for (const char* n : {"BtInc", "BtAlt", "BtExc"}) EXPECT_EQ(bt(n)->isEnabled(), c.mantem) << "cancelled " << c.lado << n;
    janela.reset();
  }
}

TEST_F(CadUsuariosJanela, FilialEPerfilVaziosAbremALista)
{
  // Switches on the delivery control, on which the profile field and its list depend; the loop
  // checks that the list is visible before using it.
  executar("UPDATE PARAFAT SET UTILIZACONTROLEENTREGA = 'S'");
  executar("INSERT INTO PERFILCE (CODPERFIL, DESCRICAO) VALUES ('0003', 'ROTA NORTE')");
  const QString filial = valor("SELECT FIRST 1 CODEMPRESA FROM FILIAIS ORDER BY CODEMPRESA").toString().trimmed();
  ASSERT_FALSE(filial.isEmpty());
  abre();
  teste::clica(bt("BtInc"));
  // mensagem empty means that the entry is accepted, and then mostrado and descricao are what the
  // field and the list must show. abreLista tells the cases where an empty field opens the list
  // for the user to choose from.
  struct Caso {
    const char* campo;
    const char* lista;
    QString digitado, mostrado, descricao, mensagem;
    bool abreLista;
  };
  // The branch code is typed without its leading zeros and must come back in its stored form. The
  // profile is filled to four places, "3" becoming "0003"; of "123" just the first two digits
  // enter the field, so it ends as "0012". An unknown code is still completed, but keeps the focus
  // and gets the message.
  const Caso casos[] = {
    {"CodEmpresa", "MostraEmpresa", "", "", "", "", true},
    {"CodEmpresa", "MostraEmpresa", QString::number(filial.toInt()), filial,
     valor("SELECT NOMEEMPRESA FROM FILIAIS WHERE CODEMPRESA = '" + filial + "'").toString().trimmed(), "", false},
    {"CodEmpresa", "MostraEmpresa", "98", "98", "", "Filial não cadastrada.", false},
    {"CodPerfilCE", "MostraPerfilCE", "", "", "", "", true},
    {"CodPerfilCE", "MostraPerfilCE", "3", "0003", "ROTA NORTE", "", false},
    {"CodPerfilCE", "MostraPerfilCE", "7", "0007", "", "Perfil de controle de entregas não cadastrado.", false},
    {"CodPerfilCE", "MostraPerfilCE", "123", "0012", "", "Perfil de controle de entregas não cadastrado.", false}, // two typed at most
  };
  for (const auto& c : casos) {
    auto* lista = w<QComboBox>(c.lista);
    ASSERT_TRUE(lista->isVisible()) << c.lista;
    const int mensagensAntes = roteiro->caixas().size();
    digita(c.campo, c.digitado);
    EXPECT_EQ(lista->view()->isVisible(), c.abreLista) << c.campo << " '" << c.digitado.toStdString() << "'";
    // Closes the list before going on: an open popup keeps the keyboard to itself and would take
    // the typing of the next case.
    lista->hidePopup();
    EXPECT_EQ(w<QLineEdit>(c.campo)->text(), c.mostrado) << c.campo;
    if (!c.mensagem.isEmpty()) {
      EXPECT_EQ(roteiro->ultimoTexto(), c.mensagem);
      EXPECT_TRUE(w<QLineEdit>(c.campo)->hasFocus());
    } else {
      EXPECT_EQ(roteiro->caixas().size(), mensagensAntes) << c.campo << " '" << c.digitado.toStdString() << "'";
      EXPECT_EQ(lista->currentText(), c.descricao) << c.campo;
    }
  }
  // A stored profile survives loading and saving unchanged; picked from the list it is written whole.
  roteiro->responder(true);
  teste::clica(bt("BtCancelar"));
  executar("INSERT INTO CADUSUA (USUARIO, SENHA, ATIVO, CODPERFILCE) VALUES ('ENTREGA', '1', 'S', '0003')");
  teste::clica(bt("BtAlt"));
  digita("Usuario", "ENTREGA");
  // The stored code has four characters although the user may type just two, so loading must not
  // be cut by the limit on typing.
  EXPECT_EQ(w<QLineEdit>("CodPerfilCE")->text(), "0003");
  EXPECT_EQ(w<QComboBox>("MostraPerfilCE")->currentText(), "ROTA NORTE");
  teste::clica(bt("BtOk"));
  EXPECT_EQ(valor("SELECT CODPERFILCE FROM CADUSUA WHERE USUARIO = 'ENTREGA'").toString(), "0003");
}

TEST_F(CadUsuariosJanela, VideoDeTreinamentoSoPorHttp)
{
  QList<QUrl> abertas;
  // Takes the place of the system's opening of addresses, so no browser is started. Returning true
  // reports success, which means that a message in this test comes from the check of the address
  // and not from a failed opening.
  PDefineAbridorUrl([&](const QUrl& u) {
    abertas << u;
    return true;
  });
  struct Caso {
    const char* url; // nullptr: the screen has no video
    bool abre;
    bool avisa;
  };
  // Addresses beginning with http or https are opened without a message, other forms are refused
  // with one, and a screen without a video row does neither.
  const Caso casos[] = {
    {nullptr, false, false},
    {"https://videos.exemplo.com.br/cadastro-usuarios", true, false},
    {"http://videos.exemplo.com.br/usuarios?p=1", true, false},
    {"file:///etc/passwd", false, true},
    {"cmd.exe /c calc", false, true},
  };
  abre();
  for (const auto& c : casos) {
    // Leaves at most one row for the screen, so the address read is that of the current case.
    executar("DELETE FROM VIDEOS_TREINAMENTO");
    if (c.url) executar(QString("INSERT INTO VIDEOS_TREINAMENTO (NOME_FORM, URL_VIDEO) VALUES ('CADUSUA', '%1')").arg(c.url));
    abertas.clear();
    const int mensagensAntes = roteiro->caixas().size();
    teste::clica(bt("btnVideoTrei"));
    EXPECT_EQ(abertas.size(), c.abre ? 1 : 0) << (c.url ? c.url : "none");
    if (c.abre) EXPECT_EQ(abertas.first().toString(), QString(c.url));
    EXPECT_EQ(roteiro->caixas().size(), mensagensAntes + (c.avisa ? 1 : 0)) << (c.url ? c.url : "none");
    if (c.avisa) EXPECT_TRUE(roteiro->ultimoTexto().startsWith("Ocorreu um erro ao tentar abrir a URL do vídeo\r")) << roteiro->ultimoTexto().toStdString();
  }
  // An empty function takes the test's opener away. It captured the local list abertas by
  // reference, so it must not remain installed after the test ends.
  PDefineAbridorUrl({});
}

TEST_F(CadUsuariosJanela, ListaDeAcessosPelaJanela)
{
  executar("INSERT INTO ACESSOS (USUARIO, SISTEMAC, OPCAOMENU, NIVELACESS, EXTENSO) VALUES ('ANA', 'PAG', 'MCOPAG', '1', 'Consultas ->Contas a Pagar')");
  // The printer's port is set to a file beside the test database, so what would go to the printer
  // can be read back as text.
  const QString arquivo = QFileInfo(caminhoBanco()).absolutePath() + "/lista_janela.prn";
  executar(QString("INSERT INTO RELATORP (SISTEMA, OPCAOMENU, CONFIGLOCAL, TAMANHOFORM, LINHASCABECALHO, LINHASRODAPE, PORTA) "
                   "VALUES ('PAG', 'CadUsuar', '*DEFAULT*', 66, 0, 0, '%1')").arg(arquivo));
  const QString opcaoAntes = OpcaoImpressao;
  QString destino;
  QStringList mostradas;
  // Acts as the destination dialog: it records which dialog was asked for and puts the choice in
  // the global OpcaoImpressao, where the printing reads it. destino is captured by reference, so
  // the same executor serves both runs.
  TExecutorModal::setExecutor([&](QDialog* d) {
    mostradas << d->metaObject()->className();
    if (auto* t = qobject_cast<TTelaImp*>(d)) EXPECT_EQ(t->chave(), "CadUsuarios");
    OpcaoImpressao = destino;
    return int(destino == "C" ? QDialog::Rejected : QDialog::Accepted);
  });
  abre();
  // Cancelled at the destination: nothing is printed.
  destino = "C";
  teste::clica(bt("BtLista"));
  EXPECT_EQ(mostradas, QStringList{"TTelaImp"});
  EXPECT_FALSE(QFile::exists(arquivo));
  // To the printer (here the port file), by F6 as by the button.
  destino = "I";
  // The second dialog in the list shows that the key goes the same way as the button, with the
  // destination asked again.
  QTest::keyClick(janela.get(), Qt::Key_F6);
  EXPECT_EQ(mostradas, (QStringList{"TTelaImp", "TTelaImp"}));
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString texto = QString::fromLatin1(f.readAll());
  // Looks for the part of the title between accented letters, whose bytes depend on the printer's
  // code page. The data line is compared with its spaces, because the report sets its columns by
  // position.
  EXPECT_TRUE(texto.contains("rio de Usu")) << texto.toStdString(); // the title, in the printer's code page
  EXPECT_TRUE(texto.contains("ANA          PAG       MCOPAG         1         Consultas ->Contas a Pagar")) << texto.toStdString();
  // Puts back the global that the executor changed.
  OpcaoImpressao = opcaoAntes;
}

TEST_F(CadUsuariosJanela, CartaoVaiParaAPreviaDeUmaPagina)
{
  TfrmGeraCartaoIdentificacao::PDefineSaida({}); // the real preview
  int paginas = -1;
  QSizeF tamanho;
  QString titulo;
  // The preview is inspected without being shown. updatePreview makes the widget lay the pages
  // out, so that pageCount has something to count. A missing export action is not reported here
  // but by the file that cannot be opened at the end.
  TExecutorModal::setExecutor([&](QDialog* d) {
    auto* previa = qobject_cast<QPrintPreviewDialog*>(d);
    if (!previa) return int(QDialog::Rejected);
    titulo = previa->windowTitle();
    tamanho = previa->printer()->pageLayout().pageSize().size(QPageSize::Millimeter);
    auto* widget = previa->findChild<QPrintPreviewWidget*>();
    widget->updatePreview();
    paginas = widget->pageCount();
    // Kept as a PDF from the preview: the name is completed with its extension.
    auto* exporta = previa->findChild<QAction*>("actExportaPdf");
    if (exporta) exporta->trigger();
    return int(QDialog::Accepted);
  });
  const QString pdf = QFileInfo(caminhoBanco()).absolutePath() + "/cartao_previa";
  // Answers the "save as" question with a name that has no extension; the file is then looked for
  // with ".pdf" added.
  TExecutorModal::setArquivoSalvar([&](const QString&, const QString&) { return pdf; });
  TfrmGeraCartaoIdentificacao dlg;
  dlg.PCarrega("JOAO", 0);
  roteiro->responder(true);
  dlg.PGeraCodigo();
  EXPECT_GE(dlg.codigoGerado(), 1);
  EXPECT_EQ(titulo, "Cartão de identificação");
  EXPECT_EQ(paginas, 1);
  const double largura = TParametrosBO::get()->getParaDiv("CONFIGCARTAOIDENT_LARGURA")->GetCampoFloat();
  const double altura = TParametrosBO::get()->getParaDiv("CONFIGCARTAOIDENT_ALTURA")->GetCampoFloat();
  // The settings are in centimetres and the page is measured in millimetres, so a width of 8 must
  // give 80. Half a millimetre is allowed for the rounding of the page size.
  EXPECT_NEAR(tamanho.width(), largura * 10.0, 0.5);
  EXPECT_NEAR(tamanho.height(), altura * 10.0, 0.5);
  QFile f(pdf + ".pdf");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page "), 1);
}

TEST_F(CadUsuariosJanela, LegendasDePreVenda)
{
  const QString filial = valor("SELECT FIRST 1 CODEMPRESA FROM FILIAIS ORDER BY CODEMPRESA").toString().trimmed();
  EmpresaAtual = filial;
  // One row for the branch, inserted once; the cases change its number by UPDATE.
  executar("INSERT INTO PARADIVEMP (ID_CODEMPRESA, ID_DESCRICAO, TIPO, CAMPOINTEGER) VALUES ('" + filial + "', 'UTILIZADAV', 'I', 1)");
  struct Caso {
    const char* pafEcf; // nullptr: the branch has no fiscal-printer row
    int dav;
    bool preVenda;
  };
  // The pre-sale wording needs the number to be exactly 1 and the fiscal mark not to be "S". A
  // branch without a PARAMECF row counts like "N", and the number 2 does not count as switched on.
  const Caso casos[] = {
    {nullptr, 1, true}, {"N", 1, true}, {"S", 1, false}, {"N", 0, false}, {nullptr, 2, false},
  };
  for (const auto& c : casos) {
    executar("DELETE FROM PARAMECF");
    if (c.pafEcf) executar(QString("INSERT INTO PARAMECF (CODEMPRESA, UTILIZAPAFECF) VALUES ('%1', '%2')").arg(filial, c.pafEcf));
    executar(QString("UPDATE PARADIVEMP SET CAMPOINTEGER = %1 WHERE ID_DESCRICAO = 'UTILIZADAV'").arg(c.dav));
    // A new window for each case, because the captions are checked as they stand at opening, after
    // the parameters were changed.
    abre();
    EXPECT_EQ(w<QCheckBox>("Tipo55")->text(), c.preVenda ? "55- Pré-Venda" : "55- PDV") << (c.pafEcf ? c.pafEcf : "-") << c.dav;
    EXPECT_EQ(w<QCheckBox>("ckAlteraDescProd")->text(),
              c.preVenda ? "Altera descrição do produto no Orçamento/Pré-venda/NF" : "Altera Descrição Produto no Orçamento/NF")
      << (c.pafEcf ? c.pafEcf : "-") << c.dav;
    janela.reset();
  }
  EmpresaAtual.clear();
}

TEST_F(CadUsuariosDigitais, ReativarLeitor)
{
  struct Caso {
    bool comLeitor;
    bool reabre;
    QString aviso, situacao;
  };
  // The three outcomes: no reader installed, a reader that opens again, and one that does not. An
  // empty aviso means that no box may appear; situacao is the text left on the dialog.
  const Caso casos[] = {
    {false, false, "Não foi encontrado leitor biométrico para ativar.\rVerifique se o leitor esta instalado corretamente e reinicie o sistema.",
     "Reativação não realizada."},
    {true, true, "", "Reativação feita com sucesso."},
    {true, false, "Reativação não realizada.\rVerifique se o leitor esta instalado corretamente.", "Reativação não realizada."},
  };
  for (const auto& c : casos) {
    // Each case starts without a reader, so the one installed by the case before cannot answer for
    // it.
    PLiberaLeitorBiometrico();
    if (c.comLeitor) instalaLeitor();
    TCadDigitais cad(cn());
    cad.PAbre({}, "LIA");
    // Changed after the reader was activated and the dialog opened, so it is the reopening that
    // fails and not the first activation.
    if (c.comLeitor) disp->abre = c.reabre;
    const int mensagensAntes = roteiro->caixas().size();
    QTest::keyClick(&cad, Qt::Key_F2);
    EXPECT_EQ(cad.mensagem(), c.situacao);
    if (c.aviso.isEmpty()) EXPECT_EQ(roteiro->caixas().size(), mensagensAntes);
    else EXPECT_EQ(roteiro->ultimoTexto(), c.aviso);
    // The buttons stay enabled after a failure as well, so the user can try the restart again
    // without closing the dialog.
    for (const char* n : {"BtReativarLeitor", "BtnCadastrar", "BtnTestar"})
      EXPECT_TRUE(cad.findChild<QPushButton*>(n)->isEnabled()) << n << " " << c.situacao.toStdString();
    if (c.comLeitor && c.reabre) {
      EXPECT_TRUE(leitor->LeitorAtivo());
      EXPECT_FALSE(leitor->OnCaptura);
    }
    cad.PFecha();
  }
}

TEST_F(CadUsuariosJanela, UsuarioApagadoPorOutraEstacaoAoGravar)
{
  executar("INSERT INTO CADUSUA (USUARIO, SENHA, ATIVO, NOME) VALUES ('DORA', '1', 'S', 'D')");
  abre();
  teste::clica(bt("BtAlt"));
  digita("Usuario", "DORA");
  ASSERT_EQ(janela->modo(), "A");
  teste::clica(w<QRadioButton>("TipoAcesso2"));
  // A mark on the grid gives the save an option row to write, so a save that did not check the
  // user first would leave rights behind for a user who no longer exists.
  teste::duploClique(w<QTableWidget>("GridAcessos"), linhaDaGrade("MCOPAG"), 3);
  w<QLineEdit>("Nome")->setText("DORA NOVA");
  // Another workstation deletes her meanwhile.
  executar("DELETE FROM CADUSUA WHERE USUARIO = 'DORA'");
  teste::clica(bt("BtOk"));
  EXPECT_EQ(roteiro->ultimoTexto(), "Erro ao gravar os Acessos.\rMotivo: O usuário DORA não está mais cadastrado.");
  // estado covers the user's row and the three rights tables, so an empty list shows that nothing
  // was created again, not even partly.
  EXPECT_TRUE(estado("DORA").isEmpty());
  // What was typed stays on the screen.
  EXPECT_EQ(janela->modo(), "A");
  EXPECT_EQ(w<QLineEdit>("Nome")->text(), "DORA NOVA");
}

TEST_F(CadUsuariosJanela, ReplicacaoMarcadaOuDesfeitaPeloCancelamento)
{
  // All three start with the same value in ALFA. It is what tells afterwards who was saved or
  // received rights, as it is expected empty for those and unchanged for the one left out.
  for (const char* u : {"CHEFE", "B1", "B2"})
    executar(QString("INSERT INTO CADUSUA (USUARIO, SENHA, ATIVO, ALFA) VALUES ('%1', '1', 'S', '97386')").arg(u));
  abre();
  // Marks the receivers in the replication dialog.
  QStringList aMarcar;
  // Reads aMarcar by reference, so each alteration sets the names to tick without installing the
  // executor again.
  TExecutorModal::setExecutor([&](QDialog* d) {
    auto* marcas = qobject_cast<TFrmPermUsua*>(d);
    if (!marcas) return int(QDialog::Rejected);
    marcas->show();
    auto* grade = marcas->findChild<QTableWidget*>("DBGPermissao");
    // A click on the first column ticks; Space there unticks and ticks again.
    for (const auto& u : aMarcar) {
      const int linha = grade->findItems(u, Qt::MatchExactly).first()->row();
      // The click ticks, the first Space unticks and the second ticks again, so each name ends up
      // marked and both ways of marking are tried.
      teste::clicaCelula(grade, linha, 0);
      EXPECT_EQ(grade->item(linha, 0)->checkState(), Qt::Checked) << u.toStdString();
      QTest::keyClick(grade, Qt::Key_Space);
      EXPECT_EQ(grade->item(linha, 0)->checkState(), Qt::Unchecked) << u.toStdString();
      QTest::keyClick(grade, Qt::Key_Space);
    }
    teste::clica(marcas, "BtOk");
    return marcas->result();
  });
  // The whole alteration up to the replication dialog, left unsaved so that the caller decides
  // between cancelling and OK. An empty name opens the dialog and confirms it without a mark.
  const auto alteraChefe = [&](const QString& marcar) {
    teste::clica(bt("BtAlt"));
    digita("Usuario", "CHEFE");
    teste::clica(w<QRadioButton>("TipoAcesso2"));
    // "Só Não Exclui" on the payables query, unless already saved (a click toggles)
    if (valor("SELECT COUNT(*) FROM ACESSOS WHERE USUARIO = 'CHEFE'").toInt() == 0)
      teste::duploClique(w<QTableWidget>("GridAcessos"), linhaDaGrade("MCOPAG"), 3);
    aMarcar = marcar.isEmpty() ? QStringList{} : QStringList{marcar};
    teste::clica(bt("BtAcesso"));
  };
  // B2 is marked and the operation cancelled: the marks are forgotten.
  alteraChefe("B2");
  roteiro->responder(true);
  teste::clica(bt("BtCancelar"));
  // Saves without marking anybody. Had the mark on B2 survived the cancel, this save would give
  // him the rights.
  alteraChefe("");
  teste::clica(bt("BtOk"));
  // B1 marked and saved: he receives the same rights.
  alteraChefe("B1");
  teste::clica(bt("BtOk"));
  struct Caso {
    const char* usuario;
    QStringList esperado;
  };
  // B1 receives the module row and the option, but his name and the date permission stay as they
  // were, empty where CHEFE has "N" for the date: the replication copies rights, not the rest of
  // the register. B2 is untouched.
  const Caso casos[] = {
    {"CHEFE", {"CADUSUA |S||N|S|1", "ACESSOMODULO PAG|2", "ACESSOS MCOPAG|2|Consultas ->Contas a Pagar"}},
    {"B1", {"CADUSUA |S|||S|1", "ACESSOMODULO PAG|2", "ACESSOS MCOPAG|2|Consultas ->Contas a Pagar"}},
    {"B2", {"CADUSUA 97386|S|||S|1"}},
  };
  for (const auto& c : casos) EXPECT_EQ(estado(c.usuario), c.esperado) << c.usuario;

  // A cancelled import leaves the kind and the grid as they were.
  teste::clica(bt("BtAlt"));
  digita("Usuario", "CHEFE");
  // Moves to a kind other than the stored one, so a cancelled import that read the rights from the
  // database again would be noticed.
  teste::clica(w<QRadioButton>("TipoAcesso1"));
  ASSERT_TRUE(bt("BtImportar")->isEnabled());
  int mostrados = 0;
  TExecutorModal::setExecutor([&](QDialog* d) {
    mostrados += qobject_cast<TFImportaPermissao*>(d) ? 1 : 0;
    return int(QDialog::Rejected);
  });
  // Hides the fixture's function of the same name for the rest of this test.
  const int linhas = w<QTableWidget>("GridAcessos")->rowCount();
  teste::clica(bt("BtImportar"));
  EXPECT_EQ(mostrados, 1);
  EXPECT_TRUE(w<QRadioButton>("TipoAcesso1")->isChecked());
  EXPECT_EQ(w<QTableWidget>("GridAcessos")->rowCount(), linhas);
}

TEST_F(CadUsuariosJanela, EscAbandonaOuFecha)
{
  struct Caso {
    bool inclui;
    bool resposta;
    QString modoDepois;
    bool aberta;
  };
  // With an inclusion open, Esc asks: "no" stays in mode "I" and "yes" goes back to idle with the
  // window still open. It takes an idle window for Esc to close it.
  const Caso casos[] = {
    {true, false, "I", true}, // "No" is the default: the inclusion goes on
    {true, true, "", true},
    {false, false, "", false}, // idle: Esc closes the window without a question
  };
  for (const auto& c : casos) {
    abre();
    const int caixasAntes = roteiro->caixas().size();
    if (c.inclui) {
      teste::clica(bt("BtInc"));
      digita("Usuario", "NOVO");
      roteiro->responder(c.resposta);
    }
    // The key goes to the control that has the focus, as it would from a keyboard, so the control
    // must let Esc through to the window. The window itself is used when nothing has the focus.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : janela.get(), Qt::Key_Escape);
    EXPECT_EQ(janela->modo(), c.modoDepois) << c.inclui << c.resposta;
    EXPECT_EQ(janela->isVisible(), c.aberta) << c.inclui << c.resposta;
    if (c.inclui) {
      EXPECT_EQ(roteiro->ultimoTexto(), "Deseja realmente abortar esta operação?");
      EXPECT_TRUE(roteiro->ultimaPadraoNao());
    } else {
      EXPECT_EQ(roteiro->caixas().size(), caixasAntes);
    }
    janela.reset();
  }
  EXPECT_EQ(valor("SELECT COUNT(*) FROM CADUSUA WHERE USUARIO = 'NOVO'").toInt(), 0);
}

} // namespace

// A database not yet updated, without CADUSUA.ATIVO: saving and showing a
// user tell the user so, and the rest of the register is written and read.
TEST_F(CadUsuariosJanela, BaseSemCampoAtivoAvisaEGravaORestante)
{
  // Removed before the window is opened, so the whole session runs without the column. For the
  // same reason the checks below read the name by linhas and not by estado.
  executar("ALTER TABLE CADUSUA DROP ATIVO");
  const QString aviso = QString::fromUtf8("Atualize a Base de dados.\rO Campo Ativo do Cadastro de usuários não foi criado.");
  abre();
  inclui("JOAO", "ABC", true);
  ASSERT_FALSE(roteiro->caixas().isEmpty());
  bool avisou = false;
  // Searches all the boxes because the warning need not be the last one shown while saving.
  for (const auto& c : roteiro->caixas())
    if (c.texto == aviso) {
      avisou = true;
      EXPECT_EQ(c.tipo, TTipoMensagem::Informacao);
      EXPECT_EQ(c.titulo, QString::fromUtf8("Informação "));
    }
  EXPECT_TRUE(avisou);
  // The inclusion is not given up because of the missing column: the row is there with the name in
  // capitals.
  EXPECT_EQ(linhas("SELECT NOME FROM CADUSUA WHERE USUARIO = 'JOAO'"), QStringList{"NOME JOAO"});
  // Counted again so that the warning found below belongs to showing the user and not to the
  // inclusion.
  const int antes = roteiro->caixas().size();
  mostra("JOAO");
  EXPECT_EQ(w<QLineEdit>("Nome")->text(), "NOME JOAO");
  // Without the column there is nothing to tell that the user is inactive, and he is shown as
  // enabled.
  EXPECT_TRUE(w<QCheckBox>("chHabilitado")->isChecked());
  ASSERT_GT(roteiro->caixas().size(), antes);
  EXPECT_EQ(roteiro->caixas().last().texto, aviso);
}

// The login: refusals with their messages and nothing else happening, the
// five failed attempts, the update lock, the movement date rules, and what a
// completed login leaves (program-wide values, session, enabled menu).
#include "UApoioShell.h"
#include "URoteiroLeitor.h"
#include "UGestosUsuario.h"
#include "UCliqueUsuario.h"
#include "../payables/UEstadoControles.h"
#include "core/acesso/UTabelaAcessos.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/sessao/UCadusua.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/USessao.h"
#include "fiscal/sinc/UThreadEnvioXML.h"
#include "core/biometria/ULeitorBiometrico.h"
#include "core/biometria/USenhaBiometrica.h"
#include "shell/bloqueio/UTempoOcioso.h"
#include "shell/login/UTelaSenha.h"
#include "shell/usuarios/USenhaUsuario.h"
#include "shell/principal/UMenuPrin.h"
#include "shell/principal/UJanelasPrincipal.h"
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QComboBox>
#include <QDate>
#include <QDesktopServices>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <QtTest/QTest>

namespace {
// Adds nothing to TesteShell; the name groups these tests. GoogleTest builds a new fixture object
// for each TEST_F, but values such as UsuarioAtual and TTelaSenha::TelaSenha are program-wide and
// live outside it.
class Login : public TesteShell {};

QString amanha() { return QDate::currentDate().addDays(1).toString("dd/MM/yyyy"); }

// Enter in a field of the login, as its user leaves it: whether the field
// accepted its value (the focus went on to the next one).
bool enterEm(QWidget* campo)
{
  // The focus has to start on the field itself. Otherwise the comparison below would report the
  // value as accepted even when the login refused it and left the focus where it was.
  campo->setFocus();
  QTest::keyClick(campo, Qt::Key_Return);
  // The window's focusWidget() is asked instead of hasFocus(), because it names the field holding
  // the focus within the window even while the window is not the active one.
  return campo->window()->focusWidget() != campo;
}

// Records the addresses handed to the desktop, by scheme.
class TCapturaUrl : public QObject {
  Q_OBJECT
public:
  QList<QUrl> abertas;
public slots:
  // QDesktopServices calls this by its name in text, through the meta-object, so it must stay a
  // slot taking one QUrl. Renaming it still compiles but the links would no longer arrive here.
  void abre(const QUrl& url) { abertas << url; }
};
} // namespace

// Each row types a login with one thing wrong and checks the message shown, how far the failure
// count moved, and that user, access table, menu and program stay as they were before the attempt.
TEST_F(Login, RecusasComSuasMensagensENadaMais)
{
  // The row that types tomorrow's date expects its refusal with this parameter at 'S'.
  executar("UPDATE PARACAD SET BLOQLOGINDATASUPSERV = 'S'");
  struct Caso {
    const char* nome;
    QString usuario, senha, filial, data, mensagem;
    // How much this attempt adds to the count, not the total. Blank or unknown users and bad dates
    // or branches add 0; a wrong or empty password and a deactivated user add 1.
    int tentativas;
  };
  // Three rows add a failure, which stays under the five that end the program even if the count
  // carries over from row to row. Two more such rows could reach the limit and upset the check
  // that encerramentos is 0.
  const QList<Caso> casos = {
    {"usuario em branco", "", "TESTE", "01", hoje(), "O usuário não pode ficar em branco!", 0},
    {"usuario desconhecido", "NINGUEM", "TESTE", "01", hoje(), "Usuário inválido.", 0},
    {"senha errada", "ADMIN", "ERRADA", "01", hoje(), "Senha inválida!", 1},
    {"senha vazia", "ADMIN", "", "01", hoje(), "Senha inválida!", 1},
    {"usuario desativado", "INATIVO", "SENHA2", "01", hoje(), "Usuário desativado!", 1},
    {"data inexistente", "ADMIN", "TESTE", "01", "31/02/2024", "Data de movimento inválida!", 0},
    {"data em branco", "ADMIN", "TESTE", "01", "", "Data de movimento não pode ficar em branco!", 0},
    {"data depois do servidor", "ADMIN", "TESTE", "01", amanha(),
     "Data de movimento não pode ser maior que a data do servidor.", 0},
    {"filial inexistente", "ADMIN", "TESTE", "99", hoje(), "Código de filial inválido.", 0},
    {"filial em branco", "ADMIN", "TESTE", "", hoje(), "Filial não pode ficar em branco.", 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // A new script for each row, so that the last text and the list of boxes belong to this
    // attempt alone.
    roteiro = TRoteiroMensagens::instalar();
    TTelaSenha* tela = mostraLogin();
    // Read after the screen is shown and before the attempt, since failures of earlier rows may
    // still be in the count. Only the difference is compared.
    const int antes = tela->tentativasFalhas();
    entra(c.usuario, c.senha, c.filial, c.data);
    ASSERT_FALSE(roteiro->caixas().isEmpty());
    EXPECT_EQ(roteiro->ultimoTexto(), c.mensagem);
    EXPECT_EQ(tela->tentativasFalhas() - antes, c.tentativas);
    EXPECT_FALSE(tela->loginConcluido());
    EXPECT_TRUE(UsuarioAtual.isEmpty());
    EXPECT_TRUE(TTabelaAcessos::get()->linhas().isEmpty());
    EXPECT_FALSE(menu()->item("CoCAPAn")->isEnabled());
    EXPECT_EQ(encerramentos, 0);
    // The typed password never appears in a box.
    for (const auto& caixa : roteiro->caixas()) EXPECT_FALSE(!c.senha.isEmpty() && caixa.texto.contains(c.senha));
  }
}

// A deactivated user is told so in an information box, and the screen drops both the name and the
// password typed. The space at the end of the title is part of the expected text.
TEST_F(Login, UsuarioDesativadoTemTituloProprioELimpaOsCampos)
{
  TTelaSenha* tela = mostraLogin();
  entra("INATIVO", "SENHA2");
  ASSERT_EQ(roteiro->caixas().size(), 1);
  EXPECT_EQ(roteiro->caixas()[0].titulo, "Informação! ");
  EXPECT_EQ(roteiro->caixas()[0].tipo, TTipoMensagem::Informacao);
  EXPECT_TRUE(tela->Usuario()->text().isEmpty());
  EXPECT_TRUE(tela->Senha()->text().isEmpty());
}

// The failures belong to the screen and not to a user: four by ADMIN and one by JOAO make the five
// that end the program.
TEST_F(Login, CincoFalhasEncerramOPrograma)
{
  TTelaSenha* tela = mostraLogin();
  for (int i = 1; i <= 4; ++i) {
    entra("ADMIN", "ERRADA");
    EXPECT_EQ(encerramentos, 0) << i;
  }
  // The earlier boxes are dropped here, so the two expected below are those of the fifth attempt,
  // in order: first the loss of permission, then the usual wrong password message.
  roteiro = TRoteiroMensagens::instalar();
  entra("JOAO", "ERRADA");
  ASSERT_EQ(roteiro->caixas().size(), 2);
  EXPECT_EQ(roteiro->caixas()[0].texto, "Você não tem permissão para usar o sistema!");
  EXPECT_EQ(roteiro->caixas()[1].texto, "Senha inválida!");
  // The request to end the program is only counted in the tests, which is why the screen can still
  // be questioned after it.
  EXPECT_EQ(encerramentos, 1);
  EXPECT_EQ(tela->tentativasFalhas(), 5);
}

// With the lock set, JOAO is refused, the end of the program is requested and the lock stays.
// ADMIN then gets in on the same screen, and his login takes the lock off.
TEST_F(Login, AtualizacaoEmAndamentoBarraTodosMenosAdmin)
{
  // Written as update or insert so that the lock is set whether or not PARADIV already holds the
  // row. The machine name stored next is the one the message must quote.
  executar("UPDATE OR INSERT INTO PARADIV (ID_DESCRICAO, TIPO, CAMPOINTEGER) VALUES ('ATUALIZANDO_BD', 'I', 1) "
           "MATCHING (ID_DESCRICAO)");
  executar("UPDATE OR INSERT INTO PARADIV (ID_DESCRICAO, TIPO, CAMPOSTRING) VALUES ('MAQUINA_ATLZ_BD', 'S', "
           "'ESTACAO7') MATCHING (ID_DESCRICAO)");
  mostraLogin();
  entra("JOAO", "SENHA1");
  EXPECT_EQ(roteiro->ultimoTexto(),
            "Existe um processo de atualização de base de dados em andamento sendo realizado pela máquina "
            "\"ESTACAO7\".\rPor segurança, o acesso ao sistema não é permitido durante o processo.\rAguarde um "
            "momento e tente novamente.");
  EXPECT_EQ(encerramentos, 1);
  EXPECT_FALSE(TTelaSenha::TelaSenha->loginConcluido());
  // A refused user must leave the lock at 1; clearing it here would let the next user in during
  // the update.
  EXPECT_EQ(valor("SELECT CAMPOINTEGER FROM PARADIV WHERE ID_DESCRICAO = 'ATUALIZANDO_BD'").toInt(), 1);

  entra("ADMIN", "TESTE");
  EXPECT_TRUE(TTelaSenha::TelaSenha->loginConcluido());
  // The completed login of ADMIN brings the value from 1 to 0, and the count of endings below
  // stays at the one caused by JOAO.
  EXPECT_EQ(valor("SELECT CAMPOINTEGER FROM PARADIV WHERE ID_DESCRICAO = 'ATUALIZANDO_BD'").toInt(), 0);
  EXPECT_EQ(encerramentos, 1);
}

TEST_F(Login, AtualizacaoIlegivelRecusaOLogin)
{
  // The update lock cannot be read: nobody gets in, and nothing else happens.
  executar("DROP TABLE PARADIV");
  // ADMIN is tried too, because he passes a lock that reads as set. One that cannot be read must
  // stop him as well.
  for (const char* usuario : {"JOAO", "ADMIN"}) {
    SCOPED_TRACE(usuario);
    roteiro = TRoteiroMensagens::instalar();
    TTelaSenha* tela = mostraLogin();
    entra(usuario, QString(usuario) == "ADMIN" ? "TESTE" : "SENHA1");
    ASSERT_FALSE(roteiro->caixas().isEmpty());
    // Only the beginning is compared; what follows the last \r is left open.
    EXPECT_TRUE(roteiro->ultimoTexto().startsWith(
      "Não foi possível verificar se há uma atualização da base de dados em andamento.\rPor segurança, o acesso ao "
      "sistema não é permitido.\r"))
      << roteiro->ultimoTexto().toStdString();
    EXPECT_EQ(roteiro->caixas().last().tipo, TTipoMensagem::Alerta);
    EXPECT_FALSE(tela->loginConcluido());
    // Unlike a lock that reads as set, this refusal leaves the screen open and does not ask for
    // the program to end, nor does it count as a failed attempt.
    EXPECT_TRUE(tela->isVisible());
    EXPECT_EQ(tela->loginsRealizados(), 0);
    EXPECT_EQ(tela->tentativasFalhas(), 0);
    EXPECT_TRUE(TTabelaAcessos::get()->linhas().isEmpty());
    EXPECT_FALSE(menu()->item("CoCAPAn")->isEnabled());
    EXPECT_EQ(encerramentos, 0);
  }
}

TEST_F(Login, IconeDaTrocaDeSenhaContaAsFalhasComOLogin)
{
  int trocas = 0;
  // Stands in for the password change window: it counts the opening and answers as if the user had
  // given up, so no password is changed and JOAO's stays valid for the next steps.
  aoExibirDialogo([&](QDialog*) {
    ++trocas;
    return int(QDialog::Rejected);
  });
  TTelaSenha* tela = mostraLogin();
  auto* icone = tela->findChild<QToolButton*>("Image1");
  ASSERT_TRUE(icone);
  // Fills in just the name and the password and leaves branch and date as they stand, then takes
  // the icon's path instead of the one through the Ok button.
  auto trocaSenha = [&](const QString& usuario, const QString& senha) {
    tela->Usuario()->setText(usuario);
    tela->Senha()->setText(senha);
    icone->click();
  };
  // Wrong passwords, by the icon and by "&Ok", count together.
  for (int i = 1; i <= 4; ++i) {
    // Attempts 1 and 3 go by the icon, 2 and 4 by the login itself. The count must equal i after
    // each, which fails if either path keeps a count of its own.
    roteiro = TRoteiroMensagens::instalar();
    if (i % 2) trocaSenha("JOAO", "ERRADA");
    else entra("JOAO", "ERRADA");
    EXPECT_EQ(roteiro->ultimoTexto(), "Senha inválida!") << i;
    EXPECT_EQ(tela->tentativasFalhas(), i);
    EXPECT_EQ(encerramentos, 0) << i;
  }
  EXPECT_EQ(trocas, 0) << "no password change after a wrong password";
  // The right password opens the change and counts nothing.
  trocaSenha("JOAO", "SENHA1");
  EXPECT_EQ(trocas, 1);
  // A right password does not set the count back to zero either. It stays at 4, so the next wrong
  // one is the fifth.
  EXPECT_EQ(tela->tentativasFalhas(), 4);
  // The fifth failure, by the icon, ends the program.
  roteiro = TRoteiroMensagens::instalar();
  trocaSenha("JOAO", "OUTRA");
  ASSERT_EQ(roteiro->caixas().size(), 2);
  EXPECT_EQ(roteiro->caixas()[0].texto, "Você não tem permissão para usar o sistema!");
  EXPECT_EQ(roteiro->caixas()[1].texto, "Senha inválida!");
  EXPECT_EQ(encerramentos, 1);
  EXPECT_EQ(trocas, 1);
}

TEST_F(Login, AdminEntraEPreencheValoresESessao)
{
  // Windows are registered before the login because the menu enables an item only when its window
  // is registered, whatever the user's rights.
  PRegistraJanelasPrincipal();
  registraJanela("FCoAPAna");
  // The automatic XML mailing is on, but this program is not one of those that mail.
  executar("UPDATE PARANF SET ENVXML_ATIVO = 1, ENVXML_CODEMPRESAS = '01', ENVXML_TIPOENVIO = 1");
  // Both the general parameter and the user's own flag are on, so that nothing but the program in
  // use holds the mailing back.
  executar("UPDATE CADUSUA SET DISPARAENVIOXML = 1");
  // An UPDATE on an empty table changes nothing and raises no error. Without this check the
  // mailing could be off for that reason and the test would prove nothing.
  ASSERT_EQ(valor("SELECT ENVXML_ATIVO FROM PARANF").toInt(), 1);
  TTelaSenha* tela = mostraLogin();
  EXPECT_EQ(tela->windowTitle(), "Senha Inicial");
  EXPECT_EQ(tela->DataMov()->text(), hoje());
  EXPECT_EQ(tela->MostraEmpresa()->count(), 1);
  entra("ADMIN", "TESTE");
  EXPECT_TRUE(tela->loginConcluido());
  EXPECT_FALSE(tela->isVisible());
  EXPECT_EQ(tela->result(), QDialog::Accepted);
  EXPECT_EQ(encerramentos, 0);
  EXPECT_EQ(UsuarioAtual, "ADMIN");
  EXPECT_EQ(EmpresaAtual, "01");
  EXPECT_EQ(DataMovAtual, hoje());
  EXPECT_EQ(NomeFilialAtual, "EMPRESA");
  EXPECT_EQ(tela->loginsRealizados(), 1);

  TSessao* s = TSessao::get();
  // ASSERT and not EXPECT, since the pointer is followed on the next line. The same holds for the
  // branch.
  ASSERT_TRUE(s->getUsuarioLogado());
  EXPECT_EQ(s->getUsuarioLogado()->GetUsuario(), "ADMIN");
  ASSERT_TRUE(s->getFilialLogada());
  EXPECT_EQ(s->getFilialLogada()->GetCodempresa(), "01");
  EXPECT_EQ(s->getDataMovimento(), QDate::currentDate());
  EXPECT_EQ(s->getCodigoModulo(), "PAG");
  // Sending threads are waited for, up to 30 seconds, before the table is read; one still at work
  // could mark the branch after the query. COALESCE turns the expected NULL into '-', which can be
  // compared as text.
  EXPECT_TRUE(TThreadEnvioXML::aguardarTodas(30000));
  EXPECT_EQ(valor("SELECT COALESCE(ENVXML_EMPROCESSAMENTO, '-') FROM FILIAIS WHERE CODEMPRESA = '01'").toString(), "-");

  // The branch has no address: the login asks for its register to be completed.
  EXPECT_TRUE(roteiro->caixas().size() >= 1);
  EXPECT_EQ(roteiro->caixas()[0].texto, "Atualize o cadastro da filial.");

  TMenuPrin* m = menu();
  EXPECT_TRUE(m->item("AtualBD")->isEnabled());
  EXPECT_TRUE(m->item("CoCAPAn")->isEnabled());
  EXPECT_TRUE(m->botao("SpCoaPag")->isEnabled());
  EXPECT_TRUE(m->item("MUtSair")->isEnabled());
  EXPECT_TRUE(m->botao("SpeedButton3")->isEnabled());
  // Windows not built yet stay disabled, for ADMIN too.
  EXPECT_FALSE(m->item("CdForn")->isEnabled());
  EXPECT_FALSE(m->botao("SpFornec")->isEnabled());
  // The window's name is asked for in capitals here and in mixed case in the next test; both
  // spellings must find the level.
  EXPECT_EQ(FNivelForm("FCOAPANA"), "3");
  EXPECT_EQ(m->textoPainel(1), "ADMIN");
  EXPECT_EQ(m->textoPainel(2), hoje());
  EXPECT_EQ(m->textoPainel(0), "EMPRESA/EMPRESA");
}

TEST_F(Login, UsuarioPersonalizadoVeSoOQueSeusNiveisPermitem)
{
  PRegistraJanelasPrincipal();
  // All four windows are registered, so an item found disabled below is disabled by the user's
  // level and not for want of a window.
  for (const char* chave : {"FCoAPAna", "ConsPagos", "ContMes", "FRapAnal"}) registraJanela(chave);
  // In these tests a user of type 2 gets what his rows in ACESSOS grant, while type 1 gets the
  // whole module.
  executar("INSERT INTO ACESSOMODULO (USUARIO, SISTEMAC, TIPOACESSO) VALUES ('JOAO', 'PAG', 2)");
  executar("INSERT INTO ACESSOS (USUARIO, SISTEMAC, OPCAOMENU, NIVELACESS, EXTENSO) VALUES "
           "('JOAO', 'PAG', 'COCAPAN', '1', 'Consultas ->Contas a Pagar ->Analítico')");
  executar("INSERT INTO ACESSOS (USUARIO, SISTEMAC, OPCAOMENU, NIVELACESS, EXTENSO) VALUES "
           "('JOAO', 'PAG', 'COPAGME', '0', 'Consultas ->Contas a Pagar no Mês')");
  executar("INSERT INTO ACESSOS (USUARIO, SISTEMAC, OPCAOMENU, NIVELACESS, EXTENSO) VALUES "
           "('JOAO', 'PAG', 'ATUALBD', '3', 'Utilitários ->Atualiza Base de Dados')");
  mostraLogin();
  entra("JOAO", "SENHA1");
  ASSERT_TRUE(TTelaSenha::TelaSenha->loginConcluido());
  TMenuPrin* m = menu();
  struct Esperado {
    const char* item;
    const char* botao;
    bool habilitado;
  };
  // Level '1' enables CoCAPAn and level '0' disables CoPagMe. CoPagas and RlPagAna have no row at
  // all and must be disabled like a level '0'. The exit stays enabled though it has no row. Each
  // toolbar button must agree with its menu item.
  for (const Esperado& e : {Esperado{"CoCAPAn", "SpCoaPag", true}, Esperado{"CoPagas", "SpCoPag", false},
                            Esperado{"CoPagMe", "SpCoMes", false}, Esperado{"RlPagAna", "SpRelAPg", false},
                            Esperado{"AtualBD", nullptr, true}, Esperado{"MUtSair", "SpeedButton3", true}}) {
    EXPECT_EQ(m->item(e.item)->isEnabled(), e.habilitado) << e.item;
    if (e.botao) EXPECT_EQ(m->botao(e.botao)->isEnabled(), e.habilitado) << e.botao;
  }
  EXPECT_EQ(FNivelForm("FCoAPAna"), "1");
  EXPECT_EQ(FNivelForm("ConsPagos"), "0");
  EXPECT_EQ(FNivelForm("FAtualBD"), "3");
  // The movement date of a user who may not change it is the server's.
  EXPECT_EQ(DataMovAtual, hoje());
}

// Compares four kinds of user on the same items: ADMIN, one with the whole module, one with full
// rights by his own register, and one of type 2 without a single granted item, who is left with
// the exit.
TEST_F(Login, ItensHabilitadosPorTipoDeUsuario)
{
  PRegistraJanelasPrincipal();
  for (const char* chave : {"FCoAPAna", "ConsPagos"}) registraJanela(chave);
  for (const char* u : {"MODULO", "TOTAL", "NENHUM"})
    executar(QString("INSERT INTO CADUSUA (USUARIO, SENHA, ATIVO) VALUES ('%1', '%2', 'S')")
               .arg(u, FSenhaArmazenada("SENHA")));
  // TOTAL gets no row in ACESSOMODULO or ACESSOS; this value in his register is what sets him
  // apart from the other two users inserted.
  executar("UPDATE CADUSUA SET ALFA = '97386' WHERE USUARIO = 'TOTAL'");
  executar("INSERT INTO ACESSOMODULO (USUARIO, SISTEMAC, TIPOACESSO) VALUES ('MODULO', 'PAG', 1)");
  executar("INSERT INTO ACESSOMODULO (USUARIO, SISTEMAC, TIPOACESSO) VALUES ('NENHUM', 'PAG', 2)");
  // The row is for another system, REC. It must not narrow what MODULO may do in PAG.
  executar("INSERT INTO ACESSOS (USUARIO, SISTEMAC, OPCAOMENU, NIVELACESS) VALUES ('MODULO', 'REC', 'COPAGAS', '1')");
  struct Caso {
    const char* usuario;
    const char* senha;
    bool consulta, pagas, atualiza, sair;
  };
  // All four log in through the same menu, and the order matters: NENHUM comes after a user with
  // everything enabled, so the menu must also switch items off and not merely add new ones.
  for (const Caso& c : {Caso{"ADMIN", "TESTE", true, true, true, true}, Caso{"MODULO", "SENHA", true, true, true, true},
                        Caso{"TOTAL", "SENHA", true, true, true, true}, Caso{"NENHUM", "SENHA", false, false, false, true}}) {
    SCOPED_TRACE(c.usuario);
    mostraLogin();
    entra(c.usuario, c.senha);
    ASSERT_TRUE(TTelaSenha::TelaSenha->loginConcluido());
    TMenuPrin* m = menu();
    EXPECT_EQ(m->item("CoCAPAn")->isEnabled(), c.consulta);
    EXPECT_EQ(m->item("CoPagas")->isEnabled(), c.pagas);
    EXPECT_EQ(m->botao("SpCoPag")->isEnabled(), c.pagas);
    EXPECT_EQ(m->item("AtualBD")->isEnabled(), c.atualiza);
    EXPECT_EQ(m->item("MUtSair")->isEnabled(), c.sair);
    // Items whose windows are not built stay disabled for everyone.
    EXPECT_FALSE(m->item("EntPaSim")->isEnabled());
  }
}

TEST_F(Login, DataDoUsuarioSemPermissaoEADoServidor)
{
  executar("UPDATE CADUSUA SET PODEMEXERDATA = 'N' WHERE USUARIO = 'JOAO'");
  TTelaSenha* tela = mostraLogin();
  tela->Usuario()->setText("JOAO");
  // An old date is put in first so that its replacement can be seen. Enter in the user field is
  // what applies the user's right to the date.
  tela->DataMov()->setText("01/01/2020");
  ASSERT_TRUE(enterEm(tela->Usuario()));
  EXPECT_EQ(tela->DataMov()->text(), hoje());
  EXPECT_FALSE(tela->DataMov()->isEnabled());

  // The right is changed with the screen open. The next Enter in the user field must read it
  // again, enable the date and keep the 2020 value typed.
  executar("UPDATE CADUSUA SET PODEMEXERDATA = 'S' WHERE USUARIO = 'JOAO'");
  tela->DataMov()->setText("01/01/2020");
  ASSERT_TRUE(enterEm(tela->Usuario()));
  EXPECT_TRUE(tela->DataMov()->isEnabled());
  EXPECT_EQ(tela->DataMov()->text(), "01/01/2020");
  // A partly typed date is completed from today.
  tela->DataMov()->setText("05/03/");
  // Day and month stay as typed and only the year is added: in 2025, "05/03/" becomes 05/03/2025.
  EXPECT_TRUE(enterEm(tela->DataMov()));
  EXPECT_EQ(tela->DataMov()->text(), QString("05/03/%1").arg(QDate::currentDate().year()));
}

TEST_F(Login, UsuarioVinculadoAFilialNaoEscolheOutra)
{
  executar("INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA, FILIALATIVA, ESTADO) VALUES ('02', 'FILIAL DOIS', 'S', 'MG')");
  executar("UPDATE CADUSUA SET CODEMPRESA = '02', PODEMEXERDATA = 'N' WHERE USUARIO = 'JOAO'");
  TTelaSenha* tela = mostraLogin();
  tela->Usuario()->setText("JOAO");
  ASSERT_TRUE(enterEm(tela->Usuario()));
  EXPECT_EQ(tela->CodEmpresa()->text(), "02");
  EXPECT_FALSE(tela->CodEmpresa()->isEnabled());
  EXPECT_FALSE(tela->MostraEmpresa()->isEnabled());
  // No branch is typed in this test, so the "02" and the state MG checked below can only come from
  // the user's binding.
  tela->Senha()->setText("SENHA1");
  teste::clica(tela->BtOk());
  EXPECT_EQ(EmpresaAtual, "02");
  EXPECT_EQ(UFFilialAtual, "MG");
  // Bound users get no branch pop-up on the switch button.
  menu()->PDefinePopupUsuario();
  EXPECT_EQ(menu()->btSenhaIni()->menu(), nullptr);
}

TEST_F(Login, PeriodoDoCaixaAutomaticoSegueADataDoServidor)
{
  executar("INSERT INTO PARACXA (PERLANCAUT, DIASANTERIORES, DIASPOSTERIORES) VALUES ('S', 2, 5)");
  // Reads the first and last day stored for a branch. The columns come back with a time, which is
  // dropped so that whole days are compared.
  auto periodo = [this](const char* filial) {
    return qMakePair(valor(QString("SELECT DATAINI FROM PERICXA WHERE CODEMPRESA = '%1'").arg(filial)).toDateTime().date(),
                     valor(QString("SELECT DATAFIM FROM PERICXA WHERE CODEMPRESA = '%1'").arg(filial)).toDateTime().date());
  };
  const QDate servidor = QDate::currentDate();
  // With 2 days before and 5 after, a login on the 10th gives a period from the 8th to the 15th.
  const auto doServidor = qMakePair(servidor.addDays(-2), servidor.addDays(5));

  // The typed movement date is no base: the period is the server's day less 2, plus 5.
  mostraLogin();
  entra("ADMIN", "TESTE", "01", "10/03/2024");
  ASSERT_TRUE(TTelaSenha::TelaSenha->loginConcluido());
  EXPECT_EQ(DataMovAtual, "10/03/2024");
  // All boxes are searched, not just the last, because the login may show other notices along with
  // the one about the cash balance.
  bool avisoSaldo = false;
  for (const auto& c : roteiro->caixas())
    avisoSaldo |= c.texto == "Atenção!!! O saldo de caixa desta filial não foi encontrado. Efetuar seu cadastramento.";
  EXPECT_TRUE(avisoSaldo);
  EXPECT_EQ(periodo("01"), doServidor);

  // A movement date before the stored period leaves it; any other moves it to the server's days.
  executar("UPDATE PERICXA SET DATAINI = '01.01.2024', DATAFIM = '05.01.2024' WHERE CODEMPRESA = '01'");
  mostraLogin();
  entra("ADMIN", "TESTE", "01", "31/12/2023");
  // 31/12/2023 lies before the stored start, 01/01/2024, so the period must come through this
  // login unchanged.
  EXPECT_EQ(periodo("01"), qMakePair(QDate(2024, 1, 1), QDate(2024, 1, 5)));
  // With an opening balance stored, the warning seen at the first login must no longer appear. The
  // new script on the next line keeps the earlier warnings out of that check.
  executar("INSERT INTO SALDOST (CODEMPRESA, DATASALDO, SALDOINICIAL) VALUES ('01', '01.01.2024', 'S')");
  roteiro = TRoteiroMensagens::instalar();
  mostraLogin();
  entra("ADMIN", "TESTE", "01", "20/03/2024");
  // 20/03/2024 is past the stored end, so the period moves, but to the days around the server's
  // date and not around March.
  EXPECT_EQ(periodo("01"), doServidor);
  for (const auto& c : roteiro->caixas()) EXPECT_FALSE(c.texto.contains("saldo de caixa"));
  // Three logins must leave a single row: the period is changed in place.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PERICXA").toInt(), 1);

  // Where documents are kept per branch every active branch, the logged one
  // too, gets the period around the movement date.
  executar("ALTER TABLE PARACAD ADD TIPODOCTOSF CHAR(1)");
  executar("INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA, FILIALATIVA, ESTADO) VALUES ('02', 'FILIAL DOIS', 'S', 'MG')");
  // Branch 03 is inactive and must get no period, as the count of 0 at the end checks.
  executar("INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA, FILIALATIVA, ESTADO) VALUES ('03', 'FILIAL TRES', 'N', 'MG')");
  executar("UPDATE PERICXA SET DATAINI = '01.01.2024', DATAFIM = '05.01.2024' WHERE CODEMPRESA = '01'");
  mostraLogin();
  entra("ADMIN", "TESTE", "01", "15/02/2024");
  // Here the typed date is the base: 15/02/2024 less 2 days is the 13th, plus 5 is the 20th. Both
  // active branches get it, though only "01" was logged in.
  const auto doMovimento = qMakePair(QDate(2024, 2, 13), QDate(2024, 2, 20));
  EXPECT_EQ(periodo("01"), doMovimento);
  EXPECT_EQ(periodo("02"), doMovimento);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PERICXA WHERE CODEMPRESA = '03'").toInt(), 0);
}

// Esc, the cancel button and closing the window must each ask for the end of the program exactly
// once. The totals 1, 2 and 3 would show any path that asks twice.
TEST_F(Login, EscESairEncerramOPrograma)
{
  TTelaSenha* tela = mostraLogin();
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(tela->Usuario(), &esc);
  EXPECT_EQ(encerramentos, 1);
  tela->BtCancelar()->click();
  EXPECT_EQ(encerramentos, 2);
  tela->close();
  EXPECT_EQ(encerramentos, 3);
}

TEST_F(Login, EnterConfereOCampoEPassaAoProximo)
{
  TTelaSenha* tela = mostraLogin();
  // hasFocus(), used at the end, is true only in the active window, so the screen is activated and
  // the events are run before any key is sent.
  tela->activateWindow();
  QApplication::processEvents();
  tela->Usuario()->setFocus();
  // sendEvent does not take ownership of the event, so one object on the stack can serve both
  // presses.
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
  QApplication::sendEvent(tela->Usuario(), &enter);
  EXPECT_EQ(roteiro->ultimoTexto(), "O usuário não pode ficar em branco!");
  tela->Usuario()->setText("ADMIN");
  QApplication::sendEvent(tela->Usuario(), &enter);
  // Still the single box of the blank name: the second Enter was accepted without a message.
  EXPECT_EQ(roteiro->caixas().size(), 1);
  EXPECT_TRUE(tela->Senha()->hasFocus());
}

TEST_F(Login, VersaoDoMotorComparadaComABiblioteca)
{
  const QString servidorDiferente =
    "O Firebird instalado neste computador, é incompatível com o Firebird instalado no servidor!\rSolicitamos que "
    "entre em contato com o suporte para adequação do sistema.";
  const QString naoSuportado =
    "A versão instalada do Firebird é incompatível com o sistema.\rEntre em contato com o Suporte Técnico.";
  // An empty answer means no objection. "3.0.11" goes with "3.0" because the first two numbers
  // agree; the third plays no part.
  EXPECT_EQ(TTelaSenha::FVerificaVersaoFirebird("3.0.11", "3.0"), "");
  EXPECT_EQ(TTelaSenha::FVerificaVersaoFirebird("4.0.2", "3.0"), servidorDiferente);
  // A version that could not be told counts as different from the library's.
  EXPECT_EQ(TTelaSenha::FVerificaVersaoFirebird("", "3.0"), servidorDiferente);
  // Agreeing is not enough: 2.5 on both sides is still refused, with the message for an
  // unsupported version.
  EXPECT_EQ(TTelaSenha::FVerificaVersaoFirebird("2.5.9", "2.5"), naoSuportado);
}

TEST_F(Login, LinkDeRequisitosSoAbreEnderecoWeb)
{
  // Handlers are registered for the whole program, so they are removed at the end, while this
  // object still exists. The schemes that must be refused are caught too, so that a wrong opening
  // would be recorded here instead of reaching the desktop.
  TCapturaUrl captura;
  for (const char* esquema : {"http", "https", "file", "ftp", "javascript"})
    QDesktopServices::setUrlHandler(esquema, &captura, "abre");
  TTelaSenha* tela = mostraLogin();
  // The last one has an accepted scheme but no host, so looking at the scheme alone would let it
  // through.
  for (const char* link : {"file:///etc/passwd", "javascript:alert(1)", "ftp://exemplo.com.br/x", "https://"}) {
    executar(QString("UPDATE OR INSERT INTO PARADIV (ID_DESCRICAO, TIPO, CAMPOSTRING) VALUES "
                     "('LINKINFORMACOESORVALIS', 'S', '%1') MATCHING (ID_DESCRICAO)").arg(link));
    teste::clicaLink(tela->findChild<QLabel*>("lblinformacoes"));
  }
  EXPECT_TRUE(captura.abertas.isEmpty());
  executar("UPDATE PARADIV SET CAMPOSTRING = 'https://exemplo.com.br/requisitos' "
           "WHERE ID_DESCRICAO = 'LINKINFORMACOESORVALIS'");
  // The address was changed while the screen was open, so the click must use the value stored now
  // and not one kept from the showing.
  teste::clicaLink(tela->findChild<QLabel*>("lblinformacoes"));
  ASSERT_EQ(captura.abertas.size(), 1);
  EXPECT_EQ(captura.abertas[0].toString(), "https://exemplo.com.br/requisitos");
  for (const char* esquema : {"http", "https", "file", "ftp", "javascript"}) QDesktopServices::unsetUrlHandler(esquema);
}

// The login followed through a user's steps: which fields are in use after
// the showing, after each user is known (date by right, branch by binding),
// the keys that move between them, a branch fixed for the workstation, no
// active branch, a running fingerprint reader and the idle lock.
TEST_F(Login, EstadosPeloUsuario)
{
  executar("INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA, FILIALATIVA, ESTADO) VALUES ('02', 'FILIAL DOIS', 'S', 'MG')");
  executar("INSERT INTO CADUSUA (USUARIO, SENHA, ATIVO, PODEMEXERDATA) VALUES ('MARIA', '" +
           FSenhaArmazenada("SENHA3") + "', 'S', 'S')");
  executar("INSERT INTO CADUSUA (USUARIO, SENHA, ATIVO, CODEMPRESA) VALUES ('PEDRO', '" + FSenhaArmazenada("SENHA4") +
           "', 'S', '02')");
  executar("UPDATE CADUSUA SET TEMPOOCIOSO = 3 WHERE USUARIO = 'JOAO'");
  TTelaSenha* tela = mostraLogin();
  // Keys and focus changes need an active window, and the events have to run before the next
  // action relies on it.
  auto ativa = [&] {
    QApplication::setActiveWindow(tela);
    QApplication::processEvents();
  };
  ativa();
  const QStringList nomes = {"Usuario",  "Senha",      "DataMov",          "LbFilial",        "CodEmpresa", "MostraEmpresa",
                             "BtOk",     "BtCancelar", "BtReativarLeitor", "LbAguardaLeitor", "Image1"};
  // One letter a control: H in use, D disabled, O hidden.
  const auto estado = [&] {
    // Each entry reads like "BtOk:H", and only its last letter is kept. The result follows the
    // order of nomes: in "HHDHHHHHOOH" the third letter says that DataMov is disabled, and the two
    // O's that the reader's button and label are hidden.
    QString r;
    for (const QString& c : teste::estadoControles(tela, nomes)) r += c.back();
    return r;
  };
  // Empties the field and types key by key as a user would, unlike setText. The closing Enter
  // makes the login check the value and move on.
  const auto digita = [&](QLineEdit* campo, const QString& texto) {
    ativa();
    campo->setFocus();
    campo->selectAll();
    QTest::keyClick(campo, Qt::Key_Backspace);
    QTest::keyClicks(campo, texto);
    QTest::keyClick(campo, Qt::Key_Return);
  };
  const auto tecla = [&](QWidget* w, Qt::Key k) {
    ativa();
    w->setFocus();
    QTest::keyClick(w, k);
  };
  // Filled while the lock is showing the screen, since the state can no longer be seen once that
  // dialog has returned.
  QString estadoNoBloqueio;
  const struct {
    const char* caso;
    std::function<void()> acao;
    QString esperado; // Us Se Da LF Co Li Ok Sa Re Ag Im
    // Null marks the idle lock step, which is judged by estadoNoBloqueio alone; its messages and
    // focus are not compared.
    const char* foco;
    QStringList mensagens;
  } passos[] = {
    {"ao mostrar", [] {}, "HHHHHHHHOOH", "Usuario", {}},
    {"usuario que nao muda a data", [&] { digita(tela->Usuario(), "joao"); }, "HHDHHHHHOOH", "Senha", {}},
    {"seta acima volta ao usuario", [&] { tecla(tela->Senha(), Qt::Key_Up); }, "HHDHHHHHOOH", "Usuario", {}},
    {"usuario que muda a data", [&] { digita(tela->Usuario(), "MARIA"); }, "HHHHHHHHOOH", "Senha", {}},
    {"enter na senha", [&] { tecla(tela->Senha(), Qt::Key_Return); }, "HHHHHHHHOOH", "DataMov", {}},
    {"enter na data", [&] { tecla(tela->DataMov(), Qt::Key_Return); }, "HHHHHHHHOOH", "CodEmpresa", {}},
    {"filial em branco", [&] { tecla(tela->CodEmpresa(), Qt::Key_Return); }, "HHHHHHHHOOH", "CodEmpresa",
     {"Filial não pode ficar em branco."}},
    {"seta acima na lista fechada volta ao codigo", [&] { tecla(tela->MostraEmpresa(), Qt::Key_Up); }, "HHHHHHHHOOH",
     "CodEmpresa", {}},
    {"lista aberta com o codigo vazio comeca na primeira filial e enter a escolhe",
     [&] {
       ativa();
       QTest::mouseClick(tela->MostraEmpresa(), Qt::LeftButton);
       // An ASSERT inside a step leaves only that step's function; the loop goes on to compare
       // state and focus.
       ASSERT_TRUE(tela->MostraEmpresa()->view()->isVisible());
       // Opening the list with an empty code already writes the first branch in the field, before
       // anything is chosen.
       EXPECT_EQ(tela->CodEmpresa()->text(), "01");
       QTest::keyClick(tela->MostraEmpresa()->view(), Qt::Key_Return);
       QApplication::processEvents();
       EXPECT_FALSE(tela->MostraEmpresa()->view()->isVisible());
       EXPECT_EQ(tela->CodEmpresa()->text(), "01");
     },
     "HHHHHHHHOOH", "MostraEmpresa", {}},
    {"filial escolhida com o mouse passa adiante",
     [&] {
       ativa();
       QTest::mouseClick(tela->MostraEmpresa(), Qt::LeftButton);
       QAbstractItemView* vista = tela->MostraEmpresa()->view();
       ASSERT_TRUE(vista->isVisible());
       // Row 1 is the second branch, "02". Its place is taken once the list is visible, when its
       // rows have been laid out.
       const QPoint ponto = vista->visualRect(vista->model()->index(1, 0)).center();
       // The pointer goes across the list to the branch, as a hand does.
       QTest::mouseMove(vista->viewport(), QPoint(1, 1));
       QTest::mouseMove(vista->viewport(), QPoint(vista->viewport()->width() - 2, vista->viewport()->height() - 2));
       // After crossing to the far corner the pointer comes back to the row, so the code must
       // follow the branch clicked and not one merely passed over.
       QTest::mouseMove(vista->viewport(), ponto);
       QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, ponto);
       QApplication::processEvents();
       EXPECT_FALSE(vista->isVisible());
       EXPECT_EQ(tela->CodEmpresa()->text(), "02");
     },
     "HHHHHHHHOOH", "BtOk", {}},
    {"esc na lista aberta limpa o codigo",
     [&] {
       ativa();
       QTest::mouseClick(tela->MostraEmpresa(), Qt::LeftButton);
       ASSERT_TRUE(tela->MostraEmpresa()->view()->isVisible());
       QTest::keyClick(tela->MostraEmpresa()->view(), Qt::Key_Escape);
       QApplication::processEvents();
       // Leaving with Esc does not restore the "02" chosen in the step before; the code ends up
       // empty.
       EXPECT_TRUE(tela->CodEmpresa()->text().isEmpty());
     },
     "HHHHHHHHOOH", "CodEmpresa", {}},
    {"usuario ligado a uma filial", [&] { digita(tela->Usuario(), "PEDRO"); }, "HHDHDDHHOOH", "Senha", {}},
    {"usuario livre depois do ligado", [&] { digita(tela->Usuario(), "ADMIN"); }, "HHHHHDHHOOH", "Senha", {}},
    {"senha errada", [&] {
       tela->Senha()->setText("ERRADA");
       teste::clica(tela->BtOk());
     }, "HHHHHDHHOOH", "Senha", {"Senha inválida!"}},
    {"filial fixa da estacao",
     [&] {
       // The workstation's branch is applied when the login is shown, hence the new showing. It is
       // the same screen object, so tela stays valid through these steps.
       executar("UPDATE PARACAD SET ACESSOFILIALLOCAL = 1, FILIALLOCAL = '02'");
       mostraLogin();
       ativa();
       EXPECT_EQ(tela->CodEmpresa()->text(), "02");
     },
     "HHHHDDHHOOH", "Usuario", {}},
    {"leitor de digitais em uso",
     [&] {
       // Switches off the fixed branch of the previous step along with turning the reader on, so
       // that only the reader's button differs from the first state.
       executar("UPDATE PARACAD SET ACESSOFILIALLOCAL = 0, MODELOLEITORDIGITAL = '1'");
       mostraLogin();
       ativa();
     },
     "HHHHHHHHHOH", "Usuario", {}},
    {"sem filial ativa",
     [&] {
       executar("UPDATE PARACAD SET MODELOLEITORDIGITAL = NULL");
       executar("UPDATE FILIAIS SET FILIALATIVA = 'N'");
       mostraLogin();
       ativa();
       // With no active branch the code reads "00", and the label, the code and the list are all
       // hidden.
       EXPECT_EQ(tela->CodEmpresa()->text(), "00");
     },
     "HHHOOOHHOOH", "Usuario", {}},
    {"bloqueio por ociosidade pede so a senha",
     [&] {
       // Branches are made active again because this step needs a completed login before the idle
       // lock can come.
       executar("UPDATE FILIAIS SET FILIALATIVA = 'S'");
       mostraLogin();
       entra("JOAO", "SENHA1", "01");
       ASSERT_TRUE(tela->loginConcluido());
       // Takes the place of the modal loop: when the lock opens the login screen again, its state
       // is noted while it is visible and the dialog is then given up. Any other dialog is turned
       // down.
       aoExibirDialogo([&](QDialog* d) {
         if (d != tela) return int(QDialog::Rejected);
         tela->show();
         tela->Timer1Timer();
         estadoNoBloqueio = estado();
         return int(QDialog::Rejected);
       });
       // The program is made to count as being in the foreground, and the idle time is declared
       // over by a direct call, so the test does not wait for the minutes to pass.
       TTelaSenha::setEmPrimeiroPlano([] { return true; });
       tela->TempoOcioso1()->PTempoEsgotado();
     },
     "DHDHDDHHOOH", nullptr, {}},
  };
  // Discards the messages gathered so far, so that each step is compared only with those it caused
  // itself.
  novasMensagens();
  for (const auto& p : passos) {
    SCOPED_TRACE(p.caso);
    p.acao();
    QApplication::processEvents();
    const QStringList mensagens = novasMensagens();
    if (!p.foco) {
      EXPECT_EQ(estadoNoBloqueio, p.esperado);
      continue;
    }
    EXPECT_EQ(mensagens, p.mensagens);
    EXPECT_EQ(estado(), p.esperado);
    ASSERT_TRUE(tela->focusWidget());
    EXPECT_EQ(tela->focusWidget()->objectName(), p.foco);
  }
  EXPECT_EQ(encerramentos, 0);
}

// The fingerprint reader of the login: shown while it runs, an unknown
// finger refused, F2 and its button restarting it (and saying when that
// failed), and a known finger logging its user in with the stored password.
TEST_F(Login, LeitorDeDigitais)
{
  executar("UPDATE PARACAD SET MODELOLEITORDIGITAL = '0'");
  // The successful reading later uses the second of the three, so a search that looked only at
  // DIGITAL1 would fail.
  executar("UPDATE CADUSUA SET DIGITAL1 = 'J1', DIGITAL2 = 'J2', DIGITAL3 = 'J3' WHERE USUARIO = 'JOAO'");
  auto dispositivo = std::make_unique<TDispositivoEvento>();
  // Ownership goes to the reader on the next line; this plain pointer is kept to play the finger
  // readings and is valid only as long as the reader holds the device. The reader is set before
  // the login is shown, which starts it.
  TDispositivoEvento* disp = dispositivo.get();
  PDefineLeitorBiometrico(std::make_unique<TLeitorCapturaEvento>(std::move(dispositivo)));
  TTelaSenha* tela = mostraLogin();
  const auto f2 = [&] {
    QApplication::setActiveWindow(tela);
    tela->Usuario()->setFocus();
    QTest::keyClick(tela->Usuario(), Qt::Key_F2);
  };
  const struct {
    const char* caso;
    std::function<void()> acao;
    QStringList mensagens;
    bool logado;
  } passos[] = {
    {"ao mostrar", [] {}, {}, false},
    {"dedo desconhecido", [&] { disp->le("ZZ"); }, {"Permissão não concedida."}, false},
    {"f2 reativa", f2, {"Reativação feita com sucesso."}, false},
    {"leitor que nao reabre",
     [&] {
       // The device refuses to open until the next step sets this back to true, so those two steps
       // must stay in this order.
       disp->abre = false;
       f2();
     },
     {"Reativação não realizada.\rVerifique se o leitor está instalado corretamente."}, false},
    {"o botao reativa",
     [&] {
       disp->abre = true;
       teste::clica(tela->findChild<QPushButton*>("BtReativarLeitor"));
     },
     {"Reativação feita com sucesso."}, false},
    {"dedo do usuario entra na filial escolhida",
     [&] {
       // A finger tells who the user is but not the branch. JOAO is not bound to one, so the code
       // is typed first, without Enter.
       QTest::keyClicks(tela->CodEmpresa(), "01");
       disp->le("J2");
     },
     {"Atualize o cadastro da filial."}, true},
  };
  novasMensagens();
  for (const auto& p : passos) {
    SCOPED_TRACE(p.caso);
    p.acao();
    QApplication::processEvents();
    EXPECT_EQ(novasMensagens(), p.mensagens);
    EXPECT_EQ(tela->loginConcluido(), p.logado);
    if (p.logado) continue;
    // Checked after every step that does not log in, the failed restart included: the button stays
    // in use so that the user can try again, and the focus returns to the user field.
    EXPECT_EQ(teste::estadoControles(tela, {"BtReativarLeitor", "LbAguardaLeitor"}),
              QStringList({"BtReativarLeitor:H", "LbAguardaLeitor:O"}));
    EXPECT_EQ(tela->focusWidget(), tela->Usuario());
  }
  // Nobody typed a name or password in this test; the user comes from the finger alone.
  EXPECT_EQ(UsuarioAtual, "JOAO");
  EXPECT_EQ(encerramentos, 0);
}

#include "test_login.moc"

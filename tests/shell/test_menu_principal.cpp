// The main window: its menu and toolbar as the rights keys need them, the
// start that shows the login, single-instance child windows, the user and
// branch switch refused while windows are open, the numbering procedure and
// the workstation's name.
#include "UApoioShell.h"
#include "UCliqueUsuario.h"
#include "../payables/UEstadoControles.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBanco.h"
#include "schema/UCriacaoBanco.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/funcoes/UCredenciais.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "shell/login/UTelaSenha.h"
#include "core/sistema/UInfoMaquina.h"
#include "shell/principal/UItemMenu.h"
#include "shell/principal/UJanelasPrincipal.h"
#include "shell/principal/UMenuPrin.h"
#include "core/bd/UProcedimentoBanco.h"
#include "shell/utilitarios/URegistroJanelasUtilitarios.h"
#include <QPushButton>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScrollArea>
#include <QSet>
#include <QToolBar>
#include <QToolButton>

namespace {
// The login is answered by a handler that reads the fixture's fields each time a dialog opens, so
// a test can change the user between two logins without installing another handler. The window
// comes from menu() and is driven through its own slots.
class MenuPrincipal : public TesteShell {
protected:
  // Logs ADMIN in through the main window's first activation.
  void iniciaComAdmin()
  {
    // The returned value stands as the dialog's result. A dialog other than the login is rejected
    // and not counted, so loginsExibidos counts login screens only.
    aoExibirDialogo([this](QDialog* d) {
      auto* tela = qobject_cast<TTelaSenha*>(d);
      if (!tela) return int(QDialog::Rejected);
      ++loginsExibidos;
      tela->show();
      // Called by hand so that the fields are filled after the timer's work, without waiting for
      // the timer to elapse.
      tela->Timer1Timer();
      tela->Usuario()->setText(usuarioDoLogin);
      tela->Senha()->setText(senhaDoLogin);
      tela->CodEmpresa()->setText("01");
      teste::clica(tela->BtOk());
      return tela->result();
    });
    // The login starts from the activation event, which arrives through the event loop. Up to five
    // rounds are allowed and the loop stops once the login is done. A login that fails does not
    // hang here; the expectations of the calling test report it.
    menu()->show();
    for (int i = 0; i < 5 && !menu()->LoginRealizado(); ++i) QApplication::processEvents();
  }
  // Counts screens shown, not logins that succeeded: a refused switch must leave it at 1, and a
  // second login takes it to 2.
  int loginsExibidos = 0;
  QString usuarioDoLogin = "ADMIN";
  QString senhaDoLogin = "TESTE";
};
} // namespace

// The window is created but not shown, so no activation and no login take place. The checks at the
// end on disabled items and buttons depend on that.
TEST_F(MenuPrincipal, ItensComChavesDeAcessoEAtalhos)
{
  TMenuPrin* m = menu();
  EXPECT_EQ(m->windowTitle(), "Orvalis For Windows - Contas a Pagar / Client Server Versão 12.01cd");
  EXPECT_EQ(m->objectName(), "MenuPrin");
  QStringList topo;
  for (QAction* a : m->MainMenu1()->actions()) topo << a->text();
  EXPECT_EQ(topo, QStringList({"&Consultas", "C&adastros", "&Relatórios", "&Movimentos", "&Utilitários"}));

  const QList<QAction*> folhas = FFolhas(m->MainMenu1());
  // Names are compared in upper case because the rights rows hold them that way: OPCAOMENU
  // 'COPAGAS' opens the item CoPagas. Two items that differ only in case would share one right.
  QSet<QString> nomes;
  for (QAction* f : folhas) {
    EXPECT_LE(f->objectName().size(), 8) << f->objectName().toStdString();
    EXPECT_FALSE(FHintItem(f).isEmpty()) << f->objectName().toStdString();
    EXPECT_FALSE(nomes.contains(f->objectName().toUpper())) << f->objectName().toStdString();
    nomes.insert(f->objectName().toUpper());
  }
  // An item added to or taken from the menu changes this total, even when it is hidden, since
  // ENTMAT and MvPaLAut below are looked up like the visible ones.
  EXPECT_EQ(folhas.size(), 80);
  struct Item {
    const char* nome;
    const char* hint;
    const char* atalho;
    bool visivel;
  };
  // The hint doubles as the key of the window the item opens: CoCAPAn carries FCoAPAna, the key
  // the window tests below register and look up. An empty shortcut means the item has none.
  for (const Item& i : {Item{"CoCAPAn", "FCoAPAna", "Ctrl+A", true}, Item{"CdForn", "FCdForne", "Ctrl+F", true},
                        Item{"EntPaSim", "MovEntPag", "Ctrl+F2", true}, Item{"MvPagEst", "MovEstLiq", "Ctrl+F4", true},
                        Item{"RlPagAna", "FRapAnal", "Ctrl+L", true}, Item{"MvAltVlr", "FltVlrCm", "", true},
                        Item{"ENTMAT", "FEntMat", "", false}, Item{"MvPaLAut", "FMvAuto", "", false},
                        Item{"AtualBD", "FAtualBD", "", true}, Item{"MUtSair", "Sair", "Alt+F4", true},
                        Item{"TelaSenh", "TelaSenha", "", true}}) {
    QAction* a = m->item(i.nome);
    // Stops the test at a missing item, since the next lines dereference it.
    ASSERT_TRUE(a) << i.nome;
    EXPECT_EQ(FHintItem(a), i.hint) << i.nome;
    EXPECT_EQ(a->shortcut().toString(), i.atalho) << i.nome;
    EXPECT_EQ(a->isVisible(), i.visivel) << i.nome;
  }
  const QStringList barra = {"SpCoaPag", "SpCoPag", "SpCoMes", "SpFornec", "SpEntDoc",
                             "SpLiq",    "SpEst",   "SpRelAPg", "SpRelCP", "SpeedButton3"};
  // All the buttons are checked first, because the lines below use the returned pointers directly.
  for (const QString& b : barra) ASSERT_TRUE(m->botao(b)) << b.toStdString();
  EXPECT_EQ(m->botao("SpEntDoc")->text(), "Entrada Docs.");
  EXPECT_EQ(m->botao("SpEst")->toolTip(), "Estorno de Pagamento");
  EXPECT_EQ(m->ToolBar1()->objectName(), "ToolBar1");
  EXPECT_EQ(m->Panel1()->objectName(), "Panel1");
  // Before a login nothing can be chosen.
  for (QAction* f : folhas) EXPECT_FALSE(f->isEnabled()) << f->objectName().toStdString();
  for (const QString& b : barra) EXPECT_FALSE(m->botao(b)->isEnabled());
}

TEST_F(MenuPrincipal, InicioMostraOLoginEAJanelaComSeusValores)
{
  // Must run before the login: the year, the free supplier label and the integration flag are
  // expected in the global variables once the login is over.
  executar("UPDATE PARACAD SET ANOBASE = 50, CAMPOLIVREFORN1 = 'LIVRE UM', USARINTEG = 'S'");
  // Registers the program's own windows, which lets the end of the test check the real class
  // behind FAtualBD instead of a placeholder.
  PRegistraJanelasPrincipal();
  iniciaComAdmin();
  TMenuPrin* m = menu();
  EXPECT_EQ(loginsExibidos, 1);
  EXPECT_TRUE(m->LoginRealizado());
  EXPECT_EQ(encerramentos, 0);
  EXPECT_EQ(SistemaAtual, "PAG");
  EXPECT_EQ(OrdemPadrao, "1");
  EXPECT_EQ(RazaoEmpresa, "EMPRESA");
  EXPECT_EQ(TituloSistema, m->windowTitle());
  EXPECT_EQ(AnoBaseAtual, 50);
  EXPECT_EQ(LivreFornecedor1, "LIVRE UM");
  EXPECT_TRUE(IntegracaoAtiva);
  // Company and branch bear the same name in the test data, so the halves look alike here. After
  // the rename below only the second one changes, to "EMPRESA/LOJA CENTRO".
  EXPECT_EQ(m->textoPainel(0), "EMPRESA/EMPRESA");
  EXPECT_EQ(m->textoPainel(1), "ADMIN");
  EXPECT_EQ(m->textoPainel(2), hoje());
  EXPECT_EQ(m->textoPainel(3), "Ziv Informática");
  EXPECT_EQ(m->textoPainel(4), "ZIV Informática");
  // ADMIN may choose among the branches, so the button carries the pop-up; for a user bound to one
  // branch it is null.
  EXPECT_EQ(m->btSenhaIni()->menu(), m->PopEmpresa());
  EXPECT_EQ(m->PopEmpresa()->actions().size(), 1);
  EXPECT_EQ(m->PopEmpresa()->actions()[0]->text(), "01 - EMPRESA");
  // A new activation refreshes without asking again, the branch by its
  // name of now (renamed meanwhile in the branch register).
  executar("UPDATE FILIAIS SET NOMEEMPRESA = 'LOJA CENTRO' WHERE CODEMPRESA = '01'");
  {
    // Another top-level window takes the activation and hands it back, which gives the main window
    // a second activation event. The block destroys the helper before the checks.
    QWidget outra;
    outra.show();
    QApplication::setActiveWindow(&outra);
    QApplication::setActiveWindow(m);
  }
  EXPECT_EQ(loginsExibidos, 1);
  EXPECT_EQ(m->textoPainel(0), "EMPRESA/LOJA CENTRO");
  // The update window is reachable from its item.
  ASSERT_TRUE(m->item("AtualBD")->isEnabled());
  m->item("AtualBD")->trigger();
  ASSERT_TRUE(m->FJanelaAberta("FAtualBD"));
  EXPECT_EQ(m->FJanelaAberta("FAtualBD")->metaObject()->className(), QByteArray("TFrmAtualizaBD"));
  EXPECT_EQ(m->FQuantidadeJanelas(), 1);
}

TEST_F(MenuPrincipal, JanelaUnicaPorChaveEFechadaLiberaANova)
{
  // Only this key gets a window. FCdForne stays unregistered, and the last check relies on it.
  registraJanela("FCoAPAna");
  iniciaComAdmin();
  TMenuPrin* m = menu();
  m->item("CoCAPAn")->trigger();
  QWidget* primeira = m->FJanelaAberta("FCoAPAna");
  ASSERT_TRUE(primeira);
  // The toolbar button and the menu item share the key FCoAPAna, so the second request must bring
  // back the first window instead of creating another.
  m->botao("SpCoaPag")->click();
  EXPECT_EQ(m->FJanelaAberta("FCoAPAna"), primeira);
  EXPECT_EQ(m->FQuantidadeJanelas(), 1);
  EXPECT_EQ(m->AreaMdi()->activeSubWindow()->widget(), primeira);

  primeira->close();
  // A window deleted on close is destroyed by a posted event, so the deletions are delivered here
  // before the count is read. Several rounds are run because destroying one object can post the
  // deletion of another.
  for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(m->FQuantidadeJanelas(), 0);
  EXPECT_FALSE(m->FJanelaAberta("FCoAPAna"));
  // Only the presence of a new window is checked, not a different pointer: the new object may be
  // given the address of the destroyed one.
  m->item("CoCAPAn")->trigger();
  EXPECT_TRUE(m->FJanelaAberta("FCoAPAna"));
  EXPECT_EQ(m->FQuantidadeJanelas(), 1);
  // A key without a window opens nothing.
  EXPECT_EQ(m->PAbreJanela("FCdForne"), nullptr);
}

// A window larger than the working area of a 1366x768 screen scrolls inside
// a frame that fits the area; the window itself is what the main window hands
// out, and closing the frame closes it, unless it refuses.
namespace {
// A child window that can veto its own closing, to show that closing the frame around it asks the
// content first.
class TJanelaGrandeMenu : public QWidget {
public:
  // Switched by the test while the window is open, so one instance covers both the refused and the
  // accepted close.
  bool recusaFechar = false;

protected:
  void closeEvent(QCloseEvent* e) override
  {
    // An ignored close event makes close() return false and leaves the window open; an accepted
    // one lets WA_DeleteOnClose destroy it.
    if (recusaFechar) e->ignore();
    else e->accept();
  }
};
} // namespace

TEST_F(MenuPrincipal, JanelaMaiorQueAAreaRolaDentroDeUmaMolduraQueCabe)
{
  // Turns null by itself when the window is destroyed, so the checks below can tell a surviving
  // window from a deleted one without touching freed memory.
  QPointer<TJanelaGrandeMenu> grande;
  TCatalogoJanelas::registrar("FCoAPAna", [&grande](QWidget* pai) {
    auto* w = new TJanelaGrandeMenu();
    w->setParent(pai);
    w->setObjectName("FCoAPAna");
    w->setWindowTitle("Janela grande");
    // Without this an accepted close would only hide the window, and the pointer would never turn
    // null.
    w->setAttribute(Qt::WA_DeleteOnClose);
    // Larger than the 1366x768 main window in both directions, so it cannot fit the area whatever
    // the menu and bars take.
    w->setMinimumSize(1600, 900);
    grande = w;
    return w;
  });
  registraJanela("FCdForne");
  iniciaComAdmin();
  TMenuPrin* m = menu();
  // The size is set and its events processed before the window opens, so that the area measured
  // here is the one the frame has to fit.
  m->resize(1366, 768);
  QApplication::processEvents();
  const QSize area = m->AreaMdi()->viewport()->size();
  // A working area 900 high or more would hold the window's height, and the test would prove
  // nothing about scrolling.
  ASSERT_LT(area.height(), 900);

  m->item("CoCAPAn")->trigger();
  ASSERT_TRUE(grande);
  // The lookup returns the inner window and not the scroll area around it, so callers need not
  // know whether a window was wrapped.
  EXPECT_EQ(m->FJanelaAberta("FCoAPAna"), grande.data());
  QMdiSubWindow* moldura = m->AreaMdi()->activeSubWindow();
  ASSERT_TRUE(moldura);
  // A subwindow's geometry is relative to the viewport, hence the rectangle starting at 0,0.
  EXPECT_TRUE(QRect(QPoint(0, 0), area).contains(moldura->geometry())) << moldura->width() << "x" << moldura->height();
  EXPECT_EQ(moldura->windowTitle(), "Janela grande");
  auto* rolagem = qobject_cast<QScrollArea*>(moldura->widget());
  ASSERT_TRUE(rolagem);
  EXPECT_EQ(rolagem->objectName(), "FCoAPAna");  // the rights key of the active window
  // The content keeps its full 1600x900 and is scrolled, not squeezed into the frame.
  EXPECT_EQ(grande->size(), QSize(1600, 900));
  // Reopening brings the same window forward.
  EXPECT_EQ(m->PAbreJanela("FCoAPAna"), grande.data());
  EXPECT_EQ(m->FQuantidadeJanelas(), 1);

  // The frame passes the close on to its content. With the refusal set, both must survive even
  // after posted deletions have been delivered.
  grande->recusaFechar = true;
  moldura->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(grande);
  EXPECT_EQ(m->FQuantidadeJanelas(), 1);
  grande->recusaFechar = false;
  moldura->close();
  for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(grande);
  EXPECT_EQ(m->FQuantidadeJanelas(), 0);

  // A window that fits is the frame's own content, as before.
  m->PAbreJanela("FCdForne");
  ASSERT_TRUE(m->AreaMdi()->activeSubWindow());
  EXPECT_EQ(m->AreaMdi()->activeSubWindow()->widget(), m->FJanelaAberta("FCdForne"));
}

TEST_F(MenuPrincipal, TrocasRecusadasComJanelaAberta)
{
  // Inserted before the login so that the pop-up lists two branches, in code order: index 0 is
  // '01', index 1 is '02'.
  executar("INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA, FILIALATIVA, ESTADO) VALUES ('02', 'FILIAL DOIS', 'S', 'MG')");
  registraJanela("FCoAPAna");
  iniciaComAdmin();
  TMenuPrin* m = menu();
  // Asserted, because the next line takes the second action by index.
  ASSERT_EQ(m->PopEmpresa()->actions().size(), 2);
  QAction* filial2 = m->PopEmpresa()->actions()[1];
  EXPECT_EQ(filial2->text(), "02 - FILIAL DOIS");

  m->PAbreJanela("FCoAPAna");
  // A fresh recorder after the login, so that the texts read below come from the refused switches
  // alone.
  roteiro = TRoteiroMensagens::instalar();
  teste::clica(m->btSenhaIni());
  EXPECT_EQ(roteiro->ultimoTexto(),
            "Para trocar de empresa ou de usuário\ré necessário fechar todas as janelas abertas no sistema!");
  EXPECT_EQ(loginsExibidos, 1);
  // The branch switch has its own refusal text, without the mention of the user, so the two paths
  // can be told apart. The current branch must stay '01'.
  m->PTrocaEmpresa(filial2);
  EXPECT_EQ(roteiro->ultimoTexto(), "Para trocar de empresa você tem que fechar todas as janelas abertas no sistema!");
  EXPECT_EQ(EmpresaAtual, "01");
  // The current branch chosen again does nothing, even with windows open.
  roteiro = TRoteiroMensagens::instalar();
  m->PTrocaEmpresa(m->PopEmpresa()->actions()[0]);
  EXPECT_TRUE(roteiro->caixas().isEmpty());

  // With the windows closed and destroyed, the very action refused above goes through, which shows
  // that the open window was the only obstacle.
  m->FFechaJanelas();
  for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  m->PTrocaEmpresa(filial2);
  // The switch must renew all the places that hold the branch: code, name, state and the first
  // panel of the status bar.
  EXPECT_EQ(EmpresaAtual, "02");
  EXPECT_EQ(NomeFilialAtual, "FILIAL DOIS");
  EXPECT_EQ(UFFilialAtual, "MG");
  EXPECT_EQ(m->textoPainel(0), "EMPRESA/FILIAL DOIS");
}

TEST_F(MenuPrincipal, TrocaDeUsuarioRefazOLogin)
{
  // Binds JOAO to branch 01. That is why the button loses its branch pop-up after his login.
  executar("UPDATE CADUSUA SET CODEMPRESA = '01' WHERE USUARIO = 'JOAO'");
  iniciaComAdmin();
  TMenuPrin* m = menu();
  EXPECT_EQ(m->btSenhaIni()->menu(), m->PopEmpresa());
  // The dialog handler installed at the start reads these two fields when the next login opens, so
  // they must be set before the item is triggered.
  usuarioDoLogin = "JOAO";
  senhaDoLogin = "SENHA1";
  m->item("TelaSenh")->trigger();
  EXPECT_EQ(loginsExibidos, 2);
  EXPECT_EQ(UsuarioAtual, "JOAO");
  EXPECT_EQ(m->textoPainel(1), "JOAO");
  EXPECT_EQ(m->btSenhaIni()->menu(), nullptr);
  // Losing the pop-up must not disable the button: it still serves to switch the user.
  EXPECT_TRUE(m->btSenhaIni()->isEnabled());
  // JOAO has no rights: only "Sair" is left.
  EXPECT_FALSE(m->item("TelaSenh")->isEnabled());
  EXPECT_TRUE(m->item("MUtSair")->isEnabled());
  EXPECT_EQ(TTelaSenha::TelaSenha->loginsRealizados(), 2);
}

TEST_F(MenuPrincipal, ProcedimentoDeNumeracaoDosMovimentos)
{
  TMenuPrin* m = menu();
  EXPECT_EQ(m->SPNumOrd()->StoredProcName(), "PGERANUMORD");
  EXPECT_EQ(m->SPNumOrd()->conexao(), m->DbOrvalis());
  // The balance procedure's two output parameters, in this order.
  EXPECT_EQ(m->PSaldoAtual_MoviBan()->saidas(), QStringList({"PVLRSALDO", "PVLRSALDOCONCILIADO"}));
  // The checks above need only the window and have already run. The calls below need the procedure
  // in the database, so without it the rest is skipped.
  if (!FExisteProcedure("PGERANUMORD", conexao())) GTEST_SKIP() << "procedure not in this database";
  const QString primeiro = m->FProximoNumOrd();
  const QString segundo = m->FProximoNumOrd();
  // A fixed width of 12 characters. The number is read as a 64-bit value because twelve digits can
  // exceed a 32-bit integer, whose largest value has ten.
  EXPECT_EQ(primeiro.size(), 12);
  EXPECT_NE(primeiro, segundo);
  // toLongLong gives 0 for text that is not a number, so this also proves that the value is
  // numeric.
  EXPECT_GT(segundo.toLongLong(), 0);
}

TEST_F(MenuPrincipal, NomeDaMaquina)
{
  TInfoMaquina* a = TInfoMaquina::get();
  // Two calls must return the same object: the class keeps one shared instance.
  EXPECT_EQ(a, TInfoMaquina::get());
  const QString nome = a->ObterNomeMaquina();
  EXPECT_FALSE(nome.isEmpty());
  EXPECT_LE(nome.size(), 15);
  // A name such as "host.domain" must come back without its domain part.
  EXPECT_FALSE(nome.contains('.'));
  EXPECT_EQ(nome, nome.toUpper());
}

TEST_F(MenuPrincipal, ImagemDeFundoDoUsuario)
{
  QImage imagem(40, 30, QImage::Format_RGB32);
  imagem.fill(Qt::blue);
  QByteArray jpeg;
  // The picture is encoded in memory, so the test needs no image file. The odd size of 40 by 30 is
  // recognised again in the label's pixmap.
  QBuffer b(&jpeg);
  b.open(QIODevice::WriteOnly);
  imagem.save(&b, "JPEG");
  TConsulta q(conexao());
  // The row belongs to the user 'ALL', yet it must appear for ADMIN. The image goes in as a
  // parameter because binary data cannot stand in the SQL text, and it must be there before the
  // login.
  q.setSQL("INSERT INTO IMAGEMFUNDO (CODEMPRESA, USUARIO, IMAGEM) VALUES ('01', 'ALL', :IMAGEM)");
  q.ParamByName("IMAGEM").setAsBlob(jpeg);
  q.ExecSQL();
  registraJanela("FCoAPAna");
  iniciaComAdmin();
  TMenuPrin* m = menu();
  EXPECT_TRUE(m->Image1()->isVisible());
  EXPECT_EQ(m->Image1()->pixmap().size(), QSize(40, 30));
  // Called directly in place of opening the menu: it decides again which items show, from the
  // windows open at that moment.
  m->PImagemPopup();
  for (QAction* a : m->PImagem()->actions()) EXPECT_TRUE(a->isVisible());
  {
    QAction* ampliar = m->PImagem()->findChild<QAction*>("Ampliar1");
    ASSERT_TRUE(ampliar && ampliar->isVisible() && ampliar->isEnabled());
    ampliar->trigger();
  }
  // Enlarging stretches the picture and makes the label cover the whole working area, not just the
  // 40x30 pixels.
  EXPECT_TRUE(m->Image1()->hasScaledContents());
  EXPECT_EQ(m->Image1()->geometry(), m->AreaMdi()->viewport()->rect());
  // With a child window open the picture's items are hidden.
  m->PAbreJanela("FCoAPAna");
  m->PImagemPopup();
  for (QAction* a : m->PImagem()->actions()) EXPECT_FALSE(a->isVisible());
}

// The program's own start on a database it creates: the initial password of
// ADMIN comes from the installation's setting, and ADMIN reaches the main window.
TEST_F(MenuPrincipal, BancoNovoEAdminComSenhaInicial)
{
  // The file is created in the current folder, away from the database the other tests use.
  const QString caminho = QDir::currentPath() + "/NOVO.FDB";
  TCriacaoBanco::PCriaBanco(caminho, "SYSDBA", "masterkey", "INICIAL1");
  // The registered connections and the environment variable must both name the new file, and the
  // connection already open is dropped. All this comes before the main window is first requested,
  // or it would start on the old database.
  TConexoesPrograma::get()->configurar(TConfiguracaoConexao{caminho, "SYSDBA", "masterkey"});
  qputenv("CAMINHOBANCOORVALIS", caminho.toUtf8());
  TConexao::get()->descartarConexao();
  PRegistraJanelasPrincipal();
  senhaDoLogin = "INICIAL1";
  iniciaComAdmin();
  TMenuPrin* m = menu();
  EXPECT_EQ(loginsExibidos, 1);
  ASSERT_TRUE(TTelaSenha::TelaSenha);
  EXPECT_TRUE(TTelaSenha::TelaSenha->loginConcluido());
  EXPECT_EQ(encerramentos, 0);
  EXPECT_EQ(m->textoPainel(1), "ADMIN");
  EXPECT_TRUE(m->item("AtualBD")->isEnabled());
  EXPECT_TRUE(m->item("MUtSair")->isEnabled());
}

// The main window followed through a user's steps: its toolbar, bottom
// buttons and main items behind the first login, after ADMIN's, with the agenda
// and the calendar open, while a user switch asks the login, after the
// switch to a user bound to a branch with one right, and back to ADMIN.
TEST_F(MenuPrincipal, EstadosPeloUsuario)
{
  executar("UPDATE CADUSUA SET CODEMPRESA = '01' WHERE USUARIO = 'JOAO'");
  // One single right, for CoPagas. In the expected state after the switch it opens both that item
  // and the toolbar button SpCoPag; beside it only "Sair" stays in use among the items.
  executar("INSERT INTO ACESSOS (USUARIO, SISTEMAC, OPCAOMENU, NIVELACESS) VALUES ('JOAO', 'PAG', 'COPAGAS', '1')");
  PRegistraJanelasPrincipal();
  PRegistraJanelasUtilitarios();
  // Placeholders for two windows. In ADMIN's expected state SpCoaPag and SpCoPag are in use while
  // the seven toolbar buttons after them are disabled.
  for (const char* chave : {"FCoAPAna", "ConsPagos"}) registraJanela(chave);
  TMenuPrin* m = menu();
  const QStringList botoes = {"SpCoaPag", "SpCoPag", "SpCoMes",  "SpFornec",   "SpEntDoc",     "SpLiq",   "SpEst", "SpRelAPg",
                              "SpRelCP",  "SpeedButton3", "btAgenda", "btSenhaIni", "btcalculadora", "btCalendario", "btHelp"};
  const QStringList itens = {"CoCAPAn", "CoPagas", "UtAgenda", "TelaSenh", "UtCalend", "MUtSair", "AtualBD"};
  // One letter a control or item: H in use, D disabled, O hidden; then the
  // switch button's pop-up: P the branches, - none.
  const auto estado = [&] {
    QString r;
    // Each entry reads like "btSenhaIni:D", so its last character is the state letter.
    for (const QString& c : teste::estadoControles(m, botoes)) r += c.back();
    r += ' ';
    for (const QString& n : itens) {
      QAction* a = m->item(n);
      // The order of the tests matters: a missing item gives '?', and a hidden one gives 'O' even
      // if it is enabled.
      r += !a ? '?' : !a->isVisible() ? 'O' : a->isEnabled() ? 'H' : 'D';
    }
    r += ' ';
    r += m->btSenhaIni()->menu() == m->PopEmpresa() ? 'P' : m->btSenhaIni()->menu() ? '?' : '-';
    return r;
  };
  QString trocaDuranteLogin, antesDoLogin;
  // Takes the place of the fixture's own login handler, because this test must also record the
  // main window's state while the dialog is open.
  aoExibirDialogo([&](QDialog* d) {
    auto* tela = qobject_cast<TTelaSenha*>(d);
    if (!tela) return int(QDialog::Rejected);
    ++loginsExibidos;
    tela->show();
    tela->Timer1Timer();
    // Recorded at the first login only; later ones would show the state left by the previous user.
    // The switch button below is recorded again at each login, so the last one counts.
    if (loginsExibidos == 1) antesDoLogin = estado();
    trocaDuranteLogin = teste::estadoControles(m, {"btSenhaIni"}).first();
    tela->Usuario()->setText(usuarioDoLogin);
    tela->Senha()->setText(senhaDoLogin);
    // The branch is typed only where the field accepts input, as a user could do it.
    if (tela->CodEmpresa()->isEnabled()) tela->CodEmpresa()->setText("01");
    teste::clica(tela->BtOk());
    return tela->result();
  });
  const auto fecha = [&](const char* chave) {
    QWidget* janela = m->FJanelaAberta(chave);
    // The assertion leaves only this lambda, not the test. The step's own checks then run and show
    // the window count that was left.
    ASSERT_TRUE(janela) << chave;
    janela->close();
    for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  };
  // The credentials are set before the click, since the login opens from within it. When the
  // switch is refused they are simply not used.
  const auto troca = [&](const char* usuario, const char* senha) {
    usuarioDoLogin = usuario;
    senhaDoLogin = senha;
    teste::clica(m->btSenhaIni());
  };
  // Read in groups: ten toolbar buttons with the first two and the last in use, five bottom
  // buttons, seven items all in use, and the branch pop-up. Opening the agenda turns only the
  // eleventh letter to D, and the calendar only the fourteenth.
  const QString admin = "HHDDDDDDDHHHHHH HHHHHHH P";
  // The steps run on one window, each starting from the state the one before left, so their order
  // is part of the test. The login count is cumulative: 1 until the accepted switch, then 2, then
  // 3.
  const struct {
    const char* caso;
    std::function<void()> acao;
    QString esperado; // toolbar (10), bottom (5) | items | pop-up
    int janelas, logins;
    QStringList mensagens;
  } passos[] = {
    {"ADMIN entra",
     [&] {
       m->show();
       for (int i = 0; i < 5 && !m->LoginRealizado(); ++i) QApplication::processEvents();
     },
     admin, 0, 1, {"Atualize o cadastro da filial."}},
    {"agenda pelo botao", [&] { teste::clica(m->botao("btAgenda")); }, "HHDDDDDDDHDHHHH HHHHHHH P", 1, 1, {}},
    {"item da agenda com ela aberta", [&] { m->item("UtAgenda")->trigger(); }, "HHDDDDDDDHDHHHH HHHHHHH P", 1, 1, {}},
    {"troca recusada com janela aberta", [&] { troca("JOAO", "SENHA1"); }, "HHDDDDDDDHDHHHH HHHHHHH P", 1, 1,
     {"Para trocar de empresa ou de usuário\ré necessário fechar todas as janelas abertas no sistema!"}},
    {"agenda fechada", [&] { fecha("FCalendAgenda"); }, admin, 0, 1, {}},
    {"calendario pelo menu", [&] { m->item("UtCalend")->trigger(); }, "HHDDDDDDDHHHHDH HHHHHHH P", 1, 1, {}},
    {"calendario fechado", [&] { fecha("FCalendario"); }, admin, 0, 1, {}},
    {"troca para usuario ligado a filial", [&] { troca("JOAO", "SENHA1"); }, "DHDDDDDDDHHHHHH DHDDDHD -", 0, 2,
     {"Atualize o cadastro da filial."}},
    {"volta ao ADMIN", [&] { troca("ADMIN", "TESTE"); }, admin, 0, 3, {"Atualize o cadastro da filial."}},
  };
  // The result is dropped on purpose: it takes away earlier messages, so that the first step is
  // compared with its own.
  novasMensagens();
  for (const auto& p : passos) {
    SCOPED_TRACE(p.caso);
    p.acao();
    // Lets pending events settle the controls before the messages and the state are read.
    QApplication::processEvents();
    const QStringList mensagens = novasMensagens();
    EXPECT_EQ(mensagens, p.mensagens);
    EXPECT_EQ(estado(), p.esperado);
    EXPECT_EQ(m->FQuantidadeJanelas(), p.janelas);
    EXPECT_EQ(loginsExibidos, p.logins);
  }
  // Behind the first login nothing but the bottom buttons could be used.
  EXPECT_EQ(antesDoLogin, "DDDDDDDDDDHHHHH DDDDDDD -");
  // While the switch's login was showing, its button could not be pressed again.
  EXPECT_EQ(trocaDuranteLogin, "btSenhaIni:D");
  EXPECT_EQ(encerramentos, 0);
}

// The database user and password of Orvalis.ini in the program folder go to
// the classic connection at start-up; without the file the built-in ones stay.
TEST_F(MenuPrincipal, CredenciaisDoOrvalisIni)
{
  QTemporaryDir pasta;
  // The variable belongs to the whole process, so its value is kept here and put back at the end
  // for the tests that follow.
  const QByteArray anterior = qgetenv("ORVALIS_PASTA");
  qputenv("ORVALIS_PASTA", pasta.path().toUtf8());
  TConexoesPrograma::get()->DbOrvalis()->setUsuario("SYSDBA");
  {
    // The credentials are applied in the window's constructor, so building it is enough. The block
    // destroys this window before the second one starts.
    TMenuPrin semArquivo;
    EXPECT_EQ(TConexoesPrograma::get()->DbOrvalis()->usuario(), "SYSDBA");
  }
  QFile ini(pasta.filePath("Orvalis.ini"));
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  // The user is stored encoded. Its lower-case spelling differs from the "SYSDBA" set above, so
  // the check can tell that the value came from the file.
  ini.write(("[Conexao]\nUsuario=" + FCodificaCredencial("sysdba", 20) + "\nSenha=\n").toUtf8());
  // Closing flushes the text to disk before the next window reads it.
  ini.close();
  {
    TMenuPrin comArquivo;
    EXPECT_EQ(TConexoesPrograma::get()->DbOrvalis()->usuario(), "sysdba");
    // An open dataset shows that the connection really works with those credentials, beyond having
    // received them.
    EXPECT_TRUE(comArquivo.Filiais()->Active());
  }
  // qgetenv returns an empty value for a variable that was not set, so an empty one is restored by
  // removing it.
  if (anterior.isEmpty()) qunsetenv("ORVALIS_PASTA");
  else qputenv("ORVALIS_PASTA", anterior);
}

// Where the main window's connections point, by the files of the current
// folder: none (both newer connections copy the classic one), "Caminho.Dir"
// (its first line is the classic database's path), a wrong "Caminho.Dir"
// (refused, the installation's path stands again), and "caminho.ini" without
// its [DATABASEPAGAR] section (the second connection fails and says why).
TEST_F(MenuPrincipal, CaminhosDoBancoPelaPastaAtual)
{
  const QString banco = caminhoBanco();
  const QString errado = QDir::currentPath() + "/NAOEXISTE.FDB";
  TConexoesPrograma* c = TConexoesPrograma::get();
  // Truncation matters: the third case writes over the "Caminho.Dir" of the second, and a leftover
  // second line would change the file under test.
  const auto escreve = [](const QString& nome, const QString& texto) {
    QFile f(QDir::current().filePath(nome));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(texto.toUtf8());
  };
  // The cases share one folder and run in this order, so a file written by one is still there for
  // the next unless it is replaced or removed. In the second case the classic path starts wrong
  // and the file's first line corrects it; the wrong path on the second line must be ignored.
  const struct {
    const char* caso;
    QString anterior; // the classic connection's path before the start
    std::function<void()> prepara;
    QString db, cn, local;
    bool cnConectada, localConectada;
    TTipoMensagem tipo;
    QString titulo, mensagem; // the start of the box's text; empty: no box
  } casos[] = {
    {"sem arquivos", banco, [] {}, banco, banco, banco, true, true, TTipoMensagem::Informacao, "", ""},
    {"caminho.dir", errado, [&] { escreve("Caminho.Dir", banco + "\n" + errado + "\n"); }, banco, banco, banco, true,
     true, TTipoMensagem::Informacao, "", ""},
    // The newer connections are left as they were, not connected.
    {"caminho.dir errado", banco, [&] { escreve("Caminho.Dir", errado + "\n"); }, banco, banco, banco, false, false,
     TTipoMensagem::Erro, "Atenção",
     "Você passou o caminho errado para o BDE , e será restaurdado a configuração anterior"},
    {"caminho.ini sem a secao do pagar", banco,
     [&] {
       // Takes away the wrong "Caminho.Dir" left by the previous case, so that only "caminho.ini"
       // has a say here.
       QFile::remove(QDir::current().filePath("Caminho.Dir"));
       escreve("caminho.ini", "[DATABASEESTOQUE]\nCAMINHO=" + banco + "\nUSUARIO=SYSDBA\nSENHA=" +
                                c->CnOrvalis()->senha() + "\n");
     },
     banco, banco, "", true, false, TTipoMensagem::Informacao, "Informação",
     "Impossível conectar ao banco de dados pelo seguinte motivo: \r"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    // The order is fixed: restart on the good database, set the classic path of the case, write
    // its files, then install the recorder. Only then is the window built, and its constructor
    // reads all of these.
    PRecomecaProgramaNoBanco(banco);
    c->DbOrvalis()->setCaminhoBanco(k.anterior);
    k.prepara();
    roteiro = TRoteiroMensagens::instalar();
    {
      TMenuPrin janela;
      EXPECT_EQ(c->DbOrvalis()->caminhoBanco(), k.db);
      EXPECT_EQ(c->CnOrvalis()->caminhoBanco(), k.cn);
      EXPECT_EQ(c->CnOrvalisLocal()->caminhoBanco(), k.local);
      EXPECT_EQ(c->CnOrvalis()->conectado(), k.cnConectada);
      EXPECT_EQ(c->CnOrvalisLocal()->conectado(), k.localConectada);
      if (k.mensagem.isEmpty()) {
        EXPECT_TRUE(roteiro->caixas().isEmpty());
      } else {
        // Asserted, since the lines below read the first box by index.
        ASSERT_EQ(roteiro->caixas().size(), 1);
        EXPECT_EQ(roteiro->caixas()[0].tipo, k.tipo);
        EXPECT_EQ(roteiro->caixas()[0].titulo, k.titulo);
        // Only the beginning is compared, because the reason that follows it comes from the failed
        // connection.
        EXPECT_TRUE(roteiro->caixas()[0].texto.startsWith(k.mensagem)) << roteiro->caixas()[0].texto.toStdString();
      }
    }
    // Done after the window is gone, so the next case begins with closed connections and its
    // connected flags are its own.
    c->desconectarTodas();
  }
  // The last case leaves this file in the current folder, where a main window built later would
  // find it. "Caminho.Dir" was already removed by that case.
  QFile::remove(QDir::current().filePath("caminho.ini"));
}

// A brand-new company walked through the windows alone: the database created
// from nothing as the program creates its own, ADMIN logged in through the
// login dialog, the main window at 1366x768, and every register, the payable
// entry, its cash payment and the analytic cash flow reached through the main
// menu. Nothing is written by SQL: the database is only read, at the end of
// each stage, to check what the windows stored.
#include "ULinhasLegiveis.h"
#include "UCliqueUsuario.h"
#include "UApoioShell.h"
#include "URoteiroMensagens.h"
#include "core/acesso/UTabelaAcessos.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UNumEdit.h"
#include "core/controles/UServicosJanelas.h"
#include "core/fiscal/UFuncoesFiscais.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/sessao/USessao.h"
#include "params/UParametrosBO.h"
#include "parties/URegistroJanelasParties.h"
#include "payables/URegistroJanelasPayables.h"
#include "payables/cashflow/UFRlFluAn.h"
#include "registers/URegistroJanelasCadastros.h"
#include "registers/tiposoperacao/UCadTipoOP.h"
#include "reporting/textprint/UDadosImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include "schema/UCriacaoBanco.h"
#include "core/biometria/ULeitorBiometrico.h"
#include "shell/favoritos/UMeuMenu.h"
#include "shell/login/UTelaSenha.h"
#include "shell/principal/UJanelasPrincipal.h"
#include "shell/principal/UMenuPrin.h"
#include "shell/supervisor/USenhaAlcada.h"
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// The screen the walk fits every window into.
const QSize kCenTela(1366, 768);

// Each row comes back as one string with its columns joined by "|", such as "SP|18.00", so a stage
// compares whole rows in a single expectation.
QStringList cenLinhas(TConexaoBanco* cn, const QString& sql) { return teste::linhasLegiveis(cn, sql); }

} // namespace

// One fixture carries the whole walk: the stages share a single database, main window and message
// script, and each builds on rows stored by earlier ones. They are therefore steps of one test,
// not tests of their own, since SetUp would start another empty database for each.
class CaminhoEmpresaNova : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(m_pasta.isValid());
    // Kept so that TearDown can go back. Until then, relative paths resolve inside the temporary
    // folder.
    m_pastaAnterior = QDir::currentPath();
    QDir::setCurrent(m_pasta.path());
    m_banco = m_pasta.path() + QStringLiteral("/EMPRESANOVA.FDB");
    // The database as the program creates it on its first start.
    TCriacaoBanco::PCriaBanco(m_banco, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"), QStringLiteral("TESTE"));
    // The three variables name the new file and its login. They are set before the shared
    // connection is dropped and the program restarted on the file, and TearDown unsets them.
    qputenv("CAMINHOBANCOORVALIS", m_banco.toUtf8());
    qputenv("USUARIOBANCOORVALIS", "SYSDBA");
    qputenv("SENHABANCOORVALIS", "masterkey");
    TConexao::get()->descartarConexao();
    PRecomecaProgramaNoBanco(m_banco);
    TSessao::get()->setModulo(QStringLiteral("PAG"));
    // From here on the message boxes are kept in the script, where novasMensagens reads them.
    roteiro = TRoteiroMensagens::instalar();
    TTelaSenha::setAoEncerrar([this] { ++m_encerramentos; });
    // What the program registers at its start.
    PRegistraUsoFiscal();
    PRegistraJanelasPrincipal();
    PRegistraJanelasCadastros();
    // The dialog lives on the stack, so its answer is read after ShowModal returns and before it
    // is destroyed. TearDown replaces this callback with an empty one.
    TCadTipoOP::setSenhaLiberacao([](QWidget* pai) {
      TFSenhaAlcada dialogo(pai);
      dialogo.ShowModal();
      return dialogo.Autorizado();
    });
    PRegistraJanelasParties();
    PRegistraJanelasPayables();
    // The login dialog is answered as ADMIN types it; any other modal window
    // nobody answers is recorded and closed.
    TExecutorModal::setExecutor([this](QDialog* d) {
      // Noted before the dialog is answered, so the failure text of the walk can name even a
      // dialog that stopped it.
      m_dialogos << QString::fromLatin1(d->metaObject()->className());
      if (auto* tela = qobject_cast<TTelaSenha*>(d)) return respondeLogin(tela);
      // Shown and given its events first, so whatever the dialog does on opening gets a chance to
      // run.
      d->show();
      processa();
      // A dialog that closed itself in the meantime keeps its own result; only one still on the
      // screen is rejected.
      if (d->isVisible()) d->done(QDialog::Rejected);
      return d->result();
    });
  }

  void TearDown() override
  {
    delete TTelaSenha::TelaSenha;
    // Read before the reset below empties m_menu. Further down the flag tells whether there is a
    // logged branch to clear.
    m_entrou = m_menu != nullptr;
    m_menu.reset();
    // Windows scheduled with deleteLater go now, while the catalogue and the services they may use
    // are still registered.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    PLiberaLeitorBiometrico();
    TTelaSenha::setAoEncerrar({});
    TCadTipoOP::setSenhaLiberacao({});
    // The executor captures this fixture, so it must not outlive it.
    TExecutorModal::PRestaura();
    TCatalogoJanelas::PLimpa();
    TServicosJanelas::PLimpa();
    TDadosImpressao::PDescarta();
    TParametrosBO::DestroyInstancia();
    PLimpaVariaveisGlobais();
    if (m_menu.get() != nullptr || m_entrou) TSessao::get()->setFilialLogada(QString());
    TConexoesPrograma::get()->desconectarTodas();
    TConexao::get()->descartarConexao();
    // The test's own connection closes here, ahead of the removal of the folder that holds the
    // database file.
    m_leitura.reset();
    qunsetenv("CAMINHOBANCOORVALIS");
    qunsetenv("USUARIOBANCOORVALIS");
    qunsetenv("SENHABANCOORVALIS");
    // The current directory leaves the temporary folder before the destructor of m_pasta deletes
    // it.
    QDir::setCurrent(m_pastaAnterior);
  }

  // Handling one event can post others, so the queue is run three times. Deferred deletions are
  // not delivered this way; fecha sends them explicitly.
  static void processa()
  {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }

  // The main window fitted to the screen; its first activation shows the login.
  void entra()
  {
    m_menu = std::make_unique<TMenuPrin>();
    m_menu->show();
    processa();
    // resize() sets the size without the frame, so the frame's share is taken off first. With a
    // frame adding 4 by 30, the window is resized to 1362x738 and occupies 1366x768 in all. The
    // frame can only be measured once the window has been shown.
    const QSize moldura = m_menu->frameGeometry().size() - m_menu->size();
    m_menu->resize(kCenTela - moldura);
    processa();
  }
  // Runs inside the modal executor: it fills the fields, presses OK and hands back the dialog's
  // result as if exec() had returned it. Whether the login went through is checked later by the
  // test, through loginConcluido.
  int respondeLogin(TTelaSenha* tela)
  {
    tela->show();
    // The timer's handler is called directly instead of waiting for the timer to fire.
    tela->Timer1Timer();
    tela->Usuario()->setText(QStringLiteral("ADMIN"));
    tela->Senha()->setText(QStringLiteral("TESTE"));
    tela->CodEmpresa()->setText(QStringLiteral("01"));
    // The same date serves the login, the documents and the expected rows.
    tela->DataMov()->setText(data(m_hoje));
    teste::clica(tela->BtOk());
    return tela->result();
  }

  // Opens the window of a menu item as the user does, and checks that it
  // fits the main window's working area at 1366x768.
  QWidget* abreMenu(const char* item, const char* chave)
  {
    QAction* acao = m_menu->item(QString::fromLatin1(item));
    // ASSERT macros cannot be used in a function that returns a value. A failure is recorded here,
    // null is returned, and each stage asserts on the pointer.
    EXPECT_NE(acao, nullptr) << item;
    if (!acao) return nullptr;
    // Triggering a disabled action does nothing, so this failure explains the missing window that
    // would follow.
    EXPECT_TRUE(acao->isEnabled()) << item;
    acao->trigger();
    processa();
    QWidget* j = m_menu->FJanelaAberta(QString::fromLatin1(chave));
    EXPECT_NE(j, nullptr) << chave;
    if (!j) return nullptr;
    j->activateWindow();
    // Keyboard focus only reaches a field when its top-level window is the active one, and the
    // stages depend on focus to run the exit checks.
    QApplication::setActiveWindow(j);
    processa();
    cabeNaTela(j);
    return j;
  }

  // A window whose frame does not fit the working area is noted with its
  // size; the walk goes on.
  void cabeNaTela(QWidget* j)
  {
    // The viewport is the part of the MDI area where the child windows lie, and their geometry is
    // relative to it.
    const QSize area = m_menu->AreaMdi()->viewport()->size();
    QWidget* moldura = j;
    while (moldura && !qobject_cast<QMdiSubWindow*>(moldura)) moldura = moldura->parentWidget();
    // A window that has no MDI frame around it is measured by itself.
    if (!moldura) moldura = j;
    const QRect onde = moldura->geometry();
    // QRect::right() is left + width - 1, hence the ">=". In an area 1000 wide, a frame at 0 with
    // width 1000 ends at 999 and fits; moved to 1 it ends at 1000 and is noted. A negative left or
    // top counts as not fitting too.
    if (onde.left() < 0 || onde.top() < 0 || onde.right() >= area.width() || onde.bottom() >= area.height())
      m_naoCabem << QStringLiteral("%1 (%2x%3 em %4,%5; área %6x%7)")
                      .arg(j->objectName())
                      .arg(onde.width())
                      .arg(onde.height())
                      .arg(onde.left())
                      .arg(onde.top())
                      .arg(area.width())
                      .arg(area.height());
  }

  // The window closed through its frame, as the frame's close button does.
  void fecha(QWidget* j)
  {
    // The pointer turns null when the window is destroyed, which tells a real close from one that
    // was refused or only hid the window.
    QPointer<QWidget> p(j);
    QWidget* moldura = j;
    while (moldura && !qobject_cast<QMdiSubWindow*>(moldura)) moldura = moldura->parentWidget();
    (moldura ? moldura : j)->close();
    processa();
    // A window deleted through deleteLater only goes away when this event is delivered, so it has
    // to come before the two checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(p.isNull()) << "a janela não se fechou";
    // No other window may remain either: the stages work with one window open at a time.
    EXPECT_EQ(m_menu->FQuantidadeJanelas(), 0);
  }

  // Searches all descendants by object name and by type. A name that exists on a widget of another
  // type fails like a missing one: the failure is recorded and null returned, so a caller that
  // uses the result directly relies on the name being there.
  template <typename T = QLineEdit> static T* campo(QWidget* j, const char* nome)
  {
    T* w = j->findChild<T*>(QString::fromLatin1(nome));
    EXPECT_NE(w, nullptr) << nome;
    return w;
  }
  static QPushButton* botao(QWidget* j, const char* nome) { return campo<QPushButton>(j, nome); }
  // A button pressed with the mouse: it takes the focus, as under the user's hand.
  static void clica(QWidget* j, const char* nome)
  {
    QPushButton* b = botao(j, nome);
    // These asserts leave only this helper, not the stage that called it. The stage runs on, and
    // the test stops after it because of the recorded failure.
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isEnabled()) << nome;
    QTest::mouseClick(b, Qt::LeftButton);
    processa();
  }

  // Events are sent straight to the widget and handled before the call returns, whatever has the
  // focus. Keys without a character, such as Backspace, go with empty text.
  static void teclaEm(QWidget* alvo, int codigo, const QString& texto = {})
  {
    QKeyEvent press(QEvent::KeyPress, codigo, Qt::NoModifier, texto);
    QApplication::sendEvent(alvo, &press);
    QKeyEvent release(QEvent::KeyRelease, codigo, Qt::NoModifier, texto);
    QApplication::sendEvent(alvo, &release);
  }
  // Leaves the field with Enter: its exit check runs.
  static void enter(QWidget* w)
  {
    w->setFocus();
    // A real Return key carries a carriage return as its text, so the event does as well.
    teclaEm(w, Qt::Key_Return, QStringLiteral("\r"));
  }
  // Characters typed into the widget, one key at a time.
  static void digitaEm(QWidget* alvo, const QString& texto)
  {
    for (QChar c : texto) {
      // Letters are counted from Key_A: "R" is 17 places after "A" and gives Key_R. This holds for
      // A to Z only, which is all the walk types. A character that is not a letter, digit or space
      // goes with code 0 and just its text.
      const int codigo = c.isLetter()  ? Qt::Key_A + (c.toUpper().unicode() - 'A')
                         : c.isDigit() ? Qt::Key_0 + (c.unicode() - '0')
                         : c == u' '   ? Qt::Key_Space
                                       : 0;
      teclaEm(alvo, codigo, QString(c));
    }
  }
  // Typed into the field as the user does and left with Enter.
  static void preenche(QWidget* j, const char* nome, const QString& texto)
  {
    QLineEdit* e = campo(j, nome);
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(e->isEnabled()) << nome;
    e->setFocus();
    // The old content is selected and erased first, otherwise the typed characters would be added
    // to it.
    e->selectAll();
    teclaEm(e, Qt::Key_Backspace);
    digitaEm(e, texto);
    teclaEm(e, Qt::Key_Return, QStringLiteral("\r"));
  }
  // Sets the value in one go, without key events, focus or textEdited. A field whose exit check
  // matters, such as one that pads its code, needs enter() afterwards or preenche() instead.
  static void texto(QWidget* j, const char* nome, const QString& valor)
  {
    if (QLineEdit* e = campo(j, nome)) e->setText(valor);
  }

  // Texts of the boxes shown since the last call.
  QStringList novasMensagens()
  {
    QStringList r;
    const auto& c = roteiro->caixas();
    for (int i = m_lidas; i < c.size(); ++i) r << c[i].texto;
    // Moving the mark makes each box come out once. With three boxes recorded and two already
    // read, only the third is returned, so a comparison with an empty list covers everything since
    // the previous call.
    m_lidas = int(c.size());
    return r;
  }

  // A connection of the test's own that only reads.
  QStringList linhas(const QString& sql)
  {
    // Opened at the first query and reused by the later ones, under a name of its own so it is not
    // the program's connection.
    if (!m_leitura) {
      m_leitura = std::make_unique<TConexaoBanco>(TTipoConexao::DbExpress, QStringLiteral("CnLeituraCaminho"));
      m_leitura->setCaminhoBanco(m_banco);
      m_leitura->setUsuario(QStringLiteral("SYSDBA"));
      m_leitura->setSenha(QStringLiteral("masterkey"));
    }
    return cenLinhas(m_leitura.get(), sql);
  }

  static QString data(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

public:
  // The stages of the walk, in order.
  void estadoECidade();
  void mascaraDaFilial();
  void planoDeContas();
  void fornecedor();
  void tiposDeOperacao();
  void contasCaixaEFormaDePagamento();
  void entradaDoDocumento();
  void pagamentoNoCaixa();
  void fluxoAnalitico();

protected:
  // Shared with the stages, which queue answers in it before an action that will ask a question.
  std::shared_ptr<TRoteiroMensagens> roteiro;
  // Class names of the dialogs that went through the executor, in order, for the failure text.
  QStringList m_dialogos;
  // Taken once, so a run that passes midnight still types and expects one single date.
  const QDate m_hoje = QDate::currentDate();
  // Times the login asked for the program to be ended; the walk expects none.
  int m_encerramentos = 0;
  QStringList m_naoCabem;  // windows larger than the main window's working area
  std::unique_ptr<TMenuPrin> m_menu;

private:
  // The X's are replaced to make a unique name, and the folder is removed with everything in it
  // when the fixture is destroyed.
  QTemporaryDir m_pasta{QDir::tempPath() + QStringLiteral("/orv-caminho-XXXXXX")};
  QString m_banco;
  QString m_pastaAnterior;
  std::unique_ptr<TConexaoBanco> m_leitura;
  bool m_entrou = false;
  // Number of boxes already handed out by novasMensagens.
  int m_lidas = 0;
};

// 1. A state and a city of it.
void CaminhoEmpresaNova::estadoECidade()
{
  // The state goes in first because the city, the branch and the supplier are all stored with it.
  QWidget* j = abreMenu("CdEstado", "CadEst");
  ASSERT_NE(j, nullptr);
  clica(j, "BtInc");
  texto(j, "Estado", QStringLiteral("SP"));
  campo<TNumEdit>(j, "AliqIcm")->setText(QStringLiteral("18"));
  clica(j, "BtOk");
  EXPECT_EQ(novasMensagens(), QStringList());
  fecha(j);

  j = abreMenu("CdCidade", "CadCid");
  ASSERT_NE(j, nullptr);
  clica(j, "BtInc");
  // The window proposes the code itself; in an empty table the first is 00001.
  EXPECT_EQ(campo(j, "CodCidade")->text(), "00001");
  texto(j, "Cidade", QStringLiteral("CAMPINAS"));
  texto(j, "Estado", QStringLiteral("SP"));
  texto(j, "CodMun", QStringLiteral("3509502"));
  clica(j, "BtOk");
  EXPECT_EQ(novasMensagens(), QStringList());
  fecha(j);

  EXPECT_EQ(linhas("SELECT ESTADO, ALIQICM FROM ESTADOS"), QStringList{"SP|18.00"});
  EXPECT_EQ(linhas("SELECT CODCIDADE, CIDADE, ESTADO, CODMUNICIPIO FROM CIDADES"),
            QStringList{"00001|CAMPINAS|SP|3509502"});
}

// 2. The branch completed, with the accounting mask its accounts follow.
void CaminhoEmpresaNova::mascaraDaFilial()
{
  QWidget* j = abreMenu("CdFilial", "CadFili");
  ASSERT_NE(j, nullptr);
  EXPECT_EQ(j->windowTitle(), "Cadastro de Filiais");
  // Altered, not included: branch 01 already exists, and the query at the end expects it to be
  // still the only one.
  clica(j, "BtAlt");
  texto(j, "CodEmpresa", QStringLiteral("1"));
  // The exit check pads the typed "1" to "01".
  enter(campo(j, "CodEmpresa"));
  EXPECT_EQ(campo(j, "CodEmpresa")->text(), "01");
  const struct {
    const char* nome;
    const char* valor;
  } campos[] = {
    {"NomeEmpresa", "MATRIZ"},           {"RazaoSocial", "COMERCIAL NOVA LTDA"}, {"CGC", "11222333000181"},
    {"InscEst", "123456"},               {"CEP", "13010000"},                    {"Endereco", "RUA DAS PALMEIRAS"},
    {"Numero", "100"},                   {"Bairro", "CENTRO"},                   {"Estado", "SP"},
    {"CodCidade", "1"},                  {"mail", "financeiro@exemplo.com"},     {"Telefone", "1932345678"},
  };
  // The city is given as "1" and is expected in the table as 00001.
  for (const auto& c : campos) texto(j, c.nome, QString::fromLatin1(c.valor));
  // The logged branch's payment-service credentials may not stay blank.
  for (const char* tef : {"edtUsuarioSmartTEF", "edtSenhaSmartTEF", "edtChaveSmartTEF"})
    texto(j, tef, QStringLiteral("NAO UTILIZA"));
  QLineEdit* mascara = campo(j, "MascaraCont");
  ASSERT_NE(mascara, nullptr);
  EXPECT_TRUE(mascara->isEnabled()) << "a \"Máscara Contábil\" da filial está desabilitada: as contas não são por filial";
  // One digit for the first level and two for the second. The digits typed in the next stage fall
  // into these places.
  mascara->setText(QStringLiteral("#.##."));
  clica(j, "BtOk");
  EXPECT_EQ(novasMensagens(), QStringList());
  fecha(j);

  EXPECT_EQ(linhas("SELECT CODEMPRESA, NOMEEMPRESA, CGC, ESTADO, CODCIDADE, MASCARACTB FROM FILIAIS"),
            QStringList{"01|MATRIZ|11222333000181|SP|00001|#.##."});
}

// 3. The chart of accounts under the mask: a synthetic group and its
// analytic accounts, for the cash and for the suppliers.
void CaminhoEmpresaNova::planoDeContas()
{
  QWidget* j = abreMenu("CdCtCtb", "CadCtCtb");
  ASSERT_NE(j, nullptr);
  // The digits fill the mask from the left: "1" is stored as 1.##. and "101" as 1.01. The walk
  // never enters the level or the synthetic/analytic mark, yet expects them stored: S and 1 for
  // the groups, A and 2 for the accounts under them. Each group comes before its account.
  const struct {
    const char* digitos;
    const char* descricao;
    const char* natureza;
  } contas[] = {
    {"1", "ATIVO", "Debito"},
    {"101", "CAIXA", "Debito"},
    {"2", "PASSIVO", "Credito"},
    {"201", "FORNECEDORES", "Credito"},
  };
  // Pressed once for the four accounts: after each OK the window must be ready for the next
  // inclusion.
  clica(j, "BtInc");
  for (const auto& c : contas) {
    SCOPED_TRACE(c.descricao);
    QLineEdit* conta = campo(j, "ContaAnal");
    ASSERT_NE(conta, nullptr);
    conta->clear();
    conta->setFocus();
    // Typing starts at the first place of the mask; from elsewhere the digits would land in the
    // wrong level.
    conta->setCursorPosition(0);
    digitaEm(conta, QString::fromLatin1(c.digitos));
    enter(conta);
    QLineEdit* descricao = campo(j, "Descricao");
    descricao->setFocus();
    digitaEm(descricao, QString::fromLatin1(c.descricao));
    // The button's name is put together from the group and the nature, as in
    // "NatLancamentosDebito".
    campo<QRadioButton>(j, qPrintable(QStringLiteral("NatLancamentos") + c.natureza))->click();
    campo<QRadioButton>(j, qPrintable(QStringLiteral("NatSaldo") + c.natureza))->click();
    clica(j, "BtOk");
    EXPECT_EQ(novasMensagens(), QStringList());
  }
  fecha(j);

  // The reduced codes follow the order of entry, so FORNECEDORES gets 4, the number the supplier
  // is registered with in the next stage.
  EXPECT_EQ(linhas("SELECT CONTAREDU, CODEMPRESA, TRIM(CONTAANAL), DESCRICAO, NATLANCAMENTOS, NATSALDO, ANALSINT, GRAU "
                   "FROM CONTACT ORDER BY CONTAANAL"),
            (QStringList{"1|01|1.##.|ATIVO|D|D|S|1", "2|01|1.01.|CAIXA|D|D|A|2", "3|01|2.##.|PASSIVO|C|C|S|1",
                         "4|01|2.01.|FORNECEDORES|C|C|A|2"}));
}

// 4. The supplier, on the suppliers' account.
void CaminhoEmpresaNova::fornecedor()
{
  QWidget* j = abreMenu("CdForn", "FCdForne");
  ASSERT_NE(j, nullptr);
  clica(j, "BtInc");
  const struct {
    const char* nome;
    const char* valor;
  } campos[] = {
    {"CodTipoPes", "J"},     {"CGCCPF", "45723174000110"}, {"Nome", "DISTRIBUIDORA BOA VISTA"},
    {"NomeFantasia", "BOA VISTA"}, {"Endereco", "RUA DAS FLORES"}, {"Numero", "120"},
    {"Bairro", "CENTRO"},    {"Estado", "SP"},             {"CodCidade", "1"},
    {"Cep", "13045210"},     {"InscEst", "110042490114"},  {"ContaRedu", "4"},
    {"Fone", "1932345678"},
  };
  for (const auto& c : campos) texto(j, c.nome, QString::fromLatin1(c.valor));
  clica(j, "BtOk");
  // The box tells the code given to the supplier. Reading it here also leaves the list empty for
  // the question asked on closing.
  EXPECT_EQ(novasMensagens(), QStringList{"O código do fornecedor DISTRIBUIDORA BOA VISTA é '000001'."});
  // The register waits for the next supplier at once: leaving it asks first.
  roteiro->responder(true);
  // The answer had to be queued beforehand, because the question comes up inside close(). A
  // refusal would keep the window open and fail the check in fecha.
  fecha(j);
  EXPECT_EQ(novasMensagens(), QStringList{"Deseja realmente abortar esta operação?"});

  EXPECT_EQ(linhas("SELECT CODFORNEC, NOME, CGCCPF, ESTADO, CODCIDADE, CTCTBRED, ATIVO FROM FORNECE"),
            QStringList{"000001|DISTRIBUIDORA BOA VISTA|45723174000110|SP|00001|4|S"});
}

// 5. The operation types of the payables: 5 enters a payable, 6 pays it
// (this one through the cash book).
void CaminhoEmpresaNova::tiposDeOperacao()
{
  // The cast gives access to the window's own members and yields null both for a window that did
  // not open and for one of another class.
  auto* j = qobject_cast<TCadTipoOP*>(abreMenu("CdTpOper", "CadTipoOp"));
  ASSERT_NE(j, nullptr);
  // The items count from 0 while the stored values count from 1: item 4 is saved as type 5 and
  // item 5 as type 6, and cash items 0 and 1 as 1 and 2.
  const struct {
    const char* codigo;
    const char* descricao;
    int tipo;         // item of "Tipo de Operação"
    int integraCaixa; // item of "Integração com o Caixa"
  } tipos[] = {
    {"001", "COMPRAS A PRAZO", 4, 0},
    {"002", "PAGAMENTO EM DINHEIRO", 5, 1},
  };
  for (const auto& t : tipos) {
    SCOPED_TRACE(t.descricao);
    // Unlike the account registers, this one has the inclusion started again for each type.
    clica(j, "BtInc");
    EXPECT_EQ(j->CodOper->text(), t.codigo);
    j->Descricao->setText(QString::fromLatin1(t.descricao));
    j->TpOperacao->botao(t.tipo)->click();
    j->IntCxa->botao(t.integraCaixa)->click();
    clica(j, "BtOk");
    EXPECT_EQ(novasMensagens(), QStringList());
  }
  fecha(j);

  EXPECT_EQ(linhas("SELECT CODOPER, DESCRICAO, TPOPERACAO, INTCXA, INTBAN, ATIVO FROM CDOPERC ORDER BY CODOPER"),
            (QStringList{"001|COMPRAS A PRAZO|5|1|1|S", "002|PAGAMENTO EM DINHEIRO|6|2|1|S"}));
}

// 6. Cash accounts (expenses and revenues, three levels each) and the cash
// payment method on them; and the document type of the payables.
void CaminhoEmpresaNova::contasCaixaEFormaDePagamento()
{
  QWidget* j = abreMenu("CdPCont", "CadPContas");
  ASSERT_NE(j, nullptr);
  // Codes grow from two to four to seven digits, and each level is entered after the one above it:
  // 01, 0101, 0101001.
  const struct {
    const char* codigo;
    const char* descricao;
    bool debito;
  } contas[] = {
    {"01", "DESPESAS", true},       {"0101", "COMPRAS", true},    {"0101001", "MERCADORIAS", true},
    {"02", "RECEITAS", false},      {"0201", "VENDAS", false},    {"0201001", "VENDAS A VISTA", false},
  };
  clica(j, "BtInc");
  for (const auto& c : contas) {
    SCOPED_TRACE(c.codigo);
    QLineEdit* conta = campo(j, "ContaCx");
    conta->setFocus();
    conta->setText(QString::fromLatin1(c.codigo));
    teclaEm(conta, Qt::Key_Return, QStringLiteral("\r"));
    texto(j, "Descricao", QString::fromLatin1(c.descricao));
    campo<QRadioButton>(j, c.debito ? "DCDebito" : "DCCredito")->click();
    clica(j, "BtOk");
    EXPECT_EQ(novasMensagens(), QStringList());
  }
  fecha(j);

  j = abreMenu("CdForPg", "CadForma");
  ASSERT_NE(j, nullptr);
  clica(j, "BtInc");
  EXPECT_EQ(campo(j, "CodForma")->text(), "01");
  texto(j, "DescForma", QStringLiteral("DINHEIRO"));
  campo<QComboBox>(j, "OrigDest")->setCurrentIndex(0);  // Caixa
  // The names do not tell the two apart: ContaCxa2 is stored as the paying account (CONTACXAPAG)
  // and ContaCxa as the receiving one (CONTACXAREC).
  texto(j, "ContaCxa2", QStringLiteral("0101001"));
  texto(j, "ContaCxa", QStringLiteral("0201001"));
  clica(j, "BtOk");
  EXPECT_EQ(novasMensagens(), QStringList());
  fecha(j);

  j = abreMenu("CdTipDoc", "CadTipoDoc");
  ASSERT_NE(j, nullptr);
  clica(j, "BtInc");
  texto(j, "TipoDocto", QStringLiteral("DP"));
  enter(campo(j, "TipoDocto"));
  texto(j, "DescTipo", QStringLiteral("DUPLICATA"));
  clica(j, "BtOk");
  EXPECT_EQ(novasMensagens(), QStringList());
  fecha(j);

  // Nine rows for six entries: the three accounts under 99 are not typed in this stage but are
  // expected in the table.
  EXPECT_EQ(linhas("SELECT CONTACX, DESCRICAO, DC FROM PCONTAS ORDER BY CONTACX"),
            (QStringList{"01|DESPESAS|D", "0101|COMPRAS|D", "0101001|MERCADORIAS|D", "02|RECEITAS|C", "0201|VENDAS|C",
                         "0201001|VENDAS A VISTA|C", "99|ESTORNOS|C", "9901|ESTORNOS|C",
                         "9901001|ESTORNOS DE PAGAMENTOS|C"}));
  EXPECT_EQ(linhas("SELECT CODFORMA, DESCFORMA, ORIGDEST, CONTACXAPAG, CONTACXAREC FROM FORPGTO"),
            QStringList{"01|DINHEIRO|C|0101001|0201001"});
  // (The bill, invoice and purchase-order types come with the database.)
  EXPECT_EQ(linhas("SELECT TIPODOCTO, DESCTIPO FROM TIPODOC ORDER BY TIPODOCTO"),
            QStringList({"DP|DUPLICATA", "FT|FATURA", "NF|NOTA FISCAL", "OC|ORDEM COMPRA"}));
}

// 7. The payable entered by hand.
void CaminhoEmpresaNova::entradaDoDocumento()
{
  QWidget* j = abreMenu("EntPaSim", "MovEntPag");
  ASSERT_NE(j, nullptr);
  clica(j, "BtInc");
  texto(j, "CodOper", QStringLiteral("001"));
  texto(j, "CodFornec", QStringLiteral("1"));
  // The exit check completes "1" to the six digits of the supplier's code.
  enter(campo(j, "CodFornec"));
  EXPECT_EQ(campo(j, "CodFornec")->text(), "000001");
  texto(j, "TipoDocto", QStringLiteral("NF"));
  enter(campo(j, "TipoDocto"));
  texto(j, "CodDocto", QStringLiteral("1001"));
  enter(campo(j, "CodDocto"));
  texto(j, "Dt_Emissao", data(m_hoje));
  texto(j, "Dt_Entrada", data(m_hoje));
  // Thirty days ahead, inside the sixty-day period the cash flow is asked for in the last stage.
  texto(j, "Dt_Vencimento", data(m_hoje.addDays(30)));
  texto(j, "CodMoeda", QStringLiteral("01"));
  campo<TNumEdit>(j, "ValorDocto")->setValue(250);
  campo<QComboBox>(j, "Historico")->setEditText(QStringLiteral("COMPRA DE MERCADORIAS"));
  texto(j, "ContaCxa", QStringLiteral("0101001"));
  clica(j, "BtOk");
  EXPECT_EQ(novasMensagens(), QStringList());
  fecha(j);

  // Right after the entry nothing has been paid, so the situation is 1 and the paid value 0.00.
  EXPECT_EQ(linhas("SELECT CODEMPRESA, CODFORNEC, TIPODOCTO, CODDOCTO, SITUACAO, DT_EMISSAO, DT_VENCIMENTO, "
                   "VALORDOCTO, VALORPAGO, CODMOEDA, CODOPER, CONTACXA FROM DOCUPAG"),
            QStringList{"01|000001|NF|1001|1|" + data(m_hoje) + "|" + data(m_hoje.addDays(30)) +
                        "|250.00|0.00|01|001|0101001"});
  EXPECT_EQ(linhas("SELECT TIPOMOV, VALORMOV, USUARIO FROM MOVIPAG"), QStringList{"1|250.00|ADMIN"});
}

// 8. Part of it paid in cash by the individual liquidation.
void CaminhoEmpresaNova::pagamentoNoCaixa()
{
  QWidget* j = abreMenu("MvPaLIn", "FLiqIndiv");
  ASSERT_NE(j, nullptr);
  // These fields are typed key by key and left with Enter, one after the other, because together
  // they identify the document entered in the previous stage.
  preenche(j, "CodOper", QStringLiteral("002"));
  preenche(j, "CodFornec", QStringLiteral("1"));
  preenche(j, "TipoDocto", QStringLiteral("NF"));
  preenche(j, "CodDocto", QStringLiteral("1001"));
  EXPECT_EQ(novasMensagens(), QStringList());
  // Only the digits are typed, without the slashes: 5 March 2024 would be 05032024.
  preenche(j, "Dt_Pagto", m_hoje.toString(QStringLiteral("ddMMyyyy")));
  preenche(j, "CodForma", QStringLiteral("01"));
  // 100 of the 250 owed, which leaves 150 for the cash flow to show.
  campo<TNumEdit>(j, "ValorPago")->setValue(100);
  texto(j, "ContaCxa", QStringLiteral("0101001"));
  clica(j, "BtOk");
  EXPECT_EQ(novasMensagens(), QStringList());
  fecha(j);

  // The part payment takes the situation from 1 to 3 and the paid value from 0.00 to 100.00.
  EXPECT_EQ(linhas("SELECT SITUACAO, VALORPAGO FROM DOCUPAG WHERE CODDOCTO = '1001'"), QStringList{"3|100.00"});
  // Both movement types are asked for, so a movement of type 4 would also appear and break the
  // comparison with the single row of type 5.
  EXPECT_EQ(linhas("SELECT TIPOMOV, VALORMOV, DT_MOVIMENTO, CODOPER, CODFORMAPGTO, CONTACXA FROM MOVIPAG "
                   "WHERE TIPOMOV IN ('4', '5')"),
            QStringList{"5|100.00|" + data(m_hoje) + "|002|01|0101001"});
  // The operation type 002 integrates with the cash book, so the payment must appear there as a
  // debit on the same account.
  EXPECT_EQ(linhas("SELECT CODEMPRESA, CONTACX, DC, VALORMOV FROM MOVIMEN"), QStringList{"01|0101001|D|100.00"});
}

// 9. The analytic cash flow shows what is still to be paid of it.
void CaminhoEmpresaNova::fluxoAnalitico()
{
  // Replaces the executor of SetUp, which would reject the printing dialog. This one accepts every
  // dialog without showing it; TearDown restores the default.
  TExecutorModal::setExecutor([this](QDialog* d) {
    m_dialogos << QString::fromLatin1(d->metaObject()->className());
    // The print option is set here in place of the user's choice, before the dialog is reported as
    // accepted.
    if (QLatin1String(d->metaObject()->className()) == QLatin1String("TTelaImp")) OpcaoImpressao = QStringLiteral("V");
    return int(QDialog::Accepted);
  });
  auto* j = qobject_cast<TFRlFluAn*>(abreMenu("FluCxa", "FRlFluAn"));
  ASSERT_NE(j, nullptr);
  // Must be on before printing starts, as the report's lines are read back from the engine
  // afterwards.
  j->motor()->ForcarGuardarConteudo = true;
  j->DataIni->setText(data(m_hoje));
  j->DataFim->setText(data(m_hoje.addDays(60)));
  j->BtImp->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  const QString impresso = j->motor()->ConteudoGuardado().join('\n');
  EXPECT_TRUE(impresso.contains("RELATORIO DE FLUXO DE CAIXA ANALITICO")) << impresso.toStdString();
  // The document has to be grouped under its due date, not under the date of entry or of payment.
  EXPECT_TRUE(impresso.contains("SUBTOTAL DOCUMENTOS DIA " + data(m_hoje.addDays(30)))) << impresso.toStdString();
  QStringList doDocumento;
  for (const QString& l : j->motor()->ConteudoGuardado())
    if (l.contains("1001") && l.contains("BOA VISTA")) doDocumento << l;
  // Exactly one line may carry both the number and the supplier; the assert also protects the
  // first() below from an empty list.
  ASSERT_EQ(doDocumento.size(), 1) << impresso.toStdString();
  // 250.00 less the 100.00 paid, printed with a decimal comma.
  EXPECT_TRUE(doDocumento.first().contains("150,00")) << doDocumento.first().toStdString();
  fecha(j);
}

TEST_F(CaminhoEmpresaNova, DoCadastroAoFluxoDeCaixaSoPelasJanelas)
{
  entra();
  ASSERT_TRUE(TTelaSenha::TelaSenha && TTelaSenha::TelaSenha->loginConcluido()) << novasMensagens().join(" | ").toStdString();
  EXPECT_EQ(EmpresaAtual, "01");
  EXPECT_LE(m_menu->frameGeometry().width(), kCenTela.width());
  EXPECT_LE(m_menu->frameGeometry().height(), kCenTela.height());
  // Read and dropped, so that the first stage starts with no pending message.
  novasMensagens();  // the login asks the branch's register to be completed

  // The order matters: each stage needs the records of those before it. The stages are public
  // because the test body belongs to a class derived from the fixture, which could not form these
  // pointers to protected members.
  const struct {
    const char* etapa;
    void (CaminhoEmpresaNova::*executa)();
  } etapas[] = {
    {"estado e cidade", &CaminhoEmpresaNova::estadoECidade},
    {"máscara contábil da filial", &CaminhoEmpresaNova::mascaraDaFilial},
    {"plano de contas", &CaminhoEmpresaNova::planoDeContas},
    {"fornecedor", &CaminhoEmpresaNova::fornecedor},
    {"tipos de operação 5 e 6", &CaminhoEmpresaNova::tiposDeOperacao},
    {"contas caixa, forma de pagamento e tipo de documento", &CaminhoEmpresaNova::contasCaixaEFormaDePagamento},
    {"entrada do documento a pagar", &CaminhoEmpresaNova::entradaDoDocumento},
    {"pagamento no caixa pela liquidação individual", &CaminhoEmpresaNova::pagamentoNoCaixa},
    {"fluxo de caixa analítico", &CaminhoEmpresaNova::fluxoAnalitico},
  };
  for (const auto& e : etapas) {
    SCOPED_TRACE(e.etapa);
    (this->*e.executa)();
    // Any failure counts, even a non-fatal one inside a helper, so the walk stops at the first
    // broken stage instead of piling up errors that follow from it.
    ASSERT_FALSE(HasFailure()) << "a empresa nova parou na etapa \"" << e.etapa << "\"; diálogos: "
                               << m_dialogos.join(", ").toStdString() << "; janelas que não cabem: "
                               << m_naoCabem.join(", ").toStdString();
  }
  EXPECT_EQ(m_encerramentos, 0);
  // Checked only at the end: a window that is too large is noted along the way and does not stop
  // the walk.
  EXPECT_EQ(m_naoCabem, QStringList()) << "janelas maiores que a tela de 1366x768";
}

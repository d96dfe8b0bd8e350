// The customer register's history tab, its registration-file button, the
// export of the customer to a second database and the status hints.
#include "UCadClieTeste.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UServicosJanelas.h"
#include "core/sessao/USessao.h"
#include "parties/URegistroJanelasParties.h"
#include "parties/clientes/historico/UFHistoricoCli.h"
#include "parties/clientes/regras/UExportacaoCliente.h"
#include "parties/fichacadastral/UFFichaCadastral.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

// Drives the customer register window on a test database and compares its pages, hints, messages
// and stored rows. The base fixture seeds customer 00000031, and two fixtures derived from it add
// the registration-file window and a second database for the export. A typical test opens the
// window with abreClie(), loads the customer with consulta(), empties the message list with
// novasMensagens(), clicks and compares the new messages. The export connection, the window
// catalogue and the session module are shared by the whole program, so TearDown puts them back
// between tests.
class CadClieHistorico : public CadastroCliente {
protected:
  void SetUp() override
  {
    CadastroCliente::SetUp();
    executar("insert into CLIENTE (CODCLIENTE, NOME, CGCCPF, PESSOA_FJ, OBSERVACAO, ENDERECO, BAIRRO, ESTADO, CEP, "
             "EMAIL, FONE, PREFIXCELULAR, CELULAR) values ('00000031', 'ROSA AMARAL', '12345678909', 'F', 'BOA', "
             "'RUA A', 'CENTRO', 'SP', '13045210', 'rosa@exemplo.com.br', '1933334444', '19', '999998888')");
  }
  void TearDown() override
  {
    // The export keeps a plain pointer to a connection a test owns. It is cleared here first,
    // because CadClieExportacao destroys that connection right after this method returns.
    TExportacaoCliente::setConexaoFiscal(nullptr);
    TCatalogoJanelas::PLimpa();
    TSessao::get()->setModulo("PAG");
    CadastroCliente::TearDown();
  }
  // Loads a customer as a user would. Neither the typing nor the Enter names a field, so both rely
  // on the click leaving the focus in the code field.
  void consulta(const char* codigo)
  {
    bt("BtCons")->click();
    digita(codigo);
    tecla(Qt::Key_Return, "\r");
  }
  // Asks the current window each time, so a pointer taken from it must not be kept across fecha()
  // and a new abreClie().
  TFHistoricoCli* h() const { return j()->HistoricoCli(); }
};

// Entering "Histórico" in alteration, consultation or search shows the
// customer's history; in any other mode the register goes back to its first tab.
TEST_F(CadClieHistorico, AbaHistoricoPorModo)
{
  abreClie();
  ASSERT_TRUE(h());
  EXPECT_TRUE(u()->Historico->isAncestorOf(h()));
  // Idle and inclusion.
  u()->PageCliente->setCurrentWidget(u()->Historico);
  // The change of page is refused by sending the register back to its first page, and the same
  // must happen in inclusion below.
  EXPECT_EQ(u()->PageCliente->currentWidget(), u()->DadInic);
  bt("BtInc")->click();
  u()->PageCliente->setCurrentWidget(u()->Historico);
  EXPECT_EQ(u()->PageCliente->currentWidget(), u()->DadInic);
  // The two refused attempts must not have loaded the history either.
  EXPECT_FALSE(h()->Inicializado());
  // The answer is queued before the click, since cancelling an inclusion asks for confirmation.
  mensagens->responder(true);
  bt("BtCancelar")->click();
  ASSERT_EQ(j()->Opcao(), "");

  consulta("00000031");
  ASSERT_EQ(u()->CodCliente->text(), "00000031");
  u()->PageCliente->setCurrentWidget(u()->Historico);
  EXPECT_EQ(u()->PageCliente->currentWidget(), u()->Historico);
  EXPECT_TRUE(h()->Inicializado());
  EXPECT_EQ(h()->CodCliente(), "00000031");
  EXPECT_EQ(h()->ModoHost(), "C");
  EXPECT_EQ(h()->PNomeCliente->text(), "ROSA AMARAL");
  QTabWidget* abas = h()->PageHistorico;
  EXPECT_FALSE(abas->isTabVisible(abas->indexOf(h()->PageObs)));
  EXPECT_EQ(abas->currentWidget(), h()->FichaHistorico);
  EXPECT_EQ(j()->dicaTexto(), "");
}

// Under the module "RNF" the history shows none of its eight financial tabs
// and starts on the first tab left.
TEST_F(CadClieHistorico, ModuloRNFOcultaOitoAbas)
{
  // The "PAG" pass also guards the "RNF" one: isTabVisible gives false for a page that is not in
  // the widget at all, so the hidden tabs mean something only because the same eight were seen
  // visible first. The module is set before the window opens, and the window is closed at the end
  // of each pass.
  for (const char* modulo : {"PAG", "RNF"}) {
    TSessao::get()->setModulo(modulo);
    abreClie();
    consulta("00000031");
    u()->PageCliente->setCurrentWidget(u()->Historico);
    QTabWidget* abas = h()->PageHistorico;
    const bool rnf = QString(modulo) == "RNF";
    for (QWidget* aba : {h()->FichaHistorico, h()->FichaVencimentos, h()->FichaMovimentos, h()->FichaChegues,
                         h()->PageCredito, h()->PageEmprestimo, h()->PageCartConv, h()->FichaOrcamento})
      EXPECT_EQ(abas->isTabVisible(abas->indexOf(aba)), !rnf) << modulo << " " << aba->objectName().toStdString();
    EXPECT_TRUE(abas->isTabVisible(abas->indexOf(h()->FichaVendas))) << modulo;
    EXPECT_EQ(abas->currentWidget(), rnf ? h()->FichaVendas : h()->FichaHistorico) << modulo;
    fecha();
  }
}

// The second panel of the status bar as the user enters the tabs.
TEST_F(CadClieHistorico, DicasDaBarraDeStatus)
{
  abreClie();
  bt("BtInc")->click();
  // The focus goes elsewhere first, so that Nome surely receives a focus event; setting the focus
  // on a field that already has it sends none.
  u()->BtCancelar->setFocus();
  u()->Nome->setFocus();
  EXPECT_EQ(j()->dicaTexto(), "*** Para procurar o endereço pelo CEP - Tecle F9 ***");
  bool negrito = false;
  // The panel is found by its text, which therefore has to be non-empty and already checked.
  for (const QLabel* l : j()->findChildren<QLabel*>())
    if (l->text() == j()->dicaTexto()) negrito = l->font().bold();
  EXPECT_TRUE(negrito);
  // Leaving the first tab empties it.
  u()->BtCancelar->setFocus();
  // Moving the focus to a button is not enough to clear the hint while the first page stays in
  // front; the change of page below does it.
  EXPECT_NE(j()->dicaTexto(), "");
  u()->PageCliente->setCurrentWidget(u()->Complet);
  EXPECT_EQ(j()->dicaTexto(), "");
  // The observation memo shows how to leave it.
  auto* dica = j()->findChild<QLabel*>("DicaLabel");
  ASSERT_TRUE(dica);
  u()->Observacao->setFocus();
  EXPECT_TRUE(dica->isVisible());
  u()->BtCancelar->setFocus();
  EXPECT_FALSE(dica->isVisible());
}

// ---- registration file -----------------------------------------------------------

class CadClieFichaHistorico : public CadClieHistorico {
protected:
  // Setting and catalogue are prepared before any window opens, because the register decides on
  // the button's visibility with both. The delete leaves the inserted row as the table's single
  // one.
  void SetUp() override
  {
    CadClieHistorico::SetUp();
    executar(teste::kSemGuardaParatlm);
    executar("delete from PARATLM");
    executar("insert into PARATLM (EXIBEFICHACADASTRALCLIENTE) values ('S')");
    PRegistraJanelasParties();
  }
  TFFichaCadastral* ficha() const { return janela ? janela->findChild<TFFichaCadastral*>() : nullptr; }
  // The registration file is a window of its own and not a child of the register, so it is
  // searched among the application's top-level widgets; null when none is open.
  static TFFichaCadastral* fichaAberta()
  {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<TFFichaCadastral*>(w)) return f;
    return nullptr;
  }
  void TearDown() override
  {
    // Deleting null does nothing, so tests that opened no file pass here too. A window left behind
    // would be found by fichaAberta() in the next test.
    delete fichaAberta();
    CadClieHistorico::TearDown();
  }
};

TEST_F(CadClieFichaHistorico, RecusasECriacao)
{
  abreClie();
  EXPECT_FALSE(u()->BtFichaCadastral->isHidden());
  // No customer shown: the code is asked first, then the CPF/CNPJ.
  u()->BtFichaCadastral->setEnabled(true);
  novasMensagens();
  u()->BtFichaCadastral->click();
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("O código do cliente não pode ser vazio.")});
  u()->CodCliente->setText("00000031");
  u()->BtFichaCadastral->click();
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("O CPF/CNPJ do cliente não pode ser vazio.")});
  EXPECT_FALSE(fichaAberta());

  // Level 1 on the file: the window opens with no file and no question.
  consulta("00000031");
  u()->BtFichaCadastral->setEnabled(true);
  // Lowers the level of the registration file alone. Other windows still get "3", so the customer
  // register itself keeps working as before.
  TServicosJanelas::setNivelAcesso([](const QString& tela) { return tela.compare("FFichaCadastral", Qt::CaseInsensitive) == 0 ? QString("1") : QString("3"); });
  novasMensagens();
  u()->BtFichaCadastral->click();
  TFFichaCadastral* f = fichaAberta();
  ASSERT_TRUE(f);
  EXPECT_FALSE(f->FichaCarregada());
  EXPECT_EQ(f->Operacao(), "");
  EXPECT_FALSE(f->findChild<QLineEdit*>("CGCCPFCLI")->isEnabled());
  for (const QString& m : novasMensagens()) EXPECT_FALSE(m.startsWith("Não existe ficha")) << m.toStdString();

  // Level 3 and no file: the question, and on Yes a new file from the customer.
  TServicosJanelas::setNivelAcesso([](const QString&) { return QString("3"); });
  mensagens->responder(true);
  u()->BtFichaCadastral->click();
  // The window left open by the first click is used again. This differs from the next test, where
  // a window opened by another routine makes the button refuse.
  EXPECT_EQ(fichaAberta(), f) << "one window, opened from here";
  EXPECT_TRUE(novasMensagens().contains(QString::fromUtf8(
    "Não existe ficha cadastral para o cliente \"ROSA AMARAL\".\rDeseja que o sistema crie uma nova ficha com os "
    "dados do cliente?")));
  EXPECT_EQ(f->Operacao(), "I");
  EXPECT_EQ(f->findChild<QLineEdit*>("NOMECLI")->text(), "ROSA AMARAL");
}

TEST_F(CadClieFichaHistorico, FichaAbertaPorOutraRotina)
{
  // Opened through the catalogue and not by the button, so the register does not take it for its
  // own.
  auto* outra = qobject_cast<TFFichaCadastral*>(TCatalogoJanelas::abrir("FFichaCadastral"));
  ASSERT_TRUE(outra);
  abreClie();
  consulta("00000031");
  u()->BtFichaCadastral->setEnabled(true);
  novasMensagens();
  u()->BtFichaCadastral->click();
  EXPECT_EQ(novasMensagens(),
            QStringList{QString::fromUtf8("A rotina de ficha cadastral está ativa. Conclua as operações pendentes.")});
}

TEST_F(CadClieFichaHistorico, ExisteFichaPeloCpfOuPeloCodigo)
{
  executar("insert into FICHACADASTRAL (CODFICHA, CODCLIENTE, CGCCPFCLI, NOMECLI) values (1, '00000031', '12345678909', 'ROSA')");
  struct Caso {
    const char* cpf;
    const char* codigo;
    bool existe;
  };
  // A CPF, when given, decides alone: "123.456.789-09" finds the stored 12345678909 despite the
  // wrong code 99, while 98765432100 finds nothing although code 31 has a file. The code counts
  // when the CPF is empty. Text with quotes is compared as a plain value and matches no file.
  for (const Caso& c : {Caso{"123.456.789-09", "00000099", true}, Caso{"", "00000031", true},
                        Caso{"98765432100", "00000031", false}, Caso{"", "00000099", false},
                        Caso{"' or ''='", "", false}})
    EXPECT_EQ(TFCadClie::FExisteFichaCadastral(c.cpf, c.codigo), c.existe) << c.cpf << " " << c.codigo;
}

// ---- export ------------------------------------------------------------------------

class CadClieExportacao : public CadClieHistorico {
protected:
  void SetUp() override
  {
    CadClieHistorico::SetUp();
    ASSERT_TRUE(pasta.isValid());
    fiscal = std::make_unique<TConexaoBanco>(TTipoConexao::DbExpress, "cnOrvalisFiscal");
    fiscal->setCaminhoBanco(teste::novoBanco(pasta.path()));
    fiscal->setUsuario(teste::usuarioBanco());
    fiscal->setSenha(teste::senhaBanco());
    // The fixture keeps the ownership; the export only borrows the pointer until TearDown clears
    // it.
    TExportacaoCliente::setConexaoFiscal(fiscal.get());
  }
  void TearDown() override
  {
    CadClieHistorico::TearDown();
    fiscal.reset();
  }
  // Reads through a connection of its own, so it sees what the export committed and does not
  // disturb the state of the connection that the tests check with conectado(). Gives "NOME|EMAIL"
  // with a null e-mail as empty text, or a null string, equal to "", when the customer is not
  // there.
  QString nomeNoFiscal()
  {
    TConexaoBanco leitura(TTipoConexao::DbExpress, "leitura");
    leitura.setCaminhoBanco(fiscal->caminhoBanco());
    leitura.setUsuario(teste::usuarioBanco());
    leitura.setSenha(teste::senhaBanco());
    TConsulta q(&leitura);
    q.setSQL("select NOME || '|' || coalesce(EMAIL, '') from CLIENTE where CODCLIENTE = '00000031'");
    q.Open();
    return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
  }
  QTemporaryDir pasta;
  std::unique_ptr<TConexaoBanco> fiscal;
};

TEST_F(CadClieExportacao, InsereDepoisAtualiza)
{
  abreClie();
  EXPECT_FALSE(u()->btExportar->isHidden());
  consulta("00000031");
  ASSERT_TRUE(u()->btExportar->isEnabled());
  novasMensagens();
  u()->btExportar->click();
  EXPECT_EQ(novasMensagens(), QStringList{"Dados exportados com sucesso."});
  EXPECT_EQ(nomeNoFiscal(), "ROSA AMARAL|rosa@exemplo.com.br");
  EXPECT_FALSE(fiscal->conectado());

  // The window still shows the old name, so the new one arriving shows that the export reads the
  // stored row and not the screen. The null e-mail must overwrite the address exported before,
  // leaving "ROSA AMARAL LIMA|".
  executar("update CLIENTE set NOME = 'ROSA AMARAL LIMA', EMAIL = null where CODCLIENTE = '00000031'");
  u()->btExportar->click();
  EXPECT_EQ(novasMensagens(), QStringList{"Dados exportados com sucesso."});
  EXPECT_EQ(nomeNoFiscal(), "ROSA AMARAL LIMA|");
  EXPECT_FALSE(fiscal->conectado());
}

// The export writes another database: only users who may change customers
// see it, and only with a second database that opens.
TEST_F(CadClieExportacao, SoComNivelEBancoProprio)
{
  struct Caso {
    const char* nivel;
    bool mesmoBanco;
    bool visivel;
  };
  // Level "1" hides the button and "2" is the lowest that shows it. The last case has level "3"
  // but a connection to the register's own database file, which hides it again.
  for (const Caso& c : {Caso{"1", false, false}, Caso{"2", false, true}, Caso{"3", false, true},
                        Caso{"3", true, false}}) {
    nivel = c.nivel;
    TConexaoBanco mesmo(TTipoConexao::DbExpress, "mesmo");
    mesmo.setCaminhoBanco(caminhoBanco());
    TExportacaoCliente::setConexaoFiscal(c.mesmoBanco ? &mesmo : fiscal.get());
    abreClie();
    EXPECT_EQ(!u()->btExportar->isHidden(), c.visivel) << c.nivel << " " << c.mesmoBanco;
    fecha();
    // The local connection dies at the end of this pass, so the export must stop pointing at it.
    TExportacaoCliente::setConexaoFiscal(fiscal.get());
  }
}

// A column the second database has and this one lacks fails the export,
// which writes nothing there.
TEST_F(CadClieExportacao, ColunaAusenteFalha)
{
  {
    // The block closes this connection before the window opens, so the altered table is not held
    // by it when the export runs.
    TConexaoBanco ddl(TTipoConexao::DbExpress, "ddl");
    ddl.setCaminhoBanco(fiscal->caminhoBanco());
    ddl.setUsuario(teste::usuarioBanco());
    ddl.setSenha(teste::senhaBanco());
    TConsulta q(&ddl);
    q.setSQL("alter table CLIENTE add SO_NO_FISCAL varchar(5)");
    q.ExecSQL();
  }
  abreClie();
  consulta("00000031");
  novasMensagens();
  u()->btExportar->click();
  const QStringList m = novasMensagens();
  ASSERT_EQ(m.size(), 1);
  EXPECT_TRUE(m[0].startsWith(QString::fromUtf8("Ocorreu um erro durante a exportação do cliente:\r"))) << m[0].toStdString();
  EXPECT_TRUE(m[0].contains("SO_NO_FISCAL"));
  EXPECT_EQ(nomeNoFiscal(), "");
  EXPECT_FALSE(fiscal->conectado());
}

// A double click brings the observation to the front over its whole tab; the
// next operation puts it back in its place.
TEST_F(CadClieHistorico, ObservacaoOcupaAAba)
{
  abreClie();
  consulta("00000031");
  // QTabWidget keeps its pages inside an internal stack, so a page is the widget whose grandparent
  // is PageCliente. The loop climbs from the memo until it reaches that one.
  QWidget* aba = u()->Observacao->parentWidget();
  while (aba && aba->parentWidget() && aba->parentWidget()->parentWidget() != u()->PageCliente) aba = aba->parentWidget();
  u()->PageCliente->setCurrentWidget(aba);
  QTest::mouseDClick(u()->Observacao->viewport(), Qt::LeftButton);
  EXPECT_EQ(u()->Observacao->geometry(), aba->rect());
  // indexOf gives -1 once the layout no longer holds the memo.
  EXPECT_LT(u()->hl_36->indexOf(u()->Observacao), 0);
  mensagens->responder(true);
  bt("BtCancelar")->click();
  bt("BtCons")->click();
  EXPECT_EQ(u()->hl_36->indexOf(u()->Observacao), 0);
  EXPECT_EQ(u()->Observacao->maximumHeight(), 50);
}

// The registration-file button needs its window in the catalogue and
// PARATLM.EXIBEFICHACADASTRALCLIENTE "S".
TEST_F(CadClieHistorico, FichaSoComAjusteEJanela)
{
  struct Caso {
    const char* ajuste;
    bool registrada;
    bool visivel;
  };
  for (const Caso& c : {Caso{"S", false, false}, Caso{"N", true, false}, Caso{"S", true, true}}) {
    executar(teste::kSemGuardaParatlm);
    executar("delete from PARATLM");
    executar(QString("insert into PARATLM (EXIBEFICHACADASTRALCLIENTE) values ('%1')").arg(c.ajuste));
    // Drops what the previous pass registered, so that c.registrada alone decides whether the
    // window is known.
    TCatalogoJanelas::PLimpa();
    if (c.registrada) PRegistraJanelasParties();
    abreClie();
    EXPECT_EQ(!u()->BtFichaCadastral->isHidden(), c.visivel) << c.ajuste << " " << c.registrada;
    fecha();
  }
}

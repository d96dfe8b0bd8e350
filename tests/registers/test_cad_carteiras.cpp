// The portfolios register on a real database: the default portfolio, the
// proposed code, the key and description checks, the default portfolio and a
// portfolio in use refused, browsing, the search grid and the printed list.
#include "UApoioCadastrosSimples.h"
#include "UCliqueUsuario.h"
#include "UEstadosJanelaCadastro.h"
#include "core/controles/UCatalogoJanelas.h"
#include "registers/URegistroJanelasCadastros.h"
#include "registers/carteiras/UCadCart.h"
#include "registers/master/UTabelaCadastro.h"
#include <QAbstractItemView>
#include <QGroupBox>
#include <QRadioButton>
#include <QTest>

namespace {

// Drives the portfolios window against the CARTEIR table of a real database. A test seeds rows
// with ctCarteira, opens the window with abreCarteiras, works its buttons and fields by object
// name, and compares messages, field texts and stored rows. The helpers bt, ed and radio look
// inside the window held in janela, so a window must be open before they are used. Reading
// novasMensagens() also discards what was said so far, so tests call it just before the step whose
// messages they check.
class CtJanelaCarteiras : public TesteJanelaCadastro {
protected:
  TFCadCart* abreCarteiras() { return abre<TFCadCart>([] { return new TFCadCart(); }); }
  // Inserts the row directly, without the window's checks or zero padding, so the code must be
  // given as stored: "001", not "1". COMREGIS 'N' and COBRANCATERCEIRIZADA 'S' are the reverse of
  // what a new inclusion shows, so a test can tell a loaded row from freshly cleared groups.
  void ctCarteira(const char* codigo, const char* descricao, const char* considera = "S")
  {
    executar(QStringLiteral("INSERT INTO CARTEIR (CODCART, DESCRICAO, CONSIDERAREC, COMREGIS, COBRANCATERCEIRIZADA) "
                            "VALUES ('%1', '%2', '%3', 'N', 'S')")
               .arg(QString::fromLatin1(codigo), QString::fromLatin1(descricao), QString::fromLatin1(considera)));
  }
  void ctReabre()
  {
    if (janela) delete janela.data();
    processa();
    abreCarteiras();
    novasMensagens();
  }
  // The name is the group's name followed by the item's index: item 0 is Sim and stores 'S', item
  // 1 is Não and stores 'N'.
  QRadioButton* radio(const char* nome) { return filho<QRadioButton>(janela, nome); }
  // Accepts the code without its zeros: the window completes "3" to "003" before it looks for the
  // row. When the row exists, the window is left browsing it.
  void consulta(const char* codigo)
  {
    bt("BtCons")->click();
    ed("CodCart")->setText(QString::fromLatin1(codigo));
    enter(ed("CodCart"));
  }
};

TEST_F(CtJanelaCarteiras, TabelaVaziaGanhaACarteiraPadraoEOPrimeiroCodigo)
{
  // No row is seeded here, so the one found below was created by opening the window.
  auto* j = abreCarteiras();
  EXPECT_EQ(j->objectName(), "FCadCart");
  EXPECT_EQ(j->windowTitle(), "Cadastro de Carteiras");
  // The rows come back joined by commas, so equality with this single text also proves that the
  // table holds no second row.
  EXPECT_EQ(lista("SELECT CODCART || ':' || DESCRICAO || ':' || CONSIDERAREC || ':' || COBRANCATERCEIRIZADA AS C "
                  "FROM CARTEIR"),
            "999:EM CARTEIRA:S:N");
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MVINTEG"), 0);
  bt("BtInc")->click();
  EXPECT_EQ(ed("CodCart")->text(), "001");
  // The cleared groups: Considera Receber and Com Registro on Sim, Cobrança Terceirizada on Não.
  EXPECT_TRUE(radio("ConsideraRec0")->isChecked());
  EXPECT_TRUE(radio("RGRegistro0")->isChecked());
  EXPECT_TRUE(radio("RGCobTer1")->isChecked());
  EXPECT_EQ(foco(), ed("CodCart"));
}

// The proposed code is the highest one apart from 999, plus one: with 001, 012 and 999 stored it
// is 013. The gap from 002 to 011 is not filled, and counting 999 would leave no further
// three-digit code.
TEST_F(CtJanelaCarteiras, ProximoCodigoPulaAPadrao)
{
  ctCarteira("001", "UM");
  ctCarteira("012", "DOZE");
  abreCarteiras();
  bt("BtInc")->click();
  EXPECT_EQ(ed("CodCart")->text(), "013");
}

TEST_F(CtJanelaCarteiras, ChecagensDoCodigoEDaDescricao)
{
  ctCarteira("005", "CINCO");
  abreCarteiras();
  // The last member is what stays in the code field after the message. A code that is refused is
  // cleared, while "7" with an empty description passes the code check, is completed to "007" and
  // stays, since the fault lies in the other field.
  struct Caso {
    const char *botao, *codigo, *descricao, *mensagem, *fica;
  } casos[] = {
    {"BtInc", "", "X", "O campo do código não pode ficar em branco.", ""},
    {"BtInc", "7a", "X", "Código inválido.\rNão é permitido informar caractere especial, espaço e/ou letra.", ""},
    {"BtInc", "5", "X", "Código já cadastrado.", ""},
    {"BtInc", "7", "", "A descrição não pode ficar em branco.", "007"},
    {"BtAlt", "8", "", "Código não cadastrado.", ""},
    {"BtExc", "8", "", "Código não cadastrado.", ""},
    {"BtCons", "8", "", "Código não cadastrado.", ""},
    {"BtAlt", "999", "", "Este código não pode ser alterado.", ""},
  };
  for (const Caso& c : casos) {
    bt(c.botao)->click();
    novasMensagens();
    ed("CodCart")->setText(QString::fromLatin1(c.codigo));
    // Among these cases the description is open for an inclusion; the other modes keep it closed
    // until a code has been accepted, so there the code is all that is typed.
    if (ed("Descricao")->isEnabled()) ed("Descricao")->setText(QString::fromLatin1(c.descricao));
    // Confirms with Ok where the mode leaves it enabled and with Enter in the code field
    // otherwise. Either way one message is expected, so a failed check must end the confirmation.
    bt("BtOk")->isEnabled() ? bt("BtOk")->click() : enter(ed("CodCart"));
    EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8(c.mensagem)}) << c.botao << " " << c.codigo;
    EXPECT_EQ(ed("CodCart")->text(), QString::fromLatin1(c.fica)) << c.codigo;
    // Returns to idle, because click() on a disabled button does nothing and the next case would
    // stay in this mode.
    bt("BtCancelar")->click();
  }
  EXPECT_EQ(lista("SELECT CODCART AS C FROM CARTEIR ORDER BY 1"), "005,999");
}

TEST_F(CtJanelaCarteiras, InclusaoFicaEmInclusaoComOProximoCodigo)
{
  auto* j = abreCarteiras();
  bt("BtInc")->click();
  ed("CodCart")->setText(QStringLiteral("7"));
  enter(ed("CodCart"));
  EXPECT_EQ(ed("CodCart")->text(), "007");
  ed("Descricao")->setText(QStringLiteral("BANCO SETE"));
  // The three groups are moved away from their initial items, so the stored "NNS" cannot come from
  // the defaults, which would give "SSN". The final 0 is GERARNOSSONUMAUTO, which the test sets
  // through no control.
  radio("ConsideraRec1")->setChecked(true);
  radio("RGRegistro1")->setChecked(true);
  radio("RGCobTer0")->setChecked(true);
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(lista("SELECT CODCART || ':' || DESCRICAO || ':' || CONSIDERAREC || COMREGIS || COBRANCATERCEIRIZADA "
                  "|| ':' || GERARNOSSONUMAUTO AS C FROM CARTEIR WHERE CODCART = '007'"),
            "007:BANCO SETE:NNS:0");
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MVINTEG"), 0);
  // A successful inclusion keeps the mode and prepares the next record: 007 was stored, so 008 is
  // proposed and the description is emptied.
  EXPECT_EQ(j->Opcao(), "I");
  EXPECT_EQ(ed("CodCart")->text(), "008");
  EXPECT_EQ(ed("Descricao")->text(), "");
}

TEST_F(CtJanelaCarteiras, AlteracaoEAPadraoRecusadaAoNavegar)
{
  ctCarteira("003", "TRES");
  abreCarteiras();
  consulta("3");
  EXPECT_EQ(ed("Descricao")->text(), "TRES");
  // The groups follow the row: COMREGIS 'N', COBRANCATERCEIRIZADA 'S'.
  EXPECT_TRUE(radio("RGRegistro1")->isChecked());
  EXPECT_TRUE(radio("RGCobTer0")->isChecked());
  EXPECT_EQ(foco(), bt("BtProximo"));
  // Alteração from browsing takes the row on display without asking for its code. The code field
  // is closed so that the row's key cannot change during the edit.
  bt("BtAlt")->click();
  EXPECT_EQ(foco(), ed("Descricao"));
  EXPECT_FALSE(ed("CodCart")->isEnabled());
  ed("Descricao")->setText(QStringLiteral("TRES NOVA"));
  radio("ConsideraRec1")->setChecked(true);
  bt("BtOk")->click();
  EXPECT_EQ(lista("SELECT DESCRICAO || ':' || CONSIDERAREC AS C FROM CARTEIR WHERE CODCART = '003'"), "TRES NOVA:N");
  // Back to browsing; Próximo reaches the default portfolio, which cannot be altered.
  bt("BtProximo")->click();
  EXPECT_EQ(ed("CodCart")->text(), "999");
  novasMensagens();
  bt("BtAlt")->click();
  EXPECT_EQ(novasMensagens(), QStringList{"A carteira padrão não pode ser alterada."});
  // The refusal leaves the window browsing, with the fields closed. The cast holds because
  // abreCarteiras opened this window.
  EXPECT_EQ(static_cast<TFCadCart*>(janela.data())->Opcao(), "P");
  EXPECT_FALSE(ed("Descricao")->isEnabled());
  // Past the last row Próximo wraps to the first.
  bt("BtProximo")->click();
  EXPECT_EQ(ed("CodCart")->text(), "003");
}

TEST_F(CtJanelaCarteiras, ExclusaoRecusaAPadraoEACarteiraEmUso)
{
  ctCarteira("001", "USADA");
  ctCarteira("002", "LIVRE");
  // A receivable document that points at 001 is what makes this portfolio count as in use; 002 has
  // no such row.
  executar("INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, SITUACAO, CODCART) "
           "VALUES ('01', 'DP', '000000000000001', '00000001', '1', '001')");
  abreCarteiras();
  // The answer is prepared beforehand, because the question for 002 is raised inside the Enter
  // below.
  mensagens->responder(true);
  // The portfolio in use is refused with the same words as the default one. For both, the refusal
  // is the sole message, so it comes before the question and the prepared Yes cannot delete them.
  struct Caso {
    const char *codigo, *mensagem;
  } casos[] = {
    {"999", "A carteira padrão não pode ser excluida."},
    {"1", "A carteira padrão não pode ser excluida."},
    {"2", "Confirma exclusão?"},
  };
  for (const Caso& c : casos) {
    bt("BtExc")->click();
    novasMensagens();
    ed("CodCart")->setText(QString::fromLatin1(c.codigo));
    enter(ed("CodCart"));
    EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8(c.mensagem)}) << c.codigo;
    bt("BtCancelar")->click();
  }
  EXPECT_EQ(lista("SELECT CODCART AS C FROM CARTEIR ORDER BY 1"), "001,999");

  // From browsing, too.
  consulta("999");
  novasMensagens();
  // With a row on display the deletion acts at once on that row, so no code is typed here and the
  // refusal comes from the click itself.
  bt("BtExc")->click();
  EXPECT_EQ(novasMensagens(), QStringList{"A carteira padrão não pode ser excluida."});
  EXPECT_EQ(lista("SELECT CODCART AS C FROM CARTEIR ORDER BY 1"), "001,999");
}

TEST_F(CtJanelaCarteiras, PesquisaDigitacaoVoltarEEsc)
{
  ctCarteira("001", "UM");
  ctCarteira("020", "VINTE");
  auto* j = abreCarteiras();
  bt("BtPesq")->click();
  auto* grade = j->grade();
  ASSERT_TRUE(grade->isVisible());
  EXPECT_TRUE(bt("BtVoltar")->isVisible());
  // Typing finds the nearest code.
  teclaEm(grade, Qt::Key_0, QStringLiteral("0"));
  // The typed keys add up to "02", which leads to 020. Had the second key been searched alone, "2"
  // would not be the start of 020.
  teclaEm(grade, Qt::Key_2, QStringLiteral("2"));
  EXPECT_EQ(j->tabela()->texto(QStringLiteral("CODCART")), "020");
  // Del deletes nothing from the grid.
  teclaEm(grade, Qt::Key_Delete);
  // Three rows are the two seeded ones plus 999, which opening the window adds.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CARTEIR"), 3);
  // Voltar: idle again, and Alteração asks for a code.
  bt("BtVoltar")->click();
  EXPECT_FALSE(grade->isVisible());
  // The grid had stopped on 020, yet Alteração starts with an empty code: a row highlighted in the
  // grid does not count as selected once Voltar has been pressed.
  bt("BtAlt")->click();
  EXPECT_TRUE(ed("CodCart")->isEnabled());
  EXPECT_EQ(ed("CodCart")->text(), "");
  EXPECT_FALSE(ed("Descricao")->isEnabled());
  bt("BtCancelar")->click();

  // After browsing, typing in the grid searches nothing.
  consulta("1");
  tecla(Qt::Key_Escape);
  EXPECT_EQ(j->Opcao(), "");
  // Esc empties Opcao but letraModo still holds the letter of the consultation. In that condition
  // the same two keys that led to 020 above leave the grid on 001.
  EXPECT_EQ(j->letraModo(), "C");
  bt("BtPesq")->click();
  teclaEm(grade, Qt::Key_0, QStringLiteral("0"));
  teclaEm(grade, Qt::Key_2, QStringLiteral("2"));
  EXPECT_EQ(j->tabela()->texto(QStringLiteral("CODCART")), "001");
  // Enter on the row enters browsing.
  teclaEm(grade, Qt::Key_Return);
  EXPECT_FALSE(grade->isVisible());
  EXPECT_EQ(ed("CodCart")->text(), "001");
  EXPECT_TRUE(j->RegistroSelecionado());

  // Esc from browsing: idle with nothing on screen; Esc in idle closes the window.
  tecla(Qt::Key_Escape);
  EXPECT_EQ(ed("CodCart")->text(), "");
  EXPECT_FALSE(j->RegistroSelecionado());
  tecla(Qt::Key_Escape);
  processa();
  // Closing may hide the window or destroy it, so the pointer is tested for null before it is
  // used.
  EXPECT_TRUE(janela.isNull() || !janela->isVisible());
}

// The window opened by its menu item's rights key and driven by the user from
// state to state: buttons enabled and visible, fields open, the status word
// and the focus after each step; the default portfolio refused from browsing.
TEST_F(CtJanelaCarteiras, EstadosPorModoPeloUsuario)
{
  ctCarteira("001", "UM");
  const QStringList& botoes = kBotoesCadastro;
  const QStringList campos = {"CodCart", "Descricao", "ConsideraRec", "RGRegistro", "RGCobTer"};
  // Returns the action instead of running it, because the table of steps is built before the
  // window exists; the button is looked up when the step runs.
  const auto clica = [this](const char* nome) { return [this, nome] { teste::clica(bt(nome)); processa(); }; };
  // Sends real keystrokes, so the field must already have the focus. The ASSERT leaves just this
  // lambda: the state checks of the step still run after a failure.
  const auto codigo = [this](const char* texto) {
    return [this, texto] {
      ASSERT_TRUE(ed("CodCart")->hasFocus());
      QTest::keyClicks(ed("CodCart"), QString::fromLatin1(texto));
      tecla(Qt::Key_Return, "\r");
      processa();
    };
  };
  const auto esc = [this] { tecla(Qt::Key_Escape); processa(); };
  const QStringList& ocioso = kOciosoCadastro;
  const QStringList& operando = kOperandoCadastro;
  const QStringList& navegando = kNavegandoCadastro;
  const QStringList dados = {"Descricao", "ConsideraRec", "RGRegistro", "RGCobTer"};
  // The idle state leaves Ok, Anterior and Próximo as they were: after
  // Cancelar they still answer (Esc disables Ok and hides the two).
  const QStringList ociosoComOk = {"BtInc", "BtAlt", "BtExc", "BtCons", "BtLista", "BtPesq", "BtOk", "BtSair"};
  // What remains after cancelling a browse: Anterior and Próximo still answer, but Ok does not.
  // Cancelling an edit begun from there adds Ok, which gives the next list.
  const QStringList ociosoNavegavel = {"BtInc", "BtAlt",      "BtExc",     "BtCons", "BtLista",
                                       "BtPesq", "BtAnterior", "BtProximo", "BtSair"};
  const QStringList ociosoNavegavelComOk = {"BtInc",  "BtAlt", "BtExc",      "BtCons",    "BtLista",
                                            "BtPesq", "BtOk",  "BtAnterior", "BtProximo", "BtSair"};
  const QStringList operandoNavegavel = {"BtOk", "BtCancelar", "BtAnterior", "BtProximo", "BtSair"};
  // One user action and the full state expected after it. The steps share one window and each
  // starts where the previous one ended, so inserting or moving a step can change what later ones
  // must expect.
  struct Passo {
    const char* nome;
    std::function<void()> acao;
    QString status;
    QStringList habilitados, abertos;
    const char* foco;
    QStringList mensagens;
  };
  // Anterior and Próximo show the dependence between steps: they stay after the consultation is
  // cancelled, are still enabled through the Alteração and Exclusão that follow, and disappear at
  // the next Esc.
  const Passo passos[] = {
    {"aberta", [] {}, "", ocioso, {}, "BtInc", {}},
    {"Inclusão propõe o próximo código", clica("BtInc"), "Inclusão", operando, campos, "CodCart", {}},
    {"Cancelar", clica("BtCancelar"), "", ociosoComOk, {}, "BtInc", {}},
    {"Consulta", clica("BtCons"), "Consulta", operando, {"CodCart"}, "CodCart", {}},
    {"código 1 com Enter na Consulta", codigo("1"), "Consulta", navegando, {}, "BtProximo", {}},
    {"Alteração da carteira em tela", clica("BtAlt"), "Alteração", operando, dados, "Descricao", {}},
    {"Esc cancela", esc, "", ocioso, {}, "BtInc", {}},
    {"Consulta da padrão", [&] { clica("BtCons")(); codigo("999")(); }, "Consulta", navegando, {}, "BtProximo", {}},
    {"Alteração da padrão em tela é recusada", clica("BtAlt"), "Consulta", navegando, {}, "BtProximo",
     {"A carteira padrão não pode ser alterada."}},
    {"Cancelar a consulta", clica("BtCancelar"), "", ociosoNavegavel, {}, "BtInc", {}},
    {"Alteração sem carteira em tela", clica("BtAlt"), "Alteração", operandoNavegavel, {"CodCart"}, "CodCart", {}},
    {"código 1 com Enter abre a carteira", codigo("1"), "Alteração", operandoNavegavel, dados, "Descricao", {}},
    {"Cancelar a alteração", clica("BtCancelar"), "", ociosoNavegavelComOk, {}, "BtInc", {}},
    {"Exclusão", clica("BtExc"), "Exclusão", operandoNavegavel, {"CodCart"}, "CodCart", {}},
    {"Esc cancela a exclusão", esc, "", ocioso, {}, "BtInc", {}},
    // The open grid also lets Ok pick the highlighted row.
    {"Pesquisa", clica("BtPesq"), "Pesquisa", {"BtVoltar"}, {}, "DBGrid1", {}},
    {"Voltar", clica("BtVoltar"), "", ocioso, {}, "BtInc", {}},
  };
  // The catalogue creates windows by key, so the keys have to be registered before criar is
  // called.
  PRegistraJanelasCadastros();
  abre<QWidget>([] { return TCatalogoJanelas::criar(QStringLiteral("FCadCart"), nullptr); });
  // The catalogue hands back a plain QWidget. The cast checks that the key produced this window
  // class, and the ASSERT stops the test because the loop below uses the pointer.
  auto* cadastro = qobject_cast<TFCadCart*>(janela.data());
  ASSERT_NE(cadastro, nullptr);
  novasMensagens();
  for (const Passo& p : passos) {
    // Adds the step's name to failures reported from inside the shared check.
    SCOPED_TRACE(p.nome);
    p.acao();
    PConfereEstadoCadastro(janela, cadastro->statusTexto(), botoes, campos, {p.status, p.habilitados, p.abertos, p.foco});
    EXPECT_EQ(novasMensagens(), p.mensagens);
  }
}

TEST_F(CtJanelaCarteiras, ListaEMenu)
{
  ctCarteira("004", "QUATRO", "N");
  abreCarteiras();
  // Must come before the click, since it sends the next printing of this window to the file that
  // is read afterwards.
  const QString arquivo = listaEmArquivo(QStringLiteral("FCadCart"));
  bt("BtLista")->click();
  const QString impresso = conteudo(arquivo);
  EXPECT_TRUE(impresso.contains(QStringLiteral("Carteiras"))) << impresso.toStdString();
  // Each pair is a column and the text that starts there, so a shifted column fails as well as a
  // wrong value. The two rows differ in the last column, N against S, which shows that it follows
  // the row.
  EXPECT_TRUE(impresso.contains(linha({{0, "004"}, {22, "QUATRO"}, {64, "N"}}))) << impresso.toStdString();
  EXPECT_TRUE(impresso.contains(linha({{0, "999"}, {22, "EM CARTEIRA"}, {64, "S"}}))) << impresso.toStdString();

  // The loop below opens this same window through the catalogue and expects one instance per key,
  // so the one opened directly has to go first.
  if (janela) delete janela.data();
  processa();
  // The banking and operation-type menu items open their windows, one window each.
  PRegistraJanelasCadastros();
  struct Caso {
    const char *chave, *legenda;
  } casos[] = {
    {"FCadCart", "Cadastro de Carteiras"},
    {"FCadForCh", "Cadastro de  Formulário de Cheques"},
    {"FEmisCheque", "Relatório de Emissão de Cheques"},
    {"CadTipoOp", "Cadastro de Tipos de Operação "},
  };
  for (const Caso& c : casos) {
    QWidget* a = TCatalogoJanelas::criar(QString::fromLatin1(c.chave), nullptr);
    ASSERT_NE(a, nullptr) << c.chave;
    EXPECT_EQ(a->windowTitle(), QString::fromUtf8(c.legenda));
    // A second request for the key gives back the window already open, not a new one. It is
    // deleted afterwards so that no window is left behind.
    EXPECT_EQ(TCatalogoJanelas::criar(QString::fromLatin1(c.chave), nullptr), a);
    delete a;
  }
}

// A portfolio browsed, another window activated and this one again: the idle
// buttons come back with the portfolio still in the fields, and Consulta
// keeps what they show, the code open for another one.
TEST_F(CtJanelaCarteiras, ReativadaVoltaAoOciosoEConsultaNaoLimpa)
{
  // 'N' puts Considera Receber on its second item, whereas cleared groups show the first. That is
  // how the check after Consulta tells that the fields were kept.
  ctCarteira("001", "COBRANCA SIMPLES", "N");
  auto* j = abreCarteiras();
  novasMensagens();
  consulta("1");
  ASSERT_TRUE(j->RegistroSelecionado());
  PReativaJanela(j);
  // The result lists those of the given names that are enabled, in the order given; Cancelar is
  // asked about and must be missing.
  EXPECT_EQ(habilitados({"BtInc", "BtAlt", "BtExc", "BtCons", "BtLista", "BtPesq", "BtCancelar"}),
            (QStringList{"BtInc", "BtAlt", "BtExc", "BtCons", "BtLista", "BtPesq"}));
  // The idle state leaves the browsing buttons in sight and working.
  EXPECT_EQ(habilitados({"BtOk", "BtAnterior", "BtProximo"}), (QStringList{"BtAnterior", "BtProximo"}));
  EXPECT_EQ(ed("Descricao")->text(), "COBRANCA SIMPLES");
  teste::clica(bt("BtCons"));
  processa();
  EXPECT_EQ(j->statusTexto(), "Consulta");
  EXPECT_EQ(ed("CodCart")->text(), "001");
  EXPECT_EQ(ed("Descricao")->text(), "COBRANCA SIMPLES");
  EXPECT_TRUE(radio("ConsideraRec1")->isChecked());
  EXPECT_TRUE(ed("CodCart")->isEnabled());
  EXPECT_TRUE(ed("CodCart")->hasFocus());
  EXPECT_EQ(novasMensagens(), QStringList());
}

} // namespace

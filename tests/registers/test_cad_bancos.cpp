// The banks register window on a real database: the reserved bank, the checks
// of Ok and of the fields left with Enter, Alteração and its refusal of the
// reserved bank, the deletion guards, the printed list, and every save written
// with its MVINTEG row or not at all.
#include "UApoioCadastrosSimples.h"
#include "UFalhaEmCadaComando.h"
#include "UServidorHttpTeste.h"
#include "UServidorSmtpTeste.h"
#include "UCliqueUsuario.h"
#include "UEstadosJanelaCadastro.h"
#include "core/controles/UCatalogoJanelas.h"
#include "registers/URegistroJanelasCadastros.h"
#include "core/base/UExcecao.h"
#include "params/UParametrosBO.h"
#include "registers/bancos/UCadBanco.h"
#include <QFile>
#include <QTemporaryDir>
#include <QComboBox>
#include <QGroupBox>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <functional>

namespace {

// Keeps only the digit characters, so "01001-000" and "01001000" both give "01001000" and a postal
// code compares equal with or without its punctuation.
QString FSomenteNumerosBk(const QString& t)
{
  QString r;
  for (QChar c : t)
    if (c.isDigit()) r += c;
  return r;
}

// Each case starts with two cities in different states and without bank 0097; the reserved bank
// 9999 is not inserted here because opening the window creates it.
class BkJanelaBancos : public TesteJanelaCadastro {
protected:
  void SetUp() override
  {
    // The base fixture goes first because the statements below run through its executar.
    TesteJanelaCadastro::SetUp();
    // The bank the update registers: these cases start from banks of their own.
    executar("DELETE FROM BANCOS WHERE CODBANCO = '0097'");
    // City 1 belongs to SP and city 2 to RJ. The checks depend on that split: with state SP, code
    // 1 resolves to SAO PAULO and code 2 is refused.
    executar("INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO) VALUES ('00001', 'SAO PAULO', 'SP')");
    executar("INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO) VALUES ('00002', 'RIO DE JANEIRO', 'RJ')");
    // State SP may already be registered, so the row is matched by its key instead of inserted
    // blindly, which would fail on a duplicate.
    executar("UPDATE OR INSERT INTO ESTADOS (ESTADO) VALUES ('SP') MATCHING (ESTADO)");
  }
  TCadBanco* abreBancos() { return abre<TCadBanco>([] { return new TCadBanco(); }); }
  // Writes the row straight to the table, past the window, so it leaves no MVINTEG row and the
  // integration checks see only what the window wrote. The code is given as stored, with its four
  // digits, and both texts go unescaped into the SQL, so they must hold no apostrophe.
  void bkBanco(const char* codigo, const char* nome)
  {
    executar(QStringLiteral("INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('%1', '%2')")
               .arg(QString::fromLatin1(codigo), QString::fromLatin1(nome)));
  }
  // Setting the text alone loads nothing. The Enter is what completes the code, "1" to "0001", and
  // brings the bank to the screen.
  void consulta(const char* codigo)
  {
    bt("BtCons")->click();
    ed("Codbanco")->setText(QString::fromLatin1(codigo));
    enter(ed("Codbanco"));
  }
  // Builds the action for the failure runs. The window reports a problem as a message rather than
  // an exception, so the first message left by the click is rethrown as EErro for the caller to
  // notice. The returned function keeps the botao pointer, not a copy of the text, so the name
  // must outlive it; the string literals used here do.
  std::function<void()> bkClicaERecusaErro(const char* botao)
  {
    return [this, botao] {
      bt(botao)->click();
      for (const QString& m : novasMensagens()) throw EErro(m);
    };
  }
};

TEST_F(BkJanelaBancos, AbrirCriaOBancoEmCarteiraSemIntegracao)
{
  auto* janela = abreBancos();
  EXPECT_EQ(janela->objectName(), "CadBanco");
  // The whole table is listed, so this also proves that opening adds one bank and no other. The
  // next check shows that this creation is not reported to MVINTEG.
  EXPECT_EQ(lista("SELECT CODBANCO || ':' || NOMEBANCO AS C FROM BANCOS"), "9999:EM CARTEIRA");
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MVINTEG"), 0);
}

TEST_F(BkJanelaBancos, ModosPorNivelENavegacao)
{
  const QStringList operacoes = {"BtInc", "BtAlt", "BtExc", "BtCons", "BtPesq", "BtLista"};
  // Level 3 has all six operations, level 2 loses the deletion, and level 1 keeps only
  // consultation and search.
  struct Caso {
    const char* nivel;
    QStringList ocioso;
  } casos[] = {
    {"3", operacoes},
    {"2", {"BtInc", "BtAlt", "BtCons", "BtPesq", "BtLista"}},
    {"1", {"BtCons", "BtPesq"}},
  };
  bkBanco("0001", "BANCO UM");
  for (const Caso& c : casos) {
    // The level has to be set before the window is created, and the previous window is deleted
    // first so that the lookups by name reach the new one.
    nivel = QString::fromLatin1(c.nivel);
    if (janela) delete janela.data();
    processa();
    auto* j = abreBancos();
    EXPECT_EQ(habilitados(operacoes), c.ocioso) << c.nivel;
    EXPECT_EQ(j->Opcao(), "");
  }
  // Consulta browses in code order and wraps past the last bank.
  consulta("1");
  // The loop ended on level 1, so this browsing runs with the lowest rights.
  EXPECT_EQ(ed("NomeBanco")->text(), "BANCO UM");
  EXPECT_FALSE(ed("NomeBanco")->isEnabled());
  bt("BtProximo")->click();
  EXPECT_EQ(ed("Codbanco")->text(), "9999");
  bt("BtProximo")->click();
  EXPECT_EQ(ed("Codbanco")->text(), "0001");
  // BtOk and BtInc are asked about too, to show that they stay disabled while a bank is browsed.
  EXPECT_EQ(habilitados({"BtAnterior", "BtProximo", "BtOk", "BtInc"}), QStringList({"BtAnterior", "BtProximo"}));
}

// The window opened by its menu item's rights key and driven by the user from
// state to state: buttons enabled and visible, fields open, the status word,
// the focus and the boleto group after each step.
TEST_F(BkJanelaBancos, EstadosPorModoPeloUsuario)
{
  bkBanco("0001", "BANCO UM");
  // The catalogue creates windows by name, so the registration has to come before criar is asked
  // for "CadBanco".
  PRegistraJanelasCadastros();
  auto* j = abre<QWidget>([] { return TCatalogoJanelas::criar(QStringLiteral("CadBanco"), nullptr); });
  ASSERT_NE(j, nullptr);
  // The catalogue window is handled as a plain QWidget; the cast proves its real class and gives
  // access to the status text.
  auto* cadastro = qobject_cast<TCadBanco*>(j);
  ASSERT_NE(cadastro, nullptr);
  const QStringList& botoes = kBotoesCadastro;
  const QStringList& ocioso = kOciosoCadastro;
  const QStringList& operando = kOperandoCadastro;
  const QStringList& navegando = kNavegandoCadastro;
  // Returns the step instead of running it, so the table below can hold it. The inner function
  // copies the name because the outer parameter is gone by the time the step runs. Pending events
  // are processed before the state is compared.
  const auto clica = [this](const char* nome) { return [this, nome] { teste::clica(bt(nome)); processa(); }; };
  const auto digitaCodigo = [this](const char* codigo) {
    return [this, codigo] {
      // The keys are meant for the focused field, so a wrong focus stops this step. The assertion
      // returns from the inner function only; the loop over the steps goes on.
      ASSERT_TRUE(ed("Codbanco")->hasFocus());
      QTest::keyClicks(ed("Codbanco"), QString::fromLatin1(codigo));
      tecla(Qt::Key_Return);
      processa();
    };
  };
  const auto pressiona = [this](int codigo) { return [this, codigo] { tecla(codigo); processa(); }; };
  // One user action and the state expected right after it. The three flags are, in order, the code
  // field open, the name field open and the boleto group visible.
  struct Passo {
    const char* nome;
    std::function<void()> acao;
    QString status;
    QStringList habilitados;
    bool codigoAberto, nomeAberto, grupoBoleto;
    const char* foco;  // objectName of the focused control; empty: not checked
  };
  // The steps form one continuous session, each starting where the previous one stopped, so they
  // cannot be reordered or removed alone. For example, Próximo goes from 0001 to 9999 and hides
  // the boleto group, and Anterior returns to 0001 and shows it. Alteração opens the name at once
  // when a bank is on screen, but asks for the code first when none is.
  const Passo passos[] = {
    {"aberta", [] {}, "", ocioso, false, false, false, "BtInc"},
    {"Inclusão", clica("BtInc"), "Inclusão", operando, true, true, false, "Codbanco"},
    // The group follows the code as typed: "1" is not yet "0001".
    {"código 1 digitado na Inclusão", [this] { QTest::keyClicks(ed("Codbanco"), "1"); processa(); }, "Inclusão",
     operando, true, true, false, "Codbanco"},
    {"Cancelar", clica("BtCancelar"), "", ocioso, false, false, false, "BtInc"},
    {"Consulta", clica("BtCons"), "Consulta", operando, true, false, false, "Codbanco"},
    {"código 1 com Enter na Consulta", digitaCodigo("1"), "Consulta", navegando, false, false, true, "BtProximo"},
    {"Próximo", clica("BtProximo"), "Consulta", navegando, false, false, false, "BtProximo"},
    {"Anterior", clica("BtAnterior"), "Consulta", navegando, false, false, true, "BtProximo"},
    {"Alteração do banco em tela", clica("BtAlt"), "Alteração", operando, false, true, true, "NomeBanco"},
    {"Cancelar a alteração", clica("BtCancelar"), "", ocioso, false, false, false, "BtInc"},
    {"Alteração sem banco em tela", clica("BtAlt"), "Alteração", operando, true, false, false, "Codbanco"},
    {"código 1 com Enter abre o banco", digitaCodigo("1"), "Alteração", operando, false, true, true, "NomeBanco"},
    {"Esc cancela", pressiona(Qt::Key_Escape), "", ocioso, false, false, false, "BtInc"},
    {"Exclusão", clica("BtExc"), "Exclusão", operando, true, false, false, "Codbanco"},
    {"Esc cancela a exclusão", pressiona(Qt::Key_Escape), "", ocioso, false, false, false, "BtInc"},
    // The open grid leaves Voltar alone: Ok is hidden with the other buttons.
    {"Pesquisa", clica("BtPesq"), "Pesquisa", {"BtVoltar"}, false, false, false, "DBGrid1"},
    {"Enter na grade", pressiona(Qt::Key_Return), "Consulta", navegando, false, false, true, "BtProximo"},
    {"Esc no banco em tela", pressiona(Qt::Key_Escape), "", ocioso, false, false, false, ""},
    {"Pesquisa de novo", clica("BtPesq"), "Pesquisa", {"BtVoltar"}, false, false, false, "DBGrid1"},
    {"Voltar deixa o código vazio e o grupo do boleto escondido", clica("BtVoltar"), "", ocioso, false, false, false,
     "BtInc"},
    {"Inclusão para cancelar", clica("BtInc"), "Inclusão", operando, true, true, false, "Codbanco"},
    {"Cancelar", clica("BtCancelar"), "", ocioso, false, false, false, "BtInc"},
    // Cancelar left the mode letter: this Esc cancels again, the window stays.
    {"Esc depois de Cancelar", pressiona(Qt::Key_Escape), "", ocioso, false, false, false, "BtInc"},
  };
  for (const Passo& p : passos) {
    SCOPED_TRACE(p.nome);
    p.acao();
    // The flags become the list of fields expected open; of the two fields compared, one missing
    // from the list must be closed.
    QStringList abertos;
    if (p.codigoAberto) abertos << "Codbanco";
    if (p.nomeAberto) abertos << "NomeBanco";
    PConfereEstadoCadastro(j, cadastro->statusTexto(), botoes, {"Codbanco", "NomeBanco"},
                           {p.status, p.habilitados, abertos, p.foco});
    EXPECT_EQ(j->findChild<QGroupBox*>("rgpTipoIntegacaoBoleto")->isVisible(), p.grupoBoleto);
  }
  // The whole walk, cancellations included, must not have raised a single message.
  EXPECT_TRUE(novasMensagens().isEmpty());
  // The cities register opens from its button beside the city.
  auto* incluiCidade = j->findChild<QPushButton*>("btnIncluiCidade");
  ASSERT_NE(incluiCidade, nullptr);
  EXPECT_EQ(incluiCidade->toolTip(), "Inclui cidade");
  // Only the next Esc closes it.
  QPointer<QWidget> aberta = j;
  // The last step of the table was already an Esc, so this proves that it cancelled without
  // closing the window.
  ASSERT_TRUE(j->isVisible());
  tecla(Qt::Key_Escape);
  processa();
  // Both outcomes count as closed: the window destroyed, or still alive but hidden.
  EXPECT_TRUE(!aberta || !aberta->isVisible());
}

// A bank browsed, another window activated and this one again: the idle
// buttons come back (the code is disabled while browsing), the reserved bank
// is there again, the bank stays on screen and Exclusão deletes it, not the
// reserved bank.
TEST_F(BkJanelaBancos, ReativadaNoBancoEmTelaExcluiEsseBanco)
{
  bkBanco("0001", "BANCO UM");
  auto* j = abreBancos();
  bt("BtCons")->click();
  ed("Codbanco")->setText("1");
  // The key below goes to the control with the focus, so the code field must have it before Enter
  // is sent.
  ed("Codbanco")->setFocus();
  tecla(Qt::Key_Return);
  processa();
  ASSERT_EQ(ed("NomeBanco")->text(), "BANCO UM");
  // Meanwhile another workstation removed the reserved bank: it comes back.
  executar("DELETE FROM BANCOS WHERE CODBANCO = '9999'");
  PReativaJanela(j);
  EXPECT_EQ(contagem("select count(*) from BANCOS where CODBANCO = '9999'"), 1);
  EXPECT_EQ(habilitados(kBotoesCadastro), kOciosoCadastro);
  EXPECT_EQ(ed("NomeBanco")->text(), "BANCO UM");
  // Drops whatever was reported so far, so the comparison after the deletion sees only its
  // question.
  novasMensagens();
  mensagens->responder(true);
  teste::clica(bt("BtExc"));
  processa();
  // The question names the bank about to be deleted, so it would show at once if the reactivation
  // had switched the record to the reserved one.
  EXPECT_EQ(novasMensagens(), QStringList{"Confirma a exclusão do banco \"BANCO UM\" ?"});
  EXPECT_EQ(contagem("select count(*) from BANCOS where CODBANCO = '0001'"), 0);
  EXPECT_EQ(contagem("select count(*) from BANCOS where CODBANCO = '9999'"), 1);
}

TEST_F(BkJanelaBancos, ChecagensDoOkEInclusaoComIntegracao)
{
  auto* janela = abreBancos();
  // Each row carries one mistake and leaves what is checked before it acceptable, so exactly one
  // message is expected. Code 9999 is a duplicate because opening the window created it. The CNPJ
  // of fourteen ones has the full length but wrong check digits: the first twelve give the
  // weighted sum 58, remainder 3 by 11, so the next digit would have to be 8. City 2 exists, but
  // in RJ and not in SP.
  struct Caso {
    const char *codigo, *nome, *cnpj, *cep, *uf, *cidade, *mensagem;
  } casos[] = {
    {"", "X", "", "", "", "", "O código do banco não pode ficar em branco!"},
    {"1A", "X", "", "", "", "", "Código inválido!"},
    {"9999", "X", "", "", "", "", "Código do banco já cadastrado!"},
    {"10", "", "", "", "", "", "O nome do banco não pode ficar vazio!"},
    {"10", "X", "11111111111111", "", "", "", "O CNPJ informado é inválido."},
    {"10", "X", "", "12345", "", "", "O CEP foi informado de forma incompleta."},
    {"10", "X", "", "", "S", "", "O estado foi informado de forma incompleta."},
    {"10", "X", "", "", "SP", "2", "Não há cidade neste UF com o código informado."},
  };
  for (const Caso& c : casos) {
    bt("BtInc")->click();
    novasMensagens();
    // The fields are filled without Enter, so the checks made on leaving a field do not run and
    // the message comes from Ok.
    ed("Codbanco")->setText(QString::fromLatin1(c.codigo));
    ed("NomeBanco")->setText(QString::fromLatin1(c.nome));
    ed("edtCNPJ")->setText(QString::fromLatin1(c.cnpj));
    ed("edtCEP")->setText(QString::fromLatin1(c.cep));
    ed("edtUF")->setText(QString::fromLatin1(c.uf));
    ed("edtCodCidade")->setText(QString::fromLatin1(c.cidade));
    bt("BtOk")->click();
    EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8(c.mensagem)}) << c.codigo << " " << c.mensagem;
    // Cancelling returns the window to idle, from where the next row can start an inclusion again.
    bt("BtCancelar")->click();
  }
  // Only the reserved bank is there: none of the refused records was saved.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM BANCOS"), 1);

  // 1 left with Enter is 0001 and shows the boleto group; a complete record is saved.
  bt("BtInc")->click();
  ed("Codbanco")->setText(QStringLiteral("01"));
  enter(ed("Codbanco"));
  EXPECT_EQ(ed("Codbanco")->text(), "0001");
  EXPECT_TRUE(filho<QGroupBox>(janela, "rgpTipoIntegacaoBoleto")->isVisible());
  ed("NomeBanco")->setText(QStringLiteral("BANCO UM"));
  // This CNPJ has valid check digits: the first weighted sum is 102, remainder 3, digit 8; the
  // second is 120, remainder 10, digit 1.
  ed("edtCNPJ")->setText(QStringLiteral("11222333000181"));
  filho<QRadioButton>(janela, "rgpTipoIntegacaoBoleto2")->setChecked(true);
  ed("edtCEP")->setText(QStringLiteral("01001000"));
  ed("edtUF")->setText(QStringLiteral("SP"));
  // The state is filled before the city because the city code is looked up within that state. The
  // typed 1 finds SAO PAULO and is saved as 00001.
  ed("edtCodCidade")->setText(QStringLiteral("1"));
  EXPECT_EQ(filho<QComboBox>(janela, "cmbMostraCidade")->currentText(), "SAO PAULO");
  novasMensagens();
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(lista("SELECT CODBANCO || ':' || NOMEBANCO || ':' || CNPJ || ':' || CEP || ':' || ESTADO || ':' || "
                  "CODCIDADE || ':' || INTEGRACAO_BOLETO AS C FROM BANCOS WHERE CODBANCO = '0001'"),
            "0001:BANCO UM:11222333000181:01001000:SP:00001:2");
  EXPECT_EQ(lista("SELECT TABELA || ACAO || CHAVE AS C FROM MVINTEG"), "BANCOSI0001");
  // After saving, the window stays in inclusion with an empty code, ready for another bank.
  EXPECT_EQ(janela->Opcao(), "I");
  EXPECT_EQ(ed("Codbanco")->text(), "");
}

TEST_F(BkJanelaBancos, ChecagensAoSairComEnter)
{
  abreBancos();
  // These checks are stricter than those of Ok: a blank postal code or state is refused on Enter,
  // while Ok lets both pass. The SP row has an empty message because a registered state is
  // accepted silently.
  struct Caso {
    const char *campo, *texto, *mensagem;
  } casos[] = {
    {"edtCEP", "", "O CEP não pode ficar em branco!"},
    {"edtUF", "", "O estado não pode ficar em branco!"},
    {"edtUF", "XX", "Este estado não foi cadastrado!"},
    {"edtUF", "SP", ""},
    {"edtCodCidade", "9", "Não há cidade neste UF com o código informado."},
  };
  for (const Caso& c : casos) {
    bt("BtInc")->click();
    // The city row needs a state to search in. The rows that test the state itself overwrite this
    // value.
    ed("edtUF")->setText(QStringLiteral("SP"));
    novasMensagens();
    ed(c.campo)->setText(QString::fromLatin1(c.texto));
    enter(ed(c.campo));
    // An empty expected text means that no message at all may appear, not an empty message.
    const QStringList esperado = *c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList();
    EXPECT_EQ(novasMensagens(), esperado) << c.campo << " " << c.texto;
    bt("BtCancelar")->click();
  }
}

TEST_F(BkJanelaBancos, AlteracaoGravaComIntegracaoERecusaOBancoEmCarteira)
{
  bkBanco("0237", "BANCO B");
  abreBancos();
  bt("BtAlt")->click();
  ed("Codbanco")->setText(QStringLiteral("9999"));
  enter(ed("Codbanco"));
  EXPECT_EQ(ultimaMensagem(), "Este código não pode ser alterado!");
  // The alteration is started again after the refusal, this time for a bank that may be changed.
  bt("BtAlt")->click();
  ed("Codbanco")->setText(QStringLiteral("237"));
  enter(ed("Codbanco"));
  // Once the bank is loaded its key is closed and the other data open, so an alteration cannot
  // change the code.
  EXPECT_TRUE(ed("NomeBanco")->isEnabled());
  EXPECT_FALSE(ed("Codbanco")->isEnabled());
  ed("NomeBanco")->setText(QStringLiteral("BANCO BB"));
  bt("BtOk")->click();
  EXPECT_EQ(lista("SELECT NOMEBANCO AS C FROM BANCOS WHERE CODBANCO = '0237'"), "BANCO BB");
  // The only row is the one for 0237; the refused attempt on 9999 left nothing in MVINTEG.
  EXPECT_EQ(lista("SELECT TABELA || ACAO || CHAVE AS C FROM MVINTEG"), "BANCOSA0237");

  // From browsing the reserved bank cannot be altered either.
  bt("BtCancelar")->click();
  consulta("9999");
  novasMensagens();
  // Here the refusal comes from the button itself, since the bank is already on screen and no code
  // is typed.
  bt("BtAlt")->click();
  EXPECT_EQ(novasMensagens(), QStringList{"Este código não pode ser alterado!"});
  EXPECT_EQ(lista("SELECT NOMEBANCO AS C FROM BANCOS WHERE CODBANCO = '9999'"), "EM CARTEIRA");
}

TEST_F(BkJanelaBancos, ExclusaoRecusaBancoComAgenciaEOEmCarteira)
{
  bkBanco("0001", "BANCO UM");
  bkBanco("0002", "BANCO DOIS");
  // The agency ties bank 0001 down, while 0002 has none and can go.
  executar("INSERT INTO AGENCIA (CODBANCO, CODAGEN, CODCIDADE, NOMEAGEN) VALUES ('0001', '00001', '00001', 'CENTRO')");
  abreBancos();
  struct Caso {
    const char *codigo, *mensagem;
  } casos[] = {
    {"1", "Existe uma agência vinculada a este banco, \nnão será possível excluí-lo!"},
    {"9999", "Este código não pode ser excluído!"},
    {"2", "Confirma a exclusão do banco \"BANCO DOIS\" ?"},
  };
  // Every question is answered yes, so the two banks that remain were kept by the guards and not
  // by a declined confirmation.
  mensagens->responder(true);
  for (const Caso& c : casos) {
    bt("BtExc")->click();
    novasMensagens();
    ed("Codbanco")->setText(QString::fromLatin1(c.codigo));
    enter(ed("Codbanco"));
    EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8(c.mensagem)}) << c.codigo;
    bt("BtCancelar")->click();
  }
  EXPECT_EQ(lista("SELECT CODBANCO AS C FROM BANCOS ORDER BY 1"), "0001,9999");
  // A refused deletion writes no integration row; only 0002, with action E, was reported.
  EXPECT_EQ(lista("SELECT TABELA || ACAO || CHAVE AS C FROM MVINTEG"), "BANCOSE0002");
}

TEST_F(BkJanelaBancos, GravacaoEIntegracaoNaoFicamPelaMetade)
{
  bkBanco("0001", "BANCO UM");
  bkBanco("0002", "BANCO DOIS");
  // Each attempt needs a fresh window, since a failed save may leave the previous one in any mode.
  // Messages from the opening are dropped so that they are not taken for an error of the action.
  const auto reabre = [this] {
    if (janela) delete janela.data();
    processa();
    abreBancos();
    novasMensagens();
  };
  // The preparation brings the window to the point just before the save, and the button then
  // triggers it. The last field is the expected MVINTEG row as action, table and key.
  struct Caso {
    const char* nome;
    std::function<void()> preparacao;
    const char* botao;
    const char* integracao;
  };
  // The cases share one database and their results add up to the final list: 0003 is included,
  // 0001 renamed and 0002 deleted.
  const std::vector<Caso> casos = {
    {"inclusão",
     [&] {
       reabre();
       bt("BtInc")->click();
       ed("Codbanco")->setText("3");
       ed("NomeBanco")->setText("NOVO");
     },
     "BtOk", "I:BANCOS:0003"},
    {"alteração",
     [&] {
       reabre();
       consulta("1");
       bt("BtAlt")->click();
       ed("NomeBanco")->setText("OUTRO");
     },
     "BtOk", "A:BANCOS:0001"},
    {"exclusão",
     [&] {
       reabre();
       consulta("2");
       mensagens->responder(true);
     },
     "BtExc", "E:BANCOS:0002"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Earlier cases already left their own rows in MVINTEG, so the check counts from here and not
    // from zero.
    const int antes = contagem("SELECT COUNT(*) FROM MVINTEG");
    // Preparation and action are passed separately, so that failures are aimed at the save and not
    // at the opening of the window. The tables named are the two that have to change together.
    const teste::TResultadoFalhas r = teste::falhaEmCadaComando(conexao(), {"BANCOS", "MVINTEG"},
                                                                bkClicaERecusaErro(c.botao), c.preparacao);
    EXPECT_EQ(r.problemas, QStringList());
    // Fewer than two failures would mean that one of the two writes was never put to the test.
    EXPECT_GE(r.falhasInjetadas, 2) << "the row and its integration row";
    // Exactly one more row after all the attempts: a failed one leaves no integration row behind,
    // and the successful one writes it once.
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM MVINTEG"), antes + 1);
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM MVINTEG WHERE ACAO || ':' || TABELA || ':' || CHAVE = '%1'")
                         .arg(QString::fromUtf8(c.integracao))),
              1);
  }
  EXPECT_EQ(lista("SELECT CODBANCO || NOMEBANCO AS C FROM BANCOS ORDER BY CODBANCO"),
            "0001OUTRO,0003NOVO,9999EM CARTEIRA");
}

TEST_F(BkJanelaBancos, BoletoEmAbertoImpedeTrocarAIntegracao)
{
  executar("INSERT INTO BANCOS (CODBANCO, NOMEBANCO, INTEGRACAO_BOLETO) VALUES ('0001', 'BANCO UM', 0)");
  // A document of bank 0001 whose remittance has not been generated, which is what holds the
  // integration kind in place.
  executar("INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NOSSONUMERO, SITUACAO, CODBANCO, "
           "GEROUREMESSA, STATUS_BOLETO) VALUES ('01', 'DP', '000000000000001', '00000001', '123', '1', '0001', "
           "'N', 0)");
  auto* janela = abreBancos();
  consulta("1");
  bt("BtAlt")->click();
  novasMensagens();
  // A click is used rather than setChecked because it acts as the user does and emits the clicked
  // signal.
  filho<QRadioButton>(janela, "rgpTipoIntegacaoBoleto2")->click();
  EXPECT_EQ(novasMensagens(),
            QStringList{"Existem boletos em aberto para o BANCO UM que não foram registrados.\n"
                        "Não será possível alterar a forma de integração do boleto bancário."});
  // The refusal also puts the selection back on the stored kind 0, so Ok could not save the
  // rejected one.
  EXPECT_TRUE(filho<QRadioButton>(janela, "rgpTipoIntegacaoBoleto0")->isChecked());
  // With the remittance generated the kind can change.
  executar("UPDATE DOCUREC SET GEROUREMESSA = 'S'");
  // The window was not reopened after the update, so the open documents are looked up again at
  // each change of kind.
  filho<QRadioButton>(janela, "rgpTipoIntegacaoBoleto1")->click();
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  // contagem returns the number the query selects, here the stored kind itself and not a count of
  // rows.
  EXPECT_EQ(contagem("SELECT INTEGRACAO_BOLETO FROM BANCOS WHERE CODBANCO = '0001'"), 1);
}

TEST_F(BkJanelaBancos, CEPPreencheOEnderecoPelaTabelaLocal)
{
  executar("INSERT INTO CEP (CEP, TIPOLOC, RUA, BAIRRO1, CIDADE, UF) VALUES ('01001000', 'PC', 'DA SE', 'SE', "
           "'SAO PAULO', 'SP')");
  abreBancos();
  bt("BtInc")->click();
  novasMensagens();
  ed("edtCEP")->setText(QStringLiteral("01001000"));
  bt("btnCEP")->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  // The street joins type and name, "PC" and "DA SE" giving "PC. DA SE", and the city name SAO
  // PAULO is turned into its code 00001.
  EXPECT_EQ(QStringList({ed("edtEndereco")->text(), ed("edtBairro")->text(), ed("edtUF")->text(),
                         ed("edtCodCidade")->text(), FSomenteNumerosBk(ed("edtCEP")->text())}),
            QStringList({"PC. DA SE", "SE", "SP", "00001", "01001000"}));
  // The number is what the table cannot supply, so the focus goes there.
  EXPECT_EQ(foco(), ed("edtNumero"));

  ed("edtCEP")->setText(QStringLiteral("99999999"));
  ed("edtEndereco")->clear();
  bt("btnCEP")->click();
  EXPECT_EQ(novasMensagens(), QStringList{"CEP não encontrado."});
  // With nothing found the address has to be typed by hand, so the focus goes to its first field
  // instead of the number.
  EXPECT_EQ(foco(), ed("edtEndereco"));
}

TEST_F(BkJanelaBancos, ListaImprimeCodigoENome)
{
  bkBanco("0341", "BANCO I");
  abreBancos();
  // The output has to be directed to the file before the button is clicked, because the click
  // already prints.
  const QString arquivo = listaEmArquivo(QStringLiteral("CadBanco"));
  bt("BtLista")->click();
  const QString impresso = conteudo(arquivo);
  // Each pair is a column and its text: the code starts at column 0 and the name at column 10.
  EXPECT_TRUE(impresso.contains(linha({{0, "0341"}, {10, "BANCO I"}}))) << impresso.toStdString();
  EXPECT_TRUE(impresso.contains(linha({{0, "9999"}, {10, "EM CARTEIRA"}}))) << impresso.toStdString();
}

// The postal code asked of the web service (a local HTTPS server here); an
// unusable or failed answer falls back to table CEP without a message.
class BkWebBancos : public BkJanelaBancos {
protected:
  void SetUp() override
  {
    BkJanelaBancos::SetUp();
    // The certificate comes first because the server is created with it and the variable below
    // names its file.
    certificado = FGeraCertificado(pasta.path());
    servidor = std::make_unique<TServidorHttpTeste>(&certificado);
    // The client must accept the test certificate and call the local server, so both variables are
    // set before a case opens the window.
    qputenv("ORVALIS_REST_CA", QFile::encodeName(certificado.arquivoCertificado));
    qputenv("ORVALIS_CEP_URL", (servidor->url() + "/api").toUtf8());
    // The same postal code the service answers for, but with the street as "PC. DA SE" where the
    // service gives "PRACA DA SE": the text on screen tells which source was used.
    executar("INSERT INTO CEP (CEP, TIPOLOC, RUA, BAIRRO1, CIDADE, UF) VALUES ('01001000', 'PC', 'DA SE', 'SE', "
             "'SAO PAULO', 'SP')");
  }
  void TearDown() override
  {
    // Environment variables belong to the whole process and would otherwise reach the tests that
    // run afterwards.
    for (const char* v : {"ORVALIS_REST_CA", "ORVALIS_CEP_URL"}) qunsetenv(v);
    BkJanelaBancos::TearDown();
  }
  void bkServico(int ligado)
  {
    executar(QStringLiteral("UPDATE PARACAD SET BUSCACEPBRASILAPI = %1").arg(ligado));
    // The parameters are held in a single instance; it is discarded so that the changed setting is
    // read from the table again.
    TParametrosBO::DestroyInstancia();
  }
  // Street, district, state, city code and the digits of the postal code, in the order the
  // expected lists use.
  QStringList endereco()
  {
    return {ed("edtEndereco")->text(), ed("edtBairro")->text(), ed("edtUF")->text(), ed("edtCodCidade")->text(),
            FSomenteNumerosBk(ed("edtCEP")->text())};
  }
  QTemporaryDir pasta;
  // The server receives a pointer to this certificate. Members are destroyed in reverse order, so
  // the server declared after it goes first.
  TCertificadoTeste certificado;
  std::unique_ptr<TServidorHttpTeste> servidor;
};

TEST_F(BkWebBancos, CEPDoServicoOuDaTabelaLocal)
{
  bkServico(1);
  abreBancos();
  // The first answer is usable and is normalised: accents removed, capitals, "sp" to SP and the
  // hyphen dropped. The others fail in different ways, by status 404, a postal code of four
  // digits, a state with an apostrophe or a body that is not JSON, and all must end in the address
  // of the local table.
  struct Caso {
    const char* nome;
    int status;
    const char* corpo;
    QStringList esperado;
  } casos[] = {
    {"resposta do serviço", 200,
     R"({"cep":"01001-000","state":"sp","city":"São Paulo","neighborhood":"Sé","street":"Praça da Sé"})",
     {"PRACA DA SE", "SE", "SP", "00001", "01001000"}},
    {"serviço não conhece o CEP", 404, R"({"name":"CepPromiseError","message":"CEP não encontrado"})",
     {"PC. DA SE", "SE", "SP", "00001", "01001000"}},
    {"CEP incompleto na resposta", 200, R"({"cep":"0100","state":"SP","city":"X","street":"RUA X"})",
     {"PC. DA SE", "SE", "SP", "00001", "01001000"}},
    {"estado inválido na resposta", 200, R"({"cep":"01001000","state":"S'","city":"X","street":"RUA X"})",
     {"PC. DA SE", "SE", "SP", "00001", "01001000"}},
    {"resposta que não é JSON", 200, "<html>erro</html>", {"PC. DA SE", "SE", "SP", "00001", "01001000"}},
  };
  for (const Caso& c : casos) {
    servidor->responde(c.status, "application/json", c.corpo);
    bt("BtInc")->click();
    novasMensagens();
    ed("edtCEP")->setText(QStringLiteral("01001000"));
    bt("btnCEP")->click();
    // Falling back is silent: even a failed answer must not show a message when the table has the
    // address.
    EXPECT_EQ(novasMensagens(), QStringList()) << c.nome;
    EXPECT_EQ(endereco(), c.esperado) << c.nome;
    bt("BtCancelar")->click();
  }

  // The city the service names is found among the state's cities.
  executar("INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO) VALUES ('00003', 'CAMPINAS', 'SP')");
  // This postal code is not in table CEP, so the address can only come from the service.
  // "Campinas" has to match the registered CAMPINAS and give 00003, not the first city of SP.
  servidor->responde(200, "application/json",
                     R"({"cep":"13045210","state":"SP","city":"Campinas","neighborhood":"Centro","street":"Rua das Flores"})");
  bt("BtInc")->click();
  ed("edtCEP")->setText(QStringLiteral("13045210"));
  bt("btnCEP")->click();
  EXPECT_EQ(endereco(), QStringList({"RUA DAS FLORES", "CENTRO", "SP", "00003", "13045210"}));
  EXPECT_EQ(foco(), ed("edtNumero"));
}

TEST_F(BkWebBancos, ServicoDesligadoUsaSoATabelaLocal)
{
  bkServico(0);
  // The server has a perfectly usable answer ready, so the abbreviated "PC. DA SE" expected below
  // proves that the setting, and not a failed request, led to the local table.
  servidor->responde(200, "application/json",
                     R"({"cep":"01001000","state":"SP","city":"Sao Paulo","neighborhood":"Se","street":"Praca da Se"})");
  abreBancos();
  bt("BtInc")->click();
  ed("edtCEP")->setText(QStringLiteral("01001000"));
  bt("btnCEP")->click();
  EXPECT_EQ(endereco(), QStringList({"PC. DA SE", "SE", "SP", "00001", "01001000"}));
}

} // namespace

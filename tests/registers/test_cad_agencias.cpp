// The agencies register: a key of two parts (bank, agency), the city beside
// its list, the checks with their messages, the save with its MVINTEG row in
// one transaction and the account that keeps an agency from being deleted.
#include "UApoioCadastros.h"
#include "UFalhaEmCadaComando.h"
#include "UCliqueUsuario.h"
#include "UEstadosJanelaCadastro.h"
#include "core/controles/UCatalogoJanelas.h"
#include "registers/URegistroJanelasCadastros.h"
#include "core/base/UExcecao.h"
#include "registers/agencias/UCadAgen.h"
#include "registers/master/UTabelaCadastro.h"
#include <QComboBox>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <vector>

namespace {

// Every test built on this fixture starts from the same small data: two banks, two cities and two
// agencies, both of bank 0001. Bank 0237 has no agency, so the tests can reuse an agency code
// there and show that the key needs both parts.
class AgCadastro : public TesteCadastro {
protected:
  // The base class prepares its part first, since the inserts below already go through its
  // executar. They write straight to the tables and leave nothing in MVINTEG, which is why the
  // tests can expect that table to start at zero.
  void SetUp() override
  {
    TesteCadastro::SetUp();
    for (const char* t : {"insert into BANCOS (CODBANCO, NOMEBANCO) values ('0001', 'BANCO UM')",
                          "insert into BANCOS (CODBANCO, NOMEBANCO) values ('0237', 'BANCO DOIS')",
                          "insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('00001', 'SAO PAULO', 'SP')",
                          "insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('00002', 'CAMPINAS', 'SP')",
                          "insert into AGENCIA (CODBANCO, CODAGEN, NOMEAGEN, CODCIDADE) "
                          "values ('0001', '00123', 'CENTRO', '00001')",
                          "insert into AGENCIA (CODBANCO, CODAGEN, NOMEAGEN, CODCIDADE) "
                          "values ('0001', '00200', 'NORTE', '00002')"})
      executar(t);
  }
  TCadAgen* abreAg() { return abre<TCadAgen>([] { return FJanelaUnica<TCadAgen>(); }); }
  // The cast is unchecked, so this is valid just while the open window is a TCadAgen, whether it
  // came from abreAg or from the window catalogue.
  TCadAgen* j() const { return static_cast<TCadAgen*>(janela.data()); }
  // A new window, idle, in place of the last one.
  void reabreAg()
  {
    // The old window is deleted and pending events processed before the new one is opened, so the
    // two don't coexist. The final novasMensagens drops whatever was shown until then, and the
    // next check sees messages from its own step alone.
    if (janela) delete janela.data();
    processa();
    abreAg();
    novasMensagens();
  }
  // The text typed in a field, left with Enter.
  void agEntra(const char* campo, const QString& texto)
  {
    // The focus comes first because tecla names no field. setText replaces the whole content, so
    // an empty text stands for a field visited and left blank.
    ed(campo)->setFocus();
    ed(campo)->setText(texto);
    tecla(Qt::Key_Return, "\r");
  }
  // The bank goes before the agency, as the agency is looked up within it. Short codes are enough:
  // "1" and "123" reach the row 0001, 00123.
  void agChave(const QString& banco, const QString& agencia)
  {
    agEntra("CodBanco", banco);
    agEntra("CodAgen", agencia);
  }
  // Gives 2 right after SetUp, the number that refused operations must leave unchanged.
  int agLinhas() { return contagem("select count(*) from AGENCIA"); }
};

// One check: the mode, the fields typed (left with Enter) in order, whether
// Ok is pressed at the end, and the only message shown.
struct TAgCaso {
  // The object name of the button that starts the mode, such as "BtInc".
  const char* modo;
  std::vector<std::pair<const char*, const char*>> digitados;
  // False when the refusal must come from the Enter on the last field typed, true when it must
  // wait for the Ok button.
  bool ok;
  const char* mensagem;
};

// Joins the fixture to the table of cases, so every case gets its own SetUp and can't be affected
// by the one before.
class AgChecagens : public AgCadastro, public ::testing::WithParamInterface<TAgCaso> {};

TEST_P(AgChecagens, RecusaComAMensagemENadaGrava)
{
  const TAgCaso& c = GetParam();
  abreAg();
  novasMensagens();
  bt(c.modo)->click();
  // The texts of the table are UTF-8 literals and are converted explicitly, as is the accented
  // message compared below.
  for (const auto& [campo, texto] : c.digitados) agEntra(campo, QString::fromUtf8(texto));
  if (c.ok) bt("BtOk")->click();
  // Comparing with a list of one item also fails when a second message follows the first, or when
  // none is shown.
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8(c.mensagem)});
  EXPECT_EQ(agLinhas(), 2);
  EXPECT_EQ(contagem("select count(*) from MVINTEG"), 0);
}

// The cases follow the order in which the fields are filled. Agency 123 is refused as a duplicate
// in bank 1 but is unknown in bank 237, because the code alone doesn't identify it. The last two
// differ in where the blank city is caught: on leaving the field, and at Ok when the field was not
// visited.
INSTANTIATE_TEST_SUITE_P(
  Tabela, AgChecagens,
  ::testing::Values(
    TAgCaso{"BtInc", {}, true, "Código do banco não pode ficar em branco!"},
    TAgCaso{"BtInc", {{"CodBanco", "1a"}}, false, "Código de banco inválido!"},
    TAgCaso{"BtInc", {{"CodBanco", "9"}}, false, "Código do banco não cadastrado!"},
    TAgCaso{"BtInc", {{"CodBanco", "1"}, {"CodAgen", ""}}, false, "Código da agência não pode ficar em branco!"},
    TAgCaso{"BtInc", {{"CodBanco", "1"}, {"CodAgen", "1x"}}, false, "Código de agência inválido!"},
    TAgCaso{"BtInc", {{"CodBanco", "1"}, {"CodAgen", "123"}}, false, "Agência já cadastrada!"},
    TAgCaso{"BtCons", {{"CodBanco", "237"}, {"CodAgen", "123"}}, false, "Agência não cadastrada!"},
    TAgCaso{"BtAlt", {{"CodBanco", "1"}, {"CodAgen", "5"}}, false, "Agência não cadastrada!"},
    TAgCaso{"BtInc", {{"CodBanco", "1"}, {"CodAgen", "77"}}, true, "Nome da agência não pode ficar em branco!"},
    TAgCaso{"BtInc", {{"CodBanco", "1"}, {"CodAgen", "77"}, {"NomeAgen", "SUL"}, {"CodCidade", "99"}}, false,
            "Código da cidade não cadastrado!"},
    TAgCaso{"BtInc", {{"CodBanco", "1"}, {"CodAgen", "77"}, {"NomeAgen", "SUL"}, {"CodCidade", ""}}, false,
            "Código da cidade não pode ficar em branco!"},
    TAgCaso{"BtInc", {{"CodBanco", "1"}, {"CodAgen", "77"}, {"NomeAgen", "SUL"}}, true,
            "Código da cidade não pode ficar em branco!"}));

TEST_F(AgCadastro, MesmaAgenciaEmOutroBancoGravaComSuaIntegracao)
{
  abreAg();
  bt("BtInc")->click();
  EXPECT_EQ(j()->statusTexto(), "Inclusão");
  EXPECT_EQ(foco(), ed("CodBanco"));
  // Code 00123 already exists in bank 0001, so this would be refused as a duplicate if the check
  // looked at the agency code alone.
  agChave("237", "123");
  // Leaving a code field fills it with zeros on the left, to four digits for the bank and five for
  // the agency.
  EXPECT_EQ(ed("CodBanco")->text(), "0237");
  EXPECT_EQ(ed("CodAgen")->text(), "00123");
  ed("NomeAgen")->setFocus();
  // Typed key by key instead of set at once, since the capitals expected below are part of what is
  // tested.
  digita("paulista");
  tecla(Qt::Key_Return, "\r");
  EXPECT_EQ(ed("NomeAgen")->text(), "PAULISTA");
  agEntra("CodCidade", "2");
  EXPECT_EQ(ed("CodCidade")->text(), "00002");
  // Enter on the city, the last field, leads to Ok.
  EXPECT_EQ(foco(), bt("BtOk"));
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(valor("select NOMEAGEN || ':' || CODCIDADE from AGENCIA where CODBANCO = '0237' and CODAGEN = '00123'")
              .toString(),
            "PAULISTA:00002");
  // The query has no filter because this save is the first to write to MVINTEG in the test. The
  // row holds the action letter, the table and the key, whose parts are the padded codes with a
  // semicolon after each one.
  EXPECT_EQ(valor("select ACAO || ':' || TABELA || ':' || CHAVE from MVINTEG").toString(), "I:AGENCIA:0237;00123;");
  // Stays in Inclusão, fields cleared, for the next agency.
  EXPECT_EQ(j()->Opcao(), "I");
  EXPECT_EQ(ed("CodBanco")->text(), "");
  EXPECT_EQ(ed("CodAgen")->text(), "");
}

// Consultation, browsing and alteration run first on the seeded rows. The tables are emptied
// afterwards, agencies before banks, to see which refusal each mode gives.
TEST_F(AgCadastro, ModosRecusamTabelasVaziasEConsultaNavega)
{
  abreAg();
  // Consulta: the row enters browsing; the neighbours follow the key order.
  bt("BtCons")->click();
  // Before a key is given the name is already closed, so consultation can't be used to edit.
  EXPECT_FALSE(ed("NomeAgen")->isEnabled());
  agChave("1", "123");
  // Finding the row changes the option to "P", though the status word shown to the user remains
  // Consulta while browsing.
  EXPECT_EQ(j()->Opcao(), "P");
  EXPECT_TRUE(j()->RegistroSelecionado());
  EXPECT_EQ(ed("NomeAgen")->text(), "CENTRO");
  EXPECT_EQ(ed("CodCidade")->text(), "00001");
  EXPECT_FALSE(ed("NomeAgen")->isEnabled());
  // Browsing shows the operation's row of buttons, with its own Alteração and Exclusão.
  EXPECT_EQ(habilitados({"BtAlt2", "BtExc2", "BtAnterior", "BtProximo", "BtInc", "BtOk"}),
            (QStringList{"BtAlt2", "BtExc2", "BtAnterior", "BtProximo"}));
  // From 0001, 00123 the next key is 0001, 00200, the other seeded agency.
  teste::clica(bt("BtProximo"));
  EXPECT_EQ(ed("CodAgen")->text(), "00200");
  // Alteração from browsing opens the name and the city only.
  teste::clica(bt("BtAlt2"));
  // The two parts of the key stay closed during an alteration, so the row keeps its identity and
  // the integration row names the same agency.
  EXPECT_FALSE(ed("CodBanco")->isEnabled());
  EXPECT_FALSE(ed("CodAgen")->isEnabled());
  EXPECT_TRUE(ed("NomeAgen")->isEnabled());
  EXPECT_TRUE(ed("CodCidade")->isEnabled());
  ed("NomeAgen")->setText("NORTE II");
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(valor("select NOMEAGEN from AGENCIA where CODAGEN = '00200'").toString(), "NORTE II");
  EXPECT_EQ(valor("select ACAO || ':' || CHAVE from MVINTEG").toString(), "A:0001;00200;");
  // Saving an alteration that began in browsing keeps the agency selected, unlike an inclusion,
  // which clears the fields for another one.
  EXPECT_TRUE(j()->RegistroSelecionado());

  // Empty tables: banks are asked first, then agencies.
  executar("delete from AGENCIA");
  reabreAg();
  // BtInc is left out because an inclusion needs a bank but no existing agency. The button name is
  // added to the failure text, as the loop shares one expectation.
  for (const char* b : {"BtAlt", "BtExc", "BtCons", "BtPesq"}) {
    bt(b)->click();
    EXPECT_EQ(novasMensagens(), QStringList{"Não existe nenhuma agência cadastrada!"}) << b;
  }
  executar("delete from BANCOS");
  reabreAg();
  // AGENCIA is still empty here, yet BtCons now complains of the banks, which shows that their
  // check comes first.
  for (const char* b : {"BtInc", "BtCons"}) {
    bt(b)->click();
    EXPECT_EQ(novasMensagens(), QStringList{"Não existe nenhum banco cadastrado!"}) << b;
  }
}

// The window opened by its menu item's rights key and driven by the user: one
// row of buttons at a time, the fields open in each mode, the status word and
// the focus; level "2" keeps both Exclusão buttons disabled.
TEST_F(AgCadastro, EstadosPorModoPeloUsuario)
{
  const QStringList botoes = {"BtInc", "BtAlt", "BtExc", "BtSair", "BtCons", "BtLista", "BtPesq", "BtVoltar",
                              "BtOk", "BtCancelar", "BtAlt2", "BtExc2", "BtAnterior", "BtProximo", "BtSair2"};
  const QStringList campos = {"CodBanco", "CodAgen", "NomeAgen", "CodCidade"};
  // Returns the click as a function to run later. The table of steps is built before any window is
  // open, so the button must be looked up when the step runs.
  const auto clica = [this](const char* nome) { return [this, nome] { teste::clica(bt(nome)); processa(); }; };
  // Types the key as a user would and does not set the focus: the bank must already have it, and
  // Enter must pass it to the agency. A failed ASSERT leaves this function alone, and the state
  // check of the step still runs.
  const auto chave = [this](const char* banco, const char* agencia) {
    return [this, banco, agencia] {
      for (auto [campo, texto] : {std::pair{"CodBanco", banco}, std::pair{"CodAgen", agencia}}) {
        ASSERT_TRUE(ed(campo)->hasFocus()) << campo;
        QTest::keyClicks(ed(campo), QString::fromLatin1(texto));
        tecla(Qt::Key_Return, "\r");
        processa();
      }
    };
  };
  const auto esc = [this] { tecla(Qt::Key_Escape); processa(); };
  // One step of a continuous session: the rights level, a name for the failure trace, the action,
  // and the state expected after it. An action starts from the state the previous step left.
  struct Passo {
    const char* nivel;
    const char* nome;
    std::function<void()> acao;
    QString status;
    QStringList habilitados;
    QStringList abertos;
    const char* foco;
  };
  const QStringList ocioso3 = {"BtInc", "BtAlt", "BtExc", "BtSair", "BtCons", "BtLista", "BtPesq"};
  // While an operation is under way the way out is BtSair2; BtSair belongs to the idle row.
  const QStringList operando = {"BtOk", "BtCancelar", "BtSair2"};
  // Alteração, Exclusão and Consulta open just the key until a row is found, while Inclusão opens
  // all four fields from the start.
  const QStringList chaveAberta = {"CodBanco", "CodAgen"};
  // The order matters: "chave com Enter na Consulta", for instance, works only because the step
  // before it entered Consulta. Steps of the same level are kept together, since a change of level
  // replaces the window and loses the mode reached.
  const Passo passos[] = {
    {"3", "aberta", [] {}, "", ocioso3, {}, "BtInc"},
    {"3", "Inclusão", clica("BtInc"), "Inclusão", operando, campos, "CodBanco"},
    {"3", "Esc na lista do banco aberta esvazia o código",
     [this] {
       // A code is put in first, so that the empty field expected at the end proves that Esc
       // cleared it.
       ed("CodBanco")->setText("0001");
       auto* lista = janela->findChild<QComboBox*>("MostraBanco");
       lista->setFocus();
       QTest::keyClick(lista, Qt::Key_Down);
       processa();
       ASSERT_TRUE(lista->view()->isVisible());
       // The key goes to the open list and not to the combo box. Esc here must close the list and
       // empty the code without cancelling the inclusion, as the status expected for this step
       // shows.
       QTest::keyClick(lista->view(), Qt::Key_Escape);
       processa();
       EXPECT_FALSE(lista->view()->isVisible());
       EXPECT_EQ(ed("CodBanco")->text(), "");
     },
     "Inclusão", operando, campos, "CodBanco"},
    {"3", "Cancelar", clica("BtCancelar"), "", ocioso3, {}, "BtInc"},
    {"3", "Consulta", clica("BtCons"), "Consulta", operando, chaveAberta, "CodBanco"},
    {"3", "chave com Enter na Consulta", chave("1", "123"), "Consulta",
     {"BtCancelar", "BtAlt2", "BtExc2", "BtAnterior", "BtProximo", "BtSair2"}, {}, "BtProximo"},
    {"3", "Alteração do registro em tela", clica("BtAlt2"), "Alteração", operando, {"NomeAgen", "CodCidade"}, "NomeAgen"},
    {"3", "Esc cancela", esc, "", ocioso3, {}, "BtInc"},
    {"3", "Alteração sem registro", clica("BtAlt"), "Alteração", operando, chaveAberta, "CodBanco"},
    {"3", "chave com Enter abre o registro", chave("1", "123"), "Alteração", operando, {"NomeAgen", "CodCidade"},
     "NomeAgen"},
    {"3", "Cancelar a alteração", clica("BtCancelar"), "", ocioso3, {}, "BtInc"},
    {"3", "Exclusão", clica("BtExc"), "Exclusão", operando, chaveAberta, "CodBanco"},
    {"3", "Esc cancela a exclusão", esc, "", ocioso3, {}, "BtInc"},
    {"3", "Pesquisa", clica("BtPesq"), "Pesquisa", {"BtVoltar"}, {}, "GridAgencia"},
    {"3", "Enter na grade", [this] { tecla(Qt::Key_Return, "\r"); processa(); }, "Consulta",
     {"BtCancelar", "BtAlt2", "BtExc2", "BtAnterior", "BtProximo", "BtSair2"}, {}, "BtProximo"},
    {"3", "Esc no registro em tela", esc, "", ocioso3, {}, ""},
    {"3", "Pesquisa e Voltar", [this] { teste::clica(bt("BtPesq")); processa(); teste::clica(bt("BtVoltar")); processa(); },
     "", ocioso3, {}, "BtInc"},
    {"2", "aberta no nível 2", [] {}, "", {"BtInc", "BtAlt", "BtSair", "BtCons", "BtLista", "BtPesq"}, {}, "BtInc"},
    {"2", "Consulta no nível 2", [&] { clica("BtCons")(); chave("1", "123")(); }, "Consulta",
     {"BtCancelar", "BtAlt2", "BtAnterior", "BtProximo", "BtSair2"}, {}, "BtProximo"},
    {"1", "aberta no nível 1", [] {}, "", {"BtSair", "BtCons", "BtPesq"}, {}, "BtCons"},
  };
  // The catalogue creates windows by key, so they are registered before the loop asks for
  // "CadAgen".
  PRegistraJanelasCadastros();
  QString nivelAberto;
  for (const Passo& p : passos) {
    SCOPED_TRACE(p.nome);
    // The level starts empty, so the first step opens a window, and another is opened at each
    // change: three in all, for levels 3, 2 and 1. The level is set before the window is created.
    if (nivelAberto != QString::fromLatin1(p.nivel)) {
      nivel = nivelAberto = QString::fromLatin1(p.nivel);
      if (janela) delete janela.data();
      processa();
      abre<QWidget>([] { return TCatalogoJanelas::criar(QStringLiteral("CadAgen"), nullptr); });
    }
    p.acao();
    PConfereEstadoCadastro(janela, j()->statusTexto(), botoes, campos, {p.status, p.habilitados, p.abertos, p.foco});
  }
  // The messages are not read inside the loop, so this one check covers all the steps at once.
  EXPECT_EQ(novasMensagens(), QStringList());

  // The search grid's columns, the bank by its name.
  teste::clica(bt("BtPesq"));
  processa();
  auto* grade = janela->findChild<QTableView*>("GridAgencia");
  ASSERT_NE(grade, nullptr);
  QStringList titulos, primeira;
  for (int c = 0; c < grade->model()->columnCount(); ++c) {
    titulos << grade->model()->headerData(c, Qt::Horizontal).toString();
    // Reads the first row, which is agency 00123 of bank 0001. Trimming keeps padding in the data
    // from affecting the comparison.
    primeira << grade->model()->index(0, c).data().toString().trimmed();
  }
  EXPECT_EQ(titulos, (QStringList{"Cód. Banco", "Nome do Banco", "Cód. Agência", "Nome Agência"}));
  EXPECT_EQ(primeira, (QStringList{"0001", "BANCO UM", "00123", "CENTRO"}));
}

TEST_F(AgCadastro, ContaVinculadaImpedeExclusao)
{
  // The account belongs to 00123 alone, which leaves 00200 free to be deleted at the end of the
  // test.
  executar("insert into CONTAS (CODBANCO, CODAGEN, CONTA) values ('0001', '00123', '12345')");
  abreAg();
  bt("BtExc")->click();
  // Completing the key is enough to start the deletion; Ok is not pressed. The link to an account
  // is tested before the user is asked, so the refusal comes without "Confirma exclusão?".
  agChave("1", "123");
  EXPECT_EQ(novasMensagens(),
            QStringList{"Existe uma conta vinculada a esta agência, \nnão será possível excluí-la!"});
  EXPECT_EQ(agLinhas(), 2);
  EXPECT_EQ(contagem("select count(*) from MVINTEG"), 0);
  // The refusal ends the deletion there: the fields cleared, the bank code
  // focused, the window still waiting for the agency to delete.
  for (const char* campo : {"CodBanco", "CodAgen", "NomeAgen", "CodCidade"})
    EXPECT_EQ(ed(campo)->text(), "") << campo;
  EXPECT_TRUE(ed("CodBanco")->hasFocus());
  EXPECT_EQ(j()->statusTexto(), "Exclusão");
  EXPECT_EQ(habilitados({"BtOk", "BtCancelar", "BtSair2", "BtInc", "BtAnterior", "BtProximo"}),
            (QStringList{"BtOk", "BtCancelar", "BtSair2"}));

  // From the agency browsed the same: the deletion ends with the fields
  // cleared, not back on the agency.
  teste::clica(bt("BtCancelar"));
  teste::clica(bt("BtCons"));
  agChave("1", "123");
  ASSERT_TRUE(j()->RegistroSelecionado());
  teste::clica(bt("BtExc2"));
  EXPECT_EQ(novasMensagens(),
            QStringList{"Existe uma conta vinculada a esta agência, \nnão será possível excluí-la!"});
  EXPECT_EQ(agLinhas(), 2);
  // The window stays in Exclusão and does not return to the Consulta it came from.
  EXPECT_EQ(j()->statusTexto(), "Exclusão");
  for (const char* campo : {"CodBanco", "CodAgen", "NomeAgen", "CodCidade"})
    EXPECT_EQ(ed(campo)->text(), "") << campo;
  // Starts the deletion again from the idle row, because BtExc is not among the buttons offered
  // while Exclusão is under way.
  teste::clica(bt("BtCancelar"));
  teste::clica(bt("BtExc"));

  // The agency without accounts goes, after the confirmation.
  mensagens->responder(true);
  agChave("1", "200");
  EXPECT_EQ(novasMensagens(), QStringList{"Confirma exclusão?"});
  EXPECT_EQ(contagem("select count(*) from AGENCIA where CODAGEN = '00200'"), 0);
  // Neither refusal wrote to MVINTEG, so the row read here can only be that of this deletion.
  EXPECT_EQ(valor("select ACAO || ':' || CHAVE from MVINTEG").toString(), "E:0001;00200;");
  EXPECT_EQ(j()->Opcao(), "E");
}

TEST_F(AgCadastro, GravacaoEIntegracaoNumaSoTransacao)
{
  // The preparation brings the window to the point just before the button that writes, so that the
  // click under test holds the whole save or deletion.
  struct Caso {
    const char* nome;
    std::function<void()> preparacao;
    const char* botao;
    const char* integracao;
  };
  // The three cases work on different agencies: 0237;00300 is added, 0001;00123 altered and
  // 0001;00200 deleted. Each preparation begins with a new window and does not depend on where the
  // last case stopped.
  const std::vector<Caso> casos = {
    {"inclusão",
     [this] {
       reabreAg();
       bt("BtInc")->click();
       agChave("237", "300");
       ed("NomeAgen")->setText("OESTE");
       // The full five digits are given because no Enter follows to fill in the zeros.
       ed("CodCidade")->setText("00001");
     },
     "BtOk", "I:AGENCIA:0237;00300;"},
    {"alteração",
     [this] {
       reabreAg();
       bt("BtCons")->click();
       agChave("1", "123");
       bt("BtAlt")->click();
       ed("NomeAgen")->setText("CENTRO II");
     },
     "BtOk", "A:AGENCIA:0001;00123;"},
    {"exclusão",
     [this] {
       reabreAg();
       bt("BtCons")->click();
       agChave("1", "200");
       mensagens->responder(true);
     },
     "BtExc", "E:AGENCIA:0001;00200;"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Rows from earlier cases remain in MVINTEG, so the count is compared with its value at the
    // start of the case and not with a fixed number.
    const int antes = contagem("select count(*) from MVINTEG");
    const teste::TResultadoFalhas r = teste::falhaEmCadaComando(
      conexao(), {"AGENCIA", "MVINTEG"},
      [this, b = c.botao] {
        bt(b)->click();
        // The window reports errors as messages, so they are thrown again here to let the caller
        // see the failure. The confirmation is a normal part of a deletion and is let through.
        for (const QString& m : novasMensagens())
          if (m != u"Confirma exclusão?") throw EErro(m);
      },
      c.preparacao);
    EXPECT_EQ(r.problemas, QStringList());
    // Fewer than two failures would mean that one of the two writes was not exercised.
    EXPECT_GE(r.falhasInjetadas, 2) << "the row and its integration row";
    // One row more, and no other, shows that the failed attempts left nothing behind and that the
    // successful one wrote once. The next check confirms that this row has the expected action,
    // table and key.
    EXPECT_EQ(contagem("select count(*) from MVINTEG"), antes + 1);
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from MVINTEG where ACAO || ':' || TABELA || ':' || CHAVE = '%1'")
                         .arg(QString::fromUtf8(c.integracao))),
              1);
  }
}

} // namespace

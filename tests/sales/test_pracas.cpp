// The work places register on a real database: codes, the cities panel kept
// in memory until Ok, both deletion roads, the list, failures at every
// statement and a second workstation taking the proposed code.
#include "UApoioCadastros.h"
#include "UGestosUsuario.h"
#include "UDestinoImpressaoTeste.h"
#include "UFalhaEmCadaComando.h"
#include "ULinhasLegiveis.h"
#include "UOutraEstacao.h"
#include "UVerificaLayout.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UInjecaoFalhas.h"
#include "core/controles/UExecutorModal.h"
#include "registers/master/UFrmCadastro.h"
#include "reporting/textprint/UPrintFast.h"
#include "sales/pracas/UFCdPracTr.h"
#include "sales/pracas/UPracaTrabalhoBO.h"
#include "sales/URegistroJanelasSales.h"
#include "sales/vendedores/UFCdVende.h"
#include "UCliqueUsuario.h"
#include <QPointer>
#include <QComboBox>
#include <QRegularExpression>
#include <QTableWidget>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace {

// Opens the work places window on a database with three cities and drives it through its buttons
// and fields, then reads table PRACTRA to see what was really stored. A place has one row per
// city, with the description repeated in each, so the tests compare whole rows. Cities are edited
// in a panel that has to be left before Ok or Cancelar can be used, and the helpers below follow
// that order. Most tests put places straight into the table, open the window after that, and take
// the messages new since their last look.
class PracaTrabalho : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    // Two cities in SP and one in MG, so that a city can be tried under the wrong state. The
    // states may already be in the database, hence the insertion that accepts an existing row.
    for (const char* sql :
         {"update or insert into ESTADOS (ESTADO) values ('SP') matching (ESTADO)",
          "update or insert into ESTADOS (ESTADO) values ('MG') matching (ESTADO)",
          "insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('03509', 'CAMPINAS', 'SP')",
          "insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('03550', 'SAO PAULO', 'SP')",
          "insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('03118', 'CONTAGEM', 'MG')"})
      executar(sql);
  }
  TFCdPracTr* abrePraca() { return abre<TFCdPracTr>([] { return new TFCdPracTr(); }); }
  // An unchecked cast: `janela` must hold this window. It is a guarded pointer, so the result is
  // null once the window has been deleted.
  TFCdPracTr* j() const { return static_cast<TFCdPracTr*>(janela.data()); }
  QStringList linhas(const QString& sql) { return teste::linhasLegiveis(conexao(), sql); }
  QStringList pracas() { return linhas("select CODPRACA, CODCIDADE, DESCRICAO from PRACTRA order by CODPRACA, CODCIDADE"); }
  // Writes past the window, as data already there. The name does not get in the way of the
  // namespace `praca`, since what stands before "::" is looked up among namespaces and types, not
  // functions.
  void praca(const QString& cod, const QString& cidade, const QString& descricao)
  {
    executar(QStringLiteral("insert into PRACTRA (CODPRACA, CODCIDADE, DESCRICAO) values ('%1', '%2', '%3')")
               .arg(cod, cidade, descricao));
  }
  QComboBox* estado() const { return janela->findChild<QComboBox*>("ListaEstado"); }
  // The cities panel: the state chosen and a city added by its code.
  void adicionaCidade(const QString& uf, const QString& codigo)
  {
    // The panel is opened just when it is closed, so several cities can be added in a row. It is
    // left open: voltaCidades has to come before Ok or Cancelar.
    if (!janela->findChild<QWidget*>("PainelCidades")->isVisible()) bt("BtCidades")->click();
    j()->PEscolheEstado(uf);
    ed("CodCidade")->setText(codigo);
    bt("BtIncluiCidade")->click();
  }
  void voltaCidades() { bt("BtVoltarCidades")->click(); }
  // Serves any mode that asks for a code, also BtAlt and BtExc. Leaving the field is what loads
  // the place, and a short code is completed on the way: "1" finds 0001.
  void consulta(const char* botao, const QString& codigo)
  {
    bt(botao)->click();
    saiCom(ed("CodPraca"), codigo);
  }
};

TEST_F(PracaTrabalho, TabelaVaziaSoInclui)
{
  abrePraca();
  EXPECT_EQ(j()->windowTitle(), QString::fromUtf8("Cadastro de Praça de Trabalho"));
  for (const char* b : {"BtAlt", "BtExc", "BtCons", "BtLista", "BtPesq"}) {
    // Called to drop the messages of the round before, so that the comparison below sees those of
    // this button alone.
    novasMensagens();
    bt(b)->click();
    EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Não existe nenhuma praça de trabalho cadastrada!")}) << b;
    EXPECT_TRUE(j()->Opcao().isEmpty()) << b;
  }
  bt("BtInc")->click();
  EXPECT_EQ(ed("CodPraca")->text(), "0001");
  EXPECT_FALSE(ed("CodPraca")->isEnabled());
  EXPECT_EQ(foco(), ed("Descricao"));
  // The window fits the smallest screen the program runs on.
  EXPECT_LE(j()->frameGeometry().width(), 1366);
  EXPECT_LE(j()->frameGeometry().height(), 768);
  EXPECT_EQ(teste::problemasDeLayout(j()), QStringList{});
  // The cities panel brings its own controls, so the layout is looked at a second time with it
  // open.
  bt("BtCidades")->click();
  EXPECT_EQ(teste::problemasDeLayout(j()), QStringList{});
}

TEST_F(PracaTrabalho, BotoesPorNivel)
{
  praca("0001", "03509", "CENTRO");
  const struct {
    const char* nivel;
    QStringList botoes;
  } casos[] = {{"3", {"BtInc", "BtAlt", "BtExc", "BtCons", "BtLista", "BtPesq"}},
               {"2", {"BtInc", "BtAlt", "BtCons", "BtLista", "BtPesq"}},
               {"1", {"BtCons", "BtPesq"}}};
  for (const auto& c : casos) {
    // The level is set before the window opens, and the window is closed and opened again for each
    // case, so no state of one level is carried to the next.
    nivel = QString::fromLatin1(c.nivel);
    abrePraca();
    EXPECT_EQ(habilitados({"BtInc", "BtAlt", "BtExc", "BtCons", "BtLista", "BtPesq"}), c.botoes) << c.nivel;
    // The consultation view offers alteration and deletion by level too.
    consulta("BtCons", "1");
    // Changing needs level 2 or 3 and deleting level 3, the same limits as at rest, though here
    // the buttons act on the place already shown.
    EXPECT_EQ(bt("BtAlt")->isEnabled(), nivel != u"1") << c.nivel;
    EXPECT_EQ(bt("BtExc")->isEnabled(), nivel == u"3") << c.nivel;
    janela->close();
    processa();
  }
}

// The window opened by the salesperson register's "Inclui Praça" (level 3)
// and walked through its modes as a person does, with what can be used
// (shown and enabled), the status text and the focus after each step.
TEST_F(PracaTrabalho, EstadosPorModoPeloVendedor)
{
  // Two places, so that Próximo has somewhere to go from 0001 and the deletion step can use the
  // other one.
  praca("0001", "03509", "CENTRO");
  praca("0002", "03118", "OESTE");
  PRegistraJanelasSales();
  QPointer<QWidget> vendedor = FJanelaUnica<TFCdVende>();
  mostra(vendedor);
  teste::clica(vendedor, "BtInc");
  auto* incluiPraca = vendedor->findChild<QPushButton*>("BtIncluiPraca");
  ASSERT_TRUE(incluiPraca);
  EXPECT_EQ(incluiPraca->toolTip(), QString::fromUtf8("Inclui Praça"));
  teste::clica(incluiPraca);
  processa();
  // From here on the fixture's helpers, which work on `janela`, act on the places window and no
  // longer on the register.
  janela = FJanelaUnica<TFCdPracTr>();
  ASSERT_TRUE(janela && janela->isVisible());
  mostra(janela);
  // Deletes the register's window on every way out of the test, also when an assertion returns
  // early. It keeps a reference to the guarded pointer, so a window already gone is a null
  // pointer, which delete accepts.
  struct TRemoveVendedor {
    QPointer<QWidget>& v;
    ~TRemoveVendedor() { delete v.data(); }
  } removeVendedor{vendedor};

  const QStringList controles{"BtInc",      "BtAlt",         "BtExc",          "BtCons",          "BtLista",
                              "BtPesq",     "BtSair",        "BtVoltar",       "BtOk",            "BtCancelar",
                              "BtAnterior", "BtProximo",     "BtCidades",      "CodPraca",        "Descricao",
                              "ListaEstado", "CodCidade",    "ListaCidade",    "BtIncluiCidade",  "BtExcluiCidade",
                              "BtVoltarCidades", "GradeCidades", "GradePesquisa"};
  // These three lists, like those in the table, follow the order of `controles`, because the
  // usable names are gathered in that order and compared as lists.
  const QStringList repouso{"BtInc", "BtAlt", "BtExc", "BtCons", "BtLista", "BtPesq", "BtSair"};
  const QStringList pedeCodigo{"BtSair", "BtOk", "BtCancelar", "BtCidades", "CodPraca"};
  const QStringList vista{"BtAlt", "BtExc", "BtSair", "BtCancelar", "BtAnterior", "BtProximo", "BtCidades"};
  // The button name is captured by value, since the step runs after this factory has returned. The
  // pointer stays good because the names are string literals.
  auto clique = [this](const char* b) { return [this, b] { teste::clica(janela, QString::fromLatin1(b)); }; };
  auto codigo = [this](const char* c) { return [this, c] { saiCom(ed("CodPraca"), QString::fromLatin1(c)); }; };
  const struct {
    const char* passo;
    std::function<void()> faz;
    QStringList usaveis;
    const char* status;
    // Null means the focus is not looked at, as after Próximo; an empty text would demand that no
    // named widget has it.
    const char* foco;
  } passos[] = {
    {"aberta", {}, repouso, "", "BtInc"},
    {"inclusao", clique("BtInc"), {"BtSair", "BtOk", "BtCancelar", "BtCidades", "Descricao"}, "Inclusão", "Descricao"},
    {"cidades_na_inclusao", clique("BtCidades"),
     {"Descricao", "ListaEstado", "BtIncluiCidade", "BtExcluiCidade", "BtVoltarCidades", "GradeCidades"}, "Inclusão",
     "ListaEstado"},
    {"estado_escolhido", [this] {
       teste::escolheNaLista(estado(), "SP");
       // The list's popup closed gives the window back its activation.
       mostra(janela);
     },
     {"Descricao", "ListaEstado", "CodCidade", "ListaCidade", "BtIncluiCidade", "BtExcluiCidade", "BtVoltarCidades",
      "GradeCidades"},
     "Inclusão", "CodCidade"},
    {"volta_das_cidades", clique("BtVoltarCidades"), {"BtSair", "BtOk", "BtCancelar", "BtCidades", "Descricao"},
     "Inclusão", "BtOk"},
    {"cancela_inclusao", clique("BtCancelar"), repouso, "", "BtInc"},
    {"alteracao", clique("BtAlt"), pedeCodigo, "Alteração", "CodPraca"},
    {"alteracao_com_codigo", codigo("1"), {"BtSair", "BtOk", "BtCancelar", "BtCidades", "Descricao"}, "Alteração",
     "Descricao"},
    {"cidades_na_alteracao", clique("BtCidades"),
     {"Descricao", "ListaEstado", "BtIncluiCidade", "BtExcluiCidade", "BtVoltarCidades", "GradeCidades"},
     "Alteração", "ListaEstado"},
    {"volta_e_cancela", [&] { clique("BtVoltarCidades")(); clique("BtCancelar")(); }, repouso, "", "BtInc"},
    {"consulta", clique("BtCons"), pedeCodigo, "Consulta", "CodPraca"},
    {"vista_de_consulta", codigo("1"), vista, "Consulta", "BtProximo"},
    {"cidades_na_vista", clique("BtCidades"), {"BtVoltarCidades", "GradeCidades"}, "Consulta", "BtVoltarCidades"},
    {"volta_a_vista", clique("BtVoltarCidades"), vista, "Consulta", "BtCancelar"},
    {"proximo", clique("BtProximo"), vista, "Consulta", nullptr},
    {"cancela_vista", clique("BtCancelar"), repouso, "", "BtInc"},
    {"pesquisa", clique("BtPesq"), {"BtVoltar", "GradePesquisa"}, "Pesquisa", "GradePesquisa"},
    {"enter_na_pesquisa", [this] { tecla(Qt::Key_Return, "\r"); }, vista, "Consulta", "BtProximo"},
    {"cancela_pesquisa", clique("BtCancelar"), repouso, "", "BtInc"},
    {"pesquisa_e_voltar", [&] { clique("BtPesq")(); clique("BtVoltar")(); }, repouso, "", "BtInc"},
    {"exclusao", clique("BtExc"), pedeCodigo, "Exclusão", "CodPraca"},
    {"exclusao_com_codigo", codigo("2"), {"BtSair", "BtOk", "BtCancelar", "BtCidades"}, "Exclusão", "BtOk"},
    {"cancela_exclusao", clique("BtCancelar"), repouso, "", "BtInc"},
  };
  // The steps share one window, so each depends on the one before: the place typed in
  // "vista_de_consulta" is the one Próximo leaves, and a cancellation brings the window back to
  // rest for the next mode.
  for (const auto& p : passos) {
    // The first step has no action, and calling an empty function object would throw.
    if (p.faz) p.faz();
    processa();
    QStringList usaveis;
    for (const QString& nome : controles) {
      auto* w = janela->findChild<QWidget*>(nome);
      // A missing control stops the test here; otherwise it would pass for one that merely cannot
      // be used.
      ASSERT_TRUE(w) << qPrintable(nome);
      if (w->isVisible() && w->isEnabled()) usaveis << nome;
    }
    EXPECT_EQ(usaveis, p.usaveis) << p.passo;
    EXPECT_EQ(j()->statusTexto(), QString::fromUtf8(p.status)) << p.passo;
    if (p.foco) EXPECT_EQ(foco() ? foco()->objectName() : QString(), QString::fromLatin1(p.foco)) << p.passo;
  }
  // The walk pressed Ok in no mode, so the code is blank after the last cancellation and both
  // places are as they were put in.
  EXPECT_EQ(ed("CodPraca")->text(), "");
  EXPECT_EQ(pracas(), (QStringList{"0001|03509|CENTRO", "0002|03118|OESTE"}));
}

TEST_F(PracaTrabalho, InclusaoGuardaCidadesAteOOk)
{
  abrePraca();
  bt("BtInc")->click();
  ed("Descricao")->setText("REGIAO NORTE");
  novasMensagens();
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Nenhuma cidade cadastrada para esta praça!")});
  // A city of another state than the chosen one is not offered.
  adicionaCidade("SP", "03118");
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Cidade informada não cadastrada!")});
  // The same city by the other road: leaving the field with Enter checks the code at once, with
  // its own message, and empties the field, whereas the button above does the check when it is
  // pressed.
  ed("CodCidade")->setText("3118");
  ed("CodCidade")->setFocus();
  tecla(Qt::Key_Return);
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Código da cidade não cadastrado!")});
  EXPECT_TRUE(ed("CodCidade")->text().isEmpty());
  // "3509" is completed to 03509 before it is kept, which is why the full code on the next line is
  // refused as already there.
  adicionaCidade("SP", "3509");
  adicionaCidade("SP", "03509");
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Cidade já cadastrada para esta praça!")});
  adicionaCidade("SP", "03550");
  EXPECT_EQ(j()->windowTitle(), QString::fromUtf8("Inclusão de Cidades por Praça de Trabalho"));
  // Nothing is written before Ok.
  EXPECT_EQ(contagem("select count(*) from PRACTRA"), 0);
  voltaCidades();
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Praça de trabalho gravada com sucesso!")});
  EXPECT_EQ(pracas(), (QStringList{"0001|03509|REGIAO NORTE", "0001|03550|REGIAO NORTE"}));
  // The window stays in inclusion with the next code.
  EXPECT_EQ(j()->Opcao(), "I");
  EXPECT_EQ(ed("CodPraca")->text(), "0002");
  EXPECT_TRUE(j()->cidades().isEmpty());
  // Cities of the next place, then Cancelar: nothing of them stays.
  ed("Descricao")->setText("SUL");
  adicionaCidade("MG", "03118");
  voltaCidades();
  bt("BtCancelar")->click();
  // Still the two rows of place 0001: the city added to 0002 was in memory and went with Cancelar.
  EXPECT_EQ(contagem("select count(*) from PRACTRA"), 2);
}

TEST_F(PracaTrabalho, CodigosDigitados)
{
  praca("0001", "03509", "CENTRO");
  abrePraca();
  // "1" is completed to 0001 and found, "0A" is refused for its letter, and "7" is a proper code
  // that no place has. Both refusals empty the field.
  const struct {
    const char* digitado;
    const char* mensagem;  // empty: found
  } casos[] = {{"1", ""}, {"0A", "Código inválido!"}, {"7", "Código não cadastrado!"}};
  for (const auto& c : casos) {
    novasMensagens();
    consulta("BtCons", QString::fromLatin1(c.digitado));
    const QString m = QString::fromUtf8(c.mensagem);
    if (m.isEmpty()) {
      EXPECT_EQ(ed("CodPraca")->text(), "0001");
      EXPECT_EQ(ed("Descricao")->text(), "CENTRO");
      EXPECT_EQ(j()->statusTexto(), "Consulta");
    } else {
      EXPECT_EQ(novasMensagens(), QStringList{m}) << c.digitado;
      EXPECT_TRUE(ed("CodPraca")->text().isEmpty()) << c.digitado;
    }
    bt("BtCancelar")->click();
  }
  // The code full: no code is proposed and nothing can be saved.
  praca("9999", "03509", "ULTIMA");
  novasMensagens();
  bt("BtInc")->click();
  EXPECT_EQ(novasMensagens(), QStringList{praca::kMsgSemCodigoLivre});
  EXPECT_TRUE(ed("CodPraca")->text().isEmpty());
  // Description and city are filled in so that the missing code is the one reason left for Ok to
  // refuse.
  ed("Descricao")->setText("NOVA");
  adicionaCidade("SP", "03550");
  voltaCidades();
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList{praca::kMsgSemCodigoLivre});
  EXPECT_EQ(contagem("select count(*) from PRACTRA"), 2);
}

TEST_F(PracaTrabalho, AlteracaoUltimaCidadeECancelar)
{
  praca("0001", "03509", "CENTRO");
  abrePraca();
  consulta("BtAlt", "1");
  bt("BtCidades")->click();
  auto* grade = janela->findChild<QTableWidget*>("GradeCidades");
  ASSERT_EQ(grade->rowCount(), 1);
  // The click makes the row current, which tells the exclusion button which city to take out.
  teste::clicaCelula(grade, 0, 0);
  bt("BtExcluiCidade")->click();
  EXPECT_EQ(grade->rowCount(), 0);
  voltaCidades();
  novasMensagens();
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Nenhuma cidade cadastrada para esta praça!")});
  bt("BtCancelar")->click();
  // The city was taken out of the panel's list and not of the table, so after the refusal and
  // Cancelar its row is still stored.
  EXPECT_EQ(pracas(), QStringList{"0001|03509|CENTRO"});
  // A new description and a new city: every row carries the description.
  consulta("BtAlt", "1");
  ed("Descricao")->setText("CENTRO EXPANDIDO");
  adicionaCidade("SP", "03550");
  voltaCidades();
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens().value(0), QString::fromUtf8("Alteração gravada com sucesso!"));
  // The city that was there already gets the new description too, not just the one added, so the
  // rows of a place never disagree.
  EXPECT_EQ(pracas(), (QStringList{"0001|03509|CENTRO EXPANDIDO", "0001|03550|CENTRO EXPANDIDO"}));
  // Closing the window with changes pending leaves the rows as stored.
  consulta("BtAlt", "1");
  adicionaCidade("MG", "03118");
  voltaCidades();
  janela->close();
  processa();
  EXPECT_EQ(contagem("select count(*) from PRACTRA"), 2);
}

TEST_F(PracaTrabalho, ExclusaoPorAmbosOsCaminhos)
{
  praca("0001", "03509", "USADA");
  praca("0002", "03550", "LIVRE");
  praca("0003", "03118", "OUTRA");
  // One salesperson points to place 0001, which is enough to keep it from being deleted; 0002 and
  // 0003 have none.
  executar("insert into VENDEND (CODVENDEDOR, NOME, CODPRACA) values ('0001', 'ANA', '0001')");
  abrePraca();
  const QString vinculada = praca::kMsgVinculada;
  // Second road: Ok in deletion mode.
  consulta("BtExc", "1");
  novasMensagens();
  bt("BtOk")->click();
  // The refusal is the single message, so the use by salespeople is checked before any
  // confirmation is asked.
  EXPECT_EQ(novasMensagens(), QStringList{vinculada});
  // First road: Exclusão with the place shown.
  bt("BtCancelar")->click();
  consulta("BtCons", "1");
  bt("BtExc")->click();
  EXPECT_EQ(novasMensagens(), QStringList{vinculada});
  EXPECT_EQ(contagem("select count(*) from PRACTRA where CODPRACA = '0001'"), 1);
  // A free place goes on either road.
  bt("BtCancelar")->click();
  consulta("BtCons", "2");
  mensagens->responder(true);
  bt("BtExc")->click();
  // The last message is taken because the confirmation question comes before it in the list.
  EXPECT_EQ(novasMensagens().last(), QString::fromUtf8("Praça de trabalho excluída com sucesso!"));
  bt("BtCancelar")->click();
  consulta("BtExc", "3");
  mensagens->responder(true);
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens().last(), QString::fromUtf8("Praça de trabalho excluída com sucesso!"));
  EXPECT_EQ(pracas(), QStringList{"0001|03509|USADA"});
}

// Not knowing whether salespeople use the place refuses its deletion.
TEST_F(PracaTrabalho, ConsultaDeVendedoresFalhaRecusa)
{
  praca("0001", "03509", "CENTRO");
  abrePraca();
  consulta("BtExc", "1");
  novasMensagens();
  // Armed after the place has been loaded, so the failure falls on the first command of Ok, the
  // query on salespeople. It is disarmed before the table is read, or the test's own queries could
  // be the ones to fail.
  TInjecaoFalhas::armar(1);
  bt("BtOk")->click();
  TInjecaoFalhas::desarmar();
  const QStringList m = novasMensagens();
  ASSERT_EQ(m.size(), 1);
  // Just the beginning is compared, because what follows "Motivo: " is the database's own text.
  EXPECT_TRUE(m[0].startsWith(QString::fromUtf8("Problemas ao consultar Praça de Trabalho para o Vendedor.\nMotivo: ")));
  EXPECT_EQ(pracas(), QStringList{"0001|03509|CENTRO"});
}

TEST_F(PracaTrabalho, FalhaEmCadaComando)
{
  praca("0001", "03509", "CENTRO");
  praca("0001", "03550", "CENTRO");
  abrePraca();
  const QStringList tabelas = {"PRACTRA"};
  bt("BtInc")->click();
  teste::verificaFalhaEmCadaComando(conexao(), tabelas, [&] { bt("BtOk")->click(); },
                                    [&] {
                                      // This preparation may run again after a failed Ok, so it
                                      // checks that the window is still in inclusion and adds the
                                      // cities just when none are kept. A failure must leave them
                                      // in memory; adding them again would bring the duplicate
                                      // message.
                                      ASSERT_EQ(j()->Opcao(), "I");
                                      ed("Descricao")->setText("NOVA");
                                      if (j()->cidades().isEmpty()) {
                                        adicionaCidade("SP", "03509");
                                        adicionaCidade("MG", "03118");
                                        voltaCidades();
                                      }
                                      novasMensagens();
                                    });
  // The first inclusion that goes through is saved as 0002 with both cities: the failed tries left
  // no rows and used up no code.
  EXPECT_EQ(linhas("select CODCIDADE, DESCRICAO from PRACTRA where CODPRACA = '0002' order by CODCIDADE"),
            (QStringList{"03118|NOVA", "03509|NOVA"}));
  bt("BtCancelar")->click();
  // The alteration: one city removed, one added, the description changed.
  consulta("BtAlt", "1");
  teste::verificaFalhaEmCadaComando(conexao(), tabelas, [&] { bt("BtOk")->click(); },
                                    [&] {
                                      // Asks for the place again if an attempt left the alteration
                                      // mode; otherwise the changes pending from the failed one
                                      // are kept and saved again.
                                      if (j()->Opcao() != u"A") consulta("BtAlt", "1");
                                      ed("Descricao")->setText("CENTRO NOVO");
                                      // True while the list is as loaded, 03509 and 03550. After
                                      // the exchange it holds 03550 and 03118, still two cities
                                      // but without 03509, so a repeated preparation does not take
                                      // out another one.
                                      if (j()->cidades().size() == 2 && j()->cidades()[0].codigo == "03509") {
                                        bt("BtCidades")->click();
                                        auto* g = janela->findChild<QTableWidget*>("GradeCidades");
                                        teste::clicaCelula(g, 0, 0);
                                        bt("BtExcluiCidade")->click();
                                        adicionaCidade("MG", "03118");
                                        voltaCidades();
                                      }
                                      novasMensagens();
                                    });
  EXPECT_EQ(linhas("select CODCIDADE, DESCRICAO from PRACTRA where CODPRACA = '0001' order by CODCIDADE"),
            (QStringList{"03118|CENTRO NOVO", "03550|CENTRO NOVO"}));
}

// Another workstation saves the proposed code while this one is typing: Ok
// refuses, proposes the next code with the cities kept (never merged into
// the other's place), and saves there. The other one either committed before
// Ok, or had written its place and not committed when Ok was pressed (then
// this one waits for it); the latter with the inclusions' control row
// already there and without it (the first inclusion of the database).
TEST_F(PracaTrabalho, OutraEstacaoTomaOCodigo)
{
  enum TOutra { jaGravou, pendenteComControle, pendenteSemControle };
  for (const TOutra caso : {jaGravou, pendenteComControle, pendenteSemControle}) {
    SCOPED_TRACE(int(caso));
    executar("delete from PRACTRA");
    // Each case starts without the control row, which an earlier case may have left behind; just
    // the second one puts it back.
    executar("delete from PARADIV where ID_DESCRICAO = 'INCLUSAO_PRACA_TRABALHO'");
    if (caso == pendenteComControle)
      executar("insert into PARADIV (ID_DESCRICAO, TIPO, CAMPOINTEGER) values ('INCLUSAO_PRACA_TRABALHO', 'I', 1)");
    praca("0001", "03509", "CENTRO");
    abrePraca();
    bt("BtInc")->click();
    ASSERT_EQ(ed("CodPraca")->text(), "0002");
    ed("Descricao")->setText("DESTA");
    adicionaCidade("SP", "03550");
    voltaCidades();
    novasMensagens();
    if (caso == jaGravou) {
      // The other workstation (an attachment of its own) saves 0002 meanwhile.
      praca("0002", "03118", "DA OUTRA");
      bt("BtOk")->click();
    } else {
      // The other workstation's inclusion of 0002, written and not committed.
      std::unique_ptr<TConexaoBanco> outra(teste::outraConexao(caminhoBanco(), "CnOutraEstacao"));
      outra->iniciarTransacao();
      // Takes the inclusions' lock in the other connection's open transaction, so it is held until
      // that transaction ends. This is what the Ok below has to wait for.
      praca::TPracaTrabalhoBO(outra.get()).PTravaInclusoes();
      {
        // The inner block ends the query before the connection is handed to the other thread.
        TConsulta q(outra.get());
        q.setSQL("insert into PRACTRA (CODPRACA, CODCIDADE, DESCRICAO) values ('0002', '03118', 'DA OUTRA')");
        q.ExecSQL();
      }
      std::atomic<bool> viu{false};
      // Started before the click, because Ok blocks this thread while it waits for the lock and
      // something else has to commit. Until the join, this thread leaves `outra` alone.
      std::thread confirma(
        [&] { teste::confirmaQuandoEsperar(caminhoBanco(), QStringLiteral("PARADIV"), outra.get(), viu); });
      bt("BtOk")->click();
      confirma.join();
      // Shows that Ok was really seen waiting. Without this the case could pass by having found
      // the place already committed, which is what the first case covers.
      EXPECT_TRUE(viu);
    }
    const QStringList m = novasMensagens();
    ASSERT_EQ(m.size(), 1);
    // The message names the new code, 0003, so the user learns that the place will not be saved
    // under the 0002 shown until then.
    EXPECT_TRUE(m[0].contains("0003")) << m[0].toStdString();
    EXPECT_EQ(j()->Opcao(), "I");
    EXPECT_EQ(ed("CodPraca")->text(), "0003");
    ASSERT_EQ(j()->cidades().size(), 1);
    EXPECT_EQ(j()->cidades()[0].codigo, "03550");
    EXPECT_EQ(ed("Descricao")->text(), "DESTA");
    EXPECT_EQ(pracas(), (QStringList{"0001|03509|CENTRO", "0002|03118|DA OUTRA"}));
    // A second Ok is needed: the first one just moved the proposal to 0003 and wrote nothing.
    bt("BtOk")->click();
    EXPECT_EQ(pracas(), (QStringList{"0001|03509|CENTRO", "0002|03118|DA OUTRA", "0003|03550|DESTA"}));
    // Deleting the window empties the guarded pointer, so the next case opens a new one and asks
    // for its code afresh.
    delete janela.data();
  }
}

// Typing in the search grid moves it to the first code not below what was
// typed so far (the last code when none is); Enter, Esc and a new search
// start the typing over.
TEST_F(PracaTrabalho, PesquisaPosicionaPeloDigitado)
{
  for (const char* cod : {"0001", "0003", "0010", "0020"}) praca(cod, "03509", QStringLiteral("PRACA %1").arg(cod));
  abrePraca();
  auto* grade = janela->findChild<QTableWidget*>("GradePesquisa");
  struct TPasso {
    const char* digitado;  // keys; "\r" is Enter and "\x1b" Esc (each followed by a new search)
    // Typing adds up between steps until Enter or Esc. With rows 0001, 0003, 0010 and 0020, "0"
    // stays on row 0; "01" makes it "001", and the first code not below that is 0010, row 2; "2"
    // makes "0012" and reaches 0020, row 3. After Esc, "9" is above all the codes and stays on the
    // last row.
    int linha;             // the grid row after them
  } passos[] = {{"0", 0}, {"01", 2}, {"2", 3}, {"\x1b", 3}, {"9", 3}, {"\r", 3}, {"0003", 1}, {"\x1b", 1}, {"0", 0}};
  bt("BtPesq")->click();
  ASSERT_TRUE(grade->isVisible());
  for (const TPasso& p : passos) {
    SCOPED_TRACE(p.digitado);
    const QString teclas = QString::fromLatin1(p.digitado);
    if (teclas == u"\r" || teclas == u"\x1b") {
      tecla(teclas == u"\r" ? Qt::Key_Return : Qt::Key_Escape);
      EXPECT_FALSE(grade->isVisible());
      // Enter shows the place reached; Esc goes on to cancel.
      if (teclas == u"\r") EXPECT_EQ(ed("CodPraca")->text(), grade->item(p.linha, 0)->text());
      // Enter leaves the place shown in consultation, which has to be cancelled before a new
      // search; when the window is already at rest the button is disabled and is skipped.
      if (bt("BtCancelar")->isEnabled()) bt("BtCancelar")->click();
      bt("BtPesq")->click();
      ASSERT_TRUE(grade->isVisible());
    } else {
      digita(teclas);
    }
    // Also checked after Enter and Esc: the new search keeps the row reached and forgets just the
    // typing.
    EXPECT_EQ(grade->currentRow(), p.linha);
  }
  bt("BtVoltar")->click();
  EXPECT_FALSE(grade->isVisible());
}

TEST_F(PracaTrabalho, Listagem)
{
  praca("0001", "03509", "CENTRO");
  praca("0001", "03550", "CENTRO");
  praca("0002", "03118", "MINAS");
  abrePraca();
  // Set before the list is made, so that its lines are kept and can be read afterwards.
  j()->motorLista()->ForcarGuardarConteudo = true;
  int destinos = 0;
  TExecutorModal::setExecutor(
    [&](QDialog* d) { return teste::respondeDestino(d, QStringLiteral("BtVisualizar"), destinos); });
  bt("BtLista")->click();
  EXPECT_EQ(destinos, 1);
  const QStringList c = j()->motorLista()->ConteudoGuardado();
  // Place 0001 has two cities, yet three lines are expected in all: its code and description are
  // printed on the line of the first city alone. Were they repeated, the SAO PAULO line would
  // match twice and the total would be 4.
  const QStringList linhas = c.filter("CENTRO") + c.filter("MINAS") + c.filter("SAO PAULO");
  ASSERT_EQ(linhas.size(), 3) << c.join('\n').toStdString();
  EXPECT_EQ(linhas[0].indexOf("0001"), 1);
  EXPECT_EQ(linhas[0].indexOf("CENTRO"), 10);
  EXPECT_EQ(linhas[0].indexOf("03509"), 52);
  EXPECT_EQ(linhas[0].indexOf("CAMPINAS"), 60);
  EXPECT_EQ(linhas[0].indexOf("SP"), 93);
  EXPECT_EQ(linhas[2].indexOf("03550"), 52);
  // After each place an empty line and a line of 100 "-".
  const int primeira = int(c.indexOf(linhas[0]));
  // Counted from the first place's line on, so rules in the heading are left out: two places, two
  // rules.
  EXPECT_EQ(c.mid(primeira).filter(QRegularExpression("^-{100}$")).size(), 2);
  // The first place takes two lines, one per city, so the empty line is the third one, at
  // `primeira` + 2.
  EXPECT_TRUE(c.value(primeira + 2).trimmed().isEmpty());
}

} // namespace

// Manufacturers: the rules of their register and its window, on a real database.
#include "UApoioCadastrosSimples.h"
#include "UPassosJanelaCadastro.h"
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include "registers/fabricantes/UFabricanteBO.h"
#include "registers/fabricantes/UFCdFabri.h"
#include "registers/master/UTabelaCadastro.h"

namespace {

// Checks the manufacturer register at two levels, against a database. The first tests call
// TFabricanteBO directly and compare returned results, refusal messages and the CADFABR rows left
// behind. The later ones drive the TFCdFabri window through its buttons and keys, and look at
// messages, field states, CADFABR and MVINTEG. The same refusals are expected at both levels, so
// changing a rule or its wording usually touches a test in each half. Steps inside a test build on
// the rows and the window mode left by earlier steps, so their order matters.
class TesteFabricantes : public TesteCadastroSimples {
protected:
  // Builds a record with just the three fields these tests use. The description is read as UTF-8
  // because it may carry accents; code and CNPJ are plain Latin-1.
  static TCadFabr fabricante(const char* codigo, const char* descricao, const char* cnpj)
  {
    TCadFabr f;
    f.CODFABRIC = QString::fromLatin1(codigo);
    f.DESCRICAO = QString::fromUtf8(descricao);
    f.CGCCPF = QString::fromLatin1(cnpj);
    return f;
  }
};

// Code 9 goes in before code 3 so that only the highest code gives the right answer: counting rows
// would give 00003 and following the last insertion 00004. The result also keeps five digits when
// 00009 rolls over to 00010.
TEST_F(TesteFabricantes, ProximoCodigoEhOMaiorMaisUm)
{
  TFabricanteBO bo(conexao());
  EXPECT_EQ(bo.FProximoCodigo(), "00001");
  executar("INSERT INTO CADFABR (CODFABRIC, DESCRICAO) VALUES ('00009', 'B')");
  executar("INSERT INTO CADFABR (CODFABRIC, DESCRICAO) VALUES ('00003', 'A')");
  EXPECT_EQ(bo.FProximoCodigo(), "00010");
}

TEST_F(TesteFabricantes, ChecagemDoCnpj)
{
  TFabricanteBO bo(conexao());
  // This row makes the duplicate cases possible. It is included as "1" and found further down as
  // "00001", so inclusion pads the code with zeros.
  bo.PInclui(fabricante("1", "SAMSUNG", "11.222.333/0001-81"));
  // Modes "I" and "A" differ only for a CNPJ already registered: inclusion refuses it, alteration
  // accepts it. A blank mask and an empty string both count as no CNPJ and pass. An incomplete
  // number is left in the field for the user to finish, while an invalid or duplicate one is to be
  // cleared; only the invalid one asks for the attention box. For example, 11.222.333/0001-82 is
  // complete but its check digits should be 81, giving the message with both flags true.
  struct Caso {
    const char* cnpj;
    const char* modo;
    const char* mensagem;
    bool limpa;
    bool atencao;
  } casos[] = {
    {"  .   .   /    -  ", "I", "", false, false},
    {"", "I", "", false, false},
    {"11.222.333/0001-8", "I", "CNPJ incompleto!", false, false},
    {"11.222.333/0001-82", "I", "CNPJ inválido!", true, true},
    {"11.111.111/1111-11", "A", "CNPJ inválido!", true, true},
    {"11.222.333/0001-81", "I", "CNPJ já cadastrado!", true, false},
    {"11.222.333/0001-81", "A", "", false, false},
    {"45.997.418/0001-53", "I", "", false, false},
  };
  for (const Caso& c : casos) {
    const TResultadoCnpj r = bo.FValidaCnpj(QString::fromLatin1(c.cnpj), QString::fromLatin1(c.modo));
    EXPECT_EQ(r.mensagem, QString::fromUtf8(c.mensagem)) << c.cnpj << " " << c.modo;
    EXPECT_EQ(r.limpar, c.limpa) << c.cnpj;
    EXPECT_EQ(r.caixaAtencao, c.atencao) << c.cnpj;
  }
  // Must be an ASSERT: the next line dereferences the result, and a failed search has nothing to
  // dereference.
  ASSERT_TRUE(bo.FBuscaPorCnpj(QStringLiteral("11.222.333/0001-81")));
  EXPECT_EQ(bo.FBuscaPorCnpj(QStringLiteral("11.222.333/0001-81"))->CODFABRIC, "00001");
  EXPECT_FALSE(bo.FBuscaPorCnpj(QStringLiteral("45.997.418/0001-53")));
}

TEST_F(TesteFabricantes, GravacaoRecusaOQueAsChecagensRecusam)
{
  TFabricanteBO bo(conexao());
  bo.PInclui(fabricante("1", "sem cnpj", "  .   .   /    -  "));
  // The query has no WHERE, so it has to run while this is the only row. It shows the description
  // stored in upper case and the blank mask stored as no number, either null or empty.
  EXPECT_EQ(valor("SELECT DESCRICAO || '|' || COALESCE(CGCCPF, '') FROM CADFABR").toString(), "SEM CNPJ|");
  bo.PInclui(fabricante("2", "LG", "11.222.333/0001-81"));
  // Each record breaks one rule. Code 3 is free, so the first three are refused for their CNPJ or
  // description; the last has acceptable contents but reuses code 2.
  struct Caso {
    TCadFabr f;
    const char* mensagem;
  } casos[] = {
    {fabricante("3", "X", "11.222.333/0001-81"), "CNPJ já cadastrado!"},
    {fabricante("3", "X", "11.222.333/0001"), "CNPJ incompleto!"},
    {fabricante("3", "", ""), "Descrição não pode ficar em branco !"},
    {fabricante("2", "X", ""), "Código já Cadastrado !"},
  };
  for (const Caso& c : casos) EXPECT_EQ(mensagemDe([&] { bo.PInclui(c.f); }), QString::fromUtf8(c.mensagem));
  // Still the two rows included above: a refused inclusion leaves nothing behind.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM CADFABR").toInt(), 2);
  // Alteration does not compare the CNPJ with the other manufacturers'.
  bo.PAltera(fabricante("00001", "SEM CNPJ", "11.222.333/0001-81"));
  // Both manufacturers now hold the same CNPJ, so the uniqueness rule lives in the inclusion check
  // and not in a constraint of the table.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM CADFABR WHERE CGCCPF = '11.222.333/0001-81'").toInt(), 2);
}

TEST_F(TesteFabricantes, FabricanteDeProdutoNaoEhExcluido)
{
  TFabricanteBO bo(conexao());
  bo.PInclui(fabricante("1", "A", ""));
  bo.PInclui(fabricante("2", "B", ""));
  garanteTabela(QStringLiteral("PRODUTO"), {{"CODPROD", "VARCHAR(6)"}, {"CODFABRIC", "VARCHAR(5)"}});
  executar("INSERT INTO PRODUTO (CODPROD, CODFABRIC, PRINCIPALFORNEC) VALUES ('000001', '00001', '')");
  EXPECT_EQ(mensagemDe([&] { bo.PExclui(QStringLiteral("00001")); }),
            "Este Fabricante está sendo utilizado no Cadastro de Produto,\rnão é possível excluí-lo!");
  // Manufacturer 00002 has no product, so its deletion goes through; this text is what mensagemDe
  // gives when nothing was refused. It proves the refusal above depends on the product row and not
  // on PRODUTO merely existing.
  EXPECT_EQ(mensagemDe([&] { bo.PExclui(QStringLiteral("00002")); }), "(nenhum erro)");
  EXPECT_EQ(lista("SELECT CODFABRIC AS C FROM CADFABR"), "00001");
}

} // namespace

namespace {

class TesteJanelaFabricantes : public TesteJanelaCadastro {};

TEST_F(TesteJanelaFabricantes, InclusaoComCodigoFixoEChecagensDoCnpj)
{
  abre<TFCdFabri>([] { return new TFCdFabri(); });
  bt("BtInc")->click();
  EXPECT_EQ(ed("CodFabric")->text(), "00001");
  EXPECT_FALSE(ed("CodFabric")->isEnabled());
  ed("Descricao")->setText(QStringLiteral("SEM CNPJ"));
  bt("BtOk")->click();
  // After a save the window stays in inclusion and proposes the next code, which lets the
  // following cases go on without clicking BtInc again.
  EXPECT_EQ(ed("CodFabric")->text(), "00002");

  // Digits are typed without punctuation. The third case has a valid, unregistered CNPJ, so the
  // empty description is the only reason left to refuse it.
  struct Caso {
    const char* cnpj;
    const char* descricao;
    const char* mensagem;
  } casos[] = {
    {"11222333000", "X", "CNPJ incompleto!"},
    {"11222333000182", "X", "CNPJ inválido!"},
    {"11222333000181", "", "Descrição não pode ficar em branco !"},
  };
  for (const Caso& c : casos) {
    ed("CGCCPF")->setText(QString::fromLatin1(c.cnpj));
    ed("Descricao")->setText(QString::fromLatin1(c.descricao));
    bt("BtOk")->click();
    EXPECT_EQ(ultimaMensagem(), QString::fromUtf8(c.mensagem)) << c.cnpj;
  }
  // Index 1 is the box of the second case, the invalid CNPJ. This counts on the successful save
  // before the loop having shown no box.
  EXPECT_EQ(mensagens->caixas()[1].titulo, "Atenção");
  ed("CGCCPF")->setText(QStringLiteral("11222333000181"));
  ed("Descricao")->setText(QStringLiteral("LG"));
  bt("BtOk")->click();
  ed("CGCCPF")->setText(QStringLiteral("11222333000181"));
  ed("Descricao")->setText(QStringLiteral("OUTRO"));
  bt("BtOk")->click();
  EXPECT_EQ(ultimaMensagem(), "CNPJ já cadastrado!");
  EXPECT_EQ(lista("SELECT CODFABRIC || DESCRICAO || COALESCE(CGCCPF, '') AS C FROM CADFABR ORDER BY 1"),
            "00001SEM CNPJ,00002LG11.222.333/0001-81");
  // One inclusion entry for each saved manufacturer; the four refused attempts leave none.
  EXPECT_EQ(lista("SELECT ACAO || CHAVE AS C FROM MVINTEG ORDER BY CHAVE"), "I00001,I00002");
}

TEST_F(TesteJanelaFabricantes, PesquisaPorCnpjNaAlteracaoEFabricanteDeProduto)
{
  executar("INSERT INTO CADFABR (CODFABRIC, DESCRICAO, CGCCPF) VALUES ('00001', 'SAMSUNG', '11.222.333/0001-81')");
  executar("INSERT INTO CADFABR (CODFABRIC, DESCRICAO) VALUES ('00002', 'APPLE')");
  auto* janela = abre<TFCdFabri>([] { return new TFCdFabri(); });
  bt("BtAlt")->click();
  tecla(Qt::Key_F5);
  // F5 during an alteration switches the search from the code to the CNPJ. The mode survives a
  // CNPJ that is not found, so the second number is tried without pressing F5 again, and ends once
  // a manufacturer is loaded.
  EXPECT_TRUE(janela->pesquisaCnpj());
  ed("CGCCPF")->setText(QStringLiteral("45997418000153"));
  enter(ed("CGCCPF"));
  EXPECT_EQ(ultimaMensagem(), "Forncecedor não cadastrado !");
  ed("CGCCPF")->setText(QStringLiteral("11222333000181"));
  enter(ed("CGCCPF"));
  EXPECT_EQ(ed("Descricao")->text(), "SAMSUNG");
  EXPECT_TRUE(janela->RegistroSelecionado());
  EXPECT_FALSE(janela->pesquisaCnpj());
  ed("Descricao")->setText(QStringLiteral("SAMSUNG BR"));
  bt("BtOk")->click();
  EXPECT_EQ(valor("SELECT DESCRICAO FROM CADFABR WHERE CODFABRIC = '00001'").toString(), "SAMSUNG BR");

  garanteTabela(QStringLiteral("PRODUTO"), {{"CODPROD", "VARCHAR(6)"}, {"CODFABRIC", "VARCHAR(5)"}});
  executar("INSERT INTO PRODUTO (CODPROD, CODFABRIC, PRINCIPALFORNEC) VALUES ('000001', '00001', '')");
  // No code is typed here: the deletion applies to 00001, still on display after the alteration,
  // and the product inserted above blocks it.
  bt("BtExc")->click();
  EXPECT_EQ(ultimaMensagem(), "Este Fabricante está sendo utilizado no Cadastro de Produto,\rnão é possível excluí-lo!");
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CADFABR"), 2);

  // Type-ahead of the search grid: the first description beginning with the typed text.
  bt("BtCancelar")->click();
  bt("BtPesq")->click();
  teclaEm(janela->grade(), Qt::Key_S, QStringLiteral("s"));
  EXPECT_EQ(janela->tabela()->texto(QStringLiteral("CODFABRIC")), "00001");
  // No description begins with this text. The grid moves to APPLE instead of staying on SAMSUNG
  // BR, where the previous key had left it.
  teclaEm(janela->grade(), Qt::Key_X, QStringLiteral("x"));
  EXPECT_EQ(janela->tabela()->texto(QStringLiteral("CODFABRIC")), "00002");
}

class TesteEstadosFabricantes : public TesteEstadosCadastro {};

// The window opened as the customer register opens it and driven by the user
// in each mode: buttons, open fields, status word and focus after each step.
TEST_F(TesteEstadosFabricantes, EstadosPorModoPeloUsuario)
{
  executar("INSERT INTO CADFABR (CODFABRIC, DESCRICAO) VALUES ('00001', 'SAMSUNG')");
  executar("INSERT INTO CADFABR (CODFABRIC, DESCRICAO) VALUES ('00002', 'APPLE')");
  abre<TFCdFabri>([] { return FJanelaUnica<TFCdFabri>(); });
  const QStringList campos = {"CodFabric", "Descricao", "CGCCPF"};
  // Fields open while a manufacturer is being edited. The code is left out because it is fixed in
  // inclusion and once a row is loaded for alteration.
  const QStringList linha = {"Descricao", "CGCCPF"};
  const QStringList& ocioso = kOciosoCadastro;
  const QStringList& operando = kOperandoCadastro;
  const QStringList& consultando = kConsultandoCadastro;
  const QStringList& navegando = kNavegandoCadastro;
  // Each step starts from the state the previous one left, so moving or removing one changes what
  // later steps should expect. BtAlt shows this: with a manufacturer on display it opens the
  // description and CNPJ at once, but from idle it opens the code and CNPJ to find one first.
  percorre(kBotoesCadastro, campos,
           {
             {"aberta", [] {}, {"", ocioso, {}, "BtInc"}},
             // The proposed code cannot be changed: the CNPJ takes the focus.
             {"Inclusão", clica("BtInc"), {"Inclusão", operando, linha, "CGCCPF"}},
             {"Cancelar", clica("BtCancelar"), {"", ocioso, {}, "BtInc"}},
             {"Consulta", clica("BtCons"), {"Consulta", consultando, {"CodFabric"}, "CodFabric"}},
             {"código 1 com Enter", digitaEEnter("CodFabric", "1"), {"Consulta", navegando, {}, "BtProximo"}},
             {"Próximo", clica("BtProximo"), {"Consulta", navegando, {}, "BtProximo"}},
             {"Alteração do fabricante em tela", clica("BtAlt"), {"Alteração", operando, linha, "Descricao"}},
             {"Cancelar a alteração", clica("BtCancelar"), {"", ocioso, {}, "BtInc"}},
             // The code or the CNPJ (after F5) finds the manufacturer to alter.
             {"Alteração sem fabricante em tela", clica("BtAlt"),
              {"Alteração", operando, {"CodFabric", "CGCCPF"}, "CodFabric"}},
             {"código 2 com Enter abre o fabricante", digitaEEnter("CodFabric", "2"),
              {"Alteração", operando, linha, "Descricao"}},
             {"Esc volta ao repouso", pressiona(Qt::Key_Escape), {"", ocioso, {}, "BtInc"}},
             {"Exclusão", clica("BtExc"), {"Exclusão", operando, {"CodFabric"}, "CodFabric"}},
             {"Esc cancela a exclusão", pressiona(Qt::Key_Escape), {"", ocioso, {}, "BtInc"}},
             {"Pesquisa", clica("BtPesq"), {"Pesquisa", {"BtVoltar"}, {}, "GridFabricante"}},
             {"Enter na grade", pressiona(Qt::Key_Return), {"Consulta", navegando, {}, "BtProximo"}},
             {"Esc no fabricante em tela", pressiona(Qt::Key_Escape), {"", ocioso, {}, "BtInc"}},
             {"Pesquisa de novo", clica("BtPesq"), {"Pesquisa", {"BtVoltar"}, {}, "GridFabricante"}},
             {"Voltar", clica("BtVoltar"), {"", ocioso, {}, "BtInc"}},
           });
  // None of the steps above may show a message. Reading them here also clears the list, so the
  // last check sees just the two browsing warnings.
  EXPECT_TRUE(novasMensagens().isEmpty());
  // Every manufacturer removed meanwhile by another workstation: browsing warns.
  teste::clica(bt("BtCons"));
  // digitaEEnter only builds the action, as the step table needs; the final parentheses run it
  // now. The row must be on display before the table is emptied, since that is what enables the
  // browsing buttons.
  digitaEEnter("CodFabric", "1")();
  executar("DELETE FROM CADFABR");
  for (const char* botao : {"BtAnterior", "BtProximo"}) teste::clica(bt(botao));
  EXPECT_EQ(novasMensagens(), QStringList({msgfabricante::kTabelaVaziaAnterior, msgfabricante::kTabelaVazia}));
}

// Switching to another window of the main window in the middle of an
// inclusion and coming back returns the register to idle.
TEST_F(TesteEstadosFabricantes, VoltarDeOutraJanelaAbandonaAInclusao)
{
  QMdiArea area;
  auto* cadastro = new TFCdFabri();
  // The area takes ownership of both subwindows and their contents, so nothing is deleted by hand.
  QMdiSubWindow* sub = area.addSubWindow(cadastro);
  QMdiSubWindow* outra = area.addSubWindow(new QLabel(QStringLiteral("outra")));
  area.show();
  QApplication::setActiveWindow(&area);
  area.setActiveSubWindow(sub);
  // The window was not opened through abre, so the fixture is pointed at it here, before any step
  // uses it.
  janela = cadastro;
  processa();
  percorre(kBotoesCadastro, {"CodFabric", "Descricao", "CGCCPF"},
           {
             {"Inclusão", clica("BtInc"), {"Inclusão", kOperandoCadastro, {"Descricao", "CGCCPF"}, ""}},
             {"outra janela e de volta",
              [&] {
                ed("Descricao")->setText(QStringLiteral("LG"));
                area.setActiveSubWindow(outra);
                // Pending events are handled after each switch, so the register really loses and
                // regains activation instead of seeing both changes at once.
                processa();
                area.setActiveSubWindow(sub);
                processa();
              },
              {"", kOciosoCadastro, {}, ""}},
           });
  // The typed description is dropped, not saved: coming back clears the field and leaves CADFABR
  // empty.
  EXPECT_TRUE(ed("Descricao")->text().isEmpty());
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CADFABR"), 0);
}

} // namespace

// The item options of the purchase entry window entered from the item
// consultation, as its user reaches them: an item whose lots already went out
// (a requisition or a sale of the lots that came in with this invoice) is not
// deleted and is altered with its quantity and lots locked.
#include "UJanelaEntradaTeste.h"
#include "core/controles/UNumEdit.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "purchasing/entry/UFEntMat.h"
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

namespace {

// Drives the purchase entry window through its item and header options against a small seeded
// database, comparing what the window shows and what the item table holds. SetUp stores a single
// invoice, 000000123 of supplier 000010, with a single item, 000012, and the tests reach it by
// that number and supplier. Each test opens the window, acts through clicks or keys, lets events
// run with processa(), then reads the status text, buttons, focus and messages. The access level
// is set before the window is opened, and the window is deleted before another one is opened.
class OpcoesItensEntrada : public TesteJanelaEntrada {
protected:
  void SetUp() override
  {
    TesteJanelaEntrada::SetUp();
    EmpresaAtual = QStringLiteral("01");
    filialSPSemParafat();
    // The rows depend on each other's keys: company 01 matches EmpresaAtual, and the item repeats
    // the invoice's number and supplier. Lot control is 'S' both in PARAFAT and on the material,
    // and the invoice total of 50 is the item's 5 units at 10, so keep these in step when changing
    // a value.
    const char* linhas[] = {
      "insert into PARAFAT (FORMULAPV, ATUALIZARPV, DECIMAISQTDEENT, DECIMAISVLRENT, CONTROLELOTE, AVISANAOEXISTELOTE)"
      " values ('MF_PC', '0', 2, 4, 'S', 0)",
      "insert into FORNECE (CODFORNEC, NOME) values ('000010', 'BETA INSUMOS')",
      "insert into CDOPERC (CODOPER, DESCRICAO, ATIVO, TPOPERACAO, GERALIVROS, STNFNAODESTACA) "
      "values ('001', 'COMPRA MATERIAL', 'S', '9', '2', 'N')",
      "insert into MATERIAIS (CODMAT, DESCRICAO, UNIDADEENT, UNIDADESAIDA, CONTROLELOTE) values ('000012', 'RESINA',"
      " 'KG', 'KG', 'S')",
      "insert into NFENTRCMAT (CODEMPRESA, CODFORNEC, NUMERONF, DT_EMISSAO, DT_ENTRADA, NUMORD, SERIE, MODELO, "
      "TOTALNF, CODOPER, NOP) values ('01', '000010', '000000123', '2026-03-10', '2026-03-10', '000000000555', '1', "
      "'55', 50, '001', '1102/    ')",
      "insert into NFENTRIMAT (CODEMPRESA, NUMERONF, CODFORNEC, CODMAT, QUANTIDADE, PRECONF, TIPOFISC) "
      "values ('01', '000000123', '000010', '000012', 5, 10, '1')",
    };
    for (const char* s : linhas) executar(QString::fromUtf8(s));
  }
  void TearDown() override
  {
    EmpresaAtual.clear();
    TesteCadastro::TearDown();
  }
  int itensGravados()
  {
    // Counts in the database and not on screen, so a deletion that only cleared the window would
    // still be noticed. With the seeded data the result is 1 while the item exists and 0 after it
    // is deleted.
    return contagem("select count(*) from NFENTRIMAT where NUMERONF = '000000123' and CODMAT = '000012'");
  }
};

TEST_F(OpcoesItensEntrada, ItemComLotesQueSairam)
{
  // One row per scenario, run in order on the same database. Not every column is read in every
  // row: responde counts only when the message is a question, while quantidade and foco are
  // compared only for BtAltItens, so the deletion rows just fill them with false and nullptr.
  struct Caso {
    const char* nome;
    const char* saida; // lot output movement of the item, or none
    const char* botao;
    QString mensagem;  // what the window says, "" for nothing
    bool responde;     // the answer to a question
    const char* status;
    bool quantidade;   // Quantidade and BtLotes enabled
    const char* foco;
    bool mantido = true;            // the item row is still there
    const char* recusa = nullptr;   // the database refuses the deletion with this exception
  } casos[] = {
    {"exclusão sem saída de lotes pergunta", nullptr, "BtExcItens",
     QString::fromUtf8("Confirma exclusão do item?"), false, "Consulta de Itens", false, nullptr},
    {"exclusão com requisição de lotes", "60", "BtExcItens",
     QString::fromUtf8("Este produto não pode ser excluído pois existem \rmovimentos de saída de lotes referentes a ele!"),
     true, "Consulta de Itens", false, nullptr},
    {"exclusão com venda de lotes", "61", "BtExcItens",
     QString::fromUtf8("Este produto não pode ser excluído pois existem \rmovimentos de saída de lotes referentes a ele!"),
     true, "Consulta de Itens", false, nullptr},
    {"alteração sem saída de lotes", nullptr, "BtAltItens", QString(), true, "Alteração de Itens", true, "Quantidade"},
    {"alteração com saída de lotes", "61", "BtAltItens", QString(), true, "Alteração de Itens", false, "PrecoNf"},
    // Confirmed, but refused by the database: said, and the item stays.
    {"exclusão recusada pelo banco", nullptr, "BtExcItens", QString::fromUtf8("Confirma exclusão do item?"), true,
     "Consulta de Itens", false, nullptr, true, "TESTE_RECUSA"},
    {"exclusão confirmada", nullptr, "BtExcItens", QString::fromUtf8("Confirma exclusão do item?"), true, nullptr,
     false, nullptr, false},
  };
  // Created once, ahead of the loop, because the trigger made for the refusal case names it and
  // cannot be compiled without it.
  executar("create exception TESTE_RECUSA 'recusado pelo teste'");
  // The confirmed deletion has to stay last: it removes the only item and nothing in the loop
  // inserts it again, so a case placed after it would have no item to consult.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Clears the movement left by the previous case, so that a row with a null saida really starts
    // with no lot output.
    executar("delete from MVLOTESMAT");
    // The movement has its own document, REQ1, and points back to the invoice through DOCTOORIG
    // and CODFORNEC. Only the movement type varies, 60 or 61.
    if (c.saida)
      executar(QStringLiteral("insert into MVLOTESMAT (CODEMPRESA, TIPOMOV, DOCUMENTO, CODMAT, CODLOTE, QUANTIDADE, "
                              "CODFORNEC, DOCTOORIG) values ('01', '%1', 'REQ1', '000012', 'L1', 1, '000010', "
                              "'000000123')")
                 .arg(QLatin1String(c.saida)));
    // Raising an exception before the delete makes the statement itself fail, which is how a
    // confirmed deletion can still leave the row in place.
    if (c.recusa)
      executar(QStringLiteral("create or alter trigger TESTE_NFENTRIMAT for NFENTRIMAT active before delete position 99"
                              " as begin exception %1; end")
                 .arg(QLatin1String(c.recusa)));
    abreEntrada();
    consultaNosItens(QStringLiteral("000000123"), QStringLiteral("000010"));
    ASSERT_EQ(e()->textoStatus(), "Consulta de Itens");
    ASSERT_EQ(e()->edit("CodMat")->text(), "000012");
    ASSERT_TRUE(e()->botao("BtAnteriorItens")->isVisible());
    // Drops whatever was said while opening and consulting, so the list read after the click holds
    // only the messages of the click.
    novasMensagens();
    // The answer is prepared before the click because the question comes up while the click is
    // being handled.
    if (c.mensagem.startsWith(u"Confirma")) mensagens->responder(c.responde);
    ASSERT_TRUE(teste::clica(e()->botao(QString::fromLatin1(c.botao))));
    processa();
    const QStringList ditas = novasMensagens();
    // value(0) gives an empty string on an empty list, so the alteration rows, which expect no
    // message, pass through the same comparison.
    EXPECT_EQ(ditas.value(0), c.mensagem);
    if (c.recusa) {
      // A refused deletion says two things: the question first, then the error. Only the fixed
      // start of the error is compared, as the text after it is left free.
      EXPECT_TRUE(ditas.value(1).startsWith(
        QString::fromUtf8("Ocorreu o seguinte erro durante uma tentativa de exclusão no banco de dados: \r")))
        << ditas.value(1).toStdString();
      EXPECT_EQ(mensagens->caixas().last().tipo, TTipoMensagem::Informacao);
      // Removed at once, or the next case, the confirmed deletion, would be refused too.
      executar("drop trigger TESTE_NFENTRIMAT");
    } else {
      EXPECT_EQ(ditas.size(), c.mensagem.isEmpty() ? 0 : 1);
    }
    // A null status means it is not looked at, as in the confirmed deletion.
    if (c.status) EXPECT_EQ(e()->textoStatus(), QString::fromUtf8(c.status));
    EXPECT_EQ(itensGravados(), c.mantido ? 1 : 0);
    if (c.mantido && QLatin1String(c.botao) == u"BtAltItens") {
      EXPECT_EQ(e()->numero("Quantidade")->isEnabled(), c.quantidade);
      // BtLotes is looked at only when the quantity is expected to be locked.
      if (!c.quantidade) EXPECT_FALSE(e()->botao("BtLotes")->isEnabled());
      EXPECT_TRUE(e()->numero("PrecoNf")->isEnabled());
      EXPECT_FALSE(e()->edit("CodMat")->isEnabled());
      ASSERT_TRUE(QApplication::focusWidget());
      EXPECT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(c.foco));
    } else if (c.mantido) {
      EXPECT_EQ(e()->edit("CodMat")->text(), "000012") << "the item consultation is shown again";
      EXPECT_TRUE(e()->botao("BtExcItens")->isEnabled());
    }
    delete janela.data();
    processa();
  }
}

// Back on the header tab from the items of an entry in consultation, the
// alteration and deletion buttons keep to the user's access level.
TEST_F(OpcoesItensEntrada, VoltaAoCabecalhoDaConsultaPorNivel)
{
  struct Caso {
    const char* nivel;
    QStringList habilitados;
  } casos[] = {
    {"3", {"BtAlt", "BtExc", "BtCancelar"}},
    {"2", {"BtAlt", "BtCancelar"}},
    {"1", {"BtCancelar"}},
  };
  // The comparison with the expected list depends on order, so the lists in the cases name their
  // buttons in the same sequence as here.
  const QStringList botoes = {"BtInc", "BtAlt", "BtExc", "BtCons", "BtPesq", "BtLista", "BtOk", "BtCancelar",
                              "BtConfigurar"};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nivel);
    nivel = QString::fromLatin1(c.nivel);
    abreEntrada();
    consultaNosItens(QStringLiteral("000000123"), QStringLiteral("000010"));
    ASSERT_EQ(e()->textoStatus(), "Consulta de Itens");
    QTabWidget* paginas = e()->PageEntMat();
    // Clicks the middle of the header's tab, as the user would, instead of switching the page in
    // code. tabRect is relative to the tab bar, which is why the bar is the widget clicked.
    QTest::mouseClick(paginas->tabBar(), Qt::LeftButton, {},
                      paginas->tabBar()->tabRect(paginas->indexOf(e()->Cabecalho())).center());
    processa();
    ASSERT_EQ(paginas->currentWidget(), e()->Cabecalho());
    EXPECT_EQ(e()->textoStatus(), "Consulta");
    EXPECT_EQ(habilitados(botoes), c.habilitados);
    delete janela.data();
    processa();
  }
}

// The function keys of the header options and Esc back to idle, at each
// access level: the option entered, its status, its buttons and its focus.
TEST_F(OpcoesItensEntrada, TeclasDasOpcoesPorNivel)
{
  const QStringList botoes = {"BtInc", "BtAlt", "BtExc", "BtCons", "BtPesq", "BtLista", "BtOk", "BtCancelar",
                              "BtConfigurar"};
  // The steps of one level share a window, so each starts from the state the previous one left. An
  // option that was entered needs an Escape row before the next key, while a key the level does
  // not allow, such as F4 at level 2, leaves the window idle and needs none.
  struct Passo {
    const char* nivel;
    int tecla;
    const char* opcao;
    const char* status;
    QStringList habilitados;
    const char* foco;
  } passos[] = {
    {"3", Qt::Key_F2, "I", "Inclusão", {"BtOk", "BtCancelar"}, "CodOper"},
    {"3", Qt::Key_Escape, "", "", {"BtInc", "BtAlt", "BtExc", "BtCons", "BtPesq", "BtLista", "BtConfigurar"}, "BtInc"},
    {"3", Qt::Key_F3, "A", "Alteração", {"BtOk", "BtCancelar"}, "NumeroNf"},
    {"3", Qt::Key_Escape, "", "", {"BtInc", "BtAlt", "BtExc", "BtCons", "BtPesq", "BtLista", "BtConfigurar"}, "BtInc"},
    {"3", Qt::Key_F4, "E", "Exclusão", {"BtCancelar"}, "NumeroNf"},
    {"3", Qt::Key_Escape, "", "", {"BtInc", "BtAlt", "BtExc", "BtCons", "BtPesq", "BtLista", "BtConfigurar"}, "BtInc"},
    {"3", Qt::Key_F5, "C", "Consulta", {"BtCancelar"}, "NumeroNf"},
    {"3", Qt::Key_Escape, "", "", {"BtInc", "BtAlt", "BtExc", "BtCons", "BtPesq", "BtLista", "BtConfigurar"}, "BtInc"},
    {"2", Qt::Key_F4, "", "", {"BtInc", "BtAlt", "BtCons", "BtPesq", "BtLista"}, "BtInc"},
    {"2", Qt::Key_F3, "A", "Alteração", {"BtOk", "BtCancelar"}, "NumeroNf"},
    {"2", Qt::Key_Escape, "", "", {"BtInc", "BtAlt", "BtCons", "BtPesq", "BtLista"}, "BtInc"},
    {"1", Qt::Key_F2, "", "", {"BtCons", "BtPesq", "BtLista"}, "BtCons"},
    {"1", Qt::Key_F3, "", "", {"BtCons", "BtPesq", "BtLista"}, "BtCons"},
    {"1", Qt::Key_F4, "", "", {"BtCons", "BtPesq", "BtLista"}, "BtCons"},
    {"1", Qt::Key_F5, "C", "Consulta", {"BtCancelar"}, "NumeroNf"},
    {"1", Qt::Key_Escape, "", "", {"BtCons", "BtPesq", "BtLista"}, "BtCons"},
  };
  QString aberto;
  for (const Passo& p : passos) {
    SCOPED_TRACE(QStringLiteral("nível %1, tecla %2").arg(QLatin1String(p.nivel)).arg(p.tecla).toStdString());
    // Opens a new window only when the level changes. aberto starts empty, so the first step
    // always opens one, and the sixteen steps use three windows: levels 3, 2 and 1.
    if (aberto != QLatin1String(p.nivel)) {
      delete janela.data();
      processa();
      nivel = aberto = QString::fromLatin1(p.nivel);
      abreEntrada();
    }
    tecla(p.tecla);
    processa();
    EXPECT_EQ(e()->estado().Opcao, QLatin1String(p.opcao));
    EXPECT_EQ(e()->textoStatus(), QString::fromUtf8(p.status));
    EXPECT_EQ(habilitados(botoes), p.habilitados);
    // Stops here when nothing has the focus, since the next line reads the widget's name through
    // the pointer.
    ASSERT_TRUE(QApplication::focusWidget());
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(p.foco));
  }
  // Messages are not read inside the loop, so this covers all the steps: keys refused for the
  // access level are ignored silently.
  EXPECT_TRUE(novasMensagens().isEmpty());
}

} // namespace

// Cost centres: the rules of their register and its window, on a real database.
#include "UApoioCadastrosSimples.h"
#include "UPassosJanelaCadastro.h"
#include "core/controles/UCatalogoJanelas.h"
#include "registers/URegistroJanelasCadastros.h"
#include "registers/centroscusto/UCentroCustoBO.h"
#include "registers/centroscusto/UFCentroCusto.h"

namespace {

// Adds nothing to its base; the separate name groups the tests that call TCentroCustoBO directly,
// with no window open.
class TesteCentrosCusto : public TesteCadastroSimples {};

// Takes the proposed code from an empty table and then from one holding 0000041, and runs the
// typed-code checks against that same row.
TEST_F(TesteCentrosCusto, ProximoCodigoEChecagens)
{
  TCentroCustoBO bo(conexao());
  // Nothing is stored yet, so the proposal starts at 1, padded with zeros to seven digits.
  EXPECT_EQ(bo.FProximoCodigo(), "0000001");
  executar("INSERT INTO CENTROCUSTO (CENTROCUSTO, DESCRICAO) VALUES ('0000041', 'ADM')");
  // One past the stored 0000041.
  EXPECT_EQ(bo.FProximoCodigo(), "0000042");
  struct Caso {
    const char* modo;
    const char* digitado;
    const char* mensagem;
    // What the caller's string must hold after the call. Padding happens even when the code is
    // refused ("41" becomes "0000041"), while a blank stays blank.
    const char* codigo;
  } casos[] = {
    {"I", "", "Centro de custo não pode ficar em branco!", ""},
    {"I", "41", "Código já Cadastrado !", "0000041"},
    {"C", "42", "Código não cadastrado !", "0000042"},
    {"I", "42", "", "0000042"},
  };
  // The mode decides what an absent code means: "42" is refused under "C", which needs an existing
  // centre, and accepted with an empty message under "I", which needs a free one.
  for (const Caso& c : casos) {
    // FValidaCodigo rewrites its argument, so each row gets its own modifiable string.
    QString codigo = QString::fromLatin1(c.digitado);
    EXPECT_EQ(bo.FValidaCodigo(codigo, QString::fromLatin1(c.modo)), QString::fromUtf8(c.mensagem)) << c.digitado;
    EXPECT_EQ(codigo, QString::fromLatin1(c.codigo));
  }
  // A description of blanks only counts as empty.
  EXPECT_EQ(TCentroCustoBO::FValidaDescricao(QStringLiteral("   ")), "Descrição não pode ficar em branco!");
}

// A stored code that is not a number must not break the proposal: with only 'ZZZ' in the table,
// the numbering starts at 1.
TEST_F(TesteCentrosCusto, CodigoNaoNumericoPropoeUm)
{
  executar("INSERT INTO CENTROCUSTO (CENTROCUSTO, DESCRICAO) VALUES ('ZZZ', 'X')");
  EXPECT_EQ(TCentroCustoBO(conexao()).FProximoCodigo(), "0000001");
}

// Centres 1 to 5 are each referenced from a different table and centre 6 from none, so a refusal
// points to exactly one of the usage checks.
TEST_F(TesteCentrosCusto, CentroEmUsoNaoEhExcluido)
{
  TCentroCustoBO bo(conexao());
  // Builds the rows '0000001'/'C1' to '0000006'/'C6'.
  for (int i = 1; i <= 6; ++i)
    executar(QStringLiteral("INSERT INTO CENTROCUSTO (CENTROCUSTO, DESCRICAO) VALUES ('%1', 'C%2')")
               .arg(QString::number(i).rightJustified(7, QLatin1Char('0')))
               .arg(i));
  // Has to come before the inserts below that write to these two tables.
  garanteTabela(QStringLiteral("RATEIOCUSTO"), {{"CODEMPRESA", "VARCHAR(2)"}, {"CENTROCUSTO", "VARCHAR(7)"}});
  garanteTabela(QStringLiteral("RATEIOCXACENTROCUSTO"), {{"CODEMPRESA", "VARCHAR(2)"}, {"CENTROCUSTO", "VARCHAR(7)"}});
  executar("INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, DT_VENCIMENTO, CENTROCUSTO) "
           "VALUES ('01', 'DP', '1', '1', '15.03.2024', '0000001')");
  executar("INSERT INTO RATEIOCUSTO (CODEMPRESA, CENTROCUSTO) VALUES ('01', '0000002')");
  executar("INSERT INTO RATEIOCXACENTROCUSTO (CODEMPRESA, DOCUMENTO, TIPODOCTO, CODAGENTE, TIPOORIGEM, CENTROCUSTO, "
           "CONTACX) VALUES ('01', '1', 'DP', '1', 'P', '0000003', '1010001')");
  executar("INSERT INTO MOVIMEN (NUMORD, CENTROCUSTO) VALUES ('1', '0000004')");
  executar("INSERT INTO MOVIBAN (CODEMPRESA, CODBANCO, CODAGEN, CONTA, DATAMOV, NUMORD, TIPOLANC, CENTROCUSTO) "
           "VALUES ('01', '001', '1', '1', '15.03.2024', '1', 'X', '0000005')");
  const QString emUso = QStringLiteral(
    "Este centro de custo está sendo utilizado em documentos, movimentações ou rateios, não é possível excluí-lo!");
  // The number printed on failure names the table whose check let the deletion through: 1 DOCUPAG,
  // 2 RATEIOCUSTO, 3 RATEIOCXACENTROCUSTO, 4 MOVIMEN, 5 MOVIBAN.
  for (int i = 1; i <= 5; ++i)
    EXPECT_EQ(mensagemDe([&] { bo.PExclui(QString::number(i).rightJustified(7, QLatin1Char('0'))); }), emUso) << i;
  EXPECT_EQ(mensagemDe([&] { bo.PExclui(QStringLiteral("0000006")); }), "(nenhum erro)");
  // Six centres less the unused one; this also shows that the five refusals removed nothing.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM CENTROCUSTO").toInt(), 5);
}

} // namespace

namespace {

class TesteJanelaCentrosCusto : public TesteJanelaCadastro {};

// Follows one inclusion from the proposed code to the stored row, then tries three that must be
// refused with nothing stored.
TEST_F(TesteJanelaCentrosCusto, SoDigitosNoCodigoEInclusao)
{
  abre<TFCentroCusto>([] { return new TFCentroCusto(); });
  bt("BtInc")->click();
  EXPECT_EQ(ed("CentroCusto")->text(), "0000001");
  // The proposal is cleared and the field focused so that the keystrokes alone make up the code.
  ed("CentroCusto")->clear();
  ed("CentroCusto")->setFocus();
  // Sent as keys, since the filtering of typed characters is what is tested: the "a" is dropped
  // and "42" remains.
  digita(QStringLiteral("4a2"));
  EXPECT_EQ(ed("CentroCusto")->text(), "42");
  // Enter pads the code to seven digits.
  enter(ed("CentroCusto"));
  EXPECT_EQ(ed("CentroCusto")->text(), "0000042");
  ed("Descricao")->setText(QStringLiteral("ADMINISTRATIVO"));
  bt("BtOk")->click();
  EXPECT_EQ(lista("SELECT CENTROCUSTO || DESCRICAO AS C FROM CENTROCUSTO"), "0000042ADMINISTRATIVO");
  // The inclusion also leaves one row in MVINTEG: table name, "I" for the action and the padded
  // code as key.
  EXPECT_EQ(lista("SELECT TABELA || ACAO || CHAVE AS C FROM MVINTEG"), "CENTROCUSTOI0000042");
  // After OK the window already proposes the next code, 42 + 1.
  EXPECT_EQ(ed("CentroCusto")->text(), "0000043");

  struct Caso {
    const char* codigo;
    const char* descricao;
    // Each row has a single fault. Code 43 is free, so only its blank description can stop it.
    const char* mensagem;
  } casos[] = {
    {"", "X", "Centro de custo não pode ficar em branco!"},
    {"42", "X", "Código já Cadastrado !"},
    {"43", "   ", "Descrição não pode ficar em branco!"},
  };
  for (const Caso& c : casos) {
    // Every round enters inclusion afresh and leaves by cancelling, so no refused input carries
    // over to the next row.
    bt("BtInc")->click();
    ed("CentroCusto")->setText(QString::fromLatin1(c.codigo));
    ed("Descricao")->setText(QString::fromLatin1(c.descricao));
    // No Enter was pressed on the code, yet "42" must still be matched with the stored 0000042.
    bt("BtOk")->click();
    EXPECT_EQ(ultimaMensagem(), QString::fromUtf8(c.mensagem)) << c.codigo;
    bt("BtCancelar")->click();
  }
  // Only the centre from the first inclusion is left.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CENTROCUSTO"), 1);
}

// Centre 1 is tied to a document and centre 2 is free; the deletion is tried from the search grid,
// and then both centres must appear in the printed list.
TEST_F(TesteJanelaCentrosCusto, CentroUsadoNumDocumentoNaoEhExcluidoEAListaSai)
{
  executar("INSERT INTO CENTROCUSTO (CENTROCUSTO, DESCRICAO) VALUES ('0000001', 'COMERCIAL')");
  executar("INSERT INTO CENTROCUSTO (CENTROCUSTO, DESCRICAO) VALUES ('0000002', 'FABRICA')");
  executar("INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, DT_VENCIMENTO, CENTROCUSTO) "
           "VALUES ('01', 'DP', '1', '1', '15.03.2024', '0000001')");
  abre<TFCentroCusto>([] { return new TFCentroCusto(); });
  // From the search grid: typed digits look for the code, Delete asks for the deletion.
  bt("BtPesq")->click();
  QWidget* grade = filho<QWidget>(janela, "GridPesquisa");
  ASSERT_TRUE(grade->isVisible());
  teclaEm(grade, Qt::Key_1, QStringLiteral("1"));
  teclaEm(grade, Qt::Key_Delete);
  EXPECT_EQ(ultimaMensagem(),
            "Este centro de custo está sendo utilizado em documentos, movimentações ou rateios, não é possível excluí-lo!");
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CENTROCUSTO"), 2);
  // Search mode leaves only BtVoltar enabled, so the list can be asked for only after going back.
  bt("BtVoltar")->click();

  // Set up before the click, because the report is read back from this path.
  const QString arquivo = listaEmArquivo(QStringLiteral("FCentroCusto"));
  bt("BtLista")->click();
  const QString impresso = conteudo(arquivo);
  // Each pair is a column and its text: the code starts at column 0 and the description at column
  // 10.
  EXPECT_TRUE(impresso.contains(linha({{0, "0000001"}, {10, "COMERCIAL"}}))) << impresso.toStdString();
  EXPECT_TRUE(impresso.contains(linha({{0, "0000002"}, {10, "FABRICA"}}))) << impresso.toStdString();
}

class TesteEstadosCentrosCusto : public TesteEstadosCadastro {};

// The window opened by its menu item's rights key and driven by the user in
// each mode: buttons, open fields, status word and focus after each step.
TEST_F(TesteEstadosCentrosCusto, EstadosPorModoPeloUsuario)
{
  executar("INSERT INTO CENTROCUSTO (CENTROCUSTO, DESCRICAO) VALUES ('0000001', 'COMERCIAL')");
  executar("INSERT INTO CENTROCUSTO (CENTROCUSTO, DESCRICAO) VALUES ('0000002', 'FABRICA')");
  // Runs before the catalogue is asked for the window, which is requested by its key alone.
  PRegistraJanelasCadastros();
  auto* j = abre<QWidget>([] { return TCatalogoJanelas::criar(QStringLiteral("FCentroCusto"), nullptr); });
  // Stops the test here if the key yields no window or one of another class, since the steps below
  // rely on this window's controls.
  ASSERT_NE(qobject_cast<TFCentroCusto*>(j), nullptr);
  const QStringList campos = {"CentroCusto", "Descricao"};
  const QStringList& ocioso = kOciosoCadastro;
  const QStringList& operando = kOperandoCadastro;
  const QStringList& consultando = kConsultandoCadastro;
  const QStringList& navegando = kNavegandoCadastro;
  // Each step gives a label, an action and the expected status word, enabled buttons, open fields
  // and focused control. Steps build on the state left by the one before, so their order matters:
  // BtAlt after "Próximo" finds a centre on screen and opens only Descricao, while the same button
  // after a cancel has none and asks for CentroCusto first. Moving or removing a step changes what
  // the later ones must expect.
  percorre(kBotoesCadastro + QStringList{"btnVideoTrei"}, campos,
           {
             {"aberta", [] {}, {"", ocioso, {}, "BtInc"}},
             // The proposed code stays editable.
             {"Inclusão", clica("BtInc"), {"Inclusão", operando, campos, "CentroCusto"}},
             {"Cancelar", clica("BtCancelar"), {"", ocioso, {}, "BtInc"}},
             {"Consulta", clica("BtCons"), {"Consulta", consultando, {"CentroCusto"}, "CentroCusto"}},
             {"código 1 com Enter", digitaEEnter("CentroCusto", "1"), {"Consulta", navegando, {}, "BtProximo"}},
             {"Próximo", clica("BtProximo"), {"Consulta", navegando, {}, "BtProximo"}},
             {"Alteração do centro em tela", clica("BtAlt"), {"Alteração", operando, {"Descricao"}, "Descricao"}},
             {"Cancelar a alteração", clica("BtCancelar"), {"", ocioso, {}, "BtInc"}},
             {"Alteração sem centro em tela", clica("BtAlt"), {"Alteração", operando, {"CentroCusto"}, "CentroCusto"}},
             {"código 2 com Enter abre o centro", digitaEEnter("CentroCusto", "2"),
              {"Alteração", operando, {"Descricao"}, "Descricao"}},
             {"Esc volta ao repouso", pressiona(Qt::Key_Escape), {"", ocioso, {}, "BtInc"}},
             {"Exclusão", clica("BtExc"), {"Exclusão", operando, {"CentroCusto"}, "CentroCusto"}},
             {"Esc cancela a exclusão", pressiona(Qt::Key_Escape), {"", ocioso, {}, "BtInc"}},
             {"Pesquisa", clica("BtPesq"), {"Pesquisa", {"BtVoltar"}, {}, "GridPesquisa"}},
             {"Enter na grade", pressiona(Qt::Key_Return), {"Consulta", navegando, {}, "BtProximo"}},
             {"Esc no centro em tela", pressiona(Qt::Key_Escape), {"", ocioso, {}, "BtInc"}},
             {"Pesquisa de novo", clica("BtPesq"), {"Pesquisa", {"BtVoltar"}, {}, "GridPesquisa"}},
             {"Voltar", clica("BtVoltar"), {"", ocioso, {}, "BtInc"}},
           });
  // Walking through the modes, cancellations included, must not raise a single message.
  EXPECT_TRUE(novasMensagens().isEmpty());
}

} // namespace

// The CFOP register on a real database: the inputs of a code and their
// messages, the direction's switches, storing with the integration and audit
// rows in one transaction, the deletion refused while an invoice or an
// operation type uses the code, consultation, browsing, the printed list and
// the parameters read afresh after the window closes.
#include "UApoioCadastrosSimples.h"
#include "UFalhaEmCadaComando.h"
#include "../payables/UEstadoControles.h"
#include "UCliqueUsuario.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "params/UParacad.h"
#include "params/UParametrosBO.h"
#include "registers/cfop/UFCdCFOP.h"
#include "registers/master/UTabelaCadastro.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QStatusBar>
#include <functional>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// Drives the CFOP window on a real database and checks messages, control states and the rows it
// writes to CFOP, MVINTEG and MOVLOG. SetUp fixes the three parameters the window depends on; a
// test that needs another value updates the table and then drops the TParametrosBO instance,
// because parameters are kept in memory once read. Tests seed codes with cfCodigo, fill an
// inclusion with cfPreenche and compare a stored record through cfLinha. Text is written straight
// into fields, so Enter or Ok is what makes the window examine it.
class CfJanelaCfop : public TesteJanelaCadastro {
protected:
  // The row counts are asserted first because the updates have no WHERE and would change nothing,
  // without an error, on an empty table. A failed ASSERT in SetUp keeps the test body from
  // running. The values chosen show the receivable box, offer the cost switch and turn the audit
  // rows off.
  void SetUp() override
  {
    TesteJanelaCadastro::SetUp();
    ASSERT_EQ(contagem("SELECT COUNT(*) FROM PARANF"), 1);
    ASSERT_EQ(contagem("SELECT COUNT(*) FROM PARAFAT"), 1);
    ASSERT_EQ(contagem("SELECT COUNT(*) FROM PARACAD"), 1);
    executar("UPDATE PARANF SET GERARECEBERBASECFOP = 'S'");
    executar("UPDATE PARAFAT SET ATUALIZARPC = 'S'");
    executar("UPDATE PARACAD SET USARLOG = 'N'");
    // Drops parameters read before these updates; otherwise the window could open with the old
    // values.
    TParametrosBO::DestroyInstancia();
  }
  // The instance is dropped after the base class has finished, so nothing read during the closing
  // is carried into the next test.
  void TearDown() override
  {
    TesteJanelaCadastro::TearDown();
    TParametrosBO::DestroyInstancia();
  }
  // Fetched anew at each use, because some tests close the window or open a second one. The cast
  // holds while janela is a window opened by abreCfop, and the result is null once it is gone.
  TFCdCFOP* j() const { return static_cast<TFCdCFOP*>(janela.data()); }
  TFCdCFOP* abreCfop() { return abre<TFCdCFOP>([] { return new TFCdCFOP(); }); }
  // Inserts without the window's checks. Direction 0 is entry and 1 is exit; the other values are
  // fixed at origin 0, no CODDAPI, receivable 'S' and both switches 0. A seeded exit code 5102
  // therefore reads "5102:VENDA:10::S00:" in cfLinha.
  void cfCodigo(const char* cfop, const char* descricao, int entradaSaida, const char* entrada = "")
  {
    executar(QStringLiteral("INSERT INTO CFOP (CFOP, DESCRICAO, ENTRADASAIDA, PROCEDENCIA, CODDAPI, GERARECEBERCFOP, "
                            "NAOCALCPRECOCUSTOENTRADA, NAOGERADIFAL, CFOPPADRAOENTRADA) "
                            "VALUES ('%1', '%2', %3, 0, '', 'S', 0, 0, '%4')")
               .arg(QString::fromLatin1(cfop), QString::fromLatin1(descricao))
               .arg(entradaSaida)
               .arg(QString::fromLatin1(entrada)));
  }
  // The items are named after their group plus the index. An index with no button gives null, and
  // callers use the result directly.
  QRadioButton* item(QGroupBox* grupo, int i) const
  {
    return grupo->findChild<QRadioButton*>(grupo->objectName() + QString::number(i));
  }
  void cfConsulta(const char* cfop)
  {
    bt("BtCons")->click();
    ed("CodCFOP")->setText(QString::fromLatin1(cfop));
    enter(ed("CodCFOP"));
  }
  // Fills the record of an inclusion: direction and origin by item (-1: none).
  void cfPreenche(const char* cfop, const char* descricao, int entradaSaida, int procedencia, const char* entrada = "")
  {
    ed("CodCFOP")->setText(QString::fromLatin1(cfop));
    ed("Descricao")->setText(QString::fromUtf8(descricao));
    // click() also emits clicked, which setChecked() would not. With -1 the group is left alone,
    // so a new inclusion reaches Ok with nothing chosen.
    if (entradaSaida >= 0) item(j()->EntradaSaida, entradaSaida)->click();
    if (procedencia >= 0) item(j()->Procedencia, procedencia)->click();
    ed("edtCFOPEntrada")->setText(QString::fromLatin1(entrada));
  }
  // Joins the record into one comparable text. "6102:VENDA FORA:11:12:N01:1102" reads as direction
  // 1 and origin 1, CODDAPI 12, receivable N, cost switch 0, DIFAL switch 1 and default entry code
  // 1102. CODDAPI and CFOPPADRAOENTRADA are coalesced because a null in a concatenation makes the
  // whole text null.
  QString cfLinha(const char* cfop)
  {
    return lista(QStringLiteral("SELECT CFOP || ':' || DESCRICAO || ':' || ENTRADASAIDA || PROCEDENCIA || ':' || "
                                "COALESCE(CODDAPI, '') || ':' || GERARECEBERCFOP || NAOCALCPRECOCUSTOENTRADA || "
                                "NAOGERADIFAL || ':' || COALESCE(CFOPPADRAOENTRADA, '') AS C FROM CFOP WHERE CFOP = '%1'")
                   .arg(QString::fromLatin1(cfop)));
  }
};

TEST_F(CfJanelaCfop, EntradasDoCodigoESuasMensagens)
{
  cfCodigo("1102", "COMPRA", 0);
  abreCfop();
  EXPECT_EQ(j()->windowTitle(), "Cadastro CFOP");
  EXPECT_EQ(j()->objectName(), "FCdCFOP");
  // The member fica is what the code field holds after the message. A malformed or duplicate code
  // is cleared, a code of blanks stays as typed, and a code of valid form stays when the fault is
  // its direction or another field. Direction is checked against the first digit: 5102 as entry
  // and 1403 as exit are both refused, and so is 4102 as exit.
  struct Caso {
    const char *codigo, *descricao;
    int entradaSaida, procedencia;
    const char *entrada, *mensagem, *fica;
    TTipoMensagem tipo;
  } casos[] = {
    {"", "X", 0, 0, "", "CFOP não pode ficar vazio.", "", TTipoMensagem::Informacao},
    {"   ", "X", 0, 0, "", "CFOP não pode ficar vazio.", "   ", TTipoMensagem::Informacao},
    {"51a2", "X", 1, 0, "", "CFOP inválido.", "", TTipoMensagem::Alerta},
    {" 510", "X", 1, 0, "", "CFOP inválido.", "", TTipoMensagem::Alerta},
    {"510", "X", 1, 0, "", "CFOP inválido.", "", TTipoMensagem::Alerta},
    {"1102", "X", 0, 0, "", "Já existe um CFOP com este número.", "", TTipoMensagem::Informacao},
    {"5102", "VENDA", 0, 0, "", "CFOP inválido. \rCFOP de entrada deve iniciar com 1,2 ou 3.", "5102",
     TTipoMensagem::Alerta},
    {"1403", "COMPRA ST", 1, 0, "", "CFOP inválido. \rCFOP de saída  deve iniciar com 5,6 ou 7.", "1403",
     TTipoMensagem::Alerta},
    {"4102", "X", 1, 0, "", "CFOP inválido. \rCFOP de saída  deve iniciar com 5,6 ou 7.", "4102",
     TTipoMensagem::Alerta},
    {"5405", "", 1, 0, "", "Informe a descrição", "5405", TTipoMensagem::Alerta},
    {"5405", "VENDA ST", -1, 0, "", "Selecione Entrada/Saída", "5405", TTipoMensagem::Alerta},
    {"5405", "VENDA ST", 1, -1, "", "Selecione Procedência", "5405", TTipoMensagem::Alerta},
    {"5405", "VENDA ST", 1, 0, "5102", "CFOP de entrada não cadastrado.", "5405", TTipoMensagem::Alerta},
    {"5405", "VENDA ST", 1, 0, "11a", "CFOP inválido.", "5405", TTipoMensagem::Alerta},
  };
  for (const Caso& c : casos) {
    bt("BtInc")->click();
    novasMensagens();
    cfPreenche(c.codigo, c.descricao, c.entradaSaida, c.procedencia, c.entrada);
    bt("BtOk")->click();
    EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8(c.mensagem)}) << c.codigo << " " << c.mensagem;
    // The texts above do not carry the box's type, so information and alert are told apart through
    // the last box recorded.
    EXPECT_EQ(mensagens->caixas().last().tipo, c.tipo) << c.codigo << " " << c.mensagem;
    EXPECT_EQ(ed("CodCFOP")->text(), QString::fromLatin1(c.fica)) << c.codigo << " " << c.mensagem;
    bt("BtCancelar")->click();
  }
  // The other modes refuse an unknown code; nothing was stored.
  for (const char* botao : {"BtAlt", "BtExc", "BtCons"}) {
    bt(botao)->click();
    novasMensagens();
    ed("CodCFOP")->setText(QStringLiteral("9999"));
    enter(ed("CodCFOP"));
    EXPECT_EQ(novasMensagens(), QStringList{QStringLiteral("CFOP não cadastrado.")}) << botao;
    EXPECT_EQ(ed("CodCFOP")->text(), "") << botao;
    bt("BtCancelar")->click();
  }
  // The seeded code alone is left, so none of the refused inclusions reached the table.
  EXPECT_EQ(lista("SELECT CFOP AS C FROM CFOP"), "1102");
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MVINTEG"), 0);
}

TEST_F(CfJanelaCfop, InclusaoGravaComIntegracaoEAuditoriaEFicaEmInclusao)
{
  executar("UPDATE PARACAD SET USARLOG = 'S'");
  // The update above takes effect only when the parameters are read again.
  TParametrosBO::DestroyInstancia();
  cfCodigo("1102", "COMPRA", 0);
  abreCfop();
  // Registered after the window was opened: not yet a default entry code.
  cfCodigo("2102", "COMPRA FORA", 0);
  bt("BtInc")->click();
  ed("CodCFOP")->setText("6102");
  enter(ed("CodCFOP"));
  // Enter accepts the new code and closes its field; from here on the record is tied to 6102.
  EXPECT_FALSE(ed("CodCFOP")->isEnabled());
  EXPECT_EQ(foco(), ed("Descricao"));
  cfPreenche("6102", "VENDA FORA", 1, 1, "2102");
  enter(ed("edtCFOPEntrada"));
  // The entry codes were read when the window opened, so 2102 is unknown to it although the row
  // exists. The refused text is cleared, while 1102, seeded earlier, is accepted.
  EXPECT_EQ(novasMensagens(), QStringList{QStringLiteral("CFOP de entrada não cadastrado.")});
  EXPECT_EQ(ed("edtCFOPEntrada")->text(), "");
  ed("edtCFOPEntrada")->setText("1102");
  enter(ed("edtCFOPEntrada"));
  ed("CodDapi")->setText("12");
  j()->chkNaoGeraDifal->setChecked(true);
  j()->CbReceber->setChecked(false);
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(cfLinha("6102"), "6102:VENDA FORA:11:12:N01:1102");
  // The integration row holds the action, the table and the key: I, CFOP and 6102. Equality also
  // shows that there is one such row and that the refused entry code left nothing.
  EXPECT_EQ(lista("SELECT ACAO || TABELA || CHAVE AS C FROM MVINTEG"), "ICFOP6102");
  // The audit note describes the cost switch, which an exit code leaves unchecked; the second
  // inclusion below checks it and gets the opposite wording.
  EXPECT_EQ(lista("SELECT NOMETAB || ':' || CHAVE || ':' || OBSERVACAO AS C FROM MOVLOG"),
            "CFOP:6102:Calcula preço de custo do item na entrada de produtos");
  // Ready for the next code.
  EXPECT_EQ(j()->Opcao(), "I");
  EXPECT_TRUE(ed("CodCFOP")->isEnabled());
  EXPECT_EQ(ed("CodCFOP")->text(), "");
  EXPECT_EQ(foco(), ed("CodCFOP"));

  // An entry code with the cost switch; an empty default entry code leaves nothing to say.
  cfPreenche("1556", "USO E CONSUMO", 0, 0);
  EXPECT_TRUE(j()->chkNaoCalcCustoEnt->isEnabled());
  j()->chkNaoCalcCustoEnt->setChecked(true);
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  // Here 00 is entry with origin 0, and N10 is receivable N, cost switch 1, DIFAL switch 0. The
  // receivable box is not touched for this second code.
  EXPECT_EQ(cfLinha("1556"), "1556:USO E CONSUMO:00::N10:") << "the shown box, unchecked, stores N";
  EXPECT_EQ(lista("SELECT OBSERVACAO AS C FROM MOVLOG WHERE CHAVE = '1556'"),
            "Não calcula preço de custo do item na entrada de produtos");
}

TEST_F(CfJanelaCfop, DirecaoLigaEDesligaAsOpcoes)
{
  abreCfop();
  bt("BtInc")->click();
  item(j()->EntradaSaida, 0)->click();
  EXPECT_TRUE(j()->chkNaoCalcCustoEnt->isEnabled());
  EXPECT_FALSE(j()->chkNaoGeraDifal->isEnabled());
  EXPECT_FALSE(ed("edtCFOPEntrada")->isEnabled());
  // Set while it is available, so that changing to exit has something to undo: the switch must be
  // unchecked as well as disabled, or a hidden choice could be stored with an exit code.
  j()->chkNaoCalcCustoEnt->setChecked(true);
  item(j()->EntradaSaida, 1)->click();
  EXPECT_FALSE(j()->chkNaoCalcCustoEnt->isChecked()) << "exit unchecks the cost switch";
  EXPECT_FALSE(j()->chkNaoCalcCustoEnt->isEnabled());
  EXPECT_TRUE(j()->chkNaoGeraDifal->isEnabled());
  EXPECT_TRUE(ed("edtCFOPEntrada")->isEnabled());
  j()->chkNaoGeraDifal->setChecked(true);
  // Leaving an empty default entry code says nothing.
  enter(ed("edtCFOPEntrada"));
  EXPECT_EQ(novasMensagens(), QStringList());
  ed("edtCFOPEntrada")->setText("1102");
  item(j()->EntradaSaida, 0)->click();
  EXPECT_FALSE(j()->chkNaoGeraDifal->isChecked()) << "entry unchecks the DIFAL switch";
  EXPECT_EQ(ed("edtCFOPEntrada")->text(), "1102") << "the default entry code keeps its text";
  bt("BtCancelar")->click();

  // Entering the origin with none chosen chooses "Estadual".
  bt("BtInc")->click();
  EXPECT_EQ(TFCdCFOP::FItemEscolhido(j()->Procedencia), -1);
  // Focus alone makes the choice, and it falls on item 0 even though item 1 received the focus.
  item(j()->Procedencia, 1)->setFocus();
  processa();
  EXPECT_EQ(TFCdCFOP::FItemEscolhido(j()->Procedencia), 0);
  bt("BtCancelar")->click();

  // Without PARAFAT.ATUALIZARPC the cost switch is never offered.
  executar("UPDATE PARAFAT SET ATUALIZARPC = 'N'");
  // The window stays open: the next inclusion reads the parameters again, so the changed value
  // acts without reopening it.
  TParametrosBO::DestroyInstancia();
  bt("BtInc")->click();
  item(j()->EntradaSaida, 0)->click();
  EXPECT_FALSE(j()->chkNaoCalcCustoEnt->isEnabled());
}

TEST_F(CfJanelaCfop, GravacaoEExclusaoSaoUmaTransacaoCada)
{
  executar("UPDATE PARACAD SET USARLOG = 'S'");
  TParametrosBO::DestroyInstancia();
  cfCodigo("1102", "COMPRA", 0);
  cfCodigo("5102", "VENDA", 1);
  // A store writes to these three tables: the record, its audit row and its integration row. A
  // failure in one must undo the others too.
  const QStringList tabelas = {"CFOP", "MOVLOG", "MVINTEG"};
  abreCfop();

  // The first callback is the operation under test and the second brings the window to the point
  // just before it. The preparation begins with Cancelar so that it can be repeated, whatever the
  // previous attempt left on screen.
  teste::verificaFalhaEmCadaComando(
    conexao(), tabelas, [this] { bt("BtOk")->click(); },
    [this] {
      bt("BtCancelar")->click();
      bt("BtInc")->click();
      cfPreenche("6102", "VENDA FORA", 1, 1, "1102");
      novasMensagens();
    });
  EXPECT_EQ(cfLinha("6102"), "6102:VENDA FORA:11::N00:1102");

  // The preparation loads the record with Enter. If the code were merely typed, the first Ok would
  // open the record instead of storing it.
  teste::verificaFalhaEmCadaComando(
    conexao(), tabelas, [this] { bt("BtOk")->click(); },
    [this] {
      bt("BtCancelar")->click();
      bt("BtAlt")->click();
      ed("CodCFOP")->setText("5102");
      enter(ed("CodCFOP"));
      ed("Descricao")->setText("VENDA DE MERCADORIA");
      novasMensagens();
    });
  EXPECT_EQ(cfLinha("5102"), "5102:VENDA DE MERCADORIA:10::S00:");
  // Exactly one row: an audit row left by a failed attempt would raise the count.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MOVLOG WHERE CHAVE = '5102' AND ACAO STARTING WITH 'Altera'"), 1);

  // Here the code is typed without Enter, because Enter would already ask and delete during the
  // preparation. The Yes is given inside the operation, so it is ready again on a repeated
  // attempt.
  teste::verificaFalhaEmCadaComando(
    conexao(), tabelas,
    [this] {
      mensagens->responder(true);
      bt("BtOk")->click();
    },
    [this] {
      bt("BtCancelar")->click();
      bt("BtExc")->click();
      ed("CodCFOP")->setText("5102");
      novasMensagens();
    });
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CFOP WHERE CFOP = '5102'"), 0);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MVINTEG WHERE ACAO = 'E' AND CHAVE = '5102'"), 1);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MOVLOG WHERE CHAVE = '5102' AND ACAO NOT STARTING WITH 'Altera'"), 0)
    << "no audit row for a deletion";
}

TEST_F(CfJanelaCfop, CodigoEmUsoEmCadaOrigemNaoEhExcluido)
{
  // The first digit gives the direction: below '5' the code is seeded as entry, otherwise as exit.
  // Of the six codes, 1949 is the one that no row below mentions.
  for (const char* c : {"5101", "5102", "1101", "1102", "5949", "1949"}) cfCodigo(c, "USADO", c[0] < '5' ? 0 : 1);
  // Each code under test is used in a different place: 5101 as the whole NOP of an exit invoice,
  // 5102 after the slash of another, 1101 as the NOP2 of an entry invoice, 1102 after the slash of
  // the next, and 5949 after the slash of an operation type. The second half of a pair must
  // therefore count as use too.
  executar("INSERT INTO NFSAIDC (CODEMPRESA, NUMNF, SERIE, NOP, NOP2, CODCLIENTE) VALUES ('01', '00000001', '1', '5101', NULL, '')");
  executar("INSERT INTO NFSAIDC (CODEMPRESA, NUMNF, SERIE, NOP, NOP2, CODCLIENTE) VALUES ('01', '00000002', '1', '6101/5102', NULL, '')");
  executar("INSERT INTO NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF, NOP, NOP2) VALUES ('01', '000001', '1', NULL, '1101')");
  executar("INSERT INTO NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF, NOP, NOP2) VALUES ('01', '000001', '2', '2101', "
           "'2102/1102')");
  executar("INSERT INTO CDOPERC (CODOPER, DESCRICAO, NOP, NOP2) VALUES ('001', 'VENDA', '5401', '5405/5949')");
  abreCfop();
  for (const char* c : {"5101", "5102", "1101", "1102", "5949"}) {
    bt("BtExc")->click();
    novasMensagens();
    ed("CodCFOP")->setText(QString::fromLatin1(c));
    enter(ed("CodCFOP"));
    EXPECT_EQ(novasMensagens(), QStringList{QStringLiteral("Este CFOP está sendo utilizado, não é possível excluí-lo.")})
      << c;
    // The refusal keeps the deletion mode with the code field open, ready for another code.
    EXPECT_EQ(j()->Opcao(), "E") << c;
    EXPECT_TRUE(ed("CodCFOP")->isEnabled()) << c;
    bt("BtCancelar")->click();
  }
  // All six seeded codes remain and no integration row was written by the refusals.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CFOP"), 6);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MVINTEG"), 0);

  // A free code: No keeps it, Yes deletes it.
  bt("BtExc")->click();
  ed("CodCFOP")->setText("1949");
  // Set before Enter, which raises the question.
  mensagens->responder(false);
  enter(ed("CodCFOP"));
  EXPECT_EQ(novasMensagens(), QStringList{QStringLiteral("Confirma a exclusão do registro?")});
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CFOP WHERE CFOP = '1949'"), 1);
  // Typed again so that the second try does not depend on what the No left in the field.
  ed("CodCFOP")->setText("1949");
  mensagens->responder(true);
  enter(ed("CodCFOP"));
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CFOP WHERE CFOP = '1949'"), 0);
  // One integration row in total, so the declined attempt wrote none.
  EXPECT_EQ(lista("SELECT ACAO || CHAVE AS C FROM MVINTEG"), "E1949");
  EXPECT_EQ(j()->Opcao(), "E");
  EXPECT_EQ(foco(), ed("CodCFOP"));
}

TEST_F(CfJanelaCfop, SemTabelaDeNotasDeEntradaOUsoEhLidoNasOutras)
{
  cfCodigo("1102", "COMPRA", 0);
  abreCfop();
  // No invoice or operation type has been inserted yet, so the check on entry invoices and the
  // general one both find nothing.
  EXPECT_FALSE(j()->FCfopEmUsoNFEntrada("1102"));
  EXPECT_FALSE(j()->FCfopEmUso("1102"));
  // One operation type is enough to turn the general check true. It also gives the quoted texts
  // below a row to meet: spliced into the condition, 1' OR '1' = '1 would hold for that row and
  // return true.
  executar("INSERT INTO CDOPERC (CODOPER, DESCRICAO, NOP) VALUES ('002', 'COMPRA', '1102')");
  EXPECT_TRUE(j()->FCfopEmUso("1102"));
  // The code is bound, never spliced into the statement.
  EXPECT_FALSE(j()->FCfopEmUso("1' OR '1' = '1"));
  EXPECT_FALSE(j()->FCfopEmUso("'OR'"));
}

TEST_F(CfJanelaCfop, ConsultaNavegacaoEAlteracaoPorNivel)
{
  cfCodigo("1102", "COMPRA", 0);
  cfCodigo("5102", "VENDA", 1, "1102");
  cfCodigo("6102", "VENDA FORA", 1);
  // Set before opening, since the level decides which mode buttons the window offers. Level 2
  // includes, alters and consults, but does not delete.
  nivel = "2";
  abreCfop();
  EXPECT_EQ(habilitados({"BtInc", "BtAlt", "BtExc", "BtCons", "BtPesq", "BtLista", "BtOk", "BtCancelar"}),
            (QStringList{"BtInc", "BtAlt", "BtCons", "BtPesq", "BtLista"}));
  cfConsulta("5102");
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(ed("Descricao")->text(), "VENDA");
  EXPECT_TRUE(item(j()->EntradaSaida, 1)->isChecked());
  EXPECT_EQ(ed("edtCFOPEntrada")->text(), "1102");
  EXPECT_FALSE(ed("Descricao")->isEnabled());
  EXPECT_TRUE(j()->RegistroSelecionado());
  EXPECT_TRUE(bt("BtAlt")->isEnabled());
  EXPECT_FALSE(bt("BtExc")->isEnabled()) << "level 2 does not delete";
  EXPECT_FALSE(bt("BtProximo")->isEnabled()) << "a consultation by code does not browse";

  // Alteração of the row on display, then waiting for the next code.
  bt("BtAlt")->click();
  EXPECT_FALSE(ed("CodCFOP")->isEnabled());
  EXPECT_EQ(foco(), ed("Descricao"));
  ed("Descricao")->setText("VENDA DENTRO");
  item(j()->Procedencia, 2)->click();
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  // Direction 1 with origin item 2 gives "12". The entry code 1102 was not touched in this edit
  // and must survive the store.
  EXPECT_EQ(cfLinha("5102"), "5102:VENDA DENTRO:12::S00:1102");
  // Alteração stays active after storing, but without a record: the code field is open again and
  // the others are closed until another code is accepted.
  EXPECT_EQ(j()->Opcao(), "A");
  EXPECT_TRUE(ed("CodCFOP")->isEnabled());
  EXPECT_EQ(ed("Descricao")->text(), "");
  EXPECT_FALSE(ed("Descricao")->isEnabled());

  // The search grid: no empty-table refusal; Enter browses, wrapping at both ends.
  bt("BtCancelar")->click();
  bt("BtPesq")->click();
  EXPECT_TRUE(j()->grade()->isVisible());
  // Positions count from zero: with 1102, 5102 and 6102 in the grid, 2 is 6102.
  j()->grade()->setRegistroAtual(2);
  teclaEm(j()->grade(), Qt::Key_Return);
  EXPECT_FALSE(j()->grade()->isVisible());
  EXPECT_EQ(ed("CodCFOP")->text(), "6102");
  // The mode letter is that of a consultation by code, yet a record picked in the grid can be
  // browsed. From 6102, the last row, Próximo goes to 1102 and Anterior comes back.
  EXPECT_EQ(j()->Opcao(), "C");
  EXPECT_TRUE(bt("BtProximo")->isEnabled());
  EXPECT_FALSE(bt("BtOk")->isEnabled());
  bt("BtProximo")->click();
  EXPECT_EQ(ed("CodCFOP")->text(), "1102");
  bt("BtAnterior")->click();
  EXPECT_EQ(ed("CodCFOP")->text(), "6102");
  // Esc: back to idle, then the window closes.
  tecla(Qt::Key_Escape);
  EXPECT_EQ(j()->Opcao(), "");
  EXPECT_EQ(ed("CodCFOP")->text(), "");
}

TEST_F(CfJanelaCfop, NivelUmSoConsultaENivelZeroNada)
{
  nivel = "1";
  abreCfop();
  EXPECT_EQ(habilitados({"BtInc", "BtAlt", "BtExc", "BtCons", "BtPesq", "BtOk", "BtCancelar"}),
            (QStringList{"BtCons", "BtPesq"}));
  // The first button, Inclusão, is disabled at this level, so the focus starts on Consulta.
  EXPECT_EQ(foco(), bt("BtCons"));
  // The level is read when a window opens, so level 0 needs a new one. At that level even Sair is
  // disabled.
  delete janela.data();
  nivel = "0";
  abreCfop();
  EXPECT_EQ(habilitados({"BtInc", "BtAlt", "BtExc", "BtCons", "BtPesq", "BtLista", "BtOk", "BtCancelar", "BtSair"}),
            QStringList());
}

TEST_F(CfJanelaCfop, AlteracaoPorCodigoAbreNoPrimeiroOk)
{
  cfCodigo("5102", "VENDA", 1);
  abreCfop();
  bt("BtAlt")->click();
  ed("CodCFOP")->setText("5102");
  // The first Ok finds a code whose record is not loaded yet, so it loads the record and opens the
  // fields. It stores nothing: the single A5102 row at the end belongs to the second Ok.
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(ed("Descricao")->text(), "VENDA");
  EXPECT_TRUE(ed("Descricao")->isEnabled());
  EXPECT_FALSE(ed("CodCFOP")->isEnabled());
  ed("Descricao")->setText("VENDA NOVA");
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(cfLinha("5102"), "5102:VENDA NOVA:10::S00:");
  EXPECT_EQ(lista("SELECT ACAO || CHAVE AS C FROM MVINTEG"), "A5102");
}

// A code typed in Consulta and confirmed with Ok shows its record, as Enter does.
TEST_F(CfJanelaCfop, ConsultaConfirmadaComOkMostraORegistro)
{
  cfCodigo("1102", "COMPRA", 0);
  cfCodigo("5102", "VENDA", 1, "1102");
  abreCfop();
  bt("BtCons")->click();
  ed("CodCFOP")->setText("5102");
  // click() does not move the focus. Moving it first makes the code field lose it, as a mouse
  // click would, and the record must still appear without a message.
  bt("BtOk")->setFocus();
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(ed("Descricao")->text(), "VENDA");
  EXPECT_TRUE(item(j()->EntradaSaida, 1)->isChecked());
  EXPECT_TRUE(item(j()->Procedencia, 0)->isChecked());
  EXPECT_EQ(ed("edtCFOPEntrada")->text(), "1102");
  EXPECT_FALSE(ed("Descricao")->isEnabled());
  EXPECT_TRUE(j()->RegistroSelecionado());
  EXPECT_TRUE(bt("BtAlt")->isEnabled());
  EXPECT_FALSE(bt("BtOk")->isEnabled());
}

TEST_F(CfJanelaCfop, ListaParaNumValorForaDosItens)
{
  cfCodigo("1102", "COMPRA", 0);
  // The direction has two items, 0 and 1, so 5 has no text to print. The list stops with the value
  // in its message, and the window must be idle and usable afterwards.
  executar("UPDATE CFOP SET ENTRADASAIDA = 5");
  abreCfop();
  // The returned path is ignored because the test looks at the message, not at the printout.
  listaEmArquivo(QStringLiteral("FCdCFOP"));
  bt("BtLista")->click();
  EXPECT_EQ(novasMensagens(), QStringList{QStringLiteral("Índice de lista fora dos limites (5)")});
  EXPECT_EQ(j()->Opcao(), "");
  EXPECT_TRUE(bt("BtInc")->isEnabled());
}

TEST_F(CfJanelaCfop, GeraReceberDesligadoEscondeACaixaEGravaS)
{
  executar("UPDATE PARANF SET GERARECEBERBASECFOP = 'N'");
  abreCfop();
  EXPECT_FALSE(j()->CbReceber->isVisible());
  bt("BtInc")->click();
  cfPreenche("1102", "COMPRA", 0, 0);
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  // With the box hidden the record gets S, while a box that is shown and unchecked stores N.
  EXPECT_EQ(cfLinha("1102"), "1102:COMPRA:00::S00:");
  // The column is looked up by field name, so the check does not depend on its place in the grid.
  // The -1 is asserted against before it serves as an index.
  int colunaReceber = -1;
  for (int i = 0; i < j()->config().colunasGrade.size(); ++i)
    if (j()->config().colunasGrade[i].campo == u"GERARECEBERCFOP") colunaReceber = i;
  ASSERT_GE(colunaReceber, 0);
  EXPECT_TRUE(j()->grade()->isColumnHidden(colunaReceber));

  const QString arquivo = listaEmArquivo(QStringLiteral("FCdCFOP"));
  // The window is still in inclusion after the store, and the list button is disabled in that
  // mode.
  bt("BtCancelar")->click();
  bt("BtLista")->click();
  const QString impresso = conteudo(arquivo);
  // The heading is compared up to its first accented letter, which keeps the check clear of the
  // file's encoding.
  EXPECT_TRUE(impresso.contains("CFOP Descri")) << impresso.toStdString();
  EXPECT_FALSE(impresso.contains("Gera Receber")) << impresso.toStdString();
  // Finding 72 dashes but not 73 fixes the rule's length at exactly 72. With the receivable column
  // the other list test expects at least 85.
  EXPECT_TRUE(impresso.contains(QString(72, u'-'))) << impresso.toStdString();
  EXPECT_FALSE(impresso.contains(QString(73, u'-'))) << impresso.toStdString();
  EXPECT_EQ(j()->Opcao(), "");
}

TEST_F(CfJanelaCfop, ListaComGeraReceber)
{
  cfCodigo("1102", "COMPRA", 0);
  cfCodigo("5102", "VENDA", 1);
  // Makes the second row differ in direction, origin, CODDAPI and receivable, so that both texts
  // of these columns are seen in one printout.
  executar("UPDATE CFOP SET GERARECEBERCFOP = 'N', PROCEDENCIA = 1, CODDAPI = '7' WHERE CFOP = '5102'");
  abreCfop();
  EXPECT_TRUE(j()->CbReceber->isVisible());
  const QString arquivo = listaEmArquivo(QStringLiteral("FCdCFOP"));
  bt("BtLista")->click();
  const QString impresso = conteudo(arquivo);
  EXPECT_TRUE(impresso.contains(QString(85, u'-'))) << impresso.toStdString();
  EXPECT_TRUE(impresso.contains("Gera Receber")) << impresso.toStdString();
  // Builds the line from its widths: code 4, description 40, CODDAPI 3, direction 8 and origin 14,
  // with one space between them. These take 73 characters, then six spaces put the S or N at
  // position 79, counted from zero. An empty CODDAPI still fills its three places.
  const QString compra = QStringLiteral("1102 ") + QStringLiteral("COMPRA").leftJustified(40) + QStringLiteral(" ") +
                         QString(3, u' ') + QStringLiteral(" ") + QStringLiteral("Entrada").leftJustified(8) +
                         QStringLiteral(" ") + QStringLiteral("Estadual").leftJustified(14) + QStringLiteral("      S");
  const QString venda = QStringLiteral("5102 ") + QStringLiteral("VENDA").leftJustified(40) + QStringLiteral(" ") +
                        QStringLiteral("7  ") + QStringLiteral(" ") + QStringLiteral("Saida").leftJustified(8) +
                        QStringLiteral(" ") + QStringLiteral("Interestadual").leftJustified(14) +
                        QStringLiteral("      N");
  EXPECT_TRUE(impresso.contains(compra)) << impresso.toStdString();
  EXPECT_TRUE(impresso.contains(venda)) << impresso.toStdString();
}

TEST_F(CfJanelaCfop, FecharFazOsParametrosSeremLidosDeNovo)
{
  abreCfop();
  // Reads the parameters before the update, so that there is a kept value for the table to differ
  // from.
  auto antes = TParametrosBO::get()->getParaCad();
  ASSERT_TRUE(antes);
  EXPECT_EQ(antes->GetUsarlog(), "N");
  executar("UPDATE PARACAD SET USARLOG = 'S'");
  EXPECT_EQ(TParametrosBO::get()->getParaCad()->GetUsarlog(), "N") << "kept while the window is open";
  j()->close();
  processa();
  // The table was changed while the kept value still said N; S here shows that closing the window
  // discarded it.
  EXPECT_EQ(TParametrosBO::get()->getParaCad()->GetUsarlog(), "S");
}

TEST_F(CfJanelaCfop, BancoSemCfopPadraoEntradaNaoMostraNemGrava)
{
  // Done before opening, because the window has to find the column missing when it is created.
  // From here on cfCodigo and cfLinha cannot be used in this test, as both name the dropped
  // column.
  executar("ALTER TABLE CFOP DROP CFOPPADRAOENTRADA");
  abreCfop();
  EXPECT_FALSE(j()->TemCfopPadraoEntrada());
  EXPECT_FALSE(ed("edtCFOPEntrada")->isVisible());
  bt("BtInc")->click();
  // The hidden field is filled with an unregistered code on purpose: it must be neither checked
  // nor stored, so no message follows.
  cfPreenche("5102", "VENDA", 1, 0, "9999");
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(lista("SELECT CFOP || ':' || ENTRADASAIDA AS C FROM CFOP"), "5102:1");
}

} // namespace

// Each state the user reaches, from opening through every mode to closing with
// Esc: which buttons and fields are shown and enabled, and who has the focus.
TEST_F(CfJanelaCfop, EstadosPeloUsuario)
{
  cfCodigo("1102", "COMPRA", 0);
  cfCodigo("5102", "VENDA", 1, "1102");
  abreCfop();
  // Kept apart from janela so that the last check can tell a destroyed window from a hidden one.
  QPointer<TFCdCFOP> janelaCfop = j();
  const QStringList modos = {"BtInc", "BtAlt", "BtExc", "BtCons", "BtPesq", "BtLista"};
  const QStringList okCancela = {"BtOk", "BtCancelar"};
  const QStringList navegacao = {"BtProximo", "BtAnterior", "BtVoltar"};
  const QStringList base = {"Descricao", "CodDapi", "CbReceber", "EntradaSaida", "Procedencia"};
  const QStringList porDirecao = {"chkNaoCalcCustoEnt", "chkNaoGeraDifal", "edtCFOPEntrada", "lblCFOPEntrada"};
  // The names must stand in the same order as the groups in estado below: the two lists are
  // compared item by item, so a control added to one has to be added at the same place in the
  // other.
  const QStringList todos = modos + okCancela + navegacao + QStringList{"BtSair", "btnVideoTrei", "CodCFOP"} + base +
                            porDirecao + QStringList{"GridLista"};
  // Builds the expected list from one suffix per group: ":H" is visible and enabled, ":D" visible
  // but disabled, ":O" out of sight. The defaults describe a window with the training video button
  // shown and the search grid hidden.
  const auto estado = [&](const char* modo, const char* ok, const char* cancela, const char* nav, const char* codigo,
                          const char* campos, const char* custo, const char* difal, const char* entrada,
                          const char* video = ":H", const char* gradeLista = ":O") {
    // Voltar takes no suffix of its own: it is enabled when the grid is shown and disabled
    // otherwise. The comparison goes through QLatin1String because comparing two char pointers
    // would compare addresses.
    return teste::estadoEsperado({{modos, modo},
                                  {{"BtOk"}, ok},
                                  {{"BtCancelar"}, cancela},
                                  {{"BtProximo", "BtAnterior"}, nav},
                                  {{"BtVoltar"}, gradeLista == QLatin1String(":H") ? ":H" : ":D"},
                                  {{"BtSair"}, ":H"},
                                  {{"btnVideoTrei"}, video},
                                  {{"CodCFOP"}, codigo},
                                  {base, campos},
                                  {{"chkNaoCalcCustoEnt"}, custo},
                                  {{"chkNaoGeraDifal"}, difal},
                                  {{"edtCFOPEntrada", "lblCFOPEntrada"}, entrada},
                                  {{"GridLista"}, gradeLista}});
  };
  const QStringList ocioso = estado(":H", ":D", ":D", ":D", ":D", ":D", ":D", ":D", ":D");
  const QStringList esperandoCodigo = estado(":D", ":H", ":H", ":D", ":H", ":D", ":D", ":D", ":D");
  // In a new inclusion the cost switch, the DIFAL switch and the entry code stay closed although
  // the other fields are open: they wait for a direction. The two editing states below differ in
  // which of them that direction opens.
  const QStringList incluindo = estado(":D", ":H", ":H", ":D", ":H", ":H", ":D", ":D", ":D");
  const QStringList editandoSaida = estado(":D", ":H", ":H", ":D", ":D", ":H", ":D", ":H", ":H");
  const QStringList editandoEntrada = estado(":D", ":H", ":H", ":D", ":D", ":H", ":H", ":D", ":D");
  // A consultation by code disables the mode buttons except Alteração, Exclusão and Lista, which
  // act on what is shown. They are switched from ":D" to ":H" by finding their entries, so they
  // must be present as ":D" first.
  QStringList consultado = estado(":D", ":D", ":H", ":D", ":D", ":D", ":D", ":D", ":D");
  for (const char* b : {"BtAlt:D", "BtExc:D", "BtLista:D"}) consultado.replace(consultado.indexOf(b), QString::fromLatin1(b).replace(":D", ":H"));
  // The search grid fills the window: only it and Voltar are left to the user.
  QStringList pesquisa;
  for (const QString& n : todos)
    pesquisa << n + (n == u"GridLista" || n == u"BtVoltar" ? QStringLiteral(":H") : QStringLiteral(":O"));
  // Browsing a row picked in the grid differs from idle in two ways: Próximo and Anterior are
  // enabled and the training video button is hidden.
  const QStringList navegando = estado(":H", ":D", ":D", ":H", ":D", ":D", ":D", ":D", ":D", ":O");
  const auto codigo = [this](const char* c) {
    ed("CodCFOP")->setText(QString::fromLatin1(c));
    enter(ed("CodCFOP"));
  };
  // The steps run in order on one window, each from the state left by the one before. A null focus
  // or status means that the step does not check it; an empty status text is checked and must be
  // empty.
  const struct {
    const char* caso;
    std::function<void()> acao;
    QStringList esperado;
    const char* foco;
    const char* status;
  } passos[] = {
    {"ao abrir", [] {}, ocioso, "BtInc", ""},
    {"inclusão", [this] { teste::clica(bt("BtInc")); }, incluindo, "CodCFOP", "Inclusão"},
    {"código novo", [&] { codigo("5405"); }, estado(":D", ":H", ":H", ":D", ":D", ":H", ":D", ":D", ":D"),
     "Descricao", "Inclusão"},
    {"saída", [this] { teste::clica(item(j()->EntradaSaida, 1)); }, editandoSaida, nullptr, "Inclusão"},
    {"entrada", [this] { teste::clica(item(j()->EntradaSaida, 0)); }, editandoEntrada, nullptr, "Inclusão"},
    {"cancelar", [this] { teste::clica(bt("BtCancelar")); }, ocioso, "BtInc", ""},
    {"alteração", [this] { teste::clica(bt("BtAlt")); }, esperandoCodigo, "CodCFOP", "Alteração"},
    {"código da alteração", [&] { codigo("5102"); }, editandoSaida, "Descricao", "Alteração"},
    {"esc na alteração", [this] { tecla(Qt::Key_Escape); }, ocioso, "BtInc", ""},
    {"exclusão", [this] { tecla(Qt::Key_F4); }, esperandoCodigo, "CodCFOP", "Exclusão"},
    {"cancelar a exclusão", [this] { teste::clica(bt("BtCancelar")); }, ocioso, "BtInc", ""},
    {"consulta", [this] { tecla(Qt::Key_F5); }, esperandoCodigo, "CodCFOP", "Consulta"},
    {"código consultado", [&] { codigo("5102"); }, consultado, nullptr, "Consulta"},
    {"alteração do consultado", [this] { teste::clica(bt("BtAlt")); }, editandoSaida, "Descricao", "Alteração"},
    {"cancelar a alteração", [this] { teste::clica(bt("BtCancelar")); }, ocioso, "BtInc", ""},
    {"pesquisa", [this] { tecla(Qt::Key_F8); }, pesquisa, "GridLista", "Pesquisa"},
    // Voltar does what Cancelar does: the training video comes back too.
    {"voltar",
     [this] {
       teste::clica(bt("BtVoltar"));
       processa();
       EXPECT_TRUE(j()->findChild<QWidget*>(QStringLiteral("btnVideoTrei"))->isVisible());
     },
     ocioso, "BtInc", ""},
    {"escolhido na grade",
     [this] {
       // Position 1 is 5102, the last of the two seeded codes, so the Próximo of the next step
       // wraps to 1102 with the same controls enabled.
       teste::clica(bt("BtPesq"));
       j()->grade()->setRegistroAtual(1);
       teclaEm(j()->grade(), Qt::Key_Return);
     },
     navegando, "BtInc", nullptr},
    {"próximo", [this] { teste::clica(bt("BtProximo")); }, navegando, nullptr, nullptr},
    {"esc no consultado", [this] { tecla(Qt::Key_Escape); }, ocioso, "BtInc", ""},
  };
  for (const auto& p : passos) {
    SCOPED_TRACE(p.caso);
    p.acao();
    // Lets pending events run before the state is read, since focus and visibility may settle
    // after the action returns.
    processa();
    // None of the steps may raise a message, the cancelled deletion included: it is left before a
    // code is given.
    EXPECT_EQ(novasMensagens(), QStringList());
    EXPECT_EQ(teste::estadoControles(j(), todos), p.esperado);
    if (p.foco) EXPECT_EQ(foco(), j()->findChild<QWidget*>(QString::fromLatin1(p.foco)));
    if (p.status) EXPECT_EQ(j()->findChild<QStatusBar*>(QStringLiteral("BarraStatus"))->findChild<QLabel*>()->text(),
                            QString::fromUtf8(p.status));
  }
  EXPECT_EQ(ed("CodCFOP")->text(), "");
  // Esc with no mode closes the window.
  tecla(Qt::Key_Escape);
  processa();
  EXPECT_TRUE(janelaCfop.isNull() || !janelaCfop->isVisible());
}

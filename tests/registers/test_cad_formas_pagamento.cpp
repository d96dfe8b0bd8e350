// The payment-methods register: the code it proposes (nothing written before
// Ok), its checks and their messages, the side of the origin that is saved,
// the row and its MVINTEG row written together, and the deletion guard.
#include "UApoioCadastrosSimples.h"
#include "UFalhaEmCadaComando.h"
#include "UCliqueUsuario.h"
#include "UEstadosJanelaCadastro.h"
#include "core/controles/UCatalogoJanelas.h"
#include "registers/URegistroJanelasCadastros.h"
#include "core/base/UExcecao.h"
#include "registers/formaspagamento/UCadForma.h"
#include "registers/master/UTabelaCadastro.h"
#include <QComboBox>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>

namespace {

// Runs the payment-methods window TCadForma through its own widgets and then compares messages,
// focus and the rows left in FORPGTO and MVINTEG. The fixture seeds one debit and one credit entry
// in both TIPOLAN and PCONTAS, and its helpers open the window, fill its fields and read the table
// back as one string. A window has to be open before a field, button or combo is looked up, since
// these are found by object name under the current window. Each reading of the new messages also
// uses them up, so a test can expect exactly the messages of its last step. FpListas builds on the
// same fixture with more seed rows, to cover the lookup lists beside the fields.
class FpFormas : public TesteJanelaCadastro {
protected:
  void SetUp() override
  {
    TesteJanelaCadastro::SetUp();
    // TIPOLAN must be there with these columns before the inserts that follow.
    garanteTabela(QStringLiteral("TIPOLAN"),
                  {{"CODIGO", "VARCHAR(3)"}, {"DESCRICAO", "VARCHAR(30)"}, {"TIPO", "VARCHAR(1)"}});
    // The D or C decides the side on which an entry is valid: 001 can be used for paying and 002
    // for receiving. The two cash accounts below follow the same split, and the tests swap them to
    // provoke a refusal.
    executar("INSERT INTO TIPOLAN (CODIGO, DESCRICAO, TIPO) VALUES ('001', 'PAGAMENTO', 'D')");
    executar("INSERT INTO TIPOLAN (CODIGO, DESCRICAO, TIPO) VALUES ('002', 'RECEBIMENTO', 'C')");
    executar("INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES ('0101001', 'CAIXA PAGAR', 'D')");
    executar("INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES ('0101002', 'CAIXA RECEBER', 'C')");
  }
  TCadForma* abreForma() { return abre<TCadForma>([] { return new TCadForma(); }); }
  QComboBox* combo(const char* nome) const { return janela->findChild<QComboBox*>(QString::fromLatin1(nome)); }
  // Writes the row by SQL, past the window, so it adds nothing to MVINTEG and skips the window's
  // checks. That allows rows such as "VC" or one with an empty origin. The texts go between single
  // quotes as they are, so they must not contain one.
  void forma(const char* codigo, const char* descricao, const char* origem = "C")
  {
    executar(QStringLiteral("INSERT INTO FORPGTO (CODFORMA, DESCFORMA, ORIGDEST) VALUES ('%1', '%2', '%3')")
               .arg(QString::fromLatin1(codigo), QString::fromLatin1(descricao), QString::fromLatin1(origem)));
  }
  // Fills an inclusion: origin 0 Caixa / 1 Banco and the fields of that side.
  void preenche(const char* descricao, int origem, const char* pag, const char* rec)
  {
    ed("DescForma")->setText(QString::fromLatin1(descricao));
    // The origin goes first because it decides which pair of fields is open, and changing it
    // empties the pair that closes. Filled earlier, the values could be lost.
    combo("OrigDest")->setCurrentIndex(origem);
    // The field ending in 2 is the paying account, saved in CONTACXAPAG; ContaCxa is the receiving
    // one, saved in CONTACXAREC.
    QLineEdit* p = ed(origem == 0 ? "ContaCxa2" : "TipoLanPag");
    QLineEdit* r = ed(origem == 0 ? "ContaCxa" : "TipoLanRec");
    p->setText(QString::fromLatin1(pag));
    r->setText(QString::fromLatin1(rec));
  }
  // Gives each row as code:description:origin:paying type:receiving type:paying account:receiving
  // account:payment type, with commas between rows. COALESCE is needed because one NULL would turn
  // the whole concatenation into NULL. For example, "07:BANCO:B:001:002:::0" is a bank row with
  // both accounts empty.
  QString linhas()
  {
    return lista("SELECT CODFORMA || ':' || COALESCE(DESCFORMA, '') || ':' || COALESCE(ORIGDEST, '') || ':' || "
                 "COALESCE(TIPOLANPAG, '') || ':' || COALESCE(TIPOLANREC, '') || ':' || COALESCE(CONTACXAPAG, '') || "
                 "':' || COALESCE(CONTACXAREC, '') || ':' || COALESCE(TIPOPAGTO, '') AS C FROM FORPGTO "
                 "ORDER BY CODFORMA");
  }
};

// The last code in primary-key order plus 1, two digits kept: after "99"
// comes "00", whatever codes are free below.
TEST(FpCodigoLivre, ProximoCodigoProposto)
{
  QStringList todos;
  // Width 2 with a zero as fill gives "00", "01" and so on up to "99", the form in which the codes
  // are stored.
  for (int n = 0; n <= 99; ++n) todos << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
  QStringList semO42 = todos;
  semO42.removeAll(QStringLiteral("42"));
  struct Caso {
    QStringList codigos;
    const char* esperado;
  } casos[] = {
    {{}, "01"},
    {{"01", "02"}, "03"},
    {{"01", "07"}, "08"},
    {{"05"}, "06"},
    {{"97", "98"}, "99"},
    {{"99"}, "00"},
    {{"01", "02", "99"}, "00"},
    {semO42, "00"},
    {todos, "00"},
    {{"03", "X1"}, "04"},  // a code that is no number is passed over
  };
  // Called on the class with a plain list, so neither window nor table takes part. With "01" and
  // "07" the last code is 7 and the answer "08"; the gap from 02 to 06 is not used.
  for (const Caso& c : casos)
    EXPECT_EQ(TCadForma::FProximoCodigo(c.codigos), QString::fromLatin1(c.esperado)) << c.codigos.join(',').toStdString();
}

// Makes two inclusions in one go, because after a successful Ok the window stays in inclusion and
// proposes the next code by itself.
TEST_F(FpFormas, InclusaoPropoeCodigoSemGravarAteOOk)
{
  abreForma();
  bt("BtInc")->click();
  EXPECT_EQ(ed("CodForma")->text(), "01");
  EXPECT_EQ(foco(), ed("CodForma"));
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM FORPGTO"), 0) << "nothing is reserved in the table";
  bt("BtCancelar")->click();
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM FORPGTO"), 0);

  // The cancelled inclusion has left no trace, so this one is saved under "01" again, as the first
  // row read below shows.
  bt("BtInc")->click();
  preenche("", 0, "0101001", "0101002");
  // The description is entered by key strokes here, not set as text, because lower case typed by
  // the user must reach the table as "DINHEIRO".
  ed("DescForma")->setFocus();
  digita("dinheiro");
  combo("TipoPagto")->setCurrentIndex(1);
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(ed("CodForma")->text(), "02");
  // Typed over the proposal: the typed code is saved.
  ed("CodForma")->setText("7");
  // Short values are padded on saving: code "7" becomes "07", and types "1" and "2" become "001"
  // and "002".
  preenche("BANCO", 1, "1", "2");
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  // The proposal follows the code just saved, 07, and not the earlier proposal 02.
  EXPECT_EQ(ed("CodForma")->text(), "08");
  // Row 07 ends in 0 although the first inclusion chose payment type 1 and the test did not touch
  // the combo again, so Ok also resets it for the next row.
  EXPECT_EQ(linhas(), "01:DINHEIRO:C:::0101001:0101002:1,07:BANCO:B:001:002:::0");
  EXPECT_EQ(lista("SELECT ACAO || TABELA || CHAVE AS C FROM MVINTEG ORDER BY CHAVE"), "IFORPGTO01,IFORPGTO07");
  // A third inclusion is still pending with "08" proposed; leaving it with Esc must not add a row.
  tecla(Qt::Key_Escape);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM FORPGTO"), 2);
}

// The window opened by its menu item's rights key and driven by the user from
// state to state: buttons enabled and visible, fields open by mode and by
// origin, the status word and the focus after each step.
TEST_F(FpFormas, EstadosPorModoPeloUsuario)
{
  forma("01", "DINHEIRO");
  const QStringList campos = {"CodForma", "DescForma", "OrigDest", "TipoLanPag", "TipoLanRec",
                              "ContaCxa2", "ContaCxa", "TipoPagto"};
  const QStringList caixa = {"CodForma", "DescForma", "OrigDest", "ContaCxa2", "ContaCxa", "TipoPagto"};
  const QStringList banco = {"CodForma", "DescForma", "OrigDest", "TipoLanPag", "TipoLanRec", "TipoPagto"};
  // The cash fields without the code: once a row is open for alteration its key can no longer be
  // edited.
  const QStringList dadosCaixa = caixa.mid(1);
  const auto clica = [this](const char* nome) { return [this, nome] { teste::clica(bt(nome)); processa(); }; };
  const auto codigo = [this](const char* texto) {
    return [this, texto] {
      // A failed ASSERT leaves only this lambda, not the test; the state check after the step
      // still runs.
      ASSERT_TRUE(ed("CodForma")->hasFocus());
      QTest::keyClicks(ed("CodForma"), QString::fromLatin1(texto));
      tecla(Qt::Key_Return, "\r");
      processa();
    };
  };
  const auto esc = [this] { tecla(Qt::Key_Escape); processa(); };
  struct Passo {
    const char* nome;
    std::function<void()> acao;
    TEstadoCadastro estado;
  };
  // The steps form one session, each starting from the state the previous one left, so their order
  // matters. Alteration shows it: pressed while row 01 is being browsed it opens the data at once
  // with the focus on DescForma, but pressed from idle it opens only the code field and waits for
  // a code.
  const Passo passos[] = {
    {"aberta", [] {}, {"", kOciosoCadastro, {}, "BtInc"}},
    {"Inclusão com origem Caixa", clica("BtInc"), {"Inclusão", kOperandoCadastro, caixa, "CodForma"}},
    {"origem Banco escolhida",
     [this] {
       combo("OrigDest")->setFocus();
       // Down on the closed combo moves it from index 0, Caixa, to 1, Banco, the way a user would
       // without opening the list.
       QTest::keyClick(combo("OrigDest"), Qt::Key_Down);
       processa();
     },
     {"Inclusão", kOperandoCadastro, banco, "OrigDest"}},
    {"Cancelar", clica("BtCancelar"), {"", kOciosoCadastro, {}, "BtInc"}},
    {"Consulta", clica("BtCons"), {"Consulta", kOperandoCadastro, {"CodForma"}, "CodForma"}},
    {"código 1 com Enter na Consulta", codigo("1"), {"Consulta", kNavegandoCadastro, {}, "BtProximo"}},
    {"Alteração da forma em tela", clica("BtAlt"), {"Alteração", kOperandoCadastro, dadosCaixa, "DescForma"}},
    {"Esc cancela", esc, {"", kOciosoCadastro, {}, "BtInc"}},
    {"Alteração sem forma em tela", clica("BtAlt"), {"Alteração", kOperandoCadastro, {"CodForma"}, "CodForma"}},
    {"código 1 com Enter abre a forma", codigo("1"), {"Alteração", kOperandoCadastro, dadosCaixa, "DescForma"}},
    {"Cancelar a alteração", clica("BtCancelar"), {"", kOciosoCadastro, {}, "BtInc"}},
    {"Exclusão", clica("BtExc"), {"Exclusão", kOperandoCadastro, {"CodForma"}, "CodForma"}},
    {"Esc cancela a exclusão", esc, {"", kOciosoCadastro, {}, "BtInc"}},
    // No Voltar in the search; the open grid lets Ok pick the highlighted row.
    {"Pesquisa", clica("BtPesq"), {"Pesquisa", {}, {}, "GridForPgto"}},
    {"Esc deixa a pesquisa", esc, {"", kOciosoCadastro, {}, "BtInc"}},
    {"Pesquisa de novo", clica("BtPesq"), {"Pesquisa", {}, {}, "GridForPgto"}},
    {"Enter na grade", [this] { tecla(Qt::Key_Return, "\r"); processa(); },
     {"Consulta", kNavegandoCadastro, {}, "BtProximo"}},
  };
  // Registration has to come before the catalogue is asked to create "CadForma" by name.
  PRegistraJanelasCadastros();
  abre<QWidget>([] { return TCatalogoJanelas::criar(QStringLiteral("CadForma"), nullptr); });
  auto* cadastro = qobject_cast<TCadForma*>(janela.data());
  // Stops the test here, since the loop calls statusTexto through this pointer.
  ASSERT_NE(cadastro, nullptr);
  for (const Passo& p : passos) {
    SCOPED_TRACE(p.nome);
    p.acao();
    PConfereEstadoCadastro(janela, cadastro->statusTexto(), kBotoesCadastro, campos, p.estado);
  }
  EXPECT_EQ(novasMensagens(), QStringList());
  // The tour enters inclusion, alteration and exclusion but confirms none of them, so the one
  // seeded row must remain alone.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM FORPGTO"), 1);
}

// Every code taken: the proposal after "99" is "00", which the key check
// then refuses as taken; nothing is written.
TEST_F(FpFormas, CodigoPropostoJaTomadoEhRecusadoNoOk)
{
  for (int n = 0; n <= 99; ++n)
    executar(QStringLiteral("INSERT INTO FORPGTO (CODFORMA, DESCFORMA) VALUES ('%1', 'F')").arg(n, 2, 10, QLatin1Char('0')));
  auto* j = abreForma();
  bt("BtInc")->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  // A full table does not keep the window from entering inclusion; the refusal comes only at Ok.
  EXPECT_EQ(j->Opcao(), "I");
  EXPECT_EQ(ed("CodForma")->text(), "00");
  preenche("NOVA", 0, "0101001", "0101002");
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList{"Código já Cadastrado."});
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM FORPGTO"), 100);
}

// Leaving the browsing of a row picked in the search (Esc, as Voltar) empties
// and disables the fields.
TEST_F(FpFormas, VoltarDaNavegacaoEsvaziaOsCampos)
{
  forma("01", "DINHEIRO");
  abreForma();
  teste::clica(bt("BtPesq"));
  processa();
  tecla(Qt::Key_Return, "\r");
  processa();
  ASSERT_EQ(ed("DescForma")->text(), "DINHEIRO");
  tecla(Qt::Key_Escape);
  processa();
  for (const char* nome : {"CodForma", "DescForma", "ContaCxa2", "ContaCxa"}) {
    SCOPED_TRACE(nome);
    EXPECT_FALSE(ed(nome)->isEnabled());
    // An empty account field still shows the dots of its mask, so they are removed before testing
    // for blank.
    EXPECT_TRUE(ed(nome)->text().remove(u'.').trimmed().isEmpty());
  }
  EXPECT_TRUE(bt("BtInc")->isEnabled());
}

// Each case has a single defect and expects a single message, with the focus on the field at
// fault. Code "1" counts as taken because it is compared as "01". Account 0101002 exists but is a
// credit account, so on the paying side it gets the same message as an unknown one, and 0101001
// does likewise on the receiving side.
TEST_F(FpFormas, ChecagensDaInclusaoComSuasMensagens)
{
  forma("01", "DINHEIRO");
  abreForma();
  struct Caso {
    const char* codigo;
    const char* descricao;
    int origem;
    const char* pag;
    const char* rec;
    const char* mensagem;
    const char* campo;
  } casos[] = {
    {" ", "X", 0, "0101001", "0101002", "Código não pode ficar em branco.", "CodForma"},
    {"A1", "X", 0, "0101001", "0101002", "Código inválido.", "CodForma"},
    {"1", "X", 0, "0101001", "0101002", "Código já Cadastrado.", "CodForma"},
    {"05", "", 0, "0101001", "0101002", "Descrição não pode ficar em branco.", "DescForma"},
    {"05", "X", 1, "", "2", "Tipo de lançamento bancário do pagar não pode ficar em branco.", "TipoLanPag"},
    {"05", "X", 1, "9", "2", "Código do tipo de lançamento bancário do pagar não cadastrado.", "TipoLanPag"},
    {"05", "X", 1, "1", "", "Tipo de lançamento bancário do receber não pode ficar em branco.", "TipoLanRec"},
    {"05", "X", 1, "1", "8", "Código do tipo de lançamento bancário do receber não cadastrado.", "TipoLanRec"},
    {"05", "X", 0, "", "0101002", "Conta Caixa do pagar não pode ficar em branco.", "ContaCxa2"},
    {"05", "X", 0, "0101002", "0101002", "Conta Caixa não cadastrada ou inválida.", "ContaCxa2"},
    {"05", "X", 0, "0101001", "", "Conta Caixa do receber não pode ficar em branco.", "ContaCxa"},
    {"05", "X", 0, "0101001", "0101001", "Conta Caixa não cadastrada ou inválida.", "ContaCxa"},
  };
  for (const Caso& c : casos) {
    // Cancelling and starting again gives every case a fresh inclusion, free of what the previous
    // case typed. The code is set only after that, because BtInc puts its own proposal in the
    // field.
    bt("BtCancelar")->click();
    bt("BtInc")->click();
    novasMensagens();
    ed("CodForma")->setText(QString::fromLatin1(c.codigo));
    preenche(c.descricao, c.origem, c.pag, c.rec);
    bt("BtOk")->click();
    EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8(c.mensagem)}) << c.mensagem;
    EXPECT_EQ(foco(), ed(c.campo)) << c.mensagem;
  }
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM FORPGTO"), 1);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MVINTEG"), 0);
}

// A table holding only "VC" counts as empty for the window: the four modes that need a row refuse
// with a message, and inclusion stays available.
TEST_F(FpFormas, ModosTabelaVaziaEFormaDoSistemaOculta)
{
  forma("VC", "VALE COMPRA");
  abreForma();
  for (const char* b : {"BtAlt", "BtExc", "BtCons", "BtPesq"}) {
    bt(b)->click();
    EXPECT_EQ(novasMensagens(), QStringList{"Não existe nenhuma forma de pagamento cadastrada."}) << b;
  }
  // BtOk and BtCancelar missing from the result shows that none of the refused modes was entered.
  EXPECT_EQ(habilitados({"BtInc", "BtAlt", "BtExc", "BtCons", "BtPesq", "BtLista", "BtOk", "BtCancelar"}),
            (QStringList{"BtInc", "BtAlt", "BtExc", "BtCons", "BtPesq", "BtLista"}));
  forma("03", "CHEQUE", "");
  bt("BtCons")->click();
  EXPECT_TRUE(bt("BtOk")->isEnabled());
  // An unknown code leaves the consultation open, so the next code can be entered without pressing
  // BtCons again.
  ed("CodForma")->setText("55");
  tecla(Qt::Key_Return, "\r");
  EXPECT_EQ(novasMensagens(), QStringList{"Código não cadastrado."});
  ed("CodForma")->setText("3");
  tecla(Qt::Key_Return, "\r");
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(ed("DescForma")->text(), "CHEQUE");
  EXPECT_EQ(combo("OrigDest")->currentText(), "Banco") << "an empty origin shows as Banco";
  EXPECT_FALSE(ed("DescForma")->isEnabled());
  EXPECT_EQ(foco(), bt("BtProximo"));
}

TEST_F(FpFormas, AlteracaoGuardaSoOLadoDaOrigem)
{
  executar("INSERT INTO FORPGTO (CODFORMA, DESCFORMA, ORIGDEST, CONTACXAPAG, CONTACXAREC, TIPOPAGTO) "
           "VALUES ('04', 'CAIXA', 'C', '0101001', '0101002', 1)");
  auto* j = abreForma();
  bt("BtAlt")->click();
  ed("CodForma")->setText("4");
  tecla(Qt::Key_Return, "\r");
  EXPECT_EQ(ed("ContaCxa2")->text(), "01.01.001");
  EXPECT_TRUE(ed("ContaCxa")->isEnabled());
  EXPECT_FALSE(ed("TipoLanPag")->isEnabled());
  EXPECT_EQ(foco(), ed("DescForma"));
  // Turns a saved cash row into a bank row, which must close and empty the accounts already loaded
  // from the table.
  combo("OrigDest")->setCurrentIndex(1);
  EXPECT_FALSE(ed("ContaCxa")->isEnabled());
  EXPECT_EQ(ed("ContaCxa")->text(), "..");
  ed("TipoLanPag")->setText("1");
  ed("TipoLanRec")->setText("2");
  combo("TipoPagto")->setCurrentIndex(4);
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  // Both accounts are blank in the table too, so the old side does not survive next to the new
  // one.
  EXPECT_EQ(linhas(), "04:CAIXA:B:001:002:::4");
  EXPECT_EQ(lista("SELECT ACAO || TABELA || CHAVE AS C FROM MVINTEG"), "AFORPGTO04");
  EXPECT_EQ(j->Opcao(), "A");
}

TEST_F(FpFormas, FormaEmUsoNaoEhExcluida)
{
  forma("01", "DINHEIRO");
  forma("02", "CARTORIO");
  forma("03", "LIVRE");
  // Two separate references block deletion: a payment term that uses 01 and the registry-office
  // setting in PARAREC that names 02. Both are refused before any confirmation is asked.
  executar("INSERT INTO CONDPAG (CODPRAZO, CODFORMA) VALUES ('001', '01')");
  executar("INSERT INTO PARAREC (ESTORNOAGRUPDOCGERENTE, FORMAPGTOCARTORIO) VALUES ('N', '02')");
  abreForma();
  bt("BtExc")->click();
  for (const char* codigo : {"1", "2"}) {
    ed("CodForma")->setText(QString::fromLatin1(codigo));
    tecla(Qt::Key_Return, "\r");
    EXPECT_EQ(novasMensagens(), QStringList{"Esta Forma de Pagamento está sendo utilizada,\rnão é possível excluí-la!"})
      << codigo;
    ed("CodForma")->setFocus();
  }
  // The answer must be set beforehand because the question comes up while Enter is being handled.
  // Deletion then follows at once, without a press of Ok.
  mensagens->responder(true);
  ed("CodForma")->setText("3");
  tecla(Qt::Key_Return, "\r");
  EXPECT_EQ(novasMensagens(), QStringList{"Confirma exclusão desta forma de pagamento?"});
  EXPECT_EQ(lista("SELECT CODFORMA AS C FROM FORPGTO ORDER BY CODFORMA"), "01,02");
  EXPECT_EQ(lista("SELECT ACAO || TABELA || CHAVE AS C FROM MVINTEG"), "EFORPGTO03");
}

TEST_F(FpFormas, GravacaoEIntegracaoNumaSoTransacao)
{
  forma("01", "DINHEIRO");
  // Runs before every attempt, so each starts with a new window and a filled inclusion. The old
  // window is deleted first, if there is one, and pending messages are dropped so that ok does not
  // mistake them for its own.
  const auto preparacao = [this] {
    if (janela) delete janela.data();
    processa();
    abreForma();
    novasMensagens();
    bt("BtInc")->click();
    preenche("CHEQUE", 1, "1", "2");
  };
  // The window reports a failed save as a message; throwing it again turns it into an exception
  // that the code running the attempt can notice.
  const auto ok = [this] {
    bt("BtOk")->click();
    for (const QString& m : novasMensagens()) throw EErro(m);
  };
  const teste::TResultadoFalhas r = teste::falhaEmCadaComando(conexao(), {"FORPGTO", "MVINTEG"}, ok, preparacao);
  EXPECT_EQ(r.problemas, QStringList());
  // Without this minimum the test could pass with no write ever having been made to fail.
  EXPECT_GE(r.falhasInjetadas, 2) << "the row and its integration row";
  // Code 02 appears once, and its MVINTEG row once, after all the attempts, so the failed ones
  // left neither row behind.
  EXPECT_EQ(linhas(), "01:DINHEIRO:C:::::0,02:CHEQUE:B:001:002:::0");
  EXPECT_EQ(lista("SELECT ACAO || TABELA || CHAVE AS C FROM MVINTEG"), "IFORPGTO02");
}

TEST_F(FpFormas, ListaImpressaComOsTiposDeLancamento)
{
  // Rows go in out of code order, to show that the list sorts them. Rows 03 and 04 have one type
  // each: they must still be printed, with the missing side blank.
  forma("02", "CHEQUE", "B");
  executar("UPDATE FORPGTO SET TIPOLANPAG = '001', TIPOLANREC = '002' WHERE CODFORMA = '02'");
  forma("01", "DINHEIRO", "C");
  forma("03", "TARIFA", "B");
  executar("UPDATE FORPGTO SET TIPOLANPAG = '001' WHERE CODFORMA = '03'");
  forma("04", "DEPOSITO", "B");
  executar("UPDATE FORPGTO SET TIPOLANREC = '002' WHERE CODFORMA = '04'");
  forma("VC", "VALE COMPRA", "C");
  abreForma();
  const QString arquivo = listaEmArquivo(QStringLiteral("CadForma"));
  bt("BtLista")->click();
  const QString impresso = conteudo(arquivo);
  // Each method's line, trailing blanks aside, in code order.
  QStringList metodos;
  for (QString l : impresso.split(QRegularExpression(QStringLiteral("[\r\n]+")))) {
    l.remove(QRegularExpression(QStringLiteral(" +$")));
    // Keeps lines with two blanks, a two-digit code and three blanks, which puts the description
    // at column 7. "VC" could never match this pattern, so its absence is checked on the whole
    // text further down.
    if (QRegularExpression(QStringLiteral("^  \\d\\d   ")).match(l).hasMatch()) metodos << l;
  }
  EXPECT_EQ(metodos,
            (QStringList{linha({{2, "01"}, {7, "DINHEIRO"}, {42, "C"}}),
                         linha({{2, "02"}, {7, "CHEQUE"}, {42, "B"}, {56, "001"}, {60, "PAGAMENTO"}, {78, "002"},
                                {82, "RECEBIMENTO"}}),
                         linha({{2, "03"}, {7, "TARIFA"}, {42, "B"}, {56, "001"}, {60, "PAGAMENTO"}}),
                         linha({{2, "04"}, {7, "DEPOSITO"}, {42, "B"}, {78, "002"}, {82, "RECEBIMENTO"}})}))
    << impresso.toStdString();
  EXPECT_TRUE(impresso.contains(QStringLiteral("Relatorio Formas de Pagamento")));
  EXPECT_FALSE(impresso.contains("VALE COMPRA"));
}

} // namespace

#include "core/controles/UComboLookup.h"
#include <QAbstractItemView>
#include <QPushButton>
#include <QTest>

namespace {

// The lookup lists of the bank-entry types and the default cash accounts.
class FpListas : public FpFormas {
protected:
  void SetUp() override
  {
    // The base fixture goes first because it provides the TIPOLAN table used here. The additions
    // give the paying lists two entries, enough for their order to show.
    FpFormas::SetUp();
    executar("INSERT INTO TIPOLAN (CODIGO, DESCRICAO, TIPO) VALUES ('003', 'TARIFA', 'D')");
    executar("INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES ('0101003', 'BANCO PAGAR', 'D')");
  }
  TComboLookup* fpLista(const char* nome) const { return janela->findChild<TComboLookup*>(QString::fromLatin1(nome)); }
  static QStringList fpChaves(const TComboLookup* l)
  {
    QStringList r;
    for (int i = 0; i < l->count(); ++i) r << l->itemData(i).toString();
    return r;
  }
  // Clicks an entry as a user would. Events are processed after opening so that the list is laid
  // out before the row's rectangle is read, and the click goes to the viewport because that
  // rectangle is in its coordinates. The key must be in the list: otherwise findData gives -1 and
  // there is no row to click.
  void fpClicaNaLista(TComboLookup* l, const QString& chave)
  {
    l->setFocus();
    l->showPopup();
    processa();
    QAbstractItemView* v = l->view();
    const QRect r = v->visualRect(v->model()->index(l->findData(chave), 0));
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
    processa();
  }
};

TEST_F(FpListas, ListasPorTipoEOrigem)
{
  abreForma();
  bt("BtInc")->click();
  // Debits for paying, credits for receiving; the cash accounts by description.
  EXPECT_EQ(fpChaves(fpLista("MostraTipoLanPag")), (QStringList{"001", "003"}));
  EXPECT_EQ(fpChaves(fpLista("MostraTipoLanRec")), QStringList{"002"});
  // Account 0101003 comes before 0101001 because BANCO PAGAR sorts before CAIXA PAGAR.
  EXPECT_EQ(fpChaves(fpLista("MostraCx2")), (QStringList{"0101003", "0101001"}));
  EXPECT_EQ(fpChaves(fpLista("MostraCx")), QStringList{"0101002"});
  EXPECT_EQ(fpLista("MostraCx2")->itemText(0), "BANCO PAGAR  0101003");
  // The origin opens one side, lists included.
  struct Caso {
    int origem;
    bool caixa;
  } casos[] = {{1, false}, {0, true}};
  // Banco is tried first because an inclusion starts on Caixa, so both cases really change the
  // origin.
  for (const Caso& c : casos) {
    combo("OrigDest")->setCurrentIndex(c.origem);
    for (const char* n : {"MostraCx", "MostraCx2"}) EXPECT_EQ(fpLista(n)->isEnabled(), c.caixa) << n;
    for (const char* n : {"MostraTipoLanPag", "MostraTipoLanRec"}) EXPECT_EQ(fpLista(n)->isEnabled(), !c.caixa) << n;
  }
  bt("BtCancelar")->click();
  for (const char* n : {"MostraCx", "MostraCx2", "MostraTipoLanPag", "MostraTipoLanRec"})
    EXPECT_FALSE(fpLista(n)->isEnabled()) << n;
}

TEST_F(FpListas, DigitarMoveAListaEEscolherCopiaOCodigo)
{
  abreForma();
  bt("BtInc")->click();
  combo("OrigDest")->setCurrentIndex(1);
  struct Caso {
    const char* campo;
    const char* lista;
    const char* digitado;
    const char* chave;
  } casos[] = {
    {"TipoLanPag", "MostraTipoLanPag", "3", "003"},
    {"TipoLanPag", "MostraTipoLanPag", "001", "001"},
    {"TipoLanPag", "MostraTipoLanPag", "2", ""},  // a credit type is not in the paying list
    {"TipoLanRec", "MostraTipoLanRec", "002", "002"},
  };
  // A short code finds its padded entry, so "3" selects "003". Typing "2" stands for 002, which
  // exists only as a credit, and the paying list is left with no key.
  for (const Caso& c : casos) {
    ed(c.campo)->setFocus();
    ed(c.campo)->clear();
    digita(QString::fromLatin1(c.digitado));
    EXPECT_EQ(fpLista(c.lista)->KeyValue().toString(), QString::fromLatin1(c.chave)) << c.campo << " " << c.digitado;
  }
  // Moving along a type list while it has the focus copies the type.
  TComboLookup* pagar = fpLista("MostraTipoLanPag");
  pagar->setFocus();
  pagar->setCurrentIndex(pagar->findData(QStringLiteral("003")));
  EXPECT_EQ(ed("TipoLanPag")->text(), "003");
  // Up moves along the list, not to the previous control.
  tecla(Qt::Key_Up);
  EXPECT_EQ(foco(), pagar);
  EXPECT_EQ(ed("TipoLanPag")->text(), "001");
  // Enter on an empty type drops its list down on the first entry; Enter there copies it and moves on.
  ed("TipoLanRec")->clear();
  enter(ed("TipoLanRec"));
  processa();
  TComboLookup* receber = fpLista("MostraTipoLanRec");
  EXPECT_EQ(novasMensagens(), QStringList());
  ASSERT_TRUE(receber->ListVisible());
  EXPECT_EQ(receber->view()->currentIndex().row(), 0);
  // The key is sent to the dropped-down view, which handles it while the list is open, not to the
  // combo.
  QTest::keyClick(receber->view(), Qt::Key_Return);
  processa();
  EXPECT_FALSE(receber->ListVisible());
  EXPECT_EQ(ed("TipoLanRec")->text(), "002");
  EXPECT_EQ(foco()->objectName(), "TipoPagto");

  // Cash accounts: typing moves the list, a click copies the account and moves on.
  combo("OrigDest")->setCurrentIndex(0);
  // Set without dots and without key strokes, the account still moves the list, so the link
  // follows the field's text and not only typing.
  ed("ContaCxa2")->setText("0101001");
  EXPECT_EQ(fpLista("MostraCx2")->KeyValue().toString(), "0101001");
  fpClicaNaLista(fpLista("MostraCx2"), QStringLiteral("0101003"));
  EXPECT_EQ(ed("ContaCxa2")->text(), "01.01.003");
  EXPECT_EQ(foco(), ed("ContaCxa"));
  fpClicaNaLista(fpLista("MostraCx"), QStringLiteral("0101002"));
  EXPECT_EQ(ed("ContaCxa")->text(), "01.01.002");
  ed("DescForma")->setText("CAIXA");
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  // The row holds the accounts clicked last, not the 0101001 set before, and the types picked
  // while the origin was Banco are gone.
  EXPECT_EQ(linhas(), "01:CAIXA:C:::0101003:0101002:0");
}

// Esc inside an open cash list closes the list and clears its account, but does not cancel the
// inclusion: the focus moves on to the next control, and the second case goes on in the same
// window.
TEST_F(FpListas, EscNaListaDeContaCaixaEsvaziaAConta)
{
  abreForma();
  bt("BtInc")->click();
  combo("OrigDest")->setCurrentIndex(0);
  struct Caso {
    const char* lista;
    const char* campo;
    const char* foco;
  } casos[] = {{"MostraCx", "ContaCxa", "BtOk"}, {"MostraCx2", "ContaCxa2", "ContaCxa"}};
  for (const Caso& c : casos) {
    // For ContaCxa2 this is a credit account that its list does not offer; it only has to be some
    // text for Esc to clear.
    ed(c.campo)->setText("0101002");
    TComboLookup* l = fpLista(c.lista);
    l->setFocus();
    l->showPopup();
    processa();
    QTest::keyClick(l->view(), Qt::Key_Escape);
    processa();
    EXPECT_FALSE(l->ListVisible()) << c.lista;
    EXPECT_EQ(ed(c.campo)->text().remove(u'.').trimmed(), "") << c.lista;
    EXPECT_EQ(foco()->objectName(), QString::fromLatin1(c.foco)) << c.lista;
  }
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM FORPGTO"), 0);
}

} // namespace

// Cash accounts: the code, level and nature rules, the deletion guards, and
// the register window driven offscreen, on a real database.
#include "UApoioCadastrosSimples.h"
#include "UCliqueUsuario.h"
#include "UPassosJanelaCadastro.h"
#include "core/controles/UCatalogoJanelas.h"
#include "registers/URegistroJanelasCadastros.h"
#include "registers/contascaixa/UCadPContas.h"
#include "registers/contascaixa/UContaCaixaBO.h"
#include "registers/master/UTabelaCadastro.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UGradeDados.h"
#include "core/funcoes/UTexto.h"
#include "core/sessao/USessao.h"
#include "reporting/textprint/UPrintFast.h"
#include <QGroupBox>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <vector>

namespace {

// Three levels under 01 (débito) and a crédito account 02.
void cxPlanoBasico(const std::function<void(const QString&)>& executar)
{
  // Parents come before their children. Columns not named take the defaults of the table, so these
  // rows show 'V' as their expense type in contas(), whatever their nature.
  for (const char* c : {"'01', 'DESPESAS', 'D'", "'0101', 'PESSOAL', 'D'", "'0101001', 'SALARIOS', 'D'",
                        "'02', 'RECEITAS', 'C'", "'0201', 'VENDAS', 'C'"})
    executar(QStringLiteral("INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES (%1)").arg(QString::fromLatin1(c)));
}

// Rules tested without a window: TContaCaixaBO is called directly on the test's connection.
class CxRegras : public TesteCadastroSimples {};

TEST_F(CxRegras, EstruturaDoCodigo)
{
  // The level follows from the length: 2, 4 or 7 digits give 1, 2 or 3, and other lengths give 0
  // with no parent and no root. 0102001 is level 3, with parent 0102, root 01 and printed form
  // 01.02.001. The printed form does not depend on a valid length: the dots follow the second and
  // the fourth place, so "010" gives "01.0." and an empty code gives "..".
  struct Caso {
    const char* codigo;
    int nivel;
    const char* pai;
    const char* raiz;
    const char* impresso;
  } casos[] = {
    {"01", 1, "", "", "01.."},         {"0102", 2, "01", "01", "01.02."},
    {"0102001", 3, "0102", "01", "01.02.001"}, {"0", 0, "", "", "0.."},
    {"010", 0, "", "", "01.0."},       {"01020", 0, "", "", "01.02.0"},
    {"010200", 0, "", "", "01.02.00"}, {"", 0, "", "", ".."},
  };
  for (const Caso& c : casos) {
    const QString codigo = QString::fromLatin1(c.codigo);
    EXPECT_EQ(TContaCaixaBO::FNivel(codigo), c.nivel) << c.codigo;
    EXPECT_EQ(TContaCaixaBO::FCodigoPai(codigo), QString::fromLatin1(c.pai)) << c.codigo;
    EXPECT_EQ(TContaCaixaBO::FCodigoRaiz(codigo), QString::fromLatin1(c.raiz)) << c.codigo;
    EXPECT_EQ(TContaCaixaBO::FCodigoFormatado(codigo), QString::fromLatin1(c.impresso)) << c.codigo;
  }
}

TEST_F(CxRegras, ChecagemDoCodigoPorModo)
{
  cxPlanoBasico([this](const QString& s) { executar(s); });
  TContaCaixaBO bo(conexao());
  // A blank code is refused first, then a wrong length, whatever the mode; only then does the mode
  // matter. An inclusion wants a code that is free and whose direct parent exists: 0102001 fails
  // for want of 0102 although root 01 is there, while 03, at level 1, needs no parent. The other
  // modes want a code that exists.
  struct Caso {
    const char* modo;
    const char* codigo;
    const char* mensagem;
  } casos[] = {
    {"I", "", "Conta não pode ficar em branco."},
    {"I", "0", "A conta caixa deve ter 2, 4 ou 7 dígitos."},
    {"I", "010", "A conta caixa deve ter 2, 4 ou 7 dígitos."},
    {"C", "01010", "A conta caixa deve ter 2, 4 ou 7 dígitos."},
    {"A", "010100", "A conta caixa deve ter 2, 4 ou 7 dígitos."},
    {"I", "03", ""},
    {"I", "0102", ""},
    {"I", "0102001", "Conta de nível superior não cadastrada."},
    {"I", "0301", "Conta de nível superior não cadastrada."},
    {"I", "0101002", ""},
    {"I", "0101001", "Conta já cadastrada."},
    {"I", "01", "Conta já cadastrada."},
    {"C", "0101001", ""},
    {"E", "0102", "Código não cadastrado."},
    {"A", "99", "Código não cadastrado."},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(bo.FValidaCodigo(QString::fromLatin1(c.codigo), QString::fromLatin1(c.modo)),
              QString::fromUtf8(c.mensagem))
      << c.modo << " " << c.codigo;
}

TEST_F(CxRegras, NaturezaExigidaPelaRaizEPeloPai)
{
  cxPlanoBasico([this](const QString& s) { executar(s); });
  // A level-2 account stored against its root's nature: the parent and the root disagree.
  executar("INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES ('0202', 'AVULSA', 'D')");
  TContaCaixaBO bo(conexao());
  // The root is the account of the first two digits, the parent the one a level above. Level 1 has
  // neither, even for 01, which is in the table. For 0202001 they differ: root 02 is C and parent
  // 0202 is D. For 0599 neither account exists: the root's nature then reads C, the parent's stays
  // empty.
  struct Caso {
    const char* codigo;
    const char* raiz;
    const char* pai;
  } casos[] = {
    {"01", "", ""},           {"05", "", ""},          {"0199", "D", "D"},    {"0101999", "D", "D"},
    {"0299", "C", "C"},       {"0202001", "C", "D"},   {"0599", "C", ""},     {"0201999", "C", "C"},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(bo.FNaturezaRaiz(QString::fromLatin1(c.codigo)), QString::fromLatin1(c.raiz)) << c.codigo;
    EXPECT_EQ(bo.FNaturezaPai(QString::fromLatin1(c.codigo)), QString::fromLatin1(c.pai)) << c.codigo;
  }
  EXPECT_EQ(msgcontacaixa::FNaturezaDiferente(QStringLiteral("D")),
            "A conta de nível superior foi cadastrada com a natureza débito, a subconta não pode ser diferente.");
  EXPECT_EQ(msgcontacaixa::FNaturezaDiferente(QStringLiteral("C")),
            "A conta de nível superior foi cadastrada com a natureza crédito, a subconta não pode ser diferente.");
}

TEST_F(CxRegras, GuardasDaExclusao)
{
  cxPlanoBasico([this](const QString& s) { executar(s); });
  // A second branch is added so that each guard finds an account of its own: 0301001 for the
  // movement, 0301002 for the supplier, and accounts with children at both upper levels.
  for (const char* c : {"'0102', 'ALUGUEL', 'D'", "'0102001', 'SEDE', 'D'", "'03', 'LIVRE', 'C'",
                        "'0301', 'LIVRE', 'C'", "'0301001', 'MOVIMENTADA', 'C'", "'0301002', 'FORNECEDOR', 'C'"})
    executar(QStringLiteral("INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES (%1)").arg(QString::fromLatin1(c)));
  // The receivables table exists from here on but is still empty for the first round of checks;
  // its row is inserted only at the end.
  garanteTabela(QStringLiteral("DOCUREC"), {{"CODEMPRESA", "VARCHAR(2)"}, {"CONTACXA", "VARCHAR(7)"}});
  // The payable, the movement and the supplier each point to a different account without children,
  // so no case can pass on the strength of another guard.
  executar("INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, DT_VENCIMENTO, CONTACXA) "
           "VALUES ('01', 'DP', '1', '1', '15.03.2024', '0102001')");
  executar("INSERT INTO MOVIMEN (NUMORD, CONTACX) VALUES ('1', '0301001')");
  executar("INSERT INTO FORNECE (CODFORNEC, NOME, ATIVO, CONTACX) VALUES ('000001', 'ALFA', 'S', '0301002')");
  const QString movimentos =
    QStringLiteral("Já existem movimentos utilizando esta conta caixa.\rA exclusão não será permitida.");
  const QString fornecedores = QStringLiteral(
    "Existe um ou mais fornecedores associado(s) a esta conta caixa.\rA exclusão não será permitida.");
  const QString subcontas =
    QStringLiteral("Esta conta não pode ser apagada pois existem outras contas vinculadas a ela.");
  TContaCaixaBO bo(conexao());
  // An empty reason means the account may be deleted: 0101001 and 0201 have no children, movements
  // or suppliers. Accounts with children answer with the subaccount message.
  const QList<QPair<QString, QString>> casos = {
    {"01", subcontas},      {"0102", subcontas}, {"0102001", movimentos}, {"0301001", movimentos},
    {"0301002", fornecedores}, {"0101001", ""},  {"0201", ""},            {"0301", subcontas},
  };
  for (const auto& c : casos) EXPECT_EQ(bo.FMotivoNaoExcluir(c.first), c.second) << c.first.toStdString();
  // A receivable in the account keeps it too.
  executar("INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, CONTACXA) "
           "VALUES ('01', 'DP', '1', '1', '0201')");
  // The same 0201 that was free a moment ago is now held by the receivable, with the message used
  // for payables and cash movements.
  EXPECT_EQ(bo.FMotivoNaoExcluir(QStringLiteral("0201")), movimentos);
}

// ------------------------------------------------------------------ the window

class CxJanela : public TesteEstadosCadastro {
protected:
  void SetUp() override
  {
    TesteJanelaCadastro::SetUp();
    // One analytic account, 10, and one synthetic, 1. Only the first may be linked to a cash
    // account, so the second serves as a code that exists and is still refused.
    executar("INSERT INTO CONTACT (CONTAREDU, CONTAANAL, CODEMPRESA, DESCRICAO, ANALSINT) "
             "VALUES (10, '1.1.01', '00', 'CAIXA GERAL', 'A')");
    executar("INSERT INTO CONTACT (CONTAREDU, CONTAANAL, CODEMPRESA, DESCRICAO, ANALSINT) "
             "VALUES (1, '1', '00', 'ATIVO', 'S')");
  }
  TCadPContas* abreCx() { return abre<TCadPContas>([] { return new TCadPContas(); }); }
  // The cast is unchecked and holds only while janela is a TCadPContas; it gives null when no
  // window is open.
  TCadPContas* j() const { return static_cast<TCadPContas*>(janela.data()); }
  QRadioButton* radio(const char* nome) { return filho<QRadioButton>(janela, nome); }
  QWidget* grupo(const char* nome) { return filho<QGroupBox>(janela, nome); }
  // The code typed into the masked field and left with Enter.
  void digitaConta(const QString& codigo)
  {
    // The field takes the focus before the text, so that Enter finds it as the field being left.
    // The text passes through the mask, which turns "01" into "01..".
    ed("ContaCx")->setFocus();
    ed("ContaCx")->setText(codigo);
    teclaEm(ed("ContaCx"), Qt::Key_Return, QStringLiteral("\r"));
  }
  QString contas()
  {
    // One entry per account with code, nature and expense type, as in "01:D:V"; a missing type
    // shows as nothing after the last colon.
    return lista("SELECT CONTACX || ':' || DC || ':' || COALESCE(FIXOVARIAVEL, '') AS C FROM PCONTAS ORDER BY CONTACX");
  }
};

TEST_F(CxJanela, InclusaoDosTresNiveisComANaturezaDoPai)
{
  abreCx();
  EXPECT_EQ(j()->windowTitle(), "Cadastro de Contas Caixa");
  EXPECT_EQ(niveisPedidos.value(0), "CADPCONTAS");
  EXPECT_FALSE(bt("BtCContLancAvulso")->isEnabled());
  bt("BtInc")->click();
  EXPECT_EQ(j()->statusTexto(), "Inclusão");
  // The inclusion starts as crédito with the type at Fixo. The expense type is hidden for crédito,
  // but it has a value all the same, and that value can be saved.
  EXPECT_TRUE(radio("DCCredito")->isChecked());
  EXPECT_TRUE(radio("rgTipoDespesaFixo")->isChecked());
  EXPECT_FALSE(grupo("rgTipoDespesa")->isVisible());
  EXPECT_EQ(foco(), ed("ContaCx"));

  // A sub-account before its parent, and a code of a wrong length.
  digitaConta(QStringLiteral("0101001"));
  EXPECT_EQ(novasMensagens(), QStringList{"Conta de nível superior não cadastrada."});
  // An empty masked field still holds its dots, so the text is reduced to digits before it is
  // compared with nothing.
  EXPECT_EQ(FSomenteNumeros(ed("ContaCx")->text()), "");
  digitaConta(QStringLiteral("010"));
  EXPECT_EQ(novasMensagens(), QStringList{"A conta caixa deve ter 2, 4 ou 7 dígitos."});

  // 01 as débito (variável once débito is chosen), then 0101 and 0101001 take its nature.
  digitaConta(QStringLiteral("01"));
  EXPECT_EQ(ed("ContaCx")->text(), "01..");
  ed("Descricao")->setText(QStringLiteral("despesas"));
  // The click does two things: it shows the expense type and moves it from Fixo to Variável.
  radio("DCDebito")->click();
  EXPECT_TRUE(grupo("rgTipoDespesa")->isVisible());
  EXPECT_TRUE(radio("rgTipoDespesaVariavel")->isChecked());
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  // After a save the window is already in a new inclusion, so the loop below types the next code
  // without clicking BtInc.
  EXPECT_EQ(j()->Opcao(), "I");
  EXPECT_EQ(FSomenteNumeros(ed("ContaCx")->text()), "");
  // The order is needed: 0101 has to be saved before 0101001 is typed, or the code check would
  // refuse it for a missing parent.
  for (const char* codigo : {"0101", "0101001"}) {
    digitaConta(QString::fromLatin1(codigo));
    EXPECT_TRUE(radio("DCDebito")->isChecked()) << codigo;  // proposed from the parent
    EXPECT_EQ(j()->naturezaExigida(), "D") << codigo;
    ed("Descricao")->setText(QStringLiteral("PESSOAL"));
    bt("BtOk")->click();
    EXPECT_EQ(novasMensagens(), QStringList()) << codigo;
  }
  // Only 01, whose débito was clicked, is saved as V. The two subaccounts took their nature from
  // the parent without a click and kept the F the inclusion starts with.
  EXPECT_EQ(contas(), "01:D:V,0101:D:F,0101001:D:F");
  EXPECT_EQ(lista("SELECT ACAO || TABELA || CHAVE AS C FROM MVINTEG ORDER BY CHAVE"),
            "IPCONTAS01,IPCONTAS0101,IPCONTAS0101001");
  // The description was typed in small letters and is stored in capitals.
  EXPECT_EQ(valor("SELECT DESCRICAO FROM PCONTAS WHERE CONTACX = '01'").toString(), "DESPESAS");

  // A duplicate.
  digitaConta(QStringLiteral("0101"));
  EXPECT_EQ(novasMensagens(), QStringList{"Conta já cadastrada."});
}

TEST_F(CxJanela, SubcontaDeOutraNaturezaAbandonaAInclusao)
{
  cxPlanoBasico([this](const QString& s) { executar(s); });
  abreCx();
  // In each case the button clicked is the opposite of the nature the parent has: 0102 stands
  // under 01, a débito account, and 0201001 under 0201, a crédito one.
  struct Caso {
    const char* codigo;
    const char* radio;  // the nature chosen against the parent's
    const char* mensagem;
  } casos[] = {
    {"0102", "DCCredito",
     "A conta de nível superior foi cadastrada com a natureza débito, a subconta não pode ser diferente."},
    {"0201001", "DCDebito",
     "A conta de nível superior foi cadastrada com a natureza crédito, a subconta não pode ser diferente."},
  };
  for (const Caso& c : casos) {
    // The mode has to be opened again in each pass, since a refusal over the nature ends the
    // inclusion, unlike a refused code, which leaves it open.
    bt("BtInc")->click();
    digitaConta(QString::fromLatin1(c.codigo));
    ed("Descricao")->setText(QStringLiteral("OUTRA"));
    radio(c.radio)->click();
    bt("BtOk")->click();
    EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8(c.mensagem)}) << c.codigo;
    EXPECT_EQ(j()->Opcao(), "") << c.codigo;  // abandoned as Cancelar
  }
  // The five accounts of the basic plan and nothing more: neither attempt wrote a row.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM PCONTAS"), 5);
}

TEST_F(CxJanela, ContaContabilVinculada)
{
  abreCx();
  bt("BtInc")->click();
  // 05 is a level 1 code, so it needs no parent and this test can start from an empty chart of
  // accounts.
  digitaConta(QStringLiteral("05"));
  ed("Descricao")->setText(QStringLiteral("BANCOS"));
  // The local name hides the fixture's query helper lista() for the rest of this test, so the
  // stored values are read with valor().
  auto* lista = filho<TComboLookup>(janela, "MostraCContabil");
  EXPECT_EQ(lista->count(), 1);  // analytic accounts only
  struct Caso {
    const char* digitado;
    // "1A" is not a number and is called invalid. "1" is a number and is in CONTACT, but as a
    // synthetic account, so it counts as not registered.
    const char* mensagem;
  } casos[] = {{"1A", "Conta contábil inválida."}, {"1", "Conta contábil não cadastrada."}};
  for (const Caso& c : casos) {
    ed("ContaRedu")->setText(QString::fromLatin1(c.digitado));
    bt("BtOk")->click();
    EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8(c.mensagem)}) << c.digitado;
    EXPECT_EQ(ed("ContaRedu")->text(), "");
    // The refusal empties the field and returns to it with the inclusion still open, so the next
    // try needs only another value and Ok.
    EXPECT_EQ(foco(), ed("ContaRedu"));
  }
  ed("ContaRedu")->setText(QStringLiteral("10"));
  EXPECT_EQ(lista->KeyValue().toInt(), 10);  // the list follows the code
  bt("BtOk")->click();
  EXPECT_EQ(valor("SELECT CONTAREDU FROM PCONTAS WHERE CONTACX = '05'").toInt(), 10);
  // The option was never touched in this test: 'S' is what an inclusion saves by itself.
  EXPECT_EQ(valor("SELECT CONFRELGERALSALDO FROM PCONTAS WHERE CONTACX = '05'").toString(), "S");
}

TEST_F(CxJanela, ModosAlteracaoConsultaEExclusao)
{
  cxPlanoBasico([this](const QString& s) { executar(s); });
  // Alteração, Exclusão and Consulta refuse an empty table; Inclusão does not.
  executar("DELETE FROM PCONTAS");
  abreCx();
  for (const char* b : {"BtAlt", "BtExc", "BtCons"}) {
    bt(b)->click();
    EXPECT_EQ(novasMensagens(), QStringList{"Não existem contas caixa cadastradas."}) << b;
  }
  // The accounts return while the window is open, so the buttons must look at the table at each
  // click and not rely on what was there at opening.
  cxPlanoBasico([this](const QString& s) { executar(s); });

  // Consulta: Ok enabled until a code is found; then Anterior and Próximo.
  bt("BtCons")->click();
  EXPECT_TRUE(bt("BtOk")->isEnabled());
  EXPECT_TRUE(bt("BtCContLancAvulso")->isEnabled());
  digitaConta(QStringLiteral("0101"));
  EXPECT_TRUE(j()->RegistroSelecionado());
  EXPECT_EQ(ed("Descricao")->text(), "PESSOAL");
  EXPECT_TRUE(radio("DCDebito")->isChecked());
  // Once the row is found Ok is closed, for there is nothing to confirm in a consultation, and the
  // operations on this row open in its place.
  EXPECT_EQ(habilitados({"BtAlt", "BtExc", "BtOk", "BtAnterior", "BtProximo", "BtCancelar"}),
            QStringList({"BtAlt", "BtExc", "BtAnterior", "BtProximo", "BtCancelar"}));

  // Alteração of the row on display: the code and the nature stay closed.
  bt("BtAlt")->click();
  EXPECT_FALSE(ed("ContaCx")->isEnabled());
  EXPECT_FALSE(grupo("DC")->isEnabled());
  EXPECT_TRUE(ed("Descricao")->isEnabled());
  EXPECT_EQ(foco(), ed("Descricao"));
  ed("Descricao")->setText(QStringLiteral("FOLHA"));
  EXPECT_EQ(ed("ContaRedu")->text(), "");  // the column's default 0 is no account
  radio("ConfiguraRGSCNao")->click();
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  // The description and the report option were changed in the window; the nature, closed to
  // editing, must come back as it was.
  EXPECT_EQ(lista("SELECT DESCRICAO || ':' || DC || ':' || CONFRELGERALSALDO AS C FROM PCONTAS WHERE CONTACX = '0101'"),
            "FOLHA:D:N");
  EXPECT_EQ(j()->statusTexto(), "Consulta");
  // Saving returned to the consultation of the row. Cancelar leaves it, so that the next BtAlt
  // starts with no account on display and asks for a code.
  bt("BtCancelar")->click();

  // Alteração by a typed code: the row is shown first for editing.
  bt("BtAlt")->click();
  EXPECT_FALSE(ed("Descricao")->isEnabled());
  // Before a code is given, the expense type is already open along with the code, while the
  // description waits for the row.
  EXPECT_TRUE(grupo("rgTipoDespesa")->isEnabled());
  digitaConta(QStringLiteral("99"));
  EXPECT_EQ(novasMensagens(), QStringList{"Código não cadastrado."});
  // The unknown code 99 did not end the mode, so a valid one can be typed straight after it.
  digitaConta(QStringLiteral("02"));
  EXPECT_FALSE(ed("ContaCx")->isEnabled());
  EXPECT_TRUE(ed("Descricao")->isEnabled());
  EXPECT_FALSE(grupo("DC")->isEnabled());
  bt("BtCancelar")->click();

  // Exclusão by a typed code: the guards, then the confirmation.
  bt("BtExc")->click();
  digitaConta(QStringLiteral("01"));
  // Account 01 has subaccounts: the guard answers and the confirmation does not come up.
  EXPECT_EQ(novasMensagens(),
            QStringList{"Esta conta não pode ser apagada pois existem outras contas vinculadas a ela."});
  // The answer has to be ready before the code is typed, because the question appears while Enter
  // is being handled.
  mensagens->responder(true);
  digitaConta(QStringLiteral("0201"));
  EXPECT_EQ(novasMensagens(), QStringList{"Confirma exclusão?"});
  EXPECT_EQ(j()->Opcao(), "E");  // back in deletion for another code
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM PCONTAS WHERE CONTACX = '0201'"), 0);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MVINTEG WHERE ACAO = 'E' AND CHAVE = '0201'"), 1);
  bt("BtCancelar")->click();

  // Exclusão of the row on display: back to the row now current.
  bt("BtCons")->click();
  digitaConta(QStringLiteral("0101001"));
  mensagens->responder(true);
  // With a row on display the deletion acts on it at once, without asking for a code.
  bt("BtExc")->click();
  EXPECT_EQ(novasMensagens(), QStringList{"Confirma exclusão?"});
  // 0201 went in the deletion by code and 0101001 in this one; the three left still have the V
  // they got as a table default.
  EXPECT_EQ(contas(), "01:D:V,0101:D:V,02:C:V");
  EXPECT_TRUE(j()->RegistroSelecionado());
  EXPECT_EQ(j()->statusTexto(), "Consulta");
}

TEST_F(CxJanela, NiveisDeAcessoEModuloSomenteLeitura)
{
  cxPlanoBasico([this](const QString& s) { executar(s); });
  const QStringList operacoes = {"BtInc", "BtAlt", "BtExc", "BtCons", "BtLista", "BtPesq"};
  struct Caso {
    const char* nivel;
    const char* modulo;
    QStringList ociosa;    // idle
    QStringList naLinha;   // Alteração and Exclusão with a row on display
  } casos[] = {
    {"3", "PAG", operacoes, {"BtAlt", "BtExc"}},
    {"2", "PAG", {"BtInc", "BtAlt", "BtCons", "BtLista", "BtPesq"}, {"BtAlt"}},
    {"1", "PAG", {"BtCons", "BtPesq"}, {}},
    {"3", "MXT", {"BtCons", "BtLista", "BtPesq"}, {}},
  };
  for (const Caso& c : casos) {
    // Level and module are set before the window opens and the previous window is deleted, so each
    // case gets a window built under its own rights.
    nivel = QString::fromLatin1(c.nivel);
    TSessao::get()->setModulo(QString::fromLatin1(c.modulo));
    if (janela) delete janela.data();
    abreCx();
    EXPECT_EQ(habilitados(operacoes), c.ociosa) << c.nivel << c.modulo;
    bt("BtCons")->click();
    digitaConta(QStringLiteral("01"));
    EXPECT_EQ(habilitados({"BtAlt", "BtExc"}), c.naLinha) << c.nivel << c.modulo;
  }
  // The session is reached through a static get() and is not part of the fixture, so the module is
  // put back by hand; otherwise MXT would stay in force for whatever runs next.
  TSessao::get()->setModulo(QStringLiteral("PAG"));
}

TEST_F(CxJanela, GradeProcuraOCodigoMaisProximo)
{
  cxPlanoBasico([this](const QString& s) { executar(s); });
  // With 0103 in the table and 0102 missing, a search for 0102 has to pass over 0101 and 0101001
  // to the next code.
  executar("INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES ('0103', 'IMPOSTOS', 'D')");
  abreCx();
  bt("BtPesq")->click();
  auto* grade = filho<TGradeDados>(janela, "GridContaCx");
  ASSERT_TRUE(grade->isVisible());
  EXPECT_FALSE(bt("BtCContLancAvulso")->isVisible());
  struct Caso {
    const char* tecla;
    const char* conta;
  } casos[] = {{"0", "01"}, {"1", "01"}, {"0", "0101"}, {"2", "0103"}};  // "0102" falls after 0101001
  for (const Caso& c : casos) {
    // The digit keys have consecutive values in Qt, so adding the distance from '0' gives the key:
    // for '2' it is Key_0 + 2, that is Key_2.
    teclaEm(grade, Qt::Key_0 + (c.tecla[0] - '0'), QString::fromLatin1(c.tecla));
    EXPECT_EQ(j()->tabela()->dados()->valor(grade->registroAtual(), "CONTACX").toString(), c.conta) << c.tecla;
  }
  // The code shows through the mask; Enter shows the row in consultation.
  EXPECT_EQ(grade->model()->index(grade->registroAtual(), 0).data().toString(), "0103");
  teclaEm(grade, Qt::Key_Return, QStringLiteral("\r"));
  EXPECT_EQ(ed("Descricao")->text(), "IMPOSTOS");
  EXPECT_TRUE(bt("BtCContLancAvulso")->isVisible());
  EXPECT_TRUE(bt("BtCContLancAvulso")->isEnabled());
  // Past the last code: the first row.
  bt("BtVoltar")->click();
  bt("BtPesq")->click();
  teclaEm(grade, Qt::Key_9, QStringLiteral("9"));
  // The highest code begins with 0, so nothing is equal to or above 9, and the search falls back
  // to the first row instead of staying on the last.
  EXPECT_EQ(grade->registroAtual(), 0);
}

TEST_F(CxJanela, ListaImpressaEmNegritoPorNivel)
{
  executar("INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES ('01', 'DESPESAS', 'D')");
  executar("INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES ('0102', 'ALUGUEL', 'D')");
  executar("INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES ('0102001', 'SEDE', 'D')");
  abreCx();
  // The file is arranged before the click, because the list is printed while BtLista is being
  // handled.
  const QString arquivo = listaEmArquivo(QStringLiteral("CadPContas"));
  bt("BtLista")->click();
  const QString impresso = conteudo(arquivo);
  const TCodigosControle& c = TPrintFast::ControlCodes();
  // The codes come from TPrintFast itself, so the test follows the set of printer codes in use.
  const QString negrito = QString::fromLatin1(c[BoldOn]);
  const QString normal = QString::fromLatin1(c[BoldOff]);
  // Without a bold code the checks below would match plain lines too and say nothing about the
  // print, so the test stops here.
  ASSERT_FALSE(negrito.isEmpty());
  // Builds the expected line: the code filled to 28 places, the description to 42 and then the
  // nature, which falls at position 70 counted from 0. The printer code in front is not part of
  // those widths.
  const auto linhaCom = [](const QString& prefixo, const char* conta, const char* descricao) {
    return prefixo + QString::fromLatin1(conta).leftJustified(28, u' ') +
           QString::fromLatin1(descricao).leftJustified(42, u' ') + u'D';
  };
  // Level 1 and 2: an empty line, then the line in bold; level 3 in normal print.
  QString sem = impresso;
  // With the carriage returns gone, an empty line is just two line feeds in a row, whichever line
  // ending the print uses.
  sem.remove(u'\r');
  EXPECT_TRUE(sem.contains(QStringLiteral("\n\n") + linhaCom(negrito, "01..", "DESPESAS"))) << sem.toStdString();
  EXPECT_TRUE(sem.contains(QStringLiteral("\n\n") + linhaCom(negrito, "01.02.", "ALUGUEL"))) << sem.toStdString();
  // The code that turns bold off stands right before the account, so the line is normal even when
  // the one above was bold.
  EXPECT_TRUE(sem.contains(QStringLiteral("\n") + linhaCom(normal, "01.02.001", "SEDE"))) << sem.toStdString();
}

} // namespace

namespace {

// The register opened by its menu item's rights key and driven by the user
// from state to state: buttons visible and enabled, fields open, the status
// word and the focus after each step.
TEST_F(CxJanela, EstadosPorModoPeloUsuario)
{
  cxPlanoBasico([this](const QString& s) { executar(s); });
  // The catalogue creates windows by name, so the registers have to be entered in it before criar
  // is called.
  PRegistraJanelasCadastros();
  // The window is made as a plain QWidget from the catalogue; the qobject_cast below proves that
  // the name leads to the cash account register. In this test the local j hides the fixture's j().
  auto* j = abre<QWidget>([] { return TCatalogoJanelas::criar(QStringLiteral("CadPContas"), nullptr); });
  ASSERT_NE(j, nullptr);
  auto* cadastro = qobject_cast<TCadPContas*>(j);
  ASSERT_NE(cadastro, nullptr);
  // A copy of the shared list, so that the extra button of this register is added here without
  // changing the list other registers use.
  QStringList botoes = kBotoesCadastro;
  botoes << "BtCContLancAvulso";
  const QStringList campos = {"ContaCx", "Descricao", "DC", "rgTipoDespesa", "ConfiguraRGSC", "ContaRedu"};
  const QStringList linhaAberta = {"Descricao", "rgTipoDespesa", "ConfiguraRGSC", "ContaRedu"};
  const auto digitaCodigo = [this](const char* codigo) {
    // Returns the step instead of running it, for percorre to call later. The code is captured as
    // a pointer, which stays valid because the callers pass string literals.
    return [this, codigo] {
      ASSERT_TRUE(ed("ContaCx")->hasFocus());
      // Real keys go in at the cursor, so Home puts it at the start of the mask first; unlike
      // digitaConta, this types the digits one by one.
      QTest::keyClick(ed("ContaCx"), Qt::Key_Home);
      QTest::keyClicks(ed("ContaCx"), QString::fromLatin1(codigo));
      ASSERT_EQ(FSomenteNumeros(ed("ContaCx")->text()), QString::fromLatin1(codigo));
      tecla(Qt::Key_Return);
      processa();
    };
  };
  // The list is taken by value, so the button is added to a copy and the shared state lists stay
  // as they are.
  const auto comAvulso = [](QStringList l) { return l << "BtCContLancAvulso"; };
  const QStringList ocioso = kOciosoCadastro;
  const QStringList operando = comAvulso(kOperandoCadastro);
  const QStringList navegando = comAvulso(kNavegandoCadastro);
  // Each step has a name, an action and what must hold after it: status word, enabled buttons,
  // open fields and focus. The steps form one path, each starting where the last one ended, so
  // none can be moved or removed alone. An alteration cancelled from the row on display goes to
  // the idle window, not back to the consultation; one started without a row opens only the code
  // and the expense type, and Enter on 02 then closes the code and opens the rest of the row
  // except the nature.
  percorre(botoes, campos,
           {
             {"aberta", [] {}, {"", ocioso, {}, "BtInc"}},
             {"Inclusão", clica("BtInc"),
              {"Inclusão", operando,
               {"ContaCx", "Descricao", "DC", "rgTipoDespesa", "ConfiguraRGSC", "ContaRedu"}, "ContaCx"}},
             {"Esc cancela a inclusão", pressiona(Qt::Key_Escape), {"", ocioso, {}, "BtInc"}},
             {"Consulta", clica("BtCons"), {"Consulta", operando, {"ContaCx"}, "ContaCx"}},
             {"conta 0101 com Enter na Consulta", digitaCodigo("0101"), {"Consulta", navegando, {}, "BtProximo"}},
             {"Próximo", clica("BtProximo"), {"Consulta", navegando, {}, ""}},
             {"Alteração da conta em tela", clica("BtAlt"), {"Alteração", operando, linhaAberta, "Descricao"}},
             {"Cancelar a alteração", clica("BtCancelar"), {"", ocioso, {}, "BtInc"}},
             {"Alteração sem conta em tela", clica("BtAlt"),
              {"Alteração", operando, {"ContaCx", "rgTipoDespesa"}, "ContaCx"}},
             {"conta 02 com Enter abre a conta", digitaCodigo("02"), {"Alteração", operando, linhaAberta, "Descricao"}},
             {"Esc cancela", pressiona(Qt::Key_Escape), {"", ocioso, {}, "BtInc"}},
             {"Exclusão", clica("BtExc"), {"Exclusão", operando, {"ContaCx"}, "ContaCx"}},
             {"Esc cancela a exclusão", pressiona(Qt::Key_Escape), {"", ocioso, {}, "BtInc"}},
             {"Pesquisa", clica("BtPesq"), {"Pesquisa", {"BtVoltar"}, {}, "GridContaCx"}},
             {"Enter na grade", pressiona(Qt::Key_Return), {"Consulta", navegando, {}, "BtProximo"}},
             {"Esc na conta em tela", pressiona(Qt::Key_Escape), {"", ocioso, {}, ""}},
             {"Pesquisa de novo", clica("BtPesq"), {"Pesquisa", {"BtVoltar"}, {}, "GridContaCx"}},
             {"Voltar", clica("BtVoltar"), {"", ocioso, {}, "BtInc"}},
           });
  // No step of the path should raise a message, cancellations included: Esc and Cancelar leave a
  // mode without asking.
  EXPECT_TRUE(novasMensagens().isEmpty());
}

} // namespace

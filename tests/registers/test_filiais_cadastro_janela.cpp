// The branch register window driven offscreen on a real database: the
// module rule, the key messages, Ok's chain of checks, inclusion, alteration
// and deletion from the window, the "Ativa" rule, the e-mail rows of a
// cancelled inclusion, the postal-code lookup (web service and table CEP),
// the NFS-e series group and the printed list.
#include "UApoioCadastrosSimples.h"
#include "UApoioFilialNaTela.h"
#include "UCliqueUsuario.h"
#include "UServidorHttpTeste.h"
#include "UServidorSmtpTeste.h"
#include "UEstadosJanelaCadastro.h"
#include "core/controles/UCatalogoJanelas.h"
#include "registers/URegistroJanelasCadastros.h"
#include "core/funcoes/UFuncoes.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/USessao.h"
#include "params/UParametrosBO.h"
#include "registers/company/UCadFili.h"
#include "core/controles/UExecutorModal.h"
#include <QImage>
#include "core/sessao/UFiliais.h"
#include "reporting/textprint/UTelaImp.h"
#include <QAbstractItemView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QTest>
#include <QListWidget>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

// Drives the branch window through its own widgets, found by object name, and judges each step by
// the messages shown, the focused control and the rows left in the database. A test usually
// prepares rows and parameters first, then opens the window, enters a mode by its button, fills
// the fields and presses Ok, Enter or Cancelar. Message boxes accumulate, so a test that compares
// the exact list drains it just before the action under test. The session, the parameter object,
// the environment variables and the current-branch globals outlive a window, so what a test
// changes there has to be put back or reloaded.
class FjJanelaFiliais : public TesteJanelaCadastro {
protected:
  // The base fixture is set up before the first statement here, and the rows below are there
  // before any test opens its window.
  void SetUp() override
  {
    TesteJanelaCadastro::SetUp();
    // City 00001 is the one preenche() reaches by typing "1". Its name and state also let the
    // postal-code tests turn SAO PAULO / SP into that code.
    executar("INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO) VALUES ('00001', 'SAO PAULO', 'SP')");
    // Matching on ESTADO leaves the state registered whether or not the base data already had it;
    // a plain insert could collide with an existing row.
    executar("UPDATE OR INSERT INTO ESTADOS (ESTADO) VALUES ('SP') MATCHING (ESTADO)");
    // With no WHERE this reaches each branch present now. Branches that tests insert later have to
    // carry their own FILIALATIVA.
    executar("UPDATE FILIAIS SET FILIALATIVA = 'S'");
  }
  void TearDown() override
  {
    // The session is a singleton and the tab test switches it to MXT, which disables Inclusão and
    // Exclusão. Without this reset the following tests would open a window with those buttons off.
    TSessao::get()->setModulo(QStringLiteral("PAG"));
    TesteJanelaCadastro::TearDown();
  }
  // Hands back the concrete type, so that tests can also call the window's own methods, such as
  // FSeriesMarcadas() and logo(), besides looking widgets up by name.
  TCadFili* abreFiliais() { return abre<TCadFili>([] { return new TCadFili(); }); }
  // A whole, valid branch typed in Inclusão.
  void preenche(const QString& codigo)
  {
    // setText() puts the value in without key events, so the filters that act on typing do not
    // run. That is how the Ok tests get "12-3" into InscEst, where typing would drop the dash.
    ed("CodEmpresa")->setText(codigo);
    ed("NomeEmpresa")->setText("LOJA " + codigo);
    ed("RazaoSocial")->setText("LOJA " + codigo + " LTDA");
    // The check digits are right: the weighted sum of the first twelve digits is 102, remainder 3
    // by 11, giving 8; with that 8 included the next sum is 120, remainder 10, giving 1. Hence the
    // ending 81, while the tests' 00 and 82 are refused.
    ed("CGC")->setText("11222333000181");
    ed("InscEst")->setText("123456");
    ed("CEP")->setText("01001000");
    ed("Endereco")->setText("RUA A");
    ed("Numero")->setText("10");
    ed("Bairro")->setText("CENTRO");
    ed("Estado")->setText("SP");
    // Typed without its zeros on purpose: the window resolves "1" to city 00001, and the save
    // stores the city's name along with it.
    ed("CodCidade")->setText("1");
    // Number, e-mail and state registration are among the fields Ok insists on, so leaving one out
    // here would make it stop every inclusion that starts from this helper.
    ed("mail")->setText("loja@exemplo.com");
    ed("Telefone")->setText("1133334444");
  }
  // Looked up at each call rather than kept, so it stays right after a test deletes the window and
  // opens another.
  QCheckBox* ativa() { return janela->findChild<QCheckBox*>("FilialAtiva"); }
  QComboBox* combo(const char* nome) { return janela->findChild<QComboBox*>(nome); }
  // The codes of the session's list of branches.
  static QStringList filiaisDaSessao()
  {
    QStringList r;
    const TColFiliais* f = TSessao::get()->getFiliais();
    // The null test sits in the loop condition, so a session with no branch list gives an empty
    // result instead of a crash.
    for (int i = 0; f && i < f->Count(); ++i) r << f->Items(i)->GetCodempresa();
    return r;
  }
};

TEST_F(FjJanelaFiliais, JanelaAbasEModuloMXT)
{
  auto* j = abreFiliais();
  EXPECT_EQ(j->objectName(), "CadFili");
  EXPECT_EQ(j->windowTitle(), "Cadastro de Filiais");
  auto* abas = j->findChild<QTabWidget*>("PageControl1");
  ASSERT_NE(abas, nullptr);
  QStringList legendas;
  for (int i = 0; i < abas->count(); ++i) legendas << abas->tabText(i);
  // Compared as an ordered list, so moving a tab fails the test just as renaming one does.
  EXPECT_EQ(legendas, QStringList({"Dados Gerais", "Complemento", "Dados do contador", "Regime Especial", "Tributos",
                                   "Integração"}));
  EXPECT_EQ(habilitados({"BtInc", "BtAlt", "BtExc"}), QStringList({"BtInc", "BtAlt", "BtExc"}));
  // The first window is destroyed and pending events are run before the module changes, so the
  // button states checked next belong to a window opened under MXT.
  delete janela.data();
  processa();
  TSessao::get()->setModulo(QStringLiteral("MXT"));
  abreFiliais();
  EXPECT_EQ(habilitados({"BtInc", "BtAlt", "BtExc"}), QStringList({"BtAlt"}));
  // A branch on display offers Alteração only.
  bt("BtCons")->click();
  // The code is confirmed with Enter, which loads the branch. Navigation then opens up through
  // BtProximo, yet Inclusão and Exclusão stay off under this module.
  ed("CodEmpresa")->setText("1");
  enter(ed("CodEmpresa"));
  EXPECT_EQ(habilitados({"BtInc", "BtAlt", "BtExc", "BtProximo"}), QStringList({"BtAlt", "BtProximo"}));
}

TEST_F(FjJanelaFiliais, CodigoPropostoEMensagensDaChave)
{
  abreFiliais();
  bt("BtInc")->click();
  // The proposal follows the highest code in use: 01 gives 02 here, and elsewhere in these tests
  // 01 and 05 give 06, so gaps are not filled.
  EXPECT_EQ(ed("CodEmpresa")->text(), "02");
  EXPECT_TRUE(ativa()->isChecked());
  EXPECT_EQ(ed("SerieNFSe")->text(), "A");
  // Enter pads the code to two digits before it is used, so "3" becomes "03" and the "1" typed
  // below is found as the existing branch 01.
  ed("CodEmpresa")->setText("3");
  enter(ed("CodEmpresa"));
  EXPECT_EQ(ed("CodEmpresa")->text(), "03");
  ed("CodEmpresa")->setText("A3");
  enter(ed("CodEmpresa"));
  EXPECT_EQ(ultimaMensagem(), "Código inválido!");
  ed("CodEmpresa")->setText("1");
  enter(ed("CodEmpresa"));
  EXPECT_EQ(ultimaMensagem(), "Código já cadastrado!");
}

TEST_F(FjJanelaFiliais, CadeiaDeChecagensDoOk)
{
  abreFiliais();
  // Each row spoils one field of an otherwise valid branch, so the message can come only from that
  // field. A blank and a single space both count as empty for the company name and the legal name,
  // and 11222333000100 fails because its check digits should be 81.
  const struct {
    const char* campo;
    QString valor;
    QString mensagem;
    const char* foco;
  } casos[] = {
    {"InscEst", "12-3", "Para preencher a inscrição estadual, serão permitidos apenas letras e números.", "InscEst"},
    {"NomeEmpresa", "", "Nome da empresa não pode ficar em branco!", "NomeEmpresa"},
    {"NomeEmpresa", "LOJA \"X\"",
     "No campo \"Nome\" o caractere \"\"\" é considerado inválido para a geração de arquivos\nXML, como a NF-e e a "
     "integração OFF-Line, por isso deve ser removido. ",
     "NomeEmpresa"},
    {"RazaoSocial", " ", "A razão social não pode ficar em branco!", "RazaoSocial"},
    {"CGC", "", "Este número não é válido como CNPJ nem como CPF.", "CGC"},
    {"CGC", "11222333000100", "Este número não é válido como CNPJ nem como CPF.", "CGC"},
    {"mail", "sem arroba", "O e-mail informado não é válido ou possui caracteres especiais.", "mail"},
    {"Endereco", "", "O endereço não pode ficar em branco!", "Endereco"},
    {"Endereco", "RUA <A>",
     "No campo \"Logradouro\" os caracteres \"<\", \">\" são considerados inválidos para a geração de arquivos \nXML, "
     "como a NF-e e a integração OFF-Line, por isso devem ser removidos.",
     "Endereco"},
    {"CodCidade", "", "Cidade não pode ficar em branco!", "CodCidade"},
    {"CodCidade", "99", "Código da cidade não cadastrada!", "CodCidade"},
    {"CEP", "", "O CEP não pode ficar em branco!", "CEP"},
    {"Estado", "", "O estado não pode ficar em branco!", "Estado"},
    {"Estado", "XX", "Este estado não foi cadastrado!", "Estado"},
    {"Numero", "", "Número não pode ficar em branco.", "Numero"},
    {"mail", "", "Email não pode ficar em branco.", "mail"},
    {"InscEst", "", "Inscrição Estadual não pode ficar em branco.", "InscEst"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.mensagem.toStdString());
    // Every round starts a fresh inclusion and fills the whole branch again, so a value spoiled by
    // the previous row cannot cause this row's message.
    bt("BtInc")->click();
    preenche("05");
    ed(c.campo)->setText(c.valor);
    // Drops whatever was shown while filling in, leaving only the messages of the Ok click for the
    // comparison.
    novasMensagens();
    bt("BtOk")->click();
    // Comparing the whole list, and not just the last message, proves that Ok stops at the first
    // failed check instead of reporting several.
    EXPECT_EQ(novasMensagens(), QStringList({c.mensagem}));
    EXPECT_EQ(foco(), ed(c.foco));
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM FILIAIS WHERE CODEMPRESA = '05'"), 0);
    // A refused Ok leaves the window in Inclusão; cancelling brings back the idle state from which
    // BtInc can be clicked again.
    bt("BtCancelar")->click();
  }
  // The special characters are named, removed, and Ok stops.
  bt("BtInc")->click();
  preenche("05");
  // Carries two things to correct at once: a double space and the ordinal sign, both of which the
  // field must lose.
  ed("Bairro")->setText("CENTRO  ª");
  bt("BtOk")->click();
  // Only the start is compared, because the message goes on to list the characters.
  EXPECT_TRUE(ultimaMensagem().startsWith("Não é permitido utilizar nenhum dos caracteres abaixo no bairro:"));
  // The expected text is built with the program's own functions, accents first and then double
  // spaces, so the test follows them if their rules change.
  EXPECT_EQ(ed("Bairro")->text(), TFuncoes::FRemoveEspacosDuplos(TFuncoes::FRemoveAcentos("CENTRO  ª")));
  EXPECT_EQ(foco(), ed("Bairro"));
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM FILIAIS WHERE CODEMPRESA = '05'"), 0);
}

TEST_F(FjJanelaFiliais, InclusaoAlteracaoEExclusaoPelaJanela)
{
  abreFiliais();
  bt("BtInc")->click();
  preenche("05");
  bt("BtOk")->click();
  // The parts are joined in SQL, where one null makes the whole result null, so a column left
  // unfilled also fails the comparison. The city name is there although only its code was typed.
  EXPECT_EQ(lista("SELECT CODEMPRESA || ':' || NOMEEMPRESA || ':' || CGC || ':' || CIDADE || ':' || TELEFONE AS C "
                  "FROM FILIAIS WHERE CODEMPRESA = '05'"),
            "05:LOJA 05:11222333000181:SAO PAULO:1133334444");
  // preenche() never touches the series: the row comes from the default "A" that the window
  // proposes in Inclusão.
  EXPECT_EQ(lista("SELECT SERIE AS C FROM FILIAISSERIESERVICO WHERE CODEMPRESA = '05'"), "A");
  EXPECT_EQ(ed("CodEmpresa")->text(), "06");  // stays in Inclusão with the next code
  // Saving does not leave Inclusão, so the mode has to be cancelled before Consulta can be
  // entered.
  bt("BtCancelar")->click();

  // Consulta shows the CNPJ masked and the phone formatted.
  bt("BtCons")->click();
  ed("CodEmpresa")->setText("5");
  enter(ed("CodEmpresa"));
  EXPECT_EQ(ed("CGC")->text(), "11.222.333/0001-81");
  EXPECT_EQ(ed("Telefone")->text(), "(11)3333-4444");
  bt("BtCancelar")->click();
  // A stored number valid neither as a CNPJ nor as a CPF is shown unmasked.
  executar("UPDATE FILIAIS SET CGC = '11222333000100' WHERE CODEMPRESA = '05'");
  // The branch is consulted again because the fields show what was read when the code was
  // confirmed, not the UPDATE made behind the window.
  bt("BtCons")->click();
  ed("CodEmpresa")->setText("5");
  enter(ed("CodEmpresa"));
  EXPECT_EQ(ed("CGC")->text(), "11222333000100");
  bt("BtCancelar")->click();

  // Alteration from a typed code.
  bt("BtAlt")->click();
  ed("CodEmpresa")->setText("5");
  enter(ed("CodEmpresa"));
  ed("NomeEmpresa")->setText("LOJA NOVA");
  // The same field accepts a CPF: eleven digits whose check digits, here 09, are right. It is
  // stored without a mask, like the CNPJ.
  ed("CGC")->setText("12345678909");
  bt("BtOk")->click();
  EXPECT_EQ(lista("SELECT NOMEEMPRESA || ':' || CGC AS C FROM FILIAIS WHERE CODEMPRESA = '05'"), "LOJA NOVA:12345678909");
  bt("BtCancelar")->click();

  // Deletion: the head office and a branch with movements are refused.
  executar("INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA, FILIALATIVA) VALUES ('00', 'MATRIZ', 'S')");
  // In Exclusão the Enter on the code does the work: the checks, the question and the deletion all
  // happen there, with no Ok click.
  bt("BtExc")->click();
  ed("CodEmpresa")->setText("0");
  enter(ed("CodEmpresa"));
  EXPECT_EQ(ultimaMensagem(), "Não é permitido a exclusão da matriz.");
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM FILIAIS WHERE CODEMPRESA = '00'"), 1);
  bt("BtCancelar")->click();
  // A single payable document of branch 05 is enough to count as a movement and block the
  // deletion.
  executar("INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, DT_VENCIMENTO) "
           "VALUES ('05', 'NF', '1', '000001', '2026-01-10')");
  bt("BtExc")->click();
  ed("CodEmpresa")->setText("5");
  enter(ed("CodEmpresa"));
  EXPECT_EQ(ultimaMensagem(), QString("Não é permitido a exclusão, pois existe(m) movimento(s) para "
                                                        "esta Filial.\rCaso deseje desativa-la, desmarque a opção "
                                                        "\"Ativa\"."));
  bt("BtCancelar")->click();
  // With the movement gone the next attempt gets past that refusal and reaches the confirmation
  // question.
  executar("DELETE FROM DOCUPAG");
  // The answer has to be set beforehand, since the question is asked and answered inside the
  // enter() call below.
  mensagens->responder(true);
  bt("BtExc")->click();
  // Checked before the deletion so that the absence asserted afterwards means something: 05 was in
  // the session's list and left it.
  EXPECT_TRUE(filiaisDaSessao().contains("05"));
  ed("CodEmpresa")->setText("5");
  enter(ed("CodEmpresa"));
  EXPECT_EQ(ultimaMensagem(), "Confirma exclusão desta filial?");
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM FILIAIS WHERE CODEMPRESA = '05'"), 0);
  EXPECT_FALSE(filiaisDaSessao().contains("05"));  // the session's branch list is read again
}

// A renamed branch is named by its new name where the program names the
// branch the user works in (report headers, the status bar); renaming
// another branch leaves that name alone.
TEST_F(FjJanelaFiliais, RenomearAFilialAtualMudaSeuNomeNoPrograma)
{
  // These globals belong to the whole program. The test uses only EXPECT checks, which do not
  // leave the function, so the restoring lines at its end are reached even after a failure.
  const QString empresaAntes = EmpresaAtual, nomeAntes = NomeFilialAtual, ufAntes = UFFilialAtual;
  // The row is filled in completely because Ok runs its checks on an alteration too; an empty
  // address or e-mail would stop the save before the renaming could be tested.
  executar("INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA, RAZAOSOCIAL, CGC, INSCEST, CEP, ENDERECO, NUMERO, BAIRRO, "
           "ESTADO, CODCIDADE, CIDADE, EMAIL, FILIALATIVA) VALUES ('05', 'LOJA 05', 'LOJA 05 LTDA', '11222333000181', "
           "'123456', '01001000', 'RUA A', '10', 'CENTRO', 'SP', '00001', 'SAO PAULO', 'loja@exemplo.com', 'S')");
  const struct {
    const char* atual;     // the branch the user works in
    const char* novoNome;  // typed for branch 05
    const char* esperado;  // the program's name of the current branch afterwards
  } casos[] = {
    {"05", "LOJA CENTRO", "LOJA CENTRO"},
    {"01", "LOJA BAIRRO", "NOME DE ANTES"},
  };
  abreFiliais();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.atual);
    EmpresaAtual = QString::fromLatin1(c.atual);
    // A marker no branch has as its name. With 05 as the current branch it must give way to LOJA
    // CENTRO; with 01 as the current branch, renaming 05 to LOJA BAIRRO must leave it standing.
    NomeFilialAtual = QStringLiteral("NOME DE ANTES");
    filialnatela::altera(janela, QStringLiteral("5"));
    ed("NomeEmpresa")->clear();
    ed("NomeEmpresa")->setFocus();
    // The name is typed key by key into the focused field, as a user would do it, so the field has
    // to be cleared and focused first.
    digita(QString::fromUtf8(c.novoNome));
    novasMensagens();
    bt("BtOk")->click();
    // Confirms that the renaming reached the table, so an unchanged global in the second case
    // cannot be explained by a save that never happened.
    EXPECT_EQ(lista("SELECT NOMEEMPRESA AS C FROM FILIAIS WHERE CODEMPRESA = '05'"), QString::fromUtf8(c.novoNome));
    EXPECT_EQ(NomeFilialAtual, QString::fromUtf8(c.esperado));
    bt("BtCancelar")->click();
  }
  EmpresaAtual = empresaAntes;
  NomeFilialAtual = nomeAntes;
  UFFilialAtual = ufAntes;
}

TEST_F(FjJanelaFiliais, UnicaFilialAtivaNaoDesmarca)
{
  abreFiliais();
  bt("BtAlt")->click();
  ed("CodEmpresa")->setText("1");
  enter(ed("CodEmpresa"));
  // The refusal comes at the click itself, without waiting for Ok. Branch 01 is the only one in
  // the table, so unticking it would leave none active, and the window ticks the box again.
  ativa()->click();
  EXPECT_EQ(ultimaMensagem(), "Esta filial não poderá ser desativada porque não existem outras filiais ativas na base "
                              "de dados. Esta ação impossibilitaria o uso do sistema no próximo acesso dos usuários.");
  EXPECT_TRUE(ativa()->isChecked());
}

TEST_F(FjJanelaFiliais, CancelarInclusaoApagaSoOsEmailsNovos)
{
  // This row exists before the inclusion starts, so cancelling must spare it.
  executar("INSERT INTO FILIAISEMAIL (CODEMPRESA, CODEMAIL, EMAIL) VALUES ('01', 1, 'antigo@b.com')");
  abreFiliais();
  bt("BtInc")->click();
  // An existing branch's code typed, then an e-mail row added while in Inclusão.
  ed("CodEmpresa")->setText("1");
  enter(ed("CodEmpresa"));
  // Added behind the window after the code was confirmed, so the window has to tell it apart from
  // row 1, which was already there at that moment.
  executar("INSERT INTO FILIAISEMAIL (CODEMPRESA, CODEMAIL, EMAIL) VALUES ('01', 2, 'novo@b.com')");
  bt("BtCancelar")->click();
  EXPECT_EQ(lista("SELECT CODEMPRESA || ':' || CODEMAIL AS C FROM FILIAISEMAIL"), "01:1");
}

TEST_F(FjJanelaFiliais, CancelarInclusaoDeCodigoNovoApagaTodosOsEmailsDoCodigo)
{
  // Rows left under a code that no branch holds, and one added during the inclusion: the branch was
  // never saved, so Cancelar removes every row of the code and nothing of the others.
  executar("INSERT INTO FILIAISEMAIL (CODEMPRESA, CODEMAIL, EMAIL) VALUES ('01', 1, 'matriz@b.com')");
  executar("INSERT INTO FILIAISEMAIL (CODEMPRESA, CODEMAIL, EMAIL) VALUES ('07', 1, 'sobra@b.com')");
  abreFiliais();
  bt("BtInc")->click();
  ed("CodEmpresa")->setText("7");
  enter(ed("CodEmpresa"));
  executar("INSERT INTO FILIAISEMAIL (CODEMPRESA, CODEMAIL, EMAIL) VALUES ('07', 2, 'novo@b.com')");
  bt("BtCancelar")->click();
  // Both rows of 07 are gone, even the one older than the inclusion. The previous test differs
  // because code 01 belongs to a saved branch, whose earlier rows must survive.
  EXPECT_EQ(lista("SELECT CODEMPRESA || ':' || CODEMAIL AS C FROM FILIAISEMAIL"), "01:1");
}

TEST_F(FjJanelaFiliais, CepDaTabelaLocal)
{
  // Zero turns the web service off, so the lookup goes straight to table CEP.
  executar("UPDATE PARACAD SET BUSCACEPBRASILAPI = 0");
  // The parameters are held in a single instance. Dropping it makes the next use read PARACAD
  // again; otherwise a value loaded earlier could hide the UPDATE above.
  TParametrosBO::DestroyInstancia();
  executar("INSERT INTO CEP (CEP, TIPOLOC, RUA, BAIRRO1, CIDADE, UF) VALUES ('01001000', 'PC', 'DA SE', 'SE', "
           "'SAO PAULO', 'SP')");
  abreFiliais();
  bt("BtInc")->click();
  ed("CEP")->setText("01001000");
  bt("btCep")->click();
  // The street type is put before the street with a dot, "PC" and "DA SE" giving "PC. DA SE", and
  // the city's name and state are turned into its code, 00001.
  EXPECT_EQ(QStringList({ed("Endereco")->text(), ed("Bairro")->text(), ed("Estado")->text(), ed("CodCidade")->text()}),
            QStringList({"PC. DA SE", "SE", "SP", "00001"}));
  // The table has no house number, so the lookup leaves the user on the one address field still to
  // be typed.
  EXPECT_EQ(foco(), ed("Numero"));
  novasMensagens();
  ed("CEP")->setText("99999999");
  bt("btCep")->click();
  EXPECT_EQ(novasMensagens(), QStringList({"CEP não encontrado."}));
  // A postal code whose city is not registered: the lookup's own city message.
  executar("INSERT INTO CEP (CEP, TIPOLOC, RUA, BAIRRO1, CIDADE, UF) VALUES ('02002000', '', 'RUA B', 'BOM RETIRO', "
           "'CAMPINAS', 'SP')");
  // Here the street type is empty, so the street appears alone, without a leading dot. CAMPINAS is
  // not in CIDADES, so the 00001 left by the first lookup must be cleared and not kept beside the
  // new address.
  ed("CEP")->setText("02002000");
  bt("btCep")->click();
  EXPECT_EQ(novasMensagens(), QStringList({"Cidade não pode ficar em branco."}));
  EXPECT_EQ(QStringList({ed("Endereco")->text(), ed("Bairro")->text(), ed("CodCidade")->text()}),
            QStringList({"RUA B", "BOM RETIRO", ""}));
}

TEST_F(FjJanelaFiliais, CepDoServicoWeb)
{
  QTemporaryDir pasta;
  // The server is given a pointer to this certificate, so it is declared first and destroyed after
  // the server.
  TCertificadoTeste certificado = FGeraCertificado(pasta.path());
  TServidorHttpTeste servidor(&certificado);
  // Both variables have to be in place before the button is clicked: one names the certificate
  // file the client checks the server against, the other sends the lookup to the local server.
  qputenv("ORVALIS_REST_CA", QFile::encodeName(certificado.arquivoCertificado));
  qputenv("ORVALIS_CEP_URL", (servidor.url() + "/api").toUtf8());
  executar("UPDATE PARACAD SET BUSCACEPBRASILAPI = 1");
  // Makes the program read PARACAD again, so that the web service is seen as switched on.
  TParametrosBO::DestroyInstancia();
  servidor.responde(200, "application/json",
                    R"({"cep":"01001-000","state":"SP","city":"São Paulo","neighborhood":"Sé","street":"Praça da Sé"})");
  abreFiliais();
  bt("BtInc")->click();
  ed("CEP")->setText("01001000");
  bt("btCep")->click();
  // The answer comes in mixed case with accents and is put in the register's form: "Praça da Sé"
  // becomes "PRACA DA SE", and "São Paulo" matches the city registered as SAO PAULO.
  EXPECT_EQ(QStringList({ed("Endereco")->text(), ed("Bairro")->text(), ed("Estado")->text(), ed("CodCidade")->text()}),
            QStringList({"PRACA DA SE", "SE", "SP", "00001"}));
  // An answer that is no postal code leaves the address to table CEP.
  servidor.responde(200, "application/json", R"({"cep":"1","state":"S'","street":"X"})");
  // Starting a new inclusion clears the address filled in by the first answer. Table CEP has no
  // row for this code in this test, so the fallback ends in the not-found message.
  bt("BtCancelar")->click();
  bt("BtInc")->click();
  ed("CEP")->setText("01001000");
  novasMensagens();
  bt("btCep")->click();
  EXPECT_EQ(novasMensagens(), QStringList({"CEP não encontrado."}));
  // The environment is shared by the whole process; left in place, these values would send later
  // lookups to a server that no longer exists.
  for (const char* v : {"ORVALIS_REST_CA", "ORVALIS_CEP_URL"}) qunsetenv(v);
}

TEST_F(FjJanelaFiliais, GrupoDeSeriesEPadraoNaoMarcado)
{
  // A row for the logged branch in PARANFSE is what makes the window show the series group and
  // apply its check on Ok.
  executar("INSERT INTO PARANFSE (CODEMPRESA, TIPOAMBIENTE) VALUES ('01', '2')");
  executar("INSERT INTO CNAE (CODIGOCNAE, DESCRICAO) VALUES ('6201501', 'SOFTWARE')");
  executar("INSERT INTO FILIAISSERIESERVICO (CODEMPRESA, SERIE) VALUES ('01', 'B')");
  auto* j = abreFiliais();
  bt("BtCons")->click();
  ed("CodEmpresa")->setText("1");
  enter(ed("CodEmpresa"));
  EXPECT_TRUE(j->findChild<QWidget*>("GbSerieNFSe")->isVisible());
  // The ticks come from the branch's rows in FILIAISSERIESERVICO, here only B.
  EXPECT_EQ(j->FSeriesMarcadas(), QStringList({"B"}));
  bt("BtCancelar")->click();
  // With no branch on display the group is hidden and its ticks are dropped, so one branch's
  // series do not carry over to the next.
  EXPECT_FALSE(j->findChild<QWidget*>("GbSerieNFSe")->isVisible());
  EXPECT_TRUE(j->FSeriesMarcadas().isEmpty());

  // The logged branch uses NFS-e: a default series that is not ticked stops Ok.
  bt("BtInc")->click();
  preenche("05");
  ed("CNAE")->setText("6201501");
  j->listaSeries()->item(0)->setCheckState(Qt::Unchecked);
  novasMensagens();
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(),
            QStringList({QString("Série padrão informada não esta configurada.\rFavor efetuar a configuração.")}));
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM FILIAIS WHERE CODEMPRESA = '05'"), 0);
}

TEST_F(FjJanelaFiliais, ListaTresLinhasPorFilial)
{
  // Fills in every column the list prints, so that each one can be found at its place in the
  // fixed-width lines.
  executar("UPDATE FILIAIS SET CGC = '12345678909', INSCEST = '99', ESTADO = 'SP', CODCIDADE = '00001', "
           "ENDERECO = 'RUA A', BAIRRO = 'CENTRO', CEP = '01001000'");
  // Must come before the BtLista click, since it sets up the file that receives the list.
  const QString arquivo = listaEmArquivo("CadFili");
  abreFiliais();
  bt("BtLista")->click();
  const QString texto = conteudo(arquivo);
  EXPECT_TRUE(texto.contains("Relatório Filiais") || texto.contains("Relat")) << texto.toStdString();
  // The spaces are part of the check: they fix the column positions. The CPF is stored as bare
  // digits and printed under its mask.
  EXPECT_TRUE(texto.contains("  01    FILIAL UM                       123.456.789-09      99")) << texto.toStdString();
  EXPECT_TRUE(texto.contains("  SP    00001                 RUA A                         CENTRO               01001000"))
    << texto.toStdString();
}

TEST_F(FjJanelaFiliais, CnpjTelefoneEListasNaDigitacao)
{
  executar("INSERT INTO CNAE (CODIGOCNAE, DESCRICAO) VALUES ('6201501', 'SOFTWARE')");
  abreFiliais();
  bt("BtInc")->click();
  preenche("05");
  // CNPJ/CPF: digits as typed, nothing pasted, the mask back once the number is checked.
  ed("CGC")->clear();
  // digita() sends its keys to the focused control, so the field takes the focus before anything
  // is typed.
  ed("CGC")->setFocus();
  digita("11.222.333/0001-81");
  EXPECT_EQ(ed("CGC")->text(), "11222333000181");
  QGuiApplication::clipboard()->setText("99");
  // The field is expected to ignore the paste shortcut; were it accepted, the 99 would show up in
  // the text.
  QTest::keyClick(ed("CGC"), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(ed("CGC")->text(), "11222333000181");
  enter(ed("CGC"));
  EXPECT_EQ(ed("CGC")->text(), "11.222.333/0001-81");
  ed("CGC")->setFocus();
  EXPECT_EQ(ed("CGC")->text(), "11222333000181");

  // The phone: digits while edited, formatted once left.
  ed("Telefone")->setText("(11)3333-4444");
  ed("Telefone")->setFocus();
  EXPECT_EQ(ed("Telefone")->text(), "1133334444");
  ed("Numero")->setFocus();
  EXPECT_EQ(ed("Telefone")->text(), "(11)3333-4444");

  // Entering the city asks for a registered state first.
  auto* cidades = combo("MostraCidade");
  ed("Estado")->clear();
  novasMensagens();
  // Moving the focus is the action under test: the city may not be entered without a state, so the
  // window gives its message and sends the focus back to Estado.
  ed("CodCidade")->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(novasMensagens(), QStringList({"O estado não pode ficar em branco!"}));
  EXPECT_EQ(foco(), ed("Estado"));
  // RJ is not in ESTADOS, so the state is now filled in but unknown: the message is a different
  // one and the field is emptied as well. This time the combo is entered, showing that the check
  // guards both city controls.
  ed("Estado")->setText("RJ");
  cidades->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(novasMensagens(), QStringList({"O estado não está cadastrado!"}));
  EXPECT_EQ(ed("Estado")->text(), "");
  EXPECT_EQ(foco(), ed("Estado"));

  // The city list: Enter on an empty code drops it down; Esc on it empties the code.
  ed("Estado")->setText("SP");
  ed("CodCidade")->clear();
  // With SP registered the same move goes through without a message.
  cidades->setFocus(Qt::TabFocusReason);
  EXPECT_TRUE(novasMensagens().isEmpty());
  teclaEm(cidades, Qt::Key_Return);
  EXPECT_TRUE(cidades->view()->isVisible());
  cidades->hidePopup();
  // Typing a code selects its city in the combo, which gives Esc something to undo.
  ed("CodCidade")->setText("1");
  EXPECT_EQ(cidades->currentText(), "SAO PAULO");
  cidades->showPopup();
  QTest::keyClick(cidades->view(), Qt::Key_Up);  // Up stays in the list
  EXPECT_TRUE(cidades->view()->isVisible());
  // The key goes to the open list, not to the combo. Esc closes the list, drops the chosen code
  // and returns to the code field.
  QTest::keyClick(cidades->view(), Qt::Key_Escape);
  EXPECT_FALSE(cidades->view()->isVisible());
  EXPECT_EQ(ed("CodCidade")->text(), "");
  EXPECT_EQ(foco(), ed("CodCidade"));

  // The principal CNAE: its description shown, the list next after a found code, Esc empties it.
  auto* cnaes = combo("MostraCNAEPrincipal");
  ed("CNAE")->setText("6201501");
  EXPECT_EQ(cnaes->currentText(), "SOFTWARE");
  // A code that was found moves the focus to the description list, from which Esc then clears the
  // code and the selection.
  enter(ed("CNAE"));
  EXPECT_EQ(foco(), cnaes);
  cnaes->showPopup();
  QTest::keyClick(cnaes->view(), Qt::Key_Escape);
  EXPECT_EQ(ed("CNAE")->text(), "");
  EXPECT_EQ(cnaes->currentIndex(), -1);
  EXPECT_EQ(foco(), ed("CNAE"));
}

TEST_F(FjJanelaFiliais, InscricaoEstadualDigitadaComLetrasENumeros)
{
  abreFiliais();
  // What the clerk types and what the field keeps: digits, and letters in
  // upper case for an exempt branch; the rest is left out.
  const struct {
    const char* digitado;
    const char* campo;
  } casos[] = {
    {"ISENTO", "ISENTO"},
    {"isento", "ISENTO"},
    {"110.042.490/114", "110042490114"},
    {"12 34-x", "1234X"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.digitado);
    bt("BtInc")->click();
    preenche("05");
    // preenche() has already put 123456 there, and the typed text would otherwise be added to it.
    ed("InscEst")->clear();
    ed("InscEst")->setFocus();
    // Keys and not setText(), because the filtering happens while typing: in "12 34-x" the space
    // and the dash are dropped and the x is raised, leaving 1234X.
    digita(QString::fromUtf8(c.digitado));
    EXPECT_EQ(ed("InscEst")->text(), QString::fromUtf8(c.campo));
    novasMensagens();
    bt("BtOk")->click();
    EXPECT_EQ(novasMensagens(), QStringList());
    EXPECT_EQ(lista("SELECT INSCEST AS C FROM FILIAIS WHERE CODEMPRESA = '05'"), QString::fromUtf8(c.campo));
    bt("BtCancelar")->click();
    // Frees code 05, which the next round includes again.
    executar("DELETE FROM FILIAIS WHERE CODEMPRESA = '05'");
  }
}

TEST_F(FjJanelaFiliais, JanelaDeSeriesEnterAvancaEscFecha)
{
  // The series button is on screen for a branch that uses NFS-e.
  executar("INSERT INTO PARANFSE (CODEMPRESA, TIPOAMBIENTE) VALUES ('01', '2')");
  executar("INSERT INTO FILIAISSERIESERVICO (CODEMPRESA, SERIE) VALUES ('01', 'A')");
  auto* j = abreFiliais();
  bt("BtAlt")->click();
  ed("CodEmpresa")->setText("1");
  enter(ed("CodEmpresa"));
  bool avancou = false, fechou = false;
  // Stands in for the dialog's modal loop: the window hands its dialog to this function, which
  // works it and returns the result. It captures the flags by reference, so they have to outlive
  // the click below.
  TExecutorModal::setExecutor([&](QDialog* d) {
    d->show();
    d->activateWindow();
    processa();
    auto* lista = d->findChild<QListWidget*>("CheckListBoxSeries");
    lista->setFocus();
    QTest::keyClick(lista, Qt::Key_Return);
    // Enter in the list must pass the focus to some other control of the dialog, and Esc is then
    // sent to that control, so closing is tested from outside the list.
    avancou = d->focusWidget() != lista && d->focusWidget() != nullptr;
    QTest::keyClick(d->focusWidget(), Qt::Key_Escape);
    fechou = !d->isVisible();
    // If Esc fails to close the dialog it is ended here, so that the test fails on its flag and
    // leaves no open window behind.
    if (d->isVisible()) d->done(QDialog::Accepted);
    return d->result();
  });
  teste::clica(j, "BtSerieNFSe");
  EXPECT_TRUE(avancou);
  EXPECT_TRUE(fechou);
  EXPECT_EQ(j->FSeriesMarcadas(), QStringList({"A"}));  // Esc keeps what was ticked
}

TEST_F(FjJanelaFiliais, ListaReimpressaDasPaginasGuardadas)
{
  executar("UPDATE FILIAIS SET CGC = '12345678909', INSCEST = '99'");
  const QString arquivo = listaEmArquivo("CadFili");
  const QString paginas = QFileInfo(arquivo).absolutePath() + "/paginas.txt";
  // Captured by reference, so changing it between the two clicks turns the same executor from
  // saving the pages into reprinting them.
  bool reimprime = false;
  TExecutorModal::setExecutor([&](QDialog* d) {
    d->show();
    processa();
    // The executor receives whatever dialog the window opens; only the print window is operated,
    // and one still visible at the end is closed as rejected.
    if (auto* t = qobject_cast<TTelaImp*>(d)) {
      teste::clica(t, "BtArqPag");
      d->findChild<QCheckBox*>(reimprime ? "cbImprimirArq" : "cbSalvarArq")->setChecked(true);
      d->findChild<QLineEdit*>(reimprime ? "edImprimirArq" : "edSalvarArq")->setText(paginas);
      d->findChild<QPushButton*>("BtImprimir")->click();
    }
    if (d->isVisible()) d->done(QDialog::Rejected);
    return d->result();
  });
  abreFiliais();
  bt("BtLista")->click();
  EXPECT_TRUE(conteudo(arquivo).contains("  01    FILIAL UM"));
  // Without this the second reading could find the first list's file and pass with nothing
  // reprinted.
  QFile::remove(arquivo);
  // Registered between the two prints. Its absence from the second list proves that the saved
  // pages were used and the table was not queried again.
  executar("INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA, FILIALATIVA) VALUES ('07', 'FILIAL NOVA', 'S')");
  reimprime = true;
  bt("BtLista")->click();
  const QString texto = conteudo(arquivo);
  EXPECT_TRUE(texto.contains("  01    FILIAL UM")) << texto.toStdString();
  EXPECT_FALSE(texto.contains("FILIAL NOVA")) << texto.toStdString();
}

// The accountant's, partner's, Smart TEF, pre-sale and logo pieces of the
// window: what Ok refuses, what the save writes with the branch.
QString abaAtualFiliais(QWidget* janela)
{
  // Gives the tab's object name and not its caption, so the checks do not depend on the displayed
  // text.
  return janela->findChild<QTabWidget*>("PageControl1")->currentWidget()->objectName();
}

TEST_F(FjJanelaFiliais, OkRecusaContadorESocioNaAbaDoCampo)
{
  auto* j = abreFiliais();
  bt("BtInc")->click();
  preenche("02");
  // Another branch than the logged one: the Smart TEF fields stay disabled.
  EXPECT_FALSE(ed("edtUsuarioSmartTEF")->isEnabled());
  EXPECT_EQ(ed("CodCaps")->text(), "0");
  const struct {
    const char* campo;
    const char* valor;
    const char* mensagem;
    const char* aba;
  } casos[] = {
    {"UFContador", "ZZ", "Este estado não foi cadastrado!", "tbDadosContador"},
    {"EMailContador", "sem-arroba", "E-mail do contador inválido.", "tbDadosContador"},
    {"CpfContador", "12345678900", "CPF do contador inválido.", "tbDadosContador"},
    {"CnpjContador", "11222333000182", "CNPJ do contador inválido.", "tbDadosContador"},
    {"edtCodTipoPes", "F", "CNPJ/CPF do sócio principal inválido.", "TbComplemento"},
  };
  // The rounds share one inclusion, since a refused Ok keeps everything typed. The test never
  // selects a tab itself, so the tab checked must have been brought forward by Ok.
  for (const auto& c : casos) {
    ed(c.campo)->setText(QString::fromUtf8(c.valor));
    bt("BtOk")->click();
    processa();
    EXPECT_EQ(ultimaMensagem(), QString::fromUtf8(c.mensagem)) << c.campo;
    EXPECT_EQ(abaAtualFiliais(janela), c.aba) << c.campo;
    // Empties the field so that its error does not come up again, ahead of the next case's own.
    ed(c.campo)->clear();
  }
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM FILIAIS WHERE CODEMPRESA = '02'"), 0);
  Q_UNUSED(j);
}

TEST_F(FjJanelaFiliais, ContadorESocioChecadosAoSairComEnter)
{
  abreFiliais();
  bt("BtInc")->click();
  preenche("02");
  auto* abas = janela->findChild<QTabWidget*>("PageControl1");
  // A field on a hidden tab cannot take the focus, so each case first brings its tab to the front.
  const auto mostraAba = [&](const char* nome) { abas->setCurrentWidget(abas->findChild<QWidget*>(nome)); };
  const struct {
    const char* campo;
    const char* valor;
    const char* mensagem;  // empty: passes and the focus goes on
    const char* aba;
  } casos[] = {
    {"UFContador", "ZZ", "Este estado não foi cadastrado!", "tbDadosContador"},
    {"UFContador", "SP", "", "tbDadosContador"},
    {"EMailContador", "sem-arroba", "E-mail do contador inválido.", "tbDadosContador"},
    {"EMailContador", "contador@exemplo.com", "", "tbDadosContador"},
    {"CpfContador", "12345678900", "CPF do contador inválido.", "tbDadosContador"},
    {"CnpjContador", "11222333000182", "CNPJ do contador inválido.", "tbDadosContador"},
    {"CnpjContador", "11222333000181", "", "tbDadosContador"},
    {"edValidadeCRC", "99/99/9999", "Data de validade do CRC inválida!", "tbDadosContador"},
    {"edtCodTipoPes", "X", "Tipo de pessoa inválido.", "TbComplemento"},
    {"edtCodTipoPes", "J", "", "TbComplemento"},
    {"edtCGCCPFSocio", "123", "CNPJ/CPF do sócio principal inválido.", "TbComplemento"},
    {"edtCGCCPFSocio", "11222333000181", "", "TbComplemento"},
  };
  for (const auto& c : casos) {
    mostraAba(c.aba);
    processa();
    // ultimaMensagem() may return an old message, so the number of boxes before and after tells
    // whether this case showed one. A case that passes gives an empty notice.
    const int antes = mensagens->caixas().size();
    ed(c.campo)->setText(QString::fromUtf8(c.valor));
    enter(ed(c.campo));
    processa();
    const QString aviso = mensagens->caixas().size() > antes ? ultimaMensagem() : QString();
    EXPECT_EQ(aviso, QString::fromUtf8(c.mensagem)) << c.campo << " " << c.valor;
    EXPECT_EQ(abaAtualFiliais(janela), c.aba) << c.campo;
    // A refused value keeps the user in the field, and an accepted one lets Enter move on.
    if (*c.mensagem) EXPECT_EQ(foco(), ed(c.campo)) << c.campo << " " << c.valor;
    else EXPECT_NE(foco(), ed(c.campo)) << c.campo << " " << c.valor;
  }
  // The partner's valid CNPJ is put back under its mask.
  EXPECT_EQ(ed("edtCGCCPFSocio")->text(), "11.222.333/0001-81");
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM FILIAIS WHERE CODEMPRESA = '02'"), 0);
}

TEST_F(FjJanelaFiliais, MascarasDoContadorEDoSocio)
{
  abreFiliais();
  bt("BtInc")->click();
  preenche("02");
  auto* abas = janela->findChild<QTabWidget*>("PageControl1");
  abas->setCurrentWidget(abas->findChild<QWidget*>("tbDadosContador"));
  processa();
  // The mask is applied even to text set by code, so the field shows the dash although only digits
  // were given.
  ed("CepContador")->setText("01001000");
  EXPECT_EQ(ed("CepContador")->text(), "01001-000");
  // Telephone and fax: digits while edited, formatted once left.
  for (const char* campo : {"FoneContador", "FaxContador"}) {
    ed(campo)->setText("(11)3333-4444");
    ed(campo)->setFocus();
    EXPECT_EQ(ed(campo)->text(), "1133334444") << campo;
    ed("Contador")->setFocus();
    EXPECT_EQ(ed(campo)->text(), "(11)3333-4444") << campo;
  }

  // The partner's number follows the person type; a number typed under one
  // type is emptied by the other.
  abas->setCurrentWidget(abas->findChild<QWidget*>("TbComplemento"));
  processa();
  auto* numero = ed("edtCGCCPFSocio");
  auto* combo = janela->findChild<QComboBox*>("cmbMostraTipoPes");
  ed("edtCodTipoPes")->setText("F");
  EXPECT_EQ(combo->currentText(), "FÍSICA");
  // Choosing F selects the CPF mask, eleven digits; J below selects the CNPJ mask, fourteen.
  EXPECT_EQ(numero->inputMask(), "999.999.999-99;_");
  numero->setText("52998224725");
  EXPECT_EQ(numero->text(), "529.982.247-25");
  ed("edtCodTipoPes")->setText("J");
  EXPECT_EQ(combo->currentText(), "JURÍDICA");
  EXPECT_EQ(numero->inputMask(), "99.999.999/9999-99;_");
  // Under a mask the text still contains the separators, so the digits are extracted before
  // checking that the CPF is gone.
  EXPECT_EQ(FExtraiDigitos(numero->text()), "");
  ed("edtCodTipoPes")->clear();
  EXPECT_EQ(combo->currentIndex(), -1);
  EXPECT_EQ(numero->inputMask(), "");
  // With no person type there is no mask, and the length limit alone keeps the number to the
  // fourteen digits of a CNPJ.
  EXPECT_EQ(numero->maxLength(), 14);

  // Enter on an empty letter goes to the combo, which drops down with "F".
  enter(ed("edtCodTipoPes"));
  processa();
  EXPECT_TRUE(combo->view()->isVisible());
  EXPECT_EQ(ed("edtCodTipoPes")->text(), "F");
  combo->hidePopup();
  // Chosen with the mouse the letter follows and the focus goes on.
  emit combo->activated(1);
  processa();
  EXPECT_EQ(ed("edtCodTipoPes")->text(), "J");
  EXPECT_NE(foco(), combo);
  EXPECT_EQ(mensagens->caixas().size(), 0);
  // Saved, the CEP keeps its digits and the number its digits; a CAPS code
  // left blank is stored as 0.
  numero->setText("11222333000181");
  ed("CodCaps")->clear();
  bt("BtOk")->click();
  processa();
  // Read straight from the table to show that the masks stay on the screen: 01001-000 is stored as
  // 01001000 and the partner's CNPJ as bare digits.
  EXPECT_EQ(lista("SELECT CEPCONTADOR || '|' || PESSOASOCIO_FJ || CPFPRINCIPAL || '|' || CODCAPS AS C FROM FILIAIS "
                  "WHERE CODEMPRESA = '02'"),
            "01001000|J11222333000181|0")
    << ultimaMensagem().toStdString();
}

TEST_F(FjJanelaFiliais, InclusaoGravaContadorPreVendaELogoComAFilial)
{
  QTemporaryDir pasta;
  // A real image is written to disk because the logo is loaded by its path, as when a user picks a
  // file.
  QImage img(40, 50, QImage::Format_RGB32);
  img.fill(Qt::blue);
  const QString arquivo = pasta.filePath("logo.png");
  img.save(arquivo, "PNG");
  // Restores the hooks in a destructor, so that it also happens when an ASSERT leaves the test
  // early. The hooks refer to locals of this test, and this object, declared after the path, is
  // destroyed before it.
  struct Restaura {
    ~Restaura() { TExecutorModal::PRestaura(); }
  } restaura;
  // Answers the file dialog with the image's path, so no dialog has to be operated.
  TExecutorModal::setArquivoAbrir([&](const QString&) { return arquivo; });
  TExecutorModal::setExecutor([&](QDialog* d) {
    d->show();
    processa();
    // Each button is pressed only if the dialog has it, since the same executor serves every
    // dialog opened during the test. The image is chosen first and the dialog left afterwards.
    if (auto* b = d->findChild<QPushButton*>("btnSelecImg")) QTest::mouseClick(b, Qt::LeftButton);
    if (auto* b = d->findChild<QPushButton*>("btnSair")) QTest::mouseClick(b, Qt::LeftButton);
    return d->result();
  });

  auto* j = abreFiliais();
  bt("BtInc")->click();
  preenche("02");
  ed("Contador")->setText("JOAO");
  ed("UFContador")->setText("SP");
  ed("CodCidadeContador")->setText("1");
  ed("edtCodTipoPes")->setText("J");
  ed("edtCGCCPFSocio")->setText("11222333000181");
  j->chkUtilizaDav()->setChecked(true);
  teste::clica(j, "btnIncluirLogo");
  // Confirms that the window holds the image before saving; without it the check on the stored
  // logo would say nothing about the save.
  ASSERT_TRUE(j->logo().temImagem);
  bt("BtOk")->click();
  processa();
  ASSERT_EQ(contagem("SELECT COUNT(*) FROM FILIAIS WHERE CODEMPRESA = '02'"), 1) << ultimaMensagem().toStdString();
  EXPECT_EQ(lista("SELECT CONTADOR || '|' || CODCIDADECONTADOR || '|' || PESSOASOCIO_FJ || CPFPRINCIPAL AS C "
                  "FROM FILIAIS WHERE CODEMPRESA = '02'"),
            "JOAO|00001|J11222333000181");
  EXPECT_GT(contagem("SELECT OCTET_LENGTH(LOGO_PRINCIPAL) FROM FILIAIS WHERE CODEMPRESA = '02'"), 8);
  // The pre-sale option is stored as a row of its own for the branch, apart from FILIAIS, so it is
  // checked separately.
  EXPECT_EQ(contagem("SELECT CAST(CAMPOINTEGER AS INTEGER) FROM PARADIVEMP WHERE ID_CODEMPRESA = '02' AND "
                     "ID_DESCRICAO = 'UTILIZADAV'"),
            1);
  // No statement of this test inserts these rows; they appear with the inclusion of a branch that
  // has pre-sale ticked.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM DAV_RELATORIOS WHERE CODEMPRESA = '02'"), 8);
}

TEST_F(FjJanelaFiliais, SmartTefSoNaFilialLogadaEObrigatorio)
{
  abreFiliais();
  bt("BtAlt")->click();
  ed("CodEmpresa")->setText("01");
  enter(ed("CodEmpresa"));
  processa();
  // Gives the stored branch every other field Ok demands, leaving the Smart TEF user as the one
  // thing still missing.
  preenche("01");
  ASSERT_TRUE(ed("edtUsuarioSmartTEF")->isEnabled());
  EXPECT_EQ(ed("edtSenhaSmartTEF")->echoMode(), QLineEdit::Password);
  bt("BtOk")->click();
  processa();
  EXPECT_EQ(ultimaMensagem(), "Usuário do Smart TEF não pode ficar em branco.");
  // Ok has to bring the integration tab forward, since the test never opens it.
  EXPECT_EQ(abaAtualFiliais(janela), "tshIntegracao");
}

TEST_F(FjJanelaFiliais, PreVendaLigadaNumaAlteracaoPedeReinicio)
{
  abreFiliais();
  bt("BtInc")->click();
  preenche("05");
  bt("BtOk")->click();
  processa();
  ASSERT_EQ(contagem("SELECT COUNT(*) FROM FILIAIS WHERE CODEMPRESA = '05'"), 1) << ultimaMensagem().toStdString();
  // Put in after the branch is saved and before it is opened again, so that the alteration finds a
  // row it must remove when pre-sale is turned on.
  executar("INSERT INTO PARAMDAV (CODEMPRESA) VALUES ('05')");
  bt("BtCancelar")->click();
  bt("BtAlt")->click();
  ed("CodEmpresa")->setText("5");
  enter(ed("CodEmpresa"));
  processa();
  auto* dav = janela->findChild<QCheckBox*>("chkUtilizaDav");
  // Ticking by code would work even on a disabled box, so the test first makes sure that a user
  // could do it.
  ASSERT_TRUE(dav->isEnabled());
  EXPECT_FALSE(dav->isChecked());
  dav->setChecked(true);
  bt("BtOk")->click();
  processa();
  // Collects every box shown, because the restart notice need not be the last one.
  QStringList textos;
  for (const auto& c : mensagens->caixas()) textos << c.texto;
  EXPECT_TRUE(textos.contains("Reinicie o sistema para utilizar a Pré-venda.")) << textos.join(" / ").toStdString();
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM PARAMDAV WHERE CODEMPRESA = '05'"), 0);
  EXPECT_EQ(contagem("SELECT CAST(CAMPOINTEGER AS INTEGER) FROM PARADIVEMP WHERE ID_CODEMPRESA = '05' AND "
                     "ID_DESCRICAO = 'UTILIZADAV'"),
            1);
}

} // namespace

namespace {

// The branch register opened from the window catalogue (its menu key "CadFili")
// and driven by keys, clicks and typed codes through each of its modes: after
// each step the status word, the buttons the user can press, the fields and
// satellite buttons open for use and the focused control.
TEST_F(FjJanelaFiliais, EstadosPeloUsuarioEmCadaModo)
{
  // The name starts with ZZ so that branch 01 comes first in the search grid, which is ordered by
  // name; a later step presses Enter on the first line and expects 01.
  executar("INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA, FILIALATIVA) VALUES ('02', 'ZZ LOJA DOIS', 'S')");
  // The catalogue can create a window by its key only after the windows are registered.
  PRegistraJanelasCadastros();
  auto* j = abre<QWidget>([] { return TCatalogoJanelas::criar(QStringLiteral("CadFili"), nullptr); });
  ASSERT_NE(j, nullptr);
  auto* cadastro = qobject_cast<TCadFili*>(j);
  ASSERT_NE(cadastro, nullptr);
  // These helpers return the action instead of doing it, so that the table can hold steps to be
  // run later. The arguments are captured by value because the helper has returned by then.
  const auto clica = [this](const char* nome) { return [this, nome] { teste::clica(bt(nome)); processa(); }; };
  const auto pressiona = [this](int codigo) { return [this, codigo] { tecla(codigo); processa(); }; };
  const auto digitaCodigo = [this](const char* codigo) {
    return [this, codigo] {
      // Checks that the window itself put the focus on the code, since sending keys straight to
      // the field would hide a wrong focus.
      ASSERT_TRUE(ed("CodEmpresa")->hasFocus());
      QTest::keyClicks(ed("CodEmpresa"), QString::fromLatin1(codigo));
      tecla(Qt::Key_Return);
      processa();
    };
  };
  // The code, the name, the special-regime group and the buttons of the
  // logo, of the CNAE list and of the SPC / Serasa program.
  const QStringList campos = {"CodEmpresa", "NomeEmpresa", "gbRegimeEspecial", "btnIncluirLogo", "btnCNAEFilial",
                              "btnConfiguracaoSPCSerasa"};
  // In an alteration the code is fixed once the branch is loaded, so CodEmpresa is missing here
  // and is added only for an inclusion.
  const QStringList editando = {"NomeEmpresa", "gbRegimeEspecial", "btnIncluirLogo", "btnCNAEFilial",
                                "btnConfiguracaoSPCSerasa"};
  const QStringList incluindo = QStringList{"CodEmpresa"} + editando;
  const QStringList consultaAberta = {"BtOk", "BtCancelar", "BtSair"};
  struct Passo {
    const char* nome;
    std::function<void()> acao;
    QString status;
    QStringList habilitados;
    QStringList abertos;
    const char* foco;
    const char* codigo;  // the code on screen
  };
  // The steps form one continuous session, each starting from the state the previous one left.
  // Próximo goes from 01 to 02 only because the step before it opened 01, so a step added or moved
  // changes what the later ones must expect.
  const Passo passos[] = {
    {"aberta", [] {}, "", kOciosoCadastro, {}, "BtInc", ""},
    {"F2", pressiona(Qt::Key_F2), "Inclusão", kOperandoCadastro, incluindo, "CodEmpresa", "03"},
    {"Cancelar", clica("BtCancelar"), "", kOciosoCadastro, {}, "BtInc", ""},
    // Consulta also lets Ok confirm the typed code.
    {"F5", pressiona(Qt::Key_F5), "Consulta", consultaAberta, {"CodEmpresa"}, "CodEmpresa", ""},
    {"código 1 com Enter", digitaCodigo("1"), "Consulta", kNavegandoCadastro, {"btnIncluirLogo"}, "BtProximo", "01"},
    {"Próximo", clica("BtProximo"), "Consulta", kNavegandoCadastro, {"btnIncluirLogo"}, "BtProximo", "02"},
    {"Anterior", clica("BtAnterior"), "Consulta", kNavegandoCadastro, {"btnIncluirLogo"}, "BtProximo", "01"},
    {"F3 com a filial em tela", pressiona(Qt::Key_F3), "Alteração", kOperandoCadastro, editando, "NomeEmpresa", "01"},
    {"Cancelar a alteração", clica("BtCancelar"), "", kOciosoCadastro, {}, "BtInc", ""},
    {"Alteração sem filial em tela", clica("BtAlt"), "Alteração", kOperandoCadastro, {"CodEmpresa"}, "CodEmpresa", ""},
    {"código 2 com Enter", digitaCodigo("2"), "Alteração", kOperandoCadastro, editando, "NomeEmpresa", "02"},
    {"Esc", pressiona(Qt::Key_Escape), "", kOciosoCadastro, {}, "BtInc", ""},
    {"F4", pressiona(Qt::Key_F4), "Exclusão", kOperandoCadastro, {"CodEmpresa"}, "CodEmpresa", ""},
    {"Esc na exclusão", pressiona(Qt::Key_Escape), "", kOciosoCadastro, {}, "BtInc", ""},
    {"F8", pressiona(Qt::Key_F8), "Pesquisa", {"BtVoltar"}, {}, "GridFiliais", ""},
    // The grid starts on the first name.
    {"Enter na grade", pressiona(Qt::Key_Return), "Consulta", kNavegandoCadastro, {"btnIncluirLogo"}, "BtProximo",
     "01"},
    {"Esc na filial em tela", pressiona(Qt::Key_Escape), "", kOciosoCadastro, {}, "", ""},
    {"Pesquisa de novo", clica("BtPesq"), "Pesquisa", {"BtVoltar"}, {}, "GridFiliais", ""},
    {"Voltar", clica("BtVoltar"), "", kOciosoCadastro, {}, "BtInc", ""},
    {"Consulta de novo", clica("BtCons"), "Consulta", consultaAberta, {"CodEmpresa"}, "CodEmpresa", ""},
    {"código 2 confirmado com Ok",
     [this] {
       // The code is typed without Enter, so Ok alone has to confirm it and open the branch.
       QTest::keyClicks(ed("CodEmpresa"), QStringLiteral("2"));
       teste::clica(bt("BtOk"));
       processa();
     },
     "Consulta", kNavegandoCadastro, {"btnIncluirLogo"}, "BtProximo", "02"},
    {"Cancelar a consulta", clica("BtCancelar"), "", kOciosoCadastro, {}, "BtInc", ""},
  };
  for (const Passo& p : passos) {
    SCOPED_TRACE(p.nome);
    p.acao();
    PConfereEstadoCadastro(j, cadastro->statusTexto(), kBotoesCadastro, campos,
                           {p.status, p.habilitados, p.abertos, p.foco});
    // The code on screen shows which branch is loaded, which the buttons cannot: 01 and 02 have
    // the same ones enabled.
    EXPECT_EQ(ed("CodEmpresa")->text(), QString::fromLatin1(p.codigo));
    // Drains and checks after each step, so an unexpected message is reported under the step that
    // caused it.
    EXPECT_EQ(novasMensagens(), QStringList());
  }
  EXPECT_EQ(novasMensagens(), QStringList());
  // The walk enters Inclusão, Alteração and Exclusão but leaves each without confirming, so both
  // branches must still be there and no third one.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM FILIAIS"), 2);
}

}  // namespace

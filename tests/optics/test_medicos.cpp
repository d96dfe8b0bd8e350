// The doctors register: its numbering, its checks and writes, the register
// window driven as the user does, and the name search.
#include "../registers/UPassosJanelaCadastro.h"
#include "UApoioCadastros.h"
#include "UCliqueUsuario.h"
#include "UGestosUsuario.h"
#include "UDestinoImpressaoTeste.h"
#include "UFormatoDicionario.h"
#include "reporting/textprint/UPrintFast.h"
#include "core/controles/UExecutorModal.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "optics/medicos/UFormMedicos.h"
#include "registers/lugares/UCadCid.h"
#include "optics/medicos/UFormPesquisaMedicos.h"
#include "optics/medicos/UMedicoBO.h"
#include "optics/receitas/UFormReceitas.h"
#include <QComboBox>
#include <QAbstractItemView>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// Fixture for the tests that start from an empty register. It supplies the state and city that a
// doctor row refers to, and leaves the doctors to each test: medico() writes a row straight to the
// table, while preenche() goes through the fields of the open window, so its values still have to
// pass the window's checks.
class Medicos : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    // The matching clause updates the row when the key is already there, so set-up works whether
    // or not the database comes with this state. The state goes in before the city that names it.
    executar("update or insert into ESTADOS (ESTADO) values ('SP') matching (ESTADO)");
    executar("update or insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('00001', 'SAO PAULO', 'SP') "
             "matching (CODCIDADE)");
  }
  // Inserts a doctor behind the window's back. The arguments are joined into the SQL as they
  // stand, so they must hold no apostrophe, and the code is stored without padding: pass all eight
  // digits where the window is to find the doctor by code.
  void medico(const QString& codigo, const QString& crm, const QString& nome)
  {
    executar("insert into MEDICO (CODIGO, CRM, NOME, ENDERECO, CEP, BAIRRO, CODCIDADE, CODESTADO) values ('" + codigo +
             "', '" + crm + "', '" + nome + "', 'RUA X', '01001000', 'CENTRO', '00001', 'SP')");
  }
  // Gives the result rows as one string separated by commas; a single row comes back with no
  // comma, which lets a test compare a whole record in one go.
  QString lista(const QString& sql) { return teste::linhasConsulta(conexao(), sql).join(','); }
  // Fills the window's fields of a new doctor.
  void preenche(const char* crm, const char* nome)
  {
    // Codigo, Telefone and Clinica are not touched here, so whatever they hold before the call
    // stays. Tests that need a phone or a clinic set it after this call.
    ed("CRM")->setText(QString::fromLatin1(crm));
    ed("Nome")->setText(QString::fromLatin1(nome));
    ed("Endereco")->setText(QStringLiteral("RUA DAS FLORES, 10"));
    ed("Cep")->setText(QStringLiteral("01001000"));
    ed("Bairro")->setText(QStringLiteral("CENTRO"));
    ed("Estado")->setText(QStringLiteral("SP"));
    // Typed short on purpose: the window has to complete it, and the saved record is later
    // expected to carry 00001.
    ed("CodCidade")->setText(QStringLiteral("1"));
  }
};

} // namespace

// Both numberings, over numeric codes only, refused when full.
TEST_F(Medicos, NumeracaoUnicaOuPorFilial)
{
  TMedicoBO bo(conexao());
  // With porFilial 0 the highest code of the whole table is followed: 00000003 and 00000009 give
  // 00000010. With 1 the first two digits are the branch and only its own codes count: with
  // 01000005 and 02000009 present, branch 01 gets 01000006 and branch 02 gets 02000010. The branch
  // range ends at 01999999 and the single one at 99999999; past them the call must refuse rather
  // than wrap or widen the code.
  const struct {
    int porFilial;
    QStringList existentes;
    const char* filial;
    const char* esperado; // "" when refused
  } casos[] = {
    {0, {}, "01", "00000001"},
    {1, {}, "01", "01000001"},
    {0, {"00000009", "00000003"}, "01", "00000010"},
    {0, {"00000009", "ABC"}, "01", "00000010"}, // a code that is no number is passed over
    {1, {"01000005", "02000009"}, "01", "01000006"},
    {1, {"01000005", "02000009"}, "02", "02000010"},
    {1, {"01999999"}, "01", ""},
    {0, {"99999999"}, "01", ""},
  };
  for (const auto& c : casos) {
    // Each case starts from an empty table, since a code left by the case before would raise the
    // highest one found.
    executar("delete from MEDICO");
    // The numbering mode is a setting in the database. One business object serves all the cases,
    // so the expected codes hold only if the setting is read at the call and not kept from
    // construction.
    executar("update PARACAD set CODMEDICOEMP = " + QString::number(c.porFilial));
    // Gives each inserted doctor a different CRM, so that the rows of a case differ in more than
    // their code.
    int crm = 1;
    for (const QString& codigo : c.existentes) medico(codigo, QString::number(crm++), "M" + codigo);
    QString obtido;
    // The refusal arrives as a message caught by mensagemDe, not as a return value. obtido is
    // declared inside the loop, so a refused case cannot show the code of the previous one.
    const QString erro = mensagemDe([&] { obtido = bo.FProximoCodigo(QString::fromLatin1(c.filial)); });
    // Tests the first character: an empty string literal starts with its terminator, which selects
    // the refusal branch.
    if (*c.esperado) {
      EXPECT_EQ(obtido, QString::fromLatin1(c.esperado)) << c.existentes.join(',').toStdString();
    } else {
      EXPECT_EQ(erro, msgmedico::kCodigosEsgotados) << c.existentes.join(',').toStdString();
    }
  }
}

TEST_F(Medicos, ChecagensDoBO)
{
  TMedicoBO bo(conexao());
  medico("00000001", "12345", "DR A");
  EXPECT_TRUE(bo.FCrmEmUso("12345"));
  // The second argument leaves that doctor out of the search. Without it, saving an alteration
  // with an unchanged CRM would be refused because of the doctor's own row.
  EXPECT_FALSE(bo.FCrmEmUso("12345", "00000001")); // the doctor's own CRM on alteration
  EXPECT_FALSE(bo.FCrmEmUso("54321"));
  // The city is looked up together with the state: code 1 becomes 00001 and exists in SP, yet with
  // an empty state or with RJ it counts as not registered. An apostrophe gets the invalid message
  // of its own field, which is distinct from the not-registered one. An empty city is told apart
  // from an unknown one such as 00002.
  const struct {
    const char* estado;
    const char* cidade;
    QString msgEstado, msgCidade;
  } casos[] = {
    {"SP", "1", QString(), QString()},
    {"", "1", msgmedico::kEstadoBranco, msgmedico::kCidadeNaoCadastrada},
    {"RJ", "1", msgmedico::kEstadoNaoCadastrado, msgmedico::kCidadeNaoCadastrada},
    {"S'", "1", msgmedico::kEstadoInvalido, msgmedico::kCidadeNaoCadastrada},
    {"SP", "", QString(), msgmedico::kCidadeBranco},
    {"SP", "1'", QString(), msgmedico::kCidadeInvalida},
    {"SP", "00002", QString(), msgmedico::kCidadeNaoCadastrada},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(bo.FValidaEstado(c.estado), c.msgEstado) << c.estado;
    EXPECT_EQ(bo.FValidaCidade(c.estado, c.cidade), c.msgCidade) << c.estado << c.cidade;
  }
  // Pads on the left to eight digits: 25 gets six zeros in front.
  EXPECT_EQ(TMedicoBO::FCodigoCompleto("25"), "00000025");
}

TEST_F(Medicos, JanelaIncluiAlteraEExclui)
{
  auto* j = abre<TFormMedicos>([] { return new TFormMedicos(); });
  EXPECT_EQ(j->windowTitle(), QString::fromUtf8("Cadastro de Médicos"));
  // An empty register refuses what needs a doctor.
  const struct {
    // Each button is paired with the verb its refusal must contain, so a button wired to the wrong
    // operation shows up as a wrong sentence.
    const char* botao;
    const char* verbo;
  } vazios[] = {{"BtAlt", "alterar"}, {"BtExc", "excluir"}, {"BtCons", "consultar"}, {"BtPesq", "pesquisar"},
                {"BtLista", "listar"}};
  for (const auto& v : vazios) {
    bt(v.botao)->click();
    EXPECT_EQ(ultimaMensagem(), "Nenhum registro para " + QString::fromLatin1(v.verbo) + ".") << v.botao;
  }
  bt("BtInc")->click();
  EXPECT_EQ(ed("Codigo")->text(), "00000001");
  EXPECT_FALSE(ed("Codigo")->isEnabled());
  // Each check stops Ok with its message; nothing is written.
  const struct {
    const char* campo;
    const char* valor;
    QString mensagem;
  } checagens[] = {
    {"CRM", "", QStringLiteral("O campo CRM não pode ficar em branco.")},
    {"Nome", "", QStringLiteral("O campo nome não pode ficar em branco.")},
    {"Endereco", "", QString::fromUtf8("O campo endereço não pode ficar em branco.")},
    {"Cep", "0100100", msgmedico::kCepInvalido},
    {"Bairro", "", QStringLiteral("O campo bairro não pode ficar em branco.")},
    {"Estado", "", msgmedico::kEstadoBranco},
    {"Estado", "RJ", msgmedico::kEstadoNaoCadastrado},
    {"CodCidade", "7", msgmedico::kCidadeNaoCadastrada},
  };
  // All the fields are filled again before one is spoilt, so each round has a single fault and the
  // message can only come from that field. 0100100 fails for having seven digits, and city 7
  // because SP has no such code.
  for (const auto& c : checagens) {
    preenche("11111", "DR NOVO");
    ed(c.campo)->setText(QString::fromLatin1(c.valor));
    bt("BtOk")->click();
    EXPECT_EQ(ultimaMensagem(), c.mensagem) << c.campo;
  }
  // Counted once after the whole loop: a single row written by any of the refused attempts would
  // show here.
  EXPECT_EQ(contagem("select count(*) from MEDICO"), 0);
  // The postal code's address fills the fields.
  executar("insert into CEP (CEP, TIPOLOC, RUA, BAIRRO1, UF, CIDADE) values ('01310100', 'AV', 'PAULISTA', "
           "'BELA VISTA', 'SP', 'SAO PAULO')");
  // Emptied first, so that what is read after the click must come from the postal code. The type
  // AV and the street PAULISTA are joined as "AV. PAULISTA", and the city name with its state is
  // turned back into the code 00001.
  for (const char* campo : {"Endereco", "Bairro", "Estado", "CodCidade"}) ed(campo)->clear();
  ed("Cep")->setText(QStringLiteral("01310100"));
  bt("BtCep")->click();
  EXPECT_EQ(ed("Endereco")->text(), "AV. PAULISTA");
  EXPECT_EQ(ed("Bairro")->text(), "BELA VISTA");
  EXPECT_EQ(ed("CodCidade")->text(), "00001");
  ed("Cep")->setText(QStringLiteral("99999999"));
  bt("BtCep")->click();
  EXPECT_EQ(ultimaMensagem(), msgmedico::kCepNaoEncontrado);
  // The city button opens the cities register once.
  bt("BtCidade")->click();
  bt("BtCidade")->click();
  EXPECT_EQ(j->findChildren<TCadCid*>().size(), 1);
  // Deleting the child also takes it off the parent's list, so the cities window is gone before
  // the inclusion goes on.
  delete j->findChild<TCadCid*>();
  // The name goes in in lower case and the phone with its punctuation, to show what saving
  // changes: the record must hold DR NOVO and the bare digits 1133334444.
  preenche("11111", "dr novo");
  ed("Telefone")->setText(QStringLiteral("(11) 3333-4444"));
  bt("BtOk")->click();
  EXPECT_EQ(lista("select CODIGO || '|' || CRM || '|' || NOME || '|' || CEP || '|' || TELEFONE || '|' || CODCIDADE "
                  "from MEDICO"),
            "00000001|11111|DR NOVO|01001000|1133334444|00001");
  // Still in inclusion, with the next code.
  EXPECT_EQ(ed("Codigo")->text(), "00000002");
  // The CRM belongs to doctor 00000001 by now. The refusal empties the CRM field, and preenche()
  // below fills it again, so the same inclusion can carry on.
  preenche("11111", "DR REPETIDO");
  bt("BtOk")->click();
  EXPECT_EQ(ultimaMensagem(), msgmedico::kCrmCadastrado);
  EXPECT_TRUE(ed("CRM")->text().isEmpty());
  preenche("22222", "DR DOIS");
  bt("BtOk")->click();
  preenche("33333", "DR TRES");
  bt("BtOk")->click();
  // The rest of the test relies on exactly these doctors: 00000001, 00000002 with CRM 22222, and
  // 00000003 with CRM 33333.
  EXPECT_EQ(contagem("select count(*) from MEDICO"), 3);
  bt("BtCancelar")->click();

  // Consultation of a code typed short, then alteration keeping the own CRM.
  bt("BtCons")->click();
  // Leaving the field is what completes the code and loads the doctor; setting the text alone
  // would not stand for the user's action.
  saiCom(ed("Codigo"), QStringLiteral("2"));
  EXPECT_EQ(ed("Codigo")->text(), "00000002");
  EXPECT_EQ(ed("Nome")->text(), "DR DOIS");
  bt("BtAlt")->click();
  ed("Clinica")->setText(QStringLiteral("CLINICA DOIS"));
  bt("BtOk")->click();
  EXPECT_EQ(valor("select CLINICA from MEDICO where CODIGO = '00000002'").toString(), "CLINICA DOIS");
  bt("BtAlt")->click();
  // This CRM belongs to doctor 00000003. The alteration just before kept 22222 and was accepted,
  // so together they show that only another doctor's CRM is refused.
  ed("CRM")->setText(QStringLiteral("33333"));
  bt("BtOk")->click();
  EXPECT_EQ(ultimaMensagem(), msgmedico::kCrmCadastrado);
  bt("BtCancelar")->click();

  // A doctor named on a prescription is kept, with the reason (the database
  // has no foreign key where the program runs with offline integration).
  executar("insert into CLIENTE (CODCLIENTE, NOME) values ('00000001', 'PACIENTE')");
  executar("insert into CAB_RECEITAOFTALMOLOGICA (CODIGO, CODEMPRESA, CODPEDIDO, TIPOPEDIDO, NUMRECEITA, "
           "CODCLIENTE, CODMEDICO) values ('1', '01', '000001', '55', 1, '00000001', '00000003')");
  bt("BtCons")->click();
  saiCom(ed("Codigo"), QStringLiteral("3"));
  // The answer to the confirmation has to be set before the click, because the question is asked
  // and answered while the click is being handled.
  mensagens->responder(true);
  bt("BtExc")->click();
  EXPECT_EQ(contagem("select count(*) from MEDICO where CODIGO = '00000003'"), 1);
  // The message has two lines, first the failed operation and then its reason. The user has
  // already confirmed by then, so it is the last message, after the question.
  EXPECT_EQ(ultimaMensagem(), msgmedico::kErroExclusao + '\n' + msgmedico::kEmReceita);
  bt("BtCancelar")->click();

  // Deleting a doctor in the middle shows the next one by code.
  bt("BtCons")->click();
  saiCom(ed("Codigo"), QStringLiteral("2"));
  mensagens->responder(true);
  bt("BtExc")->click();
  EXPECT_EQ(contagem("select count(*) from MEDICO where CODIGO = '00000002'"), 0);
  // Codes 00000001 and 00000003 are left once 00000002 goes; the window must move forward to the
  // next code and not back to the first.
  EXPECT_EQ(ed("Codigo")->text(), "00000003");

  // A write the database refuses: the operation's sentence, a line break and
  // the cause; the mode and the fields stay as they were.
  executar("create exception E_MEDICO_RECUSADO 'recusado pelo banco'");
  // From here on each insert and update on MEDICO raises the exception, through to the end of the
  // test. The rows set up earlier are not affected.
  executar("create trigger T_MEDICO_RECUSA for MEDICO before insert or update as begin exception "
           "E_MEDICO_RECUSADO; end");
  const struct {
    const char* botao;
    const char* status;
    QString frase;
  } recusadas[] = {{"BtAlt", "Alteração", msgmedico::kErroAlteracao}, {"BtInc", "Inclusão", msgmedico::kErroInclusao}};
  for (const auto& r : recusadas) {
    // The refused alteration leaves the window in alteration, where BtInc is closed, so the second
    // round must cancel first. In the first round a doctor is on display and BtAlt is already
    // open.
    if (!bt(r.botao)->isEnabled()) bt("BtCancelar")->click();
    bt(r.botao)->click();
    // An alteration already has the doctor's data in its fields. An inclusion starts blank and
    // would stop at the window's own checks, never reaching the trigger.
    if (QString::fromLatin1(r.botao) == u"BtInc") preenche("44444", "DR RECUSADO");
    ed("Clinica")->setText(QStringLiteral("CLINICA NOVA"));
    // Discards the messages gathered so far, so that the next reading holds only what Ok produced.
    novasMensagens();
    bt("BtOk")->click();
    const QStringList caixas = novasMensagens();
    // Must stop the test when it fails, as the lines below read the first message without checking
    // that there is one.
    ASSERT_EQ(caixas.size(), 1) << r.botao;
    EXPECT_TRUE(caixas[0].startsWith(r.frase + '\n')) << caixas[0].toStdString();
    EXPECT_TRUE(caixas[0].contains(QStringLiteral("recusado pelo banco"))) << caixas[0].toStdString();
    EXPECT_EQ(j->statusTexto(), QString::fromUtf8(r.status));
    EXPECT_EQ(ed("Clinica")->text(), "CLINICA NOVA");
    EXPECT_TRUE(ed("Clinica")->isEnabled());
  }
  EXPECT_EQ(contagem("select count(*) from MEDICO where CLINICA = 'CLINICA NOVA'"), 0);
  bt("BtCancelar")->click();
}

// Opened over the customer register (the active MDI child, from which the
// prescriptions came), the doctors register takes that window's level.
TEST_F(Medicos, NivelDaJanelaFilhaAtiva)
{
  QMainWindow principal;
  auto* area = new QMdiArea(&principal);
  principal.setCentralWidget(area);
  auto* clientes = new QWidget;
  clientes->setObjectName(QStringLiteral("FCadClie"));
  area->addSubWindow(clientes)->show();
  principal.show();
  // addSubWindow() wrapped the widget in a QMdiSubWindow and made it the parent, which is why the
  // cast starts from parentWidget(). The register takes its level from the active child, so this
  // has to be settled before it opens.
  area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(clientes->parentWidget()));
  processa();
  nivel = "1";
  // Cleared just before the opening, so that the list holds only the names for which the register
  // itself asks a level. The name asked for is the object name in capitals.
  niveisPedidos.clear();
  abre<TFormMedicos>([] { return new TFormMedicos(); });
  processa();
  ASSERT_FALSE(niveisPedidos.isEmpty());
  EXPECT_EQ(niveisPedidos.last(), "FCADCLIE");
  EXPECT_FALSE(niveisPedidos.contains("FORMMEDICOS"));
  // Level 1 allows looking only: of the six operations, consultation and search stay open.
  EXPECT_EQ(habilitados({"BtInc", "BtAlt", "BtExc", "BtCons", "BtPesq", "BtLista"}), (QStringList{"BtCons", "BtPesq"}));
  janela->close();
  processa();
}

TEST_F(Medicos, PesquisaPeloInicioDoNome)
{
  medico("00000001", "11111", "ANA LIMA");
  medico("00000002", "22222", "ANTONIO REIS");
  medico("00000003", "33333", "BRUNO COSTA");
  TFormPesquisaMedicos d(conexao());
  auto* nome = d.findChild<QLineEdit*>(QStringLiteral("EdNome"));
  auto* grade = d.findChild<QTableWidget*>(QStringLiteral("Grade"));
  const struct {
    const char* texto;
    // Rows expected in the grid for the text. An empty text and a lone % both list all three
    // doctors, the % acting as a wildcard. The text with an apostrophe is searched as a name and
    // finds nobody.
    int linhas;
  } casos[] = {{"AN", 2}, {"", 3}, {"B", 1}, {"Z", 0}, {"%", 3}, {"' OR 1=1", 0}};
  d.show();
  processa();
  for (const auto& c : casos) {
    nome->setFocus();
    // Select all and Backspace clear the previous case's text through the keyboard, since
    // keyClicks() adds to what the field already holds.
    QTest::keyClick(nome, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(nome, Qt::Key_Backspace);
    QTest::keyClicks(nome, QString::fromLatin1(c.texto));
    QTest::keyClick(nome, Qt::Key_Return);
    EXPECT_EQ(grade->rowCount(), c.linhas) << c.texto;
  }
  d.hide();
  // Left by the last case, which found nobody; the % case before it found all three.
  EXPECT_EQ(ultimaMensagem(), msgmedico::kNenhumEncontrado);

  // From the register: F8's dialog hands back the chosen doctor, shown for browsing.
  auto* j = abre<TFormMedicos>([] { return new TFormMedicos(); });
  // Stands in for the modal loop: the register's call to run the dialog lands here, and the value
  // returned is what it sees as the dialog's result. The static cast relies on BtPesq opening this
  // dialog and no other.
  TExecutorModal::setExecutor([](QDialog* dlg) {
    auto* pesquisa = static_cast<TFormPesquisaMedicos*>(dlg);
    pesquisa->show();
    auto* nome = pesquisa->findChild<QLineEdit*>(QStringLiteral("EdNome"));
    // ANT leaves out ANA LIMA, so ANTONIO REIS is the single row that Ok can hand back.
    QTest::keyClicks(nome, QStringLiteral("ANT"));
    QTest::keyClick(nome, Qt::Key_Return);
    teste::clica(pesquisa, "BtOk");
    return pesquisa->result();
  });
  bt("BtPesq")->click();
  EXPECT_EQ(ed("Codigo")->text(), "00000002");
  EXPECT_EQ(ed("Nome")->text(), "ANTONIO REIS");
  EXPECT_TRUE(bt("BtProximo")->isEnabled());
  bt("BtProximo")->click();
  EXPECT_EQ(ed("Codigo")->text(), "00000003");
  bt("BtCancelar")->click();

  // The list: every doctor by name, code, CRM and phone in their columns.
  auto* motor = j->findChild<TPrintFast*>(QStringLiteral("PFormMedicos"));
  ASSERT_NE(motor, nullptr);
  // Has to be on before the list is printed, because the checks below read the lines the engine
  // kept.
  motor->ForcarGuardarConteudo = true;
  int destinos = 0;
  // Replaces the executor of the search, which would cast the destination dialog to the wrong
  // type. destinos counts the times a destination was asked for, and one list must ask once.
  TExecutorModal::setExecutor(
    [&](QDialog* dlg) { return teste::respondeDestino(dlg, QStringLiteral("BtVisualizar"), destinos); });
  bt("BtLista")->click();
  EXPECT_EQ(destinos, 1);
  // The header: the title and, on the right, the logged user.
  EXPECT_FALSE(motor->ConteudoGuardado().filter(QString::fromUtf8("Relação de Médicos")).isEmpty());
  EXPECT_FALSE(motor->ConteudoGuardado().filter(QStringLiteral("ADMIN")).isEmpty());
  // Six zeros in a row pick out the doctors' lines by their codes, such as 00000001, and leave the
  // header lines out.
  const QStringList linhas = motor->ConteudoGuardado().filter(QStringLiteral("000000"));
  ASSERT_EQ(linhas.size(), 3) << motor->ConteudoGuardado().join('\n').toStdString();
  // The eight-digit code runs past the name's column 7: the name follows it.
  EXPECT_TRUE(linhas[0].contains(QStringLiteral("00000001ANA LIMA")));
  // Measured from the start of the code on the same line, so the check holds whatever the left
  // margin: the CRM must begin at least 70 characters further on.
  EXPECT_GE(linhas[1].indexOf(QStringLiteral("22222")) - linhas[1].indexOf(QStringLiteral("00000002")), 70);
  EXPECT_TRUE(linhas[2].contains(QStringLiteral("00000003BRUNO COSTA")));
}

// The phone shows bare digits while it is typed into and its format once left;
// inclusion hints F9 in the status bar; the up arrow leaves the city list only
// while it is closed.
TEST_F(Medicos, TelefoneDicaEListaDeCidades)
{
  // A second city in SP: the checks on the up arrow need a list with two rows to move between.
  executar("update or insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('00002', 'CAMPINAS', 'SP') "
           "matching (CODCIDADE)");
  auto* j = abre<TFormMedicos>([] { return new TFormMedicos(); });
  auto* dica = j->findChild<QLabel*>(QStringLiteral("DicaStatus"));
  ASSERT_NE(dica, nullptr);
  EXPECT_FALSE(dica->isVisible());
  bt("BtInc")->click();
  EXPECT_TRUE(dica->isVisible());
  EXPECT_EQ(dica->text(), QString::fromUtf8("*** Para procurar o endereço pelo CEP - Tecle F9 ***"));

  const struct {
    const char* digitado;
    const char* formatado;
  } telefones[] = {{"(11) 3333-4444", "(11)3333-4444"}, {"11987654321", "(11)98765-4321"}, {"", ""}};
  // The focus goes in, the text is set, and the focus leaves: (11) 3333-4444 becomes
  // (11)3333-4444, without the space, and shows 1133334444 on return. Eleven digits split as
  // 98765-4321 after the area code, and an empty phone stays empty with no bare punctuation.
  // processa() after each move lets the focus events take effect before the text is read.
  for (const auto& t : telefones) {
    QLineEdit* fone = ed("Telefone");
    fone->setFocus();
    processa();
    fone->setText(QString::fromLatin1(t.digitado));
    ed("Endereco")->setFocus();
    processa();
    EXPECT_EQ(fone->text(), QString::fromLatin1(t.formatado)) << t.digitado;
    fone->setFocus();
    processa();
    EXPECT_EQ(fone->text(), FExtraiDigitos(QString::fromLatin1(t.digitado))) << t.digitado;
  }

  // Codes take digits only, the state letters (turned to upper case).
  const struct {
    // The same kind of typing gives different results by field: a1-2b leaves 12 in the city code,
    // s1p leaves SP in the state, and the CRM keeps letters and digits alike, in capitals.
    const char* campo;
    const char* digitado;
    const char* fica;
  } digitacoes[] = {{"CodCidade", "a1-2b", "12"}, {"Estado", "s1p", "SP"}, {"CRM", "ab12", "AB12"}};
  for (const auto& d : digitacoes) {
    QLineEdit* e = ed(d.campo);
    e->clear();
    e->setFocus();
    processa();
    // Typed key by key, as a QLineEdit does not apply its validator to text given through
    // setText().
    QTest::keyClicks(e, QString::fromLatin1(d.digitado));
    EXPECT_EQ(e->text(), QString::fromLatin1(d.fica)) << d.campo;
    e->clear();
  }
  // Moving through the state and city fields may have raised messages; they are dropped so that
  // later checks start from none.
  novasMensagens();

  // F9 goes to the postal code and the hint stays through the inclusion.
  tecla(Qt::Key_F9);
  EXPECT_EQ(foco(), ed("Cep"));
  preenche("11111", "DR NOVO");
  bt("BtOk")->click();
  EXPECT_EQ(contagem("select count(*) from MEDICO"), 1);
  EXPECT_EQ(dica->text(), msgmedico::kDicaCep);

  // The city is entered after the state: with none the state is asked for,
  // with one it is checked first; the focus goes back to the state.
  auto* listaCidades = j->findChild<QComboBox*>(QStringLiteral("CbCidade"));
  // The first three entries must each give one message and send the focus back to the state. Only
  // SP, which is registered, lets the focus reach the city code with no message. An empty state is
  // tried both ways, since the keyboard and the mouse enter the city by different controls.
  const struct {
    const char* estado;
    bool pelaLista;  // the city list clicked, else Tab from the state into the code
    QString mensagem;
  } entradas[] = {
    {"", false, msgmedico::kEstadoAntesDaCidade},
    {"", true, msgmedico::kEstadoAntesDaCidade},
    {"RJ", false, msgmedico::kEstadoNaoCadastrado},
    {"SP", false, QString()},
  };
  for (const auto& e : entradas) {
    ed("Estado")->setText(QString::fromLatin1(e.estado));
    novasMensagens();
    if (e.pelaLista) {
      QTest::mouseClick(listaCidades, Qt::LeftButton);
      processa();
      // Closes the list in case the click left it open, as an open popup would take the keys of
      // the next entry.
      listaCidades->hidePopup();
    } else {
      ed("Estado")->setFocus();
      processa();
      tecla(Qt::Key_Tab);
    }
    processa();
    const QStringList esperadas = e.mensagem.isEmpty() ? QStringList() : QStringList{e.mensagem};
    EXPECT_EQ(novasMensagens(), esperadas) << e.estado << e.pelaLista;
    EXPECT_EQ(foco(), e.mensagem.isEmpty() ? static_cast<QWidget*>(ed("CodCidade")) : ed("Estado"))
      << e.estado << e.pelaLista;
  }
  // Enter from an empty city code opens the list on its first city.
  ed("CodCidade")->clear();
  // With nothing selected beforehand, the index 0 found afterwards proves that Enter chose the
  // first city.
  listaCidades->setCurrentIndex(-1);
  tecla(Qt::Key_Return);
  processa();
  // The window's own focus widget is asked here, because an open popup can hold the application's
  // focus while the combo box keeps the window's.
  EXPECT_EQ(j->focusWidget(), listaCidades);
  EXPECT_TRUE(listaCidades->view()->isVisible());
  EXPECT_EQ(listaCidades->currentIndex(), 0);
  listaCidades->hidePopup();
  EXPECT_TRUE(novasMensagens().isEmpty());

  // The city list: up moves to the previous control when closed, and within
  // the list when it is dropped down.
  ed("Estado")->setText(QStringLiteral("SP"));
  auto* cidades = j->findChild<QComboBox*>(QStringLiteral("CbCidade"));
  ASSERT_NE(cidades, nullptr);
  // Leaving the state with SP loads the list with that state's cities, 00001 and 00002.
  saiCom(ed("Estado"), QStringLiteral("SP"));
  ASSERT_EQ(cidades->count(), 2);
  cidades->setFocus();
  processa();
  tecla(Qt::Key_Up);
  processa();
  EXPECT_NE(foco(), cidades);
  cidades->setFocus();
  // Starts on the second row so that Up has somewhere to go: the open list must move from row 1 to
  // row 0 and stay open, with the focus still on the combo box.
  cidades->setCurrentIndex(1);
  processa();
  cidades->showPopup();
  processa();
  ASSERT_TRUE(cidades->view()->isVisible());
  tecla(Qt::Key_Up);
  processa();
  EXPECT_TRUE(cidades->view()->isVisible());
  EXPECT_EQ(cidades->view()->currentIndex().row(), 0);
  EXPECT_EQ(j->focusWidget(), cidades);
  cidades->hidePopup();

  // Every other mode clears the hint, and so does Cancel.
  bt("BtCancelar")->click();
  EXPECT_TRUE(dica->text().isEmpty());
  EXPECT_FALSE(dica->isVisible());
  bt("BtCons")->click();
  EXPECT_TRUE(dica->text().isEmpty());
}

// ------------------------------------------------------------ states

namespace {

// Fixture for the walks from state to state. It starts with two doctors, 00000001 and 00000002,
// and a customer whose prescriptions can be opened. Its helpers do not act at once: they return
// functions that run later, when a walk reaches their step.
class MedicosEstados : public TesteEstadosCadastro {
protected:
  void SetUp() override
  {
    TesteEstadosCadastro::SetUp();
    executar("update or insert into ESTADOS (ESTADO) values ('SP') matching (ESTADO)");
    executar("update or insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('00001', 'SAO PAULO', 'SP') "
             "matching (CODCIDADE)");
    executar("insert into CLIENTE (CODCLIENTE, NOME) values ('00000002', 'JOAO PACIENTE')");
    for (const char* sql :
         {"insert into MEDICO (CODIGO, CRM, NOME, ENDERECO, CEP, BAIRRO, CODCIDADE, CODESTADO) values ('00000001', "
          "'11111', 'ANA LIMA', 'RUA X', '01001000', 'CENTRO', '00001', 'SP')",
          "insert into MEDICO (CODIGO, CRM, NOME, ENDERECO, CEP, BAIRRO, CODCIDADE, CODESTADO) values ('00000002', "
          "'22222', 'BRUNO COSTA', 'RUA Y', '01001000', 'CENTRO', '00001', 'SP')"})
      executar(sql);
  }
  void TearDown() override
  {
    // The executors set in these tests capture the test's local variables by reference, and those
    // are gone once the body ends. The executor is therefore emptied before the base class closes
    // anything that might run a dialog.
    TExecutorModal::setExecutor({});
    TesteEstadosCadastro::TearDown();
  }
  // The code typed into the focused code field and confirmed with Ok.
  std::function<void()> digitaEOk(const char* codigo)
  {
    return [this, codigo] {
      ASSERT_EQ(foco(), ed("Codigo"));
      QTest::keyClicks(ed("Codigo"), QString::fromLatin1(codigo));
      teste::clica(bt("BtOk"));
      processa();
    };
  }
  // The doctor on display.
  std::function<void()> mostrando(std::function<void()> acao, const char* codigo)
  {
    return [this, acao, codigo] {
      acao();
      EXPECT_EQ(ed("Codigo")->text(), QString::fromLatin1(codigo));
    };
  }
  // Changing nivel alone has no effect on an open window; reactivating it makes the register ask
  // for its level again, as when the user comes back to it.
  std::function<void()> comNivel(const char* n)
  {
    return [this, n] {
      nivel = QString::fromLatin1(n);
      PReativaJanela(janela);
    };
  }
};

} // namespace

// Opened by the prescription window's doctor button and driven from state to
// state at each access level: the buttons the user can press, the fields open
// for typing, the status word and the focus.
TEST_F(MedicosEstados, EstadosPorModoPeloUsuario)
{
  const QStringList botoes = QStringList(kBotoesCadastro) << "BtCep" << "BtCidade";
  const QStringList campos = {"Codigo", "CRM",    "Nome",   "Clinica",   "Cep",     "Telefone",
                              "Endereco", "Bairro", "Estado", "CodCidade", "CbCidade"};
  // All the fields but the first one, the code: it stays closed while a doctor's data are being
  // typed.
  const QStringList aberta = campos.mid(1);
  const QStringList ocioso = kOciosoCadastro;
  const QStringList operando = kOperandoCadastro;
  const QStringList editando = QStringList(operando) << "BtCep" << "BtCidade";
  const QStringList navegando = kNavegandoCadastro;
  const QStringList semProximo = {"BtAlt", "BtExc", "BtCancelar", "BtAnterior", "BtSair"};
  const QStringList semAnterior = {"BtAlt", "BtExc", "BtCancelar", "BtProximo", "BtSair"};
  // Takes the proposed code 00000003 from outside before Ok is pressed. Nothing has been typed in
  // the other fields, so getting the existing-code message, and not one about a blank CRM, shows
  // that the code is checked first. The extra row is deleted again because later steps count on
  // 00000002 being the last doctor.
  const auto outraEstacaoGravaOProposto = [this] {
    EXPECT_EQ(ed("Codigo")->text(), "00000003");
    executar("insert into MEDICO (CODIGO, CRM, NOME, ENDERECO, CEP, BAIRRO, CODCIDADE, CODESTADO) values "
             "('00000003', '33333', 'OUTRA ESTACAO', 'RUA Z', '01001000', 'CENTRO', '00001', 'SP')");
    teste::clica(bt("BtOk"));
    processa();
    EXPECT_EQ(novasMensagens(), QStringList{msgmedico::kCodigoExistente});
    executar("delete from MEDICO where CODIGO = '00000003'");
  };
  const auto simExclui = [this] {
    mensagens->responder(true);
    teste::clica(bt("BtExc"));
    processa();
    EXPECT_EQ(novasMensagens(), QStringList{msgmedico::kConfirmaExclusao});
  };
  // Adds a doctor after the window has opened, to show that the code is looked up in the database
  // at that moment. Enter on the code asks for the confirmation at once, without BtExc or Ok. Two
  // doctors remain afterwards and the fields are blank.
  const auto excluiOTerceiro = [this] {
    executar("insert into MEDICO (CODIGO, CRM, NOME, ENDERECO, CEP, BAIRRO, CODCIDADE, CODESTADO) values "
             "('00000003', '33333', 'CARLA DIAS', 'RUA Z', '01001000', 'CENTRO', '00001', 'SP')");
    mensagens->responder(true);
    digitaEEnter("Codigo", "3")();
    EXPECT_EQ(novasMensagens(), QStringList{msgmedico::kConfirmaExclusao});
    EXPECT_EQ(contagem("select count(*) from MEDICO"), 2);
    EXPECT_TRUE(ed("Nome")->text().isEmpty());
  };
  // Queues a No, so the question is the only message expected and the doctor stays on display for
  // the next step.
  const auto naoExclui = [this] {
    mensagens->responder(false);
    teste::clica(bt("BtExc"));
    processa();
    EXPECT_EQ(novasMensagens(), QStringList{msgmedico::kConfirmaExclusao});
  };
  // Set only at the end of the walk. Without this check the test would pass unnoticed if the
  // prescription dialog never reached the executor.
  bool percorreu = false;
  // One executor serves both dialogs, and it is entered again while still running: the
  // prescription dialog starts the walk, and the F8 and BtPesq steps inside it open the search.
  // The type of the dialog chooses the branch, and any other dialog is rejected at once.
  TExecutorModal::setExecutor([&](QDialog* d) {
    if (auto* pesquisa = qobject_cast<TFormPesquisaMedicos*>(d)) {
      pesquisa->show();
      processa();
      auto* nome = pesquisa->findChild<QLineEdit*>(QStringLiteral("EdNome"));
      // BR matches BRUNO COSTA alone, so the steps that search must end on doctor 00000002.
      QTest::keyClicks(nome, QStringLiteral("BR"));
      QTest::keyClick(nome, Qt::Key_Return);
      teste::clica(pesquisa, QStringLiteral("BtOk"));
      // The dialog closed: the register is the active window again.
      janela->activateWindow();
      processa();
      return pesquisa->result();
    }
    auto* receitas = qobject_cast<TFormReceitas*>(d);
    if (!receitas) return int(QDialog::Rejected);
    receitas->show();
    processa();
    // Read-only here, the prescription tab keeps its doctor button disabled:
    // the register is shown as that button shows it.
    EXPECT_FALSE(receitas->findChild<QPushButton*>(QStringLiteral("BtCadMedico"))->isEnabled());
    auto* medicos = FJanelaUnica<TFormMedicos>();
    // Set before show(), as Qt does not apply a change of modality to a window that is already
    // visible.
    medicos->setWindowModality(Qt::ApplicationModal);
    medicos->show();
    processa();
    EXPECT_TRUE(medicos->isVisible());
    // The shared steps act on janela, and comNivel() reactivates it, so it has to point to this
    // register before the walk starts.
    janela = medicos;
    medicos->activateWindow();
    processa();
    // Each step gives a title, an action, and the expected status, pressable buttons, open fields
    // and focus. A step starts from the state the one before left, so the order cannot be changed
    // freely. Doctor 2 reached by its code has Next open until it is pressed and finds nobody;
    // reached by search, Next is already closed. At the end, deleting 2 shows 1 with both arrows
    // closed, and deleting 1 empties the register and returns it to rest.
    percorre(botoes, campos,
             {
               {"aberta pelo botão da receita", [] {}, {"", ocioso, {}, "BtInc"}},
               {"F2: inclusão no CRM com o código proposto", pressiona(Qt::Key_F2),
                {"Inclusão", editando, aberta, "CRM"}},
               {"Ok com o código gravado por outra estação desiste", outraEstacaoGravaOProposto,
                {"", ocioso, {}, "BtInc"}},
               {"Inclusão", clica("BtInc"), {"Inclusão", editando, aberta, "CRM"}},
               {"Esc cancela a inclusão", pressiona(Qt::Key_Escape), {"", ocioso, {}, "BtInc"}},
               {"F5: consulta pede o código, Ok aberto", pressiona(Qt::Key_F5),
                {"Consulta", operando, {"Codigo"}, "Codigo"}},
               {"código 2 com Ok", mostrando(digitaEOk("2"), "00000002"), {"Consulta", navegando, {}, "BtProximo"}},
               {"Próximo sem médico adiante se fecha", mostrando(clica("BtProximo"), "00000002"),
                {"Consulta", semProximo, {}, ""}},
               {"Anterior mostra o 1 e se fecha", mostrando(clica("BtAnterior"), "00000001"),
                {"Consulta", semAnterior, {}, ""}},
               {"Alteração do médico em tela", clica("BtAlt"), {"Alteração", editando, aberta, "CRM"}},
               {"Ok grava e volta à consulta", mostrando(clica("BtOk"), "00000001"),
                {"Consulta", semAnterior, {}, ""}},
               {"Exclusão do médico em tela perguntada; não", naoExclui, {"Consulta", semAnterior, {}, ""}},
               {"Cancelar", clica("BtCancelar"), {"", ocioso, {}, "BtInc"}},
               {"Alteração sem médico em tela", clica("BtAlt"), {"Alteração", operando, {"Codigo"}, "Codigo"}},
               {"código 1 com Enter abre o médico", digitaEEnter("Codigo", "1"),
                {"Alteração", editando, aberta, "CRM"}},
               {"Ok grava e volta a pedir o código", clica("BtOk"), {"Alteração", operando, {"Codigo"}, "Codigo"}},
               {"Esc cancela", pressiona(Qt::Key_Escape), {"", ocioso, {}, "BtInc"}},
               {"Exclusão sem médico em tela", clica("BtExc"), {"Exclusão", operando, {"Codigo"}, "Codigo"}},
               {"Esc cancela a exclusão", pressiona(Qt::Key_Escape), {"", ocioso, {}, "BtInc"}},
               {"F8: o médico da pesquisa em consulta", mostrando(pressiona(Qt::Key_F8), "00000002"),
                {"Consulta", semProximo, {}, ""}},
               {"Esc com médico em tela cancela", pressiona(Qt::Key_Escape), {"", ocioso, {}, "BtInc"}},
               {"nível 1 ao voltar à janela", comNivel("1"), {"", {"BtCons", "BtPesq", "BtSair"}, {}, "BtCons"}},
               {"Consulta no nível 1", clica("BtCons"), {"Consulta", operando, {"Codigo"}, "Codigo"}},
               {"código 1 com Enter", digitaEEnter("Codigo", "1"),
                {"Consulta", {"BtCancelar", "BtAnterior", "BtProximo", "BtSair"}, {}, "BtProximo"}},
               {"Cancelar no nível 1", clica("BtCancelar"), {"", {"BtCons", "BtPesq", "BtSair"}, {}, "BtCons"}},
               {"nível 2 ao voltar à janela", comNivel("2"),
                {"", {"BtInc", "BtAlt", "BtCons", "BtLista", "BtPesq", "BtSair"}, {}, "BtInc"}},
               {"Pesquisa no nível 2", clica("BtPesq"),
                {"Consulta", {"BtAlt", "BtCancelar", "BtAnterior", "BtSair"}, {}, ""}},
               {"Esc", pressiona(Qt::Key_Escape),
                {"", {"BtInc", "BtAlt", "BtCons", "BtLista", "BtPesq", "BtSair"}, {}, "BtInc"}},
               {"nível 3 ao voltar à janela", comNivel("3"), {"", ocioso, {}, "BtInc"}},
               {"Exclusão pede o código", clica("BtExc"), {"Exclusão", operando, {"Codigo"}, "Codigo"}},
               {"código de outra estação com Enter, sim: volta a pedir o código", excluiOTerceiro,
                {"Exclusão", operando, {"Codigo"}, "Codigo"}},
               {"Esc cancela a exclusão", pressiona(Qt::Key_Escape), {"", ocioso, {}, "BtInc"}},
               {"Consulta", pressiona(Qt::Key_F5), {"Consulta", operando, {"Codigo"}, "Codigo"}},
               {"código 2 com Enter", digitaEEnter("Codigo", "2"), {"Consulta", navegando, {}, "BtProximo"}},
               {"Exclusão do último por código: o anterior em tela", mostrando(simExclui, "00000001"),
                {"Consulta", {"BtAlt", "BtExc", "BtCancelar", "BtSair"}, {}, ""}},
               {"Exclusão do único que resta: volta ao início", simExclui, {"", ocioso, {}, "BtInc"}},
             });
    // Both doctors from the set-up were deleted by the last two steps, and each extra row was
    // removed by the step that added it.
    EXPECT_EQ(contagem("select count(*) from MEDICO"), 0);
    // Esc at rest closes the register.
    tecla(Qt::Key_Escape);
    processa();
    EXPECT_FALSE(medicos->isVisible());
    percorreu = true;
    receitas->hide();
    return int(QDialog::Rejected);
  });
  TFormReceitas receitas;
  // Opens the prescription dialog through the executor, so the whole walk has run by the time this
  // call returns.
  receitas.PConsultaReceitasCliente(conexao(), QStringLiteral("00000002"));
  EXPECT_TRUE(percorreu);
  EXPECT_TRUE(novasMensagens().isEmpty());
}

// "Pesquisa Médicos" opened by the register's search button and driven by the
// user: the buttons that can be pressed, the rows found and the focus after
// each step; Esc gives no doctor back, a double-click hands one back.
TEST_F(MedicosEstados, PesquisaPorEstadosPeloUsuario)
{
  auto* j = abre<TFormMedicos>([] { return new TFormMedicos(); });
  struct TPasso {
    const char* nome;
    std::function<void(QDialog*)> acao;
    QStringList habilitados;
    // Rows expected in the grid. This and the focus are not compared for a step that closes the
    // dialog, so 0 and an empty name there only fill the place.
    int linhas;
    const char* foco;
    QStringList mensagens;
  };
  const auto digita = [](const char* texto) {
    return [texto](QDialog* d) {
      auto* nome = d->findChild<QLineEdit*>(QStringLiteral("EdNome"));
      // The typing goes to this field directly, so the focus is checked first: otherwise a user
      // who would have to click into it would go unnoticed.
      ASSERT_TRUE(nome->hasFocus());
      QTest::keyClicks(nome, QString::fromLatin1(texto));
      QTest::keyClick(nome, Qt::Key_Return);
    };
  };
  const auto clicaEm = [](const char* botao) {
    return [botao](QDialog* d) { teste::clica(d, QString::fromLatin1(botao)); };
  };
  // Sends the key to whichever widget has the focus at that moment, which is how the same helper
  // drives the field, the grid and the buttons.
  const auto tecla = [](Qt::Key k) { return [k](QDialog*) { QTest::keyClick(QApplication::focusWidget(), k); }; };
  const QStringList achados = {"BtOk", "BtLimpar", "BtSair"};
  // Captured by reference, so giving it new steps before each click on BtPesq changes the script
  // without setting another executor.
  QList<TPasso> passos;
  TExecutorModal::setExecutor([&](QDialog* d) -> int {
    d->show();
    processa();
    auto* grade = d->findChild<QTableWidget*>(QStringLiteral("Grade"));
    for (const TPasso& p : passos) {
      SCOPED_TRACE(p.nome);
      p.acao(d);
      processa();
      QStringList habilitados;
      for (const char* n : {"BtOk", "BtLimpar", "BtSair"})
        if (teste::podeClicar(d->findChild<QPushButton*>(QString::fromLatin1(n)))) habilitados << n;
      EXPECT_EQ(habilitados, p.habilitados);
      EXPECT_EQ(novasMensagens(), p.mensagens);
      // A closed dialog has no pressable buttons and nothing more to drive; the grid and the focus
      // are compared only while it is open.
      if (!d->isVisible()) break;
      EXPECT_EQ(grade->rowCount(), p.linhas);
      EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(),
                QString::fromLatin1(p.foco));
    }
    // A script that runs out with the dialog still open ends as a refusal, so the register never
    // receives a doctor the steps did not choose.
    if (d->isVisible()) d->reject();
    janela->activateWindow();
    processa();
    return d->result();
  });
  // The text Z is deleted in a step of its own, because typing A after it would search for ZA.
  // Return on the text searches and moves to the grid when something is found; with nothing found
  // the focus stays on the name. Once there are rows, Tab and Return on Ok both just move on, and
  // Esc closes without a choice.
  passos = {
    {"aberta no nome", [](QDialog*) {}, {"BtSair"}, 0, "EdNome", {}},
    {"nome sem médico", digita("Z"), {"BtSair"}, 0, "EdNome", {msgmedico::kNenhumEncontrado}},
    {"texto apagado", [](QDialog* d) {
       auto* nome = d->findChild<QLineEdit*>(QStringLiteral("EdNome"));
       QTest::keyClick(nome, Qt::Key_A, Qt::ControlModifier);
       QTest::keyClick(nome, Qt::Key_Backspace);
       EXPECT_TRUE(nome->text().isEmpty());
     }, {"BtSair"}, 0, "EdNome", {}},
    {"A: um médico, na grade", digita("A"), achados, 1, "Grade", {}},
    {"Limpar", clicaEm("BtLimpar"), {"BtSair"}, 0, "EdNome", {}},
    {"nome vazio: todos", digita(""), achados, 2, "Grade", {}},
    {"Tab passa ao próximo controle", tecla(Qt::Key_Tab), achados, 2, "BtOk", {}},
    {"Enter no Ok também passa adiante", tecla(Qt::Key_Return), achados, 2, "BtLimpar", {}},
    {"Esc fecha sem médico", tecla(Qt::Key_Escape), {}, 0, "", {}},
  };
  teste::clica(j, QStringLiteral("BtPesq"));
  // After Esc the register must be as it was: no status and no doctor.
  EXPECT_EQ(j->statusTexto(), "");
  EXPECT_TRUE(ed("Codigo")->text().isEmpty());
  passos = {
    {"nome vazio: todos", digita(""), achados, 2, "Grade", {}},
    {"duplo clique no segundo",
     [](QDialog* d) { teste::duploClique(d->findChild<QTableWidget*>(QStringLiteral("Grade")), 1, 1); }, {}, 0, "",
     {}},
  };
  teste::clica(j, QStringLiteral("BtPesq"));
  EXPECT_EQ(j->statusTexto(), "Consulta");
  EXPECT_EQ(ed("Codigo")->text(), "00000002");
  EXPECT_EQ(ed("Nome")->text(), "BRUNO COSTA");
  passos = {
    {"nome vazio: todos", digita(""), achados, 2, "Grade", {}},
    {"Enter na grade devolve a linha", tecla(Qt::Key_Return), {}, 0, "", {}},
  };
  // The doctor handed back by the previous search is still on display, and the search button is
  // closed in that state, so Cancel comes first.
  teste::clica(j, QStringLiteral("BtCancelar"));
  teste::clica(j, QStringLiteral("BtPesq"));
  // Nobody moved within the grid, so Return handed back the first row, ANA LIMA.
  EXPECT_EQ(ed("Codigo")->text(), "00000001");
}

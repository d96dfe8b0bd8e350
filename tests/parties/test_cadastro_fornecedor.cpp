// The supplier register window driven offscreen on a real database: the
// buttons each access level and the offline rule leave, inclusion with its
// generated code and a failed inclusion keeping what was typed, the refusals
// of "Ok", consultation by code, by CNPJ/CPF and browsing, alteration,
// deactivation and deletion, the search list, the keys and the name panel
// as a name is typed.
#include "UCadForneTeste.h"
#include "UCliqueUsuario.h"
#include "UGestosUsuario.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UGradeDados.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "parties/URegistroJanelasParties.h"
#include "parties/fornecedores/UFCdForne.h"
#include "core/funcoes/UTexto.h"
#include "parties/pesquisas/UPesqProjeto.h"
#include "registers/master/UFrmCadastro.h"
#include "ui_UFCdForne.h"
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <functional>

namespace {

// The order matters: habilitados() is compared with plain lists, so the expected names must stand
// in the order asked for here. The table below reuses this list as the expected result of level
// "3", where all five are enabled.
const QStringList kBotoesCadForne = {"BtInc", "BtAlt", "BtExc", "BtCons", "BtPesq"};

class CadastroFornecedor : public TesteCadForne {};

// One access level and what it leaves usable. Both lists must keep the order of the names passed
// to habilitados(). When BtCons is not among the enabled ones the test returns before using
// comFornecedor, so its value for level "0" is never compared.
struct TCasoNivelForne {
  const char* nivel;
  QStringList habilitados;
  QStringList comFornecedor;  // "&Alteração" / "&Exclusão" with a supplier consulted
};

class NivelCadForne : public CadastroFornecedor, public ::testing::WithParamInterface<TCasoNivelForne> {};

TEST_P(NivelCadForne, BotoesETeclas)
{
  // The level has to be in place before the window opens, since the buttons are compared right
  // after opening. The check on niveisPedidos then proves that the level was asked for under the
  // window's own name, FCDFORNE.
  nivel = GetParam().nivel;
  abreForne();
  EXPECT_EQ(habilitados(kBotoesCadForne), GetParam().habilitados);
  EXPECT_TRUE(niveisPedidos.contains("FCDFORNE"));
  // With the focus on the window itself the function keys go to it and not to a field. All three
  // are pressed in a row, and the mode must end as "I" where inclusion is allowed and stay empty
  // where it is not, so F3 and F4 may not disturb an inclusion begun by F2.
  j()->setFocus();
  for (int t : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4}) tecla(t);
  EXPECT_EQ(j()->Modo(), GetParam().habilitados.contains("BtInc") ? "I" : "");
  // An inclusion begun by F2 disables its own button and the consultation too. Esc asks before
  // leaving it, so the Yes is queued first. At levels "1" and "0" the mode is still empty and the
  // block is skipped, which leaves no unused answer behind.
  if (!teste::podeClicar(bt("BtInc")) && j()->Modo() == "I") {
    mensagens->responder(true);
    tecla(Qt::Key_Escape);
  }
  // Level "0" ends here, having no way to load a supplier. The other levels go on to show which
  // actions a loaded supplier opens: at level "1" it is loaded, yet neither alteration nor
  // exclusion becomes available.
  if (!teste::podeClicar(bt("BtCons"))) return;
  consulta("12");
  EXPECT_TRUE(j()->Carregado());
  EXPECT_EQ(habilitados({"BtAlt", "BtExc"}), GetParam().comFornecedor);
}

INSTANTIATE_TEST_SUITE_P(Tabela, NivelCadForne,
                         ::testing::Values(TCasoNivelForne{"3", kBotoesCadForne, {"BtAlt", "BtExc"}},
                                           TCasoNivelForne{"2", {"BtInc", "BtAlt", "BtCons", "BtPesq"}, {"BtAlt"}},
                                           TCasoNivelForne{"1", {"BtCons", "BtPesq"}, {}},
                                           TCasoNivelForne{"0", {}, {}}));

TEST_F(CadastroFornecedor, BaseOfflineSoConsulta)
{
  // With this row the window offers consultation and search only, although the access level is not
  // lowered by the test. The table is prepared before the window opens.
  executar("recreate table PARAWEB (CLIENTESERVIDOR varchar(20))");
  executar("insert into PARAWEB values ('CLIENTE')");
  abreForne();
  EXPECT_EQ(habilitados(kBotoesCadForne), (QStringList{"BtCons", "BtPesq"}));
  // The first window is destroyed and its events are drained before the parameter changes, so the
  // second opening starts afresh. CODFORNECEMP "S" then gives back all five buttons while PARAWEB
  // still says CLIENTE.
  delete janela.data();
  processa();
  executar("update PARACAD set CODFORNECEMP = 'S'");
  abreForne();
  EXPECT_EQ(habilitados(kBotoesCadForne), kBotoesCadForne);
}

TEST_F(CadastroFornecedor, InclusaoGeraCodigoEGravaTudo)
{
  // This customer carries the same CNPJ that preencheValido() types, and that is what makes "Ok"
  // ask about linking the two.
  executar("insert into CLIENTE (CODCLIENTE, NOME, CGCCPF) values ('00000007', 'MERCEARIA CLIENTE', '45723174000110')");
  abreForne();
  bt("BtInc")->click();
  EXPECT_EQ(j()->statusTexto(), QString::fromUtf8("Inclusão"));
  EXPECT_EQ(foco(), u()->CGCCPF);
  // The code cannot be typed in an inclusion because the save generates it. Numeric codes here go
  // up to 000020, so the new one is 000021; F00001 does not influence the sequence.
  EXPECT_FALSE(u()->CodFornec->isEnabled());
  preencheValido();
  mensagens->responder(true);  // link the customer with the same CNPJ
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(),
            (QStringList{QString::fromUtf8("Existe um cliente com esse CPF/CNPJ. Deseja fazer a amarração entre o "
                                           "fornecedor que está sendo cadastrado e o cliente?"),
                         QString::fromUtf8("O código do fornecedor MERCEARIA BOA VISTA é '000021'.")}));
  // All columns are joined into one string so that a single comparison covers them. In SQL a null
  // operand makes the whole concatenation null, so a column left unset fails the check as well.
  // The postal code and the telephone are expected as bare digits, without their masks.
  EXPECT_EQ(texto("select NOME || '|' || CODTIPO || '|' || CODCIDADE || '|' || CEP || '|' || FONE || '|' || CONTACX "
                  "|| '|' || CTCTBRED || '|' || CODCLIENTE from FORNECE where CODFORNEC = '000021'"),
            "MERCEARIA BOA VISTA|001|03509|13045210|1932345678|0101001|10|00000007");
  // The link is kept on both sides: the supplier row holds the customer's code and the customer
  // row receives the generated supplier code.
  EXPECT_EQ(texto("select CODFORNEC from CLIENTE where CODCLIENTE = '00000007'"), "000021");
  EXPECT_EQ(texto("select ACAO from MOVLOG"), QString::fromUtf8("Inclusão"));
  // The integration row is the letter of the operation followed by the key, so "I" and "000021"
  // read together as "I000021".
  EXPECT_EQ(texto("select ACAO || CHAVE from MVINTEG"), "I000021");
  // Ready for the next one.
  EXPECT_EQ(j()->Modo(), "I");
  EXPECT_EQ(u()->Nome->text(), "");
}

TEST_F(CadastroFornecedor, InclusaoQueFalhaMantemOQueFoiDigitado)
{
  abreForne();
  bt("BtInc")->click();
  preencheValido();
  // The server refuses the new row (as a trigger of the database would).
  executar("create exception E_FORNECE_TESTE 'Fornecedor recusado pelo servidor'");
  // The trigger is created only after the form is filled, so nothing but the save itself meets the
  // refusal. Its error comes from the server during the insert, past the field checks of "Ok".
  executar("create trigger TR_FORNECE_TESTE for FORNECE before insert as begin exception E_FORNECE_TESTE; end");
  bt("BtOk")->click();
  // Dropped before the assertions, because a failing ASSERT leaves the test at once, and because
  // the second "Ok" further down needs the insert to succeed.
  executar("drop trigger TR_FORNECE_TESTE");
  const QStringList m = novasMensagens();
  ASSERT_FALSE(m.isEmpty());
  // Only the fixed start is compared. What follows the "\r" is not compared, since its wording
  // belongs to the server and its driver.
  EXPECT_TRUE(m.last().startsWith(QString::fromUtf8("Atenção: Ocorreu um erro ao fazer a inclusão do fornecedor : \r")))
    << m.last().toStdString();
  // The three supplier rows of the fixture are still the only ones, and no MOVLOG entry remains
  // for an inclusion that did not happen.
  EXPECT_EQ(valor("select count(*) from FORNECE").toInt(), 3);
  EXPECT_EQ(valor("select count(*) from MOVLOG").toInt(), 0);
  EXPECT_EQ(u()->Nome->text(), "MERCEARIA BOA VISTA");
  EXPECT_EQ(u()->Observacao->toPlainText(), QString::fromUtf8("Entrega às terças."));
  EXPECT_EQ(j()->Modo(), "I");
  // Nothing is typed again before this click, so a fourth row proves that the failed attempt left
  // both the fields and the inclusion in a state that can be saved.
  bt("BtOk")->click();  // the same data saved on the second try
  EXPECT_EQ(valor("select count(*) from FORNECE").toInt(), 4);
}

// One way of spoiling a valid form. The text in nome also becomes the test's name, so it has to be
// unique and made of letters and digits. The function in ajuste runs after preencheValido(), which
// means the field it touches is the only reason for the refusal.
struct TCasoOkForne {
  const char* nome;
  std::function<void(Ui::TFCdForne*)> ajuste;
  const char* mensagem;
  const char* campo;  // the field that takes the focus
};

class OkCadForne : public CadastroFornecedor, public ::testing::WithParamInterface<TCasoOkForne> {};

TEST_P(OkCadForne, RecusaSemGravar)
{
  abreForne();
  bt("BtInc")->click();
  preencheValido();
  GetParam().ajuste(u());
  mensagens->responder(false);  // in case a customer question comes
  bt("BtOk")->click();
  // The messages are compared by the last one only, since a question about a customer may come
  // before the refusal. The list must not be empty, or last() would have nothing to return.
  const QStringList m = novasMensagens();
  ASSERT_FALSE(m.isEmpty());
  EXPECT_EQ(m.last(), QString::fromUtf8(GetParam().mensagem));
  // The field is looked up by its object name, so campo must match the name given in the form. The
  // focus has to land on the field to be corrected, while the row count and the mode show that
  // nothing was saved and the inclusion goes on.
  EXPECT_EQ(foco(), j()->findChild<QWidget*>(GetParam().campo));
  EXPECT_EQ(valor("select count(*) from FORNECE").toInt(), 3);
  EXPECT_EQ(j()->Modo(), "I");
}

// The valid form passes every check, and each row breaks one of them. The number 11222333000181
// belongs to supplier 000012, so typing it is a duplicate, refused under the fixture's own
// parameters. "1304" is refused because a CEP has eight digits.
INSTANTIATE_TEST_SUITE_P(
  Tabela, OkCadForne,
  ::testing::Values(
    TCasoOkForne{"NomeVazio", [](Ui::TFCdForne* u) { u->Nome->clear(); }, "O nome do fornecedor não pode ficar em branco.", "Nome"},
    TCasoOkForne{"NomeComAspas", [](Ui::TFCdForne* u) { u->Nome->setText("D'AVILA"); },
                 "No campo \"Nome\" o caractere \"'\" é considerado inválido para a geração de arquivos\rXML, como a "
                 "NF-e e a integração OFF-Line, por isso deve ser removido. ",
                 "Nome"},
    TCasoOkForne{"CepIncompleto", [](Ui::TFCdForne* u) { u->Cep->setText("1304"); }, "Preencha todos os dígitos do CEP.", "Cep"},
    TCasoOkForne{"CidadeDeOutroEstado", [](Ui::TFCdForne* u) { u->CodCidade->setText("99999"); },
                 "Código da cidade não cadastrado.", "CodCidade"},
    TCasoOkForne{"CnpjDuplicado", [](Ui::TFCdForne* u) { u->CGCCPF->setText("11222333000181"); }, "CNPJ já informado.", "CGCCPF"},
    TCasoOkForne{"SemContaContabil", [](Ui::TFCdForne* u) { u->ContaRedu->clear(); },
                 "Conta contábil não pode ficar em branco.", "ContaRedu"},
    TCasoOkForne{"ContaContabilInexistente", [](Ui::TFCdForne* u) { u->ContaRedu->setText("99"); }, "Conta não cadastrada.", "ContaRedu"},
    TCasoOkForne{"ClienteInexistente", [](Ui::TFCdForne* u) { u->CodCliente->setText("55"); }, "Cliente não cadastrado.", "CodCliente"},
    TCasoOkForne{"ContaCaixaInvalida", [](Ui::TFCdForne* u) { u->ContaCx->setText("0909009"); }, "Conta caixa inválida.", "ContaCx"},
    TCasoOkForne{"EmailInvalido", [](Ui::TFCdForne* u) { u->EMail->setText("compras@"); },
                 "O e-mail informado não é válido ou possui caracteres especiais.", "EMail"}),
  [](const auto& info) { return std::string(info.param.nome); });

// The warnings of the CNPJ/CPF and state registration checks on "Ok": shown
// before the save goes on, or, with PARACAD.BloqCgcInvFor "S", an invalid
// CNPJ/CPF refused without saving.
struct TCasoAvisoForne {
  const char* nome;
  QStringList parametros;  // run before the window opens
  std::function<void(Ui::TFCdForne*)> ajuste;
  // The complete list in the order shown, including the final message with the generated code when
  // the save goes through.
  QStringList mensagens;
  const char* cgcGravado;  // empty: nothing saved
};

class AvisosCadForne : public CadastroFornecedor, public ::testing::WithParamInterface<TCasoAvisoForne> {};

TEST_P(AvisosCadForne, MostradosNoOk)
{
  const TCasoAvisoForne& c = GetParam();
  // Parameters and customers are written before the window opens, so both the opening and the
  // later checks find them in place.
  for (const QString& sql : c.parametros) executar(sql);
  abreForne();
  bt("BtInc")->click();
  preencheValido();
  c.ajuste(u());
  // Throws away whatever was shown while the form was being filled, so that the comparison after
  // "Ok" holds the messages of that click alone.
  novasMensagens();
  mensagens->responder(false);  // in case a customer question comes
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), c.mensagens);
  // The boxes are searched by text. The title "Alerta" is required of the first expected message,
  // unless that one is the customer question; the message with the generated code is left out of
  // this check, as it is never the first in the table.
  for (const auto& caixa : mensagens->caixas()) {
    if (caixa.texto == c.mensagens.value(0) && !caixa.texto.startsWith("Existe um cliente"))
      EXPECT_EQ(caixa.titulo, "Alerta") << caixa.texto.toStdString();
    // A CNPJ already used is told with the information icon.
    if (caixa.texto.endsWith(QString::fromUtf8(" já informado.")))
      EXPECT_EQ(caixa.tipo, TTipoMensagem::Informacao) << caixa.texto.toStdString();
  }
  // Reads the first character of the text: "" gives the terminating zero and so false, any number
  // gives true. A null pointer may not be used for "nothing saved", because it is dereferenced
  // here.
  const bool grava = *c.cgcGravado;
  EXPECT_EQ(valor("select count(*) from FORNECE").toInt(), grava ? 4 : 3);
  if (grava) {
    EXPECT_EQ(texto("select CGCCPF from FORNECE where CODFORNEC = '000021'"), c.cgcGravado);
  } else {
    // A refusal empties the number and keeps the rest. The field may still show the punctuation of
    // its mask, so everything but digits is removed before comparing with the empty string.
    EXPECT_EQ(foco(), u()->CGCCPF);
    EXPECT_EQ(QString(u()->CGCCPF->text()).remove(QRegularExpression("[^0-9]")), "");
    EXPECT_EQ(u()->Nome->text(), "MERCEARIA BOA VISTA");
  }
  EXPECT_EQ(j()->Modo(), "I");
}

// Last message of each row that saves. It holds both the name typed by preencheValido() and the
// first free code after 000020, so a change in either has to be made here too.
const QString kGravadoForne = QString::fromUtf8("O código do fornecedor MERCEARIA BOA VISTA é '000021'.");

// The invalid numbers miss by a check digit. For 114447770001 the digits work out as 61, so an
// ending of 62 is wrong in the last one; for 123456789 they are 09, so 00 is wrong in the second.
// BLOQUEIACPFCGC decides on a number already in use: with "1" it is told and saved, with "2" it is
// told and refused.
INSTANTIATE_TEST_SUITE_P(
  Tabela, AvisosCadForne,
  ::testing::Values(
    TCasoAvisoForne{"CnpjInvalidoAvisaEGrava", {}, [](Ui::TFCdForne* u) { u->CGCCPF->setText("11444777000162"); },
                    {QString::fromUtf8("CNPJ inválido."), kGravadoForne}, "11444777000162"},
    TCasoAvisoForne{"CpfInvalidoAvisaEGrava", {},
                    [](Ui::TFCdForne* u) {
                      // The person kind is set before the number, since the same field holds
                      // either a CNPJ or a CPF. With "F" the eleven digits are judged as a CPF,
                      // which the wording of the expected message confirms.
                      u->CodTipoPes->setText("F");
                      u->CGCCPF->setText("12345678900");
                    },
                    {QString::fromUtf8("CPF inválido."), kGravadoForne}, "12345678900"},
    TCasoAvisoForne{"InscricaoEmBrancoAvisaEGrava", {}, [](Ui::TFCdForne* u) { u->InscEst->clear(); },
                    {QString::fromUtf8("Atenção: inscrição estadual está em branco."), kGravadoForne},
                    "45723174000110"},
    // The customer question closes the CNPJ/CPF check; the state
    // registration is checked after it.
    TCasoAvisoForne{"PerguntaDoClienteAntesDaInscricaoEmBranco",
                    {"insert into CLIENTE (CODCLIENTE, NOME, CGCCPF) values ('00000007', 'MERCEARIA CLIENTE', "
                     "'45723174000110')"},
                    [](Ui::TFCdForne* u) { u->InscEst->clear(); },
                    {QString::fromUtf8("Existe um cliente com esse CPF/CNPJ. Deseja fazer a amarração entre o "
                                       "fornecedor que está sendo cadastrado e o cliente?"),
                     QString::fromUtf8("Atenção: inscrição estadual está em branco."), kGravadoForne},
                    "45723174000110"},
    TCasoAvisoForne{"CnpjJaUsadoAvisaEGrava", {"delete from PARAFAT", "insert into PARAFAT (BLOQUEIACPFCGC) values ('1')"},
                    [](Ui::TFCdForne* u) { u->CGCCPF->setText("11222333000181"); },
                    {QString::fromUtf8("CNPJ já informado."), kGravadoForne}, "11222333000181"},
    TCasoAvisoForne{"CnpjJaUsadoRecusadoComDois", {"delete from PARAFAT", "insert into PARAFAT (BLOQUEIACPFCGC) values ('2')"},
                    [](Ui::TFCdForne* u) { u->CGCCPF->setText("11222333000181"); }, {QString::fromUtf8("CNPJ já informado.")},
                    ""},
    TCasoAvisoForne{"CnpjInvalidoRecusadoComBloqueio", {"update PARACAD set BLOQCGCINVFOR = 'S'"},
                    [](Ui::TFCdForne* u) { u->CGCCPF->setText("11444777000162"); },
                    {QString::fromUtf8("CNPJ inválido.")}, ""},
    TCasoAvisoForne{"CpfInvalidoRecusadoComBloqueio", {"update PARACAD set BLOQCGCINVFOR = 'S'"},
                    [](Ui::TFCdForne* u) {
                      u->CodTipoPes->setText("F");
                      u->CGCCPF->setText("12345678900");
                    },
                    {QString::fromUtf8("CPF inválido.")}, ""}),
  [](const auto& info) { return std::string(info.param.nome); });

// A customer typed in the customer field with the supplier's own CNPJ/CPF
// (stored with punctuation): the code is padded, the link offered on leaving
// the field and, declined there, offered again by "Ok".
TEST_F(CadastroFornecedor, ClienteDigitadoComOMesmoCnpj)
{
  executar("insert into CLIENTE (CODCLIENTE, NOME, CGCCPF) values ('00000007', 'MERCEARIA CLIENTE', '45.723.174/0001-10')");
  abreForne();
  teste::clica(bt("BtInc"));
  preencheValido();
  const QString pergunta = QString::fromUtf8(
    "O cliente digitado tem o mesmo CPF/CNPJ do fornecedor que está sendo alterado. Deseja fazer a amarração entre eles?");
  EXPECT_EQ(u()->CodCliente->toolTip(),
            QString::fromUtf8("Caso o fornecedor também seja cliente, este campo deverá apontar para o registro "
                              "correspondente na tabela de clientes."));
  // The field is entered, typed in and left with Enter as a user would do, because the padding
  // from "7" to "00000007", the name beside it and the question all come from leaving the field.
  u()->CodCliente->setFocus();
  digita("7");
  mensagens->responder(false);
  tecla(Qt::Key_Return, "\r");
  EXPECT_EQ(u()->CodCliente->text(), "00000007");
  EXPECT_EQ(u()->MostraCliente->text(), "MERCEARIA CLIENTE");
  EXPECT_EQ(novasMensagens(), QStringList{pergunta});
  // A No on leaving the field is not remembered as final, so "Ok" needs an answer of its own. The
  // expected list also shows that the general question about an existing customer does not come
  // when that customer is already in the field.
  mensagens->responder(true);
  teste::clica(bt("BtOk"));
  EXPECT_EQ(novasMensagens(), (QStringList{pergunta, QString::fromUtf8("O código do fornecedor MERCEARIA BOA VISTA é '000021'.")}));
  EXPECT_EQ(texto("select CODCLIENTE from FORNECE where CODFORNEC = '000021'"), "00000007");
  EXPECT_EQ(texto("select CODFORNEC from CLIENTE where CODCLIENTE = '00000007'"), "000021");
}

// Fields left with Enter in an inclusion: where the focus goes after the
// check. The state registration only warned moves it on (a blank one to the
// legal nature, an invalid one to the contact); with PARACAD.BloqIeInvFor
// "S" the registration keeps it. A valid person kind goes to the CNPJ/CPF,
// a cash account found to the second free field.
TEST_F(CadastroFornecedor, CamposDeixadosComEnter)
{
  // Each row sets one parameter, types one text in one field and leaves it with Enter. The
  // registration 110042490115 misses by its last check digit: by the São Paulo rule the first
  // eleven digits call for a 4. The same wrong number is only told with BLOQIEINVFOR "N" and holds
  // the focus with "S".
  const struct {
    const char* caso;
    const char* parametros;  // PARACAD columns set before the window opens
    const char* campo;
    const char* texto;
    QStringList mensagens;
    const char* foco;  // null: any control but the field left
    // Rows that end before this member take "J". The row that gives "" clears the kind, and there
    // an empty CNPJ/CPF brings a second message and keeps the focus; with "J" the same empty field
    // is warned about once and left.
    const char* pessoa = "J";  // the person kind typed before
  } casos[] = {
    {"inscricao em branco avisada", "BLOQIEINVFOR = 'N'", "InscEst", "",
     {QString::fromUtf8("Atenção: inscrição estadual está em branco.")}, "HomePage"},
    {"inscricao invalida avisada", "BLOQIEINVFOR = 'N'", "InscEst", "110042490115",
     {QString::fromUtf8("Inscrição estadual inválida para o estado.")}, "HomePage"},
    {"inscricao isenta", "BLOQIEINVFOR = 'N'", "InscEst", "ISENTO", {}, nullptr},
    {"inscricao em branco bloqueada", "BLOQIEINVFOR = 'S'", "InscEst", "",
     {QString::fromUtf8("Inscrição estadual não pode ficar em branco.")}, "InscEst"},
    {"inscricao invalida bloqueada", "BLOQIEINVFOR = 'S'", "InscEst", "110042490115",
     {QString::fromUtf8("Inscrição estadual inválida para o estado.")}, "InscEst"},
    {"tipo de pessoa", "BLOQIEINVFOR = 'N'", "CodTipoPes", "J", {}, "CGCCPF"},
    {"cidade vazia entra na lista", "BLOQIEINVFOR = 'N'", "CodCidade", "", {}, "MostraCidade"},
    {"conta contabil vazia entra na lista", "BLOQIEINVFOR = 'N'", "ContaRedu", "", {}, "MostraCtCtBred"},
    {"cnpj vazio sem tipo de pessoa", "BLOQCGCINVFOR = 'N'", "CGCCPF", "",
     {QString::fromUtf8("Atenção: CNPJ/CPF não pode ficar em branco."), QString::fromUtf8("CNPJ/CPF não pode ficar em branco.")},
     "CGCCPF", ""},
    {"cnpj vazio com a mascara do tipo de pessoa", "BLOQCGCINVFOR = 'N'", "CGCCPF", "",
     {QString::fromUtf8("Atenção: CNPJ/CPF não pode ficar em branco.")}, nullptr},
    {"conta caixa com o segundo campo livre", "CAMPOLIVREFORN2 = 'REGIAO'", "ContaCx", "0101001", {}, "CampoLivre2"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // The text of the row is placed straight after "set", so it has to be a complete column
    // assignment. It runs before the window is opened anew for the row.
    executar(QStringLiteral("update PARACAD set ") + QString::fromLatin1(c.parametros));
    abreForne();
    teste::clica(bt("BtInc"));
    preencheValido();
    u()->CodTipoPes->setText(QString::fromLatin1(c.pessoa));
    auto* campo = j()->findChild<QLineEdit*>(QString::fromLatin1(c.campo));
    ASSERT_NE(campo, nullptr);
    campo->clear();
    u()->Nome->setFocus();  // the field is entered anew
    campo->setFocus();
    digita(QString::fromLatin1(c.texto));
    tecla(Qt::Key_Return, "\r");
    EXPECT_EQ(novasMensagens(), c.mensagens);
    ASSERT_NE(foco(), nullptr);
    // A null foco stands for rows where only leaving the field matters, as with "ISENTO"; the
    // others name the exact control the focus must reach.
    if (c.foco) EXPECT_EQ(foco()->objectName(), c.foco);
    else EXPECT_NE(foco(), campo);
    // The inclusion is still open, so cancelling asks first and the Yes has to be waiting. The
    // messages of that are then discarded to leave the next row a clean start.
    mensagens->responder(true);
    teste::clica(bt("BtCancelar"));
    novasMensagens();
    delete janela.data();
    processa();
    // The second free field is switched on by one row only and would otherwise stay for rows added
    // after it. The blocking columns are not put back: a row that depends on one states its value
    // itself.
    executar("update PARACAD set CAMPOLIVREFORN2 = null");
  }
}

TEST_F(CadastroFornecedor, ConsultaPorCodigoENavegacao)
{
  abreForne();
  consulta("12");
  // "12" is completed with zeros to the six positions of the key, giving 000012.
  EXPECT_EQ(u()->CodFornec->text(), "000012");
  EXPECT_EQ(u()->Nome->text(), "ALFA COMERCIO");
  EXPECT_EQ(u()->CodCidade->text(), "03509");
  EXPECT_TRUE(j()->Carregado());
  // A consultation only shows data, so there is nothing to confirm, while the neighbours and the
  // actions on the loaded supplier are open.
  EXPECT_FALSE(bt("BtOk")->isEnabled());
  EXPECT_EQ(habilitados({"BtAlt", "BtExc", "BtAnterior", "BtProximo"}),
            (QStringList{"BtAlt", "BtExc", "BtAnterior", "BtProximo"}));
  bt("BtProximo")->click();
  EXPECT_EQ(u()->CodFornec->text(), "000020");
  bt("BtProximo")->click();  // F00001 never takes part
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Próximo fornecedor não encontrado.")});
  // Reaching the end is told but does not unload the supplier, so going back from here continues
  // from 000020 to 000012.
  EXPECT_EQ(u()->CodFornec->text(), "000020");
  bt("BtAnterior")->click();
  EXPECT_EQ(u()->CodFornec->text(), "000012");
  // No answer is queued: leaving a consultation asks nothing and empties the fields.
  tecla(Qt::Key_Escape);
  EXPECT_EQ(j()->Modo(), "");
  EXPECT_EQ(u()->Nome->text(), "");
}

TEST_F(CadastroFornecedor, CodigoInexistenteENaoNumerico)
{
  abreForne();
  consulta("77");
  // An unknown code is told, cleared and the focus returned to the same field, ready for another
  // try.
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Fornecedor não cadastrado.")});
  EXPECT_EQ(u()->CodFornec->text(), "");
  EXPECT_EQ(foco(), u()->CodFornec);
}

TEST_F(CadastroFornecedor, ConsultaPeloCnpjComF5)
{
  abreForne();
  bt("BtCons")->click();
  // F5 moves the search on from the code to the CNPJ/CPF and, pressed again, to the trade name;
  // the hint line announces the next stop.
  tecla(Qt::Key_F5);
  EXPECT_EQ(foco(), u()->CGCCPF);
  EXPECT_EQ(j()->dicaTexto(), "Para procurar pelo Nome Fantasia aperte F5");
  u()->CGCCPF->setText("11222333000181");
  tecla(Qt::Key_Return, "\r");
  EXPECT_EQ(u()->CodFornec->text(), "000012");
  EXPECT_TRUE(j()->Carregado());
  bt("BtCancelar")->click();
  // Cancelling puts the search back at the code, so this time F5 is needed twice to reach the
  // trade name.
  bt("BtCons")->click();
  tecla(Qt::Key_F5);
  tecla(Qt::Key_F5);
  EXPECT_EQ(foco(), u()->NomeFantasia);
  u()->NomeFantasia->setText("NADA");
  tecla(Qt::Key_Return, "\r");
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Fornecedor não cadastrado com este nome fantasia.")});
}

TEST_F(CadastroFornecedor, AlteracaoComCodigoDigitadoVoltaAEsperarCodigo)
{
  executar("update PARACAD set CODFORNECEMP = 'M'");
  abreForne();
  // With no supplier loaded, alteration first waits for a code. Enter on it loads the supplier,
  // locks the code so that the key cannot change during the edit, and moves to the name.
  bt("BtAlt")->click();
  u()->CodFornec->setText("12");
  u()->CodFornec->setFocus();
  tecla(Qt::Key_Return, "\r");
  EXPECT_EQ(u()->Nome->text(), "ALFA COMERCIO");
  EXPECT_FALSE(u()->CodFornec->isEnabled());
  EXPECT_EQ(foco(), u()->Nome);
  preencheValido();
  // preencheValido() types the CNPJ of a new supplier, so the one already stored for 000012 is put
  // back. The save goes through, which shows that a supplier's own number does not count as a
  // duplicate.
  u()->CGCCPF->setText("11222333000181");
  u()->Nome->setText("ALFA COMERCIO LTDA");
  // The box is the reverse of the column: checked is stored as ATIVO "N".
  u()->Desativado->setChecked(true);
  bt("BtOk")->click();
  EXPECT_EQ(texto("select NOME || '|' || ATIVO from FORNECE where CODFORNEC = '000012'"), "ALFA COMERCIO LTDA|N");
  EXPECT_EQ(texto("select ACAO from MOVLOG"), QString::fromUtf8("Alteração"));
  // An alteration begun by typing the code stays in its mode and frees the code again for the next
  // supplier. One begun from a consulted supplier returns to idle instead, as the next test shows.
  EXPECT_EQ(j()->Modo(), "A");
  EXPECT_TRUE(u()->CodFornec->isEnabled());
  EXPECT_EQ(u()->Nome->text(), "");
}

TEST_F(CadastroFornecedor, AlteracaoDeFornecedorConsultadoVoltaAoInicio)
{
  abreForne();
  consulta("12");
  bt("BtAlt")->click();
  EXPECT_TRUE(u()->Nome->isEnabled());
  preencheValido();
  u()->CGCCPF->setText("11222333000181");
  u()->Nome->setText("ALFA NOVO");
  bt("BtOk")->click();
  EXPECT_EQ(texto("select NOME from FORNECE where CODFORNEC = '000012'"), "ALFA NOVO");
  EXPECT_EQ(j()->Modo(), "");
}

TEST_F(CadastroFornecedor, ExclusaoDesativacaoEClientesVinculados)
{
  // Two different obstacles are prepared: a movement for 000012, which leads to deactivation, and
  // a customer pointing to 000020, which forbids the deletion altogether.
  executar("insert into MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV) "
           "values ('01', 'DP', '1', '000012', '000000000001', '1')");
  executar("insert into CLIENTE (CODCLIENTE, NOME, CODFORNEC) values ('00000003', 'CLIENTE VINCULADO', '000020')");
  abreForne();

  // With movements: deactivated after two yeses.
  consulta("12");
  // The answers are used in the order they were queued: the first confirms the deletion, the
  // second accepts the deactivation offered in its place. The row therefore stays, with ATIVO "N",
  // and the log says "Desativou".
  mensagens->responder(true);
  mensagens->responder(true);
  bt("BtExc")->click();
  EXPECT_EQ(novasMensagens(), (QStringList{QString::fromUtf8("Confirma a exclusão deste fornecedor?"),
                                           QString::fromUtf8("Existem movimentos para este fornecedor.\rDeseja desativá-lo?")}));
  EXPECT_EQ(texto("select ATIVO from FORNECE where CODFORNEC = '000012'"), "N");
  EXPECT_EQ(texto("select ACAO from MOVLOG"), "Desativou");
  EXPECT_EQ(j()->Modo(), "");

  // Pointed to by a customer: refused before any question.
  consulta("20");
  bt("BtExc")->click();
  EXPECT_EQ(novasMensagens(),
            QStringList{QString::fromUtf8("O fornecedor não pode ser excluído porque está vinculado ao(s) cliente(s) abaixo:"
                                          "\r\n\r\n00000003-CLIENTE VINCULADO\r\n\r\nOBS: Listagem limitada a 10 "
                                          "registros por vez.")});
  EXPECT_EQ(valor("select count(*) from FORNECE where CODFORNEC = '000020'").toInt(), 1);

  // Free: deleted by its typed code.
  executar("delete from CLIENTE");
  // No supplier is loaded any more after the refusal, so the button starts an exclusion that waits
  // for a code. The confirmation comes on Enter, which is why the Yes is queued before the key and
  // not before this click.
  bt("BtExc")->click();
  EXPECT_EQ(j()->Modo(), "E");
  u()->CodFornec->setText("20");
  u()->CodFornec->setFocus();
  mensagens->responder(true);
  tecla(Qt::Key_Return, "\r");
  EXPECT_EQ(valor("select count(*) from FORNECE where CODFORNEC = '000020'").toInt(), 0);
  EXPECT_EQ(j()->Modo(), "E");  // waiting for the next code
}

TEST_F(CadastroFornecedor, ListaDePesquisa)
{
  abreForne();
  bt("BtPesq")->click();
  // The list takes the place of the pages with the fields; the two are never expected to be
  // visible together in this test.
  EXPECT_TRUE(u()->GridFornecedor->isVisible());
  EXPECT_FALSE(u()->Paginas->isVisible());
  EXPECT_EQ(foco(), u()->EdPesquisa);
  // Typed in small letters to show that the search field turns them into capitals by itself.
  digita("be");
  EXPECT_EQ(u()->EdPesquisa->text(), "BE");
  tecla(Qt::Key_Return, "\r");
  // An ASSERT, because the Enter that follows picks the current row and would mean nothing without
  // exactly one. Finding rows moves the focus to the grid, so that same key goes there.
  ASSERT_EQ(u()->GridFornecedor->dados()->RecordCount(), 1);
  EXPECT_EQ(foco(), u()->GridFornecedor);
  tecla(Qt::Key_Return, "\r");
  EXPECT_EQ(u()->CodFornec->text(), "000020");
  EXPECT_TRUE(j()->Carregado());
  // A supplier picked from the list is loaded with the mode still "P", not "C", so code that asks
  // whether a supplier is shown should look at Carregado() and not at the mode.
  EXPECT_EQ(j()->Modo(), "P");
  EXPECT_TRUE(u()->Paginas->isVisible());
  EXPECT_FALSE(u()->GridFornecedor->isVisible());

  bt("BtCancelar")->click();
  bt("BtPesq")->click();
  // "COMERC" stands in the middle of ALFA COMERCIO, so the search has to look inside the names to
  // find its one row.
  u()->CkContendo->setChecked(true);
  u()->EdPesquisa->setText("COMERC");
  bt("BtLocalizar")->click();
  EXPECT_EQ(u()->GridFornecedor->dados()->RecordCount(), 1);
  tecla(Qt::Key_Escape);  // as "Voltar"
  EXPECT_FALSE(u()->GridFornecedor->isVisible());
  EXPECT_EQ(j()->Modo(), "");
  // Esc closes the list only; the window itself must still exist.
  EXPECT_TRUE(janela);
}

TEST_F(CadastroFornecedor, EscNaInclusaoPerguntaEOciosoFecha)
{
  abreForne();
  bt("BtInc")->click();
  mensagens->responder(false);
  tecla(Qt::Key_Escape);
  EXPECT_EQ(j()->Modo(), "I");
  mensagens->responder(true);
  tecla(Qt::Key_Escape);
  // The same question twice, once for the No that kept the inclusion and once for the Yes that
  // left it.
  EXPECT_EQ(novasMensagens(), QStringList(2, QString::fromUtf8("Deseja realmente abortar esta operação?")));
  EXPECT_EQ(j()->Modo(), "");
  // Once idle, Esc on the window closes it without a question. It may be hidden or already
  // destroyed by the time of the check, and the condition accepts both.
  j()->setFocus();
  tecla(Qt::Key_Escape);
  processa();
  EXPECT_FALSE(janela && janela->isVisible());
}

TEST_F(CadastroFornecedor, CidadePedeEstadoCadastrado)
{
  abreForne();
  bt("BtInc")->click();
  u()->Estado->setText("XX");
  // Entering the city is what checks the state, since cities are looked up within it. An unknown
  // state sends the focus back and is emptied, and the events are processed first so that the
  // returned focus is the one compared.
  u()->CodCidade->setFocus();
  processa();
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("O estado não está cadastrado.")});
  EXPECT_EQ(foco(), u()->Estado);
  EXPECT_EQ(u()->Estado->text(), "");
  // Enter on the empty state: its own check speaks, once.
  tecla(Qt::Key_Return, "\r");
  processa();
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("O estado não pode ficar em branco.")});
  EXPECT_EQ(foco(), u()->Estado);
  u()->Estado->setText("SP");
  u()->CodCidade->setFocus();
  processa();
  // With "SP" the city accepts the focus silently and shows its own hint.
  EXPECT_EQ(novasMensagens(), QStringList{});
  EXPECT_EQ(j()->dicaTexto(), QString::fromUtf8("Clique no botão ao lado ou aperte F2 para incluir uma cidade."));
}

TEST_F(CadastroFornecedor, RodaDoMouseComoSetas)
{
  abreForne();
  bt("BtInc")->click();
  u()->Nome->setFocus();
  // The second QPoint is the angle delta, and a positive 120 is one notch of the wheel turned up.
  // sendEvent() delivers at once, so the focus can be checked on the very next line.
  QWheelEvent roda(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                   false);
  QApplication::sendEvent(u()->Nome, &roda);
  EXPECT_EQ(foco(), u()->CGCCPF);  // as the Up arrow: the previous field
}

// The name panel follows the name as it is kept: in capitals, the last
// letter typed included.
TEST_F(CadastroFornecedor, PainelDoNomeEmMaiusculasAoDigitar)
{
  abreForne();
  bt("BtInc")->click();
  u()->Nome->setFocus();
  const QString digitado = QStringLiteral("Mercearia bOa Vista 2");
  // One letter at a time, comparing after each, so that a panel lagging one key behind is caught.
  // After "Mer" the field must hold "MER" and the panel must end in " - MER". The code is read
  // from its field instead of being written here.
  for (int i = 0; i < digitado.size(); ++i) {
    digita(digitado.mid(i, 1));
    const QString ate = digitado.left(i + 1).toUpper();
    SCOPED_TRACE(ate.toStdString());
    ASSERT_EQ(u()->Nome->text(), ate);
    EXPECT_EQ(u()->PainelNome->text(), u()->CodFornec->text() + " - " + ate);
  }
}

// Opened from the window catalogue; every step done by clicks, keys and
// typing, then the buttons and the key fields against each mode: idle,
// inclusion, consultation waiting for a code and with a supplier loaded,
// alteration of a loaded one and waiting for a code, exclusion waiting, the
// search list and a supplier picked from it.
TEST_F(CadastroFornecedor, EstadosPeloUsuario)
{
  // The catalogue can only create windows already registered, so this comes before the request by
  // name.
  PRegistraJanelasParties();
  abre<QWidget>([] { return TCatalogoJanelas::criar(QStringLiteral("FCdForne"), nullptr); });
  ASSERT_NE(j(), nullptr);
  // "H" enabled, "D" disabled, "O" not shown.
  const QStringList nomes = {"BtInc",  "BtAlt",    "BtExc",   "BtCons",     "BtAnterior", "BtProximo",
                             "BtImportar", "BtLista", "BtPesq", "BtProcura", "BtEtiqueta", "BtOk",
                             "BtCancelar", "BtSair",  "BtVoltar", "CodFornec", "Nome",      "CGCCPF",
                             "GridFornecedor", "EdPesquisa"};
  auto estado = [&] {
    QStringList r;
    for (const QString& n : nomes) {
      QWidget* c = j()->findChild<QWidget*>(n);
      // Visibility is tested first, so a hidden control gives "O" whether enabled or not. In Qt a
      // control inside a hidden parent is not visible either, which is why the fields read "O"
      // while the search list covers them.
      r << n + (c->isVisible() ? (c->isEnabled() ? ":H" : ":D") : ":O");
    }
    return r.join(' ');
  };
  // The letters of each name, in the order above.
  auto esperado = [&](const char* letras) {
    QStringList r;
    // The loop runs over the names, so each string of letters needs one letter per name, twenty at
    // present. A new name needs a letter at the same position in all of them.
    for (int i = 0; i < nomes.size(); ++i) r << nomes[i] + QLatin1Char(':') + QLatin1Char(letras[i]);
    return r.join(' ');
  };
  //                           IAECapIlPsEOCSVcnCGe
  const char* ocioso        = "HHHHDDDHHHHDDHODDDOO";
  // It differs from an alteration in progress by one letter: BtImportar is open here and closed
  // there.
  const char* inclusao      = "DDDDDDHDDDDHHHODHHOO";
  // Shared by consultation, alteration and exclusion while they wait: only the code, "Ok", cancel
  // and exit are open.
  const char* esperaCodigo  = "DDDDDDDDDDDHHHOHDDOO";
  const char* consultado    = "DHHDHHDDDDDDHHODDDOO";
  const char* alterando     = "DDDDDDDDDDDHHHODHHOO";
  const char* lista         = "OOOOOOOOOOODDOHOOOHH";
  // Rows in the grid open "Ok" and cancel; before a search the list offers only the way back, the
  // search text and the grid.
  const char* listaComLinhas = "OOOOOOOOOOOHHOHOOOHH";
  const QString abortar = QString::fromUtf8("Deseja realmente abortar esta operação?");
  // The steps form one chain: each starts from the state its predecessor left, so they cannot be
  // reordered or removed singly. A null foco leaves the focus unchecked.
  const struct {
    const char* caso;
    std::function<void()> acao;
    const char* letras;
    const char* foco;
    const char* modo;
    QStringList mensagens;
  } passos[] = {
    {"ocioso", [] {}, ocioso, "BtInc", "", {}},
    {"inclusao", [this] { teste::clica(bt("BtInc")); }, inclusao, "CGCCPF", "I", {}},
    {"Esc na inclusao pergunta e volta ao ocioso",
     [&] {
       mensagens->responder(true);
       tecla(Qt::Key_Escape);
     },
     ocioso, "BtInc", "", {abortar}},
    {"consulta espera um codigo", [this] { teste::clica(bt("BtCons")); }, esperaCodigo, "CodFornec", "C", {}},
    {"codigo digitado e Enter carrega o fornecedor",
     [this] {
       digita("12");
       tecla(Qt::Key_Return, "\r");
     },
     consultado, "BtCancelar", "C", {}},
    {"proximo", [this] { teste::clica(bt("BtProximo")); }, consultado, "BtCancelar", "C", {}},
    {"alteracao do fornecedor carregado", [this] { teste::clica(bt("BtAlt")); }, alterando, "Nome", "A", {}},
    {"Cancelar na alteracao pergunta",
     [&] {
       mensagens->responder(true);
       teste::clica(bt("BtCancelar"));
     },
     ocioso, "BtInc", "", {abortar}},
    {"alteracao espera um codigo", [this] { teste::clica(bt("BtAlt")); }, esperaCodigo, "CodFornec", "A", {}},
    {"Esc na alteracao respondido Nao fica",
     [&] {
       // A No keeps the alteration waiting for its code, which is why the next step can cancel it
       // again.
       mensagens->responder(false);
       tecla(Qt::Key_Escape);
     },
     esperaCodigo, nullptr, "A", {abortar}},
    {"Cancelar respondido Sim",
     [&] {
       mensagens->responder(true);
       teste::clica(bt("BtCancelar"));
     },
     ocioso, "BtInc", "", {abortar}},
    {"exclusao espera um codigo", [this] { teste::clica(bt("BtExc")); }, esperaCodigo, "CodFornec", "E", {}},
    {"Esc na exclusao sem pergunta", [this] { tecla(Qt::Key_Escape); }, ocioso, "BtInc", "", {}},
    {"lista de pesquisa", [this] { teste::clica(bt("BtPesq")); }, lista, "EdPesquisa", "P", {}},
    {"nome procurado",
     [this] {
       digita("alfa");
       tecla(Qt::Key_Return, "\r");
     },
     listaComLinhas, "GridFornecedor", "P", {}},
    {"Enter na grade escolhe", [this] { tecla(Qt::Key_Return, "\r"); }, consultado, "BtCancelar", "P", {}},
    {"Cancelar do escolhido sem pergunta", [this] { teste::clica(bt("BtCancelar")); }, ocioso, "BtInc", "", {}},
    {"Voltar da lista", [this] {
       teste::clica(bt("BtPesq"));
       teste::clica(bt("BtVoltar"));
     },
     ocioso, "BtInc", "", {}},
    {"F2 inclui", [this] { tecla(Qt::Key_F2); }, inclusao, "CGCCPF", "I", {}},
    {"Esc com a lista do tipo aberta so fecha a lista e esvazia o tipo",
     [this] {
       // The type gets a code and then its list is opened. Esc goes to the list's own view and
       // must not reach the window, or the inclusion would ask to be aborted. Expected are the
       // closed list, an emptied code with the focus, and no message.
       u()->CodTipo->setFocus();
       digita("1");
       u()->MostraTipoFor->setFocus();
       u()->MostraTipoFor->showPopup();
       processa();
       teclaEm(u()->MostraTipoFor->view(), Qt::Key_Escape);
     },
     inclusao, "CodTipo", "I", {}},
    {"Esc com a lista da natureza aberta so fecha a lista e esvazia a natureza",
     [this] {
       u()->TipoFornec->setFocus();
       digita("2");
       u()->MostraTipoFornec->setFocus();
       u()->MostraTipoFornec->showPopup();
       processa();
       teclaEm(u()->MostraTipoFornec->view(), Qt::Key_Escape);
     },
     inclusao, "TipoFornec", "I", {}},
  };
  for (const auto& p : passos) {
    SCOPED_TRACE(p.caso);
    p.acao();
    processa();
    // The messages are collected at each step, so one that was not expected is reported in the
    // step that caused it and not in a later one.
    EXPECT_EQ(novasMensagens(), p.mensagens);
    EXPECT_EQ(estado(), esperado(p.letras));
    EXPECT_EQ(j()->Modo(), p.modo);
    if (p.foco) {
      ASSERT_NE(foco(), nullptr);
      EXPECT_EQ(foco()->objectName(), p.foco);
    }
  }
  EXPECT_FALSE(u()->MostraTipoFor->view()->isVisible());
  EXPECT_FALSE(u()->MostraTipoFornec->view()->isVisible());
  EXPECT_EQ(u()->CodTipo->text(), "");
  EXPECT_EQ(u()->TipoFornec->text(), "");
  // The registrations are static and outlive this window, so they are undone by hand.
  TCatalogoJanelas::PLimpa();
  TFPesqProjeto::setPesquisaCliente({});
  TFCdForne::setAbreSelecao({});
}

TEST_F(CadastroFornecedor, ItemDoMenu)
{
  PRegistraJanelasParties();
  EXPECT_TRUE(TCatalogoJanelas::existe("FCdForne"));
  QWidget* w = TCatalogoJanelas::criar("FCdForne", nullptr);
  janela = w;
  EXPECT_EQ(w->windowTitle(), "Cadastro de Fornecedores");
  // A second request returns the existing window, shown by comparing the pointers.
  EXPECT_EQ(TCatalogoJanelas::criar("FCdForne", nullptr), w);  // one window at a time
  // What the start-up registered is not left to the tests that follow.
  TCatalogoJanelas::PLimpa();
  TFPesqProjeto::setPesquisaCliente({});
  TFCdForne::setAbreSelecao({});
}

} // namespace

// "&Sair" in the middle of an inclusion or alteration asks before dropping
// what was typed; No keeps the window open with it. Idle, it just closes.
TEST_F(CadastroFornecedor, SairNoMeioDaOperacaoPergunta)
{
  const QString pergunta = QString::fromUtf8("Deseja realmente abortar esta operação?");
  const struct {
    const char* caso;
    const char* modo;  // "" idle, "I" inclusion, "A" alteration of a consulted supplier
    bool sim;          // the answer given
    QStringList mensagens;
    bool fechada;
  } casos[] = {
    {"ocioso fecha sem perguntar", "", true, {}, true},
    {"inclusao e nao", "I", false, {pergunta}, false},
    {"inclusao e sim", "I", true, {pergunta}, true},
    {"alteracao e nao", "A", false, {pergunta}, false},
    {"alteracao e sim", "A", true, {pergunta}, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    abreForne();
    const QString modo = QString::fromLatin1(c.modo);
    if (modo == "I") {
      teste::clica(bt("BtInc"));
      u()->Nome->setText("MERCEARIA BOA VISTA");
    } else if (modo == "A") {
      consulta("12");
      teste::clica(bt("BtAlt"));
      u()->Nome->setText("ALFA ALTERADA");
    }
    novasMensagens();
    // An answer is queued only where a question is expected; one left over would be taken by the
    // next case.
    if (!c.mensagens.isEmpty()) mensagens->responder(c.sim);
    teste::clica(bt("BtSair"));
    processa();
    EXPECT_EQ(novasMensagens(), c.mensagens);
    // Closed means either destroyed or merely hidden, so the pointer is tested before the window
    // is asked.
    EXPECT_EQ(!janela || !janela->isVisible(), c.fechada);
    if (!c.fechada && janela) {
      // After a No both the mode and the typed name must be untouched.
      EXPECT_EQ(j()->Modo(), modo);
      EXPECT_EQ(u()->Nome->text(), modo == "I" ? "MERCEARIA BOA VISTA" : "ALFA ALTERADA");
    }
    if (janela) delete janela.data();
    // Qt does not run deferred deletions in ordinary event processing, so they are sent
    // explicitly. Otherwise a window closed in this case could still exist when the next one opens
    // its own.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    processa();
  }
}

// Enter walks the fields of an inclusion in their order, from the CNPJ/CPF
// on: a coded field with its code given goes past its list, and a blank state
// registration, only warned about, lets the walk go on to the fields after
// it. Each typed value stays in the field it was typed for.
TEST_F(CadastroFornecedor, EnterPercorreOsCamposNaOrdem)
{
  abreForne();
  teste::clica(bt("BtInc"));
  processa();
  // Each row gives the field expected to have the focus, the text typed and the content to be
  // found afterwards; "3509", for instance, must end as "03509". Fields with a mask have a null
  // content, and two of them are compared by their digits below.
  ASSERT_TRUE(teste::percorreComEnter(janela, {
    {"CGCCPF", "45723174000110", nullptr},
    {"Nome", "MERCEARIA", "MERCEARIA"},
    {"cmbIdentificacao", "", "Comum"},
    {"NomeFantasia", "BOA", "BOA"},
    {"TipoFornec", "1", "1"},
    {"CodTipo", "001", "001"},
    {"Contato", "ZE", "ZE"},
    {"Fone", "1932345678", nullptr},
    {"Fax", "", ""},
    {"Celular", "", ""},
    {"Cep", "13045210", nullptr},
    {"Endereco", "RUA", "RUA"},
    {"Numero", "1", "1"},
    {"Bairro", "CENTRO", "CENTRO"},
    {"Complemento", "", ""},
    {"Estado", "SP", "SP"},
    {"CodCidade", "3509", "03509"},
    {"InscMun", "", ""},
    {"InscEst", "", ""},
    {"HomePage", "site", "site"},
    {"EMail", "", ""},
    {"ContaRedu", "10", "10"},
    {"ContaCx", "0101001", nullptr},
    {"CodCliente", "", ""},  // (Enter on it, empty, opens the customer search)
  }));
  // The blank state registration is warned about twice in the walk, yet neither warning stops it.
  EXPECT_EQ(novasMensagens(), (QStringList{QString::fromUtf8("CEP não encontrado."),
                                           QString::fromUtf8("Atenção: inscrição estadual está em branco."),
                                           QString::fromUtf8("Atenção: inscrição estadual está em branco.")}));
  EXPECT_EQ(FSomenteNumeros(u()->CGCCPF->text()), "45723174000110");
  EXPECT_EQ(FSomenteNumeros(u()->ContaCx->text()), "0101001");
  EXPECT_EQ(u()->MostraTipoFornec->currentIndex(), 0);
  // The inclusion is still open at this point, so a question about abandoning it, should closing
  // the window bring one, finds a Yes waiting.
  mensagens->responder(true);
}

// The addresses of the customer register on a real database, driven
// offscreen: the exits of the billing and delivery groups and of the main
// street, the number rule with and without NF-e, the postal-code fills
// against a local HTTPS server and table CEP, the copies of the main address
// while a customer is included, the checks of the groups at "&OK" and the
// "Endereço único" question.
#include "UCadClieTeste.h"
#include "UCliqueUsuario.h"
#include "ULinhasLegiveis.h"
#include "UServidorHttpTeste.h"
#include "UServidorSmtpTeste.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UExecutorModal.h"
#include "core/funcoes/UFuncoesGradeTexto.h"
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Drives the customer form as a user would, by focus changes, key presses and clicks, and compares
// what can be seen afterwards: the messages, the field texts, the focused widget and the front
// tab. A fixture resets the parameter tables and adds the city and postal-code rows before each
// test. Tests that need other settings run their SQL before the form is opened, the two statements
// here being the ones that put NF-e in use. Calling novasMensagens() hands over the messages
// gathered since its previous call, so a bare call just before the step under test discards the
// earlier ones. The parameterized suites keep one scenario per table row, and the postal-code
// suites add a local HTTPS server to the same fixture.
const QStringList kNFeEndCadClie = {"recreate table PARANFSE (CODEMPRESA varchar(2), TIPOAMBIENTE varchar(1))",
                                    "insert into PARANFSE values ('01', '2')"};

// Shared base of every suite below. Its helpers work on the one open form and expect inclui() or
// abreClie() to have run first.
class EnderecosCadClie : public CadastroCliente {
protected:
  // The base set-up runs before anything else here, and a derived fixture may override single
  // parameters after this one, as the postal-code suite does with BUSCACEPBRASILAPI.
  void SetUp() override
  {
    CadastroCliente::SetUp();
    DataMovAtual = "10/01/2024";
    insereCidadesSP();
    // The statements run in list order, so PARAFAT and PARATLM are emptied before their single row
    // goes in. CONTAGEM (01001) is the city of another state that the SP cases must refuse. The
    // CEP rows cover a street with a kind (13045210), one with a null kind (13045999) and one code
    // held by two rows of different states (32210161). BUSCACEPBRASILAPI = 0 keeps every lookup on
    // this table unless a test turns the service on.
    for (const char* sql : {
           "update or insert into ESTADOS (ESTADO) values ('MG') matching (ESTADO)",
           "insert into CIDADES (CODCIDADE, CIDADE, ESTADO, CODMUNICIPIO) values ('01001', 'CONTAGEM', 'MG', '3118601')",
           "insert into CEP (CEP, TIPOLOC, RUA, BAIRRO1, CIDADE, UF) values ('13045210', 'R', 'DAS FLORES', 'CENTRO', "
           "'CAMPINAS', 'SP')",
           "insert into CEP (CEP, TIPOLOC, RUA, BAIRRO1, CIDADE, UF) values ('13045999', null, 'SEM TIPO', 'BOSQUE', "
           "'CAMPINAS', 'SP')",
           "insert into CEP (CEP, TIPOLOC, RUA, BAIRRO1, CIDADE, UF) values ('32210161', 'AV', 'DIVISA', 'LIMITE', "
           "'CAMPINAS', 'SP')",
           "insert into CEP (CEP, TIPOLOC, RUA, BAIRRO1, CIDADE, UF) values ('32210161', 'AV', 'OUTRA', 'OUTRO', "
           "'CONTAGEM', 'MG')",
           "update PARACAD set BUSCACEPBRASILAPI = 0", "delete from PARAFAT",
           "insert into PARAFAT (BLOQUEIACPFCGC, VENDEAGROTOXICOS) values (null, 'N')", teste::kSemGuardaParatlm, "delete from PARATLM",
           "insert into PARATLM (VALIDADECADASTRO, BLOQUEIACEPNAOCADASTRADO) values (0, 'N')",
           "delete from CAMPOSOBRIGATORIOS"})
      executar(sql);
  }
  // Opens the form and starts an inclusion. Parameter changes come before this call throughout, so
  // that the form is opened with them already in the database.
  void inclui()
  {
    abreClie();
    bt("BtInc")->click();
  }
  // The field left with Enter (or with Tab).
  void sai(QLineEdit* campo, const QString& texto, int teclaSaida = Qt::Key_Return)
  {
    // A widget on a hidden page of a QTabWidget cannot take the keyboard focus at once, so the
    // page that holds the field is brought to the front first.
    for (int i = 0; i < u()->PageCliente->count(); ++i)
      if (u()->PageCliente->widget(i)->isAncestorOf(campo)) u()->PageCliente->setCurrentIndex(i);
    // The focus comes before the text: this way the exit of the previous field and the entry of
    // this one have run before the new value is there, and only the key below makes the form judge
    // it. setText() replaces the whole content and does not emit textEdited.
    campo->setFocus();
    campo->setText(texto);
    // The key goes to whatever has the focus, with the character a real keyboard would send along
    // with it.
    if (teclaSaida == Qt::Key_Tab) tecla(Qt::Key_Tab, "\t");
    else tecla(Qt::Key_Return, "\r");
  }
  // Opens an existing customer for alteration. The code is typed short and completed by the form:
  // "50" stands for the row stored as '00000050', which the test must have inserted beforehand.
  void altera(const char* codigo)
  {
    bt("BtAlt")->click();
    u()->CodCliente->setFocus();
    digita(codigo);
    tecla(Qt::Key_Return, "\r");
  }
  // The object name of the front page, not its caption: "DadInic" holds the main address, "CobEnt"
  // the billing, delivery and NF-e groups.
  QString aba() const { return u()->PageCliente->currentWidget()->objectName(); }
  QString campo(const char* nome) const { return janela->findChild<QLineEdit*>(nome)->text(); }
  // Reads the fields in the order given, so a whole group is compared in one expectation and a
  // failure prints all its values together.
  QStringList textos(std::initializer_list<QLineEdit*> campos) const
  {
    QStringList r;
    for (QLineEdit* e : campos) r << e->text();
    return r;
  }
};

// ------------------------------------------------------------------ exits of the groups

struct TCasoSaidaEndCadClie {
  const char* nome;
  const char* modo;      // "I", "A" or "C"
  const char* campo;     // the field left with Enter
  const char* texto;     // typed into it
  // Runs once the form is in the chosen mode and before the field is left. It writes with
  // setText(), so no exit rule of the fields it fills is triggered.
  std::function<void(Ui::TFCadClie*)> antes;
  const char* mensagem;  // "" none; "XML": the warning of the characters XML refuses
  const char* depois;    // the field's text afterwards
  // Compared in both directions: false demands that the focus has really moved on, not only that
  // nothing was refused.
  bool ficaNoCampo;
};

// Each row of the table below becomes one test, with the database prepared anew by SetUp().
class SaidaEndCadClie : public EnderecosCadClie, public ::testing::WithParamInterface<TCasoSaidaEndCadClie> {};

TEST_P(SaidaEndCadClie, MensagemTextoEFoco)
{
  const TCasoSaidaEndCadClie& c = GetParam();
  // Inserted in all modes, though only "A" and "C" open it. Its main address has a state and a
  // city but no street, and its billing and delivery groups are empty.
  executar("insert into CLIENTE (CODCLIENTE, NOME, PESSOA_FJ, ESTADO, CODCIDADE) values ('00000050', 'JOAO', 'F', 'SP', "
           "'03509')");
  abreClie();
  // Any mode other than "I" and "A" is taken as a consultation, which loads the customer through
  // the same code field.
  if (QString(c.modo) == "I") bt("BtInc")->click();
  else if (QString(c.modo) == "A") altera("50");
  else {
    bt("BtCons")->click();
    u()->CodCliente->setFocus();
    digita("50");
    tecla(Qt::Key_Return, "\r");
  }
  c.antes(u());
  QLineEdit* e = ed(c.campo);
  // A consultation shows the groups disabled: the rule of the mode is what is checked.
  e->setEnabled(true);
  // Drops whatever opening the form, loading the customer and preparing the case produced, so the
  // list below holds only what leaving the field caused.
  novasMensagens();
  sai(e, c.texto);
  // The mark "XML" stands for a text built by the program's own function. It is tied here to the
  // delivery street and to the value RUA "A", so another field or value cannot use the mark
  // without changing this line.
  const QString esperada = QString(c.mensagem) == "XML" ? FMensagemCaracteresXml("RUA \"A\"", "Endereço de entrega")
                                                        : QString::fromUtf8(c.mensagem);
  EXPECT_EQ(novasMensagens(), esperada.isEmpty() ? QStringList{} : QStringList{esperada});
  EXPECT_EQ(e->text(), QString::fromUtf8(c.depois));
  EXPECT_EQ(foco() == e, c.ficaNoCampo);
  // The tab matters only for a refusal, when the user must be brought to the field. The main
  // street is on "DadInic"; the other fields of this table are on "CobEnt".
  if (c.ficaNoCampo && !esperada.isEmpty()) EXPECT_EQ(aba(), e == u()->Endereco ? "DadInic" : "CobEnt");
}

// For the cases that need no other field filled beforehand.
const auto nadaEndCadClie = [](Ui::TFCadClie*) {};

// Short city codes are completed with zeros to five digits: "3509" becomes "03509" and "1001"
// becomes "01001". The latter belongs to MG while the group says SP, so an inclusion or alteration
// refuses it and clears the field, and a consultation lets it pass. A city without a municipality
// code is refused too, but its completed code "03510" stays in the field. An empty billing field
// takes the main value in an inclusion; in an alteration it stays empty. A single space in the
// main street counts as blank and is left as typed.
INSTANTIATE_TEST_SUITE_P(
  Tabela, SaidaEndCadClie,
  ::testing::Values(
    TCasoSaidaEndCadClie{"EstadoCobVazioNaInclusaoCopiaOPrincipal", "I", "EstadoCob", "",
                         [](auto* u) { u->Estado->setText("MG"); }, "", "MG", false},
    // The city after it then asks for the state.
    TCasoSaidaEndCadClie{"EstadoCobVazioNaAlteracaoFicaVazio", "A", "EstadoCob", "", nadaEndCadClie,
                         "O estado não pode ficar em branco.", "", true},
    TCasoSaidaEndCadClie{"EstadoEntDesconhecido", "I", "EstadoEnt", "XX", nadaEndCadClie, "Estado não cadastrado.", "",
                         true},
    TCasoSaidaEndCadClie{"CidadeCobComTresDigitos", "I", "CodCidadeCob", "3509",
                         [](auto* u) { u->EstadoCob->setText("SP"); }, "", "03509", false},
    TCasoSaidaEndCadClie{"CidadeEntDeOutroEstadoNaInclusao", "I", "CodCidadeEnt", "1001",
                         [](auto* u) { u->EstadoEnt->setText("SP"); }, "Cidade não cadastrada.", "", true},
    TCasoSaidaEndCadClie{"CidadeCobDeOutroEstadoNaAlteracao", "A", "CodCidadeCob", "1001",
                         [](auto* u) { u->EstadoCob->setText("SP"); }, "Cidade não cadastrada.", "", true},
    TCasoSaidaEndCadClie{"CidadeEntDeOutroEstadoNaConsulta", "C", "CodCidadeEnt", "1001",
                         [](auto* u) { u->EstadoEnt->setText("SP"); }, "", "01001", false},
    TCasoSaidaEndCadClie{"CidadeCobSemCodigoDoMunicipio", "I", "CodCidadeCob", "3510",
                         [](auto* u) { u->EstadoCob->setText("SP"); },
                         "Não é possível associar ao cliente uma cidade que não possua código do município informado "
                         "em seu cadastro.\rInforme outra cidade ou acesse o cadastro da cidade que está sendo "
                         "utilizada e informe o código do município.",
                         "03510", true},
    TCasoSaidaEndCadClie{"RuaCobVaziaNaInclusaoCopiaAPrincipal", "I", "EnderecoCob", "",
                         [](auto* u) { u->Endereco->setText("RUA DAS FLORES"); }, "", "RUA DAS FLORES", false},
    TCasoSaidaEndCadClie{"RuaEntComAspas", "I", "EnderecoEnt", "RUA \"A\"", nadaEndCadClie, "XML", "RUA \"A\"", true},
    TCasoSaidaEndCadClie{"RuaPrincipalVaziaSemNFe", "I", "Endereco", " ", nadaEndCadClie,
                         "Endereço não pode ficar em branco.", " ", true}),
  [](const auto& info) { return std::string(info.param.nome); });

// With NF-e the main street may stay empty (the NF-e address is the one
// required).
TEST_F(EnderecosCadClie, RuaPrincipalVaziaComNFePassa)
{
  // Both statements must run, and before inclui(): the first recreates the table empty and the
  // second gives it the row for company '01'.
  for (const QString& sql : kNFeEndCadClie) executar(sql);
  inclui();
  novasMensagens();
  sai(u()->Endereco, "");
  EXPECT_EQ(novasMensagens(), QStringList{});
  // Only the departure is checked, not which field comes next.
  EXPECT_NE(foco(), u()->Endereco);
}

// The city fields of a group ask for the group's state first.
TEST_F(EnderecosCadClie, EntrarNaCidadeSemEstadoPedeOEstado)
{
  inclui();
  // The state gets the focus first, because the refusal is expected to send the user back there
  // from the city.
  u()->EstadoCob->setFocus();
  novasMensagens();
  // No key is pressed: the plain arrival of the focus in the city field has to be enough to
  // trigger the question about the state.
  u()->CodCidadeCob->setFocus();
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("O estado não pode ficar em branco.")});
  EXPECT_EQ(foco(), u()->EstadoCob);
}

// The main city, entered with Tab from the state, asks for a registered
// state first; a foreign customer's "EX" passes as it is.
TEST_F(EnderecosCadClie, EntrarNaCidadePrincipalPedeEstadoCadastrado)
{
  // One row per kind of state: empty, unknown, foreign and registered. An unknown one is cleared
  // as well as refused, so "XX" ends as "".
  struct TCaso {
    const char* estado;
    const char* aviso;  // "": none
    const char* estadoDepois;
    bool focaEstado;
  };
  for (const TCaso& c : {TCaso{"", "O estado não pode ficar em branco.", "", true},
                         TCaso{"XX", "O estado não está cadastrado.", "", true}, TCaso{"EX", "", "EX", false},
                         TCaso{"SP", "", "SP", false}}) {
    // Names the state in the failure output, since all the cases share the same expectations.
    SCOPED_TRACE(c.estado);
    inclui();
    novasMensagens();
    sai(u()->Estado, c.estado, Qt::Key_Tab);
    EXPECT_EQ(novasMensagens(), *c.aviso ? QStringList{QString::fromUtf8(c.aviso)} : QStringList{});
    EXPECT_EQ(u()->Estado->text(), c.estadoDepois);
    EXPECT_EQ(foco(), c.focaEstado ? static_cast<QWidget*>(u()->Estado) : u()->CodCidade);
    // The answer has to be in place before the click, because a question raised during click()
    // must be answered before the call returns. Cancelling leaves the form ready for the next
    // round's inclusion.
    mensagens->responder(true);
    bt("BtCancelar")->click();
  }
}

// The delivery city left with Tab goes on to the next tab: the cards where
// the customer table has them, otherwise (no personal field, no rural
// producer here) the contacts.
TEST_F(EnderecosCadClie, CidadeDeEntregaSegueParaAProximaAba)
{
  inclui();
  // With an empty state, entering the city would raise the question about the state instead of
  // letting the focus stay there.
  u()->EstadoEnt->setText("SP");
  u()->PageCliente->setCurrentWidget(u()->CobEnt);
  u()->MostraCidadeEnt->setFocus();
  tecla(Qt::Key_Tab, "\t");
  // The expected target follows the form's own answer about the cards, so the test holds on a
  // customer table with or without those columns.
  QWidget* proximo = j()->CartoesDisponiveis() ? static_cast<QWidget*>(u()->CartaoCredito1) : u()->GridContatos;
  EXPECT_EQ(foco(), proximo);
}

// ------------------------------------------------------------------ the number

struct TCasoNumeroEndCadClie {
  const char* nome;
  // Typed into the main number and left with Enter. The same value is judged twice, without and
  // with NF-e, because the two rules differ.
  const char* numero;
  const char* semNFe;  // the warning without NF-e, "" none
  const char* comNFe;  // and with it
};

// One test per number, each running both configurations.
class NumeroEndCadClie : public EnderecosCadClie, public ::testing::WithParamInterface<TCasoNumeroEndCadClie> {};

TEST_P(NumeroEndCadClie, ComESemNFe)
{
  const TCasoNumeroEndCadClie& c = GetParam();
  // The order matters: the NF-e statements stay in force once run and nothing here undoes them, so
  // the round without NF-e has to come first.
  for (const bool nfe : {false, true}) {
    if (nfe)
      for (const QString& sql : kNFeEndCadClie) executar(sql);
    inclui();
    novasMensagens();
    sai(u()->edtNumero, c.numero);
    const QString esperada = QString::fromUtf8(nfe ? c.comNFe : c.semNFe);
    EXPECT_EQ(novasMensagens(), esperada.isEmpty() ? QStringList{} : QStringList{esperada}) << "NF-e " << nfe;
    // A warning and the focus go together: the field keeps the focus exactly when a message is
    // expected.
    EXPECT_EQ(foco() == u()->edtNumero, !esperada.isEmpty()) << "NF-e " << nfe;
    // Closes the form so that the next round opens it anew, with the NF-e parameters already in
    // the database.
    fecha();
  }
}

// Shared by the two cases that break the digits rule, which applies only with NF-e.
const char* const kSomenteNumerosEndCadClie =
  "O campo \"Número\" e \"Número da NF\" devem conter somente números ou \"SN\" no caso de não possuir.";

// Without NF-e only emptiness and the limit of 5 characters count, so "ABC" passes and "ABCDEF"
// (6) is too long. With NF-e a number made of letters alone is refused unless it is "SN" in either
// case, and that rule is reported ahead of the length: "ABCDEF" gets the digits message, while
// "123456" still gets the length one. A digit followed by a letter, as in "12A", passes both.
INSTANTIATE_TEST_SUITE_P(
  Tabela, NumeroEndCadClie,
  ::testing::Values(TCasoNumeroEndCadClie{"Vazio", "", "Número não pode ficar em branco.",
                                          "Número não pode ficar em branco."},
                    TCasoNumeroEndCadClie{"SemNumero", "SN", "", ""}, TCasoNumeroEndCadClie{"SemNumeroMinusculo", "sn", "", ""},
                    TCasoNumeroEndCadClie{"DigitosEUmaLetra", "12A", "", ""},
                    TCasoNumeroEndCadClie{"SoLetras", "ABC", "", kSomenteNumerosEndCadClie},
                    TCasoNumeroEndCadClie{"SeisLetras", "ABCDEF", "Número não pode ter mais do que 5 caracteres.",
                                          kSomenteNumerosEndCadClie},
                    TCasoNumeroEndCadClie{"SeisDigitos", "123456", "Número não pode ter mais do que 5 caracteres.",
                                          "Número não pode ter mais do que 5 caracteres."}),
  [](const auto& info) { return std::string(info.param.nome); });

// ------------------------------------------------------------------ copies of an inclusion

TEST_F(EnderecosCadClie, NumeroDeixadoNaInclusaoCopiaOPrincipalParaOsGruposVazios)
{
  inclui();
  // These are written with setText() and never left, so the copy can come only from leaving the
  // number further down.
  u()->Cep->setText("13045210");
  u()->Endereco->setText("RUA DAS FLORES");
  u()->edtComplemento->setText("BLOCO B APARTAMENTO 12");  // 22 characters
  u()->Bairro->setText("CENTRO");
  u()->Estado->setText("SP");
  u()->CodCidade->setText("03509");
  u()->EnderecoEnt->setText("RUA DA ENTREGA");  // typed: the delivery group is kept
  // Leaving the number is what starts the copy into the groups.
  sai(u()->edtNumero, "100", Qt::Key_Tab);
  // The billing complement takes only the first 15 characters: of the 22 in "BLOCO B APARTAMENTO
  // 12" it keeps "BLOCO B APARTAM". The other fields arrive whole.
  EXPECT_EQ(textos({u()->CepCob, u()->EnderecoCob, u()->NumeroCob, u()->ComplementoCob, u()->BairroCob, u()->EstadoCob,
                    u()->CodCidadeCob}),
            QStringList({"13045210", "RUA DAS FLORES", "100", "BLOCO B APARTAM", "CENTRO", "SP", "03509"}));
  // The lookup that shows the city must follow the copied code; a text without its key would leave
  // the two controls disagreeing.
  EXPECT_EQ(u()->MostraCidadeCob->KeyValue().toString(), "03509");
  // The street already typed stops the copy of the postal code and the complement, but the empty
  // delivery number is still filled with "100".
  EXPECT_EQ(textos({u()->CepEnt, u()->EnderecoEnt, u()->NumeroEnt, u()->ComplementoEnt}),
            QStringList({"", "RUA DA ENTREGA", "100", ""}));

  // The complement left afterwards fills the empty delivery complement whole.
  u()->EnderecoNfe->setText("RUA DAS FLORES");
  // Entering and leaving the complement runs its own exit, which copies all 22 characters, unlike
  // the billing copy cut at 15.
  u()->edtComplemento->setFocus();
  u()->Bairro->setFocus();
  EXPECT_EQ(u()->ComplementoEnt->text(), "BLOCO B APARTAMENTO 12");
}

TEST_F(EnderecosCadClie, NumeroDeixadoNaAlteracaoSoEConferido)
{
  // The customer has a street and a number of its own, so there is something to copy: what keeps
  // the groups empty is the mode.
  executar("insert into CLIENTE (CODCLIENTE, NOME, PESSOA_FJ, ENDERECO, NUMERO, ESTADO) values ('00000050', 'JOAO', 'F', "
           "'RUA X', '10', 'SP')");
  abreClie();
  altera("50");
  novasMensagens();
  // "20" is a valid number, so neither a copy nor a message is expected.
  sai(u()->edtNumero, "20", Qt::Key_Tab);
  EXPECT_EQ(textos({u()->EnderecoCob, u()->NumeroCob, u()->EnderecoEnt}), QStringList({"", "", ""}));
  EXPECT_EQ(novasMensagens(), QStringList{});
}

// The empty number is checked on any exit, but not on the way to "&Cancelar".
TEST_F(EnderecosCadClie, NumeroVazioDeixadoPeloMouse)
{
  inclui();
  u()->edtNumero->setFocus();
  novasMensagens();
  // Same empty field and same mouse reason as the second half of the test; only the destination
  // differs, and it decides whether the number is checked.
  u()->BtCancelar->setFocus(Qt::MouseFocusReason);
  EXPECT_EQ(novasMensagens(), QStringList{});
  // Back to the number, still empty, for the exit that must be refused.
  u()->edtNumero->setFocus();
  u()->Bairro->setFocus(Qt::MouseFocusReason);
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Número não pode ficar em branco.")});
  // The focus had already gone to the district, so the refusal has to bring it back.
  EXPECT_EQ(foco(), u()->edtNumero);
}

TEST_F(EnderecosCadClie, BairroDeixadoNaInclusaoVaiParaOsGruposVazios)
{
  inclui();
  // Filled beforehand to show that the copy goes field by field and respects what is there.
  u()->BairroEnt->setText("OUTRO");
  sai(u()->Bairro, "CENTRO", Qt::Key_Tab);
  // The NF-e district is filled although NF-e is not in use in this test: the copy does not depend
  // on it.
  EXPECT_EQ(textos({u()->BairroCob, u()->BairroEnt, u()->edtBairroNfe}), QStringList({"CENTRO", "OUTRO", "CENTRO"}));
}

// The registrations left forwards in an inclusion copy the main address into
// the empty groups; left with the Up arrow they copy nothing.
TEST_F(EnderecosCadClie, InscricaoDeixadaCopiaOEnderecoMenosPelaSetaAcima)
{
  // Each key gets a freshly opened form, so the copy made with Tab cannot be mistaken for one made
  // with the Up arrow.
  for (const int teclaSaida : {int(Qt::Key_Up), int(Qt::Key_Tab)}) {
    inclui();
    // Written directly instead of being left one by one: the exits of the number and of the
    // district copy the address themselves and would fill the groups before the registration is
    // reached.
    u()->Cep->setText("13045210");
    u()->Endereco->setText("RUA DAS FLORES");
    u()->edtNumero->setText("100");
    u()->Bairro->setText("CENTRO");
    u()->Estado->setText("SP");
    u()->CodCidade->setText("03509");
    u()->InscMun->setFocus();
    // An arrow key carries no character, hence the empty text.
    tecla(teclaSaida, teclaSaida == Qt::Key_Tab ? "\t" : "");
    const bool copia = teclaSaida == Qt::Key_Tab;
    // One billing and one delivery field are enough to tell whether the copy ran for both groups.
    EXPECT_EQ(textos({u()->EnderecoCob, u()->CepEnt}),
              copia ? QStringList({"RUA DAS FLORES", "13045210"}) : QStringList({"", ""}))
      << teclaSaida;
    fecha();
  }
}

// ------------------------------------------------------------------ "&OK"

struct TCasoOkEndCadClie {
  const char* nome;
  // Applied on top of a form that is already valid, so it should introduce only the errors the
  // case is about.
  std::function<void(Ui::TFCadClie*)> altera;
  // The complete list in the order shown, not just the first message: one "&OK" may give several.
  QStringList mensagens;
  const char* campo;
  const char* aba;
  // SQL run before the form opens. Empty by default, so cases with the ordinary parameters leave
  // it out.
  QStringList antes = {};
};

// Every case here is a refusal: the focus must land on the named field and no customer may be
// saved.
class OkEndCadClie : public EnderecosCadClie, public ::testing::WithParamInterface<TCasoOkEndCadClie> {};

TEST_P(OkEndCadClie, RecusaMensagensEFoco)
{
  const TCasoOkEndCadClie& c = GetParam();
  for (const QString& sql : c.antes) executar(sql);
  inclui();
  // Starts from data that "&OK" would accept, so a refusal can be traced to what the case changes
  // next.
  preencheValido();
  c.altera(u());
  novasMensagens();
  ok();
  QStringList esperadas;
  for (const QString& m : c.mensagens) esperadas << QString::fromUtf8(m.toUtf8());
  EXPECT_EQ(novasMensagens(), esperadas);
  EXPECT_EQ(foco(), janela->findChild<QWidget*>(c.campo));
  // A refusal may concern a field on a page that is not in front, so the form has to switch pages
  // as well as move the focus.
  EXPECT_EQ(aba(), c.aba);
  EXPECT_EQ(contagem("select count(*) from CLIENTE"), 1) << "only the walk-in customer";
}

// A billing group begun: everything but the number.
const auto cobrancaSemNumeroEndCadClie = [](Ui::TFCadClie* u) {
  // The NF-e and billing groups are filled apart from the main address, all with valid values. A
  // case that adds NumeroCob therefore has a complete billing group, and one that does not stops
  // at its number.
  u->EnderecoUnico->setChecked(false);
  u->EnderecoNfe->setText("RUA DAS FLORES");
  u->NumeroNfe->setText("100");
  u->edtBairroNfe->setText("CENTRO");
  u->edtEstadoNfe->setText("SP");
  u->edtCodCidadeNfe->setText("03509");
  u->edtCepNfe->setText("13045210");
  u->EnderecoCob->setText("RUA DA COBRANCA");
  u->BairroCob->setText("CENTRO");
  u->EstadoCob->setText("SP");
  u->CodCidadeCob->setText("03509");
  u->CepCob->setText("13045210");
};

// Together the cases fix the order of the checks: where a row holds two errors, the expected
// message shows which one is found first. The postal code needs 8 digits, so "1304" is incomplete,
// while "99999999" is complete but has no row in CEP and is refused only with
// BLOQUEIACEPNAOCADASTRADO = 'S'.
INSTANTIATE_TEST_SUITE_P(
  Tabela, OkEndCadClie,
  ::testing::Values(
    TCasoOkEndCadClie{"CepEmBranco", [](auto* u) { u->Cep->clear(); }, {"O CEP não pode ficar em branco."}, "Cep",
                      "DadInic"},
    TCasoOkEndCadClie{"CepIncompleto", [](auto* u) { u->Cep->setText("1304"); }, {"Preencha todos os dígitos do CEP."},
                      "Cep", "DadInic"},
    TCasoOkEndCadClie{"CepForaDaTabelaBloqueado", [](auto* u) { u->Cep->setText("99999999"); },
                      {"CEP não cadastrado.\rPara cadastrá-lo, acesse: Cadastros > Clientes > CEP."}, "Cep", "DadInic",
                      {"update PARATLM set BLOQUEIACEPNAOCADASTRADO = 'S'"}},
    TCasoOkEndCadClie{"NumeroEmBranco", [](auto* u) { u->edtNumero->clear(); }, {"Número não pode ficar em branco."},
                      "edtNumero", "DadInic"},
    TCasoOkEndCadClie{"RuaNFeSemEnderecoUnico",
                      [](auto* u) {
                        u->TipoCliente->setText("0");
                        // Without the single address the NF-e group stands on its own, and its
                        // empty street is what is refused.
                        u->EnderecoUnico->setChecked(false);
                      },
                      {"Endereço NFe não pode ficar em branco."}, "EnderecoNfe", "CobEnt", kNFeEndCadClie},
    TCasoOkEndCadClie{"RuaPrincipalDeUmCaractereComEnderecoUnico",
                      [](auto* u) {
                        u->TipoCliente->setText("0");
                        // With the single address left on, the error is reported on the main
                        // street, in the first tab.
                        u->Endereco->setText("R");
                      },
                      {"Endereço não pode ter apenas 1 caractere."}, "Endereco", "DadInic", kNFeEndCadClie},
    TCasoOkEndCadClie{"CobrancaSemNumero", cobrancaSemNumeroEndCadClie,
                      {"Informe o número referente ao endereço de cobrança."}, "NumeroCob", "CobEnt"},
    TCasoOkEndCadClie{"CobrancaComCepErrado",
                      [](auto* u) {
                        cobrancaSemNumeroEndCadClie(u);
                        // Completes the billing number so that the check gets as far as the postal
                        // code, here with 4 of the 8 digits.
                        u->NumeroCob->setText("5");
                        u->CepCob->setText("1304");
                      },
                      {"Preencha todos os dígitos do CEP."}, "CepCob", "CobEnt"},
    TCasoOkEndCadClie{"EntregaSemCepNemNumero",
                      [](auto* u) {
                        cobrancaSemNumeroEndCadClie(u);
                        u->NumeroCob->setText("5");
                        // A street alone is enough to begin the delivery group. Its missing postal
                        // code gives two messages, the checks go on to the number, and the focus
                        // ends on the last field refused.
                        u->EnderecoEnt->setText("RUA DA ENTREGA");
                      },
                      {"O CEP não pode ficar em branco.", "Preencha todos os dígitos do CEP.",
                       "Informe o número referente ao endereço de entrega."},
                      "NumeroEnt", "CobEnt"},
    TCasoOkEndCadClie{"BairroEntregaComAspas",
                      [](auto* u) {
                        cobrancaSemNumeroEndCadClie(u);
                        u->NumeroCob->setText("5");
                        u->EnderecoEnt->setText("RUA DA ENTREGA");
                        // The rest of the delivery group is completed so that the quotes in the
                        // district are the only error left.
                        u->NumeroEnt->setText("7");
                        u->CepEnt->setText("13045210");
                        u->EstadoEnt->setText("SP");
                        u->CodCidadeEnt->setText("03509");
                        u->BairroEnt->setText("JARDIM \"A\"");
                      },
                      {FMensagemCaracteresXml("JARDIM \"A\"", "Bairro de entrega")}, "BairroEnt", "CobEnt"},
    // The billing and delivery fields are checked before any postal code or
    // number of the groups.
    TCasoOkEndCadClie{"EstadoDaCobrancaAntesDoNumeroDaEntrega",
                      [](auto* u) {
                        cobrancaSemNumeroEndCadClie(u);
                        u->NumeroCob->setText("5");
                        u->EstadoCob->setText("XX");
                        // The delivery group begun here lacks its number and postal code, but the
                        // unknown billing state must be reported alone, before either of them.
                        u->EnderecoEnt->setText("RUA DA ENTREGA");
                      },
                      {"Estado não cadastrado."}, "EstadoCob", "CobEnt"},
    TCasoOkEndCadClie{"BairroDaCobrancaAntesDoNumeroDaCobranca",
                      [](auto* u) {
                        cobrancaSemNumeroEndCadClie(u);
                        // The billing number is missing too; the district is expected to win.
                        u->BairroCob->setText("JARDIM \"B\"");
                      },
                      {FMensagemCaracteresXml("JARDIM \"B\"", "Bairro de cobrança")}, "BairroCob", "CobEnt"},
    // The NF-e address comes after the billing and delivery groups.
    TCasoOkEndCadClie{"CepDaNFeDepoisDoNumeroDaCobranca",
                      [](auto* u) {
                        cobrancaSemNumeroEndCadClie(u);
                        u->TipoCliente->setText("0");
                        // An incomplete NF-e postal code together with a missing billing number:
                        // only the latter is reported, since the check stops there.
                        u->edtCepNfe->setText("1304");
                      },
                      {"Informe o número referente ao endereço de cobrança."}, "NumeroCob", "CobEnt", kNFeEndCadClie}),
  [](const auto& info) { return std::string(info.param.nome); });

// A company without NF-e (nor NFC-e or REDF): the group "Endereço Nota
// Fiscal Eletrônica" is disabled. The main address typed field by field in
// an inclusion fills the billing and delivery groups, and its district,
// state and city still go into the NF-e group, but no postal code does;
// "&OK" checks that address only where it is in use, and the customer is
// saved.
TEST_F(EnderecosCadClie, SemNFeOEnderecoDaNotaNaoEConferido)
{
  inclui();
  u()->CodTipoPes->setText("F");
  // A CPF with valid check digits: the weighted sum of the first nine is 210, whose remainder by
  // 11 is 1 and gives 0; the next sum is 255, remainder 2, which gives 9.
  u()->CGCCPF->setText("12345678909");
  u()->Nome->setText("MARIA SILVA");
  // A click toggles the box, so it is made only when the box is checked; the assertion after it
  // confirms the state that the rest depends on.
  if (u()->EnderecoUnico->isChecked()) teste::clica(u()->EnderecoUnico);
  ASSERT_FALSE(u()->EnderecoUnico->isChecked());
  // From here on the fields are left one by one with Tab, so each exit rule and copy runs in the
  // order a user would cause.
  sai(u()->Cep, "13045210", Qt::Key_Tab);
  sai(u()->Endereco, "RUA DAS FLORES", Qt::Key_Tab);
  sai(u()->edtNumero, "100", Qt::Key_Tab);
  sai(u()->Bairro, "CENTRO", Qt::Key_Tab);
  sai(u()->Estado, "SP", Qt::Key_Tab);
  sai(u()->CodCidade, "3509", Qt::Key_Tab);
  // The case has a point only while the group is disabled, hence an assertion that stops the test.
  ASSERT_FALSE(u()->gbEnderecoNfe->isEnabled());
  EXPECT_EQ(u()->edtBairroNfe->text(), "CENTRO");
  // Hyphen and blanks are removed first, so what an input mask may leave in an empty field is not
  // taken for a postal code.
  EXPECT_TRUE(u()->edtCepNfe->text().remove(u'-').trimmed().isEmpty());
  novasMensagens();
  // The button takes the focus before the click, so the exit of the field that had it runs before
  // "&OK" does.
  u()->BtOk->setFocus();
  teste::clica(u()->BtOk);
  // The only message is the one that gives the new code; a warning about the NF-e address would
  // lengthen the list and fail here.
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("O código deste cliente é 00000001")});
  EXPECT_EQ(contagem("select count(*) from CLIENTE where CODCLIENTE = '00000001' and NOME = 'MARIA SILVA'"), 1);
}

// The NF-e address group names the REDF where the branch (in SP) uses it.
TEST_F(EnderecosCadClie, TituloDoEnderecoDaNotaComREDF)
{
  // The state of the branch is fixed first, because the parameter changed in the loop counts only
  // for a branch in SP.
  executar("update FILIAIS set ESTADO = 'SP' where CODEMPRESA = '01'");
  struct Caso {
    const char* redf;
    QString titulo;
  };
  for (const Caso& c : {Caso{"N", QString::fromUtf8("Endereço Nota Fiscal Eletrônica")},
                        Caso{"S", QString::fromUtf8("Endereço Nota Fiscal Eletrônica/REDF")}}) {
    executar(QStringLiteral("update PARANF set UTILIZAREDF = '%1'").arg(QString::fromLatin1(c.redf)));
    // Opened again for each value, after the update, so the title reflects the parameter of that
    // round.
    abreClie();
    EXPECT_EQ(u()->gbEnderecoNfe->title(), c.titulo) << c.redf;
    if (QString::fromLatin1(c.redf) == u"S") EXPECT_TRUE(u()->gbEnderecoNfe->isEnabled());
    fecha();
  }
}

// A CEP of the table passes the blocking rule; an NF-e address typed apart
// from the main one, without "Endereço único", is saved as typed: nothing
// is asked about it.
TEST_F(EnderecosCadClie, EnderecoNFeDiferenteGravadoComoDigitado)
{
  // Turned on before the form opens. The groups filled below use 13045210, which SetUp() put in
  // table CEP, so the rule is met.
  executar("update PARATLM set BLOQUEIACEPNAOCADASTRADO = 'S'");
  for (const QString& sql : kNFeEndCadClie) executar(sql);
  inclui();
  preencheValido();
  u()->TipoCliente->setText("0");
  cobrancaSemNumeroEndCadClie(u());
  u()->NumeroCob->setText("5");
  // Replaces the street the helper wrote, so the NF-e address differs from the main and the
  // billing ones.
  u()->EnderecoNfe->setText("RUA DA NOTA");
  novasMensagens();
  ok();
  // A question about the different address would show up in this list, so the single expected
  // message also proves that none was asked.
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("O código deste cliente é 00000001")});
  // The NF-e street is stored in COMPCLIE and the billing street in CLIENTE, both under the same
  // customer code.
  EXPECT_EQ(valor("select ENDERECONFE from COMPCLIE where CODCLIENTE = '00000001'").toString(), "RUA DA NOTA");
  EXPECT_EQ(valor("select ENDERECOCOB from CLIENTE where CODCLIENTE = '00000001'").toString(), "RUA DA COBRANCA");
}

// ------------------------------------------------------------------ postal codes

class CepEndCadClie : public EnderecosCadClie {
protected:
  // Turns the web lookup on against a server of its own. The base set-up has to come first, since
  // it writes BUSCACEPBRASILAPI = 0, and the certificate must exist before the server that is
  // built with it.
  void SetUp() override
  {
    EnderecosCadClie::SetUp();
    certificado = FGeraCertificado(pasta.path());
    servidor = std::make_unique<TServidorHttpTeste>(&certificado);
    // The server's certificate is offered as the authority to accept, so the HTTPS connection to
    // the local server can be verified.
    qputenv("ORVALIS_REST_CA", QFile::encodeName(certificado.arquivoCertificado));
    // The form's requests add "/cep/v1/" and the digits to this base, which is why the expected
    // paths begin with "/api/cep/v1/".
    qputenv("ORVALIS_CEP_URL", (servidor->url() + "/api").toUtf8());
    executar("update PARACAD set BUSCACEPBRASILAPI = 1");
  }
  // Environment variables belong to the whole process: left set, they would point the tests that
  // follow to a server that is gone.
  void TearDown() override
  {
    qunsetenv("ORVALIS_REST_CA");
    qunsetenv("ORVALIS_CEP_URL");
    EnderecosCadClie::TearDown();
  }
  // The paths in the list the server keeps, used to prove both that it was asked and that it was
  // not.
  QStringList caminhos() const
  {
    QStringList r;
    for (const auto& q : servidor->requisicoes()) r << q.caminho;
    return r;
  }
  // The same order as the field "grupo" of the cases below, against which it is compared.
  QStringList cobranca() const
  {
    return textos({u()->CepCob, u()->EnderecoCob, u()->NumeroCob, u()->ComplementoCob, u()->BairroCob, u()->EstadoCob,
                   u()->CodCidadeCob});
  }

  // The order of declaration matters: members are destroyed in reverse, so the server goes first,
  // then the certificate it was given by pointer, and last the directory with its files.
  QTemporaryDir pasta;
  TCertificadoTeste certificado;
  std::unique_ptr<TServidorHttpTeste> servidor;
};

struct TCasoCepEndCadClie {
  const char* nome;
  int webLigada;       // PARACAD.BUSCACEPBRASILAPI
  // False sends the form to an address where the test server does not listen; that server stays
  // up, so its list of requests remains empty.
  bool servicoNoAr;
  int status;
  const char* corpo;
  const char* cep;     // typed into the billing postal code
  QStringList pedidos; // paths asked of the service
  // All seven fields are compared, so a case also shows which ones the lookup must leave alone.
  QStringList grupo;   // CEP, street, number, complement, district, state, city afterwards
  QStringList mensagens;
};

class CepGrupoEndCadClie : public CepEndCadClie, public ::testing::WithParamInterface<TCasoCepEndCadClie> {};

TEST_P(CepGrupoEndCadClie, BotaoDaCobranca)
{
  const TCasoCepEndCadClie& c = GetParam();
  // Sets the parameter again for each case, over the value written by SetUp(), and before the form
  // opens.
  executar(QString("update PARACAD set BUSCACEPBRASILAPI = %1").arg(c.webLigada));
  // Port 1 of the local machine, where no service is expected, makes the connection fail without
  // leaving the computer. TearDown() clears the variable.
  if (!c.servicoNoAr) qputenv("ORVALIS_CEP_URL", "https://127.0.0.1:1/api");
  // The reply has to be ready before the button is clicked, since the request is made during the
  // click.
  servidor->responde(c.status, "application/json", c.corpo);
  inclui();
  // Number and complement are filled beforehand to reveal which lookups clear them and which keep
  // them.
  u()->NumeroCob->setText("9");
  u()->ComplementoCob->setText("FUNDOS");
  u()->CepCob->setText(c.cep);
  novasMensagens();
  u()->btCepCob->click();
  EXPECT_EQ(caminhos(), c.pedidos);
  EXPECT_EQ(cobranca(), c.grupo);
  QStringList esperadas;
  for (const QString& m : c.mensagens) esperadas << QString::fromUtf8(m.toUtf8());
  EXPECT_EQ(novasMensagens(), esperadas);
}

// A reply from the service keeps "9" and "FUNDOS"; a row of the table clears both; a code found
// nowhere keeps them and empties the rest. A 404, a reply with empty fields and a failed
// connection all fall back to the table without a message. The city name is matched to its code
// whatever the case, "Campinas" giving 03509. With two rows for 32210161, street and district come
// from the first ("AV. DIVISA", "LIMITE") and state and city from the second (MG, 01001). The
// hyphen is dropped: "01001-000" becomes "01001000".
INSTANTIATE_TEST_SUITE_P(
  Tabela, CepGrupoEndCadClie,
  ::testing::Values(
    TCasoCepEndCadClie{"WebEncontra", 1, true, 200,
                       R"({"cep":"01001000","state":"SP","city":"Campinas","neighborhood":"Se","street":"Praca da Se"})",
                       "01001-000", {"/api/cep/v1/01001000"},
                       {"01001000", "Praca da Se", "9", "FUNDOS", "Se", "SP", "03509"}, {}},
    TCasoCepEndCadClie{"WebNaoEncontraVaiATabela", 1, true, 404, R"({"message":"CEP nao encontrado","errors":[]})",
                       "13045-210", {"/api/cep/v1/13045210"},
                       {"13045210", "R. DAS FLORES", "", "", "CENTRO", "SP", "03509"}, {}},
    TCasoCepEndCadClie{"WebVaziaVaiATabela", 1, true, 200, R"({"cep":"","state":"","city":""})", "13045999",
                       {"/api/cep/v1/13045999"}, {"13045999", "SEM TIPO", "", "", "BOSQUE", "SP", "03509"}, {}},
    TCasoCepEndCadClie{"ServicoForaDoArVaiATabela", 1, false, 200, "{}", "13045210", {},
                       {"13045210", "R. DAS FLORES", "", "", "CENTRO", "SP", "03509"}, {}},
    TCasoCepEndCadClie{"DuasLinhasEstadoECidadeDaSegunda", 0, true, 200, "{}", "32210161", {},
                       {"32210161", "AV. DIVISA", "", "", "LIMITE", "MG", "01001"}, {}},
    TCasoCepEndCadClie{"WebDesligadaNaoPergunta", 0, true, 200,
                       R"({"cep":"13045210","state":"MG","city":"Contagem","neighborhood":"X","street":"Y"})", "13045210",
                       {}, {"13045210", "R. DAS FLORES", "", "", "CENTRO", "SP", "03509"}, {}},
    TCasoCepEndCadClie{"NaoEncontradoEmLugarNenhum", 0, true, 200, "{}", "99999999", {},
                       {"99999999", "", "9", "FUNDOS", "", "", ""}, {"CEP não encontrado."}}),
  [](const auto& info) { return std::string(info.param.nome); });

// The main postal code left with Enter fills the main address; a row
// without a street kind gives the street alone. The number goes next.
TEST_F(CepEndCadClie, CepPrincipalPelaTabelaEPeloBotao)
{
  // Back to the table alone, undoing the value set by the fixture.
  executar("update PARACAD set BUSCACEPBRASILAPI = 0");
  inclui();
  // A number from the former address: the lookup must clear it, because it does not belong to the
  // new street.
  u()->edtNumero->setText("77");
  sai(u()->Cep, "13045999");
  EXPECT_EQ(textos({u()->Endereco, u()->edtNumero, u()->Bairro, u()->Estado, u()->CodCidade}),
            QStringList({"SEM TIPO", "", "BOSQUE", "SP", "03509"}));
  EXPECT_EQ(foco(), u()->edtNumero);

  // setText() alone does not leave the field, so this second lookup is the work of the button.
  u()->Cep->setText("13045210");
  u()->btCep->click();
  // The kind "R" of the row is put before the street as "R. ", which the row without a kind did
  // not get.
  EXPECT_EQ(u()->Endereco->text(), "R. DAS FLORES");
  // Street, district, state and code known: the empty groups take them.
  EXPECT_EQ(textos({u()->EnderecoCob, u()->EnderecoEnt}), QStringList({"R. DAS FLORES", "R. DAS FLORES"}));
}

// Tab out of a billing postal code that did not change looks nothing up
// again in the table; an empty one is refused.
TEST_F(CepEndCadClie, CepDaCobrancaLembradoEVazio)
{
  executar("update PARACAD set BUSCACEPBRASILAPI = 0");
  inclui();
  sai(u()->CepCob, "13045210", Qt::Key_Tab);
  EXPECT_EQ(u()->EnderecoCob->text(), "R. DAS FLORES");
  EXPECT_EQ(foco(), u()->NumeroCob);
  // A correction made by hand after the lookup. A second lookup would write "R. DAS FLORES" over
  // it, so this text reveals whether one took place.
  u()->EnderecoCob->setText("RUA CORRIGIDA");
  // Entered and left with the code unchanged, the only difference from the first exit.
  u()->CepCob->setFocus();
  tecla(Qt::Key_Tab, "\t");
  EXPECT_EQ(u()->EnderecoCob->text(), "RUA CORRIGIDA");

  novasMensagens();
  // The delivery group is used for the empty code, left with Enter this time; the focus must stay
  // on it.
  sai(u()->CepEnt, "");
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("CEP não encontrado.")});
  EXPECT_EQ(foco(), u()->CepEnt);
}

// The NF-e postal code: required where the group is in use, then looked up
// in the table with the number next; and the delivery places' information.
TEST_F(EnderecosCadClie, CepDaNFeEInformacaoDosLocais)
{
  // NF-e is in use here, which is what makes the empty postal code below an error.
  for (const QString& sql : kNFeEndCadClie) executar(sql);
  inclui();
  novasMensagens();
  sai(u()->edtCepNfe, "");
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("CEP não pode ficar em branco.")});
  EXPECT_EQ(foco(), u()->edtCepNfe);
  EXPECT_EQ(aba(), "CobEnt");
  // The hyphen typed is dropped, and the row of the table fills street, district, state and city
  // of the NF-e group.
  sai(u()->edtCepNfe, "13045-210");
  EXPECT_EQ(textos({u()->edtCepNfe, u()->EnderecoNfe, u()->edtBairroNfe, u()->edtEstadoNfe, u()->edtCodCidadeNfe}),
            QStringList({"13045210", "R. DAS FLORES", "CENTRO", "SP", "03509"}));
  EXPECT_EQ(foco(), u()->NumeroNfe);
  // The refusal was already taken from the list above, so this covers the successful lookup alone.
  EXPECT_EQ(novasMensagens(), QStringList{});

  // Found by its object name, which must therefore stay "btnInfo" in the form.
  janela->findChild<QToolButton*>("btnInfo")->click();
  EXPECT_EQ(novasMensagens(),
            QStringList{QString::fromUtf8("Além do Endereço de Entrega Padrão cadastrado acima, \raqui poderão ser "
                                          "cadastrados Locais de Entrega alternativos, \rcaso o cliente os possua. Estes "
                                          "Locais poderão ser selecionados \rdurante a emissão de um documento de venda")});
}

// ------------------------------------------------------------------ "Filtro de CEP" (F11)

TEST_F(EnderecosCadClie, F11SemEscolhaVoltaAoEndereco)
{
  // Takes the place of running the dialog, which would otherwise wait for a user. It must be
  // installed before F11 is pressed; rejecting at once is the same as closing the filter without a
  // choice.
  TExecutorModal::setExecutor([](QDialog* d) {
    d->reject();
    return int(QDialog::Rejected);
  });
  inclui();
  u()->Endereco->setFocus();
  // The hint appears when the street takes the focus, so it is read before the key is pressed.
  EXPECT_EQ(j()->dicaTexto(), "*** Para procurar o endereço - Tecle F11 ***");
  tecla(Qt::Key_F11);
  // A rejected filter must leave the street as it was, here empty, and give the focus back to it.
  EXPECT_EQ(u()->Endereco->text(), "");
  EXPECT_EQ(foco(), u()->Endereco);
}

} // namespace

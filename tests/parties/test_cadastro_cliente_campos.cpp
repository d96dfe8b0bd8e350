// The field checks of the customer register on a real database, driven
// offscreen: each field left with Enter in an inclusion against its messages
// (state registration, dates, e-mail, cards, country, foreign document,
// second seller, phone, cell phone and its operator), the credit limit in
// the chain of "&OK", the search by phone, and the payment terms and forms
// the customer is limited to.
#include "UCadClieTeste.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UNumEdit.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Shared fixture for the tests below: it seeds the rows they rely on, opens an inclusion with
// inclui() and leaves a field with sai(). novasMensagens() gives the messages shown since its
// previous call, so helpers and tests also call it just to empty that list before the step under
// test.
class CamposCadClie : public CadastroCliente {
protected:
  void SetUp() override
  {
    // The base SetUp comes first because the SQL and the assignments below build on what it
    // prepares.
    CadastroCliente::SetUp();
    DataMovAtual = "10/01/2024";
    // One e-mail case overwrites this name from a lambda without captures, so the change outlives
    // that test; assigning it again here brings the next test back to the ordinary company.
    RazaoEmpresa = "EMPRESA TESTE";
    // The later expectations depend on these rows: seller 0001 is active and 0002 is not; operator
    // 001 covers prefixes 91 to 93, while 002 has a null end and so holds just 81. Required fields
    // start empty, and PARAFAT is left with exactly one row, which a later test changes with a
    // plain update.
    for (const char* sql : {
           "update or insert into ESTADOS (ESTADO) values ('SP') matching (ESTADO)",
           "update or insert into ESTADOS (ESTADO) values ('MG') matching (ESTADO)",
           "insert into CIDADES (CODCIDADE, CIDADE, ESTADO, CODMUNICIPIO) values ('03509', 'CAMPINAS', 'SP', '3509502')",
           "insert into VENDEND (CODVENDEDOR, NOME, ATIVO) values ('0001', 'ANA VENDEDORA', 'S')",
           "insert into VENDEND (CODVENDEDOR, NOME, ATIVO) values ('0002', 'BIA INATIVA', 'N')",
           "insert into OPERADORASCEL (CODOPCEL, NOME, PREFIXO, PREFIXOFIM) values ('001', 'AZUL', '91', '93')",
           "insert into OPERADORASCEL (CODOPCEL, NOME, PREFIXO, PREFIXOFIM) values ('002', 'VERDE', '81', null)",
           "delete from CAMPOSOBRIGATORIOS", "delete from PARAFAT", "insert into PARAFAT (BLOQUEIACPFCGC) values (null)"})
      executar(sql);
    // The table is created anew, so country 0058 is inserted into an empty one. A failure here is
    // swallowed, but the insert below goes through executar() and is not protected.
    executarSeguro("recreate table PAISES (CODPAIS varchar(4), NOMEPAIS varchar(60))");
    executar("insert into PAISES values ('0058', 'ARGENTINA')");
  }
  // Drops whatever executar() throws, so a statement that may fail does not end the test. Use it
  // just where the following steps can cope with the statement not having run.
  void executarSeguro(const char* sql)
  {
    try {
      executar(sql);
    } catch (...) {
    }
  }
  // Leaves the window in an inclusion for a company (J) in SP. These are the starting values of
  // the table cases; a case that needs a person or another state replaces them afterwards in its
  // prepara.
  void inclui()
  {
    abreClie();
    bt("BtInc")->click();
    u()->CodTipoPes->setText("J");
    u()->Estado->setText("SP");
    // Messages raised while opening and filling are thrown away, so that they do not count for the
    // caller's first check.
    novasMensagens();
  }
  // The field left with Enter; the messages shown meanwhile.
  QStringList sai(QLineEdit* campo, const QString& texto)
  {
    // The focus has to be in the field before the key is sent, since Enter is what triggers the
    // exit check. setText replaces the whole content at once and, unlike typing, emits no
    // textEdited; tests that depend on real typing use digita() instead.
    campo->setFocus();
    campo->setText(texto);
    tecla(Qt::Key_Return, "\r");
    return novasMensagens();
  }
};

// ------------------------------------------------------------------ exits

struct TCasoCampoCadClie {
  // Becomes the name of the generated test, so it must be unique in the table and made of
  // characters GoogleTest accepts in a name.
  const char* nome;
  // The widget's object name, looked up with findChild.
  const char* campo;
  const char* texto;
  // The exact list expected, in order; an empty list means that leaving the field shows nothing.
  QStringList mensagens;
  const char* resultado;  // the field's text afterwards
  // Runs on the open window after inclui(), so it can override the J and SP set there. The default
  // is an empty function, which the test skips.
  std::function<void(Ui::TFCadClie*)> prepara = {};
  // SQL run before the window is opened, for parameters and required fields that must already be
  // in the database by then.
  QStringList antes = {};
};

class SaidaCampoCadClie : public CamposCadClie, public ::testing::WithParamInterface<TCasoCampoCadClie> {};

TEST_P(SaidaCampoCadClie, MensagensETexto)
{
  const TCasoCampoCadClie& c = GetParam();
  // Order matters: database settings first, then the window, then the form's preparation, and last
  // the messages emptied, so that what sai() returns belongs to the exit alone.
  for (const QString& sql : c.antes) executar(sql);
  inclui();
  if (c.prepara) c.prepara(u());
  novasMensagens();
  auto* campo = janela->findChild<QLineEdit*>(c.campo);
  // findChild gives null when the name or the type does not match; stopping here keeps a mistyped
  // table row from crashing the run.
  ASSERT_NE(campo, nullptr);
  EXPECT_EQ(sai(campo, QString::fromUtf8(c.texto)), c.mensagens);
  EXPECT_EQ(campo->text(), QString::fromUtf8(c.resultado));
  // Accepted or refused, the value must not end the inclusion.
  EXPECT_EQ(j()->Opcao(), "I");
}

const char* const kIeInvalidaCadClie = "Inscrição estadual inválida para o estado.";
const char* const kSemDddCadClie = "Se informar o celular deverá também informar seu código DDD.";

// Builds a prepara that sets the ICMS taxpayer box. The flag is captured by value because the
// lambda is called long after this function has returned.
auto contribuinte(bool marcado)
{
  return [marcado](Ui::TFCadClie* u) { u->ContribuinteICMS->setChecked(marcado); };
}

// Neighbouring rows differ in one condition. Registration "123" for a company is emptied with
// BLOQIEINVCLI 'S' and kept with 'N', with the same message. A renewal date equal to the
// registration date passes, while one day earlier is reduced to the bare "//" of its mask. Codes
// are completed with zeros: country 58 to 0058, seller 1 to 0001, operator 1 to 001. Cell phone
// 81234567 has prefix 81, outside the 91 to 93 of operator 001, so the operator code is emptied.
INSTANTIATE_TEST_SUITE_P(
  Tabela, SaidaCampoCadClie,
  ::testing::Values(
    // State registration.
    TCasoCampoCadClie{"IsentoContribuinte", "InscEst", "ISENTO", {}, "ISENTO", contribuinte(true)},
    TCasoCampoCadClie{"IsentoEmMG", "InscEst", "ISENTO", {}, "ISENTO",
                      [](auto* u) { u->Estado->setText("MG"); }},
    TCasoCampoCadClie{"ContribuinteSemInscricao", "InscEst", "", {QString::fromUtf8("O cliente está configurado como \"Contribuinte de ICMS\", mas não foi informado sua inscrição estadual.")}, "", contribuinte(true)},
    TCasoCampoCadClie{"InvalidaBloqueada", "InscEst", "123", {kIeInvalidaCadClie}, "", contribuinte(true),
                      {"update PARACAD set BLOQIEINVCLI = 'S'"}},
    TCasoCampoCadClie{"InvalidaSoAvisa", "InscEst", "123", {kIeInvalidaCadClie}, "123", contribuinte(true),
                      {"update PARACAD set BLOQIEINVCLI = 'N'"}},
    TCasoCampoCadClie{"NaoContribuinteInforma", "InscEst", "110042490114", {QString::fromUtf8("Foi informado inscrição estadual para o cliente, porém o parâmetro \"Contribuinte de ICMS\" está desmarcado.")}, "110042490114", contribuinte(false)},
    TCasoCampoCadClie{"PessoaFisicaNaoValida", "InscEst", "123", {}, "123",
                      [](auto* u) {
                        // Replaces the J from inclui(). With the taxpayer box also checked, "123"
                        // would be refused for a company; for a person it passes without a
                        // message.
                        u->CodTipoPes->setText("F");
                        u->ContribuinteICMS->setChecked(true);
                      }},
    TCasoCampoCadClie{"MGCompletadaCom13", "InscEst", "12345678901", {kIeInvalidaCadClie}, "0012345678901",
                      [](auto* u) {
                        // In MG the number is filled with zeros to 13 digits: the 11 digits
                        // 12345678901 become 0012345678901. The completed text stays in the field
                        // even though the message appears.
                        u->Estado->setText("MG");
                        u->ContribuinteICMS->setChecked(true);
                      }},
    // Dates.
    TCasoCampoCadClie{"RenovacaoIgualCadastro", "Dt_ValCad", "10/01/2024", {}, "10/01/2024",
                      [](auto* u) { u->Dt_Cadastro->setText("10/01/2024"); }},
    TCasoCampoCadClie{"RenovacaoDiaAnterior", "Dt_ValCad", "09/01/2024", {"Validade do cadastro menor que a data do cadastro."}, "//",
                      [](auto* u) { u->Dt_Cadastro->setText("10/01/2024"); }},
    // E-mail.
    TCasoCampoCadClie{"EmailInvalido", "EMail", "ana@", {QString::fromUtf8("O e-mail informado não é válido ou possui caracteres especiais.")}, "ana@"},
    TCasoCampoCadClie{"EmailValido", "EMail", "ana@exemplo.com.br", {}, "ana@exemplo.com.br"},
    TCasoCampoCadClie{"EmailObrigatorio", "EMail", "", {QString::fromUtf8("E-mail não pode ficar em branco.")}, "", {},
                      {"insert into CAMPOSOBRIGATORIOS (ID, ROTINA, CAMPO, OBRIGATORIO) values (1, 'CLIENTE', 'EMAIL', 1)"}},
    TCasoCampoCadClie{"EmailMuralhaMaiusculas", "EMail", "Ana@Exemplo.com", {QString::fromUtf8("O e-mail informado não é válido.")}, "Ana@Exemplo.com",
                      [](auto*) { RazaoEmpresa = "MURALHA NORTE"; }},
    // Main data.
    TCasoCampoCadClie{"PaisCompletado", "CodPais", "58", {}, "0058", [](auto* u) { u->CodPais->show(); }},
    TCasoCampoCadClie{"PaisInexistente", "CodPais", "77", {QString::fromUtf8("Código não cadastrado.")}, "",
                      [](auto* u) { u->CodPais->show(); }},
    TCasoCampoCadClie{"DocumentoCurto", "edtDocumentoEstrangeiro", "12345", {QString::fromUtf8("Número do documento estrangeiro deve possuir mais de 5 caracteres.")}, "12345"},
    TCasoCampoCadClie{"DocumentoBom", "edtDocumentoEstrangeiro", "123456", {}, "123456"},
    TCasoCampoCadClie{"Vendedor2Completado", "CodVendend2Landix", "1", {}, "0001"},
    TCasoCampoCadClie{"Vendedor2Inativo", "CodVendend2Landix", "2", {QString::fromUtf8("Vendedor inválido.")}, ""},
    TCasoCampoCadClie{"TelefoneCurto", "Fone", "1234567", {QString::fromUtf8("Telefone precisa ter no mínimo 8 dígitos.")}, "1234567"},
    TCasoCampoCadClie{"BairroEmBranco", "Bairro", "", {QString::fromUtf8("Bairro não pode ficar em branco.")}, ""},
    // Cell phone and operator.
    TCasoCampoCadClie{"CelularSemDdd", "Celular", "91234567", {kSemDddCadClie}, "9123-4567"},
    TCasoCampoCadClie{"CelularCurto", "Celular", "912", {QString::fromUtf8("Número de celular inválido.")}, "912",
                      [](auto* u) { u->PrefixCelular->setText("19"); }},
    TCasoCampoCadClie{"OperadoraCompletada", "CodOpCel", "1", {}, "001"},
    TCasoCampoCadClie{"OperadoraComLetra", "CodOpCel", "1A", {QString::fromUtf8("Código de operadora de celular inválido.")}, ""},
    TCasoCampoCadClie{"OperadoraInexistente", "CodOpCel", "9", {QString::fromUtf8("Operadora de celular não cadastrada.")}, ""},
    TCasoCampoCadClie{"ForaDaFaixa", "CodOpCel", "1", {QString::fromUtf8("Número de celular fora da faixa de prefixos da operadora.")}, "",
                      [](auto* u) { u->Celular->setText("81234567"); }}),
  [](const auto& info) { return std::string(info.param.nome); });

// The second seller: entered, the status bar offers F2; a good code left
// with Enter goes on to "&OK", a wrong one stays for another.
TEST_F(CamposCadClie, SegundoVendedorSegueParaOOk)
{
  inclui();
  // A widget on a hidden page cannot take the focus, so the page is changed first.
  u()->PageCliente->setCurrentWidget(u()->Complet);
  // The focus is parked on another field so that the next line is a real entry into the second
  // seller, which is what puts the hint in the status bar.
  u()->CodClasCli->setFocus();
  u()->CodVendend2Landix->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(j()->dicaTexto(), QString::fromUtf8("Clique no botão ao lado ou tecle F2 para incluir um vendedor."));
  EXPECT_EQ(u()->lblVendedor2->text(), "Vendedor 2 (Exclusivo Landix)");
  // Inactive seller 2 comes first: the code is emptied and the focus stays. The second case then
  // goes on from the same field, is completed to 0001 and moves to the button.
  const std::tuple<const char*, const char*, QWidget*> casos[] = {{"2", "", u()->CodVendend2Landix},
                                                                  {"1", "0001", u()->BtOk}};
  for (const auto& [digitado, codigo, focado] : casos) {
    SCOPED_TRACE(digitado);
    novasMensagens();
    sai(u()->CodVendend2Landix, digitado);
    EXPECT_EQ(u()->CodVendend2Landix->text(), codigo);
    EXPECT_EQ(foco(), focado);
    EXPECT_EQ(u()->PageCliente->currentWidget(), u()->Complet);
  }
  // The hint belongs to the field and must be gone once the focus is on the button.
  EXPECT_EQ(j()->dicaTexto(), "");
}

// ------------------------------------------------------------------ cell operator proposed

TEST_F(CamposCadClie, OperadoraPropostaPeloPrefixo)
{
  inclui();
  // Without the area code, leaving the cell phone would show the message about the missing DDD,
  // and the cases below expect none.
  u()->PrefixCelular->setText("19");
  const std::pair<const char*, const char*> casos[] = {
    {"92345678", "001"},   // 8 digits: 92 within 91..93
    {"981234567", "002"},  // 9 digits: 81, the single prefix
    {"9234567", ""},       // fewer than 8: no prefix, the previous one is not kept
    {"71234567", ""},      // a prefix no operator holds
  };
  // The numbers share one window, so every case starts with the operator left by the one before.
  // That is how the 7-digit number, coming after 002, shows that the code is emptied.
  for (const auto& [numero, operadora] : casos) {
    EXPECT_EQ(sai(u()->Celular, numero), QStringList{}) << numero;
    EXPECT_EQ(u()->CodOpCel->text(), operadora) << numero;
  }
}

// ------------------------------------------------------------------ credit limit in "&OK"

TEST_F(CamposCadClie, LimiteDeCreditoNaCadeia)
{
  // Limit, whether the field is required, and the message expected, null for none. Zero is refused
  // just when the limit is required, while a negative value is refused even when it is optional.
  const std::tuple<double, bool, const char*> casos[] = {
    {0, false, nullptr},
    {0, true, "O limite de crédito deve ser maior que zero."},
    {-5, false, "Limite de crédito não pode ser menor que zero."},
  };
  for (const auto& [limite, obrigatorio, mensagem] : casos) {
    // Removes the row of the previous case, which would otherwise leave the limit required for -5
    // as well.
    executar("delete from CAMPOSOBRIGATORIOS");
    if (obrigatorio)
      executar("insert into CAMPOSOBRIGATORIOS (ID, ROTINA, CAMPO, OBRIGATORIO) values (1, 'CLIENTE', 'LIMITECREDITO', 1)");
    // The parameter instance is discarded after the rows change and before the window opens, so
    // settings held from the previous case cannot decide this one.
    TParametrosBO::DestroyInstancia();
    inclui();
    u()->CodTipoPes->setText("F");
    // Type, CPF and name are filled in so that the chain of checks gets as far as the credit
    // limit.
    u()->CGCCPF->setText("12345678909");
    u()->Nome->setText("MARIA SILVA");
    u()->LimiteCredito->setValue(limite);
    novasMensagens();
    // click() does not move the focus by itself. With the button focused beforehand, finding the
    // focus on the limit afterwards shows that the refusal moved it there.
    u()->BtOk->setFocus();
    u()->BtOk->click();
    const QStringList vistas = novasMensagens();
    if (mensagem) {
      // value(0) gives an empty string when the list is empty, so a missing message fails the
      // comparison instead of reading out of bounds.
      EXPECT_EQ(vistas.value(0), QString::fromUtf8(mensagem));
      EXPECT_EQ(foco(), u()->LimiteCredito);
      // The refused value is not kept: -5 is back to zero.
      EXPECT_EQ(u()->LimiteCredito->Value(), 0.0);
    } else {
      // Other checks of the chain may still show messages here, so the test rules out just those
      // that speak of the credit limit.
      EXPECT_FALSE(vistas.join('|').contains(QString::fromUtf8("limite de crédito"), Qt::CaseInsensitive));
    }
    // The window is closed so that the next case opens a new one under its own settings.
    fecha();
  }
}

// ------------------------------------------------------------------ cards

TEST_F(CamposCadClie, VencimentoDoCartao)
{
  // The tab shows only where the card columns exist.
  executar("alter table CLIENTE add CARTAO1 varchar(20)");
  inclui();
  QTabBar* abas = u()->PageCliente->tabBar();
  // The page is chosen by clicking its tab, as a user would. If the tab were not shown, the
  // assertion below would stop the test before any typing.
  QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(u()->PageCliente->indexOf(u()->Cartoes)).center());
  ASSERT_EQ(u()->PageCliente->currentWidget(), u()->Cartoes);
  // The day typed and the field left with Tab: the day afterwards, the
  // message, and whether the field keeps the focus.
  const std::tuple<QLineEdit*, const char*, const char*, const char*> casos[] = {
    {u()->Vencimento1, "31", "31", nullptr},
    {u()->Vencimento1, "3", "03", nullptr},
    {u()->Vencimento1, "32", "", "O vencimento tem que ser menor que 31 e maior que zero."},
    {u()->Vencimento2, "0", "", "O vencimento tem que ser menor que 31 e maior que zero."},
    {u()->Vencimento2, "1A", "", "O vencimento só pode conter números."},
    {u()->Vencimento2, "", "", nullptr},
    {u()->CartaoCredito1, "1234A5678", "", "O cartão só pode conter números."},
    {u()->CartaoCredito2, "12345678", "12345678", nullptr},
  };
  for (const auto& [campo, texto, resultado, mensagem] : casos) {
    SCOPED_TRACE(campo->objectName().toStdString() + " " + texto);
    // A hidden or disabled field would not take the focus, and the keys would go to some other
    // widget.
    ASSERT_TRUE(campo->isVisible() && campo->isEnabled());
    campo->setFocus(Qt::TabFocusReason);
    // The same field is used by several cases, so its old content is selected and deleted before
    // typing.
    campo->selectAll();
    tecla(Qt::Key_Backspace);
    digita(QString::fromUtf8(texto));
    tecla(Qt::Key_Tab, "\t");
    EXPECT_EQ(campo->text(), resultado);
    EXPECT_EQ(novasMensagens(), mensagem ? QStringList{QString::fromUtf8(mensagem)} : QStringList{});
    // The focus stays exactly when a message was shown.
    EXPECT_EQ(foco() == campo, mensagem != nullptr);
  }
  // Leaving for "&Cancelar" checks nothing.
  u()->Vencimento1->setFocus(Qt::TabFocusReason);
  digita("99");
  // The answer is prepared before the click, because the question is asked during it.
  mensagens->responder(true);
  QTest::mouseClick(u()->BtCancelar, Qt::LeftButton);
  // 99 is out of range, yet the abort question is the single message: the day is not checked on
  // the way out.
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Deseja realmente abortar esta operação?")});
  EXPECT_EQ(j()->Opcao(), "");
}

// ------------------------------------------------------------------ person type

// The person type typed in an inclusion chooses the list's item and the
// CNPJ/CPF mask; a change of type empties the number typed for the other
// one; the pesticide reseller box is only for a company, which has no
// producer's home address.
TEST_F(CamposCadClie, TipoDePessoaMascaraEListas)
{
  struct TPasso {
    const char* tipo;
    const char* numero;  // typed into the CNPJ/CPF afterwards (none: left as is)
    const char* item;    // the list's text
    const char* mostrado;  // the CNPJ/CPF as shown
    bool revendedor;       // "Revendedor de agrotóxicos" enabled
    bool produtor;         // the producer's home address enabled
  };
  // The steps depend on their order. The CPF typed in the first must be gone in the second, where
  // the mask shows blanks, and likewise the CNPJ in the fourth. The last empties the type: no item
  // is chosen, but the CPF mask and the enabled boxes of the person stay.
  const TPasso passos[] = {
    {"F", "12345678909", "FÍSICA", "123.456.789-09", false, true},
    {"J", nullptr, "JURÍDICA", "__.___.___/____-__", true, false},
    {"J", "11222333000181", "JURÍDICA", "11.222.333/0001-81", true, false},
    {"F", nullptr, "FÍSICA", "___.___.___-__", false, true},
    {"", nullptr, "", "___.___.___-__", false, true},
  };
  // Done before the window is opened; without this setting the reseller box could not be expected
  // to be enabled for a company.
  executar("update PARAFAT set VENDEAGROTOXICOS = 'S'");
  inclui();
  // inclui() has already set J; clearing it makes the first step start from no type.
  u()->CodTipoPes->clear();
  for (const TPasso& p : passos) {
    SCOPED_TRACE(std::string("tipo ") + p.tipo);
    u()->CodTipoPes->setFocus(Qt::TabFocusReason);
    u()->CodTipoPes->selectAll();
    tecla(Qt::Key_Backspace);
    digita(QString::fromLatin1(p.tipo));
    if (p.numero) {
      u()->CGCCPF->setFocus(Qt::TabFocusReason);
      // With an input mask the cursor can stand anywhere among the blanks; from the start, the
      // digits fill the mask from its first position.
      u()->CGCCPF->home(false);
      digita(QString::fromLatin1(p.numero));
    }
    EXPECT_EQ(u()->MostraTipoPes->currentText(), QString::fromUtf8(p.item));
    // displayText() includes the mask's blanks and separators, so it shows which mask is in force
    // even when no digit has been typed.
    EXPECT_EQ(u()->CGCCPF->displayText(), QString::fromUtf8(p.mostrado));
    EXPECT_EQ(u()->ckRevendedor->isEnabled(), p.revendedor);
    // std::string makes this a comparison of text; two const char* would compare addresses.
    EXPECT_FALSE(p.tipo == std::string("F") && u()->ckRevendedor->isChecked());
    EXPECT_EQ(u()->EnderecoPR->isEnabled(), p.produtor);
  }
  EXPECT_EQ(u()->MostraTipoPes->currentIndex(), -1);
}

// ------------------------------------------------------------------ search by phone

TEST_F(CamposCadClie, PesquisaPorTelefone)
{
  // The numbers are chosen to overlap: 33334444 lies inside both phones, and 1933334444 is also
  // the beginning of the 19333344445 below. A search by part of the number would find a customer
  // for the first and could take the wrong one for the second.
  executar("insert into CLIENTE (CODCLIENTE, NOME, FONE, ESTADO, ATIVO) values ('00000007', 'JOAO FONE', '1933334444', "
           "'SP', 'S')");
  executar("insert into CLIENTE (CODCLIENTE, NOME, FONE, ESTADO, ATIVO) values ('00000008', 'PEDRO FONE', '19333344445', "
           "'SP', 'S')");
  abreClie();
  bt("BtCons")->click();
  // In consultation, F7 pressed three times brings the focus to the phone; the assertion guards
  // against a change in that sequence.
  for (int i = 0; i < 3; ++i) tecla(Qt::Key_F7);
  ASSERT_EQ(foco(), u()->Fone);
  novasMensagens();
  // Digits inside other numbers that equal none of them.
  EXPECT_EQ(sai(u()->Fone, "33334444"), QStringList{QString::fromUtf8("Cliente não cadastrado com este telefone.")});
  EXPECT_EQ(u()->Fone->text(), "");
  sai(u()->Fone, "1933334444");
  EXPECT_EQ(u()->CodCliente->text(), "00000007");
  EXPECT_EQ(u()->Nome->text(), "JOAO FONE");
  // Once the customer is shown, the phone is no longer open as a search field.
  EXPECT_FALSE(u()->Fone->isEnabled());
}

// ------------------------------------------------------------------ terms and forms

class PrazoFormaCadClie : public CamposCadClie {
protected:
  void SetUp() override
  {
    CamposCadClie::SetUp();
    executar("delete from CONDPAG");
    executar("delete from FORPGTO");
    // Eleven terms and, below, fourteen forms: one more than the limits of 10 and 13, so marking
    // everything goes over by exactly one. Codes are padded with zeros to 3 and 2 digits, and the
    // repeated %1 puts the same code in the description.
    for (int i = 1; i <= 11; ++i)
      executar(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO, DESATIVADO) values ('%1', 'PRAZO %1', 'N')")
                 .arg(i, 3, 10, QLatin1Char('0')));
    for (int i = 1; i <= 14; ++i)
      executar(QStringLiteral("insert into FORPGTO (CODFORMA, DESCFORMA) values ('%1', 'FORMA %1')").arg(i, 2, 10, QLatin1Char('0')));
  }
  QListWidget* lista(const char* nome) const { return janela->findChild<QListWidget*>(nome); }
  void abrePainel()
  {
    u()->PageCliente->setCurrentWidget(u()->Complet);
    u()->BtIncPrazoForma->click();
  }
  // Marks from top to bottom, making each row current first. The order decides which item goes
  // over the limit: the last one.
  static void marcaTodos(QListWidget* l)
  {
    for (int i = 0; i < l->count(); ++i) {
      l->setCurrentRow(i);
      l->item(i)->setCheckState(Qt::Checked);
    }
  }
  static int marcados(const QListWidget* l)
  {
    int n = 0;
    // Each comparison adds 1 or 0.
    for (int i = 0; i < l->count(); ++i) n += l->item(i)->checkState() == Qt::Checked;
    return n;
  }
};

TEST_F(PrazoFormaCadClie, LimitesEConfirmacao)
{
  inclui();
  EXPECT_EQ(u()->BtIncPrazoForma->text(), QString::fromUtf8("Co&nd. e Formas de Pag."));
  abrePainel();
  ASSERT_TRUE(janela->findChild<QGroupBox*>("GbPrazoForma")->isVisible());
  EXPECT_EQ(janela->findChild<QGroupBox*>("GbPrazoForma")->title(),
            QString::fromUtf8("Inclusão de Prazos e Formas de Pagamento"));
  EXPECT_EQ(lista("CheckListPr")->item(0)->text(), "001 - PRAZO 001");
  const QString limite =
    QString::fromUtf8("O número máximo de seleções foi excedido. Selecione até 10 prazos e até 13 formas.");
  // The first ten marks are accepted in silence; the eleventh shows one message and is undone,
  // which the next checks confirm at index 10.
  marcaTodos(lista("CheckListPr"));
  EXPECT_EQ(novasMensagens(), QStringList{limite});
  EXPECT_EQ(marcados(lista("CheckListPr")), 10);
  EXPECT_EQ(lista("CheckListPr")->item(10)->checkState(), Qt::Unchecked);
  marcaTodos(lista("CheckListFr"));
  EXPECT_EQ(novasMensagens(), QStringList{limite});
  EXPECT_EQ(marcados(lista("CheckListFr")), 13);
  bt("BtConfPrFr")->click();
  // Codes are joined in list order with a slash after each, the last included; the same format is
  // stored in the customer's row in the next test.
  EXPECT_EQ(j()->PrazosPermitidos(), "001/002/003/004/005/006/007/008/009/010/");
  EXPECT_EQ(j()->FormasPermitidas(), "01/02/03/04/05/06/07/08/09/10/11/12/13/");
  // Cancel keeps the lists from before the panel was opened.
  abrePainel();
  // The marks are cleared and then the panel is cancelled, so the confirmed lists must survive the
  // clearing.
  bt("BtLimpaPrFr")->click();
  bt("BtCancelPrFr")->click();
  EXPECT_EQ(j()->PrazosPermitidos(), "001/002/003/004/005/006/007/008/009/010/");
  // Nothing checked gives empty lists.
  abrePainel();
  bt("BtLimpaPrFr")->click();
  bt("BtConfPrFr")->click();
  EXPECT_EQ(j()->PrazosPermitidos(), "");
  EXPECT_EQ(j()->FormasPermitidas(), "");
}

TEST_F(PrazoFormaCadClie, ClienteMostradoEConsulta)
{
  // Two terms and one form stored in the customer, to be found again as marks in the panel.
  executar("insert into CLIENTE (CODCLIENTE, NOME, ESTADO, ATIVO, PRAZOPGTOLIBERADO, FORMAPGTOLIBERADO) values "
           "('00000009', 'ANA PRAZOS', 'SP', 'S', '002/005/', '03/')");
  abreClie();
  bt("BtCons")->click();
  u()->CodCliente->setFocus();
  // The short code is enough: 9 finds customer 00000009.
  digita("9");
  tecla(Qt::Key_Return, "\r");
  ASSERT_EQ(u()->Nome->text(), "ANA PRAZOS");
  EXPECT_EQ(j()->PrazosPermitidos(), "002/005/");
  abrePainel();
  QListWidget* prazos = lista("CheckListPr");
  QStringList vistos;
  for (int i = 0; i < prazos->count(); ++i)
    if (prazos->item(i)->checkState() == Qt::Checked) vistos << prazos->item(i)->text().left(3);
  EXPECT_EQ(vistos, (QStringList{"002", "005"}));
  EXPECT_EQ(marcados(lista("CheckListFr")), 1);
  // In consultation the marks do not change.
  prazos->item(0)->setCheckState(Qt::Checked);
  prazos->item(1)->setCheckState(Qt::Unchecked);
  EXPECT_EQ(prazos->item(0)->checkState(), Qt::Unchecked);
  EXPECT_EQ(prazos->item(1)->checkState(), Qt::Checked);
  // With confirming and clearing disabled, the panel offers no way to alter the lists while
  // consulting.
  EXPECT_FALSE(bt("BtConfPrFr")->isEnabled());
  EXPECT_FALSE(bt("BtLimpaPrFr")->isEnabled());
}

} // namespace

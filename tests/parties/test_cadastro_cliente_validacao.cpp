// The checks of the customer register on a real database, driven offscreen:
// the first refusal of "&OK" for each checked field (message, field and tab),
// the CPF/CNPJ policy by mode (duplicates, invalid, incomplete, blank, the
// search by number), the code lookups, the renewal date and its lock, the
// supplier with the customer's number, the address questions of an
// alteration, and typed apostrophes. The checks write nothing.
#include "UCadClieTeste.h"
#include "UCliqueUsuario.h"
#include "ULinhasLegiveis.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UGradeDados.h"
#include "core/controles/UDadosMemoria.h"
#include "core/funcoes/UFuncoesGradeTexto.h"
#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QTabWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

// An NF-e environment: the customer type and the NF-e address are required.
const QStringList kNFeValidCadClie = {"recreate table PARANFSE (CODEMPRESA varchar(2), TIPOAMBIENTE varchar(1))",
                                      "insert into PARANFSE values ('01', '2')"};

// Fixture that seeds the lookup tables, mostly in pairs of one usable row and one that must be
// refused: seller 0001 is active and 0002 is not, term 001 is in force and 002 is deactivated,
// carrier 0001 is in city 03509 and 0002 in city 03510, which the checks treat as lacking the
// municipality code. The tables of cases below refer to these codes, so changing a row here
// changes what they prove.
class ValidacaoCadClie : public CadastroCliente {
protected:
  void SetUp() override
  {
    CadastroCliente::SetUp();
    // The movement date is fixed because the expected registration and renewal dates are counted
    // from it.
    DataMovAtual = "10/01/2024";
    insereCidadesSP();
    // The statements run in this order: ROTAS is recreated before its row goes in, and PARAFAT and
    // PARATLM are emptied before theirs, leaving one row each for the updates without a "where"
    // further down. VALIDADECADASTRO starts at 0, so the renewal date is free unless a test sets a
    // validity.
    for (const char* sql : {
           "update or insert into ESTADOS (ESTADO) values ('EX') matching (ESTADO)",
           "insert into CLASCLI (CODCLASCLI, DESCRICAO) values ('001', 'VAREJO')",
           "insert into CADSEGM (CODSEGMENTO, DESCRICAO) values ('001', 'COMERCIO')",
           "insert into VENDEND (CODVENDEDOR, NOME, ATIVO) values ('0001', 'ANA VENDEDORA', 'S')",
           "insert into VENDEND (CODVENDEDOR, NOME, ATIVO) values ('0002', 'BIA INATIVA', 'N')",
           "insert into TRANSPT (CODTRANSPT, NOME, CODCIDADE) values ('0001', 'TRANSPORTES BOA', '03509')",
           "insert into TRANSPT (CODTRANSPT, NOME, CODCIDADE) values ('0002', 'TRANSPORTES SEM', '03510')",
           "insert into CONDPAG (CODPRAZO, DESCRICAO, DESATIVADO) values ('001', '30 DIAS', 'N')",
           "insert into CONDPAG (CODPRAZO, DESCRICAO, DESATIVADO) values ('002', 'ANTIGO', 'S')",
           "insert into CONTACT (CONTAREDU, CONTAANAL, CODEMPRESA, DESCRICAO, ANALSINT) values (10, '1.1.03', '01', "
           "'CLIENTES', 'A')",
           "insert into TIPOVENDA (CODTVENDA, DESCRICAO, ATIVO) values ('0001', 'BALCAO', 1)",
           "insert into TIPOVENDA (CODTVENDA, DESCRICAO, ATIVO) values ('0002', 'EXTINTO', 0)",
           "recreate table ROTAS (CODROTA varchar(5), NOMEROTA varchar(40))",
           "insert into ROTAS values ('00012', 'ROTA NORTE')",
           "insert into FORNECE (CODFORNEC, NOME, CGCCPF, ESTADO, CODCIDADE) values ('000012', 'ALFA COMERCIO', "
           "'11222333000181', 'SP', '03509')",
           "insert into FORNECE (CODFORNEC, NOME, CGCCPF, ESTADO, CODCIDADE) values ('000013', 'GAMA SEM CODIGO', "
           "'45723174000110', 'SP', '03510')",
           "delete from PARAFAT", "insert into PARAFAT (BLOQUEIACPFCGC) values (null)", teste::kSemGuardaParatlm, "delete from PARATLM",
           "insert into PARATLM (VALIDADECADASTRO) values (0)", "delete from CAMPOSOBRIGATORIOS"})
      executar(sql);
  }
  // The field left with Enter.
  void sai(QLineEdit* campo, const QString& texto)
  {
    // The focus comes first so that the Enter goes to this field. setText puts in the whole value
    // at once and, unlike typing, does not emit textEdited, so only the check made on leaving is
    // exercised.
    campo->setFocus();
    campo->setText(texto);
    tecla(Qt::Key_Return, "\r");
  }
  // The tab page on show; its object name tells which tab a refusal brought to the front.
  QWidget* aba() const { return u()->PageCliente->currentWidget(); }
  // Loads a customer for alteration through the window itself. A short code is enough, as "81"
  // finds 00000081. Callers then assert on the name or another field before going on, since a
  // customer that did not load would make the later checks meaningless.
  void altera(const char* codigo)
  {
    bt("BtAlt")->click();
    u()->CodCliente->setFocus();
    digita(codigo);
    tecla(Qt::Key_Return, "\r");
  }
  // The duplicates' list answered with one of its buttons.
  void respondeLista(const char* botao)
  {
    TExecutorModal::setExecutor([botao](QDialog* d) {
      d->findChild<QPushButton*>(botao)->click();
      return d->result();
    });
  }
};

// ------------------------------------------------------------------ "&OK"

struct TCasoCadeiaCadClie {
  // Becomes part of the test's name, so it must be unique in the table and hold only letters,
  // digits or underscores.
  const char* nome;
  // The one change that spoils an otherwise valid form. It does nothing in the cases where a
  // required field is simply left as preencheValido leaves it and the statements in "antes" make
  // it required.
  std::function<void(Ui::TFCadClie*)> altera;
  // The exact text expected, or the marker "XML" when the text has to be built by
  // FMensagemCaracteresXml.
  const char* mensagem;
  // Object name of the widget that must hold the focus after the refusal.
  const char* campo;
  // Object name of the tab page that must be showing, which matters for fields outside the first
  // tab.
  const char* aba;
  QStringList antes = {};  // statements run before the window opens
};

// WithParamInterface adds only the parameter, because the fixture is already a gtest Test and
// TestWithParam would bring in a second one.
class CadeiaCadClie : public ValidacaoCadClie, public ::testing::WithParamInterface<TCasoCadeiaCadClie> {};

// Each case starts from a valid form and breaks one thing, so the refusal can be put down to that
// field. Comparing the whole list of messages also proves that the chain stops at the first
// refusal: with "X" as the type of person, just "Tipo de pessoa inválido." may appear, with the
// focus in CodTipoPes on DadInic.
TEST_P(CadeiaCadClie, PrimeiraRecusa)
{
  const TCasoCadeiaCadClie& c = GetParam();
  for (const QString& sql : c.antes) executar(sql);
  abreClie();
  bt("BtInc")->click();
  preencheValido();
  c.altera(u());
  // Reading the messages discards those shown while the form was opened and filled, leaving only
  // what "&OK" shows for the comparison below.
  novasMensagens();
  ok();
  // The message for characters not allowed in XML depends on the text and the field's label, so it
  // comes from the same function instead of being copied into the table.
  const QString esperada = QString(c.mensagem) == "XML" ? FMensagemCaracteresXml("D'AVILA", "Nome")
                                                        : QString::fromUtf8(c.mensagem);
  EXPECT_EQ(novasMensagens(), QStringList{esperada});
  EXPECT_EQ(foco(), janela->findChild<QWidget*>(c.campo));
  EXPECT_EQ(aba()->objectName(), c.aba);
  // A refusal leaves the window in inclusion, with the form still open for correction.
  EXPECT_EQ(j()->Opcao(), "I");
}

// Codes are typed short, as a user would: "2" for the seller reaches 0002, which exists but is
// inactive, and "3510" for the city reaches 03510, which exists but lacks the municipality code.
// "9", "99" and "999" stand for codes that no seeded row has. The cases with their own statements
// prove checks that depend on configuration, through CAMPOSOBRIGATORIOS or the PARANFSE table.
INSTANTIATE_TEST_SUITE_P(
  Tabela, CadeiaCadClie,
  ::testing::Values(
    TCasoCadeiaCadClie{"TipoPessoa", [](auto* u) { u->CodTipoPes->setText("X"); }, "Tipo de pessoa inválido.",
                       "CodTipoPes", "DadInic"},
    TCasoCadeiaCadClie{"CpfIncompleto", [](auto* u) { u->CGCCPF->setText("1234567"); }, "CNPJ/CPF incompleto.",
                       "CGCCPF", "DadInic"},
    TCasoCadeiaCadClie{"TipoClienteComNFe", [](auto*) {}, "Tipo de cliente não pode ficar em branco.", "TipoCliente",
                       "Complet", kNFeValidCadClie},
    TCasoCadeiaCadClie{"Nascimento", [](auto* u) { u->Dt_Nascimento->setText("31/02/2020"); }, "Data inválida.",
                       "Dt_Nascimento", "DadInic"},
    TCasoCadeiaCadClie{"NascimentoObrigatorio", [](auto*) {},
                       "Data de nascimento é de preenchimento obrigatório para pessoa física.", "Dt_Nascimento",
                       "DadInic",
                       {"insert into CAMPOSOBRIGATORIOS (ID, ROTINA, CAMPO, OBRIGATORIO) values (1, 'CLIENTE', "
                       "'DATANASCIMENTO', 1)"}},
    TCasoCadeiaCadClie{"CadastroEmBranco", [](auto* u) { u->Dt_Cadastro->clear(); },
                       "Esta data não pode ficar em branco.", "Dt_Cadastro", "DadInic"},
    TCasoCadeiaCadClie{"RenovacaoAntesDoCadastro", [](auto* u) { u->Dt_ValCad->setText("09/01/2024"); },
                       "Validade do cadastro menor que a data do cadastro.", "Dt_ValCad", "DadInic"},
    TCasoCadeiaCadClie{"RenovacaoObrigatoria", [](auto*) {},
                       "A data do campo \"Renovar em\" não pode ficar em branco.", "Dt_ValCad", "DadInic",
                       {"insert into CAMPOSOBRIGATORIOS (ID, ROTINA, CAMPO, OBRIGATORIO) values (1, 'CLIENTE', "
                       "'RENOVARCADASTRO', 1)"}},
    TCasoCadeiaCadClie{"NomeEmBranco", [](auto* u) { u->Nome->setText("   "); }, "O nome não pode ficar em branco.",
                       "Nome", "DadInic"},
    TCasoCadeiaCadClie{"NomeComApostrofo", [](auto* u) { u->Nome->setText("D'AVILA"); }, "XML", "Nome", "DadInic"},
    TCasoCadeiaCadClie{"EstadoDesconhecido", [](auto* u) { u->Estado->setText("XX"); }, "O estado não está cadastrado.",
                       "Estado", "DadInic"},
    TCasoCadeiaCadClie{"ExteriorNoBrasil",
                       [](auto* u) {
                         // "EX" is seeded in ESTADOS; without that row the chain would stop
                         // earlier, at the unregistered state, and never reach the country.
                         u->Estado->setText("EX");
                         // The country fields show where NF-e is issued.
                         for (QWidget* w : {static_cast<QWidget*>(u->lblPais), static_cast<QWidget*>(u->CodPais)}) w->show();
                         // The value the check takes as Brazil, which contradicts a state of "EX".
                         u->CodPais->setText("1058");
                       },
                       "O cliente indicado é do exterior, portanto o \"País\" tem que ser diferente de \"Brasil\".",
                       "CodPais", "DadInic"},
    TCasoCadeiaCadClie{"CidadeDeOutroEstado", [](auto* u) { u->CodCidade->setText("99"); },
                       "Código da cidade não cadastrada.", "CodCidade", "DadInic"},
    TCasoCadeiaCadClie{"CidadeSemMunicipio", [](auto* u) { u->CodCidade->setText("3510"); },
                       "Não é possível associar ao cliente uma cidade que não possua código do município informado em "
                       "seu cadastro.\rInforme outra cidade ou acesse o cadastro da cidade que está sendo utilizada e "
                       "informe o código do município.",
                       "CodCidade", "DadInic"},
    TCasoCadeiaCadClie{"Status", [](auto* u) { u->CodClasCli->setText("9"); }, "Status inválido.", "CodClasCli",
                       "Complet"},
    TCasoCadeiaCadClie{"StatusObrigatorio", [](auto*) {}, "Status não pode ficar em branco.", "CodClasCli", "Complet",
                       {"insert into CAMPOSOBRIGATORIOS (ID, ROTINA, CAMPO, OBRIGATORIO) values (1, 'CLIENTE', 'STATUS', "
                       "1)"}},
    TCasoCadeiaCadClie{"Rota", [](auto* u) { u->CodRota->setText("7"); }, "Rota não cadastrada.", "CodRota", "Complet"},
    TCasoCadeiaCadClie{"Segmento", [](auto* u) { u->CodSegmento->setText("9"); }, "Segmento inválido.", "CodSegmento",
                       "Complet"},
    TCasoCadeiaCadClie{"VendedorInativo", [](auto* u) { u->CodVendend1->setText("2"); }, "Vendedor inválido.",
                       "CodVendend1", "Complet"},
    TCasoCadeiaCadClie{"Transportadora", [](auto* u) { u->CodTranspt->setText("9"); }, "Transportadora inválida.",
                       "CodTranspt", "Complet"},
    TCasoCadeiaCadClie{"PrazoDesativado", [](auto* u) { u->CodPrazo->setText("2"); },
                       "Código do prazo não cadastrado ou desativado.", "CodPrazo", "Complet"},
    TCasoCadeiaCadClie{"TipoVendaInativo", [](auto* u) { u->CodTVenda->setText("2"); },
                       "Tipo de venda não cadastrado ou desativado.", "CodTVenda", "Complet"},
    TCasoCadeiaCadClie{"ContaNaoNumerica", [](auto* u) { u->CtCtBred->setText("1A"); }, "Conta contábil inválida.",
                       "CtCtBred", "Complet"},
    TCasoCadeiaCadClie{"ContaInexistente", [](auto* u) { u->CtCtBred->setText("99"); }, "Conta contábil não cadastrada.",
                       "CtCtBred", "Complet"},
    TCasoCadeiaCadClie{"Fornecedor", [](auto* u) { u->CodFornec->setText("999"); }, "Fornecedor inválido.", "CodFornec",
                       "Complet"},
    TCasoCadeiaCadClie{"EnderecoNFe",
                       [](auto* u) {
                         // In this environment the customer type is required too, and left blank
                         // it would be refused first, as the TipoClienteComNFe case shows. "0" is
                         // a valid type and lets the chain go on to the NF-e address.
                         u->TipoCliente->setText("0");
                         // With the box ticked the main address would be copied to the NF-e group
                         // and there would be no blank address to refuse.
                         u->EnderecoUnico->setChecked(false);
                       },
                       "Endereço NFe não pode ficar em branco.", "EnderecoNfe", "CobEnt", kNFeValidCadClie}),
  [](const auto& info) { return std::string(info.param.nome); });

// A customer that passes every check is saved with its texts trimmed and
// the codes padded; "Endereço único" copies the main address to the NF-e
// group and the empty billing and delivery groups.
TEST_F(ValidacaoCadClie, OkSemRecusaCompletaOsCampos)
{
  abreClie();
  bt("BtInc")->click();
  preencheValido();
  // Spaces at both ends and in the middle: the saved name is "MARIA SILVA", so runs of inner
  // spaces are reduced to one as well.
  u()->Nome->setText("  MARIA   SILVA ");
  u()->Endereco->setText("RUA DAS FLORES");
  // Twenty-four characters, chosen to be longer than the billing complement takes. COMPLEMENTOCOB
  // keeps the first 15, "BLOCO B APARTAM", while COMPLEMENTOENT keeps the whole text.
  u()->edtComplemento->setText("BLOCO B APARTAMENTO 1201");
  // Status and route are set without leaving the fields, so it is "&OK" that pads them, "1" to 001
  // and "12" to 00012.
  u()->CodClasCli->setText("1");
  u()->CodRota->setText("12");
  u()->EnderecoUnico->setChecked(true);
  novasMensagens();
  ok();
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("O código deste cliente é 00000001")});
  EXPECT_EQ(j()->Opcao(), "I");
  // Read back from the database and not from the form, so that padding, trimming and the copied
  // addresses are proved as stored. The city 03509 comes from preencheValido.
  EXPECT_EQ(teste::linhasLegiveis(conexao(), "select NOME, CODCLASCLI, CODROTA, CODCIDADE, ENDERECOCOB, "
                                             "COMPLEMENTOCOB, COMPLEMENTOENT from CLIENTE where CODCLIENTE = '00000001'"),
            QStringList{"MARIA SILVA|001|00012|03509|RUA DAS FLORES|BLOCO B APARTAM|BLOCO B APARTAMENTO 1201"});
  // The NF-e address is kept in COMPCLIE, not in CLIENTE, so one save has to write both tables.
  EXPECT_EQ(valor("select ENDERECONFE from COMPCLIE where CODCLIENTE = '00000001'").toString(), "RUA DAS FLORES");
  EXPECT_EQ(contagem("select count(*) from CLIENTE"), 2);  // the walk-in customer and this one
}

// ------------------------------------------------------------------ CPF/CNPJ

// Other customers with the number, by PARAFAT.BLOQUEIACPFCGC and mode.
struct TCasoDuplicadoCadClie {
  const char* nome;
  // Put into the statement without quotes, so it must be a valid SQL literal; a null pointer
  // becomes the SQL word null.
  const char* politica;  // null: no value
  // True types the number over the one of the existing customer 00000081; false types it in a new
  // inclusion.
  bool alteracao;
  // ATIVO of the other customer that already has the number: an inactive one does not bring up the
  // list.
  const char* ativoOutro;
  const char* botaoLista;  // the duplicates' list answered, or null when it must not show
  const char* mensagem;    // "" when none
  // Whether the focus may leave the field.
  bool aceito;
  // Whether the number stays in the field. It is separate from "aceito" because answering the list
  // with BtNao keeps the number and yet holds the focus for it to be corrected.
  bool mantemNumero;
  // Codes of the customers that must end up with ATIVO "N".
  QStringList desativar;
};

class DuplicadoCadClie : public ValidacaoCadClie, public ::testing::WithParamInterface<TCasoDuplicadoCadClie> {};

// Customer 00000080 already has the number that is typed, and 00000081, which has a different one,
// is the customer altered. The test then compares five results of leaving the field: the messages,
// whether the list opened, the focus, the number left in the field, and ATIVO of both customers in
// the database.
TEST_P(DuplicadoCadClie, PoliticaPorModo)
{
  const TCasoDuplicadoCadClie& c = GetParam();
  // No "where" is needed because SetUp leaves a single row in PARAFAT.
  executar(QString("update PARAFAT set BLOQUEIACPFCGC = %1").arg(c.politica ? c.politica : "null"));
  executar(QString("insert into CLIENTE (CODCLIENTE, NOME, CGCCPF, PESSOA_FJ, ATIVO) values ('00000080', 'OUTRO', "
                   "'11222333000181', 'J', '%1')")
             .arg(c.ativoOutro));
  executar("insert into CLIENTE (CODCLIENTE, NOME, CGCCPF, PESSOA_FJ, ATIVO, ESTADO) values ('00000081', 'ESTE', "
           "'45723174000110', 'J', 'S', 'SP')");
  // Supplier 000012 is seeded with the very number typed below; its offer would add a question to
  // the messages compared.
  executar("update FORNECE set CGCCPF = null");  // no supplier offer here
  abreClie();
  bool listaMostrada = false;
  // Dialogs are answered here instead of waiting for a user. Where the case expects no list, the
  // dialog is rejected so that the test can go on, and the flag makes the comparison below fail.
  TExecutorModal::setExecutor([&](QDialog* d) {
    listaMostrada = true;
    if (c.botaoLista) d->findChild<QPushButton*>(c.botaoLista)->click();
    else d->reject();
    return d->result();
  });
  if (c.alteracao) {
    altera("81");
    // Stops here if the customer did not load, as the rest would then be testing an empty form.
    ASSERT_EQ(u()->Nome->text(), "ESTE");
  } else {
    bt("BtInc")->click();
  }
  novasMensagens();
  sai(u()->CGCCPF, "11222333000181");
  const QStringList esperadas = *c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList();
  EXPECT_EQ(novasMensagens(), esperadas);
  EXPECT_EQ(listaMostrada, c.botaoLista != nullptr);
  // Acceptance is seen by the focus having moved elsewhere after Enter.
  EXPECT_EQ(foco() != u()->CGCCPF, c.aceito);
  // displayText includes the input mask, so an emptied field shows its blanks and separators
  // rather than an empty string. The CNPJ mask is expected in both cases.
  EXPECT_EQ(u()->CGCCPF->displayText(), c.mantemNumero ? QString("11.222.333/0001-81") : QString("__.___.___/____-__"));
  // "Sim" deactivates the listed customers at once, before (and without)
  // this customer's save.
  EXPECT_EQ(valor("select ATIVO from CLIENTE where CODCLIENTE = '00000080'").toString(),
            c.desativar.contains("00000080") ? QString("N") : QString(c.ativoOutro));
  // The customer being altered must never be deactivated along with the others that share the
  // number.
  EXPECT_EQ(valor("select ATIVO from CLIENTE where CODCLIENTE = '00000081'").toString(), "S");
}

// In inclusion a null policy and 0 both refuse the number and empty the field, 1 only warns, and 2
// refuses in either mode. The list of duplicates appears only for 0 in alteration, and only while
// the other customer is active: BtOk turns 00000080 to "N" and moves on, BtNao changes nothing and
// returns to the number. A value outside these, such as 5, makes no check at all.
INSTANTIATE_TEST_SUITE_P(
  Tabela, DuplicadoCadClie,
  ::testing::Values(
    TCasoDuplicadoCadClie{"InclusaoSemPolitica", nullptr, false, "S", nullptr, "CNPJ já informado.", false, false, {}},
    TCasoDuplicadoCadClie{"InclusaoZero", "0", false, "S", nullptr, "CNPJ já informado.", false, false, {}},
    TCasoDuplicadoCadClie{"InclusaoUmAvisa", "1", false, "S", nullptr, "CNPJ já informado.", true, true, {}},
    TCasoDuplicadoCadClie{"InclusaoDoisRecusa", "2", false, "S", nullptr, "CNPJ já informado.", false, false, {}},
    TCasoDuplicadoCadClie{"AlteracaoDoisRecusa", "2", true, "S", nullptr, "CNPJ já informado.", false, false, {}},
    TCasoDuplicadoCadClie{"AlteracaoUmAvisa", "1", true, "S", nullptr, "CNPJ já informado.", true, true, {}},
    TCasoDuplicadoCadClie{"AlteracaoZeroDesativaOsOutros", "0", true, "S", "BtOk", "", true, true, {"00000080"}},
    TCasoDuplicadoCadClie{"AlteracaoZeroVoltaAoNumero", "0", true, "S", "BtNao", "", false, true, {}},
    TCasoDuplicadoCadClie{"AlteracaoZeroOutroInativo", "0", true, "N", nullptr, "", true, true, {}},
    TCasoDuplicadoCadClie{"OutraPoliticaSegue", "5", false, "S", nullptr, "", true, true, {}}),
  [](const auto& info) { return std::string(info.param.nome); });

// A number checked by its length and digits: incomplete, invalid (emptied
// only with PARACAD.BLOQCGCINVCLI "S"), blank (refused only with it). The
// field is checked when left with Enter and when left with Tab (either way)
// alike; left with Tab, any message gives the field the focus back.
struct TCasoNumeroCadClie {
  const char* nome;
  // Value for PARACAD.BLOQCGCINVCLI; "S" turns the warnings for an invalid or blank number into
  // refusals, while an incomplete number is refused either way.
  const char* bloqueia;
  // Type of person set before the number; left empty, the length of the number decides it.
  const char* tipo;
  const char* numero;
  QStringList mensagens;
  // Whether Enter moves on. For Tab and Shift+Tab the field must also have shown no message.
  bool aceito;
  // Type of person after the field is left; it differs from "tipo" only where the length filled it
  // in.
  const char* tipoFinal;
};

class NumeroCadClie : public ValidacaoCadClie, public ::testing::WithParamInterface<TCasoNumeroCadClie> {};

TEST_P(NumeroCadClie, ComprimentoDigitosEBranco)
{
  const TCasoNumeroCadClie& c = GetParam();
  executar(QString("update PARACAD set BLOQCGCINVCLI = '%1'").arg(c.bloqueia));
  // The window is opened and closed for each key, so that a number or type left by one pass cannot
  // affect the next.
  for (const auto& [tecla, texto] :
       {std::pair{Qt::Key_Return, "\r"}, std::pair{Qt::Key_Tab, "\t"}, std::pair{Qt::Key_Backtab, ""}}) {
    SCOPED_TRACE(tecla == Qt::Key_Tab ? "Tab" : tecla == Qt::Key_Backtab ? "Shift+Tab" : "Enter");
    abreClie();
    bt("BtInc")->click();
    u()->CodTipoPes->setText(c.tipo);
    novasMensagens();
    u()->CGCCPF->setFocus();
    u()->CGCCPF->setText(c.numero);
    // "this->" is required: the loop variable of the same name hides the method.
    this->tecla(tecla, QString::fromLatin1(texto));
    EXPECT_EQ(novasMensagens(), c.mensagens);
    // For CpfInvalidoAvisado, which is accepted with a message, Enter moves on but Tab and
    // Shift+Tab end back in the field. For TipoPeloComprimento, which shows none, all three keys
    // leave it.
    EXPECT_EQ(foco() != u()->CGCCPF, tecla != Qt::Key_Return ? c.aceito && c.mensagens.isEmpty() : c.aceito);
    EXPECT_EQ(u()->CodTipoPes->text(), c.tipoFinal);
    fecha();
  }
}

// The incomplete numbers are one digit short, 10 of 11 and 13 of 14. The invalid ones have the
// right length and a wrong last digit: 12345678900 where 12345678909 is valid, and 11222333000182
// where 11222333000181 is. The 14 digits typed with no type of person set it to "J".
INSTANTIATE_TEST_SUITE_P(
  Tabela, NumeroCadClie,
  ::testing::Values(
    TCasoNumeroCadClie{"CpfIncompleto", "", "F", "1234567890", {"CNPJ/CPF incompleto."}, false, "F"},
    TCasoNumeroCadClie{"CnpjIncompleto", "", "J", "1122233300018", {"CNPJ/CPF incompleto."}, false, "J"},
    TCasoNumeroCadClie{"CpfInvalidoAvisado", "", "F", "12345678900", {"CPF inválido."}, true, "F"},
    TCasoNumeroCadClie{"CpfInvalidoRecusado", "S", "F", "12345678900", {"CPF inválido."}, false, "F"},
    TCasoNumeroCadClie{"CnpjInvalidoRecusado", "S", "J", "11222333000182", {"CNPJ inválido."}, false, "J"},
    TCasoNumeroCadClie{"TipoPeloComprimento", "", "", "11444777000161", {}, true, "J"},
    TCasoNumeroCadClie{"BrancoAvisado", "", "F", "", {"Atenção: CNPJ/CPF está em branco."}, true, "F"},
    TCasoNumeroCadClie{"BrancoRecusado", "S", "F", "", {"CNPJ/CPF não pode ficar em branco."}, false, "F"}),
  [](const auto& info) { return std::string(info.param.nome); });

// An invalid CPF left as typed stays in the field; one refused is emptied.
TEST_F(ValidacaoCadClie, CpfInvalidoEsvaziadoSoComBloqueio)
{
  for (const char* bloqueia : {"", "S"}) {
    executar(QString("update PARACAD set BLOQCGCINVCLI = '%1'").arg(bloqueia));
    abreClie();
    bt("BtInc")->click();
    sai(u()->CGCCPF, "12345678900");
    // The text of a masked field keeps its separators even when no digit is left, so they are
    // removed before comparing.
    EXPECT_EQ(u()->CGCCPF->text().remove('.').remove('-'), *bloqueia ? "" : "12345678900") << bloqueia;
    mensagens->responder(true);
    fecha();
  }
}

// In alteration, consultation and deletion the number finds the customer.
TEST_F(ValidacaoCadClie, PesquisaPeloNumero)
{
  // One number belongs to a single customer and another to two, to tell the direct find from the
  // choice in the grid.
  executar("insert into CLIENTE (CODCLIENTE, NOME, CGCCPF, PESSOA_FJ) values ('00000085', 'UNICO', '12345678909', 'F')");
  executar("insert into CLIENTE (CODCLIENTE, NOME, CGCCPF, PESSOA_FJ) values ('00000086', 'GEMEO A', '45723174000110', 'J')");
  executar("insert into CLIENTE (CODCLIENTE, NOME, CGCCPF, PESSOA_FJ) values ('00000087', 'GEMEO B', '45723174000110', 'J')");
  abreClie();
  for (const char* modo : {"BtAlt", "BtCons"}) {
    bt(modo)->click();
    novasMensagens();
    // The check digits of this CPF are right, so the message can only come from no customer having
    // it.
    sai(u()->CGCCPF, "98765432100");
    EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Cliente não cadastrado.")}) << modo;
    // A number that finds nobody is emptied, leaving the field ready for the next search.
    EXPECT_EQ(u()->CGCCPF->text().remove('.').remove('-'), "");
    sai(u()->CGCCPF, "12345678909");
    EXPECT_EQ(u()->Nome->text(), "UNICO") << modo;
    EXPECT_EQ(u()->CodCliente->text(), "00000085");
    // Only the alteration is given an answer for its cancelling; in consultation none is set up.
    if (QByteArray(modo) == "BtAlt") mensagens->responder(true);
    bt("BtCancelar")->click();
  }
  bt("BtCons")->click();
  novasMensagens();
  sai(u()->CGCCPF, "45723174000110");
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Este CNPJ/CPF está associado a mais de um cliente.\rSerá "
                                                            "aberta a pesquisa de clientes para que você possa escolher "
                                                            "qual cliente será selecionado.")});
  // The grid lists the customers of that number, to choose one.
  EXPECT_TRUE(u()->GridCliente->isVisible());
  // Exactly the two that share the number: the walk-in customer and UNICO must not be listed.
  EXPECT_EQ(u()->GridCliente->dados()->RecordCount(), 2);
  EXPECT_EQ(j()->Opcao(), "C");
}

// ------------------------------------------------------------------ supplier

// A supplier with the customer's number is offered; the answer is kept for
// the save, which writes the link.
TEST_F(ValidacaoCadClie, FornecedorDoMesmoNumero)
{
  const QString pergunta = QString::fromUtf8("Existe um fornecedor com esse CPF/CNPJ. Deseja fazer a amarração entre o "
                                             "cliente que está sendo cadastrado e o fornecedor?");
  abreClie();
  // No is tried before Yes, each in an inclusion that is then cancelled, so the second round also
  // shows that the refusal was not remembered.
  for (bool aceita : {false, true}) {
    bt("BtInc")->click();
    novasMensagens();
    mensagens->responder(aceita);
    sai(u()->CGCCPF, "11222333000181");
    EXPECT_EQ(novasMensagens(), QStringList{pergunta});
    // The decision is held in memory for the save; on Yes the supplier's code and name are filled
    // in at once.
    EXPECT_EQ(j()->DecisoesCadClie().AmarrarFornecedor, aceita);
    EXPECT_EQ(u()->CodFornec->text(), aceita ? "000012" : "");
    EXPECT_EQ(u()->MostraFornecedor->text(), aceita ? "ALFA COMERCIO" : "");
    // Kept as digits only, without the punctuation of the mask, whatever the answer was.
    EXPECT_EQ(j()->DecisoesCadClie().CpfCnpjDigitos, "11222333000181");
    mensagens->responder(true);
    bt("BtCancelar")->click();
  }
  // Accepting the offer wrote nothing: after the cancelled inclusions the supplier still names no
  // customer.
  EXPECT_TRUE(valor("select CODCLIENTE from FORNECE where CODFORNEC = '000012'").isNull());
  // "&OK" saves the link and ends with it no longer pending.
  bt("BtInc")->click();
  preencheValido();
  u()->CodTipoPes->setText("J");
  // The number is set without leaving the field, so this time it is "&OK" that makes the offer,
  // just before the message with the new code.
  u()->CGCCPF->setText("11222333000181");
  novasMensagens();
  mensagens->responder(true);
  ok();
  EXPECT_EQ(novasMensagens(), (QStringList{pergunta, QString::fromUtf8("O código deste cliente é 00000001")}));
  EXPECT_EQ(valor("select CODFORNEC from CLIENTE where CODCLIENTE = '00000001'").toString(), "000012");
  // The link is stored on both sides, in CLIENTE.CODFORNEC and in FORNECE.CODCLIENTE, and the two
  // must agree.
  EXPECT_EQ(valor("select CODCLIENTE from FORNECE where CODFORNEC = '000012'").toString(), "00000001");
  // A decision left pending would be applied again by the next save.
  EXPECT_FALSE(j()->DecisoesCadClie().AmarrarFornecedor);

  // Another supplier, of another number, used all the same: the save makes it
  // the one supplier naming the customer.
  executar("insert into FORNECE (CODFORNEC, NOME, CGCCPF, ESTADO, CODCIDADE) values ('000014', 'DELTA', "
           "'99888777000166', 'SP', '03509')");
  mensagens->responder(true);
  // After a save the window is still in inclusion, so it is cancelled before the alteration
  // begins.
  bt("BtCancelar")->click();
  altera("1");
  ASSERT_EQ(u()->CodFornec->text(), "000012");
  const QString difere =
    QString::fromUtf8("CNPJ/CPF do fornecedor difere do CNPJ/CPF do cliente.\rDeseja usá-lo mesmo assim?");
  novasMensagens();
  u()->CodFornec->setText("14");
  mensagens->responder(true);
  ok();
  // Only the presence of the question is required here, not that it be the sole message of the
  // save.
  EXPECT_TRUE(novasMensagens().contains(difere));
  EXPECT_EQ(valor("select CODFORNEC from CLIENTE where CODCLIENTE = '00000001'").toString(), "000014");
  EXPECT_EQ(valor("select CODCLIENTE from FORNECE where CODFORNEC = '000014'").toString(), "00000001");
  // The former supplier has to let go of the customer, or two suppliers would name the same one. A
  // null and an empty text both read as "" here.
  EXPECT_EQ(valor("select CODCLIENTE from FORNECE where CODFORNEC = '000012'").toString(), "");
}

// The supplier typed in its field: unknown, of another number (usable after
// Yes), or with a city without the municipality code.
TEST_F(ValidacaoCadClie, FornecedorDigitado)
{
  const QString difere =
    QString::fromUtf8("CNPJ/CPF do fornecedor difere do CNPJ/CPF do cliente.\rDeseja usá-lo mesmo assim?");
  abreClie();
  bt("BtInc")->click();
  // This CPF matches no seeded supplier, so any supplier that exists raises the question about
  // different numbers.
  u()->CGCCPF->setText("12345678909");
  novasMensagens();
  sai(u()->CodFornec, "77");
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Fornecedor inválido.")});
  // An unknown code is emptied rather than left for "&OK" to refuse.
  EXPECT_EQ(u()->CodFornec->text(), "");
  mensagens->responder(false);
  sai(u()->CodFornec, "12");
  EXPECT_EQ(novasMensagens(), QStringList{difere});
  EXPECT_EQ(u()->CodFornec->text(), "");
  // After No the field is empty and keeps the focus, for another supplier to be typed.
  EXPECT_EQ(foco(), u()->CodFornec);
  mensagens->responder(true);
  sai(u()->CodFornec, "12");
  EXPECT_EQ(novasMensagens(), QStringList{difere});
  EXPECT_EQ(u()->CodFornec->text(), "000012");
  EXPECT_EQ(u()->MostraFornecedor->text(), "ALFA COMERCIO");
  // A supplier typed and confirmed by hand is not the offer made from the number, so the pending
  // decision stays false.
  EXPECT_FALSE(j()->DecisoesCadClie().AmarrarFornecedor);
  // Another supplier is asked for (Yes), or the field is left empty (No).
  u()->CGCCPF->setText("45723174000110");
  // Supplier 000013 has the number just set, which rules out the question about different numbers.
  // Its city 03510 is then the only obstacle, hence a single message. Both answers empty the
  // field, and only the focus tells them apart.
  for (bool outro : {true, false}) {
    mensagens->responder(outro);
    sai(u()->CodFornec, "13");
    const QStringList caixas = novasMensagens();
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_TRUE(caixas[0].startsWith(QString::fromUtf8("Não é possível associar um fornecedor"))) << caixas[0].toStdString();
    EXPECT_EQ(u()->CodFornec->text(), "");
    EXPECT_EQ(foco() == u()->CodFornec, outro);
  }
}

// ------------------------------------------------------------------ lookups

struct TCasoBuscaCadClie {
  // Object name of the field. Fields repeat in the table, so the test's name adds the index, as in
  // CodClasCli_0 and CodClasCli_1.
  const char* campo;
  const char* digitado;
  const char* mensagem;  // "" when accepted
  const char* codigo;    // the code as it stays
  // Left empty in the cases that do not check a list.
  const char* lista;     // the lookup list and the description it shows
  const char* descricao;
  const char* proximo;  // the field that takes the focus; "" when the window's order decides
};

class BuscaCadClie : public ValidacaoCadClie, public ::testing::WithParamInterface<TCasoBuscaCadClie> {};

// Checks one code field when left with Enter: the message, the code as padded or emptied, the
// description in the list beside it, and where the focus goes. A refused code keeps the focus in
// its own field.
TEST_P(BuscaCadClie, CodigoNaSaida)
{
  const TCasoBuscaCadClie& c = GetParam();
  abreClie();
  bt("BtInc")->click();
  // The city is looked up within the state, so one is needed before that case; the Estado case
  // replaces it.
  u()->Estado->setText("SP");
  novasMensagens();
  auto* campo = janela->findChild<QLineEdit*>(c.campo);
  sai(campo, QString::fromUtf8(c.digitado));
  const QStringList esperadas = *c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList();
  EXPECT_EQ(novasMensagens(), esperadas);
  EXPECT_EQ(campo->text(), c.codigo);
  // The list must follow the code even on a refusal, when it goes back to an empty text.
  if (*c.lista) EXPECT_EQ(janela->findChild<QComboBox*>(c.lista)->currentText(), c.descricao);
  if (*c.proximo) EXPECT_EQ(foco()->objectName(), c.proximo);
}

// Padding follows each table's code length: "1" becomes 001 for the status and 0001 for the
// seller, "12" becomes 00012 for the route, and the account 10 stays as typed. The cases with an
// apostrophe must be refused like any unknown code instead of breaking the query. A city found
// sends the focus to its own list and not to the next code.
INSTANTIATE_TEST_SUITE_P(
  Tabela, BuscaCadClie,
  ::testing::Values(TCasoBuscaCadClie{"CodClasCli", "1", "", "001", "MostraStatus", "VAREJO", "CodSegmento"},
                    TCasoBuscaCadClie{"CodClasCli", "9", "Status inválido.", "", "MostraStatus", "", "CodClasCli"},
                    TCasoBuscaCadClie{"CodClasCli", "1'", "Status inválido.", "", "", "", "CodClasCli"},
                    TCasoBuscaCadClie{"CodSegmento", "1", "", "001", "MostraSegmento", "COMERCIO", "CodVendend1"},
                    TCasoBuscaCadClie{"CodVendend1", "1", "", "0001", "MostraVendedor", "ANA VENDEDORA", "CodTranspt"},
                    TCasoBuscaCadClie{"CodVendend1", "2", "Vendedor inválido.", "", "", "", "CodVendend1"},
                    TCasoBuscaCadClie{"CodTranspt", "1", "", "0001", "MostraTransportadora", "TRANSPORTES BOA",
                                      "CodPrazo"},
                    TCasoBuscaCadClie{"CodPrazo", "1", "", "001", "MostraPrazo", "30 DIAS", "CtCtBred"},
                    TCasoBuscaCadClie{"CodPrazo", "2", "Código do prazo não cadastrado ou desativado.", "", "", "",
                                      "CodPrazo"},
                    TCasoBuscaCadClie{"CtCtBred", "10", "", "10", "MostraContaContabil", "CLIENTES  1.1.03", "HomePage"},
                    TCasoBuscaCadClie{"CodRota", "12", "", "00012", "MostraRota", "ROTA NORTE", "CodSegmento"},
                    TCasoBuscaCadClie{"CodTVenda", "1", "", "0001", "MostraTVenda", "BALCAO", ""},
                    TCasoBuscaCadClie{"CodCidade", "3509", "", "03509", "MostraCidade", "CAMPINAS", "MostraCidade"},
                    TCasoBuscaCadClie{"Estado", "S'", "O estado não está cadastrado.", "", "", "", "Estado"}),
  [](const auto& info) { return std::string(info.param.campo) + "_" + std::to_string(info.index); });

// A carrier whose city lacks the municipality code: Yes asks for another,
// No leaves the carrier out.
TEST_F(ValidacaoCadClie, TransportadoraSemMunicipio)
{
  abreClie();
  bt("BtInc")->click();
  u()->Estado->setText("SP");
  for (bool outra : {true, false}) {
    novasMensagens();
    mensagens->responder(outra);
    // Pads to 0002, the carrier seeded in city 03510.
    sai(u()->CodTranspt, "2");
    const QStringList caixas = novasMensagens();
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_TRUE(caixas[0].startsWith(QString::fromUtf8("Não é possível associar uma transportadora")));
    EXPECT_EQ(u()->CodTranspt->text(), "");
    // Both answers empty the code; Yes returns to the field and No moves on.
    EXPECT_EQ(foco() == u()->CodTranspt, outra);
  }
}

// A term deactivated after being given is still shown in consultation.
TEST_F(ValidacaoCadClie, PrazoDesativadoEmConsulta)
{
  // Term 002 is the deactivated one, which the same field refuses in inclusion.
  executar("insert into CLIENTE (CODCLIENTE, NOME, CODPRAZO) values ('00000088', 'ANTIGO CLIENTE', '002')");
  abreClie();
  bt("BtCons")->click();
  sai(u()->CodCliente, "88");
  ASSERT_EQ(u()->Nome->text(), "ANTIGO CLIENTE");
  // Enabled by hand, since a disabled field can take neither the focus nor the Enter that starts
  // the lookup.
  u()->CodPrazo->setEnabled(true);
  novasMensagens();
  sai(u()->CodPrazo, "002");
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(u()->MostraPrazo->currentText(), "ANTIGO");
}

// Fields left with Tab or the mouse are not checked.
TEST_F(ValidacaoCadClie, SaidaSemEnterNaoVerifica)
{
  abreClie();
  bt("BtInc")->click();
  novasMensagens();
  // Status 9 does not exist, yet it is neither refused nor emptied; it waits for "&OK", which
  // refuses it. The CPF/CNPJ field is different, being checked on Tab as well.
  u()->CodClasCli->setFocus();
  u()->CodClasCli->setText("9");
  tecla(Qt::Key_Tab, "\t");
  u()->Nome->setFocus();
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(u()->CodClasCli->text(), "9");
}

// ------------------------------------------------------------------ dates

// PARATLM.VALIDADECADASTRO days after the movement date, fixed in an
// inclusion; in an alteration the date is kept while it has not passed.
TEST_F(ValidacaoCadClie, RenovacaoETrava)
{
  executar("update PARATLM set VALIDADECADASTRO = 30");
  // Seen from the movement date of 10/01/2024, the first customer's date is still to come and the
  // second's has passed.
  executar("insert into CLIENTE (CODCLIENTE, NOME, DT_VALCAD) values ('00000091', 'VALIDO', '2024-03-01')");
  executar("insert into CLIENTE (CODCLIENTE, NOME, DT_VALCAD) values ('00000092', 'VENCIDO', '2023-12-01')");
  abreClie();
  bt("BtInc")->click();
  EXPECT_EQ(u()->Dt_Cadastro->text(), "10/01/2024");
  // Thirty days after 10/01/2024: 21 days are left in January, and 9 more reach 09/02/2024.
  EXPECT_EQ(u()->Dt_ValCad->text(), "09/02/2024");
  EXPECT_FALSE(u()->Dt_ValCad->isEnabled());
  mensagens->responder(true);
  bt("BtCancelar")->click();
  // The flag tells whether the date may be edited: locked for 91, whose renewal is still valid,
  // and free for 92, whose renewal has expired.
  const std::pair<const char*, bool> casos[] = {{"91", false}, {"92", true}};
  for (const auto& [codigo, livre] : casos) {
    altera(codigo);
    EXPECT_EQ(u()->Dt_ValCad->isEnabled(), livre) << codigo;
    mensagens->responder(true);
    bt("BtCancelar")->click();
  }
  // Closed before the parameter changes, so that the window opened next starts with the new value.
  fecha();
  // Without a validity the date is typed.
  executar("update PARATLM set VALIDADECADASTRO = 0");
  abreClie();
  bt("BtInc")->click();
  EXPECT_TRUE(u()->Dt_ValCad->isEnabled());
  // An empty date still returns the separators of its mask, so "//" means blank.
  EXPECT_EQ(u()->Dt_ValCad->text(), "//");
  mensagens->responder(true);
  bt("BtCancelar")->click();
  altera("91");
  // The same customer that was locked above is now free, which shows that the lock depends on the
  // parameter and not on the date alone.
  EXPECT_TRUE(u()->Dt_ValCad->isEnabled());
}

// A partly typed date is completed; a blank registration date takes the
// movement date after its warning.
TEST_F(ValidacaoCadClie, DatasNaSaida)
{
  abreClie();
  bt("BtInc")->click();
  novasMensagens();
  u()->Dt_Nascimento->setFocus();
  // A two-digit year: leaving the field completes 80 to 1980.
  u()->Dt_Nascimento->setText("17/05/80");
  tecla(Qt::Key_Return, "\r");
  EXPECT_EQ(u()->Dt_Nascimento->text(), "17/05/1980");
  u()->Dt_Cadastro->setFocus();
  u()->Dt_Cadastro->clear();
  tecla(Qt::Key_Return, "\r");
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Esta data não pode ficar em branco.")});
  // The warning is followed by a usable value, and the focus stays so that the user can see or
  // change it. On "&OK" a blank date gives the same message and is refused.
  EXPECT_EQ(u()->Dt_Cadastro->text(), "10/01/2024");
  EXPECT_EQ(foco(), u()->Dt_Cadastro);
}

// ------------------------------------------------------------------ addresses

// An alteration that changed the main address asks whether the billing and
// delivery addresses follow it; the groups emptied take the main address.
TEST_F(ValidacaoCadClie, EnderecosQueSeguemOPrincipal)
{
  // Billing and delivery have streets of their own, different from the main one, so the result
  // shows which group was overwritten. CODCIDADECOB is left out, so finding 03509 there later
  // proves that the city was copied too. The other columns let the customer pass the checks of
  // "&OK".
  executar("insert into CLIENTE (CODCLIENTE, NOME, CGCCPF, PESSOA_FJ, DT_CADASTRO, ESTADO, CODCIDADE, ENDERECO, "
           "ENDERECOCOB, ESTADOCOB, ENDERECOENT, ESTADOENT, BAIRRO, CONTRIBUINTEICMS, NUMERO, CEP, NUMEROCOB, CEPCOB, "
           "NUMEROENT, CEPENT) values ('00000095', 'MUDANCA', '12345678909', 'F', '2020-01-01', 'SP', '03509', "
           "'RUA VELHA', 'RUA DA COBRANCA', 'SP', 'RUA DA ENTREGA', 'SP', 'CENTRO', 0, '10', '13045210', '1', "
           "'13045210', '2', '13045210')");
  abreClie();
  altera("95");
  ASSERT_EQ(u()->Nome->text(), "MUDANCA");
  // Only the street changes, which is enough to bring up both questions.
  u()->Endereco->setText("RUA NOVA");
  novasMensagens();
  // The answers are used in the order given, which must match the order of the questions: billing
  // first, then delivery.
  mensagens->responder(true);   // billing follows
  mensagens->responder(false);  // delivery stays
  ok();
  EXPECT_EQ(novasMensagens(),
            (QStringList{QString::fromUtf8("Deseja que o endereço de cobrança seja o mesmo do endereço principal?"),
                         QString::fromUtf8("Deseja que o endereço de entrega seja o mesmo do endereço principal?")}));
  // Billing now has the new street and the main city, while delivery keeps "RUA DA ENTREGA".
  EXPECT_EQ(teste::linhasLegiveis(conexao(), "select ENDERECO, ENDERECOCOB, CODCIDADECOB, ENDERECOENT from CLIENTE "
                                             "where CODCLIENTE = '00000095'"),
            QStringList{"RUA NOVA|RUA NOVA|03509|RUA DA ENTREGA"});
  // Unchanged, nothing is asked.
  altera("95");
  // Confirms that the alteration was saved and loaded again; a stale form would make the absence
  // of questions prove nothing.
  ASSERT_EQ(u()->Endereco->text(), "RUA NOVA");
  ok();
  EXPECT_EQ(novasMensagens(), QStringList());
}

// A customer shown in consultation is browsed only: "&OK" is not offered.
TEST_F(ValidacaoCadClie, ConsultaNaoOfereceOk)
{
  executar("insert into CLIENTE (CODCLIENTE, NOME) values ('00000096', 'CONSULTADO')");
  abreClie();
  bt("BtCons")->click();
  sai(u()->CodCliente, "96");
  ASSERT_EQ(u()->Nome->text(), "CONSULTADO");
  // Tests whether a user could click the button, since calling click() by itself would not tell if
  // it is offered.
  EXPECT_FALSE(teste::podeClicar(bt("BtOk")));
}

} // namespace

// The customer type typed or chosen: the code and its list follow each
// other, and a type out of the nine is refused as it is typed.
TEST_F(ValidacaoCadClie, TipoDeClienteELista)
{
  abreClie();
  bt("BtInc")->click();
  novasMensagens();
  // The field is on the second tab, and a widget on a hidden page cannot take the focus for the
  // typing below.
  u()->PageCliente->setCurrentWidget(u()->Complet);
  struct {
    const char* digitado;
    const char* codigo;
    // Position in the list, which equals the code from 0 to 8; -1 means nothing is selected.
    int item;
    QStringList mensagens;
  } const casos[] = {{"3", "3", 3, {}},
                     {"8", "8", 8, {}},
                     {"9", "", -1, {QString::fromUtf8("Tipo de cliente não existente.")}},
                     {"", "", -1, {}}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.digitado);
    // clear() does not emit textEdited, so the list is not updated by this line but by the typing
    // that follows.
    u()->TipoCliente->clear();
    u()->TipoCliente->setFocus();
    // An empty text has no key to type, so the signal is emitted by hand to stand for the user
    // erasing the code. Typing "9" must show the message, empty the field and leave no item
    // selected.
    if (*c.digitado) digita(c.digitado);
    else u()->TipoCliente->textEdited({});
    EXPECT_EQ(u()->TipoCliente->text(), c.codigo);
    EXPECT_EQ(u()->MostraTipoCliente->currentIndex(), c.item);
    EXPECT_EQ(novasMensagens(), c.mensagens);
  }
  // Setting the index from code does not emit "activated", which Qt keeps for a choice made by the
  // user, so the next line emits it for the code to follow the list.
  u()->MostraTipoCliente->setCurrentIndex(6);
  u()->MostraTipoCliente->activated(6);
  EXPECT_EQ(u()->TipoCliente->text(), "6");
  EXPECT_EQ(u()->MostraTipoCliente->currentText(), QString::fromUtf8("6 - Opt. Crédito Presumido"));
}

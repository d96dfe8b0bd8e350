// The fiscal data and the input filters of the customer register on a real
// database, driven offscreen: the pre-sale operation types of a branch in
// SP delivering to SP and to RJ, the SUFRAMA and IRRF checks, the regime's
// detail, the XML key filter and the XML checks on leaving a field, the
// digit and letter filters and the guarded paste into the code.
#include "UCadClieTeste.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UNumEdit.h"
#include "core/funcoes/UFuncoesGradeTexto.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Drives the customer window by code and compares the messages, field contents and focus it leaves
// behind. The fixture prepares a branch in SP, a city and a small set of operation types; the
// tests then open the window through one helper, which also discards pending messages so that the
// next reading holds only what the step under test caused. Values reach a field in two ways: set
// directly and left with Return, which skips the key filters, or typed key by key, which exercises
// them. The table-driven suites derive from the same fixture and look fields up by object name.
class FiscalCadClie : public CadastroCliente {
protected:
  void SetUp() override
  {
    CadastroCliente::SetUp();
    executar("update FILIAIS set ESTADO = 'SP' where CODEMPRESA = '01'");
    executar("update or insert into ESTADOS (ESTADO) values ('SP') matching (ESTADO)");
    executar("insert into CIDADES (CODCIDADE, CIDADE, ESTADO, CODMUNICIPIO) values ('03509', 'CAMPINAS', 'SP', '3509502')");
    // The tests compare the whole list of offered codes, so rows already in the table would break
    // them.
    executar("delete from CDOPERC");
    // Columns are code, NOP, description, TPOPERACAO and DEVVENDA. Beside the codes a list should
    // offer stand rows it should leave out: a 5929, a return marked S, a type 5 and the combined
    // 6108/6929.
    const char* const operacoes[][5] = {
      {"001", "5102", "VENDA DENTRO", "1", "N"},     {"002", "6102", "VENDA FORA", "1", "N"},
      {"003", "5929", "CUPOM", "1", "N"},            {"004", "6108/6929", "FORA CUPOM", "2", "N"},
      {"005", "5202", "DEVOLUCAO", "1", "S"},        {"006", "5101", "INDUSTRIA", "3", "N"},
      {"007", "5949", "OUTRAS", "5", "N"},
    };
    for (const auto& o : operacoes)
      executar(QStringLiteral("insert into CDOPERC (CODOPER, NOP, DESCRICAO, TPOPERACAO, ATIVO, DEVVENDA, DEVCMP) values "
                              "('%1', '%2', '%3', '%4', 'S', '%5', 'N')")
                 .arg(o[0], o[1], o[2], o[3], o[4]));
    novasMensagens();
  }
  void inclui()
  {
    abreClie();
    bt("BtInc")->click();
    novasMensagens();
  }
  // Leaves a field with a given content and returns the messages that this caused. setText sends
  // no key events, so characters that the keyboard filter would drop still arrive, and the check
  // made on leaving the field is what gets tested.
  QStringList sai(QLineEdit* campo, const QString& texto)
  {
    campo->setFocus();
    campo->setText(texto);
    tecla(Qt::Key_Return, "\r");
    return novasMensagens();
  }
  // Sends Ctrl+V as a real key press, with the control character as its text, so the field's own
  // key handling decides about the paste. Some widget must already have the focus, because the
  // event goes straight to it.
  void colar()
  {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    QApplication::sendEvent(QApplication::focusWidget(), &press);
  }
  // Codes come from the item data, not from the visible text, and keep the order of the list, so
  // comparisons also check the order.
  QStringList listaTPO() const
  {
    QStringList r;
    for (int i = 0; i < u()->cmbTPOPadraoPrevenda->count(); ++i)
      r << u()->cmbTPOPadraoPrevenda->itemData(i).toString();
    return r;
  }
};

// ------------------------------------------------------------------ pre-sale operation types

TEST_F(FiscalCadClie, TiposDeOperacaoPorEstadoDeEntrega)
{
  inclui();
  // Of the seven rows only 001 and 006 remain for SP: 002 and 004 start with 6, 003 is 5929, 005
  // is a return and 007 has type 5. For RJ only 002 remains.
  j()->PCarregaTPOPrevenda("SP", "", true);
  EXPECT_EQ(listaTPO(), (QStringList{"001", "006"}));
  j()->PCarregaTPOPrevenda("RJ", "", true);
  EXPECT_EQ(listaTPO(), QStringList{"002"});

  // A code valid for SP is refused once the delivery goes to RJ.
  u()->grpTPOPadraoPrevenda->setVisible(true);
  // Qt postpones setFocus on a widget that is not visible, so the group is shown and its page
  // brought forward before the field is used.
  u()->PageCliente->setCurrentWidget(u()->Complet);
  j()->PCarregaTPOPrevenda("SP", "", true);
  // A short code is completed with zeros on leaving: "1" becomes "001".
  EXPECT_EQ(sai(u()->edtTPOPadraoPrevenda, "1"), QStringList{});
  EXPECT_EQ(u()->edtTPOPadraoPrevenda->text(), "001");
  // Reloading for RJ with this code does not clear it, although 001 is not offered there. The
  // refusal, and the emptying of the field, come only when the field is left.
  j()->PCarregaTPOPrevenda("RJ", "001", false);
  EXPECT_EQ(u()->edtTPOPadraoPrevenda->text(), "001");
  EXPECT_EQ(sai(u()->edtTPOPadraoPrevenda, "001"),
            QStringList{QString::fromUtf8("O tipo de operação informado para cálculo de impostos na pré-venda não está "
                                          "cadastrado ou é inválido para o estado de entrega informado.")});
  EXPECT_EQ(u()->edtTPOPadraoPrevenda->text(), "");
  EXPECT_EQ(u()->PageCliente->currentWidget(), u()->Complet);
}

// ------------------------------------------------------------------ SUFRAMA and IRRF

struct TCasoFiscalCadClie {
  // Object name used to find the field; a name that matches nothing yields a null pointer, which
  // the test does not check.
  const char* campo;
  const char* texto;
  const char* mensagem;  // none when accepted
};

class ChecagemFiscalCadClie : public FiscalCadClie, public ::testing::WithParamInterface<TCasoFiscalCadClie> {};

TEST_P(ChecagemFiscalCadClie, Mensagem)
{
  const TCasoFiscalCadClie& c = GetParam();
  inclui();
  // The SUFRAMA field is shown only for certain states, and AM is one of them.
  u()->Estado->setText("AM");
  ASSERT_FALSE(u()->edtSUFRAMA->isHidden());
  auto* campo = janela->findChild<QLineEdit*>(c.campo);
  const QStringList vistas = sai(campo, QString::fromUtf8(c.texto));
  EXPECT_EQ(vistas, c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList{}) << c.texto;
  if (c.mensagem) {
    // A refused value must hold the user in the field, with the page that contains it in front.
    EXPECT_EQ(foco(), campo);
    EXPECT_EQ(u()->PageCliente->currentWidget(), u()->Complet);
  }
}

// The nine-digit rows differ only in the last digit: of 3, 4 and 5 only 4 passes. That agrees with
// a modulo 11 check digit using weights 9 down to 2: 2 x 9 = 18, remainder 7, 11 - 7 = 4. The IRRF
// rows probe the limit: 100,00 is still accepted, 100,01 is not.
INSTANTIATE_TEST_SUITE_P(
  Tabela, ChecagemFiscalCadClie,
  ::testing::Values(TCasoFiscalCadClie{"edtSUFRAMA", "1234567", "A Inscrição SUFRAMA deve conter 8 ou 9 caracteres!"},
                    TCasoFiscalCadClie{"edtSUFRAMA", "00123456",
                                       "A Inscrição SUFRAMA é inválida!\rOs dois primeiros dígitos não podem ser \"00\"."},
                    TCasoFiscalCadClie{"edtSUFRAMA", "12345678", nullptr},
                    TCasoFiscalCadClie{"edtSUFRAMA", "200000004", nullptr},
                    TCasoFiscalCadClie{"edtSUFRAMA", "200000003", "A Inscrição SUFRAMA é inválida!"},
                    TCasoFiscalCadClie{"edtSUFRAMA", "200000005", "A Inscrição SUFRAMA é inválida!"},
                    TCasoFiscalCadClie{"edtAliqIRRFServc", "100,00", nullptr},
                    TCasoFiscalCadClie{"edtAliqIRRFServc", "100,01",
                                       "A alíquota de IRRF de Serviço não pode ser superior a 100%."},
                    TCasoFiscalCadClie{"edtAliqIRRFProd", "100,01",
                                       "A alíquota de IRRF de Produto não pode ser superior a 100%."}));

TEST_F(FiscalCadClie, SuframaSoEmAreaDeLivreComercio)
{
  inclui();
  for (const auto& [estado, visivel] : {std::pair{"AP", true}, std::pair{"SP", false}, std::pair{"RO", true}}) {
    u()->Estado->setText(estado);
    // isHidden reads the field's own flag, so the result does not depend on which page is in
    // front.
    EXPECT_EQ(!u()->edtSUFRAMA->isHidden(), visivel) << estado;
  }
  // The letter disappears even though the text is set by code, so this field's filter does not
  // rely on key presses alone.
  u()->edtSUFRAMA->setText("12a34");
  EXPECT_EQ(u()->edtSUFRAMA->text(), "1234");
}

TEST_F(FiscalCadClie, RegimeNormalPedeDetalhamento)
{
  inclui();
  u()->cmbRegime->setCurrentIndex(2);
  EXPECT_TRUE(u()->cmbDetalhe->isEnabled());
  u()->cmbDetalhe->setCurrentIndex(1);
  // Going back to the first regime must both reset and disable the detail, otherwise a detail
  // chosen for the other regime would remain.
  u()->cmbRegime->setCurrentIndex(0);
  EXPECT_EQ(u()->cmbDetalhe->currentIndex(), 0);
  EXPECT_FALSE(u()->cmbDetalhe->isEnabled());
  // The detail is still at index 0 after the reset, which is the state the validation must refuse.
  u()->cmbRegime->setCurrentIndex(2);
  // The other data is filled in so that validation gets as far as the detail; the city is the one
  // inserted by SetUp.
  u()->CodTipoPes->setText("F");
  u()->CGCCPF->setText("12345678909");
  u()->Nome->setText("MARIA SILVA");
  u()->Cep->setText("13045210");
  u()->Endereco->setText("RUA DAS FLORES");
  u()->edtNumero->setText("100");
  u()->Estado->setText("SP");
  u()->CodCidade->setText("03509");
  u()->Bairro->setText("CENTRO");
  novasMensagens();
  EXPECT_FALSE(j()->FValidaDados());
  const QStringList vistas = novasMensagens();
  // last() must not be called on an empty list, so the test stops here if nothing was reported.
  ASSERT_FALSE(vistas.isEmpty());
  EXPECT_EQ(vistas.last(), QString::fromUtf8("É necessário escolher um \"Detalhamento\" quando a opção de \"Regime "
                                             "Normal\" estiver selecionada."));
}

// Reached from the keyboard, the characteristic, the regime and its detail
// drop their lists down; clicked, the list is the click's own.
TEST_F(FiscalCadClie, ListasTributariasAbremAoEntrarPeloTeclado)
{
  inclui();
  // This regime enables the detail list, which the loop needs to be enabled.
  u()->cmbRegime->setCurrentIndex(2);
  // The cast gives the braced list a single element type, without which it would not compile.
  for (QComboBox* lista : {static_cast<QComboBox*>(u()->cmbCaracTrib), u()->cmbRegime, u()->cmbDetalhe}) {
    SCOPED_TRACE(lista->objectName().toStdString());
    ASSERT_TRUE(lista->isEnabled());
    // Focus is moved elsewhere first, since setFocus on a widget that already has it produces no
    // focus event.
    u()->Observacao->setFocus(Qt::MouseFocusReason);
    lista->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_TRUE(lista->view()->isVisible());
    lista->hidePopup();
    QCoreApplication::processEvents();
    EXPECT_FALSE(lista->view()->isVisible()) << "focus given back by the list opens nothing";
  }
}

TEST_F(FiscalCadClie, ContribuinteSemInscricao)
{
  inclui();
  u()->ContribuinteICMS->click();
  EXPECT_TRUE(u()->ContribuinteICMS->isChecked());
  EXPECT_EQ(novasMensagens(),
            QStringList{QString::fromUtf8("Ao marcar o cliente como \"Contribuinte de ICMS\", é obrigatório informar a sua "
                                          "inscrição estadual.")});
  // Going from a filled registration to a single space unticks the box, so a blank counts as no
  // registration. The click above, by contrast, only warns and leaves the box ticked.
  u()->InscEst->setText("123");
  u()->InscEst->setText(" ");
  EXPECT_FALSE(u()->ContribuinteICMS->isChecked());
}

// ------------------------------------------------------------------ key filters

struct TCasoTeclaCadClie {
  const char* campo;
  const char* digitado;
  const char* resultado;
  bool avisa;  // the XML information box
  const char* estado = nullptr;  // the main state a city asks for before it is entered
};

class FiltroTeclaCadClie : public FiscalCadClie, public ::testing::WithParamInterface<TCasoTeclaCadClie> {};

TEST_P(FiltroTeclaCadClie, Digitacao)
{
  const TCasoTeclaCadClie& c = GetParam();
  inclui();
  // The state must exist in the table and be on screen before the city is typed.
  if (c.estado) {
    executar(QStringLiteral("update or insert into ESTADOS (ESTADO) values ('%1') matching (ESTADO)").arg(c.estado));
    u()->Estado->setText(c.estado);
  }
  auto* campo = janela->findChild<QLineEdit*>(c.campo);
  // Enabled by force so that the filter can be tested whatever the mode does to the field.
  campo->setEnabled(true);
  campo->setFocus();
  campo->clear();
  digita(QString::fromUtf8(c.digitado));
  EXPECT_EQ(campo->text(), QString::fromUtf8(c.resultado)) << c.campo << " " << c.digitado;
  const QStringList vistas = novasMensagens();
  EXPECT_EQ(!vistas.isEmpty(), c.avisa) << c.campo << " " << c.digitado;
  // Only the first message is compared, because a text such as "A<B>" holds two refused characters
  // and may warn more than once.
  if (c.avisa)
    EXPECT_EQ(vistas.first(), QString::fromUtf8("O caractere digitado não pode ser inserido neste campo, pois ele é "
                                                "considerado \rinválido para a geração de arquivos XML, como a NF-e e a "
                                                "integração OFF-Line. "));
}

// Characters unfit for XML are dropped with a warning, while those outside a field's own alphabet
// vanish silently: "S1P" becomes "SP". The pipe is accepted, and the person type is turned to
// upper case.
INSTANTIATE_TEST_SUITE_P(Tabela, FiltroTeclaCadClie,
                         ::testing::Values(TCasoTeclaCadClie{"Nome", "JO\"AO", "JOAO", true},
                                           TCasoTeclaCadClie{"Bairro", "A<B>", "AB", true},
                                           TCasoTeclaCadClie{"NomeProp", "D'AVILA", "DAVILA", true},
                                           TCasoTeclaCadClie{"Nome", "A|B", "A|B", false},
                                           TCasoTeclaCadClie{"CodTipoPes", "f", "F", false},
                                           TCasoTeclaCadClie{"CodTipoPes", "x", "", false},
                                           TCasoTeclaCadClie{"Estado", "S1P", "SP", false},
                                           TCasoTeclaCadClie{"CodCidade", "0a35", "035", false, "SP"},
                                           TCasoTeclaCadClie{"TipoCliente", "1x", "1", false},
                                           TCasoTeclaCadClie{"edtSUFRAMA", "2a0", "20", false}));

// ------------------------------------------------------------------ XML checks on leaving

struct TCasoXmlCadClie {
  const char* campo;
  // Field name as the user reads it in the message.
  const char* rotulo;
  // Object name of the page that holds the field and must still be in front after the refusal.
  const char* aba;
};

class SaidaXmlCadClie : public FiscalCadClie, public ::testing::WithParamInterface<TCasoXmlCadClie> {};

TEST_P(SaidaXmlCadClie, ColadoERecusado)
{
  const TCasoXmlCadClie& c = GetParam();
  inclui();
  auto* campo = janela->findChild<QLineEdit*>(c.campo);
  campo->setEnabled(true);
  u()->PageCliente->setCurrentWidget(u()->PageCliente->findChild<QWidget*>(c.aba));
  const QStringList vistas = sai(campo, "A<B");
  // The expected text is built by the shared message function, so this checks that the right
  // content and label are reported, not the wording itself.
  EXPECT_EQ(vistas, QStringList{FMensagemCaracteresXml("A<B", QString::fromUtf8(c.rotulo))});
  EXPECT_EQ(u()->PageCliente->currentWidget()->objectName(), c.aba);
  EXPECT_EQ(foco(), campo);
}

INSTANTIATE_TEST_SUITE_P(Tabela, SaidaXmlCadClie,
                         ::testing::Values(TCasoXmlCadClie{"NomeFantasia", "Nome Fantasia", "DadInic"},
                                           TCasoXmlCadClie{"Contato", "Contato", "DadInic"},
                                           TCasoXmlCadClie{"BairroCob", "Bairro de cobrança", "CobEnt"},
                                           TCasoXmlCadClie{"BairroEnt", "Bairro de entrega", "CobEnt"},
                                           TCasoXmlCadClie{"EnderecoPR", "Endereço do produtor rural", "TabProdRural"},
                                           TCasoXmlCadClie{"BairroPR", "Bairro do produtor rural", "TabProdRural"},
                                           TCasoXmlCadClie{"NomeProp", "Nome da propriedade rural", "TabProdRural"}));

// ------------------------------------------------------------------ paste into the code

TEST_F(FiscalCadClie, ColarNoCodigo)
{
  abreClie();
  bt("BtCons")->click();
  u()->CodCliente->setFocus();
  // One letter refuses the whole paste: the field stays empty instead of receiving "12".
  QApplication::clipboard()->setText("12A");
  colar();
  EXPECT_EQ(u()->CodCliente->text(), "");
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Não foi possivel colar o texto, devido a existência de "
                                                            "caracteres inválidos. Verifique.")});
  QApplication::clipboard()->setText("123");
  colar();
  EXPECT_EQ(u()->CodCliente->text(), "123");
}

} // namespace
